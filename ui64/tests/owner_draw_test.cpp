// Owner-drawn button faces (frames, captions, arrows, embossed and focused faces), the hot-spot hit
// test over fixture tables, the rotation tables and the message helpers. Pixels are read from
// memory DCs, text from the drawing-call log.
#include "sheets/owner_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "printer/work_paths.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "drawing_fixture.h"

namespace {

// The colours differ pairwise, so one pixel read back tells which system colour painted it. Keep
// them distinct when adding one. The embossing test also relies on the green parts: 200 for the
// face lies above the 90 of the grey text and below the 250 of the highlight.
constexpr COLORREF kFace = RGB(200, 200, 200), kHighlight = RGB(250, 250, 250), kShadow = RGB(120, 120, 120);
constexpr COLORREF kDarkShadow = RGB(30, 30, 30), kMenuText = RGB(0, 0, 160), kGrayText = RGB(150, 90, 90);
constexpr COLORREF kTextColour = RGB(10, 120, 10), kPaper = RGB(255, 0, 255);

// String numbers that SetUp writes into the resource library as "<", ">" and "Go". A test passes
// one to Draw as the button label; the first two are drawn as arrows, the third as text.
constexpr WORD kLabelLeft = 300, kLabelRight = 301, kLabelWord = 302;

// Fixture for faces drawn straight into the target DC. It fixes the system colours, supplies the
// caption strings and owns one button window whose enabled state decides between a plain and an
// embossed caption.
class OwnerButtonTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before the context is used.
    if (HasFatalFailure()) return;
    WinplatSetSysColor(COLOR_BTNFACE, kFace);
    WinplatSetSysColor(COLOR_BTNHIGHLIGHT, kHighlight);
    WinplatSetSysColor(COLOR_BTNSHADOW, kShadow);
    WinplatSetSysColor(COLOR_3DDKSHADOW, kDarkShadow);
    WinplatSetSysColor(COLOR_MENUTEXT, kMenuText);
    WinplatSetSysColor(COLOR_GRAYTEXT, kGrayText);
    const std::map<WORD, std::u16string> texts{{kLabelLeft, u"<"}, {kLabelRight, u">"}, {kLabelWord, u"Go"}};
    ASSERT_EQ(UiresWriteResourceImage(StoGetResourceDllPath(context_), UiresStringTable(texts)), 1);
    // The window text is empty on purpose of the checks: a caption seen in the log can only come
    // from the label word, not from the window.
    caption_ = CreateWindowExW(0, u"Button", u"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20, nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_NE(caption_, nullptr);
  }
  // GoogleTest runs TearDown even when SetUp stopped early, so the window may still be null here.
  void TearDown() override {
    if (caption_ != nullptr) DestroyWindow(caption_);
    WinplatUserReset();
    DrawingTest::TearDown();
  }

  // The label travels through the work area of the context, not as an argument of the drawing
  // function, so it must be stored before the call. The text colour is set to a known value each
  // time, which lets tests find the arrow outline and check that the colour is put back. The
  // result is the width of the caption, 0 when there is none.
  DWORD Draw(const RECT& rect, DWORD style, BOOL pressed, BOOL focused, WORD label, HWND caption) {
    BaseGetWorkArea(context_)->pageEngine.buttonLabel = label;
    SetTextColor(target_, kTextColour);
    return ShtDrawOwnerButton(context_, nullptr, nullptr, caption, target_, &rect, style, pressed, focused);
  }

  HWND caption_ = nullptr;
};

// One pixel of the target and the exact colour expected there.
struct Probe {
  int x, y;
  COLORREF colour;
};

