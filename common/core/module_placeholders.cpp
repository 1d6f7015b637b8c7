// Entries of the modules whose areas are not built yet. Each answers "not mine" (0), so a command
// or event goes on to the next module, or "refused" where the caller reads a refusal. An area that
// is built removes its entries from here and defines them in its own file.
#include <windows.h>

#include "core/module_handlers.h"

// Stamps.
DWORD CfgHandleStampCommand(DriverContext*, WORD, void*) { return 0; }

// Colour profiles.
DWORD CfgHandleColorProfileCommand(DriverContext*, WORD, void*) { return 0; }
DWORD CfgHandleColorProfileEvent(DriverContext*, DWORD, ULONG_PTR*, void*) { return 0; }
ULONG_PTR CfgEvalColorProfileConditionItem(DriverContext*, DWORD) { return 0; }
LONG CfgReadColorProfileCount(DriverContext*) { return 0; }
void CfgSelectColorProfileEntry(DriverContext*, LONG) {}
ContextSettingItem* CfgFindColorProfileNameSetting(DriverContext*) { return nullptr; }

// Custom paper sizes.
DWORD CfgHandleCustomSizeEvent(DriverContext*, DWORD, ULONG_PTR*, void*) { return 0; }

// TrueType substitution.
DWORD CfgHandleTrueTypeEvent(DriverContext*, DWORD, ULONG_PTR*, void*) { return 0; }
