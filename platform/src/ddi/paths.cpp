// Path objects (built by the host, by clip regions and by glyph outlines) and clip objects.
#include <algorithm>

#include "ddi_internal.h"

namespace wp::ddi {

// Builds paths from figures of lines and Béziers, and clips from rectangles, and lets a driver
// enumerate both piece by piece. A path's figures are the source data; the records a driver reads
// are cut from them on demand and rebuilt once a change has cleared the built flag. Public counts
// and flags are recomputed from the figures after points are added. A clip keeps its rectangles as
// given beside a separately ordered list for the current enumeration. Entry points take the table
// lock themselves, while helpers ending in Locked expect it to be held.
void Path::Recount() {
  ULONG curves = 0;
  bool anyBezier = false;
  bool allIntegers = true;
  for (const Figure& f : figures) {
    ULONG segs = 0;
    // Lines count one each, a Bézier (three points) one.
    size_t i = 0;
    while (i < f.bezier.size()) {
      if (f.bezier[i]) {
        anyBezier = true;
        // Relies on Bézier points being stored in complete groups of three, which
        // WinplatDdiPathBezierTo ensures. Two lines and one Bézier hold five flags and count as 3.
        i += 3;
      } else {
        ++i;
      }
      ++segs;
    }
    curves += segs == 0 ? 1 : segs;  // a lone start point still counts
    for (const POINTFIX& p : f.points) {
      // Coordinates carry four fraction bits, so a whole number has its low four bits clear: 0x20
      // is 2, while 0x18 is 1.5 and clears the flag.
      if ((p.x & 0xF) != 0 || (p.y & 0xF) != 0) allIntegers = false;
    }
  }
  po.cCurves = curves;
  // Only PO_ENUM_AS_INTEGERS survives from the old flags; the other two are derived afresh.
  po.fl = (po.fl & PO_ENUM_AS_INTEGERS) | (anyBezier ? PO_BEZIERS : 0) | (allIntegers ? PO_ALL_INTEGERS : 0);
}

// Cuts every figure into records: a record holds segment points of one kind (lines or Béziers),
// at most perRecord of them; the first record of a figure also carries its start point.
void Path::BuildRecords() {
  records.clear();
  for (size_t fi = 0; fi < figures.size(); ++fi) {
    const Figure& f = figures[fi];
    // There is one bezier flag for each point after the start point, so points is one longer than
    // bezier.
    const size_t segPoints = f.bezier.size();
    size_t i = 0;  // index into segment points
    bool first = true;
    // The body runs at least once, so a figure with only a start point still gets a record, with
    // count 1.
    do {
      const bool bez = i < segPoints && f.bezier[i];
      size_t run = i;
      while (run < segPoints && (f.bezier[run] != 0) == bez) ++run;
      size_t take = run - i;
      if (perRecord != 0 && take > perRecord) {
        take = perRecord;
        // A Bézier must not be split between records, so the cap is rounded down to a multiple of
        // three, but never below three. With perRecord 4, nine Bézier points are taken as 3, 3 and
        // 3; with perRecord 2 a record still takes 3.
        if (bez) take = std::max<size_t>(3, take / 3 * 3);
      }
      Record r{};
      r.figure = fi;
      // Segment point i is stored at points[i + 1], behind the start point. The nine-point example
      // gives first values 0, 4 and 7 with counts 4, 3 and 3.
      r.first = first ? 0 : i + 1;
      r.count = static_cast<ULONG>(take + (first ? 1 : 0));
      r.flags = (first ? PD_BEGINSUBPATH : 0) | (bez ? PD_BEZIERS : 0);
      i += take;
      // Only the last record of a figure carries the end flag and, if the figure is closed, the
      // close flag.
      if (i >= segPoints) {
        r.flags |= PD_ENDSUBPATH;
        if (f.closed) r.flags |= PD_CLOSEFIGURE;
      }
      records.push_back(r);
      first = false;
    } while (i < segPoints);
  }
  built = true;
  cursor = 0;
}

// The caller must hold the table lock. A perRecord of 0 sets no cap, so records are split only
// where lines and Béziers meet.
Path* NewPathLocked(ULONG perRecord) {
  auto p = std::make_unique<Path>();
  p->perRecord = perRecord;
  Path* raw = p.get();
  Register(&raw->po, std::move(p));
  return raw;
}

// Four points need only three line flags, since the closed flag supplies the fourth edge. The
// public counts are not updated here: the caller runs Recount once after its last rectangle.
void AddRectFigure(Path* p, FIX l, FIX t, FIX r, FIX b) {
  Path::Figure f;
  f.points = {{l, t}, {r, t}, {r, b}, {l, b}};
  f.bezier = {0, 0, 0};
  f.closed = true;
  p->figures.push_back(std::move(f));
  p->built = false;
}

namespace {

struct Clip : Obj {
  Clip() : Obj(Kind::Clip) {}
  CLIPOBJ co{};
  std::vector<RECTL> rects;  // in the order given
  std::vector<RECTL> order;  // the current enumeration
  size_t cursor = 0;
};

Path* PathOf(PATHOBJ* ppo) { return Find<Path>(ppo, Kind::Path); }

constexpr size_t kFigureRoom = 8;

// Fails without an open figure: a line or curve needs a preceding move, and a closed figure takes
// no more points.
bool AddPoint(Path* p, POINTFIX pt, bool bez) {
  if (p->figures.empty() || p->figures.back().closed) return false;
  p->figures.back().points.push_back(pt);
  p->figures.back().bezier.push_back(bez ? 1 : 0);
  p->built = false;
  return true;
}

}  // namespace
}  // namespace wp::ddi

