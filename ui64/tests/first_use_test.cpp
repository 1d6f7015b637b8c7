// The first-use check as the exports meet it: printers and connections on stand-in machines with and
// without a terminal server, reached through the installed library's DrvDocumentPropertySheets
// (without a sheet), DrvDocumentEvent (STARTDOC), DevQueryPrintEx and DrvDeviceCapabilities. What
// the check leaves in the machine and per-user settings INI is compared, and after every call
// another process takes the settings mutex at once.
#include <windows.h>
#include <winspool.h>
#include <compstui.h>
#include <wingdi.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../../common/tests/process_test_support.h"
#include "base/context.h"
#include "capabilities.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "core/terminal_server-private.h"
#include "install/first_use.h"
#include "install_machine_fixture.h"
#include "printer/work_paths.h"

namespace {

using install_fixture::Narrow;

constexpr char16_t kConnection[] = u"\\\\srv\\Shared";
constexpr LONG kFullDevmode = 1236;  // what the driver's DEVMODE takes

using SheetFn = LONG_PTR(WINAPI*)(PPROPSHEETUI_INFO, LPARAM);
using DocumentEventFn = int(WINAPI*)(HANDLE, HDC, int, ULONG, PVOID, ULONG, PVOID);
using QueryPrintFn = BOOL(WINAPI*)(PDEVQUERYPRINT_INFO);
using CapabilitiesFn = DWORD(WINAPI*)(HANDLE, PWSTR, WORD, PVOID, PDEVMODEW);

int WINAPI TerminalServerLibraryAnswersYes() { return 1; }

// Another process takes the settings mutex without waiting.
void ExpectMutexFree(const std::string& after) {
  SCOPED_TRACE(after);
  InChild([] {
    CfgFreeLocks();
    CfgInitLocks();
    CfgSetSettingsMutexWait(0);
    EXPECT_EQ(CfgLockSettingsMutex(nullptr), 1u);
  });
}

std::string FileText(const std::u16string& path) {
  char host[1024] = {};
  if (WinplatMapPath(path.c_str(), host, sizeof host) == 0) return "<unmapped>";
  std::ifstream in(host, std::ios::binary);
  if (!in) return "<none>";
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The four exports that run the check, each called once for `printer` (opened as `name`).
enum class Export { kDocumentSheets, kStartDoc, kQueryPrint, kCapabilities };
const char* ExportName(Export e) {
  switch (e) {
    case Export::kDocumentSheets: return "DrvDocumentPropertySheets";
    case Export::kStartDoc: return "DrvDocumentEvent STARTDOC";
    case Export::kQueryPrint: return "DevQueryPrintEx";
    case Export::kCapabilities: return "DrvDeviceCapabilities";
  }
  return "";
}
constexpr Export kExports[] = {Export::kDocumentSheets, Export::kStartDoc, Export::kQueryPrint,
                               Export::kCapabilities};

class FirstUseTest : public InstallMachineTest {
 protected:
  virtual bool TerminalServer() const { return false; }
  std::vector<std::pair<std::string, std::string>> MachineSettings() const override {
    return {{"terminal_server", TerminalServer() ? "1" : "0"}};
  }
  void SetUp() override {
    InstallMachineTest::SetUp();
    if (HasFatalFailure()) return;
    // Registered before any printer event runs the library, whose terminal-server answer is kept
    // for the process.
    if (TerminalServer()) {
      WinplatFakeExport exports[] = {{"_IsTSE_WMICOM_WENX_Printer_Driver",
                                      reinterpret_cast<FARPROC>(TerminalServerLibraryAnswersYes)}};
      ASSERT_TRUE(WinplatRegisterFakeModule(u"TV07C450.dll", exports, 1));
    }
    ASSERT_NO_FATAL_FAILURE(module_.Load());
  }
  void TearDown() override {
    for (HANDLE h : opened_) ClosePrinter(h);
    module_.Free();
    WinplatUnregisterFakeModule(u"TV07C450.dll");
    InstallMachineTest::TearDown();
  }
  HANDLE Open(const std::u16string& name) {
    HANDLE h = OpenAdmin(name);
    EXPECT_NE(h, nullptr) << Narrow(name);
    if (h != nullptr) opened_.push_back(h);
    return h;
  }
  static std::u16string IniPath(HANDLE printer, DWORD mode) {
    WCHAR path[MAX_PATH] = {};
    EXPECT_EQ(PrnGetSettingsIniPathInFolder(path, MAX_PATH, mode, printer), 1u);
    return path;
  }
  static void SetIni(const std::u16string& file, const std::u16string& section, const char16_t* key,
                     const char16_t* value) {
    ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), key, value, file.c_str()) || value == nullptr)
        << GetLastError();
  }
  // Calls `e` for `name` through the installed library; whether the export answered as usable.
  bool Call(Export e, HANDLE printer, const std::u16string& name) {
    switch (e) {
      case Export::kDocumentSheets: {
        std::vector<BYTE> out(kFullDevmode);
        DOCUMENTPROPERTYHEADER header{sizeof(DOCUMENTPROPERTYHEADER), 0, printer, const_cast<LPWSTR>(name.c_str()),
                                      nullptr, reinterpret_cast<DEVMODEW*>(out.data()), kFullDevmode,
                                      DM_OUT_BUFFER};
        return module_.Fn<SheetFn>("DrvDocumentPropertySheets")(nullptr, reinterpret_cast<LPARAM>(&header)) > 0;
      }
      case Export::kStartDoc:
        return module_.Fn<DocumentEventFn>("DrvDocumentEvent")(printer, nullptr, DOCUMENTEVENT_STARTDOC, 0, nullptr,
                                                               0, nullptr) > 0;
      case Export::kQueryPrint: {
        // A job's DEVMODE: the check runs only for a job that has one.
        DEVMODEW devmode{};
        devmode.dmSpecVersion = 0x401;
        devmode.dmSize = sizeof devmode;
        DEVQUERYPRINT_INFO info{sizeof(DEVQUERYPRINT_INFO), 1, printer, &devmode, nullptr, 0, 0};
        return module_.Fn<QueryPrintFn>("DevQueryPrintEx")(&info) != FALSE;
      }
      case Export::kCapabilities:
        return module_.Fn<CapabilitiesFn>("DrvDeviceCapabilities")(
                   printer, const_cast<PWSTR>(name.c_str()), DC_FIELDS, nullptr, nullptr) != DWORD(GDI_ERROR);
    }
    return false;
  }

  InstalledUiModule module_;
  std::vector<HANDLE> opened_;
};

