// Library entry: attach only keeps the module handle.
#include <windows.h>

#include "winplat/export.h"

HMODULE g_PatModule = nullptr;

WENX_EXPORT BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) g_PatModule = module;
  return TRUE;
}
