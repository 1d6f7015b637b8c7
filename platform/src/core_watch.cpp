// Change watches over host paths, for the caches that the stand-in keeps of files under the
// machine root. A stat of a path at every call costs a walk of the path in the kernel and cannot
// trust the times of a file written in the last clock tick; the kernel's change notices
// (inotify) tell instead, with one read of the notice queue, whether anything happened to the
// file or to a folder on its way since the cache was filled. Notices are queued by the call that
// makes the change, before it returns, whichever process makes it, so a change that is done is
// always in the queue. Whatever cannot be watched (no notices in this process, a symbolic link
// on the way, the watch limit reached) gives no stamp, and its cache checks the file itself.
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <mutex>

#include "core.h"

namespace wp {

namespace {

// What changes a file's contents or what its name refers to.
constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
// For a folder on the way: names coming, going or moving in it, and the folder itself moving,
// going or changing its rights. Changes of the files' contents are not among them, so writing
// one file of a folder leaves the stamps of its other files standing.
constexpr uint32_t kFolderEvents =
    IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF | IN_DELETE_SELF;
// Folders above the machine root matter only if they move or go; names coming and going beside
// the root (other machines' roots in the same temporary folder) do not.
constexpr uint32_t kAboveRootEvents = IN_MOVE_SELF | IN_DELETE_SELF;

// Watches by number, each with the clock at its latest notice (or when it was first watched):
// one for notices about the watched file or folder itself, and one per group of names for the
// notices a folder gives about the names in it, so that a change to one file of a folder leaves
// the stamps of its other files standing. A table of fixed size, filled and emptied in place: a
// cache filled again after every change must not grow the heap each time (the fuzz targets take
// a call that keeps memory for a leak).
constexpr size_t kNameGroups = 16;

size_t NameGroup(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h % kNameGroups;
}

struct WatchTimes {
  uint64_t self = 0;
  uint64_t names[kNameGroups] = {};
  void SetAll(uint64_t t) {
    self = t;
    for (auto& n : names) n = t;
  }
};

class WatchTable {
 public:
  WatchTimes* Find(int wd) {
    for (size_t i = Home(wd), n = 0; n < kSlots; i = (i + 1) % kSlots, ++n) {
      if (slots_[i].wd == wd) return &slots_[i].times;
      if (slots_[i].wd == kEmpty) return nullptr;
    }
    return nullptr;
  }
  // False when the table is full.
  bool Insert(int wd, uint64_t now) {
    if (Find(wd)) return true;
    if (live_ >= kSlots / 2) return false;
    if (live_ + dead_ >= kSlots * 3 / 4) Rebuild();
    for (size_t i = Home(wd);; i = (i + 1) % kSlots) {
      if (slots_[i].wd == kEmpty || slots_[i].wd == kDead) {
        if (slots_[i].wd == kDead) --dead_;
        slots_[i].wd = wd;
        slots_[i].times.SetAll(now);
        ++live_;
        return true;
      }
    }
  }
  void Erase(int wd) {
    for (size_t i = Home(wd), n = 0; n < kSlots; i = (i + 1) % kSlots, ++n) {
      if (slots_[i].wd == kEmpty) return;
      if (slots_[i].wd == wd) {
        slots_[i].wd = kDead;
        --live_;
        ++dead_;
        return;
      }
    }
  }
  void Clear() {
    for (auto& s : slots_) s = Slot{};
    live_ = dead_ = 0;
  }

