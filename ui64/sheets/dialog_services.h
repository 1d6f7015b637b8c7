// The feature-dialog services that the page engine, the sub-dialogs and the file dialogs call: the
// preset, stamp, tray and paper-size areas of the feature dialogs. The preset operations are the
// preset list's own functions (lists/preset_files.h) and the refreshes the engine's own lists of
// controls (sheets/refresh_lists.h); the colour-profile hook and check, the stamp-combo refill and
// the duplicate-name report belong to the feature dialogs, which install them when the library is
// loaded (DlgInstallModuleTable): the engine reaches them only through this table, so it never
// depends on the dialogs' room. Until they are installed those entries are empty and their calls
// below answer as described there.
//
// The table is also a seam for tests: a test puts recording stand-ins in place of some entries
// (ShtSetServices); the engine calls the preset operations through the table, so it meets the
// test's stand-ins, while the operations themselves run straight.
#pragma once

#include <windows.h>

#include "db/db.h"

struct DialogServices {
  // Applies user preset 0-15 to the settings; any other index clears the preset name and comment.
  // Default: LstApplyPresetByIndex.
  void (*applyPresetByIndex)(DriverContext* context, LONG index);
  // Re-initialises the preset selectors and preset-name fields of every open page. Default:
  // ShtReinitPresetControls (sheets/refresh_lists.h).
  void (*refreshPresetControls)(DriverContext* context);
  // Re-initialise the N-up and duplex, paper-source, output-tray and paper-size lists of the open
  // pages. Default: their fixed {page, control} lists (sheets/refresh_lists.h).
  void (*refreshNupDuplexControls)(DriverContext* context);
  void (*refreshTrayControls)(DriverContext* context);
  void (*refreshOutputTrayControls)(DriverContext* context);
  void (*refreshPaperSizeControls)(DriverContext* context);
  // When a stamp is selected, empties the stamp combo 2089 of page 1003 and re-initialises it.
  // Installed by the feature dialogs.
  void (*refillStampCombo)(DriverContext* context);
  // True unless the preset file's section for this printer holds "Readonly" = 1. Default:
  // LstIsPresetFileWritable.
  BOOL (*isPresetFileWritable)(DriverContext* context, const WCHAR* path);
  // Hook of the colour-profile open dialog. Installed by the feature dialogs.
  UINT_PTR(CALLBACK* colorProfileOpenHook)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  // The index of the user preset whose stored name is `name` (`preferred` wins when it matches
  // too), else -1. Default: LstFindPresetIndexByName.
  LONG (*findPresetIndexByName)(DriverContext* context, const WCHAR* name, LONG preferred);
  // Whether the file of user preset 0-15 is not marked read-only. Default: LstIsPresetWritableByIndex.
  BOOL (*isPresetWritableByIndex)(DriverContext* context, LONG index);
  // The first free preset file path of the settings folder into `buffer` (`capacity` characters,
  // terminated); FALSE when none could be made. Default: LstMakeNewPresetFilePath.
  BOOL (*makeNewPresetFilePath)(DriverContext* context, WCHAR* buffer, DWORD capacity);
  // Makes sure user preset `index` has a file of its own. Default: LstAssignPresetFilePath.
  BOOL (*assignPresetFilePath)(DriverContext* context, LONG index);
  // Saves the current settings into the file of user preset `index`. Default: LstSavePresetByIndex.
  BOOL (*savePresetByIndex)(DriverContext* context, LONG index);
  // The index of a user preset whose name duplicates another one, after telling the dialog; else
  // -1. Installed by the feature dialogs.
  LONG (*reportDuplicatePresetName)(DriverContext* context, HWND dialog, LONG reserved);
  // Stores the ten custom paper-size entries of the work area into the settings INI. Default:
  // LstSaveAllUserSizes (lists/user_sizes.h).
  void (*saveAllCustomSizes)(DriverContext* context);
  // Applies the preset listed under INI key `key` ("PresetList%d") to the settings. Default:
  // LstApplyPreset (the value cache, else the key's file or preset 0's, with message 10023 for a
  // file that cannot be used).
  void (*applyPreset)(DriverContext* context, const WCHAR* key);
  // Reads, for the entry at `position` of the preset list `control` (its item text is the entry's
  // list key), the file path (part 0), "Name" (1) or "Comment" (2) from the settings INI into
  // `buffer` (`capacity` characters, at most 1025 read, always terminated). 1, or 0 with an empty
  // buffer. Default: exactly that.
  DWORD (*readPresetListEntry)(DriverContext* context, const ControlRecord* control, LONG position, DWORD part,
                               WCHAR* buffer, DWORD capacity);
  // 1 when the file at `path` is a colour profile of the driver, else 0. Installed by the feature
  // dialogs.
  DWORD (*checkColorProfileFile)(const WCHAR* path);
};

