// The commit of the property sheets when they close: the device settings, the document settings
// and the caller's DEVMODE.
//
// Minimal version until the commit of the value-access and rules area lands: the three functions
// below write only the caller's DEVMODE. That area replaces the bodies in place and keeps these
// declarations.
#pragma once

#include <windows.h>

#include "db/db.h"

// The commit of a device sheet (mode 3 when the sheet closes). Minimal: UiFinishCallerDevmode when
// the caller's fMode asks for output; 1.
DWORD UiCommitDeviceSettings(DriverContext* context, DWORD mode);
// The commit of a document sheet (mode 3 when it closes, 4 on Apply). Minimal: as the device
// commit; 1.
DWORD UiCommitDocumentSettings(DriverContext* context, DWORD mode);
// Writes the context's DEVMODE into the caller's pdmOut (work area), shaped like the caller's
// pdmIn, when the caller's fMode has DM_UPDATE or DM_OUT_BUFFER and there is a pdmOut. Minimal:
// that copy alone (UiCopyDevmodeToCaller); 1.
DWORD UiFinishCallerDevmode(DriverContext* context);