class FirstUseTerminalServerTest : public FirstUseTest {
 protected:
  bool TerminalServer() const override { return true; }
  void SetUp() override {
    FirstUseTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(CreateUserProfileFolder());
  }
};

// --- Printer connections ------------------------------------------------------------------------

struct ConnectionCase {
  const char* what;
  const char16_t* batchDone;  // null: missing
  const char16_t* version;    // null: missing
  Export call;
  // Expected afterwards; null: missing.
  const char16_t* batchDoneAfter;
  const char16_t* versionAfter;
  bool unchanged;  // the machine INI as it was
};

// Off a terminal server: a connection is initialised at its first use, except through
// DrvDeviceCapabilities; an upgraded server's version is taken over once; the current one is left.
const ConnectionCase kClientCases[] = {
    {"current version", u"1", u"9.00", Export::kQueryPrint, u"1", u"9.00", true},
    {"server upgraded", u"1", u"8.10", Export::kDocumentSheets, u"1", u"9.00", false},
    {"server upgraded, STARTDOC", u"1", u"8.10", Export::kStartDoc, u"1", u"9.00", false},
    {"first use", nullptr, nullptr, Export::kQueryPrint, u"1", u"9.00", false},
    {"first use by capabilities", nullptr, nullptr, Export::kCapabilities, nullptr, nullptr, true},
};

