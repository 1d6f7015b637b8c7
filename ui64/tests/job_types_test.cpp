// The job-type module (row 9 of the interface's module table): its events and commands through the
// context's modules, and its dialogs opened as the sheets open them and driven by the scripted
// user: the hidden-function hot spot of the version dialog, the version dialog's stand-in text,
// the hidden-function and disk-limit dialogs' printer-data writes, the user-code confirmation and
// the device-option page's option query. Printer data, the settings and the message log are the
// oracles.
#include <commctrl.h>
#include <prsht.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/ui_work_area.h"
#include "settings/color_profiles.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "dialogs/job_types.h"
#include "dialogs/module_table.h"
#include "printer/device_query_ui.h"
#include "printer/work_paths.h"
#include "sheets/control_access.h"
#include "sheets/page_binding.h"
#include "sheets/subdialogs.h"
#include "sheets/ui_rules.h"
#include "subdialog_machine_test.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

constexpr WORD kPageVersion = 1025, kPageDeviceOption = 1010, kPagePrintPost = 1015, kPageUserCode = 1027, kPageHidden = 1065,
               kPageDiskLimit = 4029;
constexpr WORD kVersionEdit = 21498;

// An alert on the copies edit of the basic page while the copies are 5.
constexpr char kRules[] = R"(
*OpenUI *WXD_IDC_BASIC_EDIT_COPIES: Numeric
*NumericValue: "0 1 1 999 0 0 1 1"
*CloseUI: *WXD_IDC_BASIC_EDIT_COPIES
*Judge 80=CopyFive: WXD_IDC_BASIC_EDIT_COPIES == 5
*Alert 72=CopyAlerts: { {CopyFive WXD_CopiesIllegalMessage MB_ICONEXCLAMATION MB_OK AlertAtOnce NULL} }
*Exclusive: {
  {WXD_IDC_BASIC_EDIT_COPIES NULL NULL NULL CopyAlerts NULL NULL NULL}
}
)";
constexpr WORD kPageBasic = 1002, kCopiesEdit = 20633;

class JobTypeModuleTest : public SubDialogMachineTest {
 protected:
  const char* ModelRules() const override { return kRules; }
  DriverContext* CreateContext() override {
    ShtInstallRuleHooks();
    // The hidden functions are printer data: the user here may write it.
    PRINTER_DEFAULTSW rights{nullptr, nullptr, PRINTER_ALL_ACCESS};
    EXPECT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &rights));
    if (admin_ == nullptr) return nullptr;
    return BaseCreateContextWithFlags(admin_, admin_, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
  }
  void PrepareContext() override {
    CfgSetSettingValue(context_, kSetCallSource, 1);
    CfgSetSettingValue(context_, kSetPropertyType, 0);
  }
  void TearDown() override {
    WinplatFailPrinterDataWriteAt(0, 0);
    SubDialogMachineTest::TearDown();
  }
  void AfterContextReleased() override {
    if (admin_ != nullptr) ClosePrinter(admin_);
    admin_ = nullptr;
    ShtRemoveRuleHooks();
  }

  static void LoadScript(const std::string& script) {
    char error[256] = {};
    ASSERT_TRUE(WinplatScriptLoad(script.c_str(), error, sizeof error)) << error;
  }
  // The caption of the window each action of the scripted user addressed, in order (the placeholder
  // templates carry the page's name as caption).
  static std::vector<std::string> Addressed() {
    std::vector<std::string> windows;
    const std::string prefix = "window shown: \"";
    for (const std::string& line : UiLogLines())
      if (line.rfind(prefix, 0) == 0) windows.push_back(line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size()));
    return windows;
  }
  bool ReadDword(const char16_t* name, DWORD* value) {
    DWORD type = 0, needed = 0;
    return GetPrinterDataW(admin_, const_cast<LPWSTR>(name), &type, reinterpret_cast<BYTE*>(value), sizeof *value,
                           &needed) == ERROR_SUCCESS &&
           type == REG_DWORD;
  }
  void WriteDword(const char16_t* name, DWORD value) {
    ASSERT_EQ(SetPrinterDataW(admin_, const_cast<LPWSTR>(name), REG_DWORD, reinterpret_cast<BYTE*>(&value), 4),
              DWORD(ERROR_SUCCESS));
  }
  std::u16string Text(DWORD id) {
    WCHAR buffer[64] = {};
    CfgGetSettingText(context_, CfgFindSettingItem(context_, id), buffer, 64);
    return buffer;
  }
  void SetText(DWORD id, const char16_t* text) { CfgSetSettingText(context_, CfgFindSettingItem(context_, id), text); }
  const WCHAR* DriverIni() { return PrnGetDriverIniPathFromInfo(context_, context_->workArea->driverInfo); }

  HANDLE admin_ = nullptr;
};

