// The command encoders, read back with the stream reader: layouts, lengths, the mix table, the
// colour, pattern and font forms, text and glyph commands, and line attributes sent on change.
#include <array>

#include "stream_test_support.h"

namespace {

// One page holding what `draw` writes; the stream must have no fault.
struct Page {
  // The pointers in commands lead into stream, so a Page is built in place and not copied. Page
  // begin and end are left out of commands; tests that need them look in stream.
  StreamDevice device;
  WsStream stream;
  std::vector<const WsCommand*> commands;
  // An ASSERT inside draw leaves just the lambda, not the test, which is why callers check the
  // command count again before indexing.
  explicit Page(const std::function<void(CommandBuffer*)>& draw) {
    device.WritePage(draw);
    stream = device.Read();
    commands = PageCommands(stream);
  }
};

const RECTL kRect{10, 20, 300, 400};
// Negative left and top show that coordinates keep their sign on the way through the stream.
const RECTL kOther{-5, -6, 7, 8};

// The decoded rectangle and RECTL are different types, so the four edges are compared one by one.
bool SameRect(const WsRect& r, const RECTL& e) {
  return r.left == e.left && r.top == e.top && r.right == e.right && r.bottom == e.bottom;
}

// Mix codes run from 1 to 16. The values outside, 0, 17 and 0xFFFFFFFF, fall back to 0xCC, the
// same answer as mix 13.
TEST(EncoderTest, MixToRop3) {
  const std::pair<DWORD, BYTE> cases[] = {{0, 0xCC},  {1, 0xFF},  {2, 0x11},  {3, 0x22},  {9, 0x88},
                                          {13, 0xCC}, {15, 0xEE}, {16, 0x00}, {17, 0xCC}, {0xFFFFFFFF, 0xCC}};
  for (const auto& [mix, rop] : cases) EXPECT_EQ(GrMixToRop3(mix), rop) << "mix " << mix;
}

// A second rectangle adds 16 bytes: 24 + 16 = 40. Kind 1 takes no second from the caller and
// repeats the first, while the clip kind drops the one it is given and stays at 24.
TEST(EncoderTest, RectangleKindsCarryOneOrTwoRectangles) {
  const struct {
    BYTE kind;
    const RECTL* second;
    uint32_t length;
    const RECTL* expectedSecond;
  } cases[] = {
      {1, nullptr, 40, &kRect},  // a filled rectangle gives its rectangle twice
      {2, &kOther, 40, &kOther},
      {kRectClip, &kOther, 24, nullptr},
      {kRectSingle, nullptr, 24, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Page page([&](CommandBuffer* b) { ASSERT_NE(GrEmitRectangle(b, &kRect, c.second, c.kind), nullptr); });
    ASSERT_EQ(page.commands.size(), 1u);
    EXPECT_EQ(page.commands[0]->length, c.length);
    WsRectangle r;
    ASSERT_EQ(WsDecodeRectangle(*page.commands[0], &r), 1);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_TRUE(SameRect(r.first, kRect));
    EXPECT_EQ(r.hasSecond, c.expectedSecond != nullptr);
    if (c.expectedSecond != nullptr) {
      EXPECT_TRUE(SameRect(r.second, *c.expectedSecond));
    }
  }
}

// The command is 8 bytes with the foreground alone and grows by 4 for an opaque background and by
// 4 for a stroke, so the last row has 8 + 4 + 4 = 16. Its flags add up the same way: 0x01, 0x08
// for opaque, 0x10 for the stroke and 0x80 for host ICM make 0x99.
TEST(EncoderTest, ColorCommandsOf8To16Bytes) {
  const struct {
    const char* what;
    WORD fillMode, strokePresent, drawingKind;
    DWORD hostIcm;
    uint8_t length, flags;
  } cases[] = {
      {"transparent fill", 1, 0, 0, 0, 8, 0x01},
      {"opaque text", 2, 0, 2, 0, 12, 0x49},
      {"transparent stroke and fill", 1, 1, 3, 0, 12, 0x11},
      {"opaque stroke and fill, host ICM", 2, 1, 3, 1, 16, 0x99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ColorRecord record{};
    record.fillMode = c.fillMode;
    record.strokePresent = c.strokePresent;
    record.drawingKind = c.drawingKind;
    record.hostIcm = c.hostIcm;
    record.foreground = 0x332211;  // red 0x11 in the lowest byte: stream order already
    record.background = 0x665544;
    record.stroke = 0x998877;
    Page page([&](CommandBuffer* b) { ASSERT_NE(GrEmitColor(b, &record), nullptr); });
    ASSERT_EQ(page.commands.size(), 1u);
    const WsCommand& cmd = *page.commands[0];
    EXPECT_EQ(cmd.length, c.length);
    // The raw bytes are checked before decoding because the decoder answers with red in the high
    // byte, 0x112233, and would hide which order was really sent.
    EXPECT_EQ(cmd.bytes[4], 0x11);
    EXPECT_EQ(cmd.bytes[5], 0x22);
    EXPECT_EQ(cmd.bytes[6], 0x33);
    WsColor color;
    ASSERT_EQ(WsDecodeColor(cmd, &color), 1);
    EXPECT_EQ(color.flags, c.flags);
    EXPECT_EQ(color.foreground, 0x112233u);
    // The length checked above already fixes how many colours are present, so these conditions
    // cannot hide a missing one.
    if (color.hasBackground) {
      EXPECT_EQ(color.background, 0x445566u);
    }
    if (color.hasStroke) {
      EXPECT_EQ(color.stroke, 0x778899u);
    }
  }
}

// Runs the small encoders in one page and compares whole commands byte for byte, padding included.
// Two raster operations in a row both appear, so at this level nothing is dropped as a repeat.
TEST(EncoderTest, SmallStateCommands) {
  Page page([&](CommandBuffer* b) {
    ASSERT_NE(GrEmitRop(b, 0xF0), nullptr);
    ASSERT_NE(GrEmitRop(b, 0x66), nullptr);
    ASSERT_NE(GrEmitFillMode(b, 2), nullptr);
    ASSERT_NE(GrEmitLineWidth(b, 0x1234, 0xF0F0F0F0, 7), nullptr);
    ASSERT_NE(GrEmitLineStylePhase(b, 9), nullptr);
    ASSERT_NE(GrEmitLineCap(b, 2), nullptr);
    ASSERT_NE(GrEmitLineJoin(b, 2, 2560), nullptr);
    ASSERT_NE(GrEmitClipReset(b), nullptr);
  });
  using B = std::vector<uint8_t>;
  // Multi-byte values go low byte first: width 0x1234 becomes 0x34, 0x12, and miter limit 2560,
  // which is 0x0A00, becomes 0x00, 0x0A. In command 51 the style unit 7 stands before the width,
  // although it is the last argument.
  const B expected[] = {
      {49, 0xCC, 0, 0},  // PATCOPY is sent as SRCCOPY
      {49, 0x66, 0, 0},
      {50, 2, 0, 0},
      {51, 7, 0x34, 0x12, 0xF0, 0xF0, 0xF0, 0xF0},
      {52, 9, 0, 0},
      {53, 2, 0, 0},
      {54, 2, 0, 0, 0x00, 0x0A, 0, 0},
      {55, 0, 0, 0},
  };
  ASSERT_EQ(page.commands.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(B(page.commands[i]->bytes.begin(), page.commands[i]->bytes.end()), expected[i]) << "command " << i;
  }
}

// Probes the first value past each field: 0x10000 for 16 bits and 256 for a byte. Refusal has to
// come before space is reserved, or the stream would keep a command with a truncated value or no
// contents.
TEST(EncoderTest, ValuesThatDoNotFitTheirFieldAreRefused) {
  StreamDevice device;
  CommandBuffer* b = device.buffer();
  EXPECT_EQ(GrEmitLineWidth(b, 0x10000, 0, 1), nullptr);
  EXPECT_EQ(GrEmitLineWidth(b, 1, 0, 256), nullptr);
  EXPECT_EQ(GrEmitLineStylePhase(b, 256), nullptr);
  const WORD codes[2] = {'A', 'B'};
  // 40000 exceeds 32767, the largest signed 16-bit advance.
  const LONG farAdvance[2] = {40000, 10};
  EXPECT_EQ(GrEmitText(b, &kRect, 0, 0, codes, farAdvance, 2, 2), nullptr);
  const LONG oneAdvance[1] = {10};
  EXPECT_EQ(GrEmitText(b, &kRect, 0, 0, codes, oneAdvance, 2, 0), nullptr) << "no advance at all";
  // One valid advance goes with these 65536 codes, so the character count is the sole reason for
  // refusal.
  std::vector<WORD> many(0x10000, 'A');
  EXPECT_EQ(GrEmitText(b, &kRect, 0, 0, many.data(), oneAdvance, DWORD(many.size()), 1), nullptr);
  std::vector<GlyphRunEntry> entries(0x10000);
  EXPECT_EQ(GrEmitGlyphRun(b, &kRect, 0x08, 0, 0, entries.data(), DWORD(entries.size())), nullptr);
  EXPECT_EQ(b->pendingBytes, 0u) << "a refused command reserves nothing";
}

// A realized brush with its pattern bytes behind the header.
struct BrushWithPattern {
  // The encoder gets a pointer to this member alone and reads the pattern from the bytes after it,
  // so pattern must stay the next member. As a byte array it needs no alignment gap. Its 64 * 64 *
  // 3 = 12288 bytes cover the largest case.
  RealizedBrush brush;
  std::array<BYTE, 64 * 64 * 3> pattern;
};

// Data length is size * size * bits / 8: 32 * 32 / 8 = 128 for one bit, 32 * 32 * 3 = 3072 for 24
// bits. The command adds 8 bytes. A solid brush sends no data whatever its size, and size 48 sends
// its 288 bytes with a size byte of 0.
TEST(EncoderTest, PatternBrushForms) {
  const struct {
    const char* what;
    WORD kind, bits, size;
    uint8_t flags, sizeByte;
    uint16_t dataLength;
    uint32_t length;
  } cases[] = {
      {"solid", 0, 1, 32, 0x00, 32, 0, 8},
      {"1-bit pattern", 2, 1, 32, 0x80, 32, 128, 136},
      {"colour brush of 1 bit", 3, 1, 16, 0x80, 16, 32, 40},
      {"32-pixel 24-bit pattern", 3, 24, 32, 0x81, 32, 3072, 3080},
      {"64-pixel 24-bit pattern", 3, 24, 64, 0x81, 64, 12288, 12296},
      {"a size the printer does not name", 2, 1, 48, 0x80, 0, 288, 296},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto brush = std::make_unique<BrushWithPattern>();
    brush->brush = RealizedBrush{};
    brush->brush.kind = c.kind;
    brush->brush.bitsPerPixel = c.bits;
    brush->brush.patternSize = c.size;
    // Multiplying by 7 runs through all 256 byte values before repeating, so data copied from a
    // slightly wrong offset would not match.
    for (size_t i = 0; i < brush->pattern.size(); ++i) brush->pattern[i] = BYTE(i * 7 + 1);
    Page page([&](CommandBuffer* b) { ASSERT_NE(GrEmitPattern(b, &brush->brush), nullptr); });
    ASSERT_EQ(page.commands.size(), 1u);
    EXPECT_EQ(page.commands[0]->length, c.length);
    WsPattern p;
    ASSERT_EQ(WsDecodePattern(*page.commands[0], &p), 1);
    EXPECT_EQ(p.flags, c.flags);
    EXPECT_EQ(p.size, c.sizeByte);
    EXPECT_EQ(p.one, 1);
    EXPECT_EQ(p.dataLength, c.dataLength);
    EXPECT_TRUE(std::equal(p.data.begin(), p.data.end(), brush->pattern.begin()));
  }
}

// Kinds 1 and 4 are refused, and so is kind 3 at 8 bits, a depth other than the 1 and 24 accepted
// above.
TEST(EncoderTest, PatternBrushOfUnknownKindOrDepthFails) {
  StreamDevice device;
  for (auto [kind, bits] : {std::pair<WORD, WORD>{1, 1}, {4, 1}, {3, 8}}) {
    // No pattern bytes follow this brush, so the test relies on the encoder refusing it before it
    // reads any.
    RealizedBrush brush{};
    brush.kind = kind;
    brush.bitsPerPixel = bits;
    brush.patternSize = 32;
    EXPECT_EQ(GrEmitPattern(device.buffer(), &brush), nullptr) << kind << "/" << bits;
  }
  EXPECT_EQ(device.buffer()->pendingBytes, 0u);
  // Answers success even for a null origin and leaves the buffer empty.
  EXPECT_EQ(GrEmitBrushOrigin(device.buffer(), nullptr), 1);
  EXPECT_EQ(device.buffer()->pendingBytes, 0u) << "the brush origin is not transmitted";
}

// Takes the byte count separately, so the caller decides how much of the name is copied. The
// record starts zeroed, which terminates any name shorter than the field; bytes must not exceed
// the size of faceName. The other values are distinct, and the escapement negative, so that
// swapped fields or a lost sign show up.
TextFontRecord FontWithFaceName(const char* name, size_t bytes) {
  TextFontRecord font{};
  std::memcpy(font.faceName, name, bytes);
  font.charSet = 128;
  font.pitchAndFamily = 0x31;
  font.weight = 700;
  font.escapement = -90;
  font.width = 50;
  font.height = 100;
  font.internalLeading = 12;
  font.defaultChar = 0x3F;
  return font;
}

// The name travels in 2-byte units: Arial has 5 bytes and takes 3 units, its zero filling the
// sixth byte. The lengths fit 26 bytes plus the name for command 80 and 34 for command 86, rounded
// up to four: 26 + 6 = 32, while the empty name gives 26 and so 28.
TEST(EncoderTest, FontSelectionsCarryTheFaceNameInTwoByteUnits) {
  const struct {
    const char* what;
    const char* name;
    size_t nameBytes;
    size_t units;
    uint16_t length80, length86;
  } cases[] = {
      {"six device-code bytes", "\x82\x6c\x82\x72\x82\x50", 6, 3, 32, 40},
      {"odd length keeps its terminator in the last unit", "Arial", 5, 3, 32, 40},
      {"empty name", "", 0, 0, 28, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TextFontRecord font = FontWithFaceName(c.name, c.nameBytes);
    Page page([&](CommandBuffer* b) {
      // Both selections are written from the same record, so the loop below can hold them to the
      // same values, with opcode and length as the differences.
      ASSERT_NE(GrEmitDeviceFontSelect(b, &font), nullptr);
      ASSERT_NE(GrEmitDownloadFontSelect(b, &font), nullptr);
    });
    ASSERT_EQ(page.commands.size(), 2u);
    const uint16_t lengths[2] = {c.length80, c.length86};
    for (int i = 0; i < 2; ++i) {
      WsFontSelect f;
      ASSERT_EQ(WsDecodeFontSelect(*page.commands[i], &f), 1);
      EXPECT_EQ(f.opcode, i == 0 ? 80 : 86);
      EXPECT_EQ(f.length, lengths[i]);
      EXPECT_EQ(page.commands[i]->length, lengths[i]);
      EXPECT_TRUE(f.nameTerminated);
      EXPECT_EQ(f.name.size(), 2 * c.units);
      // Compares just the bytes given, because an odd name comes back with its terminator included
      // in the size.
      EXPECT_EQ(std::string(f.name.begin(), f.name.end()).substr(0, c.nameBytes), std::string(c.name, c.nameBytes));
      EXPECT_EQ(f.charset, 128);
      EXPECT_EQ(f.pitchFamily, 0x31);
      EXPECT_EQ(f.weight, 700);
      EXPECT_EQ(f.escapement, -90);
      EXPECT_EQ(f.width, 50);
      EXPECT_EQ(f.height, 100);
      EXPECT_EQ(f.internalLeading, 12);
      EXPECT_EQ(f.defaultChar, 0x3F);
    }
  }
}

TEST(EncoderTest, FaceNameWithoutTerminatorStopsAtItsField) {
  TextFontRecord font = FontWithFaceName("", 0);
  // Overwrites the zeros the helper left, so no terminator remains and a search for one would run
  // on into the next fields.
  std::memset(font.faceName, 'W', sizeof font.faceName);
  Page page([&](CommandBuffer* b) { ASSERT_NE(GrEmitDeviceFontSelect(b, &font), nullptr); });
  ASSERT_EQ(page.commands.size(), 1u);
  WsFontSelect f;
  ASSERT_EQ(WsDecodeFontSelect(*page.commands[0], &f), 1);
  EXPECT_EQ(f.name.size(), kFontNameBytes);
  EXPECT_EQ(f.length, kFontNameBytes + 28);
}

// The kinds other than 2 share bit 0x2000. The last row keeps the device font's 0x0008 and adds
// 0x0023 for the three style settings together: 0x0008 + 0x0023 = 0x002B.
TEST(EncoderTest, FontSelectionFlags) {
  const struct {
    const char* what;
    BYTE italic, boldSim, bold, kind, vertical, glyphIndexMode;
    uint16_t flags;
  } cases[] = {
      {"device font", 0, 0, 0, 2, 0, 2, 0x0008},
      {"kind 1", 0, 0, 0, 1, 0, 2, 0x2004},
      {"kind 3", 0, 0, 0, 3, 0, 2, 0x2010},
      {"kind 4, glyph indices", 0, 0, 0, 4, 0, 3, 0x2210},
      {"kind 5, vertical", 0, 0, 0, 5, 1, 2, 0x2080},
      {"simulated italic and bold, both bold flags", 1, 1, 1, 2, 0, 2, 0x002B},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextFontRecord font = FontWithFaceName("A", 1);
    font.italicSim = c.italic;
    font.boldSim = c.boldSim;
    font.bold = c.bold;
    font.fontKind = c.kind;
    font.vertical = c.vertical;
    font.glyphIndexMode = c.glyphIndexMode;
    Page page([&](CommandBuffer* b) { ASSERT_NE(GrEmitDeviceFontSelect(b, &font), nullptr); });
    WsFontSelect f;
    // at() throws if the encoder wrote nothing, where plain indexing would read past the end.
    ASSERT_EQ(WsDecodeFontSelect(*page.commands.at(0), &f), 1);
    EXPECT_EQ(f.flags, c.flags);
  }
}

TEST(EncoderTest, CharactersAndTextRuns) {
  // Six 32-bit words, low byte first, 24 bytes in all. They are read back below as one figure
  // starting at (0x10, 0x20) with one segment whose first point has x 0x30.
  const BYTE outline[] = {1, 0, 0, 0, 0x10, 0, 0, 0, 0x20, 0, 0, 0, 0, 0, 0, 0, 0x30, 0, 0, 0, 0x40, 0, 0, 0};
  const WORD codes[3] = {0x41, 0x8260, 0x43};
  // A negative advance in the middle checks that the 16-bit field is signed.
  const LONG each[3] = {10, -20, 30};
  const LONG single[1] = {25};
  Page page([&](CommandBuffer* b) {
    ASSERT_NE(GrEmitCharacter(b, &kRect, 100, 200, 0x8260), nullptr);
    ASSERT_NE(GrEmitCharacterBitmap(b, &kRect, 101, 201, 0x42, outline, sizeof outline), nullptr);
    ASSERT_NE(GrEmitText(b, &kRect, 102, 202, codes, each, 3, 3), nullptr);
    ASSERT_NE(GrEmitText(b, &kRect, 103, 203, codes, single, 3, 1), nullptr);
  });
  ASSERT_EQ(page.commands.size(), 4u);
  WsCharacter ch;
  ASSERT_EQ(WsDecodeCharacter(*page.commands[0], &ch), 1);
  EXPECT_EQ(page.commands[0]->length, 36u);
  EXPECT_EQ(ch.kind, 0);
  EXPECT_TRUE(SameRect(ch.cell, kRect));
  EXPECT_EQ(ch.x, 100);
  EXPECT_EQ(ch.y, 200);
  EXPECT_EQ(ch.code, 0x8260);
  ASSERT_EQ(WsDecodeCharacter(*page.commands[1], &ch), 1);
  EXPECT_EQ(ch.kind, 1);
  EXPECT_EQ(page.commands[1]->length, 36u + sizeof outline);
  ASSERT_EQ(ch.outline.size(), 1u);
  EXPECT_EQ(ch.outline[0].start.x, 0x10);
  EXPECT_EQ(ch.outline[0].start.y, 0x20);
  ASSERT_EQ(ch.outline[0].segments.size(), 1u);
  EXPECT_EQ(ch.outline[0].segments[0].points[0].x, 0x30);

  WsTextRun run;
  ASSERT_EQ(WsDecodeTextRun(*page.commands[2], &run), 1);
  EXPECT_EQ(run.flags, 0x80);
  // Three advances and three codes of 2 bytes each add 12 bytes to the fixed 36.
  EXPECT_EQ(page.commands[2]->length, 36u + 12u);
  EXPECT_EQ(run.positions, (std::vector<int16_t>{10, -20, 30}));
  EXPECT_EQ(run.codes, (std::vector<uint16_t>{0x41, 0x8260, 0x43}));
  ASSERT_EQ(WsDecodeTextRun(*page.commands[3], &run), 1);
  EXPECT_EQ(run.flags, 0);
  // One shared advance and three codes take 2 + 6 = 8 bytes; the cleared flag tells the reader
  // that a single advance follows.
  EXPECT_EQ(page.commands[3]->length, 36u + 8u);
  EXPECT_EQ(run.x, 103);
  EXPECT_EQ(run.positions, (std::vector<int16_t>{25}));
  EXPECT_EQ(run.codes.size(), 3u);
}

TEST(EncoderTest, GlyphCommands) {
  // Raw rows of a 9 x 2 glyph: 2 bytes a row, 4 bytes of data, padded buffer of 4.
  const BYTE bits[4] = {0xFF, 0x80, 0x81, 0x00};
  // Offsets of both signs in x and y, since the entries carry signed steps.
  const GlyphRunEntry entries[3] = {{0, 0, 0x41}, {12, -1, 0x42}, {-3, 40, 0x43}};
  Page page([&](CommandBuffer* b) {
    // TRUE as the second argument gives opcode 83 and FALSE gives 87. This glyph adds its 4 data
    // bytes to the fixed 64, so 68.
    ASSERT_NE(GrEmitGlyph(b, TRUE, &kRect, 0x08, 0x41, 5, 6, 7, 8, 9, 2, bits, 4, 4, 0), nullptr);
    ASSERT_NE(GrEmitGlyph(b, TRUE, &kRect, 0x48, 0x41, 5, 6, 7, 8, 9, 2, nullptr, 0, 0, 0), nullptr);
    // 8 x 3: 3 bytes of data in a padded buffer of 4.
    ASSERT_NE(GrEmitGlyph(b, FALSE, &kRect, 0x04, 0x99, 5, 6, 7, 8, 8, 3, bits, 3, 4, 0), nullptr);
    ASSERT_NE(GrEmitGlyphDefinition(b, 0x08, 0x42, 9, 2, bits, 4, 4, 0), nullptr);
    ASSERT_NE(GrEmitGlyphRun(b, &kRect, 0x08, 300, 400, entries, 3), nullptr);
  });
  ASSERT_EQ(page.commands.size(), 5u);
  WsGlyph g;
  ASSERT_EQ(WsDecodeGlyph(*page.commands[0], &g), 1);
  EXPECT_EQ(g.opcode, 83);
  EXPECT_EQ(page.commands[0]->length, 68u);
  EXPECT_EQ(g.dataOffset, 64u);
  // Four different small numbers for cell and origin, so that a swap between them cannot pass.
  EXPECT_EQ(g.cellX, 5);
  EXPECT_EQ(g.cellY, 6);
  EXPECT_EQ(g.originX, 7);
  EXPECT_EQ(g.originY, 8);
  EXPECT_EQ(g.width, 9u);
  EXPECT_EQ(g.height, 2u);
  EXPECT_EQ(g.dataLength, 4u);
  EXPECT_TRUE(std::equal(g.data.begin(), g.data.end(), bits));
  ASSERT_EQ(WsDecodeGlyph(*page.commands[1], &g), 1);
  EXPECT_EQ(page.commands[1]->length, 64u) << "a glyph the printer holds goes without data";
  // Offset 0 stands for no data, which works because real data starts behind the fixed part, at
  // 64.
  EXPECT_EQ(g.dataOffset, 0u);
  ASSERT_EQ(WsDecodeGlyph(*page.commands[2], &g), 1);
  EXPECT_EQ(g.opcode, 87);
  // The true length of 3 is recorded although 4 bytes are sent, so the reader can leave out the
  // padding.
  EXPECT_EQ(g.dataLength, 3u);
  EXPECT_EQ(page.commands[2]->length, 68u);
  ASSERT_EQ(WsDecodeGlyph(*page.commands[3], &g), 1);
  EXPECT_EQ(g.opcode, 84);
  EXPECT_EQ(page.commands[3]->length, 32u);
  EXPECT_EQ(g.code, 0x42);
  WsGlyphRun run;
  ASSERT_EQ(WsDecodeGlyphRun(*page.commands[4], &run), 1);
  // Three entries of three 16-bit values take 18 bytes, rounded up to 20 to keep the command a
  // multiple of four.
  EXPECT_EQ(page.commands[4]->length, 36u + 20u);
  EXPECT_EQ(run.x, 300);
  EXPECT_EQ(run.count, 3);
  ASSERT_EQ(run.entries.size(), 3u);
  EXPECT_EQ(run.entries[1].dx, 12);
  EXPECT_EQ(run.entries[1].dy, -1);
  EXPECT_EQ(run.entries[2].dy, 40);
  EXPECT_EQ(run.entries[2].code, 0x43);
}

TEST(EncoderTest, GlyphCommandsRefuseMissingOrOverlongData) {
  StreamDevice device;
  CommandBuffer* b = device.buffer();
  // Eight bytes cover every length passed below, so the refusals must come from the argument
  // checks.
  const BYTE bits[8] = {};
  EXPECT_EQ(GrEmitGlyphDefinition(b, 0x08, 1, 8, 1, nullptr, 4, 4, 0), nullptr);
  EXPECT_EQ(GrEmitGlyphDefinition(b, 0x08, 1, 8, 1, bits, 4, 0, 0), nullptr);
  EXPECT_EQ(GrEmitGlyphDefinition(b, 0x08, 1, 8, 1, bits, 4, 5, 0), nullptr) << "padding shorter than the data";
  EXPECT_EQ(GrEmitGlyph(b, FALSE, &kRect, 0, 1, 0, 0, 0, 0, 8, 1, bits, 3, 8, 0), nullptr)
      << "a copy longer than the padded data";
  EXPECT_EQ(b->pendingBytes, 0u);
}

TEST(EncoderTest, SpanListAndPageCommands) {
  const BYTE spans[6] = {1, 0, 2, 0, 3, 0};  // one 16-bit span {y 1, x0 2, x1 3}
  Page page([&](CommandBuffer* b) {
    ASSERT_NE(GrEmitSpanList(b, sizeof spans, 0x0A, &kRect, spans), nullptr);
    // Sits in the same page as the valid list, so the count of one below also shows that the
    // refused call left nothing in the stream.
    EXPECT_EQ(GrEmitSpanList(b, 0, 0x0A, &kRect, spans), nullptr) << "no spans, no command";
  });
  ASSERT_EQ(page.commands.size(), 1u);
  WsSpanList list;
  ASSERT_EQ(WsDecodeSpanList(*page.commands[0], &list), 1);
  EXPECT_EQ(list.flags, 0x0A);
  EXPECT_TRUE(SameRect(list.target, kRect));
  ASSERT_EQ(list.spans.size(), 1u);
  EXPECT_EQ(list.spans[0].x1, 3);

  WsBeginPage begin;
  // Taken from the whole stream, since the page's own command list leaves out the begin and end.
  // 4800 by 6600 at 600 dots per inch is a page of 8 by 11 inches.
  ASSERT_EQ(WsDecodeBeginPage(page.stream.commands.front(), &begin), 1);
  EXPECT_EQ(begin.width, 4800u);
  EXPECT_EQ(begin.length, 6600u);
  EXPECT_EQ(begin.xResolution, 600);
  EXPECT_EQ(page.stream.commands.back().opcode, kOpEndPage);
  EXPECT_EQ(page.stream.commands.back().length, 4u);
}

// Each line record's commands, as opcodes, after the records before it.
TEST(LineAttributesTest, SentOnlyOnChange) {
  const LineAttributeRecord base{1, 2, 1, 3, 0, 2560, 0xFFFFFFFF, 0};
  // Starts from base and not from the step before, so each change has to repeat the earlier ones.
  // If a later step left out width = 4, the width would fall back and command 51 would be sent
  // again.
  auto with = [&](auto change) {
    LineAttributeRecord r = base;
    change(r);
    return r;
  };
  // The order of the rows matters, because each is compared with what the rows above it left in
  // the cache. Width and style unit share command 51, so changing either one sends it again.
  const struct {
    const char* what;
    LineAttributeRecord record;
    std::vector<uint8_t> opcodes;
  } steps[] = {
      {"first record sends all four", base, {51, 52, 53, 54}},
      {"same again sends nothing", base, {}},
      {"width", with([](LineAttributeRecord& r) { r.width = 4; }), {51}},
      {"style unit", with([](LineAttributeRecord& r) { r.width = 4; r.styleUnit = 2; }), {51}},
      {"phase", with([](LineAttributeRecord& r) { r.width = 4; r.styleUnit = 2; r.stylePhase = 5; }), {52}},
      {"cap and miter limit",
       with([](LineAttributeRecord& r) { r.width = 4; r.styleUnit = 2; r.stylePhase = 5; r.cap = 2; r.miterLimit = 256; }),
       {53, 54}},
      {"colour alone is not a line attribute",
       with([](LineAttributeRecord& r) {
         r.width = 4; r.styleUnit = 2; r.stylePhase = 5; r.cap = 2; r.miterLimit = 256; r.color = 0xFF;
       }),
       {}},
  };
  // Filled inside the page's lambda while the records are sent, then compared with the opcodes
  // that were read back from the stream.
  std::vector<uint8_t> expected;
  Page page([&](CommandBuffer* b) {
    Pdev* pdev = b->pdev;
    for (const auto& step : steps) {
      SCOPED_TRACE(step.what);
      // Counting per step pins a surplus command to the record that caused it; the comparison
      // after the page then checks the order.
      const LONG before = b->commandCount;
      ASSERT_EQ(GrSendLineAttributes(pdev, &step.record), 1);
      EXPECT_EQ(b->commandCount - before, LONG(step.opcodes.size()));
      expected.insert(expected.end(), step.opcodes.begin(), step.opcodes.end());
    }
  });
  std::vector<uint8_t> sent;
  for (const WsCommand* c : page.commands) sent.push_back(c->opcode);
  EXPECT_EQ(sent, expected);
  // The last values sent, as the page received them.
  const std::vector<uint8_t> lastWidth = {51, 2, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  // Command 51 goes out three times, for the first record, the width and the style unit. The loop
  // keeps the last one, which must hold unit 2 and width 4 together.
  const WsCommand* width = nullptr;
  for (const WsCommand* c : page.commands) {
    if (c->opcode == 51) width = c;
  }
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(width->bytes.begin(), width->bytes.end()), lastWidth);
}

// A command that fails leaves its values unsent in the cache: the next call sends it again.
TEST(LineAttributesTest, FailedWriteIsRetriedNextTime) {
  StreamDevice device;
  LineAttributeRecord line{1, 0, 0, 1, 0, 2560, 0xFFFFFFFF, 0};
  // Fills the cache, so that from here on just the changed values are due.
  ASSERT_EQ(GrSendLineAttributes(device.pdev(), &line), 1);
  line.width = 2;
  line.stylePhase = 300;  // does not fit its byte: command 52 fails
  // Command 51 precedes 52, so the new width is written and remembered before the phase fails and
  // the call answers 0.
  EXPECT_EQ(GrSendLineAttributes(device.pdev(), &line), 0);
  line.stylePhase = 7;
  // Taken after the failed call, so the width command that call did write is not counted.
  const LONG before = device.buffer()->commandCount;
  ASSERT_EQ(GrSendLineAttributes(device.pdev(), &line), 1);
  EXPECT_EQ(device.buffer()->commandCount - before, 1) << "width went out before the failure; only the phase is due";
  EXPECT_EQ(device.pdev()->state.line.stylePhase, 7);
  EXPECT_EQ(device.pdev()->state.line.width, 2);
}

}  // namespace
