// The set-up tool: a fresh machine with the driver installed, printers added, listed and removed,
// and seen from other processes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "setup.h"
#include <wingdi.h>
#include <winspool.h>
#include "temp_machine.h"
#include "winplat/host.h"

namespace {

using winplat_testing::TempMachine;

const std::string kModel = std::string(WENX_SOURCE_DIR) + "/host/setup/tests/data/model.txt";
const std::string kDriverDir = "C/Windows/System32/spool/drivers/x64/3/";

// Runs the wenxsetup command in a child process on the machine's root (or, with `root` false, with
// neither --root nor WINPLAT_ROOT); returns its exit status, its output in *out and *err.
int RunTool(const TempMachine& m, std::vector<std::string> args, std::string* out = nullptr,
            std::string* err = nullptr, bool root = true) {
  std::string tool = std::string(WENX_BINARY_DIR) + "/bin/wenxsetup";
  std::string outPath = m.root() + "/tool-output.txt", errPath = m.root() + "/tool-errors.txt";
  // The stand-in model names no language library: its machines leave the interface's libraries out.
  if (!args.empty() && args[0] == "machine" && std::find(args.begin(), args.end(), kModel) != args.end())
    args.push_back("--no-ui-resources");
  if (root) args.insert(args.begin(), {"--root", m.root()});
  args.insert(args.begin(), tool);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) dup2(fd, 1);
    fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) dup2(fd, 2);
    if (!root) unsetenv("WINPLAT_ROOT");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(tool.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  auto slurp = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  if (out) *out = slurp(outPath);
  if (err) *err = slurp(errPath);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_EQ(wenxsetup::SetupCreateMachine(machine_.root(), &error), 1) << error;
    wenxsetup::DriverDefinition desc{u"Test Model Driver", winplat_testing::BuildLibDir(), kModel, {}};
    ASSERT_EQ(wenxsetup::SetupInstallDriver(desc, &error), 1) << error;
  }
  TempMachine machine_;
};

TEST_F(Setup, InstallsTheDriverFilesUnderTheirDllNames) {
  for (const char* f : {"TV52D400.DLL", "TV52D430.DLL", "TV52D440.DLL"}) {
    std::string bytes = machine_.ReadFile(kDriverDir + f);
    ASSERT_GE(bytes.size(), 4u) << f;
    EXPECT_EQ(bytes.substr(0, 4), "\x7f" "ELF") << f;  // the loader opens shared objects under DLL names
  }
  std::ifstream in(kModel);
  std::stringstream model;
  model << in.rdbuf();
  EXPECT_EQ(machine_.ReadFile(kDriverDir + "model.txt"), model.str());
  std::string error;
  ASSERT_EQ(wenxsetup::SetupAddPrinter({u"Desk", u"LPT1:", u"Test Model Driver", PRINTER_ATTRIBUTE_QUEUED}, &error), 1)
      << error;
  HANDLE h = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &h, nullptr));
  DWORD need = 0;
  GetPrinterDriverW(h, nullptr, 3, nullptr, 0, &need);
  std::vector<BYTE> buf(need);
  ASSERT_TRUE(GetPrinterDriverW(h, nullptr, 3, buf.data(), need, &need));
  auto* d = reinterpret_cast<DRIVER_INFO_3W*>(buf.data());
  const std::u16string dir = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
  EXPECT_EQ(std::u16string(d->pDriverPath), dir + u"TV52D400.DLL");
  EXPECT_EQ(std::u16string(d->pConfigFile), dir + u"TV52D430.DLL");
  EXPECT_EQ(std::u16string(d->pDataFile), dir + u"model.txt");
  EXPECT_EQ(std::u16string(d->pDependentFiles), dir + u"TV52D440.DLL");
  ClosePrinter(h);
}

TEST_F(Setup, RefusesMissingInputs) {
  std::string error;
  wenxsetup::DriverDefinition noLibs{u"Other", machine_.root() + "/nowhere", kModel, {}};
  EXPECT_EQ(wenxsetup::SetupInstallDriver(noLibs, &error), 0);
  EXPECT_NE(error.find("TV52D400.so"), std::string::npos) << error;
  EXPECT_EQ(wenxsetup::SetupAddPrinter({u"P", u"LPT1:", u"No Such Driver", 0}, &error), 0);
  EXPECT_NE(error.find("ERROR_UNKNOWN_PRINTER_DRIVER (1797): no driver of that name is installed"), std::string::npos)
      << error;
  EXPECT_EQ(wenxsetup::SetupRemovePrinter(u"P", &error), 0);
  EXPECT_NE(error.find("ERROR_INVALID_PRINTER_NAME (1801): no printer of that name exists"), std::string::npos)
      << error;
  EXPECT_EQ(RunTool(machine_, {"add-printer", "--printer", "X"}), 2);  // usage
}

