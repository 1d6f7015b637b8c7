// Streams built byte by byte decode to the fields their layouts give.
#include <gtest/gtest.h>

#include <string>

#include "stream_builder.h"
#include "wenxstream.h"

using namespace wstest;

namespace {

// Faults found while parsing stay in the returned stream instead of stopping the test, so a caller
// that expects a sound stream has to check s.faults itself.
WsStream Parse(const Bytes& bytes) {
  WsStream s;
  WsParseStream(bytes, &s);
  return s;
}

// Gives the fault list as text to stream into an EXPECT, so that a failed check prints what the
// parser objected to.
std::string Faults(const WsStream& s) {
  std::string out;
  WsFormatFaults(s, &out);
  return out;
}

// Returns the first command with the opcode, or null when there is none. The pointer goes into
// s.commands, so it holds only while the stream lives and that vector is unchanged.
const WsCommand* FindCommand(const WsStream& s, uint8_t opcode) {
  for (const WsCommand& c : s.commands) {
    if (c.opcode == opcode) return &c;
  }
  return nullptr;
}

// A closed square of four lines in one figure: 3 + 4 × 3 = 15 words, 88 bytes.
Bytes SquarePath() {
  Fields f;
  // The byte 0x0A carries mode 2 in its low bits and the closed flag 0x08. The length 88 is 8
  // header bytes, 16 for the bounds, 4 for the word count and 15 × 4 = 60 for the words.
  f.u8(18).u8(0).u8(0x0A).u8(0).u32(88).rect(1, 2, 11, 12).u32(15);
  // A figure opens with three words: its segment count and its start point. Points are in
  // sixteenths of a pixel, so (16, 32) is pixel (1, 2), the top left corner of the bounds.
  f.u32(4).s32(16).s32(32);
  // Each line takes three words, a zero for its kind and then x and y. The fourth line ends on the
  // start point.
  f.u32(0).s32(176).s32(32).u32(0).s32(176).s32(200).u32(0).s32(-24).s32(200).u32(0).s32(16).s32(32);
  return f.b;
}

// A 100-pixel-wide 1-bit image of 2 rows with its palette: rows of 16 bytes from byte 62.
Bytes OneBitImage() {
  Fields f;
  // The 64 bytes outside the rows are 56 of fields, 6 of palette and 2 of padding at the end,
  // which gives 96 in all.
  f.u8(32).u8(0).u8(0x00).u8(0).u32(64 + 2 * 16);
  f.rect(10, 20, 110, 22).s32(0).s32(0).u32(100).u32(2).s32(10).s32(20).s32(100).s32(2);
  f.bytes({0x00, 0x00, 0x00, 0x10, 0x20, 0x30});  // entry 0 black, entry 1 blue 0x10 green 0x20 red 0x30
  // The highest bit of a byte is the leftmost pixel, so 0x80 sets pixel 0 and 0x01 in the first
  // byte sets pixel 7.
  f.u8(0x80).zeros(15);                           // row 0: first pixel set
  f.u8(0x01).zeros(14).u8(0x01);                  // row 1: pixel 7, and pixel 127 past the width
  // The rows end at byte 62 + 32 = 94; two zeros bring the command to the 96 bytes its length
  // field states.
  f.zeros(2);
  return f.b;
}

TEST(StreamDecode, RecordHeaderTypeLengthAndPayload) {
  StreamBuilder b;
  b.jobHeader();
  const size_t jobName = b.text(243, "@PJL SET JOBNAME = \"report\"\r\n");
  const size_t notify = b.text(243, "@PJL COMMENT NOTIFICATION = \"0x01\" \r\n");
  WsStream s = Parse(b.bytes);
  ASSERT_EQ(s.records.size(), 3u);
  EXPECT_EQ(s.records[0].offset, 0u);
  EXPECT_EQ(s.records[0].type, 243);
  EXPECT_EQ(s.records[0].payloadOffset, 8u);
  EXPECT_EQ(s.records[1].offset, jobName);
  // The record length counts the payload without the 8-byte header: 20 bytes up to the opening
  // quote, 6 for the name, 3 for the closing quote, CR and LF.
  EXPECT_EQ(s.records[1].length, 20u + 6u + 3u);
  EXPECT_EQ(s.records[2].offset, notify);
  EXPECT_EQ(s.records[2].length, 37u);
  EXPECT_TRUE(s.faults.empty()) << Faults(s);
  EXPECT_EQ(WsVisibleText(s.Payload(s.records[0])), "<UEL>@PJL JOB <CR><LF>@PJL ENTER LANGUAGE = WENX<CR><LF>");
}

TEST(StreamDecode, PathOfLinesWithModeFlagsAndFigures) {
  StreamBuilder b;
  b.jobHeader();
  // The offset that page() returns is that of the command itself, past the record header and the
  // begin-page command put before it.
  const size_t at = b.page(SquarePath());
  WsStream s = Parse(b.bytes);
  EXPECT_TRUE(s.faults.empty()) << Faults(s);
  const WsCommand* c = FindCommand(s, 18);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->offset, at);
  WsPath p;
  ASSERT_TRUE(WsDecodePath(*c, &p));
  EXPECT_EQ(p.mode, 2);     // fill, winding rule
  EXPECT_EQ(p.flags, 0x08); // closed
  EXPECT_EQ(p.wordCount, 15u);
  EXPECT_EQ(p.bounds.right, 11);
  ASSERT_EQ(p.figures.size(), 1u);
  EXPECT_EQ(p.figures[0].start.x, 16);
  ASSERT_EQ(p.figures[0].segments.size(), 4u);
  // Decoded points keep their raw sixteenths; here the third line runs to x = -24, left of the
  // page origin, so the sign must survive.
  EXPECT_EQ(p.figures[0].segments[2].points[0].x, -24);
  std::string text;
  WsFormatCommand(s, *c, {}, &text);
  EXPECT_NE(text.find("mode 2 fill winding, closed"), std::string::npos) << text;
  // The formatter does the division by 16 that the decoder leaves out: -24 / 16 = -1.5 and 200 /
  // 16 = 12.5.
  EXPECT_NE(text.find("line to (-1.5, 12.5)"), std::string::npos) << text;
}

