// The engine's fills, strokes and transfers at every depth, each result pinned by a hash of the
// whole bitmap (row padding included): a quicker way through the pixels must leave every bit of
// them as it was, and must not write past the edges of the area drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "winplat/ddi_host.h"

namespace {

// A locked bitmap that owns both its handle and its lock. The constructor creates the surface and
// then locks it, and the destructor undoes the two in reverse, so the pixels stay reachable
// through so for the object's whole life. Neither call's result is checked here, so a failed
// creation would show only when the pixels are first touched.
struct Bmp {
  HSURF h = nullptr;
  SURFOBJ* so = nullptr;
  Bmp(ULONG format, LONG cx, LONG cy) {
    // BMF_TOPDOWN makes pvScan0 the lowest address of the pixels. Noise and Hash rely on that when
    // they walk upwards over cjBits bytes; in a bottom-up bitmap pvScan0 is the last row in memory
    // and the walk would leave the buffer.
    h = reinterpret_cast<HSURF>(EngCreateBitmap(SIZEL{cx, cy}, 0, format, BMF_TOPDOWN, nullptr));
    so = EngLockSurface(h);
  }
  // A copy would hold the same handle and lock, and the two destructors would unlock and delete
  // one surface twice.
  Bmp(const Bmp&) = delete;
  Bmp& operator=(const Bmp&) = delete;
  ~Bmp() {
    EngUnlockSurface(so);
    EngDeleteSurface(h);
  }
  // Every byte, padding too, from a seeded generator: each pixel starts different from its
  // neighbours so that a misplaced or skipped pixel shows.
  void Noise(uint32_t seed) const {
    BYTE* p = static_cast<BYTE*>(so->pvScan0);
    for (ULONG i = 0; i < so->cjBits; ++i) {
      // The state steps modulo 2^32 and its top byte is taken, because the low bits of such a
      // generator repeat after short periods. The sequence depends on the seed alone, so a bitmap
      // of the same size gets the same bytes on every run.
      seed = seed * 1664525u + 1013904223u;
      p[i] = static_cast<BYTE>(seed >> 24);
    }
  }
  uint64_t Hash() const {
    uint64_t h64 = 1469598103934665603ull;
    const BYTE* p = static_cast<const BYTE*>(so->pvScan0);
    // Each byte is mixed in by XOR and then spread by an odd multiplier, so the position of a byte
    // counts as well as its value. Both steps can be undone modulo 2^64, which means that two
    // bitmaps of one size differing in a single byte cannot share a hash.
    for (ULONG i = 0; i < so->cjBits; ++i) h64 = (h64 ^ p[i]) * 1099511628211ull;
    return h64;
  }
};

// Builds a path from points given in pixels: the first point starts the figure and each later one
// adds a line. The caller owns the result and releases it with EngDeletePath. With a single point
// only the start is set, which lets a caller go on with a curve from there.
PATHOBJ* PathOf(const std::vector<std::pair<double, double>>& pts, bool close) {
  PATHOBJ* ppo = WinplatDdiNewPath(0);
  for (size_t i = 0; i < pts.size(); ++i) {
    // FIX counts sixteenths of a pixel, so 3.25 becomes 52. Rounding to the nearest sixteenth,
    // instead of cutting off, treats negative coordinates the same way as positive ones.
    const FIX x = static_cast<FIX>(std::lround(pts[i].first * 16));
    const FIX y = static_cast<FIX>(std::lround(pts[i].second * 16));
    i == 0 ? WinplatDdiPathMoveTo(ppo, x, y) : WinplatDdiPathLineTo(ppo, x, y);
  }
  if (close) WinplatDdiPathClose(ppo);
  return ppo;
}

// A five-pointed star crossing itself, a curve with a Bézier, and a zig-zag running off the
// bitmap on both sides.
PATHOBJ* Star() {
  std::vector<std::pair<double, double>> pts;
  for (int k = 0; k < 5; ++k) {
    // The first point is straight up, at about (33.3, 1.3), and each step turns 144 degrees, two
    // fifths of a circle. Joining every second corner makes the sides cross and gives the middle
    // pentagon a winding number of 2: alternate mode leaves it empty and winding mode fills it.
    const double a = -M_PI / 2 + k * 4 * M_PI / 5;
    pts.emplace_back(33.3 + 19.7 * std::cos(a), 20.2 + 18.9 * std::sin(a));
  }
  return PathOf(pts, true);
}
PATHOBJ* Curve() {
  PATHOBJ* ppo = PathOf({{3.25, 35.5}, {20.5, 4.75}}, false);
  // Two control points and the end point, already in sixteenths. The first control point lies
  // above the bitmap and the second to the right of and below it, while the curve ends inside at
  // (45, 36).
  const POINTFIX three[3] = {{16 * 40, 16 * -6}, {16 * 70, 16 * 50}, {16 * 45, 16 * 36}};
  WinplatDdiPathBezierTo(ppo, three);
  WinplatDdiPathLineTo(ppo, 16 * 12, 16 * 24);
  return ppo;
}
// Besides leaving on the left and right, the last point at y 45 is below the 41 rows, so the line
// also runs off the bottom edge.
PATHOBJ* ZigZag() { return PathOf({{-9, 3}, {80, 9.5}, {-4, 20}, {71, 30.25}, {7, 45}}, false); }

// The order matters: the position here picks the row of kWant that a depth is compared with.
constexpr ULONG kFormats[] = {BMF_1BPP, BMF_4BPP, BMF_8BPP, BMF_16BPP, BMF_24BPP, BMF_32BPP};
// An odd width keeps rows from ending on a whole byte at the small depths: 67 pixels take 8 bytes
// and 3 bits at 1 bit, and 33 bytes and a half at 4 bits. A fill that rounds up to whole bytes
// therefore changes bits that the hash covers.
constexpr LONG kW = 67, kH = 41;

// What the cases draw with, built anew for each depth and shared by all the cases of that depth.
// The struct owns nothing: the test frees the engine objects, and the three bitmaps are its
// locals. A case must leave them unchanged, or the hashes of later cases would depend on it.
struct Tools {
  BRUSHOBJ* solid;
  BRUSHOBJ* hatch;
  BRUSHOBJ* tiles;
  CLIPOBJ* complexClip;
  CLIPOBJ* rectClip;
  LINEATTRS* wide;
  LINEATTRS* thin;
  XLATEOBJ* table;  // 8-bit source to any target: a table of values
  XLATEOBJ* bgr;    // colours in and out, blue low: the top byte of 32 bits dropped
  Bmp* src;         // same format as the target
  Bmp* src8;
  Bmp* mask;
};

// One drawing and its name for failure messages. The draw function returns the engine's own
// result, joined with && when it makes several calls, so the first failure ends the case.
struct Case {
  const char* name;
  std::function<BOOL(Bmp&, const Tools&)> draw;
};

// The list is built once, on the first call. A case's position is its identity: it gives the seed
// of the starting noise and the column in kWant. Add new cases at the end, since one put in the
// middle would change the background and the expected hash of all that follow.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"fill star alternate", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = Star();
         // The low byte of a mix is the foreground operation and the high byte the background one,
         // here both 0x0D, R2_COPYPEN, which simply writes the brush. The null clip leaves the
         // bitmap's own edges as the only limit.
         const BOOL ok = EngFillPath(b.so, p, nullptr, t.solid, nullptr, 0x0D0D, FP_ALTERNATEMODE);
         EngDeletePath(p);
         return ok;
       }},
      {"fill star winding xor clipped", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = Star();
         // 0x07 is R2_XORPEN. Under it a pixel painted twice returns to its old value, so
         // overlapping spans, or a clip rectangle visited twice, change the hash where a plain
         // copy would hide them.
         const BOOL ok = EngFillPath(b.so, p, t.complexClip, t.solid, nullptr, 0x0707, FP_WINDINGMODE);
         EngDeletePath(p);
         return ok;
       }},
      {"fill curve hatch", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = Curve();
         // The brush origin moves the pattern's starting corner to (3, 5), so the hatch has to be
         // phased from there and not from the bitmap's corner.
         POINTL org{3, 5};
         const BOOL ok = EngFillPath(b.so, p, nullptr, t.hatch, &org, 0x0D0D, FP_ALTERNATEMODE);
         EngDeletePath(p);
         return ok;
       }},
      {"fill curve pattern merge", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = Curve();
         POINTL org{-2, 1};
         // 0x09 is R2_MASKPEN, which ANDs the brush with what is there, so the result depends on
         // the starting noise as well as on the pattern. The tile is 3 pixels wide and does not
         // line up with byte boundaries at 1 or 4 bits.
         const BOOL ok = EngFillPath(b.so, p, t.rectClip, t.tiles, &org, 0x0909, FP_WINDINGMODE);
         EngDeletePath(p);
         return ok;
       }},
      {"fill black white", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = Star();
         BOOL ok = EngFillPath(b.so, p, nullptr, t.solid, nullptr, 0x0101, FP_ALTERNATEMODE);  // R2_BLACK
         EngDeletePath(p);
         p = Curve();
         // The path is made before the && and deleted after it, so it is released even when the
         // first fill failed and this one is skipped.
         ok = ok && EngFillPath(b.so, p, t.complexClip, t.solid, nullptr, 0x1010, FP_WINDINGMODE);  // R2_WHITE
         EngDeletePath(p);
         return ok;
       }},
      {"wide stroke curve", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = Curve();
         const BOOL ok = EngStrokePath(b.so, p, nullptr, nullptr, t.solid, nullptr, t.wide, 0x0D0D);
         EngDeletePath(p);
         return ok;
       }},
      {"wide stroke zigzag clipped hatch", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = ZigZag();
         const BOOL ok = EngStrokePath(b.so, p, t.complexClip, nullptr, t.hatch, nullptr, t.wide, 0x0D0D);
         EngDeletePath(p);
         return ok;
       }},
      {"cosmetic stroke xor", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = ZigZag();
         BOOL ok = EngStrokePath(b.so, p, nullptr, nullptr, t.solid, nullptr, t.thin, 0x0707);
         EngDeletePath(p);
         p = Star();
         ok = ok && EngStrokePath(b.so, p, t.rectClip, nullptr, t.solid, nullptr, t.thin, 0x0D0D);
         EngDeletePath(p);
         return ok;
       }},
      {"stroke and fill", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = Star();
         // One call takes two brushes, the solid one for the outline and the hatch for the inside,
         // with the line attributes between them in the argument list.
         const BOOL ok =
             EngStrokeAndFillPath(b.so, p, nullptr, nullptr, t.solid, t.wide, t.hatch, nullptr, 0x0D0D, FP_WINDINGMODE);
         EngDeletePath(p);
         return ok;
       }},
      {"blt patcopy solid", [](Bmp& b, const Tools& t) {
         // The right and bottom edges are exclusive: this covers columns 3 to 60 and rows 2 to 38.
         // At 1 bit a row starts at bit 3 of byte 0 and ends after bit 4 of byte 7, so both end
         // bytes are written only in part.
         RECTL r{3, 2, 61, 39};
         return EngBitBlt(b.so, nullptr, nullptr, nullptr, nullptr, &r, nullptr, nullptr, t.solid, nullptr, 0xF0F0);
       }},
      {"blt patcopy solid clipped", [](Bmp& b, const Tools& t) {
         // Reaches past the bitmap on the left and right, so it must be cut to the bitmap as well
         // as to the clip's rectangles.
         RECTL r{-5, 1, 80, 40};
         return EngBitBlt(b.so, nullptr, nullptr, t.complexClip, nullptr, &r, nullptr, nullptr, t.solid, nullptr,
                          0xF0F0);
       }},
      {"blt blackness whiteness dstinvert", [](Bmp& b, const Tools&) {
         // These operations read neither source nor brush, hence the nulls. The order shows: the
         // white rectangle covers the black one's corner from (17, 9), and the last one inverts a
         // strip 4 pixels wide that is black in rows 13 to 19 and noise below.
         RECTL r1{1, 1, 30, 20}, r2{17, 9, 66, 40}, r3{5, 13, 9, 38};
         return EngBitBlt(b.so, nullptr, nullptr, nullptr, nullptr, &r1, nullptr, nullptr, nullptr, nullptr, 0x0000) &&
                EngBitBlt(b.so, nullptr, nullptr, nullptr, nullptr, &r2, nullptr, nullptr, nullptr, nullptr, 0xFFFF) &&
                EngBitBlt(b.so, nullptr, nullptr, nullptr, nullptr, &r3, nullptr, nullptr, nullptr, nullptr, 0x5555);
       }},
      {"blt hatch and tiles", [](Bmp& b, const Tools& t) {
         // The second rectangle meets the clip in columns 21 to 57 and rows 11 to 32, and 0x5A
         // XORs the tiles over the hatch laid down by the first. The tile phase must follow the
         // given origin, not the clipped corner.
         RECTL r1{0, 0, 40, 30}, r2{21, 11, 67, 41};
         POINTL o1{1, 2}, o2{-3, 7};
         return EngBitBlt(b.so, nullptr, nullptr, nullptr, nullptr, &r1, nullptr, nullptr, t.hatch, &o1, 0xF0F0) &&
                EngBitBlt(b.so, nullptr, nullptr, t.rectClip, nullptr, &r2, nullptr, nullptr, t.tiles, &o2, 0x5A5A);
       }},
      {"copy same format", [](Bmp& b, const Tools& t) {
         RECTL r1{0, 0, 67, 41}, r2{5, 3, 50, 30}, r3{-7, -4, 13, 9};
         POINTL s1{0, 0}, s2{3, 7}, s3{60, 33};
         return EngCopyBits(b.so, t.src->so, nullptr, nullptr, &r2, &s2) &&
                EngCopyBits(b.so, t.src->so, t.complexClip, nullptr, &r1, &s1) &&
                EngCopyBits(b.so, t.src->so, nullptr, nullptr, &r3, &s3);  // partly off both bitmaps
       }},
      {"copy odd offsets", [](Bmp& b, const Tools& t) {
         // Target and source columns differ by an odd number in each copy: 1 and 0, 6 and 13, 2
         // and 7. At 4 bits every pixel thus moves to the other half of a byte, and at 1 bit whole
         // bytes cannot simply be moved. The last copy takes the same kind of shift through
         // EngBitBlt, where 0xCC is a plain source copy.
         RECTL r1{1, 0, 66, 40}, r2{6, 5, 35, 23}, r3{2, 30, 62, 39};
         POINTL s1{0, 1}, s2{13, 2}, s3{7, 20};
         return EngCopyBits(b.so, t.src->so, nullptr, nullptr, &r1, &s1) &&
                EngCopyBits(b.so, t.src->so, t.rectClip, nullptr, &r2, &s2) &&
                EngBitBlt(b.so, t.src->so, nullptr, nullptr, nullptr, &r3, &s3, nullptr, nullptr, nullptr, 0xCCCC);
       }},
      {"copy onto itself", [](Bmp& b, const Tools&) {
         // Source and target overlap in both copies. The first moves pixels right and down, so it
         // has to work from the far end or through a buffer; the second moves them left and up and
         // needs the opposite order. The wrong order would read pixels it had already overwritten.
         RECTL r1{3, 2, 60, 39}, r2{0, 0, 40, 30};
         POINTL s1{0, 0}, s2{5, 9};
         return EngCopyBits(b.so, b.so, nullptr, nullptr, &r1, &s1) &&
                EngCopyBits(b.so, b.so, nullptr, nullptr, &r2, &s2);
       }},
      {"copy translated", [](Bmp& b, const Tools& t) {
         RECTL r{2, 3, 64, 40};
         POINTL s{1, 0};
         return EngCopyBits(b.so, t.src8->so, nullptr, t.table, &r, &s);
       }},
      {"copy through colours", [](Bmp& b, const Tools& t) {
         RECTL r1{0, 0, 67, 41}, r2{9, 4, 51, 37};
         POINTL s1{0, 0}, s2{11, 1};
         return EngCopyBits(b.so, t.src->so, nullptr, t.bgr, &r1, &s1) &&
                EngCopyBits(b.so, t.src->so, t.complexClip, t.bgr, &r2, &s2);
       }},
      {"blt source rops", [](Bmp& b, const Tools& t) {
         RECTL r1{0, 0, 50, 30}, r2{20, 10, 67, 41};
         POINTL s1{2, 3}, s2{0, 0};
         // 0x66 XORs the source in. 0xB8 in the next call keeps the target where a source bit is 1
         // and takes the hatch where it is 0, so that call needs source, brush and target
         // together.
         return EngBitBlt(b.so, t.src->so, nullptr, nullptr, nullptr, &r1, &s1, nullptr, nullptr, nullptr, 0x6666) &&
                EngBitBlt(b.so, t.src->so, nullptr, t.complexClip, nullptr, &r2, &s2, nullptr, t.hatch, nullptr,
                          0xB8B8);
       }},
      {"blt masked", [](Bmp& b, const Tools& t) {
         RECTL r1{1, 2, 64, 39}, r2{0, 0, 30, 41};
         POINTL s{2, 0}, m1{0, 0}, m2{3, 1};
         // With a mask, the low byte of the code applies where the mask bit is 1 and the high byte
         // where it is 0. 0xAA leaves the target alone, so 0xAACC copies the source, and 0xAAF0
         // paints the brush, only through the set bits.
         return EngBitBlt(b.so, t.src->so, t.mask->so, nullptr, nullptr, &r1, &s, &m1, nullptr, nullptr, 0xAACC) &&
                EngBitBlt(b.so, nullptr, t.mask->so, nullptr, nullptr, &r2, nullptr, &m2, t.solid, nullptr, 0xAAF0);
       }},
      {"stretch", [](Bmp& b, const Tools& t) {
         // The first call enlarges 25 by 16 pixels to the whole bitmap. The second target has its
         // left beyond its right and its top beyond its bottom, which asks for a picture mirrored
         // both ways.
         RECTL d1{0, 0, 67, 41}, s1{5, 4, 30, 20}, d2{60, 35, 10, 3}, s2{0, 0, 67, 41};
         POINTL m{1, 1};
         return EngStretchBlt(b.so, t.src->so, nullptr, nullptr, nullptr, nullptr, nullptr, &d1, &s1, nullptr,
                              COLORONCOLOR) &&
                EngStretchBlt(b.so, t.src->so, t.mask->so, t.complexClip, nullptr, nullptr, nullptr, &d2, &s2, &m,
                              COLORONCOLOR);
       }},
      {"text xor clipped", [](Bmp& b, const Tools& t) {
         WinplatDdiFontDesc fd{};
         fd.xform = {22.0f / 2048, 0, 0, 22.0f / 2048, 0, 0};
         FONTOBJ* pfo = WinplatDdiNewFont(&fd);
         const std::u16string text = u"Wm#@";
         const POINTL pos[4] = {{-3, 14}, {15, 16}, {33, 30}, {52, 44}};
         WinplatDdiStringDesc sd{};
         sd.codes = text.c_str();
         sd.count = 4;
         sd.positions = pos;
         sd.batch = 2;
         STROBJ* pstro = WinplatDdiNewString(&sd);
         RECTL opaque{2, 20, 60, 28};
         // The extra rectangles are a list with no count: the all-zero rectangle ends it and must
         // stay last.
         RECTL extra[2] = {{0, 38, 50, 40}, {0, 0, 0, 0}};
         const BOOL ok = EngTextOut(b.so, pstro, pfo, t.complexClip, extra, &opaque, t.solid, t.hatch, nullptr, 0x0707);
         // The string description points at text and pos, both locals, so the string object is
         // freed before they go out of scope.
         WinplatDdiFree(pstro);
         WinplatDdiFree(pfo);
         return ok;
       }},
      // A wide line over itself under XOR: where the stroke crosses itself or turns back, each
      // pixel is still inverted once.
      {"wide stroke self-crossing curve xor", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = PathOf({{4.5, 33.25}}, false);
         const POINTFIX three[3] = {{16 * 72, 16 * -12}, {16 * -8, 16 * -10}, {16 * 61, 16 * 37}};
         WinplatDdiPathBezierTo(p, three);
         WinplatDdiPathLineTo(p, 16 * 30, 16 * 5);
         WinplatDdiPathLineTo(p, 16 * 31, 16 * 38);
         const BOOL ok = EngStrokePath(b.so, p, t.complexClip, nullptr, t.solid, nullptr, t.wide, 0x0707);
         EngDeletePath(p);
         return ok;
       }},
      // Shrunk and mirrored both ways, from the same depth and through a table from 8 bits.
      {"stretch mirrored shrinking", [](Bmp& b, const Tools& t) {
         // The first call mirrors through its reversed target, 67 by 41 pixels down to 61 by 37.
         // The second splits the reversal: the source runs right to left and the target bottom to
         // top, so the signs of both rectangles have to be combined on each axis.
         RECTL d1{64, 39, 3, 2}, s1{0, 0, 67, 41}, d2{1, 36, 45, 6}, s2{66, 1, 3, 40};
         return EngStretchBlt(b.so, t.src->so, nullptr, nullptr, nullptr, nullptr, nullptr, &d1, &s1, nullptr,
                              COLORONCOLOR) &&
                EngStretchBlt(b.so, t.src8->so, nullptr, t.complexClip, t.table, nullptr, nullptr, &d2, &s2, nullptr,
                              COLORONCOLOR);
       }},
      // A wide line whose side crosses row 16 on the centre of pixel 15, far from either end, where
      // a crossing worked out from the side's slope lands a hair off it: the pixel is the line's.
      {"wide stroke side on a pixel centre", [](Bmp& b, const Tools& t) {
         // The line runs 20 across and 21 down, so its length is exactly 29. The centre of that
         // pixel, (15.5, 16.5), is |21 * 7.75 - 20 * 12.125| / 29 = 79.75 / 29 = 2.75 from the
         // line, exactly half the 5.5 width.
         PATHOBJ* p = PathOf({{7.75, 4.375}, {27.75, 25.375}}, false);
         const BOOL ok = EngStrokePath(b.so, p, nullptr, nullptr, t.solid, nullptr, t.wide, 0x0D0D);
         EngDeletePath(p);
         return ok;
       }},
      // A wide dashed line: its dashes are painted as short wide lines, over its own crossings, and
      // the gaps between them stay as they were.
      {"wide dashed curve", [](Bmp& b, const Tools& t) {
         PATHOBJ* p = Curve();
         FLOAT_LONG width{}, style[2]{}, none{};
         width.e = 4.5f;
         // A dash of 7 and a gap of 4, repeating every 11. Geometric lines read these lengths from
         // the float member e; cosmetic ones use the integer member of the same union.
         style[0].e = 7.0f, style[1].e = 4.0f;
         LINEATTRS* dashed =
             WinplatDdiNewLineAttrs(LA_GEOMETRIC | LA_STYLED, JOIN_MITER, ENDCAP_SQUARE, width, 10.0f, style, 2, none);
         const BOOL ok = EngStrokePath(b.so, p, t.rectClip, nullptr, t.solid, nullptr, dashed, 0x0D0D);
         WinplatDdiFree(dashed);
         EngDeletePath(p);
         return ok;
       }},
      // Source and destination mixed alone through the complex clip, from source places whose
      // pixels lie across the target's bytes at 1 and 4 bits, one partly off the source: as they
      // are, through a table and through colours; then from 8 and 1 bits into every depth.
      {"blt srcand srcpaint mergepaint clipped", [](Bmp& b, const Tools& t) {
         // The first copy starts at source column 5 and is 65 wide, so it would need columns up to
         // 69 of a source that ends at 66: the last three target columns have no source pixel.
         RECTL r1{2, 1, 67, 37}, r2{-3, 6, 45, 41}, r3{9, 0, 67, 29}, r4{30, 3, 60, 40}, r5{1, 20, 40, 41};
         POINTL s1{5, 3}, s2{2, 0}, s3{4, 11}, s4{7, 1}, s5{3, 5};
         return EngBitBlt(b.so, t.src->so, nullptr, t.complexClip, nullptr, &r1, &s1, nullptr, nullptr, nullptr,
                          0x8888) &&
                EngBitBlt(b.so, t.src->so, nullptr, t.complexClip, t.table, &r2, &s2, nullptr, nullptr, nullptr,
                          0xEEEE) &&
                EngBitBlt(b.so, t.src->so, nullptr, t.complexClip, t.bgr, &r3, &s3, nullptr, nullptr, nullptr, 0xBBBB) &&
                EngBitBlt(b.so, t.src8->so, nullptr, t.complexClip, t.table, &r4, &s4, nullptr, nullptr, nullptr,
                          0xEEEE) &&
                EngBitBlt(b.so, t.mask->so, nullptr, t.complexClip, nullptr, &r5, &s5, nullptr, nullptr, nullptr,
                          0x8888);
       }},
  };
  return cases;
}

