// Plug-in lists from the registry and the plug-in list file, and the tint-block UI plug-in tests,
// against plug-in fixtures whose install paths name real (fake) modules.
#include <cstring>
#include <string>
#include <vector>

#include "core/system_services.h"
#include "core_test_support.h"
#include "fake_companions.h"
#include "store/paths.h"
#include "store/plugins.h"
#include "winplat/host.h"

namespace {

using namespace winplat_testing;

// Seeds a fake machine with registry plug-in keys, a plug-in list file or printer data, then
// checks what the store functions report. The fixture resolves the driver directory once in SetUp.
// The list tests mostly go through Build, which flattens a list into text rows and frees it, so
// expectations compare plain strings. The tint-block tests use the same two list sources for the
// path lookup, and printer data written through an administrator handle for the presence check.
constexpr char kFilter[] = STO_PLUGIN_CATEGORY_FILTER;
constexpr char kTint[] = STO_PLUGIN_CATEGORY_TINT_BLOCK;

// Cuts each UTF-16 unit to one char, so only ASCII text comes through intact.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// A list as "id|name|path|forceRaw|perPrinter" rows (null texts as "-").
std::vector<std::string> Rows(const PluginList* list) {
  std::vector<std::string> rows;
  // A null list gives no rows, the same as an empty one. Tests that must tell the two apart call
  // StoBuildPluginList directly.
  for (DWORD i = 0; list != nullptr && i < list->count; ++i) {
    const PluginEntry* e = list->entries[i];
    auto text = [](const char* s) { return std::string(s != nullptr ? s : "-"); };
    rows.push_back(text(e->id) + "|" + text(e->name) + "|" + text(e->installPath) + "|" +
                   std::to_string(e->ForceRAW) + "|" + std::to_string(e->PerPrinter));
  }
  return rows;
}

class PluginsTest : public CoreContextTest {
 protected:
  void SetUp() override {
    CoreContextTest::SetUp();
    std::u16string directory = StoGetDriverDirectory(context_);
    ASSERT_FALSE(directory.empty());
    // Drops the last character, the separator, because the tests append their own "\\". The check
    // above keeps size() - 1 from wrapping on an empty string.
    folder_ = directory.substr(0, directory.size() - 1);
    directory_ = Narrow(folder_);
  }
  std::vector<std::string> Build(const char* category, const std::string& directory) {
    PluginList* list = StoBuildPluginList(category, directory.c_str());
    std::vector<std::string> rows = Rows(list);
    // The rows are copies, so the list can go before they are compared. Freeing also answers 1 for
    // null, so this holds when nothing was listed.
    EXPECT_EQ(StoFreePluginList(list), 1u);
    return rows;
  }
  void AddKey(const std::string& category, const FakePluginKey& key) {
    // A fatal assertion in a helper leaves only the helper; the calling test carries on.
    ASSERT_TRUE(AddRegistryPlugin(machine_, category, key)) << key.id;
  }
  // Printer data is written through a handle with administrator access.
  HANDLE Admin() {
    // Opened on first use and kept for the rest of the test; TearDown closes it. The check is not
    // fatal because a fatal one needs a function returning void.
    if (admin_ == nullptr) {
      PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
      EXPECT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &all));
    }
    return admin_;
  }
  void TearDown() override {
    if (admin_ != nullptr) ClosePrinter(admin_);
    admin_ = nullptr;
    CoreContextTest::TearDown();
  }
  void SetPrinterData(const std::u16string& name, const void* data, DWORD size, DWORD type) {
    ASSERT_EQ(SetPrinterDataW(Admin(), const_cast<LPWSTR>(name.c_str()), type, static_cast<BYTE*>(const_cast<void*>(data)), size),
              DWORD(ERROR_SUCCESS));
  }
  // Printer data listing `ids` as "PluginIDCount" and "PluginID%d"; an empty id is left out.
  void ListOnPrinter(const std::vector<std::u16string>& ids, DWORD count) {
    // The count is stored as given and not derived from `ids`, so a case can hide an id behind a
    // smaller count.
    SetPrinterData(u"PluginIDCount", &count, sizeof(count), REG_DWORD);
    for (size_t i = 0; i < ids.size(); ++i) {
      // The index is still used up: {"a.b", "", id} stores PluginID0 and PluginID2 and leaves a
      // gap at 1.
      if (ids[i].empty()) continue;
      // The index becomes a single digit, so this works for at most ten ids.
      const std::u16string name = u"PluginID" + std::u16string(1, char16_t(u'0' + i));
      // The size is in bytes and includes the terminator: "a.b" is (3 + 1) * 2 = 8.
      SetPrinterData(name, ids[i].c_str(), DWORD((ids[i].size() + 1) * 2), REG_SZ);
    }
  }

  std::u16string folder_;
  std::string directory_;
  HANDLE admin_ = nullptr;
};

