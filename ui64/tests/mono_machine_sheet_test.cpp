// The colour controls of the document sheet on a black-and-white machine: greyed on the sheet,
// while the settings behind them stay reachable through the programming interfaces.
#include <windows.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/settings_store.h"
#include "db/db.h"
#include "db/setting_ids.h"
#include "sheets/page_proc.h"
#include "sheets/page_records.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "page_open_support.h"
#include "ui_test_support.h"

namespace {

constexpr DWORD kColourSettings[] = {kSetColor, kSetSaturation, kSetColorBalanceR};

class MonoMachineSheetTest : public UiModuleTableMachineTest {
 protected:
  void TearDown() override {
    for (HWND window : windows_) DestroyWindow(window);
    UiModuleTableMachineTest::TearDown();
  }

  PageRecord* Open(WORD pageId) {
    return OpenPageModeless(context_, pageId, windows_);
  }

  std::vector<HWND> windows_;
};

struct MachineCase {
  const char* what;
  DWORD machineColour;
  bool colourEnabled;
};

// The presets page and the basic page carry the colour choice; the colour-adjustment page its
// saturation and balance. Controls of other settings (copies) are not affected either way.
TEST_F(MonoMachineSheetTest, ColourControlsAreGreyedOnlyOnABlackAndWhiteMachine) {
  constexpr MachineCase kCases[] = {
      {"black-and-white machine", 0, false},
      {"colour machine", 1, true},
  };
  for (const MachineCase& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(CfgSetOptionValue(context_, kSetMachineTypeColor, c.machineColour), 1u);
    size_t colourControls = 0, copiesControls = 0;
    for (WORD pageId : {WORD(1001), WORD(1002), WORD(1038)}) {
      PageRecord* page = Open(pageId);
      ASSERT_NE(page, nullptr);
      for (WORD i = 0; i < page->controlCount; ++i) {
        const ControlRecord& control = page->controls[i];
        if (control.setting == nullptr || control.window == nullptr) continue;
        const DWORD id = DWORD(control.setting->id);
        if (std::find(std::begin(kColourSettings), std::end(kColourSettings), id) != std::end(kColourSettings)) {
          ++colourControls;
          EXPECT_EQ(IsWindowEnabled(control.window) != FALSE, c.colourEnabled)
              << "page " << pageId << ", control " << control.controlId << " (setting " << id << ")";
        } else if (id == kSetCopies) {
          ++copiesControls;
          EXPECT_TRUE(IsWindowEnabled(control.window)) << "page " << pageId << ", control " << control.controlId;
        }
      }
    }
    EXPECT_GE(colourControls, 3u);
    EXPECT_GE(copiesControls, 1u);
    for (HWND window : windows_) DestroyWindow(window);
    windows_.clear();
  }
}

}  // namespace
