// The property sheets as the print system and applications open them: the library loaded from the
// driver folder of a fresh machine whose language library carries the page templates, its sheet
// callbacks driven by a recording compstui of the test or by the stand-in's compstui with a
// scripted user. The UI log, the spooler's printer data and the caller's DEVMODE are the oracles.
#include <algorithm>
#include <compstui.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/accessors.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "store/device_query.h"
#include "store/paths.h"
#include "sheets/printer_fonts.h"
#include "ui_test_support.h"
#include "uires.h"
#include <commctrl.h>

#include "db/setting_ids.h"
#include "winplat/gdi_host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"
#include "live_allocations.h"

namespace {

using SheetFn = LONG_PTR(WINAPI*)(PPROPSHEETUI_INFO, LPARAM);
using DocumentPropertiesFn = LONG(WINAPI*)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW, DWORD);
using AdvancedFn = LONG(WINAPI*)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW);
using PrinterPropertiesFn = BOOL(WINAPI*)(HWND, HANDLE);

constexpr LONG kFullDevmode = 1236;
constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// compstui as the test plays it: pages are kept (and destroyed by the test), results recorded.
struct RecordingCompstui {
  std::vector<HPROPSHEETPAGE> pages;
  std::vector<LPARAM> results;
  bool refusePages = false;
};
RecordingCompstui* g_compstui = nullptr;

LONG_PTR CALLBACK RecordingComPropSheet(HANDLE, UINT function, LPARAM first, LPARAM second) {
  if (function == CPSFUNC_ADD_HPROPSHEETPAGE) {
    if (g_compstui->refusePages) return 0;
    g_compstui->pages.push_back(reinterpret_cast<HPROPSHEETPAGE>(first));
    return LONG_PTR(g_compstui->pages.size());
  }
  if (function == CPSFUNC_SET_RESULT) g_compstui->results.push_back(second);
  return function == CPSFUNC_SET_RESULT ? 1 : 0;
}

