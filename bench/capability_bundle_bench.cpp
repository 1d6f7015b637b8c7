// Building the capability bundle at version 16 (every capability the version uses, under one hold
// of the settings mutex), against asking one list capability on the same handle: the ratio says
// how many single list queries one bundle costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "bench_ratio.h"
#include "cap_bundle.h"
#include "setup.h"
#include "bench_machine.h"
#include "temp_machine.h"
#include "tests/caps_model_variants.h"

extern "C" {
// The calls go in this order: enabling gives the handle, 0 meaning failure, then the handle has to
// be initialised with 1 as the answer before capabilities are asked, and it is disabled at the
// end.
DWORD WINAPI WENXDrvEnable(const char* printerName);
LONG WINAPI WENXDrvInit(DWORD handle, const void* record);
LONG WINAPI WENXDrvDisable(DWORD handle);
LONG WINAPI WENXDrvGetCaps(DWORD handle, DWORD id, void* buffer);
}

namespace {

DWORD g_handle = 0;
constexpr DWORD kPaperCodes = 10;

void BM_ListCapability(benchmark::State& state) {
  // With a null buffer the call answers the number of entries, which sizes the vector. This
  // happens before the loop, so only the filling of the list is timed.
  std::vector<LONG> codes(size_t(WENXDrvGetCaps(g_handle, kPaperCodes, nullptr)));
  for (auto _ : state) benchmark::DoNotOptimize(WENXDrvGetCaps(g_handle, kPaperCodes, codes.data()));
}
BENCHMARK(BM_ListCapability);

void BM_BuildBundle(benchmark::State& state) {
  for (auto _ : state) {
    const LONG bundle = WENXDrvGetCaps(g_handle, kApiBuildBundleId, nullptr);
    if (bundle == 0) {
      state.SkipWithError("the bundle was not built");
      break;
    }
    // The bundle comes back as a LONG but is freed through the buffer argument. Going through
    // DWORD first widens it with zeros: 0x80001000 stays 0x80001000 in a 64-bit pointer instead of
    // becoming 0xFFFFFFFF80001000. The free lies inside the timed loop, so the printed ratio
    // covers building and freeing.
    WENXDrvGetCaps(g_handle, kApiFreeBundleId, reinterpret_cast<void*>(uintptr_t(DWORD(bundle))));
  }
}
BENCHMARK(BM_BuildBundle);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  std::string model = CapsBaseModel(WENX_SOURCE_DIR);
  if (model.empty() || !ApplyModelEdits(model, CompleteModel(model))) {
    std::fprintf(stderr, "no model description\n");
    return 1;
  }
  // The edited model goes into the benchmark's own machine, so the project's data file stays as it
  // is. The INI file beside it carries the version and is handed to the set-up as a dependent file
  // of the driver.
  machine.WriteFile("bench/TV52Q179.WXD", model);
  machine.WriteFile("bench/TV52D472.ini", "[WENXAPI]\r\nWENXAPIVer=16\r\n");
  if (!SetUpBenchPrinter(machine, machine.root() + "/bench/TV52Q179.WXD", {machine.root() + "/bench/TV52D472.ini"})) return 1;
  g_handle = WENXDrvEnable("Bench");
  const DWORD record[2] = {8, 16};
  if (g_handle == 0 || WENXDrvInit(g_handle, record) != 1) {
    std::fprintf(stderr, "no handle\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_BuildBundle", "BM_ListCapability", "capability bundle at version 16 / one list capability");
  benchmark::Shutdown();
  WENXDrvDisable(g_handle);
  return 0;
}
