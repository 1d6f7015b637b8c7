// The user's quality sets: named settings files listed in the printer section of the settings INI.
#include "store/user_lists.h"

#include "build_variant.h"
#include "core/interface_calls.h"
#include "core/settings_store.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "db/setting_ids.h"

#include "db/ini_keys.h"
#include "store/user_lists-private.h"

namespace {
using namespace sto;
}  // namespace

// --- Quality sets ----------------------------------------------------------------------------------

DWORD StoGetQualityCount(DriverContext* context) { return PrinterSectionCount(context, kIniKeyQualityCount); }

// The name sits in the list under the set's key plus the name suffix. It is stored as text in the
// user-set-name setting, and the result is 0 when that setting does not take it.
DWORD StoLoadQualitySetName(DriverContext* context, const WCHAR* key) {
  if (context == nullptr) return 0;
  WCHAR name[kListPathChars];
  ReadListValue(context, key, kIniKeyListNameSuffix, name, kListPathChars);
  return CfgSetSettingText(context, CfgFindSettingItem(context, kSetUserSetName), name) != nullptr ? 1 : 0;
}

// The key's own entry, with an empty suffix, holds the path of the set's file. The name is loaded
// after the file, so the name from the list stands last, and it is loaded even when the file
// fails. The result reports the file alone.
DWORD StoLoadQualitySetByKey(DriverContext* context, const WCHAR* key) {
  if (context == nullptr) return 0;
  WCHAR path[kListPathChars];
  ReadListValue(context, key, u"", path, kListPathChars);
  const DWORD result = StoLoadSettingsFile(context->printer, path, kXferQuality, context);
  StoLoadQualitySetName(context, key);
  return result;
}

DWORD StoLoadQualitySetByIndex(DriverContext* context, DWORD index) {
  WCHAR key[kKeyChars];
  return StoFormatQualityListKey(key, kKeyChars, index) ? StoLoadQualitySetByKey(context, key) : 0;
}

// Unlike the load, this does not touch the set's name. A path that fails the work-folder test
// gives 0 before anything is written.
DWORD StoSaveQualitySetByKey(DriverContext* context, const WCHAR* key) {
  if (context == nullptr) return 0;
  WCHAR path[kListPathChars];
  ReadListValue(context, key, u"", path, kListPathChars);
  // The path comes from the INI: only a settings file may be written where it points.
  if (!StoIsWorkFolderSettingsFile(path, context)) return 0;
  return StoSaveSettingsFile(context->printer, path, kXferQuality, context);
}

DWORD StoSaveQualitySetByIndex(DriverContext* context, DWORD index) {
  WCHAR key[kKeyChars];
  if (!StoFormatQualityListKey(key, kKeyChars, index)) return 0;
  // In the printer interface every save of a user set also records the set's name in the list.
  if constexpr (kCfgInterfaceBuild) return LstSaveQualitySetByKey(context, key);
  return StoSaveQualitySetByKey(context, key);
}

// The listed path is not loaded itself: a user preset path is built from it, and the quality file
// name is made from that. An empty path or a failed step leaves the result 0 and loads no file.
DWORD StoLoadUserQualitySetByKey(DriverContext* context, const WCHAR* key) {
  if (context == nullptr) return 0;
  WCHAR path[kListPathChars], copy[MAX_PATH], quality[MAX_PATH];
  ReadListValue(context, key, u"", path, kListPathChars);
  DWORD result = 0;
  if (path[0] != 0 && StoBuildUserPresetFilePath(copy, path, MAX_PATH, context) &&
      StoMakeRsqFileName(quality, copy, MAX_PATH))
    result = StoLoadSettingsFile(context->printer, quality, kXferLanguage | kXferQuality, context);
  // Runs on failure too, so the name setting follows the chosen key whether or not its file was
  // loaded.
  StoLoadQualitySetName(context, key);
  return result;
}

DWORD StoLoadUserQualitySetByIndex(DriverContext* context, DWORD index) {
  WCHAR key[kKeyChars];
  return StoFormatQualityListKey(key, kKeyChars, index) ? StoLoadUserQualitySetByKey(context, key) : 0;
}