// The nine events of the module, each sent through the context's modules: every one is answered,
// 14 by the module itself and the others by the general module behind it.
TEST_F(JobTypeModuleTest, TheNineEventsAreAnsweredThroughRowNine) {
  PageRecord version = *CfgFindPageById(context_, kPageVersion);
  version.runtime[kPageRuntimeWindow] = 0;
  PageRecord colorMatching = {}, plain = {};
  colorMatching.kindBits = 0x20;
  ControlRecord list = {};
  list.runtimeFlags = 0x1;
  constexpr ULONG_PTR kUnset = 0xABCD;
  struct Case {
    const char* what;
    DWORD event;
    std::function<void()> before;
    std::vector<ULONG_PTR> args;
    std::string script;                   // the scripted user while the event runs
    std::function<void(ULONG_PTR*)> check;
  };
  const std::vector<Case> cases = {
      {"14: the hot spot opens the hidden-function dialog when the driver was called by an application",
       14, [&] { CfgSetSettingValue(context_, kSetCallSource, 1); },
       {reinterpret_cast<ULONG_PTR>(&version), 0}, "click 2\n", nullptr},
      {"14: called otherwise (1 is an application), nothing opens", 14, [&] { CfgSetSettingValue(context_, kSetCallSource, 0); },
       {reinterpret_cast<ULONG_PTR>(&version), 0}, "", nullptr},
      {"17 with a window: the device query's answer", 17, nullptr, {ULONG_PTR(1), kUnset}, "",
       [&](ULONG_PTR* a) { EXPECT_EQ(a[1], StoQueryDeviceConfigDefault(context_, nullptr)); }},
      {"21: tray details are wanted", 21, nullptr, {kUnset}, "", [](ULONG_PTR* a) { EXPECT_EQ(a[0], 1u); }},
      {"30: the answer is emptied", 30, nullptr, {kUnset}, "", [](ULONG_PTR* a) { EXPECT_EQ(a[0], 0u); }},
      {"32: the model default, mapped to the stored value", 32, nullptr,
       {0, reinterpret_cast<ULONG_PTR>(CfgFindDatabaseItem(kSetColorMatchingMode)), kUnset}, "",
       [](ULONG_PTR* a) { EXPECT_EQ(a[2], 1u) << "IDS_MATCHING_TEXT, stored as 1"; }},
      {"34 after a colour-matching load: the remembered choice comes back", 34,
       [&] {
         CfgSetSettingValue(context_, kSetColorMatchingMode, 3);
         CfgRememberColorMatchingSelection(context_);
         CfgSetSettingValue(context_, kSetColorMatchingMode, 1);
       },
       {reinterpret_cast<ULONG_PTR>(&colorMatching)}, "",
       [&](ULONG_PTR*) { EXPECT_EQ(CfgGetSettingValue(context_, kSetColorMatchingMode), 3u); }},
      {"34 after another load: the loaded value stays", 34,
       [&] {
         CfgSetSettingValue(context_, kSetColorMatchingMode, 3);
         CfgRememberColorMatchingSelection(context_);
         CfgSetSettingValue(context_, kSetColorMatchingMode, 1);
       },
       {reinterpret_cast<ULONG_PTR>(&plain)}, "",
       [&](ULONG_PTR*) { EXPECT_EQ(CfgGetSettingValue(context_, kSetColorMatchingMode), 1u); }},
      {"35: the remembered choice is forgotten", 35,
       [&] {
         CfgSetSettingValue(context_, kSetColorMatchingMode, 3);
         CfgRememberColorMatchingSelection(context_);
         CfgSetSettingValue(context_, kSetColorMatchingMode, 1);
       },
       {reinterpret_cast<ULONG_PTR>(&colorMatching)}, "",
       [&](ULONG_PTR* a) {
         EXPECT_NE(CfgSendModuleEvent(context_, 34, a), 0u);
         EXPECT_EQ(CfgGetSettingValue(context_, kSetColorMatchingMode), 1u) << "nothing left to give back";
       }},
      {"54: the small output size class", 54, nullptr, {kUnset}, "", [](ULONG_PTR* a) { EXPECT_EQ(a[0], 1u); }},
      {"67: the list keeps its entries at the next refresh", 67, nullptr, {reinterpret_cast<ULONG_PTR>(&list)}, "",
       [&](ULONG_PTR*) { EXPECT_EQ(list.runtimeFlags, 0x3u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before) c.before();
    std::vector<ULONG_PTR> args = c.args;
    if (!c.script.empty()) LoadScript(c.script);
    WinplatUiLogClear();
    EXPECT_NE(CfgSendModuleEvent(context_, c.event, args.data()), 0u);
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
    EXPECT_EQ(Addressed(), c.script.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{"WXD_IDD_DIALOG_HIDDEN_FUNC"});
    if (c.check) c.check(args.data());
  }
}

// On the version dialog, a right double-click on the driver name with Ctrl and Shift held opens
// the hidden-function dialog; without the keys it is an ordinary click.
TEST_F(JobTypeModuleTest, CtrlShiftRightDoubleClickOnTheHotSpotOpensTheHiddenFunctions) {
  EXPECT_EQ(Open(kPageVersion,
                 "right-double-click 2361\n"
                 "key-down VK_CONTROL\nkey-down VK_SHIFT\nright-double-click 2361\n"
                 "click 2\n"  // the hidden-function dialog's Cancel
                 "key-up VK_SHIFT\nkey-up VK_CONTROL\nclick 1\n"),
            IDOK);
  const std::string version = "WXD_IDD_DIALOG_VERSION", hidden = "WXD_IDD_DIALOG_HIDDEN_FUNC";
  // The log names a window when an action addresses another one than before.
  EXPECT_EQ(Addressed(), (std::vector<std::string>{version, hidden, version}));
}

// Command 250 asks the device for its versions (they are emptied when it does not answer);
// command 324 checks the last command's control; 901 still reaches the general module.
TEST_F(JobTypeModuleTest, CommandsOfTheModuleAndTheGeneralCommand) {
  // Device answers are switched on for the printer, but it has no two-way link: the query fails.
  ASSERT_TRUE(WritePrivateProfileStringW(CfgCopyLanguageCode(context_), u"bIsBIDISupportForWENX", u"1",
                                         StoGetSettingsIniPath(context_)));
  SetText(kSetSystemVersion, u"1.0");
  SetText(kSetEmulationVersion, u"2.0");
  EXPECT_NE(CfgSendModuleCommand(context_, 250), 0u);
  EXPECT_EQ(Text(kSetSystemVersion), u"");
  EXPECT_EQ(Text(kSetEmulationVersion), u"");

  // 324: the alert of the last command's control is shown while it is active.
  context_->currentPage = kPageBasic;
  BaseGetWorkArea(context_)->pageEngine.lastCommandId = kCopiesEdit;
  ASSERT_EQ(CfgSetOptionValue(context_, kSetCopies, 5), 1u);
  LoadScript("answer IDOK\n");
  WinplatUiLogClear();
  EXPECT_NE(CfgSendModuleCommand(context_, 324), 0u);
  EXPECT_EQ(UiLogLinesWith("message box:"), 1u);
  CfgSetSettingValue(context_, kSetCopies, 4);
  EXPECT_NE(CfgSendModuleCommand(context_, 324), 0u);
  BaseGetWorkArea(context_)->pageEngine.lastCommandId = 9999;
  EXPECT_NE(CfgSendModuleCommand(context_, 324), 0u) << "no such control: answered, nothing checked";
  EXPECT_EQ(UiLogLinesWith("message box:"), 1u) << "no box for an inactive alert or a missing control";

  CfgSetSettingValue(context_, kSetCopies, 4);
  EXPECT_NE(CfgSendModuleCommand(context_, 901), 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, kSetSeparationSheetCycle), 4u);
}

// The option button of the device-option page: a query that fails marks the settings as having no
// device answers and warns with 7002.
TEST_F(JobTypeModuleTest, AFailedOptionQueryWarnsAndMarksTheSettings) {
  CfgSetSettingValue(context_, kSetBiDirect, 0);
  ULONG_PTR bidi = 0;
  EXPECT_EQ(Open(kPageDeviceOption, "click 2160\nanswer IDOK\nclick 1\n"), IDOK);
  bidi = CfgGetSettingValue(context_, kSetBiDirect);
  EXPECT_EQ(bidi, 1u);
  EXPECT_EQ(UiLogLinesWith("[string 7002]"), 1u);
}

// The print-area list warns before a different area is taken (the same entry again says
// nothing). The page shows no fit-to-A4 list: this build never fits a page to its output paper.
TEST_F(JobTypeModuleTest, TheDeviceOptionPageWarnsOfAPrintAreaChange) {
  CfgSetOptionValue(context_, 173, 0);
  HWND fitList = reinterpret_cast<HWND>(1);
  auto look = [&] { fitList = GetDlgItem(GetActiveWindow(), 2877); };
  EXPECT_EQ(Open(kPageDeviceOption, "select 2152 #1\nanswer IDOK\nselect 2152 #1\nclick 2\n", {look}), IDCANCEL);
  EXPECT_EQ(UiLogLinesWith("[string 10056]"), 1u);
  EXPECT_EQ(fitList, nullptr);
}

// The job-type dialog shows one name edit and one password edit, those of the chosen job type,
// in the places their twins share; the others stay hidden.
// The password shown is the one the confirmation compares: a job type without an edit of its own
// uses the last one.
TEST_F(JobTypeModuleTest, TheJobTypeDialogShowsTheFieldsOfTheChosenJobType) {
  struct Case {
    ULONG_PTR jobType;
    int name, password;
  } cases[] = {{0, 2243, 3108}, {1, 2243, 2245}, {5, 2243, 3108}, {3, 2243, 2533},
               {8, 3058, 3108}, {9, 3059, 3060}, {10, 3107, 3108}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jobType);
    CfgSetSettingValue(context_, 209, c.jobType);
    std::vector<int> shown;
    auto look = [&] {
      for (int id : {2243, 3058, 3059, 3107, 2245, 2533, 3060, 3108})
        if (IsWindowVisible(GetDlgItem(GetActiveWindow(), id))) shown.push_back(id);
    };
    EXPECT_EQ(Open(1019, "click 2\n", {look}), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<int>{c.name, c.password}));
  }
}

