// Private DEVMODE version comparison and the step-by-step conversion of older settings.
#include "core/devmode_version.h"

#include "core/settings_store.h"
#include "model/model_eval.h"

namespace {

// The version that the conversion rules are converting to while they run.
constexpr DWORD kSetConvertVersion = 1020;

}  // namespace

DWORD CfgCompareDevmodeVersions(DWORD stored, DWORD driver) {
  const DWORD storedMajor = stored / 100, driverMajor = driver / 100;
  if (storedMajor < 3 && driverMajor < 3) return kVersionForeign;
  if (storedMajor == driverMajor) return stored % 100 < driver % 100 ? kVersionConvertible : kVersionUsable;
  return storedMajor > driverMajor ? kVersionUsable : kVersionForeign;
}

LONG CfgCheckPrivateDevmodeVersion(const SettingsBlock* block) {
  if (block == nullptr) return -1;
  const DWORD driver = DWORD(CfgGetContextTemplate()->identity->slots[kIdPrivateVersion].number);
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
