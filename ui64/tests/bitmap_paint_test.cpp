// The bitmap painter on small pictures with exact pixels: key colours, backgrounds (plain, theme,
// layers), combination, composition and stretching, colour adjustment, the picture sources and the
// paint-DC pair; every GDI object made is released.
#include "sheets/bitmap_paint.h"

#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "base/ui_work_area.h"
#include "core/extension_modules.h"
#include "db/setting_ids.h"
#include "drawing_fixture.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "db/pictures.h"
#include "model/model_blob.h"
#include "model/model_parse.h"
#include "picture_fixtures.h"
#include "printer/work_paths.h"
#include "sheets/illustration.h"
#include "sheets/resource_libs.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"

namespace {

using namespace picture_fixtures;

// A COLORREF holds blue, green and red from the high byte down, so this value is red 0xCC, green 0
// and blue 0x33.
constexpr COLORREF kKey = 0x3300CC;
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255), kWhite = RGB(255, 255, 255), kGrey = RGB(128, 128, 128);
// Differs from the grey that most targets start with, so a pixel tells apart "background painted
// here" (10, 20, 30) and "never touched" (128, 128, 128).
constexpr COLORREF kMagenta = RGB(255, 0, 255), kBackground = RGB(10, 20, 30);

// 4 x 4 on the key colour with a 2 x 2 centre of entry 1.
std::vector<BYTE> KeyedSquare(COLORREF centre) {
  // Rows are listed top first and each number is a palette index. Drawn at (2, 2), the picture
  // covers pixels 2 to 5 each way, and its centre covers 3 to 4.
  return Dib(8, {kKey, centre}, {{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}});
}

// Gives each test a context with two small resource libraries written for it, and a grey target to
// paint on. The count of live GDI objects is taken as the last step of SetUp and compared in
// TearDown, so whatever a test creates has to be gone by then.
class UiBitmapPaintTest : public PaintTargetTest<UiMachineTest> {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    // With 1 the adjusted base picture keeps its colours. The colour adjustment test switches this
    // to 0 to get greys instead.
    CfgSetSettingValue(context_, kSetMachineTypeColor, 1);
    // A 147 x 123 base: green left of column 73, yellow from there on.
    std::vector<std::vector<BYTE>> base(123, std::vector<BYTE>(147, 2));
    // Columns 0 to 72 get entry 1 and the other 74 keep entry 2. No pixel uses entry 0, the key
    // colour, so this base has no transparent pixel. Stretched to double width, the colours change
    // at x = 146.
    for (auto& row : base) std::fill(row.begin(), row.begin() + 73, BYTE(1));
    std::vector<UiresResource> language = {
        Bitmap(6010, KeyedSquare(kRed)),
        // 4-bit: white ground (its bottom-left pixel), a blue centre and one pixel of the 8-bit key colour.
        Bitmap(6011, Dib(4, {kWhite, kBlue, kKey}, {{2, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}})),
        Bitmap(6001, KeyedSquare(kGreen)),
        Bitmap(6205, Dib(8, {kKey, kGreen, kYellow}, base)),
    };
    ASSERT_EQ(UiresWriteResourceImage(StoGetResourceDllPath(context_), language), 1);
    // A separate library from the one above: 6420 is a single plain colour and 6421 is a cyan
    // diagonal on the key colour. Which library holds a picture matters to the lookup by name,
    // tested further down.
    std::vector<UiresResource> common = {
        Bitmap(6420, Plain(kMagenta)),
        Bitmap(6421, Dib(8, {kKey, kCyan}, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})),
    };
    ASSERT_EQ(UiresWriteResourceImage(PrnGetCommonResourceDllPath(context_), common), 1);
    ShtSetPictureBackground(context_, kBackground);
    // Has to stay last, so that objects created while setting up do not count as new.
    RecordLiveObjects();
  }
  void TearDown() override {
    // The target goes first, because its own objects would otherwise be counted. The context is
    // destroyed only after the check, so an object that painting leaves held by the context is
    // reported as well.
    DropTarget();
    ExpectNoNewObjects();
    CfgDestroyContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }

  // Without a host and with noTheme set, the transparent pixels take the plain background colour.
  // The default position leaves a border of two pixels around a 4 x 4 picture in the 8 x 8
  // rectangle, which shows what happens outside the picture.
  void Paint(DWORD id, DWORD flags, int x = 2, int y = 2, const ShtPictureHost* host = nullptr, BOOL noTheme = TRUE) {
    const RECT rect{0, 0, 8, 8};
    ShtPaintBitmap(context_, host, target_, &rect, x, y, ShtPictureById(id), flags, noTheme);
  }

  DriverContext* context_ = nullptr;
};

struct Pixel {
  int x, y;
  COLORREF colour;
};

