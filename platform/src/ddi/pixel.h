// The pixel engine's building blocks: pixel access that never leaves a bitmap, colour
// translation between formats, raster operations, clip regions, brush patterns, the device
// window that lets the engine draw on a driver's surface, and the call log.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ddi_internal.h"

namespace wp::ddi::px {

ULONG FormatBits(ULONG iFormat);

// One pixel value laid out for filling rows of a depth: at 2, 3 and 4 bytes a pixel, 48 bytes of
// whole pixels, which three 16-byte stores put down at once. Made once for a drawing call, so
// that a span does not build it (and read back what it just stored) again.
struct RowFill {
  ULONG value = 0;
  alignas(16) BYTE unit[48] = {};
  RowFill() = default;
  RowFill(ULONG bpp, ULONG v);
};

// A bitmap as rows of pixels. x0/y0 place it in the coordinates of the surface drawn on (a
// window onto a device surface starts at its bounds). Reads and writes outside are ignored.
struct View {
  BYTE* scan0 = nullptr;
  int64_t delta = 0;
  LONG x0 = 0, y0 = 0;
  LONG cx = 0, cy = 0;
  ULONG format = 0;
  ULONG bpp = 0;
  bool Inside(int64_t x, int64_t y) const { return x >= x0 && y >= y0 && x - x0 < cx && y - y0 < cy; }
  ULONG Get(LONG x, LONG y) const;
  void Set(LONG x, LONG y, ULONG v) const;
  // Sets pixels [l, r) of row y, all inside, to fill's value (already cut to the depth), fill
  // made for this depth.
  void FillRow(LONG y, LONG l, LONG r, const RowFill& fill) const;
  // Copies n pixels from (sx, sy) of src, a view of the same depth, to (x, y), each value ANDed
  // with keep; both runs inside.
  void CopyRow(LONG x, LONG y, const View& src, LONG sx, LONG sy, LONG n, ULONG keep) const;
};
// The view of an engine bitmap; false for a device surface or a malformed SURFOBJ.
bool BitmapView(SURFOBJ* pso, View* out);

// Perceived brightness (0..255) of a 0x00RRGGBB colour.
inline ULONG Luma(ULONG rgb) {
  return (((rgb >> 16) & 0xFF) * 299 + ((rgb >> 8) & 0xFF) * 587 + (rgb & 0xFF) * 114 + 500) / 1000;
}

// How the pixel values of one side of a translation stand for colours (0x00RRGGBB).
class ColorFormat {
 public:
  // From the side's palette when it has one that fits the depth, else from the translation's
  // type (a PAL_ mode) when that fits, else from the depth alone: 1, 4 and 8 bits index a grey
  // ramp from black to white, 16 bits are 5-5-5 fields, 24 and 32 bits hold blue in the low
  // byte. bpp 0: the depth is not known, anything fits.
  void Init(const PaletteDesc& pal, USHORT type, ULONG bpp);
  ULONG ToRgb(ULONG v) const;
  // mono: a monochrome side, which takes the white index for white and the other index for
  // every other colour (the background rule); otherwise the nearest palette entry.
  ULONG FromRgb(ULONG rgb, bool mono) const;
  // Whether a value is its colour with the bytes in a fixed order (red or blue low), no palette.
  bool direct() const { return mode_ == PAL_RGB || mode_ == PAL_BGR; }
  ULONG mode() const { return mode_; }

 private:
  struct Field {
    ULONG shift = 0, bits = 0;
  };
  ULONG mode_ = PAL_BGR;
  ULONG bpp_ = 0;
  std::vector<ULONG> colors_;
  Field fields_[3];  // red, green, blue
};

// Translation of source pixel values into destination pixel values.
class Xlator {
 public:
  // pxlo may be null; bpp 0 when the depth of a side is not known (a bare colour value). A
  // table (XO_TABLE) maps source values straight to destination values; XO_TRIVIAL passes them
  // unchanged; otherwise colours go through RGB by the two sides' formats.
  bool Init(XLATEOBJ* pxlo, ULONG srcBpp, ULONG dstBpp);
  ULONG operator()(ULONG v) const;
  ULONG SrcToRgb(ULONG v) const { return src_.ToRgb(v); }
  // A mask m for which every value v translates to v & m (the two sides hold colours alike), or
  // 0 when the translation does more than that.
  ULONG passMask() const { return passMask_; }
  ULONG RgbToDst(ULONG rgb) const { return dst_.FromRgb(rgb, mono_) & dstMask_; }

