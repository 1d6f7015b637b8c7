// Settings-file sections: a save read back, the version stamp and its conversion, the lock
// refusal, the settings each flag word carries and leaves out, the plain-text export, section
// names, missing keys, and a save that cannot be built whole.
#include <windows.h>
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "model_query_support.h"
#include "settings/devmode_version.h"
#include "store/paths.h"
#include "store/settings_section.h"
#include "store_test_support.h"
#include "winplat/host.h"

namespace {

constexpr const WCHAR* kFile = u"C:\\t\\user.qst";
constexpr const char* kHostFile = "C/t/user.qst";

class StoSectionTest : public ModelContextTest {
 protected:
  void SetUp() override {
    ModelContextTest::SetUp();
    machine_.WriteFile("C/t/keep", "");
  }

  std::string Name(DWORD id) { return StoTestNarrow(CfgGetSettingName(context_, id)); }
  std::string Section() { return StoTestNarrow(StoGetSettingsSectionCached(context_)); }
  DWORD Value(DWORD id) { return DWORD(CfgGetSettingValue(context_, id)); }
  void Set(DWORD id, ULONG_PTR value) { ASSERT_TRUE(CfgSetSettingValue(context_, id, value)); }
  std::string Text(DWORD id) {
    WCHAR text[300];
    CfgGetSettingText(context_, Item(id), text, 300);
    return StoTestNarrow(text);
  }
  // The four stamp keys of this driver, with the given version and machine.
  std::string Stamp(DWORD version = 322, DWORD machine = 179) {
    return "QstVersion=" + std::to_string(version) + "\r\nQstMachine=" + std::to_string(machine) +
           "\r\nQstLanguage=" + std::to_string(Value(169)) + "\r\nQstOSKind=" + std::to_string(Value(707)) + "\r\n";
  }
  void WriteSection(const std::string& body) { machine_.WriteFile(kHostFile, "[" + Section() + "]\r\n" + body); }
  std::string Key(DWORD id, LONG value) { return Name(id) + "=" + std::to_string(value) + "\r\n"; }
  bool FileHasKey(const std::string& file, DWORD id) { return file.find("\n" + Name(id) + "=") != std::string::npos; }
};

TEST_F(StoSectionTest, AFullSaveReadsBackToTheSameSettings) {
  Set(12, 7);
  Set(13, 4);
  Set(54, 3);
  CfgSetSettingText(context_, Item(1112), u"alice");
  CfgSetSettingText(context_, Item(20), u"Form W");
  const DWORD saved[] = {12, 13, 54, 169};
  ASSERT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x8002, context_), 1u);
  const std::string file = machine_.ReadFile(kHostFile);
  // The stamp stands ahead of all settings.
  EXPECT_EQ(file.rfind("[" + Section() + "]\r\n" + Stamp(322, 179), 0), 0u) << file;
  Set(12, 1);
  Set(13, 1);
  Set(54, 0);
  CfgSetSettingText(context_, Item(1112), u"bob");
  CfgSetSettingText(context_, Item(20), u"x");
  EXPECT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x8001, context_), 1u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), 0u);
  EXPECT_EQ(Value(12), 7u);
  EXPECT_EQ(Value(13), 4u);
  EXPECT_EQ(Value(54), 3u);
  EXPECT_EQ(Text(1112), "alice");
  EXPECT_EQ(Text(20), "Form W");
  for (DWORD id : saved) EXPECT_EQ(Item(id)->stateBits & 3, 1u) << id;  // read from the file
}

