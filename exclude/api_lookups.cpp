// Lookups of the item tables and the support maps.
#include "api_lookups.h"

#include <cstring>

namespace {

// Both limits are inclusive. With limits 79 and 269, id 79 and id 257 pass, while 80 and 256 fall
// in the gap and fail. A first limit of 0 empties the first range.
bool InRanges(DWORD id, const WORD limit[2]) {
  return (id >= 1 && id <= limit[0]) || (id >= kApiSecondRangeStart && id <= limit[1]);
}

const ApiItemRecord* FindStatusAt(DWORD id, LONG version) {
  return InRanges(id, ApiVersionLimits(version).statusLimit) ? ApiStatusRow(id) : nullptr;
}

// The extra table is searched whatever the version, because its id lies above both numbered ranges
// and no limit could admit it.
const ApiItemRecord* FindCapsAt(DWORD id, LONG version) {
  if (InRanges(id, ApiVersionLimits(version).capsLimit)) {
    if (const ApiItemRecord* row = ApiCapsRow(id)) return row;
  }
  for (const ApiItemRecord& row : kApiExtraCapsTable) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace

const ApiItemRecord* ApiFindStatusItem(DWORD id) { return FindStatusAt(id, ApiGetActiveVersion()); }
const ApiItemRecord* ApiFindCapsItem(DWORD id) { return FindCapsAt(id, ApiGetActiveVersion()); }

LONG ApiGetStatusIdLimit(DWORD which) { return ApiVersionLimits(ApiGetActiveVersion()).statusLimit[which ? 1 : 0]; }
LONG ApiGetCapsIdLimit(DWORD which) { return ApiVersionLimits(ApiGetActiveVersion()).capsLimit[which ? 1 : 0]; }

// The maps were built at the state's maximum version, so the answer is not narrowed to the active
// one. The extra id is matched by table, since a map ends at id 512.
BOOL ApiIsIdSupported(DWORD kind, DWORD id) {
  const ApiInterfaceState& state = ApiCurrentState();
  if (kind != 0) return ApiSupportMapHas(state.status, id) ? TRUE : FALSE;
  for (const ApiItemRecord& row : kApiExtraCapsTable) {
    if (row.id == id) return TRUE;
  }
  return ApiSupportMapHas(state.caps, id) ? TRUE : FALSE;
}

// Both maps are cleared first because setting a support bit never removes an old one. Rows are
// looked up with the state's own maximum version, not the active version that the public finders
// use.
void ApiBuildSupportMaps(ApiInterfaceState& state) {
  state.caps = ApiSupportMap{};
  state.status = ApiSupportMap{};
  const ApiSupportMap& compiledCaps = ApiGetCompiledSupportMap(0);
  const ApiSupportMap& compiledStatus = ApiGetCompiledSupportMap(1);
  for (DWORD id = 1; id <= kApiMaxCapsId; ++id) {
    const ApiItemRecord* row = FindCapsAt(id, state.maxVersion);
    if (row && row->enabled && ApiSupportMapHas(compiledCaps, id)) ApiSupportMapSet(state.caps, id);
  }
  for (DWORD id = 1; id <= kApiMaxStatusId; ++id) {
    const ApiItemRecord* row = FindStatusAt(id, state.maxVersion);
    if (row && row->enabled && ApiSupportMapHas(compiledStatus, id)) ApiSupportMapSet(state.status, id);
  }
}

LONG ApiGetStatusSupportMap(BYTE* buffer) {
  const ApiInterfaceState& state = ApiCurrentState();
  // 32 bytes hold ids 1-256, so the second range needs the larger size: id 257 is the top bit of
  // byte 32.
  const LONG size = state.activeVersion < 6 ? 32 : 64;
  if (buffer == nullptr) return size;
  std::memset(buffer, 0, size);
  const ApiVersionLimitRow& limits = ApiVersionLimits(state.activeVersion);
  for (DWORD id = 1; id <= 8u * DWORD(size); ++id) {
    if (!InRanges(id, limits.statusLimit) || !ApiSupportMapHas(state.status, id)) continue;
    buffer[(id - 1) / 8] |= BYTE(0x80 >> ((id - 1) % 8));
  }
  return size;
}
