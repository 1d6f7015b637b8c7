// Capability handlers that the capability table names (signature ApiCapsHandler, api_items.h).
#pragma once

#include "api_items.h"

// 1 when the model gives the vertical image shift (xdmShiftMarginY) a range, else 0.
LONG ApiCapsShiftRangeExists(DriverContext* context, DWORD id, void* buffer);

constexpr DWORD kApiBuildBundleId = 0x80000001u;
constexpr DWORD kApiFreeBundleId = 0x80000002u;
// Id 0x80000001 builds a capability bundle and answers its address (0 on failure); 0x80000002
// frees the bundle whose address the buffer argument carries (1; -1 for an address that is not a
// live bundle).
LONG ApiCapabilityBundle(DWORD handle, DWORD id, void* buffer);
