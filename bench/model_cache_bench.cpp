// Loading a model description from its cache file against parsing the data file, measured in the
// same run; the ratio counter says how many times faster the cache is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "model/model_cache.h"
#include "temp_machine.h"

namespace {

constexpr char16_t kDataFile[] = u"C:\\Drivers\\TV52Q179.WXD";

// The project's model description, found beside this source file.
std::string ReadData() {
  std::string source = __FILE__;
  std::string root = source.substr(0, source.rfind("bench/"));
  std::ifstream in(root + "common/tests/data/TV52Q179.WXD", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A parse without a cache write, as a process whose driver folder is read-only does it.
void Parse() { free(MdlBuildDescription(nullptr, kDataFile, FALSE)); }

// Reading, checking and relocating the cache.
void FromCache() {
  ModelDescription* image = MdlReadCacheFile(kDataFile, nullptr);
  if (!image) std::abort();
  MdlRelocateDescription(image);
  free(image);
}

template <typename F>
double Seconds(F f, int rounds) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_ParseVersusCache(benchmark::State& state) {
  winplat_testing::TempMachine machine;
  machine.WriteFile("C/Drivers/TV52Q179.WXD", ReadData());
  free(MdlBuildDescription(u"9.00", kDataFile, TRUE));  // writes the cache
  double parse = 0, cache = 0;
  for (auto _ : state) {
    parse += Seconds(Parse, 5);
    cache += Seconds(FromCache, 5);
  }
  state.counters["parse_us"] = parse / state.iterations() * 1e6;
  state.counters["cache_us"] = cache / state.iterations() * 1e6;
  state.counters["ratio"] = cache > 0 ? parse / cache : 0;
}
BENCHMARK(BM_ParseVersusCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