size_t CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  size_t n = 0;
  for (const auto& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

// Template ids in the order the sheet activated its pages ("page activated: #i template N ...").
std::vector<int> ActivatedTemplates(const std::vector<std::string>& lines) {
  std::vector<int> ids;
  for (const auto& l : lines) {
    const std::string prefix = "page activated: #";
    if (l.rfind(prefix, 0) != 0) continue;
    const size_t at = l.find(" template #");
    if (at != std::string::npos) ids.push_back(std::atoi(l.c_str() + at + 11));
  }
  return ids;
}

// What the user sees of the sheet before acting: its window rectangle and its tabs in order. The
// first idle point of the sheet records them and then hands over to the scripted user.
struct SheetSeen {
  std::string script;
  RECT rect{};
  std::vector<std::string> tabs;
};
SheetSeen* g_seen = nullptr;

BOOL SeeSheetThenRunScript(void*) {
  HWND sheet = GetActiveWindow();
  GetWindowRect(sheet, &g_seen->rect);
  HWND tab = GetDlgItem(sheet, 0x3020);  // the sheet's tab control
  const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    WCHAR text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(tab, TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
    std::string name;
    for (const WCHAR* c = text; *c; ++c) name += char(*c);
    g_seen->tabs.push_back(name);
  }
  char error[256] = {};
  EXPECT_TRUE(WinplatScriptLoad(g_seen->script.c_str(), error, sizeof error)) << error;
  return TRUE;
}

class UiSheetEntriesTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    DriverContext* context = Create();
    ASSERT_NE(context, nullptr);
    const WCHAR* library = StoGetResourceDllPath(context);
    ASSERT_NE(library, nullptr);
    libraryPath_ = library;
    // The printer's preset list counts as refreshed, so that opening a sheet shows no notice;
    // the refresh's own tests remove the mark.
    settingsIni_ = StoGetSettingsIniPath(context);
    section_ = StoGetSettingsSectionCached(context);
    WritePrivateProfileStringW(section_.c_str(), u"PresetRefresh", u"1", settingsIni_.c_str());
    CfgDestroyContext(context, kReleaseDestroy);
    ASSERT_EQ(WritePlaceholderLanguageLibrary(libraryPath_.c_str(), u"us"), 1);
    module_ = LoadLibraryW((std::u16string(kUiDriverDir) + u"TV52D430.DLL").c_str());
    ASSERT_NE(module_, nullptr);
    documentSheets = Fn<SheetFn>("DrvDocumentPropertySheets");
    deviceSheets = Fn<SheetFn>("DrvDevicePropertySheets");
    documentProperties = Fn<DocumentPropertiesFn>("DrvDocumentProperties");
    advanced = Fn<AdvancedFn>("DrvAdvancedDocumentProperties");
    printerProperties = Fn<PrinterPropertiesFn>("PrinterProperties");
    g_compstui = &compstui_;
    WinplatUserReset();
    WinplatUiLogClear();
    WinplatScriptSetStrict(TRUE);
  }
  void TearDown() override {
    char why[512] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatUserReset();
    for (HPROPSHEETPAGE page : compstui_.pages) DestroyPropertySheetPage(page);
    g_compstui = nullptr;
    SetThreadToken(nullptr, nullptr);
    WinplatUnregisterFakeModule(u"compstui.dll");
    if (module_ != nullptr) FreeLibrary(module_);
    UiMachineTest::TearDown();
  }
  template <typename T>
  T Fn(const char* name) {
    auto fn = reinterpret_cast<T>(GetProcAddress(module_, name));
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }

  // A sheet driven Reason by Reason through the recording compstui.
  struct Sheet {
    SheetFn fn;
    PROPSHEETUI_INFO info{};
    LONG_PTR Call(WORD reason, LPARAM lParam = 0) {
      info.Reason = reason;
      return fn(&info, lParam);
    }
    DriverContext* context() const { return reinterpret_cast<DriverContext*>(info.UserData); }
  };
  Sheet Open(SheetFn fn, void* header) {
    Sheet sheet{fn};
    sheet.info.cbSize = sizeof(PROPSHEETUI_INFO);
    sheet.info.hComPropSheet = reinterpret_cast<HANDLE>(0x5EE70000);
    sheet.info.pfnComPropSheet = RecordingComPropSheet;
    sheet.info.lParamInit = reinterpret_cast<LPARAM>(header);
    return sheet;
  }
  DEVICEPROPERTYHEADER DeviceHeader(WORD flags = 0) {
    return {sizeof(DEVICEPROPERTYHEADER), flags, printer_, const_cast<LPWSTR>(u"Desk")};
  }
  DOCUMENTPROPERTYHEADER DocumentHeader(DEVMODEW* in, DEVMODEW* out, DWORD mode) {
    return {sizeof(DOCUMENTPROPERTYHEADER), 0, printer_, const_cast<LPWSTR>(u"Desk"), in, out, out ? DWORD(kFullDevmode) : 0u,
            mode};
  }

  // The printer's DEVMODE as the driver gives it (DM_OUT_BUFFER without a sheet).
  std::vector<BYTE> DriverDevmode() {
    std::vector<BYTE> out(kFullDevmode);
    EXPECT_EQ(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), nullptr, DM_OUT_BUFFER),
              IDOK);
    return out;
  }
  static DEVMODEW* Dm(std::vector<BYTE>& bytes) { return reinterpret_cast<DEVMODEW*>(bytes.data()); }

  // Every value of the printer's data, as one text.
  std::string PrinterData() {
    DWORD needed = 0, count = 0;
    EnumPrinterDataExW(printer_, u"PrinterDriverData", nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed + 1);
    if (!needed || EnumPrinterDataExW(printer_, u"PrinterDriverData", buffer.data(), needed, &needed, &count) !=
                       ERROR_SUCCESS)
      return {};
    std::string all;
    const auto* values = reinterpret_cast<const PRINTER_ENUM_VALUESW*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
      for (const WCHAR* c = values[i].pValueName; *c; ++c) all += char(*c);
      all += '=';
      all.append(reinterpret_cast<const char*>(values[i].pData), values[i].cbData);
      all += ';';
    }
    return all;
  }

  // Runs the scripted user while `run` opens a sheet; the script must be used up.
  template <typename Run>
  void WithScript(const std::string& script, Run run) {
    char error[256] = {};
    ASSERT_TRUE(WinplatScriptLoad(script.c_str(), error, sizeof error)) << error;
    run();
    char why[512] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
  }

  // As WithScript, and what the user saw of the sheet first.
  template <typename Run>
  SheetSeen SeeSheet(const std::string& script, Run run) {
    SheetSeen seen;
    seen.script = script;
    g_seen = &seen;
    WinplatSetIdleHook(SeeSheetThenRunScript, nullptr);
    run();
    g_seen = nullptr;
    char why[512] = {};
    EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
    EXPECT_EQ(WinplatScriptRemaining(), 0u);
    return seen;
  }

  std::u16string libraryPath_;
  std::u16string settingsIni_, section_;
  HMODULE module_ = nullptr;
  RecordingCompstui compstui_;
  SheetFn documentSheets = nullptr;
  SheetFn deviceSheets = nullptr;
  DocumentPropertiesFn documentProperties = nullptr;
  AdvancedFn advanced = nullptr;
  PrinterPropertiesFn printerProperties = nullptr;
};

TEST_F(UiSheetEntriesTest, LanguageLibraryCarriesTheProjectModelsName) {
  const size_t slash = libraryPath_.find_last_of(u'\\');
  EXPECT_EQ(libraryPath_.substr(slash + 1), u"TV52C4us.DLL");
}

