// File-system services that other areas of the stand-in share (INI files read and replace
// whole files through them, so share modes and read-only files behave as for CreateFileW).
#pragma once

#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core.h"
#include "winplat/types.h"

namespace wp {

// MapPath for the file calls: the machine's standard folders (C:\Windows, C:\Windows\System32,
// C:\Windows\Temp) exist first, as on any installed Windows.
bool MapFilePath(std::u16string_view winPath, std::string* hostPath, DWORD* error, bool* exact = nullptr,
                 MappedEntry* entry = nullptr);
// Adds to the stamp what MapFilePath makes: a stamp with it holds while those folders stand.
bool AddStandardFoldersWatch(const std::string& root, WatchStamp* stamp);
// Tells MapFilePath that this process removed or moved a folder, which may be a standard one.
void NoteFolderChange();

// Win32 error for a failed host call on path (ENOENT tells a missing file from a missing folder).
DWORD HostError(int err, const std::string& hostPath);

// Reads a whole file as an open with GENERIC_READ and full sharing would: false with *error
// (ERROR_FILE_NOT_FOUND, ERROR_SHARING_VIOLATION ...).
bool ReadWholeHostFile(const std::string& hostPath, std::string* bytes, DWORD* error);
// The same for a cache of the file's contents: checked and opened alike, but the bytes are read
// only when the file is no longer at `known` (null: always). *current receives the version read
// (before the bytes, so a change while reading shows as a newer version); *unchanged tells that
// nothing was read because the cache still holds.
// An open file kept by a cache of its contents, so that each use can still ask whether another
// handle's sharing forbids reading it now, as an open would. Closed with the object.
class HeldHostFile {
 public:
  HeldHostFile() = default;
  ~HeldHostFile() { Reset(-1, {}); }
  HeldHostFile(const HeldHostFile&) = delete;
  HeldHostFile& operator=(const HeldHostFile&) = delete;
  void Reset(int fd, const struct stat& st);
  // True when an open for reading with full sharing would now fail for sharing.
  bool ReadConflict() const;

 private:
  int fd_ = -1;
  struct stat st_ {};
};

// `keep` (may be null) receives the open file when the read succeeds.
bool ReadHostFileUnlessAt(const std::string& hostPath, const FileVersion* known, FileVersion* current,
                          std::string* bytes, bool* unchanged, DWORD* error, HeldHostFile* keep = nullptr);

// Replaces a file's contents in one step (a new file renamed over the old one, keeping its mode
// and attributes), as an open with GENERIC_WRITE and read sharing would be allowed to:
// ERROR_PATH_NOT_FOUND for a missing folder, ERROR_ACCESS_DENIED for a read-only file or where
// the access list refuses the caller (write data on the file; add-file on the folder for a new
// one, which then takes what the folder passes on), ERROR_SHARING_VIOLATION, ERROR_USER_MAPPED_FILE.
// Without `sync` the new bytes are not forced to the disk before the rename (other processes
// and a killed writer still see the old or the new file whole).
bool ReplaceHostFile(const std::string& hostPath, std::string_view bytes, DWORD* error, bool sync = true);

// No write leaves the machine root, whatever links lie on its way (a copied machine, a folder
// linked by its user): ERROR_ACCESS_DENIED when a write would reach outside, else ERROR_SUCCESS.
// `throughFile`: the file itself is written (its data, mode or list), so the path is followed
// through every link, a link that leads nowhere counting as outside (a creating open would make
// its target); otherwise only the entry in its folder changes (create, remove, rename, replace),
// so the folder is followed. A path whose folder does not exist passes: the call fails on its own.
// Reads may follow links anywhere.
DWORD WriteOutsideRoot(const std::string& host, bool throughFile);
// Whether the path names a link (its last component) that leads out of the machine root or
// nowhere: a call that replaces the file replaces such a link, never what it leads to.
bool IsLinkOutOfRoot(const std::string& host);

}  // namespace wp

