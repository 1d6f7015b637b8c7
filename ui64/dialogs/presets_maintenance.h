// The preset maintenance dialog (page 1007): deleting and reordering entries, reading presets from
// files, renaming and re-describing the selected entry, and refreshing the list from the device and
// the model's default presets. The refresh keeps a snapshot of the device settings, which the page
// that opened the dialog writes back once the dialog has closed.
#pragma once

#include <windows.h>

#include "db/db.h"

// Every message of page 1007 goes here (from the module's dialog handler). 1 when the message was
// answered, 0 when the page engine's own handling goes on.
DWORD DlgPresetMaintenanceHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                               WPARAM wParam, LPARAM lParam, void* privateBuffer);

// Adds the files of a multi-selection (the folder, then the file names separated by blanks) to the
// preset list, in order, while it holds fewer than 16 entries; each new last entry is applied and
// committed to the list `list` of `page` (either may be null). The number of entries added.
LONG DlgAddPresetFiles(DriverContext* context, PageRecord* page, ControlRecord* list, const WCHAR* selection);

// After the maintenance dialog has closed: when a device snapshot exists, writes each of its values
// back into its setting, drops the snapshot and refreshes the tray, output-tray and paper-size
// controls. TRUE when there was a snapshot.
BOOL DlgRestoreDeviceSnapshot(DriverContext* context);
// Forgets the device snapshot without writing it back.
void DlgDropDeviceSnapshot(DriverContext* context);
