// The common controls: trackbar, up-down, tab, tree and list view with their notices, and the
// comctl32 and theme modules.
#include <set>
#include <string>

#include "temp_machine.h"
#include "user_support.h"
#include "winplat/gdi_host.h"
#include "commctrl.h"

using namespace user_testing;

namespace {

// The control classes must be registered before a test creates a child by class name.
// ICC_WIN95_CLASSES covers the trackbar, up-down, tab, tree and list view used below.
class UserComctl : public Desk {
 protected:
  void SetUp() override {
    Desk::SetUp();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&icc));
  }
};

// What the parent's procedure saw of WM_NOTIFY, as notice codes (with the list view's states).
struct Note {
  UINT code;
  // The row for list view item notices, the requested step for UDN_DELTAPOS and -1 for any other
  // notice.
  int item;
  UINT oldState, newState;
  bool operator==(const Note& o) const {
    return code == o.code && item == o.item && oldState == o.oldState && newState == o.newState;
  }
};
std::vector<Note> g_notes;
LRESULT g_answer = 0;  // what the parent answers to a refusable notice
// The one notice code that gets g_answer; others get 0. Zero here means nothing is refused.
UINT g_refuse = 0;

// Stands in front of RecordingProc on the test's top window. It turns WM_NOTIFY into a Note and a
// journal entry and passes other messages on, so notices and scroll messages can be compared in
// one order.
LRESULT CALLBACK NotifyRecorder(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    Note n{hdr->code, -1, 0, 0};
    if (hdr->code == LVN_ITEMCHANGED || hdr->code == LVN_ITEMCHANGING) {
      auto* lv = reinterpret_cast<NMLISTVIEW*>(lp);
      n = Note{hdr->code, lv->iItem, lv->uOldState, lv->uNewState};
    } else if (hdr->code == UDN_DELTAPOS) {
      auto* ud = reinterpret_cast<NMUPDOWN*>(lp);
      n.item = ud->iDelta;
    }
    g_notes.push_back(n);
    // The journal keeps the notice code in place of lParam, because the NMHDR behind that pointer
    // belongs to the sender and need not outlast the message.
    Journal().push_back(Seen{h, m, wp, static_cast<LPARAM>(hdr->code)});
    return hdr->code == g_refuse ? g_answer : 0;
  }
  return RecordingProc(h, m, wp, lp);
}

HWND Parent(Desk*) {
  HWND top = CreateWindowExW(0, u"Recorder", u"top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                             nullptr, nullptr, nullptr);
  // The procedure is replaced after creation, so the window's creation messages go to the class's
  // own procedure. The records are cleared afterwards and start empty. g_answer is left alone,
  // since it has no effect while g_refuse is 0.
  SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NotifyRecorder));
  g_notes.clear();
  g_refuse = 0;
  Journal().clear();
  return top;
}

// Returns the scroll messages one parent received, as pairs of request code and position. The
// position is the high word read as signed, so 0xFFFF comes out as -1.
std::vector<std::pair<UINT, int>> Scrolls(HWND parent, UINT msg) {
  std::vector<std::pair<UINT, int>> out;
  for (const Seen& s : Journal())
    if (s.hwnd == parent && s.msg == msg) out.emplace_back(LOWORD(s.wp), static_cast<SHORT>(HIWORD(s.wp)));
  return out;
}

