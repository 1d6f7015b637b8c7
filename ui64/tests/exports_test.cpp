// The printer interface as the print system uses it: the library loaded through the loader from
// the driver folder of a machine set up by the set-up tool, its entries found by name.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/initialization_scope.h"
#include "companion_doubles.h"
#include "convert_devmode.h"
#include "core/interface_calls.h"
#include "document_events.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "fake_companions.h"
#include "install/batch_install.h"
#include "install/first_use.h"
#include "printer/work_paths.h"
#include "printer_events.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/spooler_host.h"

namespace {

using namespace winplat_testing;

using DocumentEventFn = int(WINAPI*)(HANDLE, HDC, int, ULONG, PVOID, ULONG, PVOID);
using PrinterEventFn = BOOL(WINAPI*)(LPWSTR, int, DWORD, LPARAM);
using UpgradeFn = BOOL(WINAPI*)(DWORD, LPBYTE);
using ConvertFn = BOOL(WINAPI*)(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD);
using QueryPrintFn = BOOL(WINAPI*)(PDEVQUERYPRINT_INFO);

constexpr LONG kDevmodeBytes = 1236;
constexpr DWORD kVersionOffset = 357;  // the private DEVMODE version
constexpr DWORD kDriverVersion = 322;

int WINAPI TerminalServerLibraryAnswersYes() { return 1; }

class UiExportsTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(module_.Load());
    documentEvent = Fn<DocumentEventFn>("DrvDocumentEvent");
    printerEvent = Fn<PrinterEventFn>("DrvPrinterEvent");
    upgrade = Fn<UpgradeFn>("DrvUpgradePrinter");
    convert = Fn<ConvertFn>("DrvConvertDevMode");
    queryPrint = Fn<QueryPrintFn>("DevQueryPrintEx");
  }
  void TearDown() override {
    SetThreadToken(nullptr, nullptr);
    WinplatUnregisterFakeModule(u"TV07C450.dll");
    module_.Free();
    UiMachineTest::TearDown();
  }
  template <typename T>
  T Fn(const char* name) {
    return module_.Fn<T>(name);
  }

  // The printer's section of the machine settings INI, and that INI.
  std::u16string MachineIni() {
    WCHAR path[MAX_PATH] = {};
    EXPECT_EQ(PrnGetSettingsIniPathInFolder(path, MAX_PATH, 0, printer_), 1u);
    return path;
  }
  void CreateMachineIni() {
    const std::u16string ini = MachineIni();
    ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"Created", u"1", ini.c_str())) << GetLastError();
  }
  // Makes the machine a terminal server, whose install stamps keep "DrvInstType".
  void BecomeTerminalServer() {
    ASSERT_TRUE(WinplatSetMachineSetting("terminal_server", "1"));
    WinplatFakeExport exports[] = {{"_IsTSE_WMICOM_WENX_Printer_Driver",
                                    reinterpret_cast<FARPROC>(TerminalServerLibraryAnswersYes)}};
    ASSERT_TRUE(WinplatRegisterFakeModule(u"TV07C450.dll", exports, 1));
  }
  UINT InstallType() {
    return GetPrivateProfileIntW(u"Desk", u"DrvInstType", 99, MachineIni().c_str());
  }
  void ClearInstallType() { WritePrivateProfileStringW(u"Desk", u"DrvInstType", nullptr, MachineIni().c_str()); }

  std::vector<BYTE> DriverDefault() {
    std::vector<BYTE> out(kDevmodeBytes);
    LONG needed = kDevmodeBytes;
    EXPECT_TRUE(convert(const_cast<LPWSTR>(u"Desk"), nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &needed,
                        CDM_DRIVER_DEFAULT));
    return out;
  }
  std::string StoredDevmode() {
    DWORD needed = 0;
    GetPrinterW(printer_, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    if (!GetPrinterW(printer_, 2, buffer.data(), needed, &needed)) return {};
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    if (info->pDevMode == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(info->pDevMode),
                       info->pDevMode->dmSize + info->pDevMode->dmDriverExtra);
  }
  void SetPrinterDword(const char16_t* name, DWORD value) {
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE writer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
    ASSERT_EQ(SetPrinterDataW(writer, const_cast<LPWSTR>(name), REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
              DWORD(ERROR_SUCCESS));
    ClosePrinter(writer);
  }
  // Takes away the mark an added printer's initialisation leaves, for the cases of a printer that
  // was never initialised.
  void ForgetInitialisation() {
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE writer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
    const DWORD deleted = DeletePrinterDataW(writer, const_cast<LPWSTR>(u"BatchInstallDone"));
    EXPECT_TRUE(deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND) << deleted;
    ClosePrinter(writer);
  }
  // Whether another thread can take the settings mutex at once.
  static bool MutexIsFree() {
    bool taken = false;
    std::thread other([&] {
      HANDLE mutex = CfgCreateSettingsMutex();
      taken = mutex != nullptr && WaitForSingleObject(mutex, 0) == WAIT_OBJECT_0;
      if (taken) ReleaseMutex(mutex);
      if (mutex != nullptr) CloseHandle(mutex);
    });
    other.join();
    return taken;
  }
  // Whether the calling thread runs as the given client: a thread token that is no administrator.
  static bool IsClient() {
    HANDLE token = nullptr;
    const bool present = OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token) != FALSE;
    if (token != nullptr) CloseHandle(token);
    return present && !CfgIsAdministrator();
  }

  InstalledUiModule module_;
  DocumentEventFn documentEvent = nullptr;
  PrinterEventFn printerEvent = nullptr;
  UpgradeFn upgrade = nullptr;
  ConvertFn convert = nullptr;
  QueryPrintFn queryPrint = nullptr;
};

