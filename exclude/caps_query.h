// The capability handler that answers from the model's ranges directly (signature ApiCapsHandler,
// api_items.h).
#pragma once

#include "api_items.h"

// 1 when the model gives the vertical image shift (xdmShiftMarginY) a range, else 0.
LONG ApiCapsShiftRangeExists(DriverContext* context, DWORD id, void* buffer);
