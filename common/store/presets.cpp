// Preset files: copies, file references, the default list file and the INI helpers of presets.
#include "store/presets.h"

#include "core/languages.h"
#include "core/settings_store.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "db/setting_ids.h"
#include "store/settings_file.h"
#include "store/settings_mutex-private.h"
#include "store/settings_section.h"
#include "store/store_text-private.h"
#include "store/user_lists.h"

#include "db/ini_keys.h"
#include "store/presets-private.h"

namespace {

using namespace sto;

constexpr DWORD kTextChars = kPresetTextChars;
constexpr DWORD kSectionChars = 30720;  // one "condition" or "disable" section

// Copies `section` of `source` over that of `target` (deleted first; written when not empty).
void CopyWholeSection(const WCHAR* section, const WCHAR* target, const WCHAR* source, WCHAR* buffer) {
  StoWriteIniString(section, nullptr, nullptr, target);
  const DWORD n = GetPrivateProfileSectionW(section, buffer, kSectionChars, source);
  if (n != 0 && buffer[0] != 0) WritePrivateProfileSectionW(section, buffer, target);
}

// Leading separators of the rest of a prefixed reference are dropped: every builder adds its own.
const WCHAR* RestAfter(const WCHAR* path, DWORD prefixLength) {
  const WCHAR* rest = path + prefixLength;
  while (*rest == u'\\') ++rest;
  return rest;
}

const DRIVER_INFO_3W* DriverInfoOf(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->driverInfo : nullptr;
}
const PRINTER_INFO_2W* PrinterInfoOf(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->printerInfo : nullptr;
}

}  // namespace

// --- Copies --------------------------------------------------------------------------------------

DWORD StoCopyPresetFile(const WCHAR* target, const WCHAR* source, DWORD flags, DriverContext* context) {
  if (context == nullptr || !StoFileExists(source)) return 0;
  if (!StoIsWorkFolderSettingsFile(target, context)) return 0;
  WideBuffer buffer(kSectionChars);
  if (buffer.get() == nullptr) return 0;
  // The whole copy is one step for other readers of the copy.
  sto::SettingsMutexHold mutex(context);
  if (!mutex.held()) return 0;
  SettingsBracket keep(context);
  // A source that does not load would put the current settings into the copy: nothing is written.
  StoLoadSettingsFile(context->printer, source, flags | kXferLanguage, context);
  if (CfgGetLastLoadStatus(context) != kLoadDone) return 0;
  // Copying a file onto itself must not delete the sections it is about to copy.
  if (!sto::EqualNoCase(target, source)) {
    CopyWholeSection(kIniSectionCondition, target, source, buffer.get());
    CopyWholeSection(kIniSectionDisable, target, source, buffer.get());
  }
  if (!StoSaveSettingsFile(context->printer, target, flags | kXferLanguage, context)) return 0;
  WCHAR readonly[kTextChars];
  if (StoReadPresetText(source, CfgCopyLanguageCode(context), kIniKeyReadonly, readonly))
    StoWriteIniString(StoGetSettingsSectionCached(context), kIniKeyReadonly, readonly, target);
  return 1;
}

BOOL StoHasQstVersion(const WCHAR* path, DriverContext* context) {
  WCHAR text[kTextChars];
  return StoReadPresetText(path, StoGetSettingsSectionCached(context), kIniKeyQstVersion, text);
}

DWORD StoBuildUserQualityFilePath(WCHAR* target, const WCHAR* source, DWORD size, DriverContext* context) {
  return StoBuildUserPresetFilePathImpl(target, source, size, context, u"qsq");
}

DWORD StoMakeQsdFileName(WCHAR* target, const WCHAR* source, DWORD size) {
  return StoReplaceExtension(target, source, u"qsd", size);
}

// --- File references -----------------------------------------------------------------------------

BOOL StoExpandPathPrefix(WCHAR* path, DWORD size, DWORD mode, DriverContext* context) {
  if (path == nullptr || path[0] == 0) return FALSE;
  if (path[1] == u':') return TRUE;
  if (sto::Length(path) >= kPresetRefChars || context == nullptr) return FALSE;
  const bool driverMode = mode == 1 && CfgIsWindows2000OrLater();
  WCHAR built[MAX_PATH] = {};
  if (sto::StartsWithNoCase(path, u"%windir%")) {
    const WCHAR* rest = RestAfter(path, 8);
    if (driverMode) {
      StoBuildDriverDirPathFromInfo(built, MAX_PATH, rest, context->printer, DriverInfoOf(context));
    } else {
      StoBuildWindowsDirPath(built, MAX_PATH, rest);
    }
  } else if (sto::StartsWithNoCase(path, u"%sysdir%")) {
    const WCHAR* rest = RestAfter(path, 8);
    if (driverMode) {
      StoBuildWorkFolderPathFromInfo(built, MAX_PATH, rest, context, PrinterInfoOf(context));
    } else {
      StoBuildSystemDirPath(built, MAX_PATH, rest);
    }
  } else if (sto::StartsWithNoCase(path, u"..\\")) {
    StoBuildPathAboveSystemDir(built, MAX_PATH, path);
  } else {
    // ".\name" and a bare name: the driver's own files, or the system directory's.
    const WCHAR* name = sto::StartsWithNoCase(path, u".\\") ? RestAfter(path, 2) : path;
    if (driverMode) {
      StoBuildDriverDirPathFromInfo(built, MAX_PATH, name, context->printer, DriverInfoOf(context));
    } else {
      StoBuildSystemDirPath(built, MAX_PATH, name);
    }
  }
  if (built[0] == 0) return FALSE;
  WCHAR result[MAX_PATH];
  if (!sto::CopyWhole(result, MAX_PATH, built) || !sto::CopyWhole(path, size, result)) return FALSE;
  return TRUE;
}

