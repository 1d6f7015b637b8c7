// The numeric edit and the spinners.
#include "core/settings_units.h"
#include "sheets/kinds_edits.h"
#include "sheets/kinds_edits-private.h"
#include "model/model_eval.h"
#include "sheets/ui_rules.h"
#include "text/wide_text.h"

using namespace edit_kinds;

namespace {

// True when the model has an alert for the edit's item: its rules judge a typed number, so the
// edit stores it as typed and leaves refusing it to the alert.
bool HasModelAlert(DriverContext* context, const ControlRecord* control) {
  // An item without a rule counts as having no alert, so ShtOnNumericEditKillFocus clamps its
  // typed number to the record's limits.
  const ItemRule* rule = MdlGetNodeRule(ShtGetControlNode(context, control));
  return rule != nullptr && MdlReadRecord<ItemRule>(rule).alerts != 0;
}

}  // namespace

// --- Numeric edit ------------------------------------------------------------------------------

LONG_PTR ShtInitNumericEdit(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr) return 0;
  const NumericView record = NumericOf(control);
  // The limit leaves room for the digits and the unit after them: 5 digits and a unit of 3
  // characters allow 8. Without a numeric record the limit is 6 characters.
  const DWORD limit = record.present ? record.maxDigits + UnitLength(context, record) : 6;
  SendMessageW(control->window, EM_LIMITTEXT, WPARAM(limit), 0);
  return 1;
}

// Rewrites the edit from the stored value unless its text already stands for that value. Leaving
// the text alone counts as success too: 0 is returned only when the control, its window or its
// setting item is missing.
DWORD ShtShowNumericEditValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  const NumericView record = NumericOf(control);
  const bool length = IsLength(control);
  WCHAR text[kNumberChars] = {};
  GetWindowTextW(control->window, text, kNumberChars);
  // A change of the display unit makes the typed text stale: it counts as empty.
  ContextSettingItem* unit = CfgFindSettingItem(context, kSetDspUnit);
  if (CarriesChangeMark(unit)) text[0] = 0;
  const LONG typed = ParseTyped(context, control, record, text);
  LONG stored = LONG(CfgReadOptionValue(context, item));
  // A 0 in fields[1] means the module has no value of its own, and the stored one is used. Any
  // other answer is a display length and is converted first, so that it can be compared with the
  // typed number.
  const EventRecord shownByModule = SendControlEvent(context, kEventShownValue, control);
  const LONG shown =
      shownByModule.fields[1] != 0 ? CfgFromDisplayLength(context, 0, LONG(shownByModule.fields[1])) : stored;
  bool current = false;
  // In inches many stored lengths share one two-decimal text, so an exact comparison could call a
  // correct text stale. When the module asks for it, the text is compared in hundredths with the
  // converted stored value.
  if (length && !CfgIsMetricDisplay(context) && SendControlEvent(context, kEventCompareTwoDecimals, control).fields[1] != 0)
    current = ShtParseDecimalText(context, text, 100) == CfgToDisplayLength(context, 0, stored);
  const bool focused = GetFocus() == control->window;
  // While the edit has the focus, a text of equal value is never reformatted under the caret, even
  // if it is empty or the item carries a change mark. Without the focus, an empty text or a marked
  // item forces a rewrite.
  if ((text[0] != 0 || focused) && (!CarriesChangeMark(item) || focused) && (typed == shown || current)) return 1;

  LONG value = shown;
  if (length) {
    // An empty text here means a first display or a changed unit. Only then is the stored length
    // brought within the record's limits and written back; a hidden edit leaves the setting as it
    // is.
    if (record.present && text[0] == 0 && !IsHidden(control)) {
      const LONG limited = Clamp(stored, record.minimum, record.maximum);
      if (limited != stored) CfgWriteOptionValue(context, item, ULONG_PTR(limited));
      stored = limited;
    }
    LONG display = CfgToDisplayLength(context, 0, stored);
    LONG low = 0, high = 0;
    // Conversion can round a permitted length just past the end of the display range. With low at
    // 100, a stored minimum that converts to 99 is shown as 100. A stored value outside the
    // record's limits is not adjusted, so the user sees it as it is.
    if (record.present && CfgGetControlRangeInDisplayUnits(context, control, &low, &high) != 0) {
      if (stored >= record.minimum && display < low) display = low;
      if (stored <= record.maximum && display > high) display = high;
    }
    value = display;
  }
  WCHAR formatted[kNumberChars] = {};
  FormatNumber(context, control, record, value, formatted, kNumberChars);
  SetTextIfDifferent(control, formatted);
  return 1;
}

