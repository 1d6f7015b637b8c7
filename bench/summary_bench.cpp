// The limitation summary (226 entries), rebuilt on every paint of its control, against formatting
// the value texts of the settings its entries name with no rules and no labels; the ratio at the
// end of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "base/context.h"
#include "bench_ratio.h"
#include "bench_sheet_context.h"
#include "core/context_cache.h"
#include "dialogs/status_summary.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "store/paths.h"
#include "temp_machine.h"
#include "uires.h"

namespace {

// main sets the context, the block and the setting list before any benchmark runs; the benchmarks
// read them without a check of their own.
DriverContext* g_context = nullptr;
const ControlSummaryBlock* g_block = nullptr;
std::vector<DWORD> g_settings;

void BM_LimitationSummary(benchmark::State& state) {
  // Allocated once outside the timed loop, so the measurement covers formatting and no allocation.
  std::vector<WCHAR> text(kSummaryTextChars);
  for (auto _ : state) {
    DlgFormatSummary(g_context, g_block->entries, g_block->count, text.data(), kSummaryTextChars);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_LimitationSummary);

void BM_ValueTextsAlone(benchmark::State& state) {
  WCHAR text[1025];
  for (auto _ : state) {
    // The baseline formats one setting after another into the same buffer, so each text overwrites
    // the last; only the formatting cost matters.
    for (DWORD id : g_settings) {
      ShtFormatSettingText(g_context, id, text, 1025);
      benchmark::DoNotOptimize(text);
    }
  }
}
BENCHMARK(BM_ValueTextsAlone);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  HANDLE printer = nullptr;
  g_context = OpenBenchSheetContext(machine, &printer);
  // The null test has to come first, because the library path is asked of the context.
  if (g_context == nullptr || !WritePlaceholderLanguageLibrary(StoGetResourceDllPath(g_context), u"us")) {
    std::fprintf(stderr, "cannot write the placeholder library\n");
    return 1;
  }
  const ControlRecord* control = CfgFindControlById(g_context, CfgFindPageById(g_context, 4032), 3164);
  g_block = control != nullptr
                ? static_cast<const ControlSummaryBlock*>(ShtGetControlExtraBlock(control, kBlockListOrSummary))
                : nullptr;
  if (g_block == nullptr) {
    std::fprintf(stderr, "no limitation list\n");
    return 1;
  }
  // The settings the entries name: the value's, else the switch's.
  for (WORD i = 0; i < g_block->count; ++i) {
    const SummaryEntry& entry = g_block->entries[i];
    const WORD element = entry.valueElement != 0 ? entry.valueElement : entry.switchElement;
    // An entry with neither element, or whose element has no setting item, adds nothing, so the
    // list can be shorter than the block. A setting named by two entries is added twice, which
    // keeps the baseline's work in step with the entries.
    if (const ContextSettingItem* item = element != 0 ? CfgFindSettingItemByElement(g_context, element) : nullptr)
      g_settings.push_back(DWORD(item->id));
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_LimitationSummary", "BM_ValueTextsAlone", "limitation summary / its value texts alone");
  benchmark::Shutdown();
  // The context is destroyed and the caches are swept while the printer handle is still open; the
  // handle is closed last.
  CfgDestroyContext(g_context, kReleaseDestroy);
  CfgSweepContextCaches(TRUE);
  ClosePrinter(printer);
  return 0;
}
