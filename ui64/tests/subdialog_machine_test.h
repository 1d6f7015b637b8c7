// A machine set up as the sheets leave it when they open a sub-dialog: the interface's module table
// installed, one context with the placeholder language library and its page controls bound, a strict
// scripted user and an empty UI log.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/module_table.h"
#include "sheets/page_binding.h"
#include "sheets/subdialogs.h"
#include "ui_test_support.h"

class SubDialogMachineTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    DlgInstallModuleTable();
    ASSERT_NO_FATAL_FAILURE(context_ = CreateContext());
    ASSERT_NE(context_, nullptr);
    ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
    ShtBindPageControls(context_, nullptr);
    ASSERT_NO_FATAL_FAILURE(PrepareContext());
    StartStrictScriptedUser();
    WinplatUiLogClear();
    // The sheets that open these dialogs have registered the common controls' classes.
    InitCommonControls();
  }
  void TearDown() override {
    WinplatSetIdleHook(nullptr, nullptr);
    ExpectScriptedUserDone();
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    AfterContextReleased();
    DlgRemoveModuleTable();
    UiMachineTest::TearDown();
  }

  // The context the dialogs open on; by default one as the sheets create it.
  virtual DriverContext* CreateContext() { return Create(); }
  // The test's own preparation of the bound context, before the scripted user starts.
  virtual void PrepareContext() {}
  // What the test holds beside the context goes here, before the module table is removed.
  virtual void AfterContextReleased() {}

  // Opens `pageId` as a modal sub-dialog; `steps` run at its first idle points, then `script`. Both
  // must be used up. The dialog's result.
  INT_PTR Open(WORD pageId, const std::string& script, std::vector<std::function<void()>> steps = {}) {
    IdleSteps idle;
    idle.steps = std::move(steps);
    idle.script = script;
    INT_PTR result = 0;
    RunWithIdleSteps(idle, [&] { result = ShtOpenSubDialog(context_, kSubDialogKindModal, pageId, nullptr); });
    return result;
  }

  DriverContext* context_ = nullptr;
};
