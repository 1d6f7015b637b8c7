// Brush realization (hatch, one-bit and 24-bit patterns), the dither answer and the device's
// colour transform.
#include <array>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "brush.h"
#include "image_test_support.h"
#include "winplat/mscms.h"

namespace {

// Colours here are 0xRRGGBB, the order Realized::Color answers in. It is the reverse of a
// COLORREF, where red is the low byte, so the RGB macro would swap red and blue.
constexpr ULONG kBlack = 0x000000;
constexpr ULONG kWhite = 0xFFFFFF;
constexpr ULONG kRed = 0xFF0000;

// A realized brush as the test reads it: header fields and the pattern's pixels.
struct Realized {
  RealizedBrush header{};
  std::vector<BYTE> bytes;
  // A one-bit row is 32 pixels in 4 bytes, leftmost pixel in the top bit: x = 10 reads byte 1 of
  // its row, shifted right by 5.
  bool Bit(int x, int y) const { return (bytes[size_t(y) * 4 + size_t(x) / 8] >> (7 - x % 8)) & 1; }
  // A 24-bit row is 32 * 3 = 96 bytes with no padding, and the bytes lie blue, green, red. Pixel
  // (2, 1) starts at 96 + 6 = 102.
  ULONG Color(int x, int y) const {
    const BYTE* p = &bytes[size_t(y) * 96 + size_t(x) * 3];
    return ULONG(p[2]) << 16 | ULONG(p[1]) << 8 | p[0];
  }
};

// Holds the device whose surface the brushes are realized for. GoogleTest builds a new fixture for
// each test, so no test sees brushes or device state left by another.
class BrushTest : public ::testing::Test {
 protected:
  // Realizes a brush of `pattern` (null: a hatch) through the hook and answers its record.
  bool Realize(SURFOBJ* pattern, XLATEOBJ* xlate, ULONG hatch, Realized* out) {
    DdiObject<BRUSHOBJ> brush(pattern != nullptr
                                  ? WinplatDdiNewPatternBrush(device_.surface(), pattern->hsurf, xlate, 0)
                                  : WinplatDdiNewHatchBrush(device_.surface(), hatch, xlate, 0));
    // HS_DDI_MAX is one past the last hatch index, so passing it tells the hook to take the bitmap
    // instead of a built-in hatch.
    if (!DrvRealizeBrush(brush, device_.surface(), pattern, nullptr, xlate, pattern != nullptr ? HS_DDI_MAX : hatch))
      return false;
    const auto* record = static_cast<const RealizedBrush*>(brush->pvRbrush);
    if (record == nullptr) return false;
    // The record hangs off the local brush, so header and pixels are copied out; the tests read
    // them after this function has returned.
    out->header = *record;
    // The pixels follow directly behind the header, and their size depends on the depth: 32 * 32 /
    // 8 = 128 bytes at one bit, 32 * 32 * 3 = 3072 at 24 bits.
    const size_t n = record->bitsPerPixel == 1 ? 128 : 3072;
    const auto* bytes = reinterpret_cast<const BYTE*>(record + 1);
    out->bytes.assign(bytes, bytes + n);
    return true;
  }

  ImageDevice device_;
};

TEST_F(BrushTest, HatchesAreDrawnInFourPixelBlocks) {
  struct Case {
    ULONG hatch;
    bool (*line)(int x, int y);  // whether output pixel (x, y) is a line pixel
  };
  // The expected shapes are 8 x 8 hatches magnified four times. Cell row 4 becomes output rows 16
  // to 19, and pixel (30, 1) lies on the backward diagonal because 30 / 4 = 7 and 7 - 1 / 4 = 7.
  const Case cases[] = {
      {HS_HORIZONTAL, [](int, int y) { return y >= 16 && y < 20; }},
      {HS_VERTICAL, [](int x, int) { return x >= 16 && x < 20; }},
      {HS_FDIAGONAL, [](int x, int y) { return x / 4 == y / 4; }},
      {HS_BDIAGONAL, [](int x, int y) { return x / 4 == 7 - y / 4; }},
      {HS_CROSS, [](int x, int y) { return (y >= 16 && y < 20) || (x >= 16 && x < 20); }},
      {HS_DIAGCROSS, [](int x, int y) { return x / 4 == y / 4 || x / 4 == 7 - y / 4; }},
  };
  DdiObject<XLATEOBJ> xlate(NewTable({kBlack, kWhite}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hatch);
    Realized r;
    ASSERT_TRUE(Realize(nullptr, xlate, c.hatch, &r));
    EXPECT_EQ(r.header.kind, 2);
    EXPECT_EQ(r.header.bitsPerPixel, 1);
    EXPECT_EQ(r.header.patternSize, 32);
    // Entry 1 draws the lines, entry 0 is behind them.
    EXPECT_EQ(r.header.foreground, kWhite);
    EXPECT_EQ(r.header.background, kBlack);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) ASSERT_EQ(r.Bit(x, y), c.line(x, y)) << x << "," << y;
  }
}

