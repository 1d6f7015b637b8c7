#include "store/device_codes.h"

namespace {

// A model map overrides the general one when its first row is not all zero.
const DeviceCodeRow* PickMap(const DeviceCodeRow* model, const DeviceCodeRow* general) {
  return model != nullptr && (model[0].key != 0 || model[0].deviceCode != 0) ? model : general;
}

}  // namespace

DWORD StoLookupDeviceCode(DWORD code, const DeviceCodeRow* map) {
  if (map == nullptr) return 0;
  for (const DeviceCodeRow* row = map; row->key != 0; ++row) {
    if (row->deviceCode == code) return row->key;
  }
  return 0;
}

DWORD StoMapDeviceTrayCode(DWORD trayCode) {
  return StoLookupDeviceCode(trayCode, PickMap(CfgGetModelTraySourceValueMap(), CfgGetTraySourceValueMap()));
}
