// The settings library's module handlers and the module functions that the framework reaches for
// condition items and data operations. Each module's area defines its own in its own file.
#pragma once

#include <windows.h>

#include "core/extension_modules.h"
#include "core/module_data.h"
#include "db/db.h"

// Slot 2: stamps.
DWORD CfgHandleStampCommand(DriverContext* context, WORD command, void* privateBuffer);
// Slot 3: quality sets and colour-matching profiles.
DWORD CfgHandleColorProfileCommand(DriverContext* context, WORD command, void* privateBuffer);
DWORD CfgHandleColorProfileEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);
// Slot 4: custom paper sizes (its command handler is CfgCustomSizeCommandNoOp).
DWORD CfgHandleCustomSizeEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);
// Slot 5: covers, separation sheets and chapters.
DWORD CfgHandleChapterCommand(DriverContext* context, WORD command, void* privateBuffer);
DWORD CfgHandleChapterEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);
// Slot 7: TrueType substitution.
DWORD CfgHandleTrueTypeEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);
// Slot 9: setting locks.
DWORD CfgHandleLockCommand(DriverContext* context, WORD command, void* privateBuffer);
DWORD CfgHandleLockEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);
// Slot 10: job types and general input.
DWORD CfgHandleGeneralCommand(DriverContext* context, WORD command, void* privateBuffer);
DWORD CfgHandleGeneralEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);

// Condition items 1292-1307 (colour profiles) and 1404-1419 (general module); `id` is 16-bit.
ULONG_PTR CfgEvalColorProfileConditionItem(DriverContext* context, DWORD id);
ULONG_PTR CfgEvalGeneralConditionItem(DriverContext* context, DWORD id);

// Colour profiles for the data operations: the stored profile count; loading profile n into the
// profile work settings; the work setting that holds the profile's display name (null when the
// profile page or its name control is absent).
LONG CfgReadColorProfileCount(DriverContext* context);
ContextSettingItem* CfgFindColorProfileNameSetting(DriverContext* context);

// Why an addition of chapter entries was refused: the message the chapter dialog shows for it.
enum ChapterRefusal : DWORD {
  kChapterRefusedFull = 10065,        // more entries than wdmChapterMax
  kChapterRefusedTrays = 10066,       // more distinct copy trays than wdmChapterTrayMax (or eight)
  kChapterRefusedDuplexTray = 10068,  // a duplex entry on the tray of an entry with print on
  kChapterRefusedMalformed = 10073,   // a page or range text the record cannot hold
  kChapterRefusedOverlap = 12045,     // a new entry overlaps a page-range entry
  kChapterRefusedFrontCover = 12046,  // a range from page 1 while a printed front cover is on
};

// Chapters for the data operations and the chapter dialog. Page record of the chapter dialog;
// `pages` is a zero-terminated ascending list and `rangeTexts` (may be null) holds one range slot
// per page. 0 added, 1 refused (the entries are as before); `reason` (may be null) receives the
// ChapterRefusal of a refusal (0 when memory ran out), 0 on success.
DWORD CfgAddChapterEntries(DriverContext* context, PageRecord* page, const LONG* pages, DWORD flags,
                           const WCHAR (*rangeTexts)[kChapterRangeChars], DWORD* reason = nullptr);
// Deletes entry `index`: 0 done, 1 refused (no chapter control, no memory).
DWORD CfgDeleteChapterEntry(DriverContext* context, LONG index);
// Empties the list; returns 0.
DWORD CfgClearChapterEntries(DriverContext* context);
// Field 1 page, 2 tray, 3 kind, 4 print of entry n in the settings INI (`iniFile` null = the
// settings INI); 0 when absent.
LONG CfgReadChapterField(DriverContext* context, LONG n, DWORD field, const WCHAR* iniFile, DWORD flags);
// Range text of entry n into a 16-character buffer (empty when absent).
void CfgReadChapterRangeText(DriverContext* context, LONG n, const WCHAR* iniFile, WCHAR* buffer, DWORD flags);
// 1 when the two lists differ (or either is missing), 0 when equal.
DWORD CfgCompareChapterLists(DriverContext* context, const ChapterRecord* a, const ChapterRecord* b);

// Page of the chapter dialog, whose record the chapter additions need.
constexpr DWORD kChapterPageId = 1044;
// Chapter INI fields.
enum ChapterField : DWORD {
  kChapterFieldPage = 1,
  kChapterFieldTray = 2,
  kChapterFieldKind = 3,
  kChapterFieldPrint = 4,
  kChapterFieldRange = 5,
};
constexpr LONG kChapterKindRange = 3;
