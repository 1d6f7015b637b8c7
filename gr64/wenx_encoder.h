// Encoders of the WENX drawing commands. Each reserves its command in the device's command buffer
// and fills it field by field in little-endian order; bytes its layout does not assign are 0.
// Each answers the start of the command it wrote, or null when the command could not be reserved
// or a value does not fit its field (a command is never written with a value cut short).
// Coordinates are signed 32-bit device pixels unless said otherwise.
#pragma once

#include <windows.h>
#include <winddi.h>

#include "command_buffer.h"
#include "draw_records.h"

struct Pdev;
struct RealizedBrush;

// WENX opcodes.
enum GrOpcode : BYTE {
  kOpRectangle = 16,
  kOpBezierPath = 17,
  kOpLinePath = 18,
  kOpSpanList = 19,
  kOpImage = 32,
  kOpColors = 48,
  kOpRop = 49,
  kOpFillMode = 50,
  kOpLineWidth = 51,
  kOpLineStylePhase = 52,
  kOpLineCap = 53,
  kOpLineJoin = 54,
  kOpClipReset = 55,
  kOpPattern = 64,
  kOpDeviceFontSelect = 80,
  kOpCharacter = 81,
  kOpText = 82,
  kOpStoredGlyph = 83,
  kOpGlyphDefinition = 84,
  kOpGlyphRun = 85,
  kOpDownloadFontSelect = 86,
  kOpOneTimeGlyph = 87,
  kOpBeginPage = 96,
  kOpEndPage = 97,
};

// Rectangle kinds that carry one rectangle (24 bytes); every other kind carries two (40 bytes).
constexpr BYTE kRectClip = 5;
constexpr BYTE kRectSingle = 6;

// Command 16. `second` (null: `rect` again) is sent for the two-rectangle kinds only.
BYTE* GrEmitRectangle(CommandBuffer* buffer, const RECTL* rect, const RECTL* second, BYTE kind);
// Command 19: the target rectangle and `spanBytes` bytes of spans (padded to 4). Null without spans.
BYTE* GrEmitSpanList(CommandBuffer* buffer, DWORD spanBytes, BYTE flags, const RECTL* target, const BYTE* spans);

// Command 32, the image. `pixels` is the top row to send; the next row follows it, or precedes it
// when `bottomUp`. The low 4 bits of `formatWord` give the pixel format (0 1 bit, 1 4 bits, 2 8 bits,
// 4 24 bits blue-green-red); `palette` (3 bytes an entry: 2, 16 or 256 entries) may be null.
// Rows go in chunks of at most 1 MiB, each its own reservation; 24-bit images of a monochrome job
// go as 8-bit grey. Null when a chunk cannot be reserved: the image is withdrawn from the buffer,
// or, when a flush already sent part of it, the job is marked aborted (its stream is broken).
BYTE* GrEmitImage(CommandBuffer* buffer, LONG destX, LONG destY, LONG width, LONG height, LONG srcX, LONG srcY,
                  DWORD srcWidth, DWORD rows, DWORD formatWord, const BYTE* pixels, const BYTE* palette,
                  BOOL bottomUp);
// The same command bytes as GrEmitImage, every row its own reservation, for when memory is short.
BYTE* GrWriteImageRowByRow(CommandBuffer* buffer, LONG destX, LONG destY, LONG width, LONG height, LONG srcX,
                           LONG srcY, DWORD srcWidth, DWORD rows, DWORD formatWord, const BYTE* pixels,
                           const BYTE* palette, BOOL bottomUp);
// A row of `width` blue-green-red pixels to grey bytes, each GreyOf its own pixel. `whiten` is null,
// or the same row, whose pixels' bytes are then painted white (0xFF) as they are read.
using GrGreyRowFn = void (*)(const BYTE* source, DWORD width, BYTE* out, BYTE* whiten);
// The grey-row conversions this processor can run, the one images use first: at most `most` into
// `ways`; their count. Each must give the same bytes; tests compare them.
size_t GrGreyRowWays(GrGreyRowFn* ways, size_t most);
// Command 32 in one reservation, rows copied as they are (no grey conversion).
BYTE* GrEmitImageWhole(CommandBuffer* buffer, LONG destX, LONG destY, LONG width, LONG height, LONG srcX,
                       LONG srcY, DWORD srcWidth, DWORD rows, DWORD formatWord, const BYTE* pixels,
                       const BYTE* palette, BOOL bottomUp);

// Command 48 from a record whose colours are already in stream byte order.
BYTE* GrEmitColor(CommandBuffer* buffer, const ColorRecord* record);
// Command 49; PATCOPY (0xF0) is sent as SRCCOPY (0xCC).
BYTE* GrEmitRop(CommandBuffer* buffer, BYTE rop3);
// Command 50: 1 transparent, 2 opaque.
BYTE* GrEmitFillMode(CommandBuffer* buffer, BYTE mode);
// Command 55.
BYTE* GrEmitClipReset(CommandBuffer* buffer);
// Command 51: width in pixels (16-bit), dash pattern, style unit (8-bit).
BYTE* GrEmitLineWidth(CommandBuffer* buffer, DWORD width, DWORD stylePattern, DWORD styleUnit);
// Command 52: phase (8-bit).
BYTE* GrEmitLineStylePhase(CommandBuffer* buffer, DWORD phase);
// Command 53: 0 round, 1 butt, 2 square.
BYTE* GrEmitLineCap(CommandBuffer* buffer, BYTE cap);
// Command 54: 0 round, 1 bevel, 2 miter; miter limit in 8.8 fixed point.
BYTE* GrEmitLineJoin(CommandBuffer* buffer, BYTE join, DWORD miterLimit);
// Command 64 from a realized brush whose pattern bytes follow its header. Null for a brush kind or
// depth that has no pattern form.
BYTE* GrEmitPattern(CommandBuffer* buffer, const RealizedBrush* brush);
// The brush origin is not transmitted: writes nothing, answers 1.
int GrEmitBrushOrigin(CommandBuffer* buffer, const RealizedBrush* brush);

