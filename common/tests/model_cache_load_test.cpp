// Loading model descriptions: the process-wide list, the cache file beside the data file and the
// rules by which a cache is taken, refused, deleted and rewritten.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <atomic>
#include <functional>
#include <thread>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "core/driver_context.h"
#include "core/system_services.h"
#include "model/model_cache.h"
#include "winplat/spooler.h"
#include "model_cache_support.h"
#include "temp_machine.h"

namespace {

constexpr char16_t kDataFile[] = u"C:\\Drivers\\TV52Q179.WXD";
constexpr char kDataHost[] = "C/Drivers/TV52Q179.WXD";
constexpr char kCacheHost[] = "C/Drivers/TV52Q179.BCS";
constexpr char16_t kDriverVersion[] = u"9.00";

std::string ReadData(const char* name) {
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HostExists(const winplat_testing::TempMachine& m, const char* rel) {
  std::ifstream in(m.root() + "/" + rel, std::ios::binary);
  return in.good();
}

ULONGLONG LastWrite(const char16_t* path) {
  HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  FILETIME t{};
  GetFileTime(h, nullptr, nullptr, &t);
  CloseHandle(h);
  return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

void SetLastWrite(const char16_t* path, ULONGLONG value) {
  HANDLE h = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FILETIME t{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
  EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &t));
  CloseHandle(h);
}

class ModelCacheLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MdlFreeDescriptionCache();
    machine_.WriteFile(kDataHost, ReadData("TV52Q179.WXD"));
  }
  void TearDown() override { MdlFreeDescriptionCache(); }

  // A load as the first one of a new process would make it.
  ModelDescription* LoadFresh(MdlLoadSource* source, const char16_t* path = kDataFile) {
    MdlFreeDescriptionCache();
    return MdlLoadDescriptionFile(nullptr, path, kDriverVersion, source);
  }

  winplat_testing::TempMachine machine_;
};

TEST_F(ModelCacheLoadTest, ParsedDescriptionIsCachedAndTheCacheGivesTheSameBlock) {
  MdlLoadSource source;
  ModelDescription* parsed = MdlLoadDescriptionFile(nullptr, kDataFile, kDriverVersion, &source);
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(source, kMdlFromParse);
  std::string expected = DumpDescription(parsed);
  // The same process asks again: the listed block itself.
  EXPECT_EQ(MdlLoadDescriptionFile(nullptr, kDataFile, kDriverVersion, &source), parsed);
  EXPECT_EQ(source, kMdlFromList);
  EXPECT_EQ(MdlCountCachedDescriptions(), 1);

  // The cache holds the unrelocated block, its trailer naming the data file's size and time, and
  // bytes 36-39 of the header zero.
  std::string cache = machine_.ReadFile(kCacheHost);
  std::string text = ReadData("TV52Q179.WXD");
  Block fresh(MdlSerializeDescription(
      MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr)));
  ASSERT_EQ(MdlSetSourceStamp(fresh.get(), text.size(), LastWrite(kDataFile)), 1);
  EXPECT_EQ(cache, BlockBytes(fresh.get()));
  EXPECT_EQ(cache.substr(36, 4), std::string(4, '\0'));
  EXPECT_EQ(cache.substr(cache.size() - sizeof(MdlSourceStamp), 8), std::string(kMdlStampTag, 8));

  ModelDescription* cached = LoadFresh(&source);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(source, kMdlFromCache);
  EXPECT_EQ(DumpDescription(cached), expected);
  EXPECT_NE(expected.find("libraries TV52C424.DLL TV52Q179.DLL"), std::string::npos);
}

