// The setup programs of the driver INI's "Expand File" section, seen through the platform's start
// record: how each program is started, one after another, and which values start nothing.
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "install/setup_programs.h"
#include "store/paths.h"
#include "ui_test_support.h"

namespace {

// The fake programs' shared view: which ran, in what order, and whether two ever overlapped.
struct Runs {
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  std::vector<std::u16string> order;  // written by one program at a time
};

DWORD SlowProgram(const WINPLAT_PROCESS_START* start, void* cookie) {
  auto* runs = static_cast<Runs*>(cookie);
  if (runs->running.fetch_add(1) != 0) runs->overlapped = true;
  Sleep(30);  // long enough that a start that does not wait would overlap
  std::u16string image = start->imagePath;
  runs->order.push_back(image.substr(image.find_last_of(u'\\') + 1));
  runs->running.fetch_sub(1);
  return 0;
}

class UiSetupProgramsTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    driverIni_ = StoGetDriverIniPath(context_);
    driverDir_ = StoGetDriverDirectory(context_);
    WCHAR system[MAX_PATH] = {};
    StoGetSystemDirectory(system, MAX_PATH, context_);
    systemDir_ = system;
    ASSERT_FALSE(driverIni_.empty());
    ASSERT_EQ(driverDir_.back(), u'\\');
    ASSERT_FALSE(systemDir_.empty());
    WinplatClearProcessStarts();
  }
  void TearDown() override {
    for (const char16_t* name : {u"setup.exe", u"post.exe", u"x.exe", u"later.exe"}) WinplatUnregisterFakeProgram(name);
    WinplatClearProcessStarts();
    CfgDestroyContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }
  void Put(const char16_t* key, const char16_t* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(u"Expand File", key, value, driverIni_.c_str()));
  }
  static void MakeFile(const std::u16string& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(file);
  }
  std::vector<WINPLAT_PROCESS_START> Starts() {
    std::vector<WINPLAT_PROCESS_START> starts(WinplatProcessStartCount());
    for (DWORD i = 0; i < starts.size(); ++i) WinplatReadProcessStart(i, &starts[i]);
    return starts;
  }

  DriverContext* context_ = nullptr;
  std::u16string driverIni_, driverDir_, systemDir_;
  Runs runs_;
};

TEST_F(UiSetupProgramsTest, ProgramsStartHiddenWithAnEmptyCommandLineOneAfterAnother) {
  MakeFile(driverDir_ + u"setup.exe");
  MakeFile(driverDir_ + u"post.exe");
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"setup.exe", SlowProgram, &runs_));
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"post.exe", SlowProgram, &runs_));
  Put(u"SystemDirfiles", u"2");  // only the first of the two keys is there
  Put(u"SystemDir1", u"setup.exe");
  Put(u"DriverDirfiles", u"1");
  Put(u"DriverDir1", u"post.exe");

  EXPECT_EQ(InstRunExpandFilePrograms(context_), 2u);
  EXPECT_FALSE(runs_.overlapped);
  EXPECT_EQ(runs_.order, (std::vector<std::u16string>{u"setup.exe", u"post.exe"}));
  std::vector<WINPLAT_PROCESS_START> starts = Starts();
  ASSERT_EQ(starts.size(), 2u);
  const std::u16string directories[] = {systemDir_, driverDir_};
  const std::u16string images[] = {driverDir_ + u"setup.exe", driverDir_ + u"post.exe"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const WINPLAT_PROCESS_START& s = starts[i];
    EXPECT_EQ(s.error, 0u);
    EXPECT_EQ(std::u16string(s.applicationName), images[i]);
    EXPECT_TRUE(s.commandLineGiven);  // a buffer of ours, writable and empty: never the value
    EXPECT_EQ(s.commandLineLength, 0u);
    EXPECT_EQ(std::u16string(s.currentDirectory), directories[i]);
    EXPECT_FALSE(s.inheritHandles);
    EXPECT_EQ(s.creationFlags, 0u);
    EXPECT_FALSE(s.environmentGiven);
    EXPECT_EQ(s.startup.cb, 104u);
    EXPECT_EQ(s.startup.dwFlags, static_cast<DWORD>(STARTF_USESHOWWINDOW));
    EXPECT_EQ(s.startup.wShowWindow, SW_HIDE);
  }
}

