// The coarse monotonic clock the stand-in's memos count their ticks by: a memo looks at its file at
// most once a tick, so tests wait a tick before they expect another process's change to show.
#pragma once

#include <cstdint>
#include <ctime>

namespace winplat_testing {

inline int64_t CoarseNanoseconds() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Waits until the clock has moved on by a tick.
inline void WaitACoarseTick() {
  const int64_t start = CoarseNanoseconds();
  while (CoarseNanoseconds() == start) {
  }
}

// Whole ticks since `start`, a reading of CoarseNanoseconds().
inline int64_t CoarseTicksSince(int64_t start) {
  struct timespec res;
  clock_getres(CLOCK_MONOTONIC_COARSE, &res);
  return (CoarseNanoseconds() - start) / (res.tv_nsec ? res.tv_nsec : 1);
}

}  // namespace winplat_testing
