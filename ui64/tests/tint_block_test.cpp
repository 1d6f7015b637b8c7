// The tint-block UI plug-in against our plug-in double: what it is started with, its page in a
// sheet that the compstui stand-in shows, and that every failing step leaves nothing loaded.
#include <windows.h>
#include <winspool.h>
#include <compstui.h>
#include <prsht.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/ui_work_area.h"
#include "companion_doubles.h"
#include "core/settings_store.h"
#include "fake_companions.h"
#include "printer/tint_block.h"
#include "store/paths.h"
#include "store/plugins.h"
#include "ui_test_support.h"
#include "winplat/dialog_template_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"

namespace {

using namespace winplat_testing;

// The relative name that the plug-in list gives and under which the double is installed in the
// driver directory; the two must agree for the load to succeed.
constexpr char16_t kPluginFile[] = u"TBUI64.DLL";

// Each test starts with the double installed, listed in the driver directory's list file and in
// the printer's data, and a fresh driver context. The fixture holds its own reference to the
// module, so the double's counters stay readable after the driver has let go of it.
class UiTintBlockTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    WinplatScriptClear();
    WinplatUiLogClear();
    // Writing printer data needs administer rights, so the fixture opens a second handle to the
    // printer with them.
    PRINTER_DEFAULTSW rights{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &rights));
    const std::u16string folder = kDriverDirectory;
    path_ = folder + u"\\" + kPluginFile;
    ASSERT_TRUE(InstallFakeModuleAt(machine_, "fake_tint_block_plugin", path_));
    ListPlugin(u"TBUI64.DLL");
    ListForPrinter(true);
    // This reference keeps the module mapped for the whole test. Without it control_ would point
    // into freed memory as soon as the driver released its own reference.
    held_ = LoadLibraryW(path_.c_str());
    ASSERT_NE(held_, nullptr);
    control_ = reinterpret_cast<FakeTintBlockControlProc>(GetProcAddress(held_, FAKE_TINT_BLOCK_CONTROL_EXPORT))();
    ASSERT_NE(control_, nullptr);
    context_ = Create();
    ASSERT_NE(context_, nullptr);
  }
  // The unload comes first because the plug-in's binding lives in the context's work area, and
  // held_ is freed after the checks because they read the control block inside the module. The
  // null tests cover a SetUp that an ASSERT ended early.
  void TearDown() override {
    if (context_ != nullptr) {
      PrnUnloadTintBlockPlugin(context_);
      if (control_ != nullptr) ExpectNothingLoaded("teardown");
      CfgDestroyContext(context_, kReleaseDestroy);
    }
    if (held_ != nullptr) FreeLibrary(held_);
    if (admin_ != nullptr) ClosePrinter(admin_);
    WinplatScriptClear();
    UiMachineTest::TearDown();
  }

 public:
  // The plug-in list file of the driver directory names the plug-in with `installPath` (relative).
  void ListPlugin(const char16_t* installPath) {
    const std::string id = StoGetTintBlockPluginId();
    std::string text = "[BrelkoUI]\nCount=1\nPluginID0=" + id + "\n[" + id + "]\nName=Tint block\n";
    // With nullptr the section keeps its name but has no InstallPath line. The copy narrows each
    // UTF-16 unit to a char, so the path must be plain ASCII.
    if (installPath != nullptr) text += "InstallPath=" + std::string(installPath, installPath +
                                                                      std::char_traits<char16_t>::length(installPath)) + "\n";
    WritePluginListFile(machine_, kDriverDirectory, text);
  }
  // The printer's data lists the plug-in's id (or does not).
  void ListForPrinter(bool listed) {
    // Unlisting lowers the count to 0 and still writes PluginID0, so a reader that ignored the
    // count would find the plug-in anyway.
    const DWORD count = listed ? 1 : 0;
    SetPrinterDataW(admin_, const_cast<LPWSTR>(u"PluginIDCount"), REG_DWORD,
                    reinterpret_cast<BYTE*>(const_cast<DWORD*>(&count)), 4);
    const std::u16string id = StoGetTintBlockPluginIdWide();
    // The size is in bytes and includes the terminating null: an id of 38 characters would give
    // 78.
    SetPrinterDataW(admin_, const_cast<LPWSTR>(u"PluginID0"), REG_SZ,
                    reinterpret_cast<BYTE*>(const_cast<char16_t*>(id.c_str())), DWORD((id.size() + 1) * 2));
  }
  void ExpectNothingLoaded(const char* what) {
    // The one reference left is held_; a count of 2 would mean that the driver still holds the
    // module.
    EXPECT_EQ(WinplatModuleRefCount(held_), 1u) << what;
    EXPECT_EQ(control_->liveInterfaces, 0) << what;
    EXPECT_EQ(control_->liveSessions, 0) << what;
    const TintBlockBinding& b = BaseGetWorkArea(context_)->tintBlock;
    EXPECT_EQ(b.module, nullptr) << what;
    EXPECT_EQ(b.iface, nullptr) << what;
    EXPECT_EQ(b.session, nullptr) << what;
  }

  HANDLE admin_ = nullptr;
  std::u16string path_;
  HMODULE held_ = nullptr;
  FakeTintBlockControl* control_ = nullptr;
  DriverContext* context_ = nullptr;
};

