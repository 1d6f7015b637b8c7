// Downloaded glyphs: bitmaps the printer keeps for the page, remembered in a per-page cache so
// that each glyph travels once and later uses name it by code; and the run-length coder of the
// bitmaps.
#include <bit>
#include <cstdint>
#include <cstring>

#include "encoder-private.h"
#include "pdev.h"
#include "text.h"
#include "text_math.h"
#include "wenx_encoder.h"

namespace {

constexpr BYTE kFlagGlyphIndex = 0x04;
constexpr BYTE kFlagCharacters = 0x08;
constexpr BYTE kFlagHeld = 0x40;
constexpr WORD kRaw = 0;
constexpr WORD kRunLength = 2;

BYTE GlyphFlags(const TextFontRecord* record) {
  return record->glyphIndexMode == 3 ? kFlagGlyphIndex : kFlagCharacters;
}

WORD Generation(const Pdev* pdev) { return WORD(pdev->glyphCacheGeneration); }

GLYPHBITS* GlyphBits(FONTOBJ* font, HGLYPH glyph) {
  GLYPHDATA* data = nullptr;
  if (FONTOBJ_cGetGlyphs(font, FO_GLYPHBITS, 1, &glyph, reinterpret_cast<PVOID*>(&data)) != 1 || data == nullptr) {
    return nullptr;
  }
  return data->gdf.pgb;
}

bool IsBlank(const GLYPHBITS* bits) { return bits->sizlBitmap.cx <= 0 || bits->sizlBitmap.cy <= 0; }

// A glyph's bitmap ready for a command: coded when that is smaller, else raw.
struct GlyphData {
  const BYTE* buffer = nullptr;  // `padded` bytes: a pool block, or a memo entry's copy
  DWORD padded = 0;
  DWORD length = 0;
  WORD compression = kRaw;
  bool pooled = false;  // the buffer is a pool block of its own, freed by ReleaseGlyphData
};

void ReleaseGlyphData(Pdev* pdev, GlyphData* data) {
  if (data->pooled) GrPoolFree(pdev->pool, const_cast<BYTE*>(data->buffer));
  data->buffer = nullptr;
  data->pooled = false;
}

// The same glyph bitmaps come back on every page, where the page's glyph cache is empty again, and
// coding them is the costliest step of text: the coded form of each bitmap is remembered for the
// device's life, found by the bitmap's own bytes (never by a pointer the engine may reuse).
struct GlyphMemoEntry {
  GlyphMemoEntry* next;
  ULONGLONG hash;
  LONG cx;
  LONG cy;
  DWORD raw;  // bitmap bytes, kept behind the record, followed by the `padded` coded bytes
  DWORD padded;
  DWORD length;
  WORD compression;
  const BYTE* Bitmap() const { return reinterpret_cast<const BYTE*>(this + 1); }
  BYTE* Coded() { return reinterpret_cast<BYTE*>(this + 1) + raw; }
};

constexpr DWORD kGlyphMemoBuckets = 256;
// Beyond this many bytes a device remembers no more bitmaps; those go on being coded each time.
constexpr SIZE_T kGlyphMemoLimit = SIZE_T(4) << 20;

}  // namespace

struct GlyphCodeMemo {
  GlyphMemoEntry* buckets[kGlyphMemoBuckets];
  SIZE_T bytes;
};

