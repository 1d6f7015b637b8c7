// Our server-settings double, called as the driver calls it, on the terminal-server machine of the
// synchronisation tests: what the server it plays answers, that it catches a call with a closed
// connection or a wrong argument, its failure switches, a missing export, and that "QZSetDevmode"
// runs the installed interface library's DrvConvertDevMode.
#include <windows.h>
#include <winspool.h>

#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "server_sync_fixture.h"
#include "store/device_query.h"

namespace {

using namespace server_sync_fixture;
using namespace winplat_testing;

// The double's exports as the driver binds them: by name from the module its load gave.
struct Bound {
  HMODULE module = nullptr;
  FakeQzRegFileGetSizeProc regFileGetSize = nullptr;
  FakeQzGetPrinterDataProc getPrinterData = nullptr;
  FakeQzGetPrinterDataSizeProc getPrinterDataSize = nullptr;
  FakeQzDevmodeProc devmode = nullptr;
  FakeQzDevmodeSizeProc devmodeSize = nullptr;
  FakeQzSetDevmodeProc setDevmode = nullptr;
  FakeQzGetDataFileProc getDataFile = nullptr;
  FakeQzPrintConfigDisConnectProc disconnect = nullptr;
  FakeQzPrintConfigConnectExProc connectEx = nullptr;
  FakeQzSaveInformationClearProc saveInformationClear = nullptr;
  FakeQzClientOSTypeProc clientOsType = nullptr;
  FakeQzGetServerTypeProc getServerType = nullptr;
};

template <typename T>
void Take(HMODULE module, DWORD entry, T* out) {
  *out = reinterpret_cast<T>(GetProcAddress(module, kFakeQzExportNames[entry]));
}

Bound Bind() {
  Bound b;
  b.module = LoadLibraryW(kFakeQzInstalledPath);
  if (b.module == nullptr) return b;
  Take(b.module, kFakeQzRegFileGetSize, &b.regFileGetSize);
  Take(b.module, kFakeQzGetPrinterData, &b.getPrinterData);
  Take(b.module, kFakeQzGetPrinterDataSize, &b.getPrinterDataSize);
  Take(b.module, kFakeQzDevmode, &b.devmode);
  Take(b.module, kFakeQzDevmodeSize, &b.devmodeSize);
  Take(b.module, kFakeQzSetDevmode, &b.setDevmode);
  Take(b.module, kFakeQzGetDataFile, &b.getDataFile);
  Take(b.module, kFakeQzPrintConfigDisConnect, &b.disconnect);
  Take(b.module, kFakeQzPrintConfigConnectEx, &b.connectEx);
  Take(b.module, kFakeQzSaveInformationClear, &b.saveInformationClear);
  Take(b.module, kFakeQzClientOSType, &b.clientOsType);
  Take(b.module, kFakeQzGetServerType, &b.getServerType);
  return b;
}

// One session's state, as the driver's binding keeps it.
struct Session {
  WCHAR serverPrinter[260] = {};
  BYTE serverInfo[kFakeQzServerInfoBytes] = {};
  BYTE connectionInfo[kFakeQzConnectionInfoBytes] = {};
  ULONG_PTR connection = 0;
  char printerAnsi[260] = {};
};

class ServerSettingsDoubleTest : public ServerSyncTest {
 protected:
  void SetUp() override {
    ServerSyncTest::SetUp();
    if (HasFatalFailure()) return;
    bound_ = Bind();
    ASSERT_NE(bound_.module, nullptr);
    ASSERT_NE(bound_.getServerType, nullptr);
  }
  void TearDown() override {
    if (bound_.module != nullptr) FreeLibrary(bound_.module);
    ServerSyncTest::TearDown();
  }
  // Asks the type of kQueue and connects as the copy does; the answer of the connect.
  DWORD Open(Session* s) {
    const DWORD type = bound_.getServerType(kQueue, 520, 512, s->serverPrinter, s->serverInfo);
    EXPECT_EQ(type, 18u);
    const std::string name = Narrow(s->serverPrinter);
    std::memcpy(s->printerAnsi, name.c_str(), name.size() + 1);
    DWORD unused = 0;
    return bound_.connectEx(18, &s->connection, s->connectionInfo, s->serverInfo, &unused);
  }

