// COMBOBOX: the drop-down list and the edit field over the item list the list box shares.
#include <algorithm>

#include "core.h"
#include "user/list_data.h"
#include "user/paint.h"

namespace wp::user {

namespace {

constexpr int kComboEditId = 1001;
constexpr int kWheelDelta = 120;  // one notch of the mouse wheel

struct ComboState : ControlState {
  ListData list;
  HWND edit = nullptr;
  bool dropped = false;
  bool focused = false;
  bool quiet = false;  // the edit field's notices come from a programmatic change
  int dropCur = -1;    // selection when the list dropped down
  HWND popup = nullptr;  // the dropped list's window (class ComboLBox), below the field
  UINT fieldHeight = 20;
  LONG listHeight = 100;
};

ComboState& CbOf(Window& w) {
  if (!w.ctl) {
    auto s = std::make_unique<ComboState>();
    ListData& l = s->list;
    l.ctlType = ODT_COMBOBOX;
    l.ownerDraw = (w.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    l.variable = (w.style & CBS_OWNERDRAWVARIABLE) != 0;
    l.strings = !l.ownerDraw || (w.style & CBS_HASSTRINGS);
    l.sorted = (w.style & CBS_SORT) != 0;
    w.ctl = std::move(s);
  }
  return static_cast<ComboState&>(*w.ctl);
}

DWORD ComboType(const Window& w) { return w.style & 3; }

void CbNotify(Window& w, WORD code) { NotifyParent(w, code); }

std::u16string ItemText(const ListData& l, int i) {
  return (l.Valid(static_cast<WPARAM>(i)) && l.strings) ? l.items[static_cast<size_t>(i)].text : std::u16string();
}

// The edit field follows the selection without reporting it as the user's edit.
void SyncEdit(Window& w, ComboState& s) {
  if (!s.edit) return;
  s.quiet = true;
  std::u16string t = ItemText(s.list, s.list.cur);
  Send(s.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.c_str()));
  s.quiet = false;
  Send(s.edit, EM_SETSEL, 0, -1);
  (void)w;
}

// The dropped list is a pop-up window of its own under the field, owned by the combo box's
// top-level window, so that it shows over whatever lies below the combo box (and in images of
// the dialog). It never takes activation; the combo box keeps the capture and answers the mouse.
void ShowList(const WindowPtr& w, ComboState& s) {
  if (s.popup) return;
  const RECT wr = ScreenRectOf(*w);
  s.popup = CreateWindowExW(WS_EX_TOOLWINDOW, u"ComboLBox", u"", WS_POPUP | WS_BORDER, wr.left, wr.bottom,
                            wr.right - wr.left, s.listHeight + 2, GetAncestor(w->handle, GA_ROOT), nullptr, w->inst,
                            nullptr);
  if (!s.popup) return;
  SetWindowLongPtrW(s.popup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w->handle));
  ShowWindow(s.popup, SW_SHOWNA);
}

void HideList(ComboState& s) {
  HWND popup = s.popup;
  s.popup = nullptr;
  if (popup && IsWindow(popup)) DestroyWindow(popup);
}

// --- The dropped list's scrolling ---------------------------------------------------------------
// A list with more rows than its height shows scrolls: a scroll bar at its right edge (arrows a
// row, the track a page), the wheel three rows, and the row the keys move to stays in view.

// Rows shown whole from `top` in the list's height (at least one).
int RowsShown(const ComboState& s, int top) {
  int rows = 0;
  LONG y = 0;
  for (int i = top; i < s.list.Count(); ++i) {
    y += static_cast<LONG>(s.list.HeightOf(i));
    if (y > s.listHeight) break;
    ++rows;
  }
  return std::max(rows, 1);
}

bool ListScrolls(const ComboState& s) { return RowsShown(s, 0) < s.list.Count(); }

// The width of the scroll bar, 0 while every row fits.
LONG ListBarWidth(const ComboState& s) { return ListScrolls(s) ? GetSystemMetrics(SM_CXVSCROLL) : 0; }

// The last first row that still fills the list: past it the list would show empty space.
int LastTop(const ComboState& s) {
  int top = s.list.Count() - 1;
  LONG y = 0;
  for (; top >= 0; --top) {
    y += static_cast<LONG>(s.list.HeightOf(top));
    if (y > s.listHeight) return top + 1;
  }
  return 0;
}

void ScrollListTo(ComboState& s, int top) {
  const int to = std::clamp(top, 0, std::max(0, LastTop(s)));
  if (to == s.list.top) return;
  s.list.top = to;
  if (s.popup) InvalidateRect(s.popup, nullptr, TRUE);
}

// Scrolls as little as brings row `index` whole into view.
void KeepRowInView(ComboState& s, int index) {
  if (!s.list.Valid(static_cast<WPARAM>(index))) return;
  const auto bottomFrom = [&](int top) {
    LONG y = 0;
    for (int i = top; i <= index; ++i) y += static_cast<LONG>(s.list.HeightOf(i));
    return y;
  };
  int top = std::min(s.list.top, index);
  while (top < index && bottomFrom(top) > s.listHeight) ++top;
  ScrollListTo(s, top);
}

// A press on the scroll bar at `y` (from the list's top edge): the arrows scroll a row, the track
// above or below the thumb a page.
void PressListBar(ComboState& s, LONG y) {
  const LONG arrow = std::min<LONG>(ListBarWidth(s), s.listHeight / 2);
  const int page = RowsShown(s, s.list.top);
  if (y < arrow) return ScrollListTo(s, s.list.top - 1);
  if (y >= s.listHeight - arrow) return ScrollListTo(s, s.list.top + 1);
  const LONG track = s.listHeight - 2 * arrow;
  const int count = s.list.Count();
  const LONG thumb = count > 0 ? std::max<LONG>(8, track * page / count) : track;
  const int span = count - page;
  const LONG at = arrow + (span > 0 ? (track - thumb) * s.list.top / span : 0);
  if (y < at) ScrollListTo(s, s.list.top - page);
  else if (y >= at + thumb) ScrollListTo(s, s.list.top + page);
}

void Drop(const WindowPtr& w, ComboState& s) {
  if (s.dropped || ComboType(*w) == CBS_SIMPLE) return;
  CbNotify(*w, CBN_DROPDOWN);
  if (!IsWindow(w->handle)) return;
  s.dropped = true;
  s.dropCur = s.list.cur;
  SetCapture(w->handle);
  ShowList(w, s);
  InvalidateWhole(*w, false);
}

// Closes the list: `pick` is the item the user chose, or -1 when the list is cancelled.
void CloseUp(const WindowPtr& w, ComboState& s, int pick, bool ok) {
  if (!s.dropped) return;
  HWND h = w->handle;
  s.dropped = false;
  HideList(s);
  if (GetCapture() == h) ReleaseCapture();
  bool changed = false;
  if (ok && pick >= 0 && pick != s.dropCur) {
    s.list.cur = pick;
    SyncEdit(*w, s);
    changed = true;
  }
  if (!IsWindow(h)) return;
  CbNotify(*w, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (IsWindow(h)) CbNotify(*w, CBN_CLOSEUP);
  if (IsWindow(h) && changed) CbNotify(*w, CBN_SELCHANGE);
  if (IsWindow(h)) InvalidateWhole(*w, false);
}

LRESULT MapToList(UINT msg) {
  switch (msg) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETTOPINDEX: return LB_GETTOPINDEX;
    case CB_SETTOPINDEX: return LB_SETTOPINDEX;
    default: return 0;
  }
}

}  // namespace

