// Trackbar and up-down controls. A trackbar moves itself and then tells its parent; an up-down
// control asks with UDN_DELTAPOS first, then moves and sends the scroll message.
#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "core.h"
#include "user/paint.h"
#include "user/user_internal.h"
#include "commctrl.h"

namespace wp::user {

namespace {

// ---- Trackbar ----

struct TrackState : ControlState {
  // Both ends belong to the range. The messages that move an end also pull pos along, so a
  // narrower range does not leave it outside.
  LONG min = 0, max = 100, pos = 0;
  // line is the step of the arrow keys; page is the step of Page Up, Page Down and a click beside
  // the thumb.
  LONG line = 1, page = 20;
  LONG freq = 1;
  // Kept in order of arrival, unsorted and with duplicates. The marks at the two ends are not
  // stored; TBM_GETNUMTICS adds them.
  std::vector<LONG> tics;
  // True from a press on the thumb until the button is released or the capture is lost.
  bool dragging = false;
};

// Creates the state on first use. The cast is unchecked, so call this only for a trackbar window;
// TrackbarProc calls it before CommonControlMessage, so that the derived object is already in
// place.
TrackState& TrackOf(Window& w) {
  if (!w.ctl) w.ctl = std::make_unique<TrackState>();
  return static_cast<TrackState&>(*w.ctl);
}

bool TrackVertical(const Window& w) { return (w.style & TBS_VERT) != 0; }

// Thumb size along the track in pixels. Half of it also sets the end margins and the reach of the
// hit test, so these change together.
constexpr LONG kThumb = 10;

LONG TrackLength(const Window& w) {
  RECT c = ClientRectOf(w);
  return TrackVertical(w) ? c.bottom : c.right;
}

// Channel from kThumb/2 + 4 to length - that; the thumb's centre marks the position.
LONG PosToPixel(const Window& w, const TrackState& s, LONG pos) {
  // The margin a is 10 / 2 + 4 = 9. A track 118 pixels long gives b = 109, which leaves 100 pixels
  // of travel.
  LONG a = kThumb / 2 + 4, b = TrackLength(w) - a;
  // An empty range would divide by zero below, and a window shorter than both margins has no
  // travel.
  if (s.max <= s.min || b <= a) return a;
  // With 100 pixels of travel and a range of 0 to 100, position 20 lies at 9 + 20 = 29. The
  // product is taken in 64 bits because a wide range would overflow a LONG.
  return a + static_cast<LONG>(static_cast<int64_t>(b - a) * (pos - s.min) / (s.max - s.min));
}

LONG PixelToPos(const Window& w, const TrackState& s, LONG px) {
  LONG a = kThumb / 2 + 4, b = TrackLength(w) - a;
  if (s.max <= s.min || b <= a) return s.min;
  // A drag may run past either end; clamping turns that into min or max and keeps the sum below
  // from going negative.
  px = std::clamp(px, a, b);
  // Adding half the travel rounds to the nearest position. With 100 pixels for 0 to 10, pixel 24
  // gives (15 * 10 + 50) / 100 = 2, where plain division would give 1.
  return s.min + static_cast<LONG>((static_cast<int64_t>(px - a) * (s.max - s.min) + (b - a) / 2) / (b - a));
}

// Only the two thumb codes carry the position, cut to 16 bits by MAKEWPARAM. For the other codes
// the parent has to ask with TBM_GETPOS.
void TrackTell(const Window& w, int code, LONG pos) {
  if (!w.parent) return;
  Send(w.parent, TrackVertical(w) ? WM_VSCROLL : WM_HSCROLL,
       MAKEWPARAM(code, (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? pos : 0),
       reinterpret_cast<LPARAM>(w.handle));
}

// Takes an unclamped target, so callers may add or subtract a step freely. The position is stored
// before the parent is told, so a TBM_GETPOS from its handler sees the new value. The message goes
// out even if clamping left the position as it was.
void TrackMove(const WindowPtr& w, TrackState& s, int code, LONG to) {
  s.pos = std::clamp(to, s.min, s.max);
  InvalidateWhole(*w, false);
  TrackTell(*w, code, s.pos);
}

}  // namespace

LRESULT CALLBACK TrackbarProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  TrackState& s = TrackOf(*w);
  LRESULT r;
  // The shared handler looks first; what it answers never reaches the switch below.
  if (CommonControlMessage(*w, msg, wp, lp, &r)) return r;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case TBM_GETPOS: return s.pos;
    case TBM_SETPOS:
      // A position set by the program is stored without telling the parent; only the user's moves
      // go through TrackMove.
      s.pos = std::clamp(static_cast<LONG>(lp), s.min, s.max);
      if (wp) InvalidateWhole(*w, false);
      return 0;
    case TBM_GETRANGEMIN: return s.min;
    case TBM_GETRANGEMAX: return s.max;
    case TBM_SETRANGE:
      // The words are signed 16-bit numbers: a low word of 0xFFF6 means -10. Wider ranges need
      // TBM_SETRANGEMIN and TBM_SETRANGEMAX.
      s.min = static_cast<SHORT>(LOWORD(lp));
      s.max = static_cast<SHORT>(HIWORD(lp));
      // std::clamp needs ordered bounds, so an inverted range counts here as the single value min.
      s.pos = std::clamp(s.pos, s.min, std::max(s.min, s.max));
      return 0;
    case TBM_SETRANGEMIN:
      s.min = static_cast<LONG>(lp);
      s.pos = std::max(s.pos, s.min);
      return 0;
    case TBM_SETRANGEMAX:
      s.max = static_cast<LONG>(lp);
      s.pos = std::min(s.pos, s.max);
      return 0;
    // Answers the previous size, as TBM_SETPAGESIZE does.
    case TBM_SETLINESIZE: return std::exchange(s.line, static_cast<LONG>(lp));
    case TBM_GETLINESIZE: return s.line;
    case TBM_SETPAGESIZE: return std::exchange(s.page, static_cast<LONG>(lp));
    case TBM_GETPAGESIZE: return s.page;
    case TBM_SETTICFREQ:
      // At least 1, because TBM_GETNUMTICS divides by it.
      s.freq = std::max<LONG>(1, static_cast<LONG>(wp));
      return 0;
    case TBM_SETTIC:
      if (lp < s.min || lp > s.max) return FALSE;
      s.tics.push_back(static_cast<LONG>(lp));
      return TRUE;
    case TBM_CLEARTICS:
      s.tics.clear();
      return 0;
    case TBM_GETTIC:
      return (wp < s.tics.size()) ? s.tics[wp] : -1;
    case TBM_GETNUMTICS:
      if (w->style & TBS_NOTICKS) return 0;
      // Counts both ends: 0 to 100 with a frequency of 10 gives 11.
      if (w->style & TBS_AUTOTICKS) return (s.max - s.min) / s.freq + 1;
      return static_cast<LRESULT>(s.tics.size()) + 2;
    // Each key only picks a code and a target; TrackMove does the clamping, so stepping past an
    // end stops there.
    case WM_KEYDOWN: {
      int code;
      LONG to;
      switch (wp) {
        case VK_LEFT:
        case VK_UP: code = TB_LINEUP, to = s.pos - s.line; break;
        case VK_RIGHT:
        case VK_DOWN: code = TB_LINEDOWN, to = s.pos + s.line; break;
        case VK_PRIOR: code = TB_PAGEUP, to = s.pos - s.page; break;
        case VK_NEXT: code = TB_PAGEDOWN, to = s.pos + s.page; break;
        case VK_HOME: code = TB_TOP, to = s.min; break;
        case VK_END: code = TB_BOTTOM, to = s.max; break;
        default: return 0;
      }
      TrackMove(w, s, code, to);
      return 0;
    }
    // Ends the sequence begun by the key press. The keys listed here must match those of
    // WM_KEYDOWN, or the parent would miss the end of a move.
    case WM_KEYUP:
      if (wp == VK_LEFT || wp == VK_UP || wp == VK_RIGHT || wp == VK_DOWN || wp == VK_PRIOR || wp == VK_NEXT ||
          wp == VK_HOME || wp == VK_END)
        TrackTell(*w, TB_ENDTRACK, 0);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(h);
      // Changing the focus sends messages at once, and a handler may destroy this window.
      if (!IsWindow(h)) return 0;
      LONG at = TrackVertical(*w) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp);
      LONG thumb = PosToPixel(*w, s, s.pos);
      // Captured for a click beside the thumb too, so that WM_LBUTTONUP arrives here and sends
      // TB_ENDTRACK even when the mouse has left the window.
      SetCapture(h);
      // With the centre at 29, pixels 24 to 34 count as the thumb. Taking hold of it moves nothing
      // and tells nothing yet.
      if (at >= thumb - kThumb / 2 && at <= thumb + kThumb / 2) {
        s.dragging = true;
        return 0;
      }
      // One page towards the click, not a jump to it: from 50 with a page of 20, a click before
      // the thumb gives 30.
      if (at < thumb)
        TrackMove(w, s, TB_PAGEUP, s.pos - s.page);
      else
        TrackMove(w, s, TB_PAGEDOWN, s.pos + s.page);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s.dragging && GetCapture() == h)
        TrackMove(w, s, TB_THUMBTRACK, PixelToPos(*w, s, TrackVertical(*w) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp)));
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != h) return 0;
      // Remembered first, because ReleaseCapture sends WM_CAPTURECHANGED, which clears the flag as
      // well.
      bool drag = s.dragging;
      s.dragging = false;
      ReleaseCapture();
      if (drag) TrackMove(w, s, TB_THUMBPOSITION, PixelToPos(*w, s, TrackVertical(*w) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp)));
      // The parent may have destroyed the control while handling TB_THUMBPOSITION.
      if (IsWindow(h)) TrackTell(*w, TB_ENDTRACK, 0);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture to another window ends the drag; the last tracked position stays.
      s.dragging = false;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HBRUSH back = CtlColor(*w, WM_CTLCOLORSTATIC);
      if (dc && IsWindow(h)) {
        const RECT c = ClientRectOf(*w);
        FillWith(dc, c, back);
        PaintTrackbar(dc, c, TrackVertical(*w), s.min, s.max, s.pos);
      }
      // Pairs with BeginPaint even when nothing was drawn.
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

