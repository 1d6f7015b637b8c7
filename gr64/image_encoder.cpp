// The image command (32): header, palette and pixel rows, sent whole or in chunks of rows.
#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

#include "encoder-private.h"
#include "pdev.h"
#include "wenx_encoder.h"

namespace {

constexpr DWORD kImageHeaderSize = 56;
constexpr DWORD kImageChunkBytes = 0x100000;
constexpr DWORD kPrintMethodWhole = 5;

struct ImageShape {
  DWORD bitsPerPixel;
  DWORD paletteBytes;  // 0 without a palette
  DWORD rowBytes;      // bytes of one sent row
  DWORD sourceRowBytes;
  DWORD headBytes;     // header and palette, padded to 4
  DWORD length;        // the whole command
  BYTE byte1, byte2, byte3;
};

// Bits per pixel and palette entries of a pixel format; false for a format the stream lacks.
bool FormatBits(DWORD format, DWORD* bits, DWORD* paletteEntries) {
  switch (format & 0x0F) {
    case 0: *bits = 1; *paletteEntries = 2; return true;
    case 1: *bits = 4; *paletteEntries = 16; return true;
    case 2: *bits = 8; *paletteEntries = 256; return true;
    case 4: *bits = 24; *paletteEntries = 0; return true;
    default: return false;
  }
}

ULONGLONG RowBytes(DWORD width, DWORD bits) { return (ULONGLONG(width) * bits + 31) / 32 * 4; }

// Monochrome jobs receive 24-bit images as 8-bit grey: the printer would otherwise get colour data
// it has to reduce itself.
bool ConvertsToGrey(const Pdev* pdev, DWORD formatWord) {
  return pdev != nullptr && formatWord == 4 && (pdev->machineColor == 0 || pdev->color == 1);
}

// Every value that goes into the header, checked against its field.
bool Shape(const CommandBuffer* buffer, LONG destX, LONG destY, LONG width, LONG height, DWORD srcWidth, DWORD rows,
           DWORD formatWord, const BYTE* palette, bool grey, ImageShape* shape) {
  DWORD paletteEntries = 0;
  if (!FormatBits(formatWord, &shape->bitsPerPixel, &paletteEntries)) return false;
  if (!GrFitsI32(LONGLONG(destX) + width) || !GrFitsI32(LONGLONG(destY) + height)) return false;
  const ULONGLONG sourceRow = RowBytes(srcWidth, shape->bitsPerPixel);
  const ULONGLONG row = grey ? RowBytes(srcWidth, 8) : sourceRow;
  if (row == 0 || !GrFitsU32(sourceRow)) return false;
  shape->paletteBytes = (grey || palette == nullptr) ? 0 : 3 * paletteEntries;
  shape->rowBytes = DWORD(row);
  shape->sourceRowBytes = DWORD(sourceRow);
  shape->headBytes = GrAlign4(kImageHeaderSize + shape->paletteBytes);
  const ULONGLONG length = GrAlign4(shape->headBytes + row * rows);
  if (!GrFitsU32(length)) return false;
  shape->length = DWORD(length);
  DWORD low = formatWord & 0xFF;
  if (grey) low = (low & ~DWORD(0x0F)) | 0x02 | 0x10;
  if (shape->paletteBytes == 0) low |= 0x20;
  shape->byte1 = BYTE(formatWord >> 16);
  shape->byte2 = BYTE(low);
  shape->byte3 = BYTE(formatWord >> 8);
  if (buffer->pdev != nullptr && buffer->pdev->rasterMode != 0) shape->byte3 |= 0x04;
  return true;
}

void PutHeader(BYTE* c, const ImageShape& shape, LONG destX, LONG destY, LONG width, LONG height, LONG srcX,
               LONG srcY, DWORD srcWidth, DWORD rows, const BYTE* palette) {
  c[0] = kOpImage;
  c[1] = shape.byte1;
  c[2] = shape.byte2;
  c[3] = shape.byte3;
  GrPutU32(c + 4, shape.length);
  GrPutI32(c + 8, destX);
  GrPutI32(c + 12, destY);
  GrPutI32(c + 16, LONG(LONGLONG(destX) + width));
  GrPutI32(c + 20, LONG(LONGLONG(destY) + height));
  GrPutI32(c + 24, srcX);
  GrPutI32(c + 28, srcY);
  GrPutU32(c + 32, srcWidth);
  GrPutU32(c + 36, rows);
  GrPutI32(c + 40, destX);
  GrPutI32(c + 44, destY);
  GrPutI32(c + 48, width);
  GrPutI32(c + 52, height);
  if (shape.paletteBytes != 0) std::memcpy(c + kImageHeaderSize, palette, shape.paletteBytes);
}

// Source rows in sending order.
struct RowWalk {
  const BYTE* top;
  LONGLONG step;
  const BYTE* Row(DWORD i) const { return top + step * LONGLONG(i); }
};

// Grey level of a blue-green-red pixel, weighted as the eye sees brightness.
inline BYTE GreyOf(const BYTE* p) { return BYTE((p[2] * 306u + p[1] * 601u + p[0] * 117u) >> 10); }

inline uint64_t Load8(const BYTE* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Eight pixels (24 bytes) to eight grey bytes, each the weighted sum of its own pixel.
using GreyEightFn = void (*)(const BYTE* p, BYTE* out);

void GreyEightOneByOne(const BYTE* p, BYTE* out) {
  for (int i = 0; i < 8; ++i, p += 3) out[i] = GreyOf(p);
}

#if defined(__x86_64__) || defined(__i386__)
// The same sums four pixels to a register: each pixel's bytes spread into 16-bit lanes
// (blue, green, red, 0), multiplied and added in pairs into 32 bits, then the pairs added. Integer
// arithmetic throughout, so the bytes are those of GreyOf.
__attribute__((target("ssse3"))) void GreyEightSsse3(const BYTE* p, BYTE* out) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));       // pixels 0-3 in bytes 0-11
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));  // pixels 4-7 in bytes 4-15
  const __m128i weights = _mm_setr_epi16(117, 601, 306, 0, 117, 601, 306, 0);
  const __m128i spread01 = _mm_setr_epi8(0, -1, 1, -1, 2, -1, -1, -1, 3, -1, 4, -1, 5, -1, -1, -1);
  const __m128i spread23 = _mm_setr_epi8(6, -1, 7, -1, 8, -1, -1, -1, 9, -1, 10, -1, 11, -1, -1, -1);
  const __m128i spread45 = _mm_setr_epi8(4, -1, 5, -1, 6, -1, -1, -1, 7, -1, 8, -1, 9, -1, -1, -1);
  const __m128i spread67 = _mm_setr_epi8(10, -1, 11, -1, 12, -1, -1, -1, 13, -1, 14, -1, 15, -1, -1, -1);
  const __m128i s0123 = _mm_hadd_epi32(_mm_madd_epi16(_mm_shuffle_epi8(low, spread01), weights),
                                       _mm_madd_epi16(_mm_shuffle_epi8(low, spread23), weights));
  const __m128i s4567 = _mm_hadd_epi32(_mm_madd_epi16(_mm_shuffle_epi8(high, spread45), weights),
                                       _mm_madd_epi16(_mm_shuffle_epi8(high, spread67), weights));
  const __m128i words = _mm_packs_epi32(_mm_srli_epi32(s0123, 10), _mm_srli_epi32(s4567, 10));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
}

