// The two "QCOMMON" blocks of the private DEVMODE (bytes 285-316 and 317-348): a request block in
// which whoever hands the driver a DEVMODE asks for a reset, a device re-query, or a few common
// settings by small codes; and the capability block in which the driver answers which codes the
// printer supports. ShtApplyCommonSettingsBlock, which the merge calls, is declared in
// core/interface_calls.h.
#pragma once

#include <windows.h>

#include "core/interface_calls.h"
#include "db/db.h"

// Writes the capability block (setting 703) from what the model offers now and clears the
// request block (setting 702) of the context's DEVMODE. 1, or 0 with nothing stored when a list
// buffer cannot be had.
DWORD ShtBuildCommonCapsBlock(DriverContext* context);
// Sets a setting of the common-block list and answers its bit in the change mask; 0 (nothing set)
// for any other setting.
DWORD ShtSetCommonBlockSetting(DriverContext* context, DWORD settingId, ULONG_PTR value);
// Runs, in list order, the Transact list of every listed setting whose bit is in `mask` and that
// the model describes.
void ShtRunCommonBlockTransacts(DriverContext* context, DWORD mask);
// The output trays offered now (setting 53), as 16-bit values into `buffer` (null: count only).
LONG ShtListOutputTrayValues(DriverContext* context, WORD* buffer);
// The values of a PickOne setting that the model does not disable, as 16-bit value-name values
// into `buffer` (null: count only). Count, or -1 when the setting has no such list, a value has
// no value-name value, or no value is left.
LONG ShtListEnabledOptionValues(DriverContext* context, WORD* buffer, DWORD settingId);
