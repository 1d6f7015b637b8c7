// Process start-up and shut-down of the settings library (one set of state per carrier library).
#pragma once

#include <windows.h>

// Module handle of the carrier library, kept by its DllMain.
extern HMODULE g_CfgModule;

// Process attach: keeps the module handle and creates the library's process-wide state: empty
// context caches with their two critical sections, no settings-mutex handle yet, no parsed model
// descriptions. FALSE when the cache locks could not be created: the library must not load then.
BOOL CfgProcessAttach(HMODULE module);
// Process detach: frees the parsed model descriptions, then every parked context, then the locks
// and the mutex handle.
void CfgProcessDetach();