// Both sheets answer compstui's Reasons alike once their context exists, and hold it only between
// INIT and DESTROY.
TEST_F(UiSheetEntriesTest, BothSheetsAnswerTheCallbackProtocol) {
  DEVICEPROPERTYHEADER device = DeviceHeader();
  std::vector<BYTE> out(kFullDevmode);
  DOCUMENTPROPERTYHEADER document = DocumentHeader(nullptr, Dm(out), DM_IN_PROMPT | DM_OUT_BUFFER);
  struct Case {
    const char* name;
    SheetFn fn;
    void* header;
  } cases[] = {{"device", deviceSheets, &device}, {"document", documentSheets, &document}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet = Open(c.fn, c.header);
    ASSERT_EQ(sheet.Call(PROPSHEETUI_REASON_INIT), 1);
    ASSERT_NE(sheet.context(), nullptr);
    PROPSHEETUI_INFO_HEADER header{};
    header.cbSize = sizeof header;
    EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&header)), 1);
    EXPECT_EQ(header.Flags, PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE);
    EXPECT_EQ(std::u16string(header.pTitle), u"Desk");
    EXPECT_EQ(header.hInst, module_);
    EXPECT_EQ(header.IconID, 64082u);
    SETRESULT_INFO result{sizeof(SETRESULT_INFO), 0, nullptr, 7};
    EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_SET_RESULT, reinterpret_cast<LPARAM>(&result)), 1);
    EXPECT_EQ(sheet.info.Result, 7u);
    EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_GET_ICON), -1);
    EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_BEFORE_INIT), 1);
    EXPECT_EQ(sheet.Call(77), 1);
    EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_DESTROY, 0), 1);
    EXPECT_EQ(sheet.info.UserData, 0u);
    EXPECT_EQ(sheet.info.Result, 0u);  // not confirmed
    // The context is gone: every later Reason answers -1 instead of using it.
    EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&header)), -1);
    EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_DESTROY, 0), -1);
  }
}

TEST_F(UiSheetEntriesTest, HeadersThatAreMissingOrTooSmallAreRefused) {
  DEVICEPROPERTYHEADER device = DeviceHeader();
  DOCUMENTPROPERTYHEADER document = DocumentHeader(nullptr, nullptr, DM_IN_PROMPT);
  device.cbSize = sizeof device - 1;
  document.cbSize = sizeof document - 1;
  EXPECT_EQ(Open(deviceSheets, &device).Call(PROPSHEETUI_REASON_INIT), -1);
  EXPECT_EQ(Open(documentSheets, &document).Call(PROPSHEETUI_REASON_INIT), -1);
  EXPECT_EQ(Open(deviceSheets, nullptr).Call(PROPSHEETUI_REASON_INIT), -1);
  EXPECT_EQ(documentSheets(nullptr, 0), -1);
  EXPECT_EQ(deviceSheets(nullptr, reinterpret_cast<LPARAM>(&device)), -1);
  document.cbSize = sizeof document;
  document.hPrinter = nullptr;  // no printer information
  EXPECT_EQ(Open(documentSheets, &document).Call(PROPSHEETUI_REASON_INIT), -1);
  EXPECT_TRUE(compstui_.pages.empty());
}

// A pdmIn that is no DEVMODE (dmSize 0) is refused by the sheet and by the conversion without a
// sheet, and the caller learns why.
TEST_F(UiSheetEntriesTest, APdmInOfNoSizeIsAnInvalidParameter) {
  std::vector<BYTE> in = DriverDevmode(), out(kFullDevmode);
  Dm(in)->dmSize = 0;
  for (bool sheet : {true, false}) {
    SCOPED_TRACE(sheet ? "sheet" : "without a sheet");
    DOCUMENTPROPERTYHEADER header =
        DocumentHeader(Dm(in), Dm(out), (sheet ? DM_IN_PROMPT : 0) | DM_IN_BUFFER | DM_OUT_BUFFER);
    SetLastError(0);
    if (sheet) {
      Sheet opened = Open(documentSheets, &header);
      EXPECT_EQ(opened.Call(PROPSHEETUI_REASON_INIT), -1);
    } else {
      EXPECT_EQ(documentSheets(nullptr, reinterpret_cast<LPARAM>(&header)), -1);
    }
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
  EXPECT_EQ(std::vector<BYTE>(kFullDevmode), out);
}

TEST_F(UiSheetEntriesTest, SizeRequestsAnswerTheFullDevmodeAndWriteNothing) {
  const std::string before = PrinterData();
  std::vector<BYTE> out(kFullDevmode);
  EXPECT_EQ(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), nullptr, 0), kFullDevmode);
  EXPECT_EQ(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), nullptr, nullptr, DM_OUT_BUFFER),
            kFullDevmode);
  EXPECT_EQ(advanced(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), nullptr, nullptr), kFullDevmode);
  DOCUMENTPROPERTYHEADER header = DocumentHeader(nullptr, Dm(out), 0);
  header.cbOut = 0;
  EXPECT_EQ(documentSheets(nullptr, reinterpret_cast<LPARAM>(&header)), kFullDevmode);
  EXPECT_EQ(header.cbOut, DWORD(kFullDevmode));
  EXPECT_EQ(PrinterData(), before);
  EXPECT_EQ(std::vector<BYTE>(kFullDevmode), out);
}

TEST_F(UiSheetEntriesTest, DeviceSheetWithoutPermissionMarksItsContext) {
  for (WORD flags : {WORD(0), WORD(DPS_NOPERMISSION)}) {
    SCOPED_TRACE(flags);
    DEVICEPROPERTYHEADER header = DeviceHeader(flags);
    Sheet sheet = Open(deviceSheets, &header);
    ASSERT_EQ(sheet.Call(PROPSHEETUI_REASON_INIT), 1);
    EXPECT_EQ(BaseGetNoPermissionFlag(sheet.context()), flags);
    EXPECT_EQ(CfgGetWorkArea(sheet.context())->sheetMayChange, flags ? 0u : 1u);
    EXPECT_EQ(CfgGetWorkArea(sheet.context())->sheetKind, 2u);
    EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_DESTROY, 0), 1);
  }
}

