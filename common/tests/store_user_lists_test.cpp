// User lists: appending presets, loading them by index with their stamp, the preset value cache,
// stamps and their count, quality sets and the paths they may write, and the default section.
#include <windows.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "db/setting_ids.h"
#include "store/paths.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "store_lists_test_support.h"

namespace {

// The first line where two texts differ, in each.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t start = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
  auto line = [&](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
  return "\"" + line(a) + "\" against \"" + line(b) + "\"";
}

class StoUserListTest : public StoListsTest {
 protected:
  std::string IniText() { return ReadWin(Ini()); }
  bool IniHas(const std::string& line) { return IniText().find(line + "\r\n") != std::string::npos; }
  // A settings file holding the current settings in the printer's section.
  void SaveFile(const WCHAR* path) {
    MakeFolderOf(path);
    ASSERT_EQ(StoTransferSettingsSection(nullptr, path, 0x8002, context_), 1u);
  }
  void MakeFolderOf(const WCHAR* path) {
    std::filesystem::create_directories(std::filesystem::path(machine_.Host(path)).parent_path());
  }
  void WriteList(const std::string& keys) { WriteWin(Ini(), "[" + Section() + "]\r\n" + keys); }
};

TEST_F(StoUserListTest, AppendingStartsAListWithoutCount) {
  WriteList("Other=1\r\n");
  ASSERT_EQ(CfgAppendPresetListEntry(context_, u"C:\\p\\a.qsd", u"Alpha", u"first"), 1u);
  EXPECT_TRUE(IniHas("PresetList0=C:\\p\\a.qsd")) << IniText();
  EXPECT_TRUE(IniHas("PresetList0Name=Alpha"));
  EXPECT_TRUE(IniHas("PresetList0Comment=first"));
  EXPECT_TRUE(IniHas("Count=1"));
  ASSERT_EQ(CfgAppendPresetListEntry(context_, u"C:\\p\\b.qsd", u"Beta", u""), 1u);
  EXPECT_TRUE(IniHas("PresetList1Name=Beta"));
  EXPECT_EQ(StoGetPresetCount(context_), 2u);
  ASSERT_EQ(CfgClearPresetList(context_), 1u);
  EXPECT_EQ(StoGetPresetCount(context_), 0u);

  // A count that is not a number of entries starts the list again instead of a key of -5.
  WriteList("Count=-5\r\n");
  EXPECT_EQ(StoGetPresetCount(context_), 0u);
  CfgAppendPresetListEntry(context_, u"C:\\p\\c.qsd", u"C", u"");
  EXPECT_TRUE(IniHas("PresetList0=C:\\p\\c.qsd")) << IniText();
}

// Appends of two threads at once each get their own place in the list.
TEST_F(StoUserListTest, AppendsAtOnceKeepEveryEntry) {
  DriverContext* other = CfgBuildContext(printer_, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  constexpr int kEach = 15;
  auto append = [](DriverContext* context, char tag) {
    for (int i = 0; i < kEach; ++i) {
      const std::string path = std::string("C:\\p\\") + tag + std::to_string(i) + ".qsd";
      CfgAppendPresetListEntry(context, std::u16string(path.begin(), path.end()).c_str(), u"n", u"c");
    }
  };
  std::thread a(append, context_, 'a'), b(append, other, 'b');
  a.join();
  b.join();
  CfgDestroyContext(other, kReleaseDestroy);
  ASSERT_EQ(StoGetPresetCount(context_), DWORD(2 * kEach)) << IniText();
  std::set<std::string> paths;
  for (int i = 0; i < 2 * kEach; ++i) {
    const std::string key = "PresetList" + std::to_string(i) + "=";
    const size_t at = IniText().find(key);
    ASSERT_NE(at, std::string::npos) << key;
    paths.insert(IniText().substr(at + key.size(), IniText().find('\r', at) - at - key.size()));
  }
  EXPECT_EQ(paths.size(), size_t(2 * kEach));
}

TEST_F(StoUserListTest, PresetsLoadByIndexWithinSixteen) {
  Set(kSetXMediaType, 5);
  SaveFile(u"C:\\p\\five.qsd");
  WriteList("Count=17\r\nPresetList0=C:\\p\\five.qsd\r\nPresetList16=C:\\p\\five.qsd\r\n");
  Set(kSetXMediaType, 1);
  EXPECT_EQ(StoLoadPresetByIndex(context_, 16), 0u);
  EXPECT_EQ(Value(kSetXMediaType), 1u);
  ASSERT_EQ(StoLoadPresetByIndex(context_, 0), 1u);
  EXPECT_EQ(Value(kSetXMediaType), 5u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), 0u);
  // A key that names nothing falls back to the first preset.
  Set(kSetXMediaType, 1);
  ASSERT_EQ(StoLoadPresetByKey(context_, u"PresetList3"), 1u);
  EXPECT_EQ(Value(kSetXMediaType), 5u);
}

TEST_F(StoUserListTest, APresetWhoseStampIsGoneSwitchesTheWatermarkOff) {
  WriteWin(Ini(), "[" + Lang() + "]\r\nStampCount=2\r\n");
  struct Case {
    DWORD stamp;
    DWORD function, id;  // after the load
  };
  const Case cases[] = {{5, 0, 0}, {2, 0, 0}, {1, 1, 1}};
  for (const Case& c : cases) {
    Set(kSetFuncSelectWaterMark, 1);
    Set(kSetWmKind, 1);
    CfgSetOptionValue(context_, kSetWmID, c.stamp);
    SaveFile(u"C:\\p\\wm.qsd");
    std::string ini = ReadWin(Ini());
    if (ini.find("PresetList0=") == std::string::npos)
      WriteWin(Ini(), ini + "[" + Section() + "]\r\nCount=1\r\nPresetList0=C:\\p\\wm.qsd\r\n");
    ASSERT_EQ(StoLoadPresetByIndex(context_, 0), 1u);
    EXPECT_EQ(Value(kSetFuncSelectWaterMark), c.function) << c.stamp;
    EXPECT_EQ(CfgGetOptionValue(context_, kSetWmID), c.id) << c.stamp;
  }
}

TEST_F(StoUserListTest, StoringAStampRaisesTheCountUnlessItIsOutsideTheList) {
  WriteWin(Ini(), "[" + Lang() + "]\r\nStampCount=2\r\n");
  ASSERT_EQ(StoSaveStamp(context_, 5), 1u);
  EXPECT_EQ(StoGetStampCount(context_), 6u);
  EXPECT_NE(IniText().find("[Stamp5" + Lang() + "]\r\nQstVersion=322\r\n"), std::string::npos) << IniText();
  EXPECT_EQ(CfgGetOptionValue(context_, kSetWmID), 5u);
  ASSERT_EQ(StoSaveStamp(context_, 256), 1u);
  EXPECT_EQ(StoGetStampCount(context_), 6u);
  ASSERT_EQ(StoSaveStamp(context_, 3), 1u);
  EXPECT_EQ(StoGetStampCount(context_), 6u);

  // The stored stamp's settings come back with it.
  Set(kSetWmKind, 2);
  StoSaveStamp(context_, 4);
  Set(kSetWmKind, 3);
  ASSERT_EQ(StoLoadStamp(context_, 4), 1u);
  EXPECT_EQ(Value(kSetWmKind), 2u);
  EXPECT_EQ(CfgGetOptionValue(context_, kSetWmID), 4u);
  EXPECT_EQ(Section(), "Desk");
}

TEST_F(StoUserListTest, RestoringACachedPresetSetsOnlyItsOwnBits) {
  Set(kSetFuncSelectWaterMark, 1);
  Set(kSetFuncSelectPoster, 0);
  Set(kSetXMediaType, 3);
  EXPECT_EQ(StoCachePresetValues(context_, u"PresetList2", kPresetCacheCapture), 0u);
  Set(kSetFuncSelectWaterMark, 0);
  Set(kSetFuncSelectPoster, 1);  // shares the word, but is no preset setting
  Set(kSetXMediaType, 9);
  ASSERT_EQ(StoCachePresetValues(context_, u"PresetList2", kPresetCacheRestore), 1u);
  EXPECT_EQ(Value(kSetFuncSelectWaterMark), 1u);
  EXPECT_EQ(Value(kSetFuncSelectPoster), 1u);
  EXPECT_EQ(Value(kSetXMediaType), 3u);
  // Keys outside the sixteen slots and empty slots restore nothing.
  EXPECT_EQ(StoCachePresetValues(context_, u"PresetList16", kPresetCacheCapture), 0u);
  EXPECT_EQ(StoCachePresetValues(context_, u"PresetList16", kPresetCacheRestore), 0u);
  EXPECT_EQ(StoCachePresetValues(context_, u"PresetList3", kPresetCacheRestore), 0u);
  // Storing a stamp forgets the captured values.
  StoSaveStamp(context_, 256);
  EXPECT_EQ(StoCachePresetValues(context_, u"PresetList2", kPresetCacheRestore), 0u);
}

TEST_F(StoUserListTest, AReleasedContextFreesItsFilledCache) {
  for (const WCHAR* key : {u"PresetList0", u"PresetList7", u"PresetList15"})
    StoCachePresetValues(context_, key, kPresetCacheCapture);
  ContextWorkArea* work = CfgGetWorkArea(context_);
  EXPECT_NE(work->presetCache[7], nullptr);
  // The sanitizer build reports the slots as leaked if the release forgets them.
  CfgFreeExtensionModules(context_);
  for (void* slot : work->presetCache) EXPECT_EQ(slot, nullptr);
  StoCachePresetValues(context_, u"PresetList1", kPresetCacheCapture);
}

TEST_F(StoUserListTest, QualitySetsWriteOnlySettingsFiles) {
  WriteList("QualityCount=5\r\nQualityList0=C:\\_wenx\\q\\fine.qsq\r\nQualityList0Name=Fine\r\n"
            "QualityList1=C:\\Windows\\win.ini\r\nQualityList2=C:\\_wenx\\missing.qsq\r\n"
            "QualityList3=C:\\q\\imported.qsq\r\nQualityList4=C:\\_wenx\\..\\q\\evil.qsq\r\n");
  EXPECT_EQ(StoGetQualityCount(context_), 5u);
  WriteWin(u"C:\\Windows\\win.ini", "[fonts]\r\n");
  MakeFolderOf(u"C:\\_wenx\\q\\fine.qsq");
  Set(128, 1);
  // This library saves the set's items only: the listed name stays whatever name the set carries.
  SetText(kSetUserSetName, u"Renamed");
  ASSERT_EQ(StoSaveQualitySetByIndex(context_, 0), 1u);
  EXPECT_TRUE(IniHas("QualityList0Name=Fine")) << IniText();
  EXPECT_EQ(StoSaveQualitySetByIndex(context_, 1), 0u);
  EXPECT_EQ(ReadWin(u"C:\\Windows\\win.ini"), "[fonts]\r\n");
  // A set listed outside the work folders is read but never written; ".." leads nowhere.
  const std::string imported = ReadWin(u"C:\\_wenx\\q\\fine.qsq");
  WriteWin(u"C:\\q\\imported.qsq", imported);
  Set(128, 0);
  EXPECT_EQ(StoSaveQualitySetByIndex(context_, 3), 0u);
  EXPECT_EQ(ReadWin(u"C:\\q\\imported.qsq"), imported);
  EXPECT_EQ(StoSaveQualitySetByIndex(context_, 4), 0u);
  EXPECT_FALSE(ExistsWin(u"C:\\q\\evil.qsq"));
  ASSERT_EQ(StoLoadQualitySetByIndex(context_, 3), 1u);
  EXPECT_EQ(Value(128), 1u);
  Set(128, 0);
  ASSERT_EQ(StoLoadQualitySetByIndex(context_, 0), 1u);
  EXPECT_EQ(Value(128), 1u);
  EXPECT_EQ(Text(kSetUserSetName), "Fine");
  // A listed file that is not there is missing, and reading it does not create it.
  EXPECT_EQ(StoLoadQualitySetByIndex(context_, 2), 0u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), 2u);
  EXPECT_FALSE(ExistsWin(u"C:\\_wenx\\missing.qsq"));
}

