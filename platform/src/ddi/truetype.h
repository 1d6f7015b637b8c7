// The machine's TrueType faces, opened and rasterized by FreeType for the text of DCs and the
// engine's fonts. A face is found by family through the registry's list of installed fonts and
// the machine's fonts folder; one opened face serves every size and every machine that links
// the same file. Every function takes the layer's own lock: callers may hold the engine's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wp::tt {

struct Face;

// What a face's design says, in its own units (descender positive, below the baseline).
struct Design {
  int unitsPerEm = 2048;
  int ascender = 0, descender = 0;  // the Windows ascent and descent
  int lineGap = 0, avgWidth = 0, maxAdvance = 0, xHeight = 0, capHeight = 0;
  int underlinePos = 0, underlineSize = 0, strikePos = 0, strikeSize = 0;
  int weight = 400;
  bool fixedPitch = false, serif = false;
  uint32_t firstChar = 0x20, lastChar = 0xFFFF;
};

// The installed face of a family ("DejaVu Sans"), its bold face when bold is asked and
// registered (*realBold says which came); null when the machine has no such family.
Face* Find(std::u16string_view family, bool bold, bool* realBold);
// The families the machine's registry lists as installed TrueType faces (bold faces fold into
// their family), in the registry's order.
std::vector<std::u16string> RegisteredFamilies();
// Whether a host file is a scalable face FreeType reads.
bool Readable(const std::string& hostFile);
// Forgets what machines answered for families (after a face was installed).
void ForgetFound();
const Design& DesignOf(const Face* f);
std::u16string FamilyOf(const Face* f);

// Whether the face has a glyph of its own for a character (else it draws its default glyph).
bool HasGlyph(Face* f, uint32_t code);

// The advance of a character's glyph at ppem pixels an em, hinted and in whole pixels, in
// 1/64 pixel. A character the face lacks advances as the face's default glyph does.
long Advance(Face* f, double ppem, uint32_t code);

// A rendered glyph: rows top-down, 1 bit (mono) or 8 bits (grey) per pixel. left and top place
// its top-left corner relative to the origin on the baseline, y growing downwards.
struct Bitmap {
  int left = 0, top = 0, width = 0, rows = 0, pitch = 0;
  bool grey = false;
  std::vector<uint8_t> bits;
  long advX = 0, advY = 0;  // the advance vector on the device, 1/64 pixel, y downwards
};
// Renders a character at ppem, turned by the unit matrix m (device x and y, y downwards, of the
// design's x axis then its downward y axis). false only when FreeType fails.
bool Render(Face* f, double ppem, const double m[4], bool mono, uint32_t code, Bitmap* out);

// The glyph's outline at ppem, unhinted, relative to the origin on the baseline, y downwards, in
// 1/64 pixel: each contour a start point then segments, cubic Béziers marked per point.
struct Contour {
  std::vector<long> x, y;
  std::vector<uint8_t> bezier;  // per point after the first
};
bool Outline(Face* f, double ppem, uint32_t code, std::vector<Contour>* out);

}  // namespace wp::tt
