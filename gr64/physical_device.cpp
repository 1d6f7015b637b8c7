// Creation, completion and release of the physical device.
#include "clip_cache.h"
#include "core/context_hooks.h"
#include "hooks.h"
#include "pdev.h"

DHPDEV WINAPI DrvEnablePDEV(DEVMODEW* /*devmode*/, LPWSTR /*logAddress*/, ULONG /*patternCount*/,
                            HSURF* /*patterns*/, ULONG /*gdiInfoSize*/, GDIINFO* /*gdiInfo*/,
                            ULONG /*devInfoSize*/, DEVINFO* /*devInfo*/, HDEV /*engineDevice*/,
                            LPWSTR /*deviceName*/, HANDLE /*printer*/) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return nullptr;
}

VOID WINAPI DrvCompletePDEV(DHPDEV dhpdev, HDEV engineDevice) {
  if (Pdev* pdev = GrCheckPdev(dhpdev)) pdev->engineDevice = engineDevice;
}

VOID WINAPI DrvDisablePDEV(DHPDEV dhpdev) {
  Pdev* pdev = GrCheckPdev(dhpdev);
  if (pdev == nullptr) return;
  GrFreeClipCache(pdev, pdev->clipCache);
  pdev->clipCache = nullptr;
  if (pdev->palette != nullptr) EngDeletePalette(pdev->palette);
  pdev->palette = nullptr;
  GrFreeDeviceFontList(pdev);
  StoFreePluginList(pdev->plugins);
  pdev->plugins = nullptr;
  StoFreePluginIdList(pdev->outputChain);
  pdev->outputChain = nullptr;
  GrFreePdev(pdev);
}
