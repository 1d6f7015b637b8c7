// Getters of the composite status items. Every write into a caller's record goes through
// RecordOut, which drops what lies beyond the size of the caller's record version: a caller that
// asked for an older layout allocated only that much.
#include "status_getters_records.h"

#include <algorithm>
#include <cstring>

#include "api/pjl_options.h"
#include "api_frame.h"
#include "api_handles.h"
#include "api_services.h"
#include "caps_answers.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/module_data.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "settings/module_chapters.h"
#include "db/setting_ids.h"
#include "status_get.h"
#include "status_records.h"
#include "status_set.h"
#include "status_setters.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/paths.h"
#include "store/jobcode.h"
#include "store/setting_codec.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"

namespace {

using status_set::Get;

// The interface's own quality set, as xdmUserPrintMacro holds it.
constexpr DWORD kInterfaceQualitySet = 160;
constexpr DWORD kStampKindText = 1;
constexpr DWORD kStampKindImage = 2;
constexpr DWORD kStampKindOverlay = 3;
constexpr DWORD kStampKindPattern = 128;
constexpr DWORD kPresetNone = 255;
// Bytes an INI text of at most 513 characters can take in ANSI (double-byte characters).
constexpr DWORD kAnsiScratch = 2048;

// A caller's record of `size` bytes. Writes that would reach beyond it are dropped.
class RecordOut {
 public:
  RecordOut(void* record, DWORD size) : bytes_(static_cast<BYTE*>(record)), size_(size) {}
  bool Holds(DWORD offset, DWORD width) const { return offset <= size_ && width <= size_ - offset; }
  void Put(DWORD offset, DWORD value) {
    if (Holds(offset, sizeof(value))) std::memcpy(bytes_ + offset, &value, sizeof(value));
  }
  void Clear(DWORD offset, DWORD width) {
    if (Holds(offset, width)) std::memset(bytes_ + offset, 0, width);
  }
  // Clears the text field and copies `text` (length bytes) into it when it fits with its NUL.
  void Text(DWORD offset, DWORD width, const char* text, DWORD length) {
    if (!Holds(offset, width)) return;
    std::memset(bytes_ + offset, 0, width);
    if (text != nullptr && length < width) std::memcpy(bytes_ + offset, text, length);
  }
  // A text setting into a field, when it has minChars..maxChars bytes (maxChars 0: up to the
  // field's width less its NUL); otherwise the field stays empty.
  void Setting(DriverContext* context, DWORD settingId, DWORD offset, DWORD width, DWORD minChars = 0,
               DWORD maxChars = 0) {
    if (Holds(offset, width))
      ApiPutSettingText(context, settingId, bytes_, offset, width, minChars, maxChars != 0 ? maxChars : width - 1);
  }
  DWORD size() const { return size_; }

 private:
  BYTE* bytes_;
  DWORD size_;
};

// Whether a text setting holds any text.
bool HasText(DriverContext* context, DWORD settingId) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  WCHAR first[2] = {};
  return item != nullptr && CfgGetSettingText(context, item, first, 2) != nullptr && first[0] != 0;
}

DWORD Value(DriverContext* context, DWORD settingId) { return DWORD(Get(context, settingId)); }

// Turns every two-character sequence backslash, 'n' into CR, LF (the same length).
void ExpandLineBreaks(char* text) {
  for (char* p = text; p[0] != 0 && p[1] != 0; ++p) {
    if (p[0] == '\\' && p[1] == 'n') {
      p[0] = '\r';
      p[1] = '\n';
      ++p;
    }
  }
}

// A wide INI value into an ANSI field of `width` bytes; empty when it does not fit.
void PutWideText(RecordOut& out, DWORD offset, DWORD width, const WCHAR* wide, bool lineBreaks) {
  char text[kAnsiScratch];
  CfgWideToAnsi(text, wide, LONG(kAnsiScratch));
  text[kAnsiScratch - 1] = 0;
  if (lineBreaks) ExpandLineBreaks(text);
  out.Text(offset, width, text, DWORD(strlen(text)));
}

