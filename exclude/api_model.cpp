// What the printer's model offers, as the interface asks it: items, values, controls and pages of
// the context's page table, alerts, and the classification of the resolution setting.
#include "api_services.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "model/computed_items.h"
#include "model/model_eval.h"
#include "model/model_parse.h"
#include "model/model_query.h"

namespace {

// Page kinds whose bound nodes stand for a setting: document pages and user dialogs.
constexpr DWORD kPageKindDocument = 0x1;
constexpr DWORD kPageKindUserDialog = 0x20;

WORD SymbolOf(const DescriptionItemNode* node) { return MdlReadRecord<DescriptionItemNode>(node).symbol; }

// A node has a control on `page` (every page when null) and the whole item is not disabled.
bool IsNodeShown(DriverContext* context, const PageRecord* page, const DescriptionItemNode* node) {
  if (node == nullptr) return false;
  if (CfgFindControlByNumber(context, page, SymbolOf(node)) == nullptr) return false;
  return MdlIsValueDisabled(node, 0, context) == 0;
}

}  // namespace

// The control bound to the setting's dialog row takes precedence, and its own symbol selects the
// node. If any step fails (no row, page or control, an unsuitable or disabled page, no node for
// the symbol), the lookup falls back to the node of the setting id itself.
const DescriptionItemNode* ApiFindDisplayedItemNode(DWORD settingId, DriverContext* context) {
  if (context == nullptr) return nullptr;
  if (const SettingControlRow* row = CfgFindSettingDialogControl(settingId)) {
    const PageRecord* page = CfgFindPageById(context, row->pageId);
    const ControlRecord* control = page ? CfgFindControlById(context, page, row->controlId) : nullptr;
    if (control != nullptr && (page->kindBits & (kPageKindDocument | kPageKindUserDialog)) != 0 &&
        !MdlIsSettingDisabledByRules(context, page->nameNumber)) {
      if (const DescriptionItemNode* node = MdlFindItemNodeBySymbol(control->nameNumber, context)) return node;
    }
  }
  return MdlFindItemNode(settingId, context);
}

// The flags add checks to the basic one that the item is defined and has a node: bit 0 rejects a
// disabled value, bit 1 a restricted one. Flags 3 applies both, and flags 0 never looks at the
// value.
BOOL ApiIsItemAvailable(DriverContext* context, DWORD settingId, DWORD value, DWORD flags) {
  if (!MdlIsItemDefined(context, 0, settingId)) return FALSE;
  const DescriptionItemNode* node = ApiFindDisplayedItemNode(settingId, context);
  if (node == nullptr) return FALSE;
  if ((flags & 1) && MdlIsValueDisabled(node, value, context)) return FALSE;
  if ((flags & 2) && MdlIsValueRestricted(node, value, context)) return FALSE;
  return TRUE;
}

// The node comes straight from the setting id, without the dialog row that
// ApiFindDisplayedItemNode tries first, so the two can work on different nodes.
BOOL ApiIsSettingShown(DriverContext* context, DWORD settingId) {
  return IsNodeShown(context, nullptr, MdlFindItemNode(settingId, context)) ? TRUE : FALSE;
}

BOOL ApiIsSettingOnPage(DriverContext* context, DWORD settingId, DWORD dialogId) {
  const PageRecord* page = CfgFindPageById(context, dialogId);
  // An unknown dialog must be turned away here: IsNodeShown takes a null page as every page and
  // could answer true for a control on another one.
  if (page == nullptr) return FALSE;
  return IsNodeShown(context, page, MdlFindItemNode(settingId, context)) ? TRUE : FALSE;
}

BOOL ApiIsControlAvailable(DriverContext* context, DWORD dialogId, DWORD controlId, DWORD flags) {
  const PageRecord* page = CfgFindPageById(context, dialogId);
  const ControlRecord* control = page ? CfgFindControlById(context, page, controlId) : nullptr;
  // The control found by its id must also be found by its number on the same page before the rules
  // are asked about that number.
  if (control == nullptr || CfgFindControlByNumber(context, page, control->nameNumber) == nullptr) return FALSE;
  // Only a positive rule result counts as disabled or restricted; zero and negative results leave
  // the control available. This differs from the item checks above, where any non-zero result
  // counts.
  if ((flags & 1) && MdlIsRuleValueDisabled(control->nameNumber, 0, context) > 0) return FALSE;
  if (flags & 2) return MdlIsRuleValueRestricted(control->nameNumber, 0, context) > 0 ? FALSE : TRUE;
  return TRUE;
}

