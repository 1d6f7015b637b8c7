// SCROLLBAR controls and the scroll bars of windows. A scroll bar reports what the user did and
// leaves its position to the owner, as documented; only SetScrollInfo and friends move it.
#include <algorithm>

#include "user/paint.h"
#include "user/user_internal.h"

namespace wp::user {

namespace {

// Per-control state, kept in Window::ctl. part is set by a press and goes back to -1 on release or
// loss of capture, so a value of 0 or more means a press is in progress.
struct BarState : ControlState {
  ScrollState bar;
  int part = -1;  // the part pressed (SB_LINEUP ... SB_THUMBTRACK), -1 when none
};

// Creates the state on first use. The cast is unchecked, so call it only for scroll bar windows;
// ScrollBarPoint tests the class kind first for this reason.
BarState& StateOf(Window& w) {
  if (!w.ctl) w.ctl = std::make_unique<BarState>();
  return static_cast<BarState&>(*w.ctl);
}

bool Vertical(const Window& w) { return (w.style & SBS_VERT) != 0; }

// The last position the thumb can reach, where the final page is in view. For 0..99 with page 10
// it is 99 - 9 = 90; a page of 0 or 1 gives 99.
int MaxPos(const ScrollState& s) { return s.max - std::max<int>(static_cast<int>(s.page) - 1, 0); }

// Geometry along the bar: arrows at both ends, the thumb in the track between.
struct Geometry {
  LONG length, arrow, trackStart, trackEnd, thumbStart, thumbEnd;
};

// Example: a vertical bar 200 long with arrows of 17 has its track at 17..183, 166 long. With
// range 0..99, page 10 and pos 45 the thumb is 166 * 10 / 100 = 16 long, offset by 150 * 45 / 90 =
// 75, so it covers 92..108.
Geometry GeometryOf(const Window& w, const ScrollState& s) {
  RECT c = ClientRectOf(w);
  Geometry g{};
  g.length = Vertical(w) ? c.bottom : c.right;
  // Half the length is the cap, so on a short bar the two arrows meet but never overlap.
  g.arrow = std::min<LONG>(Vertical(w) ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), g.length / 2);
  g.trackStart = g.arrow;
  g.trackEnd = g.length - g.arrow;
  LONG track = std::max<LONG>(g.trackEnd - g.trackStart, 0);
  int range = s.max - s.min + 1;
  // A thumb proportional to the page is at least 8 long so that it can still be grabbed; without a
  // page it is as long as an arrow.
  LONG thumb = (s.page && range > 0) ? std::max<LONG>(MulDivish(track, static_cast<LONG>(s.page), range), 8)
                                     : std::min<LONG>(g.arrow, track);
  int span = MaxPos(s) - s.min;
  LONG off = span > 0 ? MulDivish(track - thumb, s.pos - s.min, span) : 0;
  g.thumbStart = g.trackStart + off;
  g.thumbEnd = g.thumbStart + thumb;
  return g;
}

// The arrows are tested first, so the later tests only see points in the track. Ends are
// exclusive: a point at thumbEnd is already SB_PAGEDOWN. The codes also serve horizontal bars,
// where left and right share the values of up and down.
int PartAt(const Geometry& g, LONG at) {
  if (at < g.trackStart) return SB_LINEUP;
  if (at >= g.trackEnd) return SB_LINEDOWN;
  if (at < g.thumbStart) return SB_PAGEUP;
  if (at >= g.thumbEnd) return SB_PAGEDOWN;
  return SB_THUMBTRACK;
}

// Takes `at` as the middle of the thumb. On the bar of GeometryOf's example, 100 gives the offset
// 100 - 17 - 8 = 75 and the position 75 * 90 / 150 = 45.
int PosAt(const Window& w, const ScrollState& s, LONG at) {
  Geometry g = GeometryOf(w, s);
  LONG room = (g.trackEnd - g.trackStart) - (g.thumbEnd - g.thumbStart);
  // A thumb that fills the track cannot move; returning here also keeps the bounds of the clamp
  // below in order.
  if (room <= 0) return s.min;
  LONG off = std::clamp<LONG>(at - g.trackStart - (g.thumbEnd - g.thumbStart) / 2, 0, room);
  return s.min + static_cast<int>(MulDivish(off, MaxPos(s) - s.min, room));
}

// Sent, not posted, so the owner's handler runs before this returns and may move or destroy the
// bar. The message has only 16 bits for pos: 70000 arrives as 4464. Callers therefore store
// trackPos first, and the owner can read it whole with SIF_TRACKPOS.
void Tell(const Window& w, int code, int pos) {
  if (!w.parent) return;
  Send(w.parent, Vertical(w) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(w.handle));
}

}  // namespace

