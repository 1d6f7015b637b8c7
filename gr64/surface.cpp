// The drawing surface and the band loop.
#include "hooks.h"
#include "pdev.h"

HSURF WINAPI DrvEnableSurface(DHPDEV dhpdev) {
  GrCheckPdev(dhpdev);
  return nullptr;
}

VOID WINAPI DrvDisableSurface(DHPDEV dhpdev) {
  Pdev* pdev = GrCheckPdev(dhpdev);
  if (pdev == nullptr) return;
  if (pdev->surface != nullptr) EngDeleteSurface(pdev->surface);
  pdev->surface = nullptr;
}

BOOL WINAPI DrvStartBanding(SURFOBJ* surface, POINTL* /*origin*/) {
  GrCheckSurfacePdev(surface);
  return FALSE;
}

BOOL WINAPI DrvNextBand(SURFOBJ* surface, POINTL* /*origin*/) {
  GrCheckSurfacePdev(surface);
  return FALSE;
}
