// Loading a model description from its cache file against parsing the data file, measured in the
// same run on the thread's CPU clock, so that other work on a busy machine moves neither; the ratio
// counter says how many times faster the cache is.
//
// With WENX_BENCH_LOADS=N in the environment the program only writes the cache and loads it N
// times, for a profiler (e.g. valgrind --tool=callgrind --toggle-collect='*FromCache*') to count
// the instructions of one load; WENX_BENCH_PARSES=N adds N parses ('*Parse*').
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "model/model_cache.h"
#include "temp_machine.h"

namespace {

constexpr char16_t kDataFile[] = u"C:\\Drivers\\TV52Q179.WXD";

// The project's model description.
std::string ReadData() {
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.empty()) {
    std::fprintf(stderr, "model_cache_bench: the model description under %s cannot be read\n", WENX_SOURCE_DIR);
    std::exit(2);
  }
  return data;
}

// A parse without a cache write, as a process whose driver folder is read-only does it.
__attribute__((noinline)) void Parse() { free(MdlBuildDescription(nullptr, kDataFile, FALSE)); }

// Reading, checking and relocating the cache.
__attribute__((noinline)) void FromCache() {
  ModelDescription* image = MdlReadCacheFile(kDataFile, nullptr);
  if (!image) {
    std::fprintf(stderr, "model_cache_bench: the cache was not taken\n");
    std::abort();
  }
  MdlRelocateDescription(image);
  free(image);
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <typename F>
double Seconds(F f, int rounds) {
  double start = ThreadSeconds();
  for (int i = 0; i < rounds; ++i) f();
  return (ThreadSeconds() - start) / rounds;
}

void WriteMachine(winplat_testing::TempMachine& machine) {
  machine.WriteFile("C/Drivers/TV52Q179.WXD", ReadData());
  free(MdlBuildDescription(u"9.00", kDataFile, TRUE));  // writes the cache
}

void BM_ParseVersusCache(benchmark::State& state) {
  winplat_testing::TempMachine machine;
  WriteMachine(machine);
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

int main(int argc, char** argv) {
  const char* loads = std::getenv("WENX_BENCH_LOADS");
  const char* parses = std::getenv("WENX_BENCH_PARSES");
  if (loads || parses) {
    winplat_testing::TempMachine machine;
    WriteMachine(machine);
    for (int i = 0, n = loads ? std::atoi(loads) : 0; i < n; ++i) FromCache();
    for (int i = 0, n = parses ? std::atoi(parses) : 0; i < n; ++i) Parse();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