// Multiplies in 64 bits, since a product such as 100000 * 50000 overflows a LONG. The result is
// truncated, and a zero divisor gives 0.
LONG MulDivish(LONG a, LONG b, LONG c) { return c ? static_cast<LONG>(static_cast<int64_t>(a) * b / c) : 0; }

// The inner max matters when the page exceeds the range: SBM_SETRANGE to 0..9 with page 50 kept
// makes MaxPos -40, and std::clamp needs an upper bound no lower than s.min.
int ClampScrollPos(const ScrollState& s, int pos) { return std::clamp(pos, s.min, std::max(s.min, MaxPos(s))); }

// Applies a SCROLLINFO to a bar; answers the new position.
int ApplyScrollInfo(ScrollState& s, const SCROLLINFO& si) {
  // The range goes first because the page is capped by it, and the position by both.
  if (si.fMask & SIF_RANGE) {
    s.min = si.nMin;
    s.max = si.nMax;
  }
  if (si.fMask & SIF_PAGE) s.page = std::min<UINT>(si.nPage, static_cast<UINT>(std::max(s.max - s.min + 1, 0)));
  if (si.fMask & SIF_POS) s.pos = si.nPos;
  // Runs whatever the mask says, since a new range or page alone can push the old position out:
  // pos 95 in 0..99 becomes 90 once the page is 10.
  s.pos = ClampScrollPos(s, s.pos);
  return s.pos;
}

// Writes only the fields the mask asks for; the others keep the caller's values.
void FillScrollInfo(const ScrollState& s, SCROLLINFO* si) {
  if (si->fMask & SIF_RANGE) si->nMin = s.min, si->nMax = s.max;
  if (si->fMask & SIF_PAGE) si->nPage = s.page;
  if (si->fMask & SIF_POS) si->nPos = s.pos;
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = s.trackPos;
}

// A point on a scroll bar's part, for scripted input (client coordinates).
bool ScrollBarPoint(HWND h, int action, int pos, POINT* pt) {
  WindowPtr w = GetQuiet(h);
  if (!w || w->cls->kind != CtlKind::ScrollBar) return false;
  BarState& st = StateOf(*w);
  Geometry g = GeometryOf(*w, st.bar);
  LONG at;
  switch (action) {
    case SB_LINEUP: at = g.trackStart / 2; break;
    case SB_LINEDOWN: at = (g.trackEnd + g.length) / 2; break;
    case SB_PAGEUP: at = (g.trackStart + g.thumbStart) / 2; break;
    case SB_PAGEDOWN: at = (g.thumbEnd + g.trackEnd) / 2; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // INT32_MIN asks for the thumb where it is now, which is the point to press before a drag.
      if (pos == INT32_MIN) {
        at = (g.thumbStart + g.thumbEnd) / 2;
        break;
      }
      // The reverse of PosAt: the point where the thumb's middle must be for `pos`. With
      // GeometryOf's example bar, 60 gives 17 + 8 + 150 * 60 / 90 = 125, which PosAt turns back
      // into 60.
      LONG room = (g.trackEnd - g.trackStart) - (g.thumbEnd - g.thumbStart);
      int span = MaxPos(st.bar) - st.bar.min;
      at = g.trackStart + (g.thumbEnd - g.thumbStart) / 2 +
           (span > 0 ? MulDivish(room, ClampScrollPos(st.bar, pos) - st.bar.min, span) : 0);
      break;
    }
    default: return false;
  }
  RECT c = ClientRectOf(*w);
  *pt = Vertical(*w) ? POINT{c.right / 2, at} : POINT{at, c.bottom / 2};
  return true;
}

