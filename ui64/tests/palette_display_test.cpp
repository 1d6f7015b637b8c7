// The painters on an 8-bit palette display. The palette-display flag is decided once per process,
// so these tests run in a binary of their own, on a machine whose display has 8 bits.
#include <string>

#include "core/settings_store.h"
#include "picture_fixtures.h"
#include "sheets/bitmap_paint.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"

namespace {

// A COLORREF is laid out 0x00BBGGRR, so 0x3300CC is red 0xCC, green 0, blue 0x33.
constexpr COLORREF kKey = 0x3300CC, kGreen = RGB(0, 200, 0);

class UiPaletteDisplayTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    // Must be set before anything asks for the palette-display flag, because the first answer
    // holds for the whole process.
    ASSERT_TRUE(WinplatSetMachineSetting("display_bits", "8"));
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    CfgSetSettingValue(context_, 234, 1);
  }
  void TearDown() override {
    CfgDestroyContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }
  DriverContext* context_ = nullptr;
};

TEST_F(UiPaletteDisplayTest, AdjustedPicturesGoThroughARealizedPaletteThatIsThenDeleted) {
  ASSERT_TRUE(ShtIsPaletteDisplay());
  // All four pixels use index 1, so the picture is plain kGreen and kKey fills only table entry 0.
  ASSERT_EQ(UiresWriteResourceImage(StoGetResourceDllPath(context_),
                                    {picture_fixtures::Bitmap(6205, picture_fixtures::Dib(8, {kKey, kGreen}, {{1, 1}, {1, 1}}))}),
            1);
  HDC screen = GetDC(nullptr);
  HDC target = CreateCompatibleDC(screen);
  // Made from the screen DC: a new memory DC holds a 1 x 1 monochrome bitmap, and a surface
  // compatible with that would have no colours.
  HBITMAP surface = CreateCompatibleBitmap(screen, 4, 4);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(target, surface);

  // The palette block: entries set one by one, then made, selected and realized as a whole.
  ShtSetPreviewPaletteEntry(target, 0, RGB(1, 2, 3));
  ShtSetPreviewPaletteEntry(target, 255, RGB(250, 251, 252));
  // Index -1 sets no entry; it selects the finished palette and returns the one it replaced, so
  // the new one is fetched from the DC.
  HPALETTE previous = ShtSetPreviewPaletteEntry(target, -1, 0);
  ASSERT_NE(previous, nullptr);
  HPALETTE made = static_cast<HPALETTE>(GetCurrentObject(target, OBJ_PAL));
  PALETTEENTRY entries[256] = {};
  ASSERT_EQ(GetPaletteEntries(made, 0, 256, entries), 256u);
  EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), RGB(1, 2, 3));
  EXPECT_EQ(RGB(entries[255].peRed, entries[255].peGreen, entries[255].peBlue), RGB(250, 251, 252));
  // SelectPalette hands back the palette it replaces, here the made one, which is deleted once out
  // of the DC and before the baseline count below.
  DeleteObject(SelectPalette(target, previous, FALSE));

  const ULONG palettes = WinplatGdiLiveObjects(OBJ_PAL);
  const LONG lighter[6] = {70, 50, 50, 50, 50, 50};
  ShtSetPreviewAdjustment(context_, lighter);
  const RECT rect{0, 0, 4, 4};
  ShtPaintBitmap(context_, nullptr, target, &rect, 0, 0, ShtPictureById(6205), kPictureAdjustedBase, TRUE);
  // An equal count means the painter left no palette of its own behind.
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_PAL), palettes);
  EXPECT_EQ(GetCurrentObject(target, OBJ_PAL), previous);
  const COLORREF adjusted = ShtAdjustPreviewColour(context_, kGreen, FALSE);
  // The expected colour is computed while the adjustment is still in force, then matched to what
  // the DC can show.
  EXPECT_EQ(WinplatGetDCPixel(target, 1, 1), GetNearestColor(target, adjusted));
  ShtResetPreviewAdjustment(context_);

  // The surface must leave the DC before it can be deleted.
  SelectObject(target, old);
  DeleteObject(surface);
  DeleteDC(target);
}

}  // namespace
