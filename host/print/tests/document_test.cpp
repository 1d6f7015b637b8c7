// The document reader and the bitmap files: what a document says, and every kind of bad input
// refused with the line it stands on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "document.h"
#include "text/utf8.h"

namespace {

using wenxprint::OpKind;

// One sample document goes through the reader and each field it fills is checked. The version line
// and the title make no operations, so the escape before the first page is the single preamble
// entry, and everything after a page line belongs to that page until the next one.
TEST(DocumentTest, StatementsBecomeOperationsInOrder) {
  constexpr char kText[] = R"(# a comment line
wxp 1
title "Two \"pages\""
escape copies 3
page
pen geometric width=1 color=102030 dash=5,6 join=miter cap=butt   # trailing comment
brush hatch cross FF0000 background=00FF00
rectangle 400 300 100 200
text 10 20 "A\u00E9\uE000" size=90 angle=-45 opaque=FFFFFF underline=yes
page dmOrientation=2 xdmImagePrint=1
glyphs 1 2 3,4,65535
image pic.bmp 5 6 70 80 mirror=xy mask=mask.bmp rop=66
clip region 0 0 10 10 20 20 30 30
escape jobstring 111 "4711"
)";
  wenxprint::PrintDocument doc;
  std::string error;
  ASSERT_EQ(wenxprint::ReadDocumentText(kText, &doc, &error), 1) << error;
  EXPECT_EQ(doc.title, u"Two \"pages\"");
  ASSERT_EQ(doc.preamble.size(), 1u);
  EXPECT_EQ(doc.preamble[0].value, 3);
  ASSERT_EQ(doc.pages.size(), 2u);
  const auto& p1 = doc.pages[0].ops;
  ASSERT_EQ(p1.size(), 4u);
  EXPECT_TRUE(p1[0].pen.geometric);
  EXPECT_EQ(p1[0].pen.width, 1);
  // Six hex digits are read as one number with the first pair in the high byte: 102030 becomes
  // 0x102030, not the swapped order of a COLORREF.
  EXPECT_EQ(p1[0].pen.color, 0x102030u);
  EXPECT_EQ(p1[0].pen.dash, (std::vector<int32_t>{5, 6}));
  // Join and cap are kept as the numbers the DDI's line attributes use, where miter and butt are
  // both 2. The hatch below is likewise GDI's index, 4 for a cross.
  EXPECT_EQ(p1[0].pen.join, 2u);
  EXPECT_EQ(p1[0].pen.cap, 2u);
  EXPECT_EQ(p1[1].brush.kind, wenxprint::BrushKind::kHatch);
  EXPECT_EQ(p1[1].brush.hatch, 4u);
  EXPECT_EQ(p1[1].brush.background, 0x00FF00u);
  // The line gives the corners as 400 300 and 100 200. Each axis is sorted on its own, so left and
  // right become 100 and 400, top and bottom 200 and 300.
  EXPECT_EQ(p1[2].numbers, (std::vector<int32_t>{100, 200, 400, 300})) << "corners ordered as GDI orders them";
  EXPECT_EQ(p1[3].text, std::u16string(u"A\u00E9\uE000"));
  EXPECT_EQ(p1[3].angle, -45);
  EXPECT_TRUE(p1[3].opaque && p1[3].underline);
  const auto& page2 = doc.pages[1];
  // The settings of a page line stay as name and value texts in the order written; the reader does
  // not turn them into numbers.
  EXPECT_EQ(page2.setup, (std::vector<std::pair<std::string, std::string>>{{"dmOrientation", "2"},
                                                                            {"xdmImagePrint", "1"}}));
  ASSERT_EQ(page2.ops.size(), 4u);
  // Glyph numbers share the text field with characters, one UTF-16 unit each, so 65535 is the
  // largest that fits. The flag is what tells the two apart: without it, 3 and 4 would be taken
  // for control characters.
  EXPECT_TRUE(page2.ops[0].glyphIndices);
  EXPECT_EQ(page2.ops[0].text, std::u16string({3, 4, 0xFFFF}));
  EXPECT_EQ(page2.ops[1].kind, OpKind::kImage);
  EXPECT_TRUE(page2.ops[1].mirrorX && page2.ops[1].mirrorY);
  EXPECT_EQ(page2.ops[1].rop, 0x66);
  // This test writes neither bitmap file, yet the read passes: reading from text records the names
  // in the document's bitmap list, and an operation refers to its picture and mask by index into
  // that list.
  ASSERT_EQ(doc.bitmaps.size(), 2u);
  EXPECT_EQ(doc.bitmaps[size_t(page2.ops[1].mask)].name, "mask.bmp");
  EXPECT_EQ(page2.ops[2].numbers.size(), 8u);
  EXPECT_EQ(page2.ops[3].value, 111);
  EXPECT_EQ(page2.ops[3].bytes, "4711");
}

