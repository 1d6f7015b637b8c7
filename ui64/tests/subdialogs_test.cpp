// Sub-dialogs opened from a page: modal dialogs closed by the user, the user and edit-all sheets,
// the undo bracket around each (nested deeper than the three blocks of the work area), the module
// events and the calling page's refresh. The scripted user closes every window; a fake feature
// module records the events; the test's model removes one page of the user sheet.
#include <prsht.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "sheets/control_access.h"
#include "sheets/page_binding.h"
#include "sheets/subdialogs.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "uires.h"
#include "winplat/user_host.h"

namespace {

constexpr DWORD kProbe = 11;  // a plain 16-bit setting of the DEVMODE
constexpr WORD kPageRotation = 1012, kPageUnit = 1013, kPageSort = 1014, kPageScale = 1018,
               kPagePrintType = 1019, kPageStatus = 1020, kPageVersion = 1025, kPageUserCodeChange = 1026;

// The model of these tests removes the balance page from the user sheet.
constexpr char kRules[] = R"(
*% Rules of the sub-dialog tests: the user sheet's balance page is always removed.
*OpenUI *WXD_IDD_DIALOG_USER_BALANCE: Boolean
*WXD_IDD_DIALOG_USER_BALANCE True: "ON"
*WXD_IDD_DIALOG_USER_BALANCE False: "OFF"
*DefaultWXD_IDD_DIALOG_USER_BALANCE: False
*CloseUI: *WXD_IDD_DIALOG_USER_BALANCE
*Judge 41=SubDialogTestAlways: 1 == 1
*Exclusive: {
  {WXD_IDD_DIALOG_USER_BALANCE SubDialogTestAlways NULL NULL NULL NULL NULL NULL}
}
)";

// --- A fake feature module: the events with the page record they carry ---------------------------

struct EventRecord {
  DWORD event;
  WORD pageId;
};
std::vector<EventRecord>* g_events = nullptr;

DWORD RecordEvent(DriverContext*, DWORD event, ULONG_PTR* args, void*) {
  if (g_events == nullptr || (event != 34 && event != 35 && event != 25)) return 0;
  const auto* page = args != nullptr ? reinterpret_cast<const PageRecord*>(args[0]) : nullptr;
  g_events->push_back({event, page != nullptr ? page->pageId : WORD(0)});
  return 0;
}
const ExtensionModule kModules[] = {{0, nullptr, nullptr, nullptr, &RecordEvent}};
const ExtensionModuleTable kModuleTable{kModules, 1};

// A page's parent that counts the sheet's "changed" messages.
int g_changedMessages = 0;
LRESULT CALLBACK CountingParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PSM_CHANGED) ++g_changedMessages;
  return DefWindowProcW(window, message, wParam, lParam);
}

class SubDialogTest : public UiMachineTest {
 protected:
  const char* ModelRules() const override { return kRules; }
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    CfgSetExtensionModuleTable(&kModuleTable);
    g_events = &events_;
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    if (WithLanguageLibrary()) {
      ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
    }
    // The sheet that opens sub-dialogs has bound its pages first.
    ShtBindPageControls(context_, nullptr);
    StartStrictScriptedUser();
    WinplatUiLogClear();
  }
  void TearDown() override {
    WinplatSetIdleHook(nullptr, nullptr);
    ExpectScriptedUserDone();
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    g_events = nullptr;
    CfgSetExtensionModuleTable(nullptr);
    UiMachineTest::TearDown();
  }
  virtual bool WithLanguageLibrary() const { return true; }

  // Runs `open` with the steps at the idle points, then the script; both must be used up.
  INT_PTR Run(IdleSteps& steps, const std::function<INT_PTR()>& open) {
    INT_PTR result = 0;
    RunWithIdleSteps(steps, [&] { result = open(); });
    return result;
  }
  INT_PTR Open(DWORD mask, DWORD pageId, HWND owner = nullptr) { return ShtOpenSubDialog(context_, mask, pageId, owner); }
  ULONG_PTR Probe() { return CfgGetSettingValue(context_, kProbe); }
  DWORD Depth() { return context_->workArea->undoOverflow.depth; }

  DriverContext* context_ = nullptr;
  std::vector<EventRecord> events_;
};

