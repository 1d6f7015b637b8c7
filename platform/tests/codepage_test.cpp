// Code pages: round trips, the size protocol, default characters, lead bytes and character sets.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ctime>
#include <functional>
#include <string>

#include "coarse_clock.h"
#include "temp_machine.h"
#include "winplat/codepage_host.h"
#include "winplat/host.h"
#include <windows.h>

namespace {

using winplat_testing::CoarseNanoseconds;
using winplat_testing::CoarseTicksSince;
using winplat_testing::TempMachine;
using winplat_testing::WaitACoarseTick;

std::string Hex(const std::string& s) {
  std::string out;
  char b[4];
  // Read as unsigned char, so 0xE9 prints as "E9" and isn't sign-extended to "FFFFFFE9".
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02X ", c);
    out += b;
  }
  return out;
}

std::string Hex16(const std::u16string& s) {
  std::string out;
  char b[8];
  for (char16_t c : s) {
    std::snprintf(b, sizeof b, "%04X ", static_cast<unsigned>(c));
    out += b;
  }
  return out;
}

// One text in both forms. Each must convert exactly into the other, since the test compares both
// directions and takes its expected sizes from them.
struct RoundTrip {
  UINT cp;
  const char* acp;  // machine setting, or null for the default
  std::u16string wide;
  std::string bytes;
};

// Each case asks for the size first, then converts into a buffer of exactly that size, in both
// directions, so a wrong count shows in either call.
TEST(CodePage, RoundTripsWithSizeQueries) {
  const RoundTrip cases[] = {
      {1252, nullptr, u"caf\u00E9", "caf\xE9"},
      {1252, nullptr, u"\u20AC\u0081\u0178", "\x80\x81\x9F"},  // euro, a hole kept as C1, Y-diaeresis
      {932, nullptr, u"\u6F22\u5B57", "\x8A\xBF\x8E\x9A"},     // kanji
      {932, nullptr, u"A\uFF71", "A\xB1"},                     // half-width katakana is one byte
      {CP_UTF8, nullptr, u"\u00E9\U0001F600", "\xC3\xA9\xF0\x9F\x98\x80"},
      {CP_ACP, nullptr, u"\u00E9", "\xE9"},
      {CP_ACP, "932", u"\u6F22", "\x8A\xBF"},
  };
  for (const auto& c : cases) {
    // A fresh machine per case keeps the "acp" setting of one case from reaching the next.
    TempMachine m;
    if (c.acp) {
      ASSERT_TRUE(WinplatSetMachineSetting("acp", c.acp));
    }
    SCOPED_TRACE("cp " + std::to_string(c.cp) + " bytes " + Hex(c.bytes));
    const int nb = static_cast<int>(c.bytes.size()), nw = static_cast<int>(c.wide.size());

    // The wide size counts UTF-16 units, not characters: the UTF-8 case has 6 bytes and 3 units,
    // as U+1F600 takes a surrogate pair.
    EXPECT_EQ(MultiByteToWideChar(c.cp, 0, c.bytes.data(), nb, nullptr, 0), nw);
    std::u16string w(nw, u'\0');
    EXPECT_EQ(MultiByteToWideChar(c.cp, 0, c.bytes.data(), nb, w.data(), nw), nw);
    EXPECT_EQ(w, c.wide) << Hex16(w);

    // Starts as TRUE so that the check below proves the calls cleared it. UTF-8 gets a null
    // pointer instead, because it refuses this argument, as InvalidInputAndRefusedArguments
    // checks.
    BOOL used = TRUE;
    BOOL* usedArg = c.cp == CP_UTF8 ? nullptr : &used;
    EXPECT_EQ(WideCharToMultiByte(c.cp, 0, c.wide.data(), nw, nullptr, 0, nullptr, usedArg), nb);
    std::string b(nb, '\0');
    EXPECT_EQ(WideCharToMultiByte(c.cp, 0, c.wide.data(), nw, b.data(), nb, nullptr, usedArg), nb);
    EXPECT_EQ(b, c.bytes) << Hex(b);
    if (usedArg) {
      EXPECT_FALSE(used);
    }

    // -1 converts through the terminator, which is counted.
    EXPECT_EQ(MultiByteToWideChar(c.cp, 0, c.bytes.c_str(), -1, nullptr, 0), nw + 1);
    EXPECT_EQ(WideCharToMultiByte(c.cp, 0, c.wide.c_str(), -1, nullptr, 0, nullptr, nullptr), nb + 1);
  }
}

