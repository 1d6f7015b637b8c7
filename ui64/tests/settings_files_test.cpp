// Settings files through the printer interface's own build of the loader and the section walk:
// the file result code left in the context, the header and lock refusals as the scripted user sees
// them (messages 10023 and 12041 of the placeholder language library), the job-code pass and the
// settling of a full load, stamp sections, the text-file writers, the default preset list file,
// no password in any written file, and the settings mutex held by another process.
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "printer/settings_files.h"
#include "store/ini_text.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "tests/settings_file_cases.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/host.h"
#include "winplat/host_changes.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

using namespace winplat_testing;

constexpr const WCHAR* kFile = u"C:\\t\\user.qst";

std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? char(c) : '?';
  return out;
}

class UiSettingsFilesTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    StartStrictScriptedUser();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    const WCHAR* library = StoGetResourceDllPath(context_);
    ASSERT_TRUE(library != nullptr && library[0] != 0);
    const std::u16string target = library;
    ASSERT_EQ(UiresWriteResourceImage(target.c_str(), UiresPlaceholderStrings()), 1);
    std::filesystem::create_directories(std::filesystem::path(machine_.Host(kFile)).parent_path());
    WinplatUiLogClear();
  }
  void TearDown() override {
    ExpectScriptedUserDone();
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    UiMachineTest::TearDown();
  }

  ULONG_PTR Value(DWORD id) { return CfgGetSettingValue(context_, id); }
  void Set(DWORD id, ULONG_PTR value) { CfgSetSettingValue(context_, id, value); }
  std::string Name(DWORD id) { return Narrow(CfgGetSettingName(context_, id)); }
  std::string Key(DWORD id, ULONG_PTR value) { return Name(id) + "=" + std::to_string(value) + "\r\n"; }
  std::string Model() { return Narrow(StoGetModelName(context_)); }
  std::string Section() { return Narrow(StoGetSettingsSectionCached(context_)); }
  // The header of a full section of this driver, with the language and machine given.
  std::string Header(ULONG_PTR language, DWORD machine = 179, DWORD version = 322) {
    return "QstVersion=" + std::to_string(version) + "\r\nQstMachine=" + std::to_string(machine) +
           "\r\nQstLanguage=" + std::to_string(language) + "\r\nQstOSKind=" + std::to_string(Value(kSetOsKind)) +
           "\r\n";
  }
  void WriteWin(const WCHAR* path, const std::string& text) {
    std::ofstream(machine_.Host(path), std::ios::binary) << text;
    WinplatNoteHostFileChange(machine_.Host(path).c_str());  // a set-up step: shows at once
  }
  std::string ReadWin(const WCHAR* path) {
    std::ifstream in(machine_.Host(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void AnswerOk() {
    WINPLAT_SCRIPT_ACTION a{WINPLAT_ACT_ANSWER, IDOK, -1, 0, nullptr, FALSE, {}, {}};
    ASSERT_TRUE(WinplatScriptPush(&a));
  }
  // The texts of the message boxes shown since the log was cleared.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> boxes;
    for (DWORD i = 0; i < WinplatUiLogCount(); ++i) {
      char line[2048];
      WinplatUiLogLine(i, line, sizeof line);
      const char* text = std::strstr(line, "text \"");
      if (std::strncmp(line, "message box:", 12) == 0 && text != nullptr) {
        std::string rest = text + 6;
        boxes.push_back(rest.substr(0, rest.find('"')));
      }
    }
    return boxes;
  }

  DriverContext* context_ = nullptr;
};

// A scripted message's text in the placeholder library.
std::string Message(WORD id) { return "[string " + std::to_string(id) + "]"; }

TEST_F(UiSettingsFilesTest, AHeaderThatDoesNotFitIsRefusedWithItsMessageUnlessQuiet) {
  const ULONG_PTR language = Value(kSetLanguageID);
  struct Case {
    const char* what;
    std::string header;
    DWORD flags;
    bool wholeLoad;  // through the loader, else one section transfer
    int result;      // -1: not checked (the fixture holds a few keys: a complete load answers 0)
    DWORD status;
    bool message;
    bool converted = false;  // the model's conversion rules ran up to the driver's version
  } cases[] = {
      {"fits", Header(language), 0, true, -1, kLoadDone, false},
      {"older version of the same hundreds", Header(language, 179, 310), 0, true, -1, kLoadDone, false, true},
      // A refused header answers 1 from the walk all the same, with nothing read.
      {"another language, one section", Header(language + 1), 1, false, 1, kLoadStampMismatch, true},
      {"another language", Header(language + 1), 0, true, -1, kLoadStampMismatch, true},
      {"another language, quiet", Header(language + 1), 0x8000, true, -1, kLoadStampMismatch, false},
      {"another machine", Header(language, 180), 1, true, -1, kLoadStampMismatch, true},
      {"another major version", Header(language, 179, 422), 0, true, -1, kLoadStampMismatch, true},
      {"same major version", Header(language, 179, 399), 0, true, -1, kLoadDone, false},
      {"no language key", "QstVersion=322\r\nQstMachine=179\r\n", 0, true, -1, kLoadStampMismatch, true},
      {"quality items", Header(language + 1), 0x10, true, 1, kLoadStampMismatch, false},
      // Stamps and user sizes check the version alone; 0x200 and 0x8 no header at all.
      {"stamp", "QstVersion=322\r\n", 0x21, false, -1, kLoadDone, false},
      {"user size", "QstVersion=322\r\n", 0x81, false, -1, kLoadDone, false},
      {"user size 2", "", 0x201, false, -1, kLoadDone, false},
  };
  for (const Case& c : cases) {
    const std::string body = c.header + Key(kSetDefaultSource, 4);
    WriteWin(kFile, "[" + Model() + "]\r\n" + body + "[Desk]\r\n" + body);
    Set(kSetDefaultSource, 1);
    Set(kSetConvertVersion, 0);
    WinplatUiLogClear();
    if (c.message) AnswerOk();
    const DWORD result = c.wholeLoad ? StoLoadSettingsFile(printer_, kFile, c.flags, context_)
                                     : StoTransferSettingsSection(printer_, kFile, c.flags, context_);
    if (c.result >= 0) {
      EXPECT_EQ(result, DWORD(c.result)) << c.what;
    }
    EXPECT_EQ(CfgGetLastLoadStatus(context_), c.status) << c.what;
    EXPECT_EQ(Boxes(), c.message ? std::vector<std::string>{Message(10023)} : std::vector<std::string>{}) << c.what;
    if (c.status == kLoadStampMismatch) {
      EXPECT_EQ(Value(kSetDefaultSource), 1u) << c.what << ": settings changed";
    }
    if (c.status == kLoadDone && c.wholeLoad) {
      EXPECT_EQ(Value(kSetDefaultSource), 4u) << c.what;
    }
    EXPECT_EQ(Value(kSetConvertVersion), c.converted ? 322u : 0u) << c.what;
    EXPECT_EQ(Section(), "Desk") << c.what;
  }
}

TEST_F(UiSettingsFilesTest, AQualityFileThatDoesNotFitGoesIntoItsPerPrinterCopyAndStaysAsItIs) {
  DWORD quality = 0;  // a named quality setting
  for (DWORD id = 1; id < 1249 && quality == 0; ++id) {
    const ContextSettingItem* item = CfgFindSettingItem(context_, id);
    if (item != nullptr && (item->stateBits & 0x10) != 0 && !Name(id).empty()) quality = id;
  }
  ASSERT_NE(quality, 0u);
  WCHAR file[MAX_PATH + 1] = {}, copy[MAX_PATH + 1] = {};
  ASSERT_NE(StoBuildWorkFolderPath(file, MAX_PATH + 1, u"q\\fine.qsq", context_), nullptr);
  ASSERT_NE(StoBuildWorkFolderPath(copy, MAX_PATH + 1, u"fine.qsq", context_), nullptr);
  std::filesystem::create_directories(std::filesystem::path(machine_.Host(file)).parent_path());
  const ULONG_PTR language = Value(kSetLanguageID), value = Value(quality);
  const std::string lang = "[" + Narrow(CfgCopyLanguageCode(context_)) + "]\r\n";
  // Stamped for another language; the quality settings in its language section.
  const std::string text = "[Desk]\r\n" + Header(language + 1) + lang + Key(quality, value + 1);
  WriteWin(file, text);
  WriteWin(copy, "[Desk]\r\n" + Header(language) + Key(quality, value) + lang + Key(quality, value));
  EXPECT_EQ(StoLoadSettingsFile(printer_, file, 0x10, context_), 1u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), DWORD(kLoadStampMismatch));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ReadWin(file), text) << "the loaded file was written";
  // The copy holds the file's settings under this driver's stamp; the context is as it was.
  const std::string copied = ReadWin(copy);
  EXPECT_NE(copied.find("QstLanguage=" + std::to_string(language) + "\r\n"), std::string::npos) << copied;
  EXPECT_NE(copied.find(Key(quality, value + 1)), std::string::npos) << copied;
  EXPECT_EQ(Value(quality), value);
  EXPECT_EQ(Section(), "Desk");
}

