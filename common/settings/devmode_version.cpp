// Private DEVMODE version comparison and the step-by-step conversion of older settings.
#include "settings/devmode_version.h"

#include <algorithm>
#include <cstring>

#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "model/model_services.h"
#include "store/printer_data.h"
#include "store/user_lists.h"

namespace {

// The ranges of stored defaults that are validated when they come from "LockDefaultData".
constexpr DWORD kStoredDefaultRanges[][2] = {{35, 696}, {10001, 10434}, {1453, 1543}};

BYTE* Bytes(DEVMODEW* devmode) { return reinterpret_cast<BYTE*>(devmode); }
const BYTE* Bytes(const DEVMODEW* devmode) { return reinterpret_cast<const BYTE*>(devmode); }

// The public part: min of both dmSize; the target keeps its own size and version fields.
LONG CopyPublicPart(const DEVMODEW* source, DEVMODEW* target) {
  const WORD driverVersion = target->dmDriverVersion, size = target->dmSize, extra = target->dmDriverExtra;
  const DWORD length = std::min<DWORD>(source->dmSize, target->dmSize);
  std::memmove(target, source, length);
  target->dmDriverVersion = driverVersion;
  target->dmSize = size;
  target->dmDriverExtra = extra;
  target->dmSpecVersion = CfgGetDevmodeSpecVersion(target);
  return LONG(length);
}

// The private part, bounded by both records and the driver's private size. The sub-block offsets
// are constants of this build; whatever the source held there is overwritten.
LONG CopyPrivatePart(const DEVMODEW* source, DEVMODEW* target) {
  const DWORD length =
      std::min<DWORD>({source->dmDriverExtra, target->dmDriverExtra, kPrivateDevmodeSize});
  std::memmove(Bytes(target) + target->dmSize, Bytes(source) + source->dmSize, length);
  if (target->dmSize == kPublicDevmodeSize && target->dmDriverExtra >= kPrivBlockOffsets + 6 - kPublicDevmodeSize) {
    const WORD offsets[3] = {WORD(kDevmodePartOffset), WORD(kDeviceBlockOffset), WORD(kWorkBlockOffset)};
    std::memcpy(Bytes(target) + kPrivBlockOffsets, offsets, sizeof(offsets));
  }
  return LONG(length);
}

}  // namespace

LONG CfgCopyDevmodeAcrossVersions(const DEVMODEW* source, DEVMODEW* target) {
  if (source == nullptr || target == nullptr) return -1;
  const WORD sourceVersion = CfgGetDevmodeSpecVersion(source);
  if (sourceVersion == 0 || CfgGetDevmodeSpecVersion(target) == 0) return -1;
  if (source->dmSize != kPublicDevmodeSize && sourceVersion != 0x320) return -1;
  const LONG publicLength = CopyPublicPart(source, target);
  return publicLength + CopyPrivatePart(source, target);
}

LONG CfgCopyDevmode(const DEVMODEW* source, DEVMODEW* target) {
  if (source == nullptr || target == nullptr) return -1;
  if (CfgGetDevmodeSpecVersion(source) == 0x320) return CfgCopyDevmodeAcrossVersions(source, target);
  const LONG publicLength = CopyPublicPart(source, target);
  if (source->dmDriverExtra != kPrivateDevmodeSize || source->dmDriverVersion != target->dmDriverVersion) return -1;
  return publicLength + CopyPrivatePart(source, target);
}

DWORD CfgUpgradeDevmodeIfOlder(const SettingsBlock* block, DriverContext* context) {
  if (context == nullptr || CfgCheckPrivateDevmodeVersion(block) != kVersionConvertible) return 0;
  SettingsBlock* current = CfgGetSettingsBlock(context);
  if (current == nullptr) return 0;
  const DWORD driver = DWORD(CfgLibraryIdentity()->slots[kIdPrivateVersion].number);
  const DWORD result = CfgRunDevmodeConversion(CfgGetBlockPrivateVersion(block), driver, context);
  std::memcpy(current->bytes + kPrivVersionOffset, &driver, sizeof(driver));
  return result;
}