TEST_F(UiBitmapPaintTest, TheKeyColourIsTransparentByThePicturesFormat) {
  struct Case {
    DWORD id;
    std::vector<Pixel> pixels;
  } cases[] = {
      // 8 bits: 0x3300CC is transparent; the whole rectangle shows the background.
      {6010, {{0, 0, kBackground}, {2, 2, kBackground}, {3, 3, kRed}, {4, 4, kRed}, {5, 5, kBackground}}},
      // 4 bits: the bottom-left pixel's white is transparent, and 0x3300CC is an ordinary colour.
      {6011, {{2, 5, kBackground}, {5, 2, kBackground}, {3, 3, kBlue}, {2, 2, kKey}, {7, 7, kBackground}}},
  };
  // Both pictures contain 0x3300CC, but only the 8-bit one loses it. In 6011 the pixel at (2, 2)
  // is the picture's top-left one and keeps that colour, while (2, 5) is its bottom-left one,
  // whose white decides what is transparent.
  for (const Case& k : cases) {
    Target(8, 8, kGrey);
    Paint(k.id, 0);
    for (const Pixel& p : k.pixels) EXPECT_EQ(At(p.x, p.y), p.colour) << k.id << " at " << p.x << "," << p.y;
  }
}

// The layer's diagonal falls on (2, 2) to (5, 5). At (4, 3) the layer has the key colour, so the
// first picture's red must remain. At (3, 2) both have it, so the background from the first call
// remains. A layer that painted its own background would wipe out the red.
TEST_F(UiBitmapPaintTest, ALayerShowsWhatIsDrawnThroughItsTransparentPixels) {
  Target(8, 8, kGrey);
  Paint(6010, 0);
  Paint(6421, kPictureLayer);
  const Pixel pixels[] = {{2, 2, kCyan}, {3, 3, kCyan}, {4, 3, kRed}, {3, 4, kRed}, {3, 2, kBackground}, {0, 0, kBackground}};
  for (const Pixel& p : pixels) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// These modes paint no background and give the key colour no special role. Against the grey
// 0x808080, AND turns the key 0x3300CC into 0x000080. Merge-paint inverts it to 0xCCFF33 and then
// ORs it to 0xCCFFB3. The 0xFFFFFF mask drops the top byte that the inversion sets, since a colour
// read back has only 24 bits.
TEST_F(UiBitmapPaintTest, TheFlagsChooseHowThePictureIsCombined) {
  struct Case {
    DWORD flags;
    COLORREF corner;  // the key-coloured corner of the picture at (2, 2)
    COLORREF centre;  // its red centre at (3, 3)
  } cases[] = {
      {kPictureOpaque, kKey, kRed},
      {kPictureAnd, kKey & kGrey, kRed & kGrey},
      {kPictureMergePaint, (~kKey & 0xFFFFFF) | kGrey, (~kRed & 0xFFFFFF) | kGrey},
  };
  for (const Case& k : cases) {
    Target(8, 8, kGrey);
    Paint(6010, k.flags);
    EXPECT_EQ(At(2, 2), k.corner) << k.flags;
    EXPECT_EQ(At(3, 3), k.centre) << k.flags;
    EXPECT_EQ(At(0, 0), kGrey) << k.flags;  // outside the picture the target stays
  }
}

TEST_F(UiBitmapPaintTest, PicturesOutsideEveryRangeDrawNothing) {
  Target(8, 8, kGrey);
  // With flags 0 a known picture would fill the whole rectangle with the background first. The
  // diagonal staying grey shows that not even this fill happens for these ids.
  for (DWORD id : {220u, 221u, 222u, 10001u}) Paint(id, 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At(i, i), kGrey);
}

TEST_F(UiBitmapPaintTest, OnAThemedPageTheTransparentPixelsShowTheTabPane) {
  WinplatUserReset();
  HWND page = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND control = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 20, 20, 8, 8, page, nullptr, nullptr, nullptr);
  ASSERT_TRUE(page != nullptr && control != nullptr);
  // The untinted cases must then show the ordinary button face, a colour the theme check below
  // does not accept.
  ShtSetPictureBackground(context_, GetSysColor(COLOR_BTNFACE));
  WinplatSetCommonControlsVersion(6, 0);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  struct Case {
    const char* name;
    BOOL theme;
    BOOL modal;
    DWORD version;
    bool themed;
  } cases[] = {{"theme", TRUE, FALSE, 6, true},
               {"modal sub-dialog", TRUE, TRUE, 6, false},
               {"common controls 5", TRUE, FALSE, 5, false},
               {"no theme module", FALSE, FALSE, 6, false}};
  // The first case meets every condition for the themed background, and each later one takes away
  // a single condition: not a modal sub-dialog, common controls 6, a theme module present. Red at
  // (3, 3) holds in all of them, as the theme only concerns the transparent pixels.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WinplatInstallTestTheme(k.theme);
    WinplatSetCommonControlsVersion(k.version, 0);
    Target(8, 8, kGrey);
    const ShtPictureHost host{page, control, k.modal};
    Paint(6010, 0, 2, 2, &host, FALSE);
    EXPECT_EQ(At(3, 3), kRed);
    // Only the coordinates are used here. (0, 0) and (7, 6) lie outside the picture and (2, 2) is
    // one of its key pixels, so the fill and the transparency are both covered.
    for (const Pixel& p : {Pixel{0, 0, 0}, Pixel{2, 2, 0}, Pixel{7, 6, 0}}) {
      const COLORREF c = At(p.x, p.y);
      if (k.themed) {
        // Either colour counts as the tab pane, so the test does not depend on which of the two
        // lands on a given pixel.
        EXPECT_TRUE(c == RGB(0xD8, 0xE4, 0xF0) || c == RGB(0x50, 0x78, 0xA0)) << std::hex << c;
      } else {
        EXPECT_EQ(c, face);
      }
    }
  }
  // Theme and version are set by global calls and not on the context, so they have to be put back
  // here or they would carry over into later tests.
  WinplatInstallTestTheme(FALSE);
  WinplatSetCommonControlsVersion(6, 0);
  WinplatUserReset();
}

