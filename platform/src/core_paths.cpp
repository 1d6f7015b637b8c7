// Windows paths: canonical form, the current directory, and their place under the machine root.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "core.h"
#include "winplat/errors.h"

namespace wp {

namespace {
std::mutex g_cwdLock;
std::u16string g_cwd = u"C:\\Windows\\System32";

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// A full drive path that is canonical already but for the drive letter's case: backslashes only,
// and no component that is empty, "." or "..", holds a character a name may not, or ends in a dot
// or a blank. Most paths the drivers pass are such, and need no splitting.
bool IsPlainDrivePath(std::u16string_view path) {
  if (path.size() < 4 || !IsDriveLetter(path[0]) || path[1] != u':' || path[2] != u'\\') return false;
  size_t start = 3;
  for (size_t i = 3; i <= path.size(); ++i) {
    const char16_t c = i < path.size() ? path[i] : u'\\';
    if (c == u'\\') {
      const std::u16string_view comp = path.substr(start, i - start);
      if (comp.empty() || comp.back() == u'.' || comp.back() == u' ') return false;  // also "." and ".."
      start = i + 1;
    } else if (c < 0x20 || c == u'/' || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' ||
               c == u'?' || c == u'*') {
      return false;
    }
  }
  return true;
}
}  // namespace

std::u16string CurrentDirectory() {
  std::lock_guard<std::mutex> g(g_cwdLock);
  return g_cwd;
}

void SetCurrentDirectoryPath(std::u16string_view dir) {
  std::lock_guard<std::mutex> g(g_cwdLock);
  g_cwd.assign(dir);
}

LongPathForm LongPathFormOf(std::u16string_view path) {
  if (path.size() < 4 || path.substr(0, 4) != u"\\\\?\\") return LongPathForm::kNone;
  path.remove_prefix(4);
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == u':' && IsPathSeparator(path[2]))
    return LongPathForm::kDrive;
  if (path.size() >= 4 && EqualNoCase(path.substr(0, 3), u"UNC") && IsPathSeparator(path[3])) {
    path.remove_prefix(4);
    const size_t server = path.find_first_of(u"\\/");
    if (server != 0 && server != std::u16string_view::npos && server + 1 < path.size() &&
        !IsPathSeparator(path[server + 1]))
      return LongPathForm::kShare;
  }
  return LongPathForm::kRefused;
}

