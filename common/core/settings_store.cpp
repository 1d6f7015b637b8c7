// Reading and writing settings by item and by id, value maps and text settings.
#include "core/settings_store.h"

#include <cstring>

#include "core/settings_units.h"
#include "core/system_services.h"
#include "model/model_services.h"

namespace {

// The list settings keep pointers in four 8-byte slots of the device block, at the first 8-aligned
// block offset at or after 1,584, in this order.
constexpr DWORD kListSlotStart = (1584 + 7) & ~7u;
constexpr DWORD kListSettings[] = {kSetFontTable, kSetDeviceFont, kSetOptionFont, kSetInstOptionFont};
static_assert(kListSlotStart + sizeof(kListSettings) / sizeof(kListSettings[0]) * 8 <= kWorkBlockOffset);

// 1-based slot number of a list setting, 0 for any other setting.
DWORD ListSlot(DWORD settingId) {
  for (DWORD i = 0; i < sizeof(kListSettings) / sizeof(kListSettings[0]); ++i) {
    if (kListSettings[i] == settingId) return i + 1;
  }
  return 0;
}

void** ListSlotAddress(SettingsBlock* block, DWORD slot) {
  if (block == nullptr || slot == 0) return nullptr;
  return reinterpret_cast<void**>(block->bytes + kListSlotStart + (slot - 1) * 8);
}

// Bytes a value occupies at its address, used to keep every access inside the block.
DWORD ValueExtent(const ContextSettingItem* item) {
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  if (CfgIsBitType(type)) return (type - kTypeFirstBit) / 8 + 1;
  switch (type) {
    case kTypeS8: case kTypeU8: return 1;
    case kTypeS16: case kTypeU16: return 2;
    case kTypeS32: case kTypeU32: return 4;
    default: return CfgTypeWordSize(item->typeWord);
  }
}

ULONG_PTR DecodeAt(const BYTE* address, const ContextSettingItem* item) {
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  if (CfgIsBitType(type)) {
    const DWORD bit = type - kTypeFirstBit;
    return (address[bit / 8] >> (bit % 8)) & 1;
  }
  switch (type) {
    case kTypeS8: return DWORD(LONG(static_cast<signed char>(address[0])));
    case kTypeS16: { SHORT v; std::memcpy(&v, address, 2); return DWORD(LONG(v)); }
    case kTypeU8: return address[0];
    case kTypeU16: { WORD v; std::memcpy(&v, address, 2); return v; }
    case kTypeS32:
    case kTypeU32: { DWORD v; std::memcpy(&v, address, 4); return v; }
    default: return reinterpret_cast<ULONG_PTR>(address);
  }
}

// Bytes of an ANSI text, at most `limit`, that end on a character boundary of the system code
// page: a cut never keeps a lead byte without its trail byte. Never reads past the terminator.
SIZE_T WholeCharBytes(const char* text, SIZE_T limit) {
  SIZE_T i = 0;
  while (i < limit && text[i] != 0) {
    const SIZE_T step = IsDBCSLeadByte(BYTE(text[i])) && text[i + 1] != 0 ? 2 : 1;
    if (i + step > limit) break;
    i += step;
  }
  return i;
}

// Copies a NUL-terminated source into a text field: at most the field less its terminator, the
// rest of the field zero. Never reads past the source's terminator.
void StoreText(BYTE* field, DWORD size, DWORD type, const void* source) {
  std::memset(field, 0, size);
  if (type == kTypeAnsiText) {
    if (size == 0) return;
    const char* text = static_cast<const char*>(source);
    std::memcpy(field, text, WholeCharBytes(text, size - 1));
  } else {
    const DWORD chars = size / sizeof(WCHAR);
    if (chars == 0) return;
    const WCHAR* text = static_cast<const WCHAR*>(source);
    DWORD n = 0;
    while (n + 1 < chars && text[n] != 0) ++n;
    std::memcpy(field, text, n * sizeof(WCHAR));
  }
}

// Whether the part of a source text that a field of `size` bytes keeps holds a line break. Saved,
// it would end the INI line, and what follows would read back as keys of the section.
bool KeptTextHasLineBreak(DWORD size, DWORD type, const void* source) {
  if (size == 0) return false;
  if (type == kTypeAnsiText) {
    const char* text = static_cast<const char*>(source);
    const SIZE_T kept = WholeCharBytes(text, size - 1);
    for (SIZE_T i = 0; i < kept; ++i) {
      if (text[i] == '\r' || text[i] == '\n') return true;
    }
    return false;
  }
  const WCHAR* text = static_cast<const WCHAR*>(source);
  for (DWORD n = 0; n + 1 < size / sizeof(WCHAR) && text[n] != 0; ++n) {
    if (text[n] == u'\r' || text[n] == u'\n') return true;
  }
  return false;
}


void EncodeAt(BYTE* address, const ContextSettingItem* item, ULONG_PTR value) {
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  if (CfgIsBitType(type)) {
    const DWORD bit = type - kTypeFirstBit;
    const BYTE mask = BYTE(1u << (bit % 8));
    if (value != 0)
      address[bit / 8] |= mask;
    else
      address[bit / 8] &= BYTE(~mask);
    return;
  }
  switch (type) {
    case kTypeS8: case kTypeU8: address[0] = BYTE(value); return;
    case kTypeS16: case kTypeU16: { WORD v = WORD(value); std::memcpy(address, &v, 2); return; }
    case kTypeS32: case kTypeU32: { DWORD v = DWORD(value); std::memcpy(address, &v, 4); return; }
    case kTypeAnsiText:
    case kTypeWideText: {
      const DWORD size = CfgTypeWordSize(item->typeWord);
      if (value == 0)
        std::memset(address, 0, size);
      else
        StoreText(address, size, type, reinterpret_cast<const void*>(value));
      return;
    }
    default: return;
  }
}

bool IsTextType(DWORD type) { return type == kTypeAnsiText || type == kTypeWideText; }

ULONG_PTR ReadFromBlock(SettingsBlock* block, const ContextSettingItem* item) {
  if (item == nullptr) return 0;
  if (DWORD slot = ListSlot(DWORD(item->id))) {
    void** p = ListSlotAddress(block, slot);
    return p != nullptr ? reinterpret_cast<ULONG_PTR>(*p) : 0;
  }
  const BYTE* address = CfgGetBlockSettingAddress(block, item);
  return address != nullptr ? DecodeAt(address, item) : 0;
}

// Steps shared by the current block and the snapshot: list pointer, then the encoded value.
// Answers 2 for a list setting (stored, nothing to mark), 1 for a value, 0 without an address.
DWORD WriteToBlock(SettingsBlock* block, const ContextSettingItem* item, ULONG_PTR value) {
  if (item == nullptr || block == nullptr) return 0;
  if (DWORD slot = ListSlot(DWORD(item->id))) {
    *ListSlotAddress(block, slot) = reinterpret_cast<void*>(value);
    return 2;
  }
  BYTE* address = CfgGetBlockSettingAddress(block, item);
  if (address == nullptr) return 0;
  EncodeAt(address, item, value);
  return 1;
}

const SettingValuePair* MapHalf(DriverContext* context, const ContextSettingItem* item) {
  if (item == nullptr || item->links == nullptr || item->links->valueMap == nullptr) return nullptr;
  BOOL second = FALSE;
  switch (item->id) {
    case kSetNUPType:
    case kSetDuplexType:
      second = CfgGetSettingValue(context, kSetOrientation) == DMORIENT_LANDSCAPE;
      break;
    case kSetPunchType:
    case kSetStapleType:
      second = MdlCalcVirtualItem(context, kSetPrintPaperOrientation) == 1;
      break;
    default:
      break;
  }
  return CfgGetValueMapHalf(item->links->valueMap, second);
}

}  // namespace

