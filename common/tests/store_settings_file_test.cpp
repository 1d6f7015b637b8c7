// Whole settings files: a full save shared by two printers of one model, the printer's own section,
// the settings a full load keeps or settles, the definitions a full save carries, the settings
// mutex across processes, and the mutex and section name after every path, errors included.
#include <windows.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/system_services.h"
#include "db/setting_ids.h"
#include "process_test_support.h"
#include "settings_file_cases.h"
#include "setup.h"
#include "store/ini_access.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"
#include "store_lists_test_support.h"

namespace {

constexpr const WCHAR* kFile = u"C:\\t\\user.qst";

using settings_file_cases::MutexIsFree;

class StoSettingsFileTest : public StoListsTest {
 protected:
  void SetUp() override {
    StoListsTest::SetUp();
    std::filesystem::create_directories(std::filesystem::path(machine_.Host(kFile)).parent_path());
  }
  std::string Model() { return StoTestNarrow(StoGetModelName(context_)); }
  std::string File() { return ReadWin(kFile); }
  // The version stamp of a full section of this driver.
  std::string Stamp() {
    return "QstVersion=322\r\nQstMachine=179\r\nQstLanguage=" + std::to_string(Value(169)) +
           "\r\nQstOSKind=" + std::to_string(Value(kSetOsKind)) + "\r\n";
  }
  // Every call leaves the mutex free and the printer's section name in place.
  void ExpectClean(const char* what) {
    EXPECT_TRUE(MutexIsFree()) << what;
    EXPECT_EQ(Section(), "Desk") << what;
  }
};

TEST_F(StoSettingsFileTest, AFullSaveOnOnePrinterLoadsOnAnotherOfTheModel) {
  // A full load repairs what the model refuses, so the round trip uses values it accepts.
  Set(kSetXMediaType, 1);
  Set(13, 4);
  ASSERT_EQ(StoSaveSettingsFile(printer_, kFile, 0x8002, context_), 1u);
  ExpectClean("save");
  EXPECT_NE(File().find("[" + Model() + "]\r\n" + Stamp()), std::string::npos) << File();
  EXPECT_EQ(File().find("[Desk]"), std::string::npos);

  std::string error;
  ASSERT_EQ(wenxsetup::SetupAddPrinter({u"Front", u"LPT1:", u"TAVEN ostira QT K3600 WENX", PRINTER_ATTRIBUTE_QUEUED}, &error), 1) << error;
  HANDLE front = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Front"), &front, nullptr));
  DriverContext* other = CfgBuildContext(front, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  ASSERT_NE(other, nullptr) << GetLastError();
  other->model = model_;
  EXPECT_EQ(StoLoadSettingsFile(front, kFile, 0x8000, other), 1u);
  EXPECT_EQ(CfgGetLastLoadStatus(other), 0u);
  EXPECT_EQ(CfgGetSettingValue(other, kSetXMediaType), 1u);
  EXPECT_EQ(CfgGetSettingValue(other, 13), 4u);
  EXPECT_EQ(BYTE(CfgGetSettingValue(other, kSetPresetNo)), 255);  // no preset
  EXPECT_EQ(StoTestNarrow(StoGetSettingsSectionCached(other)), "Front");
  other->model = nullptr;
  CfgDestroyContext(other, kReleaseDestroy);
  ClosePrinter(front);
}

TEST_F(StoSettingsFileTest, AFileWithOnlyThePrintersSectionLoadsFromIt) {
  Set(13, 4);
  ASSERT_EQ(StoTransferSettingsSection(printer_, kFile, 0x8002, context_), 1u);  // under "Desk"
  Set(13, 1);
  EXPECT_EQ(StoLoadSettingsFile(printer_, kFile, 0x8000, context_), 1u);
  EXPECT_EQ(Value(13), 4u);
  ExpectClean("printer section");
}

TEST_F(StoSettingsFileTest, AFullLoadKeepsSpecialsAndTheOsKind) {
  Set(kSetSpecial1, 99);
  Set(kSetSpecial1 + 15, 98);
  ASSERT_EQ(StoSaveSettingsFile(printer_, kFile, 0x8002, context_), 1u);
  EXPECT_NE(File().find(Name(kSetSpecial1) + "=99\r\n"), std::string::npos) << File();
  Set(kSetSpecial1, 7);
  Set(kSetSpecial1 + 15, 8);
  Set(kSetOsKind, 2);
  ASSERT_EQ(StoLoadSettingsFile(printer_, kFile, 0x8000, context_), 1u);
  EXPECT_EQ(Value(kSetSpecial1), 7u);
  EXPECT_EQ(Value(kSetSpecial1 + 15), 8u);
  EXPECT_EQ(Value(kSetOsKind), 2u);
}

TEST_F(StoSettingsFileTest, AWatermarkBeyondTheStampsBecomesTheCount) {
  WriteWin(Ini(), "[" + Lang() + "]\r\nStampCount=4\r\n");
  Set(kSetFuncSelectWaterMark, 1);
  CfgSetOptionValue(context_, kSetWmID, 9);
  ASSERT_EQ(StoSaveSettingsFile(printer_, kFile, 0x8002, context_), 1u);
  CfgSetOptionValue(context_, kSetWmID, 0);
  ASSERT_EQ(StoLoadSettingsFile(printer_, kFile, 0x8000, context_), 1u);
  EXPECT_EQ(CfgGetOptionValue(context_, kSetWmID), 4u);
  EXPECT_NE(ReadWin(Ini()).find("[Stamp4" + Lang() + "]"), std::string::npos);
}

TEST_F(StoSettingsFileTest, TheOsKindSettlesColourMatchingAndMediaType) {
  settings_file_cases::ExpectOsKindSettling(context_, [&] {
    ASSERT_EQ(StoSaveSettingsFile(printer_, kFile, 0x8002, context_), 1u);
    ASSERT_EQ(StoLoadSettingsFile(printer_, kFile, 0x8000, context_), 1u);
  });
}

// The same fixture through the interface's build answers its own column (ui64's settings-file test).
TEST_F(StoSettingsFileTest, TheSharedBuildShowsNoMessageAndKeepsItsOwnWays) {
  settings_file_cases::ExpectBuildDifferences(false, {printer_, context_, kFile});
  ExpectClean("build differences");
}

TEST_F(StoSettingsFileTest, AFullSaveCarriesTheOutputUserSizeAndLeavesTheContext) {
  WriteWin(Ini(), "[FreeSize2" + Lang() + "]\r\nQstVersion=322\r\n" + Name(kSetFreeSizeName) + "=Wide\r\n" +
                      Key(kSetFreeSizeWidth, 14000) + Key(kSetFreeSizeLength, 8000) + Key(kSetFreeSizeTray, 2) +
                      Key(kSetFreeSizeOrient, 1));
  SetText(kSetFreeSizeName, u"mine");
  Set(kSetFreeSizeWidth, 1234);
  Set(kSetOutPaperSize, 386);
  ASSERT_EQ(StoSaveSettingsFile(printer_, kFile, 0x8002, context_), 1u);
  EXPECT_NE(File().find("\n" + Name(kSetFreeSizeName) + "=Wide\r\n"), std::string::npos) << File();
  EXPECT_NE(File().find("\n" + Key(kSetFreeSizeWidth, 14000)), std::string::npos);
  EXPECT_EQ(Text(kSetFreeSizeName), "mine");
  EXPECT_EQ(Value(kSetFreeSizeWidth), 1234u);
  EXPECT_EQ(Item(kSetFreeSizeName)->stateBits & 3, 1u);  // the marks of the change are the context's own
  ExpectClean("references");
}

// A text holding a line break is refused when set: saved, the rest would become keys of the
// section. The old text stays, and nothing of the refused one reaches the file.
TEST_F(StoSettingsFileTest, ALineBreakInATextInjectsNoKey) {
  const std::string widthKey = Name(kSetFreeSizeWidth);
  const std::u16string width(widthKey.begin(), widthKey.end());
  for (const char16_t* breaker : {u"\r\n", u"\n", u"\r"}) {
    const std::u16string name = u"Evil" + std::u16string(breaker) + width + u"=31337";
    SetText(kSetFreeSizeName, u"Evil");
    SetLastError(0);
    EXPECT_EQ(CfgSetSettingText(context_, Item(kSetFreeSizeName), name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
    const std::string narrow = StoTestNarrow(name.c_str());
    EXPECT_EQ(CfgSetSettingValue(context_, kSetFreeSizeName, reinterpret_cast<ULONG_PTR>(narrow.c_str())), 0u);
    EXPECT_EQ(Text(kSetFreeSizeName), "Evil");
    Set(kSetFreeSizeWidth, 5000);
    Set(kSetFreeSizeLength, 8000);
    Set(kSetFreeSizeTray, 2);
    Set(kSetFreeSizeOrient, 1);
    ASSERT_EQ(StoSaveUserSizeByIndex(context_, 1), 1u);
    Set(kSetFreeSizeWidth, 99);
    SetText(kSetFreeSizeName, u"other");
    ASSERT_EQ(StoLoadUserSizeByIndex(context_, 1), 1u);
    EXPECT_EQ(Value(kSetFreeSizeWidth), 5000u) << ReadWin(Ini());
    EXPECT_EQ(Text(kSetFreeSizeName), "Evil");
    EXPECT_EQ(ReadWin(Ini()).find("31337"), std::string::npos) << ReadWin(Ini());
  }
  // The private-profile wrapper refuses such a value or key outright.
  EXPECT_FALSE(StoWriteIniString(u"S", u"k", u"a\r\nb=1", kFile));
  EXPECT_FALSE(StoWriteIniString(u"S", u"k\nb", u"1", kFile));
}

TEST_F(StoSettingsFileTest, EveryPathLeavesTheMutexFreeAndTheSectionRestored) {
  struct Case {
    const char* what;
    std::string file;  // written to kFile first; empty: no file
    DWORD flags;
    DWORD result, status;
    bool lockTray;
  };
  const std::string model = "[" + std::string("TAVEN ostira QT K3600 WENX") + "]\r\n";
  const Case cases[] = {
      {"missing file", "", 0x8000, 0, kLoadUnreadable, false},
      {"stamp of another version", model + "QstVersion=999\r\n", 0x8000, 1, kLoadStampMismatch, false},
      {"locked tray", model + Stamp() + Key(13, 7), 0, 0, kLoadLocked, true},
      {"model section", model + Stamp() + Key(kSetXMediaType, 2), 0x8000, 0, kLoadDone, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(machine_.Host(kFile));
    if (!c.file.empty()) WriteWin(kFile, c.file);
    Set(kSetLock000InfoBitTray, c.lockTray ? 1 : 0);
    Set(13, 1);
    EXPECT_EQ(StoLoadSettingsFile(printer_, kFile, c.flags, context_), c.result) << c.what;
    EXPECT_EQ(CfgGetLastLoadStatus(context_), c.status) << c.what;
    ExpectClean(c.what);
    if (c.file.empty()) {
      EXPECT_FALSE(ExistsWin(kFile)) << "a load created the file";
    }
  }
  Set(kSetLock000InfoBitTray, 0);
  EXPECT_EQ(StoSaveSettingsFile(printer_, u"no drive", 0x8002, context_), 0u);
  ExpectClean("save without drive");
  EXPECT_EQ(StoSaveSettingsFile(printer_, kFile, 0x10002, context_), 1u);
  EXPECT_NE(File().find("[" + Lang() + "]"), std::string::npos) << File();
  ExpectClean("language save");
}

TEST_F(StoSettingsFileTest, ASaveWaitsWhileAnotherProcessHoldsTheMutex) {
  // The child must open the mutex itself: a handle inherited through fork would share its lock.
  CfgFreeLocks();
  CfgInitLocks();
  Pipe toChild, toParent;
  const pid_t pid = fork();
  if (pid == 0) {
    CfgInitLocks();  // a process of its own
    if (!CfgLockSettingsMutex(nullptr)) _exit(2);
    toParent.Send('L');
    if (toChild.Receive() != 'R') _exit(3);
    CfgUnlockSettingsMutex(nullptr);
    _exit(0);
  }
  ASSERT_EQ(toParent.Receive(), 'L');
  DWORD result = 99;
  std::thread saver([&] { result = StoSaveSettingsFile(printer_, kFile, 0x8002, context_); });
  Sleep(200);
  EXPECT_FALSE(ExistsWin(kFile)) << "the save did not wait for the holder";
  toChild.Send('R');
  saver.join();
  EXPECT_EQ(ExitCode(pid), 0);
  EXPECT_EQ(result, 1u);
  EXPECT_TRUE(ExistsWin(kFile));
  ExpectClean("after waiting");
}

}  // namespace
