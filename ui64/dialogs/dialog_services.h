// The feature-dialog services that the page engine, the sub-dialogs and the file dialogs call: the
// preset, stamp, tray and paper-size areas of the feature dialogs. The preset operations are the
// preset module's own functions, declared here under their names. The table below is a seam for
// tests only: a test puts recording stand-ins in place of some entries (DlgSetServices), and each
// service hands its call to its entry when that is not the service itself.
#pragma once

#include <windows.h>

#include "base/ui_work_area.h"
#include "db/db.h"

struct DialogServices {
  // Applies user preset 0-15 to the settings; any other index clears the preset name and comment.
  // Default: DlgApplyPresetByIndex.
  void (*applyPresetByIndex)(DriverContext* context, LONG index);
  // Re-initialises the preset selectors and preset-name fields of every open page. Default: the
  // sixteen preset controls in their fixed order; the two icon lists fall back to entry 0 when
  // their value lies past the preset count.
  void (*refreshPresetControls)(DriverContext* context);
  // Re-initialise the N-up and duplex, paper-source, output-tray and paper-size lists of the open
  // pages. Default: their fixed {page, control} lists through DlgReinitControls.
  void (*refreshNupDuplexControls)(DriverContext* context);
  void (*refreshTrayControls)(DriverContext* context);
  void (*refreshOutputTrayControls)(DriverContext* context);
  void (*refreshPaperSizeControls)(DriverContext* context);
  // When a stamp is selected, empties the stamp combo 2089 of page 1003 and re-initialises it.
  void (*refillStampCombo)(DriverContext* context);
  // True unless the preset file's section for this printer holds "Readonly" = 1.
  BOOL (*isPresetFileWritable)(DriverContext* context, const WCHAR* path);
  // Hook of the colour-profile open dialog. Default: DlgColorProfileOpenHook (color_profiles.h).
  UINT_PTR(CALLBACK* colorProfileOpenHook)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  // The index of the user preset whose stored name is `name` (`preferred` wins when it matches
  // too), else -1. Default: DlgFindPresetIndexByName.
  LONG (*findPresetIndexByName)(DriverContext* context, const WCHAR* name, LONG preferred);
  // Whether the file of user preset 0-15 is not marked read-only. Default: DlgIsPresetWritableByIndex.
  BOOL (*isPresetWritableByIndex)(DriverContext* context, LONG index);
  // The first free preset file path of the settings folder into `buffer` (`capacity` characters,
  // terminated); FALSE when none could be made. Default: DlgMakeNewPresetFilePath.
  BOOL (*makeNewPresetFilePath)(DriverContext* context, WCHAR* buffer, DWORD capacity);
  // Makes sure user preset `index` has a file of its own. Default: DlgAssignPresetFilePath.
  BOOL (*assignPresetFilePath)(DriverContext* context, LONG index);
  // Saves the current settings into the file of user preset `index`. Default: DlgSavePresetByIndex.
  BOOL (*savePresetByIndex)(DriverContext* context, LONG index);
  // The index of a user preset whose name duplicates another one, after telling the dialog; else
  // -1. Default: DlgReportDuplicatePresetName.
  LONG (*reportDuplicatePresetName)(DriverContext* context, HWND dialog, LONG reserved);
  // Stores the ten custom paper-size entries of the work area into the settings INI. Default:
  // DlgSaveAllUserSizes (custom_sizes.h).
  void (*saveAllCustomSizes)(DriverContext* context);
  // Applies the preset listed under INI key `key` ("PresetList%d") to the settings. Default:
  // DlgApplyPreset (the value cache, else the key's file or preset 0's, with message 10023 for a
  // file that cannot be used).
  void (*applyPreset)(DriverContext* context, const WCHAR* key);
  // Reads, for the entry at `position` of the preset list `control` (its item text is the entry's
  // list key), the file path (part 0), "Name" (1) or "Comment" (2) from the settings INI into
  // `buffer` (`capacity` characters, at most 1025 read, always terminated). 1, or 0 with an empty
  // buffer. Default: exactly that.
  DWORD (*readPresetListEntry)(DriverContext* context, const ControlRecord* control, LONG position, DWORD part,
                               WCHAR* buffer, DWORD capacity);
};

// The table in use.
const DialogServices& DlgServices();
// The built-in defaults (for tests that replace only some entries).
const DialogServices& DlgDefaultServices();
// Puts `services` in place of the table in use (null restores the defaults); the table must
// outlive its use. A null entry of `services` falls back to the default.
void DlgSetServices(const DialogServices* services);

