// Global, Local and heap blocks over malloc, with a registry of live blocks so that a stale, doubly
// freed or foreign pointer is refused instead of corrupting the allocator.
#include "winplat/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "armed_failure.h"
#include "core.h"
#include "instrumented.h"
#include "winplat/host.h"

namespace {

enum class Family : uint8_t { GlobalLocal, Heap };

struct Block {
  void* data = nullptr;  // null for an empty moveable block
  size_t size = 0;
  bool moveable = false;
  Family family = Family::GlobalLocal;
  UINT locks = 0;
};

struct Pool {
  std::mutex lock;
  // Handle -> block. A fixed block's handle is its address; a moveable block's handle is the
  // address of its Block record, which is unique while the block lives.
  std::unordered_map<void*, Block*> byHandle;
  // Address -> handle of a moveable block, for GlobalHandle; a fixed block's handle is its
  // address, found in byHandle.
  std::unordered_map<void*, void*> handleOfData;
  uint64_t failAt = 0;                            // GlobalAlloc call that fails (0: none)
  uint64_t allocCalls = 0;
};

Pool& ThePool() {
  static auto* p = new Pool();  // never destroyed: blocks may be freed during exit
  return *p;
}

// Largest request honoured (2 GiB - 1). A length read from a damaged file fails cleanly here
// instead of overflowing size arithmetic or exhausting the machine.
constexpr size_t kMaxBlock = 0x7FFFFFFF;

void* RawAlloc(size_t n, bool zero) {
  // One spare byte keeps 0-byte fixed blocks distinct addresses.
  return zero ? std::calloc(n + 1, 1) : std::malloc(n + 1);
}

// Lookup by handle under the pool lock; null when not a live block of the family.
Block* Find(Pool& p, void* h, Family fam) {
  auto it = p.byHandle.find(h);
  if (it == p.byHandle.end() || it->second->family != fam) return nullptr;
  return it->second;
}

wp::ArmedFailure& TheAllocationFailure() {
  static auto* failure = new wp::ArmedFailure();
  return *failure;
}

void* Allocate(UINT flags, size_t bytes, Family fam) {
  if (bytes > kMaxBlock || wp::AllocationRefused()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  bool zero = (flags & GMEM_ZEROINIT) != 0;
  bool moveable = fam == Family::GlobalLocal && (flags & GMEM_MOVEABLE) != 0;
  auto* b = new Block();
  b->size = bytes;
  b->moveable = moveable;
  b->family = fam;
  if (!(moveable && bytes == 0)) {
    b->data = RawAlloc(bytes, zero);
    if (!b->data) {
      delete b;
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  void* h = moveable ? static_cast<void*>(b) : b->data;
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  p.byHandle[h] = b;
  if (b->data && moveable) p.handleOfData[b->data] = h;
  return h;
}

void* Release(void* h, Family fam) {
  if (!h) return nullptr;
  Block* b;
  {
    Pool& p = ThePool();
    std::lock_guard<std::mutex> g(p.lock);
    b = Find(p, h, fam);
    if (!b) {
      SetLastError(ERROR_INVALID_HANDLE);
      return h;
    }
    p.byHandle.erase(h);
    if (b->data) p.handleOfData.erase(b->data);
  }
  std::free(b->data);
  delete b;
  return nullptr;
}

void* Resize(void* h, size_t bytes, UINT flags, Family fam) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  Block* b = Find(p, h, fam);
  if (!b) {
    SetLastError(fam == Family::Heap ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (fam == Family::GlobalLocal && (flags & GMEM_MODIFY)) {
    // Accepted without effect: a fixed block's handle is its address, so it cannot turn moveable
    // without a new handle, and discardability means nothing here.
    return h;
  }
  if (bytes > kMaxBlock) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  bool zero = (flags & GMEM_ZEROINIT) != 0;
  if (fam == Family::Heap) zero = (flags & HEAP_ZERO_MEMORY) != 0;
  bool mayMove = fam == Family::Heap ? (flags & HEAP_REALLOC_IN_PLACE_ONLY) == 0
                                     : ((flags & GMEM_MOVEABLE) != 0 || (b->moveable && b->locks == 0));
  if (bytes <= b->size && b->data) {
    b->size = bytes;  // shrink in place
    return h;
  }
  if ((!mayMove && b->data) || wp::AllocationRefused()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  void* fresh = RawAlloc(bytes, false);
  if (!fresh) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (b->data) std::memcpy(fresh, b->data, b->size);
  if (zero) std::memset(static_cast<char*>(fresh) + b->size, 0, bytes - b->size);
  if (b->data) {
    p.handleOfData.erase(b->data);
    std::free(b->data);
  }
  b->data = fresh;
  b->size = bytes;
  void* nh = h;
  if (!b->moveable) {
    p.byHandle.erase(h);
    nh = fresh;
    p.byHandle[nh] = b;
  }
  if (b->moveable) p.handleOfData[fresh] = nh;
  return nh;
}

SIZE_T SizeOf(void* h, Family fam) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  Block* b = Find(p, h, fam);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return b->size;
}

void* LockBlock(void* h) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  Block* b = Find(p, h, Family::GlobalLocal);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!b->data) {
    SetLastError(ERROR_DISCARDED);
    return nullptr;
  }
  if (b->moveable && b->locks < 0xFF) ++b->locks;
  return b->data;
}

BOOL UnlockBlock(void* h) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  Block* b = Find(p, h, Family::GlobalLocal);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!b->moveable) return TRUE;
  if (b->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--b->locks > 0) return TRUE;
  SetLastError(NO_ERROR);
  return FALSE;
}

void* HandleOf(LPCVOID mem) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  void* address = const_cast<void*>(mem);
  auto it = p.handleOfData.find(address);
  if (it != p.handleOfData.end()) {
    if (p.byHandle.at(it->second)->family == Family::GlobalLocal) return it->second;
  } else {
    auto fixed = p.byHandle.find(address);
    if (fixed != p.byHandle.end() && !fixed->second->moveable && fixed->second->family == Family::GlobalLocal)
      return address;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

constexpr UINT kKnownFlags = GMEM_MOVEABLE | GMEM_NOCOMPACT | GMEM_NODISCARD | GMEM_ZEROINIT |
                             GMEM_MODIFY | GMEM_DISCARDABLE | LMEM_DISCARDABLE | GMEM_SHARE;

}  // namespace

WINPLAT_API HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  {
    Pool& p = ThePool();
    std::lock_guard<std::mutex> g(p.lock);
    ++p.allocCalls;
    if (p.failAt && p.allocCalls == p.failAt) {
      p.failAt = 0;
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  return LocalAlloc(uFlags, dwBytes);
}

WINPLAT_API HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  return Resize(hMem, dwBytes, uFlags, Family::GlobalLocal);
}
WINPLAT_API HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) { return Release(hMem, Family::GlobalLocal); }
WINPLAT_API SIZE_T WINAPI GlobalSize(HGLOBAL hMem) { return SizeOf(hMem, Family::GlobalLocal); }
WINPLAT_API LPVOID WINAPI GlobalLock(HGLOBAL hMem) { return LockBlock(hMem); }
WINPLAT_API BOOL WINAPI GlobalUnlock(HGLOBAL hMem) { return UnlockBlock(hMem); }
WINPLAT_API HGLOBAL WINAPI GlobalHandle(LPCVOID pMem) { return HandleOf(pMem); }

