// The printer's font lists in printer data. Counts and arrays read from printer data are outside
// input: a count must be non-negative and match its array value exactly, and every name is
// terminated inside its field before the list is stored.
#include "store/font_lists.h"

#include "build_variant.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "model/model_blob.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "text/wide_text.h"
#include "db/ini_keys.h"

namespace {

// Room for a pair's value name ("TTFontDefTable" and up to five digits).
constexpr DWORD kPairNameChars = 32;
// A Windows error for a pair whose value could not be read in full.
constexpr DWORD kErrorNoMemory = ERROR_NOT_ENOUGH_MEMORY;

// One of the two font lists of DeviceFontRecords.
struct FontList {
  // Settings that hold the list in the current block: its length and a pointer to its records.
  DWORD countId;
  DWORD arrayId;
  // Printer data values that hold the same list: a 2-byte count and the records as one block.
  const WCHAR* countName;
  const WCHAR* arrayName;
  // Answers a new array that the caller must free, or null when the model description has no such
  // list.
  DeviceFontRecord* (*build)(DriverContext* context, DWORD* count);
};
const FontList kDeviceFonts = {kSetDeviceFontNum, kSetDeviceFont, u"DeviceFontNum", u"DeviceFont",
                               StoBuildDeviceFontList};
const FontList kOptionFonts = {kSetOptionFontNum, kSetOptionFont, u"OptionFontNum", u"OptionFont",
                               StoBuildOptionFontList};

// Reads `valueName` only when it is exactly `size` bytes long.
bool ReadExact(HANDLE printer, const WCHAR* valueName, void* buffer, DWORD size) {
  DWORD type = 0, needed = 0;
  // A shorter stored value would also read with ERROR_SUCCESS, so the size is compared as well.
  // With a count of 3 and an array value of only two records, the list is refused.
  return buffer != nullptr && size != 0 &&
         GetPrinterDataW(printer, const_cast<LPWSTR>(valueName), &type, static_cast<BYTE*>(buffer), size,
                         &needed) == ERROR_SUCCESS &&
         needed == size;
}

// A stored count: 2 bytes, signed. False when it cannot be read; *count is then left alone.
bool ReadCount(HANDLE printer, const WCHAR* valueName, LONG* count) {
  // The stored count is signed: 0xFFFF reads as -1, which the loaders reject.
  SHORT stored = 0;
  if (!ReadExact(printer, valueName, &stored, sizeof(stored))) return false;
  *count = stored;
  return true;
}

bool WriteCount(HANDLE printer, const WCHAR* valueName, DWORD count) {
  // Callers must keep the count at 0x7FFF or below. 40,000 would be stored as -25,536, and the
  // loaders would refuse it.
  const SHORT stored = SHORT(count);
  return StoSetPrinterDataBinary(printer, &stored, sizeof(stored), valueName) != 0;
}

void Terminate(WCHAR* name) { name[kFontNameChars - 1] = 0; }

// Replaces the array a list setting holds, freeing the one it held: the current block owns it.
void ReplaceList(DriverContext* context, DWORD countId, DWORD arrayId, DWORD count, void* array) {
  // The old array is freed first, so `array` must not be the one already held. Afterwards it
  // belongs to the setting and the caller must not free it. A null array with count 0 empties the
  // list.
  CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context, arrayId)));
  CfgSetSettingValue(context, arrayId, reinterpret_cast<ULONG_PTR>(array));
  CfgSetSettingValue(context, countId, count);
}

// True when a context built for the printer (mode 0) holds the same list as its snapshot.
bool EqualsSnapshot(DriverContext* context, DWORD countId, DWORD arrayId, DWORD count, const void* array,
                    SIZE_T recordSize) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  // In other modes, or without a work area, the answer is false, which makes the caller write the
  // list.
  if (work == nullptr || (work->creationMode & 0xFF) != 0) return false;
  // The count is checked before the memory: it bounds the comparison below, which would otherwise
  // run past a shorter snapshot array.
  if (DWORD(CfgGetInitialSettingById(context, countId) & 0xFFFF) != count) return false;
  const void* initial = reinterpret_cast<const void*>(CfgGetInitialSettingById(context, arrayId));
  // Whole records are compared, including characters after a name's terminator. A difference there
  // counts as a change and costs only a write.
  return initial != nullptr && std::memcmp(initial, array, count * recordSize) == 0;
}

