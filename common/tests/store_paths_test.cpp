// Work folders, the settings INI path, path builders and queue names, on a machine with a local
// printer and connections to a print server.
#include <sys/wait.h>
#include <unistd.h>

#include <windows.h>
#include <winspool.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/context_cache.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "model/model_cache.h"
#include "setup.h"
#include "store/paths.h"
#include "store/presets.h"
#include "store_test_support.h"
#include "temp_machine.h"
#include "winplat/host.h"
#include "winplat/spooler_host.h"
#include "process_test_support.h"

namespace {

using winplat_testing::TempMachine;

// One driver name serves the local printer and both connections. It also ends the registry key
// that the hold test edits and is the model key expected of a built context.
constexpr const char16_t* kDriverName = u"TAVEN ostira QT K3600 WENX";
// The share name Q differs from the name the server publishes, "Queue On Server", so a test can
// tell a rewritten queue name from one left alone.
constexpr const char16_t* kConnection = u"\\\\srv\\Q";
constexpr const char16_t* kCsrConnection = u"\\\\CSR|srv\\Q1";

// Stands behind the fake module's export in the terminal server rows. The nonzero answer is what
// sends the settings INI to the per-user folder.
int AnswerYes() { return 1; }

// Fixture with a fresh machine for each test: a local printer "Desk", a plain server connection
// and a client-side-rendering one, each with an open handle. The two folder setters change what
// the work folder look-ups find, and Light builds a context on one of the handles. A test destroys
// or releases its own contexts; the handles are closed in TearDown.
class StoPaths : public ::testing::Test {
 protected:
  // An ASSERT inside a helper leaves just that helper. The wrapper makes its failure fatal here
  // too, so no test body runs on a half-built machine.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpMachine()); }
  // GoogleTest calls this even after a fatal failure in SetUp, so handles that were never opened
  // are still null and are skipped.
  void TearDown() override {
    for (HANDLE h : {desk_, connection_, csr_}) {
      if (h != nullptr) ClosePrinter(h);
    }
    // A context that was released rather than destroyed can still sit in the cache, as at the end
    // of the last test. It must not be found by the next test, whose machine is another one.
    CfgSweepContextCaches(TRUE);
  }

  // The order matters: the machine and its driver come first, then the connections that name that
  // driver, then the handles. The function returns void because the ASSERT macros need it.
  void SetUpMachine() {
    std::string error;
    wenxsetup::DriverDefinition driver{kDriverName, winplat_testing::BuildLibDir(),
                                 std::string(WENX_SOURCE_DIR) + "/common/tests/data/core_model.txt", {}};
    ASSERT_EQ(wenxsetup::SetupMachine(machine_.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED},
                                      &error),
              1)
        << error;
    ASSERT_EQ(wenxsetup::SetupAddConnection({kConnection, kDriverName, u"Queue On Server"}, &error), 1) << error;
    ASSERT_EQ(wenxsetup::SetupAddConnection({kCsrConnection, kDriverName, u"Printer One"}, &error), 1) << error;
    desk_ = Open(u"Desk");
    connection_ = Open(kConnection);
    csr_ = Open(kCsrConnection);
  }
  // Uses EXPECT since a function with a return value cannot hold an ASSERT; a failed open is
  // reported and gives null. Full access is requested because tests write and delete printer data
  // through these handles.
  static HANDLE Open(const char16_t* name) {
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE h = nullptr;
    EXPECT_TRUE(OpenPrinterW(const_cast<LPWSTR>(name), &h, &all)) << StoTestNarrow(name);
    return h;
  }

  // Null removes the value, while an empty string stores one that is present but empty; the
  // look-ups are tested with both. The delete's result is ignored because the value may already be
  // missing.
  static void SetClientFolder(HANDLE printer, const char16_t* value) {
    if (value == nullptr) {
      DeletePrinterDataW(printer, const_cast<LPWSTR>(STO_CLIENT_FOLDER_VALUE));
      return;
    }
    // The size is in bytes and counts the terminator: an empty string is stored as 2 bytes.
    ASSERT_EQ(SetPrinterDataW(printer, const_cast<LPWSTR>(STO_CLIENT_FOLDER_VALUE), REG_SZ,
                              reinterpret_cast<LPBYTE>(const_cast<char16_t*>(value)),
                              DWORD((std::char_traits<char16_t>::length(value) + 1) * 2)),
              DWORD(ERROR_SUCCESS));
  }
  // The same null and empty convention for the machine-wide value. The key is created if missing,
  // so that both branches have a key to work on. "D:\reg" has 6 characters and is stored as 14
  // bytes.
  static void SetRegistryFolder(const char16_t* value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\TAVEN\\WenxDrv", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    if (value == nullptr)
      RegDeleteValueW(key, u"_WENXDirectory");
    else
      RegSetValueExW(key, u"_WENXDirectory", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                     DWORD((std::char_traits<char16_t>::length(value) + 1) * 2));
    RegCloseKey(key);
  }
  // A light context (no model description): enough for every folder and name.
  static DriverContext* Light(HANDLE printer, DWORD kind = kKindStatusApi) {
    // The 4 is what sets this call apart from the tests that need the model description; those
    // pass 0 in its place.
    return CfgBuildContext(printer, nullptr, nullptr, 4, kind, 0, nullptr, nullptr);
  }