// ---- Steps the getters share ----

// Reads a key of a section of an INI file into `wide` (`chars` characters).
void ReadSectionKey(const WCHAR* section, const WCHAR* key, const WCHAR* file, WCHAR* wide, DWORD chars) {
  wide[0] = 0;
  StoReadIniString(section, key, u"", wide, chars, file);
  wide[chars - 1] = 0;
}

// ---- Item 1: preset file ----

constexpr DWORD kPresetNameChars = 37;
constexpr DWORD kPresetCommentChars = 513;

void ReadPresetTexts(RecordOut& out, const WCHAR* file, const WCHAR* section, const WCHAR* nameKey,
                     const WCHAR* commentKey) {
  WCHAR name[kPresetNameChars + 1];
  WCHAR comment[kPresetCommentChars + 1];
  ReadSectionKey(section, nameKey, file, name, kPresetNameChars + 1);
  ReadSectionKey(section, commentKey, file, comment, kPresetCommentChars + 1);
  PutWideText(out, offsetof(ApiPresetRecord, name), sizeof(ApiPresetRecord::name), name, false);
  PutWideText(out, offsetof(ApiPresetRecord, comment), sizeof(ApiPresetRecord::comment), comment, true);
}

}  // namespace

LONG ApiGetPresetFileItem(DriverContext* context, DWORD id, void* record, LONG) {
  if (id != 1) return -1;
  if (record == nullptr) return sizeof(ApiPresetRecord);
  const auto* in = static_cast<const ApiPresetRecord*>(record);
  char path[sizeof(in->path)];
  WCHAR widePath[sizeof(in->path) + 1];
  if (!ApiReadRecordText(in->path, sizeof(in->path), path, sizeof(path)) ||
      CfgAnsiToWide(widePath, path, LONG(std::size(widePath))) == nullptr || !StoIsFullPath(widePath) ||
      !StoFileExists(widePath)) {
    ApiSetContextLastError(context, 10);
    return -1;
  }
  {
    // The file is loaded only to learn whether its settings can be read; the handle's settings
    // come back whatever happens.
    ApiUndoBracket undo(context);
    if (!undo.pushed()) return -1;
    StoLoadSettingsFile(context->printer, widePath, kXferUnchecked, context);
  }
  // A file that could not be read for want of the settings mutex says nothing about the file: the
  // call fails as one that cannot take the mutex.
  if (CfgSettingsMutexCall::Marked()) return -1;
  if (CfgGetLastLoadStatus(context) == kLoadStampMismatch) {
    ApiSetContextLastError(context, 1001);
    return -1;
  }
  // The load took its settings from the model's section when the file has one, else from the
  // printer's; the name and comment are read where the settings were.
  const WCHAR* section = StoGetSettingsSectionCached(context);
  const WCHAR* model = StoGetModelName(context);
  if (model != nullptr && model[0] != 0) {
    WCHAR version[16];
    ReadSectionKey(model, kIniKeyQstVersion, widePath, version, 16);
    if (version[0] != 0) section = model;
  }
  if (section == nullptr) section = u"";
  RecordOut out(record, sizeof(ApiPresetRecord));
  ReadPresetTexts(out, widePath, section, u"wdmPresetName", u"wdmPresetComment");
  return sizeof(ApiPresetRecord);
}

// ---- Item 10: print method ----

