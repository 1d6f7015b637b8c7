// Files by name: attributes, folders, deleting, copying and moving, folder listings, and the
// path calls (full path, current, system, Windows and temporary folders, temporary names).
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "codepage_private.h"
#include "files_private.h"
#include <windows.h>

namespace {

namespace fs = wp::fs;

// Whether a handle open on the entry keeps it from being removed or moved: both ask for delete
// access while sharing everything. Called under the file-system lock.
bool RemovalBlocked(const std::string& host, const struct stat& st) {
  return fs::ShareConflictLocked(host, st, fs::kDeleteRight, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

// Sets the last error and returns FALSE, so a failed check can report its reason and leave in one
// statement.
BOOL FailB(DWORD err) {
  SetLastError(err);
  return FALSE;
}

// Maps a name given by a caller; false with the last error set.
bool MapArg(LPCWSTR name, std::string* host, wp::MappedEntry* entry = nullptr) {
  DWORD err = 0;
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!wp::MapFilePath(wp::WView(name), host, &err, nullptr, entry)) {
    SetLastError(err);
    return false;
  }
  return true;
}

// Follows symbolic links, so a caller sees the file a link leads to. The calls that remove or
// rename an entry use lstat instead, because they act on the link itself.
bool StatArg(const std::string& host, struct stat* st) {
  if (stat(host.c_str(), st) == 0) return true;
  SetLastError(wp::HostError(errno, host));
  return false;
}

// A path that cannot be examined counts as no folder, and the last error is left alone so that the
// caller chooses what to report.
bool IsDir(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Buffer protocol of the path calls.
DWORD CopyOut(std::u16string_view s, LPWSTR buf, DWORD size) {
  // A result above the text length means nothing was written. The 16 characters of
  // "C:\Windows\Temp\" need size 17: with 17 the call returns 16, with 16 it returns 17, the room
  // needed including the terminator. GetFullPathNameW relies on this difference to tell whether
  // its buffer was filled.
  if (!buf || size < s.size() + 1) return static_cast<DWORD>(s.size() + 1);
  std::memcpy(buf, s.data(), s.size() * sizeof(WCHAR));
  buf[s.size()] = 0;
  return static_cast<DWORD>(s.size());
}

// Names in a folder other than the stand-in's own side files.
bool ListFolder(const std::string& dir, std::vector<std::string>* names) {
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    std::string_view n = e->d_name;
    // Hiding side files here keeps them out of listings and lets RemoveDirectoryW treat a folder
    // that holds nothing else as empty.
    if (n == "." || n == ".." || fs::IsSideFile(n)) continue;
    names->emplace_back(n);
  }
  closedir(d);
  return true;
}

// Windows wildcard match without case: '*' any run, '?' one character.
bool WildMatch(std::u16string_view pat, std::u16string_view name) {
  // Only the latest '*' is remembered: starP is its place in the pattern and starN the point in
  // the name up to which it has matched. Returning to an earlier '*' is not needed, since the
  // later one can absorb whatever the earlier one would have.
  size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && pat[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pat.size() && (pat[p] == u'?' || wp::FoldChar(pat[p]) == wp::FoldChar(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::u16string_view::npos) {
      // On a mismatch the last '*' takes one more character and matching resumes just after it.
      // With "a*c" and "abcc", the star first tries "", then "b", then "bc", after which the final
      // 'c' matches and both strings end together.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == u'*') ++p;
  // The name is used up here, so trailing stars match nothing, and anything else left in the
  // pattern means no match.
  return p == pat.size();
}

}  // namespace

WINPLAT_API DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName) {
  std::string host;
  struct stat st;
  // Both helpers set the last error themselves, and the second runs only if the first has produced
  // a host path.
  if (!MapArg(lpFileName, &host) || !StatArg(host, &st)) return INVALID_FILE_ATTRIBUTES;
  return fs::AttributesOf(host, st);
}

WINPLAT_API BOOL WINAPI SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
  std::string host;
  if (!MapArg(lpFileName, &host)) return FALSE;
  DWORD err = 0;
  {
    // The lock covers only the checks in this block and is released before SetAttributes is
    // called. A name that does not exist passes the rights check, which leaves SetAttributes to
    // report it.
    std::lock_guard<std::recursive_mutex> g(fs::Lock());
    if (const DWORD outside = wp::WriteOutsideRoot(host, true)) return FailB(outside);
    struct stat st;
    if (stat(host.c_str(), &st) == 0 && !fs::CallerMay(host, FILE_WRITE_ATTRIBUTES)) return FailB(ERROR_ACCESS_DENIED);
  }
  if (!fs::SetAttributes(host, dwFileAttributes, &err)) return FailB(err);
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId,
                                             LPVOID lpFileInformation) {
  if (fInfoLevelId != GetFileExInfoStandard) return FailB(ERROR_INVALID_LEVEL);
  if (!lpFileInformation) return FailB(ERROR_INVALID_PARAMETER);
  std::string host;
  struct stat st;
  wp::MappedEntry entry;
  if (!MapArg(lpFileName, &host, &entry)) return FALSE;
  // When the mapping has already examined the file, its stat result is reused in place of a second
  // look; otherwise StatArg fetches one and sets the last error on failure.
  if (entry.known) {
    st = entry.st;
  } else if (!StatArg(host, &st)) {
    return FALSE;
  }
  auto* d = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
  std::memset(d, 0, sizeof *d);
  d->dwFileAttributes = fs::AttributesOf(host, st);
  // The mapping's look at the file may have brought its birth time already.
  const uint64_t created = entry.known && entry.bornKnown ? fs::ToFileTime(entry.born) : fs::CreationTime(-1, host, st);
  fs::PutFileTime(created, &d->ftCreationTime);
  fs::PutFileTime(fs::ToFileTime(st.st_atim), &d->ftLastAccessTime);
  fs::PutFileTime(fs::ToFileTime(st.st_mtim), &d->ftLastWriteTime);
  // A folder reports size 0 whatever the host says. The size is then split into two 32-bit halves:
  // 5 GiB is 0x140000000, so the high part is 1 and the low part 0x40000000.
  uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  d->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  d->nFileSizeLow = static_cast<DWORD>(size);
  return TRUE;
}

WINPLAT_API BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes) {
  std::string host;
  if (!MapArg(lpPathName, &host)) return FALSE;
  std::lock_guard<std::recursive_mutex> g(fs::Lock());
  if (const DWORD outside = wp::WriteOutsideRoot(host, false)) return FailB(outside);
  // The right is checked on the parent, because the new folder has no security of its own yet.
  if (!fs::CallerMay(fs::DirOf(host), FILE_ADD_SUBDIRECTORY)) return FailB(ERROR_ACCESS_DENIED);
  if (mkdir(host.c_str(), 0777) != 0) {
    DWORD err = wp::HostError(errno, host);
    // mkdir itself detects an existing name, so there is no separate check that could go stale.
    // Win32 callers expect ERROR_ALREADY_EXISTS from this call, so the file form of the error is
    // translated.
    return FailB(err == ERROR_FILE_EXISTS ? ERROR_ALREADY_EXISTS : err);
  }
  fs::AssignNewSecurity(host, lpSecurityAttributes, true);
  return TRUE;
}

WINPLAT_API BOOL WINAPI RemoveDirectoryW(LPCWSTR lpPathName) {
  std::string host;
  struct stat st;
  if (!MapArg(lpPathName, &host)) return FALSE;
  std::lock_guard<std::recursive_mutex> g(fs::Lock());
  if (const DWORD outside = wp::WriteOutsideRoot(host, false)) return FailB(outside);
  // lstat keeps a symbolic link to a folder from passing as a folder: it is seen as a link and
  // refused with ERROR_DIRECTORY.
  if (lstat(host.c_str(), &st) != 0) return FailB(wp::HostError(errno, host));
  if (!S_ISDIR(st.st_mode)) return FailB(ERROR_DIRECTORY);
  if (fs::AttributesOf(host, st) & FILE_ATTRIBUTE_READONLY) return FailB(ERROR_ACCESS_DENIED);
  if (!fs::CallerMayRemove(host)) return FailB(ERROR_ACCESS_DENIED);
  if (RemovalBlocked(host, st)) return FailB(ERROR_SHARING_VIOLATION);
  std::vector<std::string> names;
  // Emptiness has to be settled before any side file is deleted; otherwise a refused call would
  // already have stripped the folder of them.
  if (!ListFolder(host, &names)) return FailB(wp::HostError(errno, host));
  if (!names.empty()) return FailB(ERROR_DIR_NOT_EMPTY);
  // Only side files are left; they go with the folder.
  if (DIR* d = opendir(host.c_str())) {
    while (dirent* e = readdir(d))
      if (fs::IsSideFile(e->d_name)) unlink((host + "/" + e->d_name).c_str());
    closedir(d);
  }
  if (rmdir(host.c_str()) != 0) return FailB(wp::HostError(errno, host));
  wp::NoteFolderChange();
  // The attribute record and the security entry go by host path, so they are cleared only after
  // rmdir has succeeded. Left behind, they could attach to a later folder of the same name.
  fs::StoreRecord(host, -1);
  fs::DropSecurity(host);
  return TRUE;
}

WINPLAT_API BOOL WINAPI DeleteFileW(LPCWSTR lpFileName) {
  std::string host;
  struct stat st;
  if (!MapArg(lpFileName, &host)) return FALSE;
  // Held from the checks through the unlink and the clean-up, so that code taking the same lock
  // cannot get in between the sharing test and the removal.
  std::lock_guard<std::recursive_mutex> g(fs::Lock());
  if (const DWORD outside = wp::WriteOutsideRoot(host, false)) return FailB(outside);
  // A link is judged and removed as a link; its target is not touched.
  if (lstat(host.c_str(), &st) != 0) return FailB(wp::HostError(errno, host));
  if (S_ISDIR(st.st_mode) || fs::IsReadOnlyMode(st)) return FailB(ERROR_ACCESS_DENIED);
  if (!fs::CallerMayRemove(host)) return FailB(ERROR_ACCESS_DENIED);
  if (RemovalBlocked(host, st)) return FailB(ERROR_SHARING_VIOLATION);
  if (unlink(host.c_str()) != 0) return FailB(wp::HostError(errno, host));
  wp::NoteFileChange(host);
  // As in RemoveDirectoryW, what was kept under this path must not pass to a new file with the
  // same name.
  fs::StoreRecord(host, -1);
  fs::DropSecurity(host);
  return TRUE;
}

namespace {

// Copies a file onto a target path that the caller has cleared for writing. The copy is built
// beside the target and renamed over it, so the target is never half-written.
DWORD CopyHostFile(const std::string& from, const struct stat& fromSt, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return wp::HostError(errno, from);
  // The temporary file sits in the target's own folder, so the later rename stays on one file
  // system and can replace the target in one step. mkstemp needs the six X's at the end and
  // overwrites them in place, which leaves the real name in tmp.
  std::string tmp = fs::WriterSideFilePrefix(fs::DirOf(to), "copy") + "XXXXXX";
  int out = mkstemp(tmp.data());
  if (out < 0) {
    DWORD err = wp::HostError(errno, to);
    close(in);
    return err;
  }
  DWORD err = ERROR_SUCCESS;
  // errno must be read straight after CopyBytes, before another call can change it. A full disk
  // gets its own error and other failures become a write fault.
  if (!fs::CopyBytes(in, out)) err = errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
  struct timespec times[2] = {fromSt.st_atim, fromSt.st_mtim};
  // The times are set after the data is written, since writing would move the modification time
  // again. mkstemp creates the file for its owner alone, so the source's mode has to be put on
  // explicitly.
  if (!err) {
    futimens(out, times);
    fchmod(out, fromSt.st_mode & 07777);
  }
  close(in);
  close(out);
  if (!err && rename(tmp.c_str(), to.c_str()) != 0) err = wp::HostError(errno, to);
  // Any failure after mkstemp ends here, so the temporary file does not stay behind. After a
  // successful rename that name no longer exists and nothing needs removing.
  if (err) unlink(tmp.c_str());
  return err;
}

// Whether an existing target may be replaced by a copy or a move; the Win32 error when not.
DWORD CheckReplaceable(const std::string& host, const struct stat& st) {
  // The caller must hold the file-system lock and pass a current stat. Folders and read-only files
  // are refused first, then files whose open handles conflict with exclusive write and delete
  // access, then files with mapped sections.
  if (S_ISDIR(st.st_mode) || fs::IsReadOnlyMode(st)) return ERROR_ACCESS_DENIED;
  if (fs::ShareConflictLocked(host, st, FILE_WRITE_DATA | fs::kDeleteRight, 0)) return ERROR_SHARING_VIOLATION;
  if (fs::SectionsLocked(fs::KeyOf(st)) > 0) return ERROR_USER_MAPPED_FILE;
  return ERROR_SUCCESS;
}

}  // namespace

WINPLAT_API BOOL WINAPI CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
  std::string from, to;
  struct stat fst, tst;
  if (!MapArg(lpExistingFileName, &from) || !MapArg(lpNewFileName, &to)) return FALSE;
  std::lock_guard<std::recursive_mutex> g(fs::Lock());
  // Source and target are both examined with stat, so a copy works on the files that links lead
  // to, except for the target link handled below.
  if (!StatArg(from, &fst)) return FALSE;
  if (S_ISDIR(fst.st_mode) || !fs::CallerMay(from, FILE_READ_DATA)) return FailB(ERROR_ACCESS_DENIED);
  // The copy is renamed into the target's folder: a target that is a link leading out of the
  // machine is replaced by it, as CreateFileW's CREATE_ALWAYS replaces one.
  if (const DWORD outside = wp::WriteOutsideRoot(to, false)) return FailB(outside);
  const bool replacesLink = wp::IsLinkOutOfRoot(to);
  if (replacesLink && bFailIfExists) return FailB(ERROR_FILE_EXISTS);
  // tst is filled only when this is true, and later code reads it only then. A link leading out of
  // the root counts as no target, so the checks for a new file apply to it.
  const bool targetExists = !replacesLink && stat(to.c_str(), &tst) == 0;
  // Overwriting needs write access to the file itself, while a new name needs the right to add a
  // file to the folder.
  if (targetExists ? !fs::CallerMay(to, FILE_WRITE_DATA) : !fs::CallerMay(fs::DirOf(to), FILE_ADD_FILE))
    return FailB(ERROR_ACCESS_DENIED);
  if (fs::ShareConflictLocked(from, fst, FILE_READ_DATA, FILE_SHARE_READ)) return FailB(ERROR_SHARING_VIOLATION);
  if (targetExists) {
    if (bFailIfExists) return FailB(ERROR_FILE_EXISTS);
    // Device and inode are compared rather than names, so another spelling, a hard link or a
    // symbolic link to the source is also recognised as copying a file onto itself.
    if (fs::KeyOf(tst).ino == fs::KeyOf(fst).ino && tst.st_dev == fst.st_dev) return FailB(ERROR_SHARING_VIOLATION);
    if (DWORD err = CheckReplaceable(to, tst)) return FailB(err);
  } else if (!IsDir(fs::DirOf(to))) {
    return FailB(ERROR_PATH_NOT_FOUND);
  }
  if (DWORD err = CopyHostFile(from, fst, to)) return FailB(err);
  wp::NoteFileChange(to);
  // A new file takes what its folder passes on; a replaced one keeps its own list.
  if (!targetExists) fs::AssignNewSecurity(to, nullptr, false);
  long long rec = fs::RecordOf(from);
  // The copy takes the source's record with the archive bit added: a record of 0x02 (hidden)
  // becomes 0x22. Without a source record, -1 is stored, as the delete calls do, so a replaced
  // file's old record does not describe the new content.
  fs::StoreRecord(to, rec >= 0 ? (rec | FILE_ATTRIBUTE_ARCHIVE) : -1);
  return TRUE;
}

