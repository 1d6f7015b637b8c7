// Drawing on memory DCs through the pixel engine, checked pixel by pixel: shapes and fill modes,
// brushes, focus rectangles, raster operations, stretches and DIB rows, and saved images.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/gdi_host.h"

namespace {

// Draws into an 8x8 picture whose pixel memory the tests can read and write directly through
// bits_. SetUp selects that picture into a memory DC and paints it white; a test then draws with
// GDI calls and compares either single words of bits_ or the text that Picture makes of the whole
// surface. Tests that need a source image build a second DC and bitmap and release them
// themselves. Objects selected into a DC are taken out before they are deleted.
class GdiDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    // The negative height makes the section top-down, so pixel (x, y) is bits_[y * 8 + x], and
    // 32-bit rows need no padding. The words read 0xRRGGBB, the reverse of a COLORREF: RGB(255, 0,
    // 0) is the number 0x0000FF but appears here as 0xFF0000.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bm_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    ASSERT_NE(bm_, nullptr);
    old_ = SelectObject(dc_, bm_);
    Clear(RGB(255, 255, 255));
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bm_);
    DeleteDC(dc_);
  }
  void Clear(COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    RECT r{0, 0, 8, 8};
    FillRect(dc_, &r, b);
    DeleteObject(b);
  }
  // The 8x8 picture as rows of '#' (black), '.' (white) and '?' (anything else).
  std::string Picture() const {
    std::string s;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is masked off before
        // comparing.
        const DWORD v = bits_[y * 8 + x] & 0xFFFFFF;
        s += v == 0 ? '#' : v == 0xFFFFFF ? '.' : '?';
      }
      s += '\n';
    }
    return s;
  }
  winplat_testing::TempMachine machine_;
  HDC dc_ = nullptr;
  HBITMAP bm_ = nullptr;
  HGDIOBJ old_ = nullptr;
  DWORD* bits_ = nullptr;
};

TEST_F(GdiDrawTest, RectangleOutlinesInsideItsBoxAndFillsWithTheBrush) {
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(dc_, red);
  // Right and bottom edges are exclusive: the box covers columns 1 to 4 and rows 1 to 3, leaving
  // only (2, 2) and (3, 2) for the brush.
  Rectangle(dc_, 1, 1, 5, 4);
  EXPECT_EQ(Picture(),
            "........\n"
            ".####...\n"
            ".#??#...\n"
            ".####...\n"
            "........\n........\n........\n........\n");
  EXPECT_EQ(bits_[2 * 8 + 2] & 0xFFFFFF, 0xFF0000u);
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST_F(GdiDrawTest, LinesLeaveOutTheirEndPointWhichTheNextLineStartsOn) {
  MoveToEx(dc_, 0, 0, nullptr);
  // Draws columns 0 to 3 of the top row. The second line then starts on (4, 0) and stops before
  // (4, 3), so the top row shows five black pixels.
  LineTo(dc_, 4, 0);
  LineTo(dc_, 4, 3);
  POINT pos;
  GetCurrentPositionEx(dc_, &pos);
  EXPECT_EQ(pos.x, 4);
  EXPECT_EQ(pos.y, 3);
  EXPECT_EQ(Picture(),
            "#####...\n"
            "....#...\n"
            "....#...\n"
            "........\n........\n........\n........\n........\n");
}

TEST_F(GdiDrawTest, StyledPensDrawTheirDashesAndOpaqueGaps) {
  struct Case {
    int style;
    int bkMode;
    const char* row;
  } cases[] = {{PS_DOT, TRANSPARENT, "###...##"},
               {PS_DOT, OPAQUE, "###???##"},
               {PS_SOLID, TRANSPARENT, "########"}};
  // The dotted pen gives three pixels on and three off, so eight pixels show a dot, a gap and the
  // first two pixels of the next dot. In OPAQUE mode the gap takes the blue background colour,
  // which Picture prints as '?'.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Clear(RGB(255, 255, 255));
    HPEN pen = CreatePen(c.style, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc_, pen);
    SetBkMode(dc_, c.bkMode);
    SetBkColor(dc_, RGB(0, 0, 255));
    MoveToEx(dc_, 0, 0, nullptr);
    LineTo(dc_, 8, 0);
    EXPECT_EQ(Picture().substr(0, 8), c.row);
    SelectObject(dc_, old);
    DeleteObject(pen);
  }
  SetBkColor(dc_, RGB(255, 255, 255));
}

