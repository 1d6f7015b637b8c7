// The root record and the lookups over the database and over a context's copies of its tables.
#include "db/db.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <span>

#include "db/control_rows.h"
#include "db/db_private.h"
#include "db/value_maps.h"
#include "text/wide_text.h"

namespace {

constexpr DWORD kSettingsBlockSize = 10636;
alignas(8) const BYTE kEmptySettingsBlock[kSettingsBlockSize] = {};

template <typename Row>
std::span<Row> Rows(const CountedTable<Row>* table) {
  if (table == nullptr || table->rows == nullptr) return {};
  return {table->rows, table->count};
}

bool SameName(const char* a, const char* b) {
  return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// Unlike wide::Same, a missing name matches nothing, not even another missing one.
bool SameWideName(const WCHAR* a, const WCHAR* b) { return a != nullptr && b != nullptr && wide::Same(a, b); }

std::span<const PageRecord> Pages(const DriverContext* context) {
  if (context == nullptr) return Rows(CfgPageTable());
  // A graphics context shares the database's table, whose controls are built at first need.
  CfgControlRows();
  std::span<PageRecord> own = Rows(context->pages);
  return {own.data(), own.size()};
}

const CountedTable<const MessageEntry>* MessageTable(const DriverContext* context) {
  return context != nullptr && context->messages != nullptr ? context->messages : &g_CfgMessageTable;
}

const ModelList* Models(const DriverContext* context) {
  const DriverIdentity* identity = context != nullptr ? context->identity : &g_CfgDriverIdentity;
  return identity != nullptr ? identity->slots[kIdModelList].models : nullptr;
}

template <typename Pred>
const ValueNameRecord* FindValueName(Pred pred) {
  for (const CountedTable<const ValueNameRecord>* table : {CfgValueNameTable1(), CfgValueNameTable2()}) {
    for (const ValueNameRecord& row : Rows(table)) {
      if (pred(row)) return &row;
    }
  }
  return nullptr;
}

template <typename Pred>
const ControlRecord* FindControl(const DriverContext* context, const PageRecord* page, Pred pred) {
  auto search = [&](const PageRecord& p) -> const ControlRecord* {
    if (p.controls == nullptr) return nullptr;
    for (WORD i = 0; i < p.controlCount; ++i) {
      if (pred(p.controls[i])) return &p.controls[i];
    }
    return nullptr;
  };
  if (page != nullptr) return search(*page);
  for (const PageRecord& p : Pages(context)) {
    if (const ControlRecord* c = search(p)) return c;
  }
  return nullptr;
}

// Rows of compiled-in tables ordered by name, each name's rows in table order, so that a binary
// search finds the first row of a name as a scan in table order would: a model description
// names thousands of them. Built on first use; static initialisation makes the first use
// thread-safe.
template <typename Row>
class NameIndex {
 public:
  explicit NameIndex(std::initializer_list<const CountedTable<const Row>*> tables) {
    size_t total = 0;
    for (const auto* table : tables) total += Rows(table).size();
    rows_ = static_cast<const Row**>(std::malloc(total * sizeof(const Row*)));
    if (rows_ == nullptr) return;  // searched by scanning instead
    for (const auto* table : tables)
      for (const Row& row : Rows(table))
        if (row.name != nullptr) rows_[count_++] = &row;
    // Rows were added in table order: a stable sort keeps each name's rows in it.
    std::stable_sort(rows_, rows_ + count_,
                     [](const Row* a, const Row* b) { return std::strcmp(a->name, b->name) < 0; });
  }
  ~NameIndex() { std::free(rows_); }
  NameIndex(const NameIndex&) = delete;
  NameIndex& operator=(const NameIndex&) = delete;
  bool ready() const { return rows_ != nullptr; }
  const Row* Find(const char* name) const {
    const Row* const* at = std::lower_bound(
        rows_, rows_ + count_, name, [](const Row* row, const char* n) { return std::strcmp(row->name, n) < 0; });
    return at != rows_ + count_ && std::strcmp((*at)->name, name) == 0 ? *at : nullptr;
  }

 private:
  const Row** rows_ = nullptr;
  size_t count_ = 0;
};

const NameIndex<ValueNameRecord>& ValueNameIndex() {
  static const NameIndex<ValueNameRecord> index{CfgValueNameTable1(), CfgValueNameTable2()};
  return index;
}

const NameIndex<NameEntry>& UiNameIndex() {
  static const NameIndex<NameEntry> index{CfgUiNameTable()};
  return index;
}

// The value-name rows ordered by (setting, low word of the value id), each key's rows in table
// order, so that a binary search finds the row a scan in table order would: the paper and tray
// lists look up each of their values.
class ValueIdIndex {
 public:
  ValueIdIndex() {
    size_t total = 0;
    for (const auto* table : {CfgValueNameTable1(), CfgValueNameTable2()}) total += Rows(table).size();
    rows_ = static_cast<const ValueNameRecord**>(std::malloc(total * sizeof(const ValueNameRecord*)));
    if (rows_ == nullptr) return;  // searched by scanning instead
    for (const auto* table : {CfgValueNameTable1(), CfgValueNameTable2()})
      for (const ValueNameRecord& row : Rows(table)) rows_[count_++] = &row;
    std::stable_sort(rows_, rows_ + count_,
                     [](const ValueNameRecord* a, const ValueNameRecord* b) { return KeyOf(*a) < KeyOf(*b); });
  }
  ~ValueIdIndex() { std::free(rows_); }
  ValueIdIndex(const ValueIdIndex&) = delete;
  ValueIdIndex& operator=(const ValueIdIndex&) = delete;
  bool ready() const { return rows_ != nullptr; }
  const ValueNameRecord* Find(WORD setting, WORD value) const {
    const DWORD key = (DWORD(setting) << 16) | value;
    const ValueNameRecord* const* at = std::lower_bound(
        rows_, rows_ + count_, key, [](const ValueNameRecord* row, DWORD k) { return KeyOf(*row) < k; });
    return at != rows_ + count_ && KeyOf(**at) == key ? *at : nullptr;
  }

 private:
  static DWORD KeyOf(const ValueNameRecord& row) { return (DWORD(row.settingId) << 16) | WORD(row.valueId); }
  const ValueNameRecord** rows_ = nullptr;
  size_t count_ = 0;
};

const ValueIdIndex& ValueNameIdIndex() {
  static const ValueIdIndex index;
  return index;
}

// The UI name rows ordered by number, each number's rows in table order, so that a binary search
// finds the row a scan in table order would: every control of a page asks for its name entry.
class NameNumberIndex {
 public:
  NameNumberIndex() {
    const std::span<const NameEntry> table = Rows(CfgUiNameTable());
    rows_ = static_cast<const NameEntry**>(std::malloc(table.size() * sizeof(const NameEntry*)));
    if (rows_ == nullptr) return;  // searched by scanning instead
    for (const NameEntry& row : table) rows_[count_++] = &row;
    std::stable_sort(rows_, rows_ + count_,
                     [](const NameEntry* a, const NameEntry* b) { return a->nameNumber < b->nameNumber; });
  }
  ~NameNumberIndex() { std::free(rows_); }
  NameNumberIndex(const NameNumberIndex&) = delete;
  NameNumberIndex& operator=(const NameNumberIndex&) = delete;
  bool ready() const { return rows_ != nullptr; }
  const NameEntry* Find(DWORD number) const {
    const NameEntry* const* at = std::lower_bound(
        rows_, rows_ + count_, number, [](const NameEntry* row, DWORD n) { return row->nameNumber < n; });
    return at != rows_ + count_ && (*at)->nameNumber == number ? *at : nullptr;
  }

 private:
  const NameEntry** rows_ = nullptr;
  size_t count_ = 0;
};

const NameNumberIndex& UiNameNumberIndex() {
  static const NameNumberIndex index;
  return index;
}

}  // namespace

namespace {

// The root record contexts start from; `withNames` false leaves the UI and value name tables
// unbuilt, and the item and control rows to be built as they are asked for. Called only from the two first-use initialisations below.
DriverDatabase ContextTemplate(bool withNames) {
  return {
      nullptr,                                       // printer handle
      nullptr,                                       // creator's second handle
      0,                                             // current page
      withNames ? CfgItemTable() : CfgItemTableOnDemand(),  //
      withNames ? CfgPageTable() : CfgPageTableOnDemand(),  //
      withNames ? CfgUiNameTable() : nullptr,        //
      withNames ? CfgValueNameTable1() : nullptr,    //
      withNames ? CfgValueNameTable2() : nullptr,    //
      &g_CfgMessageTable,                            //
      &g_CfgDriverIdentity,                          //
      kEmptySettingsBlock,                           // no settings
      nullptr,                                       // model description
      nullptr,                                       // work area: contexts start theirs all zero
      nullptr,                                       // language resource library
      nullptr,                                       // second resource library
  };
}

}  // namespace

// Built on first use: the tables it points to are built then too. Static initialisation is
// thread-safe without thread storage.
const DriverDatabase* CfgGetContextTemplate() {
  static const DriverDatabase database = ContextTemplate(true);
  return &database;
}

const DriverDatabase* CfgGetContextTemplateWithoutNames() {
  // The name tables are the largest a job never reads: built, they would touch about fifty fresh
  // pages in every process that prints.
  static const DriverDatabase database = ContextTemplate(false);
  return &database;
}

const DriverIdentity* CfgLibraryIdentity() { return &g_CfgDriverIdentity; }

const WCHAR* CfgIdentityText(const DriverContext* context, DWORD slot) {
  if (slot >= kIdentitySlotCount) return nullptr;
  const DriverIdentity* identity =
      context != nullptr && context->identity != nullptr ? context->identity : &g_CfgDriverIdentity;
  return identity->slots[slot].text;
}

LONG CfgGetSettingItemIndex(DWORD settingId) {
  const LONG gap = LONG(CfgItemIdGap());
  const LONG count = LONG(CfgItemCount());
  LONG position;
  if (settingId == 0) return -1;
  if (settingId <= 10000) {
    position = LONG(settingId);
    if (position > gap) return -1;
  } else {
    if (settingId - 10000 > DWORD(count - gap)) return -1;
    position = LONG(settingId - 10000) + gap;
  }
  return position - 1;
}

const SettingItem* CfgFindDatabaseItem(DWORD settingId) {
  LONG index = CfgGetSettingItemIndex(settingId);
  return index < 0 ? nullptr : CfgItemRow(size_t(index));
}

ContextSettingItem* CfgFindSettingItem(DriverContext* context, DWORD settingId) {
  if (context == nullptr || context->items == nullptr || context->items->rows == nullptr) return nullptr;
  LONG index = CfgGetSettingItemIndex(settingId);
  if (index < 0 || ULONG_PTR(index) >= context->items->count) return nullptr;
  return &context->items->rows[index];
}

ContextSettingItem* CfgFindSettingItemByElement(DriverContext* context, DWORD nameNumber) {
  if (context == nullptr) return nullptr;
  for (ContextSettingItem& item : Rows(context->items)) {
    if (item.nameNumber == nameNumber) return &item;
  }
  const NameEntry* entry = CfgFindNameEntryByNumber(nameNumber);
  return entry != nullptr ? CfgFindSettingItem(context, entry->settingId) : nullptr;
}

const WCHAR* CfgGetSettingName(DriverContext* context, DWORD settingId) {
  if (context == nullptr) {
    const SettingItem* item = CfgFindDatabaseItem(settingId);
    return item != nullptr ? item->name : nullptr;
  }
  const ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  return item != nullptr && item->links != nullptr ? item->links->name : nullptr;
}

const NameEntry* CfgFindNameEntryByNumber(DWORD nameNumber) {
  if (const auto& index = UiNameNumberIndex(); index.ready()) return index.Find(nameNumber);
  for (const NameEntry& row : Rows(CfgUiNameTable())) {
    if (row.nameNumber == nameNumber) return &row;
  }
  return nullptr;
}

const NameEntry* CfgFindControlNameByName(const char* name) {
  if (name == nullptr) return nullptr;
  if (const auto& index = UiNameIndex(); index.ready()) return index.Find(name);
  for (const NameEntry& row : Rows(CfgUiNameTable())) {
    if (SameName(row.name, name)) return &row;
  }
  return nullptr;
}

const ValueNameRecord* CfgFindValueNameById(DWORD settingId, DWORD valueId) {
  const WORD setting = WORD(settingId);
  const WORD value = WORD(valueId);
  if (const auto& index = ValueNameIdIndex(); index.ready()) return index.Find(setting, value);
  return FindValueName([&](const ValueNameRecord& row) {
    return row.settingId == setting && WORD(row.valueId) == value;
  });
}

const ValueNameRecord* CfgFindValueNameByName(const char* name) {
  if (name == nullptr) return nullptr;
  if (const auto& index = ValueNameIndex(); index.ready()) return index.Find(name);
  return FindValueName([&](const ValueNameRecord& row) { return SameName(row.name, name); });
}

PageRecord* CfgFindPageById(DriverContext* context, DWORD pageId) {
  if (context == nullptr) return nullptr;
  CfgControlRows();
  for (PageRecord& page : Rows(context->pages)) {
    if (page.pageId == pageId) return &page;
  }
  return nullptr;
}

const PageRecord* CfgFindPageByName(const DriverContext* context, const char* name) {
  if (name == nullptr) return nullptr;
  for (const PageRecord& page : Pages(context)) {
    if (SameName(page.name, name)) return &page;
  }
  return nullptr;
}

const ControlRecord* CfgGetPageControl(const PageRecord* page, DWORD index) {
  if (page == nullptr || page->controls == nullptr || index >= page->controlCount) return nullptr;
  return &page->controls[index];
}

const ControlRecord* CfgFindControlById(const DriverContext* context, const PageRecord* page,
                                        DWORD controlId) {
  return FindControl(context, page,
                     [&](const ControlRecord& c) { return c.controlId == WORD(controlId); });
}

const ControlRecord* CfgFindControlByNumber(const DriverContext* context, const PageRecord* page,
                                            DWORD nameNumber) {
  return FindControl(context, page,
                     [&](const ControlRecord& c) { return c.nameNumber == WORD(nameNumber); });
}

const ControlRecord* CfgFindControlByName(const DriverContext* context, const PageRecord* page,
                                          const char* name) {
  const NameEntry* entry = CfgFindControlNameByName(name);
  return entry != nullptr ? CfgFindControlByNumber(context, page, entry->nameNumber) : nullptr;
}

DWORD CfgGetMessageCount(const DriverContext* context) {
  return DWORD(Rows(MessageTable(context)).size());
}

const MessageEntry* CfgGetMessageEntry(const DriverContext* context, DWORD index) {
  std::span<const MessageEntry> rows = Rows(MessageTable(context));
  return index < rows.size() ? &rows[index] : nullptr;
}

const MessageEntry* CfgFindMessageByNumber(const DriverContext* context, DWORD number) {
  for (const MessageEntry& row : Rows(MessageTable(context))) {
    if (row.number == WORD(number)) return &row;
  }
  return nullptr;
}

const MessageEntry* CfgFindMessageByName(const DriverContext* context, const char* name) {
  if (name == nullptr) return nullptr;
  for (const MessageEntry& row : Rows(MessageTable(context))) {
    if (SameName(row.name, name)) return &row;
  }
  return nullptr;
}

DWORD CfgGetModelCount(const DriverContext* context) { return DWORD(Rows(Models(context)).size()); }

const ModelListEntry* CfgGetModelEntry(const DriverContext* context, DWORD index) {
  std::span<const ModelListEntry> rows = Rows(Models(context));
  return index < rows.size() ? &rows[index] : nullptr;
}

const ModelListEntry* CfgFindModelEntry(const DriverContext* context, const WCHAR* name) {
  for (const ModelListEntry& row : Rows(Models(context))) {
    if (SameWideName(row.name, name)) return &row;
  }
  return nullptr;
}

const SettingValuePair* CfgGetValueMapHalf(const SettingValueMap* map, BOOL secondHalf) {
  if (map == nullptr || !secondHalf) return map;
  // A map without a landscape half ends at its first terminator: past it lies another table.
  if (std::find(std::begin(kTwoHalfValueMaps), std::end(kTwoHalfValueMaps), map) == std::end(kTwoHalfValueMaps))
    return map;
  const SettingValuePair* p = map;
  while (p->optionCode != 0) ++p;
  return p + 1;
}

BOOL CfgFindOptionForValue(const SettingValuePair* half, LONG value, DWORD* optionCode) {
  if (half == nullptr) return FALSE;
  for (const SettingValuePair* p = half; p->optionCode != 0; ++p) {
    if (p->storedValue == value && p->optionCode != kNoOptionCode) {
      if (optionCode != nullptr) *optionCode = p->optionCode;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CfgFindValueForOption(const SettingValuePair* half, DWORD optionCode, LONG* value) {
  if (half == nullptr) return FALSE;
  for (const SettingValuePair* p = half; p->optionCode != 0; ++p) {
    if (WORD(p->optionCode) == WORD(optionCode)) {
      if (value != nullptr) *value = p->storedValue;
      return TRUE;
    }
  }
  return FALSE;
}

const SettingValueList* CfgFindSettingValueList(DWORD settingId) {
  for (const SettingValueList* row = CfgGetSettingValueLists(); row->settingId != 0; ++row) {
    if (row->settingId == WORD(settingId)) return row;
  }
  return nullptr;
}

namespace {
bool ListHolds(const SettingValueList* list, LONG value) {
  if (list == nullptr || list->values == nullptr) return false;
  for (DWORD i = 0; i < list->count; ++i) {
    if (list->values[i] == value) return true;
  }
  return false;
}
}  // namespace

BOOL CfgIsValueInSettingList(DWORD settingId, LONG value) {
  return ListHolds(CfgFindSettingValueList(settingId), value) ? TRUE : FALSE;
}

const SettingValueList* CfgGetIndexedValueList(DWORD n) {
  return n < kNumberedValueListCount ? &g_CfgNumberedValueLists[n] : nullptr;
}

BOOL CfgIsValueInIndexedList(DWORD n, LONG value) {
  return ListHolds(CfgGetIndexedValueList(n), value) ? TRUE : FALSE;
}
