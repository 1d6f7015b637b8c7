// One status set of a single-value item through the export (printer reopened, rollback copies,
// refusals, setter, rule pass, changed-items bitmap, verifier) against one constraint pass on the
// same context: the ratio says how many constraint passes one set costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <windows.h>

#include "api_handles.h"
#include "bench_ratio.h"
#include "pjl_engine.h"
#include "setup.h"
#include "bench_machine.h"
#include "temp_machine.h"

extern "C" {
DWORD WINAPI WENXDrvEnable(const char* printerName);
LONG WINAPI WENXDrvInit(DWORD handle, const void* record);
LONG WINAPI WENXDrvDisable(DWORD handle);
LONG WINAPI WENXDrvSetStatus(DWORD handle, DWORD id, void* record, BYTE* changed, LONG mode);
}

namespace {

// main fills this before the benchmarks run; both benchmarks read it, so nothing may run before
// WENXDrvInit has succeeded.
DWORD g_handle = 0;
constexpr DWORD kCopiesItem = 9;

// Cuts the compiled source path at the last "bench/", so an earlier directory of that name does no
// harm: "/src/bench/x.cpp" gives "/src/common/tests/data/TV52Q179.WXD".
std::string ModelPath() {
  const std::string source = __FILE__;
  return source.substr(0, source.rfind("bench/")) + "common/tests/data/TV52Q179.WXD";
}

void BM_ConstraintPass(benchmark::State& state) {
  // Looked up once, outside the timed loop, and the shared pointer keeps the entry alive while its
  // context is in use.
  std::shared_ptr<ApiHandleEntry> entry = ApiLookupHandle(g_handle);
  for (auto _ : state) ApiResolvePjlConstraints(entry->context);
}
BENCHMARK(BM_ConstraintPass);

void BM_SetSingleValue(benchmark::State& state) {
  DWORD record[8] = {1, 2};
  BYTE bitmap[64];
  DWORD i = 0;
  for (auto _ : state) {
    // Alternates 2, 3, 2, 3 within a run, so each set asks for another value than the one before
    // it.
    record[1] = 2 + (i++ & 1);
    if (WENXDrvSetStatus(g_handle, kCopiesItem, record, bitmap, 1) != 0) {
      state.SkipWithError("the set failed");
      break;
    }
  }
}
BENCHMARK(BM_SetSingleValue);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  // Written first, because the printer setup on the next line is given this file's path.
  machine.WriteFile("bench/TV52D472.ini", "[WENXAPI]\r\nWENXAPIVer=16\r\n");
  if (!SetUpBenchPrinter(machine, ModelPath(), {machine.root() + "/bench/TV52D472.ini"})) return 1;
  g_handle = WENXDrvEnable("Bench");
  const DWORD init[2] = {8, 16};
  // Init reports success as 1, while the set call above reports it as 0.
  if (g_handle == 0 || WENXDrvInit(g_handle, init) != 1) {
    std::fprintf(stderr, "no handle\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_SetSingleValue", "BM_ConstraintPass", "status set of a single value / constraint pass");
  benchmark::Shutdown();
  WENXDrvDisable(g_handle);
  return 0;
}
