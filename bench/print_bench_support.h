// What the print benchmarks share: a machine with the driver and one printer, and the timed loop
// that prints a document into the output library's memory sink against memcpy of its stream bytes.
#pragma once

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

namespace print_bench {

inline constexpr char16_t kDriver[] = u"TAVEN ostira QT K3600 WENX";
inline constexpr char16_t kDriverFolder[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3";

// The project's model description (the source folder from the build: __FILE__ is relative to
// the build folder when the compiler cache rewrites paths).
inline std::string ModelFile() { return std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD"; }

// Sets up the printer "Bench"; false (the benchmark skipped) when that fails.
inline bool SetUpPrinter(benchmark::State& state, const winplat_testing::TempMachine& machine) {
  std::string error;
  wenxsetup::DriverDefinition driver{kDriver, winplat_testing::BuildLibDir(), ModelFile(), {}};
  if (wenxsetup::SetupMachine(machine.root(), driver, {u"Bench", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error))
    return true;
  state.SkipWithError(error.c_str());
  return false;
}

// One print into a file gives the stream's size; then each iteration prints the document into the
// memory sink on a device enabled outside the timed region, and copies as many bytes with memcpy.
// Reports stream_bytes and bandwidth_share_of_memcpy (the print bandwidth as a share of memcpy's).
inline void PrintVsMemcpy(benchmark::State& state, const winplat_testing::TempMachine& machine,
                          const wenxprint::PrintDocument& doc, wenxprint::PrintOptions options) {
  std::string error;
  options.printer = u"Bench";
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

}  // namespace print_bench
