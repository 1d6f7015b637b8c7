// Encoders of the shape, state and page commands, the line-attribute sender and the mix table.
#include "wenx_encoder.h"

#include <array>

#include "encoder-private.h"
#include "pdev.h"

namespace {

// Smallest command form: 4 bytes, of which only the opcode is set and the other three stay 0 from
// the zeroed reservation. A failed reservation comes back as null, so callers that add bytes must
// test the result first.
BYTE* EmitOpcodeOnly(CommandBuffer* buffer, BYTE opcode) {
  BYTE* c = GrReserveZeroed(buffer, 4);
  if (c != nullptr) c[0] = opcode;
  return c;
}

BYTE* EmitOpcodeAndByte(CommandBuffer* buffer, BYTE opcode, BYTE value) {
  BYTE* c = EmitOpcodeOnly(buffer, opcode);
  if (c != nullptr) c[1] = value;
  return c;
}

// R2_* mix (0-16) to ROP3. Mixes 2-15 follow (mix - 1) x 0x11; R2_BLACK gives 0xFF and R2_WHITE
// 0x00, which the printer's raster operations expect the other way round from GDI's numbering.
constexpr std::array<BYTE, 17> kMixToRop3 = {0xCC, 0xFF, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                             0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x00};

}  // namespace

BYTE* GrEmitRectangle(CommandBuffer* buffer, const RECTL* rect, const RECTL* second, BYTE kind) {
  if (rect == nullptr) return nullptr;
  const bool single = kind == kRectClip || kind == kRectSingle;
  // An 8-byte header plus 16 bytes for each rectangle: 8 + 16 = 24, or 8 + 32 = 40.
  const DWORD length = single ? 24 : 40;
  BYTE* c = GrReserveZeroed(buffer, length);
  if (c == nullptr) return nullptr;
  c[0] = kOpRectangle;
  c[2] = kind;
  GrPutU32(c + 4, length);
  GrPutRect(c + 8, *rect);
  if (!single) GrPutRect(c + 24, second != nullptr ? *second : *rect);
  return c;
}

BYTE* GrEmitSpanList(CommandBuffer* buffer, DWORD spanBytes, BYTE flags, const RECTL* target, const BYTE* spans) {
  if (spanBytes == 0 || spans == nullptr || target == nullptr) return nullptr;
  // Summed in 64 bits because padding and header could wrap a 32-bit count near its top and
  // reserve too little for the copy below. For example, 10 span bytes pad to 12 and give a 36-byte
  // command.
  const ULONGLONG length = GrAlign4(ULONGLONG(spanBytes)) + 24;
  if (!GrFitsU32(length)) return nullptr;
  BYTE* c = GrReserveZeroed(buffer, DWORD(length));
  if (c == nullptr) return nullptr;
  c[0] = kOpSpanList;
  c[2] = flags;
  GrPutU32(c + 4, DWORD(length));
  GrPutRect(c + 8, *target);
  // Copies the unpadded count, so nothing is read past the caller's spans; the padding keeps its
  // zeros.
  std::memcpy(c + 24, spans, spanBytes);
  return c;
}

BYTE* GrEmitColor(CommandBuffer* buffer, const ColorRecord* record) {
  if (record == nullptr) return nullptr;
  const bool opaque = record->fillMode == 2;
  const bool stroke = record->strokePresent != 0;
  BYTE flags = 0x01;
  if (opaque) flags |= 0x08;
  if (stroke) flags |= 0x10;
  if (record->drawingKind == 2) flags |= 0x40;
  if (record->hostIcm != 0) flags |= 0x80;
  // Four header bytes and 3 per colour, rounded up to a multiple of 4; the 7 is the header's 4
  // plus 3 for rounding. Foreground alone gives 7, sent as 8; all three colours give 13, sent as
  // 16, so the length always fits its one byte.
  const DWORD length = ((opaque ? 6 : 3) + (stroke ? 3 : 0) + 7) & ~DWORD(3);
  BYTE* c = GrReserveZeroed(buffer, length);
  if (c == nullptr) return nullptr;
  c[0] = kOpColors;
  c[1] = BYTE(length);
  c[2] = flags;
  // Colours are packed without gaps, so the stroke colour sits at offset 7, or at 10 behind a
  // background. Flags 0x08 and 0x10 must agree with what is written here.
  BYTE* at = c + 4;
  GrPutColor(at, record->foreground);
  at += 3;
  if (opaque) {
    GrPutColor(at, record->background);
    at += 3;
  }
  if (stroke) GrPutColor(at, record->stroke);
  return c;
}

