// Printer initialisation as an administrator meets it: printers and connections added, converted,
// renamed, reinstalled and removed on a stand-in machine, with the spooler's events running the
// installed interface library. What the driver leaves behind (printer data, files, the doubles'
// records) is checked, and that no event leaves the settings mutex held or the initialisation open.
#include <windows.h>
#include <wingdi.h>
#include <winspool.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "../../common/tests/process_test_support.h"
#include "base/initialization_scope.h"
#include "convert_devmode.h"
#include "core/extension_modules.h"
#include "core/interface_calls.h"
#include "core/system_services.h"
#include "install_machine_fixture.h"
#include "install/printer_init.h"
#include "printer/printer_data.h"
#include "printer/work_paths.h"
#include "printer_events.h"
#include "security_checks.h"
#include "store/device_query.h"
#include "store/paths.h"

namespace {

using install_fixture::Narrow;

constexpr char16_t kConnection[] = u"\\\\srv\\Shared";
const std::vector<BYTE> kAdmins = winplat_testing::TestSid(5, SECURITY_BUILTIN_DOMAIN_RID, 2, DOMAIN_ALIAS_RID_ADMINS);

// Another process takes the settings mutex without waiting: no event left it held.
void ExpectMutexFree(const char* after) {
  SCOPED_TRACE(after);
  InChild([] {
    CfgFreeLocks();
    CfgInitLocks();
    CfgSetSettingsMutexWait(0);
    EXPECT_EQ(CfgLockSettingsMutex(nullptr), 1u);
  });
}

std::u16string SystemPath(const char16_t* name) {
  WCHAR path[MAX_PATH] = {};
  StoBuildSystemDirPath(path, MAX_PATH, name);
  return path;
}

std::u16string RegistryText(const char16_t* value) {
  WCHAR text[1025] = {};
  if (!StoReadDriverRegistryValue(value, text, sizeof text)) return u"<none>";
  return text;
}

class PrinterInitTest : public InstallMachineTest {
 protected:
  void TearDown() override {
    for (HANDLE h : opened_) ClosePrinter(h);
    InstallMachineTest::TearDown();
  }
  HANDLE Open(const std::u16string& name) {
    HANDLE h = OpenAdmin(name);
    EXPECT_NE(h, nullptr) << Narrow(name);
    if (h != nullptr) opened_.push_back(h);
    return h;
  }
  // The machine settings INI and the printer's section, as the driver names them.
  static std::u16string SettingsIni() { return u"C:\\_wenx\\TV52D470.ini"; }

  // A printer-data value's bytes; empty when it is missing.
  static std::vector<BYTE> PrinterBytes(HANDLE printer, const char16_t* value) {
    DWORD type = 0, needed = 0;
    GetPrinterDataW(printer, const_cast<LPWSTR>(value), &type, nullptr, 0, &needed);
    std::vector<BYTE> bytes(needed);
    if (needed == 0 || GetPrinterDataW(printer, const_cast<LPWSTR>(value), &type, bytes.data(), needed, &needed) !=
                           ERROR_SUCCESS)
      return {};
    return bytes;
  }

  std::vector<HANDLE> opened_;
};

// --- INITIALIZE ---------------------------------------------------------------------------------

TEST_F(PrinterInitTest, AnAddedPrinterIsInitialised) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  ASSERT_NE(desk, nullptr);

