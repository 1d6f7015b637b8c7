// The interface's Transact runner and its command hook.
#include "sheets/ui_rules.h"

#include "model/model_eval.h"

DWORD UiRunTransactList(const TransactPair* list, DriverContext* context) { return MdlRunTransactList(list, context); }

void UiRunCommand(DriverContext* /*context*/, WORD /*command*/) {}

void UiInstallRuleHooks() { MdlSetBuiltInCommandHook(&UiRunCommand); }

void UiRemoveRuleHooks() { MdlSetBuiltInCommandHook(nullptr); }