// One {page, control} pair of a re-initialisation list; a page id of 0 ends the list.
struct DialogControlRef {
  WORD pageId;
  WORD controlId;
};
// Re-initialises (UiInitControl) every listed control whose page is open and whose control exists.
void DlgReinitControls(DriverContext* context, const DialogControlRef* list);

// The calls through the table in use.
// Applies entry `index` 0-15; any other index clears the preset name and comment.
void DlgApplyPresetByIndex(DriverContext* context, LONG index);
// Applies the entry listed under `key`: from the value cache when it was applied before, else from
// its file (entry 0's when its path is empty). A file that cannot be used loses its path (entry 0
// keeps its own; any entry keeps it when only the settings mutex timed out), entry 0 is applied
// and 10023 is shown. Only what an entry's own file gave is cached.
void DlgApplyPreset(DriverContext* context, const WCHAR* key);
inline void DlgRefreshPresetControls(DriverContext* context) { DlgServices().refreshPresetControls(context); }
inline void DlgRefreshNupDuplexControls(DriverContext* context) { DlgServices().refreshNupDuplexControls(context); }
inline void DlgRefreshTrayControls(DriverContext* context) { DlgServices().refreshTrayControls(context); }
inline void DlgRefreshOutputTrayControls(DriverContext* context) { DlgServices().refreshOutputTrayControls(context); }
inline void DlgRefreshPaperSizeControls(DriverContext* context) { DlgServices().refreshPaperSizeControls(context); }
inline void DlgRefillStampCombo(DriverContext* context) { DlgServices().refillStampCombo(context); }
inline BOOL DlgIsPresetFileWritable(DriverContext* context, const WCHAR* path) {
  return DlgServices().isPresetFileWritable(context, path);
}
// The entry whose stored name is `name` (exact); `preferred` wins when it matches too; else -1.
LONG DlgFindPresetIndexByName(DriverContext* context, const WCHAR* name, LONG preferred);
// Whether the file of entry `index` 0-15 is not marked "Readonly" = 1; FALSE outside 0-15.
BOOL DlgIsPresetWritableByIndex(DriverContext* context, LONG index);
// The first "user%04d.qst" of the preset folder that no file holds, claimed by creating it empty;
// on an empty list entry 0 is made first (a file of the driver's defaults), so that a new entry is
// never entry 0. FALSE with an empty buffer when all 10,000 are taken or the folder is unknown.
BOOL DlgMakeNewPresetFilePath(DriverContext* context, WCHAR* buffer, DWORD capacity);
// Gives entry `index` a file of its own: a new file when its path is empty, names a per-printer
// copy (last character 'r' or 'R') or lies where this driver does not write.
BOOL DlgAssignPresetFilePath(DriverContext* context, LONG index);
// Saves the current settings (preset group) into the file of entry `index` 1-15, keeping the lock
// keys of the locks in force, then its name and comment, and empties the value cache. An entry
// whose file lies outside the work folder and the user's data folder first gets a new file; a
// file claimed for the save and never written goes again. 1 when saved.
BOOL DlgSavePresetByIndex(DriverContext* context, LONG index);
// DlgFindDuplicatePresetName (presets.h) with the text of the name edit 2145 of `dialog`; a
// duplicate is posted to the dialog as WM_APP+4 with its index.
LONG DlgReportDuplicatePresetName(DriverContext* context, HWND dialog, LONG index);
inline void DlgSaveAllCustomSizes(DriverContext* context) { DlgServices().saveAllCustomSizes(context); }
inline DWORD DlgReadPresetListEntry(DriverContext* context, const ControlRecord* control, LONG position, DWORD part,
                                    WCHAR* buffer, DWORD capacity) {
  return DlgServices().readPresetListEntry(context, control, position, part, buffer, capacity);
}
inline UINT_PTR CALLBACK DlgColorProfileOpenHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DlgServices().colorProfileOpenHook(dialog, message, wParam, lParam);
}

// --- The last path chosen in a file dialog ---------------------------------------------------------
// The work area's buffer of the last chosen path (kFileDialogChars characters: a path, or for a
// multi-selection the folder and the names separated by blanks), or null without a work area.
WCHAR* DlgGetFileDialogPath(DriverContext* context);
// The offset of the (first) name in that path, as the dialog reported it.
void DlgSetFileDialogNameOffset(DriverContext* context, WORD offset);
WORD DlgGetFileDialogNameOffset(DriverContext* context);
