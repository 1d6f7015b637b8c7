// The edit kinds on pages of the engine: text and numeric edits, spinners, sliders and the track
// bar, driven by the scripted user with real messages.
#include <cstdint>
#include <string>

#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "model/model_blob.h"
#include "sheets/bitmap_paint.h"
#include "kinds_test_support.h"
#include "sheets/page_refresh.h"
#include "store/display_texts.h"
#include "winplat/gdi_host.h"
#include "core/languages.h"

namespace {

constexpr LONG kMax32 = INT32_MAX;

constexpr WORD kPresetPage = 1001, kPresetCopiesEdit = 20579, kBasicPage = 1002, kCopiesEdit = 20633, kCopiesSpin = 20634;
constexpr WORD kFreeSizePage = 1017, kLengthEdit = 2220, kLengthSpin = 2221;
constexpr WORD kQualityPage = 1038, kBrightnessSlider = 2264;
constexpr WORD kAuthPage = 4022, kUserEdit = 3003, kPasswordEdit = 3006;

// --- Parsing a typed number ----------------------------------------------------------------------

TEST(ParseDecimalText, ScalesByTheDivisorAndSaturates) {
  struct Case {
    const char16_t* text;
    LONG divisor;
    char16_t separator;
    LONG expected;
  } cases[] = {
      {u"12,5", 10, u',', 125},   // a decimal-comma language
      {u"12,5", 10, u'.', 120},   // elsewhere the comma ends the number
      {u"12", 10, u'.', 120},
      {u"-3", 10, u'.', -30},
      {u"abc", 10, u'.', 0},
      {u"", 100, u'.', 0},
      {u"x7", 10, u'.', 70},
      {u"1.234", 100, u'.', 123},  // decimals past the divisor's are not read
      {u"1.2", 100, u'.', 120},
      {u"7", 0, u'.', 7},
      {u"7.9", 1, u'.', 7},
      {u" - 42 mm", 1, u'.', -42},
      {u"1234567890123456789012345678901234567890", 1, u'.', kMax32},
      {u"-1234567890123456789012345678901234567890", 10, u'.', -kMax32},
      {u"214748364.7", 10, u'.', kMax32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    EXPECT_EQ(ShtParseDecimalTextWith(reinterpret_cast<const WCHAR*>(c.text), c.divisor, c.separator), c.expected);
  }
  EXPECT_EQ(ShtParseDecimalTextWith(nullptr, 10, u'.'), 0);
}

// What a numeric edit shows reads back as the same value, for any divisor a record may carry: a
// divisor that is not a power of ten is shown and read as a plain number.
TEST(ParseDecimalText, ReadsBackWhatTheFormatterWrote) {
  for (LONG divisor : {1, 10, 100, 1000, 2, 5, 20, 25, 50}) {
    for (LONG value : {0, 7, 100, 1234, -250}) {
      SCOPED_TRACE(std::to_string(divisor) + " " + std::to_string(value));
      WCHAR text[32] = {};
      ASSERT_NE(StoFormatFixedPoint(text, 32, divisor, value, nullptr), 0u);
      EXPECT_EQ(ShtParseDecimalTextWith(text, divisor, u'.'), value);
    }
  }
}

TEST(FlatSlider, ThumbEdgeFollowsThePosition) {
  struct Case {
    LONG width, arrow, position, minimum, maximum, left;
  } cases[] = {
      {200, 16, -50, -50, 50, 16},       // at the minimum: right after the left arrow
      {200, 16, 50, -50, 50, 168},       // at the maximum: right before the right arrow
      {200, 16, 0, -50, 50, 16 + 76},    // (200 - 32 - 16) * 50 / 100
      {100, 10, 1, 0, 3, 10 + 23},       // truncated
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShtGetFlatSliderThumbLeft(c.width, c.arrow, c.position, c.minimum, c.maximum), c.left) << c.position;
}

class EditKindsTest : public KindsPageTest {
 protected:
  // The model gives the user name the ASCII class, which takes letters and digits only: blanks and
  // line breaks need a record of the same length without it (put back by the test's end).
  void AllowAnyCharacter(ControlRecord* edit) {
    savedNode_ = edit->modelNode;
    node_ = MdlReadRecord<DescriptionItemNode>(edit->modelNode);
    record_ = MdlReadRecord<StringValueRecord>(reinterpret_cast<const void*>(node_.values));
    record_.charClass = 0;
    node_.values = reinterpret_cast<uint64_t>(&record_);
    edit->modelNode = &node_;
    edited_ = edit;
  }
  void TearDown() override {
    if (page_ != nullptr) DestroyWindow(page_);
    page_ = nullptr;
    if (edited_ != nullptr) edited_->modelNode = savedNode_;
    KindsPageTest::TearDown();
  }
  DescriptionItemNode node_{};
  StringValueRecord record_{};
  const void* savedNode_ = nullptr;
  ControlRecord* edited_ = nullptr;
};

// The separator follows the display language: ',' where it writes a decimal comma.
TEST_F(EditKindsTest, TheLanguageChoosesTheSeparator) {
  struct Case {
    DWORD language;
    LONG expected;
  } cases[] = {{1, 120}, {3, 125}};
  for (const Case& c : cases) {
    CfgSetSettingValue(context_, 169, c.language);
    ASSERT_EQ(CfgIsDecimalCommaLanguage(context_) != FALSE, c.language == 3);
    EXPECT_EQ(ShtParseDecimalText(context_, u"12,5", 10), c.expected) << c.language;
  }
}

// --- Numeric edit and spinner ----------------------------------------------------------------------

// The copies edit of the preset page (record 1-999): typing stores the number as it is typed.
// Leaving it, the model's alert judges a number past the record (the box is deferred to the page's
// next message), so it stays as typed; read through the same record without the model's rules, the
// edit keeps the number within the record's limits and shows what was kept.
TEST_F(EditKindsTest, CopiesEditStoresTypedNumbersAndClampsThemWhenLeftWithoutAnAlert) {
  ASSERT_NE(OpenPage(kPresetPage), nullptr);
  ControlRecord* edit = Control(kPresetPage, kPresetCopiesEdit);
  ASSERT_NE(edit, nullptr);
  TypeOver(edit->window, u"5");
  EXPECT_EQ(Value(kSetCopies), 5);
  EXPECT_EQ(Text(edit->window), u"5");  // the typed text stays while it is the stored value
  EXPECT_EQ(module_.Count(39), 1u);

  const void* modelNode = edit->modelNode;
  DescriptionItemNode bare = kinds_test::NodeWithoutRules(context_, edit);
  struct Case {
    bool modelRules;
    const char16_t* typed;
    LONG whileTyping, kept;
    const char16_t* shown;
  } cases[] = {{false, u"5000", 5000, 999, u"999"}, {false, u"0", 0, 1, u"1"}, {false, u"12", 12, 12, u"12"},
               {true, u"5000", 5000, 5000, u"5000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.whileTyping << (c.modelRules ? " with the model's alert" : " without"));
    edit->modelNode = c.modelRules ? modelNode : &bare;
    TypeOver(edit->window, reinterpret_cast<const WCHAR*>(c.typed));
    EXPECT_EQ(Value(kSetCopies), c.whileTyping);  // stored as typed until the edit is left
    ShtDispatchControlMessage(context_, Page(kPresetPage), edit, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(Value(kSetCopies), c.kept);
    EXPECT_EQ(Text(edit->window), std::u16string(c.shown));
  }
  edit->modelNode = modelNode;
}

// The spinner of the basic page steps within its range, stores without a check, tells the sheet
// and repaints its buddy edit.
TEST_F(EditKindsTest, SpinnerStepsTellsTheSheetAndRepaintsItsBuddy) {
  ASSERT_NE(OpenPage(kBasicPage), nullptr);
  ControlRecord* edit = Control(kBasicPage, kCopiesEdit);
  ControlRecord* spin = Control(kBasicPage, kCopiesSpin);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(Text(edit->window), u"1");
  WinplatUserLogClear();
  WinplatScroll(spin->window, SB_LINEUP, 0);
  PumpMessages();
  EXPECT_EQ(Value(kSetCopies), 2);
  EXPECT_GE(ChangedSends(), 1u);
  WINPLAT_USER_LOG_ENTRY entries[8];
  EXPECT_GE(WinplatUserLogRead(WINPLAT_LOG_DISPATCH, edit->window, WM_PAINT, WM_PAINT, entries, 8), 1u);
  SendMessageW(page_, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), reinterpret_cast<LPARAM>(spin->window));
  EXPECT_EQ(Value(kSetCopies), 40);
  SendMessageW(page_, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0xFFF6), reinterpret_cast<LPARAM>(spin->window));
  EXPECT_EQ(Value(kSetCopies), -10);  // the signed high word
  SendMessageW(spin->window, SBM_SETPOS, 100, TRUE);
  SendMessageW(page_, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(spin->window));
  EXPECT_EQ(Value(kSetCopies), 100);  // the range ends at 100 without a record
}

// A spinner without a record runs from -100 to 100; a module may replace the range; a grey spinner
// is disabled.
TEST_F(EditKindsTest, SpinnerRangeWithoutRecordAndFromTheModule) {
  ASSERT_NE(OpenPage(kBasicPage), nullptr);
  ControlRecord* spin = Control(kBasicPage, kCopiesSpin);
  ASSERT_NE(spin, nullptr);
  ControlRecord bare = *spin;
  bare.modelNode = nullptr;
  ASSERT_EQ(ShtInitSpinner(context_, Page(kBasicPage), &bare), 1);
  INT low = 0, high = 0;
  GetScrollRange(spin->window, SB_CTL, &low, &high);
  EXPECT_EQ(low, -100);
  EXPECT_EQ(high, 100);
  module_.spinnerMaximum = 30;
  module_.spinnerMinimum = 3;
  ShtInitSpinner(context_, Page(kBasicPage), spin);
  GetScrollRange(spin->window, SB_CTL, &low, &high);
  EXPECT_EQ(low, 3);
  EXPECT_EQ(high, 30);
  spin->state = 4;
  ShtShowSpinnerValue(context_, Page(kBasicPage), spin);
  EXPECT_FALSE(IsWindowEnabled(spin->window));
  const LONG before = Value(kSetCopies);
  SendMessageW(page_, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(spin->window));
  EXPECT_EQ(Value(kSetCopies), before);  // a grey spinner does not step
  spin->state = 0;
}

// The custom-size length: one decimal in millimetres, two in inches after the unit changes;
// keystrokes that make the length unstorable are undone; a length outside the dialog's range is
// set to the range end when the edit is left.
TEST_F(EditKindsTest, LengthEditShowsTheDisplayUnitAndRefusesUnstorableLengths) {
  // The initialised printer takes its unit from the locale; the test starts in millimetres.
  CfgSetSettingValue(context_, kSetDspUnit, 0);
  ASSERT_NE(OpenPage(kFreeSizePage), nullptr);
  ControlRecord* edit = Control(kFreeSizePage, kLengthEdit);
  ASSERT_NE(edit, nullptr);
  // A template's own text is no typed value.
  SetWindowTextW(edit->window, u"");
  ShtShowControlValue(context_, Page(kFreeSizePage), edit);
  const LONG stored = Value(kSetFreeSizeLength);
  WCHAR expected[32];
  StoFormatFixedPoint(expected, 32, 10, CfgToDisplayLength(context_, 0, stored), context_);
  EXPECT_EQ(Text(edit->window), std::u16string(expected));

  CfgSetOptionValue(context_, kSetDspUnit, 1);  // inches, with the change mark
  ShtShowControlValue(context_, Page(kFreeSizePage), edit);
  StoFormatFixedPoint(expected, 32, 100, CfgToDisplayLength(context_, 0, stored), context_);
  EXPECT_EQ(Text(edit->window), std::u16string(expected));
  ShtClearSettingChangeMarks(context_);

  // The last keystroke of each text is undone by the posted backspace and stores nothing.
  struct Case {
    const char16_t* kept;
    const char16_t* last;
  } refused[] = {
      {u"-", u"5"},        // negative
      {u"1789569", u"0"},  // an inch whole part past 1,789,569
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.kept, c.kept + std::char_traits<char16_t>::length(c.kept)));
    SendMessageW(edit->window, EM_LIMITTEXT, 0, 0);
    SetFocus(edit->window);
    SetWindowTextW(edit->window, reinterpret_cast<const WCHAR*>(c.kept));
    const LONG before = Value(kSetFreeSizeLength);
    const int end = int(std::char_traits<char16_t>::length(c.kept));
    SendMessageW(edit->window, EM_SETSEL, end, end);
    WinplatTypeText(edit->window, reinterpret_cast<const WCHAR*>(c.last));
    PumpMessages();
    EXPECT_EQ(Text(edit->window), std::u16string(c.kept));
    EXPECT_EQ(Value(kSetFreeSizeLength), before);
  }

