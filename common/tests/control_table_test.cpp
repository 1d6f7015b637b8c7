// The compiled-in control rows of the pages: the counts they must reproduce, the controls whose id,
// kind, setting or block the design fixes, id uniqueness, the extra blocks, the item-size table and
// the lookups over real rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "db/db.h"

namespace {

std::span<const PageRecord> Pages() {
  const CountedTable<const PageRecord>* t = CfgGetContextTemplate()->pages;
  return {t->rows, t->count};
}

std::span<const ControlRecord> Controls(const PageRecord& page) { return {page.controls, page.controlCount}; }

std::string NameOf(const ControlRecord& c) {
  const NameEntry* e = CfgFindNameEntryByNumber(c.nameNumber);
  return e != nullptr ? e->name : "";
}

const PageRecord* DbPage(DWORD pageId) {
  for (const PageRecord& p : Pages()) {
    if (p.pageId == pageId) return &p;
  }
  return nullptr;
}

const ControlRecord* OnPage(DWORD pageId, DWORD controlId) {
  const PageRecord* page = DbPage(pageId);
  return page != nullptr ? CfgFindControlById(nullptr, page, controlId) : nullptr;
}

WORD BlockType(const ControlRecord& c) {
  return c.extraBlock != nullptr ? *static_cast<const WORD*>(c.extraBlock) : 0;
}

// Every value-name row of a name number, table 1 then table 2.
std::vector<const ValueNameRecord*> ValueGroup(WORD nameNumber) {
  std::vector<const ValueNameRecord*> rows;
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* t : {db->valueNames1, db->valueNames2}) {
    for (ULONG_PTR i = 0; i < t->count; ++i) {
      if (t->rows[i].nameNumber == nameNumber) rows.push_back(&t->rows[i]);
    }
  }
  return rows;
}

TEST(ControlTable, PagesTakeTheirCountsFromOneContiguousRun) {
  constexpr std::pair<WORD, WORD> kCounts[] = {
      {1001, 42}, {1002, 54}, {1003, 45}, {1004, 30}, {1042, 26}, {1005, 20}, {1006, 39}, {1010, 49},
      {1011, 27}, {1009, 10}, {1008, 5},  {1015, 23}, {1007, 14}, {1012, 8},  {1013, 6},  {1014, 11},
      {1016, 14}, {1017, 40}, {1018, 13}, {1019, 27}, {1020, 3},  {1021, 36}, {1038, 25}, {4010, 17},
      {4011, 8},  {4012, 8},  {4004, 13}, {1029, 15}, {1022, 33}, {1023, 20}, {1024, 68}, {1030, 23},
      {1031, 21}, {1034, 10}, {1035, 13}, {1036, 4},  {1037, 12}, {1039, 5},  {1040, 10}, {1041, 37},
      {1043, 24}, {4014, 22}, {1044, 37}, {1065, 3},  {1032, 7},  {1033, 8},  {1025, 13}, {1026, 3},
      {1027, 6},  {1028, 5},  {4005, 5},  {4006, 1},  {4001, 12}, {4002, 15}, {4003, 12}, {4007, 13},
      {4008, 12}, {4009, 12}, {4013, 11}, {4015, 10}, {4016, 26}, {4017, 45}, {4018, 10}, {4019, 12},
      {4020, 5},  {4021, 5},  {4022, 12}, {4023, 11}, {4024, 18}, {4025, 18}, {4026, 11}, {4027, 3},
      {4028, 21}, {4029, 3},  {4030, 35}, {4031, 21}, {4032, 3},  {4033, 2},  {4034, 21}};
  std::span<const PageRecord> pages = Pages();
  ASSERT_EQ(pages.size(), std::size(kCounts));
  const ControlRecord* next = pages[0].controls;
  size_t total = 0, withSetting = 0, displayLengths = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(pages[i].name);
    EXPECT_EQ(pages[i].pageId, kCounts[i].first);
    EXPECT_EQ(pages[i].controlCount, kCounts[i].second);
    EXPECT_EQ(pages[i].controls, next);  // stored page after page
    next += pages[i].controlCount;
    for (const ControlRecord& c : Controls(pages[i])) {
      ++total;
      withSetting += c.setting != nullptr;
      displayLengths += (c.behaviourFlags & kControlFlagDisplayLength) != 0;
      EXPECT_EQ(c.behaviourFlags & ~kControlFlagDisplayLength, 0u);
    }
  }
  EXPECT_EQ(total, 1397u);
  EXPECT_EQ(withSetting, 436u);
  EXPECT_EQ(displayLengths, 34u);
}