// The mouse and key cases only report to the parent and never change s.pos; the SBM_ messages do
// that. A press records the part and takes the capture, moves update trackPos, and the release
// ends both.
LRESULT CALLBACK ScrollBarProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  BarState& st = StateOf(*w);
  ScrollState& s = st.bar;
  switch (msg) {
    case WM_GETDLGCODE:
      // Makes a dialog leave the arrow keys to the bar instead of moving the focus with them.
      return DLGC_WANTARROWS;
    case SBM_SETPOS: {
      int old = s.pos;
      s.pos = ClampScrollPos(s, static_cast<int>(wp));
      if (lp) InvalidateWhole(*w, false);
      return old;
    }
    case SBM_GETPOS:
      return s.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = s.pos;
      s.min = static_cast<int>(wp);
      s.max = static_cast<int>(lp);
      s.pos = ClampScrollPos(s, s.pos);
      InvalidateWhole(*w, false);
      return old;
    }
    case SBM_GETRANGE:
      if (wp) *reinterpret_cast<int*>(wp) = s.min;
      if (lp) *reinterpret_cast<int*>(lp) = s.max;
      return 0;
    case SBM_SETSCROLLINFO: {
      auto* si = reinterpret_cast<const SCROLLINFO*>(lp);
      if (!si) return s.pos;
      int pos = ApplyScrollInfo(s, *si);
      if (wp) InvalidateWhole(*w, false);
      return pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* si = reinterpret_cast<SCROLLINFO*>(lp);
      if (!si) return FALSE;
      FillScrollInfo(s, si);
      return TRUE;
    }
    case SBM_ENABLE_ARROWS:
      s.disabledArrows = static_cast<UINT>(wp);
      InvalidateWhole(*w, false);
      return TRUE;
    case WM_LBUTTONDOWN:
    // A quick second click arrives as a double click and must count as another press.
    case WM_LBUTTONDBLCLK: {
      if (s.disabledArrows == ESB_DISABLE_BOTH) return 0;
      Geometry g = GeometryOf(*w, s);
      LONG at = Vertical(*w) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp);
      st.part = PartAt(g, at);
      // With the capture, moves and the release still arrive when the pointer leaves the bar.
      SetCapture(h);
      if (st.part == SB_THUMBTRACK) {
        s.trackPos = s.pos;
        return 0;
      }
      if ((st.part == SB_LINEUP && (s.disabledArrows & ESB_DISABLE_LTUP)) ||
          (st.part == SB_LINEDOWN && (s.disabledArrows & ESB_DISABLE_RTDN)))
        return 0;
      Tell(*w, st.part, 0);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (st.part == SB_THUMBTRACK && GetCapture() == h) {
        s.trackPos = PosAt(*w, s, Vertical(*w) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp));
        Tell(*w, SB_THUMBTRACK, s.trackPos);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != h) return 0;
      // ReleaseCapture can bring WM_CAPTURECHANGED, which clears st.part, so the part is copied
      // first.
      int part = st.part;
      st.part = -1;
      ReleaseCapture();
      if (part == SB_THUMBTRACK) {
        s.trackPos = PosAt(*w, s, Vertical(*w) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp));
        Tell(*w, SB_THUMBPOSITION, s.trackPos);
      }
      // The owner may have destroyed the bar while handling SB_THUMBPOSITION, so the handle is
      // tested again.
      if (IsWindow(h) && part >= 0) Tell(*w, SB_ENDSCROLL, 0);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture drops the press; a later move or release then reports nothing.
      st.part = -1;
      return 0;
    case WM_KEYDOWN: {
      int code;
      switch (wp) {
        case VK_UP:
        case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return 0;
      }
      Tell(*w, code, 0);
      return 0;
    }
    case WM_KEYUP:
      // Must list the same keys as WM_KEYDOWN, so that each reported key is followed by
      // SB_ENDSCROLL.
      if (wp == VK_UP || wp == VK_DOWN || wp == VK_LEFT || wp == VK_RIGHT || wp == VK_PRIOR || wp == VK_NEXT ||
          wp == VK_HOME || wp == VK_END)
        Tell(*w, SB_ENDSCROLL, 0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      CtlColor(*w, WM_CTLCOLORSCROLLBAR);
      if (dc && IsWindow(h)) {
        PaintScrollBar(dc, ClientRectOf(*w), Vertical(*w), s.min, s.max, s.page, s.pos,
                       (w->style & WS_DISABLED) != 0);
      }
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wp::user

using namespace wp::user;

namespace {
// Null for SB_CTL, which callers handle first by a message to the control, and for any unknown
// value.
ScrollState* WindowBar(Window& w, int bar) {
  if (bar == SB_HORZ) return &w.hscroll;
  if (bar == SB_VERT) return &w.vscroll;
  return nullptr;
}
}  // namespace

WINPLAT_API int WINAPI SetScrollInfo(HWND h, int bar, LPCSCROLLINFO si, BOOL redraw) {
  WindowPtr w = Get(h);
  if (!w || !si) return 0;
  if (bar == SB_CTL) return static_cast<int>(Send(h, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(si)));
  ScrollState* s = WindowBar(*w, bar);
  if (!s) return 0;
  return ApplyScrollInfo(*s, *si);
}

WINPLAT_API BOOL WINAPI GetScrollInfo(HWND h, int bar, LPSCROLLINFO si) {
  WindowPtr w = Get(h);
  if (!w || !si) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(Send(h, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(si)));
  ScrollState* s = WindowBar(*w, bar);
  if (!s) return FALSE;
  FillScrollInfo(*s, si);
  return TRUE;
}

WINPLAT_API BOOL WINAPI SetScrollRange(HWND h, int bar, int minPos, int maxPos, BOOL redraw) {
  SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
  // Tested here because SetScrollInfo returns a position, and its 0 does not tell failure from
  // success.
  if (!Get(h)) return FALSE;
  SetScrollInfo(h, bar, &si, redraw);
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetScrollRange(HWND h, int bar, LPINT minPos, LPINT maxPos) {
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(h, bar, &si)) return FALSE;
  if (minPos) *minPos = si.nMin;
  if (maxPos) *maxPos = si.nMax;
  return TRUE;
}

WINPLAT_API int WINAPI SetScrollPos(HWND h, int bar, int pos, BOOL redraw) {
  SCROLLINFO old{sizeof old, SIF_POS, 0, 0, 0, 0, 0};
  // The old position is read before the change, since SetScrollInfo answers the new one.
  if (!GetScrollInfo(h, bar, &old)) return 0;
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(h, bar, &si, redraw);
  return old.nPos;
}

WINPLAT_API int WINAPI GetScrollPos(HWND h, int bar) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(h, bar, &si) ? si.nPos : 0;
}

WINPLAT_API BOOL WINAPI EnableScrollBar(HWND h, UINT bar, UINT arrows) {
  WindowPtr w = Get(h);
  if (!w) return FALSE;
  if (bar == SB_CTL) {
    Send(h, SBM_ENABLE_ARROWS, arrows, 0);
    // A control with both arrows off is disabled as a window too. Turning off just one arrow
    // leaves its enabled state alone.
    if (arrows == ESB_DISABLE_BOTH) EnableWindow(h, FALSE);
    else if (arrows == ESB_ENABLE_BOTH) EnableWindow(h, TRUE);
    return TRUE;
  }
  if (bar == SB_HORZ || bar == SB_BOTH) w->hscroll.disabledArrows = arrows;
  if (bar == SB_VERT || bar == SB_BOTH) w->vscroll.disabledArrows = arrows;
  return TRUE;
}