BOOL CfgIsListSetting(DWORD settingId) { return ListSlot(settingId) != 0; }

void** CfgGetListSettingSlot(SettingsBlock* block, DWORD settingId) {
  return ListSlotAddress(block, ListSlot(settingId));
}

void* CfgCopyListArray(const void* array) {
  if (array == nullptr) return nullptr;
  const SIZE_T bytes = GlobalSize(const_cast<void*>(array));
  if (bytes == 0) return nullptr;
  void* copy = CfgAllocZeroed(bytes);
  if (copy != nullptr) std::memcpy(copy, array, bytes);
  return copy;
}

SettingsBlock* CfgGetBlockOfKind(const DriverContext* context, DWORD kind) {
  if (context == nullptr) return nullptr;
  if (kind == kBlockCurrent) return context->settingsBlock;
  ContextWorkArea* work = context->workArea;
  if (work == nullptr) return nullptr;
  return kind == kBlockSnapshot ? work->initialSnapshot : kind == kBlockLockDefaults ? work->lockDefaults : nullptr;
}

BYTE* CfgGetBlockSettingAddress(SettingsBlock* block, const ContextSettingItem* item) {
  if (block == nullptr || item == nullptr) return nullptr;
  const LONG start = CfgGetClassBlockOffset(CfgTypeWordClass(item->typeWord));
  if (start < 0) return nullptr;
  const ULONG_PTR offset = ULONG_PTR(start) + item->offset;
  if (offset + ValueExtent(item) > kSettingsBlockSize) return nullptr;
  return block->bytes + offset;
}