// A device sheet of the test's own: one page of ours, then the plug-in's page through the
// interface, as the device sheet adds it after its own pages.
struct SheetRun {
  DriverContext* context;
  // The tests preset this to 99, which is neither success (1) nor failure (0), so a load that was
  // not reached shows up.
  DWORD loadAnswer;
  bool link;  // hand the compstui callback to the work area
};
// The tests pass 0 as the sheet's parameter, so DeviceSheet finds its run here. It must be set
// before CommonPropertySheetUIW and stay valid until that call returns.
SheetRun* g_run = nullptr;

INT_PTR CALLBACK OwnPageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

LONG CALLBACK DeviceSheet(PPROPSHEETUI_INFO info, LPARAM lParam) {
  SheetRun& run = *g_run;
  ContextWorkArea* work = run.context->workArea;
  switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT: {
      // Without the callback in the work area the plug-in still gets started, but its page has no
      // sheet to go to and the load answers 0.
      if (run.link) {
        work->sheetCallback = info->pfnComPropSheet;
        work->sheetHandle = info->hComPropSheet;
      }
      // Static, because with PSP_DLGINDIRECT the page refers to this memory and the dialog is
      // built after this call has returned.
      static winplat::DialogTemplateBuilder own(WS_CHILD | WS_CAPTION | DS_SETFONT, 200, 120, u"Device Settings");
      PROPSHEETPAGEW page{};
      page.dwSize = sizeof(page);
      page.dwFlags = PSP_DLGINDIRECT;
      page.pResource = own.Get();
      page.pfnDlgProc = OwnPageProc;
      // Our page is added before the plug-in is loaded, which makes it page #0 and the plug-in's
      // page #1.
      info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_HPROPSHEETPAGE,
                            reinterpret_cast<LPARAM>(CreatePropertySheetPageW(&page)), 0);
      // The answer is kept for the test and does not stop the sheet: after a failed load it still
      // opens, with our page alone.
      run.loadAnswer = PrnLoadTintBlockPlugin(run.context);
      return 1;
    }
    case PROPSHEETUI_REASON_GET_INFO_HEADER: {
      auto* header = reinterpret_cast<PPROPSHEETUI_INFO_HEADER>(lParam);
      header->pTitle = const_cast<LPWSTR>(u"Desk");
      return 1;
    }
    case PROPSHEETUI_REASON_DESTROY:
      PrnUnloadTintBlockPlugin(run.context);
      // The callback and handle mean nothing once the sheet is gone. The case with link false also
      // depends on this, since it needs the null pointers that earlier runs on the same context
      // leave behind.
      work->sheetCallback = nullptr;
      work->sheetHandle = nullptr;
      return 1;
    default:
      return 1;
  }
}

