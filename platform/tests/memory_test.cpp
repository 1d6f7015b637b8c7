// Global, Local and heap blocks: flags, sizes, locking, resizing, and refusal of stale pointers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "live_allocations.h"
#include "temp_machine.h"
#include "winplat/host.h"
#include <windows.h>
#include <shlobj.h>
#include <winddi.h>
#include "winplat/ddi_host.h"

namespace {

bool AllZero(const void* p, size_t n) {
  auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

// One row of the flag test. The size is both what is asked for and what GlobalSize must report, so
// rounding up by the allocator must not show through.
struct AllocCase {
  UINT flags;
  SIZE_T size;
  bool moveable;  // the handle is not the address
  bool zeroed;
};

// Takes each row through a block's whole life: allocate, lock, fill, find the handle again,
// unlock, free. The zero check has to come before the 0xAB fill, and a size of 0 with GPTR must
// still give a lockable address.
TEST(GlobalMemory, FlagsGiveSizeZeroFillAndHandles) {
  const AllocCase cases[] = {
      {GMEM_FIXED, 64, false, false}, {GPTR, 300, false, true}, {GMEM_MOVEABLE, 16, true, false},
      {GHND, 4096, true, true},       {GPTR, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " size " << c.size);
    HGLOBAL h = GlobalAlloc(c.flags, c.size);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), c.size);
    void* p = GlobalLock(h);
    ASSERT_NE(p, nullptr);
    // A fixed block's handle is its address, so locking gives the handle back. A moveable block's
    // handle is a separate value.
    EXPECT_EQ(p != h, c.moveable);
    if (c.zeroed) {
      EXPECT_TRUE(AllZero(p, c.size));
    }
    std::memset(p, 0xAB, c.size);  // the whole requested size is writable
    EXPECT_EQ(GlobalHandle(p), h);
    if (c.moveable) {
      EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
      // GlobalUnlock returns FALSE both when the count reaches 0 and when the block was not
      // locked, so only the last error tells them apart. The odd starting value proves that the
      // successful unlock itself sets NO_ERROR, where a leftover 0 would prove nothing.
      SetLastError(12345);
      EXPECT_FALSE(GlobalUnlock(h));  // count back to 0
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
      EXPECT_FALSE(GlobalUnlock(h));
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    } else {
      // A fixed block keeps no lock count, so unlocking it reports TRUE however often it is
      // called.
      EXPECT_TRUE(GlobalUnlock(h));
    }
    EXPECT_EQ(GlobalFree(h), nullptr);
  }
}

// With size 0 a moveable block is a handle without memory: it counts as discarded and cannot be
// locked. GlobalReAlloc then gives it memory under the same handle, so holders of the handle need
// not be told.
TEST(GlobalMemory, EmptyMoveableBlockHasNoAddress) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_TRUE(GlobalFlags(h) & GMEM_DISCARDED);
  HGLOBAL grown = GlobalReAlloc(h, 8, GMEM_MOVEABLE | GMEM_ZEROINIT);
  EXPECT_EQ(grown, h);
  void* p = GlobalLock(h);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(AllZero(p, 8));
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, StaleAndForeignPointersAreRefused) {
  // Every block is made before the stale one is freed and nothing allocates after, so no allocator
  // can hand the freed address out again as one of the others.
  HGLOBAL freed = GlobalAlloc(GPTR, 32);
  HGLOBAL live = GlobalAlloc(GPTR, 32);
  int onStack = 0;
  void* heap = HeapAlloc(GetProcessHeap(), 0, 8);
  ASSERT_EQ(GlobalFree(freed), nullptr);
  // Four ways to be wrong: a block already freed, an address one byte inside a live block, memory
  // of no allocator, and a block of the process heap.
  void* const bad[] = {freed, static_cast<char*>(live) + 1, &onStack, heap};
  for (void* p : bad) {
    SetLastError(0);
    // GlobalFree and LocalFree return null on success and their argument on failure, so getting p
    // back means that the call refused it.
    EXPECT_EQ(GlobalFree(p), p);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(LocalFree(p), p);
    EXPECT_EQ(GlobalSize(p), 0u);
    EXPECT_EQ(GlobalLock(p), nullptr);
  }
  // Freeing null counts as success and must leave the last error alone, hence the reset after the
  // refusals above.
  SetLastError(0);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
  EXPECT_EQ(LocalFree(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  // The refused HeapFree must leave the block intact, as LocalFree releases the same block two
  // lines on.
  EXPECT_FALSE(HeapFree(GetProcessHeap(), 0, live));  // a Global block is not a heap block
  EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, heap));
  EXPECT_EQ(LocalFree(live), nullptr);  // Global and Local share one pool
}

