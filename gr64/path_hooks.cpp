// The path hooks: each sends the state its path needs, then writes the path as a path command or,
// when the path is too large for the printer, hands it to the engine.
#include "graphics_state.h"
#include "hooks.h"
#include "paths.h"
#include "pdev.h"
#include "wenx_encoder.h"

namespace {

// DDI_ERROR as a BOOL is -1, so it counts as true in a plain test. Code that must tell it from
// success compares with TRUE.
constexpr BOOL kDdiError = BOOL(DDI_ERROR);
constexpr DWORD kWhite = 0xFFFFFF;

// A null brush counts as solid here, and SolidColor gives it colour 0.
bool HasPattern(const BRUSHOBJ* brush) { return brush != nullptr && brush->iSolidColor == kPatternBrushColor; }
ULONG SolidColor(const BRUSHOBJ* brush) { return brush != nullptr ? brush->iSolidColor : 0; }

// What every path hook does first; a device that fails its check is answered DDI_ERROR.
bool StartPathHook(SURFOBJ* surface, Pdev** pdev, BOOL* answer) {
  return GrStartDrawingHook(surface, kDdiError, pdev, answer);
}

// The brush sent as the printer's pattern; null with ERROR_NOT_ENOUGH_MEMORY when it cannot be.
RealizedBrush* SendBrush(Pdev* pdev, BRUSHOBJ* brush, POINTL* origin) {
  RealizedBrush* record = GrLookupBrush(pdev, brush, origin);
  // Callers turn the null into DDI_ERROR, while a refused line, clip or colour setting gives
  // FALSE.
  if (record == nullptr || !GrSetBrush(pdev, record)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return record;
}

// Folds every nonzero engine result into exactly TRUE, because GrStrokeAndFillSeparately takes
// anything else as a failed fill and skips the stroke.
BOOL EngineAnswer(BOOL result) { return result != FALSE ? TRUE : FALSE; }

}  // namespace

BOOL GrStrokePath(Pdev* pdev, SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                  POINTL* brushOrigin, LINEATTRS* lineAttrs, MIX mix) {
  // The printer strokes with a colour only.
  if (HasPattern(brush)) return FALSE;
  LineAttributeRecord line{};
  BOOL geometric = FALSE;
  // A failed conversion stops only a geometric line; a cosmetic one goes on with the record as
  // filled.
  if (!GrConvertLineAttributes(pdev, lineAttrs, SolidColor(brush), xform, &line, &geometric) && geometric) {
    return FALSE;
  }
  if (!GrSendLineAttributes(pdev, &line)) return FALSE;
  // The stroke takes its colour from the line record; from the realized brush it reads only
  // hostIcm.
  const RealizedBrush* record = SendBrush(pdev, brush, brushOrigin);
  if (record == nullptr) return kDdiError;
  ColorRecord colors{};
  GrInitColorRecord(pdev, mix, &colors, FALSE);
  // The first setting that fails skips the rest. For the clip only -1 is failure, so its result
  // must not be tested as a truth value.
  if (!GrSetFillMode(pdev, BYTE(colors.fillMode)) || !GrSetRop(pdev, GrMixToRop3(colors.mix)) ||
      GrSetClip(pdev, clip) == -1) {
    return FALSE;
  }
  // In a stroke alone the line colour travels as the foreground; colors.stroke is filled only by
  // the combined stroke and fill.
  colors.foreground = line.color;
  colors.background = kWhite;
  colors.drawingKind = 1;
  colors.hostIcm = record->hostIcm;
  // Runs on the finished record: a colour assigned after this call would go out unswapped.
  GrSwapRecordColors(&colors);
  if (!GrSetColors(pdev, &colors)) return FALSE;
  // A cosmetic line is one pixel whatever its length, so even a large path is cheap to send.
  if (GrIsPathSendable(pdev, path) || !geometric) return GrEmitPath(pdev, path, kPathStroke) != nullptr;
  return EngineAnswer(EngStrokePath(surface, path, clip, xform, brush, brushOrigin, lineAttrs, mix));
}

BOOL GrFillPath(Pdev* pdev, SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brushOrigin,
                MIX mix, FLONG options) {
  const RealizedBrush* record = SendBrush(pdev, brush, brushOrigin);
  if (record == nullptr) return kDdiError;
  ColorRecord colors{};
  GrInitColorRecord(pdev, mix, &colors, FALSE);
  colors.foreground = record->foreground;
  colors.background = record->background;
  colors.drawingKind = 0;
  colors.hostIcm = record->hostIcm;
  GrSwapRecordColors(&colors);
  // A colour pattern covers its whole cell: it always paints opaque.
  const BYTE fillMode = record->kind == 3 ? 2 : BYTE(colors.fillMode);
  if (!GrSetColors(pdev, &colors) || !GrSetFillMode(pdev, fillMode) || !GrSetRop(pdev, GrMixToRop3(colors.mix)) ||
      GrSetClip(pdev, clip) == -1) {
    return FALSE;
  }
  if (!GrIsPathSendable(pdev, path)) {
    return EngineAnswer(EngFillPath(surface, path, clip, brush, brushOrigin, mix, options));
  }
  // An exact comparison, not a bit test: any other options value fills in alternate mode.
  return GrEmitPath(pdev, path, options == FP_WINDINGMODE ? kPathFillWinding : kPathFillAlternate) != nullptr;
}

BOOL GrStrokeAndFillSeparately(Pdev* pdev, SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform,
                               BRUSHOBJ* strokeBrush, LINEATTRS* lineAttrs, BRUSHOBJ* fillBrush,
                               POINTL* brushOrigin, MIX fillMix, FLONG options) {
  // The fill goes first so that the outline lies on top of it.
  const BOOL filled = GrFillPath(pdev, surface, path, clip, fillBrush, brushOrigin, fillMix, options);
  // A plain truth test would let DDI_ERROR (-1) through and stroke after a failed fill.
  if (filled != TRUE) return filled;
  return GrStrokePath(pdev, surface, path, clip, xform, strokeBrush, brushOrigin, lineAttrs, fillMix);
}

BOOL WINAPI DrvStrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                          POINTL* brushOrigin, LINEATTRS* lineAttrs, MIX mix) {
  Pdev* pdev = nullptr;
  BOOL answer = FALSE;
  // Three cases end here: DDI_ERROR for a device that fails its check, TRUE when drawing is
  // suppressed, FALSE when the job is aborted.
  if (!StartPathHook(surface, &pdev, &answer)) return answer;
  return GrStrokePath(pdev, surface, path, clip, xform, brush, brushOrigin, lineAttrs, mix);
}

