// Windows painted into their top-level window's bitmap and saved as images: owner-drawn items,
// check marks, WM_CTLCOLOR answers, window DCs and the backing bitmap's lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/gdi_host.h"
#include "winplat/user_host.h"

namespace {

// A page window with a check box, password edit, owner-drawn list and static is saved as an image,
// and chosen pixels are compared with the colours each part should have. PageProc supplies the
// page's side by filling list items and handing the static a brush. The fixture builds the windows
// anew for each test, and Shot saves the page and reads it back. Other tests read the GDI call
// log, or draw through window DCs and count the objects left.
constexpr COLORREF kItemColour = RGB(200, 30, 60);
constexpr COLORREF kStaticBack = RGB(10, 120, 250);
constexpr int kCheckId = 1, kEditId = 2, kListId = 3, kStaticId = 4;

// A parent that paints owner-drawn items in one colour and gives its statics their own background.
LRESULT CALLBACK PageProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // The brush is handed back for painting after the procedure returns, so it is created once and
  // kept instead of being deleted here.
  static HBRUSH back = nullptr;
  switch (m) {
    case WM_DRAWITEM: {
      const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      HBRUSH b = CreateSolidBrush(kItemColour);
      FillRect(di->hDC, &di->rcItem, b);
      DeleteObject(b);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      // lp is the control that asks and wp its DC. A control with another id leaves the switch and
      // gets the default answer.
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lp)) != kStaticId) break;
      if (!back) back = CreateSolidBrush(kStaticBack);
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return reinterpret_cast<LRESULT>(back);
    default:
      break;
  }
  return DefWindowProcW(h, m, wp, lp);
}

class GdiWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WinplatUserReset();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PageProc;
    wc.lpszClassName = u"GdiPage";
    // A class background may be a system colour index plus one; the one keeps index 0 from looking
    // like no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    RegisterClassExW(&wc);
    // A popup without border or caption has no frame, so child positions are also image positions.
    // The 50, 40 screen offset plays no part in the saved image.
    page_ = CreateWindowExW(0, u"GdiPage", u"page", WS_POPUP | WS_VISIBLE, 50, 40, 240, 160, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(page_, nullptr);
    check_ = Child(u"BUTTON", BS_AUTOCHECKBOX, kCheckId, 10, 10, 120, 20, u"Staple");
    edit_ = Child(u"EDIT", ES_PASSWORD, kEditId, 10, 40, 120, 20, u"secret");
    // Owner-drawn lists keep their text only with LBS_HASSTRINGS; without it LB_ADDSTRING would
    // store the pointer as item data.
    list_ = Child(u"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, kListId, 140, 10, 80, 60, u"");
    Child(u"STATIC", SS_LEFT, kStaticId, 10, 80, 100, 20, u"Tray");
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"first"));
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"second"));
  }
  void TearDown() override { WinplatUserReset(); }
  // For a child window the menu argument carries the control id, which PageProc later reads back.
  // page_ must already exist, as it is the parent.
  HWND Child(LPCWSTR cls, DWORD style, int id, int x, int y, int cx, int cy, LPCWSTR text) {
    return CreateWindowExW(0, cls, text, style | WS_CHILD | WS_VISIBLE, x, y, cx, cy, page_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  }
  // Saves the page and reads its pixels back.
  std::vector<COLORREF> Shot(LONG* w, LONG* h) {
    const std::string path = machine_.root() + "/page.bmp";
    EXPECT_TRUE(WinplatSaveWindowImage(page_, path.c_str()));
    std::vector<COLORREF> px(240 * 160);
    EXPECT_TRUE(WinplatReadImage(path.c_str(), w, h, px.data(), static_cast<ULONG>(px.size())));
    return px;
  }
  winplat_testing::TempMachine machine_;
  HWND page_ = nullptr, check_ = nullptr, edit_ = nullptr, list_ = nullptr;
};

