// The chapter module: additions with their page, range and tray checks, deletion with and without
// the chapter control, comparison, the list in the settings INI and through the printer-data walks
// into a second context, a hostile INI, the re-check of the entries under a model rule, the
// module's commands and events, and the device tray codes.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/module_data.h"
#include "core/settings_store.h"
#include "model_query_support.h"
#include "settings/module_chapters.h"
#include "store/device_codes.h"
#include "store/printer_data.h"
#include "store_printer_test_support.h"

namespace {

// Tray values of wdmChapterTray (option code in brackets).
constexpr WORD kTray1 = 1;   // (2)   chapter tray 0
constexpr WORD kTray2 = 3;   // (3)   chapter tray 1
constexpr WORD kTray3 = 2;   // (5)   chapter tray 2
constexpr WORD kLct = 11;    // (169) chapter tray 25
constexpr WORD kTray7 = 7;   // not in the map: taken as option code 7, chapter tray 25
constexpr WORD kManual = 4;  // (4)   chapter tray 27

// One list entry as the cases write it, holding the ChapterRecord fields with the range as an
// owned string, so prepared and read-back lists can be compared as text.
struct Entry {
  WORD page;
  BYTE kind;
  WORD tray;
  BYTE print;
  std::u16string range;
};

// Joins each entry as page/kind/tray/print, adds the range only when there is one, and ends each
// entry with a space. {5, 3, kTray1, 2, u"5-9"} becomes "5/k3/t1/p2/5-9 ", and an empty list
// becomes "". Literal expectations must therefore keep the trailing space.
std::string Describe(const std::vector<Entry>& entries) {
  std::string out;
  for (const Entry& e : entries) {
    out += std::to_string(e.page) + "/k" + std::to_string(e.kind) + "/t" + std::to_string(e.tray) + "/p" +
           std::to_string(e.print);
    if (!e.range.empty()) out += "/" + StoTestNarrow(e.range.c_str());
    out += " ";
  }
  return out;
}

// Runs the chapter module against a context from the printer-data fixture. The helpers write and
// read the list through settings and CfgGetChapterRecord, and work on c_ unless another context is
// passed, which the tests that load an INI into a second context need.
class ChapterModuleTest : public StoPrinterTest {
 protected:
  void SetUp() override {
    StoPrinterTest::SetUp();
    // The real module, not the stand-in of the printer-data tests.
    modules_[kModuleChapters - 1].eventHandler = CfgHandleChapterEvent;
    // Built only after the handler has been swapped, so any event sent while building already
    // meets the real module. Module numbers start at 1 and the table at 0, hence the subtraction
    // above.
    c_ = BuildAdmin();
    ASSERT_NE(c_, nullptr);
  }

  DWORD Value(DWORD id, DriverContext* c = nullptr) { return DWORD(CfgGetSettingValue(c ? c : c_, id)); }
  // The value is widened through LONG_PTR, so a negative one is sign-extended to the full setting
  // width instead of turning into a large positive number on 64-bit builds.
  void Set(DWORD id, LONG value, DriverContext* c = nullptr) {
    CfgSetSettingValue(c ? c : c_, id, ULONG_PTR(LONG_PTR(value)));
  }

  // Gives the context a list of `max` places holding `entries`.
  void SetList(LONG max, const std::vector<Entry>& entries, DriverContext* c = nullptr) {
    c = c ? c : c_;
    // The limit and the count go in before the first lookup, because CfgGetChapterRecord answers
    // null for an index at or past the count. The ASSERT below leaves only this helper, not the
    // calling test.
    Set(kSetChapterMax, max, c);
    Set(kSetChapterNum, LONG(entries.size()), c);
    for (size_t n = 0; n < entries.size(); ++n) {
      ChapterRecord* r = CfgGetChapterRecord(c, LONG(n));
      ASSERT_NE(r, nullptr) << n;
      *r = ChapterRecord{};
      r->page = entries[n].page;
      r->kind = entries[n].kind;
      r->tray = entries[n].tray;
      r->print = entries[n].print;
      // Copies no terminator: the record was cleared just above, so the zeros behind the text end
      // it. The range must therefore be shorter than the record's slot.
      std::memcpy(r->range, entries[n].range.c_str(), entries[n].range.size() * sizeof(WCHAR));
    }
  }
  std::vector<Entry> List(DriverContext* c = nullptr) {
    c = c ? c : c_;
    std::vector<Entry> out;
    // Stops at the first null record, so the result shows what the getter lets a caller reach, not
    // what the count setting claims.
    for (LONG n = 0; ChapterRecord* r = CfgGetChapterRecord(c, n); ++n)
      out.push_back({r->page, r->kind, r->tray, r->print, std::u16string(r->range)});
    return out;
  }
  // Sets the kind, tray and print that CfgAddChapterEntries gives to every page it adds. The tray
  // passes through SHORT, so a value above 0x7FFF is stored as a negative number, 65535 as -1.
  void SetNewEntry(BYTE kind, WORD tray, BYTE print) {
    Set(kSetChapterKind, kind);
    Set(kSetChapterTray, SHORT(tray));
    Set(kSetChapterPrint, print);
  }

