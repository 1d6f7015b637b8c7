// Handles of the status and capability interface and the interface state.
//
// A handle is a non-zero 32-bit key. Each handle keeps its own interface state (maximum and active
// version, both support maps) and its own load-share availability, seeded from the process-wide
// state when it is enabled: two callers (or two models) in one process never see each other's
// version or answers. Keys are never reused while the process lives. Calls on one handle are
// serialised by a recursive per-handle lock (handlers may call back into the interface on the same
// handle); disabling removes the key first and frees the context only after calls in progress left.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>

#include "api_fixed_tables.h"
#include "core/context_services.h"
#include "api_items.h"
#include "db/db.h"

struct ApiInterfaceState {
  LONG maxVersion = kApiTopVersion;
  LONG activeVersion = 3;
  ApiSupportMap caps{};
  ApiSupportMap status{};
};

constexpr DWORD kApiNameChars = 261;

// The context's status block (ApiStatusBlock) belongs to the handle: its status buffer holds 64
// bytes for each status id 1 .. ApiVersionLimits(state.maxVersion).statusLimit[1].
struct ApiHandleEntry {
  DWORD key = 0;
  DriverContext* context = nullptr;  // null once disabled
  ApiInterfaceState state;
  BYTE loadShareAvailable[kApiLoadShareRows] = {};
  // The name given at enabling: local names, or server-held names on systems that open those by
  // their server form. Later calls reopen the printer by it.
  WCHAR localName[kApiNameChars] = {};
  WCHAR serverName[kApiNameChars] = {};
  std::recursive_mutex lock;
};

// The process-wide state that WENXDrvCheckAPIVer sets and handles are seeded from (a copy).
ApiInterfaceState ApiGetProcessState();
void ApiSetProcessVersions(LONG maxVersion, LONG activeVersion, bool setActive);
void ApiSetProcessMaps(const ApiSupportMap& caps, const ApiSupportMap& status);

// Registers an enabled entry and answers its new key; 0 when keys are exhausted.
DWORD ApiRegisterHandle(std::shared_ptr<ApiHandleEntry> entry);
// Removes the key and answers its entry (null when unknown). The caller frees what it owns under
// the entry's lock.
std::shared_ptr<ApiHandleEntry> ApiUnregisterHandle(DWORD key);
// The live entry of a key, or null.
std::shared_ptr<ApiHandleEntry> ApiLookupHandle(DWORD key);

// One export's call on a handle: holds the handle's lock and makes it the thread's current handle,
// whose state the version and support lookups read. It is one call of the settings mutex: after a
// refused wait every later lock in it fails at once, and the export answers -1 with error 100. Not valid for 0, an unknown key or a handle
// disabled meanwhile.
class ApiHandleCall {
 public:
  explicit ApiHandleCall(DWORD key);
  // A call on an entry that is not registered yet (the steps of enabling it).
  explicit ApiHandleCall(std::shared_ptr<ApiHandleEntry> entry);
  ~ApiHandleCall();
  ApiHandleCall(const ApiHandleCall&) = delete;
  ApiHandleCall& operator=(const ApiHandleCall&) = delete;

  bool valid() const { return entry_ != nullptr; }
  ApiHandleEntry* entry() const { return entry_.get(); }
  DriverContext* context() const { return entry_ ? entry_->context : nullptr; }

 private:
  CfgSettingsMutexCall mutexCall_;
  std::shared_ptr<ApiHandleEntry> entry_;
  std::unique_lock<std::recursive_mutex> guard_;
  ApiHandleEntry* previous_ = nullptr;
};

// The handle whose call runs on this thread, or null.
ApiHandleEntry* ApiCurrentHandle();
// The interface state of the current call: the current handle's, else a thread-local copy of the
// process state (so a caller outside a handle call reads the process-wide versions).
ApiInterfaceState& ApiCurrentState();

LONG ApiGetActiveVersion();
LONG ApiGetMaxVersion();
// Sets the active version of the current handle (WENXDrvInit); outside a handle call nothing.
void ApiSetActiveVersion(LONG version);

// Stores the code when the handle is known, its active version is above 8 and it has a status
// block; 1 when stored, else 0.
LONG ApiSetLastError(DWORD handle, DWORD code);
// The same for the context of the current call.
LONG ApiSetContextLastError(DriverContext* context, DWORD code);
// The last error stored for the context of the current call (0 when none is kept).
LONG ApiGetHandleLastError(DriverContext* context);
