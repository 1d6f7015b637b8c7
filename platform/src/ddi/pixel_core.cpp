// Pixel access, colour translation, clip regions, brush patterns and drawing targets.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pixel.h"

namespace wp::ddi::px {

// Reads and writes packed pixels of 1 to 32 bits and prepares what a drawing call needs around
// them: clip runs, brush colours and a surface to draw on. BitmapView turns a bitmap surface into
// a View; Target::Open does the same for a driver's surface by copying the area into a temporary
// bitmap, which Close copies back. ClipRegion and Pattern copy their input under TableLock and
// then work without it. Pattern::Init translates colours to the view's depth, so the target has to
// be opened before the brush is loaded.
ULONG FormatBits(ULONG iFormat) {
  switch (iFormat) {
    case BMF_1BPP: return 1;
    case BMF_4BPP: return 4;
    case BMF_8BPP: return 8;
    case BMF_16BPP: return 16;
    case BMF_24BPP: return 24;
    case BMF_32BPP: return 32;
    default: return 0;
  }
}

// Returns the raw pixel value, or 0 outside the view. x0 and y0 are subtracted in 64 bits so that
// the difference cannot overflow, and delta may be negative for rows stored bottom-up.
ULONG View::Get(LONG x, LONG y) const {
  if (!Inside(x, y)) return 0;
  const int64_t lx = static_cast<int64_t>(x) - x0;
  const BYTE* row = scan0 + (static_cast<int64_t>(y) - y0) * delta;
  switch (bpp) {
    // The leftmost pixel is the highest bit: lx = 10 reads byte 1 and shifts it right by 5.
    case 1: return (row[lx >> 3] >> (7 - (lx & 7))) & 1;
    case 4: return (lx & 1) ? (row[lx >> 1] & 0x0F) : (row[lx >> 1] >> 4);
    case 8: return row[lx];
    case 16: return row[2 * lx] | (row[2 * lx + 1] << 8);
    case 24: return row[3 * lx] | (row[3 * lx + 1] << 8) | (static_cast<ULONG>(row[3 * lx + 2]) << 16);
    default: {
      ULONG v;
      std::memcpy(&v, row + 4 * lx, 4);
      return v;
    }
  }
}

// Writes as many low bits of v as the depth holds and ignores pixels outside the view. At 1 and 4
// bits the byte is read, changed and written back because it also holds neighbours, so two threads
// must not write pixels of the same byte.
void View::Set(LONG x, LONG y, ULONG v) const {
  if (!Inside(x, y)) return;
  const int64_t lx = static_cast<int64_t>(x) - x0;
  BYTE* row = scan0 + (static_cast<int64_t>(y) - y0) * delta;
  switch (bpp) {
    case 1: {
      const BYTE m = static_cast<BYTE>(0x80 >> (lx & 7));
      row[lx >> 3] = (v & 1) ? (row[lx >> 3] | m) : (row[lx >> 3] & ~m);
      break;
    }
    case 4: {
      BYTE& b = row[lx >> 1];
      b = (lx & 1) ? static_cast<BYTE>((b & 0xF0) | (v & 0x0F)) : static_cast<BYTE>((b & 0x0F) | ((v & 0x0F) << 4));
      break;
    }
    case 8: row[lx] = static_cast<BYTE>(v); break;
    case 16:
      row[2 * lx] = static_cast<BYTE>(v);
      row[2 * lx + 1] = static_cast<BYTE>(v >> 8);
      break;
    case 24:
      row[3 * lx] = static_cast<BYTE>(v);
      row[3 * lx + 1] = static_cast<BYTE>(v >> 8);
      row[3 * lx + 2] = static_cast<BYTE>(v >> 16);
      break;
    default: std::memcpy(row + 4 * lx, &v, 4);
  }
}

// Below 16 bits only value is set, since FillRow needs no unit at those depths.
RowFill::RowFill(ULONG bpp, ULONG v) : value(v) {
  const size_t bytes = bpp / 8;
  if (bpp % 8 != 0 || bytes < 2 || bytes > 4) return;
  const uint64_t c = v & (bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1);
  // 24 bytes hold a whole number of 2-, 3- or 4-byte pixels, as three words; the unit is them twice.
  uint64_t w[3];
  if (bytes == 3) {
    // With c = 0x112233 the bytes run 33 22 11 33 22 11 33 22, so w[1] has to begin with the
    // pixel's third byte (11) and w[2] with its second (22).
    w[0] = c | c << 24 | c << 48;
    w[1] = c >> 16 | c << 8 | c << 32 | c << 56;
    w[2] = c >> 8 | c << 16 | c << 40;
  } else {
    w[0] = w[1] = w[2] = bytes == 2 ? c * 0x0001000100010001u : c * 0x0000000100000001u;
  }
  // The words were built with the first byte lowest; a big-endian host must swap them before they
  // are copied out as bytes.
  if constexpr (std::endian::native == std::endian::big) {
    for (uint64_t& x : w) x = __builtin_bswap64(x);
  }
  std::memcpy(unit, w, sizeof w);
  std::memcpy(unit + sizeof w, w, sizeof w);
}

namespace {

// Puts down n bytes (1 to 24) of the unit from its start, in at most two stores that may overlap
// (the unit repeats every 24 bytes, so byte i of the span is unit[i] either way).
inline void StoreShort(BYTE* p, size_t n, const BYTE* unit) {
  if (n >= 16) {
    // For n = 20 this writes bytes 0 to 15 and then 12 to 19; the overlap gets the same values
    // twice.
    std::memcpy(p, unit, 16), std::memcpy(p + n - 8, unit + n - 8, 8);
  } else if (n >= 8) {
    std::memcpy(p, unit, 8), std::memcpy(p + n - 8, unit + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(p, unit, 4), std::memcpy(p + n - 4, unit + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(p, unit, 2), std::memcpy(p + n - 2, unit + n - 2, 2);
  } else {
    p[0] = unit[0];
  }
}

// 24 bytes of the unit from byte `at` (below 24) of it.
inline void Store24(BYTE* p, const BYTE* unit, size_t at) {
  // With at no more than 23 the last byte read is unit[46], inside the 48-byte unit.
  std::memcpy(p, unit + at, 16), std::memcpy(p + 16, unit + at + 16, 8);
}

}  // namespace

// Fills [l, r) of row y. The block stores check no bounds, so the caller must already have clipped
// the row and span to the view, and fill must have been built for this view's depth.
void View::FillRow(LONG y, LONG l, LONG r, const RowFill& fill) const {
  if (l >= r) return;
  const ULONG v = fill.value;
  const int64_t a = static_cast<int64_t>(l) - x0, n = static_cast<int64_t>(r) - l;
  BYTE* row = scan0 + (static_cast<int64_t>(y) - y0) * delta;
  switch (bpp) {
    case 1:
    case 4: {
      // Whole bytes at once; the partial bytes at either end keep their other pixels.
      const int64_t per = 8 / bpp;
      // A 4-bit value is doubled into both halves of the byte: 0xA becomes 0xAA.
      const BYTE unit = bpp == 1 ? static_cast<BYTE>((v & 1) ? 0xFF : 0x00) : static_cast<BYTE>((v & 0x0F) * 0x11);
      int64_t x = a;
      const int64_t end = a + n;
      while (x < end && x % per != 0) Set(static_cast<LONG>(x + x0), y, v), ++x;
      // At 1 bit, a span from 3 to 20 sets pixels 3 to 7 singly, stores byte 1 whole, and leaves
      // 16 to 19 for the last loop.
      const int64_t whole = (end - x) / per;
      if (whole > 0) std::memset(row + x / per, unit, static_cast<size_t>(whole)), x += whole * per;
      while (x < end) Set(static_cast<LONG>(x + x0), y, v), ++x;
      break;
    }
    case 8: std::memset(row + a, static_cast<BYTE>(v), static_cast<size_t>(n)); break;
    default: {
      const size_t bytes = bpp / 8, total = static_cast<size_t>(n) * bytes;
      if (bytes < 2 || bytes > 4) break;
      BYTE* p = row + a * static_cast<int64_t>(bytes);
      const BYTE* unit = fill.unit;
      // Most spans of shapes and text are a few pixels: a store or two.
      if (total <= 24) {
        StoreShort(p, total, unit);
        break;
      }
      // A long span: the unit held in three registers, 48 bytes a step, and its last part ending
      // with the span (its place in the unit is the span's length past the steps).
      size_t done = 0;
#if defined(__SSE2__)
      // These loads need unit to be 16-byte aligned; the stores below accept any address, as a
      // span may start at any pixel.
      const __m128i u0 = _mm_load_si128(reinterpret_cast<const __m128i*>(unit));
      const __m128i u1 = _mm_load_si128(reinterpret_cast<const __m128i*>(unit + 16));
      const __m128i u2 = _mm_load_si128(reinterpret_cast<const __m128i*>(unit + 32));
      for (; total - done >= 48; done += 48) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + done), u0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + done + 16), u1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + done + 32), u2);
      }
#else
      for (; total - done >= 48; done += 48) std::memcpy(p + done, unit, 48);
#endif
      const size_t left = total - done;  // below 48; the span is longer than 24 bytes
      if (left >= 24) Store24(p + done, unit, 0);
      // For 100 bytes, two steps write 96 and left is 4. The final store starts at byte 76, which
      // is byte 4 of the 24-byte cycle, so the pixels stay in phase with those already written.
      Store24(p + total - 24, unit, left % 24);
    }
  }
}

