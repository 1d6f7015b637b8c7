// Private-profile (INI) files. A file is parsed once and kept while the kernel's change notices
// tell that nothing touched it, or else while it stays at the same version (device, inode, size
// and times), which every call checks; every write replaces the file at
// once, so other code that reads the raw bytes, in this or another process, sees each change.
// Writers of one folder take a lock on the folder, so two processes never interleave their
// read-modify-write of the same file.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "codepage_private.h"
#include "core.h"
#include "files_private.h"
#include <windows.h>

#include "winplat/host.h"

namespace {

enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };

enum class Kind { Blank, Comment, Header, Entry };
struct Parsed {
  Kind kind;
  std::u16string name;   // section name or key, blanks trimmed
  std::u16string value;  // entry value, blanks trimmed, quotes kept
  bool hasEquals = false;
};

struct Line {
  std::u16string text;  // without its line break
  Parsed parsed;        // what the text is, worked out once
  std::string raw;      // bytes as read, with the line break; empty for a new line
  bool fresh = false;   // new or changed: written from text
  bool hasBreak = false;
};

struct IniFile {
  Encoding enc = Encoding::Ansi;
  std::string bom;
  std::u16string lineBreak = u"\r\n";
  std::vector<Line> lines;
  bool existed = false;
};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Views, not copies: files are parsed line by line and looked up key by key.
std::u16string_view TrimView(std::u16string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

std::u16string Trim(std::u16string_view s) { return std::u16string(TrimView(s)); }

Parsed ParseLine(std::u16string_view text) {
  Parsed p{Kind::Blank, {}, {}, false};
  const std::u16string_view t = TrimView(text);
  if (t.empty()) return p;
  if (t[0] == u';') {
    p.kind = Kind::Comment;
    return p;
  }
  if (t[0] == u'[') {
    // Text after the ']' is ignored.
    size_t close = t.find(u']');
    p.kind = Kind::Header;
    p.name = Trim(t.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1));
    return p;
  }
  p.kind = Kind::Entry;
  size_t eq = t.find(u'=');
  if (eq == std::u16string_view::npos) {
    p.name = t;
  } else {
    p.name = Trim(t.substr(0, eq));
    p.value = Trim(t.substr(eq + 1));
    p.hasEquals = true;
  }
  return p;
}

std::u16string StripQuotes(std::u16string_view v) {
  if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
  return std::u16string(v);
}

// ---- Reading and writing the bytes ----

// `ansiPage` is the ANSI code page in force, asked once per file rather than once per line.
std::u16string DecodeText(Encoding enc, std::string_view bytes, UINT ansiPage) {
  std::u16string out;
  switch (enc) {
    case Encoding::Ansi:
      wp::DecodeCodePage(ansiPage, bytes, &out);
      break;
    case Encoding::Utf8:
      wp::DecodeCodePage(CP_UTF8, bytes, &out);
      break;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
      for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto lo = static_cast<unsigned char>(bytes[enc == Encoding::Utf16Le ? i : i + 1]);
        auto hi = static_cast<unsigned char>(bytes[enc == Encoding::Utf16Le ? i + 1 : i]);
        out.push_back(static_cast<char16_t>(lo | (hi << 8)));
      }
      break;
  }
  return out;
}

// `ansiPage` as for DecodeText; CP_ACP asks for it.
std::string EncodeText(Encoding enc, std::u16string_view text, UINT ansiPage = CP_ACP) {
  std::string out;
  switch (enc) {
    case Encoding::Ansi:
      wp::EncodeCodePage(ansiPage, text, &out, nullptr);
      break;
    case Encoding::Utf8:
      wp::EncodeCodePage(CP_UTF8, text, &out, nullptr);
      break;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
      for (char16_t c : text) {
        char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        out += enc == Encoding::Utf16Le ? lo : hi;
        out += enc == Encoding::Utf16Le ? hi : lo;
      }
      break;
  }
  return out;
}

IniFile ParseFile(std::string_view bytes, UINT ansiPage) {
  IniFile f;
  f.existed = true;
  auto starts = [&](std::string_view p) { return bytes.substr(0, p.size()) == p; };
  if (starts("\xFF\xFE")) {
    f.enc = Encoding::Utf16Le;
    f.bom = bytes.substr(0, 2);
  } else if (starts("\xFE\xFF")) {
    f.enc = Encoding::Utf16Be;
    f.bom = bytes.substr(0, 2);
  } else if (starts("\xEF\xBB\xBF")) {
    f.enc = Encoding::Utf8;
    f.bom = bytes.substr(0, 3);
  }
  bytes.remove_prefix(f.bom.size());
  const size_t unit = (f.enc == Encoding::Utf16Le || f.enc == Encoding::Utf16Be) ? 2 : 1;
  // Code unit k of the text (line breaks never occur inside a multibyte character).
  auto at = [&](size_t k) -> char16_t {
    if (unit == 1) return static_cast<unsigned char>(bytes[k]);
    auto a = static_cast<unsigned char>(bytes[k]), b = static_cast<unsigned char>(bytes[k + 1]);
    return f.enc == Encoding::Utf16Le ? (a | (b << 8)) : ((a << 8) | b);
  };
  bool breakSeen = false;
  size_t start = 0, i = 0;
  const size_t end = bytes.size() - bytes.size() % unit;
  while (i < end) {
    char16_t c = at(i);
    if (c != u'\n' && c != u'\r') {
      i += unit;
      continue;
    }
    size_t contentEnd = i;
    i += unit;
    if (c == u'\r' && i < end && at(i) == u'\n') i += unit;
    if (!breakSeen) {
      f.lineBreak = (c == u'\n') ? u"\n" : u"\r\n";
      breakSeen = true;
    }
    Line l;
    l.text = DecodeText(f.enc, bytes.substr(start, contentEnd - start), ansiPage);
    l.parsed = ParseLine(l.text);
    l.raw = bytes.substr(start, i - start);
    l.hasBreak = true;
    f.lines.push_back(std::move(l));
    start = i;
  }
  if (start < bytes.size()) {
    Line l;
    l.text = DecodeText(f.enc, bytes.substr(start, end - start), ansiPage);
    l.parsed = ParseLine(l.text);
    l.raw = bytes.substr(start);
    f.lines.push_back(std::move(l));
  }
  return f;
}