TEST_F(UiSetupProgramsTest, OnlyABareFileNameOfTheDriverDirectoryIsStarted) {
  // Every file a refused value could reach exists and is a registered program, so that only the
  // rule keeps it from running.
  std::u16string parent = driverDir_.substr(0, driverDir_.find_last_of(u'\\', driverDir_.size() - 2) + 1);
  MakeFile(parent + u"x.exe");
  ASSERT_TRUE(CreateDirectoryW((driverDir_ + u"sub").c_str(), nullptr));
  MakeFile(driverDir_ + u"sub\\x.exe");
  MakeFile(u"C:\\x.exe");
  MakeFile(driverDir_ + u"x.exe");
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"x.exe", SlowProgram, &runs_));
  const std::u16string longName(300, u'a');
  struct Case {
    const char16_t* value;
    DWORD started;
  } const cases[] = {
      {u"x.exe", 1},
      {u"..\\x.exe", 0},
      {u"sub\\x.exe", 0},
      {u"sub/x.exe", 0},
      {u"C:\\x.exe", 0},
      {u"C:x.exe", 0},
      {u"\"x.exe \"", 0},  // quoted, so that the blank survives the INI read
      {u"\" x.exe\"", 0},
      {u"..", 0},
      {u".", 0},
      {u"", 0},
      {u"missing.exe", 0},
      {longName.c_str(), 0},
  };
  Put(u"DriverDirfiles", u"1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value, c.value + std::char_traits<char16_t>::length(c.value)).substr(0, 20));
    WinplatClearProcessStarts();
    Put(u"DriverDir1", c.value);
    EXPECT_EQ(InstRunExpandFilePrograms(context_), c.started);
    EXPECT_EQ(WinplatProcessStartCount(), c.started);
  }
  EXPECT_EQ(runs_.order, std::vector<std::u16string>{u"x.exe"});
  for (const char16_t* name : {u"x.exe", u"x.exe ", u"..", u"a\\b", u"C:", u"", u" "}) {
    SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
    EXPECT_EQ(InstIsSetupProgramName(name), name == std::u16string(u"x.exe") ? TRUE : FALSE);
  }
  EXPECT_FALSE(InstIsSetupProgramName(nullptr));
}

TEST_F(UiSetupProgramsTest, AProgramThatCannotStartIsSkipped) {
  MakeFile(driverDir_ + u"broken.exe");  // a file, but no program the machine can run
  MakeFile(driverDir_ + u"later.exe");
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"later.exe", SlowProgram, &runs_));
  // No counts, or counts that are no count (a negative number): nothing is read or started.
  for (const char16_t* count : {static_cast<const char16_t*>(nullptr), u"0", u"-1"}) {
    Put(u"DriverDirfiles", count);
    Put(u"DriverDir1", u"later.exe");
    EXPECT_EQ(InstRunExpandFilePrograms(context_), 0u);
  }
  EXPECT_EQ(WinplatProcessStartCount(), 0u);

  Put(u"DriverDirfiles", u"2");
  Put(u"DriverDir1", u"broken.exe");
  Put(u"DriverDir2", u"later.exe");
  EXPECT_EQ(InstRunExpandFilePrograms(context_), 1u);
  std::vector<WINPLAT_PROCESS_START> starts = Starts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].error, static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
  EXPECT_EQ(starts[1].error, 0u);
  EXPECT_EQ(std::u16string(starts[1].applicationName), driverDir_ + u"later.exe");
  EXPECT_EQ(runs_.order, std::vector<std::u16string>{u"later.exe"});
}

}  // namespace
