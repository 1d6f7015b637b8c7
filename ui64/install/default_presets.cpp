// The model's default files at installation.
//
// File references come from INI files. The driver INI and its listed files belong to the driver
// package; the default list file's preset and quality references are written, copied over or
// deleted only where StoIsWorkFolderSettingsFile admits them.
#include "install/default_presets.h"

#include "base/accessors.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/db.h"
#include "lists/quality_list.h"
#include "printer/package_export.h"
#include "printer/path_text-private.h"
#include "base/message_boxes.h"
#include "printer/work_paths.h"
#include "sheets/subdialogs.h"
#include "sheets/ui_rules.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/list_limits.h"
#include "store/paths.h"
#include "store/preset_refresh.h"
#include "store/presets.h"
#include "store/printer_data.h"
#include "store/setting_codec.h"

namespace {

constexpr DWORD kRefChars = kPresetRefChars;
// A count key that is missing reads as this; the list's limit (0xFFFE) is below it.
constexpr DWORD kCountMissing = 0xFFFF;

// Where a list file named by the driver package lies: a name with a drive is installed where it is
// and used there; on Windows 2000 and later a bare name lies in the driver directory; before that it
// is copied into the system directory first. False when no path fits.
bool LocateListFile(const WCHAR* name, WCHAR* path, DriverContext* context) {
  if (inst::HasDrive(name)) {
    StoInstallDriverFile(name, nullptr, 2, context);
    return inst::CopyWhole(path, MAX_PATH, name);
  }
  if (CfgIsWindows2000OrLater()) return inst::CopyWhole(path, MAX_PATH, StoBuildDriverFilePath(context, name));
  StoCopyDriverFileToSystemDir(name, nullptr, 2, context);
  StoBuildSystemDirPath(path, MAX_PATH, name);
  return path[0] != 0;
}

// The count key of `section`; 0 when missing, at most the default lists' limit.
DWORD ReadCount(const WCHAR* file, const WCHAR* section, const WCHAR* key) {
  DWORD count = StoReadIniInt(section, key, static_cast<INT>(kCountMissing), file);
  if (count == kCountMissing) return 0;
  return StoClampListCount(kStoListDefaultFiles, count);
}

// Reads `prefix%u` of `number` into `value` (kRefChars); false when it is missing or empty.
bool ReadNumberedKey(const WCHAR* file, const WCHAR* section, const WCHAR* prefix, DWORD number, WCHAR* value) {
  WCHAR key[48];
  wsprintfW(key, u"%s%u", prefix, number);
  StoReadIniString(section, key, u"", value, kRefChars, file);
  return value[0] != 0;
}

// One quality set of the default list at `number`, as the flags say. False when flag 0x02 could not
// copy the set's file while its per-printer copy was already there.
bool InstallQualitySet(const WCHAR* file, const WCHAR* section, DWORD number, DWORD flags, const WCHAR* settingsIni,
                       DriverContext* context) {
  WCHAR source[MAX_PATH] = {}, copy[MAX_PATH] = {};
  if (!ReadNumberedKey(file, section, kIniKeyDefqualityfiles, number, source)) return true;
  if (!StoExpandPresetPath(source, MAX_PATH, context)) return true;
  // The per-printer copy is where the quality list's readers look for it: "<copy folder>\<name>.qsq".
  StoBuildUserQualityFilePath(copy, source, MAX_PATH, context);
  // A reference and its copy are written only where a settings file may be.
  const bool copyWritable = StoIsWorkFolderSettingsFile(copy, context) != 0;
  const bool sourceWritable = StoIsWorkFolderSettingsFile(source, context) != 0;
  const WCHAR* language = CfgCopyLanguageCode(context);
  bool ok = true;
  if ((flags & kPresetAddToList) != 0) {
    WCHAR name[kRefChars] = {};
    LstReadQualityFileName(source, language, name, kRefChars);
    LstAddInstalledQualitySet(settingsIni, source, name, number, context);
    if ((flags & kPresetCopyToUser) != 0 && copyWritable) StoCopyPresetFile(copy, source, 16, context);
  }
  if ((flags & kPresetInstallFiles) != 0 && sourceWritable) {
    DWORD installed = StoInstallDriverFile(source, StoFindFileName(source), 2, context);
    if (!installed && (flags & kPresetInstallMode) != 0)
      installed = StoInstallDriverFile(source, StoFindFileName(source), 2, context);
    if (copyWritable && !StoFileExists(copy)) {
      if ((flags & kPresetInstallMode) != 0) {
        StoInstallDriverFileTo(copy, StoFindFileName(source), 1, context, 0);
        if (!StoHasQstVersion(copy, context)) StoCopyPresetFile(copy, source, 16, context);
      }
    } else {
      if (copyWritable && (flags & kPresetKeepUserCopy) == 0) StoCopyPresetFile(copy, source, 16, context);
      ok = installed != 0;
    }
  }
  if ((flags & kPresetDeleteUser) != 0 && copyWritable) StoDeleteFile(copy);
  return ok;
}

}  // namespace

