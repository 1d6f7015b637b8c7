// The judgement of a settings INI before the driver writes it: see settings_ini_check.h.
#include "store/settings_ini_check.h"

#include "db/ini_keys.h"
#include "store/ini_text.h"
#include "store/list_limits.h"
#include "store/paths.h"
#include "store/section_name.h"
#include "store/settings_mutex-private.h"
#include "store/user_lists.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Far above any settings INI; a larger file is not read whole to be judged.
constexpr LONGLONG kMaxJudgedBytes = 16ll << 20;
// Later damages are kept as ".bad2" ... ".bad9" beside the first copy; past that nothing more is
// copied (the user has copies enough to mend the file from).
constexpr DWORD kMaxCopies = 9;

// `absent` (may be null) is set when the file is not there.
bool ReadWhole(const WCHAR* path, std::string* bytes, bool* absent = nullptr) {
  if (absent != nullptr) *absent = false;
  bytes->clear();
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (absent != nullptr) *absent = GetLastError() == ERROR_FILE_NOT_FOUND;
    return false;
  }
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart <= kMaxJudgedBytes;
  if (ok) {
    bytes->resize(size_t(size.QuadPart));
    DWORD got = 0;
    ok = bytes->empty() || (ReadFile(file, bytes->data(), DWORD(bytes->size()), &got, nullptr) && got == bytes->size());
  }
  CloseHandle(file);
  return ok;
}

void Say(char* why, size_t whyChars, const std::string& text) {
  if (why == nullptr || whyChars == 0) return;
  std::snprintf(why, whyChars, "%s", text.c_str());
}

