// The driver's identity in the settings: the character set of the process's code page, the
// characters a text field takes and the identification text of the driver type.
#pragma once

#include <windows.h>

#include "db/db.h"

// Character-set code (1-13) of the process ANSI code page; 0 when unknown.
DWORD CfgGetAnsiCharsetCode();
// Stores that code into setting `settingId`.
void CfgSetCharsetSetting(DriverContext* context, DWORD settingId);
// Flag 1: the code into setting 613 (user name); flag 2: into setting 614 (password).
void CfgSetAuthCharsets(DriverContext* context, DWORD flags);
// Kind 1: backspace and 32-126 except '"' and ':'; kind 2: backspace and 32-126; any other kind: 0.
BOOL CfgIsValidTextChar(DWORD ch, DWORD kind);
// The 14-character identification text of a driver type (low byte 0, or any other).
const char* CfgGetIdentificationText(DWORD driverType);
// Stores the identification text of setting 242's driver type into setting 10274: 1, or 0 without
// the setting or memory.
DWORD CfgSetDefaultIdentificationText(DriverContext* context);
