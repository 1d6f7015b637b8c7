// Lookups over the compiled-in database and over a context's copies of its tables.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "db/chapter_trays.h"
#include "db/db.h"

namespace {

std::string Narrow(const WCHAR* s) {
  std::string out;
  for (; s != nullptr && *s != 0; ++s) out.push_back(char(*s));
  return out;
}

template <typename Row>
std::span<Row> Rows(const CountedTable<Row>* table) {
  return {table->rows, table->count};
}

// A context holding its own copies of the item and page tables, built the way a context copies
// the database: the first seven item fields kept, the map and name moved into a links record.
struct ContextFixture {
  std::vector<ContextSettingItem> items;
  std::vector<SettingItemLinks> links;
  std::vector<PageRecord> pages;
  CountedTable<ContextSettingItem> itemTable{};
  CountedTable<PageRecord> pageTable{};
  DriverIdentity identity{};
  DriverContext context{};

  ContextFixture() {
    const DriverDatabase* db = CfgGetContextTemplate();
    links.reserve(db->items->count);
    for (const SettingItem& item : Rows(db->items)) {
      links.push_back({item.valueMap, item.name});
      items.push_back({item.id, item.nameNumber, item.typeWord, item.offset, item.storage,
                       item.section, item.key, item.specialCode, item.groupFlags & 0x3FC,
                       &links.back(), 0});
    }
    for (const PageRecord& page : Rows(db->pages)) pages.push_back(page);
    itemTable = {items.size(), items.data()};
    pageTable = {pages.size(), pages.data()};
    identity = *db->identity;
    context = {nullptr, nullptr, 0, &itemTable, &pageTable, db->uiNames, db->valueNames1,
               db->valueNames2, db->messages, &identity, nullptr, nullptr, nullptr, nullptr,
               nullptr};
  }
};

// The tables are built on their first use. Threads that get there at once, each through another
// entry point, all see complete tables (each test runs in a process of its own, so this is the
// first use).
TEST(DbLookup, FirstUseFromManyThreadsSeesCompleteTables) {
  std::atomic<int> waiting{8};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) {
      }
      bool ok = true;
      switch (t % 4) {
        case 0: {
          const ValueNameRecord* row = CfgFindValueNameByName("XDMSAMMELO_PASSTHROUGH");
          ok = row != nullptr && row->settingId == 704 && row->value == 1;
          break;
        }
        case 1: {
          const SettingItem* item = CfgFindDatabaseItem(8);
          ok = item != nullptr && Narrow(item->name) == "dmPaperSize" && item->valueMap != nullptr;
          break;
        }
        case 2: {
          const ControlRecord* c = CfgFindControlByName(nullptr, nullptr, "WXD_IDC_PRESET_CHOICE_PAPERSIZE");
          ok = c != nullptr && c->setting == CfgFindDatabaseItem(8);
          break;
        }
        default: {
          const DriverDatabase* db = CfgGetContextTemplate();
          const NameEntry& last = db->uiNames->rows[db->uiNames->count - 1];
          ok = db->valueNames2->rows[db->valueNames2->count - 1].name != nullptr && last.name != nullptr &&
               std::strcmp(last.name, "WXD_IDD_DIALOG_FOLDING_HELP") == 0;
        }
      }
      if (!ok) wrong.fetch_add(1);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(DbLookup, TemplateIsAnEmptyContextShape) {
  const DriverDatabase* db = CfgGetContextTemplate();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->printer, nullptr);
  EXPECT_EQ(db->creatorHandle, nullptr);
  EXPECT_EQ(db->currentPage, 0u);
  EXPECT_EQ(db->model, nullptr);
  EXPECT_EQ(db->languageLibrary, nullptr);
  EXPECT_EQ(db->secondLibrary, nullptr);
  EXPECT_NE(db->items, nullptr);
  EXPECT_NE(db->pages, nullptr);
  EXPECT_NE(db->uiNames, nullptr);
  EXPECT_NE(db->messages, nullptr);
  EXPECT_NE(db->identity, nullptr);
  ASSERT_NE(db->settingsBlock, nullptr);
  for (size_t i = 0; i < 10636; ++i) ASSERT_EQ(db->settingsBlock[i], 0) << "byte " << i;
}

