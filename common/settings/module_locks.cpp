// Module 9: the administrator's setting locks in the preset and quality files.
#include "settings/module_locks.h"

#include <iterator>

#include "core/driver_context.h"
#include "settings/module_handlers.h"
#include "core/settings_store.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "model/model_services.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/store_text-private.h"
#include "store/user_lists.h"

namespace {

constexpr DWORD kTextChars = 260;
constexpr DWORD kKeyChars = 300;

constexpr WORD kCommandCopyLockable = 312;
constexpr WORD kFirstBuiltInCommand = 10000;
constexpr WORD kLastBuiltInCommand = 11976;

// The preset groups in the order they are applied: {lock bit, setting}.
constexpr CfgPresetLockRow kPresetLocks[] = {
    {kSetLock000InfoBitTray, kSetDefaultSource},        // tray
    {kSetLock000InfoBitMedia, kSetXMediaType},          // media type
    {kSetLock000InfoBitNupKind, kSetFuncSelectNup},     // N-up
    {kSetLock000InfoBitNupKind, kSetNUPPOSTKind},
    {kSetLock000InfoBitNupKind, kSetNUPType},
    {kSetLock000InfoBitDuplex, kSetFuncSelectDuplex},   // duplex
    {kSetLock000InfoBitDuplex, kSetDuplexType},
    {kSetLock000InfoBitPrintType, kSetPrnMethod},       // print method
    {kSetLock001InfoBitColor, kSetColor},               // colour
};

// {source, lock-information setting}
constexpr struct {
  WORD from;
  WORD to;
} kLockableValues[] = {{kSetDefaultSource, kSetLock001Info}, {kSetXMediaType, kSetLock002Info},
                       {kSetNUPPOSTKind, kSetLock003Info},   {kSetPrnMethod, kSetLock006Info},
                       {kSetLockDstResolutionBoth, kSetLock007Info}, {kSetColor, kSetLock008Info}};

// One file of a list, with the section and the keys of one setting.
struct LockFile {
  const WCHAR* path;
  const WCHAR* section;
};

struct SettingKeys {
  WCHAR key[kKeyChars];
  WCHAR lockKey[kKeyChars];
  bool valid;
};

SettingKeys KeysOf(DriverContext* context, DWORD settingId) {
  SettingKeys keys{};
  const WCHAR* name = CfgGetSettingName(context, settingId);
  keys.valid = name != nullptr && name[0] != 0 && sto::CopyWhole(keys.key, kKeyChars, name) &&
               sto::CopyWhole(keys.lockKey, kKeyChars, name) &&
               sto::AppendWhole(keys.lockKey, kKeyChars, {kIniKeyLockSuffix});
  return keys;
}

void ReadKey(const LockFile& file, const WCHAR* key, WCHAR* out) {
  StoReadIniString(file.section, key, u"", out, kTextChars, file.path);
}

void FormatValue(WCHAR* out, DWORD size, LONG value) { sto::FormatWhole(out, size, u"%d", value); }

// What the rule did to one file.
struct LockOutcome {
  bool hadLockKey = false;    // the file already kept its own value
  bool keptNow = false;       // its own value was kept by this pass
  bool rewroteKey = false;    // its key now holds the current value
  bool restored = false;      // its key got its own value back
};

// Applies one setting's lock state to one file.
LockOutcome ApplyToFile(const LockFile& file, const SettingKeys& keys, const WCHAR* current, bool locked) {
  LockOutcome outcome;
  WCHAR keyText[kTextChars], lockText[kTextChars];
  ReadKey(file, keys.lockKey, lockText);
  outcome.hadLockKey = lockText[0] != 0;
  if (locked) {
    ReadKey(file, keys.key, keyText);
    if (keyText[0] == 0) return outcome;  // the file does not store the setting
    if (!outcome.hadLockKey) {
      StoWriteIniString(file.section, keys.lockKey, keyText, file.path);
      outcome.keptNow = true;
    }
    if (lstrcmpW(keyText, current) != 0) {
      StoWriteIniString(file.section, keys.key, current, file.path);
      outcome.rewroteKey = true;
    }
  } else if (outcome.hadLockKey) {
    // The file's own value goes back whenever its key holds something else, even when the current
    // value happens to equal the kept one: comparing with the current value would leave the
    // locked value in the file for good.
    ReadKey(file, keys.key, keyText);
    if (lstrcmpW(lockText, keyText) != 0) {
      StoWriteIniString(file.section, keys.key, lockText, file.path);
      outcome.restored = true;
    }
    StoWriteIniString(file.section, keys.lockKey, nullptr, file.path);
  }
  return outcome;
}

// The path of list entry `index`; empty for a path that may not be written, so that a list
// entry read from the INI cannot have the module write outside the settings files.
bool ListFile(DriverContext* context, DWORD index, bool quality, WCHAR* path) {
  WCHAR key[40];
  path[0] = 0;
  if (!(quality ? StoFormatQualityListKey(key, 40, index) : StoFormatPresetListKey(key, 40, index, 0))) return false;
  const WCHAR* ini = StoGetSettingsIniPath(context);
  if (ini == nullptr || ini[0] == 0) return false;
  StoReadIniString(StoGetSettingsSectionCached(context), key, u"", path, kTextChars, ini);
  return StoIsWorkFolderSettingsFile(path, context) != 0;
}

DWORD ListCount(DriverContext* context, bool quality) {
  return quality ? StoGetQualityCount(context) : StoGetPresetCount(context);
}

bool IsOn(DriverContext* context, DWORD lockBit) { return CfgGetSettingValue(context, lockBit) != 0; }

// Writes the horizontal (38) and vertical (39) resolution of resolution code `code`; with
// `keepFirst` each key the file has is first kept under its lock key.
void WriteResolutionPair(DriverContext* context, const LockFile& file, DWORD code, bool keepFirst) {
  const ResolutionCode* row = MdlFindResolution(code);
  if (row == nullptr) return;
  const struct {
    DWORD setting;
    LONG dpi;
  } pair[] = {{kSetDstResolutionW, row->xdpi}, {kSetDstResolutionH, row->ydpi}};
  for (const auto& p : pair) {
    const SettingKeys keys = KeysOf(context, p.setting);
    if (!keys.valid) continue;
    WCHAR text[kTextChars], value[16];
    ReadKey(file, keys.key, text);
    if (keepFirst) {
      if (text[0] == 0) continue;
      StoWriteIniString(file.section, keys.lockKey, text, file.path);
    }
    FormatValue(value, 16, p.dpi);
    StoWriteIniString(file.section, keys.key, value, file.path);
  }
}

// Puts the horizontal and vertical resolution back from their lock keys, and removes those.
void RestoreResolutionPair(DriverContext* context, const LockFile& file) {
  for (DWORD setting : {kSetDstResolutionW, kSetDstResolutionH}) {
    const SettingKeys keys = KeysOf(context, setting);
    if (!keys.valid) continue;
    WCHAR text[kTextChars];
    ReadKey(file, keys.lockKey, text);
    if (text[0] == 0) continue;
    StoWriteIniString(file.section, keys.key, text, file.path);
    StoWriteIniString(file.section, keys.lockKey, nullptr, file.path);
  }
}

// The combined resolution over the quality files. False when a file does not store it: the pass
// stops there and the caller falls back to the two single resolutions.
bool ApplyResolutionBoth(DriverContext* context, bool locked) {
  const SettingKeys keys = KeysOf(context, kSetDstResolutionBoth);
  if (!keys.valid) return false;
  const DWORD code = DWORD(CfgGetSettingValue(context, kSetDstResolutionBoth));
  WCHAR current[16];
  FormatValue(current, 16, LONG(code));
  const DWORD count = ListCount(context, true);
  for (DWORD i = 0; i < count; ++i) {
    WCHAR path[kTextChars];
    if (!ListFile(context, i, true, path)) continue;
    const LockFile file{path, StoGetSettingsSectionCached(context)};
    WCHAR text[kTextChars];
    ReadKey(file, keys.key, text);
    if (text[0] == 0) return false;
    if (locked) {
      const LockOutcome outcome = ApplyToFile(file, keys, current, true);
      if (outcome.rewroteKey) WriteResolutionPair(context, file, code, outcome.keptNow);
    } else {
      WCHAR lockText[kTextChars];
      ReadKey(file, keys.lockKey, lockText);
      if (lockText[0] == 0) continue;
      // The single resolutions were kept only together with the combined one; they go back with
      // it, and the combined lock key goes last.
      if (lstrcmpW(lockText, text) != 0) StoWriteIniString(file.section, keys.key, lockText, file.path);
      RestoreResolutionPair(context, file);
      StoWriteIniString(file.section, keys.lockKey, nullptr, file.path);
    }
  }
  return true;
}

}  // namespace

