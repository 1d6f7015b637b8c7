// A BMP file is whatever the user picked as an image stamp: whatever it holds, reading it must not
// fault, and a bitmap comes back only for a file whose header, colour table and pixels all fit.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <windows.h>

#include "sheets/bitmap_paint.h"
#include "temp_machine.h"

namespace {

winplat_testing::TempMachine& Machine() {
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  static winplat_testing::TempMachine machine;
  return machine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static winplat_testing::TempMachine& machine = Machine();
  machine.WriteFile("C/stamp.bmp", std::string(reinterpret_cast<const char*>(data), size));
  LONG width = 0, height = 0;
  HBITMAP bitmap = ShtLoadDibFile(u"C:\\stamp.bmp", &width, &height);
  if (bitmap != nullptr) {
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof info, &info) == 0 || info.bmWidth != width || info.bmHeight != height || width <= 0 ||
        width > 16384 || height <= 0 || height > 16384 || size < 54) {
      abort();
    }
    DeleteObject(bitmap);
  }
  return 0;
}
