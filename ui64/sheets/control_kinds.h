// Hit tests of the controls of a page: which control lies under a point of the screen.
#pragma once

#include <windows.h>

#include "db/db.h"

// The control of `page` under the screen point: the last record first, a shown control whose
// window's screen rectangle holds the point (right and bottom edges outside); null when none.
ControlRecord* ShtFindControlAtPoint(DriverContext* context, PageRecord* page, POINT screenPoint);
