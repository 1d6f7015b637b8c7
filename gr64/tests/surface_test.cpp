// Surfaces and the band loop, on a device object of the engine as GDI drives it.
#include <cstring>
#include <vector>

#include "gr_test_support.h"
#include "pdev_settings.h"
#include "winplat/ddi_host.h"
#include "winplat/host.h"

namespace {

class GrSurfaceTest : public GrMachineTest {
 protected:
  void TearDown() override {
    if (hdev_ != nullptr) WinplatDdiDestroyDevice(hdev_);
    GrMachineTest::TearDown();
  }

  // A device on the engine for the printer's current settings.
  Pdev* Enable() {
    DRVENABLEDATA data{};
    EXPECT_TRUE(DrvEnableDriver(DDI_DRIVER_VERSION_NT5, sizeof(data), &data));
    hdev_ = WinplatDdiCreateDevice(&data);
    GDIINFO gdi{};
    DEVINFO dev{};
    if (!WinplatDdiEnablePdev(hdev_, nullptr, const_cast<LPWSTR>(kGrPrinterName), printer_, &gdi, &dev))
      return nullptr;
    return reinterpret_cast<Pdev*>(WinplatDdiGetPdev(hdev_));
  }

  // A raster device whose page is `width` x `height` pixels, with its band surface.
  Pdev* EnableRaster(LONG width, LONG height, LONG colorProcess = 1, LONG color = 1) {
    EXPECT_TRUE(GrStorePrinterSettings(printer_, {{kSetImagePrint, 1},
                                                  {kSetColorProcess, colorProcess},
                                                  {kSetColor, color},
                                                  {kSetExtOutputEMFSpool, 0}}));
    Pdev* pdev = Enable();
    if (pdev == nullptr) return nullptr;
    // Every settings merge turns EMF spooling on; the band loop is measured on a direct device.
    pdev->emfSpooling = 0;
    pdev->pageWidthPixels = width;
    pdev->pageHeightPixels = height;
    surface_ = WinplatDdiEnableSurface(hdev_);
    return pdev;
  }

  // The band bytes: every byte 0xFF.
  static bool IsWhite(SURFOBJ* band) {
    const auto* bits = static_cast<const BYTE*>(band->pvBits);
    for (ULONG i = 0; i < band->cjBits; ++i)
      if (bits[i] != 0xFF) return false;
    return true;
  }

