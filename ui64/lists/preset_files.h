// The preset list of the preset module: user presets 0-15 listed in the printer's section of the
// settings INI ("Count", "PresetList%d" with "Name" and "Comment"), each a settings file of its own.
// Applying goes through the value cache; saving writes only files in the work folder or the user's
// data folder; new files get a number no file has yet.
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
constexpr ULONG_PTR kPresetCodeNone = 118;
constexpr ULONG_PTR kPresetCodeFirst = 119;
// The list holds at most this many entries.
constexpr LONG kPresetMax = 16;

// --- Applying --------------------------------------------------------------------------------------

// Applies entry `index` 0-15; any other index clears the preset name and comment.
void LstApplyPresetByIndex(DriverContext* context, LONG index);
// Applies the entry listed under `key`: from the value cache when it was applied before, else from
// its file (entry 0's when its path is empty). A file that cannot be used loses its path (entry 0
// keeps its own; any entry keeps it when only the settings mutex timed out), entry 0 is applied
// and 10023 is shown. Only what an entry's own file gave is cached.
void LstApplyPreset(DriverContext* context, const WCHAR* key);

// --- Saving ----------------------------------------------------------------------------------------

// Saves the current settings (preset group) into the file of entry `index` 1-15, keeping the lock
// keys of the locks in force, then its name and comment, and empties the value cache. An entry
// whose file lies outside the work folder and the user's data folder first gets a new file; a
// file claimed for the save and never written goes again. 1 when saved.
BOOL LstSavePresetByIndex(DriverContext* context, LONG index);
// Whether the file of entry `index` 0-15 is not marked "Readonly" = 1; FALSE outside 0-15.
BOOL LstIsPresetWritableByIndex(DriverContext* context, LONG index);
// True unless the preset file's section for this printer holds "Readonly" = 1 (an empty path, a
// missing file or no section name: true).
BOOL LstIsPresetFileWritable(DriverContext* context, const WCHAR* path);
// Saves the current settings into the file listed under `key`, then its name and comment (see
// LstSavePresetByIndex). 1 when saved.
BOOL LstSavePresetByKey(DriverContext* context, const WCHAR* key);
// The same without the name and comment.
BOOL LstSavePresetFileAndDropSnapshots(DriverContext* context, const WCHAR* key);

// --- Files -----------------------------------------------------------------------------------------

// The first "user%04d.qst" of the preset folder that no file holds, claimed by creating it empty;
// on an empty list entry 0 is made first (a file of the driver's defaults), so that a new entry is
// never entry 0. FALSE with an empty buffer when all 10,000 are taken or the folder is unknown.
BOOL LstMakeNewPresetFilePath(DriverContext* context, WCHAR* buffer, DWORD capacity);
// Gives entry `index` a file of its own: a new file when its path is empty, names a per-printer
// copy (last character 'r' or 'R') or lies where this driver does not write.
BOOL LstAssignPresetFilePath(DriverContext* context, LONG index);
// Loads the ".qsd" companion of entry `index` into the settings and the value cache, when there is
// one and the entry is not cached yet. 1 when loaded.
BOOL LstLoadPresetCompanionFile(DriverContext* context, LONG index);
// Writes every listed preset file again in the current format, keeping its "Readonly" mark; the
// settings are the same afterwards.
void LstResaveAllPresets(DriverContext* context);

// --- Names -----------------------------------------------------------------------------------------

// The path (part 0), "Name" (1) or "Comment" (2) of the entry under list key `key` from the settings
// INI into `buffer` (`capacity` characters, at most 1025 read, always terminated; empty when
// absent). 0 with an empty buffer for a part other than 0-2 or a key too long to be a list key.
DWORD LstReadPresetListPart(DriverContext* context, const WCHAR* key, DWORD part, WCHAR* buffer, DWORD capacity);

// The entry whose stored name is `name` (exact); `preferred` wins when it matches too; else -1.
LONG LstFindPresetIndexByName(DriverContext* context, const WCHAR* name, LONG preferred);
// With `index` -1: the first later entry whose stored name repeats an earlier one. With an index:
// the entry whose name equals `name`, reported as `index` when that is above 0. -1 when none.
LONG LstFindDuplicatePresetName(DriverContext* context, LONG index, const WCHAR* name);
// The check of the save-preset dialog's OK: 0 when the save may go on (`*target` := the entry to
// save into, -1 for a new one), else the message that refuses it. `current` is xdmPresetNo.
WORD LstCheckPresetSave(DriverContext* context, const WCHAR* name, ULONG_PTR current, LONG* target);

// The number of listed entries ("Count"), at most kPresetMax.
LONG LstGetListedPresetCount(DriverContext* context);

// --- List edits ------------------------------------------------------------------------------------

// Exchanges entries `a` and `b` (path, name and comment) and empties the value cache.
void LstSwapPresetEntries(DriverContext* context, LONG a, LONG b);
// Empties the last entry's keys and lowers "Count" by one; its file stays.
void LstClearLastPresetEntry(DriverContext* context, LONG index);
