// The printer events reach the driver's printer-interface library: which call, for which printer,
// in which order, and whether the printer still opened when the library heard of it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <windows.h>
#include <winspool.h>

#include "temp_machine.h"
#include "winplat/host.h"
#include "winplat/spooler_host.h"

namespace {

using winplat_testing::TempMachine;

// The trailing slash matters, since file names are appended to it directly. The path is relative
// to the temporary machine, where the folder C stands for its C: drive.
const std::string kDriverDir = "C/Windows/System32/spool/drivers/x64/3/";
constexpr char16_t kDriver[] = u"Test Driver";
constexpr char16_t kOtherDriver[] = u"Other Driver";

// A file that can't be opened gives an empty string rather than an error, and SetUp relies on this
// to notice that the fake module is absent.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Registers (or registers again) a driver whose configuration file is the recording fake.
BOOL InstallDriver(const TempMachine& m, const char16_t* driver) {
  // Both files have to be in the driver folder before AddPrinterDriverW runs, because a driver
  // naming a file that isn't there is refused. The graphics part is never a real module here, so a
  // few bytes of text do for it.
  m.WriteFile(kDriverDir + "GR.DLL", "placeholder");
  m.WriteFile(kDriverDir + "UI.DLL", FileBytes(winplat_testing::BuildLibDir() + "/fake_interface_module.so"));
  DRIVER_INFO_3W di{};
  di.cVersion = 3;
  di.pName = const_cast<LPWSTR>(driver);
  di.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
  di.pDriverPath = const_cast<LPWSTR>(u"GR.DLL");
  di.pDataFile = const_cast<LPWSTR>(u"GR.DLL");
  di.pConfigFile = const_cast<LPWSTR>(u"UI.DLL");
  return AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&di));
}

// The caller owns the returned handle and has to close it. A null handle means the printer was not
// added.
HANDLE AddPrinter(const char16_t* name, const char16_t* driver = kDriver) {
  PRINTER_INFO_2W pi{};
  pi.pPrinterName = const_cast<LPWSTR>(name);
  pi.pPortName = const_cast<LPWSTR>(u"LPT1:");
  pi.pDriverName = const_cast<LPWSTR>(driver);
  return AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
}

BOOL RemovePrinter(const char16_t* name) {
  HANDLE h = nullptr;
  // Deleting needs more than the right to use the printer, so the handle asks for full access. It
  // still has to be closed after the deletion, and ok keeps the answer across that close.
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  if (!OpenPrinterW(const_cast<LPWSTR>(name), &h, &all)) return FALSE;
  const BOOL ok = DeletePrinter(h);
  ClosePrinter(h);
  return ok;
}

bool Opens(const char16_t* name) {
  HANDLE h = nullptr;
  // Null defaults ask for no particular access, so the answer depends on the name being found and
  // not on the rights of the caller.
  if (!OpenPrinterW(const_cast<LPWSTR>(name), &h, nullptr)) return false;
  ClosePrinter(h);
  return true;
}

class PrinterEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops here when the fake was not built. Otherwise an empty UI.DLL would be installed and the
    // tests would fail later on missing log entries, which says little about the cause.
    ASSERT_FALSE(FileBytes(winplat_testing::BuildLibDir() + "/fake_interface_module.so").empty());
    ASSERT_TRUE(InstallDriver(machine_, kDriver)) << GetLastError();
  }
  // The calls the library recorded since the last look.
  std::string TakeLog() {
    const std::string log = machine_.ReadFile("C/printer_events.log");
    machine_.WriteFile("C/printer_events.log", "");
    return log;
  }
  TempMachine machine_;
};