TEST(SetupMachineSettings, AdministratorFactMustBeZeroOrOne) {
  struct Case {
    const char* value;  // null: not set
    int accepted;
  } cases[] = {{nullptr, 1}, {"0", 1}, {"1", 1}, {"2", 0}, {"-1", 0}, {"yes", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    TempMachine m;
    if (c.value) m.WriteFile("machine.conf", std::string("administrator=") + c.value + "\n");
    std::string error;
    EXPECT_EQ(wenxsetup::SetupCreateMachine(m.root(), &error), c.accepted);
    if (!c.accepted) {
      EXPECT_NE(error.find(std::string("administrator=") + c.value), std::string::npos) << error;
    }
  }
}

TEST_F(Setup, APrinterAddedByTheToolIsSeenByThisProcess) {
  std::vector<wenxsetup::PrinterSummary> printers;
  std::string error;
  ASSERT_EQ(wenxsetup::SetupListPrinters(&printers, &error), 1);  // this process has read the registry
  EXPECT_TRUE(printers.empty());

  ASSERT_EQ(RunTool(machine_, {"add-printer", "--printer", "Front Desk", "--port", "FILE:", "--driver",
                               "Test Model Driver", "--bidi"}),
            0);
  HANDLE h = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Front Desk"), &h, nullptr)) << GetLastError();
  DWORD need = 0;
  GetPrinterW(h, 2, nullptr, 0, &need);
  std::vector<BYTE> buf(need);
  ASSERT_TRUE(GetPrinterW(h, 2, buf.data(), need, &need));
  auto* p = reinterpret_cast<PRINTER_INFO_2W*>(buf.data());
  EXPECT_EQ(std::u16string(p->pPortName), u"FILE:");
  EXPECT_EQ(std::u16string(p->pDriverName), u"Test Model Driver");
  EXPECT_TRUE(p->Attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI);
  ClosePrinter(h);

  std::string listed;
  ASSERT_EQ(RunTool(machine_, {"list"}, &listed), 0);
  EXPECT_EQ(listed, "printer\tport\tdriver\tattributes\n"
                    "Front Desk\tFILE:\tTest Model Driver\t0x00000841 queued,local,bidi\tdefault\n");
}

TEST(SetupCommand, BuildsAWholeMachineInOneStep) {
  TempMachine m;
  std::string out;
  ASSERT_EQ(RunTool(m, {"machine", "--driver", "Test Model Driver", "--lib-dir", winplat_testing::BuildLibDir(),
                        "--model", kModel, "--printer", "Desk", "--port", "LPT1:"}),
            0);
  ASSERT_EQ(RunTool(m, {"list"}, &out), 0);
  EXPECT_EQ(out, "printer\tport\tdriver\tattributes\n"
                 "Desk\tLPT1:\tTest Model Driver\t0x00000041 queued,local\tdefault\n");
  EXPECT_EQ(m.ReadFile(kDriverDir + "TV52D430.DLL").substr(0, 4), "\x7f" "ELF");
}

// Adding a printer makes the machine work folder the drivers keep their files in, hidden; an
// existing folder is left as it was. (Its access list is checked once the stand-in keeps one.)
TEST(SetupCommand, AddingAPrinterMakesTheHiddenWorkFolder) {
  for (const char* command : {"machine", "add-printer"}) {
    TempMachine m;
    std::vector<std::string> args = {command, "--driver", "Test Model Driver", "--printer", "Desk", "--port", "LPT1:"};
    if (std::string(command) == "add-printer") {
      ASSERT_EQ(RunTool(m, {"machine", "--driver", "Test Model Driver", "--lib-dir", winplat_testing::BuildLibDir(),
                            "--model", kModel, "--printer", "Other", "--port", "LPT1:"}),
                0);
      std::filesystem::remove_all(m.root() + "/C/_wenx");
    } else {
      args.insert(args.end(), {"--lib-dir", winplat_testing::BuildLibDir(), "--model", kModel});
    }
    std::string err;
    ASSERT_EQ(RunTool(m, args, nullptr, &err), 0) << command << ": " << err;
    const DWORD attributes = GetFileAttributesW(u"C:\\_wenx");
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << command;
    EXPECT_EQ(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN),
              DWORD(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN))
        << command;
  }
  TempMachine m;
  // The set-up's own rule: the driver, which secures and writes its folder when it initialises the
  // printer, is kept out.
  ASSERT_TRUE(WinplatSetMachineSetting("driver_defaults", "0"));
  m.WriteFile("C/_wenx/TV52D470.ini", "[Desk]\r\n");
  ASSERT_EQ(RunTool(m, {"machine", "--driver", "Test Model Driver", "--lib-dir", winplat_testing::BuildLibDir(),
                        "--model", kModel, "--printer", "Desk", "--port", "LPT1:"}),
            0);
  EXPECT_EQ(GetFileAttributesW(u"C:\\_wenx") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(m.ReadFile("C/_wenx/TV52D470.ini"), "[Desk]\r\n");
}

// The work folder as a user gets it: owned by the administrators, with no entry for everyone; a
// plain user reads what an administrator wrote there but can neither change nor delete it, and
// keeps files of their own there.
TEST(SetupCommand, TheWorkFolderKeepsAPlainUserToTheirOwnFiles) {
  TempMachine m;
  ASSERT_EQ(RunTool(m, {"machine", "--driver", "Test Model Driver", "--lib-dir", winplat_testing::BuildLibDir(),
                        "--model", kModel, "--printer", "Desk", "--port", "LPT1:"}),
            0);
  const auto sid = [](BYTE authority, BYTE count, DWORD rid0, DWORD rid1) {
    SID_IDENTIFIER_AUTHORITY a{{0, 0, 0, 0, 0, authority}};
    PSID made = nullptr;
    EXPECT_TRUE(AllocateAndInitializeSid(&a, count, rid0, rid1, 0, 0, 0, 0, 0, 0, &made));
    return made;
  };
  PSID admins = sid(5, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS);
  PSID everyone = sid(1, 1, SECURITY_WORLD_RID, 0);
  DWORD needed = 0;
  GetFileSecurityW(u"C:\\_wenx", OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
  std::vector<BYTE> sd(needed);
  ASSERT_TRUE(GetFileSecurityW(u"C:\\_wenx", OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, sd.data(),
                               needed, &needed));
  PSID owner = nullptr;
  BOOL present = FALSE, defaulted = FALSE;
  PACL acl = nullptr;
  ASSERT_TRUE(GetSecurityDescriptorOwner(sd.data(), &owner, &defaulted));
  EXPECT_TRUE(owner != nullptr && EqualSid(owner, admins));
  ASSERT_TRUE(GetSecurityDescriptorDacl(sd.data(), &present, &acl, &defaulted));
  ASSERT_TRUE(present && acl != nullptr);
  EXPECT_EQ(acl->AceCount, 5u);
  for (DWORD i = 0; i < acl->AceCount; ++i) {
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(acl, i, &ace));
    EXPECT_FALSE(EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, everyone)) << i;
  }
  FreeSid(admins);
  FreeSid(everyone);

  const auto open = [](const char16_t* path, DWORD access, DWORD disposition) {
    HANDLE h = CreateFileW(path, access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
  };
  ASSERT_TRUE(open(u"C:\\_wenx\\admin.qst", GENERIC_WRITE, CREATE_NEW));
  WinplatSetMachineSetting("administrator", "0");
  EXPECT_TRUE(open(u"C:\\_wenx\\admin.qst", GENERIC_READ, OPEN_EXISTING));
  EXPECT_FALSE(open(u"C:\\_wenx\\admin.qst", GENERIC_WRITE, OPEN_EXISTING));
  EXPECT_FALSE(DeleteFileW(u"C:\\_wenx\\admin.qst"));
  EXPECT_TRUE(open(u"C:\\_wenx\\mine.qst", GENERIC_WRITE, CREATE_NEW));
  EXPECT_TRUE(open(u"C:\\_wenx\\mine.qst", GENERIC_WRITE, OPEN_EXISTING));
  EXPECT_TRUE(DeleteFileW(u"C:\\_wenx\\mine.qst"));
  WinplatSetMachineSetting("administrator", "1");
}

TEST_F(Setup, RemovingAPrinterRemovesItsData) {
  std::string error;
  ASSERT_EQ(wenxsetup::SetupAddPrinter({u"Desk", u"LPT1:", u"Test Model Driver", PRINTER_ATTRIBUTE_QUEUED}, &error), 1);
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
  HANDLE h = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &h, &admin));
  DWORD v = 5;
  ASSERT_EQ(SetPrinterDataW(h, const_cast<LPWSTR>(u"Value"), REG_DWORD, reinterpret_cast<LPBYTE>(&v), 4), 0u);
  ClosePrinter(h);

  // Another process removes it; this one no longer finds the printer or its data.
  ASSERT_EQ(RunTool(machine_, {"remove", "--printer", "desk"}), 0);
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &h, nullptr));
  HKEY k = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                          u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Desk\\PrinterDriverData", 0, KEY_READ,
                          &k),
            ERROR_FILE_NOT_FOUND);
  std::vector<wenxsetup::PrinterSummary> printers;
  ASSERT_EQ(wenxsetup::SetupListPrinters(&printers, &error), 1);
  EXPECT_TRUE(printers.empty());
  EXPECT_EQ(RunTool(machine_, {"remove", "--printer", "Desk"}), 1);
}

