// Hit tests of the control kinds.
//
// Minimal version until the text, picture, button, check, tab and tree kinds land: that area
// replaces the body in place and keeps this declaration.
#pragma once

#include <windows.h>

#include "db/db.h"

// The control of `page` under the screen point: the last record first, a shown control whose
// window's screen rectangle holds the point (right and bottom edges outside); null when none.
ControlRecord* UiFindControlAtPoint(DriverContext* context, PageRecord* page, POINT screenPoint);
