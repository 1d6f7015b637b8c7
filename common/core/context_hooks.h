// Steps of context creation and of the settings store that belong to areas not built yet (printer
// data, device settings, resources). Each is a minimal version here, documented with
// what it does now, and is replaced by its own area.
#pragma once

#include <windows.h>

#include "core/extension_modules.h"
#include "db/db.h"

// Merges a caller's DEVMODE into the context's current settings; 1 on success, 0 when refused.
// `flags` select the merge's build-specific steps (the graphics library passes 0x10008). A null
// DEVMODE leaves the settings as they are. Now: checks the record's sizes (dmSize +
// dmDriverExtra must cover the public header) and copies the public fields its dmFields name
// that lie within dmSize and that validation accepts (orientation, paper size, copies, default
// source, print quality, colour, duplex); derived settings are then refreshed. The private part
// is not read yet.
DWORD CfgMergeDevmode(DriverContext* context, const DEVMODEW* devmode, DWORD flags);
