// Publishes the item table: packed at compile time from the rows of setting_item_table.h, whose
// texts and value-map pointers would otherwise be fixed up and copied at every load; the record
// form is built on first use.
#include <atomic>
#include <thread>

#include "db/db_private.h"
#include "db/packed_rows.h"
#include "db/setting_item_table.h"

namespace {

using cfgdb::kSettingItems;
constexpr size_t kItemCount = std::size(kSettingItems);

struct PackedSettingItem {
  WORD id;
  WORD nameNumber;
  DWORD typeWord;
  WORD offset;
  BYTE storage;
  BYTE specialCode;
  BYTE groupFlags;
  BYTE valueMap;  // 1 + index into kValueMaps, 0 = none
  DWORD section;  // pool offsets
  DWORD key;
  DWORD name;
};

// The value maps, one entry per item that has one, in row order (about a hundred pointers, the
// one part of the table that keeps them).
consteval size_t CountValueMaps() {
  size_t count = 0;
  for (const cfgdb::SettingItemRow& item : kSettingItems) count += item.valueMap.present ? 1 : 0;
  return count;
}
constexpr size_t kValueMapCount = CountValueMaps();

consteval std::array<const SettingValueMap*, kValueMapCount> ListValueMaps() {
  std::array<const SettingValueMap*, kValueMapCount> maps{};
  size_t count = 0;
  for (const cfgdb::SettingItemRow& item : kSettingItems)
    if (item.valueMap.present) maps[count++] = item.valueMap.map;
  return maps;
}
constexpr std::array<const SettingValueMap*, kValueMapCount> kValueMaps = ListValueMaps();

consteval size_t TextChars() {
  size_t n = 0;
  for (const cfgdb::SettingItemRow& item : kSettingItems)
    n += cfgpack::PooledSize(item.section) + cfgpack::PooledSize(item.key) + cfgpack::PooledSize(item.name);
  return n;
}

struct PackedItems {
  std::array<PackedSettingItem, kItemCount> rows;
  std::array<WCHAR, TextChars()> pool;
};

consteval PackedItems Pack() {
  using cfgpack::Fit;
  PackedItems out{};
  cfgpack::PoolWriter<WCHAR> pool{out.pool.data()};
  size_t maps = 0;
  for (size_t i = 0; i < kItemCount; ++i) {
    const cfgdb::SettingItemRow& item = kSettingItems[i];
    const BYTE map = item.valueMap.present ? Fit<BYTE>(++maps) : 0;
    out.rows[i] = {Fit<WORD>(item.id),
                   Fit<WORD>(item.nameNumber),
                   Fit<DWORD>(item.typeWord),
                   Fit<WORD>(item.offset),
                   Fit<BYTE>(item.storage),
                   Fit<BYTE>(item.specialCode),
                   Fit<BYTE>(item.groupFlags),
                   map,
                   pool.Add(item.section),
                   pool.Add(item.key),
                   pool.Add(item.name)};
  }
  return out;
}

constinit const PackedItems kPacked = Pack();
SettingItem g_rows[kItemCount];  // each row built when first asked for
constinit const CountedTable<const SettingItem> kTable = {kItemCount, g_rows};

// A print job looks up a handful of items in a library that never needs the rest: each row is
// built on its own, so that looking one up does not touch the pages of all two thousand.
// 0: not built, 1: being built, 2: built.
std::atomic<unsigned char> g_rowState[kItemCount];

void BuildRow(size_t i) {
  const WCHAR* pool = kPacked.pool.data();
  const PackedSettingItem& row = kPacked.rows[i];
  g_rows[i] = {row.id,
               row.nameNumber,
               row.typeWord,
               row.offset,
               row.storage,
               cfgpack::PooledText(pool, row.section),
               cfgpack::PooledText(pool, row.key),
               row.valueMap != 0 ? kValueMaps[row.valueMap - 1] : nullptr,
               row.specialCode,
               row.groupFlags,
               cfgpack::PooledText(pool, row.name)};
}

const SettingItem* EnsureRow(size_t i) {
  std::atomic<unsigned char>& state = g_rowState[i];
  if (state.load(std::memory_order_acquire) == 2) return &g_rows[i];
  unsigned char expected = 0;
  if (state.compare_exchange_strong(expected, 1, std::memory_order_acquire)) {
    BuildRow(i);
    state.store(2, std::memory_order_release);
  } else {
    // Another thread is building it: a few stores away.
    while (state.load(std::memory_order_acquire) != 2) std::this_thread::yield();
  }
  return &g_rows[i];
}

bool BuildAll() {
  for (size_t i = 0; i < kItemCount; ++i) EnsureRow(i);
  return true;
}

// The last position (1-based) of the low id range: the first position from 2 on whose id is not
// its predecessor plus one, less one (the whole count when the ids run on).
consteval size_t FindIdGap() {
  for (size_t p = 1; p < kItemCount; ++p)
    if (kSettingItems[p].id != kSettingItems[p - 1].id + 1) return p;
  return kItemCount;
}

}  // namespace

const CountedTable<const SettingItem>* CfgItemTable() {
  // Static initialisation is thread-safe without thread storage.
  static const bool built = BuildAll();
  (void)built;
  return &kTable;
}

size_t CfgItemCount() { return kItemCount; }

size_t CfgItemIdGap() { return FindIdGap(); }

const SettingItem* CfgItemRow(size_t index) { return index < kItemCount ? EnsureRow(index) : nullptr; }

const CountedTable<const SettingItem>* CfgItemTableOnDemand() { return &kTable; }

DWORD CfgGetItemIdAt(size_t index) { return index < kItemCount ? kPacked.rows[index].id : 0; }

void CfgFillContextItems(ContextSettingItem* rows, SettingItemLinks* links) {
  const WCHAR* pool = kPacked.pool.data();
  for (size_t i = 0; i < kItemCount; ++i) {
    const PackedSettingItem& from = kPacked.rows[i];
    ContextSettingItem& to = rows[i];
    to.id = from.id;
    to.nameNumber = from.nameNumber;
    to.typeWord = from.typeWord;
    to.offset = from.offset;
    to.storage = from.storage;
    to.section = cfgpack::PooledText(pool, from.section);
    to.key = cfgpack::PooledText(pool, from.key);
    to.specialCode = from.specialCode;
    // The groups travel in the state bits; the changed mark starts clear.
    to.stateBits = from.groupFlags & kStateGroupBits;
    links[i] = {from.valueMap != 0 ? kValueMaps[from.valueMap - 1] : nullptr, cfgpack::PooledText(pool, from.name)};
    to.links = &links[i];
    to.refreshGroups = 0;
  }
}