bool CanonicalWindowsPath(std::u16string_view path, std::u16string* out, DWORD* error) {
  DWORD dummy;
  if (!error) error = &dummy;
  if (path.empty()) {
    *error = ERROR_PATH_NOT_FOUND;
    return false;
  }
  if (IsPlainDrivePath(path)) {
    out->assign(path);
    (*out)[0] = FoldChar(path[0]);
    return true;
  }
  // Strip the "\\?\" prefix, which only disables normalisation on Windows. Its UNC form
  // "\\?\UNC\server\share" names the share "\\server\share", not a folder called "UNC". Any other
  // form (a device or object path, a bare "UNC") names nothing of the file system here: left
  // alone it would become a path under the current directory.
  std::u16string share;
  const LongPathForm form = LongPathFormOf(path);
  if (form == LongPathForm::kRefused) {
    *error = ERROR_INVALID_NAME;
    return false;
  }
  if (form != LongPathForm::kNone) {
    path.remove_prefix(4);
    if (path.size() >= 4 && EqualNoCase(path.substr(0, 3), u"UNC") && IsPathSeparator(path[3])) {
      share = u"\\\\" + std::u16string(path.substr(4));
      path = share;
    }
  }
  std::u16string prefix;
  std::u16string_view rest;
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':') {
    prefix = {FoldChar(path[0]), u':'};
    rest = path.substr(2);
    if (rest.empty() || !IsPathSeparator(rest[0])) {
      // Drive-relative ("C:foo"): relative to the drive root, as the stand-in keeps one cwd.
      std::u16string joined = prefix + u"\\" + std::u16string(rest);
      return CanonicalWindowsPath(joined, out, error);
    }
  } else if (path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) {
    prefix = u"\\\\";
    rest = path.substr(2);
  } else if (!path.empty() && IsPathSeparator(path[0])) {
    std::u16string cwd = CurrentDirectory();
    prefix = cwd.substr(0, 2);
    rest = path;
  } else {
    std::u16string joined = CurrentDirectory() + u"\\" + std::u16string(path);
    return CanonicalWindowsPath(joined, out, error);
  }
  std::vector<std::u16string> parts;
  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = i;
    while (j < rest.size() && !IsPathSeparator(rest[j])) ++j;
    std::u16string comp(rest.substr(i, j - i));
    i = j + 1;
    if (comp.empty() || comp == u".") continue;
    if (comp == u"..") {
      if (!parts.empty() && !(prefix == u"\\\\" && parts.size() <= 2)) parts.pop_back();
      continue;
    }
    for (char16_t c : comp) {
      if (c < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' || c == u'?' ||
          c == u'*') {
        *error = ERROR_INVALID_NAME;
        return false;
      }
    }
    // Windows drops trailing dots and blanks of a component.
    while (!comp.empty() && (comp.back() == u'.' || comp.back() == u' ')) comp.pop_back();
    if (comp.empty()) continue;
    parts.push_back(std::move(comp));
  }
  if (prefix == u"\\\\" && parts.size() < 2) {
    *error = ERROR_BAD_PATHNAME;
    return false;
  }
  std::u16string r = prefix;
  if (prefix == u"\\\\") {
    for (size_t k = 0; k < parts.size(); ++k) {
      if (k) r += u'\\';
      r += parts[k];
    }
  } else {
    r += u'\\';
    for (size_t k = 0; k < parts.size(); ++k) {
      if (k) r += u'\\';
      r += parts[k];
    }
  }
  *out = r;
  return true;
}

namespace {

// lstat() of `host`, with the birth time where the file system keeps one: one statx() gives both,
// so that a caller wanting the creation time asks nothing more.
int LookAt(const char* host, struct stat* st, MappedEntry* entry) {
  struct statx sx;
  if (statx(AT_FDCWD, host, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
    if (errno != ENOSYS) return -1;
    return lstat(host, st);
  }
  StatOfStatx(sx, st);
  if (entry && (sx.stx_mask & STATX_BTIME)) {
    entry->bornKnown = true;
    entry->born = {static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)};
  }
  return 0;
}

}  // namespace

void StatOfStatx(const struct statx& sx, struct stat* st) {
  *st = {};
  st->st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  st->st_ino = sx.stx_ino;
  st->st_mode = sx.stx_mode;
  st->st_nlink = sx.stx_nlink;
  st->st_uid = sx.stx_uid;
  st->st_gid = sx.stx_gid;
  st->st_rdev = makedev(sx.stx_rdev_major, sx.stx_rdev_minor);
  st->st_size = static_cast<off_t>(sx.stx_size);
  st->st_blksize = static_cast<blksize_t>(sx.stx_blksize);
  st->st_blocks = static_cast<blkcnt_t>(sx.stx_blocks);
  st->st_atim = {static_cast<time_t>(sx.stx_atime.tv_sec), static_cast<long>(sx.stx_atime.tv_nsec)};
  st->st_mtim = {static_cast<time_t>(sx.stx_mtime.tv_sec), static_cast<long>(sx.stx_mtime.tv_nsec)};
  st->st_ctim = {static_cast<time_t>(sx.stx_ctime.tv_sec), static_cast<long>(sx.stx_ctime.tv_nsec)};
}

