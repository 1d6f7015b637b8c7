// Drawing on a DC: lines, shapes and paths as engine paths, rectangles and blits as engine blits,
// each with the DC's clip as a clip object, its colours translated for the surface and its brush
// and pen as engine brushes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "gdi_internal.h"
#include "winplat/ddi_host.h"
#include "winplat/user.h"

namespace wp::gdi {

// Turns the RGB colour into the target's own pixel value first, so the brush fits that surface's
// format. The caller owns the result and puts it in a holder such as EngHold or BrushHold.
BRUSHOBJ* NewSolid(const Bitmap& target, ULONG rgb) { return WinplatDdiNewSolidBrush(PixelOf(target, rgb), 0); }

COLORREF SysColor(int index) { return GetSysColor(index); }

// True with no brush object in out means there is nothing to paint; false means an engine object
// could not be made. Callers test both, since a null brush must not fail the drawing call.
bool MakeBrushObj(Dc* dc, const Brush* brush, Bitmap* target, BrushHold* out) {
  if (!brush || brush->log.lbStyle == BS_NULL) return true;
  if (brush->log.lbStyle == BS_SOLID) {
    out->bo = NewSolid(*target, ResolveColor(*dc, brush->log.lbColor));
    out->brush.p = out->bo;
    return out->bo != nullptr;
  }
  if (brush->log.lbStyle == BS_HATCHED) {
    // Entry 0 of the translation is the background, entry 1 the hatch colour.
    ULONG table[2] = {PixelOf(*target, ResolveColor(*dc, dc->st.bk)), PixelOf(*target, ResolveColor(*dc, brush->log.lbColor))};
    // The destination side is indexed for surfaces of up to 8 bits per pixel and BGR for deeper
    // ones, matching the pixel values PixelOf put in the table. The translation is held in out
    // beside the brush made with it, so both last as long as the caller's BrushHold.
    XLATEOBJ* x = WinplatDdiNewXlate(XO_TABLE, PAL_INDEXED, target->bpp <= 8 ? PAL_INDEXED : PAL_BGR, table, 2,
                                     nullptr, target->enginePal);
    out->xlate.p = x;
    out->bo = x ? WinplatDdiNewHatchBrush(target->so, static_cast<ULONG>(brush->log.lbHatch), x, 0) : nullptr;
    out->brush.p = out->bo;
    return out->bo != nullptr;
  }
  if (brush->log.lbStyle == BS_PATTERN && brush->pattern) {
    // The DC's text and background colours go into the translation because a monochrome pattern
    // has no colours of its own and takes them from the DC.
    XLATEOBJ* x = NewXlate(*brush->pattern, *target, ResolveColor(*dc, dc->st.text), ResolveColor(*dc, dc->st.bk),
                           ResolveColor(*dc, dc->st.bk));
    out->xlate.p = x;
    out->bo = x ? WinplatDdiNewPatternBrush(target->so, brush->pattern->hsurf, x, 0) : nullptr;
    out->brush.p = out->bo;
    return out->bo != nullptr;
  }
  // Any other style, and a pattern brush without a bitmap, ends up like the null brush: success
  // with nothing to paint.
  return true;
}

// Returns null if the engine gives no path, which callers must check before use. Otherwise the
// caller owns the path and holds it in an EngHold.
PATHOBJ* BuildEnginePath(const std::vector<PathFigure>& figs) {
  PATHOBJ* po = WinplatDdiNewPath(0);
  if (!po) return nullptr;
  for (const PathFigure& f : figs) {
    // The first point is read without a further check, so an empty figure has to be skipped here.
    // A figure of one point becomes a bare move with no edge.
    if (f.points.empty()) continue;
    WinplatDdiPathMoveTo(po, f.points[0].x, f.points[0].y);
    for (size_t i = 1; i < f.points.size(); ++i) WinplatDdiPathLineTo(po, f.points[i].x, f.points[i].y);
    if (f.closed) WinplatDdiPathClose(po);
  }
  return po;
}

// The same edges on the surface, in the order given: a stretch mirrors across an inverted edge.
RECT SurfaceEdges(const Dc& dc, int64_t l, int64_t t, int64_t r, int64_t b) {
  // ToDevice gives device coordinates of the DC; adding the DC's origin turns them into
  // coordinates of the surface it draws on.
  const POINT a = ToDevice(dc.st, l, t), z = ToDevice(dc.st, r, b);
  return {a.x + dc.origin.x, a.y + dc.origin.y, z.x + dc.origin.x, z.y + dc.origin.y};
}

}  // namespace wp::gdi

using namespace wp::gdi;

