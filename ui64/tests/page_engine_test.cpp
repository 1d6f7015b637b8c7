// The property-page engine: kind dispatch, first binding, behaviour tables, the page procedure with
// its layout pass and Apply, on the test printer with the placeholder language library. The sheets
// are opened through the interface linked into the test (its sheet functions handed to the
// stand-in's compstui) and driven by the scripted user; fake feature modules record the events.
#include <compstui.h>
#include <prsht.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/accessors.h"
#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "settings/module_chapters.h"
#include "sheet_entries.h"
#include "sheets/behaviour_tables.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/host_workaround.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_binding.h"
#include "sheets/page_proc.h"
#include "sheets/page_refresh.h"
#include "sheets/subdialogs.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "store/user_lists.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/dialog_template_host.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

constexpr LONG kFullDevmode = 1236;
constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// --- Fake feature modules: every event and every dialog-hook call is recorded -------------------

struct ModuleRecord {
  std::vector<DWORD> events;
  std::vector<std::pair<DWORD, ULONG_PTR>> eventControls;  // event, control record of {page, control}
  DWORD answerInitFor = 0;                                  // control id whose WM_INITDIALOG the module takes
  bool setLockChangedAtBinding = false;
};
ModuleRecord* g_module = nullptr;
// Contexts bound on two threads at once send their events to the one record.
std::mutex g_moduleLock;

DWORD RecordEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void*) {
  std::lock_guard<std::mutex> guard(g_moduleLock);
  if (g_module == nullptr) return 0;
  g_module->events.push_back(event);
  // Event 14's record is {page, control}; other events carry records of their own sizes.
  if (event == 14 && args != nullptr) g_module->eventControls.push_back({event, args[1]});
  if (event == 12 && g_module->setLockChangedAtBinding && context != nullptr)
    BaseGetWorkArea(context)->pageEngine.lockChanged = 1;
  return 0;
}
DWORD RecordDialog(DriverContext*, PageRecord*, ControlRecord* control, UINT message, WPARAM, LPARAM, void*) {
  return g_module != nullptr && control != nullptr && message == WM_INITDIALOG &&
                 control->controlId == g_module->answerInitFor
             ? 1
             : 0;
}
const ExtensionModule kFakeModules[] = {{0, nullptr, nullptr, &RecordDialog, &RecordEvent}};
const ExtensionModuleTable kFakeModuleTable{kFakeModules, 1};

size_t Count(const std::vector<DWORD>& events, DWORD event) { return size_t(std::count(events.begin(), events.end(), event)); }

std::vector<std::string> UiLogLines() {
  std::vector<std::string> lines;
  for (DWORD i = 0; i < WinplatUiLogCount(); ++i) {
    char line[1024];
    WinplatUiLogLine(i, line, sizeof line);
    lines.emplace_back(line);
  }
  return lines;
}
size_t CountContaining(const std::vector<std::string>& lines, const std::string& text) {
  size_t n = 0;
  for (const auto& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
  return n;
}

HWND CurrentPage() {
  HWND sheet = GetActiveWindow();
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}
DriverContext* PageContext(HWND page) { return reinterpret_cast<DriverContext*>(GetWindowLongPtrW(page, DWLP_USER)); }

class PageEngineTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    DriverContext* context = Create();
    ASSERT_NE(context, nullptr);
    const std::u16string path = StoGetResourceDllPath(context);
    const size_t dot = path.rfind(u'.');
    ASSERT_TRUE(dot != std::u16string::npos && dot >= 2);
    ASSERT_EQ(WritePlaceholderLanguageLibrary(path.c_str(), path.substr(dot - 2, 2).c_str()), 1);
    CfgDestroyContext(context, kReleaseDestroy);
    CfgSweepContextCaches(TRUE);
    g_module = &module_;
    CfgSetExtensionModuleTable(&kFakeModuleTable);
    WinplatUserReset();
    WinplatUiLogClear();
  }
  void TearDown() override {
    CfgSetExtensionModuleTable(nullptr);
    g_module = nullptr;
    ShtSetControlKindTable({});
    ShtSetControlSizeTable(nullptr);
    WinplatSetIdleHook(nullptr, nullptr);
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatUserReset();
    UiMachineTest::TearDown();
  }

  LONG OpenDocumentSheet(std::vector<BYTE>& out) {
    return UiDocumentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"), Dm(out), nullptr,
                                DM_IN_PROMPT | DM_OUT_BUFFER);
  }
  static DEVMODEW* Dm(std::vector<BYTE>& bytes) { return reinterpret_cast<DEVMODEW*>(bytes.data()); }

  ModuleRecord module_;
};

// --- Sheets opened and driven by the user ------------------------------------------------------

// The document sheet: every page the user opens initialises and is laid out, binding runs once
// for the context, and Apply commits once, on the first page, whichever page is current.
TEST_F(PageEngineTest, DocumentSheetBindsOnceLaysOutItsPagesAndAppliesOnce) {
  std::vector<BYTE> out(kFullDevmode);
  IdleSteps steps;
  DWORD firstPage = 0, uiStart = 0, uiStartMark = 1, chapterCapacity = 0, chapterMax = 0;
  bool enabled = false, boundShown = true;
  steps.steps.push_back([&] {
    HWND page = CurrentPage();
    DriverContext* context = PageContext(page);
    ASSERT_NE(context, nullptr);
    firstPage = DWORD(context->currentPage);
    enabled = IsWindowEnabled(page) != FALSE;
    ContextSettingItem* item = nullptr;
    uiStart = DWORD(CfgGetSettingValue(context, kSetUIStart, &item));
    uiStartMark = item != nullptr ? DWORD(item->stateBits & 3) : 9;
    chapterCapacity = DWORD(context->workArea->chapterCapacity);
    chapterMax = DWORD(WORD(CfgGetSettingValue(context, kSetChapterMax)));
    // The refresh shows the bound controls; the layout pass shows the others.
    for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
      boundShown = boundShown && IsWindowVisible(child);
  });
  steps.steps.push_back([] { WinplatSelectItem(GetDlgItem(GetActiveWindow(), 0x3020), 1, nullptr); });
  size_t appliedOnApply = 0;
  steps.steps.push_back([&] {
    HWND sheet = GetActiveWindow();
    SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    appliedOnApply = Count(module_.events, 28);
  });
  steps.script = "press OK\n";
  LONG answer = 0;
  RunWithIdleSteps(steps, [&] { answer = OpenDocumentSheet(out); });
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(firstPage, 1001u);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(boundShown);
  EXPECT_EQ(uiStart, 1u);
  EXPECT_EQ(uiStartMark, 0u);
  EXPECT_EQ(chapterCapacity, chapterMax + 1);
  EXPECT_EQ(Count(module_.events, 12), 1u);  // bound once, though two pages initialised
  EXPECT_EQ(appliedOnApply, 1u);              // the commit ran once, on the first page
  EXPECT_EQ(Count(module_.events, 28), 2u);  // and once more for OK
  EXPECT_EQ(Dm(out)->dmSize, sizeof(DEVMODEW));
  EXPECT_EQ(Dm(out)->dmDriverExtra, kFullDevmode - LONG(sizeof(DEVMODEW)));
}

