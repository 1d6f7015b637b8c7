// Clean-up of client-side rendering queues: the section scan of settings files, the file rewrite,
// the job-code registry values and the clean-up that the printer events run.
#include <windows.h>
#include <wingdi.h>
#include <winspool.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install/client_queues.h"
#include "install_machine_fixture.h"
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

using winplat_testing::TempMachine;

std::string Scan(const std::string& text) {
  std::string out(text.size(), '\0');
  out.resize(InstScanClientQueueSections(text.data(), text.size(), out.data()));
  return out;
}

TEST(ClientQueueScanTest, KeepsOrdinarySectionsAndDropsClientQueueOnes) {
  const std::string sjisTrail = "\x83\x5B";  // a katakana whose trail byte is '['
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"text before the first section and an ordinary section stay",
       "; head\r\n[COMMON]\r\nA=1\r\n[\\\\CSR|srv\\q1]\r\nB=2\r\n[Desk]\r\nC=3\r\n",
       "; head\r\n[COMMON]\r\nA=1\r\n[Desk]\r\nC=3\r\n"},
      {"a client-queue section at the end goes with everything after it", "[Desk]\r\nC=3\r\n[\\\\CSR|srv\\q]\r\nB=2",
       "[Desk]\r\nC=3\r\n"},
      {"a '[' inside a removed value ends the removal", "[\\\\CSR|srv\\q]\r\nB=x[y\r\n[Desk]\r\n",
       "[y\r\n[Desk]\r\n"},
      {"a Shift-JIS trail byte '[' in a kept section starts nothing",
       "[Desk]\r\nN=" + sjisTrail + "\\\\CSR|x\r\n[\\\\CSR|s\\q]\r\nB=1\r\n",
       "[Desk]\r\nN=" + sjisTrail + "\\\\CSR|x\r\n"},
      {"a lead byte in a removed section skips its trail byte '['",
       "[\\\\CSR|s\\q]\r\nN=" + sjisTrail + "\r\n[Desk]\r\n", "[Desk]\r\n"},
      {"the prefix is compared byte for byte", "[\\\\csr|srv\\q]\r\nB=2\r\n", "[\\\\csr|srv\\q]\r\nB=2\r\n"},
      {"a prefix cut short by the end is kept", "[\\\\CSR", "[\\\\CSR"},
      {"a lead byte at the very end is kept alone", "[Desk]\x83", "[Desk]\x83"},
      {"an empty file", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Scan(c.in), c.out);
  }
}

// A settings INI in the machine's temporary folder.
class ClientQueueFileTest : public ::testing::Test {
 protected:
  static constexpr char16_t kIni[] = u"C:\\Windows\\Temp\\TV07C471.ini";
  void Put(const std::string& text) { machine_.WriteFile("C/Windows/Temp/TV07C471.ini", text); }
  std::string Read() const { return machine_.ReadFile("C/Windows/Temp/TV07C471.ini"); }
  TempMachine machine_;
};

TEST_F(ClientQueueFileTest, RewritesOnlyWhenASectionWasRemoved) {
  Put("[COMMON]\r\nA=1\r\n[\\\\CSR|srv\\q]\r\nB=2\r\n[Desk]\r\nC=3\r\n");
  EXPECT_EQ(InstRemoveClientQueueSectionsFromFile(kIni), 1u);
  EXPECT_EQ(Read(), "[COMMON]\r\nA=1\r\n[Desk]\r\nC=3\r\n");
  // Nothing left to remove: the file is read and written to no more.
  WinplatFailFileWriteAt(1, ERROR_DISK_FULL);
  EXPECT_EQ(InstRemoveClientQueueSectionsFromFile(kIni), 1u);
  WinplatFailFileWriteAt(0, 0);
  EXPECT_EQ(InstRemoveClientQueueSectionsFromFile(u"C:\\Windows\\Temp\\missing.ini"), 0u);
}

