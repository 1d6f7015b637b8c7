// The standard controls as a user and a program drive them: state, and the notices their parent
// gets (or does not get).
#include <algorithm>
#include <cstring>

#include "user_support.h"
#include "winplat/gdi_host.h"

using namespace user_testing;

namespace {

using UserControls = Desk;

// Each pair is a control id and its notification code. Order and repeats are kept, so a test can
// compare a whole sequence, not merely ask whether a notice came.
std::vector<std::pair<int, int>> Notices(HWND parent, int id) {
  std::vector<std::pair<int, int>> out;
  for (auto& c : Commands(parent))
    if (c.first == id) out.push_back(c);
  return out;
}

TEST_F(UserControls, ButtonClicksAndChecks) {
  HWND top = TopLevel();
  struct Case {
    const char* name;
    DWORD style;
    bool userClick;
    UINT checkAfter;
    bool notified;
  } cases[] = {
      {"user click on an auto check box", BS_AUTOCHECKBOX, true, BST_CHECKED, true},
      {"user click on a 3-state box", BS_AUTO3STATE, true, BST_CHECKED, true},
      {"user click on a plain check box leaves it to the owner", BS_CHECKBOX, true, BST_UNCHECKED, true},
      {"BM_SETCHECK says nothing", BS_AUTOCHECKBOX, false, BST_CHECKED, false},
      {"push button", BS_PUSHBUTTON, true, BST_UNCHECKED, true},
  };
  // The id is raised before each use, so the five cases get 101 to 105 and none meets the 150 used
  // further down.
  int id = 100;
  for (const Case& c : cases) {
    HWND b = Child(top, u"Button", c.style, ++id, 10, 10, 80, 20, u"b");
    // Clearing after the button exists leaves only what the click or BM_SETCHECK causes to be
    // compared.
    Journal().clear();
    if (c.userClick)
      WinplatClick(b, nullptr);
    else
      SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0);
    // A push button has no check state and answers BST_UNCHECKED, so this one check serves every
    // row of the table.
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.checkAfter)) << c.name;
    auto want = c.notified ? std::vector<std::pair<int, int>>{{id, BN_CLICKED}} : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(Notices(top, id), want) << c.name;
    // All the cases place their button at the same spot under the same parent, so each must go
    // before the next is made.
    DestroyWindow(b);
  }
  // BM_CLICK is a click; a disabled button takes none.
  HWND b = Child(top, u"Button", BS_AUTOCHECKBOX, 150);
  // This click turns the auto check box on, which the disabled case below relies on: a click that
  // got through would toggle it back to unchecked.
  SendMessageW(b, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
  EnableWindow(b, FALSE);
  // The BM_CLICK above was itself a click with a notice, so the journal is emptied before the
  // disabled button is tried.
  Journal().clear();
  WinplatClick(b, nullptr);
  EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(Notices(top, 150).empty());
}

