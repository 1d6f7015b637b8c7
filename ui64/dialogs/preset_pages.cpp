#include "core/settings_units.h"
#include "dialogs/module_table.h"

#include <prsht.h>

#include "base/dialog_controls.h"
#include "base/message_boxes.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "dialogs/preset_pages-private.h"
#include "dialogs/presets_maintenance.h"
#include "lists/preset_files.h"
#include "model/model_query.h"
#include "sheets/control_access.h"
#include "sheets/dialog_services.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_records.h"
#include "sheets/page_refresh.h"
#include "sheets/subdialogs.h"
#include "sheets/ui_rules.h"
#include "sheets/value_change.h"
#include "store/display_texts.h"
#include "store/print_notification.h"
#include "store/user_lists.h"

using namespace preset_pages;

namespace {

// The maintenance page, its list and the buttons whose state event 3 decides.
constexpr WORD kPageMaintenance = 1007;
constexpr WORD kListMaintenance = 2139;
constexpr WORD kButtonDelete = 2140;
constexpr WORD kButtonLoad = 2142;
constexpr WORD kButtonMoveBack = 2143;
constexpr WORD kButtonMoveNext = 2144;
constexpr WORD kButtonSave = 2705;

LONG SelectionOf(DriverContext* context, const ControlRecord* list) {
  return LONG(ShtGetControlSettingValue(context, list)) - LONG(kPresetCodeFirst);
}

// Event 3: the state of the maintenance buttons from the list's selection and the preset count.
DWORD DecideMaintenanceButton(DriverContext* context, ULONG_PTR* args) {
  auto* control = args != nullptr ? reinterpret_cast<ControlRecord*>(args[0]) : nullptr;
  const auto* pageId = args != nullptr ? reinterpret_cast<const WORD*>(args[1]) : nullptr;
  if (control == nullptr || pageId == nullptr || context == nullptr || context->pages == nullptr) return 0;
  const WORD id = control->controlId;
  if (id != kButtonDelete && id != kButtonLoad && id != kButtonMoveBack && id != kButtonMoveNext && id != kButtonSave)
    return 0;
  ControlRecord* list = nullptr;
  for (DWORD p = 0; p < context->pages->count && list == nullptr; ++p)
    if (context->pages->rows[p].pageId == *pageId) list = BaseControlOf(&context->pages->rows[p], kListMaintenance);
  if (list == nullptr || list->setting == nullptr) return 0;
  const LONG i = SelectionOf(context, list);
  const LONG c = LONG(StoGetPresetCount(context));
  bool enabled = false;
  switch (id) {
    case kButtonMoveBack: enabled = 1 < i && i < c; break;
    case kButtonMoveNext: enabled = 0 < i && i < c - 1; break;
    case kButtonDelete: enabled = 0 < i && i < c; break;
    case kButtonLoad: enabled = c < kPresetMax; break;
    default: enabled = i >= 0; break;
  }
  control->state = WORD((control->state & ~kControlStateGreyMask) | ((enabled ? 0 : 1) << kControlStateGreyShift));
  args[2] = 1;
  return 1;
}

// --- Module handlers (row 0) ---------------------------------------------------------------------

constexpr WORD kPagePreset = 1001, kPageSavePreset = 1032, kFirstDetailPage = 1003;
constexpr WORD kIconList = 2001, kButtonMaintenance = 2002, kButtonChange = 2003, kButtonDefault = 2034,
               kButtonUtility = 3010;
// What the print-notification query found.
constexpr WORD kMsgNotificationsOffered = 65040, kMsgNoNotifications = 65041;
// The popup menu of the icon list: item 0 maintains the presets, item 1 changes the preset.
constexpr WORD kMenuPresetList = 20001, kMenuChange = 20002, kMenuMaintenance = 20003;
constexpr UINT kMsgFocusRequest = WM_APP + 7;
// Pending-refresh bits: the save buttons the sheet of detail pages offers (save as new, save)
// and a follow-up owed to the control in the mask's low word.
constexpr DWORD kPendingSaveAsNewButton = 0x80000000, kPendingSaveButton = 0x40000000;
constexpr DWORD kPendingFollowUp = 0x20000000;
constexpr DWORD kSheetOfDetailPages = 0x10;
constexpr DWORD kListKeyLoadChars = 32;
// The part of a list entry that holds its name.
constexpr DWORD kListPartName = 1;

// A page with a preset selector, its preset-name edit and its maintenance button.
struct SelectorRow {
  WORD page;
  WORD selector;
  WORD nameEdit;
  WORD maintenance;
};
constexpr SelectorRow kSelectorRows[] = {
    {1002, 2036, 2388, 2037}, {1003, 2078, 2389, 2079}, {1004, 2095, 2390, 2096}, {1005, 2109, 2391, 2114},
    {1042, 2713, 2733, 2714}, {4016, 2921, 2924, 2922}, {4030, 3112, 3113, 3114},
};

const SelectorRow* RowOfPage(WORD pageId) {
  for (const SelectorRow& row : kSelectorRows)
    if (row.page == pageId) return &row;
  return nullptr;
}

ControlRecord* ControlOn(DriverContext* context, WORD pageId, WORD controlId) {
  PageRecord* page = CfgFindPageById(context, pageId);
  return page != nullptr ? BaseControlOf(page, controlId) : nullptr;
}

LONG SelectedPreset(DriverContext* context) {
  return LONG(CfgGetOptionValue(context, kSetPresetNo)) - LONG(kPresetCodeFirst);
}

}  // namespace