// The device sheet with the lock-changed flag: Apply tells the lock module in order and clears the
// flag; every page of the sheet initialises.
TEST_F(PageEngineTest, DeviceSheetApplyTellsTheLockModulesAndClearsTheFlag) {
  module_.setLockChangedAtBinding = true;
  IdleSteps steps;
  DriverContext* context = nullptr;
  std::vector<DWORD> pages;
  for (int i = 0; i < 4; ++i)
    steps.steps.push_back([&, i] {
      SendMessageW(GetActiveWindow(), PSM_SETCURSEL, WPARAM(i), 0);
    });
  steps.steps.push_back([&] {
    HWND page = CurrentPage();
    context = PageContext(page);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(BaseGetWorkArea(context)->pageEngine.lockChanged, 1u);
    for (ULONG_PTR p = 0; p < context->pages->count; ++p)
      if (context->pages->rows[p].runtime[kPageRuntimeWindow] != 0) pages.push_back(context->pages->rows[p].pageId);
    SendMessageW(GetActiveWindow(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    EXPECT_EQ(BaseGetWorkArea(context)->pageEngine.lockChanged, 0u);
  });
  steps.script = "press Cancel\n";
  RunWithIdleSteps(steps, [&] { UiPrinterProperties(nullptr, printer_); });
  std::sort(pages.begin(), pages.end());
  EXPECT_EQ(pages, (std::vector<DWORD>{1008, 1011, 1015, 4019}));
  std::vector<DWORD> lockEvents;
  for (DWORD e : module_.events)
    if (e >= 59 && e <= 62) lockEvents.push_back(e);
  ASSERT_EQ(lockEvents.size(), 3u);
  EXPECT_EQ(lockEvents[0], 60u);
  EXPECT_EQ(lockEvents[1], 59u);
  EXPECT_TRUE(lockEvents[2] == 61u || lockEvents[2] == 62u);
  EXPECT_EQ(Count(module_.events, 28), 0u);  // no document event from a device sheet
}

// PSN_SETACTIVE makes the page current; PSN_HELP asks WinHelp for the page's topic; PSN_RESET
// clears the accepted flag.
TEST_F(PageEngineTest, SheetNotificationsReachThePage) {
  std::vector<BYTE> out(kFullDevmode);
  IdleSteps steps;
  DWORD current = 0, confirmedAfterReset = 9;
  steps.steps.push_back([] { WinplatSelectItem(GetDlgItem(GetActiveWindow(), 0x3020), 1, nullptr); });
  steps.steps.push_back([&] {
    HWND page = CurrentPage();
    DriverContext* context = PageContext(page);
    ASSERT_NE(context, nullptr);
    current = DWORD(context->currentPage);
    PSHNOTIFY help{{GetActiveWindow(), 0, UINT(PSN_HELP)}, 0};
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&help));
    context->workArea->dialogConfirmed = 1;
    PSHNOTIFY reset{{GetActiveWindow(), 0, UINT(PSN_RESET)}, 0};
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&reset));
    confirmedAfterReset = context->workArea->dialogConfirmed;
  });
  steps.script = "press Cancel\n";
  RunWithIdleSteps(steps, [&] { OpenDocumentSheet(out); });
  EXPECT_EQ(current, 1002u);  // the second tab of the document sheet
  EXPECT_EQ(confirmedAfterReset, 0u);
  const std::vector<std::string> lines = UiLogLines();
  EXPECT_EQ(CountContaining(lines, "command HELP_CONTEXT, data 22001"), 1u);
}

// The edit-all sheet shares pages with the document sheet. Opened from page 1002 of the document
// sheet and closed (OK, then Cancel), it gives that page's records back: the page is found by its
// window, a click on a check box there changes its setting, and the refresh shows the page's values.
TEST_F(PageEngineTest, TheDocumentSheetsPagesOutliveTheEditAllSheet) {
  constexpr WORD kCheckCentering = 20635, kCheckCover = 20623;
  std::vector<BYTE> out(kFullDevmode);
  IdleSteps steps;
  DriverContext* context = nullptr;
  HWND basic = nullptr;
  PageRecord* found = nullptr;
  ULONG_PTR before = 0, after = 0, cover = 0;
  LRESULT shownCheck = -1, shownCover = -1;
  steps.steps.push_back([] { SendMessageW(GetActiveWindow(), PSM_SETCURSEL, 1, 0); });
  for (WORD closeWith : {WORD(PSBTN_OK), WORD(PSBTN_CANCEL)}) {
    steps.steps.push_back([&] {
      basic = CurrentPage();
      context = PageContext(basic);
      ASSERT_NE(context, nullptr);
      ShtOpenSubDialog(context, kSubDialogKindEditAll, 1003, basic);
    });
    // Inside the edit-all sheet: its own page 1002, then the closing button.
    steps.steps.push_back([] { SendMessageW(GetActiveWindow(), PSM_SETCURSEL, 0, 0); });
    steps.steps.push_back([closeWith] { SendMessageW(GetActiveWindow(), PSM_PRESSBUTTON, closeWith, 0); });
  }
  steps.steps.push_back([&] {
    ASSERT_EQ(CurrentPage(), basic);
    found = ShtFindPageByWindow(context, basic);
    const ControlRecord* check = CfgFindControlById(context, CfgFindPageById(context, 1002), kCheckCentering);
    const ControlRecord* coverCheck = CfgFindControlById(context, CfgFindPageById(context, 1002), kCheckCover);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(coverCheck, nullptr);
    before = ShtGetControlSettingValue(context, check);
    // A setting changed behind the page: the refresh after the click shows it.
    cover = ShtGetControlSettingValue(context, coverCheck) == 0 ? 1 : 0;
    ShtSetControlSettingValue(context, coverCheck, cover);
    WinplatClick(GetDlgItem(basic, kCheckCentering), nullptr);
  });
  steps.steps.push_back([&] {
    after = ShtGetControlSettingValue(context, CfgFindControlById(context, CfgFindPageById(context, 1002), kCheckCentering));
    shownCheck = SendDlgItemMessageW(basic, kCheckCentering, BM_GETCHECK, 0, 0);
    shownCover = SendDlgItemMessageW(basic, kCheckCover, BM_GETCHECK, 0, 0);
  });
  steps.script = "press Cancel\n";
  RunWithIdleSteps(steps, [&] { OpenDocumentSheet(out); });
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->pageId, 1002u);
  EXPECT_NE(after, before);
  EXPECT_EQ(shownCheck, after != 0 ? BST_CHECKED : BST_UNCHECKED);
  EXPECT_EQ(shownCover, cover != 0 ? BST_CHECKED : BST_UNCHECKED);
}


// --- Kind dispatch on a page created from the language library ---------------------------------

struct KindCall {
  std::string slot;
  WORD controlId;
  UINT message;
};
std::vector<KindCall>* g_kindCalls = nullptr;
WORD g_changeId = 0, g_answerWithoutChangeId = 0;
constexpr LONG_PTR kListBrush = 0xB10;

