// Tick counts under the test clock, FILETIME and SYSTEMTIME conversions, local-time shifts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "winplat/host.h"
#include <windows.h>

namespace {

// Freezes the machine clock for one test.
struct FrozenClock {
  explicit FrozenClock(ULONGLONG tick) { WinplatSetClock(tick); }
  // Runs on scope exit, so a failed ASSERT, which returns from the test early, still unfreezes the
  // clock for the tests that follow.
  ~FrozenClock() { WinplatReleaseClock(); }
};

// The high half is widened to 64 bits before the shift; shifting a 32-bit DWORD by 32 would be
// undefined.
ULONGLONG AsU64(const FILETIME& ft) { return (ULONGLONG{ft.dwHighDateTime} << 32) | ft.dwLowDateTime; }
// The low DWORD comes first in FILETIME, so the narrowing cast of v fills it and the shifted upper
// half follows. AsFt(0x100000000) gives low 0, high 1.
FILETIME AsFt(ULONGLONG v) { return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)}; }

TEST(TickCount, FollowsTheTestClockAndWraps) {
  // Starts 16 ticks below 2^32, so advancing by 0x20 carries into bit 32: the 64-bit count reads
  // 0x100000010 while the 32-bit one keeps 0x10.
  FrozenClock clock(0xFFFFFFF0ull);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  WinplatAdvanceClock(0x20);
  EXPECT_EQ(GetTickCount(), 0x10u);  // the 32-bit count wraps
  EXPECT_EQ(GetTickCount64(), 0x100000010ull);
  Sleep(3);  // a frozen clock moves by what was slept
  EXPECT_EQ(GetTickCount64(), 0x100000013ull);
}

TEST(WallClock, MovesWithTheTestClock) {
  FrozenClock clock(1000);
  SYSTEMTIME a, b;
  GetSystemTime(&a);
  WinplatAdvanceClock(61500);
  GetSystemTime(&b);
  FILETIME fa, fb;
  ASSERT_TRUE(SystemTimeToFileTime(&a, &fa));
  ASSERT_TRUE(SystemTimeToFileTime(&b, &fb));
  // One millisecond is 10000 units of 100 ns, so 61.5 seconds must show as 615000000 units. The
  // step also carries through the seconds and minutes fields of the SYSTEMTIME.
  EXPECT_EQ(AsU64(fb) - AsU64(fa), 61500ull * 10000);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // Exact equality works because the clock stands still between the two reads. It also requires
  // the direct reading to have no part below a millisecond, which SYSTEMTIME could not carry.
  EXPECT_EQ(AsU64(now), AsU64(fb));
}

struct DateCase {
  SYSTEMTIME st;  // year, month, day of week (as the conversion back gives it), day, time
  ULONGLONG fileTime;
};

TEST(FileTime, ConvertsBothWays) {
  // The sums count from 2000-01-01. February 29 is 31 + 28 = 59 days on, and 12:34:56.789 is
  // 45296789 ms into the day. March 1 of 2100 is 36525 days for the century plus 59, hence 36584.
  const DateCase cases[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ull},
      {{2000, 1, 6, 1, 0, 0, 0, 0}, 125911584000000000ull},
      {{2000, 2, 2, 29, 12, 34, 56, 789}, 125911584000000000ull + (59ull * 86400000 + 45296789) * 10000},
      {{2100, 3, 1, 1, 0, 0, 0, 0}, 125911584000000000ull + 36584ull * 86400 * 10000000},  // 2100 is no leap year
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.st.wYear << "-" << c.st.wMonth << "-" << c.st.wDay);
    FILETIME ft;
    SYSTEMTIME in = c.st;
    in.wDayOfWeek = 0;  // ignored on the way in
    ASSERT_TRUE(SystemTimeToFileTime(&in, &ft));
    EXPECT_EQ(AsU64(ft), c.fileTime);
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    // Compares the eight WORD fields at once, so the day of week zeroed in the input must come
    // back computed from the date.
    EXPECT_EQ(std::memcmp(&back, &c.st, sizeof back), 0)
        << back.wYear << "-" << back.wMonth << "-" << back.wDay << " dow " << back.wDayOfWeek << " " << back.wHour
        << ":" << back.wMinute << ":" << back.wSecond << "." << back.wMilliseconds;
  }
  // The largest value with the top bit clear still converts; the next one up, 0x8000000000000000,
  // is refused in the test below.
  FILETIME last = AsFt(0x7FFFFFFFFFFFFFFFull);
  SYSTEMTIME st;
  ASSERT_TRUE(FileTimeToSystemTime(&last, &st));
  EXPECT_EQ(st.wYear, 30828);
}