TEST_F(UiBitmapPaintTest, ACompositionIsStretchedOnceFromItsBasePictureSize) {
  Target(294, 246, kGrey);
  const RECT control{0, 0, 294, 246};
  // From here on, paints are collected at the base picture's own size, and the target changes only
  // when the composition ends.
  ShtBeginPictureComposition(context_);
  ShtPaintBitmap(context_, nullptr, target_, &control, 0, 0, ShtPictureById(6205), kPictureAdjustedBase, TRUE);
  // A layer at (10, 10) of the base, drawn in base pixels.
  ShtPaintBitmap(context_, nullptr, target_, &control, 10, 10, ShtPictureById(6421), kPictureLayer, TRUE);
  EXPECT_EQ(At(0, 0), kGrey);  // nothing reaches the target before the end
  ShtSetPaintDC(context_, target_);  // the end copies into the paint pass's DC
  ShtEndPictureComposition(context_, nullptr, &control);
  ShtSetPaintDC(context_, nullptr);
  // The scale is 2, from 147 x 123 to 294 x 246. Target x 145 is base column 72, still green, and
  // 147 is column 73, yellow. The layer's first diagonal pixel at base (10, 10) covers target (20,
  // 20) to (21, 21), its right neighbour is transparent and leaves green at (22, 20), and the last
  // one at base (13, 13) reaches (27, 27).
  const Pixel pixels[] = {{0, 0, kGreen},   {145, 100, kGreen}, {147, 100, kYellow}, {293, 245, kYellow},
                          {20, 20, kCyan},  {21, 21, kCyan},    {22, 20, kGreen},    {27, 27, kCyan}};
  for (const Pixel& p : pixels) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(UiBitmapPaintTest, TheAdjustedTransparentPictureBecomesTheBaseOverWhatIsDrawn) {
  Target(8, 8, kGrey);
  const RECT control{0, 0, 8, 8};
  ShtBeginPictureComposition(context_);
  // The picture is 4 x 4, so ending the composition on an 8 x 8 rectangle doubles it: the red
  // columns 1 and 2 become 2 to 5. The key pixels show the grey already on the target and not the
  // configured background colour.
  ShtPaintAdjustedTransparentBitmap(context_, target_, &control, 0, 0, 6010, kPictureAdjustedBase);
  ShtSetPaintDC(context_, target_);
  ShtEndPictureComposition(context_, nullptr, &control);
  ShtSetPaintDC(context_, nullptr);
  // The 4 x 4 picture stretched to 8 x 8: its key pixels show the grey below.
  const Pixel pixels[] = {{0, 0, kGrey}, {1, 1, kGrey}, {2, 2, kRed}, {5, 5, kRed}, {6, 6, kGrey}};
  for (const Pixel& p : pixels) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(UiBitmapPaintTest, TheBasePictureTakesTheColourAdjustment) {
  // 50 is neutral in each place, so only the first value, the lightness, has an effect.
  const LONG lighter[6] = {60, 50, 50, 50, 50, 50};
  struct Case {
    DWORD colourMachine;
  } cases[] = {{1}, {0}};
  for (const Case& k : cases) {
    CfgSetSettingValue(context_, kSetMachineTypeColor, k.colourMachine);
    ShtSetPreviewAdjustment(context_, lighter);
    Target(147, 123, kGrey);
    const RECT control{0, 0, 147, 123};
    ShtPaintBitmap(context_, nullptr, target_, &control, 0, 0, ShtPictureById(6205), kPictureAdjustedBase, TRUE);
    // The expected colour comes from the same adjustment function the painter should use; its
    // exact results are pinned down in the next test. The inequality below keeps this one from
    // passing when no adjustment took place at all.
    const COLORREF expected = ShtAdjustPreviewColour(context_, kGreen, k.colourMachine == 0);
    EXPECT_NE(expected, kGreen);
    EXPECT_EQ(At(10, 10), expected) << k.colourMachine;
    if (k.colourMachine == 0) {
      EXPECT_TRUE(GetRValue(expected) == GetGValue(expected) && GetGValue(expected) == GetBValue(expected));
    }
    ShtResetPreviewAdjustment(context_);
  }
}

// The last three values shift red, green and blue by their distance from 50: 250 + 50 is held at
// 255, 20 - 50 at 0, and a green of 100 becomes 110 for the value 60. With all six neutral the
// colour comes back unchanged even when grey is asked for, so the conversion to grey depends on
// there being an adjustment.
TEST_F(UiBitmapPaintTest, AdjustingPreviewColours) {
  struct Case {
    LONG values[6];
    BOOL grey;
    COLORREF in, out;
  } cases[] = {
      {{60, 50, 50, 50, 50, 50}, TRUE, RGB(255, 0, 0), RGB(84, 84, 84)},
      {{50, 50, 50, 50, 50, 50}, FALSE, RGB(12, 200, 7), RGB(12, 200, 7)},
      {{50, 50, 50, 50, 50, 50}, TRUE, RGB(12, 200, 7), RGB(12, 200, 7)},
      {{50, 50, 50, 100, 50, 0}, FALSE, RGB(250, 0, 20), RGB(255, 0, 0)},  // red +50 and blue -50 clamp
      {{50, 50, 50, 50, 60, 50}, FALSE, RGB(0, 100, 0), RGB(0, 110, 0)},
  };
  for (const Case& k : cases) {
    ShtSetPreviewAdjustment(context_, k.values);
    EXPECT_EQ(ShtAdjustPreviewColour(context_, k.in, k.grey), k.out) << std::hex << k.in;
  }
  ShtResetPreviewAdjustment(context_);
  EXPECT_EQ(ShtAdjustPreviewColour(context_, RGB(1, 2, 3), TRUE), RGB(1, 2, 3));  // reset is neutral
}

TEST_F(UiBitmapPaintTest, TheLayeredStepPlacesByTheLayoutTable) {
  Target(20, 20, kGrey);
  // No window is passed to the call below, so the DC set here is the one it draws on.
  ShtSetPaintDC(context_, target_);
  const RECT rect{0, 0, 20, 20};
  // 6001 is centred (0x50): its 4 x 4 square lands at (8, 8).
  ShtDrawLayeredPicture(context_, nullptr, nullptr, &rect, 6001, 0, TRUE);
  ShtSetPaintDC(context_, nullptr);
  // Centring gives (20 - 4) / 2 = 8, so the green 2 x 2 centre is at 9 to 10. The key-coloured
  // corners at 8 and 11 show the background, as does the rest of the rectangle.
  const Pixel pixels[] = {{8, 8, kBackground}, {9, 9, kGreen}, {10, 10, kGreen}, {11, 11, kBackground}, {0, 0, kBackground}};
  for (const Pixel& p : pixels) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
  EXPECT_EQ(ShtGetPictureBackground(context_), kBackground);
}

TEST_F(UiBitmapPaintTest, PicturesComeFromFilesLibraryNamesAndTheOverlaySlot) {
  // A full path means a file. A bare name, with or without "#", means a library resource even if
  // it ends in .bmp. Id 0 is reserved for the overlay slot.
  EXPECT_EQ(ShtPictureByName(u"C:\\x.bmp").kind, kPictureFile);
  EXPECT_EQ(ShtPictureByName(u"#6420").kind, kPictureLibraryName);
  EXPECT_EQ(ShtPictureByName(u"x.bmp").kind, kPictureLibraryName);
  EXPECT_EQ(ShtPictureById(0).kind, kPictureOverlay);

  // A 24-bit BMP file at C:\x.bmp.
  std::vector<BYTE> dib = Plain(kYellow);
  // The 14-byte file header: the signature, size and reserved fields left at zero, and the offset
  // of the pixels. That offset is 54, 14 for this header plus 40 for the info header, as a 24-bit
  // picture has no palette in between.
  std::vector<BYTE> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  file.insert(file.end(), dib.begin(), dib.end());
  HANDLE h = CreateFileW(u"C:\\x.bmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, file.data(), DWORD(file.size()), &written, nullptr);
  CloseHandle(h);

  const RECT rect{0, 0, 8, 8};
  struct Case {
    ShtPicture picture;
    // 6010 exists only in the language library, so asking for it by name finds nothing and the
    // target stays grey, although the same picture can be painted by its id.
    COLORREF colour;
  } cases[] = {{ShtPictureByName(u"C:\\x.bmp"), kYellow}, {ShtPictureByName(u"#6420"), kMagenta},
               {ShtPictureByName(u"#6010"), kGrey}};  // the language library is not searched by name
  for (const Case& k : cases) {
    Target(8, 8, kGrey);
    ShtPaintBitmap(context_, nullptr, target_, &rect, 1, 1, k.picture, kPictureOpaque, TRUE);
    EXPECT_EQ(At(1, 1), k.colour);
    EXPECT_EQ(At(0, 0), kGrey);
  }

  // Picture 0 takes the overlay slot's bitmap out and deletes it after painting.
  Target(8, 8, kGrey);
  HDC screen = GetDC(nullptr);
  // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and a bitmap
  // compatible with it would be monochrome too.
  HBITMAP overlay = CreateCompatibleBitmap(screen, 2, 2);
  ReleaseDC(nullptr, screen);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, overlay);
  PatBlt(memory, 0, 0, 2, 2, WHITENESS);
  // The bitmap has to leave this DC before it is handed over: while selected here it could be
  // neither selected into another DC nor deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  // Ownership passes to the slot. The test never deletes the bitmap itself, so if painting did
  // not, the object count in TearDown would show it.
  ShtSetOverlayBitmap(context_, overlay);
  Paint(0, kPictureOpaque, 3, 3);
  EXPECT_EQ(At(3, 3), kWhite);
  EXPECT_EQ(BaseGetWorkArea(context_)->pictures.overlayBitmap, nullptr);
  Paint(0, kPictureOpaque, 5, 5);  // the slot is empty now
  EXPECT_EQ(At(5, 5), kGrey);
}

TEST_F(UiBitmapPaintTest, ThePaintDcIsTheSetOneOrTheWindowsOwn) {
  WinplatUserReset();
  HWND window = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  const ULONG dcs = WinplatGdiLiveObjects(OBJ_DC);
  HDC own = ShtGetPaintDC(context_, window);
  ASSERT_NE(own, nullptr);
  RECT clip{};
  GetClipBox(own, &clip);
  // The clip box is as wide as the window, which shows that the DC really is this window's.
  EXPECT_EQ(clip.right, 30);
  ShtReleasePaintDC(context_, window, own);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_DC), dcs);
  EXPECT_EQ(ShtGetPaintDC(context_, nullptr), nullptr);

  Target(4, 4, kGrey);
  ShtSetPaintDC(context_, target_);
  // A DC that has been set takes precedence over the window passed in.
  EXPECT_EQ(ShtGetPaintDC(context_, window), target_);
  ShtReleasePaintDC(context_, window, target_);  // not released: it belongs to the paint pass
  // A deleted handle would have no object type, so this shows that the DC survived the release
  // call.
  EXPECT_EQ(GetObjectType(target_), DWORD(OBJ_MEMDC));
  ShtSetPaintDC(context_, nullptr);
  WinplatUserReset();
}

