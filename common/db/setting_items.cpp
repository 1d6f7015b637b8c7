// Publishes the item table: packed at compile time from the rows of setting_item_table.h, whose
// texts and value-map pointers would otherwise be fixed up and copied at every load; the record
// form is built on first use.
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
SettingItem g_rows[kItemCount];  // built on first use
constinit const CountedTable<const SettingItem> kTable = {kItemCount, g_rows};

bool Build() {
  const WCHAR* pool = kPacked.pool.data();
  for (size_t i = 0; i < kItemCount; ++i) {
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
  return true;
}

}  // namespace

const CountedTable<const SettingItem>* CfgItemTable() {
  // Static initialisation is thread-safe without thread storage.
  static const bool built = Build();
  (void)built;
  return &kTable;
}
