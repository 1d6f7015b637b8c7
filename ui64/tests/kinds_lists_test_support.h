// Pages of the property-page engine opened modeless from the placeholder language library, with
// the list and edit kinds installed in the kind table, a recording feature module and a host
// window that stands for the property sheet (it receives PSM_CHANGED).
#pragma once

#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "sheets/control_subclass.h"
#include "sheets/kind_dispatch.h"
#include "sheets/kinds_edits.h"
#include "sheets/kinds_lists.h"
#include "sheets/page_proc.h"
#include "store/display_texts.h"
#include "ui_test_support.h"
#include "winplat/dialog_template_host.h"
#include "winplat/user_host.h"

// The rows of the list and edit kinds, as the engine's kind table carries them.
inline std::vector<ControlKind> ListAndEditKinds() {
  const WNDPROC sub = UiControlSubclassProc;
  return {
      {42, nullptr, UiFillListFromOptions, UiShowListValue, UiOnListSelectionChanged, nullptr, sub},
      {43, nullptr, UiFillComboFromOptions, UiShowComboValue, UiOnComboSelectionChanged, nullptr, sub},
      {47, nullptr, UiFillOwnerDrawList, UiShowListValue, UiOnListSelectionChanged, UiDrawListItem, sub},
      {48, nullptr, UiFillComboFromOptions, UiShowOwnerDrawComboValue, UiOnComboSelectionChanged, UiDrawComboItem, sub},
      {49, nullptr, UiFillOwnerDrawList, UiShowListValue, UiOnListSelectionChanged, UiOnCheckListMessage, sub},
      {50, nullptr, UiFillPresetIconList, UiShowListValue, UiOnPresetIconListChanged, UiDrawPresetIconItem, sub},
      {61, nullptr, UiInitTextEdit, UiShowTextEditValue, UiOnTextEditChanged, nullptr, sub},
      {62, nullptr, UiInitTextEdit, UiShowTextEditValue, UiOnTextEditChanged, nullptr, sub},
      {63, nullptr, UiInitNumericEdit, UiShowNumericEditValue, UiOnNumericEditChanged, UiOnNumericEditKillFocus, sub},
      {23, nullptr, UiInitSpinner, UiShowSpinnerValue, nullptr, UiOnSpinnerScroll, sub},
      {81, nullptr, UiInitSpinner, UiShowSpinnerValue, nullptr, UiOnSpinnerScroll, sub},
      {82, nullptr, UiInitSlider, UiShowSliderValue, nullptr, UiOnSliderMessage, sub},
      {84, nullptr, UiInitSlider, UiShowFlatSliderValue, nullptr, UiOnSliderMessage, sub},
      {85, nullptr, UiInitTrackBar, UiShowTrackBarValue, nullptr, UiOnTrackBarScroll, sub},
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

inline void PumpMessages() {
  MSG msg;
  for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

class KindsPageTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    if (HasFatalFailure()) return;
    g_kindsModule = &module_;
    CfgSetExtensionModuleTable(&kKindsModuleTable);
    kinds_ = ListAndEditKinds();
    UiSetControlKindTable(kinds_);
    WinplatUserReset();
    WinplatUiLogClear();
    DriverContext* first = Create();
    ASSERT_NE(first, nullptr);
    WriteLanguageLibraryFor(first);
    UiReleaseDriverContext(first, kReleaseDestroy);
    CfgSweepContextCaches(TRUE);
    context_ = Create();
    ASSERT_NE(context_, nullptr);
    sheet_ = CreateWindowExW(0, u"STATIC", u"sheet", WS_POPUP, 0, 0, 600, 600, nullptr, nullptr, nullptr,
                             nullptr);
  }
  void TearDown() override {
    if (page_ != nullptr) DestroyWindow(page_);
    if (sheet_ != nullptr) DestroyWindow(sheet_);
    if (context_ != nullptr) UiReleaseDriverContext(context_, kReleaseDestroy);
    context_ = nullptr;
    CfgSetExtensionModuleTable(nullptr);
    g_kindsModule = nullptr;
    UiSetControlKindTable({});
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatUserReset();
    UiMachineTest::TearDown();
  }

  // Page `pageId` of the language library, modeless, owned by the sheet window, laid out.
  HWND OpenPage(DWORD pageId) {
    context_->currentPage = pageId;
    page_ = CreateDialogParamW(StoLoadResourceDll(context_), MAKEINTRESOURCEW(pageId), sheet_, UiPageDialogProc,
                               reinterpret_cast<LPARAM>(context_));
    if (page_ != nullptr) ShowWindow(page_, SW_SHOW);
    PumpMessages();
    return page_;
  }
  // A page of our own template with the records of page `pageId` (the template names which of
  // its controls have windows and of what class).
  HWND OpenFixturePage(DWORD pageId, winplat::DialogTemplateBuilder& t) {
    context_->currentPage = pageId;
    page_ = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(t.Get()), sheet_, UiPageDialogProc,
                                       reinterpret_cast<LPARAM>(context_));
    PumpMessages();
    return page_;
  }
  PageRecord* Page(DWORD pageId) { return CfgFindPageById(context_, pageId); }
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
  DriverContext* context_ = nullptr;
  HWND sheet_ = nullptr;
  HWND page_ = nullptr;
};