// Each damage makes the loader refuse the cache, delete it, parse the data file and write a good
// cache again.
TEST_F(ModelCacheLoadTest, DamagedStaleOrForeignCachesAreRebuilt) {
  MdlLoadSource source;
  ASSERT_NE(MdlLoadDescriptionFile(nullptr, kDataFile, kDriverVersion, &source), nullptr);
  const std::string good = machine_.ReadFile(kCacheHost);
  ASSERT_GT(good.size(), 15952u);
  // The data file is written again before each damage with its first time, so that only the
  // damage tells the cache from a good one.
  const ULONGLONG dataTime = LastWrite(kDataFile);
  auto patch = [](std::string bytes, size_t at, const void* data, size_t n) {
    memcpy(bytes.data() + at, data, n);
    return bytes;
  };
  uint64_t firstItem = 0;
  memcpy(&firstItem, good.data() + 40, 8);
  const uint64_t pastEnd = good.size() + 16;
  const char16_t oldVersion[] = u"8.00";
  const int32_t headerOnly = 15952;
  uint64_t firstRule = 0, library = 0;
  memcpy(&firstRule, good.data() + 15936, 8);
  memcpy(&library, good.data() + 15864, 8);
  ASSERT_NE(firstRule, 0u);
  ASSERT_NE(library, 0u);
  // One bit flipped where the records' own checks cannot see it: a count, a default, a rule's
  // item, a character of a name, the checksum itself.
  auto flip = [&](size_t at, int bit) {
    std::string bytes = good;
    bytes[at] = char(bytes[at] ^ (1 << bit));
    machine_.WriteFile(kCacheHost, bytes);
  };

  // Entry i of the relocation list, which lies just before the trailer.
  MdlSourceStamp stamp{};
  memcpy(&stamp, good.data() + good.size() - sizeof(stamp), sizeof(stamp));
  ASSERT_GT(stamp.plainCount, 2u);
  auto listEntry = [&](size_t i) {
    return good.size() - sizeof(MdlSourceStamp) - MdlRelocationListBytes(uint64_t(stamp.plainCount) + stamp.taggedCount) +
           4 * i;
  };
  // The checksum takes the image's 8-byte words in four lanes, in turn: word k of a 32-byte step.
  auto laneWord = [&](int k) { return size_t((firstItem & ~uint64_t(31)) + 32 + 8 * k); };

  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  // A cache whose bytes still give its checksum after a change: only the record check can refuse it.
  auto resummed = [&](std::string bytes) {
    const uint64_t sum = MdlImageChecksum(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return patch(bytes, bytes.size() - 8, &sum, 8);
  };
  const std::string cacheHost = machine_.root() + "/" + kCacheHost;
  const std::string folderHost = machine_.root() + "/C/Drivers";
  const Case cases[] = {
      // Taken unchecked only where no one else could have written it: a file or a folder that
      // others may write is checked, and a looping chain refused.
      {"item chain loops, summed again, in a cache others may write", [&] {
         machine_.WriteFile(kCacheHost, resummed(patch(good, firstItem, &firstItem, 8)));
         ASSERT_EQ(chmod(cacheHost.c_str(), 0646), 0);
       }},
      {"item chain loops, summed again, in a folder others may write", [&] {
         machine_.WriteFile(kCacheHost, resummed(patch(good, firstItem, &firstItem, 8)));
         ASSERT_EQ(chmod(folderHost.c_str(), 0777), 0);
       }},
      // The relocation list, changed and summed again, in a cache others may write: a load must
      // never add the block's address where no record has a field, nor twice to one field.
      {"a relocation list naming a place outside the block", [&] {
         const uint32_t outside = static_cast<uint32_t>(good.size()) + 64;
         machine_.WriteFile(kCacheHost, resummed(patch(good, listEntry(0), &outside, 4)));
         ASSERT_EQ(chmod(cacheHost.c_str(), 0646), 0);
       }},
      {"a relocation list naming one field twice", [&] {
         machine_.WriteFile(kCacheHost, resummed(patch(good, listEntry(1), good.data() + listEntry(0), 4)));
         ASSERT_EQ(chmod(cacheHost.c_str(), 0646), 0);
       }},
      {"a relocation list naming a place no record holds", [&] {
         // The item's symbol and type words, which hold no offset.
         const uint32_t notAField = static_cast<uint32_t>(firstItem + 32);
         machine_.WriteFile(kCacheHost, resummed(patch(good, listEntry(0), &notAField, 4)));
         ASSERT_EQ(chmod(cacheHost.c_str(), 0646), 0);
       }},
      // Another build's record layout, however sound its sum: its records are never taken as ours.
      {"the stamp tag of another layout", [&] {
         machine_.WriteFile(kCacheHost, resummed(patch(good, good.size() - sizeof(MdlSourceStamp), "WXDSTMP2", 8)));
       }},
      {"truncated", [&] { machine_.WriteFile(kCacheHost, good.substr(0, good.size() - 100)); }},
      {"size field disagrees", [&] {
         int32_t wrong = static_cast<int32_t>(good.size()) - 8;
         machine_.WriteFile(kCacheHost, patch(good, 32, &wrong, 4));
       }},
      {"offset past the end", [&] { machine_.WriteFile(kCacheHost, patch(good, 40, &pastEnd, 8)); }},
      {"item chain loops", [&] { machine_.WriteFile(kCacheHost, patch(good, firstItem, &firstItem, 8)); }},
      {"other version", [&] { machine_.WriteFile(kCacheHost, patch(good, 0, oldVersion, sizeof(oldVersion))); }},
      {"older than the data file", [&] {
         machine_.WriteFile(kCacheHost, good);
         SetLastWrite(u"C:\\Drivers\\TV52Q179.BCS", LastWrite(kDataFile) - 10000000);
       }},
      {"data file of another size at the same time", [&] {
         machine_.WriteFile(kCacheHost, good);
         ULONGLONG cacheTime = LastWrite(u"C:\\Drivers\\TV52Q179.BCS");
         machine_.WriteFile(kDataHost, ReadData("TV52Q179.WXD") + "*% one more comment\n");
         SetLastWrite(kDataFile, cacheTime - 10000000);
       }},
      // A data file replaced by another of the same size that is older than the cache: the copies
      // maximum changes from 999 to 250, and only the time tells the two files apart.
      {"data file of the same size at an older time", [&] {
         machine_.WriteFile(kCacheHost, good);
         ULONGLONG cacheTime = LastWrite(u"C:\\Drivers\\TV52Q179.BCS");
         std::string text = ReadData("TV52Q179.WXD");
         size_t at = text.find("\"0 1 1 999 ");
         ASSERT_NE(at, std::string::npos);
         text.replace(at, 11, "\"0 1 1 250 ");
         machine_.WriteFile(kDataHost, text);
         SetLastWrite(kDataFile, cacheTime - 10000000);
       }},
      {"no trailer (an older cache)", [&] {
         std::string bytes = good.substr(0, good.size() - sizeof(MdlSourceStamp));
         int32_t shorter = static_cast<int32_t>(bytes.size());
         int32_t dataSize = static_cast<int32_t>(ReadData("TV52Q179.WXD").size());
         bytes = patch(bytes, 32, &shorter, 4);
         machine_.WriteFile(kCacheHost, patch(bytes, 36, &dataSize, 4));
       }},
      {"header only", [&] {
         std::string bytes = good.substr(0, 15952);
         machine_.WriteFile(kCacheHost, patch(bytes, 32, &headerOnly, 4));
       }},
      {"not a cache at all", [&] { machine_.WriteFile(kCacheHost, std::string(20000, 'x')); }},
      {"a bit flipped in the header", [&] { flip(15944, 0); }},
      {"a bit flipped in an item", [&] { flip(firstItem + 40, 0); }},
      {"a bit flipped in a rule", [&] { flip(firstRule + 64, 0); }},
      {"a bit flipped in a name", [&] { flip(library, 0); }},
      {"a bit flipped in the trailer", [&] { flip(good.size() - 1, 7); }},
      // Words of every lane of the checksum, and the short word before the checksum.
      {"a bit flipped in the first lane", [&] { flip(laneWord(0) + 2, 5); }},
      {"a bit flipped in the second lane", [&] { flip(laneWord(1) + 7, 7); }},
      {"a bit flipped in the third lane", [&] { flip(laneWord(2), 0); }},
      {"a bit flipped in the fourth lane", [&] { flip(laneWord(3) + 4, 3); }},
      {"a bit flipped at the checksum's last word", [&] { flip(good.size() - 9, 0); }},
      // A sound cache of the build before the checksum changed: its own tag and its old sum (FNV-1a
      // of every byte but the sum's 8) still agree, yet it is rebuilt once.
      {"an older checksum's tag", [&] {
         std::string bytes = patch(good, good.size() - sizeof(MdlSourceStamp), "WXDSTAMP", 8);
         uint64_t sum = 0xcbf29ce484222325ull;
         for (size_t i = 0; i + 8 < bytes.size(); ++i) sum = (sum ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
         machine_.WriteFile(kCacheHost, patch(bytes, bytes.size() - 8, &sum, 8));
       }},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(chmod(folderHost.c_str(), 0755), 0);
    machine_.WriteFile(kDataHost, ReadData("TV52Q179.WXD"));
    SetLastWrite(kDataFile, dataTime);
    c.damage();
    ModelDescription* loaded = LoadFresh(&source);
    ASSERT_NE(loaded, nullptr) << c.name;
    EXPECT_EQ(source, kMdlFromParse) << c.name;
    // What was loaded is what the data file now says.
    std::string text = machine_.ReadFile(kDataHost);
    Block expected(MdlSerializeDescription(
        MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr)));
    MdlRelocateDescription(expected.get());
    EXPECT_TRUE(DumpDescription(loaded) == DumpDescription(expected.get())) << c.name;
    std::string rewritten = machine_.ReadFile(kCacheHost);
    EXPECT_EQ(rewritten.size(), static_cast<size_t>(loaded->totalSize)) << c.name;
    // The rewritten cache is taken by the next process.
    EXPECT_NE(LoadFresh(&source), nullptr) << c.name;
    EXPECT_EQ(source, kMdlFromCache) << c.name;
  }
  // A sound cache that others may write passes the record check and is taken.
  ASSERT_EQ(chmod(folderHost.c_str(), 0755), 0);
  ASSERT_EQ(chmod(cacheHost.c_str(), 0666), 0);
  EXPECT_NE(LoadFresh(&source), nullptr);
  EXPECT_EQ(source, kMdlFromCache);
}

TEST_F(ModelCacheLoadTest, DataFileOfAnotherVersionIsParsedEveryTimeAndNeverCached) {
  std::string text = ReadData("TV52Q179.WXD");
  size_t at = text.find("*FileVersion: 9.00");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 18, "*FileVersion: 9.0");
  // A cache from the 9.00 file stands beside it and must go.
  MdlLoadSource source;
  ASSERT_NE(MdlLoadDescriptionFile(nullptr, kDataFile, kDriverVersion, &source), nullptr);
  ASSERT_TRUE(HostExists(machine_, kCacheHost));
  machine_.WriteFile(kDataHost, text);
  for (int load = 0; load < 2; ++load) {
    ModelDescription* d = LoadFresh(&source);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(source, kMdlFromParse) << load;
    EXPECT_EQ(std::u16string(d->version), u"9.0");
    EXPECT_FALSE(HostExists(machine_, kCacheHost)) << load;
  }
  // Back at the driver's version, the next load writes the cache again.
  machine_.WriteFile(kDataHost, ReadData("TV52Q179.WXD"));
  EXPECT_NE(LoadFresh(&source), nullptr);
  EXPECT_TRUE(HostExists(machine_, kCacheHost));
}

