// The hive files after runs of writes: each write formats again only the keys it changed and
// each printer's key lives in a file of its own, and the files must still hold every key and
// value as the tree does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "coarse_clock.h"
#include "temp_machine.h"
#include "winplat/registry.h"

namespace {

using winplat_testing::TempMachine;
using winplat_testing::WaitACoarseTick;

// Reads the hives from their files again, as a freshly started process would: the registry
// drops what it holds when the machine root changes.
void ReloadHives(const TempMachine& m) {
  setenv("WINPLAT_ROOT", (m.root() + "/elsewhere").c_str(), 1);
  for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    DWORD n = 0;
    RegQueryInfoKeyW(hive, nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  }
  setenv("WINPLAT_ROOT", m.root().c_str(), 1);
}

LONG Put(const char16_t* path, const char16_t* name, const std::string& data, HKEY hive = HKEY_CURRENT_USER) {
  HKEY k = nullptr;
  LONG rc = RegCreateKeyExW(hive, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegSetValueExW(k, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(data.data()),
                      static_cast<DWORD>(data.size()));
  RegCloseKey(k);
  return rc;
}

// The value's bytes, or "<missing>".
std::string Read(const char16_t* path, const char16_t* name, HKEY hive = HKEY_CURRENT_USER) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(hive, path, 0, KEY_READ, &k) != ERROR_SUCCESS) return "<missing>";
  BYTE buf[256];
  DWORD size = sizeof buf;
  LONG rc = RegQueryValueExW(k, name, nullptr, nullptr, buf, &size);
  RegCloseKey(k);
  return rc == ERROR_SUCCESS ? std::string(reinterpret_cast<char*>(buf), size) : "<missing>";
}