// The once-per-printer preset refresh at the device sheet's start: with permission it shows notice
// 7004 and marks the printer; without permission (DPS_NOPERMISSION) it shows nothing, and a sheet
// closed with Cancel leaves the printer unmarked.
TEST_F(UiSheetEntriesTest, DeviceSheetWithoutPermissionSkipsThePresetRefresh) {
  const struct {
    WORD flags;
    const char* script;  // the strict script: any other message box fails the test
    const char16_t* mark;
    size_t notices;
  } cases[] = {{0, "answer IDOK\n", u"1", 1}, {DPS_NOPERMISSION, "", u"none", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    WritePrivateProfileStringW(section_.c_str(), u"PresetRefresh", nullptr, settingsIni_.c_str());
    WinplatUiLogClear();
    ASSERT_TRUE(WinplatScriptLoad(c.script, nullptr, 0));
    DEVICEPROPERTYHEADER header = DeviceHeader(c.flags);
    Sheet sheet = Open(deviceSheets, &header);
    ASSERT_EQ(sheet.Call(PROPSHEETUI_REASON_INIT), 1);
    EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_DESTROY, 0), 1);
    WCHAR mark[8] = {};
    GetPrivateProfileStringW(section_.c_str(), u"PresetRefresh", u"none", mark, 8, settingsIni_.c_str());
    EXPECT_EQ(std::u16string(mark), c.mark);
    EXPECT_EQ(CountStarting(UiLogLines(), "message box: owner none, caption \"Desk\", text \"[string 7004]\""),
              c.notices);
  }
}

// OK on the device sheet whose printer-data save fails: the user is told, and the sheet is not
// reported as saved. The same sheet saved is reported once.
TEST_F(UiSheetEntriesTest, ADeviceSheetWhoseSaveFailedIsNotReportedAsSaved) {
  // An administrator's sheet, whose writes the printer accepts unless one is made to fail.
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ClosePrinter(printer_);
  printer_ = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer_, &all));
  for (bool failing : {true, false}) {
    SCOPED_TRACE(failing ? "save fails" : "save succeeds");
    compstui_.results.clear();
    WinplatUiLogClear();
    DEVICEPROPERTYHEADER header = DeviceHeader();
    Sheet sheet = Open(deviceSheets, &header);
    ASSERT_EQ(sheet.Call(PROPSHEETUI_REASON_INIT), 1);
    // The user changed a device setting, then pressed OK.
    CfgSetSettingValue(sheet.context(), kSetCustomFunc0, CfgGetSettingValue(sheet.context(), kSetCustomFunc0) ^ 1);
    CfgGetWorkArea(sheet.context())->dialogConfirmed = 1;
    WithScript(failing ? "answer IDOK\n" : "", [&] {
      WinplatFailPrinterDataWriteAt(failing ? 1 : 0, ERROR_ACCESS_DENIED);
      EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_DESTROY, 1), 1);
      WinplatFailPrinterDataWriteAt(0, 0);
    });
    EXPECT_EQ(CountStarting(UiLogLines(), "message box: owner none, caption \"Desk\", text \"[string 65001] "),
              failing ? 1u : 0u);
    EXPECT_EQ(sheet.info.Result, failing ? 0u : 1u);
    EXPECT_EQ(compstui_.results, failing ? std::vector<LPARAM>{} : std::vector<LPARAM>{1});
  }
}

// OK on the shown device sheet applies its pages and then closes it: a failed save is written once
// and shown once, and the sheet is not reported as saved.
BOOL ArmTheSaveThenPressOk(void* done) {
  if (*static_cast<bool*>(done)) return FALSE;
  *static_cast<bool*>(done) = true;
  // The user changed a device setting on the page shown, then pressed OK.
  HWND page = reinterpret_cast<HWND>(SendMessageW(GetActiveWindow(), PSM_GETCURRENTPAGEHWND, 0, 0));
  auto* context = reinterpret_cast<DriverContext*>(GetWindowLongPtrW(page, DWLP_USER));
  EXPECT_NE(context, nullptr);
  if (context == nullptr) return FALSE;
  CfgSetSettingValue(context, kSetCustomFunc0, CfgGetSettingValue(context, kSetCustomFunc0) ^ 1);
  WinplatFailPrinterDataWriteAt(1, ERROR_ACCESS_DENIED);
  char error[256] = {};
  EXPECT_TRUE(WinplatScriptLoad("press OK\nanswer IDOK\n", error, sizeof error)) << error;
  return TRUE;
}

TEST_F(UiSheetEntriesTest, OkOnADeviceSheetWhoseSaveFailsSavesOnceAndTellsOnce) {
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ClosePrinter(printer_);
  printer_ = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer_, &all));
  WinplatUiLogClear();
  bool done = false;
  WinplatSetIdleHook(ArmTheSaveThenPressOk, &done);
  EXPECT_FALSE(printerProperties(nullptr, printer_));
  WinplatSetIdleHook(nullptr, nullptr);
  WinplatFailPrinterDataWriteAt(0, 0);
  char why[512] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
  EXPECT_EQ(WinplatScriptRemaining(), 0u);
  const std::vector<std::string> lines = UiLogLines();
  const auto boxes = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("message box", 0) == 0 && line.find("[string 65001]") != std::string::npos;
  });
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(CountStarting(lines, "compstui CPSFUNC_SET_RESULT 1"), 0u);
}

