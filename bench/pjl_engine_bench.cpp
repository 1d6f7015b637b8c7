// The option interface's two costly calls against one constraint pass on the same context: an
// update of a PickOne option (apply, Transact, constraint pass, lines, comparison, merge) and the
// listing of the values that can be chosen without side effects (one trial per value).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "bench_ratio.h"
#include "core/context_cache.h"
#include "exc_exports.h"
#include "exc_handles.h"
#include "pjl_engine.h"
#include "setup.h"
#include "bench_machine.h"
#include "temp_machine.h"

namespace {

// Times three operations on one option handle, which main opens and gives its base settings. The
// constraint pass goes through the handle to its context, while the other two benchmarks call the
// exported functions with the handle itself. It must therefore stay open until the last run ends;
// main frees it after that and before it sweeps the caches.
HANDLE g_handle = nullptr;

constexpr char kBase[] =
    "@PJL SET APLPAGESIZE = A4 \r\n@PJL SET APLPAGELAYOUT = PORTRAIT \r\n@PJL SET PAPER = SAME \r\n"
    "@PJL SET TRAY = TRAY1 \r\n@PJL SET DUPLEX = ON \r\n@PJL SET MEDIATYPE = PLAIN \r\n"
    "@PJL SET COLLATE = SORT \r\n";

// Keeps this source's path up to the last "bench/": "/src/bench/pjl_engine_bench.cpp" leaves
// "/src/", to which the data path is added. The compiler must therefore supply a path that
// contains "bench/".
std::string ModelPath() {
  const std::string source = __FILE__;
  return source.substr(0, source.rfind("bench/")) + "common/tests/data/TV52Q179.WXD";
}

void BM_ConstraintPass(benchmark::State& state) {
  // Taken once before the loop, so the cost of taking the handle is not counted in the pass.
  ExcHandleUse use(g_handle);
  for (auto _ : state) ApiResolvePjlConstraints(use.get()->context);
}
BENCHMARK(BM_ConstraintPass);

void BM_UpdateCommand(benchmark::State& state) {
  const char* lines[] = {"@PJL SET MEDIATYPE = RECYCLED \r\n", "@PJL SET MEDIATYPE = PLAIN \r\n"};
  size_t i = 0;
  LONG changeSize = 0;
  // The index alternates 0, 1, 0, so within a run consecutive updates carry different media types
  // and none repeats the one before it.
  for (auto _ : state) benchmark::DoNotOptimize(ExcUpdateCommand(g_handle, lines[i++ & 1], &changeSize));
}
BENCHMARK(BM_UpdateCommand);

void BM_CommandValueFree(benchmark::State& state) {
  std::vector<char> buffer(4096);
  LONG needed = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(ExcGetCommandValue(g_handle, "MEDIATYPE", 1, LONG(buffer.size()), buffer.data(), &needed));
}
BENCHMARK(BM_CommandValueFree);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  if (!SetUpBenchPrinter(machine, ModelPath())) return 1;
  g_handle = ExcGetExclusive("Bench");
  // The base is set only on a handle that was obtained; a negative result ends the program before
  // anything is timed.
  if (g_handle == nullptr || ExcSetCommandBase(g_handle, kBase, nullptr) < 0) {
    std::fprintf(stderr, "no option handle\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_UpdateCommand", "BM_ConstraintPass", "update of a PickOne option / constraint pass");
  PrintRatio(reporter, "BM_CommandValueFree", "BM_ConstraintPass", "values without side effects / constraint pass");
  benchmark::Shutdown();
  ExcFreeExclusive(g_handle);
  CfgSweepContextCaches(TRUE);
  return 0;
}
