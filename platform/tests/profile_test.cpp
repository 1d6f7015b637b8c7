// Private-profile (INI) files: what is read, what is written (as raw bytes), lists, integers,
// encodings and failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <optional>
#include <string>

#include "coarse_clock.h"
#include "temp_machine.h"
#include "winplat/host.h"
#include <windows.h>

namespace {

using winplat_testing::TempMachine;
using winplat_testing::WaitACoarseTick;

constexpr const char16_t* kIni = u"C:\\cfg\\t.ini";
constexpr const char* kIniHost = "C/cfg/t.ini";

// Bytes in readable form for failure messages: printable ASCII kept, the rest as \xNN.
std::string Show(const std::string& s) {
  std::string out;
  char b[8];
  for (unsigned char c : s) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(b, sizeof b, "\\x%02X", c);
      out += b;
    }
  }
  return out;
}

std::string Utf16Le(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

std::u16string Get(const char16_t* sec, const char16_t* key, const char16_t* def, DWORD size, DWORD* ret,
                   const char16_t* file = kIni) {
  std::u16string buf(size + 2, u'#');
  *ret = GetPrivateProfileStringW(sec, key, def, buf.data(), size, file);
  return buf.substr(0, size);
}

void PrepareFolder(const TempMachine& m) { std::filesystem::create_directories(m.root() + "/C/cfg"); }

TEST(Profile, ReadsValues) {
  const struct {
    const char* file;  // raw bytes of the INI
    const char16_t* section;
    const char16_t* key;
    const char16_t* def;
    DWORD size;
    std::u16string expect;
  } cases[] = {
      {"[Sec]\r\nKey=Value\r\n", u"sEC", u"kEY", u"d", 64, u"Value"},                   // no case
      {"[Sec]\r\n  Key  =  two words  \r\n", u"Sec", u"Key", u"d", 64, u"two words"},   // blanks trimmed
      {"[S]\r\nk=\" padded \"\r\n", u"S", u"k", u"d", 64, u" padded "},                 // one pair of quotes
      {"[S]\r\nk='single'\r\n", u"S", u"k", u"d", 64, u"single"},
      {"[S]\r\nk=\"open\r\n", u"S", u"k", u"d", 64, u"\"open"},                         // unbalanced: kept
      {"[S]\r\nk=a=b\r\n", u"S", u"k", u"d", 64, u"a=b"},
      {"[S]\r\nk=\r\n", u"S", u"k", u"d", 64, u""},                                     // present, empty
      {"[S]\r\nk=1\r\n", u"S", u"missing", u"def  ", 64, u"def"},                       // default, trailing blanks cut
      {"[S]\r\nk=1\r\n", u"T", u"k", nullptr, 64, u""},
      {"[S]\r\nk=abcdef\r\n", u"S", u"k", u"d", 4, u"abc"},                             // cut to size - 1
      {"[S]\r\nk=1\r\n[S]\r\nk=2\r\nonly=3\r\n", u"S", u"k", u"d", 64, u"1"},           // first section wins
      {"[S]\r\nk=1\r\n[S]\r\nk=2\r\nonly=3\r\n", u"S", u"only", u"d", 64, u"d"},
      {"[S]\r\n;k=1\r\nk=2\r\n", u"S", u"k", u"d", 64, u"2"},                           // comments never match
      {"k=0\r\n[S]\r\nk=1", u"S", u"k", u"d", 64, u"1"},                                // no final line break
      {"[S] trailing text\nk=lf\n", u"S", u"k", u"d", 64, u"lf"},
      {"  [ S ]  \r\n\tk\t=\tx\r\n", u"S", u"k", u"d", 64, u"x"},
      {"[S]\r\nk=caf\xE9\r\n", u"S", u"k", u"d", 64, u"caf\u00E9"},                     // ANSI 1252
      {"\xEF\xBB\xBF[S]\r\nk=caf\xC3\xA9\r\n", u"S", u"k", u"d", 64, u"caf\u00E9"},    // UTF-8 with a mark
  };
  for (const auto& c : cases) {
    TempMachine m;
    m.WriteFile(kIniHost, c.file);
    SCOPED_TRACE(Show(c.file));
    DWORD ret = 0;
    std::u16string got = Get(c.section, c.key, c.def, c.size, &ret);
    EXPECT_EQ(ret, c.expect.size());
    EXPECT_EQ(std::u16string(got.c_str()), c.expect);
  }
  TempMachine m;
  m.WriteFile(kIniHost, "\xFF\xFE" + Utf16Le(u"[S]\r\nk=\u6F22\r\n"));  // UTF-16 with a mark
  DWORD ret = 0;
  EXPECT_EQ(std::u16string(Get(u"S", u"k", u"", 64, &ret).c_str()), u"\u6F22");
  // A missing file gives the default and says so.
  EXPECT_EQ(std::u16string(Get(u"S", u"k", u"dflt", 64, &ret, u"C:\\cfg\\none.ini").c_str()), u"dflt");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Profile, ListsNamesAsDoubleNulLists) {
  const char* file = "[A]\r\nx=1\r\n;c=0\r\ny = \"2\"\r\nflag\r\n[b]\r\n[a]\r\nz=3\r\n";
  const struct {
    const char* what;
    std::function<DWORD(LPWSTR, DWORD)> call;
    DWORD size;
    std::u16string expect;  // the buffer up to and including the final NULs
    DWORD ret;
  } cases[] = {
      {"sections", [](LPWSTR b, DWORD n) { return GetPrivateProfileStringW(nullptr, u"x", u"d", b, n, kIni); }, 64,
       std::u16string(u"A\0b\0\0", 5), 4},
      {"section names", [](LPWSTR b, DWORD n) { return GetPrivateProfileSectionNamesW(b, n, kIni); }, 64,
       std::u16string(u"A\0b\0\0", 5), 4},
      {"keys", [](LPWSTR b, DWORD n) { return GetPrivateProfileStringW(u"a", nullptr, u"d", b, n, kIni); }, 64,
       std::u16string(u"x\0y\0flag\0\0", 10), 9},
      {"keys cut", [](LPWSTR b, DWORD n) { return GetPrivateProfileStringW(u"a", nullptr, u"d", b, n, kIni); }, 6,
       std::u16string(u"x\0y\0\0\0", 6), 4},
      {"section lines", [](LPWSTR b, DWORD n) { return GetPrivateProfileSectionW(u"A", b, n, kIni); }, 64,
       std::u16string(u"x=1\0y=\"2\"\0flag\0\0", 16), 15},
      {"section cut", [](LPWSTR b, DWORD n) { return GetPrivateProfileSectionW(u"A", b, n, kIni); }, 7,
       std::u16string(u"x=1\0y\0\0", 7), 5},
      {"missing section", [](LPWSTR b, DWORD n) { return GetPrivateProfileSectionW(u"Q", b, n, kIni); }, 64,
       std::u16string(u"\0\0", 2), 0},
  };
  for (const auto& c : cases) {
    TempMachine m;
    m.WriteFile(kIniHost, file);
    SCOPED_TRACE(c.what);
    std::u16string buf(80, u'#');
    EXPECT_EQ(c.call(buf.data(), c.size), c.ret);
    EXPECT_EQ(buf.substr(0, c.expect.size()), c.expect);
  }
}

TEST(Profile, ReadsLeadingIntegers) {
  const struct {
    const char* value;  // null: key missing
    INT def;
    UINT expect;
  } cases[] = {
      {"42", 7, 42},         {"-5", 7, static_cast<UINT>(-5)}, {"+3", 7, 3},     {"0x1F", 7, 31},
      {"0X1f", 7, 31},       {"12abc", 7, 12},                 {"abc", 7, 0},     {"", 7, 7},
      {nullptr, -1, static_cast<UINT>(-1)},                    {"\"9\"", 7, 9},   {"4294967295", 0, 4294967295u},
  };
  for (const auto& c : cases) {
    TempMachine m;
    m.WriteFile(kIniHost, std::string("[S]\r\n") + (c.value ? std::string("n=") + c.value + "\r\n" : ""));
    EXPECT_EQ(GetPrivateProfileIntW(u"S", u"n", c.def, kIni), c.expect) << (c.value ? c.value : "(missing)");
  }
}

TEST(Profile, WritesExactBytes) {
  using Str = std::optional<std::u16string>;
  const struct {
    const char* what;
    std::optional<std::string> before;  // none: no file
    Str section, key, value;
    BOOL ok;
    std::optional<std::string> after;  // none: no file
  } cases[] = {
      {"new file", std::nullopt, u"S", u"k", u"v", TRUE, "[S]\r\nk=v\r\n"},
      {"key replaced, its spelling kept", "[S]\r\nKey = old\r\n", u"s", u"KEY", u"new", TRUE, "[S]\r\nKey=new\r\n"},
      {"new key at the end of its section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", u"a", u"z", u"3", TRUE,
       "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
      {"new section at the end", "[A]\r\nx=1", u"B", u"y", u"2", TRUE, "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
      {"blanks around the value kept as given", "", u"S", u"k", u" v ", TRUE, "[S]\r\nk= v \r\n"},
      {"key deleted", "[A]\r\nx=1\r\ny=2\r\n", u"A", u"x", std::nullopt, TRUE, "[A]\r\ny=2\r\n"},
      {"section deleted", "[A]\r\nx=1\r\n;c\r\n[B]\r\ny=2\r\n", u"a", std::nullopt, std::nullopt, TRUE,
       "[B]\r\ny=2\r\n"},
      {"deleting nothing keeps the file", "[A]\r\nx=1\r\n", u"A", u"q", std::nullopt, TRUE, "[A]\r\nx=1\r\n"},
      {"the value it has keeps the file", "[A]\r\nx=1\r\n", u"a", u"X", u"1", TRUE, "[A]\r\nx=1\r\n"},
      {"the value it has on a bare break gets the file's", "[A]\r\nx=1\ny=2\r\n", u"A", u"x", u"1", TRUE,
       "[A]\r\nx=1\r\ny=2\r\n"},
      {"the value it has on a last line without a break", "[A]\r\nx=1", u"A", u"x", u"1", TRUE, "[A]\r\nx=1\r\n"},
      {"deleting from no file creates none", std::nullopt, u"A", std::nullopt, std::nullopt, TRUE, std::nullopt},
      {"comments kept", ";top\r\n[A]\r\n; note\r\nx=1\r\n", u"A", u"x", u"2", TRUE, ";top\r\n[A]\r\n; note\r\nx=2\r\n"},
      {"first of two sections written", "[A]\r\nx=1\r\n[A]\r\nx=2\r\n", u"A", u"x", u"9", TRUE,
       "[A]\r\nx=9\r\n[A]\r\nx=2\r\n"},
      {"bare line breaks stay bare", "[A]\nx=1\n", u"A", u"y", u"2", TRUE, "[A]\nx=1\ny=2\n"},
      {"ANSI text", std::nullopt, u"S", u"k", u"caf\u00E9", TRUE, "[S]\r\nk=caf\xE9\r\n"},
      {"untouched lines keep their bytes", "\xEF\xBB\xBF[A]\r\nbad=\xFF\r\n", u"A", u"x", u"\u00E9", TRUE,
       "\xEF\xBB\xBF[A]\r\nbad=\xFF\r\nx=\xC3\xA9\r\n"},
      {"UTF-16 stays UTF-16", "\xFF\xFE" + Utf16Le(u"[A]\r\nx=1\r\n"), u"A", u"y", u"\u6F22", TRUE,
       "\xFF\xFE" + Utf16Le(u"[A]\r\nx=1\r\ny=\u6F22\r\n")},
      {"stray byte ending UTF-16 dropped, not shifting what follows", "\xFF\xFE" + Utf16Le(u"[A]\r\nx=1") + "\x41",
       u"B", u"y", u"2", TRUE, "\xFF\xFE" + Utf16Le(u"[A]\r\nx=1\r\n[B]\r\ny=2\r\n")},
      {"line break in a value refused", "[A]\r\n", u"A", u"x", u"1\r\n[B]", FALSE, "[A]\r\n"},
      {"'=' in a key refused", "[A]\r\n", u"A", u"x=y", u"1", FALSE, "[A]\r\n"},
      {"key starting a comment refused", "[A]\r\n", u"A", u";x", u"1", FALSE, "[A]\r\n"},
      {"']' in a section refused", "[A]\r\n", u"A]B", u"x", u"1", FALSE, "[A]\r\n"},
      {"no section", "[A]\r\n", std::nullopt, u"x", u"1", FALSE, "[A]\r\n"},
      {"flush only", "[A]\r\n", std::nullopt, std::nullopt, std::nullopt, TRUE, "[A]\r\n"},
  };
  auto ptr = [](const Str& s) { return s ? reinterpret_cast<LPCWSTR>(s->c_str()) : nullptr; };
  for (const auto& c : cases) {
    TempMachine m;
    SCOPED_TRACE(c.what);
    PrepareFolder(m);
    if (c.before) m.WriteFile(kIniHost, *c.before);
    EXPECT_EQ(WritePrivateProfileStringW(ptr(c.section), ptr(c.key), ptr(c.value), kIni), c.ok);
    if (!c.ok) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    const bool exists = std::filesystem::exists(m.root() + "/" + kIniHost);
    EXPECT_EQ(exists, c.after.has_value());
    if (c.after && exists) {
      EXPECT_EQ(Show(m.ReadFile(kIniHost)), Show(*c.after));
    }
  }
}

TEST(Profile, WritesWholeSections) {
  const struct {
    const char* what;
    const char* before;
    const char16_t* section;
    std::optional<std::u16string> lines;  // NUL-separated, ended by two NULs
    const char* after;
  } cases[] = {
      {"replaced, separator kept", "[A]\r\nold=1\r\n;c\r\n\r\n[B]\r\n", u"a", std::u16string(u"x = 1\0y=2\0\0", 12),
       "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n"},
      {"name with a bracket refused", "[A]\r\n", u"N[1]", std::u16string(u"k=v\0\0", 5), "[A]\r\n"},
      {"new at the end", "[A]\r\n", u"N", std::u16string(u"k=v\0;note\0\0", 12), "[A]\r\n[N]\r\nk=v\r\n;note\r\n"},
      {"deleted", "[A]\r\nx=1\r\n[B]\r\n", u"A", std::nullopt, "[B]\r\n"},
      {"the lines it has keep the file", "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n", u"A", std::u16string(u"x=1\0y=2\0\0", 10),
       "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n"},
      {"the lines it has and a comment", "[A]\r\nx=1\r\n;c\r\ny=2\r\n", u"A", std::u16string(u"x=1\0y=2\0\0", 10),
       "[A]\r\nx=1\r\ny=2\r\n"},
      {"the lines it has, the last without a break", "[A]\r\nx=1\r\ny=2", u"A", std::u16string(u"x=1\0y=2\0\0", 10),
       "[A]\r\nx=1\r\ny=2\r\n"},
      {"the lines it has in another order", "[A]\r\ny=2\r\nx=1\r\n", u"A", std::u16string(u"x=1\0y=2\0\0", 10),
       "[A]\r\nx=1\r\ny=2\r\n"},
      {"fewer lines", "[A]\r\nx=1\r\ny=2\r\n[B]\r\n", u"A", std::u16string(u"x=1\0\0", 6), "[A]\r\nx=1\r\n[B]\r\n"},
      {"a blank line before its lines", "[A]\r\n\r\nx=1\r\n", u"A", std::u16string(u"x=1\0\0", 6), "[A]\r\nx=1\r\n"},
      {"blanks beside the first '=' only go", "[A]\r\n", u"A",
       std::u16string(u" x =1\0y=\t2 \0z=\0=v\0= w\0a=b = c\0\tb =\0\0", 36),
       "[A]\r\nx=1\r\ny=2\r\nz=\r\n=v\r\n=w\r\na=b = c\r\nb=\r\n"},
  };
  for (const auto& c : cases) {
    TempMachine m;
    SCOPED_TRACE(c.what);
    m.WriteFile(kIniHost, c.before);
    BOOL ok = WritePrivateProfileSectionW(c.section, c.lines ? c.lines->c_str() : nullptr, kIni);
    // A section name with ']' could not be read back; it is refused.
    EXPECT_EQ(ok, std::u16string(c.section).find(u']') == std::u16string::npos);
    EXPECT_EQ(Show(m.ReadFile(kIniHost)), Show(c.after));
  }
}

// A section written with the lines it already holds is judged against the bytes the machine's
// code page gives them; the same text held in another page's bytes is rewritten. The file a write
// leaves is the same either way: these rows pin the bytes, per page and per file encoding.
TEST(Profile, WholeSectionsKeepTheirBytesInTheMachinesCodePage) {
  const struct {
    const char* what;
    const char* acp;  // machine setting, or null for the default
    const char* before;
    const char* after;
  } cases[] = {
      {"double-byte text it holds", "932", "[A]\r\nk=\x82\xa0\r\nn=1\r\n", "[A]\r\nk=\x82\xa0\r\nn=1\r\n"},
      {"the same text in another page's bytes", "932", "[A]\r\nk=\xa4\xa2\r\nn=1\r\n",
       "[A]\r\nk=\x82\xa0\r\nn=1\r\n"},
      {"a text the page cannot hold", nullptr, "[A]\r\nk=\x82\xa0\r\nn=1\r\n", "[A]\r\nk=?\r\nn=1\r\n"},
      {"a UTF-8 file keeps its own encoding", "932", "\xEF\xBB\xBF[A]\r\nk=\xE3\x81\x82\r\nn=1\r\n",
       "\xEF\xBB\xBF[A]\r\nk=\xE3\x81\x82\r\nn=1\r\n"},
      {"a UTF-8 file rewritten", "932", "\xEF\xBB\xBF[A]\r\nk=\x82\xa0\r\nn=1\r\n",
       "\xEF\xBB\xBF[A]\r\nk=\xE3\x81\x82\r\nn=1\r\n"},
  };
  for (const auto& c : cases) {
    TempMachine m;
    SCOPED_TRACE(c.what);
    if (c.acp) {
      ASSERT_TRUE(WinplatSetMachineSetting("acp", c.acp));
    }
    m.WriteFile(kIniHost, c.before);
    ASSERT_TRUE(WritePrivateProfileSectionW(u"A", std::u16string(u"k=\u3042\0n=1\0\0", 8).c_str(), kIni));
    EXPECT_EQ(Show(m.ReadFile(kIniHost)), Show(c.after));
  }
}

TEST(Profile, FailuresAndWhereFilesLive) {
  TempMachine m;
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"v", u"C:\\nowhere\\t.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  m.WriteFile(kIniHost, "[S]\r\nk=1\r\n");
  ASSERT_TRUE(SetFileAttributesW(kIni, FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"2", kIni));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(WritePrivateProfileSectionW(u"S", u"k=3\0", kIni));
  EXPECT_EQ(m.ReadFile(kIniHost), "[S]\r\nk=1\r\n");
  ASSERT_TRUE(SetFileAttributesW(kIni, FILE_ATTRIBUTE_NORMAL));

  // A file held open without write sharing cannot be rewritten; one without read sharing
  // cannot be read.
  HANDLE h = CreateFileW(kIni, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"2", kIni));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  DWORD ret;
  EXPECT_EQ(std::u16string(Get(u"S", u"k", u"d", 8, &ret).c_str()), u"d");
  CloseHandle(h);

  // Mode and attributes survive the rewrite.
  ASSERT_TRUE(SetFileAttributesW(kIni, FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"2", kIni));
  EXPECT_EQ(GetFileAttributesW(kIni), FILE_ATTRIBUTE_HIDDEN);

  // A bare name is a file of the Windows folder.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"w", u"bare.ini"));
  EXPECT_EQ(m.ReadFile("C/Windows/bare.ini"), "[S]\r\nk=w\r\n");
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"k", 5, u"BARE.INI"), 0u);
  EXPECT_EQ(std::u16string(Get(u"s", u"K", u"", 8, &ret, u"bare.ini").c_str()), u"w");
}