WINPLAT_API BOOL WINAPI MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
  if (!lpNewFileName || (dwFlags & MOVEFILE_DELAY_UNTIL_REBOOT)) return FailB(ERROR_INVALID_PARAMETER);
  std::string from, to;
  struct stat fst, tst;
  if (!MapArg(lpExistingFileName, &from) || !MapArg(lpNewFileName, &to)) return FALSE;
  std::lock_guard<std::recursive_mutex> g(fs::Lock());
  // A name taken out of a folder outside the machine, or put into one, would change it.
  if (const DWORD outside = wp::WriteOutsideRoot(from, false)) return FailB(outside);
  if (const DWORD outside = wp::WriteOutsideRoot(to, false)) return FailB(outside);
  // lstat makes the move act on a link itself, matching rename, which does not follow one either.
  if (lstat(from.c_str(), &fst) != 0) return FailB(wp::HostError(errno, from));
  // As on open: the source leaves its folder, the target folder gains a name, and a replaced
  // target is removed.
  if (!fs::CallerMayRemove(from)) return FailB(ERROR_ACCESS_DENIED);
  // Checked before the target is looked at, so a source in use is refused even when the target
  // would be refused as well.
  if (RemovalBlocked(from, fst)) return FailB(ERROR_SHARING_VIOLATION);
  if (!fs::CallerMay(fs::DirOf(to), S_ISDIR(fst.st_mode) ? FILE_ADD_SUBDIRECTORY : FILE_ADD_FILE))
    return FailB(ERROR_ACCESS_DENIED);
  if (lstat(to.c_str(), &tst) == 0) {
    if (tst.st_ino == fst.st_ino && tst.st_dev == fst.st_dev) {
      // The same file under another spelling: only the case of its name changes.
      std::u16string given(wp::WView(lpNewFileName));
      // The mapped path may carry the spelling already on disk, so the last part is taken from the
      // caller's text. For "C:\a\foo.txt" the cut is 4 and the name "foo.txt". If the result
      // equals the source path, there is nothing to rename.
      size_t cut = given.find_last_of(u"\\/");
      std::string name = wp::ToUtf8(cut == std::u16string::npos ? given : given.substr(cut + 1));
      to = fs::DirOf(to) + "/" + name;
      if (to == from) return TRUE;
    } else {
      if (!(dwFlags & MOVEFILE_REPLACE_EXISTING)) return FailB(ERROR_ALREADY_EXISTS);
      // Only a file can replace something, and CheckReplaceable then refuses a folder as the
      // target, so a folder is never moved over an existing entry.
      if (S_ISDIR(fst.st_mode) || !fs::CallerMayRemove(to)) return FailB(ERROR_ACCESS_DENIED);
      if (DWORD err = CheckReplaceable(to, tst)) return FailB(err);
    }
  } else if (!IsDir(fs::DirOf(to))) {
    return FailB(ERROR_PATH_NOT_FOUND);
  }
  if (rename(from.c_str(), to.c_str()) != 0) {
    // rename cannot cross file systems and reports EXDEV. Only then, and only for a non-folder
    // whose caller allowed copying, is the move done as a copy followed by removal of the source.
    // The source is unlinked last, so a failed copy leaves it in place.
    if (errno != EXDEV) return FailB(wp::HostError(errno, to));
    if (!(dwFlags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(fst.st_mode)) return FailB(ERROR_NOT_SAME_DEVICE);
    if (DWORD err = CopyHostFile(from, fst, to)) return FailB(err);
    unlink(from.c_str());
  }
  wp::NoteFileChange(from);
  wp::NoteFileChange(to);
  // A link counts as well, because lstat does not tell whether it leads to a folder.
  if (S_ISDIR(fst.st_mode) || S_ISLNK(fst.st_mode)) wp::NoteFolderChange();
  // The record and the security entry follow the file to its new path. This comes after the move
  // has succeeded, so a failed one leaves them with the source.
  fs::MoveRecord(from, to);
  fs::MoveSecurity(from, to);
  return TRUE;
}

