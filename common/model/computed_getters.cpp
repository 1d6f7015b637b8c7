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
    kSetTray1Paper, kSetTray2Paper, kSetTray3Paper, kSetTray4Paper, kSetTray6Paper, kSetTray7Paper,
    kSetTray26PaperLCT1, kSetTray28PaperManual, kSetTray29PaperMulti, kSetTray30PaperExt1,
    kSetTrayOrient0, kSetTrayOrient1, kSetTrayOrient2, kSetTrayOrient3, kSetTrayOrient5, kSetTrayOrient6,
    kSetTrayOrient25, kSetTrayOrient27, kSetTrayOrient28, kSetTrayOrient29,
    kSetTrayLock0, kSetTrayLock1, kSetTrayLock2, kSetTrayLock3, kSetTrayLock5, kSetTrayLock6, kSetTrayLock25,
    kSetTrayLock27, kSetTrayLock28,
    kSetSourceOptionTypeLCT1, kSetSourceOptionTypeManual, kSetSourceOptionTypeMulti,
    // Finisher options: the units, their punch options and no-punch settings, the booklet unit.
    kSetOutputOption2TypeFinMF, kSetOutputOption2TypeFin100, kSetOutputOption2TypeFIN1NA, kSetOutputOption2TypeFIN1EU,
    kSetOutputOption2TypeFIN1NE, kSetOutputOption2TypeFIN1NoPunch, kSetOutputOption2TypeFIN2NA,
    kSetOutputOption2TypeFIN2EU, kSetOutputOption2TypeFIN2NE, kSetOutputOption2TypeFIN2NoPunch,
    kSetOutputOption2TypeFIN3NA, kSetOutputOption2TypeFIN3EU, kSetOutputOption2TypeFIN3NE,
    kSetOutputOption2TypeFIN3NoPunch,
    kSetOutputOption2TypeFIN4NA2, kSetOutputOption2TypeFIN4EU, kSetOutputOption2TypeFIN4NE,
    kSetOutputOption2TypeFIN4NoPunch, kSetOutputOption2TypeFin1Dom, kSetOutputOption2TypeFin2Dom,
    kSetOutputOption2TypeFin3Dom, kSetOutputOption2TypeFin4Dom, kSetOutputOptionTypeFinBF,
    // Document settings.
    kSetOrientation, kSetDefaultSource, kSetFuncSelectNup, kSetFuncSelectDuplex, kSetFuncSelectPunch,
    kSetFuncSelectStaple, kSetNUPType, kSetDuplexType, kSetPunchType, kSetStapleType, kSetMPInputTray,
    kSetCoverInputTray,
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
