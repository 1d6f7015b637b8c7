// The per-printer key table: the keys the interface keeps in a printer's section of the settings
// INI, with the mode of the key-table operation that writes each.
#pragma once

#include <windows.h>

struct PerPrinterKeyRow {
  const WCHAR* key;  // null ends the table
  DWORD mode;        // 0 copied from the driver INI, 1-4 written by that mode
};

// The 22 rows and the null row that ends them.
const PerPrinterKeyRow* DbGetPerPrinterKeyTable();