TEST(ControlTable, EveryControlNameIsUsedAndRadioListsOncePerButton) {
  std::map<WORD, size_t> uses;
  for (const PageRecord& p : Pages()) {
    for (const ControlRecord& c : Controls(p)) ++uses[c.nameNumber];
  }
  ASSERT_EQ(uses.begin()->first, 557);
  ASSERT_EQ(uses.rbegin()->first, 1893);
  EXPECT_EQ(uses.size(), 1893u - 557u + 1u);
  for (const auto& [number, count] : uses) {
    const std::string name = CfgFindNameEntryByNumber(number)->name;
    if (name.starts_with("WXD_RADIOLIST_")) {
      EXPECT_EQ(count, ValueGroup(number).size()) << name;
      EXPECT_GT(count, 1u) << name;
    } else {
      EXPECT_EQ(count, 1u) << name;
    }
  }
}

TEST(ControlTable, ClosingButtonsStandOnTheirOwnPageWithTheirStandardIds) {
  constexpr std::pair<std::string_view, WORD> kClosing[] = {{"_OK", 1},    {"_CANCEL", 2}, {"_YES", 6},
                                                            {"_NO", 7},    {"_CLOSE", 8},  {"_HELP", 9}};
  size_t seen = 0;
  for (const PageRecord& p : Pages()) {
    for (const ControlRecord& c : Controls(p)) {
      const std::string name = NameOf(c);
      if (name.starts_with("WXD_IDC_")) continue;
      for (const auto& [suffix, id] : kClosing) {
        if (!name.ends_with(suffix)) continue;
        ++seen;
        EXPECT_EQ(name, std::string(p.name) + std::string(suffix));
        EXPECT_EQ(c.controlId, id) << name;
      }
    }
  }
  EXPECT_GT(seen, 150u);
  // The sort dialog's run ends with its own closing buttons.
  const ControlRecord* ok = OnPage(1014, 1);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(NameOf(*ok), "WXD_IDD_DIALOG_SORT_OK");
}

