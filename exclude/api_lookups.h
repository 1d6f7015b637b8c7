// Lookups of the item tables under the interface version of the current call.
#pragma once

#include <windows.h>

#include "api_handles.h"
#include "api_items.h"

// The status row of an id inside the active version's ranges, else null.
const ApiItemRecord* ApiFindStatusItem(DWORD id);
// The capability row of an id inside the active version's ranges, else the extra row of that id,
// else null.
const ApiItemRecord* ApiFindCapsItem(DWORD id);
// Limit 0 or 1 of the active version.
LONG ApiGetStatusIdLimit(DWORD which);
LONG ApiGetCapsIdLimit(DWORD which);
// Status ids (kind non-zero): the bit of the status support map; capability ids: 1 for the extra
// id, else the bit of the capability map.
BOOL ApiIsIdSupported(DWORD kind, DWORD id);
// Both support maps of a state, built at its maximum version: an id is supported when its row is
// found and enabled and its compiled-in bit is set.
void ApiBuildSupportMaps(ApiInterfaceState& state);
// The status support map of the active version into `buffer` (cleared to the size first): 32
// bytes below version 6, else 64. Answers the size.
LONG ApiGetStatusSupportMap(BYTE* buffer);