// A writer killed between writing the hive's temporary file and renaming it leaves the file
// behind: the next write of that hive removes it, and keeps one of a writer still running.
TEST(RegistryStore, TheNextWriteRemovesTheTemporaryFileOfAKilledWriter) {
  TempMachine m;
  ASSERT_EQ(Put(u"Software\\A", u"one", "first", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  const std::string dead = ".registry/HKLM.tmp." + std::to_string(child);
  const std::string running = ".registry/HKLM.tmp." + std::to_string(getppid());
  m.WriteFile(dead, "winplat-registry 1\nK : 0\n");
  m.WriteFile(running, "winplat-registry 1\nK : 0\n");
  ASSERT_EQ(Put(u"Software\\A", u"two", "second", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(m.root() + "/" + dead));
  EXPECT_TRUE(std::filesystem::exists(m.root() + "/" + running));
  EXPECT_EQ(Read(u"Software\\A", u"two", HKEY_LOCAL_MACHINE), "second");
}

TEST(RegistryStore, EveryChangeAndEverythingUnchangedReachTheFile) {
  TempMachine m;
  ASSERT_EQ(Put(u"Software\\A", u"one", "first"), ERROR_SUCCESS);
  ASSERT_EQ(Put(u"Software\\B\\C", u"two", "a longer value"), ERROR_SUCCESS);
  ASSERT_EQ(Put(u"Software\\D", u"keep", "untouched"), ERROR_SUCCESS);
  struct Expect {
    const char16_t* path;
    const char16_t* name;
    std::string data;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<Expect> expected;
  };
  const Step steps[] = {
      {"a value replaced by a shorter one", [] { Put(u"Software\\B\\C", u"two", "short"); },
       {{u"Software\\B\\C", u"two", "short"}, {u"Software\\A", u"one", "first"}}},
      {"a value added beside another", [] { Put(u"Software\\A", u"three", "added"); },
       {{u"Software\\A", u"one", "first"}, {u"Software\\A", u"three", "added"}}},
      {"a value deleted",
       [] {
         HKEY k = nullptr;
         RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\A", 0, KEY_ALL_ACCESS, &k);
         RegDeleteValueW(k, u"one");
         RegCloseKey(k);
       },
       {{u"Software\\A", u"one", "<missing>"}, {u"Software\\A", u"three", "added"}}},
      {"a key deleted and created again",
       [] {
         RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\B\\C");
         Put(u"Software\\B\\C", u"new", "again");
       },
       {{u"Software\\B\\C", u"two", "<missing>"}, {u"Software\\B\\C", u"new", "again"}}},
  };
  // Each change is made once on a tree written before (formatted lines kept) and once on a tree
  // just read from the file.
  for (bool reloadFirst : {false, true}) {
    for (const auto& s : steps) {
      if (reloadFirst) ReloadHives(m);
      s.change();
      ReloadHives(m);
      for (const auto& e : s.expected)
        EXPECT_EQ(Read(e.path, e.name), e.data) << s.what << (reloadFirst ? " after a reload" : "");
      EXPECT_EQ(Read(u"Software\\D", u"keep"), "untouched") << s.what;
    }
    ASSERT_EQ(Put(u"Software\\A", u"one", "first"), ERROR_SUCCESS);
    ASSERT_EQ(Put(u"Software\\B\\C", u"two", "a longer value"), ERROR_SUCCESS);
  }
}

#define PRINTERS u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers"

std::set<std::string> PartFiles(const TempMachine& m) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(m.root() + "/.registry/HKLM.parts", ec))
    names.insert(e.path().filename().string());
  return names;
}

TEST(RegistryStore, APrinterWriteRewritesOnlyThatPrintersFile) {
  TempMachine m;
  ASSERT_EQ(Put(PRINTERS u"\\A\\PrinterDriverData", u"v", "a1", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  ASSERT_EQ(Put(PRINTERS u"\\B\\PrinterDriverData", u"v", "b1", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  ASSERT_EQ(Put(u"SOFTWARE\\Other", u"v", "o1", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  // Writes go to the hive's change log; a flush writes the hive's files.
  ASSERT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  const std::set<std::string> before = PartFiles(m);
  ASSERT_EQ(before.size(), 2u);

  ASSERT_EQ(Put(PRINTERS u"\\A\\PrinterDriverData", u"v", "a2", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  ASSERT_EQ(Put(u"SOFTWARE\\Other", u"v", "o2", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  const std::set<std::string> after = PartFiles(m);
  ASSERT_EQ(after.size(), 2u);
  std::vector<std::string> kept;
  std::set_intersection(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(kept));
  EXPECT_EQ(kept.size(), 1u) << "B's file stays as it was, A's is replaced";

  ReloadHives(m);
  EXPECT_EQ(Read(PRINTERS u"\\A\\PrinterDriverData", u"v", HKEY_LOCAL_MACHINE), "a2");
  EXPECT_EQ(Read(PRINTERS u"\\B\\PrinterDriverData", u"v", HKEY_LOCAL_MACHINE), "b1");
  EXPECT_EQ(Read(u"SOFTWARE\\Other", u"v", HKEY_LOCAL_MACHINE), "o2");

  // A removed printer takes its file along.
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, PRINTERS u"\\B\\PrinterDriverData"), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, PRINTERS u"\\B"), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_EQ(PartFiles(m).size(), 1u);
  ReloadHives(m);
  EXPECT_EQ(Read(PRINTERS u"\\B\\PrinterDriverData", u"v", HKEY_LOCAL_MACHINE), "<missing>");
  EXPECT_EQ(Read(PRINTERS u"\\A\\PrinterDriverData", u"v", HKEY_LOCAL_MACHINE), "a2");
}

TEST(RegistryStore, AHiveWithItsPrintersInsideIsReadAndWrittenOnwards) {
  TempMachine m;
  const std::string printer = "SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Old";
  m.WriteFile(".registry/HKLM", "winplat-registry 1\nK : 0\nK :" + printer + " 0\nV :v 3 x6f6c64\n");
  ReloadHives(m);
  EXPECT_EQ(Read(PRINTERS u"\\Old", u"v", HKEY_LOCAL_MACHINE), "old");
  ASSERT_EQ(Put(u"SOFTWARE\\New", u"v", "new", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_EQ(PartFiles(m).size(), 1u);
  ReloadHives(m);
  EXPECT_EQ(Read(PRINTERS u"\\Old", u"v", HKEY_LOCAL_MACHINE), "old");
  EXPECT_EQ(Read(u"SOFTWARE\\New", u"v", HKEY_LOCAL_MACHINE), "new");
}

// A hive file is outside input: a part it names must be one of ours, in its folder, holding one
// printer's key; otherwise the hive is refused and left as it is.
TEST(RegistryStore, PartsNamedByAHiveFileAreChecked) {
  const std::string printers = "K :SYSTEM\\CurrentControlSet\\Control\\Print\\Printers 0\n";
  const struct {
    const char* what;
    std::string main;
    std::string part;  // written as HKLM.parts/p1
  } cases[] = {
      {"a path out of the folder", printers + "P :../HKCU\n", ""},
      {"a name with a slash", printers + "P :x/p1\n", ""},
      {"a hidden name", printers + "P :.p1\n", ""},
      {"a missing part", printers + "P :p2\n", ""},
      {"a part of another key", printers + "P :p1\n", "winplat-registry 1\nK :SOFTWARE\\X 0\n"},
      {"a part naming parts", printers + "P :p1\n",
       "winplat-registry 1\nK :SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\A 0\nP :p1\n"},
      {"a part without its header", printers + "P :p1\n", "K :SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\A 0\n"},
  };
  for (const auto& c : cases) {
    TempMachine m;
    const std::string main = "winplat-registry 1\nK : 0\n" + c.main;
    m.WriteFile(".registry/HKLM", main);
    m.WriteFile(".registry/HKCU", "winplat-registry 1\nK : 0\n");
    if (!c.part.empty()) m.WriteFile(".registry/HKLM.parts/p1", c.part);
    ReloadHives(m);
    EXPECT_EQ(Put(u"SOFTWARE\\Y", u"v", "1", HKEY_LOCAL_MACHINE), ERROR_REGISTRY_CORRUPT) << c.what;
    EXPECT_EQ(m.ReadFile(".registry/HKLM"), main) << c.what;
  }
  // The same main file with a sound part is read.
  TempMachine m;
  m.WriteFile(".registry/HKLM", "winplat-registry 1\nK : 0\n" + printers + "P :p1\n");
  m.WriteFile(".registry/HKLM.parts/p1",
              "winplat-registry 1\nK :SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\A 0\nV :v 3 x6f6b\n");
  ReloadHives(m);
  EXPECT_EQ(Read(PRINTERS u"\\A", u"v", HKEY_LOCAL_MACHINE), "ok");
}

// Writers in other processes replace the main file and remove the printer files it no longer
// names while this process reads: a reader never sees a broken hive.
// The tree read from a hive is kept between calls; a hive that another process replaced is read
// again at the next call, with no time for the file's times to move on.
TEST(RegistryStore, AHiveReplacedBehindTheProcessIsReadAtTheNextCall) {
  TempMachine m;
  const std::string hive = m.root() + "/.registry/HKCU";
  ASSERT_EQ(Put(u"S", u"v", "old"), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);  // the main file holds the value
  const std::string oldHive = m.ReadFile(".registry/HKCU");
  const struct {
    const char* what;
    std::function<void()> change;
    const char* expected;
    bool throughTheStandIn = false;  // else a change behind it, which shows a tick later
  } steps[] = {
      {"written by another process",
       [] {
         const pid_t child = fork();
         if (child == 0) _exit(Put(u"S", u"v", "kid") == ERROR_SUCCESS ? 0 : 1);
         int status = -1;
         waitpid(child, &status, 0);
         EXPECT_EQ(status, 0);
       },
       "kid", true},
      {"replaced by rename with an older copy",
       [&] {
         m.WriteFile(".registry/HKCU.new", oldHive);
         std::filesystem::rename(hive + ".new", hive);
       },
       "old"},
      {"removed", [&] { std::filesystem::remove(hive); }, "<missing>"},
  };
  for (const auto& s : steps) {
    const std::string before = Read(u"S", u"v");
    ASSERT_EQ(Read(u"S", u"v"), before);  // kept
    s.change();
    // A change made behind the stand-in shows once the coarse clock has moved on a tick.
    if (!s.throughTheStandIn) WaitACoarseTick();
    EXPECT_EQ(Read(u"S", u"v"), s.expected) << s.what;
  }
}

// A machine folder copied file by file (as a recursive copy or an archive makes it) gives every
// file a new inode: the copy still reads as the machine it was copied from, the changes its hives'
// logs hold since their last flush included.
TEST(RegistryStore, AMachineCopiedFileByFileReadsAsTheOriginal) {
  TempMachine m;
  for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    ASSERT_EQ(Put(PRINTERS u"\\A", u"v", "flushed", hive), ERROR_SUCCESS);
    ASSERT_EQ(Put(PRINTERS u"\\B", u"v", "flushed", hive), ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(hive), ERROR_SUCCESS);
    ASSERT_EQ(Put(PRINTERS u"\\A", u"v", "latest", hive), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteKeyW(hive, PRINTERS u"\\B"), ERROR_SUCCESS);
  }
  ASSERT_TRUE(std::filesystem::exists(m.root() + "/.registry/HKLM.log"));
  ASSERT_TRUE(std::filesystem::exists(m.root() + "/.registry/HKCU.log"));
  TempMachine copy;
  std::filesystem::copy(m.root() + "/.registry", copy.root() + "/.registry", std::filesystem::copy_options::recursive);
  const pid_t child = fork();
  if (child == 0) {
    int faults = 0;
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      faults += Read(PRINTERS u"\\A", u"v", hive) != "latest";
      HKEY k = nullptr;
      faults += RegOpenKeyExW(hive, PRINTERS u"\\B", 0, KEY_READ, &k) != ERROR_FILE_NOT_FOUND;
    }
    _exit(faults);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "faults in the copy: " << WEXITSTATUS(status);
}

TEST(RegistryStore, ReadersNeverSeeAHalfWrittenHive) {
  TempMachine m;
  ASSERT_EQ(Put(PRINTERS u"\\A", u"v", "0", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  ASSERT_EQ(Put(PRINTERS u"\\B", u"v", "0", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  constexpr int kWrites = 60;
  pid_t kids[2];
  for (int p = 0; p < 2; ++p) {
    kids[p] = fork();
    ASSERT_GE(kids[p], 0);
    if (kids[p] == 0) {
      for (int i = 1; i <= kWrites; ++i)
        if (Put(p ? PRINTERS u"\\B" : PRINTERS u"\\A", u"v", std::to_string(i), HKEY_LOCAL_MACHINE) != ERROR_SUCCESS)
          _exit(3);
      _exit(0);
    }
  }
  int corrupt = 0;
  for (int i = 0; i < 400; ++i) {
    HKEY k = nullptr;
    LONG rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, PRINTERS u"\\A", 0, KEY_READ, &k);
    if (rc == ERROR_REGISTRY_CORRUPT) ++corrupt;
    if (k) RegCloseKey(k);
  }
  for (pid_t kid : kids) {
    int status = 0;
    ASSERT_EQ(waitpid(kid, &status, 0), kid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(corrupt, 0);
  EXPECT_EQ(Read(PRINTERS u"\\A", u"v", HKEY_LOCAL_MACHINE), std::to_string(kWrites));
  EXPECT_EQ(Read(PRINTERS u"\\B", u"v", HKEY_LOCAL_MACHINE), std::to_string(kWrites));
}

// Bytes this process has handed to write calls so far.
long long BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long n = 0;
  while (io >> key >> n)
    if (key == "wchar:") return n;
  return -1;
}

// A change log found empty (its creation reached the disk before its text, and the power went):
// the next write starts a new log instead of appending to one whose missing header makes every
// reader pass it over, so that the value reaches other processes and outlives this one.
TEST(RegistryStore, AnEmptyChangeLogIsReplacedByTheNextWrite) {
  TempMachine m;
  ASSERT_EQ(Put(u"Software\\A", u"one", "first"), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);  // the main file holds it, no log
  m.WriteFile(".registry/HKCU.log", "");
  ReloadHives(m);
  ASSERT_EQ(Put(u"Software\\A", u"two", "second"), ERROR_SUCCESS);
  ReloadHives(m);
  EXPECT_EQ(Read(u"Software\\A", u"two"), "second");
  EXPECT_EQ(Read(u"Software\\A", u"one"), "first");
}

// Values written one call after another cost their own lines, not a rewrite of the hive each;
// each is read by another process as soon as its call returned, by one that keeps its tree
// between calls and by one that reads the hive anew; a batch cut short at the end of the files
// (a writer killed mid-write) is never applied and the hive goes on.
TEST(RegistryStore, ValuesInARowCostTheirOwnBytesAndShowAtOnceInOtherProcesses) {
  TempMachine m;
  HKEY big = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Big", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &big,
                            nullptr),
            ERROR_SUCCESS);
  const std::string filler(40, 'f');
  for (int i = 0; i < 300; ++i)
    ASSERT_EQ(RegSetValueExW(big, (u"filler" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'a' + i / 26)).c_str(),
                             0, REG_BINARY, reinterpret_cast<const BYTE*>(filler.data()), 40),
              ERROR_SUCCESS);
  RegCloseKey(big);
  ASSERT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  const long long hiveBytes = static_cast<long long>(m.ReadFile(".registry/HKLM").size());
  ASSERT_GT(hiveBytes, 20000);

  // A reader that keeps its tree: told each value's number through a pipe, it answers 1 when it
  // reads that value at once.
  int ask[2], answer[2];
  ASSERT_EQ(pipe(ask), 0);
  ASSERT_EQ(pipe(answer), 0);
  const pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    close(ask[1]);
    close(answer[0]);
    int i = 0;
    while (read(ask[0], &i, sizeof i) == sizeof i) {
      const std::string expected = i < 0 ? "<missing>" : "value " + std::to_string(i);
      const char ok = Read(u"SOFTWARE\\Row", i < 0 ? u"v0" : u"v", HKEY_LOCAL_MACHINE) == expected;
      if (write(answer[1], &ok, 1) != 1) _exit(2);
    }
    _exit(0);
  }
  const long long before = BytesWritten();
  for (int i = 1; i <= 100; ++i) {
    ASSERT_EQ(Put(u"SOFTWARE\\Row", u"v", "value " + std::to_string(i), HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    char ok = 0;
    ASSERT_EQ(write(ask[1], &i, sizeof i), static_cast<ssize_t>(sizeof i));
    ASSERT_EQ(read(answer[0], &ok, 1), 1);
    EXPECT_TRUE(ok) << "value " << i << " in the reader that keeps its tree";
    if (i % 25 == 0) {
      const pid_t fresh = fork();
      if (fresh == 0) {
        ReloadHives(m);
        _exit(Read(u"SOFTWARE\\Row", u"v", HKEY_LOCAL_MACHINE) == "value " + std::to_string(i) ? 0 : 1);
      }
      int status = -1;
      waitpid(fresh, &status, 0);
      EXPECT_EQ(status, 0) << "value " << i << " in a freshly started reader";
    }
  }
  const long long written = BytesWritten() - before;
  EXPECT_LT(written, 2 * hiveBytes) << "100 values wrote " << written << " bytes; the hive holds " << hiveBytes;

  // A key removed shows as removed to the reader that keeps its tree.
  ASSERT_EQ(Put(u"SOFTWARE\\Row\\Sub", u"v0", "x", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Row\\Sub"), ERROR_SUCCESS);
  ASSERT_EQ(Put(u"SOFTWARE\\Row", u"v0", "y", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  HKEY row = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Row", 0, KEY_ALL_ACCESS, &row), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValueW(row, u"v0"), ERROR_SUCCESS);
  RegCloseKey(row);
  int gone = -1;
  char ok = 0;
  ASSERT_EQ(write(ask[1], &gone, sizeof gone), static_cast<ssize_t>(sizeof gone));
  ASSERT_EQ(read(answer[0], &ok, 1), 1);
  EXPECT_TRUE(ok) << "a deleted value in the reader that keeps its tree";
  close(ask[1]);
  close(ask[0]);
  int status = -1;
  waitpid(reader, &status, 0);
  EXPECT_EQ(status, 0);
  close(answer[0]);
  close(answer[1]);
  ReloadHives(m);
  EXPECT_EQ(Read(u"SOFTWARE\\Row\\Sub", u"v0", HKEY_LOCAL_MACHINE), "<missing>");

  // A writer killed in the middle of its write leaves a cut-off batch behind.
  const std::string log = m.root() + "/.registry/HKLM.log";
  ASSERT_TRUE(std::filesystem::exists(log));
  std::ofstream(log, std::ios::app) << "K :SOFTWARE\\Cut 0\nV :v 3 x6375";
  ReloadHives(m);
  EXPECT_EQ(Read(u"SOFTWARE\\Row", u"v", HKEY_LOCAL_MACHINE), "value 100");
  EXPECT_EQ(Read(u"SOFTWARE\\Big", u"fillerAa", HKEY_LOCAL_MACHINE), filler);
  EXPECT_EQ(Read(u"SOFTWARE\\Cut", u"v", HKEY_LOCAL_MACHINE), "<missing>");
  ASSERT_EQ(Put(u"SOFTWARE\\Row", u"v", "after", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  ReloadHives(m);
  EXPECT_EQ(Read(u"SOFTWARE\\Row", u"v", HKEY_LOCAL_MACHINE), "after");
  EXPECT_EQ(Read(u"SOFTWARE\\Cut", u"v", HKEY_LOCAL_MACHINE), "<missing>");
}

}  // namespace
