// Display texts: strings of the language resource library, completed with live values.
#include "store/display_texts.h"

#include <cstdio>
#include <cstring>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/string_decorations.h"
#include "store/paths.h"
#include "store/settings_entries.h"
#include "store/user_sizes.h"
#include "db/setting_ids.h"
#include "text/wide_text.h"

namespace {

constexpr DWORD kUnitNameChars = 16;
constexpr DWORD kNumberChars = 32;
// A stored slot name may fill all 64 bytes without a terminator, so arrays that receive it are one
// element longer.
constexpr DWORD kSlotNameBytes = 64;
constexpr DWORD kCustomPaperSlot = 11;
// String 109 shows user size slot 0, 110 slot 1, and so on up to the number of slots.
constexpr DWORD kFirstUserSizeString = 109;
// Ids below 13275 (this one and the next) ask for the length limits, later ones for the width
// limits.
constexpr DWORD kFirstRangeString = 13273;

// Appends within a caller's capacity: whatever does not fit is cut, and the text stays terminated.
class TextAppender {
 public:
  // Starts after the text already in the buffer, so whoever wants to replace that text calls Clear
  // first. Text without a terminator is cut at the last place. With a capacity of 0 the buffer is
  // neither read nor written.
  TextAppender(WCHAR* buffer, DWORD capacity) : buffer_(buffer), capacity_(capacity) {
    while (length_ + 1 < capacity_ && buffer_[length_] != 0) ++length_;
    if (capacity_ > 0) buffer_[length_] = 0;
  }
  void Append(const WCHAR* text) {
    for (; text != nullptr && *text != 0; ++text) Put(*text);
  }
  // Each byte becomes one character without a code page. The step through unsigned char keeps
  // bytes above 0x7F from being sign-extended to 0xFFxx.
  void AppendAscii(const char* text) {
    for (; text != nullptr && *text != 0; ++text) Put(WCHAR(static_cast<unsigned char>(*text)));
  }
  // The last place is kept for the terminator, which is rewritten after each character: a capacity
  // of 4 holds three characters.
  void Put(WCHAR ch) {
    if (length_ + 1 >= capacity_) return;
    buffer_[length_++] = ch;
    buffer_[length_] = 0;
  }

