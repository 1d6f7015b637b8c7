// The button kinds of the property pages: check boxes, radio buttons, the owner-drawn push
// buttons with their labels and pictures, the two-text buttons and the press-and-hold step.
#pragma once

#include <windows.h>

#include "db/db.h"

// Check box (kind 22): the check state shows the setting (0 clear, otherwise checked).
DWORD ShtShowCheckValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// When the box's state and the setting disagree, commits the opposite of the setting (value-change
// road) and answers 1; otherwise 0, nothing stored.
DWORD ShtOnCheckChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                       LPARAM data);
// Commits the negation of the setting (0 for any non-zero value, 1 for 0); 1.
DWORD ShtStepCheck(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                  LPARAM lParam);

// Radio button (kind 41): the dialog item id is the value code the button stands for.
DWORD ShtShowRadioValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// A checked button whose id is not the value, or a clear one whose id is, commits its id; 1 then,
// else 0.
DWORD ShtOnRadioChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                       LPARAM data);
// Commits the button's id; 1.
DWORD ShtStepRadio(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                  LPARAM lParam);

// The button-label word of the work area: the control's label (0 when the table lacks it) is
// stored there and answered; ShtClearButtonLabel sets it back to 0.
WORD ShtLookupButtonLabel(DriverContext* context, const ControlRecord* control);
void ShtClearButtonLabel(DriverContext* context);

// Owner-drawn push button (kind 21): a listed label (the picture-only one too) becomes the window
// text. 1.
LONG_PTR ShtInitPushButton(DriverContext* context, PageRecord* page, ControlRecord* control);
// Two-text button (kind 24): the window text is "first second" of its text-pair block. 1.
LONG_PTR ShtInitTextPairButton(DriverContext* context, PageRecord* page, ControlRecord* control);
// A click: with a model node, its alert check, and when that passes the follow-up with the
// control's command. 1.
DWORD ShtOnButtonClicked(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                        LPARAM data);
// WM_MEASUREITEM: the item size is the control's client size. WM_DRAWITEM: the face, the label
// or text pair, and the pictures of the offered values. 1 when handled.
DWORD ShtDrawButton(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                   LPARAM lParam);
// The window procedure of the owner-drawn buttons: the common subclass procedure once the control
// is bound (its window's user data set); 0 before.
LRESULT CALLBACK ShtButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Press-and-hold step of a button with a repeat-step block: every listed control that has a
// setting and a Numeric node moves by its row's step, kept within the node's range, and is stored
// without the alert check. 1; 0 without the block.
DWORD ShtApplyRepeatStep(DriverContext* context, PageRecord* page, ControlRecord* control);
