// The model's rules as the property pages ask them: hidden, grey and locked controls, the inputs
// that make a control worth a second look, alert answers and Transact runs, paper dimensions and
// the environment tests. The machine's model description carries rules of ours on the orientation
// buttons of the preset page (a radio list whose buttons stand for its two values); each condition
// reads its own on/off setting, so that a case can raise one condition at a time.
#include <string>
#include <vector>

#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/spooler_host.h"

namespace {

// In the Exclusive line the item's name is followed by its hidden and grey conditions, the
// per-value entries, the alerts, two Transact lists and the lock condition. A per-value entry
// holds a button with its own hidden, grey and lock conditions. Portrait has no entry, so whatever
// happens to it comes from the whole item. Example: setting WXD_IDC_OTHERS_CHOICE_INDEX to 1 makes
// Judge 64 hold, which greys landscape and leaves portrait alone.
constexpr char kRules[] = R"(
*% Rules of the interface's rule tests, on WXD_RADIOLIST_1 (the orientation buttons of the preset
*% page, portrait 2026 and landscape 2027). Every condition reads its own Boolean setting.
*Judge 61=RuleTestWholeHidden: WXD_IDC_OTHERS_CHOICE_DIRECTION == 1
*Judge 62=RuleTestLandscapeHidden: WXD_IDC_OTHERS_CHOICE_ORDER == 1
*Judge 63=RuleTestWholeGrey: WXD_IDC_OTHERS_CHOICE_REVERSAL == 1
*Judge 64=RuleTestLandscapeGrey: WXD_IDC_OTHERS_CHOICE_INDEX == 1
*Judge 65=RuleTestWholeLocked: WXD_IDC_OTHERS_CHOICE_INDEX_ROTATION == 1
*Judge 66=RuleTestLandscapeLocked: WXD_IDC_USER_OTHERS_CHOICE_COLORREVISION == 1
*Judge 67=RuleTestAlways: 1 == 1
*Judge 68=RuleTestNever: 1 == 0
*Item 61=RuleTestOrientationValues: {
  {IDC_PRESET_RADIO_LANDSCAPE RuleTestLandscapeHidden RuleTestLandscapeGrey RuleTestLandscapeLocked}
}
*% Assignments of the answers and of the run test: a text setting takes the string of its value,
*% 1018 is a command of the interface, a page ends the run.
*Action 61=RuleTestSevenCopies: { {WXD_IDC_PRESET_EDIT_COPIES 7} }
*Action 62=RuleTestRunActions: {
  {WXD_DeviceName 60405} {WXD_BuiltInFunc 2} {WXD_IDD_FINISH 1} {WXD_IDC_PRESET_EDIT_COPIES 9}
}
*Transact 61=RuleTestOkAnswer: { {RuleTestNever RuleTestRunActions} {RuleTestAlways RuleTestSevenCopies} }
*Transact 62=RuleTestRun: { {RuleTestAlways RuleTestRunActions} }
*% Answers of the second alert: OK sets seven copies and focuses the copies; Cancel opens a page.
*AlertAction 61=RuleTestAnswers: {
  {IDOKBUTTON RuleTestOkAnswer WXD_IDD_PRESET WXD_IDC_PRESET_EDIT_COPIES}
  {IDCANCELBUTTON RuleTestRun WXD_IDD_PRESET WXD_IDC_PRESET_EDIT_SCALE}
}
*Alert 61=RuleTestAlerts: {
  {RuleTestWholeHidden WXD_DuplexOnMessage MB_ICONEXCLAMATION MB_OK AlertAtOnce NULL}
  {RuleTestWholeGrey WXD_StaplePunchOffMessage MB_ICONQUESTION MB_OKCANCEL AlertAtOnce RuleTestAnswers}
}
*% The run list is the rule's second Transact list, which no settings pass runs on its own.
*Exclusive: {
  {WXD_RADIOLIST_1 RuleTestWholeHidden RuleTestWholeGrey RuleTestOrientationValues RuleTestAlerts NULL RuleTestRun RuleTestWholeLocked}
}
)";

// Both the page's id in the context and the id of its dialog template in the language library.
constexpr WORD kPresetPage = 1001;
// The button ids double as the values of the radio list: the same number finds the control and its
// per-value rule entry.
constexpr WORD kPortrait = 2026;
constexpr WORD kLandscape = 2027;
constexpr WORD kCopiesEdit = 20579;  // WXD_IDC_PRESET_EDIT_COPIES on the preset page
constexpr WORD kScaleEdit = 20572;   // WXD_IDC_PRESET_EDIT_SCALE
constexpr DWORD kDeviceName = 1;  // a text setting

// The on/off settings the fixture's conditions read.
enum Switch { kWholeHidden, kLandscapeHidden, kWholeGrey, kLandscapeGrey, kWholeLocked, kLandscapeLocked, kSwitches };
// Indexed by Switch, so the names must stay in the order of the enum. A switch added there without
// a name here would leave a null pointer in the table.
constexpr const char* kSwitchNames[kSwitches] = {
    "WXD_IDC_OTHERS_CHOICE_DIRECTION",   "WXD_IDC_OTHERS_CHOICE_ORDER",
    "WXD_IDC_OTHERS_CHOICE_REVERSAL",    "WXD_IDC_OTHERS_CHOICE_INDEX",
    "WXD_IDC_OTHERS_CHOICE_INDEX_ROTATION", "WXD_IDC_USER_OTHERS_CHOICE_COLORREVISION"};

