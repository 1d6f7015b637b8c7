// Process-wide state of the printer interface.
#include "library_state.h"

#include "core/driver_context.h"
#include "core/process.h"
#include "dialogs/module_table.h"
#include "sheets/ui_rules.h"

BOOL UiProcessAttach(HMODULE module) {
  if (!CfgProcessAttach(module)) return FALSE;
  ShtInstallRuleHooks();
  // Every context the library sets up carries the interface's feature modules.
  DlgInstallModuleTable();
  return TRUE;
}

void UiProcessDetach(LPVOID reserved) {
  if (reserved != nullptr) return;
  ShtRemoveRuleHooks();
  DlgRemoveModuleTable();
  CfgProcessDetach();
}
