// Text and numeric edits, spinners, sliders and the track bar.
#include "sheets/kinds_edits.h"

#include <commctrl.h>
#include <prsht.h>

#include <iterator>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "model/model_blob.h"
#include "sheets/bitmap_paint.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/owner_draw.h"
#include "sheets/page_refresh.h"
#include "store/display_texts.h"

namespace {

constexpr DWORD kTextChars = 1025;
constexpr DWORD kNumberChars = 64;
constexpr DWORD kUnitChars = 16;
constexpr WORD kKindFlatSlider = 84;
constexpr DWORD kFlagCap260 = 0x400000, kFlagKeepBlanks = 0x800000;
constexpr WORD kPasswordDisplay = 0x100;
constexpr ULONG_PTR kChangeMark = 3;
constexpr DWORD kSetDisplayUnit = 171;
constexpr WORD kCustomSizePage = 1017, kCustomSizeInputPage = 1041;
// Module events of these kinds; each record starts with the control.
constexpr DWORD kEventShownValue = 38, kEventTypedValue = 39, kEventHeldValue = 40, kEventModuleValue = 41,
                kEventSpinnerMoved = 43, kEventSpinnerRange = 46, kEventCompareTwoDecimals = 51;
// Display lengths whose 1/1200-inch count no longer fits a signed 32-bit value.
constexpr LONG kMaxMetricWhole = 45455070, kMaxInchWhole = 1789569;
constexpr LONG kSaturated = 0x7FFFFFFF;
// Run-time flag of a control while the engine itself writes its text: the EN_UPDATE and EN_CHANGE
// that a single-line edit sends for it are the engine's echo, not typing, and store nothing.
constexpr DWORD kRuntimeShowingText = 0x4;

// The numeric record of a control's model node, as the edits read it.
struct NumericView {
  bool present = false;
  WORD unitId = 0;     // unit-text string id, 0 = none
  WORD maxDigits = 0;  // digits the user may type
  WORD divisor = 0;    // 10: one decimal, 100: two; 0 or 1: an integer
  WORD pageStep = 0;
  LONG minimum = 0;
  LONG maximum = 0;
};

struct StringView {
  bool present = false;
  LONG maxLength = 0;
  WORD display = 0;  // 0x100 Password, 0x200 ShowCapital, 0x400 ShowSmall
};

bool NodeHasType(const ControlRecord* control, uint16_t type, DescriptionItemNode* node) {
  if (control == nullptr || control->modelNode == nullptr) return false;
  *node = MdlReadRecord<DescriptionItemNode>(control->modelNode);
  return (node->type & 0xFFu) == type && node->values != 0;
}

// The record's numbers in statement order: unit text, default, minimum, maximum, digits, divisor,
// page step.
NumericView NumericOf(const ControlRecord* control) {
  NumericView view;
  DescriptionItemNode node{};
  if (!NodeHasType(control, kMdlTypeNumeric, &node)) return view;
  const auto record = MdlReadRecord<NumericValueRecord>(reinterpret_cast<const void*>(node.values));
  view.present = true;
  view.unitId = WORD(record.extra[0]);
  view.maxDigits = WORD(record.extra[1]);
  view.divisor = WORD(record.extra[2]);
  view.pageStep = WORD(record.extra[3]);
  view.minimum = record.minimum;
  view.maximum = record.maximum;
  return view;
}

StringView StringOf(const ControlRecord* control) {
  StringView view;
  DescriptionItemNode node{};
  if (!NodeHasType(control, kMdlTypeString, &node)) return view;
  const auto record = MdlReadRecord<StringValueRecord>(reinterpret_cast<const void*>(node.values));
  view.present = true;
  view.maxLength = record.maxLength;
  view.display = record.display;
  return view;
}

bool IsGrey(const ControlRecord* control) { return (control->state & 0xC) != 0; }
bool IsHidden(const ControlRecord* control) { return (control->state & 3) == 1; }
bool IsLength(const ControlRecord* control) { return (control->behaviourFlags & kControlFlagDisplayLength) != 0; }

HWND PageWindow(const PageRecord* page) {
  return page != nullptr ? reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]) : nullptr;
}

bool CarriesChangeMark(const ContextSettingItem* item) { return item != nullptr && (item->stateBits & kChangeMark) != 0; }

// Sends a control event whose record is {control, a, b, c}; the record comes back with the
// module's answers.
struct EventRecord {
  ULONG_PTR fields[4];
};
EventRecord SendControlEvent(DriverContext* context, DWORD event, ControlRecord* control, ULONG_PTR a = 0,
                             ULONG_PTR b = 0, ULONG_PTR c = 0) {
  EventRecord record{{reinterpret_cast<ULONG_PTR>(control), a, b, c}};
  CfgSendModuleEvent(context, event, record.fields);
  return record;
}

