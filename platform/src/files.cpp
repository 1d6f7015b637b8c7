// Files: opening with dispositions and share modes, reading and writing, pointers, sizes,
// times, and the attribute records that the other file calls share.
#include "files_private.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "armed_failure.h"
#include "codepage_private.h"
#include "winplat/host.h"
#include <windows.h>

namespace wp::fs {

namespace {

constexpr DWORD kReadRights = FILE_READ_DATA | FILE_EXECUTE;
constexpr DWORD kWriteRights = FILE_WRITE_DATA | FILE_APPEND_DATA;
constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                            FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr char kRecordFile[] = ".winplat-attributes";

struct OpenRec {
  DWORD access;
  DWORD share;
};
struct InodeEntry {
  std::map<uint64_t, OpenRec> opens;
  int sections = 0;
};
std::map<InodeKey, InodeEntry>& Table() {
  static auto* t = new std::map<InodeKey, InodeEntry>();
  return *t;
}
uint64_t g_nextOpenId = 1;

// Only uses that touch the data (read, write, delete) take part in sharing: a handle opened
// for attributes alone neither blocks nor is blocked.
bool Conflicts(const OpenRec& held, DWORD access, DWORD share) {
  constexpr DWORD kData = kReadRights | kWriteRights | kDeleteRight;
  if (!(held.access & kData) || !(access & kData)) return false;
  auto clash = [](DWORD acc, DWORD otherShare) {
    return ((acc & kReadRights) && !(otherShare & FILE_SHARE_READ)) ||
           ((acc & kWriteRights) && !(otherShare & FILE_SHARE_WRITE)) ||
           ((acc & kDeleteRight) && !(otherShare & FILE_SHARE_DELETE));
  };
  return clash(access, held.share) || clash(held.access, share);
}

// The side record of a folder: one line per name, "<hex attributes> <name>".
std::map<std::string, DWORD> ReadRecords(const std::string& dir) {
  std::map<std::string, DWORD> m;
  std::ifstream in(dir + "/" + kRecordFile);
  std::string line;
  while (std::getline(in, line)) {
    size_t sp = line.find(' ');
    if (sp == std::string::npos || sp == 0) continue;
    m[line.substr(sp + 1)] = static_cast<DWORD>(std::strtoul(line.substr(0, sp).c_str(), nullptr, 16));
  }
  return m;
}

// The side records of the folders looked at lately, each kept with the change count of its file
// as it was read: only the stand-in writes them, and each write moves that count, so a memo holds
// while it stands (looked at again once a tick of the coarse clock all the same).
struct RecordMemo {
  uint64_t count = 0;
  int64_t tick = -1;
  std::map<std::string, DWORD> records;
};

// Under Lock(): the side record of `dir`, from the memo while it holds.
const std::map<std::string, DWORD>& RecordsOf(const std::string& dir) {
  static auto* memos = new std::map<std::string, RecordMemo>();
  static auto* scratch = new std::map<std::string, DWORD>();
  uint64_t count = 0;
  // The count is read before the file, so a write while it is read shows as a change next time.
  if (!wp::ReadChangeCount(dir + "/" + kRecordFile, &count)) {
    *scratch = ReadRecords(dir);
    return *scratch;
  }
  const int64_t tick = wp::CoarseTick();
  auto it = memos->find(dir);
  if (it != memos->end() && it->second.count == count && it->second.tick == tick) return it->second.records;
  if (it == memos->end()) {
    if (memos->size() >= 64) memos->clear();
    it = memos->emplace(dir, RecordMemo{}).first;
  }
  it->second = RecordMemo{count, tick, ReadRecords(dir)};
  return it->second.records;
}

void WriteRecords(const std::string& dir, const std::map<std::string, DWORD>& m) {
  std::string path = dir + "/" + kRecordFile;
  if (m.empty()) {
    if (unlink(path.c_str()) == 0) wp::NoteFileChange(path);
    return;
  }
  std::ostringstream out;
  for (const auto& [name, attrs] : m) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", attrs);
    out << hex << ' ' << name << '\n';
  }
  // Named as every writer's side file, so that one left by a killed writer is swept with theirs.
  const std::string tmp = WriterSideFilePrefix(dir, "new") + "attributes";
  {
    std::ofstream f(tmp, std::ios::trunc | std::ios::binary);
    f << out.str();
    if (!f) return;
  }
  if (rename(tmp.c_str(), path.c_str()) == 0) wp::NoteFileChange(path);
}

}  // namespace

std::recursive_mutex& Lock() {
  static auto* m = new std::recursive_mutex();
  return *m;
}

DWORD NormalizeAccess(DWORD a) {
  if (a & GENERIC_ALL) a |= GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE | kDeleteRight;
  if (a & GENERIC_READ) a |= FILE_READ_DATA | FILE_READ_ATTRIBUTES | FILE_READ_EA;
  if (a & GENERIC_WRITE) a |= FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_ATTRIBUTES | FILE_WRITE_EA;
  if (a & GENERIC_EXECUTE) a |= FILE_EXECUTE | FILE_READ_ATTRIBUTES;
  return a & ~(GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE | GENERIC_ALL);
}

