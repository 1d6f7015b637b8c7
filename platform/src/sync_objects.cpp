// Mutexes, events and the wait functions.
//
// A mutex is a core shared by every handle of this process that names it. A "Global\" mutex also
// has a lock file under the machine root, opened once per process, with byte-range locks bound to
// the open file (not to the process, so threads and forked children do not share them by accident):
//   byte 0  held exclusively by the process whose thread owns the mutex;
//   byte 1  held shared by every process that has the mutex open, so a creator can tell whether
//           the name already exists (it tries to take the byte exclusively);
//   bytes 8-15  the owner's process id while owned, 0 when released. An owner that ends without
//           releasing loses byte 0 with its process but leaves its id: the next owner is told
//           WAIT_ABANDONED.
//   bytes 16-19 the length of the creator's security descriptor (0: none), bytes 20.. the
//           descriptor in self-relative form; written by the creator before any other process
//           can see the name, so that every process checks its openers against the same list.
#include "winplat/sync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core.h"
#include "security_internal.h"
#include "strings_internal.h"
#include "sync_internal.h"
#include "winplat/process.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Deadline {
  bool infinite = true;
  Clock::time_point at{};
  static Deadline After(DWORD ms) {
    Deadline d;
    if (ms != INFINITE) {
      d.infinite = false;
      d.at = Clock::now() + std::chrono::milliseconds(ms);
    }
    return d;
  }
  bool Passed() const { return !infinite && Clock::now() >= at; }
};

// Polls with a growing pause (1 ms up to 10 ms), never past the deadline.
struct Backoff {
  std::chrono::milliseconds pause{1};
  void Wait(const Deadline& d) {
    auto step = std::chrono::duration_cast<Clock::duration>(pause);
    if (!d.infinite) step = std::min(step, std::max(Clock::duration::zero(), d.at - Clock::now()));
    std::this_thread::sleep_for(step);
    pause = std::min(pause * 2, std::chrono::milliseconds(10));
  }
};

// Owner identity of a thread; unlike a kernel thread id it is never reused within the process.
uint64_t ThreadKey() {
  static std::atomic<uint64_t> next{1};
  thread_local uint64_t key = next++;
  return key;
}

enum class CoreKind { Mutex, Event, End };

struct SyncCore {
  explicit SyncCore(CoreKind k) : kind(k) {}
  virtual ~SyncCore() = default;
  // WAIT_OBJECT_0, WAIT_ABANDONED, WAIT_TIMEOUT, or WAIT_FAILED with the last error set.
  virtual DWORD Acquire(const Deadline& d) = 0;
  // Gives back what a successful Acquire took (a wait-all that times out).
  virtual void Undo() = 0;
  CoreKind kind;
  pid_t pid = getpid();  // a core inherited through fork() belongs to the parent
  std::vector<BYTE> descriptor;  // self-relative; empty: none, every opener gets what it asks
};

// ---- lock files of machine-wide mutexes ----

constexpr off_t kOwnerByte = 0;
constexpr off_t kPresenceByte = 1;
constexpr off_t kRecordAt = 8;
constexpr off_t kDescriptorAt = 16;
constexpr uint32_t kMaxDescriptor = 0x10000;  // larger than any valid descriptor

// 1 taken, 0 held by another open file, -1 error.
int ByteLock(int fd, short type, off_t at, bool wait) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = at;
  fl.l_len = 1;
  for (;;) {
    if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return 1;
    if (errno == EINTR) continue;
    return (errno == EAGAIN || errno == EACCES) ? 0 : -1;
  }
}

uint64_t ReadRecord(int fd) {
  uint64_t v = 0;
  return pread(fd, &v, sizeof v, kRecordAt) == static_cast<ssize_t>(sizeof v) ? v : 0;
}

bool WriteRecord(int fd, uint64_t v) { return pwrite(fd, &v, sizeof v, kRecordAt) == static_cast<ssize_t>(sizeof v); }

bool WriteDescriptor(int fd, const std::vector<BYTE>& sd) {
  uint32_t len = static_cast<uint32_t>(sd.size());
  return pwrite(fd, &len, sizeof len, kDescriptorAt) == static_cast<ssize_t>(sizeof len) &&
         (sd.empty() || pwrite(fd, sd.data(), sd.size(), kDescriptorAt + 4) == static_cast<ssize_t>(sd.size()));
}

