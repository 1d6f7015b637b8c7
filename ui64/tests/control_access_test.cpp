// Control value access, look-ups by window, the control hooks and the display texts of settings,
// on contexts of the test printer with the placeholder language library installed.
#include <algorithm>
#include <string>
#include <vector>

#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "model/model_query.h"
#include "sheets/behaviour_tables.h"
#include "sheets/control_access.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/host.h"

namespace {

// Each test runs on a context of its own, and the placeholder library is written to the path that
// this context reports, so string look-ups return texts of the form "[string 370]".
class ControlAccessTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    const std::u16string path = StoGetResourceDllPath(context_);
    // The language code is the two characters before the last dot of the library path. A path with
    // fewer than two characters there is refused first, because dot - 2 would wrap around.
    const size_t dot = path.rfind(u'.');
    ASSERT_TRUE(dot != std::u16string::npos && dot >= 2);
    ASSERT_EQ(WritePlaceholderLanguageLibrary(path.c_str(), path.substr(dot - 2, 2).c_str()), 1);
  }
  void TearDown() override {
    // The context goes before the base fixture, whose machine it was created on.
    CfgDestroyContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }
  // A missing string leaves the zeroed buffer empty and fails the calling test. EXPECT is needed
  // here because ASSERT cannot be used in a function that returns a value.
  std::u16string Load(DWORD id) {
    WCHAR text[128] = {};
    StoLoadResourceString(context_, id, text, 128, FALSE);
    EXPECT_NE(text[0], 0) << id;
    return text;
  }
  // The kind is the low byte of the description's type field. A setting without a description
  // gives 0, so the tests can tell "not described" from the real kinds 1, 4, 8 and 16.
  DWORD Kind(DWORD settingId) {
    const DescriptionItemNode* node = MdlLookupItemNode(settingId, context_);
    return node == nullptr ? 0 : MdlReadRecord<DescriptionItemNode>(node).type & 0xFF;
  }
  DriverContext* context_ = nullptr;
};

// The buffer is one element longer than the capacity passed on. It is filled with '#', so an
// untouched last element shows that the formatter kept to its capacity, in each test that formats
// through here.
std::u16string Format(DriverContext* context, DWORD settingId, DWORD capacity = 64) {
  std::vector<WCHAR> buffer(capacity + 1, u'#');
  ShtFormatSettingText(context, settingId, buffer.data(), capacity);
  EXPECT_EQ(buffer[capacity], u'#') << "written past the capacity";
  return buffer.data();
}

// Builds the text that the placeholder library holds for an id, for example "[string 60405]" for
// 60405. The digits are ASCII, so widening them one by one keeps their values.
std::u16string StringText(DWORD id) {
  const std::string digits = std::to_string(id);
  return u"[string " + std::u16string(digits.begin(), digits.end()) + u"]";
}

// The settings of the test model by kind: 7 PickOne, 55 Boolean, 96 a Numeric length shown in the
// display unit (page margins), 1 a String; 117 and 118 (stamp kind and id) are not described.
constexpr DWORD kPickOne = kSetOrientation;
constexpr DWORD kBoolean = kSetFuncSelectScale;
constexpr DWORD kLength = kSetShiftMarginX;
constexpr DWORD kNumber = kSetCopies;
constexpr DWORD kText = kSetDeviceName;
constexpr DWORD kUnflaggedNumber = kSetPaperFreeSizeWidth;