 private:
  std::vector<ULONG> table_;
  bool useTable_ = false;
  bool trivial_ = false;
  bool mono_ = false;
  ULONG dstMask_ = 0xFFFFFFFF;
  ULONG passMask_ = 0;
  ColorFormat src_, dst_;
};

// ROP3 applied bitwise to pattern, source and destination values.
inline ULONG Rop3(BYTE rop, ULONG p, ULONG s, ULONG d) {
  ULONG out = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(rop & (1 << i))) continue;
    out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return out;
}
inline bool RopUsesSource(BYTE rop) { return ((rop >> 2) & 0x33) != (rop & 0x33); }
inline bool RopUsesPattern(BYTE rop) { return ((rop >> 4) & 0x0F) != (rop & 0x0F); }
inline bool RopUsesDest(BYTE rop) { return ((rop >> 1) & 0x55) != (rop & 0x55); }
// ROP3 of a binary mix code (R2_BLACK 1 .. R2_WHITE 16); 0xF0 (pattern copy) for others.
BYTE MixToRop3(ULONG mix);

// The clip region as row spans, for the rows of a target rectangle.
class ClipRegion {
 public:
  // False for a clip object that is not live. pco may be null (no clip).
  bool Init(CLIPOBJ* pco);
  // Intersects [l, r) of row y with the region; calls fn(left, right) for each run, left to
  // right, never twice for one pixel.
  template <class Fn>
  void Spans(LONG y, LONG l, LONG r, Fn&& fn) const {
    if (l >= r) return;
    if (trivial_) {
      fn(l, r);
      return;
    }
    RowRuns(y, l, r);
    for (const auto& [a, b] : runs_) fn(a, b);
  }
  RECTL Bounds(const RECTL& within) const;

 private:
  // The merged runs of row y within [l, r), into runs_ (reused, so a call allocates nothing
  // once the buffer has grown).
  void RowRuns(LONG y, LONG l, LONG r) const;
  bool trivial_ = true;
  std::vector<RECTL> rects_;
  mutable std::vector<std::pair<LONG, LONG>> runs_;
  // runs_ holds the runs of [memoL_, memoR_) for the rows [bandTop_, bandBottom_).
  mutable LONG memoL_ = 0, memoR_ = 0, bandTop_ = 0, bandBottom_ = 0;
};

// A brush as destination pixel values at any point. Solid brushes give iSolidColor.
class Pattern {
 public:
  bool Init(BRUSHOBJ* pbo, POINTL* origin, const View& dst);
  bool present() const { return present_; }
  // A solid colour (or no brush): the same value at every point.
  bool uniform() const { return !present_ || solid_; }
  ULONG At(LONG x, LONG y) const;

 private:
  bool present_ = false;
  bool solid_ = true;
  ULONG color_ = 0;
  LONG ox_ = 0, oy_ = 0, w_ = 8, h_ = 8;
  std::vector<ULONG> pixels_;  // w_ x h_ destination values
};

// Normalised rectangle (left <= right, top <= bottom).
RECTL Normal(const RECTL& r);
RECTL Intersect(const RECTL& a, const RECTL& b);
inline bool Empty(const RECTL& r) { return r.left >= r.right || r.top >= r.bottom; }

// A drawing target: an engine bitmap, or a window onto a device surface read back from the
// driver with its DrvCopyBits and written back when the call ends.
class Target {
 public:
  // bounds: the area the call may change, in surface coordinates.
  bool Open(SURFOBJ* pso, const RECTL& bounds, const char* call);
  bool Close(bool drawn);
  const View& view() const { return view_; }
  RECTL Area() const;

 private:
  SURFOBJ* pso_ = nullptr;
  View view_;
  HSURF temp_ = nullptr;
  SURFOBJ* tempSo_ = nullptr;
  PFN_DrvCopyBits copy_ = nullptr;
  RECTL bounds_{};
};

// Adds to the count of pixel positions the engine stepped through (WinplatDdiPixelWork).
void CountPixelWork(uint64_t n);

// Appends one line to the engine's call log.
void LogCall(const std::string& line);

}  // namespace wp::ddi::px
