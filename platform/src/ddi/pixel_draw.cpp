// Path fills and strokes and text output on engine bitmaps (and on a driver's surface through
// the read-back window). Béziers are flattened into lines; wide lines are drawn as filled
// segments with square joins; styled (dashed) lines are drawn solid.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "pixel.h"

namespace wp::ddi::px {
namespace {

// Draws paths and text by reducing both to horizontal spans. DrawPath copies a path's figures out
// as polygons, opens a Painter over their bounds, and runs the fill and stroke passes, each after
// loading its own brush; EngTextOut collects glyph bitmaps and does the same for background,
// glyphs and extra rectangles. Everything reaches the surface through Painter::Span, which clips
// and applies the raster operation. The order is Open, Brush, drawing, then Close on the target,
// which delivers the pixels of a driver's surface.
struct Pt {
  double x, y;  // device pixels
};
using Polygon = std::vector<Pt>;

// The two vectors run in parallel: closed[i] tells whether polys[i] is joined back to its start
// when stroked.
struct Figures {
  std::vector<Polygon> polys;
  std::vector<bool> closed;
};

// Appends the figure as a chain of points. The stored coordinates count sixteenths of a pixel, so
// 40 becomes 2.5. The figure must have at least its starting point.
void Flatten(const Path::Figure& f, Polygon* out) {
  auto P = [&](size_t i) { return Pt{f.points[i].x / 16.0, f.points[i].y / 16.0}; };
  out->push_back(P(0));
  size_t i = 0;  // index into segment points (points[i + 1])
  while (i < f.bezier.size()) {
    // A curve uses three points from here on, with the last point already output as its start. A
    // flagged point without two more after it is taken as a line end.
    if (f.bezier[i] && i + 2 < f.bezier.size()) {
      const Pt p0 = out->back(), p1 = P(i + 1), p2 = P(i + 2), p3 = P(i + 3);
      const double len = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                         std::hypot(p3.x - p2.x, p3.y - p2.y);
      // About one line per two pixels of control polygon: a length of 100 gives 50 lines. The
      // limits keep tiny curves round and huge ones affordable.
      const int n = static_cast<int>(std::clamp(len / 2.0, 4.0, 256.0));
      // The last step has t = 1 and lands exactly on p3, so the next segment starts without a gap.
      for (int k = 1; k <= n; ++k) {
        const double t = static_cast<double>(k) / n, u = 1 - t;
        out->push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                        u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
      }
      i += 3;
    } else {
      out->push_back(P(i + 1));
      ++i;
    }
  }
}

// The figures are flattened under the lock, so drawing can go on later without touching the path
// object.
bool TakeFigures(PATHOBJ* ppo, Figures* out) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = Find<Path>(ppo, Kind::Path);
  if (!p) return false;
  for (const Path::Figure& f : p->figures) {
    out->polys.emplace_back();
    Flatten(f, &out->polys.back());
    out->closed.push_back(f.closed);
  }
  return true;
}

// Whole-pixel bounds of all points, widened by grow on each side; no points at all give an empty
// rectangle.
RECTL BoundsOf(const std::vector<Polygon>& polys, double grow) {
  double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
  for (const Polygon& p : polys) {
    for (const Pt& q : p) {
      l = std::min(l, q.x), t = std::min(t, q.y), r = std::max(r, q.x), b = std::max(b, q.y);
    }
  }
  if (l > r) return {0, 0, 0, 0};
  auto c = [](double v) { return static_cast<LONG>(std::clamp(v, -1e9, 1e9)); };
  // Right and bottom are exclusive, hence the extra 1: a line at x = 10.0 lies in pixel 10, and
  // ceil alone would end the bounds just before it.
  return {c(std::floor(l - grow)), c(std::floor(t - grow)), c(std::ceil(r + grow)) + 1, c(std::ceil(b + grow)) + 1};
}

// Everything one drawing call needs to put pixels: target, clip, brush and raster operation.
struct Painter {
  Target target;
  ClipRegion clip;
  Pattern pattern;
  BYTE rop = 0xF0;
  ULONG dmask = 0;
  // The clip comes first because its bounds cut down the area that the target has to read back. On
  // failure the target is already closed and the last error set, so the caller just returns.
  bool Open(SURFOBJ* pso, CLIPOBJ* pco, const RECTL& bounds, const char* call) {
    if (!clip.Init(pco) || !target.Open(pso, clip.Bounds(Normal(bounds)), call)) {
      target.Close(false);
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    // Inverting operations set bits above the pixel's depth: at 8 bits, ~0x0F is 0xFFFFFFF0 and
    // must be cut to 0xF0.
    dmask = target.view().bpp >= 32 ? 0xFFFFFFFF : ((1u << target.view().bpp) - 1);
    return true;
  }
  // Loads the brush and mix for the spans that follow, replacing the previous ones. It needs an
  // open target, whose depth decides the brush's pixel values.
  bool Brush(BRUSHOBJ* pbo, POINTL* org, MIX mix) {
    rop = MixToRop3(mix);
    if (!pattern.Init(pbo, org, target.view())) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    return true;
  }
  // Combines pixels [l, r) of row y with the brush. Limiting to the target's area matters for a
  // driver's surface, where only the part read back exists.
  void Span(LONG y, LONG l, LONG r) {
    const View& v = target.view();
    const RECTL a = target.Area();
    if (y < a.top || y >= a.bottom) return;
    clip.Spans(y, std::max(l, a.left), std::min(r, a.right), [&](LONG sl, LONG sr) {
      for (LONG x = sl; x < sr; ++x) {
        const ULONG p = pattern.present() ? pattern.At(x, y) : 0;
        // The source operand is 0 because the codes from MixToRop3 ignore it.
        v.Set(x, y, Rop3(rop, p, 0, v.Get(x, y)) & dmask);
      }
    });
  }
  void Rect(const RECTL& r0) {
    const RECTL r = Normal(r0);
    for (LONG y = r.top; y < r.bottom; ++y) Span(y, r.left, r.right);
  }
};

// Scan-converts polygons (implicitly closed) at pixel centres with the alternate or winding rule.
void FillPolygons(Painter* pt, const std::vector<Polygon>& polys, bool winding) {
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  for (const Polygon& p : polys) {
    for (size_t i = 0; i < p.size(); ++i) {
      const Pt a = p[i], b = p[(i + 1) % p.size()];
      // A horizontal edge never crosses a row of pixel centres, and its zero height would be a
      // divisor below.
      if (a.y == b.y) continue;
      // Edges are stored top to bottom; dir remembers the original direction for the winding rule.
      edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
    }
  }
  const RECTL area = Intersect(BoundsOf(polys, 0), pt->target.Area());
  std::vector<std::pair<double, int>> xs;
  for (LONG y = area.top; y < area.bottom; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (const Edge& e : edges) {
      // The lower end is excluded, so a vertex lying exactly on a row centre counts for one of two
      // edges running on through it, not both.
      if (yc < e.y0 || yc >= e.y1) continue;
      xs.emplace_back(e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir);
    }
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      // The alternate rule counts crossings and fills after odd ones; the winding rule adds
      // directions and fills while the sum is not 0.
      wind += winding ? xs[i].second : 1;
      const bool inside = winding ? wind != 0 : (wind & 1) != 0;
      if (!inside) continue;
      // A pixel belongs to the span if its centre does: crossings at 2.3 and 5.6 give l = 2 and r
      // = 6, so centres 2.5 to 5.5. Neighbouring spans round their common edge alike and never
      // share a pixel.
      const LONG l = static_cast<LONG>(std::ceil(std::clamp(xs[i].first - 0.5, -1e9, 1e9)));
      const LONG r = static_cast<LONG>(std::ceil(std::clamp(xs[i + 1].first - 0.5, -1e9, 1e9)));
      pt->Span(y, l, r);
    }
  }
}

double LineWidth(XFORMOBJ* pxo, LINEATTRS* la) {
  if (!la || !(la->fl & LA_GEOMETRIC)) return 0;  // cosmetic: one pixel
  double w = la->elWidth.e;
  XFORML m{1, 0, 0, 1, 0, 0};
  if (pxo && XFORMOBJ_iGetXform(pxo, &m) != DDI_ERROR) {
    // The square root of the determinant is the mean scale: a width of 3 scaled by 2 and 8 becomes
    // 12. If the transform can't be had, the width stays unscaled.
    w *= std::sqrt(std::fabs(static_cast<double>(m.eM11) * m.eM22 - static_cast<double>(m.eM12) * m.eM21));
  }
  return std::isfinite(w) ? std::clamp(w, 1.0, 10000.0) : 1.0;
}

void StrokeFigures(Painter* pt, const Figures& figs, double width) {
  if (width <= 1.0) {
    // Cosmetic lines: every pixel the segment passes through, one pixel wide.
    for (size_t f = 0; f < figs.polys.size(); ++f) {
      const Polygon& p = figs.polys[f];
      // An open figure has one segment fewer than points; a closed one also joins the last point
      // to the first.
      const size_t n = figs.closed[f] ? p.size() : p.size() - 1;
      if (p.size() == 1) pt->Span(static_cast<LONG>(std::floor(p[0].y)), static_cast<LONG>(std::floor(p[0].x)),
                                  static_cast<LONG>(std::floor(p[0].x)) + 1);
      for (size_t i = 0; i < n && p.size() > 1; ++i) {
        const Pt a = p[i], b = p[(i + 1) % p.size()];
        // One step per pixel along the longer axis leaves no gaps: from (0,0) to (5,2) there are 5
        // steps and 6 samples. The cap bounds the work for far-off coordinates.
        const double steps = std::min(1e6, std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y))));
        for (double s = 0; s <= steps; ++s) {
          const double t = steps == 0 ? 0 : s / steps;
          const double xv = std::clamp(a.x + (b.x - a.x) * t, -1e9, 1e9), yv = std::clamp(a.y + (b.y - a.y) * t, -1e9, 1e9);
          const LONG x = static_cast<LONG>(std::floor(xv)), y = static_cast<LONG>(std::floor(yv));
          pt->Span(y, x, x + 1);
        }
      }
    }
    return;
  }
  // Wide lines: each segment a rectangle of the line's width, each vertex a square.
  const double h = width / 2;
  std::vector<Polygon> shapes;
  for (size_t f = 0; f < figs.polys.size(); ++f) {
    const Polygon& p = figs.polys[f];
    const size_t n = figs.closed[f] ? p.size() : p.size() - 1;
    for (size_t i = 0; i < n && p.size() > 1; ++i) {
      const Pt a = p[i], b = p[(i + 1) % p.size()];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      // A segment without length has no direction, and dividing by len would fail.
      if (len == 0) continue;
      // The offset is at right angles to the segment and half the width long: from (0,0) to (10,0)
      // with width 4 it is (0,2).
      const double nx = -(b.y - a.y) / len * h, ny = (b.x - a.x) / len * h;
      shapes.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    for (const Pt& v : p) shapes.push_back({{v.x - h, v.y - h}, {v.x + h, v.y - h}, {v.x + h, v.y + h}, {v.x - h, v.y + h}});
  }
  FillPolygons(pt, shapes, true);
}

}  // namespace
}  // namespace wp::ddi::px

