// The image command (32): header, palette and pixel rows, sent whole or in chunks of rows.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "db/print_methods.h"
#include "encoder-private.h"
#include "pdev.h"
#include "wenx_encoder.h"

namespace {

constexpr DWORD kImageHeaderSize = 56;
constexpr DWORD kImageChunkBytes = 0x100000;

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
void GreyRowByRuns(const BYTE* source, DWORD width, BYTE* out) {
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
}

// The caller whitens a row's padding.
using GreyRowFn = GrGreyRowFn;

void GreyRowPlain(const BYTE* source, DWORD width, BYTE* out, BYTE* whiten) {
  GreyRowByRuns(source, width, out);
  if (whiten != nullptr) std::memset(whiten, 0xFF, size_t(width) * 3);
}

#if defined(__x86_64__)
// Sixteen pixels (48 bytes) a step. Each pixel's blue and green land in one pair of 16-bit lanes
// and its red beside a zero in another, so two multiply-adds and an add give the same integer sum
// as GreyOf, shifted and narrowed to bytes. No runs are looked for: weighing sixteen pixels costs
// less than telling where a run ends. A step that is white already is neither weighed nor, when
// whitening, written back (its memory stays clean). The whitening of a stretch of up to 64 steps
// follows its reading, rather than each step's store preceding the next step's load over the same
// 64 bytes, which would make the load wait for the store.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void GreyRowAvx512(const BYTE* source, DWORD width, BYTE* out,
                                                                         BYTE* whiten) {
  alignas(64) BYTE blueGreen[64], red[64];
  for (int i = 0; i < 16; ++i) {
    blueGreen[4 * i] = BYTE(3 * i), blueGreen[4 * i + 1] = 0, blueGreen[4 * i + 2] = BYTE(3 * i + 1), blueGreen[4 * i + 3] = 0;
    red[4 * i] = BYTE(3 * i + 2), red[4 * i + 1] = red[4 * i + 2] = red[4 * i + 3] = 0;
  }
  const __m512i pickBlueGreen = _mm512_load_si512(blueGreen);
  const __m512i pickRed = _mm512_load_si512(red);
  constexpr __mmask64 kLowBytes = 0x5555555555555555ull;  // the low byte of each 16-bit lane
  constexpr __mmask64 kRedBytes = 0x1111111111111111ull;  // the low byte of each 32-bit lane
  constexpr __mmask64 kStep = (__mmask64(1) << 48) - 1;
  // Masked forms throughout: the unmasked ones leave GCC 12 warning of an undefined operand.
  constexpr __mmask16 kAll = 0xFFFF;
  const __m512i blueGreenWeights = _mm512_set1_epi32(117 | (601 << 16));
  const __m512i redWeights = _mm512_set1_epi32(306);
  const __m512i white = _mm512_set1_epi8(char(0xFF));
  const DWORD steps = width / 16;
  for (DWORD first = 0; first < steps; first += 64) {
    const DWORD count = std::min<DWORD>(64, steps - first);
    uint64_t drawn = 0;  // the steps of this stretch that were not white
    for (DWORD step = 0; step < count; ++step) {
      const DWORD x = (first + step) * 16;
      const BYTE* p = source + size_t(x) * 3;
      // A whole 64-byte load where the row goes on that far; the row's last step takes its 48.
      const __m512i pixels = x + 22 <= width ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(kStep, p);
      if (_mm512_mask_cmpneq_epi8_mask(kStep, pixels, white) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_set1_epi8(char(0xFF)));
        continue;
      }
      drawn |= uint64_t(1) << step;
      const __m512i bg = _mm512_maskz_permutexvar_epi8(kLowBytes, pickBlueGreen, pixels);
      const __m512i r = _mm512_maskz_permutexvar_epi8(kRedBytes, pickRed, pixels);
      const __m512i sum = _mm512_add_epi32(_mm512_madd_epi16(bg, blueGreenWeights), _mm512_madd_epi16(r, redWeights));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm512_maskz_cvtepi32_epi8(kAll, _mm512_maskz_srli_epi32(kAll, sum, 10)));
    }
    if (whiten == nullptr) continue;
    for (; drawn != 0; drawn &= drawn - 1) {
      BYTE* q = whiten + size_t(first + DWORD(__builtin_ctzll(drawn))) * 48;
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), _mm256_set1_epi8(char(0xFF)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(q + 32), _mm_set1_epi8(char(0xFF)));
    }
  }
  const DWORD x = steps * 16;
  for (DWORD i = x; i < width; ++i) out[i] = GreyOf(source + size_t(i) * 3);
  if (whiten != nullptr) std::memset(whiten + size_t(x) * 3, 0xFF, size_t(width - x) * 3);
}
#endif