  // The work folder, secured: hidden, the administrators' own, a plain user can look but not remove it.
  const DWORD attributes = GetFileAttributesW(u"C:\\_wenx");
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  {
    constexpr SECURITY_INFORMATION kOwner = OWNER_SECURITY_INFORMATION;
    DWORD needed = 0;
    GetFileSecurityW(u"C:\\_wenx", kOwner, nullptr, 0, &needed);
    std::vector<BYTE> sd(needed);
    ASSERT_TRUE(GetFileSecurityW(u"C:\\_wenx", kOwner, sd.data(), needed, &needed));
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    ASSERT_TRUE(GetSecurityDescriptorOwner(sd.data(), &owner, &defaulted));
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(owner), static_cast<BYTE*>(owner) + GetLengthSid(owner)), kAdmins);
    HANDLE user = WinplatCreateClientToken(FALSE);
    EXPECT_TRUE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx", user, FILE_LIST_DIRECTORY));
    EXPECT_FALSE(winplat_testing::TokenMayAccessFile(u"C:\\_wenx", user, DELETE));
    CloseHandle(user);
  }

  // Printer data.
  EXPECT_EQ(PrinterText(desk, u"WENXPrinterName"), u"Desk");
  EXPECT_EQ(PrinterText(desk, u"DriverName"), kUiDriverName);
  // The names of the driver's files: the output library, the settings INI, the graphics library
  // and the settings library the driver INI names. (The stand-in's driver has no help file, so
  // "HelpFileName" has nothing to name.)
  EXPECT_EQ(PrinterText(desk, u"SPLUserModePrinterDriver"), u"TV52C424.DLL");
  EXPECT_EQ(PrinterText(desk, u"DriverIniFileName"), u"TV52D470.ini");
  EXPECT_EQ(PrinterText(desk, u"DriverGRFileName"), u"TV52D400.DLL");
  EXPECT_EQ(PrinterText(desk, u"DriverEDFileName"), install_fixture::kEdFileName);
  for (const char16_t* flag : {u"BidiFlag", u"BidiExFlag", u"BidiFunc"}) EXPECT_EQ(PrinterBytes(desk, flag), std::vector<BYTE>(PrinterBytes(desk, flag).size(), 0)) << Narrow(flag);
  for (const char16_t* flag : {u"BidiFlag", u"BidiExFlag", u"BidiFunc"}) EXPECT_FALSE(PrinterBytes(desk, flag).empty()) << Narrow(flag);
  EXPECT_NE(PrinterText(desk, u"LogFileName"), u"<none>");
  EXPECT_EQ(PrinterDword(desk, u"QCapability"), 1);
  EXPECT_NE(PrinterText(desk, u"DefFontTableNum"), u"<none>");

  // The package's listed file, and the printer's copies of the default preset and quality set.
  EXPECT_NE(GetFileAttributesW(SystemPath(install_fixture::kExtraDataFile).c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesW(u"C:\\_wenx\\wxp1.qsr"), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesW(u"C:\\_wenx\\wxq1.qsq"), INVALID_FILE_ATTRIBUTES);

  // The first-run values derived and written; the status database's model section.
  EXPECT_NE(IniText(u"C:\\_wenx\\TV07C470.ini", u"Desk", u"DispLang"), u"<none>");
  EXPECT_EQ(IniText(SystemPath(u"zordb.ini"), install_fixture::kStatusSection, u"LoadDll"), u"Kx40Dt64.dll");
  EXPECT_EQ(IniText(SystemPath(u"zordb.ini"), install_fixture::kStatusSection, u"Version"), u"1.00");

  // The setup program ran for the installation and again for the driver default the spooler asks
  // next: each initialisation runs it once.
  EXPECT_EQ(SetupRuns(), 2);
  ExpectMutexFree("add-printer");
}

// The driver default DEVMODE the spooler asked for is the one the printer keeps, and asking again
// gives the same full record.
TEST_F(PrinterInitTest, TheDriverDefaultIsTheStoredDevmode) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  DWORD needed = 0;
  GetPrinterW(desk, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  ASSERT_TRUE(GetPrinterW(desk, 2, info.data(), needed, &needed));
  const DEVMODEW* stored = reinterpret_cast<PRINTER_INFO_2W*>(info.data())->pDevMode;
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(DWORD(stored->dmSize) + stored->dmDriverExtra, 1236u);

  InstalledUiModule ui;
  ASSERT_NO_FATAL_FAILURE(ui.Load());
  using ConvertFn = BOOL(WINAPI*)(LPWSTR, PDEVMODEW, PDEVMODEW, LONG*, DWORD);
  auto convert = ui.Fn<ConvertFn>("DrvConvertDevMode");
  alignas(8) BYTE fresh[1236] = {};
  LONG size = sizeof fresh;
  const int runs = SetupRuns();
  ASSERT_TRUE(convert(const_cast<LPWSTR>(u"Desk"), nullptr, reinterpret_cast<DEVMODEW*>(fresh), &size,
                      CDM_DRIVER_DEFAULT));
  EXPECT_EQ(size, 1236);
  const auto* dm = reinterpret_cast<const DEVMODEW*>(fresh);
  EXPECT_EQ(DWORD(dm->dmSize) + dm->dmDriverExtra, 1236u);
  EXPECT_EQ(std::u16string(dm->dmDeviceName), u"Desk");
  // The public part is the same; the private part of the stored one also carries the mark that
  // the model's default settings file was applied, which a later default of a printer so marked
  // does not repeat.
  EXPECT_EQ(0, std::memcmp(fresh, stored, sizeof(DEVMODEW)));
  // That default came from the stored settings without a new initialisation: no setup program ran.
  EXPECT_EQ(SetupRuns(), runs);
  ui.Free();
  ExpectMutexFree("driver default");
}

