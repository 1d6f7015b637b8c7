// What the preset pages and the save-preset dialog share: the selected-preset and preset-name
// settings, the dialog's name edit, the pending-refresh bit of a save as new, and the helpers both
// call. Private to those files.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "db/setting_ids.h"

namespace preset_pages {

constexpr WORD kEditSaveName = 2452;
// Pending-refresh bit: a save as new under way.
constexpr DWORD kPendingSavingAsNew = 0x10000000;
// Names are read with at most this many characters.
constexpr DWORD kTextChars = 1025;

// Makes entry `index` the selected preset.
void SelectPreset(DriverContext* context, LONG index);
// Gives the control `controlId` of `page` the focus when it has a window.
void Focus(PageRecord* page, WORD controlId);
// The save-preset dialog 1032: its proposed name at WM_INITDIALOG and the check of its OK; 1 keeps
// the dialog open.
DWORD SaveDialogMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam);

}  // namespace preset_pages
