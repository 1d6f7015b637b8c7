// Windows paths land under the machine root, case-insensitively, and never above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <ctime>
#include <fstream>
#include <string>

#include <windows.h>

#include "coarse_clock.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

using winplat_testing::TempMachine;

struct PathCase {
  const char16_t* win;
  const char* host;  // relative to the root; null: refused
};

TEST(PathMapping, MapsIntoTheMachineRoot) {
  TempMachine m;
  std::filesystem::create_directories(m.root() + "/C/Windows/System32");
  m.WriteFile("C/Windows/System32/Kept.ini", "");
  const PathCase cases[] = {
      {u"C:\\Windows\\System32\\x.ini", "C/Windows/System32/x.ini"},
      {u"C:\\Windows\\System32\\Kept.ini", "C/Windows/System32/Kept.ini"},  // an existing file as named
      {u"c:\\windows\\SYSTEM32\\KEPT.INI", "C/Windows/System32/Kept.ini"},  // and named in another case
      {u"c:\\WINDOWS\\system32\\X.INI", "C/Windows/System32/X.INI"},  // existing parts keep their case
      {u"C:/Windows//System32/./a/../b", "C/Windows/System32/b"},
      {u"C:\\..\\..\\etc\\passwd", "C/etc/passwd"},  // ".." stops at the drive root
      {u"D:\\data", "D/data"},
      {u"Z:\\etc\\passwd", "Z/etc/passwd"},  // every drive lives under the root, none is the host's
      {u"\\\\server\\share\\f", "UNC/server/share/f"},
      {u"\\\\?\\UNC\\server\\share\\f", "UNC/server/share/f"},  // the long form names the same share
      {u"\\\\?\\C:\\Windows\\a", "C/Windows/a"},
      // Other long forms name devices and objects, never a folder under the current directory.
      {u"\\\\?\\GLOBALROOT\\x", nullptr},
      {u"\\\\?\\UNC", nullptr},
      {u"\\\\?\\UNC\\server", nullptr},
      {u"\\\\?\\x", nullptr},
      {u"C:\\a<b", nullptr},
      {u"C:\\a:b", nullptr},
      {u"C:\\Windows\\dir.\\x.ini. ", "C/Windows/dir/x.ini"},  // trailing dots and blanks go
      {u"C:\\Windows\\\u00DCber\\x", "C/Windows/\xC3\x9C" "ber/x"},
      {u"", nullptr},
  };
  for (const auto& c : cases) {
    std::string got = m.Host(c.win);
    if (c.host)
      EXPECT_EQ(got, m.root() + "/" + c.host) << "case " << (&c - cases);
    else
      EXPECT_EQ(got, "");
  }
}

TEST(PathMapping, HostPathsUnderTheRootNameTheirWindowsPath) {
  TempMachine m;
  std::filesystem::create_directories(m.root() + "/C/Windows");
  struct Case {
    std::string host;
    const char16_t* win;  // null: no Windows path reaches it
  };
  const Case cases[] = {
      {m.root() + "/C/Windows/a.ini", u"C:\\Windows\\a.ini"},
      {m.root() + "/D", u"D:\\"},
      {m.root() + "/UNC/server/share/f", u"\\\\server\\share\\f"},
      {m.root() + "/machine.conf", nullptr},  // the stand-in's own files are not on any drive
      {m.root(), nullptr},
      {"/etc/passwd", nullptr},
      {m.root() + "x/C/a", nullptr},  // a sibling folder whose name starts like the root
  };
  for (const auto& c : cases) {
    WCHAR buf[512];
    DWORD n = WinplatUnmapPath(c.host.c_str(), buf, 512);
    if (c.win) {
      EXPECT_EQ(std::u16string(buf, n), c.win) << c.host;
    } else {
      EXPECT_EQ(n, 0u) << c.host;
    }
  }
}

TEST(MachineSettings, AChangeMadeBehindTheProcessIsSeen) {
  TempMachine m;
  ASSERT_TRUE(WinplatSetMachineSetting("user_name", "alice"));
  WCHAR buf[64];
  DWORD size = 64;
  ASSERT_TRUE(GetUserNameW(buf, &size));
  EXPECT_EQ(std::u16string(buf), u"alice");
  // Another process rewrites the file in place with text of the same size, at once: the settings
  // are checked against the file once per tick of the coarse clock.
  { std::ofstream(m.root() + "/machine.conf", std::ios::binary | std::ios::in | std::ios::out) << "user_name=bobby\n"; }
  winplat_testing::WaitACoarseTick();
  size = 64;
  ASSERT_TRUE(GetUserNameW(buf, &size));
  EXPECT_EQ(std::u16string(buf), u"bobby");
}

TEST(MachineSettings, ACodePageChangeMadeBehindTheProcessIsSeen) {
  TempMachine m;
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "1252"));
  EXPECT_EQ(GetACP(), 1252u);
  // Another process rewrites the setting in place, keeping the file's size, at once: the page is
  // checked against the file once per tick of the coarse clock.
  { std::ofstream(m.root() + "/machine.conf", std::ios::binary | std::ios::in | std::ios::out) << "acp=932\n\n"; }
  winplat_testing::WaitACoarseTick();
  EXPECT_EQ(GetACP(), 932u);
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "1252"));
  EXPECT_EQ(GetACP(), 1252u);
}

}  // namespace
