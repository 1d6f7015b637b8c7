// Text output: the font selection, device text, outline text and the glyph download with its
// per-page cache. DrvTextOut (hooks.h) chooses among them.
#pragma once

#include <windows.h>
#include <winddi.h>

#include "draw_records.h"

struct Pdev;

// Em size and the ascent and descent of a call's font, in device pixels.
struct TextMetrics {
  LONG width;
  LONG height;
  LONG ascent;
  LONG descent;
};

// One entry of the glyph cache: a glyph the printer holds for the page.
struct GlyphCacheEntry {
  ULONG identity;       // the font object's iUniq
  WORD generation;
  WORD code;
  GlyphCacheEntry* next;
  BYTE glyphIndexMode;  // 2 characters, 3 glyph indices
};

// Helpers shared by the text writers.
// True when the transform mirrors the glyphs (its diagonal terms have opposite signs).
bool GrIsMirroredTransform(const XFORML* m);
// True for a converted font name that is exactly "EUDC".
bool GrIsEudcName(const char* name);
// The code of glyph i: the string's character (or glyph index), else the glyph handle's low bits.
inline WORD GrGlyphCode(const STROBJ* string, ULONG i, HGLYPH glyph) {
  return string->pwszOrg != nullptr ? WORD(string->pwszOrg[i]) : WORD(glyph);
}
// Fixed pitch: every glyph one `ulCharInc` from the previous one.
inline bool GrIsFixedPitch(const STROBJ* string) {
  return (string->flAccel & SO_FLAG_DEFAULT_PLACEMENT) != 0 && string->ulCharInc != 0;
}
// Where glyph i of a fixed-pitch string stands, counted from the first glyph's position.
POINTL GrFixedPitchPosition(const STROBJ* string, POINTL first, ULONG i);
// Calls visit(i, glyph position) for every glyph of the string in order, batch by batch; false
// as soon as a visit answers false.
template <typename Visit>
bool GrForEachGlyph(STROBJ* string, Visit visit) {
  ULONG i = 0;
  STROBJ_vEnumStart(string);
  BOOL more = TRUE;
  while (more && i < string->cGlyphs) {
    ULONG count = 0;
    GLYPHPOS* batch = nullptr;
    more = STROBJ_bEnum(string, &count, &batch);
    if (batch == nullptr || count == 0) break;
    for (ULONG k = 0; k < count && i < string->cGlyphs; ++k, ++i) {
      if (!visit(i, batch[k])) return false;
    }
  }
  return true;
}

// The metrics of `ifi` under the font transform `m`.
void GrComputeTextMetrics(const XFORML* m, const IFIMETRICS* ifi, TextMetrics* metrics);

// Build the font record and write the selection (command 80, or 86 for kind 5) unless the font
// selection cache holds this font. 1, or 0 when the command could not be written.
int GrSelectDeviceFont(Pdev* pdev, STROBJ* string, FONTOBJ* font, const IFIMETRICS* ifi, const XFORML* m,
                       const TextMetrics* metrics, TextFontRecord* record);
int GrSelectDownloadFont(Pdev* pdev, STROBJ* string, FONTOBJ* font, const IFIMETRICS* ifi, const XFORML* m,
                         const TextMetrics* metrics, TextFontRecord* record);

// Device text: one command 82, or one command 81 per character. 1, or 0 (a command not written,
// or no memory for the positions: ERROR_NOT_ENOUGH_MEMORY).
int GrSendDeviceText(Pdev* pdev, FONTOBJ* font, STROBJ* string, const TextMetrics* metrics, LONG ascent,
                     const TextFontRecord* record);
// One command 81 per character at `positions` (null: collected from the string).
int GrSendCharactersOneByOne(Pdev* pdev, STROBJ* string, const TextMetrics* metrics, LONG ascent,
                             const TextFontRecord* record, const POINTL* positions);
// Every glyph as its outline (command 81 kind 1). 1, or 0.
int GrSendTextAsOutlines(Pdev* pdev, FONTOBJ* font, STROBJ* string);

// Downloaded glyphs: single glyphs (83 or 87) or a glyph run (84 for what the printer lacks,
// then 85). Each answers 1, or 0 when a command could not be written or memory ran out.
int GrSendDownloadedText(Pdev* pdev, FONTOBJ* font, STROBJ* string, const TextMetrics* metrics, LONG ascent,
                         LONG descent, const XFORML* m, const TextFontRecord* record);
int GrSendGlyphsSingly(Pdev* pdev, FONTOBJ* font, STROBJ* string, const TextMetrics* metrics, LONG ascent,
                       LONG descent, BOOL useCache, const TextFontRecord* record);
int GrDownloadMissingGlyphs(Pdev* pdev, FONTOBJ* font, STROBJ* string, const TextMetrics* metrics, LONG ascent,
                            LONG descent, const TextFontRecord* record);
int GrSendGlyphRun(Pdev* pdev, FONTOBJ* font, STROBJ* string, const TextMetrics* metrics, LONG ascent,
                   LONG descent, const TextFontRecord* record);

// The glyph cache of a page.
ULONG GrGlyphHash(const Pdev* pdev, ULONG identity, WORD generation, WORD code);
bool GrFindCachedGlyph(const Pdev* pdev, ULONG chain, ULONG identity, WORD generation, WORD code, BYTE mode);
// The new entry, appended at the end of its chain; null for a chain of 1024 or more or no memory.
GlyphCacheEntry* GrAddCachedGlyph(Pdev* pdev, ULONG chain, ULONG identity, WORD generation, WORD code, BYTE mode);
// Frees every entry and raises the generation. Null: nothing.
void GrClearGlyphCache(Pdev* pdev);

// Run-length codes `length` bytes into `destination`: the bytes written, or -1 when the coded form
// does not fit `capacity`. Trailing zero bytes are not coded.
LONG GrCompressGlyph(const BYTE* source, SIZE_T length, BYTE* destination, SIZE_T capacity);
// The same over rows x bytes per row of a glyph bitmap, 0 instead of -1.
LONG GrCompressGlyphBitmap(Pdev* pdev, const BYTE* bitmap, BYTE* destination, SIZE_T capacity, ULONG rows,
                           ULONG bytesPerRow);
