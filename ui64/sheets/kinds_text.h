// The control kinds that show a setting's value as text, as an illustration or as icons.
#pragma once

#include <windows.h>

#include "db/db.h"

// Value text (kinds 1, 4-6, 44-46, 64, 65, 83, 101, 102, and the show slot of the buttons 21 and
// 24): for every offered value of the control's model node, the language library's string of
// that value code, filled with the current value, becomes the window text; the last non-empty
// one stays. Strings are filled by the checked resource formatter only. 1 when a text was set;
// 0 without a setting, node or value list.
DWORD ShtShowValueText(DriverContext* context, PageRecord* page, ControlRecord* control);
// Illustration (kind 2): invalidates the control without erasing, so that its paint shows the
// current pictures. 1, or 0 without a window.
DWORD ShtShowIllustrationValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// Value picture (kind 3): draws the icons of the values at the control's origin, only that of
// the current value for a PickOne node without a partner, else every offered one. 1 when an icon
// was asked for; 0 without a node or value list.
DWORD ShtShowPictureValue(DriverContext* context, PageRecord* page, ControlRecord* control);
