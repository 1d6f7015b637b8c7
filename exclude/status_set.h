// Setting a status item: the core behind WENXDrvSetStatus (record version, refusals, setter, rule
// pass, verifier, rollback) and the parts the item setters share with it.
#pragma once

#include <windows.h>

#include <cstring>

#include "api_items.h"
#include "core/settings_store.h"
#include "db/db.h"

// 2 without a record; when the item's version is below the record's: 2 in mode 2 (strict), else
// 1; 0 otherwise.
LONG ApiCheckRecordVersion(DWORD id, const void* record, DWORD itemVersion, LONG mode);
// Renews the initial snapshot from the current settings and rebuilds the feature matrix (nothing
// without a snapshot buffer).
void ApiTakeStatusSnapshot(DriverContext* context);
// For every enabled item of the active version and each of its feature settings: whether the
// setting's rule restricted the whole setting now.
void ApiRecordFeatureMatrix(DriverContext* context);
// The rule pass after a successful setter; fills the changed-items bitmap when one is given.
void ApiApplyStatusRules(DriverContext* context, const ApiItemRecord* item, const void* record, BYTE* bitmap);
// The core of WENXDrvSetStatus on the current handle: 0, the item version (newer caller record) or
// -1 with the handle's last error telling why.
LONG ApiSetStatusItem(DriverContext* context, DWORD id, void* record, BYTE* bitmap, LONG mode);

// Bytes of the changed-items bitmap under the active version: 32 below version 6, else 64.
DWORD ApiChangedBitmapBytes();
// Runs the Transact list of every node of the model whose setting is `settingId`, in list order.
void ApiRunSettingTransacts(DriverContext* context, DWORD settingId);

// A 32-bit or 16-bit field of a caller's record at a byte offset.
inline DWORD ApiRecordDword(const void* record, DWORD offset) {
  DWORD value;
  std::memcpy(&value, static_cast<const BYTE*>(record) + offset, sizeof(value));
  return value;
}
inline SHORT ApiRecordShort(const void* record, DWORD offset) {
  SHORT value;
  std::memcpy(&value, static_cast<const BYTE*>(record) + offset, sizeof(value));
  return value;
}
inline void ApiRecordPutDword(void* record, DWORD offset, DWORD value) {
  std::memcpy(static_cast<BYTE*>(record) + offset, &value, sizeof(value));
}

// Short forms the status setters share: a setting's value by id, its store, the context's DEVMODE,
// a record field and whether a setting equals one.
namespace status_set {
inline ULONG_PTR Get(DriverContext* context, DWORD id) { return CfgGetSettingValue(context, id); }
inline void Set(DriverContext* context, DWORD id, ULONG_PTR value) { CfgSetSettingValue(context, id, value); }
inline DEVMODEW* DevmodeOf(DriverContext* context) {
  return reinterpret_cast<DEVMODEW*>(context->settingsBlock->bytes);
}
inline DWORD Field(const void* record, DWORD offset) { return ApiRecordDword(record, offset); }
inline bool Equal(DriverContext* context, DWORD setting, const void* record, DWORD offset) {
  return DWORD(Get(context, setting)) == Field(record, offset);
}
}  // namespace status_set

// The shared setter checks.
// Allowed: the model lists the value (a restricted value still is).
bool ApiIsValueAllowed(DriverContext* context, DWORD settingId, ULONG_PTR value);
// Strictly allowed: the value state is 1 (a restricted value is refused too).
bool ApiIsValueStrictlyAllowed(DriverContext* context, DWORD settingId, ULONG_PTR value);
// A capability's answer is neither -1 nor 0.
bool ApiIsCapabilityValid(DWORD capsId);
// The version gate of items with several record layouts: false when the row of the record's
// version names a higher interface version than the active one (or does not accept it).
bool ApiPassesRecordVersionGate(DWORD item, const void* record);
// The record version as setters read it: 0 counts as 1, a version above the item's last layout as
// the last one.
DWORD ApiEffectiveRecordVersion(DWORD item, const void* record);

// Verifier of every item whose record is accepted as it is.
LONG ApiAcceptStatus(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode);
