// The limits of the settings lists and the clamping of counts read from outside (see list_limits.h).
#include "install/list_limits.h"

#include "store/ini_access.h"

namespace {

struct CountKey {
  const WCHAR* key;
  InstListKind kind;
};

constexpr CountKey kCountKeys[] = {
    {u"Count", kInstListPresets},
    {u"QualityCount", kInstListQualitySets},
    {u"StampCount", kInstListStamps},
    {u"FreeSizeCount", kInstListCustomSizes},
    {u"CmmCount", kInstListColourProfiles},
    {u"NumDeficonfiles", kInstListDefaultFiles},
    {u"NumDefqualityfiles", kInstListDefaultFiles},
};

}  // namespace

InstListKind InstListKindOfCountKey(const WCHAR* countKey) {
  if (countKey == nullptr) return kInstListKinds;
  for (const CountKey& row : kCountKeys)
    if (lstrcmpiW(row.key, countKey) == 0) return row.kind;
  return kInstListKinds;
}

DWORD InstReadListCount(const WCHAR* section, const WCHAR* key, const WCHAR* file) {
  return InstClampListCount(InstListKindOfCountKey(key), StoReadIniInt(section, key, 0, file));
}

void InstClampListCountsInSection(const WCHAR* section, const WCHAR* file) {
  for (const CountKey& row : kCountKeys) {
    WCHAR text[16] = {};
    // Only a count that is there is looked at; a missing key stays missing.
    if (StoReadIniString(section, row.key, u"", text, 16, file) == 0 && text[0] == 0) continue;
    const UINT read = StoReadIniInt(section, row.key, 0, file);
    const DWORD clamped = InstClampListCount(row.kind, read);
    if (clamped == read) continue;
    WCHAR number[16];
    wsprintfW(number, u"%u", clamped);
    StoWriteIniString(section, row.key, number, file);
  }
}
