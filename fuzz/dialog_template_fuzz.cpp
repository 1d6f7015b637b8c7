// A dialog template comes from a resource library that any program may have written: whatever it
// holds, creating the dialog must not fault, and a template that does not fit its resource is
// refused.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>
#include <commctrl.h>

#include "temp_machine.h"
#include "winplat/resource_carrier.h"
#include "winplat/user_host.h"

namespace {

winplat_testing::TempMachine& Machine() {
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  static winplat_testing::TempMachine machine;
  return machine;
}

// A resource image holding the input as dialog 1.
std::string ImageOf(const uint8_t* data, size_t size) {
  WINPLAT_RESOURCE_IMAGE_HEADER header{WINPLAT_RESOURCE_IMAGE_MAGIC, WINPLAT_RESOURCE_IMAGE_VERSION, 1, 0};
  WINPLAT_RESOURCE_IMAGE_ENTRY entry{RT_DIALOG_ID, 1, 0, 0, sizeof header + sizeof entry,
                                     static_cast<DWORD>(size)};
  std::string image(reinterpret_cast<const char*>(&header), sizeof header);
  image.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  image.append(reinterpret_cast<const char*>(data), size);
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static winplat_testing::TempMachine& machine = Machine();
  static bool ready = [] {
    InitCommonControls();
    return true;
  }();
  (void)ready;
  machine.WriteFile("C/Windows/FUZZDLG.DLL", ImageOf(data, size));
  HMODULE lib = LoadLibraryExW(u"C:\\Windows\\FUZZDLG.DLL", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (lib == nullptr) abort();
  HWND dlg = CreateDialogParamW(lib, MAKEINTRESOURCEW(1), nullptr, nullptr, 0);
  if (dlg) {
    RECT r{0, 0, 4, 8};
    MapDialogRect(dlg, &r);
    DestroyWindow(dlg);
    if (IsWindow(dlg)) abort();
  }
  WinplatUserReset();
  FreeLibrary(lib);
  return 0;
}
