// A driver enabled through the device object: its hooks receive the objects the host built,
// and the engine routes brush realization to it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "temp_machine.h"
#include "winplat/ddi_host.h"

namespace {

// Owns the loaded driver library. The hook table that ded points at lives inside that library, so
// ded and both function pointers are usable only until the destructor closes it.
struct FakeDriver {
  void* lib = nullptr;
  DRVENABLEDATA ded{};
  const char* (*takeLog)() = nullptr;
  ULONG (*realizeCalls)() = nullptr;

  bool Load() {
    lib = dlopen((winplat_testing::BuildLibDir() + "/ddi_fake_driver.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    auto enable = reinterpret_cast<PFN_DrvEnableDriver>(dlsym(lib, "DrvEnableDriver"));
    takeLog = reinterpret_cast<const char* (*)()>(dlsym(lib, "FakeDdiTakeLog"));
    realizeCalls = reinterpret_cast<ULONG (*)()>(dlsym(lib, "FakeDdiRealizeCalls"));
    // The driver is enabled only once all three symbols are found, so a true result means ded is
    // filled and the log can be read.
    return enable && takeLog && realizeCalls && enable(DDI_DRIVER_VERSION_NT5_01_SP1, sizeof(ded), &ded);
  }
  ~FakeDriver() {
    if (lib) dlclose(lib);
  }
};

// Each test gets a fresh device whose surface is already enabled and locked. A test must drain the
// driver log it causes and free the objects it creates, because TearDown compares both the log and
// the live object count.
class DdiDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drv.Load()) << dlerror();
    // The baseline is taken before the device exists, so the device and its surface and palette
    // must be gone again for TearDown to pass.
    live = WinplatDdiLiveObjects();
    hdev = WinplatDdiCreateDevice(&drv.ded);
    ASSERT_NE(hdev, nullptr);
    ASSERT_TRUE(WinplatDdiEnablePdev(hdev, nullptr, const_cast<LPWSTR>(u"Fake"), nullptr, &gi, &di));
    EXPECT_EQ(gi.ulHorzRes, 100u);
    EXPECT_NE(di.hpalDefault, nullptr);
    hsurf = WinplatDdiEnableSurface(hdev);
    ASSERT_NE(hsurf, nullptr);
    pso = EngLockSurface(hsurf);
    ASSERT_NE(pso, nullptr);
    // Discards the "enable;" entry written during setup, so a test compares only its own calls.
    drv.takeLog();
  }
  void TearDown() override {
    // The lock is given back before the device is destroyed, since destroying it makes the driver
    // delete the surface. The null checks here let TearDown run after a SetUp that stopped half
    // way.
    if (pso) EngUnlockSurface(pso);
    if (hdev) {
      EXPECT_TRUE(WinplatDdiDestroyDevice(hdev));
    }
    if (drv.takeLog) {
      // An exact match: the surface goes before the device, and a log entry the test left behind
      // would show up in front.
      EXPECT_EQ(std::string(drv.takeLog()), "disablesurface;disable;");
    }
    EXPECT_EQ(WinplatDdiLiveObjects(), live);  // everything the test and the driver made is gone
  }
  template <class Fn>
  Fn Hook(ULONG index) {
    // The caller must name the function type that belongs to the index, as nothing checks the
    // cast. The result is null for a function the driver does not provide.
    return reinterpret_cast<Fn>(WinplatDdiGetHook(hdev, index));
  }

  FakeDriver drv;
  ULONG live = 0;
  HDEV hdev = nullptr;
  GDIINFO gi{};
  DEVINFO di{};
  HSURF hsurf = nullptr;
  SURFOBJ* pso = nullptr;
};

TEST_F(DdiDevice, SurfaceIsTheDriversAndCarriesItsHooks) {
  EXPECT_EQ(pso->iType, STYPE_DEVICE);
  EXPECT_EQ(pso->hdev, hdev);
  EXPECT_EQ(pso->dhpdev, WinplatDdiGetPdev(hdev));
  EXPECT_NE(pso->dhpdev, nullptr);
  // The flags FakeEnableSurface passed on association. They include the stretch hook although the
  // driver's table has no such function, so flags and table are checked apart.
  EXPECT_EQ(WinplatDdiSurfaceHooks(hsurf), 0x4EBu);
  EXPECT_EQ(WinplatDdiGetHook(hdev, INDEX_DrvStretchBlt), nullptr);  // not hooked by this driver
}

