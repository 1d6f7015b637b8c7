// The page refresh: after a change every control of a page is brought in line with the settings —
// hidden and grey state, the lists whose contents depend on what changed, the lock badges, the
// focus — and a user preset the user departed from falls back to "no preset". Pages of the
// language library run modeless with the engine's procedure; a recording kind table shows which
// controls were re-initialised and which showed their value, and a fake feature module greys the
// controls a test names.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <commctrl.h>

#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "sheets/dialog_services.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_proc.h"
#include "sheets/page_refresh.h"
#include "store/display_texts.h"
#include "page_open_support.h"
#include "ui_test_support.h"
#include "winplat/dialog_template_host.h"
#include "winplat/gdi_host.h"

namespace {

// The job type list of page 1001, which has no rule of its own, is hidden while its switch is on.
constexpr char kRules[] = R"(
*Judge 91=RefreshPrintTypeHidden: WXD_IDC_OTHERS_CHOICE_DIRECTION == 1
*Exclusive: { {WXD_IDC_PRESET_CHOICE_PRINTTYPE RefreshPrintTypeHidden NULL NULL NULL NULL NULL NULL} }
)";

constexpr WORD kPresetPage = 1001, kBasicPage = 1002, kFinishPage = 1004, kOptionsPage = 1011,
               kSavePresetPage = 1032;
constexpr WORD kIconList = 2001, kTrayList = 2007, kOutputList = 2011, kPaperList = 2017, kPrintTypeList = 2032;

struct Call {
  std::string slot;
  WORD controlId;
};
std::vector<Call>* g_calls = nullptr;
std::map<WORD, bool>* g_forcedGrey = nullptr;  // control id -> greyed, decided by the module

LONG_PTR RecordInit(DriverContext*, PageRecord*, ControlRecord* control) {
  if (g_calls != nullptr) g_calls->push_back({"init", control->controlId});
  return 0;
}
DWORD RecordShow(DriverContext*, PageRecord*, ControlRecord* control) {
  if (g_calls != nullptr) g_calls->push_back({"show", control->controlId});
  return 0;
}
// A show handler that asks for a refresh again from inside the refresh.
DriverContext* g_nestContext = nullptr;
DWORD RefreshAgainFromShow(DriverContext* context, PageRecord* page, ControlRecord* control) {
  RecordShow(context, page, control);
  if (g_nestContext == context) ShtRefreshPage(context, page, 1);
  return 0;
}
std::vector<ControlKind> RecordingKinds(bool nest) {
  std::vector<ControlKind> kinds;
  for (WORD k : {1, 2, 3, 5, 6, 21, 22, 23, 24, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 61, 62, 63, 64, 65, 81, 82,
                 83, 84, 85, 101, 102, 104, 105})
    kinds.push_back({k, nullptr, RecordInit, nest ? RefreshAgainFromShow : RecordShow, nullptr, nullptr,
                     ShtControlSubclassProc});
  return kinds;
}

DWORD GreyFromModule(DriverContext*, DWORD event, ULONG_PTR* args, void*) {
  if (event != 3 || args == nullptr || g_forcedGrey == nullptr) return 0;
  auto* control = reinterpret_cast<ControlRecord*>(args[0]);
  const auto it = g_forcedGrey->find(control->controlId);
  if (it == g_forcedGrey->end()) return 0;
  control->state = WORD((control->state & ~0xC) | (it->second ? 0x4 : 0));
  args[2] = 1;
  return 0;
}
const ExtensionModule kModules[] = {{0, nullptr, nullptr, nullptr, &GreyFromModule}};
const ExtensionModuleTable kModuleTable{kModules, 1};

std::vector<LONG>* g_presetsApplied = nullptr;
int* g_presetRefreshes = nullptr;
void RecordApply(DriverContext*, LONG index) {
  if (g_presetsApplied != nullptr) g_presetsApplied->push_back(index);
}
void RecordPresetRefresh(DriverContext*) {
  if (g_presetRefreshes != nullptr) ++*g_presetRefreshes;
}