TEST_F(StoUserListTest, TheDefaultSectionIsReadOnlyWithItsMarker) {
  const std::string section = Section() + ".DefaultSection";
  Set(12, 4);
  WriteWin(Ini(), "[" + section + "]\r\n" + Key(12, 4) + "\r\n");
  Set(12, 2);
  EXPECT_EQ(CfgLoadDefaultSection(context_), 0u);
  EXPECT_EQ(Value(12), 2u);

  Set(12, 6);
  ASSERT_EQ(CfgSaveDefaultSection(context_), 1u);
  EXPECT_NE(IniText().find("[" + section + "]"), std::string::npos) << IniText();
  EXPECT_NE(IniText().find(Name(35) + "="), std::string::npos);
  Set(12, 2);
  ASSERT_EQ(CfgLoadDefaultSection(context_), 1u);
  EXPECT_EQ(Value(12), 6u);
  EXPECT_EQ(Section(), "Desk");
}

// The device and range keys go into the section's own text: each key stands once, and the
// section is whole in the one write that replaces it.
TEST_F(StoUserListTest, TheDefaultSectionCarriesItsDeviceAndRangeKeysOnce) {
  const std::string section = "[" + Section() + ".DefaultSection]\r\n";
  WriteWin(Ini(), section + "Stale=1\r\n");
  Set(10386, 0);
  ASSERT_EQ(CfgSaveDefaultSection(context_), 1u);
  const std::string text = IniText();
  EXPECT_EQ(text.find("Stale=1"), std::string::npos) << "the section was not replaced whole";
  const size_t start = text.find(section);
  ASSERT_NE(start, std::string::npos) << text;
  const std::string body = text.substr(start + section.size(), text.find("\r\n[", start) - start - section.size());
  for (DWORD id : {35u, 10386u, 10419u, 1453u}) {
    if (Name(id).empty()) continue;
    const std::string key = "\n" + Name(id) + "=";
    const size_t first = ("\n" + body).find(key);
    EXPECT_NE(first, std::string::npos) << id << "\n" << body;
    EXPECT_EQ(("\n" + body).find(key, first + 1), std::string::npos) << id << " stands twice";
  }
}