TEST_F(UiSettingsFilesTest, TheHeaderCheckShowsItsMessageOnlyForAReadAskedToShowIt) {
  WriteWin(kFile, "[Desk]\r\nQstVersion=322\r\nQstMachine=1\r\n");
  struct Case {
    DWORD flags;
    BOOL show;
    DWORD answer;
    bool message;
  } cases[] = {{1, TRUE, 0, true}, {1, FALSE, 0, false}, {0x11, TRUE, 0, false}, {0x21, TRUE, 1, false}};
  for (const Case& c : cases) {
    WinplatUiLogClear();
    if (c.message) AnswerOk();
    EXPECT_EQ(PrnVerifyPresetFileHeader(kFile, u"Desk", c.flags, c.show, context_, nullptr, nullptr, nullptr, TRUE),
              c.answer)
        << c.flags;
    EXPECT_EQ(Boxes().size(), c.message ? 1u : 0u) << c.flags;
  }
}

TEST_F(UiSettingsFilesTest, ALockedTrayThatDiffersRefusesTheFileWithItsMessage) {
  Set(kSetLock000InfoBitTray, 1);
  Set(kSetDefaultSource, 1);
  WriteWin(kFile, "[" + Model() + "]\r\n" + Header(Value(kSetLanguageID)) + Key(kSetDefaultSource, 7) + Key(kSetXMediaType, 2));
  const ULONG_PTR media = Value(kSetXMediaType);
  AnswerOk();
  EXPECT_EQ(StoLoadSettingsFile(printer_, kFile, 1, context_), 0u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), DWORD(kLoadLocked));
  EXPECT_EQ(Boxes(), std::vector<std::string>{Message(12041)});
  EXPECT_EQ(Value(kSetDefaultSource), 1u);
  EXPECT_EQ(Value(kSetXMediaType), media);
  EXPECT_EQ(Section(), "Desk");
  // The check alone answers the same, and a file that agrees passes it without a message.
  WinplatUiLogClear();
  AnswerOk();
  EXPECT_EQ(PrnCheckLockedValuesInFile(context_, kFile, StoGetModelName(context_), 1), 0u);
  WriteWin(kFile, "[" + Model() + "]\r\n" + Header(Value(kSetLanguageID)) + Key(kSetDefaultSource, 1));
  EXPECT_EQ(PrnCheckLockedValuesInFile(context_, kFile, StoGetModelName(context_), 1), 1u);
  EXPECT_EQ(Boxes(), std::vector<std::string>{Message(12041)});
}

