// Raster band throughput: a full page of 24-bit bands sent through the band loop (each band leaves
// as one image through the copy pipeline) into an output that only counts, against memcpy of one
// band's bytes repeated once per band of the page (the last band only as deep as the page), so
// that both sides work on a band-sized buffer that stays as warm in the cache. The program prints
// the ratio of the two, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_ratio.h"
#include "clip_cache.h"
#include "hooks.h"
#include "pdev.h"
#include "stream_writer.h"
#include "winplat/ddi_host.h"

namespace {

constexpr LONG kPageWidth = 2480;   // A4 at 300 dots per inch
constexpr LONG kPageHeight = 3508;
constexpr LONG kBandHeight = 992;   // what the band rule gives for this width

BOOL WINAPI CountingWrite(HANDLE output, PVOID /*bytes*/, DWORD length, DWORD* written) {
  *static_cast<ULONGLONG*>(output) += length;
  *written = length;
  return TRUE;
}

// A raster device on the engine with its band bitmap and a counting output.
class BandDevice {
 public:
  BandDevice() {
    pool_ = GrCreatePool();
    pdev_ = static_cast<Pdev*>(GrPoolAlloc(pool_, sizeof(Pdev)));
    std::memset(pdev_, 0, sizeof(Pdev));
    pdev_->signature = pdev_->lastSignature = kPdevSignature;
    pdev_->pool = pool_;
    pdev_->resolution = 300;
    pdev_->color = 2;
    pdev_->machineColor = 1;
    pdev_->rasterMode = 1;
    pdev_->pageHeightPixels = kPageHeight;
    pdev_->pageWidthPixels = kPageWidth;
    pdev_->commands.pdev = pdev_;
    pdev_->commands.outputModule = reinterpret_cast<HMODULE>(&counted);
    pdev_->commands.outputHandle = &counted;
    pdev_->commands.writeFunction = CountingWrite;
    pdev_->clipCache = GrCreateClipCache(pdev_);
    DRVENABLEDATA data{};
    DrvEnableDriver(DDI_DRIVER_VERSION_NT5, sizeof(data), &data);
    engine_ = WinplatDdiCreateDevice(&data);
    WinplatDdiSetPdev(engine_, reinterpret_cast<DHPDEV>(pdev_));
    pdev_->engineDevice = engine_;
    band_ = reinterpret_cast<HSURF>(
        EngCreateBitmap(SIZEL{kPageWidth, kBandHeight}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr));
    EngAssociateSurface(band_, engine_, HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT);
    pdev_->surface = band_;
    surface_ = EngLockSurface(band_);
    GrResetCommandBuffer(&pdev_->commands);
  }
  ~BandDevice() {
    EngUnlockSurface(surface_);
    EngDeleteSurface(band_);
    WinplatDdiDestroyDevice(engine_);
    GrFreeClipCache(pdev_, pdev_->clipCache);
    GrDestroyPool(pool_);
  }

  // One page: every band drawn (a byte pattern) and sent.
  bool SendPage() {
    POINTL origin{0, 0};
    if (!DrvStartBanding(surface_, &origin)) return false;
    while (origin.y >= 0) {
      std::memset(surface_->pvBits, 0x5A, surface_->cjBits);
      if (!DrvNextBand(surface_, &origin) && origin.y >= 0) return false;
    }
    return true;
  }

  ULONGLONG counted = 0;

 private:
  PdevPool* pool_ = nullptr;
  Pdev* pdev_ = nullptr;
  HDEV engine_ = nullptr;
  HSURF band_ = nullptr;
  SURFOBJ* surface_ = nullptr;
};

// The bytes of a page's pixels, and of a band's.
constexpr size_t kRowBytes = size_t((kPageWidth * 3 + 3) & ~3);
constexpr size_t kPageBytes = kRowBytes * kPageHeight;
constexpr size_t kBandBytes = kRowBytes * kBandHeight;

void BM_RasterPageThroughBands(benchmark::State& state) {
  BandDevice device;
  for (auto _ : state) {
    if (!device.SendPage()) {
      state.SkipWithError("the band loop failed");
      break;
    }
  }
  benchmark::DoNotOptimize(device.counted);
  state.SetBytesProcessed(int64_t(state.iterations() * kPageBytes));
  // Bytes that reached the output per page: the page's pixels and the commands around them.
  if (state.iterations() > 0) state.counters["sent_per_page"] = double(device.counted) / double(state.iterations());
}
BENCHMARK(BM_RasterPageThroughBands)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfTheBands(benchmark::State& state) {
  std::vector<BYTE> source(kBandBytes, 0x5A), target(kBandBytes);
  for (auto _ : state) {
    for (LONG top = 0; top < kPageHeight; top += kBandHeight) {
      const LONG rows = kPageHeight - top < kBandHeight ? kPageHeight - top : kBandHeight;
      std::memcpy(target.data(), source.data(), kRowBytes * size_t(rows));
      benchmark::DoNotOptimize(target.data());
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations() * kPageBytes));
}
BENCHMARK(BM_MemcpyOfTheBands)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double bands = reporter.Of("BM_RasterPageThroughBands");
  const double copy = reporter.Of("BM_MemcpyOfTheBands");
  if (bands > 0 && copy > 0)
    std::printf("raster page through the band loop / memcpy of its bands: %.1fx\n", bands / copy);
  benchmark::Shutdown();
  return 0;
}
