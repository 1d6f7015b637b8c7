// Private DEVMODE versions: the comparison that decides whether a stored private part is older
// and convertible, and the conversion rules of the model description that bring settings of an
// older version up to the driver's, one version step at a time.
#pragma once

#include <windows.h>

#include "core/devmode_layout.h"
#include "db/db.h"

// The version comparison itself is the core's (core/devmode_layout.h).

// Runs the "WXD_ConvertDevmode" Transacts once for each version after `from` up to `to`, with the
// version being converted to in setting 1020; a rule that raises 1020 to `to` or more ends the
// loop. 1, or 0 when the database has no such rule name (then nothing runs).
DWORD CfgRunDevmodeConversion(DWORD from, DWORD to, DriverContext* context);

// -1 for a null block, else CfgCompareDevmodeVersions of the block's private version and the
// driver's own (identity slot 35).
LONG CfgCheckPrivateDevmodeVersion(const SettingsBlock* block);
// Converts the context's current settings when `block`'s private version is older than the
// driver's (same major), then stamps the driver's version into the current block. The conversion's
// result, or 0 when the block is not older.
DWORD CfgUpgradeDevmodeIfOlder(const SettingsBlock* block, DriverContext* context);
// Copies `source`'s public part into `target` (which keeps its own size and driver-version fields
// and gets the dmSpecVersion that matches its size), then its private part when it has 1,016 bytes and the
// same dmDriverVersion. A 0x320 source goes through CfgCopyDevmodeAcrossVersions. Bytes copied, or
// -1 for a null argument or when the private part was not taken (the public part still is). The
// source's extent (dmSize + dmDriverExtra) must have been checked against its buffer.
LONG CfgCopyDevmode(const DEVMODEW* source, DEVMODEW* target);
// The same for a 0x320 or 220-byte source, with any private size or driver version. At most
// min(source extra, target extra, 1,016) private bytes are copied, and the block offsets are
// always rewritten afterwards, so foreign bytes never become setting addresses.
LONG CfgCopyDevmodeAcrossVersions(const DEVMODEW* source, DEVMODEW* target);
// Brings the printer's stored lock defaults in step with the model: from the default section of
// the settings INI when there is one, else "LockDefaultData" validated; both then written back.
// The current settings are the same afterwards. 1, or 0 when out of memory (nothing changed) or
// when the settings mutex could not be had (last error ERROR_TIMEOUT; nothing written after that).
DWORD CfgRefreshStoredDefaultDevmode(DriverContext* context);
// Validates (and repairs) every setting of `first`-`last` that the context has.
void CfgRevalidateSettingRange(DriverContext* context, DWORD first, DWORD last);
