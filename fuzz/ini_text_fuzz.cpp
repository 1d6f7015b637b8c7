// Settings files are read whole into memory and searched there; any program may have written them.
// Whatever the bytes, the section search and key lookups (in file order, out of it and for a key
// that is missing) must stay inside the text, keep the search offset inside the section, and
// answer values that fit and end in their buffers.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "store/ini_text.h"
#include "temp_machine.h"

namespace {

constexpr const char16_t* kFile = u"C:\\Windows\\fuzz_text.ini";
constexpr size_t kMaxKeys = 8;
constexpr DWORD kValueChars = 24;  // small enough that long values are cut

winplat_testing::TempMachine& Machine() {
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  static winplat_testing::TempMachine machine;
  return machine;
}

std::u16string Wide(const std::string& ansi) {
  if (ansi.empty()) return {};
  std::u16string out(ansi.size() + 1, u'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), out.data(), int(out.size()));
  out.resize(n > 0 ? size_t(n) : 0);
  return out;
}

// The name of the first section header, so that most inputs reach the key lookups.
std::string FirstSection(const char* text) {
  for (const char* line = text; *line != 0; line = StoNextTextLine(line)) {
    if (*line != '[') continue;
    std::string name;
    for (const char* at = line + 1; *at != 0 && *at != ']' && *at != '\r' && *at != '\n'; ++at) name += *at;
    return name;
  }
  return "S";
}

// The key names of the section's lines, in file order.
std::vector<std::u16string> KeysOf(const char* section) {
  std::vector<std::u16string> keys;
  for (const char* line = section; *line != 0 && *line != '[' && keys.size() < kMaxKeys;
       line = StoNextTextLine(line)) {
    const char* eq = line;
    while (*eq != 0 && *eq != '=' && *eq != '\r' && *eq != '\n') ++eq;
    if (*eq == '=' && eq != line) keys.push_back(Wide(std::string(line, eq)));
  }
  return keys;
}

void Lookup(const std::u16string& key, const char* section, size_t sectionLength, DWORD* offset) {
  WCHAR value[kValueChars + 1];
  value[kValueChars] = 0x5A5A;  // a guard past the buffer the call is given
  const DWORD n = StoReadIniTextValue(key.c_str(), u"-", value, kValueChars, section, offset);
  if (n >= kValueChars || value[n] != 0 || value[kValueChars] != 0x5A5A) abort();
  if (*offset > sectionLength) abort();
  StoReadIniTextInt(key.c_str(), -1, section, offset);
  if (*offset > sectionLength) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static winplat_testing::TempMachine& machine = Machine();
  machine.WriteFile("C/Windows/fuzz_text.ini", std::string(reinterpret_cast<const char*>(data), size));
  char* text = StoReadIniFileText(kFile, 0);
  if (text == nullptr) abort();  // the file exists: it must read
  const std::u16string name = Wide(FirstSection(text));
  const char* section = StoFindIniSectionText(name.c_str(), text);
  if (section != nullptr) {
    const size_t sectionLength = std::strlen(section);
    if (section + sectionLength != text + std::strlen(text)) abort();
    const std::vector<std::u16string> keys = KeysOf(section);
    DWORD offset = 0;
    for (const auto& key : keys) Lookup(key, section, sectionLength, &offset);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) Lookup(*key, section, sectionLength, &offset);
    Lookup(u"zz_not_a_key", section, sectionLength, &offset);
    if (offset != 0) abort();  // a missing key starts the next lookup over
    if (!keys.empty()) Lookup(keys.back(), section, sectionLength, &offset);
  }

  // The same bytes as a section being written: appended into a small line buffer and split.
  char lines[64];
  DWORD used = 0;
  const std::u16string value = Wide(std::string(reinterpret_cast<const char*>(data), size < 40 ? size : 40));
  StoAppendIniTextLine(&used, u"k", value.c_str(), lines, sizeof(lines));
  StoAppendIniTextLine(&used, name.c_str(), u"v", lines, sizeof(lines));
  if (used >= sizeof(lines)) abort();
  std::u16string wide = value;
  const DWORD split = StoSplitSectionLines(wide.data(), DWORD(wide.size()));
  if (split > wide.size()) abort();
  StoFreeIniFileText(text);
  return 0;
}
