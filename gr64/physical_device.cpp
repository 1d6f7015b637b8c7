// Creation, completion and release of the physical device.
#include <cstring>

#include "clip_cache.h"
#include "core/driver_context.h"
#include "core/process.h"
#include "device_info.h"
#include "hooks.h"
#include "pdev.h"
#include "pdev_settings.h"
#include "settings/devmode_merge.h"
#include "store/plugins.h"

namespace {

// Merge flags of the graphics library's DEVMODE merge.
constexpr DWORD kPdevMergeFlags = 0x10008;

// Keeps the caller's whole DEVMODE (public and private part) in the device's pool.
bool KeepDevmodeCopy(Pdev* pdev, const DEVMODEW* devmode) {
  // No DEVMODE is no failure: devmodeCopy keeps the null it got when the Pdev was zeroed.
  if (devmode == nullptr) return true;
  // The private bytes follow the public ones directly, so one copy takes both: 220 public and 1000
  // private bytes make 1220.
  const SIZE_T bytes = SIZE_T(devmode->dmSize) + devmode->dmDriverExtra;
  auto* copy = static_cast<DEVMODEW*>(GrPoolAlloc(pdev->pool, bytes));
  if (copy == nullptr) return false;
  std::memcpy(copy, devmode, bytes);
  pdev->devmodeCopy = copy;
  return true;
}

// For failures before the settings are read. Later ones go through DrvDisablePDEV, which also
// releases the plug-in list, the palette and the clip cache.
DHPDEV Fail(Pdev* pdev) {
  GrFreePdev(pdev);
  return nullptr;
}

}  // namespace

DHPDEV WINAPI DrvEnablePDEV(DEVMODEW* devmode, LPWSTR /*logAddress*/, ULONG patternCount, HSURF* patterns,
                            ULONG gdiInfoSize, GDIINFO* gdiInfo, ULONG devInfoSize, DEVINFO* devInfo,
                            HDEV /*engineDevice*/, LPWSTR /*deviceName*/, HANDLE printer) {
  PdevPool* pool = GrCreatePool();
  if (pool == nullptr) return nullptr;
  auto* pdev = static_cast<Pdev*>(GrPoolAlloc(pool, sizeof(Pdev)));
  // Fail needs a Pdev, so at this point the pool is destroyed directly.
  if (pdev == nullptr) {
    GrDestroyPool(pool);
    return nullptr;
  }
  // GrPoolAlloc does not zero its bytes, and the release code tells by null which parts were never
  // made.
  std::memset(pdev, 0, sizeof(Pdev));
  pdev->pool = pool;
  pdev->signature = kPdevSignature;
  pdev->lastSignature = kPdevSignature;
  pdev->printer = printer;
  pdev->commands.printer = printer;

  pdev->module = g_CfgModule;
  if (pdev->module == nullptr) return Fail(pdev);
  pdev->context = CfgCreateContext(printer, printer, nullptr, kKindGraphicsRequest);
  if (pdev->context == nullptr) return Fail(pdev);
  // Has to precede GrReadPdevSettings, which reads the values from this context.
  if (!CfgMergeDevmode(pdev->context, devmode, kPdevMergeFlags)) return Fail(pdev);
  if (!KeepDevmodeCopy(pdev, devmode)) return Fail(pdev);

  GrReadPdevSettings(pdev);

  GrFillGdiInfo(pdev, gdiInfoSize, gdiInfo);
  // The resolution was set by GrReadPdevSettings just before. From here on a failure has filters
  // to release too.
  if (!GrFillDevInfo(pdev, devInfoSize, devInfo, GrHalftonePatternSize(pdev->resolution))) {
    DrvDisablePDEV(reinterpret_cast<DHPDEV>(pdev));
    return nullptr;
  }

  pdev->deviceFonts = nullptr;
  // Written only when the caller's structure reaches to the end of cFonts; a shorter one is left
  // alone.
  if (devInfo != nullptr && devInfoSize >= offsetof(DEVINFO, cFonts) + sizeof(devInfo->cFonts)) devInfo->cFonts = 0;
  // No standard patterns: GDI's slots, as many as it says it has, stay empty.
  for (ULONG i = 0; patterns != nullptr && i < patternCount; ++i) patterns[i] = nullptr;
  pdev->clipCache = GrCreateClipCache(pdev);
  if (pdev->clipCache == nullptr) {
    DrvDisablePDEV(reinterpret_cast<DHPDEV>(pdev));
    return nullptr;
  }
  // GetVersionExW fails unless the structure states its own size first.
  pdev->osVersion.dwOSVersionInfoSize = sizeof(pdev->osVersion);
  GetVersionExW(&pdev->osVersion);
  return reinterpret_cast<DHPDEV>(pdev);
}

VOID WINAPI DrvCompletePDEV(DHPDEV dhpdev, HDEV engineDevice) {
  if (Pdev* pdev = GrCheckPdev(dhpdev)) pdev->engineDevice = engineDevice;
}

VOID WINAPI DrvDisablePDEV(DHPDEV dhpdev) {
  Pdev* pdev = GrCheckPdev(dhpdev);
  if (pdev == nullptr) return;
  // Also reached from a failed DrvEnablePDEV, where the clip cache may still be null.
  GrFreeClipCache(pdev, pdev->clipCache);
  pdev->clipCache = nullptr;
  if (pdev->palette != nullptr) EngDeletePalette(pdev->palette);
  pdev->palette = nullptr;
  GrFreeDeviceFontList(pdev);
  StoFreePluginList(pdev->plugins);
  pdev->plugins = nullptr;
  StoFreePluginIdList(pdev->outputChain);
  pdev->outputChain = nullptr;
  // Comes last, because the steps above still read the Pdev.
  GrFreePdev(pdev);
}
