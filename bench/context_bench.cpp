// Context creation for a printer: a fresh build against a hand-over from the context cache, with
// the ratio of the two reported at the end of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include <windows.h>

#include "bench_ratio.h"
#include "core/context_cache.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "model/computed_items.h"
#include "setup.h"
#include "bench_machine.h"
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

// Item 820 (does any unlocked tray hold the output size?) over the whole automatic scan, the
// computation that reads the most settings. Argument 0 forgets the items the getters keep before
// every evaluation, so each read searches the item table; argument 1 keeps them.
void BM_AutoTrayScan(benchmark::State& state) {
  DriverContext* c = Create(state);
  if (c == nullptr) {
    state.SkipWithError("no context");
    return;
  }
  CfgSetSettingValue(c, kSetDefaultSource, 7);         // automatic tray
  CfgSetSettingValue(c, kSetOutPaperSize, 1024);       // printed on the source paper
  CfgSetSettingValue(c, kSetSourceOptionTypeLCT1, 1);  // every option tray installed, so every entry is read
  CfgSetSettingValue(c, kSetSourceOptionTypeManual, 1);
  CfgSetSettingValue(c, kSetSourceOptionTypeMulti, 1);
  ContextWorkArea* work = CfgGetWorkArea(c);
  for (auto _ : state) {
    if (state.range(0) == 0) std::fill(std::begin(work->computedGetters), std::end(work->computedGetters), nullptr);
    benchmark::DoNotOptimize(MdlCalcVirtualItem(c, 820));
  }
  CfgDestroyContext(c, kReleaseDestroy);
}
BENCHMARK(BM_AutoTrayScan)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  // The driver's data file only has to exist for a context to be built.
  machine.WriteFile("bench/model.txt", "; bench model\n");
  if (!SetUpBenchPrinter(machine, machine.root() + "/bench/model.txt")) return 1;
  g_printer = OpenBenchPrinter();
  if (g_printer == nullptr) return 1;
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
  const double lookedUp = reporter.Of("BM_AutoTrayScan/0");
  const double kept = reporter.Of("BM_AutoTrayScan/1");
  if (lookedUp > 0 && kept > 0)
    std::printf("automatic tray scan, items found on every read / items kept by the getters: %.1fx\n",
                lookedUp / kept);
  benchmark::Shutdown();
  CfgFreeIfSet(g_info);
  ClosePrinter(g_printer);
  return 0;
}
