// The custom paper size module against the compiled-in control table: limits by tray and
// orientation on the display grid, the inch display events and the ranges of controls.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/settings_units.h"
#include "settings/custom_size.h"
#include "core/extension_modules.h"
#include "settings/module_handlers.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "model/model_query.h"
#include "module_test_support.h"

namespace {

// Runs on the module fixture's context_. Tests set the unit, tray and orientation through the
// settings store, then call the limit functions directly or go through the event handler.
class CustomSizeTest : public ModuleContextTest {
 protected:
  // Size 256 and input type 1 are the same in both modes, so tests that pass true or false differ
  // only in the display unit.
  void SetInchMode(bool inch) {
    CfgSetSettingValue(context_, kSetDspUnit, inch ? 1 : 0);
    CfgSetSettingValue(context_, kSetPaperSize, 256);
    CfgSetSettingValue(context_, kSetInputFreeSizeType, 1);
  }
  // A missing control is a non-fatal failure and returns null, so a caller that needs the record
  // has to check the pointer itself.
  const ControlRecord* Control(DWORD page, DWORD id) {
    const ControlRecord* control = CfgFindControlById(context_, CfgFindPageById(context_, page), id);
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  // The return value says whether the module handles the event. Results come back through args,
  // whose first slot holds the control or DEVMODE address and whose later slots depend on the
  // event.
  DWORD Send(DWORD event, ULONG_PTR* args) { return CfgHandleCustomSizeEvent(context_, event, args, nullptr); }
};

// Rows are in 1/1200 inch and the inch display counts hundredths, so one display step is 12 units.
// A row minimum of 4258 lies between steps 354 (4248) and 355 (4260), so the limit has to round up
// to 4260. Maxima round down in the same way.
TEST_F(CustomSizeTest, LimitsLieOnTheDisplayGridInsideTheirRow) {
  struct Case {
    bool metric, length;
    LONG tray, orientation, rowMax, rowMin;
  } cases[] = {
      {false, true, 4, 1, 28346, 6992}, {false, false, 4, 1, 14400, 4258}, {true, true, 4, 1, 28346, 6992},
      {true, false, 4, 1, 14408, 4250}, {true, false, 4, 2, 14408, 6992},
  };
  for (const Case& c : cases) {
    CfgSetSettingValue(context_, kSetDspUnit, c.metric ? 0 : 1);
    LONG maximum = 0, minimum = 0;
    ASSERT_EQ(CfgGetCustomPaperLimits(context_, c.tray, c.orientation, &maximum, &minimum, c.length), 1u);
    // The limit may only move inwards from the row. For the first case the maximum has to lie
    // above 28226 and up to 28346, and the minimum from 6992 to below 7112.
    EXPECT_LE(maximum, c.rowMax);
    EXPECT_GE(minimum, c.rowMin);
    EXPECT_GT(maximum, c.rowMax - 120);  // at most one display step away
    EXPECT_LT(minimum, c.rowMin + 120);
    // The maximum shown is one the display can hold without exceeding the row.
    EXPECT_LE(CfgFromDisplayLength(context_, 0, CfgToDisplayLength(context_, 0, maximum)), c.rowMax);
    // Converting to display units and back must not drop below the row, or a user typing the
    // displayed minimum would store a size that is too small.
    EXPECT_GE(CfgFromDisplayLength(context_, 0, CfgToDisplayLength(context_, 0, minimum)), c.rowMin);
  }
  // The -1 presets show that a failed lookup returns 0 without writing to the outputs.
  LONG maximum = -1, minimum = -1;
  EXPECT_EQ(CfgGetCustomPaperLimits(context_, 1, 1, &maximum, &minimum, TRUE), 0u);  // no row for tray 1
  EXPECT_EQ(maximum, -1);
  // 4 + 0x10000 is 65540, whose low 16 bits are 4, so it finds the row of tray 4.
  EXPECT_EQ(CfgGetCustomPaperLimits(context_, 4 + 0x10000, 1, &maximum, &minimum, TRUE), 1u);  // 16-bit compare
  EXPECT_EQ(CfgFindModelPaperLimitTable(context_), nullptr);  // every model uses the default table
}

// Event 46 takes the control in args[0] and returns the maximum in args[1], the minimum in args[2]
// and a found flag in args[3].
TEST_F(CustomSizeTest, ControlLimitsFollowThePageAndItsTray) {
  CfgSetSettingValue(context_, kSetFreeSizeTray, 4);
  CfgSetSettingValue(context_, kSetFreeSizeOrient, 1);
  const ControlRecord* length = Control(kPageFreeSize, 2220);
  const ControlRecord* width = Control(kPageFreeSize, 2224);
  ASSERT_TRUE(length != nullptr && width != nullptr);
  struct Case {
    ULONG_PTR page;
    const ControlRecord* control;
    LONG tray;
    ULONG_PTR found;
  } cases[] = {
      {kPageFreeSize, length, 4, 1}, {kPageFreeSize, width, 4, 1},
      {kPageFreeSize, length, 1, 0},  // no limit row: the control keeps its own range
      {0, length, 4, 0},               // another page
  };
  for (const Case& c : cases) {
    // The control record stays the same in the last case, so it is the current page alone that
    // turns the lookup off.
    context_->currentPage = c.page;
    CfgSetSettingValue(context_, kSetFreeSizeTray, ULONG_PTR(c.tray));
    ULONG_PTR args[4] = {reinterpret_cast<ULONG_PTR>(c.control), 0, 0, 0};
    // The event counts as handled even when no limit applies; only args[3] tells the two cases
    // apart.
    EXPECT_EQ(Send(46, args), 1u);
    EXPECT_EQ(args[3], c.found);
    if (c.found) {
      LONG maximum = 0, minimum = 0;
      CfgGetCustomPaperLimits(context_, 4, 1, &maximum, &minimum, c.control == length);
      EXPECT_EQ(LONG(args[1]), maximum);
      EXPECT_EQ(LONG(args[2]), minimum);
    }
  }
  // The input page reads the paper's own tray when it edits the paper size.
  context_->currentPage = kPageFreeSizeInput;
  // Type 1 makes the input page use the paper's own tray and orientation settings rather than the
  // free size pair set above.
  CfgSetSettingValue(context_, kSetInputFreeSizeType, 1);
  CfgSetSettingValue(context_, kSetPaperFreeSizeTray, 4);
  CfgSetSettingValue(context_, kSetPaperFreeSizeOrient, 2);
  LONG maximum = 0, minimum = 0;
  // Orientation 2 raises the minimum width to 6992, while orientation 1 would allow about 4250.
  // The free size orientation is still 1 here, so reading the wrong setting would fail the check
  // below.
  EXPECT_EQ(CfgGetCustomPaperControlLimits(context_, Control(kPageFreeSizeInput, 2689), &maximum, &minimum), 1u);
  EXPECT_GE(minimum, 6992);
  // Both outputs may be null when the caller only wants to know whether limits exist.
  EXPECT_EQ(CfgGetCustomPaperControlLimits(context_, Control(kPageFreeSizeInput, 2682), nullptr, nullptr), 1u);
  context_->currentPage = 0;
}

TEST_F(CustomSizeTest, ControlRangesInDisplayUnits) {
  // A custom-size edit takes the limits as they are.
  context_->currentPage = kPageFreeSize;
  CfgSetSettingValue(context_, kSetFreeSizeTray, 4);
  CfgSetSettingValue(context_, kSetFreeSizeOrient, 1);
  LONG low = 0, high = 0, maximum = 0, minimum = 0;
  // These limits already lie on the display grid, so the range is their plain conversion with no
  // further rounding.
  ASSERT_EQ(CfgGetControlRangeInDisplayUnits(context_, Control(kPageFreeSize, 2224), &low, &high), 1u);
  CfgGetCustomPaperLimits(context_, 4, 1, &maximum, &minimum, FALSE);
  EXPECT_EQ(low, CfgToDisplayLength(context_, 0, minimum));
  EXPECT_EQ(high, CfgToDisplayLength(context_, 0, maximum));
  context_->currentPage = 0;
  // Any other length control: its own range, kept inside on the display grid.
  int checked = 0;
  for (ULONG_PTR p = 0; p < context_->pages->count && checked < 5; ++p) {
    const PageRecord& page = context_->pages->rows[p];
    for (WORD i = 0; i < page.controlCount && checked < 5; ++i) {
      const ControlRecord& control = page.controls[i];
      LONG rawMin = 0, rawMax = 0;
      // Controls that do not show a length, or that have no raw range, give nothing to compare and
      // are skipped.
      if (!(control.behaviourFlags & kControlFlagDisplayLength) || !CfgGetControlRawRange(context_, &control, &rawMin, &rawMax))
        continue;
      ASSERT_EQ(CfgGetControlRangeInDisplayUnits(context_, &control, &low, &high), 1u);
      // The low end has to round up and the high end down, so that both displayed ends convert
      // back to values inside the raw range.
      EXPECT_GE(CfgFromDisplayLength(context_, 0, low), rawMin) << control.controlId;
      EXPECT_LE(CfgFromDisplayLength(context_, 0, high), rawMax) << control.controlId;
      ++checked;
    }
  }
  // Without this check the test would pass even if the search had found no suitable control.
  EXPECT_GT(checked, 0);
  EXPECT_EQ(CfgGetControlRangeInDisplayUnits(context_, nullptr, &low, &high), 0u);
}

TEST_F(CustomSizeTest, InchDisplayEvents) {
  SetInchMode(true);
  const ControlRecord* lengthEdit = Control(kPageFreeSizeInput, 2682);
  const ControlRecord* widthSpin = Control(kPageFreeSizeInput, 2692);
  ULONG_PTR args[2] = {reinterpret_cast<ULONG_PTR>(lengthEdit), 1000};
  // Event 39 stores the displayed value and event 38 reads it back. Clearing args[1] in between
  // proves that the 1000 comes from the setting.
  EXPECT_EQ(Send(39, args), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperINCHLength), 1000u);
  args[1] = 0;
  EXPECT_EQ(Send(38, args), 1u);
  EXPECT_EQ(args[1], 1000u);
  ULONG_PTR spin[2] = {reinterpret_cast<ULONG_PTR>(widthSpin), 850};
  EXPECT_EQ(Send(43, spin), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperINCHWidth), 850u);
  // Event 41 takes the length in 1/1200 inch: 13200 / 12 gives 1100 hundredths.
  ULONG_PTR dots[2] = {reinterpret_cast<ULONG_PTR>(lengthEdit), 13200};  // 11 inch
  EXPECT_EQ(Send(41, dots), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperINCHLength), 1100u);

  DEVMODEW devmode = {};
  // DEVMODE sizes are in tenths of a millimetre: 2540 is 254 mm or 10.00 inch, stored as 1000, and
  // 2159 is 8.50 inch, stored as 850.
  devmode.dmPaperLength = 2540;
  devmode.dmPaperWidth = 2159;
  ULONG_PTR from[1] = {reinterpret_cast<ULONG_PTR>(&devmode)};
  EXPECT_EQ(Send(kEventCustomSizeFromDevmode, from), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperINCHLength), 1000u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperINCHWidth), 850u);
  // The structure is cleared so that the sizes checked below can only come from the inch settings.
  // to[1] reports that they were written.
  devmode = {};
  ULONG_PTR to[2] = {reinterpret_cast<ULONG_PTR>(&devmode), 0};
  EXPECT_EQ(Send(kEventCustomSizeToDevmode, to), 1u);
  EXPECT_EQ(to[1], 1u);
  EXPECT_EQ(devmode.dmPaperLength, 2540);  // 10.00 inch and back
  EXPECT_EQ(devmode.dmPaperWidth, 2159);

  // The inch display follows the stored size.
  CfgFromDisplayLength(context_, kSetPaperFreeSizeLength, 1169);
  CfgFromDisplayLength(context_, kSetPaperFreeSizeWidth, 827);
  // The inch settings still hold 1000 and 850 at this point, so finding 1169 and 827 afterwards
  // shows that event 42 recomputed them from the stored size.
  EXPECT_EQ(Send(42, nullptr), 1u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperINCHLength), 1169u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperINCHWidth), 827u);
}