// A second save of unchanged settings writes no file: the first one wrote what the second would,
// the chapter limits read from the printer's own section (not the default section, which has
// none), and a flush does not sync a file the save left alone.
TEST_F(StoUserListTest, ASecondDefaultSectionSaveWritesNoFile) {
  constexpr DWORD kChapterMax = 994, kChapterTrayMax = 995;
  // The printer's section and the context agree, as after the context was built from it.
  WriteList("ChapterMax=20\r\nChapterTrayMax=3\r\n");
  Set(kChapterMax, 20);
  Set(kChapterTrayMax, 3);
  WCHAR exportPath[MAX_PATH];
  StoBuildWorkFolderPath(exportPath, MAX_PATH, u"TV07C472.txt", context_);
  ASSERT_NE(exportPath[0], 0);
  WriteWin(exportPath, "");  // the work folder exists on an installed machine
  const auto inode = [&](const std::u16string& path) {
    struct stat st {};
    return stat(machine_.Host(path).c_str(), &st) == 0 ? st.st_ino : 0;
  };
  ASSERT_EQ(CfgSaveDefaultSection(context_), 1u);
  const std::string ini = IniText(), exported = ReadWin(exportPath);
  EXPECT_NE(ini.find("\r\n" + Name(kChapterMax) + "=20\r\n"), std::string::npos) << Name(kChapterMax);
  const ino_t iniFile = inode(Ini()), exportFile = inode(exportPath);
  ASSERT_EQ(CfgSaveDefaultSection(context_), 1u);
  EXPECT_EQ(inode(Ini()), iniFile) << "the settings INI was written again";
  EXPECT_TRUE(IniText() == ini) << FirstDifference(IniText(), ini);
  EXPECT_EQ(inode(exportPath), exportFile) << "the export was written again";
  EXPECT_TRUE(ReadWin(exportPath) == exported) << FirstDifference(ReadWin(exportPath), exported);
  EXPECT_EQ(Value(kChapterMax), 20u);
}

TEST_F(StoUserListTest, ALongQueueNameHasNoDefaultSection) {
  ContextWorkArea* work = CfgGetWorkArea(context_);
  const std::u16string name(260, u'Q');
  std::copy(name.begin(), name.end(), work->queueName);
  work->queueName[260] = 0;
  const std::string before = IniText();
  EXPECT_EQ(CfgSaveDefaultSection(context_), 0u);
  EXPECT_EQ(CfgLoadDefaultSection(context_), 0u);
  EXPECT_EQ(std::u16string(work->queueName), name);
  EXPECT_EQ(IniText(), before);
}

}  // namespace