TEST_F(UiSettingsFilesTest, EachLockedSettingThatDiffersRefusesTheFile) {
  struct Lock {
    DWORD setting, lock;
  } locks[] = {{13, 10419}, {54, 10420}, {56, 10421}, {91, 10421}, {209, 10424}, {58, 10423}, {15, 10426},
               {38, 10425}, {39, 10425}};
  for (const Lock& l : locks) Set(l.lock, 1);
  const auto file = [&](DWORD differs) {
    // The resolution pair is checked only after the both-ways resolution (152).
    std::string text = "[Desk]\r\n" + Key(152, Value(152) + (differs == 152 ? 1 : 0));
    for (const Lock& l : locks) text += Key(l.setting, Value(l.setting) + (l.setting == differs ? 1 : 0));
    return text;
  };
  WriteWin(kFile, file(0));
  EXPECT_EQ(PrnCheckLockedValuesInFile(context_, kFile, u"Desk", 1), 1u);
  for (const Lock& l : locks) {
    WriteWin(kFile, file(l.setting));
    WinplatUiLogClear();
    AnswerOk();
    EXPECT_EQ(PrnCheckLockedValuesInFile(context_, kFile, u"Desk", 1), 0u) << l.setting;
    EXPECT_EQ(Boxes(), std::vector<std::string>{Message(12041)}) << l.setting;
  }
  // A setting whose lock is off is not checked.
  Set(10419, 0);
  WriteWin(kFile, file(13));
  EXPECT_EQ(PrnCheckLockedValuesInFile(context_, kFile, u"Desk", 1), 1u);
  // The both-ways resolution (152) under the resolution lock: while the model lists the
  // resolutions, the pair 38/39 carries the lock and a differing 152 passes; with no description
  // of the resolution item the lock cannot be checked and the file is refused at 152.
  WriteWin(kFile, file(152));
  WinplatUiLogClear();
  EXPECT_EQ(PrnCheckLockedValuesInFile(context_, kFile, u"Desk", 1), 1u);
  EXPECT_TRUE(Boxes().empty());
  ModelDescription* model = context_->model;
  context_->model = nullptr;
  AnswerOk();
  EXPECT_EQ(PrnCheckLockedValuesInFile(context_, kFile, u"Desk", 1), 0u);
  context_->model = model;
  EXPECT_EQ(Boxes(), std::vector<std::string>{Message(12041)});
}