std::string Serialize(const IniFile& f) {
  std::string out = f.bom;
  // One code page for the whole file, asked once.
  const UINT ansiPage = f.enc == Encoding::Ansi ? wp::AnsiCodePage() : CP_ACP;
  const std::string br = EncodeText(f.enc, f.lineBreak, ansiPage);
  for (size_t i = 0; i < f.lines.size(); ++i) {
    const Line& l = f.lines[i];
    if (l.fresh) {
      out += EncodeText(f.enc, l.text, ansiPage);
      out += br;
    } else if (!l.hasBreak && i + 1 < f.lines.size()) {
      // A last line that now gets lines after it: a stray byte that ended a UTF-16 file is half
      // a character, and keeping it would shift every following line off its code units.
      const size_t unit = (f.enc == Encoding::Utf16Le || f.enc == Encoding::Utf16Be) ? 2 : 1;
      out.append(l.raw, 0, l.raw.size() - l.raw.size() % unit);
      out += br;
    } else {
      out += l.raw;
    }
  }
  return out;
}

Line NewLine(std::u16string text) {
  Line l;
  l.text = std::move(text);
  l.parsed = ParseLine(l.text);
  l.fresh = true;
  return l;
}

// ---- Sections and keys ----

// The name as an ANSI file holds it: through the file's code page and back. A character the page
// lacks (U+2116, the numero sign, under 1252) is written as '?' and read back so; looked for as
// given, such a name would never be found, and every write would add its section again.
std::u16string_view HeldName(const IniFile& f, std::u16string_view name, std::u16string* held) {
  if (f.enc != Encoding::Ansi) return name;
  bool plain = true;
  for (char16_t c : name) plain = plain && c < 0x80;
  if (plain) return name;  // ASCII is the same in every ANSI code page
  const UINT page = wp::AnsiCodePage();
  std::string bytes;
  held->clear();
  if (!wp::EncodeCodePage(page, name, &bytes, nullptr) || !wp::DecodeCodePage(page, bytes, held)) return name;
  return *held;
}

int FindSection(const IniFile& f, std::u16string_view name) {
  std::u16string buffer;
  const std::u16string_view held = HeldName(f, name, &buffer);
  for (size_t i = 0; i < f.lines.size(); ++i) {
    const Parsed& p = f.lines[i].parsed;
    if (p.kind == Kind::Header && wp::EqualNoCase(p.name, held)) return static_cast<int>(i);
  }
  return -1;
}

// Index of the next header after the section header at sec, or the line count.
size_t SectionEnd(const IniFile& f, int sec) {
  size_t i = static_cast<size_t>(sec) + 1;
  while (i < f.lines.size() && f.lines[i].parsed.kind != Kind::Header) ++i;
  return i;
}

// One past the last line of the section that is not blank (the header when it is empty).
size_t SectionContentEnd(const IniFile& f, int sec) {
  size_t last = static_cast<size_t>(sec) + 1;
  for (size_t i = last, e = SectionEnd(f, sec); i < e; ++i)
    if (f.lines[i].parsed.kind != Kind::Blank) last = i + 1;
  return last;
}

int FindKey(const IniFile& f, int sec, std::u16string_view key, Parsed* found) {
  std::u16string buffer;
  const std::u16string_view held = HeldName(f, key, &buffer);
  for (size_t i = static_cast<size_t>(sec) + 1, e = SectionEnd(f, sec); i < e; ++i) {
    const Parsed& p = f.lines[i].parsed;
    if (p.kind == Kind::Entry && wp::EqualNoCase(p.name, held)) {
      if (found) *found = p;
      return static_cast<int>(i);
    }
  }
  return -1;
}

void AppendUnique(std::vector<std::u16string>* names, const std::u16string& n) {
  for (const auto& have : *names)
    if (wp::EqualNoCase(have, n)) return;
  names->push_back(n);
}

// ---- Files by name ----

// A name without a folder lives in the Windows folder; no name at all is win.ini there.
std::u16string ProfilePath(std::optional<std::u16string_view> file) {
  if (!file) return u"C:\\Windows\\win.ini";
  if (file->find_first_of(u"\\/:") == std::u16string_view::npos) return u"C:\\Windows\\" + std::u16string(*file);
  return std::u16string(*file);
}

bool Locate(std::optional<std::u16string_view> file, std::string* host, DWORD* error) {
  if (file && file->empty()) {
    *error = ERROR_INVALID_PARAMETER;
    return false;
  }
  // A name with a folder is its own path: mapped as given, without a copy.
  if (file && file->find_first_of(u"\\/:") != std::u16string_view::npos) return wp::MapFilePath(*file, host, error);
  return wp::MapFilePath(ProfilePath(file), host, error);
}