// Returns the record inside the context, not a copy, so writes to it reach the page engine. An
// unknown page and an unknown control both record a test failure and give nullptr.
ControlRecord* ControlOf(DriverContext* context, WORD pageId, WORD id) {
  PageRecord* page = CfgFindPageById(context, pageId);
  for (WORD i = 0; page != nullptr && i < page->controlCount; ++i)
    if (page->controls[i].controlId == id) return &page->controls[i];
  ADD_FAILURE() << "no control " << id << " on page " << pageId;
  return nullptr;
}

// Builds a context whose model carries kRules and gives the tests three levers: switches that make
// single conditions hold, change marks on single settings, and direct access to the control
// records.
class UiRulesTest : public UiMachineTest {
 protected:
  const char* ModelRules() const override { return kRules; }
  void SetUp() override {
    UiMachineTest::SetUp();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    ASSERT_NE(context_->model, nullptr);
    const std::u16string path = StoGetResourceDllPath(context_);
    const size_t dot = path.rfind(u'.');
    ASSERT_TRUE(dot != std::u16string::npos && dot >= 2);
    // The two characters before the file extension are taken as the language code, so a path
    // ending in XXEN.DLL would give EN. The check above keeps the subtraction from running past
    // the start of the path.
    ASSERT_EQ(WritePlaceholderLanguageLibrary(path.c_str(), path.substr(dot - 2, 2).c_str()), 1);
    for (int s = 0; s < kSwitches; ++s) {
      const NameEntry* name = CfgFindControlNameByName(kSwitchNames[s]);
      ASSERT_NE(name, nullptr) << kSwitchNames[s];
      // The ids are looked up through the same names that the rule text uses, so a switch and its
      // condition refer to one setting.
      switches_[s] = name->settingId;
    }
    SetSwitches({});
  }
  void TearDown() override {
    // The rule hooks are shared by all contexts; removing them here keeps a test that stopped
    // early from changing the next one.
    ShtRemoveRuleHooks();
    WinplatUserReset();
    CfgDestroyContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }

  // Turns on exactly the listed switches and clears every change mark.
  void SetSwitches(std::initializer_list<Switch> on) {
    // All switches go off first, so a case does not inherit conditions from the one before. The
    // marks are cleared last, which also removes any that these writes may have set.
    for (int s = 0; s < kSwitches; ++s) ASSERT_EQ(CfgSetOptionValue(context_, switches_[s], 0), 1u);
    for (Switch s : on) ASSERT_EQ(CfgSetOptionValue(context_, switches_[s], 1), 1u);
    ClearChangeMarks();
  }
  void ClearChangeMarks() {
    // The change mark is the low two bits of the state; the other bits stay as they are.
    for (ULONG_PTR i = 0; i < context_->items->count; ++i) context_->items->rows[i].stateBits &= ~ULONG_PTR(3);
  }
  void MarkChanged(DWORD settingId) {
    ContextSettingItem* item = CfgFindSettingItem(context_, settingId);
    ASSERT_NE(item, nullptr);
    // The two-bit field is emptied before 1 is stored, so an earlier mark of 2 or 3 does not mix
    // with it.
    item->stateBits = (item->stateBits & ~ULONG_PTR(3)) | 1;
  }
  // The context's own record of a control, which the page engine writes.
  ControlRecord* Control(WORD id, WORD pageId = kPresetPage) { return ControlOf(context_, pageId, id); }
  const DescriptionItemNode* Node(const char* name) {
    const NameEntry* entry = CfgFindControlNameByName(name);
    EXPECT_NE(entry, nullptr) << name;
    // The name leads to its number and the number to the node in the model description. A known
    // name that the model does not describe gives nullptr without a failure, so callers check the
    // node where they need it.
    return entry != nullptr ? MdlFindItemNodeBySymbol(entry->nameNumber, context_) : nullptr;
  }
  const ItemRule* OrientationRule() { return MdlGetNodeRule(Node("WXD_RADIOLIST_1")); }
  // The preset page's dialog from the language library, kept as the page's window.
  HWND OpenPresetPage() {
    PageRecord* page = CfgFindPageById(context_, kPresetPage);
    HWND window = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(kPresetPage), nullptr, QuietPage, 0);
    EXPECT_NE(window, nullptr);
    // The window slot is how the rule code knows that the page is open. Whoever calls this must
    // clear the slot again and destroy the window.
    page->runtime[kPageRuntimeWindow] = reinterpret_cast<ULONG_PTR>(window);
    return window;
  }
  static INT_PTR CALLBACK QuietPage(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

  DriverContext* context_ = nullptr;
  DWORD switches_[kSwitches] = {};
};

// A label for SCOPED_TRACE, so that a failure inside a loop names the switches that were on.
std::string Name(std::initializer_list<Switch> on) {
  std::string text;
  for (Switch s : on) text += std::string(kSwitchNames[s]) + " ";
  return text.empty() ? "no condition" : text;
}