TEST_F(StoSectionTest, NoSaveHoldsAPassword) {
  for (DWORD id : {207u, 208u, 610u, 682u, 1113u, 1114u}) CfgSetSettingText(context_, Item(id), u"secret");
  struct Case {
    DWORD flags;
    std::vector<DWORD> absent;  // beyond the passwords
  };
  const Case cases[] = {
      {0x8002, {}},                       // a full save
      {2, {608, 609, 683, 681}},          // a plain save: file names and the disk space too
      {0x800A, {}},                       // an export
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    machine_.WriteFile(kHostFile, "");
    ASSERT_EQ(StoTransferSettingsSection(nullptr, kFile, c.flags, context_), 1u);
    const std::string file = machine_.ReadFile(kHostFile);
    EXPECT_NE(file.find("dmCopies="), std::string::npos);
    EXPECT_EQ(file.find("secret"), std::string::npos) << file;
    for (DWORD id : {207u, 208u, 610u, 682u, 1113u, 1114u}) EXPECT_FALSE(FileHasKey(file, id)) << id;
    for (DWORD id : c.absent) EXPECT_FALSE(FileHasKey(file, id)) << id;
  }
  // A file cannot set a password either.
  WriteSection(Stamp() + "xdmJOBPassword=9999\r\n" + Key(12, 3));
  StoTransferSettingsSection(nullptr, kFile, 0x8001, context_);
  EXPECT_EQ(Value(12), 3u);
  EXPECT_EQ(Text(207), "secret");
}

TEST_F(StoSectionTest, DeviceSettingsTravelWithoutTheLockSettings) {
  Set(10175, 9);   // a tray's paper, learned from the device
  Set(10419, 1);   // the tray lock
  Set(10434, 3);
  ASSERT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x102, context_), 1u);
  std::string file = machine_.ReadFile(kHostFile);
  EXPECT_TRUE(FileHasKey(file, 10175)) << file;
  for (DWORD id = 10418; id <= 10434; ++id) EXPECT_FALSE(FileHasKey(file, id)) << id;
  EXPECT_FALSE(FileHasKey(file, 10386));
  EXPECT_FALSE(FileHasKey(file, 12));  // only device settings
  // A file that carries lock keys cannot change the locks.
  WriteSection(Stamp() + Key(10175, 4) + Key(10419, 0) + Key(10422, 1) + Key(10434, 7));
  StoTransferSettingsSection(nullptr, kFile, 0x101, context_);
  EXPECT_EQ(Value(10175), 4u);
  EXPECT_EQ(Value(10419), 1u);
  EXPECT_EQ(Value(10422), 0u);
  EXPECT_EQ(Value(10434), 3u);
}

TEST_F(StoSectionTest, TheStampDecidesWhetherASectionIsRead) {
  struct Case {
    const char* what;
    std::string stamp;
    DWORD status;
    bool loaded;
    bool converted;
  };
  const std::string language = "QstLanguage=" + std::to_string(Value(169)) + "\r\n";
  const Case cases[] = {
      {"this driver", Stamp(322, 179), 0, true, false},
      {"another model", Stamp(322, 180), 1, false, false},
      {"an older major version", Stamp(222, 179), 1, false, false},
      {"an older version of these hundreds", Stamp(310, 179), 0, true, true},
      {"another language", "QstVersion=322\r\nQstMachine=179\r\nQstLanguage=250\r\n", 1, false, false},
      {"no machine", "QstVersion=322\r\n" + language, 1, false, false},
      {"no stamp", "", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(12, 1);
    Set(1020, 0);
    WriteSection(c.stamp + Key(12, 5));
    // A refused section answers 1; a read one 0, since it holds one key only.
    EXPECT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x8001, context_), c.loaded ? 0u : 1u);
    EXPECT_EQ(CfgGetLastLoadStatus(context_), c.status);
    EXPECT_EQ(Value(12), c.loaded ? 5u : 1u);
    // The conversion rules ran through every version up to the driver's.
    EXPECT_EQ(Value(1020), c.converted ? 322u : 0u);
  }
  // A missing section fails the stamp; an unreadable file is status 2.
  machine_.WriteFile(kHostFile, "[Other]\r\n" + Stamp());
  EXPECT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x8001, context_), 1u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), 1u);
  EXPECT_EQ(StoTransferSettingsSection(nullptr, u"C:\\t", 0x8001, context_), 0u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), 2u);
  EXPECT_EQ(StoTransferSettingsSection(nullptr, u"t\\user.qst", 0x8001, context_), 0u);
}