TEST(Profile, AnsiCallsUseTheAnsiCodePage) {
  TempMachine m;
  PrepareFolder(m);
  ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "caf\xE9", "C:\\cfg\\a.ini"));
  EXPECT_EQ(m.ReadFile("C/cfg/a.ini"), "[S]\r\nk=caf\xE9\r\n");
  char buf[8];
  EXPECT_EQ(GetPrivateProfileStringA("s", "K", "", buf, sizeof buf, "C:\\cfg\\a.ini"), 4u);
  EXPECT_STREQ(buf, "caf\xE9");
  EXPECT_EQ(GetPrivateProfileIntA("S", "none", 3, "C:\\cfg\\a.ini"), 3u);

  // On a Japanese machine a value is cut between characters, never inside one.
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"j", u"\u6F22\u5B57", u"C:\\cfg\\a.ini"));
  EXPECT_EQ(m.ReadFile("C/cfg/a.ini"), "[S]\r\nk=caf\xE9\r\nj=\x8A\xBF\x8E\x9A\r\n");
  char cut[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(GetPrivateProfileStringA("S", "j", "", cut, sizeof cut, "C:\\cfg\\a.ini"), 2u);
  EXPECT_STREQ(cut, "\x8A\xBF");
}

// A name the ANSI code page cannot hold is written as the page holds it; a later write or read
// under the same name must find that section and key, not add another each time.
TEST(Profile, NamesTheCodePageCannotHoldAreFoundAsTheFileHoldsThem) {
  const struct {
    const char* what;
    const char* acp;     // machine setting, or null for the default (1252)
    const char* before;  // the file's first bytes (a byte-order mark), or null for no file
    const char16_t* section;
    const char16_t* key;
    std::string after;
  } cases[] = {
      {"numero sign in the section", nullptr, nullptr, u"A\u21161", u"k", "[A?1]\r\nk=2\r\nj=3\r\n"},
      {"a Japanese section on a western machine", nullptr, nullptr, u"\u65E5\u672C", u"k", "[??]\r\nk=2\r\nj=3\r\n"},
      {"the same section on a Japanese machine", "932", nullptr, u"\u65E5\u672C", u"k",
       "[\x93\xFA\x96\x7B]\r\nk=2\r\nj=3\r\n"},
      {"a key the page cannot hold", nullptr, nullptr, u"S", u"\u2116", "[S]\r\n?=2\r\nj=3\r\n"},
      {"a UTF-8 file holds the name as it is", nullptr, "\xEF\xBB\xBF", u"A\u21161", u"k",
       "\xEF\xBB\xBF[A\xE2\x84\x96" "1]\r\nk=2\r\nj=3\r\n"},
  };
  for (const auto& c : cases) {
    TempMachine m;
    SCOPED_TRACE(c.what);
    PrepareFolder(m);
    if (c.acp) {
      ASSERT_TRUE(WinplatSetMachineSetting("acp", c.acp));
    }
    if (c.before) m.WriteFile(kIniHost, c.before);
    ASSERT_TRUE(WritePrivateProfileStringW(c.section, c.key, u"1", kIni));
    ASSERT_TRUE(WritePrivateProfileStringW(c.section, c.key, u"2", kIni));
    ASSERT_TRUE(WritePrivateProfileStringW(c.section, u"j", u"3", kIni));
    EXPECT_EQ(Show(m.ReadFile(kIniHost)), Show(c.after));
    DWORD ret = 0;
    EXPECT_EQ(std::u16string(Get(c.section, c.key, u"none", 16, &ret).c_str()), u"2");
    std::u16string lines(32, u'#');
    EXPECT_EQ(GetPrivateProfileSectionW(c.section, lines.data(), 32, kIni), 8u);
  }
}