 private:
  // Borrowed from the caller, never freed here.
  WCHAR* buffer_;
  DWORD capacity_;
  // Index of the terminator; stays below capacity_ unless that is 0.
  DWORD length_ = 0;
};

void Clear(WCHAR* buffer, DWORD capacity) {
  if (buffer != nullptr && capacity > 0) buffer[0] = 0;
}

// The unit name of the current display unit (strings 153 and 154, undecorated).
void LoadUnitName(DriverContext* context, WCHAR (&unit)[kUnitNameChars]) {
  // Must stay undecorated: the unit-name decoration itself calls this function, so a unit string
  // with such a row would recurse without end.
  StoLoadResourceString(context, CfgIsMetricDisplay(context) ? kResMetricUnitName : kResInchUnitName, unit,
                        kUnitNameChars, FALSE);
}

// "(w.w x l.l" (metric) or "(w.ww x l.ll" (inch) from display values, then the unit name and ")".
void AppendDimensions(DriverContext* context, TextAppender& out, LONG width, LONG length) {
  char text[96];
  if (CfgIsMetricDisplay(context)) {
    // Display values are tenths here: 2100 and 2970 give "(210.0 x 297.0". The decimal sign is a
    // point in both branches; the caller changes it to a comma where needed.
    std::snprintf(text, sizeof text, "(%ld.%01d x %ld.%01d", long(width / 10), int(width % 10), long(length / 10),
                  int(length % 10));
  } else {
    // Display values are hundredths here, and the fraction keeps its leading zero: 850 and 1105
    // give "(8.50 x 11.05".
    std::snprintf(text, sizeof text, "(%ld.%02d x %ld.%02d", long(width / 100), int(width % 100),
                  long(length / 100), int(length % 100));
  }
  out.AppendAscii(text);
  WCHAR unit[kUnitNameChars] = {};
  LoadUnitName(context, unit);
  out.Append(unit);
  out.Put(u')');
}

// The settings' custom-size limits of a tray and orientation; 0 (outputs left alone) without them.
DWORD CustomPaperLimits(DriverContext* context, LONG tray, LONG orientation, LONG* maximum, LONG* minimum,
                        BOOL lengthFlag) {
  DWORD (*limits)(DriverContext*, LONG, LONG, LONG*, LONG*, BOOL) = StoGetSettingsEntries().getCustomPaperLimits;
  return limits != nullptr ? limits(context, tray, orientation, maximum, minimum, lengthFlag) : 0;
}

// The maximum is tested first, so it wins for a large value even if the two limits were reversed.
LONG ClampInto(LONG value, LONG maximum, LONG minimum) {
  if (value > maximum) return maximum;
  if (value < minimum) return minimum;
  return value;
}

// A user size slot: its user name, then its dimensions kept within the limits of its tray.
void DecorateUserSize(DriverContext* context, DWORD slotIndex, WCHAR* buffer, DWORD capacity) {
  // Comes before the slot is looked up, so an unknown slot leaves an empty text and the appender
  // starts at position 0.
  Clear(buffer, capacity);
  const CustomSizeSlot* slot = StoGetCustomSizeSlot(context, slotIndex);
  if (slot == nullptr) return;
  char name[kSlotNameBytes + 1] = {};
  std::memcpy(name, slot->userName, kSlotNameBytes);
  WCHAR wide[kSlotNameBytes + 1] = {};
  // The length of -1 converts the terminator as well. If the conversion fails the name is dropped,
  // but the dimensions still follow.
  if (name[0] != 0 && MultiByteToWideChar(CP_ACP, 0, name, -1, wide, int(kSlotNameBytes + 1)) <= 0) wide[0] = 0;
  TextAppender out(buffer, capacity);
  out.Append(wide);
  LONG width = slot->width, length = slot->length;
  LONG maximum = 0, minimum = 0;
  // FALSE asks for the width limits, TRUE below for the length limits. When a call answers 0, that
  // dimension is shown as stored.
  if (CustomPaperLimits(context, SHORT(slot->tray), SHORT(slot->orientation), &maximum, &minimum, FALSE))
    width = ClampInto(width, maximum, minimum);
  if (CustomPaperLimits(context, SHORT(slot->tray), SHORT(slot->orientation), &maximum, &minimum, TRUE))
    length = ClampInto(length, maximum, minimum);
  // Conversion comes after clamping because the limits are in the slot's own unit, not in display
  // units.
  AppendDimensions(context, out, CfgToDisplayLength(context, 0, width), CfgToDisplayLength(context, 0, length));
}

// One limit of a custom size as the range texts show it: "0" style on a metric display drops a
// trailing ".0".
void FormatLimit(DriverContext* context, LONG value, WCHAR (&text)[kNumberChars]) {
  const bool metric = CfgIsMetricDisplay(context) != 0;
  StoFormatFixedPoint(text, kNumberChars, metric ? 10 : 100, value, context);
  const DWORD n = wide::Length(text);
  // StoFormatFixedPoint may already have written a comma, so the cut goes by position and takes
  // the separator with the zero: 2100 gives "210.0" and then "210", while 2105 stays "210.5". Inch
  // texts keep both decimals.
  if (metric && n >= 2 && text[n - 1] == u'0') text[n - 2] = 0;
}

// The range format: the loaded text names two string arguments, minimum first. They are put in
// by hand, so nothing else in the text is read as a directive.
void DecorateRangeFormat(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity) {
  WCHAR minimumText[kNumberChars] = {}, maximumText[kNumberChars] = {};
  DWORD traySetting = 0, orientSetting = 0;
  const bool metric = CfgIsMetricDisplay(context) != 0;
  DWORD (*pageSettings)(DriverContext*, DWORD*, DWORD*) = StoGetSettingsEntries().getCustomSizePageSettings;
  // Without page settings there is no tray to ask about, and both ends of the range read zero.
  if (pageSettings == nullptr || !pageSettings(context, &traySetting, &orientSetting)) {
    const char16_t* zero = metric ? u"0" : u"0.00";
    std::memcpy(minimumText, zero, (wide::Length(zero) + 1) * sizeof(WCHAR));
    std::memcpy(maximumText, zero, (wide::Length(zero) + 1) * sizeof(WCHAR));
  } else {
    LONG maximum = 0, minimum = 0;
    // The result is not needed: when no limits function is registered, both values keep their 0
    // and the range again shows zeros.
    CustomPaperLimits(context, SHORT(CfgGetSettingValue(context, traySetting)),
                            SHORT(CfgGetSettingValue(context, orientSetting)), &maximum, &minimum,
                            id < kFirstRangeString + 2);
    FormatLimit(context, CfgToDisplayLength(context, 0, minimum), minimumText);
    FormatLimit(context, CfgToDisplayLength(context, 0, maximum), maximumText);
  }
  // The buffer is both source and target, so the format is copied out before it is cleared. The
  // zero fill keeps the copy terminated, which lets the loop look one character ahead at its end.
  WCHAR format[kScratchTextChars] = {};
  const DWORD formatLength = wide::Length(buffer) < kScratchTextChars ? wide::Length(buffer) : kScratchTextChars - 1;
  std::memcpy(format, buffer, formatLength * sizeof(WCHAR));
  Clear(buffer, capacity);
  TextAppender out(buffer, capacity);
  DWORD argument = 0;
  for (DWORD i = 0; i < formatLength; ++i) {
    // "%s - %s" with limits 90 and 297 becomes "90 - 297". A third "%s", or any other percent
    // sign, is copied as plain text.
    if (format[i] == u'%' && format[i + 1] == u's' && argument < 2) {
      out.Append(argument++ == 0 ? minimumText : maximumText);
      ++i;
      continue;
    }
    out.Put(format[i]);
  }
}

}  // namespace