// Sections that only the profile reader finds (the text search takes a header as written, in the
// system code page) are still read key by key from the file.
TEST_F(StoSectionTest, ASectionOnlyTheProfileReaderFindsIsStillRead) {
  const std::string body = Stamp() + Key(12, 5);
  std::string utf16 = "\xFF\xFE";
  for (char c : "[" + Section() + "]\r\n" + body) utf16 += std::string{c, '\0'};
  const std::string files[] = {"[ " + Section() + " ]\r\n" + body, utf16};
  for (const std::string& file : files) {
    SCOPED_TRACE(file.size());
    Set(12, 1);
    machine_.WriteFile(kHostFile, file);
    // 0: read, though the section holds one key only.
    EXPECT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x8001, context_), 0u);
    EXPECT_EQ(CfgGetLastLoadStatus(context_), 0u);
    EXPECT_EQ(Value(12), 5u);
  }
}

// Such a section is read once for all its keys; each key still answers what a read of it alone
// from the file would: the first line of the name, quotes taken off, and a NUL inside a line
// (which also hides the header from the text search) neither ends the section nor starts a key.
TEST_F(StoSectionTest, KeysOfASectionReadOnceAnswerAsKeysReadAlone) {
  using namespace std::string_literals;
  const std::string header = "\0\r\n["s + Section() + "]\r\n" + Stamp();
  struct Case {
    const char* what;
    std::string keys;
    DWORD value12;
    const char* text20;
  };
  const Case cases[] = {
      {"first of two lines", Key(12, 5) + Key(12, 6), 5, "x"},
      {"a key after a NUL in another line", "junk=a\0"s + Name(12) + "=9\r\n" + Key(12, 5), 5, "x"},
      {"a line that starts with a NUL", "\0lead=1\r\n"s + Key(12, 5), 5, "x"},
      {"a NUL inside a name", Name(12) + "\0x=9\r\n"s + Key(12, 5), 5, "x"},
      {"quotes around a value with a NUL", Name(20) + "=\"ab\0c\"\r\n"s + Key(12, 5), 5, "ab"},
      {"blanks and quotes", " " + Name(12) + " = 7 \r\n" + Name(20) + "='q v'\r\n", 7, "q v"},
      {"a name without '='", Name(12) + "\r\n" + Key(12, 8), 1, "x"},
      {"no key", "other=1\r\n", 1, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(12, 1);
    CfgSetSettingText(context_, Item(20), u"x");
    machine_.WriteFile(kHostFile, header + c.keys);
    StoTransferSettingsSection(nullptr, kFile, 0x8001, context_);
    EXPECT_EQ(CfgGetLastLoadStatus(context_), 0u);
    EXPECT_EQ(Value(12), c.value12);
    EXPECT_EQ(Text(20), c.text20);
  }
}

TEST_F(StoSectionTest, AStampSectionCarriesTheVersionAlone) {
  Set(117, 4);  // a watermark setting
  ASSERT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x22, context_), 1u);
  const std::string file = machine_.ReadFile(kHostFile);
  EXPECT_EQ(file.rfind("[" + Section() + "]\r\nQstVersion=322\r\n", 0), 0u) << file;
  EXPECT_EQ(file.find("QstMachine"), std::string::npos);
  EXPECT_TRUE(FileHasKey(file, 117));
  EXPECT_TRUE(FileHasKey(file, 1022));   // put into the watermark group for stamps
  EXPECT_FALSE(FileHasKey(file, 12));
  // Without a version it is read all the same.
  WriteSection(Key(117, 9));
  StoTransferSettingsSection(nullptr, kFile, 0x21, context_);
  EXPECT_EQ(Value(117), 9u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), 0u);
}

