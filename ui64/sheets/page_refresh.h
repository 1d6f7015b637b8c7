// The page refresh of the property-page engine: the only place where the window state of bound
// controls is set. The value-change road (sheets/value_change.h) comes with this header, so that
// callers of the engine find both here.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "sheets/value_change.h"

// Brings every control of the page in line with the settings: hidden and grey state from the
// rules, the lists whose contents depend on what changed re-initialised, the lock badges beside
// restricted and locked controls, and each shown control's value. Drops a user preset the user
// changed a fixed setting of. `force` 1 treats every setting as changed. Nothing without a page
// window, while a layout pass is pending, or inside another refresh. Clears every change mark.
void ShtRefreshPage(DriverContext* context, PageRecord* page, DWORD force);
// Drops what the page window's re-flow kept of its template's places: called as a page window is
// made and as it goes, so that a handle used again starts from its own template.
void ShtForgetPageLayout(HWND page);
// True when any setting item of the context carries a change mark.
BOOL ShtAnySettingChanged(DriverContext* context);
// Clears the change mark of every setting item of the context; the item count.
DWORD ShtClearSettingChangeMarks(DriverContext* context);
// The lock badge of `control` on its page window: a child of the page that carries the control's
// record as user data under another control id. Null when it has none.
HWND ShtFindLockBadge(HWND page, const ControlRecord* control);
