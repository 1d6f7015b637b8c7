// The printer interface's contexts for device capabilities, which applications ask for many times
// in a row: a fresh build against a hand-over from cache 1, with their ratio at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <windows.h>

#include "base/context.h"
#include "bench_ratio.h"
#include "core/context_cache.h"
#include "setup.h"
#include "bench_machine.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

HANDLE g_printer = nullptr;

DriverContext* Create() {
  return BaseCreateContext(g_printer, g_printer, nullptr, kKindDeviceCaps, nullptr, nullptr);
}

void BM_UiContextFreshBuild(benchmark::State& state) {
  for (auto _ : state) {
    DriverContext* c = Create();
    benchmark::DoNotOptimize(c);
    CfgDestroyContext(c, kReleaseDestroy);
  }
}
BENCHMARK(BM_UiContextFreshBuild);

// The clock stands still, so the context parked in cache 1 never expires and every creation after
// the first is a hand-over.
void BM_UiContextFromCache1(benchmark::State& state) {
  WinplatSetClock(1000);
  CfgDestroyContext(Create(), kReleaseToCache1);
  for (auto _ : state) {
    DriverContext* c = Create();
    benchmark::DoNotOptimize(c);
    CfgDestroyContext(c, kReleaseToCache1);
  }
  CfgSweepContextCaches(TRUE);
  WinplatReleaseClock();
}
BENCHMARK(BM_UiContextFromCache1);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  g_printer = SetUpAndOpenProjectBenchPrinter(machine);
  if (g_printer == nullptr) return 1;
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_UiContextFreshBuild", "BM_UiContextFromCache1", "fresh build / hand-over from cache 1");
  benchmark::Shutdown();
  ClosePrinter(g_printer);
  return 0;
}
