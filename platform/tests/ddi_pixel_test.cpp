// The engine's pixel work: raster operations, format translation, stretching, halftoning, path
// fills and text, checked pixel by pixel on small bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "winplat/ddi_host.h"

namespace {

// A small engine bitmap, deleted with the test.
struct Bmp {
  HSURF h = nullptr;
  SURFOBJ* so = nullptr;
  Bmp(ULONG format, LONG cx, LONG cy, bool topDown = true) {
    h = reinterpret_cast<HSURF>(EngCreateBitmap(SIZEL{cx, cy}, 0, format, topDown ? BMF_TOPDOWN : 0, nullptr));
    so = EngLockSurface(h);
  }
  ~Bmp() {
    EngUnlockSurface(so);
    EngDeleteSurface(h);
  }
  BYTE* Row(LONG y) const { return static_cast<BYTE*>(so->pvScan0) + static_cast<int64_t>(y) * so->lDelta; }
  // Pixel values as the formats store them (independent of the engine's own accessors).
  ULONG Get(LONG x, LONG y) const {
    const BYTE* r = Row(y);
    switch (so->iBitmapFormat) {
      case BMF_1BPP: return (r[x / 8] >> (7 - x % 8)) & 1;
      case BMF_4BPP: return x % 2 ? r[x / 2] & 15 : r[x / 2] >> 4;
      case BMF_8BPP: return r[x];
      case BMF_16BPP: return r[2 * x] | r[2 * x + 1] << 8;
      case BMF_24BPP: return r[3 * x] | r[3 * x + 1] << 8 | r[3 * x + 2] << 16;
      default: return r[4 * x] | r[4 * x + 1] << 8 | r[4 * x + 2] << 16 | static_cast<ULONG>(r[4 * x + 3]) << 24;
    }
  }
  void Set(LONG x, LONG y, ULONG v) const {
    BYTE* r = Row(y);
    switch (so->iBitmapFormat) {
      case BMF_1BPP: r[x / 8] = static_cast<BYTE>((r[x / 8] & ~(0x80 >> x % 8)) | ((v & 1) << (7 - x % 8))); break;
      case BMF_4BPP: r[x / 2] = static_cast<BYTE>(x % 2 ? (r[x / 2] & 0xF0) | (v & 15) : (r[x / 2] & 15) | (v << 4)); break;
      case BMF_8BPP: r[x] = static_cast<BYTE>(v); break;
      case BMF_16BPP: r[2 * x] = static_cast<BYTE>(v), r[2 * x + 1] = static_cast<BYTE>(v >> 8); break;
      case BMF_24BPP:
        r[3 * x] = static_cast<BYTE>(v), r[3 * x + 1] = static_cast<BYTE>(v >> 8), r[3 * x + 2] = static_cast<BYTE>(v >> 16);
        break;
      default: std::memcpy(r + 4 * x, &v, 4);
    }
  }
  void Fill(ULONG v) const {
    for (LONG y = 0; y < so->sizlBitmap.cy; ++y)
      for (LONG x = 0; x < so->sizlBitmap.cx; ++x) Set(x, y, v);
  }
};

std::vector<ULONG> Pixels(const Bmp& b) {
  std::vector<ULONG> v;
  for (LONG y = 0; y < b.so->sizlBitmap.cy; ++y)
    for (LONG x = 0; x < b.so->sizlBitmap.cx; ++x) v.push_back(b.Get(x, y));
  return v;
}

TEST(DdiPixel, EveryRop3FollowsItsTruthTable) {
  Bmp trg(BMF_1BPP, 4, 1), src(BMF_1BPP, 4, 1);
  // Pixel i holds source bit (i >> 1) and destination bit (i & 1).
  for (LONG i = 0; i < 4; ++i) src.Set(i, 0, (i >> 1) & 1);
  for (int rop = 0; rop < 256; ++rop) {
    for (ULONG p = 0; p < 2; ++p) {
      for (LONG i = 0; i < 4; ++i) trg.Set(i, 0, i & 1);
      BRUSHOBJ* brush = WinplatDdiNewSolidBrush(p, 0);
      RECTL r{0, 0, 4, 1};
      POINTL s{0, 0};
      ASSERT_TRUE(EngBitBlt(trg.so, src.so, nullptr, nullptr, nullptr, &r, &s, nullptr, brush, nullptr,
                            static_cast<ROP4>(rop | rop << 8)));
      for (LONG i = 0; i < 4; ++i) {
        const int index = static_cast<int>(p << 2) | static_cast<int>(i);
        ASSERT_EQ(trg.Get(i, 0), static_cast<ULONG>((rop >> index) & 1)) << "rop " << rop << " p " << p << " s,d " << i;
      }
      WinplatDdiFree(brush);
    }
  }
}

TEST(DdiPixel, NamedOperationsOnBytes) {
  const ULONG S = 0xC3, D = 0xA5, P = 0x0F;
  struct Case {
    const char* name;
    ULONG rop3;
    ULONG want;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, S},       {"SRCPAINT", SRCPAINT, S | D},       {"SRCAND", SRCAND, S & D},
      {"SRCINVERT", SRCINVERT, S ^ D}, {"NOTSRCCOPY", NOTSRCCOPY, ~S & 0xFF}, {"PATCOPY", PATCOPY, P},
      {"PATINVERT", PATINVERT, P ^ D}, {"DSTINVERT", DSTINVERT, ~D & 0xFF}, {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, 0xFF},  {"MERGECOPY", MERGECOPY, P & S},    {"SRCERASE", SRCERASE, S & ~D & 0xFF},
  };
  Bmp trg(BMF_8BPP, 3, 2), src(BMF_8BPP, 3, 2);
  src.Fill(S);
  BRUSHOBJ* brush = WinplatDdiNewSolidBrush(P, 0);
  for (const Case& c : cases) {
    trg.Fill(D);
    RECTL r{1, 0, 3, 2};
    POINTL s{0, 0};
    const ROP4 rop4 = (c.rop3 >> 16) & 0xFF;
    ASSERT_TRUE(EngBitBlt(trg.so, src.so, nullptr, nullptr, nullptr, &r, &s, nullptr, brush, nullptr, rop4 | rop4 << 8));
    EXPECT_EQ(trg.Get(1, 1), c.want) << c.name;
    EXPECT_EQ(trg.Get(0, 0), D) << c.name << ": outside the rectangle";
  }
  WinplatDdiFree(brush);
}