  // Forty digits saturate and are refused like any length past the limit.
  const LONG before = Value(kSetFreeSizeLength);
  SetWindowTextW(edit->window, u"9999999999999999999999999999999999999999");
  MSG posted{};
  ASSERT_TRUE(PeekMessageW(&posted, edit->window, WM_CHAR, WM_CHAR, PM_REMOVE));
  EXPECT_EQ(posted.wParam, 8u);
  EXPECT_EQ(Value(kSetFreeSizeLength), before);

  // Past the dialog's range (tray 4, portrait): the range end, with event 41.
  CfgSetSettingValue(context_, 918, 4);
  CfgSetSettingValue(context_, 919, 1);
  LONG low = 0, high = 0;
  ASSERT_EQ(CfgGetControlRangeInDisplayUnits(context_, edit, &low, &high), 1u);
  SetWindowTextW(edit->window, u"");
  SendMessageW(edit->window, EM_LIMITTEXT, 0, 0);
  TypeOver(edit->window, u"1.00");
  ShtDispatchControlMessage(context_, Page(kFreeSizePage), edit, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(CfgToDisplayLength(context_, 0, Value(kSetFreeSizeLength)), low);
  EXPECT_GE(module_.Count(41), 1u);
}

// What the length's setting holds decides which text is refused: a signed 16-bit setting ends at
// 0x7FFF (693.6 mm), an unsigned one at 0xFFFF (1,387.4 mm), and a millimetre whole part past
// 45,455,070 no longer fits a 32-bit count. A refused text posts the backspace and stores nothing;
// one within the limit is stored.
TEST_F(EditKindsTest, LengthEditRefusesWhatItsSettingCannotHold) {
  // The initialised printer takes its unit from the locale; the texts here are millimetres.
  CfgSetSettingValue(context_, kSetDspUnit, 0);
  ASSERT_NE(OpenPage(kFreeSizePage), nullptr);
  ControlRecord* edit = Control(kFreeSizePage, kLengthEdit);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(CfgIsMetricDisplay(context_));
  constexpr DWORD kSigned16 = 9, kUnsigned16 = 923;  // dmPaperLength, wdmSrcFreeSizeTray
  struct Case {
    DWORD setting;
    const char16_t* text;  // millimetres
    LONG tenths;           // the text in 0.1 mm
    bool refused;
  } cases[] = {
      {kSigned16, u"600", 6000, false},       {kSigned16, u"700", 7000, true},
      {kUnsigned16, u"700", 7000, false},     {kUnsigned16, u"1400", 14000, true},
      {kSetFreeSizeLength, u"45455070", 454550700, false}, {kSetFreeSizeLength, u"45455071", 454550710, true},
  };
  const SettingItem* own = edit->setting;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting << " " << c.tenths);
    edit->setting = CfgFindDatabaseItem(c.setting);
    ASSERT_NE(edit->setting, nullptr);
    CfgSetOptionValue(context_, c.setting, 0);
    SendMessageW(edit->window, EM_LIMITTEXT, 0, 0);
    SetWindowTextW(edit->window, reinterpret_cast<const WCHAR*>(c.text));
    MSG posted{};
    const bool backspace = PeekMessageW(&posted, edit->window, WM_CHAR, WM_CHAR, PM_REMOVE) && posted.wParam == 8;
    EXPECT_EQ(backspace, c.refused);
    EXPECT_EQ(Value(c.setting), c.refused ? 0 : CfgFromDisplayLength(context_, 0, c.tenths));
  }
  edit->setting = own;
}