// Copies n pixels, keeping only the bits set in keep. Both views must have the same depth, because
// this view's bpp also locates the source pixels. The block copies do no bounds check, so the
// caller clips first.
void View::CopyRow(LONG x, LONG y, const View& src, LONG sx, LONG sy, LONG n, ULONG keep) const {
  if (n <= 0) return;
  // A shift by 32 would be undefined, so the full mask is written out for that depth.
  const ULONG all = bpp >= 32 ? 0xFFFFFFFF : ((1u << bpp) - 1);
  // Whole-row copying works only when pixels fill whole bytes and keep drops none of their bits. A
  // keep of 0xFFFFFF is complete at 24 bits but clears the top byte at 32.
  if (bpp < 8 || (keep & all) != all) {
    if (bpp == 32) {
      BYTE* d = scan0 + (static_cast<int64_t>(y) - y0) * delta + (static_cast<int64_t>(x) - x0) * 4;
      const BYTE* s = src.scan0 + (static_cast<int64_t>(sy) - src.y0) * src.delta + (static_cast<int64_t>(sx) - src.x0) * 4;
      // Two pixels a word, then the odd one.
      const uint64_t keep2 = keep | static_cast<uint64_t>(keep) << 32;
      for (; n >= 2; n -= 2, d += 8, s += 8) {
        uint64_t w;
        std::memcpy(&w, s, 8);
        w &= keep2;
        std::memcpy(d, &w, 8);
      }
      for (LONG i = 0; i < n; ++i, d += 4, s += 4) {
        ULONG v;
        std::memcpy(&v, s, 4);
        v &= keep;
        std::memcpy(d, &v, 4);
      }
      return;
    }
    for (LONG i = 0; i < n; ++i) Set(x + i, y, src.Get(sx + i, sy) & keep);
    return;
  }
  const int64_t bytes = bpp / 8;
  BYTE* d = scan0 + (static_cast<int64_t>(y) - y0) * delta + (static_cast<int64_t>(x) - x0) * bytes;
  const BYTE* s = src.scan0 + (static_cast<int64_t>(sy) - src.y0) * src.delta + (static_cast<int64_t>(sx) - src.x0) * bytes;
  // memmove, because source and destination may overlap in the same bitmap.
  std::memmove(d, s, static_cast<size_t>(n * bytes));
}

