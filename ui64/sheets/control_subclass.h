// Subclassing of bound controls and the hover tip of the pages.
//
// Minimal versions until the subclassing, press-and-hold and tip area lands: the subclass
// procedures pass every message on to the control's previous procedure, and the tip calls do
// nothing. That area replaces the bodies in place and keeps these declarations.
#pragma once

#include <windows.h>

#include "db/db.h"

// The window procedure of every subclassed control (the owner-drawn buttons reach it through
// UiButtonWindowProc, sheets/kinds_buttons.h): calls the previous procedure kept in the control
// record (the window's GWLP_USERDATA).
LRESULT CALLBACK UiControlSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The page's hover-tip timer (timer 1). Minimal: nothing.
void UiUpdateControlTip(DriverContext* context, PageRecord* page, WPARAM timerId);
// Shows the tip of `control` (null removes it). Minimal: nothing.
void UiSetHoverTip(DriverContext* context, PageRecord* page, ControlRecord* control);
// The control that owns the hover tip now. Minimal: none.
ControlRecord* UiGetHoverTipControl(DriverContext* context);
