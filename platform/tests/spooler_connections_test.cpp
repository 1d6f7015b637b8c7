// Connections to print servers, and the user-profile module that the stand-in provides itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_machine.h"
#include "winplat/host.h"
#include "winplat/spooler_host.h"
#include "winplat/userenv.h"
#include <windows.h>
#include <winspool.h>

namespace {

using winplat_testing::TempMachine;

// Tests printers reached through a print server, and the user-profile function looked up in its
// system module. The fixture prepares a machine with one driver, one local printer and one
// connection, \\srv\Q, so each test can set the connection against the local printer. Queries go
// through the spooler's two-step pattern, a sizing call and then a filled buffer. The profile test
// stands apart from the fixture and drives its function through machine settings and tokens of
// differing rights.
constexpr char16_t kDriver[] = u"Test Model Driver";

// Building a string from a null pointer is undefined, so null becomes a visible marker that simply
// fails a comparison.
std::u16string S(const WCHAR* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

// The order of the setup matters: driver files, driver, then the printer and the connection that
// name the driver.
class Connections : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = "C/Windows/System32/spool/drivers/x64/3/";
    for (const char* f : {"TV52D400.DLL", "TV52D430.DLL", "model.txt"}) machine_.WriteFile(dir + f, f);
    DRIVER_INFO_3W di{};
    di.cVersion = 3;
    // The spooler structures take non-const strings even for input, hence the casts here and
    // below.
    di.pName = const_cast<LPWSTR>(kDriver);
    di.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
    di.pDriverPath = const_cast<LPWSTR>(u"TV52D400.DLL");
    di.pDataFile = const_cast<LPWSTR>(u"model.txt");
    di.pConfigFile = const_cast<LPWSTR>(u"TV52D430.DLL");
    // A fatal failure in SetUp keeps the test body from running on a half-built machine.
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&di))) << GetLastError();
    PRINTER_INFO_2W pi{};
    pi.pPrinterName = const_cast<LPWSTR>(u"Local");
    pi.pPortName = const_cast<LPWSTR>(u"LPT1:");
    pi.pDriverName = const_cast<LPWSTR>(kDriver);
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
    ASSERT_NE(h, nullptr) << GetLastError();
    // Closes only the handle; the printer stays installed and is opened by name later.
    ClosePrinter(h);
    // The third argument is the name the server publishes for its queue, which may differ from the
    // Q in the connection's path.
    ASSERT_TRUE(WinplatAddPrinterConnection(u"\\\\srv\\Q", kDriver, u"Queue On Server")) << GetLastError();
  }

  // The first call only obtains the size, the second fills the buffer. The structure at its start
  // holds pointers into the same buffer, so the caller must keep the vector while reading any
  // string.
  static std::vector<BYTE> Info(HANDLE h, DWORD level) {
    DWORD need = 0;
    GetPrinterW(h, level, nullptr, 0, &need);
    std::vector<BYTE> buf(need);
    EXPECT_TRUE(GetPrinterW(h, level, buf.data(), need, &need)) << GetLastError();
    return buf;
  }
  static std::u16string DsValue(HANDLE h, const char16_t* name) {
    WCHAR value[64] = {};
    DWORD type = 0, need = 0;
    if (GetPrinterDataExW(h, u"DsSpooler", name, &type, reinterpret_cast<LPBYTE>(value), sizeof(value), &need) !=
        ERROR_SUCCESS)
      return u"<none>";
    return value;
  }

  TempMachine machine_;
};

TEST_F(Connections, OpenAndReportTheServerAsWindowsDoes) {
  HANDLE h = nullptr;
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  // Opened in different case on purpose: the lookup ignores case, while the names reported below
  // keep the spelling used at creation.
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"\\\\SRV\\q"), &h, &all)) << GetLastError();
  std::vector<BYTE> two = Info(h, 2);
  auto* p2 = reinterpret_cast<PRINTER_INFO_2W*>(two.data());
  EXPECT_EQ(S(p2->pServerName), u"\\\\srv");
  EXPECT_EQ(S(p2->pPrinterName), u"\\\\srv\\Q");
  EXPECT_EQ(S(p2->pDriverName), kDriver);
  EXPECT_TRUE(p2->Attributes & PRINTER_ATTRIBUTE_NETWORK);
  EXPECT_FALSE(p2->Attributes & PRINTER_ATTRIBUTE_LOCAL);
  std::vector<BYTE> four = Info(h, 4);
  EXPECT_EQ(S(reinterpret_cast<PRINTER_INFO_4W*>(four.data())->pServerName), u"\\\\srv");
  // The server's published names of its printer.
  EXPECT_EQ(DsValue(h, u"shortServerName"), u"srv");
  EXPECT_EQ(DsValue(h, u"printerName"), u"Queue On Server");
  // Printer data lives with the connection.
  DWORD value = 7;
  ASSERT_EQ(SetPrinterDataW(h, const_cast<LPWSTR>(u"V"), REG_DWORD, reinterpret_cast<LPBYTE>(&value), 4),
            DWORD(ERROR_SUCCESS));
  DWORD type = 0, read = 0, need = 0;
  EXPECT_EQ(GetPrinterDataW(h, const_cast<LPWSTR>(u"V"), &type, reinterpret_cast<LPBYTE>(&read), 4, &need),
            DWORD(ERROR_SUCCESS));
  EXPECT_EQ(read, 7u);
  ClosePrinter(h);

  // A local printer has no server.
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Local"), &h, nullptr));
  // Replaces the buffer that p2 points into, so p2 must not be used from here on.
  two = Info(h, 2);
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_2W*>(two.data())->pServerName, nullptr);
  // For a local printer the published server name is the machine's own.
  EXPECT_EQ(DsValue(h, u"shortServerName"), u"WINPLAT");
  ClosePrinter(h);
}