// Style 2 gives a frame of two rings. On a 40 x 20 face the outer ring is column 0, row 0, column
// 39 and row 19, the inner one column 1, row 1, column 38 and row 18. Pressing swaps the light
// from the top left to the bottom right; the middle at (20, 10) keeps the face colour in both
// states.
TEST_F(OwnerButtonTest, TheThreeDFramesTakeTheirColoursByState) {
  struct Case {
    const char* name;
    BOOL pressed;
    std::vector<Probe> probes;  // on each frame edge of a 40 x 20 face
  } cases[] = {
      {"raised",
       FALSE,
       {{0, 10, kHighlight}, {10, 0, kHighlight}, {10, 19, kDarkShadow}, {39, 10, kDarkShadow},
        {1, 10, kFace}, {10, 1, kFace}, {10, 18, kShadow}, {38, 10, kShadow}, {20, 10, kFace}}},
      {"pressed",
       TRUE,
       {{0, 10, kShadow}, {10, 0, kShadow}, {10, 19, kFace}, {39, 10, kFace},
        {1, 10, kDarkShadow}, {10, 1, kDarkShadow}, {10, 18, kHighlight}, {38, 10, kHighlight}, {20, 10, kFace}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target(40, 20, kPaper);
    // Label 0xFFFF asks for no caption, so a null caption window is accepted and the returned
    // width is 0.
    EXPECT_EQ(Draw(RECT{0, 0, 40, 20}, 2, c.pressed, FALSE, 0xFFFF, nullptr), 0u);
    for (const Probe& p : c.probes) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

// With the focus, the outer ring starts one pixel further in on each side: the highlight is found
// at column 1 instead of 0 and the dark shadow at column 38 instead of 39.
TEST_F(OwnerButtonTest, FocusShrinksTheFaceAndDrawsTheFocusRectangle) {
  Target(40, 20, kPaper);
  StartLog();
  Draw(RECT{0, 0, 40, 20}, 2, FALSE, TRUE, 0xFFFF, nullptr);
  // The frames move in by one; the outline of the face stays on the edge.
  EXPECT_NE(At(0, 10), kHighlight);
  EXPECT_EQ(At(1, 10), kHighlight);
  EXPECT_EQ(At(38, 10), kDarkShadow);
  // Focus (1) and the inner frame (1), then 2 more.
  const auto focus = LogLines("DrawFocusRect");
  ASSERT_FALSE(focus.empty());
  // A search with rfind from position 0 is a test for the start of the line. Only left and top are
  // compared, and the comma after the second 4 keeps values such as 40 from matching.
  EXPECT_EQ(focus[0].rfind("DrawFocusRect 4,4,", 0), 0u) << focus[0];
}

// Covers the two reserved label words, 0 and 0xFFFF, and an ordinary string number, checking both
// the text call and the returned width.
TEST_F(OwnerButtonTest, CaptionsComeFromTheButtonLabelWord) {
  Target(40, 20, kPaper);
  SIZE dots{};
  // The expected width is measured on the DC that is drawn on, so it follows whatever font is
  // selected there.
  GetTextExtentPoint32W(target_, u"...", 3, &dots);
  struct Case {
    const char* name;
    WORD label;
    const char* text;  // null: no text call
    // An expected width of -1 means that the exact value is left open and only has to be above 0.
    LONG width;
  } cases[] = {
      {"0 is the ellipsis", 0, "\"...\"", dots.cx},
      {"0xFFFF is no caption", 0xFFFF, nullptr, 0},
      {"another word names a string", kLabelWord, "\"Go\"", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is restarted for each case, because the number of text calls is counted below.
    StartLog();
    const DWORD width = Draw(RECT{0, 0, 40, 20}, 2, FALSE, FALSE, c.label, caption_);
    const auto texts = LogLines("DrawTextW");
    if (c.text == nullptr) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_NE(texts[0].find(c.text), std::string::npos) << texts[0];
    }
    if (c.width >= 0)
      EXPECT_EQ(LONG(width), c.width);
    else
      EXPECT_GT(width, 0u);
  }
  // Drawing may change the text colour of the DC but has to restore it before it returns.
  EXPECT_EQ(GetTextColor(target_), kTextColour);
}

// The two arrows mirror each other in a 16 x 16 face, x becoming 15 - x: the inside point 6
// becomes 9, and 3 and 12 change places. For "<" the corner (3, 3) lies beside the tip and keeps
// the face colour, while (12, 3) lies in the wide back and is filled. A triangle pointing the
// wrong way fails both.
TEST_F(OwnerButtonTest, ArrowCaptionsFillATrianglePointingTheirWay) {
  struct Case {
    const char* name;
    WORD label;
    Probe inside, outside, back;
  } cases[] = {
      {"<", kLabelLeft, {6, 7, kMenuText}, {3, 3, kFace}, {12, 3, kMenuText}},
      {">", kLabelRight, {9, 7, kMenuText}, {12, 3, kFace}, {3, 3, kMenuText}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target(16, 16, kPaper);
    StartLog();
    Draw(RECT{0, 0, 16, 16}, 0, FALSE, FALSE, c.label, caption_);
    EXPECT_TRUE(LogLines("DrawTextW").empty()) << "an arrow is no text";
    EXPECT_EQ(LogLines("Polygon").size(), 1u);
    for (const Probe& p : {c.inside, c.outside, c.back}) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
    // The outline is only counted, not located, so its exact course may change without breaking
    // the test.
    EXPECT_GT(Count(RECT{0, 0, 16, 16}, kTextColour), 0) << "outlined in the text colour";
  }
}

// A disabled caption is drawn twice: first the light copy, one pixel to the right and down, then
// the grey text over it. In the opposite order the light copy would cover parts of the grey
// strokes.
TEST_F(OwnerButtonTest, ADisabledCaptionIsEmbossed) {
  EnableWindow(caption_, FALSE);
  Target(60, 24, kPaper);
  StartLog();
  Draw(RECT{0, 0, 60, 24}, 0, FALSE, FALSE, kLabelWord, caption_);
  const auto texts = LogLines("DrawTextW");
  ASSERT_EQ(texts.size(), 2u);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ASSERT_EQ(std::sscanf(texts[0].c_str(), "DrawTextW %d,%d", &x0, &y0), 2);
  ASSERT_EQ(std::sscanf(texts[1].c_str(), "DrawTextW %d,%d", &x1, &y1), 2);
  // The first call in the log has the larger coordinates, which fixes both the offset and the
  // order of the two copies.
  EXPECT_EQ(x0, x1 + 1);
  EXPECT_EQ(y0, y1 + 1);
  // The white copy shows below and right of the grey strokes, lighter than the face.
  int lighter = 0;
  // The green part alone is enough to tell the copies apart. Grey text has 90 and the face 200, so
  // blends of these two at the edges of letters never exceed 200; only the light copy does.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 60; ++x) lighter += GetGValue(At(x, y)) > GetGValue(kFace);
  EXPECT_GT(lighter, 0);
  EXPECT_GT(Count(RECT{0, 0, 60, 24}, kGrayText), 0);
  EXPECT_EQ(GetTextColor(target_), kTextColour);
}

// A picture that cannot be found must not stop the drawing: nothing is blitted, yet the face is
// filled and the focus rectangle drawn. The frame takes more width than height, so the rectangle
// starts at x = 1 + 4 + 2 = 7 and y = 1 + 2 + 2 = 5.
TEST_F(OwnerButtonTest, ThePictureFrameShrinksTheFaceAndFindsNoPicture) {
  Target(40, 20, kPaper);
  StartLog();
  // Both halves ask for pictures (220 left, 222 right), which no library range holds.
  Draw(RECT{0, 0, 40, 20}, 4 | 0x10 | 0x40, FALSE, TRUE, 0xFFFF, nullptr);
  EXPECT_TRUE(LogLines("BitBlt").empty());
  EXPECT_TRUE(LogLines("StretchBlt").empty());
  const auto focus = LogLines("DrawFocusRect");
  ASSERT_FALSE(focus.empty());
  // Focus (1), the frame (4 and 2), then 2 more.
  EXPECT_EQ(focus[0].rfind("DrawFocusRect 7,5,", 0), 0u) << focus[0];
  EXPECT_EQ(At(20, 10), kFace);
}

// ---- Hot spots ------------------------------------------------------------------------------

class HotSpotTest : public DrawingTest {};

// Walks one table through the rules of the hit test: the edges of a rectangle, a setting that must
// be on, a setting that must have a given value, offsets that depend on settings, and negative x
// values. The returned rectangle is the one after the offsets.
TEST_F(HotSpotTest, TheFirstApplyingRowUnderThePointIsFound) {
  // Each offset counts while its setting is on, and they add up: with both on, the rectangle from
  // (70, 10) moves by 5 + 100 and 3 + 0 to (175, 13). The entry with setting 0 ends the list.
  const HotSpotOffset moves[] = {{kSetCopyProtectFuncSelectRepeat, 5, 3}, {kSetCopyProtectFuncSelectReverse, 100, 0}, {0, 0, 0}};
  // After the rectangle, a row holds the setting that must be on (0 for no condition), its key,
  // then a setting with the value it must have, and last its offsets or null. The function gets no
  // row count, so the zero row at the end is needed to stop the search.
  const HotSpotRow table[] = {
      {0, {10, 10, 20, 20}, 0, 1, 0, 0, nullptr},
      {0, {30, 10, 40, 20}, kSetCopyProtectFuncSelectOutline, 2, 0, 0, nullptr},
      {0, {50, 10, 60, 20}, 0, 3, kSetCopyProtectLinePitch, 35, nullptr},
      {0, {70, 10, 80, 20}, 0, 4, 0, 0, moves},
      {0, {-10, 30, -30, 40}, 0, 5, 0, 0, nullptr},
      {0, {0, 0, 0, 0}, 0, 0, 0, 0, nullptr},
  };
  struct Case {
    const char* name;
    // Settings written before the search, as pairs of number and value.
    std::vector<std::pair<WORD, LONG>> settings;
    POINT point;
    WORD key;  // 0: none
    RECT rect;
  } cases[] = {
      {"top-left corner is inside", {}, {10, 10}, 1, {10, 10, 20, 20}},
      {"last pixel is inside", {}, {19, 19}, 1, {10, 10, 20, 20}},
      {"right edge is outside", {}, {20, 15}, 0, {}},
      {"bottom edge is outside", {}, {15, 20}, 0, {}},
      {"condition setting off skips the row", {{kSetCopyProtectFuncSelectOutline, 0}}, {35, 15}, 0, {}},
      {"condition setting on", {{kSetCopyProtectFuncSelectOutline, 1}}, {35, 15}, 2, {30, 10, 40, 20}},
      {"value condition met", {{kSetCopyProtectLinePitch, 35}}, {55, 15}, 3, {50, 10, 60, 20}},
      {"value condition not met", {{kSetCopyProtectLinePitch, 36}}, {55, 15}, 0, {}},
      {"no offset applies", {{kSetCopyProtectFuncSelectRepeat, 0}, {kSetCopyProtectFuncSelectReverse, 0}}, {72, 15}, 4, {70, 10, 80, 20}},
      {"an offset moves the spot away", {{kSetCopyProtectFuncSelectRepeat, 1}, {kSetCopyProtectFuncSelectReverse, 0}}, {72, 12}, 0, {}},
      {"an offset moves the spot here", {{kSetCopyProtectFuncSelectRepeat, 1}, {kSetCopyProtectFuncSelectReverse, 0}}, {76, 13}, 4, {75, 13, 85, 23}},
      {"both offsets add", {{kSetCopyProtectFuncSelectRepeat, 1}, {kSetCopyProtectFuncSelectReverse, 1}}, {176, 13}, 4, {175, 13, 185, 23}},
      {"negative x counts from the right", {}, {-20, 35}, 5, {-10, 30, -30, 40}},
      {"negative x on the edge", {}, {-10, 35}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that expects no row leaves the loop body early and keeps its settings for the next
    // cases. A case that depends on a setting therefore has to list it itself, as the offset cases
    // do with both of theirs.
    for (const auto& [id, value] : c.settings) ASSERT_EQ(CfgSetSettingValue(context_, id, ULONG_PTR(value)), 1u);
    // The value must read the same as an option and as a setting, so the value condition gives one
    // answer whichever way it is read.
    ASSERT_EQ(LONG(CfgGetOptionValue(context_, kSetCopyProtectLinePitch)), LONG(CfgGetSettingValue(context_, kSetCopyProtectLinePitch)));
    // No expected rectangle contains -1, so a coordinate that the function leaves unwritten is
    // noticed.
    RECT found{-1, -1, -1, -1};
    const HotSpotRow* row = ShtFindHotSpotAtPoint(context_, &found, c.point, table);
    if (c.key == 0) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->key, c.key);
    EXPECT_EQ(found.left, c.rect.left);
    EXPECT_EQ(found.top, c.rect.top);
    EXPECT_EQ(found.right, c.rect.right);
    EXPECT_EQ(found.bottom, c.rect.bottom);
    for (const auto& [id, value] : c.settings) CfgSetSettingValue(context_, id, 0);
  }
  // A null table counts as empty, and the rectangle pointer may be null with it.
  EXPECT_EQ(ShtFindHotSpotAtPoint(context_, nullptr, POINT{15, 15}, nullptr), nullptr);
}

// ---- Tables and helpers -------------------------------------------------------------------

TEST(DrawingTables, TheRotationTablesHoldRoundedHundredthsOfEachDegree) {
  // The index is the whole degree, 0 to 359; a caller has to bring other angles into that range
  // first.
  for (int d = 0; d < 360; ++d) {
    const double radians = d * M_PI / 180.0;
    // lround rounds to the nearest whole number with halves away from zero: the sine of 45
    // degrees, 70.71 hundredths, is stored as 71, and that of 225 degrees as -71.
    EXPECT_EQ(kSinHundredths[d], std::lround(100 * std::sin(radians))) << d;
    EXPECT_EQ(kCosHundredths[d], std::lround(100 * std::cos(radians))) << d;
  }
}

// The map is read until control number 0. Control numbers must be unique, while two controls may
// share a tray index.
TEST(DrawingTables, TheTrayMapEndsAfterItsRowsAndNamesEachControlOnce) {
  std::map<WORD, WORD> seen;
  DWORD rows = 0;
  for (const TrayControlRow* row = kTrayControlMap; row->controlId != 0; ++row, ++rows) {
    // emplace reports false when the number is already present, which is how a repeated control
    // shows up.
    EXPECT_TRUE(seen.emplace(row->controlId, row->trayIndex).second) << row->controlId;
    EXPECT_LE(row->trayIndex, 31u);
  }
  // The constant counts the rows without the one that ends the map, so it must be changed together
  // with the map.
  EXPECT_EQ(rows, kTrayControlRows);
  EXPECT_EQ(seen[2410], 0);
  EXPECT_EQ(seen[2411], 28);
  EXPECT_EQ(seen[2539], 25);
  EXPECT_EQ(seen[2811], 29);
}

TEST(OwnerDrawMessages, NotifyCodeAndSenderWindow) {
  // The notify code is the high word of wParam; the low word, 2031 here, is the control number and
  // must not leak into the result.
  EXPECT_EQ(ShtGetNotifyCode(MAKEWPARAM(2031, 5), 0), 5);
  // An invented handle is enough, as it is only compared with the message's lParam.
  HWND bar = reinterpret_cast<HWND>(0x1234);
  EXPECT_TRUE(ShtIsMessageFromWindow(0, reinterpret_cast<LPARAM>(bar), bar));
  EXPECT_FALSE(ShtIsMessageFromWindow(0, 0, bar));
  // Two zeros do not match: a message without a sender window comes from no window, even when the
  // window asked about is null.
  EXPECT_FALSE(ShtIsMessageFromWindow(0, 0, nullptr));
}

// Null text and empty text differ: null yields the average character width and the height of the
// font, while an empty string is measured as text and is 0 wide.
TEST_F(OwnerButtonTest, MeasuringWithoutTextGivesTheFontsCharacterCell) {
  Target(4, 4, kPaper);
  TEXTMETRICW metrics{};
  ASSERT_TRUE(GetTextMetricsW(target_, &metrics));
  SIZE size{};
  ShtMeasureText(target_, nullptr, &size);
  EXPECT_EQ(size.cx, metrics.tmAveCharWidth);
  EXPECT_EQ(size.cy, metrics.tmHeight);
  ShtMeasureText(target_, u"", &size);
  EXPECT_EQ(size.cx, 0);
}

}  // namespace

// ---- Tray-information labels ------------------------------------------------------------------

namespace {

// Fixture for labels that are painted into windows of their own rather than into the target DC.
// Page and Control put real windows into the records of the context, because the painting looks
// them up there; results are read from the call log and from the window pixels.
class TrayInfoTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (HasFatalFailure()) return;
    WinplatSetSysColor(COLOR_BTNFACE, kFace);
    WinplatSetSysColor(COLOR_MENUTEXT, kMenuText);
    WinplatSetSysColor(COLOR_GRAYTEXT, kGrayText);
    WriteLanguageLibraryFor(context_);
    ASSERT_EQ(WritePlaceholderCommonLibrary(PrnGetCommonResourceDllPath(context_)), 1);
  }
  // The records belong to the context, the windows to this test. The handles are cleared from the
  // records first, so that no record names a window any more when the base class tears down.
  void TearDown() override {
    for (PageRecord* page : pages_) {
      for (WORD i = 0; i < page->controlCount; ++i) page->controls[i].window = nullptr;
      page->runtime[kPageRuntimeWindow] = 0;
    }
    WinplatUserReset();
    DrawingTest::TearDown();
  }
  // Finds the page by number and gives it a window on first use. Later calls return the same
  // record without a second window or a second entry in pages_. An unknown number gives null.
  PageRecord* Page(WORD pageId) {
    for (ULONG_PTR p = 0; p < context_->pages->count; ++p)
      if (context_->pages->rows[p].pageId == pageId) {
        PageRecord* page = &context_->pages->rows[p];
        if (page->runtime[kPageRuntimeWindow] == 0) {
          HWND window = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 200, nullptr, nullptr,
                                        nullptr, nullptr);
          page->runtime[kPageRuntimeWindow] = reinterpret_cast<ULONG_PTR>(window);
          pages_.push_back(page);
        }
        return page;
      }
    return nullptr;
  }
  // The control of the page with a static window of its own showing `text`.
  ControlRecord* Control(PageRecord* page, WORD controlId, const WCHAR* text = u"") {
    // The text is used only when the window is created; asking again for the same control returns
    // the existing window with its first text. The page must come from Page, since a child window
    // cannot be created without a parent.
    for (WORD i = 0; i < page->controlCount; ++i)
      if (page->controls[i].controlId == controlId) {
        ControlRecord* control = &page->controls[i];
        if (control->window == nullptr)
          control->window = CreateWindowExW(0, u"Static", text, WS_CHILD | WS_VISIBLE, 0, 0, 760, 24,
                                            reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]), nullptr,
                                            nullptr, nullptr);
        return control;
      }
    return nullptr;
  }
  // The text calls of one paint.
  std::vector<std::string> Paint(PageRecord* page, ControlRecord* control, DWORD tray, DWORD mode) {
    // Restarting the log limits the result to this one paint. The lines keep the order of the
    // calls, and tests compare them by position.
    StartLog();
    EXPECT_EQ(ShtPaintTrayInfo(context_, page, control, WM_PAINT, tray, mode), 1u);
    std::vector<std::string> texts;
    for (const std::string& line : LogLines())
      if (line.rfind("ExtTextOutW", 0) == 0 || line.rfind("DrawTextW", 0) == 0) texts.push_back(line);
    return texts;
  }

  // Pages that were given a window here, each once, for TearDown to clear.
  std::vector<PageRecord*> pages_;
};