  TempMachine machine_;
  HANDLE desk_ = nullptr;
  HANDLE connection_ = nullptr;
  HANDLE csr_ = nullptr;
};

// The rows fix an order of precedence. A connection's client value comes first if it is
// acceptable, then the registry value, then C:\_wenx. A client folder gets "\_wenx" appended, but
// the registry folder is used as it stands: "D:\reg" stays "D:\reg".
TEST_F(StoPaths, MachineWorkFolderRules) {
  // Expands to "C:\Windows\" and 205 letters, 216 characters, or 222 with "\_wenx". That fits
  // MAX_PATH by itself but is refused for the file names that must still follow it.
  const std::u16string longFolder = u"%SYSTEMROOT%\\" + std::u16string(205, u'a');
  struct Case {
    const char* what;
    bool connection;
    const char16_t* client;    // "_WENXDirectoryClient"; null: unset
    const char16_t* registry;  // "_WENXDirectory"; null: unset
    const char* hostFolder;    // a folder to create first, or null
    const char* expected;
  } const cases[] = {
      {"neither value", false, nullptr, nullptr, nullptr, "C:\\_wenx"},
      {"neither value, connection", true, nullptr, nullptr, nullptr, "C:\\_wenx"},
      {"local printer ignores the client value", false, u"%SYSTEMROOT%\\spool", nullptr, "C/Windows/spool",
       "C:\\_wenx"},
      {"system root folder that exists", true, u"%SystemRoot%\\spool", u"D:\\reg", "C/Windows/spool",
       "C:\\Windows\\spool\\_wenx"},
      {"system root folder that does not exist", true, u"%SYSTEMROOT%\\spool", u"D:\\reg", nullptr, "D:\\reg"},
      {"system root folder missing, no registry", true, u"%SYSTEMROOT%\\spool", nullptr, nullptr, "C:\\_wenx"},
      // The server may name only a folder under this machine's Windows folder or the user's.
      {"existing folder of the server's choosing", true, u"C:\\cfg", nullptr, "C/cfg", "C:\\_wenx"},
      {"a share", true, u"\\\\srv\\share", nullptr, nullptr, "C:\\_wenx"},
      {"out of the system root", true, u"%SYSTEMROOT%\\..\\cfg", nullptr, "C/cfg", "C:\\_wenx"},
      {"up to the drive", true, u"%SYSTEMROOT%\\..\\..", nullptr, nullptr, "C:\\_wenx"},
      {"a drive inside", true, u"%SYSTEMROOT%\\D:\\cfg", nullptr, nullptr, "C:\\_wenx"},
      // The folder search, as on Windows, finds no folder by a name that ends in a backslash.
      {"folder ending in a backslash", true, u"%SYSTEMROOT%\\spool\\", nullptr, "C/Windows/spool", "C:\\_wenx"},
      {"user profile; the rest is not used", true, u"%USERPROFILE%\\ignored", nullptr, nullptr,
       "C:\\Users\\User\\_wenx"},
      {"folder without room for the file names", true, longFolder.c_str(), nullptr, nullptr, "C:\\_wenx"},
      {"registry value", false, nullptr, u"D:\\reg", nullptr, "D:\\reg"},
      {"empty registry value", false, nullptr, u"", nullptr, "C:\\_wenx"},
  };
  // Skips the 13 characters of "%SYSTEMROOT%\" to get the bare folder name. The folder really
  // exists, so the row that uses it fails on length and not on absence.
  std::string created = "C/Windows/" + StoTestNarrow(longFolder.c_str() + 13) + "/keep";
  machine_.WriteFile(created, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HANDLE printer = c.connection ? connection_ : desk_;
    SetClientFolder(printer, c.client);
    SetRegistryFolder(c.registry);
    // Folders made for an earlier row must go first; otherwise the rows that expect a missing
    // spool folder would find the one left behind.
    std::filesystem::remove_all(machine_.Host(u"C:\\Windows\\spool"));
    std::filesystem::remove_all(machine_.Host(u"C:\\cfg"));
    if (c.hostFolder != nullptr) machine_.WriteFile(std::string(c.hostFolder) + "/keep", "");

    WCHAR folder[MAX_PATH] = {};
    // The result is the length in characters without the terminator, for example 8 for "C:\_wenx".
    EXPECT_EQ(StoGetMachineWorkFolderByHandle(folder, MAX_PATH, printer), std::string(c.expected).size());
    EXPECT_EQ(StoTestNarrow(folder), c.expected);
    // Every form of the family finds the same folder.
    DriverContext* context = Light(printer);
    // The context is built after this row's values are in place, so whatever it reads while being
    // built belongs to this row.
    ASSERT_NE(context, nullptr);
    StoGetMachineWorkFolder(folder, MAX_PATH, context);
    EXPECT_EQ(StoTestNarrow(folder), c.expected);
    StoGetMachineWorkFolderFromInfo(folder, MAX_PATH, context, nullptr);
    EXPECT_EQ(StoTestNarrow(folder), c.expected);
    StoGetMachineWorkFolderByHandle(folder, MAX_PATH, printer);
    EXPECT_EQ(StoTestNarrow(folder), c.expected);
    // Destroyed and not released, so that no cached context carries this row's folder into the
    // next one.
    CfgDestroyContext(context, kReleaseDestroy);
    // Rows alternate between the two printers, and a row sets the value just on its own, so it is
    // cleared on the same handle.
    SetClientFolder(printer, nullptr);
  }
}