BYTE* GrEmitRop(CommandBuffer* buffer, BYTE rop3) {
  // The printer has no pattern-copy operation; a solid pattern copy draws the same as a copy.
  return EmitOpcodeAndByte(buffer, kOpRop, rop3 == 0xF0 ? 0xCC : rop3);
}

BYTE* GrEmitFillMode(CommandBuffer* buffer, BYTE mode) { return EmitOpcodeAndByte(buffer, kOpFillMode, mode); }

BYTE* GrEmitClipReset(CommandBuffer* buffer) { return EmitOpcodeOnly(buffer, kOpClipReset); }

BYTE* GrEmitLineWidth(CommandBuffer* buffer, DWORD width, DWORD stylePattern, DWORD styleUnit) {
  // Checked before reserving, so a refused value leaves no half-filled command in the buffer.
  if (width > 0xFFFF || styleUnit > 0xFF) return nullptr;
  BYTE* c = GrReserveZeroed(buffer, 8);
  if (c == nullptr) return nullptr;
  c[0] = kOpLineWidth;
  c[1] = BYTE(styleUnit);
  GrPutU16(c + 2, width);
  GrPutU32(c + 4, stylePattern);
  return c;
}

BYTE* GrEmitLineStylePhase(CommandBuffer* buffer, DWORD phase) {
  // The cast below would otherwise turn a phase of 256 into 0.
  if (phase > 0xFF) return nullptr;
  return EmitOpcodeAndByte(buffer, kOpLineStylePhase, BYTE(phase));
}

BYTE* GrEmitLineCap(CommandBuffer* buffer, BYTE cap) { return EmitOpcodeAndByte(buffer, kOpLineCap, cap); }

BYTE* GrEmitLineJoin(CommandBuffer* buffer, BYTE join, DWORD miterLimit) {
  BYTE* c = GrReserveZeroed(buffer, 8);
  if (c == nullptr) return nullptr;
  c[0] = kOpLineJoin;
  c[1] = join;
  GrPutU32(c + 4, miterLimit);
  return c;
}

BYTE* GrEmitPattern(CommandBuffer* buffer, const RealizedBrush* brush) {
  if (brush == nullptr) return nullptr;
  const DWORD size = brush->patternSize;
  ULONGLONG dataLength = 0;
  BYTE flags = 0;
  if (brush->kind == 0) {
    dataLength = 0;
  } else if (brush->kind == 2 || (brush->kind == 3 && brush->bitsPerPixel == 1)) {
    // One bit per pixel: an 8 x 8 pattern takes 8 bytes, while the 24-bit form below takes 192.
    dataLength = ULONGLONG(size) * size / 8;
  } else if (brush->kind == 3 && brush->bitsPerPixel == 24) {
    dataLength = ULONGLONG(size) * size * 3;
    flags |= 0x01;
  } else {
    return nullptr;
  }
  // The length field has 16 bits: a 24-bit pattern of size 147 (64827 bytes) still fits, one of
  // 148 (65712) is refused.
  if (dataLength > 0xFFFF) return nullptr;
  if (brush->kind != 0) flags |= 0x80;
  if (brush->hostIcm != 0) flags |= 0x40;
  // Six header bytes come before the data, so 8 pattern bytes make 14, sent as 16; a brush of kind
  // 0 sends 8 bytes with no data.
  const DWORD length = GrAlign4(DWORD(dataLength) + 6);
  BYTE* c = GrReserveZeroed(buffer, length);
  if (c == nullptr) return nullptr;
  c[0] = kOpPattern;
  c[1] = flags;
  // Only these three sizes are named in the command; any other, such as 8, is sent as 0.
  c[2] = (size == 16 || size == 32 || size == 64) ? BYTE(size) : 0;
  c[3] = 1;
  GrPutU16(c + 4, DWORD(dataLength));
  // The pattern bytes follow the brush header.
  if (dataLength > 0) std::memcpy(c + 6, brush + 1, SIZE_T(dataLength));
  return c;
}

