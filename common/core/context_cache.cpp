#include "core/context_cache.h"

#include "core/driver_context.h"
#include "core/installed_entries.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "text/wide_text.h"

namespace {

struct CacheSlot {
  DriverContext* context;
  DWORD releaseTime;  // GetTickCount at release
};

// g_caches[0] is cache 1, g_caches[1] cache 2. Guarded by CfgEnterCacheLock of the same number.
CacheSlot g_caches[2][kContextCacheSlots];

// Flags that change how a context was built or behaves; a parked context goes only to a creator
// that asks for the same.
constexpr DWORD kBehaviourFlags = kContextModeMask | kContextNoMutex | kContextNoAccessCheck | kContextLoadDevice;

bool Matches(DriverContext* parked, const ContextRequest& request) {
  const ContextWorkArea* work = parked->workArea;
  if (work == nullptr) return false;
  if (!(request.flags & kContextAnyHandleReuse) && parked->printer != request.printer) return false;
  if ((request.flags & 0xFFFF) != 0 && !(request.flags & kContextAnyFlagsReuse)) return false;
  if ((DWORD(work->creationFlags) & kBehaviourFlags) != (request.flags & kBehaviourFlags)) return false;
  if (work->creationKind != request.kind) return false;
  if (!wide::Same(work->queueName, request.queueName)) return false;
  if (request.kind == kKindDocumentNoUi && request.subMode == 2 && work->subMode != 2) return false;
  return true;
}

// The flags that describe who is calling rather than the printer (terminal server, write
// access), as the new caller would have got them at creation. Written without change marks into
// the current settings and the initial snapshot, so that the hand-over is not taken for a change
// of the user's and a comparison with the snapshot does not bring back the previous caller's rights.
void RefreshCallerFlags(DriverContext* context) {
  if (CfgGetSettingsBlock(context) == nullptr) return;
  const DWORD tse = CfgIsTerminalServerCached(context->printer) ? 1 : 0;
  const DWORD admin = CfgHasWriteAccess(context) ? 1 : 0;
  SettingsBlock* blocks[] = {context->settingsBlock, context->workArea->initialSnapshot};
  for (SettingsBlock* block : blocks) {
    if (block == nullptr) continue;
    CfgSetBlockTse(block, tse);
    CfgSetBlockAdmin(block, admin);
  }
}

// Expired when 500 ms or more have passed since the release; unsigned subtraction keeps this
// right across the wrap of the tick count.
bool Expired(DWORD now, DWORD released) { return DWORD(now - released) >= kContextCacheLifetimeMs; }

}  // namespace

void CfgResetContextCaches() {
  for (auto& cache : g_caches)
    for (CacheSlot& slot : cache) slot = {};
}

BOOL CfgIsContextParkable(DriverContext* context) {
  if (context == nullptr || context->workArea == nullptr || context->settingsBlock == nullptr) return FALSE;
  const ContextWorkArea* work = context->workArea;
  if ((work->creationFlags & kContextModeMask) > kContextLastFullMode) return FALSE;
  if (work->creationFlags & (kContextNoMutex | kContextNoAccessCheck)) return FALSE;
  if (work->queueName[0] == 0) return FALSE;
  return (CfgGetSettingValue(context, kSetSammelo) & 1) == 0;
}

DriverContext* CfgParkContext(DriverContext* context, DWORD cache, DWORD releaseTime) {
  if (context == nullptr || (cache != 1 && cache != 2)) return context;
  CacheSlot* slots = g_caches[cache - 1];
  DriverContext* evicted = nullptr;
  if (!CfgEnterCacheLock(cache)) return context;  // not parked: the caller destroys it
  CacheSlot* target = nullptr;
  for (DWORD i = 0; i < kContextCacheSlots && target == nullptr; ++i) {
    if (slots[i].context == nullptr) target = &slots[i];
  }
  if (target == nullptr) {
    // The older entry goes; "older" is measured as age, so a wrapped tick count still compares.
    target = &slots[0];
    for (DWORD i = 1; i < kContextCacheSlots; ++i) {
      if (DWORD(releaseTime - slots[i].releaseTime) > DWORD(releaseTime - target->releaseTime)) target = &slots[i];
    }
    evicted = target->context;
  }
  *target = {context, releaseTime};
  CfgLeaveCacheLock(cache);
  return evicted;
}

DWORD CfgSweepContextCaches(BOOL force) {
  DriverContext* taken[2 * kContextCacheSlots] = {};
  DWORD count = 0;
  const DWORD now = CfgGetTickCount();
  for (DWORD cache = 1; cache <= 2; ++cache) {
    if (!CfgEnterCacheLock(cache)) continue;
    for (CacheSlot& slot : g_caches[cache - 1]) {
      if (slot.context != nullptr && (force || Expired(now, slot.releaseTime))) {
        taken[count++] = slot.context;
        slot = {};
      }
    }
    CfgLeaveCacheLock(cache);
  }
  // The settings library destroys a context; it installed the step at load.
  void (*destroy)(DriverContext*, DWORD) = CfgGetCoreEntries().destroyContext;
  for (DWORD i = 0; destroy != nullptr && i < count; ++i) destroy(taken[i], kReleaseDestroy);
  return count;
}

DriverContext* CfgFindCachedContext(const ContextRequest* request, void* /*reserved*/) {
  CfgSweepContextCaches(FALSE);
  if (request == nullptr || request->queueName == nullptr || request->queueName[0] == 0) return nullptr;
  const DWORD cache = request->kind == kKindDeviceCaps ? 1 : 2;
  DriverContext* found = nullptr;
  if (!CfgEnterCacheLock(cache)) return nullptr;  // no reuse: the caller builds a new context
  for (CacheSlot& slot : g_caches[cache - 1]) {
    if (slot.context != nullptr && Matches(slot.context, *request)) {
      found = slot.context;
      slot = {};
      break;
    }
  }
  CfgLeaveCacheLock(cache);
  if (found != nullptr && (request->flags & kContextAnyHandleReuse)) {
    found->printer = request->printer;
    found->creatorHandle = request->creatorHandle;
  }
  // A parked context may go to another caller of the same printer (another client thread of the
  // print system): its rights are that caller's, never those of the one who released it.
  if (found != nullptr) RefreshCallerFlags(found);
  return found;
}

DWORD CfgCountCachedContexts(DWORD cache) {
  if (cache != 1 && cache != 2) return 0;
  DWORD n = 0;
  if (!CfgEnterCacheLock(cache)) return 0;
  for (const CacheSlot& slot : g_caches[cache - 1]) n += slot.context != nullptr;
  CfgLeaveCacheLock(cache);
  return n;
}
