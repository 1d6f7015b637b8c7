// One save of a printer's default section into the settings INI, against writing the bytes that
// save leaves in the file to a file once; and the same section written as it was before its
// device and range keys joined the section text: the section, then those keys one private-profile
// write (a whole rewrite of the file) each. The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "bench_ratio.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "setup.h"
#include "store/paths.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "bench_machine.h"
#include "temp_machine.h"

namespace {

DriverContext* g_context = nullptr;
std::vector<char> g_bytes;

void BM_DefaultSectionSave(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CfgSaveDefaultSection(g_context));
}
BENCHMARK(BM_DefaultSectionSave)->Unit(benchmark::kMillisecond);

void BM_SectionThenKeyByKey(benchmark::State& state) {
  const WCHAR* ini = StoGetSettingsIniPath(g_context);
  const WCHAR* section = StoGetSettingsSectionCached(g_context);
  for (auto _ : state) {
    StoTransferSettingsSection(g_context->printer, ini, kXferWrite, g_context);
    StoTransferDeviceSettings(ini, kXferWrite, g_context, kStoFirstDeviceSetting, kStoLastDeviceSetting);
    for (const auto& range : kStoDefaultRanges)
      StoTransferSettingRange(ini, kXferWrite | kXferExport, g_context, section, nullptr, nullptr, range[0], range[1]);
  }
}
BENCHMARK(BM_SectionThenKeyByKey)->Unit(benchmark::kMillisecond);

// The same bytes in one write, flushed as the INI writer flushes.
void BM_SameBytesWrittenOnce(benchmark::State& state) {
  for (auto _ : state) {
    HANDLE file = CreateFileW(u"C:\\_wenx\\copy.ini", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    DWORD written = 0;
    WriteFile(file, g_bytes.data(), DWORD(g_bytes.size()), &written, nullptr);
    FlushFileBuffers(file);
    CloseHandle(file);
  }
}
BENCHMARK(BM_SameBytesWrittenOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  HANDLE printer = SetUpAndOpenProjectBenchPrinter(machine);
  if (printer == nullptr) return 1;
  CreateDirectoryW(u"C:\\_wenx", nullptr);
  g_context = CfgBuildContext(printer, nullptr, nullptr, 0, kKindPropertySheets, 0, nullptr, nullptr);
  if (g_context == nullptr || !CfgSaveDefaultSection(g_context)) {
    std::fprintf(stderr, "no context or no default-section save\n");
    return 1;
  }
  const WCHAR* ini = StoGetSettingsIniPath(g_context);
  HANDLE file = CreateFileW(ini, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  g_bytes.resize(GetFileSize(file, nullptr));
  DWORD read = 0;
  ReadFile(file, g_bytes.data(), DWORD(g_bytes.size()), &read, nullptr);
  CloseHandle(file);

  // Which files a save that changes nothing writes: a replaced file is a new file (inode).
  WCHAR exportFile[MAX_PATH] = {};
  StoBuildWorkFolderPath(exportFile, MAX_PATH, u"TV07C472.txt", g_context);
  const std::string hostPaths[2] = {machine.Host(ini), machine.Host(exportFile)};
  // What the save wrote, in short, so that two builds' saves can be told apart or found the same.
  for (const std::string& path : hostPaths) {
    const std::string bytes = machine.ReadFile(path.substr(machine.root().size() + 1));
    uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
    std::printf("%s: %zu bytes, FNV-1a %08x\n", path.substr(path.rfind('/') + 1).c_str(), bytes.size(), hash);
  }
  ino_t before[2] = {};
  for (int i = 0; i < 2; ++i) {
    struct stat st{};
    before[i] = stat(hostPaths[i].c_str(), &st) == 0 ? st.st_ino : 0;
  }
  CfgSaveDefaultSection(g_context);
  int filesWritten = 0;
  for (int i = 0; i < 2; ++i) {
    struct stat st{};
    filesWritten += stat(hostPaths[i].c_str(), &st) != 0 || st.st_ino != before[i];
  }
  std::printf("files a save changing nothing writes: %d of 2 (the settings INI and \"TV07C472.txt\")\n", filesWritten);

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double save = reporter.Of("BM_DefaultSectionSave");
  const double once = reporter.Of("BM_SameBytesWrittenOnce");
  const double keyByKey = reporter.Of("BM_SectionThenKeyByKey");
  if (save > 0 && once > 0)
    std::printf("default-section save (%zu bytes of INI) / the same bytes written once: %.1fx\n", g_bytes.size(),
                save / once);
  if (keyByKey > 0 && once > 0)
    std::printf("the same section with its device and range keys one by one / the bytes written once: %.1fx\n",
                keyByKey / once);
  benchmark::Shutdown();
  CfgDestroyContext(g_context, kReleaseDestroy);
  ClosePrinter(printer);
  return 0;
}