class PageRefreshTest : public UiMachineTest {
 protected:
  const char* ModelRules() const override { return kRules; }
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    g_calls = &calls_;
    g_forcedGrey = &grey_;
    g_presetsApplied = &applied_;
    g_presetRefreshes = &presetRefreshes_;
    CfgSetExtensionModuleTable(&kModuleTable);
    kinds_ = RecordingKinds(false);
    ShtSetControlKindTable(kinds_);
    services_.applyPresetByIndex = RecordApply;
    services_.refreshPresetControls = RecordPresetRefresh;
    ShtSetServices(&services_);
    WinplatUserReset();
    InitCommonControls();  // the options dialog carries a list view
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    WriteLanguageLibraryFor(context_);
    // No user preset unless a test selects one.
    ASSERT_EQ(CfgSetOptionValue(context_, kSetPresetNo, 118), 1u);
  }
  void TearDown() override {
    for (HWND window : windows_) DestroyWindow(window);
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    ShtSetServices(nullptr);
    ShtSetControlKindTable({});
    CfgSetExtensionModuleTable(nullptr);
    g_calls = nullptr;
    g_forcedGrey = nullptr;
    g_presetsApplied = nullptr;
    g_presetRefreshes = nullptr;
    g_nestContext = nullptr;
    WinplatUserReset();
    UiMachineTest::TearDown();
  }

  // Opens page `pageId` modeless and lets it finish its layout pass; its record.
  PageRecord* Open(WORD pageId) {
    return OpenPageModeless(context_, pageId, windows_);
  }
  ControlRecord* Control(PageRecord* page, WORD id) {
    for (WORD i = 0; page != nullptr && i < page->controlCount; ++i)
      if (page->controls[i].controlId == id) return &page->controls[i];
    ADD_FAILURE() << "no control " << id;
    return nullptr;
  }
  static HWND Window(const PageRecord* page) { return reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]); }
  // Starts a new observation: no calls, no change marks.
  void Quiet() {
    PumpMessages();
    ShtClearSettingChangeMarks(context_);
    context_->workArea->settingsChanged = 0;
    context_->workArea->pendingRefresh[3] = 0;
    calls_.clear();
  }
  size_t CallsOf(const std::string& slot, WORD id) const {
    return size_t(std::count_if(calls_.begin(), calls_.end(),
                                [&](const Call& c) { return c.slot == slot && c.controlId == id; }));
  }
  static bool Visible(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

  std::vector<Call> calls_;
  std::map<WORD, bool> grey_;
  std::vector<LONG> applied_;
  int presetRefreshes_ = 0;
  std::vector<ControlKind> kinds_;
  DialogServices services_{};
  DriverContext* context_ = nullptr;
  std::vector<HWND> windows_;
};

// --- Preset list repaint and the modified preset -------------------------------------------------