TEST_F(FirstUseTest, AConnectionFollowsItsServer) {
  ASSERT_EQ(AddConnection(kConnection), 1);
  HANDLE connection = Open(kConnection);
  const std::u16string ini = IniPath(connection, 0);
  for (const ConnectionCase& c : kClientCases) {
    SCOPED_TRACE(c.what);
    SetIni(ini, kConnection, u"BatchInstallDone", c.batchDone);
    SetIni(ini, kConnection, u"DrvInstVersion", c.version);
    SetIni(ini, kConnection, u"DrvInstTime", nullptr);
    const std::string before = FileText(ini);
    EXPECT_TRUE(Call(c.call, connection, kConnection)) << ExportName(c.call);
    EXPECT_EQ(IniText(ini, kConnection, u"BatchInstallDone"), c.batchDoneAfter ? c.batchDoneAfter : u"<none>");
    EXPECT_EQ(IniText(ini, kConnection, u"DrvInstVersion"), c.versionAfter ? c.versionAfter : u"<none>");
    if (c.unchanged) {
      EXPECT_EQ(FileText(ini), before);
    }
    // No stamp off a terminal server.
    EXPECT_EQ(IniText(ini, kConnection, u"DrvInstTime"), u"<none>");
    ExpectMutexFree(c.what);
  }
}

// On a terminal server a connection's first use only marks the machine settings.
TEST_F(FirstUseTerminalServerTest, AConnectionsFirstUseIsMarked) {
  ASSERT_EQ(AddConnection(kConnection), 1);
  HANDLE connection = Open(kConnection);
  const std::u16string ini = IniPath(connection, 0);
  for (Export e : {Export::kCapabilities, Export::kStartDoc}) {
    SCOPED_TRACE(ExportName(e));
    SetIni(ini, kConnection, u"BatchInstallDone", nullptr);
    SetIni(ini, kConnection, u"DrvInstVersion", nullptr);
    EXPECT_TRUE(Call(e, connection, kConnection));
    const bool marked = e != Export::kCapabilities;
    EXPECT_EQ(IniText(ini, kConnection, u"BatchInstallDone"), marked ? u"1" : u"<none>");
    EXPECT_EQ(IniText(ini, kConnection, u"DrvInstVersion"), marked ? u"9.00" : u"<none>");
    ExpectMutexFree(ExportName(e));
  }
}

// --- Local printers -------------------------------------------------------------------------------

// A plain machine and a local printer: every export leaves the settings as they are.
TEST_F(FirstUseTest, ALocalPrinterOffATerminalServerIsLeftAlone) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  const std::u16string ini = IniPath(desk, 0);
  const std::string before = FileText(ini);
  ASSERT_NE(before, "<none>");
  for (Export e : kExports) {
    EXPECT_TRUE(Call(e, desk, u"Desk")) << ExportName(e);
    EXPECT_EQ(FileText(ini), before) << ExportName(e);
    ExpectMutexFree(ExportName(e));
  }
}

// The user's settings by their install stamps, on a terminal server.
struct StampCase {
  const char* what;
  const char16_t* userTime;  // null: no per-user INI at all
  const char16_t* machineTime;
  DWORD adminChange;          // 0: the value is missing
  bool userLanguageVersion;   // the per-user INI's language section has "QstVersion"
  bool synchronised;          // the per-user INI was written
};

const StampCase kStampCases[] = {
    {"no per-user INI", nullptr, u"20260101000000", 0, true, true},
    {"equal stamps", u"20260101000000", u"20260101000000", 0, true, false},
    {"equal on 14 characters", u"20260101000000999", u"20260101000000111", 0, true, false},
    {"user newer", u"20260202000000", u"20260101000000", 0, true, false},
    {"machine upgraded, admin change", u"20260101000000", u"20260303000000", 1, false, true},
    {"machine upgraded, no version in the user's language section", u"20260101000000", u"20260303000000", 0, false,
     false},
    {"machine upgraded, user older than the first installation", u"20251231000000", u"20260303000000", 0, false,
     true},
};