TEST_F(ModelCacheLoadTest, DataFilesWithTheSameShortNameKeepTheirOwnDescriptions) {
  std::string text = ReadData("TV52Q179.WXD");
  std::string other = text;
  size_t at = other.find("\"TV52C424.DLL\"");
  ASSERT_NE(at, std::string::npos);
  other.replace(at, 14, "\"TV52C999.DLL\"");
  machine_.WriteFile("C/A/TV52Q179.WXD", text);
  machine_.WriteFile("C/B/TV52Q179.WXD", other);
  MdlLoadSource source;
  ModelDescription* a = MdlLoadDescriptionFile(nullptr, u"C:\\A\\TV52Q179.WXD", kDriverVersion, &source);
  ModelDescription* b = MdlLoadDescriptionFile(nullptr, u"C:\\B\\TV52Q179.WXD", kDriverVersion, &source);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(source, kMdlFromParse);
  EXPECT_EQ(MdlCountCachedDescriptions(), 2);
  EXPECT_NE(DumpDescription(a).find("libraries TV52C424.DLL"), std::string::npos);
  EXPECT_NE(DumpDescription(b).find("libraries TV52C999.DLL"), std::string::npos);
  // Paths differing only in case name the same file.
  EXPECT_EQ(MdlLoadDescriptionFile(nullptr, u"c:\\a\\tv52q179.wxd", kDriverVersion, &source), a);
  EXPECT_EQ(source, kMdlFromList);
}

