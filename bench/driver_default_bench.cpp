// The driver's default DEVMODE (DrvConvertDevMode with CDM_DRIVER_DEFAULT) on a printer as adding
// it leaves it, against a fresh build of the interface's context for that printer. The ratio of
// the two is printed at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <windows.h>

#include "base/context.h"
#include "bench_machine.h"
#include "bench_ratio.h"
#include "convert_devmode.h"
#include "core/context_cache.h"
#include "core/driver_context.h"
#include "temp_machine.h"

namespace {

HANDLE g_printer = nullptr;

void BM_DriverDefault(benchmark::State& state) {
  std::vector<BYTE> out(1236);
  for (auto _ : state) {
    LONG needed = LONG(out.size());
    benchmark::DoNotOptimize(UiConvertDevMode(u"Bench", nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &needed,
                                              CDM_DRIVER_DEFAULT));
    // Argument 0: each call after the parked contexts expired; 1: calls in a row.
    if (state.range(0) == 0) CfgSweepContextCaches(TRUE);
  }
  CfgSweepContextCaches(TRUE);
}
BENCHMARK(BM_DriverDefault)->Arg(0)->Arg(1);

void BM_FreshContext(benchmark::State& state) {
  for (auto _ : state) {
    DriverContext* c = BaseCreateContext(g_printer, g_printer, nullptr, kKindPropertySheets, nullptr, nullptr);
    benchmark::DoNotOptimize(c);
    CfgDestroyContext(c, kReleaseDestroy);
  }
}
BENCHMARK(BM_FreshContext);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  g_printer = SetUpAndOpenProjectBenchPrinter(machine);
  if (g_printer == nullptr) return 1;
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_DriverDefault/0", "BM_FreshContext", "CDM_DRIVER_DEFAULT, caches expired / a fresh context build");
  PrintRatio(reporter, "BM_DriverDefault/1", "BM_FreshContext", "CDM_DRIVER_DEFAULT, calls in a row / a fresh context build");
  benchmark::Shutdown();
  ClosePrinter(g_printer);
  return 0;
}