struct IdCase {
  DWORD id;
  const char* name;  // null: no item; "" : an item without a name
};

TEST(DbLookup, SettingIdsAtTheEdgesOfBothRanges) {
  const IdCase cases[] = {
      {0, nullptr},
      {1, "dmDeviceName"},
      {722, ""},  // environment flag known only by its UI name
      {1557, ""},  // last work item, a computed control value
      {1558, nullptr},
      {10000, nullptr},
      {10001, "xdmServerLogCode"},
      {10434, "xdmLockDstResolutionBoth"},
      {10435, nullptr},
      {65535, nullptr},
      {0x10000 + 1, nullptr},  // must not wrap into the low range
      {0xFFFFFFFF, nullptr},
  };
  ContextFixture f;
  for (const IdCase& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    const SettingItem* dbItem = CfgFindDatabaseItem(c.id);
    ContextSettingItem* item = CfgFindSettingItem(&f.context, c.id);
    if (c.name == nullptr) {
      EXPECT_EQ(dbItem, nullptr);
      EXPECT_EQ(item, nullptr);
      EXPECT_EQ(CfgGetSettingItemIndex(c.id), -1);
      continue;
    }
    ASSERT_NE(dbItem, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(dbItem->id, c.id);
    EXPECT_EQ(item->id, c.id);
    // The context's own copy is returned, not the database row.
    EXPECT_GE(item, f.items.data());
    EXPECT_LT(item, f.items.data() + f.items.size());
    EXPECT_EQ(Narrow(CfgGetSettingName(&f.context, c.id)), c.name);
    EXPECT_EQ(Narrow(CfgGetSettingName(nullptr, c.id)), c.name);
  }
  EXPECT_EQ(CfgFindSettingItem(nullptr, 1), nullptr);
}

TEST(DbLookup, ContextWithAShortItemTableFindsNothingBeyondIt) {
  ContextFixture f;
  f.itemTable.count = 100;
  EXPECT_NE(CfgFindSettingItem(&f.context, 100), nullptr);
  EXPECT_EQ(CfgFindSettingItem(&f.context, 101), nullptr);
  EXPECT_EQ(CfgFindSettingItem(&f.context, 10001), nullptr);
}

TEST(DbLookup, ItemByElementPrefersTheItemsOwnNumberThenTheNameEntry) {
  ContextFixture f;
  // 82 is the entry of setting 1; 92 is a second name of setting 39, not its own number.
  ContextSettingItem* own = CfgFindSettingItemByElement(&f.context, 82);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->id, 1u);
  ContextSettingItem* viaEntry = CfgFindSettingItemByElement(&f.context, 92);
  ASSERT_NE(viaEntry, nullptr);
  EXPECT_EQ(viaEntry->id, 39u);
  EXPECT_NE(viaEntry->nameNumber, 92u);
  // A button name carries no setting.
  EXPECT_EQ(CfgFindSettingItemByElement(&f.context, 1), nullptr);
  EXPECT_EQ(CfgFindSettingItemByElement(&f.context, 0xFFFF), nullptr);
}

TEST(DbLookup, EveryNameNumberResolves) {
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const SettingItem& item : Rows(db->items)) {
    if (item.nameNumber == 0) continue;
    const NameEntry* entry = CfgFindNameEntryByNumber(DWORD(item.nameNumber));
    ASSERT_NE(entry, nullptr) << "setting " << item.id;
    EXPECT_EQ(entry->settingId, item.id) << entry->name;
  }
  for (const NameEntry& entry : Rows(db->uiNames)) {
    EXPECT_EQ(CfgFindNameEntryByNumber(entry.nameNumber), &entry) << entry.name;
    EXPECT_EQ(CfgFindControlNameByName(entry.name), &entry) << "duplicate name " << entry.name;
    if (entry.settingId != 0) {
      EXPECT_NE(CfgFindDatabaseItem(entry.settingId), nullptr) << entry.name;
    }
  }
  for (const PageRecord& page : Rows(db->pages)) {
    const NameEntry* entry = CfgFindNameEntryByNumber(page.nameNumber);
    ASSERT_NE(entry, nullptr) << page.name;
    EXPECT_STREQ(entry->name, page.name);
  }
  for (const MessageEntry& message : Rows(db->messages)) {
    const NameEntry* entry = CfgFindNameEntryByNumber(message.number);
    ASSERT_NE(entry, nullptr) << message.name;
    EXPECT_STREQ(entry->name, message.name);
  }
  for (const auto* table : {db->valueNames1, db->valueNames2}) {
    for (const ValueNameRecord& row : Rows(table)) {
      ASSERT_NE(CfgFindNameEntryByNumber(row.nameNumber), nullptr) << row.name;
      if (row.settingId != 0) {
        EXPECT_NE(CfgFindDatabaseItem(row.settingId), nullptr) << row.name;
      }
    }
  }
}