using namespace wp::ddi::px;

namespace {
// Fills (with fill) and then strokes (with stroke) a path; either step may be left out.
BOOL DrawPath(const char* call, SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, LINEATTRS* la, bool doFill,
              BRUSHOBJ* fill, bool doStroke, BRUSHOBJ* stroke, POINTL* org, MIX mix, FLONG flOptions) {
  Figures figs;
  if (!pso || !TakeFigures(ppo, &figs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const double width = doStroke ? LineWidth(pxo, la) : 0;
  Painter pt;
  // The margin of width + 1 covers the half width by which a stroke reaches beyond its points.
  if (!pt.Open(pso, pco, BoundsOf(figs.polys, width + 1), call)) return FALSE;
  bool ok = true;
  if (doFill) {
    ok = pt.Brush(fill, org, mix);
    if (ok) FillPolygons(&pt, figs.polys, flOptions == FP_WINDINGMODE);
  }
  if (ok && doStroke) {
    ok = pt.Brush(stroke, org, mix);
    if (ok) StrokeFigures(&pt, figs, width);
  }
  // Close stands first so that it runs even after a failed step, freeing the temporary bitmap
  // without copying it back.
  return pt.target.Close(ok) && ok ? TRUE : FALSE;
}
}  // namespace

WINPLAT_API BOOL WINAPI EngFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
                                    MIX mix, FLONG flOptions) {
  return DrawPath("EngFillPath", pso, ppo, pco, nullptr, nullptr, true, pbo, false, nullptr, pptlBrushOrg, mix,
                  flOptions);
}

WINPLAT_API BOOL WINAPI EngStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo,
                                      POINTL* pptlBrushOrg, LINEATTRS* plineattrs, MIX mix) {
  return DrawPath("EngStrokePath", pso, ppo, pco, pxo, plineattrs, false, nullptr, true, pbo, pptlBrushOrg, mix, 0);
}