namespace {

// Text for the log. Dividing by 16 drops the fraction of a 28.4 number, so 1816 (113.5 pixels) is
// written as 113.
std::string Pts(const std::vector<PathFigure>& figs) {
  std::string s;
  for (const PathFigure& f : figs) {
    for (const POINTFIX& p : f.points) s += " " + std::to_string(p.x / 16) + "," + std::to_string(p.y / 16);
    if (f.closed) s += " close";
  }
  return s;
}

// A logical point as a 28.4 point of the DC's surface.
POINTFIX Fx(const Dc& dc, double x, double y) {
  // The mapping is a pure shift with no scaling. With x = 10, a window origin of 2, a viewport
  // origin of 5 and a DC origin of 100 the result is 113 pixels, stored as 113 * 16 = 1808.
  const double sx = x - dc.st.windowOrg.x + dc.st.viewportOrg.x + dc.origin.x;
  const double sy = y - dc.st.windowOrg.y + dc.st.viewportOrg.y + dc.origin.y;
  // The clamp comes before the multiplication: 1e8 * 16 is 1.6e9, which still fits a signed 32-bit
  // FIX, while an unclamped coordinate could overflow it.
  auto c = [](double v) { return static_cast<FIX>(std::lround(std::clamp(v, -1e8, 1e8) * 16)); };
  return {c(sx), c(sy)};
}

// Unlike SurfaceEdges this sorts the edges, so a negative extent gives a proper rectangle: x = 10
// with a width of -5 covers 5 to 10. PatRect depends on that order, as it takes left >= right for
// empty.
RECT SurfaceRect(const Dc& dc, int64_t l, int64_t t, int64_t r, int64_t b) {
  const POINT a = ToDevice(dc.st, l, t), z = ToDevice(dc.st, r, b);
  return {std::min(a.x, z.x) + dc.origin.x, std::min(a.y, z.y) + dc.origin.y, std::max(a.x, z.x) + dc.origin.x,
          std::max(a.y, z.y) + dc.origin.y};
}

// Dashes of a styled one-pixel pen, in pixels: on, off, on ... (wider pens draw solid).
std::vector<double> DashesOf(UINT style) {
  // The lists have an even number of entries, and Dash relies on it: it tells dash from gap by the
  // parity of the index, which would flip at the wrap-around of an odd list. An empty list means a
  // solid line.
  switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

// Cuts figures into the dashes (on) and gaps (off) of a style; the style runs on across the
// corners of a figure and starts again with each figure.
void Dash(const std::vector<PathFigure>& figs, const std::vector<double>& style, std::vector<PathFigure>* on,
          std::vector<PathFigure>* off) {
  // Needs a style with at least one entry, as style[0] is read at once. The pieces written to both
  // lists are open figures, even when they come from a closed one.
  for (const PathFigure& f : figs) {
    std::vector<POINTFIX> pts = f.points;
    // The closing edge is not among the stored points, so the first point is repeated at the end
    // to have that edge dashed too.
    if (f.closed && !pts.empty()) pts.push_back(pts.front());
    // k is the current entry of the style and left the length still to run in it. Both live
    // outside the edge loop, which carries the pattern round the corners.
    size_t k = 0;
    double left = style[0];
    bool started = false;
    auto out = [&]() -> std::vector<PathFigure>* { return k % 2 == 0 ? on : off; };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const double x0 = pts[i].x / 16.0, y0 = pts[i].y / 16.0, x1 = pts[i + 1].x / 16.0, y1 = pts[i + 1].y / 16.0;
      const double len = std::hypot(x1 - x0, y1 - y0);
      double at = 0;
      // The point t pixels along this edge, back in 28.4. An edge of length zero yields its start
      // point instead of dividing by zero.
      auto P = [&](double t) {
        const double r = len > 0 ? t / len : 0;
        return POINTFIX{static_cast<FIX>(std::lround((x0 + (x1 - x0) * r) * 16)),
                        static_cast<FIX>(std::lround((y0 + (y1 - y0) * r) * 16))};
      };
      // The first piece is opened once per figure. Later edges extend the piece left open by the
      // edge before, so a dash can bend round a corner.
      if (!started) out()->push_back(PathFigure{{P(0)}, false}), started = true;
      // Bounds the number of pieces cut from a single edge, so an enormously long line cannot keep
      // the loop running or fill memory without limit.
      int guard = 0;
      // With the style 3, 3 and an edge 10 long, the cuts fall at 3, 6 and 9; the last pixel
      // starts a gap, and the next edge begins with the 2 pixels of gap still left. The comparison
      // is strict, so a dash ending exactly on a corner is switched at the start of the next edge.
      while (len - at > left && ++guard < 1000000) {
        at += left;
        out()->back().points.push_back(P(at));
        k = (k + 1) % style.size();
        left = style[k];
        // The new piece starts at the point where the last one ended, in the other list because k
        // has just moved on.
        out()->push_back(PathFigure{{P(at)}, false});
      }
      left -= len - at;
      out()->back().points.push_back(P(len));
    }
  }
}

// Draws figures: filled with the DC's brush and stroked with its pen (either left out), or, in a
// path bracket, added to the path.
BOOL DrawFigures(Dc* dc, std::vector<PathFigure> figs, bool fill, bool stroke, const char* call,
                 std::vector<PathFigure> fillFigs = {}) {
  // In a path bracket nothing is drawn and the DC's brush and pen are not looked at; they count
  // when the finished path is drawn. fillFigs is dropped here, so a caller whose fill area should
  // enter the path must pass it as figs.
  if (dc->inPath) {
    for (PathFigure& f : figs) dc->path.push_back(std::move(f));
    return TRUE;
  }
  if (LogOn()) Log(std::string(call) + Pts(figs));
  Canvas cv;
  if (!cv.Open(dc)) return FALSE;
  // Nothing of the DC can be seen, which counts as success, as in the blits below.
  if (!cv.visible) return TRUE;
  POINTL org = cv.BrushOrigin();
  const MIX mix = MixOf(dc->st.rop2);
  bool ok = true;
  if (fill) {
    // The holder must stay in scope until EngFillPath returns, because bh.bo points to what it
    // holds.
    BrushHold bh;
    if (!MakeBrushObj(dc, dc->st.brush.get(), cv.bm, &bh)) return FALSE;
    // A null brush leaves the object empty: the fill is skipped and the outline is still stroked.
    if (bh.bo) {
      // The whole set of figures goes into one engine path, so the DC's fill mode also decides
      // what happens where two figures overlap.
      EngHold path(BuildEnginePath(fillFigs.empty() ? figs : fillFigs));
      ok = path.p && EngFillPath(cv.bm->so, static_cast<PATHOBJ*>(path.p), cv.clip, bh.bo, &org, mix,
                                 dc->st.fillMode == WINDING ? FP_WINDINGMODE : FP_ALTERNATEMODE);
    }
  }
  const Pen* pen = dc->st.pen.get();
  if (ok && stroke && pen && pen->log.lopnStyle != PS_NULL) {
    const LONG width = pen->log.lopnWidth.x;
    // Widths 0 and 1 both count as one-pixel pens and may be dashed; for wider pens the style list
    // stays empty.
    const std::vector<double> style = width <= 1 ? DashesOf(pen->log.lopnStyle) : std::vector<double>{};
    std::vector<PathFigure> gaps;
    if (!style.empty()) {
      std::vector<PathFigure> dashes;
      Dash(figs, style, &dashes, &gaps);
      // From here figs holds open dashes, so this must come after the fill, which needs the
      // original figures.
      figs = std::move(dashes);
      if (dc->st.bkMode != OPAQUE) gaps.clear();  // opaque gaps show the background colour
    }
    EngHold brush(NewSolid(*cv.bm, ResolveColor(*dc, pen->log.lopnColor)));
    // w is a union: the flag LA_GEOMETRIC tells the engine to read the floating-point member, and
    // without it the integer one. The flag and the member must be set together.
    FLOAT_LONG w;
    FLONG fl = 0;
    if (width > 1) {
      fl = LA_GEOMETRIC;
      w.e = static_cast<FLOATL>(width);
    } else {
      w.l = 1;
    }
    EngHold la(WinplatDdiNewLineAttrs(fl, JOIN_ROUND, ENDCAP_ROUND, w, 10.0f, nullptr, 0, FLOAT_LONG{}));
    // Gaps are stroked before the dashes and with the same line attributes. Both share their end
    // points, and this order puts the pen's colour down last there.
    if (!gaps.empty()) {
      EngHold bk(NewSolid(*cv.bm, ResolveColor(*dc, dc->st.bk)));
      EngHold gapPath(BuildEnginePath(gaps));
      ok = bk.p && la.p && gapPath.p &&
           EngStrokePath(cv.bm->so, static_cast<PATHOBJ*>(gapPath.p), cv.clip, nullptr, static_cast<BRUSHOBJ*>(bk.p),
                         &org, static_cast<LINEATTRS*>(la.p), mix);
    }
    // Holds the dashes if the pen is styled, else the figures as given. If stroking the gaps
    // failed, ok keeps this stroke from running.
    EngHold path(BuildEnginePath(figs));
    ok = ok && brush.p && la.p && path.p &&
         EngStrokePath(cv.bm->so, static_cast<PATHOBJ*>(path.p), cv.clip, nullptr, static_cast<BRUSHOBJ*>(brush.p),
                       &org, static_cast<LINEATTRS*>(la.p), mix);
  }
  return ok ? TRUE : FALSE;
}

// pts must hold at least n points; callers check the pointer and the count beforehand.
PathFigure Figure(const Dc& dc, const POINT* pts, int n, bool closed) {
  PathFigure f;
  for (int i = 0; i < n; ++i) f.points.push_back(Fx(dc, pts[i].x, pts[i].y));
  f.closed = closed;
  return f;
}

// An ellipse inside a box (right and bottom edges left out), from angle a0 to a1 (radians,
// counter-clockwise on the screen), as points.
std::vector<POINTFIX> EllipsePoints(const Dc& dc, double l, double t, double r, double b, double a0, double a1,
                                    double shift) {
  // For a box from 0 to 10 and shift 0 the centre is 4.5 and the radius 4.5, so the curve runs
  // from 0 to 9, on the pixels inside the box. A shift of 0.5 makes both 5 and the curve runs from
  // 0 to 10, which suits a fill. Swapped edges give the same ellipse, as the radius uses the
  // absolute width.
  const double cx = (l + r - 1) / 2.0 + shift, cy = (t + b - 1) / 2.0 + shift;
  const double rx = (std::fabs(r - l) - 1) / 2.0 + shift, ry = (std::fabs(b - t) - 1) / 2.0 + shift;
  const double span = a1 - a0;
  // About one segment for a pixel of arc, within 8 to 2048. A radius of 4.5 over a full turn gives
  // 28.27, so 28 segments and 29 points, the last of them back at the start.
  const int n = static_cast<int>(std::clamp(std::max(rx, ry) * std::fabs(span), 8.0, 2048.0));
  std::vector<POINTFIX> pts;
  for (int k = 0; k <= n; ++k) {
    const double a = a0 + span * k / n;
    // The sine is subtracted because y grows downwards on the surface, which makes rising angles
    // run counter-clockwise on the screen.
    pts.push_back(Fx(dc, cx + rx * std::cos(a), cy - ry * std::sin(a)));
  }
  return pts;
}

// A blit of the DC's brush (pattern ROPs), with no source, over a surface rectangle.
BOOL PatRect(Dc* dc, const RECT& r, BYTE rop3, const Brush* brush, const char* call) {
  if (LogOn()) {
    Log(std::string(call) + " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
        "," + std::to_string(r.bottom) + " rop=" + std::to_string(rop3));
  }
  // An empty rectangle is a success. The edges must come in sorted, since an inverted rectangle
  // would be dropped here without an error.
  if (r.left >= r.right || r.top >= r.bottom) return TRUE;
  Canvas cv;
  if (!cv.Open(dc)) return FALSE;
  if (!cv.visible) return TRUE;
  BrushHold bh;
  // The high nibble of a ROP3 holds the results where the pattern bit is 1, the low nibble those
  // where it is 0; if they match, the pattern has no effect. 0xF0 and 0x5A need a brush, 0x55 does
  // not, which is why InvertRect can pass a null one.
  const bool usesPattern = ((rop3 >> 4) & 0x0F) != (rop3 & 0x0F);
  if (usesPattern) {
    if (!MakeBrushObj(dc, brush, cv.bm, &bh)) return FALSE;
    if (!bh.bo) return TRUE;  // a null brush paints nothing
  }
  RECTL rc = r;
  POINTL org = cv.BrushOrigin();
  // A ROP4 carries one ROP3 for the foreground and one for the background of a mask. There is no
  // mask here, so both bytes are the same: 0xF0 becomes 0xF0F0.
  return EngBitBlt(cv.bm->so, nullptr, nullptr, cv.clip, nullptr, &rc, nullptr, nullptr, bh.bo, &org,
                   static_cast<ROP4>(rop3 | (rop3 << 8)));
}

}  // namespace