TEST(DbLookup, NamesAreMatchedExactly) {
  const NameEntry* entry = CfgFindControlNameByName("WXD_DeviceName");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->settingId, 1);
  EXPECT_EQ(CfgFindControlNameByName("wxd_devicename"), nullptr);
  EXPECT_EQ(CfgFindControlNameByName("WXD_DeviceNam"), nullptr);
  EXPECT_EQ(CfgFindControlNameByName(""), nullptr);
  EXPECT_EQ(CfgFindControlNameByName(nullptr), nullptr);
  EXPECT_EQ(CfgFindNameEntryByNumber(0), nullptr);
  EXPECT_EQ(CfgFindNameEntryByNumber(1894), nullptr);
}

TEST(DbLookup, ValueNamesByIdCompareLow16BitsAndSearchTableOneFirst) {
  const ValueNameRecord* a3 = CfgFindValueNameById(10175, 40);
  ASSERT_NE(a3, nullptr);
  EXPECT_STREQ(a3->name, "IDS_PAPERSIZE_A3");
  EXPECT_EQ(a3->value, 8);
  EXPECT_EQ(CfgFindValueNameById(10175, 0x10000 + 40), a3);
  EXPECT_EQ(CfgFindValueNameById(10175 + 0x10000, 40), a3);
  // Setting 29's names begin in table 1 and go on in table 2.
  const ValueNameRecord* coated = CfgFindValueNameByName("DMMEDIA_COATED");
  const ValueNameRecord* recycled = CfgFindValueNameByName("DMMEDIA_RECYCLED");
  ASSERT_NE(coated, nullptr);
  ASSERT_NE(recycled, nullptr);
  EXPECT_EQ(coated->value, 259);
  EXPECT_EQ(recycled->value, 260);
  const DriverDatabase* db = CfgGetContextTemplate();
  auto in = [](const ValueNameRecord* r, const CountedTable<const ValueNameRecord>* t) {
    return r >= t->rows && r < t->rows + t->count;
  };
  EXPECT_TRUE(in(coated, db->valueNames1));
  EXPECT_TRUE(in(recycled, db->valueNames2));
  // A name listed twice resolves to its first row.
  const ValueNameRecord* first = CfgFindValueNameByName("IDS_PAPERSIZE_A3");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->settingId, 10175);
  EXPECT_EQ(CfgFindValueNameByName("IDS_PAPERSIZE_a3"), nullptr);
  EXPECT_EQ(CfgFindValueNameById(10175, 39), nullptr);
}

// Every name resolves to its first row, table 1 before table 2, as a scan in table order finds it;
// names listed in both tables exist and give table 1's row.
TEST(DbLookup, EveryValueNameResolvesToItsFirstRowInTableOrder) {
  const DriverDatabase* db = CfgGetContextTemplate();
  std::map<std::string, const ValueNameRecord*> first;
  for (const auto* table : {db->valueNames1, db->valueNames2})
    for (const ValueNameRecord& row : Rows(table))
      if (row.name != nullptr) first.emplace(row.name, &row);
  size_t inBoth = 0;
  for (const ValueNameRecord& row : Rows(db->valueNames2)) {
    if (row.name == nullptr) continue;
    const ValueNameRecord* found = CfgFindValueNameByName(row.name);
    EXPECT_EQ(found, first.at(row.name)) << row.name;
    if (found != &row && found >= db->valueNames1->rows && found < db->valueNames1->rows + db->valueNames1->count)
      ++inBoth;
  }
  EXPECT_GT(inBoth, 0u);
  for (const ValueNameRecord& row : Rows(db->valueNames1)) {
    if (row.name != nullptr) {
      EXPECT_EQ(CfgFindValueNameByName(row.name), first.at(row.name)) << row.name;
    }
  }
}