TEST_F(UiRulesTest, ARadioButtonIsHiddenWithItsValueAndItsSiblingStays) {
  const DescriptionItemNode* node = ShtGetControlNode(context_, Control(kLandscape));
  ASSERT_NE(node, nullptr);
  // Both buttons belong to one model node, so the node alone cannot tell them apart; the id passed
  // with it selects the value.
  ASSERT_EQ(node, ShtGetControlNode(context_, Control(kPortrait)));
  struct Case {
    std::initializer_list<Switch> on;
    // With kLandscapeHidden on, Judge 62 holds through landscape's own entry: 2027 answers 1 and
    // 2026 answers 0. kWholeHidden hides both, and the grey conditions leave both visible.
    DWORD portrait, landscape;
  } cases[] = {{{}, 0, 0}, {{kLandscapeHidden}, 0, 1}, {{kWholeHidden}, 1, 1}, {{kLandscapeGrey, kWholeGrey}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.on));
    SetSwitches(c.on);
    EXPECT_EQ(ShtIsControlDisabledByRules(context_, node, kPortrait), c.portrait);
    EXPECT_EQ(ShtIsControlDisabledByRules(context_, node, kLandscape), c.landscape);
  }
  EXPECT_EQ(ShtIsControlDisabledByRules(context_, nullptr, kLandscape), 0u);
}

TEST_F(UiRulesTest, TheEmfSpoolBoxIsHiddenWheneverTheModelDescribesIt) {
  const DescriptionItemNode* node = Node("WXD_IDC_OTHERS_CHOICE_EMFSPOOL");
  ASSERT_NE(node, nullptr);
  // This control is decided by its id together with the presence of a node: the same node with
  // 2478 answers 1 and with 2479 answers 0, and 2478 without a node answers 0.
  EXPECT_EQ(ShtIsControlDisabledByRules(context_, node, 2478), 1u);
  EXPECT_EQ(ShtIsControlDisabledByRules(context_, node, 2479), 0u) << "the item has no condition of its own";
  EXPECT_EQ(ShtIsControlDisabledByRules(context_, nullptr, 2478), 0u) << "not described";
}

TEST_F(UiRulesTest, GreyComesFromTheRestrictConditionsAndIsStored) {
  ControlRecord* portrait = Control(kPortrait);
  ControlRecord* landscape = Control(kLandscape);
  PageRecord* page = CfgFindPageById(context_, kPresetPage);
  struct Case {
    std::initializer_list<Switch> on;
    DWORD portrait, landscape;
  } cases[] = {{{}, 0, 0}, {{kLandscapeGrey}, 0, 1}, {{kWholeGrey}, 1, 1}, {{kWholeHidden, kLandscapeHidden}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.on));
    SetSwitches(c.on);
    // The grey field is replaced; the hidden field is left alone.
    portrait->state = 0x1 | (c.portrait ? 0 : 0x4);
    landscape->state = c.landscape ? 0 : 0x4;
    EXPECT_EQ(ShtComputeControlGreyState(context_, page, portrait), c.portrait);
    EXPECT_EQ(ShtComputeControlGreyState(context_, page, landscape), c.landscape);
    EXPECT_EQ(portrait->state, 0x1 | (c.portrait << 2));
    EXPECT_EQ(landscape->state, c.landscape << 2);
  }
  // A control without a model node keeps its grey bits.
  ControlRecord* plain = nullptr;
  // Takes the first control on the page that the model does not describe, so the test does not
  // rely on a particular id.
  for (WORD i = 0; i < page->controlCount && plain == nullptr; ++i)
    if (ShtGetControlNode(context_, &page->controls[i]) == nullptr) plain = &page->controls[i];
  ASSERT_NE(plain, nullptr);
  // Both starting values are tried because the answer is read back from the stored bits: 0x4 gives
  // 1 and 0x0 gives 0.
  for (WORD state : {WORD(0x4), WORD(0x0)}) {
    plain->state = state;
    EXPECT_EQ(ShtComputeControlGreyState(context_, page, plain), state >> 2);
    EXPECT_EQ(plain->state, state);
  }
}

// A feature module that decides the state of the landscape button: greyed, whatever the rules say.
struct StateCall {
  ControlRecord* control;
  ULONG_PTR page;
};
// Must point to a live vector before any control state is asked for, because DecideLandscape
// appends to it without a check.
std::vector<StateCall>* g_stateCalls = nullptr;
DWORD DecideLandscape(DriverContext*, DWORD event, ULONG_PTR* args, void*) {
  // Other events leave before g_stateCalls is touched; it is still null while the context is being
  // created.
  if (event != kEventControlState) return 0;
  auto* control = reinterpret_cast<ControlRecord*>(args[0]);
  g_stateCalls->push_back({control, args[1]});
  if (control->controlId != kLandscape) return 0;
  // The module's answer consists of the two-bit grey field set to 1, args[2] set to 1 and a return
  // value of 1. For the other controls it returns 0 and changes nothing, which leaves them to the
  // rules.
  control->state = WORD((control->state & ~0xC) | 0x4);
  args[2] = 1;
  return 1;
}

