// Context creation for a printer: a fresh build against a hand-over from the context cache, with
// the ratio of the two reported at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <windows.h>

#include "bench_ratio.h"
#include "core/context_cache.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "setup.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

HANDLE g_printer = nullptr;
// The printer's record as a caller that already has it passes it (argument 1 of each benchmark);
// with argument 0 every creation fetches it from the spooler first.
PRINTER_INFO_2W* g_info = nullptr;

DriverContext* Create(const benchmark::State& state) {
  return CfgBuildContext(g_printer, nullptr, nullptr, 0, kKindPropertySheets, 0, state.range(0) ? g_info : nullptr,
                         nullptr);
}

// A fresh build each time: the context is destroyed instead of parked.
void BM_ContextFreshBuild(benchmark::State& state) {
  for (auto _ : state) {
    DriverContext* c = Create(state);
    benchmark::DoNotOptimize(c);
    CfgDestroyContext(c, kReleaseDestroy);
  }
}
BENCHMARK(BM_ContextFreshBuild)->Arg(0)->Arg(1);

// The same creation served from the cache: the clock stands still, so the parked context never
// expires and every creation after the first is a hand-over.
void BM_ContextWarmCache(benchmark::State& state) {
  WinplatSetClock(1000);
  CfgReleaseContext(Create(state));
  for (auto _ : state) {
    DriverContext* c = Create(state);
    benchmark::DoNotOptimize(c);
    CfgReleaseContext(c);
  }
  CfgSweepContextCaches(TRUE);
  WinplatReleaseClock();
}
BENCHMARK(BM_ContextWarmCache)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  std::string error;
  // The driver's data file only has to exist for a context to be built.
  machine.WriteFile("bench/model.txt", "; bench model\n");
  wenxsetup::DriverSpec driver{u"TAVEN ostira QT K3600 WENX", winplat_testing::BuildLibDir(),
                               machine.root() + "/bench/model.txt", {}};
  if (!wenxsetup::SetupMachine(machine.root(), driver, {u"Bench", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error)) {
    std::fprintf(stderr, "machine set-up failed: %s\n", error.c_str());
    return 1;
  }
  if (!OpenPrinterW(const_cast<LPWSTR>(u"Bench"), &g_printer, nullptr)) {
    std::fprintf(stderr, "cannot open the printer\n");
    return 1;
  }
  g_info = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(g_printer, 2));
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* arg : {"/0", "/1"}) {
    const double fresh = reporter.Of(std::string("BM_ContextFreshBuild") + arg);
    const double warm = reporter.Of(std::string("BM_ContextWarmCache") + arg);
    if (fresh > 0 && warm > 0)
      std::printf("fresh build / warm cache, %s: %.1fx\n",
                  arg[1] == '0' ? "record fetched per creation" : "record passed by the caller", fresh / warm);
  }
  benchmark::Shutdown();
  CfgFreeIfSet(g_info);
  ClosePrinter(g_printer);
  return 0;
}
