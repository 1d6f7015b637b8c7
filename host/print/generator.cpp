// Synthetic documents for end-to-end tests and the throughput benchmark: every page carries a
// heading, lines of body text (new characters on each page, so glyphs are downloaded as a
// document goes on), vector graphics and, when asked, small pictures.
#include <cmath>
#include <cstdio>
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

// The vector mix's random numbers: the Mersenne Twister seeded from an integer key, with the
// range and fraction draws of the comparison scripts, so that this mix and the PostScript one
// of the same seed are the same pages, shape for shape.
class MixRandom {
 public:
  explicit MixRandom(uint32_t key) {
    Init(19650218u);
    // The key of one word, spread over the state.
    size_t i = 1, j = 0;
    for (size_t k = kN; k > 0; --k) {
      mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525u)) + key + uint32_t(j);
      if (++i >= kN) mt_[0] = mt_[kN - 1], i = 1;
      j = 0;
    }
    for (size_t k = kN - 1; k > 0; --k) {
      mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941u)) - uint32_t(i);
      if (++i >= kN) mt_[0] = mt_[kN - 1], i = 1;
    }
    mt_[0] = 0x80000000u;
  }
  // An integer in [low, high].
  int Between(int low, int high) {
    const uint32_t n = uint32_t(high - low + 1);
    int bits = 0;
    while ((n >> bits) != 0) ++bits;
    uint32_t r = 0;
    do r = Next() >> (32 - bits);
    while (r >= n);
    return low + int(r);
  }
  // A fraction in [0, 1) of 53 bits.
  double Fraction() {
    const uint32_t a = Next() >> 5, b = Next() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
  }

 private:
  static constexpr size_t kN = 624;
  void Init(uint32_t seed) {
    mt_[0] = seed;
    for (size_t i = 1; i < kN; ++i) mt_[i] = 1812433253u * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + uint32_t(i);
    index_ = kN;
  }
  uint32_t Next() {
    if (index_ >= kN) {
      for (size_t k = 0; k < kN; ++k) {
        const uint32_t y = (mt_[k] & 0x80000000u) | (mt_[(k + 1) % kN] & 0x7FFFFFFFu);
        mt_[k] = mt_[(k + 397) % kN] ^ (y >> 1) ^ ((y & 1) ? 0x9908B0DFu : 0u);
      }
      index_ = 0;
    }
    uint32_t y = mt_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    return y ^ (y >> 18);
  }
  uint32_t mt_[kN];
  size_t index_ = kN;
};

// Points (1/72 inch, origin at the bottom left of a letter page) to document units; halves
// round to even, as the scripts round.
long MixX(double x) { return long(std::nearbyint(x * 600.0 / 72.0)); }
long MixY(double y) { return MixX(792 - y); }

}  // namespace

std::vector<std::pair<std::string, std::string>> GeneratedBitmaps() {
  return {{"generated-bands.bmp", FormatBitmapFile(Picture(24, 48, 32))},
          {"generated-ramp.bmp", FormatBitmapFile(Picture(8, 32, 32))}};
}

std::string GenerateDocumentHead(int pages) {
  return "wxp 1\ntitle \"Generated document of " + Num(pages) + " pages\"\n";
}

void GenerateDocumentPage(int p, int pages, bool images, std::string* text) {
  std::string& out = *text;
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

std::string GenerateDocument(int pages, bool images) {
  std::string out = GenerateDocumentHead(pages);
  for (int p = 1; p <= pages; ++p) GenerateDocumentPage(p, pages, images, &out);
  return out;
}

std::vector<std::pair<std::string, std::string>> VectorMixBitmaps() {
  BitmapImage image;
  image.width = image.height = 32;
  image.bitsPerPixel = 8;
  image.rowBytes = 32;
  for (uint32_t i = 0; i < 256; ++i) image.palette.push_back(i << 16 | i << 8 | i);
  // Rows as the file stores them (bottom up): stored row y holds (x * 7 + y * 13) & 0xFF.
  image.bits.resize(32 * 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) image.bits[size_t(31 - y) * 32 + size_t(x)] = uint8_t((x * 7 + y * 13) & 0xFF);
  }
  return {{"grey32.bmp", FormatBitmapFile(image)}};
}

std::string GenerateVectorMix(int pages) {
  MixRandom rnd(42);
  std::string out = "wxp 1\ntitle \"Vector mix of " + Num(pages) + " pages\"\n";
  char line[160];
  for (int p = 0; p < pages; ++p) {
    out += "page\npen none\n";
    for (int i = 0; i < 200; ++i) {
      const int x = rnd.Between(20, 500), y = rnd.Between(20, 740), w = rnd.Between(5, 80), h = rnd.Between(5, 60);
      const double r = rnd.Fraction(), g = rnd.Fraction(), b = rnd.Fraction();
      std::snprintf(line, sizeof line, "brush solid %02X%02X%02X\nrectangle %ld %ld %ld %ld\n",
                    unsigned(std::nearbyint(r * 255)), unsigned(std::nearbyint(g * 255)),
                    unsigned(std::nearbyint(b * 255)), MixX(x), MixY(y + h), MixX(x + w), MixY(y));
      out += line;
    }
    out += "pen geometric width=4 color=000000 join=miter cap=butt\n";
    for (int i = 0; i < 100; ++i) {
      out += "bezier";
      for (int k = 0; k < 4; ++k) {
        const int x = rnd.Between(20, 590), y = rnd.Between(20, 770);
        out += " " + Num(MixX(x)) + " " + Num(MixY(y));
      }
      out += "\n";
    }
    for (int i = 0; i < 40; ++i) {
      std::snprintf(line, sizeof line,
                    "text %ld %ld \"Line %d of page %d: the quick brown fox jumps over the lazy dog\" size=83\n",
                    MixX(40), MixY(760 - i * 18), i, p + 1);
      out += line;
    }
    out += "image grey32.bmp " + Num(MixX(400)) + " " + Num(MixY(464)) + " " + Num(MixX(464) - MixX(400)) + " " +
           Num(MixY(400) - MixY(464)) + "\n";
  }
  return out;
}

}  // namespace wenxprint
