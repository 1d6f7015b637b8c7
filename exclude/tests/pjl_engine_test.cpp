// The command engine through the option exports on a stand-in printer of model 179: what the
// rules move comes back, the caller's own change does not, and the base follows.
#include <algorithm>
#include <cstring>
#include <memory>

#include "companion_doubles.h"
#include "device_query_double.h"
#include "core/settings_store.h"
#include "fake_companions.h"
#include "store/device_query.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "exc_handles.h"
#include "exc_test_support.h"
#include "pjl_engine.h"

namespace {

using PjlEngineTest = ExcMachineTest;

// Duplex on plain paper; transparencies exclude duplex and must come from the manual tray.
const std::string kDuplexBase = std::string(kExcBase) +
                                "@PJL SET DUPLEX = ON \r\n"
                                "@PJL SET MEDIATYPE = PLAIN \r\n";

// Duplex on plain paper breaks no rule, so the open returns 0 with a change size of 0. The media
// change then sets off two moves, and only those come back to the caller.
TEST_F(PjlEngineTest, AnUpdateThatTheRulesAnswerReturnsTheMovedOptions) {
  LONG changeSize = -1;
  ASSERT_EQ(Open(kDuplexBase.c_str(), &changeSize), 0);
  EXPECT_EQ(changeSize, 0);
  LONG result = 0;
  // By ascending setting: the tray (13) before the duplex function (58); the media line itself is
  // the caller's own change and is not echoed.
  EXPECT_EQ(Update("@PJL SET MEDIATYPE = TRANSPARENCY \r\n", &result),
            "@PJL SET TRAY = MANUAL \r\n@PJL SET DUPLEX = OFF \r\n");
  // Across these tests the result is 1 when lines come back, 0 when the answer is empty and
  // nothing went wrong, and -1 for a line that cannot be read.
  EXPECT_EQ(result, 1);
  // The answer is sorted by setting, but the base keeps the order it was opened with, so DUPLEX
  // still stands before MEDIATYPE. The caller's own line and the moved ones are both merged in.
  EXPECT_EQ(Base(),
            "@PJL SET APLPAGESIZE = A4 \r\n@PJL SET APLPAGELAYOUT = PORTRAIT \r\n@PJL SET PAPER = SAME \r\n"
            "@PJL SET TRAY = MANUAL \r\n@PJL SET DUPLEX = OFF \r\n@PJL SET MEDIATYPE = TRANSPARENCY \r\n");
}

// With transparencies loaded the rules turn duplex straight back off. The option the caller named
// is echoed here because the value that holds differs from the one asked for.
TEST_F(PjlEngineTest, ARefusedUpdateIsAnsweredWithTheValueThatHolds) {
  const std::string base = std::string(kExcBase) + "@PJL SET MEDIATYPE = TRANSPARENCY \r\n@PJL SET DUPLEX = OFF \r\n";
  ASSERT_EQ(Open(base.c_str()), 1);  // the tray moves to the manual feed at once
  // The moved tray is already a change for the caller after the open. It is fetched first so that
  // the update below is judged on its own; the text is not checked, and the temporary buffer lives
  // until the call returns.
  ExcGetCommandChange(handle_, 4096, std::vector<char>(4096).data(), nullptr);
  LONG result = 0;
  EXPECT_EQ(Update("@PJL SET DUPLEX = ON \r\n", &result), "@PJL SET DUPLEX = OFF \r\n");
  EXPECT_EQ(result, 1);
  EXPECT_NE(Base().find("@PJL SET DUPLEX = OFF \r\n"), std::string::npos);
}

TEST_F(PjlEngineTest, TheCallersOwnChangeIsNotEchoedAndTheBaseFollowsIt) {
  const std::string base = std::string(kExcBase) + "@PJL SET COLLATE = SORT \r\n";
  ASSERT_EQ(Open(base.c_str()), 0);
  // Starts at -1 so that the 0 expected below can only have been written by the call.
  LONG result = -1;
  EXPECT_EQ(Update("@PJL SET COLLATE = OFF \r\n", &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Base(), std::string(kExcBase) + "@PJL SET COLLATE = OFF \r\n");
}

TEST_F(PjlEngineTest, ModelRowsAreWrittenFromTheModelsCommandsAndFollowUpdates) {
  const std::string base = std::string(kExcBase) + "@PJL SET COPIES = 3 \r\n";
  ASSERT_EQ(Open(base.c_str()), 0);
  // The number read from the base is written out again in the same form, so a copies line survives
  // the open unchanged.
  EXPECT_EQ(Base(), std::string(kExcBase) + "@PJL SET COPIES = 3 \r\n");
  LONG result = -1;
  EXPECT_EQ(Update("@PJL SET COPIES = 12 \r\n", &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Base(), std::string(kExcBase) + "@PJL SET COPIES = 12 \r\n");
  // A text that is no number applies nothing: the copies that hold come back.
  EXPECT_EQ(Update("@PJL SET COPIES = many \r\n", &result), "@PJL SET COPIES = 12 \r\n");
  EXPECT_EQ(result, 1);
}

TEST_F(PjlEngineTest, CopiesOutsideTheModelsRangeOrTheFieldMatchNothing) {
  const std::string base = std::string(kExcBase) + "@PJL SET COPIES = 3 \r\n";
  // 0 and 1000 lie just outside the model's range of 1 to 999. 32768 does not fit a signed 16-bit
  // field, where it would become -32768, and 2147483647 would be cut to -1. A refused value leaves
  // the 3 of the base in place.
  const struct {
    const char* value;
    bool holds;
  } cases[] = {{"0", false},     {"1", true},           {"999", true}, {"1000", false},
               {"32768", false}, {"2147483647", false}, {"-1", false}};
  for (const auto& c : cases) {
    // A fresh open for each value puts the copies back to 3, so one accepted value cannot
    // influence the next case.
    ASSERT_EQ(Open(base.c_str()), 0) << c.value;
    LONG result = -1;
    const std::string line = std::string("@PJL SET COPIES = ") + c.value + " \r\n";
    EXPECT_EQ(Update(line.c_str(), &result), c.holds ? "" : "@PJL SET COPIES = 3 \r\n") << c.value;
    EXPECT_EQ(result, c.holds ? 0 : 1) << c.value;
    EXPECT_EQ(Base(), std::string(kExcBase) + "@PJL SET COPIES = " + (c.holds ? c.value : "3") + " \r\n") << c.value;
    // Each round opens its own handle, so this one is given back here. Clearing the pointer keeps
    // later code, the fixture's teardown included, from using a freed handle.
    ExcFreeExclusive(handle_);
    handle_ = nullptr;
  }
}

// FORCEFEED differs from the other options: a new value is not taken over, even though no rule is
// in its way. SEF is answered with the ALL of the base, and the base text stays identical.
TEST_F(PjlEngineTest, AForceFeedUpdateIsAnsweredWithTheBasesValueAndLeavesTheBase) {
  // STAPLE records the staple function, which makes FORCEFEED count.
  const std::string base = std::string(kExcBase) + "@PJL SET STAPLE = OFF \r\n@PJL SET FORCEFEED = ALL \r\n";
  ASSERT_EQ(Open(base.c_str()), 0);
  const std::string before = Base();
  LONG result = 0;
  EXPECT_EQ(Update("@PJL SET FORCEFEED = SEF \r\n", &result), "@PJL SET FORCEFEED = ALL \r\n");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Base(), before);
  // Asking for the value the base already has leaves no difference to report, so the answer is
  // empty.
  EXPECT_EQ(Update("@PJL SET FORCEFEED = ALL \r\n", &result), "");
  EXPECT_EQ(result, 0);
}

// Both extra lines vanish from the base without a word to the caller: the open still returns 0.
// What remains is exactly the part the engine can write itself.
TEST_F(PjlEngineTest, LinesTheEngineCannotProduceLeaveTheBaseAtTheFirstMerge) {
  const std::string base = std::string(kExcBase) + "@PJL SET TRAYPAPER1 = A4 \r\n@PJL SET NOSUCHOPTION = 1 \r\n";
  ASSERT_EQ(Open(base.c_str()), 0);
  EXPECT_EQ(Base(), kExcBase);
}

TEST_F(PjlEngineTest, UpdatesOfOptionsThatAreNoCommandOrNotInTheBaseAnswerNothing) {
  ASSERT_EQ(Open(kDuplexBase.c_str()), 0);
  const std::string before = Base();
  // The cases differ in why nothing happens: MEMORYSIZE is no command, NUP is missing from this
  // base, NOSUCHOPTION is unknown, and the last text is empty. None of them counts as an error.
  for (const char* line : {"@PJL SET MEMORYSIZE = 1024 \r\n", "@PJL SET NUP = 2IN1P1 \r\n",
                           "@PJL SET NOSUCHOPTION = 1 \r\n", ""}) {
    LONG result = -1;
    EXPECT_EQ(Update(line, &result), "") << line;
    EXPECT_EQ(result, 0) << line;
  }
  LONG result = 0;
  // PLAIN is already the value in the base, so only the form matters here. Without the blanks
  // around the equals sign and before the line end the call reports -1, unlike an unknown option,
  // which gives 0.
  EXPECT_EQ(Update("@PJL SET MEDIATYPE=PLAIN\r\n", &result), "");
  EXPECT_EQ(result, -1);
  EXPECT_EQ(Base(), before);
}

TEST_F(PjlEngineTest, AnOptionTheBaseNeverNamedIsNotReported) {
  // PUNCH OFF records the punch function, so PUNCHHOLE is among the current lines; the base has
  // no PUNCHHOLE line, so nothing is answered for it.
  const std::string base = std::string(kExcBase) + "@PJL SET PUNCH = OFF \r\n";
  LONG changeSize = -1;
  EXPECT_EQ(Open(base.c_str(), &changeSize), 0);
  EXPECT_EQ(changeSize, 0);
}

// The record behind the test's handle, for the engine's internal steps.
class PjlEngineRecordTest : public ExcMachineTest {
 protected:
  // The handle has to be open before a use can be taken on it, and the record pointer comes from
  // that use.
  void SetUp() override {
    ExcMachineTest::SetUp();
    ASSERT_EQ(Open(kDuplexBase.c_str()), 0);
    use_ = std::make_unique<ExcHandleUse>(handle_);
    record_ = use_->get();
    ASSERT_NE(record_, nullptr);
  }
  // The use is dropped before the base fixture tears down, because it refers to the handle which
  // that fixture owns.
  void TearDown() override {
    use_.reset();
    ExcMachineTest::TearDown();
  }
  // Puts the recorded options first and the force feed line after them. The force feed step is a
  // separate call, so this order is what places FORCEFEED last.
  std::string Current() {
    PjlTextBuffer out;
    EXPECT_TRUE(ApiEmitRecordedOptions(out, record_));
    ApiEmitForceFeedLine(out, record_, nullptr, true);
    return out.text();
  }

  std::unique_ptr<ExcHandleUse> use_;
  // Borrowed from use_ and valid only as long as that use is held.
  ExcHandle* record_ = nullptr;
};

TEST_F(PjlEngineRecordTest, CurrentLinesComeBySettingWithCollateAtTheSortFunctionAndForceFeedLast) {
  // The sort function (61) is reported through COLLATE (119) at its own position, after DUPLEX
  // (58) and before BINDING (94); BOOKLET (724) is the last setting and FORCEFEED follows it.
  ApiRecordSetting(record_, 61, 1);
  ApiRecordSetting(record_, 119, 1);
  ApiRecordSetting(record_, 94, 3);
  ApiRecordSetting(record_, 724, 1);
  ApiRecordSetting(record_, 63, 0);
  // The base is swapped for a local array that holds just a FORCEFEED line, which lets the force
  // feed step find a value. The old pointer must be put back, or the record would go on pointing
  // at the array after the test.
  char* savedBase = record_->base;
  char withFeed[] = "@PJL SET FORCEFEED = ALL \r\n";
  record_->base = withFeed;
  const std::vector<std::string> lines = ExcLines(Current());
  record_->base = savedBase;
  std::vector<std::string> names;
  // "@PJL SET " is 9 characters long, so the name starts at index 9 and runs to the next blank. In
  // "@PJL SET TRAY = MANUAL" that blank is at 13, which gives the 4 characters of TRAY.
  for (const std::string& line : lines) names.push_back(line.substr(9, line.find(' ', 9) - 9));
  const std::vector<std::string> expected = {"APLPAGELAYOUT", "APLPAGESIZE", "TRAY",    "PAPER",    "MEDIATYPE",
                                             "DUPLEX",        "COLLATE",     "BINDING", "BOOKLET", "FORCEFEED"};
  EXPECT_EQ(names, expected) << Current();
}

// The types form three families, 1-3, 17-19 and 20-22, chosen by booklet 0, 1 and 2; the place
// within the family is the binding direction. Type 18 with booklet 2 is second in its family and
// becomes 21. A choice of 3 or -1 leaves the type alone, and the unknown type 5 gets the first of
// the chosen family, 17.
TEST_F(PjlEngineRecordTest, BookletMappingKeepsTheBindingDirectionInTheChosenFamily) {
  const struct {
    bool recorded;
    LONG booklet, type, expected;
  } cases[] = {
      {false, 0, 3, 3},  {true, 0, 19, 3},  {true, 0, 21, 2},  {true, 0, 17, 1},  {true, 1, 3, 19},
      {true, 1, 2, 18},  {true, 1, 1, 17},  {true, 2, 3, 22},  {true, 2, 18, 21}, {true, 2, 20, 20},
      {true, 3, 3, 3},   {true, -1, 2, 2},  {true, 1, 5, 17},
  };
  for (const auto& c : cases) {
    // The arrays count from 0, so setting 724 is kept at index 723.
    record_->tracked[723] = c.recorded ? 1 : 0;
    record_->values[723] = c.booklet;
    EXPECT_EQ(ApiMapBookletDuplexType(record_, c.type), c.expected)
        << "booklet " << c.booklet << " type " << c.type << (c.recorded ? "" : " unrecorded");
  }
}

// This is the reverse of the mapping above: the family of the type in the context gives the
// booklet choice, so 19 yields 1 and 22 yields 2.
TEST_F(PjlEngineRecordTest, RefreshDerivesTheBookletChoiceFromTheDuplexType) {
  const struct {
    LONG type, booklet;
  } cases[] = {{1, 0}, {3, 0}, {17, 1}, {19, 1}, {20, 2}, {22, 2}};
  for (const auto& c : cases) {
    CfgSetSettingValue(record_->context, 94, ULONG_PTR(c.type));
    // Recorded on purpose with values that match no case, 0 for the type and 9 for the booklet, so
    // a refresh that skipped either one would show.
    ApiRecordSetting(record_, 94, 0);
    ApiRecordSetting(record_, 724, 9);
    ApiRefreshRecordedValues(record_);
    EXPECT_EQ(record_->values[93], c.type);
    EXPECT_EQ(record_->values[723], c.booklet) << "type " << c.type;
  }
}

TEST_F(PjlEngineRecordTest, TrialsLeaveRecordedValuesAndSettingsAsTheyWere) {
  // Copies are taken of the tracking flags, the recorded values and the settings block, since a
  // trial works on the live record and has to put back whatever the rules moved.
  const std::vector<BYTE> tracked(record_->tracked, record_->tracked + kPjlTrackCount);
  const std::vector<LONG> values(record_->values, record_->values + kPjlTrackCount);
  const std::vector<BYTE> settings(record_->context->settingsBlock->bytes,
                                   record_->context->settingsBlock->bytes + kDevmodeSize);
  for (const char* name : {"MEDIATYPE", "TRAY", "DUPLEX", "APLPAGESIZE"}) {
    const PjlOptionRow* row = ApiFindPjlOption(name, kPjlUsageCommand);
    ASSERT_NE(row, nullptr);
    // The outcome of each trial is ignored; only its traces matter. The list includes values such
    // as TRANSPARENCY that move other settings.
    for (const PjlValueEntry& entry : row->values) ApiTryPjlValue(record_, row, &entry);
  }
  const PjlOptionRow* copies = ApiFindPjlOption("COPIES", kPjlUsageCommand);
  EXPECT_EQ(ApiTryNumericBound(record_->context, copies, 999), 999);
  EXPECT_EQ(std::vector<BYTE>(record_->tracked, record_->tracked + kPjlTrackCount), tracked);
  EXPECT_EQ(std::vector<LONG>(record_->values, record_->values + kPjlTrackCount), values);
  EXPECT_EQ(std::vector<BYTE>(record_->context->settingsBlock->bytes,
                              record_->context->settingsBlock->bytes + kDevmodeSize),
            settings);
}

TEST_F(PjlEngineTest, EveryOpenTakesTheUserCodeFromTheJobCodeStore) {
  const std::u16string path = winplat_testing::InstallFakeCompanion(machine_, "fake_jobcode_store",
                                                                    winplat_testing::kDriverDirectory, STO_JOBCODE_LIBRARY);
  ASSERT_FALSE(path.empty());
  HMODULE store = LoadLibraryW(path.c_str());  // held, so that its values live between the driver's loads
  ASSERT_NE(store, nullptr);
  auto control = reinterpret_cast<winplat_testing::FakeJobCodeControlProc>(GetProcAddress(store, FAKE_JOBCODE_CONTROL_EXPORT))();
  // Taken directly instead of through Open, because the queue name must be read from the context
  // before the base is set.
  handle_ = ExcGetExclusive(kExcPrinterName);
  ASSERT_NE(handle_, nullptr);
  std::u16string queue;
  {
    ExcHandleUse use(handle_);
    queue = StoGetJobCodeQueueName(use.get()->context);
  }
  // Longer than the setting holds: the first eight bytes are taken.
  ASSERT_TRUE(winplat_testing::FakeJcPutText(control, queue.c_str(), 1, u"12345678901"));
  // The code was stored only after the handle existed, so it can reach the context only through
  // this call.
  ASSERT_EQ(ExcSetCommandBase(handle_, kExcBase, nullptr), 0);
  {
    ExcHandleUse use(handle_);
    WCHAR text[32] = {};
    DriverContext* context = use.get()->context;
    ContextSettingItem* item = nullptr;
    // Called for the item pointer it hands back; the value itself is not used.
    CfgGetSettingValue(context, 203, &item);
    ASSERT_NE(CfgGetSettingText(context, item, text, 32), nullptr);
    EXPECT_EQ(std::u16string(text), u"12345678");
  }
  ExcFreeExclusive(handle_);
  handle_ = nullptr;
  FreeLibrary(store);
}

TEST_F(PjlEngineTest, TheDeviceIsAskedOnlyWhenTheHandleOpens) {
  std::string error;
  ASSERT_EQ(wenxsetup::SetupAddPrinter({u"Bidi", u"LPT1:", kExcDriverName,
                                        PRINTER_ATTRIBUTE_QUEUED | PRINTER_ATTRIBUTE_ENABLE_BIDI},
                                       &error),
            1)
      << error;
  const std::u16string path = winplat_testing::InstallFakeCompanion(machine_, "fake_device_query",
                                                                    winplat_testing::kDriverDirectory,
                                                                    STO_DEVICE_QUERY_LIBRARY);
  ASSERT_FALSE(path.empty());
  HMODULE library = LoadLibraryW(path.c_str());
  ASSERT_NE(library, nullptr);
  auto* control =
      reinterpret_cast<winplat_testing::FakeBidiControlProc>(GetProcAddress(library, FAKE_BIDI_CONTROL_EXPORT))();
  // Clears the counters, so the open calls counted below belong to this test alone.
  std::memset(control, 0, sizeof(*control));
  // A device that does not answer leaves nothing stored, so every open could ask again.
  winplat_testing::FakeBidiScript(control, u"Bidi");
  handle_ = ExcGetExclusive("Bidi");
  ASSERT_NE(handle_, nullptr);
  const DWORD asked = control->openCalls;
  EXPECT_GT(asked, 0u);
  EXPECT_EQ(ExcSetCommandBase(handle_, kExcBase, nullptr), 0);
  EXPECT_EQ(ExcSetCommandBase(handle_, kExcBase, nullptr), 0);
  EXPECT_EQ(control->openCalls, asked);
  ExcFreeExclusive(handle_);
  handle_ = nullptr;
  FreeLibrary(library);
}

TEST_F(PjlEngineTest, CommandValuesListAllOrOnlyThoseThatMoveNothingElse) {
  ASSERT_EQ(Open(kDuplexBase.c_str()), 0);
  LONG result = -1;
  // The second argument picks the list: 0 gives the full set of values, 1 leaves out those that
  // would move another option.
  const auto all = CommandValues("MEDIATYPE", 0, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(all.size(), 16u);
  // With duplex on, transparencies would turn it off and move the tray.
  const auto free = CommandValues("MEDIATYPE", 1, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::count(free.begin(), free.end(), "TRANSPARENCY"), 0);
  EXPECT_EQ(std::count(free.begin(), free.end(), "PLAIN"), 1);
  EXPECT_EQ(CommandValues("FORCEFEED", 0), (std::vector<std::string>{"SEF", "LEF", "ALL"}));
  // A numeric option lists its bounds, 1 and 999, and a closing 0 instead of each number between
  // them.
  EXPECT_EQ(CommandValues("COPIES", 0), (std::vector<std::string>{"1", "999", "0"}));
  EXPECT_TRUE(CommandValues("NUP", 1, &result).empty());  // not in the base
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(CommandValues("MEMORYSIZE", 0, &result).empty());
  EXPECT_EQ(result, 0);
  // One byte short: the size, nothing copied.
  LONG needed = 0;
  char small[4] = {};
  EXPECT_EQ(ExcGetCommandValue(handle_, "FORCEFEED", 0, 12, small, &needed), 1);
  // Three values of 3 letters with a NUL each take 12 bytes, and one more NUL ends the list, which
  // makes 13.
  EXPECT_EQ(needed, 13);
}

}  // namespace
