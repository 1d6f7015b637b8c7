// Path strokes on engine bitmaps (and on a driver's surface through the read-back window):
// cosmetic lines one pixel wide, wide lines as filled segments with square joins; styled
// (dashed) lines are drawn solid. EngStrokeAndFillPath fills first and strokes over the fill.
#include <algorithm>
#include <cmath>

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

void StrokeFigures(Painter* pt, const Figures& figs, double width) {
  if (width <= 1.0) {
    // Cosmetic lines: every pixel the segment passes through, one pixel wide.
    for (size_t f = 0; f < figs.polys.size(); ++f) {
      const Polygon& p = figs.polys[f];
      const size_t n = figs.closed[f] ? p.size() : p.size() - 1;
      if (p.size() == 1) pt->Span(static_cast<LONG>(std::floor(p[0].y)), static_cast<LONG>(std::floor(p[0].x)),
                                  static_cast<LONG>(std::floor(p[0].x)) + 1);
      for (size_t i = 0; i < n && p.size() > 1; ++i) {
        const Pt a = p[i], b = p[(i + 1) % p.size()];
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
      if (len == 0) continue;
      const double nx = -(b.y - a.y) / len * h, ny = (b.x - a.x) / len * h;
      shapes.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    for (const Pt& v : p) shapes.push_back({{v.x - h, v.y - h}, {v.x + h, v.y - h}, {v.x + h, v.y + h}, {v.x - h, v.y + h}});
  }
  FillPolygons(pt, shapes, true);
}

}  // namespace

BOOL DrawPath(const char* call, SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, LINEATTRS* la, bool doFill,
              BRUSHOBJ* fill, bool doStroke, BRUSHOBJ* stroke, POINTL* org, MIX mix, FLONG flOptions) {
  Figures figs;
  if (!pso || !TakeFigures(ppo, &figs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const double width = doStroke ? LineWidth(pxo, la) : 0;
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
