// The item tables of the status and capability interface: one ApiItemRecord per status id and per
// capability id, the handler slots the item code fills, the version limits of the id ranges, the
// compiled-in support sets and the record versions of the status records.
#pragma once

#include <windows.h>

#include <cstddef>

#include "db/db.h"

// Capability handler: (context, capability id, caller buffer or null) -> count, size, value or -1.
typedef LONG (*ApiCapsHandler)(DriverContext* context, DWORD id, void* buffer);
// Status setter and verifier: (context, status id, caller record, changed-items bitmap or null,
// mode) -> 1 on success, anything else is a failure.
typedef LONG (*ApiStatusSetHandler)(DriverContext* context, DWORD id, const void* record, const BYTE* changed,
                                    LONG mode);
typedef ApiStatusSetHandler ApiStatusVerifyHandler;
// Status getter: (context, status id, caller record or null, caller's record version) -> the
// size of the filled record, or -1. With no record only the size is answered.
typedef LONG (*ApiStatusGetHandler)(DriverContext* context, DWORD id, void* record, LONG recordVersion);

constexpr DWORD kApiFeatureSlots = 8;

// One row of an item table (64 bytes). Status rows carry no capability handler, capability rows
// no status handlers and no feature settings.
struct ApiItemRecord {
  DWORD id;
  DWORD enabled;        // 1: in use; 0: the id is reserved
  DWORD recordVersion;  // the caller record layout the handlers expect
  DWORD mainSetting;    // 0 when none; the low 16 bits are used
  ApiCapsHandler caps;
  ApiStatusSetHandler set;
  ApiStatusVerifyHandler verify;
  ApiStatusGetHandler get;
  WORD features[kApiFeatureSlots];  // feature setting ids, 0-terminated
};
static_assert(sizeof(ApiItemRecord) == 64);
static_assert(offsetof(ApiItemRecord, caps) == 16);
static_assert(offsetof(ApiItemRecord, features) == 48);

// Id ranges of both tables: row n-1 holds id n within each range.
constexpr DWORD kApiStatusFirstCount = 79;   // ids 1-79
constexpr DWORD kApiStatusSecondCount = 13;  // ids 257-269
constexpr DWORD kApiCapsFirstCount = 127;    // ids 1-127
constexpr DWORD kApiCapsSecondCount = 26;    // ids 257-282
constexpr DWORD kApiSecondRangeStart = 257;
constexpr DWORD kApiExtraCapsId = 196608;    // 0x30000, outside the numbered ranges
constexpr DWORD kApiMaxStatusId = kApiSecondRangeStart + kApiStatusSecondCount - 1;  // 269
constexpr DWORD kApiMaxCapsId = kApiSecondRangeStart + kApiCapsSecondCount - 1;      // 282

// The rows of the tables (read-only data).
extern const ApiItemRecord kApiStatusTable[kApiStatusFirstCount + kApiStatusSecondCount];
extern const ApiItemRecord kApiCapsTable[kApiCapsFirstCount + kApiCapsSecondCount];
extern const ApiItemRecord kApiExtraCapsTable[1];

// Table row of an id within the numbered ranges, whatever the version; null outside them.
const ApiItemRecord* ApiStatusRow(DWORD id);
const ApiItemRecord* ApiCapsRow(DWORD id);

// Highest interface version and the version limits of the id ranges: limit 0 is the last id of
// ids 1.., limit 1 the last id of ids 257.. (below 257: the second range is empty).
constexpr LONG kApiTopVersion = 16;
struct ApiVersionLimitRow {
  WORD statusLimit[2];
  WORD capsLimit[2];
};
// Row of a version, clamped to 0..16.
const ApiVersionLimitRow& ApiVersionLimits(LONG version);

// Support maps: bit for id n (1-512) at byte (n-1)/8, mask 0x80 >> ((n-1) % 8).
constexpr DWORD kApiSupportMapBytes = 64;
struct ApiSupportMap {
  BYTE bits[kApiSupportMapBytes];
};
inline bool ApiSupportMapHas(const ApiSupportMap& map, DWORD id) {
  return id >= 1 && id <= 8 * kApiSupportMapBytes && (map.bits[(id - 1) / 8] & (0x80 >> ((id - 1) % 8))) != 0;
}
inline void ApiSupportMapSet(ApiSupportMap& map, DWORD id) {
  if (id >= 1 && id <= 8 * kApiSupportMapBytes) map.bits[(id - 1) / 8] |= BYTE(0x80 >> ((id - 1) % 8));
}
// The compiled-in support sets: kind non-zero the status set, 0 the capability set.
const ApiSupportMap& ApiGetCompiledSupportMap(DWORD kind);

// Record versions of the status items with more than one record layout.
struct ApiRecordVersionRow {
  WORD item;
  WORD version;         // the caller record version (1-3)
  WORD size;            // bytes of that layout; 0: the version is not accepted
  WORD lowestVersion;   // lowest interface version that accepts it
};
// The rows of an item in version order (count through `count`); null for an item with one layout.
const ApiRecordVersionRow* ApiFindRecordVersions(DWORD item, DWORD* count);