TEST_F(GdiWindowTest, SavedPageShowsOwnerDrawnItemsAndFollowsTheCheckState) {
  // The tick's first pixel in the check box: 3 right and 5 down of the box, which is centred
  // vertically at the control's left.
  const int tickX = 10 + 3, tickY = 10 + (20 - 13) / 2 + 5;
  // The tick is taken away again at the end, so the test also fails if a later save keeps showing
  // the old state.
  for (UINT state : {BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}) {
    SCOPED_TRACE(state);
    SendMessageW(check_, BM_SETCHECK, state, 0);
    LONG w = 0, h = 0;
    const std::vector<COLORREF> px = Shot(&w, &h);
    ASSERT_EQ(w, 240) << "the image has the window's size";
    ASSERT_EQ(h, 160);
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * 240 + x]; };
    EXPECT_EQ(at(tickX, tickY), state == BST_CHECKED ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_WINDOW));
    // Both owner-drawn items, in the colour their WM_DRAWITEM drew.
    EXPECT_EQ(at(140 + 5, 10 + 3), kItemColour);
    // Items are 16 pixels high, so 10 + 16 + 3 = 29 lies three rows into the second one.
    EXPECT_EQ(at(140 + 5, 10 + 16 + 3), kItemColour);
    // The static took its parent's WM_CTLCOLORSTATIC brush; the page its class colour.
    EXPECT_EQ(at(10 + 95, 80 + 2), kStaticBack);
    // Near the bottom right corner, where no child reaches, so only the page's own background
    // shows.
    EXPECT_EQ(at(235, 155), GetSysColor(COLOR_BTNFACE));
    // Coordinates here are relative to the list: 5, 3 is the same spot as 145, 13 on the page.
    EXPECT_EQ(WinplatGetWindowPixel(list_, 5, 3), kItemColour);
  }
}

TEST_F(GdiWindowTest, PasswordEditShowsItsMaskCharacterNotTheText) {
  WinplatGdiLogCalls(TRUE);
  // Empties the log just before the save, so it holds the calls made by Shot and nothing from
  // earlier.
  WinplatGdiClearCallLog();
  LONG w, h;
  Shot(&w, &h);
  // The call without a buffer gives the length, and one more character leaves room for a
  // terminator.
  std::string log(WinplatGdiCallLog(nullptr, 0) + 1, '\0');
  WinplatGdiCallLog(log.data(), static_cast<ULONG>(log.size()));
  WinplatGdiLogCalls(FALSE);
  // Six mask characters for the six letters of the text; the quotes around them make the count
  // exact.
  EXPECT_NE(log.find("\"******\""), std::string::npos) << log;
  EXPECT_EQ(log.find("secret"), std::string::npos);
  // Shows that ordinary text does reach the log readable, so the missing password is not due to a
  // log without text.
  EXPECT_NE(log.find("\"Staple\""), std::string::npos);
}

TEST_F(GdiWindowTest, WindowDcsDrawOnTheWindowsPartAndAreReleased) {
  // Counts are compared with this starting value, since other DCs may already be live.
  const ULONG dcs = WinplatGdiLiveObjects(OBJ_DC);
  HDC dc = GetDC(list_);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_DC), dcs + 1);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 80);
  EXPECT_EQ(box.bottom, 60);
  // Drawing beyond the window stays inside it.
  PatBlt(dc, -20, -20, 400, 400, BLACKNESS);
  EXPECT_EQ(WinplatGetWindowPixel(list_, 0, 0), RGB(0, 0, 0));
  HDC pageDc = GetDC(page_);
  EXPECT_NE(GetPixel(pageDc, 140, 10), CLR_INVALID);
  // 140, 10 on the page is the list's 0, 0, so the page's DC sees what was drawn through the
  // list's DC.
  EXPECT_EQ(GetPixel(pageDc, 140, 10), RGB(0, 0, 0));
  // The fill began 20 pixels left of the list and would have reached this pixel without clipping.
  EXPECT_NE(GetPixel(pageDc, 139, 10), RGB(0, 0, 0)) << "left of the list";
  // The refusal must leave the DC intact, because the ReleaseDC that follows has to succeed.
  EXPECT_FALSE(DeleteDC(dc)) << "a window DC goes back with ReleaseDC";
  EXPECT_EQ(ReleaseDC(list_, dc), 1);
  EXPECT_EQ(ReleaseDC(page_, pageDc), 1);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_DC), dcs);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  // The backing bitmap goes with its window.
  const ULONG bitmaps = WinplatGdiLiveObjects(OBJ_BITMAP);
  // The children go with the page, yet exactly one bitmap fewer is expected: they paint into the
  // page's bitmap and have none of their own.
  DestroyWindow(page_);
  EXPECT_EQ(WinplatGdiLiveObjects(OBJ_BITMAP), bitmaps - 1);
}

}  // namespace