namespace {

// The host spelling of the canonical path `canon` as written, without a look: the root, the drive
// folder ("/C", or "/UNC"), then the rest with its separators turned. *start: where the rest
// begins in `canon`; *base: the length of the host path before it.
void SpellHostPath(const std::u16string& canon, std::string* host, size_t* start, size_t* base) {
  AssignRoot(host);
  host->reserve(host->size() + 5 + canon.size());
  if (canon.size() >= 2 && canon[1] == u':') {
    *host += '/';
    *host += static_cast<char>(canon[0]);
    *start = 3;
  } else {
    *host += "/UNC";
    *start = 2;
  }
  *base = host->size();
  if (*start >= canon.size()) return;
  const std::u16string_view rest = std::u16string_view(canon).substr(*start);
  *host += '/';
  bool ascii = true;
  for (char16_t c : rest) ascii = ascii && c < 0x80;
  if (ascii) {
    for (char16_t c : rest) *host += c == u'\\' ? '/' : static_cast<char>(c);
  } else {
    const size_t from = host->size();
    *host += ToUtf8(rest);
    for (size_t k = from; k < host->size(); ++k)
      if ((*host)[k] == '\\') (*host)[k] = '/';
  }
}

}  // namespace

bool SpellPath(std::u16string_view winPath, std::string* hostPath, DWORD* error) {
  thread_local std::u16string canon;
  if (!CanonicalWindowsPath(winPath, &canon, error)) return false;
  size_t start, base;
  SpellHostPath(canon, hostPath, &start, &base);
  return true;
}

bool MapPath(std::u16string_view winPath, std::string* hostPath, DWORD* error, bool* exact, MappedEntry* entry) {
  DWORD dummy;
  if (!error) error = &dummy;
  if (exact) *exact = false;
  if (entry) *entry = {};
  // Every file call maps its path: the canonical form is made in a buffer the thread keeps.
  thread_local std::u16string canon;
  if (!CanonicalWindowsPath(winPath, &canon, error)) return false;
  std::string host;
  size_t start, base;
  SpellHostPath(canon, &host, &start, &base);
  // When the path exists exactly as written, every folder on the way does too and the walk below
  // would keep each name as given: one lstat answers for all of them.
  if (start < canon.size()) {
    struct stat st;
    if (LookAt(host.c_str(), &st, entry) == 0) {
      *hostPath = std::move(host);
      if (exact) *exact = true;
      if (entry && !S_ISLNK(st.st_mode)) {
        entry->known = true;
        entry->st = st;
      } else if (entry) {
        *entry = {};
      }
      return true;
    }
    host.resize(base);
  }
  std::vector<std::u16string> parts;
  size_t i = start;
  while (i < canon.size()) {
    size_t j = canon.find(u'\\', i);
    if (j == std::u16string::npos) j = canon.size();
    parts.push_back(canon.substr(i, j - i));
    i = j + 1;
  }
  bool exists = true;
  for (const auto& comp : parts) {
    std::string name = ToUtf8(comp);
    if (exists) {
      std::string exact = host + "/" + name;
      struct stat st;
      if (lstat(exact.c_str(), &st) == 0) {
        host = exact;
        continue;
      }
      bool found = false;
      DIR* d = opendir(host.c_str());
      if (d) {
        while (dirent* e = readdir(d)) {
          if (EqualNoCase(FromUtf8(e->d_name), comp)) {
            host += "/";
            host += e->d_name;
            found = true;
            break;
          }
        }
        closedir(d);
      }
      if (found) continue;
      exists = false;
    }
    host += "/" + name;
  }
  *hostPath = host;
  return true;
}

bool UnmapPath(std::string_view hostPath, std::u16string* winPath) {
  const std::string root = Root();
  if (hostPath.size() <= root.size() + 1 || hostPath.substr(0, root.size()) != root || hostPath[root.size()] != '/')
    return false;
  std::string_view rest = hostPath.substr(root.size() + 1);
  std::u16string out;
  if (rest.substr(0, 4) == "UNC/") {
    out = u"\\\\" + FromUtf8(rest.substr(4));
  } else {
    // A drive folder is one letter; anything else under the root is the stand-in's own.
    const char d = rest[0];
    if (!((d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z')) || (rest.size() > 1 && rest[1] != '/')) return false;
    out = FromUtf8(rest.substr(0, 1)) + u":";
    std::string_view tail = rest.substr(1);
    out += tail.empty() ? u"\\" : FromUtf8(tail);
  }
  for (auto& c : out)
    if (c == u'/') c = u'\\';
  *winPath = std::move(out);
  return true;
}

}  // namespace wp
