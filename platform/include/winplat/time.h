// Stand-in Win32 area: time. Tick counts and wall-clock time follow the machine clock, which tests
// may freeze and move (WinplatSetClock, WinplatAdvanceClock). FILETIME counts 100 ns intervals since
// 1601-01-01 00:00 UTC.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

// Milliseconds since start-up; the 32-bit count wraps after 49.7 days.
WINPLAT_API DWORD WINAPI GetTickCount(void);
WINPLAT_API ULONGLONG WINAPI GetTickCount64(void);

WINPLAT_API void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime);
WINPLAT_API void WINAPI GetSystemTime(LPSYSTEMTIME lpSystemTime);
WINPLAT_API void WINAPI GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);

// Fails with ERROR_INVALID_PARAMETER for a field out of range (years 1601-30827, a day the month
// does not have, ...); wDayOfWeek is ignored.
WINPLAT_API BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
// Fails with ERROR_INVALID_PARAMETER for values of 0x8000000000000000 and above.
WINPLAT_API BOOL WINAPI FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
// Shift by the time zone's current offset from UTC (daylight saving as it is now, not as it was at
// that time), as the platform does.
WINPLAT_API BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
WINPLAT_API BOOL WINAPI LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);
// -1, 0 or 1.
WINPLAT_API LONG WINAPI CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);