// Three results are kept apart: 1 for a folder found, 0 for no usable value, and -1 when the
// look-up itself could not be done.
TEST_F(StoPaths, ClientFolderResults) {
  WCHAR folder[MAX_PATH];
  EXPECT_EQ(StoReadClientWorkFolder(connection_, STO_CLIENT_FOLDER_VALUE, folder, MAX_PATH), 0);  // missing
  SetClientFolder(connection_, u"");
  EXPECT_EQ(StoReadClientWorkFolder(connection_, STO_CLIENT_FOLDER_VALUE, folder, MAX_PATH), 0);  // empty
  machine_.WriteFile("C/Windows/cfg/keep", "");
  // The folder was created just before, since a system root folder that does not exist is not
  // accepted. The full answer has 20 characters and needs room for 21, which the later call with
  // 12 does not give.
  SetClientFolder(connection_, u"%SYSTEMROOT%\\cfg");
  EXPECT_EQ(StoReadClientWorkFolder(connection_, STO_CLIENT_FOLDER_VALUE, folder, MAX_PATH), 1);
  EXPECT_EQ(StoTestNarrow(folder), "C:\\Windows\\cfg\\_wenx");
  // A folder that does not fit the caller's buffer is refused, not reported unwritten.
  EXPECT_EQ(StoReadClientWorkFolder(connection_, STO_CLIENT_FOLDER_VALUE, folder, 12), 0);
  // Out of memory for the scratch buffers.
  WinplatFailGlobalAllocAt(1);
  // The stored value is still the good one that gave 1 above, so the -1 can come from nothing but
  // the failed allocation.
  EXPECT_EQ(StoReadClientWorkFolder(connection_, STO_CLIENT_FOLDER_VALUE, folder, MAX_PATH), -1);
  // Ends the forced failure so that allocations made later in the process are not affected.
  WinplatFailGlobalAllocAt(0);
}

TEST_F(StoPaths, FailingProfileLetsTheMachineFolderStandIn) {
  WCHAR folder[MAX_PATH];
  StoGetUserProfileFolder(folder, MAX_PATH, desk_);
  EXPECT_EQ(StoTestNarrow(folder), "C:\\Users\\User");
  // "C:\Users\User" has 13 characters and "\_wenx" adds 6.
  EXPECT_EQ(StoGetUserDataFolderByHandle(folder, MAX_PATH, desk_), 19u);
  EXPECT_EQ(StoTestNarrow(folder), "C:\\Users\\User\\_wenx");

  // From here the profile look-up fails, yet the call still reports 1, because the machine folder
  // is a valid answer in its place.
  ASSERT_TRUE(WinplatSetMachineSetting("profile_unavailable", "1"));
  EXPECT_EQ(StoGetUserProfileFolder(folder, MAX_PATH, desk_), 1u);
  EXPECT_EQ(StoTestNarrow(folder), "C:\\_wenx");
  StoGetUserDataFolderByHandle(folder, MAX_PATH, desk_);
  // The doubled name is expected: the machine folder, already ending in "_wenx", takes the place
  // of the profile, and the per-user "_wenx" is appended to it as usual.
  EXPECT_EQ(StoTestNarrow(folder), "C:\\_wenx\\_wenx");
  SetRegistryFolder(u"D:\\reg");
  StoGetUserDataFolderByHandleFromInfo(folder, MAX_PATH, desk_, nullptr);
  EXPECT_EQ(StoTestNarrow(folder), "D:\\reg\\_wenx");
  SetRegistryFolder(nullptr);

  // A connection whose folder is the per-user folder, without a profile: the machine folder that
  // stands in for the profile skips the connection's own value instead of going round forever.
  SetClientFolder(connection_, u"%USERPROFILE%");
  // 14 is the 8 characters of "C:\_wenx" plus 6 for the per-user "\_wenx".
  EXPECT_EQ(StoGetMachineWorkFolderByHandle(folder, MAX_PATH, connection_), 14u);
  EXPECT_EQ(StoTestNarrow(folder), "C:\\_wenx\\_wenx");

  // Without UserEnv's entry the machine folder stands in as well.
  ASSERT_TRUE(WinplatSetMachineSetting("profile_unavailable", "0"));
  ASSERT_TRUE(WinplatRegisterFakeModule(u"UserEnv.dll", nullptr, 0));
  StoGetUserProfileFolder(folder, MAX_PATH, desk_);
  EXPECT_EQ(StoTestNarrow(folder), "C:\\_wenx");
  WinplatUnregisterFakeModule(u"UserEnv.dll");
}

