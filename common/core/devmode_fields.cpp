// The settings block of a context, its parts, and typed accessors of the fixed private DEVMODE
// fields (read and written without the item table and without marks).
#include <cstddef>
#include <iterator>

#include <winspool.h>

#include "core/byte_fields.h"
#include "core/settings_store.h"
#include "db/setting_item_table.h"

namespace {

// Widths other than 1 and 2 take the four-byte path, and narrow values come back zero-extended. A
// null block reads as 0, which a caller can't tell from a stored 0. The offset is not checked
// here, so it has to come from the table or a layout constant.
DWORD ReadField(const SettingsBlock* block, DWORD offset, DWORD width) {
  if (block == nullptr) return 0;
  switch (width) {
    case 1: return block->bytes[offset];
    case 2: return CfgReadField<WORD>(block->bytes, offset);
    default: return CfgReadField<DWORD>(block->bytes, offset);
  }
}

// Only the low bytes that fit are kept: 0x1FF written with width 1 stores 0xFF. A null block drops
// the write.
void WriteField(SettingsBlock* block, DWORD offset, DWORD width, DWORD value) {
  if (block == nullptr) return;
  if (width == 1) {
    block->bytes[offset] = BYTE(value);
  } else if (width == 2) {
    CfgWriteField<WORD>(block->bytes, offset, WORD(value));
  } else {
    CfgWriteField<DWORD>(block->bytes, offset, value);
  }
}

// The fixed fields, one row each in DevmodeFieldId order.
constexpr DevmodeField kDevmodeFields[] = {
    {"QvInstalled", 705, 1218, 1},       // xdmQVInstalled
    {"CallSrc", 706, 1219, 1},           // xdmCallSrc
    {"OsKind", 707, 1220, 1},            // xdmOSKind
    {"BatchInst", 708, 1221, 1},         // xdmBatchInst
    {"PrintLog", 709, 1222, 1},          // xdmPrintLog
    {"BiDirect", 710, 1223, 1},          // xdmBiDirect
    {"NoPermission", 711, 1224, 1},      // xdmNoPermission
    {"PresentUiMode", 712, 1225, 1},     // xdmPresentUIMode
    {"BidiSupport", 713, 1226, 1},       // xdmBidiSupport
    {"ServerClientMode", 714, 1227, 1},  // xdmServerClientMode
    {"UserCodeFix", 715, 1228, 1},       // xdmUserCodeFIX
    {"UserCodeGet", 716, 1229, 1},       // xdmUserCodeGet
    {"ZbInstalled", 717, 1230, 1},       // xdmZBInstalled
    {"PropertyType", 718, 1231, 1},      // xdmPropertyType
    {"UserCodeDll", 719, 1232, 1},       // xdmUserCodeDLL
    {"Tse", 720, 1233, 1},               // xdmTSE
    {"Admin", 721, 1234, 1},             // xdmAdmin
    {"BidiFunc", 722, 1235, 1},          // xdmBidiFunc
    {"FrontFunc", 348, 852, 4},          // xdmFrontFunc
    {"QualityFuncBits", 153, 576, 2},    // xdmQualityFunc* bits
    {"Hidden2Func", 447, 896, 4},        // xdmHidden2Func* bits
    {"LockPrnMethod", 689, 1178, 1},     // xdmLockPrnMethod
};
// CfgGetDevmodeField checks an id against kDevmodeFieldCount only and then indexes the array, so
// both counts must agree. Swapped rows pass this test; their order has to be kept by hand.
static_assert(std::size(kDevmodeFields) == kDevmodeFieldCount,
              "a field id without its row, or a row without its id");

// The setting of the first row whose place or width disagrees with the item table, or 0: a slip
// in the table fails the build showing the setting.
constexpr DWORD FirstMisplacedField() {
  for (const DevmodeField& field : kDevmodeFields) {
    const cfgdb::SettingItemRow* item = nullptr;
    for (const cfgdb::SettingItemRow& row : cfgdb::kSettingItems) {
      if (row.id == field.settingId) item = &row;
    }
    // The null test must come first, since the later operands dereference item. A row also fails
    // when its setting exists but belongs to another class than the DEVMODE one.
    if (item == nullptr || item->offset != field.offset || CfgTypeWordSize(item->typeWord) != field.width ||
        CfgTypeWordClass(item->typeWord) != kClassDevmode)
      return field.settingId;
  }
  return 0;
}
static_assert(FirstMisplacedField() == 0);

}  // namespace

