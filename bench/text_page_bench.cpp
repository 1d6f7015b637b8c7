// A text-heavy raster page: one page of 3,000 characters (60 lines of 50) in DejaVu Sans,
// printed in raster mode by the print host into the output library's memory sink, once per
// iteration, on a device enabled outside the timed region; against memcpy of the same number of
// stream bytes in the same run. The glyphs of a face and size render once, in the first print;
// the counter "vs_memcpy" is the print bandwidth as a share of memcpy's. Never part of CTest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "document.h"
#include "fake_companions.h"
#include "print_host.h"
#include "setup.h"
#include "temp_machine.h"

namespace {

constexpr char16_t kDriver[] = u"TAVEN ostira QT K3600 WENX";
constexpr char16_t kDriverFolder[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3";

std::string ModelFile() {
  const std::string source = __FILE__;
  return source.substr(0, source.rfind("bench/")) + "common/tests/data/TV52Q179.WXD";
}

// 60 lines of 50 characters, every printable ASCII character among them.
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
  std::string error;
  wenxsetup::DriverDefinition driver{kDriver, winplat_testing::BuildLibDir(), ModelFile(), {}};
  if (!wenxsetup::SetupMachine(machine.root(), driver, {u"Bench", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error))
    return state.SkipWithError(error.c_str());
  wenxprint::PrintDocument doc;
  if (!wenxprint::ReadDocumentText(TextPage(), &doc, &error)) return state.SkipWithError(error.c_str());

  wenxprint::PrintOptions options;
  options.printer = u"Bench";
  options.raster = true;
  options.outputPath = machine.root() + "/size.wenx";
  wenxprint::PrintReport report;
  if (!wenxprint::PrintDocumentJob(doc, options, &report, &error)) return state.SkipWithError(error.c_str());
  const size_t total = size_t(report.bytes);

  if (winplat_testing::InstallFakeCompanion(machine, "wenx_output_library_memory", kDriverFolder, u"TV52C424.DLL")
          .empty())
    return state.SkipWithError("the memory-sink output library is not built");
  options.outputPath.clear();
  wenxprint::PrintHost host;
  if (!host.Open(options, &error)) return state.SkipWithError(error.c_str());

  std::vector<char> source(total, 0x5A), target(total);
  using Clock = std::chrono::steady_clock;
  double printSeconds = 0, memcpySeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::memcpy(target.data(), source.data(), total);
    benchmark::DoNotOptimize(target.data());
    const auto t1 = Clock::now();
    if (!host.Print(doc, &report, &error)) return state.SkipWithError(error.c_str());
    const auto t2 = Clock::now();
    memcpySeconds += std::chrono::duration<double>(t1 - t0).count();
    printSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  host.Close();
  state.SetBytesProcessed(int64_t(state.iterations() * total));
  state.counters["stream_bytes"] = double(total);
  state.counters["vs_memcpy"] = printSeconds > 0 ? memcpySeconds / printSeconds : 0;
}
BENCHMARK(BM_TextPageRasterVsMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
