// Font and string objects, and the stand-in font that gives them glyphs.
//
// The stand-in font is a dot design of its own, made for tests and pictures rather than reading:
// every glyph is 5 dots wide and 8 rows high, framed by a bar above and below, with the
// character's code shown as four hexadecimal nibbles in between, so each glyph is unique and
// can be told from its bits. The space is blank.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "core.h"
#include "ddi_internal.h"
#include "truetype.h"

namespace wp::ddi {
namespace {

// Makes the font, transform and string objects that a driver reads through the FONTOBJ, XFORMOBJ
// and STROBJ calls. A font draws its glyphs on first request, from a TrueType face when one was
// found and otherwise from the dot design, and keeps them until it is freed. Filling a string asks
// its font for those glyphs and stores pointers to their bits, so the font must outlive the use of
// the string. Glyph making, registration and lookup share the object table and run under
// TableLock.
constexpr WCHAR kCjk[] = {0x3042, 0x5916, 0x5B57, 0x660E, 0x671D, 0x6F22};
// Seven of the eight rows stand above the baseline, and the advance is one column wider than the
// dots, which leaves a gap between characters.
constexpr int kDesignW = 5, kDesignH = 8, kAscentRows = 7, kAdvanceCols = 6;
constexpr char16_t kStandInFamily[] = u"Winplat Stand-in Dots";

bool StandInCarries(WCHAR ch) {
  if (ch >= 0x20 && ch <= 0x7E) return true;
  if (ch == 0xE000) return true;  // one private-use character
  return std::find(std::begin(kCjk), std::end(kCjk), ch) != std::end(kCjk);
}

// Answers false, with rows untouched, for a character the design lacks.
bool DesignRows(WCHAR ch, BYTE rows[8]) {
  if (!StandInCarries(ch)) return false;
  std::memset(rows, 0, 8);
  if (ch == 0x20) return true;
  rows[0] = 0x1F;
  // The 0x10 bit draws a bar down the left edge and the low four bits show one nibble, highest
  // first. 'A' (0x0041) gives 0x10, 0x10, 0x14, 0x11.
  for (int n = 0; n < 4; ++n) rows[1 + n] = static_cast<BYTE>(0x10 | ((ch >> (12 - 4 * n)) & 0xF));
  rows[5] = 0x1F;
  return true;
}

struct Xform : Obj {
  Xform() : Obj(Kind::Xform) {}
  XFORMOBJ xo{};
  XFORML m{};
};

// The table owns the new object; the pointer is taken before the move and stays good until the
// object is freed. Caller holds TableLock.
Xform* NewXformLocked(const XFORML& m) {
  auto x = std::make_unique<Xform>();
  x->m = m;
  Xform* raw = x.get();
  Register(&raw->xo, std::move(x));
  return raw;
}

// The tests run from the most general down, so a scale that also has an offset answers GX_SCALE.
ULONG XformType(const XFORML& m) {
  if (m.eM12 != 0 || m.eM21 != 0) return GX_GENERAL;
  if (m.eM11 != 1 || m.eM22 != 1) return GX_SCALE;
  return (m.eDx != 0 || m.eDy != 0) ? GX_OFFSET : GX_IDENTITY;
}

// Both records point into this glyph's own storage: bitsData at bits, pathData at outline.
// Resizing bits or replacing outline after FillGlyphData would leave them dangling.
struct Glyph {
  GLYPHDATA bitsData{};
  GLYPHDATA pathData{};
  std::vector<uint64_t> bits;  // GLYPHBITS storage, 8-aligned
  Path* outline = nullptr;
};

struct Font : Obj {
  Font() : Obj(Kind::Font) {}
  // Outlines and the transform are table objects of their own, so they are freed through the
  // table; TableLock must be held when a font with any of them dies.
  ~Font() override {
    for (auto& [hg, g] : glyphs) {
      if (g.outline) FreeLocked(&g.outline->po);
    }
    if (xform) FreeLocked(&xform->xo);
  }
  FONTOBJ fo{};
  std::vector<uint64_t> ifi;  // IFIMETRICS followed by its names
  Xform* xform = nullptr;
  LONG emPx = 1;
  // A TrueType face draws its own glyphs at ppem pixels an em, turned by unit; none: the dots.
  wp::tt::Face* tt = nullptr;
  double ppem = 1;
  double unit[4] = {1, 0, 0, 1};
  // A std::map keeps its nodes in place as others are added, which the pointers in low and the
  // GLYPHDATA addresses given to drivers depend on.
  std::map<HGLYPH, Glyph> glyphs;
  // Text asks for the same few glyphs again and again: the low codes find theirs without a search.
  std::array<Glyph*, 256> low{};

