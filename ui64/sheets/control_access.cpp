// Control value access, look-ups by window, the control hooks and display texts.
#include "sheets/control_access.h"

#include <cstdio>

#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/display_remap.h"
#include "db/setting_ids.h"
#include "model/model_query.h"
#include "sheets/sheet_pages.h"
#include "store/display_texts.h"
#include "text/wide_text.h"

namespace {

// Value kinds of a model node (low byte of its type word).
constexpr DWORD kKindPickOne = 1;
constexpr DWORD kKindPickMany = 2;
constexpr DWORD kKindBoolean = 4;
constexpr DWORD kKindNumeric = 8;
constexpr DWORD kKindString = 16;
// The behaviour tables' bit in a setting item's refresh groups: a length shown in the display unit.
constexpr ULONG_PTR kItemLengthBit = 0x80000000;

// String ids for the two boolean texts, and for the text shown when the stamp kind lies outside 1
// to 3.
constexpr DWORD kStringTrue = 370;
constexpr DWORD kStringFalse = 371;
constexpr DWORD kStringUnknownStamp = 96;

// The stamp kinds' own names and the name edit of each kind (1 text, 2 image, 3 overlay).
const WCHAR* const kStampKindNames[] = {u"文字ｽﾀﾝﾌﾟ", u"ｲﾒｰｼﾞｽﾀﾝﾌﾟ", u"合成"};
// Like the names above, indexed by kind - 1, so the kind must be checked to lie in 1 to 3 first;
// kind 2 gives edit 2339.
constexpr DWORD kStampNameEdits[] = {2310, 2339, 2584};

// The answer points into the page's own array, not to a copy, so callers can change the record
// through it. The search ends early at the first index for which no control is returned.
ControlRecord* FindOnPage(PageRecord* page, HWND window) {
  for (DWORD i = 0; i < page->controlCount; ++i) {
    const ControlRecord* control = CfgGetPageControl(page, i);
    if (control == nullptr) break;
    if (control->window == window) return &page->controls[i];
  }
  return nullptr;
}

// Needs a capacity of at least 1, since capacity - 1 would wrap at 0. A position at or past the
// end is moved to the last element.
void Terminate(WCHAR* buffer, DWORD capacity, size_t at) {
  buffer[at < capacity ? at : capacity - 1] = 0;
}

// `value` as "%d" (signed 32 bits) into the buffer.
void FormatNumber(WCHAR* buffer, DWORD capacity, LONG value) {
  // Room enough for the longest 32-bit value, "-2147483648", which takes 11 characters and the
  // terminator.
  char text[16];
  const int length = snprintf(text, sizeof(text), "%ld", long(value));
  size_t i = 0;
  // Stopping one short of the capacity keeps a place for the terminator; with capacity 4, 12345
  // becomes "123".
  for (; i + 1 < capacity && i < size_t(length); ++i) buffer[i] = WCHAR(text[i]);
  buffer[i] = 0;
}

// Appends `text` within the capacity.
void Append(WCHAR* buffer, DWORD capacity, const WCHAR* text) {
  size_t at = 0;
  while (at < capacity && buffer[at] != 0) ++at;
  // No terminator within the capacity means there is no known end to append at, so the buffer
  // stays as it is.
  if (at >= capacity) return;
  // Text that does not fit is cut: with capacity 6, "abc" plus "defg" gives "abcde".
  for (; at + 1 < capacity && *text != 0; ++at, ++text) buffer[at] = *text;
  buffer[at] = 0;
}

// Emptying the buffer first makes Append start at index 0; the capacity must be at least 1.
void CopyText(WCHAR* buffer, DWORD capacity, const WCHAR* text) {
  buffer[0] = 0;
  Append(buffer, capacity, text);
}

// The string `id`, or "<id> is not string-ID" when the language library has none.
void LoadStringOrId(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity) {
  // A load that reports success but leaves an empty text counts as missing too, so id 370 would
  // then show as "370 is not string-ID".
  if (StoLoadResourceString(context, id, buffer, capacity, FALSE) != 0 && buffer[0] != 0) return;
  FormatNumber(buffer, capacity, LONG(id));
  Append(buffer, capacity, u" is not string-ID");
}

// The walk goes on after a match, and later rows are compared with the replaced code: rows 5 to 7
// and then 7 to 9 turn 5 into 9. Row order therefore matters. A row with code 0 ends the table, so
// code 0 comes back unchanged.
DWORD RemapListValue(DWORD code) {
  for (const DisplayRemapRow* row = CfgGetDisplayRemapRows(); row->code != 0; ++row) {
    if (row->code == code) code = row->stringId;
  }
  return code;
}

// Whether the setting is a length shown in the display unit, by the flag of its own item: a
// control flagged as a length may also be bound to settings that are plain numbers.
bool IsLengthSetting(DriverContext* context, DWORD settingId) {
  const ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  return item != nullptr && (item->refreshGroups & kItemLengthBit) != 0;
}

void FormatNumeric(DriverContext* context, DWORD settingId, const DescriptionItemNode& node, WCHAR* buffer,
                   DWORD capacity) {
  const LONG value = LONG(CfgGetOptionValue(context, settingId));
  if (IsLengthSetting(context, settingId)) {
    // The length is a whole number of tenths in metric display and of hundredths otherwise: 2105
    // is shown as "210.5", or 827 as "8.27".
    const LONG length = CfgToDisplayLength(context, settingId, 0);
    const bool metric = CfgIsMetricDisplay(context) != FALSE;
    char text[32];
    const int n = metric ? snprintf(text, sizeof(text), "%ld.%01ld", long(length / 10), long(length % 10))
                         : snprintf(text, sizeof(text), "%ld.%02ld", long(length / 100), long(length % 100));
    size_t i = 0;
    for (; i + 1 < capacity && i < size_t(n); ++i) buffer[i] = WCHAR(text[i]);
    buffer[i] = 0;
    // Done before the unit is appended, so only the number's own text is passed for conversion.
    if (CfgIsDecimalCommaLanguage(context)) StoUseDecimalComma(buffer);
  } else {
    FormatNumber(buffer, capacity, value);
  }
  if (node.values == 0) return;
  const NumericValueRecord record = MdlReadRecord<NumericValueRecord>(reinterpret_cast<const void*>(node.values));
  // The low word of the first extra field is the string id of the unit; 0 means the number stands
  // alone.
  const DWORD unitId = WORD(record.extra[0]);
  if (unitId == 0) return;
  const size_t used = wide::Length(buffer);
  // With room left for the terminator only, the number is kept without a unit.
  if (used + 1 >= capacity) return;
  // The unit is loaded over the number's terminator, with the capacity reduced to match: "210.5"
  // in a buffer of 10 leaves 5 elements.
  StoLoadResourceString(context, unitId, buffer + used, DWORD(capacity - used), FALSE);
}

// Takes settings without a model node or with a kind not handled elsewhere. The stamp kind shows
// its name, the stamp id shows the text of the name edit belonging to the current kind, and any
// other setting is shown as a number.
void FormatOtherKind(DriverContext* context, DWORD settingId, WCHAR* buffer, DWORD capacity) {
  const DWORD kind = DWORD(CfgGetOptionValue(context, kSetWmKind));
  const bool known = kind >= 1 && kind <= 3;
  if (settingId == kSetWmKind) {
    if (known) {
      CopyText(buffer, capacity, kStampKindNames[kind - 1]);
    } else {
      LoadStringOrId(context, kStringUnknownStamp, buffer, capacity);
    }
  } else if (settingId == kSetWmID) {
    if (!known) {
      LoadStringOrId(context, kStringUnknownStamp, buffer, capacity);
    } else if (ShtGetControlSettingText(context, kStampNameEdits[kind - 1], buffer, capacity) == 0) {
      buffer[0] = 0;
    }
  } else {
    FormatNumber(buffer, capacity, LONG(CfgGetOptionValue(context, settingId)));
  }
}

// The capacity must not exceed the 193 elements of the local buffer; the callers pass 129, 193 and
// 33.
bool TextPresent(DriverContext* context, DWORD settingId, DWORD capacity) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (item == nullptr) return false;
  WCHAR text[193];
  const bool present = CfgGetSettingText(context, item, text, capacity) != nullptr && text[0] != 0;
  // The text may be a password or key, so the stack copy is wiped before returning; unlike a plain
  // memset, this call is not optimised away.
  SecureZeroMemory(text, sizeof(text));
  return present;
}

}  // namespace

