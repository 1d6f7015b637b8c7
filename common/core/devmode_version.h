// Private DEVMODE versions: the comparison that decides whether a stored private part is older
// and convertible, and the conversion rules of the model description that bring settings of an
// older version up to the driver's, one version step at a time.
#pragma once

#include <windows.h>

#include "core/devmode_layout.h"
#include "db/db.h"

// Results of CfgCompareDevmodeVersions.
enum DevmodeVersionOrder : DWORD {
  kVersionUsable = 0,       // the same or newer: usable without change
  kVersionConvertible = 1,  // older within the same major version
  kVersionForeign = 2,      // not convertible: an older major, or both majors below 3
};

// Compares a stored private version with the driver's (major = version / 100).
DWORD CfgCompareDevmodeVersions(DWORD stored, DWORD driver);
// -1 for a null block, else CfgCompareDevmodeVersions of the block's private version and the
// driver's own (identity slot 35).
LONG CfgCheckPrivateDevmodeVersion(const SettingsBlock* block);
// Runs the "WXD_ConvertDevmode" Transacts once for each version after `from` up to `to`, with the
// version being converted to in setting 1020; a rule that raises 1020 to `to` or more ends the
// loop. 1, or 0 when the database has no such rule name (then nothing runs).
DWORD CfgRunDevmodeConversion(DWORD from, DWORD to, DriverContext* context);
