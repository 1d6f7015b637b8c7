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

// Function-group items: the flag at +28 switches the item's function (its main setting of the
// status setting table) off, or validates and stores the details and then the flag.
LONG ApiSetFunctionItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyFunctionItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
// The shared verifier: the function setting exists and the flag is 0 or the function is on.
LONG ApiVerifyFunction(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
// Whether a capability's list (asked for its count, then filled) holds `value`; `allocFailed`
// tells when the list could not be had for want of memory.
bool ApiCapabilityListHas(DWORD capsId, LONG value, bool* allocFailed);
// Tries a detail value with the function switched on and the rules run; the DEVMODE is put back in
// every case. Sets last error 100 when the copy cannot be taken.
bool ApiTryFunctionValue(DriverContext* context, DWORD id, DWORD function, DWORD detailSetting, DWORD value);

// Margin items (18, 68, 69, 70, 71) and the other short items (26 user id, 61 load share, 62 index
// paper).
LONG ApiSetMarginItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyMarginItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiSetOtherItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyOtherItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);

// Paper size (7) and output paper size (8). Item 7 exchanges a custom width larger than the length
// in the caller's record too, since callers read the size back from it.
LONG ApiSetPaperItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyPaperItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
// Whether a custom size (display units) lies within the model's limits; 0 in either fails.
bool ApiIsCustomSizeInRange(DriverContext* context, LONG width, LONG length);

// Covers and their media: cover (12), mark paper (13), back cover (64), reverse cover (65); and the
// items with their own on/off field: manual-tray orientation (58) and folding (79).
LONG ApiSetCoverItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
LONG ApiVerifyCoverItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
