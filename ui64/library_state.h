// Process-wide state of the printer interface beyond the settings library's: the printer
// initialisation scope, and the process entry's attach and detach.
#pragma once

#include <windows.h>

// While one is alive on a thread, every context that thread creates uses the machine work folder.
// The exports and the installation code mark a printer initialisation only through this guard, so
// the mark is lowered on every way out. Scopes nest; other threads are not affected.
class UiInitializationScope {
 public:
  UiInitializationScope();
  ~UiInitializationScope();
  UiInitializationScope(const UiInitializationScope&) = delete;
  UiInitializationScope& operator=(const UiInitializationScope&) = delete;
};

// 1 while the calling thread is inside a printer initialisation.
DWORD UiIsInitializationInProgress();

// Process attach: keeps the module handle and creates the settings library's state; FALSE when
// the cache locks cannot be created (the library then refuses to load).
BOOL UiProcessAttach(HMODULE module);
// Process detach. A dynamic unload (`reserved` null) frees the parsed model descriptions and the
// parked contexts; at process termination (`reserved` not null) nothing is torn down: freeing them
// would unload resource libraries under the loader lock while the process ends anyway.
void UiProcessDetach(LPVOID reserved);
