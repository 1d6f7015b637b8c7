// The condition evaluator and the rules built on it: disabled and restricted values, alerts and
// Transact lists of a model description, judged against the settings of one context.
//
// Conditions are postfix terms (MdlCondTerm) ended by {3, 10}, evaluated on the context's 256-entry
// stack. Each evaluation works in its own frame above the top it finds and puts the top back on
// every exit, so an evaluation that stops early leaves nothing behind and an evaluation nested in
// the computation of an item value cannot disturb the one that asked. A push beyond the buffer fails
// the evaluation (result 0); a pop below the frame reads 0.
//
// Records of the description (nodes, rules, alert and Transact lists) are passed by their address
// in a relocated block and may be null; they are read by copy (MdlReadRecord), never in place.
// Nothing here changes a setting except the Transact runners.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "model/model_services.h"
#include "model/model_blob.h"

inline constexpr DWORD kMdlEvalStackEntries = 256;

// Message number and icon of an alert, as MdlFindActiveAlert packs them.
inline constexpr DWORD MdlAlertMessage(DWORD packed) { return packed & 0xFFFF; }
inline constexpr SHORT MdlAlertIcon(DWORD packed) { return static_cast<SHORT>(packed >> 16); }

// --- Stack ---------------------------------------------------------------------------------------

// Allocates the context's zero-filled stack (when it has none) and sets the top to 0. 0 on success,
// -1 without a context or work area or when memory runs out.
LONG MdlAllocEvalStack(DriverContext* context);
// Frees the stack, when there is one, and sets the top to 0.
void MdlFreeEvalStack(DriverContext* context);
// Stores the value at the top and raises the top. 1, or 0 (nothing stored) when the stack is full
// or missing.
DWORD MdlPushEvalStack(DriverContext* context, DWORD value);
// Lowers the top and returns the entry there; 0 (top unchanged) when the stack is empty or missing.
DWORD MdlPopEvalStack(DriverContext* context);

// --- Conditions ----------------------------------------------------------------------------------

// Value of a condition (address of its first term, may be null: 0). 0 also when a term names a
// setting the item table does not know, when the stack overflows or is missing, and when no end
// term comes within the longest condition the reader compiles. Consecutive terms naming the same
// setting read it once.
DWORD MdlEvalCondition(const void* expr, DriverContext* context);
// The value an item term of `settingId` pushes: computed condition items from their computations,
// text settings as their length in characters, any other setting as its option code. *known (may
// be null) is 0 when the item table has no such setting (the value is then 0).
DWORD MdlGetConditionItemValue(DriverContext* context, DWORD settingId, DWORD* known);
// Code-computed condition items 1420-1451: 1420 is 1 when previews may be printed (setting 348 has
// bit 0x100, 243 is 0, bit 0 of 704 is clear, 601 and 705 are non-zero); the others are 0.
DWORD MdlCalcJudgeHookCore(DriverContext* context, DWORD settingId);

// --- Rules ---------------------------------------------------------------------------------------

// The rule of a node (the first ItemRule with its symbol; an Identity node without one has its
// base item's); null for a null node or one without.
const ItemRule* MdlGetNodeRule(const DescriptionItemNode* node);
// The first ItemRule of the description with that item symbol; null when none (or no description).
const ItemRule* MdlFindRuleBySymbol(DWORD symbol, DriverContext* context);
// The rule's first per-value entry with that value code; null when the rule or entry is missing.
const ValueRuleEntry* MdlFindValueRule(const ItemRule* rule, DWORD valueCode);
// Disable / restrict condition of the whole item (value code 0) or of one value. 0 when the rule
// or the value's entry is missing; the OrTrue form answers 1 then.
DWORD MdlEvalDisableCondition(const ItemRule* rule, DWORD valueCode, DriverContext* context);
DWORD MdlEvalDisableConditionOrTrue(const ItemRule* rule, DWORD valueCode, DriverContext* context);
DWORD MdlEvalRestrictCondition(const ItemRule* rule, DWORD valueCode, DriverContext* context);
// The same on a node's rule; 0 for a null node or a node without a rule.
DWORD MdlIsValueDisabled(const DescriptionItemNode* node, DWORD valueCode, DriverContext* context);
DWORD MdlIsValueRestricted(const DescriptionItemNode* node, DWORD valueCode, DriverContext* context);
// The same on the rule of an item symbol; -1 when there is no such rule.
LONG MdlIsRuleValueDisabled(DWORD symbol, DWORD valueCode, DriverContext* context);
LONG MdlIsRuleValueRestricted(DWORD symbol, DWORD valueCode, DriverContext* context);
// MdlEvalDisableConditionOrTrue on the rule of the setting's node; -1 when it has none.
LONG MdlIsValueDisabledOrUnlisted(DWORD settingId, DWORD valueCode, DriverContext* context);

// --- Alerts --------------------------------------------------------------------------------------

// The first entry of an alert list whose condition holds; null when none holds.
const AlertEntry* MdlFindHoldingAlert(const AlertEntry* list, DriverContext* context);
// The message number of that entry; 0 when none holds.
DWORD MdlEvalAlertList(const AlertEntry* list, DriverContext* context);
// The first alert of the node's rule that holds, packed: message number in the low 16 bits, icon
// in the high 16 (MdlAlertMessage, MdlAlertIcon); 0 when none holds or the node has no rule.
DWORD MdlFindActiveAlert(const DescriptionItemNode* node, DriverContext* context);

// --- Transact lists ------------------------------------------------------------------------------

// Runs a Transact list (may be null): each pair whose condition holds (a null condition holds; a
// pair with the same condition record as the previous, false one is skipped unevaluated) stores
// its assignments in order (CfgSetSettingByRuleValue). An assignment to a page ends the run and
// its page id is returned; else 0. Assigned settings do not run their own lists.
DWORD MdlRunTransactList(const TransactPair* list, DriverContext* context);
// The pseudo-setting whose assignments are commands of a user interface, not stored values.
inline constexpr DWORD kMdlBuiltInCommandSetting = 1018;
// A user interface's command runner. While one is set (process-wide; null by default), an
// assignment to 1018 in any Transact run calls it with the low 16 bits of the value and stores
// nothing; without one the value is stored like any other.
typedef void (*MdlBuiltInCommandHook)(DriverContext* context, WORD command);
void MdlSetBuiltInCommandHook(MdlBuiltInCommandHook hook);
// MdlRunTransactList on the first Transact list of the node's rule; 0 without a node or rule.
DWORD MdlRunItemTransact(const DescriptionItemNode* node, DriverContext* context);