TEST_F(FirstUseTerminalServerTest, TheUsersSettingsFollowTheMachinesStamps) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  const std::u16string machineIni = IniPath(desk, 0);
  const std::u16string userIni = IniPath(desk, 1);
  const std::u16string language = std::u16string(u"us");
  ASSERT_NE(userIni, machineIni);
  for (const StampCase& c : kStampCases) {
    for (Export e : {Export::kDocumentSheets, Export::kQueryPrint}) {
      SCOPED_TRACE(std::string(c.what) + ", " + ExportName(e));
      SetIni(machineIni, u"Desk", u"DrvFirstInstTime", u"20260101000000");
      SetIni(machineIni, u"Desk", u"DrvInstTime", c.machineTime);
      SetIni(machineIni, language, u"QstVersion", u"322");
      DWORD admin = c.adminChange;
      if (admin != 0)
        ASSERT_EQ(SetPrinterDataW(desk, const_cast<LPWSTR>(u"AdminChange"), REG_DWORD,
                                  reinterpret_cast<BYTE*>(&admin), 4),
                  DWORD(ERROR_SUCCESS));
      else
        DeletePrinterDataW(desk, const_cast<LPWSTR>(u"AdminChange"));
      DeleteFileW(userIni.c_str());
      if (c.userTime != nullptr) {
        PrnCreateFolder(userIni.substr(0, userIni.rfind(u'\\')).c_str());
        SetIni(userIni, u"Desk", u"DrvInstTime", c.userTime);
        // A per-user INI whose files were corrected and migrated already.
        SetIni(userIni, u"Desk", u"TSIniCorrectDone", u"1");
        SetIni(userIni, u"Desk", u"LocalLowCorrectDone", u"1");
        SetIni(userIni, language, u"LocalLowCorrectDone", u"1");
        if (c.userLanguageVersion) SetIni(userIni, language, u"QstVersion", u"322");
      }
      const std::string before = FileText(userIni);
      EXPECT_TRUE(Call(e, desk, u"Desk"));
      if (c.synchronised) {
        EXPECT_NE(FileText(userIni), before);
        const std::u16string stamp = IniText(userIni, u"Desk", u"DrvInstTime");
        EXPECT_EQ(stamp.size(), 14u) << Narrow(stamp);
        EXPECT_EQ(IniText(userIni, u"Desk", u"DrvInstVersion"), u"9.00");
      } else {
        // Not synchronised: neither stamped nor re-initialised (the batch-installed presets may
        // still be copied to the user).
        EXPECT_EQ(IniText(userIni, u"Desk", u"DrvInstTime"), c.userTime);
        EXPECT_EQ(IniText(userIni, u"Desk", u"DrvInstVersion"), u"<none>");
      }
      ExpectMutexFree(c.what);
    }
  }
}

// A user whose per-user INI lists no presets (nothing the correction could move) is rebuilt once:
// the rebuild marks the correction done, so later jobs neither stamp the user again nor reset what
// the user set since. A rewritten stamp would lose the marker after its 14 digits.
TEST_F(FirstUseTerminalServerTest, AUserIsRebuiltOnceNotAtEveryJob) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  const std::u16string userIni = IniPath(desk, 1);
  EXPECT_TRUE(Call(Export::kStartDoc, desk, u"Desk"));
  const std::u16string stamp = IniText(userIni, u"Desk", u"DrvInstTime");
  ASSERT_EQ(stamp.size(), 14u) << Narrow(stamp);
  SetIni(userIni, u"Desk", u"Count", nullptr);
  SetIni(userIni, u"Desk", u"DrvInstTime", (stamp + u"x").c_str());
  SetIni(userIni, u"Desk", u"MergeFilePath", u"C:\\mine");
  for (int job = 2; job <= 4; ++job) {
    SCOPED_TRACE(job);
    EXPECT_TRUE(Call(Export::kStartDoc, desk, u"Desk"));
    EXPECT_EQ(IniText(userIni, u"Desk", u"DrvInstTime"), stamp + u"x");
    EXPECT_EQ(IniText(userIni, u"Desk", u"MergeFilePath"), u"C:\\mine");
  }
}

