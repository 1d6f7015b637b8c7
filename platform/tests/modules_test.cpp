/*
 * Exercises the loading, looking up and freeing of libraries in a temporary machine whose C drive
 * is a folder on the host. The tests copy a small fake module to Windows paths there, load it by
 * various names and read back the log of its attach and detach calls, which shows whether and how
 * often its entry point ran. Later tests register fakes that live in this process, with counters
 * in place of the log. The image path, the environment variable and the fake registrations belong
 * to the process and not to the fixture's machine, so they have to be undone after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "temp_machine.h"
#include "winplat/host.h"

namespace {

using winplat_testing::TempMachine;


// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which Install
// turns into a test failure.
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Each test gets its own fixture and so its own machine and event log; a test sees only the events
// of its own loads.
class ModulesTest : public ::testing::Test {
 protected:
  // Both settings outlive the fixture: a changed image path would alter the next test's search
  // order, and the variable left set would make its loads fail.
  void TearDown() override {
    WinplatSetProcessImagePath(nullptr);
    unsetenv("FAKE_MODULE_REFUSE");
  }

  // Installs the fake module under a host path relative to the machine root.
  void Install(const std::string& relPath) {
    // The assertion leaves only Install, not the test that called it, so a module that was not
    // built also shows up as failed loads further down.
    std::string bytes = ReadHostFile(winplat_testing::BuildLibDir() + "/fake_attach_module.so");
    ASSERT_FALSE(bytes.empty()) << "fake module not built";
    machine_.WriteFile(relPath, bytes);
  }

  // One string for each line of the log, oldest first: "attach" with the path the module was
  // loaded under, or "detach".
  std::vector<std::string> Events() const {
    std::vector<std::string> lines;
    std::istringstream in(machine_.ReadFile("module-events.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Takes the length from the returned count and not from a terminator. A null handle asks for the
  // process image.
  std::u16string FileName(HMODULE h) {
    WCHAR buf[MAX_PATH];
    DWORD n = GetModuleFileNameW(h, buf, MAX_PATH);
    return std::u16string(buf, n);
  }

  TempMachine machine_;
};

TEST_F(ModulesTest, BareNameIsFoundInSystemDirectoryWithoutRegardToCase) {
  Install("C/Windows/System32/FakeAtt.dll");
  for (const char16_t* name : {u"FAKEATT", u"fakeatt.dll", u"FakeAtt.DLL"}) {
    SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
    HMODULE h = LoadLibraryW(name);
    ASSERT_NE(h, nullptr) << GetLastError();
    // The path is reported as the file is spelled on disk, whatever case the caller used.
    EXPECT_EQ(FileName(h), u"C:\\Windows\\System32\\FakeAtt.dll");
    auto add = reinterpret_cast<int (*)(int, int)>(GetProcAddress(h, "FakeAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_TRUE(FreeLibrary(h));
  }
  // Each round frees its only reference, so the next load starts from nothing: three rounds give
  // attach and detach three times, six lines in this order.
  std::vector<std::string> cycle = {"attach C:\\Windows\\System32\\FakeAtt.dll", "detach"};
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), cycle.begin(), cycle.end());
  EXPECT_EQ(Events(), expected);
}

TEST_F(ModulesTest, ProcessImageFolderIsSearchedBeforeSystemDirectory) {
  // Both folders hold the module, spelled differently, so the file name reported below tells which
  // copy won.
  Install("C/Windows/System32/FAKEATT.DLL");
  Install("C/Drv/FakeAtt.dll");
  WinplatSetProcessImagePath(u"C:\\Drv\\host.exe");
  HMODULE h = LoadLibraryA("fakeatt.dll");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(FileName(h), u"C:\\Drv\\FakeAtt.dll");
  FreeLibrary(h);
}

TEST_F(ModulesTest, FullWindowsPathIsMappedCaseInsensitively) {
  Install("C/Windows/System32/spool/drivers/x64/3/TV07C450.DLL");
  HMODULE h = LoadLibraryW(u"c:\\windows\\system32\\SPOOL\\Drivers\\x64\\3\\tv07c450.dll");
  ASSERT_NE(h, nullptr) << GetLastError();
  EXPECT_EQ(FileName(h), u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV07C450.DLL");
  // A module loaded by full path is also found by its bare name, without extension, and this
  // lookup takes no reference: the single FreeLibrary below balances the load.
  EXPECT_EQ(GetModuleHandleW(u"TV07C450"), h);
  FreeLibrary(h);
}

TEST_F(ModulesTest, MissingOrUnusableFilesFailWithWindowsCodes) {
  machine_.WriteFile("C/Windows/System32/NOTELF.DLL", "MZ\x90\x00 not an ELF object");
  // A missing file and a missing folder give the same code. A file that exists but is no loadable
  // object gets a different one, and an empty or null name is refused as a bad argument.
  const struct {
    const char16_t* name;
    DWORD error;
  } cases[] = {
      {u"NOPE.DLL", ERROR_MOD_NOT_FOUND},
      {u"C:\\Windows\\System32\\nope.dll", ERROR_MOD_NOT_FOUND},
      {u"C:\\NoSuchDir\\x.dll", ERROR_MOD_NOT_FOUND},
      {u"NOTELF", ERROR_BAD_EXE_FORMAT},
      {u"", ERROR_INVALID_PARAMETER},
      {nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(c.name), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST_F(ModulesTest, SecondLoadCountsAReferenceAndLastFreeDetaches) {
  Install("C/Windows/System32/FakeAtt.dll");
  HMODULE a = LoadLibraryW(u"FakeAtt.dll");
  HMODULE b = LoadLibraryW(u"C:\\Windows\\System32\\FAKEATT.DLL");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  // A bare name and a full path in other case lead to the same file, so the second load adds a
  // reference and does not attach again.
  EXPECT_EQ(WinplatModuleRefCount(a), 2u);
  EXPECT_EQ(GetModuleHandleW(u"fakeatt"), a);
  // Through a link to its folder it is the same file, so the same module.
  ASSERT_EQ(symlink((machine_.root() + "/C/Windows/System32").c_str(), (machine_.root() + "/C/linked").c_str()), 0);
  HMODULE c = LoadLibraryW(u"C:\\linked\\FakeAtt.dll");
  EXPECT_EQ(c, a);
  EXPECT_EQ(WinplatModuleRefCount(a), 3u);
  EXPECT_TRUE(FreeLibrary(c));

  EXPECT_TRUE(FreeLibrary(a));
  // One of three references is left after two frees, so the log still holds just the attach line.
  EXPECT_EQ(Events().size(), 1u) << "detached while a reference is held";
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_EQ(Events().back(), "detach");
  // The handle value is used here only as a key to look up; an unknown one counts 0 references.
  EXPECT_EQ(WinplatModuleRefCount(a), 0u);

  // The handle is dead now: nothing accepts it, nothing reaches the unloaded object.
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(a));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetProcAddress(a, "FakeAdd"), nullptr);
  EXPECT_EQ(GetModuleHandleW(u"fakeatt"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(ModulesTest, GetModuleHandleExTakesAReferenceUnlessToldNotTo) {
  Install("C/Windows/System32/FakeAtt.dll");
  HMODULE h = LoadLibraryW(u"FakeAtt");
  ASSERT_NE(h, nullptr);
  HMODULE got = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(0, u"fakeatt.dll", &got));
  EXPECT_EQ(got, h);
  EXPECT_EQ(WinplatModuleRefCount(h), 2u);
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, u"fakeatt.dll", &got));
  EXPECT_EQ(WinplatModuleRefCount(h), 2u);
  // The variable still holds h from the call before, so a null here proves that the failing call
  // clears it.
  EXPECT_FALSE(GetModuleHandleExW(0, u"other.dll", &got));
  EXPECT_EQ(got, nullptr);
  // Two references to give back: one from LoadLibraryW and one from the first GetModuleHandleExW.
  // The call with the unchanged flag added none.
  FreeLibrary(h);
  FreeLibrary(h);
  EXPECT_EQ(Events().back(), "detach");
}

TEST_F(ModulesTest, DataFileLoadRunsNoCodeAndExportsNothing) {
  Install("C/Windows/System32/FakeAtt.dll");
  // Not an object file at all: a data load must accept any bytes, where an ordinary load would
  // fail with ERROR_BAD_EXE_FORMAT.
  machine_.WriteFile("C/Windows/System32/Texts.dll", "resource bytes, not an object file");
  for (const char16_t* name : {u"FakeAtt.dll", u"Texts.dll"}) {
    HMODULE h = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(h, nullptr) << GetLastError();
    EXPECT_EQ(GetProcAddress(h, "FakeAdd"), nullptr);
    EXPECT_EQ(GetModuleHandleW(name), nullptr) << "a data file is not a loaded library";
    EXPECT_TRUE(FreeLibrary(h));
  }
  EXPECT_TRUE(Events().empty()) << "the entry point ran";
}

TEST_F(ModulesTest, RefusedAttachUnloadsAndFails) {
  Install("C/Windows/System32/FakeAtt.dll");
  setenv("FAKE_MODULE_REFUSE", "1", 1);
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(u"FakeAtt"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  // The entry point is called for detach even after it refused to attach, and the module is gone
  // afterwards.
  EXPECT_EQ(Events(), (std::vector<std::string>{"attach C:\\Windows\\System32\\FakeAtt.dll", "detach"}));
  EXPECT_EQ(GetModuleHandleW(u"FakeAtt"), nullptr);

  // The same file loads once the refusal is lifted, so the failed attempt left no entry that
  // blocks a later one.
  unsetenv("FAKE_MODULE_REFUSE");
  HMODULE h = LoadLibraryW(u"FakeAtt");
  ASSERT_NE(h, nullptr);
  FreeLibrary(h);
}

TEST_F(ModulesTest, GetProcAddressFindsOnlyTheModulesOwnExports) {
  Install("C/Windows/System32/FakeAtt.dll");
  HMODULE h = LoadLibraryW(u"FakeAtt");
  ASSERT_NE(h, nullptr);
  // Export names are matched with case, so "fakeadd" does not find FakeAdd. A symbol that the
  // module merely links to must not be found through it either, though a plain dlsym on its handle
  // would search the dependencies too.
  const char* missing[] = {"NoSuchExport", "fakeadd", "GetLastError" /* of a library it links */, ""};
  for (const char* name : missing) {
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(h, name), nullptr) << name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND)) << name;
  }
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCEA(1)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  // A value that is no module's handle gives the error for a missing module, not the one for a
  // missing export.
  EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(0x1234), "FakeAdd"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

  // The module finds its own handle from an address inside it.
  auto self = reinterpret_cast<HMODULE (*)()>(GetProcAddress(h, "FakeSelfHandle"));
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self(), h);
  FreeLibrary(h);
}