// Texts are decoded from UTF-8 once, by the reader; an editor's byte-order mark is no statement.
TEST(DocumentTest, TitleIsDecodedAndAByteOrderMarkSkipped) {
  wenxprint::PrintDocument doc;
  std::string error;
  ASSERT_EQ(wenxprint::ReadDocumentText("\xEF\xBB\xBFwxp 1\ntitle \"Gr\u00FC\u00DFe \xE6\x97\xA5\xE6\x9C\xAC\"\npage\n",
                                        &doc, &error), 1) << error;
  EXPECT_EQ(doc.title, u"Gr\u00FC\u00DFe \u65E5\u672C");
  // The literal is split before the "e" because a hex escape takes as many hex digits as follow
  // it: \x9Fe would be one escape, not the byte 9F and a letter. Encoding the title again must
  // give back the bytes of the input.
  EXPECT_EQ(wenxtext::EncodeUtf8(doc.title), "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC");
}

// A document saved as "Unicode" (UTF-16 of either byte order, behind its byte-order mark) is
// named as such rather than refused at a line of NUL bytes.
TEST(DocumentTest, AUtf16DocumentIsNamedAsSuch) {
  for (const char* mark : {"\xFF\xFE", "\xFE\xFF"}) {
    std::string text = mark;
    // Each character becomes two bytes, the zero byte second after FF FE and first after FE FF, so
    // "w" is 77 00 or 00 77. The braces build a string of exactly two characters and so keep the
    // NUL, where a C string would stop at it.
    for (const char c : std::string("wxp 1\npage\n"))
      text += mark[0] == '\xFF' ? std::string{c, '\0'} : std::string{'\0', c};
    wenxprint::PrintDocument doc;
    std::string error;
    EXPECT_EQ(wenxprint::ReadDocumentText(text, &doc, &error), 0);
    EXPECT_EQ(error, "the document is UTF-16: save it as UTF-8");
  }
}

