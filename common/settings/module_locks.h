// The setting-lock module: while the administrator locks a group of settings, every preset and
// quality file carries the locked value under the setting's key and keeps its own value under the
// key with "Lock" appended; unlocking puts the kept value back. Also the copies of the lockable
// values and the reset of a setting to its lock default.
#pragma once

#include <windows.h>

#include "db/db.h"

// One member of a preset lock group: while the lock bit setting is on, the preset files keep the
// setting's own value under its key with "Lock" appended.
struct CfgPresetLockRow {
  WORD lockBit;  // xdmLock000InfoBit... / xdmLock001InfoBitColor setting
  WORD setting;  // the setting the lock governs in the preset files
};
// The preset lock groups in the order they are applied (tray, media type, N-up, duplex, print
// method, colour; one row a setting). `count` (not null) receives the number of rows.
const CfgPresetLockRow* CfgGetPresetLockRows(DWORD* count);

// Copies tray, media type, N-up kind, print method, locked resolution and colour into the
// lock-information settings 1202-1209. 1.
DWORD CfgCopyLockableValues(DriverContext* context);
// Sets the setting that built-in function command `command` stands for to its lock default. 1 when
// the command is in the built-in code map, else 0.
DWORD CfgResetSettingByCommand(DriverContext* context, WORD command);
// Applies setting `settingId` with lock state `locked` to the files of the preset list (`quality`
// false) or the quality list. 1.
DWORD CfgApplyLockToPresetFiles(DriverContext* context, DWORD settingId, BOOL locked, BOOL quality);
// The six preset lock groups over every preset file. 1.
DWORD CfgWriteLockKeysToPresets(DriverContext* context);
// The resolution lock over every quality file: the combined resolution where every file stores it,
// else the horizontal and vertical resolutions. 1.
DWORD CfgWriteResolutionLockToQualitySets(DriverContext* context);