using namespace wp::ddi;

WINPLAT_API PATHOBJ* WinplatDdiNewPath(ULONG pointsPerRecord) {
  std::lock_guard<std::mutex> g(TableLock());
  return &NewPathLocked(pointsPerRecord)->po;
}

WINPLAT_API BOOL WinplatDdiResetPath(PATHOBJ* ppo) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = PathOf(ppo);
  if (!p || p->fontOwned) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (Path::Figure& f : p->figures) {
    f.points.clear();
    f.bezier.clear();
    f.closed = false;
    // Emptied figures are kept with their vectors' capacity, so WinplatDdiPathMoveTo can reuse
    // them without allocating.
    p->spare.push_back(std::move(f));
  }
  p->figures.clear();
  p->records.clear();
  p->cursor = 0;
  p->built = false;
  p->po = PATHOBJ{};
  return TRUE;
}

WINPLAT_API BOOL WinplatDdiPathMoveTo(PATHOBJ* ppo, FIX x, FIX y) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = PathOf(ppo);
  if (!p || p->fontOwned) return FALSE;
  Path::Figure f;
  if (!p->spare.empty()) {
    f = std::move(p->spare.back());
    p->spare.pop_back();
  } else {
    // Room for a rectangle or a curve at once: the usual figure grows no further.
    f.points.reserve(kFigureRoom);
    f.bezier.reserve(kFigureRoom);
  }
  f.points.push_back({x, y});
  p->figures.push_back(std::move(f));
  p->built = false;
  p->Recount();
  return TRUE;
}

WINPLAT_API BOOL WinplatDdiPathLineTo(PATHOBJ* ppo, FIX x, FIX y) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = PathOf(ppo);
  if (!p || p->fontOwned || !AddPoint(p, {x, y}, false)) return FALSE;
  p->Recount();
  return TRUE;
}

WINPLAT_API BOOL WinplatDdiPathBezierTo(PATHOBJ* ppo, const POINTFIX* three) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = PathOf(ppo);
  // The open figure is checked before the loop so that all three AddPoint calls succeed and no
  // partial Bézier is stored.
  if (!p || p->fontOwned || !three || p->figures.empty() || p->figures.back().closed) return FALSE;
  for (int i = 0; i < 3; ++i) AddPoint(p, three[i], true);
  p->Recount();
  return TRUE;
}

WINPLAT_API BOOL WinplatDdiPathClose(PATHOBJ* ppo) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = PathOf(ppo);
  if (!p || p->fontOwned || p->figures.empty() || p->figures.back().closed) return FALSE;
  p->figures.back().closed = true;
  // The records must be rebuilt for the close flag, but no Recount is needed because closing
  // changes neither points nor segments.
  p->built = false;
  return TRUE;
}

WINPLAT_API VOID WINAPI PATHOBJ_vEnumStart(PATHOBJ* ppo) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = PathOf(ppo);
  if (!p) return;
  if (!p->built) p->BuildRecords();
  p->cursor = 0;
}

