// Device capabilities as an application asks them: a hundred DC_PAPERS queries on one printer,
// each handed the context the previous one parked in cache 1, against the same hundred with every
// parked context expired before the next query (cache 1 out of play: each query builds its own).
// The ratio of the two is printed at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <windows.h>

#include "bench_machine.h"
#include "bench_ratio.h"
#include "capabilities.h"
#include "core/context_cache.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

HANDLE g_printer = nullptr;
constexpr int kQueries = 100;

void HundredQueries(benchmark::State& state, ULONGLONG clockStepMs) {
  WinplatSetClock(1000);
  for (auto _ : state) {
    for (int i = 0; i < kQueries; ++i) {
      WinplatAdvanceClock(clockStepMs);
      benchmark::DoNotOptimize(UiDeviceCapabilities(g_printer, nullptr, DC_PAPERS, nullptr, nullptr));
    }
  }
  CfgSweepContextCaches(TRUE);
  WinplatReleaseClock();
}

// The clock stands still: every query after the first takes the parked context.
void BM_PapersThroughParkedContext(benchmark::State& state) { HundredQueries(state, 0); }
BENCHMARK(BM_PapersThroughParkedContext);

// The clock moves a cache lifetime before each query: the parked context has expired.
void BM_PapersWithoutCache1(benchmark::State& state) { HundredQueries(state, kContextCacheLifetimeMs); }
BENCHMARK(BM_PapersWithoutCache1);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  g_printer = SetUpAndOpenProjectBenchPrinter(machine);
  if (g_printer == nullptr) return 1;
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_PapersWithoutCache1", "BM_PapersThroughParkedContext",
             "100 DC_PAPERS without cache 1 / through the parked context");
  benchmark::Shutdown();
  ClosePrinter(g_printer);
  return 0;
}