LONG DisplayDivisor(DriverContext* context) { return CfgIsMetricDisplay(context) ? 10 : 100; }

// The 1/1200-inch value of a typed length (display units).
LONG ParseLength(DriverContext* context, const WCHAR* text) {
  return CfgFromDisplayLength(context, 0, UiParseDecimalText(context, text, DisplayDivisor(context)));
}

// A typed number of the control: a length in the display unit, else with the record's divisor
// (an integer without a record).
LONG ParseTyped(DriverContext* context, const ControlRecord* control, const NumericView& record, const WCHAR* text) {
  if (IsLength(control)) return ParseLength(context, text);
  return UiParseDecimalText(context, text, record.present ? record.divisor : 1);
}

size_t Length(const WCHAR* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

bool SameText(const WCHAR* a, const WCHAR* b) {
  for (; *a != 0 && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

// Writes an edit's text as the engine's own, not the user's (the flag nests with an outer write).
void ShowEditText(ControlRecord* control, const WCHAR* text) {
  const DWORD outer = control->runtimeFlags & kRuntimeShowingText;
  control->runtimeFlags |= kRuntimeShowingText;
  SetWindowTextW(control->window, text);
  control->runtimeFlags = (control->runtimeFlags & ~kRuntimeShowingText) | outer;
}

bool IsShowingText(const ControlRecord* control) { return (control->runtimeFlags & kRuntimeShowingText) != 0; }

void SetTextIfDifferent(ControlRecord* control, const WCHAR* text) {
  WCHAR shown[kTextChars] = {};
  GetWindowTextW(control->window, shown, kTextChars);
  if (!SameText(shown, text)) ShowEditText(control, text);
}

// Appends the record's unit text to `buffer` within `capacity`.
void AppendUnit(DriverContext* context, const NumericView& record, WCHAR* buffer, DWORD capacity) {
  if (record.unitId == 0) return;
  const size_t used = Length(buffer);
  if (used + 1 >= capacity) return;
  WCHAR unit[kUnitChars] = {};
  StoLoadResourceString(context, record.unitId, unit, kUnitChars, FALSE);
  for (size_t i = 0; unit[i] != 0 && used + i + 1 < capacity; ++i) {
    buffer[used + i] = unit[i];
    buffer[used + i + 1] = 0;
  }
}

DWORD UnitLength(DriverContext* context, const NumericView& record) {
  if (record.unitId == 0) return 0;
  WCHAR unit[kUnitChars] = {};
  return StoLoadResourceString(context, record.unitId, unit, kUnitChars, FALSE);
}

// The text a numeric edit shows for `value` (1/1200 inch for a length, else the stored number).
void FormatNumber(DriverContext* context, const ControlRecord* control, const NumericView& record, LONG value,
                  WCHAR* buffer, DWORD capacity) {
  if (IsLength(control))
    StoFormatFixedPoint(buffer, capacity, DisplayDivisor(context), value, context);
  else
    StoFormatFixedPoint(buffer, capacity, record.present ? record.divisor : 1, value, context);
  if (record.present) AppendUnit(context, record, buffer, capacity);
}

LONG Clamp(LONG value, LONG minimum, LONG maximum) {
  return value < minimum ? minimum : (value > maximum ? maximum : value);
}

// Multi-line edits show the two characters "\n" of a stored text as a line break.
void StoredToShown(const WCHAR* stored, WCHAR* shown, DWORD capacity) {
  DWORD o = 0;
  for (const WCHAR* s = stored; *s != 0 && o + 1 < capacity; ++s) {
    if (s[0] == u'\\' && s[1] == u'n') {
      if (o + 2 >= capacity) break;
      shown[o++] = u'\r';
      shown[o++] = u'\n';
      ++s;
    } else {
      shown[o++] = *s;
    }
  }
  shown[o] = 0;
}

// And store a line break as "\n", in place (the text never grows).
void ShownToStored(WCHAR* text) {
  WCHAR* o = text;
  for (const WCHAR* s = text; *s != 0; ++s) {
    if (s[0] == u'\r' && s[1] == u'\n') {
      *o++ = u'\\';
      *o++ = u'n';
      ++s;
    } else {
      *o++ = *s;
    }
  }
  *o = 0;
}

// Cuts `text` to what the setting's field holds with its terminator: whole characters only, each
// measured in the system code page for an ANSI field.
void FitToSetting(const ContextSettingItem* item, WCHAR* text) {
  const DWORD size = CfgTypeWordSize(item->typeWord);
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  if (type == kTypeWideText) {
    const DWORD room = size >= 2 ? size / 2 - 1 : 0;
    if (Length(text) > room) text[room] = 0;
    return;
  }
  const DWORD room = size >= 1 ? size - 1 : 0;
  DWORD used = 0;
  for (size_t i = 0; text[i] != 0; ++i) {
    const int units = (text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] != 0) ? 2 : 1;
    char bytes[8];
    const int n = WideCharToMultiByte(CP_ACP, 0, text + i, units, bytes, sizeof bytes, nullptr, nullptr);
    if (used + DWORD(n > 0 ? n : 1) > room) {
      text[i] = 0;
      return;
    }
    used += DWORD(n > 0 ? n : 1);
    i += size_t(units - 1);
  }
}

bool IsMultiline(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & ES_MULTILINE) != 0; }

// The edit's text as the setting stores it: line breaks as "\n", cut to the field.
void ReadEditText(const ContextSettingItem* item, HWND window, WCHAR* text) {
  text[0] = 0;
  GetWindowTextW(window, text, kTextChars);
  if (IsMultiline(window)) ShownToStored(text);
  FitToSetting(item, text);
}

// The scroll block's steps when it carries a track picture.
const ControlScrollBlock* ScrollBlock(const ControlRecord* control) {
  const auto* block = static_cast<const ControlScrollBlock*>(UiGetControlExtraBlock(control, kBlockScroll));
  return block != nullptr && block->trackPictureId != 0 ? block : nullptr;
}

void GetRange(HWND window, LONG* minimum, LONG* maximum) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  GetScrollInfo(window, SB_CTL, &info);
  *minimum = info.nMin;
  *maximum = info.nMax;
}