TEST(Profile, WritersInTwoProcessesLoseNothing) {
  TempMachine m;
  PrepareFolder(m);
  constexpr int kKeys = 40;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  const char16_t* section = child == 0 ? u"Child" : u"Parent";
  bool ok = true;
  for (int i = 0; i < kKeys; ++i) {
    std::u16string key = u"k" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                         std::u16string(1, static_cast<char16_t>(u'0' + i / 26));
    ok = WritePrivateProfileStringW(section, key.c_str(), u"1", kIni) && ok;
  }
  if (child == 0) _exit(ok ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(ok);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  WCHAR keys[4096];
  for (const char16_t* sec : {u"Child", u"Parent"}) {
    DWORD n = GetPrivateProfileStringW(sec, nullptr, u"", keys, 4096, kIni);
    int count = 0;
    for (DWORD i = 0; i < n; ++i) count += keys[i] == 0;
    EXPECT_EQ(count, kKeys) << "section " << (sec[0] == u'C' ? "Child" : "Parent");
  }
}

// The process id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

// A writer killed between writing its temporary file and renaming it leaves the file behind: the
// next write in the folder removes it, and keeps those of writers still running.
TEST(Profile, TheNextWriteRemovesTheTemporaryFilesOfKilledWriters) {
  TempMachine m;
  PrepareFolder(m);
  const std::string dead = std::to_string(EndedProcess()), alive = std::to_string(getpid());
  const std::vector<std::string> leftovers = {"C/cfg/.winplat-new-" + dead + "-abc123",
                                              "C/cfg/.winplat-copy-" + dead + "-def456"};
  const std::string running = "C/cfg/.winplat-new-" + alive + "-ghi789";
  for (const std::string& f : leftovers) m.WriteFile(f, "half");
  m.WriteFile(running, "half");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"v", kIni));
  for (const std::string& f : leftovers) EXPECT_FALSE(std::filesystem::exists(m.root() + "/" + f)) << f;
  EXPECT_TRUE(std::filesystem::exists(m.root() + "/" + running));
}

