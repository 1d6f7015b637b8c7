// Enabling and disabling handles, version negotiation and the capability entry.
#include "api_frame.h"

#include <cstring>
#include <memory>

#include "api/status_block.h"
#include "api_handles.h"
#include "api_lookups.h"
#include "api_services.h"
#include "cap_bundle.h"
#include "core/context_cache.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/system_services.h"
#include "store/settings_ini_check.h"

LONG ApiCheckInterfaceVersion(const char* printerName) {
  if (printerName == nullptr || printerName[0] == 0) return 0;
  LONG version = ApiReadInterfaceVersion(printerName);
  if (version == -1) version = 3;
  if (version > kApiTopVersion) version = kApiTopVersion;
  if (version < 0) version = 0;
  ApiSetProcessVersions(version, version, version <= 3);
  return version;
}

namespace {

// Frees what a handle's context holds for the interface, then the context.
void FreeHandleContext(DriverContext* context) {
  if (context == nullptr) return;
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work != nullptr && work->statusBlock != nullptr) {
    CfgFreeIfSet(work->statusBlock->statusBuffer);
    CfgFreeIfSet(work->statusBlock->qualitySave);
    CfgFreeIfSet(work->statusBlock);
    work->statusBlock = nullptr;
  }
  // Destroyed, not parked: its printer handle is closed, and a parked context could be handed to a
  // creator whose new handle reuses that value.
  CfgDestroyContext(context, kReleaseDestroy);
}

// Steps of enabling that run on the new context; false when an allocation failed.
bool PrepareHandleContext(ApiHandleEntry& entry) {
  DriverContext* context = entry.context;
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || context->settingsBlock == nullptr) return false;
  ApiResetShiftWithoutRange(context);

  // Status block, with its status buffer sized for the maximum version.
  auto* block = static_cast<ApiStatusBlock*>(CfgAllocZeroed(sizeof(ApiStatusBlock)));
  if (block == nullptr) return false;
  work->statusBlock = block;
  const DWORD statusIds = ApiVersionLimits(entry.state.maxVersion).statusLimit[1];
  block->statusBuffer = static_cast<BYTE*>(CfgAllocZeroed(SIZE_T(64) * (statusIds ? statusIds : 1)));
  if (block->statusBuffer == nullptr) return false;
  block->qualitySave = static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock)));
  if (block->qualitySave == nullptr) return false;
  std::memcpy(block->qualitySave->bytes, context->settingsBlock->bytes, kSettingsBlockSize);

  if (!ApiRunEnableSteps(entry)) return false;
  return true;
}

}  // namespace

DWORD ApiEnableHandle(const char* printerName) {
  if (printerName == nullptr || printerName[0] == 0) return 0;
  // Building the context and the handle's steps are one call of the settings mutex.
  const CfgSettingsMutexCall mutexCall;
  ApiCheckInterfaceVersion(printerName);

  // Support maps are built at the maximum version; the handle starts from the process state.
  ApiInterfaceState state = ApiGetProcessState();
  ApiBuildSupportMaps(state);
  ApiSetProcessMaps(state.caps, state.status);

  auto entry = std::make_shared<ApiHandleEntry>();
  entry->state = state;
  HANDLE printer = nullptr;
  if (!ApiOpenPrinterByAnsiName(printerName, entry->localName, kApiNameChars, &printer)) return 0;
  // Judged before anything may write it: a program has no window to tell its user of a damaged
  // settings INI, so a new damage refuses the handle (the damaged file kept beside it, nothing
  // written over it) and the caller learns why from the last error; asked again, the damage is
  // one already said, and the handle is given as the sheet goes on after its notice.
  if (StoJudgePrinterSettingsIni(printer, entry->localName, nullptr, 0) == kStoIniDamagedKept) {
    ClosePrinter(printer);
    SetLastError(ERROR_FILE_CORRUPT);
    return 0;
  }
  if (!ApiAskPrinterDevmode(printer)) {
    ClosePrinter(printer);
    return 0;
  }
  entry->context = CfgCreateContext(printer, printer, entry->localName, kKindStatusApi);
  if (entry->context == nullptr) {
    ClosePrinter(printer);
    return 0;
  }
  ApiPlaceHandleName(*entry);

  DWORD key = 0;
  {
    // The steps run as a call on the new handle, so that they read and mark its own state.
    ApiHandleCall call(entry);
    // A handle whose settings the settings mutex kept from it is not handed out.
    if (PrepareHandleContext(*entry) && !CfgSettingsMutexCall::Marked()) key = ApiRegisterHandle(entry);
  }
  if (key == 0) {
    FreeHandleContext(entry->context);
    entry->context = nullptr;
  } else {
    // Later calls reopen the printer by its stored name.
    entry->context->printer = nullptr;
  }
  ClosePrinter(printer);
  return key;
}

void ApiDisableHandle(DWORD handle) {
  std::shared_ptr<ApiHandleEntry> entry = ApiUnregisterHandle(handle);
  if (!entry) return;
  {
    std::lock_guard<std::recursive_mutex> g(entry->lock);  // calls in progress leave first
    FreeHandleContext(entry->context);
    entry->context = nullptr;
  }
  CfgSweepContextCaches(TRUE);
}

LONG ApiGetCapsCore(DWORD handle, DWORD id, void* buffer) {
  ApiHandleCall call(handle);
  if (!call.valid()) return -1;
  if (id == 0) return ApiGetStatusSupportMap(static_cast<BYTE*>(buffer));
  if (id == 0x80000001u || id == 0x80000002u) return ApiCapabilityBundle(handle, id, buffer);
  if (ApiIsIdSupported(0, id)) return ApiQueryCapability(handle, id, buffer);
  return 0;
}
