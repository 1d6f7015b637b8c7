// The judgement of a settings INI before the driver writes it: see settings_ini_check.h.
#include "store/settings_ini_check.h"

#include "store/ini_keys.h"
#include "store/ini_text.h"
#include "store/list_limits.h"
#include "store/paths.h"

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

bool ReadWhole(const WCHAR* path, std::string* bytes) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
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

// The file as the profile reader sees it: its section names, and the entry lines of each.
class IniView {
 public:
  IniView(const WCHAR* path, size_t bytes) : path_(path), room_(DWORD(bytes) + 2) {
    std::u16string names(room_, u'\0');
    const DWORD got = GetPrivateProfileSectionNamesW(reinterpret_cast<LPWSTR>(names.data()), room_, path_);
    for (size_t at = 0; at < got && names[at] != 0; at += names_.back().size() + 1)
      names_.emplace_back(names.c_str() + at);
  }
  const std::vector<std::u16string>& names() const { return names_; }
  bool Has(std::u16string_view section) const {
    for (const std::u16string& name : names_)
      if (lstrcmpiW(W(name), reinterpret_cast<LPCWSTR>(std::u16string(section).c_str())) == 0) return true;
    return false;
  }
  // The names of the entries of `section`, in file order (a name twice when the file has it twice).
  std::vector<std::u16string> Keys(const std::u16string& section) const {
    std::u16string lines(room_, u'\0');
    const DWORD got = GetPrivateProfileSectionW(W(section), reinterpret_cast<LPWSTR>(lines.data()), room_, path_);
    std::vector<std::u16string> keys;
    for (size_t at = 0; at < got && lines[at] != 0;) {
      const std::u16string_view line(lines.c_str() + at);
      keys.emplace_back(line.substr(0, line.find(u'=')));
      at += line.size() + 1;
    }
    return keys;
  }

 private:
  const WCHAR* path_;
  DWORD room_;
  std::vector<std::u16string> names_;
};

size_t CountOf(const std::vector<std::u16string>& keys, const char16_t* key) {
  size_t n = 0;
  for (const std::u16string& k : keys) n += lstrcmpiW(W(k), reinterpret_cast<LPCWSTR>(key)) == 0 ? 1 : 0;
  return n;
}

// A section of one entry of a list ("Stamp3us", "FreeSize0us", "ColorMatching1us"), which holds
// settings and never a list's count.
bool IsEntrySection(std::u16string_view name) {
  for (std::u16string_view prefix : {u"Stamp", u"FreeSize", u"ColorMatching"}) {
    if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix && name[prefix.size()] >= u'0' &&
        name[prefix.size()] <= u'9')
      return true;
  }
  return false;
}

// A lost header line joins the printer's keys to the section above it: the language section
// (beside its counts), another printer's section (its counts twice), or an entry section. The
// printer's section is then missing, and its lists read as empty.
Damage LostPrinterSection(const IniView& ini, const WCHAR* section) {
  const std::u16string printer(reinterpret_cast<const char16_t*>(section));
  if (ini.Has(printer)) return {};
  for (const std::u16string& name : ini.names()) {
    const auto keys = ini.Keys(name);
    const size_t presets = CountOf(keys, u"Count"), qualities = CountOf(keys, kIniKeyQualityCount);
    if (presets + qualities == 0) continue;
    const bool languageKeys = CountOf(keys, kIniKeyFreeSizeCount) + CountOf(keys, kIniKeyStampCount) != 0;
    if (languageKeys || presets > 1 || qualities > 1 || IsEntrySection(name))
      return {"the header line of the printer's section [" + Narrow(printer) + "] is lost",
              " (its keys stand in section [" + Narrow(name) + "])"};
  }
  return {};
}

// The count `key` of `section` as a number within its list's room; a count that is no number, or
// one beyond what the list holds, is damage. 0 when the key is not there.
bool ReadCount(const WCHAR* path, const std::u16string& section, const char16_t* key, const char* list, UINT* n,
               Damage* damage) {
  *n = 0;
  WCHAR text[32] = {};
  GetPrivateProfileStringW(W(section), reinterpret_cast<LPCWSTR>(key), u"", text, 32, path);
  if (text[0] == 0) return true;
  const UINT limit = kStoListLimits[StoListKindOfCountKey(reinterpret_cast<LPCWSTR>(key))];
  for (const WCHAR* p = text; *p != 0; ++p) {
    if (*p < u'0' || *p > u'9') return *damage = {std::string("the ") + list + " count is no number", ""}, false;
    if (*n <= limit) *n = *n * 10 + UINT(*p - u'0');
  }
  if (*n > limit) {
    return *damage = {std::string("the ") + list + " count is more than the list holds (" + std::to_string(limit) + ")",
                      ""},
           false;
  }
  return true;
}

