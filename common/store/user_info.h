// Small per-printer stores beside printer data: the user-information file whose function keys
// switch on special functions (settings 1169-1184), the test for the custom media list, and the
// user-code memory "TV07C470.ini" in the machine work folder.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "db/ini_keys.h"

// --- User-information file -----------------------------------------------------------------------

// Reads settings 1169-1184 from the user-information file that the driver INI names for the
// printer ("UserInfomationFile"). Only settings whose build option is set are read; every other
// one, and every one from the first failure of the chain on (no file name, a relative path, an
// unknown "SectionName", no user name), becomes 0.
void StoLoadUserInformationFlags(DriverContext* context);
// Sets setting 1170 from the per-user registry value when kBuildOptionUserSettingsEnabled is set. It is clear
// in this build: nothing is read and the setting keeps what the file gave it.
void StoLoadUserSettingsEnabled(DriverContext* context);

// --- Custom media list ---------------------------------------------------------------------------

// True when the custom media list is kept in printer data: kBuildOptionCustomMedia and model feature
// kModelFeatureCustomMedia. The option is clear in this build, so the slots live only in the context.
BOOL StoIsCustomMediaListInUse(const DriverContext* context);

// --- User-code memory ----------------------------------------------------------------------------

// Loads the remembered user code of the printer from "TV07C470.ini" (creating the file, or the
// printer's keys from "MRUUserCode", when missing) into settings 10002, 10003, 10273 and the
// DEVMODE's user-code-fixed flag. Write failures are not checked. 1, or 0 when no path can be
// built (nothing changed).
DWORD StoLoadUserCodeMemory(DriverContext* context);
// StoLoadUserCodeMemory, except on a print-server connection whose "ServerUse" (10001) is set,
// where the server's logging settings rule (1 without reading).
DWORD StoLoadUserCodeMemoryIfLocal(DriverContext* context);
// Loads the user-code memory only when it is switched on in the build; it is off in this build,
// so this answers 1 and changes nothing.
DWORD StoLoadUserCodeMemoryIfEnabled(DriverContext* context);
// The printer's user code as its printer sheet keeps it: "UserCodeString" of the printer's
// section of "TV07C470.ini" into 10003 (the use switch 10002 stays as printer data gave it). Reads
// only: nothing is written when the file or key is missing. Not on a print-server connection whose
// "ServerUse" is set. 1 when a code was read, else 0.
DWORD StoLoadKeptUserCode(DriverContext* context);
// Keeps the printer's user code there: "UserCode" (the use switch 10002) and "UserCodeString"
// (10003) in the printer's section, and "MRUUserCode" when the code is in use and not empty.
// 1 when written, 0 when no path or section can be had or on such a server connection.
DWORD StoSaveKeptUserCode(DriverContext* context);
