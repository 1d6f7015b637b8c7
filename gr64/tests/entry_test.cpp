// The library as GDI loads it: its exports, and a whole device driven through the engine's
// device object in vector and in raster mode.
#include <cstring>
#include <vector>

#include "gr_test_support.h"
#include "pdev_settings.h"
#include "winplat/ddi_host.h"
#include "winplat/host.h"

namespace {

// Loads the driver library by path and uses it as GDI does: through its exports, then through the
// function table that DrvEnableDriver hands out. The fixture prepares the printer, opens it and
// loads the library, in that order, and the tests share the handles and entry points it finds. One
// test takes a device through its whole life twice, in vector and in raster mode, and then unloads
// the library to compare live memory blocks with the count taken before loading. The settings code
// linked into the test is separate from the library's own.
constexpr char16_t kLibraryPath[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52D400.DLL";

class GrEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GrSetupPrinter(machine_), 1);
    printer_ = GrOpenPrinter();
    ASSERT_NE(printer_, nullptr);
    // Counted after the printer is open but before the library loads, so the difference at the end
    // belongs to the library and the devices alone.
    blocksBefore_ = WinplatGlobalBlocksLive();
    module_ = LoadLibraryW(kLibraryPath);
    ASSERT_NE(module_, nullptr);
    enableDriver_ = reinterpret_cast<PFN_DrvEnableDriver>(GetProcAddress(module_, "DrvEnableDriver"));
    queryInfo_ = reinterpret_cast<PFN_DrvQueryDriverInfo>(GetProcAddress(module_, "DrvQueryDriverInfo"));
    ASSERT_NE(enableDriver_, nullptr);
    ASSERT_NE(queryInfo_, nullptr);
  }
  // This runs even when SetUp stopped halfway, hence the null checks. The clock is released here
  // so that a test which fails early does not leave it frozen.
  void TearDown() override {
    WinplatReleaseClock();
    if (module_ != nullptr) FreeLibrary(module_);
    if (printer_ != nullptr) ClosePrinter(printer_);
  }

  // The cast is unchecked: Fn has to be the function type that belongs to the index.
  template <typename Fn>
  Fn Hook(HDEV hdev, ULONG index) {
    return reinterpret_cast<Fn>(WinplatDdiGetHook(hdev, index));
  }

  winplat_testing::TempMachine machine_;
  HANDLE printer_ = nullptr;
  HMODULE module_ = nullptr;
  ULONGLONG blocksBefore_ = 0;
  PFN_DrvEnableDriver enableDriver_ = nullptr;
  PFN_DrvQueryDriverInfo queryInfo_ = nullptr;
};

TEST_F(GrEntryTest, ExportsOnlyTheEntryPoints) {
  EXPECT_NE(GetProcAddress(module_, "DrvDisableDriver"), nullptr);
  // Driver functions such as DrvEnablePDEV are reached through the table only, so their names must
  // not be exported.
  for (const char* hidden : {"DrvEnablePDEV", "DrvTextOut", "GrIsValidPdev", "CfgCreateContext", "g_GrHookTable"})
    EXPECT_EQ(GetProcAddress(module_, hidden), nullptr) << hidden;
}

TEST_F(GrEntryTest, EnableDriverChecksVersionAndSize) {
  const struct {
    ULONG version, size;
    BOOL ok;
    DWORD error;
  } cases[] = {
      {0x30000, 16, TRUE, 0},
      {0x30101, 32, TRUE, 0},
      {0x2FFFF, 16, FALSE, ERROR_BAD_DRIVER_LEVEL},
      {0x30000, 15, FALSE, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.version << " size " << std::dec << c.size);
    // Two elements, so that the case with 32 bytes describes memory that really exists.
    DRVENABLEDATA data[2]{};
    SetLastError(0);
    EXPECT_EQ(enableDriver_(c.version, c.size, data), c.ok);
    if (!c.ok) {
      EXPECT_EQ(GetLastError(), c.error);
      EXPECT_EQ(data[0].pdrvfn, nullptr);
      continue;
    }
    // The driver reports its own version, even to a caller that passed 0x30000.
    EXPECT_EQ(data[0].iDriverVersion, 0x30101u);
    ASSERT_EQ(data[0].c, 30u);
    const ULONG order[30] = {0,  2,  1,  7,  3,  4,  33, 32, 35, 34, 57, 58, 18, 20, 14,
                             15, 16, 12, 24, 37, 13, 19, 26, 28, 27, 64, 65, 69, 53, 23};
    // Each entry carries its index in iFunc, so the table need not be sorted; the order is still
    // fixed here, and a new or moved hook means changing this list.
    for (ULONG i = 0; i < 30; ++i) {
      EXPECT_EQ(data[0].pdrvfn[i].iFunc, order[i]) << i;
      EXPECT_NE(data[0].pdrvfn[i].pfn, nullptr) << i;
    }
  }
}

