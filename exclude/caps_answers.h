// The capability handlers of the capability table (signature ApiCapsHandler, api_items.h). Each
// serves the ids its table or switch names and answers 0 for any other id.
#pragma once

#include "api_items.h"

// Value lists and names: allowed values, names of allowed values, enabled codes, codes and names
// through the value map, the colour modes with their profiles.
LONG ApiCapsAllowedList(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsAllowedNames(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsEnabledCodes(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsValueCodes(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsColorModes(DriverContext* context, DWORD id, void* buffer);
// Paper answers, numeric ranges, yes/no answers and single setting values.
LONG ApiCapsPaper(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsRange(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsYesNo(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsSettingValue(DriverContext* context, DWORD id, void* buffer);
// Lists built by rules of their own: scale kinds (19), stamp kinds (30), resolutions (54), mark
// paper (56), fold kinds (75), two-plane stamps (77), authentication (82, 92), presets (85, 86),
// load share (93), toner save (274, 275).
LONG ApiCapsFeatureList(DriverContext* context, DWORD id, void* buffer);
// Lists that load stored stamps or quality sets, or try settings, and put the settings back:
// stamps (32, 33), duplex (103, 104), N-up (105, 106), quality keys (271, 272).
LONG ApiCapsTrialList(DriverContext* context, DWORD id, void* buffer);

// The answer of another capability for the current handle, as WENXDrvGetCaps would give it
// without a buffer (the settings mutex is already held).
LONG ApiAskCapability(DWORD id);
