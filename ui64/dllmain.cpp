// Library entry: the loader calls it on process attach and detach.
#include <windows.h>

#include "core/process.h"
#include "winplat/export.h"

WENX_EXPORT BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH)
    CfgProcessAttach(module);
  else if (reason == DLL_PROCESS_DETACH)
    CfgProcessDetach();
  return TRUE;
}