namespace {

// Four independent lanes, so the multiplications overlap.
ULONGLONG BitmapHash(const BYTE* bytes, SIZE_T n) {
  constexpr ULONGLONG kMul = 0xFF51AFD7ED558CCDull;
  ULONGLONG lane[4] = {0x9E3779B97F4A7C15ull ^ n, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
  SIZE_T i = 0;
  for (; i + 32 <= n; i += 32) {
    for (int k = 0; k < 4; ++k) {
      ULONGLONG word;
      std::memcpy(&word, bytes + i + 8 * k, 8);
      lane[k] = (lane[k] ^ word) * kMul;
      lane[k] ^= lane[k] >> 29;
    }
  }
  ULONGLONG h = lane[0] ^ (lane[1] * 3) ^ (lane[2] * 5) ^ (lane[3] * 7);
  for (; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
  return h ^ (h >> 31);
}

GlyphMemoEntry* FindMemo(const Pdev* pdev, ULONGLONG hash, const GLYPHBITS* bits, SIZE_T raw) {
  if (pdev->glyphMemo == nullptr) return nullptr;
  for (GlyphMemoEntry* e = pdev->glyphMemo->buckets[hash % kGlyphMemoBuckets]; e != nullptr; e = e->next) {
    if (e->hash == hash && e->cx == bits->sizlBitmap.cx && e->cy == bits->sizlBitmap.cy && e->raw == raw &&
        std::memcmp(e->Bitmap(), bits->aj, raw) == 0) {
      return e;
    }
  }
  return nullptr;
}

// A new entry for the bitmap, its coded bytes still to be written; null when the memo is full or
// memory is short (the caller then codes into a block of its own).
GlyphMemoEntry* AddMemo(Pdev* pdev, ULONGLONG hash, const GLYPHBITS* bits, SIZE_T raw, SIZE_T padded) {
  if (pdev->glyphMemo == nullptr) {
    auto* memo = static_cast<GlyphCodeMemo*>(GrPoolAlloc(pdev->pool, sizeof(GlyphCodeMemo)));
    if (memo == nullptr) return nullptr;
    std::memset(memo, 0, sizeof(GlyphCodeMemo));
    pdev->glyphMemo = memo;
  }
  GlyphCodeMemo* memo = pdev->glyphMemo;
  const SIZE_T size = sizeof(GlyphMemoEntry) + raw + padded;
  if (memo->bytes + size > kGlyphMemoLimit) return nullptr;
  auto* entry = static_cast<GlyphMemoEntry*>(GrPoolAlloc(pdev->pool, size));
  if (entry == nullptr) return nullptr;
  *entry = GlyphMemoEntry{memo->buckets[hash % kGlyphMemoBuckets], hash, bits->sizlBitmap.cx, bits->sizlBitmap.cy,
                          DWORD(raw), DWORD(padded), 0, kRaw};
  std::memcpy(entry + 1, bits->aj, raw);
  memo->buckets[hash % kGlyphMemoBuckets] = entry;
  memo->bytes += size;
  return entry;
}

// Codes `bits` into `buffer` (`padded` bytes): the coded form when it fits, else the raw bytes.
void CodeGlyph(Pdev* pdev, const GLYPHBITS* bits, SIZE_T raw, SIZE_T padded, SIZE_T bytesPerRow, BYTE* buffer,
               DWORD* length, WORD* compression) {
  std::memset(buffer, 0, padded);
  const LONG coded =
      GrCompressGlyphBitmap(pdev, bits->aj, buffer, padded, ULONG(bits->sizlBitmap.cy), ULONG(bytesPerRow));
  if (coded > 0) {
    *length = DWORD(coded);
    *compression = kRunLength;
  } else {
    std::memcpy(buffer, bits->aj, raw);
    *length = DWORD(raw);
    *compression = kRaw;
  }
}

// False when the buffer cannot be had or the bitmap is too large for a command.
bool PrepareGlyphData(Pdev* pdev, const GLYPHBITS* bits, GlyphData* out) {
  const ULONGLONG bytesPerRow = (ULONGLONG(bits->sizlBitmap.cx) + 7) / 8;
  const ULONGLONG raw = bytesPerRow * ULONGLONG(bits->sizlBitmap.cy);
  const ULONGLONG padded = GrAlign4(raw);
  if (!GrFitsU32(padded + 64)) return false;
  const ULONGLONG hash = BitmapHash(bits->aj, SIZE_T(raw));
  GlyphMemoEntry* entry = FindMemo(pdev, hash, bits, SIZE_T(raw));
  if (entry == nullptr) {
    entry = AddMemo(pdev, hash, bits, SIZE_T(raw), SIZE_T(padded));
    if (entry != nullptr) {
      CodeGlyph(pdev, bits, SIZE_T(raw), SIZE_T(padded), SIZE_T(bytesPerRow), entry->Coded(), &entry->length,
                &entry->compression);
    }
  }
  if (entry != nullptr) {
    *out = GlyphData{entry->Coded(), entry->padded, entry->length, entry->compression, false};
    return true;
  }
  auto* buffer = static_cast<BYTE*>(GrPoolAlloc(pdev->pool, SIZE_T(padded)));
  if (buffer == nullptr) return false;
  out->buffer = buffer;
  out->padded = DWORD(padded);
  out->pooled = true;
  CodeGlyph(pdev, bits, SIZE_T(raw), SIZE_T(padded), SIZE_T(bytesPerRow), buffer, &out->length, &out->compression);
  return true;
}

bool WriteByte(BYTE* destination, SIZE_T capacity, SIZE_T* at, BYTE value) {
  if (*at >= capacity) return false;
  destination[(*at)++] = value;
  return true;
}

// A count beyond what its token holds goes on in bytes of 255 and a last byte for the rest. When
// the destination runs out, as many bytes as fit are written, as a byte-by-byte writer would.
bool WriteExtension(BYTE* destination, SIZE_T capacity, SIZE_T* at, SIZE_T value, SIZE_T limit) {
  if (value < limit) return true;
  const SIZE_T rest = value - limit;
  const SIZE_T full = rest / 255;
  const SIZE_T room = capacity - *at;
  if (full >= room) {
    std::memset(destination + *at, 255, room);
    *at = capacity;
    return false;
  }
  std::memset(destination + *at, 255, full);
  *at += full;
  destination[(*at)++] = BYTE(rest % 255);
  return true;
}

bool WriteToken(BYTE* destination, SIZE_T capacity, SIZE_T* at, bool repeat, SIZE_T zeros, SIZE_T count) {
  const BYTE header = BYTE((repeat ? 0x80 : 0) | ((zeros < 15 ? zeros : 15) << 3) | (count < 7 ? count : 7));
  return WriteByte(destination, capacity, at, header) && WriteExtension(destination, capacity, at, zeros, 15) &&
         WriteExtension(destination, capacity, at, count, 7);
}

// How many of the `n` bytes at `p` equal `v`. Glyph bitmaps are mostly long runs of blank or
// repeated rows, so eight bytes are compared at a time.
SIZE_T RunOf(const BYTE* p, SIZE_T n, BYTE v) {
  SIZE_T i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t pattern = 0x0101010101010101ull * v;
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      if (const uint64_t differ = word ^ pattern; differ != 0) return i + SIZE_T(std::countr_zero(differ) / 8);
    }
  }
  while (i < n && p[i] == v) ++i;
  return i;
}

// Where a literal that starts before `j` must end: at a zero byte, or where four equal bytes (or
// three followed by a zero) begin, which a repeat token carries better.
SIZE_T LiteralEnd(const BYTE* s, SIZE_T length, SIZE_T j) {
  for (; j < length; ++j) {
    const BYTE c = s[j];
    if (c == 0) break;
    if (j + 3 < length && c == s[j + 1] && c == s[j + 2] && (s[j + 3] == c || s[j + 3] == 0)) break;
  }
  return j;
}

}  // namespace

