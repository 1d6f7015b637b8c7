// Text output: each glyph's bitmap painted at its position in the text colour, over an optional
// opaque rectangle, with the extra rectangles (underlines, strike-outs) after the glyphs.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "pixel_paint.h"

using namespace wp::ddi::px;

namespace {

struct PlacedGlyph {
  POINTL at;  // top-left of the bitmap
  GLYPHBITS* gb;
};

// Every glyph of the string with its bitmap, in order; false when a glyph has none.
bool CollectGlyphs(STROBJ* pstro, FONTOBJ* pfo, std::vector<PlacedGlyph>* out) {
  STROBJ_vEnumStart(pstro);
  ULONG n = 0;
  GLYPHPOS* gp = nullptr;
  BOOL more;
  int guard = 0;
  do {
    more = STROBJ_bEnum(pstro, &n, &gp);
    if (more == static_cast<BOOL>(DDI_ERROR) || ++guard > (1 << 20)) return false;
    for (ULONG i = 0; i < n && gp; ++i) {
      GLYPHBITS* gb = gp[i].pgdf ? gp[i].pgdf->pgb : nullptr;
      if (!gb) {
        HGLYPH hg = gp[i].hg;
        GLYPHDATA* gd = nullptr;
        if (FONTOBJ_cGetGlyphs(pfo, FO_GLYPHBITS, 1, &hg, reinterpret_cast<PVOID*>(&gd)) != 1 || !gd) return false;
        gb = gd->gdf.pgb;
      }
      out->push_back({{gp[i].ptl.x + gb->ptlOrigin.x, gp[i].ptl.y + gb->ptlOrigin.y}, gb});
    }
  } while (more);
  return true;
}

}  // namespace

WINPLAT_API BOOL WINAPI EngTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra,
                                   RECTL* prclOpaque, BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg,
                                   MIX mix) {
  std::vector<PlacedGlyph> glyphs;
  if (!pso || !pstro || !pfo || !CollectGlyphs(pstro, pfo, &glyphs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<RECTL> extra;
  for (int i = 0; prclExtra && i < 64; ++i) {  // the list ends at the first empty rectangle
    if (prclExtra[i].left == prclExtra[i].right || prclExtra[i].top == prclExtra[i].bottom) break;
    extra.push_back(prclExtra[i]);
  }
  RECTL bounds = Normal(pstro->rclBkGround);
  auto grow = [&](const RECTL& r0) {
    const RECTL r = Normal(r0);
    if (Empty(r)) return;
    if (Empty(bounds)) bounds = r;
    bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
              std::max(bounds.bottom, r.bottom)};
  };
  if (prclOpaque) grow(*prclOpaque);
  for (const PlacedGlyph& g : glyphs) grow({g.at.x, g.at.y, g.at.x + g.gb->sizlBitmap.cx, g.at.y + g.gb->sizlBitmap.cy});
  for (const RECTL& r : extra) grow(r);

  Painter pt;
  if (!pt.Open(pso, pco, bounds, "EngTextOut")) return FALSE;
  bool ok = true;
  if (prclOpaque && pboOpaque) {
    ok = pt.Brush(pboOpaque, pptlOrg, 0x0D0D);  // opaque background: the brush copied
    if (ok) pt.Rect(*prclOpaque);
  }
  ok = ok && pt.Brush(pboFore, pptlOrg, mix);
  if (ok) {
    const RECTL area = pt.target.Area();
    for (const PlacedGlyph& g : glyphs) {
      const LONG cx = g.gb->sizlBitmap.cx, cy = g.gb->sizlBitmap.cy;
      const LONG rowBytes = (cx + 7) / 8;
      // Only the glyph's rows on the target (a band holds a few of the page's rows); each run of
      // set bits painted as one span.
      const LONG y0 = static_cast<LONG>(std::max<int64_t>(0, int64_t{area.top} - g.at.y));
      const LONG y1 = static_cast<LONG>(std::min<int64_t>(cy, int64_t{area.bottom} - g.at.y));
      for (LONG y = y0; y < y1; ++y) {
        const BYTE* bits = g.gb->aj + static_cast<size_t>(y) * rowBytes;
        if (cx > 0 && cx <= 64) {
          // A row of up to 64 bits read as one word, its first pixel the top bit and the bits past
          // the glyph's width dropped; each run found by two leading-zero counts.
          // (Bytes gathered by shifts: a short copy into a buffer read back whole stalls the read.)
          uint64_t w = 0;
          for (LONG i = 0; i < 8; ++i) w = (w << 8) | (i < rowBytes ? bits[i] : 0u);
          w &= ~uint64_t{0} << (64 - cx);
          while (w != 0) {
            const int start = std::countl_zero(w);
            const int end = start + std::countl_zero(static_cast<uint64_t>(~(w << start)));
            pt.Span(g.at.y + y, g.at.x + start, g.at.x + end);
            w = end >= 64 ? 0 : w & (~uint64_t{0} >> end);
          }
          continue;
        }
        // The first bit at or after x that is set (or clear), or cx: a byte at a time.
        auto next = [&](LONG x, bool set) {
          for (; x < cx; x = (x | 7) + 1) {
            const BYTE ahead = static_cast<BYTE>((set ? bits[x / 8] : ~bits[x / 8]) & (0xFF >> (x & 7)));
            if (ahead != 0) return std::min<LONG>(cx, (x & ~7) + std::countl_zero(ahead));
          }
          return cx;
        };
        for (LONG x = next(0, true); x < cx; x = next(x, true)) {
          const LONG start = x;
          x = next(x, false);
          pt.Span(g.at.y + y, g.at.x + start, g.at.x + x);
        }
      }
    }
    for (const RECTL& r : extra) pt.Rect(r);
  }
  return pt.target.Close(ok) && ok ? TRUE : FALSE;
}
