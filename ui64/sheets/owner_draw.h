// Owner-drawn faces of the property pages: the buttons' 3-D and picture-framed faces, the
// tray-information labels (a tray's paper, orientation and media), the hit test of the printer
// pictures' hot spots, text measuring and the small message helpers the control kinds share.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "db/drawing_tables.h"

// Paints an owner-drawn button into `dc` within `rect`; `captionWindow` (or null) gives the caption.
// Style: low four bits 2 = 3-D frame, 4 = picture frame (bits 4-7 choose the pictures); other
// values draw the plain face. The caption is the string named by the work area's button-label word
// ("..." for 0, none for 0xFFFF); "<" and ">" draw arrows. The caption's width in pixels, 0 without
// a caption. The DC's objects and colours are as they were afterwards.
DWORD ShtDrawOwnerButton(DriverContext* context, PageRecord* page, ControlRecord* control, HWND captionWindow, HDC dc,
                        const RECT* rect, DWORD style, BOOL pressed, BOOL focused);

// Tray-information modes: everything, without the media, the label alone.
enum ShtTrayInfoMode : DWORD { kTrayInfoFull = 0, kTrayInfoNoMedia = 1, kTrayInfoLabelOnly = 2 };
// Paints a tray-information control for tray `trayIndex`: WM_ERASEBKGND posts WM_PAINT (1); WM_PAINT
// draws the label, the tray's paper name, its orientation picture and its media (1); any other
// message 0.
DWORD ShtPaintTrayInfo(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                      DWORD trayIndex, DWORD mode);
DWORD ShtPaintTrayInfoFull(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                          DWORD trayIndex);
DWORD ShtPaintTrayInfoNoMedia(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                             DWORD trayIndex);
DWORD ShtPaintTrayInfoLabelOnly(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                               DWORD trayIndex);
// ShtPaintTrayInfo in full for a control of the tray-control map with its row's tray; 0 for other
// controls and for hidden ones. Without a control, WM_ERASEBKGND paints the page's first shown
// control of the map.
DWORD ShtPaintTrayInfoControl(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message);

// The first row of `table` (ended by key 0) that applies and whose rectangle, moved by its
// offsets, holds `point` (right and bottom edges outside); the moved rectangle goes to `rect`
// (may be null). Null when none does.
const HotSpotRow* ShtFindHotSpotAtPoint(DriverContext* context, RECT* rect, POINT point, const HotSpotRow* table);

// The extent of `text` in the DC's font; without a text, the font's average character width and
// height.
void ShtMeasureText(HDC dc, const WCHAR* text, SIZE* size);
// The notification code of a WM_COMMAND (high word of wParam).
WORD ShtGetNotifyCode(WPARAM wParam, LPARAM lParam);
// Whether the message names `window` in lParam (scroll-bar and command messages do).
BOOL ShtIsMessageFromWindow(WPARAM wParam, LPARAM lParam, HWND window);