std::u16string Wide(const char* ascii) { return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii)); }
std::string Narrow(std::u16string_view wide) {
  std::string out;
  for (char16_t c : wide) out += c < 0x80 ? char(c) : '?';
  return out;
}
LPCWSTR W(const std::u16string& s) { return reinterpret_cast<LPCWSTR>(s.c_str()); }
std::string Entries(UINT n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// What is wrong with a file. `what` names the damage in the same words wherever in the file it
// stands, so that a file written on since is known to carry the damage already said; `where` adds
// the place.
struct Damage {
  std::string what;
  std::string where;
  bool found() const { return !what.empty(); }
};

// Text damage: a control character no INI line holds (a NUL from a torn write, a foreign file), or a
// file with no section header at all (a UTF-16 mark over ANSI text reads as one long line).
Damage TextDamage(const std::string& bytes) {
  const bool wide = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                          (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
  const bool bigEndian = wide && bytes[0] == '\xFE';
  const size_t unit = wide ? 2 : 1;
  size_t at = wide ? 2 : (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
  if (wide && (bytes.size() - at) % 2 != 0) return {"a text of two-byte characters with an odd length", ""};
  bool lineStart = true, header = false, content = false;
  for (; at + unit <= bytes.size(); at += unit) {
    unsigned c = static_cast<unsigned char>(bytes[at]);
    if (wide) {
      const unsigned next = static_cast<unsigned char>(bytes[at + 1]);
      c = bigEndian ? (c << 8 | next) : (next << 8 | c);
    }
    if (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') {
      char text[48], place[48];
      std::snprintf(text, sizeof text, "control character 0x%02X", c);
      std::snprintf(place, sizeof place, " at byte %zu", at);
      return {text, place};
    }
    if (c == u'\r' || c == u'\n') {
      lineStart = true;
      continue;
    }
    if (c == u' ' || c == u'\t') continue;
    if (lineStart && c == u'[') header = true;
    content = true;
    lineStart = false;
  }
  if (content && !header) return {"no section header", ""};
  return {};
}

// A last line without its line break. Every writer of the file ends each line with one, so the
// file was cut inside that line: a value read short (a preset's path) or a key lost whole. A tail
// of blanks only is no line.
Damage CutDamage(const std::string& bytes) {
  const bool wide = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                          (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
  const bool bigEndian = wide && bytes[0] == '\xFE';
  const size_t unit = wide ? 2 : 1;
  const size_t first = wide ? 2 : (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
  const auto unitAt = [&](size_t at) {
    unsigned c = static_cast<unsigned char>(bytes[at]);
    if (!wide) return c;
    const unsigned next = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? (c << 8 | next) : (next << 8 | c);
  };
  const size_t end = bytes.size() - (bytes.size() - first) % unit;
  // A file whose lines end in CR LF that ends in a CR alone was cut between the two.
  bool crlf = false;
  for (size_t at = first; at + unit <= end; at += unit) {
    const unsigned c = unitAt(at);
    if (c != u'\r' && c != u'\n') continue;
    crlf = c == u'\r' && at + 2 * unit <= end && unitAt(at + unit) == u'\n';
    break;
  }
  const bool loneCr = crlf && end >= first + unit && unitAt(end - unit) == u'\r';
  size_t at = loneCr ? end - unit : end;
  bool content = loneCr;
  for (; at >= first + unit; at -= unit) {
    const unsigned c = unitAt(at - unit);
    if (c == u'\r' || c == u'\n') break;
    content = content || (c != u' ' && c != u'\t');
  }
  if (!content) return {};
  return {"the last line has no line break (the file was cut short)",
          " (the line from byte " + std::to_string(at) + " on)"};
}

// The file as the profile reader sees it, made from the bytes judged and nothing else: the file
// may be replaced while it is judged, and a judgement that read it again, key by key, would mix
// two files (or take a read that failed for a missing key). Lines end with CR LF, LF or CR; blanks
// around names and values are trimmed; ';' starts a comment; the first section of a name, and the
// first entry of a key in it, are the ones read.
class IniView {
 public:
  explicit IniView(const std::string& bytes) {
    const std::u16string text = Decode(bytes);
    Section* current = nullptr;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find_first_of(u"\r\n", at);
      if (end == std::u16string::npos) end = text.size();
      const std::u16string_view line = Trim(std::u16string_view(text).substr(at, end - at));
      at = end + (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
      if (line.empty() || line[0] == u';') continue;
      if (line[0] == u'[') {
        const size_t close = line.find(u']');
        const std::u16string name(Trim(line.substr(1, close == std::u16string_view::npos ? line.npos : close - 1)));
        current = nullptr;
        for (Section& section : sections_)
          if (Same(section.name, name)) current = &section;
        if (current != nullptr) {
          current = &ignored_;  // a later section of the same name is never read
          ignored_.entries.clear();
          continue;
        }
        sections_.push_back({name, {}});
        current = &sections_.back();
        continue;
      }
      if (current == nullptr) continue;
      const size_t equals = line.find(u'=');
      const std::u16string key(Trim(line.substr(0, equals)));
      const std::u16string value(equals == line.npos ? u"" : Trim(line.substr(equals + 1)));
      current->entries.push_back({key, value});
    }
  }
  std::vector<std::u16string> names() const {
    std::vector<std::u16string> out;
    for (const Section& section : sections_) out.push_back(section.name);
    return out;
  }
  bool Has(const std::u16string& section) const { return Find(section) != nullptr; }
  // The names of the entries of `section`, in file order (a name twice when the file has it twice).
  std::vector<std::u16string> Keys(const std::u16string& section) const {
    std::vector<std::u16string> keys;
    if (const Section* found = Find(section); found != nullptr)
      for (const auto& entry : found->entries) keys.push_back(entry.first);
    return keys;
  }
  // The value of `key` in `section`; false when either is not there.
  bool Value(const std::u16string& section, const std::u16string& key, std::u16string* value) const {
    const Section* found = Find(section);
    if (found == nullptr) return false;
    for (const auto& entry : found->entries) {
      if (!Same(entry.first, key)) continue;
      *value = entry.second;
      return true;
    }
    return false;
  }
  // The section `name` has in this file: an ANSI file holds a character its code page lacks as
  // '?', and the reader trims blanks around a section's name.
  std::u16string Held(std::u16string_view name) const { return StoSectionNameOf(name, ansi_); }

 private:
  struct Section {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> entries;
  };
  static std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
    return s;
  }
  static bool Same(const std::u16string& a, const std::u16string& b) { return lstrcmpiW(W(a), W(b)) == 0; }
  const Section* Find(const std::u16string& name) const {
    for (const Section& section : sections_)
      if (Same(section.name, name)) return &section;
    return nullptr;
  }
  std::u16string Decode(const std::string& bytes) {
    const bool le = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    const bool be = bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF';
    std::u16string text;
    if (le || be) {
      for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(char16_t(le ? (a | b << 8) : (a << 8 | b)));
      }
      return text;
    }
    const bool utf8 = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    ansi_ = !utf8;
    const char* from = bytes.data() + (utf8 ? 3 : 0);
    const int n = int(bytes.size() - (utf8 ? 3 : 0));
    if (n == 0) return text;
    const UINT page = utf8 ? CP_UTF8 : CP_ACP;
    text.resize(size_t(MultiByteToWideChar(page, 0, from, n, nullptr, 0)));
    if (!text.empty())
      MultiByteToWideChar(page, 0, from, n, reinterpret_cast<LPWSTR>(text.data()), int(text.size()));
    return text;
  }

  std::vector<Section> sections_;
  Section ignored_;
  bool ansi_ = false;
};

size_t CountOf(const std::vector<std::u16string>& keys, const char16_t* key) {
  size_t n = 0;
  for (const std::u16string& k : keys) n += lstrcmpiW(W(k), reinterpret_cast<LPCWSTR>(key)) == 0 ? 1 : 0;
  return n;
}

// A section of one entry of a list ("Stamp3us", "FreeSize0us", "ColorMatching1us"), which holds
// settings and never a list's count.
bool IsEntrySection(std::u16string_view name) {
  for (std::u16string_view prefix : {kIniSectionStamp, kIniSectionFreeSize, kIniSectionColorMatching}) {
    if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix && name[prefix.size()] >= u'0' &&
        name[prefix.size()] <= u'9')
      return true;
  }
  return false;
}

// A lost header line joins the printer's keys to the section above it: the language section
// (beside its counts), the printer information section (which holds no list), another printer's
// section (its counts twice), or an entry section. The printer's section is then missing, and its
// lists read as empty.
Damage LostPrinterSection(const IniView& ini, const std::u16string& printer) {
  if (ini.Has(printer)) return {};
  for (const std::u16string& name : ini.names()) {
    const auto keys = ini.Keys(name);
    const size_t presets = CountOf(keys, kIniKeyPresetCount), qualities = CountOf(keys, kIniKeyQualityCount);
    if (presets + qualities == 0) continue;
    const bool languageKeys = CountOf(keys, kIniKeyFreeSizeCount) + CountOf(keys, kIniKeyStampCount) != 0;
    const bool information = lstrcmpiW(W(name), kIniSectionPrinterInformation) == 0;
    if (languageKeys || information || presets > 1 || qualities > 1 || IsEntrySection(name))
      return {"the header line of the printer's section [" + Narrow(printer) + "] is lost",
              " (its keys stand in section [" + Narrow(name) + "])"};
  }
  return {};
}

// The count `key` of `section` as a number within its list's room; a count that is no number, or
// one beyond what the list holds, is damage. 0 when the key is not there.
bool ReadCount(const IniView& ini, const std::u16string& section, const char16_t* key, const char* list, UINT* n,
               Damage* damage) {
  *n = 0;
  std::u16string text;
  if (!ini.Value(section, key, &text) || text.empty()) return true;
  const UINT limit = kStoListLimits[StoListKindOfCountKey(reinterpret_cast<LPCWSTR>(key))];
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return *damage = {std::string("the ") + list + " count is no number", ""}, false;
    if (*n <= limit) *n = *n * 10 + UINT(c - u'0');
  }
  if (*n > limit) {
    return *damage = {std::string("the ") + list + " count is more than the list holds (" + std::to_string(limit) + ")",
                      ""},
           false;
  }
  return true;
}

// The key of a list's entry `index`: its path, or with `name` its name; false when the list keeps
// no such key or it does not fit.
using EntryKey = bool (*)(WCHAR* key, DWORD size, UINT index, bool name);
bool PresetEntryKey(WCHAR* key, DWORD size, UINT index, bool name) {
  return StoFormatPresetListKey(key, size, index, name ? 1 : 0) != 0;
}
bool QualityEntryKey(WCHAR* key, DWORD size, UINT index, bool name) {
  return !name && StoFormatQualityListKey(key, size, index) != 0;
}

// List damage: a count that is no number or past the list's room, or one that promises entries the
// section lacks. With `named`, each entry has a key of its name, which every writer of the list
// writes with the entry's path: an entry without it has lost a line.
Damage ListDamage(const IniView& ini, const std::u16string& section, const char16_t* count, EntryKey entry,
                  bool named, const char* list) {
  Damage damage;
  UINT n = 0;
  if (!ReadCount(ini, section, count, list, &n, &damage)) return damage;
  for (UINT i = 0; i < n; ++i) {
    WCHAR key[48] = {};
    entry(key, 48, i, false);
    // An entry may name no file (the base preset has an empty path); only a key that is not there
    // at all is missing.
    std::u16string value;
    if (!ini.Value(section, key, &value)) {
      return {std::string("the ") + list + " promises " + Entries(n) + ", but " + Narrow(key) + " is missing", ""};
    }
    if (!named) continue;
    entry(key, 48, i, true);
    if (!ini.Value(section, key, &value))
      return {std::string("the ") + list + " promises " + Entries(n) + ", but " + Narrow(key) + " is missing", ""};
  }
  return {};
}

// The lists of a language section: "FreeSizeCount" promises the sections "FreeSize<n><language>"
// below it, "StampCount" the sections "Stamp<n><language>"; a missing or empty one is damage.
Damage LanguageListDamage(const IniView& ini) {
  const struct {
    const char16_t* count;
    const char* entry;
    const char* list;
  } lists[] = {{kIniKeyFreeSizeCount, kIniSectionFreeSizeNarrow, "user-size list"},
               {kIniKeyStampCount, kIniSectionStampNarrow, "stamp list"}};
  for (const std::u16string& language : ini.names()) {
    for (const auto& list : lists) {
      Damage damage;
      UINT n = 0;
      if (!ReadCount(ini, language, list.count, list.list, &n, &damage)) return damage;
      for (UINT i = 0; i < n; ++i) {
        const std::u16string entry = Wide(list.entry) + Wide(std::to_string(i).c_str()) + language;
        if (!ini.Keys(entry).empty()) continue;
        return {std::string("the ") + list.list + " promises " + Entries(n) + ", but section " + Narrow(entry) +
                    " is missing",
                ""};
      }
    }
  }
  return {};
}

constexpr char kFileMissing[] = "the file is missing, but the printer was set up";

// `written`: the printer was set up, which writes its sections here and in the first-run INI
// together, so its section missing here (or the whole file empty or gone) is a loss, not a file
// not yet written. `absent`: the file is not there (`bytes` empty).
Damage Judge(const std::string& bytes, bool absent, const WCHAR* section, bool written) {
  if (absent) return written ? Damage{kFileMissing, ""} : Damage{};
  if (bytes.empty()) return written ? Damage{"the file is empty, but the printer was set up", ""} : Damage{};
  Damage damage = TextDamage(bytes);
  if (damage.found()) return damage;
  if (section == nullptr) return CutDamage(bytes);
  const IniView ini(bytes);
  const std::u16string printer = ini.Held(reinterpret_cast<const char16_t*>(section));
  if (damage = LostPrinterSection(ini, printer); damage.found()) return damage;
  if (written && !ini.Has(printer))
    return {"the printer's section [" + Narrow(printer) + "] is missing, but the printer was set up", ""};
  if (damage = ListDamage(ini, printer, kIniKeyPresetCount, PresetEntryKey, true, "preset list"); damage.found())
    return damage;
  if (damage = ListDamage(ini, printer, kIniKeyQualityCount, QualityEntryKey, false, "quality list"); damage.found())
    return damage;
  if (damage = LanguageListDamage(ini); damage.found()) return damage;
  // Last: a damage the lines themselves show says more than where the file ends.
  return CutDamage(bytes);
}

// Whether the first-run INI beside the settings INI at `path` holds the printer's section.
bool SetUpWithSections(const WCHAR* path, const WCHAR* section) {
  std::u16string firstRun(reinterpret_cast<const char16_t*>(path));
  const size_t slash = firstRun.find_last_of(u"\\/");
  firstRun = (slash == firstRun.npos ? u"" : firstRun.substr(0, slash + 1)) + reinterpret_cast<const char16_t*>(kIniFirstRunFile);
  std::string bytes;
  if (!ReadWhole(W(firstRun), &bytes) || !TextDamage(bytes).what.empty()) return false;
  const IniView ini(bytes);
  return ini.Has(ini.Held(reinterpret_cast<const char16_t*>(section)));
}

// Writes `bytes` as the new file `path`; false when it is there already or cannot be written whole.
bool WriteNew(const WCHAR* path, const std::string& bytes) {
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  const bool ok = bytes.empty() || (WriteFile(file, bytes.data(), DWORD(bytes.size()), &put, nullptr) && put == bytes.size());
  CloseHandle(file);
  if (!ok) DeleteFileW(path);
  return ok;
}

// Copy n of the damaged file: "<file>.bad", then "<file>.bad2" ... "<file>.bad9".
std::u16string CopyName(const WCHAR* path, DWORD n) {
  std::u16string name(reinterpret_cast<const char16_t*>(path));
  name += u".bad";
  if (n > 1) name += Wide(std::to_string(n).c_str());
  return name;
}

}  // namespace

