/*
 * Checks the fixed-point trigonometry behind text placement, then drives whole text calls and
 * reads back what reached the printer stream. A typical drawing test fills a StringDesc and a
 * FontDesc, lets TextOpcodes run the call on one page of a new job, and compares the opcodes
 * before decoding single commands. Opcode 80 selects a font, 82 carries a whole run and 81 one
 * character. Font state persists between calls on a device, so tests that expect a selection first
 * use a fresh device or a new page. The decoded commands are pointers into the stream, which has
 * to outlive them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "text/wide_text.h"
#include "text_math.h"
#include "temp_machine.h"
#include "text_test_support.h"

namespace {

// Sine entries are whole degrees scaled by 16384, tangent entries tenths of a degree scaled by
// 32767. The tangent tolerance widens with the index because the curve steepens: entry 100, ten
// degrees, may be off by 1 + 100 / 20 = 6 units.
TEST(TextMathTest, SineAndTangentTables) {
  EXPECT_EQ(kGrSineTable[21], 5871);
  EXPECT_EQ(kGrSineTable[0], 0);
  EXPECT_EQ(kGrSineTable[90], 16384);
  EXPECT_EQ(kGrTangentTable[0], 0);
  for (int d = 1; d < kGrSineEntries; ++d) EXPECT_GT(kGrSineTable[d], kGrSineTable[d - 1]) << d;
  for (int i = 1; i < kGrTangentEntries; ++i) EXPECT_GT(kGrTangentTable[i], kGrTangentTable[i - 1]) << i;
  // Within a unit of the exact values everywhere.
  for (int d = 0; d < kGrSineEntries; ++d) EXPECT_NEAR(kGrSineTable[d], 16384 * std::sin(d * M_PI / 180), 1.0);
  for (int i = 0; i < kGrTangentEntries; ++i) {
    EXPECT_NEAR(kGrTangentTable[i], 32767 * std::tan(i * M_PI / 1800), 1.0 + i / 20.0);
  }
}

// Covers each quadrant and a full turn: 111 degrees is 21 past 90, so its sine is the cosine of 21
// and its cosine the negated sine of 21, and 450 wraps to 90.
TEST(TextMathTest, SineAndCosineOverQuadrants) {
  const struct {
    LONG degrees, sine, cosine;
  } cases[] = {{0, 0, 16384},     {21, 5871, 15296}, {90, 16384, 0},   {111, 15296, -5871},
               {180, 0, -16384}, {270, -16384, 0},  {359, -286, 16382}, {450, 16384, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(GrSin(c.degrees), c.sine);
    EXPECT_EQ(GrCos(c.degrees), c.cosine);
  }
}

// Answers are whole degrees with the sign of y. (100, 1) lies at about 0.57 degrees and gives 1,
// so the result is rounded and not cut. The negative x axis gives 180, but one unit below it at
// (-32768, -1) the answer is -180. The zero vector counts as angle 0.
TEST(TextMathTest, VectorAngle) {
  const struct {
    SHORT x, y;
    LONG angle;
  } cases[] = {{1, 1, 45},       {0, -5, -90},       {-3, 0, 180},     {1000, 577, 30},   {-1000, 577, 150},
               {1000, -577, -30}, {0, 0, 0},          {5, 0, 0},        {0, 7, 90},        {-1, -1, -135},
               {577, 1000, 60},   {-32768, -1, -180}, {32767, 32767, 45}, {100, 1, 1},      {-577, -1000, -120}};
  for (const auto& c : cases) EXPECT_EQ(GrVectorAngle(c.x, c.y), c.angle) << c.x << "," << c.y;
}

// 0.015625 * 5000 is 78.125, and both signs lose the fraction symmetrically. A product beyond 32
// bits stops at the largest LONG instead of wrapping, and a null string has length 0.
TEST(TextMathTest, HypotScaleAndLength) {
  EXPECT_EQ(GrIntHypot(3, 4), 5);
  EXPECT_EQ(GrIntHypot(1, 1), 2);  // the smallest integer not below the root
  EXPECT_EQ(GrIntHypot(-32, 0), 32);
  EXPECT_EQ(GrIntHypot(0, 0), 0);
  EXPECT_EQ(GrScaleFloat(0.015625f, 5000), 78);
  EXPECT_EQ(GrScaleFloat(-0.015625f, 5000), -78);
  EXPECT_EQ(GrScaleFloat(1e30f, 10), 2147483647);
  EXPECT_EQ(wide::Length(u"abc"), 3u);
  EXPECT_EQ(wide::Length(nullptr), 0u);
}

class TextOutTest : public ::testing::Test {
 protected:
  // The fixture's members already exist when this runs, so the code page is set in the fixture's
  // own machine.
  void SetUp() override { ASSERT_TRUE(WinplatSetMachineSetting("acp", "1252")); }
  // A machine of its own: tests running in parallel change the code page of theirs.
  winplat_testing::TempMachine machine_;
  // Declared after the machine, so it is built later and destroyed earlier: the machine is there
  // for the device's whole life.
  TextDevice device;
};

TEST_F(TextOutTest, DeviceTextSelectsTheFontOncePerPage) {
  WsStream stream;
  // The second call repeats the font and sends just its run. The third changes the glyph-index
  // mode, which brings a new selection and sends the three codes singly, hence 80, 82, 82, 80, 81,
  // 81, 81.
  const auto ops = TextOpcodes(device, [&] {
    EXPECT_TRUE(device.Text(StringDesc{}, FontDesc{}));
    EXPECT_TRUE(device.Text(StringDesc{}, FontDesc{}));
    StringDesc indices;
    indices.accel |= SO_GLYPHINDEX_TEXTOUT;
    EXPECT_TRUE(device.Text(indices, FontDesc{}));  // another glyph-index mode: selected again
  }, &stream);
  EXPECT_EQ(ops, (std::vector<int>{80, 82, 82, 80, 81, 81, 81}));
  const auto text = TextCommands(stream);
  EXPECT_EQ(FontName(*text[0]), "Courier");
  WsFontSelect f;
  ASSERT_TRUE(WsDecodeFontSelect(*text[0], &f));
  // The default transform is 32 / 2048 per font unit, so an em of 2048 units comes out 32 pixels
  // high.
  EXPECT_EQ(f.height, 32);
  EXPECT_EQ(f.escapement, 0);
  EXPECT_EQ(f.internalLeading, 0);
  WsTextRun run;
  ASSERT_TRUE(WsDecodeTextRun(*text[1], &run));
  EXPECT_EQ(run.flags, 0x80);
  EXPECT_EQ(run.x, 100);
  EXPECT_EQ(run.y, 200 - 28);  // the ascent above the baseline
  // These are advances, not coordinates: characters at x 100, 120 and 140 give 20 and 20, and the
  // last one has no successor, so 0.
  EXPECT_EQ(run.positions, (std::vector<int16_t>{20, 20, 0}));
  EXPECT_EQ(run.codes, (std::vector<uint16_t>{'A', 'B', 'C'}));

  // After a page start the font is selected again.
  device.NewPage();
  EXPECT_TRUE(device.Text(StringDesc{}, FontDesc{}));
  device.EndPage();
  const WsStream again = device.Read();
  const auto all = TextCommands(again);
  ASSERT_GE(all.size(), 2u);
  // Counts from the end, where the new selection must stand directly before the new run, so the
  // first page's commands do not matter.
  EXPECT_EQ(all[all.size() - 2]->opcode, 80);
}

// In raster mode the call still succeeds, but the page holds no text command and the engine gets
// exactly one EngTextOut.
TEST_F(TextOutTest, RasterModeGoesToTheEngine) {
  device.pdev()->rasterMode = 1;
  const auto ops = TextOpcodes(device, [&] { EXPECT_TRUE(device.Text(StringDesc{}, FontDesc{})); });
  EXPECT_TRUE(ops.empty());
  EXPECT_EQ(EngineCalls(), (std::vector<std::string>{"EngTextOut"}));
}

TEST_F(TextOutTest, BadArgumentsAndSuppressedDrawing) {
  DdiObject<FONTOBJ> font(NewFont(FontDesc{}));
  DdiObject<STROBJ> string(NewString(StringDesc{}, font));
  // Clears the last error first, so that the code read below must come from the null string.
  SetLastError(0);
  EXPECT_FALSE(device.Text(nullptr, font));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(device.Text(string, nullptr));
  device.pdev()->drawingSuppressed = 1;
  EXPECT_TRUE(device.Text(string, font));
  // Suppressed drawing reports success, so it is switched off again before the abort flag is
  // tested; otherwise the two states would be mixed in one call.
  device.pdev()->drawingSuppressed = 0;
  device.pdev()->stateFlags |= kPdevJobAborted;
  EXPECT_FALSE(device.Text(string, font));
}

// Which form a string takes: 82 device text, 81 characters one by one, or outlines (81 kind 1).
TEST_F(TextOutTest, FormOfTheString) {
  // One font unit in pixels for a 32-pixel em: 32 / 2048 = 1/64.
  constexpr float s = 32 / kUnitsPerEm;
  // The middle character sits one pixel lower. That is enough to give up the single run and place
  // the three characters separately.
  StringDesc offBaseline;
  offBaseline.positions = {{100, 200}, {120, 201}, {140, 200}};
  // 32767 is the largest advance a signed 16-bit field holds; the copy below goes one further and
  // must change form.
  StringDesc advance32767;
  advance32767.codes = u"AB";
  advance32767.positions = {{0, 200}, {32767, 200}};
  StringDesc advance32768 = advance32767;
  advance32768.positions[1].x = 32768;
  StringDesc enumerated;  // positions only through enumeration, two at a time
  enumerated.inPgp = false;
  enumerated.batch = 2;
  // Here x stays fixed and y grows by 30; with the vertical flag set this still counts as one
  // line.
  StringDesc vertical;
  vertical.accel = SO_VERTICAL;
  vertical.positions = {{100, 200}, {100, 230}, {100, 260}};
  FontDesc rotated;
  rotated.m11 = 0, rotated.m12 = -s, rotated.m21 = s, rotated.m22 = 0;
  FontDesc mirrored;
  mirrored.m22 = -s;
  FontDesc digits;
  digits.face = u"12345";
  FontDesc temporary;
  temporary.family = u"font.tmp";
  FontDesc embedded;
  embedded.fsType = 0x0004;
  FontDesc bitmapOnly;
  bitmapOnly.fsType = 0x0008;
  // major is the system's major version, kind -1 means there is no character command to decode,
  // and commands counts the text commands after the font selection.
  const struct {
    const char* name;
    StringDesc string;
    FontDesc font;
    DWORD major;
    int op;
    int kind;
    size_t commands;
  } cases[] = {
      {"one line", StringDesc{}, FontDesc{}, 10, 82, -1, 1},
      {"off the baseline", offBaseline, FontDesc{}, 10, 81, 0, 3},
      {"advance 32767", advance32767, FontDesc{}, 10, 82, -1, 1},
      {"advance 32768", advance32768, FontDesc{}, 10, 81, 0, 2},
      {"enumerated positions", enumerated, FontDesc{}, 10, 82, -1, 1},
      {"vertical", vertical, FontDesc{}, 10, 82, -1, 1},
      {"rotated 90 degrees", StringDesc{}, rotated, 10, 81, 0, 3},
      {"mirrored", StringDesc{}, mirrored, 10, 81, 1, 3},
      {"digits from 6.0", StringDesc{}, digits, 10, 81, 1, 3},
      {"digits before 6.0", StringDesc{}, digits, 5, 82, -1, 1},
      {"temporary family", StringDesc{}, temporary, 5, 81, 1, 3},
      {"fsType 4", StringDesc{}, embedded, 10, 81, 1, 3},
      {"fsType 8 from 6.0", StringDesc{}, bitmapOnly, 10, 82, -1, 1},
      {"fsType 8 before 6.0", StringDesc{}, bitmapOnly, 5, 81, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new device per case has no font in force, so a selection always leads and the count is
    // commands + 1.
    TextDevice d;
    d.pdev()->osVersion.dwMajorVersion = c.major;
    WsStream stream;
    const auto ops = TextOpcodes(d, [&] { EXPECT_TRUE(d.Text(c.string, c.font)); }, &stream);
    ASSERT_EQ(ops.size(), c.commands + 1);
    EXPECT_EQ(ops[0], 80);
    for (size_t i = 1; i < ops.size(); ++i) EXPECT_EQ(ops[i], c.op);
    if (c.kind >= 0) {
      WsCharacter ch;
      // Index 0 is the font selection, so index 1 is the first character.
      ASSERT_TRUE(WsDecodeCharacter(*TextCommands(stream)[1], &ch));
      EXPECT_EQ(ch.kind, c.kind);
      if (c.kind == 1) {
        EXPECT_FALSE(ch.outline.empty());
      }
    }
  }
}

// With the baseline turned by 90 degrees, the ascent of 28 comes off x instead of y: the second
// character, placed at (120, 200), is sent at (92, 200).
TEST_F(TextOutTest, RotatedCellsMoveByTheAscent) {
  constexpr float s = 32 / kUnitsPerEm;
  FontDesc rotated;
  rotated.m11 = 0, rotated.m12 = -s, rotated.m21 = s, rotated.m22 = 0;
  WsStream stream;
  TextOpcodes(device, [&] { EXPECT_TRUE(device.Text(StringDesc{}, rotated)); }, &stream);
  const auto text = TextCommands(stream);
  WsFontSelect f;
  ASSERT_TRUE(WsDecodeFontSelect(*text[0], &f));
  EXPECT_EQ(f.escapement, 90);
  WsCharacter ch;
  ASSERT_TRUE(WsDecodeCharacter(*text[2], &ch));
  EXPECT_EQ(ch.x, 120 - 28);
  EXPECT_EQ(ch.y, 200);
  EXPECT_EQ(ch.code, 'B');
}

// A transform too large for 16 bits is scaled down to find the baseline's direction: cut to 16
// bits, 10 em per unit reads as a negative number and the text would turn half round.
TEST_F(TextOutTest, TheDirectionOfALargeTransformIsScaledNotCut) {
  const struct {
    const char* what;
    float m11, m12;
    int escapement;
  } cases[] = {
      {"along the baseline", 10, 0, 0},
      {"turned 45 degrees", 10, -10, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextDevice d;
    FontDesc large;
    // m21 and m22 keep their defaults, so the expected angle follows from the first pair alone:
    // (10, -10) rises at 45 degrees.
    large.m11 = c.m11, large.m12 = c.m12;
    WsStream stream;
    TextOpcodes(d, [&] { EXPECT_TRUE(d.Text(StringDesc{}, large)); }, &stream);
    const auto text = TextCommands(stream);
    ASSERT_FALSE(text.empty());
    WsFontSelect f;
    ASSERT_TRUE(WsDecodeFontSelect(*text[0], &f));
    EXPECT_EQ(f.escapement, c.escapement);
  }
}

// A text command that cannot be written fails the call, whatever form the string takes: the
// application hears that the page lacks the text.
TEST_F(TextOutTest, ATextCommandThatCannotBeSentFailsTheCall) {
  constexpr float s = 32 / kUnitsPerEm;
  FontDesc rotated;
  rotated.m11 = 0, rotated.m12 = -s, rotated.m21 = s, rotated.m22 = 0;
  FontDesc mirrored;
  mirrored.m22 = -s;
  const struct {
    const char* what;
    FontDesc font;
  } cases[] = {{"one text run", FontDesc{}}, {"characters one by one", rotated}, {"outlines", mirrored}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextDevice d;
    d.StartJob();
    d.StartPage();
    // Without this successful call the next one would also have to send the font, and its failure
    // would say nothing about the text command itself.
    ASSERT_TRUE(d.Text(StringDesc{}, c.font));  // the font and colours are in force now
    ArmFailingFlush(d);
    EXPECT_FALSE(d.Text(StringDesc{}, c.font));
  }
}

TEST_F(TextOutTest, FixedPitchSendsOneAdvance) {
  StringDesc fixed;
  fixed.codes = u"ABCD";
  fixed.accel = SO_HORIZONTAL | SO_FLAG_DEFAULT_PLACEMENT;
  // The helper still lays the characters 20 apart, so the 21 read back below can come only from
  // this value.
  fixed.charInc = 21;
  WsStream stream;
  EXPECT_EQ(TextOpcodes(device, [&] { EXPECT_TRUE(device.Text(fixed, FontDesc{})); }, &stream),
            (std::vector<int>{80, 82}));
  WsTextRun run;
  ASSERT_TRUE(WsDecodeTextRun(*TextCommands(stream)[1], &run));
  EXPECT_EQ(run.flags, 0);
  EXPECT_EQ(run.positions, (std::vector<int16_t>{21}));
  EXPECT_EQ(run.count, 4);
  // With one advance for the run, the origin is the top left of the string's background rectangle,
  // (90, 170), not the first position.
  EXPECT_EQ(run.x, 90);
  EXPECT_EQ(run.y, 170);

  // An advance past 16 bits cannot ride in the command: the characters go singly.
  TextDevice wide;
  fixed.charInc = 40000;
  // Positions are given to match the new advance, since the helper would otherwise fill them in 20
  // apart.
  fixed.positions = {{0, 200}, {40000, 200}, {80000, 200}, {120000, 200}};
  EXPECT_EQ(TextOpcodes(wide, [&] { EXPECT_TRUE(wide.Text(fixed, FontDesc{})); }),
            (std::vector<int>{80, 81, 81, 81, 81}));
}

// The private-use character makes the face name gain an underscore and the font's uniq in
// lower-case hex, 0x1A2B giving _1a2b. The font is selected again on the second call although
// nothing changed.
TEST_F(TextOutTest, EudcTextIsRenamedOnEveryCall) {
  device.pdev()->eudcSupport = 1;
  StringDesc privateUse;
  privateUse.codes = u"A\uE000";
  FontDesc font;
  font.uniq = 0x1A2B;
  WsStream stream;
  const auto ops = TextOpcodes(device, [&] {
    EXPECT_TRUE(device.Text(privateUse, font));
    EXPECT_TRUE(device.Text(privateUse, font));
  }, &stream);
  EXPECT_EQ(ops, (std::vector<int>{80, 81, 81, 80, 81, 81}));
  EXPECT_EQ(FontName(*TextCommands(stream)[0]), "Courier_1a2b");

  // A long name keeps its suffix inside the field.
  TextDevice longName;
  longName.pdev()->eudcSupport = 1;
  // The descriptor keeps a bare pointer to these characters, so the string must live until the
  // text call is done.
  const std::u16string name(128, u'W');
  FontDesc big;
  big.face = name.c_str();
  big.uniq = 0xFFFFFFFF;
  WsStream longStream;
  TextOpcodes(longName, [&] { EXPECT_TRUE(longName.Text(privateUse, big)); }, &longStream);
  const std::string sent = FontName(*TextCommands(longStream)[0]);
  // One byte of the field is left for the terminator; the name is shortened, not its
  // nine-character suffix.
  EXPECT_LE(sent.size(), size_t(kFontNameBytes - 1));
  EXPECT_EQ(sent.substr(sent.size() - 9), "_ffffffff");
}

TEST_F(TextOutTest, ShiftJisNames) {
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  FontDesc dfg;
  dfg.face = u"\uFF24\uFF26\uFF27Font";
  FontDesc mincho;
  mincho.face = u"\u660E\u671D";
  WsStream stream;
  // The full-width DFG prefix goes to outlines; the name bytes are the code page's.
  EXPECT_EQ(TextOpcodes(device, [&] { EXPECT_TRUE(device.Text(StringDesc{}, dfg)); }, &stream),
            (std::vector<int>{80, 81, 81, 81}));
  // The literal is split because F is a hex digit and would otherwise be read as part of the last
  // escape.
  EXPECT_EQ(FontName(*TextCommands(stream)[0]), "\x82\x63\x82\x65\x82\x66" "Font");
  // In the download branch a resident name stays device text.
  TextDevice download;
  download.pdev()->textAsGraphics = 1;
  EXPECT_EQ(TextOpcodes(download, [&] { EXPECT_TRUE(download.Text(StringDesc{}, mincho)); }),
            (std::vector<int>{80, 82}));
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "1252"));
}

TEST_F(TextOutTest, OpaqueBoxAndExtraRectangles) {
  DdiObject<FONTOBJ> font(NewFont(FontDesc{}));
  DdiObject<STROBJ> string(NewString(StringDesc{}, font));
  DdiObject<BRUSHOBJ> white(WinplatDdiNewSolidBrush(0xFFFFFF, 0));
  RECTL opaque{90, 170, 400, 210};
  // An empty rectangle ends the list, so the fourth entry lies past the end and must not be drawn.
  RECTL extra[] = {{100, 202, 160, 204}, {100, 190, 160, 192}, {0, 0, 0, 0}, {1, 1, 5, 5}};
  WsStream stream;
  device.StartJob();
  device.NewPage();
  EXPECT_TRUE(device.Text(string, font, extra, &opaque, white));
  device.EndPage();
  // The rectangles collected below are decoded from pointers into this stream, so it is assigned
  // before PageCommands runs.
  stream = device.Read();
  std::vector<WsRect> rects;
  for (const WsCommand* c : PageCommands(stream)) {
    WsRectangle r;
    if (c->opcode == kOpRectangle && WsDecodeRectangle(*c, &r)) rects.push_back(r.first);
  }
  ASSERT_EQ(rects.size(), 3u);  // the box and the two rectangles before the empty one
  EXPECT_EQ(rects[0].left, 90);
  EXPECT_EQ(rects[2].top, 190);
}

}  // namespace
