#include "dialogs/presets_maintenance.h"

DWORD DlgPresetMaintenanceHook(DriverContext*, PageRecord*, ControlRecord*, UINT, WPARAM, LPARAM, void*) { return 0; }

LONG DlgAddPresetFiles(DriverContext*, PageRecord*, ControlRecord*, const WCHAR*) { return 0; }

BOOL DlgRestoreDeviceSnapshot(DriverContext*) { return FALSE; }

void DlgDropDeviceSnapshot(DriverContext*) {}