TEST_F(GdiDrawTest, PolygonFillModesDifferOnASelfOverlappingFigure) {
  // Two passes around the same square: alternate leaves it empty, winding fills it.
  const POINT twice[] = {{1, 1}, {7, 1}, {7, 7}, {1, 7}, {1, 1}, {7, 1}, {7, 7}, {1, 7}};
  // With no outline, the centre pixel depends on the fill alone. A ray from it to the right
  // crosses two edges running the same way: an even count means outside for ALTERNATE, while a
  // winding number of 2 means inside for WINDING.
  SelectObject(dc_, GetStockObject(NULL_PEN));
  SelectObject(dc_, GetStockObject(BLACK_BRUSH));
  for (int mode : {ALTERNATE, WINDING}) {
    SCOPED_TRACE(mode);
    Clear(RGB(255, 255, 255));
    SetPolyFillMode(dc_, mode);
    Polygon(dc_, twice, 8);
    EXPECT_EQ(bits_[4 * 8 + 4] & 0xFFFFFF, mode == WINDING ? 0u : 0xFFFFFFu);
  }
}

TEST_F(GdiDrawTest, DrawFocusRectTwiceRestoresThePixels) {
  Clear(RGB(10, 200, 30));
  // Inverting 0x123456 gives 0xEDCBA9 (0xFF - 0x12 = 0xED and so on), and inverting that gives the
  // start value back, which is why a second call erases the frame.
  bits_[0] = 0x123456;
  std::vector<DWORD> before(bits_, bits_ + 64);
  RECT r{0, 0, 7, 6};
  DrawFocusRect(dc_, &r);
  EXPECT_NE(std::vector<DWORD>(bits_, bits_ + 64), before);
  EXPECT_EQ(bits_[0] & 0xFFFFFF, 0xEDCBA9u) << "every other pixel of the frame inverted";
  EXPECT_EQ(bits_[1], before[1]);
  EXPECT_EQ(bits_[3 * 8 + 3], before[3 * 8 + 3]) << "the inside is left alone";
  DrawFocusRect(dc_, &r);
  EXPECT_EQ(std::vector<DWORD>(bits_, bits_ + 64), before);
}

TEST_F(GdiDrawTest, IntersectClipRectBoundsFills) {
  IntersectClipRect(dc_, 2, 2, 4, 4);
  PatBlt(dc_, 0, 0, 8, 8, BLACKNESS);
  EXPECT_EQ(Picture(),
            "........\n........\n"
            "..##....\n"
            "..##....\n"
            "........\n........\n........\n........\n");
}

TEST_F(GdiDrawTest, HugeCoordinatesAreCutToTheSurface) {
  // 6 + 0x7FFFFFFF does not fit in a signed 32-bit integer, so a wrapped right edge would miss the
  // last two columns that have to turn black.
  EXPECT_TRUE(PatBlt(dc_, 6, 6, 0x7FFFFFFF, 0x7FFFFFFF, BLACKNESS));
  // This one ends at column 0, which is exclusive, so it may not touch the surface.
  EXPECT_TRUE(PatBlt(dc_, -0x7FFFFFFF, 0, 0x7FFFFFFF, 1, BLACKNESS));
  SetViewportOrgEx(dc_, 0x7FFFFFFF, 0, nullptr);
  EXPECT_TRUE(Ellipse(dc_, 0, 0, 0x7FFFFFFF, 8)) << "far off the surface";
  SetViewportOrgEx(dc_, 0, 0, nullptr);
  EXPECT_EQ(Picture(),
            "........\n........\n........\n........\n........\n........\n"
            "......##\n"
            "......##\n");
}

// A 2x1 source bitmap for raster operations: its pixels and the destination's before.
struct RopCase {
  const char* name;
  DWORD rop;
  DWORD expect;  // for source 0x00F0F0, destination 0x0F0FFF, pattern 0x33AA55
};

