// The overlays of an A4 page preview: a tiled text stamp and a repeated, reversed copy-guard text,
// each against a plain copy of the preview's paper into an off-screen bitmap and back (the least
// an overlay does); their ratios at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <windows.h>

#include "base/context.h"
#include "bench_ratio.h"
#include "bench_sheet_context.h"
#include "core/context_cache.h"
#include "core/context_services.h"
#include "core/settings_store.h"
#include "sheets/bitmap_paint.h"
#include "sheets/previews.h"
#include "temp_machine.h"

namespace {

// Draws two overlays again and again into one off-screen preview surface and times them against a
// copy of the same paper area. The drawing calls take no device context: main stores g_preview in
// the driver context, and the settings and control records describe what to draw. All of this must
// be in place before the benchmarks run. The surface is whitened only once, and the loops do not
// clear it between iterations.
DriverContext* g_context = nullptr;
HDC g_preview = nullptr;
// The page preview's paper: A4 upright at 50 x 69 pixels.
constexpr LONG kPaperWidth = 50, kPaperHeight = 69;
// The right and bottom edges are exclusive, so this is 4, 4, 54, 73 and lies inside the 60 x 80
// surface that main creates.
constexpr RECT kPaper{4, 4, 4 + kPaperWidth, 4 + kPaperHeight};
// Holds, among others, the ids 929, 937, 940, 944, 945, 946 and 947, to which SetUpSettings gives
// values. The stamp's record keeps a pointer to this array, so it has to live as long as the
// record.
constexpr WORD kStampBlock[15] = {8, 929, 945, 951, 938, 947, 937, 944, 946, 930, 952, 939, 940, 935, 941};
ControlRecord g_stamp{};
ControlRecord g_copied{};

void BM_PlainCopy(benchmark::State& state) {
  for (auto _ : state) {
    HDC memory = CreateCompatibleDC(g_preview);
    // Made to match g_preview, not the new memory context, which starts with a monochrome bitmap
    // and would yield another one. Creating and deleting the objects is deliberately inside the
    // timed loop as part of the copy's cost.
    HBITMAP bitmap = CreateCompatibleBitmap(g_preview, kPaperWidth - 2, kPaperHeight - 2);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, kPaperWidth - 2, kPaperHeight - 2, g_preview, kPaper.left, kPaper.top, SRCCOPY);
    BitBlt(g_preview, kPaper.left, kPaper.top, kPaperWidth - 2, kPaperHeight - 2, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted properly while it is selected, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
}
BENCHMARK(BM_PlainCopy);

void BM_TiledTextStamp(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ShtDrawStampPreview(g_context, &g_stamp, kPaperWidth, kPaperHeight, &kPaper));
}
BENCHMARK(BM_TiledTextStamp);

void BM_ReversedCopyGuard(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(ShtDrawCopyGuardPreview(g_context, &g_copied, kPaperWidth, kPaperHeight, &kPaper));
}
BENCHMARK(BM_ReversedCopyGuard);

// The lookup is made for the item pointer alone; if that stays null, the text is skipped without
// an error.
void SetText(DWORD id, const WCHAR* text) {
  ContextSettingItem* item = nullptr;
  CfgGetSettingValue(g_context, id, &item);
  if (item != nullptr) CfgSetSettingText(g_context, item, text);
}

void SetUpSettings() {
  // The page size is in dots: 210 mm / 25.4 x 600 is about 4960, and 297 mm / 25.4 x 600 about
  // 7016.
  const std::pair<DWORD, ULONG_PTR> values[] = {
      {38, 600}, {48, 4960}, {47, 7016},                                        // A4 at 600 dots per inch
      {60, 1}, {117, 1}, {946, 72}, {937, 50}, {947, 1}, {944, 45}, {940, 1},  // tiled red stamp at 45 degrees
      {79, 1}, {527, 72}, {513, 3}, {528, 0}, {519, 1}, {520, 1}, {529, 70},   // repeated, reversed copy guard
  };
  for (const auto& [id, value] : values) CfgSetSettingValue(g_context, id, value);
  SetText(929, u"DRAFT");
  SetText(945, u"Stamp Face");
  SetText(524, u"COPY");
  SetText(525, u"Guard Face");
}

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  HANDLE printer = nullptr;
  g_context = OpenBenchSheetContext(machine, &printer);
  if (g_context == nullptr) {
    std::fprintf(stderr, "cannot create a context\n");
    return 1;
  }
  SetUpSettings();
  g_stamp.controlId = 2039;
  g_stamp.extraBlock = kStampBlock;
  g_copied.controlId = 2943;
  HDC screen = GetDC(nullptr);
  g_preview = CreateCompatibleDC(screen);
  // Taken from the screen context for its colour format; the fresh memory context would give a
  // monochrome surface.
  HBITMAP surface = CreateCompatibleBitmap(screen, 60, 80);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(g_preview, surface);
  // A new bitmap's pixels are not defined, so the paper is made white before it is drawn on or
  // copied.
  PatBlt(g_preview, 0, 0, 60, 80, WHITENESS);
  ShtSetPaintDC(g_context, g_preview);

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_TiledTextStamp", "BM_PlainCopy", "tiled text stamp / plain copy");
  PrintRatio(reporter, "BM_ReversedCopyGuard", "BM_PlainCopy", "reversed copy guard / plain copy");
  benchmark::Shutdown();

  // Detaches the context from g_preview before that is deleted, so that it does not keep a dead
  // handle while it is destroyed.
  ShtSetPaintDC(g_context, nullptr);
  SelectObject(g_preview, old);
  DeleteObject(surface);
  DeleteDC(g_preview);
  CfgDestroyContext(g_context, kReleaseDestroy);
  CfgSweepContextCaches(TRUE);
  ClosePrinter(printer);
  return 0;
}
