// List-view control in report form: columns, items with sub-item texts, states and check boxes.
// Every state change, a program's as well as a user's, is announced with LVN_ITEMCHANGING and
// LVN_ITEMCHANGED, as documented.
#include <algorithm>

#include "core.h"
#include "user/paint.h"
#include "user/user_internal.h"
#include "commctrl.h"

namespace wp::user {

namespace {

// Rows start below this height. Painting, the hit test, LVM_GETITEMRECT and LVM_ENSUREVISIBLE all
// count from it and must agree.
constexpr LONG kHeader = 20;
// The row height unless the parent of an owner-drawn list gives another.
constexpr LONG kRow = 18;
// Width of the strip at the left edge where a click toggles the check box instead of selecting.
constexpr LONG kCheckWidth = 16;

struct Column {
  std::u16string text;
  int width = 60;
  int fmt = LVCFMT_LEFT;
  // Index into Item::texts of the text this column shows. It is fixed at insertion and does not
  // shift when other columns come or go.
  int subItem = 0;
};

// texts may be shorter than the list of columns; TextOf and PaintRow treat a missing entry as
// empty.
struct Item {
  std::vector<std::u16string> texts;  // by sub-item
  LPARAM param = 0;
  // LVIS_ bits. The state image number sits in bits 12 to 15: 1 is an unchecked box, 2 a checked
  // one.
  UINT state = 0;
  int image = 0;
};

struct ListViewState : ControlState {
  std::vector<Column> columns;
  std::vector<Item> items;
  DWORD exStyle = 0;
  HIMAGELIST images[3] = {};
  // Index of the item drawn right below the header.
  int top = 0;
  LONG row = 0;  // row height; an owner-drawn list asks its parent once (WM_MEASUREITEM)
};

// Creates the state on first use; the unchecked cast means it may be called only for a list view.
ListViewState& LvOf(Window& w) {
  if (!w.ctl) w.ctl = std::make_unique<ListViewState>();
  return static_cast<ListViewState&>(*w.ctl);
}

// The signed cast turns a WPARAM made from -1 back into a negative number, which is refused. An
// empty list has no valid index.
bool Valid(const ListViewState& s, WPARAM i) {
  return static_cast<LONG_PTR>(i) >= 0 && static_cast<LONG_PTR>(i) < static_cast<LONG_PTR>(s.items.size());
}

// Returns the parent's answer. It matters for LVN_ITEMCHANGING, where nonzero refuses, and for
// LVN_DELETEALLITEMS; the other callers drop it.
LRESULT Tell(const Window& w, UINT code, int item, UINT newState, UINT oldState, UINT changed, LPARAM param) {
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  nm.lParam = param;
  return NotifyParentHdr(w, &nm.hdr, code);
}

// Changes the state bits of `mask` of one item to `value`; false when the parent refused.
bool ChangeState(const WindowPtr& w, ListViewState& s, int i, UINT value, UINT mask) {
  Item& it = s.items[static_cast<size_t>(i)];
  // Bits outside the mask survive: state 0x1003 with mask 0x3 and value 0 becomes 0x1000, so
  // deselecting keeps the check box.
  UINT old = it.state, now = (old & ~mask) | (value & mask);
  // Setting what is already set succeeds without any notice.
  if (now == old) return true;
  HWND h = w->handle;
  if (Tell(*w, LVN_ITEMCHANGING, i, now, old, LVIF_STATE, it.param)) return false;
  // The parent's handler may have destroyed the window or deleted items, so both are checked again
  // before anything is written.
  if (!IsWindow(h) || !Valid(s, static_cast<WPARAM>(i))) return false;
  // Looked up afresh, because the reference taken above may no longer be valid after the notice.
  s.items[static_cast<size_t>(i)].state = now;
  InvalidateWhole(*w, false);
  Tell(*w, LVN_ITEMCHANGED, i, now, old, LVIF_STATE, s.items[static_cast<size_t>(i)].param);
  return true;
}

// Grows the list as needed: setting sub-item 3 of an item with one text makes four entries, the
// two between empty. A null text stores an empty one, and a negative index is ignored.
void SetText(Item& it, int sub, LPCWSTR text) {
  if (sub < 0) return;
  if (it.texts.size() <= static_cast<size_t>(sub)) it.texts.resize(static_cast<size_t>(sub) + 1);
  it.texts[static_cast<size_t>(sub)] = text ? std::u16string(WView(text)) : std::u16string();
}

std::u16string TextOf(const Item& it, int sub) {
  return (sub >= 0 && static_cast<size_t>(sub) < it.texts.size()) ? it.texts[static_cast<size_t>(sub)] : std::u16string();
}

// Selects one item as a click does: the others lose selection and focus first.
void UserSelect(const WindowPtr& w, ListViewState& s, int i) {
  HWND h = w->handle;
  // The size is read again on each pass, since a parent told of a change may delete items.
  for (int k = 0; k < static_cast<int>(s.items.size()); ++k) {
    if (k == i) continue;
    // A refusal by the parent just leaves that item selected and the loop goes on; it stops when
    // the window is gone.
    if (!ChangeState(w, s, k, 0, LVIS_SELECTED | LVIS_FOCUSED) && !IsWindow(h)) return;
  }
  // Checked again because the notices above may have shortened the list.
  if (Valid(s, static_cast<WPARAM>(i))) ChangeState(w, s, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Owner drawing counts only in report view; in another view the style bit is ignored.
bool OwnerDrawn(const Window& w) { return (w.style & LVS_OWNERDRAWFIXED) && (w.style & LVS_TYPEMASK) == LVS_REPORT; }

LONG RowHeight(Window& w, ListViewState& s) {
  if (s.row > 0) return s.row;
  // Set before the parent is asked, so that a request made from within its handler gets this
  // height instead of asking again.
  s.row = kRow;
  if (OwnerDrawn(w) && w.parent) {
    // Offers kRow as the height, so a parent that does not fill it in leaves the default.
    MEASUREITEMSTRUCT m{ODT_LISTVIEW, static_cast<UINT>(w.id), 0, 0, static_cast<UINT>(kRow), 0};
    Send(w.parent, WM_MEASUREITEM, w.id, reinterpret_cast<LPARAM>(&m));
    // Takes heights from 1 to 999. Zero would make the row divisions elsewhere divide by zero.
    if (m.itemHeight > 0 && m.itemHeight < 1000) s.row = static_cast<LONG>(m.itemHeight);
  }
  return s.row;
}

// One row of a list that is not owner-drawn: the selection's colours over the whole row, the
// check box of its state image, then each column's text in its column.
void PaintRow(HDC dc, const Window& w, const ListViewState& s, const Item& it, LONG y, LONG width, LONG height) {
  const bool selected = (it.state & LVIS_SELECTED) != 0;
  // Draws only the background, with an empty text; the columns follow on top of it in transparent
  // mode.
  PaintListRow(dc, RECT{0, y, width, y + height}, u"", selected, false);
  LONG x = 0;
  if (s.exStyle & LVS_EX_CHECKBOXES) {
    // Shifts the state image number down: 0x2000 gives 2, a checked box.
    const UINT image = (it.state & LVIS_STATEIMAGEMASK) >> 12;
    PaintCheckMark(dc, RECT{2, y, kCheckWidth, y + height}, u"", image == 2 ? BST_CHECKED : BST_UNCHECKED, false,
                   false, (w.style & WS_DISABLED) != 0, false);
    x = kCheckWidth;
  }
  // The old colour and mode are put back at the end, because the rows share one device context.
  const COLORREF old = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  LONG left = 0;
  // Runs at least once, so a list without columns still shows each item's main text across the
  // whole width.
  for (size_t c = 0; c < std::max<size_t>(s.columns.size(), 1); ++c) {
    const Column* col = c < s.columns.size() ? &s.columns[c] : nullptr;
    const LONG right = col ? left + col->width : width;
    const int sub = col ? col->subItem : 0;
    const std::u16string_view text =
        static_cast<size_t>(sub) < it.texts.size() ? std::u16string_view(it.texts[static_cast<size_t>(sub)]) : u"";
    const UINT align = !col || (col->fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_LEFT ? DT_LEFT
                       : (col->fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? DT_RIGHT
                                                                         : DT_CENTER;
    // Text starts after the check box but the column keeps its right edge: a first column 60 wide
    // spans 20 to 56 with a check box and 4 to 56 without.
    RECT cell{std::max(left, x) + 4, y, right - 4, y + height};
    // A column too narrow for its margins, such as one 8 wide, shows no text.
    if (cell.right > cell.left)
      DrawLabel(dc, cell, text, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS, false);
    left = right;
  }
  SetBkMode(dc, oldMode);
  SetTextColor(dc, old);
}

void ToggleCheck(const WindowPtr& w, ListViewState& s, int i) {
  // Image 2 turns to 1, and 1 or none turns to 2. The change goes through ChangeState, so the
  // parent can refuse it. The caller must pass a valid index.
  UINT image = (s.items[static_cast<size_t>(i)].state & LVIS_STATEIMAGEMASK) >> 12;
  ChangeState(w, s, i, INDEXTOSTATEIMAGEMASK(image == 2 ? 1u : 2u), LVIS_STATEIMAGEMASK);
}

}  // namespace

LRESULT CALLBACK ListViewProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  ListViewState& s = LvOf(*w);
  // The count on entry. Notices sent further down can change the list, so code after them has to
  // look at s.items again.
  int count = static_cast<int>(s.items.size());
  LRESULT r;
  if (CommonControlMessage(*w, msg, wp, lp, &r)) return r;
  switch (msg) {
    // Asks a dialog to leave the arrow keys and characters to the list instead of using them for
    // navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LVM_INSERTCOLUMNW: {
      auto* c = reinterpret_cast<const LVCOLUMNW*>(lp);
      if (!c || static_cast<int>(wp) < 0) return -1;
      // An index past the end appends: 99 with three columns becomes 3, which is also the answer.
      int at = std::min(static_cast<int>(wp), static_cast<int>(s.columns.size()));
      Column col;
      if (c->mask & LVCF_TEXT) col.text = c->pszText ? std::u16string(WView(c->pszText)) : std::u16string();
      if (c->mask & LVCF_WIDTH) col.width = c->cx;
      if (c->mask & LVCF_FMT) col.fmt = c->fmt;
      // Without LVCF_SUBITEM a column inserted at 2 shows sub-item 2.
      col.subItem = (c->mask & LVCF_SUBITEM) ? c->iSubItem : at;
      s.columns.insert(s.columns.begin() + at, std::move(col));
      InvalidateWhole(*w, true);
      return at;
    }
    case LVM_DELETECOLUMN:
      if (wp >= s.columns.size()) return FALSE;
      // Only the column goes. The items keep their texts, and the remaining columns still show the
      // same sub-items.
      s.columns.erase(s.columns.begin() + static_cast<std::ptrdiff_t>(wp));
      InvalidateWhole(*w, true);
      return TRUE;
    case LVM_GETCOLUMNW: {
      auto* c = reinterpret_cast<LVCOLUMNW*>(lp);
      if (!c || wp >= s.columns.size()) return FALSE;
      const Column& col = s.columns[wp];
      if ((c->mask & LVCF_TEXT) && c->pszText) CopyOut(col.text, c->pszText, c->cchTextMax);
      if (c->mask & LVCF_WIDTH) c->cx = col.width;
      if (c->mask & LVCF_FMT) c->fmt = col.fmt;
      if (c->mask & LVCF_SUBITEM) c->iSubItem = col.subItem;
      return TRUE;
    }
    case LVM_SETCOLUMNW: {
      auto* c = reinterpret_cast<const LVCOLUMNW*>(lp);
      if (!c || wp >= s.columns.size()) return FALSE;
      Column& col = s.columns[wp];
      if (c->mask & LVCF_TEXT) col.text = c->pszText ? std::u16string(WView(c->pszText)) : std::u16string();
      if (c->mask & LVCF_WIDTH) col.width = c->cx;
      if (c->mask & LVCF_FMT) col.fmt = c->fmt;
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
      return wp < s.columns.size() ? s.columns[wp].width : 0;
    case LVM_SETCOLUMNWIDTH: {
      if (wp >= s.columns.size()) return FALSE;
      // The width is a signed word; without the cast the negative LVSCW_ values would not be
      // recognised.
      int cx = static_cast<SHORT>(LOWORD(lp));
      if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        // Sized to the longest text at an average character width of ours.
        size_t longest = cx == LVSCW_AUTOSIZE_USEHEADER ? s.columns[wp].text.size() : 0;
        // The longest item text in this column also counts when sizing to the header, so the wider
        // of the two wins.
        for (const Item& it : s.items) longest = std::max(longest, TextOf(it, s.columns[wp].subItem).size());
        // Ten characters give 12 + 70 = 82 pixels.
        cx = 12 + 7 * static_cast<int>(longest);
      }
      s.columns[wp].width = cx;
      InvalidateWhole(*w, true);
      return TRUE;
    }
    case LVM_GETITEMCOUNT: return count;
    case LVM_INSERTITEMW: {
      auto* it = reinterpret_cast<const LVITEMW*>(lp);
      // Only a whole item can be inserted; sub-item texts are added later with LVM_SETITEMTEXTW or
      // LVM_SETITEMW.
      if (!it || it->iSubItem != 0 || it->iItem < 0) return -1;
      int at = std::min(it->iItem, count);
      Item item;
      if (it->mask & LVIF_TEXT) SetText(item, 0, it->pszText);
      if (it->mask & LVIF_PARAM) item.param = it->lParam;
      if (it->mask & LVIF_IMAGE) item.image = it->iImage;
      // The first state is part of the insertion, so it is stored directly and LVN_INSERTITEM is
      // the only notice.
      if (it->mask & LVIF_STATE) item.state = it->state & it->stateMask;
      // With check boxes on, an item that brings no state image starts unchecked.
      if ((s.exStyle & LVS_EX_CHECKBOXES) && !(item.state & LVIS_STATEIMAGEMASK)) item.state |= INDEXTOSTATEIMAGEMASK(1);
      s.items.insert(s.items.begin() + at, std::move(item));
      InvalidateWhole(*w, true);
      // Sent once the item is in the list, so the parent can already query it by this index.
      Tell(*w, LVN_INSERTITEM, at, 0, 0, 0, s.items[static_cast<size_t>(at)].param);
      return at;
    }
    case LVM_DELETEITEM:
      if (!Valid(s, wp)) return FALSE;
      // Sent before the erase, so the parent can still read the item and release what its param
      // refers to.
      Tell(*w, LVN_DELETEITEM, static_cast<int>(wp), 0, 0, 0, s.items[wp].param);
      // The handler may have destroyed the window or removed items, so the index is checked a
      // second time.
      if (!IsWindow(h) || !Valid(s, wp)) return FALSE;
      s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(wp));
      InvalidateWhole(*w, true);
      return TRUE;
    case LVM_DELETEALLITEMS: {
      // A parent that answers TRUE to LVN_DELETEALLITEMS does not want one notice per item.
      bool each = !Tell(*w, LVN_DELETEALLITEMS, -1, 0, 0, 0, 0);
      if (!IsWindow(h)) return FALSE;
      // The items stay in place during the notices and are cleared together afterwards, so the
      // indexes told to the parent hold. The size is read again on each pass.
      for (int i = 0; each && i < static_cast<int>(s.items.size()); ++i)
        Tell(*w, LVN_DELETEITEM, i, 0, 0, 0, s.items[static_cast<size_t>(i)].param);
      if (!IsWindow(h)) return FALSE;
      s.items.clear();
      InvalidateWhole(*w, true);
      return TRUE;
    }
    case LVM_GETITEMW: {
      auto* it = reinterpret_cast<LVITEMW*>(lp);
      if (!it || !Valid(s, static_cast<WPARAM>(it->iItem))) return FALSE;
      const Item& item = s.items[static_cast<size_t>(it->iItem)];
      if ((it->mask & LVIF_TEXT) && it->pszText) CopyOut(TextOf(item, it->iSubItem), it->pszText, it->cchTextMax);
      if (it->mask & LVIF_PARAM) it->lParam = item.param;
      if (it->mask & LVIF_IMAGE) it->iImage = item.image;
      // Only the bits the caller asked for in stateMask are answered.
      if (it->mask & LVIF_STATE) it->state = item.state & it->stateMask;
      return TRUE;
    }
    case LVM_SETITEMW: {
      auto* it = reinterpret_cast<const LVITEMW*>(lp);
      if (!it || !Valid(s, static_cast<WPARAM>(it->iItem))) return FALSE;
      Item& item = s.items[static_cast<size_t>(it->iItem)];
      if (it->mask & LVIF_TEXT) SetText(item, it->iSubItem, it->pszText);
      if (it->mask & LVIF_PARAM) item.param = it->lParam;
      if (it->mask & LVIF_IMAGE) item.image = it->iImage;
      InvalidateWhole(*w, false);
      // State belongs to the whole item, so it is taken only with sub-item 0. It comes last: if
      // the parent refuses, the answer is FALSE but text, param and image have already been
      // changed.
      if ((it->mask & LVIF_STATE) && it->iSubItem == 0) return ChangeState(w, s, it->iItem, it->state, it->stateMask);
      return TRUE;
    }
    case LVM_SETITEMTEXTW: {
      auto* it = reinterpret_cast<const LVITEMW*>(lp);
      // The item's index comes in wp here; it->iItem is not read.
      if (!it || !Valid(s, wp)) return FALSE;
      SetText(s.items[wp], it->iSubItem, it->pszText);
      InvalidateWhole(*w, false);
      return TRUE;
    }
    case LVM_GETITEMTEXTW: {
      auto* it = reinterpret_cast<LVITEMW*>(lp);
      if (!it || !Valid(s, wp) || !it->pszText) return 0;
      return CopyOut(TextOf(s.items[wp], it->iSubItem), it->pszText, it->cchTextMax);
    }
    case LVM_SETITEMSTATE: {
      auto* it = reinterpret_cast<const LVITEMW*>(lp);
      if (!it) return FALSE;
      // Index -1 addresses the whole list, and the answer is TRUE even when the parent refuses
      // some of the changes.
      if (static_cast<LONG_PTR>(wp) == -1) {
        for (int i = 0; i < count && IsWindow(h); ++i) ChangeState(w, s, i, it->state, it->stateMask);
        return TRUE;
      }
      if (!Valid(s, wp)) return FALSE;
      return ChangeState(w, s, static_cast<int>(wp), it->state, it->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE:
      return Valid(s, wp) ? static_cast<LRESULT>(s.items[wp].state & static_cast<UINT>(lp)) : 0;
    case LVM_GETNEXTITEM: {
      UINT want = LOWORD(lp) & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
      // The search starts after the given item, so -1 begins at item 0 and passing the last result
      // walks through the matches.
      for (int i = static_cast<int>(static_cast<LONG_PTR>(wp)) + 1; i < count; ++i)
        if ((s.items[static_cast<size_t>(i)].state & want) == want) return i;
      return -1;
    }
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s.items.begin(), s.items.end(), [](const Item& x) { return x.state & LVIS_SELECTED; });
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD old = s.exStyle;
      // A mask of 0 means all bits, so lp then replaces the whole style.
      DWORD mask = wp ? static_cast<DWORD>(wp) : 0xFFFFFFFFu;
      // Bits outside the mask stay: style 0x20 with mask 0x4 and value 0x4 becomes 0x24.
      s.exStyle = (s.exStyle & ~mask) | (static_cast<DWORD>(lp) & mask);
      // Turning check boxes on gives every item the unchecked image.
      if ((s.exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (Item& it : s.items)
          if (!(it.state & LVIS_STATEIMAGEMASK)) it.state |= INDEXTOSTATEIMAGEMASK(1);
      InvalidateWhole(*w, true);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return s.exStyle;
    case LVM_SETIMAGELIST: {
      // wp indexes the three image lists; a larger number is refused.
      if (wp > 2) return 0;
      HIMAGELIST old = s.images[wp];
      s.images[wp] = reinterpret_cast<HIMAGELIST>(lp);
      return reinterpret_cast<LRESULT>(old);
    }
    // The header is drawn by WM_PAINT and is not a window, so there is no handle to give.
    case LVM_GETHEADER: return 0;
    case LVM_GETTOPINDEX: return s.top;
    case LVM_ENSUREVISIBLE:
      if (!Valid(s, wp)) return FALSE;
      // An item above the view becomes the top row; one already in view moves nothing.
      if (static_cast<int>(wp) < s.top) s.top = static_cast<int>(wp);
      else {
        RECT c = ClientRectOf(*w);
        // Counts whole rows only: a client height of 128 holds (128 - 20) / 18 = 6. At least 1, so
        // that a very low window still scrolls to the item.
        LONG rows = std::max<LONG>(1, (c.bottom - kHeader) / RowHeight(*w, s));
        // Scrolls just far enough to make the item the last whole row: item 10 with 6 rows gives a
        // top of 5, showing 5 to 10.
        if (static_cast<LONG>(wp) >= s.top + rows) s.top = static_cast<int>(wp) - static_cast<int>(rows) + 1;
      }
      return TRUE;
    case LVM_GETITEMRECT: {
      auto* rc = reinterpret_cast<RECT*>(lp);
      if (!rc || !Valid(s, wp)) return FALSE;
      RECT c = ClientRectOf(*w);
      const LONG row = RowHeight(*w, s);
      // With rows of 18 and a top of 1, item 3 starts at 20 + 2 * 18 = 56. Items above the top get
      // a y above the first row.
      LONG y = kHeader + (static_cast<LONG>(wp) - s.top) * row;
      *rc = RECT{0, y, c.right, y + row};
      if (rc->left == LVIR_ICON) rc->right = kCheckWidth;
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      if (!IsWindow(h)) return 0;
      LONG x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      // The header counts as no item. With rows of 18 and a top of 0, y = 60 gives 40 / 18 = item
      // 2.
      int i = y < kHeader ? -1 : s.top + static_cast<int>((y - kHeader) / RowHeight(*w, s));
      if (i >= count) i = -1;
      // A click on the check box toggles it and leaves the selection alone.
      if (i >= 0 && (s.exStyle & LVS_EX_CHECKBOXES) && x < kCheckWidth) {
        ToggleCheck(w, s, i);
      } else if (i >= 0) {
        UserSelect(w, s, i);
      }
      // The notices sent by the toggle or the selection may have destroyed the window.
      if (!IsWindow(h)) return 0;
      NMITEMACTIVATE nm{};
      // Stays -1 for a click outside the items; the parent is told of that click too.
      nm.iItem = i;
      nm.ptAction = POINT{x, y};
      NotifyParentHdr(*w, &nm.hdr, msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK);
      return 0;
    }
    case WM_KEYDOWN: {
      // Stays -1 when no item has the focus, so that the Down key then selects item 0, while Up
      // and Space do nothing.
      int focus = -1;
      for (int i = 0; i < count; ++i)
        if (s.items[static_cast<size_t>(i)].state & LVIS_FOCUSED) focus = i;
      if (wp == VK_SPACE && focus >= 0 && (s.exStyle & LVS_EX_CHECKBOXES)) ToggleCheck(w, s, focus);
      if (wp == VK_DOWN && focus + 1 < count) UserSelect(w, s, focus + 1);
      if (wp == VK_UP && focus > 0) UserSelect(w, s, focus - 1);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (dc) {
        // A header of the columns, then one row per item from the top one.
        FontScope font(dc, *w);
        const RECT c = ClientRectOf(*w);
        FillColor(dc, c, COLOR_WINDOW);
        LONG x = 0;
        for (const Column& col : s.columns) {
          RECT head{x, 0, x + col.width, kHeader};
          FillColor(dc, head, COLOR_BTNFACE);
          DrawEdge(dc, &head, EDGE_RAISED, BF_RECT);
          DrawLabel(dc, RECT{head.left + 4, head.top, head.right, head.bottom}, col.text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, false);
          x += col.width;
        }
        // Fetched before the rows are drawn, because the first call may send WM_MEASUREITEM to the
        // parent.
        const LONG row = RowHeight(*w, s);
        // The size and the window are checked on each pass, because a parent drawing a row can
        // change the list or destroy the control.
        for (int i = s.top; i < static_cast<int>(s.items.size()) && IsWindow(h); ++i) {
          const LONG y = kHeader + (i - s.top) * row;
          // Stops at the first row that starts below the client area; a row cut off by the edge is
          // still drawn.
          if (y >= c.bottom) break;
          const Item& it = s.items[static_cast<size_t>(i)];
          // An owner-drawn list without a parent has nobody to draw it and falls back to the
          // normal row.
          if (!OwnerDrawn(*w) || !w->parent) {
            PaintRow(dc, *w, s, it, y, c.right, row);
            continue;
          }
          // The parent draws each row, told its state.
          DRAWITEMSTRUCT di{};
          di.CtlType = ODT_LISTVIEW;
          di.CtlID = static_cast<UINT>(w->id);
          di.itemID = static_cast<UINT>(i);
          di.itemAction = ODA_DRAWENTIRE;
          // The focus state is passed on only while the list itself has the keyboard focus.
          di.itemState = ((it.state & LVIS_SELECTED) ? ODS_SELECTED : 0) |
                         ((it.state & LVIS_FOCUSED) && GetFocus() == h ? ODS_FOCUS : 0) |
                         ((w->style & WS_DISABLED) ? ODS_DISABLED : 0);
          di.hwndItem = h;
          di.hDC = dc;
          di.rcItem = RECT{0, y, c.right, y + row};
          // The item's param lets the parent find its own data without asking for it.
          di.itemData = static_cast<ULONG_PTR>(it.param);
          FontScope font(dc, *w);
          Send(w->parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&di));
        }
      }
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

bool ListViewItemRect(HWND h, int index, LPCWSTR text, RECT* rc) {
  WindowPtr w = GetQuiet(h);
  if (!w) return false;
  ListViewState& s = LvOf(*w);
  // A text takes precedence over the index. The first item whose main text matches without regard
  // to case is taken, and no match leaves -1, which Valid refuses.
  if (text) {
    index = -1;
    for (size_t i = 0; i < s.items.size() && index < 0; ++i)
      if (EqualNoCase(TextOf(s.items[i], 0), WView(text))) index = static_cast<int>(i);
  }
  if (!Valid(s, static_cast<WPARAM>(index))) return false;
  // Scrolls first, because the rectangle asked for next depends on the top row.
  SendMessageW(h, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
  rc->left = LVIR_LABEL;
  SendMessageW(h, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rc));
  // A click on the label, clear of the check box.
  rc->left = kCheckWidth;
  return true;
}

}  // namespace wp::user
