// The printer initialisation scope.
#include "base/initialization_scope.h"

#include "core/driver_context.h"

UiInitializationScope::UiInitializationScope() { CfgSetMachineFolderSwitch(1); }
UiInitializationScope::~UiInitializationScope() { CfgSetMachineFolderSwitch(0); }

DWORD UiIsInitializationInProgress() { return CfgGetMachineFolderSwitch() != 0 ? 1 : 0; }