TEST_F(UserComctl, ATrackbarMovesItselfThenNotifies) {
  HWND top = Parent(this);
  HWND tb = Child(top, TRACKBAR_CLASSW, 0, 1, 10, 10, 200, 30);
  SendMessageW(tb, TBM_SETRANGE, FALSE, MAKELONG(0, 50));
  SendMessageW(tb, TBM_SETPOS, TRUE, 10);
  SendMessageW(tb, TBM_SETLINESIZE, 0, 2);
  SendMessageW(tb, TBM_SETPAGESIZE, 0, 10);
  EXPECT_TRUE(Scrolls(top, WM_HSCROLL).empty());  // a program's moves are silent
  struct Case {
    int action, pos;
    LONG after;
    std::vector<std::pair<UINT, int>> notices;
  } cases[] = {
      {SB_LINEDOWN, 0, 12, {{TB_LINEDOWN, 0}, {TB_ENDTRACK, 0}}},
      {SB_PAGEUP, 0, 2, {{TB_PAGEUP, 0}, {TB_ENDTRACK, 0}}},
      {SB_BOTTOM, 0, 50, {{TB_BOTTOM, 0}, {TB_ENDTRACK, 0}}},
  };
  // The cases build on each other: from 10 a line of 2 gives 12, a page of 10 back gives 2, and
  // SB_BOTTOM goes to the range's end at 50. Reordering them changes the expected values.
  for (const Case& c : cases) {
    Journal().clear();
    WinplatScroll(tb, c.action, c.pos);
    EXPECT_EQ(SendMessageW(tb, TBM_GETPOS, 0, 0), c.after) << c.action;
    EXPECT_EQ(Scrolls(top, WM_HSCROLL), c.notices) << c.action;
  }
  Journal().clear();
  WinplatScroll(tb, SB_THUMBPOSITION, 20);
  EXPECT_EQ(SendMessageW(tb, TBM_GETPOS, 0, 0), 20);
  auto got = Scrolls(top, WM_HSCROLL);
  // Other notices may come before the final position, so only the last two are checked: the
  // position 20 and the end of the tracking.
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[got.size() - 2], std::make_pair(static_cast<UINT>(TB_THUMBPOSITION), 20));
  EXPECT_EQ(got.back().first, static_cast<UINT>(TB_ENDTRACK));
}

TEST_F(UserComctl, UpDownAsksWithDeltaPosBeforeTheScrollMessage) {
  HWND top = Parent(this);
  HWND edit = Child(top, u"Edit", 0, 1, 10, 10, 60, 20);
  // UDS_AUTOBUDDY takes the window before it in z-order as its buddy, so the edit has to be
  // created first.
  HWND ud = Child(top, UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 2, 70, 10, 16, 20);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(ud, UDM_GETBUDDY, 0, 0)), edit);
  // The low word is the upper limit and the high word the lower one, so this default runs from 100
  // down to 0.
  EXPECT_EQ(SendMessageW(ud, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));  // the documented default
  // Here wParam is the lower and lParam the upper limit. With 0 to 10 the up arrow counts upwards,
  // so 5 becomes 6 below.
  SendMessageW(ud, UDM_SETRANGE32, 0, 10);
  SendMessageW(ud, UDM_SETPOS32, 0, 5);
  Journal().clear();
  WinplatScroll(ud, SB_LINEUP, 0);
  std::vector<UINT> order;
  for (const Seen& s : Journal())
    if (s.hwnd == top && (s.msg == WM_NOTIFY || s.msg == WM_VSCROLL)) order.push_back(s.msg);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], static_cast<UINT>(WM_NOTIFY));
  EXPECT_EQ(order[1], static_cast<UINT>(WM_VSCROLL));
  // The scroll message already carries the new position 6, so the step has been decided by then.
  // The size check above makes sure that front() has an element.
  EXPECT_EQ(Scrolls(top, WM_VSCROLL).front(), std::make_pair(static_cast<UINT>(SB_THUMBPOSITION), 6));
  WCHAR text[8];
  GetWindowTextW(edit, text, 8);
  EXPECT_EQ(std::u16string(text), u"6");
  // The buddy's arrow keys step it too; a refused step leaves it.
  WinplatPressKey(edit, VK_DOWN);
  EXPECT_EQ(SendMessageW(ud, UDM_GETPOS32, 0, 0), 5);
  // A TRUE answer to UDN_DELTAPOS cancels the step, so the position stays at the 5 the arrow key
  // left.
  g_refuse = UDN_DELTAPOS;
  g_answer = TRUE;
  WinplatScroll(ud, SB_LINEUP, 0);
  EXPECT_EQ(SendMessageW(ud, UDM_GETPOS32, 0, 0), 5);
  // The buddy's own text is read back.
  SetWindowTextW(edit, u"9");
  EXPECT_EQ(SendMessageW(ud, UDM_GETPOS32, 0, 0), 9);
}

// The black pixels of a rectangle of a window's client area as last painted.
int BlackIn(HWND h, const RECT& r) {
  int n = 0;
  // Right and bottom are exclusive, so {0, 0, 16, 10} covers 16 by 10 pixels. The window must have
  // been painted before, for which the tests save an image first.
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) n += WinplatGetWindowPixel(h, x, y) == RGB(0, 0, 0);
  return n;
}

