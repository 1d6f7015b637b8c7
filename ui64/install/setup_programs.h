// The setup programs of a driver package: the programs that section "Expand File" of the driver
// INI lists ("SystemDirfiles" with "SystemDir1".., "DriverDirfiles" with "DriverDir1"..), started
// one after another at printer initialisation.
#pragma once

#include <windows.h>

struct DriverContext;

// Starts each listed program of the driver directory and waits, without a time-out, for it to
// end before the next one. A value is started only when it is a bare file name (no folder, drive
// or "..", no blank at either end), the joined path fits in MAX_PATH and the file exists in the
// driver directory; the current directory is the system directory for "SystemDir" entries and
// the driver directory for "DriverDir" entries. A refused value or a program that cannot start
// is skipped. Answers the number of programs started.
DWORD InstRunExpandFilePrograms(DriverContext* context);
// Whether a value of the list may name a program to start (the bare-file-name rule above).
BOOL InstIsSetupProgramName(const WCHAR* value);