WINPLAT_API BOOL WINAPI MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  // Without the replace flag, an existing target that is a different file makes the move fail with
  // ERROR_ALREADY_EXISTS.
  return MoveFileExW(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

namespace {

// A search is a snapshot: FindFirstFileW collects all the entries at once, and next is the index
// of the one FindNextFileW hands out next. Later changes in the folder do not show in an open
// search.
struct FindObject : wp::Object {
  FindObject() : wp::Object(wp::Kind::Find) {}
  std::vector<WIN32_FIND_DATAW> entries;
  size_t next = 0;
};

bool FillFindData(const std::string& host, std::u16string_view name, WIN32_FIND_DATAW* d) {
  struct stat st;
  // The name must leave room for a terminator in cFileName; the memset below supplies it. False
  // makes the caller leave the entry out, which also covers a dangling link or a file removed
  // since the folder was read.
  if (name.size() >= MAX_PATH || stat(host.c_str(), &st) != 0) return false;
  std::memset(d, 0, sizeof *d);
  d->dwFileAttributes = fs::AttributesOf(host, st);
  fs::PutFileTime(fs::CreationTime(-1, host, st), &d->ftCreationTime);
  fs::PutFileTime(fs::ToFileTime(st.st_atim), &d->ftLastAccessTime);
  fs::PutFileTime(fs::ToFileTime(st.st_mtim), &d->ftLastWriteTime);
  uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  d->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  d->nFileSizeLow = static_cast<DWORD>(size);
  std::memcpy(d->cFileName, name.data(), name.size() * sizeof(WCHAR));
  return true;
}

}  // namespace

WINPLAT_API HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  if (!lpFileName || !lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::u16string_view full = wp::WView(lpFileName);
  // The cut separates folder from pattern: "C:\a\*.txt" gives "C:\a\" and "*.txt". The separator
  // stays with the folder, so "C:\*" yields the root "C:\" and not a bare "C:".
  size_t cut = full.find_last_of(u"\\/");
  std::u16string dir;
  std::u16string_view pattern;
  if (cut == std::u16string_view::npos) {
    dir = (full.size() >= 2 && full[1] == u':') ? std::u16string(full.substr(0, 2)) + u"\\" : wp::CurrentDirectory();
    pattern = (full.size() >= 2 && full[1] == u':') ? full.substr(2) : full;
  } else {
    dir = std::u16string(full.substr(0, cut + 1));
    pattern = full.substr(cut + 1);
  }
  std::string hostDir;
  std::u16string canonDir;
  DWORD err = 0;
  // The canonical form is kept beside the host path because its length shows whether this is a
  // drive root: "C:\" has exactly 3 characters.
  if (!wp::CanonicalWindowsPath(dir, &canonDir, &err) || !wp::MapFilePath(canonDir, &hostDir, &err)) {
    SetLastError(err);
    return INVALID_HANDLE_VALUE;
  }
  if (!IsDir(hostDir)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // A name ending in a separator has no pattern. This comes after the folder check, so a missing
  // folder is still reported as a missing path.
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::u16string pat(pattern);
  if (pat == u"*.*") pat = u"*";  // every name, with or without a dot

  auto find = std::make_shared<FindObject>();
  WIN32_FIND_DATAW d;
  // A drive root has no "." and "..".
  if (canonDir.size() > 3) {
    // The dot entries obey the pattern like other names: "*" lists both, "*.txt" neither. They are
    // added before the sorted names and so come first.
    if (WildMatch(pat, u".") && FillFindData(hostDir, u".", &d)) find->entries.push_back(d);
    if (WildMatch(pat, u"..") && FillFindData(fs::DirOf(hostDir), u"..", &d)) find->entries.push_back(d);
  }
  std::vector<std::string> names;
  ListFolder(hostDir, &names);
  // Each hit keeps two names: the wide one for matching, sorting and the result, and the host
  // bytes for building the path that is examined.
  std::vector<std::pair<std::u16string, std::string>> hits;
  for (const auto& n : names) {
    std::u16string wide = wp::FromUtf8(n);
    if (WildMatch(pat, wide)) hits.emplace_back(wide, n);
  }
  // readdir gives no useful order, so names are sorted by folded characters: "b" comes before "C",
  // although its code is higher.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                        [](char16_t x, char16_t y) { return wp::FoldChar(x) < wp::FoldChar(y); });
  });
  for (const auto& [wide, n] : hits)
    if (FillFindData(hostDir + "/" + n, wide, &d)) find->entries.push_back(d);
  if (find->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *lpFindFileData = find->entries[0];
  // Entry 0 has just been handed out, so FindNextFileW continues with entry 1.
  find->next = 1;
  SetLastError(ERROR_SUCCESS);
  return wp::NewHandle(find);
}

WINPLAT_API BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  auto find = wp::Lookup<FindObject>(hFindFile, wp::Kind::Find);
  if (!find) return FailB(ERROR_INVALID_HANDLE);
  if (!lpFindFileData) return FailB(ERROR_INVALID_PARAMETER);
  // The index does not move past the end, so further calls keep reporting ERROR_NO_MORE_FILES.
  if (find->next >= find->entries.size()) return FailB(ERROR_NO_MORE_FILES);
  *lpFindFileData = find->entries[find->next++];
  return TRUE;
}

