// Code-computed condition items 723-914: facts the rules need that no setting stores (paper in the
// selected tray, feed direction, finisher abilities, sheet orientation after N-up).
#pragma once

#include <windows.h>

#include "db/db.h"

// Value of computed condition item `settingId` for the context's current settings; 0 for an id
// without a computation.
ULONG_PTR MdlCalcVirtualItem(DriverContext* context, DWORD settingId);
// The value the settings store reads for a computed item: always computed, never the bits a
// settings block may hold for it.
ULONG_PTR MdlGetComputedItemValue(DriverContext* context, DWORD settingId);
