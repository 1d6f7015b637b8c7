// The page commands: the save-as-preset buttons of the edit-all sheet, the save with its name
// checks, the closing buttons of the sub-dialogs with each page's rule, help, and the preset page's
// kept choices. Sheets and dialogs are opened with the engine linked into the test and driven by
// the scripted user; the preset services are a recording table, the feature modules a recording
// fake.
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "lists/preset_files.h"
#include "sheets/dialog_services.h"
#include "sheets/control_access.h"
#include "sheets/page_binding.h"
#include "sheets/page_commands.h"
#include "sheets/page_proc.h"
#include "sheets/subdialogs.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "store/user_lists.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace {

constexpr LONG kNoUserPreset = LONG(kPresetCodeNone);

// --- The recording preset services -------------------------------------------------------------

struct PresetFake {
  std::map<std::u16string, LONG> names;  // stored preset names and their indexes
  std::set<LONG> readOnly;
  std::u16string newPath = u"C:\\presets\\new.qst";
  LONG duplicate = -1;
  bool saveFails = false;
  std::vector<LONG> applied, assigned, saved;
  bool waitCursorWhileSaving = false;
  std::vector<bool> armedAtSave;  // the save-as-preset mode was still armed when each save ran
  DWORD presetRefreshes = 0, trayRefreshes = 0, outputTrayRefreshes = 0, paperRefreshes = 0, sizesSaved = 0;
};
PresetFake* g_presets = nullptr;

const DialogServices kRecordingServices = [] {
  DialogServices s{};
  s.applyPresetByIndex = [](DriverContext* context, LONG index) {
    g_presets->applied.push_back(index);
    // A user preset brings its own paper source, media, output tray and colour.
    if (index >= 0)
      for (DWORD id : {kSetDefaultSource, kSetXMediaType, kSetOutputTrayID, kSetColor})
      CfgSetSettingValue(context, id, CfgGetSettingValue(context, id) + 1);
  };
  s.refreshPresetControls = [](DriverContext*) { ++g_presets->presetRefreshes; };
  s.refreshTrayControls = [](DriverContext*) { ++g_presets->trayRefreshes; };
  s.refreshOutputTrayControls = [](DriverContext*) { ++g_presets->outputTrayRefreshes; };
  s.refreshPaperSizeControls = [](DriverContext*) { ++g_presets->paperRefreshes; };
  s.findPresetIndexByName = [](DriverContext*, const WCHAR* name, LONG) -> LONG {
    auto it = g_presets->names.find(name);
    return it == g_presets->names.end() ? -1 : it->second;
  };
  s.isPresetWritableByIndex = [](DriverContext*, LONG index) -> BOOL {
    return index != 0 && g_presets->readOnly.count(index) == 0;
  };
  s.makeNewPresetFilePath = [](DriverContext*, WCHAR* buffer, DWORD capacity) -> BOOL {
    if (g_presets->newPath.empty() || g_presets->newPath.size() + 1 > capacity) return FALSE;
    std::copy(g_presets->newPath.begin(), g_presets->newPath.end(), buffer);
    buffer[g_presets->newPath.size()] = 0;
    return TRUE;
  };
  s.assignPresetFilePath = [](DriverContext*, LONG index) -> BOOL {
    g_presets->assigned.push_back(index);
    return TRUE;
  };
  s.savePresetByIndex = [](DriverContext* context, LONG index) -> BOOL {
    g_presets->saved.push_back(index);
    g_presets->armedAtSave.push_back((CfgGetPendingRefresh(context) & kRefreshSaveArmed) != 0);
    g_presets->waitCursorWhileSaving = GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
    return g_presets->saveFails ? FALSE : TRUE;
  };
  s.reportDuplicatePresetName = [](DriverContext*, HWND, LONG) { return g_presets->duplicate; };
  s.saveAllCustomSizes = [](DriverContext*) { ++g_presets->sizesSaved; };
  return s;
}();

// --- The recording feature module ---------------------------------------------------------------

struct ModuleFake {
  std::vector<std::vector<ULONG_PTR>> closingEvents;  // event 25: {page id, control id, command}
  std::vector<DWORD> eventIds;                        // every event, in order
  std::vector<ULONG_PTR> followUpNodes;               // event 47: the model node it follows up
  std::vector<WORD> focusRequests;                    // WM_APP+7: the control id (0 for none)
  WORD answerCommandOf = 0;                           // the control whose WM_COMMAND the module takes
  LONG pick = 0;                                      // and the preset number it stores then
  DWORD events = 0;
};
ModuleFake* g_module = nullptr;

DWORD RecordEvent(DriverContext*, DWORD event, ULONG_PTR* args, void*) {
  if (g_module == nullptr) return 0;
  ++g_module->events;
  g_module->eventIds.push_back(event);
  if (event == 47 && args != nullptr) g_module->followUpNodes.push_back(args[1]);
  if (event == 25 && args != nullptr) {
    const auto* page = reinterpret_cast<const PageRecord*>(args[0]);
    const auto* control = reinterpret_cast<const ControlRecord*>(args[1]);
    g_module->closingEvents.push_back(
        {page != nullptr ? page->pageId : 0u, control != nullptr ? control->controlId : 0u, args[2]});
  }
  return 0;
}
DWORD RecordDialog(DriverContext* context, PageRecord*, ControlRecord* control, UINT message, WPARAM wParam, LPARAM,
                   void*) {
  if (g_module == nullptr) return 0;
  if (message == kMsgFocusPresetName) g_module->focusRequests.push_back(control != nullptr ? control->controlId : 0);
  // The engine offers every control of the page each command; a module answers only its own
  // control's (the edits' own notifications, sent when the page shows their values, are not it).
  if (message != WM_COMMAND || control == nullptr || control->controlId != g_module->answerCommandOf ||
      LOWORD(wParam) != control->controlId)
    return 0;
  // The user picked an entry of the preset list.
  CfgSetOptionValue(context, kSetPresetNo, ULONG_PTR(g_module->pick));
  return 1;
}
const ExtensionModule kFakeModules[] = {{0, nullptr, nullptr, &RecordDialog, &RecordEvent}};
const ExtensionModuleTable kFakeModuleTable{kFakeModules, 1};

