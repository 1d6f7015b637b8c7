// The installation's default files and the once-per-printer preset refresh, the model information
// copied into the settings INI, and the repair of incomplete custom-size and stamp lists.
#include <string>
#include <vector>

#include "../../common/tests/process_test_support.h"

#include "core/languages.h"
#include "core/settings_store.h"
#include "db/db.h"
#include "db/setting_ids.h"
#include "install/default_presets.h"
#include "install/printer_information.h"
#include "base/message_boxes.h"
#include "printer/work_paths.h"
#include "sheets/preset_refresh.h"
#include "sheets/subdialogs.h"
#include "store/preset_refresh.h"
#include "store/presets.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"
#include "ui_test_support.h"

namespace {

std::string Narrow(const WCHAR* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out.push_back(char(*text));
  return out;
}
int AnswerYes() { return 1; }
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class DefaultPresetsTest : public UiModuleTableMachineTest {
 protected:
  void SetUp() override {
    UiModuleTableMachineTest::SetUp();
    if (HasFatalFailure()) return;
    ini_ = StoGetSettingsIniPath(context_);
    section_ = StoGetSettingsSectionCached(context_);
    language_ = CfgCopyLanguageCode(context_);
    driverIni_ = StoGetDriverIniPath(context_);
    WinplatUiLogClear();
  }
  void TearDown() override {
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatUnregisterFakeModule(u"TV07C450.dll");
    UiModuleTableMachineTest::TearDown();
  }
  static void WriteFile(const std::u16string& path, const std::string& text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << Narrow(path.c_str());
    DWORD written = 0;
    ::WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  static std::string Get(const std::u16string& file, const std::u16string& section, const std::u16string& key,
                         const char16_t* fallback = u"<none>") {
    WCHAR value[1024] = {};
    GetPrivateProfileStringW(section.c_str(), key.c_str(), fallback, value, 1024, file.c_str());
    return Narrow(value);
  }
  static void Put(const std::u16string& file, const std::u16string& section, const std::u16string& key,
                  const char16_t* value) {
    WritePrivateProfileStringW(section.c_str(), key.c_str(), value, file.c_str());
  }
  // The keys of `section` in their stored order.
  static std::vector<std::string> Keys(const std::u16string& file, const std::u16string& section) {
    std::vector<WCHAR> text(32767);
    GetPrivateProfileSectionW(section.c_str(), text.data(), DWORD(text.size()), file.c_str());
    std::vector<std::string> keys;
    for (const WCHAR* at = text.data(); *at != 0; at += std::char_traits<char16_t>::length(at) + 1) {
      std::string line = Narrow(at);
      keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
  }
  std::string Name(DWORD id) { return Narrow(CfgGetSettingName(context_, id)); }
  std::u16string Lang(const char* prefix, DWORD n) { return Wide(prefix + std::to_string(n)) + language_; }
  size_t Shown(const std::string& text) {
    size_t count = 0;
    for (const std::string& line : UiLogLines())
      if (line.rfind("message box:", 0) == 0 && line.find("text \"" + text + "\"") != std::string::npos) ++count;
    return count;
  }
  std::vector<std::string> ListedPaths() {
    std::vector<std::string> paths;
    const DWORD count = StoGetPresetCount(context_);
    for (DWORD i = 0; i < count; ++i) paths.push_back(Get(ini_, section_, Wide("PresetList" + std::to_string(i))));
    return paths;
  }
  DWORD PrinterDataRefresh() {
    DWORD value = 0, type = 0, needed = 0;
    if (GetPrinterDataW(printer_, const_cast<LPWSTR>(u"PresetRefresh"), &type, reinterpret_cast<BYTE*>(&value),
                        sizeof value, &needed) != ERROR_SUCCESS)
      return 0;
    return value;
  }

  std::u16string ini_, section_, language_, driverIni_;
};

// --- The preset refresh -------------------------------------------------------------------------------

// Each kind of refresh by the printer's state: which notice it shows, whether the user's answer in
// the installed-options dialog lets it run, and whether it marks the printer as refreshed.
TEST_F(DefaultPresetsTest, TheRefreshRunsOncePerPrinterByKind) {
  const struct {
    const char* what;
    DWORD kind, packDone, bidi, terminal, marked;
    const char* script;
    size_t notices;
    bool refreshed;
  } cases[] = {
      {"device sheet", 2, 0, 0, 0, 0, "answer IDOK\n", 1, true},
      {"device sheet, package installed", 2, 1, 0, 0, 0, "", 0, false},
      {"device sheet, terminal server", 2, 0, 0, 1, 0, "", 0, false},
      {"silent", 1, 0, 0, 0, 0, "", 0, true},
      {"document sheet, options OK", 0, 0, 0, 0, 0, "answer IDOK\nclick 1\n", 1, true},
      {"document sheet, options cancelled", 0, 0, 0, 0, 0, "answer IDOK\nclick 2\n", 1, false},
      {"document sheet, package installed", 0, 1, 0, 0, 0, "", 0, true},
      {"document sheet, bidirectional", 0, 0, 1, 0, 0, "", 0, true},
      {"document sheet, terminal server", 0, 0, 0, 1, 0, "", 0, false},
      {"already refreshed", 0, 0, 0, 0, 1, "", 0, false},
  };
  // The sheets' handle of an administrator, who may write printer data.
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE writer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
  DriverContext* context = BaseCreateContextWithFlags(writer, writer, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
  ASSERT_NE(context, nullptr);
  WinplatFakeExport tse[] = {{"_IsTSE_WMICOM_WENX_Printer_Driver", reinterpret_cast<FARPROC>(&AnswerYes)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Put(ini_, section_, u"PresetRefresh", c.marked ? u"1" : nullptr);
    Put(ini_, section_, u"PackInstallDone", c.packDone ? u"1" : u"0");
    ASSERT_EQ(CfgSetSettingValue(context, kSetBiDirect, c.bidi), 1u);
    if (c.terminal) {
      ASSERT_TRUE(WinplatRegisterFakeModule(u"TV07C450.dll", tse, 1));
    } else {
      WinplatUnregisterFakeModule(u"TV07C450.dll");
    }
    DeletePrinterDataW(writer, const_cast<LPWSTR>(u"PresetRefresh"));
    WinplatUiLogClear();
    WinplatScriptSetStrict(TRUE);
    ASSERT_TRUE(WinplatScriptLoad(c.script, nullptr, 0));

    EXPECT_EQ(ShtRunPresetRefresh(context, c.kind), 1u);
    char why[512] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    WinplatScriptClear();
    EXPECT_EQ(Shown("[string 7004]"), c.notices);
    EXPECT_EQ(Get(ini_, section_, u"PresetRefresh"), c.refreshed || c.marked ? "1" : "<none>");
    EXPECT_EQ(PrinterDataRefresh(), c.refreshed ? 1u : 0u);
  }
  WinplatUnregisterFakeModule(u"TV07C450.dll");
  CfgDestroyContext(context, kReleaseDestroy);
  ClosePrinter(writer);
}

// A user list of three whose second entry is the per-printer copy of a default preset that the
// printer's options now reject: asked, Cancel keeps all three and OK drops the copy. A default list
// with a gap changes nothing and asks nothing.
TEST_F(DefaultPresetsTest, AnAskedRefreshDropsARejectedCopyOnlyAfterOk) {
  const std::string lang = Narrow(language_.c_str());
  // With the tint-block interface on, a preset that switches the watermark on is rejected.
  ASSERT_EQ(CfgSetSettingValue(context_, kSetFunc2SelectTintBlockUI, 1), 1u);
  const std::string watermark = Name(kSetFuncSelectWaterMark) + "=1\r\n";
  WriteFile(std::u16string(kUiDriverDir) + u"p0.qsd", "[" + lang + "]\r\nsetname=First\r\n");
  WriteFile(std::u16string(kUiDriverDir) + u"p1.qsd", "[" + lang + "]\r\nsetname=Second\r\n" + watermark);
  WriteFile(u"C:\\_wenx\\p1.qsr", "[" + Narrow(section_.c_str()) + "]\r\n" + watermark);
  for (const char16_t* file : {u"C:\\_wenx\\user1.qst", u"C:\\_wenx\\user3.qst"})
    WriteFile(file, "[" + Narrow(section_.c_str()) + "]\r\n");
  const std::u16string list = u"C:\\_wenx\\defaults.qst";
  Put(ini_, section_, u"DefaultQst", list.c_str());
  for (const char16_t* path : {u"C:\\_wenx\\user1.qst", u"C:\\_wenx\\p1.qsr", u"C:\\_wenx\\user3.qst"})
    CfgAppendPresetListEntry(context_, path, u"Mine", u"");
  const std::vector<std::string> all = {"C:\\_wenx\\user1.qst", "C:\\_wenx\\p1.qsr", "C:\\_wenx\\user3.qst"};
  ASSERT_EQ(ListedPaths(), all);
  WinplatScriptSetStrict(TRUE);

  // A gap: nothing asked, nothing changed.
  WriteFile(list, "[" + lang + "]\r\nNumDeficonfiles=3\r\nDeficonfiles1=p0.qsd\r\nDeficonfiles3=p1.qsd\r\n");
  EXPECT_EQ(ShtRefreshPresetList(context_, TRUE), 0u);
  EXPECT_EQ(ListedPaths(), all);

  WriteFile(list, "[" + lang + "]\r\nNumDeficonfiles=2\r\nDeficonfiles1=p0.qsd\r\nDeficonfiles2=p1.qsd\r\n");
  ASSERT_TRUE(WinplatScriptLoad("answer IDCANCEL\n", nullptr, 0));
  EXPECT_EQ(ShtRefreshPresetList(context_, TRUE), 0u);
  EXPECT_EQ(ListedPaths(), all);
  EXPECT_EQ(Shown("[string 10017]"), 1u);

  ASSERT_TRUE(WinplatScriptLoad("answer IDOK\n", nullptr, 0));
  EXPECT_EQ(ShtRefreshPresetList(context_, TRUE), 1u);
  EXPECT_EQ(ListedPaths(), (std::vector<std::string>{"C:\\_wenx\\user1.qst", "C:\\_wenx\\user3.qst"}));
  EXPECT_EQ(Shown("[string 10017]"), 2u);
  char why[512] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
}

// The question 10017 waits for the user without the settings mutex: another process takes it at
// once while the box is open. OK and Cancel keep their outcomes, and a list that changed while the
// box was open is left as the other writer made it.
struct OpenQuestion {
  DriverContext* context;
  const char16_t* changeTo;  // a path another writer adds to the list meanwhile, or null
};
BOOL AskWithTheMutexChecked(DriverContext* context, void* arg) {
  InChild([] {
    CfgFreeLocks();
    CfgInitLocks();
    CfgSetSettingsMutexWait(0);
    EXPECT_EQ(CfgLockSettingsMutex(nullptr), 1u) << "the settings mutex is held while 10017 is open";
  });
  const auto* question = static_cast<const OpenQuestion*>(arg);
  if (question->changeTo != nullptr) CfgAppendPresetListEntry(question->context, question->changeTo, u"Theirs", u"");
  return BaseAskOkCancelWarning(context, nullptr, 10017) == IDOK ? TRUE : FALSE;
}

TEST_F(DefaultPresetsTest, TheRefreshQuestionHoldsNoMutex) {
  const std::string lang = Narrow(language_.c_str());
  ASSERT_EQ(CfgSetSettingValue(context_, kSetFunc2SelectTintBlockUI, 1), 1u);
  const std::string watermark = Name(kSetFuncSelectWaterMark) + "=1\r\n";
  WriteFile(std::u16string(kUiDriverDir) + u"p0.qsd", "[" + lang + "]\r\nsetname=First\r\n");
  WriteFile(std::u16string(kUiDriverDir) + u"p1.qsd", "[" + lang + "]\r\nsetname=Second\r\n" + watermark);
  WriteFile(u"C:\\_wenx\\p1.qsr", "[" + Narrow(section_.c_str()) + "]\r\n" + watermark);
  WriteFile(u"C:\\_wenx\\user1.qst", "[" + Narrow(section_.c_str()) + "]\r\n");
  const std::u16string list = u"C:\\_wenx\\defaults.qst";
  Put(ini_, section_, u"DefaultQst", list.c_str());
  WriteFile(list, "[" + lang + "]\r\nNumDeficonfiles=2\r\nDeficonfiles1=p0.qsd\r\nDeficonfiles2=p1.qsd\r\n");
  const std::vector<std::string> both = {"C:\\_wenx\\user1.qst", "C:\\_wenx\\p1.qsr"};
  struct Case {
    const char* what;
    const char* answer;
    const char16_t* changeTo;
    DWORD result;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"Cancel", "answer IDCANCEL\n", nullptr, 0, both},
      {"OK, list changed meanwhile", "answer IDOK\n", u"C:\\_wenx\\theirs.qst", 0,
       {"C:\\_wenx\\user1.qst", "C:\\_wenx\\p1.qsr", "C:\\_wenx\\theirs.qst"}},
      {"OK", "answer IDOK\n", nullptr, 1, {"C:\\_wenx\\user1.qst"}},
  };
  WinplatScriptSetStrict(TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CfgClearPresetList(context_);
    for (const char16_t* path : {u"C:\\_wenx\\user1.qst", u"C:\\_wenx\\p1.qsr"})
      CfgAppendPresetListEntry(context_, path, u"Mine", u"");
    ASSERT_EQ(ListedPaths(), both);
    ASSERT_TRUE(WinplatScriptLoad(c.answer, nullptr, 0));
    OpenQuestion question{context_, c.changeTo};
    EXPECT_EQ(StoRefreshDefaultPresetsAsking(context_, AskWithTheMutexChecked, &question), c.result);
    EXPECT_EQ(ListedPaths(), c.listed);
  }
  EXPECT_EQ(Shown("[string 10017]"), 3u);
  char why[512] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
}

// Installation from the driver INI: its listed file goes into the system directory, and the model's
// default preset is unpacked from the source file the default list names under number 0. A
// reference that is no settings file is never written.
TEST_F(DefaultPresetsTest, InstallationUnpacksTheDefaultsAndInstallsTheListedFiles) {
  const std::string lang = Narrow(language_.c_str());
  const std::u16string driverDir = kUiDriverDir;
  WriteFile(driverDir + u"extra.dat", "extra");
  Put(driverIni_, language_, u"NumInstallfiles", u"1");
  Put(driverIni_, language_, u"Installfiles1", u"%sysdir%extra.dat");
  Put(driverIni_, language_, u"DefaultQst", u"defaults.qst");
  WriteFile(driverDir + u"defaults.qst", "[" + lang + "]\r\nDeficonfiles0=sections.dat\r\nNumDeficonfiles=2\r\n"
                                         "Deficonfiles1=%sysdir%p0.qsd\r\nDeficonfiles2=%sysdir%p0.ini\r\n");
  WriteFile(driverDir + u"sections.dat", "[conditionp0.qsd]\r\nConditionOption0_0=X\r\n[disablep0.qsd]\r\n"
                                         "[" + lang + "p0.qsd]\r\nsetname=Unpacked\r\n"
                                         "[" + lang + "p0.ini]\r\nsetname=Refused\r\n");

  EXPECT_EQ(InstInstallDefaultPresets(context_, 0), 1u);
  WCHAR system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  HANDLE extra = CreateFileW((std::u16string(system) + u"\\extra.dat").c_str(), GENERIC_READ, 0, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(extra, INVALID_HANDLE_VALUE);
  if (extra != INVALID_HANDLE_VALUE) CloseHandle(extra);
  const std::u16string preset = u"C:\\_wenx\\p0.qsd";
  EXPECT_EQ(Get(preset, u"condition", u"ConditionOption0_0"), "X");
  EXPECT_EQ(Get(preset, language_, u"setname"), "Unpacked");
  EXPECT_TRUE(Keys(preset, u"disable").empty());  // an empty source section is not copied
  EXPECT_EQ(GetFileAttributesW(u"C:\\_wenx\\p0.ini"), INVALID_FILE_ATTRIBUTES);
}

// The quality-set installer over its flag bits. The list has a gap at number 2, which is skipped.
// Each default set lies in a folder of its own in the work folder, so that its per-printer copy is
// another file.
TEST_F(DefaultPresetsTest, QualitySetsAreInstalledAsTheFlagsSay) {
  const std::string lang = Narrow(language_.c_str());
  const std::u16string list = u"C:\\_wenx\\defaults.qst", folder = u"C:\\_wenx\\q";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  WriteFile(list, "[" + lang + "]\r\nNumDefqualityfiles=3\r\nDefqualityfiles1=%sysdir%q\\q1.qsq\r\n"
                  "Defqualityfiles3=%sysdir%q\\q3.qsq\r\n");
  const char* const names[] = {"q1", "q3"};
  const struct {
    DWORD flags;
    bool copyBefore;
    const char* count;     // "QualityCount" afterwards (5 before)
    bool installed;        // the default sets hold the driver's files
    const char* copy;      // q1's per-printer copy: "none", "old" or "new"
    const char* done;      // "DrvInstQualityDone" of the list
  } cases[] = {
      {0x01, false, "2", false, "none", "<none>"},
      {0x11, false, "2", false, "new", "<none>"},
      {0x02, false, "5", true, "none", "<none>"},
      {0x02, true, "5", true, "new", "<none>"},
      {0x1002, true, "5", true, "old", "<none>"},
      {0x20, true, "5", false, "none", "<none>"},
      {0x102, false, "5", true, "new", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    Put(list, language_, u"DrvInstQualityDone", nullptr);
    Put(ini_, section_, u"QualityCount", u"5");
    for (const char* name : names) {
      const std::string set = "[" + lang + "]\r\nqualityname=" + name + "\r\n";
      WriteFile(std::u16string(kUiDriverDir) + Wide(name) + u".qsq", set + "from=driver\r\n");
      WriteFile(folder + u"\\" + Wide(name) + u".qsq", set);
      DeleteFileW((u"C:\\_wenx\\" + Wide(name) + u".qsq").c_str());
    }
    const std::u16string copy = u"C:\\_wenx\\q1.qsq";
    if (c.copyBefore) WriteFile(copy, "old");

    EXPECT_EQ(InstInstallDefaultQualitySets(list.c_str(), language_.c_str(), c.flags, context_), 1u);
    EXPECT_EQ(Get(ini_, section_, u"QualityCount"), c.count);
    if (std::string(c.count) == "2") {
      EXPECT_EQ(Get(ini_, section_, u"QualityList0"), "C:\\_wenx\\q\\q1.qsq");
      EXPECT_EQ(Get(ini_, section_, u"QualityList1Name"), "q3");
    }
    for (const char* name : names)
      EXPECT_EQ(Get(folder + u"\\" + Wide(name) + u".qsq", language_, u"from"), c.installed ? "driver" : "<none>");
    const std::string copyState = GetFileAttributesW(copy.c_str()) == INVALID_FILE_ATTRIBUTES ? "none"
                                  : Get(copy, u"x", u"x") == "<none>" && Keys(copy, language_).empty() &&
                                            Keys(copy, section_).empty()
                                      ? "old"
                                      : "new";
    EXPECT_EQ(copyState, c.copy);
    EXPECT_EQ(Get(list, language_, u"DrvInstQualityDone"), c.done);
  }
}

// --- Printer information -------------------------------------------------------------------------------

class PrinterInformationTest : public DefaultPresetsTest {
 protected:
  // The driver INI's model defaults: one custom size and one stamp with every key, the version, the
  // switches and the "PrinterInformation" data.
  void WriteModelDefaults() {
    Put(driverIni_, language_, u"FreeSizeCount", u"1");
    Put(driverIni_, language_, u"StampCount", u"1");
    Put(driverIni_, language_, u"QstVersion", u"322");
    Put(driverIni_, language_, u"bIsBIDISupportForWENXModel", u"1");
    Put(driverIni_, language_, u"bIsBIDISupportForWENXFont", u"");
    Put(driverIni_, language_, u"bIsBIDISupportForWENX", u"0");
    DWORD count = 0;
    const DWORD* sizes = InstSizeKeySettings(&count);
    for (DWORD k = 0; k < count; ++k)
      Put(driverIni_, Lang("FreeSize", 0), CfgGetSettingName(context_, sizes[k]), Wide(std::to_string(k + 1)).c_str());
    const DWORD* stamps = InstStampKeySettings(&count);
    // Written in reverse, so that the copy's order is the table's and not the source's.
    for (DWORD k = count; k-- > 0;)
      Put(driverIni_, Lang("Stamp", 0), CfgGetSettingName(context_, stamps[k]), Wide(std::to_string(k)).c_str());
    Put(driverIni_, u"PrinterInformation", u"TAVENINFO", u"model-info");
  }
  std::u16string MachineIni() {
    WCHAR path[MAX_PATH] = {};
    PrnGetSettingsIniPathByMode(path, MAX_PATH, 0, printer_, nullptr);
    return path;
  }
};

TEST_F(PrinterInformationTest, TheKeyTablesHoldTheStoredOrder) {
  DWORD count = 0;
  const DWORD* stamps = InstStampKeySettings(&count);
  ASSERT_EQ(count, 27u);
  EXPECT_EQ(std::vector<DWORD>(stamps, stamps + count),
            (std::vector<DWORD>{117, 935, 936, 937, 938, 939, 940, 941, 942, 943, 944, 118, 945, 946,
                                947, 948, 949, 950, 951, 952, 929, 930, 931, 932, 933, 1081, 1098}));
  const DWORD* sizes = InstSizeKeySettings(&count);
  EXPECT_EQ(std::vector<DWORD>(sizes, sizes + count), (std::vector<DWORD>{915, 916, 917, 918, 919}));
  for (DWORD id : std::vector<DWORD>(stamps, stamps + 27)) EXPECT_FALSE(Name(id).empty()) << id;
}

// Initialisation into a settings INI without a version: the lists, the size and stamp keys in table
// order, the version and the three switches (an empty one too), and the "PrinterInformation" data.
TEST_F(PrinterInformationTest, InitialisationCopiesTheModelDefaults) {
  WriteModelDefaults();
  const std::u16string target = MachineIni();
  Put(target, language_, u"QstVersion", nullptr);
  ASSERT_EQ(InstWritePrinterInformation(printer_, 0, kPrinterInfoInitialise, context_, nullptr, nullptr), 1u);
  EXPECT_EQ(Get(target, language_, u"FreeSizeCount"), "1");
  EXPECT_EQ(Get(target, language_, u"StampCount"), "1");
  EXPECT_EQ(Get(target, language_, u"QstVersion"), "322");
  EXPECT_EQ(Get(target, language_, u"bIsBIDISupportForWENXModel"), "1");
  EXPECT_EQ(Get(target, language_, u"bIsBIDISupportForWENXFont"), "");
  EXPECT_EQ(Get(target, language_, u"bIsBIDISupportForWENX"), "0");
  EXPECT_EQ(Get(target, u"PrinterInformation", u"TAVENINFO"), "model-info");
  std::vector<std::string> sizeKeys, stampKeys;
  for (DWORD id : {915, 916, 917, 918, 919}) sizeKeys.push_back(Name(id));
  DWORD count = 0;
  const DWORD* stamps = InstStampKeySettings(&count);
  for (DWORD k = 0; k < count; ++k) stampKeys.push_back(Name(stamps[k]));
  EXPECT_EQ(Keys(target, Lang("FreeSize", 0)), sizeKeys);
  EXPECT_EQ(Keys(target, Lang("Stamp", 0)), stampKeys);
  EXPECT_EQ(Get(target, Lang("Stamp", 0), Wide(Name(1098))), "26");
}

// An upgrade copies the version and none of the default lists; without a context, on a driver INI
// already marked "BatchInstallDone", it writes nothing and answers 1.
TEST_F(PrinterInformationTest, AnUpgradeCopiesOnlyTheVersion) {
  WriteModelDefaults();
  const std::u16string target = MachineIni();
  Put(target, language_, u"QstVersion", nullptr);
  Put(target, language_, u"FreeSizeCount", nullptr);
  Put(target, language_, u"StampCount", nullptr);
  ASSERT_EQ(InstWritePrinterInformation(printer_, 0, kPrinterInfoUpgrade, context_, nullptr, nullptr), 1u);
  EXPECT_EQ(Get(target, language_, u"QstVersion"), "322");
  EXPECT_EQ(Get(target, language_, u"FreeSizeCount"), "<none>");
  EXPECT_EQ(Get(target, language_, u"StampCount"), "<none>");
  EXPECT_EQ(Get(target, u"PrinterInformation", u"TAVENINFO"), "model-info");

  Put(driverIni_, u"BatchInstallDone", u"BatchInstallDone", u"1");
  Put(target, language_, u"QstVersion", nullptr);
  Put(target, u"PrinterInformation", u"TAVENINFO", nullptr);
  EXPECT_EQ(InstWritePrinterInformation(printer_, 0, kPrinterInfoUpgrade, nullptr, nullptr, nullptr), 1u);
  EXPECT_EQ(Get(target, language_, u"QstVersion"), "<none>");
  EXPECT_EQ(Get(target, u"PrinterInformation", u"TAVENINFO"), "<none>");
}

// --- List repair ---------------------------------------------------------------------------------------

// A stamp's completeness depends on its kind: a text stamp needs no image, an image stamp no text.
// A complete list is left as it is; a broken one is rebuilt from the model's default stamp, which
// fills the missing value.
TEST_F(PrinterInformationTest, StampCompletenessFollowsTheKind) {
  const struct {
    const char* what;
    DWORD kind, emptied;
    bool whole;
  } cases[] = {
      {"text without image name", 1, kSetWmImageName, true},
      {"text without image", 1, kSetWmImage, true},
      {"text without text", 1, kSetWmChar, false},
      {"image without text name", 2, kSetWmCharName, true},
      {"image without image", 2, kSetWmImage, false},
      {"text without font", 1, 945, false},
  };
  DWORD count = 0;
  const DWORD* stamps = InstStampKeySettings(&count);
  const std::u16string ini = StoGetSettingsIniPath(context_);
  WriteModelDefaults();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WritePrivateProfileStringW(Lang("Stamp", 0).c_str(), nullptr, nullptr, ini.c_str());
    Put(ini, language_, u"StampCount", u"1");
    for (DWORD k = 0; k < count; ++k)
      Put(ini, Lang("Stamp", 0), CfgGetSettingName(context_, stamps[k]), stamps[k] == c.emptied ? nullptr : u"7");
    Put(ini, Lang("Stamp", 0), CfgGetSettingName(context_, kSetWmKind), c.kind == 1 ? u"1" : u"2");
    Put(ini, language_, u"FreeSizeCount", u"0");  // the size list is rebuilt in every case
    ASSERT_EQ(InstRepairSizeAndStampLists(context_), 1u);
    const std::string emptied = Get(ini, Lang("Stamp", 0), Wide(Name(c.emptied)));
    EXPECT_EQ(emptied == "<none>", c.whole) << "the missing key now " << emptied;
  }
}

// A stored size list with "FreeSizeCount" 0 is always rebuilt from the model's count.
TEST_F(PrinterInformationTest, AnEmptySizeListIsRebuilt) {
  const std::u16string ini = StoGetSettingsIniPath(context_);
  Put(driverIni_, language_, u"FreeSizeCount", u"10");
  Put(ini, language_, u"FreeSizeCount", u"0");
  ASSERT_EQ(InstRepairSizeAndStampLists(context_), 1u);
  EXPECT_EQ(Get(ini, language_, u"FreeSizeCount"), "10");
  for (DWORD n = 0; n < StoGetUserSizeSlotCount(); ++n)
    EXPECT_NE(Get(ini, Lang("FreeSize", n), Wide(Name(916))), "<none>") << n;
}

}  // namespace
