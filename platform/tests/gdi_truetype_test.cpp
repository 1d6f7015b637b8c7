// Text in the machine's TrueType faces, checked against FreeType's own rendering of the same
// characters at the same size; the choice of face for a font request; the default glyph for a
// character a face lacks; PNG files written compressed and read back in every common layout.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <sys/stat.h>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/ddi_host.h"
#include "winplat/gdi_host.h"

namespace {

// Text is drawn through GDI calls into a small white bitmap, and its pixels and widths must equal
// what FreeType yields directly for the same characters. Reference computes the expected greys and
// advances. The fixture installs the faces, owns the bitmap and reads it back in the same map
// form, so a test compares two maps. A test picks a font with Use before drawing, and the
// fixture's baseline alignment makes both sides measure from one pen position. The PNG tests write
// images and read them back pixel by pixel.
constexpr char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/";
// A baseline at row 44 of 64 leaves 44 rows above it for ascenders and 20 from it downward for
// descenders.
constexpr int kW = 480, kH = 64, kBaseline = 44, kLeft = 6;

// FreeType as the reference: one face at one pixel size.
class Reference {
 public:
  // The chain stops at the first failure and leaves ok_ false. Callers must check ok() before
  // anything else, because the other methods use face_ without testing it.
  Reference(const std::string& file, int ppem) {
    ok_ = FT_Init_FreeType(&lib_) == 0 && FT_New_Face(lib_, file.c_str(), 0, &face_) == 0 &&
          FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(ppem)) == 0;
  }
  ~Reference() {
    // The face goes before the library that owns it: FT_Done_FreeType also destroys the library's
    // faces, so the other order would release the face twice.
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
  }
  bool ok() const { return ok_; }
  // FreeType keeps glyph index 0 for the missing glyph, so 0 means the face does not map the
  // character.
  bool Has(char16_t ch) const { return FT_Get_Char_Index(face_, ch) != 0; }
  int Advance(char16_t ch) {
    if (FT_Load_Char(face_, ch, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return -1;
    // Advances are in 64ths of a pixel, and adding 32 rounds to the nearest whole pixel: 800 is
    // 12.5 pixels and gives 832 / 64 = 13.
    return static_cast<int>((face_->glyph->advance.x + 32) / 64);
  }
  // The grey levels FreeType's antialiased rendering gives a string in black on white whose pen
  // starts at (x, baseline): each glyph's coverage mixed over what is there; white pixels left out.
  std::map<std::pair<int, int>, int> Grey(std::u16string_view s, int x, int baseline) {
    std::map<std::pair<int, int>, int> out;
    for (char16_t ch : s) {
      // Taken before the glyph is rendered, because Advance loads into the same glyph slot and
      // would replace a finished bitmap.
      const int advance = Advance(ch);
      // A failure yields an empty map, which the tests rule out before comparing, so it cannot
      // pass for text that drew nothing.
      if (FT_Load_Char(face_, ch, FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP) != 0 ||
          FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return {};
      const FT_Bitmap& b = face_->glyph->bitmap;
      for (unsigned r = 0; r < b.rows; ++r) {
        for (unsigned c = 0; c < b.width; ++c) {
          // Normal rendering stores one coverage byte per pixel. Rows are pitch bytes apart, which
          // need not equal the width.
          const int a = b.buffer[r * b.pitch + c];
          if (a == 0) continue;
          // bitmap_top counts upward from the baseline while y grows downward, hence the
          // subtraction: baseline 44 with a top of 15 puts the first row at y = 29.
          const std::pair<int, int> at{x + face_->glyph->bitmap_left + static_cast<int>(c),
                                       baseline - face_->glyph->bitmap_top + static_cast<int>(r)};
          // A pixel touched for the first time starts as white, 255; one already inked by an
          // earlier glyph keeps its level, so overlapping glyphs darken it further.
          int& v = out.try_emplace(at, 255).first->second;
          // Black is mixed in by coverage, with 127 added for rounding. Coverage 128 over white
          // gives (255 * 127 + 127) / 255 = 127, and the same coverage again gives 63.
          v = (v * (255 - a) + 127) / 255;
        }
      }
      x += advance;
    }
    for (auto it = out.begin(); it != out.end();) it = it->second == 255 ? out.erase(it) : std::next(it);
    return out;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

// Gives each test its own machine, four installed faces and a white 480 by 64 surface. machine_ is
// a member, so it exists before SetUp and outlasts TearDown.
class TrueTypeText : public ::testing::Test {
 protected:
  void SetUp() override {
    const struct {
      const char16_t* face;
      const char* file;
    } faces[] = {{u"DejaVu Sans", "DejaVuSans.ttf"},
                 {u"DejaVu Sans Bold", "DejaVuSans-Bold.ttf"},
                 {u"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
                 {u"DejaVu Serif", "DejaVuSerif.ttf"}};
    for (const auto& f : faces) ASSERT_TRUE(WinplatInstallFont(f.face, (std::string(kDejaVu) + f.file).c_str())) << f.file;
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    // The negative height stores rows top-down, so bits_[y * kW + x] is row y counted from the
    // top. At 32 bits a pixel the rows need no padding.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bm_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    ASSERT_NE(bm_, nullptr);
    old_ = SelectObject(dc_, bm_);
    RECT all{0, 0, kW, kH};
    // A new DIB section is all zeros, which is black, so black text would be invisible without
    // this fill.
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // With an opaque background, text output would also paint the cells behind the glyphs.
    SetBkMode(dc_, TRANSPARENT);
    // Makes the y given to TextOutW the baseline, the same meaning it has in Reference::Grey.
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
  }
  void TearDown() override {
    // The bitmap must leave the DC before it is deleted, as GDI does not delete a bitmap that is
    // still selected.
    SelectObject(dc_, old_);
    if (font_) DeleteObject(font_);
    DeleteObject(bm_);
    DeleteDC(dc_);
  }
  // A negative height asks for an em of that many pixels, which matches Reference's ppem: -20 goes
  // with 20. Escapement is in tenths of a degree.
  void Use(const char16_t* face, LONG height, LONG escapement = 0) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfEscapement = lf.lfOrientation = escapement;
    lf.lfWeight = FW_NORMAL;
    // Stops one short of the array, so the zeroed structure always supplies the terminator.
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    HFONT f = CreateFontIndirectW(&lf);
    // The new font is selected first, so the previous one is no longer in use when it is deleted.
    SelectObject(dc_, f);
    if (font_) DeleteObject(font_);
    font_ = f;
  }
  std::u16string Face() {
    WCHAR name[LF_FACESIZE] = {};
    GetTextFaceW(dc_, LF_FACESIZE, name);
    return name;
  }
  // The grey level of every pixel that is not white (text is black: the three channels agree).
  std::map<std::pair<int, int>, int> Shade() const {
    std::map<std::pair<int, int>, int> out;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const DWORD v = bits_[y * kW + x] & 0xFFFFFF;
        // A pixel whose channels differ becomes -1, a value Grey cannot produce, so coloured
        // fringes fail the comparison instead of passing as grey.
        if (v != 0xFFFFFF) out[{x, y}] = ((v & 0xFF) == ((v >> 8) & 0xFF) && (v & 0xFF) == (v >> 16)) ? static_cast<int>(v & 0xFF) : -1;
      }
    }
    return out;
  }
  // Positions only, for turned text, where no reference levels are computed.
  std::set<std::pair<int, int>> Ink() const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if ((bits_[y * kW + x] & 0xFFFFFF) != 0xFFFFFF) out.insert({x, y});
      }
    }
    return out;
  }
  winplat_testing::TempMachine machine_;
  HDC dc_ = nullptr;
  HBITMAP bm_ = nullptr;
  HGDIOBJ old_ = nullptr;
  HFONT font_ = nullptr;
  // Points into bm_'s own memory, so it is valid only until TearDown deletes the bitmap.
  DWORD* bits_ = nullptr;
};