TEST_F(ClientQueueFileTest, FailedWriteLeavesTheOriginalIntact) {
  const std::string original = "[COMMON]\r\nA=1\r\n[\\\\CSR|srv\\q]\r\nB=2\r\n[Desk]\r\nC=3\r\n";
  Put(original);
  WinplatFailFileWriteAt(1, ERROR_DISK_FULL);
  EXPECT_EQ(InstRemoveClientQueueSectionsFromFile(kIni), 0u);
  WinplatFailFileWriteAt(0, 0);
  EXPECT_EQ(Read(), original);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(u"C:\\Windows\\Temp\\*.tmp", &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "the temporary file is removed";
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

// The owner and access list of a file as stored; empty when they cannot be read.
std::vector<BYTE> OwnerAndList(const char16_t* path) {
  constexpr SECURITY_INFORMATION kParts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD needed = 0;
  GetFileSecurityW(path, kParts, nullptr, 0, &needed);
  std::vector<BYTE> bytes(needed);
  if (needed == 0 || !GetFileSecurityW(path, kParts, bytes.data(), needed, &needed)) return {};
  return bytes;
}

// The machine settings INI is shared by every user: it is secured on its own (owned by the
// Administrators, every user may read and write it but not delete it). An administrator's rewrite
// keeps that; a plain user, who may not replace the file, leaves it as it is.
TEST_F(ClientQueueFileTest, TheRewriteKeepsTheOwnerAndAccessList) {
  const std::string original = "[COMMON]\r\nA=1\r\n[\\\\CSR|srv\\q]\r\nB=2\r\n[Desk]\r\nC=3\r\n";
  Put(original);
  PSECURITY_DESCRIPTOR secured = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(u"O:BAD:P(A;;FA;;;BA)(A;;0x12019f;;;WD)", 1,
                                                                   &secured, nullptr));
  ASSERT_TRUE(SetFileSecurityW(kIni, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, secured));
  LocalFree(secured);
  const std::vector<BYTE> descriptor = OwnerAndList(kIni);
  ASSERT_FALSE(descriptor.empty());

  EXPECT_EQ(InstRemoveClientQueueSectionsFromFile(kIni), 1u);
  EXPECT_EQ(Read(), "[COMMON]\r\nA=1\r\n[Desk]\r\nC=3\r\n");
  EXPECT_EQ(OwnerAndList(kIni), descriptor);

  ASSERT_TRUE(WritePrivateProfileStringW(u"\\\\CSR|srv\\q", u"B", u"2", kIni));
  const std::string again = Read();
  WinplatSetMachineSetting("administrator", "0");
  EXPECT_EQ(InstRemoveClientQueueSectionsFromFile(kIni), 0u);
  WinplatSetMachineSetting("administrator", "1");
  EXPECT_EQ(Read(), again);
  EXPECT_EQ(OwnerAndList(kIni), descriptor);
}

TEST_F(ClientQueueFileTest, FileAboveTheCapIsLeftAlone) {
  std::string big = "[\\\\CSR|srv\\q]\r\n";
  big.resize(kInstClientQueueFileCapBytes + 1, 'x');
  Put(big);
  EXPECT_EQ(InstRemoveClientQueueSectionsFromFile(kIni), 0u);
  EXPECT_EQ(Read().size(), big.size());
}

// Writes the DWORD 1 under `key` of `root`, creating the key.
void SetValue(HKEY root, const char16_t* key, const char16_t* name) {
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
  const DWORD one = 1;
  ASSERT_EQ(RegSetValueExW(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one), ERROR_SUCCESS);
  RegCloseKey(k);
}

bool HasValue(HKEY root, const char16_t* key, const char16_t* name) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) return false;
  const bool has = RegQueryValueExW(k, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(k);
  return has;
}

// Job-code values of the user and the machine.
class ClientQueueRegistryTest : public ::testing::Test {
 protected:
  TempMachine machine_;
};

constexpr char16_t kUserIdKey[] = u"SOFTWARE\\TAVEN\\JOBCODE\\JCUserID";
constexpr char16_t kPdlKey[] = u"SOFTWARE\\TAVEN\\JOBCODE\\JCDriverPDL";
// The first key of each list: the list operations stop at the first key that does not exist.
constexpr char16_t kBillingKey[] = u"SOFTWARE\\TAVEN\\JOBCODE\\JCBillingCode";
constexpr char16_t kLanguageKey[] = u"SOFTWARE\\TAVEN\\JOBCODE\\JCDriverLanguage";

TEST_F(ClientQueueRegistryTest, DeletesPrefixedValuesByteForByte) {
  SetValue(HKEY_CURRENT_USER, kUserIdKey, u"\\\\CSR|srv\\q1");
  SetValue(HKEY_CURRENT_USER, kUserIdKey, u"\\\\csr|srv\\q3");
  SetValue(HKEY_CURRENT_USER, kUserIdKey, u"\\\\CSR|srv\\q2");
  SetValue(HKEY_CURRENT_USER, kUserIdKey, u"Desk");
  EXPECT_EQ(InstDeleteClientQueueValues(kUserIdKey, HKEY_CURRENT_USER), 1u);
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, kUserIdKey, u"\\\\CSR|srv\\q1"));
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, kUserIdKey, u"\\\\CSR|srv\\q2"));
  // Registry names ignore case, so the lower-case one is a name of its own.
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, kUserIdKey, u"\\\\csr|srv\\q3"));
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, kUserIdKey, u"Desk"));
  EXPECT_EQ(InstDeleteClientQueueValues(u"SOFTWARE\\TAVEN\\JOBCODE\\Missing", HKEY_CURRENT_USER), 0u);
}

