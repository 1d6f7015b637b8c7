/*
 * Carries lock keys across the rewrite of a settings file in a buffer the caller owns:
 * LstKeepLockKeys fills it before the save, LstRestoreLockKeys writes it back afterwards.
 */
#include "lists/lock_keys.h"

#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "settings/module_locks.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "db/ini_keys.h"

namespace {

constexpr DWORD kQualityLockSettings[] = {kSetDstResolutionBoth, kSetDstResolutionW, kSetDstResolutionH};

void KeepOne(DriverContext* context, const WCHAR* section, const WCHAR* path, DWORD settingId,
             LstKeptLockKeys* kept) {
  if (kept->count >= LstKeptLockKeys::kMax) return;
  const WCHAR* name = CfgGetSettingName(context, settingId);
  if (name == nullptr || name[0] == 0) return;
  WCHAR* key = kept->keys[kept->count];
  const int length = lstrlenW(name);
  constexpr const WCHAR (&kSuffix)[5] = kIniKeyLockSuffix;
  // The suffix adds four characters and a null: a name of 59 fills all 64 places, one of 60 is
  // skipped.
  if (length + 4 >= int(LstKeptLockKeys::kKeyChars)) return;
  for (int i = 0; i < length; ++i) key[i] = name[i];
  for (int i = 0; i < 5; ++i) key[length + i] = kSuffix[i];
  WCHAR* value = kept->values[kept->count];
  StoReadIniString(section, key, u"", value, LstKeptLockKeys::kValueChars, path);
  // The slot counts only from here; an absent or empty value leaves it for the next setting to
  // overwrite.
  if (value[0] != 0) ++kept->count;
}

}  // namespace

void LstKeepLockKeys(DriverContext* context, const WCHAR* path, BOOL quality, LstKeptLockKeys* kept) {
  // Zeroed before any return, so a restore after an early exit writes nothing.
  kept->count = 0;
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (context == nullptr || path == nullptr || path[0] == 0 || section == nullptr) return;
  if (quality) {
    // One lock bit governs all the resolution settings, whereas each preset row below names its
    // own.
    if (CfgGetSettingValue(context, kSetLock000InfoBitResolution) == 0) return;
    for (DWORD id : kQualityLockSettings) KeepOne(context, section, path, id, kept);
    return;
  }
  DWORD rows = 0;
  const CfgPresetLockRow* row = CfgGetPresetLockRows(&rows);
  for (DWORD i = 0; i < rows; ++i)
    if (CfgGetSettingValue(context, row[i].lockBit) != 0) KeepOne(context, section, path, row[i].setting, kept);
}

void LstRestoreLockKeys(DriverContext* context, const WCHAR* path, const LstKeptLockKeys& kept) {
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (section == nullptr || path == nullptr) return;
  // The second bound keeps the index inside the arrays whatever count holds.
  for (DWORD i = 0; i < kept.count && i < LstKeptLockKeys::kMax; ++i)
    StoWriteIniString(section, kept.keys[i], kept.values[i], path);
}