TEST_F(TrueTypeText, AStringHasFreeTypesAdvancesAndInksWhereFreeTypeInks) {
  Reference ref(std::string(kDejaVu) + "DejaVuSans.ttf", 20);
  ASSERT_TRUE(ref.ok());
  const std::u16string text = u"Hamburgefonstiv, 1234 WAVE";
  Use(u"DejaVu Sans", -20);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size));
  // The expected width is the plain sum of rounded advances, so kerning between pairs such as W
  // and A would make the extent differ.
  int sum = 0;
  for (char16_t ch : text) sum += ref.Advance(ch);
  EXPECT_EQ(size.cx, sum);
  // The range is inclusive at both ends, so W to X fills two entries.
  INT widths[2] = {};
  ASSERT_TRUE(GetCharWidth32W(dc_, u'W', u'X', widths));
  EXPECT_EQ(widths[0], ref.Advance(u'W'));
  EXPECT_EQ(widths[1], ref.Advance(u'X'));
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc_, &tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GT(tm.tmHeight, 20);  // the cell holds the em and the face's leading
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set: the pitch varies

  ASSERT_TRUE(TextOutW(dc_, kLeft, kBaseline, text.c_str(), static_cast<int>(text.size())));
  // Antialiased on this display surface: FreeType's grey coverage, pixel for pixel.
  const auto want = ref.Grey(text, kLeft, kBaseline);
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(Shade(), want);
}