DWORD SaveFontList(HANDLE printer, DriverContext* context, DWORD flags, const FontList& list) {
  DWORD count = 0;
  DeviceFontRecord* built = nullptr;
  const DeviceFontRecord* array = nullptr;
  // The list comes either from the model, as a new array freed at the end, or from the current
  // settings, whose array is only borrowed.
  if (flags & kFontFromModel) {
    built = list.build(context, &count);
    array = built;
  } else {
    count = DWORD(CfgGetSettingValue(context, list.countId) & 0xFFFF);
    array = reinterpret_cast<const DeviceFontRecord*>(CfgGetSettingValue(context, list.arrayId));
  }
  DWORD result = 0;
  // An empty or missing list answers 0 and writes nothing. The upper limit is the largest count
  // that WriteCount can store with a positive sign.
  if (array != nullptr && count != 0 && count <= 0x7FFF) {
    result = 1;
    // An unchanged list counts as saved: the result stays 1 without a write.
    const bool unchanged = (flags & kFontSkipUnchanged) &&
                           EqualsSnapshot(context, list.countId, list.arrayId, count, array, sizeof(*array));
    if (!unchanged) {
      // The count goes first; if it cannot be written, the array is not tried.
      if (!WriteCount(printer, list.countName, count) ||
          !StoSetPrinterDataBinary(printer, array, DWORD(count * sizeof(*array)), list.arrayName))
        result = 0;
    }
  }
  CfgFreeIfSet(built);
  return result;
}

DWORD LoadFontList(HANDLE printer, DriverContext* context, const FontList& list) {
  // The current list is emptied before anything is read, so each failure below leaves count 0 and
  // no array.
  ReplaceList(context, list.countId, list.arrayId, 0, nullptr);
  LONG count = 0;
  if (!ReadCount(printer, list.countName, &count)) {
    // The printer has never had this list: the model description gives the first one.
    if (SaveFontList(printer, context, kFontFromModel, list) == 0) return 1;
    // The count is read back from printer data instead of being taken from the model, so a first
    // list passes the same checks as a stored one.
    if (!ReadCount(printer, list.countName, &count)) return 0;
  }
  // A negative count (32,768 or more as stored) is no list at all.
  if (count <= 0) return 0;
  const DWORD records = DWORD(count);
  auto* array = static_cast<DeviceFontRecord*>(CfgAllocZeroed(records * sizeof(DeviceFontRecord)));
  // Count and array are separate values. The exact size check ties them together and refuses the
  // whole list when they disagree.
  if (array != nullptr && ReadExact(printer, list.arrayName, array, DWORD(records * sizeof(DeviceFontRecord)))) {
    for (DWORD i = 0; i < records; ++i) Terminate(array[i].name);
    // Ownership passes to the setting here, so the return must come before the free below.
    ReplaceList(context, list.countId, list.arrayId, records, array);
    return 1;
  }
  CfgFreeIfSet(array);
  return 0;
}

// Joins stem and number without padding: "TTFontTable" and 12 give "TTFontTable12". Reading,
// writing and deleting all build their names here and count from 1, so a change of pattern would
// leave stored pairs unreachable.
void FormatPairName(WCHAR* out, const WCHAR* stem, DWORD number) {
  // Holds the ten digits of the largest 32-bit number and the terminator.
  char digits[12];
  std::snprintf(digits, sizeof(digits), "%lu", static_cast<unsigned long>(number));
  DWORD at = 0;
  // One place is kept for the terminator; a name too long for the array would be cut.
  for (; stem[at] != 0 && at + 1 < kPairNameChars; ++at) out[at] = stem[at];
  for (DWORD i = 0; digits[i] != 0 && at + 1 < kPairNameChars; ++i) out[at++] = WCHAR(digits[i]);
  out[at] = 0;
}

struct PairNames {
  const WCHAR* first;
  const WCHAR* second;
  const WCHAR* count;
};
PairNames NamesFor(DWORD flags) {
  // Only this flag bit chooses the set; other bits in `flags` have no influence.
  if (flags & kFontDefaultTable) return {u"TTFontDefTable", u"DevFontDefTable", kPrinterDataDefFontTableNum};
  // The current table has two counts. StoLoadFontTables reads "FontTableNum", while this one is
  // stored along with the pairs and tells StoDeleteFontTablePairs how many there are.
  return {u"TTFontTable", u"DevFontTable", u"LastFontTableNum"};
}

