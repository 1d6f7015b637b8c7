// Tab and tree-view controls. A user's choice is announced before (and may be refused) and after;
// a program's choice of a tab is silent, a program's choice of a tree item is announced as
// documented.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "core.h"
#include "user/paint.h"
#include "user/user_internal.h"
#include "commctrl.h"

namespace wp::user {

namespace {

// Window procedures for a tab control and a tree view, and the lookups that give scripted input
// the rectangle of a tab or tree item. Each control keeps its state in the window's ctl pointer,
// created on first use. Messages change that state and invalidate the window, while row and header
// positions are worked out again from it whenever painting, hit testing or a rectangle query needs
// them. Mouse and keyboard choices go through one routine per control, which asks the parent
// first, changes the state, then reports the change. Parent handlers run in the middle of those
// steps and may alter or destroy the control, so handles and nodes are checked again afterwards.
constexpr LONG kTabHeight = 20;
// Painting, mouse hits, TVM_GETITEMRECT and TVM_GETVISIBLECOUNT all divide or multiply by this one
// height, so a click lands on the row that was drawn there.
constexpr LONG kRowHeight = 18;

// ---- Tab ----

struct Tab {
  std::u16string text;
  // The param, image and state are stored and handed back by TCM_GETITEMW; layout and painting
  // here use only the text.
  LPARAM param = 0;
  int image = -1;
  DWORD state = 0;
};

struct TabState : ControlState {
  std::vector<Tab> tabs;
  // Index into tabs, or -1 when no tab is selected. Inserting and deleting must shift it so that
  // it keeps naming the same tab.
  int cur = -1;
};

// The cast is unchecked, so this may be called only for a window whose ctl is empty or already
// holds a TabState.
TabState& TabOf(Window& w) {
  if (!w.ctl) w.ctl = std::make_unique<TabState>();
  return static_cast<TabState&>(*w.ctl);
}

// A header is as wide as its text in the control's font (measured as it is drawn), plus a margin.
LONG TabWidth(HDC dc, const Tab& t) {
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT draws nothing; it only grows r to the size of the text.
  DrawTextW(dc, t.text.c_str(), static_cast<int>(t.text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return 12 + std::max<LONG>(r.right - r.left, 0);
}

// Where every header sits. One row by default, running past the right edge when the headers do
// not fit; with TCS_MULTILINE the headers wrap into rows, and the row of the current tab lies next
// to the page frame, the others above it in their order.
struct TabLayout {
  // One rectangle per tab at the same index, in client coordinates.
  std::vector<RECT> rects;
  // Stays 1 with no tabs, so the page frame of an empty control still starts at 2 + 20 = 22.
  int rows = 1;
};

// Works in two passes: the first gives each header a row and an x position, the second turns rows
// into heights once the total number of rows and the current tab's row are known.
TabLayout LayTabs(const Window& w, const TabState& s) {
  TabLayout out;
  const size_t n = s.tabs.size();
  if (n == 0) return out;
  // If no DC can be had, the widths stay 0 and every tab still gets a rectangle, so callers can
  // index rects by tab.
  std::vector<LONG> widths(n, 0);
  if (HDC dc = CreateCompatibleDC(nullptr)) {
    {
      // The inner block ends the font's scope while the DC still exists, before DeleteDC.
      FontScope font(dc, w);
      for (size_t k = 0; k < n; ++k) widths[k] = TabWidth(dc, s.tabs[k]);
    }
    DeleteDC(dc);
  }
  const bool multi = (w.style & TCS_MULTILINE) != 0;
  const LONG right = ClientRectOf(w).right - 2;
  std::vector<int> rowOf(n, 0);
  std::vector<LONG> xs(n, 0);
  LONG x = 2;
  int row = 0;
  for (size_t k = 0; k < n; ++k) {
    // The test x > 2 keeps the first header of a row in place even if it is too wide, so no row is
    // left empty. With a client width of 100, right is 98: three headers of width 40 start at 2
    // and 42, and the third would end at 122, so it wraps to x = 2 on the next row.
    if (multi && x > 2 && x + widths[k] > right) ++row, x = 2;
    rowOf[k] = row, xs[k] = x;
    x += widths[k];
  }
  out.rows = row + 1;
  // Without a current tab, row 0 takes the place next to the page frame.
  const int current = s.cur >= 0 && static_cast<size_t>(s.cur) < n ? rowOf[static_cast<size_t>(s.cur)] : 0;
  out.rects.resize(n);
  for (size_t k = 0; k < n; ++k) {
    // Lines counted up from the page frame: the current row on line 0.
    const int line = (rowOf[k] - current + out.rows) % out.rows;
    const LONG top = 2 + (out.rows - 1 - line) * kTabHeight;
    out.rects[k] = RECT{xs[k], top, xs[k] + widths[k], top + kTabHeight};
  }
  return out;
}

// The top of the page frame, below the last row of headers.
LONG FrameTop(const TabLayout& l) { return 2 + l.rows * kTabHeight; }

// An index out of range gives an empty rectangle, not an error.
RECT TabRect(const Window& w, const TabState& s, int i) {
  TabLayout l = LayTabs(w, s);
  if (i < 0 || static_cast<size_t>(i) >= l.rects.size()) return RECT{0, 0, 0, 0};
  return l.rects[static_cast<size_t>(i)];
}

// Only the fields named in the mask are changed, so the same routine serves a new tab and an
// update. A null text pointer under TCIF_TEXT clears the text.
void ReadTab(Tab& t, const TCITEMW& it) {
  if (it.mask & TCIF_TEXT) t.text = it.pszText ? std::u16string(WView(it.pszText)) : std::u16string();
  if (it.mask & TCIF_PARAM) t.param = it.lParam;
  if (it.mask & TCIF_IMAGE) t.image = it.iImage;
  // Bits outside dwStateMask keep their old value.
  if (it.mask & TCIF_STATE) t.state = (t.state & ~it.dwStateMask) | (it.dwState & it.dwStateMask);
}

// The path of clicks and arrow keys. Picking the tab that is already current returns before
// anything is announced.
void UserPickTab(const WindowPtr& w, TabState& s, int i) {
  if (i < 0 || i >= static_cast<int>(s.tabs.size()) || i == s.cur) return;
  NMHDR hdr{};
  // The handle is copied before the parent is asked, because its handler may destroy the control;
  // IsWindow then stops the change.
  HWND h = w->handle;
  if (NotifyParentHdr(*w, &hdr, TCN_SELCHANGING)) return;  // the page refused to be left
  if (!IsWindow(h)) return;
  // The index must be set before TCN_SELCHANGE goes out, since a parent asking TCM_GETCURSEL there
  // expects the new tab.
  s.cur = i;
  InvalidateWhole(*w, false);
  NMHDR after{};
  NotifyParentHdr(*w, &after, TCN_SELCHANGE);
}

}  // namespace

LRESULT CALLBACK TabProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  TabState& s = TabOf(*w);
  int count = static_cast<int>(s.tabs.size());
  LRESULT r;
  // The shared handler goes first, and r is read only when it reports that it answered the
  // message.
  if (CommonControlMessage(*w, msg, wp, lp, &r)) return r;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case TCM_GETITEMCOUNT: return count;
    case TCM_INSERTITEMW: {
      auto* it = reinterpret_cast<const TCITEMW*>(lp);
      if (!it || static_cast<int>(wp) < 0) return -1;
      // A position past the end is clamped, so a large index appends.
      int at = std::min(static_cast<int>(wp), count);
      Tab t;
      ReadTab(t, *it);
      s.tabs.insert(s.tabs.begin() + at, std::move(t));
      // Keeps the same tab selected: with cur at 1, an insert at 0 or 1 moves it to 2, while an
      // insert at 2 leaves it at 1.
      if (s.cur >= at) ++s.cur;
      if (s.cur < 0) s.cur = 0;  // the first tab is selected, silently
      InvalidateWhole(*w, true);
      return at;
    }
    case TCM_DELETEITEM:
      if (static_cast<int>(wp) < 0 || static_cast<int>(wp) >= count) return FALSE;
      s.tabs.erase(s.tabs.begin() + static_cast<int>(wp));
      // Deleting the current tab leaves none selected, and no neighbour takes its place. If a tab
      // before it goes, the index drops by one to follow its tab. Neither case notifies the
      // parent.
      if (s.cur == static_cast<int>(wp)) s.cur = -1;
      else if (s.cur > static_cast<int>(wp)) --s.cur;
      InvalidateWhole(*w, true);
      return TRUE;
    case TCM_DELETEALLITEMS:
      s.tabs.clear();
      s.cur = -1;
      InvalidateWhole(*w, true);
      return TRUE;
    case TCM_GETITEMW: {
      auto* it = reinterpret_cast<TCITEMW*>(lp);
      if (!it || static_cast<int>(wp) < 0 || static_cast<int>(wp) >= count) return FALSE;
      const Tab& t = s.tabs[wp];
      if ((it->mask & TCIF_TEXT) && it->pszText) CopyOut(t.text, it->pszText, it->cchTextMax);
      if (it->mask & TCIF_PARAM) it->lParam = t.param;
      if (it->mask & TCIF_IMAGE) it->iImage = t.image;
      if (it->mask & TCIF_STATE) it->dwState = t.state & it->dwStateMask;
      return TRUE;
    }
    case TCM_SETITEMW: {
      auto* it = reinterpret_cast<const TCITEMW*>(lp);
      if (!it || static_cast<int>(wp) < 0 || static_cast<int>(wp) >= count) return FALSE;
      ReadTab(s.tabs[wp], *it);
      InvalidateWhole(*w, true);
      return TRUE;
    }
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
      return s.cur;
    // Sets the index directly instead of through UserPickTab, so the parent is neither asked nor
    // told. TCM_SETCURSEL returns the previous index, which is -1 if no tab was selected.
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      int old = s.cur;
      if (static_cast<int>(wp) < 0 || static_cast<int>(wp) >= count) return -1;
      s.cur = static_cast<int>(wp);
      InvalidateWhole(*w, false);
      return msg == TCM_SETCURSEL ? old : 0;
    }
    case TCM_GETROWCOUNT:
      return LayTabs(*w, s).rows;
    case TCM_GETITEMRECT:
      if (!lp || static_cast<int>(wp) < 0 || static_cast<int>(wp) >= count) return FALSE;
      *reinterpret_cast<RECT*>(lp) = TabRect(*w, s, static_cast<int>(wp));
      return TRUE;
    case TCM_ADJUSTRECT: {
      auto* rc = reinterpret_cast<RECT*>(lp);
      if (!rc) return 0;
      // The two directions are exact inverses. With one row, top is 22 + 2 = 24, so a window
      // rectangle (0, 0, 200, 100) becomes the page area (4, 24, 196, 96), and a nonzero wp turns
      // that back.
      LONG top = FrameTop(LayTabs(*w, s)) + 2;
      if (wp) {
        rc->top -= top, rc->left -= 4, rc->right += 4, rc->bottom += 4;
      } else {
        rc->top += top, rc->left += 4, rc->right -= 4, rc->bottom -= 4;
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const TabLayout l = LayTabs(*w, s);
      for (int i = 0; i < count; ++i) {
        RECT rc = l.rects[static_cast<size_t>(i)];
        if (PtInRect(&rc, pt)) {
          // The loop must stop after a pick: the parent's handlers may have changed the tabs, and
          // l and count describe them as they were before.
          UserPickTab(w, s, i);
          break;
        }
      }
      return 0;
    }
    case WM_KEYDOWN:
      if (wp == VK_LEFT && s.cur > 0) UserPickTab(w, s, s.cur - 1);
      // With nothing selected cur is -1, so the right arrow picks tab 0.
      if (wp == VK_RIGHT && s.cur + 1 < count) UserPickTab(w, s, s.cur + 1);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (dc) {
        // Headers along the top, the current one raised, over a raised frame for the pages.
        FontScope font(dc, *w);
        const RECT c = ClientRectOf(*w);
        FillColor(dc, c, COLOR_BTNFACE);
        const TabLayout l = LayTabs(*w, s);
        RECT page{c.left, FrameTop(l), c.right, c.bottom};
        DrawEdge(dc, &page, EDGE_RAISED, BF_RECT);
        for (int i = 0; i < count; ++i) {
          RECT t = l.rects[static_cast<size_t>(i)];
          // Headers other than the current one lose two pixels at the top and keep their bottom
          // edge: 2 to 22 becomes 3 to 21, then 4 to 22. That makes the current one look raised.
          if (i != s.cur) InflateRect(&t, 0, -1), OffsetRect(&t, 0, 1);
          FillColor(dc, t, COLOR_BTNFACE);
          DrawEdge(dc, &t, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
          DrawLabel(dc, t, s.tabs[static_cast<size_t>(i)].text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, false);
        }
      }
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

// A text, when given, replaces the index and is compared without regard to case. The rectangle may
// lie beyond the client area, which callers must test before clicking.
bool TabItemRect(HWND h, int index, LPCWSTR text, RECT* rc) {
  WindowPtr w = GetQuiet(h);
  if (!w) return false;
  TabState& s = TabOf(*w);
  if (text) {
    index = -1;
    for (size_t i = 0; i < s.tabs.size(); ++i)
      if (EqualNoCase(s.tabs[i].text, WView(text))) index = static_cast<int>(i);
  }
  if (index < 0 || index >= static_cast<int>(s.tabs.size())) return false;
  *rc = TabRect(*w, s, index);
  return true;
}

// ---- Tree view ----

namespace {

struct Node {
  // Null for a top-level item, even if the program passed TVI_ROOT.
  HTREEITEM parent = nullptr;
  std::vector<HTREEITEM> children;
  std::u16string text;
  LPARAM param = 0;
  UINT state = 0;
  // A nonzero cChildren overrides the real child count in TVM_GETITEMW, so an item can claim
  // children before any are inserted.
  int image = 0, selImage = 0, cChildren = 0;
};

struct TreeState : ControlState {
  // Holds the items themselves; roots and each node's children list only handles, and their order
  // is the display order. An item must be added to or removed from both the map and its sibling
  // list.
  std::map<HTREEITEM, Node> nodes;
  std::vector<HTREEITEM> roots;
  HTREEITEM caret = nullptr;
  // Handles are made-up numbers, not pointers: the first is 0x7E010 and each later one is 0x10
  // higher, so a deleted item's handle is not given to the next one. An unknown handle is simply
  // not found in the map.
  uintptr_t next = 0x7E000;
};

// As with TabOf, the cast is unchecked: the window must be a tree view.
TreeState& TreeOf(Window& w) {
  if (!w.ctl) w.ctl = std::make_unique<TreeState>();
  return static_cast<TreeState&>(*w.ctl);
}

bool IsRoot(HTREEITEM h) { return !h || h == TVI_ROOT; }

// The pointer stays good while other items come and go, but not once its own item is erased. Code
// that has notified the parent should look the node up again.
Node* NodeOf(TreeState& s, HTREEITEM h) {
  auto it = s.nodes.find(h);
  return it == s.nodes.end() ? nullptr : &it->second;
}

// Returns null for a parent that is not in the tree, which makes an insert under it fail.
std::vector<HTREEITEM>* SiblingsOf(TreeState& s, HTREEITEM parent) {
  if (IsRoot(parent)) return &s.roots;
  Node* n = NodeOf(s, parent);
  return n ? &n->children : nullptr;
}

// Items in the order they are shown: each expanded item is followed by its children.
void Visible(TreeState& s, const std::vector<HTREEITEM>& list, std::vector<HTREEITEM>* out) {
  for (HTREEITEM h : list) {
    out->push_back(h);
    Node* n = NodeOf(s, h);
    // Children of a collapsed item are left out even if they are expanded themselves. The position
    // in out is the row number used by painting and hit testing.
    if (n && (n->state & TVIS_EXPANDED)) Visible(s, n->children, out);
  }
}

// A null or deleted handle yields a zeroed item, as for the old item when nothing was selected.
// The text is not filled in, and the mask says so.
void FillItem(TreeState& s, HTREEITEM h, TVITEMW* it) {
  Node* n = NodeOf(s, h);
  *it = TVITEMW{};
  if (!n) return;
  it->mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  it->hItem = h;
  it->state = n->state;
  it->lParam = n->param;
}

void Notify(const Window& w, UINT code, UINT action, TreeState& s, HTREEITEM oldItem, HTREEITEM newItem,
            LRESULT* answer = nullptr) {
  NMTREEVIEWW nm{};
  nm.action = action;
  FillItem(s, oldItem, &nm.itemOld);
  FillItem(s, newItem, &nm.itemNew);
  LRESULT r = NotifyParentHdr(w, &nm.hdr, code);
  if (answer) *answer = r;
}

// Moves the caret, announcing it before (refusable) and after.
bool Select(const WindowPtr& w, TreeState& s, HTREEITEM to, UINT action) {
  // Choosing the item that is already the caret succeeds without any notification. A null handle
  // clears the caret.
  if (to == s.caret) return true;
  HWND h = w->handle;
  LRESULT refused = 0;
  HTREEITEM from = s.caret;
  Notify(*w, TVN_SELCHANGINGW, action, s, from, to, &refused);
  if (refused || !IsWindow(h)) return false;
  // Reads s.caret again rather than using from, since the parent may have moved the caret while it
  // was being asked.
  if (Node* o = NodeOf(s, s.caret)) o->state &= ~TVIS_SELECTED;
  s.caret = to;
  if (Node* n = NodeOf(s, to)) n->state |= TVIS_SELECTED;
  InvalidateWhole(*w, false);
  Notify(*w, TVN_SELCHANGEDW, action, s, from, to);
  return true;
}

// Deletes children before their parent: for A with children B and C, the parent window hears of B,
// C, then A. Each notification goes out while the item still exists, so its param can be used to
// free the data behind it.
void DeleteTree(const WindowPtr& w, TreeState& s, HTREEITEM h) {
  Node* n = NodeOf(s, h);
  if (!n) return;
  // A copy is needed because each recursive call erases its handle from n->children.
  std::vector<HTREEITEM> kids = n->children;
  for (HTREEITEM k : kids) DeleteTree(w, s, k);
  if (!IsWindow(w->handle)) return;
  NMTREEVIEWW nm{};
  FillItem(s, h, &nm.itemOld);
  NotifyParentHdr(*w, &nm.hdr, TVN_DELETEITEMW);
  // The handler may have deleted this very item, so the old pointer cannot be trusted.
  n = NodeOf(s, h);
  if (!n) return;
  if (std::vector<HTREEITEM>* sib = SiblingsOf(s, n->parent))
    sib->erase(std::remove(sib->begin(), sib->end(), h), sib->end());
  // The caret is cleared without a selection notification.
  if (s.caret == h) s.caret = nullptr;
  s.nodes.erase(h);
}

// Compares case-folded code units one by one, and a text that is a prefix of the other sorts
// first. Digits have no numeric meaning: "Item10" comes before "Item2".
int Compare(const std::u16string& a, const std::u16string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = FoldChar(a[i]), y = FoldChar(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

LRESULT CALLBACK TreeProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowPtr w = Get(h);
  if (!w) return 0;
  TreeState& s = TreeOf(*w);
  LRESULT r;
  if (CommonControlMessage(*w, msg, wp, lp, &r)) return r;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case TVM_INSERTITEMW: {
      auto* ins = reinterpret_cast<const TVINSERTSTRUCTW*>(lp);
      if (!ins) return 0;
      HTREEITEM parent = IsRoot(ins->hParent) ? nullptr : ins->hParent;
      std::vector<HTREEITEM>* sib = SiblingsOf(s, parent);
      if (!sib) return 0;
      Node n;
      n.parent = parent;
      const TVITEMW& it = ins->item;
      if (it.mask & TVIF_TEXT) n.text = it.pszText ? std::u16string(WView(it.pszText)) : std::u16string();
      if (it.mask & TVIF_PARAM) n.param = it.lParam;
      // The selected bit is dropped because selection must go with the caret, which only Select
      // moves.
      if (it.mask & TVIF_STATE) n.state = it.state & it.stateMask & ~TVIS_SELECTED;
      if (it.mask & TVIF_IMAGE) n.image = it.iImage;
      if (it.mask & TVIF_SELECTEDIMAGE) n.selImage = it.iSelectedImage;
      if (it.mask & TVIF_CHILDREN) n.cChildren = it.cChildren;
      size_t at = sib->size();
      if (ins->hInsertAfter == TVI_FIRST) {
        at = 0;
      } else if (ins->hInsertAfter == TVI_SORT) {
        // Goes past equal texts, so they stay in insertion order: "b" into "a", "c" lands at index
        // 1. The place is right only if the siblings are already sorted.
        at = 0;
        while (at < sib->size() && Compare(NodeOf(s, (*sib)[at])->text, n.text) <= 0) ++at;
      } else if (ins->hInsertAfter != TVI_LAST && ins->hInsertAfter) {
        auto pos = std::find(sib->begin(), sib->end(), ins->hInsertAfter);
        // An unknown neighbour fails the insert before anything is stored, so the tree stays
        // unchanged.
        if (pos == sib->end()) return 0;
        at = static_cast<size_t>(pos - sib->begin()) + 1;
      }
      s.next += 0x10;
      auto handle = reinterpret_cast<HTREEITEM>(s.next);
      sib->insert(sib->begin() + static_cast<std::ptrdiff_t>(at), handle);
      s.nodes.emplace(handle, std::move(n));
      InvalidateWhole(*w, true);
      return reinterpret_cast<LRESULT>(handle);
    }
    case TVM_DELETEITEM: {
      auto item = reinterpret_cast<HTREEITEM>(lp);
      // Null counts as the root, so it deletes every item. The list is copied first because
      // DeleteTree removes entries from s.roots.
      if (IsRoot(item)) {
        std::vector<HTREEITEM> roots = s.roots;
        for (HTREEITEM x : roots) DeleteTree(w, s, x);
        InvalidateWhole(*w, true);
        return TRUE;
      }
      if (!NodeOf(s, item)) return FALSE;
      DeleteTree(w, s, item);
      InvalidateWhole(*w, true);
      return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(s.nodes.size());
    case TVM_GETITEMW: {
      auto* it = reinterpret_cast<TVITEMW*>(lp);
      Node* n = it ? NodeOf(s, it->hItem) : nullptr;
      if (!n) return FALSE;
      if ((it->mask & TVIF_TEXT) && it->pszText) CopyOut(n->text, it->pszText, it->cchTextMax);
      if (it->mask & TVIF_PARAM) it->lParam = n->param;
      // A stateMask of zero is taken as a request for all the state bits.
      if (it->mask & TVIF_STATE) it->state = n->state & (it->stateMask ? it->stateMask : 0xFFFFFFFFu);
      if (it->mask & TVIF_IMAGE) it->iImage = n->image;
      if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n->selImage;
      if (it->mask & TVIF_CHILDREN) it->cChildren = n->cChildren ? n->cChildren : !n->children.empty();
      return TRUE;
    }
    case TVM_SETITEMW: {
      auto* it = reinterpret_cast<const TVITEMW*>(lp);
      Node* n = it ? NodeOf(s, it->hItem) : nullptr;
      if (!n) return FALSE;
      if (it->mask & TVIF_TEXT) n->text = it->pszText ? std::u16string(WView(it->pszText)) : std::u16string();
      if (it->mask & TVIF_PARAM) n->param = it->lParam;
      // Written directly: changing the expanded or selected bit here sends no notification and
      // does not move the caret.
      if (it->mask & TVIF_STATE) n->state = (n->state & ~it->stateMask) | (it->state & it->stateMask);
      if (it->mask & TVIF_IMAGE) n->image = it->iImage;
      if (it->mask & TVIF_SELECTEDIMAGE) n->selImage = it->iSelectedImage;
      if (it->mask & TVIF_CHILDREN) n->cChildren = it->cChildren;
      InvalidateWhole(*w, false);
      return TRUE;
    }
    case TVM_GETNEXTITEM: {
      auto item = reinterpret_cast<HTREEITEM>(lp);
      auto answer = [](HTREEITEM x) { return reinterpret_cast<LRESULT>(x); };
      switch (wp) {
        case TVGN_ROOT:
        // There is no scroll offset, so the first visible item is the first root.
        case TVGN_FIRSTVISIBLE: return s.roots.empty() ? 0 : answer(s.roots.front());
        case TVGN_CARET: return answer(s.caret);
        case TVGN_DROPHILITE: return 0;
        case TVGN_CHILD: {
          if (IsRoot(item)) return s.roots.empty() ? 0 : answer(s.roots.front());
          Node* n = NodeOf(s, item);
          return (n && !n->children.empty()) ? answer(n->children.front()) : 0;
        }
        case TVGN_PARENT: {
          Node* n = NodeOf(s, item);
          return n ? answer(n->parent) : 0;
        }
        case TVGN_NEXT:
        case TVGN_PREVIOUS: {
          Node* n = NodeOf(s, item);
          if (!n) return 0;
          std::vector<HTREEITEM>* sib = SiblingsOf(s, n->parent);
          auto pos = std::find(sib->begin(), sib->end(), item);
          if (wp == TVGN_NEXT) return (pos + 1 < sib->end()) ? answer(*(pos + 1)) : 0;
          return pos == sib->begin() ? 0 : answer(*(pos - 1));
        }
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE:
        case TVGN_LASTVISIBLE: {
          std::vector<HTREEITEM> vis;
          // Visible here means not hidden under a collapsed parent; the item may still lie below
          // the client area. Asking from a hidden item returns 0.
          Visible(s, s.roots, &vis);
          if (vis.empty()) return 0;
          if (wp == TVGN_LASTVISIBLE) return answer(vis.back());
          auto pos = std::find(vis.begin(), vis.end(), item);
          if (pos == vis.end()) return 0;
          if (wp == TVGN_NEXTVISIBLE) return (pos + 1 < vis.end()) ? answer(*(pos + 1)) : 0;
          return pos == vis.begin() ? 0 : answer(*(pos - 1));
        }
        default: return 0;
      }
    }
    case TVM_SELECTITEM: {
      auto item = reinterpret_cast<HTREEITEM>(lp);
      // A null item is let through, since it is how a program clears the selection.
      if (item && !NodeOf(s, item)) return FALSE;
      if (wp == TVGN_CARET) return Select(w, s, item, TVC_UNKNOWN) ? TRUE : FALSE;
      return TRUE;
    }
    case TVM_EXPAND: {
      auto item = reinterpret_cast<HTREEITEM>(lp);
      Node* n = NodeOf(s, item);
      if (!n) return FALSE;
      // Keeps the action and drops any further flag bits: TVE_COLLAPSE is 1, TVE_EXPAND 2 and
      // TVE_TOGGLE 3.
      UINT how = static_cast<UINT>(wp) & 3;
      bool expand = how == TVE_EXPAND || (how == TVE_TOGGLE && !(n->state & TVIS_EXPANDED));
      // Nothing to do counts as failure: expanding an expanded item or collapsing a collapsed one
      // returns FALSE.
      if (expand == ((n->state & TVIS_EXPANDED) != 0)) return FALSE;
      // The pair of expand notifications goes out only on the first expansion, which
      // TVIS_EXPANDEDONCE records; collapsing and expanding again are silent. A parent may insert
      // the children during the first one.
      bool first = expand && !(n->state & TVIS_EXPANDEDONCE);
      if (first) Notify(*w, TVN_ITEMEXPANDINGW, TVE_EXPAND, s, nullptr, item);
      n = NodeOf(s, item);
      if (!n) return FALSE;
      if (expand)
        n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
      else
        n->state &= ~TVIS_EXPANDED;
      if (first) Notify(*w, TVN_ITEMEXPANDEDW, TVE_EXPAND, s, nullptr, item);
      InvalidateWhole(*w, true);
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      Node* n = NodeOf(s, reinterpret_cast<HTREEITEM>(lp));
      // Expands each ancestor from the nearest up to the root, but not the item itself. An
      // ancestor that is already open just answers FALSE, which is ignored.
      while (n && n->parent) {
        SendMessageW(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(n->parent));
        n = NodeOf(s, n->parent);
      }
      return TRUE;
    }
    case TVM_GETVISIBLECOUNT: {
      RECT c = ClientRectOf(*w);
      // Counts whole rows only: a height of 100 gives 5.
      return c.bottom / kRowHeight;
    }
    case TVM_GETITEMRECT: {
      auto* rc = reinterpret_cast<RECT*>(lp);
      if (!rc) return FALSE;
      HTREEITEM item;
      // The caller passes the item's handle in the first bytes of the rectangle that receives the
      // answer, so it must be read out before *rc is written. Row 2 then gives top 36 and bottom
      // 54.
      std::memcpy(&item, rc, sizeof item);
      std::vector<HTREEITEM> vis;
      Visible(s, s.roots, &vis);
      auto pos = std::find(vis.begin(), vis.end(), item);
      if (pos == vis.end()) return FALSE;
      LONG row = static_cast<LONG>(pos - vis.begin());
      RECT c = ClientRectOf(*w);
      *rc = RECT{0, row * kRowHeight, c.right, (row + 1) * kRowHeight};
      return TRUE;
    }
    case TVM_SORTCHILDREN: {
      std::vector<HTREEITEM>* sib = SiblingsOf(s, reinterpret_cast<HTREEITEM>(lp));
      if (!sib) return FALSE;
      // Only this one list is sorted, not the levels below it; equal texts keep their order.
      std::stable_sort(sib->begin(), sib->end(),
                       [&](HTREEITEM a, HTREEITEM b) { return Compare(NodeOf(s, a)->text, NodeOf(s, b)->text) < 0; });
      return TRUE;
    }
    case WM_LBUTTONDOWN: {
      SetFocus(h);
      // SetFocus runs other handlers that may destroy the window. The visible list is built after
      // it so that it reflects what they changed.
      if (!IsWindow(h)) return 0;
      std::vector<HTREEITEM> vis;
      Visible(s, s.roots, &vis);
      // The x position is not looked at, so a click anywhere along a row picks it: y = 40 is row
      // 2.
      LONG row = GET_Y_LPARAM(lp) / kRowHeight;
      if (row >= 0 && row < static_cast<LONG>(vis.size())) Select(w, s, vis[static_cast<size_t>(row)], TVC_BYMOUSE);
      return 0;
    }
    case WM_KEYDOWN: {
      std::vector<HTREEITEM> vis;
      Visible(s, s.roots, &vis);
      if (vis.empty()) return 0;
      auto pos = std::find(vis.begin(), vis.end(), s.caret);
      // With no caret, or one hidden under a collapsed parent, Down picks the first row. On the
      // last row it picks the same item again, which Select ignores.
      if (wp == VK_DOWN) Select(w, s, pos == vis.end() ? vis.front() : (pos + 1 < vis.end() ? *(pos + 1) : *pos), TVC_BYKEYBOARD);
      if (wp == VK_UP && pos != vis.end() && pos != vis.begin()) Select(w, s, *(pos - 1), TVC_BYKEYBOARD);
      if ((wp == VK_RIGHT || wp == VK_LEFT) && s.caret)
        SendMessageW(h, TVM_EXPAND, wp == VK_RIGHT ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(s.caret));
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (dc) {
        // One row per visible item, indented by its depth, the caret's row highlighted.
        FontScope font(dc, *w);
        const RECT c = ClientRectOf(*w);
        FillColor(dc, c, COLOR_WINDOW);
        std::vector<HTREEITEM> vis;
        Visible(s, s.roots, &vis);
        for (size_t row = 0; row < vis.size(); ++row) {
          const LONG y = static_cast<LONG>(row) * kRowHeight;
          if (y >= c.bottom) break;
          LONG depth = 0;
          // Counts the steps up to a top-level item, at most 64. A depth of 2 indents the row to 4
          // + 32 = 36.
          for (Node* n = NodeOf(s, vis[row]); n && !IsRoot(n->parent) && depth < 64; n = NodeOf(s, n->parent)) ++depth;
          const Node* n = NodeOf(s, vis[row]);
          if (!n) continue;
          PaintListRow(dc, RECT{4 + 16 * depth, y, c.right, y + kRowHeight}, n->text, vis[row] == s.caret,
                       false);
        }
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_DESTROY: {
      // Items still present are deleted one by one so that the parent gets TVN_DELETEITEMW for
      // each and can free what it attached.
      std::vector<HTREEITEM> roots = s.roots;
      for (HTREEITEM x : roots) DeleteTree(w, s, x);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

// The rectangle of a tree item chosen by its place among the shown items or by its text (the
// first match, depth first); parents are expanded as a user would.
bool TreeItemRect(HWND h, int index, LPCWSTR text, RECT* rc) {
  WindowPtr w = GetQuiet(h);
  if (!w) return false;
  TreeState& s = TreeOf(*w);
  HTREEITEM target = nullptr;
  if (text) {
    for (auto& [handle, n] : s.nodes)
      if (EqualNoCase(n.text, WView(text)) && !target) target = handle;
    if (!target) return false;
    // Must come before the rectangle query, which fails for an item under a collapsed parent. The
    // index branch needs no expansion, as it counts only rows already shown.
    SendMessageW(h, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(target));
  } else {
    std::vector<HTREEITEM> vis;
    Visible(s, s.roots, &vis);
    if (index < 0 || index >= static_cast<int>(vis.size())) return false;
    target = vis[static_cast<size_t>(index)];
  }
  // Places the handle where TVM_GETITEMRECT looks for it.
  std::memcpy(rc, &target, sizeof target);
  return SendMessageW(h, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(rc)) != 0;
}

}  // namespace wp::user