// The window's pixels as painted last.
std::vector<COLORREF> Pixels(HWND window, int w, int h) {
  // Pixels are stored row by row from the top, so the last element is the bottom right corner.
  std::vector<COLORREF> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.push_back(WinplatGetWindowPixel(window, x, y));
  return out;
}

// Both parts have to be in the same line: the name of the call at its start and the text anywhere
// in it.
bool Has(const std::vector<std::string>& lines, const std::string& start, const std::string& part) {
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0 && line.find(part) != std::string::npos) return true;
  return false;
}

// The mode decides how much follows the label: paper name and media, paper name only, or nothing.
// The label itself changes as well, since string 854 is appended to it except in the mode that
// shows the label alone.
TEST_F(TrayInfoTest, ShowsLabelPaperOrientationAndMediaByMode) {
  PageRecord* cover = Page(1030);
  ASSERT_NE(cover, nullptr);
  ControlRecord* tray = Control(cover, 2462);
  ASSERT_NE(tray, nullptr);
  ASSERT_EQ(CfgSetOptionValue(context_, 10175, 41), 1u);  // A4 in tray 0
  ASSERT_EQ(CfgSetOptionValue(context_, 10207, 10), 1u);  // plain paper in tray 0
  struct Case {
    const char* name;
    DWORD tray, mode;
    std::vector<std::pair<std::string, std::string>> texts;  // call and text, in order
  } cases[] = {
      {"full",
       0,
       kTrayInfoFull,
       {{"ExtTextOutW", "\"IDS_SOURCE_AUTO[string 854]\""},
        {"DrawTextW", "\"IDS_PAPERSIZE_A4\""},
        {"ExtTextOutW", "\"/IDS_MEDIATYPE_NORMAL\""}}},
      {"without media",
       0,
       kTrayInfoNoMedia,
       {{"ExtTextOutW", "\"IDS_SOURCE_AUTO[string 854]\""}, {"DrawTextW", "\"IDS_PAPERSIZE_A4\""}}},
      {"label only", 0, kTrayInfoLabelOnly, {{"ExtTextOutW", "\"IDS_SOURCE_AUTO\""}}},
      // Tray 29 reads its own settings (empty here) and has neither picture nor media.
      {"tray 29", 29, kTrayInfoFull, {{"ExtTextOutW", "\"IDS_SOURCE_AUTO[string 854]\""}, {"DrawTextW", "\"IDS_UNKNOWN\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto texts = Paint(cover, tray, c.tray, c.mode);
    ASSERT_EQ(texts.size(), c.texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      // The added blank makes the whole name of the call match, not merely its beginning.
      EXPECT_EQ(texts[i].rfind(c.texts[i].first + " ", 0), 0u) << texts[i];
      EXPECT_NE(texts[i].find(c.texts[i].second), std::string::npos) << texts[i];
    }
    EXPECT_EQ(texts[0].rfind("ExtTextOutW 0,", 0), 0u) << "the label starts at the left edge";
  }
  // Without a picture nothing is blitted.
  StartLog();
  ShtPaintTrayInfo(context_, cover, tray, WM_PAINT, 29, kTrayInfoFull);
  EXPECT_TRUE(LogLines("BitBlt").empty());
  // In a narrower label the paper name gives way to the picture and the media: it ends in "...".
  MoveWindow(tray->window, 0, 0, 600, 24, FALSE);
  const auto narrow = Paint(cover, tray, 0, kTrayInfoFull);
  ASSERT_EQ(narrow.size(), 3u);
  // The dots directly before the closing quote show that the paper name was cut at its end; the
  // media text after it must still be complete.
  EXPECT_NE(narrow[1].find("...\""), std::string::npos) << narrow[1];
  EXPECT_NE(narrow[2].find("\"/IDS_MEDIATYPE_NORMAL\""), std::string::npos) << narrow[2];
}

TEST_F(TrayInfoTest, TheOrientationPictureFollowsFeedAndOrientation) {
  PageRecord* cover = Page(1030);
  ControlRecord* tray = Control(cover, 2462);
  ASSERT_NE(tray, nullptr);
  std::vector<std::vector<COLORREF>> seen;
  // The picture depends on whether the two values differ: the first two pairs differ, the last two
  // are equal. The comparisons below go by this order.
  const std::pair<ULONG_PTR, ULONG_PTR> settings[] = {{1, 0}, {0, 1}, {0, 0}, {1, 1}};  // feed, orientation
  for (const auto& [feed, orient] : settings) {
    ASSERT_EQ(CfgSetSettingValue(context_, kSetMachineTypeFeed, feed), 1u);
    ASSERT_EQ(CfgSetSettingValue(context_, kSetTrayOrient0, orient), 1u);
    // Label and paper size stay the same over the four paints and the media text is left out, so a
    // change in the pixels comes from the picture.
    ASSERT_EQ(ShtPaintTrayInfo(context_, cover, tray, WM_PAINT, 0, kTrayInfoNoMedia), 1u);
    seen.push_back(Pixels(tray->window, 760, 24));
  }
  // 6193 for (1, 0) and (0, 1); 6194 for (0, 0) and (1, 1).
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[2], seen[3]);
  EXPECT_NE(seen[0], seen[2]);
}

// Bit 2 of the control state, value 4, marks the control as greyed. Each case also requires that
// the other text colour appears nowhere, so a label painted in both colours fails.
TEST_F(TrayInfoTest, AGreyedControlUsesTheGreyTextColour) {
  PageRecord* cover = Page(1030);
  ControlRecord* tray = Control(cover, 2462);
  ASSERT_NE(tray, nullptr);
  struct Case {
    WORD state;
    COLORREF shown, absent;
  } cases[] = {{0, kMenuText, kGrayText}, {1 << 2, kGrayText, kMenuText}};
  for (const Case& c : cases) {
    tray->state = c.state;
    ASSERT_EQ(ShtPaintTrayInfo(context_, cover, tray, WM_PAINT, 0, kTrayInfoLabelOnly), 1u);
    const auto pixels = Pixels(tray->window, 760, 24);
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), c.shown), 0) << c.state;
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), c.absent), 0) << c.state;
    EXPECT_EQ(pixels.back(), kFace);
  }
  // The record outlives this loop, so the control is set back to its normal state.
  tray->state = 0;
}

