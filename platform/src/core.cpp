/*
 * Presents a Windows machine whose state lives in a host folder named by Root. A Windows path is
 * first made absolute by CanonicalWindowsPath and then matched against the host's folders,
 * component by component, by MapPath; UnmapPath goes back by text alone. Settings are read from,
 * and rewritten as, one whole text file in the same folder. Kernel objects are reached through
 * numbers in a table of shared pointers. The current directory, the settings file and the handle
 * table each have a mutex of their own, and the UTF-8 conversions join the Windows side to the
 * host side.
 */
#include "core.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "winplat/errors.h"

namespace wp {

std::string Root() {
  // An empty variable counts as unset.
  const char* r = std::getenv("WINPLAT_ROOT");
  if (r && *r) return r;
  return "/tmp/winplat-" + std::to_string(static_cast<unsigned>(getuid()));
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    // A valid pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600. The length test comes first, so a high surrogate at the very end falls through to
    // the replacement branch.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    // One to four bytes by size, with six bits in each continuation byte: U+00E9 becomes C3 A9.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string FromUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // These defaults stand for a byte that cannot start a sequence, such as a stray continuation
    // byte: one byte is consumed and one U+FFFD comes out.
    uint32_t c = 0xFFFD;
    size_t n = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      n = 4;
    }
    if (n > 1) {
      // A sequence cut off by the end of input gives U+FFFD for its lead byte, and the bytes after
      // it are decoded on their own: a final E2 82 yields two replacements.
      if (i + n > s.size()) {
        n = 1;
      } else {
        // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        c = b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
          unsigned char cb = static_cast<unsigned char>(s[i + k]);
          if ((cb & 0xC0) != 0x80) {
            c = 0xFFFD;
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then "A".
            n = 1;
            break;
          }
          c = (c << 6) | (cb & 0x3F);
        }
        // Here n stays as it is, so the whole well-formed sequence becomes a single U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
      }
    }
    if (c >= 0x10000) {
      // Splits the code point into a surrogate pair: 0x1F600 leaves 0xF600, which gives D83D and
      // DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += n;
  }
  return out;
}

size_t WLen(const WCHAR* s) {
  if (!s) return 0;
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// Folds to upper case, where the two cases lie 0x20 apart: 0xE9 becomes 0xC9. 0xF7 is left out
// because it is the division sign, and 0xFF because its capital lies outside Latin-1.
char16_t FoldChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return c;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  // Folding maps one unit to one unit, so different lengths can never match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldChar(a[i]) != FoldChar(b[i])) return false;
  return true;
}

bool EqualNoCase8(std::string_view a, std::string_view b) { return EqualNoCase(FromUtf8(a), FromUtf8(b)); }

namespace {
std::mutex g_cwdLock;
// Must be an absolute path: CanonicalWindowsPath puts it before a relative path and calls itself,
// which would not end if the result were still relative.
std::u16string g_cwd = u"C:\\Windows\\System32";

bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }
bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
}  // namespace

std::u16string CurrentDirectory() {
  std::lock_guard<std::mutex> g(g_cwdLock);
  return g_cwd;
}

void SetCurrentDirectoryPath(std::u16string_view dir) {
  std::lock_guard<std::mutex> g(g_cwdLock);
  g_cwd.assign(dir);
}

