// Kind dispatch of the property-page engine: the handlers of each control kind and the calls that
// route a control's initialisation, value display, changes and window messages to them.
#pragma once

#include <windows.h>

#include <span>

#include "db/db.h"

// The handlers of one control kind; a null slot means the kind does not do that.
struct ControlKind {
  WORD kind;
  // A picture was clicked: advance the value of the control it steps; non-zero = changed.
  DWORD (*step)(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                LPARAM lParam);
  // Binds or fills the control (lists are filled here).
  LONG_PTR (*init)(DriverContext* context, PageRecord* page, ControlRecord* control);
  // Shows the setting's current value in the control.
  DWORD (*show)(DriverContext* context, PageRecord* page, ControlRecord* control);
  // A user change: the WM_COMMAND wParam, or 0x10000 when the engine selected an entry itself.
  DWORD (*changed)(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode, LPARAM data);
  // Any other window message routed to the control; non-zero = handled.
  DWORD (*message)(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                   LPARAM lParam);
  // The procedure that subclasses the control's window; null = not subclassed.
  WNDPROC windowProc;
};

// Change code of a selection the engine made itself.
constexpr WPARAM kChangeBySelection = 0x10000;

// The kind record of a kind number, or null.
const ControlKind* ShtFindControlKind(DWORD kind);
// Puts `kinds` in place of the compiled-in kind table (an empty span restores it); the table must
// outlive its use. For tests that install recording handlers.
void ShtSetControlKindTable(std::span<const ControlKind> kinds);
// Puts `rows` (ended by a row with id 0) in place of the item-size table; null restores it.
void ShtSetControlSizeTable(const ControlSizeRow* rows);

// The modules first (a module that answers WM_INITDIALOG takes the control over: null); then
// subclasses the control's window once with the kind's window procedure (the control record
// becomes the window's GWLP_USERDATA) and runs the kind's init handler. Its result, or null.
LONG_PTR ShtInitControl(DriverContext* context, PageRecord* page, ControlRecord* control);
// Offers WM_PAINT to the modules; unless one answered, the kind's show handler.
DWORD ShtShowControlValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// The kind's changed handler; 0 without one.
DWORD ShtApplyControlChange(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                           LPARAM data);
// The kind's message handler; 0 without one. A left press on a kind-84 slider is dropped.
DWORD ShtDispatchControlMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                               WPARAM wParam, LPARAM lParam);
// WM_COMMAND to one control: the modules first; else, when the command is the control's own,
// ShtApplyControlChange. A non-zero result posts WM_PAINT to the page.
DWORD ShtNotifyControlCommand(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM wParam,
                             LPARAM lParam);
// Any message to one control: nothing for a hidden control or a right press on the preset icon
// list; else the modules, then ShtDispatchControlMessage. A handled message posts WM_PAINT to the
// page, except WM_DRAWITEM and the list and scroll-bar colour messages.
DWORD ShtRouteControlMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                            WPARAM wParam, LPARAM lParam);
// Selects the first combo entry whose item data is `value` and applies it as the engine's own
// selection (ShtApplyControlChange's result); the entry count when none matches, 0 without the
// control.
LONG_PTR ShtSelectComboItemByData(DriverContext* context, PageRecord* page, DWORD controlId, LPARAM value);
// The control's extra block when its type word is `blockType`, else null.
const void* ShtGetControlExtraBlock(const ControlRecord* control, WORD blockType);
// The first item-size row of the control id, or null.
const ControlSizeRow* ShtFindControlItemSize(DWORD controlId);
// Fills the rectangle with a solid colour and outlines it in the same colour; the DC's brush and
// pen come back as they were.
void ShtFillSolidRect(HDC dc, const RECT* rect, COLORREF color);
// The step handler of the picture kinds: stores the next offered value of the control's model
// node after the current one, wrapping; 1 when a value was stored, 0 when none qualifies.
DWORD ShtStepOptionValue(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam, LPARAM lParam);
