// A text-heavy raster page: one page of 3,000 characters (60 lines of 50) in DejaVu Sans,
// printed in raster mode by the print host into the output library's memory sink, once per
// iteration, on a device enabled outside the timed region; against memcpy of the same number of
// stream bytes in the same run. The glyphs of a face and size render once, in the first print;
// the counter "bandwidth_share_of_memcpy" is the print bandwidth as a share of memcpy's. Never part of CTest.
#include "print_bench_support.h"

namespace {

// 60 lines of 50 characters, the printable ASCII characters in turn.
std::string TextPage() {
  std::string doc = "wxp 1\ntitle \"Text page\"\npage\n";
  int ch = 0;
  for (int line = 0; line < 60; ++line) {
    std::string text;
    for (int i = 0; i < 50; ++i, ++ch) {
      const char c = static_cast<char>(' ' + 1 + ch % 94);
      text += (c == '"' || c == '\\') ? 'x' : c;
    }
    doc += "text 400 " + std::to_string(500 + 100 * line) + " \"" + text + "\" size=83\n";
  }
  return doc;
}

void BM_TextPageRasterVsMemcpy(benchmark::State& state) {
  winplat_testing::TempMachine machine;
  if (!print_bench::SetUpPrinter(state, machine)) return;
  std::string error;
  wenxprint::PrintDocument doc;
  if (!wenxprint::ReadDocumentText(TextPage(), &doc, &error)) return state.SkipWithError(error.c_str());
  wenxprint::PrintOptions options;
  options.raster = true;
  print_bench::PrintVsMemcpy(state, machine, doc, options);
}
BENCHMARK(BM_TextPageRasterVsMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