TEST(GlobalMemory, ReAllocKeepsContentsAndZeroFillsGrowth) {
  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 4);
  ASSERT_NE(fixed, nullptr);
  std::memcpy(fixed, "abcd", 4);
  // A fixed block cannot grow in place; without GMEM_MOVEABLE it stays as it was.
  EXPECT_EQ(GlobalReAlloc(fixed, 4096, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GlobalSize(fixed), 4u);
  // The contents of the first 4 bytes move along and zero filling starts at the old size: 4 + 4092
  // = 4096.
  HGLOBAL moved = GlobalReAlloc(fixed, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(std::memcmp(moved, "abcd", 4), 0);
  EXPECT_TRUE(AllZero(static_cast<char*>(moved) + 4, 4092));
  EXPECT_EQ(GlobalSize(moved), 4096u);
  // The allocator may extend the block where it lies. The old address is dead only if the block
  // really moved.
  if (moved != fixed) {
    EXPECT_EQ(GlobalSize(fixed), 0u);  // the old address is dead
  }
  EXPECT_EQ(GlobalReAlloc(moved, 2, 0), moved);            // shrinking stays in place
  EXPECT_EQ(GlobalSize(moved), 2u);
  GlobalFree(moved);

  // The lock taken for the copy is still held at the next line, and that is what makes the first
  // resize fail. After the unlock the memory may move while the handle stays, so the address has
  // to be fetched again with GlobalLock.
  HGLOBAL m = GlobalAlloc(GHND, 4);
  std::memcpy(GlobalLock(m), "wxyz", 4);
  EXPECT_EQ(GlobalReAlloc(m, 1 << 20, 0), nullptr);  // locked: may not move
  GlobalUnlock(m);
  EXPECT_EQ(GlobalReAlloc(m, 1 << 20, GMEM_ZEROINIT), m);  // unlocked moveable: same handle
  char* p = static_cast<char*>(GlobalLock(m));
  EXPECT_EQ(std::memcmp(p, "wxyz", 4), 0);
  EXPECT_TRUE(AllZero(p + 4, (1 << 20) - 4));
  GlobalUnlock(m);
  GlobalFree(m);
}

TEST(GlobalMemory, AbsurdSizesFailCleanly) {
  // The first two sizes would wrap round to a tiny block if a few bytes of bookkeeping were added
  // unchecked. The others are 1 TiB and 2 GiB, which do not wrap in 64 bits and must be refused
  // all the same.
  const SIZE_T sizes[] = {~SIZE_T{0}, ~SIZE_T{0} - 1, SIZE_T{1} << 40, 0x80000000u};
  HGLOBAL keep = GlobalAlloc(GPTR, 16);
  for (SIZE_T n : sizes) {
    SetLastError(0);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, n), nullptr) << n;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(LocalAlloc(LHND, n), nullptr);
    EXPECT_EQ(HeapAlloc(GetProcessHeap(), 0, n), nullptr);
    // A failed resize must leave the old block valid and at its old size, since the caller still
    // owns it.
    EXPECT_EQ(GlobalReAlloc(keep, n, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(keep), 16u);
  }
  GlobalFree(keep);
}

