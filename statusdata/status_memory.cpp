#include "status_memory.h"

#include <cstdlib>
#include <cstring>

// The platform's global-memory calls are not part of this process yet; blocks come from the C heap,
// which is what the stand-in's fixed global memory hands out too. When it gains GlobalAlloc, these
// three functions switch to GlobalAlloc(GPTR)/GlobalReAlloc/GlobalFree and nothing else changes.
void* PatAlloc(size_t size) { return std::calloc(1, size == 0 ? 1 : size); }

void* PatRealloc(void* block, size_t oldSize, size_t newSize) {
  if (newSize == 0) newSize = 1;
  void* grown = std::realloc(block, newSize);
  if (grown == nullptr) return nullptr;
  if (newSize > oldSize) std::memset(static_cast<char*>(grown) + oldSize, 0, newSize - oldSize);
  return grown;
}

void PatFree(void* block) { std::free(block); }