TEST_F(CustomSizeTest, MetricDisplayLeavesTheInchValues) {
  SetInchMode(false);
  // 777 is a marker that none of the events below may overwrite.
  CfgSetSettingValue(context_, kSetPaperINCHLength, 777);
  const ControlRecord* lengthEdit = Control(kPageFreeSizeInput, 2682);
  DEVMODEW devmode = {};
  devmode.dmPaperLength = 1234;
  ULONG_PTR edit[2] = {reinterpret_cast<ULONG_PTR>(lengthEdit), 1000};
  ULONG_PTR to[2] = {reinterpret_cast<ULONG_PTR>(&devmode), 0};
  // In metric display these events still report that they were handled, but do no work.
  for (DWORD event : {38u, 39u, 40u, 41u, 42u, 43u, 55u}) EXPECT_EQ(Send(event, edit), 1u) << event;
  // to[1] stays 0 and the length stays 1234, so the caller can tell that its DEVMODE was not
  // filled in.
  EXPECT_EQ(Send(kEventCustomSizeToDevmode, to), 1u);
  EXPECT_EQ(to[1], 0u);
  EXPECT_EQ(devmode.dmPaperLength, 1234);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperINCHLength), 777u);
  // Events the module does not handle return 0, and here they get no arguments at all.
  for (DWORD event : {48u, 49u, 50u, 52u, 53u, 54u, 99u}) EXPECT_EQ(Send(event, nullptr), 0u) << event;
}

