// The stamp and copy-guard overlays on memory DCs: colours by density and code, the overlay's
// place on the paper, rotation, tiling and reversed rows (read from the drawing-call log), the
// mask mode of a DC that cannot show the colour, picture stamps from a fixture BMP, the one-inch
// floor of the font scale, and the overlays reached through a preview composition as a stamp
// module reaches them.
#include "base/ui_work_area.h"
#include "dialogs/stamps.h"
#include "sheets/previews.h"

#include <cstdio>
#include <fstream>

#include "core/context_services.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "drawing_fixture.h"
#include "model/model_blob.h"
#include "model/model_services.h"
#include "picture_fixtures.h"
#include "sheets/bitmap_paint.h"
#include "sheets/illustration.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);
constexpr COLORREF kPaperGround = RGB(240, 240, 240);

// The stamp block with the setting ids the binding puts in place of element numbers.
constexpr WORD kStampBlock[15] = {kBlockStampPreview, 929, 945, 951, 938, 947, 937, 944, 946, 930, 952, 939, 940, 935, 941};

// One text call of the log: where it drew, what, and the font's height and escapement.
struct TextCall {
  int x, y;
  std::string text;
  int height, escapement;
};

std::vector<TextCall> TextCalls(const std::vector<std::string>& lines) {
  std::vector<TextCall> calls;
  for (const std::string& line : lines) {
    TextCall c{};
    char text[128] = {};
    const size_t font = line.rfind(',', line.rfind(',') - 1);
    if (std::sscanf(line.c_str(), "TextOutW %d,%d \"%127[^\"]\"", &c.x, &c.y, text) != 3 || font == std::string::npos)
      continue;
    std::sscanf(line.c_str() + font, ",%d,%d", &c.height, &c.escapement);
    c.text = text;
    calls.push_back(c);
  }
  return calls;
}

class PreviewTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (HasFatalFailure()) return;
    stamp_.controlId = 2039;
    stamp_.extraBlock = kStampBlock;
    // A4 at 600 dots per inch: eight whole inches on the short side.
    Set(kSetDstResolutionW, 600);
    Set(kSetDstPaperWidthDot, 4960);
    Set(kSetDstPaperLengthDot, 7016);
    Set(kSetFuncSelectWaterMark, 1);
    Set(kSetWmKind, 1);
    Text(kSetWmChar, u"AB");
    Text(kSetWmFontName, u"Stamp Face");
    Set(kSetWmFontPoint, 400);
    Set(kSetWmDensity, 100);
    Set(kSetWmColor, 0);
    Set(kSetWmAngle, 0);
    Set(kSetWmEffect, 0);
    Set(kSetWmPosi, 0);
    Set(kSetWmPosiTile, 0);
    Set(kSetWmOpaque, 0);
    Set(kSetFuncSelectCopyProtect, 1);
    Text(kSetCopyProtectChar, u"CD");
    Text(kSetCopyProtectFontName, u"Guard Face");
    Set(kSetCopyProtectFontPoint, 400);
    Set(kSetCopyProtectAngle, 0);
    Set(kSetCopyProtectDensity, 5);
    Set(kSetCopyProtectColor, 0);
    Set(kSetCopyProtectFuncSelectCopyGuard, 0);
    Set(kSetCopyProtectFuncSelectRepeat, 0);
    Set(kSetCopyProtectFuncSelectReverse, 0);
    Set(kSetCopyProtectFuncSelectOutline, 0);
    Set(kSetCopyProtectPosi, 0);
    Set(kSetCopyProtectLinePitch, 0);
  }
  void TearDown() override {
    ShtSetPaintDC(context_, nullptr);
    DrawingTest::TearDown();
  }

  void Set(DWORD id, ULONG_PTR value) { ASSERT_EQ(CfgSetSettingValue(context_, id, value), 1u) << id; }
  void Text(DWORD id, const WCHAR* text) {
    ContextSettingItem* item = nullptr;
    CfgGetSettingValue(context_, id, &item);
    ASSERT_NE(item, nullptr) << id;
    ASSERT_NE(CfgSetSettingText(context_, item, text), nullptr) << id;
  }
  // A 120 x 160 preview, `fill` everywhere; the paper of w x h lies at (10, 10).
  void Preview(COLORREF fill = kWhite, WORD bits = 0) {
    Target(160, 160, fill, bits);
    ShtSetPaintDC(context_, target_);
  }
  DWORD Stamp(LONG w = 100, LONG h = 140) {
    const RECT paper{10, 10, 10 + w, 10 + h};
    return ShtDrawStampPreview(context_, &stamp_, w, h, &paper);
  }
  DWORD Guard(WORD controlId, LONG w = 100, LONG h = 140) {
    guard_.controlId = controlId;
    const RECT paper{10, 10, 10 + w, 10 + h};
    return ShtDrawCopyGuardPreview(context_, &guard_, w, h, &paper);
  }

  ControlRecord stamp_{};
  ControlRecord guard_{};
};

