#include "registry_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>

#include "codepage_private.h"
#include "core.h"
#include "dead_writers.h"
#include "winplat/errors.h"
#include "winplat/host.h"

namespace wp::reg {

bool NameLess::operator()(std::u16string_view a, std::u16string_view b) const {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t x = FoldChar(a[i]), y = FoldChar(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

bool SplitPath(std::u16string_view path, std::vector<std::u16string>* names) {
  names->clear();
  if (path.empty()) return true;
  if (path.front() == u'\\') return false;
  if (path.back() == u'\\') path.remove_suffix(1);
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find(u'\\', i);
    if (j == std::u16string_view::npos) j = path.size();
    std::u16string_view name = path.substr(i, j - i);
    if (name.empty() || name.size() > 255) return false;
    names->emplace_back(name);
    i = j + 1;
  }
  return true;
}

namespace {

uint64_t NowFileTime() {
  SYSTEMTIME st;
  WallTime(&st, true);
  // Days from 1601-01-01 to the date (proleptic Gregorian), then 100 ns units.
  auto days_from_civil = [](int y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int>(doe) - 719468;  // days since 1970-01-01
  };
  int64_t days = days_from_civil(st.wYear, st.wMonth, st.wDay) + 134774;  // 1601 -> 1970
  int64_t secs = days * 86400 + st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
  return static_cast<uint64_t>(secs) * 10000000ULL + st.wMilliseconds * 10000ULL;
}

// A key identity that no other key of any process takes: a per-process random start, the process
// id (a forked child shares its parent's start) and a counter, mixed. Keys are created only under
// the store's lock, which also guards the counter.
uint64_t NewKeyId() {
  static uint64_t start = 0;
  static uint64_t counter = 0;
  if (start == 0 && getrandom(&start, sizeof start, 0) != static_cast<ssize_t>(sizeof start))
    start = NowFileTime() ^ 0x9e3779b97f4a7c15ULL;
  uint64_t x = start ^ (uint64_t(getpid()) << 40) ^ ++counter;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;  // splitmix64 finaliser
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x ? x : 1;  // 0 is the identity of keys read from hives written before identities
}

}  // namespace

Key* Key::Find(std::u16string_view path) {
  return const_cast<Key*>(static_cast<const Key*>(this)->Find(path));
}

const Key* Key::Find(std::u16string_view path) const {
  // The names as SplitPath takes them, looked up in place: reads outnumber writes by far.
  if (path.empty()) return this;
  if (path.front() == u'\\') return nullptr;
  if (path.back() == u'\\') path.remove_suffix(1);
  const Key* k = this;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find(u'\\', i);
    if (j == std::u16string_view::npos) j = path.size();
    const std::u16string_view name = path.substr(i, j - i);
    if (name.empty() || name.size() > 255) return nullptr;
    auto it = k->subkeys.find(name);
    if (it == k->subkeys.end()) return nullptr;
    k = it->second.get();
    i = j + 1;
  }
  return k;
}

Value* Key::FindValue(std::u16string_view name) {
  for (auto& v : values)
    if (EqualNoCase(v.name, name)) return &v;
  return nullptr;
}

const Value* Key::FindValue(std::u16string_view name) const {
  return const_cast<Key*>(this)->FindValue(name);
}

Key* Key::Create(std::u16string_view path, bool* created) {
  std::vector<std::u16string> names;
  if (created) *created = false;
  if (!SplitPath(path, &names)) return nullptr;
  Key* k = this;
  for (const auto& n : names) {
    auto it = k->subkeys.find(n);
    if (it == k->subkeys.end()) {
      auto child = std::make_unique<Key>();
      child->name = n;
      child->id = NewKeyId();
      child->Touch();
      Key* raw = child.get();
      k->subkeys.emplace(n, std::move(child));
      k->Touch();
      k = raw;
      if (created) *created = true;
    } else {
      k = it->second.get();
      if (created) *created = false;
    }
  }
  return k;
}

void Key::SetValue(std::u16string_view name, DWORD type, std::string_view data) {
  Value* v = FindValue(name);
  if (!v) {
    values.push_back(Value{std::u16string(name), type, std::string(data)});
  } else {
    v->type = type;
    v->data.assign(data);
  }
  Touch();
}

bool Key::DeleteValue(std::u16string_view name) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (EqualNoCase(it->name, name)) {
      values.erase(it);
      Touch();
      return true;
    }
  }
  return false;
}

bool Key::DeleteTree(std::u16string_view name) {
  auto it = subkeys.find(std::u16string(name));
  if (it == subkeys.end()) return false;
  subkeys.erase(it);
  Touch();
  return true;
}