TEST_F(UiRulesTest, AModuleThatAnswersTheStateEventDecidesInsteadOfTheRules) {
  const ExtensionModule rows[] = {{0, nullptr, nullptr, nullptr, &DecideLandscape}};
  const ExtensionModuleTable table{rows, 1};
  // The table is registered just around Create(), and the new context goes on using the module
  // after the registration is withdrawn. The fixture's own context was created before it, hence a
  // second one here. The rows are locals and have to outlive that context.
  CfgSetExtensionModuleTable(&table);
  DriverContext* context = Create();
  CfgSetExtensionModuleTable(nullptr);
  ASSERT_NE(context, nullptr);
  std::vector<StateCall> calls;
  g_stateCalls = &calls;
  PageRecord* page = CfgFindPageById(context, kPresetPage);
  ControlRecord* landscape = ControlOf(context, kPresetPage, kLandscape);
  ControlRecord* portrait = ControlOf(context, kPresetPage, kPortrait);
  ASSERT_NE(landscape, nullptr);
  ASSERT_NE(portrait, nullptr);
  // No condition holds: the module's answer stands for landscape, the rules decide for portrait.
  landscape->state = portrait->state = 0x4;
  EXPECT_EQ(ShtComputeControlGreyState(context, page, landscape), 1u);
  EXPECT_EQ(ShtComputeControlGreyState(context, page, portrait), 0u);
  EXPECT_EQ(landscape->state, 0x4);
  EXPECT_EQ(portrait->state, 0x0);
  // One event for each question, in the order asked.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].control, landscape);
  // The page travels as its record, whose first field is the page id the modules read.
  EXPECT_EQ(*reinterpret_cast<const WORD*>(calls[0].page), kPresetPage);
  // Cleared before the local vector goes out of scope.
  g_stateCalls = nullptr;
  CfgDestroyContext(context, kReleaseDestroy);
}

TEST_F(UiRulesTest, AConditionUsesAChangedSettingOnlyThroughItsSettingTerms) {
  using Terms = std::vector<MdlCondTerm>;
  // A condition is a sequence of terms closed by an end operator. This one reads the copies
  // setting, so a mark on that setting makes the answer 1.
  const Terms copiesIsTwo = {{kMdlTermItem, kSetCopies}, {kMdlTermConst, 2}, {kMdlTermOp, 1}, {kMdlTermOp, kMdlOpEnd}};
  // The constant has the same number as the copies setting. The kind of the term has to be looked
  // at, not its value alone.
  const Terms constantOnly = {{kMdlTermConst, WORD(kSetCopies)}, {kMdlTermOp, kMdlOpEnd}};
  // The walk must stop at the end operator; the copies term behind it does not belong to the
  // condition.
  const Terms afterTheEnd = {{kMdlTermConst, 1}, {kMdlTermOp, kMdlOpEnd}, {kMdlTermItem, kSetCopies}};
  // An id with no row in the settings table counts as unchanged instead of being an error.
  const Terms unknownSetting = {{kMdlTermItem, 9999}, {kMdlTermOp, kMdlOpEnd}};
  struct Case {
    const char* what;
    const Terms* terms;
    bool marked;
    DWORD uses;
  } cases[] = {{"the setting is marked", &copiesIsTwo, true, 1},     {"no mark", &copiesIsTwo, false, 0},
               {"a constant equal to its id", &constantOnly, true, 0}, {"a term after the end", &afterTheEnd, true, 0},
               {"a setting the table lacks", &unknownSetting, true, 0}};
  for (const Case& c : cases) {
    ClearChangeMarks();
    if (c.marked) MarkChanged(kSetCopies);
    EXPECT_EQ(ShtConditionUsesChangedSetting(context_, c.terms->data()), c.uses) << c.what;
  }
  EXPECT_EQ(ShtConditionUsesChangedSetting(context_, nullptr), 0u);
}