DWORD InstInstallListedFiles(const WCHAR* listFile, const WCHAR* section, DriverContext* context) {
  if (listFile == nullptr || section == nullptr) return 0;
  const DWORD count = ReadCount(listFile, section, u"NumInstallfiles");
  for (DWORD i = 1; i <= count; ++i) {
    WCHAR file[MAX_PATH] = {};
    if (!ReadNumberedKey(listFile, section, u"Installfiles", i, file)) continue;
    if (PrnExpandPathPrefix(file, MAX_PATH, context)) StoInstallDriverFileTo(file, nullptr, 2, context, 1);
  }
  return 1;
}

DWORD InstInstallDefaultQualitySets(const WCHAR* listFile, const WCHAR* section, DWORD flags,
                                    DriverContext* context) {
  if (listFile == nullptr || section == nullptr || context == nullptr) return 0;
  if ((flags & kPresetAddToList) != 0) LstResetQualityCount(context);
  const DWORD count = ReadCount(listFile, section, kIniKeyNumDefqualityfiles);
  if (count == 0) return 1;
  WCHAR settingsIni[MAX_PATH] = {};
  inst::CopyWhole(settingsIni, MAX_PATH, StoGetSettingsIniPathFromInfo(context, nullptr, nullptr));
  if (!inst::HasDrive(settingsIni)) return 0;
  DWORD result = 1;
  for (DWORD i = 1; i <= count; ++i) {
    // The result follows the last set that was installed with 0x02.
    const bool ok = InstallQualitySet(listFile, section, i, flags, settingsIni, context);
    if ((flags & kPresetInstallFiles) != 0) result = ok ? 1 : 0;
  }
  if ((flags & kPresetInstallMode) != 0 && result != 0 && StoIsWorkFolderSettingsFile(listFile, context))
    StoWriteIniNumber(listFile, section, 1, u"DrvInstQualityDone");
  return result;
}

DWORD InstInstallDefaultPresets(DriverContext* context, DWORD flags) {
  if (context == nullptr) return 0;
  PrnCopyDefaultPresetSections(context);
  const WCHAR* language = CfgCopyLanguageCode(context);
  WCHAR driverIni[MAX_PATH] = {}, listFile[MAX_PATH] = {}, name[MAX_PATH] = {};
  if (language == nullptr || !inst::CopyWhole(driverIni, MAX_PATH, StoGetDriverIniPath(context)) ||
      driverIni[0] == 0)
    return 1;
  InstInstallListedFiles(driverIni, language, context);
  StoReadIniString(language, kIniKeyDefaultQst, u"", name, MAX_PATH, driverIni);
  if (name[0] == 0 || !LocateListFile(name, listFile, context)) return 1;
  StoInstallDefaultPresets(listFile, language, flags | kPresetInstallFiles, context, 0, nullptr);
  InstInstallDefaultQualitySets(listFile, language, flags | kPresetInstallFiles, context);
  return 1;
}