TEST_F(CustomSizeTest, EditsThatTakeARange) {
  for (WORD id : {2220, 2224, 2392, 2394, 2398, 2400}) {
    ULONG_PTR args[2] = {reinterpret_cast<ULONG_PTR>(Control(kPageFreeSize, id)), 0};
    // Event 51 is handled for any control tried here; the answer is in args[1], 1 for these edits
    // and 0 for the spin control below.
    EXPECT_EQ(Send(51, args), 1u);
    EXPECT_EQ(args[1], 1u) << id;
  }
  ULONG_PTR spin[2] = {reinterpret_cast<ULONG_PTR>(Control(kPageFreeSize, 2221)), 0};
  EXPECT_EQ(Send(51, spin), 1u);
  EXPECT_EQ(spin[1], 0u);
}

TEST_F(CustomSizeTest, FirstUsableEditOfTheInputPage) {
  PageRecord* page = CfgFindPageById(context_, kPageFreeSizeInput);
  ASSERT_NE(page, nullptr);
  const ControlRecord* first = CfgFindEnabledCustomSizeEdit(context_, page, TRUE);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->controlId, 2682);
  // The record belongs to the context's page, so the change is seen by the searches that follow.
  const_cast<ControlRecord*>(first)->state = 1;  // hidden: the next one is used
  EXPECT_EQ(CfgFindEnabledCustomSizeEdit(context_, page, TRUE)->controlId, 2683);
  // Hiding a length edit does not affect the width search, which still starts at 2689.
  EXPECT_EQ(CfgFindEnabledCustomSizeEdit(context_, page, FALSE)->controlId, 2689);
  EXPECT_EQ(CfgFindEnabledCustomSizeEdit(context_, nullptr, TRUE), nullptr);
}

}  // namespace
