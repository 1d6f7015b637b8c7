// Brush realization: GDI's hatch and pattern brushes become 32 x 32 patterns of 1 or 24 bits per
// pixel, the only pattern forms the printer keeps. Solid colours are left to GDI's dithering.
#include "brush.h"

#include <algorithm>
#include <cstring>

#include "hooks.h"
#include "image_send.h"
#include "pdev.h"

namespace {

constexpr WORD kPatternSide = 32;
constexpr DWORD kOneBitRowBytes = kPatternSide / 8;
constexpr DWORD kOneBitBytes = kOneBitRowBytes * kPatternSide;    // 128
constexpr DWORD kColorRowBytes = kPatternSide * 3;
constexpr DWORD kColorBytes = kColorRowBytes * kPatternSide;      // 3072
constexpr DWORD kWhite = 0xFFFFFF;
constexpr LONG kSmallSide = 8;

// Hatch patterns of 8 x 8 pixels, top row first, the most significant bit leftmost; a set bit is
// a line pixel.
constexpr BYTE kHatchRows[HS_DDI_MAX][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// A translation entry as 0x00RRGGBB. Entries past the table's count read as black, so a short
// table never leads the read outside it.
DWORD XlateEntry(const XLATEOBJ* xlate, ULONG index) {
  if (xlate == nullptr || xlate->pulXlate == nullptr || index >= xlate->cEntries) return 0;
  return xlate->pulXlate[index] & 0xFFFFFF;
}

// A 5-bit channel widened so that 31 is full intensity.
DWORD Widen5(DWORD v) { return v * 255 / 31; }

// Reads the pixels of a pattern surface, each as a 0x00RRGGBB colour, always inside its bits.
class PatternReader {
 public:
  PatternReader(const SURFOBJ* pattern, const XLATEOBJ* xlate) : pattern_(pattern), xlate_(xlate) {}

  LONG width() const { return pattern_->sizlBitmap.cx; }
  LONG height() const { return pattern_->sizlBitmap.cy; }
  bool Readable() const {
    return pattern_->pvScan0 != nullptr && width() > 0 && height() > 0 &&
           ULONGLONG(pattern_->lDelta < 0 ? -LONGLONG(pattern_->lDelta) : pattern_->lDelta) >=
               (ULONGLONG(width()) * BitsPerPixel() + 7) / 8;
  }
  DWORD BitsPerPixel() const {
    switch (pattern_->iBitmapFormat) {
      case BMF_1BPP: return 1;
      case BMF_4BPP: return 4;
      case BMF_8BPP: return 8;
      case BMF_16BPP: return 16;
      case BMF_24BPP: return 24;
      case BMF_32BPP: return 32;
      default: return 0;
    }
  }
  // The bit of a one-bit pattern at (x, y), both inside the pattern.
  bool Bit(LONG x, LONG y) const { return ((Row(y)[x / 8] >> (7 - x % 8)) & 1) != 0; }
  // The colour at (x, y), both inside the pattern; 0 for a format without colours.
  DWORD Color(LONG x, LONG y) const {
    const BYTE* row = Row(y);
    switch (pattern_->iBitmapFormat) {
      case BMF_1BPP: return XlateEntry(xlate_, Bit(x, y) ? 1 : 0);
      case BMF_4BPP: return XlateEntry(xlate_, (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2]) & 0x0F);
      case BMF_8BPP: return XlateEntry(xlate_, row[x]);
      case BMF_16BPP: {
        const DWORD v = DWORD(row[2 * x]) | DWORD(row[2 * x + 1]) << 8;
        return Widen5((v >> 10) & 0x1F) << 16 | Widen5((v >> 5) & 0x1F) << 8 | Widen5(v & 0x1F);
      }
      case BMF_24BPP: return Bgr(row + 3 * x);
      case BMF_32BPP: return Bgr(row + 4 * x);
      default: return 0;
    }
  }
  static DWORD Bgr(const BYTE* p) { return DWORD(p[2]) << 16 | DWORD(p[1]) << 8 | p[0]; }

 private:
  const BYTE* Row(LONG y) const {
    return static_cast<const BYTE*>(pattern_->pvScan0) + LONGLONG(y) * pattern_->lDelta;
  }
  const SURFOBJ* pattern_;
  const XLATEOBJ* xlate_;
};

void PutBgr(BYTE* at, DWORD color) {
  at[0] = BYTE(color);
  at[1] = BYTE(color >> 8);
  at[2] = BYTE(color >> 16);
}

void SetBit(BYTE* bits, DWORD x, DWORD y) { bits[y * kOneBitRowBytes + x / 8] |= BYTE(0x80 >> (x % 8)); }

// Every 8 x 8 pixel of the hatch becomes a 4 x 4 block.
void DrawHatch(ULONG hatch, BYTE* bits) {
  for (DWORD y = 0; y < kPatternSide; ++y) {
    const BYTE row = kHatchRows[hatch][y / 4];
    for (DWORD x = 0; x < kPatternSide; ++x) {
      if ((row >> (7 - x / 4)) & 1) SetBit(bits, x, y);
    }
  }
}

// An 8 x 8 one-bit pattern, each pixel doubled to 2 x 2 and the 16 x 16 result repeated 2 x 2.
void DrawDoubled(const BYTE rows[8], BYTE* bits) {
  for (DWORD y = 0; y < kPatternSide; ++y) {
    const BYTE row = rows[(y / 2) % 8];
    for (DWORD x = 0; x < kPatternSide; ++x) {
      if ((row >> (7 - (x / 2) % 8)) & 1) SetBit(bits, x, y);
    }
  }
}

// The 24-bit pattern by repetition: output pixel (x, y) takes pattern pixel (x mod width,
// y mod height). An 8 x 8 pattern is thus repeated 4 x 4 without scaling.
void DrawRepeated(const PatternReader& reader, BYTE* out) {
  for (DWORD y = 0; y < kPatternSide; ++y) {
    for (DWORD x = 0; x < kPatternSide; ++x) {
      PutBgr(out + y * kColorRowBytes + 3 * x, reader.Color(LONG(x % DWORD(reader.width())),
                                                            LONG(y % DWORD(reader.height()))));
    }
  }
}

RealizedBrush* AllocBrush(BRUSHOBJ* brush, WORD kind, WORD bitsPerPixel, DWORD foreground, DWORD background) {
  const DWORD patternBytes = bitsPerPixel == 1 ? kOneBitBytes : kColorBytes;
  auto* record = static_cast<RealizedBrush*>(BRUSHOBJ_pvAllocRbrush(brush, sizeof(RealizedBrush) + patternBytes));
  if (record == nullptr) return nullptr;
  std::memset(record, 0, sizeof(RealizedBrush) + patternBytes);
  record->kind = kind;
  record->foreground = foreground;
  record->background = background;
  record->bitsPerPixel = bitsPerPixel;
  record->patternSize = kPatternSide;
  return record;
}

BYTE* PatternBytes(RealizedBrush* record) { return reinterpret_cast<BYTE*>(record + 1); }

BOOL Keep(BRUSHOBJ* brush, RealizedBrush* record) {
  if (record == nullptr) return FALSE;
  brush->pvRbrush = record;
  return TRUE;
}

BOOL RealizeHatch(BRUSHOBJ* brush, XLATEOBJ* xlate, ULONG hatch) {
  RealizedBrush* record = AllocBrush(brush, 2, 1, XlateEntry(xlate, 1), XlateEntry(xlate, 0));
  if (record == nullptr) return FALSE;
  DrawHatch(hatch, PatternBytes(record));
  return Keep(brush, record);
}

// A one-bit pattern; a source 0 bit becomes a foreground pixel.
BOOL RealizeOneBit(BRUSHOBJ* brush, const PatternReader& reader, XLATEOBJ* xlate) {
  const DWORD foreground = xlate != nullptr ? XlateEntry(xlate, 0) : 0;
  const DWORD background = xlate != nullptr ? XlateEntry(xlate, 1) : kWhite;
  RealizedBrush* record = AllocBrush(brush, 2, 1, foreground, background);
  if (record == nullptr) return FALSE;
  BYTE* bits = PatternBytes(record);
  if (reader.width() == kSmallSide && reader.height() == kSmallSide) {
    BYTE rows[8];
    for (LONG y = 0; y < kSmallSide; ++y) {
      BYTE row = 0;
      for (LONG x = 0; x < kSmallSide; ++x) row = BYTE(row << 1 | (reader.Bit(x, y) ? 0 : 1));
      rows[y] = row;
    }
    DrawDoubled(rows, bits);
  } else {
    for (DWORD y = 0; y < kPatternSide; ++y) {
      for (DWORD x = 0; x < kPatternSide; ++x) {
        if (!reader.Bit(LONG(x % DWORD(reader.width())), LONG(y % DWORD(reader.height())))) SetBit(bits, x, y);
      }
    }
  }
  return Keep(brush, record);
}

// An 8 x 8 24-bit pattern of at most two colours, as a one-bit pattern in the first pixel's colour.
BOOL RealizeTwoColour(BRUSHOBJ* brush, const PatternReader& reader, const DWORD colours[2]) {
  RealizedBrush* record = AllocBrush(brush, 2, 1, colours[0], colours[1]);
  if (record == nullptr) return FALSE;
  BYTE rows[8];
  for (LONG y = 0; y < kSmallSide; ++y) {
    BYTE row = 0;
    for (LONG x = 0; x < kSmallSide; ++x) row = BYTE(row << 1 | (reader.Color(x, y) == colours[0] ? 1 : 0));
    rows[y] = row;
  }
  DrawDoubled(rows, PatternBytes(record));
  return Keep(brush, record);
}

BOOL RealizeColour(Pdev* pdev, BRUSHOBJ* brush, SURFOBJ* pattern, const PatternReader& reader, XLATEOBJ* xlate) {
  RealizedBrush* record = AllocBrush(brush, 3, 24, 0, kWhite);
  if (record == nullptr) return FALSE;
  BYTE* out = PatternBytes(record);
  const ULONG format = pattern->iBitmapFormat;
  const bool small = reader.width() == kSmallSide && reader.height() == kSmallSide;
  if (reader.BitsPerPixel() == 0) {
    // A format without pixels of its own (compressed): the pattern stays black.
  } else if (!small && (format == BMF_8BPP || format == BMF_24BPP) &&
             GrStretchPatternTo32(pdev, pattern, format == BMF_8BPP ? xlate : nullptr, out)) {
    // Scaled by the engine into a square and tiled.
  } else {
    DrawRepeated(reader, out);
  }
  return Keep(brush, record);
}

}  // namespace