const CfgPresetLockRow* CfgGetPresetLockRows(DWORD* count) {
  if (count != nullptr) *count = DWORD(std::size(kPresetLocks));
  return kPresetLocks;
}

DWORD CfgCopyLockableValues(DriverContext* context) {
  for (const auto& row : kLockableValues) CfgSetSettingValue(context, row.to, CfgGetSettingValue(context, row.from));
  return 1;
}

DWORD CfgResetSettingByCommand(DriverContext* context, WORD command) {
  for (const CodeSettingRow* row = CfgGetBuiltInCodeMap(); row != nullptr && row->code != 0; ++row) {
    if (row->code != command) continue;
    CfgSetSettingValue(context, row->settingId, CfgGetLockDefaultSettingById(context, row->settingId));
    return 1;
  }
  return 0;
}

DWORD CfgApplyLockToPresetFiles(DriverContext* context, DWORD settingId, BOOL locked, BOOL quality) {
  const SettingKeys keys = KeysOf(context, settingId);
  if (!keys.valid) return 1;
  WCHAR current[16];
  FormatValue(current, 16, LONG(CfgGetSettingValue(context, settingId)));
  const DWORD count = ListCount(context, quality != 0);
  for (DWORD i = 0; i < count; ++i) {
    WCHAR path[kTextChars];
    if (!ListFile(context, i, quality != 0, path)) continue;
    ApplyToFile(LockFile{path, StoGetSettingsSectionCached(context)}, keys, current, locked != 0);
  }
  return 1;
}

