// The list kinds of the property pages: list box (42), combo box (43), owner-drawn list (47),
// owner-drawn combo box (48), check list (49) and the preset icon list (50). Each offers the values
// of its setting's model option as entries whose item data is the value code; values the rules
// disable are left out, values they restrict are listed but refused with the control's message.
// The handlers fit the slots of ControlKind (kind_dispatch.h); each answers 1 when it handled the
// call, else 0.
#pragma once

#include <windows.h>

#include "db/db.h"

// --- Fills (init slot): nothing without a setting; the list is emptied first --------------------

// Kind 42: one entry per offered value, its text the string whose id is the value code.
LONG_PTR ShtFillListFromOptions(DriverContext* context, PageRecord* page, ControlRecord* control);
// Kinds 43 and 48: the same into the combo box, then ShtShowComboValue.
LONG_PTR ShtFillComboFromOptions(DriverContext* context, PageRecord* page, ControlRecord* control);
// Kinds 47 and 49: one entry with an empty text per offered value, then ShtShowListValue.
LONG_PTR ShtFillOwnerDrawList(DriverContext* context, PageRecord* page, ControlRecord* control);
// Kind 50: entries as for kind 42 (each text is the preset's list key), never more than the
// printer has presets, then ShtShowListValue.
LONG_PTR ShtFillPresetIconList(DriverContext* context, PageRecord* page, ControlRecord* control);

// --- Value display (show slot) ------------------------------------------------------------------

// Kind 43: selects the entry of the current value (16-bit settings compare their low 16 bits);
// no entry: no selection.
DWORD ShtShowComboValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// Kind 48: as ShtShowComboValue, but only while the setting carries a change mark, and a value
// without an entry leaves the selection as it is.
DWORD ShtShowOwnerDrawComboValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// The list kinds: selects the entry whose item data is the whole value; none: no selection.
DWORD ShtShowListValue(DriverContext* context, PageRecord* page, ControlRecord* control);

// --- Selection changes (changed slot; `changeCode` is the WM_COMMAND wParam) ----------------------

// Kinds 43 and 48, CBN_SELCHANGE on the current page: a refused entry shows the restriction
// message and selects the old value again; the current value runs the check without storing;
// another value is stored and committed, and event 67 follows a stored change.
DWORD ShtOnComboSelectionChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                                LPARAM data);
// Kinds 42, 47 and 49, LBN_SELCHANGE: as above, but the current value does nothing (0).
DWORD ShtOnListSelectionChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                               LPARAM data);
// Kind 50, LBN_SELCHANGE: applies the chosen preset and stores its value; when the check refuses
// it, every setting comes back, a beep sounds and the first preset is applied instead. The page is
// refreshed with the full re-evaluation. Without memory for the undo copy nothing is applied: a
// beep sounds and the current value's entry is selected again.
DWORD ShtOnPresetIconListChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                                LPARAM data);

// --- Drawing (message slot) ---------------------------------------------------------------------

// Kind 48: WM_DRAWITEM of its entries (closed face and dropped entries): restricted entries in grey
// after the marker picture, entry pictures beside their text.
DWORD ShtDrawComboItem(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                      LPARAM lParam);
// Kinds 47 and 50: WM_CTLCOLORLISTBOX (grey-list brush when grey, else white) as the dialog
// result; kind 47 also WM_DRAWITEM: picture rows (behaviour flag 0x8000000) or the entry's text.
DWORD ShtDrawListItem(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                     LPARAM lParam);
// Kind 49: draws each row's on/off picture and text; the space key (WM_CHAR 32) and WM_LBUTTONUP
// toggle the selected row's setting unless the control is grey, and tell the sheet (PSM_CHANGED).
DWORD ShtOnCheckListMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam);
// Kind 50: WM_DRAWITEM draws a tile with the preset's name and the preview of its settings; the
// settings, their marks and the undo stack are as before afterwards. Other messages: as
// ShtDrawListItem.
DWORD ShtDrawPresetIconItem(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam);

// --- Entry pictures -----------------------------------------------------------------------------

// The picture beside entry `valueCode` of the control: the grey picture while the control is grey
// and the row has one, else the picture; 0 when no row matches.
DWORD ShtGetListEntryPicture(const ControlRecord* control, DWORD valueCode);
// The hover-tip string id of that entry; 0 when none.
DWORD ShtGetListEntryTipId(const ControlRecord* control, DWORD valueCode);

// The text of an owner-drawn entry, drawn from `left`, vertically centred, clipped and opaque; the
// DC's colours come back as they were.
void ShtDrawEntryText(HDC dc, const RECT& rect, LONG left, const WCHAR* text, COLORREF colour, COLORREF background);
// Paints picture `pictureId` centred in `rect` of an entry's DC, over `background`.
void ShtPaintEntryPicture(DriverContext* context, HDC dc, const RECT& rect, DWORD pictureId, COLORREF background);
