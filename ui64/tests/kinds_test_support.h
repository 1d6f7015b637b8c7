// Test support for the control kinds: a machine whose language library is the placeholder one or
// the test's own resources, fixture pages built from templates with the engine's page procedure,
// and the document sheet opened through the interface linked into the test and driven at its idle
// points; and pages of the placeholder library opened modeless with the list and edit kinds
// installed, a recording feature module and a host window that stands for the property sheet.
#pragma once

#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "model/model_blob.h"
#include "sheet_entries.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/kind_dispatch.h"
#include "sheets/kinds_edits.h"
#include "sheets/kinds_lists.h"
#include "sheets/page_proc.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "ui_test_support.h"
#include "uires.h"
#include "winplat/dialog_template_host.h"
#include "winplat/gdi_host.h"
#include "winplat/host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace kinds_test {

constexpr LONG kFullDevmode = 1236;

inline HWND CurrentSheetPage() {
  return reinterpret_cast<HWND>(SendMessageW(GetActiveWindow(), PSM_GETCURRENTPAGEHWND, 0, 0));
}
inline DriverContext* PageContext(HWND page) {
  return reinterpret_cast<DriverContext*>(GetWindowLongPtrW(page, DWLP_USER));
}
inline ControlRecord* ControlOn(DriverContext* context, WORD pageId, WORD controlId) {
  PageRecord* page = CfgFindPageById(context, pageId);
  for (WORD i = 0; page != nullptr && i < page->controlCount; ++i)
    if (page->controls[i].controlId == controlId) return &page->controls[i];
  ADD_FAILURE() << "no control " << controlId << " on page " << pageId;
  return nullptr;
}

// A control's model node with its rules left off: the same value record, but no alert of the
// model judges what the control stores.
inline DescriptionItemNode NodeWithoutRules(DriverContext* context, const ControlRecord* control) {
  DescriptionItemNode node = MdlReadRecord<DescriptionItemNode>(ShtGetControlNode(context, control));
  node.rule = 0;
  return node;
}

// The drawing-call log while `draw` runs.
inline std::string DrawingCalls(const std::function<void()>& draw) {
  WinplatGdiClearCallLog();
  WinplatGdiLogCalls(TRUE);
  draw();
  WinplatGdiLogCalls(FALSE);
  std::string log(WinplatGdiCallLog(nullptr, 0) + 1, '\0');
  WinplatGdiCallLog(log.data(), ULONG(log.size()));
  log.resize(log.size() - 1);
  return log;
}

}  // namespace kinds_test

class KindsTest : public UiMachineTest {
 protected:
  // The language library's resources; empty: the placeholder library.
  virtual std::vector<UiresResource> LanguageResources() const { return {}; }

  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    DriverContext* probe = Create();
    ASSERT_NE(probe, nullptr);
    const std::u16string path = StoGetResourceDllPath(probe);
    const std::vector<UiresResource> resources = LanguageResources();
    if (resources.empty()) {
      WriteLanguageLibraryFor(probe);
    } else {
      ASSERT_EQ(UiresWriteResourceImage(path.c_str(), resources), 1);
    }
    CfgDestroyContext(probe, kReleaseDestroy);
    CfgSweepContextCaches(TRUE);
    WinplatUserReset();
    WinplatUiLogClear();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    context_ = Create();
    ASSERT_NE(context_, nullptr);
  }
  void TearDown() override {
    if (page_ != nullptr) DestroyWindow(page_);
    page_ = nullptr;
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    WinplatSetIdleHook(nullptr, nullptr);
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatUserReset();
    UiMachineTest::TearDown();
  }

  ControlRecord* Control(WORD pageId, WORD controlId) { return kinds_test::ControlOn(context_, pageId, controlId); }
  PageRecord* Page(WORD pageId) { return CfgFindPageById(context_, pageId); }

  // Creates the fixture page `t` as page `pageId` of the context, modeless with the engine's page
  // procedure, and runs its layout pass.
  HWND OpenFixturePage(WORD pageId, winplat::DialogTemplateBuilder& t, bool layout = true) {
    context_->currentPage = pageId;
    page_ = CreateDialogIndirectParamW(nullptr, t.Get(), owner_, ShtPageDialogProc, reinterpret_cast<LPARAM>(context_));
    EXPECT_NE(page_, nullptr);
    if (layout) PumpMessages();
    return page_;
  }

  // Opens the document sheet and runs the steps at its idle points, then the script, which must
  // be used up.
  LONG RunDocumentSheet(IdleSteps& steps) {
    std::vector<BYTE> out(kinds_test::kFullDevmode);
    LONG answer = 0;
    RunWithIdleSteps(steps, [&] {
      answer = UiDocumentProperties(nullptr, printer_, const_cast<LPWSTR>(u"Desk"),
                                    reinterpret_cast<DEVMODEW*>(out.data()), nullptr, DM_IN_PROMPT | DM_OUT_BUFFER);
    });
    return answer;
  }

  DriverContext* context_ = nullptr;
  HWND page_ = nullptr;
  HWND owner_ = nullptr;  // the owner of fixture pages
};