// --- The folder keys and the other edge cases ------------------------------------------------------

struct FolderCase {
  const char* what;
  const char* windowsDrive;  // machine setting "windows_drive"
  const char* section;       // the driver INI's [Desk] lines
  const char16_t* folder;    // a folder to make first, or null
  const char16_t* spoolData;       // printer data "SpoolDirectory" afterwards ("<none>": missing)
  const char16_t* workRegistry;    // driver registry "_WENXDirectory" afterwards
  const char16_t* clientData;      // printer data "_WENXDirectoryClient" afterwards
};

const FolderCase kFolderCases[] = {
    {"spool folder on the Windows folder's drive", "D", "SpoolDirectory=%SystemDrive%\\Spool\\Desk\r\n",
     u"D:\\Spool\\Desk", u"D:\\Spool\\Desk", u"<none>", u"<none>"},
    {"work folder in the Windows folder", "C", "WENXDirectory=%SYSTEMROOT%\r\n", nullptr, u"<none>",
     u"C:\\Windows\\_wenx", u"<none>"},
    {"work folder given empty", "C", "WENXDirectory=\r\n", nullptr, u"<none>", u"", u"<none>"},
    {"work folder not given", "C", "WENXDirectory=*\r\n", nullptr, u"<none>", u"<none>", u"<none>"},
    {"client work folder of a local printer", "C", "WENXDirectoryClient=C:\\Client Work\r\n", nullptr, u"<none>",
     u"<none>", u"C:\\Client Work"},
};

// Named in test output by what it tries, not dumped as bytes.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }

class FolderKeysTest : public PrinterInitTest, public ::testing::WithParamInterface<FolderCase> {
 protected:
  std::string DriverIniExtra() const override { return std::string("[Desk]\r\n") + GetParam().section; }
  std::vector<std::pair<std::string, std::string>> MachineSettings() const override {
    return {{"windows_drive", GetParam().windowsDrive}};
  }
};

TEST_P(FolderKeysTest, TheKeysAreTakenOnce) {
  const FolderCase& c = GetParam();
  if (c.folder != nullptr) std::filesystem::create_directories(machine_.Host(c.folder));
  // A batch-installation INI without a section for the printer: the driver INI's spool keys are
  // taken while the batch INI is read.
  machine_.WriteFile("C/Windows/System32/WENX.ini", "[Other]\r\n");
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  EXPECT_EQ(PrinterText(desk, u"SpoolDirectory"), c.spoolData);
  EXPECT_EQ(RegistryText(u"_WENXDirectory"), c.workRegistry);
  EXPECT_EQ(PrinterText(desk, u"_WENXDirectoryClient"), c.clientData);
  for (const char16_t* key : {u"SpoolDirectory", u"SpoolDirectoryAll", u"WENXDirectory", u"WENXDirectoryClient"})
    EXPECT_EQ(IniText(DriverIni(), u"Desk", key), u"<none>") << Narrow(key);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderKeysTest, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* at = info.param.what; *at != 0; ++at)
                             if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
                           return name;
                         });

// A connection's "WENXDirectoryClient" is its server's business: not stored, but still consumed.
TEST_F(PrinterInitTest, AClientWorkFolderIsDeletedButNotStoredForAConnection) {
  ASSERT_EQ(AddConnection(kConnection), 1);
  HANDLE connection = Open(kConnection);
  const std::u16string ini = u"C:\\work.ini";
  ASSERT_TRUE(WritePrivateProfileStringW(u"Q", u"WENXDirectoryClient", u"C:\\Client", ini.c_str()));
  EXPECT_EQ(InstApplyWorkFolderValues(connection, u"Q", ini.c_str(), nullptr, kInstIniAlways), 1u);
  EXPECT_EQ(PrinterText(connection, u"_WENXDirectoryClient"), u"<none>");
  EXPECT_EQ(IniText(ini, u"Q", u"WENXDirectoryClient"), u"<none>");
}

