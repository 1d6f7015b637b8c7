// Value states, single-value validation, the public-field validators, the repair table and pass.
#include <cstring>
#include <iterator>

#include "core/devmode_validate.h"
#include "core_test_support.h"
#include "core_validate_fake_model.h"
#include "settings/devmode_defaults.h"
#include "settings/devmode_merge.h"

namespace {

// Checks how validation judges and repairs setting values, on a real context whose model answers
// come from a FakeModel. Each test describes the settings it needs, writes values into the
// settings block, calls a validation or repair function and reads the block back. Because many of
// these functions write their repair into the block, the stored value matters as much as the
// returned code. Results also depend on the merge flags in the work area and on related settings,
// so the order of the writes counts.
class ValidateTest : public CoreContextTest {
 protected:
  DEVMODEW* Dm() { return reinterpret_cast<DEVMODEW*>(Block()); }
  LONG Value(DWORD id) { return LONG(CfgGetSettingValue(context_, id)); }
  // The cast through DWORD keeps a negative value from being sign-extended where ULONG_PTR is 64
  // bits wide: -1 is passed as 0xFFFFFFFF.
  void Set(DWORD id, LONG v) { CfgSetSettingValue(context_, id, ULONG_PTR(DWORD(v))); }
  // Constructed before SetUp runs, so the context is already built with the fake query installed
  // and no nodes described.
  FakeModel model_;
};

TEST_F(ValidateTest, StatesFollowTheNodeAndItsRule) {
  // The reference stays valid while further nodes are added below, because std::map does not move
  // its elements.
  FakeNode& tt = model_[18];  // dmTTOption, no value map
  tt.typeWord = kNodePickOne;
  tt.values = {1, 2, 3};
  tt.disabled = {2};
  tt.restricted = {3};
  EXPECT_EQ(CfgGetValueState(Item(18), 18, 1, context_), kValueAllowed);
  EXPECT_EQ(CfgGetValueState(Item(18), 18, 2, context_), kValueDisabled);
  EXPECT_EQ(CfgGetValueState(Item(18), 18, 3, context_), kValueRestricted);
  EXPECT_EQ(CfgGetValueState(Item(18), 18, 9, context_), kValueRefused);
  // The rule-free state refuses the disabled value and ignores the restriction.
  EXPECT_EQ(CfgIsValueAllowed(Item(18), 18, 2, context_), 0u);
  EXPECT_EQ(CfgIsValueAllowed(Item(18), 18, 3, context_), 1u);
  // The initialiser gives type, empty value list, range flag, minimum, maximum and default. With
  // the range 1 to 999, 999 is the last allowed value and 1000 is refused.
  model_[12] = {kNodeNumeric, {}, true, 1, 999, 1};
  EXPECT_EQ(CfgGetValueState(Item(12), 12, 999, context_), kValueAllowed);
  EXPECT_EQ(CfgGetValueState(Item(12), 12, 1000, context_), kValueRefused);
  EXPECT_EQ(CfgGetValueState(Item(12), 12, ULONG_PTR(DWORD(-1)), context_), kValueRefused);
  model_[16] = {kNodeBoolean};
  EXPECT_EQ(CfgGetValueState(Item(16), 16, 1, context_), kValueAllowed);
  EXPECT_EQ(CfgGetValueState(Item(16), 16, 2, context_), kValueRefused);
  // Special values pass whatever the description says.
  model_[179] = {kNodePickOne, {32}};
  EXPECT_EQ(CfgGetValueState(Item(179), 179, 160, context_), kValueAllowed);
}

TEST_F(ValidateTest, ValidationRepairsRefusedAndDisabledValues) {
  FakeNode& tt = model_[12];  // dmCopies: named, no value map
  tt.typeWord = kNodePickOne;
  tt.values = {1, 2, 3};
  tt.defaultValue = 1;
  tt.disabled = {2};
  tt.restricted = {3};
  struct Case {
    LONG stored;
    DWORD mergeFlags;
    LONG after;
  } cases[] = {
      {3, 0, 3},                   // restricted: stays
      {2, 0, 1},                   // disabled: model default
      {2, kMergeKeepDisabled, 2},  // unless the merge keeps disabled values
      {7, kMergeKeepDisabled, 1},  // refused is repaired regardless
  };
  for (const Case& c : cases) {
    // The value is stored as well as passed in, because validation writes only when it repairs:
    // case 3 has to find its 3 untouched, and case 2 has to see it replaced by the default 1.
    Set(12, c.stored);
    context_->workArea->mergeFlags = c.mergeFlags;
    EXPECT_EQ(CfgValidateSettingValue(12, ULONG_PTR(c.stored), context_), kValidateOk);
    EXPECT_EQ(Value(12), c.after) << c.stored << " flags " << c.mergeFlags;
  }
  // The merge flags still hold kMergeKeepDisabled from the last case, yet the check refuses the
  // disabled value 2. The restricted value 3 passes.
  EXPECT_EQ(CfgCheckSettingValue(12, 2, context_), kValidateRefused);
  EXPECT_EQ(CfgCheckSettingValue(12, 3, context_), kValidateOk);
  // No node / TypeUnknown: the description cannot judge, and nothing is written.
  Set(27, 77);
  EXPECT_EQ(CfgValidateSettingValue(27, 77, context_), kValidateNoNode);
  model_[27].typeWord = kNodeTypeUnknown;
  EXPECT_EQ(CfgValidateSettingValue(27, 77, context_), kValidateNoNode);
  EXPECT_EQ(Value(27), 77);
  EXPECT_EQ(CfgValidateSettingValue(99999, 1, context_), kValidateNoName);
}

TEST_F(ValidateTest, ScaleIsClampedOnlyUnderTheClampFlag) {
  // Range 25 to 400, default 100. Under the flag set below, a value outside goes to the nearer
  // bound: 10 becomes 25 and 900 becomes 400. Without it, 10 becomes the default 100 instead.
  model_[89] = {kNodeNumeric, {}, true, 25, 400, 100};
  Set(89, 10);
  context_->workArea->mergeFlags = kMergeRefreshDerived;
  CfgValidateSettingValue(89, 10, context_);
  EXPECT_EQ(Value(89), 25);
  Set(89, 900);
  CfgValidateSettingValue(89, 900, context_);
  EXPECT_EQ(Value(89), 400);
  context_->workArea->mergeFlags = 0;
  Set(89, 10);
  CfgValidateSettingValue(89, 10, context_);
  EXPECT_EQ(Value(89), 100);
}

TEST_F(ValidateTest, PresetNumbersCountFromTheirStringIds) {
  // 125 is not in this list and still stays, while 200 is replaced by 0, which is also the node's
  // default because none is given.
  model_[37] = {kNodePickOne, {119, 120}};
  Set(37, 125);  // the string id of preset 7: counts as preset 6
  CfgValidateSettingValue(37, 125, context_);
  EXPECT_EQ(Value(37), 125);
  Set(37, 200);
  CfgValidateSettingValue(37, 200, context_);
  EXPECT_EQ(Value(37), 0);
}

TEST_F(ValidateTest, NupKindsAndTheKindRepair) {
  struct Kind {
    DWORD code, kind;
  } kinds[] = {{1, 1}, {3, 1}, {4, 0}, {33, 2}, {38, 2}, {70, 3}, {102, 4}, {130, 11}, {164, 10}, {32771, 9}, {0, 0}};
  for (const Kind& k : kinds) EXPECT_EQ(CfgGetNupKindOfNupType(k.code), k.kind) << k.code;
  EXPECT_TRUE(CfgIsPosterLayout(32770));
  EXPECT_TRUE(CfgIsBookletNupLayout(129));
  EXPECT_FALSE(CfgIsTwoUpLayout(33));

  model_[56] = {kNodeBoolean};
  FakeNode& layout = model_[92];
  layout.typeWord = kNodePickOne;
  ContextSettingItem* item = Item(92);
  // The checked code goes into the list as the option code the value map gives it.
  const DWORD option33 = DWORD(CfgMapRawToOptionValue(context_, item, 33));
  layout.values = {option33};
  // Setting 56 switches the N-up function on, 7 holds the orientation and 91 the layout kind. All
  // three must be set before the state is asked for, since the kind repair reads them.
  Set(56, 1);
  Set(7, 1);
  Set(91, 1);
  // Asking for the state also writes: code 33 belongs to kind 2, so the stored kind moves from 1
  // to 2.
  EXPECT_EQ(CfgGetValueState(item, 92, 33, context_), kValueAllowed);
  EXPECT_EQ(Value(91), 2);
  // A two-up layout under another kind fixes the kind and picks the two-up layout of the
  // orientation.
  Set(91, 2);
  layout.values.push_back(DWORD(CfgMapRawToOptionValue(context_, item, 2)));
  Set(92, 33);
  // Code 2 is asked for while kind 2 and layout 33 are stored. The kind goes back to 1, and the
  // layout becomes 1, not 2, because the orientation is 1.
  EXPECT_EQ(CfgGetValueState(item, 92, 2, context_), kValueAllowed);
  EXPECT_EQ(Value(91), 1);
  EXPECT_EQ(Value(92), 1);
  // With the N-up function off nothing is touched.
  Set(56, 0);
  Set(91, 1);
  // The returned state is ignored here; only the absence of a write to setting 91 is of interest.
  CfgGetValueState(item, 92, 33, context_);
  EXPECT_EQ(Value(91), 1);
}

TEST_F(ValidateTest, InvalidPublicFieldsAreRepaired) {
  model_[6] = {kNodeNumeric};  // dmFields described: the word is kept, only its bits move
  model_[7] = {kNodePickOne};
  model_[8] = {kNodePickPage};
  model_[9] = {kNodeNumeric};
  // The range refuses 0 and 1000. The node's default is 0, so the 1 expected for copies below does
  // not come from the description.
  model_[12] = {kNodeNumeric, {}, true, 1, 999};
  model_[13] = {kNodePickSlot};
  model_[14] = {kNodePickOne};
  model_[15] = {kNodePickOne};
  model_[16] = {kNodePickOne};
  model_[18] = {kNodePickOne};
  // The pointer to member lets one loop drive different short fields. The last two columns name
  // the dmFields bit and whether it is set afterwards. Paper 300 and source 260 stay because
  // DEVMODE codes from 256 up are device-defined, while 200 and 16 are replaced.
  struct Case {
    const char* field;
    short DEVMODEW::*member;
    short value;
    short after;
    DWORD bit;
    bool bitAfter;
  } cases[] = {
      {"orientation 5", &DEVMODEW::dmOrientation, 5, 1, DM_ORIENTATION, true},
      {"orientation 2", &DEVMODEW::dmOrientation, 2, 2, DM_ORIENTATION, true},
      {"paper 200", &DEVMODEW::dmPaperSize, 200, 9, DM_PAPERSIZE, true},
      {"paper 300", &DEVMODEW::dmPaperSize, 300, 300, DM_PAPERSIZE, true},
      {"length -5", &DEVMODEW::dmPaperLength, -5, 0, DM_PAPERLENGTH, false},
      {"copies 0", &DEVMODEW::dmCopies, 0, 1, DM_COPIES, true},
      {"copies 1000", &DEVMODEW::dmCopies, 1000, 1, DM_COPIES, true},
      {"copies 12", &DEVMODEW::dmCopies, 12, 12, DM_COPIES, true},
      {"source 16", &DEVMODEW::dmDefaultSource, 16, 7, DM_DEFAULTSOURCE, true},
      {"source 260", &DEVMODEW::dmDefaultSource, 260, 260, DM_DEFAULTSOURCE, true},
      {"quality 0", &DEVMODEW::dmPrintQuality, 0, 600, DM_PRINTQUALITY, true},
      {"quality -3", &DEVMODEW::dmPrintQuality, -3, -3, DM_PRINTQUALITY, true},
      {"colour -1", &DEVMODEW::dmColor, -1, 2, DM_COLOR, false},
      {"duplex 0", &DEVMODEW::dmDuplex, 0, 1, DM_DUPLEX, true},
      {"truetype 0", &DEVMODEW::dmTTOption, 0, 3, DM_TTOPTION, true},
  };
  for (const Case& c : cases) {
    // Clearing the word first means a bit found set afterwards was set by the validator. Fields
    // from earlier cases keep their repaired values, so each case looks only at its own field and
    // bit.
    Dm()->dmFields = 0;
    Dm()->*c.member = c.value;
    CfgValidatePublicFields(1, context_);
    EXPECT_EQ(Dm()->*c.member, c.after) << c.field;
    EXPECT_EQ((Dm()->dmFields & c.bit) != 0, c.bitAfter) << c.field;
  }
  // A zero length leaves its bit alone.
  Dm()->dmPaperLength = 0;
  // The bit is set by hand this time. Length -5 above ends with it clear, whereas a length that is
  // already 0 must not clear it.
  Dm()->dmFields = DM_PAPERLENGTH;
  CfgValidatePublicFields(1, context_);
  EXPECT_NE(Dm()->dmFields & DM_PAPERLENGTH, 0u);
  // An empty form name becomes the driver's, its bit cleared.
  Dm()->dmFormName[0] = 0;
  CfgValidatePublicFields(1, context_);
  EXPECT_EQ(std::u16string(Dm()->dmFormName), u"A4");
  EXPECT_EQ(Dm()->dmFields & DM_FORMNAME, 0u);
}

TEST_F(ValidateTest, PublicPredicatesFallBackToBuiltInRules) {
  struct Case {
    BOOL (*predicate)(LONG, DriverContext*);
    LONG value;
    BOOL valid;
  } cases[] = {
      {CfgIsDefaultSourceValid, 15, TRUE}, {CfgIsDefaultSourceValid, 40, FALSE}, {CfgIsOrientationValid, 2, TRUE},
      {CfgIsOrientationValid, 3, FALSE},   {CfgIsDuplexValid, 3, TRUE},         {CfgIsDuplexValid, 4, FALSE},
      {CfgIsColorValid, 2, TRUE},          {CfgIsColorValid, 0, FALSE},         {CfgIsTTOptionValid, 4, TRUE},
      {CfgIsTTOptionValid, 5, FALSE},      {CfgIsDitherTypeValid, 10, TRUE},    {CfgIsDitherTypeValid, 0, FALSE},
      {CfgIsICMIntentValid, 2, TRUE},      {CfgIsMediaTypeValid, 3, TRUE},      {CfgIsFormNameValid, 0, TRUE},
  };
  // No node has been described yet, so each predicate has only its built-in rule to go by.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].predicate(cases[i].value, context_), cases[i].valid) << "case " << i;
  // With a node the value map decides what the list refuses.
  model_[15] = {kNodePickOne, {DWORD(CfgMapRawToOptionValue(context_, Item(15), 1))}};
  EXPECT_TRUE(CfgIsColorValid(1, context_));
  EXPECT_TRUE(CfgIsColorValid(2, context_));
  EXPECT_FALSE(CfgIsColorValid(9, context_));
}

TEST_F(ValidateTest, RepairTableRowsAndRoutines) {
  EXPECT_EQ(CfgGetSettingRepairRow(34), nullptr);
  EXPECT_EQ(CfgGetSettingRepairRow(616), nullptr);
  // A fatal assertion, because the next line dereferences the row.
  ASSERT_NE(CfgGetSettingRepairRow(615), nullptr);
  EXPECT_EQ(CfgGetSettingRepairRow(615)->rule, kRepairNone);
  EXPECT_EQ(CfgGetSettingRepairRow(170)->rule, kRepairDisplayLanguage);
  // The mode decides what happens to an acceptable value: setting 411 keeps 50 in merge mode but
  // goes to 1 in defaults mode. An unacceptable 150 goes to 1 even in merge mode. The replacement
  // need not be a default of 0 or 1: 5000 in setting 46 becomes 1024.
  struct Case {
    DWORD id;
    DWORD mode;
    LONG before;
    LONG after;
  } cases[] = {
      {411, kRepairMerge, 150, 1},    {411, kRepairMerge, 50, 50},    {411, kRepairDefaults, 50, 1},
      {123, kRepairMerge, 20, 7},     {123, kRepairMerge, 3, 3},      {35, kRepairMerge, 12, 179},
      {57, kRepairMerge, 1, 0},       {53, kRepairMerge, 4, 4},       {53, kRepairDefaults, 4, 0},
      {46, kRepairMerge, 1024, 1024}, {46, kRepairMerge, 5000, 1024}, {37, kRepairMerge, 200, 0},
      {611, kRepairDefaults, 0, 1027},
  };
  for (const Case& c : cases) {
    Set(c.id, c.before);
    CfgRunRepairRoutine(CfgGetSettingRepairRow(c.id), context_, c.mode);
    EXPECT_EQ(Value(c.id), c.after) << c.id << " from " << c.before;
  }
  // Binding margin: at most 50 mm in dots at the output resolution.
  Set(38, 600);
  Set(98, 5000);
  CfgRunRepairRoutine(CfgGetSettingRepairRow(98), context_, kRepairMerge);
  EXPECT_EQ(Value(98), 0);
  Set(98, 1000);
  CfgRunRepairRoutine(CfgGetSettingRepairRow(98), context_, kRepairMerge);
  EXPECT_EQ(Value(98), 1000);
  // The display language follows the language in defaults mode.
  Set(169, 3);
  Set(170, 999);
  CfgRunRepairRoutine(CfgGetSettingRepairRow(170), context_, kRepairDefaults);
  EXPECT_EQ(Value(170), LONG(CfgGetOptionValue(context_, 169)));
}

TEST_F(ValidateTest, RepairPassRunsRoutinesOnlyForUnnamedSettings) {
  // The rest of the test relies on setting 411 having no name, since that is what makes the pass
  // run its repair routine.
  ASSERT_EQ(Item(411)->nameNumber, 0u);
  Set(411, 150);
  model_[398] = {kNodeTypeUnknown};
  EXPECT_EQ(CfgRepairDevmodeSettings(nullptr, context_, kRepairMerge), 634u);
  EXPECT_EQ(Value(411), 1);
  // A second pass over an acceptable value must leave it alone: 150 became 1, but 50 stays.
  Set(411, 50);
  CfgRepairDevmodeSettings(nullptr, context_, kRepairMerge);
  EXPECT_EQ(Value(411), 50);
}

}  // namespace
