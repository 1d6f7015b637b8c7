// Encoders of the text and glyph commands (80-87).
#include <algorithm>

#include "encoder-private.h"
#include "wenx_encoder.h"

namespace {

// Flags word of a font selection.
DWORD FontFlags(const TextFontRecord& font) {
  DWORD flags = 0;
  if (font.italicSim) flags |= 0x0001;
  if (font.boldSim) flags |= 0x0002;
  if (font.bold) flags |= 0x0020;
  switch (font.fontKind) {
    case 1: flags |= 0x0004; break;
    case 2: flags |= 0x0008; break;
    case 3: flags |= 0x0010; break;
    case 4: flags |= 0x0200; break;
    default: break;
  }
  if (font.glyphIndexMode == 3) flags |= 0x0010;
  if (font.vertical) flags |= 0x0080;
  if (font.fontKind != 2) flags |= 0x2000;
  return flags;
}

// The face name goes in 2-byte units up to the first unit whose two bytes are both 0 (a name of
// odd length thus keeps its terminator in its last unit), within the record's field.
DWORD FaceNameUnits(const TextFontRecord& font) {
  DWORD units = 0;
  while (units < kFontNameBytes / 2 && (font.faceName[2 * units] != 0 || font.faceName[2 * units + 1] != 0)) ++units;
  return units;
}

// Commands 80 and 86 share their fields; 86 moves the character set and pitch one byte down and
// its name 8 bytes further.
BYTE* EmitFontSelect(CommandBuffer* buffer, const TextFontRecord* font, BYTE opcode) {
  if (font == nullptr) return nullptr;
  const bool device = opcode == kOpDeviceFontSelect;
  const DWORD nameAt = device ? 24 : 32;
  const DWORD units = FaceNameUnits(*font);
  // The name, then one 0 byte, then zero padding: rounding down still leaves room for the 0 byte.
  const DWORD length = (2 * units + nameAt + 4) & ~DWORD(3);
  BYTE* c = GrReserveZeroed(buffer, length);
  if (c == nullptr) return nullptr;
  c[0] = opcode;
  c[device ? 2 : 1] = font->charSet;
  c[device ? 3 : 2] = font->pitchAndFamily;
  GrPutU16(c + 4, FontFlags(*font));
  GrPutU16(c + 6, font->weight);
  GrPutU16(c + 8, WORD(font->escapement));
  GrPutU16(c + 10, font->width);
  GrPutU16(c + 12, font->height);
  GrPutU16(c + 14, length);
  GrPutU16(c + 20, font->internalLeading);
  GrPutU16(c + 22, font->defaultChar);
  std::memcpy(c + nameAt, font->faceName, 2 * units);
  return c;
}

// The head shared by commands 81 and 82 and the glyph run: rectangle at 8, position at 24.
void PutCellAndPosition(BYTE* c, const RECTL& rect, LONG x, LONG y) {
  GrPutRect(c + 8, rect);
  GrPutI32(c + 24, x);
  GrPutI32(c + 28, y);
}

}  // namespace

BYTE* GrEmitDeviceFontSelect(CommandBuffer* buffer, const TextFontRecord* font) {
  return EmitFontSelect(buffer, font, kOpDeviceFontSelect);
}

BYTE* GrEmitDownloadFontSelect(CommandBuffer* buffer, const TextFontRecord* font) {
  return EmitFontSelect(buffer, font, kOpDownloadFontSelect);
}

BYTE* GrEmitCharacter(CommandBuffer* buffer, const RECTL* cell, LONG x, LONG y, WORD code) {
  if (cell == nullptr) return nullptr;
  BYTE* c = GrReserveZeroed(buffer, 36);
  if (c == nullptr) return nullptr;
  c[0] = kOpCharacter;
  GrPutU32(c + 4, 36);
  PutCellAndPosition(c, *cell, x, y);
  GrPutU16(c + 32, code);
  return c;
}

BYTE* GrEmitCharacterBitmap(CommandBuffer* buffer, const RECTL* cell, LONG x, LONG y, WORD code, const BYTE* data,
                            DWORD dataLength) {
  if (cell == nullptr || (data == nullptr && dataLength != 0)) return nullptr;
  const ULONGLONG length = GrAlign4(ULONGLONG(dataLength) + 36);
  if (!GrFitsU32(length)) return nullptr;
  BYTE* c = GrReserveZeroed(buffer, DWORD(length));
  if (c == nullptr) return nullptr;
  c[0] = kOpCharacter;
  c[2] = 1;
  GrPutU32(c + 4, DWORD(length));
  PutCellAndPosition(c, *cell, x, y);
  GrPutU16(c + 32, code);
  if (dataLength != 0) std::memcpy(c + 36, data, dataLength);
  return c;
}

