// The client as its own process on a machine the set-up library built: what it prints must show
// the interfaces keeping their promises to another program.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "setup.h"
#include "temp_machine.h"

namespace {

constexpr char16_t kDriverName[] = u"TAVEN ostira QT K3600 WENX";

using Groups = std::vector<std::string>;

struct ClientRun {
  int status = -1;
  std::vector<std::string> lines;
};

// Installs the driver with the client's driver INI and the project's model description, and the
// printer "Desk".
void SetUpMachine(const winplat_testing::TempMachine& machine, bool driverIni = true) {
  wenxsetup::DriverDefinition driver{kDriverName, winplat_testing::BuildLibDir(),
                                     std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD",
                                     {}};
  if (driverIni) driver.extraFiles.push_back(std::string(WENX_SOURCE_DIR) + "/host/apiclient/TV52D472.ini");
  std::string error;
  ASSERT_EQ(wenxsetup::SetupMachine(machine.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error),
            1)
      << error;
}

// Runs wenxapiclient on the machine with `args`; its exit status and standard output by lines.
ClientRun RunClient(const winplat_testing::TempMachine& machine, std::vector<std::string> args) {
  const std::string tool = std::string(WENX_BINARY_DIR) + "/bin/wenxapiclient";
  const std::string outPath = machine.root() + "/client-output.txt";
  const std::string errPath = machine.root() + "/client-errors.txt";
  args.insert(args.begin(), {tool, "--root", machine.root()});
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) dup2(fd, 1);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(tool.c_str(), argv.data());
    _exit(127);
  }
  ClientRun run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(outPath);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

// One run of the scenario on a fresh machine, shared by the checks below.
class ApiClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    machine_ = new winplat_testing::TempMachine;
    SetUpMachine(*machine_);
    run_ = new ClientRun(RunClient(*machine_, {"--printer", "Desk"}));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete machine_;
  }
  void SetUp() override {
    for (const auto& line : run_->lines) output_ += line + "\n";
    ASSERT_FALSE(run_->lines.empty()) << "the client printed nothing; exit status " << run_->status;
  }

  // The index of the first line from `from` on that matches `pattern` whole, and its groups
  // (group 0 the line; all empty when no line matches).
  size_t Find(const std::string& pattern, Groups* groups = nullptr, size_t from = 0) const {
    const std::regex re(pattern);
    for (size_t i = from; i < run_->lines.size(); ++i) {
      std::smatch m;
      if (std::regex_match(run_->lines[i], m, re)) {
        if (groups != nullptr) {
          groups->clear();
          for (const auto& g : m) groups->push_back(g.str());
        }
        return i;
      }
    }
    ADD_FAILURE() << "no line matches " << pattern << "\n" << output_;
    if (groups != nullptr) groups->assign(8, std::string());
    return run_->lines.size();
  }
  // The indented text lines that follow line `at`.
  std::vector<std::string> TextAfter(size_t at) const {
    std::vector<std::string> text;
    for (size_t i = at + 1; i < run_->lines.size() && run_->lines[i].rfind("    ", 0) == 0; ++i)
      text.push_back(run_->lines[i].substr(4));
    return text;
  }

  static winplat_testing::TempMachine* machine_;
  static ClientRun* run_;
  std::string output_;
};
winplat_testing::TempMachine* ApiClientTest::machine_ = nullptr;
ClientRun* ApiClientTest::run_ = nullptr;

TEST_F(ApiClientTest, LoadsTheInstalledLibraryWithAllItsEntryPointsAndFreesIt) {
  EXPECT_EQ(run_->status, 0) << output_;
  Find(R"(GetPrinterDriverDirectoryW = C:\\Windows\\System32\\spool\\drivers\\x64)");
  Find(R"(LoadLibraryW\(C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52D440\.DLL\) = loaded)");
  Find(R"(GetProcAddress: 24 of 24 entry points found)");
  // Detach ran when the last line was written: the process had nothing left to free.
  EXPECT_EQ(run_->lines.back(), "FreeLibrary(TV52D440.DLL) = 1");
}

TEST_F(ApiClientTest, NegotiatesTheModelsHighestVersionAndHandsOutTheDevmode) {
  Find(R"(WENXDrvCheckAPIVer\("Desk"\) = 16)");
  Find(R"(WENXDrvEnable\("Desk"\) = [1-9]\d*)");
  Find(R"(WENXDrvInit\(\d+, version 16\) = 1)");
  Find(R"(WENXDrvGetDevmode\(\d+, flags 1, no buffer\) = 1236)");
  Find(R"(WENXDrvGetDevmode\(\d+, flags 1, buffer of 1236 bytes\) = 1236; dmDeviceName "Desk" dmSize 220 dmDriverExtra 1016 .*)");
  Find(R"(WENXDrvDisable\(\d+\) = 1)");
}