// --- Steps at the first idle point, then a script ----------------------------------------------

struct FirstIdle {
  std::function<void()> step;
  std::string script;
  bool ran = false;
};
FirstIdle* g_firstIdle = nullptr;

BOOL RunFirstIdle(void*) {
  FirstIdle* idle = g_firstIdle;
  if (idle == nullptr || idle->ran) return FALSE;
  idle->ran = true;
  if (idle->step) idle->step();
  char error[256] = {};
  EXPECT_TRUE(WinplatScriptLoad(idle->script.c_str(), error, sizeof error)) << error;
  return TRUE;
}

size_t CountContaining(const std::vector<std::string>& lines, const std::string& text) {
  return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}
std::u16string TextOf(HWND window) {
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}
RECT RectIn(HWND window, HWND parent) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The window of a page while it is open.
HWND PageWindow(DriverContext* context, DWORD pageId) {
  const PageRecord* page = CfgFindPageById(context, pageId);
  return page != nullptr ? reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]) : nullptr;
}

class PageCommandsTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    g_module = &module_;
    g_presets = &presets_;
    CfgSetExtensionModuleTable(&kFakeModuleTable);
    ShtSetServices(&kRecordingServices);
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    ASSERT_NO_FATAL_FAILURE(WriteLanguageLibraryFor(context_));
    // The preset page that opens these sheets and dialogs has bound the context's controls.
    ShtBindPageControls(context_, nullptr);
    StartStrictScriptedUser();
    WinplatUiLogClear();
    // The sheets that open these dialogs have registered the common controls' classes.
    InitCommonControls();
  }
  void TearDown() override {
    WinplatSetIdleHook(nullptr, nullptr);
    g_firstIdle = nullptr;
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    ShtSetServices(nullptr);
    CfgSetExtensionModuleTable(nullptr);
    g_module = nullptr;
    g_presets = nullptr;
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatUserReset();
    UiMachineTest::TearDown();
  }

  // Runs `open` with `step` at its first idle point, then `script`; the script must be used up.
  template <typename Open>
  auto Run(const std::function<void()>& step, const std::string& script, Open open) {
    FirstIdle idle{step, script};
    g_firstIdle = &idle;
    WinplatSetIdleHook(RunFirstIdle, nullptr);
    auto result = open();
    WinplatSetIdleHook(nullptr, nullptr);
    g_firstIdle = nullptr;
    EXPECT_TRUE(idle.ran);
    ExpectScriptedUserDone();
    StartStrictScriptedUser();
    return result;
  }

  // The edit-all sheet as the preset page's change button opens it: the sheet of the kind-0x10
  // pages, starting at page 1003, after the save-button bits were set.
  INT_PTR OpenEditAllSheet(DWORD saveBits) {
    CfgAddPendingRefresh(context_, saveBits);
    return ShtOpenSubDialog(context_, 0x10, 1003, nullptr);
  }
  // A modal sub-dialog, as a page's button opens one.
  INT_PTR OpenSubDialog(DWORD pageId) { return ShtOpenSubDialog(context_, 4, pageId, nullptr); }
  // As the preset module selects them: by option code (119 + index, 118 for none).
  void SelectPreset(LONG presetNo) { CfgSetOptionValue(context_, kSetPresetNo, ULONG_PTR(presetNo)); }
  LONG SelectedPreset() { return LONG(CfgGetOptionValue(context_, kSetPresetNo)); }
  void SetPresetName(const char16_t* name) {
    CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetPresetName), name);
  }
  DWORD Pending() { return CfgGetPendingRefresh(context_); }
  static HWND Sheet() { return GetActiveWindow(); }

  ModuleFake module_;
  PresetFake presets_;
  DriverContext* context_ = nullptr;
};

// --- The save buttons ---------------------------------------------------------------------------