LONG ApiGetPrintMethodItem(DriverContext* context, DWORD id, void* record, LONG recordVersion) {
  if (id != 10) return -1;
  const LONG size = ApiGetRecordSize(context, 10, recordVersion);
  if (size < 0) return -1;
  const LONG layout = recordVersion;
  LONG digits = ApiAskCapability(83);
  if (digits == -1 || digits == 0) digits = 4;
  // Eight-digit passwords do not fit the short fields of the first layout.
  if (digits == 8 && layout == 1) {
    ApiSetContextLastError(context, 6);
    return -1;
  }
  if (record == nullptr || size == 0) return size;

  const WCHAR* ini = StoGetSettingsIniPath(context);
  for (DWORD s : {kSetPrnMethod, kSetSharedPrnData}) {
    if (ContextSettingItem* item = CfgFindSettingItem(context, s))
      StoReadIniSetting(context, item, ini, nullptr, nullptr);
  }
  RecordOut out(record, DWORD(size));
  DWORD flags = 0x79 | (layout == 1 ? 0x6 : 0x180) | (layout == 3 ? 0x7E00 : 0);
  out.Put(4, Value(context, kSetPrnMethod));
  out.Put(8, flags);
  // Text fields of the layout: those of the first end at +390, the second adds the long passwords.
  const DWORD textEnd = layout == 1
                            ? offsetof(ApiPrintMethodRecord, longJobPassword)
                            : (layout == 2 ? kApiPrintMethodSizeV2 : offsetof(ApiPrintMethodRecord, sharedPrinterData));
  out.Clear(offsetof(ApiPrintMethodRecord, userId), textEnd - offsetof(ApiPrintMethodRecord, userId));

  StoGetJobCodeItems(context, kJobCodeBitUserId);
  out.Setting(context, kSetUserID, offsetof(ApiPrintMethodRecord, userId), 9, 1, 8);
  StoGetJobCodeItems(context, kJobCodeBitJobPassword);
  if (flags & kApiMethodFlagJobPassword)
    out.Setting(context, kSetJOBPassword, offsetof(ApiPrintMethodRecord, jobPassword), 5, 1, 4);
  else if (flags & kApiMethodFlagLongJobPassword)
    out.Setting(context, kSetJOBPassword, offsetof(ApiPrintMethodRecord, longJobPassword), 9, 1, 8);
  StoGetJobCodeItems(context, kJobCodeBitStoredPassword);
  if (flags & kApiMethodFlagStoredPassword)
    out.Setting(context, kSetStoredPassword, offsetof(ApiPrintMethodRecord, storedPassword), 5, 1, 4);
  else if (flags & kApiMethodFlagLongStoredPassword)
    out.Setting(context, kSetStoredPassword, offsetof(ApiPrintMethodRecord, longStoredPassword), 9, 1, 8);
  StoGetJobCodeItems(context, kJobCodeBitOwnerName);
  out.Setting(context, kSetOwnerName, offsetof(ApiPrintMethodRecord, ownerName), 17, 1, 16);
  StoGetJobCodeItems(context, kJobCodeBitDocumentName);
  out.Setting(context, kSetDocumentName, offsetof(ApiPrintMethodRecord, documentName), 17, 1, 16);
  out.Setting(context, kSetMergeFileName, offsetof(ApiPrintMethodRecord, mergeFileName), 65, 1, 64);
  out.Setting(context, kSetOvlPath, offsetof(ApiPrintMethodRecord, overlayPath), 260, 1, 259);
  if (layout == 3) {
    for (DWORD offset :
         {offsetof(ApiPrintMethodRecord, holdDocumentName), offsetof(ApiPrintMethodRecord, saveDocumentName),
          offsetof(ApiPrintMethodRecord, printSaveDocumentName)})
      out.Setting(context, kSetDocumentName, offset, 17, 1, 16);
    for (DWORD offset :
         {offsetof(ApiPrintMethodRecord, saveStoredPassword), offsetof(ApiPrintMethodRecord, printSaveStoredPassword)})
      out.Setting(context, kSetStoredPassword, offset, 9, 1, 8);
    out.Put(offsetof(ApiPrintMethodRecord, sharedPrinterData), Value(context, kSetSharedPrnData));
  }
  return size;
}

// ---- Item 16: watermark ----

