// Lookups of the codes a device reports through the device-code maps of the database: the
// driver's paper-source value of a device tray code, and a plain lookup over any such map. A
// model-specific map, when it is not empty, takes the place of the general one.
#pragma once

#include <windows.h>

#include "db/db.h"

// The driver value (row key) of the first row of `map` whose device code is `code`, searched up to
// the row with key 0; 0 when no row has the code or `map` is null.
DWORD StoLookupDeviceCode(DWORD code, const DeviceCodeRow* map);
// The paper-source value (dmDefaultSource) of a device tray code; 0 for an unknown code.
DWORD StoMapDeviceTrayCode(DWORD trayCode);
