// Commands reserved in the device's command buffer and flushed as command records through a write
// function that only counts, against memcpy of the same bytes; the time of the first over the
// time of the second is reported as the counter "time_x_memcpy" (the goal: at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "pdev.h"
#include "stream_writer.h"

namespace {

BOOL WINAPI CountingWrite(HANDLE output, PVOID /*bytes*/, DWORD length, DWORD* written) {
  *static_cast<ULONGLONG*>(output) += length;
  *written = length;
  return TRUE;
}

// Sizes of a page's commands: state commands, rectangles, text, glyphs and small images.
constexpr DWORD kSizes[] = {4, 8, 12, 16, 24, 40, 40, 64, 36, 256, 1024, 4096};

void BM_CommandsFlushedVsMemcpy(benchmark::State& state) {
  const size_t commands = size_t(state.range(0));
  std::vector<DWORD> sizes(commands);
  size_t total = 0;
  for (size_t i = 0; i < commands; ++i) total += sizes[i] = kSizes[i % std::size(kSizes)];
  std::vector<BYTE> source(total, 0x5A), target(total);

  PdevPool* pool = GrCreatePool();
  auto* pdev = static_cast<Pdev*>(GrPoolAlloc(pool, sizeof(Pdev)));
  std::memset(pdev, 0, sizeof(Pdev));
  pdev->pool = pool;
  ULONGLONG counted = 0;
  pdev->commands.pdev = pdev;
  pdev->commands.outputModule = reinterpret_cast<HMODULE>(&counted);
  pdev->commands.outputHandle = &counted;
  pdev->commands.writeFunction = CountingWrite;

  using Clock = std::chrono::steady_clock;
  double bufferSeconds = 0, memcpySeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::memcpy(target.data(), source.data(), total);
    benchmark::DoNotOptimize(target.data());
    const auto t1 = Clock::now();
    GrResetCommandBuffer(&pdev->commands);
    const BYTE* from = source.data();
    for (DWORD size : sizes) {
      BYTE* at = GrReserveCommand(&pdev->commands, size);
      std::memcpy(at, from, size);
      from += size;
    }
    GrFlushCommands(&pdev->commands);
    const auto t2 = Clock::now();
    memcpySeconds += std::chrono::duration<double>(t1 - t0).count();
    bufferSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  benchmark::DoNotOptimize(counted);
  GrDestroyPool(pool);
  state.SetBytesProcessed(int64_t(state.iterations() * total));
  state.counters["time_x_memcpy"] = memcpySeconds > 0 ? bufferSeconds / memcpySeconds : 0;
}
BENCHMARK(BM_CommandsFlushedVsMemcpy)->Arg(1000)->Arg(20000);

}  // namespace

BENCHMARK_MAIN();
