// The interface's feature-module table: the handler set of each row, its installation for the
// contexts set up afterwards, and codes that reach the library's handlers through it.
#include <windows.h>

#include <vector>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "settings/module_handlers.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/module_table.h"
#include "dialogs/presets_maintenance.h"
#include "dialogs/quality.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_binding.h"
#include "sheets/ui_rules.h"
#include "ui_test_support.h"

namespace {

constexpr WORD kDeviceFontChoice = 2384;

class ModuleTableTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    DlgInstallModuleTable();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    ShtBindPageControls(context_, nullptr);
  }
  void TearDown() override {
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    ShtSetControlKindTable({});
    DlgRemoveModuleTable();
    UiMachineTest::TearDown();
  }
  ControlRecord* Control(DWORD page, WORD id) {
    auto* control = const_cast<ControlRecord*>(CfgFindControlById(context_, CfgFindPageById(context_, page), id));
    EXPECT_NE(control, nullptr) << page << "/" << id;
    return control;
  }

  DriverContext* context_ = nullptr;
};

// The rows in table order, with the library's handlers where the interface uses them unchanged
// and the interface's named handlers elsewhere; null where a row answers nothing of that kind.
TEST_F(ModuleTableTest, EachRowCarriesItsHandlerSet) {
  struct Row {
    LONG_PTR privateSize;
    ExtensionCommandHandler command;
    ExtensionDialogHandler dialog;
    ExtensionEventHandler event;
  } const expected[] = {
      {kPresetPrivateBytes, nullptr, DlgPresetDialogHook, DlgPresetEvent},
      {0, CfgHandleStampCommand, DlgStampDialogHook, DlgStampEvent},
      {kQualityPrivateBytes, DlgQualityCommand, DlgQualityDialogHook, CfgHandleColorProfileEvent},
      {0, DlgCustomSizeCommand, DlgCustomSizeDialogHook, CfgHandleCustomSizeEvent},
      {8, DlgChapterCommand, DlgChapterDialogHook, DlgChapterEvent},
      {0, nullptr, DlgOptionDialogHook, nullptr},
      {0, nullptr, DlgFontSubstitutionDialogHook, CfgHandleTrueTypeEvent},
      {0, nullptr, DlgStatusDialogHook, nullptr},
      {0, DlgLockCommand, DlgLockDialogHook, DlgLockEvent},
      {0, DlgJobTypeCommand, DlgJobTypeDialogHook, DlgJobTypeEvent},
  };
  const ExtensionModuleTable& table = DlgGetModuleTable();
  ASSERT_EQ(table.count, LONG(std::size(expected)));
  for (LONG i = 0; i < table.count; ++i) {
    SCOPED_TRACE(i);
    const ExtensionModule& row = table.rows[i];
    EXPECT_EQ(row.privateSize, expected[i].privateSize);
    EXPECT_EQ(row.privateBuffer, nullptr);
    EXPECT_EQ(row.commandHandler, expected[i].command);
    EXPECT_EQ(row.dialogHandler, expected[i].dialog);
    EXPECT_EQ(row.eventHandler, expected[i].event);
  }
}

// A context set up after the installation copies the interface's rows, with the private state of
// modules 0 (the device snapshot), 2 (sample-picture blocks) and 4; removing the table gives later contexts the settings library's rows again.
TEST_F(ModuleTableTest, ContextsSetUpAfterTheInstallationCarryTheInterfaceRows) {
  const ExtensionModuleList* list = CfgGetContextModules(context_);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, kExtensionModuleCount);
  for (LONG i = 0; i < list->count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->rows[i].dialogHandler, DlgGetModuleTable().rows[i].dialogHandler);
    EXPECT_EQ(list->rows[i].privateBuffer != nullptr, i == 0 || i == 2 || i == 4);
  }
  DlgRemoveModuleTable();
  DriverContext* plain = Create();
  ASSERT_NE(plain, nullptr);
  const ExtensionModuleList* plainList = CfgGetContextModules(plain);
  ASSERT_NE(plainList, nullptr);
  EXPECT_EQ(plainList->rows[5].dialogHandler, CfgModuleHandlerNoOp);
  CfgDestroyContext(plain, kReleaseDestroy);
}