TEST_F(ClientQueueRegistryTest, PrinterValuesGoUnderBothRoots) {
  SetValue(HKEY_CURRENT_USER, kUserIdKey, u"\\\\CSR|srv\\q");
  SetValue(HKEY_LOCAL_MACHINE, kPdlKey, u"\\\\CSR|srv\\q");
  SetValue(HKEY_LOCAL_MACHINE, kPdlKey, u"Desk");
  WCHAR name[] = u"\\\\CSR|srv\\q";
  PRINTER_INFO_2W info{};
  info.pPrinterName = name;
  EXPECT_EQ(InstPurgeQueueJobCodeValues(nullptr, &info), 0u);
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, kUserIdKey, name));
  EXPECT_FALSE(HasValue(HKEY_LOCAL_MACHINE, kPdlKey, name));
  EXPECT_TRUE(HasValue(HKEY_LOCAL_MACHINE, kPdlKey, u"Desk"));
  EXPECT_TRUE(InstIsClientRenderingQueue(nullptr, &info));
  WCHAR lower[] = u"\\\\csr|srv\\q";
  info.pPrinterName = lower;
  EXPECT_TRUE(InstIsClientRenderingQueue(nullptr, &info)) << "printer names compare without case";
  EXPECT_EQ(InstPurgeQueueJobCodeValues(nullptr, nullptr), 1u);
}

// The clean-up types as the printer events run them on an installed machine.
class ClientQueueEventsTest : public InstallMachineTest {
 protected:
  static constexpr char16_t kBatchIni[] = u"C:\\Windows\\System32\\WENX.ini";
  void PutBatch(const std::string& text) { machine_.WriteFile("C/Windows/System32/WENX.ini", text); }
  std::string ReadBatch() const { return machine_.ReadFile("C/Windows/System32/WENX.ini"); }
};

// INITIALIZE (type 0) cleans the batch INI and the machine's job-code values, not the user's.
TEST_F(ClientQueueEventsTest, InitializeCleansBatchIniAndMachineValues) {
  PutBatch("[\\\\CSR|srv\\q]\r\nDefaultQst=x\r\n[Other]\r\nDefaultQst=*\r\n");
  SetValue(HKEY_LOCAL_MACHINE, kLanguageKey, u"\\\\CSR|srv\\q");
  SetValue(HKEY_CURRENT_USER, kBillingKey, u"\\\\CSR|srv\\q");
  ASSERT_EQ(AddPrinter(), 1);
  EXPECT_EQ(ReadBatch().find("CSR"), std::string::npos);
  EXPECT_EQ(ReadBatch().rfind("[Other]\r\nDefaultQst=*\r\n", 0), 0u);
  EXPECT_FALSE(HasValue(HKEY_LOCAL_MACHINE, kLanguageKey, u"\\\\CSR|srv\\q"));
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, kBillingKey, u"\\\\CSR|srv\\q"));
}

// ADD_CONNECTION (type 1) cleans both sets of job-code values but leaves the batch INI.
TEST_F(ClientQueueEventsTest, AddConnectionCleansBothValueSets) {
  const std::string batch = "[\\\\CSR|srv\\q]\r\nDefaultQst=x\r\n";
  PutBatch(batch);
  SetValue(HKEY_LOCAL_MACHINE, kLanguageKey, u"\\\\CSR|srv\\q");
  SetValue(HKEY_CURRENT_USER, kBillingKey, u"\\\\CSR|srv\\q");
  ASSERT_EQ(AddConnection(u"\\\\server\\queue"), 1);
  EXPECT_EQ(ReadBatch().rfind(batch, 0), 0u);
  EXPECT_FALSE(HasValue(HKEY_LOCAL_MACHINE, kLanguageKey, u"\\\\CSR|srv\\q"));
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, kBillingKey, u"\\\\CSR|srv\\q"));
}

