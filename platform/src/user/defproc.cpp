// The default window procedure and what the controls share of it.
#include <algorithm>

#include "core.h"
#include "user/paint.h"
#include "user/user_internal.h"

namespace wp::user {

// A true return means *result holds the answer and the caller can return it at once. On false,
// *result is left untouched and the message is still the caller's to handle.
bool CommonControlMessage(Window& w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  switch (msg) {
    case WM_SETFONT:
      // The handle is stored as given, neither copied nor deleted here, so the font has to outlive
      // its use by the window.
      w.font = reinterpret_cast<HFONT>(wp);
      if (LOWORD(lp)) InvalidateWhole(w, true);
      *result = 0;
      return true;
    case WM_GETFONT:
      *result = reinterpret_cast<LRESULT>(w.font);
      return true;
    default:
      return false;
  }
}

// The BeginPaint and EndPaint pair validates the update region; without it the window would go on
// receiving WM_PAINT. A ctlColorMsg of 0 skips the colour query.
void PlainPaint(Window& w, UINT ctlColorMsg) {
  PAINTSTRUCT ps;
  BeginPaint(w.handle, &ps);
  if (ctlColorMsg) CtlColor(w, ctlColorMsg);
  EndPaint(w.handle, &ps);
}

}  // namespace wp::user

using namespace wp::user;

WINPLAT_API LRESULT WINAPI DefWindowProcW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
      // lpszName may be an ordinal packed into the pointer, which must not be read as a string.
      // TRUE lets the creation go on.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = std::u16string(wp::WView(cs->lpszName));
      return TRUE;
    }
    case WM_SETTEXT:
      w->text = lp ? std::u16string(wp::WView(reinterpret_cast<LPCWSTR>(lp))) : std::u16string();
      InvalidateWhole(*w, true);
      return TRUE;
    case WM_GETTEXT:
      // The count is clamped before it becomes an int: 0xFFFFFFFF turns into 0x7FFFFFFF instead of
      // -1.
      return CopyOut(w->text, reinterpret_cast<LPWSTR>(lp), static_cast<int>(std::min<WPARAM>(wp, 0x7FFFFFFF)));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(h);
      return 0;
    case WM_PAINT:
      PlainPaint(*w, 0);
      return 0;
    case WM_ERASEBKGND: {
      // The class brush, or a system colour given as its index + 1.
      HBRUSH b = w->cls->background;
      if (!b || !wp) return 0;
      const auto v = reinterpret_cast<uintptr_t>(b);
      // The handle value 6 selects index 5, COLOR_WINDOW; a value above 31 is used as a real
      // brush.
      if (v >= 1 && v <= 31) b = GetSysColorBrush(static_cast<int>(v - 1));
      RECT c = ClientRectOf(*w);
      FillRect(reinterpret_cast<HDC>(wp), &c, b);
      return 1;
    }
    case WM_SETREDRAW:
      w->redraw = wp != 0;
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_MOUSEACTIVATE:
      if (w->parent) {
        // The parent is asked first and its nonzero answer wins, so with nested windows the
        // outermost decision prevails.
        LRESULT r = Send(w->parent, WM_MOUSEACTIVATE, wp, lp);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR:
      if (w->parent && Send(w->parent, WM_SETCURSOR, wp, lp)) return TRUE;
      if (LOWORD(lp) == HTCLIENT && w->cls->cursor) SetCursor(w->cls->cursor);
      return FALSE;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) SetFocus(h);
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_SYSCOMMAND:
      // The low four bits of wp are reserved for the system and masked off: 0xF063 still compares
      // equal to SC_CLOSE, 0xF060.
      if ((wp & 0xFFF0) == SC_CLOSE) Send(h, WM_CLOSE, 0, 0);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
      if (pos && !(pos->flags & SWP_NOSIZE)) {
        RECT c = ClientRectOf(*w);
        // WM_SIZE and WM_MOVE are derived from this message, so a window procedure that keeps
        // WM_WINDOWPOSCHANGED to itself does not get them from here.
        Send(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
      }
      if (pos && !(pos->flags & SWP_NOMOVE)) Send(h, WM_MOVE, 0, MAKELPARAM(w->rect.left, w->rect.top));
      return 0;
    }
    case WM_RBUTTONUP: {
      // The right button's release asks for the context menu, at the screen position.
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // The mouse message carries client coordinates, while WM_CONTEXTMENU expects screen
      // coordinates.
      ClientToScreen(h, &pt);
      Send(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(pt.x, pt.y));
      return 0;
    }
    case 0x004D: {
      // The help key: WM_HELP for the window that has the focus, handed up to its parents.
      HELPINFO hi{sizeof(HELPINFO), HELPINFO_WINDOW, static_cast<int>(w->id), h, 0, {}};
      GetCursorPos(&hi.MousePos);
      Send(h, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
      return 0;
    }
    case WM_HELP:
    case WM_CONTEXTMENU:
      // A child hands these on to its parent.
      if (w->style & WS_CHILD) return Send(w->parent, msg, wp, lp);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(
          GetSysColorBrush(msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE));
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      // -1 tells the list box to carry out its own default action for the key.
      return -1;
    case WM_NOTIFYFORMAT:
      return 2;  // NFR_UNICODE
    case WM_QUERYDRAGICON:
      return 0;
    default:
      return 0;
  }
}
