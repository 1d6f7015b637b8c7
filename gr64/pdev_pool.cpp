// Device pool: blocks from GlobalAlloc, each with a header in front, chained both ways newest
// first, so that a block is freed in constant time.
#include "pdev_pool.h"

#include <cstdint>
#include <cstring>

namespace {

// 32 bytes: the caller's bytes stay 16-aligned. `owner` and `self` let a free recognise a block of
// this pool without searching the chain; `self` is the header's own address, which a pointer
// into the middle of a block, or into another pool's block, does not show at that place.
struct BlockHeader {
  BlockHeader* next;
  BlockHeader* prev;
  PdevPool* owner;
  BlockHeader* self;
};
static_assert(sizeof(BlockHeader) == 32);

BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }
void* BytesOf(BlockHeader* header) { return header + 1; }

}  // namespace

PdevPool* GrCreatePool() {
  auto* pool = static_cast<PdevPool*>(GlobalAlloc(GMEM_FIXED, sizeof(PdevPool)));
  if (pool != nullptr) pool->first = nullptr;
  return pool;
}

void* GrPoolAlloc(PdevPool* pool, SIZE_T size) {
  if (pool == nullptr || size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  auto* header = static_cast<BlockHeader*>(GlobalAlloc(GMEM_FIXED, sizeof(BlockHeader) + size));
  if (header == nullptr) return nullptr;
  auto* first = static_cast<BlockHeader*>(pool->first);
  *header = BlockHeader{first, nullptr, pool, header};
  if (first != nullptr) first->prev = header;
  pool->first = header;
  return BytesOf(header);
}

void GrPoolFree(PdevPool* pool, void* block) {
  if (pool == nullptr || block == nullptr) return;
  // The header is read as bytes: a pointer into the middle of a block need not be aligned.
  BlockHeader header;
  std::memcpy(&header, HeaderOf(block), sizeof header);
  BlockHeader* wanted = HeaderOf(block);
  if (header.owner != pool || header.self != wanted) return;
  if (header.prev != nullptr)
    header.prev->next = header.next;
  else
    pool->first = header.next;
  if (header.next != nullptr) header.next->prev = header.prev;
  GlobalFree(wanted);
}

void GrDestroyPool(PdevPool* pool) {
  if (pool == nullptr) return;
  auto* header = static_cast<BlockHeader*>(pool->first);
  while (header != nullptr) {
    BlockHeader* next = header->next;
    GlobalFree(header);
    header = next;
  }
  GlobalFree(pool);
}
