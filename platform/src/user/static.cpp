// STATIC: text, pictures, owner-drawn faces and SS_NOTIFY clicks.
#include "user/user_internal.h"

namespace wp::user {

namespace {
struct StaticState : ControlState {
  HANDLE image = nullptr;
  HANDLE icon = nullptr;
};
StaticState& StateOf(Window& w) {
  if (!w.ctl) w.ctl = std::make_unique<StaticState>();
  return static_cast<StaticState&>(*w.ctl);
}
}  // namespace

LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  StaticState& s = StateOf(*w);
  LRESULT r;
  if (CommonControlMessage(*w, msg, wp, lp, &r)) return r;
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (w->style & SS_NOTIFY) NotifyParent(*w, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (w->style & SS_NOTIFY) NotifyParent(*w, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      if (w->style & SS_NOTIFY) NotifyParent(*w, wp ? STN_ENABLE : STN_DISABLE);
      InvalidateWhole(*w, true);
      return 0;
    case STM_SETIMAGE: {
      HANDLE& slot = (wp == IMAGE_ICON || wp == IMAGE_CURSOR) ? s.icon : s.image;
      HANDLE old = slot;
      slot = reinterpret_cast<HANDLE>(lp);
      InvalidateWhole(*w, true);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>((wp == IMAGE_ICON || wp == IMAGE_CURSOR) ? s.icon : s.image);
    case STM_SETICON: {
      HANDLE old = s.icon;
      s.icon = reinterpret_cast<HANDLE>(wp);
      InvalidateWhole(*w, true);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(s.icon);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if ((w->style & SS_TYPEMASK) == SS_OWNERDRAW && w->parent) {
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_STATIC;
        di.CtlID = static_cast<UINT>(w->id);
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = (w->style & WS_DISABLED) ? ODS_DISABLED : 0;
        di.hwndItem = h;
        di.hDC = dc;
        di.rcItem = ClientRectOf(*w);
        Send(w->parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&di));
      } else {
        CtlColor(*w, WM_CTLCOLORSTATIC);
      }
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wp::user