// Renaming keeps the printer's data under the new name, in the library form and the command; run
// again it keeps what it did, and a name another printer has is refused.
TEST_F(Setup, RenamingAPrinterKeepsItsData) {
  std::string error, out, err;
  for (const char16_t* p : {u"Desk", u"Hall"})
    ASSERT_EQ(wenxsetup::SetupAddPrinter({p, u"LPT1:", u"Test Model Driver", PRINTER_ATTRIBUTE_QUEUED}, &error), 1)
        << error;
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
  HANDLE h = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &h, &admin));
  DWORD v = 5;
  ASSERT_EQ(SetPrinterDataW(h, const_cast<LPWSTR>(u"Value"), REG_DWORD, reinterpret_cast<LPBYTE>(&v), 4), 0u);
  ClosePrinter(h);
  auto valueOf = [](const char16_t* printer) {
    HANDLE p = nullptr;
    DWORD type = 0, value = 0, need = 0;
    if (!OpenPrinterW(const_cast<LPWSTR>(printer), &p, nullptr)) return DWORD(-1);
    GetPrinterDataW(p, const_cast<LPWSTR>(u"Value"), &type, reinterpret_cast<LPBYTE>(&value), 4, &need);
    ClosePrinter(p);
    return value;
  };

  // The printer's preset list with an entry of the user's own, as the settings INI holds it.
  const char16_t* ini = u"C:\\_wenx\\TV52D470.ini";
  auto listOf = [ini](const char16_t* section) {
    std::u16string list;
    for (const char16_t* key : {u"Count", u"PresetList0", u"PresetList1", u"PresetList1Name"}) {
      WCHAR text[300] = {};
      GetPrivateProfileStringW(section, key, u"<none>", text, 300, ini);
      list += std::u16string(key) + u"=" + text + u";";
    }
    return list;
  };
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"Count", u"2", ini));
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"PresetList1", u"C:\\_wenx\\user0000.qst", ini));
  ASSERT_TRUE(WritePrivateProfileStringW(u"Desk", u"PresetList1Name", u"Mine", ini));
  const std::u16string list = listOf(u"Desk");
  ASSERT_NE(list.find(u"PresetList1Name=Mine"), std::u16string::npos);

  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;  // the start of standard output, or a part of standard error
    const char16_t* holds;  // the printer that has the value afterwards
  } steps[] = {
      {{"rename", "--printer", "desk", "--new-name", "Front Desk"}, 0, "renamed the printer \"desk\" to \"Front Desk\"",
       u"Front Desk"},
      {{"rename", "--printer", "Desk", "--new-name", "Front Desk"}, 0, "kept the printer \"Front Desk\"", u"Front Desk"},
      {{"rename", "--printer", "Front Desk", "--new-name", "hall"}, 1, "ERROR_PRINTER_ALREADY_EXISTS", u"Front Desk"},
      {{"rename", "--printer", "Front Desk"}, 2, "rename needs --new-name", u"Front Desk"},
      {{"rename", "--printer", "Nobody", "--new-name", "Somebody"}, 1, "ERROR_INVALID_PRINTER_NAME", u"Front Desk"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.args.back());
    EXPECT_EQ(RunTool(machine_, step.args, &out, &err), step.status) << err;
    const std::string& said = step.status == 0 ? out : err;
    EXPECT_NE(said.find(step.says), std::string::npos) << said;
    EXPECT_EQ(valueOf(step.holds), 5u);
  }
  // A plain user's use after the rename finds the list as it was, the user's own preset with it.
  HANDLE plain = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Front Desk"), &plain, nullptr));
  const LONG size = DocumentPropertiesW(nullptr, plain, const_cast<LPWSTR>(u"Front Desk"), nullptr, nullptr, 0);
  ASSERT_GT(size, 0);
  std::vector<uint64_t> devmode(size_t(size) / 8 + 1);
  EXPECT_EQ(DocumentPropertiesW(nullptr, plain, const_cast<LPWSTR>(u"Front Desk"),
                                reinterpret_cast<DEVMODEW*>(devmode.data()), nullptr, DM_OUT_BUFFER),
            IDOK);
  ClosePrinter(plain);
  EXPECT_EQ(listOf(u"Front Desk"), list);
  // The library form, to another case of the same name.
  wenxsetup::SetupDone done{};
  ASSERT_EQ(wenxsetup::SetupRenamePrinter(u"front desk", u"FRONT DESK", &error, &done), 1) << error;
  EXPECT_EQ(done, wenxsetup::SetupDone::kUpdated);
  std::vector<wenxsetup::PrinterSummary> printers;
  ASSERT_EQ(wenxsetup::SetupListPrinters(&printers, &error), 1);
  ASSERT_EQ(printers.size(), 2u);
  EXPECT_EQ(printers[0].name, u"FRONT DESK");
  EXPECT_EQ(printers[1].name, u"Hall");
  EXPECT_EQ(valueOf(u"FRONT DESK"), 5u);
}