TEST_F(UiExportsTest, OnlyTheEntriesAreExported) {
  for (const char* hidden : {"UiDocumentEvent", "UiConvertDevMode", "ShtMatchDevmodeForm", "InstCheckFirstUse"})
    EXPECT_EQ(GetProcAddress(module_.handle(), hidden), nullptr) << hidden;
}

TEST_F(UiExportsTest, DocumentEventsAnswerByTheLow16Bits) {
  struct Case {
    int escape;
    int answer;
  } cases[] = {
      {0, 0},
      {DOCUMENTEVENT_CREATEDCPRE, 1},
      {DOCUMENTEVENT_CREATEDCPOST, 1},
      {DOCUMENTEVENT_RESETDCPRE, 0},
      {DOCUMENTEVENT_RESETDCPOST, 0},
      {DOCUMENTEVENT_STARTDOC, 1},
      {DOCUMENTEVENT_STARTPAGE, 1},
      {DOCUMENTEVENT_ENDPAGE, 0},
      {DOCUMENTEVENT_ENDDOC, 0},
      {DOCUMENTEVENT_ABORTDOC, 0},
      {DOCUMENTEVENT_DELETEDC, 0},
      {DOCUMENTEVENT_ESCAPE, 0},
      {DOCUMENTEVENT_ENDDOCPOST, 0},
      {DOCUMENTEVENT_STARTDOCPOST, 1},
      {DOCUMENTEVENT_QUERYFILTER, 0},
      {DOCUMENTEVENT_SPOOLED | DOCUMENTEVENT_STARTDOC, 1},
      {DOCUMENTEVENT_SPOOLED | DOCUMENTEVENT_RESETDCPRE, 0},
      {DOCUMENTEVENT_SPOOLED, 0},
      {-1, 0},
  };
  // A printer that asks for the login item at job start.
  SetPrinterDword(u"AuthenticationMode", 1);
  for (const Case& c : cases) {
    EXPECT_EQ(documentEvent(printer_, nullptr, c.escape, 0, nullptr, 0, nullptr), c.answer) << std::hex << c.escape;
    EXPECT_TRUE(MutexIsFree());
  }
}

