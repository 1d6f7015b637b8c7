// The capability handlers whose lists are built by rules of their own (signature ApiCapsHandler,
// api_items.h). Each serves the ids its switch names and answers 0 for any other id.
#pragma once

#include "api_items.h"

// The colour modes with their profiles.
LONG ApiCapsColorModes(DriverContext* context, DWORD id, void* buffer);
// Lists built by rules of their own: scale kinds (19), stamp kinds (30), resolutions (54), mark
// paper (56), fold kinds (75), two-plane stamps (77), authentication (82, 92), presets (85, 86),
// load share (93), toner save (274, 275).
LONG ApiCapsFeatureList(DriverContext* context, DWORD id, void* buffer);
// Lists that load stored stamps or quality sets, or try settings, and put the settings back:
// stamps (32, 33), duplex (103, 104), N-up (105, 106), quality keys (271, 272).
LONG ApiCapsTrialList(DriverContext* context, DWORD id, void* buffer);