LONG_PTR RecordInit(DriverContext*, PageRecord*, ControlRecord* control) {
  g_kindCalls->push_back({"init", control->controlId, 0});
  return 0;
}
DWORD RecordShow(DriverContext*, PageRecord*, ControlRecord* control) {
  g_kindCalls->push_back({"show", control->controlId, 0});
  return 0;
}
WPARAM g_lastChangeCode = 0;
DWORD RecordChanged(DriverContext* context, PageRecord*, ControlRecord* control, WPARAM code, LPARAM) {
  g_kindCalls->push_back({"changed", control->controlId, 0});
  g_lastChangeCode = code;
  if (control->controlId == g_changeId) {
    CfgSetSettingValue(context, 6, CfgGetSettingValue(context, 6) + 1);  // dmCopies
    return 1;
  }
  return control->controlId == g_answerWithoutChangeId ? 1 : 0;
}
DWORD RecordMessage(DriverContext*, PageRecord* page, ControlRecord* control, UINT message, WPARAM, LPARAM) {
  g_kindCalls->push_back({"message", control->controlId, message});
  if (message == WM_CTLCOLORLISTBOX)
    SetWindowLongPtrW(reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]), DWLP_MSGRESULT, kListBrush);
  return 1;
}
// Every kind of the engine records its calls, except the group boxes (kind 4), left without a row.
std::vector<ControlKind> RecordingKinds() {
  std::vector<ControlKind> kinds;
  for (WORD k : {1, 2, 3, 5, 6, 21, 22, 23, 24, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 61, 62, 63, 64, 65, 81, 82,
                 83, 84, 85, 101, 102, 104, 105})
    kinds.push_back({k, nullptr, RecordInit, RecordShow, RecordChanged, RecordMessage, ShtControlSubclassProc});
  return kinds;
}

size_t Calls(const std::vector<KindCall>& calls, const std::string& slot, WORD id) {
  return size_t(std::count_if(calls.begin(), calls.end(),
                              [&](const KindCall& c) { return c.slot == slot && c.controlId == id; }));
}

class PageDispatchTest : public PageEngineTest {
 protected:
  void SetUp() override {
    PageEngineTest::SetUp();
    g_kindCalls = &calls_;
    kinds_ = RecordingKinds();
    ShtSetControlKindTable(kinds_);
    context_ = Create();
    ASSERT_NE(context_, nullptr);
  }
  void TearDown() override {
    if (page_ != nullptr) DestroyWindow(page_);
    g_kindCalls = nullptr;
    g_changeId = g_answerWithoutChangeId = 0;
    PageEngineTest::TearDown();
  }
  // Creates page `pageId` modeless, as a sub-dialog would be, with the engine's procedure.
  HWND CreatePage(DWORD pageId) {
    context_->currentPage = pageId;
    page_ = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(pageId), nullptr, ShtPageDialogProc,
                               reinterpret_cast<LPARAM>(context_));
    return page_;
  }
  ControlRecord* FirstOfKind(PageRecord* page, WORD kind) {
    for (WORD i = 0; i < page->controlCount; ++i)
      if (page->controls[i].kind == kind && page->controls[i].window != nullptr) return &page->controls[i];
    return nullptr;
  }

  std::vector<KindCall> calls_;
  std::vector<ControlKind> kinds_;
  DriverContext* context_ = nullptr;
  HWND page_ = nullptr;
};

// WM_INITDIALOG binds and initialises every control once, subclasses each window once, leaves the
// page disabled until its layout pass; a module may take a control over; a kind without a row is
// passed over.
TEST_F(PageDispatchTest, PageStartInitialisesSubclassesAndWaitsForItsLayoutPass) {
  module_.answerInitFor = 2001;
  ASSERT_NE(CreatePage(1001), nullptr);
  PageRecord* page = CfgFindPageById(context_, 1001);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->runtime[kPageRuntimeWindow], reinterpret_cast<ULONG_PTR>(page_));
  EXPECT_FALSE(IsWindowEnabled(page_));
  EXPECT_EQ(BaseGetWorkArea(context_)->pageEngine.layoutPending, 1u);
  EXPECT_EQ(BaseGetWorkArea(context_)->pageEngine.firstPageId, 1001);

  const ControlRecord* icons = CfgFindControlById(context_, page, 2001);
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->previousProc, nullptr);  // the module took it over
  EXPECT_EQ(Calls(calls_, "init", 2001), 0u);
  ControlRecord* group = FirstOfKind(page, 4);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->previousProc, nullptr);  // no kind row: skipped
  EXPECT_EQ(Calls(calls_, "init", group->controlId), 0u);
  ControlRecord* check = FirstOfKind(page, 48);
  ASSERT_NE(check, nullptr);
  EXPECT_NE(check->previousProc, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(check->window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(check));
  EXPECT_EQ(Calls(calls_, "init", check->controlId), 1u);
  EXPECT_NE(check->modelNode, nullptr);
  EXPECT_EQ(check->aliasId, check->controlId);

  // A window is subclassed once: a second init keeps the first previous procedure.
  void* previous = check->previousProc;
  const LONG_PTR procedure = GetWindowLongPtrW(check->window, GWLP_WNDPROC);
  ShtInitControl(context_, page, check);
  EXPECT_EQ(check->previousProc, previous);
  EXPECT_EQ(GetWindowLongPtrW(check->window, GWLP_WNDPROC), procedure);

  calls_.clear();
  PumpMessages();  // the posted layout pass
  EXPECT_TRUE(IsWindowEnabled(page_));
  EXPECT_EQ(BaseGetWorkArea(context_)->pageEngine.layoutPending, 0u);
  EXPECT_GE(Calls(calls_, "show", check->controlId), 1u);  // the refresh shows the bound values
  EXPECT_NE(GetWindowLongPtrW(check->window, GWL_STYLE) & WS_VISIBLE, 0);
}

