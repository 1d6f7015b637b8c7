// The PJL header generator: command lists of small descriptions written for these tests and of
// the project's model description, each text built in both passes and compared; the escape-122
// text table it takes its page-number forms from; the header records of a whole job.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/color_profiles.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "escape_texts.h"
#include "escapes.h"
#include "fake_companions.h"
#include "gr_test_support.h"
#include "model_text_support.h"
#include "pjl_header.h"
#include "settings/module_chapters.h"
#include "store/font_lists.h"
#include "store/paths.h"
#include "stream_writer.h"
#include "wenxstream.h"

namespace {

// --- The escape-122 table --------------------------------------------------------------------------

TEST(EscapeTextTable, HoldsTheThreeFormsThenAnAllZeroEndRecord) {
  GrEscapeTextTableAccess access;
  auto records = access.Records();
  const WORD keys[] = {731, 733, 735};
  const WORD ids[] = {15000, 15001, 15002};
  for (size_t i = 0; i < kEscapeTextRows; ++i) {
    EXPECT_EQ(records[i].key, keys[i]);
    EXPECT_EQ(records[i].stringId, ids[i]);
  }
  const EscapeTextRecord& end = records[kEscapeTextRows];
  EXPECT_EQ(end.key, 0);
  EXPECT_EQ(end.stringId, 0);
  EXPECT_EQ(end.text[0], 0);
}

TEST(EscapeTextTable, FindsTheStringIdOfEachFormAndNoneForOtherCodes) {
  const struct {
    WORD code;
    WORD id;
  } cases[] = {{731, 15000}, {733, 15001}, {735, 15002}, {0, 0}, {732, 0}, {1, 0}};
  for (const auto& c : cases) EXPECT_EQ(GrFindPageFormStringId(c.code), c.id) << c.code;
}

TEST(EscapeTextTable, EscapeStoresTextsByPositionCutToTheField) {
  std::vector<EscapeTextRecord> sent(4);
  const WORD keys[] = {9, 733, 735};  // keys are not compared: position decides
  for (size_t i = 0; i < 3; ++i) {
    sent[i].key = keys[i];
    sent[i].stringId = WORD(15000 + i);
  }
  std::memcpy(sent[0].text, u"alpha", 10);
  for (WCHAR& c : sent[1].text) c = u'x';  // no terminator in the whole field
  std::memcpy(sent[2].text, u"char", 8);
  auto text = [](size_t row) {
    GrEscapeTextTableAccess access;
    return std::u16string(reinterpret_cast<const char16_t*>(access.Records()[row].text));
  };
  // A table cut inside its third record: the first two records are whole and taken.
  GrStoreEscapeTexts(reinterpret_cast<const BYTE*>(sent.data()), 2 * sizeof(EscapeTextRecord) + 100);
  EXPECT_EQ(text(0), u"alpha");
  EXPECT_EQ(text(1), std::u16string(259, u'x'));
  EXPECT_EQ(text(2), u"");
  // The sender's end record ends the walk early.
  sent[0].key = 0;
  std::memcpy(sent[2].text, u"late", 8);
  GrStoreEscapeTexts(reinterpret_cast<const BYTE*>(sent.data()), sent.size() * sizeof(EscapeTextRecord));
  EXPECT_EQ(text(0), u"alpha");
  sent[0].key = 731;
  GrStoreEscapeTexts(reinterpret_cast<const BYTE*>(sent.data()), sent.size() * sizeof(EscapeTextRecord));
  EXPECT_EQ(text(2), u"late");
  GrEscapeTextTableAccess access;
  EXPECT_EQ(access.Records()[0].key, 731) << "the table keeps its own keys";
  EXPECT_EQ(access.Records()[3].key, 0);
  for (EscapeTextRecord& r : access.Records()) std::memset(r.text, 0, sizeof r.text);
}

// --- Fixture ---------------------------------------------------------------------------------------

typedef int (*Producer)(DriverContext*, LONG, BYTE*, LONG*);

// Items the small descriptions below are made of.
constexpr char kItems[] = R"(*FileVersion: 9.00
*UIResDLLName: "TV52C424.DLL"
*CommandString 1: "@PJL SET A = 1<0D0A>"
*CommandString 2: "@PJL SET B = 2<0D0A>"
*CommandString 3: "@PJL SET C = 3<0D0A>"
*OpenUI *WXD_IDC_PRESET_CHOICE_PAPERSIZE: PickPage
*OptionCommand: { "@PJL SET PAPER = " "<0D0A>" }
*WXD_IDC_PRESET_CHOICE_PAPERSIZE IDS_PAPERSIZE_A3: "A3"
*WXD_IDC_PRESET_CHOICE_PAPERSIZE IDS_PAPERSIZE_A4: "A4"
*WXD_IDC_PRESET_CHOICE_PAPERSIZE IDS_PAPERSIZE_A5:
*CloseUI: *WXD_IDC_PRESET_CHOICE_PAPERSIZE
*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean
*OptionCommand: { "@PJL SET DUPLEX = " "<0D0A>" }
*WXD_IDC_EDIT_CHOICE_DUPLEX True: "ON"
*WXD_IDC_EDIT_CHOICE_DUPLEX False: "OFF"
*CloseUI: *WXD_IDC_EDIT_CHOICE_DUPLEX
*OpenUI *WXD_IDC_CVRMARK_CHOICE_CHAPTER: Boolean
*OptionCommand: { "@PJL SET CHAPTER = " "<0D0A>" }
*WXD_IDC_CVRMARK_CHOICE_CHAPTER True: "ON"
*WXD_IDC_CVRMARK_CHOICE_CHAPTER False: "OFF"
*CloseUI: *WXD_IDC_CVRMARK_CHOICE_CHAPTER
*OpenUI *WXD_IDC_CHAPTER_CHOICE_TRAY: PickOne
*WXD_IDC_CHAPTER_CHOICE_TRAY: IDList { {IDS_SOURCE_TRAY1 "TRAY1"} {IDS_SOURCE_TRAY2 "TRAY2"} }
*CloseUI: *WXD_IDC_CHAPTER_CHOICE_TRAY
*OpenUI *WXD_IDC_PRESET_EDIT_COPIES: Numeric
*OptionCommand: { "@PJL SET QTY = " "<0D0A>" }
*NumericValue: "0 1 -999 999 0 0 10 3"
*CloseUI: *WXD_IDC_PRESET_EDIT_COPIES
*OpenUI *WXD_IDC_EDIT_EDIT_MARGIN: Numeric
*OptionCommand: { "@PJL SET SHIFTX = " "<0D0A>" }
*NumericValue: "0 0 -2362 2362 0 0 1 1"
*CloseUI: *WXD_IDC_EDIT_EDIT_MARGIN
*OpenUI *WXD_IDC_MARGIN_EDIT_MARGIN_TB: Numeric
*OptionCommand: { "@PJL SET SHIFTY = " "<0D0A>" }
*NumericValue: "0 0 -2362 2362 0 0"
*CloseUI: *WXD_IDC_MARGIN_EDIT_MARGIN_TB
*OpenUI *WXD_DeviceName: String
*OptionCommand: { "@PJL SET NAME = " "<0D0A>" }
*CloseUI: *WXD_DeviceName
*OpenUI *WXD_IDC_USERCODE_INPUT_EDIT_USERCODE: String
*OptionCommand: { "@PJL SET USERCODE = %"" "%"<0D0A>" }
*CloseUI: *WXD_IDC_USERCODE_INPUT_EDIT_USERCODE
*OpenUI *WXD_IDC_HF_CHOICE_PAGE_FORM: PickOne
*OptionCommand: { "@PJL SET PAGEFORM = " "<0D0A>" }
*WXD_IDC_HF_CHOICE_PAGE_FORM IDS_HF_PAGE_FORM_NUMONLY: "NUMBER"
*WXD_IDC_HF_CHOICE_PAGE_FORM IDS_HF_PAGE_FORM_HYPHEN:
*WXD_IDC_HF_CHOICE_PAGE_FORM IDS_HF_PAGE_FORM_ALPHABET: "NOT USED"
*CloseUI: *WXD_IDC_HF_CHOICE_PAGE_FORM
*OpenUI *WXD_ProfilePath: String
*OptionCommand: { "@PJL SET PROFILE0 = " "<0D0A>" }
*CloseUI: *WXD_ProfilePath
*OpenUI *WXD_ProfilePath 1: String
*OptionCommand: { "@PJL SET PROFILE1 = " "<0D0A>" }
*CloseUI: *WXD_ProfilePath
*OpenUI *WXD_ProfilePath 2: String
*OptionCommand: { "@PJL SET PROFILE2 = " "<0D0A>" }
*CloseUI: *WXD_ProfilePath
*OpenUI *WXD_ProfilePath 3: String
*OptionCommand: { "@PJL SET PROFILE3 = " "<0D0A>" }
*CloseUI: *WXD_ProfilePath
*OpenUI *WXD_IniFileName: String
*OptionCommand: { "@PJL COMMENT INI = " "<0D0A>" }
*CloseUI: *WXD_IniFileName
*OpenUI *WXD_LogFileName: String
*OptionCommand: { "@PJL SET LOGFILE = %"" "%"<0D0A>" }
*CloseUI: *WXD_LogFileName
*OpenUI *WXD_DriverFileName: String
*OptionCommand: { "@PJL SET LOGLIBRARY = %"" "%"<0D0A>" }
*CloseUI: *WXD_DriverFileName
*OpenUI *WXD_DependsfilePath: String
*OptionCommand: { "@PJL SET DRIVERFOLDER = %"" "%"<0D0A>" }
*CloseUI: *WXD_DependsfilePath
*OpenUI *WXD_PrintMethodTime: Boolean
*OptionCommand: { "@PJL SET TIME = " " <0D0A>" }
*CloseUI: *WXD_PrintMethodTime
*Judge 1=DuplexOn: WXD_IDC_EDIT_CHOICE_DUPLEX == 1
*Judge 2=IsA3: WXD_IDC_PRESET_CHOICE_PAPERSIZE == IDS_PAPERSIZE_A3
*Judge 3=IsA4: WXD_IDC_PRESET_CHOICE_PAPERSIZE == IDS_PAPERSIZE_A4
)";