// Answers two notifications: EN_UPDATE only adjusts the text limit, EN_CHANGE stores the number at
// each keystroke. The result is 1 only when a new value was written.
DWORD ShtOnNumericEditChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                             LPARAM) {
  if (control == nullptr || control->window == nullptr || IsHidden(control)) return 0;
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  const NumericView record = NumericOf(control);
  WCHAR text[kNumberChars] = {};
  GetWindowTextW(control->window, text, kNumberChars);
  const WORD code = HIWORD(changeCode);
  if (code == EN_UPDATE) {
    if (!record.present || record.unitId == 0) return 0;
    WCHAR unit[kUnitChars] = {};
    const DWORD unitLength = StoLoadResourceString(context, record.unitId, unit, kUnitChars, FALSE);
    const size_t textLength = wide::Length(text);
    // The length test comes first because the comparison starts unitLength characters before the
    // end of the text, which would lie ahead of the buffer for a shorter one.
    const bool endsWithUnit = unitLength != 0 && textLength >= unitLength && wide::Same(text + textLength - unitLength, unit);
    // With 5 digits and a unit of 3 characters the limit is 8 while the unit ends the text and 5
    // once it is deleted; otherwise the freed places could be filled with digits.
    SendMessageW(control->window, EM_LIMITTEXT, WPARAM(record.maxDigits + (endsWithUnit ? unitLength : 0)), 0);
    return 0;
  }
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  // Text the driver sets itself also raises EN_CHANGE and must not be stored as typing. The type
  // test relies on the integer types being numbered in one run from kTypeS8 to kTypeU32.
  if (code != EN_CHANGE || IsShowingText(control) || type < kTypeS8 || type > kTypeU32) return 0;
  const LONG stored = LONG(CfgReadOptionValue(context, item));
  LONG value = 0;
  if (IsLength(control)) {
    const LONG divisor = DisplayDivisor(context);
    const LONG display = ShtParseDecimalText(context, text, divisor);
    // Display lengths are counted in parts of the unit, so 2105 with a divisor of 10 is 210 whole
    // units; the decimals do not count towards the maximum.
    const LONG whole = display / divisor;
    value = CfgFromDisplayLength(context, 0, display);
    const bool tooLarge = (type == kTypeS16 && value > 0x7FFF) || (type == kTypeU16 && value > 0xFFFF) ||
                          whole > (divisor == 10 ? kMaxMetricWhole : kMaxInchWhole);
    // (The stored value cannot be negative: the conversion clamps a negative length at 0.)
    if (display < 0 || tooLarge) {
      // Character 8 is a backspace, which takes back the last character typed. It is posted so
      // that the edit finishes the current keystroke first; the shorter text then arrives here as
      // a new EN_CHANGE. Nothing is stored for the refused text.
      PostMessageW(control->window, WM_CHAR, 8, 0);
      return 0;
    }
    // The comparison is made in display units because several stored lengths can show the same
    // text. Storing the converted text would replace the exact length with a rounded one.
    if (display == CfgToDisplayLength(context, 0, stored)) return 0;
  } else {
    value = ShtParseDecimalText(context, text, record.present ? record.divisor : 1);
  }
  if (value == stored) return 0;
  // The first stored keystroke keeps what the edit held before, for an alert that undoes the typing.
  if (page != nullptr && page->runtime[kPageRuntimeTypedEdit] != control->controlId) {
    page->runtime[kPageRuntimeTypedEdit] = control->controlId;
    page->runtime[kPageRuntimeValueBeforeTyping] = ULONG_PTR(LONG_PTR(stored));
  }
  SendControlEvent(context, kEventTypedValue, control, ULONG_PTR(LONG_PTR(value)));
  CfgWriteOptionValue(context, item, ULONG_PTR(LONG_PTR(value)));
  return 1;
}