// A new name whose settings section is the old one's (a character the ANSI code page holds as '?'
// as the old name's was, a trailing blank the INI reader trims) moves nothing: the section keeps
// the printer's list with the user's own preset after the driver's.
TEST_F(Setup, RenamingIntoTheSameSectionKeepsTheUsersPresets) {
  const char16_t* ini = u"C:\\_wenx\\TV52D470.ini";
  const struct {
    const char16_t* from;
    const char16_t* to;
    const char* fromText;
    const char* toText;
    const char16_t* section;  // as the settings INI holds both names
  } renames[] = {
      {u"A\u21161", u"A\u221A1", "A\u21161", "A\u221A1", u"A?1"},
      {u"Office", u"Office ", "Office", "Office ", u"Office"},
  };
  const auto use = [](const char16_t* printer) {
    HANDLE h = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(printer), &h, nullptr)) return false;
    const LONG size = DocumentPropertiesW(nullptr, h, const_cast<LPWSTR>(printer), nullptr, nullptr, 0);
    std::vector<uint64_t> devmode(size > 0 ? size_t(size) / 8 + 1 : 1);
    const LONG done = size > 0 ? DocumentPropertiesW(nullptr, h, const_cast<LPWSTR>(printer),
                                                     reinterpret_cast<DEVMODEW*>(devmode.data()), nullptr,
                                                     DM_OUT_BUFFER)
                               : -1;
    ClosePrinter(h);
    return done == IDOK;
  };
  for (const auto& r : renames) {
    SCOPED_TRACE(r.toText);
    std::string error, out, err;
    ASSERT_EQ(wenxsetup::SetupAddPrinter({r.from, u"LPT1:", u"Test Model Driver", PRINTER_ATTRIBUTE_QUEUED}, &error),
              1)
        << error;
    ASSERT_TRUE(use(r.from));
    // The user's own preset after the driver's.
    const UINT count = GetPrivateProfileIntW(r.section, u"Count", 0, ini);
    const std::u16string own = u"PresetList" + std::u16string(1, char16_t(u'0' + count));
    ASSERT_LT(count, 9u);
    ASSERT_TRUE(WritePrivateProfileStringW(r.section, own.c_str(), u"C:\\_wenx\\user0000.qst", ini));
    ASSERT_TRUE(WritePrivateProfileStringW(r.section, (own + u"Name").c_str(), u"Mine", ini));
    ASSERT_TRUE(WritePrivateProfileStringW(r.section, (own + u"Comment").c_str(), u"", ini));
    ASSERT_TRUE(WritePrivateProfileStringW(r.section, u"Count", std::u16string(1, char16_t(u'1' + count)).c_str(), ini));
    const auto listOf = [&] {
      std::u16string list;
      for (UINT i = 0; i <= count; ++i) {
        const std::u16string entry = u"PresetList" + std::u16string(1, char16_t(u'0' + i));
        for (const std::u16string& key : {entry, entry + u"Name"}) {
          WCHAR text[300] = {};
          GetPrivateProfileStringW(r.section, key.c_str(), u"<none>", text, 300, ini);
          list += key + u"=" + reinterpret_cast<const char16_t*>(text) + u";";
        }
      }
      return list + u"Count=" + std::u16string(1, char16_t(u'0' + GetPrivateProfileIntW(r.section, u"Count", 0, ini)));
    };
    const std::u16string list = listOf();
    ASSERT_NE(list.find(u"=Mine;Count="), std::u16string::npos);

    EXPECT_EQ(RunTool(machine_, {"rename", "--printer", r.fromText, "--new-name", r.toText}, &out, &err), 0) << err;
    EXPECT_TRUE(use(r.to));
    EXPECT_EQ(listOf(), list);
  }
}