void Key::Touch() {
  lastWrite = NowFileTime();
  Changed();
}

namespace {
std::atomic<uint64_t> g_changeCounter{1};
}  // namespace

void Key::Changed() { change = ++g_changeCounter; }

// ---- File format ----
// A text file, one record a line, so that a person can read a hive:
//   winplat-registry 1
//   K :<path> <lastWrite hex> [<id hex>]  a key (path of escaped names joined by '\', ":" alone
//                                      is the root) and its identity (absent: 0)
//   V :<name> <type> x<hex bytes>      a value of the key above
//   P :<file>                          the lines of a part file (machine hive only)
// Names are UTF-8 with '%', '\', blanks and control bytes written as %XX; the ':' prefix keeps
// empty names visible.
//
// Each printer's key of the machine hive, with everything below it, lives in a part file of its
// own ("<hive>.parts/<file>", the same format), so that writing one printer's data rewrites that
// printer's part and the small main file, not every printer. Part files are never changed: a
// changed printer gets a new one, and the main file's rename commits the change at once.

namespace {

constexpr std::string_view kMagic = "winplat-registry 1";

void AppendEscaped(std::string* out, std::u16string_view name) {
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : ToUtf8(name)) {
    if (c <= 0x20 || c == 0x7F || c == '%' || c == '\\') {
      *out += '%';
      *out += hex[c >> 4];
      *out += hex[c & 15];
    } else {
      *out += static_cast<char>(c);
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescape(std::string_view s, std::string* out) {
  out->clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      *out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return false;
    int h = HexDigit(s[i + 1]), l = HexDigit(s[i + 2]);
    if (h < 0 || l < 0) return false;
    *out += static_cast<char>(h * 16 + l);
    i += 2;
  }
  return true;
}

// The key's own lines: its K record and one V record per value.
void BuildRecord(const Key& k, std::string_view path, std::string* out) {
  static const char* hex = "0123456789abcdef";
  out->clear();
  *out += "K :";
  *out += path;
  char buf[32];
  std::snprintf(buf, sizeof buf, " %llx", static_cast<unsigned long long>(k.lastWrite));
  *out += buf;
  if (k.id) std::snprintf(buf, sizeof buf, " %llx\n", static_cast<unsigned long long>(k.id));
  *out += k.id ? buf : "\n";
  for (const auto& v : k.values) {
    *out += "V :";
    AppendEscaped(out, v.name);
    *out += ' ';
    *out += std::to_string(v.type);
    *out += " x";
    size_t at = out->size();
    out->resize(at + 2 * v.data.size() + 1);
    char* d = out->data() + at;
    for (unsigned char c : v.data) {
      *d++ = hex[c >> 4];
      *d++ = hex[c & 15];
    }
    *d = '\n';
  }
}

// Appends the key and everything below it; only keys changed since their last serialisation
// are formatted again. Below `parted` (may be null) each child is written to a part file by
// writePart, which answers the file's name, and only a P line names it.
bool Serialize(const Key& k, std::string& path, std::string* out, const Key* parted,
               const std::function<bool(const Key&, const std::string& path, std::string* file)>& writePart) {
  if (k.recordChange != k.change) {
    BuildRecord(k, path, &k.record);
    k.recordChange = k.change;
  }
  *out += k.record;
  for (const auto& [name, child] : k.subkeys) {
    size_t mark = path.size();
    if (!path.empty()) path += '\\';
    AppendEscaped(&path, child->name);
    if (&k == parted) {
      std::string file;
      if (!writePart(*child, path, &file)) return false;
      *out += "P :" + file + "\n";
    } else if (!Serialize(*child, path, out, parted, writePart)) {
      return false;
    }
    path.resize(mark);
  }
  return true;
}

// The latest change anywhere in the key's tree.
uint64_t TreeChange(const Key& k) {
  uint64_t latest = k.change;
  for (const auto& [name, child] : k.subkeys) latest = std::max(latest, TreeChange(*child));
  return latest;
}

// Part files are named by us; a name read from a hive file that is anything else is refused, so
// that no hive file can make the registry read a file outside its folder.
bool ValidPartName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
  return true;
}

bool ParseHex64(std::string_view s, uint64_t* out) {
  uint64_t v = 0;
  if (s.empty() || s.size() > 16) return false;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0) return false;
    v = v * 16 + static_cast<unsigned>(d);
  }
  *out = v;
  return true;
}