// What the library's modules answer is still answered once the interface's table is installed,
// by the same row: dispatch stops there, so later rows never see it.
TEST_F(ModuleTableTest, LibraryCodesReachTheLibraryHandlerOfTheirRow) {
  struct Case {
    DWORD command;
    DWORD slot;  // 1-based answering row, 0 = nobody
  } const commands[] = {
      {327, 2},    // save the stamp: the stamp module
      {901, 10},   // copies to the separation cycle: the general module through row 9
      {312, 9},    // copy the lockable values: the lock module through row 8
      {200, 4},    // bind the custom-size input dialog to the paper size: the custom-size dialogs
      {999, 0},
  };
  for (const Case& c : commands) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(CfgSendModuleCommand(context_, c.command), c.slot);
  }
  ULONG_PTR answer = 0;
  EXPECT_EQ(CfgSendModuleEvent(context_, kEventOutputSizeClass, 0, &answer), 10u);
  EXPECT_EQ(answer, 1u);
  ULONG_PTR flag[2] = {0, 1};
  EXPECT_EQ(CfgSendModuleEvent(context_, kEventChapterSettingsWanted, flag), 5u);
}

// Command 901 through row 9 does the general module's work: the separation cycle follows the
// number of copies.
TEST_F(ModuleTableTest, CopiesToCycleRunsThroughRowNine) {
  ASSERT_EQ(CfgSetSettingValue(context_, kSetCopies, 7), 1u);
  ASSERT_EQ(CfgSendModuleCommand(context_, 901), 10u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetSeparationSheetCycle), 7u);
}

// The page refresh's state question about the device-font list reaches the library's TrueType
// handler through row 6: disabled on the user sheet's TrueType page whatever the caller, and on
// the document page only when called from the application side (caller 0).
TEST_F(ModuleTableTest, DeviceFontListStateComesFromTheTrueTypeRow) {
  struct Case {
    WORD page;
    DWORD callSrc;
    DWORD grey;
  } const cases[] = {{4004, 0, 1}, {4004, 1, 1}, {1009, 0, 1}, {1009, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << " caller " << c.callSrc);
    ControlRecord* control = Control(c.page, kDeviceFontChoice);
    ASSERT_NE(control, nullptr);
    control->state = WORD(control->state & ~kControlStateGreyMask);
    CfgSetCallSrc(context_, c.callSrc);
    ShtComputeControlGreyState(context_, CfgFindPageById(context_, c.page), control);
    EXPECT_EQ((control->state & kControlStateGreyMask) >> kControlStateGreyShift, c.grey);
  }
}

// A control that no module takes over is initialised by its kind.
std::vector<WORD>* g_inits = nullptr;
LONG_PTR RecordInit(DriverContext*, PageRecord*, ControlRecord* control) {
  if (g_inits != nullptr) g_inits->push_back(control->controlId);
  return 1;
}
TEST_F(ModuleTableTest, AControlNoModuleAnswersIsInitialisedByItsKind) {
  // The sort dialog belongs to no feature module.
  PageRecord* page = CfgFindPageById(context_, 1014);
  ASSERT_NE(page, nullptr);
  ASSERT_GT(page->controlCount, 0);
  ControlRecord* control = &page->controls[0];
  std::vector<WORD> inits;
  g_inits = &inits;
  const ControlKind kinds[] = {{control->kind, nullptr, RecordInit, nullptr, nullptr, nullptr, nullptr}};
  ShtSetControlKindTable(kinds);
  EXPECT_EQ(ShtRunModuleUiHandlers(context_, page, control, WM_INITDIALOG, 0, 0), 0u);
  EXPECT_EQ(ShtInitControl(context_, page, control), 1);
  EXPECT_EQ(inits, std::vector<WORD>{control->controlId});
  g_inits = nullptr;
}

}  // namespace