TEST_F(BrushTest, HatchColoursOutsideTheTableReadAsBlack) {
  // With one entry, index 0 still gives the background, while index 1, the line colour, lies past
  // the end and must fall back to black instead of reading beyond the table.
  DdiObject<XLATEOBJ> one(NewTable({kRed}));
  Realized r;
  ASSERT_TRUE(Realize(nullptr, one, HS_CROSS, &r));
  EXPECT_EQ(r.header.background, kRed);
  EXPECT_EQ(r.header.foreground, kBlack);
  Realized none;
  // Without a translation there is no entry at all, so both colours fall back to black. One-bit
  // bitmaps differ: without a table they get black on white.
  ASSERT_TRUE(Realize(nullptr, nullptr, HS_CROSS, &none));
  EXPECT_EQ(none.header.foreground, kBlack);
  EXPECT_EQ(none.header.background, kBlack);
}

TEST_F(BrushTest, HatchIndexBeyondTheTableWithoutPatternFails) {
  DdiObject<BRUSHOBJ> brush(WinplatDdiNewHatchBrush(device_.surface(), HS_CROSS, nullptr, 0));
  // Calls the hook directly, since Realize would hide the brush: the refusal must also leave no
  // record attached to it.
  EXPECT_FALSE(DrvRealizeBrush(brush, device_.surface(), nullptr, nullptr, nullptr, HS_DDI_MAX));
  EXPECT_EQ(brush->pvRbrush, nullptr);
}

// An 8 x 8 checkerboard: every pixel becomes a 2 x 2 block, the 16 x 16 result is repeated, and a
// source 0 bit is a foreground pixel. A bottom-up bitmap of the same picture gives the same brush.
TEST_F(BrushTest, OneBitEightByEightIsDoubledAndInverted) {
  DdiObject<XLATEOBJ> xlate(NewTable({kRed, kWhite}));
  for (const bool topDown : {true, false}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    TestBitmap pattern(8, 8, BMF_1BPP, topDown, true);
    // Rows 0xAA, 0x55, ... and a marker: pixel (0, 7) cleared so that the rows' order shows.
    pattern.Fill([](LONG x, LONG y) { return ULONG((x + y) % 2 == 0 && !(x == 0 && y == 7)); });
    Realized r;
    ASSERT_TRUE(Realize(pattern.get(), xlate, HS_DDI_MAX, &r));
    EXPECT_EQ(r.header.kind, 2);
    EXPECT_EQ(r.header.foreground, kRed);  // entry 0
    EXPECT_EQ(r.header.background, kWhite);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // Halving undoes the doubling and the modulo undoes the repetition: output column 17 gives
        // 17 / 2 = 8, which wraps to source column 0.
        const int sx = (x / 2) % 8, sy = (y / 2) % 8;
        const bool sourceBit = (sx + sy) % 2 == 0 && !(sx == 0 && sy == 7);
        ASSERT_EQ(r.Bit(x, y), !sourceBit) << x << "," << y;
      }
    }
  }
}

TEST_F(BrushTest, OneBitOtherSizesRepeatWithoutScaling) {
  // Neither 3 nor 5 divides 32, so the last copies are cut off: ten whole copies and two columns
  // across, six whole copies and two rows down.
  TestBitmap pattern(3, 5, BMF_1BPP, true, true);
  pattern.Fill([](LONG x, LONG y) { return ULONG(x == y % 3); });
  Realized r;
  ASSERT_TRUE(Realize(pattern.get(), nullptr, HS_DDI_MAX, &r));
  // Without a translation: black on white.
  EXPECT_EQ(r.header.foreground, kBlack);
  EXPECT_EQ(r.header.background, kWhite);
  // No doubling here. Output row 7 shows source row 2, whose set bit is in column 2, so bits 2, 5,
  // 8 and so on are clear and the others set.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(r.Bit(x, y), !(x % 3 == (y % 5) % 3)) << x << "," << y;
}