// The descriptor the creator stored. A file that cannot be read or holds an impossible length
// gives false: the name is then refused rather than opened without its access list.
bool ReadDescriptor(int fd, std::vector<BYTE>* sd) {
  uint32_t len = 0;
  ssize_t got = pread(fd, &len, sizeof len, kDescriptorAt);
  if (got == 0) len = 0;  // a file from before descriptors were kept
  else if (got != static_cast<ssize_t>(sizeof len) || len > kMaxDescriptor) return false;
  sd->resize(len);
  if (len == 0) return true;
  return pread(fd, sd->data(), len, kDescriptorAt + 4) == static_cast<ssize_t>(len) &&
         wp::SelfRelativeFits(sd->data(), len);
}

int TakeOwnerByte(int fd, const Deadline& d) {
  if (d.infinite) return ByteLock(fd, F_WRLCK, kOwnerByte, true);
  Backoff b;
  for (;;) {
    int r = ByteLock(fd, F_WRLCK, kOwnerByte, false);
    if (r != 0 || d.Passed()) return r;
    b.Wait(d);
  }
}

// File name of a name's lock file: letters, digits, '_' and '-' kept, every other UTF-8 byte as
// %XX (so no name can climb out of the folder); very long names are cut and given a hash.
std::string LockFileName(std::u16string_view name) {
  std::string out;
  for (unsigned char c : wp::ToUtf8(name)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      char esc[4];
      std::snprintf(esc, sizeof esc, "%%%02X", c);
      out += esc;
    }
  }
  if (out.size() > 200) {
    uint64_t h = 14695981039346656037ull;
    for (char16_t c : name) h = (h ^ c) * 1099511628211ull;
    char tail[20];
    std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(h));
    out = out.substr(0, 160) + tail;
  }
  return out;
}

DWORD ErrnoToWin32(int e) {
  switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOSPC: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    default: return ERROR_GEN_FAILURE;
  }
}

// Opens the lock file of a "Global\" name and marks this process as holding it open. Returns the
// file or -1 with the last error set. *created: no other process had it open (an open-only call
// then fails with ERROR_FILE_NOT_FOUND). A creator stores *sd as the object's descriptor; an
// opener of a name that exists gets the stored one in *sd.
int OpenLockFile(std::u16string_view name, bool create, bool* created, std::vector<BYTE>* sd) {
  std::string dir = wp::Root();
  mkdir(dir.c_str(), 0755);
  dir += "/.kernel";
  mkdir(dir.c_str(), 0755);
  dir += "/mutex";
  mkdir(dir.c_str(), 0755);
  std::string path = dir + "/" + LockFileName(name);
  int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
  int fd = open(path.c_str(), flags, 0644);
  if (fd < 0) {
    SetLastError(ErrnoToWin32(errno));
    return -1;
  }
  int alone = ByteLock(fd, F_WRLCK, kPresenceByte, false);
  if (alone < 0) {
    SetLastError(ERROR_GEN_FAILURE);
    close(fd);
    return -1;
  }
  if (alone == 1) {
    if (!create) {
      close(fd);  // drops the probe lock
      SetLastError(ERROR_FILE_NOT_FOUND);
      return -1;
    }
    // Nobody has the name open, so whatever the file records belongs to an earlier life of it.
    if (!WriteRecord(fd, 0) || !WriteDescriptor(fd, *sd)) {
      SetLastError(ERROR_GEN_FAILURE);
      close(fd);
      return -1;
    }
    ByteLock(fd, F_RDLCK, kPresenceByte, false);  // converting our own lock cannot conflict
  } else if (ByteLock(fd, F_RDLCK, kPresenceByte, true) != 1 || !ReadDescriptor(fd, sd)) {
    SetLastError(ERROR_GEN_FAILURE);
    close(fd);
    return -1;
  }
  *created = alone == 1;
  return fd;
}

// ---- mutex ----