TEST_F(UiSettingsFilesTest, AFullLoadSettlesTheSettingsAndRunsTheJobCodePass) {
  HeldJobCodeStore store;
  ASSERT_NO_FATAL_FAILURE(store.Load(machine_));
  ASSERT_TRUE(FakeJcPutText(store.control(), StoGetJobCodeQueueName(context_), 1, u"U-7"));
  Set(kSetSpecial1, 99);
  Set(kSetPresetNo, 3);
  WriteWin(kFile, "[" + Model() + "]\r\n" + Header(Value(kSetLanguageID)) + Key(kSetDefaultSource, 4) + Key(kSetSpecial1, 5) +
                      Key(kSetPresetNo, 3));
  const DWORD first = store.control()->callCount;
  // The file holds a few keys only: the load answers 0 for the missing ones and takes the others.
  EXPECT_EQ(StoLoadSettingsFile(printer_, kFile, 0x8000, context_), 0u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), DWORD(kLoadDone));
  EXPECT_EQ(Value(kSetDefaultSource), 4u);
  EXPECT_EQ(Value(kSetSpecial1), 99u);  // kept
  EXPECT_EQ(BYTE(Value(kSetPresetNo)), 255);
  EXPECT_EQ(Section(), "Desk");  // the file's model section did not stay
  // The store was opened, item 1 read, the items of 0x389E written, and the store closed.
  std::vector<DWORD> reads, writes;
  bool opened = false, closed = false;
  for (DWORD i = first; i < store.control()->callCount && i < kFakeJobCodeCalls; ++i) {
    const FakeJobCodeCall& call = store.control()->calls[i];
    if (call.entry == kFakeJcOpen) opened = true;
    if (call.entry == kFakeJcClose) closed = true;
    if (call.entry == kFakeJcGetItem && call.size != 0) reads.push_back(call.item);
    if (call.entry == kFakeJcSetItem) writes.push_back(call.item);
  }
  EXPECT_TRUE(opened && closed);
  EXPECT_EQ(reads, std::vector<DWORD>{1});
  EXPECT_EQ(writes, (std::vector<DWORD>{2, 3, 4, 5, 8, 9, 10, 11}));
  EXPECT_EQ(store.control()->openStores, 0u);
  WCHAR user[64] = {};
  CfgGetSettingText(context_, CfgFindSettingItem(context_, 203), user, 64);
  EXPECT_EQ(std::u16string(user), u"U-7");  // the store's item 1
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(UiSettingsFilesTest, AFullLoadSettlesColourMatchingMediaTypeAndTheStampNumber) {
  settings_file_cases::ExpectOsKindSettling(context_, [&] {
    ASSERT_EQ(StoSaveSettingsFile(printer_, kFile, 0x8002, context_), 1u);
    ASSERT_EQ(StoLoadSettingsFile(printer_, kFile, 0x8000, context_), 1u);
  });
  // A stamp number beyond the list of four becomes a fifth stamp.
  const std::u16string lang = CfgGetLanguageCode(context_);
  const WCHAR* ini = StoGetSettingsIniPath(context_);
  ASSERT_TRUE(WritePrivateProfileStringW(lang.c_str(), u"StampCount", u"4", ini));
  Set(kSetFuncSelectWaterMark, 1);
  CfgSetOptionValue(context_, kSetWmID, 9);
  ASSERT_EQ(StoSaveSettingsFile(printer_, kFile, 0x8002, context_), 1u);
  CfgSetOptionValue(context_, kSetWmID, 0);
  ASSERT_EQ(StoLoadSettingsFile(printer_, kFile, 0x8000, context_), 1u);
  EXPECT_EQ(CfgGetOptionValue(context_, kSetWmID), 4u);
  EXPECT_NE(ReadWin(ini).find("[Stamp4" + Narrow(lang) + "]"), std::string::npos);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(UiSettingsFilesTest, AFullLoadStoresTheSizesAndQualitySetItNamesAndTellsTheModulesAfterTheMerge) {
  enum : DWORD { kPaper = 8, kOutPaper = 46, kUseMacro = 176, kMacro = 179, kEditorName = 915, kAltName = 920 };
  // The printer's quality set 0 is a file of the work folder, not there yet.
  WCHAR quality[MAX_PATH + 1] = {};
  ASSERT_NE(StoBuildWorkFolderPath(quality, MAX_PATH + 1, u"q\\fine.qsq", context_), nullptr);
  std::filesystem::create_directories(std::filesystem::path(machine_.Host(quality)).parent_path());
  const WCHAR* ini = StoGetSettingsIniPath(context_);
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"QualityCount", u"1", ini));
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"QualityList0", quality, ini));
  // Output paper user size 2 from the editor settings, input paper user size 3 from the second
  // editor's, quality set 0 with the colour adjustment on.
  Set(kOutPaper, 386);
  Set(kPaper, 387);
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kEditorName), u"Wide");
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kAltName), u"Tall");
  const ULONG_PTR editor[] = {14000, 8000, 2, 1}, alt[] = {9000, 15000, 1, 1};  // width, length, tray, orientation
  for (DWORD i = 0; i < 4; ++i) {
    Set(kEditorName + 1 + i, editor[i]);
    Set(kAltName + 1 + i, alt[i]);
  }
  Set(kUseMacro, 1);
  CfgSetOptionValue(context_, kMacro, 135);
  Set(settings_file_cases::kAdjustMode, 1);
  ASSERT_EQ(StoTransferSettingsSection(printer_, kFile, 2, context_), 1u);
  for (DWORD i = 1; i <= 4; ++i) Set(kEditorName + i, 0);  // the file's editor settings come back

  settings_file_cases::ModuleEventLog log(context_);
  ASSERT_TRUE(log.installed());
  // The file holds no device settings: the load answers 0 for them and settles all the same.
  StoLoadSettingsFile(printer_, kFile, 0x8000, context_);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), DWORD(kLoadDone));
  const std::string lang = Narrow(CfgGetLanguageCode(context_));
  const std::string settingsIni = ReadWin(ini);
  // Each slot's section holds its editor's name and sides.
  const auto slot = [&](int n, const std::string& name, const ULONG_PTR* sides) {
    const size_t at = settingsIni.find("[FreeSize" + std::to_string(n) + lang + "]\r\n");
    const size_t end = settingsIni.find("\r\n[", at + 1);
    const std::string section = at == std::string::npos ? "" : settingsIni.substr(at, end - at);
    return section.find(Name(kEditorName) + "=" + name + "\r\n") != std::string::npos &&
           section.find(Key(kEditorName + 1, sides[0]) + Key(kEditorName + 2, sides[1])) != std::string::npos;
  };
  EXPECT_TRUE(slot(2, "Wide", editor)) << settingsIni;
  EXPECT_TRUE(slot(3, "Tall", alt)) << settingsIni;
  const std::string set = ReadWin(quality);
  EXPECT_NE(set.find("[Desk]\r\n"), std::string::npos) << set;
  EXPECT_NE(set.find(Key(settings_file_cases::kAdjustMode, 1)), std::string::npos) << set;
  // The merge saw the adjustment as loaded, and the modules heard of the load after it.
  const LONG merged = log.IndexOf(kEventMergeComplete);
  const LONG loaded = log.IndexOf(kEventSettingsLoaded);
  ASSERT_GE(merged, 0);
  EXPECT_EQ(log.events()[size_t(merged)].adjustMode, 1u);
  EXPECT_GT(loaded, merged);
  EXPECT_EQ(Value(settings_file_cases::kAdjustMode), 1u);
  EXPECT_EQ(Section(), "Desk");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(UiSettingsFilesTest, ALoadThatStopsAtAnyStepLeavesTheSectionAndTheMutex) {
  HeldJobCodeStore store;
  ASSERT_NO_FATAL_FAILURE(store.Load(machine_));
  const std::string model = "[" + Model() + "]\r\n";
  struct Case {
    const char* what;
    std::string file;  // written to the file first; empty: no file
    const WCHAR* path;
    DWORD flags;
    int result;  // -1: not checked (the answer for the missing device settings depends on the flags)
    DWORD status;
    WORD message;  // 0: none
    bool lockTray;
  } cases[] = {
      {"no drive", model + Header(Value(kSetLanguageID)), u"t\\user.qst", 0x8000, 0, kLoadUnreadable, 0, false},
      {"missing file", "", kFile, 0x8000, 0, kLoadUnreadable, 0, false},
            {"another language", model + Header(Value(kSetLanguageID) + 1), kFile, 0, -1, kLoadStampMismatch, 10023, false},
      {"another language, quiet", model + Header(Value(kSetLanguageID) + 1), kFile, 0x8000, -1, kLoadStampMismatch, 0, false},
      {"locked tray", model + Header(Value(kSetLanguageID)) + Key(kSetDefaultSource, 7), kFile, 0, 0, kLoadLocked, 12041, true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(machine_.Host(kFile));
    if (!c.file.empty()) WriteWin(kFile, c.file);
    Set(kSetLock000InfoBitTray, c.lockTray ? 1 : 0);
    Set(kSetDefaultSource, 1);
    WinplatUiLogClear();
    if (c.message != 0) AnswerOk();
    const DWORD calls = store.control()->callCount;
    const DWORD result = StoLoadSettingsFile(printer_, c.path, c.flags, context_);
    if (c.result >= 0) {
      EXPECT_EQ(result, DWORD(c.result)) << c.what;
    }
    EXPECT_EQ(CfgGetLastLoadStatus(context_), c.status) << c.what;
    EXPECT_EQ(Boxes(), c.message != 0 ? std::vector<std::string>{Message(c.message)} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(Value(kSetDefaultSource), 1u) << c.what;
    EXPECT_TRUE(settings_file_cases::MutexIsFree()) << c.what;
    EXPECT_EQ(Section(), "Desk") << c.what;
    if (c.file.empty()) {
      EXPECT_FALSE(std::filesystem::exists(machine_.Host(kFile))) << c.what << ": a load created the file";
    }
    // A refused file is not settled: no job-code pass.
    if (c.status == kLoadLocked) {
      EXPECT_EQ(store.control()->callCount, calls) << c.what;
    }
  }
}

TEST_F(UiSettingsFilesTest, ASaveThatCannotBeBuiltWholeWritesNothing) {
  const std::string before = "[Desk]\r\n" + Header(Value(kSetLanguageID)) + Key(kSetDefaultSource, 4);
  // Each allocation the write makes fails in turn; whichever it is, the old section stays whole.
  for (ULONGLONG n = 1; n <= 4; ++n) {
    WriteWin(kFile, before);
    WinplatFailGlobalAllocAt(n);
    EXPECT_EQ(StoTransferSettingsSection(printer_, kFile, 0x8002, context_), 0u) << n;
    WinplatFailGlobalAllocAt(0);
    EXPECT_EQ(ReadWin(kFile), before) << n;
    EXPECT_EQ(Section(), "Desk") << n;
  }
}

// The same fixture through the shared build answers the other column (common's settings-file test).
TEST_F(UiSettingsFilesTest, TheInterfaceBuildShowsItsMessagesAndKeepsItsOwnWays) {
  settings_file_cases::ExpectBuildDifferences(true, {printer_, context_, kFile});
  EXPECT_EQ(Section(), "Desk");
}

TEST_F(UiSettingsFilesTest, StampSectionsHoldOnlyTheStampItems) {
  ASSERT_EQ(StoTransferSettingsSection(printer_, kFile, 0x22, context_), 1u);
  const std::string file = ReadWin(kFile);
  ASSERT_NE(file.find("[Desk]"), std::string::npos) << file;
  ASSERT_FALSE(Name(1022).empty());
  for (DWORD id = 1022; id <= 1032; ++id) {
    if (Name(id).empty()) continue;
    EXPECT_EQ(file.find("\n" + Name(id) + "="), std::string::npos) << id << "\n" << file;
  }
}

TEST_F(UiSettingsFilesTest, TheTextFileGoesIntoTheWorkFolderWhateverPathIsGiven) {
  constexpr const WCHAR* kGiven = u"C:\\t\\given.txt";
  for (DWORD flags : {0x8002u, 0x2u, 0x4u}) {
    WCHAR target[MAX_PATH + 1] = {};
    StoBuildWorkFolderPath(target, MAX_PATH + 1, u"TV07C472.txt", context_);
    ASSERT_NE(target[0], 0);
    std::filesystem::remove(machine_.Host(target));
    EXPECT_EQ(PrnWriteSettingsTextFile(printer_, kGiven, flags, context_), 1u) << flags;
    const std::string text = ReadWin(target);
    EXPECT_EQ(text.rfind("[WENXQsdSection]\r\n", 0), 0u) << flags << text;
    EXPECT_NE(text.find(Name(kSetDefaultSource) + "="), std::string::npos) << flags;
    EXPECT_FALSE(std::filesystem::exists(machine_.Host(kGiven))) << flags;
    EXPECT_EQ(Section(), "Desk") << flags;
  }
}

TEST_F(UiSettingsFilesTest, TheDeviceSettingsGoIntoTheModelsDefaultPresetListFile) {
  const std::u16string language = CfgCopyLanguageCode(context_);
  const WCHAR* ini = StoGetDriverIniPath(context_);
  ASSERT_TRUE(ini != nullptr && ini[0] != 0);
  ASSERT_TRUE(WritePrivateProfileStringW(language.c_str(), u"DefaultQst", u"TV52DEF.qst", ini));
  WCHAR read[MAX_PATH] = {};
  ASSERT_EQ(PrnReadDriverDefaultQst(context_, read, MAX_PATH), 1u);
  EXPECT_EQ(std::u16string(read), u"TV52DEF.qst");
  ASSERT_EQ(PrnSaveDefaultPresetExtras(context_), 1u);
  const std::u16string file = std::u16string(kUiDriverDir) + u"TV52DEF.qst";
  const std::string text = ReadWin(file.c_str());
  ASSERT_NE(text.find("[" + Narrow(language) + "]"), std::string::npos) << text;
  EXPECT_NE(text.find("QstMachine=179"), std::string::npos) << text;
  EXPECT_NE(text.find("QstLanguage=" + std::to_string(Value(kSetLanguageID))), std::string::npos) << text;
  EXPECT_NE(text.find(Name(10012) + "="), std::string::npos) << text;
  EXPECT_NE(text.find(Name(1453) + "="), std::string::npos) << text;
}

// The driver INI that names the file comes with the server's package: only a settings file of the
// driver directory itself is written.
TEST_F(UiSettingsFilesTest, TheDefaultPresetListFileIsWrittenOnlyInTheDriverDirectory) {
  const std::u16string language = CfgCopyLanguageCode(context_);
  const WCHAR* ini = StoGetDriverIniPath(context_);
  ASSERT_TRUE(ini != nullptr && ini[0] != 0);
  const std::u16string driverDir = kUiDriverDir;
  const struct {
    const char16_t* named;   // "DefaultQst" of the driver INI
    std::u16string written;  // the file the save may write
    bool writes;
  } cases[] = {
      {u"C:\\Windows\\x.qsb", u"C:\\Windows\\x.qsb", false},
      {u"..\\..\\x.qsb", driverDir + u"..\\..\\x.qsb", false},
      {u"C:\\_wenx\\x.qsb", u"C:\\_wenx\\x.qsb", false},
      {u"x.qsb", driverDir + u"x.qsb", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.named));
    ASSERT_TRUE(WritePrivateProfileStringW(language.c_str(), u"DefaultQst", c.named, ini));
    DeleteFileW(c.written.c_str());
    ASSERT_EQ(PrnSaveDefaultPresetExtras(context_), 1u);
    EXPECT_EQ(GetFileAttributesW(c.written.c_str()) != INVALID_FILE_ATTRIBUTES, c.writes);
  }
}

TEST_F(UiSettingsFilesTest, NoWrittenSettingsFileHoldsAPassword) {
  const char16_t* secret = u"Hush4711";
  for (DWORD id : {207u, 208u, 610u, 682u})
    if (ContextSettingItem* item = CfgFindSettingItem(context_, id)) CfgSetSettingText(context_, item, secret);
  for (DWORD flags : {0x8002u, 0x10002u, 0x2u, 0x4002u}) {
    std::filesystem::remove(machine_.Host(kFile));
    EXPECT_EQ(StoSaveSettingsFile(printer_, kFile, flags, context_), 1u) << flags;
    const std::string text = ReadWin(kFile);
    EXPECT_FALSE(text.empty()) << flags;
    EXPECT_EQ(text.find("Hush4711"), std::string::npos) << flags << text;
    for (DWORD id : {207u, 208u, 610u, 682u})
      if (!Name(id).empty()) {
        EXPECT_EQ(text.find("\n" + Name(id) + "="), std::string::npos) << flags << " " << id;
      }
  }
  EXPECT_EQ(PrnWriteSettingsTextFile(printer_, kFile, 0x8002, context_), 1u);
  WCHAR target[MAX_PATH + 1] = {};
  StoBuildWorkFolderPath(target, MAX_PATH + 1, u"TV07C472.txt", context_);
  EXPECT_EQ(ReadWin(target).find("Hush4711"), std::string::npos);
}

TEST_F(UiSettingsFilesTest, APathWithoutADriveIsRefused) {
  WriteWin(kFile, "[Desk]\r\n" + Header(Value(kSetLanguageID)));
  EXPECT_EQ(StoTransferSettingsSection(printer_, u"t\\user.qst", 1, context_), 0u);
  EXPECT_EQ(StoTransferSettingsSection(printer_, u"", 2, context_), 0u);
  EXPECT_EQ(StoLoadSettingsFile(printer_, u"user.qst", 0x8000, context_), 0u);
  EXPECT_EQ(Section(), "Desk");
  WCHAR* none = nullptr;
  EXPECT_EQ(StoNormalizeSectionName(none), nullptr);
  WCHAR name[] = u"[a]b[";
  EXPECT_EQ(std::u16string(StoNormalizeSectionName(name)), u",a,b,");
}

TEST_F(UiSettingsFilesTest, AFullLoadWhileAnotherProcessHoldsTheMutexChangesNothing) {
  HeldJobCodeStore store;
  ASSERT_NO_FATAL_FAILURE(store.Load(machine_));
  WriteWin(kFile, "[" + Model() + "]\r\n" + Header(Value(kSetLanguageID)) + Key(kSetDefaultSource, 4));
  Set(kSetDefaultSource, 1);
  const DWORD previousWait = CfgSetSettingsMutexWait(100);
  CfgFreeLocks();
  CfgInitLocks();
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    CfgInitLocks();  // a process of its own: an inherited handle would share the lock
    if (!CfgLockSettingsMutex(nullptr)) _exit(2);
    char c = 'L';
    if (write(toParent[1], &c, 1) != 1) _exit(3);
    if (read(toChild[0], &c, 1) != 1) _exit(4);
    CfgUnlockSettingsMutex(nullptr);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  const DWORD first = store.control()->callCount;
  EXPECT_EQ(StoLoadSettingsFile(printer_, kFile, 0x8000, context_), 0u);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), DWORD(kLoadUnreadable));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
  EXPECT_EQ(Value(kSetDefaultSource), 1u);
  EXPECT_EQ(Section(), "Desk");
  EXPECT_EQ(store.control()->callCount, first);  // no job-code pass
  c = 'R';
  ASSERT_EQ(write(toChild[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
  CfgSetSettingsMutexWait(previousWait);
  // With the mutex free again the same load goes through.
  StoLoadSettingsFile(printer_, kFile, 0x8000, context_);
  EXPECT_EQ(CfgGetLastLoadStatus(context_), DWORD(kLoadDone));
  EXPECT_EQ(Value(kSetDefaultSource), 4u);
}

}  // namespace