#if defined(__x86_64__)
// The same in eight-pixel steps for processors without AVX-512: the step's first four pixels in
// the low 128 bits, the next four in the high, both spread by one in-lane shuffle each. A step
// is read as 28 bytes, so the row's last pixels (fewer than ten) go one by one.
__attribute__((target("avx2"))) void GreyRowAvx2(const BYTE* source, DWORD width, BYTE* out, BYTE* whiten) {
  const __m256i pickBlueGreen = _mm256_setr_epi8(0, -1, 1, -1, 3, -1, 4, -1, 6, -1, 7, -1, 9, -1, 10, -1,  //
                                                 0, -1, 1, -1, 3, -1, 4, -1, 6, -1, 7, -1, 9, -1, 10, -1);
  const __m256i pickRed = _mm256_setr_epi8(2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1,  //
                                           2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1);
  const __m256i blueGreenWeights = _mm256_set1_epi32(117 | (601 << 16));
  const __m256i redWeights = _mm256_set1_epi32(306);
  constexpr uint64_t kWhite = ~uint64_t(0);
  const DWORD steps = width >= 10 ? (width - 2) / 8 : 0;
  for (DWORD first = 0; first < steps; first += 64) {
    const DWORD count = std::min<DWORD>(64, steps - first);
    uint64_t drawn = 0;
    for (DWORD step = 0; step < count; ++step) {
      const DWORD x = (first + step) * 8;
      const BYTE* p = source + size_t(x) * 3;
      if ((Load8(p) & Load8(p + 8) & Load8(p + 16)) == kWhite) {
        std::memset(out + x, 0xFF, 8);
        continue;
      }
      drawn |= uint64_t(1) << step;
      const __m256i pixels = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)), 1);
      const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(pixels, pickBlueGreen), blueGreenWeights),
                                           _mm256_madd_epi16(_mm256_shuffle_epi8(pixels, pickRed), redWeights));
      const __m256i words = _mm256_packus_epi32(_mm256_srli_epi32(sum, 10), _mm256_srli_epi32(sum, 10));
      const __m256i bytes = _mm256_packus_epi16(words, words);
      const uint32_t low = uint32_t(_mm_cvtsi128_si32(_mm256_castsi256_si128(bytes)));
      const uint32_t high = uint32_t(_mm_cvtsi128_si32(_mm256_extracti128_si256(bytes, 1)));
      std::memcpy(out + x, &low, 4);
      std::memcpy(out + x + 4, &high, 4);
    }
    if (whiten == nullptr) continue;
    for (; drawn != 0; drawn &= drawn - 1) std::memset(whiten + size_t(first + DWORD(__builtin_ctzll(drawn))) * 24, 0xFF, 24);
  }
  const DWORD x = steps * 8;
  for (DWORD i = x; i < width; ++i) out[i] = GreyOf(source + size_t(i) * 3);
  if (whiten != nullptr) std::memset(whiten + size_t(x) * 3, 0xFF, size_t(width - x) * 3);
}

bool HasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
}

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

GreyRowFn PickGreyRow() {
#if defined(__x86_64__)
  if (HasAvx512()) return GreyRowAvx512;
  if (HasAvx2()) return GreyRowAvx2;
#endif
  return GreyRowPlain;
}

const GreyRowFn g_greyRow = PickGreyRow();

}  // namespace

size_t GrGreyRowWays(GrGreyRowFn* ways, size_t most) {
  std::vector<GrGreyRowFn> all{g_greyRow};
#if defined(__x86_64__)
  if (HasAvx2()) all.push_back(GreyRowAvx2);
#endif
  all.push_back(GreyRowPlain);
  size_t count = 0;
  for (GrGreyRowFn way : all) {
    if (count < most && std::find(ways, ways + count, way) == ways + count) ways[count++] = way;
  }
  return count;
}

namespace {

// One source row to grey, the row's padding as zeros.
void GreyRow(const BYTE* source, DWORD width, DWORD rowBytes, BYTE* out, BYTE* whiten) {
  g_greyRow(source, width, out, whiten);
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

// A row of the band being sent is painted white once it has been read, while it is in the cache
// (see BandRows); only the band's next row in order, so that the whitened rows stay a run from its
// top. The row to whiten (the one at `source`), or null.
inline BYTE* BandRowToWhiten(Pdev* pdev, const BYTE* source) {
  if (pdev == nullptr) return nullptr;
  const BandRows& send = pdev->bandSend;
  if (send.first == nullptr || send.whitened >= send.rows || source != send.first + LONGLONG(send.whitened) * send.rowBytes)
    return nullptr;
  return send.first + LONGLONG(send.whitened) * send.rowBytes;
}

// Paints white the bytes of the band row `row` from `from` on, and counts the row whitened.
inline void FinishBandRow(Pdev* pdev, BYTE* row, size_t from) {
  BandRows& send = pdev->bandSend;
  const size_t bytes = size_t(send.rowBytes < 0 ? -send.rowBytes : send.rowBytes);
  if (from < bytes) std::memset(row + from, 0xFF, bytes - from);
  ++send.whitened;
}

// Whole-image mode: devices that must receive each image whole, rows as they are.
bool SendsWholeImages(const Pdev* pdev) {
  return pdev != nullptr && (pdev->printMethod == kPrintMethodMerge || pdev->apiUseFlag != 0 || pdev->hookPrint != 0 ||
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
      BYTE* whiten = BandRowToWhiten(buffer->pdev, source);
      if (grey) {
        // The band's own row is read and whitened in one pass; any other source is only read.
        GreyRow(source, srcWidth, rowBytes, at, whiten);
        if (whiten != nullptr) FinishBandRow(buffer->pdev, whiten, size_t(srcWidth) * 3);
        continue;
      }
      if (shifted) {
        std::memcpy(at, source + 2, rowBytes - 2);
        if (i + 1 < rows) {
          std::memcpy(at + rowBytes - 2, walk.Row(i + 1), 2);
        } else {
          at[rowBytes - 2] = at[rowBytes - 1] = 0;
        }
      } else {
        std::memcpy(at, source, rowBytes);
      }
      if (whiten != nullptr) FinishBandRow(buffer->pdev, whiten, 0);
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