namespace {

bool TableConflict(const InodeKey& key, DWORD access, DWORD share) {
  auto it = Table().find(key);
  if (it == Table().end()) return false;
  for (const auto& [id, rec] : it->second.opens)
    if (Conflicts(rec, access, share)) return true;
  return false;
}

// Handles of other processes are seen through read locks that each handle holds on one byte
// far beyond any real data: one byte per right it uses (read, write, delete) and one per
// sharing it refuses. Locks of an open file description are released when it closes, also
// when its process dies.
constexpr off_t kMarkBase = static_cast<off_t>(0x7FFFFFFF00000000LL);
constexpr DWORD kRightOf[3] = {kReadRights, kWriteRights, kDeleteRight};
constexpr DWORD kShareOf[3] = {FILE_SHARE_READ, FILE_SHARE_WRITE, FILE_SHARE_DELETE};
// The slots, in an order that makes the most common open, reading while refusing writers and
// deleters, one run to mark (refused write, refused delete, read) and one run to probe (write,
// delete, refused read): two lock calls.
constexpr int kRightSlot[3] = {2, 3, 4};
constexpr int kRefusalSlot[3] = {5, 0, 1};

// Marks slots first..last (inclusive) in one call.
bool SetMarks(int fd, int first, int last) {
  struct flock fl{};
  fl.l_type = F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kMarkBase + first;
  fl.l_len = last - first + 1;
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Whether another handle marks any of slots first..last: a write lock probed over the run
// conflicts with a read lock of another open file description on any byte of it.
bool MarkedElsewhere(int fd, int first, int last) {
  struct flock fl{};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kMarkBase + first;
  fl.l_len = last - first + 1;
  return fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

// Calls `each(first, last)` for every run of adjacent slots set in the six-bit `slots`, until it
// returns true; true when one did. The usual opens need one or two runs, not one call a slot.
template <typename Each>
bool ForEachRun(unsigned slots, Each each) {
  for (int k = 0; k < 6;) {
    if (!(slots & (1u << k))) {
      ++k;
      continue;
    }
    int end = k;
    while (end + 1 < 6 && (slots & (1u << (end + 1)))) ++end;
    if (each(k, end)) return true;
    k = end + 1;
  }
  return false;
}

bool UsesData(DWORD access) { return (access & (kReadRights | kWriteRights | kDeleteRight)) != 0; }

// The rights a handle uses and the sharing it refuses, each in its slot.
unsigned SlotsMarked(DWORD access, DWORD share) {
  unsigned slots = 0;
  for (int k = 0; k < 3; ++k) {
    if (access & kRightOf[k]) slots |= 1u << kRightSlot[k];
    if (!(share & kShareOf[k])) slots |= 1u << kRefusalSlot[k];
  }
  return slots;
}

// The slots of other handles that refuse this open: those refusing a right it uses, and those
// using a right it does not share.
unsigned SlotsInConflict(DWORD access, DWORD share) {
  unsigned slots = 0;
  for (int k = 0; k < 3; ++k) {
    if (access & kRightOf[k]) slots |= 1u << kRefusalSlot[k];
    if (!(share & kShareOf[k])) slots |= 1u << kRightSlot[k];
  }
  return slots;
}

bool MarkConflict(int fd, DWORD access, DWORD share) {
  if (!UsesData(access)) return false;
  return ForEachRun(SlotsInConflict(access, share), [fd](int first, int last) { return MarkedElsewhere(fd, first, last); });
}

}  // namespace

void MarkShare(int fd, DWORD access, DWORD share) {
  if (!UsesData(access)) return;
  ForEachRun(SlotsMarked(access, share), [fd](int first, int last) {
    SetMarks(fd, first, last);
    return false;
  });
}

bool ShareConflictFdLocked(int fd, const struct stat& st, DWORD access, DWORD share) {
  return TableConflict(KeyOf(st), access, share) || (S_ISREG(st.st_mode) && MarkConflict(fd, access, share));
}

bool ShareConflictLocked(const std::string& host, const struct stat& st, DWORD access, DWORD share) {
  if (TableConflict(KeyOf(st), access, share)) return true;
  if (!S_ISREG(st.st_mode) || !UsesData(access)) return false;
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat now;
  bool conflict = fstat(fd, &now) == 0 && KeyOf(now).ino == KeyOf(st).ino && MarkConflict(fd, access, share);
  close(fd);
  return conflict;
}

uint64_t RegisterOpenLocked(const InodeKey& key, DWORD access, DWORD share) {
  uint64_t id = g_nextOpenId++;
  Table()[key].opens[id] = OpenRec{access, share};
  return id;
}

int SectionsLocked(const InodeKey& key) {
  auto it = Table().find(key);
  return it == Table().end() ? 0 : it->second.sections;
}

void AddSectionLocked(const InodeKey& key, int delta) {
  auto& e = Table()[key];
  e.sections += delta;
  if (e.sections <= 0 && e.opens.empty()) Table().erase(key);
}

FileObject::~FileObject() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  auto it = Table().find(key);
  if (it != Table().end()) {
    it->second.opens.erase(openId);
    if (it->second.opens.empty() && it->second.sections <= 0) Table().erase(it);
  }
  if (deleteOnClose) {
    struct stat st;
    if (stat(host.c_str(), &st) == 0 && KeyOf(st).ino == key.ino && KeyOf(st).dev == key.dev) {
      if (unlink(host.c_str()) == 0) {
        wp::NoteFileChange(host);
        StoreRecord(host, -1);
        DropSecurity(host);
      }
    }
  }
  if (fd >= 0) close(fd);
}

std::string DirOf(const std::string& host) {
  size_t s = host.rfind('/');
  if (s == std::string::npos) return ".";
  return s == 0 ? "/" : host.substr(0, s);
}

std::string NameOf(const std::string& host) {
  size_t s = host.rfind('/');
  return s == std::string::npos ? host : host.substr(s + 1);
}

long long RecordOf(const std::string& host) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  const auto& m = RecordsOf(DirOf(host));
  auto it = m.find(NameOf(host));
  return it == m.end() ? -1 : static_cast<long long>(it->second);
}

void StoreRecord(const std::string& host, long long attrs) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  std::string dir = DirOf(host);
  auto m = ReadRecords(dir);
  if (attrs < 0) {
    if (m.erase(NameOf(host)) == 0) return;
  } else {
    m[NameOf(host)] = static_cast<DWORD>(attrs);
  }
  WriteRecords(dir, m);
}

