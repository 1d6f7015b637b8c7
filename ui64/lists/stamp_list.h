// The stamp list kept in the settings files, as installation and upgrade use it: the printer's
// list ("StampCount" and a section per stamp), the default stamps of the driver INI, and the
// stamps of any settings file.
#pragma once

#include <windows.h>

#include "db/db.h"

// Removes stamp `n` from the list: the later stamps move down by one and "StampCount" drops by
// one after the last move. The count never drops before every move succeeded: a failed load or
// save stops the moves and leaves the count (and so every stamp) in place. The settings come back
// as they were. 1 when removed, 0 otherwise (also for n at or past the count).
DWORD LstDeleteStamp(DriverContext* context, DWORD n);
// Loads and stores every stamp of the list again (an upgrade rewrites their sections in the current
// form); the job's settings come back as they were. 1.
DWORD LstResaveAllStamps(DriverContext* context);

// "StampCount" of the language section of the printer's driver INI (0 when absent).
DWORD LstReadDefaultStampCount(DriverContext* context);
// Loads the stamp items of the driver INI's section "Stamp<n><language>", or of `section`, into the
// settings. The load's result (1 when loaded).
DWORD LstLoadDefaultStamp(DriverContext* context, DWORD n);
DWORD LstLoadDefaultStampList(DriverContext* context, const WCHAR* section);

// "StampCount" of `section` of the settings file `file` (0 when absent).
DWORD LstReadStampCount(const WCHAR* file, const WCHAR* section, DriverContext* context);
// Loads the stamp items of `section`, or of "Stamp<n><language>", of the settings file `file`. The
// second argument is not used. The load's result.
DWORD LstLoadStampSectionFromFile(const WCHAR* file, ULONG_PTR unused, const WCHAR* section, DriverContext* context);
DWORD LstLoadStampEntryFromFile(const WCHAR* file, ULONG_PTR unused, DWORD n, DriverContext* context);