TEST_F(TrueTypeText, FontRequestsMapToTheInstalledFaces) {
  const struct {
    const char16_t* asked;
    const char16_t* drawn;
  } cases[] = {
      {u"MS Shell Dlg", u"DejaVu Sans"},           {u"MS Shell Dlg 2", u"DejaVu Sans"},
      {u"", u"DejaVu Sans"},                       {u"No Such Face", u"DejaVu Sans"},
      {u"Courier New", u"DejaVu Sans Mono"},       {u"Times New Roman", u"DejaVu Serif"},
      {u"DejaVu Sans Mono", u"DejaVu Sans Mono"},  {u"Winplat Stand-in Dots", u"Winplat Stand-in Dots"},
  };
  for (const auto& c : cases) {
    // Each char16_t is narrowed to a char, which keeps these names intact because they are plain
    // ASCII.
    SCOPED_TRACE(std::string(c.asked, c.asked + std::char_traits<char16_t>::length(c.asked)));
    Use(c.asked, -12);
    EXPECT_EQ(Face(), c.drawn);
  }
  // A fixed-pitch request without a name takes the monospaced face.
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  HFONT fixed = CreateFontIndirectW(&lf);
  SelectObject(dc_, fixed);
  EXPECT_EQ(Face(), u"DejaVu Sans Mono");
  SIZE i{}, m{};
  GetTextExtentPoint32W(dc_, u"i", 1, &i);
  GetTextExtentPoint32W(dc_, u"M", 1, &m);
  EXPECT_EQ(i.cx, m.cx);
  // A stock font takes the place of the local one so that it can be deleted; font_ still belongs
  // to TearDown.
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  DeleteObject(fixed);
}

TEST_F(TrueTypeText, EnumerationReportsTheInstalledFamiliesWithTheDotFace) {
  std::vector<std::u16string> seen;
  LOGFONTW want{};
  // With an empty face name and the default character set, the request covers all families rather
  // than one.
  want.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(
      dc_, &want,
      [](const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM p) -> int {
        reinterpret_cast<std::vector<std::u16string>*>(p)->push_back(lf->lfFaceName);
        // A non-zero result continues the enumeration; zero would end it after the first family.
        return 1;
      },
      reinterpret_cast<LPARAM>(&seen), 0);
  // The vectors compare in order, so the sequence is checked too. DejaVu Sans Bold was installed
  // but must not appear as a family of its own.
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"Winplat Stand-in Dots", u"DejaVu Sans", u"DejaVu Sans Mono",
                                               u"DejaVu Serif"}));
}

