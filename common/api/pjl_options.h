// Queries over the PJL option dictionary (db/pjl_option_table.h): finding options, evaluating
// their conditions against a context's settings, turning values into PJL texts and back, the
// values the installed options allow, printer-information values, the allowed value ids of a
// setting and the watermark list. Nothing here changes a setting, except the watermark list,
// which loads stamps and puts the DEVMODE part of the settings back afterwards.
//
// Answer conventions: sizes count bytes including the terminating NUL(s); a size is reported even
// when the buffer is too small, and nothing is copied then. Lists are double-NUL lists.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "db/pjl_option_table.h"
#include "model/model_blob.h"

// A read-only view of the settings that a PJL option handle has recorded: one flag and one value
// per setting id 1..count (entry n-1 for id n).
struct PjlRecordedSettings {
  const BYTE* tracked;
  const LONG* values;
  DWORD count;
};

// --- Lookups -------------------------------------------------------------------------------------

// The first row whose PJL name equals `name` byte for byte and whose usage shares a bit with
// `usageMask`; null when none (or `name` is null).
const PjlOptionRow* ApiFindPjlOption(const char* name, DWORD usageMask);
// The first row of the setting whose usage shares a bit with `usageMask`; null when none.
const PjlOptionRow* ApiFindPjlOptionBySetting(DWORD settingId, DWORD usageMask);
// The setting reported in place of `settingId` (61 -> 119); 0 when it has no alias.
DWORD ApiGetPjlSlotAlias(DWORD settingId);

// --- Conditions ----------------------------------------------------------------------------------

// Whether the term list holds against the context's current settings (an empty list holds).
// Terms joined by connector 2 form a chain (all must hold), connector 0 separates the chains of a
// group (one must hold), connector 1 closes a group, and all groups must hold.
BOOL ApiEvalPjlCondition(DriverContext* context, PjlTermList terms);
// The same with each installed-option setting read as the matching model-support setting; a term
// whose setting is not an installed option is left out of the list.
BOOL ApiEvalPjlSupportCondition(DriverContext* context, PjlTermList terms);

// --- Values --------------------------------------------------------------------------------------

// The item node of the setting in list order: the first node of `variant` with a command pair,
// else the last node of `variant`, else the item's first node; null when the item has none.
const DescriptionItemNode* ApiFindModelItemNode(DriverContext* context, DWORD settingId, DWORD variant);
// The entry for an input text: the first entry with that text whose condition holds, else the
// first entry with that text; null when no entry has it.
const PjlValueEntry* ApiFindPjlValueEntry(DriverContext* context, const PjlOptionRow* row, const char* text);
// The PJL text of `value`. With `recorded`, a row term whose setting is recorded with another
// value gives no text, and an entry is taken only when its assignments agree with the recorded
// settings. Size including the NUL, 0 when there is no text; copied only when it fits `capacity`.
DWORD ApiGetPjlValueText(const PjlRecordedSettings* recorded, const PjlOptionRow* row, LONG value, DWORD capacity,
                         char* buffer);
// The same walk answering the entry's alternative option name, and its index through `index`
// (may be null) when an entry is found.
DWORD ApiGetPjlValueRowName(const PjlRecordedSettings* recorded, const PjlOptionRow* row, LONG value,
                            DWORD capacity, char* buffer, DWORD* index);

// The text a model description field points at (a command, a value text).
const char* ApiModelText(uint64_t field);

// The value an input text stands for on a model row of `type` (PjlValueType). PickOne: the code of
// the first value entry with that text, 0 when none; Boolean: 1 for the true text, else 0;
// Numeric: the decimal number scaled by the item's numeric record into the setting's unit;
// String: the address of `text`. Returns 1 with *value, or 0 when the text gives no value (a
// Numeric text that is negative, not a number, or whose result does not fit 31 bits, lies outside
// the item's minimum..maximum or does not fit the setting's field; a null node or text), in which
// case nothing should be applied.
DWORD ApiParseModelValue(DriverContext* context, const DescriptionItemNode* node, DWORD settingId, DWORD type,
                         const char* text, ULONG_PTR* value);
// The PJL text of a model row's value (`value` is the option value; for String the setting's
// value as CfgGetOptionValue gives it). A String setting's text is answered between double quotes;
// an empty text, or one holding a double quote or a control byte, gives no text. Size including
// the NUL, 0 when there is no text; copied only when it fits.
DWORD ApiFormatModelValue(DriverContext* context, const DescriptionItemNode* node, DWORD settingId, ULONG_PTR value,
                          DWORD type, DWORD capacity, char* buffer);

// --- Printer options and values ------------------------------------------------------------------

// Whether an entry is offered as a printer option now: never for never-offered entries or hidden
// entries without a condition; otherwise when its condition holds.
BOOL ApiIsPjlValueAllowed(DriverContext* context, const PjlValueEntry* entry);

// The texts of the option's values that the installed options allow, as a double-NUL list.
// *needed (may be null) gets the size, 0 when there is none. 0 copied or nothing to copy, 1 the
// buffer is too small (or null), -1 without a context.
LONG ApiGetPrinterOption(DriverContext* context, const char* name, DWORD capacity, char* buffer, DWORD* needed);
// The current value of a printer-information option as PJL text. 0 copied or no text (size 0),
// 1 the buffer is too small (or null), -1 without a context.
LONG ApiGetPrinterValue(DriverContext* context, const char* name, DWORD capacity, char* buffer, DWORD* needed);

// --- Allowed values of a setting -------------------------------------------------------------------

// The value ids of the setting's command option that are allowed now. *count gets the number (0
// when the setting has no list or nothing is allowed). 0 copied (or nothing to copy), 1 the buffer
// is null or holds fewer than *count entries, -1 without a context or count. A setting that the
// administrator locked answers its locked value alone.
LONG ApiGetAllowedValueIds(DriverContext* context, DWORD settingId, DWORD capacity, LONG* buffer, DWORD* count);
// ApiGetAllowedValueIds for the printer interface: flag 1 leaves out hidden entries. -1 when the
// setting has no value list; else as above.
LONG ApiListAllowedValueIds(DriverContext* context, DWORD settingId, DWORD capacity, LONG* buffer, DWORD* count,
                            DWORD flags);
// The allowed values of the setting's option (command or printer option) as PJL texts in a
// double-NUL list, without the lock rule. *size gets the size. 0 copied or nothing to copy, 1
// too small (a null buffer is too small), -1 without a context.
LONG ApiGetAllowedValueTexts(DriverContext* context, DWORD settingId, DWORD capacity, char* buffer, DWORD* size);

// --- Watermark list --------------------------------------------------------------------------------

// Where the stored watermarks come from: their count and the load of one into the context (the
// store's stamp list, StoGetStampCount and StoLoadStamp, for the exported call).
struct WatermarkSource {
  DWORD (*count)(DriverContext* context);
  DWORD (*load)(DriverContext* context, DWORD index);  // 1 when the stamp was loaded
};

// One block per stored watermark of the kind (text watermarks for kind 0, image watermarks for
// any other), as a list of blocks with a final NUL. The DEVMODE part of the settings is put back
// afterwards. *needed (may be null) gets the size, 0 when nothing was written. 0 copied or empty,
// 1 too small, -1 without a context or memory.
LONG ApiGetWaterMarkListFrom(DriverContext* context, const WatermarkSource& source, DWORD kind, DWORD capacity,
                             char* buffer, DWORD* needed);
