// Getters of the status items (signature ApiStatusGetHandler, api_items.h). Each serves the ids
// its table or switch names and answers -1 for any other id. With no record a getter answers the
// size only, after its version and capability tests.
#pragma once

#include "api_items.h"

// One setting's value at +4 of a 32-byte record, behind the item's capability or option gate.
LONG ApiGetSingleValue(DriverContext* context, DWORD id, void* record, LONG version);
// Several settings at fixed offsets of a 32-byte record.
LONG ApiGetSeveralValues(DriverContext* context, DWORD id, void* record, LONG version);
// A colour adjustment (16-bit): +8 the base setting, +10 to +14 its variants for text, line and
// image.
LONG ApiGetAdjustValue(DriverContext* context, DWORD id, void* record, LONG version);
// Colour balance: the three base values at +8, then one triple for each object.
LONG ApiGetColorBalance(DriverContext* context, DWORD id, void* record, LONG version);

// Paper size (7) and output paper size (8), with the custom and user sizes in display units.
LONG ApiGetPaperItem(DriverContext* context, DWORD id, void* record, LONG version);
// Layout items with a function flag at +28: scale (11), N-up (14), duplex (15), stamp choice (17),
// sort (19); and image shift (18), creep margins (71), rotation (28), folding (79).
LONG ApiGetLayoutItem(DriverContext* context, DWORD id, void* record, LONG version);
// User id (26), resolution (34) and rendering location (61).
LONG ApiGetOtherItem(DriverContext* context, DWORD id, void* record, LONG version);
// Tray information (63): the tray's paper, orientation, media and lock, and its custom size limits.
LONG ApiGetTrayInfo(DriverContext* context, DWORD id, void* record, LONG version);
// Back cover (64) and reverse cover (65).
LONG ApiGetCoverItem(DriverContext* context, DWORD id, void* record, LONG version);