// A stored name that differs only in case is the same printer; another name is a rename.
TEST_F(PrinterInitTest, OnlyAnotherNameIsARename) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  DWORD needed = 0;
  GetPrinterW(desk, 2, nullptr, 0, &needed);
  std::vector<BYTE> bytes(needed);
  ASSERT_TRUE(GetPrinterW(desk, 2, bytes.data(), needed, &needed));
  PRINTER_INFO_2W info = *reinterpret_cast<PRINTER_INFO_2W*>(bytes.data());
  for (const auto& [name, renamed] : {std::pair{u"DESK", FALSE}, {u"desk", FALSE}, {u"Desk 2", TRUE}}) {
    info.pPrinterName = const_cast<LPWSTR>(name);
    EXPECT_EQ(InstIsPrinterRenamed(desk, &info), renamed) << Narrow(name);
  }
  EXPECT_EQ(InstIsPrinterRenamed(desk, nullptr), FALSE);
}

// A device setting the printer keeps in printer data: a driver-default run (type 0) starts from
// the model's value and stores it; a conversion with batch values (type 5) keeps the stored one.
TEST_F(PrinterInitTest, TypeFiveStartsFromTheStoredPrinterData) {
  WinplatSetMachineSetting("driver_defaults", "0");
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  constexpr BYTE kStored = 0x5A;
  const auto store = [&] {
    BYTE value = kStored;
    ASSERT_EQ(SetPrinterDataW(desk, const_cast<LPWSTR>(u"xdmLock000InfoBit"), REG_BINARY, &value, 1),
              DWORD(ERROR_SUCCESS));
  };
  const auto read = [&] {
    BYTE value = 0;
    DWORD type = 0, needed = 0;
    GetPrinterDataW(desk, const_cast<LPWSTR>(u"xdmLock000InfoBit"), &type, &value, 1, &needed);
    return value;
  };
  store();
  alignas(8) BYTE devmode[1236] = {};
  ASSERT_EQ(InstInitializePrinter(desk, reinterpret_cast<DEVMODEW*>(devmode), 0, nullptr, nullptr), 1u);
  EXPECT_NE(read(), kStored);
  store();
  ASSERT_EQ(InstInitializePrinter(desk, reinterpret_cast<DEVMODEW*>(devmode), 5, nullptr, nullptr), 1u);
  EXPECT_EQ(read(), kStored);
  // A type no caller has builds nothing.
  EXPECT_EQ(InstInitializePrinter(desk, nullptr, 3, nullptr, nullptr), 0u);
}

// The status INI's section of a printer is the machine's record of what its device reported: an
// initialisation forgets a printer's old section, a user's rebuild (type 6) leaves it to the others.
TEST_F(PrinterInitTest, OnlyAnInstallationForgetsTheStatusSection) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = Open(u"Desk");
  const std::u16string status = u"C:\\_wenx\\" STO_BIDI_STATUS_INI;
  const struct {
    DWORD type;
    bool kept;
  } cases[] = {{0, false}, {1, false}, {2, false}, {6, true}, {7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"StatusKey", u"reported", status.c_str()));
    ASSERT_EQ(InstInitializePrinter(desk, nullptr, c.type, nullptr, nullptr), 1u);
    EXPECT_EQ(IniText(status, u"Desk", u"StatusKey"), c.kept ? u"reported" : u"<none>");
  }
}

// --- Connections and the module events --------------------------------------------------------------

// Records the events a context's modules hear and answers event 49 as told.
std::vector<DWORD> g_events;
ULONG_PTR g_answer49 = 0;
DWORD RecordEvent(DriverContext*, DWORD event, ULONG_PTR* args, void*) {
  g_events.push_back(event);
  if (event == 49 && args != nullptr) {
    args[1] = g_answer49;
    return 1;
  }
  return 0;
}
const ExtensionModule kRecorderRows[] = {{0, nullptr, nullptr, nullptr, RecordEvent}};
const ExtensionModuleTable kRecorderTable = {kRecorderRows, 1};

