// An illustration of five layers (a base and four pictures over it) composed off screen and copied
// to the control once, against the same layers painted straight into the control's window one by
// one; their ratio at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <windows.h>

#include "base/context.h"
#include "bench_ratio.h"
#include "bench_sheet_context.h"
#include "core/context_cache.h"
#include "printer/work_paths.h"
#include "sheets/bitmap_paint.h"
#include "sheets/illustration.h"
#include "store/paths.h"
#include "temp_machine.h"
#include "uires.h"

namespace {

DriverContext* g_context = nullptr;
HWND g_control = nullptr;
// Drawn in this order over the base picture 6205, so a later picture covers an earlier one where
// they overlap.
constexpr DWORD kLayers[] = {6495, 6503, 6801, 6002};

// Both benchmarks paint through this one sequence, so they differ only in whether a composition is
// open around it. The base is drawn without the layer flag, the four others with it.
void PaintLayers() {
  ShtDrawLayeredPicture(g_context, nullptr, g_control, nullptr, 6205, 0, TRUE);
  for (DWORD id : kLayers) ShtDrawLayeredPicture(g_context, nullptr, g_control, nullptr, id, kPictureLayer, TRUE);
}

void BM_IllustrationComposed(benchmark::State& state) {
  for (auto _ : state) {
    // Between these two calls the painting goes off screen, and the end call copies the result to
    // the control. Each iteration needs the pair, or the copy would not be part of its time.
    ShtBeginPictureComposition(g_context);
    PaintLayers();
    ShtEndPictureComposition(g_context, g_control, nullptr);
  }
}
BENCHMARK(BM_IllustrationComposed);

void BM_IllustrationStraightToWindow(benchmark::State& state) {
  for (auto _ : state) PaintLayers();
}
BENCHMARK(BM_IllustrationStraightToWindow);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  HANDLE printer = nullptr;
  g_context = OpenBenchSheetContext(machine, &printer);
  // The context is tested first because both library paths are asked from it. The placeholder
  // libraries have to be in place before the benchmarks start to draw.
  if (g_context == nullptr || !WritePlaceholderLanguageLibrary(StoGetResourceDllPath(g_context), u"us") ||
      !WritePlaceholderCommonLibrary(PrnGetCommonResourceDllPath(g_context))) {
    std::fprintf(stderr, "cannot write the placeholder libraries\n");
    return 1;
  }
  // A popup needs no parent window, and it has to be visible because painting into a hidden window
  // is clipped away entirely.
  g_control = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 294, 246, nullptr, nullptr, nullptr, nullptr);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double composed = reporter.Of("BM_IllustrationComposed");
  const double straight = reporter.Of("BM_IllustrationStraightToWindow");
  // A value under 1 means composing is faster: 90 us against 120 us prints 0.75x.
  if (composed > 0 && straight > 0) std::printf("composed / straight to the window: %.2fx\n", composed / straight);
  benchmark::Shutdown();
  DestroyWindow(g_control);
  CfgDestroyContext(g_context, kReleaseDestroy);
  // Destroying the context does not empty the caches, so whatever is still parked there is swept
  // before the printer is closed.
  CfgSweepContextCaches(TRUE);
  ClosePrinter(printer);
  return 0;
}
