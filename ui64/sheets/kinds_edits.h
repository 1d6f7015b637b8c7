// The edit kinds of the property pages: text edits (61, 62), the numeric edit (63), spinners (23,
// 81), sliders (82, and the driver-painted flat slider 84) and the track bar (85). Numbers keep
// their model record's range; lengths (behaviour flag 0x80000000) are stored in 1/1200 inch and
// shown in the display unit (0.1 mm or 1/100 inch). The handlers fit the slots of ControlKind
// (kind_dispatch.h); each answers 1 when it handled the call, else 0.
#pragma once

#include <windows.h>

#include "db/db.h"

// A typed number scaled by `divisor` (10: one decimal, 100: two ...): characters before the first
// digit are skipped (a '-' among them makes it negative), then digits, then after `separator` at
// most as many digits as the divisor has decimals; missing decimals count as 0. No digit: 0. The
// magnitude saturates at 2,147,483,647. `text` may be null (0).
LONG ShtParseDecimalTextWith(const WCHAR* text, LONG divisor, WCHAR separator);
// The same with the display language's separator (',' where it writes a decimal comma).
LONG ShtParseDecimalText(DriverContext* context, const WCHAR* text, LONG divisor);

// The range of the control's Numeric model record: 1 with both outputs set, 0 without a record.
DWORD ShtGetControlNumericRange(const ControlRecord* control, LONG* minimum, LONG* maximum);
// The character class word of the control's String model record: 1 with the word set, 0 without a
// record.
DWORD ShtGetControlStringClass(const ControlRecord* control, WORD* charClass);
// --- Text edits (61, 62) ------------------------------------------------------------------------

// The text limit from the string record (260 at most with behaviour flag 0x400000) or from the
// setting's size; the password character '*' when the record's display class has the Password bit.
LONG_PTR ShtInitTextEdit(DriverContext* context, PageRecord* page, ControlRecord* control);
// Shows the setting's text (multi-line edits: "\n" as line breaks); an edit with a summary block
// (type 4) is left to its feature module.
DWORD ShtShowTextEditValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// EN_CHANGE and EN_UPDATE store the text, cut to what the setting holds; EN_KILLFOCUS trims the
// spaces at both ends (unless behaviour flag 0x800000) and stores and shows the trimmed text.
DWORD ShtOnTextEditChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                          LPARAM data);

// --- Numeric edit (63) --------------------------------------------------------------------------

// The text limit: the record's digits plus its unit text, 6 without a record.
LONG_PTR ShtInitNumericEdit(DriverContext* context, PageRecord* page, ControlRecord* control);
// Formats the value (lengths in the display unit, with one or two decimals) with its unit text,
// leaving the text alone while the user types the stored value.
DWORD ShtShowNumericEditValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// EN_CHANGE stores the typed number (a length out of its storable range is undone by a posted
// backspace); EN_UPDATE fits the text limit to the unit text.
DWORD ShtOnNumericEditChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                             LPARAM data);
// WM_KILLFOCUS: stores the typed number within the record's limits (the custom-size dialogs clamp
// lengths to their display range instead), commits it through the alert road and repaints.
DWORD ShtOnNumericEditKillFocus(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                               WPARAM wParam, LPARAM lParam);

// --- Spinners (23, 81) --------------------------------------------------------------------------

// Range from the record (display units for lengths; -100 to 100 without one; event 46 may replace
// it), then the value.
LONG_PTR ShtInitSpinner(DriverContext* context, PageRecord* page, ControlRecord* control);
DWORD ShtShowSpinnerValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// WM_VSCROLL from the spinner: steps the value within the range and stores it without a check,
// repaints the buddy edit and tells the sheet.
DWORD ShtOnSpinnerScroll(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                        LPARAM lParam);

// --- Sliders (82, 84) and the track bar (85) -----------------------------------------------------

// The record's range (0 to 200 without one), both arrows enabled; a flat slider loses its visual
// style when "uxtheme.dll" is present.
LONG_PTR ShtInitSlider(DriverContext* context, PageRecord* page, ControlRecord* control);
DWORD ShtShowSliderValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// The position (mirrored when a module answers event 58), then the flat painting.
DWORD ShtShowFlatSliderValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// WM_HSCROLL steps, stores and commits the value and refreshes the page; WM_CTLCOLORSCROLLBAR of a
// flat slider with a track picture answers the null brush. WM_LBUTTONDOWN of a flat slider (from
// its subclass procedure; lParam the client point): a press on an arrow shows the pressed-arrow
// popup, whose window goes to the HWND that `wParam` points to (may be 0) and which the caller
// destroys after the drag; a press inside the track shows none.
DWORD ShtOnSliderMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                        LPARAM lParam);
// Paints the flat slider: the track picture, the minus and plus arrow buttons and the thumb (plus on
// the left when `mirrored`). Nothing while the range is empty.
void ShtPaintFlatSlider(DriverContext* context, PageRecord* page, ControlRecord* control, BOOL mirrored);
// The thumb's left edge in the slider's client pixels for a client width, arrow width and
// position within [minimum, maximum] (maximum > minimum).
LONG ShtGetFlatSliderThumbLeft(LONG clientWidth, LONG arrowWidth, LONG position, LONG minimum, LONG maximum);

LONG_PTR ShtInitTrackBar(DriverContext* context, PageRecord* page, ControlRecord* control);
DWORD ShtShowTrackBarValue(DriverContext* context, PageRecord* page, ControlRecord* control);
// WM_HSCROLL from the track bar stores its position without a check.
DWORD ShtOnTrackBarScroll(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                         LPARAM lParam);
