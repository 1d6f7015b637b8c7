// What the path and text drawers share: figures flattened to polygons, the painter that puts
// pixels through the target, clip, brush and mix of one call, and the polygon scan converter.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "pixel.h"

namespace wp::ddi::px {

struct Pt {
  double x, y;  // device pixels
};
using Polygon = std::vector<Pt>;

struct Figures {
  std::vector<Polygon> polys;
  std::vector<bool> closed;
};

// The figures of a live path, Béziers flattened into lines; false for a path that is not live.
// within: none when the path's points, grown by grow pixels, lie wholly outside it.
bool TakeFigures(PATHOBJ* ppo, Figures* out, const RECTL* within = nullptr, double grow = 0);
// Gives the figures' polygons back to the thread, their room kept for the next TakeFigures.
void GiveBack(Figures* figs);
// The pixel bounds of the polygons grown by grow pixels on every side.
RECTL BoundsOf(const std::vector<Polygon>& polys, double grow);

// Everything one drawing call needs to put pixels: target, clip, brush and raster operation.
struct Painter {
  Target target;
  ClipRegion clip;
  Pattern pattern;
  BYTE rop = 0xF0;
  ULONG dmask = 0;
  RECTL area{0, 0, 0, 0};  // the target's, kept from Open
  uint64_t work = 0;  // pixel positions stepped through, reported when the painter goes
  ~Painter() { CountPixelWork(work); }
  bool Open(SURFOBJ* pso, CLIPOBJ* pco, const RECTL& bounds, const char* call);
  bool Brush(BRUSHOBJ* pbo, POINTL* org, MIX mix);
  // Paints [l, r) of row y, within the target and the clip.
  void Span(LONG y, LONG l, LONG r) {
    const RECTL& a = area;
    ++work;
    if (y < a.top || y >= a.bottom) return;
    const View& v = target.view();
    clip.Spans(y, std::max(l, a.left), std::min(r, a.right), [&](LONG sl, LONG sr) {
      work += static_cast<uint64_t>(sr - sl);
      if (constant) {
        v.FillRow(y, sl, sr, fill);
        return;
      }
      for (LONG x = sl; x < sr; ++x) {
        const ULONG p = pattern.present() ? pattern.At(x, y) : 0;
        v.Set(x, y, Rop3(rop, p, 0, v.Get(x, y)) & dmask);
      }
    });
  }
  // Set by Brush: whether every pixel painted takes one value whatever it held (a solid brush or
  // none, and a raster operation that ignores the destination), and that value.
  bool constant = false;
  ULONG value = 0;
  RowFill fill;  // value, laid out for the target's rows
  void Rect(const RECTL& r0) {
    const RECTL r = Normal(r0);
    for (LONG y = r.top; y < r.bottom; ++y) Span(y, r.left, r.right);
  }
};

// Scan-converts polygons (implicitly closed) at pixel centres with the alternate or winding rule.
void FillPolygons(Painter* pt, const std::vector<Polygon>& polys, bool winding);
// Spans painted where the mix ignores what a pixel held, so that painting a pixel twice leaves
// what painting it once does: each row keeps its last span, and a span that meets it joins it
// rather than being painted alone. The shapes of a wide stroke overlap their neighbours along the
// line; their rows come out in a few long spans. What is kept is painted when the joiner goes.
class SpanJoiner {
 public:
  explicit SpanJoiner(Painter* pt);
  ~SpanJoiner();
  SpanJoiner(const SpanJoiner&) = delete;
  SpanJoiner& operator=(const SpanJoiner&) = delete;
  Painter* painter() const { return pt_; }
  // [l, r) of row y, a row of the painter's area.
  void Add(LONG y, LONG l, LONG r) {
    if (l >= r) return;
    std::pair<LONG, LONG>& kept = rows_[static_cast<size_t>(y - top_)];
    if (kept.first < kept.second && l <= kept.second && r >= kept.first) {
      kept.first = std::min(kept.first, l), kept.second = std::max(kept.second, r);
      return;
    }
    if (kept.first < kept.second) pt_->Span(y, kept.first, kept.second);
    kept = {l, r};
  }

 private:
  Painter* pt_;
  LONG top_;
  size_t count_;  // rows of the area
  // The rows' kept spans, every one empty between joiners: the thread's (a stroke in each band
  // of a page asks for as many rows again), or the joiner's own while another joiner has those.
  std::pair<LONG, LONG>* rows_;
  std::vector<std::pair<LONG, LONG>> own_;
  bool shared_ = false;
};

// Scan-converts one polygon by the winding rule into the joiner's painter, painting the pixels
// FillPolygons paints for it alone, without its sort and active list: a wide stroke is many such
// shapes, each of a few rows.
void FillSmallPolygon(SpanJoiner* joiner, const Pt* v, size_t n);

// Fills (with fill) and then strokes (with stroke) a path, either step left out when its flag
// is clear: the body of EngFillPath, EngStrokePath and EngStrokeAndFillPath.
BOOL DrawPath(const char* call, SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, LINEATTRS* la, bool doFill,
              BRUSHOBJ* fill, bool doStroke, BRUSHOBJ* stroke, POINTL* org, MIX mix, FLONG flOptions);

}  // namespace wp::ddi::px
