// The settings block of a context, its parts, and typed accessors of the fixed private DEVMODE
// fields (read and written without the item table and without marks).
#include <cstddef>

#include <winspool.h>

#include "core/byte_fields.h"
#include "core/settings_store.h"

namespace {

DWORD ReadField(const SettingsBlock* block, DWORD offset, DWORD width) {
  if (block == nullptr) return 0;
  switch (width) {
    case 1: return block->bytes[offset];
    case 2: return CfgReadField<WORD>(block->bytes, offset);
    default: return CfgReadField<DWORD>(block->bytes, offset);
  }
}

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

// Offsets and widths of the fixed fields, by name.
enum FieldIndex {
#define WENX_FIELD(Name, offset, width) kField##Name,
#include "core/settings_fields.inc"
#undef WENX_FIELD
};
struct FieldPlace {
  DWORD offset;
  DWORD width;
};
constexpr FieldPlace kFields[] = {
#define WENX_FIELD(Name, offset, width) {offset, width},
#include "core/settings_fields.inc"
#undef WENX_FIELD
};

}  // namespace

SettingsBlock* CfgGetSettingsBlock(const DriverContext* context) {
  return context != nullptr ? context->settingsBlock : nullptr;
}

BYTE* CfgGetPrivatePart(const DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  if (block == nullptr) return nullptr;
  const WORD size = CfgReadField<WORD>(block->bytes, offsetof(DEVMODEW, dmSize));
  return size <= kDevmodeSize ? block->bytes + size : nullptr;
}

BYTE* CfgGetClass2Block(const DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? block->bytes + kDeviceBlockOffset : nullptr;
}

BYTE* CfgGetClass3Block(const DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? block->bytes + kWorkBlockOffset : nullptr;
}

#define WENX_BLOCK_FIELD_ACCESSORS(Name)                                         \
  void CfgSetBlock##Name(SettingsBlock* block, DWORD value) {                    \
    WriteField(block, kFields[kField##Name].offset, kFields[kField##Name].width, value); \
  }                                                                              \
  DWORD CfgGetBlock##Name(const SettingsBlock* block) {                          \
    return ReadField(block, kFields[kField##Name].offset, kFields[kField##Name].width); \
  }
#define WENX_CONTEXT_FIELD_SETTER(Name)                                          \
  void CfgSet##Name(DriverContext* context, DWORD value) {                       \
    WriteField(CfgGetSettingsBlock(context), kFields[kField##Name].offset, kFields[kField##Name].width, value); \
  }
#define WENX_CONTEXT_FIELD_GETTER(Name)                                          \
  DWORD CfgGet##Name(const DriverContext* context) {                             \
    return ReadField(CfgGetSettingsBlock(context), kFields[kField##Name].offset, kFields[kField##Name].width); \
  }
#include "core/settings_fields.inc"
#undef WENX_BLOCK_FIELD_ACCESSORS
#undef WENX_CONTEXT_FIELD_SETTER
#undef WENX_CONTEXT_FIELD_GETTER

void CfgStoreBatchInst(DriverContext* context, DWORD value) {
  CfgSetBlockBatchInst(CfgGetSettingsBlock(context), value);
}
void CfgStoreBiDirect(DriverContext* context, DWORD value) { CfgSetBlockBiDirect(CfgGetSettingsBlock(context), value); }

namespace {
constexpr DWORD kSupportFunc2Offset = 1020;
void CopyNoticeBit(SettingsBlock* block, DWORD value, DWORD bit) {
  const DWORD word = ReadField(block, kSupportFunc2Offset, 4);
  WriteField(block, kSupportFunc2Offset, 4, (word & ~bit) | (value & bit));
}
}  // namespace

void CfgSetBlockJobCompleteNotice(SettingsBlock* block, DWORD value) { CopyNoticeBit(block, value, 1); }
void CfgSetBlockJobErrorNotice(SettingsBlock* block, DWORD value) { CopyNoticeBit(block, value, 2); }
DWORD CfgGetBlockSupportFunc2(const SettingsBlock* block) { return ReadField(block, kSupportFunc2Offset, 4); }
DWORD CfgGetBlockMachineId(const SettingsBlock* block) { return ReadField(block, kPrivModelIdOffset, 1); }
DWORD CfgGetBlockDriverType(const SettingsBlock* block) { return ReadField(block, kPrivDriverTypeOffset, 1); }
DWORD CfgGetBlockPrivateTag(const SettingsBlock* block) { return ReadField(block, kPrivTagOffset, 4); }
DWORD CfgGetBlockPrivateSize(const SettingsBlock* block) { return ReadField(block, kPrivSizeOffset, 4); }
DWORD CfgGetBlockPrivateVersion(const SettingsBlock* block) { return ReadField(block, kPrivVersionOffset, 4); }

void CfgSetLastLoadStatus(DriverContext* context, DWORD status) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->lastLoadStatus = status;
}
DWORD CfgGetLastLoadStatus(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->lastLoadStatus : 0;
}
