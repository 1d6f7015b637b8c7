// Extension modules: a context's copy of the table, dispatch order and the first-answer rule over a
// table of fake modules, set-up failures, the library's own table, the switches, the routing of the
// module-owned condition items and the data operations.
#include <cstring>
#include <string>
#include <vector>

#include "core/build_switches.h"
#include "core/extension_modules.h"
#include "core/module_data.h"
#include "settings/module_handlers.h"
#include "core/system_services.h"
#include "core_test_support.h"
#include "winplat/host.h"

namespace {

// --- A table of fake modules that log every call --------------------------------------------------

struct Call {
  DWORD slot;
  // Commands and events share this field, so a log entry does not tell which kind it was. Commands
  // arrive as a WORD and are widened here.
  DWORD code;
  void* buffer;
  // Memberwise equality lets the tests compare a whole log with one expected vector, which checks
  // slot, code, buffer and order together.
  bool operator==(const Call&) const = default;
};

// Shared by all the fake handlers and appended to in call order. A test clears it right before the
// calls it wants to examine, otherwise earlier dispatches would be counted too.
std::vector<Call> g_calls;
DWORD g_answeringSlots = 0;  // bit (slot - 1): the slot answers every command and event

// The handler signature carries no slot number, so each table row gets its own instantiation with
// the slot fixed at compile time. The number has to match the row's position, counted from 1.
template <DWORD Slot>
DWORD FakeCommand(DriverContext*, WORD command, void* buffer) {
  g_calls.push_back({Slot, command, buffer});
  // With 0b1100 set, slot 3 shifts by 2 and gets 0b11, whose low bit is 1, so it answers. Slot 1
  // does not shift and reads 0.
  return (g_answeringSlots >> (Slot - 1)) & 1;
}

template <DWORD Slot>
DWORD FakeEvent(DriverContext*, DWORD event, ULONG_PTR* args, void* buffer) {
  g_calls.push_back({Slot, event, buffer});
  const DWORD answers = (g_answeringSlots >> (Slot - 1)) & 1;
  // A silent handler must not touch args, because the tests check that the sender's preset
  // survives. Adding 100 to the slot shows which handler wrote the answer: 103 can come from slot
  // 3 alone.
  if (answers && args != nullptr) args[0] = 100 + Slot;  // answer where the sender reads it
  return answers;
}

// Slot 2 has no handlers and slot 3 a private buffer.
constexpr ExtensionModule kFakeRows[] = {
    {0, nullptr, FakeCommand<1>, nullptr, FakeEvent<1>},
    {0, nullptr, nullptr, nullptr, nullptr},
    {8, nullptr, FakeCommand<3>, nullptr, FakeEvent<3>},
    {0, nullptr, FakeCommand<4>, nullptr, FakeEvent<4>},
};
// The count is written by hand and has to match the number of rows above, including the row
// without handlers, which still takes up a slot number.
constexpr ExtensionModuleTable kFakeTable = {kFakeRows, 4};

class FakeModulesTest : public CoreContextTest {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_answeringSlots = 0;
    // The fake table has to be installed before the base fixture builds its context, since a
    // context copies the rows of the table that is installed at that time.
    CfgSetExtensionModuleTable(&kFakeTable);
    CoreContextTest::SetUp();
    // Building the context already sends set-up calls to the fakes. Dropping them here lets each
    // test start with an empty log.
    g_calls.clear();
  }
  void TearDown() override {
    // Reverse order of SetUp: the base fixture cleans up while the fake table is still installed,
    // and then null brings the library's own table back for the tests that follow.
    CoreContextTest::TearDown();
    CfgSetExtensionModuleTable(nullptr);
  }
  // Slots count from 1 and rows from 0. There is no check for a missing list, so this may be
  // called only while the context has its modules.
  void* Buffer(DWORD slot) { return CfgGetContextModules(context_)->rows[slot - 1].privateBuffer; }
};

