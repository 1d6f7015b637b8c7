// Malformed streams: each fault is found, at the offset where it lies.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "stream_builder.h"
#include "wenxstream.h"

using namespace wstest;

namespace {

// Gives the fault list in the reader's own text form. The tests stream it into their failure
// messages, so a failed check shows what was reported instead of only a wrong count.
std::string Faults(const WsStream& s) {
  std::string out;
  WsFormatFaults(s, &out);
  return out;
}

// Announced length and real size are set apart, so either can be wrong. The fields written take 40
// bytes (8 of head, two rectangles of 16), and the resize cuts them or fills up with zeros:
// Rectangle(38, 40) is whole but misstates its length, Rectangle(24, 24) really lacks the second
// rectangle, and Rectangle(40, 24) promises 16 bytes more than are there.
Bytes Rectangle(uint32_t length, size_t bytes) {
  Fields f;
  f.u8(16).u8(0).u8(1).u8(0).u32(length).rect(1, 2, 3, 4).rect(1, 2, 3, 4);
  f.b.resize(bytes);
  return f.b;
}

// The fixed fields take 64 bytes, so the glyph data starts at byte 64 of the command; that is why
// cases add 64 to the command's offset, and 2 more to reach the third data byte. The announced
// length counts the data rounded up to four bytes while the size field keeps the exact count: 3
// bytes of data give length 68 and size 3, with one byte of padding from align4.
Bytes Glyph87(uint32_t width, uint32_t height, uint16_t compression, const Bytes& data) {
  Fields f;
  f.u8(87).u8(0).u8(0x08).u8(0).u32(uint32_t((data.size() + 3) / 4 * 4 + 64)).rect(0, 0, 8, 8);
  f.s32(0).s32(0).u32(64).s32(0).s32(0).u32(width).u32(height).u32(uint32_t(data.size())).zeros(4);
  f.u16(0x41).u16(compression).bytes(data).align4();
  return f.b;
}

// The two sizes at bytes 68 and 70 add up to 220 + 1016 = 1236, so only a record of that length
// agrees with them; Devmode(300) is the mismatching one. The length must be at least 72, because
// padTo only lengthens.
Bytes Devmode(uint32_t length) {
  Fields f;
  f.zeros(68).u16(220).u16(1016);
  f.padTo(length);
  return f.b;
}

// One malformed stream and the fault it must cause. The stream is built when the test runs the
// case, on a fresh StreamBuilder, and the expected offset is worked out from the offsets the
// builder answers, so a change to the job header's text does not break the table. Setting the last
// field to false permits further faults but does not demand them.
struct Case {
  const char* name;
  // Builds the stream; answers the offset where the fault must be reported.
  std::function<size_t(StreamBuilder&)> build;
  const char* text;   // part of the fault's text
  bool only = true;   // no other fault is expected
};

// The number added to an offset leads to the bad field. record() and text() answer the offset of
// the record header, so + 8 steps into the payload; page() answers the offset of the command
// itself, so + 4 is its 32-bit length field. In the quoted control byte case, 8 + 21 passes the
// header and the 21 characters from @PJL to the letter a, and lands on the 0x1B.
const Case kCases[] = {
    {"unknown record type", [](StreamBuilder& b) { b.jobHeader(); return b.raw({242, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4}); },
     "unknown record type 242"},
    {"reserved header byte", [](StreamBuilder& b) { b.jobHeader(); return b.raw({243, 0, 1, 0, 0, 0, 0, 0}) + 2; },
     "reserved byte 2 of the record header"},
    {"payload past the end", [](StreamBuilder& b) { b.jobHeader(); return b.raw({243, 0, 0, 0, 100, 0, 0, 0, 1, 2}); },
     "runs past the end of the file"},
    {"header cut by the end", [](StreamBuilder& b) { b.jobHeader(); return b.raw({244, 0, 0}); },
     "cut short by the end of the file"},
    {"unknown opcode", [](StreamBuilder& b) { b.jobHeader(); return b.page(Fields().u8(99).zeros(3).b); },
     "unknown opcode 99", false},
    {"length under 4", [](StreamBuilder& b) { b.jobHeader(); return b.page(Rectangle(0, 40)); },
     "length 0 is under 4", false},
    {"length not a multiple of 4", [](StreamBuilder& b) { b.jobHeader(); return b.page(Rectangle(38, 40)); },
     "is not a multiple of 4", false},
    {"command crossing its record",
     [](StreamBuilder& b) {
       // framedPage is used because page() would append an end-page command, whose bytes would
       // then follow the cut rectangle in the same record. Here the record ends 24 bytes into a
       // command that announces 40. The + 16 steps over the begin-page command.
       b.jobHeader();
       return b.framedPage(Concat({StreamBuilder::BeginPage().b, Rectangle(40, 24)})) + 16;
     },
     "crosses the end of its record", false},
    {"reserved command byte",
     [](StreamBuilder& b) { b.jobHeader(); return b.page(Fields().u8(55).u8(7).zeros(2).b) + 1; },
     "reserved byte 1 is 0x07"},
    {"rectangle length and kind",
     [](StreamBuilder& b) { b.jobHeader(); return b.page(Concat({Rectangle(24, 24)})) + 4; },
     "rectangle of kind 1 has length 24"},
    {"image rows and length",
     [](StreamBuilder& b) {
       Fields f;  // 2 rows of 16 bytes announced, room for one
       // The announced length, 80, matches the bytes written: 56 of fields and 24 of zeros. Only
       // the row data falls short, since two rows of 16 bytes need 32, so the fault lies in the
       // length field at + 4 and the command after it is still found.
       f.u8(32).u8(0).u8(0).u8(0).u32(64 + 16).rect(0, 0, 100, 2).s32(0).s32(0).u32(100).u32(2);
       f.rect(0, 0, 100, 2).zeros(6).zeros(16).zeros(2);
       b.jobHeader();
       return b.page(f.b) + 4;
     },
     "disagrees with 2 rows of 16 bytes"},
    {"path word count",
     [](StreamBuilder& b) {
       Fields f;
       // The figures hold 12 + 12 bytes, which is 6 words, and the command length of 52 is right.
       // The count of 5 at byte 24 is the one wrong field, and so the offset reported.
       f.u8(18).u8(0).u8(0).u8(0).u32(28 + 12 + 12).rect(0, 0, 1, 1).u32(5);
       f.u32(1).s32(0).s32(0).u32(0).s32(16).s32(16);
       b.jobHeader();
       return b.page(f.b) + 24;
     },
     "word count 5 disagrees with the figures (6 words)"},
    {"path segment kind",
     [](StreamBuilder& b) {
       Fields f;
       f.u8(18).u8(0).u8(0).u8(0).u32(28 + 12 + 12).rect(0, 0, 1, 1).u32(6);
       // The word count is correct this time, so the check reaches the figures: they start at byte
       // 28, the start point takes three words, and the bad segment kind 3 stands at byte 40.
       f.u32(1).s32(0).s32(0).u32(3).s32(16).s32(16);
       b.jobHeader();
       return b.page(f.b) + 40;
     },
     "unknown segment kind 3"},
    {"glyph run entries",
     [](StreamBuilder& b) {
       Fields f;  // 3 entries announced, room for 2
       // The run begins at byte 36 and its 12 bytes hold two entries of 6; a third would need 18.
       // The fault is expected at the length field, not at the entry count.
       f.u8(85).u8(0).u8(4).u8(0).u32(48).rect(0, 0, 1, 1).s32(0).s32(0).u16(3).zeros(2).zeros(12);
       b.jobHeader();
       return b.page(f.b) + 4;
     },
     "disagrees with 3 run entries"},
    {"run-length data past the glyph",
     [](StreamBuilder& b) { b.jobHeader(); return b.page(Glyph87(8, 4, 2, {0x92, 0x05, 0x08, 0x07})) + 64; },
     "expands past the glyph's size"},
    {"run-length token cut short",
     [](StreamBuilder& b) { b.jobHeader(); return b.page(Glyph87(8, 8, 2, {0x00, 0x01, 0x87})) + 64 + 2; },
     "cut short by the end of the data"},
    {"raw glyph rows",
     [](StreamBuilder& b) { b.jobHeader(); return b.page(Glyph87(8, 4, 0, {1, 2, 3})) + 64; },
     "raw glyph data of 3 bytes, not 4"},
    {"colour length and flags",
     [](StreamBuilder& b) { b.jobHeader(); return b.page(Fields().u8(48).u8(12).u8(1).u8(0).bytes({1, 2, 3}).zeros(5).b) + 1; },
     "length 12 disagrees with flags 0x01"},
    {"font name length",
     [](StreamBuilder& b) {
       Fields f;
       // The length field stands at byte 14 and the name at byte 24. The five ASCII bytes of the
       // name are read as 16-bit units, so they make three: two full pairs, then the last letter
       // with a zero byte. The zeros up to 36 are more than such a name accounts for.
       f.u8(80).u8(0).u8(0).u8(0).zeros(10).u16(36).zeros(8).text("Arial").padTo(36);
       b.jobHeader();
       return b.page(f.b) + 14;
     },
     "length 36 disagrees with a name of 3 units"},
    {"pattern data length",
     [](StreamBuilder& b) { b.jobHeader(); return b.page(Fields().u8(64).u8(0x80).u8(16).u8(1).u16(16).zeros(16).align4().b) + 4; },
     "data length 16 disagrees with a 16-pixel pattern"},
    {"span list length",
     [](StreamBuilder& b) { b.jobHeader(); return b.page(Fields().u8(19).u8(0).u8(0x0A).u8(0).u32(28).rect(0, 0, 9, 9).zeros(4).b) + 4; },
     "does not hold whole 6-byte spans"},
    {"no job header", [](StreamBuilder& b) { return b.raw({0x1B, 'E'}); }, "no job header record"},
    {"rectangle too short for its head",
     [](StreamBuilder& b) { b.jobHeader(); return b.page(Fields().u8(16).u8(0).u8(1).u8(0).u32(8).b) + 4; },
     "rectangle of 8 bytes has no room for its 24-byte head"},
    {"colours too short for a colour",
     [](StreamBuilder& b) { b.jobHeader(); return b.page(Fields().u8(48).u8(4).u8(0x19).u8(0).b) + 1; },
     "colours of 4 bytes have no room for a foreground colour"},
    {"commands outside a page",
     [](StreamBuilder& b) { b.jobHeader(); return b.record(245, Concat({StreamBuilder::BeginPage().b, StreamBuilder::EndPage().b})); },
     "command record outside a page"},
    {"page before the job header", [](StreamBuilder& b) { size_t at = b.text(244, ""); b.record(240, {}); b.text(241, ""); return at; },
     "page before the job header", false},
    {"page end without a page", [](StreamBuilder& b) { b.jobHeader(); return b.text(241, ""); },
     "page end without an open page"},
    {"page not ended",
     [](StreamBuilder& b) {
       // The command record is complete with begin page and end page, so the missing page-end
       // record is the only thing wrong. The fault belongs to the page start, not to the end of
       // the file where it becomes known.
       b.jobHeader();
       size_t at = b.text(244, "");
       b.record(240, {});
       b.record(245, Concat({StreamBuilder::BeginPage().b, StreamBuilder::EndPage().b}));
       return at;
     },
     "page not ended"},
    {"page data not after page start",
     [](StreamBuilder& b) { b.jobHeader(); b.text(244, ""); b.record(240, {}); return b.record(240, {}); },
     "record 240 not right after a page start", false},
    {"page data with a payload",
     [](StreamBuilder& b) { b.jobHeader(); b.text(244, ""); size_t at = b.record(240, {0, 0, 0, 0}); b.record(245, Concat({StreamBuilder::BeginPage().b, StreamBuilder::EndPage().b})); b.text(241, ""); return at; },
     "record 240 carries a payload"},
    {"page without begin page",
     [](StreamBuilder& b) { b.jobHeader(); return b.framedPage(Concat({Fields().u8(55).zeros(3).b, StreamBuilder::EndPage().b})); },
     "page does not begin with a begin-page command"},
    {"page without end page",
     [](StreamBuilder& b) { b.jobHeader(); return b.framedPage(Concat({StreamBuilder::BeginPage().b, Fields().u8(55).zeros(3).b})) + 16; },
     "page does not end with an end-page command"},
    {"DEVMODE record before the job header", [](StreamBuilder& b) { size_t at = b.record(247, Devmode(1236)); b.jobHeader(); return at; },
     "DEVMODE record not right after a job header"},
    {"job header inside a page",
     [](StreamBuilder& b) {
       // The second job header comes after the page data record and before the commands. The page
       // still goes on and ends normally, which keeps this to a single fault.
       b.jobHeader();
       b.text(244, "");
       b.record(240, {});
       const size_t at = b.jobHeader();
       b.record(245, Concat({StreamBuilder::BeginPage().b, StreamBuilder::EndPage().b}));
       b.text(241, "");
       return at;
     },
     "job header record inside a page"},
    {"DEVMODE record length",
     [](StreamBuilder& b) { b.jobHeader(); return b.record(247, Devmode(300)) + 4; },
     "DEVMODE record length 300 disagrees"},
    {"header line not PJL", [](StreamBuilder& b) { return b.text(243, "\x1b%-12345X\r\nHELLO\r\n") + 8 + 11; },
     "neither a PJL line nor an exit sequence"},
    {"header line without CR LF", [](StreamBuilder& b) { b.jobHeader(); return b.text(243, "@PJL JOB\n@PJL ENTER LANGUAGE = WENX\r\n") + 8; },
     "does not end in CR LF"},
    {"header line unterminated", [](StreamBuilder& b) { b.jobHeader(); return b.text(243, "@PJL JOB \r\n@PJL EOJ") + 8 + 11; },
     "does not end in CR LF"},
    {"unbalanced quotes", [](StreamBuilder& b) { b.jobHeader(); return b.text(243, "@PJL SET JOBNAME = \"report\r\n") + 8; },
     "unbalanced double quote"},
    {"control byte inside a quoted value",
     [](StreamBuilder& b) { b.jobHeader(); return b.text(243, "@PJL SET JOBNAME = \"a\x1b%-12345X@PJL\"\r\n") + 8 + 21; },
     "control byte 0x1B inside a quoted value"},
    {"job header without the language switch",
     [](StreamBuilder& b) { size_t at = b.text(243, "\x1b%-12345X@PJL JOB \r\n"); b.page({}); return at; },
     "job header without the language switch"},
    {"job header without the universal exit sequence",
     [](StreamBuilder& b) { return b.text(243, "@PJL JOB \r\n@PJL ENTER LANGUAGE = WENX\r\n") + 8; },
     "job header does not begin with the universal exit sequence"},
    {"line feed inside a quoted value",
     [](StreamBuilder& b) { b.text(243, "@PJL JOB \r\n"); return b.text(243, "@PJL SET JOBNAME = \"a\nb\"\r\n") + 8; },
     "unbalanced double quote", false},
};

TEST(StreamCheck, EachMalformedStreamIsReportedAtItsOffset) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    StreamBuilder b;
    // The builder is filled here, so this must come before the parse; the answered offset counts
    // from the start of the whole stream, job header included.
    const size_t at = k.build(b);
    WsStream s;
    WsParseStream(b.bytes, &s);
    bool found = false;
    for (const WsFault& f : s.faults) {
      // Offset and text must match in the same fault; the right text at one place and another
      // fault at the right offset do not count together.
      found = found || (f.offset == at && f.text.find(k.text) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected at " << at << ": " << k.text << "\nfound:\n" << Faults(s);
    if (k.only) {
      EXPECT_EQ(s.faults.size(), 1u) << Faults(s);
    }
    // An offset must point at a byte that exists, even for faults about something missing at the
    // end. An empty stream cannot meet this, as its fault lies at offset 0, so it is tried through
    // the command further down.
    for (const WsFault& f : s.faults) EXPECT_LT(f.offset, b.bytes.size()) << f.text;
  }
}

TEST(StreamCheck, WellFormedJobHasNoFault) {
  StreamBuilder b;
  b.jobHeader();
  // Single quotes inside the value must not upset the check for balanced double quotes.
  b.text(243, "@PJL SET JOBNAME = \"report 'q1'\"\r\n");
  b.text(243, "@PJL COMMENT NOTIFICATION = \"0x03\" \r\n");
  // Two more header records stand between the first job header and the DEVMODE, and this order has
  // to be accepted too.
  b.record(247, Devmode(1236));
  b.raw({0x1B, 'E'});  // pass-through data of a raw first page
  b.page({});
  b.page(Fields().u8(55).zeros(3).b);
  b.text(243, "@PJL SET DATE = \"2026/12/14\" \r\n\x1b%-12345X");  // ends with a bare exit sequence
  WsStream s;
  WsParseStream(b.bytes, &s);
  EXPECT_TRUE(s.faults.empty()) << Faults(s);
  // A reader that gave up early might also report nothing, so the page count shows that both pages
  // were reached.
  EXPECT_EQ(s.pages.size(), 2u);
}

// A zero-length command would stall a reader that steps by it; huge lengths must not be trusted.
TEST(StreamCheck, HostileLengthsEndTheRecordNotTheReader) {
  // All four lengths are multiples of 4, so the alignment rule alone stops none of them. 0 would
  // not advance, and 4 is shorter than the image's fixed fields. 0xFFFFFFFC added to a 32-bit
  // offset wraps to a step 4 back, and 0x80000000 is negative when taken as signed.
  for (uint32_t length : {0u, 4u, 0xFFFFFFFCu, 0x80000000u}) {
    SCOPED_TRACE(length);
    Fields image;
    // Width and height are the largest 32-bit values, so a size computed from them in 32 bits
    // would overflow and could look small.
    image.u8(32).zeros(3).u32(length).rect(0, 0, 1, 1).u32(0).u32(0).u32(0xFFFFFFFF).u32(0xFFFFFFFF).zeros(16);
    StreamBuilder b;
    b.jobHeader();
    b.page(image.b);
    WsStream s;
    WsParseStream(b.bytes, &s);
    EXPECT_FALSE(s.faults.empty());
    for (const WsCommand& c : s.commands) {
      // Whatever the length field claims, a command may not span more bytes than the stream has.
      EXPECT_LE(c.bytes.size(), b.bytes.size());
      WsImage im;
      WsPixels px;
      // Decoding may refuse the command or accept it; both are fine. If it accepts, turning the
      // image into pixels must fail instead of allocating for the announced size.
      if (WsDecodeImage(c, &im)) {
        EXPECT_FALSE(WsImagePixels(im, &px));
      }
    }
  }
}

// A stream counted piece by piece has the records and pages the whole reader finds, pass-through
// runs and a broken header included.
TEST(StreamCheck, PieceByPieceCountsMatchTheWholeReader) {
  // In the second stream the closing eight bytes look like a header but have an unknown type, so
  // the tally takes them as pass-through data: seven records in all, two of them raw. The empty
  // stream has to give zero for each count.
  const std::string dir = WsTestTempDir();
  const Bytes streams[] = {
      [] { StreamBuilder b; b.jobHeader(); b.page({}); b.page({}); return b.bytes; }(),
      [] { StreamBuilder b; b.raw({0x1B, 'E'}); b.jobHeader(); b.page({}); b.raw({246, 0, 0, 0, 9, 0, 0, 0}); return b.bytes; }(),
      {},
  };
  for (const Bytes& bytes : streams) {
    const std::string path = dir + "/wenxdump_tally.bin";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    // Closing flushes the bytes to disk before the readers open the same path. The next round
    // opens it with "wb", which empties it, so one file name serves all streams.
    fclose(f);
    WsStream whole;
    WsStreamTally tally;
    std::string error;
    ASSERT_EQ(WsReadStreamFile(path.c_str(), &whole, &error), 1) << error;
    // This call passes no fault list, so the stream is only counted; the judging of pieces is
    // tested separately below.
    ASSERT_EQ(WsTallyStreamFile(path.c_str(), &tally, &error), 1) << error;
    EXPECT_EQ(tally.bytes, whole.bytes.size());
    EXPECT_EQ(tally.records, whole.records.size());
    EXPECT_EQ(tally.pages, whole.pages.size());
    size_t raw = 0;
    for (const WsRecord& r : whole.records) raw += r.type == kWsRaw;
    EXPECT_EQ(tally.rawRecords, raw);
  }
}

// A stream judged page by page finds the faults the whole reader finds, at the same offsets:
// faults inside a later page, a page left open by the next page start, commands outside any page,
// an open page at the end and a stream without a job header. A page over the piece limit is
// counted and not judged.
TEST(StreamCheck, PageByPageJudgementMatchesTheWholeReader) {
  const std::string dir = WsTestTempDir();
  Fields beginOnly = StreamBuilder::BeginPage();
  const Bytes streams[] = {
      [] { StreamBuilder b; b.jobHeader(); b.page({}); b.page({}); return b.bytes; }(),
      [] { StreamBuilder b; b.raw({0x1B, 'E'}); b.jobHeader(); b.page({}); b.raw({246, 0, 0, 0, 9, 0, 0, 0}); return b.bytes; }(),
      [&] {
        // Five page starts, hence five cuts. Each fault tests something that must survive a cut or
        // the end: offsets counted from the file's start in a later piece, an open page carried
        // into the next piece, and the closing check after the last piece.
        StreamBuilder b;
        b.jobHeader();
        b.page({});
        b.page({255, 0, 0, 0});                          // unknown opcode in page 2
        // Written by hand because page() would also end the page. It does not advance the
        // builder's page counter, so the next page() writes number 3 again; the tally counts page
        // start records and does not read the number.
        b.text(244, "@PJL SET PAGE = 3 \r\n");         // page 3 never ends
        b.record(240, {});
        b.record(245, beginOnly.b);
        b.page({});                                      // page 4 starts inside page 3
        // No page start comes before this record, so it is judged in the same piece as the page
        // that has just ended.
        b.record(245, StreamBuilder::EndPage().b);       // commands outside a page
        b.text(244, "@PJL SET PAGE = 5 \r\n");         // open at the end
        return b.bytes;
      }(),
      [] { StreamBuilder b; b.page({}); b.page({}); return b.bytes; }(),  // no job header
      {},
  };
  for (size_t i = 0; i < std::size(streams); ++i) {
    SCOPED_TRACE(i);
    const Bytes& bytes = streams[i];
    const std::string path = dir + "/wenxdump_pieces.bin";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    WsStream whole;
    WsStreamTally tally;
    std::vector<WsFault> faults;
    std::string error;
    ASSERT_EQ(WsReadStreamFile(path.c_str(), &whole, &error), 1) << error;
    ASSERT_EQ(WsCheckStreamFile(path.c_str(), &tally, &faults, &error), 1) << error;
    EXPECT_EQ(tally.records, whole.records.size());
    EXPECT_EQ(tally.pages, whole.pages.size());
    // With the default limit each of these small pieces is held in memory, so no page may be
    // skipped.
    EXPECT_EQ(tally.pagesNotJudged, 0u);
    std::string wanted, got;
    for (const WsFault& x : whole.faults) wanted += std::to_string(x.offset) + " " + x.text + "\n";
    for (const WsFault& x : faults) got += std::to_string(x.offset) + " " + x.text + "\n";
    // Comparing joined text also compares the order and number of the faults, and a failure prints
    // both lists.
    EXPECT_EQ(got, wanted);
    // Two empty lists would be equal as well; this makes sure the comparison had something to
    // compare.
    if (i == 2) {
      EXPECT_GE(whole.faults.size(), 5u) << "the faulty stream shows each of its faults";
    }
    // Pieces too small to hold: every page counted, none judged.
    ASSERT_EQ(WsCheckStreamFile(path.c_str(), &tally, &faults, &error, 8), 1) << error;
    // A piece that holds a page is longer than 8 bytes, because the header of its page start
    // record alone takes 8 and its text follows. So each page goes down the path that only counts;
    // streams without pages give 0 on both sides.
    EXPECT_EQ(tally.pagesNotJudged, tally.pages);
  }
}

// The command reports through its exit status and names the offsets.
TEST(StreamCheck, CommandExitStatus) {
  const std::string tool = std::string(WENX_BINARY_DIR) + "/bin/wenxdump";
  const std::string dir = WsTestTempDir();
  // Status 0 means no faults and 1 means faults were found. Offsets are printed as eight
  // hexadecimal digits: the job header record is 8 + 48 = 56 bytes long, so the unknown record
  // behind it is reported at 00000038.
  struct Run {
    Bytes bytes;
    int status;
    const char* output;
  } runs[] = {
      {[] { StreamBuilder b; b.jobHeader(); b.page({}); return b.bytes; }(), 0, "no faults"},
      {[] { StreamBuilder b; b.jobHeader(); b.raw({246, 0, 0, 0, 0, 0, 0, 0}); return b.bytes; }(), 1,
       "00000038  unknown record type 246"},
      {{}, 1, "00000000  no job header record\n1 fault\n"},
      {{0x1B, 'E', 'x'}, 1, "00000000  no job header record\n1 fault\n"},
  };
  for (const Run& r : runs) {
    const std::string path = dir + "/wenxdump_check.bin";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!r.bytes.empty()) fwrite(r.bytes.data(), 1, r.bytes.size(), f);  // an empty vector has no data pointer
    fclose(f);
    const std::string outPath = dir + "/wenxdump_check.txt";
    const int status = std::system((tool + " --check " + path + " > " + outPath).c_str());
    // The exit code has a meaning only if the command ended by itself, so a crash stops the test
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), r.status);
    std::string out;
    f = fopen(outPath.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    fclose(f);
    EXPECT_NE(out.find(r.output), std::string::npos) << out;
  }
  // Status 2 is kept apart from 1: the command could not do its work, here for an unknown option
  // and then for a file that does not exist, so nothing is said about a stream.
  EXPECT_EQ(WEXITSTATUS(std::system((tool + " --no-such-option x 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((tool + " " + dir + "/missing.bin 2>/dev/null").c_str())), 2);
}

// The output modes on the shipped sample: those that go together are combined, those that would
// drop one another are refused with a message; "-" reads standard input.
TEST(StreamCheck, CommandModesAndStandardInput) {
  const std::string tool = std::string(WENX_BINARY_DIR) + "/bin/wenxdump";
  const std::string sample = std::string(WENX_SOURCE_DIR) + "/host/wenxdump/tests/data/sample_job.bin";
  const std::string dir = WsTestTempDir();
  // The arguments go through the shell, so a caller can put a redirection of standard input into
  // them. Standard output and error are kept apart, since refusals must leave the first empty. A
  // command ended by a signal gives -1, which equals none of the expected statuses.
  auto run = [&](const std::string& args, std::string* out, std::string* err) {
    const std::string outPath = dir + "/wenxdump_modes.txt", errPath = dir + "/wenxdump_modes.err";
    const int status = std::system((tool + " " + args + " > " + outPath + " 2> " + errPath).c_str());
    auto slurp = [](const std::string& path) {
      std::string text;
      FILE* f = fopen(path.c_str(), "rb");
      char buf[4096];
      size_t n;
      while (f != nullptr && (n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
      if (f != nullptr) fclose(f);
      return text;
    };
    *out = slurp(outPath);
    *err = slurp(errPath);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string fromFile, out, err;
  ASSERT_EQ(run(sample, &fromFile, &err), 0) << err;
  ASSERT_EQ(run("- < " + sample, &out, &err), 0) << err;
  // The account has to be identical byte for byte, so it cannot depend on how the stream was
  // opened.
  EXPECT_EQ(out, fromFile);

  // Both texts are parts to look for, so an empty one accepts any output. The glyph row ...##...
  // is the first byte of the sample's letter, 0x18 or 00011000 in bits, and 00112233 is the first
  // row of its grey ramp in hexadecimal. The images path lies below /proc/version, which is a
  // file, so no folder can be made there whatever the user's rights.
  const struct {
    const char* args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {"--summary --check", 0, "faults: 0\nno faults\n", ""},
      {"--check --summary -", 0, "faults: 0\nno faults\n", ""},
      {"--check --settings", 2, "", "--settings adds to the full account, which --check leaves out"},
      {"--summary --glyphs", 2, "", "--glyphs adds to the full account, which --summary leaves out"},
      {"--pixels --check", 2, "", "--pixels adds to the full account, which --check leaves out"},
      {"--glyphs --pixels", 0, "      ...##...\n", ""},
      {"--pixels --glyphs", 0, "      00112233\n", ""},
      {"--help", 0, "  --check ", ""},
      {"-h", 0, "Exit status:", ""},
      {"--frobnicate", 2, "", "wenxdump: unknown option --frobnicate"},
      {"--summary --images /proc/version/images", 2, "", "--images /proc/version/images: not a folder that can be written"},
      {"--settings", 0, "no faults\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Arguments that end in "-" get the sample through standard input; the others get its path as
    // the last argument.
    EXPECT_EQ(run(std::string(c.args) + (std::string(c.args).back() == '-' ? " < " : " ") + sample, &out, &err),
              c.status);
    EXPECT_NE(out.find(c.out), std::string::npos) << out;
    EXPECT_NE(err.find(c.err), std::string::npos) << err;
    // A refusal must come before anything is written, so that a script does not take a partial
    // account for a whole one.
    if (c.status == 2) {
      EXPECT_EQ(out, "");
    }
  }
  EXPECT_NE(fromFile.find("2 pages"), std::string::npos);
}

}  // namespace