int StoJudgeSettingsIni(const WCHAR* path, const WCHAR* section, char* why, size_t whyChars, WCHAR* copy,
                        size_t copyChars) {
  Say(why, whyChars, "");
  if (copy != nullptr && copyChars != 0) copy[0] = 0;
  std::string bytes;
  bool absent = false;
  if (path == nullptr) return kStoIniSound;
  // Other processes replace the file while the driver runs; under the settings mutex none of the
  // driver's writers does, and the bytes judged are the bytes read once. A damage is said only when
  // a second read holds it too: bytes caught half replaced by a writer that does not take the
  // mutex read sound again.
  sto::SettingsMutexHold hold(nullptr);
  // A file that is not there is judged too: a set-up printer's file lost whole is a damage.
  if (!ReadWhole(path, &bytes, &absent) && !absent) return kStoIniSound;
  const bool written = section != nullptr && SetUpWithSections(path, section);
  Damage damage = Judge(bytes, absent, section, written);
  if (damage.found()) {
    std::string again;
    bool absentAgain = false;
    if (!ReadWhole(path, &again, &absentAgain) && !absentAgain) return kStoIniSound;
    if (again != bytes || absentAgain != absent) {
      bytes = std::move(again);
      absent = absentAgain;
      damage = Judge(bytes, absent, section, written);
    }
  }
  if (!damage.found()) return kStoIniSound;
  Say(why, whyChars, damage.what + damage.where);
  // Said once: a copy that holds these bytes, or the newest copy carrying the same damage (the
  // driver wrote on the damaged file since), means the user was told. The first copy is the
  // damaged original and is never replaced; a new damage gets a copy of its own. A file that is
  // gone is kept as an empty copy, which records that it was said.
  DWORD copies = 0;
  std::string kept;
  for (DWORD n = 1; n <= kMaxCopies && ReadWhole(W(CopyName(path, n)), &kept); ++n) {
    if (kept == bytes) return kStoIniDamagedSaid;
    copies = n;
  }
  if (copies != 0) {
    const std::u16string newest = CopyName(path, copies);
    if (ReadWhole(W(newest), &kept) && Judge(kept, false, section, written).what == damage.what)
      return kStoIniDamagedSaid;
  }
  if (copies == kMaxCopies) return kStoIniDamagedSaid;
  // The copy is what the user can mend the file from, and holds the bytes judged damaged; without
  // it the damage is still said.
  const std::u16string name = CopyName(path, copies + 1);
  if (WriteNew(W(name), bytes) && copy != nullptr && name.size() < copyChars)
    std::copy(name.c_str(), name.c_str() + name.size() + 1, copy);
  return kStoIniDamagedKept;
}