// Splits s at blanks into exactly n fields.
bool Fields(std::string_view s, std::string_view* f, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    size_t sp = s.find(' ');
    if ((sp == std::string_view::npos) != (i + 1 == n)) return false;
    f[i] = s.substr(0, sp);
    if (sp != std::string_view::npos) s.remove_prefix(sp + 1);
  }
  return true;
}

using PartReader = std::function<bool(std::string_view file, std::string* text)>;

// Adds the lines of a hive file to the tree. *firstKey (may be null) receives the key of the first
// K line. Part files are read through readPart; null: none may be named.
// With `logged`, the text is batches of the hive's change log (no header): a K line states the
// key's values anew (the V lines after it), an S line names all its subkeys (others are removed)
// and a C line ends a batch.
bool ParseInto(std::string_view text, Key* root, const PartReader* readPart, Key** firstKey,
               bool logged = false) {
  size_t pos = 0;
  bool first = !logged;
  Key* cur = nullptr;
  if (firstKey) *firstKey = nullptr;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) return false;  // a cut-off file
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (first) {
      if (line != kMagic) return false;
      first = false;
      continue;
    }
    if (logged && line == "C") {
      cur = nullptr;
      continue;
    }
    if (line.size() < 3 || line[1] != ' ' || line[2] != ':') return false;
    if (line.size() < 4 && !(logged && line[0] == 'S')) return false;
    if (line[0] == 'K') {
      std::string_view f[3];
      const bool withId = Fields(line.substr(3), f, 3);
      if (!withId && !Fields(line.substr(3), f, 2)) return false;
      // Names are split before unescaping, so an escaped '\' stays inside its name.
      Key* k = root;
      std::string_view rest = f[0];
      while (!rest.empty()) {
        size_t bs = rest.find('\\');
        std::string name;
        if (!Unescape(rest.substr(0, bs), &name) || name.empty()) return false;
        std::u16string wname = FromUtf8(name);
        auto it = k->subkeys.find(wname);
        if (it == k->subkeys.end()) {
          auto child = std::make_unique<Key>();
          child->name = wname;
          it = k->subkeys.emplace(wname, std::move(child)).first;
        }
        k = it->second.get();
        rest = bs == std::string_view::npos ? std::string_view() : rest.substr(bs + 1);
      }
      if (!ParseHex64(f[1], &k->lastWrite)) return false;
      k->id = 0;
      if (withId && !ParseHex64(f[2], &k->id)) return false;
      cur = k;
      if (logged) {
        cur->values.clear();
        cur->Changed();
      }
      if (firstKey && !*firstKey) *firstKey = k;
    } else if (logged && line[0] == 'S') {
      if (!cur) return false;
      std::set<std::u16string, NameLess> keep;
      std::string_view rest = line.substr(3);
      while (!rest.empty()) {
        size_t bs = rest.find('\\');
        std::string name;
        if (!Unescape(rest.substr(0, bs), &name) || name.empty()) return false;
        keep.insert(FromUtf8(name));
        rest = bs == std::string_view::npos ? std::string_view() : rest.substr(bs + 1);
      }
      for (auto it = cur->subkeys.begin(); it != cur->subkeys.end();)
        it = keep.count(it->first) ? std::next(it) : cur->subkeys.erase(it);
    } else if (!logged && line[0] == 'P') {
      std::string_view file = line.substr(3);
      std::string partText;
      Key* partKey = nullptr;
      if (!readPart || !ValidPartName(file) || !(*readPart)(file, &partText) ||
          !ParseInto(partText, root, nullptr, &partKey))
        return false;
      // A part holds one printer's key and what lies below it.
      const Key* printers = root->Find(std::u16string_view(kPrintersKey));
      if (!partKey || !printers) return false;
      auto it = printers->subkeys.find(partKey->name);
      if (it == printers->subkeys.end() || it->second.get() != partKey) return false;
      partKey->partFile = std::string(file);
      partKey->partChange = TreeChange(*partKey);
    } else if (line[0] == 'V') {
      std::string_view f[3];
      if (!cur || !Fields(line.substr(3), f, 3)) return false;
      std::string name;
      if (!Unescape(f[0], &name)) return false;
      if (f[1].empty() || f[1].size() > 10) return false;
      uint64_t type = 0;
      for (char c : f[1]) {
        if (c < '0' || c > '9') return false;
        type = type * 10 + static_cast<unsigned>(c - '0');
      }
      if (type > 0xFFFFFFFFu || f[2].empty() || f[2][0] != 'x' || (f[2].size() - 1) % 2) return false;
      std::string data;
      data.reserve((f[2].size() - 1) / 2);
      for (size_t i = 1; i < f[2].size(); i += 2) {
        int h = HexDigit(f[2][i]), l = HexDigit(f[2][i + 1]);
        if (h < 0 || l < 0) return false;
        data += static_cast<char>(h * 16 + l);
      }
      cur->values.push_back(Value{FromUtf8(name), static_cast<DWORD>(type), std::move(data)});
    } else {
      return false;
    }
  }
  return logged || !first;
}