// After a user's settings are rebuilt on a terminal server, what the batch installation recorded in
// the machine settings follows them: "DefaultQst" always; with a recorded batch settings file
// ("BatchInstQst") also the preset and quality lists, whose files in the machine work folder get
// copies in the user's data folder. An entry whose file lies elsewhere is left out of the user's
// list, which is numbered without a gap, and its file is not copied into the user's folder.
TEST_F(FirstUseTerminalServerTest, TheBatchInstalledListsFollowARebuiltUser) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  const std::u16string machineIni = IniPath(desk, 0);
  const std::u16string userIni = IniPath(desk, 1);
  const std::u16string machineFolder = machineIni.substr(0, machineIni.rfind(u'\\'));
  const std::u16string userFolder = userIni.substr(0, userIni.rfind(u'\\'));
  ASSERT_NE(machineFolder, userFolder);
  ASSERT_TRUE(CreateDirectoryW(u"C:\\batch", nullptr));
  const std::u16string settingsFile = u"C:\\batch\\site.qsd";
  SetIni(settingsFile, u"us", u"setname", u"Site settings");
  // Each batch list: a file of the machine work folder, one beside the settings file, and a
  // second file of the machine work folder.
  const std::u16string site1 = u"\\site1.", other = u"\\other.", site2 = u"\\site2.";
  for (const char16_t* extension : {u"qsd", u"qsq"}) {
    SetIni(machineFolder + site1 + extension, u"Desk", u"setname", u"First");
    SetIni(u"C:\\batch" + other + extension, u"Desk", u"setname", u"Other");
    SetIni(machineFolder + site2 + extension, u"Desk", u"setname", u"Second");
  }
  SetIni(machineFolder + site1 + u"qsd", u"condition", u"c1", u"1");
  SetIni(machineFolder + site1 + u"qsd", u"disable", u"d1", u"1");
  const std::pair<const char16_t*, std::u16string> lists[] = {
      {u"DefaultQst", settingsFile},
      {u"Count", u"3"},
      {u"PresetList0", machineFolder + site1 + u"qsd"},
      {u"PresetList0Name", u"Site preset"},
      {u"PresetList0Comment", u"From the batch"},
      {u"PresetList1", u"C:\\batch" + other + u"qsd"},
      {u"PresetList1Name", u"Other preset"},
      {u"PresetList1Comment", u"Kept elsewhere"},
      {u"PresetList2", machineFolder + site2 + u"qsd"},
      {u"PresetList2Name", u"Second preset"},
      {u"PresetList2Comment", u"Also from the batch"},
      {u"QualityCount", u"3"},
      {u"QualityList0", machineFolder + site1 + u"qsq"},
      {u"QualityList0Name", u"Site quality"},
      {u"QualityList1", u"C:\\batch" + other + u"qsq"},
      {u"QualityList1Name", u"Other quality"},
      {u"QualityList2", machineFolder + site2 + u"qsq"},
      {u"QualityList2Name", u"Second quality"},
  };
  auto inUserFolder = [&](const std::u16string& name) {
    return GetFileAttributesW((userFolder + name).c_str()) != INVALID_FILE_ATTRIBUTES;
  };
  for (bool recorded : {false, true}) {
    SCOPED_TRACE(recorded ? "batch settings file recorded" : "no batch settings file");
    for (const auto& [key, value] : lists) SetIni(machineIni, u"Desk", key, value.c_str());
    SetIni(machineIni, u"Desk", u"BatchInstQst", recorded ? settingsFile.c_str() : nullptr);
    // A user without settings of the printer: the next use rebuilds them.
    DeleteFileW(userIni.c_str());
    for (const std::u16string& name : {site1, other, site2})
      for (const char16_t* extension : {u"qsd", u"qsq"}) DeleteFileW((userFolder + name + extension).c_str());
    EXPECT_TRUE(Call(Export::kDocumentSheets, desk, u"Desk"));
    EXPECT_EQ(IniText(userIni, u"Desk", u"DefaultQst"), settingsFile);
    EXPECT_EQ(IniText(userIni, u"Desk", u"BatchInstQst"), recorded ? settingsFile : u"<none>");
    // Preparing the user's folder copies the files of the machine work folder only.
    for (const char16_t* extension : {u"qsd", u"qsq"}) {
      EXPECT_TRUE(inUserFolder(site1 + extension)) << Narrow(extension);
      EXPECT_TRUE(inUserFolder(site2 + extension)) << Narrow(extension);
      EXPECT_FALSE(inUserFolder(other + extension)) << Narrow(extension);
    }
    if (!recorded) {
      EXPECT_NE(IniText(userIni, u"Desk", u"PresetList0Name"), u"Site preset");
      ExpectMutexFree("no batch settings file");
      continue;
    }
    // The user's lists: the two entries of the machine work folder, renumbered without a gap.
    struct Entry {
      const char16_t* key;
      std::u16string value;
    };
    const Entry expected[] = {
        {u"Count", u"2"},
        {u"PresetList0", userFolder + site1 + u"qsd"},
        {u"PresetList0Name", u"Site preset"},
        {u"PresetList0Comment", u"From the batch"},
        {u"PresetList1", userFolder + site2 + u"qsd"},
        {u"PresetList1Name", u"Second preset"},
        {u"PresetList1Comment", u"Also from the batch"},
        {u"PresetList2", u"<none>"},
        {u"PresetList2Name", u"<none>"},
        {u"PresetList2Comment", u"<none>"},
        {u"QualityCount", u"2"},
        {u"QualityList0", userFolder + site1 + u"qsq"},
        {u"QualityList0Name", u"Site quality"},
        {u"QualityList1", userFolder + site2 + u"qsq"},
        {u"QualityList1Name", u"Second quality"},
        {u"QualityList2", u"<none>"},
        {u"QualityList2Name", u"<none>"},
    };
    for (const Entry& entry : expected)
      EXPECT_EQ(IniText(userIni, u"Desk", entry.key), entry.value) << Narrow(entry.key);
    // The user's copies hold the printer's section and, for a preset, its conditions and locks.
    const std::u16string userPreset = userFolder + site1 + u"qsd";
    EXPECT_EQ(IniText(userPreset, u"Desk", u"setname"), u"First");
    EXPECT_EQ(IniText(userPreset, u"condition", u"c1"), u"1");
    EXPECT_EQ(IniText(userPreset, u"disable", u"d1"), u"1");
    EXPECT_EQ(IniText(userFolder + site2 + u"qsd", u"Desk", u"setname"), u"Second");
    EXPECT_EQ(IniText(userFolder + site1 + u"qsq", u"Desk", u"setname"), u"First");
    EXPECT_EQ(IniText(userFolder + site2 + u"qsq", u"Desk", u"setname"), u"Second");
    ExpectMutexFree("batch settings file recorded");
  }
}

