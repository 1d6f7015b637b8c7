// Stream throughput of whole documents: a generated 100-page vector document (paths, rectangles,
// text with glyph download, small images), and the 100-page vector mix of bench/compare_pdl.sh,
// each printed in process by the print host into the output library's memory sink, once per
// iteration, on a device enabled outside the timed region; against memcpy of the same number of
// stream bytes in the same run. The counter "bandwidth_share_of_memcpy" is the print bandwidth
// as a share of memcpy's (the goal: at least 0.25). Never part of CTest.
#include "print_bench_support.h"

namespace {

void BM_PrintHundredPagesVsMemcpy(benchmark::State& state) {
  winplat_testing::TempMachine machine;
  if (!print_bench::SetUpPrinter(state, machine)) return;
  std::string error;
  wenxprint::PrintDocument doc;
  if (!wenxprint::ReadDocumentText(wenxprint::GenerateDocument(100, true), &doc, &error) ||
      !wenxprint::AttachDocumentBitmaps(&doc, wenxprint::GeneratedBitmaps(), &error))
    return state.SkipWithError(error.c_str());
  wenxprint::PrintOptions options;
  // Text goes as downloaded glyphs.
  options.settings = {{"xdmHiddenFunc26", "1"}};
  print_bench::PrintVsMemcpy(state, machine, doc, options);
}
BENCHMARK(BM_PrintHundredPagesVsMemcpy)->Unit(benchmark::kMillisecond);

// The vector mix that bench/compare_pdl.sh prints as a whole process (200 filled rectangles, 100
// stroked curves, 40 lines of text and a stretched picture a page), with the printer's own
// settings, as `wenxprint` prints it.
void BM_PrintVectorMixVsMemcpy(benchmark::State& state) {
  winplat_testing::TempMachine machine;
  if (!print_bench::SetUpPrinter(state, machine)) return;
  std::string error;
  wenxprint::PrintDocument doc;
  if (!wenxprint::ReadDocumentText(wenxprint::GenerateVectorMix(100), &doc, &error) ||
      !wenxprint::AttachDocumentBitmaps(&doc, wenxprint::VectorMixBitmaps(), &error))
    return state.SkipWithError(error.c_str());
  print_bench::PrintVsMemcpy(state, machine, doc, wenxprint::PrintOptions{});
}
BENCHMARK(BM_PrintVectorMixVsMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
