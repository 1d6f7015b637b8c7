// The driver directory of a device's printer, the process's PATH, and the 32-bit print host test.
#pragma once

#include <windows.h>

struct Pdev;

// Longest driver path taken from the spooler, in characters.
constexpr DWORD kMaxDriverPathChars = 240;

// Fills `buffer` (capacity in characters) with the driver directory of `printer`, without a
// trailing backslash, and appends the directory to the process's PATH when PATH does not hold it
// yet. With `withFile`, "\" and the device's output library name follow. 1, or 0 with an empty
// buffer (no driver record, a driver path over 240 characters or without a backslash, no output
// library name, or no room).
DWORD GrPrepareDriverDirectory(Pdev* pdev, HANDLE printer, WCHAR* buffer, DWORD capacity, BOOL withFile);
// The Windows directory, a backslash and `name` into `buffer` (`capacity` characters, terminator
// included); 1, or 0 and an empty buffer when an argument is missing or it does not fit.
DWORD GrBuildWindowsPath(WCHAR* buffer, DWORD capacity, const WCHAR* name);
// Whether this process is the 32-bit print host ("splwow64.exe" in the Windows directory) on a
// Windows version above 6.1.
BOOL GrIsInsidePrintHost();