// Hashes recorded from the engine's per-pixel way: one line a depth (1, 4, 8, 16, 24, 32 bits),
// one column a case.
const std::vector<std::vector<uint64_t>> kWant = {
    {
        0x327ecc76b7b139e5ull, 0x38978c3dae52348bull, 0x7384e68ae928cb8full, 0xb3aaf8ef73274145ull,
        0xf3ceb2493617d773ull, 0x826109f457799d3bull, 0x968c2432bc457539ull, 0xf975f419bbbf8894ull,
        0x5e466e0038558918ull, 0x75ab2d24b0f40885ull, 0xe213939853962210ull, 0x2f73cd6aa0c704bdull,
        0x9b7fe05cba64d8bcull, 0x02de734cbcea3627ull, 0x5cc093aca1da625aull, 0x1047974ffa5e6700ull,
        0x1d2c9f30396edda0ull, 0x70395a9c75b2b0beull, 0x12725b68635269a2ull, 0x3cf060c01b3485eeull,
        0x34bcb749641ef398ull, 0x3689339bbac89d9eull, 0xb89d15121075b6cfull, 0x06d7af32cbbbe9b7ull,
        0xddcf42a166cb4343ull, 0xcf0a5544f2858a1full, 0x0b54523ac59d5c06ull
    },
    {
        0x51ddc2ecdd73a098ull, 0x68e57a16a63af325ull, 0xf0b5b9b86d4f51b4ull, 0x47e45cee11a9e878ull,
        0xd822b8b6a4389dd2ull, 0xdbb09d377420942full, 0x434658104ed6c04aull, 0x7ff37811e89c865cull,
        0x04089d8d8e83eff2ull, 0xe90c54114679510dull, 0xfccde03417349cf5ull, 0x09104a950e7f5f6full,
        0xc6b5c1f84eab01a2ull, 0x4ae9e4bbeb73f4e7ull, 0x0da30d8add4afc8full, 0xbd7e65f6448cda86ull,
        0x6c5699ba5b1d6bb3ull, 0x1977e8a8ac90ab42ull, 0xeeebd3ba6f626ac7ull, 0x21fda02cdbf2948bull,
        0x1d320e42b41148dbull, 0x91be20b758a23382ull, 0xb601b9af52dc1821ull, 0x4cbf6fdc2f677f54ull,
        0xdfb2b329fd6470c2ull, 0xdbbdb72f9f40d8d5ull, 0x3a466a857d34fd74ull
    },
    {
        0xf385359f79f04173ull, 0xa884189595bd2641ull, 0x16e072b02b69d1bdull, 0xc3d6deab536885a2ull,
        0x1ac2386c6bc065a4ull, 0x7a221699b68a9a5full, 0x885f67fb2ac240d7ull, 0xd8c1016d03eac955ull,
        0x5bb834f0d8944f2eull, 0x35f11eaf5199a12cull, 0xa52d6b005f531ad3ull, 0x4e6310c7ce0fea3eull,
        0x447b1b1d00cb99bfull, 0xdfc6bc23ed490a81ull, 0x2d51eca5b8a75679ull, 0x3083fe7aed469607ull,
        0xc4afd475c71a5060ull, 0x7f63eed042d1deb8ull, 0x88e65979ffde42d8ull, 0xb6aadee1591f0261ull,
        0xfc1db3a735ee425dull, 0x94ff7fa1197066f7ull, 0xe17ca4c4288daaa6ull, 0x4166270159b1d360ull,
        0x13452ac6697ccbc7ull, 0x27fab1f2a2ca9f3aull, 0xc84a1aeebbfa5460ull
    },
    {
        0x5556ab20e1e4d7e5ull, 0x1981e2855c954322ull, 0x4a630c63b40613a0ull, 0x34302a971aa10afcull,
        0xf732b8243684de4bull, 0x131229b5de1da9e9ull, 0xd27dfa38c7e387e2ull, 0x2029d08201cf6d4dull,
        0xb503be791926779dull, 0x3e4857c48a82aeaaull, 0x0e5de223e493d9e8ull, 0x34752effb0e033f9ull,
        0x05f88ae7f4331220ull, 0x93fee5d2239ce621ull, 0xbef2fcf410b0ccddull, 0xe77a221216971ef9ull,
        0x076a3d86633ff7beull, 0xc077f3bb2ae5810dull, 0x70e493380622c904ull, 0xeeea317f0eb4d49eull,
        0x5cd23e20ff099489ull, 0x30e487e4c5f1d6f9ull, 0xb11d4abf08227e8dull, 0xc466d67bc9185478ull,
        0xcbbd22c10cfd3419ull, 0x93963bba1fe6c503ull, 0x3631cbd78daa6c51ull
    },
    {
        0xb39f7f162932ce12ull, 0x5278ddc35feae78dull, 0x7c0e87d4f0efc68cull, 0x65c4cdb0a91a3573ull,
        0x657f25a2236e1301ull, 0x6eb350b80d654cadull, 0xfe9a7cb52ccdce4cull, 0xfc1b2e0df0f40106ull,
        0x541cd05911fdf925ull, 0x75d3939db5ba074cull, 0x9025e616591d8d01ull, 0x15e7583e1ee214fbull,
        0x984052a4216f8671ull, 0x448fc19fe9b49fb1ull, 0xe905859096445db0ull, 0x0d52ed47b00c84a4ull,
        0xd218dbcd0bcb5090ull, 0xd03063f006c63c1aull, 0x00d24c0499604342ull, 0x5a6bbcc4cbfb543eull,
        0x218b4467a850227bull, 0x4d642cebd88c4bbeull, 0x218f215dff18afffull, 0x3e1c884ccde1d49bull,
        0xad760c9faba749e3ull, 0xbbc22c48de6f3b89ull, 0xc548c8972357bf4cull
    },
    {
        0x678e851325992538ull, 0x76ed1b4b8991656dull, 0xb8515287577c2fd2ull, 0xcdc22db99aa81618ull,
        0x6ac890f507b91f8cull, 0x02a52e5b8ae905f8ull, 0x5ca961af745e4ae4ull, 0x826481effb0d6fedull,
        0x7a8f45e1062dabe0ull, 0x9f366c0a5e76f91aull, 0x382bd291c2dce9f3ull, 0xb28ddd2dff7c8917ull,
        0x02d8ffd88e98219full, 0xf4b8b5acc4eac73aull, 0xdfb14908df14e5f9ull, 0xeec16ddf5cb092ebull,
        0x007e44455b90f8dfull, 0x941f4e63dd5a6403ull, 0x53d228a15c9bedf3ull, 0x7b84a201159ec031ull,
        0x9c3aedc4cee090c8ull, 0xab04fa69556ebf69ull, 0x52dd4bd0dca9274dull, 0x6ec15816d78818f6ull,
        0xf6b6e8fab906c8d8ull, 0xf00927d3f597e8e2ull, 0x131d751a86ca13e5ull
    },
};