// The name of a description font entry (a narrow string at a relocated address) as a record name.
void CopyModelName(WCHAR* out, uint64_t nameField) {
  const char* name = reinterpret_cast<const char*>(MdlAddress(nameField));
  if (name == nullptr) {
    out[0] = 0;
    return;
  }
  CfgAnsiToWide(out, name, LONG(kFontNameChars));
  // Applied after the conversion so that a name filling the whole field still ends inside it.
  Terminate(out);
}

// The model stores an array of 8-byte addresses, each leading to one entry. The entries are copied
// into new records that the caller owns.
DeviceFontRecord* BuildFromModelList(DriverContext* context, uint64_t arrayField, int32_t declared, DWORD* count) {
  if (context == nullptr || context->model == nullptr || arrayField == 0 || declared <= 0) return nullptr;
  const unsigned char* entries = MdlAddress(arrayField);
  // The list ends at the declared count or at the first zero address, whichever comes first: 5
  // declared with a zero in third place gives 2 records.
  DWORD n = 0;
  while (n < DWORD(declared) && MdlReadRecord<uint64_t>(entries + 8 * n) != 0) ++n;
  if (n == 0) return nullptr;
  auto* array = static_cast<DeviceFontRecord*>(CfgAllocZeroed(n * sizeof(DeviceFontRecord)));
  if (array == nullptr) return nullptr;
  for (DWORD i = 0; i < n; ++i) {
    const auto entry = MdlReadRecord<FontListEntry>(MdlAddress(MdlReadRecord<uint64_t>(entries + 8 * i)));
    array[i].number = entry.number;
    CopyModelName(array[i].name, entry.name);
  }
  // Set only on success; on a null answer the caller's count is left as it was.
  if (count != nullptr) *count = n;
  return array;
}

// Bits 12 and 13 are masked off before an item's type is compared, so types 0x1005 and 0x2005
// would both compare as 0x0005.
constexpr uint16_t kIdentityAndUnknownBits = 0x3000;

}  // namespace

// --- Loading -------------------------------------------------------------------------------------

DWORD StoLoadDeviceFontList(HANDLE printer, DriverContext* context) {
  return LoadFontList(printer, context, kDeviceFonts);
}

DWORD StoLoadOptionFontList(HANDLE printer, DriverContext* context) {
  return LoadFontList(printer, context, kOptionFonts);
}

DWORD StoLoadFontTables(HANDLE printer, DriverContext* context) {
  // As with the font lists, a failed load leaves an empty table, not the previous one.
  ReplaceList(context, kSetFontTableNum, kSetFontTable, 0, nullptr);
  LONG count = 0;
  if (!ReadCount(printer, u"FontTableNum", &count)) {
    if (StoSaveFontTables(printer, context, kFontFromModel) == 0) return 1;
    if (!ReadCount(printer, u"FontTableNum", &count)) return 0;
  }
  // A stored count of 0 is a valid, empty table here, whereas LoadFontList answers 0 for it.
  if (count == 0) return 1;
  if (count < 0) return 0;
  const DWORD pairs = DWORD(count);
  auto* array = static_cast<FontTableRecord*>(CfgAllocZeroed(pairs * sizeof(FontTableRecord)));
  // The reader answers a Windows error code, so 0 means success. One unreadable pair is enough to
  // discard the whole table.
  if (array != nullptr && StoReadFontTablePairs(printer, array, pairs, 0) == 0) {
    ReplaceList(context, kSetFontTableNum, kSetFontTable, pairs, array);
    return 1;
  }
  CfgFreeIfSet(array);
  return 0;
}

DWORD StoLoadFontListsFromPrinterData(HANDLE printer, DriverContext* context) {
  // All three are loaded whatever the first ones gave.
  const DWORD device = StoLoadDeviceFontList(printer, context);
  const DWORD option = StoLoadOptionFontList(printer, context);
  const DWORD table = StoLoadFontTables(printer, context);
  return device == 1 && option == 1 && table == 1 ? 1 : 0;
}

// --- Saving --------------------------------------------------------------------------------------