TEST(DdiPixel, Rop4TakesTheMaskBitPerPixel) {
  // In every call that takes a mask, a set bit takes the rop4's low byte and a clear bit its high
  // byte; a stretch with a mask and no rop4 copies the source under set bits.
  Bmp trg(BMF_8BPP, 4, 1), src(BMF_8BPP, 4, 1), mask(BMF_1BPP, 6, 1);
  src.Fill(0x11);
  mask.Set(2, 0, 1), mask.Set(4, 0, 1);  // from mask pixel 2 on: 1010
  enum Call { kBitBlt, kStretchBltRop, kStretchBlt };
  struct Case {
    const char* name;
    Call call;
    ROP4 rop4;
    ULONG want[4];
  } cases[] = {
      {"EngBitBlt 0xAACC", kBitBlt, 0xAACC, {0x11, 0x99, 0x11, 0x99}},
      {"EngBitBlt 0xCCAA", kBitBlt, 0xCCAA, {0x99, 0x11, 0x99, 0x11}},
      {"EngStretchBltROP 0xAACC", kStretchBltRop, 0xAACC, {0x11, 0x99, 0x11, 0x99}},
      {"EngStretchBltROP 0xCCAA", kStretchBltRop, 0xCCAA, {0x99, 0x11, 0x99, 0x11}},
      {"EngStretchBlt", kStretchBlt, 0, {0x11, 0x99, 0x11, 0x99}},
  };
  for (const Case& c : cases) {
    trg.Fill(0x99);
    RECTL r{0, 0, 4, 1}, sr{0, 0, 4, 1};
    POINTL s{0, 0}, m{2, 0};
    BOOL ok = FALSE;
    switch (c.call) {
      case kBitBlt:
        ok = EngBitBlt(trg.so, src.so, mask.so, nullptr, nullptr, &r, &s, &m, nullptr, nullptr, c.rop4);
        break;
      case kStretchBltRop:
        ok = EngStretchBltROP(trg.so, src.so, mask.so, nullptr, nullptr, nullptr, nullptr, &r, &sr, &m, COLORONCOLOR,
                              nullptr, c.rop4);
        break;
      case kStretchBlt:
        ok = EngStretchBlt(trg.so, src.so, mask.so, nullptr, nullptr, nullptr, nullptr, &r, &sr, &m, COLORONCOLOR);
        break;
    }
    ASSERT_TRUE(ok) << c.name;
    for (LONG i = 0; i < 4; ++i) EXPECT_EQ(trg.Get(i, 0), c.want[i]) << c.name << " pixel " << i;
  }
  // A stretch's mask lies over the source: two source pixels, mask 10, doubled.
  trg.Fill(0x99);
  RECTL r{0, 0, 4, 1}, half{0, 0, 2, 1};
  POINTL m{2, 0};
  ASSERT_TRUE(EngStretchBlt(trg.so, src.so, mask.so, nullptr, nullptr, nullptr, nullptr, &r, &half, &m, COLORONCOLOR));
  EXPECT_EQ(Pixels(trg), (std::vector<ULONG>{0x11, 0x11, 0x99, 0x99}));
  // 0xCCAA reads the source under clear bits: it needs the source point as much as 0xAACC does.
  EXPECT_FALSE(EngBitBlt(trg.so, src.so, mask.so, nullptr, nullptr, &r, nullptr, &m, nullptr, nullptr, 0xCCAA));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(DdiPixel, FormatConversions) {
  ULONG monoPal[2] = {0xFFFFFF, 0x000000};
  HPALETTE whiteFirst = EngCreatePalette(PAL_INDEXED, 2, monoPal, 0, 0, 0);
  const ULONG blackWhite[2] = {0x000000, 0xFFFFFF}, whiteBlack[2] = {0xFFFFFF, 0x000000};
  XLATEOBJ* bw = WinplatDdiNewXlate(0, PAL_INDEXED, PAL_BGR, blackWhite, 2, nullptr, nullptr);
  XLATEOBJ* wb = WinplatDdiNewXlate(0, PAL_INDEXED, PAL_BGR, whiteBlack, 2, nullptr, nullptr);
  XLATEOBJ* toWhiteFirst = WinplatDdiNewXlate(XO_TO_MONO, PAL_BGR, PAL_INDEXED, nullptr, 0, nullptr, whiteFirst);
  HPALETTE fields565 = EngCreatePalette(PAL_BITFIELDS, 0, nullptr, 0xF800, 0x07E0, 0x001F);
  HPALETTE redLow = EngCreatePalette(PAL_RGB, 0, nullptr, 0, 0, 0);
  XLATEOBJ* from565 = WinplatDdiNewXlate(0, PAL_BITFIELDS, PAL_BGR, nullptr, 0, fields565, nullptr);
  XLATEOBJ* to565 = WinplatDdiNewXlate(0, PAL_BGR, PAL_BITFIELDS, nullptr, 0, nullptr, fields565);
  XLATEOBJ* fromRgb = WinplatDdiNewXlate(0, PAL_RGB, PAL_BGR, nullptr, 0, redLow, nullptr);
  XLATEOBJ* toRgb = WinplatDdiNewXlate(0, PAL_BGR, PAL_RGB, nullptr, 0, nullptr, redLow);
  struct Case {
    const char* name;
    ULONG srcFormat, dstFormat;
    XLATEOBJ* xlo;
    ULONG in, want;
  } cases[] = {
      {"1 to 24, palette black-white", BMF_1BPP, BMF_24BPP, bw, 1, 0xFFFFFF},
      {"1 to 24, palette white-black", BMF_1BPP, BMF_24BPP, wb, 1, 0x000000},
      {"16 (5-5-5) white to 24", BMF_16BPP, BMF_24BPP, nullptr, 0x7FFF, 0xFFFFFF},
      {"16 red to 24", BMF_16BPP, BMF_24BPP, nullptr, 0x7C00, 0xFF0000},
      {"24 white to 16", BMF_24BPP, BMF_16BPP, nullptr, 0xFFFFFF, 0x7FFF},
      {"32 to 24", BMF_32BPP, BMF_24BPP, nullptr, 0x00123456, 0x123456},
      {"24 to 32", BMF_24BPP, BMF_32BPP, nullptr, 0xABCDEF, 0xABCDEF},
      {"8 grey ramp to 24", BMF_8BPP, BMF_24BPP, nullptr, 255, 0xFFFFFF},
      {"4 grey ramp to 8", BMF_4BPP, BMF_8BPP, nullptr, 15, 255},
      {"24 white to mono", BMF_24BPP, BMF_1BPP, nullptr, 0xFFFFFF, 1},
      {"24 red to mono", BMF_24BPP, BMF_1BPP, nullptr, 0xFF0000, 0},
      {"24 white to mono, white first", BMF_24BPP, BMF_1BPP, toWhiteFirst, 0xFFFFFF, 0},
      {"24 grey to mono, white first", BMF_24BPP, BMF_1BPP, toWhiteFirst, 0x808080, 1},
      {"16 (5-6-5) green to 24", BMF_16BPP, BMF_24BPP, from565, 0x07E0, 0x00FF00},
      {"16 (5-6-5) white to 32", BMF_16BPP, BMF_32BPP, from565, 0xFFFF, 0xFFFFFF},
      {"24 white to 16 (5-6-5)", BMF_24BPP, BMF_16BPP, to565, 0xFFFFFF, 0xFFFF},
      {"24 blue to 16 (5-6-5)", BMF_24BPP, BMF_16BPP, to565, 0x0000FF, 0x001F},
      {"32 red-low to 24", BMF_32BPP, BMF_24BPP, fromRgb, 0x0000FF, 0xFF0000},
      {"24 to 32 red-low", BMF_24BPP, BMF_32BPP, toRgb, 0x123456, 0x563412},
  };
  for (const Case& c : cases) {
    for (bool srcTopDown : {true, false}) {
      Bmp src(c.srcFormat, 2, 2, srcTopDown), dst(c.dstFormat, 2, 2, !srcTopDown);
      src.Set(0, 0, c.in);  // the top-left pixel, whatever the row order in memory
      RECTL r{0, 0, 2, 2};
      POINTL s{0, 0};
      ASSERT_TRUE(EngCopyBits(dst.so, src.so, nullptr, c.xlo, &r, &s)) << c.name;
      EXPECT_EQ(dst.Get(0, 0), c.want) << c.name << (srcTopDown ? "" : " (bottom-up source)");
    }
  }
  // A bottom-up bitmap keeps its top row last in memory.
  Bmp up(BMF_24BPP, 1, 2, false), down(BMF_24BPP, 1, 2, true);
  up.Set(0, 0, 0xFF0000);
  up.Set(0, 1, 0x0000FF);
  RECTL r{0, 0, 1, 2};
  POINTL s{0, 0};
  ASSERT_TRUE(EngCopyBits(down.so, up.so, nullptr, nullptr, &r, &s));
  const BYTE* mem = static_cast<BYTE*>(down.so->pvBits);
  EXPECT_EQ(mem[2], 0xFF);  // red first in memory: top-down
  EXPECT_EQ(static_cast<BYTE*>(up.so->pvBits)[4 + 0], 0x00);
  EXPECT_EQ(static_cast<BYTE*>(up.so->pvBits)[4 + 2], 0xFF);  // red in the last row of memory
  for (XLATEOBJ* x : {bw, wb, toWhiteFirst, from565, to565, fromRgb, toRgb}) WinplatDdiFree(x);
  for (HPALETTE p : {whiteFirst, fields565, redLow}) EngDeletePalette(p);
}

TEST(DdiPixel, StretchesExactly) {
  Bmp small(BMF_8BPP, 2, 2);
  small.Set(0, 0, 1), small.Set(1, 0, 2), small.Set(0, 1, 3), small.Set(1, 1, 4);
  Bmp big(BMF_8BPP, 4, 4);
  RECTL d{0, 0, 4, 4}, s{0, 0, 2, 2};
  ASSERT_TRUE(EngStretchBlt(big.so, small.so, nullptr, nullptr, nullptr, nullptr, nullptr, &d, &s, nullptr, COLORONCOLOR));
  EXPECT_EQ(Pixels(big), (std::vector<ULONG>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));

  for (LONG i = 0; i < 16; ++i) big.Set(i % 4, i / 4, 10 + i);
  Bmp half(BMF_8BPP, 2, 2);
  RECTL d2{0, 0, 2, 2}, s2{0, 0, 4, 4};
  ASSERT_TRUE(EngStretchBlt(half.so, big.so, nullptr, nullptr, nullptr, nullptr, nullptr, &d2, &s2, nullptr, COLORONCOLOR));
  EXPECT_EQ(Pixels(half), (std::vector<ULONG>{15, 17, 23, 25}));  // the centre pixel of every 2 x 2 block

  // An inverted destination mirrors the picture.
  Bmp row(BMF_8BPP, 4, 1), mirrored(BMF_8BPP, 4, 1);
  for (LONG i = 0; i < 4; ++i) row.Set(i, 0, i + 1);
  RECTL d3{4, 0, 0, 1}, s3{0, 0, 4, 1};
  ASSERT_TRUE(EngStretchBlt(mirrored.so, row.so, nullptr, nullptr, nullptr, nullptr, nullptr, &d3, &s3, nullptr, COLORONCOLOR));
  EXPECT_EQ(Pixels(mirrored), (std::vector<ULONG>{4, 3, 2, 1}));

  // A complex clip lets only its rectangles change.
  const RECTL clipRects[2] = {{0, 0, 1, 4}, {3, 2, 4, 4}};
  CLIPOBJ* pco = WinplatDdiNewClip(DC_COMPLEX, clipRects, 2, 1);
  Bmp clipped(BMF_8BPP, 4, 4);
  clipped.Fill(0xEE);
  ASSERT_TRUE(EngStretchBlt(clipped.so, small.so, nullptr, pco, nullptr, nullptr, nullptr, &d, &s, nullptr, COLORONCOLOR));
  EXPECT_EQ(Pixels(clipped),
            (std::vector<ULONG>{1, 0xEE, 0xEE, 0xEE, 1, 0xEE, 0xEE, 0xEE, 3, 0xEE, 0xEE, 4, 3, 0xEE, 0xEE, 4}));
  WinplatDdiFree(pco);
}

int CountBits(const Bmp& b) {
  int n = 0;
  for (ULONG v : Pixels(b)) n += static_cast<int>(v);
  return n;
}

TEST(DdiPixel, HalftoneIntoMonochrome) {
  ULONG inkPal[2] = {0xFFFFFF, 0x000000};  // a set bit is ink
  HPALETTE pal = EngCreatePalette(PAL_INDEXED, 2, inkPal, 0, 0, 0);
  XLATEOBJ* xlo = WinplatDdiNewXlate(XO_TO_MONO, PAL_BGR, PAL_INDEXED, nullptr, 0, nullptr, pal);
  Bmp grey(BMF_24BPP, 16, 16), white(BMF_24BPP, 16, 16), mono(BMF_1BPP, 16, 16);
  grey.Fill(0x808080);
  white.Fill(0xFFFFFF);
  RECTL d{0, 0, 16, 16}, s{0, 0, 16, 16};
  ASSERT_TRUE(EngStretchBlt(mono.so, grey.so, nullptr, nullptr, xlo, nullptr, nullptr, &d, &s, nullptr, HALFTONE));
  EXPECT_NEAR(CountBits(mono), 128, 16);
  ASSERT_TRUE(EngStretchBlt(mono.so, white.so, nullptr, nullptr, xlo, nullptr, nullptr, &d, &s, nullptr, HALFTONE));
  EXPECT_EQ(CountBits(mono), 0);
  // The default monochrome palette has white at index 1.
  ASSERT_TRUE(EngStretchBlt(mono.so, white.so, nullptr, nullptr, nullptr, nullptr, nullptr, &d, &s, nullptr, HALFTONE));
  EXPECT_EQ(CountBits(mono), 256);
  WinplatDdiFree(xlo);
  EngDeletePalette(pal);
}

TEST(DdiPixel, BrushesPaintTheirPatterns) {
  // A cross hatch: colour index 1 on the lines (row and column 4 of every 8 x 8 cell), 0 elsewhere.
  Bmp dst(BMF_8BPP, 16, 16), host(BMF_8BPP, 1, 1);
  const ULONG bgFg[2] = {0x20, 0x90};
  XLATEOBJ* xlo = WinplatDdiNewXlate(0, PAL_INDEXED, PAL_INDEXED, bgFg, 2, nullptr, nullptr);
  BRUSHOBJ* hatch = WinplatDdiNewHatchBrush(host.so, HS_CROSS, xlo, 0);
  RECTL r{0, 0, 16, 16};
  POINTL origin{0, 0};
  ASSERT_TRUE(EngBitBlt(dst.so, nullptr, nullptr, nullptr, nullptr, &r, nullptr, nullptr, hatch, &origin, 0xF0F0));
  for (LONG y = 0; y < 16; ++y) {
    for (LONG x = 0; x < 16; ++x) {
      ASSERT_EQ(dst.Get(x, y), (x % 8 == 4 || y % 8 == 4) ? 0x90u : 0x20u) << x << "," << y;
    }
  }
  // A 3 x 2 pattern bitmap, tiled from the brush origin.
  Bmp pat(BMF_8BPP, 3, 2);
  for (LONG i = 0; i < 6; ++i) pat.Set(i % 3, i / 3, 1 + i);
  BRUSHOBJ* tiles = WinplatDdiNewPatternBrush(host.so, pat.h, nullptr, 0);
  POINTL shifted{1, 0};
  ASSERT_TRUE(EngBitBlt(dst.so, nullptr, nullptr, nullptr, nullptr, &r, nullptr, nullptr, tiles, &shifted, 0xF0F0));
  EXPECT_EQ(dst.Get(1, 0), 1u);  // the origin pixel
  EXPECT_EQ(dst.Get(0, 0), 3u);  // wraps to the pattern's last column
  EXPECT_EQ(dst.Get(4, 3), 4u);  // row 1, column 0 again
  // The same brush through a stretch with a raster operation: pattern AND source.
  Bmp src(BMF_8BPP, 2, 2);
  src.Fill(0x0F);
  RECTL sr{0, 0, 2, 2}, dr{0, 0, 4, 4};
  ASSERT_TRUE(EngStretchBltROP(dst.so, src.so, nullptr, nullptr, nullptr, nullptr, &shifted, &dr, &sr, nullptr,
                               COLORONCOLOR, tiles, 0xC0C0));
  EXPECT_EQ(dst.Get(1, 0), 1u & 0x0F);
  EXPECT_EQ(dst.Get(2, 1), 5u & 0x0F);  // pattern (1, 1)
  for (void* o : {static_cast<void*>(hatch), static_cast<void*>(tiles), static_cast<void*>(xlo)}) WinplatDdiFree(o);
}

TEST(DdiPixel, StrokeAndFillDrawsBoth) {
  PATHOBJ* ppo = WinplatDdiNewPath(0);
  WinplatDdiPathMoveTo(ppo, 16 * 4, 16 * 4);
  WinplatDdiPathLineTo(ppo, 16 * 12, 16 * 4);
  WinplatDdiPathLineTo(ppo, 16 * 12, 16 * 12);
  WinplatDdiPathLineTo(ppo, 16 * 4, 16 * 12);
  WinplatDdiPathClose(ppo);
  BRUSHOBJ* edge = WinplatDdiNewSolidBrush(1, 0);
  BRUSHOBJ* inside = WinplatDdiNewSolidBrush(2, 0);
  LINEATTRS la{};
  Bmp b(BMF_8BPP, 16, 16);
  ASSERT_TRUE(EngStrokeAndFillPath(b.so, ppo, nullptr, nullptr, edge, &la, inside, nullptr, 0x0D0D, FP_ALTERNATEMODE));
  EXPECT_EQ(b.Get(8, 8), 2u);   // filled
  EXPECT_EQ(b.Get(8, 4), 1u);   // the stroke drawn over the fill's edge
  EXPECT_EQ(b.Get(12, 8), 1u);  // the right edge: stroked, outside the fill
  EXPECT_EQ(b.Get(14, 8), 0u);
  WinplatDdiFree(edge);
  WinplatDdiFree(inside);
  EngDeletePath(ppo);
}

TEST(DdiPixel, StarFillRulesDifferOnlyInItsCentre) {
  // A five-pointed star drawn in one figure crosses itself; its centre pentagon is inside for the
  // winding rule and outside for the alternate rule.
  const double cx = 32, cy = 32, R = 30;
  PATHOBJ* ppo = WinplatDdiNewPath(0);
  for (int k = 0; k < 5; ++k) {
    const double a = -M_PI / 2 + k * 4 * M_PI / 5;
    const FIX x = static_cast<FIX>(std::lround((cx + R * std::cos(a)) * 16));
    const FIX y = static_cast<FIX>(std::lround((cy + R * std::sin(a)) * 16));
    k == 0 ? WinplatDdiPathMoveTo(ppo, x, y) : WinplatDdiPathLineTo(ppo, x, y);
  }
  WinplatDdiPathClose(ppo);
  BRUSHOBJ* ink = WinplatDdiNewSolidBrush(1, 0);
  Bmp alt(BMF_1BPP, 64, 64), wind(BMF_1BPP, 64, 64);
  ASSERT_TRUE(EngFillPath(alt.so, ppo, nullptr, ink, nullptr, 0x0D0D, FP_ALTERNATEMODE));
  ASSERT_TRUE(EngFillPath(wind.so, ppo, nullptr, ink, nullptr, 0x0D0D, FP_WINDINGMODE));
  EXPECT_EQ(alt.Get(32, 32), 0u);
  EXPECT_EQ(wind.Get(32, 32), 1u);
  EXPECT_EQ(alt.Get(32, 6), 1u);  // the top spike is inside for both rules
  const double inner = R * std::cos(2 * M_PI / 5) / std::cos(M_PI / 5);  // radius of the centre pentagon
  int differing = 0;
  for (LONG y = 0; y < 64; ++y) {
    for (LONG x = 0; x < 64; ++x) {
      if (alt.Get(x, y) == wind.Get(x, y)) continue;
      ++differing;
      EXPECT_LE(std::hypot(x + 0.5 - cx, y + 0.5 - cy), inner + 1) << x << "," << y;
    }
  }
  EXPECT_GT(differing, 50);
  WinplatDdiFree(ink);
  EngDeletePath(ppo);
}

TEST(DdiPixel, StrokesCosmeticAndWide) {
  PATHOBJ* ppo = WinplatDdiNewPath(0);
  WinplatDdiPathMoveTo(ppo, 2 * 16, 10 * 16);
  WinplatDdiPathLineTo(ppo, 28 * 16, 10 * 16);
  BRUSHOBJ* ink = WinplatDdiNewSolidBrush(0, 0);
  Bmp thin(BMF_8BPP, 32, 20), wide(BMF_8BPP, 32, 20);
  thin.Fill(9);
  wide.Fill(9);
  LINEATTRS cosmetic{};
  ASSERT_TRUE(EngStrokePath(thin.so, ppo, nullptr, nullptr, ink, nullptr, &cosmetic, 0x0D0D));
  LINEATTRS geometric{};
  geometric.fl = LA_GEOMETRIC;
  geometric.elWidth.e = 6.0f;
  ASSERT_TRUE(EngStrokePath(wide.so, ppo, nullptr, nullptr, ink, nullptr, &geometric, 0x0D0D));
  for (LONG x = 2; x < 28; ++x) EXPECT_EQ(thin.Get(x, 10), 0u) << x;
  EXPECT_EQ(thin.Get(28, 10), 9u);  // a cosmetic line leaves out its last pixel
  EXPECT_EQ(thin.Get(15, 9), 9u);
  EXPECT_EQ(thin.Get(15, 11), 9u);
  for (LONG y = 8; y <= 12; ++y) EXPECT_EQ(wide.Get(15, y), 0u) << y;
  EXPECT_EQ(wide.Get(15, 15), 9u);
  EngDeletePath(ppo);

  // A wide line is solid whichever way each segment runs: a V and a flattened curve, drawn both
  // ways, paint every pixel whose centre lies within 2.5 pixels of the path (caps aside).
  std::vector<std::pair<double, double>> vee = {{6, 6}, {24, 40}, {42, 6}}, curve;
  for (int k = 0; k <= 16; ++k) {
    const double a = M_PI * k / 16;
    curve.emplace_back(24 + 16 * std::cos(a), 10 + 26 * std::sin(a));
  }
  for (const auto* shape : {&vee, &curve}) {
    for (const bool reversed : {false, true}) {
      std::vector<std::pair<double, double>> pts = *shape;
      if (reversed) std::reverse(pts.begin(), pts.end());
      PATHOBJ* path = WinplatDdiNewPath(0);
      for (size_t i = 0; i < pts.size(); ++i) {
        const FIX x = static_cast<FIX>(std::lround(pts[i].first * 16));
        const FIX y = static_cast<FIX>(std::lround(pts[i].second * 16));
        i == 0 ? WinplatDdiPathMoveTo(path, x, y) : WinplatDdiPathLineTo(path, x, y);
      }
      Bmp b(BMF_8BPP, 48, 48);
      b.Fill(9);
      ASSERT_TRUE(EngStrokePath(b.so, path, nullptr, nullptr, ink, nullptr, &geometric, 0x0D0D));
      EngDeletePath(path);
      int holes = 0;
      for (LONG y = 0; y < 48; ++y) {
        for (LONG x = 0; x < 48; ++x) {
          const double px = x + 0.5, py = y + 0.5;
          auto nearEnd = [&](const std::pair<double, double>& e) { return std::hypot(px - e.first, py - e.second) < 3.5; };
          if (nearEnd(pts.front()) || nearEnd(pts.back())) continue;
          double distance = 1e9;
          for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const double ax = pts[i].first, ay = pts[i].second, dx = pts[i + 1].first - ax, dy = pts[i + 1].second - ay;
            const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            distance = std::min(distance, std::hypot(px - ax - t * dx, py - ay - t * dy));
          }
          if (distance <= 2.5 && b.Get(x, y) != 0u) ++holes;
        }
      }
      EXPECT_EQ(holes, 0) << (shape == &vee ? "V" : "curve") << (reversed ? " reversed" : "");
    }
  }
  WinplatDdiFree(ink);
}