TEST_F(UiBitmapPaintTest, NotAPaletteDisplayByDefault) {
  EXPECT_FALSE(ShtIsPaletteDisplay());
  Target(2, 2, kGrey);
  EXPECT_EQ(ShtSetPreviewPaletteEntry(target_, -1, 0), nullptr);
}

// The libraries' pictures composed as a page shows them; the images go to $WENX_IMAGE_DIR when set.
TEST_F(UiBitmapPaintTest, PlaceholderPicturesCompose) {
  ASSERT_EQ(WritePlaceholderLanguageLibrary(StoGetResourceDllPath(context_), CfgGetLanguageCode(context_)), 1);
  ASSERT_EQ(WritePlaceholderCommonLibrary(PrnGetCommonResourceDllPath(context_)), 1);
  // Drops libraries the context may already have loaded, so that the paints below read the
  // placeholders just written over the fixture's own.
  StoFreeResourceDlls(context_);
  ShtSetPictureBackground(context_, RGB(0xF0, 0xF0, 0xF0));
  WinplatUserReset();
  HWND control = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 294, 246, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(control, nullptr);
  Target(294, 246, kGrey);
  ShtSetPaintDC(context_, target_);  // the paint pass of the control's window
  ShtBeginPictureComposition(context_);
  // No rectangle is given, so the control's size of 294 x 246 applies, twice the base. The layer
  // positions are in base pixels, which is why the checks below multiply by 2.
  ShtDrawLayeredPicture(context_, nullptr, control, nullptr, 6205, 0, TRUE);              // the base, 147 x 123
  ShtDrawLayeredPicture(context_, nullptr, control, nullptr, 6495, kPictureLayer, TRUE);  // at (54, 28)
  ShtDrawLayeredPicture(context_, nullptr, control, nullptr, 6503, kPictureLayer, TRUE);  // at (54, 0)
  ShtDrawLayeredPicture(context_, nullptr, control, nullptr, 6801, kPictureLayer, TRUE);  // at (79, 39)
  ShtEndPictureComposition(context_, control, nullptr);
  ShtSetPaintDC(context_, nullptr);
  // The base is opaque (its white ground, doubled); the layers' key colour never shows.
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_NE(At(2, 2 * 40), kWhite);  // the printer's left side
  EXPECT_EQ(At(2 * 54, 2 * 28), kWhite);  // 6495's transparent corner shows the base
  EXPECT_NE(At(2 * 55, 2 * 29), kWhite);  // its frame
  for (int x = 0; x < 294; ++x) {
    for (int y = 0; y < 246; y += 3) ASSERT_NE(At(x, y), kKey) << x << "," << y;
  }
  if (const char* dir = std::getenv("WENX_IMAGE_DIR")) {
    WinplatSaveDCImage(target_, (std::string(dir) + "/composed.png").c_str());
  }

  // One placeholder on a themed page.
  WinplatUserReset();
  WinplatInstallTestTheme(TRUE);
  HWND page = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND picture = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 10, 10, 64, 48, page, nullptr, nullptr, nullptr);
  ShtSetPictureBackground(context_, GetSysColor(COLOR_BTNFACE));
  Target(64, 48, kGrey);
  const ShtPictureHost host{page, picture, FALSE};
  const RECT rect{0, 0, 64, 48};
  ShtPaintBitmap(context_, &host, target_, &rect, 16, 12, ShtPictureById(6002), 0, FALSE);
  const COLORREF corner = At(0, 0);
  EXPECT_TRUE(corner == RGB(0xD8, 0xE4, 0xF0) || corner == RGB(0x50, 0x78, 0xA0)) << std::hex << corner;
  if (const char* dir = std::getenv("WENX_IMAGE_DIR")) {
    WinplatSaveDCImage(target_, (std::string(dir) + "/themed.png").c_str());
  }
  WinplatInstallTestTheme(FALSE);
  WinplatUserReset();
}