TEST_F(BrushTest, TwoColourPatternBecomesOneBit) {
  TestBitmap pattern(8, 8, BMF_24BPP, true, true);
  // The colour of the first pixel becomes the foreground, so the red diagonal is expected as set
  // bits. The result is doubled like a true one-bit 8 x 8 pattern, but not inverted.
  pattern.Fill([](LONG x, LONG y) { return x == y ? kRed : kWhite; });  // first pixel red
  Realized r;
  ASSERT_TRUE(Realize(pattern.get(), nullptr, HS_DDI_MAX, &r));
  EXPECT_EQ(r.header.kind, 2);
  EXPECT_EQ(r.header.bitsPerPixel, 1);
  EXPECT_EQ(r.header.foreground, kRed);
  EXPECT_EQ(r.header.background, kWhite);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(r.Bit(x, y), (x / 2) % 8 == (y / 2) % 8) << x << "," << y;
}

TEST_F(BrushTest, TwoColourTestCountsDistinctColours) {
  // The colours are expected in the order the scan meets them. A single colour also counts as a
  // two-colour pattern, with 0 as its second colour.
  struct Case {
    const char* name;
    ULONG (*pixel)(LONG x, LONG y);
    BOOL two;
    DWORD first, second;
  };
  const Case cases[] = {
      {"one colour", [](LONG, LONG) { return 0x123456u; }, TRUE, 0x123456, 0},
      {"two colours", [](LONG x, LONG) { return x < 4 ? 0x0000FFu : 0x00FF00u; }, TRUE, 0x0000FF, 0x00FF00},
      {"third in the last pixel", [](LONG x, LONG y) { return x == 7 && y == 7 ? 0x010101u : x % 2 ? 0u : kWhite; },
       FALSE, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBitmap pattern(8, 8, BMF_24BPP, true, true);
    pattern.Fill(c.pixel);
    // Filled with values that no case expects, so a slot the function leaves unwritten shows up.
    // That matters for the one-colour case, where the second slot must really be set to 0.
    DWORD colours[2] = {0xDEAD, 0xBEEF};
    EXPECT_EQ(GrIsTwoColourPattern(pattern.get(), colours), c.two);
    if (c.two) {
      EXPECT_EQ(colours[0], c.first);
      EXPECT_EQ(colours[1], c.second);
    }
  }
  // Only the refusal is checked for a bitmap that is not 8 x 8; the array is left uninitialized
  // because nothing reads it afterwards.
  TestBitmap wrongSize(8, 4, BMF_24BPP);
  DWORD colours[2];
  EXPECT_FALSE(GrIsTwoColourPattern(wrongSize.get(), colours));
}

// 24-bit brushes from every source depth. Patterns of any size repeat by position, each pixel
// converted through the translation table (indices), as blue-green-red (24 and 32 bits) or from
// 5-5-5 fields (16 bits).
TEST_F(BrushTest, ColourPatternsRepeatTheirPixels) {
  // Sizes other than 8 x 8 appear here only at 4, 16 and 32 bits, which repeat unscaled; a 24-bit
  // pattern of another size is stretched, as a later test shows. The 7 x 9 case has just two
  // colours and must still come out as a 24-bit brush.
  struct Case {
    const char* name;
    ULONG format;
    LONG width, height;
    ULONG (*raw)(LONG x, LONG y);   // the pixel as stored
    ULONG (*rgb)(LONG x, LONG y);   // the colour the brush must hold
  };
  // The table has 4 entries: larger indices read as black.
  const Case cases[] = {
      {"8-bit 8x8", BMF_8BPP, 8, 8, [](LONG x, LONG y) { return ULONG((x + y) % 6); },
       [](LONG x, LONG y) { return std::array<ULONG, 6>{0x112233, 0x445566, 0x778899, 0xAABBCC, 0, 0}[(x + y) % 6]; }},
      {"4-bit 8x8", BMF_4BPP, 8, 8, [](LONG x, LONG y) { return ULONG((x + 3 * y) % 16); },
       [](LONG x, LONG y) {
         // Indices run up to 15 but the table ends at 3: pixel (5, 2) has index 5 + 6 = 11 and
         // must read as black.
         const ULONG i = ULONG((x + 3 * y) % 16);
         return i < 4 ? std::array<ULONG, 4>{0x112233, 0x445566, 0x778899, 0xAABBCC}[i] : 0u;
       }},
      {"4-bit 5x3", BMF_4BPP, 5, 3, [](LONG x, LONG y) { return ULONG((x + y) % 4); },
       [](LONG x, LONG y) { return std::array<ULONG, 4>{0x112233, 0x445566, 0x778899, 0xAABBCC}[(x + y) % 4]; }},
      {"16-bit 8x8", BMF_16BPP, 8, 8, [](LONG x, LONG y) { return ULONG(x * 0x0C63 + y); },
       [](LONG x, LONG y) {
         // 0x0C63 holds 3 in each 5-bit field, so column 7 has 21 in all three. Adding y, at most
         // 7, brings blue to 28, which still fits its field and cannot carry into green.
         const ULONG v = ULONG(x * 0x0C63 + y);
         const auto w = [](ULONG f) { return f * 255 / 31; };
         return w((v >> 10) & 31) << 16 | w((v >> 5) & 31) << 8 | w(v & 31);
       }},
      {"16-bit 7x9", BMF_16BPP, 7, 9, [](LONG x, LONG y) { return ULONG(x == y ? 0x7FFF : 0x001F); },
       [](LONG x, LONG y) { return x == y ? kWhite : 0x0000FFu; }},
      {"24-bit 8x8", BMF_24BPP, 8, 8, [](LONG x, LONG y) { return ULONG(x * 0x100001 + y * 0x010100); },
       [](LONG x, LONG y) { return ULONG(x * 0x100001 + y * 0x010100); }},
      {"32-bit 8x8", BMF_32BPP, 8, 8, [](LONG x, LONG y) { return 0xFF000000u | ULONG(x * 0x10 + y * 0x1000); },
       [](LONG x, LONG y) { return ULONG(x * 0x10 + y * 0x1000); }},
      {"32-bit 9x2", BMF_32BPP, 9, 2, [](LONG x, LONG y) { return ULONG(x * 0x10 + y * 0x100000); },
       [](LONG x, LONG y) { return ULONG(x * 0x10 + y * 0x100000); }},
  };
  // The direct-colour cases get this table too, and their expected colours show that it must not
  // change them.
  DdiObject<XLATEOBJ> xlate(NewTable({0x112233, 0x445566, 0x778899, 0xAABBCC}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBitmap pattern(c.width, c.height, c.format, false, true);
    pattern.Fill(c.raw);
    Realized r;
    ASSERT_TRUE(Realize(pattern.get(), xlate, HS_DDI_MAX, &r));
    EXPECT_EQ(r.header.kind, 3);
    EXPECT_EQ(r.header.bitsPerPixel, 24);
    // A 24-bit brush carries its colours in the pixels; the two header colours stay at black and
    // white whatever the pattern holds.
    EXPECT_EQ(r.header.foreground, kBlack);
    EXPECT_EQ(r.header.background, kWhite);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) ASSERT_EQ(r.Color(x, y), c.rgb(x % c.width, y % c.height)) << x << "," << y;
  }
}

TEST_F(BrushTest, SixteenBitWhiteStaysWhite) {
  struct Case {
    USHORT pixel;
    ULONG rgb;
  };
  // A field widens as f * 255 / 31, rounded down: 31 gives 255, and 16 gives 4080 / 31 = 131, or
  // 0x83. Shifting left by three instead would make 31 into 248 and turn white into light grey.
  const Case cases[] = {{0x7FFF, kWhite}, {0x0000, kBlack}, {0x7C00, kRed}, {0x03E0, 0x00FF00}, {0x4210, 0x838383}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixel);
    TestBitmap pattern(8, 8, BMF_16BPP, true, true);
    pattern.Fill([&](LONG, LONG) { return ULONG(c.pixel); });
    Realized r;
    ASSERT_TRUE(Realize(pattern.get(), nullptr, HS_DDI_MAX, &r));
    EXPECT_EQ(r.Color(0, 0), c.rgb);
  }
}