DWORD CfgWriteLockKeysToPresets(DriverContext* context) {
  for (const auto& row : kPresetLocks) CfgApplyLockToPresetFiles(context, row.setting, IsOn(context, row.lockBit), FALSE);
  return 1;
}

DWORD CfgWriteResolutionLockToQualitySets(DriverContext* context) {
  const bool locked = IsOn(context, kSetLock000InfoBitResolution);
  if (ApplyResolutionBoth(context, locked)) return 1;
  CfgApplyLockToPresetFiles(context, kSetDstResolutionW, locked, TRUE);
  CfgApplyLockToPresetFiles(context, kSetDstResolutionH, locked, TRUE);
  return 1;
}

DWORD CfgHandleLockCommand(DriverContext* context, WORD command, void* /*privateBuffer*/) {
  if (command == kCommandCopyLockable) return CfgCopyLockableValues(context);
  if (command >= kFirstBuiltInCommand && command <= kLastBuiltInCommand && CfgIsDefaultLocked(context))
    return CfgResetSettingByCommand(context, command);
  return 0;
}

DWORD CfgHandleLockEvent(DriverContext* context, DWORD event, ULONG_PTR* /*args*/, void* /*privateBuffer*/) {
  if (event == kEventLocksToPresets) return CfgWriteLockKeysToPresets(context);
  if (event == kEventLocksToQualitySets) return CfgWriteResolutionLockToQualitySets(context);
  return 0;
}