// Which messages reach a control's handler, and which of them ask the page to repaint.
TEST_F(PageDispatchTest, RoutingSkipsHiddenControlsAndRepaintsAfterHandledMessages) {
  ASSERT_NE(CreatePage(1001), nullptr);
  PumpMessages();
  PageRecord* page = CfgFindPageById(context_, 1001);
  ControlRecord* check = FirstOfKind(page, 48);
  ASSERT_NE(check, nullptr);
  struct Case {
    const char* name;
    WORD kind;
    WORD controlId;
    WORD state;
    UINT message;
    DWORD result;
    bool paint;
  } cases[] = {
      {"a handled key", 48, check->controlId, 0, WM_KEYDOWN, 1, true},
      {"drawing", 48, check->controlId, 0, WM_DRAWITEM, 1, false},
      {"list colour", 48, check->controlId, 0, WM_CTLCOLORLISTBOX, 1, false},
      {"scroll-bar colour", 48, check->controlId, 0, WM_CTLCOLORSCROLLBAR, 1, false},
      {"hidden", 48, check->controlId, 1, WM_KEYDOWN, 0, false},
      {"right press on the preset icons", 50, 2001, 0, WM_RBUTTONDOWN, 0, false},
      {"left press on a slider", 84, check->controlId, 0, WM_LBUTTONDOWN, 0, false},
      {"left release on a slider", 84, check->controlId, 0, WM_LBUTTONUP, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PumpMessages();
    ControlRecord control = *check;
    control.kind = c.kind;
    control.controlId = c.controlId;
    control.state = c.state;
    calls_.clear();
    EXPECT_EQ(ShtRouteControlMessage(context_, page, &control, c.message, 0, 0), c.result);
    EXPECT_EQ(Calls(calls_, "message", c.controlId), c.result);
    MSG msg;
    EXPECT_EQ(PeekMessageW(&msg, page_, WM_PAINT, WM_PAINT, PM_REMOVE) != FALSE, c.paint);
  }
  // The list colour answers the handler's brush through DWLP_MSGRESULT.
  EXPECT_EQ(ShtPageDialogProc(page_, WM_CTLCOLORLISTBOX, 0, reinterpret_cast<LPARAM>(check->window)), kListBrush);
}

// A page whose template lacks a control's window leaves the record without one; the control loop
// passes it over.
TEST_F(PageDispatchTest, AControlWithoutAWindowIsSkippedByTheLoop) {
  PageRecord* page = CfgFindPageById(context_, 1001);
  ASSERT_NE(page, nullptr);
  const ControlRecord& first = page->controls[2];
  const ControlRecord& second = page->controls[4];
  winplat::DialogTemplateBuilder t(WS_POPUP, 200, 100, u"");
  t.Item(0x80, u"", u"only", first.controlId, BS_AUTOCHECKBOX, 0, 0, 50, 10);
  context_->currentPage = 1001;
  page_ = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(t.Get()), nullptr, ShtPageDialogProc,
                                     reinterpret_cast<LPARAM>(context_));
  ASSERT_NE(page_, nullptr);
  PumpMessages();
  EXPECT_EQ(second.window, nullptr);
  calls_.clear();
  ShtPageDialogProc(page_, WM_KEYDOWN, 0, 0);
  EXPECT_EQ(Calls(calls_, "message", first.controlId), 1u);
  EXPECT_EQ(Calls(calls_, "message", second.controlId), 0u);
}

// Item sizes of owner-drawn lists: the first row of the id, a width of 0 or less left as the system
// set it; an id without a row goes on (and finds no page here).
TEST_F(PageDispatchTest, MeasureItemTakesTheSizeTableRow) {
  const ControlSizeRow rows[] = {{5001, 30, 20}, {5002, 0, 9}, {5003, -1, 0}, {5001, 99, 99}, {0, 0, 0}};
  ShtSetControlSizeTable(rows);
  struct Case {
    UINT id;
    INT_PTR answer;
    UINT width, height;
  } cases[] = {{5001, TRUE, 30, 20}, {5002, TRUE, 77, 9}, {5003, TRUE, 77, 66}, {5004, FALSE, 77, 66}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = c.id;
    measure.itemWidth = 77;
    measure.itemHeight = 66;
    EXPECT_EQ(ShtPageDialogProc(nullptr, WM_MEASUREITEM, c.id, reinterpret_cast<LPARAM>(&measure)), c.answer);
    EXPECT_EQ(measure.itemWidth, c.width);
    EXPECT_EQ(measure.itemHeight, c.height);
  }
  // The compiled-in table, asked by the stand-in while page 1001 is created.
  ShtSetControlSizeTable(nullptr);
  ASSERT_NE(CreatePage(1001), nullptr);
  EXPECT_EQ(SendMessageW(GetDlgItem(page_, 2001), LB_GETITEMHEIGHT, 0, 0), 107);
  PageRecord* page = CfgFindPageById(context_, 1001);
  const ControlRecord* combo = nullptr;
  for (WORD i = 0; i < page->controlCount && combo == nullptr; ++i)
    if (page->controls[i].kind == 48 && ShtFindControlItemSize(page->controls[i].controlId) != nullptr)
      combo = &page->controls[i];
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(ShtFindControlItemSize(combo->controlId)->height, 14);
  EXPECT_EQ(SendMessageW(combo->window, CB_GETITEMHEIGHT, 0, 0), 14);
}



// The engine's own selection in a combo: the first entry with the item data, applied as a
// selection; the entry count when none has it; 0 without the control.
TEST_F(PageDispatchTest, ComboSelectionByItemData) {
  ASSERT_NE(CreatePage(1001), nullptr);
  PumpMessages();
  PageRecord* page = CfgFindPageById(context_, 1001);
  ControlRecord* combo = FirstOfKind(page, 48);
  ASSERT_NE(combo, nullptr);
  SendMessageW(combo->window, CB_RESETCONTENT, 0, 0);
  for (LPARAM data : {30, 40, 40, 50}) {
    const LRESULT at = SendMessageW(combo->window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"entry"));
    SendMessageW(combo->window, CB_SETITEMDATA, WPARAM(at), data);
  }
  g_answerWithoutChangeId = combo->controlId;  // the changed handler answers 1
  calls_.clear();
  EXPECT_EQ(ShtSelectComboItemByData(context_, page, combo->controlId, 40), 1);
  EXPECT_EQ(SendMessageW(combo->window, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(g_lastChangeCode, kChangeBySelection);
  EXPECT_EQ(ShtSelectComboItemByData(context_, page, combo->controlId, 99), 4);
  EXPECT_EQ(ShtSelectComboItemByData(context_, page, 65001, 40), 0);
  EXPECT_EQ(Calls(calls_, "changed", combo->controlId), 1u);
}

TEST_F(PageDispatchTest, ExtraBlocksAnswerOnlyTheirOwnType) {
  ShtBindPageControls(context_, nullptr);
  const ControlRecord* icons = CfgFindControlById(context_, CfgFindPageById(context_, 1001), 2001);
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(ShtGetControlExtraBlock(icons, kBlockStampPreview), icons->extraBlock);
  EXPECT_EQ(ShtGetControlExtraBlock(icons, kBlockSample), nullptr);
  ControlRecord none{};
  EXPECT_EQ(ShtGetControlExtraBlock(&none, kBlockStampPreview), nullptr);
}

// A solid rectangle with its outline in the same colour; the DC keeps its own brush and pen.
TEST_F(PageDispatchTest, SolidRectangleFillsAndOutlinesInOneColour) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, 20, 20};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH), pen = GetCurrentObject(dc, OBJ_PEN);
  RECT r{5, 5, 15, 15};
  ShtFillSolidRect(dc, &r, RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(200, 0, 0));    // outline
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(200, 0, 0));  // inside
  EXPECT_EQ(GetPixel(dc, 15, 15), RGB(255, 255, 255));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// A change through a control tells the sheet that the page changed; an answer without a change
// does not.
TEST_F(PageDispatchTest, AChangeThroughAControlMarksThePageChanged) {
  g_changeId = 2003;
  g_answerWithoutChangeId = 3010;
  std::vector<BYTE> out(kFullDevmode);
  IdleSteps steps;
  DWORD afterChange = 0, afterAnswer = 0;
  auto changedSends = [] {
    WINPLAT_USER_LOG_ENTRY entries[16];
    return WinplatUserLogRead(WINPLAT_LOG_SEND, GetParent(CurrentPage()), PSM_CHANGED, PSM_CHANGED, entries, 16);
  };
  steps.steps.push_back([] { WinplatUserLogClear(); });
  steps.steps.push_back([] { WinplatClick(GetDlgItem(CurrentPage(), 2003), nullptr); });
  steps.steps.push_back([&] {
    afterChange = changedSends();
    WinplatClick(GetDlgItem(CurrentPage(), 3010), nullptr);
  });
  steps.steps.push_back([&] { afterAnswer = changedSends(); });
  steps.script = "press Cancel\n";
  RunWithIdleSteps(steps, [&] { OpenDocumentSheet(out); });
  EXPECT_EQ(Calls(calls_, "changed", 2003), 1u);
  EXPECT_EQ(Calls(calls_, "changed", 3010), 1u);
  EXPECT_EQ(afterChange, 1u);
  EXPECT_EQ(afterAnswer, 1u);  // no second PSM_CHANGED
}

