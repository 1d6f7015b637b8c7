// The page refresh of the largest page (1024, 68 controls), forced and ordinary, against a forced
// refresh of a page with one control; their ratios at the end of the run.
#include <benchmark/benchmark.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

#include <windows.h>

#include "base/context.h"
#include "bench_ratio.h"
#include "bench_sheet_context.h"
#include "core/context_cache.h"
#include "sheets/page_proc.h"
#include "sheets/page_refresh.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "temp_machine.h"
#include "uires.h"

namespace {

// Opens two pages as modeless dialogs on one shared context, then times refreshes of their page
// records. The benchmark functions receive only the benchmark state, so main passes them the
// context and both records through these globals and must fill all three before the run. Opening
// stays outside the timed loops, and the context is destroyed only after the last run because each
// loop uses it.
DriverContext* g_context = nullptr;
PageRecord* g_large = nullptr;
PageRecord* g_small = nullptr;

// The page id goes into the context before the dialog is created, since the dialog procedure is
// handed only the context. Null means that the window failed or that no record was found for the
// id.
PageRecord* OpenPage(WORD pageId) {
  g_context->currentPage = pageId;
  HWND window = CreateDialogParamW(StoLoadResourceDll(g_context), MAKEINTRESOURCEW(pageId), nullptr, ShtPageDialogProc,
                                   reinterpret_cast<LPARAM>(g_context));
  if (window == nullptr) return nullptr;
  // Handles the messages left over from creation now, so that they do not wait in the queue during
  // the timing.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  return CfgFindPageById(g_context, pageId);
}

void BM_LargePageForced(benchmark::State& state) {
  for (auto _ : state) ShtRefreshPage(g_context, g_large, 1);
}
BENCHMARK(BM_LargePageForced);

void BM_LargePageOrdinary(benchmark::State& state) {
  for (auto _ : state) ShtRefreshPage(g_context, g_large, 0);
}
BENCHMARK(BM_LargePageOrdinary);

void BM_OneControlPageForced(benchmark::State& state) {
  for (auto _ : state) ShtRefreshPage(g_context, g_small, 1);
}
BENCHMARK(BM_OneControlPageForced);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  InitCommonControls();
  HANDLE printer = nullptr;
  g_context = OpenBenchSheetContext(machine, &printer);
  if (g_context == nullptr || !WritePlaceholderLanguageLibrary(StoGetResourceDllPath(g_context), u"us")) {
    std::fprintf(stderr, "cannot write the placeholder library\n");
    return 1;
  }
  g_large = OpenPage(1024);
  g_small = OpenPage(4006);
  if (g_large == nullptr || g_small == nullptr) {
    std::fprintf(stderr, "cannot open the pages\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Both ratios divide by the forced refresh, so the ordinary one differs from its base in the
  // force flag as well as in page size.
  PrintRatio(reporter, "BM_LargePageForced", "BM_OneControlPageForced", "forced refresh, 68 controls / 1 control");
  PrintRatio(reporter, "BM_LargePageOrdinary", "BM_OneControlPageForced", "ordinary refresh, 68 controls / 1 control");
  benchmark::Shutdown();
  CfgDestroyContext(g_context, kReleaseDestroy);
  CfgSweepContextCaches(TRUE);
  ClosePrinter(printer);
  return 0;
}
