// The tab control, the settings tree and the hit test of a page's controls, on fixture pages:
// no compiled-in page places a tab control or a tree.
#include <commctrl.h>

#include <string>

#include "core/settings_store.h"
#include "kinds_test_support.h"
#include "sheets/control_kinds.h"
#include "sheets/kinds_tab_tree.h"
#include "sheets/page_refresh.h"

namespace {


constexpr WORD kPresetPage = 1001;
constexpr WORD kHolder = 20558;  // the preset page's copies group, made the fixture's tab control or tree
// Row 0 and row 1 of the tab block: the media and tray lists, then the output and paper lists.
constexpr WORD kRow0[] = {20561, 2007};
constexpr WORD kRow1[] = {2011, 2017};
constexpr ControlTabRow kTabRows[] = {{13187, 2, kRow0}, {13189, 2, kRow1}};
constexpr ControlTabBlock kTabs{kBlockTabs, 2, kTabRows};

std::u16string TabTitle(HWND tab, int index, LPARAM* param) {
  WCHAR text[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(tab, TCM_GETITEMW, WPARAM(index), reinterpret_cast<LPARAM>(&item));
  *param = item.lParam;
  return text;
}

class KindsTabPageTest : public KindsTest {
 protected:
  HWND OpenTabs(bool layout) {
    ControlRecord* holder = Control(kPresetPage, kHolder);
    holder->kind = 104;
    holder->extraBlock = &kTabs;
    winplat::DialogTemplateBuilder t(WS_POPUP | WS_VISIBLE | DS_SETFONT, 200, 120, u"");
    t.Item(0, WC_TABCONTROLW, u"", kHolder, 0, 0, 0, 200, 120);
    short y = 20;
    for (WORD id : {kRow0[0], kRow0[1], kRow1[0], kRow1[1]}) {
      t.Item(0x82, u"", u"entry", id, SS_LEFT, 10, y, 100, 10);
      y += 15;
    }
    return OpenFixturePage(kPresetPage, t, layout);
  }
  bool Shown(WORD id) { return IsWindowVisible(GetDlgItem(page_, id)) != FALSE; }
  void ExpectRowShown(int row) {
    for (WORD id : kRow0) EXPECT_EQ(Shown(id), row == 0) << id;
    for (WORD id : kRow1) EXPECT_EQ(Shown(id), row == 1) << id;
  }
};

// The tabs take their titles in row order and the context as their parameter; only row 0's
// controls show at first, and a click on the second tab swaps the rows.
TEST_F(KindsTabPageTest, TabsShowOnlyTheSelectedRowsControls) {
  ASSERT_NE(OpenTabs(false), nullptr);
  HWND tab = GetDlgItem(page_, kHolder);
  ASSERT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 2);
  LPARAM param = 0;
  EXPECT_EQ(TabTitle(tab, 0, &param), u"[string 13187]");
  EXPECT_EQ(param, reinterpret_cast<LPARAM>(context_));
  EXPECT_EQ(TabTitle(tab, 1, &param), u"[string 13189]");
  ExpectRowShown(0);

  PumpMessages();
  ASSERT_TRUE(WinplatSelectItem(tab, 1, nullptr));
  EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1);
  ExpectRowShown(1);
  // The page's refresh keeps the unselected row hidden.
  PumpMessages();
  ShtRefreshPage(context_, Page(kPresetPage), 1);
  ExpectRowShown(1);
  ASSERT_TRUE(WinplatSelectItem(tab, 0, nullptr));
  ExpectRowShown(0);
  PumpMessages();
  ShtRefreshPage(context_, Page(kPresetPage), 1);
  ExpectRowShown(0);

  // Another initialisation lays the tabs anew rather than adding to them.
  ShtInitControl(context_, Page(kPresetPage), Control(kPresetPage, kHolder));
  EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 2);
}

// A notification of another window, or another code, changes nothing; the handler answers 0.
TEST_F(KindsTabPageTest, OnlyThisTabsSelectionChangeSwapsTheRows) {
  ASSERT_NE(OpenTabs(false), nullptr);
  HWND tab = GetDlgItem(page_, kHolder);
  SendMessageW(tab, TCM_SETCURSEL, 1, 0);
  ControlRecord* holder = Control(kPresetPage, kHolder);
  NMHDR other{page_, kHolder, TCN_SELCHANGE};
  EXPECT_EQ(ShtOnTabNotify(context_, Page(kPresetPage), holder, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&other)), 0u);
  ExpectRowShown(0);
  NMHDR changing{tab, kHolder, TCN_SELCHANGING};
  EXPECT_EQ(ShtOnTabNotify(context_, Page(kPresetPage), holder, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&changing)), 0u);
  ExpectRowShown(0);
  NMHDR change{tab, kHolder, TCN_SELCHANGE};
  EXPECT_EQ(ShtOnTabNotify(context_, Page(kPresetPage), holder, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change)), 0u);
  ExpectRowShown(1);
}

// --- The settings tree ---------------------------------------------------------------------