TEST_F(ApiClientTest, ASetWhoseRulesMoveAnotherItemReportsItAndTheItemReadsBackMoved) {
  Find(R"(WENXDrvSetStatus\(\d+, 15, \{duplexType=1 duplexOn=1\}, bitmap, mode 1\) = 0; changed items: .*)");
  Groups media;
  const size_t at = Find(R"(WENXDrvSetStatus\(\d+, 3, \{xdmMediaType=2\}, bitmap, mode 1\) = 0; changed items: (.*))", &media);
  std::istringstream ids(media[1]);
  std::vector<int> changed;
  for (int id; ids >> id;) changed.push_back(id);
  // Transparencies switch duplex off; the item set is not reported as its own consequence.
  EXPECT_NE(std::find(changed.begin(), changed.end(), 15), changed.end()) << media[0];
  EXPECT_EQ(std::find(changed.begin(), changed.end(), 3), changed.end()) << media[0];
  // Duplex reads back off, its binding kept.
  Find(R"(WENXDrvGetStatus\(\d+, 15, record, version 1\) = 32; record \{version=1 duplexType=1 duplexOn=0\})", nullptr, at);
}

TEST_F(ApiClientTest, ASetTheVerifierRefusesLeavesTheSettingsAsTheyWere) {
  Groups before, after;
  const size_t at = Find(R"(WENXDrvGetDevmode\(\d+, flags 4, .* = 1236; .*dmCopies 12 .*; digest ([0-9a-f]+))", &before);
  const std::string digest = before[1];
  const size_t set = Find(R"(WENXDrvSetStatus\(\d+, 9, \{dmCopies=150\}, bitmap, mode 1\) = (-?\d+); changed items: (.*))",
                          &after, at);
  EXPECT_EQ(after[1], "-1");
  EXPECT_EQ(after[2], "none") << "a failed set reports no item";
  Find(R"(WENXDrvGetLastError\(\d+\) = 7)", nullptr, set);
  Find(R"(WENXDrvGetDevmode\(\d+, flags 4, .* = 1236; .*; digest ([0-9a-f]+))", &after, set);
  EXPECT_EQ(after[1], digest) << "the DEVMODE differs after the refused set\n" << output_;
  Find(R"(WENXDrvGetStatus\(\d+, 9, record, version 1\) = 32; record \{version=1 dmCopies=12\})", nullptr, set);
}

// On the machine a user gets (the work folder made by the set-up), the watermark reads, is set
// back as read and reads the same, and the capability bundle builds and is released.
TEST_F(ApiClientTest, TheWatermarkRoundTripsAndTheCapabilityBundleBuilds) {
  Groups first;
  const size_t read = Find(R"(WENXDrvGetStatus\(\d+, 16, record, version 1\) = 372; (kind \d+ text ".*"))", &first);
  const size_t set =
      Find(R"(WENXDrvSetStatus\(\d+, 16, the record read \(kind \d+\), no bitmap, mode 1\) = 0)", nullptr, read);
  Groups again;
  Find(R"(WENXDrvGetStatus\(\d+, 16, record, version 1\) = 372; (kind \d+ text ".*"))", &again, set);
  EXPECT_EQ(again[1], first[1]);
  const size_t bundle = Find(R"(WENXDrvGetCaps\(\d+, build bundle\) = a bundle)", nullptr, set);
  Find(R"(WENXDrvGetCaps\(\d+, release bundle\) = 1)", nullptr, bundle);
}

TEST_F(ApiClientTest, AnOptionUpdateIsAnsweredWithTheLinesOfTheOptionsTheRulesMoved) {
  Find(R"(ExcGetExclusive\("Desk"\) = handle)");
  Find(R"(ExcSetCommandBase\(handle, text, changeSize\) = 0; changeSize 0; text:)");
  const size_t update = Find(R"(ExcUpdateCommand\(handle, text, changeSize\) = 1; changeSize \d+; text:)");
  EXPECT_EQ(TextAfter(update), std::vector<std::string>{"@PJL SET MEDIATYPE = TRANSPARENCY \\r\\n"});
  const size_t change = Find(R"(ExcGetCommandChange\(handle, \d+, buffer, needed\) = 0; needed \d+)", nullptr, update);
  // Exactly the options the rules moved, with the values that now hold; not the caller's own line.
  EXPECT_EQ(TextAfter(change),
            (std::vector<std::string>{"@PJL SET TRAY = MANUAL \\r\\n", "@PJL SET DUPLEX = OFF \\r\\n"}));
  Find(R"(ExcGetCommandBase\(handle, 0, no buffer, needed\) = 1; needed \d+)", nullptr, change);
  const size_t base = Find(R"(ExcGetCommandBase\(handle, \d+, buffer, needed\) = 0; needed \d+)", nullptr, change);
  // The base keeps its order and follows every value that now holds.
  EXPECT_EQ(TextAfter(base), (std::vector<std::string>{
                                 "@PJL SET APLPAGESIZE = A4 \\r\\n",
                                 "@PJL SET APLPAGELAYOUT = PORTRAIT \\r\\n",
                                 "@PJL SET PAPER = SAME \\r\\n",
                                 "@PJL SET TRAY = MANUAL \\r\\n",
                                 "@PJL SET DUPLEX = OFF \\r\\n",
                                 "@PJL SET MEDIATYPE = TRANSPARENCY \\r\\n",
                             }));
  // Duplex on transparencies is refused: the answer is the value that holds.
  const size_t refused = Find(R"(ExcUpdateCommand\(handle, text, changeSize\) = 1; changeSize \d+; text:)", nullptr,
                              base);
  EXPECT_EQ(TextAfter(refused), std::vector<std::string>{"@PJL SET DUPLEX = ON \\r\\n"});
  const size_t answer = Find(R"(ExcGetCommandChange\(handle, \d+, buffer, needed\) = 0; needed \d+)", nullptr, refused);
  EXPECT_EQ(TextAfter(answer), std::vector<std::string>{"@PJL SET DUPLEX = OFF \\r\\n"});
  Find(R"(ExcFreeExclusive\(handle\))", nullptr, answer);
}