  Bound bound_;
};

TEST_F(ServerSettingsDoubleTest, PlaysTheServerOfItsFolderThroughOneConnection) {
  Session s;
  ASSERT_EQ(Open(&s), 0u);
  EXPECT_EQ(std::u16string(s.serverPrinter), kServerPrinter);
  EXPECT_EQ(Qz()->liveConnections, 1u);
  OSVERSIONINFOW version{};
  ASSERT_EQ(bound_.clientOsType(s.connection, 18, &version), 0u);
  EXPECT_EQ(version.dwMajorVersion, 10u);
  EXPECT_EQ(version.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));

  // Server paths: the "_wenx" folder, the Windows folder, a drive path; a file it lacks, and a
  // path that names nothing of the server, have size 0.
  struct PathCase {
    const char* source;
    const char16_t* marker;  // "ServerFolder" of the status INI read; null: size 0
  };
  const PathCase paths[] = {
      {"%SystemDrive%\\_wenx\\TV07C471.ini", u"_wenx"},
      {"%SYSTEMROOT%\\TV07C471.ini", u"Windows"},
      {"C:\\Windows\\System32\\..\\TV07C471.ini", u"Windows"},
      {"%SystemDrive%\\_wenx\\absent.ini", nullptr},
      {"%SystemDrive%\\..\\_wenx\\TV07C471.ini", nullptr},
      {"_wenx\\TV07C471.ini", nullptr},
      {"\\\\srv\\share\\TV07C471.ini", nullptr},
  };
  ASSERT_TRUE(CreateDirectoryW(u"C:\\_wenx", nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  for (const PathCase& c : paths) {
    SCOPED_TRACE(c.source);
    DWORD size = 99;
    ASSERT_EQ(bound_.regFileGetSize(s.connection, 18, c.source, 1, nullptr, &size), 0u);
    if (c.marker == nullptr) {
      EXPECT_EQ(size, 0u);
      continue;
    }
    ASSERT_NE(size, 0u);
    // The copy lands where the local path says, with the machine's own environment names.
    ASSERT_EQ(bound_.getDataFile(s.connection, 18, c.source, "%SystemDrive%\\_wenx\\copy.ini", 0, 0, size), 0u);
    EXPECT_EQ(IniText(u"C:\\_wenx\\copy.ini", kServerPrinter, u"ServerFolder"), c.marker);
    // A size that is not the file's is refused.
    EXPECT_EQ(bound_.getDataFile(s.connection, 18, c.source, "C:\\_wenx\\copy.ini", 0, 0, size + 1),
              DWORD(ERROR_INVALID_DATA));
  }

  // Driver data: the value's own size and bytes; another key or printer is refused.
  DWORD size = 0;
  ASSERT_EQ(bound_.getPrinterDataSize(s.connection, 18, s.printerAnsi, "PrinterDriverData", "Tray1Paper", &size), 0u);
  EXPECT_EQ(size, 2u);
  BYTE value[4] = {};
  ASSERT_EQ(bound_.getPrinterData(s.connection, 18, s.printerAnsi, "PrinterDriverData", "Tray1Paper", size, value),
            0u);
  EXPECT_EQ(value[0], 9);
  EXPECT_EQ(bound_.getPrinterData(s.connection, 18, s.printerAnsi, "PrinterDriverData", "RAM", 2, value),
            DWORD(ERROR_MORE_DATA));
  EXPECT_EQ(bound_.getPrinterDataSize(s.connection, 18, s.printerAnsi, "PrinterDriverData", "Absent", &size),
            DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(bound_.getPrinterDataSize(s.connection, 18, s.printerAnsi, "RAM", "PrinterDriverData", &size),
            DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(bound_.getPrinterDataSize(s.connection, 18, "Desk", "PrinterDriverData", "RAM", &size),
            DWORD(ERROR_INVALID_PRINTER_NAME));

  // The DEVMODE as seeded.
  ASSERT_EQ(bound_.devmodeSize(s.connection, 18, s.printerAnsi, &size), 0u);
  EXPECT_EQ(size, kFakeQzDevmodeBytes);
  std::string devmode(size, '\0');
  ASSERT_EQ(bound_.devmode(s.connection, 18, s.printerAnsi, size, reinterpret_cast<DEVMODEW*>(devmode.data())), 0u);
  EXPECT_EQ(devmode, serverDevmode_);

  // The disconnect needs the connection's own information block; after it the connection is gone.
  BYTE other[kFakeQzConnectionInfoBytes] = {};
  EXPECT_EQ(bound_.disconnect(s.connection, other, 18), DWORD(ERROR_INVALID_PARAMETER));
  ASSERT_EQ(bound_.disconnect(s.connection, s.connectionInfo, 18), 0u);
  EXPECT_EQ(Qz()->liveConnections, 0u);
  EXPECT_EQ(FakeQzAbandonedConnections(Qz()), 0u);
  EXPECT_EQ(bound_.devmodeSize(s.connection, 18, s.printerAnsi, &size), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_EQ(bound_.disconnect(s.connection, s.connectionInfo, 18), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(ServerSettingsDoubleTest, AnswersTheScriptedTypeAndClearsTheSavedInformation) {
  FakeQzQueue* other = FakeQzServe(Qz(), u"\\\\srv\\A?b", 0x113, u"Shared");
  ASSERT_NE(other, nullptr);
  Session s;
  EXPECT_EQ(bound_.getServerType(u"\\\\srv\\A?b", 520, 512, s.serverPrinter, s.serverInfo), 0x113u);
  EXPECT_EQ(std::u16string(s.serverPrinter), u"Shared");
  EXPECT_EQ(bound_.getServerType(u"Unknown", 520, 512, s.serverPrinter, s.serverInfo), 0u);
  // Buffers smaller than the contract's are not filled.
  EXPECT_EQ(bound_.getServerType(kQueue, 518, 512, s.serverPrinter, s.serverInfo), 0u);
  ASSERT_EQ(other->savedInformation, 1u);
  EXPECT_EQ(bound_.saveInformationClear(u"\\\\srv\\A?b", 19), 0u);
  EXPECT_EQ(other->savedInformation, 0u);
  EXPECT_EQ(other->informationClears, 1u);
  EXPECT_EQ(bound_.saveInformationClear(u"Unknown", 17), DWORD(ERROR_INVALID_PRINTER_NAME));
  // The record keeps every call, in order, with its arguments and answer.
  const FakeQzCall* first = FakeQzFindCall(Qz(), kFakeQzGetServerType);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::u16string(first->text1), u"\\\\srv\\A?b");
  EXPECT_EQ(first->answer, 0x113u);
  EXPECT_EQ(first->type, 0x13u);
  EXPECT_EQ(FakeQzCount(Qz(), kFakeQzGetServerType), 3u);
  const FakeQzCall* clear = FakeQzFindCall(Qz(), kFakeQzSaveInformationClear, 1);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->type, 17u);
  EXPECT_EQ(clear->answer, DWORD(ERROR_INVALID_PRINTER_NAME));
}

TEST_F(ServerSettingsDoubleTest, ReportsTheScriptedServerVersion) {
  Qz()->serverMajor = 4;
  Session s;
  ASSERT_EQ(Open(&s), 0u);
  OSVERSIONINFOW version{};
  ASSERT_EQ(bound_.clientOsType(s.connection, 18, &version), 0u);
  EXPECT_EQ(version.dwMajorVersion, 4u);
  EXPECT_EQ(version.dwOSVersionInfoSize, DWORD(sizeof(OSVERSIONINFOW)));
  ASSERT_EQ(bound_.disconnect(s.connection, s.connectionInfo, 18), 0u);
}

// A failure switch makes an export answer the scripted value and do nothing else, on every call or
// only on the n-th.
TEST_F(ServerSettingsDoubleTest, FailureSwitchesMakeAnExportAnswerTheirValue) {
  Session s;
  ASSERT_EQ(Open(&s), 0u);
  struct SwitchCase {
    DWORD entry;
    std::function<DWORD()> call;
  };
  DWORD size = 0;
  BYTE buffer[kFakeQzDevmodeBytes] = {};
  OSVERSIONINFOW version{};
  ULONG_PTR second = 0;
  BYTE secondInfo[kFakeQzConnectionInfoBytes] = {};
  const SwitchCase cases[] = {
      {kFakeQzRegFileGetSize,
       [&] { return bound_.regFileGetSize(s.connection, 18, "%SystemDrive%\\_wenx\\TV07C471.ini", 1, nullptr, &size); }},
      {kFakeQzGetPrinterData,
       [&] { return bound_.getPrinterData(s.connection, 18, s.printerAnsi, "PrinterDriverData", "RAM", 4, buffer); }},
      {kFakeQzGetPrinterDataSize,
       [&] { return bound_.getPrinterDataSize(s.connection, 18, s.printerAnsi, "PrinterDriverData", "RAM", &size); }},
      {kFakeQzDevmode,
       [&] {
         return bound_.devmode(s.connection, 18, s.printerAnsi, sizeof buffer, reinterpret_cast<DEVMODEW*>(buffer));
       }},
      {kFakeQzDevmodeSize, [&] { return bound_.devmodeSize(s.connection, 18, s.printerAnsi, &size); }},
      {kFakeQzGetDataFile,
       [&] {
         return bound_.getDataFile(s.connection, 18, "%SystemDrive%\\_wenx\\TV07C471.ini", "C:\\copy.ini", 0, 0,
                                   DWORD(ReadLocal(u"C:\\FakeQzServer\\_wenx\\TV07C471.ini").size()));
       }},
      {kFakeQzPrintConfigConnectEx,
       [&] {
         DWORD unused = 0;
         return bound_.connectEx(18, &second, secondInfo, s.serverInfo, &unused);
       }},
      {kFakeQzSaveInformationClear, [&] { return bound_.saveInformationClear(kQueue, 18); }},
      {kFakeQzClientOSType, [&] { return bound_.clientOsType(s.connection, 18, &version); }},
      {kFakeQzGetServerType,
       [&] { return bound_.getServerType(kQueue, 520, 512, s.serverPrinter, s.serverInfo); }},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(kFakeQzExportNames[c.entry]);
    const DWORD normal = c.call();
    EXPECT_EQ(normal, c.entry == kFakeQzGetServerType ? 18u : 0u);
    if (c.entry == kFakeQzPrintConfigConnectEx) {
      ASSERT_EQ(bound_.disconnect(second, secondInfo, 18), 0u);
      second = 0;
    }
    // Fails on the second call from now only.
    FakeQzFail(Qz(), c.entry, 0x5A5, FakeQzCount(Qz(), c.entry) + 2);
    EXPECT_EQ(c.call(), normal);
    if (c.entry == kFakeQzPrintConfigConnectEx) {
      ASSERT_EQ(bound_.disconnect(second, secondInfo, 18), 0u);
      second = 0;
    }
    EXPECT_EQ(c.call(), 0x5A5u);
    EXPECT_EQ(second, 0u) << "a failed connect hands out no connection";
    EXPECT_EQ(c.call(), normal);
    if (c.entry == kFakeQzPrintConfigConnectEx) {
      ASSERT_EQ(bound_.disconnect(second, secondInfo, 18), 0u);
    }
    second = 0;
    FakeQzFail(Qz(), c.entry, 0);
  }
  // A failing disconnect still counts as the owner's attempt, and leaves the connection open.
  FakeQzFail(Qz(), kFakeQzPrintConfigDisConnect, 0x5A5);
  EXPECT_EQ(bound_.disconnect(s.connection, s.connectionInfo, 18), 0x5A5u);
  EXPECT_EQ(Qz()->liveConnections, 1u);
  EXPECT_EQ(FakeQzAbandonedConnections(Qz()), 0u);
  FakeQzFail(Qz(), kFakeQzPrintConfigDisConnect, 0);
  EXPECT_EQ(bound_.disconnect(s.connection, s.connectionInfo, 18), 0u);
  EXPECT_EQ(Qz()->liveConnections, 0u);
}

// Each export can be made missing; the driver's load gets a module of its own, whose reference
// count shows when the last user freed it.
TEST_F(ServerSettingsDoubleTest, AModuleWithoutOneExportIsRegisteredAtTheInstalledPath) {
  FreeLibrary(bound_.module);
  bound_.module = nullptr;
  for (DWORD missing = 0; missing < kFakeQzExports; ++missing) {
    SCOPED_TRACE(kFakeQzExportNames[missing]);
    ASSERT_TRUE(qz_.RegisterAt(kFakeQzInstalledPath, missing));
    HMODULE module = LoadLibraryW(kFakeQzInstalledPath);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(module, qz_.module());
    EXPECT_EQ(Qz()->lastAttached, module);
    for (DWORD e = 0; e < kFakeQzExports; ++e)
      EXPECT_EQ(GetProcAddress(module, kFakeQzExportNames[e]) == nullptr, e == missing) << kFakeQzExportNames[e];
    EXPECT_EQ(WinplatModuleRefCount(module), 1u);
    FreeLibrary(module);
    EXPECT_EQ(WinplatModuleRefCount(Qz()->lastAttached), 0u);
  }
  EXPECT_EQ(Qz()->attaches, Qz()->detaches + 1) << "all but the test's own load were freed";
}

// "QZSetDevmode" hands the server printer's DEVMODE to the installed interface library's
// DrvConvertDevMode, which really runs; with the store switch on, the answer becomes the queue's.
TEST_F(ServerSettingsDoubleTest, SetDevmodeRunsTheNamedExportOfTheNamedLibrary) {
  // A printer the double does not serve while it is added, so nothing of the server runs then.
  ASSERT_EQ(AddPrinter(u"Plain"), 1);
  ASSERT_NE(FakeQzServe(Qz(), u"Plain", 18, kServerPrinter), nullptr);
  const std::u16string library = std::u16string(kUiDriverDir) + u"TV52D430.DLL";
  Qz()->setDevmodeStores = 1;
  ASSERT_EQ(bound_.setDevmode(18, u"Plain", library.c_str(), u"DrvConvertDevMode", 0, 0), 0u);
  EXPECT_EQ(Qz()->convertCalls, 1u);
  EXPECT_TRUE(Qz()->convertResult);
  EXPECT_EQ(Qz()->convertStored, 1u);
  const auto* converted = reinterpret_cast<const DEVMODEW*>(Qz()->converted);
  EXPECT_EQ(converted->dmCopies, kServerCopies);
  HANDLE printer = OpenAdmin(u"Plain");
  ASSERT_NE(printer, nullptr);
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  ASSERT_TRUE(GetPrinterW(printer, 2, info.data(), needed, &needed));
  ClosePrinter(printer);
  const DEVMODEW* stored = reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pDevMode;
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->dmCopies, kServerCopies);
  EXPECT_EQ(stored->dmOrientation, DMORIENT_LANDSCAPE);
  const FakeQzCall* call = FakeQzFindCall(Qz(), kFakeQzSetDevmode);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(std::u16string(call->text2), library);

  // A library without the export, or no library there, fails the call; nothing is converted.
  EXPECT_EQ(bound_.setDevmode(18, u"Plain", library.c_str(), u"DrvNoSuchExport", 0, 0), DWORD(ERROR_PROC_NOT_FOUND));
  EXPECT_NE(bound_.setDevmode(18, u"Plain", u"C:\\Windows\\System32\\absent.dll", u"DrvConvertDevMode", 0, 0), 0u);
  EXPECT_EQ(bound_.setDevmode(18, u"Unknown", library.c_str(), u"DrvConvertDevMode", 0, 0),
            DWORD(ERROR_INVALID_PRINTER_NAME));
  EXPECT_EQ(Qz()->convertCalls, 1u);
}

// The machine the synchronisation tests start from: a terminal server with the component present,
// and a printer not yet linked to its server.
TEST_F(ServerSettingsDoubleTest, TheMachineIsATerminalServerWithTheComponentPresent) {
  ASSERT_EQ(AddPrinter(u"Plain"), 1);
  HANDLE printer = OpenAdmin(u"Plain");
  ASSERT_NE(printer, nullptr);
  DriverContext* context =
      BaseCreateContextWithFlags(printer, printer, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(StoIsStatusComponentPresent(context));
  WCHAR path[MAX_PATH] = {};
  EXPECT_NE(StoGetStatusComponentPath(path, sizeof path, context), 0u);
  EXPECT_EQ(std::u16string(path), kFakeQzInstalledPath);
  EXPECT_EQ(StoGetStatusLinkState(context), 2u);
  CfgDestroyContext(context, kReleaseDestroy);
  ClosePrinter(printer);
}

}  // namespace
