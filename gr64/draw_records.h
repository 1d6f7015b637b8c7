// Per-call records that a drawing hook fills and hands to the state setters and the command
// encoders: the colours, the line attributes and the font selection of one call.
#pragma once

#include <windows.h>

// Colours of one drawing call. Colours are 24-bit values; by the time a record reaches the encoder
// their bytes are in stream order (red in the lowest byte).
struct ColorRecord {
  WORD mix;           // foreground mix (R2_* value, 1-16)
  WORD fillMode;      // 1 transparent, 2 opaque
  DWORD background;
  DWORD foreground;
  DWORD stroke;       // meaningful only with strokePresent
  WORD strokePresent; // 1 only for a stroke-and-fill call
  WORD drawingKind;   // 0 brush fill, 1 stroke, 2 text, 3 stroke and fill, 4 image
  DWORD hostIcm;      // 1 when the brush carries BR_HOST_ICM
};

// Line attributes of one stroke.
struct LineAttributeRecord {
  WORD styleUnit;     // device pixels per bit of the dash pattern (1-255)
  WORD join;          // 0 round, 1 bevel, 2 miter
  WORD cap;           // 0 round, 1 butt, 2 square
  WORD width;         // device pixels, at least 1
  WORD stylePhase;    // start offset of the dash pattern in 1/32 of its length
  DWORD miterLimit;   // 8.8 fixed point
  DWORD stylePattern; // a set bit draws; 0xFFFFFFFF is a solid line
  DWORD color;        // the stroke colour
};

constexpr DWORD kFontNameBytes = 260;

// Font selection of one text call.
struct TextFontRecord {
  BYTE italicSim;              // FO_SIM_ITALIC
  BYTE boldSim;                // FO_SIM_BOLD
  BYTE fontKind;               // 1-5
  BYTE vertical;               // SO_VERTICAL
  BYTE charSet;                // jWinCharSet
  BYTE pitchAndFamily;         // jWinPitchAndFamily
  BYTE bold;                   // second copy of the bold simulation, for the command's second flag
  WORD weight;                 // usWinWeight
  SHORT escapement;            // degrees 0-359, counter-clockwise
  WORD height;                 // em height in device pixels
  WORD width;                  // em width in device pixels
  char familyName[kFontNameBytes];  // printer's multibyte codes, NUL-terminated
  char faceName[kFontNameBytes];    // the same way
  WORD internalLeading;        // ascent + descent - em height, 0 when negative
  WORD defaultChar;            // wcDefaultChar
  BYTE glyphIndexMode;         // 3 for glyph indices, else 2
};

// One entry of a glyph run: the offset from the previous glyph (0, 0 for the first) and its code.
struct GlyphRunEntry {
  SHORT dx;
  SHORT dy;
  WORD code;
};
