// The dialog procedure of every property-sheet page.
//
// Minimal version until the page engine lands: it keeps the context with the page and the sheet's
// accepted flag, nothing more. The page engine replaces the body in place and keeps this
// declaration.
#pragma once

#include <windows.h>

// WM_INITDIALOG (lParam: the PROPSHEETPAGEW whose lParam is the DriverContext) keeps the context
// in the page's DWLP_USER; PSN_APPLY sets the work area's accepted flag (dialogConfirmed) and
// PSN_RESET clears it. Every message is answered FALSE.
INT_PTR CALLBACK UiSheetPageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