TEST(ControlTable, ControlsTheDesignNames) {
  struct Case {
    WORD page, id;
    const char* name;
    WORD kind;
    WORD setting;  // 0: none
    WORD block;    // first word of the extra block (its type), 0: none
  };
  constexpr Case kCases[] = {
      {1001, 2001, "WXD_IDC_PRESET_ICONLIST", 50, 37, 0},
      {1001, 2007, "WXD_IDC_PRESET_CHOICE_SOURCETRAY", 48, 13, 4},
      {1001, 2011, "WXD_IDC_PRESET_CHOICE_OUTPUT", 48, 53, 4},
      {1002, 2007, "WXD_IDC_PRESET_CHOICE_SOURCETRAY2", 48, 13, 0},
      {1002, 2017, "WXD_IDC_PRESET_CHOICE_PAPERSIZE2", 48, 8, 0},
      {1002, 2039, "WXD_IDC_BASIC_STATIC_PREVIEW", 2, 0, 8},
      {1003, 2039, "WXD_IDC_BASIC_STATIC_PREVIEW2", 2, 0, 0},
      {1017, 2364, "WXD_IDC_FREESIZE_CHOICE_ENTRY", 47, 0, 0},
      {1017, 2679, "WXD_RADIOLIST_18", 41, 919, 0},
      {1017, 2680, "WXD_RADIOLIST_18", 41, 919, 0},
      {1017, 2221, "WXD_IDC_FREESIZE_SPIN_LENGTH_MM", 23, 917, 0},
      {1013, 2182, "WXD_RADIOLIST_6", 41, 171, 0},
      {1013, 2183, "WXD_RADIOLIST_6", 41, 171, 0},
      {4011, 2823, "WXD_IDC_CMM_EDIT_NAME", 61, 1556, 0},
      {4011, 2825, "WXD_IDC_CMM_EDIT_FILE", 61, 1557, 0},
      {1020, 2248, "WXD_IDC_STATUS_LIST", 61, 0, 4},
      {1007, 2148, "WXD_IDC_MAINTENANCE_STATUS", 61, 0, 4},
      {4032, 3164, "WXD_IDC_LIMITATION_STATUS_EDIT_LIST", 61, 0, 4},
      {4027, 3086, "WXD_IDC_VERSION2_STATUS_LIST", 61, 0, 4},
      {4031, 3141, "WXD_IDC_LIMITATION_CHOICE_SOURCETRAY", 22, 10419, 0},
      {4031, 3148, "WXD_IDC_LIMITATION_CHOICE_COMBO_RESOLUTION", 48, 10434, 0},
      {1038, 2249, "WXD_IDC_USER_QUALITY_SAMPLE", 2, 0, 1},
      {1038, 2264, "WXD_IDC_USER_QUALITY_SCROLLBAR_BRIGHTNESS", 84, 138, 3},
      {1038, 2263, "WXD_IDC_USER_QUALITY_EDIT_BRIGHTNESS", 63, 138, 0},
      {1065, 20000 + 1479, "WXD_IDC_HIDDEN_FUNC", 49, 1555, 349},  // a plain array of settings
      {4002, 5001, "WXD_IDC_BUTTON_NEW", 21, 0, 0},
      {4002, 5002, "WXD_IDC_BUTTON_READ", 21, 0, 0},
      {4002, 5003, "WXD_IDC_BUTTON_DEL", 21, 0, 0},
      {4002, 1152, "WXD_ITEM_11522", 61, 0, 0},
      {4006, 5005, "WXD_IDC_STATUS_MESSAGE", 1, 0, 0},
      {1042, 2071, "WXD_IDC_BASIC_CHOICE_COVER2", 22, 65, 0},
      {1011, 2164, "WXD_IDC_OPTION_CHOICE_OPTION", 47, 1546, 0},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(std::to_string(k.page) + "/" + std::to_string(k.id));
    const ControlRecord* c = OnPage(k.page, k.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(NameOf(*c), k.name);
    EXPECT_EQ(c->kind, k.kind);
    EXPECT_EQ(c->setting != nullptr ? c->setting->id : 0, k.setting);
    EXPECT_EQ(BlockType(*c), k.block);
  }
  // The custom-size radio list runs command 205; a spinner names the edit it steps.
  EXPECT_EQ(OnPage(1017, 2679)->command, 205);
  EXPECT_EQ(OnPage(1017, 2221)->partner, 2220);
  EXPECT_EQ(OnPage(1041, 2685)->partner, 2682);
}

// Kinds by the role the design gives a control: a leading name word that repeats the page's own
// name (EDIT on page 1003) or is followed by another type word is no type word.
TEST(ControlTable, KindsFollowTheRoleOfTheControl) {
  constexpr WORD kStatic = 1, kPicture = 2, kButton = 21, kCheck = 22, kList = 47, kChoice = 48, kNumeric = 63;
  struct Case {
    WORD page, id, kind;
  } kCases[] = {
      {1003, 2083, kChoice},             // the N-up kind: a choice of options
      {1003, 20677, kCheck},             // N-up border line on or off (a one-byte switch)
      {4023, 21742, kCheck},             // image overlay on or off
      {4023, 21744, kCheck},             // print preview on or off
      {1008, 20884, kCheck},             // the server's user-code logging on or off
      {1008, 20885, kCheck},             // user codes in use or not
      {1003, 2087, kList},               // duplex binding: a list of pictures
      {1003, 2085, kList},               // N-up layout: a list of pictures
      {1003, 20673, kCheck},             // N-up on or off (a bit item)
      {1003, 20680, kCheck},             // duplex on or off (a bit item)
      {1003, 2928, kCheck},              // copy guard on or off (a bit item)
      {1003, 2929, kButton},             // the copy-guard settings button
      {1003, 2080, kButton},             // save the preset
      {1003, 2974, kPicture},            // the copy-guard picture
      {1003, 20656, kStatic},            // a label
      {1003, 20669, kStatic},            // a status text
      {1003, 20675, kStatic},            // the N-up text
      {1003, 20657, kNumeric},           // an edit of the page stays an edit
      {4010, 21101, kButton},            // add a colour-matching mode
      {4010, 21102, kButton},            // delete one
      {4010, 21103, kButton},            // change one
      {1009, 2385, kList},               // the font substitution lists are owner-drawn lists
      {1009, 2384, kList},
      {4004, 2385, kList},
      {4004, 2384, kList},
      {1011, 2166, kControlKindListView},  // the paper sources: an owner-drawn list view
  };
  for (const Case& k : kCases) {
    const ControlRecord* c = OnPage(k.page, k.id);
    ASSERT_NE(c, nullptr) << k.page << "/" << k.id;
    EXPECT_EQ(c->kind, k.kind) << k.page << "/" << k.id << " " << NameOf(*c);
  }
  // No row of page 1003 takes an edit kind from the page's own name word.
  for (const ControlRecord& c : Controls(*DbPage(1003))) {
    const std::string name = NameOf(c);
    if (c.kind == 61 || c.kind == 63) {
      EXPECT_TRUE(name.starts_with("WXD_IDC_EDIT_EDIT_")) << name;
    }
  }
}

TEST(ControlTable, IdsAreUniquePerPageAndOursNeverMeetADesignedId) {
  std::set<DWORD> named;
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/control_named_ids.txt");
  ASSERT_TRUE(in.good());
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') named.insert(std::stoul(line));
  }
  ASSERT_GT(named.size(), 300u);
  for (const PageRecord& p : Pages()) {
    std::set<WORD> ids;
    for (const ControlRecord& c : Controls(p)) {
      EXPECT_NE(c.controlId, 0);
      EXPECT_TRUE(ids.insert(c.controlId).second) << p.name << " repeats " << c.controlId;
      if (c.controlId >= 20000) {
        EXPECT_EQ(c.controlId, 20000 + c.nameNumber);
        EXPECT_EQ(named.count(c.controlId), 0u);
      }
    }
  }
}