TEST_F(UserControls, AutoRadioButtonsClearOnlyTheirGroup) {
  HWND top = TopLevel();
  // A group runs from a WS_GROUP control up to the next one in creation order, so r1, r2 and r3
  // form one group and r4 starts another. Creating them in a different order would change the
  // groups.
  HWND r1 = Child(top, u"Button", BS_AUTORADIOBUTTON | WS_GROUP, 1, 10, 10);
  HWND r2 = Child(top, u"Button", BS_AUTORADIOBUTTON, 2, 10, 40);
  HWND r3 = Child(top, u"Button", BS_AUTORADIOBUTTON, 3, 10, 70);
  HWND r4 = Child(top, u"Button", BS_AUTORADIOBUTTON | WS_GROUP, 4, 200, 10);
  // BM_SETCHECK sets one button in each group, so the click on r2 has a neighbour to clear and a
  // stranger to leave alone.
  SendMessageW(r1, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(r4, BM_SETCHECK, BST_CHECKED, 0);
  Journal().clear();
  WinplatClick(r2, nullptr);
  EXPECT_EQ(SendMessageW(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(r3, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(r4, BM_GETCHECK, 0, 0), BST_CHECKED);  // another group
  // Commands covers every child of the parent, so this also shows that r1 losing its check sends
  // no notice; Notices with id 2 would not show that.
  EXPECT_EQ(Commands(top), (std::vector<std::pair<int, int>>{{2, BN_CLICKED}}));
}

// The font selected in the DC of the last WM_DRAWITEM.
HGDIOBJ& DrawFont() {
  // The value outlives a single test, so a test sets it to nullptr before the paint it wants to
  // observe.
  static HGDIOBJ font = nullptr;
  return font;
}

// Put in place of the parent's window procedure to play the owner. It journals only the two
// owner-draw messages and hands the rest to DefWindowProcW without recording them.
LRESULT CALLBACK DrawRecorder(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_DRAWITEM) {
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    // The DC is lent for the length of this message, so the font is looked up now and only its
    // handle is kept.
    DrawFont() = GetCurrentObject(d->hDC, OBJ_FONT);
    // The item state goes in the low 16 bits and the control type above them: a selected list box
    // item gives 1 | (2 << 16) = 0x20001. The readers below split it with & 0xFFFF and >> 16.
    Journal().push_back(Seen{h, m, d->itemID, static_cast<LPARAM>(d->itemState | (d->CtlType << 16))});
    return TRUE;
  }
  if (m == WM_MEASUREITEM) {
    auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    // Here the control type is stored unshifted, unlike in the WM_DRAWITEM entry.
    Journal().push_back(Seen{h, m, mi->itemID, static_cast<LPARAM>(mi->CtlType)});
    // The tests depend on this height: a 50-pixel list shows two whole rows and 10 pixels of a
    // third.
    mi->itemHeight = 20;
    return TRUE;
  }
  return DefWindowProcW(h, m, wp, lp);
}

// Returns copies, so the result stays usable after the journal is cleared.
std::vector<Seen> Of(UINT msg) {
  std::vector<Seen> out;
  for (const Seen& s : Journal())
    if (s.msg == msg) out.push_back(s);
  return out;
}

TEST_F(UserControls, OwnerDrawnListsMeasureOnceAndDrawEachVisibleItem) {
  HWND top = TopLevel();
  // The owner must be in place before the list is created, because a fixed owner-drawn list asks
  // for its item height during creation.
  SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DrawRecorder));
  Journal().clear();
  HWND lb = Child(top, u"ListBox", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 7, 0, 0, 100, 50);
  ASSERT_EQ(Of(WM_MEASUREITEM).size(), 1u);
  EXPECT_EQ(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0), 20);
  for (const char16_t* s : {u"a", u"b", u"c", u"d"}) SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageW(lb, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(Of(WM_MEASUREITEM).size(), 1u);  // a fixed list asks once
  // The owner draws in the list's font, as it does for buttons and combo boxes.
  HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, nullptr);
  SendMessageW(lb, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // WM_SETFONT was sent with a redraw flag of FALSE, so the list is invalidated here; UpdateWindow
  // then paints at once, and the journal holds exactly one paint.
  InvalidateRect(lb, nullptr, TRUE);
  Journal().clear();
  // Without this reset a font left by an earlier draw could satisfy the check.
  DrawFont() = nullptr;
  UpdateWindow(lb);
  EXPECT_EQ(DrawFont(), static_cast<HGDIOBJ>(font));
  // The list gives up the font before it is deleted, so it never holds a dead handle.
  SendMessageW(lb, WM_SETFONT, 0, FALSE);
  DeleteObject(font);
  // 50 pixels show items 0, 1 and part of 2; item 1 is selected.
  std::vector<Seen> draws = Of(WM_DRAWITEM);
  // This stops the test when the count is wrong, since the loop below indexes three entries.
  ASSERT_EQ(draws.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(draws[i].wp, i);
    // The whole low word is compared, so a further state bit such as focus would fail here too.
    EXPECT_EQ(draws[i].lp & 0xFFFF, i == 1 ? ODS_SELECTED : 0);
    EXPECT_EQ(draws[i].lp >> 16, ODT_LISTBOX);
  }
  // An owner-drawn combo box measures its field and its items at creation and draws its closed
  // face as item -1 while nothing is selected.
  Journal().clear();
  HWND cb = Child(top, u"ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 8, 0, 100, 100, 120);
  std::vector<Seen> measures = Of(WM_MEASUREITEM);
  ASSERT_EQ(measures.size(), 2u);
  // itemID is a 32-bit UINT, so -1 arrives as 0xFFFFFFFF. Going through UINT first keeps the
  // expected value from being sign-extended to 64 bits.
  EXPECT_EQ(measures[0].wp, static_cast<WPARAM>(static_cast<UINT>(-1)));
  EXPECT_EQ(measures[1].wp, 0u);
  EXPECT_EQ(measures[0].lp, ODT_COMBOBOX);
  Journal().clear();
  UpdateWindow(cb);
  draws = Of(WM_DRAWITEM);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].wp, static_cast<WPARAM>(static_cast<UINT>(-1)));
  // Only this bit is tested, since the state of the closed face may carry others.
  EXPECT_TRUE(draws[0].lp & ODS_COMBOBOXEDIT);
  // Whoever draws the text, the closed face keeps its drop button: the arrow's tip is black.
  RECT client{};
  GetClientRect(cb, &client);
  const int button = GetSystemMetrics(SM_CXVSCROLL);
  HDC dc = GetDC(cb);
  // The x is the middle of a button that ends 2 pixels short of the right edge. With a 100-pixel
  // client and a 17-pixel button it would be 100 - 2 - 8 = 90.
  EXPECT_EQ(GetPixel(dc, client.right - 2 - button / 2, client.bottom / 2 - 1), RGB(0, 0, 0));
  ReleaseDC(cb, dc);
}