struct MutexCore;
void NoteOwned(const std::shared_ptr<MutexCore>& core);
void ForgetOwned(const MutexCore* core);

struct MutexCore : SyncCore, std::enable_shared_from_this<MutexCore> {
  MutexCore() : SyncCore(CoreKind::Mutex) {}
  ~MutexCore() override {
    if (fd < 0) return;
    // Closing the last handle while owning it abandons the mutex for other processes: the owner
    // byte goes, the record stays. A forked child must not touch the parent's lock.
    if (pid == getpid() && owner != 0) ByteLock(fd, F_UNLCK, kOwnerByte, false);
    close(fd);
  }

  DWORD Acquire(const Deadline& d) override {
    uint64_t me = ThreadKey();
    std::unique_lock<std::mutex> l(m);
    if (owner == me) {
      if (depth == 0x7FFFFFFF) {
        SetLastError(ERROR_TOO_MANY_POSTS);
        return WAIT_FAILED;
      }
      ++depth;
      return WAIT_OBJECT_0;
    }
    while (owner != 0) {
      if (d.infinite) {
        cv.wait(l);
      } else if (cv.wait_until(l, d.at) == std::cv_status::timeout && owner != 0) {
        return WAIT_TIMEOUT;
      }
    }
    owner = me;  // other threads of this process now wait on cv, not on the file
    bool wasAbandoned = abandoned;
    abandoned = false;
    if (fd >= 0) {
      l.unlock();
      int got = TakeOwnerByte(fd, d);
      l.lock();
      if (got != 1) {
        owner = 0;
        abandoned = wasAbandoned;
        l.unlock();
        cv.notify_one();
        if (got == 0) return WAIT_TIMEOUT;
        SetLastError(ERROR_GEN_FAILURE);
        return WAIT_FAILED;
      }
      if (ReadRecord(fd) != 0) wasAbandoned = true;
      WriteRecord(fd, static_cast<uint64_t>(getpid()));
    }
    depth = 1;
    l.unlock();
    NoteOwned(shared_from_this());
    return wasAbandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
  }

  void Undo() override { Release(); }

  // False when the calling thread does not own the mutex.
  bool Release() {
    std::unique_lock<std::mutex> l(m);
    if (owner != ThreadKey() || depth == 0) return false;
    if (--depth > 0) return true;
    if (fd >= 0) {
      WriteRecord(fd, 0);
      ByteLock(fd, F_UNLCK, kOwnerByte, false);
    }
    owner = 0;
    l.unlock();
    cv.notify_one();
    ForgetOwned(this);
    return true;
  }

  // The owning thread ended without releasing.
  void Abandon(uint64_t thread) {
    // A forked child inherits the list of its parent's thread; the parent's locks are not its own.
    if (pid != getpid()) return;
    std::unique_lock<std::mutex> l(m);
    if (owner != thread) return;
    owner = 0;
    depth = 0;
    abandoned = true;
    if (fd >= 0) ByteLock(fd, F_UNLCK, kOwnerByte, false);  // the record stays: abandoned
    l.unlock();
    cv.notify_one();
  }

  std::mutex m;
  std::condition_variable cv;
  uint64_t owner = 0;  // ThreadKey of the owner, 0 when free
  uint32_t depth = 0;
  bool abandoned = false;
  int fd = -1;  // lock file of a "Global\" mutex
};

// Mutexes owned by the calling thread, abandoned when the thread ends.
struct OwnedList {
  uint64_t thread = ThreadKey();
  std::vector<std::weak_ptr<MutexCore>> cores;
  ~OwnedList() {
    for (auto& w : cores)
      if (auto c = w.lock()) c->Abandon(thread);
  }
};
thread_local OwnedList t_owned;

void NoteOwned(const std::shared_ptr<MutexCore>& core) {
  auto& v = t_owned.cores;
  v.erase(std::remove_if(v.begin(), v.end(), [](const std::weak_ptr<MutexCore>& w) { return w.expired(); }), v.end());
  for (auto& w : v)
    if (w.lock() == core) return;
  v.push_back(core);
}

void ForgetOwned(const MutexCore* core) {
  auto& v = t_owned.cores;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [core](const std::weak_ptr<MutexCore>& w) {
                           auto c = w.lock();
                           return !c || c.get() == core;
                         }),
          v.end());
}