// Larger 8- and 24-bit patterns are scaled by the engine into a square chosen by their width and
// tiled: the brush equals the engine's own stretch of the pattern.
TEST_F(BrushTest, LargerPatternsAreStretchedIntoASquare) {
  struct Case {
    // The side follows the width alone: the 4 x 9 pattern goes into a square of 8 although it is
    // taller than that. The sides used here divide 32, so the square tiles the brush without a
    // cut.
    LONG width, height, side;
  };
  const Case cases[] = {{12, 20, 32}, {2, 2, 4}, {4, 9, 8}, {10, 3, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    TestBitmap pattern(c.width, c.height, BMF_24BPP, true, true);
    // The factors keep every channel within its byte: 11 * 0x15 = 231 in red and 19 * 0x0D = 247
    // in green. Even the 2 x 2 pattern has four different colours, so it is not reduced to one
    // bit.
    pattern.Fill([](LONG x, LONG y) { return ULONG(x * 0x150000 + y * 0x000D00 + ((x ^ y) & 1) * 0x80); });
    Realized r;
    ASSERT_TRUE(Realize(pattern.get(), nullptr, HS_DDI_MAX, &r));
    EXPECT_EQ(r.header.kind, 3);
    TestBitmap square(c.side, c.side, BMF_24BPP);
    RECTL to{0, 0, c.side, c.side}, from{0, 0, c.width, c.height};
    // The reference uses the same mode the brush is expected to use. COLORONCOLOR drops or repeats
    // pixels without blending, so a different mode in the driver would show as different colours.
    ASSERT_TRUE(EngStretchBlt(square.get(), pattern.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &to, &from,
                              nullptr, COLORONCOLOR));
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const BYTE* p = square.Row(y % c.side) + 3 * (x % c.side);
        ASSERT_EQ(r.Color(x, y), ULONG(p[2]) << 16 | ULONG(p[1]) << 8 | p[0]) << x << "," << y;
      }
    }
  }
}