// --- The remembered answer of capability queries ----------------------------------------------------

// Applications ask a printer's capabilities many times in a row. Once the check found nothing to
// do, a query runs it again only after something it reads changed, however long the parked
// context of the last query has been gone.
struct QueryChange {
  const char* what;
  std::function<void(HANDLE printer, const std::u16string& machineIni, const std::u16string& userIni)> make;
  DWORD checks;       // whole checks the next query runs
  DWORD checksAgain;  // and the query after it: 1 when the check had something to do
};

void SetAdminChange(HANDLE printer, DWORD value) {
  ASSERT_EQ(SetPrinterDataW(printer, const_cast<LPWSTR>(u"AdminChange"), REG_DWORD, reinterpret_cast<BYTE*>(&value),
                            sizeof value),
            DWORD(ERROR_SUCCESS));
}

const QueryChange kQueryChanges[] = {
    {"nothing changed", [](HANDLE, const std::u16string&, const std::u16string&) {}, 0, 0},
    {"the machine settings INI",
     [](HANDLE, const std::u16string& machine, const std::u16string&) {
       ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"Probe", u"1", machine.c_str()));
     },
     1, 0},
    {"the per-user settings INI",
     [](HANDLE, const std::u16string&, const std::u16string& user) {
       ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"Probe", u"2", user.c_str()));
     },
     1, 0},
    // The first companion lets the client-queue correction of the machine settings INI mark itself
    // done: that query changed the INI, so the next one checks once more.
    {"a companion added to the machine work folder",
     [](HANDLE, const std::u16string& machine, const std::u16string&) {
       const std::u16string companion = machine.substr(0, machine.rfind(u'\\')) + u"\\TV52probe.qsr";
       ASSERT_TRUE(WritePrivateProfileStringW(u"Other", u"Key", u"1", companion.c_str()));
     },
     1, 1},
    {"AdminChange set", [](HANDLE printer, const std::u16string&, const std::u16string&) { SetAdminChange(printer, 1); },
     1, 0},
    {"AdminChange as it was", [](HANDLE printer, const std::u16string&, const std::u16string&) { SetAdminChange(printer, 1); },
     0, 0},
};