// --- Text edits -----------------------------------------------------------------------------------

// The password setting shows '*'; the user name (ShowCapital) shows its text; both are limited to
// the record's length; leaving an edit trims the blanks at both ends.
TEST_F(EditKindsTest, TextEditsLimitHideAndTrim) {
  ASSERT_NE(OpenPage(kAuthPage), nullptr);
  ControlRecord* user = Control(kAuthPage, kUserEdit);
  ControlRecord* password = Control(kAuthPage, kPasswordEdit);
  ASSERT_NE(user, nullptr);
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(SendMessageW(user->window, EM_GETLIMITTEXT, 0, 0), 31);
  EXPECT_EQ(SendMessageW(password->window, EM_GETPASSWORDCHAR, 0, 0), u'*');
  EXPECT_EQ(SendMessageW(user->window, EM_GETPASSWORDCHAR, 0, 0), 0);
  TypeOver(password->window, u"pw");
  EXPECT_EQ(Shown(password->window), u"**");
  WCHAR text[64];
  CfgGetSettingText(context_, CfgFindSettingItem(context_, kSetAuthenticationPassword), text, 64);
  EXPECT_EQ(std::u16string(text), u"pw");

  user->behaviourFlags &= ~0x800000u;  // the behaviour tables keep this edit's blanks
  AllowAnyCharacter(user);
  TypeOver(user->window, u"  ann  ");
  CfgGetSettingText(context_, CfgFindSettingItem(context_, kSetAuthenticationUserName), text, 64);
  EXPECT_EQ(std::u16string(text), u"  ann  ");
  SetFocus(password->window);  // EN_KILLFOCUS from the user edit
  PumpMessages();
  CfgGetSettingText(context_, CfgFindSettingItem(context_, kSetAuthenticationUserName), text, 64);
  EXPECT_EQ(std::u16string(text), u"ann");
  EXPECT_EQ(Text(user->window), u"ann");

  // Keeping the blanks (0x800000) leaves them.
  user->behaviourFlags |= 0x800000;
  TypeOver(user->window, u" bo ");
  SetFocus(password->window);
  PumpMessages();
  CfgGetSettingText(context_, CfgFindSettingItem(context_, kSetAuthenticationUserName), text, 64);
  EXPECT_EQ(std::u16string(text), u" bo ");
}

