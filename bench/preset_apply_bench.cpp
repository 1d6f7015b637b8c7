// Applying a user preset that was applied before in the same context restores it from the preset
// value cache instead of reading its file again: the cached apply against the file apply, with
// their ratio at the end of the run.
#include <benchmark/benchmark.h>

#include <windows.h>

#include "base/context.h"
#include "bench_ratio.h"
#include "bench_sheet_context.h"
#include "core/context_cache.h"
#include "core/context_services.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "lists/preset_files.h"
#include "store/paths.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "temp_machine.h"

namespace {

DriverContext* g_context = nullptr;
ULONG_PTR g_base = 0, g_applied = 0;

// Entry 0 and entry 1, each saved into a preset file of the work folder; entry 1 with a media type
// of its own.
bool ListTwoPresets() {
  WCHAR folder[MAX_PATH] = {};
  if (StoGetMachineWorkFolder(folder, MAX_PATH, g_context) == 0) return false;
  CfgClearPresetList(g_context);
  for (int i = 0; i < 2; ++i) {
    WCHAR path[MAX_PATH];
    wsprintfW(path, u"%s\\bench%d.qst", folder, i);
    CfgSetOptionValue(g_context, kSetXMediaType, DWORD(1 + 2 * i));
    if (StoSaveSettingsFile(g_context->printer, path, kXferPresetGroup, g_context) == 0) return false;
    if (CfgAppendPresetListEntry(g_context, path, i == 0 ? u"Base" : u"Bench", u"") == 0) return false;
  }
  return true;
}

// Every apply reads entry 1's file: the cache is emptied first.
void BM_PresetApplyFromFile(benchmark::State& state) {
  for (auto _ : state) {
    StoCachePresetValues(g_context, nullptr, kPresetCacheFree);
    LstApplyPresetByIndex(g_context, 1);
  }
  if (CfgGetOptionValue(g_context, kSetXMediaType) != g_applied) state.SkipWithError("the preset was not applied");
}
BENCHMARK(BM_PresetApplyFromFile);

// Entry 1 was applied once; every later apply comes from the cache.
void BM_PresetApplyCached(benchmark::State& state) {
  StoCachePresetValues(g_context, nullptr, kPresetCacheFree);
  LstApplyPresetByIndex(g_context, 1);
  for (auto _ : state) {
    CfgSetOptionValue(g_context, kSetXMediaType, g_base);
    LstApplyPresetByIndex(g_context, 1);
  }
  if (CfgGetOptionValue(g_context, kSetXMediaType) != g_applied) state.SkipWithError("the preset was not applied");
}
BENCHMARK(BM_PresetApplyCached);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  HANDLE printer = nullptr;
  g_context = OpenBenchSheetContext(machine, &printer);
  if (g_context == nullptr || !ListTwoPresets()) {
    std::fprintf(stderr, "the preset list could not be set up\n");
    return 1;
  }
  // The media types the two presets leave; they must differ for the cached apply to restore one.
  LstApplyPresetByIndex(g_context, 0);
  g_base = CfgGetOptionValue(g_context, kSetXMediaType);
  LstApplyPresetByIndex(g_context, 1);
  g_applied = CfgGetOptionValue(g_context, kSetXMediaType);
  if (g_base == g_applied) {
    std::fprintf(stderr, "the two presets leave the same media type\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_PresetApplyFromFile", "BM_PresetApplyCached", "file apply / cached apply");
  benchmark::Shutdown();
  CfgDestroyContext(g_context, kReleaseDestroy);
  CfgSweepContextCaches(TRUE);
  ClosePrinter(printer);
  return 0;
}
