// Text: measuring agrees with drawing, opaque rectangles, DrawTextW layout, rotated text, the
// drawing-call log, and font enumeration from the machine's font list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/gdi_host.h"

namespace {

// Tests text output by drawing into a white 120 x 120 memory bitmap and comparing the pixels that
// changed with what the measuring calls reported. The fixture gives each test a fresh DC and
// bitmap, and Ink() reduces the pixels to one box that the layout, rotation and path tests compare
// with. Tests that draw more than once must whiten the bitmap in between, or old ink widens the
// box. The enumeration tests instead install a font list, walk it on a screen DC and let Collect
// record each callback in a Seen passed through the LPARAM.
class GdiTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    // The negative height makes the rows run top-down, and 32 bits per pixel leave no row padding,
    // so Ink() can read pixel (x, y) at bits_[y * kW + x].
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bm_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    ASSERT_NE(bm_, nullptr);
    old_ = SelectObject(dc_, bm_);
    PatBlt(dc_, 0, 0, kW, kH, WHITENESS);
  }
  void TearDown() override {
    // GDI does not delete a bitmap properly while it is selected into a DC, so the old one goes
    // back first.
    SelectObject(dc_, old_);
    DeleteObject(bm_);
    DeleteDC(dc_);
  }
  // The box of non-white pixels.
  RECT Ink() const {
    // Starts inside out, so the first dark pixel sets all four sides. One pixel at (10, 20) gives
    // {10, 20, 11, 21}, with right and bottom exclusive. A blank bitmap returns {120, 120, -1,
    // -1}, and callers use right == -1 to mean nothing was drawn.
    RECT r{kW, kH, -1, -1};
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // The mask drops the top byte, which is not part of the colour, so its value cannot turn a
        // white pixel into ink.
        if ((bits_[y * kW + x] & 0xFFFFFF) == 0xFFFFFF) continue;
        r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1), r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
    }
    return r;
  }
  static constexpr int kW = 120, kH = 120;
  winplat_testing::TempMachine machine_;
  HDC dc_ = nullptr;
  HBITMAP bm_ = nullptr;
  HGDIOBJ old_ = nullptr;
  DWORD* bits_ = nullptr;
};

TEST_F(GdiTextTest, ExtentIsTheSumOfTheAbcWidthsAndMatchesTheMetrics) {
  for (LONG height : {-8, -13, 20, 0}) {
    for (LONG weight : {FW_NORMAL, FW_BOLD}) {
      SCOPED_TRACE(std::to_string(height) + "/" + std::to_string(weight));
      HFONT f = CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
      HGDIOBJ old = SelectObject(dc_, f);
      const std::u16string text = u"Tray 1";
      SIZE ext;
      ASSERT_TRUE(GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &ext));
      LONG sum = 0;
      for (char16_t ch : text) {
        ABC abc;
        ASSERT_TRUE(GetCharABCWidthsW(dc_, ch, ch, &abc));
        // abcB is unsigned while abcA and abcC may be negative, so it is cast to keep the sum
        // signed.
        sum += abc.abcA + static_cast<LONG>(abc.abcB) + abc.abcC;
      }
      EXPECT_EQ(ext.cx, sum);
      TEXTMETRICW tm;
      ASSERT_TRUE(GetTextMetricsW(dc_, &tm));
      EXPECT_EQ(ext.cy, tm.tmHeight);
      EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
      // Height 0 asks for a default size, so there is no number to compare. Otherwise either sign
      // must give its magnitude: -13 gives 13 and 20 gives 20.
      if (height != 0) {
        EXPECT_EQ(tm.tmHeight, height < 0 ? -height : height);
      }
      WCHAR face[LF_FACESIZE];
      // The count returned includes the terminator: five letters of "Arial" and one more.
      EXPECT_EQ(GetTextFaceW(dc_, LF_FACESIZE, face), 6);
      EXPECT_EQ(std::u16string(face), u"Arial");
      SelectObject(dc_, old);
      DeleteObject(f);
    }
  }
}

