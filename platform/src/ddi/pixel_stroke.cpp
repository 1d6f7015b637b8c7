// Path strokes on engine bitmaps (and on a driver's surface through the read-back window):
// cosmetic lines one pixel wide by the diamond rule, wide lines as filled segments with square joins;
// styled (dashed) lines dash by dash along each figure, across its vertices. EngStrokeAndFillPath
// fills first and strokes over the fill.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "pixel_paint.h"

namespace wp::ddi::px {
namespace {

// How much the line's transform enlarges world lengths (widths and geometric dashes) on the device.
double TransformScale(XFORMOBJ* pxo) {
  XFORML m{1, 0, 0, 1, 0, 0};
  if (!pxo || XFORMOBJ_iGetXform(pxo, &m) == DDI_ERROR) return 1;
  return std::sqrt(std::fabs(static_cast<double>(m.eM11) * m.eM22 - static_cast<double>(m.eM12) * m.eM21));
}

double LineWidth(XFORMOBJ* pxo, LINEATTRS* la) {
  if (!la || !(la->fl & LA_GEOMETRIC)) return 0;  // cosmetic: one pixel
  const double w = la->elWidth.e * TransformScale(pxo);
  return std::isfinite(w) ? std::clamp(w, 1.0, 10000.0) : 1.0;
}

// A styled line's pattern: lengths drawn and left in turn, along the figure from its start. A
// cosmetic line counts in pixels along each segment's major axis, each pixel `across` or `down`
// steps of a style unit of `unit` steps; a geometric one in device pixels along the line.
struct Dashes {
  std::vector<double> lengths;  // an even number: an odd style is taken twice, so its second round
                                // starts with what its first one ended with
  bool startGap = false;
  double period = 0;  // 0: solid
  double across = 1, down = 1;
  bool Solid() const { return period <= 0; }
  bool Drawn(size_t i) const { return (i % 2 == 0) != startGap; }
  // Whether the place pos (>= 0) along a figure is on a dash.
  bool On(double pos) const {
    double r = std::fmod(pos, period);
    for (size_t i = 0; i < lengths.size(); ++i) {
      if (r < lengths[i]) return Drawn(i);
      r -= lengths[i];
    }
    return Drawn(lengths.size() - 1);
  }
};

// The dashes of a line: solid (period 0) when it has no style or its lengths add up to nothing.
// Negative or unreadable entries count as 0.
Dashes LineDashes(SURFOBJ* pso, XFORMOBJ* pxo, LINEATTRS* la) {
  Dashes d;
  if (!la) return d;
  const bool geometric = (la->fl & LA_GEOMETRIC) != 0;
  if (!geometric && (la->fl & LA_ALTERNATE)) {  // every other pixel, whatever the style
    d.lengths = {1, 1};
    d.period = 2;
    return d;
  }
  if (!la->pstyle || la->cstyle == 0 || la->cstyle > 4096) return d;
  double unit = 1;
  if (geometric) {
    unit = TransformScale(pxo);
  } else {
    std::lock_guard<std::mutex> g(TableLock());
    if (const Device* dev = pso ? DeviceLocked(pso->hdev) : nullptr) {
      d.across = dev->styleX, d.down = dev->styleY, unit = dev->styleDen;
    }
  }
  for (ULONG i = 0; i < la->cstyle; ++i) {
    const double v = (geometric ? static_cast<double>(la->pstyle[i].e) : la->pstyle[i].l) * unit;
    d.lengths.push_back(std::isfinite(v) && v > 0 ? std::min(v, 1e9) : 0);
  }
  if (d.lengths.size() % 2) d.lengths.insert(d.lengths.end(), d.lengths.begin(), d.lengths.end());
  for (double v : d.lengths) d.period += v;
  // A pattern that repeats more than 16 times a pixel cannot be seen as dashes (and cutting a line
  // into pieces that short would make pieces without end): the line is drawn solid.
  if (d.period < 1.0 / 16) return Dashes{};
  d.startGap = (la->fl & LA_STARTGAP) != 0;
  return d;
}

// The part [*t0, *t1] of the segment from a to b (len long, along it) that lies within r grown by
// g on every side; false when none does.
bool PartWithin(const Pt& a, const Pt& b, double len, const RECTL& r, double g, double* t0, double* t1) {
  double lo = 0, hi = 1;
  // Each side as p * u <= q, u the fraction of the way from a to b.
  auto side = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double u = q / p;
    if (p < 0) {
      lo = std::max(lo, u);
    } else {
      hi = std::min(hi, u);
    }
    return true;
  };
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (!side(-dx, a.x - (r.left - g)) || !side(dx, r.right + g - a.x) || !side(-dy, a.y - (r.top - g)) ||
      !side(dy, r.bottom + g - a.y) || !(lo <= hi)) {
    return false;
  }
  *t0 = lo * len, *t1 = hi * len;
  return true;
}

// A geometric styled line's figures cut into its dashes, each an open figure; a dash that runs
// over a vertex keeps it, so it is joined there as the whole line would be. Only the dashes near
// the area (within reach of it) are cut: whole rounds of the pattern before and after the part of
// a segment that comes that near are stepped over, the pattern keeping its place, so a band of a
// page costs the dashes it can show, however long the line. *pieces counts the dash entries
// stepped through.
Figures CutIntoDashes(const Figures& figs, const Dashes& d, const RECTL& area, double reach, uint64_t* pieces) {
  Figures out;
  for (size_t f = 0; f < figs.polys.size(); ++f) {
    const Polygon& p = figs.polys[f];
    size_t i = 0;
    double left = d.lengths[0];  // of entry i
    Polygon piece;
    auto endPiece = [&] {
      if (piece.size() > 1) out.polys.push_back(std::move(piece)), out.closed.push_back(false);
      piece.clear();
    };
    const size_t n = figs.closed[f] ? p.size() : p.size() - 1;
    for (size_t s = 0; s < n && p.size() > 1; ++s) {
      const Pt a = p[s], b = p[(s + 1) % p.size()];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (len == 0) continue;
      auto at = [&](double t) { return Pt{a.x + (b.x - a.x) * (t / len), a.y + (b.y - a.y) * (t / len)}; };
      double near0 = len, near1 = len;  // the part of the segment near the area: none
      PartWithin(a, b, len, area, reach, &near0, &near1);
      double t = 0;
      while (true) {
        ++*pieces;
        const bool drawn = d.Drawn(i);
        if (drawn && piece.empty()) piece.push_back(at(t));
        if (left >= len - t) {  // the entry goes on past this segment
          left -= len - t;
          if (drawn) piece.push_back(b);
          break;
        }
        t += left;
        if (drawn) {
          piece.push_back(at(t));
          endPiece();
        }
        i = (i + 1) % d.lengths.size();
        left = d.lengths[i];
        // At the start of an entry, no piece open: step over the whole rounds that end before the
        // near part, or before the segment's end once past the near part, keeping one round short
        // of either so that the last dashes before it are cut as they always were.
        const double upto = t < near0 ? near0 : (t > near1 ? len : t);
        if (upto - t >= 2 * d.period) t += std::floor((upto - t) / d.period - 1) * d.period;
      }
    }
    endPiece();
  }
  return out;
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
// that can be drawn, however long the segment. plot(x, y, k) gets each pixel's place k along the
// segment (0 for the first it lights, wherever the area cuts it); the answer is the number of
// pixels the whole segment lights, inside the area or not, so that a style runs on unchanged
// from band to band.
bool XMajor(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  return (x1 > x0 ? x1 - x0 : x0 - x1) >= (y1 > y0 ? y1 - y0 : y0 - y1);
}

template <class Plot>
int64_t CosmeticSegment(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const RECTL& area, Plot&& plot) {
  const bool xMajor = XMajor(x0, y0, x1, y1);
  const int64_t a0 = xMajor ? x0 : y0, a1 = xMajor ? x1 : y1;  // along the major axis
  const int64_t b0 = xMajor ? y0 : x0, b1 = xMajor ? y1 : x1;  // along the minor axis
  if (a0 == a1) return 0;
  // Major pixels whose diamond the segment leaves: not the one it starts before, not the one
  // it ends in.
  const int64_t first = a1 > a0 ? FloorDiv(a0 - 8, 16) + 1 : CeilDiv(a1 + 8, 16);
  const int64_t last = a1 > a0 ? FloorDiv(a1 - 8, 16) : CeilDiv(a0 + 8, 16) - 1;
  const int64_t count = std::max<int64_t>(0, last - first + 1);
  // The place along the segment, from the end it starts at.
  auto place = [&](int64_t a) { return a1 > a0 ? a - first : last - a; };
  int64_t lo = std::max<int64_t>(first, xMajor ? area.left : area.top);
  int64_t hi = std::min<int64_t>(last, (xMajor ? area.right : area.bottom) - 1L);
  const int64_t bmin = xMajor ? area.top : area.left, bmax = (xMajor ? area.bottom : area.right) - 1L;
  if (lo > hi || bmin > bmax) return count;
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
    const int64_t from = FirstWhere(lo, hi, [&](int64_t a) { return minor(a) >= bmin; });
    hi = FirstWhere(lo, hi, [&](int64_t a) { return minor(a) > bmax; }) - 1;
    lo = from;
  } else {
    const int64_t from = FirstWhere(lo, hi, [&](int64_t a) { return minor(a) <= bmax; });
    hi = FirstWhere(lo, hi, [&](int64_t a) { return minor(a) < bmin; }) - 1;
    lo = from;
  }
  if (lo > hi) return count;
  // Integer stepping: n(a) = q * m - r with 0 <= r < m; each step adds 16 * db, at most m.
  const __int128 n0 = n(lo);
  int64_t q = static_cast<int64_t>(CeilDiv(n0, static_cast<__int128>(m)));
  int64_t r = static_cast<int64_t>(static_cast<__int128>(q) * m - n0);
  const int64_t step = 16 * db;
  for (int64_t a = lo; a <= hi; ++a) {
    if (xMajor) {
      plot(static_cast<LONG>(a), static_cast<LONG>(q), place(a));
    } else {
      plot(static_cast<LONG>(q), static_cast<LONG>(a), place(a));
    }
    r -= step;
    if (r < 0) {
      ++q, r += m;
    } else if (r >= m) {
      --q, r -= m;
    }
  }
  return count;
}

// A flattened point back in 28.4: line points come back exact, curve points rounded.
int64_t Fix(double v) { return std::llround(std::clamp(v * 16, -1e15, 1e15)); }

void StrokeFigures(Painter* pt, const Figures& figs, double width, const Dashes& dashes) {
  // A geometric style counts lengths: the line is cut into its dashes near the target, each
  // stroked as a solid line (one pixel wide as a cosmetic line is). Pieces wholly outside the
  // target draw nothing there; the reach leaves room for the width and a few pixels more.
  if (width > 0 && !dashes.Solid()) {
    const Figures dashed = CutIntoDashes(figs, dashes, pt->target.Area(), width / 2 + 4, &pt->work);
    StrokeFigures(pt, dashed, width > 1.0 ? width : 0, Dashes{});
    return;
  }
  if (width <= 1.0) {
    const RECTL area = pt->target.Area();
    double pos = 0, step = 1;  // the style's place at a segment's first pixel, and per pixel
    auto plot = [&](LONG x, LONG y, int64_t k) {
      if (dashes.Solid() || dashes.On(pos + static_cast<double>(k) * step)) pt->Span(y, x, x + 1);
    };
    for (size_t f = 0; f < figs.polys.size(); ++f) {
      const Polygon& p = figs.polys[f];
      pos = 0;  // each figure starts its style afresh
      if (p.size() == 1) {  // a figure of its start point alone: the pixel it lies in
        const int64_t x = CeilDiv(Fix(p[0].x) - 8, 16), y = CeilDiv(Fix(p[0].y) - 8, 16);
        if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
          plot(static_cast<LONG>(x), static_cast<LONG>(y), 0);
        }
        continue;
      }
      const size_t n = figs.closed[f] ? p.size() : p.size() - 1;
      for (size_t i = 0; i < n; ++i) {
        const Pt a = p[i], b = p[(i + 1) % p.size()];
        const int64_t x0 = Fix(a.x), y0 = Fix(a.y), x1 = Fix(b.x), y1 = Fix(b.y);
        step = XMajor(x0, y0, x1, y1) ? dashes.across : dashes.down;
        pos += static_cast<double>(CosmeticSegment(x0, y0, x1, y1, area, plot)) * step;
      }
    }
    return;
  }
  // Wide lines: each segment a rectangle of the line's width, each vertex a square, all turning
  // the same way. A shape that lies wholly outside the target is left out (a band of a page meets
  // a few segments of a long curve).
  const double h = width / 2;
  const RECTL t = pt->target.Area();
  auto outside = [&](double l, double top, double r, double b) {
    return r + h < t.left - 2 || l - h > t.right + 2 || b + h < t.top - 2 || top - h > t.bottom + 2;
  };
  // Where the mix ignores what a pixel held, painting it twice leaves what painting it once does:
  // each shape is scanned alone as it is made, its rows crossing its own four edges only, and its
  // spans join those of its neighbours. Other mixes need each covered pixel painted once: the
  // shapes are filled together by winding.
  const bool alone = !RopUsesDest(pt->rop);
  std::vector<Polygon> shapes;
  std::optional<SpanJoiner> joiner;
  if (alone) joiner.emplace(pt);
  auto add = [&](const Pt (&s)[4]) {
    if (alone) {
      FillSmallPolygon(&*joiner, s, 4);
    } else {
      shapes.emplace_back(s, s + 4);
    }
  };
  for (size_t f = 0; f < figs.polys.size(); ++f) {
    const Polygon& p = figs.polys[f];
    const size_t n = figs.closed[f] ? p.size() : p.size() - 1;
    for (size_t i = 0; i < n && p.size() > 1; ++i) {
      const Pt a = p[i], b = p[(i + 1) % p.size()];
      if (outside(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y))) continue;
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (len == 0) continue;
      const double nx = -(b.y - a.y) / len * h, ny = (b.x - a.x) / len * h;
      Pt r[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
      // The winding rule adds up overlapping shapes only when they turn the same way: a segment
      // drawn against the vertex squares' sense would cancel them, leaving holes at its ends.
      double twiceArea = 0;
      for (size_t k = 0; k < 4; ++k) {
        const Pt& u = r[k];
        const Pt& w = r[(k + 1) % 4];
        twiceArea += u.x * w.y - w.x * u.y;
      }
      if (twiceArea < 0) std::reverse(std::begin(r), std::end(r));
      add(r);
    }
    for (const Pt& v : p) {
      if (outside(v.x, v.y, v.x, v.y)) continue;
      add({{v.x - h, v.y - h}, {v.x + h, v.y - h}, {v.x + h, v.y + h}, {v.x - h, v.y + h}});
    }
  }
  if (!alone) FillPolygons(pt, shapes, true);
}

}  // namespace

BOOL DrawPath(const char* call, SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, LINEATTRS* la, bool doFill,
              BRUSHOBJ* fill, bool doStroke, BRUSHOBJ* stroke, POINTL* org, MIX mix, FLONG flOptions) {
  Figures figs;
  struct Back {
    Figures* figs;
    ~Back() { GiveBack(figs); }
  } back{&figs};
  const double width = doStroke ? LineWidth(pxo, la) : 0;
  const Dashes dashes = doStroke ? LineDashes(pso, pxo, la) : Dashes{};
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
    if (ok) StrokeFigures(&pt, figs, width, dashes);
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
