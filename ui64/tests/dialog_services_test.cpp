// The feature-dialog service table: replaceable entries, and the default re-initialisation lists
// that reach only the controls of open pages.
#include <gtest/gtest.h>

#include <vector>

#include "core/driver_context.h"
#include "lists/preset_files.h"
#include "sheets/control_access.h"
#include "sheets/dialog_services.h"
#include "sheets/kind_dispatch.h"
#include "sheets/refresh_lists.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/user_lists.h"
#include "tests/ui_test_support.h"

namespace {

std::vector<WORD>* g_inits = nullptr;

// The handler is a plain function pointer with no room for a context argument, so it finds its
// vector through the global. While that is null, calls are ignored.
LONG_PTR RecordInit(DriverContext*, PageRecord*, ControlRecord* control) {
  if (g_inits != nullptr) g_inits->push_back(control->controlId);
  return 0;
}

class DialogServicesTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    // Kinds 0 to 119 all get the recording init and null for their other handlers, so a control is
    // recorded whichever of these kinds it has.
    for (WORD k = 0; k < 120; ++k) kinds_.push_back({k, nullptr, RecordInit, nullptr, nullptr, nullptr, nullptr});
    ShtSetControlKindTable(kinds_);
    g_inits = &inits_;
  }
  void TearDown() override {
    // Cleared first, so that an init running during the rest of the teardown no longer writes into
    // this fixture's vector.
    g_inits = nullptr;
    ShtSetControlKindTable({});
    ShtSetServices(nullptr);
    UiContextMachineTest::TearDown();
  }
  // Marks page `pageId` as open (its window slot set); the controls keep no window.
  void Open(WORD pageId) {
    // The slot only has to be non-zero; the fixture's address serves as that value and is not a
    // window. An id absent from the table changes nothing.
    for (DWORD p = 0; p < context_->pages->count; ++p)
      if (context_->pages->rows[p].pageId == pageId)
        context_->pages->rows[p].runtime[kPageRuntimeWindow] = reinterpret_cast<ULONG_PTR>(this);
  }

  std::vector<ControlKind> kinds_;
  std::vector<WORD> inits_;
};

TEST_F(DialogServicesTest, RefreshListsReachOnlyTheControlsOfOpenPages) {
  struct Case {
    void (*refresh)(DriverContext*);
    std::vector<WORD> onPage1001;
    std::vector<WORD> onPages1001And1003;
  };
  const Case cases[] = {
      // Page 1003's N-up layout and duplex binding lists.
      {ShtRefreshNupDuplexControls, {}, {2085, 2087}},
      {ShtRefreshTrayControls, {2007}, {2007}},
      {ShtRefreshOutputTrayControls, {2011}, {2011}},
      {ShtRefreshPaperSizeControls, {2017, 2023}, {2017, 2023}},
  };
  // The same cases run three times as pages open cumulatively: none, 1001, then 1001 with 1003.
  // The log is emptied before each refresh, and comparing whole vectors also checks order and
  // duplicates.
  for (const Case& c : cases) {
    inits_.clear();
    c.refresh(context_);
    EXPECT_TRUE(inits_.empty()) << "no page is open";
  }
  Open(1001);
  for (const Case& c : cases) {
    inits_.clear();
    c.refresh(context_);
    EXPECT_EQ(inits_, c.onPage1001);
  }
  Open(1003);
  for (const Case& c : cases) {
    inits_.clear();
    c.refresh(context_);
    EXPECT_EQ(inits_, c.onPages1001And1003);
  }
}

TEST_F(DialogServicesTest, PresetRefreshKeepsTheFixedOrder) {
  // Open only fills a slot, so the order of these two calls leaves no trace and cannot be what
  // produces the expected sequence.
  Open(1003);
  Open(1001);
  ShtRefreshPresetControls(context_);
  EXPECT_EQ(inits_, (std::vector<WORD>{2001, 2078, 2389}));
}

// The preset page's icon list falls back to the base preset only from a value past the list: no
// preset (118) stays no preset, so a pick the user changed afterwards is not made preset 0.
TEST_F(DialogServicesTest, PresetRefreshKeepsNoPresetAndMendsAValuePastTheList) {
  Open(1001);
  PageRecord* page = nullptr;
  ControlRecord* list = nullptr;
  ASSERT_TRUE(ShtFindOpenControl(context_, 1001, 2001, &page, &list));
  ASSERT_NE(list->setting, nullptr);
  // The base preset is value 119, so 119 + count is the first value past the list. With 3 presets,
  // 122 and 127 both come back as 119.
  const DWORD count = StoGetPresetCount(context_);
  const struct {
    ULONG_PTR value, after;
  } cases[] = {{118, 118}, {119 + count, 119}, {119 + count + 5, 119}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ShtSetControlSettingValue(context_, list, c.value);
    ShtRefreshPresetControls(context_);
    EXPECT_EQ(ShtGetControlSettingValue(context_, list), c.after);
  }
}

LONG g_appliedIndex = 0;
void RecordApply(DriverContext*, LONG index) { g_appliedIndex = index; }

TEST_F(DialogServicesTest, AReplacedEntryIsCalledAndTheOthersKeepTheirDefaults) {
  // Entries left null here must read back as the defaults, which the comparisons below check.
  DialogServices recording = {};
  recording.applyPresetByIndex = RecordApply;
  ShtSetServices(&recording);
  // The index -1 differs from the initial 0 of the recorder, so a call that never arrived would
  // show.
  ShtApplyPresetByIndex(context_, -1);
  EXPECT_EQ(g_appliedIndex, -1);
  EXPECT_EQ(ShtServices().refreshTrayControls, ShtDefaultServices().refreshTrayControls);
  // The profile hook keeps its default, which takes the dialog over at WM_INITDIALOG.
  EXPECT_EQ(ShtServices().colorProfileOpenHook, ShtDefaultServices().colorProfileOpenHook);
  EXPECT_EQ(ShtColorProfileOpenHookProc(nullptr, WM_INITDIALOG, 0, 0), UINT_PTR(TRUE));
  // Passing null brings the default entry back, and does so before the local table goes out of
  // scope.
  ShtSetServices(nullptr);
  EXPECT_EQ(ShtServices().applyPresetByIndex, ShtDefaultServices().applyPresetByIndex);
}

TEST_F(DialogServicesTest, APresetFileIsReadOnlyOnlyWithItsOwnSectionMarked) {
  const WCHAR* section = StoGetSettingsSectionCached(context_);
  ASSERT_NE(section, nullptr);
  CreateDirectoryW(u"C:\\presets", nullptr);
  const WCHAR* file = u"C:\\presets\\one.qst";
  // Only the folder exists so far. The later writes go to this same file and accumulate, so each
  // check sees the earlier sections too.
  EXPECT_TRUE(LstIsPresetFileWritable(context_, file)) << "a missing file";
  EXPECT_TRUE(LstIsPresetFileWritable(context_, u"")) << "no path";
  ASSERT_TRUE(StoWriteIniString(u"Other", u"Readonly", u"1", file));
  EXPECT_TRUE(LstIsPresetFileWritable(context_, file)) << "another printer's section";
  ASSERT_TRUE(StoWriteIniString(section, u"Readonly", u"0", file));
  EXPECT_TRUE(LstIsPresetFileWritable(context_, file));
  ASSERT_TRUE(StoWriteIniString(section, u"Readonly", u"1", file));
  EXPECT_FALSE(LstIsPresetFileWritable(context_, file));
}

}  // namespace