// The flag must report a real substitution only: the yen sign that best-fits to 0x5C leaves it
// FALSE, while the same character with best fit refused becomes "?" and sets it.
TEST(CodePage, UnmappableCharactersBecomeTheDefault) {
  TempMachine m;
  struct Case {
    UINT cp;
    DWORD flags;
    std::u16string wide;
    const char* defChar;
    std::string expect;
    BOOL used;
  } cases[] = {
      {1252, 0, u"a\u6F22b", nullptr, "a?b", TRUE},
      {1252, 0, u"a\u6F22b", "*", "a*b", TRUE},
      {932, 0, u"x\u00E9", nullptr, "x?", TRUE},                       // no e-acute in 932
      {932, 0, u"\u00A5", nullptr, "\x5C", FALSE},                     // yen best-fits to the backslash byte
      {932, WC_NO_BEST_FIT_CHARS, u"\u00A5", nullptr, "?", TRUE},      // ... unless best fit is refused
      {932, WC_NO_BEST_FIT_CHARS, u"\u6F22", nullptr, "\x8A\xBF", FALSE},
      {1252, 0, u"\xD800", nullptr, "?", TRUE},                        // unpaired surrogate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex16(c.wide) + " in " + std::to_string(c.cp));
    char out[16] = {};
    // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison.
    BOOL used = 99;
    // The length is passed explicitly, so no terminator is converted or counted in n.
    int n = WideCharToMultiByte(c.cp, c.flags, c.wide.data(), static_cast<int>(c.wide.size()), out, sizeof out,
                                c.defChar, &used);
    // A result of 0 or less is compared as an empty string, which keeps a failure from becoming a
    // huge length.
    EXPECT_EQ(std::string(out, n > 0 ? n : 0), c.expect) << Hex(std::string(out, n > 0 ? n : 0));
    EXPECT_EQ(used, c.used);
  }
}

