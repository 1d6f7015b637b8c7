// Hive files are read back from the machine root, where any process or person may have written
// them: whatever they hold, reading must either refuse the hive or walk it without fault, and a
// refused hive must never be overwritten. The machine hive also gets a part file: the input up to
// its first form feed is the main file, the rest the part "p1" that the main file may name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <windows.h>

#include "harness_files.h"

namespace {

// The root the inputs are written to, and an empty one the stand-in is pointed at between inputs.
std::string g_root;
std::string g_emptyRoot;

using fuzz_files::Put;

// Whether the file holds exactly these bytes.
bool Holds(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text(bytes.size() + 1, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = pread(fd, text.data() + got, text.size() - got, off_t(got));
    if (n <= 0) break;
    got += size_t(n);
  }
  close(fd);
  return got == bytes.size() && std::string_view(text.data(), got) == bytes;
}

void Walk(HKEY key, int depth) {
  if (depth > 8) return;
  WCHAR name[260];
  BYTE data[64];
  for (DWORD i = 0; i < 64; ++i) {
    DWORD cch = 260, cb = sizeof data, type = 0;
    LONG rc = RegEnumValueW(key, i, name, &cch, nullptr, &type, data, &cb);
    if (rc == ERROR_NO_MORE_ITEMS) break;
  }
  for (DWORD i = 0; i < 64; ++i) {
    DWORD cch = 260;
    if (RegEnumKeyExW(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY sub = nullptr;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
      Walk(sub, depth + 1);
      RegCloseKey(sub);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_root.empty()) {
    // In memory when the host has a memory file system: every input writes, syncs and renames
    // hive files, and a disk's journal would cost more than the reading under test.
    struct stat shm;
    const std::string parent = stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) ? "/dev/shm" : "/tmp";
    for (std::string* r : {&g_root, &g_emptyRoot}) {
      std::string tmpl = parent + "/winplat-hive-fuzz-XXXXXX";
      const char* made = mkdtemp(tmpl.data());
      if (made == nullptr) abort();
      *r = made;
    }
    mkdir((g_root + "/.registry").c_str(), 0755);
    mkdir((g_root + "/.registry/HKLM.parts").c_str(), 0755);
    atexit([] {
      std::error_code ec;
      for (const std::string* r : {&g_root, &g_emptyRoot}) std::filesystem::remove_all(*r, ec);
    });
  }
  setenv("WINPLAT_ROOT", g_root.c_str(), 1);
  const std::string path = g_root + "/.registry/HKCU";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Put(path, bytes);
  const size_t cut = bytes.find('\f');
  const std::string machine = bytes.substr(0, cut);
  const std::string machinePath = g_root + "/.registry/HKLM";
  Put(machinePath, machine);
  Put(g_root + "/.registry/HKLM.parts/p1", cut != std::string::npos ? bytes.substr(cut + 1) : std::string());
  // The previous input's probe went to the change logs; each input's hive is its main file alone.
  unlink((path + ".log").c_str());
  unlink((machinePath + ".log").c_str());
  const struct {
    HKEY hive;
    const std::string& path;
    const std::string& bytes;
  } hives[] = {{HKEY_CURRENT_USER, path, bytes}, {HKEY_LOCAL_MACHINE, machinePath, machine}};
  for (const auto& h : hives) {
    Walk(h.hive, 0);
    DWORD one = 1;
    LONG rc = RegSetValueExW(h.hive, u"probe", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4);
    if (rc == ERROR_REGISTRY_CORRUPT && !Holds(h.path, h.bytes)) abort();
  }
  // The stand-in keeps the trees it read until it reads another root: pointed at the empty one,
  // it lets go of this input's trees within the input, so that the next input is read from its
  // files and an input's allocations are freed by the input (else the fuzzer runs it again to
  // look for a leak).
  setenv("WINPLAT_ROOT", g_emptyRoot.c_str(), 1);
  for (const auto& h : hives) {
    DWORD subkeys = 0;
    RegQueryInfoKeyW(h.hive, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
  }
  return 0;
}