bool IsMirrored(DriverContext* context, ControlRecord* control) {
  return SendControlEvent(context, kEventDensityScroll, control).fields[1] != 0;
}

void DrawBar(HDC dc, LONG left, LONG top, LONG right, LONG bottom) {
  RECT bar{left, top, right, bottom};
  FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNTEXT));
}

// An arrow button of the flat slider: a 3-D face with a minus, or a plus.
void DrawArrowButton(DriverContext* context, PageRecord* page, ControlRecord* control, HDC dc, const RECT& r,
                     bool plus, BOOL pressed) {
  UiDrawOwnerButton(context, page, control, nullptr, dc, &r, 2, pressed, FALSE);
  const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  DrawBar(dc, r.left + 3, cy - 1, r.right - 3, cy + 1);
  if (plus) DrawBar(dc, cx - 1, r.top + 4, cx + 1, r.bottom - 4);
}

}  // namespace

LONG UiParseDecimalTextWith(const WCHAR* text, LONG divisor, WCHAR separator) {
  if (text == nullptr) return 0;
  int decimals = 0;
  for (LONG d = divisor; d > 1; d /= 10) ++decimals;
  bool negative = false;
  const WCHAR* p = text;
  for (; *p != 0 && !(*p >= u'0' && *p <= u'9'); ++p)
    if (*p == u'-') negative = true;
  if (*p == 0) return 0;
  // Every step saturates, so that no typed text overflows.
  long long magnitude = 0;
  auto push = [&magnitude](int digit) {
    magnitude = magnitude * 10 + digit;
    if (magnitude > kSaturated) magnitude = kSaturated;
  };
  for (; *p >= u'0' && *p <= u'9'; ++p) push(*p - u'0');
  int typed = 0;
  if (*p == separator)
    for (++p; typed < decimals && *p >= u'0' && *p <= u'9'; ++p, ++typed) push(*p - u'0');
  for (; typed < decimals; ++typed) push(0);
  return LONG(negative ? -magnitude : magnitude);
}

LONG UiParseDecimalText(DriverContext* context, const WCHAR* text, LONG divisor) {
  const bool comma = context != nullptr && CfgIsDecimalCommaLanguage(context);
  return UiParseDecimalTextWith(text, divisor, comma ? u',' : u'.');
}

// --- Text edits --------------------------------------------------------------------------------

