// Synthetic documents for end-to-end tests and the throughput benchmark: every page carries a
// heading, lines of body text (new characters on each page, so glyphs are downloaded as a
// document goes on), vector graphics and, when asked, small pictures.
#include <string>

#include "document.h"

namespace wenxprint {
namespace {

// A small picture of the generator's own: colour bands (24 bits) or a grey ramp (8 bits).
BitmapImage Picture(uint32_t bpp, int32_t width, int32_t height) {
  BitmapImage image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = bpp;
  image.rowBytes = uint32_t((width * int32_t(bpp) + 31) / 32 * 4);
  image.bits.assign(size_t(image.rowBytes) * size_t(height), 0);
  if (bpp == 8) {
    for (uint32_t i = 0; i < 256; ++i) image.palette.push_back(i << 16 | i << 8 | i);
  }
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = image.bits.data() + size_t(y) * image.rowBytes;
    for (int32_t x = 0; x < width; ++x) {
      if (bpp == 8) {
        row[x] = uint8_t((x + y) * 255 / (width + height - 2));
      } else {
        row[3 * x + 0] = uint8_t(y * 255 / height);          // blue
        row[3 * x + 1] = uint8_t(x * 255 / width);           // green
        row[3 * x + 2] = uint8_t(((x / 8 + y / 8) % 2) * 200);  // red checks
      }
    }
  }
  return image;
}

std::string Num(long v) { return std::to_string(v); }

}  // namespace

std::vector<std::pair<std::string, std::string>> GeneratedBitmaps() {
  return {{"generated-bands.bmp", FormatBitmapFile(Picture(24, 48, 32))},
          {"generated-ramp.bmp", FormatBitmapFile(Picture(8, 32, 32))}};
}

std::string GenerateDocument(int pages, bool images) {
  std::string out = "wxp 1\ntitle \"Generated document of " + Num(pages) + " pages\"\n";
  for (int p = 1; p <= pages; ++p) {
    out += "page\n";
    out += "text 600 600 \"Page " + Num(p) + " of " + Num(pages) + "\" size=200\n";
    // Body text: printable characters in a window that moves with the page number.
    for (int line = 0; line < 12; ++line) {
      std::string words;
      for (int i = 0; i < 48; ++i) {
        char c = char(0x21 + (p * 7 + line * 13 + i * 3) % 94);
        if (c == '"' || c == '\\') c = '.';
        words.push_back(i % 8 == 7 ? ' ' : c);
      }
      out += "text 600 " + Num(1000 + line * 150) + " \"" + words + "\" size=100\n";
    }
    out += "pen cosmetic color=" + std::string(p % 2 ? "000000" : "203040") + "\n";
    out += "brush solid " + std::string(p % 3 == 0 ? "C0D8F0" : p % 3 == 1 ? "F0D8C0" : "D8F0C0") + "\n";
    out += "rectangle 600 3000 " + Num(2400 + (p % 5) * 100) + " 3800\n";
    out += "line 600 4000 4200 4000\n";
    out += "polyline 600 4200 1200 4600 1800 4200 2400 4600 3000 4200\n";
    out += "pen geometric width=12 color=802020 join=miter cap=butt\n";
    out += "bezier 600 5000 1400 4400 2200 5600 3000 5000\n";
    out += "pen cosmetic color=000000 dash=30,15\n";
    out += "fill winding\n";
    out += "polygon 3400 3000 4400 3000 3900 3900\n";
    if (images) {
      out += "image generated-bands.bmp 600 5400\n";
      out += "image generated-ramp.bmp 1400 5400 256 256\n";
    }
  }
  return out;
}

}  // namespace wenxprint