// Curves are cut into chords within a quarter pixel of them. A circle of four Béziers (radius 60,
// within 0.02 pixel of the true circle) filled: every pixel whose centre lies 0.35 inside is
// painted, none whose centre lies 0.35 outside. Drawn again band by band, the
// path moved to each band's origin as a page's bands get it (the flattened figure is kept and
// moved from band to band), a wide stroke of the same curves and a fill give the pixels of the
// whole bitmap.
TEST(DdiPixel, CurvesStayWithinAQuarterPixelAndBandsDrawTheWhole) {
  constexpr double kR = 60, kCx = 70.25, kCy = 66.5, kK = 0.5522847498 * kR;
  auto circle = [&](LONG dy) {
    PATHOBJ* p = WinplatDdiNewPath(0);
    auto fx = [](double v) { return static_cast<FIX>(std::lround(v * 16)); };
    WinplatDdiPathMoveTo(p, fx(kCx + kR), fx(kCy - dy));
    const double q[4][6] = {{kCx + kR, kCy + kK, kCx + kK, kCy + kR, kCx, kCy + kR},
                            {kCx - kK, kCy + kR, kCx - kR, kCy + kK, kCx - kR, kCy},
                            {kCx - kR, kCy - kK, kCx - kK, kCy - kR, kCx, kCy - kR},
                            {kCx + kK, kCy - kR, kCx + kR, kCy - kK, kCx + kR, kCy}};
    for (const auto& c : q) {
      const POINTFIX three[3] = {{fx(c[0]), fx(c[1] - dy)}, {fx(c[2]), fx(c[3] - dy)}, {fx(c[4]), fx(c[5] - dy)}};
      WinplatDdiPathBezierTo(p, three);
    }
    WinplatDdiPathClose(p);
    return p;
  };
  BRUSHOBJ* ink = WinplatDdiNewSolidBrush(0, 0);
  constexpr LONG kW = 141, kH = 134, kBand = 37;
  Bmp whole(BMF_8BPP, kW, kH);
  whole.Fill(9);
  PATHOBJ* p = circle(0);
  ASSERT_TRUE(EngFillPath(whole.so, p, nullptr, ink, nullptr, 0x0D0D, FP_WINDINGMODE));
  EngDeletePath(p);
  int wrong = 0;
  for (LONG y = 0; y < kH; ++y) {
    for (LONG x = 0; x < kW; ++x) {
      const double d = std::hypot(x + 0.5 - kCx, y + 0.5 - kCy);
      if ((d < kR - 0.35 && whole.Get(x, y) != 0u) || (d > kR + 0.35 && whole.Get(x, y) != 9u)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);

  LINEATTRS geometric{};
  geometric.fl = LA_GEOMETRIC;
  geometric.elWidth.e = 4.0f;
  BRUSHOBJ* grey = WinplatDdiNewSolidBrush(5, 0);
  p = circle(0);
  ASSERT_TRUE(EngStrokePath(whole.so, p, nullptr, nullptr, grey, nullptr, &geometric, 0x0D0D));
  EngDeletePath(p);
  for (LONG top = 0; top < kH; top += kBand) {
    SCOPED_TRACE(testing::Message() << "band at " << top);
    const LONG rows = std::min(kBand, kH - top);
    Bmp band(BMF_8BPP, kW, rows);
    band.Fill(9);
    p = circle(top);
    ASSERT_TRUE(EngFillPath(band.so, p, nullptr, ink, nullptr, 0x0D0D, FP_WINDINGMODE));
    ASSERT_TRUE(EngStrokePath(band.so, p, nullptr, nullptr, grey, nullptr, &geometric, 0x0D0D));
    EngDeletePath(p);
    for (LONG y = 0; y < rows; ++y) {
      for (LONG x = 0; x < kW; ++x) ASSERT_EQ(band.Get(x, y), whole.Get(x, top + y)) << x << ", " << top + y;
    }
  }
  WinplatDdiFree(grey);
  WinplatDdiFree(ink);
}

// Styled lines dash along each figure and on across its vertices. A cosmetic style counts units
// of the device's style step (here 4 pixels, as its GDIINFO gives); a geometric one counts world
// lengths. The line runs right from (2, 10) to (20, 10), then down to (20, 30): the pixels it
// passes, in order, are lit by the pattern of their place along it.
TEST(DdiPixel, StyledLinesDashAcrossVertices) {
  DRVENABLEDATA ded{};
  const HDEV hdev = WinplatDdiCreateDevice(&ded);
  ASSERT_NE(hdev, nullptr);
  GDIINFO info{};
  info.xStyleStep = info.yStyleStep = 1;
  info.denStyleStep = 4;
  ASSERT_TRUE(WinplatDdiSetDeviceInfo(hdev, &info));
  info.denStyleStep = 0;
  EXPECT_FALSE(WinplatDdiSetDeviceInfo(hdev, &info)) << "a unit of no pixels";

  std::vector<std::pair<LONG, LONG>> along;
  for (LONG x = 2; x < 20; ++x) along.emplace_back(x, 10);
  for (LONG y = 10; y < 30; ++y) along.emplace_back(20, y);
  struct Case {
    const char* name;
    FLONG fl;
    std::vector<FLOAT_LONG> style;
    LONG startX;  // where the line starts: left of the bitmap, the pattern keeps its place
    bool (*lit)(size_t place);
  } cases[] = {
      {"cosmetic {2, 1}: 8 drawn, 4 left", 0, {{.l = 2}, {.l = 1}}, 2, [](size_t i) { return i % 12 < 8; }},
      {"LA_STARTGAP: the gap first", LA_STARTGAP, {{.l = 2}, {.l = 1}}, 2, [](size_t i) { return i % 12 >= 8; }},
      {"an odd style goes round twice", 0, {{.l = 1}, {.l = 1}, {.l = 2}}, 2,
       [](size_t i) { return (i % 32 < 4) || (i % 32 >= 8 && i % 32 < 16) || (i % 32 >= 20 && i % 32 < 24); }},
      {"LA_ALTERNATE: every other pixel", LA_ALTERNATE, {}, 2, [](size_t i) { return i % 2 == 0; }},
      {"starting outside the bitmap", 0, {{.l = 2}, {.l = 1}}, -7,
       [](size_t i) { return (i + 9) % 12 < 8; }},
      {"geometric width 1, {6.0, 3.0}", LA_GEOMETRIC, {{.e = 6.0f}, {.e = 3.0f}}, 2,
       [](size_t i) { return i % 9 < 6; }},
      // 1,000,000 = 111,111 rounds of 9 and 1: the bitmap's first pixel is 1 into a round.
      {"geometric {6.0, 3.0} from a million pixels left", LA_GEOMETRIC, {{.e = 6.0f}, {.e = 3.0f}}, -999998,
       [](size_t i) { return (i + 1) % 9 < 6; }},
      {"geometric, a round of 2e-30 pixels: solid", LA_GEOMETRIC, {{.e = 1e-30f}, {.e = 1e-30f}}, 2,
       [](size_t) { return true; }},
  };
  BRUSHOBJ* ink = WinplatDdiNewSolidBrush(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PATHOBJ* ppo = WinplatDdiNewPath(0);
    WinplatDdiPathMoveTo(ppo, c.startX * 16, 10 * 16);
    WinplatDdiPathLineTo(ppo, 20 * 16, 10 * 16);
    WinplatDdiPathLineTo(ppo, 20 * 16, 30 * 16);
    Bmp b(BMF_8BPP, 32, 32);
    b.Fill(9);
    ASSERT_TRUE(EngAssociateSurface(b.h, hdev, 0));
    LINEATTRS la{};
    la.fl = c.fl | (c.style.empty() ? 0 : LA_STYLED);
    la.elWidth.e = 1.0f;
    if (!(c.fl & LA_GEOMETRIC)) la.elWidth.l = 1;
    la.cstyle = static_cast<ULONG>(c.style.size());
    la.pstyle = c.style.empty() ? nullptr : const_cast<FLOAT_LONG*>(c.style.data());
    ASSERT_TRUE(EngStrokePath(b.so, ppo, nullptr, nullptr, ink, nullptr, &la, 0x0D0D));
    EngDeletePath(ppo);
    std::string want, got;
    for (size_t i = 0; i < along.size(); ++i) {
      want += c.lit(i) ? '#' : '.';
      got += b.Get(along[i].first, along[i].second) == 0 ? '#' : '.';
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(b.Get(20, 30), 9u) << "the line leaves out its last pixel";
  }
  WinplatDdiFree(ink);
  EXPECT_TRUE(WinplatDdiDestroyDevice(hdev));
}

// The pixels of a bitmap that differ from 0, as (x, y) pairs.
std::vector<std::pair<LONG, LONG>> Lit(const Bmp& b) {
  std::vector<std::pair<LONG, LONG>> v;
  for (LONG y = 0; y < b.so->sizlBitmap.cy; ++y)
    for (LONG x = 0; x < b.so->sizlBitmap.cx; ++x)
      if (b.Get(x, y)) v.emplace_back(x, y);
  return v;
}

// Strokes one cosmetic polyline (pixel coordinates, integer pixel centres) in colour 1.
void StrokeCosmetic(const Bmp& b, const std::vector<std::pair<double, double>>& pts, bool close, MIX mix = 0x0D0D) {
  PATHOBJ* ppo = WinplatDdiNewPath(0);
  for (size_t i = 0; i < pts.size(); ++i) {
    const FIX x = static_cast<FIX>(std::lround(pts[i].first * 16)), y = static_cast<FIX>(std::lround(pts[i].second * 16));
    i == 0 ? WinplatDdiPathMoveTo(ppo, x, y) : WinplatDdiPathLineTo(ppo, x, y);
  }
  if (close) WinplatDdiPathClose(ppo);
  BRUSHOBJ* ink = WinplatDdiNewSolidBrush(1, 0);
  LINEATTRS cosmetic{};
  EXPECT_TRUE(EngStrokePath(b.so, ppo, nullptr, nullptr, ink, nullptr, &cosmetic, mix));
  WinplatDdiFree(ink);
  EngDeletePath(ppo);
}

TEST(DdiPixel, CosmeticLinesAreConnectedRunsWithoutTheirLastPixel) {
  // Segments between pixel centres in all eight octants, on the axes and diagonals, short and
  // long, and far beyond the bitmap: one pixel per column (per row when steep), each within half
  // a pixel of the line, the start pixel lit, the end pixel not.
  struct Case {
    double x0, y0, x1, y1;
  } cases[] = {
      {0, 5, 199, 5},     {199, 6, 0, 6},     {7, 0, 7, 199},      {8, 199, 8, 0},     {10, 10, 27, 15},
      {10, 10, 15, 27},   {30, 10, 25, 27},   {30, 10, 13, 15},    {30, 30, 13, 25},   {30, 30, 25, 13},
      {10, 30, 15, 13},   {10, 30, 27, 25},   {20, 20, 120, 120},  {120, 20, 20, 120}, {50, 50, 51, 50},
      {50, 50, 51, 51},   {50, 50, 50, 52},   {3, 4, 190, 77},     {-1e6, 100, 1e6, 101},
      {100, -2e6, 99, 2e6}, {-1e6, -1e6 + 3, 1e6, 1e6 + 3}, {0.25, 40.75, 180.5, 60.25},
  };
  const LONG size = 200;
  for (const Case& c : cases) {
    Bmp b(BMF_8BPP, size, size);
    b.Fill(0);
    StrokeCosmetic(b, {{c.x0, c.y0}, {c.x1, c.y1}}, false);
    const bool xMajor = std::fabs(c.x1 - c.x0) >= std::fabs(c.y1 - c.y0);
    // Major axis a, minor axis m: the line's minor coordinate at a.
    auto ideal = [&](double a) {
      return xMajor ? c.y0 + (a - c.x0) * (c.y1 - c.y0) / (c.x1 - c.x0)
                    : c.x0 + (a - c.y0) * (c.x1 - c.x0) / (c.y1 - c.y0);
    };
    std::vector<std::pair<LONG, LONG>> px;  // (major, minor)
    for (auto [x, y] : Lit(b)) px.emplace_back(xMajor ? x : y, xMajor ? y : x);
    std::sort(px.begin(), px.end());
    const std::string name = std::to_string(c.x0) + "," + std::to_string(c.y0) + " to " + std::to_string(c.x1) + "," +
                             std::to_string(c.y1);
    // The major pixels the segment covers inside the bitmap: [start, end) in its direction.
    const double a0 = xMajor ? c.x0 : c.y0, a1 = xMajor ? c.x1 : c.y1;
    LONG want = 0;
    for (LONG a = 0; a < size; ++a) {
      const bool covered = a0 < a1 ? (a + 0.5 > a0 && a + 0.5 <= a1) : (a - 0.5 < a0 && a - 0.5 >= a1);
      const double m = ideal(a);
      if (covered && m > -0.5 && m < size - 0.5) ++want;
    }
    ASSERT_EQ(static_cast<LONG>(px.size()), want) << name;
    for (size_t i = 0; i < px.size(); ++i) {
      EXPECT_LE(std::fabs(px[i].second - ideal(px[i].first)), 0.5) << name << " at " << px[i].first;
      if (i == 0) continue;
      EXPECT_EQ(px[i].first, px[i - 1].first + 1) << name << ": a gap or a doubled pixel at " << px[i].first;
      EXPECT_LE(std::abs(px[i].second - px[i - 1].second), 1) << name << ": a jump at " << px[i].first;
    }
    if (c.x0 >= 0 && c.x0 < size && c.y0 >= 0 && c.y0 < size && c.x0 == std::floor(c.x0) && c.y0 == std::floor(c.y0)) {
      EXPECT_EQ(b.Get(static_cast<LONG>(c.x0), static_cast<LONG>(c.y0)), 1u) << name << ": the first pixel";
    }
    if (c.x1 >= 0 && c.x1 < size && c.y1 >= 0 && c.y1 < size && c.x1 == std::floor(c.x1) && c.y1 == std::floor(c.y1)) {
      EXPECT_EQ(b.Get(static_cast<LONG>(c.x1), static_cast<LONG>(c.y1)), 0u) << name << ": the last pixel";
    }
  }
}

TEST(DdiPixel, ClosedCosmeticFigureLightsEachVertexOnce) {
  // Drawn with XOR, a pixel drawn twice would vanish: every vertex must come out lit.
  Bmp b(BMF_8BPP, 40, 40);
  b.Fill(0);
  const std::vector<std::pair<double, double>> tri = {{5, 5}, {30, 9}, {12, 33}};
  StrokeCosmetic(b, tri, true, 0x0707);  // R2_XORPEN
  for (auto [x, y] : tri) EXPECT_EQ(b.Get(static_cast<LONG>(x), static_cast<LONG>(y)), 1u) << x << "," << y;
  // 25 + 24 + 28 pixels: each segment its major length, end pixels left to the next segment.
  EXPECT_EQ(Lit(b).size(), 25u + 24u + 28u);
}

TEST(DdiPixel, LongCosmeticPathCostsOnlyItsVisiblePixels) {
  // 200 segments, each some two million pixels long, zig-zag across a 100 x 100 bitmap. Each is
  // cut to the bitmap before it is stepped, so the engine steps through about one row of pixels
  // per segment, not the segment's length.
  std::vector<std::pair<double, double>> zigzag;
  for (int i = 0; i <= 200; ++i) zigzag.emplace_back(i % 2 ? 1e6 : -1e6, 10 + (i % 7) * 10);
  Bmp b(BMF_1BPP, 100, 100);
  b.Fill(0);
  const ULONGLONG before = WinplatDdiPixelWork();
  StrokeCosmetic(b, zigzag, false);
  const ULONGLONG work = WinplatDdiPixelWork() - before;
  EXPECT_LE(work, 200u * 100 * 4) << "pixel positions stepped: a few per visible pixel";
  EXPECT_GE(CountBits(b), 6 * 100);  // the rows it crosses, every pixel of them
}

TEST(DdiPixel, LongDashedGeometricPathCostsOnlyItsVisiblePixels) {
  // The zig-zag above with a geometric pen dashed {1, 1}: the dashes are cut only near the bitmap,
  // whole rounds of the pattern stepped over elsewhere, so the dash pieces cut and the pixel
  // positions stepped stay a few per visible pixel, not a dash per two pixels of the segments.
  PATHOBJ* ppo = WinplatDdiNewPath(0);
  for (int i = 0; i <= 200; ++i) {
    const FIX x = (i % 2 ? 1000000 : -1000000) * 16, y = (10 + (i % 7) * 10) * 16;
    i == 0 ? WinplatDdiPathMoveTo(ppo, x, y) : WinplatDdiPathLineTo(ppo, x, y);
  }
  BRUSHOBJ* ink = WinplatDdiNewSolidBrush(1, 0);
  for (const float width : {1.0f, 3.0f}) {
    SCOPED_TRACE(width);
    FLOAT_LONG w{}, style[2]{}, none{};
    w.e = width;
    style[0].e = style[1].e = 1.0f;
    LINEATTRS* la =
        WinplatDdiNewLineAttrs(LA_GEOMETRIC | LA_STYLED, JOIN_MITER, ENDCAP_SQUARE, w, 10.0f, style, 2, none);
    Bmp b(BMF_1BPP, 100, 100);
    b.Fill(0);
    const ULONGLONG before = WinplatDdiPixelWork();
    EXPECT_TRUE(EngStrokePath(b.so, ppo, nullptr, nullptr, ink, nullptr, la, 0x0D0D));
    const ULONGLONG work = WinplatDdiPixelWork() - before;
    EXPECT_LE(work, 200u * 100 * 4 * static_cast<ULONGLONG>(width)) << "dash pieces and pixel positions";
    EXPECT_GE(CountBits(b), 3 * 100 * static_cast<int>(width));  // the rows it crosses, dashed
    WinplatDdiFree(la);
  }
  WinplatDdiFree(ink);
  EngDeletePath(ppo);
}

TEST(DdiPixel, TextPutsEachGlyphAtItsPosition) {
  WinplatDdiFontDesc fd{};
  fd.xform = {16.0f / 2048, 0, 0, 16.0f / 2048, 0, 0};
  FONTOBJ* pfo = WinplatDdiNewFont(&fd);
  const std::u16string text = u"A~";
  const POINTL pos[2] = {{4, 20}, {20, 22}};
  WinplatDdiStringDesc sd{};
  sd.codes = text.c_str();
  sd.count = 2;
  sd.positions = pos;
  sd.batch = 1;
  STROBJ* pstro = WinplatDdiNewString(&sd);
  BRUSHOBJ* fore = WinplatDdiNewSolidBrush(0, 0);
  BRUSHOBJ* back = WinplatDdiNewSolidBrush(200, 0);
  Bmp page(BMF_8BPP, 48, 40);
  page.Fill(255);
  RECTL opaque{0, 30, 48, 40};
  RECTL extra[2] = {{0, 38, 10, 39}, {0, 0, 0, 0}};
  ASSERT_TRUE(EngTextOut(page.so, pstro, pfo, nullptr, extra, &opaque, fore, back, nullptr, 0x0D0D));
  for (int i = 0; i < 2; ++i) {
    BYTE rows[8];
    ASSERT_TRUE(WinplatDdiStandInGlyph(text[i], rows));
    const LONG top = pos[i].y - 14;  // the glyph's top is an ascent above its position
    for (LONG y = 0; y < 16; ++y) {
      for (LONG x = 0; x < 10; ++x) {
        const bool ink = rows[y / 2] & (0x10 >> (x / 2));
        const ULONG under = (top + y >= 30) ? 200u : 255u;
        ASSERT_EQ(page.Get(pos[i].x + x, top + y), ink ? 0u : under) << "glyph " << i << " at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(page.Get(40, 35), 200u);  // opaque rectangle
  EXPECT_EQ(page.Get(5, 38), 0u);     // extra rectangle in the text colour
  EXPECT_EQ(page.Get(11, 38), 200u);
  for (void* o : {static_cast<void*>(pstro), static_cast<void*>(pfo), static_cast<void*>(fore),
                  static_cast<void*>(back)}) {
    WinplatDdiFree(o);
  }
}

// A solid fill of one row in the deep formats, at every start and length that matter: short spans,
// spans that end inside a run of pixels that share a machine word, and spans long enough to be
// copied onto themselves. Each pixel of the span takes the colour's bytes; its neighbours keep
// theirs.
TEST(DdiPixel, SolidSpansOfEveryLengthFillExactlyTheirPixels) {
  const LONG width = 300;  // 900 bytes a row in 24 bits, 1,200 in 32
  const struct {
    ULONG format;
    ULONG colour, background;
  } formats[] = {
      {BMF_16BPP, 0xA1B2, 0x0F0E},
      {BMF_24BPP, 0xA1B2C3, 0x0F0E0D},
      {BMF_32BPP, 0x00A1B2C3, 0x0F0E0D0C},  // the fourth byte written too
  };
  for (const auto& f : formats) {
    Bmp trg(f.format, width, 1);
    BRUSHOBJ* brush = WinplatDdiNewSolidBrush(f.colour, 0);
    for (LONG left : {0, 1, 3, 7, 8}) {
      for (LONG length = 1; left + length <= width; length += length < 40 ? 1 : 37) {
        SCOPED_TRACE(testing::Message() << "format " << f.format << " from " << left << ", " << length << " pixels");
        trg.Fill(f.background);
        RECTL r{left, 0, left + length, 1};
        ASSERT_TRUE(EngBitBlt(trg.so, nullptr, nullptr, nullptr, nullptr, &r, nullptr, nullptr, brush, nullptr, 0xF0F0));
        for (LONG x = 0; x < width; ++x) {
          const bool inside = x >= left && x < left + length;
          ASSERT_EQ(trg.Get(x, 0), inside ? f.colour : f.background) << "pixel " << x;
        }
      }
    }
    WinplatDdiFree(brush);
  }
}

TEST(DdiPixel, RectanglesOutsideTheSurfacesTouchNothingOutside) {
  Bmp trg(BMF_8BPP, 8, 8), src(BMF_8BPP, 4, 4), mask(BMF_1BPP, 2, 2);
  src.Fill(7);
  mask.Fill(1);
  struct Case {
    RECTL trg;
    POINTL srcPt;
  } cases[] = {
      {{-4, -4, 12, 12}, {0, 0}},            // sticks out of the target
      {{6, 6, 2, 2}, {0, 0}},                // inverted
      {{2, 2, 2, 6}, {0, 0}},                // empty
      {{0, 0, 8, 8}, {-100, 2}},             // mostly outside the source
      {{INT_MIN / 2, 0, INT_MAX / 2, 8}, {INT_MAX - 1, 0}},  // huge coordinates
  };
  for (const Case& c : cases) {
    for (bool withMask : {false, true}) {
      trg.Fill(1);
      RECTL r = c.trg;
      POINTL s = c.srcPt, m{0, 0};
      EngBitBlt(trg.so, src.so, withMask ? mask.so : nullptr, nullptr, nullptr, &r, &s, &m, nullptr, nullptr,
                withMask ? 0xAACC : 0xCCCC);
      // Whatever changed was copied from inside the source.
      for (ULONG v : Pixels(trg)) ASSERT_TRUE(v == 1 || v == 7);
      RECTL sr{0, 0, 4, 4};
      RECTL dr = c.trg;
      EngStretchBlt(trg.so, src.so, withMask ? mask.so : nullptr, nullptr, nullptr, nullptr, nullptr, &dr, &sr, &m,
                    COLORONCOLOR);
      for (ULONG v : Pixels(trg)) ASSERT_TRUE(v == 1 || v == 7);
      RECTL wild = c.trg, whole{0, 0, 8, 8};  // the same rectangle as the source
      EngStretchBlt(trg.so, src.so, withMask ? mask.so : nullptr, nullptr, nullptr, nullptr, nullptr, &whole, &wild, &m,
                    COLORONCOLOR);
      for (ULONG v : Pixels(trg)) ASSERT_TRUE(v == 1 || v == 7);
    }
  }
  // A mask smaller than the target limits the copy to the mask.
  trg.Fill(1);
  RECTL r{0, 0, 8, 8};
  POINTL s{0, 0}, m{0, 0};
  ASSERT_TRUE(EngBitBlt(trg.so, src.so, mask.so, nullptr, nullptr, &r, &s, &m, nullptr, nullptr, 0xAACC));
  EXPECT_EQ(trg.Get(1, 1), 7u);
  EXPECT_EQ(trg.Get(2, 2), 1u);
  RECTL erase{-3, -3, 100, 2};
  EXPECT_TRUE(EngEraseSurface(trg.so, &erase, 0x42));
  EXPECT_EQ(trg.Get(7, 1), 0x42u);
  EXPECT_EQ(trg.Get(7, 2), 1u);
}

}  // namespace