TEST_F(ControlAccessTest, DisplayTextsFollowTheValueKind) {
  // The kinds are pinned before the texts. If the model gave one of these settings another kind,
  // the rows below would exercise a different formatting branch without saying so.
  ASSERT_EQ(Kind(kPickOne), 1u);
  ASSERT_EQ(Kind(kBoolean), 4u);
  ASSERT_EQ(Kind(kLength), 8u);
  ASSERT_EQ(Kind(kText), 16u);
  ASSERT_EQ(Kind(117), 0u);
  // Two stored codes, 2132 and 2565, lead to the same string 60405, so a text does not identify
  // its value. Code 59999 has no string and is shown as its number followed by a notice. Any
  // non-zero Boolean reads as true: 5 gives string 370, just as 1 does.
  struct Case {
    const char* what;
    DWORD settingId;
    ULONG_PTR value;
    std::u16string text;
  } cases[] = {
      {"remapped code 2132", kPickOne, 2132, StringText(60405)},
      {"remapped code 2565, the same text", kPickOne, 2565, StringText(60405)},
      {"a code without a string", kPickOne, 59999, u"59999 is not string-ID"},
      {"Boolean true", kBoolean, 1, StringText(370)},
      {"Boolean other non-zero", kBoolean, 5, StringText(370)},
      {"Boolean false", kBoolean, 0, StringText(371)},
      {"a plain number", kNumber, 3, u"3"},
  };
  // The rows share one context, and each stores its value before formatting, so the row order does
  // not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(CfgSetOptionValue(context_, c.settingId, c.value), 1u);
    EXPECT_EQ(Format(context_, c.settingId), c.text);
  }
  // A text is stored through the context's setting item rather than as an option value, so the
  // item has to be found first.
  ContextSettingItem* item = CfgFindSettingItem(context_, kText);
  ASSERT_NE(item, nullptr);
  CfgSetSettingText(context_, item, u"Quarterly report");
  EXPECT_EQ(Format(context_, kText), u"Quarterly report");
}

