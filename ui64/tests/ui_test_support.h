// Test support for the printer interface: a fresh machine with the driver and one printer, "Desk",
// and the printer opened for the test; the interface's contexts are built for it.
#pragma once

#include <windows.h>
#include <winspool.h>
#include <commctrl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/context.h"
#include "companion_doubles.h"
#include "core/context_cache.h"
#include "dialogs/module_table.h"
#include "fake_companions.h"
#include "model/model_cache.h"
#include "printer/job_code.h"
#include "setup.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "uires.h"
#include "temp_machine.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

constexpr char16_t kUiDriverName[] = u"TAVEN ostira QT K3600 WENX";
constexpr char kUiModelFile[] = "TV52Q179.WXD";
constexpr char16_t kUiDriverDir[] = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";

class UiMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Model descriptions stay loaded for the process, keyed by their path, which is the same on
    // every test machine: start from none, as a fresh process would, so that a test's own rules
    // are read.
    CfgSweepContextCaches(TRUE);
    MdlFreeDescriptionCache();
    std::string error;
    std::string model = std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + kUiModelFile;
    if (const char* rules = ModelRules()) {
      // The project's model description with the test's own statements appended.
      std::ifstream base(model, std::ios::binary);
      std::stringstream text;
      text << base.rdbuf() << rules;
      const std::string folder = machine_.root() + "/model-source";
      std::filesystem::create_directories(folder);
      model = folder + "/" + kUiModelFile;
      std::ofstream(model, std::ios::binary) << text.str();
    }
    wenxsetup::DriverDefinition driver{kUiDriverName, winplat_testing::BuildLibDir(), model, {}};
    driver.defaultSettings = ShippedDefaults();
    ASSERT_EQ(wenxsetup::SetupMachine(machine_.root(), driver,
                                      {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error),
              1)
        << error;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer_, nullptr));
    CfgSweepContextCaches(TRUE);
  }
  void TearDown() override {
    CfgSweepContextCaches(TRUE);
    if (printer_ != nullptr) ClosePrinter(printer_);
  }

  // Statements appended to the project's model description for this test's machine; null: the
  // description as it is.
  virtual const char* ModelRules() const { return nullptr; }
  // Whether the driver is installed with the default presets and stamps it ships with (a test
  // machine starts without them unless it asks).
  virtual bool ShippedDefaults() const { return false; }
  // A context as the sheets create one: the printer handle is also the name key.
  DriverContext* Create(DWORD flags = 0, DWORD kind = kKindPropertySheets) {
    return BaseCreateContextWithFlags(printer_, printer_, nullptr, flags, kind, nullptr, nullptr);
  }
  // Writes a printer-data text value through an administrator's handle.
  void SetPrinterText(const char16_t* name, const std::u16string& text) {
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE writer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
    ASSERT_EQ(SetPrinterDataW(writer, const_cast<LPWSTR>(name), REG_SZ,
                              reinterpret_cast<BYTE*>(const_cast<char16_t*>(text.c_str())),
                              DWORD((text.size() + 1) * sizeof(char16_t))),
              DWORD(ERROR_SUCCESS));
    ClosePrinter(writer);
  }
  // Where a person finds the images of these tests: WINPLAT_TEST_IMAGE_DIR, else the machine root.
  std::string ImagePath(const char* name) {
    const char* dir = std::getenv("WINPLAT_TEST_IMAGE_DIR");
    const std::string folder = dir != nullptr ? std::string(dir) : machine_.root();
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
  }

  winplat_testing::TempMachine machine_;
  HANDLE printer_ = nullptr;
};

// A machine with one interface context, built as the sheets build it and destroyed after the test.
class UiContextMachineTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    context_ = Create();
    ASSERT_NE(context_, nullptr);
  }
  void TearDown() override {
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    UiMachineTest::TearDown();
  }

  DriverContext* context_ = nullptr;
};

// The installed interface library, loaded as the spooler loads it. Tests free it in their TearDown,
// before the machine goes.
class InstalledUiModule {
 public:
  InstalledUiModule() = default;
  InstalledUiModule(const InstalledUiModule&) = delete;
  InstalledUiModule& operator=(const InstalledUiModule&) = delete;
  ~InstalledUiModule() { Free(); }

