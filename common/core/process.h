// Process start-up and shut-down of the settings library (one set of state per carrier library).
#pragma once

#include <windows.h>

// Module handle of the carrier library, kept by its DllMain.
extern HMODULE g_CfgModule;

// Process attach: keeps the module handle and creates the library's process-wide state
// (context caches and their locks, the empty settings-mutex handle, the empty description list).
void CfgProcessAttach(HMODULE module);
// Process detach: frees the parsed model descriptions, then the parked contexts, then the locks.
void CfgProcessDetach();