BOOL GrIsTwoColourPattern(const SURFOBJ* pattern, DWORD colours[2]) {
  if (pattern == nullptr || colours == nullptr || pattern->iBitmapFormat != BMF_24BPP ||
      pattern->sizlBitmap.cx != kSmallSide || pattern->sizlBitmap.cy != kSmallSide) {
    return FALSE;
  }
  const PatternReader reader(pattern, nullptr);
  if (!reader.Readable()) return FALSE;
  colours[0] = reader.Color(0, 0);
  bool second = false;
  colours[1] = 0;
  for (LONG y = 0; y < kSmallSide; ++y) {
    for (LONG x = 0; x < kSmallSide; ++x) {
      const DWORD c = reader.Color(x, y);
      if (c == colours[0] || (second && c == colours[1])) continue;
      if (second) return FALSE;
      colours[1] = c;
      second = true;
    }
  }
  return TRUE;
}

BOOL GrStretchPatternTo32(Pdev* pdev, SURFOBJ* pattern, XLATEOBJ* xlate, BYTE* out) {
  if (pattern == nullptr || out == nullptr) return FALSE;
  const LONG width = pattern->sizlBitmap.cx;
  const LONG height = pattern->sizlBitmap.cy;
  if ((width == kSmallSide && height == kSmallSide) || width <= 0 || height <= 0) return FALSE;
  const LONG side = width <= 2 ? 4 : width <= 4 ? 8 : width <= 10 ? 16 : 32;
  HSURF handle = nullptr;
  SURFOBJ* square = GrCreateTempSurface(pdev, &handle, side, side, BMF_24BPP);
  if (square == nullptr) return FALSE;
  RECTL to{0, 0, side, side};
  RECTL from{0, 0, width, height};
  const BOOL stretched =
      EngStretchBlt(square, pattern, nullptr, nullptr, xlate, nullptr, nullptr, &to, &from, nullptr, COLORONCOLOR);
  if (stretched) {
    const auto* top = static_cast<const BYTE*>(square->pvScan0);
    for (DWORD y = 0; y < kPatternSide; ++y) {
      const BYTE* row = top + LONGLONG(y % DWORD(side)) * square->lDelta;
      for (DWORD x = 0; x < kPatternSide; ++x) std::memcpy(out + y * kColorRowBytes + 3 * x, row + 3 * (x % DWORD(side)), 3);
    }
  }
  GrDeleteTempSurface(square, handle);
  return stretched ? TRUE : FALSE;
}