// Once its context exists the device sheet publishes the printer's directory entry at every Reason.
TEST_F(UiSheetEntriesTest, DeviceSheetPublishesTheDirectoryEntryAtEveryReason) {
  DEVICEPROPERTYHEADER header = DeviceHeader();
  Sheet sheet = Open(deviceSheets, &header);
  const std::string line = "printer directory: \"Desk\" update";
  ASSERT_EQ(sheet.Call(PROPSHEETUI_REASON_INIT), 1);
  EXPECT_EQ(CountStarting(UiLogLines(), line), 1u);
  PROPSHEETUI_INFO_HEADER info{};
  sheet.Call(PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&info));
  sheet.Call(PROPSHEETUI_REASON_GET_ICON);
  sheet.Call(PROPSHEETUI_REASON_DESTROY, 0);
  EXPECT_EQ(CountStarting(UiLogLines(), line), 4u);
  sheet.Call(PROPSHEETUI_REASON_GET_ICON);  // no context: nothing published
  EXPECT_EQ(CountStarting(UiLogLines(), line), 4u);
}

// The pages of each sheet in table order, as the user sees their tabs.
TEST_F(UiSheetEntriesTest, EachSheetShowsItsPagesInTableOrder) {
  std::vector<BYTE> in = DriverDevmode(), out(kFullDevmode);
  SheetSeen document = SeeSheet("press Cancel\n", [&] {
    EXPECT_EQ(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), Dm(in),
                                 DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER),
              IDCANCEL);
  });
  EXPECT_EQ(document.tabs, (std::vector<std::string>{"WXD_IDD_PRESET", "WXD_IDD_BASIC", "WXD_IDD_EDIT",
                                                     "WXD_IDD_FINISH", "WXD_IDD_CVRMARK", "WXD_IDD_OTHERS",
                                                     "WXD_IDD_PRINTQUALITY", "WXD_IDD_DIALOG_INIT",
                                                     "WXD_IDD_UTILITY"}));
  EXPECT_EQ(CountStarting(UiLogLines(), "property sheet shown: caption \"Desk"), 1u);
  SheetSeen device = SeeSheet("press Cancel\n", [&] { EXPECT_FALSE(printerProperties(nullptr, printer_)); });
  EXPECT_EQ(device.tabs, (std::vector<std::string>{"WXD_IDD_DIALOG_OPTION", "WXD_IDD_USER_CODE",
                                                   "WXD_IDD_DIALOG_PRINTPOST", "WXD_IDD_ADVANCED"}));
}

TEST_F(UiSheetEntriesTest, PagesCompstuiRefusesAreNotCountedAndNothingIsShown) {
  DEVICEPROPERTYHEADER header = DeviceHeader();
  compstui_.refusePages = true;
  Sheet sheet = Open(deviceSheets, &header);
  EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_INIT), 1);
  EXPECT_TRUE(compstui_.pages.empty());
  EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_DESTROY, 0), 1);
}

// OK and Cancel of the document sheet opened through DocumentProperties, as a user sees it.
TEST_F(UiSheetEntriesTest, UserOpensTheDocumentSheetSavesItAndClosesIt) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", kDejaVuSans));
  std::vector<BYTE> in = DriverDevmode(), out(kFullDevmode);
  Dm(in)->dmCopies = 3;
  const std::string image = ImagePath("document-sheet.png");
  struct Run {
    const char* press;
    LONG answer;
  } runs[] = {{"OK", IDOK}, {"Cancel", IDCANCEL}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.press);
    WinplatUiLogClear();
    std::fill(out.begin(), out.end(), BYTE(0));
    const std::string script = "page #4\npage #2\nsnapshot \"" + image + "\"\npress " + run.press + "\n";
    const SheetSeen seen = SeeSheet(script, [&] {
      EXPECT_EQ(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), Dm(in),
                                   DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER),
                run.answer);
    });
    const std::vector<std::string> lines = UiLogLines();
    EXPECT_EQ(ActivatedTemplates(lines), (std::vector<int>{1001, 1042, 1003}));
    // OK applies the pages first (the commit reports to compstui), then the close reports again.
    EXPECT_EQ(CountStarting(lines, "compstui CPSFUNC_SET_RESULT 1"), run.answer == IDOK ? 2u : 0u);
    LONG width = 0, height = 0;
    ASSERT_TRUE(WinplatReadImage(image.c_str(), &width, &height, nullptr, 0));
    EXPECT_EQ(width, seen.rect.right - seen.rect.left);
    EXPECT_EQ(height, seen.rect.bottom - seen.rect.top);
    if (run.answer == IDOK) {
      EXPECT_EQ(Dm(out)->dmSize, Dm(in)->dmSize);
      EXPECT_EQ(Dm(out)->dmCopies, 3);
    } else {
      EXPECT_EQ(std::vector<BYTE>(kFullDevmode), out);  // Cancel writes nothing
    }
  }
}

