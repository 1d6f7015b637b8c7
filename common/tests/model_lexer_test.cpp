// Statement reader and value cursor of the model description reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "model/model_lexer.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

// The texts are filled only for a statement that was read; for any other status they stay empty.
struct Read {
  int status;
  std::string keyword, arg1, arg2, value;
};

// Runs the reader over the whole text and records one entry for each statement handed on or
// refused. The reader holds pointers to the text and to the lead-byte table, so both have to live
// until the loop is done.
std::vector<Read> ReadAll(const std::string& text, int (*isLead)(unsigned char) = nullptr) {
  MdlStatement st;
  EXPECT_TRUE(MdlStatementInit(&st));
  MdlLeadByteTable table;
  MdlFileReader r{reinterpret_cast<const unsigned char*>(text.data()), text.size(), 0, 1,
                  MdlFillLeadByteTable(isLead, &table)};
  std::vector<Read> out;
  // The bound ends the test if the reader ever stops moving forward. It also means that a text
  // with more than 100 statements would be cut.
  for (int guard = 0; guard < 100; ++guard) {
    int s = MdlReadStatement(&st, &r);
    // Nothing is recorded at the end, so a statement left incomplete there leaves no trace in the
    // result.
    if (s == kMdlReadEnd) break;
    if (s == kMdlReadOk) {
      // The same statement object is filled again by the next read, so its texts are copied out
      // now. The value is copied by its length, which keeps a zero byte inside it from cutting it
      // short.
      out.push_back({s, st.keyword.text, st.arg1.text, st.arg2.text,
                     std::string(st.value.text, st.value.length)});
    } else {
      out.push_back({s, "", "", "", ""});
    }
  }
  MdlStatementFree(&st);
  return out;
}

std::string Describe(const std::vector<Read>& v) {
  std::string s;
  for (const Read& r : v) {
    if (r.status == kMdlReadOk) {
      s += "[" + r.keyword + "|" + r.arg1 + "|" + r.arg2 + "|" + r.value + "]";
    } else {
      s += "[#" + std::to_string(r.status) + "]";
    }
  }
  return s;
}

struct StatementCase {
  const char* name;
  std::string text;
  std::string expected;  // statements as [keyword|arg1|arg2|value], a skipped one as [#3]
};

// A refused statement costs only itself. In "*K: )*L: w" the parenthesis without an open one ends
// K with status 3, and reading goes on right behind it, so L is found on the same line. An open
// quote, brace or parenthesis, on the other hand, lets the value run on over line ends.
TEST(ModelLexerTest, ReadsStatementsAsTheLanguageDefinesThem) {
  const StatementCase cases[] = {
      {"plain", "*FileVersion: 9.00\n", "[FileVersion|||9.00]"},
      {"comment and foreign lines are passed over", "*% comment\nfoo: bar\n  *Indented: x\n\n*K: v\n",
       "[K|||v]"},
      {"keyword alone", "*CloseUI\n*K: v\r\n", "[CloseUI|||][K|||v]"},
      {"two arguments and blanks before the colon", "*PageValue X  A4 : 600\n", "[PageValue|X|A4|600]"},
      {"three arguments", "*K a b c: v\n*L: w\n", "[#3][L|||w]"},
      {"arguments without colon", "*K a\n*L: w\n", "[#3][L|||w]"},
      {"value spans lines inside quotes", "*K: \"a\nb\"\n", "[K|||\"a\nb\"]"},
      {"value spans lines inside braces", "*K: {\n a\n}\n", "[K|||{\n a\n}]"},
      {"value spans lines inside parentheses", "*K: (a\n== b)\n", "[K|||(a\n== b)]"},
      {"parenthesis inside quotes", "*K: \"(\"\n*L: w\n", "[#3][L|||w]"},
      {"escaped parenthesis inside quotes", "*K: \"%(\"\n", "[K|||\"%(\"]"},
      {"percent before a line end", "*K: \"a%\nb\"\n*L: w\n", "[#3][L|||w]"},
      {"close without open", "*K: a)\n*L: w\n", "[#3][L|||w]"},
      {"brace without open", "*K: }\n*L: w\n", "[#3][L|||w]"},
      {"brace inside parentheses", "*K: ({)\n*L: w\n", "[#3][L|||w]"},
      {"statement resumes mid-line after a bad byte", "*K: )*L: w\n", "[#3][L|||w]"},
      {"empty keyword", "*\n*L: w\n", "[#3][L|||w]"},
      {"byte of no class after keyword", "*K\x01: v\n*L: w\n", "[#3][L|||w]"},
      {"last statement without line end is not handed on", "*A: 1\n*K: v", "[A|||1]"},
      {"unclosed brace runs to the end", "*A: {x\n*K: v\n", ""},
      {"blanks after the colon are dropped", "*K:   \tv w\n", "[K|||v w]"},
  };
  for (const StatementCase& c : cases) {
    EXPECT_EQ(Describe(ReadAll(c.text)), c.expected) << c.name;
  }
}