TEST(StreamDecode, OneBitImageRowsStartAtByte62) {
  StreamBuilder b;
  b.jobHeader();
  b.page(OneBitImage());
  WsStream s = Parse(b.bytes);
  EXPECT_TRUE(s.faults.empty()) << Faults(s);
  const WsCommand* c = FindCommand(s, 32);
  ASSERT_NE(c, nullptr);
  WsImage im;
  ASSERT_TRUE(WsDecodeImage(*c, &im));
  EXPECT_EQ(c->length, 96u);
  EXPECT_EQ(im.bitsPerPixel, 1u);
  EXPECT_TRUE(im.hasPalette);
  EXPECT_EQ(im.rowSize, 16u);
  EXPECT_EQ(im.pixelAt, 62u);
  EXPECT_EQ(im.srcWidth, 100u);
  EXPECT_EQ(im.rows, 2u);
  WsPixels px;
  ASSERT_TRUE(WsImagePixels(im, &px));
  ASSERT_EQ(px.channels, 3u);
  // The output has three bytes for each of the 100 × 2 pixels inside the width, so the 28 spare
  // bits of each 128-bit row are dropped.
  ASSERT_EQ(px.data.size(), 100u * 2 * 3);
  // Pixel (0, 0) is palette entry 1, whose bytes are blue, green, red.
  EXPECT_EQ(px.data[0], 0x30);
  EXPECT_EQ(px.data[1], 0x20);
  EXPECT_EQ(px.data[2], 0x10);
  EXPECT_EQ(px.data[3], 0x00);                  // pixel (1, 0): entry 0
  // Without row padding in the output, row 1 starts at pixel 100, and pixel (7, 1) at byte 107 × 3
  // = 321.
  EXPECT_EQ(px.data[(100 + 7) * 3], 0x30);      // pixel (7, 1)
  EXPECT_EQ(px.data[(100 + 6) * 3], 0x00);
}

