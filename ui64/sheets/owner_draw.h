// Owner-drawn faces of the property pages: the buttons' 3-D and picture-framed faces.
//
// Minimal version until the owner-drawn faces area lands: it replaces the body in place and keeps
// this declaration.
#pragma once

#include <windows.h>

#include "db/db.h"

// Paints an owner-drawn button into `dc` within `rect`; `captionWindow` (or null) gives the caption.
// Style: low four bits 2 = 3-D frame, 4 = picture frame (bits 4-7 choose the pictures); other
// values draw the plain face. The caption's width in pixels, 0 without a caption. Minimal: fills
// the face in COLOR_BTNFACE and draws no caption; 0.
DWORD UiDrawOwnerButton(DriverContext* context, PageRecord* page, ControlRecord* control, HWND captionWindow, HDC dc,
                        const RECT* rect, DWORD style, BOOL pressed, BOOL focused);
