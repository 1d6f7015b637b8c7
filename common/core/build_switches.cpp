// Build switches, the modules' flag 12 and the constant answers some steps take.
#include "core/extension_modules.h"
#include "core/settings_store.h"

DWORD CfgQueryModuleFlag12(DriverContext* context) {
  ULONG_PTR answer = 1;
  CfgSendModuleEvent(context, 12, 0, &answer);
  return DWORD(answer);
}

BOOL CfgIsModelFeature15() { return CfgIsBuildOptionSet(15); }
DWORD CfgIsBuildSwitchOn() { return 1; }
DWORD CfgReturnZero() { return 0; }