// ---- lines and shapes ----
WINPLAT_API BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (lppt) *lppt = dc.st.pos;
    dc.st.pos = {x, y};
    // Starts a figure of one point for LineTo to extend. Moves made one after another leave
    // one-point figures behind, which add no edge to the engine path.
    if (dc.inPath) {
      PathFigure f;
      f.points.push_back(Fx(dc, x, y));
      dc.path.push_back(std::move(f));
    }
    return TRUE;
  });
}

WINPLAT_API BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    // The start must be worked out before the current position is overwritten on the next line.
    const POINTFIX from = Fx(dc, dc.st.pos.x, dc.st.pos.y), to = Fx(dc, x, y);
    dc.st.pos = {x, y};
    if (dc.inPath) {
      // The last figure is extended if it is open and ends exactly at the current position;
      // otherwise a new one starts there. So a line after CloseFigure, or after a Polyline that
      // ended elsewhere, is not joined to the old figure. Reading points.back() relies on figures
      // in the path having at least one point.
      if (dc.path.empty() || dc.path.back().closed || dc.path.back().points.back().x != from.x ||
          dc.path.back().points.back().y != from.y) {
        dc.path.push_back(PathFigure{{from}, false});
      }
      dc.path.back().points.push_back(to);
      return TRUE;
    }
    return DrawFigures(&dc, {PathFigure{{from, to}, false}}, false, true, "LineTo");
  });
}

WINPLAT_API BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (!apt || cpt < 2) return FALSE;
    // The DC's current position is neither used nor moved, unlike in LineTo.
    return DrawFigures(&dc, {Figure(dc, apt, cpt, false)}, false, true, "Polyline");
  });
}

WINPLAT_API BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (!apt || cpt < 2) return FALSE;
    return DrawFigures(&dc, {Figure(dc, apt, cpt, true)}, true, true, "Polygon");
  });
}