LONG GrCompressGlyph(const BYTE* source, SIZE_T length, BYTE* destination, SIZE_T capacity) {
  if ((source == nullptr && length != 0) || (destination == nullptr && capacity != 0)) return -1;
  SIZE_T pos = 0;
  SIZE_T at = 0;
  while (pos < length) {
    const SIZE_T zeros = RunOf(source + pos, length - pos, 0);
    pos += zeros;
    if (pos == length) break;  // trailing zeros are implied
    const BYTE v = source[pos];
    const SIZE_T same = RunOf(source + pos + 1, length - pos - 1, v);
    if (same >= 2) {
      if (!WriteToken(destination, capacity, &at, true, zeros, same - 1) ||
          !WriteByte(destination, capacity, &at, v)) {
        return -1;
      }
      pos += same + 1;
      continue;
    }
    const SIZE_T end = LiteralEnd(source, length, pos + 1);
    const SIZE_T n = end - pos;
    if (!WriteToken(destination, capacity, &at, false, zeros, n - 1) || n > capacity - at) return -1;
    std::memcpy(destination + at, source + pos, n);
    at += n;
    pos = end;
  }
  return at > 0x7FFFFFFF ? -1 : LONG(at);
}

LONG GrCompressGlyphBitmap(Pdev* /*pdev*/, const BYTE* bitmap, BYTE* destination, SIZE_T capacity, ULONG rows,
                           ULONG bytesPerRow) {
  const LONG coded = GrCompressGlyph(bitmap, SIZE_T(rows) * bytesPerRow, destination, capacity);
  return coded < 0 ? 0 : coded;
}

ULONG GrGlyphHash(const Pdev* /*pdev*/, ULONG identity, WORD generation, WORD code) {
  return (DWORD(identity) + DWORD(generation) + DWORD(code)) % kGlyphCacheBuckets;
}

bool GrFindCachedGlyph(const Pdev* pdev, ULONG chain, ULONG identity, WORD generation, WORD code, BYTE mode) {
  if (pdev == nullptr || chain >= kGlyphCacheBuckets) return false;
  for (const GlyphCacheEntry* e = pdev->glyphCache[chain]; e != nullptr; e = e->next) {
    if (e->identity == identity && e->generation == generation && e->code == code && e->glyphIndexMode == mode) {
      return true;
    }
  }
  return false;
}