// Unlike on page 1030, where the label is a resource string, page 1010 shows the window text of
// the control itself.
TEST_F(TrayInfoTest, OnTheInitialSetupPageTheLabelIsTheControlsOwnText) {
  PageRecord* setup = Page(1010);
  ASSERT_NE(setup, nullptr);
  ControlRecord* tray = Control(setup, 2410, u"Upper tray");
  ASSERT_NE(tray, nullptr);
  const auto texts = Paint(setup, tray, 0, kTrayInfoFull);
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts[0].find("\"Upper tray\""), std::string::npos) << texts[0];
  // The paper name starts a blank after the label, not right at its last letter.
  ASSERT_GE(texts.size(), 2u);
  int paperX = -1;
  ASSERT_EQ(std::sscanf(texts[1].c_str(), "DrawTextW %d,", &paperX), 1) << texts[1];
  HDC dc = GetDC(tray->window);
  HWND pageWindow = reinterpret_cast<HWND>(setup->runtime[kPageRuntimeWindow]);
  // The label is measured in the font of the page window. WM_GETFONT answers null for the system
  // font, and then the DC keeps its default font.
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(pageWindow, WM_GETFONT, 0, 0));
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  SIZE label{}, blank{};
  GetTextExtentPoint32W(dc, u"Upper tray", 10, &label);
  GetTextExtentPoint32W(dc, u" ", 1, &blank);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(tray->window, dc);
  // This is a lower limit only; the exact start of the paper name is left open.
  EXPECT_GE(paperX, label.cx + blank.cx) << texts[1];
}