// ---- event ----

struct EventCore : SyncCore {
  EventCore(bool manualReset, bool initial) : SyncCore(CoreKind::Event), manual(manualReset), signalled(initial) {}
  DWORD Acquire(const Deadline& d) override {
    std::unique_lock<std::mutex> l(m);
    while (!signalled) {
      if (d.infinite) {
        cv.wait(l);
      } else if (cv.wait_until(l, d.at) == std::cv_status::timeout && !signalled) {
        return WAIT_TIMEOUT;
      }
    }
    if (!manual) signalled = false;
    return WAIT_OBJECT_0;
  }
  void Undo() override {
    if (!manual) Set(true);
  }
  void Set(bool on) {
    {
      std::lock_guard<std::mutex> g(m);
      signalled = on;
    }
    if (on) cv.notify_all();
  }
  std::mutex m;
  std::condition_variable cv;
  bool manual;
  bool signalled;
};

// ---- handles and names ----

struct SyncHandle : wp::Object {
  explicit SyncHandle(wp::Kind k) : Object(k) {}
  std::shared_ptr<SyncCore> core;
  ACCESS_MASK access = 0;
};

struct Names {
  std::mutex lock;
  std::map<std::u16string, std::weak_ptr<SyncCore>> map;
};
Names& TheNames() {
  static auto* n = new Names();  // never destroyed: handles may close during exit
  return *n;
}

