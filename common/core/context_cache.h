// The two process-wide caches of released contexts: two slots each, 500 ms lifetime. Cache 1
// holds contexts released in mode 4 and serves kind 0x1000000; cache 2 holds those released in
// mode 0 and serves every other kind. Each cache has its own lock; the two are never held together
// and contexts are destroyed only outside them.
#pragma once

#include <windows.h>

#include "db/db.h"

constexpr DWORD kContextCacheLifetimeMs = 500;
constexpr DWORD kContextCacheSlots = 2;

// What a creator asks the cache for.
struct ContextRequest {
  HANDLE printer;
  HANDLE creatorHandle;
  DWORD flags;           // creation flags
  DWORD kind;            // creation kind, after the graphics and machine-folder adjustments
  DWORD subMode;
  const WCHAR* queueName;  // the printer's queue name; null or empty finds nothing
};

// Empties both caches without destroying anything (process attach).
void CfgResetContextCaches();
// Whether a released context may be parked at all (full, with a queue name, created without
// flags 0x100 and 0x200, setting 704 bit 0 clear).
BOOL CfgIsContextParkable(DriverContext* context);
// Puts the context into cache 1 or 2 with its release time; returns the context it evicted (the
// one with the older time when both slots are full), which the caller destroys, or null. When the
// cache's lock cannot be had the context itself is answered, unparked.
DriverContext* CfgParkContext(DriverContext* context, DWORD cache, DWORD releaseTime);
// Sweeps expired entries, then takes the first matching context out of the request's cache and
// re-binds it to the requester's handles when asked to. Null when none matches.
DriverContext* CfgFindCachedContext(const ContextRequest* request, void* reserved);
// Destroys parked contexts whose age is 500 ms or more (all with `force`); returns how many.
DWORD CfgSweepContextCaches(BOOL force);
// Number of contexts parked in cache 1 or 2 (for diagnostics and tests).
DWORD CfgCountCachedContexts(DWORD cache);