 private:
  static constexpr size_t kSlots = 2048;
  static constexpr int kEmpty = -1;
  static constexpr int kDead = -2;
  struct Slot {
    int wd = kEmpty;
    WatchTimes times;
  };
  static size_t Home(int wd) { return (static_cast<size_t>(wd) * 2654435761u) % kSlots; }
  // Drops the marks of ended watches, which lengthen every search.
  void Rebuild() {
    static Slot old[kSlots];
    for (size_t i = 0; i < kSlots; ++i) old[i] = slots_[i];
    Clear();
    for (const auto& s : old) {
      if (s.wd < 0) continue;
      Insert(s.wd, 0);
      *Find(s.wd) = s.times;
    }
  }
  Slot slots_[kSlots];
  size_t live_ = 0;
  size_t dead_ = 0;
};

struct WatchState {
  int fd = -1;
  bool started = false;
  uint64_t epoch = 1;  // changes when every stamp is void (a lost notice, a new process)
  uint64_t clock = 0;  // counts the notices read
  WatchTable lastChange;
};

std::mutex g_watchLock;
WatchState g_watch;
// A child of fork() shares its parent's queue; it must not read the parent's notices, so it
// opens its own at its next call.
std::atomic<bool> g_forked{false};

void MarkForked() { g_forked.store(true, std::memory_order_relaxed); }

// A process started with WINPLAT_WATCH=0 keeps no notices. At its exit the kernel tears a queue
// down only after a grace period, which on a busy machine is tens of milliseconds: more than a
// program that lives for one short job saves by its stamps. Its caches check their files' times.
bool WatchesWanted() {
  const char* v = std::getenv("WINPLAT_WATCH");
  return v == nullptr || std::strcmp(v, "0") != 0;
}

// Called with g_watchLock held. False when this process has no notices.
bool ReadyLocked() {
  if (g_forked.load(std::memory_order_relaxed)) {
    g_forked.store(false, std::memory_order_relaxed);
    if (g_watch.fd >= 0) close(g_watch.fd);
    g_watch.fd = -1;
    g_watch.started = false;
    g_watch.lastChange.Clear();
    ++g_watch.epoch;
  }
  if (!g_watch.started) {
    static std::once_flag atfork;
    std::call_once(atfork, [] { pthread_atfork(nullptr, nullptr, MarkForked); });
    g_watch.started = true;
    g_watch.fd = WatchesWanted() ? inotify_init1(IN_NONBLOCK | IN_CLOEXEC) : -1;
  }
  return g_watch.fd >= 0;
}

// Takes every queued notice. Called with g_watchLock held and the queue open.
void DrainLocked() {
  alignas(struct inotify_event) char buf[8192];
  for (;;) {
    ssize_t n = read(g_watch.fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // EAGAIN: the queue is empty. Anything else leaves it unknown what was missed.
      if (n == 0 || errno != EAGAIN) ++g_watch.epoch;
      return;
    }
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const struct inotify_event*>(buf + at);
      at += static_cast<ssize_t>(sizeof(struct inotify_event) + e->len);
      if (e->mask & IN_Q_OVERFLOW) {
        ++g_watch.epoch;
        continue;
      }
      WatchTimes* times = g_watch.lastChange.Find(e->wd);
      if (!times) continue;
      const size_t nameLength = e->len ? strnlen(e->name, e->len) : 0;
      if (nameLength)
        times->names[NameGroup(std::string_view(e->name, nameLength))] = ++g_watch.clock;
      else
        times->self = ++g_watch.clock;
      // A watch that ended (its file or folder is gone) may have its number given to another
      // one: stamps that name it must never match again.
      if (e->mask & IN_IGNORED) g_watch.lastChange.Erase(e->wd);
    }
  }
}

// Adds one watch to the stamp: what happens to the path itself, and, for a folder on the way, to
// the name `next` in it (empty: nothing in it). Called with g_watchLock held. 1: watched; 0: the
// path does not exist there; -1: it cannot be watched.
int AddOneLocked(const std::string& path, std::string_view next, uint32_t mask, WatchStamp* stamp) {
  const int wd = inotify_add_watch(g_watch.fd, path.c_str(), mask | IN_MASK_ADD);
  if (wd < 0) return errno == ENOENT ? 0 : -1;
  // A new watch starts at the current time: no notice of it has been seen yet. (Its number may
  // be that of a watch that ended since the stamp was started; then the stamp cannot hold.)
  if (stamp->count == WatchStamp::kMaxWatches || !g_watch.lastChange.Insert(wd, g_watch.clock)) {
    errno = ENOSPC;
    return -1;
  }
  stamp->groups[stamp->count] = next.empty() ? WatchStamp::kSelfOnly : static_cast<uint8_t>(NameGroup(next));
  stamp->watches[stamp->count++] = wd;
  return 1;
}

// The watches that the latest walks of some paths gave, so that a path watched again (a file
// read again after it changed) adds only what may now be bound to another file or folder. A kept
// watch still watches what its part of the path names when no notice came since the walk about
// it (moved, gone, rights) or about its name in the folder above; the first part that fails this
// and every part after it are watched anew. A table of fixed size, written in place (no heap).
struct PathMemo {
  static constexpr size_t kPathChars = 512;
  uint64_t epoch = 0;  // 0: free
  uint64_t clock = 0;  // the notices read when the walk was made or last found standing
  size_t length = 0;
  char path[kPathChars];
  // The machine root of the walk: which folders are above it, at it and below it decides what is
  // watched of each.
  size_t rootLength = 0;
  char root[kPathChars];
  size_t count = 0;
  bool complete = false;  // false: the walk ended at a folder waiting for the next name to come
  int watches[WatchStamp::kMaxWatches];
  uint8_t groups[WatchStamp::kMaxWatches];
  size_t ends[WatchStamp::kMaxWatches];  // where the part of the path each watch is for ends
};
constexpr size_t kPathMemos = 64;
// All zero from the start: a constructor run at load would touch every memo's pages in every process.
constinit PathMemo g_memos[kPathMemos]{};
size_t g_nextMemo = 0;

PathMemo* FindMemoLocked(const std::string& path, const std::string& root) {
  for (PathMemo& memo : g_memos) {
    if (memo.epoch == g_watch.epoch && memo.length == path.size() && memo.rootLength == root.size() &&
        path.compare(0, memo.length, memo.path, memo.length) == 0 &&
        root.compare(0, memo.rootLength, memo.root, memo.rootLength) == 0)
      return &memo;
  }
  return nullptr;
}

// How many of the memo's watches, from the first, still watch what their parts of the path name.
size_t StandingLocked(const PathMemo& memo) {
  // The name that follows a folder in the path has not come, gone or moved in it since.
  const auto nameStands = [&](size_t i) {
    if (memo.groups[i] == WatchStamp::kSelfOnly) return true;
    const WatchTimes* times = g_watch.lastChange.Find(memo.watches[i]);
    return times && times->names[memo.groups[i]] <= memo.clock;
  };
  size_t i = 0;
  for (; i < memo.count; ++i) {
    const WatchTimes* times = g_watch.lastChange.Find(memo.watches[i]);
    if (!times || times->self > memo.clock) break;
    if (i > 0 && !nameStands(i - 1)) break;
  }
  // A walk that stopped at a missing name: the last folder must not have seen that name come.
  if (i == memo.count && !memo.complete && i > 0 && !nameStands(i - 1)) --i;
  return i;
}

}  // namespace

