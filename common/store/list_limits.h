// The most entries each of the settings lists holds. A count key is read from files that other
// processes and users write (the machine settings INI, a LocalAppDataLow INI, a server's settings,
// default-list files), so every walk of a list clamps its count here first, and a count copied from
// such a file into another is written clamped.
#pragma once

#include <windows.h>

enum StoListKind : DWORD {
  kStoListPresets,
  kStoListQualitySets,
  kStoListStamps,
  kStoListCustomSizes,
  kStoListColourProfiles,
  kStoListDefaultFiles,  // "NumDeficonfiles", "NumDefqualityfiles" of a default-list file
  kStoListKinds
};

inline constexpr DWORD kStoListLimits[kStoListKinds] = {16, 16, 32, 10, 16, 0xFFFE};

// The list kind counted by `countKey` ("Count", "QualityCount", "StampCount", "FreeSizeCount",
// "CmmCount", "NumDeficonfiles", "NumDefqualityfiles"; any case); kStoListKinds for another key.
StoListKind StoListKindOfCountKey(const WCHAR* countKey);

// `count` as read from an INI limited to the list's size. The read is unsigned, as the walks take
// it: a negative number reads as a large one and is clamped like one.
inline DWORD StoClampListCount(StoListKind kind, UINT count) {
  if (kind >= kStoListKinds) return 0;
  return count > kStoListLimits[kind] ? kStoListLimits[kind] : count;
}

// The count key `key` of `section` in `file`, clamped to its list's limit (0 for an unknown key).
DWORD StoReadListCount(const WCHAR* section, const WCHAR* key, const WCHAR* file);

// Rewrites, in `section` of `file`, each count key of the table that holds more than its list's
// limit with the clamped count. Used after a section was copied whole from
// a file another process writes.
void StoClampListCountsInSection(const WCHAR* section, const WCHAR* file);