// A tray-name edit of the print-post dialog names its tray while it has the focus.
TEST_F(JobTypeModuleTest, ThePrintPostTrayNameEditNamesItsTrayWhileFocused) {
  std::vector<ULONG_PTR> trays;
  auto focus = [&](WORD id) {
    return [&, id] {
      SetFocus(GetDlgItem(GetActiveWindow(), id));
      trays.push_back(CfgGetSettingValue(context_, kSetPrintPostTrayNo));
    };
  };
  EXPECT_EQ(Open(kPagePrintPost, "click 2\n", {focus(2197), focus(2209), focus(IDCANCEL)}), IDCANCEL);
  EXPECT_EQ(trays, (std::vector<ULONG_PTR>{3, 9, 0}));
}

// "DummyVersion" of the driver INI stands in for the driver version while the version dialog is
// open; OK gives the real one back. Without the key the real version shows.
TEST_F(JobTypeModuleTest, TheDummyVersionShowsUntilOkRestoresTheRealOne) {
  SetText(kSetWDriverVersion, u"9.00");
  ASSERT_TRUE(WritePrivateProfileStringW(u"common", u"DummyVersion", u"0.99X", DriverIni()));
  std::u16string shown, held;
  auto look = [&] {
    held = Text(kSetWDriverVersion);
    WCHAR text[64] = {};
    HWND dialog = GetActiveWindow();
    WinplatGetShownText(GetDlgItem(dialog, kVersionEdit), text, 64);
    shown = text;
  };
  EXPECT_EQ(Open(kPageVersion, "click 1\n", {look}), IDOK);
  EXPECT_EQ(held, u"0.99X");
  EXPECT_EQ(shown, u"0.99X");
  EXPECT_EQ(Text(kSetWDriverVersion), u"9.00");
  EXPECT_EQ(BaseGetWorkArea(context_)->keptVersion.kept, 0u);

  ASSERT_TRUE(WritePrivateProfileStringW(u"common", u"DummyVersion", nullptr, DriverIni()));
  EXPECT_EQ(Open(kPageVersion, "click 1\n", {look}), IDOK);
  EXPECT_EQ(held, u"9.00");
  EXPECT_EQ(Text(kSetWDriverVersion), u"9.00");
}