WINPLAT_API BOOL WINAPI PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (!apt || !asz || csz <= 0) return FALSE;
    std::vector<PathFigure> figs;
    for (int i = 0; i < csz; ++i) {
      // A bad count fails the whole call before anything is drawn or added to a path, because the
      // figures are handed on after the loop.
      if (asz[i] < 2) return FALSE;
      figs.push_back(Figure(dc, apt, asz[i], true));
      // The polygons lie one behind the other in a single array, so the pointer moves past the
      // points just used.
      apt += asz[i];
    }
    return DrawFigures(&dc, std::move(figs), true, true, "PolyPolygon");
  });
}

WINPLAT_API BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    // Sorting allows corners in any order, and the 64-bit type keeps the differences below from
    // overflowing for extreme coordinates.
    const int64_t l = std::min(left, right), r = std::max(left, right), t = std::min(top, bottom), b = std::max(top, bottom);
    if (r - l < 2 || b - t < 2) return TRUE;
    // The outline runs on the pixels inside the box; without a pen the fill covers one pixel less
    // on the right and at the bottom.
    const bool noPen = !dc.st.pen || dc.st.pen->log.lopnStyle == PS_NULL;
    const int64_t fr = noPen ? r - 1 : r, fb = noPen ? b - 1 : b;
    // For a box from 0,0 to 10,10 the outline joins the points 0 and 9. The fill area reaches 10
    // with a pen, which then covers the last column and row, and 9 without one.
    PathFigure outline{{Fx(dc, l, t), Fx(dc, r - 1, t), Fx(dc, r - 1, b - 1), Fx(dc, l, b - 1)}, true};
    PathFigure area{{Fx(dc, l, t), Fx(dc, fr, t), Fx(dc, fr, fb), Fx(dc, l, fb)}, true};
    // The area is passed as the figure itself, since DrawFigures ignores its separate fill figures
    // inside a path bracket.
    if (dc.inPath) return DrawFigures(&dc, {area}, true, true, "Rectangle");
    return DrawFigures(&dc, {outline}, true, true, "Rectangle", {area});
  });
}

WINPLAT_API BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    // Widened to 64 bits before subtracting, as the difference of two ints can overflow. A box
    // less than 2 wide or high draws nothing and still succeeds.
    if (std::abs(int64_t{right} - left) < 2 || std::abs(int64_t{bottom} - top) < 2) return TRUE;
    PathFigure outline{EllipsePoints(dc, left, top, right, bottom, 0, 2 * M_PI, 0), true};
    // The half-pixel shift grows the fill to the full box while the stroked outline stays on the
    // pixels inside it. In a path bracket the outline is what gets recorded.
    PathFigure area{EllipsePoints(dc, left, top, right, bottom, 0, 2 * M_PI, 0.5), true};
    return DrawFigures(&dc, {outline}, true, true, "Ellipse", {area});
  });
}

WINPLAT_API BOOL WINAPI Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    const double cx = (static_cast<double>(x1) + x2) / 2.0, cy = (static_cast<double>(y1) + y2) / 2.0;
    // The two points give directions from the centre of the box, and their distance does not
    // matter. A start to the right gives 0 and an end straight above gives pi/2, a quarter turn.
    // Equal directions get a full turn added below and draw the whole ellipse.
    double a0 = std::atan2(-(y3 - cy), x3 - cx), a1 = std::atan2(-(y4 - cy), x4 - cx);
    while (a1 <= a0) a1 += 2 * M_PI;  // counter-clockwise from the start radial to the end radial
    return DrawFigures(&dc, {PathFigure{EllipsePoints(dc, x1, y1, x2, y2, a0, a1, 0), false}}, false, true, "Arc");
  });
}

// ---- paths ----
WINPLAT_API BOOL WINAPI BeginPath(HDC hdc) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    // An earlier path, finished or not, is thrown away. Until EndPath, DrawFigures and the line
    // calls add to dc.path instead of drawing.
    dc.inPath = true;
    dc.pathReady = false;
    dc.path.clear();
    return TRUE;
  });
}

WINPLAT_API BOOL WINAPI EndPath(HDC hdc) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    // Without an open bracket this fails and leaves a path that is already finished untouched.
    if (!dc.inPath) return FALSE;
    dc.inPath = false;
    dc.pathReady = true;
    return TRUE;
  });
}

WINPLAT_API BOOL WINAPI CloseFigure(HDC hdc) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (!dc.inPath || dc.path.empty()) return FALSE;
    // Marks the figure added last. LineTo sees the mark and starts a new figure for what follows.
    dc.path.back().closed = true;
    return TRUE;
  });
}

WINPLAT_API BOOL WINAPI AbortPath(HDC hdc) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    dc.inPath = dc.pathReady = false;
    dc.path.clear();
    return TRUE;
  });
}

namespace {
BOOL DrawPath(HDC hdc, bool fill, bool stroke, const char* call) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    // pathReady is set when EndPath ends the bracket and cleared by BeginPath, so inPath is off by
    // now and DrawFigures draws the figures instead of adding them to the path again.
    if (!dc.pathReady) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // The path is taken out of the DC before drawing, so it is used up even if the drawing fails,
    // and a second call needs a new path.
    std::vector<PathFigure> figs = std::move(dc.path);
    dc.path.clear();
    dc.pathReady = false;
    // Filling closes every figure.
    std::vector<PathFigure> area = figs;
    // Closing is done on a copy: the stroke keeps open figures open, so no pen line appears along
    // the edge that closes the fill.
    for (PathFigure& f : area) f.closed = true;
    return DrawFigures(&dc, std::move(figs), fill, stroke, call, fill ? area : std::vector<PathFigure>{});
  });
}
}  // namespace

WINPLAT_API BOOL WINAPI FillPath(HDC hdc) { return DrawPath(hdc, true, false, "FillPath"); }
WINPLAT_API BOOL WINAPI StrokePath(HDC hdc) { return DrawPath(hdc, false, true, "StrokePath"); }
WINPLAT_API BOOL WINAPI StrokeAndFillPath(HDC hdc) { return DrawPath(hdc, true, true, "StrokeAndFillPath"); }