BYTE* CfgGetSettingAddress(DriverContext* context, const ContextSettingItem* item) {
  return CfgGetBlockSettingAddress(CfgGetBlockOfKind(context, kBlockCurrent), item);
}
BYTE* CfgGetInitialSettingAddress(DriverContext* context, const ContextSettingItem* item) {
  return CfgGetBlockSettingAddress(CfgGetBlockOfKind(context, kBlockSnapshot), item);
}
BYTE* CfgGetLockDefaultSettingAddress(DriverContext* context, const ContextSettingItem* item) {
  return CfgGetBlockSettingAddress(CfgGetBlockOfKind(context, kBlockLockDefaults), item);
}

ULONG_PTR CfgReadSettingValue(DriverContext* context, const ContextSettingItem* item) {
  return ReadFromBlock(CfgGetBlockOfKind(context, kBlockCurrent), item);
}
ULONG_PTR CfgGetInitialSettingValue(DriverContext* context, const ContextSettingItem* item) {
  return ReadFromBlock(CfgGetBlockOfKind(context, kBlockSnapshot), item);
}
ULONG_PTR CfgGetLockDefaultSettingValue(DriverContext* context, const ContextSettingItem* item) {
  return ReadFromBlock(CfgGetBlockOfKind(context, kBlockLockDefaults), item);
}
ULONG_PTR CfgReadOptionValue(DriverContext* context, const ContextSettingItem* item) {
  return CfgMapRawToOptionValue(context, item, CfgReadSettingValue(context, item));
}

namespace {
// The items that read the bytes `item` wrote carry its change too, so that a control bound to any
// of them shows the new value at the next refresh, not only the one bound to the written item.
void MarkStorageSharers(DriverContext* context, const ContextSettingItem* item) {
  if (context->items == nullptr) return;
  for (ULONG_PTR i = 0; i < context->items->count; ++i) {
    ContextSettingItem& other = context->items->rows[i];
    if (&other == item || !(other.stateBits & kStateSharesStorage) || other.offset != item->offset ||
        CfgTypeWordClass(other.typeWord) != CfgTypeWordClass(item->typeWord))
      continue;
    other.stateBits = (other.stateBits & ~kStateChangeMask) | kStateChanged;
    if (const DWORD bits = DWORD(other.refreshGroups) & 0x011F0000u) CfgAddPendingRefresh(context, bits);
  }
}
}  // namespace