// The closing button decides: its id is the result, OK and Yes keep what changed inside, Cancel
// and No restore it; the modules hear 35 or 34 with the dialog's page.
TEST_F(SubDialogTest, AModalDialogAnswersItsClosingButtonAndKeepsOrRestoresTheSettings) {
  struct Case {
    WORD page;
    const char* script;
    INT_PTR result;
    bool kept;
  } cases[] = {
      {kPageRotation, "click 1\n", IDOK, true},
      {kPageRotation, "click 2\n", IDCANCEL, false},
      {kPageUserCodeChange, "click 6\n", IDYES, true},
      {kPageUserCodeChange, "click 7\n", IDNO, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    CfgSetSettingValue(context_, kProbe, 1);
    events_.clear();
    const DWORD depth = Depth();
    IdleSteps steps;
    WORD shownPage = 0;
    steps.steps.push_back([&] {
      shownPage = WORD(context_->currentPage);
      CfgSetSettingValue(context_, kProbe, 2);
    });
    steps.script = c.script;
    context_->currentPage = 1001;
    EXPECT_EQ(Run(steps, [&] { return Open(kSubDialogKindModal, c.page); }), c.result);
    EXPECT_EQ(shownPage, c.page);
    EXPECT_EQ(Probe(), c.kept ? 2u : 1u);
    EXPECT_EQ(context_->currentPage, 1001u);
    EXPECT_EQ(Depth(), depth);
    EXPECT_EQ(CfgFindPageById(context_, c.page)->runtime[kPageRuntimeModal], 0u);
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_.back().event, c.kept ? 35u : 34u);
    EXPECT_EQ(events_.back().pageId, c.page);
  }
}