TEST_F(UiSheetEntriesTest, DocumentPropertiesMapTheSheetsResult) {
  std::vector<BYTE> in = DriverDevmode(), out(kFullDevmode);
  WithScript("press OK\n", [&] { EXPECT_EQ(advanced(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), Dm(in)), 1); });
  WithScript("press Cancel\n", [&] { EXPECT_EQ(advanced(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), Dm(in)), 0); });
  // Without compstui's sheet function nothing is shown and the failure is passed on.
  WinplatFakeExport none[] = {{"SomethingElse", reinterpret_cast<FARPROC>(&RecordingComPropSheet)}};
  ASSERT_TRUE(WinplatRegisterFakeModule(u"compstui.dll", none, 1));
  WinplatUiLogClear();
  EXPECT_EQ(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), Dm(in),
                               DM_IN_PROMPT | DM_OUT_BUFFER),
            -1);
  EXPECT_EQ(advanced(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), Dm(in)), 0);
  EXPECT_FALSE(printerProperties(nullptr, printer_));
  EXPECT_EQ(CountStarting(UiLogLines(), "property sheet shown"), 0u);
}

TEST_F(UiSheetEntriesTest, PrinterPropertiesProbesTheRightToChangeThePrinter) {
  struct Case {
    BOOL administrator;
    ACCESS_MASK rights;  // what the application's handle was opened with
  } cases[] = {{FALSE, PRINTER_ACCESS_USE}, {TRUE, PRINTER_ALL_ACCESS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.administrator);
    HANDLE token = WinplatCreateClientToken(c.administrator);
    ASSERT_TRUE(SetThreadToken(nullptr, token));
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, c.rights};
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer, &defaults));
    WithScript("press OK\n", [&] { EXPECT_TRUE(printerProperties(nullptr, printer)); });
    WithScript("press Cancel\n", [&] { EXPECT_FALSE(printerProperties(nullptr, printer)); });
    ClosePrinter(printer);
    SetThreadToken(nullptr, nullptr);
    CloseHandle(token);
    DWORD type = 0, value = 0, needed = 0;
    const DWORD read = GetPrinterDataW(printer_, const_cast<LPWSTR>(u"Permission"), &type,
                                       reinterpret_cast<BYTE*>(&value), sizeof value, &needed);
    EXPECT_EQ(read == ERROR_SUCCESS && value == 1, c.administrator != FALSE);
  }
}

// The conversion without a sheet: merges pdmIn, writes pdmOut shaped like it, keeps the companion
// and user-code flags the driver found.
TEST_F(UiSheetEntriesTest, WithoutASheetTheCallersDevmodeIsMergedAndWrittenBack) {
  std::vector<BYTE> in = DriverDevmode(), out(kFullDevmode);
  Dm(in)->dmCopies = 5;
  EXPECT_EQ(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), Dm(in),
                               DM_IN_BUFFER | DM_OUT_BUFFER),
            IDOK);
  EXPECT_EQ(Dm(out)->dmCopies, 5);
  // A public-only pdmIn shapes the output: nothing past its size is written.
  std::vector<BYTE> publicOnly(in.begin(), in.begin() + Dm(in)->dmSize);
  Dm(publicOnly)->dmDriverExtra = 0;
  std::vector<BYTE> shaped(kFullDevmode, BYTE(0xEE));
  EXPECT_EQ(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(shaped), Dm(publicOnly),
                               DM_IN_BUFFER | DM_OUT_BUFFER),
            IDOK);
  EXPECT_EQ(Dm(shaped)->dmSize, Dm(in)->dmSize);
  EXPECT_EQ(Dm(shaped)->dmDriverExtra, 0);
  EXPECT_EQ(Dm(shaped)->dmCopies, 5);
  EXPECT_EQ(shaped[Dm(in)->dmSize], 0xEE);
  // The flags come back as the driver found them, whatever pdmIn carried.
  BYTE* raw = in.data();
  for (DWORD offset : {1218u, 1229u, 1230u, 1232u}) raw[offset] = 1;
  std::fill(out.begin(), out.end(), BYTE(0));
  EXPECT_EQ(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), Dm(in),
                               DM_IN_BUFFER | DM_OUT_BUFFER),
            IDOK);
  for (DWORD offset : {1218u, 1229u, 1230u, 1232u}) EXPECT_EQ(out[offset], 0) << offset;
  // Refused outputs leave pdmOut as it was and answer a failure: a pdmIn whose sizes name no
  // DEVMODE version cannot shape it, and a pdmOut whose cbOut is smaller than the record (a
  // public-only buffer; a guard after it) is not written at all, whether pdmIn shapes it or not.
  std::vector<BYTE> noVersion = in;
  Dm(noVersion)->dmSize = 10;
  Dm(noVersion)->dmSpecVersion = 0;
  std::vector<BYTE> untouched(kFullDevmode, BYTE(0xA5));
  EXPECT_LT(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(untouched), Dm(noVersion),
                               DM_OUT_BUFFER),
            0);
  EXPECT_EQ(untouched, std::vector<BYTE>(kFullDevmode, BYTE(0xA5)));
  constexpr DWORD kPublicOnly = 220;
  for (DEVMODEW* shape : {static_cast<DEVMODEW*>(nullptr), Dm(in)}) {
    SCOPED_TRACE(shape != nullptr ? "whole pdmIn" : "no pdmIn");
    std::vector<BYTE> small(kPublicOnly + 64, BYTE(0xA5));
    DOCUMENTPROPERTYHEADER header = DocumentHeader(shape, Dm(small), shape ? DM_IN_BUFFER | DM_OUT_BUFFER : DM_OUT_BUFFER);
    header.cbOut = kPublicOnly;
    SetLastError(0);
    EXPECT_EQ(documentSheets(nullptr, reinterpret_cast<LPARAM>(&header)), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(header.cbOut, DWORD(kFullDevmode));
    EXPECT_EQ(small, std::vector<BYTE>(kPublicOnly + 64, BYTE(0xA5)));
  }
}