DWORD CfgWriteSettingValue(DriverContext* context, ContextSettingItem* item, ULONG_PTR value) {
  if (item != nullptr && value != 0 && ListSlot(DWORD(item->id)) == 0) {
    const DWORD type = CfgTypeWordValueType(item->typeWord);
    if (IsTextType(type) &&
        KeptTextHasLineBreak(CfgTypeWordSize(item->typeWord), type, reinterpret_cast<const void*>(value))) {
      CfgNoteRefusedText();
      SetLastError(ERROR_INVALID_DATA);
      return 0;
    }
  }
  const DWORD stored = WriteToBlock(CfgGetBlockOfKind(context, kBlockCurrent), item, value);
  if (stored != 1) return stored != 0 ? 1 : 0;
  item->stateBits = (item->stateBits & ~kStateChangeMask) | kStateChanged;
  if (context->workArea != nullptr) context->workArea->settingsChanged = 1;
  if (item->stateBits & kStateSharesStorage) MarkStorageSharers(context, item);
  // With a proportional scale the vertical ratio follows the horizontal one.
  if (item->id == kSetScaleH && CfgGetSettingValue(context, kSetScaleType) == 1) {
    if (ContextSettingItem* v = CfgFindSettingItem(context, kSetScaleV)) CfgWriteSettingValue(context, v, value);
  }
  if (const DWORD bits = DWORD(item->refreshGroups) & 0x011F0000u) CfgAddPendingRefresh(context, bits);
  return 1;
}

DWORD CfgWriteOptionValue(DriverContext* context, ContextSettingItem* item, ULONG_PTR optionCode) {
  return CfgWriteSettingValue(context, item, CfgMapOptionToRawValue(context, item, optionCode));
}

DWORD CfgWriteInitialSettingValue(DriverContext* context, const ContextSettingItem* item, ULONG_PTR value) {
  return WriteToBlock(CfgGetBlockOfKind(context, kBlockSnapshot), item, value) != 0 ? 1 : 0;
}

namespace {
ContextSettingItem* Lookup(DriverContext* context, DWORD settingId, ContextSettingItem** itemOut) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (itemOut != nullptr) *itemOut = item;
  return item;
}
}  // namespace

ULONG_PTR CfgGetSettingValue(DriverContext* context, DWORD settingId, ContextSettingItem** itemOut) {
  return CfgReadSettingValue(context, Lookup(context, settingId, itemOut));
}
ULONG_PTR CfgGetOptionValue(DriverContext* context, DWORD settingId, ContextSettingItem** itemOut) {
  return CfgReadOptionValue(context, Lookup(context, settingId, itemOut));
}
ULONG_PTR CfgGetInitialSettingById(DriverContext* context, DWORD settingId, ContextSettingItem** itemOut) {
  return CfgGetInitialSettingValue(context, Lookup(context, settingId, itemOut));
}
ULONG_PTR CfgGetLockDefaultSettingById(DriverContext* context, DWORD settingId, ContextSettingItem** itemOut) {
  return CfgGetLockDefaultSettingValue(context, Lookup(context, settingId, itemOut));
}
DWORD CfgSetSettingValue(DriverContext* context, DWORD settingId, ULONG_PTR value) {
  return CfgWriteSettingValue(context, CfgFindSettingItem(context, settingId), value);
}
DWORD CfgSetOptionValue(DriverContext* context, DWORD settingId, ULONG_PTR optionCode) {
  return CfgWriteOptionValue(context, CfgFindSettingItem(context, settingId), optionCode);
}
DWORD CfgSetInitialSettingValue(DriverContext* context, DWORD settingId, ULONG_PTR value) {
  return CfgWriteInitialSettingValue(context, CfgFindSettingItem(context, settingId), value);
}

DWORD CfgSetSettingByRuleValue(DriverContext* context, DWORD settingId, ULONG_PTR value) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (item == nullptr) return 0;
  if (!IsTextType(CfgTypeWordValueType(item->typeWord))) return CfgWriteOptionValue(context, item, value);
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  work->scratch[0] = 0;
  CfgLoadResourceString(context, DWORD(value), work->scratch, kScratchTextChars, FALSE);
  work->scratch[kScratchTextChars - 1] = 0;
  return CfgSetSettingText(context, item, work->scratch) != nullptr ? 1 : 0;
}

ULONG_PTR CfgMapRawToOptionValue(DriverContext* context, const ContextSettingItem* item, ULONG_PTR value) {
  DWORD code;
  const SettingValuePair* half = MapHalf(context, item);
  return half != nullptr && CfgFindOptionForValue(half, LONG(value), &code) ? code : value;
}