// The creator's bits decide the buttons: both give 11111 one pitch left of the widened OK button,
// which becomes 22222; one bit turns the OK button into that bit's button. The bits are consumed,
// the save is armed, and the sheet's other buttons keep their places.
TEST_F(PageCommandsTest, SaveBitsTurnTheOkButtonIntoTheSaveButtons) {
  struct Case {
    const char* what;
    DWORD bits;
    bool extra;       // 11111 created beside the OK button
    WORD okBecomes;   // the OK button's new id
    const char16_t* okText;
  } cases[] = {
      {"both bits", 0xC0000000, true, 22222, u"[string 373]"},
      {"save only", 0x40000000, false, 22222, u"[string 373]"},
      {"save as new only", 0x80000000, false, 11111, u"[string 372]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RECT ok{}, extra{}, cancel{}, help{};
    std::u16string okText, extraText;
    bool plainOkGone = false, extraDefault = true, sameFont = false;
    DWORD pendingInside = 0;
    Run(
        [&] {
          HWND sheet = Sheet();
          HWND okButton = GetDlgItem(sheet, c.okBecomes);
          ASSERT_NE(okButton, nullptr);
          plainOkGone = GetDlgItem(sheet, IDOK) == nullptr;
          ok = RectIn(okButton, sheet);
          okText = TextOf(okButton);
          cancel = RectIn(GetDlgItem(sheet, IDCANCEL), sheet);
          help = RectIn(GetDlgItem(sheet, IDHELP), sheet);
          if (HWND second = c.extra ? GetDlgItem(sheet, 11111) : nullptr) {
            extra = RectIn(second, sheet);
            extraText = TextOf(second);
            extraDefault = (GetWindowLongPtrW(second, GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
            sameFont = SendMessageW(second, WM_GETFONT, 0, 0) == SendMessageW(okButton, WM_GETFONT, 0, 0);
          }
          pendingInside = Pending();
          if (const char* dir = std::getenv("WENX_IMAGE_DIR"); dir != nullptr && c.extra)
            WinplatSaveWindowImage(sheet, (std::string(dir) + "/edit-all-sheet.png").c_str());
        },
        "press Cancel\n", [&] { return OpenEditAllSheet(c.bits); });
    EXPECT_TRUE(plainOkGone);
    EXPECT_EQ(okText, c.okText);
    // The sheet's buttons are all as wide as Cancel and one gap apart; the OK button grew by a
    // third to the left.
    const LONG width = cancel.right - cancel.left, gap = help.left - cancel.right;
    EXPECT_EQ(ok.right, cancel.left - gap);
    EXPECT_EQ(ok.right - ok.left, width * 4 / 3);
    EXPECT_EQ(ok.top, cancel.top);
    if (c.extra) {
      EXPECT_EQ(extraText, u"[string 372]");
      EXPECT_EQ(extra.right, ok.left - gap);
      EXPECT_EQ(extra.right - extra.left, ok.right - ok.left);
      EXPECT_EQ(extra.top, ok.top);
      EXPECT_FALSE(extraDefault);
      EXPECT_TRUE(sameFont);
    }
    EXPECT_EQ(pendingInside & 0xC0000000, 0u);
    EXPECT_NE(pendingInside & kRefreshSaveArmed, 0u);
    CfgClearPendingRefresh(context_, kRefreshSaveArmed);
  }
}

// Without a save bit the sheet keeps its OK button and Apply is not redirected.
TEST_F(PageCommandsTest, WithoutSaveBitsTheSheetIsUnchanged) {
  HWND ok = nullptr;
  Run([&] { ok = GetDlgItem(Sheet(), IDOK); }, "press OK\n", [&] { return OpenEditAllSheet(0); });
  EXPECT_NE(ok, nullptr);
  EXPECT_EQ(Pending() & kRefreshSaveArmed, 0u);
  EXPECT_TRUE(presets_.saved.empty());
  EXPECT_EQ(CountContaining(UiLogLines(), "sheet closed: OK"), 1u);
}

// --- The save under the name of the name field (22222) -----------------------------------------

// The stored presets of these cases: 0 the driver's own, 2 writable, 3 read-only, 4 selected, 10
// writable.
struct SaveCase {
  const char* what;
  const char16_t* name;
  LONG selected;           // xdmPresetNo before
  const char* script;      // the user's answers after the click on 22222
  const char* message;     // the box shown, or null
  std::vector<LONG> saved;
  LONG selectedAfter;
  bool closedOk;
};
const SaveCase kSaveCases[] = {
    {"empty name", u"", 123, "answer IDOK\npress Cancel\n", "[string 10031]", {}, 123, false},
    {"the driver's preset", u"Driver", 123, "answer IDOK\npress Cancel\n", "[string 10024]", {}, 123, false},
    {"a read-only preset", u"Locked", 123, "answer IDOK\npress Cancel\n", "[string 10024]", {}, 123, false},
    {"another preset, not overwritten", u"Office", 123, "answer IDNO\npress Cancel\n", "[string 10032]", {}, 123,
     false},
    {"another preset, overwritten", u"Office", 123, "answer IDYES\n", "[string 10032]", {2}, 121, true},
    {"the selected preset's own name", u"Mine", 123, "", nullptr, {4}, 123, true},
    {"preset 10 under its own name", u"Tenth", 129, "", nullptr, {10}, 129, true},
    {"a new name keeps the selection", u"Fresh", 123, "", nullptr, {4}, 123, true},
    // Preset 0 selected: the save would go into the driver's own preset.
    {"a new name over the driver's preset", u"Fresh", 119, "answer IDOK\npress Cancel\n", "[string 10024]", {},
     119, false},
};

TEST_F(PageCommandsTest, SaveChecksTheNameAndClosesTheSheetAfterASave) {
  presets_.names = {{u"Driver", 0}, {u"Office", 2}, {u"Locked", 3}, {u"Mine", 4}, {u"Tenth", 10}};
  presets_.readOnly = {3};
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(c.what);
    presets_.saved.clear();
    module_.focusRequests.clear();
    WinplatUiLogClear();
    SelectPreset(c.selected);
    SetPresetName(c.name);
    Run(nullptr, std::string("click 22222\n") + c.script, [&] { return OpenEditAllSheet(0x40000000); });
    const std::vector<std::string> lines = UiLogLines();
    for (const char* box : {"[string 10031]", "[string 10024]", "[string 10032]"})
      EXPECT_EQ(CountContaining(lines, box), c.message != nullptr && std::string(box) == c.message ? 1u : 0u) << box;
    EXPECT_EQ(presets_.saved, c.saved);
    EXPECT_EQ(SelectedPreset(), c.selectedAfter);
    EXPECT_EQ(CountContaining(lines, "sheet closed: OK"), c.closedOk ? 1u : 0u);
    // A refusal asks the modules to put the focus back into the name field.
    EXPECT_EQ(module_.focusRequests.size(), c.closedOk ? 0u : 1u);
    CfgClearPendingRefresh(context_, kRefreshSaveArmed);
  }
}

// Apply while the save is armed refuses the page change and runs the save, which closes the sheet.
TEST_F(PageCommandsTest, ApplyWhileArmedRunsTheSave) {
  presets_.names = {{u"Mine", 4}};
  SelectPreset(123);
  SetPresetName(u"Mine");
  const INT_PTR result = Run([] { SendMessageW(Sheet(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0); }, "",
                             [&] { return OpenEditAllSheet(0xC0000000); });
  const std::vector<std::string> lines = UiLogLines();
  EXPECT_EQ(CountContaining(lines, "refused to apply (PSNRET_INVALID_NOCHANGEPAGE)"), 1u);
  EXPECT_EQ(presets_.saved, std::vector<LONG>{4});
  EXPECT_EQ(CountContaining(lines, "sheet closed: OK"), 1u);
  EXPECT_NE(result, -1);
  EXPECT_EQ(Pending() & kRefreshSaveArmed, 0u);
  // The wait cursor shows while the preset is written and goes again.
  EXPECT_TRUE(presets_.waitCursorWhileSaving);
  EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
}

// --- The save under a new name (11111) -----------------------------------------------------------

// Cancel in the save-preset dialog ends the command: nothing is recorded or saved.
TEST_F(PageCommandsTest, SaveAsNewStopsWhenItsDialogIsCancelled) {
  SelectPreset(kNoUserPreset);
  const DWORD count = StoGetPresetCount(context_);
  Run(nullptr, "click 11111\nkey VK_ESCAPE\npress Cancel\n", [&] { return OpenEditAllSheet(0x80000000); });
  EXPECT_EQ(StoGetPresetCount(context_), count);
  EXPECT_TRUE(presets_.saved.empty());
  EXPECT_EQ(SelectedPreset(), kNoUserPreset);
  EXPECT_EQ(CountContaining(UiLogLines(), "sheet closed: cancelled"), 1u);
}

// Dialog 1032 decides the name and any overwrite. When it cannot open (no memory for its undo
// copy), nothing is saved, not even the selected preset, and the sheet stays open.
TEST_F(PageCommandsTest, SaveAsNewSavesNothingWhenItsDialogCannotOpen) {
  SelectPreset(123);
  SetPresetName(u"Mine");
  // Two copies here and the sheet's make three: the dialog's copy would need memory of its own.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(CfgPushDevmodeUndo(context_), 1u);
  bool pending = true;
  Run(
      [&] {
        WinplatFailGlobalAllocAt(1);
        SendMessageW(Sheet(), WM_COMMAND, kCmdSaveAsNewPreset,
                     reinterpret_cast<LPARAM>(GetDlgItem(Sheet(), kCmdSaveAsNewPreset)));
        pending = WinplatGlobalAllocFailurePending() != FALSE;
        WinplatFailGlobalAllocAt(0);
      },
      "press Cancel\n", [&] { return OpenEditAllSheet(0x80000000); });
  EXPECT_FALSE(pending);
  EXPECT_TRUE(presets_.saved.empty());
  EXPECT_TRUE(presets_.assigned.empty());
  EXPECT_EQ(SelectedPreset(), 123);
  EXPECT_EQ(CountContaining(UiLogLines(), "sheet closed: cancelled"), 1u);
  EXPECT_EQ(Pending() & kRefreshSavingAsNew, 0u);
  CfgClearPendingRefresh(context_, kRefreshSaveArmed);
}

// Dialog 1032 answered OK with the driver's own preset 0 as the target (its name typed while
// preset 0 is selected): the save refuses as for that name, gives entry 0 no file, adds no entry,
// and the sheet stays open.
TEST_F(PageCommandsTest, SaveAsNewRefusesTheDriversPreset) {
  SelectPreset(119);
  SetPresetName(u"Driver");
  const DWORD count = StoGetPresetCount(context_);
  Run(nullptr, "click 11111\nkey VK_RETURN\nanswer IDOK\npress Cancel\n",
      [&] { return OpenEditAllSheet(0x80000000); });
  const std::vector<std::string> lines = UiLogLines();
  EXPECT_EQ(CountContaining(lines, "[string 10024]"), 1u);
  EXPECT_EQ(CountContaining(lines, "sheet closed: cancelled"), 1u);
  EXPECT_TRUE(presets_.assigned.empty());
  EXPECT_TRUE(presets_.saved.empty());
  EXPECT_EQ(StoGetPresetCount(context_), count);
  EXPECT_EQ(module_.focusRequests.size(), 1u);
  EXPECT_EQ(Pending() & kRefreshSavingAsNew, 0u);
  CfgClearPendingRefresh(context_, kRefreshSaveArmed);
}

// With no user preset selected the save appends a list entry with the name and comment and
// selects it; the new preset is written and the sheet closes.
TEST_F(PageCommandsTest, SaveAsNewAppendsAndSelectsAPresetEntry) {
  SelectPreset(kNoUserPreset);
  SetPresetName(u"Evening");
  CfgSetSettingText(context_, CfgFindSettingItem(context_, kSetPresetComment), u"for late jobs");
  ASSERT_EQ(CfgAppendPresetListEntry(context_, u"C:\\presets\\first.qst", u"First", u""), 1u);
  const DWORD count = StoGetPresetCount(context_);
  Run(nullptr, "click 11111\nkey VK_RETURN\n", [&] { return OpenEditAllSheet(0x80000000); });
  ASSERT_EQ(StoGetPresetCount(context_), count + 1);
  EXPECT_EQ(SelectedPreset(), LONG(count + 1) + 118);
  EXPECT_EQ(presets_.saved, std::vector<LONG>{LONG(count)});
  EXPECT_EQ(CountContaining(UiLogLines(), "sheet closed: OK"), 1u);
  // The entry carries the new file, the name and the comment.
  const std::pair<DWORD, std::u16string> fields[] = {{0, presets_.newPath}, {1, u"Evening"}, {2, u"for late jobs"}};
  for (const auto& [kind, expected] : fields) {
    WCHAR key[32] = {}, text[260] = {};
    ASSERT_EQ(StoFormatPresetListKey(key, 32, count, kind), 1u);
    GetPrivateProfileStringW(StoGetSettingsSectionCached(context_), key, u"", text, 260, StoGetSettingsIniPath(context_));
    EXPECT_EQ(std::u16string(text), expected) << kind;
  }
}

// A save that does not reach a file leaves the sheet open and armed: no free file name for a new
// preset (nothing is appended), or a write that fails.
TEST_F(PageCommandsTest, ASaveThatFailsKeepsTheSheetOpen) {
  struct Case {
    const char* what;
    LONG selected;
    bool noPath, saveFails;
  } cases[] = {{"no free file name", kNoUserPreset, true, false}, {"the write fails", 123, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WinplatUiLogClear();
    presets_.newPath = c.noPath ? u"" : u"C:\\presets\\new.qst";
    presets_.saveFails = c.saveFails;
    SelectPreset(c.selected);
    SetPresetName(u"Evening");
    const DWORD count = StoGetPresetCount(context_);
    // Looked at while the sheet is open: cancelling it restores the settings from before.
    bool armed = false;
    Run(
        [&] {
          SendMessageW(Sheet(), WM_COMMAND, kCmdSavePreset, reinterpret_cast<LPARAM>(GetDlgItem(Sheet(), kCmdSavePreset)));
          armed = (Pending() & kRefreshSaveArmed) != 0;
        },
        "press Cancel\n", [&] { return OpenEditAllSheet(0x40000000); });
    EXPECT_EQ(StoGetPresetCount(context_), count);
    EXPECT_EQ(CountContaining(UiLogLines(), "sheet closed: cancelled"), 1u);
    EXPECT_TRUE(armed);
    CfgClearPendingRefresh(context_, kRefreshSaveArmed);
  }
}

// A control that acts as 11111 (the save button of the basic page) saves without closing and
// leaves the save armed: Apply afterwards is still turned into a save.
TEST_F(PageCommandsTest, ASaveButtonOnAPageSavesWithoutClosing) {
  presets_.names = {{u"Mine", 4}};
  SelectPreset(123);
  SetPresetName(u"Mine");
  Run(nullptr, "page 1002\nclick 2038\nkey VK_RETURN\nclick 22222\n", [&] { return OpenEditAllSheet(0xC0000000); });
  const std::vector<std::string> lines = UiLogLines();
  // The page's button saved once without closing and left the mode armed; the sheet's button
  // saved again and closed.
  EXPECT_EQ(presets_.saved, (std::vector<LONG>{4, 4}));
  EXPECT_EQ(presets_.armedAtSave, (std::vector<bool>{true, true}));
  EXPECT_EQ(CountContaining(lines, "sheet closed: OK"), 1u);
}

// --- Help and the page-1001 rule -----------------------------------------------------------------

TEST_F(PageCommandsTest, HelpButtonAsksForThePagesTopic) {
  context_->currentPage = 1012;
  HWND dialog = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(1012), nullptr, ShtPageDialogProc,
                                   reinterpret_cast<LPARAM>(context_));
  ASSERT_NE(dialog, nullptr);
  SendMessageW(dialog, WM_COMMAND, IDHELP, 0);
  EXPECT_EQ(CountContaining(UiLogLines(), "command HELP_CONTEXT, data 20401"), 1u);
  DestroyWindow(dialog);
}

// --- Closing buttons of the sub-dialogs ---------------------------------------------------------

// An ordinary dialog: OK and Cancel end it with their ids and set the accepted flag; the modules
// hear of the button; the page and its controls lose their windows.
TEST_F(PageCommandsTest, ClosingButtonsEndAnOrdinaryDialog) {
  struct Case {
    const char* script;
    INT_PTR result;
    BYTE accepted;
  } cases[] = {{"click 1\n", IDOK, 1}, {"click 2\n", IDCANCEL, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    module_.closingEvents.clear();
    context_->workArea->dialogConfirmed = 7;
    EXPECT_EQ(Run(nullptr, c.script, [&] { return OpenSubDialog(1012); }), c.result);
    EXPECT_EQ(context_->workArea->dialogConfirmed, c.accepted);
    ASSERT_EQ(module_.closingEvents.size(), 1u);
    EXPECT_EQ(module_.closingEvents[0], (std::vector<ULONG_PTR>{1012, WORD(c.result), ULONG_PTR(c.result)}));
    PageRecord* page = CfgFindPageById(context_, 1012);
    EXPECT_EQ(page->runtime[kPageRuntimeWindow], 0u);
    for (WORD i = 0; i < page->controlCount; ++i) EXPECT_EQ(page->controls[i].window, nullptr);
  }
}

// Each page's own closing rule.
TEST_F(PageCommandsTest, EachPagesClosingRuleRuns) {
  // The custom-size dialog: OK saves the sizes and refreshes the paper lists; Cancel drops the
  // edited sizes (they are read again).
  EXPECT_EQ(Run(nullptr, "click 1\n", [&] { return OpenSubDialog(1017); }), IDOK);
  EXPECT_EQ(presets_.sizesSaved, 1u);
  EXPECT_EQ(presets_.paperRefreshes, 1u);
  CfgAddPendingRefresh(context_, 0x4000000);
  EXPECT_EQ(Run(nullptr, "click 2\n", [&] { return OpenSubDialog(1017); }), IDCANCEL);
  EXPECT_EQ(presets_.sizesSaved, 1u);
  EXPECT_NE(Pending() & 0x4000000, 0u);  // reloaded, so marked loaded again

  // The option dialog: with bidirectional communication Cancel too accepts and refreshes the trays.
  CfgSetSettingValue(context_, kSetBiDirect, 1);
  EXPECT_EQ(Run(nullptr, "click 2\n", [&] { return OpenSubDialog(1011); }), IDCANCEL);
  EXPECT_EQ(context_->workArea->dialogConfirmed, 1);
  EXPECT_EQ(presets_.trayRefreshes, 1u);
  EXPECT_EQ(presets_.outputTrayRefreshes, 1u);
  CfgSetSettingValue(context_, kSetBiDirect, 0);
  EXPECT_EQ(Run(nullptr, "click 2\n", [&] { return OpenSubDialog(1011); }), IDCANCEL);
  EXPECT_EQ(context_->workArea->dialogConfirmed, 0);
  EXPECT_EQ(presets_.trayRefreshes, 1u);
  EXPECT_TRUE(module_.closingEvents.empty());  // pages with a rule of their own send no event
}

// The maintenance dialog stays open while two presets share a name, with the duplicate selected,
// its name ready for editing and applied; it closes once the names differ.
TEST_F(PageCommandsTest, MaintenanceDialogKeepsADuplicatedName) {
  struct Seen {
    HWND focus = nullptr, nameEdit = nullptr;
    LRESULT selection = -1;
    DWORD selectionEnd = 0, nameLength = 0;
  };
  static Seen seen;
  seen = {};
  // The first report finds preset 2 duplicated, the second none; applying the duplicate notes what
  // the dialog shows at that moment.
  DialogServices services = kRecordingServices;
  services.reportDuplicatePresetName = [](DriverContext*, HWND, LONG) { return std::exchange(g_presets->duplicate, -1); };
  services.applyPresetByIndex = [](DriverContext* context, LONG index) {
    g_presets->applied.push_back(index);
    HWND dialog = PageWindow(context, 1007);
    seen.focus = GetFocus();
    seen.nameEdit = GetDlgItem(dialog, 2145);
    seen.selection = SendDlgItemMessageW(dialog, 2139, LB_GETCURSEL, 0, 0);
    SendMessageW(seen.nameEdit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&seen.selectionEnd));
    seen.nameLength = DWORD(GetWindowTextLengthW(seen.nameEdit));
  };
  ShtSetServices(&services);
  presets_.duplicate = 2;
  // The preset list holds the user's presets (its own filling is the preset module's).
  auto fill = [&] {
    for (int i = 0; i < 4; ++i) SendDlgItemMessageW(PageWindow(context_, 1007), 2139, LB_ADDSTRING, 0, LPARAM(u"preset"));
  };
  EXPECT_EQ(Run(fill, "click 8\nclick 8\n", [&] { return OpenSubDialog(1007); }), IDCLOSE);
  ShtSetServices(&kRecordingServices);
  EXPECT_EQ(presets_.applied, std::vector<LONG>{2});
  EXPECT_EQ(seen.selection, 2);
  ASSERT_NE(seen.nameEdit, nullptr);
  EXPECT_EQ(seen.focus, seen.nameEdit);
  EXPECT_EQ(seen.selectionEnd, seen.nameLength);
  const ControlRecord* list = CfgFindControlById(context_, CfgFindPageById(context_, 1007), 2139);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ShtGetControlSettingValue(context_, list), 2u + 119u);
}

// The stamp-image and overlay dialogs close with OK only on a usable file; else the user is told
// and the dialog stays. Names shorter than the pattern are refused without reading before them.
TEST_F(PageCommandsTest, FileDialogsKeepAnUnusableFile) {
  const std::string folder = machine_.root() + "/C/files";
  std::filesystem::create_directories(folder);
  // A bitmap file with a 40-byte information header, and a file that is none.
  std::vector<BYTE> bitmap(14 + 40 + 4, 0);
  bitmap[0] = 'B', bitmap[1] = 'M';
  bitmap[2] = BYTE(bitmap.size());
  bitmap[10] = 54;
  bitmap[14] = 40;
  bitmap[18] = 1, bitmap[22] = 1, bitmap[26] = 1, bitmap[28] = 24;
  std::ofstream(folder + "/good.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bitmap.data()), std::streamsize(bitmap.size()));
  std::ofstream(folder + "/text.bmp", std::ios::binary) << "not a bitmap";
  std::ofstream(folder + "/form.qpo", std::ios::binary) << "overlay";
  std::ofstream(folder + "/form.txt", std::ios::binary) << "overlay";
  std::ofstream(folder + "/a", std::ios::binary) << "short";
  struct Case {
    DWORD page;
    WORD edit;
    const char16_t* file;
    bool closes;
  } cases[] = {
      {1023, 2341, u"C:\\files\\good.bmp", true},  {1023, 2341, u"C:\\files\\text.bmp", false},
      {1023, 2341, u"C:\\files\\none.bmp", false}, {1037, 2586, u"C:\\files\\form.qpo", true},
      {1037, 2586, u"C:\\files\\FORM.QPO", true},  {1037, 2586, u"C:\\files\\form.txt", false},
      {1037, 2586, u"C:\\files\\none.qpo", false}, {1037, 2586, u"C:\\files\\a", false},
      {1037, 2586, u"a", false},                    {1037, 2586, u"", false},
  };
  std::ofstream(folder + "/FORM.QPO", std::ios::binary) << "overlay";
  // The one-character name "a" names an existing file, so that the pattern test sees it.
  WCHAR previous[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\files"));
  ASSERT_NE(GetFileAttributesW(u"a"), INVALID_FILE_ATTRIBUTES);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(std::u16string(c.file).size()));
    WinplatUiLogClear();
    // The name the user gave the edit (the edit kinds store it into the control's setting).
    ShtSetControlSettingText(context_, c.edit, c.file);
    const std::string script = c.closes ? "click 1\n" : "click 1\nanswer IDOK\nclick 2\n";
    EXPECT_EQ(Run(nullptr, script, [&] { return OpenSubDialog(c.page); }), c.closes ? IDOK : IDCANCEL);
    EXPECT_EQ(CountContaining(UiLogLines(), "[string 10043]"), c.closes ? 0u : 1u);
  }
  SetCurrentDirectoryW(previous);
}

// On the preset page a pick is applied once, by whoever answers the list's command: the page
// applies no preset again afterwards (a second apply, after the list's refresh had taken the
// changes as the preset's, made the next refresh drop the pick), and the pick stays.
TEST_F(PageCommandsTest, PresetPageAppliesNoPickASecondTime) {
  module_.answerCommandOf = 2001;
  const DWORD kept[] = {kSetDefaultSource, kSetXMediaType, kSetOutputTrayID, kSetColor};
  struct Case {
    LONG selected;
    std::vector<LONG> applied;
  } cases[] = {{121, {}}, {kNoUserPreset, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    presets_.applied.clear();
    SelectPreset(kNoUserPreset);
    module_.pick = c.selected;
    std::vector<ULONG_PTR> before;
    for (DWORD id : kept) before.push_back(CfgGetSettingValue(context_, id));
    context_->currentPage = 1001;
    HWND page = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(1001), nullptr, ShtPageDialogProc,
                                   reinterpret_cast<LPARAM>(context_));
    ASSERT_NE(page, nullptr);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    HWND icons = GetDlgItem(page, 2001);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(2001, LBN_SELCHANGE), reinterpret_cast<LPARAM>(icons));
    DestroyWindow(page);
    EXPECT_EQ(presets_.applied, c.applied);
    std::vector<ULONG_PTR> after;
    for (DWORD id : kept) after.push_back(CfgGetSettingValue(context_, id));
    EXPECT_EQ(after, before);
    EXPECT_EQ(SelectedPreset(), c.selected);
  }
}

// With the icon list described, a pick on the preset page that a module answers is not applied
// again, nor followed up a second time (module event 47 with the list's node), and the sheet
// hears of the change.
constexpr char kIconListRules[] = R"(
*OpenUI *WXD_IDC_PRESET_ICONLIST: PickOne
*WXD_IDC_PRESET_ICONLIST: IDList { IDS_PRESET_KEY1 IDS_PRESET_KEY2 }
*DefaultWXD_IDC_PRESET_ICONLIST: IDS_PRESET_KEY1
*CloseUI: *WXD_IDC_PRESET_ICONLIST
)";