// Holds nest by counting. Without a work area the hold has no effect; with one, the work area must
// outlive the hold, which keeps a bare pointer to it.
StoMissingLibraryHold::StoMissingLibraryHold(DriverContext* context) : work_(CfgGetWorkArea(context)) {
  if (work_ != nullptr) ++work_->missingLibrary.holds;
}

StoMissingLibraryHold::~StoMissingLibraryHold() {
  // Only the end of the outermost hold forgets the failure, so an inner hold cannot restart the
  // search in the middle of a run.
  if (work_ != nullptr && --work_->missingLibrary.holds == 0) work_->missingLibrary.failed = 0;
}

HMODULE StoLoadResourceDll(DriverContext* context) {
  if (context == nullptr) return nullptr;
  // A loaded library is answered without comparing languages. After a language change the old
  // strings stay in use until the handle is cleared, as StoFreeResourceDlls does.
  if (context->languageLibrary != nullptr) return context->languageLibrary;
  // Within a run of texts a missing library is looked for (its path built, the file sought) once.
  ContextWorkArea* work = CfgGetWorkArea(context);
  // Only the first two characters identify the language of a failed search. The second is read
  // only when the first is not the terminator; a missing code counts as two zeros.
  const WCHAR* code = CfgGetLanguageCode(context);
  const WCHAR first = code != nullptr && code[0] != 0 ? code[0] : 0;
  const WCHAR second = first != 0 ? code[1] : 0;
  const bool held = work != nullptr && work->missingLibrary.holds != 0;
  if (held && work->missingLibrary.failed != 0 && work->missingLibrary.code[0] == first &&
      work->missingLibrary.code[1] == second)
    return nullptr;
  const WCHAR* path = StoGetResourceDllPath(context);
  // An empty path is not recorded as a failure, so the path is asked for again on the next call
  // even under a hold.
  if (path == nullptr || path[0] == 0) return nullptr;
  // The library's name comes from the model description: its strings are read, its code never runs.
  context->languageLibrary = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  // Without a hold nothing is remembered, and each call tries the load again.
  if (held) {
    work->missingLibrary.failed = context->languageLibrary == nullptr ? 1 : 0;
    work->missingLibrary.code[0] = first;
    work->missingLibrary.code[1] = second;
  }
  return context->languageLibrary;
}

