// Setters and verifiers of the status items (signature ApiStatusSetHandler, api_items.h). Each
// serves the ids its table names and refuses any other id.
#pragma once

#include "api_items.h"

// Items of one value at +4: the main setting takes it when the model allows it (with the gates and
// follow-ups some items add). The verifier compares +4 with the main setting.
LONG ApiSetSingleValue(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyEqual(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
// Colour values at +8 (16-bit), stored into the object variant the adjust mode selects.
LONG ApiSetColorValue(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyColorValue(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
// Colour balance (three 16-bit values at +8) and colour planes (four 32-bit values at +4).
LONG ApiSetColorBalance(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyColorBalance(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiSetColorPlanes(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyColorPlanes(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