// A copy count alone leaves the preset pictures alone; any other change repaints them.
TEST_F(PageRefreshTest, OnlyAChangeBesidesTheCopiesRepaintsThePresetList) {
  PageRecord* page = Open(kPresetPage);
  ASSERT_NE(page, nullptr);
  HWND icons = Control(page, kIconList)->window;
  ASSERT_NE(icons, nullptr);
  struct Case {
    DWORD setting;
    ULONG_PTR value;
    bool repaint;
  } cases[] = {{kSetCopies, 3, false}, {kSetOrientation, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    Quiet();
    WinplatUserLogClear();
    ASSERT_EQ(CfgSetSettingValue(context_, c.setting, c.value), 1u);
    ShtRefreshPage(context_, page, 0);
    RECT update{};
    EXPECT_EQ(GetUpdateRect(icons, &update, FALSE) != FALSE, c.repaint);
    PumpMessages();
    WINPLAT_USER_LOG_ENTRY entries[8];
    EXPECT_EQ(WinplatUserLogRead(WINPLAT_LOG_DISPATCH, icons, WM_PAINT, WM_PAINT, entries, 8) != 0, c.repaint);
  }
}

// With user preset 3 selected, a change of a setting the preset fixes shows "no preset" and clears
// the preset's name; the name itself, the settings that change by themselves and the save-preset
// dialog keep the selection.
TEST_F(PageRefreshTest, ChangingAPresetSettingDropsTheUserPreset) {
  struct Case {
    const char* what;
    WORD page;
    DWORD setting;
    bool drops;
  } cases[] = {
      {"copies on the preset page", kPresetPage, kSetCopies, true},
      {"the preset name", kPresetPage, kSetPresetName, false},
      {"the mode switch", kPresetPage, kSetUIModeChange, false},
      {"copies on the save-preset dialog", kSavePresetPage, kSetCopies, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageRecord* page = Open(c.page);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(CfgSetOptionValue(context_, kSetPresetNo, 122), 1u);
    Quiet();
    applied_.clear();
    presetRefreshes_ = 0;
    ContextSettingItem* item = CfgFindSettingItem(context_, c.setting);
    ASSERT_NE(item, nullptr);
    item->stateBits = (item->stateBits & ~ULONG_PTR(3)) | 1;
    ShtRefreshPage(context_, page, 0);
    EXPECT_EQ(CfgGetOptionValue(context_, kSetPresetNo), c.drops ? 118u : 122u);
    EXPECT_EQ(applied_, c.drops ? std::vector<LONG>{-1} : std::vector<LONG>{});
    EXPECT_EQ(presetRefreshes_, c.drops ? 1 : 0);
    DestroyWindow(Window(page));
    windows_.pop_back();
  }
}

// --- Hidden, grey, enabled and the focus ----------------------------------------------------------

// A control the rules hide is greyed too, and shows its value only when its flags ask for it.
TEST_F(PageRefreshTest, AControlHiddenByTheRulesIsGreyedAndShowsNoValue) {
  PageRecord* page = Open(kPresetPage);
  ASSERT_NE(page, nullptr);
  ControlRecord* printType = Control(page, kPrintTypeList);
  ASSERT_NE(printType->modelNode, nullptr);
  const NameEntry* hide = CfgFindControlNameByName("WXD_IDC_OTHERS_CHOICE_DIRECTION");
  ASSERT_NE(hide, nullptr);
  Quiet();
  EXPECT_EQ(CallsOf("show", kPrintTypeList), 0u);
  ShtRefreshPage(context_, page, 1);
  EXPECT_TRUE(Visible(printType->window));
  EXPECT_TRUE(IsWindowEnabled(printType->window));
  EXPECT_EQ(CallsOf("show", kPrintTypeList), 1u);

  ASSERT_EQ(CfgSetOptionValue(context_, hide->settingId, 1), 1u);
  for (DWORD flags : {0u, 0x80000000u}) {
    SCOPED_TRACE(flags);
    printType->behaviourFlags = (printType->behaviourFlags & ~0x80000000u) | flags;
    Quiet();
    ShtRefreshPage(context_, page, 1);
    EXPECT_FALSE(Visible(printType->window));
    EXPECT_FALSE(IsWindowEnabled(printType->window));
    EXPECT_EQ(printType->state & 0xF, 0x5);
    EXPECT_EQ(CallsOf("show", kPrintTypeList), flags != 0 ? 1u : 0u);
  }
}

// Control 2164 of the options dialog is enabled again when it stops being grey, but the refresh
// never disables it.
TEST_F(PageRefreshTest, TheOptionListIsNeverDisabledByTheRefresh) {
  PageRecord* page = Open(kOptionsPage);
  ASSERT_NE(page, nullptr);
  ControlRecord* options = Control(page, 2164);
  ASSERT_NE(options->window, nullptr);
  grey_[2164] = true;
  ShtRefreshPage(context_, page, 1);
  EXPECT_TRUE(IsWindowEnabled(options->window));
  EnableWindow(options->window, FALSE);
  grey_[2164] = false;
  ShtRefreshPage(context_, page, 1);
  EXPECT_TRUE(IsWindowEnabled(options->window));
}

// The options dialog of the first-use set-up offers no Cancel button.
TEST_F(PageRefreshTest, TheFirstUseOptionsDialogHidesItsCancelButton) {
  PageRecord* page = Open(kOptionsPage);
  ASSERT_NE(page, nullptr);
  HWND cancel = GetDlgItem(Window(page), IDCANCEL);
  ASSERT_NE(cancel, nullptr);
  page->runtime[kPageRuntimeModal] = 1;  // the page runs as the options dialog
  for (BYTE firstUse : {0, 1}) {
    BaseGetWorkArea(context_)->pageChanges.firstUseOptions = firstUse;
    ShtRefreshPage(context_, page, 1);
    EXPECT_EQ(Visible(cancel), firstUse == 0);
  }
  // Shown in the printer sheet, the page has no Cancel of its own: the sheet's ends it.
  page->runtime[kPageRuntimeModal] = 0;
  BaseGetWorkArea(context_)->pageChanges.firstUseOptions = 0;
  ShtRefreshPage(context_, page, 1);
  EXPECT_FALSE(Visible(cancel));
  EXPECT_FALSE(IsWindowEnabled(cancel));
}

// The focus leaves a control that becomes disabled for the next enabled sibling.
TEST_F(PageRefreshTest, TheFocusMovesOnFromAControlThatBecomesDisabled) {
  PageRecord* page = Open(kPresetPage);
  ASSERT_NE(page, nullptr);
  ControlRecord* paper = Control(page, kPaperList);
  ASSERT_NE(paper->window, nullptr);
  SetFocus(paper->window);
  ASSERT_EQ(GetFocus(), paper->window);
  HWND expected = nullptr;
  grey_[kPaperList] = true;
  ShtRefreshPage(context_, page, 1);
  for (HWND next = GetWindow(paper->window, GW_HWNDNEXT); next != nullptr && expected == nullptr;
       next = GetWindow(next, GW_HWNDNEXT))
    if (IsWindowEnabled(next)) expected = next;
  ASSERT_NE(expected, nullptr);
  EXPECT_FALSE(IsWindowEnabled(paper->window));
  EXPECT_EQ(GetFocus(), expected);
  // An enabled focus stays where it is.
  SetFocus(expected);
  ShtRefreshPage(context_, page, 1);
  EXPECT_EQ(GetFocus(), expected);
}

// --- Lock badges ------------------------------------------------------------------------------------

// A greyed control with a restriction message gets a 20 x 20 badge at its left, right after it in
// the Z order; it goes when the control is enabled again. A locked control keeps its badge. Once
// the environment withdraws badges, the control never gets one again.
TEST_F(PageRefreshTest, LockBadgesFollowTheGreyAndLockedState) {
  PageRecord* page = Open(kPresetPage);
  ASSERT_NE(page, nullptr);
  HWND window = Window(page);
  ControlRecord* output = Control(page, kOutputList);
  ASSERT_EQ(output->restrictionMessageId, 65000);
  EXPECT_EQ(ShtFindLockBadge(window, output), nullptr);

  grey_[kOutputList] = true;
  ShtRefreshPage(context_, page, 0);
  ShtRefreshPage(context_, page, 1);
  HWND badge = ShtFindLockBadge(window, output);
  ASSERT_NE(badge, nullptr);
  WCHAR cls[16] = {};
  GetClassNameW(badge, cls, 16);
  EXPECT_EQ(std::u16string(cls), u"Static");
  EXPECT_EQ(GetDlgCtrlID(badge), 0);
  EXPECT_EQ(DWORD(GetWindowLongPtrW(badge, GWL_STYLE)) & (WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | SS_BITMAP),
            DWORD(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | SS_BITMAP));
  EXPECT_EQ(GetWindow(output->window, GW_HWNDNEXT), badge);
  RECT control{}, placed{};
  GetWindowRect(output->window, &control);
  GetWindowRect(badge, &placed);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&control), 2);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.right - placed.left, 20);
  EXPECT_EQ(placed.bottom - placed.top, 20);
  EXPECT_EQ(placed.left, control.left - 20);  // the control near the edge made room for it
  EXPECT_GE(placed.left, 0);
  EXPECT_EQ(placed.top, std::max<LONG>(control.bottom - control.top > 20 ? control.top : control.bottom - 20, 0));
  // It covers no other visible window of the page but a group box around it.
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == badge || !IsWindowVisible(child)) continue;
    if ((GetWindowLongPtrW(child, GWL_STYLE) & 0xF) == BS_GROUPBOX) continue;
    RECT other{}, overlap{};
    GetWindowRect(child, &other);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&other), 2);
    EXPECT_FALSE(IntersectRect(&overlap, &other, &placed)) << GetDlgCtrlID(child);
  }
  // For a person to look at: the page with the badge beside the greyed output list.
  if (const char* dir = std::getenv("WINPLAT_TEST_IMAGE_DIR")) {
    EXPECT_TRUE(WinplatSaveWindowImage(window, (std::string(dir) + "/page-refresh-lock-badge.png").c_str()));
  }
  // One badge per control, however often the page refreshes.
  ShtRefreshPage(context_, page, 1);
  EXPECT_EQ(ShtFindLockBadge(window, output), badge);

  grey_[kOutputList] = false;
  ShtRefreshPage(context_, page, 1);
  EXPECT_EQ(ShtFindLockBadge(window, output), nullptr);

  // Greyed with its badge, then hidden by the rules: the badge goes with it, and comes back when
  // the control shows again.
  const NameEntry* hide = CfgFindControlNameByName("WXD_IDC_OTHERS_CHOICE_DIRECTION");
  ASSERT_NE(hide, nullptr);
  // The job type list (which the test's rule hides) restricted as the output list is.
  ControlRecord* printType = Control(page, kPrintTypeList);
  ASSERT_NE(printType, nullptr);
  printType->restrictionMessageId = output->restrictionMessageId;
  grey_[kPrintTypeList] = true;
  ShtRefreshPage(context_, page, 1);
  ASSERT_NE(ShtFindLockBadge(window, printType), nullptr);
  ASSERT_EQ(CfgSetOptionValue(context_, hide->settingId, 1), 1u);
  ShtRefreshPage(context_, page, 1);
  EXPECT_FALSE(IsWindowVisible(printType->window));
  EXPECT_EQ(ShtFindLockBadge(window, printType), nullptr);
  ASSERT_EQ(CfgSetOptionValue(context_, hide->settingId, 0), 1u);
  ShtRefreshPage(context_, page, 1);
  EXPECT_NE(ShtFindLockBadge(window, printType), nullptr);
  grey_[kPrintTypeList] = false;
  ShtRefreshPage(context_, page, 1);
  ASSERT_EQ(ShtFindLockBadge(window, printType), nullptr);

  // The tray list is locked by its lock setting: it shows the locked value greyed, with its badge.
  ControlRecord* tray = Control(page, kTrayList);
  ASSERT_EQ(CfgSetSettingValue(context_, kSetLock000InfoBitTray, 1), 1u);
  ShtRefreshPage(context_, page, 1);
  HWND trayBadge = ShtFindLockBadge(window, tray);
  ASSERT_NE(trayBadge, nullptr);
  EXPECT_FALSE(IsWindowEnabled(tray->window));
  ShtRefreshPage(context_, page, 1);
  EXPECT_EQ(ShtFindLockBadge(window, tray), trayBadge);
  ASSERT_EQ(CfgSetSettingValue(context_, kSetLock000InfoBitTray, 0), 1u);
  ShtRefreshPage(context_, page, 1);
  EXPECT_TRUE(IsWindowEnabled(tray->window));

  // A user without rights on a local machine that started the interface sees no badges, for good.
  for (DWORD id : {kSetOsKind, kSetNoPermission, kSetCallSource}) ASSERT_EQ(CfgSetSettingValue(context_, id, 1), 1u);
  grey_[kOutputList] = true;
  ShtRefreshPage(context_, page, 1);
  EXPECT_EQ(ShtFindLockBadge(window, output), nullptr);
  EXPECT_EQ(output->restrictionMessageId, 0);
  ASSERT_EQ(CfgSetSettingValue(context_, kSetOsKind, 0), 1u);
  grey_[kOutputList] = false;
  ShtRefreshPage(context_, page, 1);
  grey_[kOutputList] = true;
  ShtRefreshPage(context_, page, 1);
  EXPECT_EQ(ShtFindLockBadge(window, output), nullptr);
}