// Settles the typed text, stores it, commits it with the value from before the typing, and finally
// shows the result again. The order matters: the commit must see the settled number, and the
// display must follow whatever the commit leaves.
DWORD ShtOnNumericEditKillFocus(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM,
                               LPARAM) {
  if (control == nullptr || control->window == nullptr || message != WM_KILLFOCUS) return 0;
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  // The answer to this edit's alert is being carried out: what it shows is no new typing.
  if ((control->runtimeFlags & kControlRuntimeFinishingAlert) != 0) {
    ShtShowNumericEditValue(context, page, control);
    return 0;
  }
  const NumericView record = NumericOf(control);
  const bool length = IsLength(control);
  const bool customSize = page != nullptr && (page->pageId == kCustomSizePage || page->pageId == kCustomSizeInputPage);
  LONG value = LONG(CfgReadOptionValue(context, item));
  if (record.present) {
    WCHAR text[kNumberChars] = {};
    GetWindowTextW(control->window, text, kNumberChars);
    LONG typed = 0;
    if (length) {
      WCHAR formatted[kNumberChars] = {};
      // A text that is exactly what the stored length formats to was not edited, so the stored
      // length is kept. Parsing the rounded text could give a slightly different one.
      FormatNumber(context, control, record, CfgToDisplayLength(context, 0, value), formatted, 32);
      typed = wide::Same(text, formatted) ? value : ParseLength(context, text);
    } else {
      typed = ShtParseDecimalText(context, text, record.divisor);
    }
    // Without an alert of its own, a number past the record's limits is kept within them; the
    // custom-size dialogs keep their own clamp to the display range below.
    if (!customSize && !HasModelAlert(context, control)) typed = Clamp(typed, record.minimum, record.maximum);
    const EventRecord held = SendControlEvent(context, kEventHeldValue, control);
    const bool moduleGave = held.fields[1] != 0;
    // The typed number is compared with the module's held value when there is one, otherwise with
    // the stored one. If it differs, the module is told first and the item written after it.
    const LONG before = moduleGave ? CfgFromDisplayLength(context, 0, LONG(held.fields[1])) : value;
    if (typed != before) {
      if (moduleGave) SendControlEvent(context, kEventModuleValue, control, ULONG_PTR(LONG_PTR(typed)));
      CfgWriteOptionValue(context, item, ULONG_PTR(LONG_PTR(typed)));
      value = typed;
    }
  }
  // The commit hands on what the edit held before the user typed: a refused alert restores it.
  ULONG_PTR before = ULONG_PTR(LONG_PTR(value));
  // Without a note for this edit, the value from before equals the one being committed. Clearing
  // the note lets the next typing record a new starting value.
  if (page != nullptr && page->runtime[kPageRuntimeTypedEdit] == control->controlId) {
    before = page->runtime[kPageRuntimeValueBeforeTyping];
    page->runtime[kPageRuntimeTypedEdit] = 0;
  }
  ShtCommitControlValue(context, page, control, before, 0);
  if (length && customSize) {
    // The item is read again because the commit may have changed it.
    const LONG stored = LONG(CfgReadOptionValue(context, item));
    const LONG display = CfgToDisplayLength(context, 0, stored);
    LONG low = 0, high = 0;
    if (CfgGetControlRangeInDisplayUnits(context, control, &low, &high) != 0 && (display < low || display > high)) {
      // The nearer end of the range replaces a length outside it: with a range of 500 to 3000, a
      // display length of 3200 is stored as 3000 converted back.
      const LONG end = CfgFromDisplayLength(context, 0, display < low ? low : high);
      SendControlEvent(context, kEventModuleValue, control, ULONG_PTR(LONG_PTR(end)));
      CfgWriteOptionValue(context, item, ULONG_PTR(LONG_PTR(end)));
    }
  }
  ShtShowNumericEditValue(context, page, control);
  InvalidateRect(control->window, nullptr, TRUE);
  return 0;
}

// --- Spinners ----------------------------------------------------------------------------------