DWORD StoSaveDeviceFontList(HANDLE printer, DriverContext* context, DWORD flags) {
  return SaveFontList(printer, context, flags, kDeviceFonts);
}

DWORD StoSaveOptionFontList(HANDLE printer, DriverContext* context, DWORD flags) {
  return SaveFontList(printer, context, flags, kOptionFonts);
}

DWORD StoSaveFontTables(HANDLE printer, DriverContext* context, DWORD flags) {
  DWORD count = 0;
  FontTableRecord* built = nullptr;
  const FontTableRecord* array = nullptr;
  if (flags & kFontFromModel) {
    built = StoBuildDefaultFontTable(context, &count);
    // A model without a default table is no failure: nothing is written and the answer is 1.
    if (built == nullptr) return 1;
    array = built;
  } else {
    count = DWORD(CfgGetSettingValue(context, kSetFontTableNum) & 0xFFFF);
    array = reinterpret_cast<const FontTableRecord*>(CfgGetSettingValue(context, kSetFontTable));
  }
  DWORD result = 1;
  // A larger count would turn negative in the stored 2 bytes, so nothing is written.
  if (count > 0x7FFF) {
    result = 0;
  } else if (flags & kFontDefaultTable) {
    // The default table is stored under its own names, leaves the current table's values alone and
    // is written even with kFontSkipUnchanged.
    if (!WriteCount(printer, kPrinterDataDefFontTableNum, count) ||
        !StoWriteFontTablePairs(printer, array, count, kFontDefaultTable))
      result = 0;
  } else if (!((flags & kFontSkipUnchanged) && array != nullptr &&
               EqualsSnapshot(context, kSetFontTableNum, kSetFontTable, count, array, sizeof(*array)))) {
    // The flags are passed as 0 so that the pairs take the current table's names, whatever else
    // the caller asked for.
    if (!WriteCount(printer, u"FontTableNum", count) || !StoWriteFontTablePairs(printer, array, count, 0))
      result = 0;
  }
  // Frees only the array built from the model; one taken from the settings still belongs to them.
  CfgFreeIfSet(built);
  return result;
}

// --- Pairs ---------------------------------------------------------------------------------------

void StoSplitFontTable(const FontTableRecord* records, FontNameHalf* first, FontNameHalf* second, DWORD count) {
  // Printer data keeps each side of a pair as a value of its own, so the records are taken apart
  // into two arrays. Both must have room for `count` entries. A null argument leaves everything
  // untouched.
  if (records == nullptr || first == nullptr || second == nullptr) return;
  for (DWORD i = 0; i < count; ++i) {
    std::memcpy(first[i].name, records[i].trueTypeName, sizeof(FontNameHalf));
    std::memcpy(second[i].name, records[i].deviceName, sizeof(FontNameHalf));
  }
}

// The reverse of StoSplitFontTable: entry i of both halves forms record i again, so the two arrays
// must be in the same order.
void StoJoinFontTable(FontTableRecord* records, const FontNameHalf* first, const FontNameHalf* second,
                      DWORD count) {
  if (records == nullptr || first == nullptr || second == nullptr) return;
  for (DWORD i = 0; i < count; ++i) {
    std::memcpy(records[i].trueTypeName, first[i].name, sizeof(FontNameHalf));
    std::memcpy(records[i].deviceName, second[i].name, sizeof(FontNameHalf));
  }
}

DWORD StoDeleteFontTablePairs(HANDLE printer, DWORD flags) {
  const PairNames names = NamesFor(flags);
  LONG count = 0;
  // A missing, zero or negative count means that there are no pairs to remove, which counts as
  // success.
  if (!ReadCount(printer, names.count, &count) || count <= 0) return 1;
  WCHAR name[kPairNameChars];
  for (LONG i = 1; i <= count; ++i) {
    FormatPairName(name, names.first, DWORD(i));
    // Results are not looked at, so a pair that is already gone does not stop the rest. The count
    // value itself stays in printer data.
    DeletePrinterDataW(printer, name);
    FormatPairName(name, names.second, DWORD(i));
    DeletePrinterDataW(printer, name);
  }
  return 1;
}