TEST_F(PrinterInitTest, AnAddedConnectionIsInitialisedAsOne) {
  ASSERT_EQ(AddConnection(kConnection), 1);
  HANDLE connection = Open(kConnection);
  DriverContext* context = BaseCreateContextWithFlags(connection, connection, nullptr, 0, kKindPropertySheets, nullptr,
                                                    nullptr);
  ASSERT_NE(context, nullptr);
  const std::u16string ini = StoGetSettingsIniPath(context);
  const std::u16string section = StoGetSettingsSectionCached(context);
  CfgDestroyContext(context, kReleaseDestroy);
  EXPECT_EQ(IniText(ini, section, u"DrvInstVersion"), u"9.00");
  // The connection's lock bits were loaded: a printer without the packed values gets them.
  EXPECT_EQ(PrinterBytes(connection, u"xdmLock000InfoBit").size(), 1u);
  EXPECT_EQ(PrinterBytes(connection, u"xdmLock001InfoBit").size(), 1u);
  // No module asked for the status database entry.
  EXPECT_EQ(IniText(SystemPath(u"zordb.ini"), install_fixture::kStatusSection, u"LoadDll"), u"<none>");
  ExpectMutexFree("add-connection");

  // The same run in this process, with a module that hears the events: the locks go to the quality
  // sets and presets (60, then 59), and the entry is written only when a module asks for it.
  CfgSetExtensionModuleTable(&kRecorderTable);
  for (ULONG_PTR answer : {ULONG_PTR(0), ULONG_PTR(1)}) {
    g_events.clear();
    g_answer49 = answer;
    ASSERT_EQ(InstInitializePrinter(connection, nullptr, 2, nullptr, nullptr), 1u);
    std::vector<DWORD> locks;
    for (DWORD e : g_events)
      if (e == kEventLocksToQualitySets || e == kEventLocksToPresets) locks.push_back(e);
    EXPECT_EQ(locks, (std::vector<DWORD>{kEventLocksToQualitySets, kEventLocksToPresets}));
    EXPECT_EQ(IniText(SystemPath(u"zordb.ini"), install_fixture::kStatusSection, u"LoadDll"),
              answer == 1 ? u"Kx40Dt64.dll" : u"<none>");
  }
  // A first use (type 7) loads them too; a user's rebuild (type 6) does not.
  for (DWORD type : {6u, 7u}) {
    g_events.clear();
    ASSERT_EQ(InstInitializePrinter(connection, nullptr, type, nullptr, nullptr), 1u);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), DWORD(kEventLocksToPresets)), type == 7 ? 1 : 0) << type;
  }
  CfgSetExtensionModuleTable(nullptr);
}

