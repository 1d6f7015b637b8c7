// The tab control and the settings tree of the property pages.
#pragma once

#include <windows.h>

#include "db/db.h"

// Tab control (kind 104): one tab per row of its tab block, titled by the row's string (item
// parameter: the context), then the controls of row 0 shown. 1; 0 without the block or window.
LONG_PTR ShtFillTabControl(DriverContext* context, PageRecord* page, ControlRecord* control);
// Hides the controls of every row of the tab block but `row`, then shows those of `row`; the
// controls are the page window's dialog items. 1; 0 without the block or page window.
DWORD ShtShowTabPageControls(DriverContext* context, PageRecord* page, ControlRecord* control, DWORD row);
// WM_NOTIFY TCN_SELCHANGE from this tab control shows the newly selected tab's controls. Always 0.
DWORD ShtOnTabNotify(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                    LPARAM lParam);
// Tree view (kind 105): empties the tree, then one root per page of the context (its name) with
// one child per control, "<UI name>：<value>" or "none" without a UI name. 1; 0 without a window.
LONG_PTR ShtFillSettingsTree(DriverContext* context, PageRecord* page, ControlRecord* control);
