// The settings-file engine: one section of a settings file to and from a context's settings.
#include "store/settings_section.h"

#include <cstring>

#include "core/devmode_version.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "model/model_query.h"
#include "store/ini_access.h"
#include "store/ini_text.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "store/store_text-private.h"
#include "store/setting_ids.h"

namespace {

constexpr DWORD kSectionChars = 261;
constexpr DWORD kStampMissing = 0xFFFF;
// Entries of the item table a section walk covers unless it takes the device settings.
constexpr DWORD kSectionWalkEntries = 1249;

// State-bit copies of the database's group flags in a context item.
constexpr ULONG_PTR kStatePresetGroup = 0x4;
constexpr ULONG_PTR kStateQualityGroup = 0x10;
constexpr ULONG_PTR kStateWatermarkGroup = 0x40;

bool InRange(DWORD id, DWORD first, DWORD last) { return id >= first && id <= last; }
bool HasDrive(const WCHAR* path) { return path != nullptr && path[0] != 0 && path[1] == u':'; }
bool IsReading(DWORD flags) { return (flags & kXferRead) != 0; }

const ULONG_PTR& Slot(const DriverContext* context, DWORD index) {
  return context->identity->slots[index].number;
}

// The section of a transfer, normalised into `out` (kSectionChars characters). False when the
// context gives no name.
bool ChooseSection(DWORD flags, DriverContext* context, WCHAR* out) {
  const bool reading = IsReading(flags);
  const WCHAR* name;
  if ((flags & kXferLanguage) != 0 || (flags & kXferExport) != 0)
    name = reading ? CfgCopyLanguageCode(context) : StoGetSettingsSectionCached(context);
  else if ((flags & kXferQsdSection) != 0)
    name = u"WENXQsdSection";
  else
    name = StoGetSettingsSectionCached(context);
  if (name == nullptr) return false;
  sto::CopyCut(out, kSectionChars, name);
  StoNormalizeSectionName(out);
  return true;
}

// A stamp key's number from the section text when there is one, else from the file.
DWORD ReadStampNumber(const WCHAR* key, const WCHAR* path, const WCHAR* section, const char* sectionText) {
  if (sectionText != nullptr) {
    DWORD cursor = 0;
    return DWORD(StoReadIniTextInt(key, INT(kStampMissing), sectionText, &cursor));
  }
  return StoReadIniInt(section, key, INT(kStampMissing), path);
}

// Converts the context's settings from an older file version within the driver's hundreds.
void ConvertFromFileVersion(DWORD fileVersion, DriverContext* context) {
  const DWORD driver = DWORD(Slot(context, kIdPrivateVersion));
  if (fileVersion >= 300 && driver >= 300 && CfgCompareDevmodeVersions(fileVersion, driver) == kVersionConvertible)
    CfgRunDevmodeConversion(fileVersion, driver, context);
}

// One line or key of a written section.
DWORD WriteKey(const WCHAR* path, const WCHAR* section, const WCHAR* key, const WCHAR* value, char* lineBuffer,
               DWORD* offset) {
  if (lineBuffer != nullptr) return StoAppendIniTextLine(offset, key, value, lineBuffer, kStoSectionLineBufferBytes);
  return StoWriteIniString(section, key, value, path) ? 1 : 0;
}

DWORD WriteNumberKey(const WCHAR* path, const WCHAR* section, const WCHAR* key, DWORD value, char* lineBuffer,
                     DWORD* offset) {
  WCHAR text[12];
  DWORD n = 0;
  do {
    text[n++] = WCHAR(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (DWORD i = 0; i < n / 2; ++i) {
    const WCHAR c = text[i];
    text[i] = text[n - 1 - i];
    text[n - 1 - i] = c;
  }
  text[n] = 0;
  return WriteKey(path, section, key, text, lineBuffer, offset);
}

// The settings a section walk leaves out under `flags`.
bool SkipInWalk(DriverContext* context, ContextSettingItem* item, DWORD flags) {
  const DWORD id = DWORD(item->id);
  const bool reading = IsReading(flags);
  const bool writing = !reading;
  const ULONG_PTR groups = item->stateBits;
  const bool preset = (groups & kStatePresetGroup) != 0;
  if ((flags & kXferPresetGroup) != 0 && !preset) {
    if (reading || (writing && (flags & kXferModelSection) != 0) || (flags & kXferLanguage) != 0) return true;
  }
  if ((flags & kXferQuality) != 0 && (groups & kStateQualityGroup) == 0) return true;
  if ((flags & kXferStamp) != 0) {
    if ((groups & kStateWatermarkGroup) == 0) return true;
  } else if (writing && InRange(id, kSetFirstStampWork, kSetLastStampWork)) {
    return true;
  }
  if ((flags & kXferExport) != 0 && !StoIsExportedItem(id)) return true;
  ULONG_PTR args[2] = {reinterpret_cast<ULONG_PTR>(item), 0};
  CfgSendModuleEvent(context, kEventSectionFilter, args);
  if (args[1] == 1) return true;
  if ((flags & kXferWorkClass) != 0 && CfgTypeWordClass(item->typeWord) != kClassWork) return true;
  // The lock settings are the administrator's: the device never reports them, and a file of
  // device settings (which other users may be able to write) must not carry them.
  if ((flags & kXferDevice) != 0 && !(StoIsDeviceItem(id) && !StoIsLockItem(id)) &&
      !StoIsCustomMediaItem(context, id))
    return true;
  if (flags == kXferRead && (!StoIsPresetItem(id) || !StoIsNotNotificationSupportItem(id))) return true;
  if ((flags & kXferQsdSection) != 0 && !preset) return true;
  if (!StoIsNotAuthenticationItem(id) || !StoIsNotOptionFlagItem(id)) return true;
  if ((flags & kXferExport) != 0 && !StoIsNotNotificationItem(id)) return true;
  if (flags == kXferWrite && !StoIsNotPasswordItem(id)) return true;
  // Whatever the flag word, a password neither goes into nor comes from a settings file.
  return StoIsSecretSetting(id) != FALSE;
}

// The item the walk visits at entry `index`, or null past its end.
ContextSettingItem* WalkItem(DriverContext* context, DWORD flags, DWORD index) {
  if ((flags & (kXferUserSize | kXferUserSize2)) != 0) {
    if (index >= 5) return nullptr;
    return CfgFindSettingItem(context, ((flags & kXferUserSize) != 0 ? 915 : 920) + index);
  }
  const DWORD count = DWORD(context->items->count);
  const DWORD end = (flags & kXferDevice) != 0 || count < kSectionWalkEntries ? count : kSectionWalkEntries;
  return index < end ? &context->items->rows[index] : nullptr;
}

// Saves setting values for the length of a transfer and puts them back, marks included.
class SettingsKeeper {
 public:
  explicit SettingsKeeper(DriverContext* context) : context_(context) {}
  void Keep(DWORD id) {
    if (count_ >= kMax) return;
    ContextSettingItem* item = CfgFindSettingItem(context_, id);
    if (item == nullptr) return;
    kept_[count_++] = {item, CfgReadSettingValue(context_, item), item->stateBits};
  }
  void Set(DWORD id, ULONG_PTR value) {
    if (ContextSettingItem* item = CfgFindSettingItem(context_, id)) CfgWriteSettingValue(context_, item, value);
  }
  ~SettingsKeeper() {
    for (DWORD i = count_; i > 0; --i) {
      Kept& k = kept_[i - 1];
      CfgWriteSettingValue(context_, k.item, k.value);
      k.item->stateBits = k.stateBits;
    }
  }

 private:
  static constexpr DWORD kMax = 8;
  struct Kept {
    ContextSettingItem* item;
    ULONG_PTR value;
    ULONG_PTR stateBits;
  };
  DriverContext* context_;
  Kept kept_[kMax] = {};
  DWORD count_ = 0;
};

struct LockRow {
  DWORD settingId;
  BOOL (*isLocked)(DriverContext* context);
};
// In the order the file is checked; the first that fails refuses it.
constexpr LockRow kLockedSettings[] = {
    {13, CfgIsTrayLocked},        {54, CfgIsMediaTypeLocked},  {56, CfgIsNupLocked},
    {91, CfgIsNupLocked},         {209, CfgIsPrintTypeLocked}, {58, CfgIsDuplexLocked},
    {15, CfgIsColorLocked},       {152, CfgIsResolutionLocked}, {38, CfgIsResolutionLocked},
    {39, CfgIsResolutionLocked},
};

}  // namespace

// --- Item filters --------------------------------------------------------------------------------

BOOL StoIsExportedItem(DWORD id) { return id != 0 && !CfgIsValueInIndexedList(3, LONG(id)); }

BOOL StoIsPresetItem(DWORD id) {
  if (id == 0 || CfgIsValueInIndexedList(4, LONG(id))) return FALSE;
  return !(InRange(id, 697, 914) || InRange(id, 1250, 1543) || InRange(id, 10001, 10434) || id == 207 ||
           id == 208 || InRange(id, 608, 610) || id == 682 || id == 683);
}

BOOL StoIsDeviceItem(DWORD id) { return InRange(id, 10001, 10434) && !CfgIsValueInIndexedList(5, LONG(id)); }

BOOL StoIsCustomMediaItem(const DriverContext* context, DWORD id) {
  // The custom-media list is kept only with build option 12 and a model that has feature bit 1.
  return InRange(id, 1495, 1543) && CfgIsBuildOptionSet(12) && CfgHasModelFeature(context, 0x2);
}

BOOL StoIsNotAuthenticationItem(DWORD id) { return id != 0 && !InRange(id, 1113, 1116); }
BOOL StoIsNotNotificationSupportItem(DWORD id) { return id != 0 && id != 562 && id != 563; }
BOOL StoIsNotNotificationItem(DWORD id) { return id != 0 && id != 530 && id != 531 && id != 562 && id != 563; }
BOOL StoIsNotOptionFlagItem(DWORD id) { return id != 0 && !InRange(id, 1201, 1216); }
BOOL StoIsNotPasswordItem(DWORD id) {
  return id != 0 && !InRange(id, 207, 208) && !InRange(id, 608, 610) && !InRange(id, 681, 683);
}
BOOL StoIsLockItem(DWORD id) { return id == kSetLockInfo || InRange(id, 10418, 10434); }

// --- Version stamp -------------------------------------------------------------------------------

BOOL StoIsSameMajorVersion(DWORD first, DWORD second) { return first / 100 == second / 100; }

DWORD StoWriteVersionStamp(const WCHAR* path, char* lineBuffer, DriverContext* context, const WCHAR* section,
                           DWORD* offset, BOOL versionOnly) {
  if (context == nullptr) return 0;
  DWORD ok = WriteNumberKey(path, section, u"QstVersion", DWORD(Slot(context, kIdPrivateVersion2)), lineBuffer,
                            offset);
  if (versionOnly) return ok;
  ok &= WriteNumberKey(path, section, u"QstMachine", DWORD(Slot(context, kIdModelId)), lineBuffer, offset);
  ok &= WriteNumberKey(path, section, u"QstLanguage", DWORD(CfgGetSettingValue(context, kSetLanguageId)),
                       lineBuffer, offset);
  ok &= WriteNumberKey(path, section, u"QstOSKind", DWORD(CfgGetSettingValue(context, kSetOsKind)), lineBuffer,
                       offset);
  return ok;
}

DWORD StoCheckVersionStamp(const WCHAR* path, const WCHAR* section, DWORD flags, ULONG_PTR /*unused*/,
                           DriverContext* context, const char* sectionText, char* lineBuffer, DWORD* offset,
                           BOOL byHundreds) {
  if (context == nullptr) return 0;
  const bool reading = IsReading(flags);
  if ((flags & (kXferStamp | kXferUserSize)) != 0) {
    if (!reading) return StoWriteVersionStamp(path, lineBuffer, context, section, offset, TRUE);
    if ((flags & kXferLanguage) != 0) return 1;
    const DWORD version = ReadStampNumber(u"QstVersion", path, section, sectionText);
    if (version != kStampMissing) ConvertFromFileVersion(version, context);
    return 1;
  }
  if ((flags & (kXferUserSize2 | kXferExport)) != 0) return 1;
  if (!reading) return StoWriteVersionStamp(path, lineBuffer, context, section, offset, FALSE);
  if ((flags & kXferLanguage) != 0) return 1;
  const DWORD version = ReadStampNumber(u"QstVersion", path, section, sectionText);
  const DWORD machine = ReadStampNumber(u"QstMachine", path, section, sectionText);
  const DWORD language = ReadStampNumber(u"QstLanguage", path, section, sectionText);
  if (version == kStampMissing || machine == kStampMissing || language == kStampMissing) return 0;
  if (machine != DWORD(Slot(context, kIdModelId))) return 0;
  if (language != DWORD(CfgGetSettingValue(context, kSetLanguageId))) return 0;
  const DWORD driver = DWORD(Slot(context, kIdPrivateVersion2));
  if (byHundreds ? !StoIsSameMajorVersion(version, driver) : version != driver) return 0;
  ConvertFromFileVersion(version, context);
  return 1;
}

DWORD StoReadQstOsKind(const WCHAR* path, DriverContext* context) {
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (section == nullptr || !HasDrive(path)) return kStampMissing;
  return StoReadIniInt(section, u"QstOSKind", INT(kStampMissing), path);
}

// --- Locks ---------------------------------------------------------------------------------------

LONG StoGetResolutionLockState(DriverContext* context) {
  const LONG values = MdlGetItemValueCount(kSetResolutionW, context);
  if (values < 0) return -1;
  const DWORD type = MdlGetItemType(kSetResolutionW, context);
  if (type == 1 && values > 0) return 0;
  if (type == 8 && (CfgGetSettingValue(context, kSetResolutionW) & 0xFFFF) != 0) return 1;
  return -1;
}

DWORD StoCheckLockedValueInFile(DriverContext* context, const WCHAR* path, const WCHAR* section, const WCHAR* key,
                                DWORD settingId) {
  const LockRow* row = nullptr;
  for (const LockRow& r : kLockedSettings) {
    if (r.settingId == settingId) row = &r;
  }
  if (row == nullptr || !row->isLocked(context)) return 1;
  if (settingId == kSetResolutionBoth) {
    const LONG state = StoGetResolutionLockState(context);
    if (state == 0) return 1;
    if (state < 0) return 0;
  }
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (item == nullptr || key == nullptr || section == nullptr || !HasDrive(path)) return 0;
  WCHAR text[16] = {};
  if (StoReadIniString(section, key, u"", text, 16, path) == 0 || text[0] == 0) return 0;
  const LONGLONG number = StoParseDecimal(text);
  if (settingId == kSetNupPostKind && CfgIsNupAllLocked(context)) return number >= 1 && number <= 4 ? 1 : 0;
  return StoNarrowToSettingType(item, number) == CfgReadSettingValue(context, item) ? 1 : 0;
}

DWORD StoCheckLockedValuesInFile(DriverContext* context, const WCHAR* path, const WCHAR* section, DWORD /*flags*/) {
  for (const LockRow& row : kLockedSettings) {
    if (!StoCheckLockedValueInFile(context, path, section, CfgGetSettingName(context, row.settingId), row.settingId))
      return 0;
  }
  return 1;
}

// --- Printer data --------------------------------------------------------------------------------

BOOL StoCanWriteBidiFlagData(DriverContext* context) {
  if (context == nullptr) return FALSE;
  BYTE data[16] = {};
  DWORD type = 0, size = 0;
  if (GetPrinterDataW(context->printer, const_cast<LPWSTR>(u"BidiFlag"), &type, data, sizeof(data), &size) !=
          ERROR_SUCCESS ||
      size > sizeof(data))
    return FALSE;
  return StoSetPrinterDataTyped(context->printer, data, size, type, u"BidiFlag");
}

// --- Ranges, device settings, printer section ----------------------------------------------------

DWORD StoTransferSettingRange(const WCHAR* path, DWORD flags, DriverContext* context, const WCHAR* section,
                              char* lineBuffer, DWORD* offset, DWORD first, DWORD last) {
  if (context == nullptr || section == nullptr) return 0;
  const bool reading = IsReading(flags);
  DWORD ok = 1;
  {
    // The font lists live in printer data of their own: in a file they are always 0, and a file
    // never changes them.
    SettingsKeeper keeper(context);
    for (DWORD id = kSetFontTableCount; id <= kSetOptionFonts; ++id) keeper.Keep(id);
    if (!reading) {
      for (DWORD id = kSetFontTableCount; id <= kSetOptionFonts; ++id) keeper.Set(id, 0);
      keeper.Keep(kSetLockInfo);
      keeper.Set(kSetLockInfo, CfgHasAnyLockBit(context) ? 1 : 0);
    }
    for (ULONGLONG wide = first; wide <= last; ++wide) {
      const DWORD id = DWORD(wide);
      if ((flags & kXferExport) != 0 && InRange(id, 10001, 10003)) continue;
      ContextSettingItem* item = CfgFindSettingItem(context, id);
      const WCHAR* name = CfgGetSettingName(context, id);
      if (item == nullptr || name == nullptr || name[0] == 0) continue;
      if (reading)
        ok &= StoReadIniSettingAs(context, item, name, section, path, nullptr, nullptr) != 0 ? 1 : 0;
      else
        ok &= (lineBuffer != nullptr
                   ? StoSetIniSettingLine(context, item, name, path, lineBuffer, kStoSectionLineBufferBytes, offset)
                   : StoWriteIniSettingAs(context, item, name, section, path, nullptr, 0, nullptr)) != 0
                  ? 1
                  : 0;
    }
  }
  return ok;
}

DWORD StoTransferPrinterSection(const WCHAR* path, DWORD flags, DriverContext* context) {
  if (!HasDrive(path) || context == nullptr) return 0;
  const WCHAR* section = u"WENXPrnSection";
  if (IsReading(flags)) {
    const DWORD device = StoTransferSettingRange(path, flags, context, section, nullptr, nullptr, 10001, 10434);
    const DWORD bins = StoTransferSettingRange(path, flags, context, section, nullptr, nullptr, 1453, 1543);
    return device & bins;
  }
  auto* lines = static_cast<char*>(CfgAllocZeroed(kStoSectionLineBufferBytes));
  if (lines == nullptr) return 0;
  DWORD offset = 0;
  DWORD ok = StoTransferSettingRange(path, flags, context, section, lines, &offset, 10001, 10434);
  ok &= StoTransferSettingRange(path, flags, context, section, lines, &offset, 1453, 1543);
  // A partial section would replace the whole one.
  if (ok) ok = StoWriteIniTextSection(section, lines, offset, path);
  CfgFreeIfSet(lines);
  return ok;
}

DWORD StoExportPrinterSectionText(const WCHAR* path, DWORD flags, DriverContext* context) {
  WCHAR file[MAX_PATH] = {};
  if ((flags & kXferExport) != 0) {
    StoBuildWorkFolderPath(file, MAX_PATH, u"TV07C472.txt", context);
  } else if (path == nullptr || !sto::CopyWhole(file, MAX_PATH, path)) {
    return 0;
  }
  if (file[0] == 0) return 0;
  return StoTransferPrinterSection(file, kXferWrite | (flags & kXferExport), context);
}

namespace {

// Whether the device transfer moves setting `id`: the device settings other than the locks, the
// authentication modes, and on a save the locks too.
bool TakesDeviceSetting(DWORD id, bool reading) {
  const bool auth = id == kSetAuthMode || id == kSetAuthSecureMode;
  return auth || (StoIsDeviceItem(id) && !StoIsLockItem(id)) || (!reading && StoIsLockItem(id));
}

// The device settings of a save set among the section's lines.
DWORD SetDeviceLines(DriverContext* context, const WCHAR* path, char* lines, DWORD* offset) {
  SettingsKeeper keeper(context);
  keeper.Keep(kSetLockInfo);
  keeper.Set(kSetLockInfo, CfgHasAnyLockBit(context) ? 1 : 0);
  DWORD ok = 1;
  for (DWORD id = kStoFirstDeviceSetting; id <= kStoLastDeviceSetting; ++id) {
    if (!TakesDeviceSetting(id, false)) continue;
    ContextSettingItem* item = CfgFindSettingItem(context, id);
    const WCHAR* name = CfgGetSettingName(context, id);
    if (item == nullptr || name == nullptr || name[0] == 0) continue;
    if (StoSetIniSettingLine(context, item, name, path, lines, kStoSectionLineBufferBytes, offset) == 0) ok = 0;
  }
  return ok;
}

}  // namespace

DWORD StoTransferDeviceSettings(const WCHAR* path, DWORD flags, DriverContext* context, DWORD first, DWORD last) {
  if (!HasDrive(path) || context == nullptr) return 0;
  if (flags != kXferRead && flags != kXferWrite) return 1;
  WCHAR section[kSectionChars];
  if (!ChooseSection(flags, context, section)) return 0;
  const bool reading = flags == kXferRead;
  const bool canWriteAuth = reading && StoCanWriteBidiFlagData(context);
  SettingsKeeper keeper(context);
  if (!reading) {
    keeper.Keep(kSetLockInfo);
    keeper.Set(kSetLockInfo, CfgHasAnyLockBit(context) ? 1 : 0);
  }
  DWORD ok = 1;
  bool readFailed = false;
  for (ULONGLONG wide = first; wide <= last; ++wide) {
    const DWORD id = DWORD(wide);
    const bool auth = id == kSetAuthMode || id == kSetAuthSecureMode;
    if (!TakesDeviceSetting(id, reading) || (reading && auth && !canWriteAuth)) continue;
    ContextSettingItem* item = CfgFindSettingItem(context, id);
    const WCHAR* name = CfgGetSettingName(context, id);
    if (item == nullptr || name == nullptr || name[0] == 0) continue;
    if (reading) {
      if (StoReadIniSettingAs(context, item, name, section, path, nullptr, nullptr) == 0) {
        ok = 0;
        readFailed = true;
      }
      if (!readFailed) StoWritePrinterDataSetting(context->printer, context, item);
    } else if (StoWriteIniSettingAs(context, item, name, section, path, nullptr, 0, nullptr) == 0) {
      ok = 0;
    }
  }
  return ok;
}

// --- Whole sections ------------------------------------------------------------------------------

DWORD StoTransferSettingsSection(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context) {
  return StoWriteSettingsSectionWith(printer, path, flags, context, kSectionNoExtras);
}

DWORD StoWriteSettingsSectionWith(HANDLE /*printer*/, const WCHAR* path, DWORD flags, DriverContext* context,
                                  DWORD extras) {
  CfgSetLastLoadStatus(context, kLoadDone);
  if (context == nullptr || context->items == nullptr || context->identity == nullptr || !HasDrive(path)) return 0;
  const bool reading = IsReading(flags);
  if (!reading && (flags & kXferWrite) == 0) return 0;
  WCHAR section[kSectionChars];
  if (!ChooseSection(flags, context, section)) return 0;

  char* text = nullptr;
  const char* sectionText = nullptr;
  char* lines = nullptr;
  DWORD offset = 0;
  if (reading) {
    text = StoReadIniFileText(path, 0);
    if (text == nullptr) {
      CfgSetLastLoadStatus(context, kLoadUnreadable);
      return 0;
    }
    sectionText = StoFindIniSectionText(section, text);
  } else {
    lines = static_cast<char*>(CfgAllocZeroed(kStoSectionLineBufferBytes));
    if (lines == nullptr) return 0;
  }
  auto finish = [&](DWORD result) {
    StoFreeIniFileText(text);
    CfgFreeIfSet(lines);
    return result;
  };

  // Written first, the stamp stands ahead of all settings.
  const DWORD stamp = StoCheckVersionStamp(path, section, flags, 0, context, sectionText, lines, &offset, TRUE);
  if (reading && stamp == 0) {
    CfgSetLastLoadStatus(context, kLoadStampMismatch);
    return finish(1);
  }
  DWORD ok = stamp != 0 ? 1 : 0;
  if (flags == kXferRead && CfgHasAnyLockBit(context) && !StoCheckLockedValuesInFile(context, path, section, flags)) {
    CfgSetLastLoadStatus(context, kLoadLocked);
    return finish(0);
  }

  if ((flags & kXferStamp) != 0) {
    for (DWORD id = kSetFirstStampWork; id <= kSetLastStampWork; ++id) {
      if (ContextSettingItem* item = CfgFindSettingItem(context, id)) item->stateBits |= kStateWatermarkGroup;
    }
  }
  DWORD cursor = 0;
  for (DWORD index = 0;; ++index) {
    ContextSettingItem* item = WalkItem(context, flags, index);
    if (item == nullptr) break;
    const DWORD id = DWORD(item->id);
    if (InRange(id, 697, 914) || SkipInWalk(context, item, flags)) continue;
    // Both user-size editor sets keep a size under the first set's keys, so that either set can
    // load any "FreeSize" section.
    const WCHAR* name = CfgGetSettingName(context, (flags & kXferUserSize2) != 0 ? id - 5 : id);
    if (name == nullptr || name[0] == 0) continue;
    if (reading) {
      // Saves without 0x20 leave out 1022-1032, so their absence is no failure; present, they load.
      const bool optional = (flags & kXferStamp) == 0 && InRange(id, kSetFirstStampWork, kSetLastStampWork);
      if (StoReadIniSettingAs(context, item, name, section, path, sectionText, &cursor) == 0 && !optional) ok = 0;
      // A loaded preset number would claim the settings are that preset's.
      if (flags == kXferRead && id == kSetPresetNo) CfgWriteSettingValue(context, item, 255);
    } else if (StoWriteIniSettingAs(context, item, name, section, path, lines, kStoSectionLineBufferBytes,
                                    &offset) == 0) {
      ok = 0;
    }
  }

  if (!reading && ok != 0) {
    // Keys that used to follow one by one go into the same text: the section is one write, and no
    // reader sees it without them.
    if ((extras & kSectionDeviceKeys) != 0) ok = SetDeviceLines(context, path, lines, &offset);
    for (const auto& range : kStoDefaultRanges) {
      if (ok != 0 && (extras & kSectionDefaultRanges) != 0)
        ok = StoTransferSettingRange(path, kXferWrite | kXferExport, context, section, lines, &offset, range[0],
                                     range[1]);
    }
  }
  if (!reading) {
    if (flags == kXferWrite) StoExportPrinterSectionText(path, kXferExport, context);
    // Only a complete section is written: it replaces the whole one in the file.
    ok = ok != 0 ? StoWriteIniTextSection(section, lines, offset, path) : 0;
  }
  ULONG_PTR args[2] = {flags, reinterpret_cast<ULONG_PTR>(path)};
  CfgSendModuleEvent(context, kEventSectionTransferred, args);
  return finish(ok);
}