// The rows of the list and edit kinds, as the engine's kind table carries them.
inline std::vector<ControlKind> ListAndEditKinds() {
  const WNDPROC sub = ShtControlSubclassProc;
  return {
      {42, nullptr, ShtFillListFromOptions, ShtShowListValue, ShtOnListSelectionChanged, nullptr, sub},
      {43, nullptr, ShtFillComboFromOptions, ShtShowComboValue, ShtOnComboSelectionChanged, nullptr, sub},
      {47, nullptr, ShtFillOwnerDrawList, ShtShowListValue, ShtOnListSelectionChanged, ShtDrawListItem, sub},
      {48, nullptr, ShtFillComboFromOptions, ShtShowOwnerDrawComboValue, ShtOnComboSelectionChanged, ShtDrawComboItem, sub},
      {49, nullptr, ShtFillOwnerDrawList, ShtShowListValue, ShtOnListSelectionChanged, ShtOnCheckListMessage, sub},
      {50, nullptr, ShtFillPresetIconList, ShtShowListValue, ShtOnPresetIconListChanged, ShtDrawPresetIconItem, sub},
      {61, nullptr, ShtInitTextEdit, ShtShowTextEditValue, ShtOnTextEditChanged, nullptr, sub},
      {62, nullptr, ShtInitTextEdit, ShtShowTextEditValue, ShtOnTextEditChanged, nullptr, sub},
      {63, nullptr, ShtInitNumericEdit, ShtShowNumericEditValue, ShtOnNumericEditChanged, ShtOnNumericEditKillFocus, sub},
      {23, nullptr, ShtInitSpinner, ShtShowSpinnerValue, nullptr, ShtOnSpinnerScroll, sub},
      {81, nullptr, ShtInitSpinner, ShtShowSpinnerValue, nullptr, ShtOnSpinnerScroll, sub},
      {82, nullptr, ShtInitSlider, ShtShowSliderValue, nullptr, ShtOnSliderMessage, sub},
      {84, nullptr, ShtInitSlider, ShtShowFlatSliderValue, nullptr, ShtOnSliderMessage, sub},
      {85, nullptr, ShtInitTrackBar, ShtShowTrackBarValue, nullptr, ShtOnTrackBarScroll, sub},
  };
}

// What the recording module saw, and what it answers.
struct KindsModule {
  std::vector<DWORD> events;
  std::vector<std::vector<ULONG_PTR>> records;  // the first three fields of each event's record
  bool mirror = false;                          // event 58 answers 1
  LONG spinnerMaximum = 0, spinnerMinimum = 0;  // event 46 replaces the range when maximum > minimum
  LONG shownValue = 0;                          // event 38 gives this display value when not 0
  size_t Count(DWORD event) const {
    size_t n = 0;
    for (DWORD e : events) n += e == event ? 1 : 0;
    return n;
  }
};
inline KindsModule* g_kindsModule = nullptr;

