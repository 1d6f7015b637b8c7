// What the edit kinds' source files share: the model records as the edits read them, the
// module events of these kinds, and the text and number helpers. Private to those files.
#pragma once

#include <commctrl.h>
#include <prsht.h>

#include <iterator>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "model/model_blob.h"
#include "sheets/bitmap_paint.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/owner_draw.h"
#include "sheets/page_records.h"
#include "sheets/page_refresh.h"
#include "sheets/value_change.h"
#include "store/display_texts.h"
#include "text/wide_text.h"

namespace edit_kinds {

constexpr DWORD kTextChars = 1025;
constexpr DWORD kNumberChars = 64;
constexpr DWORD kUnitChars = 16;
constexpr WORD kKindFlatSlider = 84;
constexpr DWORD kFlagCap260 = 0x400000, kFlagKeepBlanks = 0x800000;
constexpr WORD kPasswordDisplay = 0x100;
constexpr WORD kCustomSizePage = 1017, kCustomSizeInputPage = 1041;
// Display lengths whose 1/1200-inch count no longer fits a signed 32-bit value.
constexpr LONG kMaxMetricWhole = 45455070, kMaxInchWhole = 1789569;
constexpr LONG kSaturated = 0x7FFFFFFF;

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

inline bool NodeHasType(const ControlRecord* control, uint16_t type, DescriptionItemNode* node) {
  if (control == nullptr || control->modelNode == nullptr) return false;
  *node = MdlReadRecord<DescriptionItemNode>(control->modelNode);
  return (node->type & 0xFFu) == type && node->values != 0;
}

// The record's numbers in statement order: unit text, default, minimum, maximum, digits, divisor,
// page step.
inline NumericView NumericOf(const ControlRecord* control) {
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

inline StringView StringOf(const ControlRecord* control) {
  StringView view;
  DescriptionItemNode node{};
  if (!NodeHasType(control, kMdlTypeString, &node)) return view;
  const auto record = MdlReadRecord<StringValueRecord>(reinterpret_cast<const void*>(node.values));
  view.present = true;
  view.maxLength = record.maxLength;
  view.display = record.display;
  return view;
}

inline bool IsGrey(const ControlRecord* control) { return (control->state & 0xC) != 0; }
inline bool IsHidden(const ControlRecord* control) { return (control->state & 3) == 1; }
inline bool IsLength(const ControlRecord* control) { return (control->behaviourFlags & kControlFlagDisplayLength) != 0; }
inline bool CarriesChangeMark(const ContextSettingItem* item) {
  return item != nullptr && (item->stateBits & kStateChangeMask) != 0;
}

// Sends a control event whose record is {control, a, b, c}; the record comes back with the
// module's answers.
struct EventRecord {
  ULONG_PTR fields[4];
};
inline EventRecord SendControlEvent(DriverContext* context, DWORD event, ControlRecord* control, ULONG_PTR a = 0,
                                    ULONG_PTR b = 0, ULONG_PTR c = 0) {
  EventRecord record{{reinterpret_cast<ULONG_PTR>(control), a, b, c}};
  CfgSendModuleEvent(context, event, record.fields);
  return record;
}

inline LONG DisplayDivisor(DriverContext* context) { return CfgIsMetricDisplay(context) ? 10 : 100; }

// The 1/1200-inch value of a typed length (display units).
inline LONG ParseLength(DriverContext* context, const WCHAR* text) {
  return CfgFromDisplayLength(context, 0, ShtParseDecimalText(context, text, DisplayDivisor(context)));
}

// A typed number of the control: a length in the display unit, else with the record's divisor
// (an integer without a record).
inline LONG ParseTyped(DriverContext* context, const ControlRecord* control, const NumericView& record, const WCHAR* text) {
  if (IsLength(control)) return ParseLength(context, text);
  return ShtParseDecimalText(context, text, record.present ? record.divisor : 1);
}

// Writes an edit's text as the engine's own, not the user's (the flag nests with an outer write).
inline void ShowEditText(ControlRecord* control, const WCHAR* text) {
  const DWORD outer = control->runtimeFlags & kControlRuntimeShowingText;
  control->runtimeFlags |= kControlRuntimeShowingText;
  SetWindowTextW(control->window, text);
  control->runtimeFlags = (control->runtimeFlags & ~kControlRuntimeShowingText) | outer;
}

inline bool IsShowingText(const ControlRecord* control) { return (control->runtimeFlags & kControlRuntimeShowingText) != 0; }

inline void SetTextIfDifferent(ControlRecord* control, const WCHAR* text) {
  WCHAR shown[kTextChars] = {};
  GetWindowTextW(control->window, shown, kTextChars);
  if (!wide::Same(shown, text)) ShowEditText(control, text);
}

// Appends the record's unit text to `buffer` within `capacity`.
inline void AppendUnit(DriverContext* context, const NumericView& record, WCHAR* buffer, DWORD capacity) {
  if (record.unitId == 0) return;
  const size_t used = wide::Length(buffer);
  if (used + 1 >= capacity) return;
  WCHAR unit[kUnitChars] = {};
  StoLoadResourceString(context, record.unitId, unit, kUnitChars, FALSE);
  for (size_t i = 0; unit[i] != 0 && used + i + 1 < capacity; ++i) {
    buffer[used + i] = unit[i];
    buffer[used + i + 1] = 0;
  }
}

inline DWORD UnitLength(DriverContext* context, const NumericView& record) {
  if (record.unitId == 0) return 0;
  WCHAR unit[kUnitChars] = {};
  return StoLoadResourceString(context, record.unitId, unit, kUnitChars, FALSE);
}

// The text a numeric edit shows for `value` (1/1200 inch for a length, else the stored number).
inline void FormatNumber(DriverContext* context, const ControlRecord* control, const NumericView& record, LONG value,
                         WCHAR* buffer, DWORD capacity) {
  if (IsLength(control))
    StoFormatFixedPoint(buffer, capacity, DisplayDivisor(context), value, context);
  else
    StoFormatFixedPoint(buffer, capacity, record.present ? record.divisor : 1, value, context);
  if (record.present) AppendUnit(context, record, buffer, capacity);
}

inline LONG Clamp(LONG value, LONG minimum, LONG maximum) {
  return value < minimum ? minimum : (value > maximum ? maximum : value);
}

// The scroll block's steps when it carries a track picture.
inline const ControlScrollBlock* ScrollBlock(const ControlRecord* control) {
  const auto* block = static_cast<const ControlScrollBlock*>(ShtGetControlExtraBlock(control, kBlockScroll));
  return block != nullptr && block->trackPictureId != 0 ? block : nullptr;
}

}  // namespace edit_kinds
