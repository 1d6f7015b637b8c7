// The layered pictures of illustration controls: one picture placed by the layout table and painted
// by the bitmap painter.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "sheets/bitmap_paint.h"

// Paints an illustration control (kind 2): the pictures of the values its model node offers,
// composed into one image. A PickOne node without a partner shows only its current value; a
// sample block (type 1) colour-adjusts them by its six settings; feature modules may adjust a
// value (event 56), add overlays to the stamp-preview and copy-guard pictures (event 7) and paint
// over a control without a dialog item (event 29). With a DC it paints into that DC within
// `rect`, else into the control's window. The adjustments and background are as before afterwards.
void ShtPaintIllustration(DriverContext* context, PageRecord* page, ControlRecord* control, HDC dc, const RECT* rect);
// Places and paints picture `pictureId` into the window's client area or, without a window, into
// `rect` centred both ways: the layout row's offsets and flags apply, a row of kind 3 sets the
// background for this picture, and a row's base picture is painted first. The picture background
// colour is the same afterwards.
void ShtDrawLayeredPicture(DriverContext* context, const ShtPictureHost* host, HWND window, const RECT* rect,
                          DWORD pictureId, DWORD flags, BOOL noTheme);
// Makes the next layered step paint its picture adjusted and transparent (a one-shot flag).
void ShtSetAdjustedTransparent(DriverContext* context);
