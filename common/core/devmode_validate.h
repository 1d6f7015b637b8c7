// Judging and repairing setting values against the model description, the value maps, built-in
// rules for the public DEVMODE fields and the repair table of the settings the description cannot
// name. Refused values are repaired silently; nothing here reports to a user.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "core/driver_context.h"
#include "db/db.h"

// The set of answers validation asks (ModelQuery, core/context_services.h); by default those of the
// context's model description (none without one: no node, nothing disabled); tests install fakes.
const ModelQuery* CfgGetModelQuery();
// Installs a set of answers (null restores the description's); returns the previous one.
const ModelQuery* CfgSetModelQuery(const ModelQuery* query);

// Model description type names (low bits of the type word) and the marker bits.
enum NodeItemType : DWORD {
  kNodePickOne = 1,
  kNodePickMany = 2,
  kNodeBoolean = 4,
  kNodeNumeric = 8,
  kNodePickPage = 0x101,
  kNodePickSlot = 0x201,
  kNodeIdentityBit = 0x1000,
  kNodeTypeUnknown = 0x2000,
};

// Value states.
enum ValueState : DWORD {
  kValueRefused = 0,
  kValueAllowed = 1,
  kValueDisabled = 4,
  kValueRestricted = 5,
};
// Validation results.
enum ValidateResult : DWORD {
  kValidateRefused = 0,
  kValidateOk = 1,
  kValidateNoName = 2,
  kValidateNoNode = 3,
};
// Merge flag that validation reads from the work area. A refused scale is clamped rather than reset
// when the merge refreshes the derived fields (kMergeRefreshDerived of core/merge_flags.h).
constexpr DWORD kMergeKeepDisabled = 0x80000;
// Pass modes of the repair pass.
constexpr DWORD kRepairDefaults = 1;
constexpr DWORD kRepairMerge = 2;

// --- Value states --------------------------------------------------------------------------------

// State of a stored value; the node is looked up. May store settings 91/92 (N-up kind repair).
DWORD CfgGetValueState(ContextSettingItem* item, DWORD settingId, ULONG_PTR value, DriverContext* context);
// `hasNode` says whether the setting has a description node.
DWORD CfgGetValueStateForNode(ContextSettingItem* item, DWORD settingId, ULONG_PTR value, DriverContext* context,
                              BOOL hasNode);
// Rule-free state: 1 allowed, 0 refused or disabled; restriction ignored.
DWORD CfgIsValueAllowed(ContextSettingItem* item, DWORD settingId, ULONG_PTR value, DriverContext* context);

// N-up kind of a layout code (0 for an unknown code), and the kinds as predicates.
DWORD CfgGetNupKindOfNupType(DWORD code);
BOOL CfgIsTwoUpLayout(DWORD code);
BOOL CfgIsPosterLayout(DWORD code);
BOOL CfgIsBookletNupLayout(DWORD code);  // kinds 10 and 11

// --- One value -----------------------------------------------------------------------------------

// Judge and repair (1, 2, 3) / judge only (0, 1, 2, 3). Values are stored values.
DWORD CfgValidateSettingValue(DWORD settingId, ULONG_PTR value, DriverContext* context);
// CfgCheckSettingValue, the judge-only form, is declared in core/context_services.h for the model.
DWORD CfgValidateSettingValueSimple(DWORD settingId, ULONG_PTR value, DriverContext* context);
DWORD CfgCheckSettingValueSimple(DWORD settingId, ULONG_PTR value, DriverContext* context);
// Writes the model default (an option code) of the setting.
void CfgResetSettingToModelDefault(DriverContext* context, ContextSettingItem* item);
// Scales 89/90 with a Numeric range are clamped into it; anything else gets its model default.
void CfgClampScaleOrReset(DriverContext* context, ContextSettingItem* item, DWORD settingId, ULONG_PTR value);
BOOL CfgIsPaperSizeAllowed(DWORD code, DriverContext* context);

// --- Public-field predicates (value, context) -> valid -------------------------------------------

BOOL CfgIsDefaultSourceValid(LONG value, DriverContext* context);
BOOL CfgIsOrientationValid(LONG value, DriverContext* context);  // may repair setting 7
BOOL CfgIsPaperSizeValid(LONG value, DriverContext* context);
BOOL CfgIsPrintQualityValid(LONG value, DriverContext* context);
BOOL CfgIsDuplexValid(LONG value, DriverContext* context);
BOOL CfgIsColorValid(LONG value, DriverContext* context);
BOOL CfgIsTTOptionValid(LONG value, DriverContext* context);
BOOL CfgIsICMMethodValid(LONG value, DriverContext* context);
BOOL CfgIsICMIntentValid(LONG value, DriverContext* context);
BOOL CfgIsMediaTypeValid(LONG value, DriverContext* context);
BOOL CfgIsDitherTypeValid(LONG value, DriverContext* context);
BOOL CfgIsFormNameValid(LONG value, DriverContext* context);
// The built-in paper rule: 1-118 or in the registered list of setting 8.
BOOL CfgIsBuiltInPaperSize(LONG value);

// --- Repair table and passes ---------------------------------------------------------------------

// Repair rules of the table rows.
enum RepairRule : BYTE {
  kRepairNone = 0,
  kRepairReset,
  kRepairListed,
  kRepairListedIdentity,
  kRepairRange,
  kRepairBindingMargin,
  kRepairTray,
  kRepairModelId,
  kRepairPreset,
  kRepairOutputResolution,
  kRepairOutputPaper,
  kRepairOutputTray,
  kRepairLanguage,
  kRepairDisplayLanguage,
  kRepairKeep,
  kRepairRuleCount,
};
// One row per setting 35-615. `fallback` is the row's default, or the identity slot for the
// identity-default rules; `minimum`/`maximum` bound the range rule.
struct SettingRepairRow {
  DWORD settingId;
  BYTE rule;
  LONG fallback;
  SHORT minimum;
  SHORT maximum;
};
constexpr DWORD kRepairFirstId = 35;
constexpr DWORD kRepairLastId = 615;
constexpr DWORD kRepairRowCount = kRepairLastId - kRepairFirstId + 1;  // 581
constexpr DWORD kRepairPassCount = 600;                                // ids 35-634
// The row of a setting, or null outside 35-615.
const SettingRepairRow* CfgGetSettingRepairRow(DWORD settingId);
// Runs the row's routine on the setting's current value: 1 kept, 0 wrote a default (also 1 for a
// row without a routine).
DWORD CfgRunRepairRoutine(const SettingRepairRow* row, DriverContext* context, DWORD mode);

// The repair pass over settings 35-634; returns the last id visited (0 without a context).
// The DEVMODE argument is the context's current one and is not read.
DWORD CfgRepairDevmodeSettings(const DEVMODEW* devmode, DriverContext* context, DWORD mode);