// Parsed files by host path, each with the version and the bytes it was parsed from. Settings code
// reads dozens of keys of one file in a row; while the watch of the file holds, each read costs a
// look at the watch and at the file's sharing instead of a parse. Without the watch, a read costs
// one open and fstat: a file whose times are too young to tell a later change (written in the
// last clock tick or so) is read again each time, but it is parsed again only when its bytes
// differ from those of the cached parse: the bytes, not the times, decide then.
struct ParsedText {
  std::string bytes;
  UINT ansiPage = 0;  // an ANSI file decodes differently under another code page
  IniFile file;
};
struct CachedFile {
  wp::FileVersion version;
  std::shared_ptr<const ParsedText> text;
  uint64_t lastUse = 0;
  // While the watch of the file holds, the parse stands without a look at the file; the file is
  // kept open so that another handle's sharing is still asked at every read.
  wp::WatchStamp stamp;
  std::shared_ptr<wp::HeldHostFile> held;
  // The stamp also watches what a name's mapping and the code page hang on (see NamedFile).
  bool wide = false;
  // A flush asked for the file's bytes to decide at the next read: they are read whatever the
  // watch or the version says, and the parse stands only when they are the bytes it was made of.
  bool recheck = false;
  // The file's shared change count when the parse was last checked against the file, and the
  // coarse tick of that check: within the tick, an unmoved count keeps the parse without a look.
  bool counted = false;
  uint64_t count = 0;
  int64_t checkedTick = -1;
};
constexpr size_t kMaxCachedFiles = 32;
std::atomic<ULONGLONG> g_parses{0};
std::atomic<ULONGLONG> g_checks{0};  // looks at a cached file (a read of the change notices or more)
std::mutex g_cacheLock;
std::map<std::string, CachedFile> g_cache;
uint64_t g_useClock = 0;

// Host files this process replaced by a profile write since their last flush: a flush syncs only
// these, so that flushing a file nothing wrote (most saves flush every file they might have
// written) costs no wait for the disk.
std::mutex g_unsyncedLock;
std::set<std::string> g_unsynced;

void MarkUnsynced(const std::string& host) {
  std::lock_guard<std::mutex> g(g_unsyncedLock);
  g_unsynced.insert(host);
}

// True, and the mark gone, when the file was replaced since its last flush.
bool TakeUnsynced(const std::string& host) {
  std::lock_guard<std::mutex> g(g_unsyncedLock);
  return g_unsynced.erase(host) != 0;
}

void Forget(const std::string& host) {
  std::lock_guard<std::mutex> g(g_cacheLock);
  g_cache.erase(host);
}

// The next read of the file reads its bytes and compares them with those of the parse: a writer
// that flushes after each section (most settings code does) keeps the parse it will need again
// when the file did not change, and gets a new one from the file's bytes when it did.
void Recheck(const std::string& host) {
  std::lock_guard<std::mutex> g(g_cacheLock);
  auto it = g_cache.find(host);
  if (it == g_cache.end()) return;
  it->second.recheck = true;
  it->second.held.reset();
  it->second.checkedTick = -1;
}

// The parse of a cached file whose stamp holds, or null when it must be looked at. Called with
// g_cacheLock held; a read that sharing forbids now drops the parse and fails (*error).
std::shared_ptr<const IniFile> KeptLocked(std::map<std::string, CachedFile>::iterator it, DWORD* error,
                                          bool* failed) {
  *failed = false;
  // Writers through the stand-in, and opens that refuse readers, bump the file's count before
  // their call returns: while it stands, neither the file nor its sharing changed by their hand.
  // Changes made by other means are looked for once a tick of the coarse clock.
  CachedFile& c = it->second;
  uint64_t count = 0;
  const bool counted = wp::ReadChangeCount(it->first, &count);
  const int64_t tick = wp::CoarseTick();
  // The same bytes read differently under another code page (the machine setting's memo learns of
  // this process's own change at once).
  if (c.text->ansiPage != wp::AnsiCodePage()) return nullptr;
  if (!(counted && c.counted && count == c.count && c.checkedTick == tick)) {
    if (!c.held || !wp::WatchUnchanged(c.stamp)) return nullptr;
    g_checks.fetch_add(1, std::memory_order_relaxed);
    if (c.held->ReadConflict()) {
      g_cache.erase(it);
      *error = ERROR_SHARING_VIOLATION;
      *failed = true;
      return nullptr;
    }
    c.counted = counted;
    c.count = count;
    c.checkedTick = tick;
  }
  it->second.lastUse = ++g_useClock;
  const std::shared_ptr<const ParsedText>& text = it->second.text;
  return std::shared_ptr<const IniFile>(text, &text->file);
}

