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
};
// The view of an engine bitmap; false for a device surface or a malformed SURFOBJ.
bool BitmapView(SURFOBJ* pso, View* out);

// Perceived brightness (0..255) of a 0x00RRGGBB colour.
inline ULONG Luma(ULONG rgb) {
  return (((rgb >> 16) & 0xFF) * 299 + ((rgb >> 8) & 0xFF) * 587 + (rgb & 0xFF) * 114 + 500) / 1000;
}

// 0x00RRGGBB of a pixel value of a direct format (16 bpp 5-5-5, 24, 32).
ULONG DirectToRgb(ULONG bpp, ULONG v);
ULONG RgbToDirect(ULONG bpp, ULONG rgb);

// Translation of source pixel values into destination pixel values.
class Xlator {
 public:
  // pxlo may be null. Table entries are destination pixel values; without a table, colours go
  // through RGB: indexed sources by the source palette (a grey ramp when unknown), indexed
  // destinations by the nearest destination palette entry (grey ramp), and a monochrome
  // destination takes 1 for the background (white) and 0 for every other colour.
  bool Init(XLATEOBJ* pxlo, ULONG srcBpp, ULONG dstBpp);
  ULONG operator()(ULONG v) const;
  ULONG SrcToRgb(ULONG v) const;
  ULONG RgbToDst(ULONG rgb) const;

 private:
  XlateInfo info_;
  bool table_ = false;
  bool trivial_ = false;
  ULONG srcBpp_ = 0, dstBpp_ = 0;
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
};

// A brush as destination pixel values at any point. Solid brushes give iSolidColor.
class Pattern {
 public:
  bool Init(BRUSHOBJ* pbo, POINTL* origin, const View& dst);
  bool present() const { return present_; }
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