SettingsBlock* CfgGetSettingsBlock(const DriverContext* context) {
  return context != nullptr ? context->settingsBlock : nullptr;
}

BYTE* CfgGetPrivatePart(const DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  if (block == nullptr) return nullptr;
  // The private part begins where the public DEVMODE ends, so its start follows the dmSize stored
  // in the block: 220 gives bytes + 220. A dmSize above kDevmodeSize yields null. The offsets in
  // kDevmodeFields count from the start of the block, not from this pointer.
  const WORD size = CfgReadField<WORD>(block->bytes, offsetof(DEVMODEW, dmSize));
  return size <= kDevmodeSize ? block->bytes + size : nullptr;
}

// Unlike the private part, this block sits at a constant offset, whatever dmSize holds.
BYTE* CfgGetClass2Block(const DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? block->bytes + kDeviceBlockOffset : nullptr;
}

BYTE* CfgGetClass3Block(const DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? block->bytes + kWorkBlockOffset : nullptr;
}

// The id is unsigned, so one bound is enough. The row returned is static and must not be freed.
const DevmodeField* CfgGetDevmodeField(DWORD field) {
  return field < kDevmodeFieldCount ? &kDevmodeFields[field] : nullptr;
}

DWORD CfgGetBlockField(const SettingsBlock* block, DWORD field) {
  const DevmodeField* row = CfgGetDevmodeField(field);
  return row != nullptr ? ReadField(block, row->offset, row->width) : 0;
}

// The whole field is replaced. For the rows holding bits, such as QualityFuncBits, a caller
// changing one bit must read the field first and merge. An unknown id writes nothing.
void CfgSetBlockField(SettingsBlock* block, DWORD field, DWORD value) {
  if (const DevmodeField* row = CfgGetDevmodeField(field)) WriteField(block, row->offset, row->width, value);
}

void CfgStoreBatchInst(DriverContext* context, DWORD value) {
  CfgSetBlockBatchInst(CfgGetSettingsBlock(context), value);
}
void CfgStoreBiDirect(DriverContext* context, DWORD value) { CfgSetBlockBiDirect(CfgGetSettingsBlock(context), value); }

namespace {
// This word has no row in kDevmodeFields, so the compile-time check against the item table does
// not cover it.
constexpr DWORD kSupportFunc2Offset = 1020;
// Replaces one bit and keeps the rest of the word, which both notices share. With word 5 and bit
// 2, value 2 gives 7 and value 1 gives 5.
void CopyNoticeBit(SettingsBlock* block, DWORD value, DWORD bit) {
  const DWORD word = ReadField(block, kSupportFunc2Offset, 4);
  WriteField(block, kSupportFunc2Offset, 4, (word & ~bit) | (value & bit));
}
}  // namespace

void CfgSetBlockJobCompleteNotice(SettingsBlock* block, DWORD value) { CopyNoticeBit(block, value, 1); }
// The value is a mask, not a truth value: it must carry bit 2 to switch the notice on, and 1
// clears it.
void CfgSetBlockJobErrorNotice(SettingsBlock* block, DWORD value) { CopyNoticeBit(block, value, 2); }
DWORD CfgGetBlockSupportFunc2(const SettingsBlock* block) { return ReadField(block, kSupportFunc2Offset, 4); }
// Reads the byte that Recognise compares with the low byte of the library's model number.
DWORD CfgGetBlockMachineId(const SettingsBlock* block) { return ReadField(block, kPrivModelIdOffset, 1); }
DWORD CfgGetBlockDriverType(const SettingsBlock* block) { return ReadField(block, kPrivDriverTypeOffset, 1); }
DWORD CfgGetBlockPrivateTag(const SettingsBlock* block) { return ReadField(block, kPrivTagOffset, 4); }
DWORD CfgGetBlockPrivateSize(const SettingsBlock* block) { return ReadField(block, kPrivSizeOffset, 4); }
DWORD CfgGetBlockPrivateVersion(const SettingsBlock* block) { return ReadField(block, kPrivVersionOffset, 4); }

// The status is kept in the context's work area, not in the settings block; without a work area it
// is dropped.
void CfgSetLastLoadStatus(DriverContext* context, DWORD status) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->lastLoadStatus = status;
}
// 0 is also the answer when there is no work area, so it does not prove that a status was stored.
DWORD CfgGetLastLoadStatus(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->lastLoadStatus : 0;
}