// Picked while the library loads, when the CPU's feature bits may not be read yet: read them first.
GreyEightFn PickGreyEight() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") ? GreyEightSsse3 : GreyEightOneByOne;
}
#else
GreyEightFn PickGreyEight() { return GreyEightOneByOne; }
#endif

const GreyEightFn g_greyEight = PickGreyEight();

// A band of a page is mostly white paper and runs of one colour (filled shapes). Eight white
// pixels are told by the AND of their 24 bytes and become 0xFF (the weights sum to 1024); eight
// that each repeat the pixel before them take that pixel's grey, told by comparing their 24 bytes
// with the same bytes one pixel back. Either run then goes on while each next 24 bytes are those
// same bytes again. Other pixels are weighed eight at a time, the row's last few one by one.
void GreyRow(const BYTE* source, DWORD width, DWORD rowBytes, BYTE* out) {
  constexpr uint64_t kWhite = ~uint64_t(0);
  DWORD x = 0;
  while (width - x >= 8) {
    const BYTE* p = source + size_t(x) * 3;
    const uint64_t a = Load8(p), b = Load8(p + 8), c = Load8(p + 16);
    BYTE level = 0;
    bool run = false;
    if ((a & b & c) == kWhite) {
      level = 0xFF;
      run = true;
    } else if (x != 0 && a == Load8(p - 3) && b == Load8(p + 5) && c == Load8(p + 13)) {
      level = out[x - 1];
      run = true;
    }
    if (!run) {
      g_greyEight(p, out + x);
      x += 8;
      continue;
    }
    DWORD end = x + 8;
    for (const BYTE* q = p + 24; width - end >= 8 && Load8(q) == a && Load8(q + 8) == b && Load8(q + 16) == c;
         q += 24) {
      end += 8;
    }
    std::memset(out + x, level, end - x);
    x = end;
  }
  for (const BYTE* p = source + size_t(x) * 3; x < width; ++x, p += 3) out[x] = GreyOf(p);
  std::fill(out + width, out + rowBytes, BYTE(0));
}

}  // namespace

