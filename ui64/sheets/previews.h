// The stamp and copy-guard overlays of the page previews: the stamp text or picture and the
// copy-guard pattern, drawn off screen at the paper's size in the font, size, angle, colour,
// position and repetition the settings ask for, and blended into the preview being composed.
// Integer arithmetic only: they run on every repaint of a preview.
#pragma once

#include <windows.h>

#include "db/db.h"

// Draws the stamp over the preview paper of `paperWidth` x `paperHeight` pixels lying at
// `paperRect` in the preview DC (the composition being painted, else the work area's paint DC).
// Non-zero when an overlay was drawn; nothing without a stamp-preview block on the control, with
// stamp printing off, or without a preview DC.
DWORD ShtDrawStampPreview(DriverContext* context, ControlRecord* control, LONG paperWidth, LONG paperHeight,
                         const RECT* paperRect);
// The same for the copy-guard pattern, for the printed-page (2931) and copied-page (2943) previews
// only; non-zero when an overlay was drawn.
DWORD ShtDrawCopyGuardPreview(DriverContext* context, ControlRecord* control, LONG paperWidth, LONG paperHeight,
                             const RECT* paperRect);

// A colour code on grey level `grey` (0-255): 1 red, 2 green, 3 blue, 4 green and blue, 5 red
// and blue, 6 red and green at full strength; any other code is the grey.
COLORREF ShtOverlayColour(DWORD code, LONG grey);
// Where a box of `box` lands in an area of `area` by a position code: 0 centre, 2 top centre,
// 4 top right, 8 bottom left, 16 bottom centre, 32 bottom right, any other top left.
POINT ShtPlaceByPositionCode(DWORD code, SIZE area, SIZE box);
// The font divisor of the overlays: the whole inches of the paper's short side `shortSide` (dots)
// at `resolution` dots per inch, at least 1; 0 when either is 0 or less (nothing can be scaled).
LONG ShtOverlayInches(LONG shortSide, LONG resolution);