// The folder's own records (file attributes, security lists) are written to a temporary file and
// renamed too: a writer that ended before its rename leaves its temporary file, which the next
// write in the folder removes like any other writer's.
TEST(Profile, TheNextWriteRemovesTheRecordTemporariesOfEndedWriters) {
  TempMachine m;
  PrepareFolder(m);
  m.WriteFile(kIniHost, "[S]\r\nk=v\r\n");
  const std::string folder = m.root() + "/C/cfg";
  // A folder where each record file should be makes the writer's rename fail: its temporary file
  // stays as a killed writer's would.
  for (const char* record : {".winplat-attributes", ".winplat-security"})
    std::filesystem::create_directory(folder + "/" + record);
  const pid_t child = fork();
  if (child == 0) {
    SetFileAttributesW(kIni, FILE_ATTRIBUTE_HIDDEN);
    BYTE acl[64];
    SECURITY_DESCRIPTOR sd;
    const bool ready = InitializeAcl(reinterpret_cast<PACL>(acl), sizeof acl, ACL_REVISION) &&
                       InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) &&
                       SetSecurityDescriptorDacl(&sd, TRUE, reinterpret_cast<PACL>(acl), FALSE);
    if (ready) SetFileSecurityW(kIni, DACL_SECURITY_INFORMATION, &sd);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  auto sideFiles = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(".winplat-", 0) == 0 && !e.is_directory() && name != ".winplat-attributes" &&
          name != ".winplat-security")
        names.push_back(name);
    }
    return names;
  };
  ASSERT_EQ(sideFiles().size(), 2u) << "each writer left its temporary file";
  for (const char* record : {".winplat-attributes", ".winplat-security"})
    std::filesystem::remove(folder + "/" + record);
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"w", kIni));
  EXPECT_EQ(sideFiles(), std::vector<std::string>{});
}

