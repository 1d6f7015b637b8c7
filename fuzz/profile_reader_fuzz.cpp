// INI files are read from the machine root, where any program may have written them: whatever
// they hold, reading sections, keys and values must not fault, every answer must stay inside the
// buffer it was given, and a value just written must read back.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/host.h"

namespace {

constexpr const char16_t* kFile = u"C:\\Windows\\fuzz.ini";
constexpr DWORD kBig = 4096;
constexpr int kMaxItems = 6;  // sections, and keys of each, walked per input: keeps each run short

// Next entry of a double-null-terminated list, or null at its end.
const WCHAR* NextInList(const WCHAR* p, const WCHAR* end) {
  while (p < end && *p) ++p;
  ++p;
  return (p < end && *p) ? p : nullptr;
}

// An answer must fit its buffer and end with its terminator.
void CheckAnswer(const WCHAR* buf, DWORD size, DWORD n) {
  if (size == 0) return;
  if (n >= size || buf[n] != 0) abort();
}

void ReadSection(const WCHAR* section) {
  static WCHAR keys[kBig], value[kBig], lines[kBig];
  DWORD n = GetPrivateProfileSectionW(section, lines, kBig, kFile);
  CheckAnswer(lines, kBig, n);
  n = GetPrivateProfileStringW(section, nullptr, u"", keys, kBig, kFile);
  CheckAnswer(keys, kBig, n);
  int walked = 0;
  for (const WCHAR* key = n ? keys : nullptr; key && walked < kMaxItems; key = NextInList(key, keys + n), ++walked) {
    n = GetPrivateProfileStringW(section, key, u"-", value, kBig, kFile);
    CheckAnswer(value, kBig, n);
    // A small buffer cuts the value and still terminates it.
    WCHAR small[3] = {1, 1, 1};
    DWORD m = GetPrivateProfileStringW(section, key, u"-", small, 3, kFile);
    if (m > 2 || small[m] != 0) abort();
  }
}

// The scratch machine lives in memory when the host has a memory file system: every input
// replaces the file twice, and a disk makes that the slowest part of a run.
winplat_testing::TempMachine& Machine() {
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  static winplat_testing::TempMachine machine;
  return machine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static winplat_testing::TempMachine& machine = Machine();
  static int page = 0;
  // The first byte picks the machine's ANSI page, so that double-byte text is read too.
  const int want = (size && (data[0] & 1)) ? 932 : 1252;
  if (want != page) {
    WinplatSetMachineSetting("acp", want == 932 ? "932" : "1252");
    page = want;
  }
  machine.WriteFile("C/Windows/fuzz.ini", std::string(reinterpret_cast<const char*>(data), size));

  static WCHAR names[kBig];
  DWORD n = GetPrivateProfileSectionNamesW(names, kBig, kFile);
  CheckAnswer(names, kBig, n);
  int walked = 0;
  for (const WCHAR* s = n ? names : nullptr; s && walked < kMaxItems; s = NextInList(s, names + n), ++walked)
    ReadSection(s);

  if (WritePrivateProfileStringW(u"fuzz", u"probe", u"1", kFile)) {
    WCHAR back[8] = {};
    DWORD got = GetPrivateProfileStringW(u"fuzz", u"probe", u"", back, 8, kFile);
    if (got != 1 || back[0] != u'1') abort();
  }
  return 0;
}