class PageCommandsIconListTest : public PageCommandsTest {
 protected:
  const char* ModelRules() const override { return kIconListRules; }
};

TEST_F(PageCommandsIconListTest, APresetPagePickIsNotAppliedAgainAndTellsTheSheet) {
  module_.answerCommandOf = 2001;
  module_.pick = 121;
  SelectPreset(kNoUserPreset);
  HWND sheet = CreateWindowExW(0, u"STATIC", u"sheet", WS_POPUP, 0, 0, 600, 600, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(sheet, nullptr);
  context_->currentPage = 1001;
  HWND page = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(1001), sheet, ShtPageDialogProc,
                                 reinterpret_cast<LPARAM>(context_));
  ASSERT_NE(page, nullptr);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  const ControlRecord* icons = CfgFindControlById(context_, CfgFindPageById(context_, 1001), 2001);
  ASSERT_NE(icons, nullptr);
  ASSERT_NE(icons->modelNode, nullptr);
  module_.followUpNodes.clear();
  WinplatUserLogClear();
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(2001, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(page, 2001)));
  WINPLAT_USER_LOG_ENTRY entries[8];
  const DWORD changed = WinplatUserLogRead(WINPLAT_LOG_SEND, sheet, PSM_CHANGED, PSM_CHANGED, entries, 8);
  DestroyWindow(page);
  DestroyWindow(sheet);
  EXPECT_EQ(presets_.applied, std::vector<LONG>{});
  EXPECT_EQ(std::count(module_.followUpNodes.begin(), module_.followUpNodes.end(),
                       reinterpret_cast<ULONG_PTR>(icons->modelNode)),
            0);
  EXPECT_GE(changed, 1u);
}