// A second install of the driver upgrades its printers (type 2): the batch INI and both sets of
// job-code values lose what names a client-side rendering queue.
TEST_F(ClientQueueEventsTest, DriverUpgradeCleansBatchIniAndBothValueSets) {
  ASSERT_EQ(AddPrinter(), 1);
  PutBatch("[\\\\CSR|srv\\q]\r\nDefaultQst=x\r\n[Other]\r\nDefaultQst=*\r\n");
  SetValue(HKEY_LOCAL_MACHINE, kLanguageKey, u"\\\\CSR|srv\\q");
  SetValue(HKEY_CURRENT_USER, kBillingKey, u"\\\\CSR|srv\\q");
  ASSERT_EQ(InstallDriverAgain(), 1);
  EXPECT_EQ(ReadBatch().find("CSR"), std::string::npos);
  EXPECT_EQ(ReadBatch().rfind("[Other]\r\nDefaultQst=*\r\n", 0), 0u);
  EXPECT_FALSE(HasValue(HKEY_LOCAL_MACHINE, kLanguageKey, u"\\\\CSR|srv\\q"));
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, kBillingKey, u"\\\\CSR|srv\\q"));
}

// A conversion (DrvConvertDevMode) for a printer whose directory-service name cannot be read runs
// the full clean-up (type 3): the batch INI, the first-run INI of the work folder and both sets of
// job-code values. For a printer that publishes its name the conversion leaves them all.
TEST_F(ClientQueueEventsTest, ConversionWithoutAPublishedNameCleansEverything) {
  const std::string csr = "[\\\\CSR|srv\\q]\r\nDefaultQst=x\r\n";
  const std::string other = "[Other]\r\nDefaultQst=*\r\n";
  const std::string firstRun = "C/_wenx/TV07C470.ini";
  const struct {
    const char16_t* printer;
    bool published;
  } cases[] = {{u"Bare", false}, {u"Desk", true}};
  for (const auto& c : cases) {
    ASSERT_EQ(AddPrinter(c.printer), 1);
    if (c.published) continue;
    HANDLE printer = OpenAdmin(c.printer);
    ASSERT_NE(printer, nullptr);
    ASSERT_EQ(DeletePrinterDataExW(printer, u"DsSpooler", u"printerName"), DWORD(ERROR_SUCCESS));
    ClosePrinter(printer);
  }
  InstalledUiModule module;
  ASSERT_NO_FATAL_FAILURE(module.Load());
  using ConvertFn = BOOL(WINAPI*)(LPWSTR, PDEVMODEW, PDEVMODEW, PLONG, DWORD);
  auto convert = module.Fn<ConvertFn>("DrvConvertDevMode");
  ASSERT_NE(convert, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(install_fixture::Narrow(c.printer));
    PutBatch(csr + other);
    machine_.WriteFile(firstRun, other + csr);
    SetValue(HKEY_LOCAL_MACHINE, kLanguageKey, u"\\\\CSR|srv\\q");
    SetValue(HKEY_CURRENT_USER, kBillingKey, u"\\\\CSR|srv\\q");
    alignas(8) BYTE devmode[1236] = {};
    LONG size = sizeof devmode;
    EXPECT_TRUE(convert(const_cast<LPWSTR>(c.printer), nullptr, reinterpret_cast<DEVMODEW*>(devmode), &size,
                        CDM_DRIVER_DEFAULT));
    EXPECT_EQ(ReadBatch(), c.published ? csr + other : other);
    EXPECT_EQ(machine_.ReadFile(firstRun), c.published ? other + csr : other);
    EXPECT_EQ(HasValue(HKEY_LOCAL_MACHINE, kLanguageKey, u"\\\\CSR|srv\\q"), c.published);
    EXPECT_EQ(HasValue(HKEY_CURRENT_USER, kBillingKey, u"\\\\CSR|srv\\q"), c.published);
  }
  module.Free();
}

// After an export called for a client-side rendering queue, the job-code values named after it are
// gone (type 5, or type 4 when its published name cannot be read) and those of other queues stay.
TEST_F(ClientQueueEventsTest, ExportForClientQueueDropsItsJobCodeValues) {
  const std::u16string queue = u"\\\\CSR|srv\\Q1";
  ASSERT_EQ(AddConnection(queue), 1);
  SetValue(HKEY_CURRENT_USER, kBillingKey, queue.c_str());
  SetValue(HKEY_CURRENT_USER, kBillingKey, u"Desk");
  InstalledUiModule module;
  ASSERT_NO_FATAL_FAILURE(module.Load());
  using CapabilitiesFn = DWORD(WINAPI*)(HANDLE, PWSTR, DWORD, PVOID, PDEVMODEW);
  auto caps = module.Fn<CapabilitiesFn>("DrvDeviceCapabilities");
  ASSERT_NE(caps, nullptr);
  HANDLE printer = OpenAdmin(queue);
  ASSERT_NE(printer, nullptr);
  std::u16string name = queue;
  caps(printer, name.data(), DC_FIELDS, nullptr, nullptr);
  ClosePrinter(printer);
  module.Free();
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, kBillingKey, queue.c_str()));
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, kBillingKey, u"Desk"));
}

}  // namespace