// OK of the hidden-function dialog writes "QMFSave" and "QDFSave" (a zero deletes the value); a
// refused write shows why and keeps the dialog open, and nothing later is written.
TEST_F(JobTypeModuleTest, HiddenFunctionWritesAreChecked) {
  WriteDword(u"QDFSave", 7);
  CfgSetSettingValue(context_, kSetHidden2Func3, 1);
  CfgSetSettingValue(context_, kSetHidden2Func4, 0);
  CfgSetSettingValue(context_, kSetHidden2Func5, 0);
  EXPECT_EQ(Open(kPageHidden, "click 1\n"), IDOK);
  DWORD value = 0;
  EXPECT_TRUE(ReadDword(u"QMFSave", &value));
  EXPECT_EQ(value, 1u);
  EXPECT_FALSE(ReadDword(u"QDFSave", &value)) << "a zero deletes the value";

  // The first write is refused: the failure is shown, the dialog stays until Cancel.
  ASSERT_EQ(DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"QMFSave")), DWORD(ERROR_SUCCESS));
  CfgSetSettingValue(context_, kSetHidden2Func4, 5);
  WinplatUiLogClear();
  EXPECT_EQ(Open(kPageHidden, "click 1\nanswer IDOK\nclick 2\n",
                 {[] { WinplatFailPrinterDataWriteAt(1, ERROR_ACCESS_DENIED); }}),
            IDCANCEL);
  EXPECT_FALSE(ReadDword(u"QMFSave", &value));
  EXPECT_FALSE(ReadDword(u"QDFSave", &value)) << "nothing after the refused write";
  EXPECT_EQ(UiLogLinesWith("Access is denied."), 1u);
}

