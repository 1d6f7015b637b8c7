// The hook of the driver's file dialogs: checks typed names, imports several preset files at once,
// runs the New, Read and Delete buttons of the user-settings dialog, checks overlay and bitmap
// files, and stores the spool folder.
#pragma once

#include <windows.h>

// The old-style dialog's hook. At WM_INITDIALOG lParam is the OPENFILENAMEW whose lCustData is the
// driver context; the page is the context's current page. TRUE keeps a message from the dialog
// (a refused name keeps it open); FALSE lets the dialog act on it.
UINT_PTR CALLBACK ShtFileDialogHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct DriverContext;
// WM_INITDIALOG of any of the driver's file-dialog hooks: keeps the driver context of the
// OPENFILENAMEW `lParam` (lCustData; null when absent) in the window, drops the help button on
// systems that show none, and restores the sheet's child window procedures. Returns the context.
DriverContext* ShtStartFileDialogHook(HWND window, LPARAM lParam);
