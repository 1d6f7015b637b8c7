// The change road of the property pages: alerts, answers, follow-ups and UI commands.
#include "sheets/value_change.h"

#include <prsht.h>

#include <algorithm>

#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/module_undo.h"
#include "core/output_paper.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "lists/preset_files.h"
#include "model/model_eval.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/dialog_services.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_proc.h"
#include "sheets/page_records.h"
#include "sheets/page_refresh.h"
#include "sheets/subdialogs.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "store/paths.h"

namespace {

constexpr WORD kKindNumericEdit = 63;
constexpr WORD kFirstPresetCode = 119;
constexpr WORD kPresetIconList = 2001;
constexpr UINT kMsgRefusedAlert = WM_APP + 7;
constexpr DWORD kSubDialogModal = 4, kSubDialogCancelled = 2;
constexpr DWORD kCaptionChars = 260, kPrinterCaptionChars = 259;
constexpr DWORD kPendingRefreshCommand = 0x10000000;


const DescriptionItemNode* AsNode(const void* node) { return static_cast<const DescriptionItemNode*>(node); }

// The alert list of the node's rule, or null.
const AlertEntry* AlertListOf(const void* node) {
  const ItemRule* rule = MdlGetNodeRule(AsNode(node));
  if (rule == nullptr) return nullptr;
  return reinterpret_cast<const AlertEntry*>(MdlAddress(MdlReadRecord<ItemRule>(rule).alerts));
}

WORD PresetCode(DriverContext* context) { return WORD(CfgGetOptionValue(context, kSetPresetNo)); }

// When the rules moved the preset number, the preset it names is applied and the page's preset
// list shows it.
void FollowPreset(DriverContext* context, PageRecord* page, WORD before) {
  const WORD now = PresetCode(context);
  if (now == before) return;
  const SHORT index = SHORT(WORD(now - kFirstPresetCode));
  ShtApplyPresetByIndex(context, index);
  CfgSetOptionValue(context, kSetPresetNo, WORD(index + kFirstPresetCode));
  const ControlRecord* list = page != nullptr ? CfgFindControlById(context, page, kPresetIconList) : nullptr;
  if (list == nullptr) return;
  if (list->window != nullptr) SendMessageW(list->window, LB_SETCURSEL, WPARAM(index), 0);
  ShtRefreshPage(context, page, 1);
}

// The stored and overlay print methods keep their value whatever their own messages answer.
bool IsPrintMethodException(DriverContext* context, const AlertEntry& entry) {
  const MessageEntry* record = CfgFindMessageByNumber(context, entry.message);
  if (record == nullptr) return false;
  const ULONG_PTR method = CfgGetOptionValue(context, kSetPrnMethod);
  return (method == 56 && (record->textId == 10011 || record->textId == 10012)) ||
         (method == 13360 && record->textId == 12061);
}

void SendEvent(DriverContext* context, DWORD event, ULONG_PTR first, ULONG_PTR second) {
  ULONG_PTR args[3] = {first, second, 0};
  CfgSendModuleEvent(context, event, args);
}

DWORD FinishAlert(DriverContext* context, PageRecord* page, ControlRecord* control, const void* node,
                  const AlertEntry* entry, DWORD answer, bool restore, ULONG_PTR old, WORD presetBefore);

// After an answer, the node's later alerts whose conditions now hold are shown in turn: an answer
// may take a value that brings another conflict with it (Yes to transparency from the manual feed
// tray, while stapling is on), and that one is told and answered too. Only later entries are
// looked at, so no box is shown twice for one change.
void ShowFollowingAlert(DriverContext* context, PageRecord* page, ControlRecord* control, const void* node,
                        const AlertEntry* entry, bool restore, ULONG_PTR old) {
  const auto* rest = reinterpret_cast<const AlertEntry*>(MdlAddress(MdlReadRecord<AlertEntry>(entry).next));
  const AlertEntry* next = MdlFindHoldingAlert(rest, context);
  if (next == nullptr) return;
  const WORD presetBefore = PresetCode(context);
  const int answer = ShtShowAlertMessage(context, next, ShtPageWindow(page));
  FinishAlert(context, page, control, node, next, DWORD(answer), restore, old, presetBefore);
}

// Steps after the answer: accepted keeps the value, refused restores it (when `restore`) and tells
// the modules. 1 when refused.
DWORD FinishAlert(DriverContext* context, PageRecord* page, ControlRecord* control, const void* node,
                  const AlertEntry* entry, DWORD answer, bool restore, ULONG_PTR old, WORD presetBefore) {
  const AlertEntry e = MdlReadRecord<AlertEntry>(entry);
  if (IsPrintMethodException(context, e)) {
    ShtApplyAlertAnswer(AsNode(node), entry, answer, context);
    return 0;
  }
  const bool accepted = (e.buttons == MB_OKCANCEL && answer == IDOK) ||
                        (e.buttons == MB_OK && e.icon == MB_ICONINFORMATION);
  if (accepted) {
    ShtApplyAlertAnswer(AsNode(node), entry, answer, context);
    FollowPreset(context, page, presetBefore);
    ShowFollowingAlert(context, page, control, node, entry, restore, old);
    return 0;
  }
  if (restore && control != nullptr) {
    ShtSetControlSettingValue(context, control, old);
    // Shown before the answer's branch may move the focus away: the control must not leave with
    // the refused value still on it.
    if (page != nullptr && control->window != nullptr) ShtShowControlValue(context, page, control);
  }
  ShtApplyAlertAnswer(AsNode(node), entry, answer, context);
  SendEvent(context, kEventValueRefused, reinterpret_cast<ULONG_PTR>(page), reinterpret_cast<ULONG_PTR>(control));
  FollowPreset(context, page, presetBefore);
  ShtRunModuleUiHandlers(context, page, control, kMsgRefusedAlert, e.message, 0);
  // Once the old value is back, the change is gone and nothing more is asked of it.
  if (!restore || control == nullptr || ShtGetControlSettingValue(context, control) != old)
    ShowFollowingAlert(context, page, control, node, entry, restore, old);
  return 1;
}

// Opens the page the rules named, with the guard set for `node`; a cancelled sub-dialog leaves
// the calling page refreshed.
void OpenNamedPage(DriverContext* context, PageRecord* page, const void* node, DWORD pageId) {
  PageChangeState& state = BaseGetWorkArea(context)->pageChanges;
  state.followUpPending = 1;
  state.followUpNode = node;
  if (ShtOpenSubDialog(context, kSubDialogModal, pageId, ShtPageWindow(page)) == LONG_PTR(kSubDialogCancelled))
    ShtRefreshPage(context, page, 1);
}

}  // namespace