// A multi-column list's owner makes its items 30 by 20 pixels.
LRESULT CALLBACK TileRecorder(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // The measuring is answered but not journaled. Messages other than the two handled here go to
  // RecordingProc, so the list's WM_COMMAND notices still reach the journal, which DrawRecorder
  // would not allow.
  if (m == WM_MEASUREITEM) {
    auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    mi->itemWidth = 30;
    mi->itemHeight = 20;
    return TRUE;
  }
  if (m == WM_DRAWITEM) {
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    // The item's corner is packed with x in the low word and y in the high word, in place of the
    // state that DrawRecorder keeps.
    Journal().push_back(Seen{h, m, d->itemID, MAKELPARAM(d->rcItem.left, d->rcItem.top)});
    return TRUE;
  }
  return RecordingProc(h, m, wp, lp);
}

// A multi-column list runs its items down a column as far as its height holds whole items (two
// of 20 pixels in 50), then on in the next column, as wide as the measured item; it draws, hits
// and scrolls by those columns, and the arrow keys move a column.
TEST_F(UserControls, MultiColumnListsLayTheirItemsSideBySide) {
  HWND top = TopLevel();
  SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TileRecorder));
  HWND lb = Child(top, u"ListBox", LBS_MULTICOLUMN | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 9, 0, 0, 100, 50);
  for (const char16_t* s : {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i"})
    SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  RECT r{};
  // With two items to a column, item 3 is in column 3 / 2 = 1 and row 3 % 2 = 1, hence left 30 and
  // top 20.
  ASSERT_EQ(SendMessageW(lb, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)), 1);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 60);
  EXPECT_EQ(r.bottom, 40);
  // Columns 0-3 start inside the 100 pixels; item 8's column starts at 120.
  Journal().clear();
  InvalidateRect(lb, nullptr, TRUE);
  UpdateWindow(lb);
  std::vector<Seen> draws = Of(WM_DRAWITEM);
  // The column at 90 shows only 10 of its 30 pixels but is still drawn, giving four columns of two
  // items.
  ASSERT_EQ(draws.size(), 8u);
  for (size_t i = 0; i < draws.size(); ++i) {
    EXPECT_EQ(draws[i].wp, i);
    EXPECT_EQ(draws[i].lp, MAKELPARAM(30 * (i / 2), 20 * (i % 2))) << i;
  }
  Journal().clear();
  // x 45 lies in column 1 and y 25 in row 1, so the hit is item 1 * 2 + 1 = 3.
  POINT at{45, 25};
  WinplatClick(lb, &at);
  EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(Notices(top, 9), (std::vector<std::pair<int, int>>{{9, LBN_SETFOCUS}, {9, LBN_SELCHANGE}}));
  // Choosing the last item brings its whole column in at the right: the list scrolls two columns.
  SendMessageW(lb, LB_SETCURSEL, 8, 0);
  // Three whole columns fit in 100 pixels. With item 8's column 4 as the last of them, column 2
  // comes first, and its top item is 4. Item 8 then starts at (4 - 2) * 30 = 60.
  EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 4);
  ASSERT_EQ(SendMessageW(lb, LB_GETITEMRECT, 8, reinterpret_cast<LPARAM>(&r)), 1);
  EXPECT_EQ(r.left, 60);
  EXPECT_EQ(r.top, 0);
  // An arrow key moves by one column, which is two items: 8 to 6, and then back to 8.
  WinplatPressKey(lb, VK_LEFT);
  EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 6);
  WinplatPressKey(lb, VK_RIGHT);
  EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 8);
}