void MoveRecord(const std::string& from, const std::string& to) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  long long a = RecordOf(from);
  StoreRecord(from, -1);
  StoreRecord(to, a);
}

bool IsReadOnlyMode(const struct stat& st) { return !S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR); }

DWORD AttributesOf(const std::string& host, const struct stat& st) {
  const bool dir = S_ISDIR(st.st_mode);
  long long rec = RecordOf(host);
  // A file never given attributes reports archive, as a newly created file does.
  DWORD a = rec >= 0 ? static_cast<DWORD>(rec) : (dir ? 0 : FILE_ATTRIBUTE_ARCHIVE);
  a &= kSettable;
  if (dir) {
    a |= FILE_ATTRIBUTE_DIRECTORY;
  } else {
    a &= ~FILE_ATTRIBUTE_READONLY;
    if (IsReadOnlyMode(st)) a |= FILE_ATTRIBUTE_READONLY;
  }
  return a ? a : FILE_ATTRIBUTE_NORMAL;
}

bool SetAttributes(const std::string& host, DWORD attrs, DWORD* error) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  struct stat st;
  if (stat(host.c_str(), &st) != 0) {
    *error = HostError(errno, host);
    return false;
  }
  DWORD a = attrs & kSettable;
  if (S_ISDIR(st.st_mode)) {
    StoreRecord(host, a);
    return true;
  }
  // Read-only is the owner-write bit, so host tools and other processes see it too.
  mode_t mode = st.st_mode & 07777;
  mode_t want = (a & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | S_IWUSR);
  if (want != mode) {
    if (chmod(host.c_str(), want) != 0) {
      *error = HostError(errno, host);
      return false;
    }
    NoteFileChange(host);
  }
  StoreRecord(host, a & ~FILE_ATTRIBUTE_READONLY);
  return true;
}

uint64_t ToFileTime(const struct timespec& ts) {
  constexpr int64_t kEpochDelta = 11644473600LL;  // seconds from 1601 to 1970
  int64_t sec = ts.tv_sec + kEpochDelta;
  if (sec < 0) return 0;
  return static_cast<uint64_t>(sec) * 10000000ull + static_cast<uint64_t>(ts.tv_nsec) / 100;
}

struct timespec FromFileTime(uint64_t ft) {
  constexpr int64_t kEpochDelta = 11644473600LL;
  struct timespec ts;
  ts.tv_sec = static_cast<time_t>(ft / 10000000ull) - kEpochDelta;
  ts.tv_nsec = static_cast<long>((ft % 10000000ull) * 100);
  return ts;
}

uint64_t CreationTime(int fd, const std::string& host, const struct stat& st) {
  struct statx sx;
  int r = fd >= 0 ? statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) : statx(AT_FDCWD, host.c_str(), 0, STATX_BTIME, &sx);
  if (r == 0 && (sx.stx_mask & STATX_BTIME)) {
    struct timespec ts{static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)};
    return ToFileTime(ts);
  }
  // File systems without a birth time: the last-write time is the best stand-in.
  return ToFileTime(st.st_mtim);
}

bool CopyBytes(int from, int to) {
  char buf[65536];
  for (;;) {
    ssize_t n = read(from, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAllBytes(to, buf, size_t(n))) return false;
  }
}

std::string WriterSideFilePrefix(const std::string& dir, std::string_view what) {
  return dir + "/" + std::string(kSidePrefix) + std::string(what) + "-" + std::to_string(getpid()) + "-";
}

void RemoveLeftoversOfDeadWriters(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  while (dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (!IsSideFile(name)) continue;
    std::string_view rest = name.substr(kSidePrefix.size());
    bool temporary = false;
    for (std::string_view what : {"new-", "copy-"}) {
      if (rest.substr(0, what.size()) == what) {
        rest.remove_prefix(what.size());
        temporary = true;
        break;
      }
    }
    if (!temporary) continue;
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos) continue;
    long long pid = 0;
    bool digits = true;
    for (char c : rest.substr(0, dash)) {
      digits = digits && c >= '0' && c <= '9' && pid < (1LL << 40);
      pid = pid * 10 + (c - '0');
    }
    if (!digits || pid <= 0 || pid > INT32_MAX) continue;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) unlinkat(dirfd(d), e->d_name, 0);
  }
  closedir(d);
}

}  // namespace wp::fs

