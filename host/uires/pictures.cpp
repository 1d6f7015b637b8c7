// Placeholder pictures of our own for the two resource libraries of the printer interface.
//
// None of them is a picture of the product: each says so with a visible label ("PH" and its id),
// and shows a pattern and colours drawn from its id, inside a frame inset by one pixel so that its
// corners keep the background. Most are 8-bit pictures on the key colour 0x3300CC; 7001-7006 are
// 4-bit pictures on white (their bottom-left pixel, so white is their transparent colour), and
// 7445-7452 are 24-bit pictures (no key colour). Each has the size of its row in the layout table.
// A picture that its layout row marks as a composition's base (flag 0x2) is drawn opaque, so its
// ground is white rather than the key colour.
#include <array>
#include <cstdint>
#include <string>

#include "db/pictures.h"
#include "uires.h"
#include "winplat/resource_carrier.h"

namespace {

constexpr DWORD kHeaderSize = 40;
constexpr WORD kPlaceholderNoticeString = 1;  // the common library's one string

// A 3 x 5 face for the label: rows top-down, bit 2 the left column.
constexpr std::array<std::array<BYTE, 5>, 12> kGlyphs = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    {7, 5, 7, 4, 4},  // P
    {5, 5, 7, 5, 5},  // H
}};
constexpr int kGlyphP = 10, kGlyphH = 11;

// Palette indices of the canvas.
enum : BYTE { kBackground = 0, kInk = 1, kFrame = 2, kPattern = 3 };

struct Canvas {
  int width;
  int height;
  std::vector<BYTE> pixels;  // rows top-down
  void Set(int x, int y, BYTE v) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * width + x] = v;
  }
  void Glyph(int x, int y, int glyph) {
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 3; ++col) {
        if (kGlyphs[glyph][row] & (4 >> col)) Set(x + col, y + row, kInk);
      }
    }
  }
};

uint64_t Mix(uint64_t v) {
  v = (v + 1) * 0x9E3779B97F4A7C15ull;
  v ^= v >> 29;
  v *= 0xBF58476D1CE4E5B9ull;
  return v ^ (v >> 32);
}

Canvas Draw(WORD id, int width, int height) {
  Canvas c{width, height, std::vector<BYTE>(size_t(width) * height, kBackground)};
  for (int x = 1; x < width - 1; ++x) {
    c.Set(x, 1, kFrame);
    c.Set(x, height - 2, kFrame);
  }
  for (int y = 1; y < height - 1; ++y) {
    c.Set(1, y, kFrame);
    c.Set(width - 2, y, kFrame);
  }
  // The label: "PH" on the first line, the id on the second.
  c.Glyph(3, 3, kGlyphP);
  c.Glyph(7, 3, kGlyphH);
  const std::string digits = std::to_string(id);
  for (size_t i = 0; i < digits.size(); ++i) c.Glyph(3 + int(i) * 4, 9, digits[i] - '0');
  // The pattern: cells of 3 x 3 pixels below the label, on or off by the id's bits.
  const uint64_t bits = Mix(id);
  int cell = 0;
  for (int y = 15; y + 3 <= height - 2; y += 4) {
    for (int x = 3; x + 3 <= width - 2; x += 4, ++cell) {
      if (!((bits >> (cell % 64)) & 1)) continue;
      for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) c.Set(x + dx, y + dy, kPattern);
      }
    }
  }
  return c;
}

void Put16(std::vector<BYTE>& out, size_t at, uint32_t v) {
  out[at] = BYTE(v);
  out[at + 1] = BYTE(v >> 8);
}
void Put32(std::vector<BYTE>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = BYTE(v >> (8 * i));
}

