// Windows paths land under the machine root, case-insensitively, and never above it.
#include <gtest/gtest.h>

#include <filesystem>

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
  const PathCase cases[] = {
      {u"C:\\Windows\\System32\\x.ini", "C/Windows/System32/x.ini"},
      {u"c:\\WINDOWS\\system32\\X.INI", "C/Windows/System32/X.INI"},  // existing parts keep their case
      {u"C:/Windows//System32/./a/../b", "C/Windows/System32/b"},
      {u"C:\\..\\..\\etc\\passwd", "C/etc/passwd"},  // ".." stops at the drive root
      {u"D:\\data", "D/data"},
      {u"\\\\server\\share\\f", "UNC/server/share/f"},
      {u"C:\\a<b", nullptr},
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

}  // namespace