  DriverContext* c_ = nullptr;
};

// Each row prepares a list, adds pages with one kind, tray and print, and checks the answer and
// the list. Kind 3 rows carry a range. The rows with kTray7 and kLct show that the tray limit
// counts chapter trays, not tray values: both map to chapter tray 25, so a limit of 1 still
// accepts the second entry.
TEST_F(ChapterModuleTest, AdditionsKeepTheListOrderedAndCheckPagesRangesAndTrays) {
  struct Case {
    const char* what;
    LONG max;
    std::vector<Entry> before;
    BYTE kind;
    WORD tray;
    BYTE print;
    LONG trayMax;
    LONG coverType;  // 0: the cover function is off
    // Written without the ending 0, which the loop appends.
    std::vector<LONG> pages;
    std::vector<std::u16string> ranges;  // empty: no range texts
    // 0 when the addition is accepted, 1 when it is refused.
    DWORD result;
    std::vector<Entry> after;  // when accepted
  } cases[] = {
      {"a page goes between its neighbours", 5, {{3, 1, 0, 0, u""}, {8, 1, 0, 0, u""}}, 1, kTray2, 1, 2, 0, {5},
       {}, 0, {{3, 1, 0, 0, u""}, {5, 1, 0, 0, u""}, {8, 1, 0, 0, u""}}},
      {"re-adding a page replaces it with the current kind, tray and print", 5,
       {{3, 1, 0, 0, u""}, {8, 1, 0, 0, u""}}, 0, kTray2, 1, 2, 0, {8}, {}, 0,
       {{3, 1, 0, 0, u""}, {8, 0, kTray2, 1, u""}}},
      {"a new page in a full list is refused", 2, {{3, 1, 0, 0, u""}, {8, 1, 0, 0, u""}}, 1, 0, 0, 2, 0, {5}, {}, 1,
       {}},
      {"an existing page in a full list is not", 2, {{3, 1, 0, 0, u""}, {8, 0, kTray1, 0, u""}}, 1, 0, 0, 2, 0, {8},
       {}, 0, {{3, 1, 0, 0, u""}, {8, 1, 0, 0, u""}}},
      {"several pages at once, one of them already listed", 5, {{4, 0, kTray1, 0, u""}}, 1, 0, 0, 2, 0, {2, 4, 9},
       {u"", u"", u""}, 0, {{2, 1, 0, 0, u""}, {4, 1, 0, 0, u""}, {9, 1, 0, 0, u""}}},
      {"a range from page 1 under a front cover", 5, {}, 3, kTray1, 0, 2, 2, {1}, {u"1-4"}, 1, {}},
      {"a range from page 1 when the cover leaves page 1", 5, {}, 3, kTray1, 0, 2, 1, {1}, {u"1-4"}, 0,
       {{1, 3, kTray1, 0, u"1-4"}}},
      {"a range from page 2 under a front cover", 5, {}, 3, kTray1, 0, 2, 2, {2}, {u"2-4"}, 0,
       {{2, 3, kTray1, 0, u"2-4"}}},
      {"a page inside a range", 5, {{2, 3, kTray1, 0, u"2-6"}}, 1, 0, 0, 2, 0, {4}, {u"4"}, 1, {}},
      {"a range over a page", 5, {{5, 1, 0, 0, u""}}, 3, kTray1, 0, 2, 0, {2}, {u"2-7"}, 1, {}},
      {"a range around a range", 5, {{4, 3, kTray1, 0, u"4-5"}}, 3, kTray1, 0, 2, 0, {2}, {u"2-7"}, 1, {}},
      {"a range before a range", 5, {{6, 3, kTray1, 0, u"6-8"}}, 3, kTray1, 0, 2, 0, {2}, {u"2-4"}, 0,
       {{2, 3, kTray1, 0, u"2-4"}, {6, 3, kTray1, 0, u"6-8"}}},
      {"a copy entry on a third tray with two allowed", 5, {{2, 0, kTray1, 0, u""}, {4, 0, kTray2, 0, u""}}, 0,
       kTray3, 0, 2, 0, {6}, {}, 1, {}},
      {"a copy entry on a tray already used", 5, {{2, 0, kTray1, 0, u""}, {4, 0, kTray2, 0, u""}}, 0, kTray1, 0, 2,
       0, {6}, {}, 0, {{2, 0, kTray1, 0, u""}, {4, 0, kTray2, 0, u""}, {6, 0, kTray1, 0, u""}}},
      {"trays that feed from one place count once", 5, {{2, 0, kTray7, 0, u""}}, 0, kLct, 0, 1, 0, {4}, {}, 0,
       {{2, 0, kTray7, 0, u""}, {4, 0, kLct, 0, u""}}},
      {"print on and duplex on one tray", 5, {{2, 0, kManual, 1, u""}}, 0, kManual, 2, 2, 0, {4}, {}, 1, {}},
      {"print on and duplex on different trays", 5, {{2, 0, kManual, 1, u""}}, 0, kTray1, 2, 2, 0, {4}, {}, 0,
       {{2, 0, kManual, 1, u""}, {4, 0, kTray1, 2, u""}}},
      {"a page a record cannot hold", 5, {}, 1, 0, 0, 2, 0, {70000}, {}, 1, {}},
      {"a negative page", 5, {{3, 1, 0, 0, u""}}, 1, 0, 0, 2, 0, {-2}, {}, 1, {}},
  };
  PageRecord* page = CfgFindPageById(c_, kChapterPageId);
  ASSERT_NE(page, nullptr);
  for (const Case& k : cases) {
    CfgClearChapterEntries(c_);
    SetList(k.max, k.before);
    SetNewEntry(k.kind, k.tray, k.print);
    Set(kSetChapterTrayMax, k.trayMax);
    // Setting 65 switches the cover function and 124 gives its type, which matters only while 65
    // is on. With type 2 a range starting at page 1 is refused but one starting at page 2 is
    // accepted; with type 1 the range from page 1 is accepted too.
    Set(65, k.coverType != 0 ? 1 : 0);
    if (k.coverType != 0) Set(124, k.coverType);
    std::vector<LONG> pages = k.pages;
    // The page list has no length argument; a 0 ends it, so 0 can never be a page to add.
    pages.push_back(0);
    // One fixed-size slot per range text, lying side by side as the call expects them, with the
    // text at index i belonging to page i. Clearing each slot first provides the terminator the
    // copy leaves out.
    std::vector<WCHAR[kChapterRangeChars]> ranges(k.ranges.size());
    for (size_t i = 0; i < k.ranges.size(); ++i) {
      std::memset(ranges[i], 0, sizeof(ranges[i]));
      std::memcpy(ranges[i], k.ranges[i].c_str(), k.ranges[i].size() * sizeof(WCHAR));
    }
    const DWORD result =
        CfgAddChapterEntries(c_, page, pages.data(), 0, k.ranges.empty() ? nullptr : ranges.data());
    EXPECT_EQ(result, k.result) << k.what;
    // A refused addition must leave the whole list untouched, so its row is compared with the list
    // it began with and needs no "after".
    EXPECT_EQ(Describe(List()), Describe(k.result == 0 ? k.after : k.before)) << k.what;
  }
}

TEST_F(ChapterModuleTest, ARefusedAdditionLeavesTheUseTraysAsTheyWere) {
  SetList(5, {{2, 0, kTray1, 0, u""}, {4, 0, kTray2, 0, u""}});
  Set(kSetChapterTrayMax, 2);
  // Neither setting matches the list, whose trays are kTray1 and kTray2, and the count of 1 below
  // is not the real 2. Any rewrite during the refused call would therefore show.
  Set(997, kManual);
  Set(998, kManual);
  Set(kSetChapterTrayNum, 1);
  // A third distinct tray while only two are allowed, which is what gets the addition refused.
  SetNewEntry(0, kTray3, 0);
  const LONG pages[] = {6, 0};
  EXPECT_EQ(CfgAddChapterEntries(c_, nullptr, pages, 0, nullptr), 1u);
  EXPECT_EQ(Value(997), kManual);
  EXPECT_EQ(Value(998), kManual);
  EXPECT_EQ(Value(kSetChapterTrayNum), 1u);
  EXPECT_EQ(Value(kSetChapterNum), 2u);

  // An accepted one records the trays in order of first use.
  SetNewEntry(0, kTray2, 0);
  // The list now uses kTray1, kTray2 and kTray2 on pages 2, 4 and 6. That makes two trays for
  // three entries, so the limit of 2 holds.
  EXPECT_EQ(CfgAddChapterEntries(c_, nullptr, pages, 0, nullptr), 0u);
  EXPECT_EQ(Value(997), kTray1);
  EXPECT_EQ(Value(998), kTray2);
  EXPECT_EQ(Value(kSetChapterTrayNum), 2u);
  EXPECT_EQ(Value(kSetChapterNum), 3u);
}

// Only eight use-tray settings exist: a ninth tray is refused rather than written over the first.
TEST_F(ChapterModuleTest, ANinthTrayIsRefused) {
  std::vector<WORD> trays;
  DWORD seen = 0;
  // Collects nine tray values whose chapter trays differ, marking each chapter tray as one bit;
  // values that share a bit count as the same tray. The counter is a DWORD because a WORD could
  // never pass 0xFFFF and the loop might not end.
  for (DWORD t = 1; t <= 0xFFFF && trays.size() < 9; ++t) {
    const DWORD bit = 1u << (CfgGetChapterTrayCode(c_, SHORT(t)) % 32);
    if ((seen & bit) == 0) {
      seen |= bit;
      trays.push_back(WORD(t));
    }
  }
  if (trays.size() < 9) GTEST_SKIP() << "the tray map gives only " << trays.size() << " chapter trays";
  std::vector<Entry> eight;
  // Pages 2, 4, ... 16, each on its own tray, which leaves page 20 free for the additions below.
  for (WORD i = 0; i < 8; ++i) eight.push_back({WORD(2 * (i + 1)), 0, trays[i], 0, u""});
  SetList(12, eight);
  // Both the list and the tray limit allow twelve, so the number of use-tray settings is the only
  // thing left to refuse the ninth tray. The reason code checked below confirms it.
  Set(kSetChapterTrayMax, 12);
  const LONG pages[] = {20, 0};
  SetNewEntry(0, trays[8], 0);
  DWORD reason = 0;
  EXPECT_EQ(CfgAddChapterEntries(c_, nullptr, pages, 0, nullptr, &reason), 1u);
  EXPECT_EQ(reason, DWORD(kChapterRefusedTrays));
  EXPECT_EQ(Value(kSetChapterNum), 8u);
  // Assigning the trays of a list that already holds nine (read from a file) keeps the first
  // eight in their own settings and writes the ninth nowhere.
  std::vector<Entry> nine = eight;
  nine.push_back({20, 0, trays[8], 0, u""});
  SetList(12, nine);
  EXPECT_EQ(CfgAssignChapterTrays(c_), 0u);
  EXPECT_EQ(Value(997), trays[0]);
  // The eighth use-tray setting is 1009 although the first two are 997 and 998, so the ids are not
  // one consecutive run and cannot be computed from the first.
  EXPECT_EQ(Value(1009), trays[7]);
  EXPECT_EQ(Value(kSetChapterTrayNum), 8u);
  SetList(12, eight);
  // An eighth tray still fits, and each tray keeps its own setting.
  SetNewEntry(0, trays[0], 0);
  // The ninth entry reuses trays[0], so the list grows while the number of distinct trays stays at
  // eight.
  EXPECT_EQ(CfgAddChapterEntries(c_, nullptr, pages, 0, nullptr), 0u);
  EXPECT_EQ(Value(997), trays[0]);
  EXPECT_EQ(Value(1009), trays[7]);
  EXPECT_EQ(Value(kSetChapterTrayNum), 8u);
}

TEST_F(ChapterModuleTest, TheProgrammingInterfaceAddsRangesThatFitTheirSlot) {
  SetList(5, {});
  SetNewEntry(3, kTray1, 0);
  Set(kSetChapterTrayMax, 2);
  struct Case {
    LONG first, last;
    LONG result;
    const char* list;
  } cases[] = {
      {12345, 65535, 0, "12345/k3/t1/p0/12345-65535 "},
      // "1000000-2000000000" does not fit 15 characters: refused, not stored cut.
      {1000000, 2000000000, 1, "12345/k3/t1/p0/12345-65535 "},
  };
  // The list is not reset between the rows, so the second row also proves that the refused range
  // left the first one in place.
  for (const Case& k : cases) {
    ModuleDataRecord record = {};
    record.r[0] = k.first;
    record.r[2] = k.last;
    // The operation returns 1 for the refused range as well; whether the entry was added is
    // answered in r[3]. r[0] and r[2] carry the first and last page.
    EXPECT_EQ(CfgRunModuleDataOperation(c_, kDataAddChapter, &record), 1u);
    EXPECT_EQ(record.r[3], k.result) << k.first;
    EXPECT_EQ(Describe(List()), k.list) << k.first;
  }
}

TEST_F(ChapterModuleTest, DeletingNeedsTheChapterControl) {
  const std::vector<Entry> three = {{3, 1, 0, 0, u""}, {5, 1, 0, 0, u""}, {8, 1, 0, 0, u""}};
  SetList(4, three);
  // The index counts from 0, so 1 removes page 5. The work area then keeps the count from before
  // the deletion, 3.
  EXPECT_EQ(CfgDeleteChapterEntry(c_, 1), 0u);
  EXPECT_EQ(Describe(List()), "3/k1/t0/p0 8/k1/t0/p0 ");
  EXPECT_EQ(CfgGetWorkArea(c_)->chapterPreviousCount, 3);

  // An index outside the list deletes nothing (it would otherwise drop the last entry).
  SetList(3, three);
  EXPECT_EQ(CfgDeleteChapterEntry(c_, 3), 1u);
  EXPECT_EQ(CfgDeleteChapterEntry(c_, -1), 1u);
  EXPECT_EQ(Describe(List()), Describe(three));
  // Deleting the last entry of a full list.
  EXPECT_EQ(CfgDeleteChapterEntry(c_, 2), 0u);
  EXPECT_EQ(Describe(List()), "3/k1/t0/p0 5/k1/t0/p0 ");

  // A page table whose chapter page lacks the control: "no control" and nothing changes.
  SetList(4, three);
  PageRecord* page = CfgFindPageById(c_, kChapterPageId);
  ASSERT_NE(page, nullptr);
  std::vector<ControlRecord> controls;
  for (WORD i = 0; i < page->controlCount; ++i) {
    if (page->controls[i].controlId != 2800) controls.push_back(page->controls[i]);
  }
  // Exactly one control must have been dropped. If 2800 were not on the page, the refusal below
  // would prove nothing.
  ASSERT_EQ(controls.size() + 1, size_t(page->controlCount));
  ControlRecord* savedControls = page->controls;
  const WORD savedCount = page->controlCount;
  // The page record now borrows the local vector's storage. The saved pointer and count have to be
  // put back before the vector goes away, and before the deletion that is expected to succeed.
  page->controls = controls.data();
  page->controlCount = WORD(controls.size());
  ModuleDataRecord record = {};
  record.r[0] = 1;
  EXPECT_EQ(CfgRunModuleDataOperation(c_, kDataDeleteChapter, &record), 1u);
  EXPECT_EQ(record.r[1], 1);
  EXPECT_EQ(Describe(List()), Describe(three));
  page->controls = savedControls;
  page->controlCount = savedCount;
  // The same record is sent again with r[0] still 1; the operation overwrites the earlier refusal
  // in r[1] with 0.
  EXPECT_EQ(CfgRunModuleDataOperation(c_, kDataDeleteChapter, &record), 1u);
  EXPECT_EQ(record.r[1], 0);
  EXPECT_EQ(Describe(List()), "3/k1/t0/p0 8/k1/t0/p0 ");

  EXPECT_EQ(CfgClearChapterEntries(c_), 0u);
  EXPECT_EQ(Value(kSetChapterNum), 0u);
  // The deletion above left two entries, so that is the count remembered when the list is cleared.
  EXPECT_EQ(CfgGetWorkArea(c_)->chapterPreviousCount, 2);
  EXPECT_EQ(CfgGetChapterRecord(c_, 0), nullptr);
}

TEST_F(ChapterModuleTest, ComparingListsLooksAtPageKindTrayAndPrint) {
  SetList(4, {{3, 1, 0, 0, u""}, {5, 0, kTray1, 1, u""}});
  // ChapterRecord puts the tray before the kind, while Entry puts the kind first. {5, kTray1, 0,
  // 1} is thus page 5, tray 1, kind 0, print 1, the same entry as the second one in SetList.
  const ChapterRecord base[2] = {{3, 0, 1, 0, {}}, {5, kTray1, 0, 1, {}}};
  struct Case {
    const char* what;
    void (*change)(ChapterRecord*);
    DWORD result;
  } cases[] = {
      {"equal", [](ChapterRecord*) {}, 0},
      {"the range text is not compared", [](ChapterRecord* r) { r[1].range[0] = u'9'; }, 0},
      {"page", [](ChapterRecord* r) { r[1].page = 6; }, 1},
      {"kind", [](ChapterRecord* r) { r[0].kind = 0; }, 1},
      {"tray", [](ChapterRecord* r) { r[1].tray = kTray2; }, 1},
      {"print", [](ChapterRecord* r) { r[1].print = 2; }, 1},
  };
  for (const Case& k : cases) {
    ChapterRecord other[2];
    // Every row changes a fresh copy, so a difference comes from that row's field alone. The
    // comparison takes no length; both arrays hold two records, matching the count set above.
    std::memcpy(other, base, sizeof(base));
    k.change(other);
    EXPECT_EQ(CfgCompareChapterLists(c_, base, other), k.result) << k.what;
  }
  EXPECT_EQ(CfgCompareChapterLists(c_, base, nullptr), 1u);
  ModuleDataRecord record = {};
  // The same comparison through the data operation, this time with the context's own list, passed
  // as the address of its first record. The answer comes back in r[2].
  record.lists[0] = base;
  record.lists[1] = CfgGetChapterRecord(c_, 0);
  EXPECT_EQ(CfgRunModuleDataOperation(c_, kDataCompareChapters, &record), 1u);
  EXPECT_EQ(record.r[2], 0);
}

TEST_F(ChapterModuleTest, AListWithRangesTravelsThroughTheIniIntoANewContext) {
  const std::vector<Entry> list = {
      {2, 0, kTray2, 1, u""}, {5, 3, kTray1, 2, u"5-9"}, {12, 1, 0, 0, u""}, {40, 3, kLct, 0, u"41"}};
  SetList(6, list);
  Set(kSetChapterTrayMax, 3);
  EXPECT_EQ(StoSaveIniSettings(admin_, c_), 1u);
  const std::u16string ini = IniPath(c_);
  const std::u16string section = Section(c_);
  struct Key {
    const WCHAR* key;
    const char* value;
  } keys[] = {
      {u"wdmChapterNum", "4"},       {u"ChapterMax", "6"},           {u"wdmChapterPage2", "5"},
      {u"wdmChapterKind2", "3"},     {u"wdmChapterTray1", "3"},      {u"wdmChapterPrint2", "2"},
      {u"wdmChapterPageRange2", "5-9"}, {u"wdmChapterPageRange4", "41"}, {u"wdmChapterPage5", "<missing>"},
  };
  // The keys count from 1 while the list counts from 0, so wdmChapterPage2 belongs to list[1].
  // wdmChapterTray1 reads "3" because that is the value of kTray2. The missing wdmChapterPage5
  // shows that writing ended with the fourth entry.
  for (const Key& k : keys) EXPECT_EQ(ReadIni(ini, section.c_str(), k.key), k.value) << StoTestNarrow(k.key);

  DriverContext* next = BuildAdmin();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(CfgLoadChapterSettingsOnce(next), 1u);
  EXPECT_EQ(Value(kSetChapterMax, next), 6u);
  EXPECT_EQ(Value(kSetChapterTrayMax, next), 3u);
  EXPECT_EQ(Describe(List(next)), Describe(list));
  ChapterRecord saved[4];
  for (LONG n = 0; n < 4; ++n) saved[n] = *CfgGetChapterRecord(c_, n);
  EXPECT_EQ(CfgCompareChapterLists(next, saved, CfgGetChapterRecord(next, 0)), 0u);

  // The data operation reads one entry straight from the INI.
  ModuleDataRecord record = {};
  // Entry index 1, stored under the keys ending in 2. The record returns page, kind, tray and
  // print in r[1] to r[4], and r[5] is the last page, 9, taken from the range "5-9".
  record.r[0] = 1;
  EXPECT_EQ(CfgRunModuleDataOperation(next, kDataReadChapter, &record), 1u);
  EXPECT_EQ(record.r[1], 5);
  EXPECT_EQ(record.r[2], 3);
  EXPECT_EQ(record.r[3], LONG(kTray1));
  EXPECT_EQ(record.r[4], 2);
  EXPECT_EQ(record.r[5], 9);

  // Loaded once: a later change of the INI is not read again.
  WriteIni(ini, section.c_str(), u"wdmChapterNum", u"1");
  // Still answers 1, but the four entries stay although the INI now says one.
  EXPECT_EQ(CfgLoadChapterSettingsOnce(next), 1u);
  EXPECT_EQ(List(next).size(), 4u);
}

TEST_F(ChapterModuleTest, WritingStopsAtTheFirstEmptyEntryAndAnEmptyListWritesNothing) {
  SetList(5, {{3, 1, 0, 0, u""}, {0, 0, 0, 0, u""}, {9, 1, 0, 0, u""}});
  // The entry with page 0 ends the list: its page is written as "0", the entry for page 9 behind
  // it is not written, and the count setting drops from 3 to 1.
  EXPECT_EQ(CfgWriteChapterPages(c_, nullptr), 0u);
  EXPECT_EQ(Value(kSetChapterNum), 1u);
  const std::u16string ini = IniPath(c_);
  const std::u16string section = Section(c_);
  EXPECT_EQ(ReadIni(ini, section.c_str(), u"wdmChapterPage2"), "0");
  EXPECT_EQ(ReadIni(ini, section.c_str(), u"wdmChapterPage3"), "<missing>");

  // Removes the key left by the first write, so finding it missing afterwards proves that the
  // empty list wrote nothing.
  WriteIni(ini, section.c_str(), u"wdmChapterPage1", nullptr);
  Set(kSetChapterNum, 0);
  EXPECT_EQ(CfgGetChapterRecord(c_, 0), nullptr);
  EXPECT_EQ(CfgWriteChapterPages(c_, nullptr), 0u);
  EXPECT_EQ(ReadIni(ini, section.c_str(), u"wdmChapterPage1"), "<missing>");
  EXPECT_EQ(Value(kSetChapterNum), 0u);
}

TEST_F(ChapterModuleTest, AHostileIniCannotReachPastTheList) {
  const std::u16string ini = IniPath(c_);
  const std::u16string section = Section(c_);
  const std::u16string longRange(40, u'7');
  struct Key {
    const WCHAR* key;
    const WCHAR* value;
  } keys[] = {
      {u"ChapterMax", u"3"},          // the list has three places ...
      {u"wdmChapterNum", u"50"},      // ... and claims fifty entries
      {u"wdmChapterPage1", u"-5"},    // a page no record holds
      {u"wdmChapterTray1", u"-1"},    // a signed tray value is a tray value
      {u"wdmChapterPage2", u"7"},
      {u"wdmChapterKind2", u"-253"},  // would wrap to kind 3
      {u"wdmChapterPrint2", u"99999999999999999999"},
      {u"wdmChapterPageRange2", longRange.c_str()},  // longer than a slot
      {u"wdmChapterPage3", u"70000"},
      {u"wdmChapterTray3", u"99999"},
      {u"wdmChapterPage40", u"4"},
  };
  for (const Key& k : keys) WriteIni(ini, section.c_str(), k.key, k.value);
  // A new context is needed because chapter settings are loaded once per context, and this one
  // must meet the prepared INI.
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(CfgLoadChapterSettingsOnce(c), 1u);
  EXPECT_EQ(Value(kSetChapterNum, c), 3u);  // cut to the list and kept so
  // Values that do not fit their field read as 0: pages -5 and 70000, tray 99999, the oversized
  // print, and kind -253, whose low byte would be 256 - 253 = 3. Tray -1 is kept as 65535, and the
  // 40-character range is dropped rather than cut.
  EXPECT_EQ(Describe(List(c)), "0/k0/t65535/p0 7/k0/t0/p0 0/k0/t0/p0 ");
  EXPECT_EQ(CfgGetChapterRecord(c, 3), nullptr);

  // A limit raised after the list was made cannot index past it.
  Set(kSetChapterMax, 40, c);
  // Limit and count now both claim 40 while the list still has three places, so the calls below
  // must go by the real size. Index 39 lies inside the claimed count but outside the list.
  Set(kSetChapterNum, 40, c);
  EXPECT_NE(CfgGetChapterRecord(c, 2), nullptr);
  EXPECT_EQ(CfgGetChapterRecord(c, 3), nullptr);
  EXPECT_EQ(CfgReadChapterPages(c, nullptr, 0), 3);
  SetNewEntry(1, 0, 0);
  const LONG pages[] = {20, 21, 0};
  EXPECT_EQ(CfgAddChapterEntries(c, nullptr, pages, 0, nullptr), 1u);
  EXPECT_EQ(CfgDeleteChapterEntry(c, 39), 1u);

  // The limits read as 0 when they are out of the 16-bit range.
  struct Limit {
    const WCHAR* text;
    DWORD value;
  } limits[] = {{u"12", 12}, {u"-1", 0}, {u"70000", 0}, {u"x", 0}};
  for (const Limit& l : limits) {
    WriteIni(ini, section.c_str(), u"ChapterTrayMax", l.text);
    // Unlike the load above, the limits are read from the INI on every call. The call answers 1
    // even when the text is unusable and the limit becomes 0.
    EXPECT_EQ(StoLoadChapterLimits(c), 1u);
    EXPECT_EQ(Value(kSetChapterTrayMax, c), l.value) << StoTestNarrow(l.text);
  }
}

TEST_F(ChapterModuleTest, TheRecheckAfterALoadFollowsAModelRuleThatMovesATray) {
  // Entries may not use tray 2: its rule moves them to tray 3.
  ModelDescription* model = BuildModel(
      "*OpenUI *WXD_IDC_CHAPTER_CHOICE_TRAY: PickOne\n"
      "*WXD_IDC_CHAPTER_CHOICE_TRAY: IDList { {IDS_SOURCE_TRAY1 \"T1\"} {IDS_SOURCE_TRAY2 \"T2\"} "
      "{IDS_SOURCE_TRAY3 \"T3\"} }\n"
      "*DefaultWXD_IDC_CHAPTER_CHOICE_TRAY: IDS_SOURCE_TRAY1\n"
      "*CloseUI: *WXD_IDC_CHAPTER_CHOICE_TRAY\n"
      "*Judge 1=OnTray2: WXD_IDC_CHAPTER_CHOICE_TRAY == IDS_SOURCE_TRAY2\n"
      "*Action 1=ToTray3: { {WXD_IDC_CHAPTER_CHOICE_TRAY IDS_SOURCE_TRAY3} }\n"
      "*Transact 1=MoveOff2: { {OnTray2 ToTray3} }\n"
      "*Exclusive: { {WXD_IDC_CHAPTER_CHOICE_TRAY NULL NULL NULL NULL MoveOff2 NULL NULL} }\n");
  ASSERT_NE(model, nullptr);
  ModelDescription* savedModel = c_->model;
  c_->model = model;
  SetList(5, {{2, 0, kTray1, 0, u""}, {4, 0, kTray2, 1, u""}, {6, 1, kTray2, 0, u""}});
  Set(997, kTray1);
  Set(998, kTray2);
  // No entry uses kManual or print 2, so a value left over from checking the entries would show in
  // the new-entry settings afterwards.
  SetNewEntry(1, kManual, 2);
  CfgSendSettingsLoadedEvent(c_);
  // t2 is the value of kTray3, not of kTray2, which is 3. Both entries that were on kTray2 have
  // moved, the kind 1 entry included, while the one on kTray1 keeps its tray. The second use tray
  // follows in setting 998.
  EXPECT_EQ(Describe(List()), "2/k0/t1/p0 4/k0/t2/p1 6/k1/t2/p0 ");
  EXPECT_EQ(Value(997), kTray1);
  EXPECT_EQ(Value(998), kTray3);
  // The new-entry settings are as they were.
  EXPECT_EQ(Value(kSetChapterKind), 1u);
  EXPECT_EQ(Value(kSetChapterTray), kManual);
  EXPECT_EQ(Value(kSetChapterPrint), 2u);
  // The fixture's model goes back before the temporary one is freed, so the context never points
  // at released memory.
  c_->model = savedModel;
  free(model);
}

TEST_F(ChapterModuleTest, EventsAnswerTheirQuestions) {
  // The alternative-key pass: every setting but the chapter settings is held back.
  struct Filter {
    DWORD event;
    DWORD setting;
    // The module number that claimed the event, or 0 when the setting is let through and no module
    // claimed it.
    DWORD slot;
    ULONG_PTR answer;
  } filters[] = {
      {kEventSaveClassFilter, 12, kModuleChapters, 1},  // dmCopies
      {kEventLoadClassFilter, 994, kModuleChapters, 1},
      {kEventSaveClassFilter, 996, 0, 0},  // wdmChapterNum goes on to the later modules
      {kEventLoadClassFilter, 1009, 0, 0},
  };
  for (const Filter& f : filters) {
    ULONG_PTR args[3] = {kPassAlternateKeys, ULONG_PTR(CfgFindSettingItem(c_, f.setting)), 0};
    EXPECT_EQ(CfgSendModuleEvent(c_, f.event, args), f.slot) << f.setting;
    EXPECT_EQ(args[2], f.answer) << f.setting;
  }

  // Chapter-separator roles of a tray.
  struct Role {
    DWORD attributes;
    DWORD kind;
    ULONG_PTR answer;
  } roles[] = {
      {0x40, 0, 1}, {0x40, 1, 0}, {0x20, 1, 1}, {0x40, 2, 1}, {0x80, 3, 1}, {0x80, 2, 0}, {0x1C, 0, 0}, {0xE0, 4, 0},
  };
  for (const Role& r : roles) {
    // The answer starts at 7, so an expected 0 proves the handler wrote it. In the rows above,
    // 0x40 serves kinds 0 and 2, 0x20 kind 1 and 0x80 kind 3, while kind 4 matches nothing even
    // with all three bits set.
    ULONG_PTR args[3] = {r.attributes, r.kind, 7};
    EXPECT_EQ(CfgSendModuleEvent(c_, kEventChapterTrayRole, args), DWORD(kModuleChapters));
    EXPECT_EQ(args[2], r.answer) << r.attributes << " kind " << r.kind;
  }

  // A tray found for a role becomes that role's default tray and marks the role byte.
  Set(kSetChapterDefTray1 + 1, 0);
  BYTE bidi = 0x01;
  ULONG_PTR found[3] = {0xC0, kTray3, ULONG_PTR(&bidi)};
  EXPECT_EQ(CfgSendModuleEvent(c_, kEventChapterTrayFound, found), DWORD(kModuleChapters));
  EXPECT_EQ(Value(kSetChapterDefTray1 + 1), kTray3);
  // 0x01 was set beforehand and survives: the handler adds 0x08 to the byte instead of replacing
  // it.
  EXPECT_EQ(bidi, 0x09);

  // A tray query starts: every role defaults to the tray of device tray code 3.
  for (DWORD k = 0; k < 3; ++k) Set(kSetChapterDefTray1 + k, kManual);
  EXPECT_EQ(CfgSendModuleEvent(c_, kEventTrayQueryStart, nullptr), DWORD(kModuleChapters));
  for (DWORD k = 0; k < 3; ++k) EXPECT_EQ(Value(kSetChapterDefTray1 + k), StoMapDeviceTrayCode(3)) << k;
}

TEST_F(ChapterModuleTest, CoverMediaCommandsCopyOneMediaTypeToTheOthers) {
  const DWORD media[] = {404, 405, 406, 407, 409};
  for (DWORD i = 0; i < 5; ++i) {
    for (DWORD id : media) Set(id, 1);
    // The source gets a value from 5 to 9 while the others hold 1, so it is clear which setting
    // was copied. Command i copies from media[i], and 308 is the first number past the five
    // commands.
    Set(media[i], 5 + LONG(i));
    EXPECT_EQ(CfgSendModuleCommand(c_, kCommandCoverMediaFirst + i), DWORD(kModuleChapters));
    for (DWORD id : media) EXPECT_EQ(Value(id), 5 + i) << "command " << 303 + i << " setting " << id;
  }
  EXPECT_NE(CfgSendModuleCommand(c_, 308), DWORD(kModuleChapters));
}

// Needs no context, since the lookups read fixed tables. Several codes may share a source, as 1
// and 2 do with 4, and an unknown code such as 999 gives 0.
TEST(DeviceTrayCodes, MapToPaperSourcesThroughTheDatabaseMaps) {
  struct Case {
    DWORD code;
    DWORD source;
  } trays[] = {{3, 1}, {4, 3}, {12, 5}, {7, 11}, {11, 11}, {1, 4}, {2, 4}, {101, 286}, {70, 298}, {999, 0}, {0, 0}};
  for (const Case& k : trays) EXPECT_EQ(StoMapDeviceTrayCode(k.code), k.source) << k.code;

  // Any map: the first row with the code wins; a missing code or map gives 0.
  const DeviceCodeRow* paper = CfgGetDevicePaperCodeMap();
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(StoLookupDeviceCode(paper[1].deviceCode, paper), paper[1].key);
  EXPECT_EQ(StoLookupDeviceCode(0xFFFFFFF0u, paper), 0u);
  const DeviceCodeRow* media = CfgGetDeviceMediaCodeMap();
  ASSERT_NE(media, nullptr);
  EXPECT_EQ(StoLookupDeviceCode(media[1].deviceCode, media), media[1].key);
  // Each row is a key followed by its device code, and the lookup goes from code to key. Code 30
  // stands in two rows and gives the first key, 7; code 32 stands behind the {0, 0} row that ends
  // the map and is not found.
  const DeviceCodeRow fixture[] = {{7, 30}, {8, 30}, {9, 31}, {0, 0}, {10, 32}};
  EXPECT_EQ(StoLookupDeviceCode(30, fixture), 7u);
  EXPECT_EQ(StoLookupDeviceCode(31, fixture), 9u);
  EXPECT_EQ(StoLookupDeviceCode(32, fixture), 0u);  // past the end row
  EXPECT_EQ(StoLookupDeviceCode(30, nullptr), 0u);
}

}  // namespace
