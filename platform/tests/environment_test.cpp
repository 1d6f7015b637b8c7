/*
 * Checks what programs learn about the machine they run on: Windows version, user and computer
 * names, locale data and environment variables. A test typically creates a TempMachine, changes
 * string settings through WinplatSetMachineSetting, and then asks the Windows functions, whose
 * answers must follow those settings. Larger sets of cases are tables walked by a loop, with
 * SCOPED_TRACE naming the failing case where the values alone would not. The final test creates no
 * TempMachine and compares the variable block with the real environment of the process.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <windows.h>
#include <winspool.h>

#include "temp_machine.h"
#include "winplat/host.h"

namespace {

using winplat_testing::TempMachine;

// Held as text because the settings take strings. A productType of "1" is a workstation and "3" a
// server, matching VER_NT_WORKSTATION and VER_NT_SERVER.
struct Machine {
  const char* version;
  const char* productType;
  const char* terminal;
  const char* servicePack;
};

constexpr Machine kXp = {"5.1.2600", "1", "0", "3"};
constexpr Machine kServer2003 = {"5.2.3790", "3", "1", "2"};
constexpr Machine kVista = {"6.0.6002", "1", "0", "0"};
constexpr Machine kWin10 = {"10.0.19045", "1", "1", "0"};

// Sets all four values every time, so that nothing of the previous machine is left when the
// version test moves on to the next one.
void Configure(const Machine& m) {
  WinplatSetMachineSetting("os_version", m.version);
  WinplatSetMachineSetting("product_type", m.productType);
  WinplatSetMachineSetting("terminal_server", m.terminal);
  WinplatSetMachineSetting("service_pack", m.servicePack);
}

// One question and its answer on each machine. A condition of 0 belongs to a type that typeMask
// does not ask about. The four flags at the end must stay in the order of the machines array,
// because both are read with the same index.
struct Query {
  const char* what;
  DWORD major, minor;
  WORD spMajor;
  DWORD build;
  BYTE productType;
  WORD suite;
  DWORD typeMask;
  BYTE majorCond, minorCond, spCond, buildCond, productCond, suiteCond;
  bool onXp, onServer2003, onVista, onWin10;
};

TEST(VerifyVersionInfo, AnswersAcrossConfiguredMachines) {
  const Query queries[] = {
      {"at least 5.1", 5, 1, 0, 0, 0, 0, VER_MAJORVERSION | VER_MINORVERSION, VER_GREATER_EQUAL, VER_GREATER_EQUAL, 0, 0, 0, 0,
       true, true, true, true},
      {"at least 6.1", 6, 1, 0, 0, 0, 0, VER_MAJORVERSION | VER_MINORVERSION, VER_GREATER_EQUAL, VER_GREATER_EQUAL, 0, 0, 0, 0,
       false, false, false, true},
      {"major above 5", 5, 0, 0, 0, 0, 0, VER_MAJORVERSION, VER_GREATER, 0, 0, 0, 0, 0, false, false, true, true},
      {"at most 5.2", 5, 2, 0, 0, 0, 0, VER_MAJORVERSION | VER_MINORVERSION, VER_LESS_EQUAL, VER_LESS_EQUAL, 0, 0, 0, 0,
       true, true, false, false},
      {"5.2 server", 5, 2, 0, 0, VER_NT_SERVER, 0, VER_MAJORVERSION | VER_MINORVERSION | VER_PRODUCT_TYPE, VER_EQUAL,
       VER_EQUAL, 0, 0, VER_EQUAL, 0, false, true, false, false},
      {"not a workstation", 0, 0, 0, 0, VER_NT_WORKSTATION, 0, VER_PRODUCT_TYPE, 0, 0, 0, 0, VER_GREATER, 0, false, true,
       false, false},
      {"5.1 service pack 2 or later", 5, 1, 2, 0, 0, 0, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
       VER_EQUAL, VER_EQUAL, VER_GREATER_EQUAL, 0, 0, 0, true, false, false, false},
      {"build 19000 or later", 0, 0, 0, 19000, 0, 0, VER_BUILDNUMBER, 0, 0, 0, VER_GREATER_EQUAL, 0, 0, false, false, false,
       true},
      {"terminal server", 0, 0, 0, 0, 0, VER_SUITE_TERMINAL, VER_SUITENAME, 0, 0, 0, 0, 0, VER_AND, false, true, false, true},
      {"terminal and datacenter", 0, 0, 0, 0, 0, VER_SUITE_TERMINAL | VER_SUITE_DATACENTER, VER_SUITENAME, 0, 0, 0, 0, 0,
       VER_AND, false, false, false, false},
      {"terminal or datacenter", 0, 0, 0, 0, 0, VER_SUITE_TERMINAL | VER_SUITE_DATACENTER, VER_SUITENAME, 0, 0, 0, 0, 0,
       VER_OR, false, true, false, true},
  };
  const struct {
    const Machine* machine;
    const char* name;
  } machines[] = {{&kXp, "5.1"}, {&kServer2003, "5.2 server"}, {&kVista, "6.0"}, {&kWin10, "10.0"}};
  TempMachine tm;
  for (size_t mi = 0; mi < 4; ++mi) {
    Configure(*machines[mi].machine);
    for (const auto& q : queries) {
      SCOPED_TRACE(std::string(machines[mi].name) + ": " + q.what);
      OSVERSIONINFOEXW info = {};
      info.dwOSVersionInfoSize = sizeof info;
      info.dwMajorVersion = q.major;
      info.dwMinorVersion = q.minor;
      info.wServicePackMajor = q.spMajor;
      info.dwBuildNumber = q.build;
      info.wProductType = q.productType;
      info.wSuiteMask = q.suite;
      ULONGLONG mask = 0;
      // Each call returns the extended mask and leaves its argument alone, so the result has to be
      // carried from one call to the next.
      mask = VerSetConditionMask(mask, VER_MAJORVERSION, q.majorCond);
      mask = VerSetConditionMask(mask, VER_MINORVERSION, q.minorCond);
      mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, q.spCond);
      mask = VerSetConditionMask(mask, VER_BUILDNUMBER, q.buildCond);
      mask = VerSetConditionMask(mask, VER_PRODUCT_TYPE, q.productCond);
      mask = VerSetConditionMask(mask, VER_SUITENAME, q.suiteCond);
      const bool expected[] = {q.onXp, q.onServer2003, q.onVista, q.onWin10};
      // Reset for each query, so an error left by an earlier refusal cannot pass for this one's.
      SetLastError(0);
      BOOL ok = VerifyVersionInfoW(&info, q.typeMask, mask);
      EXPECT_EQ(ok != 0, expected[mi]);
      if (!ok) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OLD_WIN_VERSION));
      }
    }
  }
}

// An empty type mask and a type without a condition are malformed questions and give
// ERROR_BAD_ARGUMENTS, unlike ERROR_OLD_WIN_VERSION, which means the question was understood and
// the answer is no.
TEST(VerifyVersionInfo, RefusesAQuestionWithoutTypesOrConditions) {
  TempMachine tm;
  OSVERSIONINFOEXW info = {};
  info.dwOSVersionInfoSize = sizeof info;
  info.dwMajorVersion = 5;
  // The mask holds a condition for the major version alone, so asking for the minor version as
  // well leaves that one without a rule.
  ULONGLONG mask = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
  EXPECT_FALSE(VerifyVersionInfoW(&info, 0, mask));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_ARGUMENTS));
  // A type asked for without a condition of its own.
  EXPECT_FALSE(VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION, mask));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_ARGUMENTS));
  EXPECT_FALSE(VerifyVersionInfoW(nullptr, VER_MAJORVERSION, mask));
}

TEST(GetVersionEx, FillsTheRecordItsSizeNames) {
  TempMachine tm;
  Configure(kServer2003);
  OSVERSIONINFOEXW ex = {};
  // The size member tells the function which record it was given, so it must be set before the
  // call; the cast alone says nothing about the longer record.
  ex.dwOSVersionInfoSize = sizeof ex;
  ASSERT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&ex)));
  EXPECT_EQ(ex.dwMajorVersion, 5u);
  EXPECT_EQ(ex.dwMinorVersion, 2u);
  EXPECT_EQ(ex.dwBuildNumber, 3790u);
  EXPECT_EQ(ex.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_EQ(std::u16string(ex.szCSDVersion), u"Service Pack 2");
  EXPECT_EQ(ex.wServicePackMajor, 2);
  EXPECT_EQ(ex.wProductType, VER_NT_SERVER);
  EXPECT_EQ(ex.wSuiteMask, VER_SUITE_TERMINAL);

  // The plain record is filled without touching what lies behind it.
  struct {
    OSVERSIONINFOW info;
    BYTE guard[8];
  } plain;
  // The fill gives the guard bytes a known value. Writing the longer record by mistake would run
  // over them, since they lie directly behind the plain one.
  memset(&plain, 0xAB, sizeof plain);
  plain.info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  ASSERT_TRUE(GetVersionExW(&plain.info));
  EXPECT_EQ(plain.info.dwMajorVersion, 5u);
  EXPECT_EQ(plain.guard[0], 0xAB);

  OSVERSIONINFOA narrow = {};
  narrow.dwOSVersionInfoSize = sizeof narrow;
  ASSERT_TRUE(GetVersionExA(&narrow));
  EXPECT_STREQ(narrow.szCSDVersion, "Service Pack 2");

  OSVERSIONINFOW bad = {};
  // 100 is the size of neither record, so the call is refused.
  bad.dwOSVersionInfoSize = 100;
  EXPECT_FALSE(GetVersionExW(&bad));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

  // A malformed setting falls back to the default machine.
  for (const char* v : {"10", "x.y", "6.1.", "99999999999.0"}) {
    // The four values lack a minor number, are not digits, end in a dot, and exceed 32 bits. For
    // "10" the major number would be 10 in any case; it is build 19045 that shows the default was
    // used. The machine configured above was 5.2, so keeping the earlier version would fail as
    // well.
    WinplatSetMachineSetting("os_version", v);
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 10u) << v;
    EXPECT_EQ(info.dwBuildNumber, 19045u) << v;
  }
}

// The two functions count differently. GetUserNameW includes the terminator on failure and on
// success, 5 for "User" both times. GetComputerNameW asks for 8 for "WINPLAT" but reports 7 once
// it has copied the name.
TEST(Names, UserAndComputerNamesUseTheTwoCallSizeProtocol) {
  TempMachine tm;
  WCHAR buf[32];
  DWORD size = 0;
  EXPECT_FALSE(GetUserNameW(nullptr, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(size, 5u);  // "User" and its terminator
  // size still holds the 5 from the failed call, which is exactly enough.
  ASSERT_TRUE(GetUserNameW(buf, &size));
  EXPECT_EQ(std::u16string(buf), u"User");
  EXPECT_EQ(size, 5u);

  // Settings are UTF-8: C3 BC is one character, so the name has six characters and needs 7 units,
  // not 8.
  WinplatSetMachineSetting("user_name", "J\xC3\xBCrgen");
  size = 3;
  EXPECT_FALSE(GetUserNameW(buf, &size));
  EXPECT_EQ(size, 7u);
  ASSERT_TRUE(GetUserNameW(buf, &size));
  EXPECT_EQ(std::u16string(buf), u"J\u00FCrgen");

  size = 3;
  EXPECT_FALSE(GetComputerNameW(buf, &size));
  // A different code from the ERROR_INSUFFICIENT_BUFFER of the user name, so callers must not
  // share one check for both.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
  EXPECT_EQ(size, 8u);
  ASSERT_TRUE(GetComputerNameW(buf, &size));
  EXPECT_EQ(std::u16string(buf), u"WINPLAT");
  EXPECT_EQ(size, 7u);
}

// 1041 is 0x0411, and the language identifier is the low 16 bits of the locale identifier, so one
// setting answers all four functions.
TEST(Locale, DefaultLocaleComesFromTheMachineSetting) {
  TempMachine tm;
  EXPECT_EQ(GetUserDefaultLCID(), 1033u);
  WinplatSetMachineSetting("lcid", "1041");
  EXPECT_EQ(GetUserDefaultLCID(), 1041u);
  EXPECT_EQ(GetSystemDefaultLCID(), 1041u);
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0411);
  EXPECT_EQ(GetUserDefaultLangID(), 0x0411);
}

// Each answer is asked for twice, first for its size and then for its text, and both calls must
// return the length with the terminator: "1252" gives 5. The entry 0x07 has a primary language and
// no sublanguage, and still has to resolve to a country.
TEST(Locale, InfoTypesForSeveralLocales) {
  TempMachine tm;
  const struct {
    LCID lcid;
    LCTYPE type;
    const char16_t* expected;
  } cases[] = {
      {1033, LOCALE_ICOUNTRY, u"1"},          {1033, LOCALE_SISO639LANGNAME, u"en"},
      {1033, LOCALE_SISO3166CTRYNAME, u"US"}, {1033, LOCALE_IMEASURE, u"1"},
      {1033, LOCALE_IDEFAULTANSICODEPAGE, u"1252"}, {1033, LOCALE_SENGLANGUAGE, u"English"},
      {2057, LOCALE_ICOUNTRY, u"44"},         {2057, LOCALE_IMEASURE, u"0"},
      {1031, LOCALE_ICOUNTRY, u"49"},         {1031, LOCALE_SISO639LANGNAME, u"de"},
      {3082, LOCALE_SENGLANGUAGE, u"Spanish"}, {2058, LOCALE_ICOUNTRY, u"52"},
      {1041, LOCALE_IDEFAULTANSICODEPAGE, u"932"}, {1041, LOCALE_SISO3166CTRYNAME, u"JP"},
      {2052, LOCALE_IDEFAULTANSICODEPAGE, u"936"}, {1028, LOCALE_ICOUNTRY, u"886"},
      {1042, LOCALE_SISO639LANGNAME, u"ko"},  {4105, LOCALE_ICOUNTRY, u"2"},
      {1049, LOCALE_IDEFAULTANSICODEPAGE, u"1251"}, {1033, LOCALE_ILANGUAGE, u"0409"},
      {1036, LOCALE_SNAME, u"fr-FR"},         {0x07, LOCALE_SISO3166CTRYNAME, u"DE"},  // neutral German
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lcid) + " type " + std::to_string(c.type));
    WCHAR buf[32];
    std::u16string want = c.expected;
    // A size of 0 only asks for the length, which is why a null buffer is allowed.
    EXPECT_EQ(GetLocaleInfoW(c.lcid, c.type, nullptr, 0), static_cast<int>(want.size() + 1));
    EXPECT_EQ(GetLocaleInfoW(c.lcid, c.type, buf, 32), static_cast<int>(want.size() + 1));
    EXPECT_EQ(std::u16string(buf), want);
  }
  // LOCALE_USER_DEFAULT must be resolved through the setting: 2058 answers "52", three bytes with
  // the terminator.
  WinplatSetMachineSetting("lcid", "2058");
  char narrow[7];
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, narrow, sizeof narrow), 3);
  EXPECT_STREQ(narrow, "52");
}

TEST(Locale, SizesNumbersAndErrors) {
  TempMachine tm;
  WCHAR buf[8];
  SetLastError(0);
  // "49" needs three units with its terminator, one more than offered.
  EXPECT_EQ(GetLocaleInfoW(1031, LOCALE_ICOUNTRY, buf, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // An unknown locale and a negative size are invalid parameters, while an unknown information
  // type counts as invalid flags.
  EXPECT_EQ(GetLocaleInfoW(0x9999, LOCALE_ICOUNTRY, buf, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetLocaleInfoW(1033, 0x4242, buf, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  EXPECT_EQ(GetLocaleInfoW(1033, LOCALE_ICOUNTRY, buf, -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  DWORD number = 0;
  // With LOCALE_RETURN_NUMBER the buffer receives a DWORD instead of text. Its size is still
  // counted in WCHARs, so four bytes are passed as 2, and the return value is 2 with no terminator
  // added.
  EXPECT_EQ(GetLocaleInfoW(1041, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&number),
                           sizeof number / sizeof(WCHAR)),
            2);
  EXPECT_EQ(number, 932u);
  // The text form of this type is hexadecimal, so "0411" must be read as 0x411 and not as decimal
  // 411.
  EXPECT_EQ(GetLocaleInfoW(1041, LOCALE_ILANGUAGE | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&number), 2), 2);
  EXPECT_EQ(number, 0x411u);
  // A locale name has no numeric form, so the flag is refused for it.
  EXPECT_EQ(GetLocaleInfoW(1041, LOCALE_SNAME | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&number), 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

// Names match without regard to case, and an unknown name stays in the text with its percent
// signs. In "%NOPE%USERNAME%" the second percent sign closes NOPE and cannot also open USERNAME,
// so the whole string comes back unchanged. A lone "100%" has no closing sign and stays as it is
// too.
TEST(EnvironmentVariables, ExpandFollowsTheMachineAndProcessOverrides) {
  TempMachine tm;
  WinplatSetMachineSetting("user_name", "ana");
  const struct {
    const char16_t* src;
    const char16_t* expected;
  } cases[] = {
      {u"%SystemRoot%\\System32", u"C:\\Windows\\System32"},
      {u"%userprofile%\\x.ini", u"C:\\Users\\ana\\x.ini"},
      {u"%APPDATA%", u"C:\\Users\\ana\\AppData\\Roaming"},
      {u"%NOPE%\\a", u"%NOPE%\\a"},
      {u"100%", u"100%"},
      {u"%%", u"%%"},
      {u"%NOPE%USERNAME%", u"%NOPE%USERNAME%"},
      {u"a%USERNAME%b%WINDIR%", u"aanabC:\\Windows"},
  };
  for (const auto& c : cases) {
    std::u16string want = c.expected;
    WCHAR buf[64];
    // Unlike GetEnvironmentVariableW, the count includes the terminator on success.
    EXPECT_EQ(ExpandEnvironmentStringsW(c.src, buf, 64), want.size() + 1);
    EXPECT_EQ(std::u16string(buf), want);
  }
  // Too small: the size comes back and nothing is written.
  WCHAR small[4] = {u'#', u'#', u'#', u'#'};
  // "C:\Windows" has ten characters, and the terminator makes 11.
  EXPECT_EQ(ExpandEnvironmentStringsW(u"%windir%", small, 4), 11u);
  EXPECT_EQ(small[0], u'#');

  ASSERT_TRUE(SetEnvironmentVariableW(u"WenxHome", u"D:\\Wenx"));
  WCHAR buf[64];
  // A variable set by the process expands beside a machine-defined one: 7 + 1 + 10 characters and
  // the terminator give 19.
  EXPECT_EQ(ExpandEnvironmentStringsW(u"%WENXHOME%|%windir%", buf, 64), 19u);
  EXPECT_EQ(std::u16string(buf), u"D:\\Wenx|C:\\Windows");
  // Success returns 7 without the terminator, so a buffer of 7 is one short and the next call asks
  // for 8.
  EXPECT_EQ(GetEnvironmentVariableW(u"wenxhome", buf, 64), 7u);
  EXPECT_EQ(GetEnvironmentVariableW(u"wenxhome", buf, 7), 8u);  // too small: size with terminator
  ASSERT_TRUE(SetEnvironmentVariableW(u"WENXHOME", nullptr));
  EXPECT_EQ(GetEnvironmentVariableW(u"WenxHome", buf, 64), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
  EXPECT_FALSE(SetEnvironmentVariableW(u"A=B", u"x"));
  char narrow[32];
  EXPECT_EQ(ExpandEnvironmentStringsA("%SystemDrive%\\", narrow, sizeof narrow), 4u);
  EXPECT_STREQ(narrow, "C:\\");
}

// The Windows folder follows the machine setting "windows_drive"; the system folder, the temporary
// folder and the spooler's driver folder stay on C:.
TEST(EnvironmentVariables, TheWindowsFolderFollowsItsDrive) {
  // Only a single letter is taken as a drive, and a small one is raised to a capital. The other
  // values are accepted by the setter but read as C:, so the fallback happens when the folder is
  // asked for.
  const struct {
    const char* setting;  // null: not set
    const char16_t* drive;
  } cases[] = {
      {nullptr, u"C:"}, {"D", u"D:"}, {"e", u"E:"}, {"DD", u"C:"}, {"1", u"C:"}, {"", u"C:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "unset");
    // Created inside the loop so that each case works with its own machine.
    TempMachine tm;
    if (c.setting) {
      ASSERT_TRUE(WinplatSetMachineSetting("windows_drive", c.setting));
    }
    const std::u16string drive = c.drive, windows = drive + u"\\Windows";
    WCHAR buf[MAX_PATH];
    // Turns a returned length into the text. Zero means failure, and MAX_PATH or more would be a
    // needed size with no valid text behind it, so both become a marker that equals no expected
    // path.
    auto read = [&buf](UINT n) { return n > 0 && n < MAX_PATH ? std::u16string(buf, n) : std::u16string(u"<failed>"); };
    EXPECT_EQ(read(GetWindowsDirectoryW(buf, MAX_PATH)), windows);
    EXPECT_EQ(read(GetSystemWindowsDirectoryW(buf, MAX_PATH)), windows);
    EXPECT_EQ(read(GetEnvironmentVariableW(u"SystemRoot", buf, MAX_PATH)), windows);
    EXPECT_EQ(read(GetEnvironmentVariableW(u"windir", buf, MAX_PATH)), windows);
    EXPECT_EQ(read(GetEnvironmentVariableW(u"SystemDrive", buf, MAX_PATH)), drive);
    // The 7 counts "\Spool|" and the last 1 the terminator. For drive D: that is 2 + 7 + 10 + 1 =
    // 20.
    EXPECT_EQ(ExpandEnvironmentStringsW(u"%SYSTEMDRIVE%\\Spool|%systemroot%", buf, MAX_PATH),
              drive.size() + 7 + windows.size() + 1);
    EXPECT_EQ(std::u16string(buf), drive + u"\\Spool|" + windows);
    EXPECT_EQ(read(GetSystemDirectoryW(buf, MAX_PATH)), u"C:\\Windows\\System32");
    EXPECT_EQ(read(GetTempPathW(MAX_PATH, buf)), u"C:\\Windows\\Temp\\");
    DWORD need = 0;
    // This function takes the buffer size in bytes, not in characters as the calls above do.
    ASSERT_TRUE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(buf), sizeof buf, &need));
    EXPECT_EQ(std::u16string(buf), u"C:\\Windows\\System32\\spool\\drivers\\x64");
  }
}

// On a Japanese machine the narrow forms carry kanji both ways: the user name comes back in two
// bytes a character, and a narrow source whose second byte is a backslash expands whole.
TEST(EnvironmentVariables, NarrowFormsFollowADoubleByteCodePage) {
  TempMachine tm;
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  ASSERT_TRUE(WinplatSetMachineSetting("user_name", "\u65E5\u672C"));
  char narrow[32];
  DWORD size = sizeof narrow;
  ASSERT_TRUE(GetUserNameA(narrow, &size));
  // Two kanji at two bytes each, and the terminator.
  EXPECT_EQ(size, 5u);
  EXPECT_STREQ(narrow, "\x93\xFA\x96\x7B");
  // The first character is the byte pair 95 5C, whose second byte is also the code of a backslash.
  // Two bytes for it, four for the name and the terminator give 7.
  EXPECT_EQ(ExpandEnvironmentStringsA("\x95\x5C%USERNAME%", narrow, sizeof narrow), 7u);
  EXPECT_STREQ(narrow, "\x95\x5C\x93\xFA\x96\x7B");
}

}  // namespace

namespace {

TEST(EnvironmentVariables, SeededFromTheProcessButChangedOnlyInTheBlock) {
  // The block is a copy of the process's environment taken at first use; HOME is there from start.
  const char* home = getenv("HOME");
  ASSERT_NE(home, nullptr);
  // Kept as a copy so that the later comparison does not depend on the pointer from getenv staying
  // valid.
  const std::string hostHome = home;
  WCHAR buf[512];
  DWORD n = GetEnvironmentVariableW(u"HOME", buf, 512);
  ASSERT_GT(n, 0u);
  // The host value is widened byte by byte, which matches only while HOME is plain ASCII.
  EXPECT_EQ(std::u16string(buf, n), std::u16string(hostHome.begin(), hostHome.end()));
  ASSERT_TRUE(SetEnvironmentVariableW(u"HOME", u"changed"));
  ASSERT_EQ(GetEnvironmentVariableW(u"HOME", buf, 512), 7u);
  EXPECT_EQ(std::u16string(buf), u"changed");
  EXPECT_EQ(std::string(getenv("HOME")), hostHome);
  ASSERT_TRUE(SetEnvironmentVariableW(u"HOME", nullptr));
  // Once deleted, the name must stay absent: the lookup may not fall back to the process's HOME,
  // which still exists.
  EXPECT_EQ(GetEnvironmentVariableW(u"HOME", buf, 512), 0u);
  // Machine-defined variables keep their Windows values whatever the host says.
  setenv("SystemRoot", "/host/root", 1);
  ASSERT_GT(GetEnvironmentVariableW(u"SystemRoot", buf, 512), 0u);
  EXPECT_EQ(std::u16string(buf), u"C:\\Windows");
}

}  // namespace