// The bound setting's id is tried first; the name number is the fallback both when no setting is
// bound and when its item is not found. Null arguments give null, which lets the functions below
// pass on a failed control look-up unchecked.
ContextSettingItem* ShtGetControlSettingItem(DriverContext* context, const ControlRecord* control) {
  if (context == nullptr || control == nullptr) return nullptr;
  if (control->setting != nullptr) {
    if (ContextSettingItem* item = CfgFindSettingItem(context, DWORD(control->setting->id))) return item;
  }
  return control->nameNumber != 0 ? CfgFindSettingItemByElement(context, control->nameNumber) : nullptr;
}

// 0 also stands for a control without an item, so it cannot be told from a stored 0.
ULONG_PTR ShtGetControlSettingValue(DriverContext* context, const ControlRecord* control) {
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  return item != nullptr ? CfgReadOptionValue(context, item) : 0;
}

DWORD ShtSetControlSettingValue(DriverContext* context, const ControlRecord* control, ULONG_PTR value) {
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  return item != nullptr ? CfgWriteOptionValue(context, item, value) : 0;
}

// When no item is found the buffer is left untouched, so a caller must look at the answer before
// using the text.
DWORD ShtGetControlSettingText(DriverContext* context, DWORD itemId, WCHAR* buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  ContextSettingItem* item = ShtGetControlSettingItem(context, CfgFindControlById(context, nullptr, itemId));
  if (item == nullptr) return 0;
  return CfgGetSettingText(context, item, buffer, capacity) != nullptr ? 1 : 0;
}