void StoFreeResourceDlls(DriverContext* context) {
  if (context == nullptr) return;
  if (context->languageLibrary != nullptr) FreeLibrary(context->languageLibrary);
  if (context->secondLibrary != nullptr) FreeLibrary(context->secondLibrary);
  // Cleared handles make a second call free nothing and let the next StoLoadResourceDll load
  // afresh.
  context->languageLibrary = nullptr;
  context->secondLibrary = nullptr;
  // Lets the next load search again even while a hold lives.
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->missingLibrary.failed = 0;
}

DWORD StoLoadResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity, BOOL decorate) {
  // A capacity of 0 must not reach LoadStringW, which would then store a pointer to the resource
  // in the buffer.
  if (buffer == nullptr || capacity == 0) return 0;
  buffer[0] = 0;
  HMODULE library = StoLoadResourceDll(context);
  // String ids have 16 bits. The capacity is capped because LoadStringW takes a signed count, and
  // a larger one would turn negative.
  if (library != nullptr && id <= 0xFFFF && LoadStringW(library, UINT(id), buffer, int(capacity > 0x7FFFFFFF ? 0x7FFFFFFF : capacity)) <= 0)
    buffer[0] = 0;
  buffer[capacity - 1] = 0;
  // Runs even when no string was loaded, since several decorations build their text from live
  // values alone.
  if (decorate) StoDecorateResourceString(context, id, buffer, capacity);
  return wide::Length(buffer);
}

void StoDecorateResourceString(DriverContext* context, DWORD id, WCHAR* buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return;
  // The text may come straight from a caller, and the decorations below search it for its
  // terminator.
  buffer[capacity - 1] = 0;
  const StringDecorationRow* row = CfgFindStringDecoration(id);
  if (row == nullptr) return;
  switch (row->kind) {
    case kDecorateTrayName: {
      WCHAR name[kScratchTextChars] = {};
      CfgGetSettingText(context, CfgFindSettingItem(context, row->second), name, kScratchTextChars);
      name[kScratchTextChars - 1] = 0;
      TextAppender out(buffer, capacity);
      // The buffer is not cleared, so the name follows the loaded text: "Tray 1" with a setting
      // text of "Plain" gives "Tray 1:Plain".
      out.Put(u':');
      out.Append(name);
      return;
    }
    case kDecorateSizeText: {
      // The range is checked before the subtraction; an id outside the slots falls through to the
      // free-size texts.
      if (id >= kFirstUserSizeString && id < kFirstUserSizeString + StoGetCustomSizeSlotCount()) {
        DecorateUserSize(context, id - kFirstUserSizeString, buffer, capacity);
      } else {
        // The length is read as first + 1, so each width setting and its length setting must keep
        // neighbouring ids.
        const DWORD first = row->second == kCustomPaperSlot ? kSetPaperFreeSizeWidth : kSetPrintFreeSizeWidth;
        TextAppender out(buffer, capacity);
        AppendDimensions(context, out, CfgToDisplayLength(context, first, 0),
                         CfgToDisplayLength(context, first + 1, 0));
      }
      // The change starts after the last "(", which spares points in a user's size name: "Form
      // 1.5(210.0 x 297.0 mm)" becomes "Form 1.5(210,0 x 297,0 mm)".
      if (CfgIsDecimalCommaLanguage(context)) StoUseDecimalComma(buffer);
      return;
    }
    case kDecorateUnitName: {
      WCHAR unit[kUnitNameChars] = {};
      LoadUnitName(context, unit);
      Clear(buffer, capacity);
      TextAppender(buffer, capacity).Append(unit);
      return;
    }
    case kDecorateModuleText: {
      // The record carries the buffer's capacity so that a module copies within it.
      ULONG_PTR args[3] = {id, reinterpret_cast<ULONG_PTR>(buffer), capacity};
      CfgSendModuleEvent(context, kEventDecorateString, args);
      // Terminates again, because a module may have filled the whole buffer.
      buffer[capacity - 1] = 0;
      return;
    }
    case kDecorateRangeFormat: DecorateRangeFormat(context, id, buffer, capacity); return;
    default: return;  // kind 6: the custom media decoration is not built in
  }
}