TEST(StreamDecode, ImageContinuedInTheNextCommandRecord) {
  // The header with its palette went into one block; a forced flush wrote it, and the rows went
  // into a block chained behind the emptied built-in one: an empty command record stands between.
  const Bytes image = OneBitImage();
  StreamBuilder b;
  b.jobHeader();
  b.text(244, "");
  b.record(240, {});
  // The cut at byte 64 falls two bytes into row 0, since the pixels start at byte 62. The decoder
  // therefore has to join a row from two records.
  const size_t first = b.record(245, Concat({StreamBuilder::BeginPage().b, Bytes(image.begin(), image.begin() + 64)}));
  // The empty record must neither end the unfinished image nor count as a fault.
  b.record(245, {});
  const size_t second = b.record(245, Concat({Bytes(image.begin() + 64, image.end()), StreamBuilder::EndPage().b}));
  b.text(241, "");
  WsStream s = Parse(b.bytes);
  EXPECT_TRUE(s.faults.empty()) << Faults(s);
  const WsCommand* c = FindCommand(s, 32);
  ASSERT_NE(c, nullptr);
  // The command keeps the offset of its first byte: past the 8-byte record header and the 16-byte
  // begin-page command.
  EXPECT_EQ(c->offset, first + 8 + 16);
  // Offsets inside a split command can't be had by adding to its start. Byte 64 is the first
  // payload byte of the second record, so WsCommandOffset has to skip the empty record and the
  // headers between.
  EXPECT_EQ(WsCommandOffset(*c, 64), second + 8);
  WsImage im;
  ASSERT_TRUE(WsDecodeImage(*c, &im));
  WsPixels px;
  ASSERT_TRUE(WsImagePixels(im, &px));
  EXPECT_EQ(px.data[0], 0x30);
  ASSERT_NE(FindCommand(s, 97), nullptr);
  // The second record holds the image's last 96 - 64 = 32 bytes, and the end-page command follows
  // directly after them.
  EXPECT_EQ(FindCommand(s, 97)->offset, second + 8 + 32);
}

TEST(StreamDecode, ColourBytesAreRedGreenBlue) {
  Fields plain, full;
  // This command has its length in byte 1, not in a 32-bit field: 4 + 3 colour bytes + 1 of
  // padding = 8. The longer one below is 4 + 9 + 3 = 16, with more bits set in byte 2 for its
  // extra colours.
  plain.u8(48).u8(8).u8(0x01).u8(0).bytes({0x11, 0x22, 0x33}).zeros(1);
  full.u8(48).u8(16).u8(0x19).u8(0).bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99}).zeros(3);
  StreamBuilder b;
  b.jobHeader();
  b.page(Concat({plain.b, full.b}));
  WsStream s = Parse(b.bytes);
  EXPECT_TRUE(s.faults.empty()) << Faults(s);
  // The page adds a begin and an end command, so the two colour commands are at index 1 and 2.
  ASSERT_EQ(s.commands.size(), 4u);
  WsColor c;
  ASSERT_TRUE(WsDecodeColor(s.commands[1], &c));
  EXPECT_EQ(c.foreground, 0x112233u);
  EXPECT_FALSE(c.hasBackground);
  ASSERT_TRUE(WsDecodeColor(s.commands[2], &c));
  EXPECT_EQ(c.background, 0x445566u);
  EXPECT_EQ(c.stroke, 0x778899u);
  std::string text;
  WsFormatCommand(s, s.commands[1], {}, &text);
  EXPECT_NE(text.find("#112233"), std::string::npos) << text;
}

