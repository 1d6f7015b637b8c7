// The PJL option dictionary against a context carrying the model 179 description: lookups,
// condition evaluation, value texts both ways, printer options and values, allowed values.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "api/pjl_options.h"
#include "model_query_support.h"

namespace {

// Installed options the conditions test.
constexpr DWORD kShiftTray = 10065;
constexpr DWORD kFin3 = 10104;
constexpr DWORD kFin4 = 10105;
constexpr DWORD kPunchUnit = 10072;
constexpr DWORD kUpperBin = 10056;

// A double-NUL list as its strings.
std::vector<std::string> Strings(const char* list) {
  // Steps over one string and its NUL at a time and stops at the first empty string, so the list
  // needs a second NUL at its end. A buffer that starts with NUL gives an empty vector.
  std::vector<std::string> out;
  for (const char* at = list; *at != 0; at += std::strlen(at) + 1) out.emplace_back(at);
  return out;
}

// Works on the context_ and model_ of the base fixture. The helpers put settings into that
// context, and the tests then ask the PJL functions about it.
class PjlOptionsTest : public ModelContextTest {
 protected:
  // An ASSERT in a helper leaves only the helper, so the test itself goes on after a refused
  // setting. A string setting is passed as its pointer cast to ULONG_PTR.
  void Set(DWORD id, ULONG_PTR value) { ASSERT_EQ(CfgSetSettingValue(context_, id, value), 1u) << "setting " << id; }
  // Turns off the listed output options before setting the requested ones. Without that, an option
  // from an earlier table row would stay installed and change the next expected list.
  void Install(std::initializer_list<std::pair<DWORD, DWORD>> options) {
    for (DWORD id : {kShiftTray, kFin3, kFin4, kPunchUnit, kUpperBin}) Set(id, 0);
    for (const auto& [id, value] : options) Set(id, value);
  }
  // The mask 0xFF accepts a row of any usage the tests know (1, 2 and 4). A missing row is only
  // reported here and null is still returned, because ASSERT cannot be used in a function that
  // returns a value.
  static const PjlOptionRow* Row(const char* name) {
    const PjlOptionRow* row = ApiFindPjlOption(name, 0xFF);
    EXPECT_NE(row, nullptr) << name;
    return row;
  }
  // The printer option list of `name`, with its result and size.
  std::vector<std::string> PrinterOption(const char* name, LONG* result, DWORD* size) {
    char buffer[512];
    *result = ApiGetPrinterOption(context_, name, sizeof(buffer), buffer, size);
    // The local buffer is not initialised, so it is read only when the call reported bytes for it.
    // An empty list reports size 0.
    return *size != 0 ? Strings(buffer) : std::vector<std::string>{};
  }
  std::string PrinterValue(const char* name, LONG* result, DWORD* size) {
    // Zeroed first, so that a call which writes nothing reads as an empty string.
    char buffer[64] = {};
    *result = ApiGetPrinterValue(context_, name, sizeof(buffer), buffer, size);
    return buffer;
  }
};

// A name must match in case and length, and the row's usage must share a bit with the mask.
// COLLATE answers to 1 and to 2, NUP to 1 but not 2, and MEMORYSIZE to 4 but not 1.
TEST_F(PjlOptionsTest, OptionsAreFoundByExactNameAndUsage) {
  const struct {
    const char* name;
    DWORD mask;
    DWORD setting;  // 0: not found
  } cases[] = {
      {"COLLATE", 1, 119},    {"COLLATE", 2, 119},   {"collate", 3, 0},     {"COLLATE ", 3, 0},
      {"NUP", 1, 92},         {"NUP", 2, 0},         {"MEMORYSIZE", 1, 0},  {"MEMORYSIZE", 4, 10012},
      {"TRAYPAPER1", 4, 10175}, {"BOOKLET", 3, 724}, {"UNKNOWN", 7, 0},
  };
  for (const auto& c : cases) {
    const PjlOptionRow* row = ApiFindPjlOption(c.name, c.mask);
    EXPECT_EQ(row != nullptr ? row->settingId : 0u, c.setting) << c.name << " mask " << c.mask;
  }
  EXPECT_EQ(ApiFindPjlOption(nullptr, 7), nullptr);
  // FORCEFEED is a row without a setting. Its settingId 0 would look like "not found" in the table
  // above, so the pointer is tested separately.
  const PjlOptionRow* force = ApiFindPjlOption("FORCEFEED", 1);
  ASSERT_NE(force, nullptr);
  EXPECT_EQ(force->settingId, 0u);

  EXPECT_STREQ(ApiFindPjlOptionBySetting(119, 1)->name, "COLLATE");
  EXPECT_STREQ(ApiFindPjlOptionBySetting(10003, 4)->name, "USERCODE");
  // 10003 is known under usage 4 only, so the mask 3 (1 and 2 together) misses it.
  EXPECT_EQ(ApiFindPjlOptionBySetting(10003, 3), nullptr);
  EXPECT_EQ(ApiFindPjlOptionBySetting(61, 7), nullptr);
  // Setting 61 has no row of its own but leads to 119, the setting of COLLATE. The alias goes one
  // way: 119 itself answers 0.
  EXPECT_EQ(ApiGetPjlSlotAlias(61), 119u);
  EXPECT_EQ(ApiGetPjlSlotAlias(119), 0u);
}

// Terms over three installed-option bits a, b and c.
TEST_F(PjlOptionsTest, ConditionsJoinChainsAndGroupsByTheirConnectors) {
  // The first number of a term joins it to the next one: 2 is "and", 0 is "or", and 1 closes a
  // group. Groups must hold together. The last term carries 0 because nothing follows it.
  const DWORD a = kShiftTray, b = kFin3, c = kFin4;
  const PjlSettingTerm aAndB[] = {{2, a, 1}, {0, b, 1}};
  const PjlSettingTerm aOrB[] = {{0, a, 1}, {0, b, 1}};
  const PjlSettingTerm aThenB[] = {{1, a, 1}, {0, b, 1}};              // two groups
  const PjlSettingTerm abOrC[] = {{2, a, 1}, {0, b, 1}, {0, c, 1}};    // (a and b) or c
  // With a=1, b=0, c=0 the first group holds through a, but the second group has only c and fails,
  // so the whole condition is FALSE.
  const PjlSettingTerm aOrBThenC[] = {{0, a, 1}, {1, b, 1}, {0, c, 1}};  // (a or b) and c
  // A term compares for equality, so a wanted value of 0 holds while the option is off.
  const PjlSettingTerm aIsZero[] = {{0, a, 0}};
  const struct {
    const char* what;
    PjlTermList terms;
    DWORD a, b, c;
    BOOL expected;
  } cases[] = {
      {"empty", {}, 0, 0, 0, TRUE},
      {"a and b, both", {aAndB, 2}, 1, 1, 0, TRUE},
      {"a and b, a only", {aAndB, 2}, 1, 0, 0, FALSE},
      {"a and b, b only", {aAndB, 2}, 0, 1, 0, FALSE},
      {"a or b, neither", {aOrB, 2}, 0, 0, 1, FALSE},
      {"a or b, b", {aOrB, 2}, 0, 1, 0, TRUE},
      {"a or b, a", {aOrB, 2}, 1, 0, 0, TRUE},
      {"a; b, a only", {aThenB, 2}, 1, 0, 0, FALSE},
      {"a; b, b only", {aThenB, 2}, 0, 1, 0, FALSE},
      {"a; b, both", {aThenB, 2}, 1, 1, 0, TRUE},
      {"ab or c, a and c", {abOrC, 3}, 1, 0, 1, TRUE},
      {"ab or c, a only", {abOrC, 3}, 1, 0, 0, FALSE},
      {"ab or c, b only", {abOrC, 3}, 0, 1, 0, FALSE},
      {"ab or c, a and b", {abOrC, 3}, 1, 1, 0, TRUE},
      {"(a or b) and c, b and c", {aOrBThenC, 3}, 0, 1, 1, TRUE},
      {"(a or b) and c, a only", {aOrBThenC, 3}, 1, 0, 0, FALSE},
      {"(a or b) and c, c only", {aOrBThenC, 3}, 0, 0, 1, FALSE},
      {"a is 0", {aIsZero, 1}, 0, 1, 1, TRUE},
  };
  // Sets all three options for every row, even those the condition does not name, so no row
  // depends on the one before it.
  for (const auto& k : cases) {
    Set(a, k.a);
    Set(b, k.b);
    Set(c, k.c);
    EXPECT_EQ(ApiEvalPjlCondition(context_, k.terms), k.expected) << k.what;
  }
}

TEST_F(PjlOptionsTest, SupportConditionsTestWhatTheModelSupports) {
  // 10014 (duplex unit installed) reads as 244 (duplex supported); 56 is no installed option.
  const PjlSettingTerm duplex[] = {{0, 10014, 1}};
  const PjlSettingTerm nupOnly[] = {{0, 56, 1}};
  const PjlSettingTerm nupThenDuplex[] = {{1, 56, 1}, {0, 10014, 1}};
  // The unit is not installed but the model supports duplex. The support form must therefore
  // answer TRUE where the ordinary form answers FALSE for the same term.
  Set(56, 0);
  Set(10014, 0);
  Set(244, 1);
  EXPECT_TRUE(ApiEvalPjlSupportCondition(context_, {duplex, 1}));
  EXPECT_FALSE(ApiEvalPjlCondition(context_, {duplex, 1}));
  EXPECT_TRUE(ApiEvalPjlSupportCondition(context_, {nupOnly, 1}));  // left out: nothing to fail
  // The group of 56 drops out and does not count as failed, which leaves the duplex group to
  // decide.
  EXPECT_TRUE(ApiEvalPjlSupportCondition(context_, {nupThenDuplex, 2}));
  // The reverse case: installed but not supported. FALSE here proves that the support form reads
  // 244 and ignores 10014 itself.
  Set(244, 0);
  Set(10014, 1);
  EXPECT_FALSE(ApiEvalPjlSupportCondition(context_, {nupThenDuplex, 2}));
}

// SHIFT resolves to a different entry depending on the installed output. An installed shift tray
// gives the visible entry even beside a type-4 finisher, while a finisher alone gives the hidden
// one.
TEST_F(PjlOptionsTest, CollateShiftTakesTheEntryOfTheInstalledOutput) {
  const PjlOptionRow* collate = Row("COLLATE");
  const struct {
    const char* what;
    std::initializer_list<std::pair<DWORD, DWORD>> options;
    bool hidden;
  } cases[] = {
      {"shift tray", {{kShiftTray, 1}, {kFin4, 1}}, false},
      {"type-3 finisher only", {{kFin3, 1}}, true},
      {"type-4 finisher only", {{kFin4, 1}}, true},
      {"neither", {}, false},
  };
  for (const auto& c : cases) {
    Install(c.options);
    const PjlValueEntry* entry = ApiFindPjlValueEntry(context_, collate, "SHIFT");
    ASSERT_NE(entry, nullptr) << c.what;
    EXPECT_EQ((entry->flags & kPjlHidden) != 0, c.hidden) << c.what;
    // Whichever entry is chosen, the result must be the same: value 4 and one assignment that sets
    // 61 to 1. Only the hidden flag may differ.
    EXPECT_EQ(entry->value, 4) << c.what;
    ASSERT_EQ(entry->assignments.count, 1u) << c.what;
    EXPECT_EQ(entry->assignments.terms[0].settingId, 61u) << c.what;
    EXPECT_EQ(entry->assignments.terms[0].value, 1) << c.what;
  }
  // Value names are matched by exact case, like option names.
  EXPECT_EQ(ApiFindPjlValueEntry(context_, collate, "shift"), nullptr);
}

TEST_F(PjlOptionsTest, PrinterOptionsListWhatTheInstalledOptionsAllow) {
  using List = std::vector<std::string>;
  const struct {
    const char* what;
    const char* name;
    std::initializer_list<std::pair<DWORD, DWORD>> options;
    List expected;
  } cases[] = {
      {"no finisher", "OUTBIN", {}, List{"UPPER"}},
      {"upper bin and type-4", "OUTBIN", {{kUpperBin, 1}, {kFin4, 1}},
       List{"UPPER", "INNER", "FINISHERPROOF", "FINISHERSHIFT", "FINISHERBOOKLET"}},
      // The hidden shift entry of the type-3 finisher is offered: it has a condition.
      {"both finishers", "OUTBIN", {{kFin3, 1}, {kFin4, 1}},
       List{"UPPER", "FINISHERPROOF", "FINISHERSHIFT", "FINISHERSHIFT", "FINISHERBOOKLET"}},
      // The hidden, never-offered SHIFT stays out even when its condition holds.
      {"collate, type-3 finisher", "COLLATE", {{kFin3, 1}}, List{"SORT", "ROTATEALL", "OFF"}},
      {"punch, both terms", "PUNCH", {{kPunchUnit, 1}, {kFin4, 1}}, List{"TOP", "RIGHT", "LEFT", "OFF"}},
      {"punch, unit only", "PUNCH", {{kPunchUnit, 1}}, List{"OFF"}},
      {"punch, finisher only", "PUNCH", {{kFin4, 1}}, List{"OFF"}},
      {"command option only", "NUP", {}, List{}},
      {"model row", "MEMORYSIZE", {}, List{}},
      {"punch hole without finisher", "PUNCHHOLE", {}, List{}},
  };
  for (const auto& c : cases) {
    Install(c.options);
    // The start values -5 and 99 are ones the call should not answer, so an output it leaves unset
    // makes the test fail.
    LONG result = -5;
    DWORD size = 99;
    EXPECT_EQ(PrinterOption(c.name, &result, &size), c.expected) << c.what;
    EXPECT_EQ(result, 0) << c.what;
    // The size counts every string with its NUL plus one closing NUL, but an empty list counts 0
    // and not 1. SORT, ROTATEALL and OFF give 5 + 10 + 4 + 1 = 20.
    DWORD expectedSize = 0;
    for (const auto& s : c.expected) expectedSize += DWORD(s.size() + 1);
    EXPECT_EQ(size, expectedSize != 0 ? expectedSize + 1 : 0) << c.what;
  }
}

// A buffer that is too small gives result 1 and the needed size, and its bytes stay as they were.
// The fill of 'x' makes a partial copy visible.
TEST_F(PjlOptionsTest, ASmallBufferGetsTheSizeAndNoBytes) {
  Install({});
  char buffer[8];
  std::memset(buffer, 'x', sizeof(buffer));
  DWORD size = 0;
  EXPECT_EQ(ApiGetPrinterOption(context_, "OUTBIN", 6, buffer, &size), 1);  // "UPPER\0\0" is 7
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(buffer[0], 'x');
  // Seven bytes are an exact fit and must be accepted. The size pointer may be null.
  EXPECT_EQ(ApiGetPrinterOption(context_, "OUTBIN", 7, buffer, nullptr), 0);
  EXPECT_EQ(std::memcmp(buffer, "UPPER\0\0", 7), 0);
  EXPECT_EQ(ApiGetPrinterOption(nullptr, "OUTBIN", 7, buffer, &size), -1);

  // Value 9 reads as "A4", which needs 3 bytes with its NUL, so the capacity of 2 below is one
  // short.
  Set(10175, 9);
  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_EQ(ApiGetPrinterValue(context_, "TRAYPAPER1", 2, buffer, &size), 1);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(ApiGetPrinterValue(context_, "TRAYPAPER1", 64, nullptr, &size), 1);  // no buffer: nothing copied
  EXPECT_EQ(size, 3u);
}

TEST_F(PjlOptionsTest, PrinterValuesAnswerTheCurrentSettingAsPjlText) {
  const struct {
    const char* what;
    const char* name;
    // The values are ULONG_PTR because the user code is handed over as a string pointer.
    std::initializer_list<std::pair<DWORD, ULONG_PTR>> settings;
    const char* expected;
  } cases[] = {
      {"tray 1 paper A4", "TRAYPAPER1", {{10175, 9}}, "A4"},
      {"tray 1 paper outside the list", "TRAYPAPER1", {{10175, 77}}, ""},
      {"manual feed orientation", "MANUALPAPERORIENT", {{10170, 1}}, "LANDSCAPE"},
      {"memory from the model", "MEMORYSIZE", {{10012, 1024}}, "1024"},
      {"user code while not used", "USERCODE", {{10002, 0}, {10003, ULONG_PTR("1234")}}, ""},
      {"user code", "USERCODE", {{10002, 1}, {10003, ULONG_PTR("1234")}}, "\"1234\""},
      {"command option", "COLLATE", {}, ""},
  };
  for (const auto& c : cases) {
    // Settings stay in the context from row to row, so a row has to set everything its result
    // depends on. Both user code rows therefore set 10002 themselves.
    for (const auto& [id, value] : c.settings) Set(id, value);
    LONG result = -5;
    DWORD size = 99;
    EXPECT_EQ(PrinterValue(c.name, &result, &size), c.expected) << c.what;
    // Having no text is not an error. Paper 77, an unused user code and a command option answer 0
    // with size 0.
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(size, *c.expected != 0 ? std::strlen(c.expected) + 1 : 0) << c.what;
  }
}

TEST_F(PjlOptionsTest, ValueTextsFollowWhatTheHandleRecorded) {
  const PjlOptionRow* collate = Row("COLLATE");
  char text[16];
  // Without a recorded handle the value alone decides. The returned size includes the NUL:
  // ROTATEALL is 9 characters and gives 10.
  ASSERT_EQ(ApiGetPjlValueText(nullptr, collate, 6, sizeof(text), text), 10u);
  EXPECT_STREQ(text, "ROTATEALL");
  // OFF has no value of its own: it stands for any value nothing else names.
  ASSERT_EQ(ApiGetPjlValueText(nullptr, collate, 99, sizeof(text), text), 4u);
  EXPECT_STREQ(text, "OFF");

  // A handle that recorded the sort function off answers OFF even for a sort type of 1.
  BYTE tracked[724] = {};
  LONG values[724] = {};
  // The arrays are indexed by setting id minus one, so setting 61 is at index 60. It is marked as
  // recorded while its value is still 0.
  tracked[61 - 1] = 1;
  const PjlRecordedSettings recorded{tracked, values, 724};
  ASSERT_EQ(ApiGetPjlValueText(&recorded, collate, 1, sizeof(text), text), 4u);
  EXPECT_STREQ(text, "OFF");
  // The record refers to these arrays, so the change is seen by the next call without building it
  // again. With 61 at 1, sort type 1 reads as SORT.
  values[61 - 1] = 1;
  ASSERT_EQ(ApiGetPjlValueText(&recorded, collate, 1, sizeof(text), text), 5u);
  EXPECT_STREQ(text, "SORT");

  DWORD index = 99;
  // A result of 1 is the NUL of an empty name, which differs from the 0 of a value that is not
  // found. The index of the row is still delivered.
  EXPECT_EQ(ApiGetPjlValueRowName(&recorded, collate, 6, sizeof(text), text, &index), 1u);  // empty name
  EXPECT_EQ(index, 1u);
  // TRAYPAPER1 has no entry that stands for unnamed values, so 77 gives no text, whereas COLLATE
  // turned 99 into OFF.
  EXPECT_EQ(ApiGetPjlValueText(nullptr, Row("TRAYPAPER1"), 77, sizeof(text), text), 0u);
}

// --- Model values -----------------------------------------------------------------------------

TEST_F(PjlOptionsTest, NumericTextsScaleIntoTheSettingAndBack) {
  struct Case {
    const char* what;
    DWORD setting;
    LONG resolution;
    const char* text;
    // The value as stored after scaling. For the margin at 600 dpi the text 300 becomes 300 * 1200
    // / 600 = 600.
    DWORD parsed;
  };
  // Copies and margins scale 1:1; the density (multiplier 1, divisor 2) is stored doubled; a
  // binding margin is counted at the output resolution, 1200 dpi when none is set.
  const Case cases[] = {
      {"copies", 12, 600, "5", 5},
      {"copies with blanks", 12, 600, "  42 ", 42},
      {"fewest copies", 12, 600, "1", 1},
      {"most copies", 12, 600, "999", 999},
      {"zero", 937, 600, "0", 0},
      {"density", 937, 600, "30", 60},
      {"binding margin at 600 dpi", 98, 600, "300", 600},
      {"binding margin at 1200 dpi", 99, 1200, "300", 300},
      {"binding margin, no resolution", 98, 0, "300", 300},
  };
  for (const auto& c : cases) {
    // Setting 38 supplies the output resolution for the margins, so it must be in place before
    // both parsing and formatting.
    Set(38, ULONG_PTR(c.resolution));
    const DescriptionItemNode* node = ApiFindModelItemNode(context_, c.setting, 0);
    ASSERT_NE(node, nullptr) << c.what;
    ULONG_PTR value = 99;
    ASSERT_EQ(ApiParseModelValue(context_, node, c.setting, kPjlTypeNumeric, c.text, &value), 1u) << c.what;
    EXPECT_EQ(value, c.parsed) << c.what;
    char text[16];
    const DWORD size = ApiFormatModelValue(context_, node, c.setting, value, kPjlTypeNumeric, sizeof(text), text);
    ASSERT_NE(size, 0u) << c.what;
    // Compared as numbers, since the blanks of "  42 " are not expected to come back.
    EXPECT_EQ(std::stol(text), std::stol(c.text)) << c.what;
  }
}

TEST_F(PjlOptionsTest, HostileNumericTextsMatchNothing) {
  const DescriptionItemNode* copies = ApiFindModelItemNode(context_, 12, 0);
  const DescriptionItemNode* density = ApiFindModelItemNode(context_, 937, 0);
  ASSERT_NE(copies, nullptr);
  ASSERT_NE(density, nullptr);
  const struct {
    const DescriptionItemNode* node;
    DWORD setting;
    const char* text;
  } cases[] = {
      {copies, 12, "-5"},         {copies, 12, "abc"},        {copies, 12, ""},
      {copies, 12, "12x"},        {copies, 12, "2147483648"}, {copies, 12, "99999999999999999999"},
      {copies, 12, "4294967297"},  // would wrap to 1 in 32 bits
      {density, 937, "1500000000"},  // doubled, it no longer fits
      // Outside the model's 1..999 copies, or past what the 16-bit field holds.
      {copies, 12, "0"},          {copies, 12, "1000"},       {copies, 12, "32768"},
      {copies, 12, "2147483647"}, {copies, 12, "-1"},
      {density, 937, "101"},  // 202 stored, past the density's 200
  };
  for (const auto& c : cases) {
    // A refused text must also leave the caller's value alone, which the start value 77 shows.
    ULONG_PTR value = 77;
    EXPECT_EQ(ApiParseModelValue(context_, c.node, c.setting, kPjlTypeNumeric, c.text, &value), 0u) << c.text;
    EXPECT_EQ(value, 77u) << c.text;
  }
}

TEST_F(PjlOptionsTest, ANumberTheModelAllowsMustStillFitTheSettingsField) {
  // The model's upper limit is 99999 here, far above a 16-bit field. The refusal of 32768 can then
  // come only from the field's own range, with 32767 as the last value accepted.
  ModelDescription* model = BuildModel(
      "*OpenUI *WXD_IDC_PRESET_EDIT_COPIES: Numeric\n*NumericValue: \"0 1 1 99999 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_PRESET_EDIT_COPIES\n");
  ASSERT_NE(model, nullptr);
  context_->model = model;
  const DescriptionItemNode* node = ApiFindModelItemNode(context_, 12, 0);
  ULONG_PTR value = 0;
  EXPECT_EQ(ApiParseModelValue(context_, node, 12, kPjlTypeNumeric, "32767", &value), 1u);
  EXPECT_EQ(value, 32767u);
  value = 5;
  EXPECT_EQ(ApiParseModelValue(context_, node, 12, kPjlTypeNumeric, "32768", &value), 0u);  // dmCopies is 16-bit
  EXPECT_EQ(value, 5u);
  // The fixture's model goes back into the context before the temporary one is freed. Otherwise
  // the context would keep a pointer to freed memory.
  context_->model = model_;
  free(model);
}

// The line carries four numbers, without the two scale numbers that end the longer form. Taken as
// 0, a multiplier would turn 7 into 0 and a divisor would divide by zero.
TEST_F(PjlOptionsTest, AMissingScaleNumberCountsAsOne) {
  ModelDescription* model = BuildModel(
      "*OpenUI *WXD_IDC_PRESET_EDIT_COPIES: Numeric\n*NumericValue: \"0 1 1 99\"\n"
      "*CloseUI: *WXD_IDC_PRESET_EDIT_COPIES\n");
  ASSERT_NE(model, nullptr);
  context_->model = model;
  const DescriptionItemNode* node = ApiFindModelItemNode(context_, 12, 0);
  ULONG_PTR value = 0;
  EXPECT_EQ(ApiParseModelValue(context_, node, 12, kPjlTypeNumeric, "7", &value), 1u);
  EXPECT_EQ(value, 7u);
  char text[8];
  EXPECT_EQ(ApiFormatModelValue(context_, node, 12, 7, kPjlTypeNumeric, sizeof(text), text), 2u);
  EXPECT_STREQ(text, "7");
  context_->model = model_;
  free(model);
}

TEST_F(PjlOptionsTest, PickOneAndBooleanTextsComeFromTheModel) {
  const DescriptionItemNode* memory = ApiFindModelItemNode(context_, 10012, 0);
  ULONG_PTR value = 0;
  ASSERT_EQ(ApiParseModelValue(context_, memory, 10012, kPjlTypePickOne, "768", &value), 1u);
  EXPECT_EQ(value, Value("IDS_OPTION_RAM768"));
  ASSERT_EQ(ApiParseModelValue(context_, memory, 10012, kPjlTypePickOne, "512", &value), 1u);
  // The text "512" is found and stands for value 0, so only the result 1 tells it apart from a
  // failed parse.
  EXPECT_EQ(value, 0u);
  const DescriptionItemNode* page = ApiFindModelItemNode(context_, 941, 0);
  ASSERT_EQ(ApiParseModelValue(context_, page, 941, kPjlTypeBoolean, "RANGE", &value), 1u);
  EXPECT_EQ(value, 1u);
  char text[8];
  EXPECT_EQ(ApiFormatModelValue(context_, page, 941, 0, kPjlTypeBoolean, sizeof(text), text), 4u);
  EXPECT_STREQ(text, "ALL");
  // A value that none of the model's options has formats as size 0.
  EXPECT_EQ(ApiFormatModelValue(context_, memory, 10012, 12345, kPjlTypePickOne, sizeof(text), text), 0u);
}

TEST_F(PjlOptionsTest, StringValuesThatCouldBreakTheLineFormatAsNothing) {
  const DescriptionItemNode* node = ApiFindModelItemNode(context_, 929, 0);
  ASSERT_NE(node, nullptr);
  // A line break would end the PJL line and start a second command, and a quote would close the
  // quoted value early. Such a text is dropped whole, not shortened or escaped.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"DRAFT", "\"DRAFT\""},
      {"", ""},
      {"DRAFT\r\n@PJL SET X = Y", ""},
      {"say \"hi\"", ""},
      {"tab\there", ""},
  };
  for (const auto& c : cases) {
    // Placed in the field as a caller's DEVMODE brings it: the setter refuses a line break.
    ContextSettingItem* item = CfgFindSettingItem(context_, 929);
    ASSERT_NE(item, nullptr);
    char* field = reinterpret_cast<char*>(CfgGetSettingAddress(context_, item));
    ASSERT_NE(field, nullptr);
    const DWORD fieldSize = CfgTypeWordSize(item->typeWord);
    // Clearing the whole field removes what a longer text of the row before left behind. Copying
    // at most fieldSize - 1 characters then keeps a NUL at the end.
    std::memset(field, 0, fieldSize);
    std::strncpy(field, c.text, fieldSize - 1);
    char text[64] = {};
    const DWORD size =
        ApiFormatModelValue(context_, node, 929, CfgGetOptionValue(context_, 929), kPjlTypeString, sizeof(text), text);
    EXPECT_EQ(size, *c.expected != 0 ? std::strlen(c.expected) + 1 : 0) << c.text;
    EXPECT_STREQ(text, c.expected);
  }
}

