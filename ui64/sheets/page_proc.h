// The dialog procedure of every data-driven page and dialog of the printer interface, the
// procedure compstui gets for the property-sheet pages, and the layout pass.
#pragma once

#include <windows.h>

#include "db/db.h"

// Private messages of the pages.
constexpr UINT kMsgDeferredAlert = WM_APP + 1;  // wParam control id, lParam the pending alert's token
constexpr UINT kMsgLayoutPass = WM_APP + 6;     // posted by a page to itself after WM_INITDIALOG

// The dialog procedure of every page and modal dialog: at WM_INITDIALOG lParam is the context,
// kept in DWLP_USER. Binds the controls once per context, routes messages to the controls' kinds,
// answers the sheet's notifications (Apply commits once per sheet, on the first page that
// initialised) and lays the page out when its layout pass arrives.
INT_PTR CALLBACK ShtPageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure of the property-sheet pages (PROPSHEETPAGEW lParam = the context, template = the
// page id): at WM_INITDIALOG the page becomes the context's current page and its children are
// hidden until the layout pass; every message then goes to ShtPageDialogProc.
INT_PTR CALLBACK ShtSheetPageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Fits the page's children into its client area (scaled down when they reach past it), shows the
// children that no control record owns, enables the page and refreshes it.
void ShtFitPageLayout(DriverContext* context, HWND window);

// The small-paper trays that decide the small-paper lock on Apply: rows of a tray value and a
// setting, ended by tray value 0. The compiled-in list has no rows; `rows` null restores it.
struct SmallPaperTrayRow {
  WORD trayValue;
  WORD settingId;
};
void ShtSetSmallPaperTrayList(const SmallPaperTrayRow* rows);
// The context help of one control of a page, for WM_HELP (0x53) and WM_CONTEXTMENU: WinHelpW with
// the printer's help file and the pair {control id, help context id}, HELP_WM_HELP on the control
// for WM_HELP, else HELP_CONTEXTMENU on the control, or on the page for a control of kind 4 (a static
// value text). Nothing without both windows, without a context in the page window's DWLP_USER, for a window
// that is no control of the page, or for a hidden control.
void ShtShowControlHelp(HWND page, HWND control, UINT message);