TEST(StreamDecode, RunLengthTokens) {
  struct Case {
    Bytes coded;
    size_t size;
    Bytes expected;  // the leading bytes; the rest of `size` is zero
  } cases[] = {
      {{0x92, 0x05, 0x08, 0x07}, 8, {0, 0, 5, 5, 5, 5, 0, 7}},
      {{0x02, 0x01, 0x02, 0x03}, 4, {1, 2, 3}},
      {{0x01, 0x01, 0x01}, 3, {1, 1}},
      {{0x00, 0x01, 0x82, 0x02, 0x00, 0x03}, 6, {1, 2, 2, 2, 2, 3}},
      {{0x78, 0x05, 0x09}, 21, Concat({Bytes(20, 0), {9}})},
      {{0x87, 0xFF, 0x24, 0x04}, 300, Bytes(300, 4)},
      {{}, 5, {}},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> out;
    std::string error;
    size_t at = 0;
    ASSERT_TRUE(WsExpandRunLength(k.coded, k.size, &out, &error, &at)) << error;
    Bytes expected = k.expected;
    // Coded data may stop before the bitmap is full, and the rest must come out as zeros. The
    // empty case is zeros throughout.
    expected.resize(k.size, 0);
    EXPECT_EQ(out, expected);
  }
}

TEST(StreamDecode, GlyphsWithCodedDataAndRuns) {
  Fields once;  // a one-time glyph, 8x8, coded
  // The value 64 ending this line is the offset of the coded data from the start of the command;
  // the four coded bytes then fill it up to its length of 68.
  once.u8(87).u8(0).u8(0x08).u8(0).u32(68).rect(0, 0, 8, 8).s32(100).s32(200).u32(64);
  once.s32(101).s32(202).u32(8).u32(8).u32(4).zeros(4).u16(0x41).u16(2).bytes({0x92, 0x05, 0x08, 0x07});
  Fields held;  // a stored glyph the printer already has: no data
  held.u8(83).u8(0).u8(0x48).u8(0).u32(64).rect(0, 0, 8, 8).s32(0).s32(0).u32(0).zeros(12).u32(0).u32(0).zeros(4).u16(0x42).u16(0);
  Fields def;   // a definition of 24x100 coded as one run of 300 bytes
  // One bit per pixel makes 24 / 8 = 3 bytes a row, and 100 rows make the 300 bytes that the run
  // expands to.
  def.u8(84).u8(0).u8(0x04).u8(0).u32(32).u32(4).u32(24).u32(100).zeros(4).u16(7).u16(2).bytes({0x87, 0xFF, 0x24, 0x04});
  Fields run;   // three glyphs
  run.u8(85).u8(0).u8(0x04).u8(0).u32(56).rect(0, 0, 50, 10).s32(5).s32(6).u16(3).zeros(2);
  // Each entry is a dx, a dy and a glyph code of 16 bits each. Three entries take 18 bytes, and
  // align4 pads the command from 54 to 56.
  run.u16(0).u16(0).u16(7).u16(12).u16(0).u16(8).s16(-3).s16(1).u16(9).align4();
  StreamBuilder b;
  b.jobHeader();
  b.page(Concat({once.b, held.b, def.b, run.b}));
  WsStream s = Parse(b.bytes);
  EXPECT_TRUE(s.faults.empty()) << Faults(s);

  WsGlyph g;
  ASSERT_TRUE(WsDecodeGlyph(*FindCommand(s, 87), &g));
  EXPECT_EQ(g.code, 0x41);
  EXPECT_EQ(g.cellX, 100);
  EXPECT_EQ(g.originY, 202);
  std::vector<uint8_t> bitmap;
  std::string error;
  size_t at;
  ASSERT_TRUE(WsExpandGlyph(g, &bitmap, &error, &at)) << error;
  EXPECT_EQ(bitmap, (Bytes{0, 0, 5, 5, 5, 5, 0, 7}));

  ASSERT_TRUE(WsDecodeGlyph(*FindCommand(s, 83), &g));
  // A data offset of 0 means that the command carries no bitmap, which is valid here and leaves
  // g.data empty.
  EXPECT_EQ(g.dataOffset, 0u);
  EXPECT_TRUE(g.data.empty());

  ASSERT_TRUE(WsDecodeGlyph(*FindCommand(s, 84), &g));
  ASSERT_TRUE(WsExpandGlyph(g, &bitmap, &error, &at)) << error;
  EXPECT_EQ(bitmap, Bytes(300, 4));

  WsGlyphRun r;
  ASSERT_TRUE(WsDecodeGlyphRun(*FindCommand(s, 85), &r));
  ASSERT_EQ(r.entries.size(), 3u);
  EXPECT_EQ(r.entries[1].dx, 12);
  EXPECT_EQ(r.entries[2].dx, -3);
  EXPECT_EQ(r.entries[2].code, 9);

  std::string art;
  WsFormatCommand(s, *FindCommand(s, 87), {.glyphArt = true}, &art);
  // The third row of the glyph is 0x05, binary 00000101, drawn with # for set bits.
  EXPECT_NE(art.find(".....#.#"), std::string::npos) << art;
}