// List damage: a count that is no number or past the list's room, or one that promises entries the
// section lacks.
Damage ListDamage(const WCHAR* path, const WCHAR* section, const char16_t* count, const char* entry,
                  const char* list) {
  Damage damage;
  UINT n = 0;
  if (!ReadCount(path, reinterpret_cast<const char16_t*>(section), count, list, &n, &damage)) return damage;
  for (UINT i = 0; i < n; ++i) {
    char key[48];
    std::snprintf(key, sizeof key, entry, i);
    // An entry may name no file (the base preset has an empty path); only a key that is not there
    // at all is missing. The default is a character no sound file holds.
    WCHAR value[4] = {};
    GetPrivateProfileStringW(section, W(Wide(key)), u"\x01", value, 4, path);
    if (value[0] == u'\x01') {
      return {std::string("the ") + list + " promises " + Entries(n) + ", but " + key + " is missing", ""};
    }
  }
  return {};
}

// The user's paper sizes: "FreeSizeCount" of a language section promises the sections
// "FreeSize<n><language>" below it.
Damage UserSizeDamage(const WCHAR* path, const IniView& ini) {
  for (const std::u16string& language : ini.names()) {
    Damage damage;
    UINT n = 0;
    if (!ReadCount(path, language, kIniKeyFreeSizeCount, "user-size list", &n, &damage)) return damage;
    for (UINT i = 0; i < n; ++i) {
      const std::u16string entry = u"FreeSize" + Wide(std::to_string(i).c_str()) + language;
      if (!ini.Keys(entry).empty()) continue;
      return {"the user-size list promises " + Entries(n) + ", but section " + Narrow(entry) + " is missing", ""};
    }
  }
  return {};
}

Damage Judge(const WCHAR* path, const std::string& bytes, const WCHAR* section) {
  Damage damage = TextDamage(bytes);
  if (damage.found() || section == nullptr) return damage;
  const IniView ini(path, bytes.size());
  if (damage = LostPrinterSection(ini, section); damage.found()) return damage;
  if (damage = ListDamage(path, section, u"Count", "PresetList%u", "preset list"); damage.found()) return damage;
  if (damage = ListDamage(path, section, kIniKeyQualityCount, "QualityList%u", "quality list"); damage.found())
    return damage;
  return UserSizeDamage(path, ini);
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
  // An empty file holds nothing to keep: a file made before its first write reads so, and a file
  // emptied by a fault has nothing left that a copy could give back.
  if (path == nullptr || !ReadWhole(path, &bytes) || bytes.empty()) return kStoIniSound;
  const Damage damage = Judge(path, bytes, section);
  if (!damage.found()) return kStoIniSound;
  Say(why, whyChars, damage.what + damage.where);
  // Said once: a copy that holds these bytes, or the newest copy carrying the same damage (the
  // driver wrote on the damaged file since), means the user was told. The first copy is the
  // damaged original and is never replaced; a new damage gets a copy of its own.
  DWORD copies = 0;
  std::string kept;
  for (DWORD n = 1; n <= kMaxCopies && ReadWhole(W(CopyName(path, n)), &kept); ++n) {
    if (kept == bytes) return kStoIniDamagedSaid;
    copies = n;
  }
  if (copies != 0) {
    const std::u16string newest = CopyName(path, copies);
    if (ReadWhole(W(newest), &kept) && Judge(W(newest), kept, section).what == damage.what) return kStoIniDamagedSaid;
  }
  if (copies == kMaxCopies) return kStoIniDamagedSaid;
  // The copy is what the user can mend the file from; without it the damage is still said.
  const std::u16string name = CopyName(path, copies + 1);
  if (CopyFileW(path, W(name), TRUE) && copy != nullptr && name.size() < copyChars)
    std::copy(name.c_str(), name.c_str() + name.size() + 1, copy);
  return kStoIniDamagedKept;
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
  if (verdict == kStoIniDamagedKept) {
    const std::string file = Narrow(reinterpret_cast<const char16_t*>(path));
    const std::string kept = copy[0] != 0 ? "the damaged file is kept as " + Narrow(reinterpret_cast<const char16_t*>(copy))
                                          : std::string("no copy of the damaged file could be made");
    Say(message, messageChars,
        "the settings file " + file + " is damaged (" + why + "): the driver reads it as empty where it is damaged " +
            "(presets, quality sets, user paper sizes) and writes over it; " + kept);
  }
  return verdict;
}
