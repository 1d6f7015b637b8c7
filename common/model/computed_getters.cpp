// The setting getters of the computed items. The computations read the same few dozen settings
// many times per evaluation (the automatic tray scan alone up to 33), so each of these settings
// has a slot in the context's work area that keeps its item once found: later reads skip the
// item-table search. Only the lookup is kept, never the value.
#include "model/computed_items.h"

#include "core/context_services.h"
#include "model/computed_items_private.h"

namespace {

// The settings whose item is kept, one slot each: the tray model, the finisher options and the
// orientation, tray, N-up, duplex, punch and staple settings. The other settings the
// computations read (the designated trays of back cover, reverse cover and chapter sheets, and
// what the limit checks read) are found on every read.
constexpr WORD kCachedSettings[] = {
    // Tray model: paper, orientation bit and lock bit of each tray, and the option trays.
    10175, 10176, 10177, 10178, 10180, 10181, 10200, 10202, 10203, 10204,
    10143, 10144, 10145, 10146, 10148, 10149, 10168, 10170, 10171, 10172,
    10239, 10240, 10241, 10242, 10244, 10245, 10264, 10266, 10267,
    10018, 10021, 10022,
    // Finisher options: the units, their punch options and no-punch settings, the booklet unit.
    10082, 10084, 10086, 10087, 10088, 10089, 10090, 10091, 10092, 10093, 10094, 10095, 10096, 10097,
    10098, 10099, 10100, 10101, 10102, 10103, 10104, 10105, 10059,
    // Document settings.
    7, 13, 56, 58, 62, 63, 92, 94, 120, 121, 123, 125,
};
constexpr int kCachedCount = int(sizeof(kCachedSettings) / sizeof(kCachedSettings[0]));
static_assert(kCachedCount <= int(kComputedGetterSlots));

// Slot + 1 of each cached setting, indexed directly (0: not cached); the ids lie in two ranges.
constexpr DWORD kLowEnd = 128;
constexpr DWORD kDeviceFirst = 10001, kDeviceEnd = 10435;
struct SlotMap {
  BYTE low[kLowEnd];
  BYTE device[kDeviceEnd - kDeviceFirst];
};

constexpr SlotMap BuildSlotMap() {
  SlotMap map{};
  for (int i = 0; i < kCachedCount; ++i) {
    const DWORD id = kCachedSettings[i];
    if (id < kLowEnd) {
      map.low[id] = BYTE(i + 1);
    } else if (id >= kDeviceFirst && id < kDeviceEnd) {
      map.device[id - kDeviceFirst] = BYTE(i + 1);
    }
  }
  return map;
}
constexpr SlotMap kSlots = BuildSlotMap();

// No id is listed twice and every id lies in one of the two ranges.
constexpr bool EverySettingHasItsOwnSlot() {
  for (int i = 0; i < kCachedCount; ++i) {
    const DWORD id = kCachedSettings[i];
    if (id < kLowEnd) {
      if (kSlots.low[id] != i + 1) return false;
    } else if (id < kDeviceFirst || id >= kDeviceEnd || kSlots.device[id - kDeviceFirst] != i + 1) {
      return false;
    }
  }
  return true;
}
static_assert(EverySettingHasItsOwnSlot());

}  // namespace

int MdlComputedGetterSlot(DWORD settingId) {
  if (settingId < kLowEnd) return kSlots.low[settingId] - 1;
  if (settingId >= kDeviceFirst && settingId < kDeviceEnd) return kSlots.device[settingId - kDeviceFirst] - 1;
  return -1;
}

DWORD computed::Get(DriverContext* context, DWORD id) {
  const int slot = MdlComputedGetterSlot(id);
  ContextSettingItem** slots = CfgGetComputedGetterSlots(context);
  if (slot < 0 || slots == nullptr) return DWORD(CfgGetSettingValue(context, id));
  ContextSettingItem*& item = slots[slot];
  if (item == nullptr) return DWORD(CfgGetSettingValue(context, id, &item));
  return DWORD(CfgReadSettingValue(context, item));
}
