// The subclass procedure of the bound controls, the lock badge and the hover tip, driven with real
// input: typing, pasting, arrow keys, presses and releases, mouse moves, and the virtual clock.
#include <cstdint>
#include <filesystem>

#include "base/accessors.h"
#include "base/ui_work_area.h"
#include "settings/custom_size.h"
#include "db/setting_ids.h"
#include "sheets/dialog_services.h"
#include "model/model_blob.h"
#include "model/model_parse.h"
#include "kinds_test_support.h"
#include "printer/work_paths.h"
#include "sheets/control_access.h"
#include "sheets/owner_draw.h"
#include "sheets/value_change.h"
#include "core/context_services.h"
#include "sheets/page_refresh.h"
#include "winplat/gdi_host.h"

namespace {

constexpr WORD kNamePage = 1007, kNameEdit = 2145;
constexpr WORD kBasicPage = 1002, kPrinterPicture = 2067, kSourceCombo = 2007, kOutputCombo = 2066,
               kCopiesEdit = 20633;
constexpr WORD kQualityPage = 1038, kBalanceUp = 21095, kBalanceSlider = 2273, kBrightnessSlider = 2264;
constexpr WORD kFreeSizePage = 1017, kLengthEdit = 2220;
constexpr WORD kNumbersPage = 1022, kNumberEdit = 21174;

// The steps a test gives at the idle points of a message loop, one a call.
struct IdleSteps {
  std::vector<std::function<void()>> steps;
  size_t next = 0;
};
BOOL RunIdleStep(void* p) {
  auto* s = static_cast<IdleSteps*>(p);
  if (s->next >= s->steps.size()) return FALSE;
  s->steps[s->next++]();
  return TRUE;
}

// A Numeric or String model record of our own for a control the model description leaves out.
struct FixtureNumber {
  NumericValueRecord record{};
  DescriptionItemNode node{};
  FixtureNumber(LONG minimum, LONG maximum) {
    record.minimum = minimum;
    record.maximum = maximum;
    node.type = kMdlTypeNumeric;
    node.values = reinterpret_cast<uint64_t>(&record);
  }
};
struct FixtureText {
  StringValueRecord record{};
  DescriptionItemNode node{};
  explicit FixtureText(WORD charClass) {
    record.maxLength = 36;
    record.charClass = charClass;
    node.type = kMdlTypeString;
    node.values = reinterpret_cast<uint64_t>(&record);
  }
};

class SubclassTest : public KindsPageTest {
 protected:
  void SetUp() override {
    KindsPageTest::SetUp();
    ShtSetControlKindTable({});  // every kind, as the engine runs them
  }
  void TearDown() override {
    WinplatSetIdleHook(nullptr, nullptr);
    KindsPageTest::TearDown();
  }
  HoverTipState& Tip() { return BaseGetWorkArea(context_)->hoverTip; }
  PageEngineState& Engine() { return BaseGetWorkArea(context_)->pageEngine; }
  LONG SettingOf(ControlRecord* control) { return LONG(ShtGetControlSettingValue(context_, control)); }
  void FillCombo(ControlRecord* combo, std::initializer_list<DWORD> values) {
    SendMessageW(combo->window, CB_RESETCONTENT, 0, 0);
    for (DWORD v : values) {
      const LRESULT i = SendMessageW(combo->window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"entry"));
      SendMessageW(combo->window, CB_SETITEMDATA, WPARAM(i), LPARAM(v));
    }
    SendMessageW(combo->window, CB_SETCURSEL, WPARAM(-1), 0);
  }
  LPARAM SelectedData(ControlRecord* combo) {
    const LRESULT i = SendMessageW(combo->window, CB_GETCURSEL, 0, 0);
    return i < 0 ? -1 : SendMessageW(combo->window, CB_GETITEMDATA, WPARAM(i), 0);
  }
  // Presses the button, runs `during` at the idle points of its hold, one step each, then
  // releases it (unless `release` is false).
  void Hold(HWND button, std::vector<std::function<void()>> during, bool release = true) {
    IdleSteps steps{std::move(during)};
    if (release) steps.steps.push_back([button] { WinplatMouseButton(button, nullptr, FALSE); });
    WinplatSetIdleHook(RunIdleStep, &steps);
    WinplatMouseButton(button, nullptr, TRUE);
    PumpMessages();
    WinplatSetIdleHook(nullptr, nullptr);
    EXPECT_EQ(steps.next, steps.steps.size());
  }
  static std::vector<std::function<void()>> Ticks(int count) {
    return std::vector<std::function<void()>>(size_t(count), [] { WinplatUserAdvanceClock(100); });
  }
};

// --- Typing ------------------------------------------------------------------------------------

// The preset name's setting holds 37 bytes: 36 characters go in, the 37th is refused; a selected
// range does not count, so typing over the whole text replaces it; string class 0x2 lets only
// letters and digits through; a paste into a full edit is refused.
TEST_F(SubclassTest, TextEditRefusesWhatItsSettingCannotHold) {
  ASSERT_NE(OpenPage(kNamePage), nullptr);
  ControlRecord* name = Control(kNamePage, kNameEdit);
  ASSERT_NE(name, nullptr);
  ASSERT_NE(name->window, nullptr);
  const ContextSettingItem* item = ShtGetControlSettingItem(context_, name);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(CfgTypeWordSize(item->typeWord), 37u);
  FixtureText text(0);
  name->modelNode = &text.node;
  SendMessageW(name->window, EM_LIMITTEXT, 200, 0);  // only the filter limits the text
  TypeOver(name->window, std::u16string(40, u'a').c_str());
  EXPECT_EQ(Text(name->window), std::u16string(36, u'a'));
  TypeOver(name->window, u"b");
  EXPECT_EQ(Text(name->window), u"b");

  text.record.charClass = 0x2;
  TypeOver(name->window, u"a-b_1 Z\u00e9");
  EXPECT_EQ(Text(name->window), u"ab1Z");
  text.record.charClass = 0;

  TypeOver(name->window, std::u16string(36, u'c').c_str());
  ASSERT_TRUE(WinplatSetClipboardText(u"xyz"));
  SendMessageW(name->window, EM_SETSEL, 36, 36);
  SendMessageW(name->window, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(name->window), std::u16string(36, u'c'));
  SendMessageW(name->window, EM_SETSEL, 0, -1);  // over a selection the paste goes on
  SendMessageW(name->window, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(name->window), u"xyz");
}