bool Parse(std::string_view text, Key* root, const PartReader* readPart) {
  root->subkeys.clear();
  root->values.clear();
  root->lastWrite = 0;
  root->Changed();
  return ParseInto(text, root, readPart, nullptr);
}

// ---- Hive cache ----
// Each process keeps the tree it last read together with an open descriptor of the file it came
// from. Holding the descriptor keeps that file's inode alive, so a replaced file always has
// another inode number and a changed hive is recognised by stat alone.
struct HiveState {
  std::string path;  // host path of the hive file this state belongs to
  int fd = -1;       // the file the tree was read from (or -1: no file yet)
  ino_t ino = 0;
  dev_t dev = 0;
  bool valid = false;
  bool corrupt = false;
  size_t textSize = 0;  // of the file last written, to size the next one
  // While the watch of the file holds, the tree stands without a look at the file.
  WatchStamp stamp;
  bool watched = false;
  // The shared change count of the hive when the tree was last checked against its files, and the
  // coarse tick of that check: within the tick, an unmoved count keeps the tree without a look.
  bool counted = false;
  uint64_t count = 0;
  int64_t checkedTick = -1;
  Key root;
  // The change log beside the main file ("<hive>.log"): single values and keys changed since the
  // main file was last written whole, appended one batch per write, so that a write costs its own
  // lines and not the hive. It belongs to the main file whose text's hash its header names; a log
  // of another main file (left by a writer that stopped between writing the main file and removing
  // the log) or a damaged one is ignored, and the next writer starts a new one.
  uint64_t mainHash = 0;  // of the text of the main file now open
  ino_t logIno = 0;       // the log looked at (0: none)
  dev_t logDev = 0;
  size_t logRead = 0;     // bytes of it applied to the tree: up to the end of its last whole batch
  size_t logSeen = 0;     // its size when last looked at
  bool logIgnored = false;
  ino_t brokenLogIno = 0;  // a log whose batches did not parse (kept across re-reads)
  dev_t brokenLogDev = 0;
};

std::mutex g_lock;
HiveState g_hives[2];
std::atomic<uint64_t> g_checks{0};  // looks at a hive's files (a read of the change notices or more)

const char* HiveFileName(Hive h) { return h == Hive::Machine ? "HKLM" : "HKCU"; }

std::string RegistryDir() { return Root() + "/.registry"; }

void ForgetLog(HiveState& s) {
  s.logIno = 0;
  s.logDev = 0;
  s.logRead = 0;
  s.logSeen = 0;
  s.logIgnored = false;
}

void Forget(HiveState& s) {
  if (s.fd >= 0) close(s.fd);
  s.fd = -1;
  s.watched = false;
  s.counted = false;
  s.checkedTick = -1;
  s.valid = false;
  s.corrupt = false;
  s.root = Key();
  s.mainHash = 0;
  ForgetLog(s);
}

uint64_t TextHash(std::string_view text) {
  uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ULL;
  return h;
}

constexpr std::string_view kLogMagic = "winplat-registry-log 2 ";
constexpr std::string_view kFirstLogMagic = "winplat-registry-log 1 ";  // read, no longer written

// Names the main file by its text and its inode, and the log by its own inode (that of the file
// it is made as; a rename keeps it).
std::string LogHeader(const HiveState& s, ino_t logIno) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*s%016llx %llx %llx\n", static_cast<int>(kLogMagic.size()), kLogMagic.data(),
                static_cast<unsigned long long>(s.mainHash), static_cast<unsigned long long>(s.ino),
                static_cast<unsigned long long>(logIno));
  return buf;
}

// Whether a log's header (its first line, with the line break) names the main file now open. A
// log that is still the file it was made as belongs to the main file of the inode it names only:
// a main file put in its place alone, even a copy of the same text, is another file. A log that is
// itself a copy (a machine folder copied file by file gives every file a new inode) came with its
// main file, and belongs to the main file of the text it names.
bool LogNamesMain(const HiveState& s, std::string_view header, ino_t logIno) {
  unsigned long long hash = 0, mainIno = 0, madeAs = 0;
  char end = 0;
  const std::string line(header);
  if (line.compare(0, kFirstLogMagic.size(), kFirstLogMagic) == 0) {
    return std::sscanf(line.c_str() + kFirstLogMagic.size(), "%16llx %llx%c", &hash, &mainIno, &end) == 3 &&
           end == '\n' && hash == s.mainHash && mainIno == s.ino;
  }
  if (line.compare(0, kLogMagic.size(), kLogMagic) != 0 ||
      std::sscanf(line.c_str() + kLogMagic.size(), "%16llx %llx %llx%c", &hash, &mainIno, &madeAs, &end) != 4 ||
      end != '\n' || hash != s.mainHash)
    return false;
  return mainIno == s.ino || madeAs != logIno;
}