  void Load() {
    module_ = LoadLibraryW((std::u16string(kUiDriverDir) + u"TV52D430.DLL").c_str());
    ASSERT_NE(module_, nullptr);
  }
  void Free() {
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
  }
  template <typename T>
  T Fn(const char* name) const {
    auto fn = reinterpret_cast<T>(GetProcAddress(module_, name));
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }
  HMODULE handle() const { return module_; }

 private:
  HMODULE module_ = nullptr;
};

// Writes the placeholder language library where `context` looks for it, in the language its file
// name carries.
inline void WriteLanguageLibraryFor(DriverContext* context) {
  ASSERT_NE(context, nullptr);
  const std::u16string path = StoGetResourceDllPath(context);
  const size_t dot = path.rfind(u'.');
  ASSERT_TRUE(dot != std::u16string::npos && dot >= 2) << "no language library path";
  ASSERT_EQ(WritePlaceholderLanguageLibrary(path.c_str(), path.substr(dot - 2, 2).c_str()), 1);
}

// Whether a printer may print in colour: the machine-type byte of its DEVMODE, the colour chosen
// A machine whose contexts carry the interface's own feature-module table, with one context, the
// placeholder language library and a page window the test may open (destroyed after the test).
class UiModuleTableMachineTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    DlgInstallModuleTable();
    WinplatUserReset();
    InitCommonControls();
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    WriteLanguageLibraryFor(context_);
  }
  void TearDown() override {
    if (window_ != nullptr) DestroyWindow(window_);
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    DlgRemoveModuleTable();
    WinplatUserReset();
    UiMachineTest::TearDown();
  }

  DriverContext* context_ = nullptr;
  HWND window_ = nullptr;
};

// there and the colour lock byte. Shared by the rule's own test and the capability that answers it.
struct ColorDeviceCase {
  const char* what;
  BYTE machineType;
  BYTE lock;
  SHORT color;
  DWORD answer;
};
inline constexpr ColorDeviceCase kColorDeviceCases[] = {
    {"mono machine", 0x00, 0x00, DMCOLOR_COLOR, 0},
    {"mono machine, other machine bits", 0xFE, 0x00, DMCOLOR_COLOR, 0},
    {"colour machine", 0x01, 0x00, DMCOLOR_MONOCHROME, 1},
    {"colour machine, colour locked, colour chosen", 0x01, 0x01, DMCOLOR_COLOR, 1},
    {"colour machine, colour locked, monochrome chosen", 0x01, 0x01, DMCOLOR_MONOCHROME, 0},
    {"colour machine, another lock bit, monochrome chosen", 0x01, 0xFE, DMCOLOR_MONOCHROME, 1},
};

// Every line of the UI log so far, in order.
inline std::vector<std::string> UiLogLines() {
  std::vector<std::string> lines;
  for (DWORD i = 0; i < WinplatUiLogCount(); ++i) {
    char line[1024];
    WinplatUiLogLine(i, line, sizeof line);
    lines.emplace_back(line);
  }
  return lines;
}

