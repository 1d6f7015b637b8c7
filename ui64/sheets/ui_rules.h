// Model rules in the printer interface. So far: the interface's Transact runner with its
// user-interface commands, and the hook that routes those commands. The rest of the rules are
// still in sheets/sheet_rules.h and sheets/ui_rules_lists.h (included here, so that callers find
// every rule through this header).
#pragma once

#include <windows.h>

#include "db/db.h"
#include "model/model_blob.h"
#include "sheets/sheet_rules.h"
#include "sheets/ui_rules_lists.h"

// Runs a Transact list of the model: the shared runner, whose assignments to the pseudo-setting
// 1018 run user-interface commands (UiRunCommand) once UiInstallRuleHooks has run. A page id to
// open, or 0.
DWORD UiRunTransactList(const TransactPair* list, DriverContext* context);
// The user-interface command `command` of the page engine. Stand-in until the page engine's
// change path lands: it does nothing.
void UiRunCommand(DriverContext* context, WORD command);
// Routes the Transact runs of this process's settings library to UiRunCommand (the interface
// library does it at process attach); UiRemoveRuleHooks undoes it.
void UiInstallRuleHooks();
void UiRemoveRuleHooks();