LONG_PTR UiInitTextEdit(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  const ContextSettingItem* item = UiGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  const StringView record = StringOf(control);
  if (record.present) {
    LONG limit = record.maxLength;
    if (limit > 260 && (control->behaviourFlags & kFlagCap260) != 0) limit = 260;
    SendMessageW(control->window, EM_LIMITTEXT, WPARAM(limit > 0 ? limit : 0), 0);
    // Any display class with the Password bit hides what is typed, ShowCapital included.
    if ((record.display & kPasswordDisplay) != 0 && SendMessageW(control->window, EM_GETPASSWORDCHAR, 0, 0) != u'*')
      SendMessageW(control->window, EM_SETPASSWORDCHAR, u'*', 0);
  } else {
    const DWORD size = CfgTypeWordSize(item->typeWord);
    const DWORD type = CfgTypeWordValueType(item->typeWord);
    const DWORD limit = type == kTypeWideText || type == 8 ? size / 2 - 1 : size - 1;
    SendMessageW(control->window, EM_LIMITTEXT, WPARAM(size >= 2 ? limit : 1), 0);
  }
  return 1;
}

DWORD UiShowTextEditValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  if (UiGetControlExtraBlock(control, kBlockListOrSummary) != nullptr) return 0;
  const ContextSettingItem* item = UiGetControlSettingItem(context, control);
  WCHAR stored[kTextChars] = {};
  if (item != nullptr && CfgTypeWordClass(item->typeWord) != 0)
    CfgGetSettingText(context, item, stored, kTextChars);
  else
    GetWindowTextW(control->window, stored, kTextChars);
  if (!IsMultiline(control->window)) {
    SetTextIfDifferent(control, stored);
    return 1;
  }
  WCHAR shown[kTextChars] = {};
  StoredToShown(stored, shown, kTextChars);
  SetTextIfDifferent(control, shown);
  return 1;
}

DWORD UiOnTextEditChanged(DriverContext* context, PageRecord*, ControlRecord* control, WPARAM changeCode, LPARAM) {
  if (control == nullptr || control->window == nullptr) return 0;
  if (UiGetControlExtraBlock(control, kBlockListOrSummary) != nullptr) return 0;
  ContextSettingItem* item = UiGetControlSettingItem(context, control);
  if (item == nullptr || CfgTypeWordClass(item->typeWord) == 0) return 0;
  const WORD code = HIWORD(changeCode);
  WCHAR text[kTextChars];
  if (code == EN_CHANGE || code == EN_UPDATE) {
    if (IsShowingText(control)) return 0;
    ReadEditText(item, control->window, text);
    WCHAR stored[kTextChars] = {};
    CfgGetSettingText(context, item, stored, kTextChars);
    // Only a stored text is a change: the page then tells the sheet and refreshes.
    if (SameText(text, stored)) return 0;
    CfgSetSettingText(context, item, text);
    return 1;
  }
  if (code != EN_KILLFOCUS) return 0;
  // Read within the setting's size, as the changes are: a text longer than the field is never
  // stored.
  ReadEditText(item, control->window, text);
  if ((control->behaviourFlags & kFlagKeepBlanks) != 0) return 0;
  const size_t length = Length(text);
  size_t first = 0, end = length;
  while (first < end && text[first] == u' ') ++first;
  while (end > first && text[end - 1] == u' ') --end;
  if (end - first == length) return 0;
  WCHAR trimmed[kTextChars] = {};
  std::copy(text + first, text + end, trimmed);
  CfgSetSettingText(context, item, trimmed);
  WCHAR shown[kTextChars];
  StoredToShown(trimmed, shown, kTextChars);
  ShowEditText(control, IsMultiline(control->window) ? shown : trimmed);
  return 0;
}

// --- Numeric edit ------------------------------------------------------------------------------

LONG_PTR UiInitNumericEdit(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || UiGetControlSettingItem(context, control) == nullptr) return 0;
  const NumericView record = NumericOf(control);
  const DWORD limit = record.present ? record.maxDigits + UnitLength(context, record) : 6;
  SendMessageW(control->window, EM_LIMITTEXT, WPARAM(limit), 0);
  return 1;
}

