// The road of a user change on the property pages: the value is stored, checked against the
// model's alerts and answered through a message box, kept or undone by the answer; the Transact
// rules drive the dependent settings and may name a sub-dialog, the feature modules hear of it and
// the user-preset selection follows.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "model/model_blob.h"

// Runs the alert road of a control's value. With `storing` non-zero the value is first stored into
// the control's setting and the old value kept; with `storing` 0 the setting already holds the new
// value, and a numeric edit passes as `value` the value it held before the user typed, which a
// refused deferred alert restores. 1 when a box refused the change and it was undone, else 0 (also
// for a numeric edit whose alert is deferred to the WM_APP+1 of its page).
DWORD ShtCommitControlValue(DriverContext* context, PageRecord* page, ControlRecord* control, ULONG_PTR value,
                           DWORD storing);
// ShtCommitControlValue with storing on: the changed and step handlers of the controls call it.
DWORD ShtStoreAndCommitControlValue(DriverContext* context, PageRecord* page, ControlRecord* control, ULONG_PTR value);
// Shows the box of an alert entry, owned by `owner`: the text of its message record, the caption
// string or, when the record has none, the printer's name, the entry's buttons and icon. The
// button chosen (IDOK ...), or 0 when the message number has no record (nothing is shown).
int ShtShowAlertMessage(DriverContext* context, const AlertEntry* entry, HWND owner);
// The alert check of a model node without a value change (buttons and feature dialogs): shows the
// active entry's box and runs its answer branch; a page the branch names opens as a sub-dialog.
// The answer, 0 when no alert is active.
DWORD ShtCheckNodeConstraints(DriverContext* context, PageRecord* page, const void* node);
// The follow-up of an accepted change: module event 47, the node's Transact list, the UI command
// `command`, and the sub-dialog the list names (opened once per node while the guard holds; never
// while a control paints). 1 when a sub-dialog was opened, else 0.
DWORD ShtRunChangeFollowUp(DriverContext* context, PageRecord* page, const void* node, LONG command);
// Clears the follow-up guard when `force` is set, for PSN_APPLY and PSN_RESET, and for the closing
// buttons IDOK, IDCANCEL, IDYES, IDNO and IDCLOSE. The page procedure calls it for every message.
void ShtResetFollowUpGuard(DriverContext* context, UINT message, WPARAM wParam, LPARAM lParam, DWORD force);
// The deferred alert of a numeric edit (the page's WM_APP+1, wParam the control id, lParam the
// token the commit gave out): shows the pending box, focuses the control and keeps or restores the
// value by the real answer. A message whose token or control does not match the pending record is
// ignored; lParam is never used as an address.
void ShtShowDeferredAlert(DriverContext* context, PageRecord* page, DWORD controlId, LPARAM token);
// True while a deferred alert of `page` waits for its WM_APP+1: the pending record names the page
// and the message is in the page window's queue. Null page: any pending record.
BOOL ShtIsDeferredAlertPending(DriverContext* context, const PageRecord* page);
// Marks the context as painting a control (1) or not (0): while it is marked, a follow-up runs its
// rules but opens no window.
void ShtSetControlPainting(DriverContext* context, DWORD painting);
