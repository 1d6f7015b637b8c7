// Text edits, and the parsing and record queries every edit kind uses.
#include "sheets/kinds_edits.h"
#include "sheets/kinds_edits-private.h"
#include "text/wide_text.h"
#include "core/languages.h"

using namespace edit_kinds;

namespace {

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
    if (wide::Length(text) > room) text[room] = 0;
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

}  // namespace

LONG ShtParseDecimalTextWith(const WCHAR* text, LONG divisor, WCHAR separator) {
  if (text == nullptr) return 0;
  // As many decimals as the formatter writes for the divisor: the shown text reads back as the
  // value it shows.
  const int decimals = int(StoFixedPointDecimals(divisor));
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

LONG ShtParseDecimalText(DriverContext* context, const WCHAR* text, LONG divisor) {
  const bool comma = context != nullptr && CfgIsDecimalCommaLanguage(context);
  return ShtParseDecimalTextWith(text, divisor, comma ? u',' : u'.');
}

// --- Model records -----------------------------------------------------------------------------

DWORD ShtGetControlNumericRange(const ControlRecord* control, LONG* minimum, LONG* maximum) {
  const NumericView record = NumericOf(control);
  if (!record.present || minimum == nullptr || maximum == nullptr) return 0;
  *minimum = record.minimum;
  *maximum = record.maximum;
  return 1;
}

DWORD ShtGetControlStringClass(const ControlRecord* control, WORD* charClass) {
  DescriptionItemNode node{};
  if (charClass == nullptr || !NodeHasType(control, kMdlTypeString, &node)) return 0;
  *charClass = MdlReadRecord<StringValueRecord>(reinterpret_cast<const void*>(node.values)).charClass;
  return 1;
}

// --- Text edits --------------------------------------------------------------------------------

LONG_PTR ShtInitTextEdit(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  const ContextSettingItem* item = ShtGetControlSettingItem(context, control);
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

DWORD ShtShowTextEditValue(DriverContext* context, PageRecord*, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return 0;
  if (ShtGetControlExtraBlock(control, kBlockListOrSummary) != nullptr) return 0;
  const ContextSettingItem* item = ShtGetControlSettingItem(context, control);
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

DWORD ShtOnTextEditChanged(DriverContext* context, PageRecord*, ControlRecord* control, WPARAM changeCode, LPARAM) {
  if (control == nullptr || control->window == nullptr) return 0;
  if (ShtGetControlExtraBlock(control, kBlockListOrSummary) != nullptr) return 0;
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr || CfgTypeWordClass(item->typeWord) == 0) return 0;
  const WORD code = HIWORD(changeCode);
  WCHAR text[kTextChars];
  if (code == EN_CHANGE || code == EN_UPDATE) {
    if (IsShowingText(control)) return 0;
    ReadEditText(item, control->window, text);
    WCHAR stored[kTextChars] = {};
    CfgGetSettingText(context, item, stored, kTextChars);
    // Only a stored text is a change: the page then tells the sheet and refreshes.
    if (wide::Same(text, stored)) return 0;
    CfgSetSettingText(context, item, text);
    return 1;
  }
  if (code != EN_KILLFOCUS) return 0;
  // Read within the setting's size, as the changes are: a text longer than the field is never
  // stored.
  ReadEditText(item, control->window, text);
  if ((control->behaviourFlags & kFlagKeepBlanks) != 0) return 0;
  const size_t length = wide::Length(text);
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