TEST_F(PluginsTest, RegistryEntriesComeFirstAndAnIdInBothSourcesIsListedOnce) {
  // This id and the one in the list file differ only in case, yet they count as one plug-in, and
  // the registry's name, path and flags are the ones kept.
  AddKey(kFilter, {"com.Example.Filter", "Registry name", directory_ + "\\filter.dll", 1, 2});
  WritePluginListFile(machine_, folder_,
                      "[iWENXFilter]\nCount=2\nPluginID0=COM.example.filter\nPluginID1=ini.only\n"
                      "[COM.example.filter]\nName=INI name\nInstallPath=other.dll\n"
                      "[ini.only]\nName=Only here\nInstallPath=sub\\only.dll\nForceRAW=1\nPerPrinter=3\n");
  EXPECT_EQ(Build(kFilter, directory_),
            (std::vector<std::string>{"com.Example.Filter|Registry name|" + directory_ + "\\filter.dll|1|2",
                                      "ini.only|Only here|" + directory_ + "\\sub\\only.dll|1|3"}));
}

TEST_F(PluginsTest, TheListFileCountIsCapped) {
  // Index 0 must be listed and index kPluginListMax must not, whatever Count claims. "first" has
  // no section of its own, so its name is null and its flags are 0.
  WritePluginListFile(machine_, folder_,
                      "[iWENXFilter]\nCount=2147483647\nPluginID0=first\nPluginID" +
                          std::to_string(kPluginListMax) + "=past.the.cap\n");
  EXPECT_EQ(Build(kFilter, directory_), (std::vector<std::string>{"first|-|" + directory_ + "\\|0|0"}));
}

TEST_F(PluginsTest, IniRulesForIdsAndInstallPaths) {
  // 251 characters and the NUL make 252 bytes, which is already too long: the name comes back null
  // while the entry and its path stay.
  const std::string longName(251, 'n');
  // A missing InstallPath is not a refused one: "no.path" gets the directory and a bare backslash,
  // while the refused paths become null.
  WritePluginListFile(machine_, folder_,
                      "[iWENXFilter]\nCount=6\nPluginID0=no.path\nPluginID2=dots\nPluginID3=drive\n"
                      "PluginID4=rooted\nPluginID5=long.name\n"
                      "[dots]\nInstallPath=..\\..\\evil.dll\n[drive]\nInstallPath=D:\\x.dll\n"
                      "[rooted]\nInstallPath=\\x.dll\n[long.name]\nName=" + longName + "\nInstallPath=ok.dll\n");
  // Index 1 is missing and skipped; an install path that would leave the driver directory is null.
  EXPECT_EQ(Build(kFilter, directory_), (std::vector<std::string>{
                                            "no.path|-|" + directory_ + "\\|0|0",
                                            "dots|-|-|0|0",
                                            "drive|-|-|0|0",
                                            "rooted|-|-|0|0",
                                            "long.name|-|" + directory_ + "\\ok.dll|0|0",
                                        }));
}

TEST_F(PluginsTest, RegistryStringsOf252BytesOrMoreCountAsAbsent) {
  const std::string prefix = "C:\\p\\";
  // The prefix has 5 characters, so 245 letters follow it here and 246 in the next line.
  const std::string fits = prefix + std::string(250 - prefix.size(), 'a');  // 251 bytes with its NUL
  const std::string over = prefix + std::string(251 - prefix.size(), 'b');  // 252 bytes
  AddKey(kFilter, {"a.fits", "", fits});
  AddKey(kFilter, {"b.over", "", over});
  EXPECT_EQ(Build(kFilter, directory_),
            (std::vector<std::string>{"a.fits|-|" + fits + "|0|0", "b.over|-|-|0|0"}));
}