// The one-step set-up run a second time keeps what the first one made, and each run says in one
// line what it did.
TEST(SetupCommand, RunningTheMachineCommandAgainKeepsWhatIsThere) {
  TempMachine m;
  const std::vector<std::string> args = {"machine", "--driver", "Test Model Driver", "--lib-dir",
                                         winplat_testing::BuildLibDir(), "--model", kModel,
                                         "--printer", "Office", "--port", "LPT1:", "--bidi"};
  std::string out, err;
  ASSERT_EQ(RunTool(m, args, &out, &err), 0) << err;
  EXPECT_EQ(out, "installed the driver \"Test Model Driver\" and added the printer \"Office\" on LPT1: in " +
                     m.root() + "\n");
  // A machine set up before the fonts were copied links one to the host's file: the machine step
  // replaces the link, so that no write to the machine's font reaches the host's.
  const std::string font = m.root() + "/C/Windows/Fonts/DejaVuSans.ttf";
  if (std::filesystem::exists(font)) {
    std::filesystem::remove(font);
    std::filesystem::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font);
  }
  ASSERT_EQ(RunTool(m, args, &out, &err), 0) << err;
  EXPECT_EQ(out, "kept the driver \"Test Model Driver\" (already installed) and kept the printer \"Office\" on "
                 "LPT1: (already there) in " + m.root() + "\n");
  ASSERT_EQ(RunTool(m, {"list"}, &out), 0);
  EXPECT_EQ(out, "printer\tport\tdriver\tattributes\n"
                 "Office\tLPT1:\tTest Model Driver\t0x00000841 queued,local,bidi\tdefault\n");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m.root()))
    EXPECT_FALSE(entry.is_symlink()) << entry.path() << " is a link";
}