ListData* ComboListData(Window& w) { return &CbOf(w).list; }

// What a combo box shows in its field.
std::u16string ComboShownText(Window& w) {
  ComboState& s = CbOf(w);
  if (s.edit)
    if (WindowPtr e = GetQuiet(s.edit)) return e->text;
  return ItemText(s.list, s.list.cur);
}

LRESULT CALLBACK ComboBoxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  ComboState& s = CbOf(*w);
  ListData& l = s.list;
  LRESULT r;
  if (UINT lbMsg = static_cast<UINT>(MapToList(msg))) {
    ListMessage(*w, l, lbMsg, wp, lp, &r);
    if (msg == CB_DELETESTRING && l.cur < 0 && ComboType(*w) == CBS_DROPDOWNLIST) InvalidateWhole(*w, false);
    return r;
  }
  switch (msg) {
    case WM_CREATE: {
      s.listHeight = w->rect.bottom - w->rect.top;
      if (l.ownerDraw) {
        UINT field = l.Measure(*w, -1);
        if (!l.variable) l.Measure(*w, 0);
        if (!IsWindow(h)) return -1;
        s.fieldHeight = field ? field + 6 : s.fieldHeight;
      }
      if (ComboType(*w) != CBS_SIMPLE) w->rect.bottom = w->rect.top + static_cast<LONG>(s.fieldHeight);
      if (ComboType(*w) != CBS_DROPDOWNLIST) {
        RECT c = ClientRectOf(*w);
        // A drop-down combo box keeps the right end of its field for the drop button.
        LONG width = ComboType(*w) == CBS_SIMPLE ? c.right : std::max<LONG>(c.right - GetSystemMetrics(SM_CXVSCROLL), 0);
        s.edit = CreateWindowExW(0, u"Edit", nullptr, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, width,
                                 static_cast<int>(s.fieldHeight), h,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboEditId)), w->inst, nullptr);
        if (s.edit && w->font) Send(s.edit, WM_SETFONT, reinterpret_cast<WPARAM>(w->font), 0);
      }
      return 0;
    }
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wp);
      if (s.edit) Send(s.edit, WM_SETFONT, wp, lp);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(w->font);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.dropped ? DLGC_WANTMESSAGE : 0);
    case WM_SETTEXT:
      if (s.edit) {
        s.quiet = true;
        Send(s.edit, WM_SETTEXT, 0, lp);
        s.quiet = false;
        return TRUE;
      } else {
        int i = l.Find(static_cast<WPARAM>(-1), lp, true);
        if (i < 0) return CB_ERR;
        l.cur = i;
        InvalidateWhole(*w, false);
        return TRUE;
      }
    case WM_GETTEXT:
      return CopyOut(ComboShownText(*w), reinterpret_cast<LPWSTR>(lp), static_cast<int>(std::min<WPARAM>(wp, 0x7FFFFFFF)));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(ComboShownText(*w).size());
    case CB_RESETCONTENT:
      l.Reset(*w);
      if (ComboType(*w) == CBS_DROPDOWNLIST) InvalidateWhole(*w, false);
      return CB_OKAY;
    case CB_SETCURSEL:
      if (static_cast<LONG_PTR>(wp) == -1 || !l.Valid(wp)) {
        l.cur = -1;
        SyncEdit(*w, s);
        InvalidateWhole(*w, false);
        return CB_ERR;
      }
      l.cur = static_cast<int>(wp);
      SyncEdit(*w, s);
      InvalidateWhole(*w, false);
      return l.cur;
    case CB_GETCURSEL:
      return l.cur;
    case CB_SELECTSTRING: {
      int i = l.Find(wp, lp, false);
      if (i < 0) return CB_ERR;
      l.cur = i;
      SyncEdit(*w, s);
      InvalidateWhole(*w, false);
      return i;
    }
    case CB_SHOWDROPDOWN:
      if (ComboType(*w) == CBS_SIMPLE) return TRUE;
      if (wp && !s.dropped) {
        s.dropped = true;
        s.dropCur = l.cur;
        SetCapture(h);
        ShowList(w, s);
      } else if (!wp && s.dropped) {
        s.dropped = false;
        HideList(s);
        if (GetCapture() == h) ReleaseCapture();
      }
      InvalidateWhole(*w, false);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lp) return CB_ERR;
      RECT wr = ScreenRectOf(*w);
      *reinterpret_cast<RECT*>(lp) = RECT{wr.left, wr.top, wr.right, wr.top + s.listHeight};
      return TRUE;
    }
    case CB_LIMITTEXT:
      if (s.edit) Send(s.edit, EM_LIMITTEXT, wp, 0);
      return TRUE;
    case CB_GETEDITSEL:
      return s.edit ? Send(s.edit, EM_GETSEL, wp, lp) : CB_ERR;
    case CB_SETEDITSEL:
      if (!s.edit) return CB_ERR;
      Send(s.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lp))),
           static_cast<LPARAM>(static_cast<SHORT>(HIWORD(lp))));
      return TRUE;
    case CB_SETITEMHEIGHT:
      if (static_cast<LONG_PTR>(wp) == -1) {
        s.fieldHeight = LOWORD(lp);
        return CB_OKAY;
      }
      if (!ListMessage(*w, l, LB_SETITEMHEIGHT, wp, lp, &r)) return CB_ERR;
      return r;
    case CB_GETITEMHEIGHT:
      if (static_cast<LONG_PTR>(wp) == -1) return s.fieldHeight;
      ListMessage(*w, l, LB_GETITEMHEIGHT, wp, lp, &r);
      return r;
    case WM_COMMAND:
      // The edit field's notices become the combo box's own.
      if (reinterpret_cast<HWND>(lp) == s.edit && s.edit) {
        switch (HIWORD(wp)) {
          case EN_UPDATE:
            if (!s.quiet) CbNotify(*w, CBN_EDITUPDATE);
            break;
          case EN_CHANGE:
            if (!s.quiet) CbNotify(*w, CBN_EDITCHANGE);
            break;
          case EN_SETFOCUS:
            s.focused = true;
            CbNotify(*w, CBN_SETFOCUS);
            break;
          case EN_KILLFOCUS:
            s.focused = false;
            if (s.dropped) CloseUp(w, s, -1, false);
            if (IsWindow(h)) CbNotify(*w, CBN_KILLFOCUS);
            break;
          default:
            break;
        }
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT c = ClientRectOf(*w);
      if (s.dropped) {
        // A press in the list picks (at the release), one on its scroll bar scrolls; one outside
        // the list and the field cancels.
        LONG y = pt.y - c.bottom;
        if (y >= 0 && y < s.listHeight && pt.x >= 0 && pt.x < c.right) {
          if (pt.x >= c.right - 1 - ListBarWidth(s)) PressListBar(s, y);
          return 0;
        }
        if (!PtInRect(&c, pt)) {
          CloseUp(w, s, -1, false);
          return 0;
        }
        CloseUp(w, s, -1, false);
        return 0;
      }
      if (s.edit) SetFocus(s.edit);
      else SetFocus(h);
      if (!IsWindow(h)) return 0;
      if (ComboType(*w) == CBS_SIMPLE) {
        // The list of a simple combo box is always there, below the field.
        int i = l.ItemAt(pt.y - static_cast<LONG>(s.fieldHeight));
        if (i >= 0 && i != l.cur) {
          l.cur = i;
          SyncEdit(*w, s);
          InvalidateWhole(*w, false);
          CbNotify(*w, CBN_SELENDOK);
          if (IsWindow(h)) CbNotify(*w, CBN_SELCHANGE);
        }
        return 0;
      }
      Drop(w, s);
      return 0;
    }
    case WM_MOUSEMOVE: {
      // The dropped list's selection follows the mouse over its items.
      if (!s.dropped) return 0;
      const RECT c = ClientRectOf(*w);
      const LONG y = GET_Y_LPARAM(lp) - c.bottom;
      const bool onBar = GET_X_LPARAM(lp) >= c.right - 1 - ListBarWidth(s);
      const int i = (y >= 0 && y < s.listHeight && !onBar) ? l.ItemAt(y) : -1;
      if (i >= 0 && i != l.cur) {
        l.cur = i;
        if (s.popup) InvalidateRect(s.popup, nullptr, TRUE);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      if (!s.dropped) return 0;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT c = ClientRectOf(*w);
      LONG y = pt.y - c.bottom;
      if (y >= 0 && y < s.listHeight && pt.x >= 0 && pt.x < c.right - 1 - ListBarWidth(s)) {
        int i = l.ItemAt(y);
        if (i >= 0) CloseUp(w, s, i, true);
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // While the list is down the wheel scrolls it, three rows a notch.
      if (!s.dropped) return 0;
      ScrollListTo(s, l.top - 3 * static_cast<short>(HIWORD(wp)) / kWheelDelta);
      return 0;
    case WM_KEYDOWN: {
      if (wp == VK_F4 || ((wp == VK_DOWN || wp == VK_UP) && (KeyStates()[VK_MENU] & 0x80))) {
        if (s.dropped) CloseUp(w, s, l.cur, true);
        else Drop(w, s);
        return 0;
      }
      if (s.dropped && (wp == VK_RETURN || wp == VK_ESCAPE)) {
        CloseUp(w, s, l.cur, wp == VK_RETURN);
        return 0;
      }
      int t = KeyTarget(l, wp, s.dropped ? RowsShown(s, l.top) : 8);
      if (t >= 0 && t != l.cur) {
        l.cur = t;
        SyncEdit(*w, s);
        if (s.dropped) {
          KeepRowInView(s, t);
          if (s.popup) InvalidateRect(s.popup, nullptr, TRUE);
        }
        InvalidateWhole(*w, false);
        if (!s.dropped) CbNotify(*w, CBN_SELCHANGE);
      }
      return 0;
    }
    case WM_CHAR: {
      if (s.edit || !l.strings) return 0;
      WCHAR prefix[2] = {static_cast<WCHAR>(wp), 0};
      int i = l.Find(static_cast<WPARAM>(l.cur), reinterpret_cast<LPARAM>(prefix), false);
      if (i >= 0 && i != l.cur) {
        l.cur = i;
        InvalidateWhole(*w, false);
        if (!s.dropped) CbNotify(*w, CBN_SELCHANGE);
      }
      return 0;
    }
    case WM_SETFOCUS:
      if (s.edit) {
        SetFocus(s.edit);
        return 0;
      }
      s.focused = true;
      InvalidateWhole(*w, false);
      CbNotify(*w, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (s.edit) return 0;
      s.focused = false;
      if (s.dropped) CloseUp(w, s, -1, false);
      if (IsWindow(h)) CbNotify(*w, CBN_KILLFOCUS);
      return 0;
    case WM_CAPTURECHANGED:
      if (s.dropped && reinterpret_cast<HWND>(lp) != h) CloseUp(w, s, -1, false);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT c = ClientRectOf(*w);
      CtlColor(*w, s.edit ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
      if (!l.ownerDraw && dc && IsWindow(h)) {
        FontScope font(dc, *w);
        PaintComboFace(dc, RECT{0, 0, c.right, c.bottom}, ComboShownText(*w), s.focused && !s.dropped && !s.edit,
                       (w->style & WS_DISABLED) != 0);
      }
      if (l.ownerDraw && !s.edit && IsWindow(h) && w->parent) {
        // The frame and the drop button are the combo's own; the owner draws the selection, or
        // item -1 when there is none, into the field between them.
        PaintComboFace(dc, RECT{0, 0, c.right, c.bottom}, u"", false, (w->style & WS_DISABLED) != 0);
        FontScope font(dc, *w);  // the owner draws in the control's font unless it picks another
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_COMBOBOX;
        di.CtlID = static_cast<UINT>(w->id);
        di.itemID = static_cast<UINT>(l.cur);
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = ODS_COMBOBOXEDIT | (s.focused && !s.dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                       ((w->style & WS_DISABLED) ? ODS_DISABLED : 0);
        di.hwndItem = h;
        di.hDC = dc;
        di.rcItem = ComboField(RECT{0, 0, c.right, c.bottom});
        di.itemData = l.Valid(static_cast<WPARAM>(l.cur)) ? l.items[static_cast<size_t>(l.cur)].data : 0;
        Send(w->parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&di));
      }
      if (s.dropped && s.popup && IsWindow(h)) InvalidateRect(s.popup, nullptr, TRUE);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_DESTROY:
      HideList(s);
      l.Reset(*w);
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

// The dropped list's window paints the rows of the combo box that owns it (owner-drawn rows
// through the combo box's parent), the hovered or chosen one highlighted.
LRESULT CALLBACK ComboListProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      WindowPtr combo = GetQuiet(reinterpret_cast<HWND>(GetWindowLongPtrW(h, GWLP_USERDATA)));
      RECT c{};
      GetClientRect(h, &c);
      if (dc) FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOW));
      if (dc && combo && combo->cls->kind == CtlKind::ComboBox) {
        ComboState& s = CbOf(*combo);
        CtlColor(*combo, WM_CTLCOLORLISTBOX);
        const LONG bar = ListBarWidth(s);
        if (IsWindow(combo->handle)) s.list.DrawItems(*combo, dc, c.right - bar, c.bottom, 0, true);
        if (bar > 0 && IsWindow(combo->handle))
          PaintScrollBar(dc, RECT{c.right - bar, 0, c.right, c.bottom}, true, 0, s.list.Count() - 1,
                         static_cast<UINT>(RowsShown(s, s.list.top)), s.list.top, false);
      }
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wp::user
