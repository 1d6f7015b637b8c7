// BUTTON: push, default, owner-drawn, check boxes, 3-state, radio buttons and group boxes.
#include <algorithm>

#include "user/paint.h"
#include "user/user_internal.h"

namespace wp::user {

namespace {

// Runs the button control: ButtonProc turns mouse, keyboard and BM_ messages into changes of one
// ButtonState per window, and Paint draws from that state or hands the drawing to the parent. A
// press sets pushed, and a release that still finds it set can lead to Clicked, which updates the
// auto types and then notifies the parent. Losing the focus or the capture clears pushed, so that
// press ends without a click. Sent messages can destroy the window, which is why IsWindow is asked
// again at several points.
struct ButtonState : ControlState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  HANDLE image = nullptr;
};

// The state is created on first use. The cast is unchecked, so pass only button windows.
ButtonState& StateOf(Window& w) {
  if (!w.ctl) w.ctl = std::make_unique<ButtonState>();
  return static_cast<ButtonState&>(*w.ctl);
}

UINT TypeOf(const Window& w) { return w.style & BS_TYPEMASK; }

bool IsCheckType(UINT t) {
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_RADIOBUTTON || t == BS_3STATE || t == BS_AUTO3STATE ||
         t == BS_AUTORADIOBUTTON;
}

bool IsPushType(UINT t) { return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_OWNERDRAW || t == BS_PUSHBOX; }

void Paint(Window& w) {
  ButtonState& s = StateOf(w);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w.handle, &ps);
  if (TypeOf(w) == BS_OWNERDRAW && w.parent) {
    FontScope font(dc, w);  // the owner draws in the control's font unless it picks another
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_BUTTON;
    di.CtlID = static_cast<UINT>(w.id);
    di.itemID = 0;
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) |
                   ((w.style & WS_DISABLED) ? ODS_DISABLED : 0);
    di.hwndItem = w.handle;
    di.hDC = dc;
    di.rcItem = ClientRectOf(w);
    Send(w.parent, WM_DRAWITEM, w.id, reinterpret_cast<LPARAM>(&di));
  } else {
    const UINT t = TypeOf(w);
    HBRUSH back = CtlColor(w, t == BS_GROUPBOX || IsCheckType(t) ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN);
    if (dc && IsWindow(w.handle)) {
      FontScope font(dc, w);
      const RECT c = ClientRectOf(w);
      const bool disabled = (w.style & WS_DISABLED) != 0;
      if (t == BS_GROUPBOX) {
        PaintGroupFrame(dc, c, w.text, disabled);
      } else if (IsCheckType(t)) {
        FillWith(dc, c, back);
        PaintCheckMark(dc, c, w.text, s.check, t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON,
                       (w.style & BS_LEFTTEXT) != 0, disabled, s.focused);
      } else {
        PaintPushButton(dc, c, w.text, s.pushed, t == BS_DEFPUSHBUTTON, s.focused, disabled);
      }
    }
  }
  EndPaint(w.handle, &ps);
}

// What a completed click does: auto types change their own state first, then the parent hears.
void Clicked(const WindowPtr& w) {
  ButtonState& s = StateOf(*w);
  switch (TypeOf(*w)) {
    case BS_AUTOCHECKBOX: s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
    // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
    case BS_AUTO3STATE: s.check = (s.check + 1) % 3; break;
    case BS_AUTORADIOBUTTON:
      s.check = BST_CHECKED;
      ClearRadioGroup(w->handle);
      break;
    default: break;
  }
  InvalidateWhole(*w, false);
  // Comes last, so the parent's handler finds the new check state and nothing here touches the
  // button afterwards.
  NotifyParent(*w, BN_CLICKED);
}

}  // namespace