// The stamp-image and overlay dialogs close with OK only on a file of their kind: otherwise 10043
// and the dialog stays open (here the user then cancels).
TEST_F(SubDialogTest, FileNamingDialogsRefuseOkWithoutAFileOfTheirKind) {
  const std::string root = machine_.root() + "/C/dlg";
  std::filesystem::create_directories(root);
  std::ofstream(root + "/notes.txt") << "text";
  std::ofstream(root + "/form.qpo") << "overlay";
  struct Case {
    WORD page;
    WORD fileControl;
    const char16_t* file;
    bool refused;
  } cases[] = {
      {1023, 2341, u"C:\\dlg\\missing.bmp", true},
      {1023, 2341, u"C:\\dlg\\notes.txt", true},
      {1037, 2586, u"C:\\dlg\\notes.txt", true},
      {1037, 2586, u"C:\\dlg\\gone.qpo", true},
      {1037, 2586, u"C:\\dlg\\form.qpo", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ShtSetControlSettingText(context_, c.fileControl, c.file);
    WinplatUiLogClear();
    IdleSteps steps;
    steps.script = c.refused ? "click 1\nanswer IDOK\nclick 2\n" : "click 1\n";
    EXPECT_EQ(Run(steps, [&] { return Open(kSubDialogKindModal, c.page); }), c.refused ? IDCANCEL : IDOK);
    size_t boxes = 0;
    for (const std::string& line : UiLogLines()) boxes += line.find("[string 10043]") != std::string::npos ? 1 : 0;
    EXPECT_EQ(boxes, c.refused ? 1u : 0u);
  }
}

// An unknown page opens nothing and leaves the settings, the current page and the stack as they
// were.
TEST_F(SubDialogTest, AnUnknownPageAnswersZeroAndChangesNothing) {
  CfgSetSettingValue(context_, kProbe, 5);
  context_->currentPage = 1001;
  const DWORD depth = Depth();
  EXPECT_EQ(Open(kSubDialogKindModal, 999), 0);
  EXPECT_EQ(Probe(), 5u);
  EXPECT_EQ(context_->currentPage, 1001u);
  EXPECT_EQ(Depth(), depth);
  EXPECT_TRUE(events_.empty());
}

// Accepted sub-dialogs mark the calling page's sheet changed, except the status and version
// dialogs; every one refreshes the calling page.
TEST_F(SubDialogTest, StatusAndVersionDialogsLeaveTheSheetUnchanged) {
  WNDCLASSW type{};
  type.lpfnWndProc = CountingParent;
  type.lpszClassName = u"SubDialogTestSheet";
  ASSERT_NE(RegisterClassW(&type), 0);
  HWND sheet = CreateWindowExW(0, u"SubDialogTestSheet", u"sheet", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
  HWND callerWindow = CreateWindowExW(0, u"STATIC", u"", WS_CHILD, 0, 0, 10, 10, sheet, nullptr, nullptr, nullptr);
  ASSERT_NE(callerWindow, nullptr);
  PageRecord* caller = CfgFindPageById(context_, 1001);
  caller->runtime[kPageRuntimeWindow] = reinterpret_cast<ULONG_PTR>(callerWindow);
  struct Case {
    WORD page;
    int changed;
  } cases[] = {{kPageStatus, 0}, {kPageVersion, 0}, {kPageRotation, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    g_changedMessages = 0;
    context_->currentPage = 1001;
    IdleSteps steps;
    steps.script = "click 1\n";
    EXPECT_EQ(Run(steps, [&] { return Open(kSubDialogKindModal, c.page, callerWindow); }), IDOK);
    EXPECT_EQ(g_changedMessages, c.changed);
  }
  caller->runtime[kPageRuntimeWindow] = 0;
  DestroyWindow(sheet);
}

// The user sheet is built of the pages of kind 0x20 the model leaves, starting at the asked page;
// its caption is string 5001. The edit-all sheet carries the printer's name.
TEST_F(SubDialogTest, TheUserSheetLeavesOutThePageTheModelRemoves) {
  IdleSteps steps;
  steps.script = "press OK\n";
  Run(steps, [&] { return Open(kSubDialogKindModal, 4010); });
  WCHAR caption[64] = {};
  StoLoadResourceString(context_, 5001, caption, 64, FALSE);
  const std::vector<std::string> log = UiLogLines();
  auto has = [&](const std::string& text) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  std::string captionText;
  for (const WCHAR* p = caption; *p != 0; ++p) captionText.push_back(char(*p));
  EXPECT_TRUE(has("property sheet shown: caption \"" + captionText + "\", 3 pages")) << captionText;
  EXPECT_TRUE(has("page activated: #1 template #4010"));
  EXPECT_FALSE(has("template #1038"));
  EXPECT_EQ(events_.back().event, 35u);

  WinplatUiLogClear();
  IdleSteps edit;
  edit.script = "press Cancel\n";
  Run(edit, [&] { return Open(kSubDialogKindEditAll, 1004); });
  const std::vector<std::string> editLog = UiLogLines();
  EXPECT_TRUE(std::any_of(editLog.begin(), editLog.end(), [](const std::string& l) {
    return l.find("property sheet shown: caption \"Desk\", 5 pages") != std::string::npos;
  }));
  EXPECT_TRUE(std::any_of(editLog.begin(), editLog.end(),
                          [](const std::string& l) { return l.find("page activated: #2 template #1004") != std::string::npos; }));
  EXPECT_EQ(events_.back().event, 34u);
}

// Five dialogs nested, every inner one accepted and the outermost cancelled: the settings are
// those before the outermost opened, however deep the nesting went. Four levels the same way.
TEST_F(SubDialogTest, CancellingTheOutermostOfNestedDialogsRestoresEverything) {
  const WORD chain[] = {kPageRotation, kPageUnit, kPageSort, kPageScale, kPagePrintType};
  for (size_t levels : {size_t(4), size_t(5)}) {
    SCOPED_TRACE(levels);
    CfgSetSettingValue(context_, kProbe, 100);
    const DWORD depth = Depth();
    IdleSteps steps;
    std::vector<ULONG_PTR> afterInner(levels, 0);
    for (size_t level = 1; level < levels; ++level) {
      steps.steps.push_back([&, level] {
        CfgSetSettingValue(context_, kProbe, 100 + level);
        const INT_PTR inner = Open(kSubDialogKindModal, chain[level]);
        EXPECT_EQ(inner, IDOK);
        afterInner[level] = Probe();
      });
    }
    steps.steps.push_back([&] { CfgSetSettingValue(context_, kProbe, 100 + levels); });
    for (size_t i = 1; i < levels; ++i) steps.script += "click 1\n";
    steps.script += "click 2\n";
    EXPECT_EQ(Run(steps, [&] { return Open(kSubDialogKindModal, chain[0]); }), IDCANCEL);
    // Each accepted level kept the innermost change.
    for (size_t level = 1; level < levels; ++level) EXPECT_EQ(afterInner[level], 100 + levels);
    EXPECT_EQ(Probe(), 100u);
    EXPECT_EQ(Depth(), depth);
    EXPECT_EQ(context_->workArea->undoOverflow.deeper, nullptr);
  }
}

// An undo copy that cannot be made opens nothing: the answer is 0, no window shows, nothing is
// left allocated, and the dialogs around it still restore correctly.
TEST_F(SubDialogTest, AFailedUndoCopyOpensNothingAndLeaksNothing) {
  const WORD chain[] = {kPageRotation, kPageUnit, kPageSort};
  CfgSetSettingValue(context_, kProbe, 100);
  IdleSteps steps;
  INT_PTR refused = -5;
  ULONGLONG liveBefore = 0, liveAfter = 0;
  bool failurePending = true;
  steps.steps.push_back([&] { EXPECT_EQ(Open(kSubDialogKindModal, chain[1]), IDOK); });
  steps.steps.push_back([&] { EXPECT_EQ(Open(kSubDialogKindModal, chain[2]), IDOK); });
  steps.steps.push_back([&] {
    CfgSetSettingValue(context_, kProbe, 103);
    liveBefore = WinplatGlobalBlocksLive();
    WinplatFailGlobalAllocAt(1);
    refused = Open(kSubDialogKindModal, kPageScale);
    failurePending = WinplatGlobalAllocFailurePending() != FALSE;
    WinplatFailGlobalAllocAt(0);
    liveAfter = WinplatGlobalBlocksLive();
  });
  steps.script = "click 1\nclick 1\nclick 2\n";
  WinplatUiLogClear();
  EXPECT_EQ(Run(steps, [&] { return Open(kSubDialogKindModal, chain[0]); }), IDCANCEL);
  EXPECT_EQ(refused, 0);
  EXPECT_FALSE(failurePending);
  EXPECT_EQ(liveAfter, liveBefore);
  EXPECT_EQ(Probe(), 100u);
  for (const std::string& line : UiLogLines()) EXPECT_EQ(line.find("WXD_IDD_DIALOG_SCALE"), std::string::npos) << line;
}

// The rotation dialog opened from a page, saved for a person to look at.
TEST_F(SubDialogTest, RotationDialogImage) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  const std::string image = ImagePath("sub-dialog-rotation.png");
  IdleSteps steps;
  steps.script = "snapshot \"" + image + "\"\nclick 2\n";
  EXPECT_EQ(Run(steps, [&] { return Open(kSubDialogKindModal, kPageRotation); }), IDCANCEL);
  LONG width = 0, height = 0;
  EXPECT_TRUE(WinplatReadImage(image.c_str(), &width, &height, nullptr, 0));
  EXPECT_GT(width, 0);
}

// The pages a sheet shows that open as dialogs too keep their OK and Cancel as dialogs, shown and
// usable (in the sheet the page hides them); each is saved, in English, for a person to look at.
class SubDialogEnglishTest : public SubDialogTest {
 protected:
  void SetUp() override {
    SubDialogTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(WritePlaceholderLanguageLibrary(StoGetResourceDllPath(context_), CfgGetLanguageCode(context_),
                                              UiresTexts::kEnglish),
              1);
    StoFreeResourceDlls(context_);
    // The sheets that open these dialogs have registered the common controls' classes.
    InitCommonControls();
  }
};

TEST_F(SubDialogEnglishTest, SheetPagesOpenedAsDialogsKeepOkAndCancel) {
  ASSERT_TRUE(WinplatInstallFont(u"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  for (WORD pageId : {WORD(1010), WORD(4023), WORD(1011), WORD(1015)}) {
    SCOPED_TRACE(pageId);
    std::vector<std::string> unusable;
    IdleSteps steps;
    steps.steps = {[&] {
      HWND dialog = GetActiveWindow();
      for (int id : {IDOK, IDCANCEL}) {
        HWND button = GetDlgItem(dialog, id);
        if (button == nullptr || !IsWindowVisible(button) || !IsWindowEnabled(button)) unusable.push_back(std::to_string(id));
      }
    }};
    const std::string image = ImagePath(("sheet-page-as-dialog-" + std::to_string(pageId) + ".png").c_str());
    steps.script = "snapshot \"" + image + "\"\nclick 2\n";
    EXPECT_EQ(Run(steps, [&] { return Open(kSubDialogKindModal, pageId); }), IDCANCEL);
    EXPECT_TRUE(unusable.empty()) << "not usable: " << unusable.front();
  }
}

// Without the language library nothing can be shown: -1, and the settings stay as they are.
class SubDialogWithoutLibraryTest : public SubDialogTest {
 protected:
  bool WithLanguageLibrary() const override { return false; }
};

TEST_F(SubDialogWithoutLibraryTest, NoLanguageLibraryAnswersMinusOne) {
  CfgSetSettingValue(context_, kProbe, 7);
  const DWORD depth = Depth();
  for (DWORD mask : {kSubDialogKindModal, kSubDialogKindEditAll}) EXPECT_EQ(Open(mask, kPageRotation), -1);
  EXPECT_EQ(Open(kSubDialogKindModal, 4002), -1);
  EXPECT_EQ(Probe(), 7u);
  EXPECT_EQ(Depth(), depth);
  EXPECT_TRUE(events_.empty());
}

}  // namespace
