// The change road of the property pages: a user's change is checked against the model's alerts,
// answered through a message box and kept or undone by the answer; the Transact rules of an
// accepted change run, a sub-dialog they name opens once, and the preset selection follows. The
// pages run as modal dialogs of the engine linked into the test, driven by the scripted user; the
// check box and the numeric edit are fixture kinds that store and commit as the real kinds do.
#include <prsht.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "sheets/dialog_services.h"
#include "model/model_query.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_binding.h"
#include "sheets/page_proc.h"
#include "sheets/page_refresh.h"
#include "sheets/ui_rules.h"
#include "sheet_entries.h"
#include "store/display_texts.h"
#include "ui_test_support.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

// The centring check box of page 1002 carries the alerts; each alert holds while the box is on
// and its own switch is on. Every answer branch writes its own value into the marker setting (the
// header-size edit's). The copies edit of the same page carries two alerts of its own.
constexpr char kRules[] = R"(
*OpenUI *WXD_IDC_BASIC_EDIT_COPIES: Numeric
*NumericValue: "0 1 1 999 0 0 1 1"
*CloseUI: *WXD_IDC_BASIC_EDIT_COPIES
*Judge 71=ChgCentred: WXD_IDC_BASIC_CHOICE_CENTERING == 1
*Judge 72=ChgWarn: ChgCentred && (WXD_IDC_OTHERS_CHOICE_DIRECTION == 1)
*Judge 73=ChgInfo: ChgCentred && (WXD_IDC_OTHERS_CHOICE_ORDER == 1)
*Judge 74=ChgAsk: ChgCentred && (WXD_IDC_OTHERS_CHOICE_REVERSAL == 1)
*Judge 75=ChgYesNo: ChgCentred && (WXD_IDC_OTHERS_CHOICE_INDEX == 1)
*Judge 76=ChgStored: ChgCentred && (WXD_IDC_USER_OTHERS_CHOICE_COLORREVISION == 1)
*Judge 77=ChgOpenRotation: ChgCentred && (WXD_IDC_OTHERS_CHOICE_INDEX_ROTATION == 1)
*Judge 78=ChgPresetSwitch: ChgCentred && (WXD_IDC_FINISH_CHOICE_SORT == 1)
*Judge 79=ChgAlways: 1 == 1
*Judge 85=PageWarn: WXD_IDC_USER_OTHERS_CHOICE_COLORREVISION == 1
*Judge 80=CopyFive: WXD_IDC_BASIC_EDIT_COPIES == 5
*Judge 81=CopyAsk: CopyFive && (WXD_IDC_OTHERS_CHOICE_REVERSAL == 1)
*Judge 82=CopyWarn: CopyFive && (WXD_IDC_OTHERS_CHOICE_DIRECTION == 1)
*Action 71=ChgMarkOk: { {WXD_IDC_HF_EDIT_SIZE 11} }
*Action 72=ChgMarkCancel: { {WXD_IDC_HF_EDIT_SIZE 12} }
*Action 73=ChgMarkYes: { {WXD_IDC_HF_EDIT_SIZE 16} {WXD_IDC_BASIC_CHOICE_CENTERING 1} }
*Action 74=ChgMarkNo: { {WXD_IDC_HF_EDIT_SIZE 17} }
*Action 75=ChgRotation: { {WXD_IDC_HF_EDIT_SIZE 20} {WXD_IDD_DIALOG_ROTATION 1} }
*Action 76=ChgPreset: { {WXD_IDC_PRESET_ICONLIST 121} }
*Transact 71=ChgOk: { {ChgAlways ChgMarkOk} }
*Transact 72=ChgCancel: { {ChgAlways ChgMarkCancel} }
*Transact 73=ChgYes: { {ChgAlways ChgMarkYes} }
*Transact 74=ChgNo: { {ChgAlways ChgMarkNo} }
*Transact 75=ChgFollow: { {ChgOpenRotation ChgRotation} {ChgPresetSwitch ChgPreset} }
*AlertAction 71=ChgAnswers: {
  {IDOKBUTTON ChgOk WXD_IDD_BASIC WXD_IDC_BASIC_CHOICE_CENTERING}
  {IDCANCELBUTTON ChgCancel WXD_IDD_BASIC WXD_IDC_BASIC_CHOICE_CENTERING}
  {IDYESBUTTON ChgYes WXD_IDD_BASIC WXD_IDC_BASIC_CHOICE_CENTERING}
  {IDNOBUTTON ChgNo WXD_IDD_BASIC WXD_IDC_BASIC_CHOICE_CENTERING}
}
*Alert 71=ChgAlerts: {
  {ChgWarn WXD_DuplexOnMessage MB_ICONEXCLAMATION MB_OK AlertAtOnce ChgAnswers}
  {ChgInfo WXD_DuplexOnMessage MB_ICONINFORMATION MB_OK AlertAtOnce ChgAnswers}
  {ChgAsk WXD_DuplexOnMessage MB_ICONQUESTION MB_OKCANCEL AlertAtOnce ChgAnswers}
  {ChgYesNo WXD_DuplexOnMessage MB_ICONQUESTION MB_YESNO AlertAtOnce ChgAnswers}
  {ChgStored WXD_StoredIllegalMessage MB_ICONEXCLAMATION MB_OK AlertAtOnce ChgAnswers}
}
*Alert 72=CopyAlerts: {
  {CopyAsk WXD_CopiesIllegalMessage MB_ICONQUESTION MB_OKCANCEL AlertAtOnce ChgAnswers}
  {CopyWarn WXD_CopiesIllegalMessage MB_ICONEXCLAMATION MB_OK AlertAtOnce ChgAnswers}
}
*Alert 73=PageAlerts: { {PageWarn WXD_DuplexOnMessage MB_ICONEXCLAMATION MB_OK AlertAtOnce NULL} }
*OpenUI *WXD_IDD_PRESET: Boolean
*WXD_IDD_PRESET True: "ON"
*WXD_IDD_PRESET False: "OFF"
*DefaultWXD_IDD_PRESET: False
*CloseUI: *WXD_IDD_PRESET
*Exclusive: {
  {WXD_IDD_PRESET NULL NULL NULL PageAlerts NULL NULL NULL}
  {WXD_IDC_BASIC_CHOICE_CENTERING NULL NULL NULL ChgAlerts ChgFollow NULL NULL}
  {WXD_IDC_BASIC_EDIT_COPIES NULL NULL NULL CopyAlerts NULL NULL NULL}
}
)";

