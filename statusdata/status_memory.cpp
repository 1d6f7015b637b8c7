#include "status_memory.h"

#include <windows.h>

// Monitors free the nodes and blocks they receive with GlobalFree, so every block comes from the
// global heap of the process.
void* PatAlloc(size_t size) { return GlobalAlloc(GPTR, size == 0 ? 1 : size); }

void* PatRealloc(void* block, size_t /*oldSize*/, size_t newSize) {
  if (newSize == 0) newSize = 1;
  if (block == nullptr) return PatAlloc(newSize);
  // GMEM_ZEROINIT fills the grown tail; GMEM_MOVEABLE lets a fixed block move when it must grow.
  return GlobalReAlloc(block, newSize, GMEM_MOVEABLE | GMEM_ZEROINIT);
}

void PatFree(void* block) {
  if (block != nullptr) GlobalFree(block);
}

size_t PatBlockSize(const void* block) { return block == nullptr ? 0 : GlobalSize(const_cast<void*>(block)); }
