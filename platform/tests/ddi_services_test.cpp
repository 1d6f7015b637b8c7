// Engine helpers and the small services beside them: MulDiv, the environment block, code pages,
// local time and the colour-management handles.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "temp_machine.h"
#include "winplat/ddi_host.h"
#include "winplat/host.h"
#include "winplat/mscms.h"
#include <windows.h>

namespace {

using winplat_testing::TempMachine;

// The product has to be held in more than 32 bits before the division: INT_MAX * INT_MAX / INT_MAX
// comes back as INT_MAX although the product alone overflows an INT. A quotient that does not fit
// gives -1, and so does a zero divisor, so a caller cannot tell either from a true result of -1.
// Rounding works on the magnitude: 7 * 2 / 4 is 3.5 and gives 4, while 1 * 1 / 3 gives 0.
TEST(DdiServices, MulDivRoundsLikeWindows) {
  struct Case {
    INT a, b, c, want;
  } cases[] = {
      {10, 10, 3, 33},           {10, 10, 6, 17},   // 16.67 rounds up
      {5, 1, 2, 3},              {-5, 1, 2, -3},    // halves go away from zero
      {5, -1, 2, -3},            {-5, -1, -2, -3},
      {7, 2, 4, 4},              {1, 1, 3, 0},
      {INT_MAX, 2, 2, INT_MAX},  {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, 2, 1, -1},       // overflow
      {INT_MIN, 1, 1, INT_MIN},  {INT_MIN, -1, 1, -1},  // -INT_MIN does not fit
      {123, 456, 0, -1},         // zero divisor
      {0, 999, -7, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << " * " << c.b << " / " << c.c;
}

TEST(DdiServices, PathChangeStaysInsideTheStandInBlock) {
  const char* hostPathBefore = std::getenv("PATH");
  // Copied into a string at once, because the pointer from getenv may not stay valid once the
  // environment changes.
  const std::string saved = hostPathBefore ? hostPathBefore : "";
  WCHAR buf[8192];
  DWORD n = GetEnvironmentVariableW(u"PATH", buf, 8192);
  // A result below the buffer size is the length without the NUL; a larger one would be the size
  // needed, with nothing usable in buf.
  ASSERT_LT(n, 8192u);
  std::u16string path(buf, n);  // absent counts as empty
  path += u";C:\\Drivers\\x64";
  ASSERT_TRUE(SetEnvironmentVariableW(u"Path", path.c_str()));  // names ignore case
  n = GetEnvironmentVariableW(u"path", buf, 8192);
  EXPECT_EQ(std::u16string(buf, n), path);
  const char* hostPathAfter = std::getenv("PATH");
  EXPECT_EQ(std::string(hostPathAfter ? hostPathAfter : ""), saved);

  // Too small a buffer answers the size with the NUL and writes nothing.
  WCHAR small[4] = {u'x', u'x', u'x', u'x'};
  // Four characters and the NUL need five units, so the buffer of four is short by exactly one.
  ASSERT_TRUE(SetEnvironmentVariableW(u"WINPLAT_T", u"abcd"));
  EXPECT_EQ(GetEnvironmentVariableW(u"WINPLAT_T", small, 4), 5u);
  EXPECT_EQ(small[0], u'x');
  EXPECT_EQ(GetEnvironmentVariableW(u"WINPLAT_T", small, 0), 5u);
  // A null value deletes the variable, which the lookup below confirms.
  ASSERT_TRUE(SetEnvironmentVariableW(u"WINPLAT_T", nullptr));
  // Cleared first so that the code checked afterwards can only come from the lookup.
  SetLastError(0);
  EXPECT_EQ(GetEnvironmentVariableW(u"WINPLAT_T", buf, 8192), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
  // An equals sign separates name from value, so it cannot be part of a name; an empty name is
  // refused too.
  EXPECT_FALSE(SetEnvironmentVariableW(u"A=B", u"x"));
  EXPECT_FALSE(SetEnvironmentVariableW(u"", u"x"));
}

// Converts s into at most room bytes and returns just the bytes reported. The buffer is filled
// with 0x7F so a write past the reported count shows, and got starts at 12345 so a call that
// leaves it unset fails the range check. Keep room at 15 or less, since out[got] is read even when
// the output fills the room.
std::string Convert(const std::u16string& s, ULONG room) {
  char out[16];
  std::memset(out, 0x7F, sizeof(out));
  ULONG got = 12345;
  // The source length is in bytes, two for each UTF-16 unit, and leaves out the terminator, so
  // none appears in the output.
  EngUnicodeToMultiByteN(out, room, &got, const_cast<PWSTR>(s.c_str()), static_cast<ULONG>(s.size() * 2));
  EXPECT_LE(got, room);
  EXPECT_EQ(static_cast<unsigned char>(out[got]), 0x7F);  // nothing beyond what it reports
  return std::string(out, got);
}

TEST(DdiServices, UnicodeToAnsiCodePages) {
  TempMachine m;
  struct Case {
    const char* acp;
    std::u16string text;
    ULONG room;
    std::string want;
  } cases[] = {
      {"1252", u"A\u00e9", 8, "A\xE9"},
      {"1252", u"\u6f22", 8, "?"},            // not in the code page
      {"1252", u"\u20ac", 8, "\x80"},         // the euro sign
      {"932", u"\u6f22", 8, "\x8A\xBF"},      // a kanji: two bytes
      {"932", u"A\uff76", 8, "A\xB6"},        // half-width katakana: one byte
      {"932", u"\u00e9", 8, "?"},
      {"932", u"A\u6f22", 2, "A"},            // a double-byte character is never split
  };
  for (const Case& c : cases) {
    // The code page changes between cases within one process, so the conversion has to follow the
    // current setting and not one remembered from an earlier call.
    ASSERT_TRUE(WinplatSetMachineSetting("acp", c.acp));
    USHORT oem = 0, ansi = 0;
    EngGetCurrentCodePage(&oem, &ansi);
    EXPECT_EQ(std::to_string(ansi), c.acp);
    EXPECT_EQ(Convert(c.text, c.room), c.want) << c.acp;
  }
}

TEST(DdiServices, LocalTimeFollowsTheMachineClock) {
  WinplatSetClock(1000);
  ENG_TIME_FIELDS a{}, b{};
  EngQueryLocalTime(&a);
  // The clock counts milliseconds: one hour and 61 seconds make the 3661 seconds expected below.
  WinplatAdvanceClock(3600 * 1000 + 61 * 1000);
  EngQueryLocalTime(&b);
  WinplatReleaseClock();
  SYSTEMTIME dummy;
  (void)dummy;
  const int secA = a.usHour * 3600 + a.usMinute * 60 + a.usSecond;
  const int secB = b.usHour * 3600 + b.usMinute * 60 + b.usSecond;
  // Adding a day before the second remainder covers a run that crosses midnight: from 23:30:00 to
  // 00:31:01 the difference is 1861 - 84600 = -82739, and adding 86400 gives 3661.
  EXPECT_EQ(((secB - secA) % 86400 + 86400) % 86400, 3661);
  EXPECT_GE(a.usYear, 2020);
  EXPECT_LE(a.usWeekday, 6);
}

TEST(DdiServices, ColorProfilesAndTransformsReleaseOnce) {
  // The smallest buffer accepted here: a 128-byte ICC header, all zero but for the signature
  // "acsp" at offset 36.
  std::vector<BYTE> icc(128, 0);
  std::memcpy(icc.data() + 36, "acsp", 4);
  PROFILE prof{PROFILE_MEMBUFFER, icc.data(), static_cast<DWORD>(icc.size())};
  const ULONG before = WinplatColorHandlesLive();
  HPROFILE hp = OpenColorProfileW(&prof, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING);
  ASSERT_NE(hp, nullptr);
  LOGCOLORSPACEW lcs{};
  lcs.lcsSignature = LCS_SIGNATURE;
  lcs.lcsSize = sizeof(lcs);
  HTRANSFORM ht = CreateColorTransformW(&lcs, hp, nullptr, BEST_MODE);
  ASSERT_NE(ht, nullptr);
  // One live handle for the profile and one for the transform.
  EXPECT_EQ(WinplatColorHandlesLive(), before + 2);
  EXPECT_TRUE(DeleteColorTransform(ht));
  EXPECT_FALSE(DeleteColorTransform(ht));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(CloseColorProfile(ht));  // not a profile
  EXPECT_TRUE(CloseColorProfile(hp));
  EXPECT_FALSE(CloseColorProfile(hp));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(CreateColorTransformW(&lcs, hp, nullptr, BEST_MODE), nullptr);  // closed profile
  // The refused calls above must neither create a handle nor lower the count twice, so it ends
  // where it began.
  EXPECT_EQ(WinplatColorHandlesLive(), before);

  // Longer than a header but without the signature, so size alone does not make a profile.
  std::vector<BYTE> junk(200, 0);
  PROFILE bad{PROFILE_MEMBUFFER, junk.data(), static_cast<DWORD>(junk.size())};
  EXPECT_EQ(OpenColorProfileW(&bad, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PROFILE));
  // Forty bytes just include the signature at 36 to 39, so this one is refused for its length.
  PROFILE shortBuf{PROFILE_MEMBUFFER, icc.data(), 40};
  EXPECT_EQ(OpenColorProfileW(&shortBuf, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING), nullptr);
}

}  // namespace
