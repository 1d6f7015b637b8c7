// The printer interface's table of the ten feature modules: the same rows, in the same order, as
// the settings library's table, with the dialog halves filled in and the interface's own command
// and event handlers where a feature adds codes to the library's. The library installs it when it
// is loaded, so every context it sets up carries these rows.
//
// Each row's handlers are named here, one declaration a line, and defined in that feature's own
// file; where the library's table has a handler for the row, the codes it does not answer go there.
#pragma once

#include <windows.h>

#include "core/extension_modules.h"

// The interface's table (ten rows) and its installation for the contexts set up from now on. The
// installation also gives the page engine the entries of its service table that belong to the
// feature dialogs (sheets/dialog_services.h: the stamp-combo refill, the colour-profile hook and
// check, the duplicate-name report).
const ExtensionModuleTable& DlgGetModuleTable();
void DlgInstallModuleTable();
// Puts the settings library's own table back and takes those entries away (process detach).
void DlgRemoveModuleTable();

// --- Row 0: presets ------------------------------------------------------------------------------
DWORD DlgPresetDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                          WPARAM wParam, LPARAM lParam, void* privateBuffer);
DWORD DlgPresetEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);

// --- Row 1: stamps, header/footer and copy-guard fonts (command: CfgHandleStampCommand) --------
DWORD DlgStampDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                         WPARAM wParam, LPARAM lParam, void* privateBuffer);
DWORD DlgStampEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);

// --- Row 2: quality sets and colour profiles (event: CfgHandleColorProfileEvent) ----------------
// The command handler answers its own codes and hands the rest to CfgHandleColorProfileCommand.
DWORD DlgQualityCommand(DriverContext* context, WORD command, void* privateBuffer);
DWORD DlgQualityDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam, void* privateBuffer);

// --- Row 3: custom paper sizes (event: CfgHandleCustomSizeEvent) ---------------------------------
DWORD DlgCustomSizeCommand(DriverContext* context, WORD command, void* privateBuffer);
DWORD DlgCustomSizeDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                              WPARAM wParam, LPARAM lParam, void* privateBuffer);

// --- Row 4: covers, slip sheets and chapters (8 bytes of private state) -------------------------
// Command and event handlers hand what they do not answer to CfgHandleChapterCommand and
// CfgHandleChapterEvent.
DWORD DlgChapterCommand(DriverContext* context, WORD command, void* privateBuffer);
DWORD DlgChapterDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam, void* privateBuffer);
DWORD DlgChapterEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);

// --- Row 5: installed options (page 1011) --------------------------------------------------------
DWORD DlgOptionDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                          WPARAM wParam, LPARAM lParam, void* privateBuffer);

// --- Row 6: TrueType font substitution (event: CfgHandleTrueTypeEvent) ---------------------------
DWORD DlgFontSubstitutionDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control,
                                    UINT message, WPARAM wParam, LPARAM lParam, void* privateBuffer);

// --- Row 7: status summary (page 1020) -----------------------------------------------------------
DWORD DlgStatusDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                          WPARAM wParam, LPARAM lParam, void* privateBuffer);

// --- Row 8: setting locks ------------------------------------------------------------------------
// Command and event handlers hand what they do not answer to CfgHandleLockCommand and
// CfgHandleLockEvent.
DWORD DlgLockCommand(DriverContext* context, WORD command, void* privateBuffer);
DWORD DlgLockDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam, LPARAM lParam, void* privateBuffer);
DWORD DlgLockEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);

// --- Row 9: job types and input rules ------------------------------------------------------------
// Command and event handlers hand what they do not answer to CfgHandleGeneralCommand (901) and
// CfgHandleGeneralEvent.
DWORD DlgJobTypeCommand(DriverContext* context, WORD command, void* privateBuffer);
DWORD DlgJobTypeDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam, void* privateBuffer);
DWORD DlgJobTypeEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);