TEST_F(UiExportsTest, StartDocReadsThePrintMethodAndApiFlagOfTheMachineIni) {
  const std::u16string ini = MachineIni();
  struct Case {
    const char16_t* method;  // null: no key
    const char16_t* apiUse;
    DWORD mergeOrOverlay, apiFlag;
  } cases[] = {
      {nullptr, nullptr, 0, 0}, {u"5", u"0", 1, 0}, {u"7", nullptr, 1, 0},
      {u"1", u"3", 0, 3},       {u"57", u"1", 1, 1}, {u"", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    WritePrivateProfileStringW(u"Desk", u"PrnMethod", c.method, ini.c_str());
    WritePrivateProfileStringW(u"Desk", u"APIUseFlag", c.apiUse, ini.c_str());
    EXPECT_EQ(UiIsMergeOrOverlayPrintMethod(printer_), c.mergeOrOverlay);
    EXPECT_EQ(UiGetApiUseFlag(printer_), c.apiFlag);
    EXPECT_EQ(documentEvent(printer_, nullptr, DOCUMENTEVENT_STARTDOC, 0, nullptr, 0, nullptr), 1);
  }
}

// A client that is no administrator: the connection events run as the spooler, initialisation and
// deletion open the printer as the client first. After every answer the thread is the client again.
TEST_F(UiExportsTest, PrinterEventsComeBackToTheClient) {
  WinplatSetMachineSetting("administrator", "0");
  HANDLE client = WinplatCreateClientToken(FALSE);
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(SetThreadToken(nullptr, client));
  struct Case {
    const char16_t* printer;
    int event;
    BOOL answer;
  } cases[] = {
      {u"Desk", PRINTER_EVENT_ADD_CONNECTION, TRUE},
      {u"Desk", PRINTER_EVENT_DELETE_CONNECTION, TRUE},
      {u"Desk", PRINTER_EVENT_INITIALIZE, FALSE},  // the client may not administer the printer
      {u"Desk", PRINTER_EVENT_DELETE, TRUE},
      {u"Desk", PRINTER_EVENT_CACHE_REFRESH, TRUE},
      {u"Desk", PRINTER_EVENT_CONFIGURATION_CHANGE, TRUE},
      {u"Desk", 99, TRUE},
      {u"Nowhere", PRINTER_EVENT_ADD_CONNECTION, FALSE},
      {u"Nowhere", PRINTER_EVENT_DELETE_CONNECTION, TRUE},
      {u"Nowhere", PRINTER_EVENT_INITIALIZE, FALSE},
      {u"Nowhere", PRINTER_EVENT_DELETE, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "event " << c.event);
    EXPECT_EQ(printerEvent(const_cast<LPWSTR>(c.printer), c.event, 0, 0), c.answer);
    EXPECT_TRUE(IsClient());
    EXPECT_TRUE(MutexIsFree());
  }
  CloseHandle(client);
}

TEST_F(UiExportsTest, AnAdministratorInitialisesThePrinter) {
  BecomeTerminalServer();
  CreateMachineIni();
  ClearInstallType();
  ForgetInitialisation();
  EXPECT_TRUE(printerEvent(const_cast<LPWSTR>(u"Desk"), PRINTER_EVENT_INITIALIZE, 0, 0));
  EXPECT_EQ(InstallType(), 1u);
  EXPECT_TRUE(MutexIsFree());
  // The initialisation marks the printer: the event does not initialise it twice.
  ClearInstallType();
  EXPECT_TRUE(printerEvent(const_cast<LPWSTR>(u"Desk"), PRINTER_EVENT_INITIALIZE, 0, 0));
  EXPECT_EQ(InstallType(), 99u);
  // A printer whose batch installation is done is left alone.
  ClearInstallType();
  SetPrinterDword(u"BatchInstallDone", 1);
  EXPECT_TRUE(printerEvent(const_cast<LPWSTR>(u"Desk"), PRINTER_EVENT_INITIALIZE, 0, 0));
  EXPECT_EQ(InstallType(), 99u);
}

// A printer with a section in the batch-install INI is left to the batch installation from Windows
// 2000 on; before it there is none, and the printer is initialised (without the settings mutex).
// The library is loaded afresh for each system, as it reads the system's version once.
TEST_F(UiExportsTest, BeforeWindows2000APrinterWithABatchSectionIsInitialised) {
  WCHAR batchIni[MAX_PATH] = {};
  ASSERT_NE(InstGetBatchIniPathInto(batchIni), 0u);
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"WENXDirectory", u"C:\\batch", batchIni)) << GetLastError();
  BecomeTerminalServer();
  CreateMachineIni();
  struct Case {
    const char* os;
    UINT installType;  // 99: not initialised
  } cases[] = {{"10.0.19045", 99}, {"4.0.1381", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.os);
    module_.Free();
    ASSERT_TRUE(WinplatSetMachineSetting("os_version", c.os));
    ASSERT_NO_FATAL_FAILURE(module_.Load());
    printerEvent = Fn<PrinterEventFn>("DrvPrinterEvent");
    ClearInstallType();
    ForgetInitialisation();
    EXPECT_TRUE(printerEvent(const_cast<LPWSTR>(u"Desk"), PRINTER_EVENT_INITIALIZE, 0, 0));
    EXPECT_EQ(InstallType(), c.installType);
    EXPECT_TRUE(MutexIsFree());
  }
  ASSERT_TRUE(WinplatSetMachineSetting("os_version", "10.0.19045"));
}