WINPLAT_API UINT WINAPI GlobalFlags(HGLOBAL hMem) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  Block* b = Find(p, hMem, Family::GlobalLocal);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return GMEM_INVALID_HANDLE;
  }
  return (b->locks & GMEM_LOCKCOUNT) | (b->moveable && !b->data ? GMEM_DISCARDED : 0);
}

WINPLAT_API HLOCAL WINAPI LocalAlloc(UINT uFlags, SIZE_T uBytes) {
  if (uFlags & ~kKnownFlags) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Allocate(uFlags, uBytes, Family::GlobalLocal);
}
WINPLAT_API HLOCAL WINAPI LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags) {
  return Resize(hMem, uBytes, uFlags, Family::GlobalLocal);
}
WINPLAT_API HLOCAL WINAPI LocalFree(HLOCAL hMem) { return Release(hMem, Family::GlobalLocal); }
WINPLAT_API SIZE_T WINAPI LocalSize(HLOCAL hMem) { return SizeOf(hMem, Family::GlobalLocal); }
WINPLAT_API LPVOID WINAPI LocalLock(HLOCAL hMem) { return LockBlock(hMem); }
WINPLAT_API BOOL WINAPI LocalUnlock(HLOCAL hMem) { return UnlockBlock(hMem); }
WINPLAT_API HLOCAL WINAPI LocalHandle(LPCVOID pMem) { return HandleOf(pMem); }

namespace {
// Any stable non-null value serves as the one heap's handle.
int g_processHeapTag;
HANDLE ProcessHeap() { return &g_processHeapTag; }
bool IsHeap(HANDLE h) {
  if (h == ProcessHeap()) return true;
  SetLastError(ERROR_INVALID_HANDLE);
  return false;
}
}  // namespace

WINPLAT_API HANDLE WINAPI GetProcessHeap(void) { return ProcessHeap(); }

WINPLAT_API LPVOID WINAPI HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes) {
  if (!IsHeap(hHeap)) return nullptr;
  return Allocate((dwFlags & HEAP_ZERO_MEMORY) ? GMEM_ZEROINIT : 0, dwBytes, Family::Heap);
}

WINPLAT_API LPVOID WINAPI HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes) {
  if (!IsHeap(hHeap)) return nullptr;
  return Resize(lpMem, dwBytes, dwFlags, Family::Heap);
}