// The INI goes to the per-user folder when the terminal server module answers yes, unless the
// context's kind has the machine-folder flag. The preset and quality files must follow the INI
// into the same folder.
TEST_F(StoPaths, SettingsIniFolderFollowsTheTerminalServerAndTheMachineFolderKind) {
  struct Case {
    const char* what;
    bool terminalServer;
    DWORD kind;
    const char* ini;
    const char* preset;
  } const cases[] = {
      {"no terminal server", false, kKindStatusApi, "C:\\_wenx\\TV52D470.ini", "C:\\_wenx\\a.qsr"},
      {"terminal server", true, kKindStatusApi, "C:\\Users\\User\\_wenx\\TV52D470.ini",
       "C:\\Users\\User\\_wenx\\a.qsr"},
      {"terminal server, machine-folder kind", true, kKindStatusApi | kKindMachineFolder, "C:\\_wenx\\TV52D470.ini",
       "C:\\_wenx\\a.qsr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fake module is never unregistered in this test, so the row's work is handed to InChild
    // instead of running in the loop directly. An ASSERT that fails inside leaves just the lambda.
    InChild([&] {
      if (c.terminalServer) {
        WinplatFakeExport exports[] = {{"_IsTSE_WMICOM_WENX_Printer_Driver", reinterpret_cast<FARPROC>(AnswerYes)}};
        ASSERT_TRUE(WinplatRegisterFakeModule(u"TV07C450.dll", exports, 1));
      }
      DriverContext* context = Light(desk_, c.kind);
      ASSERT_NE(context, nullptr);
      EXPECT_EQ(StoTestNarrow(StoGetSettingsIniPath(context)), c.ini);
      EXPECT_EQ(StoTestNarrow(StoGetSettingsIniPathFromInfo(context, nullptr, nullptr)), c.ini);
      WCHAR path[MAX_PATH];
      // The source folder is dropped and the extension replaced: "C:\p\a.qsd" becomes "a.qsr" in
      // the INI's folder.
      EXPECT_EQ(StoBuildUserPresetFilePath(path, u"C:\\p\\a.qsd", MAX_PATH, context), 1u);
      EXPECT_EQ(StoTestNarrow(path), c.preset);
      // The quality-set copy lives beside the preset copy, where the quality-set loader reads it.
      std::string quality = c.preset;
      // Swaps the last three letters, "qsr" for "qsq", so the expected quality path cannot drift
      // from the preset path of the row.
      quality.replace(quality.size() - 3, 3, "qsq");
      EXPECT_EQ(StoBuildUserQualityFilePath(path, u"C:\\p\\a.qsd", MAX_PATH, context), 1u);
      EXPECT_EQ(StoTestNarrow(path), quality);
      CfgDestroyContext(context, kReleaseDestroy);
    });
  }
}

// The answer for a context depends on the order of calls. Before the settings INI path is asked
// for, it is the profile's folder; afterwards it is the folder that holds the INI.
TEST_F(StoPaths, PerUserFolderStaysTheFolderOfTheSettingsIni) {
  DriverContext* context = Light(desk_);
  WCHAR folder[MAX_PATH];
  EXPECT_EQ(StoGetUserDataFolder(folder, MAX_PATH, context), 19u);
  EXPECT_EQ(StoTestNarrow(folder), "C:\\Users\\User\\_wenx");
  // This look-up is more than a check: it changes what the same call returns next, from 19
  // characters to 8. Moving it would break the expectations around it.
  ASSERT_EQ(StoTestNarrow(StoGetSettingsIniPath(context)), "C:\\_wenx\\TV52D470.ini");
  EXPECT_EQ(StoGetUserDataFolder(folder, MAX_PATH, context), 8u);
  EXPECT_EQ(StoTestNarrow(folder), "C:\\_wenx");
  CfgDestroyContext(context, kReleaseDestroy);

  // The export form: kind 1 the per-user folder, any other the machine folder.
  EXPECT_EQ(StoGetSettingsIniPathForExport(folder, 1, desk_), 1u);
  EXPECT_EQ(StoTestNarrow(folder), "C:\\Users\\User\\_wenx\\TV52D470.ini");
  EXPECT_EQ(StoGetSettingsIniPathForExport(folder, 0, desk_), 1u);
  EXPECT_EQ(StoTestNarrow(folder), "C:\\_wenx\\TV52D470.ini");
}

TEST_F(StoPaths, ServerQueueNamesAreRewrittenFromThePublishedNames) {
  struct Case {
    const char* what;
    const char* osVersion;
    const char16_t* name;
    // The size in characters that the call is told, which may be less than the real buffer.
    // "\\srv\Queue On Server" has 21 characters, so 22 just fits and 21 leaves the old name in
    // place.
    DWORD size;
    bool dropPrinterName;
    const char* expected;
  } const cases[] = {
      {"Vista and later", "10.0.19045", kConnection, 261, false, "\\\\srv\\Queue On Server"},
      {"earlier systems", "5.1.2600", kConnection, 261, false, "\\\\srv\\Q"},
      {"rewrite does not fit", "10.0.19045", kConnection, 21, false, "\\\\srv\\Q"},
      {"rewrite just fits", "10.0.19045", kConnection, 22, false, "\\\\srv\\Queue On Server"},
      {"local name", "10.0.19045", u"Desk", 261, false, "Desk"},
      {"no published printer name", "10.0.19045", kConnection, 261, true, "\\\\srv\\Q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WinplatSetMachineSetting("os_version", c.osVersion));
    // Nothing puts the published name back, so the row that drops it has to stay last.
    if (c.dropPrinterName) DeletePrinterDataExW(connection_, u"DsSpooler", u"printerName");
    WCHAR name[261];
    // The name is rewritten in place. The buffer is filled anew for each row, terminator included,
    // or a row would start from the previous row's result.
    std::char_traits<char16_t>::copy(name, c.name, std::char_traits<char16_t>::length(c.name) + 1);
    StoBuildServerQueueName(connection_, name, c.size);
    EXPECT_EQ(StoTestNarrow(name), c.expected);
  }
}

// A name such as "\\CSR|srv\Q1" loses its "CSR|" mark and gets the published name in place of the
// share name. The plain queue name keeps the connection's own spelling.
TEST_F(StoPaths, ClientSideRenderingQueuesGetTheServerAndPublishedName) {
  DriverContext* context = Light(csr_);
  EXPECT_EQ(StoTestNarrow(StoGetJobCodeQueueName(context)), "\\\\srv\\Printer One");
  EXPECT_EQ(StoTestNarrow(StoGetPlainQueueName(context)), "\\\\CSR|srv\\Q1");
  CfgDestroyContext(context, kReleaseDestroy);

  // Without "printerName" the queue name is the plain one.
  DeletePrinterDataExW(csr_, u"DsSpooler", u"printerName");
  // A new context is built after the value is deleted, so that no name found for the first one can
  // answer.
  context = Light(csr_);
  EXPECT_EQ(StoTestNarrow(StoGetJobCodeQueueName(context)), "\\\\CSR|srv\\Q1");
  CfgDestroyContext(context, kReleaseDestroy);

  // A printer that is no client-side-rendering queue keeps its name; without a record there is none.
  DWORD needed = 0;
  // The first call has no buffer and just reports the size needed; its failure is expected and
  // therefore not checked.
  GetPrinterW(desk_, 2, nullptr, 0, &needed);
  std::vector<BYTE> record(needed);
  ASSERT_TRUE(GetPrinterW(desk_, 2, record.data(), needed, &needed));
  WCHAR name[261] = u"untouched";
  // Success returns the caller's own buffer. "untouched" becoming "Desk" shows that the name was
  // really written from the record and not merely left there.
  EXPECT_EQ(StoGetClientQueueName(desk_, name, 261, reinterpret_cast<PRINTER_INFO_2W*>(record.data())), name);
  EXPECT_EQ(StoTestNarrow(name), "Desk");
  EXPECT_EQ(StoRebuildClientQueueName(nullptr, name, 261, nullptr), nullptr);
}

// Covers the builders that join a folder and a name. Sizes count characters including the
// terminator, and the paired calls pin the exact limit: one size that just fits and one that is a
// character short.
TEST_F(StoPaths, PathBuilders) {
  WCHAR path[MAX_PATH];
  struct Case {
    const char16_t* name;
    const char* expected;
  } const above[] = {
      {u"..\\..\\x", "C:\\x"},
      {u"..\\x", "C:\\Windows\\x"},
      {u"..\\..\\..\\x", ""},  // more levels than the directory has
      {u"x", ""},              // no prefix
      {u".\\x", ""},
  };
  for (const Case& c : above) {
    // Each "..\" in front takes one level off C:\Windows\System32. Two levels leave the drive,
    // giving "C:\x"; a third has nothing left to remove and empties the result.
    StoBuildPathAboveSystemDir(path, MAX_PATH, c.name);
    EXPECT_EQ(StoTestNarrow(path), c.expected) << StoTestNarrow(c.name);
  }
  // "C:\x" is 4 characters and a terminator, so 5 is the least size that works.
  EXPECT_EQ(StoTestNarrow(StoBuildPathAboveSystemDir(path, 5, u"..\\..\\x")), "C:\\x");
  EXPECT_EQ(StoTestNarrow(StoBuildPathAboveSystemDir(path, 4, u"..\\..\\x")), "");

  // Folder, backslash and name, or nothing when the whole does not fit.
  EXPECT_EQ(StoTestNarrow(StoBuildSystemDirPath(path, MAX_PATH, u"a.dll")), "C:\\Windows\\System32\\a.dll");
  // 19 characters of directory, a backslash and 5 of name make 25, so 26 is needed.
  EXPECT_EQ(StoTestNarrow(StoBuildSystemDirPath(path, 26, u"a.dll")), "C:\\Windows\\System32\\a.dll");
  EXPECT_EQ(StoTestNarrow(StoBuildSystemDirPath(path, 25, u"a.dll")), "");
  EXPECT_EQ(StoTestNarrow(StoBuildWindowsDirPath(path, MAX_PATH, u"win.ini")), "C:\\Windows\\win.ini");
  DriverContext* context = Light(desk_);
  EXPECT_EQ(StoTestNarrow(StoBuildWorkFolderPath(path, MAX_PATH, u"TV07C470.ini", context)),
            "C:\\_wenx\\TV07C470.ini");
  // The full path has 21 characters and would need 22.
  EXPECT_EQ(StoTestNarrow(StoBuildWorkFolderPath(path, 21, u"TV07C470.ini", context)), "");

  // The driver directory and a name appended to it; a name that does not fit leaves nothing.
  const std::string directory = "C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
  // The driver directory ends in a backslash, unlike the other folders here, so names are appended
  // to it without a separator.
  EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(context)), directory);
  EXPECT_EQ(StoTestNarrow(StoGetDriverIniPath(context)), directory + "TV52D472.ini");
  EXPECT_EQ(StoTestNarrow(StoBuildDriverFilePath(context, u"ZORJC64.DLL")), directory + "ZORJC64.DLL");
  EXPECT_EQ(StoTestNarrow(StoBuildDriverDirPath(path, MAX_PATH, u"x.dll", desk_)), directory + "x.dll");
  // Directory and name together come to exactly MAX_PATH characters, which leaves no room for the
  // terminator.
  const std::u16string longName(MAX_PATH - directory.size(), u'n');
  EXPECT_EQ(StoTestNarrow(StoBuildDriverDirPath(path, MAX_PATH, longName.c_str(), desk_)), "");
  EXPECT_EQ(StoTestNarrow(StoBuildDriverFilePath(context, longName.c_str())), "");
  CfgDestroyContext(context, kReleaseDestroy);

  // No driver record: the caller's buffer stays, and the directory falls back to the system's.
  std::char_traits<char16_t>::copy(path, u"kept", 5);
  DRIVER_INFO_3W noPath{};
  // Two failures look different to the caller: a path that does not fit empties the buffer, while
  // a missing driver record leaves what was there.
  EXPECT_EQ(StoTestNarrow(StoBuildDriverDirPathFromInfo(path, MAX_PATH, u"x.dll", desk_, &noPath)), "kept");
  EXPECT_EQ(StoTestNarrow(StoBuildDriverDirPath(path, MAX_PATH, u"x.dll", nullptr)), "kept");
  // With no driver path to go by, the directory is a fixed one under the system directory,
  // whatever environment the installed driver belongs to.
  EXPECT_EQ(StoTestNarrow(StoGetDriverDirectoryFromInfo(desk_, path, &noPath)),
            "C:\\Windows\\System32\\spool\\drivers\\w32x86\\2\\");
  EXPECT_EQ(StoTestNarrow(StoGetDriverDirectoryByHandle(nullptr, path)),
            "C:\\Windows\\System32\\spool\\drivers\\w32x86\\2\\");

  // Prefixes of stored paths.
  struct Expansion {
    const char16_t* path;
    DWORD size;
    // 0 covers two cases: an expansion that does not fit, which empties the path, and a path with
    // neither a drive nor a known prefix, which is left as it was.
    DWORD result;
    const char* expected;
  } const expansions[] = {
      {u"C:\\kept.txt", MAX_PATH, 1, "C:\\kept.txt"},
      {u"%SystemDrive%data\\u.txt", MAX_PATH, 1, "C:\\data\\u.txt"},
      {u"%SYSTEMDRIVE%data\\u.txt", 14, 1, "C:\\data\\u.txt"},
      {u"%SYSTEMDRIVE%data\\u.txt", 13, 0, ""},
      {u"%SYSTEMROOT%u.txt", MAX_PATH, 1, "C:\\Windows\\u.txt"},
      {u"u.txt", MAX_PATH, 0, "u.txt"},
  };
  for (const Expansion& e : expansions) {
    // The expansion works in place, so the stored form is copied in first. The prefixes stand
    // directly before the name, and the expansion supplies the backslash between them.
    std::char_traits<char16_t>::copy(path, e.path, std::char_traits<char16_t>::length(e.path) + 1);
    EXPECT_EQ(StoExpandSystemRootPath(path, e.size, nullptr), e.result) << StoTestNarrow(e.path);
    EXPECT_EQ(StoTestNarrow(path), e.expected) << StoTestNarrow(e.path);
  }
}