TEST(FileTime, RefusesOutOfRangeValues) {
  // Each entry breaks a single rule: a year before 1601, a day its month lacks, or a field one
  // past its range. 2001 and 2100 are both common years, the latter despite dividing by 4.
  const SYSTEMTIME bad[] = {
      {1600, 12, 0, 31, 0, 0, 0, 0}, {2001, 2, 0, 29, 0, 0, 0, 0}, {2100, 2, 0, 29, 0, 0, 0, 0},
      {2024, 13, 0, 1, 0, 0, 0, 0},  {2024, 4, 0, 31, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0, 0},
      {2024, 1, 0, 1, 24, 0, 0, 0},  {2024, 1, 0, 1, 0, 60, 0, 0}, {2024, 1, 0, 1, 0, 0, 60, 0},
      {2024, 1, 0, 1, 0, 0, 0, 1000},
  };
  for (const auto& st : bad) {
    FILETIME ft{7, 7};
    // Clears the code left by the previous entry, so that each refusal has to set the error
    // itself.
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  FILETIME tooBig = AsFt(0x8000000000000000ull);
  SYSTEMTIME st;
  EXPECT_FALSE(FileTimeToSystemTime(&tooBig, &st));
}

// Sets TZ for one test and restores it.
struct Zone {
  std::string saved;
  // Tells an unset TZ from one set to an empty string, so the destructor can remove the variable
  // instead of setting it empty.
  bool had;
  explicit Zone(const char* tz) {
    const char* old = std::getenv("TZ");
    had = old != nullptr;
    // Copies the text, since the setenv below may invalidate the pointer getenv returned.
    if (had) saved = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~Zone() {
    if (had)
      setenv("TZ", saved.c_str(), 1);
    else
      unsetenv("TZ");
    // The C library keeps the zone it last read, so it must read TZ again after the restore or
    // later tests would run in this one.
    tzset();
  }
};

TEST(FileTime, LocalShiftUsesTheZoneOffset) {
  // POSIX zone strings count hours west of UTC as positive, hence the minus sign for a zone to the
  // east.
  Zone zone("XXX-2");  // two hours east of UTC, no daylight saving
  const ULONGLONG twoHours = 2ull * 3600 * 10000000;
  FILETIME utc = AsFt(116444736000000000ull), local, back;
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(AsU64(local), AsU64(utc) + twoHours);
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(AsU64(back), AsU64(utc));
  FILETIME zero = AsFt(0);
  EXPECT_FALSE(LocalFileTimeToFileTime(&zero, &back));  // would fall before 1601
}

TEST(FileTime, CompareOrdersByTheWhole64Bits) {
  struct {
    ULONGLONG a, b;
    // The last two pairs differ in both halves with the low halves ordered the other way:
    // 0x100000000 has low 0 but is greater than 0xFFFFFFFF. A comparison that looked at the low
    // half first would fail them.
    LONG expected;
  } cases[] = {{1, 2, -1}, {2, 1, 1}, {5, 5, 0}, {0x100000000ull, 0xFFFFFFFFull, 1}, {0xFFFFFFFFull, 0x100000000ull, -1}};
  for (const auto& c : cases) {
    FILETIME a = AsFt(c.a), b = AsFt(c.b);
    EXPECT_EQ(CompareFileTime(&a, &b), c.expected) << c.a << " vs " << c.b;
  }
}

}  // namespace

TEST(WallClock, SetLocalDateTimeIsWhatLocalAndSystemTimeAnswer) {
  Zone zone("XXX-2");
  const SYSTEMTIME set{2026, 12, 0, 13, 1, 2, 3, 400};
  ASSERT_TRUE(WinplatSetLocalDateTime(&set));
  SYSTEMTIME local, utc;
  GetLocalTime(&local);
  GetSystemTime(&utc);
  // Both readings are taken before the release, so the checks below see the date that was set and
  // not the machine's own time.
  WinplatReleaseClock();
  EXPECT_EQ(local.wYear, 2026);
  EXPECT_EQ(local.wMonth, 12);
  EXPECT_EQ(local.wDay, 13);
  EXPECT_EQ(local.wDayOfWeek, 0);  // a Sunday
  EXPECT_EQ(local.wHour, 1);
  EXPECT_EQ(local.wMinute, 2);
  EXPECT_EQ(local.wSecond, 3);
  EXPECT_EQ(local.wMilliseconds, 400);
  // Two hours east of UTC: the same instant is the evening before in UTC.
  EXPECT_EQ(utc.wDay, 12);
  // 01:02 local less two hours is 23:02 on the day before, which is why the day differs as well as
  // the hour.
  EXPECT_EQ(utc.wHour, 23);
  EXPECT_EQ(utc.wMinute, 2);
}

TEST(WallClock, SetLocalDateTimeMovesWithTheTestClockAndRefusesBadFields) {
  Zone zone("UTC0");
  // One second before the end of a 30-day month: advancing by 1000 ms must carry through seconds,
  // minutes, hours and day into July 1, 00:00:00.
  const SYSTEMTIME set{2030, 6, 0, 30, 23, 59, 59, 0};
  ASSERT_TRUE(WinplatSetLocalDateTime(&set));
  WinplatAdvanceClock(1000);
  SYSTEMTIME local;
  GetLocalTime(&local);
  const SYSTEMTIME bad[] = {{2030, 13, 0, 1, 0, 0, 0, 0}, {2030, 1, 0, 0, 0, 0, 0, 0}, {2030, 1, 0, 1, 24, 0, 0, 0},
                            {1969, 1, 0, 1, 0, 0, 0, 0}};
  for (const SYSTEMTIME& st : bad) EXPECT_FALSE(WinplatSetLocalDateTime(&st)) << st.wYear << "-" << st.wMonth;
  SYSTEMTIME after;
  GetLocalTime(&after);  // a refused date leaves the clock where it was
  WinplatReleaseClock();
  EXPECT_EQ(local.wMonth, 7);
  EXPECT_EQ(local.wDay, 1);
  EXPECT_EQ(local.wHour, 0);
  EXPECT_EQ(local.wSecond, 0);
  EXPECT_EQ(after.wDay, 1);
  EXPECT_FALSE(WinplatSetLocalDateTime(nullptr));
}
