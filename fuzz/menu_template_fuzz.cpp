// A menu template comes from a resource library that any program may have written: whatever it
// holds, loading it must not fault, and a menu that loads can be walked and destroyed whole.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/resource_carrier.h"

namespace {

winplat_testing::TempMachine& Machine() {
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  static winplat_testing::TempMachine machine;
  return machine;
}

void Walk(HMENU m, int depth) {
  int n = GetMenuItemCount(m);
  if (n < 0 || depth > 20) abort();
  for (int i = 0; i < n; ++i)
    if (HMENU sub = GetSubMenu(m, i)) Walk(sub, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static winplat_testing::TempMachine& machine = Machine();
  WINPLAT_RESOURCE_IMAGE_HEADER header{WINPLAT_RESOURCE_IMAGE_MAGIC, WINPLAT_RESOURCE_IMAGE_VERSION, 1, 0};
  WINPLAT_RESOURCE_IMAGE_ENTRY entry{RT_MENU_ID, 1, 0, 0, sizeof header + sizeof entry, static_cast<DWORD>(size)};
  std::string image(reinterpret_cast<const char*>(&header), sizeof header);
  image.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  image.append(reinterpret_cast<const char*>(data), size);
  machine.WriteFile("C/Windows/FUZZMENU.DLL", image);
  HMODULE lib = LoadLibraryExW(u"C:\\Windows\\FUZZMENU.DLL", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (lib == nullptr) abort();
  if (HMENU m = LoadMenuW(lib, MAKEINTRESOURCEW(1))) {
    Walk(m, 0);
    if (!DestroyMenu(m) || IsMenu(m)) abort();
  }
  FreeLibrary(lib);
  return 0;
}