WINPLAT_API BOOL WINAPI FindClose(HANDLE hFindFile) {
  if (!wp::CloseObjectHandle(hFindFile, wp::Kind::Find)) return FailB(ERROR_INVALID_HANDLE);
  return TRUE;
}

WINPLAT_API DWORD WINAPI GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer,
                                          LPWSTR* lpFilePart) {
  // Cleared first, so the pointer stays null on an error, with a buffer that is too small, and for
  // a path ending in a separator.
  if (lpFilePart) *lpFilePart = nullptr;
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::u16string in(wp::WView(lpFileName));
  // A "\\?\" path is taken as given, as Windows does; only its two file-system forms are paths.
  if (const wp::LongPathForm form = wp::LongPathFormOf(in); form != wp::LongPathForm::kNone) {
    if (form == wp::LongPathForm::kRefused) {
      SetLastError(ERROR_INVALID_NAME);
      return 0;
    }
    const DWORD r = CopyOut(in, lpBuffer, nBufferLength);
    // CopyOut returns exactly the text length only when it has filled the buffer, so the pointer
    // is never set into one that was not written.
    if (r == in.size() && lpFilePart && !wp::IsPathSeparator(in.back())) {
      const size_t cut = in.find_last_of(u"\\/");
      *lpFilePart = lpBuffer + cut + 1;
    }
    return r;
  }
  // Wildcards are fine in a name that is only being completed; they stand aside while the
  // path is made canonical.
  for (auto& c : in) {
    // Each wildcard is swapped for a single private-use character, which the loop after
    // CanonicalWindowsPath turns back, so "C:\a\..\*.txt" can be completed with its star intact.
    if (c == u'*') c = 0xE000;
    if (c == u'?') c = 0xE001;
  }
  std::u16string out;
  DWORD err = 0;
  if (!wp::CanonicalWindowsPath(in, &out, &err)) {
    SetLastError(err);
    return 0;
  }
  for (auto& c : out) {
    if (c == 0xE000) c = u'*';
    if (c == 0xE001) c = u'?';
  }
  // The caller's closing separator is kept in the result even if the canonical form drops it. The
  // input is known to be non-empty here, so back() is valid.
  const bool trailingSep = wp::IsPathSeparator(in.back());
  if (trailingSep && out.back() != u'\\') out += u'\\';
  DWORD r = CopyOut(out, lpBuffer, nBufferLength);
  // For "C:\a\b.txt" the last separator is at 4 and the file part starts at 5. The path has 10
  // characters, so a buffer of 10 makes CopyOut return 11 and the file part stays null.
  if (r == out.size() && lpFilePart && out.back() != u'\\') {
    size_t cut = out.find_last_of(u'\\');
    *lpFilePart = lpBuffer + cut + 1;
  }
  return r;
}