TEST_F(TrayInfoTest, MessagesAndTheControlMap) {
  PageRecord* setup = Page(1010);
  ASSERT_NE(setup, nullptr);
  ControlRecord* first = Control(setup, 2410, u"First");
  ControlRecord* second = Control(setup, 2412, u"Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  // WM_ERASEBKGND asks for a paint and is handled; other messages are not.
  MSG msg{};
  // Paints still waiting are removed first, so that the one found below can only come from
  // WM_ERASEBKGND.
  while (PeekMessageW(&msg, first->window, WM_PAINT, WM_PAINT, PM_REMOVE)) {
  }
  EXPECT_EQ(ShtPaintTrayInfo(context_, setup, first, WM_ERASEBKGND, 0, kTrayInfoFull), 1u);
  EXPECT_TRUE(PeekMessageW(&msg, first->window, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(ShtPaintTrayInfo(context_, setup, first, WM_SIZE, 0, kTrayInfoFull), 0u);

  // A control outside the map is not painted.
  PageRecord* options = Page(1011);
  ASSERT_NE(options, nullptr);
  ControlRecord* paper = Control(options, 2168);
  ASSERT_NE(paper, nullptr);
  // The map decides here: this control is refused although it has a window and the message is
  // WM_PAINT.
  EXPECT_EQ(ShtPaintTrayInfoControl(context_, options, paper, WM_PAINT), 0u);

  // Without a control: the first shown control of the map on the page, in map order.
  struct Case {
    bool firstShown;
    const char* painted;
  } cases[] = {{true, "\"First\""}, {false, "\"Second\""}};
  // Hiding the first control makes the search go on to the next one in the map. The last case
  // leaves it hidden, which the check of a hidden control after the loop needs.
  for (const Case& c : cases) {
    ShowWindow(first->window, c.firstShown ? SW_SHOW : SW_HIDE);
    StartLog();
    EXPECT_EQ(ShtPaintTrayInfoControl(context_, setup, nullptr, WM_ERASEBKGND), 1u);
    EXPECT_TRUE(Has(LogLines(), "ExtTextOutW", c.painted)) << c.painted;
  }
  EXPECT_EQ(ShtPaintTrayInfoControl(context_, setup, first, WM_PAINT), 0u) << "a hidden control";
  // The second control is still shown, so it is the message that makes the difference: without a
  // named control, WM_ERASEBKGND was handled above, but WM_PAINT is not.
  EXPECT_EQ(ShtPaintTrayInfoControl(context_, setup, nullptr, WM_PAINT), 0u);
}

}  // namespace
