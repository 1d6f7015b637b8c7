// Escapes and device reset (job-level settings, not built yet): each checks its device(s) and
// answers failure (0 for an escape).
#include "hooks.h"
#include "pdev.h"

BOOL WINAPI DrvResetPDEV(DHPDEV oldPdev, DHPDEV newPdev) {
  if (GrCheckPdev(oldPdev) != nullptr) GrCheckPdev(newPdev);
  return FALSE;
}

ULONG WINAPI DrvEscape(SURFOBJ* surface, ULONG /*escape*/, ULONG /*inSize*/, PVOID /*in*/, ULONG /*outSize*/,
                       PVOID /*out*/) {
  GrCheckSurfacePdev(surface);
  return 0;
}