LONG_PTR ShtInitSpinner(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr) return 0;
  const NumericView record = NumericOf(control);
  LONG minimum = -100, maximum = 100;
  if (record.present) {
    minimum = record.minimum;
    maximum = record.maximum;
  }
  // A length spinner counts in display units, so its range has to be in them as well.
  if (IsLength(control)) CfgGetControlRangeInDisplayUnits(context, control, &minimum, &maximum);
  const EventRecord range = SendControlEvent(context, kEventSpinnerRange, control, ULONG_PTR(LONG_PTR(maximum)),
                                             ULONG_PTR(LONG_PTR(minimum)));
  // The module gets the range as maximum, then minimum, and a 1 in fields[3] says that its answer
  // in the same order replaces both ends.
  if (range.fields[3] == 1) {
    maximum = LONG(range.fields[1]);
    minimum = LONG(range.fields[2]);
  }
  SendMessageW(control->window, SBM_SETRANGE, WPARAM(minimum), LPARAM(maximum));
  ShtShowSpinnerValue(context, page, control);
  return 1;
}

DWORD ShtShowSpinnerValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  LONG position = LONG(ShtGetControlSettingValue(context, control));
  if (IsLength(control)) {
    LONG minimum = 0, maximum = 0, low = 0, high = 0;
    SendMessageW(control->window, SBM_GETRANGE, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
    // The display unit may have changed since the range was set. The new range has to be in place
    // before the position, which is in the new unit.
    if (CfgGetControlRangeInDisplayUnits(context, control, &low, &high) != 0 && (low != minimum || high != maximum))
      SendMessageW(control->window, SBM_SETRANGE, WPARAM(low), LPARAM(high));
    position = CfgToDisplayLength(context, 0, position);
  }
  SendMessageW(control->window, SBM_SETPOS, WPARAM(position), TRUE);
  if (IsGrey(control)) {
    EnableScrollBar(control->window, SB_CTL, ESB_DISABLE_BOTH);
    EnableWindow(control->window, FALSE);
  }
  return 1;
}

DWORD ShtOnSpinnerScroll(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (control == nullptr || control->window == nullptr || message != WM_VSCROLL) return 0;
  // The page's scroll messages name their scroll bar in lParam, so those of other controls are
  // turned away here.
  if (reinterpret_cast<HWND>(lParam) != control->window || IsGrey(control)) return 0;
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  const ControlScrollBlock* block = ScrollBlock(control);
  const LONG pageStep = block != nullptr ? block->pageStep : 0;
  LONG minimum = 0, maximum = 0;
  SendMessageW(control->window, SBM_GETRANGE, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
  LONG position = LONG(SendMessageW(control->window, SBM_GETPOS, 0, 0));
  switch (LOWORD(wParam)) {
    // Up raises the value, the reverse of an ordinary vertical scroll bar, where a line up lowers
    // the position.
    case SB_LINEUP: ++position; break;
    case SB_LINEDOWN: --position; break;
    case SB_PAGEUP: position += pageStep; break;
    case SB_PAGEDOWN: position -= pageStep; break;
    case SB_THUMBPOSITION:
    // The thumb position comes as 16 bits and is read as signed: 0xFFF6 is -10, not 65526.
    case SB_THUMBTRACK: position = SHORT(HIWORD(wParam)); break;
    default: break;
  }
  position = Clamp(position, minimum, maximum);
  SendMessageW(control->window, SBM_SETPOS, WPARAM(position), TRUE);
  LONG value = position;
  if (IsLength(control)) {
    // The module is given the position in display units, before it is converted for storing.
    SendControlEvent(context, kEventSpinnerMoved, control, ULONG_PTR(LONG_PTR(position)));
    value = CfgFromDisplayLength(context, 0, position);
  }
  // No check here: the buddy's loss of focus commits the value.
  CfgWriteOptionValue(context, item, ULONG_PTR(LONG_PTR(value)));
  // A partner of 0 means there is no buddy edit; otherwise its low 16 bits are the buddy's control
  // id.
  if (control->partner != 0)
    if (const ControlRecord* buddy = CfgFindControlById(context, page, DWORD(WORD(control->partner))))
      if (buddy->window != nullptr) PostMessageW(buddy->window, WM_PAINT, 0, 0);
  // PSM_CHANGED tells the property sheet, the parent of the page window, that the page has unsaved
  // changes, which enables its Apply button.
  if (HWND window = ShtPageWindow(page)) SendMessageW(GetParent(window), PSM_CHANGED, reinterpret_cast<WPARAM>(window), 0);
  return 1;
}