void CfgRevalidateSettingRange(DriverContext* context, DWORD first, DWORD last) {
  for (DWORD id = first; id <= last && id >= first; ++id) {
    ContextSettingItem* item = nullptr;
    const ULONG_PTR value = CfgGetSettingValue(context, id, &item);
    if (item != nullptr) CfgValidateSettingValue(id, value, context);
  }
}

DWORD CfgRefreshStoredDefaultDevmode(DriverContext* context) {
  SettingsBlock* current = CfgGetSettingsBlock(context);
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (current == nullptr || work == nullptr || work->lockDefaults == nullptr) return 0;
  auto* saved = static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock)));
  if (saved == nullptr) return 0;
  std::memcpy(saved, current, sizeof(SettingsBlock));
  const CfgSettingsMutexCall mutexCall;

  // List arrays belong to the block that allocated them: a pointer never travels between the
  // current block and the lock-default block, in either direction.
  constexpr DWORD kListIds[] = {kSetFontTable, kSetDeviceFont, kSetOptionFont, kSetInstOptionFont};
  // The stored defaults come only from the defaults lock's own copy in printer data, which only an
  // administrator writes; the settings INI's default section is every user's to write, so it is
  // written from that copy here and never read into it. Nothing is written unless the settings
  // file can be written as well.
  if (!CfgLockSettingsMutex(context)) {
    CfgFreeIfSet(saved);
    return 0;
  }
  // Without the administrator's copy there is nothing to hand on: the lock-default block would
  // otherwise be an empty one, and every user would get its zeros as the defaults.
  if (!StoLoadLockDefaultData(context->printer, context)) {
    CfgUnlockSettingsMutex(context);
    CfgFreeIfSet(saved);
    return 0;
  }
  {
    void* own[4];
    for (DWORD i = 0; i < 4; ++i) own[i] = *CfgGetListSettingSlot(current, kListIds[i]);
    std::memcpy(current, work->lockDefaults, sizeof(SettingsBlock));
    for (DWORD i = 0; i < 4; ++i) *CfgGetListSettingSlot(current, kListIds[i]) = own[i];
    for (const auto& range : kStoredDefaultRanges) CfgRevalidateSettingRange(context, range[0], range[1]);
  }
  std::memcpy(work->lockDefaults, current, sizeof(SettingsBlock));
  for (DWORD id : kListIds) *CfgGetListSettingSlot(work->lockDefaults, id) = nullptr;
  StoSaveLockDefaultData(context->printer, context);
  CfgSaveDefaultSection(context);
  CfgUnlockSettingsMutex(context);

  std::memcpy(current, saved, sizeof(SettingsBlock));
  CfgFreeIfSet(saved);
  return CfgSettingsMutexCall::Marked() ? 0 : 1;
}

LONG CfgCheckPrivateDevmodeVersion(const SettingsBlock* block) {
  if (block == nullptr) return -1;
  const DWORD driver = DWORD(CfgLibraryIdentity()->slots[kIdPrivateVersion].number);
  return LONG(CfgCompareDevmodeVersions(CfgGetBlockPrivateVersion(block), driver));
}

DWORD CfgRunDevmodeConversion(DWORD from, DWORD to, DriverContext* context) {
  const NameEntry* rule = CfgFindControlNameByName("WXD_ConvertDevmode");
  if (rule == nullptr || rule->nameNumber == 0) return 0;
  // 64-bit steps: a target at the top of the 32-bit range must still end the loop.
  for (ULONGLONG version = ULONGLONG(from) + 1; version <= to; ++version) {
    CfgSetSettingValue(context, kSetConvertVersion, ULONG_PTR(version));
    MdlRunNamedTransact(rule->nameNumber, context);
    if (CfgGetSettingValue(context, kSetConvertVersion) >= to) break;
  }
  return 1;
}
