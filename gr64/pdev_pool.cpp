// Device pool: blocks from GlobalAlloc, each with a link word in front, chained newest first.
#include "pdev_pool.h"

#include <cstdint>

namespace {

struct BlockHeader {
  BlockHeader* next;
};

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
  header->next = static_cast<BlockHeader*>(pool->first);
  pool->first = header;
  return BytesOf(header);
}

void GrPoolFree(PdevPool* pool, void* block) {
  if (pool == nullptr || block == nullptr) return;
  // Only a block found in the chain is freed, so a foreign pointer never reaches GlobalFree.
  BlockHeader* wanted = HeaderOf(block);
  for (auto** link = reinterpret_cast<BlockHeader**>(&pool->first); *link != nullptr; link = &(*link)->next) {
    if (*link == wanted) {
      *link = wanted->next;
      GlobalFree(wanted);
      return;
    }
  }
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