TEST_F(TrueTypeText, ACharacterTheFaceLacksDrawsItsDefaultGlyph) {
  Reference ref(std::string(kDejaVu) + "DejaVuSans.ttf", 24);
  ASSERT_TRUE(ref.ok());
  const char16_t lacking = 0x0870;
  // Guards the premise: if the installed face did contain the character, the rest would no longer
  // test a default glyph.
  ASSERT_FALSE(ref.Has(lacking));
  Use(u"DejaVu Sans", -24);
  // Upright text: the default glyph's grey coverage.
  ASSERT_TRUE(TextOutW(dc_, kLeft, kBaseline, &lacking, 1));
  // FT_Load_Char falls back to glyph 0 for an unmapped character, so Grey renders the face's own
  // missing glyph.
  const auto want = ref.Grey(std::u16string(1, lacking), kLeft, kBaseline);
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(Shade(), want);
  // Turned text: the glyph's outline, filled.
  RECT all{0, 0, kW, kH};
  // Wipes the upright glyph, otherwise its pixels would satisfy the ink count below.
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // 900 tenths is 90 degrees, so the text runs up the bitmap.
  Use(u"DejaVu Sans", -24, 900);
  ASSERT_TRUE(TextOutW(dc_, 200, kBaseline, &lacking, 1));
  EXPECT_GT(Ink().size(), 20u);
}

TEST(TrueTypeEngineFont, AGlyphHandleTheFaceLacksGivesTheDefaultGlyph) {
  winplat_testing::TempMachine machine;
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", (std::string(kDejaVu) + "DejaVuSans.ttf").c_str()));
  for (const char16_t* family : {u"DejaVu Sans", u"Winplat Stand-in Dots"}) {
    WinplatDdiFontDesc d{};
    // Scales 2048 font units to 32 pixels, a factor of 1/64.
    d.xform = {32 / 2048.0f, 0, 0, 32 / 2048.0f, 0, 0};
    d.familyName = d.faceName = family;
    FONTOBJ* fo = WinplatDdiNewFont(&d);
    ASSERT_NE(fo, nullptr);
    // Handle 1 is a control code: no face draws it, each draws its default glyph instead.
    HGLYPH lacking = 1, fallback = std::u16string_view(family) == u"DejaVu Sans" ? 0x0870 : u'?';
    GLYPHDATA* a = nullptr;
    GLYPHDATA* b = nullptr;
    ASSERT_EQ(FONTOBJ_cGetGlyphs(fo, FO_GLYPHBITS, 1, &lacking, reinterpret_cast<PVOID*>(&a)), 1u);
    ASSERT_EQ(FONTOBJ_cGetGlyphs(fo, FO_GLYPHBITS, 1, &fallback, reinterpret_cast<PVOID*>(&b)), 1u);
    const GLYPHBITS* ga = a->gdf.pgb;
    const GLYPHBITS* gb = b->gdf.pgb;
    ASSERT_EQ(ga->sizlBitmap.cx, gb->sizlBitmap.cx);
    ASSERT_EQ(ga->sizlBitmap.cy, gb->sizlBitmap.cy);
    // One bit per pixel with rows padded to whole bytes: a width of 17 takes (17 + 7) / 8 = 3
    // bytes a row.
    const size_t bytes = static_cast<size_t>((ga->sizlBitmap.cx + 7) / 8) * ga->sizlBitmap.cy;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ga->aj), bytes), std::string(reinterpret_cast<const char*>(gb->aj), bytes));
    EXPECT_EQ(a->fxD, b->fxD);
    // Two equal but zero advances would pass the line above, so an actual width is required as
    // well.
    EXPECT_GT(a->fxD, 0);
    WinplatDdiFree(fo);
  }
}

// ---- PNG ----

