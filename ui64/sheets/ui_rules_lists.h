// Model rules in the printer interface: the list and allowed-value questions that the device
// capabilities, the capability block of the private DEVMODE and the property pages share.
#pragma once

#include <windows.h>

#include "db/db.h"

// The model's resolutions as (x, y) pairs of 32-bit dpi values into `out` (null: count only).
// Count; at least one pair (the driver's default resolution) for a context with a settings block.
LONG ShtListResolutionPairs(DriverContext* context, LONG* out);
// 0 when the DEVMODE's machine-type bit 0 (colour machine) is clear, or when the lock feature is
// built in, bit 0 of `colorLockBits` is set and the DEVMODE's dmColor is DMCOLOR_MONOCHROME;
// else 1. `devmode` must hold this driver's full DEVMODE; null answers 0.
DWORD ShtIsColorDeviceAllowed(BYTE colorLockBits, const DEVMODEW* devmode);
// True when the setting currently allows at least one value: the allowed-value query, asked with
// no buffer, reports that the buffer is too small. False for a setting without a value list.
BOOL ShtHasAllowedValues(DriverContext* context, DWORD settingId);