class UiExportsJobCodeTest : public UiExportsTest {
 protected:
  void SetUp() override {
    UiExportsTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(store_.Load(machine_));
    control_ = store_.control();
  }
  // The store's calls from `first` on, as (entry, item) pairs, interface requests left out.
  std::vector<std::pair<DWORD, DWORD>> CallsSince(DWORD first) const {
    std::vector<std::pair<DWORD, DWORD>> calls;
    for (DWORD i = first; i < control_->callCount && i < kFakeJobCodeCalls; ++i) {
      const FakeJobCodeCall& call = control_->calls[i];
      const bool item = call.entry == kFakeJcSetItem || call.entry == kFakeJcForgetItem;
      if (call.entry == kFakeJcOpen || call.entry == kFakeJcClose || item)
        calls.emplace_back(call.entry, item ? call.item : 0);
    }
    return calls;
  }

  HeldJobCodeStore store_;
  FakeJobCodeControl* control_ = nullptr;
};

TEST_F(UiExportsJobCodeTest, DeletingAConnectionForgetsItsJobCodesAndBatchMarks) {
  DriverContext* probe = CfgCreateContext(printer_, printer_, nullptr, kKindPropertySheets);
  ASSERT_NE(probe, nullptr);
  const std::u16string ini = StoGetSettingsIniPath(probe);
  const std::u16string section = StoGetSettingsSectionCached(probe);
  CfgDestroyContext(probe, kReleaseDestroy);
  ASSERT_FALSE(ini.empty());
  WritePrivateProfileStringW(section.c_str(), u"BatchInstallDone", u"1", ini.c_str());
  WritePrivateProfileStringW(section.c_str(), u"DrvInstVersion", u"3.22", ini.c_str());

  const DWORD first = control_->callCount;
  EXPECT_TRUE(printerEvent(const_cast<LPWSTR>(u"Desk"), PRINTER_EVENT_DELETE_CONNECTION, 0, 0));
  const std::vector<std::pair<DWORD, DWORD>> expected = {
      {kFakeJcOpen, 0},       {kFakeJcForgetItem, 2}, {kFakeJcForgetItem, 3},  {kFakeJcForgetItem, 4},
      {kFakeJcForgetItem, 5}, {kFakeJcForgetItem, 8}, {kFakeJcForgetItem, 9},  {kFakeJcForgetItem, 10},
      {kFakeJcClose, 0},
  };
  EXPECT_EQ(CallsSince(first), expected);
  EXPECT_EQ(control_->openStores, 0u);
  WCHAR text[16] = {u'x'};
  GetPrivateProfileStringW(section.c_str(), u"DrvInstVersion", u"absent", text, 16, ini.c_str());
  EXPECT_EQ(std::u16string(text), u"");
  EXPECT_EQ(GetPrivateProfileIntW(section.c_str(), u"BatchInstallDone", 7, ini.c_str()), 0u);

  // Deleting the printer makes the store forget the driver's own items.
  const DWORD again = control_->callCount;
  EXPECT_TRUE(printerEvent(const_cast<LPWSTR>(u"Desk"), PRINTER_EVENT_DELETE, 0, 0));
  const std::vector<std::pair<DWORD, DWORD>> driverItems = {{kFakeJcOpen, 0},
                                                            {kFakeJcForgetItem, 256},
                                                            {kFakeJcForgetItem, 257},
                                                            {kFakeJcForgetItem, 258},
                                                            {kFakeJcClose, 0}};
  EXPECT_EQ(CallsSince(again), driverItems);
}