TEST(ModelLexerTest, DoubleByteTrailQuoteDoesNotToggleQuoting) {
  // 0x82 is a lead byte in code page 932; its trail byte here is a double quote.
  std::string text = "*K: \"\x82\"\"\n*L: w\n";
  // The value contains three quote bytes. With the lead-byte test the middle one belongs to 0x82,
  // which leaves an opening and a closing quote; without it the count is odd and the quoting never
  // ends.
  EXPECT_EQ(Describe(ReadAll(text, MdlIsLeadByte932)), "[K|||\"\x82\"\"][L|||w]");
  // Without the lead-byte test the trail opens a quote that swallows the rest of the file.
  EXPECT_EQ(Describe(ReadAll(text)), "");
}

TEST(ModelLexerTest, LongValueIsReadWholeUpToTheLimit) {
  std::string big(5000, 'x');
  auto r = ReadAll("*K: " + big + "\n*L: w\n");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].value, big);

  // A value beyond the limit is refused once, and the rest of it is not taken for further
  // statements: the next line reads normally.
  std::string huge(kMdlMaxStatementBytes + 10, 'x');
  EXPECT_EQ(Describe(ReadAll("*K: " + huge + "\n*L: w\n")), "[#3][L|||w]");
}

struct LiteralCase {
  std::string value;
  std::string decoded;  // "" means no string
  char after;           // byte after the closing quote
};

TEST(ModelLexerTest, DecodesStringLiterals) {
  const LiteralCase cases[] = {
      {"\"abc\"", "abc", '\0'},
      {"\"<1B>%%-12345X@PJL\" rest", "\x1B%-12345X@PJL", ' '},
      {"\"a<41 42>b\"", "aABb", '\0'},
      {"\"<4g1>\"", "", '\0'},
      {"\"line1\r\nline2\"", "line1line2", '\0'},
      {"\"%\"\"", "\"", '\0'},
      {"\"%<not hex>\"", "<not hex>", '\0'},
      {"\"\"", "", '\0'},
      {"\"no close", "no close", '\0'},
      {"prefix \"x\"}", "x", '}'},
      {"no quote at all", "", '\0'},
      {std::string("\"<00>ab\"", 8), std::string("\0ab", 3), '\0'},
  };
  for (const LiteralCase& c : cases) {
    MdlCursor cur{c.value.data(), c.value.size(), 0, nullptr};
    size_t n = 0;
    // An empty literal and a missing one both come out as "" in the comparison. The flag sets
    // failed allocation apart from these, so it has to stay false in every case.
    bool noMemory = false;
    char* s = MdlReadQuotedString(&cur, &n, &noMemory);
    // The length comes from n because a decoded literal may hold a zero byte, as in the last case,
    // where a plain C string would be empty.
    std::string got = s ? std::string(s, n) : std::string();
    EXPECT_EQ(got, c.decoded) << c.value;
    // The cursor must stop right behind the closing quote, so that the caller can go on with the
    // rest of the value. At the end of the text MdlPeek gives '\0'.
    EXPECT_EQ(MdlPeek(&cur), c.after) << c.value;
    EXPECT_FALSE(noMemory);
    // The caller owns the decoded string. Passing null to free is allowed, so the cases without a
    // string need no test.
    free(s);
  }
}

TEST(ModelLexerTest, LiteralKeepsDoubleByteCharactersWhole) {
  std::string value = "\"\x82\"x\"";
  MdlLeadByteTable table;
  // The table makes 0x82 and the quote after it one character, so the literal goes on to x and
  // ends at the last quote.
  MdlCursor cur{value.data(), value.size(), 0, MdlFillLeadByteTable(MdlIsLeadByte932, &table)};
  size_t n = 0;
  bool noMemory = false;
  char* s = MdlReadQuotedString(&cur, &n, &noMemory);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::string(s, n), "\x82\"x");
  free(s);
}

