// Steps of context creation and of the settings store that belong to areas not built yet (printer
// data, device settings, resources, user sizes). Each is a minimal version here, documented with
// what it does now, and is replaced by its own area.
#pragma once

#include <windows.h>

#include "core/extension_modules.h"
#include "db/db.h"

// Loads the printer's device settings from printer data and device answers. Now: nothing.
void StoLoadDeviceSettingsOnOpen(DriverContext* context);

// Loads string resource `id` of the language resource library into `buffer`; answers the length.
// Now: 0 (empty text).
DWORD StoLoadResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity);
// Loads user size slot `index` into the context's settings. Now: nothing.
void StoLoadUserSizeByIndex(DriverContext* context, DWORD index);

// Number of watermarks (stamps) stored for the printer. Now: 0, so watermark lists are empty.
DWORD StoGetStampCount(DriverContext* context);
// Loads stored stamp `index` into the context's settings and sets xdmWmID (118) to it. Now: only
// sets xdmWmID; no stamp is stored yet.
void StoLoadStamp(DriverContext* context, DWORD index);