TEST_F(PjlOptionsTest, ModelItemNodePrefersTheVariantWithCommands) {
  // The profile path has a base node and variants 1-3, each with its own command.
  const DescriptionItemNode* base = ApiFindModelItemNode(context_, 991, 0);
  const DescriptionItemNode* third = ApiFindModelItemNode(context_, 991, 3);
  ASSERT_NE(base, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(MdlReadRecord<DescriptionItemNode>(base).variant, 0);
  EXPECT_EQ(MdlReadRecord<DescriptionItemNode>(third).variant, 3);
  // A variant the model does not declare falls back to a node of the item (its first in the chain).
  const DescriptionItemNode* other = ApiFindModelItemNode(context_, 991, 9);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(MdlReadRecord<DescriptionItemNode>(other).settingId, 991);
  // Setting 5 has no node in the model, so there is nothing to fall back to and the answer is
  // null.
  EXPECT_EQ(ApiFindModelItemNode(context_, 5, 0), nullptr);
  EXPECT_EQ(ApiFindModelItemNode(nullptr, 12, 0), nullptr);
}

// --- Allowed values -----------------------------------------------------------------------------

TEST_F(PjlOptionsTest, AllowedSortTypesFollowTheInstalledOutput) {
  Install({});
  DWORD count = 99;
  // Asked first without a buffer, as the sort-type test of the settings library asks.
  EXPECT_EQ(ApiGetAllowedValueIds(context_, 119, 0, nullptr, &count), 1);
  EXPECT_EQ(count, 3u);
  LONG ids[8] = {};
  // Room for 2 of 3 ids copies none of them. ids[0] is still its initial 0, where the first id of
  // the list would be 1.
  EXPECT_EQ(ApiGetAllowedValueIds(context_, 119, 2, ids, &count), 1);
  EXPECT_EQ(ids[0], 0);
  EXPECT_EQ(ApiGetAllowedValueIds(context_, 119, 8, ids, &count), 0);
  EXPECT_EQ(std::vector<LONG>(ids, ids + count), (std::vector<LONG>{1, 6, 0}));

  Install({{kShiftTray, 1}});
  EXPECT_EQ(ApiGetAllowedValueIds(context_, 119, 8, ids, &count), 0);
  // The shift tray adds sort type 4 before the closing 0. The order of the ids is part of the
  // result and is not numeric.
  EXPECT_EQ(std::vector<LONG>(ids, ids + count), (std::vector<LONG>{1, 6, 4, 0}));
}

TEST_F(PjlOptionsTest, SettingsWithoutAListAnswerNothing) {
  // 10175 has a row in the dictionary and still no list of ids. The two functions differ here:
  // this one answers 0 with a count of 0, the listing form answers -1.
  for (DWORD setting : {12u, 5u, 10175u, 0u}) {
    DWORD count = 99;
    EXPECT_EQ(ApiGetAllowedValueIds(context_, setting, 0, nullptr, &count), 0) << setting;
    EXPECT_EQ(count, 0u) << setting;
    EXPECT_EQ(ApiListAllowedValueIds(context_, setting, 0, nullptr, &count, 0), -1) << setting;
  }
  DWORD count = 0;
  EXPECT_EQ(ApiGetAllowedValueIds(nullptr, 119, 0, nullptr, &count), -1);
  EXPECT_EQ(ApiGetAllowedValueIds(context_, 119, 0, nullptr, nullptr), -1);
}

TEST_F(PjlOptionsTest, ALockedSettingAnswersItsLockedValue) {
  LONG ids[32] = {};
  DWORD count = 0;
  Set(10419, 1);  // input tray locked
  // While the lock 10419 is on, 1202 holds the locked value, and the list shrinks to that one id.
  Set(1202, 3);
  EXPECT_EQ(ApiGetAllowedValueIds(context_, 13, 0, nullptr, &count), 1);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(ApiGetAllowedValueIds(context_, 13, 32, ids, &count), 0);
  EXPECT_EQ(ids[0], 3);
  Set(1202, 99);  // a locked value the list does not know: the list as usual
  Install({});
  EXPECT_EQ(ApiGetAllowedValueIds(context_, 13, 32, ids, &count), 0);
  EXPECT_EQ(std::vector<LONG>(ids, ids + count), (std::vector<LONG>{7, 1, 3, 4}));
}

TEST_F(PjlOptionsTest, ALockedNupKindLimitsTheNupValues) {
  LONG ids[32] = {};
  DWORD count = 0;
  // Asks again on every call, so each comparison sees the locks as they are then. It refills the
  // shared ids and count.
  auto nup = [&] {
    EXPECT_EQ(ApiGetAllowedValueIds(context_, 92, 32, ids, &count), 0);
    return std::vector<LONG>(ids, ids + count);
  };
  EXPECT_EQ(nup().size(), 16u);
  Set(10421, 1);  // N-up kind locked to 4-up
  Set(1204, 2);
  EXPECT_EQ(nup(), (std::vector<LONG>{33, 37, 34, 38}));
  // This lock takes over although 10421 is still set: the list goes from the four 4-up values to
  // 15, the full 16 without OFF (0).
  Set(10422, 1);  // every kind locked: anything but OFF
  const auto all = nup();
  EXPECT_EQ(all.size(), 15u);
  EXPECT_EQ(std::count(all.begin(), all.end(), 0), 0);

  // The printer interface's form leaves hidden entries out on request.
  Set(10421, 0);
  Set(10422, 0);
  // The last argument 1 leaves out hidden entries and 0 keeps them, giving 15 and 16. No lock is
  // on here, so this 15 comes from the hidden entry and not from the lock rule above.
  EXPECT_EQ(ApiListAllowedValueIds(context_, 92, 32, ids, &count, 1), 0);
  EXPECT_EQ(count, 15u);
  EXPECT_EQ(ApiListAllowedValueIds(context_, 92, 0, nullptr, &count, 0), 1);
  EXPECT_EQ(count, 16u);
}

TEST_F(PjlOptionsTest, AllowedValueTextsAreADoubleNulList) {
  Install({{kFin4, 1}});
  char buffer[32];
  DWORD size = 0;
  EXPECT_EQ(ApiGetAllowedValueTexts(context_, 62, 0, nullptr, &size), 1);
  // "JP2" takes 4 bytes with its NUL, and the NUL that closes the list makes 5.
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(ApiGetAllowedValueTexts(context_, 62, sizeof(buffer), buffer, &size), 0);
  EXPECT_EQ(std::memcmp(buffer, "JP2\0\0", 5), 0);
  // Without the finisher no text is allowed. The call still succeeds, and the size is 0 because an
  // empty list has no closing NUL counted.
  Install({});
  EXPECT_EQ(ApiGetAllowedValueTexts(context_, 62, sizeof(buffer), buffer, &size), 0);
  EXPECT_EQ(size, 0u);
}

}  // namespace