TEST(DdiPixelTable, EveryDepthKeepsItsPixels) {
  // Left, top, right and bottom of each rectangle, the last two exclusive. Rows 36 to 40 lie
  // outside all four, so a clipped case that strays below the clip alters noise that the hash
  // covers.
  const RECTL clipRects[] = {{0, 0, 67, 7}, {4, 7, 31, 25}, {20, 12, 60, 25}, {9, 25, 66, 36}};
  const RECTL oneRect[] = {{7, 5, 58, 33}};
  std::string table;
  for (size_t f = 0; f < std::size(kFormats); ++f) {
    const ULONG format = kFormats[f];
    // The mask is larger than the target because some cases start inside it: 41 rows from mask row
    // 1 reach row 41, within its 43. The 1 by 1 host only gives the brushes a surface of the
    // target's format, since the real targets are made later, one for each case.
    Bmp src(format, kW, kH), src8(BMF_8BPP, kW, kH), mask(BMF_1BPP, kW + 3, kH + 2), host(format, 1, 1);
    src.Noise(77);
    src8.Noise(91);
    mask.Noise(5);
    Bmp pat(format, 3, 2);
    pat.Noise(13);
    std::vector<ULONG> values(256);
    // The products wrap modulo 2^32 for the last two entries, which is well defined for unsigned
    // values. The low byte is 7 * i modulo 256, and as 7 is odd all 256 entries differ even there;
    // entry 2, for example, is 0x02060A0E.
    for (ULONG i = 0; i < 256; ++i) values[i] = i * 0x01030507u;
    // The two colours differ in their low bits at every depth: 0 and 1 at 1 bit, 0xA and 0x3 at 4
    // bits. The hatch therefore stays visible in each format.
    const ULONG bgFg[2] = {0x5A5A5A5A, 0xC3C3C3C3};
    XLATEOBJ* hatchColours = WinplatDdiNewXlate(0, PAL_INDEXED, PAL_INDEXED, bgFg, 2, nullptr, nullptr);
    FLOAT_LONG w{};
    w.e = 5.5f;
    FLOAT_LONG none{};
    Tools t{};
    // Wider than the depth at 4 to 24 bits: only the depth's bits may land.
    t.solid = WinplatDdiNewSolidBrush(format == BMF_1BPP ? 1 : 0xA5B6C7D8u, 0);
    t.hatch = WinplatDdiNewHatchBrush(host.so, HS_DIAGCROSS, hatchColours, 0);
    t.tiles = WinplatDdiNewPatternBrush(host.so, pat.h, nullptr, 0);
    t.complexClip = WinplatDdiNewClip(DC_COMPLEX, clipRects, 4, 1);
    t.rectClip = WinplatDdiNewClip(DC_RECT, oneRect, 1, 2);
    t.wide = WinplatDdiNewLineAttrs(LA_GEOMETRIC, JOIN_MITER, ENDCAP_SQUARE, w, 10.0f, nullptr, 0, none);
    // Without LA_GEOMETRIC the line is cosmetic, so the zero width passed here does not make it
    // vanish.
    t.thin = WinplatDdiNewLineAttrs(0, JOIN_MITER, ENDCAP_SQUARE, none, 10.0f, nullptr, 0, none);
    t.table = WinplatDdiNewXlate(XO_TABLE, PAL_INDEXED, PAL_INDEXED, values.data(), 256, nullptr, nullptr);
    t.bgr = WinplatDdiNewXlate(0, PAL_BGR, PAL_BGR, nullptr, 0, nullptr, nullptr);
    t.src = &src;
    t.src8 = &src8;
    t.mask = &mask;
    for (size_t c = 0; c < Cases().size(); ++c) {
      Bmp b(format, kW, kH);
      // A fresh bitmap and a seed tied to the case's position keep the cases independent: none
      // sees what an earlier one drew.
      b.Noise(1000 + static_cast<uint32_t>(c));
      const uint64_t before = b.Hash();
      // A failed draw ends the whole test here, whereas a wrong hash below is only noted and the
      // loop goes on, so one run can report many mismatches.
      ASSERT_TRUE(Cases()[c].draw(b, t)) << Cases()[c].name;
      const uint64_t got = b.Hash();
      EXPECT_NE(got, before) << Cases()[c].name << " drew nothing at format " << format;
      char line[64];
      std::snprintf(line, sizeof(line), "0x%016llxull, ", static_cast<unsigned long long>(got));
      table += line;
      // A case or depth with no recorded hash yet is still drawn and added to the table instead of
      // being read out of range. The size checks at the end make sure that such a gap fails the
      // test.
      if (f < kWant.size() && c < kWant[f].size()) {
        EXPECT_EQ(got, kWant[f][c]) << Cases()[c].name << " at format " << format;
      }
    }
    table += "\n";
    // Freed at the end of each depth's turn, while values, pat and host are still alive, so no
    // tool outlives the data it was made from.
    for (void* o : {static_cast<void*>(t.solid), static_cast<void*>(t.hatch), static_cast<void*>(t.tiles),
                    static_cast<void*>(t.complexClip), static_cast<void*>(t.rectClip), static_cast<void*>(t.wide),
                    static_cast<void*>(t.thin), static_cast<void*>(t.table), static_cast<void*>(t.bgr),
                    static_cast<void*>(hatchColours)}) {
      WinplatDdiFree(o);
    }
  }
  EXPECT_EQ(kWant.size(), std::size(kFormats)) << "hashes, one line a depth:\n" << table;
  // When a row is short, the message prints all the hashes just computed, already in the form
  // kWant uses. Take them over only from an engine whose pixels are known to be right, as they
  // become the reference for later runs.
  for (const auto& row : kWant) EXPECT_EQ(row.size(), Cases().size()) << "hashes, one line a depth:\n" << table;
}

}  // namespace