// Settles the prefix (a drive or a share) first, then rebuilds the rest from its components. *out
// is written only on success.
bool CanonicalWindowsPath(std::u16string_view path, std::u16string* out, DWORD* error) {
  DWORD dummy;
  if (!error) error = &dummy;
  if (path.empty()) {
    *error = ERROR_PATH_NOT_FOUND;
    return false;
  }
  // Strip the "\\?\" prefix, which only disables normalisation on Windows.
  if (path.size() >= 4 && path.substr(0, 4) == u"\\\\?\\") path.remove_prefix(4);
  std::u16string prefix;
  std::u16string_view rest;
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':') {
    prefix = {FoldChar(path[0]), u':'};
    rest = path.substr(2);
    if (rest.empty() || !IsSep(rest[0])) {
      // Drive-relative ("C:foo"): relative to the drive root, as the stand-in keeps one cwd.
      std::u16string joined = prefix + u"\\" + std::u16string(rest);
      // The joined path now has a separator after the colon, so this recursion goes one level
      // deep; "C:" alone becomes "C:\".
      return CanonicalWindowsPath(joined, out, error);
    }
  } else if (path.size() >= 2 && IsSep(path[0]) && IsSep(path[1])) {
    prefix = u"\\\\";
    rest = path.substr(2);
  } else if (!path.empty() && IsSep(path[0])) {
    std::u16string cwd = CurrentDirectory();
    // A path that starts with one separator takes the drive of the current directory: under
    // C:\Windows, "\Temp" means C:\Temp.
    prefix = cwd.substr(0, 2);
    rest = path;
  } else {
    std::u16string joined = CurrentDirectory() + u"\\" + std::u16string(path);
    return CanonicalWindowsPath(joined, out, error);
  }
  std::vector<std::u16string> parts;
  size_t i = 0;
  // The bound includes size() itself, so a trailing separator causes one more pass with an empty
  // component, which is skipped like those between doubled separators.
  while (i <= rest.size()) {
    size_t j = i;
    while (j < rest.size() && !IsSep(rest[j])) ++j;
    std::u16string comp(rest.substr(i, j - i));
    i = j + 1;
    if (comp.empty() || comp == u".") continue;
    if (comp == u"..") {
      // At the top ".." is ignored, so C:\..\a gives C:\a. For a share the first two parts, server
      // and share, are never removed: \\srv\share\..\x gives \\srv\share\x.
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
    // A component of nothing but dots and blanks, such as "...", is trimmed to nothing and
    // vanishes; "." and ".." were dealt with before the trimming.
    if (comp.empty()) continue;
    parts.push_back(std::move(comp));
  }
  // A share path needs both a server and a share name.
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
    // Added even when there are no components, so a bare drive ends as "C:\"; MapPath counts on
    // these three characters.
    r += u'\\';
    for (size_t k = 0; k < parts.size(); ++k) {
      if (k) r += u'\\';
      r += parts[k];
    }
  }
  *out = r;
  return true;
}

// Walks down the host folders and extends host by one component at a time, preferring names that
// exist there. *hostPath is set only when the path is well formed.
bool MapPath(std::u16string_view winPath, std::string* hostPath, DWORD* error) {
  DWORD dummy;
  if (!error) error = &dummy;
  std::u16string canon;
  if (!CanonicalWindowsPath(winPath, &canon, error)) return false;
  std::string host;
  std::vector<std::u16string> parts;
  size_t start;
  if (canon.size() >= 2 && canon[1] == u':') {
    // Drive Z stands for the host's own root, so the prefix is empty and each component adds its
    // own slash.
    if (canon[0] == u'Z') {
      host = "";
    } else {
      host = Root() + "/" + static_cast<char>(canon[0]);
    }
    // Skips "C:\" here, and the two leading backslashes of a share below.
    start = 3;
  } else {
    host = Root() + "/UNC";
    start = 2;
  }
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
      // The exact spelling is tried first: it spares a folder scan and wins where two names differ
      // only in case. lstat also accepts a symbolic link whose target is missing.
      if (lstat(exact.c_str(), &st) == 0) {
        host = exact;
        continue;
      }
      bool found = false;
      // A folder that cannot be opened counts as having no match.
      DIR* d = opendir(host.empty() ? "/" : host.c_str());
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
      // Below a missing component nothing can exist, so the remaining names are appended as given
      // without looking at the disk.
      exists = false;
    }
    host += "/" + name;
  }
  if (host.empty()) host = "/";
  *hostPath = host;
  return true;
}

// Works on the text alone, so the host path need not exist. A path under the root such as
// "<root>/C/A/b.txt" becomes C:\A\b.txt.
std::u16string UnmapPath(std::string_view hostPath) {
  std::string root = Root();
  std::u16string out;
  // The slash test keeps a sibling folder whose name merely begins with the root's name from
  // matching.
  if (hostPath.size() > root.size() + 2 && hostPath.substr(0, root.size()) == root &&
      hostPath[root.size()] == '/') {
    std::string_view rest = hostPath.substr(root.size() + 1);
    if (rest.substr(0, 4) == "UNC/") {
      out = u"\\\\" + FromUtf8(rest.substr(4));
    } else {
      out = FromUtf8(rest.substr(0, 1)) + u":";
      std::string_view tail = rest.substr(1);
      out += tail.empty() ? u"\\" : FromUtf8(tail);
    }
  } else {
    out = u"Z:" + FromUtf8(hostPath);
  }
  for (auto& c : out)
    if (c == u'/') c = u'\\';
  return out;
}