LONG ApiGetWatermarkItem(DriverContext* context, DWORD id, void* record, LONG recordVersion) {
  if (id != 16) return -1;
  const LONG size = ApiGetRecordSize(context, 16, recordVersion);
  if (size < 0) return -1;
  if (!ApiHasInterfaceStamp(context)) {
    ApiSetContextLastError(context, 9);
    return -1;
  }
  if (record == nullptr || size == 0) return size;
  const LONG layout = recordVersion;

  ApiUndoBracket undo(context);
  if (!undo.pushed()) return -1;
  for (DWORD s : {kSetWmChar, kSetWmImage}) {
    if (ContextSettingItem* item = CfgFindSettingItem(context, s)) CfgSetSettingText(context, item, u"");
  }
  StoLoadStamp(context, kStampOutsideList);
  const DWORD kind = Value(context, kSetWmKind);
  if (kind == kStampKindPattern && layout < 2) {
    ApiSetContextLastError(context, 6);
    return -1;
  }
  const bool textKind = kind == kStampKindText || (kind == kStampKindPattern && HasText(context, kSetWmChar));

  RecordOut out(record, DWORD(size));
  out.Clear(4, out.size() - 4);
  out.Put(4, kind);
  out.Put(8, (kind == kStampKindText || kind == kStampKindImage || textKind) ? Value(context, kSetWmPosi) : 0);
  out.Put(12, ((kind >= kStampKindText && kind <= kStampKindOverlay) || textKind) ? Value(context, kSetWmOpaque) : 0);
  out.Put(16, Value(context, kSetWmPage));
  if (textKind) {
    out.Put(20, Value(context, kSetWmFontStyle));
    out.Put(24, Value(context, kSetWmEffect));
    out.Put(28, Value(context, kSetWmColor));
    out.Put(32, Value(context, kSetWmDensity));
    out.Put(36, Value(context, kSetWmFontPoint));
    out.Put(40, Value(context, kSetWmAngle));
    out.Setting(context, kSetWmChar, offsetof(ApiWatermarkRecord, text), sizeof(ApiWatermarkRecord::text));
    out.Setting(context, kSetWmFontName, offsetof(ApiWatermarkRecord, fontName), sizeof(ApiWatermarkRecord::fontName));
  } else if (kind == kStampKindImage) {
    out.Put(36, Value(context, kSetWmFontScale));
  }
  if (kind == kStampKindImage || kind == kStampKindOverlay || (layout >= 2 && kind == kStampKindPattern))
    out.Setting(context, kSetWmImage, offsetof(ApiWatermarkRecord, image), sizeof(ApiWatermarkRecord::image));
  if (layout >= 2) {
    if (textKind) {
      out.Put(372, Value(context, kSetWmLinePitch));
      out.Put(376, Value(context, kSetWmTextPattern));
      out.Put(380, Value(context, kSetWmTilePattern));
      out.Put(384, Value(context, kSetWmTileColor));
      out.Put(388, Value(context, kSetWmTileDensity));
      out.Put(392, Value(context, kSetWmTileMask));
      out.Put(396, Value(context, kSetWmTileRotate) == 2 ? 1 : 0);
    }
    if (kind == kStampKindPattern) out.Put(400, Value(context, kSetWmSecretPattern));
  }
  if (layout >= 3 && (kind == kStampKindText || kind == kStampKindImage)) {
    if (bool allocFailed = false; ApiCapabilityListHas(77, LONG(kind), &allocFailed)) out.Put(412, Value(context, kSetWMPrinterStamp2PlanePrint));
    if (ApiAskCapability(78) != 0) out.Put(416, Value(context, kSetWMFuncSelectOrder));
  }
  return size;
}

// ---- Item 47: header and footer ----

LONG ApiGetHeaderFooterItem(DriverContext* context, DWORD id, void* record, LONG recordVersion) {
  if (id != 47) return -1;
  const LONG size = ApiGetRecordSize(context, 47, recordVersion);
  if (size <= 0 || record == nullptr) return size;
  const LONG layout = recordVersion;
  RecordOut out(record, DWORD(size));
  out.Put(4, (Value(context, kSetHFFuncSelectDate) != 0 ? 1u : 0u) | (Value(context, kSetHFFuncSelectPage) != 0 ? 2u : 0u) |
                 (Value(context, kSetHFFuncSelectString) != 0 ? 4u : 0u));
  out.Setting(context, kSetHFFontName, offsetof(ApiHeaderFooterRecord, fontName),
              sizeof(ApiHeaderFooterRecord::fontName));
  out.Put(40, Value(context, kSetHFFontPoint));
  for (DWORD i = 0; i < 6; ++i) out.Put(44 + 4 * i, Value(context, kSetHFDatePosi + i));
  out.Setting(context, kSetHFString, offsetof(ApiHeaderFooterRecord, text), sizeof(ApiHeaderFooterRecord::text));
  if (layout >= 2) out.Put(104, ApiAskCapability(79) != 0 ? Value(context, kSetHFFuncSelectOrder) : 0);
  return size;
}