WINPLAT_API BOOL WINAPI HeapFree(HANDLE hHeap, DWORD, LPVOID lpMem) {
  if (!IsHeap(hHeap)) return FALSE;
  if (!lpMem) return TRUE;
  if (Release(lpMem, Family::Heap)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API SIZE_T WINAPI HeapSize(HANDLE hHeap, DWORD, LPCVOID lpMem) {
  if (!IsHeap(hHeap)) return static_cast<SIZE_T>(-1);
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  Block* b = Find(p, const_cast<void*>(lpMem), Family::Heap);
  if (!b) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<SIZE_T>(-1);
  }
  return b->size;
}

WINPLAT_API void WinplatFailGlobalAllocAt(ULONGLONG n) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  p.failAt = n;
  p.allocCalls = 0;
}

WINPLAT_API BOOL WinplatGlobalAllocFailurePending(void) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  return p.failAt != 0 ? TRUE : FALSE;
}

WINPLAT_API ULONGLONG WinplatGlobalBlocksLive(void) {
  Pool& p = ThePool();
  std::lock_guard<std::mutex> g(p.lock);
  ULONGLONG live = 0;
  for (const auto& entry : p.byHandle) live += entry.second->family == Family::GlobalLocal ? 1 : 0;
  return live;
}

bool wp::AllocationRefused() { return TheAllocationFailure().Next() != ERROR_SUCCESS; }

WINPLAT_API void WinplatFailAllocationAt(ULONGLONG n) { TheAllocationFailure().Arm(n, ERROR_NOT_ENOUGH_MEMORY); }

WINPLAT_API BOOL WinplatAllocationFailurePending(void) { return TheAllocationFailure().Pending() ? TRUE : FALSE; }

WINPLAT_API void WinplatCountLiveAllocations(WINPLAT_LIVE_ALLOCATIONS* out) {
  if (out == nullptr) return;
  *out = WINPLAT_LIVE_ALLOCATIONS{};
  {
    Pool& p = ThePool();
    std::lock_guard<std::mutex> g(p.lock);
    for (const auto& entry : p.byHandle) {
      if (entry.second->family == Family::GlobalLocal)
        ++out->globalLocal;
      else
        ++out->heap;
    }
  }
  out->virtualBlocks = wp::VirtualBlocksLive();
  out->taskMemory = wp::TaskMemoryBlocksLive();
  wp::ddi::CountEngineAllocations(&out->engineSurfaces, &out->enginePalettes, &out->brushRealizations);
}

namespace {

// Held for the process's life, never written: see WinplatUseLargeHeapPages.
void* volatile g_heapHeldBelow = nullptr;

}  // namespace

BOOL WinplatUseLargeHeapPages(void) {
  if (wp::kSanitizerHeap) return FALSE;
  constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
  constexpr size_t kReach = size_t(16) << 20;
  // Blocks a job allocates by the hundred kilobytes stay in the heap rather than getting mappings
  // (and page faults) of their own; a heap that shrank and grew again would grow in small pages.
  if (!mallopt(M_MMAP_THRESHOLD, 32 << 20) || !mallopt(M_TRIM_THRESHOLD, 64 << 20)) return FALSE;
  // A block of the reach makes the heap grow by it now (the block starts in the heap's free top,
  // below the end the heap had). One large page is asked for, from the block's first 2 MiB
  // boundary, before the allocator writes the header of the free top there: a small page written
  // in a 2 MiB stretch before the request keeps the whole stretch in small pages. Only one: a job
  // whose heap fills the first large page and a little more (a 100-page job takes about 2.2 MB)
  // would otherwise hold a second large page for that little, 2 MiB resident for a few hundred
  // kilobytes. What lies above the first large page stays in small pages, also where the system
  // gives large pages unasked.
  char* const before = static_cast<char*>(sbrk(0));
  void* const probe = std::malloc(kReach);
  char* const after = static_cast<char*>(sbrk(0));
  const auto at = reinterpret_cast<uintptr_t>(probe);
  const uintptr_t first = (at + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t last = (at + kReach) & ~(kLargePage - 1);
  const bool grown = probe != nullptr && before != reinterpret_cast<char*>(-1) &&
                     after != reinterpret_cast<char*>(-1) && after > before &&
                     at + kReach <= reinterpret_cast<uintptr_t>(after) && first < last;
  const bool asked = grown && madvise(reinterpret_cast<void*>(first), kLargePage, MADV_HUGEPAGE) == 0;
  if (asked && last - first > kLargePage) {
    madvise(reinterpret_cast<void*>(first + kLargePage), last - first - kLargePage, MADV_NOHUGEPAGE);
  }
  // Freed, the block joins the free top again (its header lies below the large pages).
  std::free(probe);
  if (!asked) return FALSE;
  // What lies below the first large page is held by a block that is never written nor freed, so
  // that the blocks to come start in the large pages rather than in small ones below them.
  constexpr uintptr_t kChunkHeader = 2 * sizeof(size_t);
  if (first - at > 4 * kChunkHeader) g_heapHeldBelow = std::malloc(first - at - kChunkHeader);
  return TRUE;
}
