// Path fills on engine bitmaps (and on a driver's surface through the read-back window):
// figures flattened into polygons, scan-converted with the alternate or winding rule.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "pixel_paint.h"

namespace wp::ddi::px {
namespace {

// How far a curve's chords may stray from it, in pixels: a stroke's or a fill's edge moves by no
// more than that, well below the pixel whose centre decides it, while a curve across a page
// becomes some sixty chords rather than hundreds (each chord of a wide line is a shape to scan).
constexpr double kFlatness = 0.24;
// Flattened points lie on a grid of 1/256 pixel, kept from the figure's start: added to the start
// (a whole 28.4 point) they give the same sum wherever the path is moved by whole pixels, so a
// curve drawn in several bands is cut the same in each (the grid adds at most 0.003 pixel).
constexpr double kGrid = 256;

struct Cubic {
  Pt p[4];  // relative to the curve's start: p[0] is (0, 0)
  Pt At(double t) const {
    const double u = 1 - t, a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
  }
  // The derivative: the direction and speed at t.
  Pt Slope(double t) const {
    const double u = 1 - t, a = 3 * u * u, b = 6 * u * t, c = 3 * t * t;
    return {a * (p[1].x - p[0].x) + b * (p[2].x - p[1].x) + c * (p[3].x - p[2].x),
            a * (p[1].y - p[0].y) + b * (p[2].y - p[1].y) + c * (p[3].y - p[2].y)};
  }
  Pt Bend(double t) const {  // the second derivative
    const double u = 1 - t;
    return {6 * (u * (p[2].x - 2 * p[1].x + p[0].x) + t * (p[3].x - 2 * p[2].x + p[1].x)),
            6 * (u * (p[2].y - 2 * p[1].y + p[0].y) + t * (p[3].y - 2 * p[2].y + p[1].y))};
  }
};

// Whether the part of the curve from a (at ta, slope da) to b (at tb, slope db) lies within
// kFlatness of the chord ab. The part is itself a cubic whose inner control points are
// a + da (tb - ta) / 3 and b - db (tb - ta) / 3; the curve lies within (3/4) of their largest
// distance from the chord's line (its distance is 3ut(u d1 + t d2) at t), and within the chord's
// ends where both project between them.
bool ChordHolds(const Pt& a, const Pt& da, const Pt& b, const Pt& db, double span) {
  const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
  const double h = span / 3;
  const Pt inner[2] = {{da.x * h, da.y * h}, {b.x - db.x * h - a.x, b.y - db.y * h - a.y}};
  const double most = kFlatness * 4 / 3;
  if (!(len2 > 0)) {  // a part that comes back to where it began: a point, if it stays near
    return inner[0].x * inner[0].x + inner[0].y * inner[0].y <= most * most &&
           inner[1].x * inner[1].x + inner[1].y * inner[1].y <= most * most;
  }
  for (const Pt& w : inner) {
    const double across = vx * w.y - vy * w.x, along = vx * w.x + vy * w.y;
    if (across * across > most * most * len2 || along < 0 || along > len2) return false;
  }
  return true;
}

// Cuts a curve into chords within kFlatness of it, few where it runs straight. A chord's sag
// from an arc of curvature k and length s is about k s^2 / 8, so the chords needed grow with the
// integral of sqrt(k / (8 kFlatness)) along the curve: places are taken at equal parts of that
// integral (summed at 16 places) for a little less than the flatness, and each chord is then
// checked and halved until it holds (a few times at most: a cusp stays as it comes out).
void FlattenCurve(const Cubic& c, const Pt& start, Polygon* out) {
  constexpr int kSamples = 16;
  double sum[kSamples + 1] = {0};
  for (int k = 0; k < kSamples; ++k) {
    const double t = (k + 0.5) / kSamples;
    const Pt d = c.Slope(t), e = c.Bend(t);
    const double speed = std::sqrt(d.x * d.x + d.y * d.y), cross = std::fabs(d.x * e.y - d.y * e.x);
    sum[k + 1] = sum[k] + (speed > 0 ? std::sqrt(cross / speed) : 0) / kSamples;
  }
  const double per = std::sqrt(8 * kFlatness * 0.8);
  const int n = static_cast<int>(std::clamp(std::ceil(sum[kSamples] / per), 1.0, 256.0));
  auto put = [&](const Pt& q) {
    out->push_back({start.x + std::nearbyint(q.x * kGrid) / kGrid, start.y + std::nearbyint(q.y * kGrid) / kGrid});
  };
  // Each part from (ta, a, da) to (tb, b, db), halved where its chord strays.
  auto part = [&](auto&& self, double ta, const Pt& a, const Pt& da, double tb, const Pt& b, const Pt& db,
                  int depth) -> void {
    if (depth < 4 && !ChordHolds(a, da, b, db, tb - ta)) {
      const double tm = (ta + tb) / 2;
      const Pt m = c.At(tm), dm = c.Slope(tm);
      self(self, ta, a, da, tm, m, dm, depth + 1);
      self(self, tm, m, dm, tb, b, db, depth + 1);
      return;
    }
    if (tb == 1) {
      put(c.p[3]);  // exact: the curve's end is a point of the path
    } else {
      put(b);
    }
  };
  double ta = 0;
  Pt a = c.p[0], da = c.Slope(0);
  int k = 0;
  for (int i = 1; i <= n; ++i) {
    double tb = 1;
    if (i < n) {
      const double want = sum[kSamples] * i / n;
      while (k < kSamples - 1 && sum[k + 1] < want) ++k;
      const double step = sum[k + 1] - sum[k];
      tb = (k + (step > 0 ? std::clamp((want - sum[k]) / step, 0.0, 1.0) : 0.0)) / kSamples;
    }
    const Pt b = c.At(tb), db = c.Slope(tb);
    part(part, ta, a, da, tb, b, db, 0);
    ta = tb, a = b, da = db;
  }
}

void Flatten(const Path::Figure& f, Polygon* out) {
  auto P = [&](size_t i) { return Pt{f.points[i].x / 16.0, f.points[i].y / 16.0}; };
  out->push_back(P(0));
  size_t i = 0;  // index into segment points (points[i + 1])
  while (i < f.bezier.size()) {
    if (f.bezier[i] && i + 2 < f.bezier.size()) {
      // Relative to the curve's start, whole 28.4 differences: exact, wherever the path lies.
      const POINTFIX& s = f.points[i];
      Cubic c;
      for (int k = 0; k < 4; ++k) {
        c.p[k] = {(static_cast<double>(f.points[i + k].x) - s.x) / 16.0, (static_cast<double>(f.points[i + k].y) - s.y) / 16.0};
      }
      FlattenCurve(c, P(i), out);
      i += 3;
    } else {
      out->push_back(P(i + 1));
      ++i;
    }
  }
}

// A page is drawn band by band, and each band is handed the page's paths again, moved to the
// band's origin. The flattening above depends only on where a figure's points lie from one another
// and adds their place exactly (28.4 points, chord ends on a 1/256 grid), so a figure with curves
// is flattened once, kept relative to its first point, and moved: the points are the ones
// flattening would give. The memo belongs to the thread, keeps the figures of a few pages at most,
// and is emptied when full.
class FlatMemo {
 public:
  // Fills out with the figure's flattened points; false when the figure is not kept.
  bool Find(const Path::Figure& f, uint64_t key, Polygon* out) const {
    const auto it = kept_.find(key);
    if (it == kept_.end() || !Same(it->second, f)) return false;
    const Pt origin = Start(f);
    out->resize(it->second.poly.size());
    Pt* to = out->data();
    for (const Pt& q : it->second.poly) *to++ = {origin.x + q.x, origin.y + q.y};
    return true;
  }
  void Keep(const Path::Figure& f, uint64_t key, const Polygon& flat) {
    constexpr size_t kMostPoints = size_t(1) << 14;  // 256 KiB of points in all
    if (flat.size() > kMostPoints / 16) return;
    if (held_ + flat.size() > kMostPoints) kept_.clear(), held_ = 0;
    Entry& e = kept_[key];
    held_ = held_ - e.poly.size() + flat.size();
    e.points = f.points;
    e.bezier = f.bezier;
    const Pt origin = Start(f);
    e.poly.resize(flat.size());
    for (size_t i = 0; i < flat.size(); ++i) e.poly[i] = {flat[i].x - origin.x, flat[i].y - origin.y};
  }
  static uint64_t KeyOf(const Path::Figure& f) {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    const POINTFIX o = f.points[0];
    for (const POINTFIX& q : f.points) {
      mix(static_cast<uint64_t>(static_cast<int64_t>(q.x) - o.x)), mix(static_cast<uint64_t>(static_cast<int64_t>(q.y) - o.y));
    }
    for (const uint8_t b : f.bezier) mix(b);
    return h;
  }