TEST_F(UiRulesTest, InputsChangeWithAMarkedConditionSettingOrAStaleState) {
  ControlRecord* landscape = Control(kLandscape);
  PageRecord* page = CfgFindPageById(context_, kPresetPage);
  // An input counts as changed for either of two reasons: a setting read by the condition carries
  // a mark, or the stored state differs from what the rules say now. With all switches off the
  // rules say neither hidden nor grey, so a stored 0x1 gives hidden 1 and a stored 0x4 gives grey
  // 1 without any mark.
  struct Case {
    const char* what;
    int marked;  // a switch whose setting carries the change mark, or -1
    WORD state;  // the control's state word before the questions
    DWORD hidden, grey;
  } cases[] = {
      {"nothing changed", -1, 0x0, 0, 0},
      {"the whole item's disable setting", kWholeHidden, 0x0, 1, 0},
      {"the value's disable setting", kLandscapeHidden, 0x0, 1, 0},
      {"the whole item's restrict setting", kWholeGrey, 0x0, 0, 1},
      {"the value's restrict setting", kLandscapeGrey, 0x0, 0, 1},
      {"a lock setting is no input of either", kWholeLocked, 0x0, 0, 0},
      {"hidden bits the rules disagree with", -1, 0x1, 1, 0},
      {"grey bits the rules disagree with", -1, 0x4, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Also drops the mark left by the previous case, so at most one setting is marked at a time.
    SetSwitches({});
    if (c.marked >= 0) MarkChanged(switches_[c.marked]);
    landscape->state = c.state;
    EXPECT_EQ(ShtHasHiddenInputsChanged(context_, landscape), c.hidden);
    EXPECT_EQ(ShtHasGreyInputsChanged(context_, page, landscape), c.grey);
    EXPECT_EQ(landscape->state, c.state) << "asking changes nothing";
  }
  // An item without a rule has no inputs: the job-type list, even with its own setting marked.
  constexpr WORD kJobTypeList = 2032;
  MarkChanged(kSetPrnMethod);
  ControlRecord* outputSize = Control(kJobTypeList);
  // outputSize is the record of the job-type list here. Its state has both the hidden and the grey
  // bit set, and even that counts as no change, because there is no rule to disagree with.
  outputSize->state = 0x5;
  EXPECT_EQ(ShtHasHiddenInputsChanged(context_, outputSize), 0u);
  EXPECT_EQ(ShtHasGreyInputsChanged(context_, page, outputSize), 0u);
}

TEST_F(UiRulesTest, ALockIsDecidedByTheValueLockThenTheItemLockThenTheLockSetting) {
  constexpr DWORD kLockSetting = 10426;  // xdmLock001InfoBitColor
  ControlRecord* landscape = Control(kLandscape);
  ControlRecord* portrait = Control(kPortrait);
  for (ControlRecord* control : {landscape, portrait}) {
    // The buttons get a lock message and a lock setting by hand so that all three sources of a
    // lock can be tried on them; without a message the control would not be considered at all.
    control->lockMessageId = 10204;
    control->lockSettingId = WORD(kLockSetting);
  }
  struct Case {
    const char* what;
    std::initializer_list<Switch> on;
    ULONG_PTR lockSetting;
    BOOL landscape, portrait;
  } cases[] = {
      {"nothing locks", {}, 0, FALSE, FALSE},
      {"the value's lock", {kLandscapeLocked}, 0, TRUE, FALSE},
      {"the item's lock: the value's condition still decides for its button", {kWholeLocked}, 0, FALSE, TRUE},
      {"the lock setting: the conditions decide", {}, 1, FALSE, FALSE},
  };
  // With kWholeLocked on, landscape stays free because it has its own entry, whose lock condition
  // is off, while portrait has none and falls back to the item's lock. With the lock setting at 1
  // both stay free, because a rule with lock conditions takes precedence over the setting.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetSwitches(c.on);
    ASSERT_EQ(CfgSetSettingValue(context_, kLockSetting, c.lockSetting), 1u);
    EXPECT_EQ(ShtIsControlLocked(context_, landscape), c.landscape);
    EXPECT_EQ(ShtIsControlLocked(context_, portrait), c.portrait);
  }
  // Without a lock message a control takes no part.
  SetSwitches({kLandscapeLocked});
  landscape->lockMessageId = 0;
  EXPECT_FALSE(ShtIsControlLocked(context_, landscape));
  EXPECT_FALSE(ShtIsControlLocked(context_, nullptr));

  // The N-up choice has a lock message and lock setting but no rule: the setting decides.
  constexpr WORD kNupChoice = 20673;
  constexpr DWORD kNupLock = 10421;
  ControlRecord* nup = Control(kNupChoice, 1003);
  // Message and setting come from the page's own data this time; the test checks them first
  // because the loop below means nothing without them.
  ASSERT_EQ(nup->lockSettingId, kNupLock);
  ASSERT_NE(nup->lockMessageId, 0);
  for (ULONG_PTR value : {ULONG_PTR(0), ULONG_PTR(1)}) {
    ASSERT_EQ(CfgSetSettingValue(context_, kNupLock, value), 1u);
    EXPECT_EQ(ShtIsControlLocked(context_, nup), value != 0 ? TRUE : FALSE) << value;
  }
}

TEST_F(UiRulesTest, LockConditionsOfANodeByValue) {
  // Value 0 asks for the lock condition of the whole item, any other value for the condition of
  // that value's entry. There is no fallback between the two: with kWholeLocked on, portrait
  // answers 0 here although ShtIsControlLocked reports it as locked.
  const DescriptionItemNode* node = Node("WXD_RADIOLIST_1");
  struct Case {
    std::initializer_list<Switch> on;
    DWORD whole, landscape, portrait;
  } cases[] = {{{}, 0, 0, 0}, {{kWholeLocked}, 1, 0, 0}, {{kLandscapeLocked}, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.on));
    SetSwitches(c.on);
    EXPECT_EQ(ShtEvalNodeLockCondition(node, 0, context_), c.whole);
    EXPECT_EQ(ShtEvalNodeLockCondition(node, kLandscape, context_), c.landscape);
    EXPECT_EQ(ShtEvalNodeLockCondition(node, kPortrait, context_), c.portrait) << "no entry for the value";
  }
  EXPECT_EQ(ShtEvalNodeLockCondition(nullptr, 0, context_), 0u);
  EXPECT_EQ(ShtEvalNodeLockCondition(Node("WXD_IDC_OTHERS_CHOICE_EMFSPOOL"), 0, context_), 0u) << "no rule";
}