std::string LogPath(const HiveState& s) { return s.path + ".log"; }

bool ReadWhole(int fd, std::string* text, struct stat* st) {
  if (fstat(fd, st) != 0) return false;
  text->resize(static_cast<size_t>(st->st_size));
  size_t got = 0;
  while (got < text->size()) {
    ssize_t n = pread(fd, text->data() + got, text->size() - got, static_cast<off_t>(got));
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got == text->size();
}

std::string PartsDir(const HiveState& s) { return s.path + ".parts"; }

void RefreshFromFile(Hive h, HiveState& s, const std::string& path);

// Brings the cached tree of the hive up to date with its file. Called with g_lock held. `look`:
// the files are looked at whatever the count says (a writer, which must not miss a change made
// behind the stand-in within the tick).
void Refresh(Hive h, bool look = false) {
  HiveState& s = g_hives[static_cast<int>(h)];
  thread_local std::string path;
  AssignRoot(&path);
  path += "/.registry/";
  path += HiveFileName(h);
  if (s.path != path) {
    Forget(s);
    s.path = path;
  }
  // Writers through the stand-in bump the hive's count before their call returns, so another
  // process's write shows at the next call without a look at the files; a change made to the
  // files by other means shows within a tick of the coarse clock, when they are looked at. The
  // count is read before the look: a write from here on shows at the next call.
  uint64_t count = 0;
  const bool counted = ReadChangeCount(path, &count);
  const int64_t tick = CoarseTick();
  if (!look && counted && s.counted && count == s.count && s.checkedTick == tick) return;
  g_checks.fetch_add(1, std::memory_order_relaxed);
  if (s.watched && WatchUnchanged(s.stamp)) {
    s.counted = counted;
    s.count = count;
    s.checkedTick = tick;
    return;
  }
  // The watch starts before the file is looked at: a change from here on shows at the next call.
  WatchStamp stamp;
  StartWatch(&stamp);
  AddWatch(path, &stamp);
  AddWatch(path + ".log", &stamp);
  RefreshFromFile(h, s, path);
  // Kept only for a state that the file's look would keep as it is: a tree read from the file
  // now open, or no file.
  if (s.valid && (s.fd >= 0 || !s.corrupt)) {
    s.stamp = std::move(stamp);
    s.watched = s.stamp.epoch != 0;
    s.counted = counted;
    s.count = count;
    s.checkedTick = tick;
  }
}

// Applies what the change log gained since it was last looked at. False when the tree must be
// read again from the main file: the log applied so far was replaced or cut, or a batch of it did
// not parse (that log is then ignored from now on).
bool CatchUpLog(HiveState& s) {
  const std::string logPath = LogPath(s);
  struct stat st;
  if (stat(logPath.c_str(), &st) != 0) return s.logIno == 0 || s.logIgnored;
  const size_t size = static_cast<size_t>(st.st_size);
  const bool same = s.logIno == st.st_ino && s.logDev == st.st_dev;
  // A cut-off tail seen before may have been cut and replaced by a batch of the same length.
  if (same && size == s.logSeen && (s.logIgnored || s.logSeen == s.logRead)) return true;
  if (!same && s.logIno != 0 && !s.logIgnored) return false;
  if (same && size < s.logRead && !s.logIgnored) return false;
  const bool broken = st.st_ino == s.brokenLogIno && st.st_dev == s.brokenLogDev;
  if ((same && s.logIgnored) || broken) {
    s.logIno = st.st_ino;
    s.logDev = st.st_dev;
    s.logSeen = size;
    s.logIgnored = true;
    return true;
  }
  if (!same) {
    s.logIgnored = false;
    s.logRead = 0;
  }
  int fd = open(logPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return s.logIno == 0;
  struct stat fst;
  std::string text;
  const size_t from = same ? s.logRead : 0;
  bool ok = fstat(fd, &fst) == 0 && fst.st_ino == st.st_ino && fst.st_dev == st.st_dev;
  if (ok) {
    text.resize(static_cast<size_t>(fst.st_size) > from ? static_cast<size_t>(fst.st_size) - from : 0);
    size_t got = 0;
    while (got < text.size()) {
      ssize_t n = pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(from + got));
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
  }
  close(fd);
  if (!ok) return s.logIno == 0;
  s.logIno = fst.st_ino;
  s.logDev = fst.st_dev;
  s.logSeen = from + text.size();
  size_t start = 0;
  if (from == 0) {
    const size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos) {
      s.logSeen = 0;  // a log being created shows whole at once (rename); an empty one waits
      s.logIgnored = text.size() != 0;
      return true;
    }
    if (!LogNamesMain(s, std::string_view(text).substr(0, lineEnd + 1), fst.st_ino)) {
      s.logIgnored = true;  // a log of another main file
      return true;
    }
    start = lineEnd + 1;
    s.logRead = start;
  }
  // Only whole batches: a writer's append may be under way, or one was cut by a crash.
  size_t end = start;
  for (size_t at = start; at < text.size();) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) break;
    if (nl == at + 1 && text[at] == 'C') end = nl + 1;
    at = nl + 1;
  }
  if (end > start &&
      !ParseInto(std::string_view(text).substr(start, end - start), &s.root, nullptr, nullptr, true)) {
    s.brokenLogIno = fst.st_ino;
    s.brokenLogDev = fst.st_dev;
    return false;
  }
  s.logRead = from + end;
  return true;
}

