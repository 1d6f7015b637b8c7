// Hive files are read back from the machine root, where any process or person may have written
// them: whatever they hold, reading must either refuse the hive or walk it without fault, and a
// refused hive must never be overwritten. The machine hive also gets a part file: the input up to
// its first form feed is the main file, the rest the part "p1" that the main file may name.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <windows.h>

namespace {

std::string g_roots[2];
int g_turn = 0;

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
  if (g_roots[0].empty()) {
    for (auto& r : g_roots) {
      char tmpl[] = "/tmp/winplat-hive-fuzz-XXXXXX";
      r = mkdtemp(tmpl);
      mkdir((r + "/.registry").c_str(), 0755);
    }
    atexit([] {
      std::error_code ec;
      for (auto& r : g_roots) std::filesystem::remove_all(r, ec);
    });
  }
  // Alternate between two roots so that each input is read from its file, not from the cache.
  const std::string& root = g_roots[g_turn ^= 1];
  setenv("WINPLAT_ROOT", root.c_str(), 1);
  std::string path = root + "/.registry/HKCU";
  std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  size_t cut = bytes.find('\f');
  const std::string machine = bytes.substr(0, cut);
  const std::string machinePath = root + "/.registry/HKLM";
  {
    std::ofstream out(machinePath, std::ios::binary | std::ios::trunc);
    out << machine;
    mkdir((root + "/.registry/HKLM.parts").c_str(), 0755);
    std::ofstream part(root + "/.registry/HKLM.parts/p1", std::ios::binary | std::ios::trunc);
    if (cut != std::string::npos) part << bytes.substr(cut + 1);
  }
  const struct {
    HKEY hive;
    const std::string& path;
    const std::string& bytes;
  } hives[] = {{HKEY_CURRENT_USER, path, bytes}, {HKEY_LOCAL_MACHINE, machinePath, machine}};
  for (const auto& h : hives) {
    Walk(h.hive, 0);
    DWORD one = 1;
    LONG rc = RegSetValueExW(h.hive, u"probe", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4);
    if (rc == ERROR_REGISTRY_CORRUPT) {
      std::ifstream in(h.path, std::ios::binary);
      std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (after != h.bytes) abort();
    }
  }
  return 0;
}