// Without memory for the square the pattern is repeated as it is.
TEST_F(BrushTest, StretchFailureFallsBackToRepetition) {
  TestBitmap pattern(12, 5, BMF_24BPP, true, true);
  pattern.Fill([](LONG x, LONG y) { return ULONG(x * 0x100000 + y * 0x20); });
  // Armed only after the test's own bitmap exists; armed earlier, the failure would hit that
  // bitmap and not the driver's square.
  WinplatDdiFailBitmapAt(1);
  Realized r;
  // The answer is kept and checked only after the failure is switched off. A failing ASSERT
  // returns at once and would leave it armed for the tests that follow.
  const bool realized = Realize(pattern.get(), nullptr, HS_DDI_MAX, &r);
  WinplatDdiFailBitmapAt(0);
  ASSERT_TRUE(realized);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(r.Color(x, y), ULONG((x % 12) * 0x100000 + (y % 5) * 0x20));
}

// A realized brush goes to the printer as a 32 x 32 pattern command.
TEST_F(BrushTest, LookedUpBrushIsSentAsPattern) {
  DdiObject<XLATEOBJ> xlate(NewTable({kBlack, kWhite}));
  DdiObject<BRUSHOBJ> brush(WinplatDdiNewHatchBrush(device_.surface(), HS_CROSS, xlate, 0));
  device_.WritePage([&](CommandBuffer*) {
    POINTL origin{300, 7};
    RealizedBrush* record = GrLookupBrush(device_.pdev(), brush, &origin);
    ASSERT_NE(record, nullptr);
    // The record keeps only the low 8 bits of the origin: 300 becomes 44.
    EXPECT_EQ(record->originX, 300 & 0xFF);
    EXPECT_EQ(GrSetBrush(device_.pdev(), record), 1u);
  });
  // The lookup had to realize the brush through the engine, and setting it afterwards must not do
  // so a second time.
  EXPECT_EQ(WinplatDdiBrushRealizeCalls(brush), 1u);
  const WsStream stream = device_.Read();
  const auto commands = PageCommands(stream);
  ASSERT_EQ(commands.size(), 1u);
  WsPattern pattern;
  ASSERT_EQ(WsDecodePattern(*commands[0], &pattern), 1);
  EXPECT_EQ(pattern.size, 32);
  ASSERT_EQ(pattern.data.size(), 128u);
  EXPECT_EQ(pattern.data[16 * 4], 0xFF);     // row 16 is all line
  // Byte 2 of a row covers columns 16 to 23, so the vertical line's four columns are its upper
  // half.
  EXPECT_EQ(pattern.data[0 * 4 + 2], 0xF0);  // row 0: columns 16-19 only
}