// The initialisation mark is raised only inside an event and only for the thread that runs it.
TEST_F(UiExportsTest, NoEventLeavesTheInitialisationMarkRaised) {
  for (int event : {PRINTER_EVENT_ADD_CONNECTION, PRINTER_EVENT_DELETE_CONNECTION, PRINTER_EVENT_INITIALIZE,
                    PRINTER_EVENT_DELETE}) {
    for (const char16_t* name : {u"Desk", u"Nowhere"}) {
      UiPrinterEvent(name, event, 0, 0);
      EXPECT_EQ(BaseIsInitializationInProgress(), 0u) << event;
    }
  }
  LONG needed = kDevmodeBytes;
  std::vector<BYTE> out(kDevmodeBytes);
  EXPECT_TRUE(UiConvertDevMode(u"Desk", nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &needed, CDM_DRIVER_DEFAULT));
  EXPECT_FALSE(UiConvertDevMode(u"Nowhere", nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &needed,
                                CDM_DRIVER_DEFAULT));
  EXPECT_EQ(BaseIsInitializationInProgress(), 0u);
}

TEST_F(UiExportsTest, UpgradeTakesLevelOneOfAPrinterTheCallerAdministers) {
  DRIVER_UPGRADE_INFO_1 desk{const_cast<LPWSTR>(u"Desk"), nullptr};
  DRIVER_UPGRADE_INFO_1 nowhere{const_cast<LPWSTR>(u"Nowhere"), nullptr};
  struct Case {
    DWORD level;
    DRIVER_UPGRADE_INFO_1* info;
    BOOL answer;
  } cases[] = {{2, &desk, FALSE}, {1, nullptr, FALSE}, {1, &nowhere, FALSE}, {1, &desk, TRUE}};
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(upgrade(c.level, reinterpret_cast<LPBYTE>(c.info)), c.answer);
    if (!c.answer) {
      EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
  }
}