namespace preset_pages {

void SelectPreset(DriverContext* context, LONG index) {
  CfgSetOptionValue(context, kSetPresetNo, kPresetCodeFirst + ULONG_PTR(index));
}

}  // namespace preset_pages

namespace {

// The preset page's icon list takes the selected preset through its own rules.
void CommitIconList(DriverContext* context) {
  PageRecord* page = CfgFindPageById(context, kPagePreset);
  ControlRecord* list = page != nullptr ? BaseControlOf(page, kIconList) : nullptr;
  if (list != nullptr) ShtCommitControlValue(context, page, list, ShtGetControlSettingValue(context, list), 0);
}

void RefreshOpenPage(DriverContext* context, PageRecord* page) {
  if (ShtPageWindow(page) != nullptr) ShtRefreshPage(context, page, 0);
}

// Enabled and shown: the control's window when it has one, else its recorded state.
bool Usable(PageRecord* page, WORD controlId, bool mustBeShown) {
  const ControlRecord* control = page != nullptr ? BaseControlOf(page, controlId) : nullptr;
  if (control == nullptr) return false;
  if (control->window != nullptr)
    return IsWindowEnabled(control->window) &&
           (!mustBeShown || (GetWindowLongPtrW(control->window, GWL_STYLE) & WS_VISIBLE) != 0);
  return (control->state & kControlStateGreyMask) == 0 && (!mustBeShown || (control->state & 3) == 0);
}

}  // namespace

namespace preset_pages {

void Focus(PageRecord* page, WORD controlId) {
  const ControlRecord* control = page != nullptr ? BaseControlOf(page, controlId) : nullptr;
  if (control != nullptr && control->window != nullptr) SetFocus(control->window);
}

}  // namespace preset_pages

