// Path hooks (paths, not built yet): each checks its device and answers FALSE.
#include "hooks.h"
#include "pdev.h"

BOOL WINAPI DrvStrokePath(SURFOBJ* surface, PATHOBJ* /*path*/, CLIPOBJ* /*clip*/, XFORMOBJ* /*xform*/,
                          BRUSHOBJ* /*brush*/, POINTL* /*brushOrigin*/, LINEATTRS* /*lineAttrs*/, MIX /*mix*/) {
  GrCheckSurfacePdev(surface);
  return FALSE;
}

BOOL WINAPI DrvFillPath(SURFOBJ* surface, PATHOBJ* /*path*/, CLIPOBJ* /*clip*/, BRUSHOBJ* /*brush*/,
                        POINTL* /*brushOrigin*/, MIX /*mix*/, FLONG /*options*/) {
  GrCheckSurfacePdev(surface);
  return FALSE;
}

BOOL WINAPI DrvStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* /*path*/, CLIPOBJ* /*clip*/, XFORMOBJ* /*xform*/,
                                 BRUSHOBJ* /*strokeBrush*/, LINEATTRS* /*lineAttrs*/, BRUSHOBJ* /*fillBrush*/,
                                 POINTL* /*brushOrigin*/, MIX /*fillMix*/, FLONG /*options*/) {
  GrCheckSurfacePdev(surface);
  return FALSE;
}
