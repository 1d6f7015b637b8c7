/*
 * Holds a constant list of INI key names, each with a mode, and hands it out as a pointer that
 * callers walk up to the null key. One key is taken from the setting item table at compile time,
 * so both tables spell it alike.
 */
#include "db/per_printer_keys.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "db/setting_item_table.h"

namespace {

// The key the item table gives a setting, for a row of a setting that the table also names.
constexpr const WCHAR* ItemKey(ULONG_PTR id) {
  for (const cfgdb::SettingItemRow& row : cfgdb::kSettingItems) {
    if (row.id == id) return row.key;
  }
  // Null is also the mark that ends the key table.
  return nullptr;
}
// Without this check, an id missing from the item table would silently cut the list short at that
// row.
static_assert(ItemKey(kSetAPIUseFlag) != nullptr);

// A key can occur under two modes, as kIniKeyDefaultQst does under 1 and 3, so a key alone does
// not identify a row.
constexpr PerPrinterKeyRow kRows[] = {
    {u"MergeKey", 0},
    {u"MergeSubKey", 0},
    {u"MergeFilePath", 0},
    {u"MergeFileName", 0},
    {u"DrvDefJobMergeFileName", 0},
    {kIniKeyDrvDefJobMergeFileExt, 0},
    {kIniKeyDrvDefJobMergePath, 0},
    {u"APIJobMergeFileName", 0},
    {u"APIJobMergePath", 0},
    {ItemKey(kSetAPIUseFlag), 0},
    {u"DriverJobMergeFileName", 0},
    {u"DriverJobMergePath", 0},
    {u"SAVEPrnMethod", 0},
    {u"SAVEACT_FILEMERGEPRINT", 0},
    {u"APIAPLName", 0},
    {u"APIAPLInfo", 0},
    {kIniKeyDefaultQst, 1},
    {kIniKeyPresetRefresh, 2},
    {kIniKeyDefaultQst, 3},
    {kIniKeyBatchInstQst, 3},
    {kIniKeyBatchInstQst, 4},
    {kIniKeyDrvDefPreviewPath, 0},
    {nullptr, 0},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 23);

}  // namespace

const PerPrinterKeyRow* DbGetPerPrinterKeyTable() { return kRows; }