// --- Binding and behaviour tables on a context ---------------------------------------------------

class BindingTest : public PageEngineTest {
 protected:
  ControlRecord* Find(DriverContext* context, WORD pageId, WORD controlId) {
    for (ULONG_PTR p = 0; p < context->pages->count; ++p) {
      PageRecord& page = context->pages->rows[p];
      if (pageId != 0 && page.pageId != pageId) continue;
      for (WORD i = 0; i < page.controlCount; ++i)
        if (page.controls[i].controlId == controlId) return &page.controls[i];
    }
    return nullptr;
  }
  std::string Text(DriverContext* context, DWORD settingId) {
    ContextSettingItem* item = CfgFindSettingItem(context, settingId);
    const BYTE* field = CfgGetSettingAddress(context, item);
    return field != nullptr ? std::string(reinterpret_cast<const char*>(field)) : std::string("<none>");
  }
  void WritePresetName(DriverContext* context, const std::u16string& name) {
    ASSERT_TRUE(WritePrivateProfileStringW(StoGetSettingsSectionCached(context), u"PresetList3Name", name.c_str(),
                                           StoGetSettingsIniPath(context)));
  }
};

TEST_F(BindingTest, FirstBindingRunsOncePerContext) {
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  ContextSettingItem* uiStart = nullptr;
  CfgGetSettingValue(context, kSetUIStart, &uiStart);
  ASSERT_NE(uiStart, nullptr);
  CfgWriteSettingValue(context, uiStart, 0);
  EXPECT_NE(ShtBindPageControls(context, nullptr), 0u);
  EXPECT_EQ(CfgGetSettingValue(context, kSetUIStart), 1u);
  EXPECT_EQ(uiStart->stateBits & 3, 0u);
  EXPECT_EQ(context->workArea->chapterCapacity, LONG(WORD(CfgGetSettingValue(context, kSetChapterMax))) + 1);
  EXPECT_NE(context->workArea->chapterRecords, nullptr);
  EXPECT_NE(context->workArea->uiBrushes[kUiBrushButtonFace], nullptr);
  EXPECT_NE(context->workArea->uiBrushes[kUiBrushWhite], nullptr);
  EXPECT_NE(BaseGetWorkArea(context)->pageEngine.handCursor, nullptr);
  EXPECT_FALSE(ShtAnySettingChanged(context));
  // A second page finds the controls bound: the control count, and nothing asked again.
  PageRecord* second = CfgFindPageById(context, 1002);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ShtBindPageControls(context, second), second->controlCount);
  EXPECT_EQ(Count(module_.events, 12), 1u);
}

// Without a model description no control gets a node, yet a later page start still finds the
// context bound: the name the user typed stays, the pending refreshes stay, no undo copy is pushed.
TEST_F(BindingTest, WithoutAModelDescriptionBindingStillRunsOnce) {
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  ModelDescription* model = context->model;
  context->model = nullptr;  // the context only refers to the shared description
  CfgSetSettingValue(context, kSetPresetNo, 3);
  WritePresetName(context, u"Stored");
  ASSERT_NE(ShtBindPageControls(context, nullptr), 0u);
  ASSERT_EQ(Text(context, kSetPresetName), "Stored");
  CfgSetSettingText(context, CfgFindSettingItem(context, kSetPresetName), u"Typed");
  CfgAddPendingRefresh(context, 0x800000);
  const size_t pushes = Count(module_.events, 26);
  EXPECT_EQ(ShtBindPageControls(context, CfgFindPageById(context, 1002)), CfgFindPageById(context, 1002)->controlCount);
  EXPECT_EQ(Text(context, kSetPresetName), "Typed");
  EXPECT_NE(CfgGetPendingRefresh(context) & 0x800000, 0u);
  EXPECT_EQ(Count(module_.events, 26), pushes);
  context->model = model;
  CfgDestroyContext(context, kReleaseDestroy);
}

// The preset's name and comment come from the settings INI into their ANSI fields within their
// size; a double-byte character across the end is dropped whole.
TEST_F(BindingTest, PresetTextsAreCutToTheirFieldsWithoutSplittingACharacter) {
  struct Case {
    const char* acp;
    std::u16string name;
    std::string expected;
  } cases[] = {
      {"1252", std::u16string(40, u'n'), std::string(36, 'n')},
      {"932", std::u16string(35, u'a') + u"\u3042" + u"bbbb", std::string(35, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acp);
    ASSERT_TRUE(WinplatSetMachineSetting("acp", c.acp));
    CfgSweepContextCaches(TRUE);
    DriverContext* context = Create();
    ASSERT_NE(context, nullptr);
    CfgSetSettingValue(context, kSetPresetNo, 3);
    WritePresetName(context, c.name);
    ShtBindPageControls(context, nullptr);
    EXPECT_EQ(Text(context, kSetPresetName), c.expected);
    CfgDestroyContext(context, kReleaseDestroy);
  }
  WinplatSetMachineSetting("acp", "1252");
}

TEST_F(BindingTest, AStampPastTheCountClearsBothStampSettings) {
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(StoSetStampCount(context, 2));
  CfgSetSettingValue(context, kSetFuncSelectWaterMark, 1);
  CfgSetSettingValue(context, kSetWmID, 2);
  ShtBindPageControls(context, nullptr);
  EXPECT_EQ(CfgGetSettingValue(context, kSetFuncSelectWaterMark), 0u);
  EXPECT_EQ(CfgGetSettingValue(context, kSetWmID), 0u);
}

TEST_F(BindingTest, BehaviourTablesGiveGroupsFlagsMapsAndSharedStorage) {
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  ShtBindPageControls(context, nullptr);
  struct Group {
    DWORD settingId;
    ULONG_PTR word;
  } groups[] = {{7, 0x1030000},  {8, 0x1030000},  {13, 0x1030000},     {10143, 0x1030000},  {10206, 0x1030000},
                {10290, 0x1030000}, {96, 0x80000000}, {692, 0x80000000}, {10062, 0x1130000}, {10070, 0x1130000},
                {6, 0}};
  for (const Group& g : groups) {
    SCOPED_TRACE(g.settingId);
    ContextSettingItem* item = CfgFindSettingItem(context, g.settingId);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->refreshGroups, g.word);
  }
  struct Flag {
    WORD pageId, controlId;
    DWORD bits;
    bool set;
  } flags[] = {
      {0, 2102, 0x20000, true},       {0, 2032, 0x100000, true},     {0, 2895, 0x1000000, true},
      {0, 2038, 0x2000000, true},     {0, 3115, 0x2000000, true},    {0, 2263, 0x200000, true},
      {0, 2341, 0x400000, true},      {0, 2988, 0x800000, true},
      {1025, 2361, 0x20000000, true}, {0, 2036, 0x4000000, true},    {0, 2001, 0x20000000, false},
  };
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.controlId);
    const ControlRecord* control = Find(context, f.pageId, f.controlId);
    if (control == nullptr) {
      ADD_FAILURE() << "no control " << f.controlId;
      continue;
    }
    EXPECT_EQ((control->behaviourFlags & f.bits) == f.bits, f.set);
  }
  // 2667 elsewhere than on page 1039 keeps its flags.
  for (ULONG_PTR p = 0; p < context->pages->count; ++p) {
    const PageRecord& page = context->pages->rows[p];
    for (WORD i = 0; i < page.controlCount; ++i)
      if (page.controls[i].controlId == 2667 && page.pageId != 1039) {
        EXPECT_EQ(page.controls[i].behaviourFlags & 0x800000, 0u);
      }
  }
  // The preset number: -1 is no preset.
  CfgSetSettingValue(context, kSetPresetNo, ULONG_PTR(-1));
  EXPECT_EQ(CfgGetOptionValue(context, kSetPresetNo), 118u);
  CfgSetSettingValue(context, kSetPresetNo, 3);
  EXPECT_EQ(CfgGetOptionValue(context, kSetPresetNo), 122u);
  // Shared binding and shared storage.
  const ControlRecord* source = Find(context, 1002, 2036);
  const ControlRecord* shared = Find(context, 1003, 2078);
  ASSERT_NE(source, nullptr);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->nameNumber, source->nameNumber);
  EXPECT_EQ(shared->setting, source->setting);
  CfgSetSettingValue(context, 92, 2);
  EXPECT_EQ(CfgGetSettingValue(context, 954), 2u);
  const ContextSettingItem* name = ShtGetControlSettingItem(context, Find(context, 1007, 2145));
  ASSERT_NE(name, nullptr);
  for (WORD id : {2388, 2389, 2390}) {
    SCOPED_TRACE(id);
    const ContextSettingItem* edit = ShtGetControlSettingItem(context, Find(context, 0, id));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->offset, name->offset);
    EXPECT_EQ(edit->typeWord, name->typeWord);
  }
}