BOOL WINAPI DrvFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brushOrigin,
                        MIX mix, FLONG options) {
  Pdev* pdev = nullptr;
  BOOL answer = FALSE;
  if (!StartPathHook(surface, &pdev, &answer)) return answer;
  return GrFillPath(pdev, surface, path, clip, brush, brushOrigin, mix, options);
}

BOOL WINAPI DrvStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform,
                                 BRUSHOBJ* strokeBrush, LINEATTRS* lineAttrs, BRUSHOBJ* fillBrush,
                                 POINTL* brushOrigin, MIX fillMix, FLONG options) {
  Pdev* pdev = nullptr;
  BOOL answer = FALSE;
  if (!StartPathHook(surface, &pdev, &answer)) return answer;
  // Only solid brushes take the combined command. With a pattern in either one, the two parts run
  // one after the other, each sending its own state.
  if (HasPattern(fillBrush) || HasPattern(strokeBrush)) {
    return GrStrokeAndFillSeparately(pdev, surface, path, clip, xform, strokeBrush, lineAttrs, fillBrush,
                                     brushOrigin, fillMix, options);
  }
  LineAttributeRecord line{};
  BOOL geometric = FALSE;
  if (!GrConvertLineAttributes(pdev, lineAttrs, SolidColor(strokeBrush), xform, &line, &geometric)) return FALSE;
  // Settled before any line, brush or colour state is sent, since the separate route sends all of
  // that itself.
  const bool sendable = GrIsPathSendable(pdev, path);
  // The engine would draw a cosmetic outline of its own; the printer strokes it as a path.
  if (!sendable && !geometric) {
    // Here GrFillPath hands the oversized fill to the engine, then GrStrokePath still emits the
    // outline as a path command because the line is not geometric.
    return GrStrokeAndFillSeparately(pdev, surface, path, clip, xform, strokeBrush, lineAttrs, fillBrush,
                                     brushOrigin, fillMix, options);
  }
  if (!GrSendLineAttributes(pdev, &line)) return FALSE;
  const RealizedBrush* record = SendBrush(pdev, fillBrush, brushOrigin);
  if (record == nullptr) return kDdiError;
  ColorRecord colors{};
  GrInitColorRecord(pdev, fillMix, &colors, TRUE);
  const BYTE fillMode = record->kind == 3 ? 2 : BYTE(colors.fillMode);
  if (!GrSetFillMode(pdev, fillMode) || !GrSetRop(pdev, GrMixToRop3(colors.mix)) || GrSetClip(pdev, clip) == -1) {
    return FALSE;
  }
  colors.foreground = record->foreground;
  colors.background = record->background;
  // All three colours are in use: foreground and background belong to the fill, stroke to the
  // outline.
  colors.stroke = line.color;
  colors.drawingKind = 3;
  colors.hostIcm = record->hostIcm;
  GrSwapRecordColors(&colors);
  if (!GrSetColors(pdev, &colors)) return FALSE;
  // Only a geometric line can get here with an oversized path; the cosmetic case has already
  // returned.
  if (!sendable) {
    return EngineAnswer(EngStrokeAndFillPath(surface, path, clip, xform, strokeBrush, lineAttrs, fillBrush,
                                             brushOrigin, fillMix, options));
  }
  // FP_WINDINGMODE gives path mode 4, any other value mode 3. A null command, with nothing of it
  // left in the buffer, becomes FALSE.
  return GrEmitPath(pdev, path, options == FP_WINDINGMODE ? kPathStrokeFillWinding : kPathStrokeFillAlternate) !=
         nullptr;
}