inline DWORD KindsModuleEvent(DriverContext*, DWORD event, ULONG_PTR* args, void*) {
  if (g_kindsModule == nullptr) return 0;
  g_kindsModule->events.push_back(event);
  std::vector<ULONG_PTR> fields;
  // The records of the page engine's control events have at least three fields.
  if (args != nullptr && event >= 38 && event != 66 && event != 67) fields = {args[0], args[1], args[2]};
  g_kindsModule->records.push_back(fields);
  if (event == 58 && args != nullptr && g_kindsModule->mirror) args[1] = 1;
  if (event == 38 && args != nullptr && g_kindsModule->shownValue != 0)
    args[1] = ULONG_PTR(LONG_PTR(g_kindsModule->shownValue));
  if (event == 46 && args != nullptr && g_kindsModule->spinnerMaximum > g_kindsModule->spinnerMinimum) {
    args[1] = ULONG_PTR(LONG_PTR(g_kindsModule->spinnerMaximum));
    args[2] = ULONG_PTR(LONG_PTR(g_kindsModule->spinnerMinimum));
    args[3] = 1;
  }
  return 0;
}
inline const ExtensionModule kKindsModules[] = {{0, nullptr, nullptr, nullptr, &KindsModuleEvent}};
inline const ExtensionModuleTable kKindsModuleTable{kKindsModules, 1};

class KindsPageTest : public KindsTest {
 protected:
  void SetUp() override {
    g_kindsModule = &module_;
    CfgSetExtensionModuleTable(&kKindsModuleTable);
    kinds_ = ListAndEditKinds();
    ShtSetControlKindTable(kinds_);
    KindsTest::SetUp();
    if (HasFatalFailure()) return;
    sheet_ = CreateWindowExW(0, u"STATIC", u"sheet", WS_POPUP, 0, 0, 600, 600, nullptr, nullptr, nullptr,
                             nullptr);
    owner_ = sheet_;
  }
  void TearDown() override {
    if (page_ != nullptr) DestroyWindow(page_);
    page_ = nullptr;
    if (sheet_ != nullptr) DestroyWindow(sheet_);
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    context_ = nullptr;
    CfgSetExtensionModuleTable(nullptr);
    g_kindsModule = nullptr;
    ShtSetControlKindTable({});
    KindsTest::TearDown();
  }

  // Page `pageId` of the language library, modeless, owned by the sheet window, laid out.
  HWND OpenPage(DWORD pageId) {
    context_->currentPage = pageId;
    page_ = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(pageId), sheet_, ShtPageDialogProc,
                               reinterpret_cast<LPARAM>(context_));
    if (page_ != nullptr) ShowWindow(page_, SW_SHOW);
    PumpMessages();
    return page_;
  }
  ControlRecord* Control(DWORD pageId, DWORD controlId) {
    return const_cast<ControlRecord*>(CfgFindControlById(context_, Page(pageId), controlId));
  }
  std::u16string Text(HWND window) {
    WCHAR text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
  }
  std::u16string Shown(HWND window) {
    WCHAR text[256] = {};
    WinplatGetShownText(window, text, 256);
    return text;
  }
  LONG Value(DWORD settingId) { return LONG(CfgGetOptionValue(context_, settingId)); }
  DWORD ChangedSends() {
    WINPLAT_USER_LOG_ENTRY entries[32];
    return WinplatUserLogRead(WINPLAT_LOG_SEND, sheet_, PSM_CHANGED, PSM_CHANGED, entries, 32);
  }
  // Replaces the edit's whole text as typing over a selection would.
  void TypeOver(HWND edit, const char16_t* text) {
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    WinplatTypeText(edit, text);
    PumpMessages();
  }

  KindsModule module_;
  std::vector<ControlKind> kinds_;
  HWND sheet_ = nullptr;
};
