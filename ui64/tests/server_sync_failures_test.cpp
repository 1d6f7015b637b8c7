// Failures of the server-settings library, one row per export: each missing, and each that the
// copy at initialisation or the DEVMODE fetch calls failing. Whatever fails, the operation
// answers 0, every load of the library is freed, every connection opened is closed and the
// printer stays unlinked, so that its next initialisation tries again. A failed printer-data
// read only leaves that value untaken.
#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/context.h"
#include "install/server_sync.h"
#include "server_sync_fixture.h"

namespace {

using namespace server_sync_fixture;
using namespace winplat_testing;

// The operation a row's switch is seen to fail.
enum class Operation {
  kCopy,        // the copy at initialisation (InstCopyServerSettingsIfUnlinked)
  kFetch,       // the DEVMODE fetch (InstFetchServerDevmode)
  kValueRead,   // a printer-data read of the copy: the copy succeeds without that value
};

struct FailureRow {
  const char* what;
  DWORD entry;
  bool missing;  // the export is missing; else it answers kFailure (its type for "QZGetServerType")
  Operation operation;
};

constexpr DWORD kFailure = ERROR_GEN_FAILURE;
constexpr DWORD kNoServerType = 0x100;  // a failed type query: no type in the low byte

const FailureRow kRows[] = {
    {"missing QZRegFileGetSize", kFakeQzRegFileGetSize, true, Operation::kCopy},
    {"missing QZRegFileGetData", kFakeQzRegFileGetData, true, Operation::kCopy},
    {"missing QZGetPrinterData", kFakeQzGetPrinterData, true, Operation::kCopy},
    {"missing QZGetPrinterDataSize", kFakeQzGetPrinterDataSize, true, Operation::kCopy},
    {"missing QZDevmode", kFakeQzDevmode, true, Operation::kCopy},
    {"missing QZDevmodeSize", kFakeQzDevmodeSize, true, Operation::kCopy},
    {"missing QZSetDevmode", kFakeQzSetDevmode, true, Operation::kCopy},
    {"missing QZSaveDevmodeClear", kFakeQzSaveDevmodeClear, true, Operation::kCopy},
    {"missing QZGetDataFile", kFakeQzGetDataFile, true, Operation::kCopy},
    {"missing QZPrintConfigDisConnect", kFakeQzPrintConfigDisConnect, true, Operation::kCopy},
    {"missing QZPrintConfigConnect", kFakeQzPrintConfigConnect, true, Operation::kCopy},
    {"missing QZPrintConfigConnectEx", kFakeQzPrintConfigConnectEx, true, Operation::kCopy},
    {"missing QZSaveInformationClear", kFakeQzSaveInformationClear, true, Operation::kCopy},
    {"missing QZClientOSType", kFakeQzClientOSType, true, Operation::kCopy},
    {"missing QZGetServerType", kFakeQzGetServerType, true, Operation::kCopy},
    {"failing QZGetServerType", kFakeQzGetServerType, false, Operation::kCopy},
    {"failing QZSaveInformationClear", kFakeQzSaveInformationClear, false, Operation::kCopy},
    {"failing QZPrintConfigConnectEx", kFakeQzPrintConfigConnectEx, false, Operation::kCopy},
    {"failing QZClientOSType", kFakeQzClientOSType, false, Operation::kCopy},
    {"failing QZRegFileGetSize", kFakeQzRegFileGetSize, false, Operation::kCopy},
    {"failing QZGetDataFile", kFakeQzGetDataFile, false, Operation::kCopy},
    {"failing QZPrintConfigDisConnect", kFakeQzPrintConfigDisConnect, false, Operation::kCopy},
    {"failing QZSetDevmode", kFakeQzSetDevmode, false, Operation::kCopy},
    {"failing QZGetPrinterDataSize", kFakeQzGetPrinterDataSize, false, Operation::kValueRead},
    {"failing QZGetPrinterData", kFakeQzGetPrinterData, false, Operation::kValueRead},
    {"failing QZDevmodeSize", kFakeQzDevmodeSize, false, Operation::kFetch},
    {"failing QZDevmode", kFakeQzDevmode, false, Operation::kFetch},
};

void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.what; }

// What a failure must leave as it was: the copy state and the link values.
struct LinkState {
  std::u16string flag;  // "PludexFlg" of the local-folder INI
  long long connection;
  long long mirror;     // "PludexIni"
  bool operator==(const LinkState&) const = default;
};
void PrintTo(const LinkState& s, std::ostream* out) {
  *out << "PludexFlg " << Narrow(s.flag) << ", PludexConnection " << s.connection << ", PludexIni " << s.mirror;
}

