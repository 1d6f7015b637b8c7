// The layered pictures of illustration controls: one picture placed by the layout table and painted
// by the bitmap painter.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "sheets/bitmap_paint.h"

// Places and paints picture `pictureId` into the window's client area or, without a window, into
// `rect` centred both ways: the layout row's offsets and flags apply, a row of kind 3 sets the
// background for this picture, and a row's base picture is painted first. The picture background
// colour is the same afterwards.
void UiDrawLayeredPicture(DriverContext* context, const UiPictureHost* host, HWND window, const RECT* rect,
                          DWORD pictureId, DWORD flags, BOOL noTheme);
// Makes the next layered step paint its picture adjusted and transparent (a one-shot flag).
void UiSetAdjustedTransparent(DriverContext* context);