// ---- Internals of the file area (files*.cpp only) ----
namespace wp::fs {

// Host files of the stand-in's own that share folders with Windows files; listings skip them.
inline constexpr std::string_view kSidePrefix = ".winplat-";
// The DELETE access right, as open handles record it.
inline constexpr DWORD kDeleteRight = 0x00010000u;
inline bool IsSideFile(std::string_view name) { return name.substr(0, kSidePrefix.size()) == kSidePrefix; }
// The prefix of a writer's temporary side file in `dir` ("<dir>/.winplat-<what>-<pid>-"): the
// writer's process id lets a later writer tell a leftover of a killed one from one in use.
std::string WriterSideFilePrefix(const std::string& dir, std::string_view what);
// Removes the temporary side files in `dir` whose writer no longer runs (called with the folder's
// lock held, so no writer of this machine is between its write and its rename).
void RemoveLeftoversOfDeadWriters(const std::string& dir);

// Guards the open-file table, the attribute records and compound operations. Recursive, as
// dropping the last reference to a file object re-enters it.
std::recursive_mutex& Lock();

struct InodeKey {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator<(const InodeKey& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};
inline InodeKey KeyOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// Rights in their specific form (GENERIC_* expanded).
DWORD NormalizeAccess(DWORD access);
// Under Lock(): whether a new use (access, share) of the file at host conflicts with the
// handles open on it, in this process or (through marks on the file) in another.
bool ShareConflictLocked(const std::string& host, const struct stat& st, DWORD access, DWORD share);
// The same test through a descriptor of the file that holds no marks of its own.
bool ShareConflictFdLocked(int fd, const struct stat& st, DWORD access, DWORD share);
// Marks a handle's use on its descriptor so that other processes see it; the marks go when
// the descriptor is closed.
void MarkShare(int fd, DWORD access, DWORD share);
// Under Lock(): records a new handle's use of the file; returns its id for removal.
uint64_t RegisterOpenLocked(const InodeKey& key, DWORD access, DWORD share);
// Under Lock(): live mappings of the file (it may then not be cut).
int SectionsLocked(const InodeKey& key);
void AddSectionLocked(const InodeKey& key, int delta);

struct FileObject : Object {
  FileObject() : Object(Kind::File) {}
  ~FileObject() override;
  int fd = -1;
  std::string host;
  InodeKey key;
  uint64_t openId = 0;
  DWORD access = 0;  // normalised rights
  bool isDir = false;
  bool deleteOnClose = false;
  DWORD share = 0;        // the sharing it was opened with
  struct stat opened {};  // the file as the open found it
  // For a handle that writes nothing and lets no one write (see OpenAsSpelt): the file's birth time
  // and its change count as the open found them, and the tick of the coarse clock of that look.
  // While the count and the tick stand, `opened` is still the file's state.
  bool openedCounted = false;
  uint64_t openedCount = 0;
  uint64_t openedBorn = 0;
  int64_t openedTick = -1;
};

// Attributes of a host file: read-only from the owner-write bit (folders: from the record),
// the rest from the folder's side record; FILE_ATTRIBUTE_NORMAL when none.
DWORD AttributesOf(const std::string& host, const struct stat& st);
// Sets the settable attributes; false with *error.
bool SetAttributes(const std::string& host, DWORD attrs, DWORD* error);
// Side-record upkeep when a file is created, removed or renamed. attrs < 0 removes the record.
void StoreRecord(const std::string& host, long long attrs);
void MoveRecord(const std::string& from, const std::string& to);
long long RecordOf(const std::string& host);  // -1 when none

bool IsReadOnlyMode(const struct stat& st);
uint64_t ToFileTime(const struct timespec& ts);
struct timespec FromFileTime(uint64_t ft);
uint64_t CreationTime(int fd, const std::string& host, const struct stat& st);
inline void PutFileTime(uint64_t v, FILETIME* ft) {
  if (!ft) return;
  ft->dwLowDateTime = static_cast<DWORD>(v);
  ft->dwHighDateTime = static_cast<DWORD>(v >> 32);
}
inline uint64_t GetFileTimeValue(const FILETIME& ft) {
  return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// Access lists (files_security.cpp). A path's list is kept in its folder's side record, by name.
// A new path gets the list of its security attributes, else what its folder passes on.
void AssignNewSecurity(const std::string& host, const SECURITY_ATTRIBUTES* attributes, bool container);
std::vector<BYTE> SecurityOf(const std::string& host);  // empty: never given a list
void DropSecurity(const std::string& host);
// Replaces a path's stored descriptor (SetFileSecurityW).
void ReplaceSecurity(const std::string& host, std::vector<BYTE> bytes);
void MoveSecurity(const std::string& from, const std::string& to);
// Whether the calling thread may use the path with `access` (specific rights): an administrator
// always, anyone where the path has no list, else what the list grants.
bool CallerMay(const std::string& host, DWORD access);
// Whether the caller may remove the path from its folder: delete on the path, or delete-child on
// the folder (a delete, a move away, a replaced target).
bool CallerMayRemove(const std::string& host);

std::string DirOf(const std::string& host);
std::string NameOf(const std::string& host);
// Copies the bytes of one open host file to another; false with errno set.
bool CopyBytes(int from, int to);

}  // namespace wp::fs
