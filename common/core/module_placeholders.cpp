// Entries of the modules whose areas are not built yet. Each answers "not mine" (0), so a command
// or event goes on to the next module, or "refused" where the caller reads a refusal. An area that
// is built removes its entries from here and defines them in its own file.
#include <windows.h>

#include "core/module_handlers.h"

// Chapters: without the chapter list nothing can be added or deleted.
DWORD CfgHandleChapterCommand(DriverContext*, WORD, void*) { return 0; }
DWORD CfgHandleChapterEvent(DriverContext*, DWORD, ULONG_PTR*, void*) { return 0; }
DWORD CfgAddChapterEntries(DriverContext*, PageRecord*, const LONG*, DWORD, const WCHAR (*)[kChapterRangeChars]) {
  return 1;
}
DWORD CfgDeleteChapterEntry(DriverContext*, LONG) { return 1; }
DWORD CfgClearChapterEntries(DriverContext*) { return 0; }
LONG CfgReadChapterField(DriverContext*, LONG, DWORD, const WCHAR*, DWORD) { return 0; }
void CfgReadChapterRangeText(DriverContext*, LONG, const WCHAR*, WCHAR* buffer, DWORD) {
  if (buffer != nullptr) buffer[0] = 0;
}
DWORD CfgCompareChapterLists(DriverContext*, const ChapterRecord* a, const ChapterRecord* b) {
  return a == nullptr || b == nullptr || a != b ? 1 : 0;
}

// Setting locks.
DWORD CfgHandleLockCommand(DriverContext*, WORD, void*) { return 0; }
DWORD CfgHandleLockEvent(DriverContext*, DWORD, ULONG_PTR*, void*) { return 0; }