TEST(StreamDecode, TextFontsCharactersAndSimpleCommands) {
  Fields font;  // device font "Arial": 3 units, 7 name bytes, length 32
  font.u8(80).u8(0).u8(128).u8(0x31).u16(0x2000).u16(400).u16(0).u16(20).u16(40).u16(32).zeros(4);
  font.u16(3).u16(0x20).text("Arial").zeros(3);
  Fields other;  // a name in double-byte codes is shown as hex
  other.u8(86).u8(128).u8(0x31).u8(0).u16(0x2000).u16(400).u16(0).u16(20).u16(40).u16(40).zeros(4);
  other.u16(0).u16(0).zeros(8).bytes({0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4}).zeros(2);
  Fields text;  // "Hi" with one advance
  text.u8(82).u8(0).u8(0).u8(0).u32(44).rect(0, 0, 30, 10).s32(3).s32(4).u16(2).zeros(2);
  // The advances stand before the codes and are one fewer, since an advance lies between two
  // characters.
  text.s16(15).u16('H').u16('i').align4();
  Fields ch;
  ch.u8(81).zeros(3).u32(36).rect(1, 2, 3, 4).s32(5).s32(6).u16(0x263A).zeros(2);
  Fields rop, line, join;
  rop.u8(49).u8(0xCC).zeros(2);
  line.u8(51).u8(3).u16(2).u32(0xFFFFFFFF);
  join.u8(54).u8(2).zeros(2).u32(10 * 256);
  StreamBuilder b;
  b.jobHeader();
  b.page(Concat({font.b, other.b, text.b, ch.b, rop.b, line.b, join.b}));
  WsStream s = Parse(b.bytes);
  EXPECT_TRUE(s.faults.empty()) << Faults(s);

  WsFontSelect f;
  ASSERT_TRUE(WsDecodeFontSelect(*FindCommand(s, 80), &f));
  EXPECT_EQ(f.length, 32);
  // Three 16-bit units make 6 bytes: the five letters of the name and a zero.
  EXPECT_EQ(f.name.size(), 6u);
  EXPECT_EQ(f.charset, 128);
  WsTextRun t;
  ASSERT_TRUE(WsDecodeTextRun(*FindCommand(s, 82), &t));
  EXPECT_EQ(t.codes, (std::vector<uint16_t>{'H', 'i'}));
  EXPECT_EQ(t.positions, (std::vector<int16_t>{15}));

  std::string out;
  // The formatter appends, so one string gathers the text of the whole page and is searched once
  // for each expected piece.
  for (const WsCommand& c : s.commands) WsFormatCommand(s, c, {}, &out);
  for (const char* expected : {"name \"Arial\"", "name 82a082a282a4", "0x0048'H' 0x0069'i'",
                               "code 0x263A at (5, 6)", "0xCC SRCCOPY", "width 2, style unit 3",
                               "(solid)", "2 miter, miter limit 2560/256"}) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
  }
}

