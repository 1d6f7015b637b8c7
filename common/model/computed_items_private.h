// Helpers shared by the computed-item files: setting reads and the zero-terminated code lists.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "db/db.h"

namespace computed {

// Settings the computations read by id.
enum SettingRef : DWORD {
  kOrientation = 7,
  kDefaultSource = 13,
  kPrintQuality = 14,
  kYResolution = 17,
  kDstResolutionW = 38,
  kDstResolutionH = 39,
  kSrcLengthDot = 40,
  kSrcWidthDot = 41,
  kOutPaperSize = 46,
  kDstLengthDot = 47,
  kDstWidthDot = 48,
  kFuncScale = 55,
  kFuncNup = 56,
  kFuncDuplex = 58,
  kFuncPunch = 62,
  kFuncStaple = 63,
  kScaleType = 87,
  kScaleH = 89,
  kScaleV = 90,
  kNupPostKind = 91,
  kNupType = 92,
  kDuplexType = 94,
  kPunchType = 120,
  kStapleType = 121,
  kMarkTray = 123,
  kCoverTray = 125,
  kBackCoverTray = 127,
  kLoadShare = 227,
  kReverseCoverTray = 408,
  kChapterTray = 1003,
  kFinBF = 10059,
  kLockDstResolution = 10434,
};

// Paper sizes every finisher of the family takes (zero-terminated), and the two sizes the
// extended lists add.
inline constexpr WORD kList13[] = {8, 9, 12, 13, 1, 5, 3, 514, 513, 14, 7, 517, 93, 0};
// Option settings that install finisher families A to D (zero-terminated).
inline constexpr WORD kOptionsA[] = {10102, 10098, 10099, 10100, 10101, 0};
inline constexpr WORD kOptionsB[] = {10084, 10094, 10095, 10096, 10097, 0};
inline constexpr WORD kOptionsC[] = {10082, 10086, 10087, 10088, 10089, 0};
inline constexpr WORD kOptionsD[] = {10090, 10091, 10092, 10093, 0};
inline constexpr WORD kA5 = 11;
inline constexpr WORD kHalfLetter = 6;

// The current value of a setting; the item of a setting the computations read often is found once
// per context and kept in the context's work area (computed_getters.cpp).
DWORD Get(DriverContext* context, DWORD id);
inline bool On(DriverContext* context, DWORD id) { return Get(context, id) == 1; }

// Membership in a zero-terminated list of codes (compared as 16-bit paper codes).
inline bool InList(const WORD* list, DWORD code) {
  if (list == nullptr) return false;
  for (; *list != 0; ++list)
    if (*list == WORD(code)) return true;
  return false;
}

// Whether any setting of a zero-terminated id list is 1.
inline bool AnyOn(DriverContext* context, const WORD* ids) {
  if (ids == nullptr) return false;
  for (; *ids != 0; ++ids)
    if (On(context, *ids)) return true;
  return false;
}

}  // namespace computed
