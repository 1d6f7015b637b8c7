// The "@PJL SET" line grammar, the value finder and the growable text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pjl_lines.h"
#include "winplat/host.h"

namespace {

// Pins down how the PJL helpers read and write "@PJL SET name = value" lines. The parser takes one
// line and returns the bytes it used, so adding that count to the text pointer leads to the next
// line; 0 means no line and -1 a malformed one. The finder looks up one name across several such
// lines, and the growable buffer collects emitted lines. Each test builds its own text and
// buffers, so they share no state.
TEST(PjlLines, GrammarTable) {
  // 271 characters plus the terminator exactly fill a 272-byte token buffer. Both strings must
  // outlive the table, whose rows keep pointers into them.
  const std::string name271(271, 'N');
  const std::string value271(271, 'v');
  const struct {
    const char* what;
    std::string text;
    LONG consumed;  // -1 error, 0 no line
    const char* name;
    const char* value;
  } cases[] = {
      {"the written form", "@PJL SET COLLATE = SORT \r\n", 26, "COLLATE", "SORT"},
      {"no blanks around =", "@PJL SET COLLATE=SORT\r\n", -1, "", ""},
      {"blank before = only", "@PJL SET COLLATE =SORT\r\n", 24, "COLLATE", "SORT"},
      {"blank after = only", "@PJL SET COLLATE= SORT\r\n", -1, "", ""},
      {"leading blanks, @PJLSET", " \t @PJLSET COLLATE = SORT\r\n", 27, "COLLATE", "SORT"},
      {"lower case", "@pjl set COLLATE = SORT\r\n", -1, "", ""},
      {"lower-case SET", "@PJL set COLLATE = SORT\r\n", -1, "", ""},
      {"empty line first", "\r\n@PJL SET COLLATE = SORT\r\n", -1, "", ""},
      {"last line without CR LF", "@PJL SET COLLATE = SORT", -1, "", ""},
      {"LF alone", "@PJL SET COLLATE = SORT\n", -1, "", ""},
      {"value with a blank", "@PJL SET COLLATE = SO RT\r\n", -1, "", ""},
      {"only blanks", " \t ", 0, "", ""},
      {"empty text", "", 0, "", ""},
      {"271-byte name", "@PJL SET " + name271 + " = X\r\n", LONG(9 + 271 + 6), name271.c_str(), "X"},
      {"272-byte name", "@PJL SET " + name271 + "N = X\r\n", -1, "", ""},
      {"271-byte value", "@PJL SET A = " + value271 + "\r\n", LONG(13 + 271 + 2), "A", value271.c_str()},
      {"272-byte value", "@PJL SET A = " + value271 + "v\r\n", -1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Guard bytes after each buffer show a write past its 272 bytes.
    char name[kPjlTokenBuffer + 8];
    char value[kPjlTokenBuffer + 8];
    std::memset(name, 0x5A, sizeof(name));
    std::memset(value, 0x5A, sizeof(value));
    const LONG consumed = ApiParsePjlSetLine(c.text.c_str(), name, value);
    EXPECT_EQ(consumed, c.consumed);
    // For 0 or -1 only the return value and the guard bytes are checked, not what the buffers
    // hold.
    if (consumed > 0) {
      EXPECT_STREQ(name, c.name);
      EXPECT_STREQ(value, c.value);
    }
    for (size_t i = kPjlTokenBuffer; i < sizeof(name); ++i) {
      ASSERT_EQ(name[i], 0x5A);
      ASSERT_EQ(value[i], 0x5A);
    }
  }
}

TEST(PjlLines, AnEmptyLineBetweenTwoLinesEndsTheText) {
  const char text[] = "@PJL SET TRAY = TRAY1 \r\n\r\n@PJL SET PAPER = A4 \r\n";
  char name[kPjlTokenBuffer], value[kPjlTokenBuffer];
  const LONG first = ApiParsePjlSetLine(text, name, value);
  ASSERT_EQ(first, 24);
  // The remaining text starts with CR LF, which gives -1 rather than 0, so the PAPER line behind
  // it is not reached.
  EXPECT_EQ(ApiParsePjlSetLine(text + first, name, value), -1);
}

TEST(PjlLines, FindsTheFirstLineOfANameAndStopsAtAFaultyLine) {
  // TRAY occurs twice and the first value wins. COLLATE is well formed but stands behind the
  // faulty SETX line, so it is not found.
  const char text[] =
      "@PJL SET TRAY = TRAY1 \r\n"
      "@PJL SET PAPER = A4 \r\n"
      "@PJL SET TRAY = TRAY2 \r\n"
      "@PJL SETX\r\n"
      "@PJL SET COLLATE = SORT \r\n";
  const struct {
    const char* name;
    BOOL found;
    const char* value;
  } cases[] = {{"TRAY", TRUE, "TRAY1"}, {"PAPER", TRUE, "A4"}, {"tray", FALSE, ""}, {"COLLATE", FALSE, ""},
               {"", FALSE, ""}};
  for (const auto& c : cases) {
    // The junk start value proves that a failed lookup empties the output.
    char value[kPjlTokenBuffer] = "junk";
    EXPECT_EQ(ApiFindPjlSetValue(text, c.name, value), c.found) << c.name;
    EXPECT_STREQ(value, c.value) << c.name;
  }
  char value[kPjlTokenBuffer] = "junk";
  EXPECT_FALSE(ApiFindPjlSetValue(nullptr, "TRAY", value));
  EXPECT_STREQ(value, "");
}

TEST(PjlLines, TextBufferGrowsInStepsAndKeepsItsText) {
  PjlTextBuffer buffer;
  EXPECT_STREQ(buffer.text(), "");
  ASSERT_TRUE(ApiEmitPjlSetLine(buffer, "COLLATE", "SORT"));
  EXPECT_STREQ(buffer.text(), "@PJL SET COLLATE = SORT \r\n");
  EXPECT_EQ(buffer.capacity(), 4096);
  const std::string block(4080, 'x');
  // 26 + 4080 = 4106 bytes no longer fit in 4096; the next append makes 13106, which exceeds 8192.
  ASSERT_TRUE(buffer.Append(block.c_str()));
  EXPECT_EQ(buffer.capacity(), 8192);
  ASSERT_TRUE(buffer.Append(std::string(9000, 'y').c_str()));
  EXPECT_EQ(buffer.capacity(), 16384);
  EXPECT_EQ(buffer.length(), 26 + 4080 + 9000);
  EXPECT_EQ(std::string(buffer.text()).substr(0, 26), "@PJL SET COLLATE = SORT \r\n");
  EXPECT_EQ(std::strlen(buffer.text()), size_t(buffer.length()));
}

TEST(PjlLines, ATextBufferWithoutMemoryFailsAndKeepsWhatItHad) {
  PjlTextBuffer buffer;
  ASSERT_TRUE(buffer.Append("abc"));
  // Armed only after "abc" has its memory; 5000 more bytes exceed the first 4096, so the append
  // must allocate.
  WinplatFailGlobalAllocAt(1);
  EXPECT_FALSE(buffer.Append(std::string(5000, 'z').c_str()));
  WinplatFailGlobalAllocAt(0);
  EXPECT_TRUE(buffer.failed());
  EXPECT_STREQ(buffer.text(), "abc");
  // Allocation works again and this short line would fit, so the refusal comes from the failed
  // state, which lasts.
  EXPECT_FALSE(ApiEmitPjlSetLine(buffer, "A", "B"));
  EXPECT_STREQ(buffer.text(), "abc");
}

}  // namespace