// The machine settings are replaced the same way: a temporary file its writer did not live to
// rename goes at the next setting written, one of a running writer stays.
TEST(Profile, TheNextMachineSettingRemovesTheTemporariesOfEndedWriters) {
  TempMachine m;
  const std::string dead = m.root() + "/machine.conf.tmp." + std::to_string(EndedProcess());
  // This process writes its own temporary file; its parent runs on.
  const std::string running = m.root() + "/machine.conf.tmp." + std::to_string(getppid());
  std::ofstream(dead) << "half";
  std::ofstream(running) << "half";
  ASSERT_TRUE(WinplatSetMachineSetting("user_name", "ann"));
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(running));
}

// Reads come from a parsed copy while the file stays the same; whatever another writer does to
// the file shows at the next read, even a rewrite of the same size.
// The flush call (no section, key or value) forces the file to the disk and makes the next read
// look at the file's bytes; a parse is made again only when they changed. Settings code flushes
// after every write, also after one that left the file as it was, and then reads the file again.
TEST(Profile, AFlushKeepsTheParseOfAnUnchangedFile) {
  TempMachine m;
  const std::string host = m.root() + "/" + kIniHost;
  auto value = [] {
    WCHAR buf[16];
    GetPrivateProfileStringW(u"S", u"k", u"none", buf, 16, kIni);
    return std::u16string(buf);
  };
  m.WriteFile(kIniHost, "[S]\r\nk=one\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ASSERT_EQ(value(), u"one");
  const ULONGLONG parsed = WinplatProfileParses();
  // A write that leaves the bytes as they are, a section deleted that is not there, flushes.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"one", kIni));
  ASSERT_TRUE(WritePrivateProfileStringW(u"None", nullptr, nullptr, kIni));
  ASSERT_TRUE(WritePrivateProfileStringW(nullptr, nullptr, nullptr, kIni));
  EXPECT_EQ(value(), u"one");
  ASSERT_TRUE(WritePrivateProfileStringW(nullptr, nullptr, nullptr, kIni));
  EXPECT_EQ(value(), u"one");
  EXPECT_EQ(WinplatProfileParses(), parsed) << "an unchanged file was parsed again after a flush";
  // Changed behind the stand-in, within the same size: the flushed copy is not served.
  std::ofstream(host, std::ios::binary | std::ios::in | std::ios::out) << "[S]\r\nk=two\r\n";
  ASSERT_TRUE(WritePrivateProfileStringW(nullptr, nullptr, nullptr, kIni));
  EXPECT_EQ(value(), u"two");
  EXPECT_EQ(WinplatProfileParses(), parsed + 1);
}

TEST(Profile, ParsedFilesFollowEveryChangeMadeBehindThem) {
  TempMachine m;
  const std::string host = m.root() + "/" + kIniHost;
  // File times move in clock ticks: a file is kept parsed only once it is older than that.
  auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); };
  auto value = [] {
    WCHAR buf[16];
    GetPrivateProfileStringW(u"S", u"k", u"none", buf, 16, kIni);
    return std::u16string(buf);
  };
  m.WriteFile(kIniHost, "[S]\r\nk=one\r\n");
  settle();
  ASSERT_EQ(value(), u"one");
  ASSERT_EQ(value(), u"one");

  const struct {
    const char* what;
    std::function<void()> change;
    const char16_t* expected;
    DWORD error;
    // A change behind the stand-in shows once the coarse clock has moved on a tick; one through
    // its calls at the next call.
    bool throughTheCall = false;
  } steps[] = {
      {"rewritten in place, same size",
       [&] { std::ofstream(host, std::ios::binary | std::ios::in | std::ios::out) << "[S]\r\nk=two\r\n"; }, u"two",
       ERROR_SUCCESS},
      {"replaced by rename, same size",
       [&] {
         std::ofstream(host + ".new", std::ios::binary) << "[S]\r\nk=six\r\n";
         std::rename((host + ".new").c_str(), host.c_str());
       },
       u"six", ERROR_SUCCESS},
      {"written through the call", [] { WritePrivateProfileStringW(u"S", u"k", u"ten", kIni); }, u"ten",
       ERROR_SUCCESS, true},
      {"written through a handle opened before the file was parsed",
       [&] {
         const int fd = open(host.c_str(), O_WRONLY | O_CLOEXEC);
         value();
         EXPECT_EQ(pwrite(fd, "two", 3, 7), 3);
         close(fd);
       },
       u"two", ERROR_SUCCESS},
      {"its folder moved away and another put in its place",
       [&] {
         std::filesystem::rename(m.root() + "/C/cfg", m.root() + "/C/cfg.old");
         m.WriteFile(kIniHost, "[S]\r\nk=new\r\n");
       },
       u"new", ERROR_SUCCESS},
      // Kept until the end: while the old folders are there, a watch left on them sees nothing of
      // what happens to the new ones (the next row).
      {"the machine's folder moved away and a copy put in its place",
       [&] {
         std::filesystem::rename(m.root(), m.root() + ".old");
         std::filesystem::copy(m.root() + ".old", m.root(), std::filesystem::copy_options::recursive);
         m.WriteFile(kIniHost, "[S]\r\nk=ten\r\n");
       },
       u"ten", ERROR_SUCCESS},
      {"rewritten in place by another process",
       [&] {
         const pid_t child = fork();
         if (child == 0) {
           std::ofstream(host, std::ios::binary | std::ios::in | std::ios::out) << "[S]\r\nk=one\r\n";
           _exit(0);
         }
         waitpid(child, nullptr, 0);
       },
       u"one", ERROR_SUCCESS},
      // The child starts with the parent's parsed copy; what it does to learn of its own change must
      // not keep the parent from learning of it.
      {"rewritten in place and read by a child process",
       [&] {
         const pid_t child = fork();
         if (child == 0) {
           std::ofstream(host, std::ios::binary | std::ios::in | std::ios::out) << "[S]\r\nk=six\r\n";
           WaitACoarseTick();
           _exit(value() == u"six" ? 0 : 1);
         }
         int status = -1;
         waitpid(child, &status, 0);
         EXPECT_EQ(status, 0) << "the child read its own change";
       },
       u"six", ERROR_SUCCESS},
      {"removed", [&] { std::remove(host.c_str()); }, u"none", ERROR_FILE_NOT_FOUND},
  };
  for (const auto& s : steps) {
    settle();
    value();  // parsed and kept
    s.change();
    if (!s.throughTheCall) WaitACoarseTick();
    EXPECT_EQ(value(), s.expected) << s.what;
    EXPECT_EQ(GetLastError(), s.error) << s.what;
  }
  std::filesystem::remove_all(m.root() + ".old");

  // A file too young for its times to tell a change is kept parsed only while its bytes stay the
  // same: a rewrite of the same size at once shows, and so does a change of the ANSI code page,
  // under which the same bytes read differently.
  m.WriteFile(kIniHost, "[S]\r\nk=one\r\n");
  ASSERT_EQ(value(), u"one");
  ASSERT_EQ(value(), u"one");
  std::ofstream(host, std::ios::binary | std::ios::in | std::ios::out) << "[S]\r\nk=two\r\n";
  WaitACoarseTick();
  EXPECT_EQ(value(), u"two") << "rewritten in place at once, same size";
  m.WriteFile(kIniHost, "[S]\r\nk=\x8A\xBF\r\n");
  settle();
  ASSERT_EQ(value(), u"\u0160\u00BF");
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  EXPECT_EQ(value(), u"\u6F22") << "read again under another code page";
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "1252"));

  // A parsed copy does not excuse a read that sharing forbids.
  m.WriteFile(kIniHost, "[S]\r\nk=one\r\n");
  settle();
  ASSERT_EQ(value(), u"one");
  HANDLE h = CreateFileW(kIni, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(value(), u"none");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(h);
}

}  // namespace
