// Tables of the database that only the database's own sources address directly; everyone else
// reaches them through the root record or the lookups of db.h.
#pragma once

#include <iterator>

#include "db/db.h"

// The large tables are kept packed and built in their record form on first use; each accessor
// answers the same complete table on every call, from any thread.
const CountedTable<const SettingItem>* CfgItemTable();
// The item table's row count and the last position (1-based) of its low id range, known without
// building a row; and one row, built if it was not (null past the end).
size_t CfgItemCount();
size_t CfgItemIdGap();
const SettingItem* CfgItemRow(size_t index);
// The same table with its rows built only as CfgItemRow asks for them: for the graphics library's
// template, whose contexts take their rows from CfgFillContextItems.
const CountedTable<const SettingItem>* CfgItemTableOnDemand();
const CountedTable<const PageRecord>* CfgPageTable();
// The same table before its control rows are built: for the graphics library's template, whose
// contexts reach the pages only through the lookups, which build the control rows first.
const CountedTable<const PageRecord>* CfgPageTableOnDemand();
const CountedTable<const NameEntry>* CfgUiNameTable();
const CountedTable<const ValueNameRecord>* CfgValueNameTable1();
const CountedTable<const ValueNameRecord>* CfgValueNameTable2();
extern const CountedTable<const MessageEntry> g_CfgMessageTable;
extern const DriverIdentity g_CfgDriverIdentity;

// The numbered value lists, followed by a zero row.
constexpr DWORD kNumberedValueListCount = 13;
extern const SettingValueList g_CfgNumberedValueLists[kNumberedValueListCount + 1];
