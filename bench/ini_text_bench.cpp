// Reading every key of a settings section: through one in-memory copy of the file with the search
// offset, against one private-profile call per key. The ratio of the two is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "bench_ratio.h"
#include "store/ini_text.h"
#include "temp_machine.h"

namespace {

constexpr const char16_t* kFile = u"C:\\_wenx\\TV52D470.ini";
constexpr const char16_t* kSection = u"Office Printer";
constexpr int kKeys = 300;

std::vector<std::u16string> g_keys;

// A settings INI as a machine with a few printers holds it: other printers' sections around the
// one that is read, each with a few hundred settings.
std::string SettingsFile() {
  std::string file;
  for (const char* printer : {"Front Desk", "Office Printer", "Hall"}) {
    file += std::string("[") + printer + "]\r\n";
    for (int i = 0; i < kKeys; ++i)
      file += "xdmSetting" + std::to_string(i) + "=" + std::to_string(i * 7 % 1000) + "\r\n";
  }
  return file;
}

void BM_SectionThroughTextBuffer(benchmark::State& state) {
  WCHAR value[64];
  for (auto _ : state) {
    char* text = StoReadIniFileText(kFile, 0);
    const char* section = StoFindIniSectionText(kSection, text);
    DWORD offset = 0;
    for (const auto& key : g_keys)
      benchmark::DoNotOptimize(StoReadIniTextValue(key.c_str(), u"", value, 64, section, &offset));
    StoFreeIniFileText(text);
  }
}
BENCHMARK(BM_SectionThroughTextBuffer);

void BM_SectionThroughPrivateProfile(benchmark::State& state) {
  WCHAR value[64];
  for (auto _ : state) {
    for (const auto& key : g_keys)
      benchmark::DoNotOptimize(GetPrivateProfileStringW(kSection, key.c_str(), u"", value, 64, kFile));
  }
}
BENCHMARK(BM_SectionThroughPrivateProfile);

}  // namespace

int main(int argc, char** argv) {
  winplat_testing::TempMachine machine;
  machine.WriteFile("C/_wenx/TV52D470.ini", SettingsFile());
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "xdmSetting" + std::to_string(i);
    g_keys.emplace_back(key.begin(), key.end());
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double text = reporter.Of("BM_SectionThroughTextBuffer");
  const double profile = reporter.Of("BM_SectionThroughPrivateProfile");
  if (text > 0 && profile > 0)
    std::printf("%d keys in file order, one private-profile call each / one text buffer: %.1fx\n", kKeys,
                profile / text);
  benchmark::Shutdown();
  return 0;
}