TEST_F(Connections, ListedOnlyAsConnectionsAndRemovable) {
  auto names = [](DWORD flags) {
    DWORD need = 0, count = 0;
    EnumPrintersW(flags, nullptr, 4, nullptr, 0, &need, &count);
    std::vector<BYTE> buf(need);
    EXPECT_TRUE(EnumPrintersW(flags, nullptr, 4, buf.data(), need, &need, &count));
    std::vector<std::u16string> out;
    // Copies each name, because the buffer it points into is gone when the lambda returns.
    for (DWORD i = 0; i < count; ++i) out.push_back(reinterpret_cast<PRINTER_INFO_4W*>(buf.data())[i].pPrinterName);
    return out;
  };
  // The connection must not appear when only local printers are asked for.
  EXPECT_EQ(names(PRINTER_ENUM_LOCAL), std::vector<std::u16string>{u"Local"});
  EXPECT_EQ(names(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS),
            (std::vector<std::u16string>{u"Local", u"\\\\srv\\Q"}));

  EXPECT_FALSE(WinplatAddPrinterConnection(u"\\\\srv\\Q", kDriver, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PRINTER_ALREADY_EXISTS));
  // Deletion ignores case as well; the failed open below shows that the connection is really gone.
  ASSERT_TRUE(DeletePrinterConnectionW(const_cast<LPWSTR>(u"\\\\srv\\q")));
  HANDLE h = nullptr;
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"\\\\srv\\Q"), &h, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_NAME));
}

TEST_F(Connections, OnlyServerAndQueueNamesMakeAConnection) {
  // In turn: no queue, an empty queue, an empty server, a part too many, a comma in the server
  // name, and no leading backslashes.
  for (const char16_t* bad : {u"\\\\srv", u"\\\\srv\\", u"\\\\\\Q", u"\\\\srv\\Q\\x", u"\\\\s,v\\Q", u"srv\\Q"}) {
    EXPECT_FALSE(WinplatAddPrinterConnection(bad, kDriver, nullptr)) << std::string(bad, bad + 2);
    HANDLE h = nullptr;
    EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(bad), &h, nullptr));
  }
  // A local name can never reach a connection's key.
  HANDLE h = nullptr;
  // This is \\srv\Q with commas for backslashes. That connection exists, so the open would succeed
  // if such a name were taken as a key.
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u",,srv,Q"), &h, nullptr));
}

using ProfileProc = BOOL(WINAPI*)(HANDLE, LPWSTR, LPDWORD);

TEST(UserEnv, ProfileFolderThroughTheSystemModule) {
  TempMachine machine;
  HMODULE module = LoadLibraryW(u"UserEnv.dll");
  ASSERT_NE(module, nullptr);
  // The step through void* avoids a direct cast between unrelated function pointer types.
  auto profile = reinterpret_cast<ProfileProc>(reinterpret_cast<void*>(GetProcAddress(module, "GetUserProfileDirectoryW")));
  ASSERT_NE(profile, nullptr);
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  WinplatSetMachineSetting("user_name", "Ann");

  DWORD size = 0;
  EXPECT_FALSE(profile(token, nullptr, &size));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(size, 13u);  // "C:\Users\Ann" and the terminator
  WCHAR folder[MAX_PATH];
  // One less than the 13 needed: the path fits, but its terminator does not.
  size = 12;
  EXPECT_FALSE(profile(token, folder, &size));
  // The size is both input and output, so it is set again before each call that relies on it.
  size = MAX_PATH;
  ASSERT_TRUE(profile(token, folder, &size));
  EXPECT_EQ(S(folder), u"C:\\Users\\Ann");
  EXPECT_EQ(size, 13u);

  // The machine setting makes the profile unavailable; a token without query rights is refused.
  WinplatSetMachineSetting("profile_unavailable", "1");
  size = MAX_PATH;
  EXPECT_FALSE(profile(token, folder, &size));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  // Restored so that the refusals below can only come from the tokens.
  WinplatSetMachineSetting("profile_unavailable", "0");
  HANDLE weak = nullptr;
  // TOKEN_QUERY_SOURCE is a separate right and does not include TOKEN_QUERY.
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY_SOURCE, &weak));
  EXPECT_FALSE(profile(weak, folder, &size));
  EXPECT_FALSE(profile(nullptr, folder, &size));
  CloseHandle(weak);
  CloseHandle(token);
  // The function pointer must not be called after this.
  FreeLibrary(module);
}

}  // namespace