TEST_F(StoSectionTest, APlainLoadIsRefusedWhenItContradictsALock) {
  Set(13, 2);
  Set(10419, 1);  // tray lock
  struct Case {
    const char* what;
    std::string keys;
    DWORD status;
  };
  const Case cases[] = {
      {"same tray", Key(13, 2), 0},
      {"another tray", Key(13, 3), 3},
      {"no tray key", "", 3},
      {"empty tray key", Name(13) + "=\r\n", 3},
  };
  // The same from a section that only the profile reader finds.
  for (const char* header : {"[", "[ "}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " after '" << header << "'");
      Set(12, 1);
      machine_.WriteFile(kHostFile, header + Section() + "]\r\n" + Stamp() + c.keys + Key(12, 6));
      const DWORD result = StoTransferSettingsSection(nullptr, kFile, 1, context_);
      EXPECT_EQ(CfgGetLastLoadStatus(context_), c.status);
      if (c.status == 3) {
        EXPECT_EQ(result, 0u);
        EXPECT_EQ(Value(12), 1u);
      } else {
        EXPECT_EQ(Value(12), 6u);
      }
    }
  }
  // A full load is not checked against the locks.
  WriteSection(Stamp() + Key(13, 3));
  StoTransferSettingsSection(nullptr, kFile, 0x8001, context_);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), 0u);
}

TEST_F(StoSectionTest, UnderTheAllNupLockAnyNupKindUpToFourPasses) {
  Set(10421, 1);
  Set(10422, 1);
  Set(56, 1);
  Set(91, 1);
  for (LONG kind : {1, 3, 4, 5, 0}) {
    SCOPED_TRACE(kind);
    WriteSection(Stamp() + Key(56, 1) + Key(91, kind));
    StoTransferSettingsSection(nullptr, kFile, 1, context_);
    EXPECT_EQ(CfgGetLastLoadStatus(context_), kind >= 1 && kind <= 4 ? 0u : 3u);
    Set(91, 1);
  }
  // With the N-up lock alone the kind must be the current one.
  Set(10422, 0);
  WriteSection(Stamp() + Key(56, 1) + Key(91, 3));
  StoTransferSettingsSection(nullptr, kFile, 1, context_);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), 3u);
}

TEST_F(StoSectionTest, APlainSaveExportsTheDeviceSettingsWithFontListsAsZero) {
  Set(10004, 3);
  Set(10006, 2);
  Set(10008, 1);
  Set(10001, 1);
  CfgSetSettingText(context_, Item(1453), u"Upper");
  WCHAR exportPath[MAX_PATH];
  StoBuildWorkFolderPath(exportPath, MAX_PATH, u"TV07C472.txt", context_);
  ASSERT_NE(exportPath[0], 0);
  const std::string hostPath = machine_.Host(exportPath).substr(machine_.root().size() + 1);
  machine_.WriteFile(hostPath, "");  // the work folder exists on an installed machine
  ASSERT_EQ(StoTransferSettingsSection(nullptr, kFile, 2, context_), 1u);
  const std::string text = machine_.ReadFile(hostPath);
  EXPECT_EQ(text.rfind("[WENXPrnSection]\r\n", 0), 0u) << text;
  for (DWORD id = 10004; id <= 10009; ++id) EXPECT_NE(text.find(Name(id) + "=0\r\n"), std::string::npos) << id;
  EXPECT_NE(text.find(Name(1453) + "=Upper\r\n"), std::string::npos);
  for (DWORD id : {10001u, 10002u, 10003u}) EXPECT_FALSE(FileHasKey(text, id)) << id;
  // The context keeps its font lists.
  EXPECT_EQ(Value(10004), 3u);
  EXPECT_EQ(Value(10006), 2u);
  EXPECT_EQ(Value(10008), 1u);
  // The section itself does not carry the device settings.
  EXPECT_FALSE(FileHasKey(machine_.ReadFile(kHostFile), 10175));
}

