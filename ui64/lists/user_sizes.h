// The user paper sizes kept in the settings INI: the store of the interface's cached list of them,
// their re-save, and the default sizes of the driver INI that installation loads.
#pragma once

#include <windows.h>

#include "db/db.h"

// Writes the ten cached user sizes into their "FreeSize%d%s" sections; the job's settings are as
// before. The page engine calls it (through ShtSaveAllCustomSizes) when dialog 1017 ends with OK.
void LstSaveAllUserSizes(DriverContext* context);
// Loads every stored user size and saves it again, in the current format.
void LstResaveAllCustomSizes(DriverContext* context);
// "FreeSizeCount" of the language section of the driver INI when it is exactly 10, else 0.
DWORD LstReadDefaultCustomSizeCount(DriverContext* context);
// Writes `count` as "FreeSizeCount" into the language section of the printer's settings INI.
void LstWriteCustomSizeCount(DriverContext* context, DWORD count);
// Loads one user size from `section` of the driver INI into the editor settings (915-919).
DWORD LstLoadDefaultCustomSizeList(DriverContext* context, const WCHAR* section);
// Fills the ten cached slots from the driver INI (defaults 9921 x 14031, manual feed, orientation 1).
DWORD LstLoadDefaultCustomSizeCache(DriverContext* context);

// The user sizes are shown under UI strings 109-118.
constexpr DWORD kFirstSizeString = 109;

// `text` in the system code page into `out` (`capacity` bytes): cut before the first character
// that would not fit whole, always terminated.
void LstCopyAnsiCut(char* out, DWORD capacity, const WCHAR* text);