DWORD StoWriteFontTablePairs(HANDLE printer, const FontTableRecord* records, DWORD count, DWORD flags) {
  if (records == nullptr) return 0;
  // The printer interface leaves no pairs of an earlier, longer current table behind.
  if constexpr (kCfgInterfaceBuild) {
    // Comes before the first new pair is stored, since old and new pairs share the same names. The
    // default table is exempt.
    if ((flags & kFontDefaultTable) == 0) PrnDeleteCurrentFontTable(printer);
  }
  const PairNames names = NamesFor(flags);
  // An empty table needs only its count, so no arrays are allocated.
  if (count == 0) return WriteCount(printer, names.count, 0) ? 1 : 0;
  auto* first = static_cast<FontNameHalf*>(CfgAllocZeroed(count * sizeof(FontNameHalf)));
  auto* second = static_cast<FontNameHalf*>(CfgAllocZeroed(count * sizeof(FontNameHalf)));
  DWORD result = first != nullptr && second != nullptr ? 1 : 0;
  if (result) {
    StoSplitFontTable(records, first, second, count);
    WCHAR name[kPairNameChars];
    for (DWORD i = 0; i < count; ++i) {
      FormatPairName(name, names.first, i + 1);
      // A failed value makes the result 0, but the loop goes on and stores the remaining pairs.
      if (!StoSetPrinterDataBinary(printer, &first[i], sizeof(FontNameHalf), name)) result = 0;
      FormatPairName(name, names.second, i + 1);
      if (!StoSetPrinterDataBinary(printer, &second[i], sizeof(FontNameHalf), name)) result = 0;
    }
    // The count follows the pairs and is written even if one of them failed, so that a later
    // delete covers the pairs that were stored.
    if (!WriteCount(printer, names.count, count)) result = 0;
  }
  CfgFreeIfSet(first);
  CfgFreeIfSet(second);
  return result;
}

DWORD StoReadFontTablePairs(HANDLE printer, FontTableRecord* records, DWORD count, DWORD flags) {
  if (records == nullptr) return kErrorNoMemory;
  // The extra byte keeps the request above zero when count is 0.
  auto* first = static_cast<FontNameHalf*>(CfgAllocZeroed(count * sizeof(FontNameHalf) + 1));
  auto* second = static_cast<FontNameHalf*>(CfgAllocZeroed(count * sizeof(FontNameHalf) + 1));
  DWORD result = first != nullptr && second != nullptr ? ERROR_SUCCESS : kErrorNoMemory;
  if (result == ERROR_SUCCESS) {
    const PairNames names = NamesFor(flags);
    WCHAR name[kPairNameChars];
    for (DWORD i = 0; i < count; ++i) {
      DWORD type = 0, needed = 0;
      FormatPairName(name, names.first, i + 1);
      // Unlike ReadExact, this accepts a value shorter than the field; the zeroed array fills the
      // rest. A longer value fails with ERROR_MORE_DATA.
      const DWORD firstError = GetPrinterDataW(printer, name, &type, reinterpret_cast<BYTE*>(&first[i]),
                                               sizeof(FontNameHalf), &needed);
      FormatPairName(name, names.second, i + 1);
      const DWORD secondError = GetPrinterDataW(printer, name, &type, reinterpret_cast<BYTE*>(&second[i]),
                                                sizeof(FontNameHalf), &needed);
      // A pair is useful only as a whole, so one unreadable half empties both. Reading continues,
      // and the result is the error of the last failed pair, the second half's error taking
      // precedence.
      if (firstError != ERROR_SUCCESS || secondError != ERROR_SUCCESS) {
        first[i].name[0] = 0;
        second[i].name[0] = 0;
        result = secondError != ERROR_SUCCESS ? secondError : firstError;
      }
      Terminate(first[i].name);
      Terminate(second[i].name);
    }
    // Runs after read errors too, so the caller gets the readable pairs along with the error code.
    // If the arrays could not be allocated, `records` stays untouched.
    StoJoinFontTable(records, first, second, count);
  }
  CfgFreeIfSet(first);
  CfgFreeIfSet(second);
  return result;
}

// --- From the model description ------------------------------------------------------------------

DeviceFontRecord* StoBuildDeviceFontList(DriverContext* context, DWORD* count) {
  if (context == nullptr || context->model == nullptr) return nullptr;
  return BuildFromModelList(context, context->model->deviceFonts, context->model->deviceFontCount, count);
}