namespace wp {

bool WriteAllBytes(int fd, const void* bytes, size_t n) {
  const char* at = static_cast<const char*>(bytes);
  while (n != 0) {
    const ssize_t w = write(fd, at, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return false;
    if (w == 0) {
      errno = EIO;
      return false;
    }
    at += w, n -= size_t(w);
  }
  return true;
}

namespace {
void MakeDirs(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return;
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
  }
}
}  // namespace

bool AddStandardFoldersWatch(const std::string& root, WatchStamp* stamp) {
  return AddWatch(root + "/C/Windows/System32", stamp) && AddWatch(root + "/C/Windows/Temp", stamp);
}

namespace {
// Folders this process removed or moved through the file calls: the standard folders' memo
// compares it to learn of its own process's removals at once, without a look at the folders.
std::atomic<uint64_t> g_folderChanges{0};
// How many times the standard folders were checked (a read of the change notices or more each).
std::atomic<uint64_t> g_standardFolderChecks{0};
}  // namespace

void NoteFolderChange() {
  g_folderChanges.fetch_add(1, std::memory_order_release);
  NoteTreeChange();
}

bool MapFilePath(std::u16string_view winPath, std::string* hostPath, DWORD* error, bool* exact, MappedEntry* entry) {
  // Every file call comes here: a test may point the process at a fresh root at any time, or
  // remove the folders. While the watch of both folders holds, they are there still. The watch is
  // looked at once per tick of the coarse clock (no system call within one), as the code page is:
  // a removal by another process shows within a tick, and one made through this process's own
  // file calls at the next call.
  thread_local std::string root, madeRoot, folder;
  thread_local WatchStamp made;
  thread_local int64_t checkedTick = -1;
  thread_local uint64_t changesSeen = 0;
  AssignRoot(&root);
  const int64_t tick = CoarseTick();
  const uint64_t changes = g_folderChanges.load(std::memory_order_acquire);
  const bool same = root == madeRoot && changes == changesSeen;
  if (same && checkedTick == tick) return MapPath(winPath, hostPath, error, exact, entry);
  g_standardFolderChecks.fetch_add(1, std::memory_order_relaxed);
  if (!same || !WatchUnchanged(made)) {
    StartWatch(&made);
    folder = root + "/C/Windows/System32";
    AddWatch(folder, &made);
    MakeDirs(folder);
    folder = root + "/C/Windows/Temp";
    AddWatch(folder, &made);
    MakeDirs(folder);
    madeRoot = root;
    changesSeen = changes;
  }
  checkedTick = tick;
  return MapPath(winPath, hostPath, error, exact, entry);
}

DWORD HostError(int err, const std::string& hostPath) {
  switch (err) {
    case ENOENT: {
      struct stat st;
      std::string dir = fs::DirOf(hostPath);
      return (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
      return ERROR_BUSY;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_GEN_FAILURE;
  }
}

bool ReadHostFileUnlessAt(const std::string& hostPath, const FileVersion* known, FileVersion* current,
                          std::string* bytes, bool* unchanged, DWORD* error, HeldHostFile* keep) {
  *unchanged = false;
  std::lock_guard<std::recursive_mutex> g(fs::Lock());
  int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = HostError(errno, hostPath);
    return false;
  }
  struct stat st;
  bool ok = fstat(fd, &st) == 0;
  if (ok && S_ISDIR(st.st_mode)) {
    *error = ERROR_ACCESS_DENIED;
    ok = false;
  } else if (ok && fs::ShareConflictFdLocked(fd, st, FILE_READ_DATA,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)) {
    *error = ERROR_SHARING_VIOLATION;
    ok = false;
  } else if (ok) {
    *current = VersionOf(st);
    *unchanged = known && SameSettledVersion(*known, *current);
    if (!*unchanged) bytes->clear();
    char buf[65536];
    while (!*unchanged) {
      ssize_t n = read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        *error = ERROR_READ_FAULT;
        ok = false;
        break;
      }
      if (n == 0) break;
      bytes->append(buf, n);
    }
  } else {
    *error = HostError(errno, hostPath);
  }
  if (ok && keep) {
    keep->Reset(fd, st);
    return true;
  }
  close(fd);
  return ok;
}

void HeldHostFile::Reset(int fd, const struct stat& st) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  st_ = st;
}