// ---- Item 50: sub-codes ----

namespace {

// The version text of the core; callers read the part between '=' and the next '*'.
constexpr char kCoreVersionConstant[] = "********CoreVersion=6.654********";

void PutCoreVersion(RecordOut& out) {
  const char* start = std::strchr(kCoreVersionConstant, '=') + 1;
  const char* end = std::strchr(start, '*');
  out.Text(offsetof(ApiSubCodeRecord, text), sizeof(ApiSubCodeRecord::text), start, DWORD(end - start));
}

void PutDriverVersion(RecordOut& out, DriverContext* context) {
  char text[kAnsiScratch] = {};
  const WCHAR* version = context->identity != nullptr ? context->identity->slots[kIdDriverVersionText].text : nullptr;
  if (version != nullptr) CfgWideToAnsi(text, version, LONG(kAnsiScratch));
  text[kAnsiScratch - 1] = 0;
  out.Text(offsetof(ApiSubCodeRecord, driverVersion), sizeof(ApiSubCodeRecord::driverVersion), text,
           DWORD(strlen(text)));
}

// Sub-code 248: the allowed PJL values of the punch function (or of setting 723). The list goes
// into the record's text field: the 32-bit field at +28 cannot carry a caller's address.
LONG PutPunchValues(RecordOut& out, DriverContext* context, const void* record) {
  const DWORD mode = ApiRecordDword(record, 24);
  const DWORD buffer = ApiRecordDword(record, 28);
  if (mode > 1 || (mode == 1 && buffer == 0)) {
    ApiSetContextLastError(context, 7);
    return -1;
  }
  DWORD needed = 0;
  DWORD setting = 62;
  if (ApiGetAllowedValueTexts(context, setting, 0, nullptr, &needed) == -1) return -1;
  if (needed == 0) {
    setting = 723;
    needed = 0;
    if (ApiGetAllowedValueTexts(context, setting, 0, nullptr, &needed) == -1) return -1;
  }
  if (needed == 0) return sizeof(ApiSubCodeRecord);
  if (mode == 0) {
    out.Put(28, needed);
    return sizeof(ApiSubCodeRecord);
  }
  char list[sizeof(ApiSubCodeRecord::text)] = {};
  if (needed > sizeof(list) || ApiGetAllowedValueTexts(context, setting, sizeof(list), list, &needed) != 0 ||
      needed > sizeof(list)) {
    ApiSetContextLastError(context, 7);
    return -1;
  }
  out.Clear(offsetof(ApiSubCodeRecord, text), sizeof(ApiSubCodeRecord::text));
  out.Text(offsetof(ApiSubCodeRecord, text), sizeof(ApiSubCodeRecord::text), list, needed - 1);
  return sizeof(ApiSubCodeRecord);
}

}  // namespace

