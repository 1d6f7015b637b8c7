// Bit-block transfers and the image sender (images and bitmap transfers, not built yet). The
// hooks check their device and answer FALSE. GrSendCopiedImage, which the band loop calls for
// every finished band, answers TRUE and sends nothing, so the band loop runs end to end.
#include "hooks.h"
#include "pdev.h"

BOOL WINAPI DrvBitBlt(SURFOBJ* target, SURFOBJ* /*source*/, SURFOBJ* /*mask*/, CLIPOBJ* /*clip*/,
                      XLATEOBJ* /*xlate*/, RECTL* /*targetRect*/, POINTL* /*sourcePoint*/, POINTL* /*maskPoint*/,
                      BRUSHOBJ* /*brush*/, POINTL* /*brushOrigin*/, ROP4 /*rop4*/) {
  GrCheckSurfacePdev(target);
  return FALSE;
}

BOOL WINAPI DrvStretchBlt(SURFOBJ* target, SURFOBJ* /*source*/, SURFOBJ* /*mask*/, CLIPOBJ* /*clip*/,
                          XLATEOBJ* /*xlate*/, COLORADJUSTMENT* /*colorAdjustment*/, POINTL* /*halftoneOrigin*/,
                          RECTL* /*targetRect*/, RECTL* /*sourceRect*/, POINTL* /*maskPoint*/, ULONG /*mode*/) {
  GrCheckSurfacePdev(target);
  return FALSE;
}

BOOL WINAPI DrvStretchBltROP(SURFOBJ* target, SURFOBJ* /*source*/, SURFOBJ* /*mask*/, CLIPOBJ* /*clip*/,
                             XLATEOBJ* /*xlate*/, COLORADJUSTMENT* /*colorAdjustment*/,
                             POINTL* /*halftoneOrigin*/, RECTL* /*targetRect*/, RECTL* /*sourceRect*/,
                             POINTL* /*maskPoint*/, ULONG /*mode*/, BRUSHOBJ* /*brush*/, ROP4 /*rop4*/) {
  GrCheckSurfacePdev(target);
  return FALSE;
}

BOOL WINAPI DrvCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* /*clip*/, XLATEOBJ* /*xlate*/,
                        RECTL* /*targetRect*/, POINTL* /*sourcePoint*/) {
  // Either side may be the device's surface.
  GrCheckSurfacePdev(target != nullptr && target->dhpdev != nullptr ? target : source);
  return FALSE;
}

BOOL GrSendCopiedImage(Pdev* /*pdev*/, XLATEOBJ* /*xlate*/, SURFOBJ* /*source*/, POINTL* /*sourcePoint*/,
                       RECTL* /*targetRect*/) {
  return TRUE;
}