// Cancel after the queried trays were applied at INIT still hands the caller the settings as they
// were at INIT, and reports 1.
TEST_F(UiSheetEntriesTest, CancelAfterQueriedTraysCommitsTheInitSettings) {
  // The queried answers are stored for the printer, and this user may write printer data back:
  // without that right the extended flag counts as set and no trays are applied. (A writer's
  // context moves the status INI's answers into the printer data when it opens.)
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ClosePrinter(printer_);
  printer_ = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer_, &all));
  DWORD stored = 1;
  ASSERT_EQ(SetPrinterDataW(printer_, const_cast<LPWSTR>(u"BidiFlag"), REG_BINARY, reinterpret_cast<BYTE*>(&stored),
                            sizeof stored),
            DWORD(ERROR_SUCCESS));
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(StoWriteBidiIniFlag(context, TRUE));
  CfgDestroyContext(context, kReleaseDestroy);
  std::vector<BYTE> in = DriverDevmode(), out(kFullDevmode);
  Dm(in)->dmCopies = 4;
  // A fresh load, so that unloading it sweeps every context it parked.
  FreeLibrary(module_);
  const ULONGLONG before = WinplatGlobalBlocksLive();
  module_ = LoadLibraryW((std::u16string(kUiDriverDir) + u"TV52D430.DLL").c_str());
  ASSERT_NE(module_, nullptr);
  documentSheets = Fn<SheetFn>("DrvDocumentPropertySheets");
  DOCUMENTPROPERTYHEADER header = DocumentHeader(Dm(in), Dm(out), DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
  Sheet sheet = Open(documentSheets, &header);
  ASSERT_EQ(sheet.Call(PROPSHEETUI_REASON_INIT), 1);
  DriverContext* live = sheet.context();
  ASSERT_NE(CfgGetWorkArea(live)->savedSettings, nullptr);
  // The user's changes, then Cancel: a sub-dialog's changes undone by its own Cancel (which frees
  // the lists of the block it replaces) and a new substitution table.
  ASSERT_EQ(CfgPushDevmodeUndo(live), 1u);
  CfgSetSettingValue(live, kSetCopies, 9);
  ASSERT_EQ(CfgPopDevmodeUndo(live, 1), 1u);
  CfgSetSettingValue(live, kSetCopies, 9);
  auto* table = static_cast<FontTableRecord*>(CfgAllocZeroed(2 * sizeof(FontTableRecord)));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(ShtSetFontSubstitutionTable(live, 2, table), 1u);
  EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_DESTROY, 0), 1);
  EXPECT_EQ(sheet.info.Result, 1u);
  EXPECT_EQ(compstui_.results, (std::vector<LPARAM>{1}));
  EXPECT_EQ(Dm(out)->dmCopies, 4);
  // The parked context holds only live lists, and unloading frees every block the sheet made.
  ASSERT_NE(live->settingsBlock, nullptr);
  for (DWORD id : {kSetFontTable, kSetDeviceFont, kSetOptionFont, kSetInstOptionFont}) {
    void** slot = CfgGetListSettingSlot(live->settingsBlock, id);
    ASSERT_NE(slot, nullptr);
    if (*slot != nullptr) {
      EXPECT_NE(GlobalSize(*slot), 0u) << id;
    }
  }
  EXPECT_NE(*CfgGetListSettingSlot(live->settingsBlock, kSetFontTable), nullptr);
  FreeLibrary(module_);
  EXPECT_EQ(WinplatGlobalBlocksLive(), before);
  module_ = LoadLibraryW((std::u16string(kUiDriverDir) + u"TV52D430.DLL").c_str());
  ASSERT_NE(module_, nullptr);
  documentSheets = Fn<SheetFn>("DrvDocumentPropertySheets");
  documentProperties = Fn<DocumentPropertiesFn>("DrvDocumentProperties");
  // The trays are applied once: the extended flag is set now. Cleared again for the second run.
  BYTE exFlag[4] = {};
  DWORD type = 0, got = 0;
  ASSERT_EQ(GetPrinterDataW(printer_, const_cast<LPWSTR>(u"BidiExFlag"), &type, exFlag, sizeof exFlag, &got),
            DWORD(ERROR_SUCCESS));
  EXPECT_EQ(exFlag[0], 1);
  DWORD clear = 0;
  ASSERT_EQ(SetPrinterDataW(printer_, const_cast<LPWSTR>(u"BidiExFlag"), REG_BINARY, reinterpret_cast<BYTE*>(&clear),
                            sizeof clear),
            DWORD(ERROR_SUCCESS));
  // The same through the stand-in's compstui: its SET_RESULT line, and DocumentProperties says OK.
  std::fill(out.begin(), out.end(), BYTE(0));
  WinplatUiLogClear();
  WithScript("press Cancel\n", [&] {
    EXPECT_EQ(documentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), Dm(in),
                                 DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER),
              IDOK);
  });
  EXPECT_EQ(CountStarting(UiLogLines(), "compstui CPSFUNC_SET_RESULT 1"), 1u);
  EXPECT_EQ(Dm(out)->dmCopies, 4);
}