DWORD UiShowNumericEditValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  ContextSettingItem* item = UiGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  const NumericView record = NumericOf(control);
  const bool length = IsLength(control);
  WCHAR text[kNumberChars] = {};
  GetWindowTextW(control->window, text, kNumberChars);
  // A change of the display unit makes the typed text stale: it counts as empty.
  ContextSettingItem* unit = CfgFindSettingItem(context, kSetDisplayUnit);
  if (CarriesChangeMark(unit)) text[0] = 0;
  const LONG typed = ParseTyped(context, control, record, text);
  LONG stored = LONG(CfgReadOptionValue(context, item));
  const EventRecord shownByModule = SendControlEvent(context, kEventShownValue, control);
  const LONG shown =
      shownByModule.fields[1] != 0 ? CfgFromDisplayLength(context, 0, LONG(shownByModule.fields[1])) : stored;
  bool current = false;
  if (length && !CfgIsMetricDisplay(context) && SendControlEvent(context, kEventCompareTwoDecimals, control).fields[1] != 0)
    current = UiParseDecimalText(context, text, 100) == CfgToDisplayLength(context, 0, stored);
  const bool focused = GetFocus() == control->window;
  if ((text[0] != 0 || focused) && (!CarriesChangeMark(item) || focused) && (typed == shown || current)) return 1;

  LONG value = shown;
  if (length) {
    if (record.present && text[0] == 0 && !IsHidden(control)) {
      const LONG limited = Clamp(stored, record.minimum, record.maximum);
      if (limited != stored) CfgWriteOptionValue(context, item, ULONG_PTR(limited));
      stored = limited;
    }
    LONG display = CfgToDisplayLength(context, 0, stored);
    LONG low = 0, high = 0;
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

DWORD UiOnNumericEditChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                             LPARAM) {
  if (control == nullptr || control->window == nullptr || IsHidden(control)) return 0;
  ContextSettingItem* item = UiGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  const NumericView record = NumericOf(control);
  WCHAR text[kNumberChars] = {};
  GetWindowTextW(control->window, text, kNumberChars);
  const WORD code = HIWORD(changeCode);
  if (code == EN_UPDATE) {
    if (!record.present || record.unitId == 0) return 0;
    WCHAR unit[kUnitChars] = {};
    const DWORD unitLength = StoLoadResourceString(context, record.unitId, unit, kUnitChars, FALSE);
    const size_t textLength = Length(text);
    const bool endsWithUnit = unitLength != 0 && textLength >= unitLength && SameText(text + textLength - unitLength, unit);
    SendMessageW(control->window, EM_LIMITTEXT, WPARAM(record.maxDigits + (endsWithUnit ? unitLength : 0)), 0);
    return 0;
  }
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  if (code != EN_CHANGE || IsShowingText(control) || type < kTypeS8 || type > kTypeU32) return 0;
  const LONG stored = LONG(CfgReadOptionValue(context, item));
  LONG value = 0;
  if (IsLength(control)) {
    const LONG divisor = DisplayDivisor(context);
    const LONG display = UiParseDecimalText(context, text, divisor);
    const LONG whole = display / divisor;
    value = CfgFromDisplayLength(context, 0, display);
    const bool tooLarge = (type == kTypeS16 && value > 0x7FFF) || (type == kTypeU16 && value > 0xFFFF) ||
                          whole > (divisor == 10 ? kMaxMetricWhole : kMaxInchWhole);
    if (display < 0 || value < 0 || tooLarge) {
      PostMessageW(control->window, WM_CHAR, 8, 0);
      return 0;
    }
    if (display == CfgToDisplayLength(context, 0, stored)) return 0;
  } else {
    value = UiParseDecimalText(context, text, record.present ? record.divisor : 1);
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

DWORD UiOnNumericEditKillFocus(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM,
                               LPARAM) {
  if (control == nullptr || control->window == nullptr || message != WM_KILLFOCUS) return 0;
  ContextSettingItem* item = UiGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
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
      FormatNumber(context, control, record, CfgToDisplayLength(context, 0, value), formatted, 32);
      typed = SameText(text, formatted) ? value : ParseLength(context, text);
    } else {
      typed = UiParseDecimalText(context, text, record.divisor);
    }
    // Past the record's limits nothing is stored as typed; the custom-size dialogs keep their own
    // clamp to the display range below.
    if (!customSize) typed = Clamp(typed, record.minimum, record.maximum);
    const EventRecord held = SendControlEvent(context, kEventHeldValue, control);
    const bool moduleGave = held.fields[1] != 0;
    const LONG before = moduleGave ? CfgFromDisplayLength(context, 0, LONG(held.fields[1])) : value;
    if (typed != before) {
      if (moduleGave) SendControlEvent(context, kEventModuleValue, control, ULONG_PTR(LONG_PTR(typed)));
      CfgWriteOptionValue(context, item, ULONG_PTR(LONG_PTR(typed)));
      value = typed;
    }
  }
  // The commit hands on what the edit held before the user typed: a refused alert restores it.
  ULONG_PTR before = ULONG_PTR(LONG_PTR(value));
  if (page != nullptr && page->runtime[kPageRuntimeTypedEdit] == control->controlId) {
    before = page->runtime[kPageRuntimeValueBeforeTyping];
    page->runtime[kPageRuntimeTypedEdit] = 0;
  }
  UiCommitControlValue(context, page, control, before, 0);
  if (length && customSize) {
    const LONG stored = LONG(CfgReadOptionValue(context, item));
    const LONG display = CfgToDisplayLength(context, 0, stored);
    LONG low = 0, high = 0;
    if (CfgGetControlRangeInDisplayUnits(context, control, &low, &high) != 0 && (display < low || display > high)) {
      const LONG end = CfgFromDisplayLength(context, 0, display < low ? low : high);
      SendControlEvent(context, kEventModuleValue, control, ULONG_PTR(LONG_PTR(end)));
      CfgWriteOptionValue(context, item, ULONG_PTR(LONG_PTR(end)));
    }
  }
  UiShowNumericEditValue(context, page, control);
  InvalidateRect(control->window, nullptr, TRUE);
  return 0;
}