LONG ApiGetSubCodeItem(DriverContext* context, DWORD id, void* record, LONG) {
  if (id != 50) return -1;
  if (record == nullptr) return sizeof(ApiSubCodeRecord);
  RecordOut out(record, sizeof(ApiSubCodeRecord));
  const LONG version = ApiGetActiveVersion();
  const DWORD subCode = ApiRecordDword(record, 4);
  static constexpr DWORD kAvailableItems[] = {197, 70, 88, kSetFuncSelectChapter, 66};  // sub-codes 249-253
  switch (subCode) {
    case 0:
      PutDriverVersion(out, context);
      PutCoreVersion(out);
      break;
    case 246:
      if (version < 13) break;
      out.Put(24, ApiIsControlAvailable(context, 1010, 2570, 2) ? 1 : 0);
      StoGetJobCodeItems(context, kJobCodeBitUserCode);
      out.Setting(context, kSetUserCode, offsetof(ApiSubCodeRecord, text), sizeof(ApiSubCodeRecord::text), 1, 8);
      break;
    case 247:
      if (version >= 12) {
        ApiSetContextLastError(context, 13);
        return -1;
      }
      break;
    case 248:
      if (version >= 12) return PutPunchValues(out, context, record);
      break;
    case 249:
    case 250:
    case 251:
    case 252:
    case 253:
      if (version >= 12) {
        const DWORD setting = kAvailableItems[subCode - 249];
        out.Put(24, ApiIsItemAvailable(context, setting, 0, 3) ? Value(context, setting) : 0);
      }
      break;
    case 254:
      if (version >= 12) out.Put(24, Value(context, kSetSammelo));
      break;
    case 256:
      if (version >= 10) {
        out.Clear(offsetof(ApiSubCodeRecord, text), sizeof(ApiSubCodeRecord::text));
        out.Setting(context, kSetTraceTag, offsetof(ApiSubCodeRecord, text), 21, 0, 20);
      }
      break;
    default:
      break;
  }
  return sizeof(ApiSubCodeRecord);
}

// ---- Item 55: text stamp ----

LONG ApiGetTextStampItem(DriverContext* context, DWORD id, void* record, LONG) {
  if (id != 55) return -1;
  if (!ApiIsCapabilityValid(84)) return -1;
  if (record == nullptr) return sizeof(ApiTextStampRecord);
  RecordOut out(record, sizeof(ApiTextStampRecord));
  const bool hasText = HasText(context, kSetCopyProtectChar);
  const bool guard = Value(context, kSetCopyProtectFuncSelectCopyGuard) != 0;
  DWORD mode = 0;
  if (Value(context, kSetFuncSelectCopyProtect) != 0) mode = guard ? (hasText ? 3 : 1) : (hasText ? 2 : 0);
  out.Put(4, mode);
  out.Put(8, Value(context, kSetCopyProtectColor));
  out.Put(12, Value(context, kSetCopyProtectDensity));
  out.Put(16, Value(context, kSetCopyProtectFuncSelectMaskPattern) != 0 ? Value(context, kSetCopyProtectTileMask) : 0);
  out.Put(20, Value(context, kSetCopyProtectFuncSelectSwitchPattern));
  out.Setting(context, kSetCopyProtectChar, offsetof(ApiTextStampRecord, text), sizeof(ApiTextStampRecord::text));
  out.Setting(context, kSetCopyProtectFontName, offsetof(ApiTextStampRecord, fontName), sizeof(ApiTextStampRecord::fontName));
  out.Put(124, Value(context, kSetCopyProtectFontPoint));
  out.Put(128, Value(context, kSetCopyProtectFontStyle));
  out.Put(132, Value(context, kSetCopyProtectAngle));
  out.Put(136, Value(context, kSetCopyProtectFuncSelectRepeat) != 0 ? 64 : Value(context, kSetCopyProtectPosi));
  out.Put(140, Value(context, kSetCopyProtectLinePitch));
  out.Put(144, Value(context, kSetCopyProtectFuncSelectReverse));
  out.Put(148, Value(context, kSetCopyProtectFuncSelectOutline) != 0 ? 3 : (Value(context, kSetCopyProtectFuncSelectWhiteBackground) != 0 ? 255 : 0));
  return sizeof(ApiTextStampRecord);
}

// ---- Item 56: preset name ----

