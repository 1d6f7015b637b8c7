// The administrator's lock bits.
#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"

namespace {

// Turns the lock settings into yes or no answers. The single queries each pass one setting id
// through this helper, which counts any non-zero value as set, while CfgHasAnyLockBit walks the
// whole id range. Nothing is cached, so each answer reflects the store at the time of the call.
BOOL LockBit(DriverContext* context, DWORD id) { return CfgGetSettingValue(context, id) != 0; }


}  // namespace

BOOL CfgHasAnyLockBit(DriverContext* context) {
  // Relies on the lock ids being consecutive, both ends included. Setting 10430, for example, has
  // no query of its own here but still makes this TRUE.
  for (DWORD id = kSetLock000InfoBitDefault; id <= kSetLock001InfoBit7; ++id) {
    if (LockBit(context, id)) return TRUE;
  }
  return FALSE;
}
BOOL CfgIsDefaultLocked(DriverContext* context) { return LockBit(context, kSetLock000InfoBitDefault); }
BOOL CfgIsTrayLocked(DriverContext* context) { return LockBit(context, kSetLock000InfoBitTray); }
BOOL CfgIsMediaTypeLocked(DriverContext* context) { return LockBit(context, kSetLock000InfoBitMedia); }
BOOL CfgIsNupLocked(DriverContext* context) { return LockBit(context, kSetLock000InfoBitNupKind); }
// Read independently of CfgIsNupLocked: neither bit implies the other here.
BOOL CfgIsNupAllLocked(DriverContext* context) { return LockBit(context, kSetLock000InfoBitNupKindAll); }
BOOL CfgIsDuplexLocked(DriverContext* context) { return LockBit(context, kSetLock000InfoBitDuplex); }
BOOL CfgIsPrintTypeLocked(DriverContext* context) { return LockBit(context, kSetLock000InfoBitPrintType); }
BOOL CfgIsResolutionLocked(DriverContext* context) { return LockBit(context, kSetLock000InfoBitResolution); }
BOOL CfgIsColorLocked(DriverContext* context) { return LockBit(context, kSetLock001InfoBitColor); }
