// Value changes, conflicts and the page refresh of the property-page engine.
//
// Minimal versions until the changes, conflicts and refresh area lands; each says what it does
// now. That area replaces the bodies in place and keeps these declarations.
#pragma once

#include <windows.h>

#include "db/db.h"

// Recomputes the show, enable and value state of the page's controls; nothing while a layout pass
// is pending or without a page window. Minimal: every bound control with a window is shown and
// enabled and shows its value (UiShowControlValue), then every change mark is cleared; `force` is
// not read.
void UiRefreshPage(DriverContext* context, PageRecord* page, DWORD force);
// Runs the alert and Transact road of a control's value (storing off: check only); non-zero when
// an alert refused it. Minimal: 0.
DWORD UiCommitControlValue(DriverContext* context, PageRecord* page, ControlRecord* control, ULONG_PTR value,
                           DWORD storing);
// Clears the follow-up guard on the messages that end a change. Minimal: nothing.
void UiResetFollowUpGuard(DriverContext* context, UINT message, WPARAM wParam, LPARAM lParam, DWORD reserved);
// Stores `value` into the control's setting, then UiCommitControlValue with storing on. Minimal:
// stores the value; 0.
DWORD UiStoreAndCommitControlValue(DriverContext* context, PageRecord* page, ControlRecord* control, ULONG_PTR value);
// The alert check of a model node without a value change; the message-box answer, 0 when no alert
// is active. Minimal: 0.
DWORD UiCheckNodeConstraints(DriverContext* context, PageRecord* page, const void* node);
// The Transact rules, UI command and module event after an accepted change; 1 when the rules
// opened a sub-dialog. Minimal: nothing; 0.
DWORD UiRunChangeFollowUp(DriverContext* context, PageRecord* page, const void* node, LONG command);
// Shows the deferred alert `entry` of the control with id `controlId` (WM_APP+1). Minimal: the
// focus moves to that control; no message is shown.
void UiShowDeferredAlert(DriverContext* context, PageRecord* page, DWORD controlId, LPARAM entry);
// True when any setting item of the context carries a change mark.
BOOL UiAnySettingChanged(DriverContext* context);
// Clears the change mark of every setting item of the context; the item count.
DWORD UiClearSettingChangeMarks(DriverContext* context);