TEST_F(UserComctl, AnAlignedUpDownSitsInItsBuddyAndPaintsTwoArrows) {
  winplat_testing::TempMachine machine;
  HWND top = Parent(this);
  HWND edit = Child(top, u"Edit", WS_BORDER, 1, 10, 10, 60, 20);
  // Position and height given here do not last. The control moves to the buddy's right edge, takes
  // its height and keeps only its width: with the edit at 10 to 70 it gets 54 to 70, and the edit
  // shrinks to 10 to 54.
  HWND ud = Child(top, UPDOWN_CLASSW, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 2, 200, 100, 16, 40);
  RECT u, e;
  GetWindowRect(ud, &u);
  GetWindowRect(edit, &e);
  // Treats the rectangle as two points and turns it from screen into client coordinates of the top
  // window, the ones the children were created with.
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&u), 2);
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&e), 2);
  EXPECT_EQ(u.left, 54);
  EXPECT_EQ(u.right, 70);
  EXPECT_EQ(u.top, 10);
  EXPECT_EQ(u.bottom, 30);
  EXPECT_EQ(e.left, 10);
  EXPECT_EQ(e.right, 54);
  // Painted: an arrow in each half.
  ASSERT_TRUE(WinplatSaveWindowImage(top, (machine.root() + "/ud.png").c_str()));
  // The control is 20 pixels high after alignment, so rows 0 to 9 hold the up arrow and rows 10 to
  // 19 the down arrow.
  EXPECT_GT(BlackIn(ud, {0, 0, 16, 10}), 3);
  EXPECT_GT(BlackIn(ud, {0, 10, 16, 20}), 3);
}

TEST_F(UserComctl, TabHeadersAreAsWideAsTheirTextsInTheControlsFont) {
  HWND top = Parent(this);
  HWND tab = Child(top, WC_TABCONTROLW, 0, 1, 0, 0, 500, 200);
  HFONT big = CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Placeholder Sans");
  ASSERT_NE(big, nullptr);
  // The control uses the font without owning it, so the test keeps it alive until the window is
  // gone.
  SendMessageW(tab, WM_SETFONT, reinterpret_cast<WPARAM>(big), FALSE);
  const char16_t* names[] = {u"General", u"Paper", u"Finish"};
  for (int i = 0; i < 3; ++i) {
    TCITEMW it{};
    it.mask = TCIF_TEXT;
    it.pszText = const_cast<LPWSTR>(names[i]);
    SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
  }
  HDC dc = CreateCompatibleDC(nullptr);
  // Measures with the same font as the tab, so the widths can be compared: each header must hold
  // its text and may add at most 16 pixels.
  HGDIOBJ old = SelectObject(dc, big);
  LONG previousRight = 0;
  for (int i = 0; i < 3; ++i) {
    RECT r{};
    ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)));
    SIZE text{};
    GetTextExtentPoint32W(dc, names[i], static_cast<int>(std::char_traits<char16_t>::length(names[i])), &text);
    EXPECT_GE(r.right - r.left, text.cx) << i;
    EXPECT_LE(r.right - r.left, text.cx + 16) << i;
    EXPECT_GE(r.left, previousRight) << i;  // no header overlaps the one before
    previousRight = r.right;
  }
  // The order matters: the font leaves the device context before that is deleted, and it is
  // deleted itself only after the window using it has been destroyed.
  SelectObject(dc, old);
  DeleteDC(dc);
  DestroyWindow(top);
  DeleteObject(big);
}