// A point for a scripted drag of the trackbar's thumb: its centre now, or where `pos` lies.
bool TrackbarPoint(HWND h, LONG pos, bool current, POINT* pt) {
  WindowPtr w = GetQuiet(h);
  // The kind is checked before TrackOf, whose cast would misread another control's state.
  if (!w || w->cls->kind != CtlKind::Trackbar) return false;
  TrackState& s = TrackOf(*w);
  LONG px = PosToPixel(*w, s, current ? s.pos : std::clamp(pos, s.min, s.max));
  RECT c = ClientRectOf(*w);
  *pt = TrackVertical(*w) ? POINT{c.right / 2, px} : POINT{px, c.bottom / 2};
  return true;
}

// ---- Up-down ----

namespace {

struct UpDownState : ControlState {
  // min may exceed max, as it does here. Code that needs bounds orders the two first, and Step
  // turns the direction round.
  int min = 100, max = 0, pos = 0;  // the documented default range runs from 100 down to 0
  // Not owned, and may be destroyed at any time, so it is checked with IsWindow before use.
  HWND buddy = nullptr;
  UINT base = 10;
  int pressed = 0;  // +1 up arrow, -1 down arrow, 0 none
};

UpDownState& UdOf(Window& w) {
  if (!w.ctl) w.ctl = std::make_unique<UpDownState>();
  return static_cast<UpDownState&>(*w.ctl);
}

bool Horizontal(const Window& w) { return (w.style & UDS_HORZ) != 0; }

// Buddies with UDS_ARROWKEYS hand their arrow keys to the up-down control.
struct BuddyLink {
  // Also marks who owns the link: SetBuddy undoes it only for this control.
  HWND updown;
  // The procedure BuddyProc replaced. It gets the messages not used here and is put back when the
  // link ends.
  WNDPROC prev;
};
// Keyed by the buddy's handle, so a buddy has one link at most. The map is never freed and so can
// still be used while statics are destroyed at exit.
std::map<HWND, BuddyLink>& Buddies() {
  static auto* m = new std::map<HWND, BuddyLink>();
  return *m;
}

void ShowInBuddy(Window& w, UpDownState& s) {
  if (!(w.style & UDS_SETBUDDYINT) || !s.buddy || !IsWindow(s.buddy)) return;
  char text[32];
  // Hexadecimal shows 255 as 0xFF. In decimal, -12345 becomes -12,345 unless UDS_NOTHOUSANDS is
  // set, and %03d keeps the zeros of 1,005.
  if (s.base == 16)
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(s.pos));
  else if (!(w.style & UDS_NOTHOUSANDS) && std::abs(s.pos) >= 1000)
    std::snprintf(text, sizeof text, "%s%d,%03d", s.pos < 0 ? "-" : "", std::abs(s.pos) / 1000, std::abs(s.pos) % 1000);
  else
    std::snprintf(text, sizeof text, "%d", s.pos);
  std::u16string t = FromUtf8(text);
  SetWindowTextW(s.buddy, t.c_str());
}