BYTE* GrEmitText(CommandBuffer* buffer, const RECTL* background, LONG x, LONG y, const WORD* codes,
                 const LONG* positions, DWORD charCount, DWORD positionCount) {
  if (background == nullptr || codes == nullptr || positions == nullptr || charCount == 0 || charCount > 0xFFFF) {
    return nullptr;
  }
  // One advance for all characters, or one for each.
  if (positionCount != 1 && positionCount != charCount) return nullptr;
  for (DWORD i = 0; i < positionCount; ++i) {
    if (!GrFitsI16(positions[i])) return nullptr;
  }
  const DWORD length = GrAlign4(2 * positionCount + 2 * charCount) + 36;
  BYTE* c = GrReserveZeroed(buffer, length);
  if (c == nullptr) return nullptr;
  c[0] = kOpText;
  c[2] = positionCount == charCount ? 0x80 : 0;
  GrPutU32(c + 4, length);
  PutCellAndPosition(c, *background, x, y);
  GrPutU16(c + 32, charCount);
  BYTE* at = c + 36;
  for (DWORD i = 0; i < positionCount; ++i, at += 2) GrPutU16(at, WORD(SHORT(positions[i])));
  for (DWORD i = 0; i < charCount; ++i, at += 2) GrPutU16(at, codes[i]);
  return c;
}

BYTE* GrEmitGlyph(CommandBuffer* buffer, BOOL keep, const RECTL* cell, BYTE flags, WORD code, LONG cellX,
                  LONG cellY, LONG originX, LONG originY, DWORD glyphWidth, DWORD glyphHeight, const BYTE* data,
                  DWORD dataLength, DWORD copiedLength, WORD compression) {
  if (cell == nullptr) return nullptr;
  const bool withData = data != nullptr && dataLength != 0;
  const ULONGLONG padded = withData ? GrAlign4(ULONGLONG(dataLength)) : 0;
  // The copy must stay inside the command's data.
  if (withData && copiedLength > padded) return nullptr;
  const ULONGLONG length = padded + 64;
  if (!GrFitsU32(length)) return nullptr;
  BYTE* c = GrReserveZeroed(buffer, DWORD(length));
  if (c == nullptr) return nullptr;
  c[0] = keep ? kOpStoredGlyph : kOpOneTimeGlyph;
  c[2] = flags;
  GrPutU32(c + 4, DWORD(length));
  PutCellAndPosition(c, *cell, cellX, cellY);
  GrPutU32(c + 32, withData ? 64 : 0);
  GrPutI32(c + 36, originX);
  GrPutI32(c + 40, originY);
  GrPutU32(c + 44, glyphWidth);
  GrPutU32(c + 48, glyphHeight);
  GrPutU32(c + 52, withData ? dataLength : 0);
  GrPutU16(c + 60, code);
  GrPutU16(c + 62, compression);
  if (withData) std::memcpy(c + 64, data, copiedLength);
  return c;
}

BYTE* GrEmitGlyphDefinition(CommandBuffer* buffer, BYTE flags, WORD code, DWORD glyphWidth, DWORD glyphHeight,
                            const BYTE* data, DWORD paddedLength, DWORD dataLength, WORD compression) {
  // A definition without data defines nothing; a padded length short of the data would send a
  // length that runs past the command.
  if (data == nullptr || dataLength == 0 || paddedLength < dataLength) return nullptr;
  const ULONGLONG length = GrAlign4(ULONGLONG(paddedLength) + 28);
  if (!GrFitsU32(length)) return nullptr;
  BYTE* c = GrReserveZeroed(buffer, DWORD(length));
  if (c == nullptr) return nullptr;
  c[0] = kOpGlyphDefinition;
  c[2] = flags;
  GrPutU32(c + 4, DWORD(length));
  GrPutU32(c + 8, dataLength);
  GrPutU32(c + 12, glyphWidth);
  GrPutU32(c + 16, glyphHeight);
  GrPutU16(c + 24, code);
  GrPutU16(c + 26, compression);
  std::memcpy(c + 28, data, paddedLength);
  return c;
}

BYTE* GrEmitGlyphRun(CommandBuffer* buffer, const RECTL* background, BYTE flags, LONG x, LONG y,
                     const GlyphRunEntry* entries, DWORD count) {
  if (background == nullptr || entries == nullptr || count == 0 || count > 0xFFFF) return nullptr;
  const DWORD length = GrAlign4(6 * count) + 36;
  BYTE* c = GrReserveZeroed(buffer, length);
  if (c == nullptr) return nullptr;
  c[0] = kOpGlyphRun;
  c[2] = flags;
  GrPutU32(c + 4, length);
  PutCellAndPosition(c, *background, x, y);
  GrPutU16(c + 32, count);
  BYTE* at = c + 36;
  for (DWORD i = 0; i < count; ++i, at += 6) {
    GrPutU16(at, WORD(entries[i].dx));
    GrPutU16(at + 2, WORD(entries[i].dy));
    GrPutU16(at + 4, entries[i].code);
  }
  return c;
}