// Chapter entries by the option of their tray.
struct ChapterEntry {
  WORD page;
  const char* tray;  // value name of the tray, or null for none
  BYTE kind;
  BYTE print;
  const char16_t* range;
};

// The chapter function on with these entries, `trayMax` trays and duplex on.
void SetChapters(DriverContext* context, LONG trayMax, const std::vector<ChapterEntry>& entries) {
  const ContextSettingItem* trayItem = CfgFindSettingItem(context, kSetChapterTray);
  CfgSetSettingValue(context, kSetChapterMax, 10);
  CfgSetSettingValue(context, kSetChapterTrayMax, ULONG_PTR(trayMax));
  CfgSetSettingValue(context, kSetChapterNum, entries.size());
  CfgSetSettingValue(context, kSetFuncSelectDuplex, 1);
  CfgSetSettingValue(context, kSetFuncSelectChapter, 1);
  for (size_t n = 0; n < entries.size(); ++n) {
    ChapterRecord* record = CfgGetChapterRecord(context, LONG(n));
    ASSERT_NE(record, nullptr);
    const ChapterEntry& e = entries[n];
    const ValueNameRecord* tray = e.tray != nullptr ? CfgFindValueNameByName(e.tray) : nullptr;
    *record = {e.page, WORD(tray != nullptr ? CfgMapOptionToRawValue(context, trayItem, tray->valueId) : 0), e.kind,
               e.print, {}};
    std::memcpy(record->range, e.range, std::char_traits<char16_t>::length(e.range) * 2);
  }
}