// --- With the model's alerts and follow-ups --------------------------------------------------

// The OK buttons of the rotation dialog and of both custom-size dialogs, and the edit-all page
// 1003, get nodes; the rotation OK button and page 1003 carry an alert that always holds and asks
// OK or Cancel.
constexpr char kRules[] = R"(
*Judge 91=CmdAlways: WXD_IDC_USER_OTHERS_CHOICE_COLORREVISION == 0
*Alert 91=CmdAsk: { {CmdAlways WXD_DuplexOnMessage MB_ICONQUESTION MB_OKCANCEL AlertAtOnce NULL} }
*OpenUI *WXD_IDD_DIALOG_ROTATION_OK: Boolean
*WXD_IDD_DIALOG_ROTATION_OK True: "ON"
*WXD_IDD_DIALOG_ROTATION_OK False: "OFF"
*DefaultWXD_IDD_DIALOG_ROTATION_OK: False
*CloseUI: *WXD_IDD_DIALOG_ROTATION_OK
*OpenUI *WXD_IDD_DIALOG_FREESIZE_INPUT_OK: Boolean
*WXD_IDD_DIALOG_FREESIZE_INPUT_OK True: "ON"
*WXD_IDD_DIALOG_FREESIZE_INPUT_OK False: "OFF"
*DefaultWXD_IDD_DIALOG_FREESIZE_INPUT_OK: False
*CloseUI: *WXD_IDD_DIALOG_FREESIZE_INPUT_OK
*OpenUI *WXD_IDD_DIALOG_FREESIZE_OK: Boolean
*WXD_IDD_DIALOG_FREESIZE_OK True: "ON"
*WXD_IDD_DIALOG_FREESIZE_OK False: "OFF"
*DefaultWXD_IDD_DIALOG_FREESIZE_OK: False
*CloseUI: *WXD_IDD_DIALOG_FREESIZE_OK
*OpenUI *WXD_IDD_EDIT: Boolean
*WXD_IDD_EDIT True: "ON"
*WXD_IDD_EDIT False: "OFF"
*DefaultWXD_IDD_EDIT: False
*CloseUI: *WXD_IDD_EDIT
*Exclusive: {
  {WXD_IDD_DIALOG_ROTATION_OK NULL NULL NULL CmdAsk NULL NULL NULL}
  {WXD_IDD_EDIT NULL NULL NULL CmdAsk NULL NULL NULL}
}
)";

