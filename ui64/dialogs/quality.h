// Quality sets and colour adjustment in the interface: the print-quality page with its list of up
// to eight user quality sets, the colour-adjustment dialogs whose controls are re-bound to the
// common or the per-object settings, the profile selector and its commands. The quality-list
// operations that installation, corrections, export and upgrade call are lists/quality_list.h.
#pragma once

#include <windows.h>

#include "db/db.h"

// The module's private buffer: one 18-byte sample-picture block per adjustment target (all
// objects, text, line art, images), so that every context shows its own target's values.
constexpr LONG_PTR kQualityPrivateBytes = 4 * 18;

// Module command handler (commands 100-124, 308, 310, 311, 325): 1 for those, 0 for any other.
DWORD DlgQualityCommand(DriverContext* context, WORD command, void* privateBuffer);
// Module dialog handler: dialogs 1021, 1033, 4010, 4011, 4012, 4024 and the print-quality page.
DWORD DlgQualityDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam, void* privateBuffer);
// The print-quality page 1006: check box 2133, the user-set list 2134 and the save button 2136.
DWORD DlgQualityPageHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                         WPARAM wParam, LPARAM lParam);