TEST_F(ModulesTest, ModuleFileNameOfProcessImageAndTruncation) {
  EXPECT_EQ(FileName(nullptr), u"C:\\Windows\\System32\\spoolsv.exe");
  EXPECT_EQ(GetModuleHandleW(nullptr), GetModuleHandleW(u"SPOOLSV.EXE"));
  WinplatSetProcessImagePath(u"C:\\Windows\\splwow64.exe");
  EXPECT_EQ(FileName(nullptr), u"C:\\Windows\\splwow64.exe");
  // The image's handle is not null, and the path it reports follows the change made two lines up.
  EXPECT_EQ(FileName(GetModuleHandleW(nullptr)), u"C:\\Windows\\splwow64.exe");

  const std::u16string full = u"C:\\Windows\\splwow64.exe";  // 23 characters
  // The size counts the terminator. With 24 all 23 characters fit; with 23 only 22 fit beside the
  // terminator, and the answer is then the buffer's size, 23 again. So the answer alone cannot
  // tell a full name from a cut one, and the last error decides.
  const struct {
    DWORD size;
    DWORD answer;
    std::u16string text;
    DWORD error;
  } cases[] = {
      {24, 23, full, 0},
      {23, 23, full.substr(0, 22), ERROR_INSUFFICIENT_BUFFER},
      {2, 2, u"C", ERROR_INSUFFICIENT_BUFFER},
      {1, 1, u"", ERROR_INSUFFICIENT_BUFFER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // Larger than any size in the table and filled with a marker, so that the character just after
    // the stated size shows an overrun.
    std::u16string buf(40, u'#');
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(nullptr, buf.data(), c.size), c.answer);
    // Reading up to the terminator also proves that a truncated name is terminated; without one
    // the markers would follow.
    EXPECT_EQ(std::u16string(buf.c_str()), c.text);
    EXPECT_EQ(buf[c.size], u'#') << "wrote past the buffer";
    EXPECT_EQ(GetLastError(), c.error);

    std::string narrow(40, '#');
    EXPECT_EQ(GetModuleFileNameA(nullptr, narrow.data(), c.size), c.answer);
    EXPECT_EQ(std::string(narrow.c_str()), std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(narrow[c.size], '#');
  }
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(0x5678), nullptr, 0), 0u);
}

