// Memos of machine-wide files that hot calls consult (the machine settings behind the locale,
// the standard folders behind every file call, registry hives and INI files): answered from memory
// within one tick of the coarse clock, a change by another process seen a tick later, this
// process's own change at once. Settings files learn of another process's writes through the
// stand-in at once too: their writers bump a change count the machine's processes share.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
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

std::string Narrow(const WCHAR* s) {
  std::string out;
  for (; *s; ++s) out += static_cast<char>(*s);
  return out;
}

// A value of HKEY_CURRENT_USER\Software\Memo.
std::string ReadValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Memo", 0, KEY_READ, &key) != ERROR_SUCCESS) return "<missing>";
  WCHAR buf[32] = {};
  DWORD size = sizeof buf - sizeof(WCHAR);
  const LONG rc = RegQueryValueExW(key, u"v", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? Narrow(buf) : "<missing>";
}

bool WriteValue(const std::string& value) {
  const std::u16string wide(value.begin(), value.end());
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Memo", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LONG rc = RegSetValueExW(key, u"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                                 static_cast<DWORD>((wide.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

std::string ReadKeyOf(const WCHAR* file) {
  WCHAR buf[32];
  GetPrivateProfileStringW(u"S", u"k", u"<missing>", buf, 32, file);
  return Narrow(buf);
}

bool WriteKeyTo(const WCHAR* file, const std::string& value) {
  const std::u16string wide(value.begin(), value.end());
  return WritePrivateProfileStringW(u"S", u"k", wide.c_str(), file) != FALSE;
}

constexpr const WCHAR* kIni = u"C:\\Windows\\memo.ini";

std::string ReadKey() { return ReadKeyOf(kIni); }
bool WriteKey(const std::string& value) { return WriteKeyTo(kIni, value); }

// A settings file nobody made yet, read as a driver reads its optional INI: key after key.
constexpr const WCHAR* kAbsentIni = u"C:\\Windows\\absent-memo.ini";

std::string ReadAbsentKey() { return ReadKeyOf(kAbsentIni); }

// "<missing>" removes the file; any other value writes it, making the file when it is missing.
bool WriteOrRemoveAbsentKey(const std::string& value) {
  if (value == "<missing>") return DeleteFileW(kAbsentIni) != FALSE;
  return WriteKeyTo(kAbsentIni, value);
}

// A child process that makes a write through the stand-in at each request: its answer comes back
// well within a tick, so that the parent's next call falls in the tick its memo was checked in,
// where only the shared change count can tell it of the write.
class WriterChild {
 public:
  explicit WriterChild(bool (*write)(const std::string& value)) {
    if (pipe(toChild_) != 0 || pipe(fromChild_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(toChild_[1]);
      close(fromChild_[0]);
      char buf[64];
      ssize_t n;
      while ((n = read(toChild_[0], buf, sizeof buf)) > 0) {
        const char ok = write(std::string(buf, static_cast<size_t>(n))) ? 1 : 0;
        if (::write(fromChild_[1], &ok, 1) != 1) break;
      }
      _exit(0);
    }
    close(toChild_[0]);
    close(fromChild_[1]);
  }
  ~WriterChild() {
    close(toChild_[1]);
    close(fromChild_[0]);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  // The value as the child wrote it, or a note of the failure.
  std::string Write(const std::string& value) {
    char ok = 0;
    if (pid_ <= 0 || ::write(toChild_[1], value.data(), value.size()) != static_cast<ssize_t>(value.size()) ||
        read(fromChild_[0], &ok, 1) != 1 || !ok)
      return "the child's write failed";
    return value;
  }

 private:
  int toChild_[2] = {-1, -1};
  int fromChild_[2] = {-1, -1};
  pid_t pid_ = -1;
};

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
  WriterChild registryWriter(WriteValue);
  WriterChild iniWriter(WriteKey);
  WriterChild absentIniWriter(WriteOrRemoveAbsentKey);
  const struct {
    const char* what;
    ULONGLONG (*checks)();
    std::function<void()> start;
    std::function<std::string()> query;
    std::function<bool()> changeElsewhere;  // in another process
    std::string afterElsewhere;
    // Through the stand-in's calls, a new one each round: the answer the change gives. Made in this
    // process, or for the settings files in a child.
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
      // Behind the stand-in: the hive and its change log removed.
      {"a registry hive", WinplatRegistryChecks, [] { ASSERT_TRUE(WriteValue("start")); }, ReadValue,
       [&] {
         std::filesystem::remove(m.root() + "/.registry/HKCU");
         std::filesystem::remove(m.root() + "/.registry/HKCU.log");
         return true;
       },
       "<missing>", [&](int round) { return registryWriter.Write("kid" + std::to_string(round)); }},
      // A library that is not installed, sought by path as a language library is.
      {"a library that is not there", WinplatModuleSearches,
       [&] {
         std::filesystem::create_directories(m.root() + "/C/memo-lib");
         std::ofstream(m.root() + "/C/memo-lib/source.dll", std::ios::binary) << "data";
       },
       [] {
         HMODULE h = LoadLibraryExW(u"C:\\memo-lib\\absent.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
         if (h) {
           FreeLibrary(h);
           return std::string("found");
         }
         return GetLastError() == ERROR_MOD_NOT_FOUND ? std::string("missing") : "error " + std::to_string(GetLastError());
       },
       [&] { return static_cast<bool>(std::ofstream(m.root() + "/C/memo-lib/absent.dll", std::ios::binary) << "x"); },
       "found",
       [](int round) {
         if (round % 2) return std::string(DeleteFileW(u"C:\\memo-lib\\absent.dll") ? "missing" : "delete failed");
         return std::string(CopyFileW(u"C:\\memo-lib\\source.dll", u"C:\\memo-lib\\absent.dll", FALSE) ? "found"
                                                                                                     : "copy failed");
       }},
      {"an INI file", WinplatProfileChecks, [] { ASSERT_TRUE(WriteKey("start")); }, ReadKey,
       [&] {
         std::ofstream(m.root() + "/C/Windows/memo.ini", std::ios::binary) << "[S]\r\nk=outside\r\n";
         return true;
       },
       "outside", [&](int round) { return iniWriter.Write("kid" + std::to_string(round)); }},
      // Missing at first; then made and removed in turn by another process through the stand-in.
      {"an INI file that is not there", WinplatProfileChecks, [] { DeleteFileW(kAbsentIni); }, ReadAbsentKey,
       [&] {
         std::ofstream(m.root() + "/C/Windows/absent-memo.ini", std::ios::binary) << "[S]\r\nk=outside\r\n";
         return true;
       },
       "outside",
       [&](int round) { return absentIniWriter.Write(round % 2 ? "kid" + std::to_string(round) : "<missing>"); }},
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

namespace {

constexpr const WCHAR* kMemoFile = u"C:\\memo\\f.txt";

bool SetHidden(const std::string& value) {
  return SetFileAttributesW(kMemoFile, value == "hidden" ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL) != FALSE;
}

// Sets the file's last-write time to `value` (a FILETIME as a number) through a handle for its
// attributes alone, which a reader's sharing never keeps out.
bool SetWriteTime(const std::string& value) {
  HANDLE h = CreateFileW(kMemoFile, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const ULONGLONG v = std::stoull(value);
  const FILETIME t{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)};
  const BOOL ok = SetFileTime(h, nullptr, nullptr, &t);
  CloseHandle(h);
  return ok != FALSE;
}

}  // namespace

// A file's attributes and the facts an open handle answers are kept between calls too (the
// folder's attribute record, the open's look at the file); another process's change through the
// stand-in shows at the very next call all the same.
TEST(TickMemos, AttributesAndTimesAnotherProcessSetsShowAtTheNextCall) {
  TempMachine m;
  m.WriteFile("C/memo/f.txt", "x");
  WriterChild attributes(SetHidden);
  WriterChild times(SetWriteTime);
  HANDLE reader = CreateFileW(kMemoFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  auto hidden = [] { return (GetFileAttributesW(kMemoFile) & FILE_ATTRIBUTE_HIDDEN) ? "hidden" : "plain"; };
  auto writeTime = [&] {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(reader, &info)) return std::string("query failed");
    return std::to_string((ULONGLONG(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime);
  };
  for (int round = 0; round < 20; ++round) {
    hidden();  // both are looked at in this tick
    writeTime();
    const std::string state = round % 2 ? "hidden" : "plain";
    EXPECT_EQ(attributes.Write(state), state);
    EXPECT_EQ(hidden(), state) << "round " << round;
    const std::string when = std::to_string(133000000000000000ull + 10000000ull * ULONGLONG(round));
    EXPECT_EQ(times.Write(when), when);
    EXPECT_EQ(writeTime(), when) << "round " << round;
  }
  CloseHandle(reader);
}
