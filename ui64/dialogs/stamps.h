// The stamp module of the interface: the stamp list of the edit page (text stamps, image stamps and
// overlays) with its new, edit and delete dialogs, the stamp and copy-guard overlays of the page
// previews. The stamp-list operations that installation and upgrade call are lists/stamp_list.h;
// the font combos of the stamp, margin and copy-guard dialogs are in dialogs/fonts.h.
#pragma once

#include <windows.h>

#include "db/db.h"

// The list holds at most this many stamps; the first kFixedStamps cannot be deleted.
constexpr DWORD kMaxStamps = 32;
constexpr DWORD kFixedStamps = 5;

// The module's dialog handler: pages 1003, 1022, 1023 and 1037 go to DlgStampHook, dialog 1024 to
// DlgHeaderFooterFontHook, dialog 4017 to DlgCopyGuardFontHook. Non-zero when handled.
DWORD DlgStampDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                         WPARAM wParam, LPARAM lParam, void* privateBuffer);
// The stamp combo 2089, the stamp check box 2088, the edit page's default button, the delete,
// edit and new-stamp buttons, the text stamp's font combo, and the page-level set-up of the three
// stamp dialogs. 1 when the message was taken over.
DWORD DlgStampHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                   LPARAM lParam);
// The module's event handler: event 3 (state of the delete and add buttons) and event 7 (the stamp
// and copy-guard overlays of a composed preview, args {control, paper width, paper height, DC,
// paper rectangle}). 1 when answered.
DWORD DlgStampEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);
// When a stamp is selected and the edit page is open, empties its stamp combo 2089 and
// re-initialises it. Installed as the page engine's stamp-combo refill (ShtRefillStampCombo).
void DlgResetStampCombo(DriverContext* context);