 private:
  struct Entry {
    std::vector<POINTFIX> points;
    std::vector<uint8_t> bezier;
    Polygon poly;  // relative to the first point
  };
  static Pt Start(const Path::Figure& f) { return {f.points[0].x / 16.0, f.points[0].y / 16.0}; }
  // The same points relative to the first, the same kinds of segment.
  static bool Same(const Entry& e, const Path::Figure& f) {
    if (e.points.size() != f.points.size() || e.bezier != f.bezier) return false;
    const POINTFIX a = e.points[0], b = f.points[0];
    for (size_t i = 1; i < f.points.size(); ++i) {
      if (static_cast<int64_t>(e.points[i].x) - a.x != static_cast<int64_t>(f.points[i].x) - b.x ||
          static_cast<int64_t>(e.points[i].y) - a.y != static_cast<int64_t>(f.points[i].y) - b.y) {
        return false;
      }
    }
    return true;
  }
  std::unordered_map<uint64_t, Entry> kept_;
  size_t held_ = 0;
};

[[gnu::noinline]] FlatMemo& ThreadFlatMemo() {
  thread_local FlatMemo memo;
  return memo;
}

void FlattenOnce(const Path::Figure& f, Polygon* out) {
  if (f.points.empty() || std::find(f.bezier.begin(), f.bezier.end(), 1) == f.bezier.end()) {
    Flatten(f, out);
    return;
  }
  FlatMemo& memo = ThreadFlatMemo();
  const uint64_t key = FlatMemo::KeyOf(f);
  if (memo.Find(f, key, out)) return;
  Flatten(f, out);
  memo.Keep(f, key, *out);
}

// Polygons given back after drawing, their room kept for the next path's figures: a page's
// paths are taken again in every band.
[[gnu::noinline]] std::vector<Polygon>& ThreadPolygonRoom() {
  thread_local std::vector<Polygon> room;
  return room;
}

}  // namespace

void GiveBack(Figures* figs) {
  std::vector<Polygon>& room = ThreadPolygonRoom();
  for (Polygon& p : figs->polys) {
    constexpr size_t kMostKept = 64, kMostPoints = 4096;
    if (room.size() >= kMostKept) break;
    if (p.capacity() <= kMostPoints) room.push_back(std::move(p));
  }
  figs->polys.clear();
  figs->closed.clear();
}

bool TakeFigures(PATHOBJ* ppo, Figures* out, const RECTL* within, double grow) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = Find<Path>(ppo, Kind::Path);
  if (!p) return false;
  if (within) {
    // A curve lies within its control points: a path whose points, grown, miss the area draws
    // nothing there, and need not be flattened (a band of a page meets few of its paths).
    int64_t l = INT64_MAX, t = INT64_MAX, r = INT64_MIN, b = INT64_MIN;
    for (const Path::Figure& f : p->figures) {
      for (const POINTFIX& q : f.points) {
        l = std::min<int64_t>(l, q.x), t = std::min<int64_t>(t, q.y), r = std::max<int64_t>(r, q.x),
        b = std::max<int64_t>(b, q.y);
      }
    }
    if (l > r || r / 16.0 + grow < within->left || l / 16.0 - grow > within->right || b / 16.0 + grow < within->top ||
        t / 16.0 - grow > within->bottom) {
      return true;
    }
  }
  std::vector<Polygon>& room = ThreadPolygonRoom();
  for (const Path::Figure& f : p->figures) {
    Polygon poly;
    if (!room.empty()) poly = std::move(room.back()), room.pop_back(), poly.clear();
    FlattenOnce(f, &poly);
    out->polys.push_back(std::move(poly));
    out->closed.push_back(f.closed);
  }
  return true;
}