TEST(ControlTable, RadioButtonsCarryTheValueIdsOfTheirGroupInOrder) {
  for (const PageRecord& p : Pages()) {
    std::span<const ControlRecord> rows = Controls(p);
    for (size_t i = 0; i < rows.size();) {
      if (!NameOf(rows[i]).starts_with("WXD_RADIOLIST_")) {
        ++i;
        continue;
      }
      std::vector<const ValueNameRecord*> group = ValueGroup(rows[i].nameNumber);
      for (const ValueNameRecord* v : group) {
        ASSERT_LT(i, rows.size());
        EXPECT_EQ(rows[i].nameNumber, v->nameNumber);
        EXPECT_EQ(rows[i].controlId, WORD(v->valueId)) << v->name;
        EXPECT_EQ(rows[i].kind, 41);
        ++i;
      }
    }
  }
}

TEST(ControlTable, LockedControlsCarryTheirLockSettingAndMessage) {
  std::map<WORD, WORD> lockOf = {{13, 10419}, {54, 10420}, {56, 10421}, {91, 10421}, {92, 10421}, {58, 10423},
                                 {94, 10423}, {209, 10424}, {152, 10425}, {38, 10425}, {39, 10425}, {15, 10426}};
  size_t locked = 0;
  for (const PageRecord& p : Pages()) {
    for (const ControlRecord& c : Controls(p)) {
      if (c.lockSettingId == 0) {
        EXPECT_EQ(c.lockMessageId, 0);
        continue;
      }
      ++locked;
      EXPECT_NE(p.pageId, 4031);
      EXPECT_NE(c.kind, 1);
      ASSERT_NE(c.setting, nullptr);
      EXPECT_EQ(c.lockSettingId, lockOf[WORD(c.setting->id)]);
      EXPECT_EQ(c.lockMessageId, 10204);
    }
  }
  EXPECT_EQ(locked, 16u);
  EXPECT_EQ(OnPage(1002, 2007)->lockSettingId, 10419);
}

