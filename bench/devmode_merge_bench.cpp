// Merging a caller's DEVMODE into a warm context, against copying the whole settings block in the
// same run: the ratio says how many block copies one merge costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "bench_ratio.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "settings/devmode_merge.h"
#include "setup.h"
#include "temp_machine.h"

namespace {

// Built in main before the benchmarks run and shared by both of them. The copy only reads its
// settings block, while the merge works on the context itself.
DriverContext* g_context = nullptr;

void BM_BlockCopy(benchmark::State& state) {
  std::vector<BYTE> copy(kSettingsBlockSize);
  for (auto _ : state) {
    std::memcpy(copy.data(), g_context->settingsBlock->bytes, kSettingsBlockSize);
    // The two calls make the compiler assume that the copied bytes are read. Without them it could
    // drop the memcpy, whose result nothing else uses.
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlockCopy);

// The caller's record is the context's own DEVMODE with a few public fields asked for.
void BM_MergeDevmode(benchmark::State& state) {
  // A separate copy of the block's first kDevmodeSize bytes, so that the edits below change the
  // caller's record and not the context.
  std::vector<BYTE> incoming(g_context->settingsBlock->bytes, g_context->settingsBlock->bytes + kDevmodeSize);
  auto* dm = reinterpret_cast<DEVMODEW*>(incoming.data());
  dm->dmCopies = 2;
  // The mask is replaced, not added to, so just these four fields are asked for. Only the copy
  // count was set here; the other three keep the values taken from the context. The context is not
  // reset between iterations, so later merges meet what earlier ones left.
  dm->dmFields = DM_COPIES | DM_ORIENTATION | DM_PAPERSIZE | DM_DUPLEX;
  for (auto _ : state)
    benchmark::DoNotOptimize(CfgMergeDevmodeEx(g_context, dm, incoming.size(), kMergeFlagsStatusApi));
}
BENCHMARK(BM_MergeDevmode);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  std::string error;
  machine.WriteFile("bench/model.txt", "; bench model\n");
  wenxsetup::DriverDefinition driver{u"TAVEN ostira QT K3600 WENX", winplat_testing::BuildLibDir(),
                               machine.root() + "/bench/model.txt", {}};
  HANDLE printer = nullptr;
  // The printer can be opened only once the set-up has created it, so the order of the two
  // conditions matters.
  if (!wenxsetup::SetupMachine(machine.root(), driver, {u"Bench", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error) ||
      !OpenPrinterW(const_cast<LPWSTR>(u"Bench"), &printer, nullptr)) {
    std::fprintf(stderr, "machine set-up failed: %s\n", error.c_str());
    return 1;
  }
  g_context = CfgBuildContext(printer, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  if (g_context == nullptr) {
    std::fprintf(stderr, "no context\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double copy = reporter.Of("BM_BlockCopy");
  const double merge = reporter.Of("BM_MergeDevmode");
  // A benchmark left out by a filter reads as 0, so the test also prevents a division by zero. As
  // an example, 500 ns for a merge and 50 ns for a copy print 10.0x.
  if (copy > 0 && merge > 0) std::printf("DEVMODE merge / settings block copy: %.1fx\n", merge / copy);
  benchmark::Shutdown();
  // The context was built on the printer handle, so it goes first, destroyed and not parked in the
  // cache.
  CfgDestroyContext(g_context, kReleaseDestroy);
  ClosePrinter(printer);
  return 0;
}