// A hold keeps the first answer of its context's driver directory for as long as it lives; the
// driver moved to another folder is seen by the next look-up after the hold, and at once by a
// context without one. Two contexts held at once keep an answer each, whichever hold goes first, and
// a context without a work area holds nothing.
TEST_F(StoPaths, ADriverDirectoryHoldKeepsItsAnswerUntilItGoes) {
  const std::string directory = "C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
  // The spooler's record of the driver for this environment. Changing its "Driver" value moves the
  // driver without a new installation.
  const std::u16string driverKey =
      std::u16string(u"SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows x64\\Drivers\\Version-3\\") +
      kDriverName;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, driverKey.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  WCHAR original[MAX_PATH] = {};
  // One character less than the buffer is offered, because registry text may come without a
  // terminator; the zeroed last character then ends it.
  DWORD type = 0, bytes = sizeof(original) - sizeof(WCHAR);
  ASSERT_EQ(RegQueryValueExW(key, u"Driver", nullptr, &type, reinterpret_cast<BYTE*>(original), &bytes), ERROR_SUCCESS);
  // The ASSERT leaves just the lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE. A relative
  // folder in front of the file name, such as "moved\", shows up at the end of the driver
  // directory.
  const auto setDriver = [&](const std::u16string& file) {
    ASSERT_EQ(RegSetValueExW(key, u"Driver", 0, REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                             DWORD((file.size() + 1) * 2)),
              ERROR_SUCCESS);
  };
  // Both contexts are on the same printer. The one without a hold acts as the control that proves
  // the change really took effect.
  DriverContext* held = Light(desk_);
  DriverContext* other = Light(desk_);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(other, nullptr);
  {
    const StoDriverDirectoryHold hold(held);
    const StoDriverDirectoryHold inner(held);  // shares the outer hold's answer
    // This first look-up under the hold settles the answer. It has to come before the driver is
    // moved, or the moved folder would be the one kept.
    EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(held)), directory);
    ASSERT_NO_FATAL_FAILURE(setDriver(std::u16string(u"moved\\") + original));
    // The returned buffer is built anew from the kept answer, whatever a caller appended to it.
    EXPECT_EQ(StoTestNarrow(StoBuildDriverFilePath(held, u"x.dll")), directory + "x.dll");
    EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(held)), directory);
    EXPECT_EQ(StoTestNarrow(StoGetDriverIniPath(held)), directory + "TV52D472.ini");
    EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(other)), directory + "moved\\");
  }
  // Both holds have ended with the block, so the look-up reads the record again.
  EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(held)), directory + "moved\\");
  {
    const StoDriverDirectoryHold hold(held);
    EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(held)), directory + "moved\\");
    // Moved back while the hold is alive; the look-up after the block must see it, which shows
    // that a second hold leaves nothing behind either.
    ASSERT_NO_FATAL_FAILURE(setDriver(original));
  }
  EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(held)), directory);
  {
    // The first context's hold goes before the second's, as holds on the heap may.
    auto first = std::make_unique<StoDriverDirectoryHold>(held);
    EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(held)), directory);
    ASSERT_NO_FATAL_FAILURE(setDriver(std::u16string(u"moved\\") + original));
    // Taken after the move, so this hold settles on "moved\" while the first keeps the original.
    // Different answers make any mix-up between the two contexts visible.
    const auto second = std::make_unique<StoDriverDirectoryHold>(other);
    EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(other)), directory + "moved\\");
    ASSERT_NO_FATAL_FAILURE(setDriver(std::u16string(u"third\\") + original));
    EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(held)), directory);
    EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(other)), directory + "moved\\");
    // Ending the older hold first must neither drop nor replace the younger one's answer: the
    // first context now sees "third\" and the other still has "moved\".
    first.reset();
    EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(held)), directory + "third\\");
    EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(other)), directory + "moved\\");
  }
  EXPECT_EQ(StoTestNarrow(StoGetDriverDirectory(other)), directory + "third\\");
  ASSERT_NO_FATAL_FAILURE(setDriver(original));
  // Value-initialised, so its work area pointer is null. A hold on it, or on no context at all,
  // must do nothing, and the look-up returns null.
  DriverContext bare{};
  {
    const StoDriverDirectoryHold none(&bare);
    const StoDriverDirectoryHold nothing(nullptr);
    EXPECT_EQ(StoGetDriverDirectory(&bare), nullptr);
  }
  RegCloseKey(key);
  CfgDestroyContext(held, kReleaseDestroy);
  CfgDestroyContext(other, kReleaseDestroy);
}

