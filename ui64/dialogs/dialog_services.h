// The feature-dialog services that the page engine, the sub-dialogs and the file dialogs call: the
// preset, stamp, tray and paper-size areas of the feature dialogs. They are reached through one
// table of function pointers so that tests can put recording entries in place and so that each
// feature area can bring its own function without the engine changing. The defaults say here what
// they do; a feature area that builds its own version replaces its entry's default.
#pragma once

#include <windows.h>

#include "db/db.h"

struct DialogServices {
  // Applies user preset 0-15 to the settings; any other index clears the preset name and comment.
  // Default: DlgPresetApplyByIndex (presets.h).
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
  // too), else -1. Default: DlgPresetFindIndexByName.
  LONG (*findPresetIndexByName)(DriverContext* context, const WCHAR* name, LONG preferred);
  // Whether the file of user preset 0-15 is not marked read-only. Default: DlgPresetWritableByIndex.
  BOOL (*isPresetWritableByIndex)(DriverContext* context, LONG index);
  // The first free preset file path of the settings folder into `buffer` (`capacity` characters,
  // terminated); FALSE when none could be made. Default: DlgPresetMakeNewFilePath.
  BOOL (*makeNewPresetFilePath)(DriverContext* context, WCHAR* buffer, DWORD capacity);
  // Makes sure user preset `index` has a file of its own. Default: DlgPresetAssignFilePath.
  BOOL (*assignPresetFilePath)(DriverContext* context, LONG index);
  // Saves the current settings into the file of user preset `index`. Default: DlgPresetSaveByIndex.
  BOOL (*savePresetByIndex)(DriverContext* context, LONG index);
  // The index of a user preset whose name duplicates another one, after telling the dialog; else
  // -1. Default: DlgPresetReportDuplicateName.
  LONG (*reportDuplicatePresetName)(DriverContext* context, HWND dialog, LONG reserved);
  // Stores the ten custom paper-size entries of the work area into the settings INI. Default:
  // DlgSaveAllUserSizes (custom_sizes.h).
  void (*saveAllCustomSizes)(DriverContext* context);
  // Applies the preset listed under INI key `key` ("PresetList%d") to the settings. Default:
  // DlgPresetApply (the value cache, else the key's file or preset 0's, with message 10023 for a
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
inline void DlgApplyPresetByIndex(DriverContext* context, LONG index) {
  DlgServices().applyPresetByIndex(context, index);
}
inline void DlgRefreshPresetControls(DriverContext* context) { DlgServices().refreshPresetControls(context); }
inline void DlgRefreshNupDuplexControls(DriverContext* context) { DlgServices().refreshNupDuplexControls(context); }
inline void DlgRefreshTrayControls(DriverContext* context) { DlgServices().refreshTrayControls(context); }
inline void DlgRefreshOutputTrayControls(DriverContext* context) { DlgServices().refreshOutputTrayControls(context); }
inline void DlgRefreshPaperSizeControls(DriverContext* context) { DlgServices().refreshPaperSizeControls(context); }
inline void DlgRefillStampCombo(DriverContext* context) { DlgServices().refillStampCombo(context); }
inline BOOL DlgIsPresetFileWritable(DriverContext* context, const WCHAR* path) {
  return DlgServices().isPresetFileWritable(context, path);
}
inline LONG DlgFindPresetIndexByName(DriverContext* context, const WCHAR* name, LONG preferred) {
  return DlgServices().findPresetIndexByName(context, name, preferred);
}
inline BOOL DlgIsPresetWritableByIndex(DriverContext* context, LONG index) {
  return DlgServices().isPresetWritableByIndex(context, index);
}
inline BOOL DlgMakeNewPresetFilePath(DriverContext* context, WCHAR* buffer, DWORD capacity) {
  return DlgServices().makeNewPresetFilePath(context, buffer, capacity);
}
inline BOOL DlgAssignPresetFilePath(DriverContext* context, LONG index) {
  return DlgServices().assignPresetFilePath(context, index);
}
inline BOOL DlgSavePresetByIndex(DriverContext* context, LONG index) {
  return DlgServices().savePresetByIndex(context, index);
}
inline LONG DlgReportDuplicatePresetName(DriverContext* context, HWND dialog, LONG reserved) {
  return DlgServices().reportDuplicatePresetName(context, dialog, reserved);
}
inline void DlgSaveAllCustomSizes(DriverContext* context) { DlgServices().saveAllCustomSizes(context); }
inline void DlgApplyPreset(DriverContext* context, const WCHAR* key) { DlgServices().applyPreset(context, key); }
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