// Contexts bound on two threads share one copy of each process-wide block. The threads race only
// while neither block is built: each test runs in a process of its own under CTest, but an earlier
// test of the same process (or a parent a forked child copied) may have built them.
TEST_F(BindingTest, TwoContextsBoundOnTwoThreadsShareTheProcessWideBlocks) {
  if (ShtGetStampPreviewBlock() != nullptr || ShtGetSampleBlock() != nullptr)
    GTEST_SKIP() << "the process-wide blocks were built before this test";
  DriverContext* first = Create();
  DriverContext* second = Create(0x1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  std::thread a([&] { ShtBindPageControls(first, nullptr); });
  std::thread b([&] { ShtBindPageControls(second, nullptr); });
  a.join();
  b.join();
  const WORD* stamp = ShtGetStampPreviewBlock();
  const WORD* sample = ShtGetSampleBlock();
  ASSERT_NE(stamp, nullptr);
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(stamp[0], kBlockStampPreview);
  EXPECT_EQ(stamp[2], 945);
  for (int i = 3; i < 9; ++i) EXPECT_NE(sample[i], 0) << i;
  for (DriverContext* context : {first, second}) {
    EXPECT_EQ(Find(context, 1002, 2039)->extraBlock, stamp);
    EXPECT_EQ(Find(context, 1001, 2001)->extraBlock, stamp);
    EXPECT_EQ(Find(context, 1038, 2249)->extraBlock, sample);
  }
  CfgDestroyContext(second, kReleaseDestroy);
}

// The picture kinds step to the next offered value and wrap round.
TEST_F(BindingTest, StepTakesTheNextOfferedValueAndWraps) {
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  ShtBindPageControls(context, nullptr);
  ControlRecord* control = Find(context, 1001, 2007);
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->modelNode, nullptr);
  const auto* node = static_cast<const DescriptionItemNode*>(control->modelNode);
  std::vector<DWORD> values;
  for (const void* e = MdlNextPickOption(node, nullptr); e != nullptr; e = MdlNextPickOption(node, e))
    values.push_back(MdlGetValueCode(e));
  ASSERT_GE(values.size(), 2u);
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  struct Case {
    DWORD from, to, result;
  } cases[] = {{values[0], values[1], 1}, {values.back(), values[0], 1}, {0xFFFE, 0xFFFE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    CfgWriteOptionValue(context, item, c.from);
    const DWORD before = DWORD(CfgReadOptionValue(context, item));
    EXPECT_EQ(ShtStepOptionValue(context, nullptr, control, WM_LBUTTONUP, 0, 0), c.result);
    EXPECT_EQ(CfgReadOptionValue(context, item), c.result != 0 ? c.to : before);
  }
  // A value the rules disable is passed over (two-sided printing disables trays of the model).
  ASSERT_EQ(CfgSetOptionValue(context, 58, 1), 1u);
  size_t skipped = 0;
  while (skipped + 1 < values.size() && MdlIsValueDisabled(node, values[skipped], context) == 0) ++skipped;
  ASSERT_TRUE(skipped > 0 && skipped + 1 < values.size()) << "no disabled tray between two offered ones";
  size_t next = skipped + 1;
  while (next < values.size() && MdlIsValueDisabled(node, values[next], context) != 0) ++next;
  ASSERT_LT(next, values.size());
  CfgWriteOptionValue(context, item, values[skipped - 1]);
  EXPECT_EQ(ShtStepOptionValue(context, nullptr, control, WM_LBUTTONUP, 0, 0), 1u);
  EXPECT_EQ(CfgReadOptionValue(context, item), values[next]);
  ASSERT_EQ(CfgSetOptionValue(context, 58, 0), 1u);
  // A setting with one selectable value: stepping stores that value again.
  ValueEntry only{};
  only.code = values[0];
  DescriptionItemNode single{};
  single.type = kMdlTypePickOne;
  single.values = reinterpret_cast<uint64_t>(&only);
  ControlRecord oneValue = *control;
  oneValue.modelNode = &single;
  CfgWriteOptionValue(context, item, values[0]);
  ShtClearSettingChangeMarks(context);
  EXPECT_EQ(ShtStepOptionValue(context, nullptr, &oneValue, WM_LBUTTONUP, 0, 0), 1u);
  EXPECT_EQ(CfgReadOptionValue(context, item), values[0]);
  EXPECT_NE(item->stateBits & 3, 0u);  // stored again: marked changed
  ControlRecord unbound = *control;
  unbound.modelNode = nullptr;
  EXPECT_EQ(ShtStepOptionValue(context, nullptr, &unbound, WM_LBUTTONUP, 0, 0), 0u);
}



// --- Layout, titles, sheet-page start ------------------------------------------------------------

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A page whose children reach past its client area is scaled into it by the MulDiv rule; a page
// that fits is not moved. Children are shown, the page enabled.
TEST_F(PageEngineTest, LayoutScalesChildrenThatReachPastTheClientArea) {
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  struct Case {
    const char* name;
    RECT child[2];
    RECT expected[2];
  } cases[] = {
      // Client 200 x 100, available 197 x 97; the second child reaches 20 pixels past the right.
      {"too wide", {{0, 0, 100, 50}, {150, 60, 217, 97}}, {{0, 0, 91, 50}, {136, 60, 197, 97}}},
      // And 20 past the bottom as well.
      {"too wide and tall", {{10, 10, 100, 50}, {150, 60, 217, 117}}, {{9, 8, 91, 41}, {136, 50, 197, 97}}},
      {"fits", {{0, 0, 100, 50}, {150, 60, 190, 90}}, {{0, 0, 100, 50}, {150, 60, 190, 90}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    winplat::DialogTemplateBuilder t(WS_POPUP, 100, 50, u"");
    t.Item(0x82, u"", u"a", 101, 0, 0, 0, 10, 10).Item(0x82, u"", u"b", 102, 0, 0, 0, 10, 10);
    HWND dialog = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(t.Get()), nullptr,
                                             PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    MoveWindow(dialog, 0, 0, 200, 100, FALSE);
    RECT client{};
    GetClientRect(dialog, &client);
    ASSERT_EQ(client.right, 200);
    ASSERT_EQ(client.bottom, 100);
    HWND children[2] = {GetDlgItem(dialog, 101), GetDlgItem(dialog, 102)};
    for (int i = 0; i < 2; ++i) {
      const RECT& r = c.child[i];
      MoveWindow(children[i], r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
      ShowWindow(children[i], SW_HIDE);
    }
    EnableWindow(dialog, FALSE);
    ShtFitPageLayout(context, dialog);
    for (int i = 0; i < 2; ++i) {
      RECT r{};
      GetWindowRect(children[i], &r);
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
      EXPECT_EQ(r.left, c.expected[i].left) << i;
      EXPECT_EQ(r.top, c.expected[i].top) << i;
      EXPECT_EQ(r.right, c.expected[i].right) << i;
      EXPECT_EQ(r.bottom, c.expected[i].bottom) << i;
      EXPECT_NE(GetWindowLongPtrW(children[i], GWL_STYLE) & WS_VISIBLE, 0);
    }
    EXPECT_TRUE(IsWindowEnabled(dialog));
    DestroyWindow(dialog);
  }
}

// A sheet page starts disabled with every child hidden; the context's current page is the page's
// template.
TEST_F(PageEngineTest, SheetPageStartsDisabledWithItsChildrenHidden) {
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  PROPSHEETPAGEW sheetPage{};
  sheetPage.dwSize = sizeof sheetPage;
  sheetPage.pszTemplate = MAKEINTRESOURCEW(1002);
  sheetPage.lParam = reinterpret_cast<LPARAM>(context);
  HWND page = CreateDialogParamW(StoLoadResourceDll(context), MAKEINTRESOURCEW(1002), nullptr, ShtSheetPageDialogProc,
                                 reinterpret_cast<LPARAM>(&sheetPage));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(context->currentPage, 1002u);
  EXPECT_FALSE(IsWindowEnabled(page));
  size_t children = 0, shown = 0;
  for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT), ++children)
    shown += (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0 ? 1 : 0;
  EXPECT_GT(children, 0u);
  EXPECT_EQ(shown, 0u);
  PumpMessages();  // the layout pass shows the unbound children, the refresh the bound ones
  shown = 0;
  for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    shown += (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0 ? 1 : 0;
  EXPECT_EQ(shown, children);
  EXPECT_TRUE(IsWindowEnabled(page));
  DestroyWindow(page);
}

// A modal sub-dialog whose template has no caption takes the printer's name as its title.
std::u16string* g_title = nullptr;
INT_PTR CALLBACK KeepDialogThenPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR answer = ShtPageDialogProc(window, message, wParam, lParam);
  if (message == WM_INITDIALOG) {
    WCHAR text[64] = {};
    GetWindowTextW(window, text, 64);
    *g_title = text;
  }
  return answer;
}
BOOL Leave(void*) { return FALSE; }  // nothing to do: the window manager cancels the dialog
TEST_F(PageEngineTest, ASubDialogWithoutCaptionIsTitledWithThePrinter) {
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  struct Case {
    std::u16string caption;
    std::u16string expected;
  } cases[] = {{u"", u"Desk"}, {u"Own title", u"Own title"}};
  for (const Case& c : cases) {
    winplat::DialogTemplateBuilder t(WS_POPUP | WS_CAPTION, 100, 50, c.caption);
    t.Item(0x80, u"", u"OK", IDOK, BS_PUSHBUTTON, 10, 10, 40, 12);
    std::u16string title;
    g_title = &title;
    WinplatSetIdleHook(Leave, nullptr);
    context->currentPage = 1017;
    DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(t.Get()), nullptr, KeepDialogThenPageProc,
                            reinterpret_cast<LPARAM>(context));
    WinplatSetIdleHook(nullptr, nullptr);
    g_title = nullptr;
    EXPECT_EQ(title, c.expected);
  }
}

// --- Host workaround ------------------------------------------------------------------------------

LRESULT CALLBACK OwnSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(PageEngineTest, ClassProceduresComeBackOnlyUnderTheAffectedHosts) {
  struct Case {
    const char16_t* hostClass;
    bool restored;
  } cases[] = {{nullptr, false}, {u"Some Other Host", false}, {u"CorelDRAW 8.0", true}, {u"CorelDRAW 9.0", true}};
  WNDCLASSEXW button{};
  button.cbSize = sizeof button;
  ASSERT_TRUE(GetClassInfoExW(nullptr, u"BUTTON", &button));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostClass != nullptr ? "host" : "no host");
    HWND host = nullptr;
    if (c.hostClass != nullptr) {
      WNDCLASSEXW cls{};
      cls.cbSize = sizeof cls;
      cls.lpfnWndProc = HostProc;
      cls.lpszClassName = c.hostClass;
      RegisterClassExW(&cls);
      host = CreateWindowExW(0, c.hostClass, u"", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
      ASSERT_NE(host, nullptr);
    }
    winplat::DialogTemplateBuilder t(WS_POPUP, 100, 50, u"");
    t.Item(0x80, u"", u"a", 101, BS_PUSHBUTTON, 0, 0, 20, 10);
    HWND page = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(t.Get()), nullptr,
                                           PlainDialogProc, 0);
    HWND child = GetDlgItem(page, 101);
    SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnSubclass));
    ShtRestoreChildClassProcs(nullptr, page);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(c.restored ? button.lpfnWndProc : OwnSubclass));
    DestroyWindow(page);
    if (host != nullptr) DestroyWindow(host);
  }
}