  HDEV hdev_ = nullptr;
  HSURF surface_ = nullptr;
};

TEST_F(GrSurfaceTest, VectorSurfaceIsTheDevicesOwn) {
  const struct {
    const char* name;
    LONG noStretchRop, monoSwitch, colorProcess, color;
    FLONG hooks;
    ULONG format;
  } cases[] = {
      {"colour", 0, 0, 2, 2, 0x4EB | HOOK_STRETCHBLTROP, BMF_24BPP},
      {"no StretchBltROP", 1, 0, 2, 2, 0x4EB, BMF_24BPP},
      {"monochrome, 1-bit switch", 0, 1, 1, 1, 0x4EB | HOOK_STRETCHBLTROP, BMF_1BPP},
      {"monochrome", 0, 0, 1, 1, 0x4EB | HOOK_STRETCHBLTROP, BMF_24BPP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(GrStorePrinterSettings(printer_, {{kSetImagePrint, 0},
                                                  {kSetHiddenFunc5, c.noStretchRop},
                                                  {kSetHiddenFunc30, c.monoSwitch},
                                                  {kSetColorProcess, c.colorProcess},
                                                  {kSetColor, c.color}}));
    Pdev* pdev = Enable();
    ASSERT_NE(pdev, nullptr);
    HSURF surface = WinplatDdiEnableSurface(hdev_);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(pdev->surface, surface);
    EXPECT_EQ(WinplatDdiSurfaceHooks(surface), c.hooks);
    EXPECT_FALSE(WinplatDdiIsBandingSurface(surface));
    SURFOBJ* so = EngLockSurface(surface);
    ASSERT_NE(so, nullptr);
    EXPECT_EQ(so->iType, STYPE_DEVICE);
    EXPECT_EQ(so->iBitmapFormat, c.format);
    EXPECT_EQ(so->sizlBitmap.cx, pdev->printableWidth);
    EXPECT_EQ(so->sizlBitmap.cy, pdev->printableLength);
    EXPECT_EQ(so->dhpdev, reinterpret_cast<DHPDEV>(pdev));
    EngUnlockSurface(so);
    WinplatDdiDestroyDevice(hdev_);
    hdev_ = nullptr;
  }
}

TEST_F(GrSurfaceTest, BandBitmapSize) {
  const struct {
    const char* name;
    LONG width, height, colorProcess, color;
    LONG bandHeight;
    ULONG format;
  } cases[] = {
      // 620 bytes a 1-bit row, 495 rows in the budget: 15 x 32 + 32.
      {"A4 width, 1 bit", 4960, 7016, 1, 1, 512, BMF_1BPP},
      {"A4 width, 24 bit", 4960, 7016, 2, 2, 512, BMF_24BPP},
      {"narrow page", 1000, 7016, 1, 1, 2432, BMF_1BPP},
      {"very narrow page: the whole page", 100, 7016, 1, 1, 7016, BMF_1BPP},
      {"page lower than a band", 4960, 300, 1, 1, 300, BMF_1BPP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pdev* pdev = EnableRaster(c.width, c.height, c.colorProcess, c.color);
    ASSERT_NE(pdev, nullptr);
    ASSERT_NE(surface_, nullptr);
    EXPECT_TRUE(WinplatDdiIsBandingSurface(surface_));
    EXPECT_EQ(WinplatDdiSurfaceHooks(surface_), FLONG(0xB));
    SURFOBJ* so = EngLockSurface(surface_);
    ASSERT_NE(so, nullptr);
    EXPECT_EQ(so->iType, STYPE_BITMAP);
    EXPECT_EQ(so->iBitmapFormat, c.format);
    EXPECT_EQ(so->sizlBitmap.cx, c.width);
    EXPECT_EQ(so->sizlBitmap.cy, c.bandHeight);
    EXPECT_EQ(so->lDelta, c.format == BMF_1BPP ? (c.width + 31) / 32 * 4 : (c.width * 3 + 3) / 4 * 4);
    EngUnlockSurface(so);
    WinplatDdiDestroyDevice(hdev_);
    hdev_ = nullptr;
  }
}

TEST_F(GrSurfaceTest, NoSurfaceForAnEmptyPageOrAFailedBitmap) {
  ASSERT_NE(EnableRaster(4960, 0), nullptr);
  EXPECT_EQ(surface_, nullptr);
  WinplatDdiDestroyDevice(hdev_);
  hdev_ = nullptr;
  WinplatDdiFailBitmapAt(1);
  Pdev* pdev = EnableRaster(4960, 7016);
  WinplatDdiFailBitmapAt(0);
  ASSERT_NE(pdev, nullptr);
  EXPECT_EQ(surface_, nullptr);
  EXPECT_EQ(pdev->surface, nullptr);
}

// The band loop walks down the page; the band that reaches the bottom edge is the last one, and
// after it the page is sent.
TEST_F(GrSurfaceTest, BandLoopCoversThePageOnce) {
  const struct {
    LONG height;
    std::vector<LONG> bandTops;
  } cases[] = {
      {1024, {0, 512}},  // exactly two bands: no white band below the page
      {1000, {0, 512}},
      {1025, {0, 512, 1024}},
      {512, {0}},
      {300, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    Pdev* pdev = EnableRaster(4960, c.height);
    ASSERT_NE(pdev, nullptr);
    ASSERT_NE(surface_, nullptr);
    SURFOBJ* so = EngLockSurface(surface_);
    POINTL origin{7, 7};
    ASSERT_TRUE(DrvStartBanding(so, &origin));
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_TRUE(IsWhite(so));
    std::vector<LONG> tops;
    BOOL answer = TRUE;
    for (int guard = 0; guard < 10 && origin.y >= 0; ++guard) {
      tops.push_back(origin.y);
      std::memset(so->pvBits, 0x00, so->cjBits);  // what GDI drew into the band
      answer = DrvNextBand(so, &origin);
      EXPECT_TRUE(IsWhite(so));
      if (origin.y >= 0) {
        EXPECT_TRUE(answer);
      }
    }
    EXPECT_EQ(tops, c.bandTops);
    EXPECT_EQ(origin.x, -1);
    EXPECT_EQ(origin.y, -1);
    EXPECT_EQ(pdev->bandCounter, LONG(c.bandTops.size()));
    // After the last band the answer is the page's: no page can be sent yet.
    EXPECT_FALSE(answer);
    EngUnlockSurface(so);
    WinplatDdiDestroyDevice(hdev_);
    hdev_ = nullptr;
  }
}

// The send whitens the band's rows as it reads them: one that runs out of memory part of the way
// (its first, second or third block of rows cannot be had) still hands back a white band, and a
// band whose rows were already whitened is not sent again from them.
TEST_F(GrSurfaceTest, ABandSendThatStopsEarlyLeavesTheBandWhite) {
  for (ULONGLONG failAt : {1, 2, 3}) {
    SCOPED_TRACE(failAt);
    Pdev* pdev = EnableRaster(4960, 7016, 2, 2);
    ASSERT_NE(pdev, nullptr);
    ASSERT_NE(surface_, nullptr);
    SURFOBJ* so = EngLockSurface(surface_);
    POINTL origin{};
    ASSERT_TRUE(DrvStartBanding(so, &origin));
    std::memset(so->pvBits, 0x00, so->cjBits);  // what GDI drew into the band
    WinplatFailGlobalAllocAt(failAt);
    DrvNextBand(so, &origin);
    WinplatFailGlobalAllocAt(0);
    EXPECT_TRUE(IsWhite(so));
    EngUnlockSurface(so);
    WinplatDdiDestroyDevice(hdev_);
    hdev_ = nullptr;
  }
}

// With an EMF journal, banding starts the page itself unless it was started already.
TEST_F(GrSurfaceTest, BandingStartsThePageWithEmfSpooling) {
  Pdev* pdev = EnableRaster(4960, 7016);
  ASSERT_NE(surface_, nullptr);
  SURFOBJ* so = EngLockSurface(surface_);
  POINTL origin{};
  pdev->emfSpooling = 1;
  pdev->pageStarted = 0;
  EXPECT_FALSE(DrvStartBanding(so, &origin));  // the page could not be started
  pdev->pageStarted = 1;
  EXPECT_TRUE(DrvStartBanding(so, &origin));
  EXPECT_EQ(pdev->pageStarted, 1);
  pdev->emfSpooling = 0;
  pdev->pageStarted = 0;
  EXPECT_TRUE(DrvStartBanding(so, &origin));
  EXPECT_FALSE(DrvStartBanding(so, nullptr));
  EXPECT_FALSE(DrvNextBand(so, nullptr));
  EngUnlockSurface(so);
}

TEST_F(GrSurfaceTest, DisableSurfaceDeletesIt) {
  Pdev* pdev = EnableRaster(4960, 7016);
  ASSERT_NE(surface_, nullptr);
  const ULONG objects = WinplatDdiLiveObjects();
  DrvDisableSurface(reinterpret_cast<DHPDEV>(pdev));
  EXPECT_EQ(pdev->surface, nullptr);
  EXPECT_EQ(WinplatDdiLiveObjects(), objects - 1);
  DrvDisableSurface(reinterpret_cast<DHPDEV>(pdev));
  EXPECT_EQ(WinplatDdiLiveObjects(), objects - 1);
}

}  // namespace
