// Sub-dialogs of the property pages.
//
// Minimal version until the sub-dialogs and file dialogs area lands; that area replaces this file
// and its body in place and keeps the declaration. What the minimal version leaves out: no undo
// bracket of the settings, no module events on close, no refresh of the calling page, and no
// sheets or file dialogs.
#pragma once

#include <windows.h>

#include "db/db.h"

// Opens page `pageId` of the context as a sub-dialog owned by `owner`. Kind mask 4: the page's
// template from the language library runs as a modal dialog with the page procedure; the page is
// the context's current page and carries its modal flag meanwhile. The dialog's result (the id of
// its closing button: 1 OK, 2 cancel ...); 0 when the context has no such page; -1 when the
// language library cannot be loaded. Minimal: any other kind mask answers 0 and opens nothing.
INT_PTR UiOpenSubDialog(DriverContext* context, DWORD kindMask, DWORD pageId, HWND owner);
