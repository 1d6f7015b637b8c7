// Minimal versions of steps owned by areas built on top of the settings core (see the header);
// nothing else lives here.
#include "core/context_hooks.h"

#include <initializer_list>

#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"

void StoLoadDeviceSettingsOnOpen(DriverContext* /*context*/) {}

DWORD StoLoadResourceString(DriverContext* /*context*/, DWORD /*id*/, WCHAR* buffer, DWORD capacity) {
  if (buffer != nullptr && capacity > 0) buffer[0] = 0;
  return 0;
}

void StoLoadUserSizeByIndex(DriverContext* /*context*/, DWORD /*index*/) {}

DWORD StoGetStampCount(DriverContext* /*context*/) { return 0; }

void StoLoadStamp(DriverContext* context, DWORD index) { CfgSetOptionValue(context, 118, index); }
