// The stand-in's own controls for host code and tests (machine root, machine settings, hooks).
// Nothing here has a Win32 name, so driver code cannot reach it by accident.
#pragma once

#include "winplat/types.h"

// Sets a machine setting of the current machine root ("administrator", "acp", "terminal_server",
// "os_version", "product_type", "user_name", "lcid" ...). Persisted, so other processes see it.
WINPLAT_API BOOL WinplatSetMachineSetting(const char* key, const char* value);
// Maps a Windows path to the host path under the machine root; returns the length written
// (excluding NUL) or 0 when the path is malformed or the buffer too small.
WINPLAT_API DWORD WinplatMapPath(LPCWSTR winPath, char* hostPath, DWORD size);

// Freezes the machine clock at the given tick count (milliseconds); GetTickCount, GetLocalTime and
// every timer then move only by WinplatAdvanceClock. WinplatReleaseClock returns to real time.
WINPLAT_API void WinplatSetClock(ULONGLONG tickMs);
WINPLAT_API void WinplatAdvanceClock(ULONGLONG ms);
WINPLAT_API void WinplatReleaseClock(void);

// Makes the n-th GlobalAlloc call from now fail with ERROR_NOT_ENOUGH_MEMORY (once); 0 disarms.
WINPLAT_API void WinplatFailGlobalAllocAt(ULONGLONG n);
