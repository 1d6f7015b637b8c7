// Brushes and colour transforms (not built yet): each checks its device and answers failure
// (DCR_SOLID for a dither request: GDI then paints the nearest solid colour).
#include "hooks.h"
#include "pdev.h"

BOOL WINAPI DrvRealizeBrush(BRUSHOBJ* /*brush*/, SURFOBJ* target, SURFOBJ* /*pattern*/, SURFOBJ* /*mask*/,
                            XLATEOBJ* /*xlate*/, ULONG /*hatch*/) {
  GrCheckSurfacePdev(target);
  return FALSE;
}

ULONG WINAPI DrvDitherColor(DHPDEV dhpdev, ULONG /*mode*/, ULONG /*rgb*/, ULONG* /*dither*/) {
  GrCheckPdev(dhpdev);
  return DCR_SOLID;
}

HANDLE WINAPI DrvIcmCreateColorTransform(DHPDEV dhpdev, LPLOGCOLORSPACEW /*colorSpace*/, PVOID /*sourceProfile*/,
                                         ULONG /*sourceProfileSize*/, PVOID /*targetProfile*/,
                                         ULONG /*targetProfileSize*/, PVOID /*proofProfile*/,
                                         ULONG /*proofProfileSize*/, DWORD /*reserved*/) {
  GrCheckPdev(dhpdev);
  return nullptr;
}

BOOL WINAPI DrvIcmDeleteColorTransform(DHPDEV dhpdev, HANDLE /*transform*/) {
  GrCheckPdev(dhpdev);
  return FALSE;
}