RECTL BoundsOf(const std::vector<Polygon>& polys, double grow) {
  double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
  for (const Polygon& p : polys) {
    for (const Pt& q : p) {
      l = std::min(l, q.x), t = std::min(t, q.y), r = std::max(r, q.x), b = std::max(b, q.y);
    }
  }
  if (l > r) return {0, 0, 0, 0};
  auto c = [](double v) { return static_cast<LONG>(std::clamp(v, -1e9, 1e9)); };
  return {c(std::floor(l - grow)), c(std::floor(t - grow)), c(std::ceil(r + grow)) + 1, c(std::ceil(b + grow)) + 1};
}

bool Painter::Open(SURFOBJ* pso, CLIPOBJ* pco, const RECTL& bounds, const char* call) {
  if (!clip.Init(pco) || !target.Open(pso, clip.Bounds(Normal(bounds)), call)) {
    target.Close(false);
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  dmask = target.view().bpp >= 32 ? 0xFFFFFFFF : ((1u << target.view().bpp) - 1);
  area = target.Area();
  return true;
}

bool Painter::Brush(BRUSHOBJ* pbo, POINTL* org, MIX mix) {
  rop = MixToRop3(mix);
  if (!pattern.Init(pbo, org, target.view())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  constant = pattern.uniform() && !RopUsesDest(rop);
  value = constant ? Rop3(rop, pattern.present() ? pattern.At(0, 0) : 0, 0, 0) & dmask : 0;
  fill = RowFill(target.view().bpp, value);
  return true;
}

namespace {

struct FillEdge {
  double x0, y0, x1, y1;
  int dir;
};
struct FillCrossing {
  double x;
  int dir;
  const FillEdge* edge;
  bool operator<(const FillCrossing& o) const { return x < o.x || (x == o.x && dir < o.dir); }
};
struct FillBuffers {
  std::vector<FillEdge> edges;
  std::vector<FillCrossing> xs;
};

// A page fills many small shapes, one call each: the buffers stay with the thread, at the size the
// largest shape needed, rather than being allocated for every call. Reached through a call of its
// own, so that a fill asks the loader where the thread's copy is once, not at every use.
[[gnu::noinline]] FillBuffers& ThreadFillBuffers() {
  thread_local FillBuffers buffers;
  return buffers;
}

}  // namespace

namespace {

// Where an edge (y0 < y1) crosses the row centre yc, from its ends as a whole, so that a crossing
// does not depend on the rows before or on the other edges.
double CrossingAt(const FillEdge& e, double yc) {
  // An upright edge crosses at x0 (what the sum gives, as 0 times anything is 0), without a division.
  if (e.x1 == e.x0) return e.x0 + 0.0;
  return e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
}

// Paints row y from its crossings sorted by place (and direction where places tie): each stretch
// between two crossings that is inside by the rule is painted, a stretch covering the pixels
// whose centres it holds. A run of inside stretches ends where the next begins and is painted as
// one span (overlapping strokes cross many times in a row).
// The first pixel whose centre lies at or right of x.
LONG EdgeAt(double x) {
  // The ceiling of a value already clamped far inside the range of a LONG, without a library call.
  const double v = std::clamp(x - 0.5, -1e9, 1e9);
  const LONG i = static_cast<LONG>(v);
  return i + (static_cast<double>(i) < v);
}

void PaintCrossings(Painter* pt, LONG y, const FillCrossing* xs, size_t count, bool winding) {
  const auto edgeAt = EdgeAt;
  int wind = 0;
  bool open = false;
  LONG start = 0;
  for (size_t i = 0; i + 1 < count; ++i) {
    wind += winding ? xs[i].dir : 1;
    const bool inside = winding ? wind != 0 : (wind & 1) != 0;
    if (inside && !open) start = edgeAt(xs[i].x), open = true;
    if (!inside && open) pt->Span(y, start, edgeAt(xs[i].x)), open = false;
  }
  if (open) pt->Span(y, start, edgeAt(xs[count - 1].x));
}

// The first pixel whose centre lies at or right of where an edge crosses the row centre yc, as
// EdgeAt(CrossingAt(e, yc)) gives it, found with the edge's slope (a multiplication a row, not a
// division). Within the reach of a path's points (28.4 numbers, some 1.3e8 pixels either way)
// both ways of working out the crossing stay within a millionth of a pixel of each other, so only
// where the estimate lies within 1e-5 of a pixel centre is the crossing worked out in full.
[[gnu::always_inline]] inline LONG EdgeOfCrossing(const FillEdge& e, double slope, double yc) {
  const double v = e.x0 + (yc - e.y0) * slope - 0.5;
  if (std::fabs(v) < 2e8) {
    const LONG i = static_cast<LONG>(v);
    const LONG c = i + (static_cast<double>(i) < v);
    const double d = static_cast<double>(c) - v;  // in [0, 1)
    if (d > 1e-5 && d < 1 - 1e-5) return c;
  }
  return EdgeAt(CrossingAt(e, yc));
}

// Sorts crossings that are nearly in order already (those of the row before, moved a little).
void SortCrossings(FillCrossing* xs, size_t count) {
  for (size_t i = 1; i < count; ++i) {
    if (!(xs[i] < xs[i - 1])) continue;
    const FillCrossing c = xs[i];
    size_t j = i;
    for (; j > 0 && c < xs[j - 1]; --j) xs[j] = xs[j - 1];
    xs[j] = c;
  }
}

}  // namespace

// Scan-converts polygons (implicitly closed) at pixel centres with the alternate or winding rule.
// The edges are sorted by their top; a row looks only at the edges that cross it (the active
// list), each crossing computed from the edge's ends as a whole, so the spans do not depend on the
// order of the edges or on the rows before.
void FillPolygons(Painter* pt, const std::vector<Polygon>& polys, bool winding) {
  using Edge = FillEdge;
  FillBuffers& buffers = ThreadFillBuffers();
  std::vector<Edge>& edges = buffers.edges;
  std::vector<FillCrossing>& xs = buffers.xs;
  const RECTL area = Intersect(BoundsOf(polys, 0), pt->target.Area());
  if (Empty(area)) return;
  // Only edges that cross a row centre of the area can add a crossing (a band of a page sees a
  // few of the page's edges).
  const double firstCentre = area.top + 0.5, lastCentre = area.bottom - 0.5;
  edges.clear();
  xs.clear();
  for (const Polygon& p : polys) {
    for (size_t i = 0; i < p.size(); ++i) {
      const Pt a = p[i], b = p[(i + 1) % p.size()];
      if (a.y == b.y) continue;
      const Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1};
      if (e.y1 <= firstCentre || e.y0 > lastCentre) continue;
      edges.push_back(e);
    }
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  size_t next = 0;
  for (LONG y = area.top; y < area.bottom; ++y) {
    const double yc = y + 0.5;
    // The crossings of the row before, moved to this row; edges that end at or above this row's
    // centre leave. The active edges are the crossings' edges.
    size_t kept = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
      if (yc >= xs[i].edge->y1) continue;
      xs[kept] = xs[i];
      xs[kept].x = CrossingAt(*xs[i].edge, yc);
      ++kept;
    }
    xs.resize(kept);
    // Edges that start at or above this row's centre join.
    while (next < edges.size() && edges[next].y0 <= yc) {
      const Edge& e = edges[next++];
      if (yc >= e.y1) continue;  // starts and ends between two centres: crosses none
      xs.push_back({CrossingAt(e, yc), e.dir, &e});
    }
    if (xs.empty()) {
      if (next == edges.size()) break;
      // Nothing until the next edge starts: jump to the first row whose centre it reaches.
      const double skip = std::ceil(edges[next].y0 - 0.5) - 1;
      if (skip > y) y = static_cast<LONG>(std::min<double>(skip, area.bottom));
      continue;
    }
    // From row to row the crossings move a little and seldom pass one another: sorted by
    // insertion, the order of the row before costs one pass.
    SortCrossings(xs.data(), xs.size());
    PaintCrossings(pt, y, xs.data(), xs.size(), winding);
  }
  // A shape of a great many edges should not keep its memory for the rest of the thread.
  constexpr size_t kKeep = 1 << 16;
  if (edges.capacity() > kKeep) std::vector<Edge>().swap(edges);
  if (xs.capacity() > kKeep) std::vector<FillCrossing>().swap(xs);
}

namespace {

struct JoinerRows {
  std::vector<std::pair<LONG, LONG>> rows;
  bool taken = false;
};

[[gnu::noinline]] JoinerRows& ThreadJoinerRows() {
  thread_local JoinerRows rows;
  return rows;
}

}  // namespace

SpanJoiner::SpanJoiner(Painter* pt)
    : pt_(pt), top_(pt->area.top), count_(static_cast<size_t>(std::max<LONG>(0, pt->area.bottom - pt->area.top))) {
  JoinerRows& thread = ThreadJoinerRows();
  if (!thread.taken) {
    thread.taken = shared_ = true;
    if (thread.rows.size() < count_) thread.rows.resize(count_, {0, 0});
    rows_ = thread.rows.data();
  } else {
    own_.assign(count_, {0, 0});
    rows_ = own_.data();
  }
}

SpanJoiner::~SpanJoiner() {
  for (size_t i = 0; i < count_; ++i) {
    if (rows_[i].first < rows_[i].second) pt_->Span(top_ + static_cast<LONG>(i), rows_[i].first, rows_[i].second);
    rows_[i] = {0, 0};
  }
  if (shared_) {
    JoinerRows& thread = ThreadJoinerRows();
    thread.taken = false;
    // A page taller than a band's worth of rows should not keep them for the rest of the thread.
    constexpr size_t kKeep = 1 << 16;
    if (thread.rows.capacity() > kKeep) std::vector<std::pair<LONG, LONG>>().swap(thread.rows);
  }
}

void FillSmallPolygon(SpanJoiner* joiner, const Pt* v, size_t n) {
  Painter* pt = joiner->painter();
  constexpr size_t kMost = 8;
  if (n > kMost) {
    FillPolygons(pt, {Polygon(v, v + n)}, true);
    return;
  }
  FillEdge edges[kMost];
  size_t m = 0;
  for (size_t i = 0; i < n; ++i) {
    const Pt a = v[i], b = v[(i + 1) % n];
    if (a.y == b.y) continue;
    FillEdge e = a.y < b.y ? FillEdge{a.x, a.y, b.x, b.y, 1} : FillEdge{b.x, b.y, a.x, a.y, -1};
    size_t j = m++;  // kept in order of their tops
    for (; j > 0 && e.y0 < edges[j - 1].y0; --j) edges[j] = edges[j - 1];
    edges[j] = e;
  }
  if (m == 0) return;
  double bottom = edges[0].y1;
  for (size_t i = 1; i < m; ++i) bottom = std::max(bottom, edges[i].y1);
  // The rows whose centres lie in [top, bottom): the only ones an edge crosses.
  const RECTL& area = pt->area;
  const double from = std::clamp(std::ceil(edges[0].y0 - 0.5), double(area.top), double(area.bottom));
  const double to = std::clamp(std::ceil(bottom - 0.5), double(area.top), double(area.bottom));
  if (m == 2 && edges[0].x0 == edges[0].x1 && edges[1].x0 == edges[1].x1 && edges[0].y0 == edges[1].y0 &&
      edges[0].y1 == edges[1].y1) {
    // An upright rectangle (a wide line's vertex): every row it crosses is the same span.
    const double l = std::min(edges[0].x0, edges[1].x0) + 0.0, r = std::max(edges[0].x0, edges[1].x0) + 0.0;
    const LONG left = EdgeAt(l), right = EdgeAt(r);
    for (LONG y = static_cast<LONG>(from); y < static_cast<LONG>(to); ++y) {
      const double yc = y + 0.5;
      if (edges[0].y0 <= yc && yc < edges[0].y1) joiner->Add(y, left, right);
    }
    return;
  }
  double slopes[kMost];
  for (size_t i = 0; i < m; ++i) slopes[i] = (edges[i].x1 - edges[i].x0) / (edges[i].y1 - edges[i].y0);
  // The active edges as in FillPolygons: those with y0 <= yc < y1, joining in order of their tops.
  const FillEdge* active[kMost];
  size_t count = 0, next = 0;
  FillCrossing xs[kMost];
  const LONG last = static_cast<LONG>(to);
  // The first row whose centre lies at or below v (y + 0.5 >= v, as the rows below test it), and
  // not past the last row.
  auto rowReaching = [&](double v) {
    double r = std::ceil(v - 0.5);  // the subtraction may round: set right by whole rows
    if (r >= to) return last;
    while (r - 0.5 >= v) r -= 1;
    while (r + 0.5 < v) r += 1;
    return static_cast<LONG>(r);
  };
  for (LONG y = static_cast<LONG>(from); y < last;) {
    const double yc = y + 0.5;
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
      if (yc < active[i]->y1) active[kept++] = active[i];
    }
    count = kept;
    for (; next < m && edges[next].y0 <= yc; ++next) {
      if (yc < edges[next].y1) active[count++] = &edges[next];
    }
    // The same edges cross every row until one of them ends or the next one starts.
    LONG stop = next < m ? rowReaching(edges[next].y0) : last;
    for (size_t i = 0; i < count; ++i) stop = std::min(stop, rowReaching(active[i]->y1));
    stop = std::max(stop, y + 1);
    if (count == 2) {
      // A convex shape's rows: inside between its two crossings, whichever way its edges run.
      const FillEdge &e0 = *active[0], &e1 = *active[1];
      const double s0 = slopes[active[0] - edges], s1 = slopes[active[1] - edges];
      for (; y < stop; ++y) {
        const LONG a = EdgeOfCrossing(e0, s0, y + 0.5), b = EdgeOfCrossing(e1, s1, y + 0.5);
        joiner->Add(y, std::min(a, b), std::max(a, b));
      }
    } else if (count > 2) {
      for (; y < stop; ++y) {
        for (size_t i = 0; i < count; ++i) xs[i] = {CrossingAt(*active[i], y + 0.5), active[i]->dir, active[i]};
        SortCrossings(xs, count);
        PaintCrossings(pt, y, xs, count, true);
      }
    } else {
      y = stop;
    }
  }
}

}  // namespace wp::ddi::px

WINPLAT_API BOOL WINAPI EngFillPath(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg,
                                    MIX mix, FLONG flOptions) {
  return wp::ddi::px::DrawPath("EngFillPath", pso, ppo, pco, nullptr, nullptr, true, pbo, false, nullptr,
                               pptlBrushOrg, mix, flOptions);
}
