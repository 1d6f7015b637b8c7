// The handle table and the interface state of the status and capability interface.
#include "api_handles.h"

#include <map>

#include "api/status_block.h"
#include "core/driver_context.h"

namespace {

// The table lock covers the map, the last key and the process state. No function here takes an
// entry's lock while holding it, whereas a nested call looks up its key with an entry's lock
// already held. Keep that order: taking the two the other way round could deadlock.
struct HandleTable {
  std::mutex lock;
  std::map<DWORD, std::shared_ptr<ApiHandleEntry>> entries;
  DWORD lastKey = 0;  // keys only grow: a disabled key never names another handle
  ApiInterfaceState process;
};

// Built on first use, which C++ makes thread-safe, so the table does not depend on the order in
// which static objects are initialised.
HandleTable& Table() {
  static HandleTable table;
  return table;
}

// A plain pointer is enough because the ApiHandleCall that sets it holds a shared reference until
// it has put the previous value back.
thread_local ApiHandleEntry* t_current = nullptr;
// Refreshed on each ApiCurrentState call outside a handle call, so anything written into it is
// lost at the next one.
thread_local ApiInterfaceState t_outside;

}  // namespace

// Returns a copy made under the lock, so the caller can read it afterwards without holding
// anything.
ApiInterfaceState ApiGetProcessState() {
  std::lock_guard<std::mutex> g(Table().lock);
  return Table().process;
}

// With setActive false only the maximum changes: a maximum of 5 set on a fresh process leaves the
// active version at its default of 3. Handles already enabled keep their own copy of the state.
void ApiSetProcessVersions(LONG maxVersion, LONG activeVersion, bool setActive) {
  std::lock_guard<std::mutex> g(Table().lock);
  Table().process.maxVersion = maxVersion;
  if (setActive) Table().process.activeVersion = activeVersion;
}

// Both maps change under one lock, so a reader cannot get the new capabilities with the old status
// map.
void ApiSetProcessMaps(const ApiSupportMap& caps, const ApiSupportMap& status) {
  std::lock_guard<std::mutex> g(Table().lock);
  Table().process.caps = caps;
  Table().process.status = status;
}

// The first key is 1. A null entry gets 0, which is never a valid key.
DWORD ApiRegisterHandle(std::shared_ptr<ApiHandleEntry> entry) {
  if (!entry) return 0;
  std::lock_guard<std::mutex> g(Table().lock);
  // Stops at the last key instead of wrapping round to 0 and then to keys already given out.
  if (Table().lastKey == 0xFFFFFFFFu) return 0;
  const DWORD key = ++Table().lastKey;
  // Must come before the move below, which empties this pointer.
  entry->key = key;
  Table().entries.emplace(key, std::move(entry));
  return key;
}

// Moves the reference out before erasing, so the entry outlives its map node and is not destroyed
// under the table lock. Calls already running on it hold references of their own.
std::shared_ptr<ApiHandleEntry> ApiUnregisterHandle(DWORD key) {
  std::lock_guard<std::mutex> g(Table().lock);
  auto it = Table().entries.find(key);
  if (it == Table().entries.end()) return nullptr;
  std::shared_ptr<ApiHandleEntry> entry = std::move(it->second);
  Table().entries.erase(it);
  return entry;
}

// The entry found may be disabled by another thread right after the table lock is released, so its
// context has to be tested under the entry's own lock, as ApiHandleCall does.
std::shared_ptr<ApiHandleEntry> ApiLookupHandle(DWORD key) {
  if (key == 0) return nullptr;
  std::lock_guard<std::mutex> g(Table().lock);
  auto it = Table().entries.find(key);
  return it == Table().entries.end() ? nullptr : it->second;
}

ApiHandleCall::ApiHandleCall(DWORD key) : ApiHandleCall(ApiLookupHandle(key)) {}

// Waits for the entry's lock without holding the table lock, so a long call on one handle does not
// stop lookups of others.
ApiHandleCall::ApiHandleCall(std::shared_ptr<ApiHandleEntry> entry) : entry_(std::move(entry)) {
  if (!entry_) return;
  guard_ = std::unique_lock<std::recursive_mutex>(entry_->lock);
  if (entry_->context == nullptr) {  // disabled while this call waited
    // Unlocks before dropping the reference: this may be the last one, and the mutex lives inside
    // the entry.
    guard_.unlock();
    entry_.reset();
    return;
  }
  // Calls nest like a stack. If a call on handle 1 opens one on handle 2, the thread's current
  // handle goes from 1 to 2 and back to 1.
  previous_ = t_current;
  t_current = entry_.get();
}

// Runs with the entry's lock still held. The members then go in reverse order of declaration: the
// guard unlocks first, and the entry's reference is dropped after it.
ApiHandleCall::~ApiHandleCall() {
  if (entry_) t_current = previous_;
}

ApiHandleEntry* ApiCurrentHandle() { return t_current; }

// Inside a handle call this is the entry's own state, so changes made through the reference last.
// Outside one it is a fresh copy of the process state.
ApiInterfaceState& ApiCurrentState() {
  if (t_current) return t_current->state;
  t_outside = ApiGetProcessState();
  return t_outside;
}

LONG ApiGetActiveVersion() { return ApiCurrentState().activeVersion; }
LONG ApiGetMaxVersion() { return ApiCurrentState().maxVersion; }

void ApiSetActiveVersion(LONG version) {
  // Tests t_current instead of going through ApiCurrentState, where a write outside a handle call
  // would only reach the temporary copy.
  if (t_current) t_current->state.activeVersion = version;
}

namespace {

// The caller must be inside a call on this entry, since its state and status block are used
// without further locking. At active version 8 the code is dropped and the answer is 0; at 9 it is
// stored.
LONG StoreLastError(ApiHandleEntry& entry, DWORD code) {
  if (entry.state.activeVersion <= 8 || entry.context == nullptr) return 0;
  ContextWorkArea* work = CfgGetWorkArea(entry.context);
  if (work == nullptr || work->statusBlock == nullptr) return 0;
  work->statusBlock->lastError = code;
  return 1;
}

}  // namespace

// May be used from a handler on the same handle, because the per-handle lock is recursive.
LONG ApiSetLastError(DWORD handle, DWORD code) {
  ApiHandleCall call(handle);
  return call.valid() ? StoreLastError(*call.entry(), code) : 0;
}

LONG ApiSetContextLastError(DriverContext* context, DWORD code) {
  ApiHandleEntry* entry = ApiCurrentHandle();
  // A context other than the current call's is refused, since only the current entry's lock is
  // known to be held.
  if (entry == nullptr || entry->context != context) return 0;
  return StoreLastError(*entry, code);
}

// Unlike storing, reading does not look at the active version.
LONG ApiGetHandleLastError(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && work->statusBlock != nullptr ? LONG(work->statusBlock->lastError) : 0;
}