int StoFindIniTextDamage(const char* bytes, size_t size, char* why, size_t whyChars) {
  Say(why, whyChars, "");
  if (bytes == nullptr) return 0;
  const std::string text(bytes, size);
  Damage damage = TextDamage(text);
  if (!damage.found()) damage = CutDamage(text);
  if (!damage.found()) return 0;
  Say(why, whyChars, damage.what + damage.where);
  return 1;
}

int StoJudgePrinterSettingsIni(HANDLE printer, const WCHAR* printerName, char* message, size_t messageChars) {
  Say(message, messageChars, "");
  WCHAR path[MAX_PATH] = {};
  WCHAR section[MAX_PATH] = {};
  if (printerName == nullptr || !StoGetSettingsIniPathForExport(path, 0, printer)) return kStoIniSound;
  for (size_t i = 0; i + 1 < MAX_PATH && printerName[i] != 0; ++i) section[i] = printerName[i];
  StoNormalizeSectionName(section);
  char why[256] = {};
  WCHAR copy[MAX_PATH + 8] = {};
  const int verdict = StoJudgeSettingsIni(path, section, why, sizeof why, copy, MAX_PATH + 8);
  if (verdict == kStoIniDamagedKept && std::string_view(why) == kFileMissing) {
    Say(message, messageChars,
        "the settings file " + Narrow(reinterpret_cast<const char16_t*>(path)) +
            " is missing, but the printer was set up: the driver starts it again with its defaults, and the "
            "presets, quality sets and user paper sizes listed there are lost");
  } else if (verdict == kStoIniDamagedKept) {
    const std::string file = Narrow(reinterpret_cast<const char16_t*>(path));
    const std::string kept = copy[0] != 0 ? "the damaged file is kept as " + Narrow(reinterpret_cast<const char16_t*>(copy))
                                          : std::string("no copy of the damaged file could be made");
    Say(message, messageChars,
        "the settings file " + file + " is damaged (" + why + "): the driver reads it as empty where it is damaged " +
            "(presets, quality sets, user paper sizes) and writes over it; " + kept);
  }
  return verdict;
}

int StoJudgeNamedPrinterSettingsIni(const WCHAR* printerName, char* message, size_t messageChars) {
  HANDLE printer = nullptr;
  if (printerName == nullptr || !OpenPrinterW(const_cast<LPWSTR>(printerName), &printer, nullptr)) return kStoIniSound;
  const int verdict = StoJudgePrinterSettingsIni(printer, printerName, message, messageChars);
  ClosePrinter(printer);
  return verdict;
}