TEST_F(UserComctl, TabSelectionNoticesOnlyForTheUser) {
  HWND top = Parent(this);
  HWND tab = Child(top, WC_TABCONTROLW, 0, 1, 0, 0, 300, 200);
  const char16_t* names[] = {u"General", u"Paper", u"Finish"};
  for (int i = 0; i < 3; ++i) {
    TCITEMW it{};
    it.mask = TCIF_TEXT | TCIF_PARAM;
    it.pszText = const_cast<LPWSTR>(names[i]);
    it.lParam = 100 + i;
    EXPECT_EQ(SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it)), i);
  }
  EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 3);
  // No selection was made yet; inserting into an empty control makes the first tab current.
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 0);
  // The answer is the tab that was current before, here 0. A selection made by the program sends
  // no notices, as the next line checks.
  EXPECT_EQ(SendMessageW(tab, TCM_SETCURSEL, 1, 0), 0);
  EXPECT_TRUE(g_notes.empty());
  // With index -1 the item is found by its text, and "finish" matches "Finish" regardless of case.
  WinplatSelectItem(tab, -1, u"finish");
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 2);
  std::vector<Note> want = {{TCN_SELCHANGING, -1, 0, 0}, {TCN_SELCHANGE, -1, 0, 0}};
  EXPECT_EQ(g_notes, want);
  // A page that refuses to be left keeps the selection.
  g_notes.clear();
  g_refuse = TCN_SELCHANGING;
  g_answer = TRUE;
  WinplatSelectItem(tab, 0, nullptr);
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 2);
  // Only TCN_SELCHANGING was sent. After the refusal there is no TCN_SELCHANGE, since nothing
  // changed.
  EXPECT_EQ(g_notes.size(), 1u);
  WCHAR buf[4];
  TCITEMW got{};
  got.mask = TCIF_TEXT | TCIF_PARAM;
  got.pszText = buf;
  // The count includes the terminator, so 4 leaves room for three characters of "Paper".
  got.cchTextMax = 4;
  ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&got)));
  EXPECT_EQ(std::u16string(buf), u"Pap");  // cut to the caller's count
  EXPECT_EQ(got.lParam, 101);
  EXPECT_FALSE(SendMessageW(tab, TCM_GETITEMW, 3, reinterpret_cast<LPARAM>(&got)));
  SendMessageW(tab, TCM_DELETEALLITEMS, 0, 0);
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), -1);
}

// Headers that do not fit: one row runs past the edge, where a user cannot pick them; with
// TCS_MULTILINE they wrap into rows, each header can be picked, and the row of the current tab
// lies next to the page frame.
TEST_F(UserComctl, TabHeadersPastTheEdgeWrapOnlyWhenMultiline) {
  const char16_t* names[] = {u"General", u"Paper", u"Finish", u"Quality"};
  struct Case {
    DWORD style;
    int rows;
    BOOL lastPicked;
  } cases[] = {{0, 1, FALSE}, {TCS_MULTILINE, 2, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND top = Parent(this);
    HWND tab = Child(top, WC_TABCONTROLW, c.style, 1, 0, 0, 150, 200);
    for (int i = 0; i < 4; ++i) {
      TCITEMW it{};
      it.mask = TCIF_TEXT;
      it.pszText = const_cast<LPWSTR>(names[i]);
      SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
    }
    EXPECT_EQ(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0), c.rows);
    RECT last{};
    ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&last)));
    // The last header ends within the 150 pixel width only when the row wraps, and that is also
    // what decides whether the user can pick it.
    EXPECT_EQ(last.right <= 150, c.lastPicked == TRUE);
    EXPECT_EQ(WinplatSelectItem(tab, 3, nullptr), c.lastPicked);
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), c.lastPicked ? 3 : 0);
    RECT frame{0, 0, 150, 200}, now{};
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&frame));
    // Asked after the selection, because the row of the newly selected tab is the one that must
    // border the frame.
    ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(SendMessageW(tab, TCM_GETCURSEL, 0, 0)),
                             reinterpret_cast<LPARAM>(&now)));
    EXPECT_EQ(frame.top, now.bottom + 2);  // the current header stands on the frame
    DestroyWindow(top);
  }
}

HTREEITEM Insert(HWND tree, HTREEITEM parent, HTREEITEM after, const char16_t* text) {
  TVINSERTSTRUCTW ins{};
  ins.hParent = parent;
  ins.hInsertAfter = after;
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<LPWSTR>(text);
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

// The buffer starts zeroed, so a refused item handle yields an empty string. Texts longer than 31
// characters would be cut.
std::u16string TextOf(HWND tree, HTREEITEM item) {
  WCHAR buf[32] = {};
  TVITEMW it{};
  it.mask = TVIF_TEXT;
  it.hItem = item;
  it.pszText = buf;
  it.cchTextMax = 32;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  return buf;
}

HTREEITEM Next(HWND tree, UINT how, HTREEITEM from) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
}