constexpr WORD kBasicPage = 1002, kCentring = 20635, kCopiesEdit = 20633, kRotationPage = 1012;
constexpr DWORD kDuplexOnMessage = 417, kStoredMessage = 441, kCopiesMessage = 414;

enum Switch { kWarn, kInfo, kAsk, kYesNo, kStored, kRotation, kPresetSwitch, kSwitches };
constexpr const char* kSwitchNames[kSwitches] = {
    "WXD_IDC_OTHERS_CHOICE_DIRECTION", "WXD_IDC_OTHERS_CHOICE_ORDER",
    "WXD_IDC_OTHERS_CHOICE_REVERSAL",  "WXD_IDC_OTHERS_CHOICE_INDEX",
    "WXD_IDC_USER_OTHERS_CHOICE_COLORREVISION", "WXD_IDC_OTHERS_CHOICE_INDEX_ROTATION",
    "WXD_IDC_FINISH_CHOICE_SORT"};

// --- Fake feature modules: events, commands and the dialog messages they are offered ------------

struct ModuleLog {
  std::vector<DWORD> events;
  std::vector<WORD> commands;
  std::vector<WPARAM> refusedAlerts;  // wParam of every WM_APP+7 offered
  std::u16string refusedText;         // the refused control's text at the last WM_APP+7
  std::vector<std::u16string> copiesAtKillFocus;  // the copies edit's text as each WM_KILLFOCUS reaches it
  size_t paintOffers = 0;             // WM_PAINT offered for a control: its value is shown
};
ModuleLog* g_log = nullptr;

DWORD LogEvent(DriverContext*, DWORD event, ULONG_PTR*, void*) {
  if (g_log != nullptr) g_log->events.push_back(event);
  return 0;
}
DWORD LogCommand(DriverContext*, WORD command, void*) {
  if (g_log != nullptr) g_log->commands.push_back(command);
  return 0;
}
DWORD LogDialog(DriverContext*, PageRecord*, ControlRecord* control, UINT message, WPARAM wParam, LPARAM, void*) {
  if (g_log != nullptr && message == WM_APP + 7) {
    g_log->refusedAlerts.push_back(wParam);
    WCHAR text[32] = {};
    if (control != nullptr && control->window != nullptr) GetWindowTextW(control->window, text, 32);
    g_log->refusedText = text;
  }
  if (g_log != nullptr && message == WM_PAINT && control != nullptr) ++g_log->paintOffers;
  if (g_log != nullptr && message == WM_KILLFOCUS && control != nullptr && control->controlId == kCopiesEdit &&
      control->window != nullptr) {
    WCHAR text[32] = {};
    GetWindowTextW(control->window, text, 32);
    g_log->copiesAtKillFocus.push_back(text);
  }
  return 0;
}
const ExtensionModule kModules[] = {{0, nullptr, &LogCommand, &LogDialog, &LogEvent}};
const ExtensionModuleTable kModuleTable{kModules, 1};

// --- Fixture kinds: a check box and a numeric edit that store and commit ----------------------

size_t BoxesShown() {
  const auto lines = UiLogLines();
  return size_t(std::count_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.rfind("message box:", 0) == 0; }));
}