// A copy sheet printed on tray 2, pages 3 to 5 from tray 2 and a break at page 7, with duplex on.
const std::vector<ChapterEntry> kChapterExample = {
    {1, "IDS_SOURCE_TRAY2", 0, 1, u""}, {0, "IDS_SOURCE_TRAY2", 3, 0, u"3-5"}, {7, nullptr, 1, 0, u""}};
constexpr char kChapterExampleLines[] =
    "@PJL SET CHAPTER = ON\r\n"
    "@PJL SET CHAPTERPRINTTRAY1 = TRAY2 \r\n"
    "@PJL SET CHAPTERPRINTDUPLEX1 = ON \r\n"
    "@PJL SET CHAPTERPAGENUMBER1 = 1 \r\n"
    "@PJL SET CHAPTERPAGE1 = COPY \r\n"
    "@PJL SET CHAPTERPAGETRAY1 = CHAPTERPRINTTRAY1 \r\n"
    "@PJL SET CHAPTERPAGESTART2 = 3 \r\n"
    "@PJL SET CHAPTERPAGEEND2 = 5 \r\n"
    "@PJL SET CHAPTERPAGETRAY2 = CHAPTERPRINTTRAY1 \r\n"
    "@PJL SET CHAPTERPAGENUMBER3 = 7 \r\n"
    "@PJL SET CHAPTERPAGE3 = BREAK \r\n";

class GrHeaderTest : public GrMachineTest {
 protected:
  void SetUp() override {
    GrMachineTest::SetUp();
    context_ = CfgCreateContext(printer_, printer_, nullptr, kKindGraphicsRequest);
    ASSERT_NE(context_, nullptr);
    shared_ = context_->model;
    ASSERT_NE(shared_, nullptr);
  }
  void TearDown() override {
    if (context_ != nullptr) {
      context_->model = shared_;
      CfgDestroyContext(context_, kReleaseDestroy);
    }
    free(own_);
    GrMachineTest::TearDown();
  }

  // Uses a description of kItems and `tail` (command groups) instead of the model's.
  void UseModel(const std::string& tail) { UseText(kItems + tail); }
  void UseText(const std::string& text) {
    ModelDescription* model = GrBuildModelFromText(text);
    ASSERT_NE(model, nullptr);
    free(own_);
    own_ = model;
    context_->model = model;
  }
  // The PageStart text of a description whose PageStart list is `body`.
  std::string PageStart(const std::string& body) {
    UseModel("*CommandGroup: PageStart {\n" + body + "\n}\n");
    return Build(GrBuildPageStartText);
  }

  // Both passes: the measured length, then the text written into a buffer of exactly that length
  // (guarded on both sides). "<failed>" when the measure pass fails.
  std::string Build(Producer producer) {
    LONG measured = -7;
    const int answer = producer(context_, 0, nullptr, &measured);
    if (answer < 0) return "<failed>";
    EXPECT_GE(measured, 0);
    EXPECT_EQ(answer, measured > 0 ? 1 : 0);
    std::vector<BYTE> buffer(size_t(measured) + 16, 0xCD);
    LONG written = -7;
    EXPECT_EQ(producer(context_, measured, buffer.data() + 8, &written), measured > 0 ? 0 : 0);
    EXPECT_EQ(written, measured) << "measured and written lengths differ";
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer[size_t(i)], 0xCD) << "wrote before the buffer";
    for (size_t i = size_t(measured) + 8; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xCD) << "wrote past the capacity";
    return std::string(reinterpret_cast<const char*>(buffer.data() + 8), size_t(std::max<LONG>(written, 0)));
  }

  void Set(DWORD id, LONG value) { CfgSetSettingValue(context_, id, ULONG_PTR(DWORD(value))); }
  void SetOption(DWORD id, DWORD code) { CfgSetOptionValue(context_, id, code); }
  static DWORD Code(const char* valueName) {
    const ValueNameRecord* record = CfgFindValueNameByName(valueName);
    EXPECT_NE(record, nullptr) << valueName;
    return record != nullptr ? record->valueId : 0;
  }

  DriverContext* context_ = nullptr;
  ModelDescription* shared_ = nullptr;
  ModelDescription* own_ = nullptr;
};

// --- Lists and node kinds -------------------------------------------------------------------------