TEST_F(UiExportsTest, ConversionSizesAndModes) {
  std::vector<BYTE> buffer(kDevmodeBytes);
  auto* out = reinterpret_cast<DEVMODEW*>(buffer.data());
  std::vector<BYTE> source = DriverDefault();
  auto* in = reinterpret_cast<DEVMODEW*>(source.data());
  auto shape = [&] {
    std::fill(buffer.begin(), buffer.end(), 0);
    out->dmSize = 220;
    out->dmDriverExtra = 1016;
    out->dmSpecVersion = 0x401;
  };
  struct Case {
    const char* what;
    DWORD mode;
    bool withIn, withOut;
    LONG needed;  // kNoNeeded: a null pcbNeeded
    BOOL answer;
    DWORD error;  // 0xFFFF: the last error is left alone
    LONG neededAfter;
  };
  constexpr LONG kNoNeeded = -99999;
  const Case cases[] = {
      {"no size pointer", CDM_DRIVER_DEFAULT, false, true, kNoNeeded, FALSE, ERROR_INVALID_PARAMETER, 0},
      {"default without buffer", CDM_DRIVER_DEFAULT, false, false, 0, FALSE, ERROR_INSUFFICIENT_BUFFER, 1236},
      {"default one byte short", CDM_DRIVER_DEFAULT, false, true, 1235, FALSE, ERROR_INSUFFICIENT_BUFFER, 1236},
      {"3.51 without buffer", CDM_CONVERT351, true, false, 0, FALSE, ERROR_INSUFFICIENT_BUFFER, 1204},
      {"3.51", CDM_CONVERT351, true, true, 1204, TRUE, 0xFFFF, 1204},
      {"convert without buffer", CDM_CONVERT, true, false, 1236, FALSE, ERROR_INVALID_PARAMETER, 1236},
      {"convert short", CDM_CONVERT, true, true, 1235, FALSE, ERROR_INVALID_PARAMETER, 1235},
      {"convert negative size", CDM_CONVERT, true, true, -1, FALSE, ERROR_INVALID_PARAMETER, -1},
      {"mode 3, negative size", 3, true, true, -5, FALSE, 0xFFFF, -5},
      {"convert without source", CDM_CONVERT, false, true, 1236, FALSE, ERROR_INVALID_PARAMETER, 1236},
      {"mode 3", 3, true, true, 1236, FALSE, 0xFFFF, 1236},
      {"mode 8", 8, true, true, 1236, FALSE, 0xFFFF, 1236},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shape();
    SetLastError(12345);
    LONG needed = c.needed;
    EXPECT_EQ(convert(const_cast<LPWSTR>(u"Desk"), c.withIn ? in : nullptr, c.withOut ? out : nullptr,
                      c.needed == kNoNeeded ? nullptr : &needed, c.mode),
              c.answer);
    EXPECT_EQ(GetLastError(), c.error == 0xFFFF ? 12345u : c.error);
    if (c.needed != kNoNeeded) {
      EXPECT_EQ(needed, c.neededAfter);
    }
  }
  // Without a printer's name neither the defaults nor a conversion can be had, and the caller is
  // told why.
  for (DWORD mode : {DWORD(CDM_DRIVER_DEFAULT), DWORD(CDM_CONVERT)}) {
    SCOPED_TRACE(mode);
    shape();
    SetLastError(0);
    LONG needed = kDevmodeBytes;
    EXPECT_FALSE(convert(nullptr, in, out, &needed, mode));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
}

// The driver default: the initialisation case stamps the installation, the quick case (the batch
// installation done and a DEVMODE stored) only fills the defaults.
TEST_F(UiExportsTest, DriverDefaultInitialisesOrAnswersQuickly) {
  BecomeTerminalServer();
  CreateMachineIni();
  for (bool batchDone : {false, true}) {
    SCOPED_TRACE(batchDone ? "quick" : "initialisation");
    if (batchDone) SetPrinterDword(u"BatchInstallDone", 1);
    else ForgetInitialisation();
    ClearInstallType();
    std::vector<BYTE> out(kDevmodeBytes + 8, 0xCC);
    LONG needed = kDevmodeBytes;
    ASSERT_TRUE(convert(const_cast<LPWSTR>(u"Desk"), nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &needed,
                        CDM_DRIVER_DEFAULT));
    const auto* dm = reinterpret_cast<const DEVMODEW*>(out.data());
    EXPECT_EQ(dm->dmSize, 220);
    EXPECT_EQ(dm->dmDriverExtra, 1016);
    EXPECT_EQ(std::memcmp(out.data() + 220, "WENX", 4), 0);
    EXPECT_EQ(out[kDevmodeBytes], 0xCC) << "wrote past the DEVMODE";
    EXPECT_EQ(InstallType(), batchDone ? 99u : 1u);
    EXPECT_TRUE(MutexIsFree());
  }
}

// Adding the printer initialised it: asking for the driver's default, once or again, takes the
// stored DEVMODE and initialises nothing more.
TEST_F(UiExportsTest, AFreshPrinterIsNotInitialisedAgainForTheDriverDefault) {
  BecomeTerminalServer();
  CreateMachineIni();
  const std::string stored = StoredDevmode();
  for (int call : {1, 2}) {
    SCOPED_TRACE(call);
    ClearInstallType();
    const std::vector<BYTE> answer = DriverDefault();
    EXPECT_EQ(InstallType(), 99u) << "initialised again";
    EXPECT_EQ(std::memcmp(stored.data(), answer.data(), 220), 0);
  }
}

TEST_F(UiExportsTest, AnAddedPrinterStoresTheDriverDefault) {
  const std::string stored = StoredDevmode();
  ASSERT_EQ(stored.size(), size_t(kDevmodeBytes));
  EXPECT_EQ(std::memcmp(stored.data() + 220, "WENX", 4), 0);
  const std::vector<BYTE> answer = DriverDefault();
  // The same record as a fresh answer, up to nothing: both are the model's defaults.
  EXPECT_EQ(std::memcmp(stored.data(), answer.data(), 220), 0);
}

// The driver default needs full rights on a local printer and read rights on a connection: a user
// without them is refused with the refusal's own error and changes nothing, and still gets a
// connection's default.
TEST_F(UiExportsTest, AUserWithoutFullRightsGetsOnlyAConnectionsDriverDefault) {
  const std::string before = StoredDevmode();
  ASSERT_TRUE(WinplatAddPrinterConnection(u"\\\\srv\\Desk", kUiDriverName, nullptr)) << GetLastError();
  HANDLE user = WinplatCreateClientToken(FALSE);
  ASSERT_NE(user, nullptr);
  ASSERT_TRUE(SetThreadToken(nullptr, user));
  std::vector<BYTE> out(kDevmodeBytes, 0xCC);
  LONG needed = kDevmodeBytes;
  SetLastError(0);
  const BOOL local = convert(const_cast<LPWSTR>(u"Desk"), nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &needed,
                             CDM_DRIVER_DEFAULT);
  const DWORD error = GetLastError();
  const BOOL connection = convert(const_cast<LPWSTR>(u"\\\\srv\\Desk"), nullptr,
                                  reinterpret_cast<DEVMODEW*>(out.data()), &needed, CDM_DRIVER_DEFAULT);
  ASSERT_TRUE(RevertToSelf());
  CloseHandle(user);
  EXPECT_FALSE(local);
  EXPECT_EQ(error, DWORD(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(connection);
  EXPECT_EQ(std::memcmp(out.data() + 220, "WENX", 4), 0);
  EXPECT_EQ(StoredDevmode(), before);
}

TEST_F(UiExportsTest, ConversionWithoutMachineSettingsOnlyCopies) {
  // The driver default is asked first: asking it initialises the printer, which writes the INI.
  std::vector<BYTE> source = DriverDefault();
  const std::u16string ini = MachineIni();
  DeleteFileW(ini.c_str());
  const std::string before = StoredDevmode();
  reinterpret_cast<DEVMODEW*>(source.data())->dmCopies = 7;
  std::vector<BYTE> buffer(kDevmodeBytes);
  auto* out = reinterpret_cast<DEVMODEW*>(buffer.data());
  out->dmSize = 220;
  out->dmDriverExtra = 1016;
  LONG needed = kDevmodeBytes;
  EXPECT_TRUE(convert(const_cast<LPWSTR>(u"Desk"), reinterpret_cast<DEVMODEW*>(source.data()), out, &needed,
                      CDM_CONVERT));
  EXPECT_EQ(out->dmCopies, 7);
  EXPECT_EQ(needed, kDevmodeBytes);
  EXPECT_EQ(StoredDevmode(), before);
  EXPECT_EQ(GetFileAttributesW(ini.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The conversion path by the version of the incoming DEVMODE, each with the install type it
// stamps; the caller's buffer is exactly a 3.51-shaped DEVMODE (188 + 1,016 bytes), so any copy
// past what its header declares is caught under the address sanitizer.
TEST_F(UiExportsTest, ConversionByVersionStampsItsInstallType) {
  BecomeTerminalServer();
  CreateMachineIni();
  struct Case {
    DWORD version;
    UINT installType;
  } cases[] = {{kDriverVersion - 1, 2}, {200, 1}, {kDriverVersion, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    std::vector<BYTE> source = DriverDefault();
    std::memcpy(source.data() + kVersionOffset, &c.version, 4);
    for (bool small : {false, true}) {
      const WORD publicSize = small ? 188 : 220;
      std::vector<BYTE> buffer(publicSize + 1016u, 0);
      auto* out = reinterpret_cast<DEVMODEW*>(buffer.data());
      out->dmSpecVersion = small ? 0x320 : 0x401;
      out->dmSize = publicSize;
      out->dmDriverExtra = 1016;
      LONG needed = LONG(buffer.size());
      ClearInstallType();
      EXPECT_TRUE(convert(const_cast<LPWSTR>(u"Desk"), reinterpret_cast<DEVMODEW*>(source.data()), out, &needed,
                          CDM_CONVERT));
      EXPECT_EQ(needed, LONG(buffer.size()));
      EXPECT_EQ(out->dmSize, publicSize);
      EXPECT_EQ(out->dmDriverExtra, 1016);
      EXPECT_EQ(InstallType(), c.installType);
      EXPECT_TRUE(MutexIsFree());
    }
  }
}

// Another thread holds the settings mutex past the wait: the initialisation fails rather than run
// unguarded, nothing is stored, and the holder's release is its own. The quick cases (a connection,
// or a printer whose batch installation is done and that has a DEVMODE) need no initialisation
// and still answer.
TEST_F(UiExportsTest, AHeldMutexFailsTheInitialisation) {
  ASSERT_TRUE(WinplatAddPrinterConnection(u"\\\\srv\\Desk", kUiDriverName, nullptr)) << GetLastError();
  ForgetInitialisation();
  const DWORD previous = CfgSetSettingsMutexWait(50);
  const std::string before = StoredDevmode();
  std::atomic<int> stage{0};
  BOOL released = FALSE;
  std::thread holder([&] {
    HANDLE mutex = CfgCreateSettingsMutex();
    if (mutex != nullptr && WaitForSingleObject(mutex, 1000) == WAIT_OBJECT_0) {
      stage = 1;
      while (stage != 2) Sleep(1);
      released = ReleaseMutex(mutex);
    } else {
      stage = 1;
    }
    if (mutex != nullptr) CloseHandle(mutex);
  });
  while (stage == 0) Sleep(1);
  std::vector<BYTE> out(kDevmodeBytes);
  LONG needed = kDevmodeBytes;
  SetLastError(0);
  EXPECT_FALSE(UiConvertDevMode(u"Desk", nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &needed,
                                CDM_DRIVER_DEFAULT));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_TIMEOUT));
  EXPECT_TRUE(UiConvertDevMode(u"\\\\srv\\Desk", nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &needed,
                               CDM_DRIVER_DEFAULT));
  EXPECT_EQ(std::memcmp(out.data() + 220, "WENX", 4), 0);
  SetPrinterDword(u"BatchInstallDone", 1);
  EXPECT_TRUE(UiConvertDevMode(u"Desk", nullptr, reinterpret_cast<DEVMODEW*>(out.data()), &needed,
                               CDM_DRIVER_DEFAULT));
  stage = 2;
  holder.join();
  EXPECT_TRUE(released);
  EXPECT_EQ(StoredDevmode(), before);
  EXPECT_TRUE(MutexIsFree());
  CfgSetSettingsMutexWait(previous);
}

TEST_F(UiExportsTest, TheJobCheckLeavesTheJobAlone) {
  EXPECT_FALSE(queryPrint(nullptr));
  DEVQUERYPRINT_INFO info{sizeof(DEVQUERYPRINT_INFO), 1, printer_, nullptr, nullptr, 0, 0};
  EXPECT_TRUE(queryPrint(&info));
  struct Case {
    const char* what;
    DWORD fields;
    SHORT paperSize, length, width, source;
  } cases[] = {
      {"A4 by size: the lookup would write the form back", DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 2970, 2100, 0},
      {"a size no form has", DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 1234, 567, 0},
      {"an unknown paper", DM_PAPERSIZE, 9999, 0, 0, 0},
      {"A4 fed by hand", DM_PAPERSIZE | DM_DEFAULTSOURCE, DMPAPER_A4, 0, 0, DMBIN_MANUAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BYTE> job = DriverDefault();
    auto* dm = reinterpret_cast<DEVMODEW*>(job.data());
    dm->dmFields = c.fields;
    dm->dmPaperSize = c.paperSize;
    dm->dmPaperLength = c.length;
    dm->dmPaperWidth = c.width;
    dm->dmDefaultSource = c.source;
    std::memset(dm->dmFormName, 0, sizeof(dm->dmFormName));
    const std::vector<BYTE> before = job;
    info.pDevMode = dm;
    EXPECT_TRUE(queryPrint(&info));
    EXPECT_EQ(job, before);
    EXPECT_EQ(info.cchNeeded, 0u);
  }
  // Out of memory at any allocation of the check: no exception and no leak, the job untouched, and
  // once the check's own copy of the job cannot be made, the job is refused.
  std::vector<BYTE> job = DriverDefault();
  const std::vector<BYTE> before = job;
  info.pDevMode = reinterpret_cast<DEVMODEW*>(job.data());
  ASSERT_TRUE(queryPrint(&info));  // contexts of the printer parked before counting
  bool refused = false;
  for (ULONGLONG n = 1;; ++n) {
    const ULONGLONG live = WinplatGlobalBlocksLive();
    WinplatFailGlobalAllocAt(n);
    const BOOL answer = queryPrint(&info);
    const bool pending = WinplatGlobalAllocFailurePending() != FALSE;
    WinplatFailGlobalAllocAt(0);
    if (pending) {
      EXPECT_TRUE(answer);
      break;
    }
    refused = refused || !answer;
    EXPECT_EQ(job, before) << "failing allocation " << n;
    EXPECT_LE(WinplatGlobalBlocksLive(), live) << "failing allocation " << n;
  }
  EXPECT_TRUE(refused);
}

}  // namespace