DWORD CheckChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM code, LPARAM) {
  if (HIWORD(code) != BN_CLICKED) return 0;
  const ULONG_PTR now = ShtGetControlSettingValue(context, control);
  ShtStoreAndCommitControlValue(context, page, control, now != 0 ? 0 : 1);
  return 1;
}

// The edit stores what is typed and commits when it loses the focus, handing over the value it held
// before the typing; boxesAtKillFocus records how many boxes were up when its own handling ended.
struct EditState {
  bool typing = false;
  ULONG_PTR before = 0;
  size_t boxesAtKillFocus = 99;
} g_edit;

DWORD EditChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM code, LPARAM) {
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  if (HIWORD(code) == EN_CHANGE) {
    WCHAR text[16] = {};
    GetWindowTextW(control->window, text, 16);
    ULONG_PTR value = 0;
    for (const WCHAR* c = text; *c >= u'0' && *c <= u'9'; ++c) value = value * 10 + ULONG_PTR(*c - u'0');
    if (!g_edit.typing) g_edit.before = CfgReadOptionValue(context, item);
    g_edit.typing = true;
    CfgWriteOptionValue(context, item, value);
    return 0;
  }
  if (HIWORD(code) != EN_KILLFOCUS || !g_edit.typing) return 0;
  g_edit.typing = false;
  ShtCommitControlValue(context, page, control, g_edit.before, 0);
  g_edit.boxesAtKillFocus = BoxesShown();
  return 1;
}

std::vector<ControlKind> FixtureKinds() {
  return {{22, nullptr, nullptr, nullptr, CheckChanged, nullptr, nullptr},
          {63, nullptr, nullptr, nullptr, EditChanged, nullptr, nullptr}};
}

// The preset the rules applied, through a recording entry of the feature-dialog services.
std::vector<LONG>* g_appliedPresets = nullptr;
void RecordPresetApply(DriverContext*, LONG index) {
  if (g_appliedPresets != nullptr) g_appliedPresets->push_back(index);
}

class ValueChangeTest : public UiMachineTest {
 protected:
  const char* ModelRules() const override { return kRules; }
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    g_log = &log_;
    g_appliedPresets = &applied_;
    CfgSetExtensionModuleTable(&kModuleTable);
    kinds_ = FixtureKinds();
    ShtSetControlKindTable(kinds_);
    services_.applyPresetByIndex = RecordPresetApply;
    ShtSetServices(&services_);
    ShtInstallRuleHooks();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    ASSERT_NE(context_->model, nullptr);
    WriteLanguageLibraryFor(context_);
    for (int s = 0; s < kSwitches; ++s) {
      const NameEntry* name = CfgFindControlNameByName(kSwitchNames[s]);
      ASSERT_NE(name, nullptr) << kSwitchNames[s];
      switches_[s] = name->settingId;
    }
    const NameEntry* marker = CfgFindControlNameByName("WXD_IDC_HF_EDIT_SIZE");
    ASSERT_NE(marker, nullptr);
    marker_ = marker->settingId;
    const NameEntry* centring = CfgFindControlNameByName("WXD_IDC_BASIC_CHOICE_CENTERING");
    ASSERT_NE(centring, nullptr);
    centring_ = centring->settingId;
    StartStrictScriptedUser();
    WinplatUiLogClear();
  }
  void TearDown() override {
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    ShtRemoveRuleHooks();
    ShtSetServices(nullptr);
    ShtSetControlKindTable({});
    CfgSetExtensionModuleTable(nullptr);
    g_log = nullptr;
    g_appliedPresets = nullptr;
    g_edit = EditState{};
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatUserReset();
    UiMachineTest::TearDown();
  }

  // Only the listed switches on, the centring off, the marker at 30, no change marks, nothing
  // logged.
  void Reset(std::initializer_list<Switch> on) {
    for (int s = 0; s < kSwitches; ++s) ASSERT_EQ(CfgSetOptionValue(context_, switches_[s], 0), 1u);
    for (Switch s : on) ASSERT_EQ(CfgSetOptionValue(context_, switches_[s], 1), 1u);
    ASSERT_EQ(CfgSetOptionValue(context_, centring_, 0), 1u);
    ASSERT_EQ(CfgSetOptionValue(context_, marker_, 30), 1u);
    ShtClearSettingChangeMarks(context_);
    log_ = ModuleLog{};
    applied_.clear();
    WinplatUiLogClear();
  }
  // Runs page `pageId` as a modal dialog of the engine while the scripted user plays `script`;
  // when the script is used up the window manager closes what is open. The script must have run
  // without a failed step.
  void RunPage(WORD pageId, const std::string& script) {
    WinplatUserReset();
    char error[256] = {};
    ASSERT_TRUE(WinplatScriptLoad(script.c_str(), error, sizeof error)) << error;
    WinplatScriptSetStrict(TRUE);
    context_->currentPage = pageId;
    DialogBoxParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(pageId), nullptr, ShtPageDialogProc,
                    reinterpret_cast<LPARAM>(context_));
    char why[512] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
  }
  ULONG_PTR Value(DWORD settingId) { return CfgGetOptionValue(context_, settingId); }
  std::vector<std::string> BoxLines() {
    std::vector<std::string> boxes;
    for (const auto& line : UiLogLines())
      if (line.rfind("message box", 0) == 0) boxes.push_back(line);
    return boxes;
  }
  size_t EventCount(DWORD event) const { return size_t(std::count(log_.events.begin(), log_.events.end(), event)); }

  ModuleLog log_;
  std::vector<LONG> applied_;
  std::vector<ControlKind> kinds_;
  DialogServices services_{};
  DriverContext* context_ = nullptr;
  DWORD switches_[kSwitches] = {};
  DWORD marker_ = 0, centring_ = 0;
};