ULONG_PTR CfgMapOptionToRawValue(DriverContext* context, const ContextSettingItem* item, ULONG_PTR optionCode) {
  LONG value;
  const SettingValuePair* half = MapHalf(context, item);
  if (half == nullptr) return optionCode;
  if (CfgFindValueForOption(half, DWORD(optionCode), &value)) return ULONG_PTR(DWORD(value));
  // A picture of the other orientation stands for a stored value too: a model default or a rule
  // written while the sheet is turned the other way stores that value, never the picture's number.
  const SettingValuePair* portrait = CfgGetValueMapHalf(item->links->valueMap, FALSE);
  const SettingValuePair* landscape = CfgGetValueMapHalf(item->links->valueMap, TRUE);
  const SettingValuePair* other = half == portrait ? landscape : portrait;
  if (other != half && CfgFindValueForOption(other, DWORD(optionCode), &value)) return ULONG_PTR(DWORD(value));
  return optionCode;
}

BOOL CfgIsRawValueListed(DriverContext* context, const ContextSettingItem* item, ULONG_PTR value) {
  DWORD code;
  const SettingValuePair* half = MapHalf(context, item);
  return half != nullptr && CfgFindOptionForValue(half, LONG(value), &code) ? TRUE : FALSE;
}

BYTE* CfgGetSettingText(DriverContext* context, const ContextSettingItem* item, WCHAR* buffer, DWORD capacity) {
  if (context == nullptr || item == nullptr || buffer == nullptr || capacity == 0) return nullptr;
  BYTE* field = CfgGetSettingAddress(context, item);
  const DWORD size = CfgTypeWordSize(item->typeWord);
  switch (CfgTypeWordValueType(item->typeWord)) {
    case kTypeAnsiText: {
      if (field == nullptr) break;
      // The field need not be terminated: convert from a terminated copy of at most its size.
      char text[1024];
      const DWORD n = size < sizeof(text) ? size : DWORD(sizeof(text) - 1);
      std::memcpy(text, field, n);
      text[n] = 0;
      CfgAnsiToWide(buffer, text, LONG(capacity < size ? capacity : size));
      return field;
    }
    case kTypeWideText: {
      if (field == nullptr) break;
      const DWORD chars = size / sizeof(WCHAR);
      DWORD n = 0;
      const WCHAR* text = reinterpret_cast<const WCHAR*>(field);
      while (n + 1 < capacity && n < chars && text[n] != 0) ++n;
      std::memcpy(buffer, field, n * sizeof(WCHAR));
      buffer[n] = 0;
      return field;
    }
    default: {
      static const WCHAR kWrong[] = u"wrong";
      DWORD n = 0;
      while (n + 1 < capacity && kWrong[n] != 0) buffer[n] = kWrong[n], ++n;
      buffer[n] = 0;
      return field;
    }
  }
  buffer[0] = 0;
  return nullptr;
}

BYTE* CfgSetSettingText(DriverContext* context, ContextSettingItem* item, const WCHAR* text) {
  if (context == nullptr || item == nullptr || text == nullptr) return nullptr;
  const DWORD size = CfgTypeWordSize(item->typeWord);
  // An ANSI field keeps at most one character per byte of it.
  const DWORD textType = CfgTypeWordValueType(item->typeWord);
  if (IsTextType(textType) && KeptTextHasLineBreak(textType == kTypeAnsiText ? size * 2 : size, kTypeWideText, text)) {
    CfgNoteRefusedText();
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  if (CfgWriteSettingValue(context, item, 0) == 0) return nullptr;
  BYTE* field = CfgGetSettingAddress(context, item);
  if (field == nullptr) return nullptr;
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  if (type == kTypeAnsiText && size > 1) {
    // The last byte stays the terminator, so the conversion gets one byte less: a double-byte
    // character that does not fit whole is left out instead of losing its trail byte to the NUL.
    CfgWideToAnsi(reinterpret_cast<char*>(field), text, LONG(size - 1));
    field[size - 1] = 0;
  } else if (type == kTypeWideText) {
    StoreText(field, size, type, text);
  }
  return field;
}

