// The preset module's services on a real context: new file numbers, the save checks, list edits,
// applying an entry whose file is gone, and saving an entry read from another folder.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "sheets/dialog_services.h"
#include "lists/preset_files.h"
#include "settings/module_locks.h"
#include "sheets/page_binding.h"
#include "sheets/subdialogs.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "tests/ui_test_support.h"

namespace {

std::u16string Read(const WCHAR* section, const std::u16string& key, const WCHAR* file) {
  WCHAR text[1100] = {};
  StoReadIniString(section, key.c_str(), u"", text, 1100, file);
  return text;
}

std::u16string FileBytes(const std::u16string& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return u"<missing>";
  std::u16string out;
  char buffer[512];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    for (DWORD i = 0; i < got; ++i) out.push_back(char16_t(static_cast<unsigned char>(buffer[i])));
  CloseHandle(file);
  return out;
}

class PresetsTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    if (HasFatalFailure()) return;
    section_ = StoGetSettingsSectionCached(context_);
    ini_ = StoGetSettingsIniPath(context_);
    ASSERT_NE(section_, nullptr);
    ASSERT_NE(ini_, nullptr);
    WCHAR folder[MAX_PATH] = {};
    ASSERT_NE(StoGetMachineWorkFolder(folder, MAX_PATH, context_), 0u);
    folder_ = folder;
    if (folder_.back() != u'\\') folder_ += u'\\';
    CfgClearPresetList(context_);
  }
  std::u16string Work(const char16_t* name) const { return folder_ + name; }
  // Appends an entry whose file is `file` (created with this printer's section unless empty).
  void Add(const std::u16string& file, const char16_t* name, bool readOnly = false) {
    if (!file.empty()) {
      ASSERT_TRUE(StoWriteIniString(section_, u"wdmPresetName", name, file.c_str()));
      if (readOnly) {
        ASSERT_TRUE(StoWriteIniString(section_, u"Readonly", u"1", file.c_str()));
      }
    }
    ASSERT_EQ(CfgAppendPresetListEntry(context_, file.c_str(), name, u"comment"), 1u);
  }
  std::u16string Listed(int index, const char16_t* part = u"") const {
    return Read(section_, u"PresetList" + std::u16string(1, char16_t(u'0' + index)) + part, ini_);
  }

  const WCHAR* section_ = nullptr;
  const WCHAR* ini_ = nullptr;
  std::u16string folder_;
};

// Another printer's file holds number 0000 without this printer's section: it is not taken over,
// and the number handed out is claimed on disk at once.
TEST_F(PresetsTest, ANewFileNumberIsOneNoFileHolds) {
  Add(Work(u"base.qst"), u"Base");
  const std::u16string other = Work(u"user0000.qst");
  ASSERT_TRUE(StoWriteIniString(u"Another printer", u"QstMachine", u"1", other.c_str()));
  const std::u16string before = FileBytes(other);
  WCHAR path[MAX_PATH] = {};
  ASSERT_TRUE(LstMakeNewPresetFilePath(context_, path, MAX_PATH));
  EXPECT_EQ(std::u16string(path), Work(u"user0001.qst"));
  EXPECT_TRUE(StoFileExists(path));
  EXPECT_EQ(FileBytes(other), before);
  // The claimed number is not handed out twice.
  ASSERT_TRUE(LstMakeNewPresetFilePath(context_, path, MAX_PATH));
  EXPECT_EQ(std::u16string(path), Work(u"user0002.qst"));
  // A buffer too small for the path gets nothing.
  WCHAR tiny[8] = {u'x'};
  EXPECT_FALSE(LstMakeNewPresetFilePath(context_, tiny, 8));
  EXPECT_EQ(tiny[0], 0);
}

