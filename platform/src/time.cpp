// Tick counts, wall-clock time and FILETIME conversions.
#include "winplat/time.h"

#include <ctime>

#include "core.h"

namespace {

// Reads tick counts and wall-clock time, and converts between SYSTEMTIME fields and FILETIME
// values, which count 100 ns ticks from 1601-01-01. The conversions join the two DWORD halves into
// one 64-bit number, do plain arithmetic on it and split the result again. Nothing here keeps
// state between calls. A conversion that fails sets ERROR_INVALID_PARAMETER and leaves its output
// untouched.
constexpr uint64_t kTicksPerMs = 10000;
constexpr uint64_t kTicksPerDay = 86400ull * 1000 * kTicksPerMs;
constexpr uint64_t kMaxFileTime = 0x7FFFFFFFFFFFFFFFull;

uint64_t Join(const FILETIME& ft) { return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }
FILETIME Split(uint64_t v) {
  return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1601-01-01 to the given date (proleptic Gregorian).
int64_t DaysFrom1601(int y, int m, int d) {
  int64_t yy = y - 1601;
  // 1601 opens a 400-year cycle, so these quotients count just the leap days of finished years.
  // For 2000-03-01, yy is 399: 145635 + 99 - 3 + 0 gives 145731, and the months add 60, making
  // 145791.
  int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
  for (int k = 1; k < m; ++k) days += DaysInMonth(y, k);
  return days + d - 1;
}

// The local zone's current offset from UTC in seconds.
long LocalOffsetSeconds() {
  // Daylight saving is taken as it stands now, not as it stood on the date being converted.
  time_t now = time(nullptr);
  struct tm lt;
  localtime_r(&now, &lt);
  return lt.tm_gmtoff;
}

bool Shift(const FILETIME* in, LPFILETIME out, int64_t seconds) {
  if (!in || !out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  int64_t delta = seconds * 1000 * static_cast<int64_t>(kTicksPerMs);
  uint64_t v = Join(*in);
  // Both limits are tested before the addition, because the unsigned sum would wrap below zero. An
  // offset of 3600 s is 36000000000 ticks.
  if ((delta < 0 && v < static_cast<uint64_t>(-delta)) || (delta > 0 && v > kMaxFileTime - delta)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  *out = Split(v + delta);
  return true;
}

}  // namespace

// The cast keeps the low 32 bits, so this count wraps to 0 after about 49.7 days.
WINPLAT_API DWORD WINAPI GetTickCount(void) { return static_cast<DWORD>(wp::TickMs()); }
WINPLAT_API ULONGLONG WINAPI GetTickCount64(void) { return wp::TickMs(); }

WINPLAT_API void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  if (lpSystemTime) wp::WallTime(lpSystemTime, false);
}
WINPLAT_API void WINAPI GetSystemTime(LPSYSTEMTIME lpSystemTime) {
  if (lpSystemTime) wp::WallTime(lpSystemTime, true);
}

WINPLAT_API void WINAPI GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
  if (!lpSystemTimeAsFileTime) return;
  SYSTEMTIME st;
  wp::WallTime(&st, true);
  SystemTimeToFileTime(&st, lpSystemTimeAsFileTime);
}

WINPLAT_API BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft) {
  // The month is checked ahead of the day because DaysInMonth uses it as a table index. wDayOfWeek
  // is not read.
  if (!st || !ft || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 ||
      st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 ||
      st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint64_t v = static_cast<uint64_t>(DaysFrom1601(st->wYear, st->wMonth, st->wDay)) * kTicksPerDay;
  v += ((static_cast<uint64_t>(st->wHour) * 60 + st->wMinute) * 60 + st->wSecond) * 1000 * kTicksPerMs;
  v += static_cast<uint64_t>(st->wMilliseconds) * kTicksPerMs;
  *ft = Split(v);
  return TRUE;
}

WINPLAT_API BOOL WINAPI FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st) {
  if (!ft || !st || Join(*ft) > kMaxFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint64_t v = Join(*ft);
  int64_t days = static_cast<int64_t>(v / kTicksPerDay);
  uint64_t rest = v % kTicksPerDay;
  // 1601-01-01 was a Monday.
  st->wDayOfWeek = static_cast<WORD>((days + 1) % 7);
  // 146097 days make 400 years, so whole cycles are skipped at once and the loop steps over at
  // most 399 years. Day 145791 reaches 2000 with 60 left, then January and February take 31 and
  // 29, giving 1 March.
  int y = 1601 + static_cast<int>(days / 146097) * 400;
  days %= 146097;
  for (;;) {
    int len = IsLeap(y) ? 366 : 365;
    if (days < len) break;
    days -= len;
    ++y;
  }
  int m = 1;
  while (days >= DaysInMonth(y, m)) days -= DaysInMonth(y, m++);
  st->wYear = static_cast<WORD>(y);
  st->wMonth = static_cast<WORD>(m);
  st->wDay = static_cast<WORD>(days + 1);
  // Ticks below a millisecond are dropped, so a round trip can lose up to 9999 of them.
  uint64_t ms = rest / kTicksPerMs;
  st->wMilliseconds = static_cast<WORD>(ms % 1000);
  st->wSecond = static_cast<WORD>(ms / 1000 % 60);
  st->wMinute = static_cast<WORD>(ms / 60000 % 60);
  st->wHour = static_cast<WORD>(ms / 3600000);
  return TRUE;
}

WINPLAT_API BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
  return Shift(lpFileTime, lpLocalFileTime, LocalOffsetSeconds()) ? TRUE : FALSE;
}

WINPLAT_API BOOL WINAPI LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime) {
  return Shift(lpLocalFileTime, lpFileTime, -LocalOffsetSeconds()) ? TRUE : FALSE;
}

WINPLAT_API LONG WINAPI CompareFileTime(const FILETIME* a, const FILETIME* b) {
  if (!a || !b) return 0;
  uint64_t x = Join(*a), y = Join(*b);
  return x < y ? -1 : (x > y ? 1 : 0);
}
