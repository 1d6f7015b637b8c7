// Model rules in the printer interface: which controls the model hides, greys or locks, which
// inputs make a control worth a second look, the interface's Transact runner and alert answers,
// the paper dimensions the rules use, and the small environment tests of the exports and the
// commit. The list and allowed-value questions (sheets/ui_rules_lists.h) and the control look-ups
// (sheets/control_access.h) come with this header, so that callers find every rule here.
//
// Model records (nodes, rules, conditions, alert entries) are addresses in the context's relocated
// description and may be null: a missing node, rule, condition or answer branch reads as "not
// hidden, not grey, not locked, nothing run".
#pragma once

#include <windows.h>

#include <winspool.h>

#include "db/db.h"
#include "model/model_blob.h"
#include "sheets/control_access.h"
#include "sheets/ui_rules_lists.h"

// --- Options and the controls' nodes -------------------------------------------------------------

// The model node of a control: the one bound to its record, else the node of its element number
// (before the page bound it). Null without a model description or node.
const DescriptionItemNode* ShtGetControlNode(DriverContext* context, const ControlRecord* control);
// The 16-bit value code of an option entry of `node` (PickOne and PickMany: the entry's code;
// String: the first word of the value record; other kinds, a null node or entry: 0). `valueRules`
// (may be null) receives the head of the item's per-value rule list when the code is not 0 and
// the item has such a list, else null; callers test a value against the rules only when it is set.
WORD ShtGetOptionEntryValue(const DescriptionItemNode* node, const void* entry, const ValueRuleEntry** valueRules);

// --- Hidden and grey -----------------------------------------------------------------------------

// The control state word: bits 0-1 hidden state, bits 2-3 grey state.
constexpr WORD kControlStateHiddenMask = 0x3;
constexpr WORD kControlStateGreyShift = 2;
constexpr WORD kControlStateGreyMask = 0x3 << kControlStateGreyShift;

// Non-zero when the model hides the control of dialog item `itemId` with node `node`: 0 without a
// node; always 1 for the EMF-spool check box (2478); else the item's disable condition, and for a
// PickOne or PickMany item the disable condition of the value equal to `itemId` (a radio button
// stands for one value of its list).
DWORD ShtIsControlDisabledByRules(DriverContext* context, const DescriptionItemNode* node, DWORD itemId);
// The grey state (0-3) of the control, stored into bits 2-3 of its state. The feature modules are
// asked first (event 3 with {control, page, answered}); when one answers, or the control has no
// node, the grey bits stay as they are. Otherwise 1 when the item's restrict condition holds, or,
// for a PickOne or PickMany item, the restrict condition of the value equal to the control id.
// `page` may be null; `control` must not.
DWORD ShtComputeControlGreyState(DriverContext* context, PageRecord* page, ControlRecord* control);
// 1 when a setting term of `condition` (may be null) names a setting that carries the change mark
// (changed since the last page refresh); the scan stops at the end term. Else 0.
DWORD ShtConditionUsesChangedSetting(DriverContext* context, const void* condition);
// 1 when the control's hidden bits disagree with ShtIsControlDisabledByRules, or the item's disable
// condition or the disable condition of any of its value entries uses a changed setting; 0
// otherwise, and always without a node or rule.
DWORD ShtHasHiddenInputsChanged(DriverContext* context, const ControlRecord* control);
// The same with the grey bits, ShtComputeControlGreyState and the restrict conditions. A question:
// the control's state word is as it was afterwards.
DWORD ShtHasGreyInputsChanged(DriverContext* context, PageRecord* page, ControlRecord* control);

// --- Administrator's locks -----------------------------------------------------------------------

// True when the administrator's lock applies to the control: it has a lock message id, and the
// first that exists decides: the lock condition of the item's value entry for the control id, the
// item's lock condition, the control's lock setting being non-zero. False for a null control.
BOOL ShtIsControlLocked(DriverContext* context, const ControlRecord* control);
// The lock condition of `rule`: value 0 the whole item's, another value that of its value entry.
// 0 without a rule, entry or condition.
DWORD ShtEvalRuleLockCondition(const ItemRule* rule, DWORD value, DriverContext* context);
// ShtEvalRuleLockCondition on the node's rule; 0 without a node or rule.
DWORD ShtEvalNodeLockCondition(const DescriptionItemNode* node, DWORD value, DriverContext* context);

// --- Alerts and Transact lists -------------------------------------------------------------------

// Runs the answer branch of `entry` whose key is `answer` (the button the user chose, IDOK ...):
// its Transact list, then, when the page the branch names is open, the keyboard focus moves to the
// branch's control on it. The Transact result (a page id to open, or 0) in the low 16 bits; 0 when
// the entry has no branch for the answer. `node` is the item the alert belongs to (may be null).
DWORD ShtApplyAlertAnswer(const DescriptionItemNode* node, const AlertEntry* entry, DWORD answer, DriverContext* context);
// The user-interface command `command` (its 16 bits) of the page engine: 1, 3 and 4 update the
// paper-dependent settings of that kind, 2 adds 0x10000000 to the pending-refresh mask, any other
// goes to the feature modules' command handlers. Nothing without a context. (sheets/value_change.cpp)
void ShtRunCommand(DriverContext* context, WORD command);
// Routes the Transact runs of this process's settings library to ShtRunCommand (the interface
// library does it at process attach); ShtRemoveRuleHooks undoes it.
void ShtInstallRuleHooks();
void ShtRemoveRuleHooks();

// --- Paper -----------------------------------------------------------------------------------------

// Width and length in 0.1 mm into out[0] and out[1] (out may be null). Mode non-zero: the paper of
// the current DEVMODE for custom code `paperCode` (with DM_PAPERSIZE and another code than 256,
// the size of `paperCode`; else, while the custom paper is oversize (setting 85), its captured
// size; else the DEVMODE's own dmPaperWidth and dmPaperLength), exchanged in landscape whichever
// the source. Mode 0: the size of custom code `paperCode` as stored (448 and 256 captured from
// their settings, a user size from its section), never exchanged. Always 1.
DWORD ShtGetPaperDimensions(DriverContext* context, LONG* out, DWORD paperCode, DWORD mode);

// --- Environment -----------------------------------------------------------------------------------

// True when the printer is not a connection to a print server (its PRINTER_INFO_2 has no server
// name). False when the record cannot be read, and for a null record.
BOOL ShtIsLocalPrinter(HANDLE printer);
BOOL ShtIsLocalPrinterInfo(const PRINTER_INFO_2W* info);
// True when the printer's PRINTER_INFO_2 carries a stored DEVMODE; false when it cannot be read.
BOOL ShtHasStoredDevmode(HANDLE printer);
// Windows version 5.0 with a service-pack major below 4, and with service pack 4 exactly. Asked of
// GetVersionExW (extended record) at each call; false when it fails.
BOOL ShtIsWindows2000BeforeSp4();
BOOL ShtIsWindows2000Sp4();
// Bit n (0-7) of the byte; 0 for any other n.
DWORD ShtTestByteBit(BYTE byte, DWORD n);
// Build switch n (1-8) of the interface: only 1 (the package-install refresh of presets) is on;
// 0 outside 1-8.
DWORD ShtIsBuildOptionEnabled(DWORD n);
// 0: the tray lists of the feature dialogs always use their own suffix texts.
DWORD ShtIsCommonTrayLabelMode();
