// The user-information file (which file, which section, which function keys count) and the
// user-code memory (a new file, a printer that only has the machine's last code, a printer with its
// own code, print-server connections and the build switch).
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "core/printer_services.h"
#include "core/settings_store.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/user_info.h"
#include "store_printer_test_support.h"
#include "winplat/host.h"
#include "winplat/spooler_host.h"

namespace {

using StoUserInfoTest = StoPrinterTest;

// The special functions of this build's options 7, 8 and 11, and one whose option is clear.
constexpr DWORD kSpecial1 = 1169, kSpecial8 = 1176, kSpecial9 = 1177, kSpecial12 = 1180;

// A user-information file whose section `section` switches functions 1, 8, 9 and 12 on.
std::string UserInfoFile(const std::string& sectionName, const std::string& section) {
  // The section kind and the section that holds the functions are set apart, so a case can pair an
  // unknown kind such as "Nobody" with a section that does exist. With "user" and "alice" the text
  // has SectionName=user and then [alice] with the four function lines.
  return "[Common]\r\nSectionName=" + sectionName + "\r\n[" + section +
         "]\r\nFunction1=9\r\nFunction8=3\r\nFunction9=4\r\nFunction12=5\r\n";
}

TEST_F(StoUserInfoTest, TheUserInformationFileAndItsSection) {
  // The "user" kind looks for a section named after the logged-on user, so the name has to match
  // the [alice] section of the first case.
  ASSERT_TRUE(WinplatSetMachineSetting("user_name", "alice"));
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  const std::u16string driverIni = StoGetDriverIniPath(c);
  const std::string model = StoTestNarrow(StoGetModelName(c));
  ASSERT_FALSE(driverIni.empty());
  struct Case {
    const WCHAR* fileValue;  // "UserInfomationFile" of the printer (null: absent)
    const char* hostFile;    // where the file lies under the machine root
    std::string sectionName;
    std::string section;
    bool read;
  };
  // In the refused cases the file is still written, with its functions under a section that
  // exists. The zeros expected there come from the unknown kind, the relative path or the absent
  // entry, not from an empty file.
  const Case cases[] = {
      {u"C:\\info\\ui.ini", "C/info/ui.ini", "user", "alice", true},  // any case
      {u"C:\\info\\ui.ini", "C/info/ui.ini", "PRINTER", "Desk", true},
      {u"C:\\info\\ui.ini", "C/info/ui.ini", "Driver", model, true},
      {u"C:\\info\\ui.ini", "C/info/ui.ini", "Nobody", "Desk", false},   // unknown section kind
      {u"%SYSTEMROOT%\\ui.ini", "C/Windows/ui.ini", "Printer", "Desk", true},
      {u"ui.ini", "C/Windows/System32/ui.ini", "Printer", "Desk", false},  // relative: refused
      {nullptr, "C/info/ui.ini", "Printer", "Desk", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.hostFile) + " " + k.sectionName);
    machine_.WriteFile(k.hostFile, UserInfoFile(k.sectionName, k.section));
    WriteIni(driverIni, u"Desk", u"UserInfomationFile", k.fileValue);
    // Fills ids 1169 to 1184 with 77, which no case expects. A 0 afterwards therefore shows that
    // the load cleared the setting, and a 3, 4 or 5 that it came from the file.
    for (DWORD id = kSpecial1; id <= 1184; ++id) CfgSetSettingValue(c, id, 77);
    StoLoadUserInformationFlags(c);
    // The file does give Function1=9, yet 0 is expected even in the cases where the file is read.
    EXPECT_EQ(CfgGetSettingValue(c, kSpecial1), 0u);  // its build option is clear
    // The id is 1168 plus the function number: Function8=3 arrives in 1176.
    EXPECT_EQ(CfgGetSettingValue(c, kSpecial8), k.read ? 3u : 0u);
    EXPECT_EQ(CfgGetSettingValue(c, kSpecial9), k.read ? 4u : 0u);
    EXPECT_EQ(CfgGetSettingValue(c, kSpecial12), k.read ? 5u : 0u);
    // Emptied so that functions left at this path cannot answer for a later case.
    machine_.WriteFile(k.hostFile, "");
  }

  // A context being built reads them with the rest of the printer's settings.
  machine_.WriteFile("C/info/ui.ini", UserInfoFile("User", "alice"));
  // The last case above left the printer without this entry, so it is written again before the new
  // context is built.
  WriteIni(driverIni, u"Desk", u"UserInfomationFile", u"C:\\info\\ui.ini");
  EXPECT_EQ(CfgGetSettingValue(BuildAdmin(), kSpecial9), 4u);
}