TEST(PreviewColours, CodesSetFullChannelsOverTheGrey) {
  struct Case {
    DWORD code;
    LONG grey;
    COLORREF colour;
  } cases[] = {
      {0, 0, RGB(0, 0, 0)},        {0, 255, RGB(255, 255, 255)}, {1, 0, RGB(255, 0, 0)},   {2, 0, RGB(0, 255, 0)},
      {3, 0, RGB(0, 0, 255)},      {4, 10, RGB(10, 255, 255)},   {5, 10, RGB(255, 10, 255)}, {6, 10, RGB(255, 255, 10)},
      {7, 128, RGB(128, 128, 128)}, {1, 300, RGB(255, 255, 255)}, {2, -5, RGB(0, 255, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(ShtOverlayColour(c.code, c.grey), c.colour) << c.code << " " << c.grey;
}

TEST(PreviewColours, PositionCodesPlaceTheBox) {
  const SIZE area{100, 60}, box{10, 6};
  struct Case {
    DWORD code;
    POINT at;
  } cases[] = {{0, {45, 27}}, {2, {45, 0}}, {4, {90, 0}}, {8, {0, 54}}, {16, {45, 54}}, {32, {90, 54}}, {1, {0, 0}}, {64, {0, 0}}};
  for (const Case& c : cases) {
    const POINT at = ShtPlaceByPositionCode(c.code, area, box);
    EXPECT_EQ(at.x, c.at.x) << c.code;
    EXPECT_EQ(at.y, c.at.y) << c.code;
  }
}

TEST(PreviewColours, TheFontDivisorIsAtLeastOneInchAndZeroWithoutScale) {
  EXPECT_EQ(ShtOverlayInches(4960, 600), 8);
  EXPECT_EQ(ShtOverlayInches(300, 600), 1);
  EXPECT_EQ(ShtOverlayInches(0, 600), 0);
  EXPECT_EQ(ShtOverlayInches(4960, 0), 0);
  EXPECT_EQ(ShtOverlayInches(-1, 600), 0);
}

TEST_F(PreviewTest, StampDensityAndCodeGiveTheTextColour) {
  struct Case {
    const char* name;
    ULONG_PTR density, code;
    COLORREF ink;
  } cases[] = {{"density 100 is black", 100, 0, kBlack}, {"code 1 is pure red", 100, 1, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(kSetWmDensity, c.density);
    Set(kSetWmColor, c.code);
    Preview();
    ASSERT_NE(Stamp(), 0u);
    EXPECT_GT(Count(RECT{0, 0, 160, 160}, c.ink), 20);
  }
  // Density 0 of code 0 is white: nothing shows on the white paper.
  Set(kSetWmDensity, 0);
  Set(kSetWmColor, 0);
  Preview();
  ASSERT_NE(Stamp(), 0u);
  EXPECT_EQ(Count(RECT{0, 0, 160, 160}, kWhite), 160 * 160);
}

TEST_F(PreviewTest, NothingWithoutABlockOrWithStampingOff) {
  Preview();
  ControlRecord plain{};
  const RECT paper{10, 10, 110, 150};
  EXPECT_EQ(ShtDrawStampPreview(context_, &plain, 100, 140, &paper), 0u);
  Set(kSetFuncSelectWaterMark, 0);
  EXPECT_EQ(Stamp(), 0u);
  Set(kSetFuncSelectWaterMark, 1);
  ShtSetPaintDC(context_, nullptr);
  EXPECT_EQ(Stamp(), 0u) << "no preview DC";
  ShtSetPaintDC(context_, target_);
  EXPECT_EQ(Guard(2039), 0u) << "the copy guard draws on its two previews only";
  EXPECT_EQ(Count(RECT{0, 0, 160, 160}, kWhite), 160 * 160);
}

TEST_F(PreviewTest, CopyGuardDensityTintsThePrintedPage) {
  struct Case {
    ULONG_PTR density;
    COLORREF tint;
  } cases[] = {{5, kBlack}, {0, kWhite}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    Set(kSetCopyProtectDensity, c.density);
    Preview(kPaperGround);
    ASSERT_NE(Guard(2931), 0u);
    EXPECT_EQ(At(60, 80), c.tint);
    EXPECT_EQ(At(150, 155), kPaperGround) << "outside the paper";
  }
}

TEST_F(PreviewTest, TheCopiedPageUsesTheModelsDefaultDensityWhileCopyGuardIsOn) {
  const LONG fallback = MdlGetItemDefault(kSetCopyProtectDensity, context_);
  const ULONG_PTR chosen = fallback == 5 ? 0 : 5;
  Set(kSetCopyProtectDensity, chosen);
  Set(kSetCopyProtectFuncSelectCopyGuard, 1);
  Text(kSetCopyProtectChar, u"");
  Preview(kPaperGround);
  ASSERT_NE(Guard(2943), 0u);
  EXPECT_EQ(At(60, 80), ShtOverlayColour(0, MulDiv(255, 5 - fallback, 5)));
  // Copy guard off: the copied page keeps its own ground, and no tint at all.
  Set(kSetCopyProtectFuncSelectCopyGuard, 0);
  Preview(kPaperGround);
  ASSERT_NE(Guard(2943), 0u);
  EXPECT_EQ(At(60, 80), kPaperGround);
}

TEST_F(PreviewTest, TheOverlayIsCentredOnThePaperAndNudgedByItsShape) {
  struct Case {
    const char* name;
    bool stamp;
    LONG w, h;
    const char* copy;  // the final blit into the preview
  } cases[] = {
      {"stamp, tall", true, 100, 140, "BitBlt 10,9,108,147 "},
      {"stamp, wide", true, 140, 100, "BitBlt 10,8,148,106 "},
      {"copy guard, tall", false, 100, 140, "BitBlt 9,9,107,147 "},
      {"copy guard, wide", false, 140, 100, "BitBlt 9,10,147,108 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Preview();
    StartLog();
    ASSERT_NE(c.stamp ? Stamp(c.w, c.h) : Guard(2931, c.w, c.h), 0u);
    const auto blits = LogLines("BitBlt");
    ASSERT_FALSE(blits.empty());
    EXPECT_EQ(blits.back().rfind(c.copy, 0), 0u) << blits.back();
  }
}

TEST_F(PreviewTest, AQuarterTurnSwapsTheTiledBoxesWidthAndHeight) {
  Set(kSetWmPosiTile, 1);
  struct Steps {
    int x, y;
  };
  auto steps = [&](ULONG_PTR angle, std::vector<TextCall>* calls) {
    Set(kSetWmAngle, angle);
    Preview();
    StartLog();
    EXPECT_NE(Stamp(), 0u);
    *calls = TextCalls(LogLines("TextOutW"));
    Steps s{0, 0};
    if (calls->size() < 2) return s;
    s.x = (*calls)[1].x - (*calls)[0].x;
    for (const TextCall& c : *calls)
      if (c.y != (*calls)[0].y) {
        s.y = c.y - (*calls)[0].y;
        break;
      }
    return s;
  };
  std::vector<TextCall> flat, turned;
  const Steps zero = steps(0, &flat);
  const Steps quarter = steps(90, &turned);
  ASSERT_GE(flat.size(), 2u);
  // Angle 0: the first box at the overlay's corner, its text at (1, 5); the next a box width + 1 on.
  EXPECT_EQ(flat[0].x, 1);
  EXPECT_EQ(flat[0].y, 5);
  EXPECT_EQ(flat[0].escapement, 0);
  EXPECT_EQ(flat[0].text, "AB");
  // The box is the text's extent (or its characters' advances, when wider), widened by 2 and
  // heightened by 10; boxes are a pixel apart.
  HFONT font = CreateFontW(flat[0].height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Stamp Face");
  ASSERT_NE(font, nullptr);
  const HGDIOBJ old = SelectObject(target_, font);
  SIZE extent{};
  GetTextExtentPoint32W(target_, u"AB", 2, &extent);
  ABC a{}, b{};
  GetCharABCWidthsW(target_, u'A', u'A', &a);
  GetCharABCWidthsW(target_, u'B', u'B', &b);
  SelectObject(target_, old);
  DeleteObject(font);
  LONG advances = a.abcA + LONG(a.abcB) + a.abcC + b.abcA + LONG(b.abcB) + b.abcC;
  if (a.abcA < 0) advances -= a.abcA;
  if (b.abcC < 0) advances -= b.abcC;
  EXPECT_EQ(zero.x, std::max(extent.cx, advances) + 2 + 1);
  EXPECT_EQ(zero.y, extent.cy + 10 + 1);
  // Angle 90 (table index 270): the box turns on its side.
  ASSERT_GE(turned.size(), 2u);
  EXPECT_EQ(turned[0].escapement, 900);
  EXPECT_EQ(quarter.x, zero.y);
  EXPECT_EQ(quarter.y, zero.x);
  // The text origin (1, 5) turned a quarter: (5, box width - 1) in the turned box.
  EXPECT_EQ(turned[0].x, 5);
  EXPECT_EQ(turned[0].y, zero.x - 1 - 1);
}

TEST_F(PreviewTest, ReversedRowsRunFromTheRightUpsideDown) {
  Set(kSetCopyProtectFuncSelectRepeat, 1);
  Set(kSetCopyProtectFuncSelectReverse, 1);
  Set(kSetCopyProtectLinePitch, 140);  // two pixels between rows
  Preview();
  StartLog();
  ASSERT_NE(Guard(2943), 0u);
  const auto calls = TextCalls(LogLines("TextOutW"));
  ASSERT_GE(calls.size(), 4u);
  // Row 1 from the left, upright.
  EXPECT_EQ(calls[0].x, 0);
  EXPECT_EQ(calls[0].y, 0);
  EXPECT_EQ(calls[0].escapement, 0);
  ASSERT_EQ(calls[1].y, 0);
  const int width = calls[1].x - calls[0].x - 1;
  size_t second = 0;
  while (second < calls.size() && calls[second].y == 0) ++second;
  ASSERT_LT(second + 1, calls.size());
  const TextCall& first = calls[second];
  // Row 2: escapement + 1800, from the right edge of the 98-wide overlay leftwards: the turned text
  // ends at its origin, so each box lies left of it.
  EXPECT_EQ(first.escapement, 1800);
  EXPECT_EQ(first.x, 98);
  EXPECT_EQ(calls[second + 1].x, 98 - (width + 1));
  EXPECT_EQ(calls[second + 1].escapement, 1800);
  // Rows step by the box height plus the pitch; the reversed row's text origin is the turned box's
  // far corner, one box height further down.
  size_t third = second;
  while (third < calls.size() && calls[third].y == first.y) ++third;
  ASSERT_LT(third, calls.size());
  EXPECT_EQ(calls[third].escapement, 0);
  EXPECT_EQ(calls[third].x, 0);
  const int rowStep = calls[third].y / 2;
  EXPECT_EQ(first.y, rowStep + (rowStep - 2));
}

TEST_F(PreviewTest, ADcThatCannotShowTheColourBlendsThroughAMask) {
  Set(kSetWmColor, 1);  // red, which a grey palette lacks
  struct Case {
    const char* name;
    ULONG_PTR opaque;
    std::vector<int> rops;  // the raster operations of the blend, in order
  } cases[] = {
      {"opaque", 1, {0x88, 0x55, 0xA0, 0xEE}},
      {"transparent", 0, {0xFA, 0x88}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(kSetWmOpaque, c.opaque);
    Preview(kWhite, 8);
    StartLog();
    ASSERT_NE(Stamp(), 0u);
    std::vector<int> rops;
    bool afterText = false;
    for (const std::string& line : LogLines()) {
      if (line.rfind("TextOutW", 0) == 0) afterText = true;
      const size_t at = line.find(" rop=");
      if (afterText && at != std::string::npos) rops.push_back(std::atoi(line.c_str() + at + 5));
    }
    ASSERT_GE(rops.size(), c.rops.size() + 1);
    rops.pop_back();  // the copy into the preview
    EXPECT_EQ(std::vector<int>(rops.end() - c.rops.size(), rops.end()), c.rops);
  }
  // A DC that shows red exactly draws it directly: no pattern blend.
  Set(kSetWmOpaque, 0);
  Preview();
  StartLog();
  ASSERT_NE(Stamp(), 0u);
  for (const std::string& line : LogLines("PatBlt")) EXPECT_EQ(line.find("rop=250"), std::string::npos) << line;
}

class ImageStampTest : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    if (HasFatalFailure()) return;
    // A 20 x 10 red picture; at 600 dots per inch on a one-inch short side it becomes 10 x 5.
    std::vector<BYTE> dib = picture_fixtures::Plain(kRed, 20, 10);
    std::vector<BYTE> file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    const DWORD size = DWORD(14 + dib.size()), offset = 14 + 40;
    for (int i = 0; i < 4; ++i) {
      file[2 + i] = BYTE(size >> (8 * i));
      file[10 + i] = BYTE(offset >> (8 * i));
    }
    file.insert(file.end(), dib.begin(), dib.end());
    std::ofstream(machine_.root() + "/C/stamp.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    Set(kSetWmKind, 2);
    Text(kSetWmImage, u"C:\\stamp.bmp");
    Set(kSetWmFontScale, 100);
    Set(kSetDstPaperWidthDot, 600);
    Set(kSetDstPaperLengthDot, 1200);
  }
};

TEST_F(ImageStampTest, ATiledPictureCoversTheOverlayWithoutGaps) {
  Set(kSetWmPosiTile, 1);
  Preview();
  ASSERT_NE(Stamp(), 0u);
  // The overlay is 98 x 138 at (10, 9); every pixel of it is red, across the tile seams too.
  EXPECT_EQ(Count(RECT{10, 9, 108, 147}, kRed), 98 * 138);
  EXPECT_EQ(At(9, 50), kWhite);
  EXPECT_EQ(At(108, 50), kWhite);
}

TEST_F(ImageStampTest, APlacedPictureLandsWhereItsPositionCodeSays) {
  struct Case {
    ULONG_PTR code;
    POINT at;  // the box's top-left in the overlay (98 x 138 at (10, 9))
  } cases[] = {{0, {44, 67}}, {2, {44, 0}}, {4, {88, 0}}, {8, {0, 133}}, {16, {44, 133}}, {32, {88, 133}}, {7, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Set(kSetWmPosi, c.code);
    Preview();
    ASSERT_NE(Stamp(), 0u);
    const RECT box{10 + c.at.x, 9 + c.at.y, 10 + c.at.x + 10, 9 + c.at.y + 5};
    EXPECT_EQ(Count(box, kRed), 50);
    EXPECT_EQ(Count(RECT{0, 0, 160, 160}, kRed), 50);
  }
}

TEST_F(ImageStampTest, APictureThatDoesNotLoadDrawsNothing) {
  Text(kSetWmImage, u"C:\\missing.bmp");
  Preview();
  Stamp();
  EXPECT_EQ(Count(RECT{0, 0, 160, 160}, kWhite), 160 * 160);
}

TEST_F(PreviewTest, TheFontScaleFloorsAtOneInchAndStopsWithoutScale) {
  Set(kSetWmFontPoint, 36);  // 25 pixels for one inch of short side
  struct Case {
    const char* name;
    ULONG_PTR resolution, shortSide;
    int height;  // 0: no text
  } cases[] = {
      {"eight inches", 600, 4960, 3},
      {"half an inch draws at one inch", 600, 300, 25},
      {"resolution 0", 0, 4960, 0},
      {"short side 0", 600, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(kSetDstResolutionW, c.resolution);
    Set(kSetDstPaperWidthDot, c.shortSide);
    Preview();
    StartLog();
    ASSERT_NE(Stamp(), 0u);
    const auto calls = TextCalls(LogLines("TextOutW"));
    if (c.height == 0) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].height, c.height);
    }
  }
}

// ---- Through the composition of a preview, answered by the interface's stamp module -------------

class ComposedPreviewTest : public PreviewTest {
 protected:
  void SetUp() override {
    static const ExtensionModule rows[] = {{0, nullptr, nullptr, nullptr, &DlgStampEvent}};
    static const ExtensionModuleTable table{rows, 1};
    CfgSetExtensionModuleTable(&table);
    PreviewTest::SetUp();
    CfgSetExtensionModuleTable(nullptr);
  }
};

// A model node offering one picture.
struct OfferedPicture {
  explicit OfferedPicture(WORD picture) {
    entry.code = picture;
    node.type = kMdlTypePickMany;
    node.values = reinterpret_cast<uintptr_t>(&entry);
  }
  DescriptionItemNode node{};
  ValueEntry entry{};
};

TEST_F(ComposedPreviewTest, TheStampAndCopyGuardShowOnTheComposedPreview) {
  Set(kSetWmColor, 1);
  Set(kSetCopyProtectDensity, 5);
  struct Case {
    const char* name;
    WORD controlId, picture;
    const void* block;
    COLORREF mark;
  } cases[] = {
      {"stamp preview", 2039, 6001, kStampBlock, kRed},
      {"printed-page preview", 2931, 6002, nullptr, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfferedPicture offered(c.picture);
    ControlRecord control{};
    control.kind = 2;
    control.controlId = c.controlId;
    control.partner = 1;
    control.modelNode = &offered.node;
    control.extraBlock = c.block;
    Target(60, 80, kWhite);
    const RECT rect{0, 0, 60, 80};
    ShtPaintIllustration(context_, nullptr, &control, target_, &rect);
    EXPECT_GT(Count(rect, c.mark), 0);
    EXPECT_EQ(BaseGetWorkArea(context_)->pictures.overlayBitmap, nullptr);
  }
}

}  // namespace