// Every row must return 0 with its own error code; the calls after the table show what the lenient
// mode puts in place of bad input.
TEST(CodePage, InvalidInputAndRefusedArguments) {
  TempMachine m;
  WCHAR w[8];
  char b[8];
  BOOL used;
  // Always offers the 8 units of w, so rows that go through it can't fail for lack of room; the
  // row on a small buffer calls the API directly.
  auto mb = [&w](UINT cp, DWORD flags, const char* s, int n) { return MultiByteToWideChar(cp, flags, s, n, w, 8); };
  const struct {
    const char* what;
    // Held as a function so that the call runs inside the loop, after the last error is cleared.
    std::function<int()> call;
    DWORD error;
  } cases[] = {
      {"utf-8 cut sequence, strict", [&] { return mb(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xC3", 2); },
       ERROR_NO_UNICODE_TRANSLATION},
      {"utf-8 overlong form, strict", [&] { return mb(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC0\xAF", 2); },
       ERROR_NO_UNICODE_TRANSLATION},
      {"932 lone lead byte, strict", [&] { return mb(932, MB_ERR_INVALID_CHARS, "a\x81", 2); },
       ERROR_NO_UNICODE_TRANSLATION},
      {"utf-8 takes no composition flags", [&] { return mb(CP_UTF8, MB_PRECOMPOSED, "a", 1); }, ERROR_INVALID_FLAGS},
      {"unknown code page", [&] { return mb(4242, 0, "a", 1); }, ERROR_INVALID_PARAMETER},
      {"empty input", [&] { return mb(1252, 0, "a", 0); }, ERROR_INVALID_PARAMETER},
      {"wide buffer too small", [&] { return MultiByteToWideChar(1252, 0, "abc", 3, w, 2); },
       ERROR_INSUFFICIENT_BUFFER},
      {"utf-8 takes no used-default flag", [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, b, 8, nullptr, &used); },
       ERROR_INVALID_PARAMETER},
      {"utf-8 unpaired surrogate, strict",
       [&] { return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, u"\xDC00", 1, b, 8, nullptr, nullptr); },
       ERROR_NO_UNICODE_TRANSLATION},
      {"narrow buffer too small", [&] { return WideCharToMultiByte(932, 0, u"\u6F22", 1, b, 1, nullptr, nullptr); },
       ERROR_INSUFFICIENT_BUFFER},
  };
  for (const auto& c : cases) {
    // Cleared first, so an error left by the row before can't pass for this one's.
    SetLastError(0);
    EXPECT_EQ(c.call(), 0) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // Without the strict flag, bad input is replaced and the call succeeds.
  EXPECT_EQ(mb(CP_UTF8, 0, "a\xC3", 2), 2);
  // The cut sequence becomes a single U+FFFD after the "a", which makes the 2 units counted above.
  EXPECT_EQ(w[1], 0xFFFD);
  EXPECT_EQ(mb(932, 0, "a\x81", 2), 2);
  // Code page 932 has a replacement of its own for a lone lead byte, the katakana middle dot
  // U+30FB.
  EXPECT_EQ(w[1], 0x30FB);
}

// Starts from the defaults of a machine without settings, then switches it to 932 and looks at
// lead bytes through the machine's page, a named page and CPINFO.
TEST(CodePage, MachineCodePagesAndLeadBytes) {
  TempMachine m;
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(GetOEMCP(), 437u);
  EXPECT_FALSE(IsDBCSLeadByte(0x81));
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  EXPECT_EQ(GetACP(), 932u);
  // Only "acp" was set, yet the OEM page follows it from 437 to 932.
  EXPECT_EQ(GetOEMCP(), 932u);
  EXPECT_TRUE(IsDBCSLeadByte(0x81));

  // The 932 rows stand on both sides of its range edges, 0x81 to 0x9F and 0xE0 to 0xFC; the bytes
  // between, such as 0xB1, are single-byte katakana. UTF-8 has no lead bytes in this sense, even
  // for 0xC3, which opens a two-byte sequence.
  const struct {
    UINT cp;
    BYTE b;
    BOOL lead;
  } cases[] = {
      {932, 0x80, FALSE}, {932, 0x81, TRUE}, {932, 0x9F, TRUE}, {932, 0xA0, FALSE}, {932, 0xB1, FALSE},
      {932, 0xDF, FALSE}, {932, 0xE0, TRUE}, {932, 0xFC, TRUE}, {932, 0xFD, FALSE}, {932, 0x41, FALSE},
      {1252, 0x81, FALSE}, {CP_UTF8, 0xC3, FALSE}, {936, 0xFE, TRUE},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDBCSLeadByteEx(c.cp, c.b), c.lead) << c.cp << " " << int{c.b};

  CPINFO info;
  ASSERT_TRUE(GetCPInfo(932, &info));
  EXPECT_EQ(info.MaxCharSize, 2u);
  EXPECT_EQ(info.DefaultChar[0], '?');
  // Pairs of first and last lead byte, both inclusive, ended by a pair of zeros.
  const BYTE lead932[] = {0x81, 0x9F, 0xE0, 0xFC, 0, 0};
  EXPECT_EQ(std::memcmp(info.LeadByte, lead932, sizeof lead932), 0);
}

// The ANSI code page comes from the machine settings file and is kept between calls; whatever
// another program does to the file shows once a tick of the coarse clock has passed, with no
// time for the file's times to move on, and a setting this process writes shows at once.
TEST(CodePage, AnsiCodePageFollowsTheSettingsFile) {
  TempMachine m;
  const std::string conf = m.root() + "/machine.conf";
  // The steps run in order on one machine and each starts from the file the one before left, so
  // they can't be reordered freely: the in-place rewrite, for one, needs the file to exist with
  // the same length.
  const struct {
    const char* what;
    std::function<void()> change;
    UINT acp;
    // True for changes made through this process's own setting call, which must show without
    // waiting for a tick.
    bool atOnce;
  } steps[] = {
      {"written by another program", [&] { std::ofstream(conf, std::ios::binary) << "acp=932\n"; }, 932, false},
      {"rewritten in place, same size",
       [&] { std::ofstream(conf, std::ios::binary | std::ios::in | std::ios::out) << "acp=936\n"; }, 936, false},
      {"replaced by rename",
       [&] {
         // The temporary stream closes at the end of the statement, so the new file is complete
         // before it is renamed over the old one.
         std::ofstream(conf + ".new", std::ios::binary) << "acp=949\n";
         std::rename((conf + ".new").c_str(), conf.c_str());
       },
       949, false},
      {"set through the stand-in", [] { WinplatSetMachineSetting("acp", "950"); }, 950, true},
      {"removed", [&] { std::remove(conf.c_str()); }, 1252, false},
      {"machine root made after a call under it",
       [&] {
         const std::string later = m.root() + "/later";
         setenv("WINPLAT_ROOT", later.c_str(), 1);
         // Asked while the root folder doesn't exist yet, so the default is the answer already
         // kept when the folder and its file appear.
         EXPECT_EQ(GetACP(), 1252u);
         std::filesystem::create_directory(later);
         std::ofstream(later + "/machine.conf", std::ios::binary) << "acp=932\n";
       },
       932, false},
      {"set through the stand-in under another root", [] { WinplatSetMachineSetting("acp", "936"); }, 936, true},
  };
  for (const auto& s : steps) {
    // Makes sure an answer is kept before the change; without it a step could pass by reading the
    // file for the first time.
    const UINT before = GetACP();
    ASSERT_EQ(GetACP(), before);  // kept
    s.change();
    if (!s.atOnce) WaitACoarseTick();
    EXPECT_EQ(GetACP(), s.acp) << s.what;
    // 0x81 is a lead byte in 932, 936, 949 and 950 but not in 1252, so this shows that lead-byte
    // queries follow the same change.
    EXPECT_EQ(IsDBCSLeadByte(0x81) != FALSE, s.acp != 1252) << s.what;
  }
  setenv("WINPLAT_ROOT", m.root().c_str(), 1);
}

// Conversions through the ANSI page ask for it per string: while nothing changes, the answer is
// kept and checked against the settings file at most once per tick, not once per query.
TEST(CodePage, AnsiCodePageIsCheckedAtMostOncePerTick) {
  TempMachine m;
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "1252"));
  // Asks once before the counter is read, so the first look at the new setting isn't charged to
  // the loop.
  ASSERT_EQ(GetACP(), 1252u);
  const ULONGLONG checksBefore = WinplatCodePageChecks();
  const int64_t start = CoarseNanoseconds();
  WCHAR w[8];
  char a[8];
  // Two conversions a turn make the 20,000 queries the message speaks of.
  for (int i = 0; i < 10000; ++i) {
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\xE9", 3, w, 8), 3);
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, w, 3, a, sizeof a, nullptr, nullptr), 3);
  }
  const int64_t ticks = CoarseTicksSince(start);
  const ULONGLONG checks = WinplatCodePageChecks() - checksBefore;
  // The one extra check allows for the partial tick at the start: a loop that spans 3 whole ticks
  // may make up to 4 checks.
  EXPECT_LE(checks, static_cast<ULONGLONG>(ticks) + 1) << "20,000 queries over " << ticks << " ticks";

  // Another program changes the page: a tick later the next query answers it.
  { std::ofstream(m.root() + "/machine.conf", std::ios::binary) << "acp=932\n"; }
  WaitACoarseTick();
  // The result tells the pages apart: in 932 the two bytes are one character, U+3042, while 1252
  // would give two.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x82\xA0", 2, w, 8), 1);
  EXPECT_EQ(w[0], 0x3042);
  EXPECT_EQ(GetACP(), 932u);
}

