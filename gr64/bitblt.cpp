// The bitmap-transfer hooks. In vector mode a transfer becomes nothing, a rectangle painted with
// the current brush, or an image (with a mask image where the raster operation asks for one); in
// raster mode GDI's engine draws into the band bitmap.
#include "graphics_state.h"
#include "hooks.h"
#include "image_send.h"
#include "pdev.h"
#include "wenx_encoder.h"

namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr BYTE kRopCopy = 0xCC;
constexpr ROP4 kRopDestUnchanged = 0xAAAA;
constexpr ROP4 kRopMaskedCopy = 0xCCAA;
// A stretch's mask shows the source where its bit is set and keeps the page where it is clear:
// in rop4 terms (low byte where the mask bit is 1) that is 0xAACC, the same pixels the engine
// draws for the same call in raster mode.
constexpr ROP4 kRopStretchMask = 0xAACC;
constexpr WORD kMixNop = 11;           // R2_NOP
constexpr BYTE kFillTransparent = 1;
constexpr BYTE kFillOpaque = 2;
constexpr WORD kDrawBrushFill = 0;
constexpr WORD kDrawImage = 4;
constexpr BYTE kRectFilled = 1;

bool StartTransfer(SURFOBJ* target, Pdev** pdev, BOOL* answer) {
  return GrStartDrawingHook(target, FALSE, pdev, answer);
}

BYTE LowRop(ROP4 rop4) { return BYTE(rop4); }
BYTE HighRop(ROP4 rop4) { return BYTE(rop4 >> 8); }
DWORD HostIcm(const BRUSHOBJ* brush) { return brush != nullptr && (brush->flColorType & BR_HOST_ICM) != 0 ? 1 : 0; }

// The two hooks that send images with a brush send the same state in different orders.
enum class StateOrder {
  kBrushFillRopColors,  // DrvBitBlt
  kFillBrushColorsRop,  // DrvStretchBltROP
};

// The state an image transfer sends before its picture: the brush (when one is given), the fill
// mode, the raster operation and the colours. The record's colours come from the brush, or white.
bool SendImageState(Pdev* pdev, BRUSHOBJ* brush, POINTL* brushOrigin, ROP4 rop4, const SURFOBJ* mask,
                    StateOrder order) {
  const bool fillFirst = order == StateOrder::kFillBrushColorsRop;
  ColorRecord record{};
  record.mix = kMixNop;
  record.foreground = kWhite;
  record.background = kWhite;
  record.fillMode = HighRop(rop4) == 0xAA ? kFillTransparent : kFillOpaque;
  if (fillFirst && !GrSetFillMode(pdev, BYTE(record.fillMode))) return false;
  if (brush != nullptr) {
    if (const RealizedBrush* found = GrLookupBrush(pdev, brush, brushOrigin)) {
      if (!GrSetBrush(pdev, found)) return false;
      record.foreground = found->foreground;
      record.background = found->background;
    }
  }
  if (!fillFirst && !GrSetFillMode(pdev, BYTE(record.fillMode))) return false;
  // A masked copy without its mask is a plain copy.
  const BYTE rop3 = (rop4 & 0xFFFF) == kRopMaskedCopy && mask == nullptr ? kRopCopy : LowRop(rop4);
  if (!fillFirst && !GrSetRop(pdev, rop3)) return false;
  GrSwapRecordColors(&record);
  record.drawingKind = kDrawImage;
  record.hostIcm = HostIcm(brush);
  if (!GrSetColors(pdev, &record)) return false;
  return !fillFirst || GrSetRop(pdev, rop3) != 0;
}

// The brush of a fill: black or white for the two constant operations, white for an inversion
// without a brush, else the caller's brush.
RealizedBrush* FillBrush(Pdev* pdev, BRUSHOBJ* brush, POINTL* brushOrigin, ROP4 rop4) {
  const BYTE low = LowRop(rop4);
  if (low == 0x00 || low == 0xFF || (low == 0x55 && brush == nullptr)) {
    RealizedBrush* solid = &pdev->solidBrush;
    solid->kind = 0;
    solid->originX = 0;
    solid->originY = 0;
    solid->background = kWhite;
    solid->foreground = low == 0x00 ? 0 : kWhite;
    solid->hostIcm = 0;
    return solid;
  }
  return GrLookupBrush(pdev, brush, brushOrigin);
}

BOOL FillTarget(Pdev* pdev, CLIPOBJ* clip, RECTL* targetRect, BRUSHOBJ* brush, POINTL* brushOrigin, ROP4 rop4) {
  const RealizedBrush* fill = FillBrush(pdev, brush, brushOrigin, rop4);
  if (fill == nullptr || !GrSetBrush(pdev, fill)) return FALSE;
  ColorRecord record{};
  GrInitColorRecord(pdev, GrRop4ToMixPair(rop4), &record, FALSE);
  record.foreground = fill->foreground;
  record.background = fill->background;
  record.drawingKind = kDrawBrushFill;
  record.hostIcm = HostIcm(brush);
  GrSwapRecordColors(&record);
  if (!GrSetColors(pdev, &record) || !GrSetFillMode(pdev, BYTE(record.fillMode)) ||
      !GrSetRop(pdev, GrMixToRop3(record.mix))) {
    return FALSE;
  }
  // A clip of more curves than the printer takes is painted as spans of the region instead.
  if (pdev->pathLimitSwitch != 0 && clip != nullptr && clip->iDComplexity == DC_COMPLEX) {
    if (PATHOBJ* path = CLIPOBJ_ppoGetPath(clip)) {
      const bool spans = !GrIsPathSendable(pdev, path) && GrSetClip(pdev, nullptr) != -1 &&
                         GrFillClipSpans(&pdev->commands, clip, targetRect) != nullptr;
      EngDeletePath(path);
      if (spans) return TRUE;
    }
  }
  if (GrSetClip(pdev, clip) == -1) return FALSE;
  return GrEmitRectangle(&pdev->commands, targetRect, targetRect, kRectFilled) != nullptr ? TRUE : FALSE;
}

