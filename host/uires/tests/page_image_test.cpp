// A property page of the placeholder language library as a person sees it: its labels drawn in
// the DejaVu face that the template's dialog font maps to, antialiased on the display (grey
// levels between the text colour and the page's face), saved as an image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "temp_machine.h"
#include "uires.h"
#include "winplat/gdi_host.h"
#include <commctrl.h>

namespace {

constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

INT_PTR CALLBACK QuietPage(HWND, UINT m, WPARAM, LPARAM) { return m == WM_INITDIALOG; }

TEST(PageImage, APageTemplatesLabelsAreAntialiasedInTheDialogFace) {
  winplat_testing::TempMachine machine;
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", kDejaVuSans));
  machine.WriteFile("C/Windows/.keep", "");
  const WCHAR* path = u"C:\\Windows\\TV52D4US.DLL";
  ASSERT_EQ(WritePlaceholderLanguageLibrary(path, u"us"), 1);
  HMODULE lib = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(lib, nullptr);
  InitCommonControls();
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  const PageRecord* preset = nullptr;
  for (ULONG_PTR p = 0; p < pages->count; ++p)
    if (std::strcmp(pages->rows[p].name, "WXD_IDD_PRESET") == 0) preset = &pages->rows[p];
  ASSERT_NE(preset, nullptr);
  HWND page = CreateDialogParamW(lib, MAKEINTRESOURCEW(preset->pageId), nullptr, QuietPage, 0);
  ASSERT_NE(page, nullptr);
  ShowWindow(page, SW_SHOW);
  UpdateWindow(page);
  const char* dir = std::getenv("WINPLAT_TEST_IMAGE_DIR");  // where a person looks at it
  const std::string image = (dir ? std::string(dir) : machine.root()) + "/issue-91-aa-page.png";
  ASSERT_TRUE(WinplatSaveWindowImage(page, image.c_str()));
  LONG w = 0, h = 0;
  ASSERT_TRUE(WinplatReadImage(image.c_str(), &w, &h, nullptr, 0));
  std::vector<COLORREF> px(static_cast<size_t>(w) * h);
  ASSERT_TRUE(WinplatReadImage(image.c_str(), &w, &h, px.data(), static_cast<ULONG>(px.size())));
  // Black text over the grey face: an antialiased edge gives many levels between the two; 1-bit
  // text would give none.
  const int face = GetRValue(GetSysColor(COLOR_BTNFACE));
  std::set<int> between;
  for (COLORREF c : px)
    if (GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && GetRValue(c) > 16 && GetRValue(c) < face - 16)
      between.insert(GetRValue(c));
  EXPECT_GT(between.size(), 24u);
  DestroyWindow(page);
  FreeLibrary(lib);
}

// The N-up text of the lock dialog holds one kind a line (CR LF between them): its edit shows them
// on separate lines, and its frame has room for the last one.
TEST(PageImage, TheLockDialogsNupTextShowsOneKindALine) {
  winplat_testing::TempMachine machine;
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", kDejaVuSans));
  machine.WriteFile("C/Windows/.keep", "");
  const WCHAR* path = u"C:\\Windows\\TV52D4US.DLL";
  ASSERT_EQ(WritePlaceholderLanguageLibrary(path, u"us"), 1);
  HMODULE lib = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(lib, nullptr);
  HWND dialog = CreateDialogParamW(lib, MAKEINTRESOURCEW(4031), nullptr, QuietPage, 0);
  ASSERT_NE(dialog, nullptr);
  HWND nup = GetDlgItem(dialog, 3150);
  ASSERT_NE(nup, nullptr);
  SetWindowTextW(nup, u"IDS_NUP_2IN1\r\nIDS_NUP_4IN1\r\nIDS_NUP_9IN1\r\nIDS_NUP_16IN1\r\nIDS_NUP_POSTER");
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
  const char* dir = std::getenv("WINPLAT_TEST_IMAGE_DIR");
  const std::string image = (dir ? std::string(dir) : machine.root()) + "/templates-dialog-4031-nup-lines.png";
  ASSERT_TRUE(WinplatSaveWindowImage(dialog, image.c_str()));
  LONG w = 0, h = 0;
  ASSERT_TRUE(WinplatReadImage(image.c_str(), &w, &h, nullptr, 0));
  std::vector<COLORREF> px(static_cast<size_t>(w) * h);
  ASSERT_TRUE(WinplatReadImage(image.c_str(), &w, &h, px.data(), static_cast<ULONG>(px.size())));
  // Each of the five line heights of the edit's text carries ink, and the last one lies inside
  // the edit: text run together on one line would ink only the first.
  RECT frame{}, edit{};
  GetWindowRect(dialog, &frame);
  GetWindowRect(nup, &edit);
  OffsetRect(&edit, -frame.left, -frame.top);
  ASSERT_LE(edit.bottom, h);
  HDC dc = GetDC(nup);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(nup, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nup, dc);
  const LONG line = metrics.tmHeight;
  ASSERT_GT(line, 0);
  EXPECT_LE(edit.top + 1 + 5 * line, edit.bottom);
  for (LONG k = 0; k < 5; ++k) {
    int ink = 0;
    for (LONG y = edit.top + 1 + k * line; y < std::min(edit.top + 1 + (k + 1) * line, edit.bottom); ++y) {
      for (LONG x = edit.left + 1; x < edit.right - 1; ++x) ink += GetRValue(px[size_t(y) * w + x]) < 96;
    }
    EXPECT_GT(ink, 0) << "line " << k;
  }
  DestroyWindow(dialog);
  FreeLibrary(lib);
}

}  // namespace