TEST(StreamDecode, PatternsAndSpanLists) {
  Fields colour;  // a 32-pixel 24-bit pattern: 3072 data bytes, 3080 in all
  // The pattern header is 6 bytes, so 6 + 3072 = 3078 is padded to 3080. The 3072 are 32 × 32
  // pixels of 3 bytes.
  colour.u8(64).u8(0x81).u8(32).u8(1).u16(3072).zeros(3072).align4();
  Fields mono;    // a 16-pixel 1-bit pattern: 32 data bytes, a checkerboard of 8-pixel squares
  mono.u8(64).u8(0x80).u8(16).u8(1).u16(32);
  for (int row = 0; row < 16; ++row) mono.bytes(row < 8 ? Bytes{0xFF, 0x00} : Bytes{0x00, 0xFF});
  mono.align4();
  Fields narrow;  // three 16-bit spans: 18 bytes padded to 20
  // No span count is written. After the 24 bytes of header and bounds, 20 remain: three spans of 6
  // bytes and 2 of padding, too few for a fourth.
  narrow.u8(19).u8(0).u8(0x0A).u8(0).u32(44).rect(0, 0, 100, 3);
  narrow.u16(0).u16(5).u16(9).u16(1).u16(5).u16(9).u16(2).u16(6).u16(8).align4();
  Fields wide;    // one 32-bit span
  // Spans are y, x0, x1. The x of 32768 is one more than a signed 16-bit value can hold, so a
  // decoder that narrowed it would turn it negative.
  wide.u8(19).u8(0).u8(0x1A).u8(0).u32(36).rect(0, 0, 40000, 1).s32(0).s32(32768).s32(39999);
  StreamBuilder b;
  b.jobHeader();
  b.page(Concat({colour.b, mono.b, narrow.b, wide.b}));
  WsStream s = Parse(b.bytes);
  EXPECT_TRUE(s.faults.empty()) << Faults(s);
  ASSERT_EQ(s.commands.size(), 6u);
  WsPattern p;
  ASSERT_TRUE(WsDecodePattern(s.commands[1], &p));
  EXPECT_EQ(s.commands[1].length, 3080u);
  EXPECT_EQ(p.dataLength, 3072);
  ASSERT_TRUE(WsDecodePattern(s.commands[2], &p));
  EXPECT_EQ(p.data.size(), 32u);
  std::string art;
  WsFormatCommand(s, s.commands[2], {.glyphArt = true}, &art);
  EXPECT_NE(art.find("########........\n"), std::string::npos) << art;
  EXPECT_NE(art.find("........########\n"), std::string::npos) << art;

  WsSpanList spans;
  ASSERT_TRUE(WsDecodeSpanList(s.commands[3], &spans));
  ASSERT_EQ(spans.spans.size(), 3u);
  EXPECT_EQ(spans.spans[2].y, 2);
  EXPECT_EQ(spans.spans[2].x1, 8);
  ASSERT_TRUE(WsDecodeSpanList(s.commands[4], &spans));
  ASSERT_EQ(spans.spans.size(), 1u);
  EXPECT_EQ(spans.spans[0].x0, 32768);
}

TEST(StreamDecode, RawDataBetweenRecords) {
  StreamBuilder b;
  b.jobHeader();
  const Bytes data = {0x1B, 'E', 'r', 'a', 'w', 0x0D, 0x0A};
  const size_t at = b.raw(data);
  const size_t next = b.text(243, "@PJL JOB \r\n");
  WsStream s = Parse(b.bytes);
  EXPECT_TRUE(s.faults.empty()) << Faults(s);
  ASSERT_EQ(s.records.size(), 3u);
  EXPECT_EQ(s.records[1].type, kWsRaw);
  EXPECT_EQ(s.records[1].offset, at);
  // Raw data has no record header, so its length is that of the bytes themselves, and the next
  // record must be found right behind them.
  EXPECT_EQ(s.records[1].length, data.size());
  EXPECT_EQ(s.records[2].offset, next);
  std::string text;
  WsFormatStream(s, {}, &text);
  EXPECT_NE(text.find("1b 45 72 61 77 0d 0a"), std::string::npos) << text;
  EXPECT_NE(text.find("|.Eraw..|"), std::string::npos) << text;
}

}  // namespace
