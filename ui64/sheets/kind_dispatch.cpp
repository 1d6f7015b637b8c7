// The kind table and the dispatch of control work to the handlers of a control's kind.
#include "sheets/kind_dispatch.h"

#include <commctrl.h>

#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/kinds_buttons.h"
#include "sheets/kinds_edits.h"
#include "sheets/kinds_lists.h"
#include "sheets/kinds_tab_tree.h"
#include "sheets/kinds_text.h"
#include "sheets/sheet_commit.h"

namespace {

// Control work is routed by kind number: a lookup in the active kind table yields a row of
// handlers, and each entry point calls the one slot that fits, taking a missing row or an empty
// slot as nothing done. Initialisation, display, commands and routed messages are offered to the
// feature modules first, whose answer can stand in for the kind's own handler. Commands and most
// routed messages end with a paint request posted to the page when the result is non-zero. The
// active kind table and the item-size rows are shared state of the file, so replacing one affects
// every later lookup.
constexpr WORD kKindSlider = 84;
constexpr WORD kPresetIconList = 2001;

// The 34 kinds in their stored order (the lookup is linear, so the order only decides speed). The
// list, combo, edit, spinner, slider and track-bar handlers fill their slots as those kinds are
// built. The tree's message slot is empty on purpose: it answers no message. The owner-drawn
// list, the check list and the preset tiles show their value on every refresh too, so that a
// value another control or a rule wrote is selected at once, not only at the next fill.
constexpr ControlKind kKinds[] = {
    {1, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {2, ShtStepOptionValue, nullptr, ShtShowIllustrationValue, nullptr, nullptr, ShtControlSubclassProc},
    {3, ShtStepOptionValue, nullptr, ShtShowPictureValue, nullptr, nullptr, ShtControlSubclassProc},
    {4, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {5, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {6, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {21, nullptr, ShtInitPushButton, ShtShowValueText, ShtOnButtonClicked, ShtDrawButton, ShtButtonWindowProc},
    {24, nullptr, ShtInitTextPairButton, ShtShowValueText, ShtOnButtonClicked, ShtDrawButton, ShtButtonWindowProc},
    {22, ShtStepCheck, nullptr, ShtShowCheckValue, ShtOnCheckChanged, nullptr, ShtControlSubclassProc},
    {41, ShtStepRadio, nullptr, ShtShowRadioValue, ShtOnRadioChanged, nullptr, ShtControlSubclassProc},
    {42, nullptr, ShtFillListFromOptions, ShtShowListValue, ShtOnListSelectionChanged, nullptr, ShtControlSubclassProc},
    {43, nullptr, ShtFillComboFromOptions, ShtShowComboValue, ShtOnComboSelectionChanged, nullptr, ShtControlSubclassProc},
    {44, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {45, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {46, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {47, nullptr, ShtFillOwnerDrawList, ShtShowListValue, ShtOnListSelectionChanged, ShtDrawListItem, ShtControlSubclassProc},
    {48, nullptr, ShtFillComboFromOptions, ShtShowOwnerDrawComboValue, ShtOnComboSelectionChanged, ShtDrawComboItem,
     ShtControlSubclassProc},
    {49, nullptr, ShtFillOwnerDrawList, ShtShowListValue, ShtOnListSelectionChanged, ShtOnCheckListMessage,
     ShtControlSubclassProc},
    {50, nullptr, ShtFillPresetIconList, ShtShowListValue, ShtOnPresetIconListChanged, ShtDrawPresetIconItem,
     ShtControlSubclassProc},
    {61, nullptr, ShtInitTextEdit, ShtShowTextEditValue, ShtOnTextEditChanged, nullptr, ShtControlSubclassProc},
    {62, nullptr, ShtInitTextEdit, ShtShowTextEditValue, ShtOnTextEditChanged, nullptr, ShtControlSubclassProc},
    {63, nullptr, ShtInitNumericEdit, ShtShowNumericEditValue, ShtOnNumericEditChanged, ShtOnNumericEditKillFocus,
     ShtControlSubclassProc},
    {23, nullptr, ShtInitSpinner, ShtShowSpinnerValue, nullptr, ShtOnSpinnerScroll, ShtControlSubclassProc},
    {64, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {65, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {81, nullptr, ShtInitSpinner, ShtShowSpinnerValue, nullptr, ShtOnSpinnerScroll, ShtControlSubclassProc},
    {82, nullptr, ShtInitSlider, ShtShowSliderValue, nullptr, ShtOnSliderMessage, ShtControlSubclassProc},
    {83, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {84, nullptr, ShtInitSlider, ShtShowFlatSliderValue, nullptr, ShtOnSliderMessage, ShtControlSubclassProc},
    {85, nullptr, ShtInitTrackBar, ShtShowTrackBarValue, nullptr, ShtOnTrackBarScroll, ShtControlSubclassProc},
    {101, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {102, nullptr, nullptr, ShtShowValueText, nullptr, nullptr, ShtControlSubclassProc},
    {104, nullptr, ShtFillTabControl, nullptr, nullptr, ShtOnTabNotify, ShtControlSubclassProc},
    {105, nullptr, ShtFillSettingsTree, nullptr, nullptr, nullptr, ShtControlSubclassProc},
};
// Adding or dropping a row needs this count changed in the same edit. The lookup itself does not
// depend on it, because it takes the length from the span.
static_assert(std::size(kKinds) == 34);

std::span<const ControlKind> g_kinds = kKinds;
// Null selects the table of CfgGetControlSizeTable, which is asked for again on each lookup.
const ControlSizeRow* g_sizeRows = nullptr;

// The request is posted, not sent, so the handler that caused it returns before the page reacts.
// The page window is kept as an integer in a runtime slot, and 0 there means there is no window to
// tell.
void PostPaint(PageRecord* page) {
  if (page != nullptr && page->runtime[kPageRuntimeWindow] != 0)
    PostMessageW(reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]), WM_PAINT, 0, 0);
}

}  // namespace

// The first row with the number wins, and a number without a row gives null: 102 and 104 have
// rows, 103 has none. Callers have to test for null before they touch a slot.
const ControlKind* ShtFindControlKind(DWORD kind) {
  for (const ControlKind& row : g_kinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

void ShtSetControlKindTable(std::span<const ControlKind> kinds) {
  g_kinds = kinds.empty() ? std::span<const ControlKind>(kKinds) : kinds;
}

void ShtSetControlSizeTable(const ControlSizeRow* rows) { g_sizeRows = rows; }

LONG_PTR ShtInitControl(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr) return 0;
  // Only the answer 1 hands the control over. It then gets neither the kind's window procedure nor
  // its init handler; any other answer falls through to both.
  if (ShtRunModuleUiHandlers(context, page, control, WM_INITDIALOG, 0, 0) == 1) return 0;
  const ControlKind* kind = ShtFindControlKind(control->kind);
  if (kind == nullptr) return 0;
  // A filled previousProc marks a window that was subclassed before. Swapping a second time would
  // record the kind's own procedure as the previous one and lose the window's original procedure.
  if (kind->windowProc != nullptr && control->previousProc == nullptr && control->window != nullptr) {
    // The record is the window's user data before the procedure changes, so that the subclass
    // finds it from the first message on.
    SetWindowLongPtrW(control->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    // SetWindowLongPtrW returns the procedure it replaces, and this field is where it is kept.
    control->previousProc = reinterpret_cast<void*>(
        SetWindowLongPtrW(control->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kind->windowProc)));
  }
  // The init handler runs on every call that gets here, also when the window was subclassed by an
  // earlier one.
  return kind->init != nullptr ? kind->init(context, page, control) : 0;
}

DWORD ShtShowControlValue(DriverContext* context, PageRecord* page, ControlRecord* control) {
  if (control == nullptr) return 0;
  // WM_PAINT serves here as the code for "show your value" and carries no parameters. A module
  // that answers 1 has shown the value itself, so the kind's handler must not overwrite it.
  if (ShtRunModuleUiHandlers(context, page, control, WM_PAINT, 0, 0) == 1) return 1;
  const ControlKind* kind = ShtFindControlKind(control->kind);
  return kind != nullptr && kind->show != nullptr ? kind->show(context, page, control) : 0;
}

DWORD ShtApplyControlChange(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM changeCode,
                           LPARAM data) {
  if (control == nullptr) return 0;
  const ControlKind* kind = ShtFindControlKind(control->kind);
  // Kinds such as 23, 81, 82, 84 and 85 have no changed handler and fill the message slot instead.
  // For them the result is 0, which also skips the N-up step below.
  const DWORD result =
      kind != nullptr && kind->changed != nullptr ? kind->changed(context, page, control, changeCode, data) : 0;
  // The N-up kind and its layout are two controls of one choice: the layout follows the kind
  // picked, also one picked before N-up was turned on.
  if (result != 0 && control->setting != nullptr &&
      (control->setting->id == kSetNUPPOSTKind || control->setting->id == kSetFuncSelectNup))
    ShtKeepNupLayoutWithKind(context);
  return result;
}

DWORD ShtDispatchControlMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                               WPARAM wParam, LPARAM lParam) {
  if (control == nullptr) return 0;
  // Kinds 82 and 84 share one message handler, so the press is stopped here, by kind, before the
  // handler is reached; kind 82 still receives it. The 0 reports the press as not handled.
  if (message == WM_LBUTTONDOWN && control->kind == kKindSlider) return 0;
  const ControlKind* kind = ShtFindControlKind(control->kind);
  return kind != nullptr && kind->message != nullptr ? kind->message(context, page, control, message, wParam, lParam)
                                                     : 0;
}

DWORD ShtNotifyControlCommand(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM wParam,
                             LPARAM lParam) {
  if (control == nullptr) return 0;
  // Any non-zero answer ends the matter here, unlike initialisation and display, which look for
  // exactly 1.
  DWORD result = ShtRunModuleUiHandlers(context, page, control, WM_COMMAND, wParam, lParam);
  // The low word of a WM_COMMAND wParam is the control id and the high word the notification code:
  // 0x000103E8 is code 1 from control 1000. The whole wParam is passed on, so the changed handler
  // can still read the code.
  if (result == 0 && LOWORD(wParam) == control->controlId)
    result = ShtApplyControlChange(context, page, control, wParam, lParam);
  if (result != 0) PostPaint(page);
  return result;
}

DWORD ShtRouteControlMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                            WPARAM wParam, LPARAM lParam) {
  if (control == nullptr) return 0;
  // This test comes before the modules are asked, so they do not see the press either.
  if (message == WM_RBUTTONDOWN && control->controlId == kPresetIconList) return 0;
  // Only the low two bits count, and they must be exactly 1: states 1 and 5 stop here, while 2 and
  // 3 go on.
  if ((control->state & 3) == 1) return 0;
  DWORD result = ShtRunModuleUiHandlers(context, page, control, message, wParam, lParam);
  if (result == 0) result = ShtDispatchControlMessage(context, page, control, message, wParam, lParam);
  // The excluded messages arrive as part of painting, and a non-zero result is their ordinary
  // answer. Posting a paint request for each could start the next round of painting over and over.
  if (result != 0 && message != WM_DRAWITEM && message != WM_CTLCOLORLISTBOX && message != WM_CTLCOLORSCROLLBAR)
    PostPaint(page);
  return result;
}

LONG_PTR ShtSelectComboItemByData(DriverContext* context, PageRecord* page, DWORD controlId, LPARAM value) {
  // The lookup hands out a const record, but the handlers take a mutable one, hence the cast.
  auto* control = const_cast<ControlRecord*>(CfgFindControlById(context, page, controlId));
  if (control == nullptr || control->window == nullptr) return 0;
  const LONG_PTR count = SendMessageW(control->window, CB_GETCOUNT, 0, 0);
  for (LONG_PTR i = 0; i < count; ++i) {
    if (SendMessageW(control->window, CB_GETITEMDATA, WPARAM(i), 0) != value) continue;
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the change has to be applied by hand
    // on the next line.
    SendMessageW(control->window, CB_SETCURSEL, WPARAM(i), 0);
    // The code 0x10000 has 1 in its high word, which is the value of CBN_SELCHANGE, and 0 where a
    // real command carries the control id.
    return ShtApplyControlChange(context, page, control, kChangeBySelection, 0);
  }
  return count;
}

const void* ShtGetControlExtraBlock(const ControlRecord* control, WORD blockType) {
  if (control == nullptr || control->extraBlock == nullptr) return nullptr;
  // An extra block starts with a WORD that names its type. Callers cast the returned pointer to
  // the matching structure, so this comparison is what makes the cast valid.
  return *static_cast<const WORD*>(control->extraBlock) == blockType ? control->extraBlock : nullptr;
}

const ControlSizeRow* ShtFindControlItemSize(DWORD controlId) {
  const ControlSizeRow* row = g_sizeRows != nullptr ? g_sizeRows : CfgGetControlSizeTable();
  // Id 0 is refused up front because it marks the end of the table and can never be a match.
  if (row == nullptr || controlId == 0) return nullptr;
  for (; row->controlId != 0; ++row)
    if (row->controlId == controlId) return row;
  return nullptr;
}

void ShtFillSolidRect(HDC dc, const RECT* rect, COLORREF color) {
  if (dc == nullptr || rect == nullptr) return;
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // Rectangle leaves out the right and bottom edges: a rectangle from 0,0 to 10,10 covers pixels 0
  // to 9 each way. The pen has the fill colour, so the border does not show.
  Rectangle(dc, rect->left, rect->top, rect->right, rect->bottom);
  // The old objects go back first, because a pen or brush must not be deleted while it is selected
  // into a DC.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

DWORD ShtStepOptionValue(DriverContext* context, PageRecord* /*page*/, ControlRecord* control, UINT /*message*/,
                        WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (control == nullptr || control->modelNode == nullptr) return 0;
  const auto* node = static_cast<const DescriptionItemNode*>(control->modelNode);
  ContextSettingItem* item = ShtGetControlSettingItem(context, control);
  if (item == nullptr) return 0;
  const DWORD current = DWORD(CfgReadOptionValue(context, item));
  const void* at = nullptr;
  for (const void* entry = MdlNextPickOption(node, nullptr); entry != nullptr; entry = MdlNextPickOption(node, entry))
    if (MdlGetValueCode(entry) == current) {
      at = entry;
      break;
    }
  // A stored value that is not among the node's options gives no starting point, so nothing is
  // written.
  if (at == nullptr) return 0;
  auto offered = [&](const void* entry) {
    const DWORD code = MdlGetValueCode(entry);
    // Code 0 and values the model disables at present are passed over, not treated as the end of
    // the list.
    return code != 0 && MdlIsValueDisabled(node, code, context) == 0;
  };
  // From the entry after the current one to the end, then from the first: the second sweep may
  // come back to the current entry itself.
  for (const void* entry = MdlNextPickOption(node, at); entry != nullptr; entry = MdlNextPickOption(node, entry))
    if (offered(entry)) return CfgWriteOptionValue(context, item, MdlGetValueCode(entry)) != 0 ? 1 : 0;
  // With options 1, 2 and 3, current value 2 and 3 disabled, the first sweep finds nothing and
  // this one stores 1.
  for (const void* entry = MdlNextPickOption(node, nullptr); entry != nullptr; entry = MdlNextPickOption(node, entry)) {
    if (offered(entry)) return CfgWriteOptionValue(context, item, MdlGetValueCode(entry)) != 0 ? 1 : 0;
    // Entries behind the current one were already tried in the first sweep. If the current entry
    // is the only one on offer, it is written again and counts as stored.
    if (entry == at) break;
  }
  return 0;
}