GlyphCacheEntry* GrAddCachedGlyph(Pdev* pdev, ULONG chain, ULONG identity, WORD generation, WORD code, BYTE mode) {
  if (pdev == nullptr || chain >= kGlyphCacheBuckets) return nullptr;
  auto* entry = static_cast<GlyphCacheEntry*>(GrPoolAlloc(pdev->pool, sizeof(GlyphCacheEntry)));
  if (entry == nullptr) return nullptr;
  *entry = GlyphCacheEntry{identity, generation, code, nullptr, mode};
  GlyphCacheEntry** link = &pdev->glyphCache[chain];
  while (*link != nullptr) link = &(*link)->next;
  *link = entry;
  return entry;
}

void GrClearGlyphCache(Pdev* pdev) {
  if (pdev == nullptr) return;
  for (GlyphCacheEntry*& head : pdev->glyphCache) {
    while (head != nullptr) {
      GlyphCacheEntry* next = head->next;
      GrPoolFree(pdev->pool, head);
      head = next;
    }
  }
  pdev->glyphCacheGeneration = SHORT(WORD(pdev->glyphCacheGeneration) + 1);
}

int GrSendGlyphsSingly(Pdev* pdev, FONTOBJ* font, STROBJ* string, const TextMetrics* /*metrics*/, LONG ascent,
                       LONG /*descent*/, BOOL useCache, const TextFontRecord* record) {
  const BYTE flags = GlyphFlags(record);
  const LONG e = record->escapement;
  const LONG shiftX = LONG((LONGLONG(ascent) * GrSin(e)) >> 14);
  const LONG shiftY = LONG((LONGLONG(ascent) * GrCos(e)) >> 14);
  return GrForEachGlyph(string, [&](ULONG i, const GLYPHPOS& pos) {
    const GLYPHBITS* bits = GlyphBits(font, pos.hg);
    // A glyph the engine cannot give, or one without ink, draws nothing and is not remembered.
    if (bits == nullptr || IsBlank(bits)) return true;
    const LONG ox = pos.ptl.x + bits->ptlOrigin.x;
    const LONG oy = pos.ptl.y + bits->ptlOrigin.y;
    const RECTL box{ox, oy, ox + bits->sizlBitmap.cx, oy + bits->sizlBitmap.cy};
    const LONG cellX = pos.ptl.x - shiftX;
    const LONG cellY = pos.ptl.y - shiftY;
    const WORD code = GrGlyphCode(string, i, pos.hg);
    const WORD generation = Generation(pdev);
    const ULONG chain = GrGlyphHash(pdev, font->iUniq, generation, code);
    const DWORD cx = DWORD(bits->sizlBitmap.cx);
    const DWORD cy = DWORD(bits->sizlBitmap.cy);
    if (useCache && GrFindCachedGlyph(pdev, chain, font->iUniq, generation, code, record->glyphIndexMode)) {
      return GrEmitGlyph(&pdev->commands, TRUE, &box, BYTE(flags | kFlagHeld), code, cellX, cellY, ox, oy, cx, cy,
                         nullptr, 0, 0, kRaw) != nullptr;
    }
    GlyphData data;
    if (!PrepareGlyphData(pdev, bits, &data)) {
      GrClearGlyphCache(pdev);
      if (!PrepareGlyphData(pdev, bits, &data)) return false;
    }
    const bool written = GrEmitGlyph(&pdev->commands, useCache, &box, flags, code, cellX, cellY, ox, oy, cx, cy,
                                     data.buffer, data.length, GrAlign4(data.length), data.compression) != nullptr;
    ReleaseGlyphData(pdev, &data);
    if (!written) return false;
    // The cache was perhaps cleared above: the key takes the current generation.
    if (useCache) {
      const WORD now = Generation(pdev);
      if (GrAddCachedGlyph(pdev, GrGlyphHash(pdev, font->iUniq, now, code), font->iUniq, now, code,
                           record->glyphIndexMode) == nullptr) {
        GrClearGlyphCache(pdev);
      }
    }
    return true;
  }) ? 1 : 0;
}