TEST_F(GdiTextTest, DrawnTextStaysInsideItsMeasuredBox) {
  HFONT f = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
  HGDIOBJ old = SelectObject(dc_, f);
  SetBkMode(dc_, TRANSPARENT);
  SIZE ext;
  GetTextExtentPoint32W(dc_, u"AB", 2, &ext);
  TextOutW(dc_, 10, 20, u"AB", 2);
  const RECT ink = Ink();
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 20);
  EXPECT_LE(ink.right, 10 + ext.cx);
  EXPECT_LE(ink.bottom, 20 + ext.cy);
  // The four limits above would also hold for a blank bitmap, whose box is inside out. This line
  // is the one that proves letters were drawn.
  EXPECT_GT(ink.right - ink.left, ext.cx / 2);
  SelectObject(dc_, old);
  DeleteObject(f);
}

TEST_F(GdiTextTest, EtoOpaqueFillsItsRectangleWithTheBackgroundColour) {
  SetBkColor(dc_, RGB(0, 0, 255));
  RECT r{5, 5, 40, 30};
  ASSERT_TRUE(ExtTextOutW(dc_, 8, 8, ETO_OPAQUE, &r, u"x", 1, nullptr));
  EXPECT_EQ(GetPixel(dc_, 5, 5), RGB(0, 0, 255));
  // The rectangle's right and bottom edges are exclusive: with {5, 5, 40, 30} the last filled
  // pixel is (39, 29), and column 40 stays white.
  EXPECT_EQ(GetPixel(dc_, 39, 29), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc_, 40, 29), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc_, 4, 5), RGB(255, 255, 255));
  // With a dx array the characters go where it says.
  PatBlt(dc_, 0, 0, kW, kH, WHITENESS);
  // The background colour is still blue here, so in opaque mode the cells behind the letters would
  // count as ink.
  SetBkMode(dc_, TRANSPARENT);
  const INT dx[2] = {50, 10};
  ExtTextOutW(dc_, 0, 0, 0, nullptr, u"HH", 2, dx);
  // dx[0] = 50 puts the origin of the second H at x = 50, so ink must reach at least that far.
  EXPECT_GE(Ink().right, 50);
}