// A packed DIB (header, colour table, bottom-up rows) of the canvas.
std::vector<BYTE> Encode(const Canvas& c, WORD bits, const std::array<COLORREF, 4>& colours) {
  const DWORD tableEntries = bits <= 8 ? (1u << bits) : 0;
  const DWORD stride = (DWORD(c.width) * bits + 31) / 32 * 4;
  const size_t pixelsAt = kHeaderSize + 4 * tableEntries;
  std::vector<BYTE> out(pixelsAt + size_t(stride) * c.height, 0);
  Put32(out, 0, kHeaderSize);
  Put32(out, 4, DWORD(c.width));
  Put32(out, 8, DWORD(c.height));
  Put16(out, 12, 1);
  Put16(out, 14, bits);
  Put32(out, 20, DWORD(out.size() - pixelsAt));
  for (DWORD i = 0; i < tableEntries; ++i) {
    // Beyond the four colours used, a grey ramp.
    const COLORREF v = i < colours.size() ? colours[i] : RGB(i * 255 / tableEntries, i * 255 / tableEntries, i * 255 / tableEntries);
    out[kHeaderSize + 4 * i] = GetBValue(v);
    out[kHeaderSize + 4 * i + 1] = GetGValue(v);
    out[kHeaderSize + 4 * i + 2] = GetRValue(v);
  }
  for (int y = 0; y < c.height; ++y) {
    BYTE* row = out.data() + pixelsAt + size_t(c.height - 1 - y) * stride;
    for (int x = 0; x < c.width; ++x) {
      const BYTE v = c.pixels[size_t(y) * c.width + x];
      if (bits == 8) {
        row[x] = v;
      } else if (bits == 4) {
        row[x / 2] |= (x % 2 == 0) ? BYTE(v << 4) : v;
      } else {
        row[3 * x] = GetBValue(colours[v]);
        row[3 * x + 1] = GetGValue(colours[v]);
        row[3 * x + 2] = GetRValue(colours[v]);
      }
    }
  }
  return out;
}

WORD BitsOf(WORD id) {
  if (id >= 7001 && id <= 7006) return 4;
  if (id >= 7445 && id <= 7452) return 24;
  return 8;
}

}  // namespace

std::vector<BYTE> UiresPlaceholderPicture(WORD id) {
  const PreviewLayoutRow* row = CfgFindPreviewLayoutRow(id, nullptr);
  if (row == nullptr || row->width <= 0 || row->height <= 0) return {};
  const WORD bits = BitsOf(id);
  const uint64_t mix = Mix(id * 7u + 3);
  const COLORREF frame = RGB(40 + mix % 160, 40 + (mix >> 8) % 160, 40 + (mix >> 16) % 160);
  const COLORREF pattern = RGB(60 + (mix >> 24) % 180, 60 + (mix >> 32) % 180, 60 + (mix >> 40) % 180);
  constexpr DWORD kBaseFlag = 0x2;
  const COLORREF background = bits == 8 && !(row->flags & kBaseFlag) ? COLORREF(UIRES_KEY_COLOUR) : RGB(255, 255, 255);
  return Encode(Draw(id, row->width, row->height), bits, {background, RGB(0, 0, 0), frame, pattern});
}

std::vector<UiresResource> UiresPlaceholderPictures(DWORD library) {
  std::vector<UiresResource> out;
  for (const PreviewLayoutRow* row = CfgGetPreviewLayoutTable(); row->pictureId != 0; ++row) {
    const BitmapRangeRow* range = CfgFindBitmapRange(row->pictureId);
    if (range == nullptr || range->library != library) continue;
    out.push_back({RT_BITMAP_ID, row->pictureId, 0, UiresPlaceholderPicture(row->pictureId)});
  }
  return out;
}

int WritePlaceholderCommonLibrary(const WCHAR* path) {
  std::vector<UiresResource> resources = UiresPlaceholderPictures(kBitmapCommonLibrary);
  for (UiresResource& r : UiresStringTable(
           {{kPlaceholderNoticeString, u"Placeholder pictures generated for tests and host tools; not the product's own"}}))
    resources.push_back(std::move(r));
  return UiresWriteResourceImage(path, resources);
}