WINPLAT_API DWORD WINAPI GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  return CopyOut(wp::CurrentDirectory(), lpBuffer, nBufferLength);
}

WINPLAT_API BOOL WINAPI SetCurrentDirectoryW(LPCWSTR lpPathName) {
  if (!lpPathName) return FailB(ERROR_INVALID_PARAMETER);
  std::u16string canon;
  std::string host;
  DWORD err = 0;
  if (!wp::CanonicalWindowsPath(wp::WView(lpPathName), &canon, &err) || !wp::MapFilePath(canon, &host, &err))
    return FailB(err);
  struct stat st;
  // The folder must exist before it becomes current; on any failure the previous one stays in
  // force.
  if (stat(host.c_str(), &st) != 0) return FailB(wp::HostError(errno, host));
  if (!S_ISDIR(st.st_mode)) return FailB(ERROR_DIRECTORY);
  // The canonical Windows form is stored, not the host path, so GetCurrentDirectoryW can return it
  // as it is.
  wp::SetCurrentDirectoryPath(canon);
  return TRUE;
}

WINPLAT_API UINT WINAPI GetSystemDirectoryW(LPWSTR lpBuffer, UINT uSize) {
  return CopyOut(u"C:\\Windows\\System32", lpBuffer, uSize);
}

WINPLAT_API UINT WINAPI GetWindowsDirectoryW(LPWSTR lpBuffer, UINT uSize) {
  return CopyOut(wp::WindowsFolder(), lpBuffer, uSize);
}