WINPLAT_API BOOL WINAPI EngStrokeAndFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo,
                                             BRUSHOBJ* pboStroke, LINEATTRS* plineattrs, BRUSHOBJ* pboFill,
                                             POINTL* pptlBrushOrg, MIX mixFill, FLONG flOptions) {
  // The one mix serves both passes, and the stroke ends up over the fill.
  return DrawPath("EngStrokeAndFillPath", pso, ppo, pco, pxo, plineattrs, true, pboFill, true, pboStroke,
                  pptlBrushOrg, mixFill, flOptions);
}

namespace {

// gb is borrowed from the string or font and is not freed here.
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
    // DDI_ERROR is not zero and would otherwise pass for "more to come". The guard ends an
    // enumeration that never finishes.
    if (more == static_cast<BOOL>(DDI_ERROR) || ++guard > (1 << 20)) return false;
    for (ULONG i = 0; i < n && gp; ++i) {
      GLYPHBITS* gb = gp[i].pgdf ? gp[i].pgdf->pgb : nullptr;
      if (!gb) {
        // The string carried no bitmap for this glyph, so the font is asked for it by handle.
        HGLYPH hg = gp[i].hg;
        GLYPHDATA* gd = nullptr;
        if (FONTOBJ_cGetGlyphs(pfo, FO_GLYPHBITS, 1, &hg, reinterpret_cast<PVOID*>(&gd)) != 1 || !gd) return false;
        gb = gd->gdf.pgb;
      }
      // ptlOrigin leads from the glyph's position to its bitmap corner: (100,50) with origin
      // (1,-12) gives (101,38).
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
    // Only equal edges end the list; rectangles with swapped edges are kept and put right later by
    // Normal.
    if (prclExtra[i].left == prclExtra[i].right || prclExtra[i].top == prclExtra[i].bottom) break;
    extra.push_back(prclExtra[i]);
  }
  RECTL bounds = Normal(pstro->rclBkGround);
  auto grow = [&](const RECTL& r0) {
    const RECTL r = Normal(r0);
    if (Empty(r)) return;
    // Empty bounds are replaced rather than merged, so their coordinates don't enlarge the area.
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
  // The text brush is loaded only after the background is painted, since the Painter holds one
  // brush at a time.
  ok = ok && pt.Brush(pboFore, pptlOrg, mix);
  if (ok) {
    for (const PlacedGlyph& g : glyphs) {
      const LONG cx = g.gb->sizlBitmap.cx, cy = g.gb->sizlBitmap.cy;
      // Glyph rows are padded to whole bytes: a width of 9 takes 2 bytes a row, with the leftmost
      // pixel in the highest bit.
      const LONG rowBytes = (cx + 7) / 8;
      for (LONG y = 0; y < cy; ++y) {
        for (LONG x = 0; x < cx; ++x) {
          if (g.gb->aj[y * rowBytes + x / 8] & (0x80 >> (x & 7))) pt.Span(g.at.y + y, g.at.x + x, g.at.x + x + 1);
        }
      }
    }
    for (const RECTL& r : extra) pt.Rect(r);
  }
  return pt.target.Close(ok) && ok ? TRUE : FALSE;
}
