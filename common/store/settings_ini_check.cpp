// The judgement of a settings INI before the driver writes it: see settings_ini_check.h.
#include "store/settings_ini_check.h"

#include "store/ini_text.h"
#include "store/paths.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Far above any settings INI; a larger file is not read whole to be judged.
constexpr LONGLONG kMaxJudgedBytes = 16ll << 20;
// A count above this is itself the damage: no user keeps that many presets.
constexpr UINT kMaxListEntries = 10000;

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

// Text damage: a control character no INI line holds (a NUL from a torn write, a foreign file), or a
// file with no section header at all (a UTF-16 mark over ANSI text reads as one long line).
bool TextDamage(const std::string& bytes, std::string* what) {
  const bool wide = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                          (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
  const bool bigEndian = wide && bytes[0] == '\xFE';
  const size_t unit = wide ? 2 : 1;
  size_t at = wide ? 2 : (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
  if (wide && (bytes.size() - at) % 2 != 0) return *what = "a text of two-byte characters with an odd length", true;
  bool lineStart = true, header = false, content = false;
  for (; at + unit <= bytes.size(); at += unit) {
    unsigned c = static_cast<unsigned char>(bytes[at]);
    if (wide) {
      const unsigned next = static_cast<unsigned char>(bytes[at + 1]);
      c = bigEndian ? (c << 8 | next) : (next << 8 | c);
    }
    if (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') {
      char text[96];
      std::snprintf(text, sizeof text, "control character 0x%02X at byte %zu", c, at);
      return *what = text, true;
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
  if (content && !header) return *what = "no section header", true;
  return false;
}

// List damage: a count that is no number, or one that promises entries the section lacks.
bool ListDamage(const WCHAR* path, const WCHAR* section, const char* count, const char* entry, const char* list,
                std::string* what) {
  std::u16string countKey(count, count + std::char_traits<char>::length(count));
  WCHAR text[32] = {};
  GetPrivateProfileStringW(section, reinterpret_cast<LPCWSTR>(countKey.c_str()), u"", text, 32, path);
  if (text[0] == 0) return false;
  UINT n = 0;
  for (const WCHAR* p = text; *p != 0; ++p) {
    if (*p < u'0' || *p > u'9' || n > kMaxListEntries) return *what = std::string("the ") + list + " count is no number", true;
    n = n * 10 + UINT(*p - u'0');
  }
  if (n > kMaxListEntries) return *what = std::string("the ") + list + " count is no number", true;
  for (UINT i = 0; i < n; ++i) {
    char key[48];
    std::snprintf(key, sizeof key, entry, i);
    std::u16string wide(key, key + std::char_traits<char>::length(key));
    // An entry may name no file (the base preset has an empty path); only a key that is not there
    // at all is missing. The default is a character no sound file holds.
    WCHAR value[4] = {};
    GetPrivateProfileStringW(section, reinterpret_cast<LPCWSTR>(wide.c_str()), u"\x01", value, 4, path);
    if (value[0] == u'\x01') {
      char said[128];
      std::snprintf(said, sizeof said, "the %s promises %u entries, but %s is missing", list, n, key);
      return *what = said, true;
    }
  }
  return false;
}

}  // namespace

int StoJudgeSettingsIni(const WCHAR* path, const WCHAR* section, char* why, size_t whyChars) {
  Say(why, whyChars, "");
  std::string bytes;
  if (path == nullptr || !ReadWhole(path, &bytes) || bytes.empty()) return kStoIniSound;
  std::string what;
  if (!TextDamage(bytes, &what) &&
      (section == nullptr || (!ListDamage(path, section, "Count", "PresetList%u", "preset list", &what) &&
                              !ListDamage(path, section, "QualityCount", "QualityList%u", "quality list", &what))))
    return kStoIniSound;
  Say(why, whyChars, what);
  std::u16string bad(reinterpret_cast<const char16_t*>(path));
  bad += u".bad";
  std::string kept;
  if (ReadWhole(reinterpret_cast<LPCWSTR>(bad.c_str()), &kept) && kept == bytes) return kStoIniDamagedSaid;
  // The copy is what the user can mend the file from; without it the damage is still said.
  CopyFileW(path, reinterpret_cast<LPCWSTR>(bad.c_str()), FALSE);
  return kStoIniDamagedKept;
}

int StoJudgePrinterSettingsIni(HANDLE printer, const WCHAR* printerName, char* message, size_t messageChars) {
  Say(message, messageChars, "");
  WCHAR path[MAX_PATH] = {};
  WCHAR section[MAX_PATH] = {};
  if (printerName == nullptr || !StoGetSettingsIniPathForExport(path, 0, printer)) return kStoIniSound;
  for (size_t i = 0; i + 1 < MAX_PATH && printerName[i] != 0; ++i) section[i] = printerName[i];
  StoNormalizeSectionName(section);
  char why[160] = {};
  const int verdict = StoJudgeSettingsIni(path, section, why, sizeof why);
  if (verdict == kStoIniDamagedKept) {
    std::string file;
    for (const WCHAR* p = path; *p != 0; ++p) file += *p < 0x80 ? char(*p) : '?';
    Say(message, messageChars,
        "the settings file " + file + " is damaged (" + why + "): the driver reads it as empty where it is damaged " +
            "(presets, quality sets, user paper sizes) and writes over it; the damaged file is kept as " + file + ".bad");
  }
  return verdict;
}