TEST_F(DdiDevice, FillPathHookEnumeratesWhatTheHostBuilt) {
  // Coordinates are in sixteenths of a pixel, so 16,32 is pixel 1,2. With a cap of two, the start
  // and two line ends fill the first record and 16,320 is left for the second.
  PATHOBJ* ppo = WinplatDdiNewPath(2);
  WinplatDdiPathMoveTo(ppo, 16, 32);
  WinplatDdiPathLineTo(ppo, 160, 32);
  WinplatDdiPathLineTo(ppo, 160, 320);
  WinplatDdiPathLineTo(ppo, 16, 320);
  WinplatDdiPathClose(ppo);
  // Deliberately out of order: the enumeration has to sort by top and then left, which moves the
  // first rectangle to the end.
  const RECTL rects[3] = {{20, 5, 30, 9}, {0, 0, 10, 4}, {0, 5, 10, 9}};
  CLIPOBJ* pco = WinplatDdiNewClip(DC_COMPLEX, rects, 3, 9);
  BRUSHOBJ* solid = WinplatDdiNewSolidBrush(0x123456, 0);
  auto fill = Hook<PFN_DrvFillPath>(INDEX_DrvFillPath);
  ASSERT_NE(fill, nullptr);
  POINTL org{0, 0};
  EXPECT_TRUE(fill(pso, ppo, pco, solid, &org, 0x0D0D, FP_WINDINGMODE));
  EXPECT_EQ(std::string(drv.takeLog()),
            "fill 2;path 3:[1 16,32 160,32 160,320][a 16,320];"  // two records of at most two segment points
            "clip 3 9:(0,0,10,4)(0,5,10,9)(20,5,30,9);"   // right-down order
            "solid 123456;");
  WinplatDdiFree(solid);
  WinplatDdiFree(pco);
  EngDeletePath(ppo);
}

TEST_F(DdiDevice, BrushIsRealizedByTheDriverOncePerBrush) {
  const ULONG colors[2] = {0xFFFFFF, 0x0000FF};
  XLATEOBJ* xlo = WinplatDdiNewXlate(0, PAL_INDEXED, PAL_BGR, colors, 2, nullptr, nullptr);
  BRUSHOBJ* hatch = WinplatDdiNewHatchBrush(pso, HS_CROSS, xlo, BR_HOST_ICM);
  HBITMAP pat = EngCreateBitmap(SIZEL{12, 20}, 0, BMF_24BPP, BMF_TOPDOWN, nullptr);
  BRUSHOBJ* pattern = WinplatDdiNewPatternBrush(pso, reinterpret_cast<HSURF>(pat), nullptr, 0);
  ASSERT_TRUE(hatch && pattern);
  EXPECT_EQ(hatch->iSolidColor, 0xFFFFFFFFu);
  // The driver's counter is never reset, so the test works with the difference from here.
  const ULONG before = drv.realizeCalls();

  auto* r1 = static_cast<ULONG*>(BRUSHOBJ_pvGetRbrush(hatch));
  auto* r2 = static_cast<ULONG*>(BRUSHOBJ_pvGetRbrush(hatch));
  ASSERT_NE(r1, nullptr);
  // The second request must return the same memory, without another call into the driver.
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(r1[0], static_cast<ULONG>(HS_CROSS));
  EXPECT_EQ(r1[1], 0x0000FFu);  // the foreground through the translation
  EXPECT_EQ(WinplatDdiBrushRealizeCalls(hatch), 1u);

  auto* r3 = static_cast<ULONG*>(BRUSHOBJ_pvGetRbrush(pattern));
  ASSERT_NE(r3, nullptr);
  EXPECT_NE(r3, r1);
  // Slot 2 holds the pattern's width, here from the 12 x 20 bitmap.
  EXPECT_EQ(r3[2], 12u);  // the driver saw the pattern surface
  BRUSHOBJ_pvGetRbrush(pattern);
  // Four requests on two brushes cost two realizations, one for each brush.
  EXPECT_EQ(drv.realizeCalls() - before, 2u);

  BRUSHOBJ* solid = WinplatDdiNewSolidBrush(0xFF, 0);
  EXPECT_EQ(BRUSHOBJ_pvGetRbrush(solid), nullptr);  // solid colours are not realized
  EXPECT_EQ(drv.realizeCalls() - before, 2u);
  for (void* o : {static_cast<void*>(hatch), static_cast<void*>(pattern), static_cast<void*>(solid),
                  static_cast<void*>(xlo)}) {
    EXPECT_TRUE(WinplatDdiFree(o));
  }
  // The pattern bitmap belongs to the test, not to the brush made from it, and is deleted after
  // that brush.
  EngDeleteSurface(reinterpret_cast<HSURF>(pat));
}