// A printer the machine does not have: the client says so in its last line, before it loads
// anything.
TEST(ApiClientStops, ForAnUnknownPrinter) {
  winplat_testing::TempMachine machine;
  SetUpMachine(machine);
  const ClientRun run = RunClient(machine, {"--printer", "Nobody"});
  EXPECT_EQ(run.status, 1);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), "stopped: no printer \"Nobody\" on this machine (wenxsetup list shows its printers)");
  const ClientRun usage = RunClient(machine, {});
  EXPECT_EQ(usage.status, 2);
}

// A settings INI cut at half: the library refuses the first handle with ERROR_FILE_CORRUPT, keeps
// the damaged file as ".bad" and writes nothing over it; asked again, the damage is one already
// said and the handle is given. The client says a damage before it loads the library.
TEST(ApiClientStops, ASettingsIniCutAtHalfIsSaidBeforeTheLibraryWritesIt) {
  winplat_testing::TempMachine machine;
  SetUpMachine(machine);
  const std::string ini = "C/_wenx/TV52D470.ini";
  const std::string whole = machine.ReadFile(ini);
  ASSERT_GT(whole.size(), 100u);
  const std::string cut = whole.substr(0, whole.size() / 2);
  machine.WriteFile(ini, cut);

  HMODULE library = LoadLibraryW(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52D440.DLL");
  ASSERT_NE(library, nullptr);
  using EnableFn = DWORD (*)(const char*);
  using DisableFn = LONG (*)(DWORD);
  const auto enable = reinterpret_cast<EnableFn>(GetProcAddress(library, "WENXDrvEnable"));
  const auto disable = reinterpret_cast<DisableFn>(GetProcAddress(library, "WENXDrvDisable"));
  ASSERT_TRUE(enable != nullptr && disable != nullptr);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(enable("Desk"), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_CORRUPT));
  EXPECT_EQ(machine.ReadFile(ini + ".bad"), cut);
  EXPECT_EQ(machine.ReadFile(ini), cut);
  const DWORD handle = enable("Desk");
  EXPECT_NE(handle, 0u);
  if (handle != 0) disable(handle);
  FreeLibrary(library);

  // The client on a file cut anew: it names the damage and its copy, and runs to its end.
  std::filesystem::remove(machine.Host(u"C:\\_wenx\\TV52D470.ini.bad"));
  machine.WriteFile(ini, cut);
  const ClientRun run = RunClient(machine, {"--printer", "Desk"});
  EXPECT_EQ(run.status, 0);
  const std::string errors = machine.ReadFile("client-errors.txt");
  EXPECT_NE(errors.find("wenxapiclient: the settings file C:\\_wenx\\TV52D470.ini is damaged ("), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("the damaged file is kept as C:\\_wenx\\TV52D470.ini.bad"), std::string::npos) << errors;
  EXPECT_EQ(machine.ReadFile(ini + ".bad"), cut);
}

// Without the driver INI the interface stays at version 3, whose changed-items bitmap holds items
// 1-256 only: the client's bitmap is sized so, and no higher item is reported.
TEST(ApiClientVersions, BelowVersion6TheBitmapReportsNoItemAbove256) {
  winplat_testing::TempMachine machine;
  SetUpMachine(machine, false);
  const ClientRun run = RunClient(machine, {"--printer", "Desk"});
  std::string all;
  for (const auto& line : run.lines) all += line + "\n";
  EXPECT_NE(all.find("WENXDrvCheckAPIVer(\"Desk\") = 3"), std::string::npos) << all;
  size_t sets = 0;
  for (const auto& line : run.lines) {
    const size_t at = line.find("changed items: ");
    if (at == std::string::npos) continue;
    ++sets;
    std::istringstream ids(line.substr(at + 15));
    for (std::string id; ids >> id;) {
      if (id != "none") {
        EXPECT_LE(std::stoi(id), 256) << line;
      }
    }
  }
  EXPECT_GT(sets, 0u) << all;
}

}  // namespace