TEST(DitherColor, AlwaysLeavesTheDitherToGdi) {
  for (const ULONG rgb : {0x000000u, 0xFFFFFFu, 0x123456u}) {
    ULONG dither[64] = {};
    // The answer does not depend on a device, so null is passed; the pattern buffer must stay
    // untouched because GDI does the halftoning.
    EXPECT_EQ(DrvDitherColor(nullptr, 0, rgb, dither), ULONG(DCR_HALFTONE));
    EXPECT_EQ(dither[0], 0u);
  }
}

// ---- colour transforms ----

std::vector<BYTE> IccProfile() {
  // An ICC profile starts with a 128-byte header that has the signature acsp at offset 36. The
  // rest stays zero, so this serves only to be opened, not to convert colours.
  std::vector<BYTE> profile(128, 0);
  std::memcpy(profile.data() + 36, "acsp", 4);
  return profile;
}

LOGCOLORSPACEW ColorSpace() {
  LOGCOLORSPACEW space{};
  space.lcsSignature = LCS_SIGNATURE;
  space.lcsSize = sizeof(space);
  space.lcsCSType = LCS_sRGB;
  return space;
}

TEST(ColorTransform, CreatingTwiceAndDeletingTwiceReleasesEverythingOnce) {
  StreamDevice device;
  const DHPDEV dhpdev = reinterpret_cast<DHPDEV>(device.pdev());
  // Live handles are counted for the whole process, so the tests compare with this starting value
  // and do not assume zero.
  const ULONG before = WinplatColorHandlesLive();
  std::vector<BYTE> profile = IccProfile();
  LOGCOLORSPACEW space = ColorSpace();
  HANDLE first = DrvIcmCreateColorTransform(dhpdev, &space, nullptr, 0, profile.data(), ULONG(profile.size()),
                                            nullptr, 0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(WinplatColorHandlesLive(), before + 2);  // profile and transform
  HANDLE second = DrvIcmCreateColorTransform(dhpdev, &space, nullptr, 0, profile.data(), ULONG(profile.size()),
                                             nullptr, 0, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WinplatColorHandlesLive(), before + 2);  // the first pair was released
  // The first transform is gone: releasing it again is refused by colour management.
  EXPECT_FALSE(DeleteColorTransform(first));
  EXPECT_TRUE(DrvIcmDeleteColorTransform(dhpdev, second));
  EXPECT_EQ(WinplatColorHandlesLive(), before);
  // Both fields must be cleared on deletion. That is what lets the repeated delete below succeed
  // without releasing the same handles twice.
  EXPECT_EQ(device.pdev()->colorTransform, nullptr);
  EXPECT_EQ(device.pdev()->colorProfile, nullptr);
  EXPECT_TRUE(DrvIcmDeleteColorTransform(dhpdev, second));
  EXPECT_EQ(WinplatColorHandlesLive(), before);
}

TEST(ColorTransform, ProfileThatDoesNotOpenGivesNoTransform) {
  StreamDevice device;
  const DHPDEV dhpdev = reinterpret_cast<DHPDEV>(device.pdev());
  const ULONG before = WinplatColorHandlesLive();
  // Shorter than the 128-byte profile header and without its signature, so it cannot be opened as
  // a profile.
  std::vector<BYTE> notAProfile(64, 0x41);
  LOGCOLORSPACEW space = ColorSpace();
  EXPECT_EQ(DrvIcmCreateColorTransform(dhpdev, &space, nullptr, 0, notAProfile.data(), ULONG(notAProfile.size()),
                                       nullptr, 0, 0),
            nullptr);
  // A failed creation must not leave a half-built pair behind.
  EXPECT_EQ(WinplatColorHandlesLive(), before);
  // Nothing held: deletion succeeds without releasing anything.
  EXPECT_TRUE(DrvIcmDeleteColorTransform(dhpdev, nullptr));
  EXPECT_EQ(WinplatColorHandlesLive(), before);
}

}  // namespace