TEST_F(PluginsTest, ANonAdministratorSeesTheRegistryPlugins) {
  AddKey(kFilter, {"reg.filter", "F", directory_ + "\\f.dll", 1});
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "0"));
  // A failed comparison here does not end the test, so the administrator setting is still put back
  // below.
  EXPECT_EQ(Build(kFilter, directory_), (std::vector<std::string>{"reg.filter|F|" + directory_ + "\\f.dll|1|0"}));
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "1"));
}

TEST_F(PluginsTest, AnEmptyDriverDirectoryReadsNoListFile) {
  // The file the empty directory would name: the root of the current drive.
  machine_.WriteFile("C/WENXPLUG.ini", "[iWENXFilter]\nCount=1\nPluginID0=planted\n[planted]\nInstallPath=x.dll\n");
  EXPECT_TRUE(Build(kFilter, "").empty());
  AddKey(kFilter, {"reg.filter", "", ""});
  // Registry entries do not depend on the directory, so they are still listed when it is empty.
  EXPECT_EQ(Build(kFilter, ""), (std::vector<std::string>{"reg.filter|-|-|0|0"}));
}

TEST_F(PluginsTest, NothingListedGivesNoListAndUiControlIsNeverRead) {
  EXPECT_EQ(StoBuildPluginList(kFilter, directory_.c_str()), nullptr);
  EXPECT_EQ(StoBuildPluginList(nullptr, directory_.c_str()), nullptr);
  EXPECT_EQ(StoBuildPluginList(kFilter, nullptr), nullptr);
  // With a key present, the null result below shows that the category itself is refused, not that
  // it is empty.
  AddKey(STO_PLUGIN_CATEGORY_UI_CONTROL, {"ui.control", "", ""});
  EXPECT_FALSE(StoIsPluginCategoryRead(STO_PLUGIN_CATEGORY_UI_CONTROL));
  EXPECT_EQ(StoBuildPluginList(STO_PLUGIN_CATEGORY_UI_CONTROL, directory_.c_str()), nullptr);
  EXPECT_EQ(StoFreePluginList(nullptr), 1u);
  EXPECT_EQ(StoFreePluginIdList(nullptr), 1u);
}

TEST_F(PluginsTest, FixturePathsNameRealModules) {
  AddKey(kFilter, {"reg.filter", "", directory_ + "\\filters\\f.dll"});
  PluginList* list = StoBuildPluginList(kFilter, directory_.c_str());
  ASSERT_NE(list, nullptr);
  HMODULE module = LoadLibraryA(list->entries[0]->installPath);
  EXPECT_NE(module, nullptr);
  if (module != nullptr) FreeLibrary(module);
  StoFreePluginList(list);
}

TEST_F(PluginsTest, RunningOutOfMemoryAnywhereLeaksNothing) {
  AddKey(kFilter, {"reg.one", "One", directory_ + "\\one.dll", 1});
  AddKey(kFilter, {"reg.two", "Two", ""});
  WritePluginListFile(machine_, folder_, "[iWENXFilter]\nCount=1\nPluginID0=ini.one\n[ini.one]\nName=I\n");
  // An undisturbed build comes first, to prove that two registry entries and one file entry are in
  // play before allocations start to fail.
  const size_t full = Build(kFilter, directory_).size();
  ASSERT_EQ(full, 3u);
  // Each round fails a different allocation, the n-th. The list may then be null or shorter, and
  // both are accepted as long as the live block count returns to its starting value.
  for (ULONGLONG n = 1; n < 60; ++n) {
    SCOPED_TRACE(n);
    const ULONGLONG before = WinplatGlobalBlocksLive();
    WinplatFailGlobalAllocAt(n);
    PluginList* list = StoBuildPluginList(kFilter, directory_.c_str());
    WinplatFailGlobalAllocAt(0);
    // Every listed entry is whole.
    for (DWORD i = 0; list != nullptr && i < list->count; ++i) ASSERT_NE(list->entries[i]->id, nullptr);
    StoFreePluginList(list);
    EXPECT_EQ(WinplatGlobalBlocksLive(), before);
  }
}

