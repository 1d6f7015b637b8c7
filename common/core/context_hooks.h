// Steps of context creation and of the settings store that belong to areas not built yet. Each is
// a minimal version here, documented with what it does now, and is replaced by its own area. None
// is left at present; the header stays for the files that include it.
#pragma once

#include <windows.h>

#include "core/extension_modules.h"
#include "db/db.h"
