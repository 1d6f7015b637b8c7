// Memos of machine-wide files that hot calls consult (the machine settings behind the locale,
// the standard folders behind every file call): answered from memory within one tick of the
// coarse clock, a change by another process seen a tick later, this process's own change at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "coarse_clock.h"
#include "temp_machine.h"
#include "winplat/host.h"
#include <windows.h>

namespace {

using winplat_testing::CoarseNanoseconds;
using winplat_testing::CoarseTicksSince;
using winplat_testing::TempMachine;
using winplat_testing::WaitACoarseTick;

// Runs the change in a child process, as another program on the machine would make it.
void InAnotherProcess(const std::function<bool()>& change) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(change() ? 0 : 1);
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TickMemos, CheckedOncePerTickAndChangesShow) {
  TempMachine m;
  const std::string temp = m.root() + "/C/Windows/Temp";
  const struct {
    const char* what;
    ULONGLONG (*checks)();
    std::function<void()> start;
    std::function<std::string()> query;
    std::function<bool()> changeElsewhere;  // in another process
    std::string afterElsewhere;
    // Through this process's own calls, a new one each round: the answer the change gives.
    std::function<std::string(int round)> changeHere;
  } memos[] = {
      {"the locale's machine setting", WinplatMachineSettingChecks,
       [] { ASSERT_TRUE(WinplatSetMachineSetting("lcid", "1033")); },
       [] { return std::to_string(GetThreadLocale()); },
       [] { return WinplatSetMachineSetting("lcid", "1031") != FALSE; }, "1031",
       [](int round) {
         const char* lcid = round % 2 ? "1036" : "1040";
         return WinplatSetMachineSetting("lcid", lcid) ? std::string(lcid) : "set failed";
       }},
      // A file call makes sure the temporary folder is there before it maps its path.
      {"the standard folders", WinplatStandardFolderChecks, [] {},
       [&] {
         GetFileAttributesW(u"C:\\Windows\\Temp\\absent.txt");
         return std::string(std::filesystem::is_directory(temp) ? "there" : "missing");
       },
       [] { return RemoveDirectoryW(u"C:\\Windows\\Temp") != FALSE; }, "there",
       [](int round) {
         if (round % 2) return std::string(RemoveDirectoryW(u"C:\\Windows\\Temp") ? "there" : "remove failed");
         const std::u16string away = u"C:\\moved-temp-" + std::u16string(1, static_cast<char16_t>(u'a' + round));
         return std::string(MoveFileW(u"C:\\Windows\\Temp", away.c_str()) ? "there" : "move failed");
       }},
  };
  for (const auto& memo : memos) {
    SCOPED_TRACE(memo.what);
    memo.start();
    const std::string first = memo.query();

    // Many queries: at most one check a tick, however many queries the tick sees.
    const ULONGLONG checksBefore = memo.checks();
    const int64_t start = CoarseNanoseconds();
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(memo.query(), first);
    const int64_t ticks = CoarseTicksSince(start);
    const ULONGLONG checks = memo.checks() - checksBefore;
    EXPECT_LE(checks, static_cast<ULONGLONG>(ticks) + 1) << "10,000 queries over " << ticks << " ticks";

    // Another process changes the file: a tick later the next query answers the change.
    InAnotherProcess(memo.changeElsewhere);
    WaitACoarseTick();
    EXPECT_EQ(memo.query(), memo.afterElsewhere);

    // This process changes it: the very next query answers the change, in the same tick or not
    // (most rounds run within one tick).
    for (int round = 0; round < 20; ++round) {
      memo.query();  // the memo is checked in this tick
      const std::string expected = memo.changeHere(round);
      EXPECT_EQ(memo.query(), expected) << "round " << round;
    }
  }
}

}  // namespace
