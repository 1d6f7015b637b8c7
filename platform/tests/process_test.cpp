// Starting programs: a registered fake program runs on its own thread, its process handle is
// waited on and gives its exit code, and every call - failed ones too - is in the start record.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/host.h"

namespace {

using winplat_testing::TempMachine;

// What a fake program saw, and an event it waits for before it ends (null: it ends at once).
struct Seen {
  // Counts finished runs: the program raises it after its wait. It is atomic because the test
  // thread reads it while other threads may write it.
  std::atomic<int> runs{0};
  // Plain strings written on the program's thread, so a test may read them only after a wait on
  // the process handle has succeeded.
  std::u16string commandLine, currentDirectory, image;
  HANDLE release = nullptr;
  DWORD exitCode = 0;
};

// The cookie is the Seen given at registration, so that object must outlive the run. The strings
// are copied before the wait for release, and the value returned becomes the exit code of both
// process and thread.
DWORD RecordingProgram(const WINPLAT_PROCESS_START* start, void* cookie) {
  auto* seen = static_cast<Seen*>(cookie);
  seen->commandLine = start->commandLine;
  seen->currentDirectory = start->currentDirectory;
  seen->image = start->imagePath;
  if (seen->release) WaitForSingleObject(seen->release, INFINITE);
  ++seen->runs;
  return seen->exitCode;
}

// The start record and the registrations live outside the fixture, so it clears the record on both
// sides of a test. Tests can then count starts from zero.
class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { WinplatClearProcessStarts(); }
  void TearDown() override {
    // These names are registered with the address of a Seen local to a test body, already
    // destroyed when TearDown runs. A registration left behind would hand a later start a dangling
    // pointer.
    for (const char16_t* name : {u"setup.exe", u"C:\\Drv\\setup.exe", u"tool.exe"}) WinplatUnregisterFakeProgram(name);
    WinplatClearProcessStarts();
  }
  static STARTUPINFOW Hidden() {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    return si;
  }
  // Records are numbered from 0 in call order, so the newest is at count - 1. With no record, n -
  // 1 would wrap to the largest DWORD, hence the check; the caller then gets a zeroed record.
  WINPLAT_PROCESS_START LastStart() {
    WINPLAT_PROCESS_START s{};
    DWORD n = WinplatProcessStartCount();
    EXPECT_GT(n, 0u);
    if (n) WinplatReadProcessStart(n - 1, &s);
    return s;
  }

  TempMachine machine_;
};

