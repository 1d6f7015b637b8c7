/*
 * Checks the Windows string calls (formatting, bounded copying, comparison, case mapping) against
 * exact expected text, return values and untouched buffer contents. Most tests walk a local table
 * of cases, run each call and compare the result with the expected entry. WCHAR must be char16_t
 * here, since buffers and u"" literals are mixed freely. The results of the A forms depend on the
 * "acp" machine setting, so tests that change it create a TempMachine first and set the code page
 * before making the calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/host.h"

namespace {

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // The longest escape is six characters plus a terminator, so 12 bytes cannot truncate.
      char buf[12];
      snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

// One formatting call with its exact output. The call sits in a lambda because each case passes
// different variadic arguments; run returns the call's own character count.
struct FormatCase {
  const char16_t* expected;
  std::function<int(WCHAR*)> run;
};

TEST(WsprintfW, ConversionsFlagsWidthsAndPrecisions) {
  // The %hd case keeps only the low 16 bits: 0x12345 becomes 0x2345, which is 9029. The unknown
  // conversion %q is expected to come out as written.
  const FormatCase cases[] = {
      {u"-5", [](WCHAR* b) { return wsprintfW(b, u"%d", -5); }},
      {u"   42|42   |00042|+42", [](WCHAR* b) { return wsprintfW(b, u"%5d|%-5d|%05d|%+d", 42, 42, 42, 42); }},
      {u"4294967295", [](WCHAR* b) { return wsprintfW(b, u"%u", 0xFFFFFFFFu); }},
      {u"ff FF 0xff 0", [](WCHAR* b) { return wsprintfW(b, u"%x %X %#x %#x", 255, 255, 255, 0); }},
      {u"0000BEEF", [](WCHAR* b) { return wsprintfW(b, u"%08lX", static_cast<DWORD>(0xBEEF)); }},
      {u"-7", [](WCHAR* b) { return wsprintfW(b, u"%ld", static_cast<LONG>(-7)); }},
      {u"-1234567890123", [](WCHAR* b) { return wsprintfW(b, u"%I64d", -1234567890123LL); }},
      {u"9029", [](WCHAR* b) { return wsprintfW(b, u"%hd", 0x12345); }},
      {u"00042", [](WCHAR* b) { return wsprintfW(b, u"%.5d", 42); }},
      {u"wide|narrow|hs|ls", [](WCHAR* b) { return wsprintfW(b, u"%s|%S|%hs|%ls", u"wide", "narrow", "hs", u"ls"); }},
      {u"abc|ab    |    ab", [](WCHAR* b) { return wsprintfW(b, u"%.3s|%-6s|%6s", u"abcdef", u"ab", u"ab"); }},
      {u"W\u00E9x", [](WCHAR* b) { return wsprintfW(b, u"%c%c%C", u'W', u'\u00E9', 'x'); }},
      {u"100%", [](WCHAR* b) { return wsprintfW(b, u"100%%"); }},
      {u"(null)", [](WCHAR* b) { return wsprintfW(b, u"%s", static_cast<const WCHAR*>(nullptr)); }},
      {u"a%qb", [](WCHAR* b) { return wsprintfW(b, u"a%qb"); }},
      {u"\u20AC", [](WCHAR* b) { return wsprintfW(b, u"%S", "\x80"); }},  // narrow text is Windows-1252
      {u"", [](WCHAR* b) { return wsprintfW(b, u""); }},
  };
  for (const auto& c : cases) {
    // Left uninitialised, so the comparison below also relies on the call writing a terminator,
    // even for the empty format.
    WCHAR buf[64];
    std::u16string want = c.expected;
    int n = c.run(buf);
    EXPECT_EQ(Utf8(buf), Utf8(want));
    // The returned count excludes the terminator.
    EXPECT_EQ(n, static_cast<int>(want.size())) << Utf8(want);
  }
}

TEST(WsprintfW, OutputStopsAt1023CharactersAndTerminates) {
  std::u16string longText(2000, u'x');
  // Longer than the limit and filled with '#', so a write beyond index 1023 shows up as a changed
  // character.
  std::u16string buf(1100, u'#');
  int n = wsprintfW(buf.data(), u"<%s>", longText.c_str());
  // The full text would be 2002 characters. The 1023 kept are '<' and 1022 of the x's, which puts
  // the terminator at index 1023.
  EXPECT_EQ(n, 1023);
  EXPECT_EQ(buf[0], u'<');
  EXPECT_EQ(buf[1022], u'x');
  EXPECT_EQ(buf[1023], u'\0');
  EXPECT_EQ(buf[1024], u'#') << "wrote past the 1024-character limit";
}

TEST(WsprintfA, NarrowFormTakesCharStringsForPercentS) {
  char buf[64];
  // The count is in bytes: 6 + 1 + 5 + 1 + 1 + 1 + 1 = 16, with the euro sign converted to the
  // single byte 0x80.
  EXPECT_EQ(wsprintfA(buf, "%s|%S|%d|%c", "narrow", u"wide\u20AC", 7, 'z'), 16);
  EXPECT_STREQ(buf, "narrow|wide\x80|7|z");
}

TEST(Lstrcpyn, AlwaysTerminatesAndNeverWritesPastTheCount) {
  const struct {
    const char16_t* src;
    // Capacity including the terminator, so 5 leaves room for only "hell". Zero and negative
    // values must write nothing, yet the destination is still returned.
    int n;
    const char16_t* expected;  // null: the buffer is left untouched
  } cases[] = {
      {u"hello", 6, u"hello"}, {u"hello", 5, u"hell"}, {u"hello", 1, u""},
      {u"", 4, u""},           {u"hello", 0, nullptr}, {u"hello", -1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    std::u16string buf(16, u'#');
    EXPECT_EQ(lstrcpynW(buf.data(), c.src, c.n), buf.data());
    if (c.expected) {
      std::u16string want = c.expected;
      EXPECT_EQ(std::u16string(buf.c_str()), want);
      // The character after the terminator must survive, which shows that the rest of the buffer
      // is not padded.
      EXPECT_EQ(buf[want.size() + 1], u'#');
    } else {
      EXPECT_EQ(buf, std::u16string(16, u'#'));
    }
  }
  WCHAR dst[4];
  EXPECT_EQ(lstrcpynW(dst, nullptr, 4), nullptr);
  char narrow[4];
  lstrcpynA(narrow, "abcdef", 4);
  EXPECT_STREQ(narrow, "abc");
}

// Letters are compared before case: "a" precedes "B" although its code is higher, and "abd"
// follows "ABC" because d against c outranks the case difference. Only when the letters tie does
// lower case sort first.
TEST(Lstrcmp, WordOrderWithCaseAsTieBreak) {
  const struct {
    const char16_t* a;
    const char16_t* b;
    int cmp;
    int cmpi;
  } cases[] = {
      {u"abc", u"abc", 0, 0},   {u"a", u"B", -1, -1},        {u"a", u"A", -1, 0},
      {u"A", u"a", 1, 0},       {u"ab", u"abc", -1, -1},     {u"_a", u"a", -1, -1},
      {u"9", u"a", -1, -1},     {u"\u00C4BC", u"\u00E4bc", 1, 0}, {u"\u0416", u"\u0436", 1, 0},
      {u"", u"", 0, 0},         {u"abd", u"ABC", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.a) + " vs " + Utf8(c.b));
    EXPECT_EQ(lstrcmpW(c.a, c.b), c.cmp);
    EXPECT_EQ(lstrcmpiW(c.a, c.b), c.cmpi);
    // Swapping the arguments must flip the sign exactly, and equal strings must stay at 0.
    EXPECT_EQ(lstrcmpW(c.b, c.a), -c.cmp);
  }
  EXPECT_EQ(lstrcmpiA("Driver", "DRIVER"), 0);
  // The count of 3 hides the X, while -1 means read up to the terminator.
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"abcX", 3, u"ABC", -1), CSTR_EQUAL);
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, u"abc", -1, u"abd", -1), CSTR_LESS_THAN);
  // Zero reports failure here; it does not mean equal, which is CSTR_EQUAL.
  EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, 0, nullptr, -1, u"abd", -1), 0);
}

TEST(CharCase, StringsInPlaceAndSingleCharactersByValue) {
  WCHAR s[] = u"abc\u00E9\u00FF\u00DF\u0444\u03C2x";
  EXPECT_EQ(CharUpperW(s), s);
  EXPECT_EQ(std::u16string(s), u"ABC\u00C9\u0178\u00DF\u0424\u03A3X");
  CharLowerW(s);
  // The round trip is not lossless: final sigma U+03C2 rises to U+03A3, which falls to the
  // ordinary sigma U+03C3. U+00DF has no single-character capital and stays put throughout.
  EXPECT_EQ(std::u16string(s), u"abc\u00E9\u00FF\u00DF\u0444\u03C3x");

  // Packs a character into the pointer value itself. With the high bits zero, the call treats it
  // as one character and returns the mapped one the same way.
  auto one = [](WCHAR c) { return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(c)); };
  EXPECT_EQ(CharUpperW(one(u'q')), one(u'Q'));
  EXPECT_EQ(CharLowerW(one(u'\u0130')), one(u'\u0130'));  // no simple lower case: unchanged
  EXPECT_EQ(CharUpperW(one(u'7')), one(u'7'));


  const WCHAR text[] = u"ab";
  EXPECT_EQ(CharNextW(text), text + 1);
  // Stepping stops at both ends: next stays on the terminator, previous stays on the start.
  EXPECT_EQ(CharNextW(text + 2), text + 2);
  EXPECT_EQ(CharPrevW(text, text), text);
}

TEST(CharCase, NarrowStringsFollowTheAnsiCodePage) {
  winplat_testing::TempMachine machine;
  const struct {
    const char* acp;
    const char* text;
    const char* upper;
  } cases[] = {
      {"1252", "abc\xE9\x9A", "ABC\xC9\x8A"},  // e acute and s caron have capitals here
      {"1250", "abc\xE9", "ABC\xE9"},           // other single-byte pages: ASCII letters only
      {"932", "\x82\x61x\x82", "\x82\x61X\x82"},  // a trail byte that reads 'a' is left alone
      {"936", "\xB0\x61q", "\xB0\x61Q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.acp);
    WinplatSetMachineSetting("acp", c.acp);
    // A writable copy, since the mapping works in place. The first "932" case ends in a lead byte
    // with no trail byte, which must come through unchanged.
    std::string text = c.text;
    CharUpperA(text.data());
    EXPECT_EQ(text, c.upper);
  }
  WinplatSetMachineSetting("acp", "1252");
  // Going through unsigned char prevents sign extension; otherwise '\xC9' could set the high bits
  // and look like a real string pointer.
  auto one = [](char c) { return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(static_cast<unsigned char>(c))); };
  EXPECT_EQ(CharLowerA(one('Q')), one('q'));
  EXPECT_EQ(CharLowerA(one('\xC9')), one('\xE9'));
}

// On a Japanese machine the A forms carry two-byte characters: "\x93\xFA\x96\x7B" is the word
// for Japan, and the second byte of "\x95\x5C" is a backslash.
TEST(AnsiForms, DoubleByteCodePageKeepsKanji) {
  winplat_testing::TempMachine machine;
  // Stops the test on failure, since the expected bytes below hold only under code page 932.
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  const struct {
    const char* name;
    std::function<std::string()> run;
    std::string want;
  } cases[] = {
      {"literal and narrow %s", [] {
         char buf[64] = {};
         wsprintfA(buf, "\x93\xFA-%s", "\x96\x7B\x95\x5C");
         return std::string(buf);
       }, "\x93\xFA-\x96\x7B\x95\x5C"},
      {"wide %S and %c", [] {
         char buf[64] = {};
         wsprintfA(buf, "%S%C", u"\u65E5\u672C", static_cast<unsigned>(u'\u8868'));
         return std::string(buf);
       }, "\x93\xFA\x96\x7B\x95\x5C"},
      {"truncation keeps whole characters", [] {
         // Filled with x so that a missing terminator would be noticed. Three bytes are usable:
         // the first character takes two, and the second needs two more, so it is dropped whole
         // rather than split.
         char buf[4] = {'x', 'x', 'x', 'x'};
         HRESULT hr = StringCchPrintfA(buf, 4, "%S", u"\u65E5\u672C");
         return std::string(buf) + (hr == STRSAFE_E_INSUFFICIENT_BUFFER ? "|short" : "|ok");
       }, "\x93\xFA|short"},
      {"case mapping skips the trail byte", [] {
         std::string t = "\x93\xFAx\x95\x5Cy";
         CharUpperA(t.data());
         return t;
       }, "\x93\xFAX\x95\x5CY"},
      {"comparison sees characters", [] {
         return std::to_string(lstrcmpiA("\x93\xFA", "\x93\xFA")) + "," +
                std::to_string(CompareStringA(0, 0, "\x93\xFA", -1, "\x96\x7B", -1));
       }, "0,1"},  // U+65E5 sorts before U+672C
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(), c.want) << c.name;
}

TEST(StringCch, CopyCatAndPrintfAlwaysTerminateAndReportTruncation) {
  WCHAR buf[8];
  EXPECT_EQ(StringCchCopyW(buf, 4, u"abc"), S_OK);
  EXPECT_EQ(std::u16string(buf), u"abc");
  EXPECT_EQ(StringCchCopyW(buf, 3, u"abc"), STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::u16string(buf), u"ab");
  // Reaching the requested limit of two characters counts as success, not truncation.
  EXPECT_EQ(StringCchCopyNW(buf, 8, u"abcdef", 2), S_OK);
  EXPECT_EQ(std::u16string(buf), u"ab");

  buf[0] = u'#';
  // With a count of zero there is no room even for a terminator, so the buffer must stay as it
  // was.
  EXPECT_EQ(StringCchCopyW(buf, 0, u"abc"), STRSAFE_E_INVALID_PARAMETER);
  EXPECT_EQ(buf[0], u'#');

  StringCchCopyW(buf, 8, u"ab");
  EXPECT_EQ(StringCchCatW(buf, 5, u"cd"), S_OK);
  EXPECT_EQ(std::u16string(buf), u"abcd");
  // The count is the capacity of the whole destination, not the space left: 6 holds "abcde" and
  // the terminator, so f and g are cut.
  EXPECT_EQ(StringCchCatW(buf, 6, u"efg"), STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::u16string(buf), u"abcde");
  // A destination with no terminator inside its count is refused rather than overrun.
  WCHAR full[3] = {u'x', u'y', u'z'};
  EXPECT_EQ(StringCchCatW(full, 3, u"a"), STRSAFE_E_INVALID_PARAMETER);

  // "ab-123" needs seven places with its terminator; six lose the last digit.
  EXPECT_EQ(StringCchPrintfW(buf, 6, u"%s-%d", u"ab", 123), STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::u16string(buf), u"ab-12");
  EXPECT_EQ(StringCchPrintfW(buf, 7, u"%s-%d", u"ab", 123), S_OK);
  EXPECT_EQ(std::u16string(buf), u"ab-123");
  // Floating point and a width taken from the arguments work here. The seven characters and
  // terminator fill buf exactly.
  EXPECT_EQ(StringCchPrintfW(buf, 8, u"%.2f|%*d", 3.14159, 2, 7), S_OK);
  EXPECT_EQ(std::u16string(buf), u"3.14| 7");

  // A starting value that cannot be the answer, so the 4 below must have been written by the call.
  size_t len = 99;
  EXPECT_EQ(StringCchLengthW(u"abcd", 5, &len), S_OK);
  EXPECT_EQ(len, 4u);
  // Four places hold only the letters, so no terminator is found within the count and the call
  // fails.
  EXPECT_EQ(StringCchLengthW(u"abcd", 4, &len), STRSAFE_E_INVALID_PARAMETER);

  char narrow[6];
  // The Cb form takes its size in bytes: six hold "abc45" and the terminator.
  EXPECT_EQ(StringCbPrintfA(narrow, sizeof narrow, "%s%u", "abc", 456u), STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(narrow, "abc45");
}

}  // namespace