BYTE* GrEmitImageWhole(CommandBuffer* buffer, LONG destX, LONG destY, LONG width, LONG height, LONG srcX,
                       LONG srcY, DWORD srcWidth, DWORD rows, DWORD formatWord, const BYTE* pixels,
                       const BYTE* palette, BOOL bottomUp) {
  ImageShape shape;
  if (buffer == nullptr || (pixels == nullptr && rows != 0)) return nullptr;
  if (!Shape(buffer, destX, destY, width, height, srcWidth, rows, formatWord, palette, false, &shape)) return nullptr;
  BYTE* c = GrReserveCommand(buffer, shape.length);
  if (c == nullptr) return nullptr;
  std::memset(c, 0, shape.headBytes);
  PutHeader(c, shape, destX, destY, width, height, srcX, srcY, srcWidth, rows, palette);
  // Rows follow the palette directly, wherever that leaves them.
  const RowWalk walk{pixels, bottomUp ? -LONGLONG(shape.rowBytes) : LONGLONG(shape.rowBytes)};
  BYTE* at = c + kImageHeaderSize + shape.paletteBytes;
  for (DWORD i = 0; i < rows; ++i, at += shape.rowBytes) std::memcpy(at, walk.Row(i), shape.rowBytes);
  std::fill(at, c + shape.length, BYTE(0));
  return c;
}