// The table in use.
const DialogServices& ShtServices();
// The defaults: the built-in entries and those the feature dialogs installed (for tests that
// replace only some entries).
const DialogServices& ShtDefaultServices();
// Puts `services` in place of the table in use (null restores the defaults); the table must
// outlive its use. A null entry of `services` falls back to the default.
void ShtSetServices(const DialogServices* services);
// The feature dialogs' installation: the non-null entries of `entries` join the defaults (null:
// the built-in defaults alone again). Entries a test put in place stay in place.
void ShtInstallDefaultServices(const DialogServices* entries);

// The calls through the table in use. The preset operations themselves (LstApplyPresetByIndex,
// LstApplyPreset, LstFindPresetIndexByName, LstIsPresetWritableByIndex, LstMakeNewPresetFilePath,
// LstAssignPresetFilePath, LstSavePresetByIndex, LstIsPresetFileWritable) are lists/preset_files.h;
// the engine calls them through these.
inline void ShtApplyPresetByIndex(DriverContext* context, LONG index) { ShtServices().applyPresetByIndex(context, index); }
inline void ShtApplyPreset(DriverContext* context, const WCHAR* key) { ShtServices().applyPreset(context, key); }
inline LONG ShtFindPresetIndexByName(DriverContext* context, const WCHAR* name, LONG preferred) {
  return ShtServices().findPresetIndexByName(context, name, preferred);
}
inline BOOL ShtIsPresetWritableByIndex(DriverContext* context, LONG index) {
  return ShtServices().isPresetWritableByIndex(context, index);
}
inline BOOL ShtIsPresetFileWritable(DriverContext* context, const WCHAR* path) {
  return ShtServices().isPresetFileWritable(context, path);
}
inline BOOL ShtMakeNewPresetFilePath(DriverContext* context, WCHAR* buffer, DWORD capacity) {
  return ShtServices().makeNewPresetFilePath(context, buffer, capacity);
}
inline BOOL ShtAssignPresetFilePath(DriverContext* context, LONG index) {
  return ShtServices().assignPresetFilePath(context, index);
}
inline BOOL ShtSavePresetByIndex(DriverContext* context, LONG index) { return ShtServices().savePresetByIndex(context, index); }
inline void ShtRefreshPresetControls(DriverContext* context) { ShtServices().refreshPresetControls(context); }
inline void ShtRefreshNupDuplexControls(DriverContext* context) { ShtServices().refreshNupDuplexControls(context); }
inline void ShtRefreshTrayControls(DriverContext* context) { ShtServices().refreshTrayControls(context); }
inline void ShtRefreshOutputTrayControls(DriverContext* context) { ShtServices().refreshOutputTrayControls(context); }
inline void ShtRefreshPaperSizeControls(DriverContext* context) { ShtServices().refreshPaperSizeControls(context); }
// Nothing until the feature dialogs are installed.
inline void ShtRefillStampCombo(DriverContext* context) {
  if (const auto refill = ShtServices().refillStampCombo) refill(context);
}
// The text of the maintenance dialog's name edit 2145 checked against the stored names
// (LstFindDuplicatePresetName, lists/preset_files.h); a duplicate is posted to the dialog as
// WM_APP+4 with its index. -1 (no duplicate) until the feature dialogs are installed.
inline LONG ShtReportDuplicatePresetName(DriverContext* context, HWND dialog, LONG index) {
  const auto report = ShtServices().reportDuplicatePresetName;
  return report != nullptr ? report(context, dialog, index) : -1;
}
inline void ShtSaveAllCustomSizes(DriverContext* context) { ShtServices().saveAllCustomSizes(context); }
inline DWORD ShtReadPresetListEntry(DriverContext* context, const ControlRecord* control, LONG position, DWORD part,
                                   WCHAR* buffer, DWORD capacity) {
  return ShtServices().readPresetListEntry(context, control, position, part, buffer, capacity);
}
// The colour-profile dialog's hook. Until the feature dialogs are installed it only takes the
// dialog at WM_INITDIALOG and leaves every other message to the dialog.
inline UINT_PTR CALLBACK ShtColorProfileOpenHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto hook = ShtServices().colorProfileOpenHook) return hook(dialog, message, wParam, lParam);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}
// 1 when the file at `path` is a colour profile of the driver. Until the feature dialogs are
// installed no file is one.
inline DWORD ShtCheckColorProfileFile(const WCHAR* path) {
  const auto check = ShtServices().checkColorProfileFile;
  return check != nullptr ? check(path) : 0;
}
