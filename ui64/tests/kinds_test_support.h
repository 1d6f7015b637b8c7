// Test support for the control kinds: a machine whose language library is the placeholder one or
// the test's own resources, fixture pages built from templates with the engine's page procedure,
// and the document sheet opened through the interface linked into the test and driven at its idle
// points.
#pragma once

#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

#include "core/driver_context.h"
#include "sheet_entries.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_proc.h"
#include "store/display_texts.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/dialog_template_host.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace kinds_test {

constexpr LONG kFullDevmode = 1236;

inline void Pump() {
  MSG msg;
  for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// What the test does at the sheet's idle points, one step each, then the script.
struct SheetSteps {
  std::vector<std::function<void()>> steps;
  std::string script;
  size_t next = 0;
};
inline SheetSteps*& ActiveSteps() {
  static SheetSteps* steps = nullptr;
  return steps;
}
inline BOOL RunNextStep(void*) {
  SheetSteps* steps = ActiveSteps();
  if (steps->next < steps->steps.size()) {
    steps->steps[steps->next++]();
    return TRUE;
  }
  char error[256] = {};
  EXPECT_TRUE(WinplatScriptLoad(steps->script.c_str(), error, sizeof error)) << error;
  return TRUE;
}

inline HWND CurrentSheetPage() {
  return reinterpret_cast<HWND>(SendMessageW(GetActiveWindow(), PSM_GETCURRENTPAGEHWND, 0, 0));
}
inline DriverContext* PageContext(HWND page) {
  return reinterpret_cast<DriverContext*>(GetWindowLongPtrW(page, DWLP_USER));
}
inline ControlRecord* ControlOn(DriverContext* context, WORD pageId, WORD controlId) {
  PageRecord* page = CfgFindPageById(context, pageId);
  for (WORD i = 0; page != nullptr && i < page->controlCount; ++i)
    if (page->controls[i].controlId == controlId) return &page->controls[i];
  ADD_FAILURE() << "no control " << controlId << " on page " << pageId;
  return nullptr;
}

// The drawing-call log while `draw` runs.
inline std::string DrawingCalls(const std::function<void()>& draw) {
  WinplatGdiClearCallLog();
  WinplatGdiLogCalls(TRUE);
  draw();
  WinplatGdiLogCalls(FALSE);
  std::string log(WinplatGdiCallLog(nullptr, 0) + 1, '\0');
  WinplatGdiCallLog(log.data(), ULONG(log.size()));
  log.resize(log.size() - 1);
  return log;
}

}  // namespace kinds_test

class KindsTest : public UiMachineTest {
 protected:
  // The language library's resources; empty: the placeholder library.
  virtual std::vector<UiresResource> LanguageResources() const { return {}; }

  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    DriverContext* probe = Create();
    ASSERT_NE(probe, nullptr);
    const std::u16string path = StoGetResourceDllPath(probe);
    const std::vector<UiresResource> resources = LanguageResources();
    if (resources.empty()) {
      WriteLanguageLibraryFor(probe);
    } else {
      ASSERT_EQ(UiresWriteResourceImage(path.c_str(), resources), 1);
    }
    UiReleaseDriverContext(probe, kReleaseDestroy);
    CfgSweepContextCaches(TRUE);
    WinplatUserReset();
    WinplatUiLogClear();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    context_ = Create();
    ASSERT_NE(context_, nullptr);
  }
  void TearDown() override {
    if (page_ != nullptr) DestroyWindow(page_);
    page_ = nullptr;
    if (context_ != nullptr) UiReleaseDriverContext(context_, kReleaseDestroy);
    context_ = nullptr;
    WinplatSetIdleHook(nullptr, nullptr);
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatUserReset();
    UiMachineTest::TearDown();
  }

  ControlRecord* Control(WORD pageId, WORD controlId) { return kinds_test::ControlOn(context_, pageId, controlId); }
  PageRecord* Page(WORD pageId) { return CfgFindPageById(context_, pageId); }

  // Creates the fixture page `t` as page `pageId` of the context, modeless with the engine's page
  // procedure, and runs its layout pass.
  HWND OpenFixturePage(WORD pageId, winplat::DialogTemplateBuilder& t, bool layout = true) {
    context_->currentPage = pageId;
    page_ = CreateDialogIndirectParamW(nullptr, t.Get(), nullptr, UiPageDialogProc, reinterpret_cast<LPARAM>(context_));
    EXPECT_NE(page_, nullptr);
    if (layout) kinds_test::Pump();
    return page_;
  }

  // Opens the document sheet and runs the steps at its idle points, then the script, which must
  // be used up.
  LONG RunDocumentSheet(kinds_test::SheetSteps& steps) {
    std::vector<BYTE> out(kinds_test::kFullDevmode);
    kinds_test::ActiveSteps() = &steps;
    WinplatSetIdleHook(kinds_test::RunNextStep, nullptr);
    const LONG answer = UiDocumentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"),
                                             reinterpret_cast<DEVMODEW*>(out.data()), nullptr,
                                             DM_IN_PROMPT | DM_OUT_BUFFER);
    WinplatSetIdleHook(nullptr, nullptr);
    kinds_test::ActiveSteps() = nullptr;
    char why[512] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
    EXPECT_EQ(steps.next, steps.steps.size());
    return answer;
  }

  DriverContext* context_ = nullptr;
  HWND page_ = nullptr;
};