std::string BoxLine(const char* text, UINT style) {
  char hex[16];
  snprintf(hex, sizeof hex, "%x", style);
  return std::string("caption \"Desk\", text \"") + text + "\", style 0x" + hex;
}

// --- The alert road -------------------------------------------------------------------------------

// The user ticks the centring box; the alert the switch raises is answered. Accepted keeps the tick,
// refused takes it back, tells the modules (event 42, WM_APP+7 with the message number) and runs
// the branch of the answer, which may set the value again.
TEST_F(ValueChangeTest, TheAnswerToAnAlertKeepsOrRestoresTheChange) {
  struct Case {
    const char* what;
    Switch alert;
    const char* answer;
    UINT style;
    ULONG_PTR centring;
    ULONG_PTR marker;
    bool refused;
  } cases[] = {
      {"OK-only warning", kWarn, "IDOK", MB_OK | MB_ICONEXCLAMATION, 0, 11, true},
      {"OK-only information", kInfo, "IDOK", MB_OK | MB_ICONINFORMATION, 1, 11, false},
      {"OK/Cancel, OK", kAsk, "IDOK", MB_OKCANCEL | MB_ICONQUESTION, 1, 11, false},
      {"OK/Cancel, Cancel", kAsk, "IDCANCEL", MB_OKCANCEL | MB_ICONQUESTION, 0, 12, true},
      {"Yes/No, Yes: the branch sets the value again", kYesNo, "IDYES", MB_YESNO | MB_ICONQUESTION, 1, 16, true},
      {"Yes/No, No", kYesNo, "IDNO", MB_YESNO | MB_ICONQUESTION, 0, 17, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Reset({c.alert}));
    RunPage(kBasicPage, "click " + std::to_string(kCentring) + "\nanswer " + c.answer + "\n");
    const auto boxes = BoxLines();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find(BoxLine("[string 10019]", c.style)), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[1], std::string("message box answer: ") + c.answer);
    EXPECT_EQ(Value(centring_), c.centring);
    EXPECT_EQ(Value(marker_), c.marker);
    EXPECT_EQ(EventCount(42), c.refused ? 1u : 0u);
    EXPECT_EQ(log_.refusedAlerts, c.refused ? std::vector<WPARAM>{kDuplexOnMessage} : std::vector<WPARAM>{});
  }
}

// A message number without a record shows nothing and answers 0: refused, unless the alert is an
// information alert with only an OK button.
TEST_F(ValueChangeTest, AMessageWithoutARecordShowsNoBox) {
  static const MessageEntry kRows[] = {{kCopiesMessage, 239, 0, "WXD_CopiesIllegalMessage", 0}};
  static const CountedTable<const MessageEntry> kTable{1, const_cast<MessageEntry*>(kRows)};
  context_->messages = &kTable;
  struct Case {
    Switch alert;
    ULONG_PTR centring;
  } cases[] = {{kAsk, 0}, {kWarn, 0}, {kInfo, 1}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Reset({c.alert}));
    RunPage(kBasicPage, "click " + std::to_string(kCentring) + "\n");
    EXPECT_TRUE(BoxLines().empty());
    EXPECT_EQ(Value(centring_), c.centring);
    EXPECT_EQ(Value(marker_), 30u);  // no branch answers 0
  }
}