bool HeldHostFile::ReadConflict() const {
  std::lock_guard<std::recursive_mutex> g(fs::Lock());
  return fd_ >= 0 &&
         fs::ShareConflictFdLocked(fd_, st_, FILE_READ_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

bool ReadWholeHostFile(const std::string& hostPath, std::string* bytes, DWORD* error) {
  FileVersion version;
  bool unchanged;
  return ReadHostFileUnlessAt(hostPath, nullptr, &version, bytes, &unchanged, error);
}

namespace {

// Whether a resolved host path lies in the machine root, itself resolved (a root may be named by
// a relative path or sit below a linked folder). The root's resolution is kept while the root's
// name stays; a root not made yet is resolved again at the next call.
bool InsideRoot(const char* resolved) {
  thread_local std::string root, real;
  std::string now;
  AssignRoot(&now);
  if (now != root || real.empty()) {
    char buffer[PATH_MAX];
    root = now;
    real = realpath(root.c_str(), buffer) != nullptr ? buffer : "";
    if (real.empty()) return false;  // nothing lies in a root that does not exist
  }
  const size_t n = real.size();
  return std::strncmp(resolved, real.c_str(), n) == 0 && (resolved[n] == '\0' || resolved[n] == '/' || real == "/");
}

}  // namespace

DWORD WriteOutsideRoot(const std::string& host, bool throughFile) {
  char resolved[PATH_MAX];
  if (throughFile) {
    if (realpath(host.c_str(), resolved) != nullptr) return InsideRoot(resolved) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    struct stat st;
    if (lstat(host.c_str(), &st) == 0) return ERROR_ACCESS_DENIED;  // a link leading nowhere
  }
  if (realpath(fs::DirOf(host).c_str(), resolved) == nullptr) return ERROR_SUCCESS;
  return InsideRoot(resolved) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

bool IsLinkOutOfRoot(const std::string& host) {
  struct stat st;
  if (lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  char resolved[PATH_MAX];
  return realpath(host.c_str(), resolved) == nullptr || !InsideRoot(resolved);
}

bool ReplaceHostFile(const std::string& hostPath, std::string_view bytes, DWORD* error, bool sync) {
  std::lock_guard<std::recursive_mutex> g(fs::Lock());
  // The new file is renamed into the folder: a link leading out of the machine is replaced by it,
  // never written through.
  if (const DWORD outside = WriteOutsideRoot(hostPath, false)) {
    *error = outside;
    return false;
  }
  struct stat st;
  bool exists = !IsLinkOutOfRoot(hostPath) && stat(hostPath.c_str(), &st) == 0;
  mode_t mode = 0666;
  if (exists) {
    // Rewriting a file is writing its data, as an open for writing would be.
    if (S_ISDIR(st.st_mode) || fs::IsReadOnlyMode(st) || !fs::CallerMay(hostPath, FILE_WRITE_DATA)) {
      *error = ERROR_ACCESS_DENIED;
      return false;
    }
    if (fs::ShareConflictLocked(hostPath, st, FILE_WRITE_DATA, FILE_SHARE_READ)) {
      *error = ERROR_SHARING_VIOLATION;
      return false;
    }
    if (fs::SectionsLocked(fs::KeyOf(st)) > 0) {
      *error = ERROR_USER_MAPPED_FILE;
      return false;
    }
    mode = st.st_mode & 07777;
  } else {
    struct stat ds;
    std::string dir = fs::DirOf(hostPath);
    if (stat(dir.c_str(), &ds) != 0 || !S_ISDIR(ds.st_mode)) {
      *error = ERROR_PATH_NOT_FOUND;
      return false;
    }
    if (!fs::CallerMay(dir, FILE_ADD_FILE)) {
      *error = ERROR_ACCESS_DENIED;
      return false;
    }
  }
  // Written beside the file and renamed over it: a reader sees the old or the new contents,
  // never a half-written file.
  std::string tmp = fs::WriterSideFilePrefix(fs::DirOf(hostPath), "new") + "XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) {
    *error = HostError(errno, tmp);
    return false;
  }
  bool ok = WriteAllBytes(fd, bytes.data(), bytes.size());
  if (!ok) *error = errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
  if (ok && exists) fchmod(fd, mode);
  if (ok && !exists) {
    mode_t um = umask(0);
    umask(um);
    fchmod(fd, 0666 & ~um);
  }
  if (ok && sync && fsync(fd) != 0) {
    ok = false;
    *error = ERROR_WRITE_FAULT;
  }
  close(fd);
  if (ok && rename(tmp.c_str(), hostPath.c_str()) != 0) {
    ok = false;
    *error = HostError(errno, hostPath);
  }
  if (!ok) unlink(tmp.c_str());
  if (ok) NoteFileChange(hostPath);
  // A new file takes what its folder passes on, as one created by CreateFileW does.
  if (ok && !exists) fs::AssignNewSecurity(hostPath, nullptr, false);
  return ok;
}

}  // namespace wp

namespace {

using wp::fs::FileObject;

std::shared_ptr<FileObject> LookupFile(HANDLE h) {
  auto f = wp::Lookup<FileObject>(h, wp::Kind::File);
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

HANDLE Fail(DWORD err) {
  SetLastError(err);
  return INVALID_HANDLE_VALUE;
}

BOOL FailB(DWORD err) {
  SetLastError(err);
  return FALSE;
}

// Under Lock(): the handle of an open descriptor `fd` of `host`, which `st` describes. `changes`:
// the handle may change the file or refuses readers, which moves every cache of its contents.
HANDLE NewFileHandle(int fd, std::string host, const struct stat& st, DWORD access, DWORD share, bool deleteOnClose,
                     bool changes) {
  using namespace wp::fs;
  auto obj = std::make_shared<FileObject>();
  obj->fd = fd;
  obj->key = KeyOf(st);
  obj->access = access;
  obj->share = share;
  obj->opened = st;
  obj->isDir = S_ISDIR(st.st_mode);
  obj->deleteOnClose = deleteOnClose;
  obj->openId = RegisterOpenLocked(obj->key, access, share);
  if (changes) wp::NoteFileChange(host);
  obj->host = std::move(host);
  return wp::NewHandle(obj);
}

// An existing file opened only to read, under its name as spelt: the open itself tells whether
// the name exists so, with no look at the path before it. Null when it does not (a name spelt in
// another case, a folder ...): the caller maps the path and opens as for any other call.
HANDLE OpenAsSpelt(std::u16string_view name, DWORD access, DWORD share) {
  using namespace wp::fs;
  std::string host;
  DWORD err = 0;
  if (!wp::SpellPath(name, &host, &err)) return nullptr;
  std::lock_guard<std::recursive_mutex> g(Lock());
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // The change count is read before the look, so that a change made meanwhile moves it past the
  // count kept.
  uint64_t count = 0;
  const bool counted = wp::ReadChangeCount(host, &count);
  struct statx sx;
  struct stat st;
  if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
    wp::StatOfStatx(sx, &st);
  } else if (fstat(fd, &st) != 0) {
    close(fd);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  if (!CallerMay(host, access)) {
    close(fd);
    return Fail(ERROR_ACCESS_DENIED);
  }
  MarkShare(fd, access, share);
  if (ShareConflictFdLocked(fd, st, access, share)) {
    close(fd);
    return Fail(ERROR_SHARING_VIOLATION);
  }
  HANDLE h = NewFileHandle(fd, std::move(host), st, access, share, false, !(share & FILE_SHARE_READ));
  // With no one writing (its own rights and its sharing keep writers out), only a change of times
  // or modes, which moves the count, or one made behind the stand-in, looked for once a tick,
  // makes the open's facts old.
  auto f = wp::Lookup<FileObject>(h, wp::Kind::File);
  if (f && counted && !(share & FILE_SHARE_WRITE)) {
    f->openedCounted = true;
    f->openedCount = count;
    f->openedBorn = ToFileTime((sx.stx_mask & STATX_BTIME) ? timespec{static_cast<time_t>(sx.stx_btime.tv_sec),
                                                                       static_cast<long>(sx.stx_btime.tv_nsec)}
                                                            : st.st_mtim);
    f->openedTick = wp::CoarseTick();
  }
  SetLastError(ERROR_SUCCESS);
  return h;
}

HANDLE OpenFile(std::u16string_view name, DWORD desiredAccess, DWORD shareMode, DWORD disposition,
                DWORD flagsAndAttributes, const SECURITY_ATTRIBUTES* attributes) {
  using namespace wp::fs;
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) return Fail(ERROR_INVALID_PARAMETER);
  if (disposition == OPEN_EXISTING &&
      !(NormalizeAccess(desiredAccess) & (FILE_WRITE_DATA | FILE_APPEND_DATA)) &&
      !(flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE)) {
    if (HANDLE h = OpenAsSpelt(name, NormalizeAccess(desiredAccess),
                               shareMode & (FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE))) {
      return h;
    }
  }
  std::string host;
  DWORD err = 0;
  wp::MappedEntry entry;
  if (!wp::MapFilePath(name, &host, &err, nullptr, &entry)) return Fail(err);
  DWORD access = NormalizeAccess(desiredAccess);
  DWORD share = shareMode & (FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  const bool deleteOnClose = (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0;
  if (deleteOnClose) access |= 0x00010000u;
  const bool truncating = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  const bool writing = (access & (FILE_WRITE_DATA | FILE_APPEND_DATA)) != 0;
  DWORD newAttrs = flagsAndAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                         FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY |
                                         FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);

  std::lock_guard<std::recursive_mutex> g(Lock());
  // A file made anew in place of a link that leads out of the machine is made in the machine: the
  // link goes, what it led to stays as it was.
  if (disposition == CREATE_ALWAYS && wp::IsLinkOutOfRoot(host)) {
    if (wp::WriteOutsideRoot(host, false) != ERROR_SUCCESS || !CallerMay(DirOf(host), FILE_ADD_FILE))
      return Fail(ERROR_ACCESS_DENIED);
    if (unlink(host.c_str()) != 0) return Fail(wp::HostError(errno, host));
    wp::NoteFileChange(host);
  }
  struct stat st;
  // Opening what the mapping just saw needs no second look: should the file go or change before
  // the open below, that open fails or the fstat after it tells, as when it happens just after.
  // A call that may create or truncate looks again under the lock.
  const bool seen = entry.known && disposition == OPEN_EXISTING;
  if (seen) st = entry.st;
  const bool exists = seen || stat(host.c_str(), &st) == 0;
  int fd = -1;
  bool created = false;
  constexpr DWORD kWriteRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_ATTRIBUTES | FILE_WRITE_EA |
                                 kDeleteRight | WRITE_DAC | WRITE_OWNER;
  const bool mayCreate = !exists && disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING;
  if ((access & kWriteRights) || truncating || mayCreate) {
    if (const DWORD outside = wp::WriteOutsideRoot(host, true)) return Fail(outside);
  }
  // A non-administrator gets only what the path's list grants, and creates only where its folder
  // lets it add a file.
  if (exists ? !CallerMay(host, access | (truncating ? DWORD(FILE_WRITE_DATA) : 0))
             : (disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING && !CallerMay(DirOf(host), FILE_ADD_FILE)))
    return Fail(ERROR_ACCESS_DENIED);
  if (exists && S_ISDIR(st.st_mode)) {
    if (disposition == CREATE_NEW) return Fail(ERROR_FILE_EXISTS);
    if (!(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) || truncating || writing)
      return Fail(ERROR_ACCESS_DENIED);
    if (ShareConflictLocked(host, st, access, share)) return Fail(ERROR_SHARING_VIOLATION);
    fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } else if (exists) {
    if (disposition == CREATE_NEW) return Fail(ERROR_FILE_EXISTS);
    if (IsReadOnlyMode(st) && (writing || truncating || deleteOnClose)) return Fail(ERROR_ACCESS_DENIED);
    if (disposition == CREATE_ALWAYS) {
      // Overwriting a hidden or system file must name those attributes again.
      DWORD have = AttributesOf(host, st) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
      if ((have & newAttrs) != have) return Fail(ERROR_ACCESS_DENIED);
    }
    if (truncating && SectionsLocked(KeyOf(st)) > 0) return Fail(ERROR_USER_MAPPED_FILE);
    // The descriptor may allow more than the handle; every call checks the handle's rights.
    fd = open(host.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES && !writing && !truncating) fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      // Marked first and checked after, so that two processes opening at once cannot both
      // pass: at worst both see the other and fail.
      MarkShare(fd, access, share);
      if (ShareConflictFdLocked(fd, st, access, share)) {
        close(fd);
        return Fail(ERROR_SHARING_VIOLATION);
      }
    }
    if (fd >= 0 && truncating && ftruncate(fd, 0) != 0) {
      close(fd);
      return Fail(wp::HostError(errno, host));
    }
  } else {
    if (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING)
      return Fail(wp::HostError(ENOENT, host));
    fd = open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = fd >= 0;
    if (created) {
      MarkShare(fd, access, share);
      AssignNewSecurity(host, attributes, false);
    }
  }
  if (fd < 0) return Fail(wp::HostError(errno, host));
  if (fstat(fd, &st) != 0) {
    close(fd);
    return Fail(wp::HostError(errno, host));
  }
  if (created || disposition == CREATE_ALWAYS) {
    // New contents get archive plus the requested attributes; read-only takes effect after this
    // handle, which may still write.
    DWORD rec = newAttrs & ~FILE_ATTRIBUTE_READONLY;
    StoreRecord(host, rec ? static_cast<long long>(rec | FILE_ATTRIBUTE_ARCHIVE) : -1);
    if (newAttrs & FILE_ATTRIBUTE_READONLY) fchmod(fd, st.st_mode & 07555);
  }
  if (!(access & FILE_WRITE_DATA) && (access & FILE_APPEND_DATA)) fcntl(fd, F_SETFL, O_APPEND);

  // Caches of the file's contents hold while its change count stands: a handle that may change
  // the file, or whose sharing now refuses readers, moves it.
  HANDLE h = NewFileHandle(fd, host, st, access, share, deleteOnClose,
                           created || truncating || writing || !(share & FILE_SHARE_READ));
  SetLastError(exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                        : ERROR_SUCCESS);
  return h;
}

}  // namespace

namespace {
// The armed failure of WinplatFailFileWriteAt: counts file writes.
wp::ArmedFailure& TheFileWriteFailure() {
  static wp::ArmedFailure failure;
  return failure;
}
}  // namespace

WINPLAT_API void WinplatFailFileWriteAt(ULONGLONG n, DWORD error) { TheFileWriteFailure().Arm(n, error); }

WINPLAT_API HANDLE WINAPI CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                                      LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                                      DWORD dwFlagsAndAttributes, HANDLE) {
  if (!lpFileName) return Fail(ERROR_INVALID_PARAMETER);
  return OpenFile(wp::WView(lpFileName), dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes,
                  lpSecurityAttributes);
}

WINPLAT_API HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                                      LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                                      DWORD dwFlagsAndAttributes, HANDLE) {
  std::u16string name;
  if (!lpFileName || !wp::DecodeCodePage(CP_ACP, lpFileName, &name)) return Fail(ERROR_INVALID_PARAMETER);
  return OpenFile(name, dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes,
                  lpSecurityAttributes);
}