TEST_F(UserComctl, TreeInsertNavigateSelectAndDelete) {
  HWND top = Parent(this);
  HWND tree = Child(top, WC_TREEVIEWW, TVS_HASBUTTONS, 1, 0, 0, 200, 300);
  HTREEITEM b = Insert(tree, TVI_ROOT, TVI_LAST, u"b");
  HTREEITEM a = Insert(tree, TVI_ROOT, TVI_FIRST, u"a");
  HTREEITEM c = Insert(tree, TVI_ROOT, TVI_LAST, u"c");
  HTREEITEM b2 = Insert(tree, b, TVI_LAST, u"b2");
  // TVI_SORT places the item by its text among its siblings, so b1 goes before the b2 inserted
  // earlier.
  HTREEITEM b1 = Insert(tree, b, TVI_SORT, u"b1");
  EXPECT_EQ(Next(tree, TVGN_ROOT, nullptr), a);
  EXPECT_EQ(Next(tree, TVGN_NEXT, a), b);
  EXPECT_EQ(Next(tree, TVGN_NEXT, c), nullptr);
  EXPECT_EQ(Next(tree, TVGN_CHILD, b), b1);  // sorted before b2
  EXPECT_EQ(Next(tree, TVGN_NEXT, b1), b2);
  EXPECT_EQ(Next(tree, TVGN_PARENT, b2), b);
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(TextOf(tree, b2), u"b2");

  // The user's pick is announced with the old and new items.
  g_notes.clear();
  WinplatSelectItem(tree, -1, u"b2");
  EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), b2);
  // Item b is still collapsed and hides b2. The pick therefore expands the parent first, with its
  // pair of notices, and only then changes the selection.
  std::vector<Note> want = {{TVN_ITEMEXPANDINGW, -1, 0, 0}, {TVN_ITEMEXPANDEDW, -1, 0, 0},
                            {TVN_SELCHANGINGW, -1, 0, 0},  {TVN_SELCHANGEDW, -1, 0, 0}};
  EXPECT_EQ(g_notes, want);
  // Deleting the root deletes everything; stale item handles are refused.
  SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), nullptr);
  // The handles outlive their items in these variables. Using one after the deletion gives no text
  // and no selection.
  EXPECT_EQ(TextOf(tree, b2), u"");
  EXPECT_FALSE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a)));
}

// A parent that sizes an owner-drawn list view's rows and records what it is asked to draw.
std::vector<DRAWITEMSTRUCT> g_drawn;
int g_measured = 0;
// Sets a row height of 30 and keeps a copy of each draw request. In the copies the geometry, ids
// and state stay usable, but hDC is good only during the message.
LRESULT CALLBACK OwnerDrawParent(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_MEASUREITEM) {
    auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    if (mi->CtlType == ODT_LISTVIEW) ++g_measured, mi->itemHeight = 30;
    return TRUE;
  }
  if (m == WM_DRAWITEM) {
    auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    g_drawn.push_back(*di);
    FillRect(di->hDC, &di->rcItem, GetSysColorBrush((di->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    return TRUE;
  }
  return DefWindowProcW(h, m, wp, lp);
}

// Fills a report view with three rows and the given number of 70 pixel columns. Column 0 is the
// item's own text, so sub-items start at 1, and the row data is 500 plus the row index.
void AddRows(HWND lv, int columns) {
  for (int c = 0; c < columns; ++c) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = const_cast<LPWSTR>(u"Tray");
    col.cx = 70;
    SendMessageW(lv, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
  }
  for (int i = 0; i < 3; ++i) {
    LVITEMW it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = i;
    it.pszText = const_cast<LPWSTR>(u"Tray");
    it.lParam = 500 + i;
    SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it));
    for (int c = 1; c < columns; ++c) {
      LVITEMW sub{};
      sub.iSubItem = c;
      sub.pszText = const_cast<LPWSTR>(u"WWWW");
      SendMessageW(lv, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
    }
  }
}

TEST_F(UserComctl, AnOwnerDrawnListViewAsksItsParentToMeasureAndDrawEachRow) {
  winplat_testing::TempMachine machine;
  HWND top = Parent(this);
  // Must be in place before the list view exists and gets its rows, or the request for the row
  // height would go to a procedure that does not answer it.
  SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnerDrawParent));
  g_measured = 0;
  HWND lv = Child(top, WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL, 7, 0, 0, 300, 200);
  AddRows(lv, 4);
  WinplatSelectItem(lv, 1, nullptr);
  // Drops whatever was drawn while rows were added and selected, so the three entries checked
  // below come from painting the image alone.
  g_drawn.clear();
  ASSERT_TRUE(WinplatSaveWindowImage(top, (machine.root() + "/lv.png").c_str()));
  EXPECT_EQ(g_measured, 1);  // once, before the first row was placed
  ASSERT_EQ(g_drawn.size(), 3u);
  for (UINT i = 0; i < 3; ++i) {
    EXPECT_EQ(g_drawn[i].CtlType, UINT(ODT_LISTVIEW));
    EXPECT_EQ(g_drawn[i].CtlID, 7u);
    EXPECT_EQ(g_drawn[i].itemID, i);
    EXPECT_EQ(g_drawn[i].itemData, 500u + i);
    EXPECT_EQ(g_drawn[i].hwndItem, lv);
    EXPECT_EQ((g_drawn[i].itemState & ODS_SELECTED) != 0, i == 1);
    EXPECT_EQ(g_drawn[i].rcItem.bottom - g_drawn[i].rcItem.top, 30);
  }
  RECT r{};
  // The message reads the kind of rectangle wanted from `left` and then overwrites the field with
  // the result, so it has to be set before each call.
  r.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageW(lv, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)));
  EXPECT_EQ(r.bottom - r.top, 30);
  EXPECT_EQ(r.top, g_drawn[2].rcItem.top);
}