// The Password bit decides, whatever other display bits come with it; the 260 cap applies only
// with its flag; without a record the field's size limits the text and what is stored.
TEST_F(EditKindsTest, TextEditLimitsAndPasswordBitOnFixtureRecords) {
  ASSERT_NE(OpenPage(kAuthPage), nullptr);
  ControlRecord* user = Control(kAuthPage, kUserEdit);
  ASSERT_NE(user, nullptr);
  // A record of our own: Password | ShowCapital, 300 characters.
  DescriptionItemNode node = MdlReadRecord<DescriptionItemNode>(user->modelNode);
  StringValueRecord record{0, 300, 2, 0x100 | 0x200};
  node.values = reinterpret_cast<uint64_t>(&record);
  ControlRecord fixture = *user;
  fixture.modelNode = &node;
  SendMessageW(user->window, EM_SETPASSWORDCHAR, 0, 0);
  ShtInitTextEdit(context_, Page(kAuthPage), &fixture);
  EXPECT_EQ(SendMessageW(user->window, EM_GETPASSWORDCHAR, 0, 0), u'*');
  EXPECT_EQ(SendMessageW(user->window, EM_GETLIMITTEXT, 0, 0), 300);
  fixture.behaviourFlags = 0x400000;
  ShtInitTextEdit(context_, Page(kAuthPage), &fixture);
  EXPECT_EQ(SendMessageW(user->window, EM_GETLIMITTEXT, 0, 0), 260);
  SendMessageW(user->window, EM_SETPASSWORDCHAR, 0, 0);

  // xdmUserID: nine bytes, no record: eight characters typed, eight stored of a longer text.
  fixture = *user;
  fixture.modelNode = nullptr;
  fixture.behaviourFlags = 0;
  fixture.setting = CfgFindDatabaseItem(202);
  ShtInitTextEdit(context_, Page(kAuthPage), &fixture);
  EXPECT_EQ(SendMessageW(user->window, EM_GETLIMITTEXT, 0, 0), 8);
  SetWindowTextW(user->window, u"ABCDEFGHIJKL");
  ShtOnTextEditChanged(context_, Page(kAuthPage), &fixture, MAKEWPARAM(kUserEdit, EN_CHANGE), 0);
  WCHAR text[64];
  CfgGetSettingText(context_, CfgFindSettingItem(context_, 202), text, 64);
  EXPECT_EQ(std::u16string(text), u"ABCDEFGH");
  // Leaving reads within the field too: nothing longer reaches the setting.
  SetWindowTextW(user->window, u" ABCDEFGHIJKL");
  ShtOnTextEditChanged(context_, Page(kAuthPage), &fixture, MAKEWPARAM(kUserEdit, EN_KILLFOCUS), 0);
  CfgGetSettingText(context_, CfgFindSettingItem(context_, 202), text, 64);
  EXPECT_EQ(std::u16string(text), u"ABCDEFG");
}

