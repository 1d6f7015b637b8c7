// Unit conversions, the lengths and ranges controls show, and the pending-refresh mask.
#include "core/settings_units.h"

#include <cstdint>
#include <cstdlib>

#include "core/installed_entries.h"
#include "core/settings_store.h"
#include "model/model_services.h"

namespace {

constexpr LONG kBaseDpi = 1200;
// Guards the upward search of CfgDotsToLength: each unit step covers at least four 1200-dpi dots,
// so the answer is always found within a few steps of the first guess.
constexpr int kMaxLengthSteps = 64;

// Results are computed in 64 bits and brought back into the 32-bit range by clamping, so that no
// 32-bit input overflows or wraps into a length of the other sign.
LONG Clamp32(LONGLONG value) {
  return value < LONGLONG(INT32_MIN) ? INT32_MIN : value > LONGLONG(INT32_MAX) ? INT32_MAX : LONG(value);
}

// a * c / b in the split form, truncated like the 32-bit one. Exact in 64 bits while |a| stays
// below 2^35 and b is a resolution or 254, which is all this file asks of it.
LONGLONG Scale64(LONGLONG a, LONGLONG b, LONGLONG c) {
  if (b == 0 || c == 0) return 0;
  return c * (a / b) + c * (a % b) / b;
}

// Lengths and 1200-dpi counts, unclamped: a count may exceed 32 bits before it is scaled down.
LONGLONG ToBase(DWORD unit, LONG length) {
  return unit == kUnitTenthMm ? Scale64(length, 254, kBaseDpi) : LONGLONG(length) * (kBaseDpi / 100);
}
LONGLONG FromBase(DWORD unit, LONGLONG count) {
  return unit == kUnitTenthMm ? Scale64(count, kBaseDpi, 254) : count / (kBaseDpi / 100);
}
bool KnownUnit(DWORD unit) { return unit == kUnitTenthMm || unit == kUnitHundredthInch; }

DWORD DisplayUnit(DriverContext* context) {
  return CfgIsMetricDisplay(context) ? kUnitTenthMm : kUnitHundredthInch;
}

// A 1200-dpi range in display units that stays inside it: the minimum rounded up, the maximum down.
DWORD RangeToDisplay(DriverContext* context, LONG low, LONG high, LONG* minimum, LONG* maximum) {
  LONG lo = CfgToDisplayLength(context, 0, low);
  if (CfgFromDisplayLength(context, 0, lo) < low) ++lo;
  LONG hi = CfgToDisplayLength(context, 0, high);
  if (CfgFromDisplayLength(context, 0, hi) > high) --hi;
  if (minimum != nullptr) *minimum = lo;
  if (maximum != nullptr) *maximum = hi;
  return 1;
}

}  // namespace

LONG CfgScaleValue(LONG a, LONG b, LONG c) { return Clamp32(Scale64(a, b, c)); }

LONG CfgMulDiv(LONG a, LONG b, LONG c) {
  if (c == 0) return -1;
  return Clamp32(LONGLONG(a) * b / c);
}

LONG CfgDotsToTenthMm(LONG dots, LONG dpi) { return dpi == 0 ? 0 : CfgScaleValue(dots, dpi, 254); }
LONG CfgTenthMmToDots(LONG length, LONG dpi) { return CfgScaleValue(length, 254, dpi); }
// Resolutions below 100 dpi have no whole number of dots per 1/100 inch; they convert to 0
// instead of dividing by zero.
LONG CfgDotsToHundredthInch(LONG dots, LONG dpi) {
  return dpi / 100 == 0 ? 0 : Clamp32(LONGLONG(dots) / (dpi / 100));
}
LONG CfgHundredthInchToDots(LONG length, LONG dpi) { return Clamp32(LONGLONG(length) * (dpi / 100)); }

// The largest even 1200-dpi count, at or below the length's own count, that converts back to no
// more than the length. The truncated count of a non-negative length never converts back to more
// than it; that of a negative length, truncated towards zero, may lie one count short, and the
// next count down is then the first that fits. Each correction is thus a single step.
LONG CfgLengthToDots(DWORD unit, LONG length, LONG dpi) {
  if (!KnownUnit(unit)) return 0;
  LONGLONG n = ToBase(unit, length);
  if (n != 0 && FromBase(unit, n) > length) --n;
  if (n != 0 && (n & 1) != 0) --n;
  return Clamp32(Scale64(n, kBaseDpi, dpi));
}