// Each case is a whole small document with one fault, so the statement at fault is also the one
// the message must describe. Several values stand just past a limit: 1000001 is refused here while
// the plain lines test reads 1000000, and a dash needs a pen no wider than the width 1 that the
// first test accepts.
TEST(DocumentTest, BadInputIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* message;  // part of the error
  } cases[] = {
      {"", "starts with \"wxp 1\""},
      {"wxp 2\npage\n", "line 1: wxp"},
      {"wxp 1\n", "no page"},
      {"wxp 1\nline 0 0 1 1\n", "line 2: line: drawing before the first \"page\""},
      {"wxp 1\npage\nline 0 0 1\n", "line 3: line: expects x y pairs"},
      {"wxp 1\npage\nline 0 0 1 1 2 2\n", "expects x1 y1 x2 y2"},
      {"wxp 1\npage\npolygon 0 0 1 1\n", "at least three points"},
      {"wxp 1\npage\nbezier 0 0 1 1 2 2\n", "three points per curve"},
      {"wxp 1\npage\nline 0 0 1 1000001\n", "not a number"},
      {"wxp 1\npage\nline 0 0 1 x\n", "not a number"},
      {"wxp 1\npage\nrectangle 5 5 5 9\n", "the rectangle is empty"},
      {"wxp 1\npage\nrectangle 1 2 3 4 5\n", "expects L T R B"},
      {"wxp 1\npage\nline 0 0 1 -\n", "not a number"},
      {"wxp 1\npage\nbrush solid 1234567\n", "six hex digits"},
      {"wxp 1\npage\nclip rect 0 0 0 0\n", "a clip rectangle is empty"},
      {"wxp 1\npage\nclip region 0 0 1 1 2\n", "expects none, rect"},
      {"wxp 1\npage\npen geometric color=000000\n", "needs width"},
      {"wxp 1\npage\npen cosmetic color=12345\n", "six hex digits"},
      {"wxp 1\npage\npen cosmetic dash=1,0\n", "positive"},
      {"wxp 1\npage\npen geometric width=2 dash=3,3\n", "line 3: pen: a wide dashed pen cannot be printed here"},
      {"wxp 1\njunk\npage\n", "line 2: junk: unknown statement"},
      {"wxp 1\npage\npen cosmetic shade=1\n", "unknown option \"shade\""},
      {"wxp 1\npage\nbrush hatch plaid 000000\n", "hatch is"},
      {"wxp 1\npage\ntext 0 0 unquoted\n", "the text is quoted"},
      {"wxp 1\npage\ntext 0 0 \"\"\n", "1..1024 characters"},
      {"wxp 1\npage\ntext 0 0 \"open\n", "unterminated string"},
      {"wxp 1\npage\ntext 0 0 \"a\\q\"\n", "unknown escape"},
      {"wxp 1\npage\ntext 0 0 \"a\\u00G0\"\n", "hex digits"},
      {"wxp 1\npage\ntext 0 0 \"a\" size=7\n", "size is 8..6000"},
      {"wxp 1\ntitle \"Gr\xFC\xDF" "e\"\npage\n", "line 2: title: the title is not valid UTF-8"},
      {"wxp 1\npage\ntext 0 0 \"\xC0\xAF\"\n", "not valid UTF-8"},  // overlong '/'
      {"wxp 1\npage\ntext 0 0 \"\xED\xA0\x80\"\n", "not valid UTF-8"},  // a lone surrogate
      {"wxp 1\npage\nglyphs 0 0 1,70000\n", "0..65535"},
      {"wxp 1\npage\ntext 0 0 \"a\" font=\"\"\n", "font is a face name of 1..31"},
      {"wxp 1\npage\ntext 0 0 \"a\" font=\"DejaVu Sans\n", "unterminated string"},
      {"wxp 1\npage\nimage a.bmp 0 0 0 5\n", "positive"},
      {"wxp 1\npage\nimage a.bmp 0 0 mirror=z\n", "mirror is"},
      {"wxp 1\npage\npatblt 0 0 5 5 rop=1FF\n", "two hex digits"},
      {"wxp 1\npage\nescape copies 0\n", "copies is 1..9999"},
      {"wxp 1\npage\nescape jobstring 119 \"x\"\n", "111-118 or 123-125"},
      {"wxp 1\npage\nescape passthrough \"\"\n", "1..4096"},
      {"wxp 1\npage\nfill evenodd\n", "alternate or winding"},
      {"wxp 1\npage\n\"quoted\"\n", "starts with a keyword"},
      {"wxp 1\npage\nscribble 1 2\n", "unknown statement"},
      {"wxp 1\npage 3\n", "name=value"},
      {"wxp 1\npage\nfill winding x=1 stray\n", "after the options"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    wenxprint::PrintDocument doc;
    std::string error;
    EXPECT_EQ(wenxprint::ReadDocumentText(c.text, &doc, &error), 0);
    // The table holds a part of each message, so the search may match anywhere in it. Entries that
    // begin with "line N:" also pin the line number, which counts from 1 with the version line as
    // the first.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The plain lines most pages are made of are read as the same statements written out otherwise
// (a comment after them, spaces doubled): the same operation either way.
TEST(DocumentTest, PlainLinesReadAsTheirOtherForms) {
  // The second entry packs several edge cases into one line: a tab as separator, both ends of the
  // coordinate range, a minus zero and a carriage return left by a CRLF file. Its corners sort to
  // -1000000 0 0 1000000.
  const char* plain[] = {
      "rectangle 400 300 100 200",  "rectangle\t-1000000 1000000 0 -0\r", "line 1 2 3 4",
      "polyline 1 2 3 4 5 6",       "polygon 0 0 10 0 5 5",                "bezier 0 0 1 1 2 2 3 3 4 4 5 5 6 6",
      "brush solid a0B1c2",         "brush  solid 000000 ",
  };
  for (const char* line : plain) {
    SCOPED_TRACE(line);
    std::string spaced;
    for (const char* c = line; *c != 0; ++c) spaced += *c == ' ' ? std::string("  ") : std::string(1, *c);
    // Form 0 is the line as it stands and serves as the reference for the other two. With the
    // comment appended, the carriage return of the rectangle line falls in the middle of the line,
    // so it has to count as white space there as well.
    const std::string forms[] = {line, std::string(line) + " # a comment", spaced};
    wenxprint::DocOp ops[3];
    for (int f = 0; f < 3; ++f) {
      wenxprint::PrintDocument doc;
      std::string error;
      ASSERT_EQ(wenxprint::ReadDocumentText("wxp 1\npage\n" + forms[f] + "\n", &doc, &error), 1) << error;
      ASSERT_EQ(doc.pages[0].ops.size(), 1u);
      ops[f] = doc.pages[0].ops[0];
    }
    for (int f = 1; f < 3; ++f) {
      EXPECT_EQ(ops[f].kind, ops[0].kind);
      EXPECT_EQ(ops[f].line, ops[0].line);
      EXPECT_EQ(ops[f].numbers, ops[0].numbers);
      EXPECT_EQ(ops[f].brush.kind, ops[0].brush.kind);
      EXPECT_EQ(ops[f].brush.color, ops[0].brush.color);
    }
  }
}

// Builds a bitmap in memory with rows padded to four bytes, as Windows bitmaps have them: 13
// pixels at 24 bits are 312 bits, which round up to 10 words or 40 bytes. The caller must pass one
// of the depths the format has.
wenxprint::BitmapImage Image(uint32_t bpp, int32_t w, int32_t h) {
  wenxprint::BitmapImage image;
  image.width = w, image.height = h, image.bitsPerPixel = bpp;
  image.rowBytes = uint32_t((w * int32_t(bpp) + 31) / 32 * 4);
  // The depth test comes first in the condition, so the 16, 24 and 32-bit images get no palette
  // and the shift is never made by 32, which would be undefined. The factor is odd, so no two of
  // the up to 256 entries are equal and a misplaced entry shows.
  for (uint32_t i = 0; bpp <= 8 && i < (1u << bpp); ++i) image.palette.push_back((i * 0x010203u) & 0xFFFFFF);
  // The pattern runs through the padding at the end of each row too, so a comparison of the bits
  // covers whole rows and not just the pixels.
  for (size_t i = 0; i < size_t(image.rowBytes) * size_t(h); ++i) image.bits.push_back(uint8_t(i * 7 + 1));
  return image;
}

// A character beyond the basic plane prints as one default glyph of the face; the document says so
// once, at the first line that has one.
TEST(DocumentTest, ACharacterBeyondTheBasicPlaneIsOneDefaultGlyphSaidOnce) {
  wenxprint::PrintDocument doc;
  std::string error;
  // The two characters are U+1F600 and U+1F601, four bytes each in UTF-8 and a surrogate pair in
  // UTF-16. Each must come out as the single unit FFFF, so that one character prints one glyph.
  // The literal is split before the "b" because that letter is a hex digit.
  ASSERT_EQ(wenxprint::ReadDocumentText("wxp 1\npage\ntext 0 0 \"a\xF0\x9F\x98\x80" "b\"\ntext 0 0 \"\xF0\x9F\x98\x81\"\n",
                                        &doc, &error),
            1)
      << error;
  ASSERT_EQ(doc.pages[0].ops.size(), 2u);
  EXPECT_EQ(doc.pages[0].ops[0].text, std::u16string(u"a\uFFFFb"));
  EXPECT_EQ(doc.pages[0].ops[1].text, std::u16string(u"\uFFFF"));
  ASSERT_EQ(doc.warnings.size(), 1u);
  EXPECT_EQ(doc.warnings[0].rfind("line 3: the text has characters beyond the basic plane", 0), 0u) << doc.warnings[0];
}

// Formats an image as a file and reads it back. A width of 13 fills no row exactly at 1, 4, 8, 16
// or 24 bits, so a row size computed without the padding would shift the rows after the first.
TEST(DocumentTest, BitmapFilesRoundTripAtEveryDepth) {
  for (uint32_t bpp : {1u, 4u, 8u, 16u, 24u, 32u}) {
    SCOPED_TRACE(bpp);
    const wenxprint::BitmapImage image = Image(bpp, 13, 5);
    wenxprint::BitmapImage back;
    std::string error;
    ASSERT_EQ(wenxprint::ReadBitmapBytes(wenxprint::FormatBitmapFile(image), &back, &error), 1) << error;
    EXPECT_EQ(back.width, 13);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.rowBytes, image.rowBytes);
    EXPECT_EQ(back.bits, image.bits) << "rows top down as written";
    EXPECT_EQ(back.palette, image.palette);
  }
}

TEST(DocumentTest, HostileBitmapHeadersAreRefused) {
  // The sound file the cases damage: 14 bytes of file header, 40 of information header, 256
  // palette entries of 4 bytes and 16 bytes of pixels, 1094 in all. The pixels therefore start at
  // 1078.
  const std::string good = wenxprint::FormatBitmapFile(Image(8, 4, 4));
  // Overwrites a little-endian field in a copy of the good file, so each case differs from a
  // readable bitmap in one place. The offsets are those of the bitmap headers: 10 is the pixel
  // offset, 14 the information header's size, 18 the width, 22 the height, 28 the two-byte depth,
  // 30 the compression and 46 the palette entries used.
  auto with = [&](size_t at, uint32_t value, int bytes = 4) {
    std::string b = good;
    for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
    return b;
  };
  // Some values are chosen for the arithmetic they upset. The height 0x80000000 has no positive
  // counterpart in 32 bits, so it cannot be negated as other negative heights can; a pixel offset
  // of 0xFFFFFFFF would wrap if a size were added to it in 32 bits; and 257 is one entry more than
  // 8 bits can index.
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"truncated header", good.substr(0, 30), "not a Windows bitmap"},
      {"information header past the end", with(14, 0x7FFFFFF0), "information header"},
      {"huge width", with(18, 100000), "pixels a side"},
      {"negative width", with(18, 0xFFFFFFF0), "pixels a side"},
      {"most negative height", with(22, 0x80000000), "height"},
      {"compressed", with(30, 1), "uncompressed"},
      {"palette larger than the depth", with(46, 257), "more entries"},
      {"palette past the end", with(46, 200).substr(0, 200), "palette does not fit"},
      {"pixels past the end", good.substr(0, good.size() - 1), "pixels do not fit"},
      {"pixel offset past the end", with(10, 0xFFFFFFFF), "pixels do not fit"},
      {"pixel offset inside the palette", with(10, 14 + 40 + 4), "inside the headers and palette"},
      {"odd depth", with(28, 7, 2), "bits a pixel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wenxprint::BitmapImage image;
    std::string error;
    EXPECT_EQ(wenxprint::ReadBitmapBytes(c.bytes, &image, &error), 0);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// A short palette: indices past it read as its last entry, never as bytes beyond it.
TEST(DocumentTest, IndicesPastAShortPaletteReadItsLastEntry) {
  std::string bytes = wenxprint::FormatBitmapFile(Image(4, 2, 2));
  bytes[46] = 2;  // two entries used; the other fourteen stay in the file as pixels' padding
  wenxprint::BitmapImage image;
  std::string error;
  ASSERT_EQ(wenxprint::ReadBitmapBytes(bytes, &image, &error), 1) << error;
  // The palette is filled out to all 16 values a 4-bit pixel can hold, so a lookup needs no bounds
  // check. With two entries used, the last is entry 1, and indices 2 to 15 repeat it.
  ASSERT_EQ(image.palette.size(), 16u);
  EXPECT_EQ(image.palette[15], image.palette[1]);
}


// A document file read page by page gives exactly the pages the whole read gives, and again after
// a rewind; errors anywhere are found before the first page; a file that changed under the reader
// is refused rather than printed from a mix of two files.
class DocumentReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is an array rather than a pointer to a literal because mkdtemp writes the unique
    // part over the X's in place.
    char name[] = "/tmp/wenx-docreader-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    wenxprint::BitmapImage image;
    image.width = image.height = 2;
    image.bitsPerPixel = 1;
    image.rowBytes = 4;
    image.palette = {0, 0xFFFFFF};
    // Two rows of four bytes. 0x80 sets the leftmost pixel of each row to index 1, white; the
    // other three bytes of a row are padding.
    image.bits.assign(8, 0x80);
    Write("pic.bmp", wenxprint::FormatBitmapFile(image));
    Write("mask.bmp", wenxprint::FormatBitmapFile(image));
    Write("grey32.bmp", wenxprint::VectorMixBitmaps().front().second);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Puts a file into the test's folder, replacing one of the same name, and answers its path. The
  // stream is a temporary that closes at the end of its statement, so the bytes are on file before
  // a reader opens the path.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string dir_;
};

// The whole read of the same text serves as the reference, and the paged reader has to agree with
// it page by page and operation by operation. The sources put the reader's buffer boundary in
// awkward places: inside a comment of 70000 characters before the first page, and between pages.
TEST_F(DocumentReaderTest, PagesAreThoseOfTheWholeRead) {
  const std::string longComment = "# " + std::string(70000, 'x') + "\n";  // past the reader's buffer
  const struct {
    std::string text;
    int generated;  // pages of the generated document, read as it is made rather than from a file
  } sources[] = {
      {"wxp 1\ntitle \"T\"\nescape copies 2\npage\npen cosmetic\nline 0 0 10 10\n\npage dmOrientation=2\n"
       "image pic.bmp 5 6 70 80 mask=mask.bmp\nbrush pattern pic.bmp\nrectangle 0 0 9 9\n", 0},
      {"\xEF\xBB\xBFwxp 1\n" + longComment + "page\ntext 10 20 \"A\"\n" + longComment + "page\ntext 1 2 \"B\"", 0},
      {wenxprint::GenerateVectorMix(3), 0},
      // Enough pages that the text runs past the reader's buffer many times.
      {wenxprint::GenerateDocument(90, true), 90},
  };
  for (const auto& [text, generated] : sources) {
    SCOPED_TRACE(text.substr(0, 40));
    wenxprint::PrintDocument whole;
    std::string error;
    ASSERT_EQ(wenxprint::ReadDocumentText(text, &whole, &error), 1) << error;
    wenxprint::DocumentReader reader;
    if (generated != 0) {
      ASSERT_EQ(reader.OpenGenerated(generated, true, &error), 1) << error;
    } else {
      ASSERT_EQ(reader.Open(Write("doc.wxp", text), &error), 1) << error;
    }
    EXPECT_EQ(reader.head().title, whole.title);
    EXPECT_EQ(reader.head().preamble.size(), whole.preamble.size());
    ASSERT_EQ(reader.head().bitmaps.size(), whole.bitmaps.size());
    // Unlike a read from text, opening the reader loads the pictures. The files lie in the test's
    // folder beside the document, and a name that cannot be read there would already have failed
    // the open.
    for (const auto& b : reader.head().bitmaps) EXPECT_GT(b.image.width, 0) << b.name;
    EXPECT_EQ(reader.pages(), whole.pages.size());
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) {
        ASSERT_EQ(reader.Rewind(&error), 1) << error;
      }
      const wenxprint::DocPage* page = nullptr;
      std::span<const wenxprint::DocOp> ops;
      size_t n = 0;
      while (reader.NextPage(&page, &ops, &error) == 1) {
        // Guards the index below: a reader that gave a page too many would otherwise read past the
        // end of the reference pages.
        ASSERT_LT(n, whole.pages.size());
        const wenxprint::DocPage& want = whole.pages[n++];
        EXPECT_EQ(page->line, want.line);
        EXPECT_EQ(page->setup, want.setup);
        ASSERT_EQ(ops.size(), want.ops.size());
        for (size_t i = 0; i < ops.size(); ++i) {
          EXPECT_EQ(ops[i].kind, want.ops[i].kind);
          EXPECT_EQ(ops[i].line, want.ops[i].line);
          EXPECT_EQ(ops[i].numbers, want.ops[i].numbers);
          EXPECT_EQ(ops[i].text, want.ops[i].text);
          EXPECT_EQ(ops[i].font, want.ops[i].font);
          EXPECT_EQ(ops[i].size, want.ops[i].size);
          EXPECT_EQ(ops[i].pen.geometric, want.ops[i].pen.geometric);
          EXPECT_EQ(ops[i].pen.none, want.ops[i].pen.none);
          EXPECT_EQ(ops[i].brush.kind, want.ops[i].brush.kind);
          EXPECT_EQ(ops[i].brush.color, want.ops[i].brush.color);
          // Bitmap references are indices, so they agree only if both ways of reading list the
          // bitmaps in the same order.
          EXPECT_EQ(ops[i].brush.bitmap, want.ops[i].brush.bitmap);
          EXPECT_EQ(ops[i].bitmap, want.ops[i].bitmap);
          EXPECT_EQ(ops[i].mask, want.ops[i].mask);
        }
      }
      // The loop ends alike at the end of the document and at a failure; an empty message is what
      // tells that the end was reached.
      EXPECT_EQ(error, "");
      EXPECT_EQ(n, whole.pages.size());
    }
  }
}