// The resource library name comes from the model description: joined to the driver directory only
// as a bare file name, with the language code before its extension.
TEST(StoResourcePath, OnlyBareFileNamesAreJoined) {
  // The description is read as bytes and kept as text, so each row can put its own library name
  // into an otherwise unchanged model.
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string directory = "C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
  struct Case {
    const char* name;
    const char* expected;  // with the language code "us"
  } const cases[] = {
      {"TV52C424.DLL", "TV52C4us.DLL"},
      {"..\\..\\evil.dll", ""},
      {"C:\\evil.dll", ""},
      {"sub/evil.dll", ""},
      {"..", ""},
      {"x.dll", ""},  // no room for the code before the dot
      {"NODOT", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempMachine machine;
    std::string model = text.str();
    const std::string line = "*UIResDLLName: \"TV52C424.DLL\"";
    // Without this check a changed data file would make the replace below throw on a position that
    // does not exist.
    ASSERT_NE(model.find(line), std::string::npos);
    model.replace(model.find(line), line.size(), "*UIResDLLName: \"" + std::string(c.name) + "\"");
    machine.WriteFile("model/TV52Q179.WXD", model);
    std::string error;
    wenxsetup::DriverDefinition driver{kDriverName, winplat_testing::BuildLibDir(), machine.root() + "/model/TV52Q179.WXD",
                                 {}};
    ASSERT_EQ(wenxsetup::SetupMachine(machine.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED},
                                      &error),
              1)
        << error;
    HANDLE desk = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &desk, nullptr));
    // Passes 0 where Light passes 4, since the library name comes from the model description.
    DriverContext* context = CfgBuildContext(desk, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
    ASSERT_NE(context, nullptr);
    // The language is set explicitly because its code becomes part of the expected file name.
    CfgSetSettingValue(context, kSetLanguageID, CfgFindLanguageByCode(u"us"));
    const std::string expected = c.expected[0] != 0 ? directory + c.expected : "";
    EXPECT_EQ(StoTestNarrow(StoGetResourceDllPath(context)), expected);
    EXPECT_EQ(StoIsJapaneseResource(context), 0u);
    // Rows without a resource path have no library to judge, so the Japanese check is made just
    // where one is expected.
    if (c.expected[0] != 0) {
      CfgSetSettingValue(context, kSetLanguageID, CfgFindLanguageByCode(u"jp"));
      EXPECT_EQ(StoIsJapaneseResource(context), 1u);
    }
    CfgDestroyContext(context, kReleaseDestroy);
    ClosePrinter(desk);
    MdlFreeDescriptionCache();  // the next machine's description has the same path
  }
}

