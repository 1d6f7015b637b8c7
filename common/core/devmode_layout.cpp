#include "core/devmode_layout.h"

#include <cstring>

#include "core/byte_fields.h"

namespace {

ULONG_PTR IdentityNumber(DWORD slot) { return CfgLibraryIdentity()->slots[slot].number; }

// The header fields a recognition test reads, as [offset, offset + width) ranges; the last one
// ends at the driver-type byte, so one bound covers them all.
constexpr DWORD kRecognitionEnd = kPrivDriverTypeOffset + 1;

// The private header of a caller's DEVMODE is read only when every field the tests look at lies
// inside both the record's declared extent and the buffer the caller handed over.
bool HeaderReadable(const DEVMODEW* devmode, SIZE_T bufferBytes) {
  if (devmode == nullptr) return false;
  if (bufferBytes < offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD)) return false;
  const DWORD declared = DWORD(devmode->dmSize) + devmode->dmDriverExtra;
  return kRecognitionEnd <= declared && kRecognitionEnd <= bufferBytes;
}

struct Recognition {
  bool size;
  bool version;
};

bool Recognise(const DEVMODEW* devmode, SIZE_T bufferBytes, Recognition need) {
  if (!HeaderReadable(devmode, bufferBytes)) return false;
  if (ULONG_PTR(CfgReadField<DWORD>(devmode, kPrivTagOffset)) != IdentityNumber(kIdPrivateTag)) return false;
  if (need.size && CfgReadField<DWORD>(devmode, kPrivSizeOffset) != kPrivateDevmodeSize) return false;
  if (need.version && ULONG_PTR(CfgReadField<DWORD>(devmode, kPrivVersionOffset)) != IdentityNumber(kIdPrivateVersion))
    return false;
  if (CfgReadField<BYTE>(devmode, kPrivModelIdOffset) != BYTE(IdentityNumber(kIdModelId))) return false;
  return CfgReadField<BYTE>(devmode, kPrivDriverTypeOffset) == BYTE(IdentityNumber(kIdDriverType));
}

}  // namespace

DWORD CfgGetPublicDevmodeSize() { return kPublicDevmodeSize; }
DWORD CfgGetPrivateDevmodeSize() { return kPrivateDevmodeSize; }
DWORD CfgGetDevmodeSize() { return kDevmodeSize; }
DWORD CfgGetClass2BlockSize() { return kDeviceBlockSize; }
DWORD CfgGetClass3BlockSize() { return kWorkBlockSize; }
DWORD CfgGetSettingsBlockSize() { return kSettingsBlockSize; }

LONG CfgGetClassBlockOffset(DWORD settingClass) {
  switch (settingClass) {
    case kClassDevmode: return LONG(kDevmodePartOffset);
    case kClassDevice: return LONG(kDeviceBlockOffset);
    case kClassWork: return LONG(kWorkBlockOffset);
    default: return -1;
  }
}

WORD CfgGetDevmodeSpecVersion(const DEVMODEW* devmode) {
  if (devmode == nullptr) return 0;
  switch (devmode->dmSize) {
    case 188: return 0x320;
    case 212: return 0x400;
    case 220: return 0x401;
    default: return devmode->dmSpecVersion;
  }
}

void CfgWriteBlockOffsets(SettingsBlock* block) {
  if (block == nullptr) return;
  CfgWriteField<WORD>(block->bytes, kPrivBlockOffsets, WORD(kDevmodePartOffset));
  CfgWriteField<WORD>(block->bytes, kPrivBlockOffsets + 2, WORD(kDeviceBlockOffset));
  CfgWriteField<WORD>(block->bytes, kPrivBlockOffsets + 4, WORD(kWorkBlockOffset));
}

void CfgWritePrivateHeader(SettingsBlock* block, DriverContext* /*context*/) {
  if (block == nullptr) return;
  // Written as a terminated text; the terminator lands on the first byte of setting 704, which is
  // cleared next anyway.
  std::memcpy(block->bytes + kPrivSignatureOffset, "WENX", 5);
  CfgWriteField<DWORD>(block->bytes, kPrivSammeloOffset, 0);
  CfgWriteField<DWORD>(block->bytes, kPrivTagOffset, DWORD(IdentityNumber(kIdPrivateTag)));
  CfgWriteField<DWORD>(block->bytes, kPrivSizeOffset, kPrivateDevmodeSize);
  CfgWriteField<DWORD>(block->bytes, kPrivVersionOffset, DWORD(IdentityNumber(kIdPrivateVersion)));
  CfgWriteBlockOffsets(block);
}

BOOL CfgIsOwnPrivateDevmode(const DEVMODEW* devmode, SIZE_T bufferBytes) {
  return Recognise(devmode, bufferBytes, {true, true});
}

BOOL CfgIsCompatiblePrivateDevmode(const DEVMODEW* devmode, SIZE_T bufferBytes) {
  return Recognise(devmode, bufferBytes, {true, false});
}

BOOL CfgIsSameModelPrivateDevmode(const DEVMODEW* devmode, SIZE_T bufferBytes) {
  return Recognise(devmode, bufferBytes, {false, false});
}

DWORD CfgCompareDevmodeVersions(DWORD stored, DWORD driver) {
  const DWORD storedMajor = stored / 100, driverMajor = driver / 100;
  if (storedMajor < 3 && driverMajor < 3) return kVersionForeign;
  if (storedMajor == driverMajor) return stored % 100 < driver % 100 ? kVersionConvertible : kVersionUsable;
  return storedMajor > driverMajor ? kVersionUsable : kVersionForeign;
}