TEST(GlobalMemory, FailHookFailsExactlyTheNthCall) {
  // Counting starts when the hook is armed. With 3, the calls at index 0 and 1 succeed, index 2
  // fails, and the hook is then spent, so 3 and 4 succeed again.
  WinplatFailGlobalAllocAt(3);
  HGLOBAL got[5];
  DWORD errors[5];
  for (int i = 0; i < 5; ++i) {
    SetLastError(0);
    got[i] = GlobalAlloc(GPTR, 8);
    // Saved at once, because the next round resets the last error.
    errors[i] = GetLastError();
  }
  EXPECT_NE(got[0], nullptr);
  EXPECT_NE(got[1], nullptr);
  EXPECT_EQ(got[2], nullptr);
  EXPECT_EQ(errors[2], static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_NE(got[3], nullptr);
  EXPECT_NE(got[4], nullptr);
  for (auto h : got) GlobalFree(h);
  // Armed for the very next call and then disarmed: if 0 did not cancel it, the allocation below
  // would fail.
  WinplatFailGlobalAllocAt(1);
  WinplatFailGlobalAllocAt(0);  // disarmed
  HGLOBAL h = GlobalAlloc(GPTR, 8);
  EXPECT_NE(h, nullptr);
  GlobalFree(h);
}

TEST(LocalMemory, LptrZeroesAndSizes) {
  HLOCAL h = LocalAlloc(LPTR, 100);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(AllZero(h, 100));
  EXPECT_EQ(LocalSize(h), 100u);
  // The block may move, so from here on g is used and h is not.
  HLOCAL g = LocalReAlloc(h, 200, LMEM_MOVEABLE | LMEM_ZEROINIT);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(AllZero(g, 200));
  EXPECT_EQ(LocalFree(g), nullptr);
  EXPECT_EQ(LocalAlloc(0x10000, 4), nullptr);  // unknown flag
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(HeapMemory, ZeroFillSizeAndResize) {
  HANDLE heap = GetProcessHeap();
  auto* p = static_cast<char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 50));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(AllZero(p, 50));
  EXPECT_EQ(HeapSize(heap, 0, p), 50u);
  std::memcpy(p, "heap", 4);
  // Bytes 0 to 49 are carried over and the rest are zeroed: 50 + 4950 = 5000.
  auto* q = static_cast<char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, p, 5000));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(std::memcmp(q, "heap", 4), 0);
  EXPECT_TRUE(AllZero(q + 50, 4950));
  EXPECT_TRUE(HeapFree(heap, 0, q));
  EXPECT_FALSE(HeapFree(heap, 0, q));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(HeapAlloc(nullptr, 0, 8), nullptr);
}

TEST(MemoryMacros, ArgumentOrder) {
  char buf[8] = "abcdefg";
  FillMemory(buf, 3, 'x');  // destination, length, fill byte
  EXPECT_STREQ(buf, "xxxdefg");
  // Source and destination overlap. The four bytes "xxxd" must arrive unchanged one place further
  // on, giving "xxxxdfg"; a plain forward byte copy would overwrite the d before reading it and
  // give "xxxxxfg".
  MoveMemory(buf + 1, buf, 4);
  EXPECT_STREQ(buf, "xxxxdfg");
  // Clears bytes 4 to 6, so the string now ends after its fourth x.
  ZeroMemory(buf + 4, 3);
  EXPECT_STREQ(buf, "xxxx");
}

}  // namespace

// A solid brush of the engine, freed with the guard.
struct DdiBrush {
  BRUSHOBJ* brush = WinplatDdiNewSolidBrush(0x123456, 0);
  ~DdiBrush() { WinplatDdiFree(brush); }
  BRUSHOBJ* get() const { return brush; }
};

