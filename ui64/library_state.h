// Process-wide state of the printer interface beyond the settings library's: the process entry's
// attach and detach.
#pragma once

#include <windows.h>

// Process attach: keeps the module handle and creates the settings library's state; FALSE when
// the cache locks cannot be created (the library then refuses to load).
BOOL UiProcessAttach(HMODULE module);
// Process detach. A dynamic unload (`reserved` null) frees the parsed model descriptions and the
// parked contexts; at process termination (`reserved` not null) nothing is torn down: freeing them
// would unload resource libraries under the loader lock while the process ends anyway.
void UiProcessDetach(LPVOID reserved);