void ShtSetControlSettingText(DriverContext* context, DWORD itemId, const WCHAR* text) {
  ContextSettingItem* item = ShtGetControlSettingItem(context, CfgFindControlById(context, nullptr, itemId));
  if (item != nullptr && text != nullptr) CfgSetSettingText(context, item, text);
}

// The window handle is compared as an integer with the page's runtime slot. A null window is
// refused first because it would match a page whose slot holds 0.
PageRecord* ShtFindPageByWindow(DriverContext* context, HWND window) {
  if (context == nullptr || context->pages == nullptr || window == nullptr) return nullptr;
  const ULONG_PTR key = reinterpret_cast<ULONG_PTR>(window);
  for (ULONG_PTR i = 0; i < context->pages->count; ++i) {
    if (context->pages->rows[i].runtime[kPageRuntimeWindow] == key) return &context->pages->rows[i];
  }
  return nullptr;
}

// A given page limits the search to that page, with no fallback to the others; without one, pages
// are searched in row order and the first match wins.
ControlRecord* ShtFindControlByWindow(DriverContext* context, PageRecord* page, HWND window) {
  if (window == nullptr) return nullptr;
  if (page != nullptr) return FindOnPage(page, window);
  if (context == nullptr || context->pages == nullptr) return nullptr;
  for (ULONG_PTR i = 0; i < context->pages->count; ++i) {
    if (ControlRecord* control = FindOnPage(&context->pages->rows[i], window)) return control;
  }
  return nullptr;
}

// The page's own init texts come first, then the modules in list order. The first non-zero answer
// ends the chain, so later modules do not see that message; 0 means nobody answered.
DWORD ShtRunModuleUiHandlers(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                            WPARAM wParam, LPARAM lParam) {
  if (const LRESULT answer = ShtSetPageInitTexts(context, page, control, message); answer != 0) {
    return DWORD(answer);
  }
  const ExtensionModuleList* modules = CfgGetContextModules(context);
  if (modules == nullptr || modules->rows == nullptr) return 0;
  for (LONG i = 0; i < modules->count; ++i) {
    const ExtensionModule& module = modules->rows[i];
    if (module.dialogHandler == nullptr) continue;
    if (const DWORD answer = module.dialogHandler(context, page, control, message, wParam, lParam, module.privateBuffer);
        answer != 0) {
      return answer;
    }
  }
  return 0;
}

