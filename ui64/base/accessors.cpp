// Small accessors of the printer interface.
#include "base/accessors.h"

#include "core/devmode_layout.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"

namespace {


constexpr DWORD kMachineTypeByte = 810;
constexpr DWORD kNupPostKindByte = 446;

BYTE Flag(DriverContext* context, DWORD id) { return BYTE(CfgGetSettingValue(context, id)); }
BYTE DevmodeByte(const DEVMODEW* devmode, DWORD offset) {
  return devmode != nullptr ? reinterpret_cast<const BYTE*>(devmode)[offset] : 0;
}

}  // namespace

BYTE* UiGetPrivateDevmodePart(DEVMODEW* devmode) {
  return devmode != nullptr ? reinterpret_cast<BYTE*>(devmode) + kPublicDevmodeSize : nullptr;
}
const UiInstalledOptionRow* UiGetInstalledOptionTable(DriverContext*) { return CfgGetInstalledOptionTable(); }
const HotSpotRow* UiGetTrayHotSpotTable(DriverContext*, BOOL fromRightEdge) {
  return fromRightEdge ? kInputTrayHotSpotsFromRight : kInputTrayHotSpots;
}
const HotSpotRow* UiGetOutputHotSpotTable(DriverContext*, BOOL fromRightEdge) {
  return fromRightEdge ? kOutputTrayHotSpotsFromRight : kOutputTrayHotSpots;
}

BYTE UiGetPrintLogFlag(DriverContext* context) { return Flag(context, kSetPrintLog); }
BYTE UiGetBidiFlag(DriverContext* context) { return Flag(context, kSetBiDirect); }
BYTE UiGetNoPermissionFlag(DriverContext* context) { return Flag(context, kSetNoPermission); }
BYTE UiGetPresentUiModeFlag(DriverContext* context) { return Flag(context, kSetPresentUiMode); }
BYTE UiGetUserCodeGetFlag(DriverContext* context) { return Flag(context, kSetUserCodeGet); }

BYTE UiGetMachineTypeBits(const DEVMODEW* devmode) { return DevmodeByte(devmode, kMachineTypeByte); }
BYTE UiGetNupPostKind(const DEVMODEW* devmode) { return DevmodeByte(devmode, kNupPostKindByte); }
SHORT UiGetDevmodeColor(const DEVMODEW* devmode) { return devmode != nullptr ? devmode->dmColor : 0; }

const OutputOptionRow* UiFindInstalledOutputOption(DriverContext* context) {
  const OutputOptionRow* row = CfgGetOutputOptionTable();
  for (; row->settingId != 0xFFFF; ++row)
    if (CfgGetSettingValue(context, row->settingId) != 0) break;
  return row;
}

DWORD UiIsOutputOptionTrayValue(DWORD value, DWORD selector) {
  constexpr DWORD kAltSelector = 0x20;
  for (const OutputOptionRow* row = CfgGetOutputOptionTable(); row->settingId != 0xFFFF; ++row) {
    const WORD column = selector == kAltSelector ? row->altTrayValue : row->trayValue;
    if (column != kOutputOptionNone && column == value) return 1;
  }
  return 0;
}

const NupRow* UiGetNupTable(DWORD* count) {
  if (count != nullptr) *count = kNupRows;
  return CfgGetNupTable();
}