std::vector<std::string> LogOf(const std::string& prefix) {
  std::vector<std::string> lines;
  char line[1024];
  // A negative length marks the end of the log. Lines count as matches when they begin with the
  // prefix, not when they merely contain it.
  for (DWORD i = 0; WinplatUiLogLine(i, line, sizeof line) >= 0; ++i)
    if (std::string(line).compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  return lines;
}

TEST_F(UiTintBlockTest, ThePluginsPageFollowsTheSheetsOwnPages) {
  // Pages count from 0, so this brings up the plug-in's page and its activation reaches the log;
  // pressing OK later ends the modal sheet.
  std::string script = "page #1\n";
  // The picture is taken when the environment names an output folder; the checks below do not
  // depend on it.
  if (const char* dir = std::getenv("WENX_BINARY_DIR")) script += "snapshot \"" + std::string(dir) + "/tint_block_page.png\"\n";
  script += "press OK\n";
  char error[200];
  ASSERT_TRUE(WinplatScriptLoad(script.c_str(), error, sizeof error)) << error;
  SheetRun run{context_, 99, true};
  g_run = &run;
  DWORD result = 0;
  EXPECT_EQ(CommonPropertySheetUIW(nullptr, DeviceSheet, 0, &result), CPSUI_OK);
  g_run = nullptr;
  EXPECT_EQ(run.loadAnswer, 1u);
  EXPECT_EQ(LogOf("property sheet shown"), std::vector<std::string>{"property sheet shown: caption \"Desk\", 2 pages"});
  EXPECT_EQ(LogOf("page activated"),
            (std::vector<std::string>{"page activated: #0 template (memory) \"Device Settings\"",
                                      "page activated: #1 template (memory) \"Tint block (test plug-in)\""}));
  // The sheet's end ended the session and released the plug-in.
  EXPECT_EQ(control_->endSessionCalls, 1u);
  // Exactly one release, counted before TearDown unloads again; the unload therefore has to accept
  // a context whose plug-in is already gone.
  EXPECT_EQ(control_->disposeCalls, 1u);
  EXPECT_EQ(control_->lastVersion, 256u);
}

TEST_F(UiTintBlockTest, ThePluginIsStartedWithThePrintersFacts) {
  // The first value is inverted on its way to the plug-in: noPermission 0 gives mayWrite 1. The
  // two machine bytes differ in bit 0 alone, and colorMachine follows it: 0x03 gives 1, 0x02 gives
  // 0.
  struct Case {
    DWORD noPermission;
    BYTE machineType;  // DEVMODE byte 810
    DWORD authenticationMode;
    DWORD mayWrite, colorMachine;
  } cases[] = {{0, 0x03, 1, 1, 1}, {1, 0x02, 0, 0, 0}};
  for (const Case& k : cases) {
    CfgSetNoPermission(context_, k.noPermission);
    context_->settingsBlock->bytes[810] = k.machineType;
    CfgSetSettingValue(context_, 10354, k.authenticationMode);
    SheetRun run{context_, 99, true};
    g_run = &run;
    char error[200];
    ASSERT_TRUE(WinplatScriptLoad("press OK\n", error, sizeof error)) << error;
    DWORD result = 0;
    CommonPropertySheetUIW(nullptr, DeviceSheet, 0, &result);
    g_run = nullptr;
    // An ASSERT, because after a failed load the start block could still hold the previous case's
    // values and the checks below would compare those.
    ASSERT_EQ(run.loadAnswer, 1u);
    const FakeTintBlockStart& s = control_->start;
    EXPECT_EQ(s.size, 40u);
    EXPECT_EQ(std::u16string(s.queueName), std::u16string(StoGetSettingsSectionCached(context_)));
    EXPECT_EQ(std::u16string(s.queueName), u"Desk");
    EXPECT_EQ(s.mayWrite, k.mayWrite);
    EXPECT_EQ(s.colorMachine, k.colorMachine);
    EXPECT_EQ(s.authenticationMode, k.authenticationMode);
    // The model-list entry's words after its name: 3, 5 and the low word of 1.
    EXPECT_EQ(s.modelValues[0], 3);
    EXPECT_EQ(s.modelValues[1], 5);
    EXPECT_EQ(s.modelValues[2], 1);
    EXPECT_EQ(s.seventeen, 17);
    EXPECT_EQ(s.one, 1);
  }
}

TEST_F(UiTintBlockTest, AFailureAtAnyStepLeavesNoPageAndNothingLoaded) {
  // The cases follow the order of the load's steps. startCalls shows how far each one got: 0 when
  // it stops before the start call, 1 when the start itself fails or the page cannot be added
  // after it.
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers; they reach the
    // fixture through its pointer, which is why its helpers are public.
    void (*arrange)(UiTintBlockTest*, FakeTintBlockControl*);
    bool link;
    DWORD startCalls;  // the start calls that reached the plug-in
  } cases[] = {
      {"not listed for the printer", [](UiTintBlockTest* t, FakeTintBlockControl*) { t->ListForPrinter(false); }, true, 0},
      {"no install path", [](UiTintBlockTest* t, FakeTintBlockControl*) { t->ListPlugin(nullptr); }, true, 0},
      {"no library at the path", [](UiTintBlockTest* t, FakeTintBlockControl*) { t->ListPlugin(u"TBMISS.DLL"); }, true, 0},
      {"the interface refused", [](UiTintBlockTest*, FakeTintBlockControl* c) { c->getInterfaceStatus = 5; }, true, 0},
      {"no session", [](UiTintBlockTest*, FakeTintBlockControl* c) { c->noSession = 1; }, true, 0},
      {"start fails", [](UiTintBlockTest*, FakeTintBlockControl* c) { c->startStatus = 5; }, true, 1},
      {"no sheet to add to", [](UiTintBlockTest*, FakeTintBlockControl*) {}, false, 1},
  };
  for (const Case& k : cases) {
    // The arrangements outlast their case in the list file, the printer's data and the control
    // block, so each pass first restores a setup that would load.
    ListPlugin(kPluginFile);
    ListForPrinter(true);
    control_->getInterfaceStatus = 0;
    control_->noSession = 0;
    control_->startStatus = 0;
    k.arrange(this, control_);
    // The counter runs on through all cases, so each case compares the difference.
    const DWORD startsBefore = control_->startCalls;
    WinplatUiLogClear();
    char error[200];
    ASSERT_TRUE(WinplatScriptLoad("press OK\n", error, sizeof error)) << error;
    SheetRun run{context_, 99, k.link};
    g_run = &run;
    DWORD result = 0;
    CommonPropertySheetUIW(nullptr, DeviceSheet, 0, &result);
    g_run = nullptr;
    EXPECT_EQ(run.loadAnswer, 0u) << k.what;
    EXPECT_EQ(control_->startCalls - startsBefore, k.startCalls) << k.what;
    EXPECT_EQ(LogOf("property sheet shown"),
              std::vector<std::string>{"property sheet shown: caption \"Desk\", 1 pages"})
        << k.what;
    // By now the sheet has ended and its destroy step has called the unload as well, which must
    // cope with a load that stopped halfway.
    ExpectNothingLoaded(k.what);
  }
}

}  // namespace