// The machine as the README sets it up names its papers and trays: through the loaded printer
// interface, DC_PAPERNAMES holds a text for each paper of DC_PAPERS (code 8, A3, the language
// library's string 40) and DC_BINNAMES one for each tray.
TEST(SetupCommand, TheReadmeMachineNamesItsPapersAndTrays) {
  TempMachine m;
  std::string out, err;
  ASSERT_EQ(RunTool(m, {"machine", "--driver", "Test Model Driver", "--lib-dir", winplat_testing::BuildLibDir(),
                        "--model", std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", "--printer",
                        "Office", "--port", "LPT1:", "--bidi"},
                    &out, &err),
            0)
      << err;
  const std::u16string folder = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";
  HMODULE module = LoadLibraryW((folder + u"TV52D430.DLL").c_str());
  ASSERT_NE(module, nullptr);
  using CapsFn = DWORD(WINAPI*)(HANDLE, PWSTR, WORD, PVOID, PDEVMODEW);
  auto caps = reinterpret_cast<CapsFn>(GetProcAddress(module, "DrvDeviceCapabilities"));
  ASSERT_NE(caps, nullptr);
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Office"), &printer, nullptr));
  auto ask = [&](WORD code, void* output) { return caps(printer, const_cast<PWSTR>(u"Office"), code, output, nullptr); };
  auto names = [&](WORD code, size_t chars) {
    const DWORD count = ask(code, nullptr);
    std::vector<std::u16string> texts;
    if (count == 0 || count == 0xFFFFFFFF) return texts;
    std::vector<WCHAR> buffer(size_t(count) * chars);
    if (ask(code, buffer.data()) != count) return texts;
    for (DWORD i = 0; i < count; ++i) {
      const WCHAR* slot = buffer.data() + i * chars;
      texts.emplace_back(slot, std::find(slot, slot + chars, WCHAR(0)));
    }
    return texts;
  };
  const DWORD paperCount = ask(DC_PAPERS, nullptr);
  ASSERT_NE(paperCount, 0u);
  ASSERT_NE(paperCount, 0xFFFFFFFF);
  std::vector<WORD> papers(paperCount);
  ASSERT_EQ(ask(DC_PAPERS, papers.data()), paperCount);
  const std::vector<std::u16string> paperNames = names(DC_PAPERNAMES, 64), binNames = names(DC_BINNAMES, 24);
  ASSERT_EQ(paperNames.size(), papers.size());
  for (size_t i = 0; i < papers.size(); ++i) EXPECT_FALSE(paperNames[i].empty()) << "paper " << papers[i];
  ASSERT_FALSE(binNames.empty());
  for (size_t i = 0; i < binNames.size(); ++i) EXPECT_FALSE(binNames[i].empty()) << "tray " << i;
  HMODULE language = LoadLibraryExW((folder + u"TV52C4us.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(language, nullptr);
  WCHAR a3[64] = {};
  ASSERT_GT(LoadStringW(language, 40, a3, 64), 0);
  const auto at = std::find(papers.begin(), papers.end(), WORD(DMPAPER_A3));
  ASSERT_NE(at, papers.end());
  EXPECT_EQ(paperNames[size_t(at - papers.begin())], std::u16string(a3));
  FreeLibrary(language);
  ClosePrinter(printer);
  FreeLibrary(module);
}

// The driver the tool installs carries the model's default settings, so a printer set up with it
// starts with the default presets and the five fixed stamps in its settings; a driver INI given
// with --file takes the shipped one's place (and gives neither). A second run keeps the driver.
TEST(SetupCommand, TheReadmeMachineStartsWithTheDriversPresetsAndStamps) {
  const std::string model = std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD";
  const struct {
    const char* what;
    bool givenIni;
    const char* presetCount;
    const char* secondPreset;
    const char* stampCount;
    const char* secondStamp;
  } cases[] = {
      {"shipped", false, "4", "Two-sided", "5", "Draft"},
      {"a driver INI of its own", true, "0", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempMachine m;
    std::vector<std::string> args = {"machine", "--driver", "Test Model Driver", "--lib-dir",
                                     winplat_testing::BuildLibDir(), "--model", model, "--printer", "Office",
                                     "--port", "LPT1:", "--no-ui-resources"};
    if (c.givenIni) {
      m.WriteFile("given/TV52D472.ini", "[WENXAPI]\r\nWENXAPIVer=16\r\n");
      args.insert(args.end(), {"--file", m.root() + "/given/TV52D472.ini"});
    }
    std::string out, err;
    ASSERT_EQ(RunTool(m, args, &out, &err), 0) << err;
    const auto read = [](const char16_t* section, const char16_t* key) {
      WCHAR value[64] = {};
      GetPrivateProfileStringW(section, key, u"0", value, 64, u"C:\\_wenx\\TV52D470.ini");
      return wenxsetup::ToUtf8(value);
    };
    EXPECT_EQ(read(u"Office", u"Count"), c.presetCount);
    EXPECT_EQ(read(u"us", u"StampCount"), c.stampCount);
    if (!c.givenIni) {
      EXPECT_EQ(read(u"Office", u"PresetList1Name"), c.secondPreset);
      EXPECT_EQ(read(u"Stamp1us", u"wdmWmCharName"), c.secondStamp);
      EXPECT_NE(m.ReadFile(kDriverDir + "TV52D472.ini").find("StampCount=5"), std::string::npos);
    } else {
      EXPECT_EQ(m.ReadFile(kDriverDir + "TV52D472.ini"), "[WENXAPI]\r\nWENXAPIVer=16\r\n");
    }
    ASSERT_EQ(RunTool(m, args, &out, &err), 0) << err;
    EXPECT_EQ(out.rfind("kept the driver", 0), 0u) << out;
  }
}

// A printer of the same name set up otherwise is refused with the error named, and before the
// one-step set-up touches the driver.
TEST_F(Setup, APrinterSetUpOtherwiseIsRefused) {
  std::string error;
  ASSERT_EQ(wenxsetup::SetupAddPrinter({u"Desk", u"LPT1:", u"Test Model Driver", PRINTER_ATTRIBUTE_QUEUED}, &error), 1);
  std::string out, err;
  EXPECT_EQ(RunTool(machine_, {"add-printer", "--printer", "desk", "--port", "LPT2:", "--driver", "Test Model Driver"},
                    &out, &err),
            1);
  EXPECT_NE(err.find("ERROR_PRINTER_ALREADY_EXISTS (1802): a printer of that name already exists. It has port LPT1:"),
            std::string::npos)
      << err;
  EXPECT_EQ(out, "");

  const std::string other = machine_.root() + "/other-model.txt";
  machine_.WriteFile("other-model.txt", "other");
  EXPECT_EQ(RunTool(machine_, {"machine", "--driver", "Second Driver", "--lib-dir", winplat_testing::BuildLibDir(),
                               "--model", other, "--printer", "Desk", "--port", "LPT2:"},
                    nullptr, &err),
            1);
  EXPECT_NE(err.find("ERROR_PRINTER_ALREADY_EXISTS"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(machine_.root() + "/" + kDriverDir + "other-model.txt"));
}

TEST_F(Setup, ReinstallingKeepsAnIdenticalDriverAndReplacesAChangedOne) {
  std::string error;
  wenxsetup::SetupDone done{};
  wenxsetup::DriverDefinition same{u"Test Model Driver", winplat_testing::BuildLibDir(), kModel, {}};
  ASSERT_EQ(wenxsetup::SetupInstallDriver(same, &error, &done), 1) << error;
  EXPECT_EQ(done, wenxsetup::SetupDone::kKept);

  machine_.WriteFile("new/model.txt", "a newer model description");
  wenxsetup::DriverDefinition changed{u"Test Model Driver", winplat_testing::BuildLibDir(),
                                machine_.root() + "/new/model.txt", {}};
  ASSERT_EQ(wenxsetup::SetupInstallDriver(changed, &error, &done), 1) << error;
  EXPECT_EQ(done, wenxsetup::SetupDone::kUpdated);
  EXPECT_EQ(machine_.ReadFile(kDriverDir + "model.txt"), "a newer model description");
}

// A print host brings the driver in step with its build's model description only where the machine
// got its model from a build: a model description given on purpose (--model) stays, whatever the
// build's is called, until another is given on purpose.
TEST_F(Setup, TheBuildsModelReplacesOnlyAModelThatCameFromABuild) {
  const std::string given = machine_.ReadFile(kDriverDir + "model.txt");  // SetUp's, given on purpose
  machine_.WriteFile("build/model.txt", "the build's model");
  machine_.WriteFile("build/TV52Q179.WXD", "the build's model");
  machine_.WriteFile("new/model.txt", "a model given again");
  machine_.WriteFile("build2/built.wxd", "the build's model 1");
  machine_.WriteFile("build3/built.wxd", "the build's model 2");
  const struct {
    const char16_t* driver;
    const char* model;  // under the root
    bool fromBuild;
    wenxsetup::SetupDone done;
    const char* installed;  // the driver's data file, under the driver folder
    const char* text;       // and its bytes; null: the given model of SetUp
    bool otherInUse;        // a job of the driver uses another model than the one brought
  } steps[] = {
      {u"Test Model Driver", "build/model.txt", true, wenxsetup::SetupDone::kKept, "model.txt", nullptr, true},
      {u"Test Model Driver", "build/TV52Q179.WXD", true, wenxsetup::SetupDone::kKept, "model.txt", nullptr, true},
      {u"Test Model Driver", "new/model.txt", false, wenxsetup::SetupDone::kUpdated, "model.txt", "a model given again",
       false},
      {u"Test Model Driver", "build/model.txt", true, wenxsetup::SetupDone::kKept, "model.txt", "a model given again",
       true},
      // A driver whose model came from a build follows the build.
      {u"Built Driver", "build2/built.wxd", true, wenxsetup::SetupDone::kCreated, "built.wxd", "the build's model 1", false},
      {u"Built Driver", "build3/built.wxd", true, wenxsetup::SetupDone::kUpdated, "built.wxd", "the build's model 2", false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.model);
    wenxsetup::DriverDefinition desc{step.driver, winplat_testing::BuildLibDir(), machine_.root() + "/" + step.model, {}};
    desc.modelFromBuild = step.fromBuild;
    desc.keepInstalledFiles = step.fromBuild;
    std::string error;
    wenxsetup::SetupDone done{};
    ASSERT_EQ(wenxsetup::SetupInstallDriver(desc, &error, &done), 1) << error;
    EXPECT_EQ(done, step.done);
    EXPECT_EQ(machine_.ReadFile(kDriverDir + step.installed), step.text ? step.text : given);
    // The model a job of the driver uses, when it is not the one the caller brought.
    std::string used;
    const bool other = wenxsetup::SetupModelInUse(step.driver, desc.modelFile, &used) == 1;
    EXPECT_EQ(other, step.otherInUse);
    if (other) {
      EXPECT_EQ(std::filesystem::path(used).filename().string(), step.installed);
    }
  }
}

// A source rewritten with other bytes of the same size is installed again: one with a time of its
// own, and one written just now even when it carries the very time of the file it replaces (two
// writes may share one tick of the file system's clock); an untouched one is kept.
TEST_F(Setup, AChangedFileOfTheSameSizeIsInstalledAgain) {
  const std::string source = machine_.root() + "/new/model.txt";
  constexpr time_t kPrevious = -1;  // the time the source had before this write
  auto writeAt = [&](const char* text, time_t age) {
    struct stat before {};
    stat(source.c_str(), &before);
    machine_.WriteFile("new/model.txt", text);
    if (age == 0) return;
    const struct timespec mtime = age == kPrevious ? before.st_mtim : timespec{time(nullptr) - age, 0};
    const struct timespec times[2] = {{0, UTIME_OMIT}, mtime};
    ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
  };
  wenxsetup::DriverDefinition driver{u"Test Model Driver", winplat_testing::BuildLibDir(), source, {}};
  std::string error;
  wenxsetup::SetupDone done{};
  const struct {
    const char* text;
    time_t age;  // seconds before now; 0: written now
    wenxsetup::SetupDone expected;
  } steps[] = {
      {"model AAAA", 3600, wenxsetup::SetupDone::kUpdated},
      {"model AAAA", 3600, wenxsetup::SetupDone::kKept},
      {"model CCCC", 1800, wenxsetup::SetupDone::kUpdated},
      {"model BBBB", 0, wenxsetup::SetupDone::kUpdated},
      {"model DDDD", kPrevious, wenxsetup::SetupDone::kUpdated},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text);
    writeAt(step.text, step.age);
    ASSERT_EQ(wenxsetup::SetupInstallDriver(driver, &error, &done), 1) << error;
    EXPECT_EQ(done, step.expected);
    EXPECT_EQ(machine_.ReadFile(kDriverDir + "model.txt"), step.text);
  }
}

// An install that fails after copying leaves the driver folder as it was: the new file is gone
// and the replaced one is back.
TEST_F(Setup, AFailedInstallLeavesTheDriverFolderAsItWas) {
  const std::string before = machine_.ReadFile(kDriverDir + "model.txt");
  machine_.WriteFile("new/model.txt", "a newer model description");
  machine_.WriteFile("new/extra.dat", "extra");
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "0"));
  std::string error;
  wenxsetup::DriverDefinition desc{u"Test Model Driver", winplat_testing::BuildLibDir(), machine_.root() + "/new/model.txt",
                             {machine_.root() + "/new/extra.dat"}};
  EXPECT_EQ(wenxsetup::SetupInstallDriver(desc, &error), 0);
  EXPECT_NE(error.find("ERROR_ACCESS_DENIED (5): the caller is not an administrator"), std::string::npos) << error;
  EXPECT_EQ(machine_.ReadFile(kDriverDir + "model.txt"), before);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(machine_.root() + "/" + kDriverDir))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Kx40Dt64.DLL", "TV52C424.DLL", "TV52D400.DLL", "TV52D430.DLL",
                                            "TV52D440.DLL", "model.txt"}));
}

