// The administrator's lock bits.
#include "core/lock_bits.h"
#include "core/settings_store.h"

namespace {

BOOL LockBit(DriverContext* context, DWORD id) { return CfgGetSettingValue(context, id) != 0; }


}  // namespace

BOOL CfgHasAnyLockBit(DriverContext* context) {
  for (DWORD id = kSetLock000InfoBitDefault; id <= kSetLock001InfoBit7; ++id) {
    if (LockBit(context, id)) return TRUE;
  }
  return FALSE;
}
BOOL CfgIsDefaultLocked(DriverContext* context) { return LockBit(context, 10418); }
BOOL CfgIsTrayLocked(DriverContext* context) { return LockBit(context, 10419); }
BOOL CfgIsMediaTypeLocked(DriverContext* context) { return LockBit(context, 10420); }
BOOL CfgIsNupLocked(DriverContext* context) { return LockBit(context, 10421); }
BOOL CfgIsNupAllLocked(DriverContext* context) { return LockBit(context, 10422); }
BOOL CfgIsDuplexLocked(DriverContext* context) { return LockBit(context, 10423); }
BOOL CfgIsPrintTypeLocked(DriverContext* context) { return LockBit(context, 10424); }
BOOL CfgIsResolutionLocked(DriverContext* context) { return LockBit(context, 10425); }
BOOL CfgIsColorLocked(DriverContext* context) { return LockBit(context, 10426); }