  IFIMETRICS* Ifi() { return reinterpret_cast<IFIMETRICS*>(ifi.data()); }
  Glyph* Get(HGLYPH hg);
  void MakeDots(HGLYPH hg, Glyph* g);
  bool MakeTrueType(HGLYPH hg, Glyph* g);
};

// GLYPHBITS storage of a cx by cy bitmap of 1 bit a pixel, rows byte-aligned; answers its bits.
BYTE* NewBits(Glyph* g, LONG left, LONG top, LONG cx, LONG cy) {
  // Rows are padded to whole bytes: 10 by 3 pixels take 2 * 3 = 6 bytes after the header. The
  // total is then rounded up to 8-byte words, and the zero fill lets callers set just the ink.
  const size_t total = offsetof(GLYPHBITS, aj) + static_cast<size_t>((cx + 7) / 8) * cy;
  g->bits.assign((total + 7) / 8, 0);
  auto* gb = reinterpret_cast<GLYPHBITS*>(g->bits.data());
  gb->ptlOrigin = {left, top};
  gb->sizlBitmap = {cx, cy};
  return reinterpret_cast<BYTE*>(gb) + offsetof(GLYPHBITS, aj);
}

// Both records of a glyph: advance (28.4 along the baseline, vector in 32.32), ink box.
void FillGlyphData(Glyph* g, HGLYPH hg, FIX advance, const double dir[2], const RECTL& ink) {
  for (GLYPHDATA* gd : {&g->bitsData, &g->pathData}) {
    gd->hg = hg;
    gd->fxD = advance;
    gd->fxA = 0;
    gd->fxAB = LTOFX(ink.right - ink.left);
    // The ink box counts y downward and these fields count it upward, hence the sign: a top of -14
    // becomes 14 pixels, or 224 in 28.4.
    gd->fxInkTop = LTOFX(-ink.top);
    gd->fxInkBottom = LTOFX(-ink.bottom);
    gd->rclInk = ink;
    // Dividing by 16 turns 28.4 into pixels and 4294967296 is 2^32. An advance of 192 along {1, 0}
    // gives 12 in the high half of x and 0 in y.
    gd->ptqD.x.QuadPart = static_cast<LONGLONG>(std::llround(advance / 16.0 * dir[0] * 4294967296.0));
    gd->ptqD.y.QuadPart = static_cast<LONGLONG>(std::llround(advance / 16.0 * dir[1] * 4294967296.0));
  }
  // Needs the bits and the outline to be in place already, so both makers call this last.
  g->bitsData.gdf.pgb = reinterpret_cast<GLYPHBITS*>(g->bits.data());
  g->pathData.gdf.ppo = &g->outline->po;
}

// A character the dot design lacks draws as the font's default character, as GDI does.
void Font::MakeDots(HGLYPH hg, Glyph* g) {
  BYTE rows[8];
  // The range test comes before the cast, which would otherwise cut 0x10041 down to 'A'. The
  // design carries '?', so the second call fills rows.
  if (hg > 0xFFFF || !DesignRows(static_cast<WCHAR>(hg), rows)) DesignRows(u'?', rows);
  const LONG cy = emPx;
  // An em of 16 pixels gives a cell (80 + 4) / 8 = 10 wide and 16 high, with an ascent of 14.
  const LONG cx = std::max<LONG>(1, (kDesignW * emPx + kDesignH / 2) / kDesignH);
  const LONG ascent = emPx * kAscentRows / kDesignH;
  const LONG rowBytes = (cx + 7) / 8;
  BYTE* out = NewBits(g, 0, -ascent, cx, cy);
  for (LONG y = 0; y < cy; ++y) {
    // Each pixel takes the design dot it falls in: with cy 16, y = 5 reads row 2; with cx 10, x =
    // 3 reads column 1, bit 0x08.
    const BYTE designRow = rows[y * kDesignH / cy];
    for (LONG x = 0; x < cx; ++x) {
      if (designRow & (0x10 >> (x * kDesignW / cx))) out[y * rowBytes + x / 8] |= static_cast<BYTE>(0x80 >> (x & 7));
    }
  }
  // The outline: one closed square per dot, relative to the glyph's position on the baseline.
  g->outline = NewPathLocked(0);
  g->outline->fontOwned = true;
  for (int dy = 0; dy < kDesignH; ++dy) {
    for (int dx = 0; dx < kDesignW; ++dx) {
      if (!(rows[dy] & (0x10 >> dx))) continue;
      const LONG x0 = dx * cx / kDesignW, x1 = (dx + 1) * cx / kDesignW;
      const LONG y0 = dy * cy / kDesignH - ascent, y1 = (dy + 1) * cy / kDesignH - ascent;
      // Below 8 pixels an em some dots shrink to no width or height; those add no figure.
      if (x1 > x0 && y1 > y0) AddRectFigure(g->outline, LTOFX(x0), LTOFX(y0), LTOFX(x1), LTOFX(y1));
    }
  }
  g->outline->Recount();
  const LONG advance = (kAdvanceCols * emPx + kDesignH / 2) / kDesignH;
  const double across[2] = {1, 0};
  // The ink box is the whole cell, whatever dots are set: {0, -14, 10, 2} at 16 pixels an em.
  FillGlyphData(g, hg, LTOFX(advance), across, {0, -ascent, cx, cy - ascent});
}

// A TrueType glyph: FreeType's 1-bit rendering, hinted, turned as the font's transform turns;
// the outline unhinted and upright, as the dot outlines are. A code the face lacks draws the
// face's default glyph.
bool Font::MakeTrueType(HGLYPH hg, Glyph* g) {
  wp::tt::Bitmap bm;
  if (!wp::tt::Render(tt, ppem, unit, true, hg, &bm)) return false;
  const bool blank = bm.width == 0 || bm.rows == 0;  // a space still gets one blank pixel
  BYTE* out = NewBits(g, blank ? 0 : bm.left, blank ? -1 : bm.top, blank ? 1 : bm.width, blank ? 1 : bm.rows);
  // Relies on the rendered rows being packed as NewBits lays them out, (width + 7) / 8 bytes each
  // with no further padding.
  if (!blank) std::memcpy(out, bm.bits.data(), bm.bits.size());
  std::vector<wp::tt::Contour> contours;
  wp::tt::Outline(tt, ppem, hg, &contours);
  g->outline = NewPathLocked(0);
  g->outline->fontOwned = true;
  for (const wp::tt::Contour& c : contours) {
    Path::Figure f;
    // Goes from 1/64 pixel to the 1/16 of 28.4, so 64 becomes 16.
    for (size_t i = 0; i < c.x.size(); ++i) f.points.push_back({static_cast<FIX>(c.x[i] / 4), static_cast<FIX>(c.y[i] / 4)});
    f.bezier = c.bezier;
    f.closed = true;
    // A contour of a single point has no segment to draw.
    if (f.points.size() > 1) g->outline->figures.push_back(std::move(f));
  }
  g->outline->built = false;
  g->outline->Recount();
  const long adv = wp::tt::Advance(tt, ppem, hg);
  const double dir[2] = {unit[0], unit[1]};
  const RECTL ink = blank ? RECTL{0, -1, 1, 0} : RECTL{bm.left, bm.top, bm.left + bm.width, bm.top + bm.rows};
  // Adding 2 rounds the step from 1/64 to 1/16 pixel to nearest: 640 gives 642 / 4 = 160, which is
  // 10 pixels.
  FillGlyphData(g, hg, static_cast<FIX>((adv + 2) / 4), dir, ink);
  return true;
}

// Looks in low, then in the map, and makes the glyph if neither has it. Null comes back when the
// face cannot render it. Caller holds TableLock, since making and freeing outlines changes the
// object table.
Glyph* Font::Get(HGLYPH hg) {
  if (hg < low.size() && low[hg] != nullptr) return low[hg];
  auto it = glyphs.find(hg);
  if (it != glyphs.end()) return &it->second;
  Glyph& g = glyphs[hg];
  if (tt) {
    if (!MakeTrueType(hg, &g)) {
      if (g.outline) FreeLocked(&g.outline->po);
      // Drops the half-made entry; left in the map, it would be found as a finished glyph by the
      // next request.
      glyphs.erase(hg);
      return nullptr;
    }
  } else {
    MakeDots(hg, &g);
  }
  if (hg < low.size()) low[hg] = &g;
  return &g;
}

// Scales the dot design to 2048 units an em: ascender 2048 * 7 / 8 = 1792, descender 256, width
// 2048 * 6 / 8 = 1536. Fields not set here stay zero from the buffer's fill.
void DefaultMetrics(IFIMETRICS* m) {
  m->jWinCharSet = 0;
  m->jWinPitchAndFamily = 0x31;  // fixed pitch, modern
  m->usWinWeight = 400;
  m->flInfo = FM_INFO_TECH_BITMAP | FM_INFO_1BPP | FM_INFO_RETURNS_BITMAPS | FM_INFO_RETURNS_OUTLINES;
  m->fsSelection = FM_SEL_REGULAR;
  m->fwdUnitsPerEm = 2048;
  m->fwdLowestPPEm = 8;
  m->fwdWinAscender = 2048 * kAscentRows / kDesignH;
  m->fwdWinDescender = 2048 - m->fwdWinAscender;
  m->fwdMacAscender = m->fwdWinAscender;
  // The Win descender is a positive depth, while the Mac and Typo ones are heights and so
  // negative.
  m->fwdMacDescender = static_cast<FWORD>(-m->fwdWinDescender);
  m->fwdTypoAscender = m->fwdWinAscender;
  m->fwdTypoDescender = static_cast<FWORD>(-m->fwdWinDescender);
  m->fwdAveCharWidth = 2048 * kAdvanceCols / kDesignH;
  m->fwdMaxCharInc = m->fwdAveCharWidth;
  m->fwdCapHeight = m->fwdWinAscender;
  m->fwdXHeight = m->fwdWinAscender / 2;
  m->fwdUnderscoreSize = 128;
  m->fwdUnderscorePosition = -128;
  m->fwdStrikeoutSize = 128;
  m->fwdStrikeoutPosition = 768;
  m->chFirstChar = 0x20;
  m->chLastChar = 0x7E;
  m->chDefaultChar = '?';
  m->chBreakChar = ' ';
  m->wcFirstChar = 0x20;
  // The highest code carried, not the end of a full range: most codes between 0x7E and here draw
  // as '?'.
  m->wcLastChar = 0xE000;
  m->wcDefaultChar = u'?';
  m->wcBreakChar = u' ';
  m->ptlBaseline = {1, 0};
  m->ptlAspect = {1, 1};
  m->ptlCaret = {0, 1};
  m->rclFontBox = {0, m->fwdWinAscender, m->fwdAveCharWidth, -m->fwdWinDescender};
}

// The metrics of a TrueType face, from its design.
void TrueTypeMetrics(const wp::tt::Design& d, IFIMETRICS* m) {
  m->jWinCharSet = 0;
  // Fixed pitch is tested first, so a fixed-pitch face with serifs gets 0x31.
  m->jWinPitchAndFamily = static_cast<BYTE>(d.fixedPitch ? 0x31 : d.serif ? 0x12 : 0x22);
  m->usWinWeight = static_cast<USHORT>(d.weight);
  m->flInfo = FM_INFO_TECH_TRUETYPE | FM_INFO_1BPP | FM_INFO_RETURNS_BITMAPS | FM_INFO_RETURNS_OUTLINES |
              FM_INFO_ARB_XFORMS;
  m->fsSelection = static_cast<USHORT>(d.weight >= 600 ? FM_SEL_BOLD : FM_SEL_REGULAR);
  m->fwdUnitsPerEm = static_cast<FWORD>(d.unitsPerEm);
  m->fwdLowestPPEm = 6;
  m->fwdWinAscender = static_cast<FWORD>(d.ascender);
  m->fwdWinDescender = static_cast<FWORD>(d.descender);
  m->fwdMacAscender = m->fwdWinAscender;
  m->fwdMacDescender = static_cast<FWORD>(-d.descender);
  m->fwdMacLineGap = static_cast<FWORD>(d.lineGap);
  m->fwdTypoAscender = m->fwdWinAscender;
  m->fwdTypoDescender = static_cast<FWORD>(-d.descender);
  m->fwdTypoLineGap = static_cast<FWORD>(d.lineGap);
  m->fwdAveCharWidth = static_cast<FWORD>(d.avgWidth);
  m->fwdMaxCharInc = static_cast<FWORD>(d.maxAdvance);
  m->fwdCapHeight = static_cast<FWORD>(d.capHeight);
  m->fwdXHeight = static_cast<FWORD>(d.xHeight);
  m->fwdUnderscoreSize = static_cast<FWORD>(d.underlineSize);
  m->fwdUnderscorePosition = static_cast<FWORD>(d.underlinePos);
  m->fwdStrikeoutSize = static_cast<FWORD>(d.strikeSize);
  m->fwdStrikeoutPosition = static_cast<FWORD>(d.strikePos);
  m->chFirstChar = 0x20;
  m->chLastChar = 0xFF;
  m->chDefaultChar = '?';
  m->chBreakChar = ' ';
  // Codes above 0xFFFF are capped, as the cast alone would wrap 0x1F600 to 0xF600.
  m->wcFirstChar = static_cast<WCHAR>(std::min<uint32_t>(d.firstChar, 0xFFFF));
  m->wcLastChar = static_cast<WCHAR>(std::min<uint32_t>(d.lastChar, 0xFFFF));
  m->wcDefaultChar = 0;  // the face's own default glyph
  m->wcBreakChar = u' ';
  m->ptlBaseline = {1, 0};
  m->ptlAspect = {1, 1};
  m->ptlCaret = {0, 1};
  m->rclFontBox = {0, m->fwdWinAscender, m->fwdMaxCharInc, -m->fwdWinDescender};
}

// The match minds case and position does not matter: "Bold Italic" and "SemiBold" count, "bold"
// does not.
bool IsBoldStyle(std::u16string_view style) { return style.find(u"Bold") != std::u16string_view::npos; }

// The public record points into codes and gp, and the entries of gp point into defs, so these
// buffers may change size only where the pointers are set again, in FillStringLocked.
struct String : Obj {
  String() : Obj(Kind::String) {}
  STROBJ so{};
  std::u16string codes;
  std::vector<GLYPHPOS> gp;
  std::vector<GLYPHDEF> defs;
  ULONG batch = 0;
  size_t cursor = 0;
  bool inPgp = false;
};

}  // namespace
}  // namespace wp::ddi

