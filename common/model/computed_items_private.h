// Helpers shared by the computed-item files: setting reads and the zero-terminated code lists.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "db/db.h"
#include "db/setting_ids.h"

namespace computed {

// Paper sizes every finisher of the family takes (zero-terminated), and the two sizes the
// extended lists add.
inline constexpr WORD kList13[] = {8, 9, 12, 13, 1, 5, 3, 514, 513, 14, 7, 517, 93, 0};
// Option settings that install finisher families A to D (zero-terminated).
inline constexpr WORD kOptionsA[] = {
    kSetOutputOption2TypeFin1Dom, kSetOutputOption2TypeFIN4NA2, kSetOutputOption2TypeFIN4EU,
    kSetOutputOption2TypeFIN4NE, kSetOutputOption2TypeFIN4NoPunch, 0};
inline constexpr WORD kOptionsB[] = {
    kSetOutputOption2TypeFin100, kSetOutputOption2TypeFIN3NA, kSetOutputOption2TypeFIN3EU,
    kSetOutputOption2TypeFIN3NE, kSetOutputOption2TypeFIN3NoPunch, 0};
inline constexpr WORD kOptionsC[] = {
    kSetOutputOption2TypeFinMF, kSetOutputOption2TypeFIN1NA, kSetOutputOption2TypeFIN1EU, kSetOutputOption2TypeFIN1NE,
    kSetOutputOption2TypeFIN1NoPunch, 0};
inline constexpr WORD kOptionsD[] = {
    kSetOutputOption2TypeFIN2NA, kSetOutputOption2TypeFIN2EU, kSetOutputOption2TypeFIN2NE,
    kSetOutputOption2TypeFIN2NoPunch, 0};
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
