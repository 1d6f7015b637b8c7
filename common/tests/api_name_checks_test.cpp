// Name and file-name checks of the programming interfaces under a Western (1252) and a Japanese
// (932) system code page: double-byte characters are taken whole.
#include <gtest/gtest.h>

#include <windows.h>

#include "api/name_checks.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

struct NameCase {
  const char* what;
  const char* text;
  BOOL fileName1252;  // ApiIsValidFileName under code page 1252
  BOOL fileName932;   // and under 932
  BOOL withBackslash; // ApiHasNoForbiddenChars allowing backslashes, under 932
};

// 0x83 0x5C and 0x83 0x7C are Shift-JIS characters whose trail bytes are '\' and '|' in 1252.
const NameCase kCases[] = {
    {"plain", "report.qst", TRUE, TRUE, TRUE},
    {"empty", "", TRUE, TRUE, TRUE},
    {"colon", "c:report", FALSE, FALSE, FALSE},
    {"backslash", "dir\\report", FALSE, FALSE, TRUE},
    {"each forbidden character", "a/b", FALSE, FALSE, FALSE},
    {"semicolon", "a;b", FALSE, FALSE, FALSE},
    {"comma", "a,b", FALSE, FALSE, FALSE},
    {"star", "a*b", FALSE, FALSE, FALSE},
    {"question mark", "a?b", FALSE, FALSE, FALSE},
    {"quote", "a\"b", FALSE, FALSE, FALSE},
    {"angle brackets", "a<b>", FALSE, FALSE, FALSE},
    {"bar", "a|b", FALSE, FALSE, FALSE},
    {"trail byte 0x5C", "\x83\x5C.qst", FALSE, TRUE, TRUE},
    {"trail byte 0x7C", "\x83\x7C.qst", FALSE, TRUE, TRUE},
    {"lead byte before the end", "ab\x83", TRUE, FALSE, FALSE},
    {"lead byte alone", "\x83", TRUE, FALSE, FALSE},
};

TEST(ApiNameChecksTest, FileNamesUnderBothCodePages) {
  winplat_testing::TempMachine machine;
  for (const NameCase& c : kCases) EXPECT_EQ(ApiIsValidFileName(c.text), c.fileName1252) << c.what << " (1252)";
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  for (const NameCase& c : kCases) {
    EXPECT_EQ(ApiIsValidFileName(c.text), c.fileName932) << c.what << " (932)";
    EXPECT_EQ(ApiHasNoForbiddenChars(c.text, TRUE), c.withBackslash) << c.what << " (932, backslash allowed)";
  }
  EXPECT_FALSE(ApiIsValidFileName(nullptr));
  EXPECT_FALSE(ApiHasNoForbiddenChars(nullptr, TRUE));
}

TEST(ApiNameChecksTest, AlphanumericTexts) {
  const struct {
    const char* text;
    BOOL expected;
  } cases[] = {
      {"", TRUE}, {"abcXYZ0189", TRUE}, {"ab-cd", FALSE}, {"ab cd", FALSE}, {"\x83\x5C", FALSE}, {"_", FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(ApiIsAlphanumeric(c.text), c.expected) << c.text;
  EXPECT_FALSE(ApiIsAlphanumeric(nullptr));
}

}  // namespace
