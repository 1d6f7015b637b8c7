// Block transfers, stretches and their raster operations, on engine bitmaps and (through a
// read-back window) on a driver's own surface.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pixel.h"

namespace wp::ddi::px {
namespace {

struct BlitArgs {
  const char* call = "";
  SURFOBJ* trg = nullptr;
  SURFOBJ* src = nullptr;
  SURFOBJ* mask = nullptr;
  CLIPOBJ* pco = nullptr;
  XLATEOBJ* pxlo = nullptr;
  RECTL dst{};          // target rectangle; for a stretch an inverted edge mirrors
  RECTL srcRect{};      // stretches: the source rectangle (an inverted edge mirrors too)
  POINTL srcPt{};       // block transfers: the source point of dst's top-left corner
  POINTL maskPt{};
  bool stretch = false;
  BRUSHOBJ* pbo = nullptr;
  POINTL* brushOrg = nullptr;
  ROP4 rop4 = 0xCCCC;
  ULONG mode = COLORONCOLOR;
};

// Ordered dither thresholds of an 8 x 8 cell (0..63), from the bit-interleaved index.
int Bayer(LONG x, LONG y) {
  int v = 0;
  const int xc = static_cast<int>(x & 7), yc = static_cast<int>((x ^ y) & 7);
  for (int bit = 0; bit < 3; ++bit) {
    v = (v << 2) | (((yc >> bit) & 1) << 1) | ((xc >> bit) & 1);
  }
  return v;
}

// A private copy of a source that is also the target, so that overlapping areas read the
// pixels as they were before the call.
struct Snapshot {
  std::vector<BYTE> bytes;
  void Take(View* v) {
    const int64_t stride = v->delta < 0 ? -v->delta : v->delta;
    BYTE* base = v->delta < 0 ? v->scan0 + v->delta * (v->cy - 1) : v->scan0;
    bytes.assign(base, base + stride * v->cy);
    v->scan0 = bytes.data() + (v->scan0 - base);
  }
};

// Source offset of destination offset i (0 .. dn-1) in a span of sn source pixels: the source
// pixel under the destination pixel's centre. 128-bit, as both spans may be near 2^32.
int64_t Scale(int64_t i, int64_t dn, int64_t sn) {
  return static_cast<int64_t>(static_cast<__int128>(2 * i + 1) * sn / (2 * static_cast<__int128>(dn)));
}

// A raster operation of source and destination alone, on words: each bit of the result comes from
// the same bit of each side.
inline uint64_t Rop2Wide(BYTE rop, uint64_t s, uint64_t d) {
  uint64_t out = 0;
  for (int i = 0; i < 4; ++i) {
    if (rop & (1 << i)) out |= ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return out;
}

// d[k] = op(s[k] & keep's byte k % 8, d[k]) over n bytes, eight at a time; s null for an
// operation without a source.
template <class Op>
void MixBytes(BYTE* d, const BYTE* s, size_t n, uint64_t keep, Op op) {
  size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t dw, sw = 0;
    std::memcpy(&dw, d + k, 8);
    if (s) std::memcpy(&sw, s + k, 8);
    dw = op(sw & keep, dw);
    std::memcpy(d + k, &dw, 8);
  }
  BYTE kept[8];
  std::memcpy(kept, &keep, 8);
  for (; k < n; ++k) d[k] = static_cast<BYTE>(op(s ? s[k] & kept[k % 8] : 0, d[k]));
}

// A row of a block transfer mixed without a pattern or a mask between bitmaps of one depth: the
// source values (in the destination's terms once ANDed with keep) and the destination's, by the
// operation's bits.
void MixRow(BYTE rop, BYTE* d, const BYTE* s, size_t n, uint64_t keep) {
  switch (rop) {
    case 0x88: return MixBytes(d, s, n, keep, [](uint64_t sv, uint64_t dv) { return sv & dv; });   // SRCAND
    case 0xEE: return MixBytes(d, s, n, keep, [](uint64_t sv, uint64_t dv) { return sv | dv; });   // SRCPAINT
    case 0xBB: return MixBytes(d, s, n, keep, [](uint64_t sv, uint64_t dv) { return ~sv | dv; });  // MERGEPAINT
    case 0x66: return MixBytes(d, s, n, keep, [](uint64_t sv, uint64_t dv) { return sv ^ dv; });   // SRCINVERT
    case 0x55: return MixBytes(d, s, n, keep, [](uint64_t, uint64_t dv) { return ~dv; });           // DSTINVERT
    case 0xCC: return MixBytes(d, s, n, keep, [](uint64_t sv, uint64_t) { return sv; });            // SRCCOPY
    default: return MixBytes(d, s, n, keep, [rop](uint64_t sv, uint64_t dv) { return Rop2Wide(rop, sv, dv); });
  }
}

// Source values of one depth as the destination's, a row at a time: the bytes as they are, with
// some bits dropped (every pixel the same mask), or, at 8 bits and less, each byte through a table
// of what its pixels become.
struct RowSource {
  enum Way { kAsIs, kTable } way = kAsIs;
  uint64_t keep = ~uint64_t{0};  // the bits kept, eight bytes' worth (a whole number of pixels)
  BYTE table[256] = {};          // kTable
  std::vector<BYTE> buf, raw, shifted;  // reused from run to run
  // False when the translation is more than a mask and the depth over 8 bits.
  bool Init(const Xlator& x, ULONG bpp) {
    const ULONG all = bpp >= 32 ? 0xFFFFFFFF : ((1u << bpp) - 1);
    const ULONG pass = x.passMask() & all;
    if (x.passMask() != 0 && pass == all) {
      way = kAsIs;
    } else if (x.passMask() != 0 && bpp >= 8) {
      const size_t bytes = bpp / 8;
      if (8 % bytes != 0) return false;  // 24 bits: a word holds no whole number of pixels
      way = kAsIs;
      BYTE kept[8];
      for (size_t k = 0; k < 8; ++k) kept[k] = static_cast<BYTE>(pass >> (8 * (k % bytes)));
      std::memcpy(&keep, kept, 8);
    } else if (bpp <= 8) {
      way = kTable;
      const ULONG per = 8 / bpp;
      for (ULONG b = 0; b < 256; ++b) {
        ULONG out = 0;
        for (ULONG i = 0; i < per; ++i) {
          const ULONG shift = 8 - bpp * (i + 1);
          out |= (x((b >> shift) & all) & all) << shift;
        }
        table[b] = static_cast<BYTE>(out);
      }
    } else {
      return false;
    }
    return true;
  }
  // n bytes from p in the destination's terms once ANDed with keep: p itself, or a translated copy.
  const BYTE* Take(const BYTE* p, size_t n) {
    if (way == kAsIs) return p;
    buf.resize(n);
    for (size_t k = 0; k < n; ++k) buf[k] = table[p[k]];
    return buf.data();
  }
};

// Mixes pixels [x, x + n) of row y of d with those from (sx, sy) of s (null: no source), both of
// d's depth and inside their bitmaps, a byte or a word at a time. Below 8 bits the source bytes
// are shifted onto the destination's, and the destination bytes at either end keep their pixels
// outside the run.
void MixRun(BYTE rop, const View& d, LONG x, LONG y, const View* s, LONG sx, LONG sy, LONG n, RowSource* from) {
  if (n <= 0) return;
  const int64_t bpp = d.bpp;
  BYTE* drow = d.scan0 + (static_cast<int64_t>(y) - d.y0) * d.delta;
  const BYTE* srow = s ? s->scan0 + (static_cast<int64_t>(sy) - s->y0) * s->delta : nullptr;
  const int64_t dbit = (static_cast<int64_t>(x) - d.x0) * bpp, ebit = dbit + n * bpp;
  const int64_t sbit = s ? (static_cast<int64_t>(sx) - s->x0) * bpp : 0;
  if (bpp >= 8) {
    const size_t bytes = static_cast<size_t>(n * bpp / 8);
    MixRow(rop, drow + dbit / 8, s ? from->Take(srow + sbit / 8, bytes) : nullptr, bytes, from->keep);
    return;
  }
  // Whole destination bytes k0 .. k1 - 1 hold the run; the source bits of each, shifted.
  const int64_t k0 = dbit / 8, k1 = (ebit + 7) / 8;
  const size_t count = static_cast<size_t>(k1 - k0);
  const BYTE* sb = nullptr;
  if (s) {
    // The source bytes the run reads (within its row), translated, then shifted into place.
    const int64_t rowBytes = (static_cast<int64_t>(s->cx) * bpp + 7) / 8;
    const int64_t first = (sbit - (dbit - k0 * 8)) >> 3;  // may be -1: bits outside the run
    const int64_t from0 = std::max<int64_t>(first, 0), to = std::min<int64_t>(first + static_cast<int64_t>(count) + 1, rowBytes);
    std::vector<BYTE>& raw = from->raw;
    raw.assign(count + 1, 0);
    if (to > from0) {
      const BYTE* t = from->Take(srow + from0, static_cast<size_t>(to - from0));
      std::memcpy(raw.data() + (from0 - first), t, static_cast<size_t>(to - from0));
    }
    const int sh = static_cast<int>((sbit - (dbit - k0 * 8)) & 7);
    std::vector<BYTE>& out = from->shifted;
    out.resize(count);
    for (size_t k = 0; k < count; ++k) {
      out[k] = sh ? static_cast<BYTE>((raw[k] << sh) | (raw[k + 1] >> (8 - sh))) : raw[k];
    }
    sb = out.data();
  }
  BYTE* p = drow + k0;
  const BYTE headKeep = static_cast<BYTE>(~(0xFF >> (dbit & 7)));                   // bits before the run
  const BYTE tailKeep = (ebit & 7) ? static_cast<BYTE>(0xFF >> (ebit & 7)) : BYTE{0};  // bits after it
  const BYTE first = p[0], last = p[count - 1];
  MixRow(rop, p, sb, count, from->keep);
  p[0] = static_cast<BYTE>((p[0] & ~headKeep) | (first & headKeep));
  p[count - 1] = static_cast<BYTE>((p[count - 1] & ~tailKeep) | (last & tailKeep));
}

// Mixes pixels [x, x + n) of row y of d with those from (sx, sy) of s, a source of 8 bits or
// less and another depth, both runs inside their bitmaps: each source value becomes values[v].
void MixRunByValue(BYTE rop, const View& d, LONG x, LONG y, const View& s, LONG sx, LONG sy, LONG n,
                   const ULONG* values, ULONG dmask) {
  const BYTE* srow = s.scan0 + (static_cast<int64_t>(sy) - s.y0) * s.delta;
  BYTE* drow = d.scan0 + (static_cast<int64_t>(y) - d.y0) * d.delta;
  const int64_t sl = static_cast<int64_t>(sx) - s.x0, dl = static_cast<int64_t>(x) - d.x0;
  const ULONG sbpp = s.bpp, top = (1u << sbpp) - 1;
  if (sbpp == 8 && d.bpp == 32 && rop == 0xCC) {  // pictures of a palette shown on a window's bitmap
    const BYTE* in = srow + sl;
    BYTE* out = drow + 4 * dl;
    for (int64_t i = 0; i < n; ++i) std::memcpy(out + 4 * i, &values[in[i]], 4);
    return;
  }
  for (int64_t i = 0; i < n; ++i) {
    const int64_t at = (sl + i) * sbpp;  // bits into the source row; a byte's first pixel is high
    const ULONG v = values[(srow[at >> 3] >> (8 - sbpp - (at & 7))) & top];
    const int64_t dx = dl + i;
    switch (d.bpp) {
      case 32: {
        BYTE* p = drow + 4 * dx;
        ULONG old;
        std::memcpy(&old, p, 4);
        const ULONG out = rop == 0xCC ? v : static_cast<ULONG>(Rop2Wide(rop, v, old)) & dmask;
        std::memcpy(p, &out, 4);
        break;
      }
      case 24: {
        BYTE* p = drow + 3 * dx;
        const ULONG old = p[0] | (p[1] << 8) | (static_cast<ULONG>(p[2]) << 16);
        const ULONG out = rop == 0xCC ? v : static_cast<ULONG>(Rop2Wide(rop, v, old)) & dmask;
        p[0] = static_cast<BYTE>(out), p[1] = static_cast<BYTE>(out >> 8), p[2] = static_cast<BYTE>(out >> 16);
        break;
      }
      default: {
        const LONG px = static_cast<LONG>(x + i);
        d.Set(px, y, rop == 0xCC ? v : static_cast<ULONG>(Rop2Wide(rop, v, d.Get(px, y))) & dmask);
      }
    }
  }
}

BOOL Blit(const BlitArgs& a) {
  const BYTE low = static_cast<BYTE>(a.rop4), high = static_cast<BYTE>(a.rop4 >> 8);
  const bool useMask = a.mask && low != high;
  const bool needS = RopUsesSource(low) || (useMask && RopUsesSource(high));
  const bool needP = RopUsesPattern(low) || (useMask && RopUsesPattern(high));

  View src, mask;
  Snapshot snap;
  if (needS) {
    bool live;
    {
      std::lock_guard<std::mutex> g(TableLock());
      live = SurfaceLocked(a.src) != nullptr;
    }
    if (!live || !BitmapView(a.src, &src)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (a.src == a.trg) snap.Take(&src);
  }
  if (useMask) {
    bool live;
    {
      std::lock_guard<std::mutex> g(TableLock());
      live = SurfaceLocked(a.mask) != nullptr;
    }
    if (!live || !BitmapView(a.mask, &mask) || mask.bpp != 1) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  ClipRegion clip;
  if (!clip.Init(a.pco)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const RECTL nd = Normal(a.dst);
  const RECTL ns = Normal(a.srcRect);
  const int64_t dw = nd.right - nd.left, dh = nd.bottom - nd.top;
  const int64_t sw = ns.right - ns.left, sh = ns.bottom - ns.top;
  if (dw == 0 || dh == 0 || (a.stretch && needS && (sw == 0 || sh == 0))) return TRUE;  // nothing to draw
  const bool mirrorX = (a.dst.right < a.dst.left) != (a.srcRect.right < a.srcRect.left);
  const bool mirrorY = (a.dst.bottom < a.dst.top) != (a.srcRect.bottom < a.srcRect.top);

  Target t;
  if (!t.Open(a.trg, clip.Bounds(nd), a.call)) {
    t.Close(false);
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const View& dv = t.view();
  Xlator x;
  Pattern pat;
  if (!x.Init(a.pxlo, needS ? src.bpp : dv.bpp, dv.bpp) || (needP && !pat.Init(a.pbo, a.brushOrg, dv))) {
    t.Close(false);
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const bool halftone = a.stretch && a.mode == HALFTONE && dv.bpp == 1 && needS;
  const ULONG white = x.RgbToDst(0xFFFFFF), black = x.RgbToDst(0);
  const ULONG dmask = dv.bpp >= 32 ? 0xFFFFFFFF : ((1u << dv.bpp) - 1);
  const RECTL area = Intersect(t.Area(), clip.Bounds(nd));

  uint64_t work = 0;
  // One value for every pixel: no source, no mask, a solid brush (or none) and a raster operation
  // that ignores the destination (pattern copy, blackness, whiteness).
  const bool constant = !needS && !useMask && !RopUsesDest(low) && (!needP || pat.uniform());
  const ULONG value = constant ? Rop3(low, needP && pat.present() ? pat.At(0, 0) : 0, 0, 0) & dmask : 0;
  const RowFill fill(dv.bpp, value);
  // A plain copy between bitmaps of one depth: rows of the source as they are.
  const bool copy = needS && !useMask && !a.stretch && low == 0xCC && x.passMask() != 0 && src.bpp == dv.bpp;
  // Any other operation of source and destination alone (no pattern, no mask, no stretch), between
  // bitmaps of one depth: it is bitwise, so rows mix a word at a time, the source values put in
  // the destination's terms first.
  RowSource rowSource;
  const bool rowMix = !constant && !copy && !useMask && !a.stretch && !needP &&
                      (!needS || (src.bpp == dv.bpp && rowSource.Init(x, dv.bpp)));
  // From a source of 8 bits or less into another depth: the translation of each value the source
  // can hold, worked out once.
  const bool byValue = needS && !constant && !copy && !rowMix && !useMask && !a.stretch && !needP && src.bpp <= 8;
  ULONG values[256];
  if (byValue) {
    for (ULONG v = 0; v < (1u << src.bpp); ++v) values[v] = x(v) & dmask;
  }
  // A stretch finds the source column of each target column of the area once, not two divisions
  // a pixel; a plain stretched copy (source copy, no mask, no halftone) also translates each
  // source row it reads once, into the target values of the area's columns, and sets those.
  std::vector<int64_t> srcCols;
  if (a.stretch && !Empty(area)) {
    srcCols.resize(static_cast<size_t>(area.right - area.left));
    for (LONG xx = area.left; xx < area.right; ++xx) {
      const int64_t i = mirrorX ? nd.right - 1 - xx : xx - nd.left;
      srcCols[static_cast<size_t>(xx - area.left)] = ns.left + Scale(i, dw, sw);
    }
  }
  const bool stretchCopy = a.stretch && needS && !useMask && low == 0xCC && !halftone;
  constexpr uint64_t kNoSource = uint64_t(1) << 32;  // a column whose source pixel is outside
  std::vector<uint64_t> rowValues;
  int64_t valuesRow = INT64_MIN;
  for (LONG y = area.top; y < area.bottom; ++y) {
    const int64_t rowJ = mirrorY ? nd.bottom - 1 - y : y - nd.top;
    const int64_t stretchSy = a.stretch ? ns.top + Scale(rowJ, dh, sh) : 0;
    if (stretchCopy && stretchSy != valuesRow && stretchSy >= src.y0 && stretchSy - src.y0 < src.cy) {
      rowValues.resize(srcCols.size());
      for (size_t c = 0; c < srcCols.size(); ++c) {
        rowValues[c] = src.Inside(srcCols[c], stretchSy)
                           ? (x(src.Get(static_cast<LONG>(srcCols[c]), static_cast<LONG>(stretchSy))) & dmask)
                           : kNoSource;
      }
      valuesRow = stretchSy;
    }
    clip.Spans(y, area.left, area.right, [&](LONG l, LONG r) {
      work += static_cast<uint64_t>(r - l);
      if (constant) {
        dv.FillRow(y, l, r, fill);
        return;
      }
      if (rowMix && !needS) {
        MixRun(low, dv, l, y, nullptr, 0, 0, r - l, &rowSource);
        return;
      }
      if (copy || rowMix || byValue) {
        // The part of the span whose source pixels exist; the rest is left as it is.
        const int64_t sy = a.srcPt.y + (static_cast<int64_t>(y) - nd.top);
        const int64_t shift = a.srcPt.x - static_cast<int64_t>(nd.left);  // source x of target x
        if (sy < src.y0 || sy - src.y0 >= src.cy) return;
        const int64_t cl = std::max<int64_t>(l, src.x0 - shift);
        const int64_t cr = std::min<int64_t>(r, static_cast<int64_t>(src.x0) + src.cx - shift);
        if (cl >= cr) return;
        if (copy) {
          dv.CopyRow(static_cast<LONG>(cl), y, src, static_cast<LONG>(cl + shift), static_cast<LONG>(sy),
                     static_cast<LONG>(cr - cl), x.passMask() & dmask);
        } else if (rowMix) {
          MixRun(low, dv, static_cast<LONG>(cl), y, &src, static_cast<LONG>(cl + shift), static_cast<LONG>(sy),
                 static_cast<LONG>(cr - cl), &rowSource);
        } else {
          MixRunByValue(low, dv, static_cast<LONG>(cl), y, src, static_cast<LONG>(cl + shift), static_cast<LONG>(sy),
                        static_cast<LONG>(cr - cl), values, dmask);
        }
        return;
      }
      if (stretchCopy) {
        if (valuesRow != stretchSy) return;  // a source row outside the bitmap: nothing to read
        const uint64_t* v = rowValues.data() + (l - area.left);
        BYTE* row = dv.scan0 + (static_cast<int64_t>(y) - dv.y0) * dv.delta;
        switch (dv.bpp) {
          case 8:
            for (LONG xx = l; xx < r; ++xx, ++v) {
              if (*v != kNoSource) row[xx - dv.x0] = static_cast<BYTE>(*v);
            }
            break;
          case 24:
            for (LONG xx = l; xx < r; ++xx, ++v) {
              if (*v == kNoSource) continue;
              BYTE* d = row + 3 * (static_cast<int64_t>(xx) - dv.x0);
              d[0] = static_cast<BYTE>(*v), d[1] = static_cast<BYTE>(*v >> 8), d[2] = static_cast<BYTE>(*v >> 16);
            }
            break;
          default:
            for (LONG xx = l; xx < r; ++xx, ++v) {
              if (*v != kNoSource) dv.Set(xx, y, static_cast<ULONG>(*v));
            }
        }
        return;
      }
      for (LONG xx = l; xx < r; ++xx) {
        int64_t sx = 0, sy = 0;
        if (a.stretch) {
          sx = srcCols[static_cast<size_t>(xx - area.left)];
          sy = stretchSy;
        } else {
          sx = a.srcPt.x + (static_cast<int64_t>(xx) - nd.left);
          sy = a.srcPt.y + (static_cast<int64_t>(y) - nd.top);
        }
        if (needS && !src.Inside(sx, sy)) continue;  // never read outside the source
        BYTE rop = low;
        if (useMask) {
          // The mask lies over the source for a stretch and over the target for a block transfer.
          const int64_t mx = a.maskPt.x + (a.stretch ? sx - ns.left : static_cast<int64_t>(xx) - nd.left);
          const int64_t my = a.maskPt.y + (a.stretch ? sy - ns.top : static_cast<int64_t>(y) - nd.top);
          if (mx < 0 || my < 0 || mx >= mask.cx || my >= mask.cy) continue;
          rop = mask.Get(static_cast<LONG>(mx), static_cast<LONG>(my)) ? low : high;
        }
        ULONG s = 0;
        if (needS) {
          const ULONG raw = src.Get(static_cast<LONG>(sx), static_cast<LONG>(sy));  // inside: fits
          if (halftone) {
            const int threshold = Bayer(xx, y) * 4 + 2;
            s = static_cast<int>(Luma(x.SrcToRgb(raw))) < threshold ? black : white;
          } else {
            s = x(raw);
          }
        }
        const ULONG p = needP && pat.present() ? pat.At(xx, y) : 0;
        const ULONG d = dv.Get(xx, y);
        dv.Set(xx, y, Rop3(rop, p, s, d) & dmask);
      }
    });
  }
  CountPixelWork(work);
  return t.Close(true) ? TRUE : FALSE;
}

}  // namespace
}  // namespace wp::ddi::px

using namespace wp::ddi::px;

namespace {
// The arguments every transfer shares.
BlitArgs Common(const char* call, SURFOBJ* trg, SURFOBJ* src, SURFOBJ* mask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                POINTL* pptlMask, BRUSHOBJ* pbo, POINTL* brushOrg, ROP4 rop4) {
  BlitArgs a;
  a.call = call;
  a.trg = trg;
  a.src = src;
  a.mask = mask;
  a.pco = pco;
  a.pxlo = pxlo;
  a.maskPt = pptlMask ? *pptlMask : POINTL{0, 0};
  a.pbo = pbo;
  a.brushOrg = brushOrg;
  a.rop4 = rop4 & 0xFFFF;
  return a;
}

BOOL Block(const char* call, SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
           RECTL* prclTrg, POINTL* pptlSrc, POINTL* pptlMask, BRUSHOBJ* pbo, POINTL* pptlBrush, ROP4 rop4) {
  // With a mask both bytes of the rop4 draw, and either may read the source.
  const bool needsSource =
      RopUsesSource(static_cast<BYTE>(rop4)) || (psoMask && RopUsesSource(static_cast<BYTE>(rop4 >> 8)));
  if (!psoTrg || !prclTrg || (needsSource && (!pptlSrc || !psoSrc))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BlitArgs a = Common(call, psoTrg, psoSrc, psoMask, pco, pxlo, pptlMask, pbo, pptlBrush, rop4);
  a.dst = *prclTrg;
  a.srcPt = pptlSrc ? *pptlSrc : POINTL{0, 0};
  return Blit(a);
}
}  // namespace

WINPLAT_API BOOL WINAPI EngBitBlt(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                  RECTL* prclTrg, POINTL* pptlSrc, POINTL* pptlMask, BRUSHOBJ* pbo, POINTL* pptlBrush,
                                  ROP4 rop4) {
  return Block("EngBitBlt", psoTrg, psoSrc, psoMask, pco, pxlo, prclTrg, pptlSrc, pptlMask, pbo, pptlBrush, rop4);
}

WINPLAT_API BOOL WINAPI EngCopyBits(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclDest,
                                    POINTL* pptlSrc) {
  return Block("EngCopyBits", psoDest, psoSrc, nullptr, pco, pxlo, prclDest, pptlSrc, nullptr, nullptr, nullptr,
               0xCCCC);
}

namespace {
BOOL Stretch(const char* call, SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
             RECTL* prclDest, RECTL* prclSrc, POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo, POINTL* brushOrg,
             ROP4 rop4) {
  if (!psoDest || !psoSrc || !prclDest || !prclSrc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BlitArgs a = Common(call, psoDest, psoSrc, psoMask, pco, pxlo, pptlMask, pbo, brushOrg, rop4);
  a.stretch = true;
  a.dst = *prclDest;
  a.srcRect = *prclSrc;
  a.mode = iMode;
  return Blit(a);
}
}  // namespace

WINPLAT_API BOOL WINAPI EngStretchBlt(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco,
                                      XLATEOBJ* pxlo, COLORADJUSTMENT*, POINTL*, RECTL* prclDest, RECTL* prclSrc,
                                      POINTL* pptlMask, ULONG iMode) {
  // A mask's set bits take the source, its clear bits keep the destination: the low byte of the
  // rop4 applies under set bits.
  return Stretch("EngStretchBlt", psoDest, psoSrc, psoMask, pco, pxlo, prclDest, prclSrc, pptlMask, iMode, nullptr,
                 nullptr, psoMask ? 0xAACC : 0xCCCC);
}

WINPLAT_API BOOL WINAPI EngStretchBltROP(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco,
                                         XLATEOBJ* pxlo, COLORADJUSTMENT*, POINTL* pptlHTOrg, RECTL* prclDest,
                                         RECTL* prclSrc, POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo, ROP4 rop4) {
  return Stretch("EngStretchBltROP", psoDest, psoSrc, psoMask, pco, pxlo, prclDest, prclSrc, pptlMask, iMode, pbo,
                 pptlHTOrg, rop4);
}
