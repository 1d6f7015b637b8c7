// The printer initialisation scope.
#include "base/initialization_scope.h"

#include "core/driver_context.h"

// Sets the machine-folder switch on construction and lowers it on destruction;
// BaseIsInitializationInProgress reduces it to 0 or 1.
BaseInitializationScope::BaseInitializationScope() { CfgSetMachineFolderSwitch(1); }
BaseInitializationScope::~BaseInitializationScope() { CfgSetMachineFolderSwitch(0); }

DWORD BaseIsInitializationInProgress() { return CfgGetMachineFolderSwitch() != 0 ? 1 : 0; }