// Commands 80 (device font) and 86 (font for stored glyphs) from a font record.
BYTE* GrEmitDeviceFontSelect(CommandBuffer* buffer, const TextFontRecord* font);
BYTE* GrEmitDownloadFontSelect(CommandBuffer* buffer, const TextFontRecord* font);
// Command 81 kind 0: one character of a device font.
BYTE* GrEmitCharacter(CommandBuffer* buffer, const RECTL* cell, LONG x, LONG y, WORD code);
// Command 81 kind 1: a character with its outline (path-figure form, `dataLength` bytes).
BYTE* GrEmitCharacterBitmap(CommandBuffer* buffer, const RECTL* cell, LONG x, LONG y, WORD code, const BYTE* data,
                            DWORD dataLength);
// Command 82: `charCount` codes and either one advance or one per character (`positionCount`).
// Advances must fit 16 bits.
BYTE* GrEmitText(CommandBuffer* buffer, const RECTL* background, LONG x, LONG y, const WORD* codes,
                 const LONG* positions, DWORD charCount, DWORD positionCount);
// Command 83 (`keep`: the printer keeps the glyph) or 87 (drawn once). `dataLength` is the glyph
// data's length before padding; `copiedLength` bytes of `data` are copied (at most the padded
// length). Without data (null or length 0) the command carries none.
BYTE* GrEmitGlyph(CommandBuffer* buffer, BOOL keep, const RECTL* cell, BYTE flags, WORD code, LONG cellX,
                  LONG cellY, LONG originX, LONG originY, DWORD glyphWidth, DWORD glyphHeight, const BYTE* data,
                  DWORD dataLength, DWORD copiedLength, WORD compression);
// Command 84: glyph data for a code, `paddedLength` bytes of `data` sent. Null without data.
BYTE* GrEmitGlyphDefinition(CommandBuffer* buffer, BYTE flags, WORD code, DWORD glyphWidth, DWORD glyphHeight,
                            const BYTE* data, DWORD paddedLength, DWORD dataLength, WORD compression);
// Command 85: `count` glyphs drawn from (x, y), each placed by its offset from the previous one.
BYTE* GrEmitGlyphRun(CommandBuffer* buffer, const RECTL* background, BYTE flags, LONG x, LONG y,
                     const GlyphRunEntry* entries, DWORD count);

// Command 96: printable size in pixels and the resolution in dots per inch.
BYTE* GrEmitBeginPage(CommandBuffer* buffer, DWORD width, DWORD length, WORD xResolution, WORD yResolution);
// Command 97.
BYTE* GrEmitEndPage(CommandBuffer* buffer);

// Commands 51-54 as far as they differ from what the page last received (all four when nothing was
// sent yet); what was written is remembered in the device's line state. 1, or 0 at the first write
// that fails (its values are not remembered).
int GrSendLineAttributes(Pdev* pdev, const LineAttributeRecord* line);

// The raster operation of a GDI mix (R2_* value); any value above 16 gives SRCCOPY (0xCC).
BYTE GrMixToRop3(DWORD mix);

// ---- Path commands (17 and 18). The path emitter reserves, writes figures with the segment
// writers and fills the header last. Every writer takes the end of its room and fails (null)
// rather than write past it. Points are 28.4 fixed point with the offsets (dx, dy) added.

constexpr DWORD kPathHeaderSize = 28;

// Reserves 40 x curves + 40 bytes for a path command; stores that size in *size. Null on failure.
BYTE* GrReservePath(Pdev* pdev, DWORD curveCount, DWORD* size);
// A pool block of 40 x curves + 16 bytes for figures outside the buffer; stores its size.
BYTE* GrAllocPathBuffer(Pdev* pdev, DWORD curveCount, DWORD* size);
// Where the first figure of a path command goes (behind the 28-byte header).
BYTE* GrSkipPathHeader(Pdev* pdev, BYTE* command);
// Writes a run of points: its first point as a figure's start point (8 bytes) when the run begins
// a subpath, every further point as a segment {kind, x, y} (12 bytes). The place behind them, or
// null when they would cross `end` or a point leaves the 32-bit range with the offsets.
BYTE* GrWriteLineSegments(Pdev* pdev, BYTE* place, const BYTE* end, const PATHDATA* run, DWORD kind, LONG dx,
                          LONG dy);
// Writes a run of Bézier points: the start point as above, then every three points as one segment
// {1, x1, y1, x2, y2, x3, y3} (28 bytes). Null as above, or when the points after the start are not
// a multiple of 3.
BYTE* GrWriteCurveSegments(Pdev* pdev, BYTE* place, const BYTE* end, const PATHDATA* run, LONG dx, LONG dy);
// Fills the header of a path command of `length` bytes: opcode (17 or 18), mode and flags, the
// bounds in whole pixels (28.4 bounds shifted right by 4) and the word count.
void GrWritePathHeader(BYTE* command, BYTE opcode, BYTE modeFlags, const RECTFX* bounds, DWORD wordCount,
                       DWORD length);