TEST_F(UiRulesTest, OptionEntriesGiveTheirCodeAndTheRuleListOfTheirItem) {
  const DescriptionItemNode* orientation = Node("WXD_RADIOLIST_1");
  ASSERT_NE(orientation, nullptr);
  const ValueRuleEntry* rules = nullptr;
  // Passing nullptr starts the walk over the options, and passing an option gives the one after
  // it. Portrait comes first in this model.
  const void* first = MdlNextPickOption(orientation, nullptr);
  EXPECT_EQ(ShtGetOptionEntryValue(orientation, first, &rules), kPortrait);
  ASSERT_NE(rules, nullptr);
  // The list belongs to the item, not to the option asked about: portrait has no entry of its own,
  // yet the list that comes back begins with landscape's.
  EXPECT_EQ(rules, MdlFindValueRule(OrientationRule(), kLandscape)) << "the head of the per-value list";
  EXPECT_EQ(ShtGetOptionEntryValue(orientation, MdlNextPickOption(orientation, first), nullptr), kLandscape);

  // An item whose rule has no per-value list, and one without a rule: no list.
  for (const char* name : {"WXD_IDC_PRESET_CHOICE_COLOR", "WXD_RADIOLIST_9"}) {
    const DescriptionItemNode* node = Node(name);
    ASSERT_NE(node, nullptr) << name;
    // Starts as a non-null value that is not a real address, so the check below shows that the
    // call itself wrote nullptr.
    rules = reinterpret_cast<const ValueRuleEntry*>(1);
    EXPECT_NE(ShtGetOptionEntryValue(node, MdlNextPickOption(node, nullptr), &rules), 0) << name;
    EXPECT_EQ(rules, nullptr) << name;
  }
  // A String item reads the first word of its record; Boolean items have no option codes.
  const DescriptionItemNode* text = MdlLookupItemNode(kDeviceName, context_);
  ASSERT_NE(text, nullptr);
  // References inside a record are stored as numbers: the record is read first, then MdlAddress
  // turns its field into a pointer.
  const void* record = MdlAddress(MdlReadRecord<DescriptionItemNode>(text).values);
  EXPECT_EQ(ShtGetOptionEntryValue(text, record, nullptr), MdlReadRecord<StringValueRecord>(record).defaultCode);
  const DescriptionItemNode* boolean = Node("WXD_IDC_OTHERS_CHOICE_DIRECTION");
  rules = reinterpret_cast<const ValueRuleEntry*>(1);
  EXPECT_EQ(ShtGetOptionEntryValue(boolean, MdlAddress(MdlReadRecord<DescriptionItemNode>(boolean).values), &rules), 0);
  EXPECT_EQ(rules, nullptr);
  EXPECT_EQ(ShtGetOptionEntryValue(orientation, nullptr, nullptr), 0);
}

// The hook's signature has no room for a pointer of the caller's, so the commands are collected
// through this global.
std::vector<WORD>* g_commands = nullptr;
void RecordCommand(DriverContext*, WORD command) { g_commands->push_back(command); }

TEST_F(UiRulesTest, ATransactRunStoresTextsRunsCommandsAndStopsAtAPage) {
  const ItemRule* rule = OrientationRule();
  ASSERT_NE(rule, nullptr);
  // The second Transact list of the rule, RuleTestRun. Its single pair always holds and carries
  // four assignments: a text, a command, a page and a number of copies.
  const auto* list = reinterpret_cast<const TransactPair*>(MdlAddress(MdlReadRecord<ItemRule>(rule).transacts2));
  ASSERT_NE(list, nullptr);
  const PageRecord* finish = CfgFindPageByName(context_, "WXD_IDD_FINISH");
  ASSERT_NE(finish, nullptr);
  // Known starting values: copies would become 9 if the run went past the page, and the command
  // setting would become 2 if the command were stored like an ordinary value.
  ASSERT_EQ(CfgSetOptionValue(context_, kSetCopies, 1), 1u);
  ASSERT_EQ(CfgSetOptionValue(context_, kMdlBuiltInCommandSetting, 0), 1u);
  std::vector<WORD> commands;
  g_commands = &commands;
  MdlSetBuiltInCommandHook(&RecordCommand);
  // The run answers with the id of the page it stopped at. A run that meets no page answers 0, as
  // the next test shows.
  EXPECT_EQ(MdlRunTransactList(list, context_), finish->pageId);
  // The hook is global, so it is taken out before the checks and before the vector it writes to is
  // gone.
  MdlSetBuiltInCommandHook(nullptr);
  g_commands = nullptr;
  WCHAR text[64] = {};
  CfgGetSettingText(context_, CfgFindSettingItem(context_, kDeviceName), text, 64);
  EXPECT_EQ(std::u16string(text), u"[string 60405]") << "the text of the string with the value's id";
  EXPECT_EQ(commands, std::vector<WORD>{2});
  EXPECT_EQ(CfgGetSettingValue(context_, kMdlBuiltInCommandSetting), 0u) << "a command stores nothing";
  EXPECT_EQ(CfgGetSettingValue(context_, kSetCopies), 1u) << "nothing after the page";
}

TEST_F(UiRulesTest, CommandAssignmentsStoreNothingOnceTheHooksAreInstalled) {
  // Built by hand instead of read from the model: command 2, followed through next by copies 4.
  // The records refer to each other by address, so both must stay in place during the run.
  ActionAssignment actions[2] = {{0, WORD(kMdlBuiltInCommandSetting), 0, 0, 2, 0}, {0, WORD(kSetCopies), 0, 0, 4, 0}};
  actions[0].next = reinterpret_cast<uint64_t>(&actions[1]);
  // The pair carries no condition, and its assignments run unconditionally.
  const TransactPair list{0, 0, reinterpret_cast<uint64_t>(&actions[0])};
  // With the hooks the command setting stays 0; without them the 2 is stored like any other value.
  // Copies become 4 both times, so a command does not end the run.
  struct Case {
    bool hooks;
    ULONG_PTR stored;
  } cases[] = {{true, 0}, {false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hooks ? "hooks installed" : "shared behaviour");
    ASSERT_EQ(CfgSetOptionValue(context_, kMdlBuiltInCommandSetting, 0), 1u);
    ASSERT_EQ(CfgSetOptionValue(context_, kSetCopies, 1), 1u);
    if (c.hooks) ShtInstallRuleHooks(); else ShtRemoveRuleHooks();
    EXPECT_EQ(MdlRunTransactList(&list, context_), 0u);
    EXPECT_EQ(CfgGetSettingValue(context_, kMdlBuiltInCommandSetting) & 0xFFFF, c.stored);
    EXPECT_EQ(CfgGetSettingValue(context_, kSetCopies), 4u);
  }
}