// The refusals of the save-preset dialog's OK: {selected preset, name, count, read-only entry}.
TEST_F(PresetsTest, SaveChecksRefuseDuplicatesAFullListReadOnlyAndUnconfirmedOverwrites) {
  Add(Work(u"base.qst"), u"Base");
  Add(Work(u"one.qst"), u"One");
  Add(Work(u"two.qst"), u"Two", true);
  struct Case {
    const char* what;
    ULONG_PTR current;
    const char16_t* name;
    int extra;  // entries added up to the case's count
    WORD message;
    LONG target;
  };
  const Case cases[] = {
      {"another entry's name while one is selected", kPresetCodeFirst + 1, u"Base", 0, kMsgPresetNameUsed, 0},
      {"a new name renames the selected entry", kPresetCodeFirst + 1, u"Fresh", 0, 0, 1},
      {"the selected entry's own name", kPresetCodeFirst + 1, u"One", 0, 0, 1},
      {"a read-only entry", kPresetCodeFirst + 2, u"Two", 0, kMsgPresetReadOnly, 0},
      {"no preset selected, an entry's name asks first", kPresetCodeNone, u"One", 0, kMsgPresetOverwrite, 0},
      {"no preset selected, a new name adds an entry", kPresetCodeNone, u"Fresh", 0, 0, -1},
      {"no preset selected, entry 0's name", kPresetCodeNone, u"Base", 0, kMsgPresetReadOnly, 0},
      {"entry 0 selected", kPresetCodeFirst, u"Fresh", 0, kMsgPresetReadOnly, 0},
      {"a new name with a full list", kPresetCodeNone, u"Fresh", 13, kMsgPresetListFull, 0},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.extra; ++i) Add(u"", u"filler");
    LONG target = 99;
    EXPECT_EQ(LstCheckPresetSave(context_, c.name, c.current, &target), c.message) << c.what;
    if (c.message == 0) {
      EXPECT_EQ(target, c.target) << c.what;
    }
  }
}

TEST_F(PresetsTest, DuplicateNamesAreFoundPairwiseOrAgainstAnEditedName) {
  Add(Work(u"a.qst"), u"A");
  Add(Work(u"b.qst"), u"B");
  Add(Work(u"c.qst"), u"A");
  EXPECT_EQ(LstFindDuplicatePresetName(context_, -1, nullptr), 2);
  EXPECT_EQ(LstFindDuplicatePresetName(context_, 1, u"A"), 1) << "an edited entry reports itself";
  EXPECT_EQ(LstFindDuplicatePresetName(context_, 0, u"B"), 1) << "entry 0 reports the other entry";
  EXPECT_EQ(LstFindDuplicatePresetName(context_, 1, u"a"), -1) << "names compare exactly";
  EXPECT_EQ(LstFindPresetIndexByName(context_, u"A", 2), 2) << "the preferred index wins";
  EXPECT_EQ(LstFindPresetIndexByName(context_, u"A", 1), 0);
}

TEST_F(PresetsTest, SwapExchangesEntriesAndClearingTheLastKeepsItsFile) {
  Add(Work(u"a.qst"), u"A");
  Add(Work(u"b.qst"), u"B");
  Add(Work(u"c.qst"), u"C");
  LstSwapPresetEntries(context_, 1, 2);
  EXPECT_EQ(Listed(1), Work(u"c.qst"));
  EXPECT_EQ(Listed(1, u"Name"), u"C");
  EXPECT_EQ(Listed(2, u"Name"), u"B");
  LstClearLastPresetEntry(context_, 2);
  EXPECT_EQ(StoGetPresetCount(context_), 2u);
  EXPECT_EQ(Listed(2), u"");
  EXPECT_TRUE(StoFileExists(Work(u"b.qst").c_str()));
}

// A preset whose file is gone loses its path, entry 0 is applied and the user is told.
TEST_F(PresetsTest, AMissingFileEmptiesItsPathAndEntryZeroIsApplied) {
  ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
  Add(Work(u"base.qst"), u"Base");
  ASSERT_NE(StoSaveSettingsFile(context_->printer, Work(u"base.qst").c_str(), kXferPresetGroup, context_), 0u);
  Add(Work(u"gone.qst"), u"Gone");
  DeleteFileW(Work(u"gone.qst").c_str());
  LstApplyPresetByIndex(context_, 1);
  EXPECT_EQ(Listed(1), u"");
  EXPECT_EQ(Listed(1, u"Name"), u"Gone") << "name and comment stay";
}