int ShtShowAlertMessage(DriverContext* context, const AlertEntry* entry, HWND owner) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || entry == nullptr) return 0;
  const AlertEntry e = MdlReadRecord<AlertEntry>(entry);
  const MessageEntry* record = CfgFindMessageByNumber(context, e.message);
  if (record == nullptr) return 0;
  WCHAR caption[kCaptionChars + 1] = {};
  if (record->captionId != 0) {
    StoLoadResourceString(context, record->captionId, caption, kCaptionChars, TRUE);
  } else if (const WCHAR* printer = StoGetSettingsSectionCached(context)) {
    for (DWORD i = 0; i < kPrinterCaptionChars && printer[i] != 0; ++i) caption[i] = printer[i];
  }
  work->scratch[0] = 0;
  StoLoadResourceString(context, record->textId, work->scratch, kScratchTextChars, TRUE);
  if (owner != nullptr) PostMessageW(owner, WM_PAINT, 0, 0);
  return MessageBoxW(owner, work->scratch, caption, UINT(WORD(e.buttons)) | UINT(WORD(e.icon)));
}

DWORD ShtCommitControlValue(DriverContext* context, PageRecord* page, ControlRecord* control, ULONG_PTR value,
                           DWORD storing) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || page == nullptr || control == nullptr) return 0;
  ShtRemoveHoverTip(context, page);
  ULONG_PTR old = 0;
  if (storing != 0) {
    old = ShtGetControlSettingValue(context, control);
    ShtSetControlSettingValue(context, control, value);
  }
  const void* node = control->modelNode;
  if (node == nullptr) return 0;
  const WORD presetBefore = PresetCode(context);

  // While Apply runs, the evaluation must leave the items' marks as they were.
  ItemTableSnapshot* saved = BaseGetWorkArea(work)->pageEngine.applying != 0 ? CfgSaveItemTableState(context) : nullptr;
  const LONG active = LONG(MdlFindActiveAlert(AsNode(node), context));
  if (saved != nullptr) CfgRestoreItemTableState(context, saved);

  if (active <= 0) {
    ShtRunChangeFollowUp(context, page, node, control->command);
    FollowPreset(context, page, presetBefore);
    return 0;
  }
  const AlertEntry* entry = MdlFindHoldingAlert(AlertListOf(node), context);
  if (entry == nullptr) return 0;

  if (control->kind == kKindNumericEdit && ShtPageWindow(page) != nullptr) {
    // The edit's own focus handling comes first: the box waits for the page's WM_APP+1, which
    // carries a token of ours, never an address.
    PageChangeState& state = BaseGetWorkArea(work)->pageChanges;
    state.alertToken = state.alertToken + 1 != 0 ? state.alertToken + 1 : 1;
    state.alertPending = 1;
    state.alertEntry = entry;
    state.alertNode = node;
    state.alertOldValue = storing != 0 ? old : value;
    state.alertPageId = page->pageId;
    state.alertControlId = control->controlId;
    PostMessageW(ShtPageWindow(page), kMsgDeferredAlert, control->controlId, LPARAM(state.alertToken));
    return 0;
  }
  const int answer = ShtShowAlertMessage(context, entry, ShtPageWindow(page));
  return FinishAlert(context, page, control, node, entry, DWORD(answer), storing != 0, old, presetBefore);
}

DWORD ShtStoreAndCommitControlValue(DriverContext* context, PageRecord* page, ControlRecord* control, ULONG_PTR value) {
  return ShtCommitControlValue(context, page, control, value, 1);
}