BOOL StoExpandPresetPath(WCHAR* path, DWORD size, DriverContext* context) {
  return StoExpandPathPrefix(path, size, 1, context) && StoIsValidPresetFileName(path);
}

// --- Default list and INI helpers ----------------------------------------------------------------

BOOL StoGetDefaultPresetListFile(WCHAR* target, DriverContext* context) {
  if (target == nullptr) return FALSE;
  target[0] = 0;
  const WCHAR* ini = StoGetSettingsIniPath(context);
  if (ini == nullptr || ini[0] == 0) return FALSE;
  StoReadIniString(StoGetSettingsSectionCached(context), kIniKeyDefaultQst, u"", target, kTextChars, ini);
  return target[0] != 0;
}

BOOL StoHasBatchInstQst(DriverContext* context) {
  const WCHAR* ini = StoGetSettingsIniPath(context);
  if (ini == nullptr || ini[0] == 0) return FALSE;
  WCHAR machineIni[MAX_PATH] = {};
  StoBuildWorkFolderPath(machineIni, MAX_PATH, StoFindFileName(ini), context);
  if (machineIni[0] == 0) return FALSE;
  WCHAR text[kTextChars];
  return StoReadPresetText(machineIni, StoGetSettingsSectionCached(context), kIniKeyBatchInstQst, text);
}

void StoReadPresetNameAndComment(const WCHAR* path, const WCHAR* section, WCHAR* name, WCHAR* comment) {
  if (name != nullptr) StoReadIniString(section, kIniKeySetName, u"", name, kTextChars, path);
  if (comment != nullptr) StoReadIniString(section, kIniKeySetComment, u"", comment, kTextChars, path);
}

BOOL StoReadPresetText(const WCHAR* path, const WCHAR* section, const WCHAR* key, WCHAR* out) {
  if (out == nullptr) return FALSE;
  out[0] = 0;
  if (path == nullptr || section == nullptr) return FALSE;
  StoReadIniString(section, key, u"", out, kTextChars, path);
  return out[0] != 0;
}

DWORD StoWriteIniNumber(const WCHAR* path, const WCHAR* section, DWORD value, const WCHAR* key) {
  WCHAR text[16];
  sto::FormatWhole(text, 16, u"%u", value);
  StoWriteIniString(section, key, text, path);
  return 1;
}

BOOL StoFindPresetFileInList(const WCHAR* path, DWORD count, const PresetListEntry* entries, DWORD* index) {
  const WCHAR* wanted = StoFindFileName(path);
  if (wanted == nullptr || entries == nullptr) return FALSE;
  for (DWORD i = 0; i < count; ++i) {
    const WCHAR* listed = StoFindFileName(entries[i].path);
    if (listed == nullptr) continue;
    // Shipped presets have names of eight characters before the extension; a shorter name ends
    // at its '.', so a listed copy ("qsr") still matches its preset ("qsd").
    bool same = true;
    for (DWORD k = 0; k < 8; ++k) {
      const WCHAR a = listed[k] == u'.' ? 0 : listed[k];
      const WCHAR b = wanted[k] == u'.' ? 0 : wanted[k];
      if (sto::FoldAscii(a) != sto::FoldAscii(b)) {
        same = false;
        break;
      }
      if (a == 0) break;
    }
    if (same) {
      if (index != nullptr) *index = i;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL StoIsPresetUnchangedByRules(const WCHAR* path, DriverContext* context) {
  SettingsBracket keep(context);
  const CfgSettingsMutexCall mutexCall;
  // A preset that could not be read for want of the mutex is kept: nothing is known against it.
  if (!StoLoadSettingsFile(context->printer, path, kXferUnchecked | kXferPresetGroup, context) &&
      CfgSettingsMutexCall::Marked())
    return TRUE;
  const DWORD status = CfgGetLastLoadStatus(context);
  if (status == kLoadStampMismatch || status == kLoadLocked) return TRUE;
  if (CfgFindSettingDialogControl(kSetPresetNo) == nullptr) return TRUE;
  const DescriptionItemNode* node = MdlFindItemNode(kSetPresetNo, context);
  return node == nullptr || MdlFindActiveAlert(node, context) == 0;
}