WINPLAT_API BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                                 LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  if (f->isDir) return FailB(ERROR_INVALID_FUNCTION);
  if (!(f->access & FILE_READ_DATA)) return FailB(ERROR_ACCESS_DENIED);
  if (!lpBuffer && nNumberOfBytesToRead) return FailB(ERROR_INVALID_USER_BUFFER);
  off_t pos = -1;
  if (lpOverlapped)
    pos = static_cast<off_t>((static_cast<uint64_t>(lpOverlapped->u.s.OffsetHigh) << 32) | lpOverlapped->u.s.Offset);
  DWORD got = 0;
  char* out = static_cast<char*>(lpBuffer);
  while (got < nNumberOfBytesToRead) {
    ssize_t n = pos >= 0 ? pread(f->fd, out + got, nNumberOfBytesToRead - got, pos + got)
                         : read(f->fd, out + got, nNumberOfBytesToRead - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FailB(ERROR_READ_FAULT);
    if (n == 0) break;
    got += static_cast<DWORD>(n);
  }
  if (pos >= 0) lseek(f->fd, pos + got, SEEK_SET);
  if (lpOverlapped) lpOverlapped->InternalHigh = got;
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = got;
  return TRUE;
}

WINPLAT_API BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                                  LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  if (f->isDir) return FailB(ERROR_INVALID_FUNCTION);
  if (!(f->access & (FILE_WRITE_DATA | FILE_APPEND_DATA))) return FailB(ERROR_ACCESS_DENIED);
  if (!lpBuffer && nNumberOfBytesToWrite) return FailB(ERROR_INVALID_USER_BUFFER);
  if (const DWORD armed = TheFileWriteFailure().Next()) return FailB(armed);
  off_t pos = -1;
  if (lpOverlapped && (f->access & FILE_WRITE_DATA))
    pos = static_cast<off_t>((static_cast<uint64_t>(lpOverlapped->u.s.OffsetHigh) << 32) | lpOverlapped->u.s.Offset);
  DWORD put = 0;
  const char* in = static_cast<const char*>(lpBuffer);
  while (put < nNumberOfBytesToWrite) {
    ssize_t n = pos >= 0 ? pwrite(f->fd, in + put, nNumberOfBytesToWrite - put, pos + put)
                         : write(f->fd, in + put, nNumberOfBytesToWrite - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = put;
      return FailB(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
    }
    put += static_cast<DWORD>(n);
  }
  if (pos >= 0) lseek(f->fd, pos + put, SEEK_SET);
  if (put) wp::NoteFileChange(f->host);
  if (lpOverlapped) lpOverlapped->InternalHigh = put;
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = put;
  return TRUE;
}

