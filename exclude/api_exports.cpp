// The exports of the status and capability interface: version negotiation, handles, the DEVMODE
// prepared for hand-out, the capability entry, the quality save area and the last error.
#include <windows.h>

#include <cstring>

#include "api/status_block.h"
#include "api_frame.h"
#include "api_handles.h"
#include "api_lookups.h"
#include "core/context_cache.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "status_get.h"
#include "status_set.h"
#include "tv52d440.h"
#include "winplat/export.h"

namespace {

// The caller's record of WENXDrvInit: only the second field is read.
struct ApiInitRecord {
  DWORD reserved;
  LONG version;
};

}  // namespace

WENX_EXPORT LONG WINAPI WENXDrvCheckAPIVer(const char* printerName) { return ApiCheckInterfaceVersion(printerName); }

WENX_EXPORT DWORD WINAPI WENXDrvEnable(const char* printerName) { return ApiEnableHandle(printerName); }

// Settles the interface version for a valid handle. Returns 1 on success and 0 for a null record
// or an unknown handle.
WENX_EXPORT LONG WINAPI WENXDrvInit(DWORD handle, const void* record) {
  if (handle == 0 || record == nullptr) return 0;
  ApiHandleCall call(handle);
  if (!call.valid()) return 0;
  ApiInitRecord init;
  // Copies eight bytes, so the caller's record need not be aligned but must be at least that long.
  std::memcpy(&init, record, sizeof(init));
  const LONG wanted = init.version < 0 ? 0 : init.version;
  // The wish is held between 0 and the maximum: with a maximum of 16, a request for 20 gives 16
  // and one for -5 gives 0.
  ApiSetActiveVersion(wanted < ApiGetMaxVersion() ? wanted : ApiGetMaxVersion());
  return 1;
}

// Answers 1 for an unknown handle too, since ApiDisableHandle passes over it silently.
WENX_EXPORT LONG WINAPI WENXDrvDisable(DWORD handle) {
  ApiDisableHandle(handle);
  return 1;
}

WENX_EXPORT LONG WINAPI WENXDrvGetDevmode(DWORD handle, DWORD flags, DEVMODEW* buffer) {
  // FALSE closes the caller merge: flag 0x8 alone ends with last error 1 here.
  return ApiGetDevmodeCore(handle, flags, buffer, nullptr, FALSE);
}

WENX_EXPORT LONG WINAPI WENXDrvGetDevmodeEx(DWORD handle, DWORD flags, DEVMODEW* buffer, const DEVMODEW* callerDevmode) {
  return ApiGetDevmodeCore(handle, flags, buffer, callerDevmode, TRUE);
}

WENX_EXPORT LONG WINAPI WENXDrvGetCaps(DWORD handle, DWORD id, void* buffer) {
  ApiHandleCall call(handle);
  if (!call.valid()) return -1;
  // The whole query runs under the settings mutex; a mutex that cannot be had fails the query
  // rather than letting it run unguarded.
  if (!CfgLockSettingsMutex(call.context())) {
    ApiSetLastError(handle, 100);
    return -1;
  }
  const LONG result = ApiGetCapsCore(handle, id, buffer);
  // Reached whatever the query returned; a return added above this line would leave the mutex
  // locked.
  CfgUnlockSettingsMutex(call.context());
  return result;
}

WENX_EXPORT LONG WINAPI WENXDrvSetStatus(DWORD handle, DWORD id, void* record, BYTE* changed, LONG mode) {
  ApiHandleCall call(handle);
  if (!call.valid()) return -1;
  // Kind 1 selects the status ids; capabilities are kind 0.
  if (!ApiIsIdSupported(1, id)) {
    ApiSetLastError(handle, 2);
    // The bitmap is cleared on refusal, so the caller does not take old bits for changed items.
    if (changed != nullptr) std::memset(changed, 0, ApiChangedBitmapBytes());
    return -1;
  }
  return ApiSetStatusItem(call.context(), id, record, changed, mode);
}

WENX_EXPORT LONG WINAPI WENXDrvGetStatus(DWORD handle, DWORD id, void* record, LONG version) {
  ApiHandleCall call(handle);
  if (!call.valid()) return -1;
  if (!ApiIsIdSupported(1, id)) {
    ApiSetLastError(handle, 2);
    return -1;
  }
  return ApiGetStatusItem(call.context(), id, record, version);
}

// Overwrites the one save area of the handle. Enabling has already filled it with the initial
// settings, so it has content before the first save. Failure is 0 here, not -1.
WENX_EXPORT LONG WINAPI WENXDrvSaveQualityData(DWORD handle) {
  ApiHandleCall call(handle);
  if (!call.valid()) return 0;
  ContextWorkArea* work = CfgGetWorkArea(call.context());
  if (!work || !work->statusBlock || !work->statusBlock->qualitySave || !call.context()->settingsBlock) return 0;
  std::memcpy(work->statusBlock->qualitySave->bytes, call.context()->settingsBlock->bytes, kSettingsBlockSize);
  return 1;
}

WENX_EXPORT LONG WINAPI WENXDrvRestoreQualityData(DWORD handle) {
  ApiHandleCall call(handle);
  if (!call.valid()) return 0;
  return ApiRestoreQualitySettings(call.context());
}

WENX_EXPORT LONG WINAPI WENXDrvGetLastError(DWORD handle) {
  ApiHandleCall call(handle);
  // Versions up to 8 get -1 in place of an error code; from 9 on the stored code is returned.
  if (!call.valid() || ApiGetActiveVersion() <= 8) return -1;
  ContextWorkArea* work = CfgGetWorkArea(call.context());
  if (!work || !work->statusBlock) return -1;
  return static_cast<LONG>(work->statusBlock->lastError);
}