// A multi-line edit shows "\n" as line breaks and stores line breaks as "\n"; an edit with a
// summary block is left to its module.
TEST_F(EditKindsTest, MultiLineEditsStoreLineBreaksAsBackslashN) {
  const ControlRecord* pattern = Control(kAuthPage, kUserEdit);
  ASSERT_NE(pattern, nullptr);
  winplat::DialogTemplateBuilder t(WS_POPUP | WS_VISIBLE, 200, 100, u"");
  t.Item(0x81, u"", u"", kUserEdit, ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP, 0, 0, 150, 40);
  ASSERT_NE(OpenFixturePage(kAuthPage, t), nullptr);
  ControlRecord* user = Control(kAuthPage, kUserEdit);
  AllowAnyCharacter(user);
  WinplatTypeText(user->window, u"one");
  WinplatPressKey(user->window, VK_RETURN);
  WinplatTypeText(user->window, u"two");
  PumpMessages();
  WCHAR text[64];
  CfgGetSettingText(context_, CfgFindSettingItem(context_, kSetAuthenticationUserName), text, 64);
  EXPECT_EQ(std::u16string(text), u"one\\ntwo");
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetAuthenticationUserName), u"a\\nb");
  ShtShowControlValue(context_, Page(kAuthPage), user);
  EXPECT_EQ(Text(user->window), u"a\r\nb");

  ControlSummaryBlock summary{kBlockListOrSummary, 0, nullptr};
  ControlRecord withSummary = *user;
  withSummary.extraBlock = &summary;
  SetWindowTextW(user->window, u"module text");
  EXPECT_EQ(ShtShowTextEditValue(context_, Page(kAuthPage), &withSummary), 0u);
  EXPECT_EQ(Text(user->window), u"module text");
}

