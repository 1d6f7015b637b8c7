// LISTBOX: the list messages both list controls share, user selection with its notifications and
// owner drawing.
#include <algorithm>

#include "core.h"
#include "user/list_data.h"
#include "user/paint.h"

namespace wp::user {

namespace {

// Runs a list box window on top of a ListData. The state is made on first use, and a message goes
// first to the handler common to all controls, then to the list messages shared with the combo
// box, and only then to the window procedure's own switch. Mouse, keyboard and owner answers meet
// in UserSelect, whose result tells the caller whether to send LBN_SELCHANGE; programmatic
// messages such as LB_SETCURSEL change the list without a notice. A press, its drag and its
// release are tied together by the capture and downChanged, so one gesture gives at most one
// notice.
struct ListBoxState : ControlState {
  ListData list;
  bool focused = false;
  int downCur = -1;  // selection when the button went down, to report a change at release
  // Set when the press or a drag changed the selection; the release reads and clears it before it
  // sends the notice.
  bool downChanged = false;
};

// The style bits are read once, when the first message makes the state, so a later change of these
// styles does not reach the list. The cast at the end is unchecked: call this only for a list box
// window.
ListBoxState& LbOf(Window& w) {
  if (!w.ctl) {
    auto s = std::make_unique<ListBoxState>();
    ListData& l = s->list;
    l.ownerDraw = (w.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    l.variable = (w.style & LBS_OWNERDRAWVARIABLE) != 0;
    // LBS_OWNERDRAWFIXED alone makes the items bare data; together with LBS_HASSTRINGS they keep
    // their text.
    l.strings = !l.ownerDraw || (w.style & LBS_HASSTRINGS);
    l.sorted = (w.style & LBS_SORT) != 0;
    l.multi = (w.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    // Columns need one common item height to know how many rows they hold, so a variable-height
    // list ignores LBS_MULTICOLUMN.
    l.columns = (w.style & LBS_MULTICOLUMN) != 0 && !l.variable;
    w.ctl = std::move(s);
  }
  return static_cast<ListBoxState&>(*w.ctl);
}

void LbNotify(Window& w, WORD code) {
  // Selection and double-click notices need LBS_NOTIFY; focus notices do not.
  if ((code == LBN_SELCHANGE || code == LBN_DBLCLK || code == LBN_SELCANCEL) && !(w.style & LBS_NOTIFY)) return;
  NotifyParent(w, code);
}

// Moves l.top just far enough to show the item and leaves the repaint to the caller. A negative
// index, meaning no selection, moves nothing.
void EnsureVisible(Window& w, ListData& l, int index) {
  if (index < 0) return;
  RECT c = ClientRectOf(w);
  LONG h = std::max<LONG>(c.bottom, 1);
  if (l.columns) {
    // Whole columns scroll: the item's column comes in at the left or the right edge.
    const int rows = l.RowsPerColumn(h);
    // Starts from the head of the first column shown, so that steps of `rows` land on column heads
    // too.
    l.top = l.FirstShown(h);
    // With 5 rows to a column, item 7 gives 7 - 2 = 5, the head of its column.
    if (index < l.top) l.top = index - index % rows;
    while (l.top + rows <= index && l.ItemRect(index, c.right, h).right > c.right) l.top += rows;
    return;
  }
  // An item above the view becomes the top one. For one below, the loop raises top until the
  // item's bottom fits: with 16-pixel items in 48 pixels, item 5 gives top 3. It stops at the item
  // itself, so one taller than the list shows from its upper edge.
  if (index < l.top) l.top = index;
  while (l.top < index && l.ItemRect(index, c.right).bottom > h) ++l.top;
}

// A user's move of the selection to `index`; answers whether it changed.
bool UserSelect(Window& w, ListData& l, int index, bool toggle) {
  // Callers may pass a "no item" result of -1 straight in: it fails here and counts as no change.
  if (!l.Valid(static_cast<WPARAM>(index))) return false;
  if (l.multi) {
    ListItem& it = l.items[static_cast<size_t>(index)];
    // Read before the loop below clears the marks; afterwards the old state of this item would be
    // lost.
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
    // A plain selection reports a change even when this item was already marked and had the caret,
    // because other items may have lost their marks.
    return changed || !toggle;
  }
  // Dragging within the same item ends here, without a repaint or a notice.
  if (l.cur == index) return false;
  l.cur = index;
  EnsureVisible(w, l, index);
  InvalidateWhole(w, false);
  return true;
}

}  // namespace

// With 5 items, cur 3 and a page of 3, VK_NEXT gives min(4, 6) = 4 and VK_PRIOR gives 0. Without a
// selection the arrows go to item 0. An empty list answers -1 for any key, so callers must treat
// every negative result as no move.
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

// Answers whether the message was one of these; *r is written only when it answers true.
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
      *r = l.Valid(wp) ? static_cast<LRESULT>(l.items[wp].data) : LB_ERR;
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
      // In an empty list no index is valid, yet 0 is accepted there, so resetting the scroll
      // position does not fail.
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
      // Only a variable-height list looks at the index; a fixed one changes the height shared by
      // all its items.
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
      *reinterpret_cast<RECT*>(lp) = l.ItemRect(static_cast<int>(wp), c.right, c.bottom);
      *r = 1;
      return true;
    case LB_ITEMFROMPOINT: {
      LONG x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      int i = l.ItemAt(x, y, c.right, c.bottom);
      // A point inside the window but below the last item counts as outside too. With 3 items it
      // gives -1, which becomes item 2 with the high word set to 1.
      bool outside = x < 0 || x >= c.right || y < 0 || y >= c.bottom || i < 0;
      if (i < 0) i = std::max(0, l.Count() - 1);
      *r = MAKELONG(i, outside ? 1 : 0);
      return true;
    }
    // Reserves nothing, as the item vector grows by itself; it only answers the count asked for: 3
    // items and wParam 10 give 13.
    case LB_INITSTORAGE: *r = l.Count() + static_cast<LRESULT>(wp); return true;
    default: return false;
  }
}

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
      // Without these flags a dialog would use the arrow keys to move between its controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_SETCURSEL:
      if (l.multi) return LB_ERR;
      // Clearing the selection answers LB_ERR although it succeeded, the same value as for a bad
      // index.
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
        // Adds a mark without clearing the others and leaves the caret where it is.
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
      // Here wParam is on or off and lParam the item; -1 means all items and, unlike a single
      // item, leaves the caret alone.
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
      // A single-selection list keeps its selection in cur alone; the items' selected marks count
      // only in a multi-selection list.
      return l.multi ? (l.items[wp].selected ? 1 : 0) : (static_cast<int>(wp) == l.cur ? 1 : 0);
    case LB_GETSELCOUNT:
      if (!l.multi) return LB_ERR;
      return std::count_if(l.items.begin(), l.items.end(), [](const ListItem& x) { return x.selected; });
    case LB_GETSELITEMS: {
      if (!l.multi) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lp);
      LRESULT n = 0;
      // Stops after wParam entries, so the caller's buffer is not overrun; with a null buffer it
      // only counts up to that limit.
      for (int i = 0; i < l.Count() && n < static_cast<LRESULT>(wp); ++i)
        if (l.items[static_cast<size_t>(i)].selected) {
          if (out) out[n] = i;
          ++n;
        }
      return n;
    }
    case LB_SELITEMRANGE: {
      if (!l.multi) return LB_ERR;
      // Both ends are included, in either order: 6 and 2 mark items 2 to 6, cut off at the end of
      // the list.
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
      // Taking the focus sends focus and activation messages, and a handler of one of them may
      // destroy this window.
      if (!IsWindow(h)) return 0;
      int i = l.ItemAt(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), c.right, c.bottom);
      // LBS_MULTIPLESEL toggles on every click, LBS_EXTENDEDSEL only with Ctrl held; otherwise the
      // click replaces the selection.
      bool toggle = (w->style & LBS_MULTIPLESEL) || ((w->style & LBS_EXTENDEDSEL) && (wp & MK_CONTROL));
      bool changed = i >= 0 && !(w->style & LBS_NOSEL) && UserSelect(*w, l, i, toggle);
      // A double click reports at once and takes no capture, so the button-up that follows finds
      // none and does nothing.
      if (msg == WM_LBUTTONDBLCLK) {
        if (changed) LbNotify(*w, LBN_SELCHANGE);
        if (IsWindow(h) && i >= 0) LbNotify(*w, LBN_DBLCLK);
        return 0;
      }
      s.downChanged = changed;
      // Keeps the drag and the release coming here when the mouse leaves the window; both handlers
      // test for this capture.
      SetCapture(h);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (GetCapture() == h && (wp & MK_LBUTTON) && !l.multi) {
        int i = l.ItemAt(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), c.right, c.bottom);
        if (i >= 0 && UserSelect(*w, l, i, false)) s.downChanged = true;
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() != h) return 0;
      ReleaseCapture();
      if (s.downChanged) {
        // Cleared before the notice, since the parent's handler may destroy the window and this
        // state with it.
        s.downChanged = false;
        LbNotify(*w, LBN_SELCHANGE);
      }
      return 0;
    case WM_KEYDOWN: {
      if (w->style & LBS_WANTKEYBOARDINPUT && w->parent) {
        // The parent answers an item to select, -2 when it has dealt with the key itself, or -1 to
        // let the key work as usual below.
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
      // A 100-pixel list with 16-pixel items pages by 6; both guards keep the divisor and the page
      // at 1 or more.
      LONG page = std::max<LONG>(1, c.bottom / static_cast<LONG>(std::max<UINT>(l.itemHeight, 1)));
      int t = KeyTarget(l, wp, page);
      // Across columns the arrows move a whole column.
      if (l.columns && (wp == VK_LEFT || wp == VK_RIGHT) && l.Count() > 0) {
        // With 5 rows and 9 items, Right from item 2 goes to 7 and Left goes back to 2; Left again
        // stops at 0.
        const int rows = l.RowsPerColumn(c.bottom), from = l.cur < 0 ? 0 : l.cur;
        t = wp == VK_LEFT ? std::max(0, from - rows) : std::min(l.Count() - 1, l.cur < 0 ? 0 : from + rows);
      }
      if (t >= 0 && UserSelect(*w, l, t, false)) LbNotify(*w, LBN_SELCHANGE);
      return 0;
    }
    case WM_CHAR: {
      // Without strings there is nothing to search, so the parent may name the item for the
      // character.
      if (!l.strings) {
        if ((w->style & LBS_WANTKEYBOARDINPUT) && w->parent) {
          LRESULT a = Send(w->parent, WM_CHARTOITEM, MAKEWPARAM(wp, l.cur), reinterpret_cast<LPARAM>(h));
          if (a >= 0 && IsWindow(h) && UserSelect(*w, l, static_cast<int>(a), false)) LbNotify(*w, LBN_SELCHANGE);
        }
        return 0;
      }
      WCHAR prefix[2] = {static_cast<WCHAR>(wp), 0};
      // The search begins after the current item, so typing the same letter again steps through
      // the items that start with it.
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
      // With redraw off nothing is drawn, but BeginPaint has already emptied the update region;
      // without that, WM_PAINT would keep coming.
      if (w->redraw) {
        // Asks the parent with the DC that BeginPaint made current, so it has to come after it.
        // The parent's code may destroy the window, hence the tests that follow.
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

ListData* ListDataOf(Window& w) {
  // The class test is what makes the cast in LbOf valid. The state is created here if no message
  // has done so yet.
  if (w.cls->kind == CtlKind::ListBox) return &LbOf(w).list;
  if (w.cls->kind == CtlKind::ComboBox) return ComboListData(w);
  return nullptr;
}

}  // namespace wp::user
