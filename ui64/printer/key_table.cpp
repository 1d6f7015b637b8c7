// The per-printer key table (see key_table.h).
#include "printer/key_table.h"

#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "db/per_printer_keys.h"
#include "printer/path_text-private.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/setting_codec.h"

namespace {

constexpr DWORD kCopyMode = 0;
constexpr DWORD kDefaultQstMode = 1;
constexpr DWORD kRefreshMode = 2;
constexpr DWORD kValueChars = 260;  // a driver-INI default holds at most 259 characters
constexpr UINT kNoFlag = 0x7FFF;

// True when `key` is present in `section` of `ini`, with any value (an empty one too).
bool HoldsKey(const WCHAR* ini, const WCHAR* section, const WCHAR* key) {
  constexpr WCHAR kAbsent[] = u"\x1";  // a default no stored value holds
  WCHAR value[4] = {};
  StoReadIniString(section, key, kAbsent, value, 4, ini);
  return !(value[0] == kAbsent[0] && value[1] == 0);
}

// The two job-folder keys are looked up with the suffix of the Windows generation.
bool HasOsSuffix(const WCHAR* key) {
  return inst::EqualNoCase(key, kIniKeyDrvDefJobMergePath) || inst::EqualNoCase(key, kIniKeyDrvDefPreviewPath);
}

DWORD CopyDriverDefaults(DriverContext* context, DWORD mode) {
  WCHAR settingsIni[MAX_PATH] = {}, section[MAX_PATH] = {}, language[8] = {}, driverIni[MAX_PATH] = {};
  inst::CopyWhole(settingsIni, MAX_PATH,
                  StoGetSettingsIniPathFromInfo(context, CfgGetWorkArea(context)->printerInfo, CfgGetWorkArea(context)->driverInfo));
  inst::CopyWhole(section, MAX_PATH, StoGetSettingsSectionFromInfo(context, CfgGetWorkArea(context)->printerInfo));
  inst::CopyWhole(language, 8, CfgCopyLanguageCode(context));
  if (settingsIni[0] == 0 || section[0] == 0 || language[0] == 0) return 0;
  inst::CopyWhole(driverIni, MAX_PATH, StoGetDriverIniPath(context));
  const WCHAR* suffix = CfgIsWindows2000OrLater() ? u"2k" : u"nt";
  for (const PerPrinterKeyRow* row = DbGetPerPrinterKeyTable(); row->key != nullptr; ++row) {
    if (row->mode == kCopyMode) {
      WCHAR key[64] = {};
      inst::CopyWhole(key, 64, row->key);
      if (HasOsSuffix(row->key)) inst::AppendWhole(key, 64, suffix);
      // A refresh after a version change keeps every value the printer holds (emptying one that has
      // no default would lose the user's setting); only a key the printer lacks takes the default.
      if (mode == kRefreshMode && HoldsKey(settingsIni, section, row->key)) continue;
      WCHAR value[kValueChars] = {};
      StoReadIniString(language, key, u"", value, kValueChars, driverIni);
      StoWriteIniString(section, row->key, value, settingsIni);
    } else if (row->mode == kRefreshMode) {
      DWORD refresh = 0;
      const bool on = mode == kRefreshMode ||
                      (StoGetPrinterDataValue(context->printer, &refresh, sizeof(refresh), row->key) && refresh != 0);
      StoWriteIniString(section, row->key, on ? u"1" : u"0", settingsIni);
    }
  }
  StoSaveIniSettings(context->printer, context);
  return 1;
}

DWORD WriteModeRows(DriverContext* context, DWORD mode, const WCHAR* value) {
  WCHAR settingsIni[MAX_PATH] = {}, section[MAX_PATH] = {};
  inst::CopyWhole(settingsIni, MAX_PATH,
                  StoGetSettingsIniPathFromInfo(context, CfgGetWorkArea(context)->printerInfo, CfgGetWorkArea(context)->driverInfo));
  inst::CopyWhole(section, MAX_PATH, StoGetSettingsSectionFromInfo(context, CfgGetWorkArea(context)->printerInfo));
  if (settingsIni[0] == 0 || section[0] == 0) return 0;
  if (mode == kDefaultQstMode && value == nullptr) return 0;
  for (const PerPrinterKeyRow* row = DbGetPerPrinterKeyTable(); row->key != nullptr; ++row) {
    if (row->mode == mode) StoWriteIniString(section, row->key, value, settingsIni);
  }
  return 1;
}

}  // namespace

DWORD PrnApplyPrinterKeyTable(DriverContext* context, DWORD mode, const WCHAR* value) {
  if (context == nullptr || CfgGetWorkArea(context) == nullptr) return 0;
  switch (mode) {
    case 0:
    case 2: return CopyDriverDefaults(context, mode);
    case 1:
    case 3:
    case 4: return WriteModeRows(context, mode, value);
    default: return 1;
  }
}

DWORD PrnRefreshPrinterKeyTable(DriverContext* context) {
  return PrnApplyPrinterKeyTable(context, kRefreshMode, nullptr);
}

DWORD PrnSetDefaultJobFolders(HANDLE printer) {
  WCHAR ini[MAX_PATH] = {}, queue[MAX_PATH] = {}, folder[MAX_PATH] = {};
  if (!PrnGetSettingsIniPathInFolder(ini, MAX_PATH, 1, printer)) return 0;
  if (PrnGetPrinterQueueName(printer, queue, MAX_PATH) == nullptr || queue[0] == 0) return 0;
  if (StoGetUserDataFolderByHandle(folder, MAX_PATH, printer) == 0) return 0;
  struct Folder {
    const WCHAR* key;
    const WCHAR* name;
  } const folders[] = {{kIniKeyDrvDefJobMergePath, u"\\QMP"}, {kIniKeyDrvDefPreviewPath, u"\\PREVIEW"}};
  for (const Folder& f : folders) {
    WCHAR path[MAX_PATH] = {};
    if (!inst::CopyWhole(path, MAX_PATH, folder) || !inst::AppendWhole(path, MAX_PATH, f.name)) return 0;
    StoWriteIniString(queue, f.key, path, ini);
  }
  return 1;
}

BOOL PrnIsIniFlagSet(const WCHAR* iniPath, const WCHAR* section, const WCHAR* key) {
  if (section == nullptr) return FALSE;
  const UINT value = StoReadIniInt(section, key, INT(kNoFlag), iniPath);
  return value != kNoFlag && value != 0 ? TRUE : FALSE;
}