struct TreeItem {
  std::u16string text;
  LPARAM param;
  HTREEITEM handle;
};
TreeItem ReadItem(HWND tree, HTREEITEM item) {
  WCHAR text[512] = {};
  TVITEMW read{};
  read.mask = TVIF_TEXT | TVIF_PARAM;
  read.hItem = item;
  read.pszText = text;
  read.cchTextMax = 512;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
  return {text, read.lParam, item};
}
std::vector<TreeItem> Items(HWND tree, HTREEITEM first) {
  std::vector<TreeItem> items;
  for (HTREEITEM at = first; at != nullptr;
       at = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(at))))
    items.push_back(ReadItem(tree, at));
  return items;
}
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// One root per page, named as the page, with one child per control in record order: its UI name
// and value after a full-width colon, or "none" without a UI name. Filling again replaces the
// tree.
TEST_F(KindsTabPageTest, SettingsTreeListsEveryPageAndControl) {
  ControlRecord* holder = Control(kPresetPage, kHolder);
  holder->kind = 105;
  Control(kPresetPage, 20560)->nameNumber = 0;  // a control without a UI name
  winplat::DialogTemplateBuilder t(WS_POPUP | WS_VISIBLE | DS_SETFONT, 200, 120, u"");
  t.Item(0, WC_TREEVIEWW, u"", kHolder, 0, 0, 0, 200, 120);
  ASSERT_NE(OpenFixturePage(kPresetPage, t), nullptr);
  HWND tree = GetDlgItem(page_, kHolder);
  ShtInitControl(context_, Page(kPresetPage), holder);  // a second fill replaces the first

  const std::vector<TreeItem> roots = Items(
      tree, reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
  ASSERT_EQ(roots.size(), size_t(context_->pages->count));
  for (size_t p = 0; p < roots.size(); ++p) {
    const PageRecord& page = context_->pages->rows[p];
    SCOPED_TRACE(page.pageId);
    EXPECT_EQ(roots[p].text, Widen(page.name));
    EXPECT_EQ(roots[p].param, reinterpret_cast<LPARAM>(context_));
    const std::vector<TreeItem> children = Items(tree, reinterpret_cast<HTREEITEM>(SendMessageW(
                                                           tree, TVM_GETNEXTITEM, TVGN_CHILD,
                                                           reinterpret_cast<LPARAM>(roots[p].handle))));
    ASSERT_EQ(children.size(), size_t(page.controlCount));
    if (page.pageId != kPresetPage) continue;
    for (size_t i = 0; i < children.size(); ++i) {
      const ControlRecord& control = page.controls[i];
      const NameEntry* name = CfgFindNameEntryByNumber(control.nameNumber);
      const std::u16string expected =
          name == nullptr ? u"none"
                          : Widen(name->name) + u"\uFF1A" +
                                Widen(std::to_string(LONG(ShtGetControlSettingValue(context_, &control))));
      EXPECT_EQ(children[i].text, expected) << i;
    }
    EXPECT_EQ(children[3].text, u"none");
  }
  // The copies control of the preset page shows the copy count.
  CfgSetSettingValue(context_, 12, 7);
  ShtInitControl(context_, Page(kPresetPage), holder);
  const TreeItem first = Items(tree, reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)))[0];
  bool found = false;
  for (const TreeItem& child : Items(tree, reinterpret_cast<HTREEITEM>(SendMessageW(
                                               tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(first.handle)))))
    found = found || child.text == u"WXD_IDC_PRESET_EDIT_COPIES\uFF1A7";
  EXPECT_TRUE(found);
}

// --- The hit test ------------------------------------------------------------------------

// Of two overlapping controls the later record wins; a hidden one is passed over; the right and
// bottom edges lie outside.
TEST_F(KindsTabPageTest, ControlAtPointTakesTheLastShownControlInsideItsEdges) {
  constexpr WORD kEarlier = 20560, kLater = 20562;  // records 3 and 5 of the preset page
  winplat::DialogTemplateBuilder t(WS_POPUP | WS_VISIBLE | DS_SETFONT, 200, 120, u"");
  t.Item(0x82, u"", u"earlier", kEarlier, SS_LEFT, 10, 10, 100, 20);
  t.Item(0x82, u"", u"later", kLater, SS_LEFT, 10, 10, 50, 20);
  ASSERT_NE(OpenFixturePage(kPresetPage, t), nullptr);
  PageRecord* page = Page(kPresetPage);
  ControlRecord* earlier = Control(kPresetPage, kEarlier);
  ControlRecord* later = Control(kPresetPage, kLater);
  RECT outer{}, inner{};
  GetWindowRect(earlier->window, &outer);
  GetWindowRect(later->window, &inner);
  auto at = [&](LONG x, LONG y) { return ShtFindControlAtPoint(context_, page, POINT{x, y}); };
  EXPECT_EQ(at(inner.left, inner.top), later);
  EXPECT_EQ(at(inner.right - 1, inner.bottom - 1), later);
  EXPECT_EQ(at(inner.right, inner.top), earlier);  // the later control's right edge is outside it
  EXPECT_EQ(at(outer.right, outer.top), nullptr);
  EXPECT_EQ(at(outer.left, outer.bottom), nullptr);
  later->state = 1;  // hidden by the rules
  EXPECT_EQ(at(inner.left, inner.top), earlier);
  later->state = 0;
  ShowWindow(later->window, SW_HIDE);
  EXPECT_EQ(at(inner.left, inner.top), earlier);
}

}  // namespace
