// Raster operation, fill mode, brush and colour setters under the sent-on-change rule, the brush
// lookup and the colour record.
#include "graphics_state.h"

#include "hooks.h"
#include "pdev.h"
#include "wenx_encoder.h"

namespace {

constexpr DWORD kMixNop = 11;          // R2_NOP as a background mix: nothing behind the drawing
constexpr DWORD kWhite = 0xFFFFFF;

}  // namespace

RealizedBrush* GrLookupBrush(Pdev* pdev, BRUSHOBJ* brush, const POINTL* origin) {
  if (pdev == nullptr || brush == nullptr) return nullptr;
  RealizedBrush* record = nullptr;
  if (brush->iSolidColor == kPatternBrushColor) {
    record = static_cast<RealizedBrush*>(BRUSHOBJ_pvGetRbrush(brush));
    if (record == nullptr) return nullptr;
    // The printer repeats a pattern every 256 pixels at most, so only the low byte matters.
    record->originX = origin != nullptr ? WORD(origin->x & 0xFF) : 0;
    record->originY = origin != nullptr ? WORD(origin->y & 0xFF) : 0;
  } else {
    record = &pdev->solidBrush;
    record->kind = 0;
    record->originX = 0;
    record->originY = 0;
    record->foreground = brush->iSolidColor;
    record->background = kWhite;
  }
  record->hostIcm = (brush->flColorType & BR_HOST_ICM) != 0 ? 1 : 0;
  return record;
}

void GrInitColorRecord(Pdev* /*pdev*/, MIX mix, ColorRecord* record, BOOL strokeColor) {
  if (record == nullptr) return;
  record->mix = WORD(mix & 0xFF);
  record->fillMode = ((mix >> 8) & 0xFF) == kMixNop ? 1 : 2;
  record->strokePresent = strokeColor ? 1 : 0;
}

DWORD GrSwapColorBytes(DWORD color) {
  return (color & 0xFF00FF00) | ((color & 0xFF) << 16) | ((color >> 16) & 0xFF);
}

void GrSwapRecordColors(ColorRecord* record) {
  if (record == nullptr) return;
  record->foreground = GrSwapColorBytes(record->foreground);
  record->background = GrSwapColorBytes(record->background);
  if (record->stroke != 0) record->stroke = GrSwapColorBytes(record->stroke);
}

DWORD GrSetRop(Pdev* pdev, BYTE rop3) {
  if (pdev == nullptr) return 0;
  auto& sent = pdev->state.rop;
  if (sent.valid != 0 && sent.rop3 == rop3) return 1;
  if (GrEmitRop(&pdev->commands, rop3) == nullptr) return 0;
  // The cache keeps the operation asked for, so a copy after a pattern copy is sent again.
  sent.rop3 = rop3;
  sent.valid = 1;
  return 1;
}

DWORD GrSetFillMode(Pdev* pdev, BYTE mode) {
  if (pdev == nullptr) return 0;
  auto& sent = pdev->state.fillMode;
  if (sent.valid != 0 && sent.mode == mode) return 1;
  if (GrEmitFillMode(&pdev->commands, mode) == nullptr) return 0;
  sent.mode = mode;
  sent.valid = 1;
  return 1;
}

DWORD GrSetBrush(Pdev* pdev, const RealizedBrush* brush) {
  if (pdev == nullptr || brush == nullptr) return 0;
  auto& sent = pdev->state.brush;
  CommandBuffer* buffer = &pdev->commands;
  if (sent.valid == 0) {
    if (GrEmitPattern(buffer, brush) == nullptr || !GrEmitBrushOrigin(buffer, brush)) return 0;
    sent.kind = brush->kind;
    sent.originX = brush->originX;
    sent.originY = brush->originY;
    sent.valid = 1;
    return 1;
  }
  // The printer keeps one pattern, which other commands may have replaced, so a pattern goes
  // with every use; a solid brush after a pattern switches the pattern off.
  if (brush->kind != 0 || brush->kind != sent.kind) {
    if (GrEmitPattern(buffer, brush) == nullptr) return 0;
    sent.kind = brush->kind;
  }
  if (brush->originX != sent.originX || brush->originY != sent.originY) {
    if (!GrEmitBrushOrigin(buffer, brush)) return 0;
    sent.originX = brush->originX;
    sent.originY = brush->originY;
  }
  return 1;
}

DWORD GrSetColors(Pdev* pdev, const ColorRecord* record) {
  if (pdev == nullptr || record == nullptr) return 0;
  auto& sent = pdev->state.colors;
  bool send = sent.valid == 0 || sent.drawingKind != record->drawingKind || sent.fillMode != record->fillMode ||
              sent.strokePresent != record->strokePresent;
  // The background is compared even in transparent mode, where the command leaves it out.
  if (!send) send = sent.background != record->background || sent.foreground != record->foreground;
  if (!send && record->strokePresent != 0) send = sent.stroke != record->stroke;
  // A change of the host-ICM flag alone is not worth a command.
  if (!send) return 1;
  if (GrEmitColor(&pdev->commands, record) == nullptr) return 0;
  sent.fillMode = record->fillMode;
  sent.strokePresent = record->strokePresent;
  sent.background = record->background;
  sent.foreground = record->foreground;
  sent.stroke = record->stroke;
  sent.drawingKind = record->drawingKind;
  sent.hostIcm = record->hostIcm;
  sent.valid = 1;
  return 1;
}

void GrInvalidateGraphicsState(Pdev* pdev) {
  if (pdev == nullptr) return;
  GraphicsStateCache& state = pdev->state;
  state.line.valid = 0;
  state.rop.valid = 0;
  state.fillMode.valid = 0;
  state.brush.valid = 0;
  state.colors.valid = 0;
  state.font.valid = 0;
}

bool GrIsPathSendable(const Pdev* pdev, const PATHOBJ* path) {
  if (pdev == nullptr || path == nullptr) return true;
  return pdev->pathLimitSwitch == 0 || path->cCurves <= kPathCurveLimit;
}