// Loads the file; a missing file is an empty one. Null (with *error) when it cannot be read.
// `wide` (may be null): a stamp started before the file's name was mapped, with what the name's
// mapping hangs on; the parse is then kept under it.
// `look`: the file is looked at whatever its count says (a writer's read, which must not miss a
// change made behind the stand-in within the tick).
std::shared_ptr<const IniFile> Load(const std::string& host, DWORD* error, wp::WatchStamp* wide = nullptr,
                                    bool look = false) {
  const UINT ansiPage = wp::AnsiCodePage();
  wp::FileVersion known;
  std::shared_ptr<const ParsedText> cached;
  bool recheck = false;
  {
    std::lock_guard<std::mutex> g(g_cacheLock);
    auto it = g_cache.find(host);
    if (it != g_cache.end() && it->second.text->ansiPage == ansiPage) {
      if (!look && (!wide || it->second.wide)) {
        bool failed;
        if (auto kept = KeptLocked(it, error, &failed); kept || failed) return kept;
      }
      known = it->second.version;
      cached = it->second.text;
      recheck = it->second.recheck;
    }
  }
  // The count is read and the watch started before the file is looked at: a change from here on
  // shows at the next call.
  g_checks.fetch_add(1, std::memory_order_relaxed);  // a look at the file itself
  uint64_t count = 0;
  const bool counted = wp::ReadChangeCount(host, &count);
  const int64_t tick = wp::CoarseTick();
  wp::WatchStamp own;
  wp::WatchStamp& stamp = wide ? *wide : own;
  if (!wide) wp::StartWatch(&stamp);
  wp::AddWatch(host, &stamp);
  auto held = stamp.epoch ? std::make_shared<wp::HeldHostFile>() : nullptr;
  // A file too young to trust its times is read at every call: into a buffer the thread keeps,
  // copied out only when its bytes must be parsed.
  thread_local std::string bytes;
  wp::FileVersion current;
  bool unchanged = false;
  if (!wp::ReadHostFileUnlessAt(host, cached && !recheck ? &known : nullptr, &current, &bytes, &unchanged, error,
                                held.get())) {
    Forget(host);
    if (*error == ERROR_FILE_NOT_FOUND) return std::make_shared<const IniFile>();
    return nullptr;
  }
  std::shared_ptr<const ParsedText> text = cached;
  if (!unchanged && !(cached && cached->bytes == bytes)) {
    g_parses.fetch_add(1, std::memory_order_relaxed);
    auto parsed = std::make_shared<ParsedText>();
    parsed->file = ParseFile(bytes, ansiPage);
    parsed->ansiPage = ansiPage;
    parsed->bytes = bytes;
    text = std::move(parsed);
  }
  std::lock_guard<std::mutex> g(g_cacheLock);
  if (g_cache.size() >= kMaxCachedFiles && !g_cache.count(host)) {
    auto oldest = g_cache.begin();
    for (auto it = g_cache.begin(); it != g_cache.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    g_cache.erase(oldest);
  }
  g_cache[host] =
      CachedFile{current, text, ++g_useClock, stamp, std::move(held), wide != nullptr, false, counted, count, tick};
  return std::shared_ptr<const IniFile>(text, &text->file);
}

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Files by the name callers give them under a machine root: the host path the name led to, when
// it named an existing file spelled as given. The mapping, the parse of the file and the ANSI code
// page it was decoded under all hold while the wide stamp of the cached file holds: it watches,
// besides the file and each folder on its way, the machine's standard folders (which every file
// call makes) and the machine settings file (which gives the code page). A read by name then
// costs one look at the watch and one at the file's sharing.
struct NamedFile {
  std::string root;
  std::u16string name;
  std::string host;
};
constexpr size_t kMaxNames = 32;
std::vector<NamedFile> g_names;  // under g_cacheLock
size_t g_nextName = 0;

// Names that led to no file, each with what its absence was judged under: the coarse tick, this
// process's file changes and the shared change count of the host path it mapped to. Settings code
// asks a missing file (a driver's optional INI) for key after key; within the tick, while this
// process changed no file and no writer through the stand-in touched that path or moved a folder,
// the file is still missing and the read costs no system call. A file put there by other means
// shows a tick later, as with the parses above.
struct AbsentFile {
  std::string root;
  std::u16string name;
  std::string host;
  int64_t tick = -1;
  uint64_t processChanges = 0;
  uint64_t count = 0;
};
constexpr size_t kMaxAbsentFiles = 8;
std::vector<AbsentFile> g_absent;  // under g_cacheLock
size_t g_nextAbsent = 0;

// An empty file, as a missing one reads.
std::shared_ptr<const IniFile> MissingFile() {
  static const auto* missing = new std::shared_ptr<const IniFile>(std::make_shared<const IniFile>());
  return *missing;
}

// Under g_cacheLock: true when the name is known missing in this tick.
bool KnownAbsentLocked(const std::string& root, const std::u16string& name, int64_t tick, uint64_t processChanges) {
  for (const AbsentFile& a : g_absent) {
    if (a.tick != tick || a.processChanges != processChanges || a.name != name || a.root != root) continue;
    uint64_t count = 0;
    return wp::ReadChangeCount(a.host, &count) && count == a.count;
  }
  return false;
}

void NoteAbsent(const std::string& root, const std::u16string& name, const std::string& host, int64_t tick,
                uint64_t processChanges, uint64_t count) {
  std::lock_guard<std::mutex> g(g_cacheLock);
  for (AbsentFile& a : g_absent) {
    if (a.name == name && a.root == root) {
      a = AbsentFile{root, name, host, tick, processChanges, count};
      return;
    }
  }
  if (g_absent.size() < kMaxAbsentFiles) {
    g_absent.push_back(AbsentFile{root, name, host, tick, processChanges, count});
  } else {
    g_absent[g_nextAbsent] = AbsentFile{root, name, host, tick, processChanges, count};
    g_nextAbsent = (g_nextAbsent + 1) % kMaxAbsentFiles;
  }
}

// Locate and Load in one, by way of the names.
std::shared_ptr<const IniFile> LoadNamed(std::optional<std::u16string_view> file, DWORD* error) {
  if (file && file->empty()) {
    *error = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  thread_local std::u16string name;
  thread_local std::string root;
  if (!file) {
    name.assign(u"C:\\Windows\\win.ini");
  } else if (file->find_first_of(u"\\/:") == std::u16string_view::npos) {
    name.assign(u"C:\\Windows\\");
    name.append(*file);
  } else {
    name.assign(*file);
  }
  // Only a full path with its drive maps alike whatever the current folder is.
  const bool keyed = name.size() >= 3 && IsDriveLetter(name[0]) && name[1] == u':' && (name[2] == u'\\' || name[2] == u'/');
  std::string host;
  if (!keyed) {
    if (!wp::MapFilePath(name, &host, error)) return nullptr;
    return Load(host, error);
  }
  wp::AssignRoot(&root);
  // Taken before the name is mapped, so that a change made meanwhile is not hidden by the answer.
  const int64_t tick = wp::CoarseTick();
  const uint64_t processChanges = wp::ProcessFileChanges();
  {
    std::lock_guard<std::mutex> g(g_cacheLock);
    if (KnownAbsentLocked(root, name, tick, processChanges)) return MissingFile();
    for (const NamedFile& n : g_names) {
      if (n.name != name || n.root != root) continue;
      auto it = g_cache.find(n.host);
      if (it != g_cache.end() && it->second.wide) {
        bool failed;
        if (auto kept = KeptLocked(it, error, &failed); kept || failed) return kept;
      }
      break;
    }
  }
  // What the mapping hangs on is watched before the name is mapped.
  wp::WatchStamp stamp;
  wp::StartWatch(&stamp);
  wp::AddStandardFoldersWatch(root, &stamp);
  wp::AddWatch(root + "/machine.conf", &stamp);
  bool exact = false;
  if (!wp::MapFilePath(name, &host, error, &exact)) return nullptr;
  uint64_t count = 0;
  const bool counted = wp::ReadChangeCount(host, &count);
  std::shared_ptr<const IniFile> loaded = exact ? Load(host, error, &stamp) : Load(host, error);
  if (loaded && !loaded->existed && counted) NoteAbsent(root, name, host, tick, processChanges, count);
  if (!exact || !loaded || !loaded->existed) return loaded;
  std::lock_guard<std::mutex> g(g_cacheLock);
  for (NamedFile& n : g_names) {
    if (n.name == name && n.root == root) {
      n.host = host;
      return loaded;
    }
  }
  if (g_names.size() < kMaxNames) {
    g_names.push_back(NamedFile{root, name, host});
  } else {
    g_names[g_nextName] = NamedFile{root, name, host};
    g_nextName = (g_nextName + 1) % kMaxNames;
  }
  return loaded;
}

// Holds the lock of a file's folder across a read-modify-write.
class FolderLock {
 public:
  explicit FolderLock(const std::string& host) {
    const std::string dir = wp::fs::DirOf(host);
    fd_ = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    flock(fd_, LOCK_EX);
    // A writer killed between its write and its rename left its temporary file: it goes now.
    wp::fs::RemoveLeftoversOfDeadWriters(dir);
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);  // releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// How a file writes a new line: its encoding, the ANSI code page in force and its line break's
// bytes, worked out once for all the lines a write is judged by.
struct LineWriting {
  explicit LineWriting(const IniFile& f)
      : enc(f.enc), ansiPage(f.enc == Encoding::Ansi ? wp::AnsiCodePage() : CP_ACP),
        lineBreak(EncodeText(f.enc, f.lineBreak, ansiPage)) {}
  Encoding enc;
  UINT ansiPage;
  std::string lineBreak;
};

// Whether the file holds `text` as a whole line written as a new line would be: its bytes, and the
// file's line break after them.
bool HoldsLineAsWritten(const LineWriting& w, const Line& line, std::u16string_view text) {
  if (line.fresh || !line.hasBreak) return false;
  const std::string& br = w.lineBreak;
  return line.raw.size() > br.size() && line.raw.compare(line.raw.size() - br.size(), br.size(), br) == 0 &&
         line.raw.compare(0, line.raw.size() - br.size(), EncodeText(w.enc, text, w.ansiPage)) == 0;
}

// What an edit would do to a file, told from the file as it stands without a copy of it.
enum class Outcome { Changes, NoEdit, SameBytes };

// Read-modify-write under the folder lock. The edit returns false when nothing changed; `judge`
// (may be null) answers beforehand when the edit would change nothing (NoEdit) or leave every
// byte as it is (SameBytes), so that the file is not copied for it.
BOOL Modify(std::optional<std::u16string_view> file, bool (*edit)(IniFile*, const void*), const void* arg,
            Outcome (*judge)(const IniFile&, const void*) = nullptr) {
  std::string host;
  DWORD err = 0;
  if (!Locate(file, &host, &err)) {
    SetLastError(err);
    return FALSE;
  }
  FolderLock lock(host);
  if (!lock.ok()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::shared_ptr<const IniFile> current = Load(host, &err, nullptr, true);
  if (!current) {
    SetLastError(err);
    return FALSE;
  }
  const Outcome outcome = judge != nullptr && current->existed ? judge(*current, arg) : Outcome::Changes;
  if (outcome == Outcome::NoEdit) return TRUE;
  if (outcome == Outcome::SameBytes) {
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  IniFile f = *current;
  if (!edit(&f, arg)) return TRUE;
  // An edit that leaves every byte as it was (a section written again with the same lines) does
  // not replace the file: its readers' caches and its times stay.
  std::string bytes = Serialize(f);
  if (current->existed && bytes == Serialize(*current)) {
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  // The cached parse is of the old bytes; the next read compares and parses the new ones.
  Forget(host);
  // Replaced whole by a rename, but not synced per key: a run of keys would wait for the disk at
  // each. A flush (WritePrivateProfileString with no section, key or value) syncs the file.
  if (!wp::ReplaceHostFile(host, bytes, &err, false)) {
    SetLastError(err);
    return FALSE;
  }
  MarkUnsynced(host);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

bool HasLineBreak(std::u16string_view s) { return s.find_first_of(u"\r\n") != std::u16string_view::npos; }

bool ValidSection(std::u16string_view s) { return !HasLineBreak(s) && s.find(u']') == std::u16string_view::npos; }

bool ValidKey(std::u16string_view k) {
  std::u16string t = Trim(k);
  return !HasLineBreak(t) && t.find(u'=') == std::u16string::npos && (t.empty() || (t[0] != u'[' && t[0] != u';'));
}

struct SetArgs {
  std::u16string section;
  std::optional<std::u16string> key;    // none: delete the section
  std::optional<std::u16string> value;  // none: delete the key
};

bool EditString(IniFile* f, const void* a) {
  const auto& args = *static_cast<const SetArgs*>(a);
  int sec = FindSection(*f, args.section);
  if (!args.key) {
    if (sec < 0) return false;
    f->lines.erase(f->lines.begin() + sec, f->lines.begin() + static_cast<long>(SectionEnd(*f, sec)));
    return true;
  }
  if (!args.value) {
    int k = sec < 0 ? -1 : FindKey(*f, sec, *args.key, nullptr);
    if (k < 0) return false;
    f->lines.erase(f->lines.begin() + k);
    return true;
  }
  if (sec < 0) {
    f->lines.push_back(NewLine(u"[" + args.section + u"]"));
    f->lines.push_back(NewLine(*args.key + u"=" + *args.value));
    return true;
  }
  Parsed found;
  int k = FindKey(*f, sec, *args.key, &found);
  if (k >= 0) {
    // The key keeps the spelling it was stored with.
    f->lines[k] = NewLine(found.name + u"=" + *args.value);
  } else {
    f->lines.insert(f->lines.begin() + static_cast<long>(SectionContentEnd(*f, sec)),
                    NewLine(*args.key + u"=" + *args.value));
  }
  return true;
}

// A key or section deleted that is not there, or a key set to the line it already has.
Outcome JudgeString(const IniFile& f, const void* a) {
  const auto& args = *static_cast<const SetArgs*>(a);
  const int sec = FindSection(f, args.section);
  if (!args.key) return sec < 0 ? Outcome::NoEdit : Outcome::Changes;
  Parsed found;
  const int k = sec < 0 ? -1 : FindKey(f, sec, *args.key, &found);
  if (!args.value) return k < 0 ? Outcome::NoEdit : Outcome::Changes;
  return k >= 0 && HoldsLineAsWritten(LineWriting(f), f.lines[size_t(k)], found.name + u"=" + *args.value)
             ? Outcome::SameBytes
             : Outcome::Changes;
}

struct SectionArgs {
  std::u16string section;
  std::optional<std::vector<std::u16string>> entries;  // none: delete the section
};

bool EditSection(IniFile* f, const void* a) {
  const auto& args = *static_cast<const SectionArgs*>(a);
  int sec = FindSection(*f, args.section);
  if (!args.entries) {
    if (sec < 0) return false;
    f->lines.erase(f->lines.begin() + sec, f->lines.begin() + static_cast<long>(SectionEnd(*f, sec)));
    return true;
  }
  std::vector<Line> body;
  for (const auto& e : *args.entries) body.push_back(NewLine(e));
  if (sec < 0) {
    f->lines.push_back(NewLine(u"[" + args.section + u"]"));
    f->lines.insert(f->lines.end(), body.begin(), body.end());
    return true;
  }
  // Blank lines after the section's content stay as its separator from the next one.
  auto first = f->lines.begin() + sec + 1;
  auto last = f->lines.begin() + static_cast<long>(SectionContentEnd(*f, sec));
  size_t at = static_cast<size_t>(sec) + 1;
  f->lines.erase(first, last);
  f->lines.insert(f->lines.begin() + static_cast<long>(at), body.begin(), body.end());
  return true;
}

// A section deleted that is not there, or written with the lines it already has, each as a new
// line would be written and nothing else before the blank lines that end it.
Outcome JudgeSection(const IniFile& f, const void* a) {
  const auto& args = *static_cast<const SectionArgs*>(a);
  const int sec = FindSection(f, args.section);
  if (!args.entries) return sec < 0 ? Outcome::NoEdit : Outcome::Changes;
  if (sec < 0) return Outcome::Changes;
  const size_t first = static_cast<size_t>(sec) + 1;
  if (SectionContentEnd(f, sec) - first != args.entries->size()) return Outcome::Changes;
  const LineWriting writing(f);
  for (size_t i = 0; i < args.entries->size(); ++i) {
    if (!HoldsLineAsWritten(writing, f.lines[first + i], (*args.entries)[i])) return Outcome::Changes;
  }
  return Outcome::SameBytes;
}

// ---- Answers and the buffer protocol ----

struct Answer {
  std::u16string text;  // a value, or a list of NUL-ended names
  bool isList = false;
};

std::optional<std::u16string_view> Opt(LPCWSTR s) {
  return s ? std::optional<std::u16string_view>(wp::WView(s)) : std::nullopt;
}

// Reads a value or a list; sets the last error (ERROR_FILE_NOT_FOUND when the file is missing).
Answer Query(std::optional<std::u16string_view> section, std::optional<std::u16string_view> key,
             std::u16string_view def, std::optional<std::u16string_view> file) {
  Answer ans;
  // Only trailing blanks of the default are dropped.
  std::u16string d(def);
  while (!d.empty() && IsBlank(d.back())) d.pop_back();
  ans.isList = !section || !key;
  if (!ans.isList) ans.text = d;
  DWORD err = 0;
  std::shared_ptr<const IniFile> loaded = LoadNamed(file, &err);
  if (!loaded) {
    SetLastError(err);
    return ans;
  }
  const IniFile& f = *loaded;
  SetLastError(f.existed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  std::vector<std::u16string> names;
  if (!section) {
    for (const auto& l : f.lines) {
      const Parsed& p = l.parsed;
      if (p.kind == Kind::Header) AppendUnique(&names, p.name);
    }
  } else {
    int sec = FindSection(f, TrimView(*section));
    if (sec < 0) return ans;
    if (!key) {
      for (size_t i = static_cast<size_t>(sec) + 1, e = SectionEnd(f, sec); i < e; ++i) {
        const Parsed& p = f.lines[i].parsed;
        if (p.kind == Kind::Entry) AppendUnique(&names, p.name);
      }
    } else {
      const int k = FindKey(f, sec, TrimView(*key), nullptr);
      if (k >= 0) ans.text = StripQuotes(f.lines[static_cast<size_t>(k)].parsed.value);
      return ans;
    }
  }
  for (const auto& n : names) {
    ans.text += n;
    ans.text += u'\0';
  }
  return ans;
}

// Copies an answer under the Windows size rules: a value is cut to nSize - 1 and its length
// returned; a list is cut to nSize - 2 and ends with two NULs. cut(n) gives the longest prefix
// of at most n units that does not split a character.
template <class C, class Cut>
DWORD CopyAnswer(std::basic_string_view<C> text, bool isList, C* buf, DWORD nSize, Cut cut) {
  if (!buf || nSize == 0) return 0;
  if (!isList) {
    size_t n = text.size() <= nSize - 1 ? text.size() : cut(nSize - 1);
    std::memcpy(buf, text.data(), n * sizeof(C));
    buf[n] = 0;
    if (n < text.size()) SetLastError(ERROR_MORE_DATA);
    return static_cast<DWORD>(n);
  }
  if (text.size() + 1 <= nSize) {
    std::memcpy(buf, text.data(), text.size() * sizeof(C));
    buf[text.size()] = 0;
    if (text.empty() && nSize >= 2) buf[1] = 0;
    return static_cast<DWORD>(text.size());
  }
  if (nSize < 2) {
    buf[0] = 0;
    return 0;
  }
  size_t n = cut(nSize - 2);
  std::memcpy(buf, text.data(), n * sizeof(C));
  buf[n] = 0;
  buf[n + 1] = 0;
  SetLastError(ERROR_MORE_DATA);
  return nSize - 2;
}

DWORD CopyAnswerW(const Answer& a, LPWSTR buf, DWORD nSize) {
  return CopyAnswer<WCHAR>(a.text, a.isList, buf, nSize, [](size_t n) { return n; });
}

std::optional<std::u16string> FromAnsi(LPCSTR s) {
  if (!s) return std::nullopt;
  std::u16string w;
  wp::DecodeCodePage(CP_ACP, s, &w);
  return w;
}

std::optional<std::u16string_view> View(const std::optional<std::u16string>& s) {
  return s ? std::optional<std::u16string_view>(*s) : std::nullopt;
}

UINT ParseLeadingInt(std::u16string_view v) {
  size_t i = 0;
  while (i < v.size() && IsBlank(v[i])) ++i;
  bool negative = false;
  if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) negative = v[i++] == u'-';
  uint32_t n = 0;
  if (i + 1 < v.size() && v[i] == u'0' && (v[i + 1] == u'x' || v[i + 1] == u'X')) {
    for (i += 2; i < v.size(); ++i) {
      char16_t c = v[i];
      int d = (c >= u'0' && c <= u'9') ? c - u'0' : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                                                  : (c >= u'A' && c <= u'F') ? c - u'A' + 10 : -1;
      if (d < 0) break;
      n = n * 16 + static_cast<uint32_t>(d);
    }
  } else {
    for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i) n = n * 10 + static_cast<uint32_t>(v[i] - u'0');
  }
  return negative ? 0u - n : n;
}

UINT QueryInt(std::optional<std::u16string_view> section, std::optional<std::u16string_view> key, INT def,
              std::optional<std::u16string_view> file) {
  if (!section || !key) return static_cast<UINT>(def);
  Answer a = Query(section, key, u"", file);
  if (a.text.empty()) return static_cast<UINT>(def);
  return ParseLeadingInt(a.text);
}

BOOL WriteString(std::optional<std::u16string_view> section, std::optional<std::u16string_view> key,
                 std::optional<std::u16string_view> value, std::optional<std::u16string_view> file) {
  if (!section && !key && !value) {
    // Writes are never held back, so a flush only forces to the disk the bytes of a file this
    // process replaced since its last flush; the next read of the file reads its bytes again, and
    // parses them again when they changed.
    std::string host;
    DWORD error = ERROR_SUCCESS;
    if (Locate(file, &host, &error)) {
      Recheck(host);
      if (int fd = TakeUnsynced(host) ? open(host.c_str(), O_RDONLY | O_CLOEXEC) : -1; fd >= 0) {
        fsync(fd);
        close(fd);
      }
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  if (!section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SetArgs args;
  args.section = Trim(*section);
  if (key) args.key = Trim(*key);
  if (value) args.value = std::u16string(*value);
  // A name or value that would split a line or start a new one is refused rather than written.
  if (!ValidSection(args.section) || (key && !ValidKey(*key)) || (value && HasLineBreak(*value))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Modify(file, EditString, &args, JudgeString);
}

}  // namespace

WINPLAT_API DWORD WINAPI GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault,
                                                  LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName) {
  Answer a = Query(Opt(lpAppName), Opt(lpKeyName), wp::WView(lpDefault), Opt(lpFileName));
  return CopyAnswerW(a, lpReturnedString, nSize);
}

WINPLAT_API DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                                  LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  auto sec = FromAnsi(lpAppName), key = FromAnsi(lpKeyName), file = FromAnsi(lpFileName);
  auto def = FromAnsi(lpDefault);
  Answer a = Query(View(sec), View(key), def ? std::u16string_view(*def) : std::u16string_view(), View(file));
  DWORD saved = GetLastError();
  std::string bytes;
  wp::EncodeCodePage(CP_ACP, a.text, &bytes, nullptr);
  SetLastError(saved);
  return CopyAnswer<char>(bytes, a.isList, lpReturnedString, nSize, [&](size_t n) {
    // Never keep a lead byte without its trail byte.
    size_t i = 0;
    while (i < n) {
      size_t step = (IsDBCSLeadByte(static_cast<BYTE>(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
      if (i + step > n) break;
      i += step;
    }
    return i;
  });
}

WINPLAT_API BOOL WINAPI WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString,
                                                   LPCWSTR lpFileName) {
  return WriteString(Opt(lpAppName), Opt(lpKeyName), Opt(lpString), Opt(lpFileName));
}

WINPLAT_API BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                                   LPCSTR lpFileName) {
  auto sec = FromAnsi(lpAppName), key = FromAnsi(lpKeyName), value = FromAnsi(lpString), file = FromAnsi(lpFileName);
  return WriteString(View(sec), View(key), View(value), View(file));
}

WINPLAT_API UINT WINAPI GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault,
                                              LPCWSTR lpFileName) {
  return QueryInt(Opt(lpAppName), Opt(lpKeyName), nDefault, Opt(lpFileName));
}

WINPLAT_API UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  auto sec = FromAnsi(lpAppName), key = FromAnsi(lpKeyName), file = FromAnsi(lpFileName);
  return QueryInt(View(sec), View(key), nDefault, View(file));
}

WINPLAT_API DWORD WINAPI GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString, DWORD nSize,
                                                   LPCWSTR lpFileName) {
  Answer a;
  a.isList = true;
  DWORD err = 0;
  std::shared_ptr<const IniFile> loaded;
  if (!lpAppName || !(loaded = LoadNamed(Opt(lpFileName), &err))) {
    SetLastError(lpAppName ? err : ERROR_INVALID_PARAMETER);
    return CopyAnswerW(a, lpReturnedString, nSize);
  }
  const IniFile& f = *loaded;
  int sec = FindSection(f, TrimView(wp::WView(lpAppName)));
  if (sec >= 0) {
    for (size_t i = static_cast<size_t>(sec) + 1, e = SectionEnd(f, sec); i < e; ++i) {
      const Parsed& p = f.lines[i].parsed;
      if (p.kind != Kind::Entry) continue;
      a.text += p.hasEquals ? p.name + u"=" + p.value : p.name;
      a.text += u'\0';
    }
  }
  SetLastError(f.existed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  return CopyAnswerW(a, lpReturnedString, nSize);
}

WINPLAT_API BOOL WINAPI WritePrivateProfileSectionW(LPCWSTR lpAppName, LPCWSTR lpString, LPCWSTR lpFileName) {
  if (!lpAppName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SectionArgs args;
  args.section = Trim(wp::WView(lpAppName));
  if (!ValidSection(args.section)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (lpString) {
    args.entries.emplace();
    for (const WCHAR* p = lpString; *p; p += wp::WLen(p) + 1) {
      std::u16string_view e = wp::WView(p);
      std::u16string t = Trim(e);
      if (HasLineBreak(e) || (!t.empty() && t[0] == u'[')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      if (t.empty()) continue;
      // An entry is written as its trimmed name, '=' and trimmed value. Trimmed as a whole, a line
      // with no blank beside its first '=' already reads so, and is taken as it stands.
      const size_t eq = t.find(u'=');
      if (eq == std::u16string::npos || t[0] == u';' ||
          ((eq == 0 || !IsBlank(t[eq - 1])) && (eq + 1 == t.size() || !IsBlank(t[eq + 1])))) {
        args.entries->push_back(std::move(t));
        continue;
      }
      Parsed parsed = ParseLine(t);
      args.entries->push_back(parsed.kind == Kind::Entry && parsed.hasEquals ? parsed.name + u"=" + parsed.value : t);
    }
  }
  return Modify(Opt(lpFileName), EditSection, &args, JudgeSection);
}

WINPLAT_API DWORD WINAPI GetPrivateProfileSectionNamesW(LPWSTR lpszReturnBuffer, DWORD nSize, LPCWSTR lpFileName) {
  Answer a = Query(std::nullopt, std::nullopt, u"", Opt(lpFileName));
  return CopyAnswerW(a, lpszReturnBuffer, nSize);
}

WINPLAT_API void WinplatForgetProfileCopy(LPCWSTR lpFileName) {
  std::string host;
  DWORD error = ERROR_SUCCESS;
  if (Locate(Opt(lpFileName), &host, &error)) Forget(host);
}

WINPLAT_API ULONGLONG WinplatProfileParses(void) { return g_parses.load(std::memory_order_relaxed); }
WINPLAT_API ULONGLONG WinplatProfileChecks(void) { return g_checks.load(std::memory_order_relaxed); }