// OK on a document sheet whose caller's pdmIn names no DEVMODE version by the time the sheet
// closes (the application reused its buffer): the copy cannot shape pdmOut after it, so the sheet
// is not reported as accepted and the caller keeps its own DEVMODE.
TEST_F(UiSheetEntriesTest, OkIsNoAcceptanceWhenTheCallersPdmOutCannotBeWritten) {
  std::vector<BYTE> in = DriverDevmode(), out(kFullDevmode);
  DOCUMENTPROPERTYHEADER header = DocumentHeader(Dm(in), Dm(out), DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
  Sheet sheet = Open(documentSheets, &header);
  ASSERT_EQ(sheet.Call(PROPSHEETUI_REASON_INIT), 1);
  Dm(in)->dmSize = 10;
  Dm(in)->dmSpecVersion = 0;
  CfgGetWorkArea(sheet.context())->dialogConfirmed = 1;  // the user pressed OK
  EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_DESTROY, 1), 1);
  EXPECT_EQ(sheet.info.Result, 0u);
  EXPECT_EQ(compstui_.results, std::vector<LPARAM>{});
  // The same for a pdmOut whose cbOut is too small for the record: nothing of it is written.
  std::vector<BYTE> small(284, BYTE(0xA5));
  DOCUMENTPROPERTYHEADER shortOut = DocumentHeader(nullptr, Dm(small), DM_IN_PROMPT | DM_OUT_BUFFER);
  shortOut.cbOut = 220;
  Sheet second = Open(documentSheets, &shortOut);
  ASSERT_EQ(second.Call(PROPSHEETUI_REASON_INIT), 1);
  CfgGetWorkArea(second.context())->dialogConfirmed = 1;
  EXPECT_EQ(second.Call(PROPSHEETUI_REASON_DESTROY, 1), 1);
  EXPECT_EQ(second.info.Result, 0u);
  EXPECT_EQ(small, std::vector<BYTE>(284, BYTE(0xA5)));
}

// No INIT failure, at any allocation, leaves a block behind.
TEST_F(UiSheetEntriesTest, InitFailuresAtEveryAllocationLeakNothing) {
  std::vector<BYTE> in = DriverDevmode(), out(kFullDevmode);
  DEVICEPROPERTYHEADER device = DeviceHeader();
  DOCUMENTPROPERTYHEADER document = DocumentHeader(Dm(in), Dm(out), DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(StoWriteBidiIniFlag(context, TRUE));  // the document sheet also keeps its saved block
  CfgDestroyContext(context, kReleaseDestroy);
  struct Case {
    const char* name;
    const char* exportName;
    void* header;
  } cases[] = {{"device", "DrvDevicePropertySheets", &device}, {"document", "DrvDocumentPropertySheets", &document}};
  FreeLibrary(module_);
  module_ = nullptr;
  CfgSweepContextCaches(TRUE);
  // A failed allocation can hide the printer's refresh mark from the INI read, and the refresh notice
  // then shows: such a box takes its default answer here.
  WinplatScriptSetStrict(FALSE);
  // The screen and its stock objects are made once per process, when the first window is drawn:
  // drawn now, a box's first showing inside the sweep is no leak.
  MessageBoxW(nullptr, u"", u"", MB_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int failures = 0;
    for (ULONGLONG n = 1;; ++n) {
      const winplat_testing::LiveAllocations before;
      HMODULE module = LoadLibraryW((std::u16string(kUiDriverDir) + u"TV52D430.DLL").c_str());
      ASSERT_NE(module, nullptr);
      Sheet sheet = Open(reinterpret_cast<SheetFn>(GetProcAddress(module, c.exportName)), c.header);
      WinplatFailAllocationAt(n);
      const LONG_PTR init = sheet.Call(PROPSHEETUI_REASON_INIT);
      const bool pending = WinplatAllocationFailurePending() != FALSE;
      WinplatFailAllocationAt(0);
      if (init == 1) {
        EXPECT_EQ(sheet.Call(PROPSHEETUI_REASON_DESTROY, 0), 1);
      } else {
        ++failures;
        EXPECT_EQ(sheet.info.UserData, 0u);
      }
      for (HPROPSHEETPAGE page : compstui_.pages) DestroyPropertySheetPage(page);
      compstui_.pages.clear();
      FreeLibrary(module);
      EXPECT_EQ(winplat_testing::LiveAllocations(), before) << "failing allocation " << n;
      if (pending) break;
    }
    EXPECT_GT(failures, 0);
  }
}

}  // namespace