TEST(ModelLexerTest, WordsNumbersAndTokens) {
  std::string v = "  *WXD_Item: -42 7x 12abc == (b)";
  MdlCursor c{v.data(), v.size(), 0, nullptr};
  MdlWord w;
  // The blanks and the star are passed over, and the colon that ended the word is consumed and
  // returned in term, so the next read starts at -42.
  ASSERT_TRUE(MdlReadWord(&c, &w));
  EXPECT_STREQ(w.text, "WXD_Item");
  EXPECT_EQ(w.term, ':');
  int64_t n = 0;
  EXPECT_EQ(MdlReadNumber(&c, &n), 1);
  EXPECT_EQ(n, -42);
  EXPECT_EQ(MdlReadNumber(&c, &n), 1);  // the number ends at the first non-digit
  EXPECT_EQ(n, 7);
  EXPECT_EQ(MdlReadNumber(&c, &n), 0);  // "x..." is no number; nothing consumed
  EXPECT_EQ(MdlPeek(&c), 'x');
  // The failed read left the cursor on the x, so it is stepped over by hand before the tokens are
  // scanned.
  ++c.pos;
  MdlToken t = MdlScanToken(&c);
  EXPECT_EQ(t.kind, kMdlTokWord);  // digits followed by letters form a word
  EXPECT_EQ(MdlScanToken(&c).kind, kMdlTokOperator);
  EXPECT_EQ(MdlScanToken(&c).kind, kMdlTokOpen);
  EXPECT_EQ(MdlScanToken(&c).kind, kMdlTokWord);
  EXPECT_EQ(MdlScanToken(&c).kind, kMdlTokClose);
  EXPECT_EQ(MdlScanToken(&c).kind, kMdlTokEnd);

  std::string big = "99999999999";
  MdlCursor b{big.data(), big.size(), 0, nullptr};
  // The number would fit the 64-bit result but is above the 32-bit range. That gives -1, which is
  // different from 0 for no number at all.
  EXPECT_EQ(MdlReadNumber(&b, &n), -1);
}

// Digits are gathered across other characters up to a blank: "1a2" is 12, but "3 4" is 3. A minus
// sign counts behind the digits as well, so "5-" is -5. No digits at all is not an error and gives
// 0; only a number that is too large fails.
TEST(ModelLexerTest, StatementNumbers) {
  const struct {
    const char* arg;
    int ok;
    int32_t number;
  } cases[] = {
      {"12", 1, 12}, {"12=Big", 1, 12}, {"1a2", 1, 12}, {"-5", 1, -5}, {"5-", 1, -5},
      {"0", 1, 0},   {"x", 1, 0},       {"99999999999", 0, 0}, {"3 4", 1, 3},
  };
  for (const auto& c : cases) {
    int32_t n = 0;
    EXPECT_EQ(MdlParseStatementNumber(c.arg, &n), c.ok) << c.arg;
    if (c.ok) {
      EXPECT_EQ(n, c.number) << c.arg;
    }
  }
  // The name is what follows the equals sign. Without one the result is null and not an empty
  // string.
  EXPECT_STREQ(MdlStatementName("5=Big"), "Big");
  EXPECT_EQ(MdlStatementName("5"), nullptr);
}

}  // namespace

// The system's table follows the machine's ANSI code page from one fill to the next, each page's
// lead bytes as the system gives them.
TEST(ModelLexerTest, SystemLeadBytesFollowTheMachineCodePage) {
  winplat_testing::TempMachine m;
  // Pages 932 and 1252 come up a second time after others, so a table remembered from an earlier
  // fill would be noticed.
  for (const char* acp : {"932", "1252", "936", "932", "1252"}) {
    ASSERT_TRUE(WinplatSetMachineSetting("acp", acp));
    MdlLeadByteTable table;
    const uint8_t* lead = MdlFillLeadByteTable(MdlIsSystemLeadByte, &table);
    ASSERT_NE(lead, nullptr);
    for (int b = 0; b < 256; ++b)
      ASSERT_EQ(lead[b] != 0, IsDBCSLeadByte(static_cast<BYTE>(b)) != FALSE) << acp << " byte " << b;
    // 0x81 is a lead byte in 932 and 936 but not in 1252, while 0xFD is one only in 936, since the
    // lead bytes of 932 end at 0xFC. These fixed points hold even if the table and the system call
    // were wrong in the same way.
    EXPECT_EQ(lead[0x81] != 0, std::string(acp) != "1252") << acp;
    EXPECT_EQ(lead[0xFD] != 0, std::string(acp) == "936") << acp;
  }
}
