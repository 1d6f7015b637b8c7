// The commands of the property pages: the save-as-preset buttons a sheet's creator asks for, the
// save itself (name checks, the overwrite question, the preset file), the closing buttons of the
// modal sub-dialogs with each page's own closing rule, help, and the commands the controls answer.
#pragma once

#include <windows.h>

#include "db/db.h"

// Command ids of the save-as-preset mode.
constexpr WORD kCmdSaveAsNewPreset = 11111;  // save under a new name (asks with dialog 1032)
constexpr WORD kCmdSavePreset = 22222;       // save under the name of the preset-name edit
constexpr WORD kCmdCloseSheetOk = 32771;     // posted after a save: the sheet closes with OK

// Pending-refresh bits of the save-as-preset mode.
constexpr DWORD kRefreshWantSaveAsNewButton = 0x80000000;  // the creator wants the 11111 button
constexpr DWORD kRefreshWantSaveButton = 0x40000000;       // the creator wants the 22222 button
constexpr DWORD kRefreshSavingAsNew = 0x10000000;          // an 11111 save is under way
constexpr DWORD kRefreshSaveArmed = 0x800000;              // Apply saves until a save completed

// Private message offered to the feature modules' page handlers when a save was refused, so that
// the page can put the focus back into its name field (wParam 0).
constexpr UINT kMsgFocusPresetName = WM_APP + 7;

// At a sheet page's WM_INITDIALOG (`page` is the page's window): when the creator set either
// want-bit and the sheet has an OK button, the OK button is widened by a third (right edge kept)
// and becomes the button(s) asked for: both bits give a second button 11111 one button pitch to
// its left and the OK button becomes 22222; one bit turns the OK button into that button. The
// want-bits are consumed and the save is armed. Nothing without a context or a sheet.
void ShtPrepareSavePresetButtons(DriverContext* context, HWND page);

// PSN_APPLY while the save is armed: refuses the apply (PSNRET_INVALID_NOCHANGEPAGE through
// DWLP_MSGRESULT), posts the save command of the sheet's button to the page and answers TRUE.
// FALSE, with nothing done, when the save is not armed.
BOOL ShtRedirectApplyToSave(DriverContext* context, HWND page);

// The page-level check: the alerts and rules of the page's own model node, asked as a change of a
// control that stands for the page, with the accepted flag set to 1. 1 when they refused (or
// cleared the accepted flag, which stays cleared), else 0; 0 for a page without a node.
DWORD ShtCheckPageLevel(DriverContext* context, PageRecord* page);

// WM_COMMAND of a page (`window`): the save commands, 32771, help, the closing buttons of a page
// that runs as a modal sub-dialog and, for any other id, the controls' own command handlers. The dialog procedure's
// answer.
INT_PTR ShtRunPageCommand(DriverContext* context, PageRecord* page, HWND window, WPARAM wParam, LPARAM lParam);
