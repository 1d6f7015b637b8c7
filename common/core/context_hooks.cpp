// Minimal versions of steps owned by areas built on top of the settings core (see the header);
// nothing else lives here.
#include "core/context_hooks.h"

DWORD StoLoadResourceString(DriverContext* /*context*/, DWORD /*id*/, WCHAR* buffer, DWORD capacity) {
  if (buffer != nullptr && capacity > 0) buffer[0] = 0;
  return 0;
}
