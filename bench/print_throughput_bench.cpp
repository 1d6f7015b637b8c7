// Stream throughput of whole documents: a generated 100-page vector document (paths, rectangles,
// text with glyph download, small images) printed in process by the print host into the output library's
// memory sink, once per iteration, on a device enabled outside the timed region; against memcpy
// of the same number of stream bytes in the same run. The counter "bandwidth_share_of_memcpy" is
// the print bandwidth as a share of memcpy's (the goal: at least 0.25). Never part of CTest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "document.h"
#include "fake_companions.h"
#include "print_host.h"
#include "setup.h"
#include "temp_machine.h"

namespace {

constexpr char16_t kDriver[] = u"TAVEN ostira QT K3600 WENX";
constexpr char16_t kDriverFolder[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3";

// The project's model description, beside this source file.
std::string ModelFile() {
  const std::string source = __FILE__;
  return source.substr(0, source.rfind("bench/")) + "common/tests/data/TV52Q179.WXD";
}

void BM_PrintHundredPagesVsMemcpy(benchmark::State& state) {
  winplat_testing::TempMachine machine;
  std::string error;
  wenxsetup::DriverDefinition driver{kDriver, winplat_testing::BuildLibDir(),
                               ModelFile(), {}};
  if (!wenxsetup::SetupMachine(machine.root(), driver, {u"Bench", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error))
    return state.SkipWithError(error.c_str());
  wenxprint::PrintDocument doc;
  if (!wenxprint::ReadDocumentText(wenxprint::GenerateDocument(100, true), &doc, &error) ||
      !wenxprint::AttachDocumentBitmaps(&doc, wenxprint::GeneratedBitmaps(), &error))
    return state.SkipWithError(error.c_str());

  // One print into a file gives the stream's size.
  wenxprint::PrintOptions options;
  options.printer = u"Bench";
  // Text goes as downloaded glyphs.
  options.settings = {{"xdmHiddenFunc26", "1"}};
  options.outputPath = machine.root() + "/size.wenx";
  wenxprint::PrintReport report;
  if (!wenxprint::PrintDocumentJob(doc, options, &report, &error)) return state.SkipWithError(error.c_str());
  const size_t total = size_t(report.bytes);

  // From here the output library keeps nothing, so the driver rather than the file is measured.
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
  state.counters["bandwidth_share_of_memcpy"] = printSeconds > 0 ? memcpySeconds / printSeconds : 0;
}
BENCHMARK(BM_PrintHundredPagesVsMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
