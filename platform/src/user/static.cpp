// STATIC: text, pictures, owner-drawn faces and SS_NOTIFY clicks.
#include "user/paint.h"
#include "user/user_internal.h"

namespace wp::user {

namespace {
// Icons and cursors have a slot apart from other images, so setting one kind leaves the other in
// place. The handles are only borrowed: nothing here deletes them, and a setter returns the one it
// replaces.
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
  // The shared handler goes first; r holds a result only when it returns true.
  if (CommonControlMessage(*w, msg, wp, lp, &r)) return r;
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Without SS_NOTIFY the control lets the mouse through to the window beneath it, so the
      // click cases below matter only with that style.
      return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (w->style & SS_NOTIFY) NotifyParent(*w, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (w->style & SS_NOTIFY) NotifyParent(*w, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      if (w->style & SS_NOTIFY) NotifyParent(*w, wp ? STN_ENABLE : STN_DISABLE);
      // Disabled text is drawn differently, so a change of state needs a repaint.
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
      // STM_SETICON carries the handle in wp, unlike STM_SETIMAGE, where wp is the image type and
      // lp the handle.
      s.icon = reinterpret_cast<HANDLE>(wp);
      InvalidateWhole(*w, true);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(s.icon);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      // The parent does all the drawing here. Without a parent the type matches no branch below,
      // and nothing is drawn.
      if ((w->style & SS_TYPEMASK) == SS_OWNERDRAW && w->parent) {
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_STATIC;
        di.CtlID = static_cast<UINT>(w->id);
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = (w->style & WS_DISABLED) ? ODS_DISABLED : 0;
        di.hwndItem = h;
        di.hDC = dc;
        di.rcItem = ClientRectOf(*w);
        FontScope font(dc, *w);
        Send(w->parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&di));
      } else {
        HBRUSH back = CtlColor(*w, WM_CTLCOLORSTATIC);
        // CtlColor may run code of the parent that destroys this window, hence the second test.
        if (dc && IsWindow(h)) {
          FontScope font(dc, *w);
          RECT c = ClientRectOf(*w);
          const DWORD type = w->style & SS_TYPEMASK;
          if (type == SS_ETCHEDFRAME || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT) {
            DrawEdge(dc, &c, EDGE_ETCHED, type == SS_ETCHEDHORZ ? BF_TOP : type == SS_ETCHEDVERT ? BF_LEFT : BF_RECT);
          } else if (type == SS_BITMAP && s.image) {
            FillWith(dc, c, back);
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(mem, s.image);
            BITMAP bm{};
            GetObjectW(s.image, sizeof(bm), &bm);
            BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
            // The bitmap is still its owner's, so it is taken out of the memory DC before that is
            // deleted.
            SelectObject(mem, old);
            DeleteDC(mem);
          } else if (type == SS_ICON && s.icon) {
            FillWith(dc, c, back);
            // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
            DrawIconEx(dc, 0, 0, static_cast<HICON>(s.icon), 0, 0, 0, nullptr, DI_NORMAL);
          } else if (type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) {
            FillWith(dc, c, back);
            UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
            if (type <= SS_RIGHT) format |= DT_WORDBREAK;
            if (w->style & SS_NOPREFIX) format |= DT_NOPREFIX;
            DrawLabel(dc, c, w->text, format, (w->style & WS_DISABLED) != 0);
          }
        }
      }
      // Reached on every path, even when nothing was drawn, because each BeginPaint needs its
      // EndPaint.
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wp::user