TEST_F(UserControls, ProgrammaticSelectionIsSilentAUsersIsNot) {
  HWND top = TopLevel();
  struct Case {
    const char* name;
    LPCWSTR cls;
    DWORD style;
    UINT setMsg;
    std::vector<std::pair<int, int>> onUser;
  } cases[] = {
      {"list box with LBS_NOTIFY", u"ListBox", LBS_NOTIFY, LB_SETCURSEL, {{5, LBN_SELCHANGE}}},
      {"list box without LBS_NOTIFY", u"ListBox", 0, LB_SETCURSEL, {}},
      {"drop-down list",
       u"ComboBox",
       CBS_DROPDOWNLIST,
       CB_SETCURSEL,
       {{5, CBN_DROPDOWN}, {5, CBN_SELENDOK}, {5, CBN_CLOSEUP}, {5, CBN_SELCHANGE}}},
      {"drop-down combo box",
       u"ComboBox",
       CBS_DROPDOWN,
       CB_SETCURSEL,
       {{5, CBN_DROPDOWN}, {5, CBN_SELENDOK}, {5, CBN_CLOSEUP}, {5, CBN_SELCHANGE}}},
      {"simple combo box", u"ComboBox", CBS_SIMPLE, CB_SETCURSEL, {{5, CBN_SELENDOK}, {5, CBN_SELCHANGE}}},
  };
  for (const Case& c : cases) {
    // Every case reuses id 5, so the expected notices can sit in the table; the control is
    // destroyed at the end of each pass.
    HWND ctl = Child(top, c.cls, c.style, 5, 10, 10, 120, 100);
    bool combo = c.setMsg == CB_SETCURSEL;
    for (const char16_t* s : {u"zero", u"one", u"two"})
      SendMessageW(ctl, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Focus is given before the journal is cleared, so focus notices stay out of the expected
    // lists.
    SetFocus(ctl);
    Journal().clear();
    EXPECT_EQ(SendMessageW(ctl, c.setMsg, 1, 0), 1);
    EXPECT_TRUE(Notices(top, 5).empty()) << c.name;
    // The item is found by its text without regard to case: "TWO" picks "two" at index 2. Item 1
    // was chosen just before, so this is a real change and must be reported.
    EXPECT_TRUE(WinplatSelectItem(ctl, -1, u"TWO")) << c.name;
    EXPECT_EQ(SendMessageW(ctl, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0), 2) << c.name;
    EXPECT_EQ(Notices(top, 5), c.onUser) << c.name;
    if (combo) {
      WCHAR shown[8];
      WinplatGetShownText(ctl, shown, 8);
      EXPECT_EQ(std::u16string(shown), u"two");
      // The pick leaves the list closed, and the simple style, which sends no CBN_DROPDOWN,
      // reports not dropped as well.
      EXPECT_FALSE(SendMessageW(ctl, CB_GETDROPPEDSTATE, 0, 0));
    }
    DestroyWindow(ctl);
  }
}

// A dropped list with more rows than its height scrolls: a scroll bar at its right edge, whose
// arrow, the wheel and the keys move what it shows (never past its last row), and a row scrolled
// into view is picked as any other. The bar takes no pick.
TEST_F(UserControls, ADroppedListLongerThanItsHeightScrolls) {
  HWND top = TopLevel();
  constexpr int kRows = 21, kShown = 11, kRowHeight = 16;
  // The height given to a drop-down list bounds its dropped list, here 11 * 16 = 176 pixels for 21
  // rows.
  HWND cb = Child(top, u"ComboBox", CBS_DROPDOWNLIST, 9, 10, 10, 120, kShown * kRowHeight);
  for (int i = 0; i < kRows; ++i) {
    const std::u16string text = u"row " + std::u16string(1, char16_t(u'a' + i));
    SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // Every y coordinate below is built from this row height, so the test stops if it differs.
  ASSERT_EQ(SendMessageW(cb, CB_GETITEMHEIGHT, 0, 0), kRowHeight);
  // Row 15 lies below the 11 rows first shown, so no highlighted row disturbs the pixel checks.
  // Dropping the list does not scroll to it either: the top index is still 0.
  SendMessageW(cb, CB_SETCURSEL, 15, 0);
  ASSERT_TRUE(WinplatDropList(cb));
  ASSERT_EQ(SendMessageW(cb, CB_GETTOPINDEX, 0, 0), 0);
  // The dropped list is a top-level window and not a child of the combo box, hence the search with
  // no parent.
  HWND list = FindWindowExW(nullptr, nullptr, u"ComboLBox", nullptr);
  ASSERT_NE(list, nullptr);
  UpdateWindow(list);
  RECT inside{};
  GetClientRect(list, &inside);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  HDC dc = GetDC(list);
  // Beside a row that is not chosen, where a row's blank end would be, the bar is drawn.
  EXPECT_NE(GetPixel(dc, inside.right - bar / 2, inside.bottom / 2), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetPixel(dc, inside.right - bar - 4, inside.bottom / 2), GetSysColor(COLOR_WINDOW));
  ReleaseDC(list, dc);

  RECT field{};
  GetClientRect(cb, &field);
  // Points are given in the combo box's client coordinates, and those below the field fall on the
  // dropped list. This one is 3 pixels above the list's bottom, in the middle of the bar's width,
  // on its lower arrow.
  POINT downArrow{field.right - bar / 2, field.bottom + kShown * kRowHeight - 3};
  WinplatClick(cb, &downArrow);
  EXPECT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0)) << "the bar picks nothing";
  EXPECT_EQ(SendMessageW(cb, CB_GETTOPINDEX, 0, 0), 1);
  // The wheel distance is the signed high word and 120 is one notch. Two notches move six rows,
  // from 1 to 7; the next two would reach 13 but stop at 21 - 11 = 10.
  SendMessageW(cb, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);  // two notches down
  EXPECT_EQ(SendMessageW(cb, CB_GETTOPINDEX, 0, 0), 7);
  SendMessageW(cb, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
  EXPECT_EQ(SendMessageW(cb, CB_GETTOPINDEX, 0, 0), kRows - kShown) << "never past the last row";
  WinplatPressKey(cb, VK_HOME);
  EXPECT_EQ(SendMessageW(cb, CB_GETTOPINDEX, 0, 0), 0);
  WinplatPressKey(cb, VK_END);
  EXPECT_EQ(SendMessageW(cb, CB_GETTOPINDEX, 0, 0), kRows - kShown);
  Journal().clear();
  // The y is 40 pixels below the field, and 40 / 16 gives the third visible row. With row 10 at
  // the top that is row 12.
  POINT row{field.right / 2, field.bottom + 2 * kRowHeight + kRowHeight / 2};  // the third row shown
  WinplatClick(cb, &row);
  EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), kRows - kShown + 2);
  EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
  // Only the last notice is pinned; those sent while the list closes come before it.
  EXPECT_EQ(Notices(top, 9).back(), std::make_pair(9, static_cast<int>(CBN_SELCHANGE)));
}