TEST_F(TrueTypeText, APageOfTextSavedAsPngReadsBackIdenticalAndSmaller) {
  Use(u"DejaVu Sans", -14);
  for (int line = 0; line < 3; ++line) {
    // Each line ends in its own digit, 0 to 2, so swapped or repeated lines would show as
    // differing pixels.
    const std::u16string s = u"The quick brown fox jumps over the lazy dog " + std::u16string(1, u'0' + line);
    TextOutW(dc_, kLeft, 16 + 18 * line, s.c_str(), static_cast<int>(s.size()));
  }
  const std::string path = machine_.root() + "/page.png";
  ASSERT_TRUE(WinplatSaveDCImage(dc_, path.c_str()));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The limit is 480 * 64 * 3 / 4 = 23040 bytes, a quarter of the 92160 that three bytes a pixel
  // would take.
  EXPECT_LT(st.st_size, kW * kH * 3 / 4);  // compressed, far below the raw pixels
  LONG w = 0, h = 0;
  std::vector<COLORREF> px(kW * kH);
  ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, px.data(), static_cast<ULONG>(px.size())));
  ASSERT_EQ(w, kW);
  ASSERT_EQ(h, kH);
  for (int i = 0; i < kW * kH; ++i) {
    const DWORD v = bits_[i] & 0xFFFFFF;  // 0x00RRGGBB
    // The bitmap keeps red in the high byte and a COLORREF keeps it in the low one, so the
    // channels are taken apart and rebuilt. The assertion stops at the first wrong pixel.
    ASSERT_EQ(px[i], RGB(v >> 16, (v >> 8) & 0xFF, v & 0xFF)) << "pixel " << i;
  }
}

TEST(PngFiles, EveryCommonLayoutReadsAsItsColours) {
  winplat_testing::TempMachine machine;
  // Two pixels: red-ish and a half-transparent blue, in each layout libpng writes.
  const struct {
    const char* name;
    png_uint_32 format;
    std::vector<uint8_t> bytes;
    // In the rgba case the blue pixel has alpha 0 and is expected as white, so transparent pixels
    // must come back laid over a white page.
    COLORREF want[2];
  } cases[] = {
      {"grey", PNG_FORMAT_GRAY, {0x40, 0xC0}, {RGB(0x40, 0x40, 0x40), RGB(0xC0, 0xC0, 0xC0)}},
      {"rgb", PNG_FORMAT_RGB, {200, 10, 20, 0, 0, 255}, {RGB(200, 10, 20), RGB(0, 0, 255)}},
      {"rgba", PNG_FORMAT_RGBA, {200, 10, 20, 255, 0, 0, 255, 0}, {RGB(200, 10, 20), RGB(255, 255, 255)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = c.format;
    const std::string path = machine.root() + "/" + c.name + ".png";
    // A stride of 0 means tightly packed rows, and the null colour map suits formats that hold
    // colours directly.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, c.bytes.data(), 0, nullptr));
    LONG w = 0, h = 0;
    COLORREF px[2] = {};
    ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, px, 2));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(px[0], c.want[0]);
    EXPECT_EQ(px[1], c.want[1]);
  }
  // A palette image.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 2;
  const uint8_t map[6] = {10, 20, 30, 250, 240, 230};
  // The indices run against the map's order, so a reader that ignored them would return the two
  // colours swapped.
  const uint8_t index[2] = {1, 0};
  const std::string path = machine.root() + "/palette.png";
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, index, 0, map));
  LONG w = 0, h = 0;
  COLORREF px[2] = {};
  ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, px, 2));
  EXPECT_EQ(px[0], RGB(250, 240, 230));
  EXPECT_EQ(px[1], RGB(10, 20, 30));
  // Not an image at all.
  machine.WriteFile("junk.png", std::string("\x89PNG\r\n\x1a\nnot really", 18));
  // The data starts with the genuine eight-byte PNG signature, so refusing it takes more than a
  // look at the signature.
  EXPECT_FALSE(WinplatReadImage((machine.root() + "/junk.png").c_str(), &w, &h, px, 2));
}

}  // namespace