// The table key of a name ("Global\x" or "Local\x"; a plain name is local). False with the last
// error set for a name the object namespace refuses.
bool NameKey(std::u16string_view name, std::u16string* key, bool* global) {
  if (name.size() > MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  constexpr std::u16string_view kGlobal = u"Global\\", kLocal = u"Local\\";
  *global = false;
  if (name.size() >= kGlobal.size() && wp::EqualNoCase(name.substr(0, kGlobal.size()), kGlobal)) {
    *global = true;
    name.remove_prefix(kGlobal.size());
  } else if (name.size() >= kLocal.size() && wp::EqualNoCase(name.substr(0, kLocal.size()), kLocal)) {
    name.remove_prefix(kLocal.size());
  }
  if (name.find(u'\\') != std::u16string_view::npos) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (name.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  *key = std::u16string(*global ? kGlobal : kLocal) + std::u16string(name);
  return true;
}

// A live core of this process under the key, or null. Call with the names lock held.
std::shared_ptr<SyncCore> FindNamed(Names& n, const std::u16string& key) {
  auto it = n.map.find(key);
  if (it == n.map.end()) return nullptr;
  auto c = it->second.lock();
  return c && c->pid == getpid() ? c : nullptr;
}

void Publish(Names& n, const std::u16string& key, const std::shared_ptr<SyncCore>& core) {
  for (auto it = n.map.begin(); it != n.map.end();) it = it->second.expired() ? n.map.erase(it) : std::next(it);
  n.map[key] = core;
}

bool CopyDescriptor(LPSECURITY_ATTRIBUTES sa, std::vector<BYTE>* out) {
  if (!sa || !sa->lpSecurityDescriptor) return true;
  DWORD len = 0;
  if (!IsValidSecurityDescriptor(sa->lpSecurityDescriptor) ||
      (len = GetSecurityDescriptorLength(sa->lpSecurityDescriptor)) == 0) {
    SetLastError(ERROR_INVALID_SECURITY_DESCR);
    return false;
  }
  out->resize(len);
  return MakeSelfRelativeSD(sa->lpSecurityDescriptor, out->data(), &len) != FALSE;
}

HANDLE NewSyncHandle(wp::Kind kind, std::shared_ptr<SyncCore> core, ACCESS_MASK access) {
  auto h = std::make_shared<SyncHandle>(kind);
  h->core = std::move(core);
  h->access = access;
  return wp::NewHandle(std::move(h));
}

std::shared_ptr<SyncHandle> Resolve(HANDLE h) {
  auto obj = std::dynamic_pointer_cast<SyncHandle>(wp::LookupHandle(h, wp::Kind::Any));
  if (!obj || obj->core->pid != getpid()) return nullptr;
  return obj;
}

// Generic rights of each type, as the kernel maps them.
GENERIC_MAPPING MappingOf(CoreKind kind) {
  if (kind == CoreKind::Mutex)
    return {STANDARD_RIGHTS_READ | MUTANT_QUERY_STATE, STANDARD_RIGHTS_WRITE, STANDARD_RIGHTS_EXECUTE | SYNCHRONIZE,
            MUTEX_ALL_ACCESS};
  return {STANDARD_RIGHTS_READ | 0x0001, STANDARD_RIGHTS_WRITE | EVENT_MODIFY_STATE,
          STANDARD_RIGHTS_EXECUTE | SYNCHRONIZE, EVENT_ALL_ACCESS};
}

// The rights an opener gets for `desired` under the object's descriptor, judged by the calling
// thread's identity; false with ERROR_ACCESS_DENIED when any right asked for is refused.
bool GrantAccess(const SyncCore& core, ACCESS_MASK desired, ACCESS_MASK* granted) {
  GENERIC_MAPPING m = MappingOf(core.kind);
  MapGenericMask(&desired, &m);
  if (desired == 0) {
    *granted = 0;
    return true;
  }
  *granted = wp::CallerAccess(core.descriptor.empty() ? nullptr : core.descriptor.data(), desired, m);
  if (*granted == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

// Names given in the machine's ANSI code page.
std::optional<std::u16string> WideName(LPCSTR name) {
  if (!name) return std::nullopt;
  return wp::WidenAnsi(name);
}

// Creates or opens a named object of the kind; make(fd, fresh) builds the core of a name this
// process does not have yet. Sets the last error to 0 or ERROR_ALREADY_EXISTS on success.
template <class Make>
HANDLE CreateNamed(CoreKind kind, LPSECURITY_ATTRIBUTES sa, LPCWSTR name, Make make) {
  std::vector<BYTE> sd;
  if (!CopyDescriptor(sa, &sd)) return nullptr;
  wp::Kind handleKind = kind == CoreKind::Mutex ? wp::Kind::Mutex : wp::Kind::Event;
  ACCESS_MASK all = kind == CoreKind::Mutex ? MUTEX_ALL_ACCESS : EVENT_ALL_ACCESS;
  if (!name || !*name) {
    auto core = make(-1, true);
    if (!core) return nullptr;
    core->descriptor = std::move(sd);
    HANDLE h = NewSyncHandle(handleKind, std::move(core), all);
    SetLastError(NO_ERROR);
    return h;
  }
  std::u16string key;
  bool global = false;
  if (!NameKey(wp::WView(name), &key, &global)) return nullptr;
  Names& n = TheNames();
  std::lock_guard<std::mutex> g(n.lock);
  // Opening an existing object asks for all its rights, which its descriptor may refuse; the
  // caller's descriptor applies only to an object this call creates.
  ACCESS_MASK granted = 0;
  if (auto existing = FindNamed(n, key)) {
    if (existing->kind != kind) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    if (!GrantAccess(*existing, all, &granted)) return nullptr;
    HANDLE h = NewSyncHandle(handleKind, std::move(existing), all);
    SetLastError(ERROR_ALREADY_EXISTS);
    return h;
  }
  bool created = true;
  int fd = -1;
  if (global && kind == CoreKind::Mutex) {
    fd = OpenLockFile(std::u16string_view(key).substr(7), true, &created, &sd);
    if (fd < 0) return nullptr;
  }
  auto core = make(fd, created);
  if (!core) {
    if (fd >= 0) close(fd);
    return nullptr;
  }
  core->descriptor = std::move(sd);  // the stored one when another process created the name
  if (!created && !GrantAccess(*core, all, &granted)) return nullptr;  // the core closes fd
  Publish(n, key, core);
  HANDLE h = NewSyncHandle(handleKind, std::move(core), all);
  SetLastError(created ? NO_ERROR : ERROR_ALREADY_EXISTS);
  return h;
}

HANDLE OpenNamed(CoreKind kind, DWORD access, LPCWSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::u16string key;
  bool global = false;
  if (!NameKey(wp::WView(name), &key, &global)) return nullptr;
  wp::Kind handleKind = kind == CoreKind::Mutex ? wp::Kind::Mutex : wp::Kind::Event;
  Names& n = TheNames();
  std::lock_guard<std::mutex> g(n.lock);
  std::shared_ptr<SyncCore> core = FindNamed(n, key);
  if (core && core->kind != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!core && global && kind == CoreKind::Mutex) {
    bool created = false;
    std::vector<BYTE> sd;
    int fd = OpenLockFile(std::u16string_view(key).substr(7), false, &created, &sd);
    if (fd < 0) return nullptr;
    auto m = std::make_shared<MutexCore>();
    m->fd = fd;
    m->descriptor = std::move(sd);
    ACCESS_MASK granted = 0;
    if (!GrantAccess(*m, access, &granted)) return nullptr;
    Publish(n, key, m);
    return NewSyncHandle(handleKind, std::move(m), granted);
  }
  if (!core) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  ACCESS_MASK granted = 0;
  if (!GrantAccess(*core, access, &granted)) return nullptr;
  return NewSyncHandle(handleKind, std::move(core), granted);
}

}  // namespace

WINPLAT_API HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName) {
  // fd: the lock file of a "Global\" mutex or -1; fresh: no process had the name open.
  return CreateNamed(CoreKind::Mutex, lpMutexAttributes, lpName, [&](int fd, bool fresh) -> std::shared_ptr<SyncCore> {
    auto m = std::make_shared<MutexCore>();
    m->fd = fd;
    // A new mutex is taken before it is published, so no other thread can slip in first.
    if (fresh && bInitialOwner && m->Acquire(Deadline::After(INFINITE)) == WAIT_FAILED) {
      m->fd = -1;
      return nullptr;
    }
    return m;
  });
}

WINPLAT_API HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName) {
  auto w = WideName(lpName);
  return CreateMutexW(lpMutexAttributes, bInitialOwner, w ? w->c_str() : nullptr);
}

WINPLAT_API HANDLE WINAPI OpenMutexW(DWORD dwDesiredAccess, BOOL, LPCWSTR lpName) {
  return OpenNamed(CoreKind::Mutex, dwDesiredAccess, lpName);
}

WINPLAT_API HANDLE WINAPI OpenMutexA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName) {
  auto w = WideName(lpName);
  return OpenMutexW(dwDesiredAccess, bInheritHandle, w ? w->c_str() : nullptr);
}