// The stored print method keeps its value whatever its own messages answer and runs the branch;
// another print method takes the warning's refusal.
TEST_F(ValueChangeTest, TheStoredPrintMethodKeepsTheValueOfItsOwnMessages) {
  static const MessageEntry kFixtureRows[] = {{kStoredMessage, 10012, 0, "WXD_StoredIllegalMessage", 0}};
  static const CountedTable<const MessageEntry> kFixture{1, const_cast<MessageEntry*>(kFixtureRows)};
  struct Case {
    const char* what;
    bool fixtureTable;
    ULONG_PTR method;
    const char* text;
    ULONG_PTR centring;
  } cases[] = {
      {"stored, string 10011", false, 56, "[string 10011]", 1},
      {"stored, string 10012", true, 56, "[string 10012]", 1},
      {"normal printing, string 10011", false, 53, "[string 10011]", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    context_->messages = c.fixtureTable ? &kFixture : nullptr;
    ASSERT_NO_FATAL_FAILURE(Reset({kStored}));
    ASSERT_EQ(CfgSetOptionValue(context_, kSetPrnMethod, c.method), 1u);
    ASSERT_EQ(Value(kSetPrnMethod), c.method);
    RunPage(kBasicPage, "click " + std::to_string(kCentring) + "\nanswer IDOK\n");
    const auto boxes = BoxLines();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find(c.text), std::string::npos) << boxes[0];
    EXPECT_EQ(Value(centring_), c.centring);
    EXPECT_EQ(Value(marker_), 11u);
  }
  context_->messages = nullptr;
}

// OK asks the page's own alerts first: an active warning of the first page refuses the apply
// before anything is committed and keeps the sheet open; without one the sheet commits and closes.
struct ApplyVisit {
  DWORD setting;
  ULONG_PTR on;
  std::string script;
  bool done = false;
};
BOOL SwitchThenScript(void* data) {
  auto* visit = static_cast<ApplyVisit*>(data);
  if (visit->done) return FALSE;
  visit->done = true;
  HWND page = reinterpret_cast<HWND>(SendMessageW(GetActiveWindow(), PSM_GETCURRENTPAGEHWND, 0, 0));
  auto* context = reinterpret_cast<DriverContext*>(GetWindowLongPtrW(page, DWLP_USER));
  EXPECT_NE(context, nullptr);
  if (context != nullptr) CfgSetOptionValue(context, visit->setting, visit->on);
  char error[256] = {};
  EXPECT_TRUE(WinplatScriptLoad(visit->script.c_str(), error, sizeof error)) << error;
  return TRUE;
}
TEST_F(ValueChangeTest, APageWithAnActiveWarningRefusesApply) {
  for (ULONG_PTR warn : {0, 1}) {
    SCOPED_TRACE(warn != 0 ? "warning active" : "no alert");
    WinplatUserReset();
    WinplatUiLogClear();
    WinplatScriptSetStrict(TRUE);
    ApplyVisit visit{switches_[kStored], warn,
                     std::string("press OK\n") + (warn != 0 ? "answer IDOK\npress Cancel\n" : "")};
    WinplatSetIdleHook(SwitchThenScript, &visit);
    std::vector<BYTE> out(1236);
    UiDocumentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), reinterpret_cast<DEVMODEW*>(out.data()),
                         nullptr, DM_IN_PROMPT | DM_OUT_BUFFER);
    WinplatSetIdleHook(nullptr, nullptr);
    char why[512] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
    const auto lines = UiLogLines();
    const size_t refused = size_t(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("refused to apply (PSNRET_INVALID_NOCHANGEPAGE)") != std::string::npos;
    }));
    EXPECT_EQ(refused, warn != 0 ? 1u : 0u);
    const auto boxes = BoxLines();
    ASSERT_EQ(boxes.size(), warn != 0 ? 2u : 0u);
    if (warn != 0) {
      EXPECT_NE(boxes[0].find(BoxLine("[string 10019]", MB_OK | MB_ICONEXCLAMATION)), std::string::npos);
    }
  }
}

// --- The deferred alert of a numeric edit -------------------------------------------------------

// The box comes after the edit's own focus handling, and the real answer decides: OK keeps the
// typed copies, Cancel and the OK of a warning bring the old count back.
TEST_F(ValueChangeTest, ANumericEditAsksAfterItsFocusHandlingAndTheAnswerDecides) {
  struct Case {
    const char* what;
    Switch alert;
    const char* answer;
    ULONG_PTR copies;
  } cases[] = {
      {"OK/Cancel, OK", kAsk, "IDOK", 5},
      {"OK/Cancel, Cancel", kAsk, "IDCANCEL", 2},
      {"OK-only warning", kWarn, "IDOK", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Reset({c.alert}));
    ASSERT_EQ(CfgSetOptionValue(context_, kSetCopies, 2), 1u);
    g_edit = EditState{};
    RunPage(kBasicPage, "type " + std::to_string(kCopiesEdit) + " \"5\"\nclick " + std::to_string(kCentring) +
                            "\nanswer " + c.answer + "\n");
    EXPECT_EQ(g_edit.boxesAtKillFocus, 0u);
    const auto boxes = BoxLines();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("[string 239]"), std::string::npos) << boxes[0];
    EXPECT_EQ(Value(kSetCopies), c.copies);
    EXPECT_EQ(log_.refusedAlerts.empty(), c.copies == 5);
  }
}