// The engine writing an edit's text is not the user typing: the EN_UPDATE and EN_CHANGE that a
// single-line edit sends for it store nothing and do not tell the sheet. A forced refresh shows
// every control while all settings carry the change mark, so a handler that answered the echo
// as a change would send PSM_CHANGED there; a module's shown value would be stored as typed.
TEST_F(EditKindsTest, ShowingAValueIsNoChange) {
  ASSERT_NE(OpenPage(kAuthPage), nullptr);
  ControlRecord* user = Control(kAuthPage, kUserEdit);
  ControlRecord* password = Control(kAuthPage, kPasswordEdit);
  ASSERT_NE(user, nullptr);
  ASSERT_NE(password, nullptr);
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetAuthenticationUserName), u"ann");
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetAuthenticationPassword), u"pw");
  ShtClearSettingChangeMarks(context_);
  WinplatUserLogClear();
  ShtRefreshPage(context_, Page(kAuthPage), 1);
  PumpMessages();
  EXPECT_EQ(Text(user->window), u"ann");
  EXPECT_EQ(Shown(password->window), u"**");
  EXPECT_EQ(ChangedSends(), 0u);
  EXPECT_FALSE(ShtAnySettingChanged(context_));
  WCHAR text[64];
  CfgGetSettingText(context_, CfgFindSettingItem(context_, kSetAuthenticationUserName), text, 64);
  EXPECT_EQ(std::u16string(text), u"ann");

  // Typing after that is a change again.
  TypeOver(user->window, u"bo");
  CfgGetSettingText(context_, CfgFindSettingItem(context_, kSetAuthenticationUserName), text, 64);
  EXPECT_EQ(std::u16string(text), u"bo");
  EXPECT_GE(ChangedSends(), 1u);
  DestroyWindow(page_);
  page_ = nullptr;

  // The copies edit shows the value a module holds; the stored count stays.
  ASSERT_NE(OpenPage(kBasicPage), nullptr);
  ControlRecord* copies = Control(kBasicPage, kCopiesEdit);
  ASSERT_NE(copies, nullptr);
  ASSERT_EQ(Value(kSetCopies), 1);
  ShtClearSettingChangeMarks(context_);
  WinplatUserLogClear();
  module_.events.clear();
  module_.shownValue = 100;
  ShtShowControlValue(context_, Page(kBasicPage), copies);
  PumpMessages();
  EXPECT_NE(Text(copies->window), u"1");  // the module's value is on show
  EXPECT_EQ(Value(kSetCopies), 1);
  EXPECT_EQ(module_.Count(39), 0u);
  EXPECT_FALSE(ShtAnySettingChanged(context_));
  EXPECT_EQ(ChangedSends(), 0u);
}