void ShtFormatSettingText(DriverContext* context, DWORD settingId, WCHAR* buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return;
  buffer[0] = 0;
  const DescriptionItemNode* at = MdlLookupItemNode(settingId, context);
  DescriptionItemNode node{};
  if (at != nullptr) node = MdlReadRecord<DescriptionItemNode>(at);
  // Only the low byte selects the kind: type 0x0108 is numeric. A setting without a node gets 0
  // and so takes the default branch.
  const DWORD kind = at != nullptr ? (node.type & 0xFFu) : 0;
  switch (kind) {
    case kKindPickOne:
    case kKindPickMany:
      // The list code is the low word of the value; it is remapped to a string id before loading.
      LoadStringOrId(context, RemapListValue(WORD(CfgGetOptionValue(context, settingId))), buffer, capacity);
      break;
    case kKindBoolean:
      LoadStringOrId(context, CfgGetOptionValue(context, settingId) != 0 ? kStringTrue : kStringFalse, buffer,
                     capacity);
      break;
    case kKindNumeric:
      FormatNumeric(context, settingId, node, buffer, capacity);
      break;
    case kKindString: {
      ContextSettingItem* item = CfgFindSettingItem(context, settingId);
      if (item != nullptr) CfgGetSettingText(context, item, buffer, capacity);
      break;
    }
    default:
      FormatOtherKind(context, settingId, buffer, capacity);
      break;
  }
  // Passing the capacity as position writes a terminator into the last element, which bounds the
  // text whichever branch filled it; a shorter text keeps its own end.
  Terminate(buffer, capacity, capacity);
}

// The answer is a subset of the bits in `which`: 1 user name, 2 password, 4 network key, each set
// when its text is not empty. The key also needs secure mode: asking for 7 with all three texts
// filled but secure mode off gives 3. With authentication off the answer is 0.
DWORD ShtGetAuthenticationTextMask(DriverContext* context, DWORD which) {
  if (context == nullptr || CfgGetOptionValue(context, kSetPrnFuncAuthenticationMode) == 0) return 0;
  DWORD mask = 0;
  if ((which & 1) != 0 && TextPresent(context, kSetAuthenticationUserName, 129)) mask |= 1;
  if ((which & 2) != 0 && TextPresent(context, kSetAuthenticationPassword, 193)) mask |= 2;
  if ((which & 4) != 0 && CfgGetOptionValue(context, kSetPrnFuncAuthenticationSecureMode) != 0 && TextPresent(context, kSetAuthenticationNetworkKey, 33)) {
    mask |= 4;
  }
  return mask;
}

ULONG_PTR ShtGetLockInfo(DriverContext* context) { return CfgGetOptionValue(context, kSetLockInfoLockInfo); }

// Compares full paths without regard to case, so an explorer.exe started from another directory
// does not count.
BOOL ShtIsExplorerProcess() {
  WCHAR image[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(nullptr, image, MAX_PATH + 1);
  // A truncated path is reported as the full buffer size, MAX_PATH + 1, and is rejected here
  // together with failure.
  if (length == 0 || length > MAX_PATH) return FALSE;
  WCHAR shell[MAX_PATH + 1] = {};
  const UINT directory = GetWindowsDirectoryW(shell, MAX_PATH);
  // For a buffer that is too small the call answers the size it needs, so a value at or above
  // MAX_PATH means no path was written.
  if (directory == 0 || directory >= MAX_PATH) return FALSE;
  // The directory ends in a backslash only when it is a drive's root; adding a second one would
  // make the comparison fail.
  if (shell[directory - 1] != u'\\') Append(shell, MAX_PATH + 1, u"\\");
  Append(shell, MAX_PATH + 1, u"explorer.exe");
  return lstrcmpiW(image, shell) == 0 ? TRUE : FALSE;
}
