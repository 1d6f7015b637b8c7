// A resource image is a file under the machine root that any program may have written: whatever
// it holds, finding and loading its resources must not fault, and every resource handed out must
// lie inside what was read.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <windows.h>

#include "temp_machine.h"

namespace {

constexpr const char16_t* kFile = u"C:\\Windows\\FUZZRES.DLL";

winplat_testing::TempMachine& Machine() {
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  static winplat_testing::TempMachine machine;
  return machine;
}

// Touches every byte of a found resource, so that the sanitizer sees a read outside it.
void Walk(HMODULE lib, HRSRC found, size_t fileSize) {
  if (found == nullptr) return;
  const DWORD size = SizeofResource(lib, found);
  const auto* bytes = static_cast<const volatile unsigned char*>(LockResource(LoadResource(lib, found)));
  if (bytes == nullptr || size > fileSize) abort();
  unsigned sum = 0;
  for (DWORD i = 0; i < size; ++i) sum += bytes[i];
  (void)sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static winplat_testing::TempMachine& machine = Machine();
  machine.WriteFile("C/Windows/FUZZRES.DLL", std::string(reinterpret_cast<const char*>(data), size));
  HMODULE lib = LoadLibraryExW(kFile, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (lib == nullptr) abort();
  for (WORD type : {RT_DIALOG_ID, RT_STRING_ID, RT_RCDATA_ID, RT_GROUP_CURSOR_ID}) {
    for (WORD name : {1, 2, 7, 1001}) Walk(lib, FindResourceW(lib, MAKEINTRESOURCEW(name), MAKEINTRESOURCEW(type)), size);
  }
  WCHAR text[32];
  for (UINT id : {0u, 1u, 15u, 16u, 17u, 10043u}) {
    const int n = LoadStringW(lib, id, text, 32);
    if (n < 0 || n > 31 || text[n] != 0) abort();
  }
  FreeLibrary(lib);
  return 0;
}