class PageCommandsRulesTest : public PageCommandsTest {
 protected:
  const char* ModelRules() const override { return kRules; }
};

// A closing button whose own alert the user refuses keeps the dialog open; accepted, it closes.
TEST_F(PageCommandsRulesTest, AButtonsOwnAlertDecidesWhetherTheDialogCloses) {
  ASSERT_NE(context_->model, nullptr);
  struct Case {
    const char* script;
    INT_PTR result;
  } cases[] = {{"click 1\nanswer IDCANCEL\nclick 2\n", IDCANCEL}, {"click 1\nanswer IDOK\n", IDOK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    WinplatUiLogClear();
    EXPECT_EQ(Run(nullptr, c.script, [&] { return OpenSubDialog(1012); }), c.result);
    EXPECT_EQ(CountContaining(UiLogLines(), "message box:"), 1u);
  }
}

// OK on the custom-size dialogs runs the follow-up of the OK button (module event 47): once for
// the button's own accepted change and once more by the page's rule. (An edit that loses the focus
// to the button commits its own value, with its own follow-up, first.)
TEST_F(PageCommandsRulesTest, CustomSizeDialogsRunTheOkButtonsFollowUp) {
  for (DWORD pageId : {1041u, 1017u}) {
    SCOPED_TRACE(pageId);
    const ControlRecord* ok = CfgFindControlById(context_, CfgFindPageById(context_, pageId), IDOK);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(ok->modelNode, nullptr);
    module_.followUpNodes.clear();
    EXPECT_EQ(Run(nullptr, "click 1\n", [&] { return OpenSubDialog(pageId); }), IDOK);
    EXPECT_EQ(std::count(module_.followUpNodes.begin(), module_.followUpNodes.end(),
                         reinterpret_cast<ULONG_PTR>(ok->modelNode)),
              2);
  }
}

// The page's own alert refuses the save: no preset is written and the sheet stays open.
TEST_F(PageCommandsRulesTest, APageAlertRefusesTheSave) {
  presets_.names = {{u"Mine", 4}};
  SelectPreset(123);
  SetPresetName(u"Mine");
  Run(nullptr, "click 22222\nanswer IDCANCEL\npress Cancel\n", [&] { return OpenEditAllSheet(0x40000000); });
  EXPECT_TRUE(presets_.saved.empty());
  EXPECT_EQ(CountContaining(UiLogLines(), "sheet closed: cancelled"), 1u);
  CfgClearPendingRefresh(context_, kRefreshSaveArmed);
}

// OK waits while a deferred alert of the dialog is pending: the press does nothing until the
// alert's message was handled; then OK closes the dialog.
TEST_F(PageCommandsTest, OkWaitsForAPendingDeferredAlert) {
  bool openAfterOk = false;
  const INT_PTR result = Run(
      [&] {
        HWND dialog = PageWindow(context_, 1012);
        PageChangeState& pending = BaseGetWorkArea(context_)->pageChanges;
        pending.alertPending = 1;
        pending.alertPageId = 1012;
        pending.alertControlId = IDOK;
        pending.alertToken = 77;
        PostMessageW(dialog, kMsgDeferredAlert, IDOK, 78);  // its token is not the record's
        SendMessageW(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        openAfterOk = PageWindow(context_, 1012) != nullptr;
        pending.alertPending = 0;
      },
      "click 1\n", [&] { return OpenSubDialog(1012); });
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(result, IDOK);
}

}  // namespace