TEST_F(UiRulesTest, TheActiveAlertIsTheFirstWhoseConditionHolds) {
  const auto* alerts = reinterpret_cast<const AlertEntry*>(MdlAddress(MdlReadRecord<ItemRule>(OrientationRule()).alerts));
  ASSERT_NE(alerts, nullptr);
  // The alerts form a linked chain in the order of the rule text: the first waits for
  // kWholeHidden, the second for kWholeGrey.
  const auto* second = reinterpret_cast<const AlertEntry*>(MdlAddress(MdlReadRecord<AlertEntry>(alerts).next));
  struct Case {
    std::initializer_list<Switch> on;
    const AlertEntry* active;
  } cases[] = {{{}, nullptr}, {{kWholeGrey}, second}, {{kWholeGrey, kWholeHidden}, alerts}};
  for (const Case& c : cases) {
    SetSwitches(c.on);
    EXPECT_EQ(MdlFindHoldingAlert(alerts, context_), c.active) << Name(c.on);
  }
  EXPECT_EQ(MdlFindHoldingAlert(nullptr, context_), nullptr);
}

TEST_F(UiRulesTest, AnAlertAnswerRunsItsBranchAndFocusesItsControlOnAnOpenPage) {
  const DescriptionItemNode* node = Node("WXD_RADIOLIST_1");
  const auto* alerts = reinterpret_cast<const AlertEntry*>(MdlAddress(MdlReadRecord<ItemRule>(OrientationRule()).alerts));
  // The second alert is the one with answer branches; the first has NULL in that place and serves
  // as the counterexample at the end.
  const auto* entry = reinterpret_cast<const AlertEntry*>(MdlAddress(MdlReadRecord<AlertEntry>(alerts).next));
  ASSERT_NE(entry, nullptr);
  const PageRecord* finish = CfgFindPageByName(context_, "WXD_IDD_FINISH");
  ASSERT_NE(finish, nullptr);

  // The page is not open: the branch runs, the focus stays.
  ASSERT_EQ(CfgSetOptionValue(context_, kSetCopies, 1), 1u);
  // OK leads to RuleTestOkAnswer. Its first pair does not hold and is skipped; the second sets
  // copies to 7. No page is met, so the result is 0.
  EXPECT_EQ(ShtApplyAlertAnswer(node, entry, IDOK, context_), 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetCopies), 7u);
  EXPECT_EQ(GetFocus(), nullptr);

  HWND page = OpenPresetPage();
  ASSERT_NE(page, nullptr);
  struct Case {
    DWORD answer;
    DWORD result;
    WORD focus;  // control id, 0: unchanged
    ULONG_PTR copies;
  } cases[] = {{IDOK, 0, kCopiesEdit, 7}, {IDCANCEL, finish->pageId, kScaleEdit, 1}, {IDNO, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ASSERT_EQ(CfgSetOptionValue(context_, kSetCopies, 1), 1u);
    // Without this the focus set by the previous answer would still be there and the IDNO case
    // could not show that it leaves the focus alone.
    SetFocus(nullptr);
    EXPECT_EQ(ShtApplyAlertAnswer(node, entry, c.answer, context_), c.result);
    EXPECT_EQ(CfgGetSettingValue(context_, kSetCopies), c.copies);
    EXPECT_EQ(GetFocus(), c.focus != 0 ? GetDlgItem(page, c.focus) : nullptr);
  }
  EXPECT_EQ(ShtApplyAlertAnswer(node, nullptr, IDOK, context_), 0u);
  EXPECT_EQ(ShtApplyAlertAnswer(node, alerts, IDOK, context_), 0u) << "an alert without answer branches";
  // Cleared before the window is destroyed, so the context is not left with the handle of a dead
  // window.
  CfgFindPageById(context_, kPresetPage)->runtime[kPageRuntimeWindow] = 0;
  DestroyWindow(page);
}

