// The frame of the status and capability interface: what the exports run.
#pragma once

#include <windows.h>

#include "db/db.h"

// The model's maximum interface version for a printer name (3 when the driver INI does not say,
// clamped to 0..16), made the process-wide maximum; versions of 3 or lower also become the active
// one. 0 for a null or empty name, changing nothing.
LONG ApiCheckInterfaceVersion(const char* printerName);
// Opens a handle on the printer: a new key, or 0 with nothing left allocated.
DWORD ApiEnableHandle(const char* printerName);
// Removes the key, waits for calls in progress on it, then frees its status block and context and
// empties the context caches. Unknown keys and 0: nothing.
void ApiDisableHandle(DWORD handle);
// WENXDrvGetDevmode (not extended) and WENXDrvGetDevmodeEx (extended: flags 8 merge the caller's
// DEVMODE when none of bits 1, 2 and 4 is set). The DEVMODE size, or -1.
LONG ApiGetDevmodeCore(DWORD handle, DWORD flags, DEVMODEW* buffer, const DEVMODEW* callerDevmode, BOOL extended);
// The capability entry without taking the settings mutex (handlers call it directly).
LONG ApiGetCapsCore(DWORD handle, DWORD id, void* buffer);
// Runs one supported capability: 0 for a missing, reserved or handler-less row, -1 when the
// printer cannot be reopened, else the handler's answer.
LONG ApiQueryCapability(DWORD handle, DWORD id, void* buffer);
// Writes the quality and stamp items and the three quality-set selectors back from the save area.
LONG ApiRestoreQualitySettings(DriverContext* context);