// A connection whose work folder lies elsewhere, with the custom functions that drop the default
// folder, is added beside a local printer: the local printers' folder and settings stay, as nothing
// but the machine-wide "_WENXDirectory" moves them away from it.
TEST_F(PrinterInitTest, AConnectionsClientFolderLeavesTheLocalPrintersFolder) {
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  ASSERT_NE(IniText(SettingsIni(), u"Desk", u"BatchInstallDone"), u"<none>");
  ASSERT_EQ(AddConnection(kConnection), 1);
  HANDLE connection = Open(kConnection);
  const std::u16string client = u"%SYSTEMROOT%\\spool";
  CreateDirectoryW(u"C:\\Windows\\spool", nullptr);
  ASSERT_EQ(SetPrinterDataW(connection, const_cast<LPWSTR>(u"_WENXDirectoryClient"), REG_SZ,
                            reinterpret_cast<BYTE*>(const_cast<char16_t*>(client.c_str())),
                            DWORD((client.size() + 1) * sizeof(char16_t))),
            DWORD(ERROR_SUCCESS));
  // The connection's DEVMODE with xdmHidden2Func7 set, as the server handed it over.
  DWORD needed = 0;
  GetPrinterW(connection, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  ASSERT_TRUE(GetPrinterW(connection, 2, info.data(), needed, &needed));
  auto* info2 = reinterpret_cast<PRINTER_INFO_2W*>(info.data());
  DriverContext* context =
      BaseCreateContextWithFlags(connection, connection, nullptr, 0, kKindPropertySheets, info2, nullptr);
  ASSERT_NE(context, nullptr);
  ASSERT_EQ(CfgSetSettingValue(context, 454, 1), 1u);
  std::vector<BYTE> devmode(CfgGetDevmodeSize());
  std::memcpy(devmode.data(), context->settingsBlock->bytes, devmode.size());
  CfgDestroyContext(context, kReleaseDestroy);
  info2->pDevMode = reinterpret_cast<DEVMODEW*>(devmode.data());

  ASSERT_EQ(InstInitializePrinter(connection, nullptr, 2, info2, nullptr), 1u);
  EXPECT_NE(GetFileAttributesW(u"C:\\_wenx"), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(IniText(SettingsIni(), u"Desk", u"BatchInstallDone"), u"<none>");

  // With the machine-wide folder moved elsewhere, the default one is no one's and goes.
  ASSERT_TRUE(CreateDirectoryW(u"C:\\Moved", nullptr));
  ASSERT_EQ(PrnWriteDriverRegistryString(u"_WENXDirectory", u"C:\\Moved\\_wenx", 30), 1u);
  ASSERT_EQ(InstInitializePrinter(connection, nullptr, 2, info2, nullptr), 1u);
  EXPECT_EQ(GetFileAttributesW(u"C:\\_wenx"), INVALID_FILE_ATTRIBUTES);
}

// --- Rename, removal, reinstall, delivery off ------------------------------------------------------

int WINAPI TerminalServerLibraryAnswersYes() { return 1; }

// The uses of a printer that notice a new name: document properties without a sheet, and an
// application's capability query through the installed library.
struct NextUse {
  const char* what;
  bool (*use)(HANDLE printer, const char16_t* name);
};

bool AskDocumentProperties(HANDLE printer, const char16_t* name) {
  LPWSTR device = const_cast<LPWSTR>(name);
  const LONG size = DocumentPropertiesW(nullptr, printer, device, nullptr, nullptr, 0);
  if (size <= 0) return false;
  std::vector<BYTE> out(size);
  return DocumentPropertiesW(nullptr, printer, device, reinterpret_cast<DEVMODEW*>(out.data()), nullptr,
                             DM_OUT_BUFFER) == IDOK;
}

bool AskPaperCapability(HANDLE printer, const char16_t* name) {
  InstalledUiModule ui;
  ui.Load();
  using CapabilitiesFn = DWORD(WINAPI*)(HANDLE, PWSTR, DWORD, PVOID, PDEVMODEW);
  auto caps = ui.Fn<CapabilitiesFn>("DrvDeviceCapabilities");
  if (caps == nullptr) return false;
  // The paper list comes from a settings context of the printer.
  const DWORD papers = caps(printer, const_cast<PWSTR>(name), DC_PAPERS, nullptr, nullptr);
  return papers != 0xFFFFFFFFu && papers != 0;
}

const NextUse kNextUses[] = {
    {"document properties", AskDocumentProperties},
    {"device capabilities", AskPaperCapability},
};

void PrintTo(const NextUse& next, std::ostream* out) { *out << next.what; }

// The clock between the plain user's uses and the administrator's: install stamps have whole
// seconds, and a move in a later second than the user's stamp makes the user's settings older
// than the new name's first installation, so the first-use check rebuilds them.
struct RenameClock {
  const char* what;
  bool held;             // the clock stands still but for the step below
  ULONGLONG beforeMove;  // milliseconds it moves before the administrator's use
};
const RenameClock kRenameClocks[] = {
    {"running clock", false, 0},
    {"a second later", true, 1000},
};

void PrintTo(const RenameClock& clock, std::ostream* out) { *out << clock.what; }

class RenameTest : public PrinterInitTest,
                   public ::testing::WithParamInterface<std::tuple<NextUse, RenameClock>> {
 protected:
  void TearDown() override {
    WinplatUnregisterFakeModule(u"TV07C450.dll");
    WinplatReleaseClock();
    PrinterInitTest::TearDown();
  }
};

TEST_P(RenameTest, ARenamedPrinterTakesItsValuesAlongOnNextUse) {
  const NextUse& next = std::get<0>(GetParam());
  const RenameClock& clock = std::get<1>(GetParam());
  // A terminal server, whose install stamps keep "DrvInstType".
  ASSERT_TRUE(WinplatSetMachineSetting("terminal_server", "1"));
  WinplatFakeExport exports[] = {{"_IsTSE_WMICOM_WENX_Printer_Driver",
                                  reinterpret_cast<FARPROC>(TerminalServerLibraryAnswersYes)}};
  ASSERT_TRUE(WinplatRegisterFakeModule(u"TV07C450.dll", exports, 1));
  // Each user of a terminal server keeps per-user settings in the profile folder.
  ASSERT_NO_FATAL_FAILURE(CreateUserProfileFolder());
  if (clock.held) {
    SYSTEMTIME local{2026, 12, 0, 13, 1, 2, 3, 0};
    ASSERT_TRUE(WinplatSetLocalDateTime(&local));
  }
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  const std::u16string status = u"C:\\_wenx\\" STO_BIDI_STATUS_INI;
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"StatusKey", u"kept", status.c_str()));
  // Renamed in the spooler's record only, as a tool without the driver's move leaves it.
  {
    HANDLE desk = OpenAdmin(u"Desk");
    DWORD need = 0;
    GetPrinterW(desk, 2, nullptr, 0, &need);
    std::vector<uint64_t> record(need / 8 + 1);
    ASSERT_TRUE(GetPrinterW(desk, 2, reinterpret_cast<LPBYTE>(record.data()), need, &need));
    std::u16string to = u"Front";
    reinterpret_cast<PRINTER_INFO_2W*>(record.data())->pPrinterName = to.data();
    ASSERT_TRUE(SetPrinterW(desk, 2, reinterpret_cast<LPBYTE>(record.data()), 0));
    ClosePrinter(desk);
  }
  HANDLE front = Open(u"Front");
  EXPECT_EQ(PrinterText(front, u"WENXPrinterName"), u"Desk");
  WCHAR machineIni[MAX_PATH] = {};
  ASSERT_EQ(PrnGetSettingsIniPathInFolder(machineIni, MAX_PATH, 0, front), 1u);

  // A handle that may not write printer data cannot record the move: nothing moves, and the new
  // section keeps what it holds however often the printer is used so.
  ASSERT_TRUE(WritePrivateProfileStringW(u"Front", u"ChapterMax", u"4", machineIni));
  HANDLE user = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Front"), &user, nullptr));
  for (int use = 0; use < 2; ++use) EXPECT_TRUE(next.use(user, u"Front")) << "plain user, use " << use;
  ClosePrinter(user);
  EXPECT_EQ(PrinterText(front, u"WENXPrinterName"), u"Desk");
  EXPECT_EQ(IniText(machineIni, u"Front", u"ChapterMax"), u"4");
  EXPECT_EQ(IniText(status, u"Front", u"StatusKey"), u"<none>");

  if (clock.beforeMove != 0) WinplatAdvanceClock(clock.beforeMove);
  // The administrator's next use moves the values: the status section copied, the default settings
  // file applied to the new section, the install stamp, the new name recorded. The status section
  // outlasts the first-use check that follows the move, whichever second each stamp fell in.
  EXPECT_TRUE(next.use(front, u"Front"));
  EXPECT_EQ(PrinterText(front, u"WENXPrinterName"), u"Front");
  EXPECT_EQ(IniText(status, u"Front", u"StatusKey"), u"kept");
  EXPECT_NE(IniText(machineIni, u"Front", u"PresetRefresh"), u"<none>");
  EXPECT_EQ(IniText(machineIni, u"Front", u"DrvInstType"), u"1");
  // The old name's sections stay as they were.
  EXPECT_EQ(IniText(status, u"Desk", u"StatusKey"), u"kept");

  // A user with no settings of the printer yet (here: the per-user INI removed) has them rebuilt
  // at the next use; the machine's status section stays.
  WCHAR userIni[MAX_PATH] = {};
  ASSERT_EQ(PrnGetSettingsIniPathInFolder(userIni, MAX_PATH, 1, front), 1u);
  ASSERT_TRUE(DeleteFileW(userIni)) << Narrow(userIni);
  EXPECT_TRUE(next.use(front, u"Front"));
  EXPECT_NE(IniText(userIni, u"Front", u"DrvInstTime"), u"<none>");
  EXPECT_EQ(IniText(status, u"Front", u"StatusKey"), u"kept");
  ExpectMutexFree("rename");
}