int GrEmitBrushOrigin(CommandBuffer* /*buffer*/, const RealizedBrush* /*brush*/) { return 1; }

BYTE* GrEmitBeginPage(CommandBuffer* buffer, DWORD width, DWORD length, WORD xResolution, WORD yResolution) {
  BYTE* c = GrReserveZeroed(buffer, 16);
  if (c == nullptr) return nullptr;
  c[0] = kOpBeginPage;
  GrPutU32(c + 4, width);
  GrPutU32(c + 8, length);
  GrPutU16(c + 12, xResolution);
  GrPutU16(c + 14, yResolution);
  return c;
}

BYTE* GrEmitEndPage(CommandBuffer* buffer) { return EmitOpcodeOnly(buffer, kOpEndPage); }

// Compares the line with the remembered state one command at a time and updates that state only
// after the command is in the buffer. After a failure, the groups already written stay remembered,
// and the failed one is tried again on the next call.
int GrSendLineAttributes(Pdev* pdev, const LineAttributeRecord* line) {
  if (pdev == nullptr || line == nullptr) return 0;
  auto& sent = pdev->state.line;
  CommandBuffer* buffer = &pdev->commands;
  const bool all = sent.valid == 0;
  // These three values travel in one command, so a change in one resends them all.
  if (all || sent.width != line->width || sent.stylePattern != line->stylePattern ||
      sent.styleUnit != line->styleUnit) {
    if (GrEmitLineWidth(buffer, line->width, line->stylePattern, line->styleUnit) == nullptr) return 0;
    sent.width = line->width;
    sent.stylePattern = line->stylePattern;
    sent.styleUnit = line->styleUnit;
  }
  if (all || sent.stylePhase != line->stylePhase) {
    if (GrEmitLineStylePhase(buffer, line->stylePhase) == nullptr) return 0;
    // The cast loses nothing, since the emitter has already refused a phase above 0xFF.
    sent.stylePhase = BYTE(line->stylePhase);
  }
  if (all || sent.endCap != line->cap) {
    // The range test must come before the cast: the emitter takes a BYTE and could not notice that
    // 0x101 had become 1. The join below needs the same order.
    if (line->cap > 0xFF || GrEmitLineCap(buffer, BYTE(line->cap)) == nullptr) return 0;
    sent.endCap = BYTE(line->cap);
  }
  if (all || sent.join != line->join || sent.miterLimit != line->miterLimit) {
    if (line->join > 0xFF || GrEmitLineJoin(buffer, BYTE(line->join), line->miterLimit) == nullptr) return 0;
    sent.join = BYTE(line->join);
    sent.miterLimit = line->miterLimit;
  }
  // Set only once all four groups have passed. If the first send fails midway it stays 0, and the
  // next call sends every command again.
  sent.valid = 1;
  return 1;
}

// The table size is the bound, so both stay in step. R2_COPYPEN (13) gives 0xCC and R2_NOT (6)
// gives 0x55; 0, which is no GDI mix, also gives the plain copy.
BYTE GrMixToRop3(DWORD mix) { return mix < kMixToRop3.size() ? kMixToRop3[mix] : 0xCC; }