WINPLAT_API BOOL WINAPI PATHOBJ_bEnum(PATHOBJ* ppo, PATHDATA* ppd) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = PathOf(ppo);
  if (!p || !ppd) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Enumeration also works without PATHOBJ_vEnumStart. If the path changed midway, the rebuild
  // sets the cursor back to 0 and the enumeration starts over.
  if (!p->built) p->BuildRecords();
  if (p->cursor >= p->records.size()) {
    *ppd = PATHDATA{0, 0, nullptr};
    return FALSE;
  }
  const Path::Record& r = p->records[p->cursor++];
  Path::Figure& f = p->figures[r.figure];
  ppd->flags = r.flags;
  ppd->count = r.count;
  // Points straight into the figure's storage, so the driver must be done with it before the path
  // is changed, reset or deleted.
  ppd->pptfx = f.points.data() + r.first;
  // FALSE comes together with the last record, so a caller must process the data before it tests
  // the result. A path of one record returns FALSE on the first call.
  return p->cursor < p->records.size() ? TRUE : FALSE;
}

WINPLAT_API VOID WINAPI PATHOBJ_vGetBounds(PATHOBJ* ppo, PRECTFX prectfx) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = PathOf(ppo);
  if (!p || !prectfx) return;
  RECTFX b{0, 0, 0, 0};
  bool any = false;
  for (const Path::Figure& f : p->figures) {
    // Bézier control points are included, so the box can be larger than the curve itself. A path
    // without points gives all zeros.
    for (const POINTFIX& pt : f.points) {
      if (!any) {
        b = {pt.x, pt.y, pt.x, pt.y};
        any = true;
      }
      b.xLeft = std::min(b.xLeft, pt.x);
      b.yTop = std::min(b.yTop, pt.y);
      b.xRight = std::max(b.xRight, pt.x);
      b.yBottom = std::max(b.yBottom, pt.y);
    }
  }
  *prectfx = b;
}

WINPLAT_API VOID WINAPI EngDeletePath(PATHOBJ* ppo) {
  std::lock_guard<std::mutex> g(TableLock());
  Path* p = PathOf(ppo);
  // Paths marked fontOwned are left alone, as they are in the calls that edit a path.
  if (p && !p->fontOwned) FreeLocked(ppo);
}

// ---- clips ----