namespace {
// Moves the pointer; false with the Win32 error.
bool Seek(const FileObject& f, int64_t distance, DWORD method, int64_t* newPos, DWORD* error) {
  int64_t base;
  if (method == FILE_BEGIN) {
    base = 0;
  } else if (method == FILE_CURRENT) {
    base = lseek(f.fd, 0, SEEK_CUR);
  } else if (method == FILE_END) {
    struct stat st;
    base = fstat(f.fd, &st) == 0 ? st.st_size : -1;
  } else {
    *error = ERROR_INVALID_PARAMETER;
    return false;
  }
  if (base < 0) {
    *error = ERROR_INVALID_FUNCTION;
    return false;
  }
  if ((distance > 0 && base > INT64_MAX - distance)) {
    *error = ERROR_INVALID_PARAMETER;
    return false;
  }
  int64_t target = base + distance;
  if (target < 0) {
    *error = ERROR_NEGATIVE_SEEK;
    return false;
  }
  if (lseek(f.fd, target, SEEK_SET) < 0) {
    *error = ERROR_INVALID_PARAMETER;
    return false;
  }
  *newPos = target;
  return true;
}
}  // namespace

WINPLAT_API DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                                        DWORD dwMoveMethod) {
  auto f = LookupFile(hFile);
  if (!f) return INVALID_SET_FILE_POINTER;
  int64_t distance = lpDistanceToMoveHigh
                         ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                                                static_cast<uint32_t>(lDistanceToMove))
                         : static_cast<int64_t>(lDistanceToMove);
  int64_t pos = 0;
  DWORD err = 0;
  if (!lpDistanceToMoveHigh) {
    // Without a high part the result must fit in 32 bits: check before moving.
    int64_t probe;
    int64_t cur = lseek(f->fd, 0, SEEK_CUR);
    if (!Seek(*f, distance, dwMoveMethod, &probe, &err)) {
      SetLastError(err);
      return INVALID_SET_FILE_POINTER;
    }
    if (probe >= static_cast<int64_t>(INVALID_SET_FILE_POINTER)) {
      lseek(f->fd, cur, SEEK_SET);
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_SET_FILE_POINTER;
    }
    pos = probe;
  } else if (!Seek(*f, distance, dwMoveMethod, &pos, &err)) {
    SetLastError(err);
    return INVALID_SET_FILE_POINTER;
  }
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<uint64_t>(pos) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(pos);
}

