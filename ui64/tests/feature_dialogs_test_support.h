// The interface's feature modules as the colour-profile/quality and custom-size dialogs need them:
// the settings library's table with rows 2 and 3 (slots 3 and 4) carrying the interface's command
// and dialog handlers, and the tests' idle-step runner for dialogs opened from code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/extension_modules.h"
#include "core/module_handlers.h"
#include "dialogs/custom_sizes.h"
#include "dialogs/quality.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

inline const ExtensionModuleTable* FeatureDialogModuleTable() {
  static ExtensionModule rows[kExtensionModuleCount];
  static ExtensionModuleTable table{rows, kExtensionModuleCount};
  CfgSetExtensionModuleTable(nullptr);
  LONG count = 0;
  const ExtensionModule* library = CfgGetExtensionModuleTable(&count);
  for (LONG i = 0; i < count && i < kExtensionModuleCount; ++i) rows[i] = library[i];
  rows[2] = {kQualityPrivateBytes, nullptr, DlgQualityCommand, DlgQualityDialogHook, CfgHandleColorProfileEvent};
  rows[3] = {0, nullptr, DlgCustomSizeCommand, DlgCustomSizeDialogHook, CfgHandleCustomSizeEvent};
  return &table;
}

// Steps run at a dialog's first idle points, then the script.
struct DialogIdleSteps {
  std::vector<std::function<void()>> steps;
  std::string script;
  size_t next = 0;
};

inline DialogIdleSteps*& CurrentDialogIdleSteps() {
  static DialogIdleSteps* steps = nullptr;
  return steps;
}

inline BOOL RunDialogIdleStep(void*) {
  DialogIdleSteps* s = CurrentDialogIdleSteps();
  if (s->next < s->steps.size()) {
    s->steps[s->next++]();
    return TRUE;
  }
  char error[256] = {};
  EXPECT_TRUE(WinplatScriptLoad(s->script.c_str(), error, sizeof error)) << error;
  return TRUE;
}

// Runs `open` with the steps, then the script; both must be used up.
template <typename Open>
auto RunWithIdleSteps(DialogIdleSteps& steps, Open open) {
  CurrentDialogIdleSteps() = &steps;
  WinplatSetIdleHook(RunDialogIdleStep, nullptr);
  const auto result = open();
  WinplatSetIdleHook(nullptr, nullptr);
  CurrentDialogIdleSteps() = nullptr;
  EXPECT_EQ(steps.next, steps.steps.size());
  char why[512] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
  EXPECT_EQ(WinplatScriptRemaining(), 0u);
  return result;
}