LONG CfgDotsToLength(DWORD unit, LONG dots, LONG dpi) {
  if (!KnownUnit(unit)) return 0;
  const LONG count = CfgScaleValue(dots, dpi, kBaseDpi);
  LONGLONG length = FromBase(unit, count);
  for (int i = 0; i < kMaxLengthSteps && ToBase(unit, LONG(length)) < count; ++i) ++length;
  return Clamp32(length);
}

BOOL CfgIsMetricDisplay(DriverContext* context) { return CfgGetSettingValue(context, kSetDspUnit) == 0; }

LONG CfgToDisplayLength(DriverContext* context, DWORD settingId, LONG value) {
  if (value < 0) return 0;
  if (settingId != 0) value = LONG(CfgGetOptionValue(context, settingId));
  return CfgDotsToLength(DisplayUnit(context), value, kBaseDpi);
}

LONG CfgFromDisplayLength(DriverContext* context, DWORD settingId, LONG length) {
  if (length < 0) return 0;
  const LONG count = CfgLengthToDots(DisplayUnit(context), length, kBaseDpi);
  if (settingId != 0) CfgSetOptionValue(context, settingId, ULONG_PTR(DWORD(count)));
  return count;
}

DWORD CfgGetCustomSizeLimits(DriverContext* context, DWORD settingId, LONG* minimum, LONG* maximum) {
  DWORD minSlot, maxSlot;
  if (settingId == kSetFreeSizeWidth) {
    minSlot = kIdMinCustomWidth, maxSlot = kIdMaxCustomWidth;
  } else if (settingId == kSetFreeSizeLength) {
    minSlot = kIdMinCustomLength, maxSlot = kIdMaxCustomLength;
  } else {
    return 0;
  }
  const DriverIdentity* identity =
      context != nullptr && context->identity != nullptr ? context->identity : CfgLibraryIdentity();
  const LONG low = LONG(identity->slots[minSlot].number);
  const LONG high = LONG(identity->slots[maxSlot].number);
  return RangeToDisplay(context, low, high, minimum, maximum);
}

DWORD CfgGetControlRawRange(DriverContext* context, const ControlRecord* control, LONG* minimum, LONG* maximum) {
  if (control == nullptr || control->setting == nullptr) return 0;
  return MdlGetNumericRange(context, DWORD(control->setting->id), minimum, maximum);
}

DWORD CfgGetControlRangeInDisplayUnits(DriverContext* context, const ControlRecord* control, LONG* minimum,
                                       LONG* maximum) {
  return CfgGetControlRangeInDisplayUnitsOn(context, context != nullptr ? DWORD(context->currentPage) : 0, control, minimum,
                                            maximum);
}

DWORD CfgGetControlRangeInDisplayUnitsOn(DriverContext* context, DWORD pageId, const ControlRecord* control,
                                         LONG* minimum, LONG* maximum) {
  LONG low = 0, high = 0;
  const CoreEntries& entries = CfgGetCoreEntries();
  if (entries.getCustomPaperControlLimitsOn != nullptr &&
      entries.getCustomPaperControlLimitsOn(context, pageId, control, &high, &low)) {
    // The limit table is already on the display grid.
    if (minimum != nullptr) *minimum = CfgToDisplayLength(context, 0, low);
    if (maximum != nullptr) *maximum = CfgToDisplayLength(context, 0, high);
    return 1;
  }
  if (!CfgGetControlRawRange(context, control, &low, &high)) return 0;
  return RangeToDisplay(context, low, high, minimum, maximum);
}

// --- Pending refresh ----------------------------------------------------------------------------

void CfgAddPendingRefresh(DriverContext* context, DWORD bits) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  DWORD& mask = work->pendingRefresh[3];
  if (bits == 0) {
    mask = 0;
    return;
  }
  if (bits & 0xFFFF) mask &= ~0xFFFFu;
  mask |= bits;
}

DWORD CfgGetPendingRefresh(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->pendingRefresh[3] : 0;
}

void CfgClearPendingRefresh(DriverContext* context, DWORD bits) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  work->pendingRefresh[3] &= ~bits;
  if (bits >= 0x10000000u) {
    for (int i = 0; i < 3; ++i) work->pendingRefresh[i] &= ~bits;
  }
}