LONG ApiGetPresetNameItem(DriverContext* context, DWORD id, void* record, LONG recordVersion) {
  if (id != 56) return -1;
  // Both layouts are the same 824 bytes, the first known to every interface version, the second
  // from version 11 on. The core refuses later versions.
  if (recordVersion >= 2 && ApiGetActiveVersion() < 11) {
    ApiSetContextLastError(context, 6);
    return -1;
  }
  const LONG size = recordVersion == 0 ? 0 : LONG(sizeof(ApiPresetRecord));
  if (!ApiIsCapabilityValid(85)) return -1;
  if (record == nullptr || size == 0) return size;
  const LONG number = LONG(ApiRecordDword(record, offsetof(ApiPresetRecord, presetNumber)));
  // Number 0 names the current preset, which only callers of version 14 on may ask for.
  if (number < 0 || (number == 0 && ApiGetActiveVersion() < 14) || DWORD(number) > StoGetPresetCount(context)) {
    ApiSetContextLastError(context, 7);
    return -1;
  }
  RecordOut out(record, sizeof(ApiPresetRecord));
  out.Clear(offsetof(ApiPresetRecord, name), sizeof(ApiPresetRecord::name) + sizeof(ApiPresetRecord::comment));
  DWORD preset = DWORD(number);
  if (number == 0) {
    const DWORD current = Value(context, kSetPresetNo);
    if (current == kPresetNone) return size;
    preset = current + 1;
  }
  WCHAR nameKey[48];
  WCHAR commentKey[48];
  const WCHAR* ini = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (ini == nullptr || section == nullptr || !StoFormatPresetListKey(nameKey, 48, preset - 1, 1) ||
      !StoFormatPresetListKey(commentKey, 48, preset - 1, 2))
    return size;
  ReadPresetTexts(out, ini, section, nameKey, commentKey);
  return size;
}

// ---- Item 67: chapters ----

LONG ApiGetChapterItem(DriverContext* context, DWORD id, void* record, LONG recordVersion) {
  if (id != 67) return -1;
  const LONG size = ApiGetRecordSize(context, 67, recordVersion);
  if (size <= 0 || record == nullptr) return size;
  const LONG layout = recordVersion;
  // The chapter list is reloaded so that the count and the entries are those of the settings INI.
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->chapterSettingsLoaded = 0;
  CfgAskChapterSettingsWanted(context);
  const DWORD count = Value(context, kSetChapterNum);
  const DWORD entry = ApiRecordDword(record, offsetof(ApiChapterRecord, entry));
  if (entry > count) {
    ApiSetContextLastError(context, 7);
    return -1;
  }
  CfgSendSettingsLoadedEvent(context);
  StoSaveDeviceSettingsAsIniKeys(context);
  RecordOut out(record, DWORD(size));
  out.Put(offsetof(ApiChapterRecord, function), Value(context, kSetFuncSelectChapter));
  out.Put(offsetof(ApiChapterRecord, count), count);
  if (entry != 0) {
    ModuleDataRecord read{};
    read.r[0] = LONG(entry - 1);
    CfgRunModuleDataOperation(context, kDataReadChapter, &read);
    out.Put(offsetof(ApiChapterRecord, page), DWORD(read.r[1]));
    out.Put(offsetof(ApiChapterRecord, kind), DWORD(read.r[2]));
    out.Put(offsetof(ApiChapterRecord, tray), DWORD(read.r[3]));
    out.Put(offsetof(ApiChapterRecord, printSide), DWORD(read.r[4]));
    if (layout >= 2) out.Put(offsetof(ApiChapterRecord, lastPage), read.r[2] == 3 ? DWORD(read.r[5]) : 0);
  }
  return size;
}

// ---- Item 262: quality set ----

LONG ApiGetQualitySetItem(DriverContext* context, DWORD id, void* record, LONG) {
  if (id != 262) return -1;
  if (record == nullptr) return sizeof(ApiQualitySetRecord);
  RecordOut out(record, sizeof(ApiQualitySetRecord));
  const DWORD user = Value(context, kSetUserPrintMacro);
  out.Put(4, Value(context, kSetPrintMacro));
  out.Put(8, Value(context, kSetBalanceMacro));
  out.Put(12, user);
  // A model without print qualities but with balance sets has no use-set switch of its own to
  // report unless the interface's own set is chosen.
  const bool hidden = ApiAskCapability(266) <= 0 && ApiAskCapability(268) > 0 && user != kInterfaceQualitySet;
  out.Put(28, hidden ? 0 : Value(context, kSetUseUserMacro));
  return sizeof(ApiQualitySetRecord);
}