// Describes a bitmap surface's own memory without copying it, so the view is valid only as long as
// those bits are. out is left untouched on failure.
bool BitmapView(SURFOBJ* pso, View* out) {
  if (!pso || pso->iType != STYPE_BITMAP || !pso->pvScan0) return false;
  const ULONG bpp = FormatBits(pso->iBitmapFormat);
  // A bottom-up bitmap has a negative lDelta; the size checks need its magnitude, while the view
  // keeps the sign.
  const int64_t stride = pso->lDelta < 0 ? -static_cast<int64_t>(pso->lDelta) : pso->lDelta;
  if (bpp == 0 || pso->sizlBitmap.cx <= 0 || pso->sizlBitmap.cy <= 0) return false;
  // The rows must fit the bits the surface says it has.
  if (stride * 8 < static_cast<int64_t>(pso->sizlBitmap.cx) * bpp ||
      stride * pso->sizlBitmap.cy > static_cast<int64_t>(pso->cjBits)) {
    return false;
  }
  *out = View{};
  out->scan0 = static_cast<BYTE*>(pso->pvScan0);
  out->delta = pso->lDelta;
  out->cx = pso->sizlBitmap.cx;
  out->cy = pso->sizlBitmap.cy;
  out->format = pso->iBitmapFormat;
  out->bpp = bpp;
  return true;
}