TEST(CodePage, TranslatesCharacterSets) {
  // For a code page or character set the API takes the number itself in the pointer argument, so
  // the value is cast and never pointed to.
  auto src = [](UINT v) { return reinterpret_cast<DWORD*>(static_cast<uintptr_t>(v)); };
  const struct {
    DWORD* src;
    DWORD flags;
    BOOL ok;
    UINT charset, acp;
  } cases[] = {
      {src(1252), TCI_SRCCODEPAGE, TRUE, ANSI_CHARSET, 1252},
      {src(932), TCI_SRCCODEPAGE, TRUE, SHIFTJIS_CHARSET, 932},
      {src(1250), TCI_SRCCODEPAGE, TRUE, EASTEUROPE_CHARSET, 1250},
      {src(SHIFTJIS_CHARSET), TCI_SRCCHARSET, TRUE, SHIFTJIS_CHARSET, 932},
      {src(HANGEUL_CHARSET), TCI_SRCCHARSET, TRUE, HANGEUL_CHARSET, 949},
      {src(12345), TCI_SRCCODEPAGE, FALSE, 0, 0},
      {src(932), 99, FALSE, 0, 0},
  };
  for (const auto& c : cases) {
    CHARSETINFO cs{};
    EXPECT_EQ(TranslateCharsetInfo(c.src, &cs, c.flags), c.ok) << reinterpret_cast<uintptr_t>(c.src);
    // The refused rows, an unknown code page and an unknown flag, have no output to compare.
    if (!c.ok) continue;
    EXPECT_EQ(cs.ciCharset, c.charset);
    EXPECT_EQ(cs.ciACP, c.acp);
  }
  // Here the argument is a real pointer, unlike in the table above. Bit 17 of the first word alone
  // selects 932, and the same bit must come back in fsCsb.
  DWORD sig[2] = {1u << 17, 0};  // the 932 bit of a font signature
  CHARSETINFO cs{};
  ASSERT_TRUE(TranslateCharsetInfo(sig, &cs, TCI_SRCFONTSIG));
  EXPECT_EQ(cs.ciACP, 932u);
  EXPECT_EQ(cs.fs.fsCsb[0], 1u << 17);
}

}  // namespace
