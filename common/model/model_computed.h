// Code-computed condition items 723-914: facts the rules need that no setting stores (paper in the
// selected tray, feed direction, finisher abilities, sheet orientation after N-up).
#pragma once

#include <windows.h>

#include "db/db.h"
#include "model/model_services.h"

// Value of computed condition item `settingId` for the context's current settings; 0 for an id
// without a computation.
ULONG_PTR MdlCalcVirtualItem(DriverContext* context, DWORD settingId);