// With the ANSI code page 932 a double-byte character takes two of the setting's 36 bytes: it
// goes in after 34 bytes and is refused after 35.
TEST_F(SubclassTest, DoubleByteCharacterNeedsTwoBytesOfTheSetting) {
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  ASSERT_NE(OpenPage(kNamePage), nullptr);
  ControlRecord* name = Control(kNamePage, kNameEdit);
  ASSERT_NE(name, nullptr);
  FixtureText text(0);
  name->modelNode = &text.node;
  SendMessageW(name->window, EM_LIMITTEXT, 200, 0);
  struct Case {
    size_t have;
    bool taken;
  } cases[] = {{34, true}, {35, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.have);
    const std::u16string before(c.have, u'a');
    TypeOver(name->window, (before + u"\u3042").c_str());
    EXPECT_EQ(Text(name->window), c.taken ? before + u"\u3042" : before);
  }
  WinplatSetMachineSetting("acp", "1252");
}

// A numeric edit takes digits, backspace and the language's separator only.
TEST_F(SubclassTest, NumericEditTakesDigitsAndTheSeparator) {
  ASSERT_NE(OpenPage(kNumbersPage), nullptr);
  ControlRecord* edit = Control(kNumbersPage, kNumberEdit);
  ASSERT_NE(edit, nullptr);
  struct Case {
    DWORD language;
    const char16_t* typed;
    const char16_t* shown;
  } cases[] = {{1, u"1a,2.3-", u"12.3"}, {3, u"1a,2.3-", u"1,23"}, {1, u"12\b4", u"14"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    CfgSetSettingValue(context_, 169, c.language);
    TypeOver(edit->window, reinterpret_cast<const WCHAR*>(c.typed));
    EXPECT_EQ(Text(edit->window), std::u16string(c.shown));
  }
  CfgSetSettingValue(context_, 169, 1);
  EXPECT_FALSE(ShtIsNumericEditChar(context_, u'a'));
  EXPECT_TRUE(ShtIsNumericEditChar(context_, WCHAR(0x100 + '7')));  // only the low byte is read
}

// The focus leaving a numeric edit reaches its kind's handler through the window: without an
// alert of the model to judge it, the number typed past the record (copies 1-999) is kept within it
// and shown so. (The copies edit's own range alert is tested on the alert road.)
TEST_F(SubclassTest, LeavingANumericEditWithoutAnAlertCommitsTheTypedNumberWithinItsRange) {
  constexpr WORD kPresetPage = 1001, kPresetCopies = 20579, kSizeCombo = 2017;
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* edit = Control(kPresetPage, kPresetCopies);
  ControlRecord* other = Control(kPresetPage, kSizeCombo);
  ASSERT_TRUE(edit != nullptr && other != nullptr);
  const void* modelNode = edit->modelNode;
  DescriptionItemNode bare = kinds_test::NodeWithoutRules(context_, edit);
  edit->modelNode = &bare;
  struct Case {
    const char16_t* typed;
    LONG kept;
    const char16_t* shown;
  } cases[] = {{u"5000", 999, u"999"}, {u"0", 1, u"1"}, {u"12", 12, u"12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    TypeOver(edit->window, c.typed);
    ASSERT_EQ(GetFocus(), edit->window);
    SetFocus(other->window);
    PumpMessages();
    EXPECT_EQ(LONG(CfgGetOptionValue(context_, 12)), c.kept);
    EXPECT_EQ(Text(edit->window), std::u16string(c.shown));
  }
  edit->modelNode = modelNode;
}

// --- Arrow stepping ----------------------------------------------------------------------------

// The arrows step by one within the record's range; at an end nothing happens (no event); past
// it the end is set. Event 55 carries the new value; flag 0x200000 passes the arrows on.
TEST_F(SubclassTest, ArrowsStepNumericEditsWithinTheirRange) {
  ASSERT_NE(OpenPage(kNumbersPage), nullptr);
  ControlRecord* edit = Control(kNumbersPage, kNumberEdit);
  ASSERT_NE(edit, nullptr);
  FixtureNumber number(5, 20);
  edit->modelNode = &number.node;
  struct Case {
    LONG start;
    UINT key;
    LONG expected;
    bool event;
  } cases[] = {{20, VK_UP, 20, false}, {19, VK_UP, 20, true}, {3, VK_UP, 4, true}, {40, VK_UP, 20, true},
               {5, VK_DOWN, 5, false}, {6, VK_DOWN, 5, true}, {9, VK_DOWN, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ShtSetControlSettingValue(context_, edit, ULONG_PTR(LONG_PTR(c.start)));
    module_.events.clear();
    module_.records.clear();
    SetFocus(edit->window);
    WinplatPressKey(edit->window, c.key);
    PumpMessages();
    EXPECT_EQ(SettingOf(edit), c.expected);
    ASSERT_EQ(module_.Count(55), c.event ? 1u : 0u);
    for (size_t i = 0; i < module_.events.size(); ++i) {
      if (module_.events[i] != 55) continue;
      EXPECT_EQ(LONG(module_.records[i][1]), c.expected);
    }
  }
  edit->behaviourFlags |= 0x200000;
  ShtSetControlSettingValue(context_, edit, 3);
  WinplatPressKey(edit->window, VK_UP);
  PumpMessages();
  EXPECT_EQ(SettingOf(edit), 3);
}

// A custom-paper length steps by one display unit (1/100 inch: 12 dots) within the control's
// custom-size limits: 5 dots below the maximum gives the maximum.
TEST_F(SubclassTest, LengthEditStepsByOneDisplayUnitWithinItsLimits) {
  CfgSetOptionValue(context_, kSetDspUnit, 1);
  CfgSetSettingValue(context_, kSetFreeSizeTray, 4);  // a tray and orientation the limit table has
  CfgSetSettingValue(context_, kSetFreeSizeOrient, 1);
  ASSERT_NE(OpenPage(kFreeSizePage), nullptr);
  ControlRecord* edit = Control(kFreeSizePage, kLengthEdit);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->behaviourFlags & kControlFlagDisplayLength, 0u);
  FixtureNumber number(0, 1);  // the range comes from the custom-size limits instead
  edit->modelNode = &number.node;
  LONG maximum = 0, minimum = 0;
  ASSERT_EQ(CfgGetCustomPaperControlLimits(context_, edit, &maximum, &minimum), 1u);
  ASSERT_EQ(CfgFromDisplayLength(context_, 0, 1), 12);
  struct Case {
    LONG start;
    UINT key;
    LONG expected;
  } cases[] = {{maximum - 5, VK_UP, maximum}, {maximum, VK_UP, maximum}, {minimum + 100, VK_UP, minimum + 112},
               {minimum + 5, VK_DOWN, minimum}, {minimum + 100, VK_DOWN, minimum + 88}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ShtSetControlSettingValue(context_, edit, ULONG_PTR(c.start));
    SetFocus(edit->window);
    WinplatPressKey(edit->window, c.key);
    PumpMessages();
    EXPECT_EQ(SettingOf(edit), c.expected);
  }
}

// --- Hit test ------------------------------------------------------------------------------------

// A flat slider answers HTERROR on an arrow that cannot move its value further (the system beeps);
// a mirrored slider reads its value from the other end. Static kinds answer HTCLIENT.
TEST_F(SubclassTest, FlatSliderRefusesItsSpentArrows) {
  WinplatSetSystemMetric(SM_CXHSCROLL, 16);
  ASSERT_NE(OpenPage(kQualityPage), nullptr);
  ControlRecord* slider = Control(kQualityPage, kBrightnessSlider);
  ASSERT_NE(slider, nullptr);
  FixtureNumber number(0, 50);
  slider->modelNode = &number.node;
  SendMessageW(slider->window, SBM_SETRANGE, 0, 50);
  RECT r{};
  GetWindowRect(slider->window, &r);
  const LPARAM left = MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2);
  const LPARAM right = MAKELPARAM(r.right - 4, (r.top + r.bottom) / 2);
  struct Case {
    LONG value;
    bool mirror;
    bool leftRefused, rightRefused;
  } cases[] = {{0, false, true, false}, {50, false, false, true}, {25, false, false, false}, {0, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    module_.mirror = c.mirror;
    ShtSetControlSettingValue(context_, slider, ULONG_PTR(c.value));
    EXPECT_EQ(SendMessageW(slider->window, WM_NCHITTEST, 0, left) == HTERROR, c.leftRefused);
    EXPECT_EQ(SendMessageW(slider->window, WM_NCHITTEST, 0, right) == HTERROR, c.rightRefused);
  }
  module_.mirror = false;
  slider->modelNode = nullptr;
  PageRecord* page = Page(kQualityPage);
  bool checked = false;
  for (WORD i = 0; i < page->controlCount && !checked; ++i) {
    const ControlRecord& c = page->controls[i];
    if (c.kind < 1 || c.kind > 4 || c.window == nullptr || !IsWindowVisible(c.window)) continue;
    GetWindowRect(c.window, &r);
    EXPECT_EQ(SendMessageW(c.window, WM_NCHITTEST, 0, MAKELPARAM(r.left, r.top)), HTCLIENT) << c.controlId;
    checked = true;
  }
  EXPECT_TRUE(checked);
}

// --- Press and hold ------------------------------------------------------------------------------

class HoldTest : public SubclassTest {
 protected:
  void SetUp() override {
    SubclassTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(OpenPage(kQualityPage), nullptr);
    button_ = Control(kQualityPage, kBalanceUp);
    balance_ = Control(kQualityPage, kBalanceSlider);
    ASSERT_NE(button_, nullptr);
    ASSERT_NE(balance_, nullptr);
    ASSERT_NE(button_->window, nullptr);
    balance_->modelNode = &number_.node;
    ShtSetControlSettingValue(context_, balance_, 0);
  }
  // No timer of the button is left: the clock moves on and nothing steps any more.
  void ExpectTimerGone() {
    const LONG before = SettingOf(balance_);
    WinplatUserAdvanceClock(1000);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, button_->window, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    PumpMessages();
    EXPECT_EQ(SettingOf(balance_), before);
  }
  FixtureNumber number_{-1000, 1000};
  ControlRecord* button_ = nullptr;
  ControlRecord* balance_ = nullptr;
};

// A tap shorter than the delay gives one step; a hold of one second gives the first step and one
// for each of the 4th to 10th ticks.
TEST_F(HoldTest, HoldingRepeatsAfterTheDelay) {
  struct Case {
    int ticks;
    LONG steps;
  } cases[] = {{0, 1}, {3, 1}, {4, 2}, {10, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    ShtSetControlSettingValue(context_, balance_, 0);
    Hold(button_->window, Ticks(c.ticks));
    EXPECT_EQ(SettingOf(balance_), c.steps);
    ExpectTimerGone();
  }
}

// Leaving the button stops the repetition and coming back resumes it.
TEST_F(HoldTest, LeavingTheButtonPausesTheRepetition) {
  std::vector<std::function<void()>> steps = Ticks(5);  // ticks 4 and 5 step
  HWND button = button_->window;
  steps.push_back([button] {
    POINT away{-40, -40};
    WinplatMouseMove(button, &away);
  });
  for (auto& t : Ticks(3)) steps.push_back(t);
  steps.push_back([button] { WinplatMouseMove(button, nullptr); });
  for (auto& t : Ticks(2)) steps.push_back(t);
  Hold(button, steps);
  EXPECT_EQ(SettingOf(balance_), 1 + 2 + 2);
}

// The space key presses and releases the button like the mouse.
TEST_F(HoldTest, SpaceKeyHoldsTheButton) {
  SetFocus(button_->window);
  IdleSteps steps{Ticks(5)};
  HWND button = button_->window;
  steps.steps.push_back([button] { WinplatKeyUp(button, VK_SPACE); });
  WinplatSetIdleHook(RunIdleStep, &steps);
  WinplatKeyDown(button, VK_SPACE);
  PumpMessages();
  WinplatSetIdleHook(nullptr, nullptr);
  EXPECT_EQ(steps.next, steps.steps.size());
  EXPECT_EQ(SettingOf(balance_), 3);
  ExpectTimerGone();
}

// The hold always ends: a quit request (passed on to the outer loop), the button's destruction,
// or the loss of the focus ends it with its timer gone.
TEST_F(HoldTest, QuitDestructionAndFocusLossEndTheHold) {
  HWND button = button_->window;
  IdleSteps quit{{[] { WinplatUserAdvanceClock(100); }, [] { PostQuitMessage(3); }}};
  WinplatSetIdleHook(RunIdleStep, &quit);
  WinplatMouseButton(button, nullptr, TRUE);
  MSG msg;
  if (quit.next == 0) {  // the press was queued: its start message runs the hold here
    ASSERT_TRUE(PeekMessageW(&msg, button, kMsgRepeatButton, kMsgRepeatButton, PM_REMOVE));
    DispatchMessageW(&msg);
  }
  WinplatSetIdleHook(nullptr, nullptr);
  EXPECT_EQ(quit.next, 2u);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  ExpectTimerGone();
  WinplatMouseButton(button, nullptr, FALSE);
  PumpMessages();

  HWND other = Control(kQualityPage, kBrightnessSlider)->window;
  ASSERT_NE(other, nullptr);
  ShtSetControlSettingValue(context_, balance_, 0);
  Hold(button, {[other] { SetFocus(other); }}, false);
  EXPECT_EQ(SettingOf(balance_), 1);
  ExpectTimerGone();
  WinplatMouseButton(button, nullptr, FALSE);
  PumpMessages();

  ShtSetControlSettingValue(context_, balance_, 0);
  Hold(button, {[button] { DestroyWindow(button); }}, false);
  EXPECT_FALSE(IsWindow(button));
  EXPECT_EQ(SettingOf(balance_), 1);
}

// A right press during the hold ends it, and so does losing the capture; the timer goes with it.
TEST_F(HoldTest, RightPressAndCaptureLossEndTheHold) {
  HWND button = button_->window;
  struct Case {
    const char* name;
    std::function<void()> end;
  } cases[] = {{"right press", [button] { WinplatRightClick(button, nullptr); }},
               {"capture lost", [button] {
                  ASSERT_EQ(GetCapture(), button);
                  ReleaseCapture();
                }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShtSetControlSettingValue(context_, balance_, 0);
    std::vector<std::function<void()>> steps = Ticks(4);  // the press and the 4th tick step
    steps.push_back(c.end);
    Hold(button, steps, false);
    EXPECT_EQ(SettingOf(balance_), 2);
    ExpectTimerGone();
    WinplatMouseButton(button, nullptr, FALSE);
    PumpMessages();
  }
}

// --- Printer picture --------------------------------------------------------------------------------

class PrinterPictureTest : public SubclassTest {
 protected:
  void SetUp() override {
    SubclassTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(OpenPage(kBasicPage), nullptr);
    picture_ = Control(kBasicPage, kPrinterPicture);
    source_ = Control(kBasicPage, kSourceCombo);
    output_ = Control(kBasicPage, kOutputCombo);
    ASSERT_NE(picture_, nullptr);
    ASSERT_NE(source_, nullptr);
    ASSERT_NE(output_, nullptr);
    ASSERT_NE(picture_->window, nullptr);
    FillCombo(source_, {1, 2, 3, 5, 169, 4});
    FillCombo(output_, {24, 25, 26, 27});
  }
  // The centre of the k-th input (or output) spot, in the picture's client coordinates.
  static POINT Spot(LONG k, bool output = false) { return POINT{16 * k + 8, output ? 14 : 4}; }
  ControlRecord* picture_ = nullptr;
  ControlRecord* source_ = nullptr;
  ControlRecord* output_ = nullptr;
};

// Every placeholder spot lies inside the picture and its keys are the values of the paper-source
// and output-tray items of the model description, in order.
TEST_F(PrinterPictureTest, PlaceholderSpotsCoverThePicture) {
  RECT client{};
  GetClientRect(picture_->window, &client);
  for (BOOL right : {FALSE, TRUE}) {
    for (const HotSpotRow* table : {BaseGetTrayHotSpotTable(context_, right), BaseGetOutputHotSpotTable(context_, right)}) {
      for (const HotSpotRow* row = table; row->key != 0; ++row) {
        const LONG far = right ? -row->rect.right : row->rect.right;
        EXPECT_LE(far, client.right) << row->key;
        EXPECT_LE(row->rect.bottom, client.bottom) << row->key;
      }
    }
  }
  std::vector<WORD> keys;
  for (const HotSpotRow* row = BaseGetTrayHotSpotTable(context_); row->key != 0; ++row) keys.push_back(row->key);
  EXPECT_EQ(keys, (std::vector<WORD>{1, 2, 3, 5, 169, 4}));
}

// A click on a spot selects its tray in the combo and tells the sheet; output spots select in the
// output combo; with the tray lock only the locked tray is taken.
TEST_F(PrinterPictureTest, ClickOnASpotSelectsItsTray) {
  POINT at = Spot(2);
  WinplatUserLogClear();
  WinplatClick(picture_->window, &at);
  PumpMessages();
  EXPECT_EQ(SelectedData(source_), 3);
  EXPECT_GE(ChangedSends(), 1u);
  at = Spot(1, true);
  WinplatClick(picture_->window, &at);
  PumpMessages();
  EXPECT_EQ(SelectedData(output_), 25);

  CfgSetSettingValue(context_, kSetLock000InfoBitTray, 1);
  CfgSetSettingValue(context_, kSetLock001Info, CfgGetSettingValue(context_, kSetDefaultSource));
  ContextSettingItem* item = nullptr;
  CfgGetSettingValue(context_, kSetDefaultSource, &item);
  const ULONG_PTR locked = CfgMapRawToOptionValue(context_, item, CfgGetSettingValue(context_, kSetLock001Info));
  FillCombo(source_, {1, 2, 3, 5, 169, 4});
  for (LONG k = 0; k < 6; ++k) {
    at = Spot(k);
    WinplatClick(picture_->window, &at);
    PumpMessages();
  }
  EXPECT_EQ(SelectedData(source_), LPARAM(locked));
}

// The hand shows over a spot and the old cursor comes back after it; a grey source combo leaves
// the input spots cold.
TEST_F(PrinterPictureTest, HandShowsOverSpotsOnly) {
  ASSERT_NE(Engine().handCursor, nullptr);
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(arrow);
  POINT at = Spot(1);
  WinplatMouseMove(picture_->window, &at);
  EXPECT_EQ(GetCursor(), Engine().handCursor);
  EXPECT_EQ(picture_->tipTextId, 2);  // the tray's value names its tip
  POINT cold{200, 5};
  WinplatMouseMove(picture_->window, &cold);
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(picture_->tipTextId, 0);

  EnableWindow(source_->window, FALSE);
  WinplatMouseMove(picture_->window, &at);
  EXPECT_EQ(GetCursor(), arrow);
  at = Spot(1, true);
  WinplatMouseMove(picture_->window, &at);
  EXPECT_EQ(GetCursor(), Engine().handCursor);  // the output spots still work
  EnableWindow(source_->window, TRUE);
}

// The picture placed against the right side of its page counts its spots from its right edge.
TEST_F(PrinterPictureTest, RightEdgePictureCountsFromItsRightEdge) {
  picture_->controlId = 3203;  // the same picture, as the right-side one
  RECT client{};
  GetClientRect(picture_->window, &client);
  POINT at{client.right - (16 * 2 + 8), 4};  // the third input spot from the right
  WinplatClick(picture_->window, &at);
  PumpMessages();
  EXPECT_EQ(SelectedData(source_), 3);
  at = POINT{client.right - 8, 14};  // the first output spot
  WinplatClick(picture_->window, &at);
  PumpMessages();
  EXPECT_EQ(SelectedData(output_), 24);
  at = POINT{8, 4};  // the left end is past the spots
  FillCombo(source_, {1, 2, 3, 5, 169, 4});
  WinplatClick(picture_->window, &at);
  PumpMessages();
  EXPECT_EQ(SelectedData(source_), -1);
  picture_->controlId = kPrinterPicture;
}

// --- Picture partners ----------------------------------------------------------------------------

// A picture partnered with a radio group selects the next usable button of the group after the
// selected one, wrapping; with the group's other button grey the click passes on. Partnered with
// a check box it toggles the box, unless the box is grey or hidden.
TEST_F(SubclassTest, PictureClickStepsItsPartner) {
  constexpr WORD kOrientationPicture = 20631, kPortrait = 2026, kLandscape = 2027, kCheck = 20618;
  ASSERT_NE(OpenPage(kBasicPage), nullptr);
  ControlRecord* picture = Control(kBasicPage, kOrientationPicture);
  ControlRecord* portrait = Control(kBasicPage, kPortrait);
  ControlRecord* landscape = Control(kBasicPage, kLandscape);
  ControlRecord* check = Control(kBasicPage, kCheck);
  ASSERT_TRUE(picture != nullptr && portrait != nullptr && landscape != nullptr && check != nullptr);
  ASSERT_NE(picture->window, nullptr);
  ASSERT_EQ(picture->partner, 0);  // the control table gives pictures no partner
  ShowWindow(picture->window, SW_SHOW);
  auto click = [&] {
    WinplatClick(picture->window, nullptr);
    PumpMessages();
  };
  picture->partner = SHORT(portrait->nameNumber);
  ShtSetControlSettingValue(context_, portrait, kPortrait);
  click();
  EXPECT_EQ(SettingOf(portrait), kLandscape);
  click();
  EXPECT_EQ(SettingOf(portrait), kPortrait);  // wraps to the first
  EnableWindow(landscape->window, FALSE);
  click();
  EXPECT_EQ(SettingOf(portrait), kPortrait);
  EnableWindow(landscape->window, TRUE);

  picture->partner = SHORT(kCheck);
  const LONG before = SettingOf(check);
  click();
  EXPECT_EQ(SettingOf(check), before == 0 ? 1 : 0);
  for (int hide : {0, 1}) {
    SCOPED_TRACE(hide);
    if (hide != 0) ShowWindow(check->window, SW_HIDE);
    else EnableWindow(check->window, FALSE);
    click();
    EXPECT_EQ(SettingOf(check), before == 0 ? 1 : 0);
    ShowWindow(check->window, SW_SHOW);
    EnableWindow(check->window, TRUE);
  }
}

// A picture's partner on another page, shown and enabled there while that page is not the tab the
// user looks at (its windows are not visible): the picture is hot over its values all the same.
TEST_F(SubclassTest, APictureWhosePartnerSitsOnAnotherPageIsHot) {
  constexpr WORD kOrientationPicture = 20631, kOtherPage = 1003, kPartnerOnOtherPage = 2078;
  ASSERT_NE(OpenPage(kBasicPage), nullptr);
  ASSERT_NE(Engine().handCursor, nullptr);
  ControlRecord* picture = Control(kBasicPage, kOrientationPicture);
  ControlRecord* partner = Control(kOtherPage, kPartnerOnOtherPage);
  ASSERT_TRUE(picture != nullptr && partner != nullptr);
  ASSERT_EQ(CfgFindControlById(context_, nullptr, kPartnerOnOtherPage), partner);
  // The other tab: its page window hidden, the partner's window shown and enabled on it.
  HWND otherTab = CreateWindowExW(0, u"STATIC", u"", WS_CHILD, 0, 0, 100, 100, sheet_, nullptr, nullptr, nullptr);
  HWND partnerWindow =
      CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, otherTab, nullptr, nullptr, nullptr);
  ASSERT_FALSE(IsWindowVisible(partnerWindow));
  partner->window = partnerWindow;
  partner->state = 0;
  // The picture stands for one value, whose picture is placed at the control's top left.
  ValueEntry value{};
  value.code = 6002;
  DescriptionItemNode node{};
  node.type = kMdlTypePickOne;
  node.values = reinterpret_cast<uint64_t>(&value);
  picture->modelNode = &node;
  picture->partner = SHORT(kPartnerOnOtherPage);
  ShowWindow(picture->window, SW_SHOW);
  EnableWindow(picture->window, TRUE);
  picture->state = 0;
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(arrow);
  POINT over{4, 4};
  WinplatMouseMove(picture->window, &over);
  const HCURSOR shown = GetCursor();
  // Greyed by its state, the partner makes the picture cold.
  partner->state = 0x4;
  WinplatMouseMove(picture->window, &over);
  const HCURSOR greyed = GetCursor();
  partner->window = nullptr;
  picture->modelNode = nullptr;
  picture->partner = 0;
  DestroyWindow(otherTab);
  EXPECT_EQ(shown, Engine().handCursor);
  EXPECT_EQ(greyed, arrow);
}

// --- Hover tip -----------------------------------------------------------------------------------

// The tip of an ordinary control: armed by the pointer, shown a second later without activation,
// pale yellow, text + 8 by text + 6; a commit takes it away.
TEST_F(SubclassTest, TipShowsAfterOneSecondAndGoesWithACommit) {
  ASSERT_NE(OpenPage(kBasicPage), nullptr);
  ShowWindow(sheet_, SW_SHOW);
  ControlRecord* copies = Control(kBasicPage, kCopiesEdit);
  ASSERT_NE(copies, nullptr);
  WCHAR text[256] = {};
  DWORD tipId = 0;
  for (DWORD id : {370u, 371u, 1u, 2u}) {
    if (StoLoadResourceString(context_, id, text, 256, TRUE) != 0 && text[0] != 0) {
      tipId = id;
      break;
    }
  }
  ASSERT_NE(tipId, 0u);
  copies->tipTextId = WORD(tipId);
  SetFocus(Control(kBasicPage, kSourceCombo)->window);
  WinplatMouseMove(copies->window, nullptr);
  ASSERT_NE(Tip().window, nullptr);
  EXPECT_FALSE(IsWindowVisible(Tip().window));
  EXPECT_EQ(ShtGetHoverTipControl(context_), copies);
  WinplatUserAdvanceClock(999);
  PumpMessages();
  EXPECT_FALSE(IsWindowVisible(Tip().window));
  WinplatUserAdvanceClock(1);
  PumpMessages();
  ASSERT_TRUE(IsWindowVisible(Tip().window));
  EXPECT_NE(GetActiveWindow(), Tip().window);
  RECT tip{};
  GetWindowRect(Tip().window, &tip);
  RECT edit{};
  GetWindowRect(copies->window, &edit);
  EXPECT_EQ(tip.left, edit.left);
  EXPECT_EQ(tip.top, edit.bottom + 4);
  EXPECT_EQ(WinplatGetWindowPixel(Tip().window, 3, 3) & 0xFFFFFF, 0xD8FFFFu);
  const std::string png = (std::filesystem::temp_directory_path() / "wenx_hover_tip.png").string();
  EXPECT_TRUE(WinplatSaveWindowImage(Tip().window, png.c_str()));
  // Uncovered again, it paints itself, not its class's title.
  InvalidateRect(Tip().window, nullptr, TRUE);
  UpdateWindow(Tip().window);
  EXPECT_EQ(WinplatGetWindowPixel(Tip().window, 3, 3) & 0xFFFFFF, 0xD8FFFFu);

  // Moving over the same control keeps the tip.
  HWND shown = Tip().window;
  POINT corner{1, 1};
  WinplatMouseMove(copies->window, &corner);
  EXPECT_EQ(Tip().window, shown);
  // A commit removes it and repaints the page under it.
  WinplatUserLogClear();
  ShtCommitControlValue(context_, Page(kBasicPage), copies, 0, 0);
  EXPECT_EQ(Tip().window, nullptr);
  EXPECT_FALSE(IsWindow(shown));
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, page_, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

// A removal request takes a tip that is still pending, not only a shown one: with the pointer
// still on the control, the second that follows the commit, the page's repaint or a command
// brings no tip up.
TEST_F(SubclassTest, APendingTipGoesWithEveryRemovalRequest) {
  ASSERT_NE(OpenPage(kBasicPage), nullptr);
  ShowWindow(sheet_, SW_SHOW);
  ControlRecord* copies = Control(kBasicPage, kCopiesEdit);
  ASSERT_NE(copies, nullptr);
  copies->tipTextId = 370;
  struct Case {
    const char* name;
    std::function<void()> remove;
  } cases[] = {
      {"commit", [&] { ShtCommitControlValue(context_, Page(kBasicPage), copies, 0, 0); }},
      {"repaint of the page", [&] { SendMessageW(page_, WM_ERASEBKGND, 0, 0); }},
      {"help request", [&] { SendMessageW(page_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page_), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFocus(Control(kBasicPage, kSourceCombo)->window);
    POINT at{2 + LONG(&c - cases), 2};  // a new point each time, so that the tip is armed anew
    WinplatMouseMove(copies->window, &at);
    ASSERT_NE(Tip().window, nullptr);
    ASSERT_NE(Tip().timer, 0u);
    c.remove();
    EXPECT_EQ(Tip().window, nullptr);
    EXPECT_EQ(Tip().timer, 0u);
    WinplatUserAdvanceClock(1000);
    PumpMessages();
    EXPECT_EQ(Tip().window, nullptr);
  }
}

// The timer shows the tip only while the cursor is over its control and the focus is on one of
// the control's siblings.
TEST_F(SubclassTest, TipShowsOnlyWithTheCursorInsideAndTheFocusOnASibling) {
  ASSERT_NE(OpenPage(kBasicPage), nullptr);
  ShowWindow(sheet_, SW_SHOW);
  ControlRecord* copies = Control(kBasicPage, kCopiesEdit);
  ControlRecord* source = Control(kBasicPage, kSourceCombo);
  ASSERT_TRUE(copies != nullptr && source != nullptr);
  copies->tipTextId = 370;
  RECT edit{};
  GetWindowRect(copies->window, &edit);
  POINT anchor{edit.left, edit.bottom + 4};
  ScreenToClient(page_, &anchor);
  struct Case {
    bool cursorInside;
    bool focusOnSibling;
    bool shown;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursorInside << c.focusOnSibling);
    // The focus moves first: its change notices are commands, which remove a pending tip.
    SetFocus(c.focusOnSibling ? source->window : sheet_);
    ShtRemoveHoverTip(context_, Page(kBasicPage));
    ASSERT_EQ(Tip().window, nullptr);
    WinplatMouseMove(c.cursorInside ? copies->window : source->window, nullptr);
    ShtUpdateControlTip(context_, copies, page_, anchor.x, anchor.y);
    ASSERT_NE(Tip().window, nullptr);
    WinplatUserAdvanceClock(1000);
    PumpMessages();
    ASSERT_NE(Tip().window, nullptr);
    EXPECT_EQ(IsWindowVisible(Tip().window) != FALSE, c.shown);
  }
}

// The preset comments of the icon-list fixture: reading one loads the preset's settings (here
// the copies), as the settings reader does; the third preset has no comment.
DWORD ReadFixtureComment(DriverContext* context, const ControlRecord*, LONG position, DWORD part, WCHAR* buffer,
                         DWORD capacity) {
  CfgSetOptionValue(context, 12, 99);
  const std::u16string text = part != 2 || position == 2 ? u"" : position == 1 ? u"first\\nsecond" : u"only";
  if (capacity == 0 || text.size() >= capacity) return 0;
  std::copy(text.begin(), text.end() + 1, buffer);
  return text.empty() ? 0 : 1;
}

// Over an icon list the tip shows the comment of the preset in the cell column under the pointer,
// with its "\n" pairs as line breaks; moving within a column keeps the tip, a new column re-arms
// it, and an empty comment gives none. The settings the comment's reading changed come back.
TEST_F(SubclassTest, IconListTipShowsThePresetCommentOfTheCellColumn) {
  constexpr WORD kPresetPage = 1001, kIconList = 2001;
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* icons = Control(kPresetPage, kIconList);
  ASSERT_NE(icons, nullptr);
  ASSERT_NE(icons->window, nullptr);
  const ControlSizeRow* cell = ShtFindControlItemSize(kIconList);
  ASSERT_NE(cell, nullptr);
  RECT client{};
  GetClientRect(icons->window, &client);
  ASSERT_GE(client.right, 3 * cell->width);
  SendMessageW(icons->window, LB_RESETCONTENT, 0, 0);
  for (const char16_t* key : {u"PresetList0", u"PresetList1", u"PresetList2"})
    SendMessageW(icons->window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key));
  DialogServices services{};
  services.readPresetListEntry = ReadFixtureComment;
  ShtSetServices(&services);
  const ULONG_PTR copies = CfgGetOptionValue(context_, 12);
  auto tipText = [&] {
    WCHAR text[64] = {};
    if (Tip().window != nullptr) GetWindowTextW(Tip().window, text, 64);
    return std::u16string(text);
  };
  POINT at{2, 5};
  WinplatMouseMove(icons->window, &at);
  HWND first = Tip().window;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tipText(), u"only");
  at.x = cell->width - 3;
  WinplatMouseMove(icons->window, &at);
  EXPECT_EQ(Tip().window, first);
  at.x = cell->width + 2;
  WinplatMouseMove(icons->window, &at);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(tipText(), u"first\r\nsecond");
  at.x = 2 * cell->width + 2;
  WinplatMouseMove(icons->window, &at);
  EXPECT_EQ(Tip().window, nullptr);
  EXPECT_EQ(CfgGetOptionValue(context_, 12), copies);
  ShtSetServices(nullptr);
}

// Near the right edge with the taskbar on the right, the tip opens to the left of its anchor.
TEST_F(SubclassTest, TipStaysLeftOfTheTaskbar) {
  WinplatSetSystemMetric(SM_CXSCREEN, 800);
  WinplatSetSystemMetric(SM_CYSCREEN, 600);
  WNDCLASSW bar{};
  bar.lpfnWndProc = DefWindowProcW;
  bar.lpszClassName = u"Shell_TrayWnd";
  RegisterClassW(&bar);
  HWND taskbar = CreateWindowExW(0, u"Shell_TrayWnd", u"", WS_POPUP, 760, 0, 40, 600, nullptr, nullptr, nullptr,
                                 nullptr);
  ASSERT_NE(taskbar, nullptr);
  ASSERT_NE(OpenPage(kBasicPage), nullptr);
  ControlRecord* copies = Control(kBasicPage, kCopiesEdit);
  ASSERT_NE(copies, nullptr);
  copies->tipTextId = 370;
  struct Case {
    LONG anchorX;  // screen x of the anchor
  } cases[] = {{740}, {100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchorX);
    POINT at{c.anchorX, 300};
    ScreenToClient(page_, &at);
    ShtUpdateControlTip(context_, copies, page_, at.x, at.y);
    ASSERT_NE(Tip().window, nullptr);
    RECT tip{};
    GetWindowRect(Tip().window, &tip);
    const LONG width = tip.right - tip.left - 8;
    if (c.anchorX + width + 16 > 760)
      EXPECT_EQ(tip.left, std::max<LONG>(760 - width - 16, 16));
    else
      EXPECT_EQ(tip.left, c.anchorX);
  }
  DestroyWindow(taskbar);
}

// --- Lock badge ---------------------------------------------------------------------------------

// The pointer over a badge shows the hand and takes the capture; leaving releases both; a click
// explains the restriction in an information box owned by the control, captioned with the printer.
TEST_F(SubclassTest, LockBadgeExplainsTheRestriction) {
  ASSERT_EQ(WritePlaceholderCommonLibrary(PrnGetCommonResourceDllPath(context_)), 1);
  ASSERT_NE(OpenPage(kBasicPage), nullptr);
  ControlRecord* source = Control(kBasicPage, kSourceCombo);
  ASSERT_NE(source, nullptr);
  source->restrictionMessageId = 370;
  HWND badge = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | SS_BITMAP, 0, 0,
                               20, 20, page_, nullptr, nullptr, nullptr);
  ASSERT_NE(badge, nullptr);
  SetWindowLongPtrW(badge, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(source));
  ShtSubclassLockBadge(badge);
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(arrow);
  POINT inside{5, 5};
  WinplatMouseMove(badge, &inside);
  EXPECT_EQ(GetCursor(), Engine().handCursor);
  EXPECT_EQ(GetCapture(), badge);
  POINT outside{60, 60};
  WinplatMouseMove(badge, &outside);
  EXPECT_NE(GetCapture(), badge);
  EXPECT_EQ(GetCursor(), arrow);

  WCHAR expected[256] = {};
  StoLoadResourceString(context_, 370, expected, 256, TRUE);
  WinplatScriptClear();
  ASSERT_TRUE(WinplatScriptLoad("answer IDOK\n", nullptr, 0));
  WinplatUiLogClear();
  WinplatClick(badge, &inside);
  PumpMessages();
  EXPECT_EQ(WinplatScriptRemaining(), 0u);
  bool seen = false;
  for (const std::string& line : UiLogLines())
    if (line.find("message box:") != std::string::npos && line.find("caption \"Desk\"") != std::string::npos &&
        line.find("style 0x40") != std::string::npos)
      seen = true;  // MB_ICONINFORMATION, captioned with the printer's name
  EXPECT_TRUE(seen);
  // The badge paints its picture, and its focus rectangle only in the first paint after it got
  // the focus.
  SetFocus(badge);
  ASSERT_EQ(GetFocus(), badge);
  std::vector<bool> focusRects;
  for (int paint = 0; paint < 2; ++paint) {
    InvalidateRect(badge, nullptr, TRUE);
    WinplatGdiClearCallLog();
    WinplatGdiLogCalls(TRUE);
    UpdateWindow(badge);
    WinplatGdiLogCalls(FALSE);
    std::string log(WinplatGdiCallLog(nullptr, 0) + 1, '\0');
    WinplatGdiCallLog(log.data(), ULONG(log.size()));
    focusRects.push_back(log.find("DrawFocusRect") != std::string::npos);
  }
  EXPECT_EQ(focusRects, (std::vector<bool>{true, false}));
  const COLORREF ground = WinplatGetWindowPixel(badge, 0, 0);
  int painted = 0;
  for (int y = 2; y < 18; ++y)
    for (int x = 2; x < 18; ++x) painted += WinplatGetWindowPixel(badge, x, y) != ground ? 1 : 0;
  EXPECT_GT(painted, 20);
  const std::string png = (std::filesystem::temp_directory_path() / "wenx_lock_badge.png").string();
  EXPECT_TRUE(WinplatSaveWindowImage(badge, png.c_str()));
}

}  // namespace