// ---- blits ----
WINPLAT_API BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    // The ROP3 is the third byte of the raster operation code: SRCCOPY, 0x00CC0020, gives 0xCC.
    const BYTE rop3 = static_cast<BYTE>(rop >> 16);
    // Mask 0x33 picks the results where the source bit is 0, and after the shift by 2 those where
    // it is 1; if they differ, the source matters. 0x5A gives 0x12 both ways and passes; 0xCC
    // gives 0x33 against 0 and is refused.
    if (((rop3 >> 2) & 0x33) != (rop3 & 0x33)) {  // a raster operation with a source
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    return PatRect(&dc, SurfaceRect(dc, x, y, int64_t{x} + w, int64_t{y} + h), rop3, dc.st.brush.get(), "PatBlt");
  });
}

namespace {

// The part of a source rectangle inside its surface, with the destination moved to match.
bool CutToSource(const Bitmap& src, RECTL* dst, RECTL* srcRect) {
  // Works for unscaled blits, where an edge can move by the same amount in both rectangles. With a
  // source 100 wide, columns 90 to 120 going to 0 to 30 lose 20 on the right, leaving 90 to 100
  // and 0 to 10. False means nothing is left to copy.
  const LONG dl = std::max<LONG>(0, -srcRect->left), dt = std::max<LONG>(0, -srcRect->top);
  const LONG dr = std::max<LONG>(0, srcRect->right - src.width), db = std::max<LONG>(0, srcRect->bottom - src.height);
  *srcRect = {srcRect->left + dl, srcRect->top + dt, srcRect->right - dr, srcRect->bottom - db};
  *dst = {dst->left + dl, dst->top + dt, dst->right - dr, dst->bottom - db};
  return srcRect->left < srcRect->right && srcRect->top < srcRect->bottom;
}

// The common end of the blit calls. The rectangles are in surface coordinates; with stretch set,
// their edges may be inverted to mirror. srcBk is the source colour that turns white on a
// monochrome target.
BOOL Blit(Dc* dst, const RECT& dstRect, Dc* srcDc, Bitmap* src, const RECT& srcRect, DWORD rop, bool stretch,
          ULONG srcBk, const char* call) {
  const BYTE rop3 = static_cast<BYTE>(rop >> 16);
  if (LogOn()) {
    Log(std::string(call) + " " + std::to_string(dstRect.left) + "," + std::to_string(dstRect.top) + "," +
        std::to_string(dstRect.right) + "," + std::to_string(dstRect.bottom) + " from " + std::to_string(srcRect.left) +
        "," + std::to_string(srcRect.top) + "," + std::to_string(srcRect.right) + "," + std::to_string(srcRect.bottom) +
        " rop=" + std::to_string(rop3));
  }
  const bool usesSource = ((rop3 >> 2) & 0x33) != (rop3 & 0x33);
  // Decided before the source is checked, so an operation such as PATCOPY works without a source.
  if (!usesSource) {
    // Edges from a stretch may be inverted, and PatRect would take such a rectangle for empty.
    const RECT n{std::min(dstRect.left, dstRect.right), std::min(dstRect.top, dstRect.bottom),
                 std::max(dstRect.left, dstRect.right), std::max(dstRect.top, dstRect.bottom)};
    return PatRect(dst, n, rop3, dst->st.brush.get(), call);
  }
  if (!src) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Canvas cv;
  if (!cv.Open(dst)) return FALSE;
  if (!cv.visible) return TRUE;
  RECTL d = dstRect, s = srcRect;
  if (d.left == d.right || d.top == d.bottom || s.left == s.right || s.top == s.bottom) return TRUE;
  if (!stretch && (d.left > d.right || d.top > d.bottom)) return TRUE;
  // A source rectangle wholly outside its bitmap leaves the destination as it is and counts as
  // success.
  if (!stretch && !CutToSource(*src, &d, &s)) return TRUE;
  BrushHold bh;
  // The same nibble test as in PatRect. For SRCCOPY, 0xCC, both nibbles are equal and no brush is
  // made.
  if (((rop3 >> 4) & 0x0F) != (rop3 & 0x0F) && !MakeBrushObj(dst, dst->st.brush.get(), cv.bm, &bh)) return FALSE;
  if (((rop3 >> 4) & 0x0F) != (rop3 & 0x0F) && !bh.bo) {
    bh.bo = NewSolid(*cv.bm, 0xFFFFFF);  // a null brush as a pattern: nothing of it shows in GDI's tests
    bh.brush.p = bh.bo;
  }
  (void)srcDc;
  // Colour to monochrome: pixels of the source's background colour become white, all others
  // black. The engine turns only white into white, so a copy of the source is first made to show
  // white exactly where it had the background colour (XOR with it, then inverted).
  std::shared_ptr<Bitmap> keyed;
  // A white background colour needs no copy, as the engine already treats white as wanted.
  // BlitBitmap and the DIB calls pass white and so skip this step.
  if (src->bpp > 8 && cv.bm->bpp == 1 && !cv.bm->dibSection && (srcBk & 0xFFFFFF) != 0xFFFFFF) {
    // A mirrored stretch has its edges the wrong way round, so they are sorted before being cut to
    // the part that lies in the bitmap.
    const RECTL n{std::min(s.left, s.right), std::min(s.top, s.bottom), std::max(s.left, s.right),
                  std::max(s.top, s.bottom)};
    const RECTL cut{std::max<LONG>(n.left, 0), std::max<LONG>(n.top, 0), std::min(n.right, src->width),
                    std::min(n.bottom, src->height)};
    if (cut.left >= cut.right || cut.top >= cut.bottom) return TRUE;
    keyed = MakeBitmap(cut.right - cut.left, cut.bottom - cut.top, 32, true, {}, nullptr);
    if (!keyed) return FALSE;
    RECTL all{0, 0, keyed->width, keyed->height};
    POINTL from{cut.left, cut.top};
    EngHold toRgb(NewXlate(*src, *keyed, 0, 0xFFFFFF, 0xFFFFFF));
    EngHold bkBrush(NewSolid(*keyed, srcBk));
    // With the background 0x0000FF, a pixel of that colour goes to 0 by the XOR (0x5A) and to
    // 0xFFFFFF by the inversion (0x55). A white pixel goes to 0xFFFF00 and then 0x0000FF, which is
    // no longer white and so ends up black.
    if (!EngCopyBits(keyed->so, src->so, nullptr, static_cast<XLATEOBJ*>(toRgb.p), &all, &from) ||
        !EngBitBlt(keyed->so, nullptr, nullptr, nullptr, nullptr, &all, nullptr, nullptr,
                   static_cast<BRUSHOBJ*>(bkBrush.p), nullptr, 0x5A5A) ||
        !EngBitBlt(keyed->so, nullptr, nullptr, nullptr, nullptr, &all, nullptr, nullptr, nullptr, nullptr, 0x5555)) {
      return FALSE;
    }
    const LONG dx = cut.left, dy = cut.top;
    // The copy starts at the corner of the cut, so the source edges move by that much. Their order
    // is kept, and with it any mirroring.
    s = {s.left - dx, s.top - dy, s.right - dx, s.bottom - dy};
    // A bare pointer into keyed, which is declared outside this block so that the copy lives until
    // the final blit is done.
    src = keyed.get();
  }
  // Must be made after the step above, because src may now be the 32-bit copy with a different
  // format from the original.
  EngHold xlo(NewXlate(*src, *cv.bm, ResolveColor(*dst, dst->st.text), ResolveColor(*dst, dst->st.bk), srcBk));
  POINTL org = cv.BrushOrigin();
  const ROP4 rop4 = static_cast<ROP4>(rop3 | (rop3 << 8));
  if (!stretch) {
    // An unscaled blit takes its size from the destination, so the source's top-left corner is
    // enough; CutToSource has already kept the two in step.
    POINTL at{s.left, s.top};
    return EngBitBlt(cv.bm->so, src->so, nullptr, cv.clip, static_cast<XLATEOBJ*>(xlo.p), &d, &at, nullptr, bh.bo,
                     &org, rop4);
  }
  // HALFTONE is drawn as COLORONCOLOR here; other modes go to the engine unchanged.
  const ULONG mode = static_cast<ULONG>(dst->st.stretchMode == HALFTONE ? COLORONCOLOR : dst->st.stretchMode);
  return EngStretchBltROP(cv.bm->so, src->so, nullptr, cv.clip, static_cast<XLATEOBJ*>(xlo.p), nullptr, &org, &d, &s,
                          nullptr, mode, bh.bo, rop4);
}

}  // namespace