// --- Context help by right click ------------------------------------------------------------------

// On page 1025, while setting 718 is 0, the picture 2361 gives no context help on a right click;
// Ctrl+Shift with a right double click hands it to the modules as event 14.
TEST_F(PageEngineTest, RightClickHelpAndTheCtrlShiftDoubleClick) {
  DriverContext* context = Create();
  ASSERT_NE(context, nullptr);
  ASSERT_EQ(CfgGetSettingValue(context, 718), 0u);
  context->currentPage = 1025;
  HWND page = CreateDialogParamW(StoLoadResourceDll(context), MAKEINTRESOURCEW(1025), nullptr, ShtPageDialogProc,
                                 reinterpret_cast<LPARAM>(context));
  ASSERT_NE(page, nullptr);
  ShowWindow(page, SW_SHOW);
  PumpMessages();
  PageRecord* record = CfgFindPageById(context, 1025);
  const ControlRecord* picture = CfgFindControlById(context, record, 2361);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->window, nullptr);
  EXPECT_NE(picture->behaviourFlags & 0x20000000, 0u);
  const ControlRecord* other = nullptr;
  for (WORD i = 0; i < record->controlCount && other == nullptr; ++i)
    if (record->controls[i].window != nullptr && record->controls[i].controlId != 2361) other = &record->controls[i];
  ASSERT_NE(other, nullptr);
  auto centre = [](HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  WinplatUiLogClear();
  SendMessageW(page, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page), centre(picture->window));
  EXPECT_EQ(CountContaining(UiLogLines(), "WinHelp"), 0u);
  SendMessageW(page, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page), centre(other->window));
  EXPECT_EQ(CountContaining(UiLogLines(), "WinHelp"), 1u);

  DestroyWindow(page);

  // The user's Ctrl+Shift right double click on the picture, in the page run as a modal dialog.
  char error[256] = {};
  ASSERT_TRUE(WinplatScriptLoad("key-down VK_CONTROL\nkey-down VK_SHIFT\nright-double-click 2361\n"
                                "key-up VK_SHIFT\nkey-up VK_CONTROL\nright-double-click 2361\n",
                                error, sizeof error))
      << error;
  module_.eventControls.clear();
  context->currentPage = 1025;
  DialogBoxParamW(StoLoadResourceDll(context), MAKEINTRESOURCEW(1025), nullptr, ShtPageDialogProc,
                  reinterpret_cast<LPARAM>(context));
  char why[512] = {};
  EXPECT_FALSE(WinplatScriptFailed(why, sizeof why)) << why;
  std::vector<ULONG_PTR> event14;
  for (const auto& [event, control] : module_.eventControls)
    if (event == 14) event14.push_back(control);
  // Once: the second double click, without the keys, sends nothing.
  EXPECT_EQ(event14, (std::vector<ULONG_PTR>{reinterpret_cast<ULONG_PTR>(picture)}));
  WinplatScriptClear();
}