TEST_F(GdiDrawTest, BitBltRasterOperationsCombineSourcePatternAndDestination) {
  const DWORD src = 0x00F0F0, dst = 0x0F0FFF, pat = 0x33AA55;
  // Worked out by bytes, source AND destination is 0x0000F0 and pattern AND destination is
  // 0x030A55. The inverted destination needs the mask because ~ also sets the top byte.
  const RopCase cases[] = {
      {"SRCCOPY", SRCCOPY, src},
      {"SRCAND", SRCAND, src & dst},
      {"SRCPAINT", SRCPAINT, src | dst},
      {"SRCINVERT", SRCINVERT, src ^ dst},
      {"pattern AND destination", 0x00A000C9, pat & dst},
      {"pattern OR destination", 0x00FA0089, pat | dst},
      {"DSTINVERT", DSTINVERT, ~dst & 0xFFFFFF},
  };
  HDC srcDc = CreateCompatibleDC(dc_);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  DWORD* sbits = nullptr;
  HBITMAP sbm = CreateDIBSection(srcDc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&sbits), nullptr, 0);
  HGDIOBJ sold = SelectObject(srcDc, sbm);
  sbits[0] = src;
  // A pattern brush of one pixel colour.
  BITMAPINFO pi = bi;
  DWORD* pbits = nullptr;
  HBITMAP pbm = CreateDIBSection(srcDc, &pi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pbits), nullptr, 0);
  // The pixel has to be set before the brush is made, since the brush takes its copy then. At 1x1
  // the pattern looks the same from any brush origin.
  pbits[0] = pat;
  HBRUSH brush = CreatePatternBrush(pbm);
  DeleteObject(pbm);  // the brush keeps its own copy
  HGDIOBJ oldBrush = SelectObject(dc_, brush);
  for (const RopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous operation overwrote this pixel, so the destination is set anew.
    bits_[0] = dst;
    ASSERT_TRUE(BitBlt(dc_, 0, 0, 1, 1, srcDc, 0, 0, c.rop));
    EXPECT_EQ(bits_[0] & 0xFFFFFF, c.expect);
  }
  SelectObject(dc_, oldBrush);
  DeleteObject(brush);
  SelectObject(srcDc, sold);
  DeleteObject(sbm);
  DeleteDC(srcDc);
}

