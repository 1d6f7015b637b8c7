// Hive files are read back from the machine root, where any process or person may have written
// them: whatever they hold, reading must either refuse the hive or walk it without fault, and a
// refused hive must never be overwritten.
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
  Walk(HKEY_CURRENT_USER, 0);
  DWORD one = 1;
  LONG rc = RegSetValueExW(HKEY_CURRENT_USER, u"probe", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4);
  if (rc == ERROR_REGISTRY_CORRUPT) {
    std::ifstream in(path, std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (after != bytes) abort();
  }
  return 0;
}
