// The preset maintenance dialog (page 1007): deleting and reordering entries, reading presets from
// files, renaming and re-describing the selected entry, and refreshing the list from the device and
// the model's default presets. The refresh keeps a snapshot of the device settings, which the page
// that opened the dialog writes back once the dialog has closed.
#pragma once

#include <windows.h>

#include "db/db.h"

// The preset module's private buffer holds the device snapshot: a word that is 1 while a snapshot
// exists, then {setting id, option value} pairs ended by {0, 0}, room for every setting the
// snapshot takes (the device settings 10012-10353 and 10356-10434, the custom media 1495-1543).
constexpr LONG_PTR kPresetDeviceSnapshotPairs = (10353 - 10012 + 1) + (10434 - 10356 + 1) + (1543 - 1495 + 1);
constexpr LONG_PTR kPresetPrivateBytes = LONG_PTR(sizeof(ULONG_PTR)) * (1 + 2 * (kPresetDeviceSnapshotPairs + 1));

// Every message of page 1007 goes here (from the module's dialog handler). 1 when the message was
// answered, 0 when the page engine's own handling goes on.
DWORD DlgPresetMaintenanceHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                               WPARAM wParam, LPARAM lParam, void* privateBuffer);

// Adds the files a file dialog chose to the preset list, in order, while it holds fewer than 16
// entries. `selection` is one full path, or (a blank after `nameOffset`) the folder and then the
// file names separated by blanks, the first name starting at `nameOffset`. Each new last entry is
// applied and committed to the list `list` of `page` (either may be null). The entries added.
LONG DlgAddPresetFiles(DriverContext* context, PageRecord* page, ControlRecord* list, const WCHAR* selection,
                       WORD nameOffset);

// After the maintenance dialog has closed: when a device snapshot exists, writes each of its values
// back into its setting, drops the snapshot and refreshes the tray, output-tray and paper-size
// controls. TRUE when there was a snapshot.
BOOL DlgRestoreDeviceSnapshot(DriverContext* context);
// Forgets the device snapshot without writing it back.
void DlgDropDeviceSnapshot(DriverContext* context);

// LstFindDuplicatePresetName (lists/preset_files.h) with the text of the name edit 2145 of
// `dialog` (for `index` -1: the stored names among themselves); a duplicate is posted to the
// dialog as WM_APP+4 with its index. The duplicate, or -1. Installed as the page engine's
// duplicate-name report (ShtReportDuplicatePresetName), which this dialog calls too.
LONG DlgPostDuplicatePresetName(DriverContext* context, HWND dialog, LONG index);
