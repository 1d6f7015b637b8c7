// An application's escape is outside input: whatever escape number, sizes and bytes it passes,
// DrvEscape on a live device must read nothing beyond the input it was given and write nothing
// beyond the output it was given. Input and output are own blocks of exactly the sizes passed, so
// any access past them is caught. The device is created once over the project's model description.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>
#include <winddi.h>
#include <winspool.h>

#include "core/process.h"
#include "hooks.h"
#include "pdev.h"
#include "setup.h"
#include "temp_machine.h"

namespace {

struct Device {
  winplat_testing::TempMachine machine;
  HANDLE printer = nullptr;
  Pdev* pdev = nullptr;
  SURFOBJ surface{};
};

// A scratch machine with the driver and one printer over the project's model description.
Device* Create() {
  struct stat st;
  if (!getenv("TMPDIR") && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) setenv("TMPDIR", "/dev/shm", 1);
  auto* d = new Device;
  // The set-up copies the driver's libraries; placeholders do, since nothing here loads them.
  for (const char* name : {"TV52D400.so", "TV52D430.so", "TV52D440.so"}) d->machine.WriteFile(std::string("lib/") + name, "");
  const std::string model = std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD";
  std::string error;
  wenxsetup::DriverDefinition driver{u"TAVEN ostira QT K3600 WENX", d->machine.root() + "/lib", model, {}};
  if (wenxsetup::SetupMachine(d->machine.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error) != 1 ||
      !OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &d->printer, nullptr))
    abort();
  if (g_CfgModule == nullptr) g_CfgModule = GetModuleHandleW(nullptr);
  GDIINFO gdiInfo{};
  DEVINFO devInfo{};
  HSURF patterns[HS_DDI_MAX]{};
  d->pdev = reinterpret_cast<Pdev*>(DrvEnablePDEV(nullptr, nullptr, HS_DDI_MAX, patterns, sizeof(gdiInfo), &gdiInfo,
                                                  sizeof(devInfo), &devInfo, nullptr, const_cast<LPWSTR>(u"Desk"),
                                                  d->printer));
  if (d->pdev == nullptr) abort();
  d->surface.dhpdev = reinterpret_cast<DHPDEV>(d->pdev);
  return d;
}

}  // namespace

// Input: escape number (2 bytes, little-endian), output size (2 bytes), flags (1 byte: bit 0 no
// input, bit 1 no output, bit 2 raw mode), then the escape's input bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Device* d = Create();
  if (size < 5) return 0;
  const ULONG escape = ULONG(data[0] | (data[1] << 8));
  const ULONG outSize = ULONG(data[2] | (data[3] << 8));
  const uint8_t flags = data[4];
  const size_t inSize = size - 5;
  d->pdev->rawMode = (flags & 4) != 0 ? 1 : 0;
  auto* in = static_cast<uint8_t*>(std::malloc(inSize > 0 ? inSize : 1));
  if (inSize > 0) std::memcpy(in, data + 5, inSize);
  auto* out = static_cast<uint8_t*>(std::malloc(outSize > 0 ? outSize : 1));
  DrvEscape(&d->surface, escape, ULONG(inSize), (flags & 1) != 0 ? nullptr : in, outSize,
            (flags & 2) != 0 ? nullptr : out);
  std::free(out);
  std::free(in);
  if (!GrIsValidPdev(d->pdev)) abort();
  return 0;
}