// Takes no lock of its own, unlike the exported blits below. Edges may be inverted to mirror, as
// this goes the stretching way.
BOOL wp::gdi::BlitBitmap(Dc* dst, const RECT& dstRect, Bitmap* src, const RECT& srcRect, DWORD rop, const char* call) {
  return Blit(dst, dstRect, nullptr, src, srcRect, rop, true, 0xFFFFFF, call);
}

WINPLAT_API BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  // The lock is held over both lookups and the blit, since two DCs are in use at once.
  Guard g(Lock());
  auto dst = FindDc(hdc);
  auto src = hdcSrc ? FindDc(hdcSrc) : nullptr;
  if (!dst || (hdcSrc && !src)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const RECT d = SurfaceRect(*dst, x, y, int64_t{x} + cx, int64_t{y} + cy);
  RECT s{0, 0, 0, 0};
  if (src) {
    // The source corner goes through the source DC's own mapping, while the size is that of the
    // mapped destination, so the blit stays one to one.
    const POINT p = ToDevice(src->st, x1, y1);
    s = {p.x + src->origin.x, p.y + src->origin.y, p.x + src->origin.x + (d.right - d.left),
         p.y + src->origin.y + (d.bottom - d.top)};
  }
  return Blit(dst.get(), d, src.get(), src ? src->st.bitmap.get() : nullptr, s, rop, false,
              src ? ResolveColor(*src, src->st.bk) : 0xFFFFFF, "BitBlt");
}