// Reads the buddy's number back (UDS_SETBUDDYINT); false when it is not one.
bool ReadBuddy(Window& w, UpDownState& s, int* value) {
  // Without a buddy to read, the stored position is the answer and counts as a success.
  if (!(w.style & UDS_SETBUDDYINT) || !s.buddy || !IsWindow(s.buddy)) {
    *value = s.pos;
    return true;
  }
  WCHAR buf[32];
  GetWindowTextW(s.buddy, buf, 32);
  std::string digits;
  // Drops the separators ShowInBuddy writes, so 1,234 reads as 1234. A character outside ASCII
  // becomes a question mark, which makes the parse fail.
  for (const WCHAR* p = buf; *p; ++p)
    if (*p != u',' && *p != u' ') digits.push_back(static_cast<char>(*p < 128 ? *p : '?'));
  char* end = nullptr;
  // Base 16 also accepts the 0x prefix that ShowInBuddy writes.
  long v = std::strtol(digits.c_str(), &end, s.base == 16 ? 16 : 10);
  // Text left over, as in 12a, fails the whole read and leaves *value untouched.
  if (digits.empty() || *end) return false;
  *value = static_cast<int>(v);
  return true;
}

// One step of the user's: UDN_DELTAPOS first (the parent may refuse or change the step), then
// the new position and the scroll message.
void Step(const WindowPtr& w, UpDownState& s, int direction) {
  // Starts from the number in the buddy, which the user may have edited; if it cannot be read, the
  // stored position stays in cur.
  int cur = s.pos;
  ReadBuddy(*w, s, &cur);
  // The up arrow moves towards max. In the default range of 100 down to 0 it therefore takes 50 to
  // 49.
  int delta = (s.max >= s.min) ? direction : -direction;
  NMUPDOWN nm{};
  nm.iPos = cur;
  nm.iDelta = delta;
  HWND h = w->handle;
  if (NotifyParentHdr(*w, &nm.hdr, UDN_DELTAPOS)) return;
  // The parent's handler may have destroyed the control.
  if (!IsWindow(h)) return;
  int lo = std::min(s.min, s.max), hi = std::max(s.min, s.max);
  // Uses nm.iDelta rather than delta, because the parent may have rewritten it.
  int next = cur + nm.iDelta;
  // In a range of 0 to 10, a step up from 10 gives 11, which wraps to 0 with UDS_WRAP and
  // otherwise stays at 10. Wrapping goes to the far end itself, whatever the overshoot.
  if (next < lo || next > hi) {
    if (w->style & UDS_WRAP)
      next = next < lo ? hi : lo;
    else
      next = std::clamp(next, lo, hi);
  }
  // Stored and shown before the scroll message, so that the parent finds the new value in both
  // places.
  s.pos = next;
  ShowInBuddy(*w, s);
  if (w->parent)
    Send(w->parent, Horizontal(*w) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, s.pos),
         reinterpret_cast<LPARAM>(h));
}

