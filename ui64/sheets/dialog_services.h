// The feature-dialog services that the page engine, the sub-dialogs and the file dialogs call: the
// preset, stamp, tray and paper-size areas of the feature dialogs. The preset operations are the
// preset list's own functions (lists/preset_files.h) and the refreshes the engine's own lists of
// controls (sheets/refresh_lists.h); the colour-profile hook and check, the stamp-combo refill and
// the duplicate-name report belong to the feature dialogs, which install them when the library is
// loaded (UiInstallModuleTable): the engine reaches them only through this table, so it never
// depends on the dialogs' room. Until they are installed those entries are empty and their calls
// below answer as described there.
//
// The table is also a seam for tests: a test puts recording stand-ins in place of some entries
// (DlgSetServices); the engine calls the preset operations through the table, so it meets the
// test's stand-ins, while the operations themselves run straight.
#pragma once

#include <windows.h>

#include "db/db.h"

struct DialogServices {
  // Applies user preset 0-15 to the settings; any other index clears the preset name and comment.
  // Default: DlgApplyPresetByIndex.
  void (*applyPresetByIndex)(DriverContext* context, LONG index);
  // Re-initialises the preset selectors and preset-name fields of every open page. Default:
  // DlgReinitPresetControls (sheets/refresh_lists.h).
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
  // DlgIsPresetFileWritable.
  BOOL (*isPresetFileWritable)(DriverContext* context, const WCHAR* path);
  // Hook of the colour-profile open dialog. Installed by the feature dialogs.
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
  // -1. Installed by the feature dialogs.
  LONG (*reportDuplicatePresetName)(DriverContext* context, HWND dialog, LONG reserved);
  // Stores the ten custom paper-size entries of the work area into the settings INI. Default:
  // DlgSaveAllUserSizes (lists/user_sizes.h).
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
  // 1 when the file at `path` is a colour profile of the driver, else 0. Installed by the feature
  // dialogs.
  DWORD (*checkColorProfileFile)(const WCHAR* path);
};

// The table in use.
const DialogServices& DlgServices();
// The defaults: the built-in entries and those the feature dialogs installed (for tests that
// replace only some entries).
const DialogServices& DlgDefaultServices();
// Puts `services` in place of the table in use (null restores the defaults); the table must
// outlive its use. A null entry of `services` falls back to the default.
void DlgSetServices(const DialogServices* services);
// The feature dialogs' installation: the non-null entries of `entries` join the defaults (null:
// the built-in defaults alone again). Entries a test put in place stay in place.
void DlgInstallDefaultServices(const DialogServices* entries);

// The calls through the table in use. The preset operations themselves (DlgApplyPresetByIndex,
// DlgApplyPreset, DlgFindPresetIndexByName, DlgIsPresetWritableByIndex, DlgMakeNewPresetFilePath,
// DlgAssignPresetFilePath, DlgSavePresetByIndex, DlgIsPresetFileWritable) are lists/preset_files.h;
// the engine calls them through these.
inline void UiApplyPresetByIndex(DriverContext* context, LONG index) { DlgServices().applyPresetByIndex(context, index); }
inline void UiApplyPreset(DriverContext* context, const WCHAR* key) { DlgServices().applyPreset(context, key); }
inline LONG UiFindPresetIndexByName(DriverContext* context, const WCHAR* name, LONG preferred) {
  return DlgServices().findPresetIndexByName(context, name, preferred);
}
inline BOOL UiIsPresetWritableByIndex(DriverContext* context, LONG index) {
  return DlgServices().isPresetWritableByIndex(context, index);
}
inline BOOL UiIsPresetFileWritable(DriverContext* context, const WCHAR* path) {
  return DlgServices().isPresetFileWritable(context, path);
}
inline BOOL UiMakeNewPresetFilePath(DriverContext* context, WCHAR* buffer, DWORD capacity) {
  return DlgServices().makeNewPresetFilePath(context, buffer, capacity);
}
inline BOOL UiAssignPresetFilePath(DriverContext* context, LONG index) {
  return DlgServices().assignPresetFilePath(context, index);
}
inline BOOL UiSavePresetByIndex(DriverContext* context, LONG index) { return DlgServices().savePresetByIndex(context, index); }
inline void DlgRefreshPresetControls(DriverContext* context) { DlgServices().refreshPresetControls(context); }
inline void DlgRefreshNupDuplexControls(DriverContext* context) { DlgServices().refreshNupDuplexControls(context); }
inline void DlgRefreshTrayControls(DriverContext* context) { DlgServices().refreshTrayControls(context); }
inline void DlgRefreshOutputTrayControls(DriverContext* context) { DlgServices().refreshOutputTrayControls(context); }
inline void DlgRefreshPaperSizeControls(DriverContext* context) { DlgServices().refreshPaperSizeControls(context); }
// Nothing until the feature dialogs are installed.
inline void DlgRefillStampCombo(DriverContext* context) {
  if (const auto refill = DlgServices().refillStampCombo) refill(context);
}
// The text of the maintenance dialog's name edit 2145 checked against the stored names
// (DlgFindDuplicatePresetName, lists/preset_files.h); a duplicate is posted to the dialog as
// WM_APP+4 with its index. -1 (no duplicate) until the feature dialogs are installed.
inline LONG DlgReportDuplicatePresetName(DriverContext* context, HWND dialog, LONG index) {
  const auto report = DlgServices().reportDuplicatePresetName;
  return report != nullptr ? report(context, dialog, index) : -1;
}
inline void DlgSaveAllCustomSizes(DriverContext* context) { DlgServices().saveAllCustomSizes(context); }
inline DWORD DlgReadPresetListEntry(DriverContext* context, const ControlRecord* control, LONG position, DWORD part,
                                    WCHAR* buffer, DWORD capacity) {
  return DlgServices().readPresetListEntry(context, control, position, part, buffer, capacity);
}
// The colour-profile dialog's hook. Until the feature dialogs are installed it only takes the
// dialog at WM_INITDIALOG and leaves every other message to the dialog.
inline UINT_PTR CALLBACK DlgColorProfileOpenHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto hook = DlgServices().colorProfileOpenHook) return hook(dialog, message, wParam, lParam);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}
// 1 when the file at `path` is a colour profile of the driver. Until the feature dialogs are
// installed no file is one.
inline DWORD DlgCheckColorProfileFile(const WCHAR* path) {
  const auto check = DlgServices().checkColorProfileFile;
  return check != nullptr ? check(path) : 0;
}
