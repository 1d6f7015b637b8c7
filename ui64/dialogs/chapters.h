// Feature module of the covers, slip sheets and chapters: the tray lists of the front-cover,
// back-cover, slip-sheet and reverse-cover dialogs, the chapter list of the chapter dialog and the
// page lists the user types into it, merged into the entries by the settings library's chapter
// module. The handlers fit the rows of the interface's module table.
#pragma once

#include <windows.h>

#include <string_view>

#include "db/db.h"
#include "dialogs/module_table.h"

// Bytes of the module's private buffer: the pointer to its undo copy of the entries.
constexpr LONG_PTR kChapterPrivateSize = 8;

// The handlers of row 4 are declared with the table (dialogs/module_table.h):
// DlgChapterCommand: commands 300 (add the typed pages), 301 (delete the selected entry, after
// asking), 302 (delete all, after asking); 303-307 go to the settings library's chapter module.
// DlgChapterDialogHook: pages 1030, 1031, 1043 and 4014 (cover tray lists and tray states) and
// 1042, 1044 (chapter lists, chapter tray list, page edit, chapter switch); 1 when the module
// took the message over.
// DlgChapterEvent: 1-3 and 25-27 here; 11 re-validates the entries; 4, 5, 8-10, 12, 13, 18, 23
// and 24 are the settings library's chapter module's. Answers 1 for event 3 on the delete
// button, for 4 and 5 of settings outside the chapter settings and for 8-13; 0 otherwise.

// wdmChapterNum.
LONG DlgGetChapterCount(DriverContext* context);
// Checks, parses, sorts and merges a typed page list into the entries with the current kind, tray
// and print. 0 when added (or the list was empty); otherwise the message that says why not, and
// the entries are as before.
DWORD DlgAddChapterPages(DriverContext* context, std::u16string_view text);
// Deletes the entry selected in the chapter list / every entry, then moves the selection and
// repaints the list.
void DlgDeleteChapterEntry(DriverContext* context);
void DlgDeleteAllChapterEntries(DriverContext* context);