TEST_F(DdiDevice, TextOutHookSeesStringFontAndGlyphs) {
  WinplatDdiFontDesc fd{};
  fd.iUniq = 5;
  // Scales 2048 design units to 24 pixels, which is the glyph height at the end of each "g" entry
  // in the log.
  fd.xform = {24.0f / 2048, 0, 0, 24.0f / 2048, 0, 0};
  fd.familyName = u"Dots";
  FONTOBJ* pfo = WinplatDdiNewFont(&fd);
  const std::u16string text = u"Hi\u4e00";  // the last one is not in the font: its default glyph draws
  const POINTL pos[3] = {{10, 40}, {28, 40}, {46, 40}};
  WinplatDdiStringDesc sd{};
  sd.codes = text.c_str();
  sd.count = 3;
  sd.positions = pos;
  // Three glyphs in batches of two make the hook go round its enumeration loop twice, with two
  // glyphs and then one.
  sd.batch = 2;
  sd.flAccel = SO_HORIZONTAL;
  sd.font = pfo;
  STROBJ* pstro = WinplatDdiNewString(&sd);
  auto textOut = Hook<PFN_DrvTextOut>(INDEX_DrvTextOut);
  ASSERT_NE(textOut, nullptr);
  // No clip object is passed, so the log ends with the glyphs.
  EXPECT_TRUE(textOut(pso, pstro, pfo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0x0D0D));
  EXPECT_EQ(std::string(drv.takeLog()), "text 3 font 5;family Dots;g 48@10,40 24;g 69@28,40 24;g 4e00@46,40 24;");
  WinplatDdiFree(pstro);
  WinplatDdiFree(pfo);
}

// Returns the host's call log and empties it. The first call only asks for the length; the buffer
// has one character more for the terminator, and the resize cuts it off again.
std::string TakeCallLog() {
  std::string log(WinplatDdiCallLog(nullptr, 0) + 1, '\0');
  log.resize(WinplatDdiCallLog(log.data(), static_cast<ULONG>(log.size())));
  WinplatDdiClearCallLog();
  return log;
}

TEST_F(DdiDevice, EngineDrawingOnTheDriversSurfaceGoesThroughItsCopyBits) {
  WinplatDdiClearCallLog();
  // Blackness over a rectangle that sticks out of the 100 x 80 surface.
  RECTL r{90, 70, 120, 95};
  ASSERT_TRUE(EngBitBlt(pso, nullptr, nullptr, nullptr, nullptr, &r, nullptr, nullptr, nullptr, nullptr, 0x0000));
  // Clipping to the surface leaves 90..100 by 70..80, so 100 black pixels. The readback is in the
  // coordinates of a temporary bitmap that starts at 0,0, the writeback in those of the device.
  EXPECT_EQ(std::string(drv.takeLog()), "readback 0,0,10,10;writeback 90,70,100,80 ink 100;");
  EXPECT_EQ(TakeCallLog(), "EngBitBlt device 90,70,100,80\n");

  // A path fill goes the same way, over the path's bounds (one pixel of margin) only.
  PATHOBJ* ppo = WinplatDdiNewPath(0);
  WinplatDdiPathMoveTo(ppo, 16 * 10, 16 * 10);
  WinplatDdiPathLineTo(ppo, 16 * 14, 16 * 10);
  WinplatDdiPathLineTo(ppo, 16 * 14, 16 * 12);
  WinplatDdiPathLineTo(ppo, 16 * 10, 16 * 12);
  WinplatDdiPathClose(ppo);
  BRUSHOBJ* black = WinplatDdiNewSolidBrush(0, 0);
  ASSERT_TRUE(EngFillPath(pso, ppo, nullptr, black, nullptr, 0x0D0D, FP_ALTERNATEMODE));
  // The box is 7 x 5 pixels, but the path covers only 10..14 by 10..12. That gives 4 x 2 = 8 inked
  // pixels, and the other 27 stay white.
  EXPECT_EQ(std::string(drv.takeLog()), "readback 0,0,7,5;writeback 9,9,16,14 ink 8;");
  EXPECT_EQ(TakeCallLog(), "EngFillPath device 9,9,16,14\n");
  WinplatDdiFree(black);
  EngDeletePath(ppo);
}

}  // namespace