WINPLAT_API BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                                   int ySrc, int wSrc, int hSrc, DWORD rop) {
  Guard g(Lock());
  auto dst = FindDc(hdcDest);
  auto src = hdcSrc ? FindDc(hdcSrc) : nullptr;
  if (!dst || (hdcSrc && !src)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The edges stay unsorted on purpose: xDest = 10 with wDest = -10 gives left 10 and right 0, and
  // the stretch mirrors.
  const RECT d = SurfaceEdges(*dst, xDest, yDest, int64_t{xDest} + wDest, int64_t{yDest} + hDest);
  RECT s{0, 0, 0, 0};
  if (src) {
    const RECT r = SurfaceEdges(*src, xSrc, ySrc, int64_t{xSrc} + wSrc, int64_t{ySrc} + hSrc);
    s = r;
  }
  return Blit(dst.get(), d, src.get(), src ? src->st.bitmap.get() : nullptr, s, rop, true,
              src ? ResolveColor(*src, src->st.bk) : 0xFFFFFF, "StretchBlt");
}

namespace {

// The DIB rows a caller gives, as a source bitmap, with the part of them that a source rectangle
// (DIB coordinates: y from the bottom for a bottom-up DIB) covers, in the wrapped rows.
bool DibSource(Dc& dc, const BITMAPINFO* bmi, UINT usage, const void* bits, UINT startScan, UINT lines, int xSrc,
               int ySrc, int w, int h, std::shared_ptr<Bitmap>* out, RECT* srcRect) {
  std::vector<PALETTEENTRY> pal;
  if (dc.st.palette) pal = dc.st.palette->entries;
  DibInfo info;
  if (!bits || !ReadDibHeader(bmi, usage, &pal, &info)) return false;
  const LONG fullH = info.height;
  // Must come before the next line, where the unsigned subtraction would wrap round for a start
  // beyond the image.
  if (startScan >= static_cast<UINT>(fullH)) return false;
  lines = std::min<UINT>(lines, static_cast<UINT>(fullH) - startScan);
  // Image rows count from the top; the buffer holds rows [bufTop, bufTop + lines).
  const LONG bufTop = info.topDown ? static_cast<LONG>(startScan) : fullH - static_cast<LONG>(startScan + lines);
  // For a bottom-up DIB 100 rows high with startScan 20 and 30 lines, the buffer's top row is
  // image row 100 - 50 = 50. A source with ySrc 25 and h 10 starts at image row 100 - 25 - 10 =
  // 65, so it is rows 15 to 25 of the buffer.
  const int64_t srcTop = info.topDown ? int64_t{ySrc} : int64_t{fullH} - ySrc - h;
  DibInfo part = info;
  // The wrapped bitmap is as high as the rows really supplied, not the whole image, so the cutting
  // in Blit stops at the end of the caller's buffer.
  part.height = static_cast<LONG>(lines);
  *out = WrapDib(part, bits);
  if (!*out) return false;
  *srcRect = {Clamp30(xSrc), Clamp30(srcTop - bufTop), Clamp30(int64_t{xSrc} + w), Clamp30(srcTop - bufTop + h)};
  return true;
}

}  // namespace

WINPLAT_API int WINAPI SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc,
                                         UINT StartScan, UINT cLines, const void* lpvBits, const BITMAPINFO* lpbmi,
                                         UINT ColorUse) {
  Guard g(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // Both are unsigned but are passed on as int, where larger values would turn negative.
  if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return 0;
  std::shared_ptr<Bitmap> src;
  RECT s;
  if (!DibSource(*dc, lpbmi, ColorUse, lpvBits, StartScan, cLines, xSrc, ySrc, static_cast<int>(w), static_cast<int>(h),
                 &src, &s)) {
    return 0;
  }
  const RECT d = SurfaceRect(*dc, xDest, yDest, int64_t{xDest} + w, int64_t{yDest} + h);
  if (!Blit(dc.get(), d, nullptr, src.get(), s, SRCCOPY, false, 0xFFFFFF, "SetDIBitsToDevice")) return 0;
  // Counts the rows used, not those asked for: with 50 lines requested and 30 left in the image
  // after StartScan, the result is 30.
  return static_cast<int>(std::min<UINT>(cLines, static_cast<UINT>(src->height)));
}

WINPLAT_API int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                                     int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi,
                                     UINT iUsage, DWORD rop) {
  Guard g(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // The header is read on the next line, before DibSource gets to look at it.
  if (!lpbmi) return 0;
  // A negative height marks a top-down DIB; its size without the sign is the row count, and here
  // the buffer holds the image from scan 0.
  const LONG fullH = lpbmi->bmiHeader.biHeight < 0 ? -lpbmi->bmiHeader.biHeight : lpbmi->bmiHeader.biHeight;
  std::shared_ptr<Bitmap> src;
  RECT s;
  if (!DibSource(*dc, lpbmi, iUsage, lpBits, 0, static_cast<UINT>(fullH), xSrc, ySrc, SrcWidth, SrcHeight, &src, &s)) {
    return 0;
  }
  const RECT d = SurfaceEdges(*dc, xDest, yDest, int64_t{xDest} + DestWidth, int64_t{yDest} + DestHeight);
  if (!Blit(dc.get(), d, nullptr, src.get(), s, rop, true, 0xFFFFFF, "StretchDIBits")) return 0;
  return SrcHeight;
}

// ---- pixels ----
WINPLAT_API COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  return WithDc(hdc, [&](Dc& dc) -> COLORREF {
    const RECT r = SurfaceRect(dc, x, y, int64_t{x} + 1, int64_t{y} + 1);
    bool inside = false;
    // A point outside the drawable rectangles gives CLR_INVALID, which SetPixelV turns into FALSE.
    for (const RECT& c : DrawableRects(dc)) inside |= r.left >= c.left && r.left < c.right && r.top >= c.top && r.top < c.bottom;
    if (!inside) return CLR_INVALID;
    Canvas cv;
    if (!cv.Open(&dc) || !cv.visible) return CLR_INVALID;
    const ULONG rgb = ResolveColor(dc, color);
    EngHold brush(NewSolid(*cv.bm, rgb));
    RECTL rc = r;
    if (!EngBitBlt(cv.bm->so, nullptr, nullptr, cv.clip, nullptr, &rc, nullptr, nullptr,
                   static_cast<BRUSHOBJ*>(brush.p), nullptr, 0xF0F0)) {
      return CLR_INVALID;
    }
    // The colour goes to a pixel value and back, so the caller gets what the surface can really
    // hold, which may differ from the colour asked for on a surface with few colours.
    return FromRgb(RgbOf(*cv.bm, PixelOf(*cv.bm, rgb)));
  });
}

WINPLAT_API BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color) {
  return SetPixel(hdc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

namespace wp::gdi {
// The value of a pixel of a bitmap (inside it).
ULONG ReadPixel(const Bitmap& bm, LONG x, LONG y) {
  const BYTE* row = bm.Row(y);
  switch (bm.bpp) {
    // The leftmost pixel sits in the highest bit: x = 10 is in byte 1, shifted down by 5. With 4
    // bits per pixel, an even x is the high half of its byte.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    case 8: return row[x];
    // Put together from single bytes, low byte first, so the row needs no particular alignment.
    case 16: return row[2 * x] | (row[2 * x + 1] << 8);
    case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (ULONG{row[3 * x + 2]} << 16);
    default: {
      ULONG v;
      std::memcpy(&v, row + 4 * static_cast<size_t>(x), 4);
      return v;
    }
  }
}
}  // namespace wp::gdi

WINPLAT_API COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  return WithDc(hdc, [&](Dc& dc) -> COLORREF {
    const RECT r = SurfaceRect(dc, x, y, int64_t{x} + 1, int64_t{y} + 1);
    for (const RECT& c : DrawableRects(dc)) {
      // ReadPixel checks nothing itself, so a point reaches it after this test has found it in a
      // drawable rectangle.
      if (r.left >= c.left && r.left < c.right && r.top >= c.top && r.top < c.bottom) {
        return FromRgb(RgbOf(*dc.st.bitmap, ReadPixel(*dc.st.bitmap, r.left, r.top)));
      }
    }
    return CLR_INVALID;
  });
}

// ---- USER32 drawing helpers ----
namespace {

// A brush handle, or a system colour index + 1 as USER32 takes it.
std::shared_ptr<Brush> BrushOf(HBRUSH hbr) {
  const auto v = reinterpret_cast<uintptr_t>(hbr);
  // These small values are no handles: COLOR_WINDOW is 5, passed as 6, and becomes a temporary
  // solid brush of system colour 5. Larger values, and null, go to the handle lookup.
  if (v >= 1 && v <= 31) {
    auto b = std::make_shared<Brush>();
    b->log = {BS_SOLID, SysColor(static_cast<int>(v - 1)), 0};
    return b;
  }
  return FindAs<Brush>(hbr, OBJ_BRUSH);
}

BOOL FillWith(Dc& dc, const RECT& r, HBRUSH hbr, const char* call) {
  auto brush = BrushOf(hbr);
  if (!brush) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // 0xF0 copies the pattern. A valid but hollow brush paints nothing and still returns TRUE.
  return PatRect(&dc, r, 0xF0, brush.get(), call);
}

}  // namespace

WINPLAT_API int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  return WithDc(hDC, [&](Dc& dc) -> int {
    if (!lprc) return 0;
    return FillWith(dc, SurfaceRect(dc, lprc->left, lprc->top, lprc->right, lprc->bottom), hbr, "FillRect");
  });
}

