// Every page template of the placeholder language library runs as a modal dialog under scripted
// input: its controls are there, a click on each button reaches the dialog procedure as
// BN_CLICKED, and Escape ends it with IDCANCEL.
#include <gtest/gtest.h>

#include <vector>

#include "temp_machine.h"
#include "uires.h"
#include "winplat/user_host.h"
#include <commctrl.h>

namespace {

struct PageRun {
  std::vector<int> clicked;
  std::vector<int> expected;  // ids of the buttons clicked, in order
  std::vector<HWND> buttons;
  size_t next = 0;
  bool escaped = false;
  HWND dlg = nullptr;
};
PageRun* g_run = nullptr;

INT_PTR CALLBACK PageProc(HWND h, UINT m, WPARAM wp, LPARAM) {
  if (m == WM_INITDIALOG) {
    g_run->dlg = h;
    return TRUE;
  }
  if (m == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    if (LOWORD(wp) == IDCANCEL && g_run->escaped) {
      EndDialog(h, IDCANCEL);
    } else {
      g_run->clicked.push_back(LOWORD(wp));
    }
    return TRUE;
  }
  return FALSE;
}

// Each idle point clicks the next enabled, visible push button, check box or radio button; then
// Escape.
BOOL Script(void*) {
  PageRun& r = *g_run;
  if (r.buttons.empty() && r.next == 0) {
    for (HWND c = GetWindow(r.dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      WCHAR cls[16];
      GetClassNameW(c, cls, 16);
      DWORD type = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE)) & BS_TYPEMASK;
      if (std::u16string(cls) == u"Button" && type != BS_GROUPBOX && type != BS_OWNERDRAW && IsWindowVisible(c) &&
          IsWindowEnabled(c))
        r.buttons.push_back(c);
    }
  }
  if (r.next < r.buttons.size()) {
    r.expected.push_back(GetDlgCtrlID(r.buttons[r.next]));
    WinplatClick(r.buttons[r.next++], nullptr);
    return TRUE;
  }
  if (!r.escaped) {
    r.escaped = true;
    r.next = SIZE_MAX;
    WinplatPressKey(nullptr, VK_ESCAPE);
    return TRUE;
  }
  return FALSE;
}

TEST(PageDialogs, EveryPageRunsModallyUnderScriptedInput) {
  winplat_testing::TempMachine machine;
  machine.WriteFile("C/Windows/.keep", "");
  const WCHAR* path = u"C:\\Windows\\TV52D4US.DLL";
  ASSERT_EQ(WritePlaceholderLanguageLibrary(path, u"us"), 1);
  HMODULE lib = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(lib, nullptr);
  InitCommonControls();
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  size_t clicks = 0;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const PageRecord& page = pages->rows[p];
    SCOPED_TRACE(page.name);
    WinplatUserReset();
    PageRun run;
    g_run = &run;
    WinplatSetIdleHook(Script, nullptr);
    EXPECT_EQ(DialogBoxParamW(lib, MAKEINTRESOURCEW(page.pageId), nullptr, PageProc, 0), IDCANCEL);
    EXPECT_EQ(run.clicked, run.expected);
    clicks += run.clicked.size();
  }
  EXPECT_GT(clicks, pages->count);  // the pages have buttons, and each click arrived
  WinplatUserReset();
  FreeLibrary(lib);
}

}  // namespace