TEST_F(FakeModulesTest, EachContextHasItsOwnCopyAndZeroedPrivateBuffers) {
  ExtensionModuleList* list = CfgGetContextModules(context_);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 4);
  EXPECT_NE(list->rows, kFakeRows);
  EXPECT_EQ(Buffer(1), nullptr);
  ASSERT_NE(Buffer(3), nullptr);
  // GlobalSize expects a memory handle. The pointer can be passed because for fixed global memory
  // the handle and the pointer are the same value.
  EXPECT_EQ(GlobalSize(Buffer(3)), 8u);
  BYTE zero[8] = {};
  EXPECT_EQ(std::memcmp(Buffer(3), zero, 8), 0);
  EXPECT_EQ(kFakeRows[2].privateBuffer, nullptr);  // the compiled-in rows stay untouched

  // Both contexts are alive when their buffers are compared, so different addresses prove separate
  // allocations and not memory that was freed and used again.
  DriverContext* second =
      CfgBuildContext(printer_, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  ASSERT_NE(second, nullptr);
  void* secondBuffer = CfgGetContextModules(second)->rows[2].privateBuffer;
  EXPECT_NE(secondBuffer, Buffer(3));
  CfgDestroyContext(second, kReleaseDestroy);
}

TEST_F(FakeModulesTest, DispatchWalksTableOrderUntilTheFirstAnswer) {
  struct Case {
    DWORD answering;          // bits of the slots that answer
    DWORD expectedSlot;       // slot reported as the answer, 0 = none
    std::vector<DWORD> seen;  // slots asked, in order
  } cases[] = {
      {0b0000, 0, {1, 3, 4}},  // observers answer 0: every module sees it
      {0b0001, 1, {1}},        // the first module hides it from the rest
      {0b0100, 3, {1, 3}},
      {0b1100, 3, {1, 3}},     // only the first answer counts
      {0b1000, 4, {1, 3, 4}},
      {0b0010, 0, {1, 3, 4}},  // a row without handlers is skipped
  };
  for (const Case& c : cases) {
    // Each case is run once as an event and once as a command, because both kinds have to follow
    // the same order and the same first-answer rule.
    g_answeringSlots = c.answering;
    for (bool command : {false, true}) {
      g_calls.clear();
      // The preset 7 differs from every value a fake can write (101 to 104), so an untouched
      // answer can be told from a written one.
      ULONG_PTR args[3] = {7, 0, 0};
      const DWORD slot = command ? CfgSendModuleCommand(context_, 327) : CfgSendModuleEvent(context_, 54, args);
      std::vector<DWORD> seen;
      for (const Call& call : g_calls) seen.push_back(call.slot);
      const std::string where = "answering " + std::to_string(c.answering) + (command ? " command" : " event");
      EXPECT_EQ(slot, c.expectedSlot) << where;
      EXPECT_EQ(seen, c.seen) << where;
      if (!command) {
        // For 0b1100 the expected value is 103. Had the walk gone on to slot 4, that handler would
        // have overwritten it with 104.
        EXPECT_EQ(args[0], c.expectedSlot != 0 ? 100 + c.expectedSlot : 7u) << where;
      }
    }
  }
}

