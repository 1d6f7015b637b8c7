// The set-up tool: a fresh machine with the driver installed, printers added, listed and removed,
// and seen from other processes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "setup.h"
#include "temp_machine.h"

namespace {

using winplat_testing::TempMachine;

const std::string kModel = std::string(WENX_SOURCE_DIR) + "/host/setup/tests/data/model.txt";
const std::string kDriverDir = "C/Windows/System32/spool/drivers/x64/3/";

// Runs the wenxsetup command in a child process; returns its exit status, its output in *out.
int RunTool(const TempMachine& m, std::vector<std::string> args, std::string* out = nullptr) {
  std::string tool = std::string(WENX_BINARY_DIR) + "/bin/wenxsetup";
  std::string outPath = m.root() + "/tool-output.txt";
  args.insert(args.begin(), {tool, "--root", m.root()});
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) dup2(fd, 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(tool.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (out) {
    std::ifstream in(outPath);
    std::stringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_EQ(wenxsetup::SetupCreateMachine(machine_.root(), &error), 1) << error;
    wenxsetup::DriverSpec desc{u"Test Model Driver", winplat_testing::BuildLibDir(), kModel, {}};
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
  wenxsetup::DriverSpec noLibs{u"Other", machine_.root() + "/nowhere", kModel, {}};
  EXPECT_EQ(wenxsetup::SetupInstallDriver(noLibs, &error), 0);
  EXPECT_NE(error.find("TV52D400.so"), std::string::npos) << error;
  EXPECT_EQ(wenxsetup::SetupAddPrinter({u"P", u"LPT1:", u"No Such Driver", 0}, &error), 0);
  EXPECT_NE(error.find(std::to_string(ERROR_UNKNOWN_PRINTER_DRIVER)), std::string::npos) << error;
  EXPECT_EQ(wenxsetup::SetupRemovePrinter(u"P", &error), 0);
  EXPECT_EQ(RunTool(machine_, {"add-printer", "--name", "X"}), 2);  // usage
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

  ASSERT_EQ(RunTool(machine_, {"add-printer", "--name", "Front Desk", "--port", "FILE:", "--driver",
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
  EXPECT_EQ(listed, "Front Desk\tFILE:\tTest Model Driver\t0x00000841\n");
}

TEST(SetupCommand, BuildsAWholeMachineInOneStep) {
  TempMachine m;
  std::string out;
  ASSERT_EQ(RunTool(m, {"machine", "--name", "Test Model Driver", "--lib-dir", winplat_testing::BuildLibDir(),
                        "--model", kModel, "--printer", "Desk", "--port", "LPT1:"}),
            0);
  ASSERT_EQ(RunTool(m, {"list"}, &out), 0);
  EXPECT_EQ(out, "Desk\tLPT1:\tTest Model Driver\t0x00000041\n");
  EXPECT_EQ(m.ReadFile(kDriverDir + "TV52D430.DLL").substr(0, 4), "\x7f" "ELF");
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
  ASSERT_EQ(RunTool(machine_, {"remove", "--name", "desk"}), 0);
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &h, nullptr));
  HKEY k = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                          u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Desk\\PrinterDriverData", 0, KEY_READ,
                          &k),
            ERROR_FILE_NOT_FOUND);
  std::vector<wenxsetup::PrinterSummary> printers;
  ASSERT_EQ(wenxsetup::SetupListPrinters(&printers, &error), 1);
  EXPECT_TRUE(printers.empty());
  EXPECT_EQ(RunTool(machine_, {"remove", "--name", "Desk"}), 1);
}

}  // namespace