// Each command takes only its own options and says what is wrong with its usage line.
TEST(SetupCommand, OptionsAreCheckedPerCommand) {
  TempMachine m;
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"list", "--port", "LPT1:"}, "list does not take --port\nusage: wenxsetup [--root DIR] list\n"},
      {{"remove", "--driver", "D"}, "remove does not take --driver\nusage: wenxsetup [--root DIR] remove --printer NAME"},
      {{"init", "--bidi"}, "init does not take --bidi\n"},
      {{"list", "--name", "X"}, "list does not take --name\n"},
      {{"add-printer", "--printer", "P", "--driver", "D"}, "add-printer needs --port\n"},
      {{"install-driver", "--driver", "D", "--lib-dir", "L", "--model", "M", "--colour"},
       "install-driver does not take --colour\n"},
      {{"add-printer", "--name", "A", "--printer", "B", "--port", "LPT1:", "--driver", "D"},
       "--name and --printer both given\n"},
      {{"add-printer", "--printer", "A", "--printer", "B", "--port", "LPT1:", "--driver", "D"},
       "--printer is given twice\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::string out, err;
    EXPECT_EQ(RunTool(m, c.args, &out, &err), 2);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(out, "");
  }
}

// --name meant the driver in some commands and the printer in others; it still works, with a
// warning naming the spelling to use.
TEST_F(Setup, TheOldNameOptionStillWorksWithAWarning) {
  std::string out, err;
  ASSERT_EQ(RunTool(machine_, {"install-driver", "--name", "Test Model Driver", "--lib-dir",
                               winplat_testing::BuildLibDir(), "--model", kModel},
                    &out, &err),
            0);
  EXPECT_NE(err.find("for install-driver use --driver"), std::string::npos) << err;
  EXPECT_EQ(out, "kept the driver \"Test Model Driver\" (already installed) in " + machine_.root() + "\n");
  ASSERT_EQ(RunTool(machine_, {"add-printer", "--name", "Desk", "--port", "LPT1:", "--driver", "Test Model Driver"},
                    &out, &err),
            0);
  EXPECT_NE(err.find("for add-printer use --printer"), std::string::npos) << err;
  ASSERT_EQ(RunTool(machine_, {"remove", "--name", "Desk"}, &out, &err), 0);
  EXPECT_EQ(out, "removed the printer \"Desk\" in " + machine_.root() + "\n");
}