TEST_F(UserControls, DoubleClicksAndTheComboBoxEditField) {
  HWND top = TopLevel();
  HWND lb = Child(top, u"ListBox", LBS_NOTIFY, 1, 10, 10, 100, 100);
  for (const char16_t* s : {u"a", u"b"}) SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  RECT r;
  SendMessageW(lb, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  // The y comes from the item's own rectangle, so the click does not depend on the font's row
  // height.
  POINT pt{5, (r.top + r.bottom) / 2};
  Journal().clear();
  WinplatDoubleClick(lb, &pt);
  EXPECT_EQ(Notices(top, 1), (std::vector<std::pair<int, int>>{{1, LBN_SETFOCUS}, {1, LBN_SELCHANGE}, {1, LBN_DBLCLK}}));

  HWND cb = Child(top, u"ComboBox", CBS_DROPDOWN, 2, 10, 150, 120, 100);
  SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"first"));
  SendMessageW(cb, CB_LIMITTEXT, 4, 0);
  Journal().clear();
  SendMessageW(cb, CB_SETCURSEL, 0, 0);
  SetWindowTextW(cb, u"x");
  EXPECT_TRUE(Notices(top, 2).empty());  // a program's changes of the field are silent
  HWND edit = GetWindow(cb, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  // Emptying the edit itself may send notices, so the journal is cleared after it and not before.
  SetWindowTextW(edit, u"");
  Journal().clear();
  WinplatTypeText(edit, u"abcde");
  std::vector<std::pair<int, int>> got = Notices(top, 2);
  // Typing can bring focus to the combo box; that notice is dropped so that the count covers the
  // text changes alone.
  got.erase(std::remove_if(got.begin(), got.end(), [](auto& n) { return n.second == CBN_SETFOCUS; }), got.end());
  // Four accepted characters give an update and a change each. The fifth is over the limit and
  // adds neither.
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[0], std::make_pair(2, static_cast<int>(CBN_EDITUPDATE)));
  EXPECT_EQ(got[1], std::make_pair(2, static_cast<int>(CBN_EDITCHANGE)));
  WCHAR buf[8];
  GetWindowTextW(cb, buf, 8);
  EXPECT_EQ(std::u16string(buf), u"abcd");  // CB_LIMITTEXT
}