class ServerSyncFailureTest : public ServerSyncTest, public ::testing::WithParamInterface<FailureRow> {
 protected:
  LinkState Links(HANDLE printer) {
    const std::u16string ini = LocalCopyFolder() + u"\\" + kSettingsIni;
    return {IniText(ini, u"pludex", u"PludexFlg"), PrinterDword(printer, u"PludexConnection"),
            PrinterDword(printer, u"PludexIni")};
  }
  // The printer's stored DEVMODE's copies, or -1 without one.
  static int StoredCopies(HANDLE printer) {
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return -1;
    const DEVMODEW* devmode = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->pDevMode;
    return devmode != nullptr ? devmode->dmCopies : -1;
  }
};

TEST_P(ServerSyncFailureTest, TheOperationAnswersZeroFreesTheLibraryAndLeavesThePrinterUnlinked) {
  const FailureRow& row = GetParam();
  if (row.missing) {
    ASSERT_TRUE(qz_.RegisterAt(kFakeQzInstalledPath, row.entry));
  } else {
    FakeQzFail(Qz(), row.entry, row.entry == kFakeQzGetServerType ? kNoServerType : kFailure);
  }
  // The printer's initialisation copies, and the spooler's default query fetches the DEVMODE.
  ASSERT_EQ(AddServerPrinter(), 1);
  HANDLE printer = OpenAdmin(kQueue);
  ASSERT_NE(printer, nullptr);
  const LinkState unlinked{u"<none>", -1, -1};
  const LinkState linked{u"1", 1, 1};
  const LinkState afterAdd = Links(printer);
  if (row.operation == Operation::kCopy) {
    EXPECT_EQ(afterAdd, unlinked);
    EXPECT_EQ(FakeQzCount(Qz(), kFakeQzSetDevmode), row.entry == kFakeQzSetDevmode && !row.missing ? 1u : 0u)
        << "the DEVMODE is handed back only after every step before it succeeded";
  } else {
    EXPECT_EQ(afterAdd, linked);
  }
  if (row.missing) {
    EXPECT_EQ(Qz()->callCount, 0u) << "a library with a missing export is never called";
  }

  // The operation itself, asked again with the switch still on.
  DriverContext* context =
      BaseCreateContextWithFlags(printer, printer, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
  ASSERT_NE(context, nullptr);
  alignas(8) BYTE devmode[kFakeQzDevmodeBytes] = {};
  DWORD type = 0;
  switch (row.operation) {
    case Operation::kCopy:
      EXPECT_EQ(InstCopyServerSettingsIfUnlinked(context), 0u);
      EXPECT_EQ(InstFetchServerDevmode(context, reinterpret_cast<DEVMODEW*>(devmode), &type) != 0,
                !row.missing && row.entry != kFakeQzGetServerType && row.entry != kFakeQzPrintConfigConnectEx)
          << "the fetch needs only the type, a connection and the DEVMODE calls";
      break;
    case Operation::kFetch:
      EXPECT_EQ(InstFetchServerDevmode(context, reinterpret_cast<DEVMODEW*>(devmode), &type), 0u);
      EXPECT_NE(StoredCopies(printer), kServerCopies) << "the printer keeps the driver's own DEVMODE";
      break;
    case Operation::kValueRead: {
      // Every value the read failed for stays the driver's own; the rest of the copy holds.
      const long long logging = PrinterDword(printer, u"Logging");
      EXPECT_NE(logging, 6) << "the server's value was taken";
      break;
    }
  }
  CfgDestroyContext(context, kReleaseDestroy);
  EXPECT_EQ(Links(printer), afterAdd) << "a failure changes no link value";
  ClosePrinter(printer);

  // Every load the driver made was freed, and every connection it opened it closed.
  EXPECT_EQ(WinplatModuleRefCount(Qz()->lastAttached), 0u);
  EXPECT_EQ(Qz()->attaches, Qz()->detaches + 1) << "the test's own load is the one left";
  EXPECT_EQ(FakeQzAbandonedConnections(Qz()), 0u);
  if (row.entry != kFakeQzPrintConfigDisConnect || row.missing) {
    EXPECT_EQ(Qz()->liveConnections, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Exports, ServerSyncFailureTest, ::testing::ValuesIn(kRows));

}  // namespace
