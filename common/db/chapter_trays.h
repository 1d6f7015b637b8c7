// The tray-code table: the chapter tray number of each tray option code, and the label string a
// tray is shown with. Trays that feed from the same place share a number.
#pragma once

#include <windows.h>

struct ChapterTrayCodeRow {
  DWORD number;    // chapter tray number; also the index of the tray's per-tray settings
  WORD trayCode;   // tray option code; 0 ends the table
  WORD labelId;    // UI string id of the tray's label
};
static_assert(sizeof(ChapterTrayCodeRow) == 8);

// The 32 rows and the all-zero row that ends them.
const ChapterTrayCodeRow* CfgGetChapterTrayCodeTable();
// The chapter tray number of a tray option code; 0 when the code is not in the table (or is 0).
DWORD CfgLookupChapterTrayCode(DWORD trayCode);