TEST_F(UserComctl, AListViewPaintsSubItemsAndCheckBoxes) {
  winplat_testing::TempMachine machine;
  HWND top = Parent(this);
  HWND lv = Child(top, WC_LISTVIEWW, LVS_REPORT, 1, 0, 0, 300, 200);
  SendMessageW(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  AddRows(lv, 3);
  LVITEMW check{};
  // State image 2 is the checked box and 1 the unchecked one. The index sits in bits 12 to 15, so
  // this value is 0x2000.
  check.state = INDEXTOSTATEIMAGEMASK(2);
  check.stateMask = LVIS_STATEIMAGEMASK;
  SendMessageW(lv, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&check));
  ASSERT_TRUE(WinplatSaveWindowImage(top, (machine.root() + "/lv.png").c_str()));
  RECT row0{}, row1{};
  row0.left = row1.left = LVIR_BOUNDS;
  SendMessageW(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row0));
  SendMessageW(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row1));
  // The second and third columns (70-140, 140-210) carry their sub-item texts.
  EXPECT_GT(BlackIn(lv, {74, row0.top, 136, row0.bottom}), 5);
  // The probe stays 4 pixels inside the column's edges at 140 and 210, so text of a neighbouring
  // column is not counted.
  EXPECT_GT(BlackIn(lv, {144, row1.top, 206, row1.bottom}), 5);
  // The checked row's box shows a mark the unchecked row's box has not.
  EXPECT_GT(BlackIn(lv, {2, row0.top, 16, row0.bottom}), BlackIn(lv, {2, row1.top, 16, row1.bottom}));
}