// A document file is capped by its pages and lines, not by its size as a whole: a file past
// 16 MiB reads to its last page, and a line past the line cap is refused wherever it stands.
TEST_F(DocumentReaderTest, ALargeFileReadsAndALineOverTheCapIsRefused) {
  const std::string commentLine = "# " + std::string(1000, 'c') + "\n";
  std::string text = "wxp 1\npage\nline 0 0 1 1\n";
  while (text.size() <= (size_t(16) << 20)) text += commentLine;
  text += "page\nrectangle 0 0 9 9\npage\ntext 10 20 \"last\"\n";
  {
    wenxprint::DocumentReader reader;
    std::string error;
    ASSERT_EQ(reader.Open(Write("large.wxp", text), &error), 1) << error;
    ASSERT_EQ(reader.pages(), 3u);
    const wenxprint::DocPage* page = nullptr;
    std::span<const wenxprint::DocOp> ops;
    std::vector<size_t> sizes;
    while (reader.NextPage(&page, &ops, &error) == 1) sizes.push_back(ops.size());
    EXPECT_EQ(error, "");
    // The 16 MiB of comments stand on the first page after its line statement. Comments make no
    // operations, so that page still has one, like the two after the padding.
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 1, 1}));
  }
  // The two characters "# " and the rest make exactly the cap, the newline not counted. One more
  // "x" puts the line over it.
  const std::string atCap = "# " + std::string(wenxprint::kMaxLineBytes - 2, 'x');
  const struct {
    const char* what;
    std::string text;
    bool read;
  } cases[] = {
      {"a comment as long as the cap", "wxp 1\npage\n" + atCap + "\nline 0 0 1 1\n", true},
      {"a comment a byte over, before the pages", "wxp 1\n" + atCap + "x\npage\n", false},
      {"a statement a byte over, on a page", "wxp 1\npage\nline 0 0 1 1 " + atCap + "x\n", false},
      {"a last line over the cap without its newline", "wxp 1\npage\n" + atCap + "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wenxprint::DocumentReader reader;
    std::string error;
    const std::string path = Write("line.wxp", c.text);
    EXPECT_EQ(reader.Open(path, &error), c.read ? 1 : 0) << error;
    if (!c.read) {
      EXPECT_EQ(error.rfind(path + ": line ", 0), 0u) << error;
      EXPECT_NE(error.find(" is longer than 1 MiB"), std::string::npos) << error;
    }
  }
}

