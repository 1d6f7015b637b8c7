// Library entry: the loader calls it on process attach and detach.
#include <windows.h>

#include "library_state.h"
#include "winplat/export.h"

WENX_EXPORT BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  // Without its cache locks the library would share parked contexts between threads unguarded:
  // it refuses to load instead.
  if (reason == DLL_PROCESS_ATTACH) return UiProcessAttach(module);
  if (reason == DLL_PROCESS_DETACH) UiProcessDetach(reserved);
  return TRUE;
}