// --- What a refresh looks at -----------------------------------------------------------------------

// A paper change re-initialises the finishing lists whose contents depend on the paper, not the
// print-type lists; the hard-disk option re-initialises all five. Each case refreshes the page of
// its list, as the sheet refreshes the page the user looks at.
TEST_F(PageRefreshTest, ListsAreReinitialisedByTheGroupsOfWhatChanged) {
  PageRecord* pages[] = {Open(kPresetPage), Open(kBasicPage), Open(kFinishPage)};
  for (PageRecord* page : pages) ASSERT_NE(page, nullptr);
  struct Case {
    DWORD setting;
    int page;  // index into pages
    WORD list;
    bool reinitialised;
  } cases[] = {
      {kSetPaperSize, 2, 2100, true},  {kSetPaperSize, 2, 2102, true}, {kSetPaperSize, 2, 2895, true},
      {kSetPaperSize, 0, 2032, false}, {kSetPaperSize, 1, 2041, false}, {kSetOutputOptionTypeHDD, 2, 2100, true},
      {kSetOutputOptionTypeHDD, 2, 2102, true},  {kSetOutputOptionTypeHDD, 2, 2895, true}, {kSetOutputOptionTypeHDD, 0, 2032, true},
      {kSetOutputOptionTypeHDD, 1, 2041, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting << " " << c.list);
    Quiet();
    ASSERT_EQ(CfgSetSettingValue(context_, c.setting, CfgGetSettingValue(context_, c.setting) == 9 ? 11 : 9), 1u);
    ShtRefreshPage(context_, pages[c.page], 0);
    EXPECT_EQ(CallsOf("init", c.list), c.reinitialised ? 1u : 0u);
  }
}