TEST_F(UserControls, ListSearchesSortingAndRangeChecks) {
  HWND top = TopLevel();
  HWND lb = Child(top, u"ListBox", 0, 1, 0, 0, 100, 100);
  for (const char16_t* s : {u"alpha", u"Beta", u"gamma", u"beta"})
    SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  struct Case {
    UINT msg;
    // For the find messages this is the index before the first item tried, so -1 starts at the
    // top; for the others it is the item itself. From 2, a search for "a" tries item 3, wraps
    // round and finds "alpha" at 0.
    LONG_PTR start;
    const char16_t* text;
    LRESULT want;
  } cases[] = {
      {LB_FINDSTRINGEXACT, -1, u"BETA", 1},  {LB_FINDSTRINGEXACT, 1, u"BETA", 3},
      {LB_FINDSTRINGEXACT, 3, u"beta", 1},  // wraps round from the start index
      {LB_FINDSTRINGEXACT, -1, u"bet", LB_ERR}, {LB_FINDSTRING, -1, u"GA", 2},
      {LB_FINDSTRING, 2, u"a", 0},           {LB_FINDSTRING, -1, u"x", LB_ERR},
      {LB_GETTEXTLEN, 9, nullptr, LB_ERR},     {LB_GETITEMDATA, -1, nullptr, LB_ERR},
      {LB_DELETESTRING, 4, nullptr, LB_ERR},   {LB_SETCURSEL, 4, nullptr, LB_ERR},
      {LB_GETSELCOUNT, 0, nullptr, LB_ERR},  // single selection
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessageW(lb, c.msg, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.want)
        << std::hex << c.msg << " " << std::dec << c.start;
  WCHAR buf[16];
  // The answer is the length without the terminator.
  EXPECT_EQ(SendMessageW(lb, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buf)), 5);
  EXPECT_EQ(std::u16string(buf), u"gamma");
  EXPECT_EQ(SendMessageW(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"g")), 2);
  EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2);
  // The answer is the count of items left. Deleting "alpha" moves the selected "gamma" from index
  // 2 to 1.
  EXPECT_EQ(SendMessageW(lb, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 1);  // the selection follows its item

  HWND sorted = Child(top, u"ListBox", LBS_SORT | LBS_MULTIPLESEL, 2, 0, 0, 100, 100);
  for (const char16_t* s : {u"pear", u"Apple", u"fig"})
    SendMessageW(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageW(sorted, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buf));
  EXPECT_EQ(std::u16string(buf), u"Apple");
  // LB_SETSEL takes the flag in wParam and the index in lParam. After sorting, items 0 and 2 are
  // "Apple" and "pear".
  SendMessageW(sorted, LB_SETSEL, TRUE, 0);
  SendMessageW(sorted, LB_SETSEL, TRUE, 2);
  int items[4] = {-1, -1, -1, -1};
  EXPECT_EQ(SendMessageW(sorted, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(sorted, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
  EXPECT_EQ(items[0], 0);
  EXPECT_EQ(items[1], 2);
  EXPECT_EQ(SendMessageW(sorted, LB_SETCURSEL, 0, 0), LB_ERR);  // multi-selection lists have no current selection
}

TEST_F(UserControls, EditNotificationsAndStyles) {
  HWND top = TopLevel();
  HWND single = Child(top, u"Edit", 0, 1);
  HWND multi = Child(top, u"Edit", ES_MULTILINE, 2);
  Journal().clear();
  SetWindowTextW(single, u"a");
  SetWindowTextW(multi, u"a");
  // Setting the text of a single-line edit notifies the parent, while the multi-line one stays
  // silent.
  EXPECT_EQ(Commands(top), (std::vector<std::pair<int, int>>{{1, EN_UPDATE}, {1, EN_CHANGE}}));

  // Typing past the limit: EN_MAXTEXT, and the text is kept.
  SendMessageW(single, EM_LIMITTEXT, 3, 0);
  // The old text would use up part of the limit of 3, so it is removed first, and the notices this
  // causes are cleared.
  SetWindowTextW(single, u"");
  Journal().clear();
  WinplatTypeText(single, u"abcd");
  WCHAR buf[16];
  GetWindowTextW(single, buf, 16);
  EXPECT_EQ(std::u16string(buf), u"abc");
  std::vector<std::pair<int, int>> got = Notices(top, 1);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), std::make_pair(1, static_cast<int>(EN_MAXTEXT)));
  EXPECT_TRUE(SendMessageW(single, EM_GETMODIFY, 0, 0));

  struct Case {
    const char* name;
    DWORD style;
    const char16_t* typed;
    const char16_t* text;
  } cases[] = {
      {"ES_NUMBER refuses a letter", ES_NUMBER, u"1a2", u"12"},
      {"ES_UPPERCASE", ES_UPPERCASE, u"aB", u"AB"},
      {"ES_LOWERCASE", ES_LOWERCASE, u"aB", u"ab"},
      {"ES_READONLY", ES_READONLY, u"x", u""},
      {"backspace", 0, u"ab\bc", u"ac"},
      {"Enter in a multi-line edit", ES_MULTILINE | ES_WANTRETURN, u"a\rb", u"a\r\nb"},
  };
  // The six cases use ids 21 to 26, clear of the other edits here.
  int id = 20;
  for (const Case& c : cases) {
    HWND e = Child(top, u"Edit", c.style, ++id);
    // The control characters act as keys: in "ab\bc" the backspace removes the b and leaves "ac",
    // and a return is stored as the two characters \r\n.
    WinplatTypeText(e, c.typed);
    GetWindowTextW(e, buf, 16);
    EXPECT_EQ(std::u16string(buf), c.text) << c.name;
    DestroyWindow(e);
  }

  // A password edit shows its character; the text reads back clear.
  HWND pw = Child(top, u"Edit", ES_PASSWORD, 40);
  WinplatTypeText(pw, u"secret");
  WinplatGetShownText(pw, buf, 16);
  EXPECT_EQ(std::u16string(buf), u"******");
  GetWindowTextW(pw, buf, 16);
  EXPECT_EQ(std::u16string(buf), u"secret");
  SendMessageW(pw, EM_SETPASSWORDCHAR, u'#', 0);
  WinplatGetShownText(pw, buf, 16);
  EXPECT_EQ(std::u16string(buf), u"######");
  // ... and is never copied out.
  OpenClipboard(nullptr);
  // Starting from an empty clipboard means any text found afterwards could only have come from
  // WM_COPY.
  EmptyClipboard();
  CloseClipboard();
  // The whole text is selected, so the copy is refused because of the style and not for want of a
  // selection.
  SendMessageW(pw, EM_SETSEL, 0, -1);
  SendMessageW(pw, WM_COPY, 0, 0);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));

  // Selection and replacement.
  SetWindowTextW(single, u"hello");
  // Zero lifts the limit of 3 set above, which would otherwise stand in the way of replacing text
  // in a five-character string.
  SendMessageW(single, EM_LIMITTEXT, 0, 0);
  // The end is exclusive: 1 to 3 covers the "el" of "hello", and the replacement leaves the rest
  // as it was.
  SendMessageW(single, EM_SETSEL, 1, 3);
  DWORD a = 0, b = 0;
  SendMessageW(single, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 3u);
  SendMessageW(single, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"EL"));
  GetWindowTextW(single, buf, 16);
  EXPECT_EQ(std::u16string(buf), u"hELlo");
}