// A save that changes no device setting leaves the export file as it is (not even replaced by the
// same bytes); a changed setting writes it again.
TEST_F(StoSectionTest, ASaveChangingNoDeviceSettingLeavesTheExportAlone) {
  WCHAR exportPath[MAX_PATH];
  StoBuildWorkFolderPath(exportPath, MAX_PATH, u"TV07C472.txt", context_);
  ASSERT_NE(exportPath[0], 0);
  const std::string hostPath = machine_.Host(exportPath).substr(machine_.root().size() + 1);
  machine_.WriteFile(hostPath, "");
  const auto inode = [&](const std::string& path) {
    struct stat st {};
    return stat((machine_.root() + "/" + path).c_str(), &st) == 0 ? st.st_ino : 0;
  };
  Set(10175, 1);
  ASSERT_EQ(StoTransferSettingsSection(nullptr, kFile, 2, context_), 1u);
  const std::string exported = machine_.ReadFile(hostPath), settings = machine_.ReadFile(kHostFile);
  ASSERT_NE(exported.find(Name(10175) + "=1\r\n"), std::string::npos);
  const ino_t exportFile = inode(hostPath), settingsFile = inode(kHostFile);
  ASSERT_EQ(StoTransferSettingsSection(nullptr, kFile, 2, context_), 1u);
  EXPECT_EQ(inode(hostPath), exportFile) << "the export was written again";
  EXPECT_EQ(machine_.ReadFile(hostPath), exported);
  EXPECT_EQ(inode(kHostFile), settingsFile);
  EXPECT_EQ(machine_.ReadFile(kHostFile), settings);
  Set(10175, 2);
  ASSERT_EQ(StoTransferSettingsSection(nullptr, kFile, 2, context_), 1u);
  EXPECT_NE(machine_.ReadFile(hostPath).find(Name(10175) + "=2\r\n"), std::string::npos);
}

TEST_F(StoSectionTest, APrinterSectionReadNeverChangesTheFontLists) {
  Set(10004, 3);
  void* const list = reinterpret_cast<void*>(CfgGetSettingValue(context_, 10005));
  machine_.WriteFile(kHostFile, "[WENXPrnSection]\r\n" + Key(10004, 9) + Name(10005) + "=4096\r\n" +
                                    Name(10011) + "=4096\r\n" + Key(10175, 5) + Name(1453) + "=Lower\r\n");
  StoTransferPrinterSection(kFile, 1, context_);
  EXPECT_EQ(Value(10175), 5u);
  EXPECT_EQ(Text(1453), "Lower");
  EXPECT_EQ(Value(10004), 3u);
  EXPECT_EQ(reinterpret_cast<void*>(CfgGetSettingValue(context_, 10005)), list);
  EXPECT_EQ(CfgGetSettingValue(context_, 10011), 0u);
}

TEST_F(StoSectionTest, OsKindOfThePrinterSection) {
  WriteSection("QstOSKind=5\r\n");
  EXPECT_EQ(StoReadQstOsKind(kFile, context_), 5u);
  WriteSection("QstVersion=322\r\n");
  EXPECT_EQ(StoReadQstOsKind(kFile, context_), 0xFFFFu);
}

TEST_F(StoSectionTest, BracketsInASectionNameBecomeCommas) {
  lstrcpynW(context_->workArea->queueName, u"Desk[2]", kQueueNameChars);
  Set(12, 8);
  ASSERT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x8002, context_), 1u);
  EXPECT_EQ(machine_.ReadFile(kHostFile).rfind("[Desk,2,]\r\n", 0), 0u);
  Set(12, 1);
  EXPECT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x8001, context_), 1u);
  EXPECT_EQ(Value(12), 8u);
}

TEST_F(StoSectionTest, AMissingKeyAnswersZeroAndTheOthersStillLoad) {
  Set(12, 7);
  Set(13, 4);
  ASSERT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x8002, context_), 1u);
  std::string file = machine_.ReadFile(kHostFile);
  const size_t at = file.find("\n" + Name(12) + "=");
  ASSERT_NE(at, std::string::npos);
  file.erase(at + 1, file.find('\n', at + 1) - at);
  machine_.WriteFile(kHostFile, file);
  Set(12, 2);
  Set(13, 1);
  EXPECT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x8001, context_), 0u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), 0u);
  EXPECT_EQ(Value(12), 2u);
  EXPECT_EQ(Value(13), 4u);
}