// Colour adjustment of the engine's halftoning when the caller gives none.
COLORADJUSTMENT DefaultAdjustment() {
  COLORADJUSTMENT ca{};
  ca.caSize = sizeof(COLORADJUSTMENT);
  ca.caRedGamma = 10000;
  ca.caGreenGamma = 10000;
  ca.caBlueGamma = 10000;
  ca.caReferenceWhite = 10000;
  return ca;
}

bool MonochromeHalftone(const Pdev* pdev) { return pdev->colorProcess == 1 && pdev->color == 1; }

}  // namespace

BOOL WINAPI DrvBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                      RECTL* targetRect, POINTL* sourcePoint, POINTL* maskPoint, BRUSHOBJ* brush,
                      POINTL* brushOrigin, ROP4 rop4) {
  Pdev* pdev = nullptr;
  BOOL answer = FALSE;
  if (!StartTransfer(target, &pdev, &answer)) return answer;
  if (pdev->rasterMode != 0) {
    return EngBitBlt(target, source, mask, clip, xlate, targetRect, sourcePoint, maskPoint, brush, brushOrigin, rop4);
  }
  rop4 &= 0xFFFF;
  if (rop4 == kRopDestUnchanged) return TRUE;
  if (targetRect == nullptr) return FALSE;
  if (source != nullptr && LowRop(rop4) != 0x00 && LowRop(rop4) != 0xFF) {
    if (!SendImageState(pdev, brush, brushOrigin, rop4, mask, StateOrder::kBrushFillRopColors) || GrSetClip(pdev, clip) == -1) return FALSE;
    return GrSendBlockImage(pdev, xlate, source, targetRect, sourcePoint, mask, maskPoint, rop4);
  }
  return FillTarget(pdev, clip, targetRect, brush, brushOrigin, rop4);
}

BOOL WINAPI DrvCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* targetRect,
                        POINTL* sourcePoint) {
  if (target == nullptr || source == nullptr || targetRect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The printer cannot be read back: what GDI reads from the device is a white page.
  if (source->iType != STYPE_BITMAP) return EngEraseSurface(target, targetRect, 0xFFFFFFFF);
  if (target->iType != STYPE_DEVICE) return FALSE;
  Pdev* pdev = nullptr;
  BOOL answer = FALSE;
  if (!StartTransfer(target, &pdev, &answer)) return answer;
  if (!GrSetRop(pdev, kRopCopy) || GrSetClip(pdev, clip) == -1) return FALSE;
  return GrSendCopiedImage(pdev, xlate, source, sourcePoint, targetRect);
}

BOOL WINAPI DrvStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                          COLORADJUSTMENT* adjustment, POINTL* halftoneOrigin, RECTL* targetRect, RECTL* sourceRect,
                          POINTL* maskPoint, ULONG mode) {
  Pdev* pdev = nullptr;
  BOOL answer = FALSE;
  if (!StartTransfer(target, &pdev, &answer)) return answer;
  if (pdev->rasterMode != 0) {
    return EngStretchBlt(target, source, mask, clip, xlate, adjustment, halftoneOrigin, targetRect, sourceRect,
                         maskPoint, MonochromeHalftone(pdev) ? HALFTONE : mode);
  }
  if (source == nullptr || source->iType != STYPE_BITMAP) return FALSE;
  if (pdev->monoSurfaceSwitch != 0 && MonochromeHalftone(pdev)) {
    COLORADJUSTMENT fallback = DefaultAdjustment();
    return EngStretchBlt(target, source, mask, clip, xlate, adjustment != nullptr ? adjustment : &fallback,
                         halftoneOrigin, targetRect, sourceRect, maskPoint, HALFTONE);
  }
  if (GrSetClip(pdev, clip) == -1 || !GrSetRop(pdev, kRopCopy)) return FALSE;
  return GrSendStretchedImage(pdev, xlate, source, adjustment, halftoneOrigin, targetRect, sourceRect, mask, maskPoint,
                              mask != nullptr ? kRopStretchMask : 0xCCCC);
}

BOOL WINAPI DrvStretchBltROP(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                             COLORADJUSTMENT* adjustment, POINTL* halftoneOrigin, RECTL* targetRect,
                             RECTL* sourceRect, POINTL* maskPoint, ULONG /*mode*/, BRUSHOBJ* brush, ROP4 rop4) {
  Pdev* pdev = nullptr;
  BOOL answer = FALSE;
  if (!StartTransfer(target, &pdev, &answer)) return answer;
  if (source == nullptr || source->iType != STYPE_BITMAP) return FALSE;
  rop4 &= 0xFFFF;
  if (!SendImageState(pdev, brush, halftoneOrigin, rop4, mask, StateOrder::kFillBrushColorsRop) || GrSetClip(pdev, clip) == -1) return FALSE;
  return GrSendStretchedImage(pdev, xlate, source, adjustment, halftoneOrigin, targetRect, sourceRect, mask, maskPoint,
                              rop4);
}
