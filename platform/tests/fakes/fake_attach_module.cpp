// A module for the loader tests: its entry point appends one line per notification to
// "<machine root>/module-events.log" ("attach <its own file name>" / "detach") and refuses to
// attach while the environment variable FAKE_MODULE_REFUSE is "1".
#include <cstdio>
#include <cstdlib>
#include <string>

#include <windows.h>

#include "winplat/export.h"

namespace {

void Log(const std::string& line) {
  const char* root = std::getenv("WINPLAT_ROOT");
  if (!root) return;
  std::string path = std::string(root) + "/module-events.log";
  if (FILE* f = std::fopen(path.c_str(), "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

std::string Narrow(const WCHAR* s) {
  std::string out;
  for (; *s; ++s) out += *s < 0x80 ? static_cast<char>(*s) : '?';
  return out;
}

}  // namespace

WENX_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    WCHAR self[MAX_PATH] = {};
    GetModuleFileNameW(instance, self, MAX_PATH);
    Log("attach " + Narrow(self));
    const char* refuse = std::getenv("FAKE_MODULE_REFUSE");
    return !(refuse && std::string(refuse) == "1");
  }
  if (reason == DLL_PROCESS_DETACH) Log("detach");
  return TRUE;
}

WENX_EXPORT int FakeAdd(int a, int b) { return a + b; }

// The module's own handle as found from an address inside it.
WENX_EXPORT HMODULE FakeSelfHandle() {
  HMODULE h = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&FakeSelfHandle), &h);
  return h;
}
