// Virtual memory blocks: placement below a limit, zero fill, and refusal of what cannot be freed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <windows.h>

namespace {

// Allocates read-write memory whose last byte lies at or below `highest`. The limit is inclusive
// and travels in an extended parameter; both structures can be locals, as they are needed only
// during the call.
PVOID AllocBelow(SIZE_T size, uintptr_t highest) {
  MEM_ADDRESS_REQUIREMENTS requirements{};
  requirements.HighestEndingAddress = reinterpret_cast<PVOID>(highest);
  MEM_EXTENDED_PARAMETER parameter{};
  parameter.Type = MemExtendedParameterAddressRequirements;
  parameter.Pointer = &requirements;
  return VirtualAlloc2(nullptr, nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE, &parameter, 1);
}

TEST(VirtualMemory, BlocksBelowTwoGigabytesAreZeroedAndWholeFitsUnderTheLimit) {
  // One byte, part of a page, and 12293 bytes, which is three pages and five bytes more.
  for (SIZE_T size : {SIZE_T(1), SIZE_T(1144), SIZE_T(3 * 4096 + 5)}) {
    auto* block = static_cast<BYTE*>(AllocBelow(size, 0x7FFFFFFF));
    ASSERT_NE(block, nullptr) << size;
    const auto start = reinterpret_cast<uintptr_t>(block);
    EXPECT_LE(start + size - 1, uintptr_t(0x7FFFFFFF)) << size;
    for (SIZE_T i = 0; i < size; ++i) ASSERT_EQ(block[i], 0) << i;
    // Shows that the whole block can be written, and leaves it dirty so that a later block reusing
    // the memory would fail the zero check.
    std::memset(block, 0xA5, size);
    EXPECT_TRUE(VirtualFree(block, 0, MEM_RELEASE));
  }
}

TEST(VirtualMemory, FreeRefusesForeignStaleAndPartialReleases) {
  PVOID block = AllocBelow(100, 0x7FFFFFFF);
  ASSERT_NE(block, nullptr);
  int local = 0;
  // The address of a local variable was never handed out by the allocator.
  EXPECT_FALSE(VirtualFree(&local, 0, MEM_RELEASE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ADDRESS));
  EXPECT_FALSE(VirtualFree(static_cast<BYTE*>(block) + 16, 0, MEM_RELEASE));
  // MEM_RELEASE gives back a whole block and requires size 0, even when the size passed is the one
  // requested.
  EXPECT_FALSE(VirtualFree(block, 100, MEM_RELEASE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(VirtualFree(block, 0, MEM_RELEASE));
  EXPECT_FALSE(VirtualFree(block, 0, MEM_RELEASE));  // already released
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ADDRESS));
}

TEST(VirtualMemory, RequestsThatCannotBeHonouredAreRefused) {
  EXPECT_EQ(AllocBelow(100, 0xFFFFFFFF), nullptr);  // the system offers only the first 2 GiB
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(VirtualAlloc2(nullptr, nullptr, 0, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE, nullptr, 0), nullptr);
  // Committing without reserving is refused when no address is given.
  EXPECT_EQ(VirtualAlloc2(nullptr, nullptr, 64, MEM_COMMIT, PAGE_READWRITE, nullptr, 0), nullptr);
  // Shows that the extended parameter is optional and that an otherwise identical request with
  // both flags succeeds.
  PVOID plain = VirtualAlloc2(nullptr, nullptr, 64, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE, nullptr, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(VirtualFree(plain, 0, MEM_RELEASE));
}

}  // namespace