// --- Tint-block UI plug-in -------------------------------------------------------------------------

TEST_F(PluginsTest, PrinterDataMustListTheTintBlockIdExactly) {
  const std::u16string id = StoGetTintBlockPluginIdWide();
  std::u16string upper = id;
  // Lower and upper case ASCII letters are 32 apart: 'a' is 97 and 'A' is 65.
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  EXPECT_EQ(Narrow(id), StoGetTintBlockPluginId());
  struct Case {
    const char* name;
    std::vector<std::u16string> ids;
    // ~0 marks the case that stores neither a count nor ids.
    DWORD count;
    DWORD expected;
  } cases[] = {
      {"nothing stored", {}, ~DWORD(0), 0},
      {"first", {id}, 1, 1},
      {"last of three", {u"a.b", u"c.d", id}, 3, 1},
      {"beyond the count", {u"a.b", id}, 1, 0},
      {"case differs", {upper}, 1, 0},
      {"an unreadable value ends the search", {u"a.b", u"", id}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Printer data outlives a case, so the previous one's values are removed first. Results are
    // ignored because a value may not exist.
    for (int i = 0; i < 4; ++i) {
      const std::u16string name = u"PluginID" + std::u16string(1, char16_t(u'0' + i));
      DeletePrinterDataW(Admin(), const_cast<LPWSTR>(name.c_str()));
    }
    DeletePrinterDataW(Admin(), const_cast<LPWSTR>(u"PluginIDCount"));
    if (c.count != ~DWORD(0)) ListOnPrinter(c.ids, c.count);
    // A gap ends this search, so an id at index 2 is missed when index 1 is absent. The list file
    // differs: there a missing index is skipped.
    EXPECT_EQ(StoHasTintBlockPlugin(context_), c.expected);
  }
}

TEST_F(PluginsTest, TheTintBlockPathIsFoundAtAnyPositionWithoutRegardToCase) {
  std::string upper = StoGetTintBlockPluginId();
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  char path[kTintBlockPathBytes];
  // The fill shows that a failed lookup leaves the caller's buffer alone.
  std::memset(path, 'x', sizeof(path));
  EXPECT_EQ(StoGetTintBlockPluginPath(context_, path), 0u);
  EXPECT_EQ(path[0], 'x');

  // The registry entry and the file's first entry come before the wanted one, so the lookup has to
  // go on to the third. Its id is in upper case, which printer data would not accept.
  AddKey(kTint, {"another.ui", "", directory_ + "\\another.dll"});
  WritePluginListFile(machine_, folder_,
                      "[BrelkoUI]\nCount=2\nPluginID0=other.ini\nPluginID1=" + upper + "\n[" + upper +
                          "]\nInstallPath=tint\\ui.dll\n");
  EXPECT_EQ(StoGetTintBlockPluginPath(context_, path), 1u);
  EXPECT_EQ(std::string(path), directory_ + "\\tint\\ui.dll");
  // A null buffer is allowed: the answer is still 1 and no path is handed back.
  EXPECT_EQ(StoGetTintBlockPluginPath(context_, nullptr), 1u);
}

TEST_F(PluginsTest, ATintBlockEntryWithoutAUsablePathAnswersZero) {
  const std::string id = StoGetTintBlockPluginId();
  // In the second case directory, backslash and file name always add up to 260 characters, or 261
  // bytes with the NUL, however long the directory is: 259 - size letters, plus size, plus 1.
  struct Case {
    const char* name;
    std::string installPath;
  } cases[] = {
      {"path leaves the directory", "..\\ui.dll"},
      {"path longer than the caller's buffer", std::string(259 - directory_.size(), 'p')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePluginListFile(machine_, folder_,
                        "[BrelkoUI]\nCount=1\nPluginID0=" + id + "\n[" + id + "]\nInstallPath=" + c.installPath + "\n");
    // The known text reveals a partial or truncated copy, which the answer 0 alone would not.
    char path[kTintBlockPathBytes] = "unchanged";
    EXPECT_EQ(StoGetTintBlockPluginPath(context_, path), 0u);
    EXPECT_EQ(std::string(path), "unchanged");
  }
}

}  // namespace