void StartWatch(WatchStamp* stamp) {
  stamp->count = 0;
  stamp->epoch = 0;
  std::lock_guard<std::mutex> g(g_watchLock);
  if (!ReadyLocked()) return;
  DrainLocked();
  stamp->epoch = g_watch.epoch;
  stamp->since = g_watch.clock;
}

bool AddWatch(const std::string& hostPath, WatchStamp* stamp) {
  if (!stamp->epoch) return false;
  thread_local std::string root;
  AssignRoot(&root);
  const bool underRoot = hostPath.size() > root.size() && hostPath.compare(0, root.size(), root) == 0 &&
                         hostPath[root.size()] == '/' && !root.empty();
  std::lock_guard<std::mutex> g(g_watchLock);
  if (!ReadyLocked() || stamp->epoch != g_watch.epoch) {
    stamp->epoch = 0;
    return false;
  }
  const size_t first = stamp->count;
  // The watches of an earlier walk of the path that still stand are taken as they are, and the
  // walk goes on after them. The notices queued so far are read first, so that a change made
  // before this call shows.
  size_t pos = 0;
  size_t ends[WatchStamp::kMaxWatches];  // where the part of the path of each added watch ends
  const bool memoable = hostPath.size() <= PathMemo::kPathChars && root.size() <= PathMemo::kPathChars;
  PathMemo* memo = memoable ? FindMemoLocked(hostPath, root) : nullptr;
  if (memo) {
    DrainLocked();
    if (stamp->epoch != g_watch.epoch) {
      memo->epoch = 0;
      stamp->epoch = 0;
      return false;
    }
    const size_t standing = first + memo->count <= WatchStamp::kMaxWatches ? StandingLocked(*memo) : 0;
    for (size_t i = 0; i < standing; ++i) {
      stamp->watches[stamp->count] = memo->watches[i];
      stamp->groups[stamp->count++] = memo->groups[i];
      ends[i] = memo->ends[i];
    }
    if (standing > 0 && standing == memo->count) {
      memo->clock = g_watch.clock;
      return true;
    }
    if (standing > 0) pos = memo->ends[standing - 1];
  }
  // Keeps this walk's watches for the next walk of the path.
  const auto remember = [&](bool complete) {
    if (!memoable) return;
    if (!memo) {
      memo = &g_memos[g_nextMemo];
      g_nextMemo = (g_nextMemo + 1) % kPathMemos;
    }
    memo->epoch = g_watch.epoch;
    memo->clock = g_watch.clock;
    memo->length = hostPath.size();
    hostPath.copy(memo->path, hostPath.size());
    memo->rootLength = root.size();
    root.copy(memo->root, root.size());
    memo->complete = complete;
    memo->count = stamp->count - first;
    for (size_t i = 0; i < memo->count; ++i) {
      memo->watches[i] = stamp->watches[first + i];
      memo->groups[i] = stamp->groups[first + i];
      memo->ends[i] = ends[i];
    }
  };
  // Each folder from the top, then the path itself. Below the root no link is followed: a
  // link's target could change without a notice on the way, so a path through one is not
  // watched at all.
  std::string prefix;
  for (;;) {
    size_t slash = hostPath.find('/', pos + 1);
    const bool last = slash == std::string::npos;
    prefix.assign(hostPath, 0, last ? hostPath.size() : slash);
    pos = last ? hostPath.size() : slash;
    if (prefix.empty() || prefix == "/") {
      if (last) break;
      continue;
    }
    const bool aboveRoot = underRoot && prefix.size() < root.size();
    const bool belowRoot = underRoot && prefix.size() > root.size();
    const uint32_t follow = belowRoot || !underRoot ? IN_DONT_FOLLOW : 0;
    // The next name on the way, whose coming and going in this folder matters.
    std::string_view next;
    if (!last) {
      const size_t end = hostPath.find('/', slash + 1);
      next = std::string_view(hostPath).substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
    }
    int r;
    if (!last) {
      r = AddOneLocked(prefix, aboveRoot ? std::string_view() : next,
                       (aboveRoot ? kAboveRootEvents : kFolderEvents) | IN_ONLYDIR | follow, stamp);
    } else {
      r = AddOneLocked(prefix, {}, kFolderEvents | IN_ONLYDIR | follow, stamp);
      if (r < 0 && errno == ENOTDIR) {
        r = AddOneLocked(prefix, {}, kFileEvents | follow, stamp);
        struct stat st;
        if (r > 0 && follow && (lstat(prefix.c_str(), &st) != 0 || S_ISLNK(st.st_mode))) r = -1;
      }
    }
    if (r > 0) ends[stamp->count - first - 1] = pos;
    // A missing name: the folder above it tells when it comes. Above the root and at it, folders
    // are not watched for what comes into them, so a missing root cannot be waited for.
    if (r == 0 && underRoot && prefix.size() <= root.size()) r = -1;
    if (r == 0) {
      remember(false);
      return true;
    }
    if (r < 0) {
      if (memo) memo->epoch = 0;
      stamp->epoch = 0;
      return false;
    }
    if (last) break;
  }
  remember(true);
  return true;
}

bool WatchUnchanged(const WatchStamp& stamp) {
  if (!stamp.epoch) return false;
  std::lock_guard<std::mutex> g(g_watchLock);
  if (!ReadyLocked() || stamp.epoch != g_watch.epoch) return false;
  DrainLocked();
  if (stamp.epoch != g_watch.epoch) return false;
  for (size_t i = 0; i < stamp.count; ++i) {
    const WatchTimes* times = g_watch.lastChange.Find(stamp.watches[i]);
    if (!times || times->self > stamp.since) return false;
    const uint8_t group = stamp.groups[i];
    if (group != WatchStamp::kSelfOnly && times->names[group] > stamp.since) return false;
  }
  return true;
}

}  // namespace wp
