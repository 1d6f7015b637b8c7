// Validation and release of the physical device.
#include "pdev.h"

#include "core/driver_context.h"

bool GrIsValidPdev(const Pdev* pdev) {
  return pdev != nullptr && pdev->signature == kPdevSignature && pdev->lastSignature == kPdevSignature;
}

Pdev* GrCheckPdev(DHPDEV dhpdev) {
  auto* pdev = reinterpret_cast<Pdev*>(dhpdev);
  if (GrIsValidPdev(pdev)) return pdev;
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

Pdev* GrCheckSurfacePdev(const SURFOBJ* surface) {
  if (surface == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return GrCheckPdev(surface->dhpdev);
}

bool GrStartDrawingHook(SURFOBJ* surface, BOOL refusal, Pdev** pdev, BOOL* answer) {
  *pdev = GrCheckSurfacePdev(surface);
  if (*pdev == nullptr) {
    *answer = refusal;
    return false;
  }
  if ((*pdev)->drawingSuppressed != 0) {
    *answer = TRUE;
    return false;
  }
  if (((*pdev)->stateFlags & kPdevJobAborted) != 0) {
    *answer = FALSE;
    return false;
  }
  return true;
}

void GrFreePdev(Pdev* pdev) {
  if (pdev == nullptr) return;
  PdevPool* pool = pdev->pool;
  GrPoolFree(pool, pdev->devmodeCopy);
  pdev->devmodeCopy = nullptr;
  pdev->module = nullptr;
  CfgReleaseContext(pdev->context);
  pdev->context = nullptr;
  // A hook handed this device again after it is gone must fail the signature test rather than
  // find a record that still looks alive.
  pdev->signature = 0;
  pdev->lastSignature = 0;
  GrDestroyPool(pool);
}