using namespace wp::ddi;

WINPLAT_API BOOL WinplatDdiStandInGlyph(WCHAR ch, BYTE rows[8]) {
  return rows && DesignRows(ch, rows) ? TRUE : FALSE;
}

WINPLAT_API XFORMOBJ* WinplatDdiNewXform(const XFORML* m) {
  if (!m) return nullptr;
  std::lock_guard<std::mutex> g(TableLock());
  return &NewXformLocked(*m)->xo;
}

WINPLAT_API ULONG WINAPI XFORMOBJ_iGetXform(XFORMOBJ* pxo, XFORML* pxform) {
  std::lock_guard<std::mutex> g(TableLock());
  Xform* x = Find<Xform>(pxo, Kind::Xform);
  if (!x) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return DDI_ERROR;
  }
  // The matrix is optional: a caller may ask for the type alone.
  if (pxform) *pxform = x->m;
  return XformType(x->m);
}

WINPLAT_API BOOL WINAPI XFORMOBJ_bApplyXform(XFORMOBJ* pxo, ULONG iMode, ULONG cPoints, PVOID pvIn, PVOID pvOut) {
  std::lock_guard<std::mutex> g(TableLock());
  Xform* x = Find<Xform>(pxo, Kind::Xform);
  if (!x || !pvIn || !pvOut || iMode > XF_INV_FXTOL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  double a = x->m.eM11, b = x->m.eM12, c = x->m.eM21, d = x->m.eM22, dx = x->m.eDx, dy = x->m.eDy;
  const bool inverse = iMode == XF_INV_LTOL || iMode == XF_INV_FXTOL;
  if (inverse) {
    const double det = a * d - b * c;
    // A matrix that flattens the plane has no inverse; the output is left untouched.
    if (det == 0) return FALSE;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // Undoes the offset in the inverse's own terms. With a scale of 2 and dx = 10, ia is 0.5 and
    // idx is -5, so 30 goes back to 10.
    const double idx = -(dx * ia + dy * ic), idy = -(dx * ib + dy * id);
    a = ia, b = ib, c = ic, d = id, dx = idx, dy = idy;
  }
  // Fixed-point coordinates are sixteenths: XF_INV_FXTOL divides them away on input, XF_LTOFX
  // multiplies them in on output, so 3 under the identity becomes 48.
  const double inScale = iMode == XF_INV_FXTOL ? 1.0 / 16 : 1.0;
  const double outScale = iMode == XF_LTOFX ? 16.0 : 1.0;
  const auto* in = static_cast<const POINTL*>(pvIn);
  auto* out = static_cast<POINTL*>(pvOut);
  for (ULONG i = 0; i < cPoints; ++i) {
    // Both coordinates are read before either is written, so the input and output may be the same
    // array.
    const double px = in[i].x * inScale, py = in[i].y * inScale;
    out[i].x = static_cast<LONG>(std::lround((px * a + py * c + dx) * outScale));
    out[i].y = static_cast<LONG>(std::lround((px * b + py * d + dy) * outScale));
  }
  return TRUE;
}

WINPLAT_API FONTOBJ* WinplatDdiNewFont(const WinplatDdiFontDesc* desc) {
  if (!desc) return nullptr;
  // Missing names fall back in a chain: unique name to face name, face name to family, family to
  // the dot font.
  const std::u16string family = desc->familyName ? std::u16string(wp::WView(desc->familyName)) : kStandInFamily;
  const std::u16string style = desc->styleName ? std::u16string(wp::WView(desc->styleName)) : u"Regular";
  const std::u16string face = desc->faceName ? std::u16string(wp::WView(desc->faceName)) : family;
  const std::u16string unique = desc->uniqueName ? std::u16string(wp::WView(desc->uniqueName)) : face;
  auto f = std::make_unique<Font>();
  // A family the machine has installed as a TrueType face draws with it; the dot face, by its
  // name or for want of any other, draws with the dots.
  if (!wp::EqualNoCase(family, kStandInFamily)) {
    const bool bold = IsBoldStyle(style) || (desc->metrics && desc->metrics->usWinWeight >= FW_SEMIBOLD);
    // Null when no face is found, and every later test of tt then takes the dot path.
    f->tt = wp::tt::Find(family, bold, nullptr);
  }
  size_t bytes = sizeof(IFIMETRICS);
  const std::u16string* names[] = {&family, &style, &face, &unique};
  PTRDIFF offsets[4];
  for (int i = 0; i < 4; ++i) {
    // Offsets count bytes from the start of IFIMETRICS. The names follow it one after another with
    // their terminators, so a five-letter name takes 12 bytes.
    offsets[i] = static_cast<PTRDIFF>(bytes);
    bytes += (names[i]->size() + 1) * sizeof(WCHAR);
  }
  // Sized in full before Ifi() is called, as a later resize could move the block away from m.
  f->ifi.assign((bytes + 7) / 8, 0);
  IFIMETRICS* m = f->Ifi();
  if (desc->metrics) {
    *m = *desc->metrics;
  } else if (f->tt) {
    TrueTypeMetrics(wp::tt::DesignOf(f->tt), m);
  } else {
    DefaultMetrics(m);
  }
  // Size and offsets are set after the caller's metrics are copied, since the copied ones describe
  // the caller's own block and not this one.
  m->cjThis = static_cast<ULONG>(bytes);
  m->cjIfiExtra = 0;
  m->dpwszFamilyName = offsets[0];
  m->dpwszStyleName = offsets[1];
  m->dpwszFaceName = offsets[2];
  m->dpwszUniqueName = offsets[3];
  m->dpFontSim = 0;
  m->dpCharSets = 0;
  for (int i = 0; i < 4; ++i) {
    std::memcpy(reinterpret_cast<BYTE*>(m) + offsets[i], names[i]->c_str(), (names[i]->size() + 1) * sizeof(WCHAR));
  }
  // The length of the transformed vertical axis, so turning or flipping the font leaves the size
  // alone: 16 / 2048 in eM22 with 2048 units an em gives 16 pixels.
  const double em = std::hypot(static_cast<double>(desc->xform.eM21), static_cast<double>(desc->xform.eM22)) *
                    std::max<int>(1, m->fwdUnitsPerEm);
  f->emPx = static_cast<LONG>(std::clamp(std::lround(em), 1L, 4096L));
  if (f->tt) {
    // Dividing the size out of the matrix leaves the turn, slant and any stretch: 16 / 2048 over
    // 16 / 2048 gives 1. The clamped size is used, to match ppem.
    const double perUnit = std::clamp(em, 1.0, 4096.0) / std::max<int>(1, m->fwdUnitsPerEm);
    f->ppem = std::clamp(em, 1.0, 4096.0);
    const double k[4] = {desc->xform.eM11, desc->xform.eM12, desc->xform.eM21, desc->xform.eM22};
    for (int i = 0; i < 4; ++i) f->unit[i] = k[i] / perUnit;
  }
  f->fo.iUniq = desc->iUniq;
  f->fo.flFontType = desc->flFontType;
  f->fo.sizLogResPpi = desc->sizLogResPpi;
  f->fo.cxMax = static_cast<ULONG>(f->emPx);
  std::lock_guard<std::mutex> g(TableLock());
  // The font owns this transform and frees it in its destructor.
  f->xform = NewXformLocked(desc->xform);
  Font* raw = f.get();
  return static_cast<FONTOBJ*>(Register(&raw->fo, std::move(f)));
}

// The answer points into the font's own buffer and is good until the font is freed.
WINPLAT_API IFIMETRICS* WINAPI FONTOBJ_pifi(FONTOBJ* pfo) {
  std::lock_guard<std::mutex> g(TableLock());
  Font* f = Find<Font>(pfo, Kind::Font);
  if (!f) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return f->Ifi();
}

WINPLAT_API XFORMOBJ* WINAPI FONTOBJ_pxoGetXform(FONTOBJ* pfo) {
  std::lock_guard<std::mutex> g(TableLock());
  Font* f = Find<Font>(pfo, Kind::Font);
  if (!f) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return &f->xform->xo;
}

WINPLAT_API ULONG WINAPI FONTOBJ_cGetGlyphs(FONTOBJ* pfo, ULONG iMode, ULONG cGlyph, HGLYPH* phg, PVOID* ppvGlyph) {
  // Cleared ahead of the checks, so a failed call leaves null behind.
  if (ppvGlyph) *ppvGlyph = nullptr;
  std::lock_guard<std::mutex> g(TableLock());
  Font* f = Find<Font>(pfo, Kind::Font);
  // One glyph a call is accepted; a request for more is refused whole.
  if (!f || cGlyph != 1 || !phg || !ppvGlyph || (iMode != FO_GLYPHBITS && iMode != FO_PATHOBJ)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Glyph* gl = f->Get(*phg);
  if (!gl) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  *ppvGlyph = iMode == FO_GLYPHBITS ? &gl->bitsData : &gl->pathData;
  return 1;
}

namespace {

bool StringDescValid(const WinplatDdiStringDesc* d) {
  // An empty string may come without arrays; the upper limit is 1048576 characters.
  return d && (d->count == 0 || (d->codes && d->positions)) && d->count <= (1u << 20);
}

// Fills a string object from its description; its buffers keep their room. Caller holds TableLock.
void FillStringLocked(String* s, const WinplatDdiStringDesc* d) {
  // Depends on StringDescValid: codes can be null just when count is 0, otherwise this would read
  // past the empty literal.
  s->codes.assign(d->codes ? d->codes : u"", d->count);
  s->gp.assign(d->count, GLYPHPOS{});
  s->defs.assign(d->count, GLYPHDEF{});
  s->cursor = 0;
  Font* font = d->font ? Find<Font>(d->font, Kind::Font) : nullptr;
  for (ULONG i = 0; i < d->count; ++i) {
    GLYPHPOS& p = s->gp[i];
    // Without glyph handles the character codes serve as handles, which is how Font::Get reads
    // them.
    p.hg = d->glyphs ? d->glyphs[i] : static_cast<HGLYPH>(s->codes[i]);
    p.ptl = d->positions[i];
    Glyph* gl = font ? font->Get(p.hg) : nullptr;
    if (gl) {
      s->defs[i].pgb = gl->bitsData.gdf.pgb;
      // defs got its full size above, so this address holds. A position with no font or glyph
      // keeps a null pgdf.
      p.pgdf = &s->defs[i];
    }
  }
  s->batch = d->batch;
  s->inPgp = d->positionsInPgp != FALSE;
  STROBJ& so = s->so;
  so.cGlyphs = d->count;
  so.flAccel = d->flAccel;
  so.ulCharInc = d->ulCharInc;
  so.rclBkGround = d->rclBkGround;
  // Null tells the driver to fetch the positions through STROBJ_bEnum.
  so.pgp = s->inPgp && d->count ? s->gp.data() : nullptr;
  so.pwszOrg = s->codes.data();
}

}  // namespace

WINPLAT_API STROBJ* WinplatDdiNewString(const WinplatDdiStringDesc* d) {
  if (!StringDescValid(d)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto s = std::make_unique<String>();
  // Taken before filling, because the font lookup and glyph making inside need it.
  std::lock_guard<std::mutex> g(TableLock());
  FillStringLocked(s.get(), d);
  String* raw = s.get();
  return static_cast<STROBJ*>(Register(&raw->so, std::move(s)));
}

WINPLAT_API BOOL WinplatDdiResetString(STROBJ* pstro, const WinplatDdiStringDesc* d) {
  if (!StringDescValid(d)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(TableLock());
  String* s = Find<String>(pstro, Kind::String);
  if (!s) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The STROBJ keeps its address, and enumeration starts over.
  FillStringLocked(s, d);
  return TRUE;
}

WINPLAT_API VOID WINAPI STROBJ_vEnumStart(STROBJ* pstro) {
  std::lock_guard<std::mutex> g(TableLock());
  if (String* s = Find<String>(pstro, Kind::String)) s->cursor = 0;
}

WINPLAT_API BOOL WINAPI STROBJ_bEnum(STROBJ* pstro, ULONG* pc, PGLYPHPOS* ppgpos) {
  std::lock_guard<std::mutex> g(TableLock());
  String* s = Find<String>(pstro, Kind::String);
  if (!s || !pc || !ppgpos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return DDI_ERROR;
  }
  if (s->inPgp) {  // every position is in pgp: one answer holds them all
    *pc = static_cast<ULONG>(s->gp.size());
    *ppgpos = s->gp.empty() ? nullptr : s->gp.data();
    return FALSE;
  }
  const size_t left = s->gp.size() - std::min(s->cursor, s->gp.size());
  // A batch of 0 means everything left. Five glyphs in batches of 2 come as 2, 2 and 1.
  const size_t n = s->batch == 0 ? left : std::min<size_t>(s->batch, left);
  *pc = static_cast<ULONG>(n);
  *ppgpos = n ? s->gp.data() + s->cursor : nullptr;
  s->cursor += n;
  // FALSE comes together with the last batch, so the caller must use that batch before it stops. A
  // further call gives a count of 0.
  return s->cursor < s->gp.size() ? TRUE : FALSE;
}

// The strings of the engine are Unicode: the answer is always CP_ACP (0).
WINPLAT_API DWORD WINAPI STROBJ_dwGetCodePage(STROBJ*) { return 0; }