// With setting 452 on, OK of the hidden-function dialog opens the disk-limit dialog: -1 keeps that
// dialog open, a limit is written as "DiskLimit", and Cancel there keeps the hidden-function
// dialog open.
TEST_F(JobTypeModuleTest, TheDiskLimitDialogKeepsMinusOneAndWritesTheLimit) {
  CfgSetSettingValue(context_, kSetHidden2Func3, 1);
  CfgSetSettingValue(context_, kSetHidden2Func4, 1);
  CfgSetSettingValue(context_, kSetHidden2Func5, 1);
  CfgSetSettingValue(context_, kSetDiskSpace, ULONG_PTR(DWORD(-1)));
  EXPECT_EQ(Open(kPageHidden,
                 "click 1\n"    // the hidden functions: opens the disk limit
                 "click 1\n"    // -1: stays
                 "click 2\n"    // Cancel: back in the hidden functions
                 "click 2\n"),  // Cancel
            IDCANCEL);
  const std::string hidden = "WXD_IDD_DIALOG_HIDDEN_FUNC", limit = "WXD_IDD_DIALOG_DISKLIMIT";
  // The log names a window when an action addresses another one than before: the second OK and the
  // first Cancel both reached the disk limit.
  EXPECT_EQ(Addressed(), (std::vector<std::string>{hidden, limit, hidden}));
  DWORD value = 0;
  EXPECT_FALSE(ReadDword(u"DiskLimit", &value));

  CfgSetSettingValue(context_, kSetDiskSpace, 2048);
  EXPECT_EQ(Open(kPageHidden, "click 1\nclick 1\n"), IDOK);
  EXPECT_TRUE(ReadDword(u"DiskLimit", &value));
  EXPECT_EQ(value, 2048u);
}

// A user who may not write printer data is not offered the hidden functions.
TEST_F(JobTypeModuleTest, TheHotSpotOffersNothingWithoutWriteAccess) {
  HANDLE reader = nullptr;
  PRINTER_DEFAULTSW rights{nullptr, nullptr, PRINTER_ACCESS_USE};
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &reader, &rights));
  DriverContext* user = BaseCreateContextWithFlags(reader, reader, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
  ASSERT_NE(user, nullptr);
  CfgSetSettingValue(user, kSetCallSource, 1);
  PageRecord version = *CfgFindPageById(user, kPageVersion);
  version.runtime[kPageRuntimeWindow] = 0;
  ULONG_PTR args[2] = {reinterpret_cast<ULONG_PTR>(&version), 0};
  EXPECT_NE(CfgSendModuleEvent(user, 14, args), 0u);
  EXPECT_EQ(WinplatUiLogCount(), 0u);
  CfgDestroyContext(user, kReleaseDestroy);
  ClosePrinter(reader);
}