WINPLAT_API CLIPOBJ* WinplatDdiNewClip(BYTE iDComplexity, const RECTL* rects, ULONG count, ULONG iUniq) {
  if ((count != 0 && !rects) || count > (1u << 20)) return nullptr;
  // A DC_RECT clip needs exactly one rectangle, a DC_COMPLEX clip at least one, and a DC_TRIVIAL
  // clip at most one.
  if ((iDComplexity == DC_RECT && count != 1) || (iDComplexity == DC_COMPLEX && count == 0) ||
      (iDComplexity == DC_TRIVIAL && count > 1) ||
      (iDComplexity != DC_TRIVIAL && iDComplexity != DC_RECT && iDComplexity != DC_COMPLEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  for (ULONG i = 0; i < count; ++i) {
    // Empty or inverted rectangles are refused, so the union below is built from real areas only.
    if (rects[i].left >= rects[i].right || rects[i].top >= rects[i].bottom) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  auto c = std::make_unique<Clip>();
  c->co.iUniq = iUniq;
  c->co.iDComplexity = iDComplexity;
  c->co.iFComplexity = count <= 1 ? FC_RECT : count <= 4 ? FC_RECT4 : FC_COMPLEX;
  c->co.iMode = TC_RECTANGLES;
  c->rects.assign(rects, rects + count);
  if (count > 0) {
    RECTL u = rects[0];
    for (ULONG i = 1; i < count; ++i) {
      u.left = std::min(u.left, rects[i].left);
      u.top = std::min(u.top, rects[i].top);
      u.right = std::max(u.right, rects[i].right);
      u.bottom = std::max(u.bottom, rects[i].bottom);
    }
    c->co.rclBounds = u;
  }
  // Gives CLIPOBJ_bEnum a list to walk, in the order given, even before CLIPOBJ_cEnumStart is
  // called.
  c->order = c->rects;
  std::lock_guard<std::mutex> g(TableLock());
  Clip* raw = c.get();
  return static_cast<CLIPOBJ*>(Register(&raw->co, std::move(c)));
}

WINPLAT_API ULONG WINAPI CLIPOBJ_cEnumStart(CLIPOBJ* pco, BOOL bAll, ULONG iType, ULONG iDirection, ULONG cLimit) {
  (void)bAll;
  std::lock_guard<std::mutex> g(TableLock());
  Clip* c = Find<Clip>(pco, Kind::Clip);
  if (!c || iType != CT_RECTANGLES || iDirection > CD_ANY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0xFFFFFFFF;
  }
  // Each start begins again from the given order, so an earlier sort does not affect ties or
  // CD_ANY.
  c->order = c->rects;
  if (c->co.iDComplexity == DC_TRIVIAL) c->order.assign(1, c->co.rclBounds);
  if (iDirection != CD_ANY) {
    const bool up = (iDirection & CD_UPWARDS) != 0;
    const bool left = (iDirection & CD_LEFTWARDS) != 0;
    std::stable_sort(c->order.begin(), c->order.end(), [&](const RECTL& a, const RECTL& b) {
      // Rows come first, then position within a row. For corners (top, left) of (0,5), (0,0) and
      // (9,0), down and right gives (0,0), (0,5), (9,0); up and left gives (9,0), (0,5), (0,0).
      if (a.top != b.top) return up ? a.top > b.top : a.top < b.top;
      return left ? a.left > b.left : a.left < b.left;
    });
  }
  c->cursor = 0;
  const ULONG n = static_cast<ULONG>(c->order.size());
  // With a limit, a larger count is reported as 0xFFFFFFFF: 5 rectangles and cLimit 4 give that
  // value, cLimit 0 gives 5. The enumeration is ready either way.
  return (cLimit != 0 && n > cLimit) ? 0xFFFFFFFF : n;
}

WINPLAT_API BOOL WINAPI CLIPOBJ_bEnum(CLIPOBJ* pco, ULONG cj, ULONG* pul) {
  std::lock_guard<std::mutex> g(TableLock());
  Clip* c = Find<Clip>(pco, Kind::Clip);
  if (!c || !pul || cj < sizeof(ULONG)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Only whole rectangles that fit behind the count are written: never more than cj bytes.
  const size_t room = (cj - sizeof(ULONG)) / sizeof(RECTL);
  const size_t left = c->order.size() - std::min(c->cursor, c->order.size());
  const size_t n = std::min(room, left);
  ENUMRECTS* er = reinterpret_cast<ENUMRECTS*>(pul);
  er->c = static_cast<ULONG>(n);
  RECTL* out = reinterpret_cast<RECTL*>(reinterpret_cast<BYTE*>(pul) + sizeof(ULONG));
  for (size_t i = 0; i < n; ++i) out[i] = c->order[c->cursor + i];
  c->cursor += n;
  // With no room at all the enumeration cannot advance: answer FALSE so that a loop ends.
  return (n > 0 && c->cursor < c->order.size()) ? TRUE : FALSE;
}

WINPLAT_API PATHOBJ* WINAPI CLIPOBJ_ppoGetPath(CLIPOBJ* pco) {
  std::lock_guard<std::mutex> g(TableLock());
  Clip* c = Find<Clip>(pco, Kind::Clip);
  if (!c) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Every call registers a new path, separate from the clip, so later changes to one do not reach
  // the other.
  Path* p = NewPathLocked(0);
  const std::vector<RECTL> rs = c->co.iDComplexity == DC_TRIVIAL ? std::vector<RECTL>{c->co.rclBounds} : c->rects;
  for (const RECTL& r : rs) AddRectFigure(p, LTOFX(r.left), LTOFX(r.top), LTOFX(r.right), LTOFX(r.bottom));
  p->Recount();
  return &p->po;
}

// The caller must hold the table lock. The rectangles are copied in the order given, not in that
// of a running enumeration, and the cursor is left untouched.
bool wp::ddi::ClipInfoLocked(CLIPOBJ* pco, ClipInfo* out) {
  Clip* c = Find<Clip>(pco, Kind::Clip);
  if (!c) return false;
  out->complexity = c->co.iDComplexity;
  out->bounds = c->co.rclBounds;
  out->rects = c->co.iDComplexity == DC_RECT ? std::vector<RECTL>{c->co.rclBounds} : c->rects;
  return true;
}