void ShtShowDeferredAlert(DriverContext* context, PageRecord* page, DWORD controlId, LPARAM token) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || page == nullptr) return;
  PageChangeState& state = BaseGetWorkArea(work)->pageChanges;
  if (state.alertPending == 0 || LPARAM(state.alertToken) != token || state.alertPageId != page->pageId ||
      state.alertControlId != WORD(controlId))
    return;
  ControlRecord* control = nullptr;
  for (WORD i = 0; i < page->controlCount && control == nullptr; ++i)
    if (page->controls[i].controlId == WORD(controlId)) control = &page->controls[i];
  state.alertPending = 0;
  if (control == nullptr) return;
  const auto* entry = static_cast<const AlertEntry*>(state.alertEntry);
  const void* node = state.alertNode;
  const ULONG_PTR old = state.alertOldValue;
  const WORD presetBefore = PresetCode(context);
  const int answer = ShtShowAlertMessage(context, entry, ShtPageWindow(page));
  if (control->window != nullptr) SetFocus(control->window);
  // The edit's own focus handling would take the text it still shows as typed again and ask once
  // more, for good, whenever the answer moves the focus on.
  control->runtimeFlags |= kControlRuntimeFinishingAlert;
  FinishAlert(context, page, control, node, entry, DWORD(answer), true, old, presetBefore);
  control->runtimeFlags &= ~kControlRuntimeFinishingAlert;
  ShtRefreshPage(context, page, 0);
}

BOOL ShtIsDeferredAlertPending(DriverContext* context, const PageRecord* page) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || BaseGetWorkArea(work)->pageChanges.alertPending == 0) return FALSE;
  if (page == nullptr) return TRUE;
  if (BaseGetWorkArea(work)->pageChanges.alertPageId != page->pageId || ShtPageWindow(page) == nullptr) return FALSE;
  // A record whose message never arrives (its window went) must not hold a closing button for good.
  MSG queued;
  return PeekMessageW(&queued, ShtPageWindow(page), kMsgDeferredAlert, kMsgDeferredAlert, PM_NOREMOVE);
}

void ShtSetControlPainting(DriverContext* context, DWORD painting) {
  if (BaseWorkArea* work = BaseGetWorkArea(context)) work->pageChanges.painting = painting != 0 ? 1 : 0;
}

DWORD ShtRunChangeFollowUp(DriverContext* context, PageRecord* page, const void* node, LONG command) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || node == nullptr) return 0;
  const PageChangeState& state = BaseGetWorkArea(work)->pageChanges;
  if (state.followUpPending != 0 && state.followUpNode == node) return 0;
  SendEvent(context, kEventChangeFollowUp, reinterpret_cast<ULONG_PTR>(page), reinterpret_cast<ULONG_PTR>(node));
  const DWORD pageId = MdlRunItemTransact(AsNode(node), context) & 0xFFFF;
  ShtRunCommand(context, WORD(command));
  // A paint must not open a window: the rules ran, the page they name is left alone.
  if (pageId == 0 || page == nullptr || state.painting != 0) return 0;
  OpenNamedPage(context, page, node, pageId);
  return 1;
}

DWORD ShtCheckNodeConstraints(DriverContext* context, PageRecord* page, const void* node) {
  if (CfgGetWorkArea(context) == nullptr || node == nullptr) return 0;
  if (LONG(MdlFindActiveAlert(AsNode(node), context)) <= 0) return 0;
  const AlertEntry* entry = MdlFindHoldingAlert(AlertListOf(node), context);
  if (entry == nullptr) return 0;
  const int answer = ShtShowAlertMessage(context, entry, ShtPageWindow(page));
  const DWORD pageId = ShtApplyAlertAnswer(AsNode(node), entry, DWORD(answer), context) & 0xFFFF;
  if (pageId != 0 && page != nullptr) OpenNamedPage(context, page, node, pageId);
  return DWORD(answer);
}

void ShtResetFollowUpGuard(DriverContext* context, UINT message, WPARAM wParam, LPARAM lParam, DWORD force) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  bool clear = force != 0;
  if (message == WM_NOTIFY && lParam != 0) {
    const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
    clear = clear || code == UINT(PSN_APPLY) || code == UINT(PSN_RESET);
  } else if (message == WM_COMMAND) {
    const WORD id = LOWORD(wParam);
    clear = clear || id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO || id == IDCLOSE;
  }
  if (!clear) return;
  BaseGetWorkArea(work)->pageChanges.followUpPending = 0;
  BaseGetWorkArea(work)->pageChanges.followUpNode = nullptr;
}

void ShtRunCommand(DriverContext* context, WORD command) {
  if (context == nullptr) return;
  switch (command) {
    case 1:
    case 3:
    case 4:
      CfgUpdatePaperDependents(context, command);
      break;
    case 2:
      CfgAddPendingRefresh(context, kPendingRefreshCommand);
      break;
    default:
      CfgSendModuleCommand(context, command);
      break;
  }
}