// --- What the user sees ---------------------------------------------------------------------------

// The first page of the document sheet after the engine laid it out, saved for a person to look at.
TEST_F(PageEngineTest, DocumentSheetPageImage) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", kDejaVuSans));
  const std::string image = ImagePath("page-engine-document-page.png");
  std::vector<BYTE> out(kFullDevmode);
  IdleSteps steps;
  steps.script = "page #2\nsnapshot \"" + image + "\"\npress Cancel\n";
  RunWithIdleSteps(steps, [&] { OpenDocumentSheet(out); });
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(image.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);
}

// --- The commit's job-code steps, reached through the sheets' Apply -----------------------------

// The sheets with the job-code store double installed; its call record shows what Apply wrote.
class PageEngineCommitTest : public PageEngineTest {
 protected:
  void SetUp() override {
    PageEngineTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(store_.Load(machine_));
    control_ = store_.control();
  }
  // The items the store was asked to set from call `first` on, in order.
  std::vector<DWORD> SetItems(DWORD first) const {
    return JobCodeItemsOf(control_, winplat_testing::kFakeJcSetItem, first);
  }

  HeldJobCodeStore store_;
  winplat_testing::FakeJobCodeControl* control_ = nullptr;
};

constexpr WORD kNetworkKeyEdit = 2988;

// Page 4019 of the device sheet with text in the network key's edit: Apply pressed by the user
// stores the key (job-code item 11) and, when the key is not set, empties the edit, so that no
// text the store never received stays on show.
TEST_F(PageEngineCommitTest, DeviceSheetApplyStoresTheNetworkKeyOrEmptiesItsEdit) {
  struct Case {
    const char* what;
    const char16_t* key;
    ULONG_PTR secure;
    std::u16string editAfter;
  } cases[] = {{"key set in secure mode: the edit keeps its text", u"K-1", 1, u"typed"},
               {"no key: the edit is emptied", u"", 1, u""}};
  IdleSteps steps;
  DWORD current = 0;
  std::vector<std::u16string> shown;
  std::vector<std::vector<DWORD>> written;
  steps.steps.push_back([] { SendMessageW(GetActiveWindow(), PSM_SETCURSEL, 3, 0); });
  steps.steps.push_back([&] {
    HWND page = CurrentPage();
    DriverContext* context = PageContext(page);
    ASSERT_NE(context, nullptr);
    current = DWORD(context->currentPage);
    HWND edit = GetDlgItem(page, kNetworkKeyEdit);
    ASSERT_NE(edit, nullptr);
    for (const Case& c : cases) {
      CfgSetSettingValue(context, kSetPrnFuncAuthenticationMode, 1);
      CfgSetSettingValue(context, kSetPrnFuncAuthenticationSecureMode, c.secure);
      // The edit's own change stores what it shows; the setting is set afterwards, so that the
      // edit shows text the key does not hold.
      SetWindowTextW(edit, u"typed");
      CfgSetSettingText(context, CfgFindSettingItem(context, kSetAuthenticationNetworkKey), c.key);
      const DWORD first = control_->callCount;
      SendMessageW(GetActiveWindow(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
      WCHAR text[64] = {};
      GetWindowTextW(edit, text, 64);
      shown.emplace_back(text);
      written.push_back(SetItems(first));
    }
  });
  steps.script = "press Cancel\n";
  RunWithIdleSteps(steps, [&] { UiPrinterProperties(nullptr, printer_); });
  EXPECT_EQ(current, 4019u);
  ASSERT_EQ(shown.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(shown[i], cases[i].editAfter);
    EXPECT_EQ(written[i], std::vector<DWORD>{11});  // group 8192, once: the commit ran on one page only
  }
  EXPECT_EQ(control_->openStores, 0u);
}

// The document sheet: Apply writes job-code group 6302 (items 2-5 and 8-10), then group 1, then,
// as the caller asked for DM_OUT_BUFFER, group 14495 (items 1-5 and 8-11), once for the whole
// sheet; OK commits again and fills the caller's pdmOut.
TEST_F(PageEngineCommitTest, DocumentSheetApplyWritesTheJobCodeGroupsOnce) {
  std::vector<BYTE> out(kFullDevmode);
  IdleSteps steps;
  std::vector<DWORD> onApply;
  steps.steps.push_back([] { WinplatSelectItem(GetDlgItem(GetActiveWindow(), 0x3020), 1, nullptr); });
  steps.steps.push_back([&] {
    const DWORD first = control_->callCount;
    SendMessageW(GetActiveWindow(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    onApply = SetItems(first);
  });
  steps.script = "press OK\n";
  LONG answer = 0;
  RunWithIdleSteps(steps, [&] { answer = OpenDocumentSheet(out); });
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(onApply, (std::vector<DWORD>{2, 3, 4, 5, 8, 9, 10, 1, 1, 2, 3, 4, 5, 8, 9, 10, 11}));
  EXPECT_EQ(control_->openStores, 0u);
  EXPECT_EQ(Dm(out)->dmSize, sizeof(DEVMODEW));
  EXPECT_EQ(Dm(out)->dmDriverExtra, kFullDevmode - LONG(sizeof(DEVMODEW)));
}


}  // namespace
