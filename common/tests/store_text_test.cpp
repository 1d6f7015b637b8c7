// INI files read as one text in memory and sections written as one block of lines.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/ini_access.h"
#include "store/ini_text.h"
#include "store_test_support.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

using winplat_testing::TempMachine;

// A text buffer as the reader makes it: the bytes and one terminating zero. Embedded NULs stay.
std::vector<char> Text(const std::string& bytes) {
  std::vector<char> text(bytes.begin(), bytes.end());
  text.push_back(0);
  return text;
}

// The line a section text starts at, up to its line end; "<none>" when the section is missing.
std::string SectionLine(const WCHAR* section, const std::vector<char>& text) {
  const char* found = StoFindIniSectionText(section, text.data());
  if (found == nullptr) return "<none>";
  std::string line;
  while (*found != 0 && *found != '\r' && *found != '\n') line += *found++;
  return line;
}

TEST(StoIniText, FindsSectionsByHeader) {
  struct Case {
    const char* file;
    const WCHAR* section;
    const char* line;  // first line of the section text
  } const cases[] = {
      {"[A]\r\nk=1\r\n", u"a", "k=1"},                      // names compare without case
      {"[A] ; note\r\nk=1\r\n", u"A", "k=1"},               // text after ']' is ignored
      {"[ A]\r\nk=1\r\n", u"A", "<none>"},                  // no blank is skipped after '['
      {"[ A]\r\nk=1\r\n", u" A", "k=1"},
      {"[AB]\r\nk=1\r\n", u"A", "<none>"},                  // the name must end at ']'
      {"[A,1,]\r\nk=1\r\n", u"A[1]", "k=1"},                // brackets in the name become commas
      {"[A]\r\nk=1\r\n[A]\r\nk=2\r\n", u"A", "k=1"},        // the first header wins
      {"x=0\n[B]\nk=0\n[A]\nk=1", u"A", "k=1"},             // LF lines, no final newline
      {"[B]\rk=0\r[A]\rk=1\r", u"A", "k=1"},                // CR-only lines
      {"k=[A]\r\n[A]\r\nk=1\r\n", u"A", "k=1"},             // a header only at a line start
      {"[A]", u"A", ""},                                    // header at the very end: empty text
      {"[A", u"A", "<none>"},                               // unterminated header
      {"", u"A", "<none>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SectionLine(c.section, Text(c.file)), c.line)
        << "file: " << c.file << " section: " << StoTestNarrow(c.section);
}

TEST(StoIniText, NulBytesEndTheText) {
  // Whatever follows a NUL byte is not seen, and no search runs past the buffer's own terminator.
  const std::vector<char> text = Text(std::string("[X]\r\n\0[A]\r\nk=1\r\n", 16));
  EXPECT_EQ(SectionLine(u"A", text), "<none>");
  EXPECT_EQ(SectionLine(u"X", text), "");
}

// Looks keys up one after the other with one search offset, as a settings load does.
struct Lookup {
  const WCHAR* key;
  const char* value;     // "<default>" when the default is expected
  DWORD offsetAfter;     // search offset after the lookup
};

void RunLookups(const std::string& file, const WCHAR* section, std::initializer_list<Lookup> lookups) {
  const std::vector<char> text = Text(file);
  const char* sectionText = StoFindIniSectionText(section, text.data());
  ASSERT_NE(sectionText, nullptr) << file;
  DWORD offset = 0;
  for (const Lookup& l : lookups) {
    WCHAR value[64];
    const DWORD n = StoReadIniTextValue(l.key, u"<default>", value, 64, sectionText, &offset);
    EXPECT_EQ(StoTestNarrow(value), l.value) << "key " << StoTestNarrow(l.key) << " in " << file;
    EXPECT_EQ(n, std::string(l.value).size()) << "key " << StoTestNarrow(l.key);
    EXPECT_EQ(offset, l.offsetAfter) << "key " << StoTestNarrow(l.key) << " in " << file;
  }
}

TEST(StoIniText, KeysAreFoundInAndOutOfFileOrder) {
  // Section text offsets: "B=2\r\n" 0-4, "A=1\r\n" 5-9, "Long=x y\r\n" 10-19, then "[T]" at 20.
  const std::string file = "[S]\r\nB=2\r\nA=1\r\nLong=x y\r\n[T]\r\nA=9\r\nZ=0\r\n";
  // In file order each key is found with one step.
  RunLookups(file, u"S", {{u"B", "2", 5}, {u"A", "1", 10}, {u"Long", "x y", 20}});
  // A then B: B is found in the second pass, from the section start.
  RunLookups(file, u"S", {{u"A", "1", 10}, {u"B", "2", 5}});
  // Another case than stored.
  RunLookups(file, u"S", {{u"lONG", "x y", 20}});
  // A missing key right after the last key is missing (the next section's keys do not count) and
  // the next lookup starts at the section start again.
  RunLookups(file, u"S", {{u"Long", "x y", 20}, {u"Z", "<default>", 0}, {u"B", "2", 5}});
  // A key asked for after the one before it in the file wraps round.
  RunLookups(file, u"S", {{u"Long", "x y", 20}, {u"A", "1", 10}});
}

TEST(StoIniText, KeysMatchOnlyWhenFollowedByEquals) {
  // No trimming anywhere: blanks around the key make it another key, and a key that is only the
  // start of a longer one is not that key.
  const std::string file = "[S]\r\nA =1\r\n A=2\r\nAB=3\r\n";
  RunLookups(file, u"S", {{u"A", "<default>", 0}, {u"AB", "3", 18}, {u"A ", "1", 6}});
}

TEST(StoIniText, ValuesEndAtAnyLineEndOrTheText) {
  RunLookups("[S]\nA=1\nB=2", u"S", {{u"A", "1", 4}, {u"B", "2", 7}});
  RunLookups("[S]\rA=1\rB=2\r", u"S", {{u"B", "2", 8}, {u"A", "1", 4}});
  RunLookups("[S]\r\nA=\r\n", u"S", {{u"A", "", 4}});
}

TEST(StoIniText, ValueIsCutToTheBufferAndDefaultsAreCopied) {
  const std::vector<char> text = Text("[S]\r\nA=hello\r\n");
  const char* section = StoFindIniSectionText(u"S", text.data());
  DWORD offset = 0;
  WCHAR small[3] = {u'#', u'#', u'#'};
  EXPECT_EQ(StoReadIniTextValue(u"A", u"", small, 3, section, &offset), 2u);
  EXPECT_EQ(StoTestNarrow(small), "he");

  WCHAR value[8];
  offset = 0;
  EXPECT_EQ(StoReadIniTextValue(u"Missing", u"default", value, 4, section, &offset), 3u);
  EXPECT_EQ(StoTestNarrow(value), "def");
  // Without a section text the default is answered and the offset starts over.
  offset = 7;
  EXPECT_EQ(StoReadIniTextValue(u"A", u"d", value, 8, nullptr, &offset), 1u);
  EXPECT_EQ(offset, 0u);
  EXPECT_EQ(StoReadIniTextValue(u"A", nullptr, value, 8, section, nullptr), 0u);
  EXPECT_EQ(value[0], 0);
}

TEST(StoIniText, IntegersAreDecimalWithTheDefaultForMissingOrEmpty) {
  const std::vector<char> text = Text("[S]\r\nN=42\r\nM=-7\r\nE=\r\nW=12345678901\r\nX=3x\r\n");
  const char* section = StoFindIniSectionText(u"S", text.data());
  struct Case {
    const WCHAR* key;
    INT expected;
  } const cases[] = {
      {u"N", 42}, {u"M", -7}, {u"E", 99}, {u"Missing", 99},
      {u"W", INT(1234567890)},  // ten characters are read
      {u"X", 3},
  };
  for (const Case& c : cases) {
    DWORD offset = 0;
    EXPECT_EQ(StoReadIniTextInt(c.key, 99, section, &offset), c.expected) << StoTestNarrow(c.key);
  }
}

TEST(StoIniText, HostileTextsStayInsideTheBuffer) {
  // A long line without any line end, a header that never closes, NUL bytes and lone CRs: every
  // lookup ends with the default and never reads past the terminator (the sanitizer build checks).
  const std::string longLine(100000, 'k');
  const std::vector<std::string> files = {
      "[S]\r\n" + longLine,
      "[S]\r\n" + longLine + "=v",
      std::string("[S]\r\nA\0=1\r\n", 11),
      "[S]\r\r\r\r[",
      "[S]\n=\n==\n[",
      "[S]",
  };
  for (const std::string& file : files) {
    const std::vector<char> text = Text(file);
    const char* section = StoFindIniSectionText(u"S", text.data());
    ASSERT_NE(section, nullptr);
    DWORD offset = 0;
    WCHAR value[16];
    for (const WCHAR* key : {u"A", u"B", u"k", u"A", u""}) {
      StoReadIniTextValue(key, u"-", value, 16, section, &offset);
      EXPECT_LE(offset, text.size() - 1 - DWORD(section - text.data()));
    }
  }
  // A long value is cut to the buffer.
  const std::vector<char> text = Text("[S]\r\nA=" + longLine);
  DWORD offset = 0;
  WCHAR value[16];
  EXPECT_EQ(StoReadIniTextValue(u"A", u"-", value, 16, StoFindIniSectionText(u"S", text.data()), &offset), 15u);
}

TEST(StoIniText, LinesAreSplitIntoTheSectionForm) {
  struct Case {
    std::u16string text;
    std::u16string expected;  // '|' stands for NUL
  } const cases[] = {
      {u"a=1\r\nb=2\r\n", u"a=1|b=2|"}, {u"a\n\rb", u"a|b"}, {u"a\r\rb", u"a|b"},
      {u"a\n\nb", u"a|b"},              {u"a\rb\nc", u"a|b|c"}, {u"a\r\n\r\nb", u"a||b"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    std::u16string text = c.text;
    const DWORD n = StoSplitSectionLines(text.data(), DWORD(text.size()));
    std::u16string got = text.substr(0, n);
    for (auto& ch : got) ch = ch == 0 ? u'|' : ch;
    EXPECT_EQ(got, c.expected);
  }
}

TEST(StoIniText, AppendedLinesStayWithinTheirBuffer) {
  char lines[16];
  std::memset(lines, '#', sizeof(lines));
  DWORD offset = 0;
  EXPECT_EQ(StoAppendIniTextLine(&offset, u"Key", u"12", lines, sizeof(lines)), 1u);
  EXPECT_EQ(std::string(lines, offset), "Key=12\r\n");
  EXPECT_EQ(StoAppendIniTextLine(&offset, u"", u"x", lines, sizeof(lines)), 1u);  // nothing appended
  EXPECT_EQ(offset, 8u);
  // "Long=1\r\n" needs 8 bytes and a terminator: 8 are left, so it is refused and nothing changes.
  EXPECT_EQ(StoAppendIniTextLine(&offset, u"Long", u"1", lines, sizeof(lines)), 0u);
  EXPECT_EQ(offset, 8u);
  EXPECT_EQ(lines[9], '#');
  EXPECT_EQ(StoAppendIniTextLine(&offset, u"B", u"", lines, sizeof(lines)), 1u);
  EXPECT_EQ(std::string(lines, offset), "Key=12\r\nB=\r\n");
  EXPECT_EQ(StoAppendIniTextLine(&offset, u"K", nullptr, lines, sizeof(lines)), 0u);
  EXPECT_EQ(StoAppendIniTextLine(nullptr, u"K", u"v", lines, sizeof(lines)), 0u);
}

// Setting a key drops its earlier line (the first whose name matches, in any case, followed by '=')
// and appends the new one; lines may end in CR LF, LF, a lone CR or the end of the text.
TEST(StoIniText, SetLinesReplaceTheFirstLineOfTheirKey) {
  struct Case {
    const char* before;
    const char16_t* key;
    const char* after;
  };
  const Case cases[] = {
      {"A=1\r\nB=2\r\n", u"a", "B=2\r\na=3\r\n"},
      {"AB=1\r\nA\r\nB=2\r\n", u"A", "AB=1\r\nA\r\nB=2\r\nA=3\r\n"},
      {"A=1\nB=2\rA=5\r\n", u"B", "A=1\nA=5\r\nB=3\r\n"},
      {"B=2\r\nA=1", u"A", "B=2\r\nA=3\r\n"},
      {"A=1\r\nA=2\r\n", u"A", "A=2\r\nA=3\r\n"},
      {"\r\nKEY=\r\n", u"Key", "\r\nKey=3\r\n"},
      {"", u"A", "A=3\r\n"},
  };
  for (const Case& c : cases) {
    char lines[64] = {};
    std::strcpy(lines, c.before);
    DWORD offset = DWORD(std::strlen(c.before));
    EXPECT_EQ(StoSetIniTextLine(&offset, c.key, u"3", lines, sizeof(lines)), 1u) << c.before;
    EXPECT_EQ(std::string(lines, offset), c.after) << c.before;
    EXPECT_EQ(lines[offset], 0) << c.before;
  }
}

// A run of keys set through the index leaves the lines, the fill and each answer that the same
// keys set one by one with the plain search leave: the replaced line is the first of its key in
// any case, lines without '=' or with a longer name stay, a key holding '=' matches by its bytes,
// a line that does not fit is refused after its old line went, and the lines a replacement left
// behind are taken back when the space at the end runs out.
TEST(StoIniText, KeysSetThroughTheIndexLeaveTheLinesOfThePlainSearch) {
  struct Case {
    const char* before;
    DWORD capacity;
    std::vector<std::pair<std::u16string, std::u16string>> keys;
  };
  std::vector<std::pair<std::u16string, std::u16string>> churn;
  for (int i = 0; i < 300; ++i) churn.push_back({u"K" + std::u16string(1, char16_t(u'a' + (i * 7) % 5)), u"v"});
  std::vector<std::pair<std::u16string, std::u16string>> many;
  for (int i = 0; i < 900; ++i) {
    const std::string name = "Key" + std::to_string((i * 37) % 450);
    many.push_back({std::u16string(name.begin(), name.end()), i % 3 == 0 ? u"" : u"12"});
  }
  const Case cases[] = {
      {"A=1\r\nB=2\r\n", 64, {{u"a", u"3"}, {u"B", u"4"}, {u"A", u"5"}, {u"C", u"6"}}},
      {"AB=1\r\nA\r\nB=2\r\n", 64, {{u"A", u"3"}, {u"AB", u"x"}, {u"A", u"4"}}},
      {"A=1\nB=2\rA=5\r\n", 64, {{u"B", u"3"}, {u"A", u"6"}, {u"A", u"7"}, {u"a", u"8"}}},
      {"B=2\r\nA=1", 64, {{u"A", u"3"}, {u"B", u"3"}}},
      {"A=1\r\nA=2\r\na=3\r\n", 64, {{u"A", u"4"}, {u"A", u"5"}, {u"A", u"6"}, {u"A", u"7"}}},
      {"X=a=b\r\nX=1\r\n", 64, {{u"X=a", u"2"}, {u"X", u"3"}, {u"X=a", u"4"}}},
      {"\r\nKEY=\r\n;c\r\n", 64, {{u"Key", u"3"}, {u"", u"x"}, {u"N", u"a\nb"}, {u"KEY", u"9"}}},
      // Full: the old line goes, the new one is refused, and the next key fits again.
      {"A=1\r\nB=2\r\n", 16, {{u"A", u"123456789"}, {u"B", u"9"}, {u"C", u"1"}, {u"A", u"1"}}},
      {"", 40, churn},
      {"", 20000, many},
      {"Q=1\r\n", 6, {{u"Q", u"2"}, {u"R", u"1"}}},
  };
  // Without memory for the index, at its start or while it grows, the keys take the plain way and
  // leave the same lines (failAt 0: no failure).
  for (ULONGLONG failAt = 0; failAt <= 4; ++failAt)
  for (const Case& c : cases) {
    if (failAt != 0 && c.keys.size() < 300) continue;
    std::vector<char> plain(c.capacity + 1, '#'), indexed(c.capacity + 1, '#');
    std::memcpy(plain.data(), c.before, std::strlen(c.before) + 1);
    std::memcpy(indexed.data(), c.before, std::strlen(c.before) + 1);
    DWORD plainUsed = DWORD(std::strlen(c.before)), indexedUsed = plainUsed;
    std::vector<DWORD> answers;
    for (const auto& [key, value] : c.keys)
      answers.push_back(StoSetIniTextLine(&plainUsed, key.c_str(), value.c_str(), plain.data(), c.capacity));
    WinplatFailGlobalAllocAt(failAt);
    {
      StoIniLineSetter setter(indexed.data(), c.capacity, &indexedUsed);
      for (size_t i = 0; i < c.keys.size(); ++i) {
        EXPECT_EQ(setter.Set(c.keys[i].first.c_str(), c.keys[i].second.c_str()), answers[i])
            << c.before << " key " << i << " failAt " << failAt;
      }
    }
    WinplatFailGlobalAllocAt(0);
    ASSERT_EQ(indexedUsed, plainUsed) << c.before << " failAt " << failAt;
    EXPECT_EQ(std::string(indexed.data(), indexedUsed), std::string(plain.data(), plainUsed))
        << c.before << " failAt " << failAt;
    EXPECT_EQ(indexed[indexedUsed], 0) << c.before;
  }
}

class StoIniFileText : public ::testing::Test {
 protected:
  TempMachine machine_;
  const WCHAR* file_ = u"C:\\d\\s.ini";
  void SetUp() override { machine_.WriteFile("C/d/keep", ""); }
};

// Key names are converted under the code page a scope took when it began, for all the keys it
// covers; a scope begun after the page changed converts under the new page.
// Key names are converted under the system code page as it stands at each read.
TEST_F(StoIniFileText, KeysAreConvertedUnderTheCodePageOfTheRead) {
  const std::vector<char> text = Text("[S]\r\n\xEA\xEB\xFE\xF7=1\r\n");  // the key in code page 1251
  const char* section = StoFindIniSectionText(u"S", text.data());
  ASSERT_NE(section, nullptr);
  for (const auto& [page, expected] : {std::pair{"1251", "1"}, {"1252", "d"}, {"1251", "1"}}) {
    ASSERT_TRUE(WinplatSetMachineSetting("acp", page));
    WCHAR value[8] = {};
    DWORD cursor = 0;
    StoReadIniTextValue(u"\u043A\u043B\u044E\u0447", u"d", value, 8, section, &cursor);
    EXPECT_EQ(StoTestNarrow(value), expected) << page;
  }
}

TEST_F(StoIniFileText, MissingFileIsCreatedEmpty) {
  char* text = StoReadIniFileText(u"C:\\d\\new.ini", 0);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "");
  StoFreeIniFileText(text);
  EXPECT_TRUE(StoFileExists(u"C:\\d\\new.ini"));
  // A path without a drive letter is refused.
  EXPECT_EQ(StoReadIniFileText(u"d\\new.ini", 0), nullptr);
  EXPECT_EQ(StoReadIniFileText(u"\\\\srv\\d\\new.ini", 0), nullptr);
}

TEST_F(StoIniFileText, SectionIsWrittenWholeAndReadBack) {
  machine_.WriteFile("C/d/s.ini", "[Other]\r\nx=1\r\n[A,1,]\r\nold=1\r\nkeep=no\r\n");
  char lines[kStoSectionLineBufferBytes];
  DWORD used = 0;
  ASSERT_EQ(StoAppendIniTextLine(&used, u"First", u"1", lines, sizeof(lines)), 1u);
  ASSERT_EQ(StoAppendIniTextLine(&used, u"Second", u"two words", lines, sizeof(lines)), 1u);
  ASSERT_EQ(StoWriteIniTextSection(u"A[1]", lines, used, file_), 1u);

  char* text = StoReadIniFileText(file_, 0);
  ASSERT_NE(text, nullptr);
  const char* section = StoFindIniSectionText(u"A[1]", text);
  ASSERT_NE(section, nullptr);
  DWORD offset = 0;
  WCHAR value[32];
  StoReadIniTextValue(u"Second", u"", value, 32, section, &offset);
  EXPECT_EQ(StoTestNarrow(value), "two words");
  StoReadIniTextValue(u"old", u"gone", value, 32, section, &offset);
  EXPECT_EQ(StoTestNarrow(value), "gone");  // the section was replaced whole
  StoFreeIniFileText(text);
  WCHAR other[8];
  EXPECT_EQ(StoReadIniString(u"Other", u"x", u"", other, 8, file_), 1u);
}

TEST_F(StoIniFileText, SectionThatCannotBeBuiltLeavesTheFileAlone) {
  const std::string before = "[S]\r\nkeep=1\r\n";
  machine_.WriteFile("C/d/s.ini", before);
  char lines[64];
  DWORD used = 0;
  ASSERT_EQ(StoAppendIniTextLine(&used, u"new", u"1", lines, sizeof(lines)), 1u);
  // The wide copy of the section cannot be allocated: the save fails and the user's settings stay.
  WinplatFailGlobalAllocAt(1);
  EXPECT_EQ(StoWriteIniTextSection(u"S", lines, used, file_), 0u);
  WinplatFailGlobalAllocAt(0);
  EXPECT_EQ(machine_.ReadFile("C/d/s.ini"), before);
}

}  // namespace
