// The limits of the settings lists and the clamping of counts read from outside (see list_limits.h).
#include "store/list_limits.h"

#include "store/ini_access.h"
#include "db/ini_keys.h"

namespace {

struct CountKey {
  const WCHAR* key;
  StoListKind kind;
};

constexpr CountKey kCountKeys[] = {
    {kIniKeyPresetCount, kStoListPresets},
    {kIniKeyQualityCount, kStoListQualitySets},
    {kIniKeyStampCount, kStoListStamps},
    {kIniKeyFreeSizeCount, kStoListCustomSizes},
    {kIniKeyColorProfileCount, kStoListColourProfiles},
    {kIniKeyNumDeficonfiles, kStoListDefaultFiles},
    {kIniKeyNumDefqualityfiles, kStoListDefaultFiles},
};

}  // namespace

StoListKind StoListKindOfCountKey(const WCHAR* countKey) {
  if (countKey == nullptr) return kStoListKinds;
  for (const CountKey& row : kCountKeys)
    if (lstrcmpiW(row.key, countKey) == 0) return row.kind;
  return kStoListKinds;
}

DWORD StoReadListCount(const WCHAR* section, const WCHAR* key, const WCHAR* file) {
  return StoClampListCount(StoListKindOfCountKey(key), StoReadIniInt(section, key, 0, file));
}

void StoClampListCountsInSection(const WCHAR* section, const WCHAR* file) {
  for (const CountKey& row : kCountKeys) {
    WCHAR text[16] = {};
    // Only a count that is there is looked at; a missing key stays missing.
    if (StoReadIniString(section, row.key, u"", text, 16, file) == 0 && text[0] == 0) continue;
    const UINT read = StoReadIniInt(section, row.key, 0, file);
    const DWORD clamped = StoClampListCount(row.kind, read);
    if (clamped == read) continue;
    WCHAR number[16];
    wsprintfW(number, u"%u", clamped);
    StoWriteIniString(section, row.key, number, file);
  }
}
