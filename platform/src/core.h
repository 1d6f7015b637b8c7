// Internals shared by every area of the stand-in OS: the machine root and its settings
// (core_machine.cpp), Windows path mapping (core_paths.cpp), UTF-16 conversion (core_utf8.cpp) and
// the kernel handle table (core_handles.cpp). Not visible to drivers.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "winplat/types.h"

namespace wp {

// Host folder that holds the machine's state: $WINPLAT_ROOT, else /tmp/winplat-<uid>.
// Read on every call, so a test may point the process at a fresh root.
std::string Root();
// Root() into *out, reusing its storage: for checks made on every call.
void AssignRoot(std::string* out);

// One version of a file as stat sees it, for caches of files that other processes may change.
struct FileVersion {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtimeNs = 0;
  int64_t ctimeNs = 0;
  bool settled = false;  // changed long enough ago that a later change must show in its times
};
FileVersion VersionOf(const struct stat& st);
FileVersion FileVersionOf(const std::string& hostPath);  // a missing file is a version too
// True when what was read at `cached` still stands for the file now at `current`; a version
// that had not settled never matches, so its file is read again.
bool SameSettledVersion(const FileVersion& cached, const FileVersion& current);

// A stamp of what was under watch when a cache was filled: the file at a host path and each
// folder on its way (core_watch.cpp). Fill the cache after arming the stamp, so that a change
// during the fill shows at the next check.
struct WatchStamp {
  static constexpr size_t kMaxWatches = 24;  // folders on a path and the file
  static constexpr uint8_t kSelfOnly = 0xFF;
  uint64_t epoch = 0;  // 0: nothing is watched, the stamp never holds
  uint64_t since = 0;
  size_t count = 0;
  int watches[kMaxWatches];
  uint8_t groups[kMaxWatches];  // per watch: the group of the next name on the way, or kSelfOnly
};
// Empties the stamp and takes the current time of the watch.
void StartWatch(WatchStamp* stamp);
// Adds the path (which need not exist: then the folder it would be made in) to the stamp. False,
// and a stamp that never holds, when the path cannot be watched.
bool AddWatch(const std::string& hostPath, WatchStamp* stamp);
// True when nothing under watch in the stamp changed since it was started. One read of the
// kernel's notice queue; no path is looked up.
bool WatchUnchanged(const WatchStamp& stamp);

// Change counters of files under the machine root, shared by the machine's processes
// (core_changes.cpp). A writer through the stand-in notes each file it changed before its call
// returns; a cache of the file that kept the count it read before looking at the file holds while
// the count stands. No counter sees a change made outside the stand-in: caches look at their file
// too, once a tick of the coarse clock. False when the counters cannot be mapped: look every time.
bool ReadChangeCount(std::string_view hostPath, uint64_t* count);
// Bumps the file's counter; answers its count after the bump (0 when there are no counters).
uint64_t NoteFileChange(std::string_view hostPath);
// A folder was moved or removed: every file's count moves.
void NoteTreeChange();
// How many changes this process noted through the two calls above: a memo of what is absent from
// the machine holds while it stands (and the tick of the coarse clock it was made in).
uint64_t ProcessFileChanges();

// UTF-16 <-> UTF-8. Unpaired surrogates and invalid bytes become U+FFFD.
std::string ToUtf8(std::u16string_view s);
std::u16string FromUtf8(std::string_view s);
// Length of a NUL-terminated UTF-16 string (0 for null).
size_t WLen(const WCHAR* s);
inline std::u16string_view WView(const WCHAR* s) { return s ? std::u16string_view(s, WLen(s)) : std::u16string_view(); }

// ASCII/Latin-1 case folding as the file system and registry compare names.
char16_t FoldChar(char16_t c);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
bool EqualNoCase8(std::string_view a, std::string_view b);

// The two separators Windows accepts in a path.
inline bool IsPathSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The process's current Windows directory (default "C:\Windows\System32").
std::u16string CurrentDirectory();
void SetCurrentDirectoryPath(std::u16string_view dir);

// Canonical Windows form of a path: drive letter upper-case, separators '\', "." and ".."
// resolved (never above the drive root), relative paths joined to the current directory.
// Returns false (and sets *error to a Win32 code) for an empty or malformed path.
bool CanonicalWindowsPath(std::u16string_view path, std::u16string* out, DWORD* error);
// The "\\?\" forms a path may take: none, a drive path ("\\?\C:\..."), a share
// ("\\?\UNC\server\share..."), or any other (refused: ERROR_INVALID_NAME).
enum class LongPathForm { kNone, kDrive, kShare, kRefused };
LongPathForm LongPathFormOf(std::u16string_view path);

// Maps a Windows path to a host path under the machine root: "C:\A\b.txt" -> "<root>/C/A/b.txt".
// Each existing component is matched case-insensitively; missing ones keep the given spelling.
// Every drive letter is a folder under the root: no Windows path reaches a host file outside it.
// *exact (may be null) tells that the path exists spelled as given, so that the mapping holds
// while nothing on its way moves. *entry (may be null) receives what the mapping learnt of the
// file itself: when it is no symbolic link, its stat() and birth time as of the mapping, which
// spares the caller a second look.
struct MappedEntry {
  bool known = false;
  struct stat st{};
  bool bornKnown = false;
  struct timespec born{};  // when bornKnown: the birth time the file system keeps
};
bool MapPath(std::u16string_view winPath, std::string* hostPath, DWORD* error, bool* exact = nullptr,
             MappedEntry* entry = nullptr);
// The stat() record of what one statx() told.
void StatOfStatx(const struct statx& sx, struct stat* st);
// Writes all `n` bytes to `fd`, going on after a partial or interrupted write; false, with errno
// set, when a write fails or makes no progress.
bool WriteAllBytes(int fd, const void* bytes, size_t n);
// The host path a Windows path names when every component exists spelled as given, without a
// look: a caller that opens it at once learns from the open whether it does (when not, MapPath
// finds the spelling that does). False only for a malformed path.
bool SpellPath(std::u16string_view winPath, std::string* hostPath, DWORD* error);
// The reverse: a host path under the root gives its Windows path; any other path has none
// (false).
bool UnmapPath(std::string_view hostPath, std::u16string* winPath);

// Machine settings kept in "<root>/machine.conf" as key=value lines (administrator, acp,
// terminal_server, os_version, product_type, user_name, lcid ...). Missing keys give def. The
// file is parsed again only when it changed (in this process or another).
std::string MachineSetting(std::string_view key, std::string_view def);
long MachineSettingInt(std::string_view key, long def);
bool SetMachineSetting(std::string_view key, std::string_view value);
// The drive the Windows folder lies on: the machine setting "windows_drive", one letter (default
// and for anything else "C"), as "D:". The system folder and the spooler's stay on C:.
std::u16string WindowsDrive();
// The Windows folder, "<drive>:\Windows".
std::u16string WindowsFolder();

// Kernel objects behind HANDLEs. Handles are small numbers registered in a table, so a stale or
// forged handle is refused instead of dereferenced. Objects live while a handle refers to them.
// GDI objects (Kind::Gdi) and the window manager's icons and cursors (Kind::Icon) sit in the
// same table under numbers of their own range; Kind::Any matches every kernel object and never
// one of those.
enum class Kind : uint32_t { Any = 0, File, Mutex, Mapping, Find, Event, Printer, Other, Gdi, Icon, Process, Thread };
struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
};
HANDLE NewHandle(std::shared_ptr<Object> obj);
std::shared_ptr<Object> LookupHandle(HANDLE h, Kind kind);
template <class T>
std::shared_ptr<T> Lookup(HANDLE h, Kind kind) {
  return std::static_pointer_cast<T>(LookupHandle(h, kind));
}
// Removes the handle; false when it is not a live handle of that kind.
bool CloseObjectHandle(HANDLE h, Kind kind);

}  // namespace wp

namespace wp {
// The armed allocation failure that tests set through WinplatFailAllocationAt: every allocation
// family of the stand-in (Global and Local blocks, heap blocks, virtual blocks, task memory,
// engine bitmaps and surfaces, palettes, brush realizations) counts one call here and fails when
// this answers true.
bool AllocationRefused();
// Live counts that only one family's file knows.
ULONGLONG VirtualBlocksLive();
ULONGLONG TaskMemoryBlocksLive();
namespace ddi {
void CountEngineAllocations(ULONGLONG* surfaces, ULONGLONG* palettes, ULONGLONG* brushRealizations);
}
// The machine clock. Tests may freeze it and move it by hand (WinplatSetClock ...); then the
// tick count and the wall-clock time both follow the hooked value.
uint64_t TickMs();                        // milliseconds since start-up
// Freezes the clock at the current tick unless a test already did: from then on it moves only
// when advanced (the window manager's timers run on this virtual time).
void FreezeClock();
void WallTime(SYSTEMTIME* st, bool utc);  // current date and time
}  // namespace wp
