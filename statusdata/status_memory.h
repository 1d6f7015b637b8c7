// Memory of the status library. Every block handed to a monitor (tree nodes, strings, list nodes,
// detached buffers) comes from here, so the allocator the monitor frees with is chosen in one place.
#pragma once

#include <cstddef>

// A zeroed block of `size` bytes (size 0 gives a 1-byte block); null when memory runs out.
void* PatAlloc(size_t size);
// Resizes a block from PatAlloc (null `block` allocates); bytes added are zeroed when `oldSize`
// tells how many were valid. Null when memory runs out, and the old block is then still valid.
void* PatRealloc(void* block, size_t oldSize, size_t newSize);
// Frees a block from PatAlloc; null is ignored.
void PatFree(void* block);
// Usable size of a block from PatAlloc; 0 for null or a pointer that is not such a block.
size_t PatBlockSize(const void* block);
