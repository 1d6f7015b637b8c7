// Placeholders of the server-settings library's binding: until it is bound, no printer has server
// settings to copy and no server reports a type.
#include "install/install_services.h"

DWORD InstCopyServerSettingsIfUnlinked(DriverContext*) { return 0; }
DWORD InstStartServerSettingsCopy(DriverContext*) { return 0; }

DWORD InstQueryServerType(HANDLE, const WCHAR*, DWORD* serverType) {
  if (serverType != nullptr) *serverType = 0;
  return 0;
}
