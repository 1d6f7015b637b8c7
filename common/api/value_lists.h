// Value lists of a setting's model item for the programming interfaces and the printer interface.
#pragma once

#include <windows.h>

#include "db/db.h"

// The 16-bit value-name values of the values of a PickOne setting, in list order, written into
// `buffer` when it is not null. Flag 1 counts only values that are neither disabled nor restricted
// now. Answers the count; -1 when the item is missing, not PickOne or empty, a value has no
// value-name record naming it, or no value is counted.
LONG ApiListOptionValueIdsEx(DriverContext* context, WORD* buffer, DWORD settingId, DWORD flags);
// ApiListOptionValueIdsEx with flags 0.
LONG ApiListOptionValueIds(DriverContext* context, WORD* buffer, DWORD settingId);
// The display texts of the values ApiListOptionValueIdsEx counts (the language library's string
// of each value's resource id), one slot of `slotChars` characters each (always terminated),
// written when `buffer` is not null. Answers and fails as ApiListOptionValueIdsEx.
LONG ApiListOptionValueNamesEx(DriverContext* context, WCHAR* buffer, DWORD settingId, DWORD slotChars, DWORD flags);
// ApiListOptionValueNamesEx with flags 0.
LONG ApiListOptionValueNames(DriverContext* context, WCHAR* buffer, DWORD settingId, DWORD slotChars);