TEST_F(StoUserInfoTest, TheUserCodeMemory) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  WCHAR path[MAX_PATH] = {};
  StoBuildWorkFolderPath(path, MAX_PATH, kIniFirstRunFile, c);
  ASSERT_NE(path[0], 0);
  // WriteFile takes paths relative to the machine root, so the root and the separator after it are
  // cut off.
  const std::string hostFile = machine_.Host(path).substr(machine_.root().size() + 1);
  struct Case {
    const char* what;
    const char* file;  // null: no file
    DWORD flag;
    const char* code;
    DWORD fixed;
    const char* storedFlag;  // "UserCode" and "UserCodeString" of the printer afterwards
    const char* storedCode;
  };
  // An empty UserCode= line counts as no code of its own: the last case falls back to the
  // machine's 42, just as the second falls back to 1234.
  const Case cases[] = {
      {"no file", nullptr, 0, "", 0, "0", ""},
      {"only the machine's last code", "[TAVEN UserCode]\r\nMRUUserCode=1234\r\n", 0, "1234", 0, "0", "1234"},
      {"the printer's own code", "[TAVEN UserCode]\r\nMRUUserCode=1234\r\n[Desk]\r\nUserCode=1\r\n"
                                 "UserCodeString=5678\r\nUserCodeFIX=1\r\n",
       1, "5678", 1, "1", "5678"},
      {"an empty own code", "[TAVEN UserCode]\r\nMRUUserCode=42\r\n[Desk]\r\nUserCode=\r\n", 0, "42", 0, "0", "42"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The load leaves a file behind, so each case starts by removing the one of the case before.
    DeleteFileW(path);
    if (k.file != nullptr) machine_.WriteFile(hostFile, k.file);
    // Stale values that no case expects: a load that skipped the flag or the code would leave 9 or
    // "old" behind.
    CfgSetSettingValue(c, 10002, 9);
    CfgSetSettingText(c, CfgFindSettingItem(c, 10003), u"old");
    CfgSetUserCodeFix(c, 0);
    EXPECT_EQ(StoLoadUserCodeMemory(c), 1u);
    EXPECT_EQ(CfgGetSettingValue(c, 10002), k.flag);
    EXPECT_EQ(Text(c, 10003), k.code);
    // The code goes to two text settings, 10003 and 10273, and both must agree.
    EXPECT_EQ(Text(c, 10273), k.code);
    EXPECT_EQ(CfgGetSettingValue(c, 715), k.fixed);  // xdmUserCodeFIX
    // The load also writes back: a printer that had no entries gets UserCode=0 and the code it
    // took over, for example 1234.
    EXPECT_EQ(ReadIni(path, u"Desk", u"UserCode"), k.storedFlag);
    EXPECT_EQ(ReadIni(path, u"Desk", u"UserCodeString"), k.storedCode);
    // Holds for the case without a file too, where the load itself has to create the entry.
    EXPECT_NE(ReadIni(path, kIniSectionUserCodeMemory, u"MRUUserCode"), "<missing>");
  }
}

TEST_F(StoUserInfoTest, AServerConnectionWithServerLoggingKeepsItsSettings) {
  ASSERT_TRUE(WinplatAddPrinterConnection(u"\\\\srv\\Desk", u"TAVEN ostira QT K3600 WENX", nullptr));
  HANDLE connection = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"\\\\srv\\Desk"), &connection, nullptr));
  DriverContext* c = Build(connection);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(CfgIsServerPrinter(c));
  WCHAR path[MAX_PATH] = {};
  StoBuildWorkFolderPath(path, MAX_PATH, kIniFirstRunFile, c);
  ASSERT_NE(path[0], 0);
  // The folder is made first, so that a missing folder cannot be the reason why the file is absent
  // below.
  CreateDirectoryW(std::u16string(path, std::u16string(path).rfind(u'\\')).c_str(), nullptr);

  // Both calls answer 1, so only the file tells them apart: with 10001 set the load is skipped and
  // no file appears, with 10001 clear it runs and creates one.
  CfgSetSettingValue(c, 10001, 1);
  EXPECT_EQ(StoLoadUserCodeMemoryIfLocal(c), 1u);
  EXPECT_FALSE(StoFileExists(path));
  CfgSetSettingValue(c, 10001, 0);
  EXPECT_EQ(StoLoadUserCodeMemoryIfLocal(c), 1u);
  EXPECT_TRUE(StoFileExists(path));
  // The context was built from this connection, so it is destroyed before the handle is closed,
  // and it leaves the fixture's list because it no longer exists.
  CfgDestroyContext(c, kReleaseDestroy);
  contexts_.pop_back();
  ClosePrinter(connection);
}

TEST_F(StoUserInfoTest, TheUserCodeMemoryIsSwitchedOffInThisBuild) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  WCHAR path[MAX_PATH] = {};
  StoBuildWorkFolderPath(path, MAX_PATH, kIniFirstRunFile, c);
  // A load without a file would turn this 1 into 0, as the "no file" case above shows, so a 1 that
  // stays means that no load ran, although the call answers 1.
  CfgSetSettingValue(c, 10002, 1);
  EXPECT_EQ(StoLoadUserCodeMemoryIfEnabled(c), 1u);
  EXPECT_EQ(CfgGetSettingValue(c, 10002), 1u);
  EXPECT_FALSE(StoFileExists(path));
  EXPECT_FALSE(StoIsCustomMediaListInUse(c));
}

}  // namespace
