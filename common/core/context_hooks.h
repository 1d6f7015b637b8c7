// Steps of context creation and of the settings store that belong to areas not built yet (printer
// data, device settings, resources, user sizes, folders). Each is a minimal version here,
// documented with what it does now, and is replaced by its own area.
#pragma once

#include <windows.h>

#include "core/extension_modules.h"
#include "db/db.h"

// Loads the printer's device settings from printer data and device answers. Now: nothing.
void StoLoadDeviceSettingsOnOpen(DriverContext* context);

// Determines the printer's model key (driver name) into the work area. Now: keeps what the
// printer facts already cached.
void StoCacheModelKey(DriverContext* context);
// Rewrites a printer name into the queue-name form used for matching, in place (capacity in
// characters). Now: leaves the name unchanged.
void StoToQueueName(WCHAR* name, DWORD capacity);
// Language code derived from the resource library name. Now: "us".
void StoCopyResourceLanguageCode(DriverContext* context);
// Path of the driver INI of the printer (empty when it cannot be built). Now: empty.
void StoGetDriverIniPath(DriverContext* context, WCHAR* path, DWORD capacity);
// Loads string resource `id` of the language resource library into `buffer`; answers the length.
// Now: 0 (empty text).
DWORD StoLoadResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity);
// Loads user size slot `index` into the context's settings. Now: nothing.
void StoLoadUserSizeByIndex(DriverContext* context, DWORD index);