// The block is moveable, as the clipboard requires, and has room for the terminator. Once
// SetClipboardData accepts it the system owns it, so the caller does not free it.
HGLOBAL GlobalText(const char* text) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::memcpy(GlobalLock(mem), text, std::strlen(text) + 1);
  GlobalUnlock(mem);
  return mem;
}

TEST_F(UserControls, PasteCutAndCopyGoThroughTheClipboard) {
  HWND top = TopLevel();
  HWND e = Child(top, u"Edit", 0, 1);
  ASSERT_TRUE(OpenClipboard(top));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, GlobalText("pasted\r\nsecond line"));
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));  // converted on request
  // The keys below name no window, so the edit needs the focus to receive them.
  SetFocus(e);
  Journal().clear();
  WinplatKeyDown(nullptr, VK_CONTROL);
  WinplatPressKey(nullptr, 'V');
  // Control is released again so that later keys are not taken for shortcuts.
  WinplatKeyUp(nullptr, VK_CONTROL);
  WCHAR buf[32];
  GetWindowTextW(e, buf, 32);
  EXPECT_EQ(std::u16string(buf), u"pasted");  // a single-line edit takes the first line
  // The paste counts as one change, not one for each character.
  EXPECT_EQ(Notices(top, 1), (std::vector<std::pair<int, int>>{{1, EN_UPDATE}, {1, EN_CHANGE}}));

  SendMessageW(e, EM_SETSEL, 0, 3);
  SendMessageW(e, WM_CUT, 0, 0);
  GetWindowTextW(e, buf, 32);
  EXPECT_EQ(std::u16string(buf), u"ted");
  ASSERT_TRUE(OpenClipboard(top));
  // The block belongs to the clipboard: it is read between lock and unlock, before the clipboard
  // is closed, and never freed here.
  auto* ansi = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)));
  ASSERT_NE(ansi, nullptr);
  EXPECT_STREQ(ansi, "pas");
  GlobalUnlock(GetClipboardData(CF_TEXT));
  CloseClipboard();

  // The host switch makes the clipboard unavailable; a paste then changes nothing.
  WinplatSetClipboardLocked(TRUE);
  EXPECT_FALSE(OpenClipboard(top));
  SendMessageW(e, WM_PASTE, 0, 0);
  GetWindowTextW(e, buf, 32);
  EXPECT_EQ(std::u16string(buf), u"ted");
  // The switch is turned off again, so the failure of CloseClipboard below comes from the
  // clipboard not being open.
  WinplatSetClipboardLocked(FALSE);
  EXPECT_FALSE(CloseClipboard());  // not open
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
}

