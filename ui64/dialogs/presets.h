// The preset module (row 0 of the interface's module table): user presets 0-15 listed in the
// printer's section of the settings INI ("Count", "PresetList%d" with "Name" and "Comment"), each a
// settings file of its own. Applying goes through the value cache; saving writes only files in the
// work folder or the user's data folder; new files get a number no file has yet.
#pragma once

#include <windows.h>

#include "db/db.h"

// Message ids of the module (texts in the language resource library).
enum : WORD {
  kMsgPresetUnusable = 10023,
  kMsgPresetReadOnly = 10024,
  kMsgPresetNameEmpty = 10031,
  kMsgPresetOverwrite = 10032,
  kMsgPresetListFull = 10049,
  kMsgPresetNameUsed = 10052,
};

// Option code of the preset selectors: 119 + n selects entry n, 118 is "no preset".
constexpr ULONG_PTR kPresetNone = 118;
constexpr ULONG_PTR kPresetFirst = 119;
// The list holds at most this many entries.
constexpr LONG kPresetMax = 16;

// --- Applying --------------------------------------------------------------------------------------

// Applies entry `index` 0-15; any other index clears the preset name and comment.
void DlgPresetApplyByIndex(DriverContext* context, LONG index);
// Applies the entry listed under `key`: from the value cache when it was applied before, else from
// its file (entry 0's when its path is empty). A file that cannot be used loses its path (kept
// when only the settings mutex timed out), entry 0 is applied and 10023 is shown.
void DlgPresetApply(DriverContext* context, const WCHAR* key);
// The stamp check after every apply: the selected stamp is reloaded when it still exists, else
// stamp printing is switched off.
void DlgCheckPresetStamp(DriverContext* context);

// --- Saving ----------------------------------------------------------------------------------------

// Saves the current settings (preset group) into the file of entry `index` 1-15, then its name and
// comment, and empties the value cache. An entry whose file lies outside the work folder and the
// user's data folder first gets a new file. 1 when saved.
BOOL DlgPresetSaveByIndex(DriverContext* context, LONG index);
BOOL DlgSavePresetByKey(DriverContext* context, const WCHAR* key);
// The same without the name and comment.
BOOL DlgSavePresetFileAndDropSnapshots(DriverContext* context, const WCHAR* key);
// Whether the file of entry `index` 0-15 is not marked "Readonly" = 1; FALSE outside 0-15.
BOOL DlgPresetWritableByIndex(DriverContext* context, LONG index);

// --- Files -----------------------------------------------------------------------------------------

// The first "user%04d.qst" of the preset folder that no file holds, claimed by creating it empty.
// FALSE with an empty buffer when all 10,000 are taken or the folder is unknown.
BOOL DlgPresetMakeNewFilePath(DriverContext* context, WCHAR* buffer, DWORD capacity);
// Gives entry `index` a file of its own: a new file when its path is empty, names a per-printer
// copy (last character 'r' or 'R') or lies where this driver does not write.
BOOL DlgPresetAssignFilePath(DriverContext* context, LONG index);
// Loads the ".qsd" companion of entry `index` into the settings and the value cache, when there is
// one and the entry is not cached yet. 1 when loaded.
BOOL DlgLoadPresetCompanionFile(DriverContext* context, LONG index);
// Writes every listed preset file again in the current format, keeping its "Readonly" mark; the
// settings are the same afterwards.
void DlgResaveAllPresets(DriverContext* context);

// --- Names -----------------------------------------------------------------------------------------

// The path (part 0), "Name" (1) or "Comment" (2) of the entry under list key `key` from the settings
// INI into `buffer` (`capacity` characters, at most 1025 read, always terminated; empty when
// absent). 0 with an empty buffer for a part other than 0-2 or a key too long to be a list key.
DWORD DlgReadPresetListPart(DriverContext* context, const WCHAR* key, DWORD part, WCHAR* buffer, DWORD capacity);

// The entry whose stored name is `name` (exact); `preferred` wins when it matches too; else -1.
LONG DlgPresetFindIndexByName(DriverContext* context, const WCHAR* name, LONG preferred);
// With `index` -1: the first later entry whose stored name repeats an earlier one. With an index:
// the entry whose name equals `name`, reported as `index` when that is above 0. -1 when none.
LONG DlgFindDuplicatePresetName(DriverContext* context, LONG index, const WCHAR* name);
// DlgFindDuplicatePresetName with the text of the name edit 2145 of `dialog`; a duplicate is
// posted to the dialog as WM_APP+4 with its index.
LONG DlgPresetReportDuplicateName(DriverContext* context, HWND dialog, LONG index);
// The check of the save-preset dialog's OK: 0 when the save may go on (`*target` := the entry to
// save into, -1 for a new one), else the message that refuses it. `current` is xdmPresetNo.
WORD DlgCheckPresetSave(DriverContext* context, const WCHAR* name, ULONG_PTR current, LONG* target);

// --- List edits ------------------------------------------------------------------------------------

// Exchanges entries `a` and `b` (path, name and comment) and empties the value cache.
void DlgSwapPresetEntries(DriverContext* context, LONG a, LONG b);
// Empties the last entry's keys and lowers "Count" by one; its file stays.
void DlgClearLastPresetEntry(DriverContext* context, LONG index);