TEST_F(ControlAccessTest, LengthsReadInTheDisplayUnitAndTheLanguagesDecimalMark) {
  // The first binding of the pages flags the length settings.
  ShtApplyBehaviourTables(context_);
  // Kept so that the rows with a decimal point can select the context's own language again.
  // Language 2 is the one that brings the comma.
  const ULONG_PTR language = CfgGetSettingValue(context_, kSetLanguageID);
  // Lengths are whole numbers in the display unit's smallest step: metric 2100 reads 210.0 with
  // one decimal, inch 850 reads 8.50 with two. The language changes only the mark between the
  // digits.
  struct Case {
    bool metric;
    bool comma;
    LONG length;
    std::u16string text;
  } cases[] = {{true, false, 2100, u"210.0"}, {false, false, 850, u"8.50"},
               {true, true, 2100, u"210,0"},  {false, true, 850, u"8,50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.metric ? "metric" : "inch") + (c.comma ? ", comma" : ", point"));
    // Unit 0 is metric and 1 is inch. The check two lines down confirms that the switch took
    // effect before a length is stored under it.
    ASSERT_EQ(CfgSetSettingValue(context_, kSetDspUnit, c.metric ? 0 : 1), 1u);
    ASSERT_EQ(CfgSetSettingValue(context_, kSetLanguageID, c.comma ? 2 : language), 1u);
    ASSERT_EQ(CfgIsMetricDisplay(context_), c.metric ? TRUE : FALSE);
    // The length is handed over in display units and read back through the formatter, so the row
    // covers both directions. The unit must already be set at this point, or 2100 would not mean
    // 210.0.
    CfgFromDisplayLength(context_, kLength, c.length);
    // The margin's numeric record gives no unit text, so nothing follows the number.
    EXPECT_EQ(Format(context_, kLength), c.text);
  }
  // A number whose item is not flagged as a length reads as it is stored, though a length control
  // shows it.
  ASSERT_EQ(CfgSetOptionValue(context_, kUnflaggedNumber, 1234), 1u);
  EXPECT_EQ(Format(context_, kUnflaggedNumber), u"1234");
}

TEST_F(ControlAccessTest, StampKindAndStampNameReadTheirOwnTexts) {
  // The kind in setting 117 selects which edit control supplies the text of setting 118: kind 2,
  // for example, reads control 2339. Kind 7 is none of the three known kinds, so both settings
  // fall back to string 96.
  struct Case {
    ULONG_PTR kind;
    std::u16string kindText;
    DWORD nameEdit;  // 0: the stamp id reads string 96
  } cases[] = {{1, u"文字ｽﾀﾝﾌﾟ", 2310}, {2, u"ｲﾒｰｼﾞｽﾀﾝﾌﾟ", 2339}, {3, u"合成", 2584}, {7, Load(96), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(CfgSetOptionValue(context_, 117, c.kind), 1u);
    EXPECT_EQ(Format(context_, 117), c.kindText);
    if (c.nameEdit == 0) {
      EXPECT_EQ(Format(context_, 118), Load(96));
      continue;
    }
    // The name carries the kind's digit, so a name left by an earlier row cannot pass for this
    // one. The character arithmetic holds for single digits only, which covers kinds 1 to 3.
    const std::u16string name = u"Stamp of kind " + std::u16string(1, char16_t(u'0' + c.kind));
    ShtSetControlSettingText(context_, c.nameEdit, name.c_str());
    EXPECT_EQ(Format(context_, 118), name);
  }
}

// The capacity counts the terminator. With 8, seven characters of "59999 is not string-ID" remain,
// "59999 i"; with 5, four remain, "[str"; with 1 there is room for the terminator alone. Cutting
// applies to composed texts and loaded strings alike.
TEST_F(ControlAccessTest, AShortBufferIsCutAndTerminated) {
  ASSERT_EQ(CfgSetOptionValue(context_, kPickOne, 59999), 1u);
  EXPECT_EQ(Format(context_, kPickOne, 8), u"59999 i");
  ASSERT_EQ(CfgSetOptionValue(context_, kPickOne, 2132), 1u);
  EXPECT_EQ(Format(context_, kPickOne, 5), u"[str");
  EXPECT_EQ(Format(context_, kPickOne, 1), u"");
}

TEST_F(ControlAccessTest, WindowLookupsOnTwoPagesThatShareAControlId) {
  PageRecord* first = CfgFindPageById(context_, 1001);
  PageRecord* second = CfgFindPageById(context_, 1002);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The look-up hands out const records, and the cast lets the test put window handles into them
  // directly.
  ControlRecord* onFirst = const_cast<ControlRecord*>(CfgFindControlById(context_, first, 2007));
  ControlRecord* onSecond = const_cast<ControlRecord*>(CfgFindControlById(context_, second, 2007));
  ASSERT_NE(onFirst, nullptr);
  ASSERT_NE(onSecond, nullptr);
  // These handles belong to no real window. The look-ups only have to compare them with the stored
  // values, so three distinct numbers are enough.
  HWND pageWindow = reinterpret_cast<HWND>(ULONG_PTR(0x5100));
  HWND shared = reinterpret_cast<HWND>(ULONG_PTR(0x5200));
  HWND stranger = reinterpret_cast<HWND>(ULONG_PTR(0x5300));
  // A page keeps its window in a slot of its runtime array, while a control has a field for it.
  // The shared control window must therefore not be found as a page, which is checked below.
  second->runtime[kPageRuntimeWindow] = reinterpret_cast<ULONG_PTR>(pageWindow);
  onFirst->window = shared;
  onSecond->window = shared;
  EXPECT_EQ(ShtFindPageByWindow(context_, pageWindow), second);
  EXPECT_EQ(ShtFindPageByWindow(context_, shared), nullptr);
  // With a page given, the search stays on that page and finds its own copy of control 2007,
  // although the first page's copy holds the same handle.
  EXPECT_EQ(ShtFindControlByWindow(context_, second, shared), onSecond);
  EXPECT_EQ(ShtFindControlByWindow(context_, nullptr, shared), onFirst) << "first match in page order";
  EXPECT_EQ(ShtFindControlByWindow(context_, nullptr, stranger), nullptr);
  // A null handle must match nothing. Controls without a window hold null in the same field, so a
  // plain comparison would return one of them.
  EXPECT_EQ(ShtFindControlByWindow(context_, nullptr, nullptr), nullptr);
  // The invented handles are taken out again before TearDown destroys the context.
  onFirst->window = nullptr;
  onSecond->window = nullptr;
  second->runtime[kPageRuntimeWindow] = 0;
}

TEST_F(ControlAccessTest, ControlTextsReadTheFirstPageAndHonourTheCapacity) {
  // Control 2007 stands on pages 1001 and 1002; the fixture links each to a text setting of its own.
  ControlRecord* onFirst = const_cast<ControlRecord*>(CfgFindControlById(context_, CfgFindPageById(context_, 1001), 2007));
  ControlRecord* onSecond = const_cast<ControlRecord*>(CfgFindControlById(context_, CfgFindPageById(context_, 1002), 2007));
  ASSERT_NE(onFirst, nullptr);
  ASSERT_NE(onSecond, nullptr);
  // The two copies of control 2007 are tied to different text settings. A write that reached the
  // wrong page would then show up in setting 1112, which is given a known text first.
  onFirst->setting = CfgFindDatabaseItem(kText);
  onSecond->setting = CfgFindDatabaseItem(1112);
  ASSERT_NE(CfgSetSettingText(context_, CfgFindSettingItem(context_, 1112), u"second page"), nullptr);
  // No page is named here, so the text goes to the setting of the first page's copy, kText.
  ShtSetControlSettingText(context_, 2007, u"Front desk");
  WCHAR text[32] = {};
  ASSERT_EQ(ShtGetControlSettingText(context_, 2007, text, 32), 1u);
  EXPECT_EQ(std::u16string(text), u"Front desk");
  WCHAR second[32] = {};
  CfgGetSettingText(context_, CfgFindSettingItem(context_, 1112), second, 32);
  EXPECT_EQ(std::u16string(second), u"second page") << "the second page's setting is not written";
  // Six elements with a capacity of 5: four characters and the terminator fit, giving "Fron", and
  // the sixth must keep its '#'.
  WCHAR shortText[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
  ASSERT_EQ(ShtGetControlSettingText(context_, 2007, shortText, 5), 1u);
  EXPECT_EQ(std::u16string(shortText), u"Fron");
  EXPECT_EQ(shortText[5], u'#');
  WCHAR untouched[4] = {u'x', 0};
  // For a control id that does not exist the result is 0 and the caller's buffer keeps its old
  // content; it is not emptied.
  EXPECT_EQ(ShtGetControlSettingText(context_, 65000, untouched, 4), 0u);
  EXPECT_EQ(std::u16string(untouched), u"x");
  ShtSetControlSettingText(context_, 65000, u"nowhere");  // nothing to store into, nothing happens
}

TEST_F(ControlAccessTest, ControlValuesGoThroughTheControlsSetting) {
  const ControlRecord* control = CfgFindControlById(context_, nullptr, 2007);
  ASSERT_NE(control, nullptr);
  ContextSettingItem* item = ShtGetControlSettingItem(context_, control);
  ASSERT_NE(item, nullptr);
  const ControlRecord* numeric = nullptr;
  // Only page 1001 is scanned. Controls may have no setting, hence the null check, and if several
  // show the margin the last one is kept.
  for (const PageRecord* page = CfgFindPageById(context_, 1001); page != nullptr && numeric == nullptr;) {
    for (DWORD i = 0; i < page->controlCount; ++i) {
      const ControlRecord* c = CfgGetPageControl(page, i);
      if (c->setting != nullptr && c->setting->id == kLength) numeric = c;
    }
    break;
  }
  // If page 1001 shows no margin control, control number 657 from any page stands in.
  if (numeric == nullptr) numeric = CfgFindControlByNumber(context_, nullptr, 657);
  ASSERT_NE(numeric, nullptr);
  // The value is written through the control, then read back both through the control and directly
  // from its setting, which shows that the control holds no copy of its own.
  EXPECT_EQ(ShtSetControlSettingValue(context_, numeric, 1234), 1u);
  EXPECT_EQ(ShtGetControlSettingValue(context_, numeric), 1234u);
  EXPECT_EQ(CfgGetOptionValue(context_, kLength), 1234u);
  // Without a control, reading gives 0, which a stored 0 would give as well, and writing reports 0
  // for "not stored".
  EXPECT_EQ(ShtGetControlSettingValue(context_, nullptr), 0u);
  EXPECT_EQ(ShtSetControlSettingValue(context_, nullptr, 1), 0u);
}

TEST_F(ControlAccessTest, AuthenticationMaskReportsPresenceOnlyWhileTheModeIsOn) {
  // Bit 1 stands for the user name, bit 2 for the password and bit 4 for the key. The key counts
  // only while the secure setting is on: all three texts give 3 without it and 7 with it. The
  // requested bits limit the answer, so asking for 1 gives at most 1.
  struct Case {
    const char* what;
    ULONG_PTR mode;
    ULONG_PTR secure;
    const char16_t* user;
    const char16_t* password;
    const char16_t* key;
    DWORD which;
    DWORD mask;
  } cases[] = {
      {"mode off, all texts given", 0, 1, u"ann", u"pw", u"key", 7, 0},
      {"mode on, all given, not secure", 1, 0, u"ann", u"pw", u"key", 7, 3},
      {"mode on, all given, secure", 1, 1, u"ann", u"pw", u"key", 7, 7},
      {"secure, key empty", 1, 1, u"ann", u"pw", u"", 7, 3},
      {"only the user name asked", 1, 1, u"ann", u"pw", u"key", 1, 1},
      {"password empty", 1, 1, u"ann", u"", u"key", 3, 1},
      {"nothing given", 1, 1, u"", u"", u"", 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row writes both switches and all three texts, so nothing from the row before can set or
    // clear a bit.
    ASSERT_EQ(CfgSetOptionValue(context_, 10354, c.mode), 1u);
    ASSERT_EQ(CfgSetOptionValue(context_, 10355, c.secure), 1u);
    ASSERT_NE(CfgSetSettingText(context_, CfgFindSettingItem(context_, 1112), c.user), nullptr);
    ASSERT_NE(CfgSetSettingText(context_, CfgFindSettingItem(context_, 1113), c.password), nullptr);
    ASSERT_NE(CfgSetSettingText(context_, CfgFindSettingItem(context_, 1114), c.key), nullptr);
    EXPECT_EQ(ShtGetAuthenticationTextMask(context_, c.which), c.mask);
  }
  EXPECT_EQ(ShtGetAuthenticationTextMask(nullptr, 7), 0u);
}

TEST_F(ControlAccessTest, LockInfoIsItsSetting) {
  // Both values are tried so that a constant answer could not pass.
  for (ULONG_PTR value : {0u, 1u}) {
    ASSERT_EQ(CfgSetOptionValue(context_, 10386, value), 1u);
    EXPECT_EQ(ShtGetLockInfo(context_), value);
  }
}

TEST_F(ControlAccessTest, TheShellIsTheWindowsDirectorysExplorer) {
  // This path has 3 + 270 + 13 = 286 characters, more than MAX_PATH (260). It ends in the right
  // file name, yet must be answered with FALSE.
  const std::u16string longPath = u"C:\\" + std::u16string(270, u'a') + u"\\explorer.exe";
  // Both the folder and the file name have to match, without regard to case: the right name in
  // another folder fails, and so does another program in the Windows folder.
  struct Case {
    std::u16string image;
    BOOL shell;
  } cases[] = {{u"C:\\Windows\\explorer.exe", TRUE},  {u"c:\\WINDOWS\\Explorer.EXE", TRUE},
               {u"D:\\Tools\\explorer.exe", FALSE},   {u"C:\\Windows\\notepad.exe", FALSE},
               {longPath, FALSE}};
  for (const Case& c : cases) {
    WinplatSetProcessImagePath(c.image.c_str());
    EXPECT_EQ(ShtIsExplorerProcess(), c.shell) << c.image.size();
  }
  WinplatSetProcessImagePath(nullptr);
}

// Fake feature modules whose dialog handlers record their calls.
std::vector<std::pair<int, void*>>* g_calls = nullptr;
// Answers by handler number. The handlers are plain function pointers and cannot carry state, so
// their answers and the call log have to be globals.
DWORD g_answer[3] = {};
// Each N makes a separate function, which lets a table row be recognised by the number its handler
// records.
template <int N>
DWORD Handler(DriverContext*, PageRecord*, ControlRecord*, UINT message, WPARAM, LPARAM, void* privateBuffer) {
  // Only WM_PAINT is logged. Other messages may arrive while g_calls is still null, for instance
  // when a context is created or destroyed.
  if (message == WM_PAINT) g_calls->push_back({N, privateBuffer});
  return g_answer[N];
}

TEST_F(ControlAccessTest, ModuleHooksAreAskedInTableOrderUntilOneAnswers) {
  const ExtensionModule rows[] = {
      {16, nullptr, nullptr, &Handler<0>, nullptr},
      {0, nullptr, nullptr, nullptr, nullptr},  // no dialog handler: skipped
      {8, nullptr, nullptr, &Handler<1>, nullptr},
      {0, nullptr, nullptr, &Handler<2>, nullptr},
  };
  const ExtensionModuleTable table{rows, 4};
  // The table has to be in place when the context is created and is withdrawn right afterwards, so
  // later contexts are built without these modules. The new context keeps its own list, as the
  // checks below show.
  CfgSetExtensionModuleTable(&table);
  DriverContext* context = Create();
  CfgSetExtensionModuleTable(nullptr);
  ASSERT_NE(context, nullptr);
  const ExtensionModuleList* modules = CfgGetContextModules(context);
  ASSERT_NE(modules, nullptr);
  ASSERT_EQ(modules->count, 4);
  std::vector<std::pair<int, void*>> calls;
  g_calls = &calls;
  PageRecord* page = CfgFindPageById(context, 1001);
  // The first non-zero answer ends the walk and becomes the result. With answers 0, 1, 5 the
  // result is 1, and the third handler is not asked.
  struct Case {
    DWORD answers[3];
    DWORD result;
    std::vector<int> asked;
  } cases[] = {{{0, 0, 0}, 0, {0, 1, 2}}, {{0, 1, 5}, 1, {0, 1}}, {{2, 1, 1}, 2, {0}}};
  for (const Case& c : cases) {
    calls.clear();
    std::copy(c.answers, c.answers + 3, g_answer);
    EXPECT_EQ(ShtRunModuleUiHandlers(context, page, nullptr, WM_PAINT, 0, 0), c.result);
    std::vector<int> asked;
    for (const auto& call : calls) asked.push_back(call.first);
    EXPECT_EQ(asked, c.asked);
  }
  // Each handler gets its own module's private buffer.
  std::fill(std::begin(g_answer), std::end(g_answer), 0u);
  calls.clear();
  ShtRunModuleUiHandlers(context, page, nullptr, WM_PAINT, 0, 0);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].second, modules->rows[0].privateBuffer);
  EXPECT_NE(calls[0].second, nullptr);
  // Row 1 has no handler, so from here on the row index is one ahead of the handler number:
  // handler 1 belongs to row 2 and handler 2 to row 3.
  EXPECT_EQ(calls[1].second, modules->rows[2].privateBuffer);
  EXPECT_EQ(calls[2].second, modules->rows[3].privateBuffer);
  // The log is a local vector, so the global pointer to it is cleared before the test ends.
  g_calls = nullptr;
  CfgDestroyContext(context, kReleaseDestroy);
  EXPECT_EQ(ShtRunModuleUiHandlers(nullptr, nullptr, nullptr, WM_PAINT, 0, 0), 0u);
}

}  // namespace
