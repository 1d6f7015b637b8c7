// The extension modules' data for the rest of the library: the ids of the condition items the
// modules compute, and the programming interface's operations on module data (colour profiles and
// the chapter list). Both run through the settings library's installed module entries
// (core/extension_modules.h); the chapter range texts are formatted and read here.
#pragma once

#include <windows.h>

struct DriverContext;

// --- Computed condition items --------------------------------------------------------------------

// First and last ids of the condition items each module computes (compared in 16 bits).
constexpr DWORD kColorProfileItemFirst = 1292;
constexpr DWORD kColorProfileItemLast = 1307;
constexpr DWORD kGeneralItemFirst = 1404;
constexpr DWORD kGeneralItemLast = 1419;

// Characters of a chapter range text slot, terminator included.
constexpr DWORD kChapterRangeChars = 16;

// --- Data operations -----------------------------------------------------------------------------

struct ChapterRecord;  // one entry of the chapter list (the chapter module's record)

// The record of a data operation. Integer fields in and out as each operation states.
struct ModuleDataRecord {
  LONG r[6];                      // r0-r5
  WCHAR* text;                    // operation 1: receives the profile name
  DWORD textChars;                // capacity of `text` in characters, terminator included
  const ChapterRecord* lists[2];  // operation 6: the two chapter lists to compare
};

enum ModuleDataOperationCode : DWORD {
  kDataProfileCount = 0,     // out r0: number of stored colour profiles
  kDataProfileName = 1,      // in r0: profile index; out text: its name
  kDataAddChapter = 2,       // in r0 first page, r2 last page or 0; out r3: 0 added, 1 refused
  kDataDeleteChapter = 3,    // in r0 entry index; out r1: 0 done, 1 refused or no chapter control
  kDataClearChapters = 4,    // out r0: 0
  kDataReadChapter = 5,      // in r0 entry index; out r1 page, r2 kind, r3 tray, r4 print, r5 range end
  kDataCompareChapters = 6,  // in lists; out r2: 1 different, 0 equal
};

// Runs one data operation for the programming interface. Returns 1 when it ran, 0 for an unknown
// code, a null record, or when the page or control it needs is absent (nothing changed then).
DWORD CfgRunModuleDataOperation(DriverContext* context, DWORD operation, ModuleDataRecord* record);
// Formats the range text of a new chapter entry: "first-last" when `last` is neither 0 nor `first`,
// else "first". Always terminated and cut to `capacity` characters; returns the length written.
DWORD CfgFormatChapterRange(WCHAR* buffer, DWORD capacity, LONG first, LONG last);
// The number that ends a range text: the number after the hyphen, or the whole text's number.
LONG CfgParseChapterRangeEnd(const WCHAR* text, DWORD capacity);