TEST(ControlTable, ExtraBlocksFollowTheirLayouts) {
  size_t blocks = 0;
  for (const PageRecord& p : Pages()) {
    for (const ControlRecord& c : Controls(p)) blocks += c.extraBlock != nullptr;
  }
  EXPECT_EQ(blocks, 18u);

  struct Summary {
    WORD page, id, count;
  } summaries[] = {{1020, 2248, 76}, {1007, 2148, 103}, {4032, 3164, 226}, {4027, 3086, 10}};
  for (const Summary& s : summaries) {
    const auto* block = static_cast<const ControlSummaryBlock*>(OnPage(s.page, s.id)->extraBlock);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->type, kBlockListOrSummary);
    EXPECT_EQ(block->count, s.count);
  }
  // Entries name settings by element number: the first status entry shows
  // xdmExtOutputprinterSide under label 1136; the maintenance page's "253=switch/value" entry.
  const auto* status = static_cast<const ControlSummaryBlock*>(OnPage(1020, 2248)->extraBlock);
  EXPECT_EQ(status->entries[0].labelId, 1136);
  EXPECT_EQ(status->entries[0].switchElement, 0);
  const NameEntry* shown = CfgFindNameEntryByNumber(status->entries[0].valueElement);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(CfgGetSettingName(nullptr, shown->settingId), std::u16string_view(u"xdmExtOutputprinterSide"));
  const auto* maint = static_cast<const ControlSummaryBlock*>(OnPage(1007, 2148)->extraBlock);
  EXPECT_EQ(maint->entries[5].labelId, 253);
  EXPECT_NE(maint->entries[5].switchElement, 0);
  EXPECT_NE(maint->entries[5].valueElement, 0);

  const auto* restricted = static_cast<const ControlRestrictedEntryBlock*>(OnPage(1001, 2007)->extraBlock);
  EXPECT_EQ(restricted->refusalFlag, 1u);
  EXPECT_EQ(restricted->markerPictureId, 7005);
  EXPECT_NE(OnPage(1001, 2007)->restrictionMessageId, 0);

  const auto* sample = static_cast<const WORD*>(OnPage(1038, 2249)->extraBlock);
  const WORD sliders[] = {2264, 2267, 2270, 2273, 2275, 2277};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(sample[3 + i], sliders[i]);
    const auto* scroll = static_cast<const ControlScrollBlock*>(OnPage(1038, sliders[i])->extraBlock);
    EXPECT_EQ(scroll->type, kBlockScroll);
    EXPECT_EQ(scroll->lineStep, 1);
    EXPECT_EQ(scroll->pageStep, 10);
    EXPECT_EQ(scroll->trackPictureId, 6162 + i);
  }
  size_t stepBlocks = 0;
  for (const ControlRecord& c : Controls(*DbPage(1038))) {
    if (BlockType(c) != kBlockRepeatStep) continue;
    ++stepBlocks;
    const auto* step = static_cast<const ControlRepeatStepBlock*>(c.extraBlock);
    ASSERT_EQ(step->count, 3);
    EXPECT_EQ(step->rows[0].controlId, 2273);
    EXPECT_EQ(step->rows[2].controlId, 2277);
    EXPECT_EQ(std::abs(step->rows[1].step), 1);
  }
  EXPECT_EQ(stepBlocks, 2u);

  // The stamp preview names its settings by element number.
  const auto* stamp = static_cast<const WORD*>(OnPage(1002, 2039)->extraBlock);
  const WORD stampSettings[] = {929, 945, 951, 938, 947, 937, 944, 946, 930, 952, 939, 940, 935, 941};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(CfgFindNameEntryByNumber(stamp[1 + i])->settingId, stampSettings[i]);

  // The hidden-functions check list: one setting per option row, starting at 349.
  const ControlRecord* hidden = CfgFindControlByName(nullptr, nullptr, "WXD_IDC_HIDDEN_FUNC");
  const auto* settings = static_cast<const WORD*>(hidden->extraBlock);
  EXPECT_EQ(ValueGroup(hidden->nameNumber).size(), 96u);
  EXPECT_EQ(settings[0], 349);
  EXPECT_EQ(settings[31], 380);
  EXPECT_EQ(settings[95], 646);
}

TEST(ControlTable, ItemSizesCoverEveryOwnerDrawnList) {
  std::map<WORD, ControlSizeRow> first;
  size_t rows = 0;
  for (const ControlSizeRow* r = CfgGetControlSizeTable(); r->controlId != 0; ++r, ++rows) first.emplace(r->controlId, *r);
  EXPECT_EQ(first.at(2001).width, 108);
  EXPECT_EQ(first.at(2001).height, 107);
  EXPECT_EQ(first.at(2139).width, 108);
  EXPECT_EQ(first.at(2007).width, 16);
  EXPECT_EQ(first.at(2007).height, 14);
  size_t lists = 0;
  for (const PageRecord& p : Pages()) {
    for (const ControlRecord& c : Controls(p)) {
      if ((c.kind < 47 || c.kind > 50) && c.kind != kControlKindListView) continue;
      ++lists;
      EXPECT_EQ(first.count(c.controlId), 1u) << c.controlId;
    }
  }
  EXPECT_EQ(rows, lists);
}

TEST(ControlTable, LookupsFindRealControls) {
  // Over all pages the first page in page order wins.
  const ControlRecord* tray = CfgFindControlById(nullptr, nullptr, 2007);
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray, OnPage(1001, 2007));
  EXPECT_EQ(CfgFindControlByNumber(nullptr, nullptr, 1479), CfgFindControlByName(nullptr, nullptr, "WXD_IDC_HIDDEN_FUNC"));
  // A UI name that is no control of any page, and a control of another page, give none.
  EXPECT_EQ(CfgFindControlByName(nullptr, nullptr, "WXD_DeviceName"), nullptr);
  EXPECT_EQ(CfgFindControlByName(nullptr, DbPage(1001), "WXD_IDC_HIDDEN_FUNC"), nullptr);
  // Every row of the setting-to-control table names a control that stands on its page.
  for (DWORD i = 0; i < CfgGetSettingControlCount(); ++i) {
    const SettingControlRow& row = CfgGetSettingControlTable()[i];
    const ControlRecord* c = OnPage(row.pageId, row.controlId);
    ASSERT_NE(c, nullptr) << row.pageId << "/" << row.controlId;
    EXPECT_EQ(c->setting != nullptr ? c->setting->id : 0, row.settingId) << row.controlId;
  }
}

}  // namespace
