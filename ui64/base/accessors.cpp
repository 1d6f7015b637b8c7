// Small accessors of the printer interface.
#include "base/accessors.h"

#include "core/devmode_layout.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"

namespace {


// Answers single questions about a context's settings, a DEVMODE or the option tables. Setting
// readers go through the settings store and keep one byte of the value. DEVMODE readers take the
// field straight from the record and answer 0 without one. Table functions hand out pointers to
// shared rows, which are walked up to an end row.
constexpr DWORD kMachineTypeByte = 810;
constexpr DWORD kNupPostKindByte = 446;

BYTE Flag(DriverContext* context, DWORD id) { return BYTE(CfgGetSettingValue(context, id)); }
// Only null is checked here: the caller must pass a record long enough to contain `offset`.
BYTE DevmodeByte(const DEVMODEW* devmode, DWORD offset) {
  return devmode != nullptr ? reinterpret_cast<const BYTE*>(devmode)[offset] : 0;
}

}  // namespace

BYTE* BaseGetPrivateDevmodePart(DEVMODEW* devmode) {
  return devmode != nullptr ? reinterpret_cast<BYTE*>(devmode) + kPublicDevmodeSize : nullptr;
}
const BaseInstalledOptionRow* BaseGetInstalledOptionTable(DriverContext*) { return CfgGetInstalledOptionTable(); }
const HotSpotRow* BaseGetTrayHotSpotTable(DriverContext*, BOOL fromRightEdge) {
  return fromRightEdge ? kInputTrayHotSpotsFromRight : kInputTrayHotSpots;
}
const HotSpotRow* BaseGetOutputHotSpotTable(DriverContext*, BOOL fromRightEdge) {
  return fromRightEdge ? kOutputTrayHotSpotsFromRight : kOutputTrayHotSpots;
}

BYTE BaseGetPrintLogFlag(DriverContext* context) { return Flag(context, kSetPrintLog); }
BYTE BaseGetBidiFlag(DriverContext* context) { return Flag(context, kSetBiDirect); }
BYTE BaseGetNoPermissionFlag(DriverContext* context) { return Flag(context, kSetNoPermission); }
BYTE BaseGetPresentUiModeFlag(DriverContext* context) { return Flag(context, kSetPresentUiMode); }
BYTE BaseGetUserCodeGetFlag(DriverContext* context) { return Flag(context, kSetUserCodeGet); }

BYTE BaseGetMachineTypeBits(const DEVMODEW* devmode) { return DevmodeByte(devmode, kMachineTypeByte); }
BYTE BaseGetNupPostKind(const DEVMODEW* devmode) { return DevmodeByte(devmode, kNupPostKindByte); }
SHORT BaseGetDevmodeColor(const DEVMODEW* devmode) { return devmode != nullptr ? devmode->dmColor : 0; }

const OutputOptionRow* BaseFindInstalledOutputOption(DriverContext* context) {
  const OutputOptionRow* row = CfgGetOutputOptionTable();
  // The end row, settingId 0xFFFF, is returned when nothing is installed, so callers test for that
  // id and not for null.
  for (; row->settingId != 0xFFFF; ++row)
    if (CfgGetSettingValue(context, row->settingId) != 0) break;
  return row;
}

DWORD BaseIsOutputOptionTrayValue(DWORD value, DWORD selector) {
  constexpr DWORD kAltSelector = 0x20;
  for (const OutputOptionRow* row = CfgGetOutputOptionTable(); row->settingId != 0xFFFF; ++row) {
    // A row whose chosen column holds kOutputOptionNone has no tray there, so passing that marker
    // as `value` never matches.
    const WORD column = selector == kAltSelector ? row->altTrayValue : row->trayValue;
    if (column != kOutputOptionNone && column == value) return 1;
  }
  return 0;
}

const NupRow* BaseGetNupTable(DWORD* count) {
  // The count is optional; a null pointer just skips it.
  if (count != nullptr) *count = kNupRows;
  return CfgGetNupTable();
}