// Without --root or WINPLAT_ROOT every command works on the stand-in's default root and names it.
TEST(SetupCommand, EveryCommandUsesTheDefaultRootAndNamesIt) {
  TempMachine m;  // only holds the tool's output files
  std::string out, err;
  ASSERT_EQ(RunTool(m, {"init"}, &out, &err, /*root=*/false), 0) << err;
  const std::string root = "/tmp/winplat-" + std::to_string(getuid());
  EXPECT_NE(err.find("machine root " + root + " (the default"), std::string::npos) << err;
  EXPECT_EQ(out, "machine folders ready in " + root + "\n");
  ASSERT_EQ(RunTool(m, {"list"}, &out, &err, /*root=*/false), 0) << err;
  EXPECT_NE(err.find("machine root " + root + " (the default"), std::string::npos) << err;
}

}  // namespace

namespace {

// A connection to a print server's printer: added by the tool in another process, opened here
// under its "\\server\queue" name with the server's published names, listed, kept when asked for
// again, and removed.
TEST_F(Setup, AConnectionToAPrintServerIsAddedListedAndRemoved) {
  std::string out, err;
  const std::vector<std::string> add = {"add-connection", "--printer", "\\\\srv\\Q", "--driver", "Test Model Driver",
                                        "--server-printer", "Queue On Server"};
  ASSERT_EQ(RunTool(machine_, add, &out, &err), 0) << err;
  EXPECT_EQ(out, "added the connection \"\\\\srv\\Q\" with the driver \"Test Model Driver\" in " + machine_.root() + "\n");
  ASSERT_EQ(RunTool(machine_, add, &out, &err), 0) << err;
  EXPECT_EQ(out.substr(0, 20), "kept the connection ");

  HANDLE h = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"\\\\srv\\Q"), &h, nullptr));
  WCHAR value[32] = {};
  DWORD type = 0, need = 0;
  EXPECT_EQ(GetPrinterDataExW(h, u"DsSpooler", u"printerName", &type, reinterpret_cast<LPBYTE>(value), sizeof(value),
                              &need),
            DWORD(ERROR_SUCCESS));
  EXPECT_EQ(std::u16string(value), u"Queue On Server");
  ClosePrinter(h);

  // The library form refuses the same connection with another driver.
  std::string error;
  EXPECT_EQ(wenxsetup::SetupAddConnection({u"\\\\srv\\Q", u"Other Driver", u""}, &error), 0);
  EXPECT_NE(error.find("ERROR_PRINTER_ALREADY_EXISTS"), std::string::npos) << error;
  EXPECT_EQ(wenxsetup::SetupAddConnection({u"srv\\Q", u"Test Model Driver", u""}, &error), 0);

  ASSERT_EQ(RunTool(machine_, {"list"}, &out), 0);
  EXPECT_EQ(out, "printer\tport\tdriver\tattributes\n"
                 "\\\\srv\\Q\t\\\\srv\\Q\tTest Model Driver\t0x00000011 queued,network\tdefault\n");
  ASSERT_EQ(RunTool(machine_, {"remove", "--printer", "\\\\srv\\Q"}, &out, &err), 0) << err;
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"\\\\srv\\Q"), &h, nullptr));
}

}  // namespace