TEST_F(GrEntryTest, QueryDriverInfoAnswersUserMode) {
  const struct {
    DWORD query, size;
    bool buffer;
    BOOL ok;
    DWORD error;
  } cases[] = {
      {DRVQUERY_USERMODE, 4, true, TRUE, 0},
      {DRVQUERY_USERMODE, 8, true, TRUE, 0},
      {DRVQUERY_USERMODE, 3, true, FALSE, ERROR_INSUFFICIENT_BUFFER},
      {DRVQUERY_USERMODE, 4, false, FALSE, ERROR_INSUFFICIENT_BUFFER},
      {2, 4, true, FALSE, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.query << " " << c.size << " " << c.buffer);
    // The 7 shows whether the buffer was written: a refused query must leave it alone.
    DWORD value = 7;
    DWORD needed = 0;
    SetLastError(0);
    EXPECT_EQ(queryInfo_(c.query, c.buffer ? &value : nullptr, c.size, &needed), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, DWORD(TRUE));
    } else {
      EXPECT_EQ(GetLastError(), c.error);
      EXPECT_EQ(value, 7u);
    }
    // The needed size is reported for this query even when the call fails, so a caller can ask
    // with no buffer first.
    if (c.query == DRVQUERY_USERMODE) {
      EXPECT_EQ(needed, 4u);
    }
  }
}

// GDI's whole road for one device: enable, complete, surface, (bands,) disable.
TEST_F(GrEntryTest, DrivesADeviceInVectorAndRasterMode) {
  // The library parks a released context for a moment; the clock moves past that between the
  // two devices so that the second one reads the printer's new settings.
  WinplatSetClock(1000);
  for (const LONG raster : {0, 1}) {
    SCOPED_TRACE(raster ? "raster" : "vector");
    WinplatAdvanceClock(5000);
    // The printer's settings are written with this process's own settings library.
    ASSERT_TRUE(GrStorePrinterSettings(printer_, {{kSetImagePrint, raster},
                                                  {kSetColorProcess, 1},
                                                  {kSetColor, 1},
                                                  {kSetExtOutputEMFSpool, 0}}));
    DRVENABLEDATA data{};
    ASSERT_TRUE(enableDriver_(DDI_DRIVER_VERSION_NT5_01, sizeof(data), &data));
    HDEV hdev = WinplatDdiCreateDevice(&data);
    ASSERT_NE(hdev, nullptr);
    GDIINFO gdi{};
    DEVINFO dev{};
    ASSERT_TRUE(WinplatDdiEnablePdev(hdev, nullptr, const_cast<LPWSTR>(kGrPrinterName), printer_, &gdi, &dev));
    EXPECT_EQ(gdi.ulVersion, 0x500u);
    EXPECT_EQ(gdi.ulLogPixelsX, 600u);
    EXPECT_GT(gdi.ulHorzRes, 4000u);
    EXPECT_EQ(gdi.cBitsPixel, 1u);
    EXPECT_EQ(gdi.ulNumColors, 2u);
    // Both rounds are monochrome with 1 bit per pixel, so among these GDIINFO values only the
    // halftone format tells the modes apart.
    EXPECT_EQ(gdi.ulHTOutputFormat, ULONG(raster ? HT_FORMAT_1BPP : HT_FORMAT_24BPP));
    // The settings merge of the device turns EMF spooling on, so GDI keeps its journal.
    EXPECT_EQ(dev.flGraphicsCaps, raster ? FLONG(0x430 | GCAPS_FORCEDITHER) : FLONG(0x1F));
    EXPECT_EQ(dev.cFonts, 0u);
    EXPECT_NE(dev.hpalDefault, nullptr);

    HSURF surface = WinplatDdiEnableSurface(hdev);
    ASSERT_NE(surface, nullptr);
    // Only raster mode prints in bands; in vector mode GDI gets a surface for the whole page.
    EXPECT_EQ(WinplatDdiIsBandingSurface(surface), raster != 0);
    EXPECT_EQ(WinplatDdiSurfaceHooks(surface), raster ? FLONG(0xB) : FLONG(0x4EB | HOOK_STRETCHBLTROP));
    if (raster) {
      auto startBanding = Hook<PFN_DrvStartBanding>(hdev, INDEX_DrvStartBanding);
      auto nextBand = Hook<PFN_DrvNextBand>(hdev, INDEX_DrvNextBand);
      SURFOBJ* so = EngLockSurface(surface);
      ASSERT_NE(so, nullptr);
      POINTL origin{};
      // The band loop is driven as on a direct device.
      reinterpret_cast<Pdev*>(WinplatDdiGetPdev(hdev))->emfSpooling = 0;
      ASSERT_TRUE(startBanding(so, &origin));
      int bands = 0;
      // A negative y marks the end of the page. The limit of 100 keeps a driver that never reports
      // it from hanging the test.
      while (origin.y >= 0 && bands < 100) {
        ++bands;
        nextBand(so, &origin);
      }
      // Rounded up, so a partly filled last band counts: 6000 rows in bands of 1024 give 7023 /
      // 1024, which is 6.
      EXPECT_EQ(bands, LONG(gdi.ulVertRes + so->sizlBitmap.cy - 1) / so->sizlBitmap.cy);
      EngUnlockSurface(so);
    }
    EXPECT_TRUE(WinplatDdiDestroyDevice(hdev));
  }
  FreeLibrary(module_);
  // Cleared so that TearDown does not free the library a second time.
  module_ = nullptr;
  // Sweeps the contexts parked by this process's own settings library, which would otherwise count
  // as leaks.
  CfgSweepContextCaches(TRUE);
  EXPECT_EQ(WinplatGlobalBlocksLive(), blocksBefore_);
}

}  // namespace