TEST_F(StoSectionTest, ASaveThatCannotBeBuiltWholeWritesNothing) {
  const std::string before = "[" + Section() + "]\r\nQstVersion=322\r\ndmCopies=9\r\n";
  // Each allocation the save makes fails in turn; whichever it is, the old section stays whole.
  for (ULONGLONG n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    machine_.WriteFile(kHostFile, before);
    WinplatFailGlobalAllocAt(n);
    EXPECT_EQ(StoTransferSettingsSection(nullptr, kFile, 0x8002, context_), 0u);
    WinplatFailGlobalAllocAt(0);
    EXPECT_EQ(machine_.ReadFile(kHostFile), before);
  }
}

TEST_F(StoSectionTest, DeviceSettingsGoKeyByKeyOnPlainLoadsAndSaves) {
  Set(10419, 1);
  Set(10175, 6);
  ASSERT_EQ(StoTransferDeviceSettings(kFile, 2, context_, 10001, 10434), 1u);
  std::string file = machine_.ReadFile(kHostFile);
  EXPECT_NE(file.find(Name(10175) + "=6\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find(Name(10419) + "=1\r\n"), std::string::npos);  // locks on a save
  EXPECT_NE(file.find(Name(10386) + "=1\r\n"), std::string::npos);  // any lock bit
  EXPECT_EQ(Value(10386), 0u);
  EXPECT_TRUE(FileHasKey(file, 10354));
  EXPECT_FALSE(FileHasKey(file, 10004));
  // A plain read leaves 10354 alone without write access to the printer data, and never reads
  // the locks.
  Set(10354, 0);
  WriteSection(Key(10175, 2) + Key(10354, 1) + Key(10419, 0));
  StoTransferDeviceSettings(kFile, 1, context_, 10001, 10434);
  EXPECT_EQ(Value(10175), 2u);
  EXPECT_EQ(Value(10354), 0u);
  EXPECT_EQ(Value(10419), 1u);
  // Any other flag word transfers nothing.
  EXPECT_EQ(StoTransferDeviceSettings(kFile, 0x8001, context_, 10001, 10434), 1u);
}

TEST_F(StoSectionTest, ResolutionLockStateFollowsTheDescriptionItem) {
  // Setting 38 is a list item with values in the description.
  EXPECT_EQ(StoGetResolutionLockState(context_), 0);
  context_->model = nullptr;
  EXPECT_EQ(StoGetResolutionLockState(context_), -1);
  context_->model = model_;
}

TEST(StoSectionFilters, RangesOfEachFilter) {
  struct Case {
    BOOL (*filter)(DWORD);
    DWORD id;
    BOOL passes;
  };
  const Case cases[] = {
      {StoIsExportedItem, 0, FALSE},     {StoIsExportedItem, 5, FALSE},    {StoIsExportedItem, 6, TRUE},
      {StoIsPresetItem, 12, TRUE},       {StoIsPresetItem, 697, FALSE},    {StoIsPresetItem, 1250, FALSE},
      {StoIsPresetItem, 207, FALSE},     {StoIsPresetItem, 609, FALSE},    {StoIsPresetItem, 683, FALSE},
      {StoIsPresetItem, 681, TRUE},      {StoIsPresetItem, 10100, FALSE},  {StoIsDeviceItem, 10011, FALSE},
      {StoIsDeviceItem, 10012, TRUE},    {StoIsDeviceItem, 10354, FALSE},  {StoIsDeviceItem, 10434, TRUE},
      {StoIsDeviceItem, 10435, FALSE},   {StoIsNotAuthenticationItem, 1113, FALSE},
      {StoIsNotAuthenticationItem, 1117, TRUE}, {StoIsNotNotificationItem, 531, FALSE},
      {StoIsNotNotificationSupportItem, 531, TRUE}, {StoIsNotOptionFlagItem, 1216, FALSE},
      {StoIsNotPasswordItem, 681, FALSE}, {StoIsNotPasswordItem, 684, TRUE}, {StoIsLockItem, 10386, TRUE},
      {StoIsLockItem, 10387, FALSE},     {StoIsLockItem, 10418, TRUE},
  };
  for (const Case& c : cases) EXPECT_EQ(c.filter(c.id), c.passes) << c.id;
  EXPECT_TRUE(StoIsSameMajorVersion(310, 322));
  EXPECT_FALSE(StoIsSameMajorVersion(299, 300));
}

}  // namespace