void RefreshFromFile(Hive h, HiveState& s, const std::string& path) {
  // A writer may replace the main file and remove the parts it named while we read them; then
  // the read starts again from the new main file.
  for (int attempt = 0;; ++attempt) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      // No file: an empty hive (first use, or the root was wiped).
      if (s.valid && s.fd < 0 && !s.corrupt) return;
      Forget(s);
      s.valid = true;
      return;
    }
    if (s.valid && s.fd >= 0 && st.st_ino == s.ino && st.st_dev == s.dev) {
      if (s.corrupt || CatchUpLog(s)) return;
      // The log was replaced or cut below what the tree holds: everything is read again.
    }
    Forget(s);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      s.corrupt = true;
      s.valid = true;
      return;
    }
    struct stat fst;
    std::string text;
    bool ok = ReadWhole(fd, &text, &fst);
    const std::string partsDir = PartsDir(s);
    PartReader readPart = [&](std::string_view file, std::string* partText) {
      int pfd = open((partsDir + "/" + std::string(file)).c_str(), O_RDONLY | O_CLOEXEC);
      if (pfd < 0) return false;
      struct stat pst;
      bool read = ReadWhole(pfd, partText, &pst);
      close(pfd);
      return read;
    };
    s.fd = fd;
    s.ino = ok ? fst.st_ino : 0;
    s.dev = ok ? fst.st_dev : 0;
    s.valid = true;
    s.corrupt = !ok || !Parse(text, &s.root, h == Hive::Machine ? &readPart : nullptr);
    if (!s.corrupt) {
      s.mainHash = TextHash(text);
      if (CatchUpLog(s)) return;
      Forget(s);
      continue;  // a damaged log: the main file alone is read again
    }
    if (attempt >= 20) return;
    struct stat now;
    if (stat(path.c_str(), &now) != 0 || (now.st_ino == fst.st_ino && now.st_dev == fst.st_dev)) return;
  }
}

std::string NewPartName() {
  static std::atomic<uint64_t> counter{0};
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%ld-%llx-%llx", static_cast<long>(getpid()),
                static_cast<unsigned long long>(++counter),
                static_cast<unsigned long long>(now.tv_sec) * 1000000000ull + static_cast<unsigned long long>(now.tv_nsec));
  return buf;
}

