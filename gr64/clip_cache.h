// The clip last written on the page, kept per device so that an unchanged clip is not sent again.
#pragma once

#include <windows.h>

struct Pdev;

struct ClipCache {
  DWORD valid;
  DWORD identity;       // iUniq of the clip object last sent
  void* lastCommand;    // the command written; only compared with null
  DWORD kind;           // 0 no clip in force, 1 rectangle, 3 complex region
  RECTL rect;           // bounds of the rectangle clip last sent
};

// A zeroed clip cache from the device's pool, or null when the pool is exhausted.
ClipCache* GrCreateClipCache(Pdev* pdev);
// Returns the cache's block to the device's pool. Null: nothing.
void GrFreeClipCache(Pdev* pdev, ClipCache* cache);
