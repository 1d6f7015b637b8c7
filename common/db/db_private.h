// Tables of the database that only the database's own sources address directly; everyone else
// reaches them through the root record or the lookups of db.h.
#pragma once

#include <iterator>

#include "db/db.h"

extern const CountedTable<const SettingItem> g_CfgItemTable;
extern const CountedTable<const PageRecord> g_CfgPageTable;
extern const CountedTable<const NameEntry> g_CfgUiNameTable;
extern const CountedTable<const ValueNameRecord> g_CfgValueNameTable1;
extern const CountedTable<const ValueNameRecord> g_CfgValueNameTable2;
extern const CountedTable<const MessageEntry> g_CfgMessageTable;
extern const DriverIdentity g_CfgDriverIdentity;

// The numbered value lists, followed by a zero row.
constexpr DWORD kNumberedValueListCount = 13;
extern const SettingValueList g_CfgNumberedValueLists[kNumberedValueListCount + 1];