// --- Spinners ----------------------------------------------------------------------------------

LONG_PTR UiInitSpinner(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || UiGetControlSettingItem(context, control) == nullptr) return 0;
  const NumericView record = NumericOf(control);
  LONG minimum = -100, maximum = 100;
  if (record.present) {
    minimum = record.minimum;
    maximum = record.maximum;
  }
  if (IsLength(control)) CfgGetControlRangeInDisplayUnits(context, control, &minimum, &maximum);
  const EventRecord range = SendControlEvent(context, kEventSpinnerRange, control, ULONG_PTR(LONG_PTR(maximum)),
                                             ULONG_PTR(LONG_PTR(minimum)));
  if (range.fields[3] == 1) {
    maximum = LONG(range.fields[1]);
    minimum = LONG(range.fields[2]);
  }
  SendMessageW(control->window, SBM_SETRANGE, WPARAM(minimum), LPARAM(maximum));
  UiShowSpinnerValue(context, page, control);
  return 1;
}

DWORD UiShowSpinnerValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  LONG position = LONG(UiGetControlSettingValue(context, control));
  if (IsLength(control)) {
    LONG minimum = 0, maximum = 0, low = 0, high = 0;
    SendMessageW(control->window, SBM_GETRANGE, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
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

DWORD UiOnSpinnerScroll(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (control == nullptr || control->window == nullptr || message != WM_VSCROLL) return 0;
  if (reinterpret_cast<HWND>(lParam) != control->window || IsGrey(control)) return 0;
  ContextSettingItem* item = UiGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  const ControlScrollBlock* block = ScrollBlock(control);
  const LONG pageStep = block != nullptr ? block->pageStep : 0;
  LONG minimum = 0, maximum = 0;
  SendMessageW(control->window, SBM_GETRANGE, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
  LONG position = LONG(SendMessageW(control->window, SBM_GETPOS, 0, 0));
  switch (LOWORD(wParam)) {
    case SB_LINEUP: ++position; break;
    case SB_LINEDOWN: --position; break;
    case SB_PAGEUP: position += pageStep; break;
    case SB_PAGEDOWN: position -= pageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = SHORT(HIWORD(wParam)); break;
    default: break;
  }
  position = Clamp(position, minimum, maximum);
  SendMessageW(control->window, SBM_SETPOS, WPARAM(position), TRUE);
  LONG value = position;
  if (IsLength(control)) {
    SendControlEvent(context, kEventSpinnerMoved, control, ULONG_PTR(LONG_PTR(position)));
    value = CfgFromDisplayLength(context, 0, position);
  }
  // No check here: the buddy's loss of focus commits the value.
  CfgWriteOptionValue(context, item, ULONG_PTR(LONG_PTR(value)));
  if (control->partner != 0)
    if (const ControlRecord* buddy = CfgFindControlById(context, page, DWORD(WORD(control->partner))))
      if (buddy->window != nullptr) PostMessageW(buddy->window, WM_PAINT, 0, 0);
  if (HWND window = PageWindow(page)) SendMessageW(GetParent(window), PSM_CHANGED, reinterpret_cast<WPARAM>(window), 0);
  return 1;
}

// --- Sliders -----------------------------------------------------------------------------------

DWORD UiGetControlNumericRange(const ControlRecord* control, LONG* minimum, LONG* maximum) {
  const NumericView record = NumericOf(control);
  if (!record.present || minimum == nullptr || maximum == nullptr) return 0;
  *minimum = record.minimum;
  *maximum = record.maximum;
  return 1;
}

DWORD UiGetControlStringClass(const ControlRecord* control, WORD* charClass) {
  DescriptionItemNode node{};
  if (charClass == nullptr || !NodeHasType(control, kMdlTypeString, &node)) return 0;
  *charClass = MdlReadRecord<StringValueRecord>(reinterpret_cast<const void*>(node.values)).charClass;
  return 1;
}

LONG_PTR UiInitSlider(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || UiGetControlSettingItem(context, control) == nullptr) return 0;
  const NumericView record = NumericOf(control);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  info.nMin = record.present ? record.minimum : 0;
  info.nMax = record.present ? record.maximum : 200;
  SetScrollInfo(control->window, SB_CTL, &info, FALSE);
  EnableScrollBar(control->window, SB_CTL, ESB_ENABLE_BOTH);
  if (control->kind == kKindFlatSlider) {
    // The driver paints this slider itself: the visual style would paint over it. Without the
    // theme library there is no style to remove.
    if (HMODULE theme = LoadLibraryW(u"uxtheme.dll")) {
      using SetThemeProc = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
      if (auto set = reinterpret_cast<SetThemeProc>(GetProcAddress(theme, "SetWindowTheme")))
        set(control->window, u" ", u" ");
      FreeLibrary(theme);
    }
  }
  return 1;
}

DWORD UiShowSliderValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || UiGetControlSettingItem(context, control) == nullptr) return 0;
  SendMessageW(control->window, SBM_SETPOS, WPARAM(LONG(UiGetControlSettingValue(context, control))), TRUE);
  if (IsGrey(control)) EnableWindow(control->window, FALSE);
  return 1;
}