TEST_F(FirstUseTerminalServerTest, ACapabilityQueryChecksAgainOnlyAfterWhatTheCheckReadsChanged) {
  // The queries run in this process, whose terminal-server answer an earlier test may have kept.
  CfgForgetTerminalServerAnswer();
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  ASSERT_TRUE(CfgIsTerminalServerCached(desk));
  const std::u16string machineIni = IniPath(desk, 0);
  const std::u16string userIni = IniPath(desk, 1);
  const auto ask = [&] { return UiDeviceCapabilities(desk, nullptr, DC_PAPERS, nullptr, nullptr); };
  WinplatSetClock(1000000);
  // The first queries bring the user's settings in; after them the check has nothing to do.
  for (int i = 0; i < 3; ++i) ASSERT_NE(ask(), DWORD(GDI_ERROR));
  const DWORD papers = ask();
  for (const QueryChange& c : kQueryChanges) {
    SCOPED_TRACE(c.what);
    // The parked context of the last query has expired.
    WinplatAdvanceClock(600);
    c.make(desk, machineIni, userIni);
    const DWORD before = InstCountFirstUseChecks();
    EXPECT_EQ(ask(), papers);
    EXPECT_EQ(InstCountFirstUseChecks() - before, c.checks);
    WinplatAdvanceClock(600);
    EXPECT_EQ(ask(), papers);
    EXPECT_EQ(InstCountFirstUseChecks() - before, c.checks + c.checksAgain);
  }
  WinplatReleaseClock();
  CfgForgetTerminalServerAnswer();
}

// --- Install stamps -------------------------------------------------------------------------------

TEST_F(FirstUseTerminalServerTest, AnAddedPrinterIsStampedWithTheLocalTime) {
  SYSTEMTIME local{2026, 12, 0, 13, 1, 2, 3, 0};
  ASSERT_TRUE(WinplatSetLocalDateTime(&local));
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  WinplatReleaseClock();
  HANDLE desk = Open(u"Desk");
  const std::u16string ini = IniPath(desk, 0);
  EXPECT_EQ(IniText(ini, u"Desk", u"DrvInstTime"), u"20261213010203");
  EXPECT_EQ(IniText(ini, u"Desk", u"DrvFirstInstTime"), u"20261213010203");
  ExpectMutexFree("add printer");
}

TEST_F(FirstUseTest, NoStampOffATerminalServer) {
  SYSTEMTIME local{2026, 12, 0, 13, 1, 2, 3, 0};
  ASSERT_TRUE(WinplatSetLocalDateTime(&local));
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  WinplatReleaseClock();
  HANDLE desk = Open(u"Desk");
  const std::u16string ini = IniPath(desk, 0);
  EXPECT_EQ(IniText(ini, u"Desk", u"DrvInstTime"), u"<none>");
  EXPECT_EQ(IniText(ini, u"Desk", u"DrvFirstInstTime"), u"<none>");
  EXPECT_EQ(IniText(ini, u"Desk", u"DrvInstType"), u"<none>");
}

// --- Version upgrade of a settings INI --------------------------------------------------------------

TEST_F(FirstUseTest, ASettingsIniIsBroughtUpToTheDriversVersions) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  const std::u16string ini = IniPath(desk, 0);
  auto* info2 = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(desk, 2));
  auto* info3 = static_cast<DRIVER_INFO_3W*>(CfgGetPrinterDriverInfo(desk, 3));
  ASSERT_NE(info2, nullptr);
  ASSERT_NE(info3, nullptr);
  for (const char16_t* settings : {static_cast<const char16_t*>(nullptr), u"221", u"321", u"322"}) {
    for (const char16_t* driver : {u"9.00", u"8.10"}) {
      SCOPED_TRACE(Narrow(settings ? settings : u"missing") + " / " + Narrow(driver));
      SetIni(ini, u"Desk", u"QstVersion", settings);
      SetIni(ini, u"Desk", u"DrvInstVersion", driver);
      const std::string before = FileText(ini);
      EXPECT_EQ(InstUpgradeUserIniVersion(desk, ini.c_str(), u"Desk", info2, info3), 1u);
      const bool current = settings != nullptr && std::u16string(settings) == u"322" &&
                           std::u16string(driver) == u"9.00";
      if (current) {
        EXPECT_EQ(FileText(ini), before);
      } else {
        EXPECT_EQ(IniText(ini, u"Desk", u"QstVersion"), u"322");
        EXPECT_EQ(IniText(ini, u"Desk", u"DrvInstVersion"), u"9.00");
      }
      ExpectMutexFree("upgrade");
    }
  }
  CfgFreeIfSet(info2);
  CfgFreeIfSet(info3);
}

}  // namespace
