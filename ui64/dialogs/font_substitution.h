// The TrueType font substitution dialogs 1009 and 4004: list 2385 shows every TrueType face of the
// screen with the printer font that replaces it, list 2384 the printer fonts to choose from. The
// table the user builds there becomes the substitution table setting.
#pragma once

#include <windows.h>

#include "db/db.h"

// The module's dialog handler: dialogs 1009 and 4004 go to DlgFontSubstitutionHook.
DWORD DlgFontSubstitutionDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                                    WPARAM wParam, LPARAM lParam, void* privateBuffer);
// The two lists (fill, selection, owner drawing) and the restore button 2386. 1 when handled;
// messages without a control are not handled.
DWORD DlgFontSubstitutionHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                              WPARAM wParam, LPARAM lParam);
// Builds the table from the lines of list `list` (the faces whose printer font is not the first
// printer font) and hands it to ShtSetFontSubstitutionTable; its result. When the records cannot be
// allocated, the table is reloaded from printer data instead. 0 when the list cannot be read.
DWORD DlgStoreFontSubstitutions(DriverContext* context, HWND list);
