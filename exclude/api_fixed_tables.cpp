// Small constant tables of the status and capability interface: version limits of the id ranges,
// the compiled-in support sets, the record versions of the status records, and the lookup tables
// the item code shares.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "api_fixed_tables.h"
#include "api_items.h"

namespace {

// {status limit 0, status limit 1, capability limit 0, capability limit 1} per version 0-16.
constexpr ApiVersionLimitRow kVersionLimits[kApiTopVersion + 1] = {
    {{0, 0}, {0, 0}},       {{35, 35}, {55, 55}},   {{35, 35}, {56, 56}},   {{35, 35}, {56, 56}},
    {{36, 36}, {57, 57}},   {{36, 36}, {57, 57}},   {{45, 264}, {69, 275}}, {{46, 264}, {70, 275}},
    {{47, 264}, {71, 275}}, {{47, 264}, {71, 275}}, {{54, 269}, {83, 282}}, {{56, 269}, {86, 282}},
    {{60, 269}, {92, 282}}, {{67, 269}, {100, 282}}, {{72, 269}, {117, 282}}, {{78, 269}, {123, 282}},
    {{126, 269}, {127, 282}},
};

struct IdRange {
  WORD first;
  WORD last;
};

constexpr ApiSupportMap BuildMap(std::initializer_list<IdRange> ranges) {
  ApiSupportMap map{};
  for (const IdRange& r : ranges) {
    for (DWORD id = r.first; id <= r.last; ++id) map.bits[(id - 1) / 8] |= BYTE(0x80 >> ((id - 1) % 8));
  }
  return map;
}

// Capability 273 has a row and a handler but is not offered; status 37 and 44 are reserved rows and
// 263 is left out on purpose.
constexpr ApiSupportMap kCompiledCaps =
    BuildMap({{1, 57}, {60, 67}, {69, 127}, {257, 272}, {274, 282}});
constexpr ApiSupportMap kCompiledStatus =
    BuildMap({{1, 36}, {38, 43}, {45, 79}, {257, 262}, {264, 269}});

// Items whose record has more than one layout: {item, record version, size, lowest interface
// version}. Size 0: that record version is refused.
constexpr ApiRecordVersionRow kRecordVersions[] = {
    {7, 1, 32, 1},    {7, 2, 32, 12},
    {8, 1, 32, 1},    {8, 2, 32, 10},   {8, 3, 32, 12},
    {10, 1, 392, 1},  {10, 2, 408, 10}, {10, 3, 484, 14},
    {11, 1, 32, 1},   {11, 2, 32, 14},
    {14, 1, 32, 1},   {14, 2, 32, 10},
    {16, 1, 372, 1},  {16, 2, 412, 3},  {16, 3, 420, 10},
    {19, 1, 32, 1},   {19, 2, 32, 10},
    {28, 1, 32, 1},   {28, 2, 32, 12},  {28, 3, 32, 14},
    {47, 1, 104, 8},  {47, 2, 108, 10},
    {56, 1, 0, 0},    {56, 2, 824, 11},
    {67, 1, 36, 13},  {67, 2, 40, 15},
};

constexpr ApiStatusSettingRow kStatusSettings[] = {
    {11, 55, 0},  {12, 65, 3},  {13, 64, 2},  {14, 56, 0},   {15, 58, 0},  {17, 60, 0},
    {18, 67, 0},  {19, 61, 0},  {20, 63, 0},  {21, 62, 0},   {262, 176, 0}, {264, 68, 0},
    {51, 78, 0},  {55, 79, 0},  {58, 386, 0}, {79, 543, 0},
};

constexpr ApiColorCodeRow kColorCodes[] = {
    {0, 0, 0, 0}, {1, 255, 0, 0}, {2, 0, 255, 0}, {3, 0, 0, 255}, {4, 0, 255, 255}, {5, 255, 0, 255}, {6, 255, 255, 0},
};

}  // namespace

const ApiVersionLimitRow& ApiVersionLimits(LONG version) {
  return kVersionLimits[std::clamp<LONG>(version, 0, kApiTopVersion)];
}

const ApiSupportMap& ApiGetCompiledSupportMap(DWORD kind) { return kind != 0 ? kCompiledStatus : kCompiledCaps; }

const ApiRecordVersionRow* ApiFindRecordVersions(DWORD item, DWORD* count) {
  const ApiRecordVersionRow* first = nullptr;
  DWORD n = 0;
  for (const ApiRecordVersionRow& row : kRecordVersions) {
    if (row.item != item) continue;
    if (!first) first = &row;
    ++n;
  }
  if (count) *count = n;
  return first;
}

const ApiStatusSettingRow* ApiFindStatusSetting(DWORD statusId, WORD* mainSetting) {
  for (const ApiStatusSettingRow& row : kStatusSettings) {
    if (row.statusId == statusId) {
      if (mainSetting) *mainSetting = row.setting;
      return &row;
    }
  }
  if (mainSetting) *mainSetting = 0;
  return nullptr;
}

const DWORD kApiStampKinds[kApiStampKindCount] = {1, 2, 3, 128};

const ApiColorCodeRow* ApiFindColorCode(DWORD code) {
  for (const ApiColorCodeRow& row : kColorCodes) {
    if (row.code == (code & 0xFF)) return &row;
  }
  return nullptr;
}

const WORD kApiTraySlotTable[kApiTraySlots] = {
    1, 3, 2, 256, 261, 262, 263, 0, 0, 0, 0, 0, 0, 298, 295, 296, 287, 288, 289, 290, 0, 0, 0, 0, 0, 11, 0, 4, 4, 286, 0, 0,
};

// Load-share rows: {answer code, value of xdmLoadShare, value id of that value}.
const ApiLoadShareRow kApiLoadShareTable[kApiLoadShareRows] = {
    {0, 0, 2669}, {0, 16, 2672}, {1, 1, 2670}, {1, 17, 2673}, {2, 2, 2671}, {3, 18, 2674},
};
