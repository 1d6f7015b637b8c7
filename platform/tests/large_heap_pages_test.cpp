// A print job's heap in one large page: after WinplatUseLargeHeapPages the blocks the job
// allocates first, small ones and ones of hundreds of kilobytes alike, lie in the heap where the
// system was asked for a 2 MiB page, and what comes after them lies in the heap in small pages, so
// that a job a little larger than the page holds no second one. The call changes the whole
// process's allocator, so each case runs in a child.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <windows.h>

#include "winplat/host.h"

namespace {

// A sanitizer's runtime defines these; the system allocator's heap, which the call tunes, is then
// not the heap.
extern "C" void __asan_init() __attribute__((weak));
extern "C" void __tsan_init() __attribute__((weak));
extern "C" void __msan_init() __attribute__((weak));
const bool kInstrumented = __asan_init != nullptr || __tsan_init != nullptr || __msan_init != nullptr;

// The mapping holding `at`, from /proc/self/smaps: its name ("[heap]" ...) and whether large pages
// were asked for it (the "hg" flag).
struct Mapping {
  bool found = false;
  std::string name;
  bool largePages = false;
};

Mapping MappingOf(const void* at) {
  const auto address = reinterpret_cast<uintptr_t>(at);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  Mapping mapping;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> start >> dash >> end && dash == '-') {
      if (inside) return mapping;
      inside = address >= start && address < end;
      if (inside) {
        std::string perms, offset, device, inode;
        head >> perms >> offset >> device >> inode;
        mapping.found = true;
        std::getline(head >> std::ws, mapping.name);
      }
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      mapping.largePages = (line + " ").find(" hg ") != std::string::npos;
    }
  }
  return mapping;
}

// Runs `check` in a child process; its exit status is the number of the first failed step.
template <typename Check>
int InChild(Check check) {
  const pid_t child = fork();
  if (child == 0) _exit(check());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(LargeHeapPages, AJobsBlocksLieInTheHeapWhereLargePagesWereAskedFor) {
  if (kInstrumented) {
    // The sanitizers' allocator is no system heap: the call says so and changes nothing.
    EXPECT_EQ(InChild([] { return WinplatUseLargeHeapPages() ? 1 : 0; }), 0);
    return;
  }
  const int failed = InChild([] {
    if (!WinplatUseLargeHeapPages()) return 1;
    // Small blocks come from the room blocks freed before the call left (a program calls it
    // first, this test process has run a while): once that is used, from the large pages.
    void* small = nullptr;
    for (int i = 0; i < 16384; ++i) small = std::malloc(64);
    const Mapping last = MappingOf(small);
    if (!last.found || last.name != "[heap]" || !last.largePages) return 2;
    // Blocks the allocator would otherwise have mapped on their own: the first two start in the
    // large page (the small blocks took about 1 MiB of it), the third after it, in small pages.
    const struct {
      size_t size;
      bool inLargePage;
    } blocks[] = {{200 << 10, true}, {1 << 20, true}, {4 << 20, false}};
    int step = 3;
    for (const auto& b : blocks) {
      void* block = std::malloc(b.size);
      if (block == nullptr) return step;
      std::memset(block, 1, b.size);
      const Mapping mapping = MappingOf(block);
      if (!mapping.found || mapping.name != "[heap]") return step + 1;
      if (mapping.largePages != b.inLargePage) return step + 2;
      step += 3;
    }
    return 0;
  });
  // 1: refused; 2: small blocks outside the large page; then per large block: 3 not allocated,
  // 4 not in the heap, 5 in a large page where it should not be or the other way round.
  EXPECT_EQ(failed, 0);
}

// Kilobytes of the heap held in large pages, from /proc/self/smaps.
long HeapLargePageKilobytes() {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool heap = false;
  long total = 0;
  while (std::getline(smaps, line)) {
    uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> start >> dash >> end && dash == '-') {
      heap = line.find("[heap]") != std::string::npos;
    } else if (heap && line.rfind("AnonHugePages:", 0) == 0) {
      total += std::strtol(line.c_str() + 14, nullptr, 10);
    }
  }
  return total;
}

// A job of about 2.5 MB of heap, a little more than a large page: it holds at most one (2 MiB
// resident where small pages would hold what it wrote), never two.
TEST(LargeHeapPages, AJobALittleLargerThanALargePageHoldsAtMostOne) {
  if (kInstrumented) GTEST_SKIP() << "the sanitizers' allocator is no system heap";
  const int failed = InChild([] {
    if (!WinplatUseLargeHeapPages()) return 1;
    for (int i = 0; i < 25; ++i) {
      void* block = std::malloc(100 << 10);
      if (block == nullptr) return 2;
      std::memset(block, 1, 100 << 10);
    }
    return HeapLargePageKilobytes() <= 2048 ? 0 : 3;
  });
  // 1: refused; 2: not allocated; 3: more than one large page.
  EXPECT_EQ(failed, 0);
}

}  // namespace
