// Bringing a DEVMODE from any caller (an application, the spooler, an older driver, another model,
// or none) into the context's current settings: the private part used, upgraded or replaced, the
// context's environment flags kept, the public fields merged under their dmFields bits with
// validation and mapped onto the driver's settings, derived values refreshed and refused values
// repaired. Each step is a function of its own so that the graphics and user-interface builds can
// run the same steps with their additions.
#pragma once

#include <windows.h>

#include "core/merge_flags.h"
#include "db/db.h"

// Merges `devmode` (null: none) into the context's current settings. The caller vouches for
// dmSize + dmDriverExtra bytes. 1 on success (also when the flags ask for nothing), 0 when out of
// memory or when the DEVMODE's size fields do not describe a readable record (nothing changed).
// The caller's DEVMODE is only read.
DWORD CfgMergeDevmode(DriverContext* context, const DEVMODEW* devmode, DWORD flags);
// The same for a caller that knows its buffer: nothing is read beyond `bufferBytes`.
DWORD CfgMergeDevmodeEx(DriverContext* context, const DEVMODEW* devmode, SIZE_T bufferBytes, DWORD flags);

// The dmFields merge of the public part of `incoming` into `current`. Null either: nothing.
void CfgMergePublicPart(DEVMODEW* current, const DEVMODEW* incoming, DriverContext* context);
// The print-quality step of the public merge.
void CfgMergePrintQuality(DEVMODEW* current, const DEVMODEW* incoming, DriverContext* context);
// Maps the merged public fields of `current` onto the driver's settings, refreshes the derived
// values and repairs what the model refuses.
void CfgMergePublicDevmodeFields(DEVMODEW* current, const DEVMODEW* incoming, DriverContext* context);
// Loads the quality set of the user macro (176 on, 179 in 32-39) from its list entry.
DWORD CfgLoadUserMacroQualitySet(DriverContext* context);

// --- The steps of the outer merge, in order ----------------------------------------------------
// W is the work DEVMODE (a settings block of which only the DEVMODE part is used).

void CfgMergeStoreFlags(DriverContext* context, DWORD flags);
// W takes the incoming DEVMODE (whose extent the caller has checked) and its private part is
// used, upgraded or replaced by the current one. 0 when out of memory for the upgrade.
DWORD CfgMergeTakeIncoming(DriverContext* context, SettingsBlock* work, const DEVMODEW* incoming);
// Copies W's private part over the current one, keeping the context's environment flags.
void CfgMergePrivatePart(DriverContext* context, const SettingsBlock* work, DWORD flags);
void CfgMergeModelFunctions(DriverContext* context);
void CfgMergeImageFormJob(DriverContext* context, DWORD flags);
void CfgMergeTintBlock(DriverContext* context, DWORD flags);
void CfgMergeLockedValues(DriverContext* context, DWORD flags);
void CfgMergeCompanionFlags(DriverContext* context);
void CfgMergeReloadDevmodeData(DriverContext* context, DWORD flags);
void CfgMergeFinishNotice(DriverContext* context, DWORD flags);
void CfgMergeApplyRules(DriverContext* context, DWORD flags);
void CfgMergeRefreshDerived(DriverContext* context, DWORD flags);