TEST_F(GdiTextTest, DrawTextCalcRectMatchesTheDrawnText) {
  SetBkMode(dc_, TRANSPARENT);
  struct Case {
    const char16_t* text;
    UINT format;
    LONG width;
  } cases[] = {{u"Paper size", DT_SINGLELINE, 200},
               {u"one two three four", DT_WORDBREAK, 40},
               {u"first\nsecond line", 0, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    PatBlt(dc_, 0, 0, kW, kH, WHITENESS);
    RECT calc{2, 2, 2 + c.width, 2};
    // DT_CALCRECT draws nothing and rewrites the rectangle, so calc starts with no height and ends
    // as the box that the real drawing below must stay in.
    const int h = DrawTextW(dc_, c.text, -1, &calc, c.format | DT_CALCRECT);
    EXPECT_EQ(h, calc.bottom - calc.top);
    RECT draw{2, 2, 2 + c.width, kH};
    EXPECT_EQ(DrawTextW(dc_, c.text, -1, &draw, c.format), h);
    const RECT ink = Ink();
    EXPECT_GE(ink.left, calc.left);
    EXPECT_GE(ink.top, calc.top);
    EXPECT_LE(ink.right, calc.right);
    EXPECT_LE(ink.bottom, calc.bottom);
  }
  // Word breaking gives several lines; the ellipsis keeps one line inside its box.
  RECT narrow{0, 0, 40, 0};
  EXPECT_GT(DrawTextW(dc_, u"one two three four", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 16);
  PatBlt(dc_, 0, 0, kW, kH, WHITENESS);
  RECT box{0, 0, 50, 20};
  DrawTextW(dc_, u"a long tray name", -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_LE(Ink().right, 50);
}

TEST_F(GdiTextTest, ExpandedTabsMoveToStopsOfEightAverageCharacters) {
  SetBkMode(dc_, TRANSPARENT);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc_, &tm));
  const LONG stop = 8 * tm.tmAveCharWidth;
  SIZE b{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc_, u"b", 1, &b));
  struct Case {
    const char16_t* text;
    LONG width;
  } cases[] = {{u"a\tb", stop + b.cx}, {u"\tb", stop + b.cx}, {u"a\t\tb", 2 * stop + b.cx}, {u"a\t", stop}};
  for (const Case& c : cases) {
    RECT r{0, 0, 0, 0};
    DrawTextW(dc_, c.text, -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_EQ(r.right - r.left, c.width);
  }
  // Drawn: the ink after a leading tab starts at the first stop.
  RECT box{0, 0, kW, 30};
  ASSERT_GT(DrawTextW(dc_, u"\tX", -1, &box, DT_SINGLELINE | DT_EXPANDTABS), 0);
  EXPECT_GE(Ink().left, stop);
  // One average character is the leeway for the blank space at the left of the X.
  EXPECT_LT(Ink().left, stop + tm.tmAveCharWidth);
}

TEST_F(GdiTextTest, EscapementNineHundredDrawsUpwards) {
  SetBkMode(dc_, TRANSPARENT);
  // Angles are in tenths of a degree, counterclockwise, so 900 is a quarter turn and the text
  // climbs from (40, 100).
  HFONT f = CreateFontW(-12, 0, 900, 900, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
  HGDIOBJ old = SelectObject(dc_, f);
  ASSERT_TRUE(TextOutW(dc_, 40, 100, u"ROTATED", 7));
  const RECT ink = Ink();
  // Needed before the next check, which a blank bitmap would pass: its box measures -121 each way,
  // and -121 is greater than 2 * -121.
  ASSERT_LT(ink.left, ink.right);
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
  EXPECT_LE(ink.bottom, 101) << "the text runs up from its reference point";
  SelectObject(dc_, old);
  DeleteObject(f);
}

TEST_F(GdiTextTest, TextInAPathStrokesAsOutlinedLetters) {
  HFONT f = CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
  HGDIOBJ old = SelectObject(dc_, f);
  SetBkMode(dc_, TRANSPARENT);
  ASSERT_TRUE(BeginPath(dc_));
  TextOutW(dc_, 10, 10, u"M", 1);
  ASSERT_TRUE(EndPath(dc_));
  // -1 is the right side Ink() gives for a blank bitmap: between BeginPath and EndPath the text
  // only adds outlines to the path.
  EXPECT_EQ(Ink().right, -1) << "nothing drawn while the path is built";
  ASSERT_TRUE(StrokePath(dc_));
  EXPECT_GT(Ink().right, 10);
  EXPECT_FALSE(StrokePath(dc_)) << "the path is used up";
  SelectObject(dc_, old);
  DeleteObject(f);
}

TEST_F(GdiTextTest, TheCallLogNamesTheFontOfEachTextCall) {
  WinplatGdiLogCalls(TRUE);
  WinplatGdiClearCallLog();
  HFONT f = CreateFontW(-30, 0, 450, 450, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Stamp Face");
  HGDIOBJ old = SelectObject(dc_, f);
  TextOutW(dc_, 3, 4, u"DRAFT", 5);
  // The first call, with no buffer, gives the length to allocate; the extra character leaves room
  // for the terminator.
  std::string log(WinplatGdiCallLog(nullptr, 0) + 1, '\0');
  WinplatGdiCallLog(log.data(), static_cast<ULONG>(log.size()));
  EXPECT_NE(log.find("TextOutW 3,4 \"DRAFT\" font=Stamp Face,-30,450"), std::string::npos) << log;
  // The log switch takes no DC, so the fixture's TearDown does not reset it and the test turns it
  // off itself.
  WinplatGdiLogCalls(FALSE);
  SelectObject(dc_, old);
  DeleteObject(f);
}

// The three vectors run in parallel, one entry per callback. A stopAfter of 0 means the walk is
// never stopped.
struct Seen {
  std::vector<std::u16string> faces;
  std::vector<int> charsets;
  std::vector<DWORD> types;
  int stopAfter = 0;
};

int WINAPI Collect(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM lp) {
  auto* s = reinterpret_cast<Seen*>(lp);
  // EnumFontFamiliesExW declares the basic structures but passes pointers to the larger extended
  // ones, which is why these casts can reach the full name and the new text metrics.
  const auto* ntm = reinterpret_cast<const NEWTEXTMETRICEXW*>(tm);
  const auto* elf = reinterpret_cast<const ENUMLOGFONTEXW*>(lf);
  EXPECT_EQ(ntm->ntmTm.tmCharSet, lf->lfCharSet);
  EXPECT_EQ(std::u16string(elf->elfFullName), std::u16string(lf->lfFaceName));
  s->faces.emplace_back(lf->lfFaceName);
  s->charsets.push_back(lf->lfCharSet);
  s->types.push_back(type);
  // With stopAfter = 3 the first two callbacks return 1 and the third returns 0, which ends the
  // walk.
  return s->stopAfter && static_cast<int>(s->faces.size()) >= s->stopAfter ? 0 : 1;
}

TEST_F(GdiTextTest, FontEnumerationWalksTheConfiguredList) {
  const BYTE sets1[] = {ANSI_CHARSET, SHIFTJIS_CHARSET}, sets2[] = {ANSI_CHARSET, RUSSIAN_CHARSET};
  const WinplatFontFace list[] = {{u"Face One", sets1, 2, TRUE, TRUE}, {u"Face Two", sets2, 2, FALSE, FALSE}};
  ASSERT_TRUE(WinplatSetFontList(list, 2));
  HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  Seen all;
  EXPECT_EQ(EnumFontFamiliesExW(screen, &lf, Collect, reinterpret_cast<LPARAM>(&all), 0), 1);
  // Each face runs through its character sets, then a face with an "@" form repeats them under
  // that name before the next face starts: 2 + 2 + 2 entries.
  const std::vector<std::u16string> faces = {u"Face One", u"Face One", u"@Face One", u"@Face One", u"Face Two", u"Face Two"};
  EXPECT_EQ(all.faces, faces);
  EXPECT_EQ(all.charsets, (std::vector<int>{0, 128, 0, 128, 0, 204}));
  EXPECT_EQ(all.types.front(), static_cast<DWORD>(TRUETYPE_FONTTYPE));
  EXPECT_EQ(all.types.back(), static_cast<DWORD>(RASTER_FONTTYPE));
  // A face name and a character set filter.
  Seen one;
  // copy() writes no terminator; the nine characters rely on the zeroed lf for theirs. The lower
  // case also checks that names match regardless of case.
  std::u16string(u"@face one").copy(lf.lfFaceName, 9);
  lf.lfCharSet = SHIFTJIS_CHARSET;
  EnumFontFamiliesExW(screen, &lf, Collect, reinterpret_cast<LPARAM>(&one), 0);
  EXPECT_EQ(one.faces, std::vector<std::u16string>{u"@Face One"});
  EXPECT_EQ(one.charsets, std::vector<int>{128});
  // An answer of 0 stops the walk and is the result.
  Seen stop;
  stop.stopAfter = 3;
  LOGFONTW any{};
  any.lfCharSet = DEFAULT_CHARSET;
  // The enumeration returns the last callback's answer, hence 0 here and 1 for the full walk
  // above.
  EXPECT_EQ(EnumFontFamiliesExW(screen, &any, Collect, reinterpret_cast<LPARAM>(&stop), 0), 0);
  EXPECT_EQ(stop.faces.size(), 3u);
  DeleteDC(screen);
}

// A face name fills LF_FACESIZE with its terminator; only a face that also has an "@" form is cut
// one character shorter, so that "@" and the name still fit.
TEST_F(GdiTextTest, FaceNamesKeepThirtyOneCharactersUnlessTheyHaveAnAtForm) {
  const std::u16string name31 = u"Thirty One Characters Face Name";
  ASSERT_EQ(name31.size(), 31u);
  const std::u16string verticalFace = u"A Vertical Face Of 31 Characters";
  const BYTE sets[] = {ANSI_CHARSET};
  // 34 characters, three more than fit beside the terminator, so the enumeration must report
  // exactly name31.
  const std::u16string tooLong = name31 + u"XYZ";
  const WinplatFontFace list[] = {{tooLong.c_str(), sets, 1, TRUE, FALSE}, {verticalFace.c_str(), sets, 1, TRUE, TRUE}};
  ASSERT_TRUE(WinplatSetFontList(list, 2));
  HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  Seen all;
  EnumFontFamiliesExW(screen, &lf, Collect, reinterpret_cast<LPARAM>(&all), 0);
  // 30 characters, so that "@", the name and the terminator fill the 32 of LF_FACESIZE. The plain
  // form is cut to the same 30, which keeps the two names matching.
  const std::u16string cut = verticalFace.substr(0, 30);
  EXPECT_EQ(all.faces, (std::vector<std::u16string>{name31, cut, u"@" + cut}));
  DeleteDC(screen);
}

}  // namespace