// Writes the cached tree to the hive's files: the parts of changed printers as new files, then
// the main file atomically (temporary file and rename), which commits them; parts no longer
// named go last. Called with g_lock and the file lock held.
bool Persist(Hive h) {
  HiveState& s = g_hives[static_cast<int>(h)];
  const std::string partsDir = PartsDir(s);
  std::vector<std::string> named;
  std::vector<std::string> written;
  auto writePart = [&](const Key& k, const std::string& keyPath, std::string* file) {
    const uint64_t latest = TreeChange(k);
    if (k.partFile.empty() || k.partChange != latest) {
      std::string text(kMagic);
      text += '\n';
      std::string path = keyPath;
      Serialize(k, path, &text, nullptr, nullptr);
      mkdir(partsDir.c_str(), 0755);
      std::string name = NewPartName();
      int fd = open((partsDir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd < 0) return false;
      written.push_back(name);
      // On disk before the main file names it: a crash after the rename must not find it empty.
      const bool ok = WriteAllBytes(fd, text.data(), text.size()) && fsync(fd) == 0;
      close(fd);
      if (!ok) return false;
      k.partFile = name;
      k.partChange = latest;
    }
    named.push_back(k.partFile);
    *file = k.partFile;
    return true;
  };
  std::string text;
  text.reserve(s.textSize + s.textSize / 8 + 4096);
  text += kMagic;
  text += '\n';
  std::string path;
  const Key* parted = h == Hive::Machine ? s.root.Find(kPrintersKey) : nullptr;
  bool ok = Serialize(s.root, path, &text, parted, writePart);
  s.textSize = text.size();
  std::string tmp = s.path + ".tmp." + std::to_string(getpid());
  int fd = ok ? open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  struct stat fst;
  // The main file reaches the disk before its rename commits it, and the new parts' names with
  // their folder: one sync of each per commit, as a replaced host file gets.
  if (ok && !written.empty()) {
    if (int dirFd = open(partsDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
      fsync(dirFd);
      close(dirFd);
    }
  }
  if (fd < 0 || !WriteAllBytes(fd, text.data(), text.size()) || fsync(fd) != 0 || fstat(fd, &fst) != 0 ||
      rename(tmp.c_str(), s.path.c_str()) != 0) {
    if (fd >= 0) {
      close(fd);
      unlink(tmp.c_str());
    }
    for (const auto& name : written) unlink((partsDir + "/" + name).c_str());
    return false;
  }
  if (s.fd >= 0) close(s.fd);
  s.fd = fd;
  s.ino = fst.st_ino;
  s.dev = fst.st_dev;
  s.mainHash = TextHash(text);
  // The main file holds what the log held: the log goes (a reader that still finds it sees that
  // it names the former main file).
  unlink(LogPath(s).c_str());
  ForgetLog(s);
  if (DIR* d = opendir(partsDir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string_view name = e->d_name;
      if (!ValidPartName(name) || std::find(named.begin(), named.end(), name) != named.end()) continue;
      unlinkat(dirfd(d), e->d_name, 0);
    }
    closedir(d);
  }
  return true;
}

// Appends the records of every key changed after `mark` (its K and V lines and an S line naming
// its subkeys), parents before children.
void AppendChanged(const Key& k, std::string& path, uint64_t mark, std::string* out) {
  if (k.change > mark) {
    std::string record;
    BuildRecord(k, path, &record);
    *out += record;
    *out += "S :";
    bool firstName = true;
    for (const auto& [name, child] : k.subkeys) {
      if (!firstName) *out += '\\';
      firstName = false;
      AppendEscaped(out, child->name);
    }
    *out += '\n';
  }
  for (const auto& [name, child] : k.subkeys) {
    size_t at = path.size();
    if (!path.empty()) path += '\\';
    AppendEscaped(&path, child->name);
    AppendChanged(*child, path, mark, out);
    path.resize(at);
  }
}

// Past this size the log is folded into the main file at the next write.
constexpr size_t kLogFoldBytes = 256 * 1024;

// Records the changes made after `mark` as one batch of the hive's log: appended with one write to
// the log the tree was read with, or a new log (temporary file and rename) when there is none
// that belongs to the main file. No sync: another process reads the batch as soon as the write
// returned, and a batch cut short by a crash is never applied. Called with g_lock and the file
// lock held, after Refresh.
bool AppendLog(HiveState& s, uint64_t mark) {
  std::string batch;
  std::string path;
  AppendChanged(s.root, path, mark, &batch);
  if (batch.empty()) return true;
  batch += "C\n";
  const std::string logPath = LogPath(s);
  // A log read without its header (found empty: logs are made whole by a rename, so only a crash
  // leaves one so) is replaced: a batch appended to it would be passed over by every reader.
  if (s.logIno != 0 && !s.logIgnored && s.logRead != 0) {
    int fd = open(logPath.c_str(), O_WRONLY | O_CLOEXEC);
    struct stat st;
    bool ok = fd >= 0 && fstat(fd, &st) == 0 && st.st_ino == s.logIno && st.st_dev == s.logDev;
    // What follows the last whole batch (a writer stopped mid-append) is cut before appending.
    if (ok && static_cast<size_t>(st.st_size) != s.logRead) ok = ftruncate(fd, static_cast<off_t>(s.logRead)) == 0;
    ok = ok && pwrite(fd, batch.data(), batch.size(), static_cast<off_t>(s.logRead)) == static_cast<ssize_t>(batch.size());
    if (fd >= 0) close(fd);
    if (!ok) return false;
    s.logRead += batch.size();
    s.logSeen = s.logRead;
    return true;
  }
  const std::string tmp = s.path + ".tmp." + std::to_string(getpid());
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  struct stat st;
  std::string text;
  if (fd >= 0 && fstat(fd, &st) == 0) text = LogHeader(s, st.st_ino) + batch;
  // On disk before the rename makes it the log: a crash right after must not find it empty, which
  // would pass over the batch (the log's later appends go unsynced, as the log's contract says).
  if (fd < 0 || text.empty() || !WriteAllBytes(fd, text.data(), text.size()) || fsync(fd) != 0 ||
      rename(tmp.c_str(), logPath.c_str()) != 0) {
    if (fd >= 0) {
      close(fd);
      unlink(tmp.c_str());
    }
    return false;
  }
  close(fd);
  s.logIno = st.st_ino;
  s.logDev = st.st_dev;
  s.logIgnored = false;
  s.logRead = s.logSeen = text.size();
  return true;
}

}  // namespace

LONG Read(Hive hive, const std::function<LONG(const Key& root)>& fn) {
  std::lock_guard<std::mutex> g(g_lock);
  Refresh(hive);
  HiveState& s = g_hives[static_cast<int>(hive)];
  if (s.corrupt) return ERROR_REGISTRY_CORRUPT;
  return fn(s.root);
}

namespace {

LONG Commit(Hive hive, const std::function<LONG(Key& root)>& fn, bool compact) {
  std::lock_guard<std::mutex> g(g_lock);
  std::string dir = RegistryDir();
  mkdir(Root().c_str(), 0755);
  mkdir(dir.c_str(), 0755);
  std::string lockPath = dir + "/" + HiveFileName(hive) + ".lock";
  int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd < 0) return ERROR_CANTWRITE;
  // flock is per open file description, so it also serialises threads of other processes that
  // share nothing with us; inside this process g_lock does that.
  while (flock(lockFd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      close(lockFd);
      return ERROR_CANTWRITE;
    }
  }
  RemoveTemporariesOfDeadWriters(dir, HiveFileName(hive));
  Refresh(hive, true);
  HiveState& s = g_hives[static_cast<int>(hive)];
  LONG rc;
  if (s.corrupt) {
    rc = ERROR_REGISTRY_CORRUPT;  // never overwrite a hive we could not read
  } else {
    const uint64_t mark = g_changeCounter.load();
    rc = fn(s.root);
    // A hive without a main file, or whose log outgrew it, is written whole; else the change goes
    // to the log.
    const bool whole = compact || s.fd < 0 || s.logRead > std::max(kLogFoldBytes, s.textSize);
    if (rc != ERROR_SUCCESS) {
      Forget(s);  // drop partial changes; the next call re-reads the file
    } else if (whole ? !Persist(hive) : !AppendLog(s, mark)) {
      Forget(s);
      rc = ERROR_CANTWRITE;
    } else {
      // Other processes learn of the write from the count; this one holds the tree written,
      // unless another file sharing the count moved it meanwhile.
      const uint64_t after = NoteFileChange(s.path);
      if (s.counted && after == s.count + 1) s.count = after;
      else s.counted = false;
    }
  }
  flock(lockFd, LOCK_UN);
  close(lockFd);
  return rc;
}

}  // namespace

LONG Write(Hive hive, const std::function<LONG(Key& root)>& fn) { return Commit(hive, fn, false); }

LONG Flush(Hive hive) {
  // The log is folded into the main file first, so that what is synced is the hive's files alone.
  if (const LONG rc = Commit(hive, [](Key&) { return LONG(ERROR_SUCCESS); }, true);
      rc != ERROR_SUCCESS && rc != ERROR_REGISTRY_CORRUPT)
    return rc;
  std::lock_guard<std::mutex> g(g_lock);
  HiveState& s = g_hives[static_cast<int>(hive)];
  if (const Key* printers = s.valid && !s.corrupt ? s.root.Find(kPrintersKey) : nullptr) {
    for (const auto& [name, printer] : printers->subkeys) {
      if (printer->partFile.empty()) continue;
      int fd = open((PartsDir(s) + "/" + printer->partFile).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) {
        fsync(fd);
        close(fd);
      }
    }
  }
  if (s.fd >= 0) fsync(s.fd);
  return ERROR_SUCCESS;
}

}  // namespace wp::reg

WINPLAT_API ULONGLONG WinplatRegistryChecks(void) { return wp::reg::g_checks.load(std::memory_order_relaxed); }
