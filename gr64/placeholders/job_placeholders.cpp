// Document and page hooks (print job and output binding, not built yet): each checks its device
// and answers FALSE, so no page can start or be sent.
#include "hooks.h"
#include "pdev.h"

BOOL WINAPI DrvStartDoc(SURFOBJ* surface, LPWSTR /*documentName*/, DWORD /*jobId*/) {
  GrCheckSurfacePdev(surface);
  return FALSE;
}

BOOL WINAPI DrvEndDoc(SURFOBJ* surface, FLONG /*flags*/) {
  GrCheckSurfacePdev(surface);
  return FALSE;
}

BOOL WINAPI DrvStartPage(SURFOBJ* surface) {
  GrCheckSurfacePdev(surface);
  return FALSE;
}

BOOL WINAPI DrvSendPage(SURFOBJ* surface) {
  GrCheckSurfacePdev(surface);
  return FALSE;
}