// Every setting and value id resolves to its first row, table 1 before table 2, as a scan in table
// order finds it; keys listed more than once exist.
TEST(DbLookup, EveryValueIdResolvesToItsFirstRowInTableOrder) {
  const DriverDatabase* db = CfgGetContextTemplate();
  std::map<DWORD, const ValueNameRecord*> first;
  size_t repeated = 0;
  for (const auto* table : {db->valueNames1, db->valueNames2})
    for (const ValueNameRecord& row : Rows(table))
      if (!first.emplace((DWORD(row.settingId) << 16) | WORD(row.valueId), &row).second) ++repeated;
  EXPECT_GT(repeated, 0u);
  for (const auto* table : {db->valueNames1, db->valueNames2})
    for (const ValueNameRecord& row : Rows(table))
      EXPECT_EQ(CfgFindValueNameById(row.settingId, row.valueId),
                first.at((DWORD(row.settingId) << 16) | WORD(row.valueId)))
          << row.settingId << " " << row.valueId;
}

TEST(DbLookup, BuiltInFunctionCodesNameTheirSettings) {
  struct Case {
    DWORD code;
    DWORD setting;
    const char* name;
  };
  const Case cases[] = {
      {10000, 35, "BF_xdmMachineID"},
      {11414, 10001, nullptr},
      {11880, 1, nullptr},
      {11921, 692, nullptr},
      {11923, 693, nullptr},
      {11976, 1543, nullptr},
  };
  for (const Case& c : cases) {
    const CodeSettingRow* row = CfgGetBuiltInCodeMap();
    while (row->code != 0 && row->code != c.code) ++row;
    ASSERT_EQ(row->code, c.code);
    EXPECT_EQ(row->settingId, c.setting) << c.code;
    const ValueNameRecord* name = CfgFindValueNameById(1018, c.code);
    ASSERT_NE(name, nullptr) << c.code;
    EXPECT_EQ(name->value, LONG(c.code));
    if (c.name != nullptr) {
      EXPECT_STREQ(name->name, c.name);
    }
  }
  // The chapter tray 8 code stands for no setting, yet is a value name.
  for (const CodeSettingRow* row = CfgGetBuiltInCodeMap(); row->code != 0; ++row) {
    EXPECT_NE(row->code, 11922);
    EXPECT_NE(CfgFindDatabaseItem(row->settingId), nullptr) << row->code;
  }
  ASSERT_NE(CfgFindValueNameById(1018, 11922), nullptr);
  EXPECT_STREQ(CfgFindValueNameById(1018, 11922)->name, "BF_wdmChapterUseTray8");
}

// The tray-code table: trays that feed from one place share a number, the first tray is labelled
// with its own string and every other with its code; an unknown code and the end marker give 0.
TEST(DbLookup, TrayCodesGiveTheirChapterTrayNumberAndLabel) {
  struct Case {
    DWORD code;
    DWORD number;
  } const cases[] = {{2, 0},      {3, 1},       {7, 25},      {169, 25},   {800, 25}, {4, 27},
                     {618, 27},   {13551, 286}, {13552, 299}, {13627, 4},  {1, 0},    {0, 0},
                     {0x10002, 0}};
  for (const Case& c : cases) EXPECT_EQ(CfgLookupChapterTrayCode(c.code), c.number) << c.code;
  size_t rows = 0;
  for (const ChapterTrayCodeRow* row = CfgGetChapterTrayCodeTable(); row->trayCode != 0; ++row, ++rows) {
    EXPECT_EQ(row->labelId, row->trayCode == 2 ? 13445 : row->trayCode) << row->trayCode;
    EXPECT_EQ(CfgLookupChapterTrayCode(row->trayCode), row->number) << row->trayCode;
  }
  EXPECT_EQ(rows, 32u);
}

}  // namespace