TEST_F(GrHeaderTest, NodeKindsAndConditionals) {
  SetOption(8, Code("IDS_PAPERSIZE_A4"));
  Set(kSetFuncSelectDuplex, 0);
  const struct {
    const char* what;
    const char* list;
    const char* text;
  } cases[] = {
      {"strings in order", "Type: StringType 2\nType: StringType 1", "@PJL SET B = 2\r\n@PJL SET A = 1\r\n"},
      {"list value", "Type: GroupType *WXD_IDC_PRESET_CHOICE_PAPERSIZE", "@PJL SET PAPER = A4\r\n"},
      {"Boolean false text", "Type: GroupType *WXD_IDC_EDIT_CHOICE_DUPLEX", "@PJL SET DUPLEX = OFF\r\n"},
      {"false condition without else goes on", "Command: DuplexOn { Type: StringType 1 }\nType: StringType 2",
       "@PJL SET B = 2\r\n"},
      {"else list", "Command: DuplexOn { Type: StringType 1 } Else { Type: StringType 3 }", "@PJL SET C = 3\r\n"},
      {"true condition", "Command: IsA4 { Type: StringType 1 } Else { Type: StringType 3 }", "@PJL SET A = 1\r\n"},
      {"ElseIf chain takes the first that holds",
       "Command: IsA3 { Type: StringType 1 } ElseIf: IsA4 { Type: StringType 2 } Else { Type: StringType 3 }",
       "@PJL SET B = 2\r\n"},
      {"ElseIf chain falls to its else",
       "Command: IsA3 { Type: StringType 1 } ElseIf: DuplexOn { Type: StringType 2 } Else { Type: StringType 3 }",
       "@PJL SET C = 3\r\n"},
      {"ElseIf chain without else writes nothing",
       "Command: IsA3 { Type: StringType 1 } ElseIf: DuplexOn { Type: StringType 2 }\nType: StringType 3",
       "@PJL SET C = 3\r\n"},
      {"nested conditionals", "Command: IsA4 { Command: DuplexOn { Type: StringType 1 } Else { Type: StringType 2 } }",
       "@PJL SET B = 2\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(PageStart(c.list), c.text) << c.what;
}

TEST_F(GrHeaderTest, AbsentAndFailingLists) {
  UseModel("*CommandGroup: PageEnd { Type: StringType 1 }\n");
  LONG length = -1;
  EXPECT_EQ(GrBuildPageStartText(context_, 0, nullptr, &length), 0) << "no PageStart list";
  EXPECT_EQ(length, 0);
  EXPECT_EQ(GrBuildJobStartText(context_, 0, nullptr, &length), 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(Build(GrBuildPageEndText), "@PJL SET A = 1\r\n");

  // An item the UI names know but the description does not define stops the whole list.
  EXPECT_EQ(PageStart("Type: StringType 1\nType: GroupType *WXD_IDC_FINISH_CHOICE_STAPLE\nType: StringType 2"),
            "<failed>");
  EXPECT_EQ(GrBuildPageStartText(context_, 0, nullptr, &length), -1);

  // A variant the description lacks is as undefined as a missing item.
  EXPECT_EQ(PageStart("Type: GroupType *WXD_ProfilePath 7"), "<failed>");
}

TEST_F(GrHeaderTest, WriteFailsWhenTheTextDoesNotFitTheCapacity) {
  PageStart("Type: StringType 1\nType: StringType 2");
  LONG length = 0;
  ASSERT_EQ(GrBuildPageStartText(context_, 0, nullptr, &length), 1);
  std::vector<BYTE> buffer(size_t(length), 0xCD);
  LONG written = 0;
  EXPECT_EQ(GrBuildPageStartText(context_, length - 1, buffer.data(), &written), -1);
  EXPECT_EQ(buffer.back(), 0xCD) << "nothing written past the capacity";
}

// The stream keeps a failed list out: no record at all rather than a broken one.
TEST_F(GrHeaderTest, UndefinedItemWritesNoRecord) {
  PageStart("Type: GroupType *WXD_IDC_FINISH_CHOICE_STAPLE");
  CommandBuffer buffer{};
  std::vector<BYTE> sink;
  buffer.outputModule = reinterpret_cast<HMODULE>(1);
  buffer.writeFunction = [](HANDLE, PVOID, DWORD, DWORD* written) -> BOOL {
    *written = 0;
    ADD_FAILURE() << "a failed list reached the output";
    return FALSE;
  };
  EXPECT_EQ(GrWriteHeaderRecord(&buffer, context_, kRecordPageStart, GrBuildPageStartText), 0);
}

// --- Formatters ------------------------------------------------------------------------------------

TEST_F(GrHeaderTest, NumericValuesScaleWithSignedArithmetic) {
  const struct {
    const char* numbers;  // NumericValue of the copies item
    LONG value;
    const char* text;
  } cases[] = {
      {"0 1 -999 999 0 0 10 3", 15, "@PJL SET QTY = 50\r\n"},
      {"0 1 -999 999 0 0 10 3", -15, "@PJL SET QTY = -50\r\n"},
      {"0 1 -999 999 0 0 1 1", -7, "@PJL SET QTY = -7\r\n"},
      {"0 1 -999 999 0 0", 12, "@PJL SET QTY = 12\r\n"},         // no pair: the value as it is
      {"0 1 -999 999 0 0 0 0", -12, "@PJL SET QTY = -12\r\n"},
      {"0 1 -999 999 0 0 5 0", 12, ""},                          // a divisor of 0 writes nothing
      {"0 1 -999 999 0 0 0 4", 12, "@PJL SET QTY = 0\r\n"},
  };
  for (const auto& c : cases) {
    // kItems with the copies item's numbers replaced.
    std::string model = kItems;
    const std::string numbers = "0 1 -999 999 0 0 10 3";
    model.replace(model.find(numbers), numbers.size(), c.numbers);
    UseText(model + "*CommandGroup: PageStart { Type: GroupType *WXD_IDC_PRESET_EDIT_COPIES }\n");
    Set(kSetCopies, c.value);
    EXPECT_EQ(Build(GrBuildPageStartText), c.text) << c.numbers << " with " << c.value;
  }
}

TEST_F(GrHeaderTest, StringValues) {
  // Without its header handler the device name is formatted as a String item of UTF-16 text.
  CfgFindSettingItem(context_, kSetDeviceName)->specialCode = 0;
  const std::string list = "Type: GroupType *WXD_DeviceName\nType: GroupType *WXD_IDC_USERCODE_INPUT_EDIT_USERCODE";
  const struct {
    const char16_t* name;
    const char16_t* userCode;
    const char* text;
  } cases[] = {
      {u"Front desk", u"4711", "@PJL SET NAME = Front desk\r\n@PJL SET USERCODE = \"4711\"\r\n"},
      {u"", u"", ""},  // empty texts write nothing, not even their prefix
      // Texts that would close the quoted value or begin a line of their own are left out.
      {u"A\r\n@PJL SET X", u"12\"34", ""},
      {u"Tab\there", u"1\r\n@PJL", ""},
      {u"Desk", u"12\"", "@PJL SET NAME = Desk\r\n"},
  };
  for (const auto& c : cases) {
    CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetDeviceName), reinterpret_cast<const WCHAR*>(c.name));
    CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetLogCode), reinterpret_cast<const WCHAR*>(c.userCode));
    EXPECT_EQ(PageStart(list), c.text);
  }
}

