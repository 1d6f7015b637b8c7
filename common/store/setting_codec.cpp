// One setting as a printer-data value or an INI key. The encodings are a table by value type; the
// reads check every length that comes from the spooler, a server or a file before it reaches the
// settings block.
#include "store/setting_codec.h"

#include <algorithm>
#include <cstring>

#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/ini_access.h"
#include "store/ini_text.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/store_text-private.h"
#include "db/setting_ids.h"
#include "text/wide_text.h"

namespace {

// "Logging" is read by the print monitor as a DWORD, so it keeps that registry type.
// Fields up to this size are read through a buffer on the stack.
constexpr DWORD kStackFieldBytes = 1044;
// An INI number is read with at most this many characters.
constexpr DWORD kNumberChars = 15;

enum class Form : BYTE { kSigned, kUnsigned, kBit, kText };

ULONG_PTR NarrowS8(LONGLONG n, DWORD) { return DWORD(LONG(static_cast<signed char>(n))); }
ULONG_PTR NarrowS16(LONGLONG n, DWORD) { return DWORD(LONG(static_cast<SHORT>(n))); }
ULONG_PTR Narrow32(LONGLONG n, DWORD) { return DWORD(n); }
ULONG_PTR NarrowU8(LONGLONG n, DWORD) { return BYTE(n); }
ULONG_PTR NarrowU16(LONGLONG n, DWORD) { return WORD(n); }
ULONG_PTR NarrowByFieldSize(LONGLONG n, DWORD fieldSize) {
  switch (fieldSize) {
    case 1: return BYTE(n);
    case 2: return WORD(n);
    case 4: return DWORD(n);
    default: return 0;
  }
}

// How one value type travels: its INI form, its printer-data width (0: the whole field) and how
// a number read from a file is cut to it.
struct TypeCodec {
  DWORD firstType;
  DWORD lastType;
  Form form;
  BYTE dataBytes;
  ULONG_PTR (*narrow)(LONGLONG number, DWORD fieldSize);
};

constexpr TypeCodec kTypeCodecs[] = {
    {kTypeS8, kTypeS8, Form::kSigned, 1, NarrowS8},
    {kTypeS16, kTypeS16, Form::kSigned, 2, NarrowS16},
    {kTypeS32, kTypeS32, Form::kSigned, 4, Narrow32},
    {kTypeU8, kTypeU8, Form::kUnsigned, 1, NarrowU8},
    {kTypeU16, kTypeU16, Form::kUnsigned, 2, NarrowU16},
    {kTypeU32, kTypeU32, Form::kUnsigned, 4, Narrow32},
    {kTypeAnsiText, kTypeWideText, Form::kText, 0, nullptr},
    // A bit travels as a 32-bit 0 or 1 in printer data.
    {kTypeFirstBit, kTypeLastBit, Form::kBit, 4, NarrowByFieldSize},
};

const TypeCodec* FindCodec(const ContextSettingItem* item) {
  if (item == nullptr) return nullptr;
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  for (const TypeCodec& row : kTypeCodecs) {
    if (type >= row.firstType && type <= row.lastType) return &row;
  }
  return nullptr;
}

DWORD FieldSize(const ContextSettingItem* item) { return CfgTypeWordSize(item->typeWord); }
bool IsWide(const ContextSettingItem* item) { return CfgTypeWordValueType(item->typeWord) == kTypeWideText; }
// Characters a text field holds, terminator included.
DWORD TextCapacity(const ContextSettingItem* item) { return IsWide(item) ? FieldSize(item) / 2 : FieldSize(item); }

bool HasDrive(const WCHAR* path) { return path != nullptr && path[0] != 0 && path[1] == u':'; }
bool HasKey(const WCHAR* key) { return key != nullptr && key[0] != 0; }

// Decimal text of `value` into `buffer`; false when it does not fit.
bool FormatDecimal(LONGLONG value, WCHAR* buffer, DWORD capacity) {
  WCHAR digits[24];
  DWORD n = 0;
  const bool negative = value < 0;
  ULONGLONG magnitude = negative ? 0ull - ULONGLONG(value) : ULONGLONG(value);
  do {
    digits[n++] = WCHAR(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const DWORD length = n + (negative ? 1 : 0);
  if (buffer == nullptr || capacity <= length) return false;
  DWORD at = 0;
  if (negative) buffer[at++] = u'-';
  while (n > 0) buffer[at++] = digits[--n];
  buffer[at] = 0;
  return true;
}

// Stores `bytes` read from printer data (at most the field) into the setting: numbers through the
// typed setter, texts into their field with the rest zero and a terminator inside the field.
DWORD StoreFieldBytes(DriverContext* context, ContextSettingItem* item, const TypeCodec& codec, const BYTE* bytes,
                      DWORD count) {
  if (codec.form == Form::kText) {
    if (CfgWriteSettingValue(context, item, 0) == 0) return 0;  // clears the field, sets the marks
    BYTE* field = CfgGetSettingAddress(context, item);
    const DWORD size = FieldSize(item);
    if (field == nullptr || size == 0) return 0;
    std::memcpy(field, bytes, count < size ? count : size);
    if (IsWide(item)) {
      if (size >= 2) field[(size / 2 - 1) * 2] = field[(size / 2 - 1) * 2 + 1] = 0;
    } else {
      field[size - 1] = 0;
    }
    return 1;
  }
  ULONGLONG value = 0;
  const DWORD used = count < 8 ? count : 8;
  for (DWORD i = used; i > 0; --i) value = (value << 8) | bytes[i - 1];
  return CfgWriteSettingValue(context, item, ULONG_PTR(value));
}

// The UTF-16 name in ANSI into `out` (261 bytes); false when it does not fit whole.
bool ToAnsiName(const WCHAR* name, char* out) {
  std::memset(out, 0, 261);
  const int chars = lstrlenW(name);
  if (chars == 0) return true;
  const int needed = WideCharToMultiByte(CP_ACP, 0, name, chars, nullptr, 0, nullptr, nullptr);
  if (needed <= 0 || needed > 260) return false;
  return WideCharToMultiByte(CP_ACP, 0, name, chars, out, 260, nullptr, nullptr) == needed;
}

const WCHAR* ItemSection(DriverContext* context, const ContextSettingItem* item) {
  return item->section != nullptr ? item->section : StoGetSettingsSectionCached(context);
}

}  // namespace

// --- Values --------------------------------------------------------------------------------------

LONGLONG StoParseDecimal(const WCHAR* text) {
  if (text == nullptr) return 0;
  while (*text == u' ' || *text == u'\t') ++text;
  const bool negative = *text == u'-';
  if (*text == u'-' || *text == u'+') ++text;
  LONGLONG value = 0;
  for (DWORD digits = 0; *text >= u'0' && *text <= u'9'; ++text) {
    if (digits++ < 18) value = value * 10 + (*text - u'0');
  }
  return negative ? -value : value;
}

ULONG_PTR StoNarrowToSettingType(const ContextSettingItem* item, LONGLONG number) {
  const TypeCodec* codec = FindCodec(item);
  if (codec == nullptr || codec->narrow == nullptr) return 0;
  return codec->narrow(number, FieldSize(item));
}

BOOL StoIsSettingValueText(const ContextSettingItem* item, const char* text, DWORD length) {
  const TypeCodec* codec = FindCodec(item);
  if (codec == nullptr || codec->form == Form::kText) return TRUE;
  if (text == nullptr) return length == 0 ? TRUE : FALSE;
  while (length > 0 && (*text == ' ' || *text == '\t')) ++text, --length;
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) --length;
  if (length == 0) return TRUE;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text, --length;
  if (length == 0) return FALSE;
  // Past 2^32 every type is out of range: the sum stops growing there.
  constexpr LONGLONG kBeyond = 1ll << 33;
  LONGLONG magnitude = 0;
  for (DWORD i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return FALSE;
    if (magnitude < kBeyond) magnitude = magnitude * 10 + (text[i] - '0');
  }
  const LONGLONG number = negative ? -magnitude : magnitude;
  LONGLONG low = 0, high = 1;
  switch (CfgTypeWordValueType(item->typeWord)) {
    case kTypeS8: low = -128, high = 127; break;
    case kTypeS16: low = -32768, high = 32767; break;
    case kTypeS32: low = -2147483648ll, high = 2147483647ll; break;
    case kTypeU8: high = 0xFF; break;
    case kTypeU16: high = 0xFFFF; break;
    case kTypeU32: high = 0xFFFFFFFFll; break;
    default: break;  // a bit: 0 or 1
  }
  return number >= low && number <= high ? TRUE : FALSE;
}

DWORD StoFormatSettingValue(DriverContext* context, ContextSettingItem* item, WCHAR* buffer, DWORD capacity) {
  if (item == nullptr || buffer == nullptr || capacity == 0) return 0;
  // The value of a list setting is an address: it never leaves the process.
  if (CfgIsListSetting(DWORD(item->id))) return FormatDecimal(0, buffer, capacity) ? 1 : 0;
  const TypeCodec* codec = FindCodec(item);
  if (codec == nullptr || CfgGetSettingAddress(context, item) == nullptr) return 0;
  if (codec->form == Form::kText) return CfgGetSettingText(context, item, buffer, capacity) != nullptr ? 1 : 0;
  const DWORD value = DWORD(CfgReadSettingValue(context, item));
  const LONGLONG number = codec->form == Form::kUnsigned ? LONGLONG(value) : LONGLONG(LONG(value));
  return FormatDecimal(number, buffer, capacity) ? 1 : 0;
}

// --- Printer data --------------------------------------------------------------------------------

DWORD StoGetPrinterDataValue(HANDLE printer, void* buffer, DWORD size, const WCHAR* valueName) {
  if (buffer == nullptr || size == 0 || valueName == nullptr) return 0;
  DWORD type = 0, needed = 0;
  return GetPrinterDataW(printer, const_cast<LPWSTR>(valueName), &type, static_cast<LPBYTE>(buffer), size,
                         &needed) == ERROR_SUCCESS
             ? 1
             : 0;
}

DWORD StoSetPrinterDataTyped(HANDLE printer, const void* data, DWORD size, DWORD registryType,
                             const WCHAR* valueName) {
  if (data == nullptr || size == 0 || valueName == nullptr) return 0;
  return SetPrinterDataW(printer, const_cast<LPWSTR>(valueName), registryType,
                         static_cast<LPBYTE>(const_cast<void*>(data)), size) == ERROR_SUCCESS
             ? 1
             : 0;
}

DWORD StoSetPrinterDataBinary(HANDLE printer, const void* data, DWORD size, const WCHAR* valueName) {
  return StoSetPrinterDataTyped(printer, data, size, REG_BINARY, valueName);
}

DWORD StoMirrorServerDriverData(HANDLE printer, const WCHAR* valueName, DWORD* type, BYTE* buffer,
                                DWORD expectedSize, DWORD* size, DWORD storeType,
                                const ServerHelperBinding* binding) {
  if (binding == nullptr || binding->getSize == nullptr || binding->getData == nullptr || valueName == nullptr ||
      buffer == nullptr || expectedSize == 0)
    return 0;
  char key[261], name[261];
  if (!ToAnsiName(u"PrinterDriverData", key) || !ToAnsiName(valueName, name)) return 0;
  DWORD reported = 0;
  if (binding->getSize(binding->library, binding->selector, binding->path, key, name, &reported) != 0) return 0;
  // A value of another size is not this setting's: refuse it before anything is allocated.
  if (reported != expectedSize) return 0;
  auto* data = static_cast<BYTE*>(CfgAllocZeroed(reported));
  if (data == nullptr) return 0;
  DWORD result = 0;
  if (binding->getData(binding->library, binding->selector, binding->path, key, name, reported, data) == 0) {
    // The local copy may be refused (no administer access); the value read is still good.
    SetPrinterDataW(printer, const_cast<LPWSTR>(valueName), storeType, data, reported);
    std::memcpy(buffer, data, reported);
    if (type != nullptr) *type = storeType;
    if (size != nullptr) *size = reported;
    result = 1;
  }
  CfgFreeIfSet(data);
  return result;
}

namespace {

WCHAR FoldAscii(WCHAR c) { return c >= u'a' && c <= u'z' ? WCHAR(c - 0x20) : c; }

bool IsAsciiName(const WCHAR* name) {
  for (; *name != 0; ++name)
    if (*name >= 0x80) return false;
  return true;
}

// Order of ASCII names without regard to case: below 0, 0 or above 0.
int CompareFolded(const WCHAR* a, const WCHAR* b) {
  for (;; ++a, ++b) {
    const WCHAR x = FoldAscii(*a), y = FoldAscii(*b);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

}  // namespace

StoPrinterDataSnapshot::StoPrinterDataSnapshot(HANDLE printer) : printer_(printer) {
  DWORD needed = 0, count = 0;
  const LPCWSTR key = u"PrinterDriverData";
  const DWORD first = EnumPrinterDataExW(printer, key, nullptr, 0, &needed, &count);
  if (first == ERROR_SUCCESS && count == 0) {
    // No values at all: every name is missing.
    valid_ = complete_ = true;
    return;
  }
  if (first != ERROR_MORE_DATA || needed == 0) return;
  records_ = static_cast<BYTE*>(CfgAllocZeroed(needed));
  if (records_ == nullptr) return;
  recordBytes_ = needed;
  // A value written between the two calls makes the second one fail: the reads go to the printer.
  if (EnumPrinterDataExW(printer, key, records_, needed, &needed, &count) != ERROR_SUCCESS ||
      SIZE_T(count) * sizeof(PRINTER_ENUM_VALUESW) > recordBytes_)
    return;
  sorted_ = static_cast<const PRINTER_ENUM_VALUESW**>(CfgAllocZeroed((SIZE_T(count) + 1) * sizeof(void*)));
  if (sorted_ == nullptr) return;
  const auto* values = reinterpret_cast<const PRINTER_ENUM_VALUESW*>(records_);
  bool allAscii = true;
  for (DWORD i = 0; i < count; ++i) {
    if (values[i].pValueName == nullptr || !IsAsciiName(values[i].pValueName)) {
      allAscii = false;
      continue;
    }
    sorted_[sortedCount_++] = &values[i];
  }
  std::sort(sorted_, sorted_ + sortedCount_, [](const PRINTER_ENUM_VALUESW* a, const PRINTER_ENUM_VALUESW* b) {
    return CompareFolded(a->pValueName, b->pValueName) < 0;
  });
  complete_ = allAscii;
  valid_ = true;
}

StoPrinterDataSnapshot::~StoPrinterDataSnapshot() {
  if (records_ != nullptr) StoWipeSecret(records_, recordBytes_);
  CfgFreeIfSet(records_);
  CfgFreeIfSet(sorted_);
}

DWORD StoPrinterDataSnapshot::Get(const WCHAR* name, DWORD* type, BYTE* data, DWORD size, DWORD* needed) const {
  if (!valid_ || name == nullptr || !IsAsciiName(name))
    return GetPrinterDataW(printer_, const_cast<LPWSTR>(name), type, data, size, needed);
  const PRINTER_ENUM_VALUESW** end = sorted_ + sortedCount_;
  const PRINTER_ENUM_VALUESW** at = std::lower_bound(
      sorted_, end, name, [](const PRINTER_ENUM_VALUESW* v, const WCHAR* n) { return CompareFolded(v->pValueName, n) < 0; });
  if (at == end || CompareFolded((*at)->pValueName, name) != 0) {
    // Only a name beyond ASCII could still be the one asked for under the system's case rules.
    if (!complete_) return GetPrinterDataW(printer_, const_cast<LPWSTR>(name), type, data, size, needed);
    return ERROR_FILE_NOT_FOUND;
  }
  const PRINTER_ENUM_VALUESW& value = **at;
  if (type != nullptr) *type = value.dwType;
  if (needed != nullptr) *needed = value.cbData;
  if (size < value.cbData) return ERROR_MORE_DATA;
  if (value.cbData != 0 && value.pData != nullptr) std::memcpy(data, value.pData, value.cbData);
  return ERROR_SUCCESS;
}

DWORD StoReadPrinterDataSetting(HANDLE printer, DriverContext* context, ContextSettingItem* item, DWORD passFlags,
                                const ServerHelperBinding* binding, const StoPrinterDataSnapshot* data) {
  if (item == nullptr || !HasKey(item->key)) return 1;
  // A list setting holds an address: nothing from outside may become one.
  if (CfgIsListSetting(DWORD(item->id))) return 1;
  const TypeCodec* codec = FindCodec(item);
  if (codec == nullptr || CfgGetSettingAddress(context, item) == nullptr) return 0;
  const DWORD width = codec->form == Form::kBit ? 4 : FieldSize(item);
  if (width == 0) return 0;
  BYTE stackBuffer[kStackFieldBytes];
  BYTE* bytes = width <= kStackFieldBytes ? stackBuffer : static_cast<BYTE*>(CfgAllocZeroed(width));
  if (bytes == nullptr) return 0;
  std::memset(bytes, 0, width);
  DWORD count = 0;
  bool read = false;
  if ((passFlags & kStoPassServerReader) != 0) {
    DWORD type = 0;
    const DWORD storeType = item->id == kSetLogging ? REG_DWORD : REG_BINARY;
    read = StoMirrorServerDriverData(printer, item->key, &type, bytes, width, &count, storeType, binding) != 0;
  } else {
    DWORD type = 0;
    read = (data != nullptr ? data->Get(item->key, &type, bytes, width, &count)
                            : GetPrinterDataW(printer, const_cast<LPWSTR>(item->key), &type, bytes, width, &count)) ==
           ERROR_SUCCESS;
  }
  DWORD result = 0;
  if (read && count <= width) {
    if (codec->form == Form::kBit) {
      DWORD value = 0;
      std::memcpy(&value, bytes, 4);
      result = CfgWriteSettingValue(context, item, value);
    } else {
      result = StoreFieldBytes(context, item, *codec, bytes, count);
    }
  }
  // The value may be a key that printer data hands to every user of the printer: it leaves no copy.
  StoWipeSecret(bytes, width);
  if (bytes != stackBuffer) CfgFreeIfSet(bytes);
  return result;
}

DWORD StoWritePrinterDataSetting(HANDLE printer, DriverContext* context, ContextSettingItem* item) {
  if (item == nullptr || !HasKey(item->key)) return 1;
  const TypeCodec* codec = FindCodec(item);
  const BYTE* field = CfgGetSettingAddress(context, item);
  if (codec == nullptr || field == nullptr) return 0;
  const DWORD registryType = item->id == kSetLogging ? REG_DWORD : REG_BINARY;
  if (codec->form == Form::kText) return StoSetPrinterDataTyped(printer, field, FieldSize(item), registryType, item->key);
  // Numbers and bits little-endian at their width, from the decoded value.
  ULONG_PTR value = CfgIsListSetting(DWORD(item->id)) ? 0 : CfgReadSettingValue(context, item);
  BYTE bytes[4] = {};
  for (DWORD i = 0; i < codec->dataBytes && i < 4; ++i, value >>= 8) bytes[i] = BYTE(value);
  return StoSetPrinterDataTyped(printer, bytes, codec->dataBytes, registryType, item->key);
}

// --- INI -----------------------------------------------------------------------------------------

namespace {

// Reads one setting's INI value through `read(defaultValue, buffer, chars)`, which answers the
// value of the key or the default.
template <class Read>
DWORD ReadIniValue(DriverContext* context, ContextSettingItem* item, const TypeCodec& codec, Read read) {
  if (codec.form != Form::kText) {
    WCHAR text[kNumberChars + 1] = {};
    if (read(u"", text, kNumberChars + 1) == 0 || text[0] == 0) return 0;
    return CfgWriteSettingValue(context, item, StoNarrowToSettingType(item, StoParseDecimal(text)));
  }

  // The field's capacity in characters: a UTF-16 field holds half as many as it has bytes.
  const DWORD capacity = TextCapacity(item);
  if (capacity == 0) return 0;
  const bool blankable = CfgIsBlankableTextSetting(DWORD(item->id)) != FALSE;
  // Texts are read with a default that no value of the field can equal, so that a present but
  // empty key (a save of an empty text) is told from a missing one.
  const DWORD chars = capacity + 10;
  auto* buffer = static_cast<WCHAR*>(CfgAllocZeroed((SIZE_T(chars) + 1) * sizeof(WCHAR)));
  auto* sentinel = static_cast<WCHAR*>(CfgAllocZeroed((SIZE_T(chars) + 1) * sizeof(WCHAR)));
  DWORD result = 0;
  if (buffer != nullptr && sentinel != nullptr) {
    for (DWORD i = 0; i < capacity + 9; ++i) sentinel[i] = u'*';
    read(sentinel, buffer, chars);
    // Only the sentinel itself, unit for unit, is the default coming back.
    if (wide::Same(buffer, sentinel)) {
      result = 0;  // missing
    } else if (buffer[0] == 0 && !blankable) {
      result = 1;  // present but empty: an ordinary text keeps its value
    } else {
      result = CfgSetSettingText(context, item, buffer) != nullptr ? 1 : 0;
    }
  }
  CfgFreeIfSet(buffer);
  CfgFreeIfSet(sentinel);
  return result;
}

}  // namespace

DWORD StoReadIniSettingAs(DriverContext* context, ContextSettingItem* item, const WCHAR* key, const WCHAR* section,
                          const WCHAR* iniPath, const char* sectionText, DWORD* cursor) {
  if (item == nullptr || !HasKey(key) || !HasDrive(iniPath)) return 1;
  if (CfgIsListSetting(DWORD(item->id))) return 1;
  const TypeCodec* codec = FindCodec(item);
  if (codec == nullptr) return 1;
  if (sectionText == nullptr && section == nullptr) return 0;
  DWORD localCursor = 0;
  if (cursor == nullptr) cursor = &localCursor;
  return ReadIniValue(context, item, *codec, [&](const WCHAR* defaultValue, WCHAR* buffer, DWORD chars) {
    return sectionText != nullptr ? StoReadIniTextValue(key, defaultValue, buffer, chars, sectionText, cursor)
                                  : StoReadIniString(section, key, defaultValue, buffer, chars, iniPath);
  });
}

DWORD StoReadIniSetting(DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath,
                        const char* sectionText, DWORD* cursor) {
  if (item == nullptr) return 1;
  return StoReadIniSettingAs(context, item, item->key, ItemSection(context, item), iniPath, sectionText, cursor);
}

DWORD StoReadIniSettingFrom(DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath,
                            StoIniSectionReader* reader) {
  if (item == nullptr) return 1;
  return StoReadIniSettingAsFrom(context, item, item->key, ItemSection(context, item), iniPath, reader);
}

DWORD StoReadIniSettingAsFrom(DriverContext* context, ContextSettingItem* item, const WCHAR* key,
                              const WCHAR* section, const WCHAR* iniPath, StoIniSectionReader* reader) {
  if (reader == nullptr || !reader->Takes(section, iniPath))
    return StoReadIniSettingAs(context, item, key, section, iniPath, nullptr, nullptr);
  if (item == nullptr || !HasKey(key) || !HasDrive(iniPath) || CfgIsListSetting(DWORD(item->id))) return 1;
  const TypeCodec* codec = FindCodec(item);
  if (codec == nullptr) return 1;
  return ReadIniValue(context, item, *codec, [&](const WCHAR* defaultValue, WCHAR* buffer, DWORD chars) {
    return reader->Read(key, defaultValue, buffer, chars);
  });
}

namespace {

// One setting as an INI key: into the file, appended to a section's lines, or (`setter`) set
// among them.
DWORD WriteIniSetting(DriverContext* context, ContextSettingItem* item, const WCHAR* key, const WCHAR* section,
                      const WCHAR* iniPath, char* lineBuffer, DWORD capacity, DWORD* offset,
                      StoIniLineSetter* setter = nullptr, StoIniKeyBatch* batch = nullptr) {
  if (item == nullptr || !HasKey(key) || !HasDrive(iniPath)) return 1;
  // Settings files are readable by every user of the machine: a password stays in the DEVMODE.
  if (StoIsSecretSetting(DWORD(item->id))) return 1;
  const TypeCodec* codec = FindCodec(item);
  if (codec == nullptr) return 1;
  // Room for the longest text of the field (one character per ANSI byte) or any number.
  const DWORD chars = codec->form == Form::kText ? FieldSize(item) + 1 : 24;
  auto* value = static_cast<WCHAR*>(CfgAllocZeroed(SIZE_T(chars) * sizeof(WCHAR)));
  if (value == nullptr) return 0;
  DWORD result = 0;
  if (StoFormatSettingValue(context, item, value, chars)) {
    // A text stops at a line break: what follows would be read back as keys of the section.
    const LONG lineBreak = sto::FindLineBreak(value);
    if (lineBreak >= 0) value[lineBreak] = 0;
    if (setter != nullptr)
      result = setter->Set(key, value);
    else if (lineBuffer != nullptr)
      result = StoAppendIniTextLine(offset, key, value, lineBuffer, capacity);
    else if (batch != nullptr && section != nullptr && batch->Takes(section, iniPath) && batch->Add(key, value))
      result = 1;
    else
      result = section != nullptr && StoWriteIniString(section, key, value, iniPath) ? 1 : 0;
  }
  CfgFreeIfSet(value);
  return result;
}

}  // namespace

DWORD StoWriteIniSettingAs(DriverContext* context, ContextSettingItem* item, const WCHAR* key,
                           const WCHAR* section, const WCHAR* iniPath, char* lineBuffer, DWORD capacity,
                           DWORD* offset) {
  return WriteIniSetting(context, item, key, section, iniPath, lineBuffer, capacity, offset);
}

DWORD StoSetIniSettingLine(DriverContext* context, ContextSettingItem* item, const WCHAR* key, const WCHAR* iniPath,
                           StoIniLineSetter* lines) {
  if (lines == nullptr) return 0;
  return WriteIniSetting(context, item, key, nullptr, iniPath, nullptr, 0, nullptr, lines);
}

DWORD StoWriteIniSetting(HANDLE /*printer*/, DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath,
                         char* lineBuffer, DWORD* offset) {
  if (item == nullptr) return 1;
  return StoWriteIniSettingAs(context, item, item->key, ItemSection(context, item), iniPath, lineBuffer,
                              kStoSectionLineBufferBytes, offset);
}

DWORD StoWriteSetting(HANDLE printer, DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath) {
  return StoWriteSettingBatched(printer, context, item, iniPath, nullptr);
}

DWORD StoWriteSettingBatched(HANDLE printer, DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath,
                             StoIniKeyBatch* batch) {
  if (item == nullptr) return 1;
  if (item->storage == kStorageSettings && CfgTypeWordClass(item->typeWord) == kClassDevice)
    return StoWritePrinterDataSetting(printer, context, item);
  if (item->storage == kStorageIni)
    return WriteIniSetting(context, item, item->key, ItemSection(context, item), iniPath, nullptr, 0, nullptr, nullptr,
                           batch);
  return 1;
}

// --- Key batches ---------------------------------------------------------------------------------

namespace {

// Characters of the pair at `pair`: its key, its value and their NULs.
DWORD PairChars(const WCHAR* pair) {
  const DWORD key = sto::Length(pair) + 1;
  return key + sto::Length(pair + key) + 1;
}

}  // namespace

StoIniKeyBatch::~StoIniKeyBatch() { CfgFreeIfSet(pairs_); }

bool StoIniKeyBatch::Takes(const WCHAR* section, const WCHAR* iniPath) const {
  return section_ != nullptr && wide::Same(section, section_) && wide::Same(iniPath, iniPath_);
}

bool StoIniKeyBatch::Add(const WCHAR* key, const WCHAR* value) {
  // A key the section write would refuse is left to a write of its own, which answers for it.
  if (!StoIsPlainIniKey(key) || value == nullptr || sto::FindLineBreak(value) >= 0) return false;
  const DWORD valueChars = sto::Length(value) + 1;
  // The same key again takes the new value in its first place and spelling, as a second write of
  // the key would.
  DWORD at = 0;
  DWORD keyChars = sto::Length(key) + 1;
  DWORD oldValueChars = 0;
  for (DWORD i = 0; i < count_; ++i) {
    const DWORD chars = PairChars(pairs_ + at);
    if (sto::EqualNoCase(pairs_ + at, key)) {
      keyChars = sto::Length(pairs_ + at) + 1;
      oldValueChars = chars - keyChars;
      break;
    }
    at += chars;
  }
  const bool found = at < used_;
  const DWORD needed = found ? used_ - oldValueChars + valueChars : used_ + keyChars + valueChars;
  if (needed > capacity_) {
    auto* grown = static_cast<WCHAR*>(CfgAllocZeroed(SIZE_T(needed) * 2 * sizeof(WCHAR)));
    if (grown == nullptr) return false;
    if (pairs_ != nullptr) std::memcpy(grown, pairs_, used_ * sizeof(WCHAR));
    CfgFreeIfSet(pairs_);
    pairs_ = grown;
    capacity_ = needed * 2;
  }
  if (found) {
    WCHAR* valueAt = pairs_ + at + keyChars;
    std::memmove(valueAt + valueChars, valueAt + oldValueChars,
                 (used_ - (at + keyChars + oldValueChars)) * sizeof(WCHAR));
  } else {
    std::memcpy(pairs_ + at, key, keyChars * sizeof(WCHAR));
    ++count_;
  }
  std::memcpy(pairs_ + at + keyChars, value, valueChars * sizeof(WCHAR));
  used_ = needed;
  return true;
}

BOOL StoIniKeyBatch::Flush() {
  if (count_ == 0) return TRUE;
  const BOOL written = StoWriteIniKeys(section_, pairs_, count_, iniPath_);
  used_ = 0;
  count_ = 0;
  return written;
}