int GrDownloadMissingGlyphs(Pdev* pdev, FONTOBJ* font, STROBJ* string, const TextMetrics* /*metrics*/,
                            LONG /*ascent*/, LONG /*descent*/, const TextFontRecord* record) {
  const BYTE flags = GlyphFlags(record);
  return GrForEachGlyph(string, [&](ULONG i, const GLYPHPOS& pos) {
    const GLYPHBITS* bits = GlyphBits(font, pos.hg);
    if (bits == nullptr) return true;
    const WORD code = GrGlyphCode(string, i, pos.hg);
    const WORD generation = Generation(pdev);
    const ULONG chain = GrGlyphHash(pdev, font->iUniq, generation, code);
    if (GrFindCachedGlyph(pdev, chain, font->iUniq, generation, code, record->glyphIndexMode)) return true;
    // A blank glyph needs no definition: the printer draws nothing for its code.
    if (!IsBlank(bits)) {
      GlyphData data;
      if (!PrepareGlyphData(pdev, bits, &data)) return false;
      const bool written = GrEmitGlyphDefinition(&pdev->commands, flags, code, DWORD(bits->sizlBitmap.cx),
                                                 DWORD(bits->sizlBitmap.cy), data.buffer, GrAlign4(data.length), data.length,
                                                 data.compression) != nullptr;
      ReleaseGlyphData(pdev, &data);
      // Only a glyph the printer received may be named later.
      if (!written) return false;
    }
    return GrAddCachedGlyph(pdev, chain, font->iUniq, generation, code, record->glyphIndexMode) != nullptr;
  }) ? 1 : 0;
}

int GrSendGlyphRun(Pdev* pdev, FONTOBJ* font, STROBJ* string, const TextMetrics* metrics, LONG ascent, LONG descent,
                   const TextFontRecord* record) {
  if (!GrDownloadMissingGlyphs(pdev, font, string, metrics, ascent, descent, record)) {
    GrClearGlyphCache(pdev);
    return GrSendGlyphsSingly(pdev, font, string, metrics, ascent, descent, FALSE, record);
  }
  const SIZE_T count = string->cGlyphs;
  if (count == 0) return 1;
  if (count > 0xFFFF) return GrSendGlyphsSingly(pdev, font, string, metrics, ascent, descent, TRUE, record);
  auto* entries = static_cast<GlyphRunEntry*>(GrPoolAlloc(pdev->pool, GrAlign4(count * sizeof(GlyphRunEntry))));
  if (entries == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  std::memset(entries, 0, count * sizeof(GlyphRunEntry));
  const bool fixedPitch = GrIsFixedPitch(string);
  POINTL first{};
  POINTL start{};
  POINTL previous{};
  bool fits = true;
  GrForEachGlyph(string, [&](ULONG i, const GLYPHPOS& pos) {
    if (i == 0) first = pos.ptl;
    entries[i].code = GrGlyphCode(string, i, pos.hg);
    const GLYPHBITS* bits = GlyphBits(font, pos.hg);
    if (bits == nullptr) {
      if (i == 0) start = previous = POINTL{string->rclBkGround.left, string->rclBkGround.top};
      return true;
    }
    const POINTL at = fixedPitch ? GrFixedPitchPosition(string, first, i) : pos.ptl;
    const POINTL p{at.x + bits->ptlOrigin.x, at.y + bits->ptlOrigin.y};
    if (i == 0) {
      start = p;
    } else {
      const LONGLONG dx = LONGLONG(p.x) - previous.x;
      const LONGLONG dy = LONGLONG(p.y) - previous.y;
      if (!GrFitsI16(dx) || !GrFitsI16(dy)) fits = false;
      entries[i].dx = SHORT(dx);
      entries[i].dy = SHORT(dy);
    }
    previous = p;
    return fits;
  });
  int result = 0;
  if (!fits) {
    // An offset beyond 16 bits would misplace every later glyph: the glyphs go singly instead.
    result = GrSendGlyphsSingly(pdev, font, string, metrics, ascent, descent, TRUE, record);
  } else {
    result = GrEmitGlyphRun(&pdev->commands, &string->rclBkGround, GlyphFlags(record), start.x, start.y, entries,
                            DWORD(count)) != nullptr
                 ? 1
                 : 0;
  }
  GrPoolFree(pdev->pool, entries);
  return result;
}

int GrSendDownloadedText(Pdev* pdev, FONTOBJ* font, STROBJ* string, const TextMetrics* metrics, LONG ascent,
                         LONG descent, const XFORML* m, const TextFontRecord* record) {
  if (GrIsEudcName(record->familyName) || GrIsEudcName(record->faceName) || GrIsMirroredTransform(m)) {
    return GrSendGlyphsSingly(pdev, font, string, metrics, ascent, descent, FALSE, record);
  }
  if (record->escapement != 0 || (string->flAccel & SO_VERTICAL) != 0) {
    return GrSendGlyphsSingly(pdev, font, string, metrics, ascent, descent, TRUE, record);
  }
  return GrSendGlyphRun(pdev, font, string, metrics, ascent, descent, record);
}