LRESULT CALLBACK BuddyProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = Buddies().find(h);
  if (it == Buddies().end()) return DefWindowProcW(h, msg, wp, lp);
  // Copied, because the entry may be erased before link.prev is called below.
  BuddyLink link = it->second;
  if (msg == WM_KEYDOWN && (wp == VK_UP || wp == VK_DOWN) && IsWindow(link.updown)) {
    if (WindowPtr u = GetQuiet(link.updown)) Step(u, UdOf(*u), wp == VK_UP ? 1 : -1);
    return 0;
  }
  // The last message of a window: the entry must go, or a later window given the same handle would
  // find it.
  if (msg == WM_NCDESTROY) Buddies().erase(h);
  return CallWindowProcW(link.prev, h, msg, wp, lp);
}

// Undoes the old link, takes the new buddy, lines the two up, hooks the arrow keys and shows the
// number. A null buddy only unlinks.
void SetBuddy(Window& w, UpDownState& s, HWND buddy) {
  if (s.buddy) {
    auto it = Buddies().find(s.buddy);
    // The link may belong to another up-down control with the same buddy; then it is left alone.
    if (it != Buddies().end() && it->second.updown == w.handle) {
      if (IsWindow(s.buddy)) SetWindowLongPtrW(s.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.prev));
      Buddies().erase(it);
    }
  }
  s.buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
  // An aligned control sits inside the buddy's right or left edge, as tall as the buddy, and the
  // buddy gives up that width.
  if (s.buddy && (w.style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) && GetParent(s.buddy) == w.parent) {
    RECT b;
    GetWindowRect(s.buddy, &b);
    // GetWindowRect answers in screen coordinates, while SetWindowPos wants the parent's. The RECT
    // is mapped as two points.
    MapWindowPoints(nullptr, w.parent, reinterpret_cast<POINT*>(&b), 2);
    // With a buddy from 100 to 200 and a control 16 wide, right alignment puts the control at 184
    // and leaves the buddy 100 to 184; left alignment puts it at 100 and the buddy at 116.
    const LONG width = std::min<LONG>(w.rect.right - w.rect.left, b.right - b.left);
    const bool right = (w.style & UDS_ALIGNRIGHT) != 0;
    const LONG x = right ? b.right - width : b.left;
    SetWindowPos(w.handle, nullptr, x, b.top, width, b.bottom - b.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(s.buddy, nullptr, right ? b.left : b.left + width, b.top, b.right - b.left - width, b.bottom - b.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A buddy already hooked is not hooked again: BuddyProc would be saved as its own predecessor
  // and call itself without end.
  if (s.buddy && (w.style & UDS_ARROWKEYS) && !Buddies().count(s.buddy)) {
    auto prev = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(s.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc)));
    Buddies()[s.buddy] = BuddyLink{w.handle, prev};
  }
  ShowInBuddy(w, s);
}

}  // namespace

