/*
 * Checks how glyph bitmaps are coded, cached and sent to the printer. The coder tests compare
 * exact bytes and expand random input again with the stream reader's decoder; the cache test works
 * on the hash chains directly. The download tests draw strings on a device, read the finished
 * stream back and pass it to Uses, which replays the text commands in order and tracks which glyph
 * codes the page holds. The rule behind them is that a command may name a glyph without data only
 * after the same page has received its bitmap.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "text_test_support.h"

namespace {

// Runs the coder with eight guard bytes of 0xEE behind the capacity and checks that they survive.
// A negative answer becomes the marker DE AD, because an empty result is a valid success: input of
// nothing but zeros codes to no bytes.
std::vector<uint8_t> Code(const std::vector<uint8_t>& input, size_t capacity) {
  std::vector<uint8_t> out(capacity + 8, 0xEE);
  const LONG n = GrCompressGlyph(input.data(), input.size(), out.data(), capacity);
  for (size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(out[i], 0xEE) << "written past the capacity";
  if (n < 0) return {0xDE, 0xAD};
  out.resize(size_t(n));
  return out;
}

std::vector<uint8_t> Bytes(size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); }

// The expected bytes show the token layout. Bit 7 marks a repeat, bits 3 to 6 count the zeros
// before it, and the low three bits hold the count less 2 for a repeat or less 1 for a literal. So
// 0x92 is two zeros, then four times the next byte. A full field goes on in extra bytes: 20 zeros
// are 15 + 5, and 300 repeats are 2 + 7 + 255 + 36, where 0xFF means another byte follows.
// Trailing zeros are dropped.
TEST(GlyphCoderTest, Tokens) {
  std::vector<uint8_t> zerosThen9 = Bytes(20, 0);
  zerosThen9.push_back(9);
  const struct {
    const char* name;
    std::vector<uint8_t> in, out;
  } cases[] = {
      {"repeat after zeros, literal", {0, 0, 5, 5, 5, 5, 0, 7}, {0x92, 0x05, 0x08, 0x07}},
      {"literal", {1, 2, 3}, {0x02, 1, 2, 3}},
      {"two equal and a trailing zero", {1, 1, 0}, {0x01, 1, 1}},
      {"literal stops before four equal", {1, 2, 2, 2, 2, 3}, {0x00, 1, 0x82, 2, 0x00, 3}},
      {"literal stops before three equal and a zero", {1, 2, 2, 2, 0, 3}, {0x00, 1, 0x81, 2, 0x08, 3}},
      {"three equal at the end stay literal", {1, 2, 3, 3, 3}, {0x04, 1, 2, 3, 3, 3}},
      {"extended zeros", zerosThen9, {0x78, 0x05, 0x09}},
      {"extended count", Bytes(300, 4), {0x87, 0xFF, 0x24, 0x04}},
      {"all zero", Bytes(12, 0), {}},
      {"empty", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Code(c.in, 64), c.out) << c.name;
}

TEST(GlyphCoderTest, CapacityIsNeverExceeded) {
  const std::vector<uint8_t> in = {1, 2, 3};
  EXPECT_EQ(Code(in, 4).size(), 4u);  // exactly the capacity
  EXPECT_EQ(Code(in, 3), (std::vector<uint8_t>{0xDE, 0xAD}));
  // The coded form is 87 FF 24 04, so here the room runs out after the extended count, before the
  // repeated byte.
  EXPECT_EQ(Code(Bytes(300, 4), 3), (std::vector<uint8_t>{0xDE, 0xAD}));
  EXPECT_EQ(GrCompressGlyph(in.data(), in.size(), nullptr, 0), -1);
  // The bitmap form answers 0 for a form that does not fit: the bitmap then goes raw.
  uint8_t small[2];
  EXPECT_EQ(GrCompressGlyphBitmap(nullptr, in.data(), small, sizeof(small), 1, 3), 0);
}

// Coded data expands to the input through the stream reader's own decoder.
TEST(GlyphCoderTest, RoundTripThroughTheReader) {
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 random(20261214);
  std::vector<std::vector<uint8_t>> inputs;
  for (int n = 0; n < 300; ++n) {
    std::vector<uint8_t> in(random() % 700);
    const int style = n % 4;
    for (auto& b : in) {
      const uint32_t r = random();
      // Style 0 is arbitrary bytes, style 1 mixes 0, 1 and 2 so that short repeats are common, and
      // style 2 is mostly zeros. Style 3 is overwritten below.
      b = style == 0 ? uint8_t(r) : style == 1 ? uint8_t(r % 3 == 0 ? 0 : r % 2 + 1) : uint8_t(r % 8 == 0 ? r : 0);
    }
    if (style == 3) {  // long runs and long zero gaps
      // Blocks of 290 alternate between zeros and 0xFF. A full repeat of 290 needs two extension
      // bytes: 290 - 2 - 7 = 281 = 255 + 26.
      for (size_t i = 0; i < in.size(); ++i) in[i] = (i / 290) % 2 == 0 ? 0 : 0xFF;
    }
    inputs.push_back(in);
  }
  for (const auto& in : inputs) {
    std::vector<uint8_t> coded(in.size() * 2 + 16);
    const LONG n = GrCompressGlyph(in.data(), in.size(), coded.data(), coded.size());
    ASSERT_GE(n, 0);
    coded.resize(size_t(n));
    std::vector<uint8_t> back;
    std::string error;
    size_t errorAt = 0;
    // The decoder is given the original size because the coder drops trailing zeros; without it
    // the lost tail could not be restored.
    ASSERT_EQ(WsExpandRunLength(coded, in.size(), &back, &error, &errorAt), 1) << error;
    EXPECT_EQ(back, in);
  }
}

TEST(GlyphCacheTest, ChainsAndGenerations) {
  StreamDevice device;
  Pdev* pdev = device.pdev();
  const WORD g = WORD(pdev->glyphCacheGeneration);
  EXPECT_EQ(GrGlyphHash(pdev, 7, g, 'A'), (7u + g + 'A') % 1024);
  EXPECT_EQ(GrGlyphHash(pdev, 0xFFFFFFFF, 1, 0), 0u);  // the sum wraps at 32 bits
  // Codes c and c + 1024 share a chain and both stay, whatever the order.
  const ULONG chain = GrGlyphHash(pdev, 7, g, 5);
  ASSERT_EQ(chain, GrGlyphHash(pdev, 7, g, 5 + 1024));
  // The higher code goes in first, so the second insert has to keep an entry already on the chain.
  ASSERT_NE(GrAddCachedGlyph(pdev, chain, 7, g, 5 + 1024, 2), nullptr);
  ASSERT_NE(GrAddCachedGlyph(pdev, chain, 7, g, 5, 2), nullptr);
  EXPECT_TRUE(GrFindCachedGlyph(pdev, chain, 7, g, 5, 2));
  EXPECT_TRUE(GrFindCachedGlyph(pdev, chain, 7, g, 5 + 1024, 2));
  EXPECT_FALSE(GrFindCachedGlyph(pdev, chain, 7, g, 5, 3));  // another glyph-index mode
  EXPECT_FALSE(GrFindCachedGlyph(pdev, chain, 8, g, 5, 2));
  // Chains run from 0 to 1023, so 1024 is the first index outside the table and must be refused.
  EXPECT_EQ(GrAddCachedGlyph(pdev, 1024, 7, g, 5, 2), nullptr);
  GrClearGlyphCache(pdev);
  EXPECT_EQ(WORD(pdev->glyphCacheGeneration), WORD(g + 1));
  EXPECT_FALSE(GrFindCachedGlyph(pdev, chain, 7, g, 5, 2));
  for (GlyphCacheEntry* head : pdev->glyphCache) EXPECT_EQ(head, nullptr);
  // As a WORD this is 0xFFFF, the last generation before the counter starts again at 0.
  pdev->glyphCacheGeneration = SHORT(-1);
  GrClearGlyphCache(pdev);
  EXPECT_EQ(pdev->glyphCacheGeneration, 0);  // wraps
}

// Glyphs the printer received on the page (84, or 83/87 with data) and the codes later commands
// name without data (85 entries, 83 with flag 0x40).
struct GlyphUse {
  // Opcodes 80 to 87 in stream order, over all pages.
  std::vector<int> ops;
  std::multiset<uint16_t> defined;  // 84 and 83 with data
  std::vector<uint16_t> named;      // 85 entries and 83 without data, each must be defined before
  bool namedBeforeDefined = false;
};

// Replays the stream in order. Opcode 87 appears in ops only, since it neither defines a code nor
// names one for later use.
GlyphUse Uses(const WsStream& stream) {
  GlyphUse use;
  std::set<uint16_t> held;
  for (const WsCommand& c : stream.commands) {
    // The printer's glyphs last one page, so held starts empty again. The defined set is not
    // cleared: a glyph sent on two pages counts twice.
    if (c.opcode == kOpBeginPage) held.clear();
    if (c.opcode < 80 || c.opcode > 87) continue;
    use.ops.push_back(c.opcode);
    WsGlyph g;
    WsGlyphRun run;
    if ((c.opcode == 83 || c.opcode == 84) && WsDecodeGlyph(c, &g)) {
      // Opcode 84 always defines. Opcode 83 defines with flag 0x40 clear, as in 0x08, and only
      // names a stored glyph with it set, as in 0x48.
      if (c.opcode == 84 || (g.flags & 0x40) == 0) {
        use.defined.insert(g.code);
        held.insert(g.code);
      } else {
        use.named.push_back(g.code);
        if (!held.count(g.code)) use.namedBeforeDefined = true;
      }
    } else if (c.opcode == 85 && WsDecodeGlyphRun(c, &run)) {
      for (const auto& e : run.entries) {
        use.named.push_back(e.code);
        if (!held.count(e.code)) use.namedBeforeDefined = true;
      }
    }
  }
  return use;
}

class GlyphDownloadTest : public ::testing::Test {
 protected:
  // Set before any text is drawn; tests that create their own TextDevice must set it again.
  GlyphDownloadTest() { device.pdev()->textAsGraphics = 1; }
  TextDevice device;
};

TEST_F(GlyphDownloadTest, RunDefinesEachGlyphOncePerPage) {
  StringDesc abab;
  abab.codes = u"ABAB";
  WsStream stream;
  device.StartJob();
  device.NewPage();
  EXPECT_TRUE(device.Text(abab, FontDesc{}));
  EXPECT_TRUE(device.Text(abab, FontDesc{}));
  device.EndPage();
  device.NewPage();
  EXPECT_TRUE(device.Text(abab, FontDesc{}));
  device.EndPage();
  stream = device.Read();
  ASSERT_TRUE(stream.faults.empty()) << Faults(stream);
  const GlyphUse use = Uses(stream);
  // The first string sends A and B and then its run, the second string only a run. The new page
  // starts with 86 and sends both glyphs again.
  EXPECT_EQ(use.ops, (std::vector<int>{86, 84, 84, 85, 85, 86, 84, 84, 85}));
  EXPECT_FALSE(use.namedBeforeDefined);
  WsGlyphRun run;
  // Index 3 is the first run, after 86 and the two definitions.
  ASSERT_TRUE(WsDecodeGlyphRun(*TextCommands(stream)[3], &run));
  ASSERT_EQ(run.count, 4);
  EXPECT_EQ(run.x, 100);
  EXPECT_EQ(run.y, 200 - 28);  // the bitmap's top-left corner
  EXPECT_EQ(run.entries[1].dx, 20);
  EXPECT_EQ(run.entries[1].dy, 0);
  EXPECT_EQ(run.entries[3].code, 'B');
  EXPECT_EQ(run.flags, 0x08);
  // The bitmap that travels is the stand-in font's glyph.
  WsGlyph a;
  ASSERT_TRUE(WsDecodeGlyph(*TextCommands(stream)[1], &a));
  std::vector<uint8_t> bitmap;
  std::string error;
  size_t at = 0;
  ASSERT_EQ(WsExpandGlyph(a, &bitmap, &error, &at), 1) << error;
  BYTE rows[8];
  ASSERT_TRUE(WinplatDdiStandInGlyph(u'A', rows));
  ASSERT_EQ(a.width, 20u);
  ASSERT_EQ(a.height, 32u);
  for (uint32_t y = 0; y < a.height; ++y) {
    for (uint32_t x = 0; x < a.width; ++x) {
      const bool ink = (bitmap[y * 3 + x / 8] & (0x80 >> (x % 8))) != 0;
      EXPECT_EQ(ink, (rows[y / 4] & (0x10 >> (x / 4))) != 0) << x << "," << y;
    }
  }
}

TEST_F(GlyphDownloadTest, RotatedTextUsesTheCacheSingly) {
  constexpr float s = 32 / kUnitsPerEm;
  FontDesc rotated;
  // A quarter turn, not a mirroring: the determinant is s * s, which is positive. Mirrored fonts
  // bypass the cache, as the next test shows.
  rotated.m11 = 0, rotated.m12 = -s, rotated.m21 = s, rotated.m22 = 0;
  StringDesc aba;
  aba.codes = u"ABA";
  WsStream stream;
  TextOpcodes(device, [&] { EXPECT_TRUE(device.Text(aba, rotated)); }, &stream);
  std::vector<uint8_t> flags;
  for (const WsCommand* c : TextCommands(stream)) {
    WsGlyph g;
    if (c->opcode == 83 && WsDecodeGlyph(*c, &g)) flags.push_back(g.flags);
  }
  EXPECT_EQ(Uses(stream).ops, (std::vector<int>{86, 83, 83, 83}));
  // The third glyph is A again, so it carries 0x40 and no data.
  EXPECT_EQ(flags, (std::vector<uint8_t>{0x08, 0x08, 0x48}));
  WsGlyph third;
  ASSERT_TRUE(WsDecodeGlyph(*TextCommands(stream)[3], &third));
  EXPECT_EQ(third.dataLength, 0u);
  // The 28 pixels that lift the cell above the baseline in upright text move it left here.
  EXPECT_EQ(third.cellX, 140 - 28);
}

TEST_F(GlyphDownloadTest, EudcAndMirroredFontsSendOneTimeGlyphs) {
  FontDesc eudc;
  eudc.face = u"EUDC";
  FontDesc mirrored;
  mirrored.m22 = -32 / kUnitsPerEm;
  // Each font gets a fresh device, so the opcodes and the empty cache checked below belong to that
  // font alone.
  for (const FontDesc& font : {eudc, mirrored}) {
    TextDevice d;
    d.pdev()->textAsGraphics = 1;
    StringDesc aa;
    aa.codes = u"AA";
    EXPECT_EQ(TextOpcodes(d, [&] { EXPECT_TRUE(d.Text(aa, font)); }), (std::vector<int>{86, 87, 87}));
    for (GlyphCacheEntry* head : d.pdev()->glyphCache) EXPECT_EQ(head, nullptr);
  }
}

TEST_F(GlyphDownloadTest, FarApartGlyphsGoSinglyWithTheCache) {
  StringDesc far;
  far.codes = u"ABA";
  // The step of 40000 keeps the glyphs out of a common run; steps of 20 go as one in the tests
  // above.
  far.positions = {{0, 200}, {40000, 200}, {40020, 200}};
  WsStream stream;
  TextOpcodes(device, [&] { EXPECT_TRUE(device.Text(far, FontDesc{})); }, &stream);
  const GlyphUse use = Uses(stream);
  // The definitions of the failed run stay valid; the glyphs then go as stored glyphs.
  EXPECT_EQ(use.ops, (std::vector<int>{86, 84, 84, 83, 83, 83}));
  EXPECT_FALSE(use.namedBeforeDefined);
}

// A text-heavy page: every glyph of the font travels once, however often it is used.
TEST_F(GlyphDownloadTest, TextHeavyPageDownloadsEachGlyphOnce) {
  const std::u16string line = u"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789";
  WsStream stream;
  TextOpcodes(device, [&] {
    for (int row = 0; row < 40; ++row) {
      StringDesc s;
      s.codes = line;
      for (size_t i = 0; i < line.size(); ++i) s.positions.push_back(POINTL{LONG(50 + 20 * i), LONG(100 + 40 * row)});
      ASSERT_TRUE(device.Text(s, FontDesc{}));
    }
  }, &stream);
  const GlyphUse use = Uses(stream);
  const std::set<uint16_t> distinct(line.begin(), line.end());
  // The line has 37 distinct codes, counting the space. Since defined keeps duplicates, equal
  // sizes mean none was sent twice.
  EXPECT_EQ(use.defined.size(), distinct.size());
  EXPECT_EQ(std::set<uint16_t>(use.defined.begin(), use.defined.end()), distinct);
  // 40 rows of 54 characters make 2160 uses, spaces included.
  EXPECT_EQ(use.named.size(), 40 * line.size());
  EXPECT_FALSE(use.namedBeforeDefined);
}

// Every allocation of a call failing in turn: the call either draws the whole string or fails, and
// no command on the page ever names a glyph the printer did not receive, also on a later call.
TEST_F(GlyphDownloadTest, AllocationFailuresNeverLeaveUnsentGlyphsInTheCache) {
  FontDesc big;
  big.m11 = big.m22 = 400 / kUnitsPerEm;  // each glyph larger than a command block
  constexpr float s = 400 / kUnitsPerEm;
  FontDesc rotated = big;
  rotated.m11 = 0, rotated.m12 = -s, rotated.m21 = s, rotated.m22 = 0;
  StringDesc text;
  // W and E occur twice, so one call both defines glyphs and names them again.
  text.codes = u"WENXWAVE";
  for (size_t i = 0; i < text.codes.size(); ++i) text.positions.push_back(POINTL{LONG(300 * i), 1000});
  int failures = 0;
  // Upright and rotated text send their glyphs through different commands, so both are tried.
  for (const FontDesc& font : {big, rotated}) {
    for (ULONGLONG n = 1; n < 60; ++n) {
      SCOPED_TRACE(n);
      TextDevice d;
      d.pdev()->textAsGraphics = 1;
      DdiObject<FONTOBJ> f(NewFont(font));
      DdiObject<STROBJ> string(NewString(text, f));
      d.StartJob();
      d.NewPage();
      WinplatFailGlobalAllocAt(n);
      const BOOL first = d.Text(string, f);
      // Switches the failure off, so the second call and the end of the page run undisturbed.
      WinplatFailGlobalAllocAt(0);
      if (!first) ++failures;
      // Draws the same string on the same page. If the failed call had cached a glyph it never
      // sent, this call would name it without data, and Uses would report it.
      EXPECT_TRUE(d.Text(string, f));
      d.EndPage();
      const WsStream stream = d.Read();
      ASSERT_TRUE(stream.faults.empty()) << Faults(stream);
      const GlyphUse use = Uses(stream);
      EXPECT_FALSE(use.namedBeforeDefined);
    }
  }
  EXPECT_GT(failures, 0);  // some failure reached a command and failed its call
}

}  // namespace
