// The capability handlers of the capability table (signature ApiCapsHandler, api_items.h). Each
// serves the ids its table or switch names and answers 0 for any other id.
#pragma once

#include "api_items.h"

// Value lists and names: allowed values, names of allowed values, enabled codes, codes and names
// through the value map.
LONG ApiCapsAllowedList(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsAllowedNames(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsEnabledCodes(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsValueCodes(DriverContext* context, DWORD id, void* buffer);
// Paper answers, numeric ranges, yes/no answers and single setting values.
LONG ApiCapsPaper(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsRange(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsYesNo(DriverContext* context, DWORD id, void* buffer);
LONG ApiCapsSettingValue(DriverContext* context, DWORD id, void* buffer);
// The answer of another capability for the current handle, as WENXDrvGetCaps would give it
// without a buffer (the settings mutex is already held).
LONG ApiAskCapability(DWORD id);