namespace {

// --- Selectors, name edits and maintenance buttons of the pages ---------------------------------

// The selector lists the presets its model item offers, each under its stored name, as long as
// the list has entries; the item data is the option code.
DWORD FillSelector(DriverContext* context, ControlRecord* combo) {
  HWND window = combo->window;
  if (window != nullptr) SendMessageW(window, CB_RESETCONTENT, 0, 0);
  const LONG count = LstGetListedPresetCount(context);
  const auto* node = static_cast<const DescriptionItemNode*>(combo->modelNode);
  LONG listed = 0;
  for (const void* option = node != nullptr ? MdlNextPickOption(node, nullptr) : nullptr;
       option != nullptr && listed < count; option = MdlNextPickOption(node, option)) {
    const ValueRuleEntry* rules = nullptr;
    const WORD value = ShtGetOptionEntryValue(node, option, &rules);
    if (value == 0) break;
    WCHAR key[kListKeyLoadChars + 1] = {};
    StoLoadResourceString(context, value, key, kListKeyLoadChars, FALSE);
    WCHAR name[kTextChars + 1];
    LstReadPresetListPart(context, key, kListPartName, name, kTextChars);
    ++listed;
    if (window == nullptr) continue;
    const LRESULT at = SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (at >= 0) SendMessageW(window, CB_SETITEMDATA, WPARAM(at), value);
  }
  const LONG selected = SelectedPreset(context);
  if (window != nullptr && selected >= 0) SendMessageW(window, CB_SETCURSEL, WPARAM(selected), 0);
  return 1;
}

DWORD SelectorChosen(DriverContext* context, PageRecord* page, ControlRecord* combo) {
  if (combo->window == nullptr) return 1;
  const LRESULT position = SendMessageW(combo->window, CB_GETCURSEL, 0, 0);
  if (position < 0 || position >= kPresetMax) return 1;
  const auto data = ULONG_PTR(SendMessageW(combo->window, CB_GETITEMDATA, WPARAM(position), 0));
  if (data == ShtGetControlSettingValue(context, combo)) return 1;
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  LstApplyPresetByIndex(context, LONG(position));
  ShtSetControlSettingValue(context, combo, data);
  CommitIconList(context);
  ShtRefreshPresetControls(context);
  RefreshOpenPage(context, page);
  if (HWND window = ShtPageWindow(page)) SendMessageW(GetParent(window), PSM_CHANGED, reinterpret_cast<WPARAM>(window), 0);
  return 1;
}

// A maintenance button opens dialog 1007 on the selected preset; afterwards the dialog's
// selection is the selected preset, and the values a device refresh replaced are put back.
DWORD MaintenanceClicked(DriverContext* context, PageRecord* page, ControlRecord* button, WPARAM wParam,
                         LPARAM lParam) {
  ControlRecord* list = ControlOn(context, kPageMaintenance, kListMaintenance);
  if (list != nullptr) ShtSetControlSettingValue(context, list, CfgGetOptionValue(context, kSetPresetNo));
  LstApplyPresetByIndex(context, SelectedPreset(context));
  CommitIconList(context);
  ShtApplyControlChange(context, page, button, wParam, lParam);
  DlgRestoreDeviceSnapshot(context);
  // No preset selected (-1) stays so: applying it only clears the name, and the settings the user
  // changed stay as they are.
  LONG index = list != nullptr ? LONG(ShtGetControlSettingValue(context, list)) - LONG(kPresetCodeFirst) : 0;
  if (index >= LstGetListedPresetCount(context)) index = 0;
  if (index < -1) index = -1;
  LstApplyPresetByIndex(context, index);
  SelectPreset(context, index);
  CommitIconList(context);
  ShtRefreshPresetControls(context);
  RefreshOpenPage(context, page);
  return 1;
}

DWORD SelectorPageMessage(DriverContext* context, PageRecord* page, const SelectorRow& row, ControlRecord* control,
                          UINT message, WPARAM wParam, LPARAM lParam) {
  const WORD id = control->controlId;
  if (id == row.selector && control->setting != nullptr) {
    if (message == WM_INITDIALOG) return FillSelector(context, control);
    if (message != WM_COMMAND || LOWORD(wParam) != id) return 0;
    // Only a new selection applies: the box an apply may show lets the combo's other
    // notifications through, and each of them would apply the pick again.
    return HIWORD(wParam) == CBN_SELCHANGE ? SelectorChosen(context, page, control) : 1;
  }
  if (message != WM_COMMAND || LOWORD(wParam) != id) return 0;
  if (id == row.nameEdit) {
    if (HIWORD(wParam) != EN_KILLFOCUS) return 0;
    ShtApplyControlChange(context, page, control, wParam, lParam);
    ShtRefreshPresetControls(context);
    return 1;
  }
  if (id == row.maintenance) return MaintenanceClicked(context, page, control, wParam, lParam);
  return 0;
}

// --- The preset page 1001 -------------------------------------------------------------------------

// A right click on the list selects the entry under the pointer and offers the list's menu; an
// item whose button is disabled is grey.
void OfferListMenu(DriverContext* context, PageRecord* page, ControlRecord* list, LPARAM lParam) {
  if (list->window == nullptr || !IsWindowEnabled(list->window)) return;
  SendMessageW(list->window, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
  SendMessageW(list->window, WM_LBUTTONUP, 0, lParam);
  HMODULE library = StoLoadResourceDll(context);
  HMENU menu = library != nullptr ? LoadMenuW(library, MAKEINTRESOURCEW(kMenuPresetList)) : nullptr;
  if (menu == nullptr) return;
  if (HMENU popup = GetSubMenu(menu, 0)) {
    if (!Usable(page, kButtonMaintenance, false)) EnableMenuItem(popup, 0, MF_BYPOSITION | MF_GRAYED);
    if (!Usable(page, kButtonChange, false)) EnableMenuItem(popup, 1, MF_BYPOSITION | MF_GRAYED);
    POINT at{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
    ClientToScreen(list->window, &at);
    TrackPopupMenu(popup, TPM_LEFTBUTTON, at.x, at.y, 0, ShtPageWindow(page), nullptr);
  }
  DestroyMenu(menu);
}

// The list's messages are never answered: its own handling goes on.
void IconListMessage(DriverContext* context, PageRecord* page, ControlRecord* list, UINT message, WPARAM wParam,
                     LPARAM lParam) {
  HWND window = ShtPageWindow(page);
  if (window == nullptr) return;
  if (message == WM_COMMAND && LOWORD(wParam) == kMenuChange) PostMessageW(window, WM_COMMAND, kButtonChange, 0);
  if (message == WM_COMMAND && LOWORD(wParam) == kMenuMaintenance) PostMessageW(window, WM_COMMAND, kButtonMaintenance, 0);
  if (message == WM_LBUTTONDBLCLK && Usable(page, kButtonChange, true)) PostMessageW(window, WM_COMMAND, kButtonChange, 0);
  if (message == WM_RBUTTONDOWN) OfferListMenu(context, page, list, lParam);
}

// Button 2003: the sheet of detail pages, with the save buttons the selected preset allows; a
// preset saved there becomes the selected one.
DWORD ChangeClicked(DriverContext* context, PageRecord* page) {
  const LONG before = LstGetListedPresetCount(context);
  if (!LstIsPresetWritableByIndex(context, SelectedPreset(context)))
    CfgAddPendingRefresh(context, kPendingSaveAsNewButton);
  else if (before < kPresetMax)
    CfgAddPendingRefresh(context, kPendingSaveAsNewButton | kPendingSaveButton);
  else
    CfgAddPendingRefresh(context, kPendingSaveButton);
  ControlRecord* list = BaseControlOf(page, kIconList);
  if (list != nullptr && CfgGetOptionValue(context, kSetPresetNo) == kPresetCodeNone)
    ShtRunChangeFollowUp(context, page, list->modelNode, list->command);
  ShtOpenSubDialog(context, kSheetOfDetailPages, kFirstDetailPage, ShtPageWindow(page));
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (work != nullptr && work->dialogConfirmed == 0) StoCheckPresetStamp(context);
  const LONG after = LstGetListedPresetCount(context);
  if (after == before + 1) {
    LstApplyPresetByIndex(context, after - 1);
    SelectPreset(context, after - 1);
    CommitIconList(context);
  }
  if (list != nullptr && list->window != nullptr) InvalidateRect(list->window, nullptr, TRUE);
  return 1;
}

DWORD PresetPageMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam, LPARAM lParam) {
  if (control == nullptr) {
    // The follow-up owed to a control of this page, named by the low word of the mask.
    const DWORD pending = CfgGetPendingRefresh(context);
    if ((pending & kPendingFollowUp) == 0) return 0;
    CfgClearPendingRefresh(context, kPendingFollowUp);
    if (ControlRecord* owed = BaseControlOf(page, LOWORD(pending)))
      ShtRunChangeFollowUp(context, page, owed->modelNode, owed->command);
    return 0;
  }
  const WORD id = control->controlId;
  if (id == kIconList) {
    IconListMessage(context, page, control, message, wParam, lParam);
    return 0;
  }
  if (message != WM_COMMAND || LOWORD(wParam) != id) return 0;
  switch (id) {
    case kButtonMaintenance: return MaintenanceClicked(context, page, control, wParam, lParam);
    case kButtonChange: return ChangeClicked(context, page);
    case kButtonDefault:
      LstApplyPresetByIndex(context, 0);
      // The first preset holds only some settings: the button's rule sets the rest of what the
      // page shows back to the model's defaults.
      ShtRunChangeFollowUp(context, page, control->modelNode, control->command);
      SelectPreset(context, 0);
      CommitIconList(context);
      ShtRefreshPresetControls(context);
      RefreshOpenPage(context, page);
      return 0;
    case kButtonUtility: {
      StoQueryPrintNotification(context, kPrintNotificationCapabilityOnly);
      ShtApplyControlChange(context, page, control, wParam, lParam);
      // The query changes nothing a user sees on this page: the box says what it found.
      const bool offered = CfgGetSettingValue(context, kSetSupportFunc2SelectJobComplete) != 0 ||
                           CfgGetSettingValue(context, kSetSupportFunc2SelectJobErr) != 0;
      BaseShowMessageWithStyle(context, ShtPageWindow(page), offered ? kMsgNotificationsOffered : kMsgNoNotifications,
                             MB_ICONINFORMATION, MB_OK);
      return 1;
    }
    default: return 0;
  }
}

}  // namespace

DWORD DlgPresetDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                          WPARAM wParam, LPARAM lParam, void* privateBuffer) {
  if (context == nullptr || page == nullptr) return 0;
  const WORD pageId = page->pageId;
  const SelectorRow* row = RowOfPage(pageId);
  if (message == kMsgFocusRequest) {
    if (row != nullptr) Focus(page, row->nameEdit);
    if (pageId == kPageSavePreset) Focus(page, kEditSaveName);
    return row != nullptr || pageId == kPageSavePreset ? 1 : 0;
  }
  if (pageId == kPageMaintenance)
    return DlgPresetMaintenanceHook(context, page, control, message, wParam, lParam, privateBuffer);
  if (pageId == kPagePreset) return PresetPageMessage(context, page, control, message, wParam, lParam);
  if (pageId == kPageSavePreset) return SaveDialogMessage(context, page, control, message, wParam);
  if (row != nullptr && control != nullptr) return SelectorPageMessage(context, page, *row, control, message, wParam, lParam);
  return 0;
}

DWORD DlgPresetEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void*) {
  if (event == kEventControlState) return DecideMaintenanceButton(context, args);
  return 0;
}