// How many lines of the UI log so far contain `text`.
inline size_t UiLogLinesWith(const std::string& text) {
  size_t n = 0;
  for (const std::string& line : UiLogLines()) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// The scripted user of a test: every message box and dialog must be answered by a pushed action.
inline void StartStrictScriptedUser() {
  WinplatUserReset();
  WinplatScriptClear();
  WinplatScriptSetStrict(TRUE);
}
// At the end of such a test the script ran without a failed step and with no action left over;
// the next test starts from a clear script and user.
inline void ExpectScriptedUserDone() {
  char why[512] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
  EXPECT_EQ(WinplatScriptRemaining(), 0u);
  WinplatScriptClear();
  WinplatScriptSetStrict(FALSE);
  WinplatUserReset();
}

// Dispatches what is queued for the thread's windows (posted messages, paints, timers due), as a
// message loop would between two user actions.
inline void PumpMessages() {
  MSG msg;
  for (int i = 0; i < 5000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// What a test does at the idle points of a modal loop it opens (a sheet or a dialog), one step per
// idle point, and the script that takes over after the last step.
struct IdleSteps {
  std::vector<std::function<void()>> steps;
  std::string script;  // loaded once, after the last step
  size_t next = 0;
  bool loaded = false;
};
namespace ui_test_support_detail {
inline IdleSteps* g_idleSteps = nullptr;
inline BOOL RunIdleStep(void*) {
  if (g_idleSteps->next < g_idleSteps->steps.size()) {
    g_idleSteps->steps[g_idleSteps->next++]();
    return TRUE;
  }
  // Once the script is used up the idle point has nothing more to give: the loop then ends its
  // dialogs as it does without a user, rather than running the script again from its start.
  if (g_idleSteps->loaded) return FALSE;
  g_idleSteps->loaded = true;
  char error[256] = {};
  EXPECT_TRUE(WinplatScriptLoad(g_idleSteps->script.c_str(), error, sizeof error)) << error;
  return TRUE;
}
}  // namespace ui_test_support_detail
// Runs `open` with the steps at its idle points, then the script; both must be used up.
inline void RunWithIdleSteps(IdleSteps& steps, const std::function<void()>& open) {
  using namespace ui_test_support_detail;
  g_idleSteps = &steps;
  WinplatSetIdleHook(RunIdleStep, nullptr);
  open();
  WinplatSetIdleHook(nullptr, nullptr);
  g_idleSteps = nullptr;
  EXPECT_EQ(steps.next, steps.steps.size());
  char why[512] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
  EXPECT_EQ(WinplatScriptRemaining(), 0u);
}

// The job-code store double installed in the driver folder and held loaded for the test, so that its
// call record outlives each load and unload the interface makes. Load with ASSERT_NO_FATAL_FAILURE.
class HeldJobCodeStore {
 public:
  HeldJobCodeStore() = default;
  HeldJobCodeStore(const HeldJobCodeStore&) = delete;
  HeldJobCodeStore& operator=(const HeldJobCodeStore&) = delete;
  ~HeldJobCodeStore() {
    if (held_ != nullptr) FreeLibrary(held_);
  }

  void Load(const winplat_testing::TempMachine& machine) {
    const std::u16string directory = kUiDriverDir;
    const std::u16string path = winplat_testing::InstallFakeCompanion(
        machine, "fake_jobcode_store", directory.substr(0, directory.size() - 1), STO_JOBCODE_LIBRARY);
    ASSERT_FALSE(path.empty());
    held_ = LoadLibraryW(path.c_str());
    ASSERT_NE(held_, nullptr);
    auto control =
        reinterpret_cast<winplat_testing::FakeJobCodeControlProc>(GetProcAddress(held_, FAKE_JOBCODE_CONTROL_EXPORT));
    ASSERT_NE(control, nullptr);
    control_ = control();
    ASSERT_NE(control_, nullptr);
  }
  winplat_testing::FakeJobCodeControl* control() const { return control_; }
  HMODULE module() const { return held_; }

 private:
  HMODULE held_ = nullptr;
  winplat_testing::FakeJobCodeControl* control_ = nullptr;
};

// A machine with the job-code store double loaded, the printer opened with full rights, and one
// context built on that handle. The store must be closed again when the test ends.
class UiJobCodeStoreTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    PRINTER_DEFAULTSW rights{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &rights));
    ASSERT_NO_FATAL_FAILURE(store_.Load(machine_));
    control_ = store_.control();
    context_ = BaseCreateContextWithFlags(admin_, admin_, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
    ASSERT_NE(context_, nullptr);
    queue_ = StoGetJobCodeQueueName(context_);
  }
  void TearDown() override {
    ReleaseContext();
    if (control_ != nullptr) {
      EXPECT_EQ(control_->openStores, 0u);
    }
    if (admin_ != nullptr) ClosePrinter(admin_);
    admin_ = nullptr;
    UiMachineTest::TearDown();
  }
  // Closes the store the context holds and destroys the context.
  void ReleaseContext() {
    if (context_ == nullptr) return;
    PrnCloseJobCodeStore(context_);
    CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
  }

  HANDLE admin_ = nullptr;
  std::u16string queue_;
  HeldJobCodeStore store_;
  winplat_testing::FakeJobCodeControl* control_ = nullptr;
  DriverContext* context_ = nullptr;
};

// The items the store double was asked for through `entry`, from call `first` on, in order.
inline std::vector<DWORD> JobCodeItemsOf(const winplat_testing::FakeJobCodeControl* control, DWORD entry,
                                         DWORD first = 0) {
  std::vector<DWORD> items;
  for (DWORD i = first; i < control->callCount && i < winplat_testing::kFakeJobCodeCalls; ++i)
    if (control->calls[i].entry == entry) items.push_back(control->calls[i].item);
  return items;
}
