// The list of user quality sets kept in the settings INI ("QualityCount", "QualityList%d" and its
// name) and the files it lists: saving, re-saving and naming the sets, and the entries that
// installation appends.
#include "lists/quality_list.h"

#include "base/dialog_controls.h"
#include "core/context_services.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "lists/lock_keys.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/paths.h"
#include "store/user_lists.h"

namespace {

constexpr DWORD kTextChars = 261;
constexpr DWORD kKeyChars = 48;
constexpr WCHAR kNoName[] = u"NoName";

bool SettingsIniOf(DriverContext* context, const WCHAR** section, const WCHAR** ini) {
  *section = StoGetSettingsSectionCached(context);
  *ini = StoGetSettingsIniPath(context);
  return *section != nullptr && *ini != nullptr && (*ini)[0] != 0;
}

// The save of the set under `key`, with the lock keys of its listed file carried across it.
DWORD SaveKeepingLockKeys(DriverContext* context, const WCHAR* key) {
  const WCHAR* section = nullptr;
  const WCHAR* ini = nullptr;
  WCHAR path[MAX_PATH] = {};
  if (key != nullptr && SettingsIniOf(context, &section, &ini)) StoReadIniString(section, key, u"", path, MAX_PATH, ini);
  LstKeptLockKeys locks;
  LstKeepLockKeys(context, path, TRUE, &locks);
  const DWORD saved = StoSaveQualitySetByKey(context, key);
  if (saved != 0) LstRestoreLockKeys(context, path, locks);
  return saved;
}

}  // namespace

DWORD LstSaveQualityItemsByKey(DriverContext* context, const WCHAR* key) { return SaveKeepingLockKeys(context, key); }

DWORD LstSaveQualitySetByKey(DriverContext* context, const WCHAR* key) {
  if (SaveKeepingLockKeys(context, key) == 0) return 0;
  const WCHAR* section = nullptr;
  const WCHAR* ini = nullptr;
  WCHAR nameKey[kKeyChars + 8];
  if (!SettingsIniOf(context, &section, &ini) || lstrlenW(key) >= int(kKeyChars)) return 1;
  lstrcpynW(nameKey, key, kKeyChars);
  lstrcatW(nameKey, kIniKeyListNameSuffix);
  WCHAR name[kTextChars] = {};
  if (ContextSettingItem* item = CfgFindSettingItem(context, kSetUserSetName)) CfgGetSettingText(context, item, name, kTextChars);
  StoWriteIniString(section, nameKey, name, ini);
  return 1;
}

DWORD LstReadQualitySetName(DriverContext* context, const WCHAR* key) {
  const WCHAR* section = nullptr;
  const WCHAR* ini = nullptr;
  if (key == nullptr || !SettingsIniOf(context, &section, &ini)) return 0;
  WCHAR listed[MAX_PATH] = {}, copy[MAX_PATH] = {}, quality[MAX_PATH] = {};
  StoReadIniString(section, key, u"", listed, MAX_PATH, ini);
  if (listed[0] == 0 || !StoBuildUserPresetFilePath(copy, listed, MAX_PATH, context) ||
      !StoReplaceExtension(quality, copy, u"qsq", MAX_PATH))
    return 0;
  WCHAR name[kTextChars] = {};
  StoReadIniString(CfgCopyLanguageCode(context), kIniKeyQualityName, u"", name, kTextChars, quality);
  ContextSettingItem* item = CfgFindSettingItem(context, kSetUserSetName);
  return item != nullptr && CfgSetSettingText(context, item, name) != nullptr ? 1 : 0;
}

void LstResaveAllQualitySets(DriverContext* context) {
  const DWORD count = StoGetQualityCount(context);
  for (DWORD i = 0; i < count; ++i) {
    const DWORD pushed = CfgPushDevmodeUndo(context);
    // A set is written again only from what it holds itself (its per-printer copy or its listed
    // file): a set neither could be read from would otherwise take the settings of the last one.
    const DWORD fromCopy = StoLoadUserQualitySetByIndex(context, i);
    const DWORD fromFile = StoLoadQualitySetByIndex(context, i);
    if (fromCopy != 0 || fromFile != 0) StoSaveQualitySetByIndex(context, i);
    if (pushed) CfgPopDevmodeUndo(context, 1);
  }
}

DWORD LstResetQualityCount(DriverContext* context) {
  const WCHAR* section = nullptr;
  const WCHAR* ini = nullptr;
  if (!SettingsIniOf(context, &section, &ini)) return 0;
  return StoWriteIniString(section, kIniKeyQualityCount, u"0", ini) ? 1 : 0;
}

DWORD LstReadQualityFileName(const WCHAR* qualityFile, const WCHAR* section, WCHAR* name, DWORD capacity) {
  if (name == nullptr || capacity == 0) return 0;
  name[0] = 0;
  if (qualityFile == nullptr || section == nullptr) return 0;
  StoReadIniString(section, kIniKeyQualityName, u"", name, capacity < kTextChars ? capacity : kTextChars, qualityFile);
  return 0;
}

DWORD LstAddInstalledQualitySet(const WCHAR* /*settingsIni*/, const WCHAR* path, const WCHAR* name, DWORD /*number*/,
                                DriverContext* context) {
  LstAppendQualityListEntry(context, path, name != nullptr && name[0] != 0 ? name : kNoName);
  return 1;
}

DWORD LstAppendQualityListEntry(DriverContext* context, const WCHAR* path, const WCHAR* name) {
  const WCHAR* section = nullptr;
  const WCHAR* ini = nullptr;
  // The list names files that the interface later writes: only a settings file in the work or
  // user data folders is listed.
  if (path == nullptr || !StoIsWorkFolderSettingsFile(path, context) || !SettingsIniOf(context, &section, &ini))
    return 0;
  const DWORD n = StoGetQualityCount(context);
  WCHAR key[kKeyChars], nameKey[kKeyChars];
  if (!LstFormatQualityListKey(key, kKeyChars, n, 0) || !LstFormatQualityListKey(nameKey, kKeyChars, n, 1)) return 0;
  WCHAR count[16] = {};
  BaseFormatNumber(count, 16, n + 1);
  StoWriteIniString(section, key, path, ini);
  StoWriteIniString(section, nameKey, name != nullptr ? name : u"", ini);
  StoWriteIniString(section, kIniKeyQualityCount, count, ini);
  return 1;
}

DWORD LstFormatQualityListKey(WCHAR* key, DWORD capacity, DWORD n, DWORD kind) {
  if (key == nullptr || capacity == 0) return 0;
  if (!StoFormatQualityListKey(key, capacity, n)) return 0;
  if (kind != 1) return 1;
  const int length = lstrlenW(key);
  if (DWORD(length) + 5 > capacity) {
    key[0] = 0;
    return 0;
  }
  lstrcatW(key, kIniKeyListNameSuffix);
  return 1;
}
