// Sub-dialogs of the property pages: a page opens a modal dialog, a second property sheet or one
// of the driver's file dialogs by page id. Each opening is bracketed by an undo copy of the
// settings: acceptance keeps what changed inside, cancellation restores it.
#pragma once

#include <windows.h>

#include "db/db.h"

// Kind masks of ShtOpenSubDialog and the page kinds it tells apart.
constexpr DWORD kSubDialogKindModal = 0x4;
constexpr DWORD kSubDialogKindEditAll = 0x10;
constexpr DWORD kSubDialogKindUserSheet = 0x20;

// Opens page `pageId` of the context as a sub-dialog owned by `owner`: a file-dialog page runs its
// file dialog; kind mask bits 0x10-0x80 (or a page of kind 0x20, which always opens the user sheet)
// build a property sheet of every page sharing a bit with the mask; otherwise the page runs as a
// modal dialog with the page procedure. The settings are pushed before and popped after (kept when
// the window was accepted, restored otherwise), the feature modules hear event 35 (accepted) or 34
// (cancelled) with the page record, and an accepted window refreshes the calling page and, unless
// it was the status or version dialog, marks the sheet changed. Answers the window's result (the
// closing button's id, PropertySheetW's answer, 1 for a chosen file, or the save's result); 0 when
// the page does not exist or the undo copy cannot be made (nothing opens, nothing changes); -1
// when the language library cannot be loaded.
INT_PTR ShtOpenSubDialog(DriverContext* context, DWORD kindMask, DWORD pageId, HWND owner);

// False for the status (1020) and version (1025) dialogs, whose closing leaves the sheet unchanged.
BOOL ShtDialogMarksSheetChanged(DWORD pageId);
// A page of one of the file-dialog kinds (0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x8000).
BOOL ShtIsFileDialogPage(const PageRecord* page);
// A page of none of those kinds.
BOOL ShtIsPlainDialogPage(const PageRecord* page);

// A closing button (IDOK, IDCANCEL, IDYES, IDNO, IDCLOSE) of a page running as a modal dialog:
// commits the button's own control (its alerts may keep the dialog), sets the accepted flag, runs
// the page's closing rule (custom sizes, options, preset names, the stamp and overlay files; the
// modules hear event 25 for any other page) and ends the dialog. OK waits while a deferred alert of
// the page is pending. Defined with the other page commands (page_commands.cpp). TRUE when the
// dialog was ended; FALSE when it stays open, the page does not run modal or is no plain modal
// dialog, or the id is no closing button (the message goes on).
INT_PTR ShtCloseSubDialog(DriverContext* context, PageRecord* page, HWND window, WORD commandId);
// True for the ids ShtCloseSubDialog handles.
inline bool ShtIsClosingCommand(WORD id) { return id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO || id == 8; }