TEST_F(ProcessTest, AStartedProgramRunsUntilItEndsAndGivesItsExitCode) {
  machine_.WriteFile("C/Drv/Setup.exe", "image");
  machine_.WriteFile("C/Work/.keep", "");
  Seen seen;
  seen.exitCode = 42;
  // A manual-reset event, initially unset, holds the program in its wait, so the checks for a
  // running process below don't depend on timing.
  seen.release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The name differs in case from both the file on disk and the path started, so this start also
  // shows that names match without regard to case.
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"SETUP.EXE", RecordingProgram, &seen));

  WCHAR line[8] = u"";  // writable, as Windows asks
  STARTUPINFOW si = Hidden();
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(u"C:\\Drv\\setup.exe", line, nullptr, nullptr, FALSE, 0, nullptr, u"C:\\Work", &si, &pi))
      << GetLastError();
  EXPECT_NE(pi.dwProcessId, 0u);
  EXPECT_NE(pi.dwThreadId, pi.dwProcessId);

  DWORD code = 0;
  // Asking a running process for its code succeeds and gives STILL_ACTIVE; it is not an error.
  ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20), static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(seen.release);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(seen.runs.load(), 1);
  ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_OBJECT_0);  // stays signalled
  EXPECT_EQ(WaitForSingleObject(pi.hThread, INFINITE), WAIT_OBJECT_0);
  ASSERT_TRUE(GetExitCodeThread(pi.hThread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_FALSE(GetExitCodeProcess(pi.hThread, &code));  // a thread is no process
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(CloseHandle(pi.hThread));
  EXPECT_TRUE(CloseHandle(pi.hProcess));
  EXPECT_FALSE(GetExitCodeProcess(pi.hProcess, &code));
  // The program waits on this event, so it is closed only after the process has been seen to end.
  CloseHandle(seen.release);

  EXPECT_EQ(seen.commandLine, u"");
  EXPECT_EQ(seen.currentDirectory, u"C:\\Work");
  // The image path has the spelling the caller used, not the "Setup.exe" the file has on disk.
  EXPECT_EQ(seen.image, u"C:\\Drv\\setup.exe");
  ASSERT_EQ(WinplatProcessStartCount(), 1u);
  WINPLAT_PROCESS_START s = LastStart();
  EXPECT_EQ(s.error, 0u);
  EXPECT_EQ(s.processId, pi.dwProcessId);
  EXPECT_EQ(std::u16string(s.applicationName), u"C:\\Drv\\setup.exe");
  // An empty command line still counts as given; only a null pointer does not, as the failed
  // starts below show.
  EXPECT_TRUE(s.commandLineGiven);
  EXPECT_EQ(s.commandLineLength, 0u);
  EXPECT_FALSE(s.inheritHandles);
  EXPECT_EQ(s.creationFlags, 0u);
  EXPECT_FALSE(s.environmentGiven);
  // The full 64-bit STARTUPINFOW: 64 bytes up to and including dwFlags, 16 for wShowWindow,
  // cbReserved2, padding and lpReserved2, and 24 for three handles.
  EXPECT_EQ(s.startup.cb, 104u);
  EXPECT_EQ(s.startup.dwFlags, static_cast<DWORD>(STARTF_USESHOWWINDOW));
  EXPECT_EQ(s.startup.wShowWindow, SW_HIDE);
}

TEST_F(ProcessTest, FailedStartsAreRecordedAndStartNothing) {
  machine_.WriteFile("C/Drv/setup.exe", "image");
  machine_.WriteFile("C/Drv/other.exe", "image");
  machine_.WriteFile("C/Drv/Folder.exe/.keep", "");
  Seen seen;
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"setup.exe", RecordingProgram, &seen));
  // Folder.exe has a registered program too, so its row fails because the path is a folder and not
  // for want of a fake.
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"folder.exe", RecordingProgram, &seen));
  struct Case {
    const char16_t* image;
    const char16_t* directory;
    DWORD flags;
    DWORD error;
  } const cases[] = {
      {u"C:\\Drv\\missing.exe", nullptr, 0, ERROR_FILE_NOT_FOUND},
      {u"C:\\Nowhere\\setup.exe", nullptr, 0, ERROR_FILE_NOT_FOUND},  // registered, but no file
      {u"C:\\Drv\\other.exe", nullptr, 0, ERROR_BAD_EXE_FORMAT},      // a file no fake plays
      {u"C:\\Drv\\Folder.exe", nullptr, 0, ERROR_ACCESS_DENIED},
      {u"C:\\Drv\\setup.exe", u"C:\\NoSuchFolder", 0, ERROR_DIRECTORY},
      {u"C:\\Drv\\setup.exe", u"C:\\Drv\\other.exe", 0, ERROR_DIRECTORY},
      {u"C:\\Drv\\setup.exe", nullptr, CREATE_SUSPENDED, ERROR_INVALID_PARAMETER},
      {u"", nullptr, 0, ERROR_INVALID_PARAMETER},
  };
  // Also the number of the record each case must have added: SetUp emptied the list and each call
  // adds exactly one, failed or not.
  DWORD index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index);
    STARTUPINFOW si = Hidden();
    PROCESS_INFORMATION pi{};
    // Neighbouring rows can expect the same error, so a code left from the row before would pass
    // unnoticed without this reset.
    SetLastError(0);
    EXPECT_FALSE(CreateProcessW(c.image, nullptr, nullptr, nullptr, FALSE, c.flags, nullptr, c.directory, &si, &pi));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(pi.hProcess, nullptr);
    WINPLAT_PROCESS_START s{};
    ASSERT_TRUE(WinplatReadProcessStart(index++, &s));
    EXPECT_EQ(s.error, c.error);
    EXPECT_EQ(s.processId, 0u);
    EXPECT_EQ(std::u16string(s.applicationName), c.image);
    EXPECT_FALSE(s.commandLineGiven);
  }
  EXPECT_EQ(WinplatProcessStartCount(), index);
  EXPECT_EQ(seen.runs.load(), 0);
  // Missing records are refused.
  PROCESS_INFORMATION pi{};
  // Here the startup record is null while the process information is valid.
  EXPECT_FALSE(CreateProcessW(u"C:\\Drv\\setup.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(ProcessTest, ImageNamesAndRegistrations) {
  machine_.WriteFile("C/Drv/setup.exe", "image");
  machine_.WriteFile("C/Other/setup.exe", "image");
  machine_.WriteFile("C/Tools/tool.exe", "image");
  // Both use the same program function, so the exit code tells which registration was chosen: 1
  // for the full path, 2 for a bare name.
  Seen byPath, byName;
  byPath.exitCode = 1;
  byName.exitCode = 2;
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"setup.exe", RecordingProgram, &byName));
  // Other case and a "." part, yet it must match C:\Drv\setup.exe in the first row: registered
  // paths are compared in normalized form.
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"C:\\DRV\\.\\SETUP.EXE", RecordingProgram, &byPath));
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"tool.exe", RecordingProgram, &byName));
  ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\Tools"));
  struct Case {
    const char16_t* application;
    const char16_t* line;
    DWORD exitCode;
    const char16_t* image;
  } const cases[] = {
      {u"C:\\Drv\\setup.exe", nullptr, 1, u"C:\\Drv\\setup.exe"},      // the path registration first
      {u"C:\\Other\\setup.exe", nullptr, 2, u"C:\\Other\\setup.exe"},  // the bare one anywhere
      {u"tool.exe", nullptr, 2, u"C:\\Tools\\tool.exe"},                // relative: the current directory
      {nullptr, u"tool /x", 2, u"C:\\Tools\\tool.exe"},                 // first token, ".exe" added
      {nullptr, u"\"C:\\Drv\\setup.exe\" a b", 1, u"C:\\Drv\\setup.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.image, c.image + std::char_traits<char16_t>::length(c.image)));
    // CreateProcessW takes a writable command line, so each row gets its own copy. A row without
    // one passes null, and the empty string here is what its record must then hold.
    std::u16string line = c.line ? c.line : u"";
    STARTUPINFOW si = Hidden();
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(c.application, c.line ? line.data() : nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &pi))
        << GetLastError();
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, c.exitCode);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_EQ(std::u16string(LastStart().imagePath), c.image);
    EXPECT_EQ(std::u16string(LastStart().commandLine), line);
  }
  // The current directory belongs to the process, not the fixture, so it is moved off this test's
  // folder.
  SetCurrentDirectoryW(u"C:\\Windows\\System32");
}