TEST_F(UserComctl, ListViewCheckBoxesAndStateChangesAnnounceOldAndNewState) {
  HWND top = Parent(this);
  HWND lv = Child(top, WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL, 1, 0, 0, 300, 200);
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH;
  col.pszText = const_cast<LPWSTR>(u"Name");
  col.cx = 100;
  EXPECT_EQ(SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col)), 0);
  SendMessageW(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  for (int i = 0; i < 3; ++i) {
    LVITEMW it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = i;
    const char16_t* names[] = {u"one", u"two", u"three"};
    it.pszText = const_cast<LPWSTR>(names[i]);
    it.lParam = 10 + i;
    EXPECT_EQ(SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it)), i);
  }
  // Turning on check boxes gives each row state image 1, which reads as unchecked.
  EXPECT_EQ(ListView_GetCheckState(lv, 1), 0u);
  g_notes.clear();
  // A program's check is announced too.
  LVITEMW st{};
  st.state = INDEXTOSTATEIMAGEMASK(2);
  st.stateMask = LVIS_STATEIMAGEMASK;
  EXPECT_TRUE(SendMessageW(lv, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&st)));
  EXPECT_EQ(ListView_GetCheckState(lv, 1), 1u);
  // 0x1000 is state image 1 and 0x2000 is state image 2. The changing notice comes first because
  // it is the one that can be refused.
  std::vector<Note> want = {{LVN_ITEMCHANGING, 1, 0x1000, 0x2000}, {LVN_ITEMCHANGED, 1, 0x1000, 0x2000}};
  EXPECT_EQ(g_notes, want);
  // A user's click selects; a refused change does not happen.
  g_notes.clear();
  WinplatSelectItem(lv, 2, nullptr);
  EXPECT_EQ(SendMessageW(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  EXPECT_EQ(SendMessageW(lv, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  ASSERT_GE(g_notes.size(), 2u);
  // The new state still contains the row's unchecked box, 0x1000, next to the selection and focus
  // bits: the notice reports the whole state, not just what changed.
  EXPECT_EQ(g_notes[1], (Note{LVN_ITEMCHANGED, 2, 0x1000, 0x1000 | LVIS_SELECTED | LVIS_FOCUSED}));
  g_refuse = LVN_ITEMCHANGING;
  g_answer = TRUE;
  st.state = 0;
  // The mask limits the request to the selection bit. With LVN_ITEMCHANGING refused the call
  // answers FALSE and the row stays selected.
  st.stateMask = LVIS_SELECTED;
  EXPECT_FALSE(SendMessageW(lv, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&st)));
  EXPECT_EQ(SendMessageW(lv, LVM_GETITEMSTATE, 2, LVIS_SELECTED), LVIS_SELECTED);
  // Ends the refusal, so that the changes below are not blocked by it.
  g_refuse = 0;
  // Texts, sub-items, widths, deletion and range checks.
  LVITEMW sub{};
  sub.iSubItem = 1;
  sub.pszText = const_cast<LPWSTR>(u"A4");
  EXPECT_TRUE(SendMessageW(lv, LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&sub)));
  WCHAR buf[8];
  sub.pszText = buf;
  sub.cchTextMax = 8;
  EXPECT_EQ(SendMessageW(lv, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&sub)), 2);
  EXPECT_EQ(std::u16string(buf), u"A4");
  EXPECT_TRUE(SendMessageW(lv, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE, 0)));
  // The longest text in the column is "three" with 5 characters: 7 pixels for each plus 12 of
  // margin make 47.
  EXPECT_EQ(SendMessageW(lv, LVM_GETCOLUMNWIDTH, 0, 0), 12 + 7 * 5);
  // Rows are numbered 0 to 2 here, so 3 is just past the end and must be refused without removing
  // anything.
  EXPECT_FALSE(SendMessageW(lv, LVM_DELETEITEM, 3, 0));
  EXPECT_TRUE(SendMessageW(lv, LVM_DELETEITEM, 0, 0));
  EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_TRUE(SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(UserComctl, Comctl32AndTheThemeModule) {
  HMODULE comctl = LoadLibraryW(u"comctl32.dll");
  ASSERT_NE(comctl, nullptr);
  auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(GetProcAddress(comctl, "DllGetVersion"));
  ASSERT_NE(getVersion, nullptr);
  DLLVERSIONINFO v{sizeof v, 0, 0, 0, 0};
  EXPECT_EQ(getVersion(&v), 0);
  EXPECT_EQ(v.dwMajorVersion, 6u);
  EXPECT_EQ(v.dwMinorVersion, 0u);
  WinplatSetCommonControlsVersion(5, 82);
  getVersion(&v);
  EXPECT_EQ(v.dwMajorVersion, 5u);
  // The reported version is a global setting, so 6.0 is put back for whatever runs next.
  WinplatSetCommonControlsVersion(6, 0);
  // The size field claims 8 bytes, less than the structure's five DWORDs, and the call must report
  // an error.
  DLLVERSIONINFO tooSmall{8, 0, 0, 0, 0};
  EXPECT_NE(getVersion(&tooSmall), 0);
  INITCOMMONCONTROLSEX bad{4, ICC_BAR_CLASSES};
  EXPECT_FALSE(InitCommonControlsEx(&bad));

  // No theme module by default, as on a machine without visual styles.
  EXPECT_EQ(LoadLibraryW(u"uxtheme.dll"), nullptr);
  ASSERT_TRUE(WinplatInstallTestTheme(TRUE));
  HMODULE theme = LoadLibraryW(u"uxtheme.dll");
  ASSERT_NE(theme, nullptr);
  using SetTheme = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
  using Open = HANDLE(WINAPI*)(HWND, LPCWSTR);
  using Close = HRESULT(WINAPI*)(HANDLE);
  auto setTheme = reinterpret_cast<SetTheme>(GetProcAddress(theme, "SetWindowTheme"));
  auto open = reinterpret_cast<Open>(GetProcAddress(theme, "OpenThemeData"));
  auto close = reinterpret_cast<Close>(GetProcAddress(theme, "CloseThemeData"));
  ASSERT_TRUE(setTheme && open && close);
  HWND top = Parent(this);
  EXPECT_EQ(setTheme(top, u"", u""), 0);
  HWND last = nullptr;
  EXPECT_EQ(WinplatThemeCalls(&last), 1u);
  EXPECT_EQ(last, top);
  HANDLE th = open(top, u"BUTTON");
  EXPECT_NE(th, nullptr);
  // A themed face shows: a frame and a hatch over a fill, not the plain face.
  using Draw = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
  auto draw = reinterpret_cast<Draw>(GetProcAddress(theme, "DrawThemeBackground"));
  ASSERT_NE(draw, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bi{};
  // The negative height makes the bitmap top-down, with row 0 at the top.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 40, -20, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bm);
  // White marks what has not been painted, so finding no white pixel inside afterwards proves that
  // the face covers its area.
  PatBlt(dc, 0, 0, 40, 20, WHITENESS);
  RECT face{0, 0, 40, 20};
  EXPECT_EQ(draw(th, dc, 1, 1, &face, nullptr), 0);
  std::set<COLORREF> inside;
  // The scan leaves out 2 pixels on each side, so the frame's colour does not count as one of the
  // two expected inside.
  for (int y = 2; y < 18; ++y)
    for (int x = 2; x < 38; ++x) inside.insert(GetPixel(dc, x, y));
  EXPECT_EQ(inside.count(RGB(255, 255, 255)), 0u);
  EXPECT_GE(inside.size(), 2u);  // fill and hatch
  EXPECT_NE(GetPixel(dc, 0, 10), GetPixel(dc, 10, 10));
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
  EXPECT_EQ(close(th), 0);
  // The handle was closed on the line before; both drawing with it and closing it again must
  // report an error.
  EXPECT_NE(draw(th, nullptr, 1, 1, &face, nullptr), 0);
  EXPECT_NE(close(th), 0);
  FreeLibrary(theme);
  // Removes the theme module again, so later tests find the default state in which uxtheme.dll
  // does not load.
  WinplatInstallTestTheme(FALSE);
}

TEST_F(UserComctl, CommonControlsInADialogTemplate) {
  // Common controls come from templates by class name.
  std::vector<WORD> t;
  // The template is built as a run of 16-bit words, the unit of its strings and most of its
  // fields. A DWORD is stored low word first.
  auto word = [&](WORD w) { t.push_back(w); };
  auto dword = [&](DWORD d) { word(LOWORD(d)); word(HIWORD(d)); };
  auto str = [&](const char16_t* s) { for (; *s; ++s) word(*s); word(0); };
  // The order is fixed by the format: style, extended style, number of controls, position and
  // size, menu, class and title. Because of DS_SETFONT a point size and a typeface name must
  // follow.
  dword(WS_POPUP | WS_CAPTION | DS_SETFONT);
  dword(0);
  word(1);
  word(0), word(0), word(100), word(50);
  word(0), word(0), str(u"t");
  word(8), str(u"MS Shell Dlg");
  // Each control entry has to start on a DWORD boundary. The header written so far is 27 words
  // long, so one word of padding brings it to 28.
  if (t.size() % 2) word(0);
  dword(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS);
  dword(0);
  word(5), word(5), word(80), word(15), word(300);
  str(u"msctls_trackbar32");
  str(u"");
  word(0);
  t.push_back(0);
  HWND dlg = CreateDialogIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE*>(t.data()), nullptr, nullptr, 0);
  ASSERT_NE(dlg, nullptr);
  HWND tb = GetDlgItem(dlg, 300);
  ASSERT_NE(tb, nullptr);
  // No range was set, so 100 is the trackbar's default maximum. Reading it shows that the class
  // name in the template produced a real trackbar.
  EXPECT_EQ(SendMessageW(tb, TBM_GETRANGEMAX, 0, 0), 100);
  DestroyWindow(dlg);
}

}  // namespace