// Context creation on a connection: the work area holds the model key, the rewritten queue name
// and the language code, and a released context is found again by that queue name.
TEST_F(StoPaths, ContextOnAConnectionIsFiledAndFoundByItsRewrittenQueueName) {
  // The two letters before the extension, "fr", are where the context's language code comes from.
  // sizeof counts bytes with the terminator, as the printer data call expects.
  const char16_t help[] = u"C:\\help\\TV52C4fr.chm";
  ASSERT_EQ(SetPrinterDataW(connection_, const_cast<LPWSTR>(u"HelpFileName"), REG_SZ,
                            reinterpret_cast<LPBYTE>(const_cast<char16_t*>(help)), sizeof(help)),
            DWORD(ERROR_SUCCESS));
  // Holds the clock still until the end, so the cached context's age does not depend on how fast
  // the test runs.
  WinplatSetClock(100000);
  DriverContext* context = CfgBuildContext(connection_, nullptr, nullptr, 0, kKindPropertySheets, 0, nullptr, nullptr);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(StoTestNarrow(context->workArea->modelKey), StoTestNarrow(kDriverName));
  EXPECT_EQ(StoTestNarrow(context->workArea->queueName), "\\\\srv\\Queue On Server");
  // The name as the connection gives it is kept beside the rewritten one; the settings section
  // uses the rewritten one.
  EXPECT_EQ(StoTestNarrow(context->workArea->rawPrinterName), "\\\\srv\\Q");
  EXPECT_EQ(StoTestNarrow(context->workArea->languageCode), "fr");
  EXPECT_EQ(StoTestNarrow(StoGetSettingsSectionCached(context)), "\\\\srv\\Queue On Server");

  // Released and not destroyed: the context goes into the cache, and the next build for the same
  // connection must return this very pointer.
  CfgReleaseContext(context);
  ASSERT_EQ(CfgCountCachedContexts(2), 1u);
  EXPECT_EQ(CfgBuildContext(connection_, nullptr, nullptr, 0, kKindPropertySheets, 0, nullptr, nullptr), context);
  // Put back before the other queue's build, so that the cached context is free to be picked. The
  // different pointer below is then due to the queue name, not to the context being in use.
  CfgReleaseContext(context);
  // Another queue of the same server is not that context.
  DriverContext* other = CfgBuildContext(csr_, nullptr, nullptr, 0, kKindPropertySheets, 0, nullptr, nullptr);
  EXPECT_NE(other, context);
  CfgDestroyContext(other, kReleaseDestroy);
  WinplatReleaseClock();
}

}  // namespace