DWORD UiShowFlatSliderValue(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || UiGetControlSettingItem(context, control) == nullptr) return 0;
  LONG position = LONG(UiGetControlSettingValue(context, control));
  const bool mirrored = IsMirrored(context, control);
  if (mirrored) {
    LONG minimum = 0, maximum = 0;
    GetRange(control->window, &minimum, &maximum);
    position = Clamp(maximum - position, minimum, maximum);
  }
  SendMessageW(control->window, SBM_SETPOS, WPARAM(position), TRUE);
  if (IsGrey(control)) EnableWindow(control->window, FALSE);
  UiPaintFlatSlider(context, page, control, mirrored ? TRUE : FALSE);
  return 1;
}

namespace {

// A press on a flat slider's arrow: the pressed button over that arrow, in a popup of its own.
HWND ShowPressedArrow(DriverContext* context, PageRecord* page, ControlRecord* control, LPARAM point) {
  RECT client{};
  GetClientRect(control->window, &client);
  const LONG arrow = GetSystemMetrics(SM_CXHSCROLL);
  const LONG x = SHORT(LOWORD(point));
  const bool left = x < arrow, right = x >= client.right - arrow;
  if (!left && !right) return nullptr;
  POINT origin{left ? 0 : client.right - arrow, 0};
  ClientToScreen(control->window, &origin);
  HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW, u"STATIC", u"", WS_POPUP, origin.x, origin.y,
                               arrow, client.bottom, PageWindow(page), nullptr, nullptr, nullptr);
  if (popup == nullptr) return nullptr;
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  const bool mirrored = IsMirrored(context, control);
  const bool plus = left == mirrored;  // the arrow that increases the value
  if (HDC dc = GetDC(popup)) {
    DrawArrowButton(context, page, control, dc, RECT{0, 0, arrow, client.bottom}, plus, TRUE);
    ReleaseDC(popup, dc);
  }
  return popup;
}

}  // namespace

