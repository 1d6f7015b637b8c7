// The memory pool of one physical device: every block the device allocates, the Pdev itself
// included, is freed together when the device goes.
#pragma once

#include <windows.h>

// The pool head: the most recently allocated block, or null. Each block carries a 32-byte header
// in front of the caller's bytes (links both ways and its pool), keeping the caller's bytes
// at GlobalAlloc's alignment.
struct PdevPool {
  void* first;
};

// A new, empty pool, or null when the system has no memory.
PdevPool* GrCreatePool();
// `size` bytes (not zeroed) owned by the pool, or null (no pool, no memory, size overflow).
void* GrPoolAlloc(PdevPool* pool, SIZE_T size);
// Frees one block of the pool in constant time. A block of another pool, or a pointer into a
// block, is ignored; the 32 bytes in front of the pointer are read to tell.
void GrPoolFree(PdevPool* pool, void* block);
// Frees every block, then the head. Null: nothing.
void GrDestroyPool(PdevPool* pool);