// Opening scans the whole file, so an unknown keyword or an unreadable bitmap on a late page is
// refused before anything prints. The same reader is opened again after each refusal, which must
// leave it usable.
TEST_F(DocumentReaderTest, AnErrorOnTheLastPageIsFoundAtOpen) {
  wenxprint::DocumentReader reader;
  std::string error;
  EXPECT_EQ(reader.Open(Write("bad.wxp", "wxp 1\npage\nline 0 0 1 1\npage\nscribble\n"), &error), 0);
  EXPECT_NE(error.find("line 5: scribble: unknown statement"), std::string::npos) << error;
  EXPECT_EQ(reader.Open(Write("gone.wxp", "wxp 1\npage\nimage nothere.bmp 0 0\n"), &error), 0);
  EXPECT_NE(error.find("line 3: image nothere.bmp: cannot read"), std::string::npos) << error;
  EXPECT_EQ(reader.Open(Write("gone.wxp", "wxp 1\npage\nbrush solid 000000\npage\nbrush pattern nothere.bmp\n"), &error), 0);
  EXPECT_NE(error.find("line 5: image nothere.bmp: cannot read"), std::string::npos) << error;
  EXPECT_EQ(reader.Open(dir_ + "/absent.wxp", &error), 0);
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// A fault in a statement that only draws is met as its page is read, after the pages before it;
// the message is the one a whole reading of the document gives.
TEST_F(DocumentReaderTest, AFaultOnTheLastPageEndsItsReadingWithTheWholeReadsMessage) {
  const char* faults[] = {
      "rectangle 0 0 600\n",
      "text 600 600 \"\xff\"\n",
      "bezier 0 0 1 1 2 2\n",
      "pen geometric width=40 dash=100,50\n",
      "brush solid 12345\n",
  };
  for (const char* fault : faults) {
    SCOPED_TRACE(fault);
    const std::string text = std::string("wxp 1\npage\nline 0 0 1 1\npage\ntext 6 6 \"y\"\n") + fault;
    wenxprint::PrintDocument whole;
    std::string wholeError;
    ASSERT_EQ(wenxprint::ReadDocumentText(text, &whole, &wholeError), 0);
    const std::string path = Write("late.wxp", text);
    wenxprint::DocumentReader reader;
    std::string error;
    // The open passes and counts both pages, because the arguments of drawing statements are not
    // checked until their page is read. A caller must therefore expect a failure from NextPage
    // after earlier pages have already printed.
    ASSERT_EQ(reader.Open(path, &error), 1) << error;
    EXPECT_EQ(reader.pages(), 2u);
    const wenxprint::DocPage* page = nullptr;
    std::span<const wenxprint::DocOp> ops;
    int read = 0;
    while (reader.NextPage(&page, &ops, &error) == 1) ++read;
    EXPECT_EQ(read, 1);
    EXPECT_EQ(error, path + ": " + wholeError);
  }
}

TEST_F(DocumentReaderTest, AFileChangedSinceOpenIsRefused) {
  // Both files start alike and well past the reader's buffer, so the change is met while the
  // pages are read.
  std::string head = "wxp 1\npage\n";
  while (head.size() < (size_t(160) << 10)) head += "# a comment line that pads the first page\n";
  const std::string before = head + "line 0 0 1 1\npage\nline 0 0 2 2\n";
  // The counts show when the change is noticed. Open counted two pages: with one page left, the
  // first is already refused because the file ends too early; with three, the first is given out
  // and the second refused because another page follows it. The bitmap case keeps two pages and
  // names a picture that exists on disk but was not loaded.
  const struct {
    const char* now;
    int pagesBeforeTheRefusal;
  } cases[] = {
      {"image grey32.bmp 0 0\npage\n", 0},  // a bitmap Open never loaded
      {"line 0 0 1 1\n", 0},                 // a page fewer
      {"line 0 0 1 1\npage\npage\n", 1},     // a page more
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    const std::string path = Write("doc.wxp", before);
    wenxprint::DocumentReader reader;
    std::string error;
    ASSERT_EQ(reader.Open(path, &error), 1) << error;
    // The file is rewritten under the same path between the open and the first page, so the
    // reader's page count and bitmaps still describe the earlier text.
    Write("doc.wxp", head + c.now);
    const wenxprint::DocPage* page = nullptr;
    std::span<const wenxprint::DocOp> ops;
    int printed = 0;
    while (reader.NextPage(&page, &ops, &error) == 1) ++printed;
    EXPECT_EQ(printed, c.pagesBeforeTheRefusal);
    EXPECT_NE(error.find("changed"), std::string::npos) << error;
  }
}

}  // namespace
