// Disabled and restricted values, alerts and Transact lists of the rules of a description.
#include "core/context_services.h"
#include "model/model_eval.h"
#include "model/model_query.h"

namespace {

// Turns an address stored as a 64-bit field into a record pointer. The list walks below end when a
// `next` field gives null here.
template <typename Record>
const Record* RecordAt(uint64_t field) {
  return reinterpret_cast<const Record*>(MdlAddress(field));
}

enum Which { kDisable, kRestrict };

// The condition of the whole item (value code 0) or of a value; `listed` tells whether the rule
// and, for a value, its entry exist.
const void* ConditionOf(const ItemRule* rule, DWORD valueCode, Which which, bool* listed) {
  *listed = false;
  // `listed` is still false here, so a missing rule takes the same path as a value without an
  // entry.
  if (rule == nullptr) return nullptr;
  if (valueCode == 0) {
    *listed = true;
    const ItemRule r = MdlReadRecord<ItemRule>(rule);
    return MdlAddress(which == kDisable ? r.disable : r.restrict_);
  }
  const ValueRuleEntry* entry = MdlFindValueRule(rule, valueCode);
  if (entry == nullptr) return nullptr;
  *listed = true;
  const ValueRuleEntry e = MdlReadRecord<ValueRuleEntry>(entry);
  return MdlAddress(which == kDisable ? e.disable : e.restrict_);
}

// Keeps two cases apart that both yield a null condition. An existing rule or entry goes to
// MdlEvalCondition even when its condition is null; `unlisted` is the answer only when the rule or
// the entry is missing.
DWORD EvalRuleCondition(const ItemRule* rule, DWORD valueCode, Which which, DWORD unlisted, DriverContext* context) {
  bool listed = false;
  const void* condition = ConditionOf(rule, valueCode, which, &listed);
  return listed ? MdlEvalCondition(condition, context) : unlisted;
}

}  // namespace

const ItemRule* MdlGetNodeRule(const DescriptionItemNode* node) {
  return node != nullptr ? RecordAt<ItemRule>(MdlReadRecord<DescriptionItemNode>(node).rule) : nullptr;
}

// Walks the model's rule list and returns the first rule with this symbol, so a later duplicate is
// never reached. Null also stands for a context without a model.
const ItemRule* MdlFindRuleBySymbol(DWORD symbol, DriverContext* context) {
  if (context == nullptr || context->model == nullptr) return nullptr;
  for (const ItemRule* rule = RecordAt<ItemRule>(context->model->firstRule); rule != nullptr;) {
    const ItemRule r = MdlReadRecord<ItemRule>(rule);
    if (r.symbol == symbol) return rule;
    rule = RecordAt<ItemRule>(r.next);
  }
  return nullptr;
}

const ValueRuleEntry* MdlFindValueRule(const ItemRule* rule, DWORD valueCode) {
  if (rule == nullptr) return nullptr;
  for (const ValueRuleEntry* entry = RecordAt<ValueRuleEntry>(MdlReadRecord<ItemRule>(rule).valueRules);
       entry != nullptr;) {
    const ValueRuleEntry e = MdlReadRecord<ValueRuleEntry>(entry);
    // Only the low 16 bits of the code are compared, so 0x10005 finds the entry for value 5. The
    // first match wins.
    if (e.value == WORD(valueCode)) return entry;
    entry = RecordAt<ValueRuleEntry>(e.next);
  }
  return nullptr;
}

DWORD MdlEvalDisableCondition(const ItemRule* rule, DWORD valueCode, DriverContext* context) {
  return EvalRuleCondition(rule, valueCode, kDisable, 0, context);
}

// Differs from MdlEvalDisableCondition only when nothing is listed: a missing rule or entry then
// counts as disabled, with the answer 1 in place of 0.
DWORD MdlEvalDisableConditionOrTrue(const ItemRule* rule, DWORD valueCode, DriverContext* context) {
  return EvalRuleCondition(rule, valueCode, kDisable, 1, context);
}

DWORD MdlEvalRestrictCondition(const ItemRule* rule, DWORD valueCode, DriverContext* context) {
  return EvalRuleCondition(rule, valueCode, kRestrict, 0, context);
}

DWORD MdlIsValueDisabled(const DescriptionItemNode* node, DWORD valueCode, DriverContext* context) {
  return MdlEvalDisableCondition(MdlGetNodeRule(node), valueCode, context);
}

DWORD MdlIsValueRestricted(const DescriptionItemNode* node, DWORD valueCode, DriverContext* context) {
  return MdlEvalRestrictCondition(MdlGetNodeRule(node), valueCode, context);
}

// Callers must test for -1 before they use the answer as a truth value: it means that no rule has
// this symbol, while a rule that does not list the value gives 0.
LONG MdlIsRuleValueDisabled(DWORD symbol, DWORD valueCode, DriverContext* context) {
  const ItemRule* rule = MdlFindRuleBySymbol(symbol, context);
  return rule != nullptr ? LONG(MdlEvalDisableCondition(rule, valueCode, context)) : -1;
}

LONG MdlIsRuleValueRestricted(DWORD symbol, DWORD valueCode, DriverContext* context) {
  const ItemRule* rule = MdlFindRuleBySymbol(symbol, context);
  return rule != nullptr ? LONG(MdlEvalRestrictCondition(rule, valueCode, context)) : -1;
}