// A control is looked at again when a setting it shows beside its own changed.
TEST_F(PageRefreshTest, ControlsFollowTheSettingsTheyDependOn) {
  struct Case {
    const char* what;
    WORD page;
    WORD control;
    DWORD marked;                  // the setting that changed
    DWORD switchSetting;           // set to `switchValue` first (0: none)
    ULONG_PTR switchValue;
    bool refreshed;
  } cases[] = {
      {"copy protection on: 512", kPresetPage, kPaperList, 512, kSetFuncSelectCopyProtect, 1, true},
      {"copy protection on: 529", kPresetPage, kPaperList, 529, kSetFuncSelectCopyProtect, 1, true},
      {"copy protection on: 521 is not listed", kPresetPage, kPaperList, 521, kSetFuncSelectCopyProtect, 1, false},
      {"copy protection off", kPresetPage, kPaperList, 512, kSetFuncSelectCopyProtect, 0, false},
      {"custom size dialog: 918", 1017, 0, 918, 0, 0, true},
      {"custom size dialog: 604 is not its dependency", 1017, 0, 604, 0, 0, false},
      {"custom size input dialog: 1166", 1041, 0, 1166, 0, 0, true},
      {"density dialog: 605", 4024, 0, 605, 0, 0, true},
      {"preset page: 918 is not its dependency", kPresetPage, kPaperList, 918, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageRecord* page = Open(c.page);
    ASSERT_NE(page, nullptr);
    // The first control with a window and a setting other than the marked one stands for the page.
    ControlRecord* control = nullptr;
    for (WORD i = 0; i < page->controlCount && control == nullptr; ++i) {
      ControlRecord& candidate = page->controls[i];
      if (c.control != 0 ? candidate.controlId == c.control
                         : candidate.window != nullptr && candidate.controlId != 2406 &&
                               (ShtGetControlSettingItem(context_, &candidate) == nullptr ||
                                ShtGetControlSettingItem(context_, &candidate)->id != c.marked))
        control = &candidate;
    }
    ASSERT_NE(control, nullptr);
    if (c.switchSetting != 0) {
      ASSERT_EQ(CfgSetOptionValue(context_, c.switchSetting, c.switchValue), 1u);
    }
    Quiet();
    ContextSettingItem* item = CfgFindSettingItem(context_, c.marked);
    ASSERT_NE(item, nullptr);
    item->stateBits = (item->stateBits & ~ULONG_PTR(3)) | 1;
    ShtRefreshPage(context_, page, 0);
    EXPECT_EQ(CallsOf("show", control->controlId), c.refreshed ? 1u : 0u) << control->controlId;
    DestroyWindow(Window(page));
    windows_.pop_back();
    page->runtime[kPageRuntimeWindow] = 0;
  }
}

// The stamp preview follows the stamp switch, and its fourteen settings only while it is on; the
// colour sample follows its six sliders.
TEST_F(PageRefreshTest, PreviewsFollowTheSettingsTheirBlocksList) {
  PageRecord* basic = Open(kBasicPage);
  ASSERT_NE(basic, nullptr);
  ControlRecord* stamp = Control(basic, 2039);
  ASSERT_NE(stamp->window, nullptr);
  const auto* stampBlock = static_cast<const WORD*>(ShtGetControlExtraBlock(stamp, kBlockStampPreview));
  ASSERT_NE(stampBlock, nullptr);
  struct Case {
    ULONG_PTR stampOn;
    DWORD marked;
    bool refreshed;
  } cases[] = {{0, kSetFuncSelectWaterMark, true}, {0, stampBlock[1], false}, {1, stampBlock[1], true}, {1, stampBlock[14], true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked);
    ASSERT_EQ(CfgSetOptionValue(context_, kSetFuncSelectWaterMark, c.stampOn), 1u);
    Quiet();
    ContextSettingItem* item = CfgFindSettingItem(context_, c.marked);
    ASSERT_NE(item, nullptr);
    item->stateBits = (item->stateBits & ~ULONG_PTR(3)) | 1;
    ShtRefreshPage(context_, basic, 0);
    EXPECT_EQ(CallsOf("show", 2039), c.refreshed ? 1u : 0u);
  }

  PageRecord* balance = Open(1038);
  ASSERT_NE(balance, nullptr);
  ControlRecord* sample = Control(balance, 2249);
  const auto* sampleBlock = static_cast<const WORD*>(ShtGetControlExtraBlock(sample, kBlockSample));
  ASSERT_NE(sampleBlock, nullptr);
  for (int i = 3; i < 9; ++i) {
    SCOPED_TRACE(sampleBlock[i]);
    Quiet();
    ContextSettingItem* item = CfgFindSettingItem(context_, sampleBlock[i]);
    ASSERT_NE(item, nullptr);
    item->stateBits = (item->stateBits & ~ULONG_PTR(3)) | 1;
    ShtRefreshPage(context_, balance, 0);
    EXPECT_EQ(CallsOf("show", 2249), 1u);
  }
}

// A control listed under a tab other than the selected one is hidden. The fixture page carries
// the preset page's records: one of them becomes a tab control with a two-row tab block, and the
// output list, which has a model node, belongs to the second tab.
TEST_F(PageRefreshTest, AControlUnderAnotherTabIsHidden) {
  constexpr WORD kTabId = 20560;
  static const WORD kFirst[] = {kPaperList};
  static const WORD kSecond[] = {kOutputList};
  static const ControlTabRow kRows[] = {{0, 1, kFirst}, {0, 1, kSecond}};
  static const ControlTabBlock kBlock{kBlockTabs, 2, kRows};
  winplat::DialogTemplateBuilder t(WS_POPUP | WS_VISIBLE, 300, 200, u"Tabs");
  t.Item(0, u"SysTabControl32", u"", kTabId, WS_CHILD | WS_VISIBLE, 5, 5, 290, 20);
  t.Item(0x85, u"", u"", kPaperList, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 40, 40, 100, 60);
  t.Item(0x85, u"", u"", kOutputList, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 40, 80, 100, 60);
  context_->currentPage = kPresetPage;
  HWND window = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(t.Get()), nullptr,
                                           ShtPageDialogProc, reinterpret_cast<LPARAM>(context_));
  ASSERT_NE(window, nullptr);
  windows_.push_back(window);
  PumpMessages();
  PageRecord* page = CfgFindPageById(context_, kPresetPage);
  ControlRecord* tab = Control(page, kTabId);
  ControlRecord* output = Control(page, kOutputList);
  ASSERT_NE(tab->window, nullptr);
  ASSERT_NE(output->window, nullptr);
  tab->kind = 104;
  tab->extraBlock = &kBlock;
  for (const WCHAR* title : {u"one", u"two"}) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<WCHAR*>(title);
    SendMessageW(tab->window, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
  }
  struct Case {
    int selected;
    bool outputShown;
  } cases[] = {{0, false}, {1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    SendMessageW(tab->window, TCM_SETCURSEL, WPARAM(c.selected), 0);
    ShtRefreshPage(context_, page, 1);
    EXPECT_EQ(Visible(output->window), c.outputShown);
    EXPECT_EQ(Visible(Control(page, kPaperList)->window), !c.outputShown);  // the first tab's own control
  }
}

// A refresh asked for during the layout pass, or from inside a refresh, does nothing.
TEST_F(PageRefreshTest, ARefreshDuringTheLayoutPassOrInsideARefreshDoesNothing) {
  PageRecord* page = Open(kPresetPage);
  ASSERT_NE(page, nullptr);
  Quiet();
  BaseGetWorkArea(context_)->pageEngine.layoutPending = 1;
  ShtRefreshPage(context_, page, 1);
  EXPECT_TRUE(calls_.empty());
  BaseGetWorkArea(context_)->pageEngine.layoutPending = 0;

  ShtRefreshPage(context_, page, 1);
  const size_t once = calls_.size();
  ASSERT_GT(once, 0u);
  kinds_ = RecordingKinds(true);
  ShtSetControlKindTable(kinds_);
  g_nestContext = context_;
  calls_.clear();
  ShtRefreshPage(context_, page, 1);
  EXPECT_EQ(calls_.size(), once);
  g_nestContext = nullptr;
}

}  // namespace