// ---- In-process fakes ----

int g_fakeAttach = 0;
int g_fakeDetach = 0;
// Entry point for registered fakes. It counts in globals that keep their values between tests, so
// a test sets them to 0 before it loads.
BOOL WINAPI FakeMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) ++g_fakeAttach;
  if (reason == DLL_PROCESS_DETACH) ++g_fakeDetach;
  return TRUE;
}
// Serves as the target of several export names. Only InitQuery is called through it, with 4 giving
// 40; for the others it is enough that an address is there.
LONG WINAPI FakeSheet(int x) { return x * 10; }

FARPROC Proc(void* f) { return reinterpret_cast<FARPROC>(f); }

TEST_F(ModulesTest, RegisteredFakeIsFoundBeforeTheFileSystem) {
  Install("C/Windows/System32/tv4man64.dll");  // a real file of the same name loses
  // The entry named DllMain is also the fake's entry point: the load below raises g_fakeAttach
  // through it.
  const WinplatFakeExport exports[] = {{"InitQuery", Proc(reinterpret_cast<void*>(&FakeSheet))},
                                       {"DllMain", Proc(reinterpret_cast<void*>(&FakeMain))}};
  ASSERT_TRUE(WinplatRegisterFakeModule(u"TV4MAN64", exports, 2));
  g_fakeAttach = g_fakeDetach = 0;

  HMODULE a = LoadLibraryA("tv4man64.dll");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(g_fakeAttach, 1);
  EXPECT_EQ(FileName(a), u"C:\\Windows\\System32\\tv4man64.dll");
  auto query = reinterpret_cast<LONG (*)(int)>(GetProcAddress(a, "InitQuery"));
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query(4), 40);
  EXPECT_EQ(GetProcAddress(a, "Other"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  // The same handle again, now with two references, so the first free must not detach and the
  // second must.
  EXPECT_EQ(LoadLibraryW(u"Tv4Man64.DLL"), a);
  FreeLibrary(a);
  EXPECT_EQ(g_fakeDetach, 0);
  FreeLibrary(a);
  EXPECT_EQ(g_fakeDetach, 1);
  EXPECT_TRUE(Events().empty()) << "the file on disk was loaded";

  // A bare registration also answers a load by any path ending in that name.
  HMODULE b = LoadLibraryW(u"C:\\Some\\Driver\\Dir\\tv4man64.dll");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(FileName(b), u"C:\\Some\\Driver\\Dir\\tv4man64.dll");
  FreeLibrary(b);

  // Registered without extension in capitals and removed as a file name in small letters: both
  // spellings mean the same module.
  ASSERT_TRUE(WinplatUnregisterFakeModule(u"tv4man64.dll"));
  HMODULE c = LoadLibraryW(u"tv4man64.dll");
  ASSERT_NE(c, nullptr);  // now the installed file
  // The single event is the attach of the file on disk, which the fake had hidden until now.
  EXPECT_EQ(Events().size(), 1u);
  FreeLibrary(c);
}

// Plants copies where the search would look first, one in the image's folder and one in the system
// directory. Neither may be loaded, by bare name or by full path.
TEST_F(ModulesTest, SystemLibrariesAreTheStandInItselfAndCannotBePlanted) {
  Install("C/Drv/kernel32.dll");
  Install("C/Windows/System32/userenv.dll");
  WinplatSetProcessImagePath(u"C:\\Drv\\host.exe");

  HMODULE k = GetModuleHandleW(u"KERNEL32");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(LoadLibraryW(u"kernel32.dll"), k);
  EXPECT_EQ(LoadLibraryW(u"C:\\Windows\\System32\\Kernel32.DLL"), k);
  EXPECT_EQ(FileName(k), u"C:\\Windows\\System32\\kernel32.dll");
  EXPECT_NE(GetProcAddress(k, "GetLastError"), nullptr);
  EXPECT_EQ(GetProcAddress(k, "WinplatMapPath"), nullptr) << "host controls are not system exports";

  HMODULE u = LoadLibraryA("userenv.dll");
  ASSERT_NE(u, nullptr);
  // Each system library has its own handle and file name, yet an export asked of either can be the
  // same function in this process, as GetLastError shows below.
  EXPECT_NE(u, k);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(u, "GetLastError")), reinterpret_cast<void*>(&GetLastError));
  // One load but two frees, both successful: extra frees do not unload a system library.
  EXPECT_TRUE(FreeLibrary(u));
  EXPECT_TRUE(FreeLibrary(u));
  EXPECT_EQ(FileName(u), u"C:\\Windows\\System32\\userenv.dll") << "a system library stays loaded";
  EXPECT_TRUE(Events().empty()) << "a planted file was loaded";

  // A test may still replace one with a fake.
  const WinplatFakeExport exports[] = {{"GetUserProfileDirectoryW", Proc(reinterpret_cast<void*>(&FakeSheet))}};
  ASSERT_TRUE(WinplatRegisterFakeModule(u"userenv.dll", exports, 1));
  HMODULE f = LoadLibraryW(u"userenv.dll");
  EXPECT_NE(f, u);
  // The fake offers its listed exports alone; nothing falls through to the library it replaces.
  EXPECT_EQ(GetProcAddress(f, "GetLastError"), nullptr);
  FreeLibrary(f);
  // TearDown does not remove registrations, so the test does it itself.
  WinplatUnregisterFakeModule(u"userenv.dll");
}

// The counterpart of a bare registration, which answers for any folder: given with a path, the
// fake answers that path without regard to case, and neither the bare name nor the same name in
// another folder.
TEST_F(ModulesTest, FakeRegisteredByPathAnswersOnlyThatPath) {
  const WinplatFakeExport exports[] = {{"JCGetInterface", Proc(reinterpret_cast<void*>(&FakeSheet))}};
  ASSERT_TRUE(WinplatRegisterFakeModule(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\ZORJC64.DLL", exports, 1));
  HMODULE h = LoadLibraryW(u"c:\\windows\\system32\\spool\\drivers\\x64\\3\\zorjc64.dll");
  EXPECT_NE(h, nullptr);
  EXPECT_NE(GetProcAddress(h, "JCGetInterface"), nullptr);
  FreeLibrary(h);
  EXPECT_EQ(LoadLibraryW(u"ZORJC64.DLL"), nullptr);
  EXPECT_EQ(LoadLibraryW(u"C:\\Other\\ZORJC64.DLL"), nullptr);
  WinplatUnregisterFakeModule(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\ZORJC64.DLL");
}

}  // namespace