// OK of the user-code input asks for confirmation; No keeps the input open.
TEST_F(JobTypeModuleTest, TheUserCodeConfirmationNoKeepsTheInputOpen) {
  EXPECT_EQ(Open(kPageUserCode, "click 1\nclick 7\nclick 1\nclick 6\n"), IDOK);
  const std::string input = "WXD_IDD_DIALOG_USERCODE_INPUT", confirmation = "WXD_IDD_DIALOG_USERCODE_CONFIRMATION";
  EXPECT_EQ(Addressed(), (std::vector<std::string>{input, confirmation, input, confirmation}));
}

// The version dialog as a person sees it, with the stand-in version.
TEST_F(JobTypeModuleTest, Image) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  ASSERT_TRUE(WritePrivateProfileStringW(u"common", u"DummyVersion", u"0.99X", DriverIni()));
  const std::string image = ImagePath("job-types-version.png");
  EXPECT_EQ(Open(kPageVersion, "snapshot \"" + image + "\"\nclick 1\n"), IDOK);
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(image.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);
}

}  // namespace

#include "db/setting_ids.h"
#include "sheets/page_proc.h"
#include "sheets/page_refresh.h"
#include "store/display_texts.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// A preset or basic page as the sheet creates it, under a stand-in sheet window that logs what
// the page sends it.
struct SheetPage {
  HWND sheet = nullptr, page = nullptr;
  SheetPage(DriverContext* context, WORD pageId) {
    sheet = CreateWindowExW(0, u"STATIC", u"sheet", WS_POPUP, 0, 0, 600, 600, nullptr, nullptr, nullptr, nullptr);
    context->currentPage = pageId;
    page = CreateDialogParamW(StoLoadResourceDll(context), MAKEINTRESOURCEW(pageId), sheet, ShtPageDialogProc,
                              reinterpret_cast<LPARAM>(context));
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  ~SheetPage() {
    if (page != nullptr) DestroyWindow(page);
    if (sheet != nullptr) DestroyWindow(sheet);
  }
  DWORD ChangedMessages() const {
    WINPLAT_USER_LOG_ENTRY entries[8];
    return WinplatUserLogRead(WINPLAT_LOG_SEND, sheet, PSM_CHANGED, PSM_CHANGED, entries, 8);
  }
};

// The job-code store's open, message and close calls from `first` on.
std::vector<DWORD> StoreSessionCalls(const winplat_testing::FakeJobCodeControl* control, DWORD first) {
  std::vector<DWORD> entries;
  for (DWORD i = first; i < control->callCount && i < winplat_testing::kFakeJobCodeCalls; ++i) {
    const DWORD entry = control->calls[i].entry;
    if (entry == winplat_testing::kFakeJcOpen || entry == winplat_testing::kFakeJcMessage ||
        entry == winplat_testing::kFakeJcClose)
      entries.push_back(entry);
  }
  return entries;
}

// A changed choice on the preset and basic pages is taken, the sheet is told, and the page's
// other lists are filled again: a stray entry put into a neighbouring list is gone afterwards.
TEST_F(JobTypeModuleTest, ARefillingComboChangeTellsTheSheetAndRefillsThePagesLists) {
  struct Case {
    WORD page, combo, neighbour;
  };
  const Case cases[] = {{1001, 2007, 2017}, {1001, 2017, 2007}, {1001, 2023, 2017}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << ", combo " << c.combo);
    SheetPage sheet(context_, c.page);
    ASSERT_NE(sheet.page, nullptr);
    HWND combo = GetDlgItem(sheet.page, c.combo), neighbour = GetDlgItem(sheet.page, c.neighbour);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(neighbour, nullptr);
    const LRESULT entries = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    ASSERT_GE(entries, 2);
    const LRESULT before = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    const LRESULT pick = before == 0 ? 1 : 0;
    const ULONG_PTR picked = ULONG_PTR(SendMessageW(combo, CB_GETITEMDATA, WPARAM(pick), 0));
    const LRESULT neighbourEntries = SendMessageW(neighbour, CB_GETCOUNT, 0, 0);
    SendMessageW(neighbour, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"stray"));
    const ControlRecord* record = CfgFindControlById(context_, CfgFindPageById(context_, c.page), c.combo);
    ASSERT_NE(record, nullptr);
    ContextSettingItem* item = ShtGetControlSettingItem(context_, record);
    ASSERT_NE(item, nullptr);
    WinplatUserLogClear();
    SendMessageW(combo, CB_SETCURSEL, WPARAM(pick), 0);
    SendMessageW(sheet.page, WM_COMMAND, MAKEWPARAM(c.combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(CfgGetOptionValue(context_, DWORD(item->id)), picked) << "the choice is taken";
    EXPECT_EQ(sheet.ChangedMessages(), 1u) << "the sheet is told once";
    EXPECT_EQ(SendMessageW(neighbour, CB_GETCOUNT, 0, 0), neighbourEntries) << "the neighbour was filled again";
  }

  // The basic page: its paper size list is the one live there; the copies edit, changed behind the
  // page's back, shows the new count after the change.
  SheetPage basic(context_, 1002);
  ASSERT_NE(basic.page, nullptr);
  HWND sizes = GetDlgItem(basic.page, 2017), copies = GetDlgItem(basic.page, kCopiesEdit);
  ASSERT_NE(sizes, nullptr);
  ASSERT_NE(copies, nullptr);
  const LRESULT pick = SendMessageW(sizes, CB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
  const ULONG_PTR picked = ULONG_PTR(SendMessageW(sizes, CB_GETITEMDATA, WPARAM(pick), 0));
  CfgSetSettingValue(context_, kSetCopies, 7);
  ShtClearSettingChangeMarks(context_);
  WinplatUserLogClear();
  SendMessageW(sizes, CB_SETCURSEL, WPARAM(pick), 0);
  SendMessageW(basic.page, WM_COMMAND, MAKEWPARAM(2017, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes));
  const ControlRecord* record = CfgFindControlById(context_, CfgFindPageById(context_, 1002), 2017);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(CfgGetOptionValue(context_, DWORD(ShtGetControlSettingItem(context_, record)->id)), picked);
  EXPECT_EQ(basic.ChangedMessages(), 1u);
  WCHAR shown[16] = {};
  GetWindowTextW(copies, shown, 16);
  EXPECT_EQ(std::u16string(shown), u"7");
}

// The user-code button of the device-option page tells the job-code store the display language
// in one session: the store is opened, sent the language and closed again.
TEST_F(JobTypeModuleTest, TheUserCodeButtonTellsTheStoreTheLanguage) {
  HeldJobCodeStore store;
  ASSERT_NO_FATAL_FAILURE(store.Load(machine_));
  winplat_testing::FakeJobCodeControl* control = store.control();
  const DWORD first = control->callCount;
  EXPECT_EQ(Open(kPageDeviceOption, "click 2570\nanswer IDOK\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(StoreSessionCalls(control, first),
            (std::vector<DWORD>{winplat_testing::kFakeJcOpen, winplat_testing::kFakeJcMessage,
                                winplat_testing::kFakeJcClose}));
  EXPECT_EQ(control->openStores, 0u);
}

// The version summary of the status version dialog is rebuilt when it paints: a text put over it
// does not survive the next paint.
TEST_F(JobTypeModuleTest, TheVersionSummaryIsRebuiltWhenItPaints) {
  std::u16string first, afterPaint;
  auto look = [&] {
    HWND summary = GetDlgItem(GetActiveWindow(), 3086);
    ASSERT_NE(summary, nullptr);
    WCHAR text[512] = {};
    GetWindowTextW(summary, text, 512);
    first = text;
    SetWindowTextW(summary, u"stale");
    InvalidateRect(summary, nullptr, TRUE);
    UpdateWindow(summary);
    GetWindowTextW(summary, text, 512);
    afterPaint = text;
  };
  EXPECT_EQ(Open(4027, "click 1\n", {look}), IDOK);
  EXPECT_NE(afterPaint, u"stale");
  EXPECT_EQ(afterPaint, first);
}

// Follow-up rules for the finishing page's type lists, put into the installed model: the staple
// type's sets the copies to 3; the punch type's to 8 after the staple type's, else to 5.
constexpr char kFinishingFollowUps[] = R"(
*Judge 81=FinishTestAlways: 1 == 1
*Judge 82=FinishTestCopiesThree: WXD_IDC_BASIC_EDIT_COPIES == 3
*Judge 83=FinishTestCopiesNotThree: WXD_IDC_BASIC_EDIT_COPIES != 3
*Action 81=FinishTestStaple: { {WXD_IDC_BASIC_EDIT_COPIES 3} }
*Action 82=FinishTestPunchOnly: { {WXD_IDC_BASIC_EDIT_COPIES 5} }
*Action 83=FinishTestPunchAfterStaple: { {WXD_IDC_BASIC_EDIT_COPIES 8} }
*Transact 81=FinishTestStapleRun: { {FinishTestAlways FinishTestStaple} }
*Transact 82=FinishTestPunchRun: { {FinishTestCopiesNotThree FinishTestPunchOnly} {FinishTestCopiesThree FinishTestPunchAfterStaple} }
)";
// The type lists' own rows of the model, and the same rows with the follow-ups attached.
constexpr std::pair<const char*, const char*> kFinishingRows[] = {
    {"{WXD_IDC_FINISH_CHOICE_STAPLE_TYPE NoFinisher NULL StapleTypeValues NULL NULL NULL NULL}",
     "{WXD_IDC_FINISH_CHOICE_STAPLE_TYPE NoFinisher NULL StapleTypeValues NULL FinishTestStapleRun NULL NULL}"},
    {"{WXD_IDC_FINISH_CHOICE_PUNCH_TYPE NoFinisher NoPunchUnit PunchTypeValues NULL NULL NULL NULL}",
     "{WXD_IDC_FINISH_CHOICE_PUNCH_TYPE NoFinisher NoPunchUnit PunchTypeValues NULL FinishTestPunchRun NULL NULL}"},
};

// The finishing page's default button: under the defaults lock it runs the follow-up rules of the
// staple-type list while stapling is on and of the punch-type list while punching is on; without
// the lock neither runs.
TEST_F(JobTypeModuleTest, TheFinishingDefaultButtonFollowsUpTheLockedTypes) {
  const std::string model = machine_.Host(std::u16string(kUiDriverDir) + u"TV52Q179.WXD");
  std::string text;
  {
    std::ifstream in(model, std::ios::binary);
    ASSERT_TRUE(in.good()) << model;
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  for (const auto& [row, withFollowUp] : kFinishingRows) {
    const size_t at = text.find(row);
    ASSERT_NE(at, std::string::npos) << row;
    text.replace(at, std::strlen(row), withFollowUp);
  }
  // The follow-ups' names come before the rows that use them.
  const size_t rows = text.find("*Exclusive:");
  ASSERT_NE(rows, std::string::npos);
  text.insert(rows, kFinishingFollowUps);
  std::ofstream(model, std::ios::binary | std::ios::trunc) << text;
  std::filesystem::remove(machine_.Host(std::u16string(kUiDriverDir) + u"TV52Q179.BCS"));
  CfgSweepContextCaches(TRUE);
  MdlFreeDescriptionCache();
  DriverContext* sheetContext =
      BaseCreateContextWithFlags(admin_, admin_, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
  ASSERT_NE(sheetContext, nullptr);
  ShtBindPageControls(sheetContext, nullptr);
  struct Case {
    ULONG_PTR locked, staple, punch, copies;
  };
  const Case cases[] = {{0, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 3}, {1, 0, 1, 5}, {1, 1, 1, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "locked " << c.locked << ", staple " << c.staple << ", punch " << c.punch);
    CfgSetSettingValue(sheetContext, kSetLock000InfoBitDefault, c.locked);
    CfgSetSettingValue(sheetContext, kSetFuncSelectStaple, c.staple);
    CfgSetSettingValue(sheetContext, kSetFuncSelectPunch, c.punch);
    CfgSetSettingValue(sheetContext, kSetCopies, 1);
    SheetPage finishing(sheetContext, 1004);
    ASSERT_NE(finishing.page, nullptr);
    HWND button = GetDlgItem(finishing.page, 2107);
    ASSERT_NE(button, nullptr);
    SendMessageW(finishing.page, WM_COMMAND, MAKEWPARAM(2107, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(CfgGetSettingValue(sheetContext, kSetCopies), c.copies);
  }
  CfgDestroyContext(sheetContext, kReleaseDestroy);
}

}  // namespace