// Loading waits for the settings mutex, which another holder of it (here another thread) may keep
// while it writes the shared stores.
// Another thread that takes the settings mutex and holds it until Release (or destruction).
class SettingsMutexHolder {
 public:
  SettingsMutexHolder() : mutex_(CreateMutexW(nullptr, FALSE, u"Global\\WenxMutexTse")) {
    EXPECT_NE(mutex_, nullptr);
    thread_ = std::thread([this] {
      WaitForSingleObject(mutex_, INFINITE);
      held_ = true;
      while (!release_) Sleep(5);
      ReleaseMutex(mutex_);
    });
    while (!held_) Sleep(5);
  }
  ~SettingsMutexHolder() {
    Release();
    CloseHandle(mutex_);
  }
  void Release() {
    release_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  HANDLE mutex_;
  std::atomic<bool> held_{false}, release_{false};
  std::thread thread_;
};

TEST_F(ModelCacheLoadTest, LoadingWaitsForTheSettingsMutex) {
  SettingsMutexHolder holder;
  std::atomic<bool> loaded{false};
  std::thread loader([&] {
    MdlLoadSource source;
    loaded = MdlLoadDescriptionFile(nullptr, kDataFile, kDriverVersion, &source) != nullptr;
  });
  Sleep(150);
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(HostExists(machine_, kCacheHost));  // nothing touched the files yet
  holder.Release();
  loader.join();
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(HostExists(machine_, kCacheHost));
}

TEST_F(ModelCacheLoadTest, LoadingFailsWhenTheSettingsMutexStaysTaken) {
  SettingsMutexHolder holder;
  const DWORD previousWait = CfgSetSettingsMutexWait(50);
  MdlLoadSource source = kMdlFromParse;
  SetLastError(0);
  EXPECT_EQ(MdlLoadDescriptionFile(nullptr, kDataFile, kDriverVersion, &source), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
  EXPECT_EQ(source, kMdlFromNone);
  EXPECT_FALSE(HostExists(machine_, kCacheHost));  // nothing was written unguarded
  EXPECT_EQ(MdlCountCachedDescriptions(), 0);
  CfgSetSettingsMutexWait(previousWait);
}

// Contexts created not to take the settings mutex load at the same time: the file is still parsed
// once and listed once, and every thread gets that block.
TEST_F(ModelCacheLoadTest, ThreadsWithoutTheSettingsMutexShareOneLoad) {
  auto work = std::make_unique<ContextWorkArea>();
  work->mutexFlag = 0;
  DriverContext context{};
  context.workArea = work.get();
  constexpr int kThreads = 8;
  ModelDescription* got[kThreads] = {};
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      ++ready;
      while (ready < kThreads) std::this_thread::yield();
      got[i] = MdlLoadDescriptionFile(&context, kDataFile, kDriverVersion, nullptr);
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(MdlCountCachedDescriptions(), 1);
  ASSERT_NE(got[0], nullptr);
  for (ModelDescription* d : got) EXPECT_EQ(d, got[0]);
}

TEST_F(ModelCacheLoadTest, MissingOrEmptyDataFiles) {
  MdlLoadSource source;
  EXPECT_EQ(MdlLoadDescriptionFile(nullptr, u"C:\\Drivers\\NONE.WXD", kDriverVersion, &source), nullptr);
  EXPECT_EQ(source, kMdlFromNone);
  EXPECT_FALSE(HostExists(machine_, "C/Drivers/NONE.BCS"));
  EXPECT_EQ(MdlLoadDescriptionFile(nullptr, nullptr, kDriverVersion, &source), nullptr);
  EXPECT_EQ(MdlLoadDescriptionFile(nullptr, u"", kDriverVersion, &source), nullptr);
  EXPECT_EQ(MdlCountCachedDescriptions(), 0);
  // An empty file is an empty description with no version: nothing to cache.
  machine_.WriteFile("C/Drivers/EMPTY.WXD", "");
  ModelDescription* empty = MdlLoadDescriptionFile(nullptr, u"C:\\Drivers\\EMPTY.WXD", kDriverVersion, &source);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->firstItem, 0u);
  EXPECT_EQ(empty->totalSize, 15952 + sizeof(MdlSourceStamp));  // the header and the trailer
  EXPECT_FALSE(HostExists(machine_, "C/Drivers/EMPTY.BCS"));
}

// A printer whose driver names the project's description as its data file: the context of that
// printer gets the description, and every context of the process the same block.
TEST_F(ModelCacheLoadTest, ContextOfAPrinterGetsItsDriversDescription) {
  const std::string driverDir = "C/Windows/System32/spool/drivers/x64/3/";
  for (const char* f : {"TV52D400.DLL", "TV52D430.DLL"}) machine_.WriteFile(driverDir + f, "placeholder");
  machine_.WriteFile(driverDir + "TV52Q179.WXD", ReadData("TV52Q179.WXD"));
  DRIVER_INFO_3W di{};
  di.cVersion = 3;
  di.pName = const_cast<LPWSTR>(u"WENX Model 179");
  di.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
  di.pDriverPath = const_cast<LPWSTR>(u"TV52D400.DLL");
  di.pDataFile = const_cast<LPWSTR>(u"TV52Q179.WXD");
  di.pConfigFile = const_cast<LPWSTR>(u"TV52D430.DLL");
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&di))) << GetLastError();
  PRINTER_INFO_2W pi{};
  pi.pPrinterName = const_cast<LPWSTR>(u"Office");
  pi.pPortName = const_cast<LPWSTR>(u"LPT1:");
  pi.pDriverName = di.pName;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
  ASSERT_NE(printer, nullptr) << GetLastError();

  DriverContext context{};
  context.printer = printer;
  context.identity = const_cast<DriverIdentity*>(CfgGetContextTemplate()->identity);
  ModelDescription* d = MdlLoadModelDescription(&context);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(std::u16string(d->version), u"9.00");
  EXPECT_TRUE(HostExists(machine_, (driverDir + "TV52Q179.BCS").c_str()));  // the driver version matched
  DriverContext second = context;
  EXPECT_EQ(MdlLoadModelDescription(&second), d);
  EXPECT_EQ(MdlLoadModelDescription(nullptr), nullptr);
  ClosePrinter(printer);
}