DeviceFontRecord* StoBuildOptionFontList(DriverContext* context, DWORD* count) {
  if (context == nullptr || context->model == nullptr) return nullptr;
  return BuildFromModelList(context, context->model->fontCartridges, context->model->cartridgeCount, count);
}

FontTableRecord* StoBuildDefaultFontTable(DriverContext* context, DWORD* count) {
  if (context == nullptr || context->model == nullptr) return nullptr;
  // The first FontTbl item of the chain; its first value that has pairs.
  const unsigned char* at = MdlAddress(context->model->firstItem);
  DescriptionItemNode node{};
  bool found = false;
  // Follows the `next` addresses until one resolves to null; the first matching item wins, and
  // later ones of the same type are not looked at.
  while (at != nullptr) {
    node = MdlReadRecord<DescriptionItemNode>(at);
    if ((node.type & ~kIdentityAndUnknownBits) == kMdlTypeFontTbl) {
      found = true;
      break;
    }
    at = MdlAddress(node.next);
  }
  if (!found) return nullptr;
  FontValueEntry value{};
  // The step to the next value takes its address from the copy in `value`, so that copy must stay
  // intact until the step is done.
  for (const unsigned char* v = MdlAddress(node.values); v != nullptr; v = MdlAddress(value.value.next)) {
    value = MdlReadRecord<FontValueEntry>(v);
    if (value.pairCount > 0) break;
    value.pairCount = 0;
  }
  // Also catches a chain that ended without pairs. Both name arrays are required, as a pair with
  // one side missing could not be built.
  if (value.pairCount <= 0 || value.firstNames == 0 || value.secondNames == 0) return nullptr;
  const DWORD n = DWORD(value.pairCount);
  auto* array = static_cast<FontTableRecord*>(CfgAllocZeroed(n * sizeof(FontTableRecord)));
  if (array == nullptr) return nullptr;
  for (DWORD i = 0; i < n; ++i) {
    // Both arrays hold 8-byte addresses, and the same index makes a pair: pair 3 is read at offset
    // 24 in each.
    CopyModelName(array[i].trueTypeName, MdlReadRecord<uint64_t>(MdlAddress(value.firstNames) + 8 * i));
    CopyModelName(array[i].deviceName, MdlReadRecord<uint64_t>(MdlAddress(value.secondNames) + 8 * i));
  }
  if (count != nullptr) *count = n;
  return array;
}

// --- Freeing -------------------------------------------------------------------------------------

DWORD StoFreeFontListSettings(DriverContext* context) {
  if (context == nullptr) return 1;
  for (DWORD id : {kSetDeviceFont, kSetOptionFont, kSetFontTable}) {
    CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context, id)));
    // Zeroed right after the free, so a second call does not free the array again. The count
    // settings keep their values, so a reader must test the array and not just the count.
    CfgSetSettingValue(context, id, 0);
  }
  return 1;
}


void StoFreeFontLists(DriverContext* context, SettingsBlock* block) {
  // The settings are read through the context, which reaches its current block. For any other
  // block this would free arrays that are still in use, so such a call does nothing.
  if (context == nullptr || block == nullptr || block != context->settingsBlock) return;
  StoFreeFontListSettings(context);
  // This fourth array is not among those StoFreeFontListSettings frees, so a caller of that
  // function alone keeps it.
  CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context, kSetInstOptionFont)));
  CfgSetSettingValue(context, kSetInstOptionFont, 0);
}

// --- Stamps --------------------------------------------------------------------------------------

WCHAR* StoGetDefaultStampFontName(DriverContext* context, WCHAR* buffer, DWORD capacity) {
  // The Japanese proportional Gothic system font, in full-width letters and katakana.
  static constexpr WCHAR kJapaneseGothic[] = {0xFF2D, 0xFF33, 0x0020, 0xFF30, 0x30B4, 0x30B7, 0x30C3, 0x30AF, 0};
  const WCHAR* name = StoIsJapaneseResource(context) ? kJapaneseGothic : u"Arial";
  const DWORD length = DWORD(wide::Length(name));
  // The name is never cut: "Arial" needs a capacity of 6 and the eight-character Japanese name 9,
  // terminator included. With less room the answer is null and the buffer is untouched.
  if (buffer == nullptr || capacity <= length) return nullptr;
  std::memcpy(buffer, name, (length + 1) * sizeof(WCHAR));
  return buffer;
}