TEST_F(UiRulesTest, PaperDimensionsFollowTheirSourceAndTurnForLandscapeInTheCurrentPaper) {
  constexpr DWORD kFreeShortOver = 85;
  // The DEVMODE's custom paper and the custom print size, in 1200-dpi dots: 2400 = 508 (0.1 mm).
  ASSERT_EQ(CfgSetOptionValue(context_, 340, 1200), 1u);
  ASSERT_EQ(CfgSetOptionValue(context_, 341, 4800), 1u);
  ASSERT_EQ(CfgSetOptionValue(context_, 344, 2400), 1u);
  ASSERT_EQ(CfgSetOptionValue(context_, 345, 3600), 1u);
  auto* devmode = reinterpret_cast<DEVMODEW*>(CfgGetSettingsBlock(context_)->bytes);
  // Mode 1 asks for the current paper and swaps the sides for landscape; mode 0 asks for the given
  // code as stored and ignores the orientation. With oversize on, the size comes from settings 340
  // and 341 instead of the DEVMODE fields: 254 by 1016, turned to 1016 by 254.
  struct Case {
    const char* what;
    DWORD paperSizeField;  // 0: DM_PAPERSIZE not set
    ULONG_PTR oversize;
    SHORT orientation;
    DWORD code, mode;
    LONG width, length;
  } cases[] = {
      {"own size", 256, 0, DMORIENT_PORTRAIT, 256, 1, 2100, 2970},
      {"own size, landscape", 256, 0, DMORIENT_LANDSCAPE, 256, 1, 2970, 2100},
      {"own size without DM_PAPERSIZE, landscape", 0, 0, DMORIENT_LANDSCAPE, 256, 1, 2970, 2100},
      {"the print size", 448, 0, DMORIENT_PORTRAIT, 448, 1, 508, 762},
      {"the print size, landscape", 448, 0, DMORIENT_LANDSCAPE, 448, 1, 762, 508},
      {"oversize: the captured paper, landscape", 256, 1, DMORIENT_LANDSCAPE, 256, 1, 1016, 254},
      {"a given code: the print size as stored", 256, 0, DMORIENT_LANDSCAPE, 448, 0, 508, 762},
      {"a given code: the custom paper as stored", 256, 0, DMORIENT_LANDSCAPE, 256, 0, 254, 1016},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(CfgSetSettingValue(context_, kFreeShortOver, c.oversize), 1u);
    devmode->dmFields = c.paperSizeField != 0 ? (devmode->dmFields | DM_PAPERSIZE) : (devmode->dmFields & ~DM_PAPERSIZE);
    // Without DM_PAPERSIZE the DEVMODE still holds 9, the code for A4. The field does not count
    // while its flag is off, and the given code 256 decides.
    devmode->dmPaperSize = SHORT(c.paperSizeField != 0 ? c.paperSizeField : 9);
    devmode->dmOrientation = c.orientation;
    devmode->dmPaperWidth = 2100;
    devmode->dmPaperLength = 2970;
    // No paper has a negative side, so an output that was not written stands out.
    LONG size[2] = {-1, -1};
    EXPECT_EQ(ShtGetPaperDimensions(context_, size, c.code, c.mode), 1u);
    EXPECT_EQ(size[0], c.width);
    EXPECT_EQ(size[1], c.length);
  }
  // The output array may be null; the call still answers 1.
  EXPECT_EQ(ShtGetPaperDimensions(context_, nullptr, 256, 1), 1u);
}

TEST_F(UiRulesTest, LocalPrintersAndStoredDevmodes) {
  EXPECT_TRUE(ShtIsLocalPrinter(printer_));
  // A connection to a shared printer, opened by its server name, is the opposite of the local
  // printer that the fixture provides.
  ASSERT_TRUE(WinplatAddPrinterConnection(u"\\\\srv\\Desk", kUiDriverName, nullptr)) << GetLastError();
  HANDLE connection = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"\\\\srv\\Desk"), &connection, nullptr));
  EXPECT_FALSE(ShtIsLocalPrinter(connection));
  EXPECT_FALSE(ShtIsLocalPrinter(nullptr)) << "a record that cannot be read";
  EXPECT_FALSE(ShtIsLocalPrinterInfo(nullptr));

  // The printer's stored DEVMODE: none on a fresh connection; the printer's own once written.
  EXPECT_FALSE(ShtHasStoredDevmode(connection));
  ClosePrinter(connection);
  // Changing the printer's record needs administer rights, which the other handles here do not ask
  // for.
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE writer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
  DEVMODEW devmode{};
  devmode.dmSize = sizeof(DEVMODEW);
  devmode.dmFields = DM_ORIENTATION;
  devmode.dmOrientation = DMORIENT_PORTRAIT;
  // The other fields of the record stay zero; the stored DEVMODE is all this test is after.
  PRINTER_INFO_2W info{};
  info.pDevMode = &devmode;
  ASSERT_TRUE(SetPrinterW(writer, 2, reinterpret_cast<LPBYTE>(&info), 0)) << GetLastError();
  ClosePrinter(writer);
  // Asked through the fixture's older handle: the answer comes from the printer's present record,
  // not from the state when the handle was opened.
  EXPECT_TRUE(ShtHasStoredDevmode(printer_));
  EXPECT_FALSE(ShtHasStoredDevmode(nullptr));
}

TEST_F(UiRulesTest, BuildSwitchesAndBits) {
  // Of the options 0 to 9, number 1 is the one that is on in this build.
  for (DWORD n = 0; n <= 9; ++n) EXPECT_EQ(ShtIsBuildOptionEnabled(n), n == 1 ? 1u : 0u) << n;
  EXPECT_EQ(ShtIsCommonTrayLabelMode(), 0u);
  // 0xA5 is 1010 0101 in binary, so bits 0, 2, 5 and 7 answer 1. From 8 up the answer must be 0,
  // and the loop goes past 32 on purpose: a 32-bit shift by 32 or more is undefined in C++, and
  // x64 would shift by 0 there and find bit 0 again.
  for (DWORD n = 0; n < 40; ++n) EXPECT_EQ(ShtTestByteBit(0xA5, n), n < 8 && ((0xA5 >> n) & 1) ? 1u : 0u) << n;
}

}  // namespace
