// Small pictures with exact pixels for the picture tests, written as fixture resource libraries.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "uires.h"
#include "winplat/resource_carrier.h"

namespace picture_fixtures {

// A packed DIB of `bits` (4, 8 or 24) per pixel from rows of palette indices (top-down). For 24
// bits the indices pick colours of `table`. The colour table has exactly table.size() entries
// padded to 2^bits for 4 and 8 bits.
inline std::vector<BYTE> Dib(WORD bits, const std::vector<COLORREF>& table, const std::vector<std::vector<BYTE>>& rows) {
  const int height = int(rows.size()), width = int(rows[0].size());
  const DWORD entries = bits <= 8 ? (1u << bits) : 0;
  const DWORD stride = (DWORD(width) * bits + 31) / 32 * 4;
  const size_t at = 40 + 4 * entries;
  std::vector<BYTE> out(at + size_t(stride) * height, 0);
  auto put32 = [&](size_t o, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[o + i] = BYTE(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, DWORD(width));
  put32(8, DWORD(height));
  out[12] = 1;
  out[14] = BYTE(bits);
  for (DWORD i = 0; i < entries && i < table.size(); ++i) {
    out[40 + 4 * i] = GetBValue(table[i]);
    out[41 + 4 * i] = GetGValue(table[i]);
    out[42 + 4 * i] = GetRValue(table[i]);
  }
  for (int y = 0; y < height; ++y) {
    BYTE* row = out.data() + at + size_t(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const BYTE v = rows[y][x];
      if (bits == 8) {
        row[x] = v;
      } else if (bits == 4) {
        row[x / 2] |= x % 2 == 0 ? BYTE(v << 4) : v;
      } else {
        row[3 * x] = GetBValue(table[v]);
        row[3 * x + 1] = GetGValue(table[v]);
        row[3 * x + 2] = GetRValue(table[v]);
      }
    }
  }
  return out;
}

// A picture of one colour.
inline std::vector<BYTE> Plain(COLORREF colour, int width = 2, int height = 2) {
  return Dib(24, {colour}, std::vector<std::vector<BYTE>>(height, std::vector<BYTE>(width, 0)));
}

inline UiresResource Bitmap(WORD id, std::vector<BYTE> dib) { return {RT_BITMAP_ID, id, 0, std::move(dib)}; }

// A 32 x 32 icon (24-bit image, AND mask) that draws `colour` in the eight rows from `bandTop`
// (rows 8-15 unless told) and leaves every other pixel transparent: its image `imageId` and its
// group `groupId`. Icons of one library need images of their own.
inline std::vector<UiresResource> BandIcon(WORD groupId, COLORREF colour, int bandTop = 8, WORD imageId = 1) {
  constexpr int kSide = 32;
  std::vector<BYTE> image(40 + kSide * kSide * 3 + kSide * 4, 0);
  auto put32 = [&](size_t o, uint32_t v) {
    for (int i = 0; i < 4; ++i) image[o + i] = BYTE(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, kSide);
  put32(8, kSide * 2);
  image[12] = 1;
  image[14] = 24;
  for (int y = 0; y < kSide; ++y) {  // y top-down; rows stored bottom-up
    const bool band = y >= bandTop && y < bandTop + 8;
    BYTE* xorRow = image.data() + 40 + size_t(kSide - 1 - y) * kSide * 3;
    BYTE* andRow = image.data() + 40 + kSide * kSide * 3 + size_t(kSide - 1 - y) * 4;
    for (int x = 0; x < kSide; ++x) {
      if (band) {
        xorRow[3 * x] = GetBValue(colour);
        xorRow[3 * x + 1] = GetGValue(colour);
        xorRow[3 * x + 2] = GetRValue(colour);
      }
    }
    for (int b = 0; b < 4; ++b) andRow[b] = band ? 0x00 : 0xFF;
  }
  std::vector<BYTE> group = {0, 0, 1, 0, 1, 0,  // reserved, type icon, one image
                             kSide, kSide, 0, 0, 1, 0, 24, 0};
  const DWORD size = DWORD(image.size());
  for (int i = 0; i < 4; ++i) group.push_back(BYTE(size >> (8 * i)));
  group.push_back(BYTE(imageId));
  group.push_back(BYTE(imageId >> 8));
  return {{RT_ICON_ID, imageId, 0, image}, {RT_GROUP_ICON_ID, groupId, 0, group}};
}

}  // namespace picture_fixtures
