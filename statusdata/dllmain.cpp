// Library entry: attach only keeps the module handle.
#include <windows.h>

#include "status_state.h"
#include "winplat/export.h"

WENX_EXPORT BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) PatSetModule(module);
  return TRUE;
}