BOOL WINAPI DrvRealizeBrush(BRUSHOBJ* brush, SURFOBJ* target, SURFOBJ* pattern, SURFOBJ* /*mask*/, XLATEOBJ* xlate,
                            ULONG hatch) {
  Pdev* pdev = GrCheckSurfacePdev(target);
  if (pdev == nullptr || brush == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (hatch < HS_DDI_MAX || pattern == nullptr) {
    if (hatch >= HS_DDI_MAX) return FALSE;
    return RealizeHatch(brush, xlate, hatch);
  }
  const PatternReader reader(pattern, xlate);
  if (reader.BitsPerPixel() != 0 && !reader.Readable()) return FALSE;
  if (pattern->iBitmapFormat == BMF_1BPP) return RealizeOneBit(brush, reader, xlate);
  DWORD colours[2] = {};
  if (GrIsTwoColourPattern(pattern, colours)) return RealizeTwoColour(brush, reader, colours);
  return RealizeColour(pdev, brush, pattern, reader, xlate);
}

ULONG WINAPI DrvDitherColor(DHPDEV /*dhpdev*/, ULONG /*mode*/, ULONG /*rgb*/, ULONG* /*dither*/) {
  // GDI dithers solid brushes itself with the device's halftone data.
  return DCR_HALFTONE;
}