TEST_F(ProcessTest, AShortStartupRecordIsReadOnlyAsFarAsItsSize) {
  machine_.WriteFile("C/Drv/setup.exe", "image");
  Seen seen;
  ASSERT_TRUE(WinplatRegisterFakeProgram(u"setup.exe", RecordingProgram, &seen));
  STARTUPINFOW si = Hidden();
  // In the 64-bit layout dwFlags takes bytes 60 to 63 and wShowWindow starts at 64, so the flags
  // are still read and the show value is not.
  si.cb = 64;  // ends before wShowWindow
  // SW_SHOW is not zero, unlike the SW_HIDE set by Hidden(), so the zero expected below proves
  // that the field was not read.
  si.wShowWindow = SW_SHOW;
  WCHAR desktop[] = u"winsta0\\default";
  // lpDesktop lies at byte 16, well inside the 64 given, so it must still reach the record.
  si.lpDesktop = desktop;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(u"C:\\Drv\\setup.exe", nullptr, nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                             nullptr, &si, &pi));
  // The program writes into seen, a local, so it must have ended before this test returns.
  WaitForSingleObject(pi.hProcess, INFINITE);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  WINPLAT_PROCESS_START s = LastStart();
  EXPECT_EQ(s.startup.dwFlags, static_cast<DWORD>(STARTF_USESHOWWINDOW));
  EXPECT_EQ(s.startup.wShowWindow, 0u);
  EXPECT_EQ(std::u16string(s.desktop), u"winsta0\\default");
  EXPECT_TRUE(s.inheritHandles);
  EXPECT_EQ(s.creationFlags, static_cast<DWORD>(CREATE_NO_WINDOW));
}

}  // namespace