DWORD UiOnSliderMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (control == nullptr || control->window == nullptr) return 0;
  if (message == WM_CTLCOLORSCROLLBAR) {
    if (control->kind != kKindFlatSlider || reinterpret_cast<HWND>(lParam) != control->window ||
        ScrollBlock(control) == nullptr)
      return 0;
    if (HWND window = PageWindow(page))
      SetWindowLongPtrW(window, DWLP_MSGRESULT, reinterpret_cast<LONG_PTR>(GetStockObject(NULL_BRUSH)));
    return 1;
  }
  if (message == WM_LBUTTONDOWN) {
    if (control->kind != kKindFlatSlider) return 0;
    HWND popup = ShowPressedArrow(context, page, control, lParam);
    if (auto* slot = reinterpret_cast<HWND*>(wParam))
      *slot = popup;
    else if (popup != nullptr)
      DestroyWindow(popup);
    return popup != nullptr ? 1 : 0;
  }
  if (message != WM_HSCROLL || reinterpret_cast<HWND>(lParam) != control->window || IsGrey(control)) return 0;
  if (UiGetControlSettingItem(context, control) == nullptr) return 0;
  const ControlScrollBlock* block = ScrollBlock(control);
  const LONG lineStep = block != nullptr ? block->lineStep : 1, pageStep = block != nullptr ? block->pageStep : 10;
  LONG minimum = 0, maximum = 0;
  GetRange(control->window, &minimum, &maximum);
  LONG position = LONG(SendMessageW(control->window, SBM_GETPOS, 0, 0));
  switch (LOWORD(wParam)) {
    case SB_LINELEFT: position -= lineStep; break;
    case SB_LINERIGHT: position += lineStep; break;
    case SB_PAGELEFT: position -= pageStep; break;
    case SB_PAGERIGHT: position += pageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = SHORT(HIWORD(wParam)); break;
    case SB_LEFT: position -= 1; break;
    case SB_RIGHT: position += 1; break;
    default: break;
  }
  position = Clamp(position, minimum, maximum);
  SendMessageW(control->window, SBM_SETPOS, WPARAM(position), TRUE);
  const LONG value = IsMirrored(context, control) ? maximum - position : position;
  UiStoreAndCommitControlValue(context, page, control, ULONG_PTR(LONG_PTR(value)));
  UiRefreshPage(context, page, 0);
  return 1;
}

LONG UiGetFlatSliderThumbLeft(LONG clientWidth, LONG arrowWidth, LONG position, LONG minimum, LONG maximum) {
  const LONG track = clientWidth - 2 * arrowWidth;
  if (maximum <= minimum) return arrowWidth;
  return arrowWidth + LONG((long long)(track - arrowWidth) * (position - minimum) / (maximum - minimum));
}

void UiPaintFlatSlider(DriverContext* context, PageRecord* page, ControlRecord* control, BOOL mirrored) {
  if (control == nullptr || control->window == nullptr) return;
  LONG minimum = 0, maximum = 0;
  GetRange(control->window, &minimum, &maximum);
  if (maximum <= minimum) return;
  HDC dc = UiGetPaintDC(context, control->window);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(control->window, &client);
  const LONG arrow = GetSystemMetrics(SM_CXHSCROLL);
  const LONG position = Clamp(LONG(SendMessageW(control->window, SBM_GETPOS, 0, 0)), minimum, maximum);
  if (const ControlScrollBlock* block = ScrollBlock(control); block != nullptr && !UiIsPaletteDisplay()) {
    RECT track{arrow, 0, client.right - arrow, client.bottom};
    UiPaintBitmap(context, nullptr, dc, &track, 0, 0, UiPictureById(block->trackPictureId), kPictureOpaque, TRUE);
  }
  DrawArrowButton(context, page, control, dc, RECT{0, 0, arrow, client.bottom}, mirrored != FALSE, FALSE);
  DrawArrowButton(context, page, control, dc, RECT{client.right - arrow, 0, client.right, client.bottom},
                  mirrored == FALSE, FALSE);
  const LONG thumb = UiGetFlatSliderThumbLeft(client.right, arrow, position, minimum, maximum);
  const RECT face{thumb, 0, thumb + arrow, client.bottom};
  UiDrawOwnerButton(context, page, control, nullptr, dc, &face, 2, FALSE, GetFocus() == control->window);
  UiReleasePaintDC(context, control->window, dc);
}

// --- Track bar ---------------------------------------------------------------------------------

LONG_PTR UiInitTrackBar(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || UiGetControlSettingItem(context, control) == nullptr) return 0;
  const NumericView record = NumericOf(control);
  const WORD minimum = record.present ? WORD(record.minimum) : 0;
  const WORD maximum = record.present ? WORD(record.maximum) : 200;
  SendMessageW(control->window, TBM_SETRANGE, FALSE, MAKELONG(minimum, maximum));
  UiShowTrackBarValue(context, page, control);
  return 1;
}

DWORD UiShowTrackBarValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  SendMessageW(control->window, TBM_SETPOS, TRUE, LPARAM(LONG(UiGetControlSettingValue(context, control))));
  return 1;
}

DWORD UiOnTrackBarScroll(DriverContext* context, PageRecord*, ControlRecord* control, UINT message, WPARAM,
                         LPARAM lParam) {
  if (control == nullptr || control->window == nullptr || message != WM_HSCROLL) return 0;
  if (reinterpret_cast<HWND>(lParam) != control->window) return 0;
  ContextSettingItem* item = UiGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  CfgWriteOptionValue(context, item, ULONG_PTR(LONG_PTR(LONG(SendMessageW(control->window, TBM_GETPOS, 0, 0)))));
  return 1;
}
