// The machine clock with a test hook.
#include <atomic>
#include <ctime>
#include <mutex>

#include "core.h"
#include "winplat/host.h"

namespace {
// Serves tick counts and wall time from the host's clocks or, once hooked, from stored values that
// move only when told to. While hooked, wall time is worked out as the anchor's wall time plus the
// ticks passed since the anchor tick, so advancing the tick moves both. One non-recursive mutex
// guards this state, so code holding it must not call another function here that locks.
std::mutex g_clockLock;
bool g_hooked = false;
uint64_t g_hookTick = 0;        // tick count while hooked
uint64_t g_hookBaseTick = 0;    // tick when the hook was set
struct timespec g_hookWall{};   // wall time when the hook was set

uint64_t RealTickMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}
}  // namespace

namespace wp {

uint64_t TickMs() {
  std::lock_guard<std::mutex> g(g_clockLock);
  return g_hooked ? g_hookTick : RealTickMs();
}

void FreezeClock() {
  std::lock_guard<std::mutex> g(g_clockLock);
  // A clock already hooked keeps its tick and anchor.
  if (g_hooked) return;
  clock_gettime(CLOCK_REALTIME, &g_hookWall);
  g_hooked = true;
  g_hookTick = g_hookBaseTick = RealTickMs();
}

void WallTime(SYSTEMTIME* st, bool utc) {
  struct timespec ts;
  {
    std::lock_guard<std::mutex> g(g_clockLock);
    if (g_hooked) {
      uint64_t delta = g_hookTick - g_hookBaseTick;
      ts = g_hookWall;
      ts.tv_sec += static_cast<time_t>(delta / 1000);
      ts.tv_nsec += static_cast<long>((delta % 1000) * 1000000);
      // An anchor at .500 s plus 1700 ms gives 1 s and 1200000000 ns, carried to 2 s and .200 s.
      // One carry is enough, as both parts are below a second.
      if (ts.tv_nsec >= 1000000000) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000;
      }
    } else {
      clock_gettime(CLOCK_REALTIME, &ts);
    }
  }
  struct tm tmv;
  if (utc)
    gmtime_r(&ts.tv_sec, &tmv);
  else
    localtime_r(&ts.tv_sec, &tmv);
  st->wYear = static_cast<WORD>(tmv.tm_year + 1900);
  st->wMonth = static_cast<WORD>(tmv.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(tmv.tm_wday);
  st->wDay = static_cast<WORD>(tmv.tm_mday);
  st->wHour = static_cast<WORD>(tmv.tm_hour);
  st->wMinute = static_cast<WORD>(tmv.tm_min);
  st->wSecond = static_cast<WORD>(tmv.tm_sec);
  st->wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1000000);
}

}  // namespace wp

WINPLAT_API void WinplatSetClock(ULONGLONG tickMs) {
  std::lock_guard<std::mutex> g(g_clockLock);
  // If already hooked, the wall anchor stays and elapsed time restarts at zero, so wall time
  // returns to the anchor.
  if (!g_hooked) clock_gettime(CLOCK_REALTIME, &g_hookWall);
  g_hooked = true;
  g_hookTick = tickMs;
  g_hookBaseTick = tickMs;
}

WINPLAT_API BOOL WinplatSetLocalDateTime(const SYSTEMTIME* local) {
  if (local == nullptr || local->wMonth < 1 || local->wMonth > 12 || local->wDay < 1 || local->wDay > 31 ||
      local->wHour > 23 || local->wMinute > 59 || local->wSecond > 59 || local->wMilliseconds > 999 ||
      local->wYear < 1970)
    return FALSE;
  struct tm tmv{};
  tmv.tm_year = local->wYear - 1900;
  tmv.tm_mon = local->wMonth - 1;
  tmv.tm_mday = local->wDay;
  tmv.tm_hour = local->wHour;
  tmv.tm_min = local->wMinute;
  tmv.tm_sec = local->wSecond;
  tmv.tm_isdst = -1;  // the host's zone decides whether summer time applies
  // mktime carries a day the month lacks into the next one: 31 April becomes 1 May.
  const time_t wall = mktime(&tmv);
  if (wall == static_cast<time_t>(-1)) return FALSE;
  std::lock_guard<std::mutex> g(g_clockLock);
  if (!g_hooked) g_hookTick = RealTickMs();
  g_hooked = true;
  // Moving the anchor to the current tick makes the given date the present one, while the tick
  // count runs on without a jump.
  g_hookBaseTick = g_hookTick;
  g_hookWall.tv_sec = wall;
  g_hookWall.tv_nsec = static_cast<long>(local->wMilliseconds) * 1000000;
  return TRUE;
}

WINPLAT_API void WinplatAdvanceClock(ULONGLONG ms) {
  std::lock_guard<std::mutex> g(g_clockLock);
  // Without a hook this does nothing.
  if (g_hooked) g_hookTick += ms;
}

WINPLAT_API void WinplatReleaseClock(void) {
  std::lock_guard<std::mutex> g(g_clockLock);
  g_hooked = false;
}