// Unchecks the other auto radio buttons in the button's group. The group begins at the nearest
// sibling with WS_GROUP, the button itself included, or else at the first child, and ends before
// the next one with WS_GROUP. With children A (WS_GROUP), B, C and D (WS_GROUP), a call for C
// covers A, B and C.
void ClearRadioGroup(HWND button) {
  WindowPtr b = GetQuiet(button);
  if (!b || !b->parent) return;
  WindowPtr p = GetQuiet(b->parent);
  if (!p) return;
  const auto& kids = p->children;
  auto pos = std::find(kids.begin(), kids.end(), button);
  if (pos == kids.end()) return;
  auto start = pos;
  while (start != kids.begin()) {
    WindowPtr c = GetQuiet(*start);
    if (c && (c->style & WS_GROUP)) break;
    --start;
  }
  // The handles are copied first because the messages sent below can run code that changes the
  // children list and so invalidates its iterators. Each handle is looked up again before use.
  std::vector<HWND> group;
  for (auto it = start; it != kids.end(); ++it) {
    WindowPtr c = GetQuiet(*it);
    if (!c) continue;
    if (it != start && (c->style & WS_GROUP)) break;
    group.push_back(*it);
  }
  for (HWND h : group) {
    WindowPtr c = GetQuiet(h);
    if (h == button || !c || c->cls->kind != CtlKind::Button || TypeOf(*c) != BS_AUTORADIOBUTTON) continue;
    if (Send(h, BM_GETCHECK, 0, 0) != BST_UNCHECKED) Send(h, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  ButtonState& s = StateOf(*w);
  LRESULT r;
  if (CommonControlMessage(*w, msg, wp, lp, &r)) return r;
  UINT type = TypeOf(*w);
  switch (msg) {
    case WM_GETDLGCODE:
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (IsPushType(type)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    case BM_GETCHECK:
      return IsCheckType(type) ? s.check : 0;
    case BM_SETCHECK:
      if (IsCheckType(type)) {
        UINT v = static_cast<UINT>(wp) & 3;
        // Two-state types cannot hold the indeterminate state, so a 2 is stored as 1.
        if (v == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) v = BST_CHECKED;
        if (v != s.check) InvalidateWhole(*w, false);
        s.check = v;
      }
      return 0;
    case BM_GETSTATE:
      // The check value sits in the low two bits; checked, pushed and focused together give 1 | 4
      // | 8 = 13.
      return (IsCheckType(type) ? s.check : 0) | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      if ((wp != 0) != s.pushed) InvalidateWhole(*w, false);
      s.pushed = wp != 0;
      return 0;
    case BM_SETSTYLE:
      // Only the low 16 bits, the button's own styles, are replaced; bits such as WS_GROUP and
      // WS_DISABLED stay.
      w->style = (w->style & ~0xFFFFu) | static_cast<DWORD>(wp & 0xFFFF);
      if (lp) InvalidateWhole(*w, true);
      return 0;
    case BM_CLICK: {
      if (w->style & WS_DISABLED) return 0;
      RECT c = ClientRectOf(*w);
      LPARAM at = MAKELPARAM(c.right / 2, c.bottom / 2);
      // The click is played as a press and a release at the centre, so it moves the focus as a
      // real one does. An 80 by 24 button gets (40, 12).
      Send(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
      if (IsWindow(h)) Send(h, WM_LBUTTONUP, 0, at);
      return 0;
    }
    case BM_SETIMAGE: {
      HANDLE old = s.image;
      s.image = reinterpret_cast<HANDLE>(lp);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return reinterpret_cast<LRESULT>(s.image);
    case WM_LBUTTONDBLCLK:
      // Without BS_NOTIFY, push buttons and check boxes take the second press of a double click as
      // an ordinary press, so quick clicks each count.
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON || type == BS_OWNERDRAW || (w->style & BS_NOTIFY)) {
        NotifyParent(*w, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (type == BS_GROUPBOX) return 0;
      SetFocus(h);
      if (!IsWindow(h)) return 0;
      SetCapture(h);
      s.pushed = true;
      InvalidateWhole(*w, false);
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != h) return 0;
      // Remembered before clearing, since ReleaseCapture can bring WM_CAPTURECHANGED, whose
      // handler clears pushed too. A release outside the client area does not click.
      bool was = s.pushed;
      s.pushed = false;
      ReleaseCapture();
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT c = ClientRectOf(*w);
      if (was && PtInRect(&c, pt) && IsWindow(h)) Clicked(w);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (s.pushed) InvalidateWhole(*w, false);
      s.pushed = false;
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && type != BS_GROUPBOX) {
        s.pushed = true;
        InvalidateWhole(*w, false);
      }
      return 0;
    case WM_KEYUP:
      if (wp == VK_SPACE && s.pushed) {
        s.pushed = false;
        Clicked(w);
      }
      return 0;
    case WM_SETFOCUS:
      s.focused = true;
      InvalidateWhole(*w, false);
      if (w->style & BS_NOTIFY) NotifyParent(*w, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s.focused = false;
      // A space bar still held when the focus leaves no longer counts, so its release makes no
      // click.
      if (s.pushed) {
        s.pushed = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      InvalidateWhole(*w, false);
      if (w->style & BS_NOTIFY) NotifyParent(*w, BN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateWhole(*w, true);
      return 0;
    case WM_NCHITTEST:
      // The mouse passes through a group box to the controls it surrounds.
      return type == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_PAINT:
      Paint(*w);
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wp::user