namespace {
std::mutex g_confLock;
std::string ConfPath() { return Root() + "/machine.conf"; }

// The caller must hold g_confLock. Lines split at the first "=", so a value may contain more of
// them; a repeated key keeps its last value, lines without "=" are skipped and a missing file
// gives an empty map.
std::map<std::string, std::string> ReadConf() {
  std::map<std::string, std::string> m;
  std::ifstream in(ConfPath());
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    m[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return m;
}
}  // namespace

// Parses the file on each call, so a change written by another process shows at the next one.
std::string MachineSetting(std::string_view key, std::string_view def) {
  std::lock_guard<std::mutex> g(g_confLock);
  auto m = ReadConf();
  auto it = m.find(std::string(key));
  return it == m.end() ? std::string(def) : it->second;
}

long MachineSettingInt(std::string_view key, long def) {
  std::string v = MachineSetting(key, "");
  if (v.empty()) return def;
  // Base 0 accepts hexadecimal and octal: "0x4E4" is 1252 and "010" is 8. Text that is no number
  // gives 0, not def.
  return std::strtol(v.c_str(), nullptr, 0);
}

// Rewrites the whole file from the parsed map, so lines that ReadConf skips do not survive a
// write.
bool SetMachineSetting(std::string_view key, std::string_view value) {
  std::lock_guard<std::mutex> g(g_confLock);
  auto m = ReadConf();
  m[std::string(key)] = std::string(value);
  std::string dir = Root();
  // The result is ignored because the folder usually exists already; if it cannot be made, opening
  // the temporary file fails.
  mkdir(dir.c_str(), 0755);
  std::string tmp = ConfPath() + ".tmp." + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    for (auto& [k, v] : m) out << k << '=' << v << '\n';
    if (!out) return false;
  }
  // Renaming replaces the file in one step, so a reader finds either the old settings or the new
  // ones, never half a file.
  return rename(tmp.c_str(), ConfPath().c_str()) == 0;
}

namespace {
std::mutex g_handleLock;
// Never freed, so handles can still be looked up and closed during static destruction.
std::map<uintptr_t, std::shared_ptr<Object>>& HandleTable() {
  static auto* t = new std::map<uintptr_t, std::shared_ptr<Object>>();
  return *t;
}
uintptr_t g_nextHandle = 0x1000;
}  // namespace

HANDLE NewHandle(std::shared_ptr<Object> obj) {
  std::lock_guard<std::mutex> g(g_handleLock);
  // Numbers only go up, starting at 0x1004, so a closed handle does not come to name a newer
  // object.
  g_nextHandle += 4;
  HandleTable()[g_nextHandle] = std::move(obj);
  return reinterpret_cast<HANDLE>(g_nextHandle);
}

// The returned shared pointer keeps the object alive even if another thread closes the handle
// meanwhile. A handle of the wrong kind gives null, just like an unknown one.
std::shared_ptr<Object> LookupHandle(HANDLE h, Kind kind) {
  std::lock_guard<std::mutex> g(g_handleLock);
  auto it = HandleTable().find(reinterpret_cast<uintptr_t>(h));
  if (it == HandleTable().end()) return nullptr;
  if (kind != Kind::Any && it->second->kind != kind) return nullptr;
  return it->second;
}

bool CloseObjectHandle(HANDLE h, Kind kind) {
  // A destructor that itself closed a handle would otherwise lock g_handleLock a second time on
  // the same thread and hang.
  std::shared_ptr<Object> victim;  // destroyed outside the lock
  {
    std::lock_guard<std::mutex> g(g_handleLock);
    auto it = HandleTable().find(reinterpret_cast<uintptr_t>(h));
    if (it == HandleTable().end()) return false;
    if (kind != Kind::Any && it->second->kind != kind) return false;
    victim = std::move(it->second);
    HandleTable().erase(it);
  }
  return true;
}

}  // namespace wp