INSTANTIATE_TEST_SUITE_P(Uses, RenameTest, ::testing::Combine(::testing::ValuesIn(kNextUses),
                                                              ::testing::ValuesIn(kRenameClocks)),
                         [](const ::testing::TestParamInfo<std::tuple<NextUse, RenameClock>>& info) {
                           std::string name;
                           for (const char* text : {std::get<0>(info.param).what, "_", std::get<1>(info.param).what})
                             for (const char* c = text; *c != 0; ++c)
                               if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '_') name += *c;
                           return name;
                         });

TEST_F(PrinterInitTest, RemovalAndReinstallReachTheDriver) {
  HeldJobCodeStore store;
  ASSERT_NO_FATAL_FAILURE(store.Load(machine_));
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  HANDLE desk = OpenAdmin(u"Desk");
  ASSERT_NE(desk, nullptr);

  // A second install of the driver upgrades its printers: the file names come back.
  ASSERT_EQ(DeletePrinterDataW(desk, const_cast<LPWSTR>(u"DriverIniFileName")), DWORD(ERROR_SUCCESS));
  ASSERT_EQ(InstallDriverAgain(), 1);
  EXPECT_EQ(PrinterText(desk, u"DriverIniFileName"), u"TV52D470.ini");

  // The removal forgets the printer's own job-code items.
  const DWORD before = store.control()->callCount;
  ASSERT_TRUE(DeletePrinter(desk));
  ClosePrinter(desk);
  std::vector<DWORD> forgotten;
  for (DWORD i = before; i < store.control()->callCount && i < winplat_testing::kFakeJobCodeCalls; ++i)
    if (store.control()->calls[i].entry == winplat_testing::kFakeJcForgetItem)
      forgotten.push_back(store.control()->calls[i].item);
  EXPECT_EQ(forgotten, (std::vector<DWORD>{256, 257, 258}));
  ExpectMutexFree("delete");
}