TEST_F(FakeModulesTest, HandlersGetTheirOwnBufferAndA16BitCommand) {
  // The sum is 0x10385, and its low 16 bits are 0x0385, which is 901. The handlers therefore see
  // 901 without the high part.
  CfgSendModuleCommand(context_, 0x10000 + 901);
  const std::vector<Call> expected = {{1, 901, nullptr}, {3, 901, Buffer(3)}, {4, 901, nullptr}};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(FakeModulesTest, AnswerShorthandLeavesTheAnswerAloneWhenNobodyAnswers) {
  ULONG_PTR answer = 1;
  // This overload takes a single argument value and a separate place for the answer. That place is
  // written when a module answers, so the caller's 1 is its default here.
  EXPECT_EQ(CfgSendModuleEvent(context_, 12, 0, &answer), 0u);
  EXPECT_EQ(answer, 1u);
  EXPECT_EQ(CfgAskChapterSettingsWanted(context_), 1u);
  g_answeringSlots = 0b1000;
  EXPECT_EQ(CfgSendModuleEvent(context_, 12, 0, &answer), 4u);
  // Slot 4 is the one that answers. It writes 104 into its argument array, and the value comes
  // back through the pointer while the slot number is returned.
  EXPECT_EQ(answer, 104u);
}

TEST_F(FakeModulesTest, SetUpAndReleaseAreAnnouncedOnce) {
  DriverContext* other =
      CfgBuildContext(printer_, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  // Set-up (event 1), the derived-settings refresh of the default block (event 53), then the load
  // of the printer's settings: the lock values' command 312 and the class-loaded event 18.
  void* buffer = CfgGetContextModules(other)->rows[2].privateBuffer;
  // The buffer is expected in the very first call, event 1, so the private buffers have to be
  // allocated before set-up is announced. The comparison also fixes the order of the four
  // announcements.
  const std::vector<Call> ready = {{1, 1, nullptr},   {3, 1, buffer},   {4, 1, nullptr},
                                   {1, 53, nullptr},  {3, 53, buffer},  {4, 53, nullptr},
                                   {1, 312, nullptr}, {3, 312, buffer}, {4, 312, nullptr},
                                   {1, 18, nullptr},  {3, 18, buffer},  {4, 18, nullptr}};
  EXPECT_EQ(g_calls, ready);
  g_calls.clear();
  CfgDestroyContext(other, kReleaseDestroy);
  // One call for each of the three rows with handlers. The fixture's own context is still alive
  // and adds nothing to the log.
  ASSERT_EQ(g_calls.size(), 3u);
  for (const Call& call : g_calls) EXPECT_EQ(call.code, DWORD(kEventModulesFreeing));
}

TEST_F(FakeModulesTest, FailedSetUpLeavesEveryCodeUnanswered) {
  struct Case {
    ULONGLONG failingAlloc;  // 1 list record, 2 rows, 3 the private buffer
    bool hasList;
    LONG rows;
  } cases[] = {{1, false, 0}, {2, true, 0}, {3, true, 4}};
  // All slots are willing to answer, so a result of 0 below proves that no row was asked, not that
  // the modules stayed silent.
  g_answeringSlots = 0b1111;
  for (const Case& c : cases) {
    // Set-up runs again on the same context, so the list from the fixture or from the previous
    // case has to be released first.
    CfgFreeExtensionModules(context_);
    EXPECT_EQ(CfgGetContextModules(context_), nullptr);
    // Allocations are counted from this call on, so it sits directly before the set-up. Passing 0
    // afterwards switches the failure off, or it could hit unrelated code.
    WinplatFailGlobalAllocAt(c.failingAlloc);
    CfgInitExtensionModules(context_);
    WinplatFailGlobalAllocAt(0);
    ExtensionModuleList* list = CfgGetContextModules(context_);
    const std::string where = "failing allocation " + std::to_string(c.failingAlloc);
    ASSERT_EQ(list != nullptr, c.hasList) << where;
    if (list != nullptr) {
      EXPECT_EQ(list->count, c.rows) << where;
    }
    g_calls.clear();
    const DWORD slot = CfgSendModuleCommand(context_, 303);
    // Covers two states: no list at all, and a list whose rows could not be allocated. Dispatch
    // has to treat both as having no modules.
    if (c.rows == 0) {
      EXPECT_EQ(slot, 0u) << where;
      EXPECT_TRUE(g_calls.empty()) << where;
      EXPECT_EQ(CfgAskChapterSettingsWanted(context_), 1u) << where;  // its preset stands
    } else {
      // The module whose buffer is missing is asked with null.
      g_answeringSlots = 0b1000;
      g_calls.clear();
      CfgSendModuleCommand(context_, 303);
      // Only slot 4 answers now, so the walk passes slot 3 and logs slots 1, 3 and 4; index 1 is
      // therefore slot 3. With 0b1111 the walk would have ended at slot 1.
      ASSERT_EQ(g_calls.size(), 3u);
      EXPECT_EQ(g_calls[1].buffer, nullptr);
      g_answeringSlots = 0b1111;
    }
  }
}

// --- The settings library's own table -------------------------------------------------------------

using LibraryModulesTest = CoreContextTest;

TEST(LibraryModuleTable, RowsInSlotOrder) {
  LONG count = 0;
  const ExtensionModule* rows = CfgGetExtensionModuleTable(&count);
  ASSERT_EQ(count, 10);
  struct Row {
    LONG_PTR privateSize;
    ExtensionCommandHandler command;
    ExtensionEventHandler event;
  } expected[] = {
      {0, CfgModuleCommandNoOp, CfgModuleEventNoOp},
      {0, CfgHandleStampCommand, CfgModuleEventNoOp},
      {0, CfgHandleColorProfileCommand, CfgHandleColorProfileEvent},
      {0, CfgCustomSizeCommandNoOp, CfgHandleCustomSizeEvent},
      {8, CfgHandleChapterCommand, CfgHandleChapterEvent},
      {0, CfgModuleCommandNoOp, CfgModuleEventStub},
      {0, CfgModuleCommandNoOp, CfgHandleTrueTypeEvent},
      {0, CfgModuleCommandNoOp, CfgModuleEventStub},
      {0, CfgHandleLockCommand, CfgHandleLockEvent},
      {0, CfgHandleGeneralCommand, CfgHandleGeneralEvent},
  };
  // The loop relies on the count assertion above, because the expected array has exactly ten
  // entries. Position matters as much as content: it gives the slot number that dispatch reports.
  for (LONG i = 0; i < count; ++i) {
    EXPECT_EQ(rows[i].privateSize, expected[i].privateSize) << "slot " << i + 1;
    // Holds for the fifth row too, although it asks for 8 bytes: buffers belong to a context's
    // copy, not to the shared table.
    EXPECT_EQ(rows[i].privateBuffer, nullptr) << "slot " << i + 1;
    EXPECT_EQ(rows[i].commandHandler, expected[i].command) << "slot " << i + 1;
    EXPECT_EQ(rows[i].dialogHandler, CfgModuleHandlerNoOp) << "slot " << i + 1;
    EXPECT_EQ(rows[i].eventHandler, expected[i].event) << "slot " << i + 1;
  }
  // An installed table without rows is no table.
  const ExtensionModuleTable empty = {nullptr, 3};
  CfgSetExtensionModuleTable(&empty);
  EXPECT_EQ(CfgGetExtensionModuleTable(&count), rows);
  EXPECT_EQ(count, 10);
  // The installed table is global state and the local one goes out of scope here, so it has to be
  // removed before the test ends.
  CfgSetExtensionModuleTable(nullptr);
}

TEST_F(LibraryModulesTest, GeneralModuleAnswersItsFixedQuestions) {
  struct Case {
    DWORD event;
    ULONG_PTR preset;
    DWORD slot;
    ULONG_PTR answer;
  } cases[] = {
      {kEventTrayDetailsWanted, 0, kModuleGeneral, 1},
      {kEventResolutionListAll, 5, kModuleGeneral, 0},
      {kEventOutputSizeClass, 0, kModuleGeneral, 1},
      {kEventBinListAll, 5, 0, 5},  // nobody answers: the sender's preset stands
      {kEventUndoPushed, 5, 0, 5},
  };
  // For the answered events the preset differs from the expected answer, so a handler that
  // reported its slot without writing a value would fail.
  for (const Case& c : cases) {
    ULONG_PTR args[1] = {c.preset};
    EXPECT_EQ(CfgSendModuleEvent(context_, c.event, args), c.slot) << "event " << c.event;
    EXPECT_EQ(args[0], c.answer) << "event " << c.event;
  }
}

TEST_F(LibraryModulesTest, CodesThatNoLibraryModuleAnswersReachEveryModuleUnchanged) {
  // Announcements and the codes only the user interface's own handlers answer.
  const DWORD events[] = {1, 2, 6, 7, 14, 22, 25, 26, 27, 28, 29, 33, 37, 48, 49, 52, 53, 57, 61, 62, 63, 64, 65,
                          0, 68, 1000, 0xFFFFFFFF};
  for (DWORD event : events) {
    ULONG_PTR args[4] = {5, 6, 7, 8};
    EXPECT_EQ(CfgSendModuleEvent(context_, event, args), 0u) << "event " << event;
    EXPECT_EQ(args[0] + args[1] + args[2] + args[3], 26u) << "event " << event;
  }
  for (DWORD command : {0u, 100u, 200u, 999u, 11977u, 0xFFFFu}) {
    EXPECT_EQ(CfgSendModuleCommand(context_, command), 0u) << "command " << command;
  }
}

TEST_F(LibraryModulesTest, CopiesFollowIntoTheSeparationCycleOnlyWhenPositive) {
  struct Case {
    ULONG_PTR copies;
    ULONG_PTR expectedCycle;
  } cases[] = {{3, 3}, {0, 9}, {ULONG_PTR(-2), 9}};
  for (const Case& c : cases) {
    // Set again in each round, because the first case overwrites it with 3 and the later ones
    // expect to find 9 unchanged.
    CfgSetSettingValue(context_, 411, 9);
    CfgSetSettingValue(context_, 12, c.copies);
    // The command is answered even when nothing is copied. The value -2 is stored as a huge
    // unsigned number, yet it has to count as negative and leave the cycle at 9.
    EXPECT_EQ(CfgSendModuleCommand(context_, kCommandCopiesToCycle), DWORD(kModuleGeneral)) << c.copies;
    EXPECT_EQ(CfgGetSettingValue(context_, 411), c.expectedCycle) << c.copies;
  }
  EXPECT_EQ(CfgSendModuleCommand(context_, 12345), 0u);
}

// --- Switches and condition items ----------------------------------------------------------------

TEST(ModuleSwitches, BuildOptionsAndFeatureKinds) {
  // Running past 32 and 64 catches shift counts that wrap around: bit 39 is 32 + 7 and must not be
  // reported as set because bit 7 is.
  for (DWORD bit = 0; bit < 70; ++bit) {
    const BOOL expected = bit == 7 || bit == 8 || bit == 11 || bit == 23;
    EXPECT_EQ(CfgIsBuildOptionSet(bit), expected) << "bit " << bit;
  }
  struct Case {
    DWORD kind;
    BOOL available;
  } kinds[] = {{0, TRUE}, {5, TRUE}, {6, FALSE}, {0xFFFF, FALSE}, {0x10003, TRUE}};
  // The kind is judged by its low 16 bits: 0x10003 becomes 3 and is available, while 0xFFFF stays
  // out of range. No context is needed for the answer.
  for (const Case& c : kinds) EXPECT_EQ(CfgIsFeatureKindAvailable(nullptr, c.kind, 99), c.available) << c.kind;
}

TEST_F(LibraryModulesTest, ModelFeatureMask) {
  // 0x12 has bits 1 and 4 set. One shared bit is enough: 0x3 matches through bit 1 although bit 0
  // is missing, while 0x1 alone does not match.
  context_->workArea->modelFeatureMask = 0x12;
  EXPECT_TRUE(CfgHasModelFeature(context_, 0x2));
  EXPECT_TRUE(CfgHasModelFeature(context_, 0x3));
  EXPECT_FALSE(CfgHasModelFeature(context_, 0x1));
  EXPECT_FALSE(CfgHasModelFeature(nullptr, 0x2));
}

TEST_F(LibraryModulesTest, ConditionItemsRouteByTheirSixteenBitId) {
  CfgSetSettingValue(context_, 12, 3);   // dmCopies
  CfgSetSettingValue(context_, 411, 5);  // separation cycle
  struct Case {
    DWORD id;
    ULONG_PTR value;
  } cases[] = {
      {1404, 1},            // the general module's item
      {0x10000 + 1404, 1},  // compared in 16 bits
      {1405, 0}, {1419, 0}, {1420, 0}, {1403, 0},
      {1292, 1},  // nothing selected lies below the default profile count
      {1300, 0}, {1307, 0}, {1308, 0},
      {0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CfgEvalModuleConditionItem(context_, c.id), c.value) << "item " << c.id;
  CfgSetSettingValue(context_, 12, 5);
  // The item is computed from the stored settings at each call: 3 copies against a cycle of 5 gave
  // 1, and 5 against 5 gives 0.
  EXPECT_EQ(CfgEvalModuleConditionItem(context_, 1404), 0u);
}

// --- Data operations -------------------------------------------------------------------------------

TEST(ChapterRangeText, FitsItsSlotWhateverTheNumbers) {
  struct Case {
    LONG first;
    LONG last;
    std::u16string expected;
  } cases[] = {
      {5, 9, u"5-9"},
      {5, 0, u"5"},
      {5, 5, u"5"},
      {30000, 29999, u"30000-29999"},
      {-2147483647 - 1, 2147483647, u"-2147483648-214"},  // cut to 15 characters and terminated
  };
  // The end is left out when it is 0 or equal to the start, but an end below the start is still
  // printed. The longest text needs 22 characters, so it is cut after "-2147483648-214".
  for (const Case& c : cases) {
    // Four extra characters behind the stated capacity act as a guard zone. They are filled with a
    // marker that the formatter does not produce, so a write past the end shows.
    WCHAR slot[kChapterRangeChars + 4];
    for (WCHAR& ch : slot) ch = u'#';
    const DWORD length = CfgFormatChapterRange(slot, kChapterRangeChars, c.first, c.last);
    EXPECT_EQ(std::u16string(slot), c.expected) << c.first << " " << c.last;
    // The returned length leaves out the terminator and, for a cut text, is the length actually
    // stored, 15 in the last case.
    EXPECT_EQ(length, c.expected.size());
    for (DWORD i = kChapterRangeChars; i < kChapterRangeChars + 4; ++i) EXPECT_EQ(slot[i], u'#') << "overrun";
  }
}

TEST(ChapterRangeText, RangeEndIsTheNumberAfterTheHyphen) {
  struct Case {
    std::u16string text;
    LONG end;
  } cases[] = {{u"3-12", 12}, {u"7", 7}, {u"", 0}, {u"4-", 0}, {u"99999999999", 999999999}};
  // Without a hyphen the whole text is the number, and a hyphen with nothing after it gives 0.
  // Eleven nines would not fit a LONG, so the result stays at nine digits.
  for (const Case& c : cases) {
    EXPECT_EQ(CfgParseChapterRangeEnd(c.text.c_str(), kChapterRangeChars), c.end);
  }
  // An unterminated slot is read only up to its capacity.
  const WCHAR unterminated[4] = {u'1', u'-', u'2', u'3'};
  EXPECT_EQ(CfgParseChapterRangeEnd(unterminated, 4), 23);
}

TEST_F(LibraryModulesTest, DataOperationsKnowSevenCodes) {
  ModuleDataRecord record = {};
  // A non-zero pattern in each field makes any write by an unknown code visible in the comparison
  // below, even a write of 0.
  for (LONG& r : record.r) r = 77;
  ModuleDataRecord before = record;
  EXPECT_EQ(CfgRunModuleDataOperation(context_, 7, &record), 0u);
  EXPECT_EQ(std::memcmp(&record, &before, sizeof(record)), 0);
  EXPECT_EQ(CfgRunModuleDataOperation(context_, 0, nullptr), 0u);

  // Without the chapter list an addition is refused and says so.
  record = {};
  record.r[0] = 5;
  record.r[2] = 9;
  // The return value says that the code was recognised, not that the operation succeeded. The
  // refusal is reported inside the record.
  EXPECT_EQ(CfgRunModuleDataOperation(context_, kDataAddChapter, &record), 1u);
  EXPECT_EQ(record.r[3], 1);
  record = {};
  EXPECT_EQ(CfgRunModuleDataOperation(context_, kDataDeleteChapter, &record), 1u);
  EXPECT_EQ(record.r[1], 1);
  // Starts from a non-zero value so that the 0 expected afterwards must have been written by the
  // operation.
  record.r[0] = 4;
  EXPECT_EQ(CfgRunModuleDataOperation(context_, kDataClearChapters, &record), 1u);
  EXPECT_EQ(record.r[0], 0);
  record = {};
  EXPECT_EQ(CfgRunModuleDataOperation(context_, kDataCompareChapters, &record), 1u);
  EXPECT_EQ(record.r[2], 1);  // missing lists differ

  // With no stored profile the name control's setting is emptied and given back: no stale text.
  WCHAR name[8] = {u'o', u'l', u'd', 0};
  record = {};
  // The record points at the local array instead of holding text, so the array has to outlive the
  // call. The 8 is its full capacity, terminator included.
  record.text = name;
  record.textChars = 8;
  EXPECT_EQ(CfgRunModuleDataOperation(context_, kDataProfileName, &record), 1u);
  EXPECT_EQ(name[0], 0);
}

}  // namespace