TEST_F(GdiDrawTest, ColourToMonochromeTurnsTheSourceBackgroundWhite) {
  for (COLORREF bk : {RGB(255, 0, 0), RGB(255, 255, 255)}) {
    SCOPED_TRACE(bk);
    Clear(RGB(0, 0, 0));
    bits_[0] = 0xFF0000;  // red
    bits_[1] = 0xFFFFFF;
    // The background colour belongs to the source DC: source pixels equal to it become white in
    // the monochrome bitmap and others black. With red, the pair red, white turns into white,
    // black; with white it turns into black, white.
    SetBkColor(dc_, bk);
    HDC mono = CreateCompatibleDC(dc_);
    HBITMAP mbm = CreateBitmap(2, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(mono, mbm);
    ASSERT_TRUE(BitBlt(mono, 0, 0, 2, 1, dc_, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(mono, 0, 0), bk == RGB(255, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mono, 1, 0), bk == RGB(255, 0, 0) ? RGB(0, 0, 0) : RGB(255, 255, 255));
    EXPECT_EQ(bits_[0], 0xFF0000u) << "the source is left alone";
    SelectObject(mono, old);
    DeleteObject(mbm);
    DeleteDC(mono);
  }
  SetBkColor(dc_, RGB(255, 255, 255));
}

TEST_F(GdiDrawTest, StretchBltDoublesAndHalves) {
  HDC srcDc = CreateCompatibleDC(dc_);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  DWORD* s = nullptr;
  HBITMAP sbm = CreateDIBSection(srcDc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&s), nullptr, 0);
  HGDIOBJ sold = SelectObject(srcDc, sbm);
  // A 2x2 checker of 2x2 blocks... as 4x4: black top-left and bottom-right quarters.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) s[y * 4 + x] = ((x < 2) == (y < 2)) ? 0 : 0xFFFFFF;
  }
  // This mode drops pixels without blending, so the results stay pure black and white. Halving
  // gives the same answer whichever pixel of a 2x2 block survives, as such a block has a single
  // colour.
  SetStretchBltMode(dc_, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(dc_, 0, 0, 8, 8, srcDc, 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(Picture(),
            "####....\n####....\n####....\n####....\n"
            "....####\n....####\n....####\n....####\n");
  Clear(RGB(255, 0, 0));
  ASSERT_TRUE(StretchBlt(dc_, 0, 0, 2, 2, srcDc, 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(bits_[0] & 0xFFFFFF, 0u);
  EXPECT_EQ(bits_[1] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(bits_[8] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(bits_[9] & 0xFFFFFF, 0u);
  EXPECT_EQ(bits_[2] & 0xFFFFFF, 0xFF0000u) << "outside the target";
  // A negative width mirrors.
  s[0] = 0x0000FF;
  // The target runs left from 7 without touching it, covering columns 6 down to 3. Source column 3
  // is white in the top row and lands on 3, which was red before.
  ASSERT_TRUE(StretchBlt(dc_, 7, 0, -4, 4, srcDc, 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(bits_[6] & 0xFFFFFF, 0x0000FFu) << "the source's first column lands on the right";
  EXPECT_EQ(bits_[3] & 0xFFFFFF, 0xFFFFFFu);
  SelectObject(srcDc, sold);
  DeleteObject(sbm);
  DeleteDC(srcDc);
}

// A 4x2 DIB of 4 or 8 bits whose colour table has black at 0, red at 1, green at 2 and whose
// top row reads 0 1 2 1 and bottom row 2 2 0 0.
struct PaletteDib {
  BITMAPINFOHEADER h{};
  RGBQUAD colors[16]{};
  // Both depths fit a 4-byte row: four pixels take four bytes at 8 bits, and two bytes plus two of
  // padding at 4 bits.
  BYTE rows[2][4]{};
  PaletteDib(WORD bpp, bool topDown) {
    h = {sizeof(BITMAPINFOHEADER), 4, topDown ? -2 : 2, 1, bpp, BI_RGB, 0, 0, 0, 3, 0};
    colors[0] = {0, 0, 0, 0};
    // RGBQUAD is ordered blue, green, red, so this entry is red.
    colors[1] = {0, 0, 255, 0};
    colors[2] = {0, 255, 0, 0};
    const BYTE top[4] = {0, 1, 2, 1}, bottom[4] = {2, 2, 0, 0};
    // A bottom-up image stores its last row first, so the storage order changes while the picture
    // stays the same.
    const BYTE* order[2] = {topDown ? top : bottom, topDown ? bottom : top};
    for (int r = 0; r < 2; ++r) {
      if (bpp == 8) {
        std::memcpy(rows[r], order[r], 4);
      } else {
        // The high half of a byte is the left pixel: 0 1 2 1 packs into 0x01, 0x21.
        rows[r][0] = static_cast<BYTE>(order[r][0] << 4 | order[r][1]);
        rows[r][1] = static_cast<BYTE>(order[r][2] << 4 | order[r][3]);
      }
    }
  }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(&h); }
};

TEST_F(GdiDrawTest, DibRowsOfFourAndEightBitsArriveTheRightWayUp) {
  const DWORD top[4] = {0x000000, 0xFF0000, 0x00FF00, 0xFF0000}, bottom[4] = {0x00FF00, 0x00FF00, 0, 0};
  for (WORD bpp : {4, 8}) {
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(std::to_string(bpp) + (topDown ? " top-down" : " bottom-up"));
      const PaletteDib dib(bpp, topDown);
      Clear(RGB(255, 255, 255));
      // The result is the number of rows copied, and the pixels must match for both depths and
      // both row orders.
      EXPECT_EQ(SetDIBitsToDevice(dc_, 1, 1, 4, 2, 0, 0, 0, 2, dib.rows, dib.info(), DIB_RGB_COLORS), 2);
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(bits_[1 * 8 + 1 + x] & 0xFFFFFF, top[x]) << x;
        EXPECT_EQ(bits_[2 * 8 + 1 + x] & 0xFFFFFF, bottom[x]) << x;
      }
      HBITMAP made = CreateDIBitmap(dc_, &dib.h, CBM_INIT, dib.rows, dib.info(), DIB_RGB_COLORS);
      ASSERT_NE(made, nullptr);
      HDC tmp = CreateCompatibleDC(dc_);
      HGDIOBJ o = SelectObject(tmp, made);
      EXPECT_EQ(GetPixel(tmp, 1, 0), RGB(255, 0, 0));
      EXPECT_EQ(GetPixel(tmp, 0, 1), RGB(0, 255, 0));
      SelectObject(tmp, o);
      DeleteDC(tmp);
      DeleteObject(made);
    }
  }
}

TEST_F(GdiDrawTest, GetDIBitsReadsRowsBackInTheAskedFormat) {
  bits_[0] = 0xFF0000;
  bits_[7 * 8 + 7] = 0x0000FF;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 24, BI_RGB, 0, 0, 0, 0, 0};  // bottom-up
  // Eight pixels of three bytes make 24, already a multiple of four, so the rows have no padding.
  std::vector<BYTE> rows(8 * 24);
  SelectObject(dc_, old_);  // a bitmap is read while no DC holds it
  EXPECT_EQ(GetDIBits(dc_, bm_, 0, 8, rows.data(), &bi, DIB_RGB_COLORS), 8);
  old_ = SelectObject(dc_, bm_);
  const BYTE* bottomRow = rows.data();
  const BYTE* topRow = rows.data() + 7 * 24;
  EXPECT_EQ(topRow[2], 255);  // red of (0, 0), as blue, green, red
  EXPECT_EQ(topRow[0], 0);
  EXPECT_EQ(bottomRow[7 * 3 + 0], 255);  // blue of (7, 7)
}

TEST_F(GdiDrawTest, SavedImagesReadBackWithTheirSizeAndPixels) {
  bits_[0] = 0x00FF00;
  bits_[3 * 8 + 5] = 0x0000FF;
  for (const char* name : {"/dc.bmp", "/dc.png"}) {
    SCOPED_TRACE(name);
    const std::string path = machine_.root() + name;
    ASSERT_TRUE(WinplatSaveDCImage(dc_, path.c_str()));
    LONG w = 0, h = 0;
    // Pixels are read back as COLORREF with the top row first, so (5, 3) is index 29 here as in
    // bits_.
    std::vector<COLORREF> px(64);
    ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, px.data(), 64));
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(px[0], RGB(0, 255, 0));
    EXPECT_EQ(px[3 * 8 + 5], RGB(0, 0, 255));
    EXPECT_EQ(px[1], RGB(255, 255, 255));
  }
  EXPECT_EQ(WinplatGetDCPixel(dc_, 5, 3), RGB(0, 0, 255));
  EXPECT_EQ(WinplatGetDCPixel(dc_, 8, 0), CLR_INVALID);
}

TEST_F(GdiDrawTest, ImagesThatHardlyCompressReadBackWhole) {
  // Noise does not shrink under compression: its PNG is larger than a page of controls needs.
  // Widths that are not a multiple of four leave pixels after the last group of four in a row.
  for (const LONG width : {300, 7, 1}) {
    // 300 divides evenly by four, 7 leaves three pixels over, and 1 has nothing but the remainder.
    SCOPED_TRACE(width);
    const LONG height = 200;
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    DWORD* bits = nullptr;
    HBITMAP noise = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    ASSERT_NE(noise, nullptr);
    const int count = width * height;
    uint32_t seed = 7;
    // A fixed seed makes the noise the same in each run, and the shift leaves 24 bits, so the top
    // byte of a pixel is zero.
    for (int i = 0; i < count; ++i) bits[i] = (seed = seed * 1664525u + 1013904223u) >> 8;
    const std::string path = machine_.root() + "/noise.png";
    ASSERT_TRUE(WinplatSaveBitmapImage(noise, path.c_str()));
    LONG w = 0, h = 0;
    std::vector<COLORREF> px(count);
    ASSERT_TRUE(WinplatReadImage(path.c_str(), &w, &h, px.data(), static_cast<ULONG>(px.size())));
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    for (int i = 0; i < count; ++i) {
      const DWORD v = bits[i];
      // The section holds 0xRRGGBB while RGB puts red in the low byte, so the channels are taken
      // out one by one.
      ASSERT_EQ(px[i], RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF)) << i;
    }
    DeleteObject(noise);
  }
}

}  // namespace
