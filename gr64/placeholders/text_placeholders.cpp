// Text output (not built yet): checks its device and answers FALSE.
#include "hooks.h"
#include "pdev.h"

BOOL WINAPI DrvTextOut(SURFOBJ* surface, STROBJ* /*string*/, FONTOBJ* /*font*/, CLIPOBJ* /*clip*/,
                       RECTL* /*extra*/, RECTL* /*opaque*/, BRUSHOBJ* /*foreground*/, BRUSHOBJ* /*opaqueBrush*/,
                       POINTL* /*brushOrigin*/, MIX /*mix*/) {
  GrCheckSurfacePdev(surface);
  return FALSE;
}