namespace {

// A row of the band being sent, read: painted white while it is in the cache (see BandRows). Only
// the band's next row in order, so that the whitened rows stay a run from its top.
inline void WhitenBandRow(Pdev* pdev, const BYTE* source) {
  if (pdev == nullptr) return;
  BandRows& send = pdev->bandSend;
  if (send.first == nullptr || send.whitened >= send.rows || source != send.first + LONGLONG(send.whitened) * send.rowBytes)
    return;
  std::memset(send.first + LONGLONG(send.whitened) * send.rowBytes, 0xFF,
              size_t(send.rowBytes < 0 ? -send.rowBytes : send.rowBytes));
  ++send.whitened;
}

// Whole-image mode: devices that must receive each image whole, rows as they are.
bool SendsWholeImages(const Pdev* pdev) {
  return pdev != nullptr && (pdev->printMethod == kPrintMethodWhole || pdev->apiUseFlag != 0 || pdev->hookPrint != 0 ||
                             pdev->printMethod7 != 0);
}

// The image command with its rows reserved in chunks of at most `chunkBytes` (0: one row a chunk).
BYTE* EmitInChunks(CommandBuffer* buffer, LONG destX, LONG destY, LONG width, LONG height, LONG srcX, LONG srcY,
                   DWORD srcWidth, DWORD rows, DWORD formatWord, const BYTE* pixels, const BYTE* palette,
                   BOOL bottomUp, bool grey, DWORD chunkBytes) {
  const Pdev* pdev = buffer->pdev;
  ImageShape shape;
  if (!Shape(buffer, destX, destY, width, height, srcWidth, rows, formatWord, palette, grey, &shape)) return nullptr;
  BYTE* c = GrReserveZeroed(buffer, shape.headBytes);
  if (c == nullptr) return nullptr;
  PutHeader(c, shape, destX, destY, width, height, srcX, srcY, srcWidth, rows, palette);

  const RowWalk walk{pixels, bottomUp ? -LONGLONG(shape.sourceRowBytes) : LONGLONG(shape.sourceRowBytes)};
  const DWORD rowBytes = shape.rowBytes;
  // A 1-bit image with palette has its rows start 2 bytes before a 4-byte boundary (behind the
  // 6-byte palette): the first 2 bytes of the first row fill the header's padding, and every chunk
  // carries each row from its third byte on plus the first 2 bytes of the next one, so chunks stay
  // whole multiples of 4.
  const bool shifted = shape.bitsPerPixel == 1 && shape.paletteBytes != 0;
  if (shifted && rows != 0) std::memcpy(c + kImageHeaderSize + shape.paletteBytes, walk.Row(0), 2);

  const DWORD rowsPerChunk = std::max<DWORD>(1, chunkBytes / rowBytes);
  for (DWORD first = 0; first < rows; first += rowsPerChunk) {
    const DWORD count = std::min(rowsPerChunk, rows - first);
    BYTE* at = GrReserveCommand(buffer, count * rowBytes);
    if (at == nullptr) {
      // The header promises rows that will not come: left in the stream, it would swallow the
      // commands behind it. Withdraw it while it is still here; once a flush has sent it the
      // stream is broken and the job cannot go on.
      if (!GrWithdrawCommand(buffer, c) && pdev != nullptr) buffer->pdev->stateFlags |= kPdevJobAborted;
      return nullptr;
    }
    for (DWORD i = first; i < first + count; ++i, at += rowBytes) {
      const BYTE* source = walk.Row(i);
      if (grey) {
        GreyRow(source, srcWidth, rowBytes, at);
      } else if (shifted) {
        std::memcpy(at, source + 2, rowBytes - 2);
        if (i + 1 < rows) {
          std::memcpy(at + rowBytes - 2, walk.Row(i + 1), 2);
        } else {
          at[rowBytes - 2] = at[rowBytes - 1] = 0;
        }
      } else {
        std::memcpy(at, source, rowBytes);
      }
      WhitenBandRow(buffer->pdev, source);
    }
  }
  return c;
}

}  // namespace

BYTE* GrEmitImage(CommandBuffer* buffer, LONG destX, LONG destY, LONG width, LONG height, LONG srcX, LONG srcY,
                  DWORD srcWidth, DWORD rows, DWORD formatWord, const BYTE* pixels, const BYTE* palette,
                  BOOL bottomUp) {
  if (buffer == nullptr || (pixels == nullptr && rows != 0)) return nullptr;
  if (SendsWholeImages(buffer->pdev)) {
    return GrEmitImageWhole(buffer, destX, destY, width, height, srcX, srcY, srcWidth, rows, formatWord, pixels,
                            palette, bottomUp);
  }
  return EmitInChunks(buffer, destX, destY, width, height, srcX, srcY, srcWidth, rows, formatWord, pixels, palette,
                      bottomUp, ConvertsToGrey(buffer->pdev, formatWord), kImageChunkBytes);
}

BYTE* GrWriteImageRowByRow(CommandBuffer* buffer, LONG destX, LONG destY, LONG width, LONG height, LONG srcX,
                           LONG srcY, DWORD srcWidth, DWORD rows, DWORD formatWord, const BYTE* pixels,
                           const BYTE* palette, BOOL bottomUp) {
  if (buffer == nullptr || (pixels == nullptr && rows != 0)) return nullptr;
  // The bytes GrEmitImage would have written: whole images keep their rows as they are.
  const bool grey = !SendsWholeImages(buffer->pdev) && ConvertsToGrey(buffer->pdev, formatWord);
  return EmitInChunks(buffer, destX, destY, width, height, srcX, srcY, srcWidth, rows, formatWord, pixels, palette,
                      bottomUp, grey, 0);
}
