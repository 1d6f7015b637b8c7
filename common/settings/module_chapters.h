// The chapter module (slot 5): the chapter list of covers, separation sheets and chapter pages. The
// list is an array of fixed records in the work area, sized once from "ChapterMax" when it is
// first needed; every index and every count read from a file or handed in by a caller is checked
// against the array's capacity. The list lives in the settings INI as numbered keys
// ("wdmChapterPage1" ...). The module also holds back every setting but its own from the
// alternative-key pass of the printer-data walks, answers the device query's chapter-tray
// questions and copies the media type among the cover and sheet settings.
//
// Additions, deletions, clearing and comparison are declared in module_handlers.h, where the
// data operations of the programming interface reach them.
#pragma once

#include <windows.h>

#include "core/extension_modules.h"
#include "core/module_data.h"
#include "settings/module_handlers.h"
#include "db/db.h"
#include "db/setting_ids.h"

// One chapter entry.
struct ChapterRecord {
  WORD page;                        // wdmChapterPage<n>: page the entry applies at; 0 ends the list
  WORD tray;                        // wdmChapterTray<n>: stored value of wdmChapterTray
  BYTE kind;                        // wdmChapterKind<n>: 0 copy, 1 break, 3 page range
  BYTE print;                       // wdmChapterPrint<n>: 0 off, 1 on, 2 duplex
  WCHAR range[kChapterRangeChars];  // wdmChapterPageRange<n>: "first-last" or "last" for kind 3, else empty
};
static_assert(sizeof(ChapterRecord) == 38);

// Kinds and print values of an entry.
constexpr BYTE kChapterKindCopy = 0;
constexpr BYTE kChapterPrintOn = 1;
constexpr BYTE kChapterPrintDuplex = 2;

// Read flag: the section is the language-code section of the work area, not the printer's.
constexpr DWORD kChapterReadLanguageSection = 0x8;

// Record n of the list, or null when n < 0, n is not below the entry count (clamped to the
// capacity) or the array cannot be allocated. The first call allocates the array.
ChapterRecord* CfgGetChapterRecord(DriverContext* context, LONG n);
// The INI key of field `field` (ChapterField) of entry n (0-based; the key carries n + 1) into
// `buffer` of `size` characters. Returns the length, 0 when it does not fit (buffer empty).
DWORD CfgFormatChapterKey(DriverContext* context, WCHAR* buffer, DWORD size, LONG n, DWORD field);
// Writes the decimal number / the range text of entry n into the printer's section of `iniFile`
// (null: the settings INI). 1 when written.
DWORD CfgWriteChapterField(DriverContext* context, LONG n, DWORD field, LONG value, const WCHAR* iniFile);
DWORD CfgWriteChapterRangeText(DriverContext* context, LONG n, const WCHAR* text, const WCHAR* iniFile);
// Fills the records from `iniFile` (null: the settings INI): entries below the count are read, the
// others emptied. A count above the capacity is cut to it and stored so. Returns the count.
LONG CfgReadChapterPages(DriverContext* context, const WCHAR* iniFile, DWORD flags);
// Writes the entries into `iniFile` (null: the settings INI) up to the first empty one, which
// becomes the new count. Returns 0.
DWORD CfgWriteChapterPages(DriverContext* context, const WCHAR* iniFile);
// The chapter tray number of a tray value (equal numbers are one tray); 0 for an unknown tray.
DWORD CfgGetChapterTrayCode(DriverContext* context, LONG trayValue);
// The number of entries the list can hold: wdmChapterMax cut to the records allocated (0 without
// records). Callers size their rows and copies by it, never by a later wdmChapterMax.
LONG CfgGetChapterCapacity(DriverContext* context);
// Puts the distinct trays of the copy entries, in order of first use, into the use-tray settings
// and their number into wdmChapterTrayNum, by the rule of an addition's tray check. 1; 0 when the
// entries use more trays than the eight settings hold (the first eight are kept).
DWORD CfgAssignChapterTrays(DriverContext* context);

// Loads the chapter settings once per context (the alternative-key pass of class 3, then the
// limits, then the settings-loaded event). 1 when already loaded, else the load's result.
DWORD CfgLoadChapterSettingsOnce(DriverContext* context);
// When the chapter function (setting 69) is on, asks the modules whether the chapter settings are
// wanted (event 12), which loads them.
void CfgRequestChapterLoad(DriverContext* context);
// Runs the rules of kind, tray and print over every entry and takes the results back; a tray that
// changes is followed by the use-tray setting that held it. The printer interface's build runs only
// the tray and print rules: its dialog offers no kind per entry.
void CfgRecheckChapterRecords(DriverContext* context);
// Copies the media type of `settingId` (404, 405, 406, 407 or 409) to the other four. 1, or 0 for
// another setting.
DWORD CfgCopyCoverMediaType(DriverContext* context, DWORD settingId);

// Reads "ChapterMax" and "ChapterTrayMax" from the printer's section of the settings INI (0 when
// absent or out of the 16-bit range). Returns 1, 0 without a context.
DWORD StoLoadChapterLimits(DriverContext* context);
// Saves the chapter settings as INI keys under their own names (class 3, alternative-key pass).
DWORD StoSaveDeviceSettingsAsIniKeys(DriverContext* context);