WINPLAT_API int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  return WithDc(hDC, [&](Dc& dc) -> int {
    if (!lprc) return 0;
    const RECT r = SurfaceRect(dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return 1;
    // The side strips leave out the corners, which the top and bottom strips already cover. In a
    // frame one pixel high they come out inverted, and PatRect treats them as empty.
    const RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                           {r.left, r.bottom - 1, r.right, r.bottom},
                           {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                           {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
    for (const RECT& s : sides) {
      if (!FillWith(dc, s, hbr, "FrameRect")) return 0;
    }
    return 1;
  });
}

WINPLAT_API BOOL WINAPI InvertRect(HDC hDC, const RECT* lprc) {
  return WithDc(hDC, [&](Dc& dc) -> BOOL {
    if (!lprc) return FALSE;
    // 0x55 inverts the destination and uses no pattern, so no brush is needed and a second call
    // restores the pixels.
    return PatRect(&dc, SurfaceRect(dc, lprc->left, lprc->top, lprc->right, lprc->bottom), 0x55, nullptr, "InvertRect");
  });
}

WINPLAT_API BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc) {
  return WithDc(hDC, [&](Dc& dc) -> BOOL {
    if (!lprc) return FALSE;
    const RECT r = SurfaceRect(dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return TRUE;
    // Every other pixel of the frame inverted (XOR with a black and white checker), so a second
    // call restores the pixels.
    static std::shared_ptr<Brush> checker;
    // Built on first use and then kept. If the bitmap cannot be made, checker stays empty and the
    // next call tries again.
    if (!checker) {
      auto bm = MakeBitmap(8, 8, 1, true, {0x000000, 0xFFFFFF}, nullptr);
      if (!bm) return FALSE;
      bm->dibSection = true;
      // The bits alternate along a row and shift by one from row to row, giving the checker. Under
      // XOR a white bit inverts the pixel below it and a black one leaves it alone.
      for (LONG y = 0; y < 8; ++y) bm->Row(y)[0] = (y & 1) ? 0x55 : 0xAA;
      checker = std::make_shared<Brush>();
      checker->log = {BS_PATTERN, 0, 0};
      checker->pattern = std::move(bm);
      CountLive(OBJ_BRUSH, -1), CountLive(OBJ_BITMAP, -1);  // one for the process, like a stock object
      checker->stock = checker->pattern->stock = true;
    }
    // No pixel may be in two strips, since a second XOR would undo the first; so the side strips
    // leave out the corners.
    const RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                           {r.left, r.bottom - 1, r.right, r.bottom},
                           {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                           {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
    for (int i = 0; i < 4; ++i) {
      // In a frame one pixel high the bottom strip is the top strip again and would cancel it. The
      // side strips would be empty then, so the loop can end. The next test does the same for the
      // right strip of a frame one pixel wide.
      if (i == 1 && r.bottom - r.top < 2) break;
      if (i == 3 && r.right - r.left < 2) break;
      if (!PatRect(&dc, sides[i], 0x5A, checker.get(), "DrawFocusRect")) return FALSE;
    }
    return TRUE;
  });
}

WINPLAT_API BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  return WithDc(hdc, [&](Dc& dc) -> BOOL {
    if (!qrc) return FALSE;
    // Works on a copy that shrinks as lines are drawn; the caller's rectangle changes at the end,
    // and then just with BF_ADJUST.
    RECT r = *qrc;
    enum { kLight = 22, kHighlight = 20, kShadow = 16, kDark = 21, kFace = 15, kFrame = 6 };
    // Outer then inner: the top-left and bottom-right colours of each of the two lines.
    struct Line {
      UINT raised, sunken;
      int raisedTl, raisedBr, sunkenTl, sunkenBr;
    };
    const Line lines[2] = {{BDR_RAISEDOUTER, BDR_SUNKENOUTER, kLight, kDark, kShadow, kHighlight},
                           {BDR_RAISEDINNER, BDR_SUNKENINNER, kHighlight, kShadow, kDark, kLight}};
    for (const Line& ln : lines) {
      int tl = -1, br = -1;
      if (edge & ln.raised) tl = ln.raisedTl, br = ln.raisedBr;
      // Tested after the raised flag, so if both are given for the same line, sunken wins.
      if (edge & ln.sunken) tl = ln.sunkenTl, br = ln.sunkenBr;
      // A line that was not asked for leaves the rectangle as it is, so the inner line then lies
      // at the outer edge.
      if (tl < 0) continue;
      // Flat and monochrome edges use a single colour for both corners; with both flags set,
      // BF_MONO decides.
      if (grfFlags & (BF_FLAT | BF_MONO)) tl = br = (grfFlags & BF_MONO) ? kFrame : kShadow;
      auto fill = [&](int color, const RECT& lr) {
        // A temporary brush on the stack that has no handle. It is taken out of the live count and
        // marked as stock, like the checker brush in DrawFocusRect.
        Brush b;
        b.log = {BS_SOLID, SysColor(color), 0};
        CountLive(OBJ_BRUSH, -1);
        b.stock = true;
        const RECT s = SurfaceRect(dc, lr.left, lr.top, lr.right, lr.bottom);
        return PatRect(&dc, s, 0xF0, &b, "DrawEdge");
      };
      if (grfFlags & BF_TOP) fill(tl, {r.left, r.top, r.right, r.top + 1});
      if (grfFlags & BF_LEFT) fill(tl, {r.left, r.top, r.left + 1, r.bottom});
      // Bottom and right come after top and left, so where they meet, at the bottom-left and
      // top-right corners, the bottom-right colour stays.
      if (grfFlags & BF_BOTTOM) fill(br, {r.left, r.bottom - 1, r.right, r.bottom});
      if (grfFlags & BF_RIGHT) fill(br, {r.right - 1, r.top, r.right, r.bottom});
      // Moves in by one on the sides that were drawn, so the inner line and the middle lie inside.
      // A box from 0 to 20 with both lines on four sides ends as 2 to 18.
      if (grfFlags & BF_LEFT) ++r.left;
      if (grfFlags & BF_TOP) ++r.top;
      if (grfFlags & BF_RIGHT) --r.right;
      if (grfFlags & BF_BOTTOM) --r.bottom;
    }
    // Fills what the lines left over, so it must follow the loop that shrinks r.
    if (grfFlags & BF_MIDDLE) {
      Brush b;
      b.log = {BS_SOLID, SysColor(kFace), 0};
      CountLive(OBJ_BRUSH, -1);
      b.stock = true;
      PatRect(&dc, SurfaceRect(dc, r.left, r.top, r.right, r.bottom), 0xF0, &b, "DrawEdge");
    }
    if (grfFlags & BF_ADJUST) *qrc = r;
    return TRUE;
  });
}