// --- Sliders and the track bar --------------------------------------------------------------------

// The flat brightness slider: steps from its scroll block, SB_LEFT and SB_RIGHT by one, a
// mirrored slider stores maximum minus position; it answers the null brush; its style is removed
// when the theme library is there.
TEST_F(EditKindsTest, FlatSliderStepsMirrorsAndLosesItsTheme) {
  ASSERT_TRUE(WinplatInstallTestTheme(TRUE));
  ASSERT_NE(OpenPage(kQualityPage), nullptr);
  ControlRecord* slider = Control(kQualityPage, kBrightnessSlider);
  ASSERT_NE(slider, nullptr);
  HWND themed = nullptr;
  EXPECT_GE(WinplatThemeCalls(&themed), 1u);
  INT low = 0, high = 0;
  GetScrollRange(slider->window, SB_CTL, &low, &high);
  EXPECT_EQ(low, -50);  // the model gives the slider the range of its setting
  EXPECT_EQ(high, 50);
  struct Case {
    int code;
    LONG expected;
  } steps[] = {{SB_PAGERIGHT, 10}, {SB_LINERIGHT, 11}, {SB_RIGHT, 12}, {SB_LEFT, 11}, {SB_PAGELEFT, 1},
               {SB_LINELEFT, 0}};
  CfgSetOptionValue(context_, kSetBrightness, 0);
  SendMessageW(slider->window, SBM_SETPOS, 0, TRUE);
  for (const Case& c : steps) {
    SCOPED_TRACE(c.code);
    SendMessageW(page_, WM_HSCROLL, WPARAM(c.code), reinterpret_cast<LPARAM>(slider->window));
    EXPECT_EQ(Value(kSetBrightness), c.expected);
  }
  module_.mirror = true;
  SendMessageW(page_, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), reinterpret_cast<LPARAM>(slider->window));
  EXPECT_EQ(Value(kSetBrightness), 50 - 20);
  module_.mirror = false;

  EXPECT_EQ(ShtPageDialogProc(page_, WM_CTLCOLORSCROLLBAR, 0, reinterpret_cast<LPARAM>(slider->window)),
            reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH)));
  WinplatInstallTestTheme(FALSE);
  EXPECT_EQ(ShtInitSlider(context_, Page(kQualityPage), slider), 1);  // nothing fails without it
}

// The flat painting: arrows at both ends, the thumb where the formula puts it; mirrored the plus
// changes sides. A press on an arrow shows the pressed popup, a press in the track none.
TEST_F(EditKindsTest, FlatSliderPaintsItsThumbAndShowsThePressedArrow) {
  ASSERT_NE(OpenPage(kQualityPage), nullptr);
  ControlRecord* slider = Control(kQualityPage, kBrightnessSlider);
  ASSERT_NE(slider, nullptr);
  RECT client{};
  GetClientRect(slider->window, &client);
  const LONG arrow = GetSystemMetrics(SM_CXHSCROLL);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SendMessageW(slider->window, SBM_SETPOS, 25, FALSE);
    ShtSetPaintDC(context_, dc);
    ShtPaintFlatSlider(context_, Page(kQualityPage), slider, mirrored);
    ShtSetPaintDC(context_, nullptr);
    INT low = 0, high = 0;
    GetScrollRange(slider->window, SB_CTL, &low, &high);
    const LONG thumb = ShtGetFlatSliderThumbLeft(client.right, arrow, 25, low, high);
    const LONG middle = client.bottom / 2;
    EXPECT_EQ(GetPixel(dc, thumb - 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, thumb + 1, 1), face);
    EXPECT_EQ(GetPixel(dc, thumb + arrow, 1), RGB(255, 255, 255));
    // The vertical bar of the plus crosses the top of the middle row's column.
    const LONG plusCentre = mirrored ? arrow / 2 : client.right - arrow + arrow / 2;
    const LONG minusCentre = mirrored ? client.right - arrow + arrow / 2 : arrow / 2;
    EXPECT_NE(GetPixel(dc, plusCentre, 5), face);
    EXPECT_EQ(GetPixel(dc, minusCentre, 5), face);
    EXPECT_NE(GetPixel(dc, minusCentre, middle), face);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);

  HWND popup = nullptr;
  EXPECT_EQ(ShtOnSliderMessage(context_, Page(kQualityPage), slider, WM_LBUTTONDOWN,
                              reinterpret_cast<WPARAM>(&popup), MAKELPARAM(client.right / 2, 2)),
            0u);
  EXPECT_EQ(popup, nullptr);
  EXPECT_EQ(ShtOnSliderMessage(context_, Page(kQualityPage), slider, WM_LBUTTONDOWN,
                              reinterpret_cast<WPARAM>(&popup), MAKELPARAM(client.right - 2, 2)),
            1u);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(IsWindowVisible(popup));
  RECT shown{};
  GetWindowRect(popup, &shown);
  EXPECT_EQ(shown.right - shown.left, arrow);
  DestroyWindow(popup);
}