// Turns a binary mix into the ternary code with the same effect. None of the table's codes depends
// on the source operand, so callers can pass any source value.
BYTE MixToRop3(ULONG mix) {
  static constexpr BYTE kRop[16] = {0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                                    0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};
  // Only the low byte, the foreground mix, counts. 0x0D0D gives 13 and so 0xF0, the brush copied;
  // values outside 1 to 16 fall back to the same code.
  const ULONG m = mix & 0xFF;
  return m >= 1 && m <= 16 ? kRop[m - 1] : 0xF0;
}

RECTL Normal(const RECTL& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

RECTL Intersect(const RECTL& a, const RECTL& b) {
  RECTL r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (Empty(r)) r = {0, 0, 0, 0};
  return r;
}

// Takes a copy of the clip's rectangles, so later calls need no lock. A null clip object means no
// clipping.
bool ClipRegion::Init(CLIPOBJ* pco) {
  trivial_ = true;
  rects_.clear();
  bandTop_ = 0, bandBottom_ = 0;  // no runs remembered
  if (!pco) return true;
  ClipInfo ci;
  {
    std::lock_guard<std::mutex> g(TableLock());
    if (!ClipInfoLocked(pco, &ci)) return false;
  }
  if (ci.complexity == DC_TRIVIAL) return true;
  trivial_ = false;
  rects_ = ci.rects;
  return true;
}

// Fills runs_ with the sorted, disjoint parts of [l, r) that the clip leaves visible in row y. It
// changes cached members although it is const, so one region must not be used by two threads at
// once.
void ClipRegion::RowRuns(LONG y, LONG l, LONG r) const {
  // The runs stay what they are over the rows no rectangle starts or ends in: a transfer asks
  // row after row with the same span.
  if (l == memoL_ && r == memoR_ && y >= bandTop_ && y < bandBottom_) return;
  runs_.clear();
  // The band starts unlimited and each rectangle narrows it. With rectangles over rows 0 to 10 and
  // 20 to 30, row 12 gives the band 10 to 20 with no runs, and rows 13 to 19 reuse that answer.
  bandTop_ = std::numeric_limits<LONG>::min(), bandBottom_ = std::numeric_limits<LONG>::max();
  for (const RECTL& c : rects_) {
    if (y < c.top) {
      bandBottom_ = std::min(bandBottom_, c.top);
      continue;
    }
    if (y >= c.bottom) {
      bandTop_ = std::max(bandTop_, c.bottom);
      continue;
    }
    bandTop_ = std::max(bandTop_, c.top), bandBottom_ = std::min(bandBottom_, c.bottom);
    const LONG a = std::max(l, c.left), b = std::min(r, c.right);
    if (a < b) runs_.emplace_back(a, b);
  }
  memoL_ = l, memoR_ = r;
  // The merge compares a run only with the last one kept, so the runs must be in order of their
  // left edge.
  std::sort(runs_.begin(), runs_.end());
  // Overlapping rectangles must not draw a pixel twice (an XOR would undo itself): merge them.
  size_t out = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    // Runs that merely touch are joined too: (0,5), (5,9) and (7,12) become (0,12).
    if (out > 0 && runs_[i].first <= runs_[out - 1].second) {
      runs_[out - 1].second = std::max(runs_[out - 1].second, runs_[i].second);
    } else {
      runs_[out++] = runs_[i];
    }
  }
  runs_.resize(out);
}

RECTL ClipRegion::Bounds(const RECTL& within) const {
  if (trivial_) return within;
  RECTL u{0, 0, 0, 0};
  bool any = false;
  for (const RECTL& c : rects_) {
    // The first rectangle replaces the zero start value, which would otherwise stretch the union
    // to the origin.
    if (!any) u = c, any = true;
    u = {std::min(u.left, c.left), std::min(u.top, c.top), std::max(u.right, c.right), std::max(u.bottom, c.bottom)};
  }
  return any ? Intersect(u, within) : RECTL{0, 0, 0, 0};
}

