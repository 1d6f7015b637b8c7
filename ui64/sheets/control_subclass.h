// Subclassing of bound controls, the lock badge and the hover tip of the property pages.
//
// Every bound control runs through ShtControlSubclassProc before its class procedure: length and
// character filters of the edits, arrow stepping of numeric edits, press-and-hold repetition of
// the repeat buttons, painting of pictures and flat sliders, the hand cursor and the clicks over
// the hot areas of pictures and lists, and the arming of the hover tip.
#pragma once

#include <windows.h>

#include "db/db.h"

// Private message to a repeat button: wParam is the message that started the press
// (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK or WM_KEYDOWN) and starts the repetition; 0 ends it.
constexpr UINT kMsgRepeatButton = WM_APP + 2;

// The window procedure of every subclassed control (the owner-drawn buttons reach it through
// ShtButtonWindowProc, sheets/kinds_buttons.h). The control record is the window's GWLP_USERDATA;
// without one the message is eaten (0). Anything not handled goes to the previous procedure.
LRESULT CALLBACK ShtControlSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Non-zero when the character's low 8 bits are a digit, backspace or the display language's
// decimal separator.
BOOL ShtIsNumericEditChar(DriverContext* context, WCHAR character);

// The window procedure of a lock badge (its user data is the control's record): the hand over it,
// and on a click the control's lock or restriction message.
LRESULT CALLBACK ShtLockBadgeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Subclasses a newly created badge window with ShtLockBadgeProc.
void ShtSubclassLockBadge(HWND badge);

// --- Hover tip ----------------------------------------------------------------------------------

// Arms the tip of `control` for the point (x, y) in the page's client coordinates; without a
// control asks for the tip to be removed (a pending tip then stays). ShtSetHoverTip with entry -1.
void ShtUpdateControlTip(DriverContext* context, ControlRecord* control, HWND pageWindow, LONG x, LONG y);
// As above; an entry of 0 or more names the hovered entry of a combo box (kinds 43 and 48).
void ShtSetHoverTip(DriverContext* context, ControlRecord* control, HWND pageWindow, LONG x, LONG y, LONG entry);
// Removes the tip of the context (pending or showing); a showing tip repaints the page under it.
void ShtRemoveHoverTip(DriverContext* context, PageRecord* page);
// The page's timer `timerId`: timer 1 shows the pending tip while the cursor is over its control
// and the focus is on a sibling.
void ShtShowPendingHoverTip(DriverContext* context, PageRecord* page, WPARAM timerId);
// Paints the tip window: pale yellow, black text inset by 2 pixels.
void ShtPaintHoverTip(DriverContext* context);
// The font height the tip uses for a LOGFONT height: unchanged.
LONG ShtScaleTipFontHeight(HDC dc, LONG height);
// The control that owns the hover tip now, or null.
ControlRecord* ShtGetHoverTipControl(DriverContext* context);