LRESULT CALLBACK UpDownProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  UpDownState& s = UdOf(*w);
  switch (msg) {
    case WM_CREATE:
      // Takes the sibling just before this one in Z order as the buddy.
      if ((w->style & UDS_AUTOBUDDY) && w->parent) {
        HWND prev = GetWindow(h, GW_HWNDPREV);
        if (prev) SetBuddy(*w, s, prev);
      }
      return 0;
    case UDM_SETRANGE:
      // The low word is the upper end here, the reverse of TBM_SETRANGE. Both are signed 16-bit
      // numbers.
      s.max = static_cast<SHORT>(LOWORD(lp));
      s.min = static_cast<SHORT>(HIWORD(lp));
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(s.max), static_cast<WORD>(s.min));
    case UDM_SETRANGE32:
      s.min = static_cast<int>(wp);
      s.max = static_cast<int>(lp);
      return 0;
    case UDM_GETRANGE32:
      // Either pointer may be null when the caller wants only one end.
      if (wp) *reinterpret_cast<int*>(wp) = s.min;
      if (lp) *reinterpret_cast<int*>(lp) = s.max;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      int old = s.pos;
      int v = msg == UDM_SETPOS ? static_cast<SHORT>(LOWORD(lp)) : static_cast<int>(lp);
      // The ends are ordered first because the default range is inverted and std::clamp needs low
      // before high.
      s.pos = std::clamp(v, std::min(s.min, s.max), std::max(s.min, s.max));
      ShowInBuddy(*w, s);
      return old;
    }
    case UDM_GETPOS: {
      int v;
      bool ok = ReadBuddy(*w, s, &v);
      // A number typed into the buddy becomes the position when it is asked for.
      if (ok) s.pos = v;
      // A high word of 1 says the buddy held no number; the low word is then the last known
      // position.
      return MAKELONG(static_cast<WORD>(s.pos), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      int v;
      bool ok = ReadBuddy(*w, s, &v);
      if (ok) s.pos = v;
      // The flag reports an error, so it is TRUE when the read failed.
      if (lp) *reinterpret_cast<BOOL*>(lp) = ok ? FALSE : TRUE;
      return s.pos;
    }
    case UDM_SETBUDDY: {
      HWND old = s.buddy;
      SetBuddy(*w, s, reinterpret_cast<HWND>(wp));
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(s.buddy);
    case UDM_SETBASE: {
      if (wp != 10 && wp != 16) return 0;
      UINT old = s.base;
      s.base = static_cast<UINT>(wp);
      ShowInBuddy(*w, s);
      return old;
    }
    case UDM_GETBASE:
      return s.base;
    case WM_LBUTTONDOWN:
    // A quick second press can arrive as a double click and must step as well.
    case WM_LBUTTONDBLCLK: {
      RECT c = ClientRectOf(*w);
      // The up arrow is the upper half (the right half of a horizontal one).
      bool up = Horizontal(*w) ? GET_X_LPARAM(lp) >= c.right / 2 : GET_Y_LPARAM(lp) < c.bottom / 2;
      s.pressed = up ? 1 : -1;
      SetCapture(h);
      Step(w, s, s.pressed);
      return 0;
    }
    case WM_LBUTTONUP:
      if (GetCapture() != h) return 0;
      s.pressed = 0;
      ReleaseCapture();
      // Losing the capture sends messages, so the window is checked again before its parent is
      // told.
      if (w->parent && IsWindow(h))
        Send(w->parent, Horizontal(*w) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, s.pos),
             reinterpret_cast<LPARAM>(h));
      return 0;
    case WM_KEYDOWN:
      if ((w->style & UDS_ARROWKEYS) && (wp == VK_UP || wp == VK_DOWN)) Step(w, s, wp == VK_UP ? 1 : -1);
      return 0;
    case WM_DESTROY:
      // Gives the buddy its own procedure back while this handle is still valid.
      SetBuddy(*w, s, nullptr);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (dc) PaintUpDown(dc, ClientRectOf(*w), Horizontal(*w), s.pressed, !IsWindowEnabled(h));
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wp::user