// --- The illustration painter: a control bound to a node of our own, fake modules record events ---

struct SeenEvent {
  // One recorded event. The rectangle and the adjusted grey are captured inside the callback,
  // because the painter puts the adjustment back to neutral before it returns and the record only
  // points to the rectangle.
  DWORD event;
  std::vector<ULONG_PTR> args;
  RECT rect;            // events 7 and 29: the rectangle the record points to
  COLORREF adjustedGrey; // the preview adjustment in effect, as it turns mid grey
};
// Recording is on only while this points to a list; with null the module ignores events.
std::vector<SeenEvent>* g_seen = nullptr;
// 0xFFFF means that the module leaves the field alone and answers 0.
ULONG_PTR g_answer56 = 0xFFFF;  // what the module puts into event 56's last field

// Keeps events 56, 7 and 29 and ignores the others. Event 7 carries six fields with the
// rectangle's address in the fifth; the other two have three copied, and event 29 has the address
// in its second. For event 56 it can also write an answer into the record and return 1 to say that
// it did.
DWORD SeeEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void*) {
  if (g_seen == nullptr || args == nullptr || (event != 56 && event != 7 && event != 29)) return 0;
  SeenEvent seen{event, {}, {}, ShtAdjustPreviewColour(context, kGrey, FALSE)};
  const size_t fields = event == 7 ? 6 : 3;
  seen.args.assign(args, args + fields);
  if (event == 7) seen.rect = *reinterpret_cast<const RECT*>(args[4]);
  if (event == 29) seen.rect = *reinterpret_cast<const RECT*>(args[1]);
  g_seen->push_back(seen);
  if (event == 56 && g_answer56 != 0xFFFF) {
    args[2] = g_answer56;
    return 1;
  }
  return 0;
}

