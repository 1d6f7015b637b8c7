// The printer's DEVMODE prepared for hand-out by the programming interfaces.
#pragma once

#include <windows.h>

#include "db/db.h"

// Flag bits of a DEVMODE request.
enum ApiDevmodeFlag : DWORD {
  kApiDevmodeDefaults = 0x1,      // the model's defaults (or the locked stored default)
  kApiDevmodeCurrent = 0x2,       // the printer's current settings, rebuilt
  kApiDevmodeValidate = 0x4,      // the context's settings, validated
  kApiDevmodeCaller = 0x8,        // a caller's DEVMODE merged (WENXDrvGetDevmodeEx only)
  kApiDevmodeDeviceQuery = 0x10,  // the device's last query results and default trays
  kApiDevmodeNotification = 0x20, // the print-notification capability (interface version 10 on)
  kApiDevmodePresets = 0x40,      // the default presets refreshed (interface version 11 on)
};

// Fills the current settings of any context with the defaults a DEVMODE request of `flags` hands
// out: the locked stored default when the defaults are locked, else the model defaults with the
// printer's data, job-code values and region applied. `activeVersion` gates the optional steps.
// Runs without a handle, so the PJL option interface uses it on its own contexts.
void ApiFillDefaultsForHandout(DriverContext* context, DWORD flags, LONG activeVersion);
// The optional steps of a request that its flags and the interface version ask for.
void ApiRunOptionalDevmodeSteps(DriverContext* context, DWORD flags, LONG activeVersion);
// Byte count of a caller's DEVMODE that may be read: dmSize + min(dmDriverExtra, this driver's
// private size), or 0 when dmSize is no wide public DEVMODE size (188, 212, 220).
DWORD ApiCallerDevmodeExtent(const DEVMODEW* devmode);