// Translates a code into the model's value id by walking the pick-one list and comparing each
// entry's value-name record. The first match wins, and its id is cut to 16 bits. 0 stands for no
// match, as it does for a missing node, another item type or an empty list.
WORD ApiFindValueByCode(DriverContext* context, DWORD settingId, DWORD code) {
  const DescriptionItemNode* node = MdlFindItemNode(settingId, context);
  if (node == nullptr) return 0;
  const auto n = MdlReadRecord<DescriptionItemNode>(node);
  if (n.type != kMdlTypePickOne || n.values == 0) return 0;
  for (const void* entry = MdlAddress(n.values); entry != nullptr; entry = MdlNextValue(entry)) {
    const DWORD valueId = MdlGetValueCode(entry);
    const ValueNameRecord* record = CfgFindValueNameById(settingId, valueId);
    if (record == nullptr) return 0;
    if (DWORD(record->value) == code) return WORD(valueId);
  }
  return 0;
}

BOOL ApiTestAlertMessage(DriverContext* context, DWORD settingId, DWORD messageStringId, ULONG_PTR trialValue,
                         DWORD mode) {
  ContextSettingItem* item = nullptr;
  // The current value has to be read before the trial value overwrites it, as it is what gets
  // written back after a match. The same call yields the item that the writes need.
  const ULONG_PTR remembered = CfgGetSettingValue(context, settingId, &item);
  if (item == nullptr) return FALSE;
  if (mode == 1) CfgWriteSettingValue(context, item, trialValue);
  const DescriptionItemNode* node = MdlFindItemNode(settingId, context);
  // The alert lookup is given only the node and the context, no value, so in mode 1 the trial
  // value must already be stored in the context. In other modes the alert is judged on the value
  // already there. An alert of 0 means none is active.
  const DWORD alert = node ? MdlFindActiveAlert(node, context) : 0;
  const MessageEntry* message = alert ? CfgFindMessageByNumber(context, MdlAlertMessage(alert)) : nullptr;
  if (message != nullptr && message->textId == messageStringId) {
    if (mode == 1) CfgWriteSettingValue(context, item, remembered);
    return TRUE;
  }
  return FALSE;
}

BOOL ApiIsTerminalServerSession(DriverContext* context) { return CfgGetSettingValue(context, kSetTse) != 0 ? TRUE : FALSE; }  // xdmTSE

// Answers 0 for a pick-one list that has values, 1 for a numeric item without listed values whose
// current setting is non-zero, and -1 for everything else, including a missing node.
LONG ApiGetResolutionRuleKind(DriverContext* context) {
  const DescriptionItemNode* node = ApiFindDisplayedItemNode(kSetDstResolutionW, context);
  if (node == nullptr) return -1;
  const auto n = MdlReadRecord<DescriptionItemNode>(node);
  const DWORD type = MdlGetItemType(kSetDstResolutionW, context);
  const LONG count = MdlGetItemValueCount(kSetDstResolutionW, context);
  if (type == kMdlTypePickOne && count > 0 && n.values != 0) return 0;
  // Only the low 16 bits of the setting count: 600 gives 1, while 0x10000 has a zero low word and
  // gives -1.
  if (type == kMdlTypeNumeric && count <= 0 && (CfgGetSettingValue(context, kSetDstResolutionW) & 0xFFFF) != 0) return 1;
  return -1;
}

// Without a dialog row, page or control nothing changes. Once the control is found its node is
// always replaced, so a symbol the model does not know leaves it with a null node instead of an
// earlier binding.
void ApiBindSettingControl(DWORD settingId, DriverContext* context) {
  const SettingControlRow* row = CfgFindSettingDialogControl(settingId);
  if (row == nullptr) return;
  const PageRecord* page = CfgFindPageById(context, row->pageId);
  const ControlRecord* control = page ? CfgFindControlById(context, page, row->controlId) : nullptr;
  if (control == nullptr) return;
  // The context's page table is its own copy: binding changes only this context's control.
  const_cast<ControlRecord*>(control)->modelNode = MdlFindItemNodeBySymbol(control->nameNumber, context);
}
