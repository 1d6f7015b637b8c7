// A property page of the placeholder language library as a person sees it: its labels drawn in
// the DejaVu face that the template's dialog font maps to, antialiased on the display (grey
// levels between the text colour and the page's face), saved as an image.
#include <gtest/gtest.h>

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

}  // namespace