WINPLAT_API BOOL WINAPI SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove,
                                         PLARGE_INTEGER lpNewFilePointer, DWORD dwMoveMethod) {
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  int64_t pos = 0;
  DWORD err = 0;
  if (!Seek(*f, liDistanceToMove.QuadPart, dwMoveMethod, &pos, &err)) return FailB(err);
  if (lpNewFilePointer) lpNewFilePointer->QuadPart = pos;
  return TRUE;
}

WINPLAT_API BOOL WINAPI SetEndOfFile(HANDLE hFile) {
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  if (f->isDir || !(f->access & FILE_WRITE_DATA)) return FailB(ERROR_ACCESS_DENIED);
  std::lock_guard<std::recursive_mutex> g(wp::fs::Lock());
  off_t pos = lseek(f->fd, 0, SEEK_CUR);
  struct stat st;
  if (pos < 0 || fstat(f->fd, &st) != 0) return FailB(ERROR_INVALID_FUNCTION);
  // Cutting a mapped file would pull pages from under its views.
  if (pos < st.st_size && wp::fs::SectionsLocked(f->key) > 0) return FailB(ERROR_USER_MAPPED_FILE);
  if (ftruncate(f->fd, pos) != 0) return FailB(errno == ENOSPC || errno == EFBIG ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
  wp::NoteFileChange(f->host);
  return TRUE;
}

WINPLAT_API BOOL WINAPI FlushFileBuffers(HANDLE hFile) {
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  if (!(f->access & (FILE_WRITE_DATA | FILE_APPEND_DATA))) return FailB(ERROR_ACCESS_DENIED);
  if (fsync(f->fd) != 0) return FailB(ERROR_WRITE_FAULT);
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  if (!lpFileSize) return FailB(ERROR_INVALID_PARAMETER);
  struct stat st;
  if (fstat(f->fd, &st) != 0) return FailB(ERROR_INVALID_FUNCTION);
  lpFileSize->QuadPart = S_ISDIR(st.st_mode) ? 0 : st.st_size;
  return TRUE;
}

WINPLAT_API DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(hFile, &size)) return INVALID_FILE_SIZE;
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(size.QuadPart) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size.QuadPart);
}

WINPLAT_API BOOL WINAPI GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime,
                                    LPFILETIME lpLastWriteTime) {
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  struct stat st;
  if (fstat(f->fd, &st) != 0) return FailB(ERROR_INVALID_FUNCTION);
  if (lpCreationTime) wp::fs::PutFileTime(wp::fs::CreationTime(f->fd, f->host, st), lpCreationTime);
  wp::fs::PutFileTime(wp::fs::ToFileTime(st.st_atim), lpLastAccessTime);
  wp::fs::PutFileTime(wp::fs::ToFileTime(st.st_mtim), lpLastWriteTime);
  return TRUE;
}

WINPLAT_API BOOL WINAPI SetFileTime(HANDLE hFile, const FILETIME*, const FILETIME* lpLastAccessTime,
                                    const FILETIME* lpLastWriteTime) {
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  if (!(f->access & FILE_WRITE_ATTRIBUTES)) return FailB(ERROR_ACCESS_DENIED);
  // A zero time, or all ones, leaves that time as it is.
  auto pick = [](const FILETIME* ft) {
    struct timespec ts{0, UTIME_OMIT};
    if (ft) {
      uint64_t v = wp::fs::GetFileTimeValue(*ft);
      if (v != 0 && v != UINT64_MAX) ts = wp::fs::FromFileTime(v);
    }
    return ts;
  };
  struct timespec times[2] = {pick(lpLastAccessTime), pick(lpLastWriteTime)};
  if (futimens(f->fd, times) != 0) return FailB(ERROR_ACCESS_DENIED);
  wp::NoteFileChange(f->host);
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation) {
  auto f = LookupFile(hFile);
  if (!f) return FALSE;
  if (!lpFileInformation) return FailB(ERROR_INVALID_PARAMETER);
  // One look gives the file's facts and, where the file system keeps it, its birth time; none
  // while the open's facts still hold.
  struct stat st;
  struct statx sx;
  uint64_t born;
  uint64_t count = 0;
  if (f->openedCounted && f->openedTick == wp::CoarseTick() && wp::ReadChangeCount(f->host, &count) &&
      count == f->openedCount) {
    st = f->opened;
    born = f->openedBorn;
  } else if (statx(f->fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
    wp::StatOfStatx(sx, &st);
    born = (sx.stx_mask & STATX_BTIME)
               ? wp::fs::ToFileTime({static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)})
               : wp::fs::ToFileTime(st.st_mtim);
  } else if (fstat(f->fd, &st) == 0) {
    born = wp::fs::CreationTime(f->fd, f->host, st);
  } else {
    return FailB(ERROR_INVALID_FUNCTION);
  }
  BY_HANDLE_FILE_INFORMATION& i = *lpFileInformation;
  std::memset(&i, 0, sizeof i);
  i.dwFileAttributes = wp::fs::AttributesOf(f->host, st);
  wp::fs::PutFileTime(born, &i.ftCreationTime);
  wp::fs::PutFileTime(wp::fs::ToFileTime(st.st_atim), &i.ftLastAccessTime);
  wp::fs::PutFileTime(wp::fs::ToFileTime(st.st_mtim), &i.ftLastWriteTime);
  i.dwVolumeSerialNumber = static_cast<DWORD>(st.st_dev);
  uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  i.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  i.nFileSizeLow = static_cast<DWORD>(size);
  i.nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
  i.nFileIndexHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_ino) >> 32);
  i.nFileIndexLow = static_cast<DWORD>(st.st_ino);
  return TRUE;
}

WINPLAT_API ULONGLONG WinplatStandardFolderChecks(void) {
  return wp::g_standardFolderChecks.load(std::memory_order_relaxed);
}