// A description that declares a numeric setting a String item: its number is no text address.
TEST_F(GrHeaderTest, StringItemOverANumberWritesNothing) {
  std::string model = kItems;
  model.replace(model.find("*OpenUI *WXD_IDC_PRESET_EDIT_COPIES: Numeric"), 44,
                "*OpenUI *WXD_IDC_PRESET_EDIT_COPIES: String");
  for (LONG copies : {0, 1, 4096}) {
    Set(kSetCopies, copies);
    UseText(model + "*CommandGroup: PageStart { Type: GroupType *WXD_IDC_PRESET_EDIT_COPIES Type: StringType 1 }\n");
    EXPECT_EQ(Build(GrBuildPageStartText), "@PJL SET A = 1\r\n") << copies;
  }
}

TEST_F(GrHeaderTest, PickOneValueWithoutCommandTextWritesNothing) {
  SetOption(8, Code("IDS_PAPERSIZE_A5"));
  EXPECT_EQ(PageStart("Type: GroupType *WXD_IDC_PRESET_CHOICE_PAPERSIZE\nType: StringType 1"), "@PJL SET A = 1\r\n");
}

// --- Header handlers -------------------------------------------------------------------------------

TEST_F(GrHeaderTest, ScaledShifts) {
  Set(kSetDstResolutionW, 600);
  const struct {
    DWORD setting;
    LONG value;
    LONG direction;
    const char* text;
  } cases[] = {
      {kSetShiftMarginX, 120, 4, "@PJL SET SHIFTX = -60\r\n"},  // to the left
      {kSetShiftMarginX, 120, 2, "@PJL SET SHIFTX = -60\r\n"},
      {kSetShiftMarginX, 120, 3, "@PJL SET SHIFTX = 60\r\n"},   // to the top only
      {kSetShiftMarginX, -120, 1, "@PJL SET SHIFTX = -60\r\n"}, // a negative shift keeps its sign
      {kSetShiftMarginY, 120, 4, "@PJL SET SHIFTY = -60\r\n"},  // no pair: both count as 1
      {kSetShiftMarginY, 120, 2, "@PJL SET SHIFTY = 60\r\n"},
  };
  for (const auto& c : cases) {
    Set(c.setting, c.value);
    Set(kSetShiftDir, c.direction);
    const char* item = c.setting == kSetShiftMarginX ? "WXD_IDC_EDIT_EDIT_MARGIN" : "WXD_IDC_MARGIN_EDIT_MARGIN_TB";
    EXPECT_EQ(PageStart(std::string("Type: GroupType *") + item), c.text) << item << " " << c.direction;
  }
}