WINPLAT_API UINT WINAPI GetSystemWindowsDirectoryW(LPWSTR lpBuffer, UINT uSize) {
  return CopyOut(wp::WindowsFolder(), lpBuffer, uSize);
}

WINPLAT_API DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  return CopyOut(u"C:\\Windows\\Temp\\", lpBuffer, nBufferLength);
}

WINPLAT_API UINT WINAPI GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                                         LPWSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string base(wp::WView(lpPathName));
  if (!base.empty() && base.back() != u'\\' && base.back() != u'/') base += u'\\';
  // At most three characters of the prefix are used: folder "C:\t", prefix "abcd" and number
  // 0x1A2B give "C:\t\abc1A2B.TMP".
  base += wp::WView(lpPrefixString).substr(0, 3);
  auto nameFor = [&](UINT n) {
    char hex[8];
    // The mask limits the number to four hex digits, which fit in the buffer with their
    // terminator.
    std::snprintf(hex, sizeof hex, "%X", n & 0xFFFF);
    return base + wp::FromUtf8(hex) + u".TMP";
  };
  auto put = [&](const std::u16string& name) {
    // The caller's buffer is taken to hold MAX_PATH characters including the terminator, so a
    // longer name is refused before anything is written.
    if (name.size() >= MAX_PATH) return false;
    std::memcpy(lpTempFileName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    return true;
  };
  // With a number from the caller the name is only composed; no file is created and none is looked
  // for. The low 16 bits count: 0x12345 gives "2345" in the name and 0x2345 as the result.
  if (uUnique != 0) {
    if (!put(nameFor(uUnique))) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    return uUnique & 0xFFFF;
  }
  // A folder outside the machine takes no file: said at once rather than after every number.
  std::string folder;
  if (!MapArg(lpPathName, &folder)) return 0;
  if (const DWORD outside = wp::WriteOutsideRoot(folder, true)) {
    SetLastError(outside);
    return 0;
  }
  // Pick a free number, starting from the clock, and create the file so that it stays taken.
  UINT start = static_cast<UINT>(wp::TickMs() & 0xFFFF);
  // Tries each 16-bit number at most once, wrapping at the top: from 0xFFFF it goes on to 0, which
  // is skipped because a result of 0 means failure, and then to 1.
  for (UINT i = 0; i < 0x10000; ++i) {
    UINT n = ((start + i) & 0xFFFF);
    if (n == 0) continue;
    std::u16string name = nameFor(n);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    // CREATE_NEW tests for the name and claims it in one step, so two callers cannot both be given
    // the same one.
    HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      // The length was checked before the file was created, so this cannot fail and leave a file
      // whose name the caller never learns.
      put(name);
      SetLastError(ERROR_SUCCESS);
      return n;
    }
    DWORD err = GetLastError();
    // A taken or refused name moves on to the next number. Any other error would likely repeat for
    // every number, so the search stops and the last error from CreateFileW stands.
    if (err != ERROR_FILE_EXISTS && err != ERROR_ACCESS_DENIED) return 0;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
