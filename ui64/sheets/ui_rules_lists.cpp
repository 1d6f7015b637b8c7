// Model rules in the printer interface: list and allowed-value questions.
#include "sheets/ui_rules_lists.h"

#include "api/pjl_options.h"
#include "base/accessors.h"
#include "core/build_switches.h"
#include "model/model_query.h"

namespace {

constexpr DWORD kResolutionPairs = 0;  // MdlListResolutions: (x, y) pairs
constexpr BYTE kColorMachineBit = 0x01;
constexpr BYTE kColorLockedToMono = 0x01;

}  // namespace

LONG ShtListResolutionPairs(DriverContext* context, LONG* out) {
  return MdlListResolutions(context, out, kResolutionPairs);
}

DWORD ShtIsColorDeviceAllowed(BYTE colorLockBits, const DEVMODEW* devmode) {
  // The null test stands first, so short-circuiting keeps the accessors here and below from being
  // handed a null DEVMODE.
  if (devmode == nullptr || (BaseGetMachineTypeBits(devmode) & kColorMachineBit) == 0) return 0;
  // With the lock feature available, colorLockBits 0x03 gives 0 for a DMCOLOR_MONOCHROME DEVMODE
  // but 1 for a DMCOLOR_COLOR one.
  if (CfgIsFeatureKindAvailable(nullptr, kFeatureLocks, 0) && (colorLockBits & kColorLockedToMono) != 0 &&
      BaseGetDevmodeColor(devmode) == DMCOLOR_MONOCHROME)
    return 0;
  return 1;
}

BOOL ShtHasAllowedValues(DriverContext* context, DWORD settingId) {
  DWORD count = 0;
  constexpr DWORD kAllEntries = 0;
  // Exactly 1 means yes; any other result reads as no allowed values, and the returned count is
  // dropped.
  return ApiListAllowedValueIds(context, settingId, 0, nullptr, &count, kAllEntries) == 1 ? TRUE : FALSE;
}
