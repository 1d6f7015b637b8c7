// Change counters of the machine's settings files, shared by every process of the machine: a
// writer through the stand-in bumps the counter of the file it changed before its call returns,
// so a cache of the file holds while the counter stands, with no system call. The counters sit in
// one mapped file under the machine root; a path maps to a slot by its hash (two files sharing a
// slot only cost each other a look), and slot 0 counts moves and removals of folders, which may
// carry any file with them.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "codepage_private.h"
#include "core.h"
#include "winplat/host_changes.h"

namespace wp {

namespace {

constexpr size_t kSlots = 4096;
constexpr size_t kBytes = kSlots * sizeof(uint64_t);

struct Counters {
  std::string root;
  dev_t dev = 0;
  ino_t ino = 0;
  uint64_t* slots = nullptr;
  bool writable = false;
};

// Mappings are never undone: a thread may still hold one while another maps a new root's.
std::mutex g_countersLock;
std::vector<Counters*>& AllCounters() {
  static auto* all = new std::vector<Counters*>();  // never destroyed: mappings outlive exit handlers
  return *all;
}

size_t SlotOf(std::string_view hostPath) {
  uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  for (unsigned char c : hostPath) h = (h ^ c) * 0x100000001b3ULL;
  return 1 + static_cast<size_t>(h % (kSlots - 1));
}

// Maps the counters of the root, making their file when it is missing and the root stands.
Counters* MapCountersLocked(const std::string& root) {
  const std::string path = root + "/.changes";
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    for (Counters* c : AllCounters())
      if (c->root == root && c->dev == st.st_dev && c->ino == st.st_ino) return c;
  }
  bool writable = true;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    writable = false;
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return nullptr;
  // Every process that makes the file sizes it alike; a shorter file is never mapped.
  if (fstat(fd, &st) != 0 || (static_cast<size_t>(st.st_size) < kBytes && (!writable || ftruncate(fd, kBytes) != 0)) ||
      fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) < kBytes || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  void* at = mmap(nullptr, kBytes, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
  close(fd);
  if (at == MAP_FAILED) return nullptr;
  auto* c = new Counters{root, st.st_dev, st.st_ino, static_cast<uint64_t*>(at), writable};
  AllCounters().push_back(c);
  return c;
}

// The counters of the current root. Which file they live in is looked at once a tick of the
// coarse clock (a root wiped and made again gets a new file). `retry`: counters that could not be
// mapped in this tick are tried again (a writer may just have made the root).
Counters* CurrentCounters(bool retry = false) {
  thread_local std::string root, lookedAt;
  thread_local Counters* last = nullptr;
  thread_local int64_t checkedTick = -1;
  AssignRoot(&root);
  const int64_t tick = CoarseTick();
  if (checkedTick == tick && lookedAt == root && (last || !retry)) return last;
  std::lock_guard<std::mutex> g(g_countersLock);
  last = MapCountersLocked(root);
  lookedAt = root;
  checkedTick = tick;
  return last;
}

}  // namespace

bool ReadChangeCount(std::string_view hostPath, uint64_t* count) {
  Counters* c = CurrentCounters();
  if (!c) return false;
  *count = __atomic_load_n(&c->slots[SlotOf(hostPath)], __ATOMIC_ACQUIRE) +
           __atomic_load_n(&c->slots[0], __ATOMIC_ACQUIRE);
  return true;
}

namespace {
std::atomic<uint64_t> g_processChanges{0};
}  // namespace

uint64_t ProcessFileChanges() { return g_processChanges.load(std::memory_order_acquire); }

uint64_t NoteFileChange(std::string_view hostPath) {
  g_processChanges.fetch_add(1, std::memory_order_acq_rel);
  Counters* c = CurrentCounters(true);
  if (!c || !c->writable) return 0;
  return __atomic_add_fetch(&c->slots[SlotOf(hostPath)], 1, __ATOMIC_ACQ_REL) +
         __atomic_load_n(&c->slots[0], __ATOMIC_ACQUIRE);
}

void NoteTreeChange() {
  g_processChanges.fetch_add(1, std::memory_order_acq_rel);
  Counters* c = CurrentCounters(true);
  if (c && c->writable) __atomic_add_fetch(&c->slots[0], 1, __ATOMIC_ACQ_REL);
}

}  // namespace wp

WINPLAT_API void WinplatNoteHostFileChange(const char* hostPath) {
  if (hostPath) wp::NoteFileChange(hostPath);
}
