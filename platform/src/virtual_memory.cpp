// Virtual memory blocks over mmap. Live blocks are registered by base address, so that freeing a
// stale or foreign address fails instead of unmapping memory that belongs to someone else.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "core.h"
#include "winplat/memory.h"
#include "winplat/sync.h"

namespace {

// Hands out page-granular memory blocks and takes them back only whole. VirtualAlloc2 validates
// the request, maps the pages and records the base with its mapped length in one table shared by
// the process; VirtualFree finds the length there, drops the entry and unmaps. A mutex guards the
// table but is not held during the mmap and munmap calls. Failures set the last error and return
// null or FALSE.
constexpr uintptr_t kTwoGiB = uintptr_t(1) << 31;

struct VirtualBlocks {
  std::mutex lock;
  std::unordered_map<uintptr_t, size_t> sizes;  // base -> mapped length
};

VirtualBlocks& TheBlocks() {
  static auto* blocks = new VirtualBlocks();  // never destroyed: blocks may be freed during exit
  return *blocks;
}

// Unsupported protections give -1, so callers must test for a negative value: PROT_NONE is 0 on
// Linux and is a valid result.
int Protection(ULONG pageProtection) {
  switch (pageProtection) {
    case PAGE_READWRITE: return PROT_READ | PROT_WRITE;
    case PAGE_READONLY: return PROT_READ;
    case PAGE_NOACCESS: return PROT_NONE;
    default: return -1;
  }
}

}  // namespace

ULONGLONG wp::VirtualBlocksLive() {
  VirtualBlocks& blocks = TheBlocks();
  std::lock_guard<std::mutex> guard(blocks.lock);
  return blocks.sizes.size();
}

WINPLAT_API PVOID WINAPI VirtualAlloc2(HANDLE process, PVOID base, SIZE_T size, ULONG type, ULONG pageProtection,
                           MEM_EXTENDED_PARAMETER* parameters, ULONG parameterCount) {
  const int protection = Protection(pageProtection);
  if ((process != nullptr && process != GetCurrentProcess()) || base != nullptr || size == 0 ||
      type != (MEM_RESERVE | MEM_COMMIT) || protection < 0 || (parameterCount != 0 && parameters == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  uintptr_t highest = UINTPTR_MAX;
  for (ULONG i = 0; i < parameterCount; ++i) {
    if (parameters[i].Type != MemExtendedParameterAddressRequirements || parameters[i].Pointer == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    const auto* requirements = static_cast<const MEM_ADDRESS_REQUIREMENTS*>(parameters[i].Pointer);
    if (requirements->LowestStartingAddress != nullptr || requirements->Alignment != 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // A null limit leaves the current one unchanged; among several entries, the last non-null
    // limit applies.
    if (requirements->HighestEndingAddress != nullptr) {
      highest = reinterpret_cast<uintptr_t>(requirements->HighestEndingAddress);
    }
  }
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  // The size check comes before the rounding below, where size + page - 1 could otherwise wrap to
  // a tiny length.
  if (size > SIZE_MAX - page || wp::AllocationRefused()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 9095 / 4096 = 2 pages, or 8192
  // bytes.
  const size_t length = (size + page - 1) / page * page;
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
  if (highest < UINTPTR_MAX) {
    // Only the first 2 GiB can be asked of the system; a lower limit is checked afterwards.
    if (highest >= kTwoGiB || length > highest) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    flags |= MAP_32BIT;
  }
  void* block = mmap(nullptr, length, protection, flags, -1, 0);
  if (block == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const auto start = reinterpret_cast<uintptr_t>(block);
  // The limit is the last usable byte, hence the - 1: a block at 0x10000 of length 0x2000 ends at
  // 0x11FFF and fits that exact limit.
  if (highest < UINTPTR_MAX && start + length - 1 > highest) {
    munmap(block, length);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  VirtualBlocks& blocks = TheBlocks();
  std::lock_guard<std::mutex> guard(blocks.lock);
  blocks.sizes[start] = length;
  return block;
}

WINPLAT_API BOOL WINAPI VirtualFree(LPVOID address, SIZE_T size, DWORD freeType) {
  if (freeType != MEM_RELEASE || size != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  size_t length = 0;
  {
    VirtualBlocks& blocks = TheBlocks();
    std::lock_guard<std::mutex> guard(blocks.lock);
    auto it = blocks.sizes.find(reinterpret_cast<uintptr_t>(address));
    if (it == blocks.sizes.end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    length = it->second;
    // The entry must go before the unmapping. Once unmapped, the address can be reused by another
    // thread's VirtualAlloc2, and a late erase would remove that new block's entry.
    blocks.sizes.erase(it);
  }
  munmap(address, length);
  return TRUE;
}
