// LISTBOX and COMBOBOX: the list messages, user selection with its notifications, owner drawing
// and the combo box's drop-down and edit field.
#include <algorithm>

#include "core.h"
#include "user/list_data.h"
#include "user/paint.h"

namespace wp::user {

namespace {

struct ListBoxState : ControlState {
  ListData list;
  bool focused = false;
  int downCur = -1;  // selection when the button went down, to report a change at release
  bool downChanged = false;
};

ListBoxState& LbOf(Window& w) {
  if (!w.ctl) {
    auto s = std::make_unique<ListBoxState>();
    ListData& l = s->list;
    l.ownerDraw = (w.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    l.variable = (w.style & LBS_OWNERDRAWVARIABLE) != 0;
    l.strings = !l.ownerDraw || (w.style & LBS_HASSTRINGS);
    l.sorted = (w.style & LBS_SORT) != 0;
    l.multi = (w.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    w.ctl = std::move(s);
  }
  return static_cast<ListBoxState&>(*w.ctl);
}

void LbNotify(Window& w, WORD code) {
  // Selection and double-click notices need LBS_NOTIFY; focus notices do not.
  if ((code == LBN_SELCHANGE || code == LBN_DBLCLK || code == LBN_SELCANCEL) && !(w.style & LBS_NOTIFY)) return;
  NotifyParent(w, code);
}

void EnsureVisible(Window& w, ListData& l, int index) {
  if (index < 0) return;
  RECT c = ClientRectOf(w);
  LONG h = std::max<LONG>(c.bottom, 1);
  if (index < l.top) l.top = index;
  while (l.top < index && l.ItemRect(index, c.right).bottom > h) ++l.top;
}

// A user's move of the selection to `index`; answers whether it changed.
bool UserSelect(Window& w, ListData& l, int index, bool toggle) {
  if (!l.Valid(static_cast<WPARAM>(index))) return false;
  if (l.multi) {
    ListItem& it = l.items[static_cast<size_t>(index)];
    bool before = it.selected;
    if (toggle) {
      it.selected = !it.selected;
    } else {
      for (auto& x : l.items) x.selected = false;
      it.selected = true;
    }
    bool changed = before != it.selected || l.cur != index;
    l.cur = index;
    InvalidateWhole(w, false);
    return changed || !toggle;
  }
  if (l.cur == index) return false;
  l.cur = index;
  EnsureVisible(w, l, index);
  InvalidateWhole(w, false);
  return true;
}

int KeyTarget(const ListData& l, WPARAM vk, LONG pageItems) {
  int n = l.Count();
  if (n == 0) return -1;
  int cur = l.cur;
  switch (vk) {
    case VK_UP:
    case VK_LEFT: return cur <= 0 ? 0 : cur - 1;
    case VK_DOWN:
    case VK_RIGHT: return cur < 0 ? 0 : std::min(cur + 1, n - 1);
    case VK_HOME: return 0;
    case VK_END: return n - 1;
    case VK_PRIOR: return std::max(0, (cur < 0 ? 0 : cur) - pageItems);
    case VK_NEXT: return std::min(n - 1, (cur < 0 ? 0 : cur) + pageItems);
    default: return -2;
  }
}

// Messages of the item list that both controls answer the same way (the CB_ twins are mapped to
// these by the combo box).
bool ListMessage(Window& w, ListData& l, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
  RECT c = ClientRectOf(w);
  switch (msg) {
    case LB_ADDSTRING: *r = l.Insert(w, -1, lp, true); return true;
    case LB_INSERTSTRING: *r = l.Insert(w, static_cast<int>(static_cast<LONG_PTR>(wp)), lp, false); return true;
    case LB_DELETESTRING: *r = l.Delete(w, wp); return true;
    case LB_RESETCONTENT: l.Reset(w); *r = 0; return true;
    case LB_GETCOUNT: *r = l.Count(); return true;
    case LB_GETTEXT: *r = l.GetText(wp, lp); return true;
    case LB_GETTEXTLEN: *r = l.GetTextLen(wp); return true;
    case LB_GETITEMDATA:
      *r = l.Valid(wp) ? static_cast<LRESULT>(l.strings ? l.items[wp].data : l.items[wp].data) : LB_ERR;
      return true;
    case LB_SETITEMDATA:
      if (!l.Valid(wp)) {
        *r = LB_ERR;
        return true;
      }
      l.items[wp].data = static_cast<ULONG_PTR>(lp);
      *r = TRUE;
      return true;
    case LB_FINDSTRING: *r = l.Find(wp, lp, false); return true;
    case LB_FINDSTRINGEXACT: *r = l.Find(wp, lp, true); return true;
    case LB_GETTOPINDEX: *r = l.top; return true;
    case LB_SETTOPINDEX:
      if (!l.Valid(wp) && !(wp == 0 && l.Count() == 0)) {
        *r = LB_ERR;
        return true;
      }
      l.top = static_cast<int>(wp);
      InvalidateWhole(w, true);
      *r = 0;
      return true;
    case LB_GETITEMHEIGHT:
      *r = (l.variable && !l.Valid(wp)) ? LB_ERR : static_cast<LRESULT>(l.HeightOf(static_cast<int>(wp)));
      return true;
    case LB_SETITEMHEIGHT: {
      UINT hgt = LOWORD(lp);
      if (hgt == 0 || hgt > 255) {
        *r = LB_ERR;
        return true;
      }
      if (l.variable) {
        if (!l.Valid(wp)) {
          *r = LB_ERR;
          return true;
        }
        l.items[wp].height = hgt;
      } else {
        l.itemHeight = hgt;
      }
      InvalidateWhole(w, true);
      *r = 0;
      return true;
    }
    case LB_GETITEMRECT:
      if (!l.Valid(wp) || !lp) {
        *r = LB_ERR;
        return true;
      }
      *reinterpret_cast<RECT*>(lp) = l.ItemRect(static_cast<int>(wp), c.right);
      *r = 1;
      return true;
    case LB_ITEMFROMPOINT: {
      LONG x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      int i = l.ItemAt(y);
      bool outside = x < 0 || x >= c.right || y < 0 || y >= c.bottom || i < 0;
      if (i < 0) i = std::max(0, l.Count() - 1);
      *r = MAKELONG(i, outside ? 1 : 0);
      return true;
    }
    case LB_INITSTORAGE: *r = l.Count() + static_cast<LRESULT>(wp); return true;
    default: return false;
  }
}

}  // namespace

LRESULT CALLBACK ListBoxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  ListBoxState& s = LbOf(*w);
  ListData& l = s.list;
  LRESULT r;
  if (CommonControlMessage(*w, msg, wp, lp, &r)) return r;
  if (ListMessage(*w, l, msg, wp, lp, &r)) return r;
  RECT c = ClientRectOf(*w);
  switch (msg) {
    case WM_CREATE:
      // A fixed owner-drawn list asks its item height once.
      if (l.ownerDraw && !l.variable) l.Measure(*w, 0);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_SETCURSEL:
      if (l.multi) return LB_ERR;
      if (static_cast<LONG_PTR>(wp) == -1) {
        l.cur = -1;
        InvalidateWhole(*w, false);
        return LB_ERR;
      }
      if (!l.Valid(wp)) return LB_ERR;
      l.cur = static_cast<int>(wp);
      EnsureVisible(*w, l, l.cur);
      InvalidateWhole(*w, false);
      return l.cur;
    case LB_GETCURSEL:
      return l.cur;
    case LB_SELECTSTRING: {
      int i = l.Find(wp, lp, false);
      if (i < 0) return LB_ERR;
      if (l.multi) {
        l.items[static_cast<size_t>(i)].selected = true;
      } else {
        l.cur = i;
        EnsureVisible(*w, l, i);
      }
      InvalidateWhole(*w, false);
      return i;
    }
    case LB_SETSEL: {
      if (!l.multi) return LB_ERR;
      LONG_PTR i = static_cast<LONG_PTR>(lp);
      if (i == -1) {
        for (auto& x : l.items) x.selected = wp != 0;
      } else if (l.Valid(static_cast<WPARAM>(i))) {
        l.items[static_cast<size_t>(i)].selected = wp != 0;
        l.cur = static_cast<int>(i);
      } else {
        return LB_ERR;
      }
      InvalidateWhole(*w, false);
      return 0;
    }
    case LB_GETSEL:
      if (!l.Valid(wp)) return LB_ERR;
      return l.multi ? (l.items[wp].selected ? 1 : 0) : (static_cast<int>(wp) == l.cur ? 1 : 0);
    case LB_GETSELCOUNT:
      if (!l.multi) return LB_ERR;
      return std::count_if(l.items.begin(), l.items.end(), [](const ListItem& x) { return x.selected; });
    case LB_GETSELITEMS: {
      if (!l.multi) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lp);
      LRESULT n = 0;
      for (int i = 0; i < l.Count() && n < static_cast<LRESULT>(wp); ++i)
        if (l.items[static_cast<size_t>(i)].selected) {
          if (out) out[n] = i;
          ++n;
        }
      return n;
    }
    case LB_SELITEMRANGE: {
      if (!l.multi) return LB_ERR;
      int a = LOWORD(lp), b = HIWORD(lp);
      for (int i = std::min(a, b); i <= std::max(a, b) && i < l.Count(); ++i)
        l.items[static_cast<size_t>(i)].selected = wp != 0;
      InvalidateWhole(*w, false);
      return 0;
    }
    case LB_SETCARETINDEX:
      if (!l.Valid(wp)) return LB_ERR;
      l.cur = static_cast<int>(wp);
      return 0;
    case LB_GETCARETINDEX:
      return l.cur < 0 ? 0 : l.cur;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      if (!IsWindow(h)) return 0;
      int i = l.ItemAt(GET_Y_LPARAM(lp));
      bool toggle = (w->style & LBS_MULTIPLESEL) || ((w->style & LBS_EXTENDEDSEL) && (wp & MK_CONTROL));
      bool changed = i >= 0 && !(w->style & LBS_NOSEL) && UserSelect(*w, l, i, toggle);
      if (msg == WM_LBUTTONDBLCLK) {
        if (changed) LbNotify(*w, LBN_SELCHANGE);
        if (IsWindow(h) && i >= 0) LbNotify(*w, LBN_DBLCLK);
        return 0;
      }
      s.downChanged = changed;
      SetCapture(h);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (GetCapture() == h && (wp & MK_LBUTTON) && !l.multi) {
        int i = l.ItemAt(GET_Y_LPARAM(lp));
        if (i >= 0 && UserSelect(*w, l, i, false)) s.downChanged = true;
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() != h) return 0;
      ReleaseCapture();
      if (s.downChanged) {
        s.downChanged = false;
        LbNotify(*w, LBN_SELCHANGE);
      }
      return 0;
    case WM_KEYDOWN: {
      if (w->style & LBS_WANTKEYBOARDINPUT && w->parent) {
        LRESULT a = Send(w->parent, WM_VKEYTOITEM, MAKEWPARAM(wp, l.cur), reinterpret_cast<LPARAM>(h));
        if (!IsWindow(h) || a == -2) return 0;
        if (a >= 0) {
          if (UserSelect(*w, l, static_cast<int>(a), false)) LbNotify(*w, LBN_SELCHANGE);
          return 0;
        }
      }
      if (wp == VK_SPACE && l.multi && l.cur >= 0) {
        UserSelect(*w, l, l.cur, true);
        LbNotify(*w, LBN_SELCHANGE);
        return 0;
      }
      LONG page = std::max<LONG>(1, c.bottom / static_cast<LONG>(std::max<UINT>(l.itemHeight, 1)));
      int t = KeyTarget(l, wp, page);
      if (t >= 0 && UserSelect(*w, l, t, false)) LbNotify(*w, LBN_SELCHANGE);
      return 0;
    }
    case WM_CHAR: {
      if (!l.strings) {
        if ((w->style & LBS_WANTKEYBOARDINPUT) && w->parent) {
          LRESULT a = Send(w->parent, WM_CHARTOITEM, MAKEWPARAM(wp, l.cur), reinterpret_cast<LPARAM>(h));
          if (a >= 0 && IsWindow(h) && UserSelect(*w, l, static_cast<int>(a), false)) LbNotify(*w, LBN_SELCHANGE);
        }
        return 0;
      }
      WCHAR prefix[2] = {static_cast<WCHAR>(wp), 0};
      int i = l.Find(static_cast<WPARAM>(l.cur), reinterpret_cast<LPARAM>(prefix), false);
      if (i >= 0 && UserSelect(*w, l, i, false)) LbNotify(*w, LBN_SELCHANGE);
      return 0;
    }
    case WM_SETFOCUS:
      s.focused = true;
      InvalidateWhole(*w, false);
      LbNotify(*w, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s.focused = false;
      InvalidateWhole(*w, false);
      LbNotify(*w, LBN_KILLFOCUS);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (w->redraw) {
        HBRUSH back = CtlColor(*w, WM_CTLCOLORLISTBOX);
        if (dc && IsWindow(h)) FillWith(dc, c, back);
        if (IsWindow(h)) l.DrawItems(*w, dc, c.right, c.bottom, 0, s.focused);
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_DESTROY:
      l.Reset(*w);
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

// ---- Combo box ----

namespace {

constexpr int kComboEditId = 1001;

struct ComboState : ControlState {
  ListData list;
  HWND edit = nullptr;
  bool dropped = false;
  bool focused = false;
  bool quiet = false;  // the edit field's notices come from a programmatic change
  int dropCur = -1;    // selection when the list dropped down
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

void Drop(const WindowPtr& w, ComboState& s) {
  if (s.dropped || ComboType(*w) == CBS_SIMPLE) return;
  CbNotify(*w, CBN_DROPDOWN);
  if (!IsWindow(w->handle)) return;
  s.dropped = true;
  s.dropCur = s.list.cur;
  SetCapture(w->handle);
  InvalidateWhole(*w, false);
}

// Closes the list: `pick` is the item the user chose, or -1 when the list is cancelled.
void CloseUp(const WindowPtr& w, ComboState& s, int pick, bool ok) {
  if (!s.dropped) return;
  HWND h = w->handle;
  s.dropped = false;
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
      } else if (!wp && s.dropped) {
        s.dropped = false;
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
        // A press in the list picks; one outside the list and the field cancels.
        LONG y = pt.y - c.bottom;
        if (y >= 0 && y < s.listHeight && pt.x >= 0 && pt.x < c.right) return 0;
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
    case WM_LBUTTONUP: {
      if (!s.dropped) return 0;
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT c = ClientRectOf(*w);
      LONG y = pt.y - c.bottom;
      if (y >= 0 && y < s.listHeight && pt.x >= 0 && pt.x < c.right) {
        int i = l.ItemAt(y);
        if (i >= 0) CloseUp(w, s, i, true);
      }
      return 0;
    }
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
      int t = KeyTarget(l, wp, 8);
      if (t >= 0 && t != l.cur) {
        l.cur = t;
        SyncEdit(*w, s);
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
        // The closed face shows the selection, or item -1 when there is none.
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_COMBOBOX;
        di.CtlID = static_cast<UINT>(w->id);
        di.itemID = static_cast<UINT>(l.cur);
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = ODS_COMBOBOXEDIT | (s.focused && !s.dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                       ((w->style & WS_DISABLED) ? ODS_DISABLED : 0);
        di.hwndItem = h;
        di.hDC = dc;
        di.rcItem = RECT{0, 0, c.right, c.bottom};
        di.itemData = l.Valid(static_cast<WPARAM>(l.cur)) ? l.items[static_cast<size_t>(l.cur)].data : 0;
        Send(w->parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&di));
      }
      if (s.dropped && IsWindow(h)) {
        CtlColor(*w, WM_CTLCOLORLISTBOX);
        if (IsWindow(h)) l.DrawItems(*w, dc, c.right, s.listHeight, c.bottom, true);
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_DESTROY:
      l.Reset(*w);
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wp::user