// A PickOne or PickMany node over `codes`, in place (the model's addresses are plain pointers).
struct OwnNode {
  // The vector gets its full size before any address is taken, so the links stay valid as long as
  // it is not resized. Copying the object would leave the copy pointing into the entries of the
  // first one. The last entry links to 0, and an empty list gives the node no values at all.
  OwnNode(uint16_t type, const std::vector<uint16_t>& codes) : entries(codes.size()) {
    size_t i = 0;
    for (uint16_t code : codes) {
      entries[i].code = code;
      entries[i].next = i + 1 < entries.size() ? reinterpret_cast<uintptr_t>(&entries[i + 1]) : 0;
      ++i;
    }
    node.type = type;
    node.values = entries.empty() ? 0 : reinterpret_cast<uintptr_t>(entries.data());
  }
  DescriptionItemNode node{};
  std::vector<ValueEntry> entries;
};

constexpr DWORD kCopiesSetting = kSetCopies;  // a numeric setting wide enough for a picture id

// An id without a row in the layout table yields 0.
DWORD LayoutIndex(DWORD id) {
  DWORD index = 0;
  return CfgFindPreviewLayoutRow(id, &index) != nullptr ? index : 0;
}

TEST_F(UiBitmapPaintTest, AnIllustrationWalksItsValuesAndLetsTheModulesAdjustAndOverlay) {
  const ExtensionModule rows[] = {{0, nullptr, nullptr, nullptr, &SeeEvent}};
  const ExtensionModuleTable table{rows, 1};
  // The table is in force only while this context is created. The fixture's own context was made
  // before that and has no module, which is why the test uses a separate one.
  CfgSetExtensionModuleTable(&table);
  DriverContext* context = Create();
  CfgSetExtensionModuleTable(nullptr);
  ASSERT_NE(context, nullptr);
  CfgSetSettingValue(context, kSetMachineTypeColor, 1);
  ShtSetPictureBackground(context, kBackground);
  // Lightness 51 (setting 234 is 1), the other five settings 0 and so neutral.
  const WORD sampleBlock[9] = {1, 0, 0, WORD(kSetMachineTypeColor), 0, 0, 0, 0, 0};
  const LONG lightness51[6] = {51, 50, 50, 50, 50, 50};
  const LONG lightness60[6] = {60, 50, 50, 50, 50, 50};
  ShtSetPreviewAdjustment(context, lightness51);
  const COLORREF grey51 = ShtAdjustPreviewColour(context, kGrey, FALSE);
  ShtSetPreviewAdjustment(context, lightness60);
  const COLORREF grey60 = ShtAdjustPreviewColour(context, kGrey, FALSE);
  ShtResetPreviewAdjustment(context);
  // If these greys were equal, the cases could not tell the sample block's lightness of 50 + 1
  // from the module's answer of 50 + 10.
  ASSERT_NE(grey51, kGrey);
  ASSERT_NE(grey60, grey51);

  struct Case {
    const char* name;
    uint16_t type;
    std::vector<uint16_t> codes;
    WORD controlId;
    const void* block;
    ULONG_PTR answer56;
    std::vector<DWORD> painted;      // values offered to event 56, in order
    std::vector<ULONG_PTR> overlay;  // event 7's {50|68, 69|50, layout index}; empty: none
    bool paintOver;                  // event 29 sent
    COLORREF adjusted;               // mid grey through the adjustment in effect while painting
    COLORREF centre;                 // the pixel at (9, 9) of the 20 x 20 target
    DWORD current = 0;               // not 0: no partner, and the copies setting holds this value
  };
  // The overlay's pair of numbers follows the first listed value: 50 and 69 for 6001 and 6011, 68
  // and 50 for 6010. 6002 is in neither of the fixture's libraries, yet it is still offered to
  // event 56. An answer of 10 gives lightness 60 and not 61, so it replaces the block's own 1.
  // CLR_INVALID leaves the centre pixel unchecked.
  const Case cases[] = {
      {"PickOne draws its first value and stops", kMdlTypePickOne, {6001, 6010}, 1, nullptr, 0xFFFF,
       {6001}, {50, 69, LayoutIndex(6001)}, false, kGrey, kGreen},
      {"PickMany layers every value; one overlay, the first listed", kMdlTypePickMany, {6010, 6001, 6002}, 1,
       nullptr, 0xFFFF, {6010, 6001, 6002}, {68, 50, LayoutIndex(6010)}, false, kGrey, kGreen},
      {"a value code 0 ends the walk", kMdlTypePickMany, {6010, 0, 6001}, 1, nullptr, 0xFFFF, {6010},
       {68, 50, LayoutIndex(6010)}, false, kGrey, kRed},
      {"a 4-bit stamp preview", kMdlTypePickMany, {6011}, 1, nullptr, 0xFFFF, {6011},
       {50, 69, LayoutIndex(6011)}, false, kGrey, kBlue},
      {"no listed value: no overlay; dialog item 0: event 29", kMdlTypePickMany, {6205}, 0, nullptr, 0xFFFF,
       {6205}, {}, true, kGrey, CLR_INVALID},
      {"the sample block's settings adjust", kMdlTypePickOne, {6010}, 1, sampleBlock, 0xFFFF, {6010},
       {68, 50, LayoutIndex(6010)}, false, grey51, CLR_INVALID},
      {"event 56 replaces the lightness", kMdlTypePickOne, {6010}, 1, sampleBlock, 10, {6010},
       {68, 50, LayoutIndex(6010)}, false, grey60, CLR_INVALID},
      {"PickOne without a partner shows only its current value", kMdlTypePickOne, {6001, 6010, 6011}, 1, nullptr,
       0xFFFF, {6010}, {68, 50, LayoutIndex(6010)}, false, kGrey, kRed, 6010},
      {"PickMany without a partner still walks every value", kMdlTypePickMany, {6001, 6010}, 1, nullptr, 0xFFFF,
       {6001, 6010}, {50, 69, LayoutIndex(6001)}, false, kGrey, kRed, 6010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnNode own(c.type, c.codes);
    ControlRecord control{};
    control.kind = 2;
    control.controlId = c.controlId;
    // Without a partner, PickOne shows only the value that the control's setting currently holds,
    // here 6010 out of three, while PickMany still walks its whole list.
    control.partner = c.current != 0 ? 0 : 1;
    if (c.current != 0) {
      control.setting = CfgFindDatabaseItem(kCopiesSetting);
      ASSERT_NE(control.setting, nullptr);
      ASSERT_EQ(CfgSetOptionValue(context, kCopiesSetting, c.current), 1u);
    }
    control.modelNode = &own.node;
    control.extraBlock = c.block;
    std::vector<SeenEvent> seen;
    g_seen = &seen;
    g_answer56 = c.answer56;
    HDC dc = Target(20, 20, kGrey);
    const RECT rect{0, 0, 20, 20};
    ShtPaintIllustration(context, nullptr, &control, dc, &rect);
    // The list is a local of this loop pass, so the pointer has to be cleared before the list goes
    // away.
    g_seen = nullptr;
    g_answer56 = 0xFFFF;

    std::vector<DWORD> painted;
    const SeenEvent* overlay = nullptr;
    const SeenEvent* paintOver = nullptr;
    for (const SeenEvent& e : seen) {
      if (e.event == 56) {
        painted.push_back(DWORD(e.args[1]));
        EXPECT_EQ(e.args[0], reinterpret_cast<ULONG_PTR>(&control));
      }
      if (e.event == 7) {
        EXPECT_EQ(overlay, nullptr) << "a second overlay";
        overlay = &e;
      }
      if (e.event == 29) paintOver = &e;
    }
    EXPECT_EQ(painted, c.painted);
    if (c.overlay.empty()) {
      EXPECT_EQ(overlay, nullptr);
    } else if (overlay == nullptr) {
      ADD_FAILURE() << "no overlay";
    } else {
      EXPECT_EQ(overlay->args[0], reinterpret_cast<ULONG_PTR>(&control));
      EXPECT_EQ((std::vector<ULONG_PTR>{overlay->args[1], overlay->args[2], overlay->args[5]}), c.overlay);
      EXPECT_EQ(overlay->args[3], reinterpret_cast<ULONG_PTR>(dc));
      EXPECT_EQ(overlay->rect.right, 20);
      EXPECT_EQ(overlay->rect.bottom, 20);
      // The overlay is offered while the adjustment is still in effect. This is the only place
      // where the case's adjusted colour is compared.
      EXPECT_EQ(overlay->adjustedGrey, c.adjusted);
    }
    EXPECT_EQ(paintOver != nullptr, c.paintOver);
    if (paintOver != nullptr) {
      EXPECT_EQ(paintOver->rect.right - paintOver->rect.left, 20);
    }
    if (c.centre != CLR_INVALID) {
      EXPECT_EQ(At(9, 9), c.centre);
    }
    // Afterwards: neutral adjustment, the background as it was, no paint DC left set.
    EXPECT_EQ(ShtAdjustPreviewColour(context, kGrey, FALSE), kGrey);
    EXPECT_EQ(ShtGetPictureBackground(context), kBackground);
    // Asked without a window, the getter can only return a DC that was set, so null proves that
    // the painter cleared its own.
    EXPECT_EQ(ShtGetPaintDC(context, nullptr), nullptr);
    DropTarget();
  }
  CfgDestroyContext(context, kReleaseDestroy);
}

TEST_F(UiBitmapPaintTest, AnIllustrationWithoutADcPaintsItsWindow) {
  const ExtensionModule rows[] = {{0, nullptr, nullptr, nullptr, &SeeEvent}};
  const ExtensionModuleTable table{rows, 1};
  CfgSetExtensionModuleTable(&table);
  DriverContext* context = Create();
  CfgSetExtensionModuleTable(nullptr);
  ASSERT_NE(context, nullptr);
  CfgSetSettingValue(context, kSetMachineTypeColor, 1);
  ShtSetPictureBackground(context, kBackground);
  const WORD stampBlock[15] = {kBlockStampPreview};
  struct Case {
    const char* name;
    const void* block;
    COLORREF ground;  // what the key-coloured pixels show
  } cases[] = {{"plain", nullptr, kBackground}, {"a stamp preview shows its pictures on white", stampBlock, kWhite}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinplatUserReset();
    HWND window = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    OwnNode own(kMdlTypePickMany, {6010});
    ControlRecord control{};
    control.kind = 2;
    control.controlId = 1;
    control.partner = 1;
    control.modelNode = &own.node;
    control.extraBlock = c.block;
    // With neither DC nor rectangle passed, the painter has to take both from this window.
    control.window = window;
    std::vector<SeenEvent> seen;
    g_seen = &seen;
    ShtPaintIllustration(context, nullptr, &control, nullptr, nullptr);
    g_seen = nullptr;
    // 6010's row places it at the client area's origin: its 2 x 2 red centre at (1, 1).
    EXPECT_EQ(WinplatGetWindowPixel(window, 1, 1), kRed);
    EXPECT_EQ(WinplatGetWindowPixel(window, 2, 2), kRed);
    // The key pixels show white for a stamp preview and the context's background otherwise. The
    // check at the end of the loop shows that the white was only in effect during the painting.
    EXPECT_EQ(WinplatGetWindowPixel(window, 0, 0), c.ground);
    // Exactly two events: 56 for the single value, then 7 for the overlay. Event 29 does not come,
    // as the control id is not 0.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].event, 7u);
    EXPECT_EQ(seen[1].args[3], 0u);  // no DC
    EXPECT_EQ(seen[1].rect.right, 20);
    EXPECT_EQ(seen[1].rect.bottom, 20);
    EXPECT_EQ(ShtGetPictureBackground(context), kBackground);
  }
  WinplatUserReset();
  CfgDestroyContext(context, kReleaseDestroy);
}

}  // namespace
