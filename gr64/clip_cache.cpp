// Life of the clip cache; what it holds is the clipping code's business.
#include "clip_cache.h"

#include <cstring>

#include "pdev.h"

ClipCache* GrCreateClipCache(Pdev* pdev) {
  if (pdev == nullptr) return nullptr;
  auto* cache = static_cast<ClipCache*>(GrPoolAlloc(pdev->pool, sizeof(ClipCache)));
  if (cache != nullptr) std::memset(cache, 0, sizeof(ClipCache));
  return cache;
}

void GrFreeClipCache(Pdev* pdev, ClipCache* cache) {
  if (pdev == nullptr || cache == nullptr) return;
  GrPoolFree(pdev->pool, cache);
}