// The engine's own numeric edit reads its text again when it loses the focus. Any answer whose
// branch moves the focus on (to the centring box) asks once: a refused one leaves the edit showing,
// and the setting holding, the count from before the typing; an accepted one keeps the typed count
// without taking it as typed again.
TEST_F(ValueChangeTest, AnAlertOfTheRealNumericEditAsksOnce) {
  constexpr WORD kCoverCheck = 20623;  // a control without alerts, to take the focus
  ShtSetControlKindTable({});
  struct Case {
    const char* what;
    Switch alert;
    const char* answer;
    ULONG_PTR copies;
  } cases[] = {{"OK/Cancel, Cancel", kAsk, "IDCANCEL", 2},
               {"OK-only warning", kWarn, "IDOK", 2},
               {"OK/Cancel, OK", kAsk, "IDOK", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Reset({c.alert}));
    ASSERT_EQ(CfgSetOptionValue(context_, kSetCopies, 2), 1u);
    RunPage(kBasicPage, "type " + std::to_string(kCopiesEdit) + " \"5\"\nclick " + std::to_string(kCoverCheck) +
                            "\nanswer " + c.answer + "\n");
    EXPECT_EQ(BoxesShown(), 1u);
    EXPECT_EQ(Value(kSetCopies), c.copies);
    if (c.copies == 5) {
      EXPECT_EQ(log_.refusedAlerts.size(), 0u);
      continue;
    }
    ASSERT_EQ(log_.refusedAlerts.size(), 1u);
    // Shown by the time the modules hear of the refusal, after the branch moved the focus on.
    EXPECT_EQ(log_.refusedText, u"2");
    // The typed count leaves with the click; the restored one is already shown when the answer's
    // branch takes the focus away again, before the edit's own handling could read it.
    EXPECT_EQ(log_.copiesAtKillFocus, (std::vector<std::u16string>{u"5", u"2"}));
  }
}

// A WM_APP+1 from anywhere else carries no address the engine would read: a foreign token, or a
// message for another control, shows nothing and leaves the pending alert in place.
TEST_F(ValueChangeTest, AForeignDeferredAlertMessageDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(Reset({kAsk}));
  ASSERT_EQ(CfgSetOptionValue(context_, kSetCopies, 2), 1u);
  context_->currentPage = kBasicPage;
  HWND window = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(kBasicPage), nullptr,
                                   ShtPageDialogProc, reinterpret_cast<LPARAM>(context_));
  ASSERT_NE(window, nullptr);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  PageRecord* page = CfgFindPageById(context_, kBasicPage);
  ControlRecord* edit = nullptr;
  for (WORD i = 0; i < page->controlCount; ++i)
    if (page->controls[i].controlId == kCopiesEdit) edit = &page->controls[i];
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(CfgSetOptionValue(context_, kSetCopies, 5), 1u);
  EXPECT_EQ(ShtCommitControlValue(context_, page, edit, 2, 0), 0u);
  ASSERT_TRUE(ShtIsDeferredAlertPending(context_, page));
  // Take the engine's own message off the queue, and post foreign ones in its place.
  ASSERT_TRUE(PeekMessageW(&msg, window, kMsgDeferredAlert, kMsgDeferredAlert, PM_REMOVE));
  const LPARAM token = msg.lParam;
  PostMessageW(window, kMsgDeferredAlert, kCopiesEdit, token + 1);
  PostMessageW(window, kMsgDeferredAlert, kCopiesEdit, reinterpret_cast<LPARAM>(&msg));
  PostMessageW(window, kMsgDeferredAlert, kCentring, token);
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_TRUE(BoxLines().empty());
  EXPECT_TRUE(ShtIsDeferredAlertPending(context_, nullptr));
  EXPECT_FALSE(ShtIsDeferredAlertPending(context_, page));  // nothing waits in the queue
  EXPECT_EQ(Value(kSetCopies), 5u);
  // The engine's own token still shows the box once.
  char error[256] = {};
  ASSERT_TRUE(WinplatScriptLoad("answer IDCANCEL\n", error, sizeof error)) << error;
  PostMessageW(window, kMsgDeferredAlert, kCopiesEdit, token);
  EXPECT_TRUE(ShtIsDeferredAlertPending(context_, page));
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(BoxLines().size(), 2u);
  EXPECT_FALSE(ShtIsDeferredAlertPending(context_, nullptr));
  EXPECT_EQ(Value(kSetCopies), 2u);
  DestroyWindow(window);
}

// --- Follow-ups ----------------------------------------------------------------------------------

