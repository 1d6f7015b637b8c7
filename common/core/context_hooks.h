// Steps of context creation and of the settings store that belong to areas not built yet (printer
// data, device settings, resources). Each is a minimal version here, documented with
// what it does now, and is replaced by its own area.
#pragma once

#include <windows.h>

#include "core/extension_modules.h"
#include "db/db.h"

// Loads string resource `id` of the language resource library into `buffer`; answers the length.
// Now: 0 (empty text).
DWORD StoLoadResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity);