TEST_F(GrHeaderTest, FileNamesAndPaths) {
  const std::string list = "Type: GroupType *WXD_IniFileName\nType: GroupType *WXD_DependsfilePath\n"
                           "Type: GroupType *WXD_LogFileName\nType: GroupType *WXD_DriverFileName";
  const std::string folders = "@PJL COMMENT INI = C:\\_wenx\\TV52D470.ini\r\n"
                              "@PJL SET DRIVERFOLDER = \"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\\"\r\n";
  // An initialised printer has a log file name; without one there is neither log line.
  ASSERT_EQ(DeletePrinterDataW(printer_, const_cast<LPWSTR>(u"LogFileName")), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(PageStart(list), folders) << "no log file: neither log line";
  const char16_t log[] = u"C:\\Logs\\job.log";
  ASSERT_EQ(SetPrinterDataW(printer_, const_cast<LPWSTR>(u"LogFileName"), REG_SZ,
                            reinterpret_cast<LPBYTE>(const_cast<char16_t*>(log)), sizeof log),
            DWORD(ERROR_SUCCESS));
  // The log library is the log file's name with the library extension.
  EXPECT_EQ(PageStart(list), folders + "@PJL SET LOGFILE = \"C:\\Logs\\job.log\"\r\n"
                                       "@PJL SET LOGLIBRARY = \"C:\\Logs\\job.DLL\"\r\n");
}

TEST_F(GrHeaderTest, DateAndTimeKeepTheirLengthAcrossASecondBetweenThePasses) {
  WinplatSetClock(5000);
  PageStart("Type: GroupType *WXD_PrintMethodTime");
  LONG measured = 0;
  ASSERT_EQ(GrBuildPageStartText(context_, 0, nullptr, &measured), 1);
  WinplatAdvanceClock(1000);
  std::string text(size_t(measured), '\0');
  LONG written = 0;
  EXPECT_EQ(GrBuildPageStartText(context_, measured, reinterpret_cast<BYTE*>(text.data()), &written), 0);
  WinplatReleaseClock();
  EXPECT_EQ(written, measured);
  // "@PJL SET DATE = "yyyy/mm/dd" \r\n" then the time between the item's own prefix and suffix.
  ASSERT_EQ(text.size(), 31u + 29u) << text;
  EXPECT_EQ(text.substr(0, 17), "@PJL SET DATE = \"");
  EXPECT_EQ(text.substr(27, 4), "\" \r\n");
  EXPECT_EQ(text.substr(31, 17), "@PJL SET TIME = \"");
  EXPECT_EQ(text.substr(56), "\" \r\n");
}

TEST_F(GrHeaderTest, DeviceFontLine) {
  struct Font {
    LONG id;
    const char16_t* name;
  };
  const struct {
    const char* what;
    std::vector<Font> fonts;
    const char* text;
  } cases[] = {
      {"empty slot left out", {{12, u"Dev Mincho"}, {0xFFFF, u"Gone"}, {40, u"Dev Gothic"}},
       "@PJL SET DEVFONTID = \"12+Dev Mincho/40+Dev Gothic\" \r\n"},
      {"only the low 16 bits", {{0x10005, u"Five"}}, "@PJL SET DEVFONTID = \"5+Five\" \r\n"},
      {"every slot empty: no line", {{0xFFFF, u"A"}, {0x2FFFF, u"B"}}, ""},
      {"no fonts", {}, ""},
  };
  for (const auto& c : cases) {
    auto* array = static_cast<DeviceFontRecord*>(CfgAllocZeroed(sizeof(DeviceFontRecord) * (c.fonts.size() + 1)));
    for (size_t i = 0; i < c.fonts.size(); ++i) {
      array[i].number = c.fonts[i].id;
      std::memcpy(array[i].name, c.fonts[i].name, std::char_traits<char16_t>::length(c.fonts[i].name) * 2);
    }
    void* old = reinterpret_cast<void*>(CfgGetSettingValue(context_, kSetDeviceFont));
    CfgSetSettingValue(context_, kSetDeviceFont, reinterpret_cast<ULONG_PTR>(array));
    Set(kSetDeviceFontNum, LONG(c.fonts.size()));
    CfgFreeIfSet(old);
    EXPECT_EQ(PageStart("Type: FontType\nType: StringType 1"), std::string(c.text) + "@PJL SET A = 1\r\n") << c.what;
  }
  // A count beyond the array's real extent reads only what is there.
  auto* two = static_cast<DeviceFontRecord*>(CfgAllocZeroed(sizeof(DeviceFontRecord) * 2));
  two[0] = {12, u"A"};
  two[1] = {40, u"B"};
  void* old = reinterpret_cast<void*>(CfgGetSettingValue(context_, kSetDeviceFont));
  CfgSetSettingValue(context_, kSetDeviceFont, reinterpret_cast<ULONG_PTR>(two));
  CfgFreeIfSet(old);
  Set(kSetDeviceFontNum, 200);
  EXPECT_EQ(PageStart("Type: FontType"), "@PJL SET DEVFONTID = \"12+A/40+B\" \r\n");
}

TEST_F(GrHeaderTest, ChapterLines) {
  // A fourth entry whose tray does not fit a tray list of one gets no tray line.
  std::vector<ChapterEntry> entries = kChapterExample;
  entries.push_back({9, "IDS_SOURCE_TRAY1", 0, 0, u""});
  SetChapters(context_, 1, entries);
  const std::string list = "Type: GroupType *WXD_IDC_CVRMARK_CHOICE_CHAPTER";
  EXPECT_EQ(PageStart(list), std::string(kChapterExampleLines) +
                                 "@PJL SET CHAPTERPAGENUMBER4 = 9 \r\n"
                                 "@PJL SET CHAPTERPAGE4 = BLANK \r\n");
  // A range of one page names it twice; duplex off turns the tray's duplex line off.
  std::memcpy(CfgGetChapterRecord(context_, 1)->range, u"8\0\0", 6);
  Set(kSetFuncSelectDuplex, 0);
  const std::string text = PageStart(list);
  EXPECT_NE(text.find("CHAPTERPAGESTART2 = 8 \r\n@PJL SET CHAPTERPAGEEND2 = 8 \r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("CHAPTERPRINTDUPLEX1 = OFF"), std::string::npos) << text;

  Set(kSetFuncSelectChapter, 0);
  EXPECT_EQ(PageStart(list), "@PJL SET CHAPTER = OFF\r\n");
}

TEST_F(GrHeaderTest, PageNumberForms) {
  const std::string list = "Type: GroupType *WXD_IDC_HF_CHOICE_PAGE_FORM";
  SetOption(kSetHFPageForm, Code("IDS_HF_PAGE_FORM_NUMONLY"));
  EXPECT_EQ(PageStart(list), "@PJL SET PAGEFORM = NUMBER\r\n");
  SetOption(kSetHFPageForm, Code("IDS_HF_PAGE_FORM_HYPHEN"));
  EXPECT_EQ(PageStart(list), "") << "a form without its own text";
  // A localized form: its text comes from the language library, not from the description; without
  // the library it is empty between the prefix and the suffix.
  SetOption(kSetHFPageForm, Code("IDS_HF_PAGE_FORM_ALPHABET"));
  EXPECT_EQ(PageStart(list), "@PJL SET PAGEFORM = \r\n");
  ASSERT_TRUE(winplat_testing::InstallFakeModuleAt(machine_, "fake_language_library",
                                                   reinterpret_cast<const char16_t*>(StoGetResourceDllPath(context_))));
  EXPECT_EQ(PageStart(list), "@PJL SET PAGEFORM = [page form A]\r\n");
}

// --- The colour-rendering profile ------------------------------------------------------------------

TEST_F(GrHeaderTest, ColorProfilePerObjectAndForThePage) {
  const std::string dir = "C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
  const std::string list = "Type: GroupType *WXD_ProfilePath\nType: GroupType *WXD_ProfilePath 1\n"
                           "Type: GroupType *WXD_ProfilePath 2\nType: GroupType *WXD_ProfilePath 3";
  Set(kSetMachineTypeColor, 0);
  Set(kSetAdjustMode, 1);
  Set(kSetColorMatchingText, 2);
  Set(kSetColorMatchingLine, 6);
  Set(kSetColorMatchingImage, 0);
  EXPECT_EQ(PageStart(list), "") << "a black-and-white machine";

  Set(kSetMachineTypeColor, 1);
  EXPECT_EQ(PageStart(list), "@PJL SET PROFILE0 = " + dir + "CR179002.qcm\r\n" +  // text
                                 "@PJL SET PROFILE1 = " + dir + "CR179006.qcm\r\n" +  // line art
                                 "@PJL SET PROFILE2 = " + dir + "CR179006.qcm\r\n");  // image: none

  // For the whole page a grey mode becomes the colour mode of each object class, or none.
  Set(kSetAdjustMode, 0);
  Set(kSetColorMatchingMode, 128);
  EXPECT_EQ(PageStart(list), "@PJL SET PROFILE0 = " + dir + "CR179006.qcm\r\n" +
                                 "@PJL SET PROFILE1 = " + dir + "CR179000.qcm\r\n" +
                                 "@PJL SET PROFILE2 = " + dir + "CR179000.qcm\r\n" +
                                 "@PJL SET PROFILE3 = " + dir + "CR179002.qcm\r\n");
  Set(kSetColorMatchingMode, 131);
  EXPECT_EQ(PageStart(list), "@PJL SET PROFILE3 = " + dir + "CR179002.qcm\r\n");
}

TEST_F(GrHeaderTest, ColorProfileFileByModel) {
  const std::string dir = "C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
  Set(kSetMachineTypeColor, 1);
  Set(kSetAdjustMode, 0);
  const struct {
    ULONG_PTR model;
    DWORD mode;
    const char* file;
  } cases[] = {
      {143, 2, "CR143002.qcm"}, {143, 32, "CR143032.qcm"}, {143, 36, "CR143000.qcm"}, {143, 37, "CR143000.qcm"},
      {160, 36, "CR160032.qcm"}, {188, 37, "CR188037.qcm"}, {170, 5, "CR170000.qcm"},
      {181, 2, "TV4EC350.dat"},  {100, 6, "CRCOM006.qcm"},  {100, 32, "CRCOM000.qcm"},
  };
  for (const auto& c : cases) {
    context_->identity->slots[kIdModelId].number = c.model;
    Set(kSetColorMatchingMode, c.mode);
    EXPECT_EQ(PageStart("Type: GroupType *WXD_ProfilePath"), "@PJL SET PROFILE0 = " + dir + c.file + "\r\n")
        << c.model << " mode " << c.mode;
  }
}

TEST_F(GrHeaderTest, StoredColorProfile) {
  // A stored profile as the profile dialog keeps it in the settings INI.
  const std::u16string ini = reinterpret_cast<const char16_t*>(StoGetSettingsIniPath(context_));
  CreateDirectoryW(reinterpret_cast<const WCHAR*>(ini.substr(0, ini.rfind(u'\\')).c_str()), nullptr);
  const std::u16string section = std::u16string(u"ColorMatching0") + reinterpret_cast<const char16_t*>(CfgCopyLanguageCode(context_));
  WritePrivateProfileStringW(section.c_str(), u"xdmColorMatchingMode", u"Mine", ini.c_str());
  WritePrivateProfileStringW(section.c_str(), u"wdmColorProfilePath", u"C:\\Profiles\\mine.icm", ini.c_str());
  CfgWriteColorProfileCount(context_, 1);
  Set(kSetMachineTypeColor, 1);
  Set(kSetAdjustMode, 0);
  Set(kSetColorMatchingMode, 200);
  EXPECT_EQ(PageStart("Type: GroupType *WXD_ProfilePath"), "@PJL SET PROFILE0 = C:\\Profiles\\mine.icm\r\n");

  // Without the profile page in the page table the path cannot be found: nothing is written.
  CountedTable<PageRecord>* pages = context_->pages;
  CountedTable<PageRecord> none{0, nullptr};
  context_->pages = &none;
  EXPECT_EQ(PageStart("Type: GroupType *WXD_ProfilePath"), "");
  context_->pages = pages;
}

}  // namespace

namespace {

// A whole job on the model printer through our output library: the stream file that wenxdump
// accepts carries the model description's JobStart text once and its PageStart and PageEnd texts
// around every page, and never its JobEnd text.
class GrHeaderJobTest : public GrMachineTest {};

TEST_F(GrHeaderJobTest, JobOnTheModelPrinterCarriesItsHeaderTexts) {
  using namespace winplat_testing;
  ASSERT_TRUE(GrStorePrinterSettings(printer_, {{kSetFuncSelectMargin, 1}, {kSetShiftMarginX, 120}, {kSetShiftDir, 4}}));
  ASSERT_FALSE(InstallFakeCompanion(machine_, "wenx_output_library", kGrDriverDirectory, u"TV52C424.DLL").empty());
  machine_.WriteFile("C/Out/.keep", "");
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"Header"), const_cast<LPWSTR>(u"C:\\Out\\job.prn"), nullptr};
  const DWORD job = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&doc));
  ASSERT_NE(job, 0u);
  GrDevice device;
  ASSERT_TRUE(device.Enable(printer_));
  DriverContext* context = device.pdev->context;
  // The document's start merges the job's DEVMODE into the settings; the job header is built at
  // the first page, so the settings below are the ones it reads.
  SURFOBJ surface{};
  surface.dhpdev = reinterpret_cast<DHPDEV>(device.pdev);
  ASSERT_TRUE(DrvStartDoc(&surface, const_cast<LPWSTR>(u"Header"), job));
  CfgSetSettingValue(context, kSetFuncSelectDuplex, 1);

  // Two device fonts and an empty slot between them.
  auto* fonts = static_cast<DeviceFontRecord*>(CfgAllocZeroed(sizeof(DeviceFontRecord) * 3));
  fonts[0] = {12, u"Dev Mincho"};
  fonts[1] = {0xFFFF, u"Gone"};
  fonts[2] = {40, u"Dev Gothic"};
  void* old = reinterpret_cast<void*>(CfgGetSettingValue(context, kSetDeviceFont));
  CfgSetSettingValue(context, kSetDeviceFont, reinterpret_cast<ULONG_PTR>(fonts));
  CfgSetSettingValue(context, kSetDeviceFontNum, 3);
  CfgFreeIfSet(old);
  SetChapters(context, 4, kChapterExample);
  // A user code that tries to add a PJL line of its own.
  CfgSetSettingText(context, CfgFindSettingItem(context, kSetLogCode), u"1\r\n@PJL X");

  for (int page = 0; page < 2; ++page) {
    // The second page comes after a device reset: the device carries on the job of an earlier one.
    if (page == 1) device.pdev->stateFlags |= kPdevContinued;
    ASSERT_TRUE(DrvStartPage(&surface));
    ASSERT_TRUE(DrvSendPage(&surface));
  }
  ASSERT_TRUE(DrvEndDoc(&surface, 0));
  device.Disable();
  ASSERT_TRUE(EndDocPrinter(printer_));

  const std::string path = machine_.root() + "/C/Out/job.prn";
  const std::string command = std::string(WENX_BINARY_DIR) + "/bin/wenxdump --check " + path + " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  WsStream stream;
  std::string error;
  ASSERT_EQ(WsReadStreamFile(path.c_str(), &stream, &error), 1) << error;
  std::vector<std::string> jobHeaders, pageStarts, pageEnds;
  for (const WsRecord& r : stream.records) {
    const auto payload = stream.Payload(r);
    const std::string text(payload.begin(), payload.end());
    if (r.type == kWsJobHeader) jobHeaders.push_back(text);
    if (r.type == kWsPageStart) pageStarts.push_back(text);
    if (r.type == kWsPageEnd) pageEnds.push_back(text);
  }
  // With duplex on the page header's conditional part adds its line.
  EXPECT_EQ(pageStarts, std::vector<std::string>(2, "@PJL SET ORIENTATION = PORTRAIT\r\n@PJL SET DUPLEX = ON\r\n"));
  EXPECT_EQ(pageEnds, std::vector<std::string>(2, "@PJL COMMENT WENX PAGE END\r\n"));
  // The job header at the first page and again after the reset.
  std::vector<std::string> jobStarts;
  for (const std::string& text : jobHeaders) {
    if (text.rfind("\x1b%-12345X", 0) == 0) jobStarts.push_back(text);
  }
  ASSERT_EQ(jobStarts.size(), 2u);
  const std::string& header = jobStarts[0];
  EXPECT_EQ(jobStarts[1].size(), header.size());
  EXPECT_EQ(header.rfind("\x1b%-12345X@PJL\r\n@PJL SET DATE = \"", 0), 0u) << header;
  EXPECT_EQ(header.substr(header.size() - 28), "@PJL ENTER LANGUAGE = WENX\r\n");
  const char* lines[] = {
      "@PJL SET WENXDRIVERNAME = \"TAVEN ostira QT K3600 WENX\" \r\n@PJL SET PRINTERNAME = \"Desk\" \r\n",
      "@PJL SET DUPLEX = ON\r\n",
      "@PJL SET IMAGESHIFTX = -60\r\n",
      kChapterExampleLines,
      "@PJL SET DEVFONTID = \"12+Dev Mincho/40+Dev Gothic\" \r\n@PJL ENTER LANGUAGE = WENX\r\n",
  };
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = header.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\nin:\n" << header;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(header.find("@PJL X"), std::string::npos) << "the user code added a line";
  EXPECT_EQ(header.find("USERCODE"), std::string::npos);
  const std::string all(stream.bytes.begin(), stream.bytes.end());
  EXPECT_EQ(all.find("MODEL 179"), std::string::npos) << "the JobEnd text reached the printer";
}

}  // namespace
