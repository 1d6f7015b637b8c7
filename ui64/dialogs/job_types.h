// The job-type module of the interface (row 9 of the module table): the version buttons' device
// query, the constraint check of the last command's control, the device-option, print-post,
// finishing, preset and basic pages' own controls, the version, hidden-function, disk-limit and
// user-code dialogs, and the hidden-function hot spot. What users may type or paste and the
// password confirmations are the input rules (dialogs/input_rules.h), which see every message first.
#pragma once

#include <windows.h>

#include "db/db.h"

// Commands 250 (device query of the version buttons) and 324 (constraint check of the control of
// the page's last WM_COMMAND); every other command goes to the general module. 1 when handled.
DWORD DlgJobTypeCommand(DriverContext* context, WORD command, void* privateBuffer);
// The module's dialog handler: every call goes to DlgJobTypePageProc.
DWORD DlgJobTypeDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam, void* privateBuffer);
// The input rules first (1 when they consumed the message), then the pages and dialogs of the
// module. 1 when the message was consumed (a dialog's OK that returns 1 keeps the dialog open).
DWORD DlgJobTypePageProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                         WPARAM wParam, LPARAM lParam);
// Event 14 (Ctrl+Shift right double-click on a hidden-function hot spot, args {page, control});
// every other event goes to the general module. 1 when answered.
DWORD DlgJobTypeEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);