TEST_F(PrinterEvents, EachSpoolerCallReachesTheDriverInOrder) {
  // The rows run independently. Each names one action, the settings in force while it runs and the
  // exact log it must leave.
  struct Case {
    const char* what;
    const char* printerEvents;   // machine setting; null: not set
    const char* driverDefaults;  // machine setting; null: not set
    // Takes the machine because installing a driver writes files into it. A result of FALSE ends
    // the test before the log is compared.
    std::function<BOOL(const TempMachine&)> act;
    // Compared as a whole, so an extra call, a missing one or a swapped pair fails. An empty
    // string means the library must hear nothing.
    const char* log;
  } cases[] = {
      {"a printer is initialised before its default DEVMODE is asked", nullptr, nullptr,
       [](const TempMachine&) { HANDLE h = AddPrinter(u"Office"); return h && ClosePrinter(h) ? TRUE : FALSE; },
       "initialize Office opens\ndefault Office opens\n"},
      {"events off: only the default DEVMODE", "0", nullptr,
       [](const TempMachine&) { HANDLE h = AddPrinter(u"Office"); return h && ClosePrinter(h) ? TRUE : FALSE; }, "default Office opens\n"},
      {"an uninitialised printer: neither", nullptr, "0",
       [](const TempMachine&) { HANDLE h = AddPrinter(u"Office"); return h && ClosePrinter(h) ? TRUE : FALSE; }, ""},
      {"a removed printer is told while it still opens", nullptr, nullptr,
       [](const TempMachine&) { return RemovePrinter(u"Kept") && !Opens(u"Kept") ? TRUE : FALSE; }, "delete Kept opens\n"},
      {"events off: removed in silence", "0", nullptr, [](const TempMachine&) { return RemovePrinter(u"Kept"); }, ""},
      {"a connection is set up once it exists", nullptr, nullptr,
       [](const TempMachine&) { return WinplatAddPrinterConnection(u"\\\\srv\\Q", kDriver, nullptr); }, "add-connection \\\\srv\\Q opens\n"},
      {"an uninitialised connection", nullptr, "0",
       [](const TempMachine&) { return WinplatAddPrinterConnection(u"\\\\srv\\Q", kDriver, nullptr); }, ""},
      {"a connection made with the Windows call", nullptr, nullptr,
       [](const TempMachine&) {
         // The setup below has already connected Served, and adding an existing connection is
         // refused, so it is removed first. The server goes on offering the printer after the
         // removal, which lets the plain Windows call find it again.
         return DeletePrinterConnectionW(const_cast<LPWSTR>(u"\\\\srv\\Served")) &&
                AddPrinterConnectionW(const_cast<LPWSTR>(u"\\\\srv\\Served"));
       },
       "delete-connection \\\\srv\\Served opens\nadd-connection \\\\srv\\Served opens\n"},
      {"a removed connection is told while it still opens", nullptr, nullptr,
       [](const TempMachine&) { return DeletePrinterConnectionW(const_cast<LPWSTR>(u"\\\\SRV\\served")); },
       "delete-connection \\\\srv\\Served opens\n"},
      {"the driver installed again: each of its printers, not another driver's", nullptr, nullptr,
       [](const TempMachine& m) { return InstallDriver(m, kDriver); }, "upgrade Kept opens\nupgrade Second opens\n"},
      {"events off: no upgrade", "0", nullptr, [](const TempMachine& m) { return InstallDriver(m, kDriver); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new machine for each row keeps the printers, connections and settings of one row out of
    // the next.
    TempMachine m;
    ASSERT_TRUE(InstallDriver(m, kDriver)) << GetLastError();
    ASSERT_TRUE(InstallDriver(m, kOtherDriver)) << GetLastError();
    // Kept and Second use the driver that gets reinstalled, while Elsewhere uses the other one.
    // The upgrade row therefore expects two entries; the connection Served shares the driver too
    // but has no entry there.
    for (const char16_t* p : {u"Kept", u"Second"}) ASSERT_TRUE(ClosePrinter(AddPrinter(p)));
    ASSERT_TRUE(ClosePrinter(AddPrinter(u"Elsewhere", kOtherDriver)));
    ASSERT_TRUE(WinplatAddPrinterConnection(u"\\\\srv\\Served", kDriver, nullptr)) << GetLastError();
    // The settings change after the setup, so the existing printers were added under the defaults
    // and just the action itself runs with the switch off.
    if (c.printerEvents) {
      ASSERT_TRUE(WinplatSetMachineSetting("printer_events", c.printerEvents));
    }
    if (c.driverDefaults) {
      ASSERT_TRUE(WinplatSetMachineSetting("driver_defaults", c.driverDefaults));
    }
    // Drops what the setup caused, such as the initialize and default entries of Kept and Second.
    // This has to stay directly before the action.
    m.WriteFile("C/printer_events.log", "");
    ASSERT_TRUE(c.act(m)) << GetLastError();
    EXPECT_EQ(m.ReadFile("C/printer_events.log"), c.log);
  }
}

TEST_F(PrinterEvents, TheCallersLastErrorSurvivesTheDriver) {
  // The fake's default request fails for this name; the addition still succeeds, and the error
  // the library left is not what the caller reads.
  SetLastError(ERROR_SUCCESS);
  HANDLE h = AddPrinter(u"Refuse me");
  ASSERT_NE(h, nullptr);
  // Read before ClosePrinter, which could change the last error itself.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
  ClosePrinter(h);
  // The default entry shows that the request did reach the library and failed there, rather than
  // being skipped.
  EXPECT_EQ(TakeLog(), "initialize Refuse me opens\ndefault Refuse me opens\n");
}

TEST_F(PrinterEvents, AConnectionNeedsAPrinterAServerOffers) {
  // One name in server form that nobody offers, one that is not in server form, and one that is
  // connected already.
  const struct {
    const char16_t* name;
    DWORD error;
  } refused[] = {
      {u"\\\\srv\\Nobody", ERROR_INVALID_PRINTER_NAME},
      {u"Local name", ERROR_INVALID_PRINTER_NAME},
      {u"\\\\srv\\Q", ERROR_PRINTER_ALREADY_EXISTS},
  };
  // Makes the third row a duplicate. The queue name differs from Q so that the check at the end
  // can tell which of the two was published.
  ASSERT_TRUE(WinplatAddPrinterConnection(u"\\\\srv\\Q", kDriver, u"Queue On Server"));
  // Throws away the add-connection entry just made, so that the empty log after the loop speaks
  // for the refusals alone.
  TakeLog();
  for (const auto& r : refused) {
    // The first two rows expect the same error, so without this reset the second could pass on
    // what the first left behind.
    SetLastError(0);
    EXPECT_FALSE(AddPrinterConnectionW(const_cast<LPWSTR>(r.name)));
    EXPECT_EQ(GetLastError(), r.error);
  }
  EXPECT_EQ(TakeLog(), "") << "a refused connection reaches no driver";
  // Connected again after a removal, it is the server's printer as offered.
  ASSERT_TRUE(DeletePrinterConnectionW(const_cast<LPWSTR>(u"\\\\srv\\Q")));
  ASSERT_TRUE(AddPrinterConnectionW(const_cast<LPWSTR>(u"\\\\srv\\Q")));
  HANDLE h = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"\\\\srv\\Q"), &h, nullptr));
  WCHAR value[64] = {};
  DWORD type = 0, need = 0;
  // The size is in bytes: 64 characters give 128, and the 15 characters of the queue name with
  // their terminator need 32.
  EXPECT_EQ(GetPrinterDataExW(h, u"DsSpooler", u"printerName", &type, reinterpret_cast<LPBYTE>(value), sizeof value,
                              &need),
            DWORD(ERROR_SUCCESS));
  EXPECT_EQ(std::u16string(value), u"Queue On Server");
  ClosePrinter(h);
}

}  // namespace