// A driver preset that loads without a fault yet sets nothing or only part of what it holds (cut
// before or inside its settings, a value its setting cannot take, or bytes that are no INI text)
// is as unusable as a missing one: one message, and entry 0 is applied.
TEST_F(PresetsTest, ADamagedPresetFileIsUnusableAndEntryZeroIsApplied) {
  ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
  CfgSetSettingValue(context_, kSetFuncSelectDuplex, 0);
  CfgSetSettingValue(context_, kSetFuncSelectNup, 0);
  Add(Work(u"base.qst"), u"Base");
  ASSERT_NE(StoSaveSettingsFile(context_->printer, Work(u"base.qst").c_str(), kXferPresetGroup, context_), 0u);
  const std::string language(CfgCopyLanguageCode(context_), CfgCopyLanguageCode(context_) +
                                                                   lstrlenW(CfgCopyLanguageCode(context_)));
  const std::string sound = "[" + language +
                            "]\r\nsetname=Two-sided\r\nsetcomment=Both sides of each sheet\r\n"
                            "xdmFuncSelectDuplex=1\r\n";
  std::string random;
  for (unsigned x = 7; random.size() < 96; x = x * 1103515245u + 12345u) random += char(x >> 16);
  const struct {
    const char* name;
    std::string bytes;
    bool usable;
  } cases[] = {
      {"sound", sound, true},
      {"cut at half", sound.substr(0, sound.size() / 2), false},
      {"random bytes", random, false},
      // Cut inside its second setting: the first would apply without the rest.
      {"cut inside a setting", (sound + "xdmFuncSelectNup=0\r\n").substr(0, sound.size() + 12), false},
      {"a value its setting cannot take", sound.substr(0, sound.find("=1\r\n")) + "=junk\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CfgClearPresetList(context_);
    Add(Work(u"base.qst"), u"Base");
    const std::u16string qsd = Work(u"WXPRE02.qsd");
    HANDLE file = CreateFileW(qsd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    ASSERT_TRUE(WriteFile(file, c.bytes.data(), DWORD(c.bytes.size()), &put, nullptr));
    CloseHandle(file);
    ASSERT_EQ(CfgAppendPresetListEntry(context_, qsd.c_str(), u"Two-sided", u"comment"), 1u);
    // Entry 0 sets one page a sheet, one-sided; the file, two-sided.
    CfgSetSettingValue(context_, kSetFuncSelectDuplex, 0);
    CfgSetSettingValue(context_, kSetFuncSelectNup, 1);
    WinplatUiLogClear();
    LstApplyPresetByIndex(context_, 1);
    EXPECT_EQ(UiLogLinesWith("[string 10023]"), c.usable ? 0u : 1u);
    EXPECT_EQ(CfgGetSettingValue(context_, kSetFuncSelectDuplex), c.usable ? 1u : 0u);
    if (!c.usable) {
      EXPECT_EQ(CfgGetSettingValue(context_, kSetFuncSelectNup), 0u);
    }
    EXPECT_EQ(Listed(1), c.usable ? qsd : u"");
  }
}

// Entry 0's file gone: one message, and the entry keeps the path every other entry falls back to.
TEST_F(PresetsTest, AMissingFileOfEntryZeroKeepsItsPath) {
  ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
  Add(Work(u"base.qst"), u"Base");
  Add(Work(u"one.qst"), u"One");
  WinplatUiLogClear();
  LstApplyPresetByIndex(context_, 0);
  EXPECT_EQ(UiLogLinesWith("[string 10023]"), 1u);
  EXPECT_EQ(Listed(0), Work(u"base.qst"));
  // Nothing was cached: the next pick reads the file again (and finds it gone again).
  LstApplyPresetByIndex(context_, 0);
  EXPECT_EQ(UiLogLinesWith("[string 10023]"), 2u);
  EXPECT_EQ(Listed(0), Work(u"base.qst"));
}

// Renaming a preset read from another folder saves into a new file of this driver's; the chosen
// file stays byte for byte as it was.
TEST_F(PresetsTest, ASaveIntoAFileFromAnotherFolderGetsAFileOfItsOwn) {
  CreateDirectoryW(u"C:\\elsewhere", nullptr);
  const std::u16string chosen = u"C:\\elsewhere\\shared.qst";
  Add(Work(u"base.qst"), u"Base");
  Add(chosen, u"Shared");
  const std::u16string before = FileBytes(chosen);
  ASSERT_TRUE(LstSavePresetByIndex(context_, 1));
  EXPECT_EQ(FileBytes(chosen), before);
  EXPECT_EQ(Listed(1), Work(u"user0000.qst"));
  EXPECT_TRUE(StoFileExists(Work(u"user0000.qst").c_str()));
  // Entry 0 is never saved into.
  EXPECT_FALSE(LstSavePresetByIndex(context_, 0));
}

// A listed path that is no settings file, or not under a drive, is never written.
TEST_F(PresetsTest, AListedPathThatIsNoOwnSettingsFileIsNotWritten) {
  for (const char16_t* path : {u"C:\\_wenx\\evil.ini", u"\\\\server\\share\\p.qst"}) {
    CfgClearPresetList(context_);
    Add(Work(u"base.qst"), u"Base");
    ASSERT_EQ(CfgAppendPresetListEntry(context_, path, u"X", u""), 1u);
    LstSavePresetByIndex(context_, 1);
    EXPECT_FALSE(StoFileExists(path));
    EXPECT_NE(Listed(1), path) << "the entry got a file of its own";
  }
}

}  // namespace

namespace {

// A preset's own tray, kept under its lock key while the tray is locked, outlives a save and the
// re-save of every preset: lifting the lock gives it back. A quality set's resolution likewise.
TEST_F(PresetsTest, SavesKeepTheLockKeysOfTheLocksInForce) {
  constexpr DWORD kLockTray = 10419, kLockResolution = 10425;
  const std::u16string trayLock = std::u16string(CfgGetSettingName(context_, kSetDefaultSource)) + u"Lock";
  Add(Work(u"base.qst"), u"Base");
  Add(Work(u"a.qst"), u"A");
  for (const std::string how : {"save", "the sheet's save", "re-save"}) {
    SCOPED_TRACE(how);
    CfgSetSettingValue(context_, kLockTray, 1);
    ASSERT_TRUE(StoWriteIniString(section_, trayLock.c_str(), u"3", Work(u"a.qst").c_str()));
    if (how == "save") {
      ASSERT_TRUE(LstSavePresetByIndex(context_, 1));
    } else if (how == "the sheet's save") {
      // Preset 1 selected, saved under its own name by the edit-all sheet's save button (22222).
      ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
      ShtBindPageControls(context_, nullptr);
      InitCommonControls();
      CfgSetOptionValue(context_, kSetPresetNo, 120);
      CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetPresetName), u"A");
      const std::u16string before = FileBytes(Work(u"a.qst"));
      StartStrictScriptedUser();
      char error[256] = {};
      ASSERT_TRUE(WinplatScriptLoad("click 22222\n", error, sizeof error)) << error;
      CfgAddPendingRefresh(context_, 0x40000000);
      ShtOpenSubDialog(context_, 0x10, 1003, nullptr);
      ExpectScriptedUserDone();
      EXPECT_NE(FileBytes(Work(u"a.qst")), before) << "the sheet saved the preset";
    } else {
      ASSERT_TRUE(StoWriteIniString(section_, u"Readonly", u"1", Work(u"a.qst").c_str()));
      // The preset's companion, read first by the re-save, names it too.
      ASSERT_TRUE(StoWriteIniString(CfgCopyLanguageCode(context_), u"wdmPresetName", u"A", Work(u"a.qsd").c_str()));
      LstResaveAllPresets(context_);
      EXPECT_EQ(Read(section_, u"Readonly", Work(u"a.qst").c_str()), u"1");
    }
    EXPECT_EQ(Read(section_, trayLock, Work(u"a.qst").c_str()), u"3");
    CfgSetSettingValue(context_, kLockTray, 0);
    CfgWriteLockKeysToPresets(context_);
    EXPECT_EQ(Read(section_, CfgGetSettingName(context_, kSetDefaultSource), Work(u"a.qst").c_str()), u"3");
  }

  const std::u16string resolutionLock = std::u16string(CfgGetSettingName(context_, kSetDstResolutionW)) + u"Lock";
  const std::u16string set = Work(u"q.qst");
  ASSERT_TRUE(StoWriteIniString(section_, u"QualityList0", set.c_str(), ini_));
  ASSERT_TRUE(StoWriteIniString(section_, u"QualityCount", u"1", ini_));
  ASSERT_TRUE(StoWriteIniString(section_, resolutionLock.c_str(), u"1200", set.c_str()));
  CfgSetSettingValue(context_, kLockResolution, 1);
  ASSERT_NE(StoSaveQualitySetByIndex(context_, 0), 0u);
  EXPECT_EQ(Read(section_, resolutionLock, set.c_str()), u"1200");
  CfgSetSettingValue(context_, kLockResolution, 0);
}

}  // namespace