// One armed failure counts the allocations of every family together: armed at 1, each family's
// next allocation fails and leaves nothing live; unarmed, each adds one to its own live count.
TEST(AllocationFailure, EveryFamilyCountsAndFails) {
  winplat_testing::TempMachine machine;
  struct Family {
    const char* name;
    // A pointer to member: the counter that this family's allocations must raise. Families that
    // share a pool, such as Global and Local, name the same one.
    ULONGLONG WINPLAT_LIVE_ALLOCATIONS::*count;
    std::function<void*()> allocate;
    std::function<void(void*)> release;
  };
  // Made before a failure is armed, so that making it cannot use up the count. The last row of the
  // table captures it by reference and has nothing to release itself.
  DdiBrush brush;
  const Family families[] = {
      {"GlobalAlloc", &WINPLAT_LIVE_ALLOCATIONS::globalLocal, [] { return static_cast<void*>(GlobalAlloc(GPTR, 8)); },
       [](void* b) { GlobalFree(b); }},
      {"LocalAlloc", &WINPLAT_LIVE_ALLOCATIONS::globalLocal, [] { return static_cast<void*>(LocalAlloc(LPTR, 8)); },
       [](void* b) { LocalFree(b); }},
      {"HeapAlloc", &WINPLAT_LIVE_ALLOCATIONS::heap, [] { return HeapAlloc(GetProcessHeap(), 0, 8); },
       [](void* b) { HeapFree(GetProcessHeap(), 0, b); }},
      {"VirtualAlloc2", &WINPLAT_LIVE_ALLOCATIONS::virtualBlocks,
       [] { return VirtualAlloc2(nullptr, nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE, nullptr, 0); },
       [](void* b) { VirtualFree(b, 0, MEM_RELEASE); }},
      {"CoTaskMemAlloc", &WINPLAT_LIVE_ALLOCATIONS::taskMemory, [] { return CoTaskMemAlloc(8); },
       [](void* b) { CoTaskMemFree(b); }},
      {"EngCreateBitmap", &WINPLAT_LIVE_ALLOCATIONS::engineSurfaces,
       [] { return static_cast<void*>(EngCreateBitmap(SIZEL{4, 4}, 0, BMF_8BPP, 0, nullptr)); },
       [](void* b) { EngDeleteSurface(static_cast<HSURF>(b)); }},
      {"EngCreateDeviceSurface", &WINPLAT_LIVE_ALLOCATIONS::engineSurfaces,
       [] { return static_cast<void*>(EngCreateDeviceSurface(nullptr, SIZEL{4, 4}, BMF_24BPP)); },
       [](void* b) { EngDeleteSurface(static_cast<HSURF>(b)); }},
      {"EngCreatePalette", &WINPLAT_LIVE_ALLOCATIONS::enginePalettes,
       [] { return static_cast<void*>(EngCreatePalette(PAL_BGR, 0, nullptr, 0, 0, 0)); },
       [](void* b) { EngDeletePalette(static_cast<HPALETTE>(b)); }},
      {"BRUSHOBJ_pvAllocRbrush", &WINPLAT_LIVE_ALLOCATIONS::brushRealizations,
       [&] { return BRUSHOBJ_pvAllocRbrush(brush.get(), 16); }, [](void*) {}},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    const winplat_testing::LiveAllocations before;
    // Armed afresh for each family. The failure is used up by the first allocate(), so the second
    // one, with the same arguments, must succeed.
    WinplatFailAllocationAt(1);
    SetLastError(0);
    EXPECT_EQ(f.allocate(), nullptr);
    EXPECT_FALSE(WinplatAllocationFailurePending());
    // A fresh snapshot equal to the earlier one shows that the failed call left nothing half made
    // behind in any family's count.
    EXPECT_EQ(winplat_testing::LiveAllocations(), before);
    void* block = f.allocate();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(winplat_testing::LiveAllocations().counts.*f.count, before.counts.*f.count + 1);
    f.release(block);
  }
  // The count runs across the families: the third allocation fails, whichever family makes it.
  WinplatFailAllocationAt(3);
  void* global = GlobalAlloc(GPTR, 8);
  void* heap = HeapAlloc(GetProcessHeap(), 0, 8);
  // Two allocations from two families have gone by and the failure is still waiting, so the third,
  // from yet another family, is the one to fail.
  EXPECT_TRUE(WinplatAllocationFailurePending());
  EXPECT_EQ(CoTaskMemAlloc(8), nullptr);
  EXPECT_FALSE(WinplatAllocationFailurePending());
  GlobalFree(global);
  HeapFree(GetProcessHeap(), 0, heap);
}