namespace {
// One byte per row, read with the leftmost pixel in the highest bit.
constexpr BYTE kHatch[HS_DDI_MAX][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08}, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
};
}  // namespace

// Prepares the brush as values already in dst's pixel format, so At only looks them up. A null
// brush succeeds with present_ false, and At must not be called then.
bool Pattern::Init(BRUSHOBJ* pbo, POINTL* origin, const View& dst) {
  present_ = false;
  if (!pbo) return true;
  BrushInfo bi;
  {
    // The lock has to be released before Xlator::Init below, which takes the same non-recursive
    // mutex.
    std::lock_guard<std::mutex> g(TableLock());
    if (!BrushInfoLocked(pbo, &bi)) return false;
  }
  present_ = true;
  ox_ = origin ? origin->x : 0;
  oy_ = origin ? origin->y : 0;
  // 0xFFFFFFFF marks a brush that has no single colour; such a brush is either a hatch or a bitmap
  // pattern.
  if (bi.solid != 0xFFFFFFFF) {
    solid_ = true;
    color_ = bi.solid;
    return true;
  }
  solid_ = false;
  if (bi.hatch < HS_DDI_MAX) {
    Xlator x;
    if (!x.Init(bi.xlo, 1, dst.bpp)) return false;
    // Entry 1 of the brush's translation is the hatch colour, entry 0 the background.
    const ULONG fg = bi.xlo ? x(1) : x.RgbToDst(0);
    const ULONG bg = bi.xlo ? x(0) : x.RgbToDst(0xFFFFFF);
    w_ = h_ = 8;
    pixels_.resize(64);
    for (int y = 0; y < 8; ++y) {
      for (int xx = 0; xx < 8; ++xx) pixels_[y * 8 + xx] = (kHatch[bi.hatch][y] & (0x80 >> xx)) ? fg : bg;
    }
    return true;
  }
  View pv;
  // The size limit keeps the translated copy to 4096 x 4096 values, 64 MB.
  if (!BitmapView(bi.pattern, &pv) || pv.cx > 4096 || pv.cy > 4096) return false;
  Xlator x;
  if (!x.Init(bi.xlo, pv.bpp, dst.bpp)) return false;
  w_ = pv.cx;
  h_ = pv.cy;
  pixels_.resize(static_cast<size_t>(w_) * h_);
  for (LONG y = 0; y < h_; ++y) {
    for (LONG xx = 0; xx < w_; ++xx) pixels_[static_cast<size_t>(y) * w_ + xx] = x(pv.Get(xx, y));
  }
  return true;
}

ULONG Pattern::At(LONG x, LONG y) const {
  if (solid_) return color_;
  // The second modulo brings negative offsets into range: with a width of 8, an offset of -3 gives
  // -3, then 5.
  const LONG px = static_cast<LONG>(((static_cast<int64_t>(x) - ox_) % w_ + w_) % w_);
  const LONG py = static_cast<LONG>(((static_cast<int64_t>(y) - oy_) % h_ + h_) % h_);
  return pixels_[static_cast<size_t>(py) * w_ + px];
}

namespace {
std::mutex g_logLock;
std::string g_log;
// The log is kept once someone has asked for it (cleared or read it): a print job never does, and
// a raster job would otherwise format a line for every call of every band and fill a megabyte.
std::atomic<bool> g_logWanted{false};
std::atomic<uint64_t> g_pixelWork{0};
}  // namespace

// Relaxed order is enough, as the counter guards no other data.
void CountPixelWork(uint64_t n) { g_pixelWork.fetch_add(n, std::memory_order_relaxed); }

void LogCall(const std::string& line) {
  if (!g_logWanted.load(std::memory_order_relaxed)) return;
  std::lock_guard<std::mutex> g(g_logLock);
  if (g_log.size() < (1u << 20)) g_log += line + "\n";  // bounded: a long job must not grow it forever
}

RECTL Target::Area() const { return {view_.x0, view_.y0, view_.x0 + view_.cx, view_.y0 + view_.cy}; }