TEST(ModelCacheNameTest, ExtensionOfTheFileNameBecomesBcs) {
  const struct {
    const char16_t* data;
    const char16_t* cache;
  } cases[] = {
      {u"C:\\Drivers\\TV52Q179.WXD", u"C:\\Drivers\\TV52Q179.BCS"},
      {u"C:\\Drivers\\TV52Q179", u"C:\\Drivers\\TV52Q179.BCS"},
      {u"C:\\Drivers\\model.v2.wxd", u"C:\\Drivers\\model.v2.BCS"},
      {u"C:\\Dotted.Folder\\TV52Q179", u"C:\\Dotted.Folder\\TV52Q179.BCS"},  // the folder keeps its name
      {u"C:\\Drivers\\TV52Q179.", u"C:\\Drivers\\TV52Q179.BCS"},
  };
  for (const auto& c : cases) {
    WCHAR out[MAX_PATH];
    ASSERT_EQ(MdlMakeCacheFileName(out, MAX_PATH, c.data), 1);
    EXPECT_EQ(std::u16string(out), std::u16string(c.cache));
  }
  WCHAR small[8];
  EXPECT_EQ(MdlMakeCacheFileName(small, 8, u"C:\\ABCD.WXD"), 0);
  EXPECT_EQ(small[0], 0);
  WCHAR exact[9];  // the name and its NUL just fit
  EXPECT_EQ(MdlMakeCacheFileName(exact, 9, u"C:\\A.WXD"), 1);
  EXPECT_EQ(std::u16string(exact), u"C:\\A.BCS");
}

}  // namespace