// An accepted change runs the Transact list: a list that switches the preset number applies that
// preset and moves the preset list.
TEST_F(ValueChangeTest, ARuleThatSwitchesThePresetAppliesIt) {
  ASSERT_NO_FATAL_FAILURE(Reset({kPresetSwitch}));
  ASSERT_EQ(CfgSetOptionValue(context_, kSetPresetNo, 119), 1u);
  RunPage(kBasicPage, "click " + std::to_string(kCentring) + "\n");
  EXPECT_EQ(Value(centring_), 1u);
  EXPECT_EQ(Value(kSetPresetNo), 121u);
  EXPECT_EQ(applied_, std::vector<LONG>{2});
  EXPECT_EQ(EventCount(47), 1u);
}

// The user ticks the centring box whose rules name the rotation dialog. The dialog opens once,
// through the sub-dialog road; the same follow-up run again while it is up opens nothing; the
// user's OK keeps what the rules set, tells the modules (event 35) and closes the undo bracket.
struct RuledOpening {
  DriverContext* context = nullptr;
  const void* node = nullptr;
  bool clicked = false;
  HWND seen = nullptr;  // the rotation dialog met
  int shown = 0;
  DWORD again = 99;     // the follow-up run again from inside the dialog
};
RuledOpening* g_ruled = nullptr;

HWND PageWindowOf(DriverContext* context, WORD pageId) {
  const PageRecord* page = CfgFindPageById(context, pageId);
  return page != nullptr ? reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]) : nullptr;
}

BOOL MeetRuledDialog(void*) {
  RuledOpening& r = *g_ruled;
  HWND rotation = PageWindowOf(r.context, kRotationPage);
  // The dialog is met once it is shown and its layout pass enabled it.
  if (rotation != nullptr && IsWindowVisible(rotation) && IsWindowEnabled(rotation) && rotation != r.seen) {
    r.seen = rotation;
    ++r.shown;
    r.again = ShtRunChangeFollowUp(r.context, CfgFindPageById(r.context, kBasicPage), r.node, 0);
    // The dialog's OK button tells the dialog it was pressed.
    PostMessageW(rotation, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(rotation, IDOK)));
    return TRUE;
  }
  HWND basic = PageWindowOf(r.context, kBasicPage);
  if (r.clicked || basic == nullptr) return FALSE;
  r.clicked = true;
  WinplatClick(GetDlgItem(basic, kCentring), nullptr);
  return TRUE;
}

TEST_F(ValueChangeTest, ARuledSubDialogOpensOnceAndItsOkKeepsTheChange) {
  ASSERT_NO_FATAL_FAILURE(Reset({kRotation}));
  RuledOpening ruled;
  ruled.context = context_;
  ruled.node = MdlFindDescriptionItem(context_, 635);
  ASSERT_NE(ruled.node, nullptr);
  g_ruled = &ruled;
  ShtBindPageControls(context_, nullptr);  // the binding's own undo copy comes first
  const DWORD depth = context_->workArea->undoOverflow.depth;
  WinplatUserReset();
  WinplatScriptSetStrict(TRUE);
  WinplatSetIdleHook(MeetRuledDialog, nullptr);
  context_->currentPage = kBasicPage;
  DialogBoxParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(kBasicPage), nullptr, ShtPageDialogProc,
                  reinterpret_cast<LPARAM>(context_));
  WinplatSetIdleHook(nullptr, nullptr);
  g_ruled = nullptr;
  char why[512] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
  EXPECT_TRUE(ruled.clicked);
  EXPECT_EQ(ruled.shown, 1);
  EXPECT_EQ(ruled.again, 0u);
  EXPECT_EQ(Value(centring_), 1u);
  EXPECT_EQ(Value(marker_), 20u);
  EXPECT_EQ(EventCount(35), 1u);
  EXPECT_EQ(EventCount(34), 0u);
  EXPECT_EQ(context_->workArea->undoOverflow.depth, depth);
}

// The user meets the rotation dialog the rules open: while it is up, the same follow-up again
// opens nothing; the user's visit ends without a closing message (the dialog is ended from
// outside), so that only what the test sends clears the guard.
struct RotationVisits {
  DriverContext* context = nullptr;
  PageRecord* caller = nullptr;
  const void* node = nullptr;
  HWND handled = nullptr;  // the dialog this visit ended
  int seen = 0;
  DWORD nested = 99;
};
BOOL VisitRotation(void* data) {
  auto* v = static_cast<RotationVisits*>(data);
  const PageRecord* rotation = CfgFindPageById(v->context, kRotationPage);
  HWND shown = rotation != nullptr ? reinterpret_cast<HWND>(rotation->runtime[kPageRuntimeWindow]) : nullptr;
  if (shown == nullptr || !IsWindow(shown) || shown == v->handled) return FALSE;
  v->handled = shown;
  ++v->seen;
  v->nested = ShtRunChangeFollowUp(v->context, v->caller, v->node, 0);
  EndDialog(shown, IDCANCEL);
  PostMessageW(shown, WM_NULL, 0, 0);  // wakes the dialog's loop, which then sees its end
  return TRUE;
}