TEST_F(UserControls, AScrollBarReportsAndLeavesItsPositionToTheOwner) {
  HWND top = TopLevel();
  HWND bar = Child(top, u"ScrollBar", SBS_VERT, 3, 0, 0, 17, 200);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS | SIF_PAGE, 0, 100, 10, 40, 0};
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 40);
  Journal().clear();
  // The bar only reports the step and its end. Since this owner does not answer by setting a
  // position, the bar stays at 40.
  WinplatScroll(bar, SB_LINEDOWN, 0);
  std::vector<Seen> got;
  for (const Seen& s : Journal())
    if (s.hwnd == top && s.msg == WM_VSCROLL) got.push_back(s);
  std::vector<Seen> want = {{top, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar)},
                            {top, WM_VSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(bar)}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
  Journal().clear();
  WinplatScroll(bar, SB_THUMBPOSITION, 70);
  // No position can be -1, so the check below fails if no SB_THUMBPOSITION arrives.
  LPARAM lastPos = -1;
  for (const Seen& s : Journal())
    if (s.msg == WM_VSCROLL && LOWORD(s.wp) == SB_THUMBPOSITION) lastPos = HIWORD(s.wp);
  EXPECT_NEAR(lastPos, 70, 2);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
  // The position stays inside range and page.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 500, TRUE), 40);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 91);
  int lo, hi;
  SendMessageW(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(hi, 100);
}

TEST_F(UserControls, StaticNotifiesOnlyWithSsNotify) {
  HWND top = TopLevel();
  HWND quiet = Child(top, u"Static", 0, 1, 0, 0, 50, 20);
  HWND loud = Child(top, u"Static", SS_NOTIFY, 2, 60, 0, 50, 20);
  Journal().clear();
  WinplatClick(quiet, nullptr);
  WinplatClick(loud, nullptr);
  EXPECT_EQ(Commands(top), (std::vector<std::pair<int, int>>{{2, STN_CLICKED}}));
  HANDLE img = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x1234));
  // STM_SETIMAGE answers with the image it replaces, which is none here.
  EXPECT_EQ(SendMessageW(loud, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(img)), 0);
  EXPECT_EQ(SendMessageW(loud, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(img));
}

TEST_F(UserControls, SystemFactsAreOursAndChangeable) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  WinplatSetSystemMetric(SM_CXSCREEN, 800);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  // Metrics and colours are shared settings, so each is put back for whatever runs next.
  WinplatSetSystemMetric(SM_CXSCREEN, 1920);
  WinplatSetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
  WinplatSetSysColor(COLOR_BTNFACE, RGB(240, 240, 240));
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
  // The system brushes draw in their colour and are nobody's leak.
  ULONG brushes = WinplatGdiLiveObjects(OBJ_BRUSH);
  HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
  EXPECT_EQ(GetSysColorBrush(COLOR_HIGHLIGHT), highlight);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_BRUSH), brushes);
  HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bm = CreateCompatibleBitmap(screen, 4, 4);
  HGDIOBJ old = SelectObject(mem, bm);
  RECT r{0, 0, 4, 4};
  EXPECT_TRUE(FillRect(mem, &r, highlight));
  EXPECT_EQ(WinplatGetDCPixel(mem, 1, 1), GetSysColor(COLOR_HIGHLIGHT));
  // A bitmap still selected in a DC cannot be deleted, so the old one goes back before the bitmap
  // and the DCs are released.
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
  DeleteDC(screen);
  MessageBeep(MB_ICONEXCLAMATION);
  WINPLAT_USER_LOG_ENTRY e[4];
  DWORD n = WinplatUserLogRead(WINPLAT_LOG_NOTE, nullptr, 0, 0, e, 4);
  // This keeps n - 1 from wrapping round when nothing was logged, as n is unsigned.
  ASSERT_GE(n, 1u);
  EXPECT_STREQ(e[n - 1].note, "MessageBeep 0x30");
}

}  // namespace
