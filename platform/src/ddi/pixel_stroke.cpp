// Path strokes on engine bitmaps (and on a driver's surface through the read-back window):
// cosmetic lines one pixel wide by the diamond rule, wide lines as filled segments with square joins; styled
// (dashed) lines are drawn solid. EngStrokeAndFillPath fills first and strokes over the fill.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pixel_paint.h"

namespace wp::ddi::px {
namespace {

double LineWidth(XFORMOBJ* pxo, LINEATTRS* la) {
  if (!la || !(la->fl & LA_GEOMETRIC)) return 0;  // cosmetic: one pixel
  double w = la->elWidth.e;
  XFORML m{1, 0, 0, 1, 0, 0};
  if (pxo && XFORMOBJ_iGetXform(pxo, &m) != DDI_ERROR) {
    w *= std::sqrt(std::fabs(static_cast<double>(m.eM11) * m.eM22 - static_cast<double>(m.eM12) * m.eM21));
  }
  return std::isfinite(w) ? std::clamp(w, 1.0, 10000.0) : 1.0;
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }
__int128 CeilDiv(__int128 a, __int128 b) {  // b > 0
  const __int128 q = a / b;
  return q + ((a % b != 0) && a > 0);
}

// The first value in [lo, hi] for which pred holds, pred being false up to some value and true
// from there on; hi + 1 when it never holds.
template <class Pred>
int64_t FirstWhere(int64_t lo, int64_t hi, Pred pred) {
  ++hi;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (pred(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// One cosmetic segment between 28.4 points, by the diamond rule with pixel centres on integer
// coordinates: a line that is mostly horizontal lights one pixel per column, a steep one one
// per row, each the pixel whose centre is nearest to the line there (half-way between two, the
// upper or left one). The segment lights the pixel it starts in and leaves out the one it ends
// in, so the segments of a figure meet without drawing a pixel twice. The columns (rows) are
// cut to the area first and the remaining ones stepped with integers, so the cost is the pixels
// that can be drawn, however long the segment.
template <class Plot>
void CosmeticSegment(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const RECTL& area, Plot&& plot) {
  const bool xMajor = (x1 > x0 ? x1 - x0 : x0 - x1) >= (y1 > y0 ? y1 - y0 : y0 - y1);
  const int64_t a0 = xMajor ? x0 : y0, a1 = xMajor ? x1 : y1;  // along the major axis
  const int64_t b0 = xMajor ? y0 : x0, b1 = xMajor ? y1 : x1;  // along the minor axis
  if (a0 == a1) return;
  // Major pixels whose diamond the segment leaves: not the one it starts before, not the one
  // it ends in.
  int64_t lo = a1 > a0 ? FloorDiv(a0 - 8, 16) + 1 : CeilDiv(a1 + 8, 16);
  int64_t hi = a1 > a0 ? FloorDiv(a1 - 8, 16) : CeilDiv(a0 + 8, 16) - 1;
  lo = std::max<int64_t>(lo, xMajor ? area.left : area.top);
  hi = std::min<int64_t>(hi, (xMajor ? area.right : area.bottom) - 1L);
  const int64_t bmin = xMajor ? area.top : area.left, bmax = (xMajor ? area.bottom : area.right) - 1L;
  if (lo > hi || bmin > bmax) return;
  // The minor pixel at major pixel a is ceil(n(a) / m): the nearest centre, ties to the smaller.
  const int64_t d = a1 > a0 ? a1 - a0 : a0 - a1;
  const int64_t db = a1 > a0 ? b1 - b0 : b0 - b1;  // |db| <= d
  const int64_t m = 16 * d;
  auto n = [&](int64_t a) {
    return static_cast<__int128>(b0 - 8) * d + static_cast<__int128>(16 * a - a0) * db;
  };
  auto minor = [&](int64_t a) { return CeilDiv(n(a), static_cast<__int128>(m)); };
  // The minor pixel moves one way only: cut the run to the area's other axis as well.
  if (db >= 0) {
    const int64_t first = FirstWhere(lo, hi, [&](int64_t a) { return minor(a) >= bmin; });
    hi = FirstWhere(lo, hi, [&](int64_t a) { return minor(a) > bmax; }) - 1;
    lo = first;
  } else {
    const int64_t first = FirstWhere(lo, hi, [&](int64_t a) { return minor(a) <= bmax; });
    hi = FirstWhere(lo, hi, [&](int64_t a) { return minor(a) < bmin; }) - 1;
    lo = first;
  }
  if (lo > hi) return;
  // Integer stepping: n(a) = q * m - r with 0 <= r < m; each step adds 16 * db, at most m.
  const __int128 n0 = n(lo);
  int64_t q = static_cast<int64_t>(CeilDiv(n0, static_cast<__int128>(m)));
  int64_t r = static_cast<int64_t>(static_cast<__int128>(q) * m - n0);
  const int64_t step = 16 * db;
  for (int64_t a = lo; a <= hi; ++a) {
    if (xMajor) {
      plot(static_cast<LONG>(a), static_cast<LONG>(q));
    } else {
      plot(static_cast<LONG>(q), static_cast<LONG>(a));
    }
    r -= step;
    if (r < 0) {
      ++q, r += m;
    } else if (r >= m) {
      --q, r -= m;
    }
  }
}

// A flattened point back in 28.4: line points come back exact, curve points rounded.
int64_t Fix(double v) { return std::llround(std::clamp(v * 16, -1e15, 1e15)); }

void StrokeFigures(Painter* pt, const Figures& figs, double width) {
  if (width <= 1.0) {
    const RECTL area = pt->target.Area();
    auto plot = [pt](LONG x, LONG y) { pt->Span(y, x, x + 1); };
    for (size_t f = 0; f < figs.polys.size(); ++f) {
      const Polygon& p = figs.polys[f];
      if (p.size() == 1) {  // a figure of its start point alone: the pixel it lies in
        const int64_t x = CeilDiv(Fix(p[0].x) - 8, 16), y = CeilDiv(Fix(p[0].y) - 8, 16);
        if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
          plot(static_cast<LONG>(x), static_cast<LONG>(y));
        }
        continue;
      }
      const size_t n = figs.closed[f] ? p.size() : p.size() - 1;
      for (size_t i = 0; i < n; ++i) {
        const Pt a = p[i], b = p[(i + 1) % p.size()];
        CosmeticSegment(Fix(a.x), Fix(a.y), Fix(b.x), Fix(b.y), area, plot);
      }
    }
    return;
  }
  // Wide lines: each segment a rectangle of the line's width, each vertex a square. Each shape is
  // closed, so one that lies wholly outside the target adds nothing to the winding inside it and is
  // left out (a band of a page meets a few segments of a long curve).
  const double h = width / 2;
  const RECTL t = pt->target.Area();
  auto outside = [&](double l, double top, double r, double b) {
    return r + h < t.left - 2 || l - h > t.right + 2 || b + h < t.top - 2 || top - h > t.bottom + 2;
  };
  std::vector<Polygon> shapes;
  for (size_t f = 0; f < figs.polys.size(); ++f) {
    const Polygon& p = figs.polys[f];
    const size_t n = figs.closed[f] ? p.size() : p.size() - 1;
    for (size_t i = 0; i < n && p.size() > 1; ++i) {
      const Pt a = p[i], b = p[(i + 1) % p.size()];
      if (outside(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y))) continue;
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (len == 0) continue;
      const double nx = -(b.y - a.y) / len * h, ny = (b.x - a.x) / len * h;
      shapes.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
      // The winding rule adds up overlapping shapes only when they turn the same way: a segment
      // drawn against the vertex squares' sense would cancel them, leaving holes at its ends.
      Polygon& r = shapes.back();
      double twiceArea = 0;
      for (size_t k = 0; k < r.size(); ++k) {
        const Pt& u = r[k];
        const Pt& w = r[(k + 1) % r.size()];
        twiceArea += u.x * w.y - w.x * u.y;
      }
      if (twiceArea < 0) std::reverse(r.begin(), r.end());
    }
    for (const Pt& v : p) {
      if (outside(v.x, v.y, v.x, v.y)) continue;
      shapes.push_back({{v.x - h, v.y - h}, {v.x + h, v.y - h}, {v.x + h, v.y + h}, {v.x - h, v.y + h}});
    }
  }
  FillPolygons(pt, shapes, true);
}

}  // namespace

BOOL DrawPath(const char* call, SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, LINEATTRS* la, bool doFill,
              BRUSHOBJ* fill, bool doStroke, BRUSHOBJ* stroke, POINTL* org, MIX mix, FLONG flOptions) {
  Figures figs;
  const double width = doStroke ? LineWidth(pxo, la) : 0;
  const RECTL whole{0, 0, pso ? pso->sizlBitmap.cx : 0, pso ? pso->sizlBitmap.cy : 0};
  if (!pso || !TakeFigures(ppo, &figs, &whole, width + 3)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Painter pt;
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
  return pt.target.Close(ok) && ok ? TRUE : FALSE;
}

}  // namespace wp::ddi::px

using namespace wp::ddi::px;

WINPLAT_API BOOL WINAPI EngStrokePath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo,
                                      POINTL* pptlBrushOrg, LINEATTRS* plineattrs, MIX mix) {
  return DrawPath("EngStrokePath", pso, ppo, pco, pxo, plineattrs, false, nullptr, true, pbo, pptlBrushOrg, mix, 0);
}

WINPLAT_API BOOL WINAPI EngStrokeAndFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo,
                                             BRUSHOBJ* pboStroke, LINEATTRS* plineattrs, BRUSHOBJ* pboFill,
                                             POINTL* pptlBrushOrg, MIX mixFill, FLONG flOptions) {
  return DrawPath("EngStrokeAndFillPath", pso, ppo, pco, pxo, plineattrs, true, pboFill, true, pboStroke,
                  pptlBrushOrg, mixFill, flOptions);
}
