// The general module's events and the stamp and TrueType modules, against the compiled-in control
// table and small fixture pages.
#include <windows.h>

#include <gtest/gtest.h>

#include "settings/color_profiles.h"
#include "core/extension_modules.h"
#include "settings/module_handlers.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "model/model_query.h"
#include "module_test_support.h"
#include "store/user_lists.h"

namespace {

// Each test calls a module handler directly with an event or command code and an argument array
// laid out as that event expects, then checks the return value apart from the side effect. Side
// effects land in three places: the control record's state, an argument slot used for output, or a
// setting in the context. The fixture's context is shared by all calls within a test, so a test
// puts the state or setting it checks at a known value before the call.
class GeneralModulesTest : public ModuleContextTest {
 protected:
  ControlRecord* Control(DWORD page, DWORD id) {
    // The lookup hands out a const record, but the tests write its state, so the cast reaches the
    // context's own table. EXPECT_NE reports a missing control without ending the test, so a
    // caller has to stop by itself before using the pointer.
    auto* control = const_cast<ControlRecord*>(CfgFindControlById(context_, CfgFindPageById(context_, page), id));
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
};

TEST_F(GeneralModulesTest, StampCommandStoresOnlyWithTheWatermarkOn) {
  CfgSetSettingValue(context_, 60, 0);
  const DWORD before = StoGetStampCount(context_);
  // The command is answered with 1 even though nothing is stored, so the stamp count has to be
  // compared as well.
  EXPECT_EQ(CfgHandleStampCommand(context_, kCommandSaveStamp, nullptr), 1u);
  EXPECT_EQ(StoGetStampCount(context_), before);
  EXPECT_EQ(CfgHandleStampCommand(context_, 326, nullptr), 0u);
}

TEST_F(GeneralModulesTest, DeviceFontChoiceIsGreyedOutsideTheApplication) {
  struct Case {
    DWORD page;
    DWORD callSrc;
    WORD pageId;
    WORD state;
  } cases[] = {
      {1009, 0, 1009, 0x4}, {1009, 1, 1009, 0x8}, {4004, 1, 4004, 0x4},
  };
  for (const Case& c : cases) {
    ControlRecord* control = Control(c.page, 2384);
    ASSERT_NE(control, nullptr);
    // Starting from 0x8, an expected 0x4 shows that the old bit was cleared: adding to it would
    // give 0xC.
    control->state = 0x8;  // the grey field is replaced, not added to
    CfgSetCallSrc(context_, c.callSrc);
    WORD pageId = c.pageId;
    // The slots are the control, a pointer to the page id, and an output that becomes 1 when the
    // state ends as 0x4 and stays 0 otherwise.
    ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(control), reinterpret_cast<ULONG_PTR>(&pageId), 0};
    EXPECT_EQ(CfgHandleTrueTypeEvent(context_, kEventControlState, args, nullptr), 1u);
    EXPECT_EQ(control->state, c.state) << c.page << " " << c.callSrc;
    EXPECT_EQ(args[2], c.state == 0x4 ? 1u : 0u);
  }
  // A control of another page is declined with 0. Its page id slot is null, so the handler must
  // decide without reading through it.
  ULONG_PTR other[3] = {reinterpret_cast<ULONG_PTR>(Control(1003, 2928)), 0, 0};
  EXPECT_EQ(CfgHandleTrueTypeEvent(context_, kEventControlState, other, nullptr), 0u);
}

TEST_F(GeneralModulesTest, PluginControlsAreGreyedOnTheEditPage) {
  CfgSetSettingValue(context_, 541, 1);  // the copy guard belongs to a plug-in
  CfgSetSettingValue(context_, 542, 0);
  struct Case {
    DWORD page, control;
    WORD state;
  } cases[] = {
      {1003, 2928, 1}, {1003, 2974, 1}, {1003, 2088, 0},  // stamps stay with the driver
  };
  for (const Case& c : cases) {
    ControlRecord* control = Control(c.page, c.control);
    ASSERT_NE(control, nullptr);
    // The record outlives the call, so the state is cleared first and a 1 can only come from this
    // event.
    control->state = 0;
    // Here the page comes first and the control second, unlike the control-state event, where the
    // control is in slot 0.
    ULONG_PTR args[2] = {reinterpret_cast<ULONG_PTR>(CfgFindPageById(context_, c.page)),
                         reinterpret_cast<ULONG_PTR>(control)};
    EXPECT_EQ(CfgHandleGeneralEvent(context_, kEventPageRefresh, args, nullptr), 1u);
    EXPECT_EQ(control->state, c.state) << c.control;
  }
  // Another page: answered, nothing changed.
  PageRecord elsewhere = {};
  elsewhere.pageId = 1004;
  // The control belongs to page 1003 while the event names page 1004, and its state has to stay 0.
  ControlRecord* guard = Control(1003, 2929);
  guard->state = 0;
  ULONG_PTR args[2] = {reinterpret_cast<ULONG_PTR>(&elsewhere), reinterpret_cast<ULONG_PTR>(guard)};
  EXPECT_EQ(CfgHandleGeneralEvent(context_, kEventPageRefresh, args, nullptr), 1u);
  EXPECT_EQ(guard->state, 0);
}

TEST_F(GeneralModulesTest, ListValueTakenMarksTheControl) {
  ControlRecord control = {};
  // One flag is already set, so 0x3 shows that the handler adds 0x2 and keeps 0x1.
  control.runtimeFlags = 0x1;
  ULONG_PTR args[1] = {reinterpret_cast<ULONG_PTR>(&control)};
  EXPECT_EQ(CfgHandleGeneralEvent(context_, kEventControlValueTaken, args, nullptr), 1u);
  EXPECT_EQ(control.runtimeFlags, 0x3u);
}

TEST_F(GeneralModulesTest, LoadedSettingsFileGivesBackTheColourChoice) {
  CfgSetSettingValue(context_, kSetAdjustMode, 0);
  CfgSetSettingValue(context_, kSetColorMatchingMode, 3);
  // The choice has to be remembered while the setting still holds 3, before the next line
  // overwrites it.
  CfgRememberColorMatchingSelection(context_);
  CfgSetSettingValue(context_, kSetColorMatchingMode, 1);  // what the file brought
  PageRecord plain = {}, matching = {};
  matching.kindBits = 0x20;
  ULONG_PTR args[1] = {reinterpret_cast<ULONG_PTR>(&plain)};
  // A page without kind bit 0x20 restores nothing and must not use up the memory either, or the
  // next call could not bring back 3.
  EXPECT_EQ(CfgHandleGeneralEvent(context_, kEventDialogCancelled, args, nullptr), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetColorMatchingMode), 1u);
  args[0] = reinterpret_cast<ULONG_PTR>(&matching);
  EXPECT_EQ(CfgHandleGeneralEvent(context_, kEventDialogCancelled, args, nullptr), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetColorMatchingMode), 3u);
  // The memory was forgotten at the end: another load keeps the file's value.
  CfgSetSettingValue(context_, kSetColorMatchingMode, 1);
  EXPECT_EQ(CfgHandleGeneralEvent(context_, kEventDialogCancelled, args, nullptr), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetColorMatchingMode), 1u);
}

TEST_F(GeneralModulesTest, ReplacementValueIsTheModelDefault) {
  const SettingItem* item = CfgFindDatabaseItem(kSetColorMatchingMode);
  ASSERT_NE(item, nullptr);
  // Slot 2 is overwritten by the handler. 77 is only a marker that shows whether it was written.
  ULONG_PTR args[3] = {0, reinterpret_cast<ULONG_PTR>(item), 77};
  EXPECT_EQ(CfgHandleGeneralEvent(context_, kEventResolutionReplacement, args, nullptr), 1u);
  EXPECT_NE(args[2], 77u);
  // A setting the description lacks gets what a missing item gives.
  ModelDescription* model = context_->model;
  // With no description at all the handler must still write the slot, giving 0 instead of leaving
  // 77.
  context_->model = nullptr;
  args[2] = 77;
  EXPECT_EQ(CfgHandleGeneralEvent(context_, kEventResolutionReplacement, args, nullptr), 1u);
  EXPECT_EQ(args[2], 0u);
  // The description goes back before the fixture tears the context down. The checks in between are
  // EXPECTs, so a failure still reaches this line.
  context_->model = model;
}

}  // namespace
