// Capability handlers that the capability table names (signature ApiCapsHandler, api_items.h).
#pragma once

#include "api_items.h"

// 1 when the model gives the vertical image shift (xdmShiftMarginY) a range, else 0.
LONG ApiCapsShiftRangeExists(DriverContext* context, DWORD id, void* buffer);

// Ids 0x80000001 (build the capability bundle into the caller's buffer) and 0x80000002 (free a
// bundle). Answers 0 until the bundle exists.
LONG ApiCapabilityBundle(DWORD handle, DWORD id, void* buffer);