// Makes the surface drawable through view_, in the surface's own coordinates. For a bitmap the
// view covers the whole surface, not just bounds, so callers must still clip. After success, Close
// must be called to release what was made and deliver the pixels.
bool Target::Open(SURFOBJ* pso, const RECTL& bounds, const char* call) {
  pso_ = pso;
  bool device = false;
  {
    std::lock_guard<std::mutex> g(TableLock());
    Surface* s = SurfaceLocked(pso);
    if (!s) return false;
    device = pso->iType != STYPE_BITMAP;
    if (device) {
      Device* d = DeviceLocked(pso->hdev);
      copy_ = d ? reinterpret_cast<PFN_DrvCopyBits>(d->Hook(INDEX_DrvCopyBits)) : nullptr;
    }
  }
  const RECTL whole{0, 0, pso->sizlBitmap.cx, pso->sizlBitmap.cy};
  bounds_ = Intersect(Normal(bounds), whole);
  if (g_logWanted.load(std::memory_order_relaxed)) {
    char line[160];
    std::snprintf(line, sizeof(line), "%s %s %d,%d,%d,%d", call, device ? "device" : "bitmap", bounds_.left,
                  bounds_.top, bounds_.right, bounds_.bottom);
    LogCall(line);
  }
  if (!device) return BitmapView(pso, &view_);
  // A driver's surface: read the area back into a bitmap of the surface's format.
  if (!copy_) return false;
  // Nothing to draw counts as success; no temporary bitmap exists, so Close has nothing to copy.
  if (Empty(bounds_)) {
    view_ = View{};
    return true;
  }
  const LONG w = bounds_.right - bounds_.left, h = bounds_.bottom - bounds_.top;
  const ULONG fmt = FormatBits(pso->iBitmapFormat) ? pso->iBitmapFormat : BMF_24BPP;
  temp_ = reinterpret_cast<HSURF>(EngCreateBitmap(SIZEL{w, h}, 0, fmt, BMF_TOPDOWN, nullptr));
  tempSo_ = temp_ ? EngLockSurface(temp_) : nullptr;
  if (!tempSo_) {
    Close(false);
    return false;
  }
  RECTL dst{0, 0, w, h};
  POINTL src{bounds_.left, bounds_.top};
  if (!copy_(tempSo_, pso, nullptr, nullptr, &dst, &src) || !BitmapView(tempSo_, &view_)) {
    Close(false);
    return false;
  }
  // With bounds from (100,50) to (300,80) the temporary bitmap is 200 x 30, and surface pixel
  // (100,50) maps to its first pixel.
  view_.x0 = bounds_.left;
  view_.y0 = bounds_.top;
  return true;
}

// Sends the temporary bitmap back to the driver if drawn is true, then frees it either way.
// Clearing the handles makes a second call harmless. For a plain bitmap the pixels are already in
// place.
bool Target::Close(bool drawn) {
  bool ok = true;
  if (tempSo_) {
    if (drawn) {
      RECTL dst = bounds_;
      POINTL src{0, 0};
      ok = copy_(pso_, tempSo_, nullptr, nullptr, &dst, &src) != FALSE;
    }
    EngUnlockSurface(tempSo_);
  }
  if (temp_) EngDeleteSurface(temp_);
  temp_ = nullptr;
  tempSo_ = nullptr;
  return ok;
}

}  // namespace wp::ddi::px

// Returns the full log length without the ending zero, so a null buffer asks for the size. With
// 100 characters and size 10, 9 are copied and 100 is returned. Calling it also switches recording
// on for good.
WINPLAT_API ULONG WinplatDdiCallLog(char* buffer, ULONG size) {
  wp::ddi::px::g_logWanted.store(true, std::memory_order_relaxed);
  std::lock_guard<std::mutex> g(wp::ddi::px::g_logLock);
  const std::string& log = wp::ddi::px::g_log;
  if (buffer && size) {
    const size_t n = std::min<size_t>(size - 1, log.size());
    std::memcpy(buffer, log.data(), n);
    buffer[n] = 0;
  }
  return static_cast<ULONG>(log.size());
}

WINPLAT_API void WinplatDdiClearCallLog(void) {
  wp::ddi::px::g_logWanted.store(true, std::memory_order_relaxed);
  std::lock_guard<std::mutex> g(wp::ddi::px::g_logLock);
  wp::ddi::px::g_log.clear();
}

WINPLAT_API ULONGLONG WinplatDdiPixelWork(void) { return wp::ddi::px::g_pixelWork.load(std::memory_order_relaxed); }