struct DeliveryCase {
  const char* what;
  const char* printerEvents;
  const char* driverDefaults;
  int setupRuns;            // initialisations the printer went through
  bool named;               // "WENXPrinterName" written
};
const DeliveryCase kDeliveryCases[] = {
    {"delivered", "1", "1", 2, true},
    {"events off: only the driver default", "0", "1", 1, true},
    {"events and driver defaults off: bare", "0", "0", 0, false},
};

TEST_F(PrinterInitTest, DeliveryOffLeavesAPrinterBare) {
  for (const DeliveryCase& c : kDeliveryCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WinplatSetMachineSetting("printer_events", c.printerEvents));
    ASSERT_TRUE(WinplatSetMachineSetting("driver_defaults", c.driverDefaults));
    const std::u16string name = u"P" + std::u16string(1, char16_t(u'0' + (&c - kDeliveryCases)));
    const int runs = SetupRuns();
    ASSERT_EQ(AddPrinter(name), 1);
    HANDLE printer = Open(name);
    EXPECT_EQ(SetupRuns() - runs, c.setupRuns);
    EXPECT_EQ(PrinterText(printer, u"WENXPrinterName") == name, c.named);
  }
}

// --- The guards of every event -------------------------------------------------------------------

// The events in this process on a bare printer: after each, failures included, the initialisation
// is over on this thread and another process takes the settings mutex at once.
TEST_F(PrinterInitTest, NoEventLeavesTheMutexHeldOrTheInitialisationOpen) {
  WinplatSetMachineSetting("driver_defaults", "0");
  ASSERT_EQ(AddPrinter(u"Desk"), 1);
  ASSERT_EQ(AddPrinter(u"Desk 2"), 1);
  ASSERT_EQ(AddConnection(kConnection), 1);
  const auto check = [](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(BaseIsInitializationInProgress(), 0u);
    EXPECT_EQ(CfgGetMachineFolderSwitch(), 0u);
    ExpectMutexFree(what);
  };
  EXPECT_TRUE(UiPrinterEvent(u"Desk", PRINTER_EVENT_INITIALIZE, 0, 0));
  check("INITIALIZE");
  EXPECT_TRUE(UiPrinterEvent(kConnection, PRINTER_EVENT_ADD_CONNECTION, 0, 0));
  check("ADD_CONNECTION");
  alignas(8) BYTE out[1236] = {};
  LONG size = sizeof out;
  EXPECT_TRUE(UiConvertDevMode(u"Desk", nullptr, reinterpret_cast<DEVMODEW*>(out), &size, CDM_DRIVER_DEFAULT));
  check("CDM_DRIVER_DEFAULT");
  EXPECT_FALSE(UiPrinterEvent(u"Nobody", PRINTER_EVENT_INITIALIZE, 0, 0));
  check("INITIALIZE of a missing printer");
  EXPECT_FALSE(UiPrinterEvent(u"\\\\srv\\Nobody", PRINTER_EVENT_ADD_CONNECTION, 0, 0));
  check("ADD_CONNECTION of a missing connection");
  {
    MutexHeldElsewhere held;
    // A printer not initialised yet (the first one now is, and is skipped).
    EXPECT_FALSE(UiPrinterEvent(u"Desk 2", PRINTER_EVENT_INITIALIZE, 0, 0));
    EXPECT_EQ(BaseIsInitializationInProgress(), 0u);
  }
  check("INITIALIZE while another process holds the mutex");
  EXPECT_TRUE(UiPrinterEvent(u"Desk", PRINTER_EVENT_DELETE, 0, 0));
  check("DELETE");
}

}  // namespace
