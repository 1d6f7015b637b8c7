// The digits-only check that a user code given at installation must pass.
#include <gtest/gtest.h>

#include "model/text_checks.h"

namespace {

struct DigitCase {
  const char* what;
  const char* text;
  BOOL digits;
};

const DigitCase kCases[] = {
    {"eight digits", "12345678", TRUE},
    {"one digit", "0", TRUE},
    {"empty", "", TRUE},
    {"a letter among digits", "1234a678", FALSE},
    {"a blank at the end", "1234 ", FALSE},
    {"a sign", "-123", FALSE},
    {"a decimal point", "12.5", FALSE},
    {"the not-given mark", "*", FALSE},
    {"the characters just around the digits", "/:", FALSE},
    // A full-width digit in code page 932 is two bytes above 0x7F: not a digit here.
    {"a double-byte digit", "\x82\x4F", FALSE},
    {"a high byte", "1\xB9", FALSE},
};

TEST(MdlIsAllDigitsTest, Cases) {
  for (const DigitCase& c : kCases) EXPECT_EQ(MdlIsAllDigits(c.text), c.digits) << c.what;
  EXPECT_EQ(MdlIsAllDigits(nullptr), FALSE);
}

}  // namespace
