// The stamp module of the interface: the stamp list of the edit page (text stamps, image stamps and
// overlays) with its new, edit and delete dialogs, the stamp and copy-guard overlays of the page
// previews, and the stamp-list operations that installation and upgrade call. The font combos of
// the stamp, margin and copy-guard dialogs are in dialogs/fonts.h.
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
// re-initialises it. Installed as the page engine's stamp-combo refill (DlgRefillStampCombo).
void DlgResetStampCombo(DriverContext* context);

// Removes stamp `n` from the list: the later stamps move down by one and "StampCount" drops by
// one after the last move. The count never drops before every move succeeded: a failed load or
// save stops the moves and leaves the count (and so every stamp) in place. The settings come back
// as they were. 1 when removed, 0 otherwise (also for n at or past the count).
DWORD DlgDeleteStamp(DriverContext* context, DWORD n);
// Loads and stores every stamp of the list again (an upgrade rewrites their sections in the current
// form); the job's settings come back as they were. 1.
DWORD DlgResaveAllStamps(DriverContext* context);

// "StampCount" of the language section of the printer's driver INI (0 when absent).
DWORD DlgReadDefaultStampCount(DriverContext* context);
// Loads the stamp items of the driver INI's section "Stamp<n><language>", or of `section`, into the
// settings. The load's result (1 when loaded).
DWORD DlgLoadDefaultStamp(DriverContext* context, DWORD n);
DWORD DlgLoadDefaultStampList(DriverContext* context, const WCHAR* section);

// "StampCount" of `section` of the settings file `file` (0 when absent).
DWORD DlgReadStampCount(const WCHAR* file, const WCHAR* section, DriverContext* context);
// Loads the stamp items of `section`, or of "Stamp<n><language>", of the settings file `file`. The
// second argument is not used. The load's result.
DWORD DlgLoadStampSectionFromFile(const WCHAR* file, ULONG_PTR unused, const WCHAR* section, DriverContext* context);
DWORD DlgLoadStampEntryFromFile(const WCHAR* file, ULONG_PTR unused, DWORD n, DriverContext* context);