// Takes a setting id, not a symbol. For a rule that lists only value 3, asking about value 4 gives
// 1, and -1 is left for a setting without a rule.
LONG MdlIsValueDisabledOrUnlisted(DWORD settingId, DWORD valueCode, DriverContext* context) {
  const ItemRule* rule = MdlLookupItemRule(settingId, context);
  return rule != nullptr ? LONG(MdlEvalDisableConditionOrTrue(rule, valueCode, context)) : -1;
}

// --- Alerts --------------------------------------------------------------------------------------

const AlertEntry* MdlFindHoldingAlert(const AlertEntry* list, DriverContext* context) {
  // List order is priority: the search stops at the first alert whose condition holds, and later
  // conditions are not evaluated.
  for (const AlertEntry* entry = list; entry != nullptr;) {
    const AlertEntry e = MdlReadRecord<AlertEntry>(entry);
    if (MdlEvalCondition(MdlAddress(e.condition), context) != 0) return entry;
    entry = RecordAt<AlertEntry>(e.next);
  }
  return nullptr;
}

DWORD MdlEvalAlertList(const AlertEntry* list, DriverContext* context) {
  const AlertEntry* entry = MdlFindHoldingAlert(list, context);
  return entry != nullptr ? MdlReadRecord<AlertEntry>(entry).message : 0;
}

// Packs two fields of the first holding alert, the message in the low word and the icon in the
// high word: message 5 with icon 0x30 gives 0x00300005. The answer is 0 when there is no node, no
// rule or no alert that holds.
DWORD MdlFindActiveAlert(const DescriptionItemNode* node, DriverContext* context) {
  const ItemRule* rule = MdlGetNodeRule(node);
  if (rule == nullptr) return 0;
  const AlertEntry* entry = MdlFindHoldingAlert(RecordAt<AlertEntry>(MdlReadRecord<ItemRule>(rule).alerts), context);
  if (entry == nullptr) return 0;
  const AlertEntry e = MdlReadRecord<AlertEntry>(entry);
  return DWORD(e.message) | (DWORD(WORD(e.icon)) << 16);
}

// --- Transact lists ------------------------------------------------------------------------------

namespace {
// One hook for the whole process, not one per context. While it is null, kMdlBuiltInCommandSetting
// is assigned like an ordinary setting.
MdlBuiltInCommandHook g_builtInCommandHook = nullptr;
}  // namespace

void MdlSetBuiltInCommandHook(MdlBuiltInCommandHook hook) { g_builtInCommandHook = hook; }

// Runs the pairs in list order and applies the actions of those whose condition holds. Conditions
// are evaluated as the list goes on, so a pair can depend on settings that an earlier pair has
// assigned. Returns the first page id met, or 0 after a full run.
DWORD MdlRunTransactList(const TransactPair* list, DriverContext* context) {
  const void* previous = nullptr;
  bool previousFalse = false;
  for (const TransactPair* pair = list; pair != nullptr;) {
    const TransactPair p = MdlReadRecord<TransactPair>(pair);
    const void* condition = MdlAddress(p.condition);
    bool holds = true;
    if (condition != nullptr) {
      // Pairs often share one condition record; a false one is not asked again.
      holds = condition == previous && previousFalse ? false : MdlEvalCondition(condition, context) != 0;
    }
    // Only a false result may be reused. A false pair has run no actions, so nothing in this loop
    // has changed the settings since, whereas a true one may have altered what its own condition
    // reads. Only the pair directly before counts: for a false C in the order C, C, D, C, the
    // second is skipped and the last is evaluated again.
    previous = condition;
    previousFalse = !holds;
    if (holds) {
      for (const ActionAssignment* action = RecordAt<ActionAssignment>(p.actions); action != nullptr;) {
        const ActionAssignment a = MdlReadRecord<ActionAssignment>(action);
        // A page id ends the whole run, not just this pair. The assignments made before it stay in
        // effect, and the remaining actions and pairs are not run.
        if (a.pageFlag == 1) return a.target;
        if (a.target == kMdlBuiltInCommandSetting && g_builtInCommandHook != nullptr) {
          g_builtInCommandHook(context, WORD(a.value));
        } else {
          CfgSetSettingByRuleValue(context, a.target, DWORD(a.value));
        }
        action = RecordAt<ActionAssignment>(a.next);
      }
    }
    pair = RecordAt<TransactPair>(p.next);
  }
  return 0;
}

// Runs only the first of the rule's Transact lists. An answer of 0 does not tell a missing rule
// from a list that ran without naming a page.
DWORD MdlRunItemTransact(const DescriptionItemNode* node, DriverContext* context) {
  const ItemRule* rule = MdlGetNodeRule(node);
  if (rule == nullptr) return 0;
  return MdlRunTransactList(RecordAt<TransactPair>(MdlReadRecord<ItemRule>(rule).transacts1), context);
}

// Works like MdlRunItemTransact but finds the rule by its symbol, so it needs no description node
// for the item.
DWORD MdlRunNamedTransact(DWORD symbol, DriverContext* context) {
  const ItemRule* rule = MdlFindRuleBySymbol(symbol, context);
  if (rule == nullptr) return 0;
  return MdlRunTransactList(RecordAt<TransactPair>(MdlReadRecord<ItemRule>(rule).transacts1), context);
}