// The colour page with its flat sliders, saved as an image for a person to look at; the page's own
// paint puts the brightness thumb where the formula says: its face, and its dark edge one arrow
// width on.
TEST_F(EditKindsTest, FlatSlidersPageImage) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  CfgSetOptionValue(context_, kSetBrightness, 50);
  ASSERT_NE(OpenPage(kQualityPage), nullptr);
  ControlRecord* slider = Control(kQualityPage, kBrightnessSlider);
  ASSERT_NE(slider, nullptr);
  const std::string path = ImagePath("kinds-flat-sliders.png");
  ASSERT_TRUE(WinplatSaveWindowImage(GetAncestor(page_, GA_ROOT), path.c_str()));
  EXPECT_EQ(SendMessageW(slider->window, SBM_GETPOS, 0, 0), 50);
  RECT client{};
  GetClientRect(slider->window, &client);
  INT low = 0, high = 0;
  GetScrollRange(slider->window, SB_CTL, &low, &high);
  const LONG arrow = GetSystemMetrics(SM_CXHSCROLL);
  const LONG thumb = ShtGetFlatSliderThumbLeft(client.right, arrow, 50, low, high);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(WinplatGetWindowPixel(slider->window, thumb + arrow / 2, 2), face);
  EXPECT_NE(WinplatGetWindowPixel(slider->window, thumb + arrow - 1, 2), face);
  EXPECT_EQ(WinplatGetWindowPixel(slider->window, thumb + arrow + 2, 2), face);  // the bare track after it
}

// Sliders and track bars without a record run from 0 to 200; the track bar stores its position.
TEST_F(EditKindsTest, SliderAndTrackBarWithoutRecordRunFromZeroTo200) {
  InitCommonControls();
  winplat::DialogTemplateBuilder t(WS_POPUP | WS_VISIBLE, 200, 100, u"");
  t.Item(0x84, u"", u"", kBrightnessSlider, SBS_HORZ, 0, 0, 150, 12);
  t.Item(0, u"msctls_trackbar32", u"", 2267, 0, 0, 20, 150, 20);
  ASSERT_NE(OpenFixturePage(kQualityPage, t), nullptr);
  ControlRecord* slider = Control(kQualityPage, kBrightnessSlider);
  ControlRecord* track = Control(kQualityPage, 2267);
  ControlRecord bare = *slider;
  bare.modelNode = nullptr;
  bare.kind = 82;
  ShtInitSlider(context_, Page(kQualityPage), &bare);
  INT low = 0, high = 0;
  GetScrollRange(slider->window, SB_CTL, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 200);
  track->kind = 85;
  track->modelNode = nullptr;
  ShtInitTrackBar(context_, Page(kQualityPage), track);
  EXPECT_EQ(SendMessageW(track->window, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageW(track->window, TBM_GETRANGEMAX, 0, 0), 200);
  SendMessageW(track->window, TBM_SETPOS, TRUE, 120);
  SendMessageW(page_, WM_HSCROLL, SB_THUMBPOSITION, reinterpret_cast<LPARAM>(track->window));
  EXPECT_EQ(Value(139), 120);  // the contrast setting of 2267
  track->kind = 84;
}

}  // namespace