DWORD StoFixedPointDecimals(LONG divisor) {
  switch (divisor) {
    case 10: return 1;
    case 100: return 2;
    case 1000: return 3;
    case 10000: return 4;
    default: return 0;
  }
}

DWORD StoFormatFixedPoint(WCHAR* buffer, DWORD capacity, LONG divisor, LONG value, DriverContext* context) {
  if (buffer == nullptr || capacity == 0) return 0;
  // Divisors other than the four known ones give 0 decimals and are never divided by, so a divisor
  // of 0 does no harm: the value is printed as it is.
  const DWORD decimals = StoFixedPointDecimals(divisor);
  char text[kNumberChars];
  if (decimals == 0) {
    std::snprintf(text, sizeof text, "%ld", long(value));
  } else {
    // The sign is written once in front, so a negative value keeps a positive fraction.
    const LONGLONG magnitude = value < 0 ? -LONGLONG(value) : LONGLONG(value);
    // The fraction is padded to the full number of decimals: -5 with divisor 100 gives "-0.05".
    // The magnitude is 64 bits wide because the smallest LONG has no positive counterpart in 32
    // bits.
    std::snprintf(text, sizeof text, "%s%lld.%0*lld", value < 0 ? "-" : "", static_cast<long long>(magnitude / divisor), int(decimals),
                  static_cast<long long>(magnitude % divisor));
  }
  Clear(buffer, capacity);
  TextAppender(buffer, capacity).AppendAscii(text);
  if (CfgIsDecimalCommaLanguage(context)) StoUseDecimalComma(buffer);
  return wide::Length(buffer);
}

void StoUseDecimalComma(WCHAR* text) {
  if (text == nullptr) return;
  // The first pass finds the last "(", the second replaces points from there on.
  DWORD start = 0;
  for (DWORD i = 0; text[i] != 0; ++i) {
    if (text[i] == u'(') start = i + 1;
  }
  for (DWORD i = start; text[i] != 0; ++i) {
    if (text[i] == u'.') text[i] = u',';
  }
}

DWORD StoOpenBitmapFile(const WCHAR* path, HANDLE* file) {
  // Set before any check, so each failing return leaves an invalid handle in *file.
  if (file != nullptr) *file = INVALID_HANDLE_VALUE;
  if (path == nullptr || file == nullptr || wide::Length(path) >= MAX_PATH) return 0;
  HANDLE handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  // The size field of the information header follows the 14-byte file header.
  constexpr DWORD kInfoHeaderOffset = 14;
  // The size of a BITMAPINFOHEADER; files with the older 12-byte header or the longer later ones
  // are refused.
  constexpr DWORD kInfoHeaderSize = 40;
  BYTE size[4] = {};
  DWORD read = 0;
  // The four bytes are put together low byte first, as the file stores them. On success the file
  // position is left at 18, so a caller that wants the headers must seek first.
  const bool ok = SetFilePointer(handle, LONG(kInfoHeaderOffset), nullptr, FILE_BEGIN) == kInfoHeaderOffset &&
                  ReadFile(handle, size, sizeof size, &read, nullptr) && read == sizeof size &&
                  (DWORD(size[0]) | DWORD(size[1]) << 8 | DWORD(size[2]) << 16 | DWORD(size[3]) << 24) == kInfoHeaderSize;
  if (!ok) {
    CloseHandle(handle);
    return 0;
  }
  *file = handle;
  return 1;
}