WINPLAT_API BOOL WINAPI ReleaseMutex(HANDLE hMutex) {
  auto h = Resolve(hMutex);
  if (!h || h->core->kind != CoreKind::Mutex) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!(h->access & MUTEX_MODIFY_STATE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!static_cast<MutexCore&>(*h->core).Release()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                                       LPCWSTR lpName) {
  return CreateNamed(CoreKind::Event, lpEventAttributes, lpName, [&](int, bool) -> std::shared_ptr<SyncCore> {
    return std::make_shared<EventCore>(bManualReset != FALSE, bInitialState != FALSE);
  });
}

WINPLAT_API HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState,
                                       LPCSTR lpName) {
  auto w = WideName(lpName);
  return CreateEventW(lpEventAttributes, bManualReset, bInitialState, w ? w->c_str() : nullptr);
}

WINPLAT_API HANDLE WINAPI OpenEventW(DWORD dwDesiredAccess, BOOL, LPCWSTR lpName) {
  return OpenNamed(CoreKind::Event, dwDesiredAccess, lpName);
}

namespace {
BOOL SetEventState(HANDLE hEvent, bool on) {
  auto h = Resolve(hEvent);
  if (!h || h->core->kind != CoreKind::Event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!(h->access & EVENT_MODIFY_STATE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  static_cast<EventCore&>(*h->core).Set(on);
  return TRUE;
}

// The waitable core behind a handle, or null with the last error set.
std::shared_ptr<SyncCore> WaitableCore(HANDLE handle) {
  auto h = Resolve(handle);
  if (!h) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!(h->access & SYNCHRONIZE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return h->core;
}
}  // namespace

WINPLAT_API BOOL WINAPI SetEvent(HANDLE hEvent) { return SetEventState(hEvent, true); }
WINPLAT_API BOOL WINAPI ResetEvent(HANDLE hEvent) { return SetEventState(hEvent, false); }

namespace {
std::atomic<ULONG> g_timedOutWaits{0};
}  // namespace

WINPLAT_API DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  auto core = WaitableCore(hHandle);
  if (!core) return WAIT_FAILED;
  const DWORD result = core->Acquire(Deadline::After(dwMilliseconds));
  if (result == WAIT_TIMEOUT && dwMilliseconds != 0) g_timedOutWaits.fetch_add(1, std::memory_order_relaxed);
  return result;
}

WINPLAT_API ULONG WinplatTimedOutWaits(void) { return g_timedOutWaits.load(std::memory_order_relaxed); }

WINPLAT_API DWORD WINAPI WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll,
                                                DWORD dwMilliseconds) {
  if (!lpHandles || nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<SyncCore>> cores;
  for (DWORD i = 0; i < nCount; ++i) {
    cores.push_back(WaitableCore(lpHandles[i]));
    if (!cores.back()) return WAIT_FAILED;
  }
  Deadline d = Deadline::After(dwMilliseconds);
  if (bWaitAll) {
    std::optional<DWORD> abandonedAt;
    for (DWORD i = 0; i < nCount; ++i) {
      DWORD r = cores[i]->Acquire(d);
      if (r == WAIT_ABANDONED) abandonedAt = i;
      if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED) {
        DWORD err = GetLastError();
        for (DWORD j = 0; j < i; ++j) cores[j]->Undo();
        SetLastError(err);
        return r;
      }
    }
    return abandonedAt ? WAIT_ABANDONED_0 + *abandonedAt : WAIT_OBJECT_0;
  }
  Deadline now = Deadline::After(0);
  Backoff b;
  for (;;) {
    for (DWORD i = 0; i < nCount; ++i) {
      DWORD r = cores[i]->Acquire(now);
      if (r == WAIT_OBJECT_0) return WAIT_OBJECT_0 + i;
      if (r == WAIT_ABANDONED) return WAIT_ABANDONED_0 + i;
      if (r == WAIT_FAILED) return r;
    }
    if (d.Passed()) return WAIT_TIMEOUT;
    b.Wait(d);
  }
}

// ---- the end of a started program ----

// Set once and never reset: every wait after the end returns at once, as for a process object.
struct wp::EndSignal : SyncCore {
  EndSignal() : SyncCore(CoreKind::End) {}
  DWORD Acquire(const Deadline& d) override {
    std::unique_lock<std::mutex> l(m);
    while (!ended) {
      if (d.infinite) {
        cv.wait(l);
      } else if (cv.wait_until(l, d.at) == std::cv_status::timeout && !ended) {
        return WAIT_TIMEOUT;
      }
    }
    return WAIT_OBJECT_0;
  }
  void Undo() override {}
  std::mutex m;
  std::condition_variable cv;
  bool ended = false;
  DWORD code = STILL_ACTIVE;
};

std::shared_ptr<wp::EndSignal> wp::NewEndSignal() { return std::make_shared<EndSignal>(); }

void wp::SignalEnd(EndSignal& signal, DWORD exitCode) {
  {
    std::lock_guard<std::mutex> g(signal.m);
    signal.code = exitCode;
    signal.ended = true;
  }
  signal.cv.notify_all();
}

HANDLE wp::NewEndHandle(Kind kind, const std::shared_ptr<EndSignal>& signal) {
  return NewSyncHandle(kind, signal, STANDARD_RIGHTS_REQUIRED | SYNCHRONIZE | 0xFFFF);
}

bool wp::EndCodeOf(HANDLE handle, Kind kind, DWORD* exitCode) {
  auto h = std::dynamic_pointer_cast<SyncHandle>(LookupHandle(handle, kind));
  if (!h || h->core->kind != CoreKind::End) return false;
  auto& signal = static_cast<EndSignal&>(*h->core);
  std::lock_guard<std::mutex> g(signal.m);
  *exitCode = signal.code;
  return true;
}