class FollowUpTest : public ValueChangeTest {
 protected:
  void SetUp() override {
    ValueChangeTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Reset({kRotation}));
    ASSERT_EQ(CfgSetOptionValue(context_, centring_, 1), 1u);
    visits_.context = context_;
    visits_.node = MdlFindDescriptionItem(context_, 635);
    ASSERT_NE(visits_.node, nullptr);
    context_->currentPage = kBasicPage;
    window_ = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(kBasicPage), nullptr,
                                 ShtPageDialogProc, reinterpret_cast<LPARAM>(context_));
    ASSERT_NE(window_, nullptr);
    PumpMessages();
    visits_.caller = CfgFindPageById(context_, kBasicPage);
    WinplatSetIdleHook(VisitRotation, &visits_);
  }
  void TearDown() override {
    WinplatSetIdleHook(nullptr, nullptr);
    if (window_ != nullptr) DestroyWindow(window_);
    ValueChangeTest::TearDown();
  }
  DWORD FollowUp() {
    visits_.handled = nullptr;
    return ShtRunChangeFollowUp(context_, visits_.caller, visits_.node, 0);
  }

  RotationVisits visits_;
  HWND window_ = nullptr;
};

// The rules name the rotation dialog: it opens once, not again from inside itself, and not again
// while the guard holds; a closing message of the page clears the guard, any other does not.
TEST_F(FollowUpTest, ARuledPageOpensOnceUntilAClosingMessageClearsTheGuard) {
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    UINT code;  // WM_NOTIFY
    bool clears;
  } cases[] = {
      {"IDOK", WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0, true},
      {"IDCANCEL", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0, true},
      {"PSN_APPLY", WM_NOTIFY, 0, UINT(PSN_APPLY), true},
      {"PSN_RESET", WM_NOTIFY, 0, UINT(PSN_RESET), true},
      {"another button", WM_COMMAND, MAKEWPARAM(3010, BN_CLICKED), 0, false},
      {"PSN_SETACTIVE", WM_NOTIFY, 0, UINT(PSN_SETACTIVE), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    visits_.seen = 0;
    EXPECT_EQ(FollowUp(), 1u);
    EXPECT_EQ(visits_.seen, 1);
    EXPECT_EQ(visits_.nested, 0u);
    EXPECT_EQ(Value(marker_), 20u);
    ASSERT_EQ(CfgSetOptionValue(context_, marker_, 30), 1u);
    EXPECT_EQ(FollowUp(), 0u);  // guarded: neither the rules nor the dialog
    EXPECT_EQ(Value(marker_), 30u);
    NMHDR header{window_, 0, c.code};
    SendMessageW(window_, c.message, c.wParam, c.message == WM_NOTIFY ? reinterpret_cast<LPARAM>(&header) : 0);
    EXPECT_EQ(FollowUp(), c.clears ? 1u : 0u);
    EXPECT_EQ(visits_.seen, c.clears ? 2 : 1);
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
}

// A follow-up started while a control paints runs the rules but opens no window and leaves no
// guard behind.
TEST_F(FollowUpTest, AFollowUpWhilePaintingOpensNothing) {
  ShtSetControlPainting(context_, 1);
  EXPECT_EQ(FollowUp(), 0u);
  ShtSetControlPainting(context_, 0);
  EXPECT_EQ(visits_.seen, 0);
  EXPECT_EQ(Value(marker_), 20u);
  EXPECT_EQ(FollowUp(), 1u);
  EXPECT_EQ(visits_.seen, 1);
}

// A sub-dialog the user cancels leaves the calling page refreshed: every shown control shows its
// value again.
TEST_F(FollowUpTest, ACancelledSubDialogLeavesTheCallingPageRefreshed) {
  log_.paintOffers = 0;
  EXPECT_EQ(FollowUp(), 1u);
  EXPECT_GT(log_.paintOffers, 0u);
}

// UI commands: 2 arms the refresh of everything, 1, 3 and 4 are the paper's own, any other goes to
// the feature modules.
TEST_F(ValueChangeTest, UiCommandsReachTheirOwners) {
  ASSERT_NO_FATAL_FAILURE(Reset({}));
  context_->workArea->pendingRefresh[3] = 0;
  ShtRunCommand(context_, 2);
  EXPECT_EQ(context_->workArea->pendingRefresh[3] & 0x10000000u, 0x10000000u);
  for (WORD command : {1, 3, 4}) ShtRunCommand(context_, command);
  EXPECT_TRUE(log_.commands.empty());
  for (WORD command : {0, 5, 326}) ShtRunCommand(context_, command);
  EXPECT_EQ(log_.commands, (std::vector<WORD>{0, 5, 326}));
  ShtRunCommand(nullptr, 5);
  EXPECT_EQ(log_.commands.size(), 3u);
}

}  // namespace
