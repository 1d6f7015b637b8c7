// Quality sets and colour adjustment in the interface: the print-quality page with its list of up
// to eight user quality sets, the colour-adjustment dialogs whose controls are re-bound to the
// common or the per-object settings, the profile selector and its commands, and the quality-list
// operations that installation, corrections, export and upgrade call.
#pragma once

#include <windows.h>

#include "db/db.h"

// The module's private buffer: one 18-byte sample-picture block per adjustment target (all
// objects, text, line art, images), so that every context shows its own target's values.
constexpr LONG_PTR kQualityPrivateBytes = 4 * 18;

// Module command handler (commands 100-124, 308, 310, 311, 325): 1 for those, 0 for any other.
DWORD DlgQualityCommand(DriverContext* context, WORD command, void* privateBuffer);
// Module dialog handler: dialogs 1021, 1033, 4010, 4011, 4012, 4024 and the print-quality page.
DWORD DlgQualityDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam, void* privateBuffer);
// The print-quality page 1006: check box 2133, the user-set list 2134 and the save button 2136.
DWORD DlgQualityPageHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                         WPARAM wParam, LPARAM lParam);

// Saves the quality items into the file listed under `key` and records the current
// wdmUserSetName under the key followed by "Name" (declared for the settings library in
// core/interface_calls.h). 1 when the set was saved; nothing is recorded otherwise.
// DWORD DlgSaveQualitySetByKey(DriverContext* context, const WCHAR* key);
// The same save without recording a name.
DWORD DlgSaveQualityItemsByKey(DriverContext* context, const WCHAR* key);
// Reads "qualityname" of the language section of the per-printer copy of the file listed under
// `key` into wdmUserSetName. 1 when a name was read.
DWORD DlgReadQualitySetName(DriverContext* context, const WCHAR* key);
// Rewrites every listed quality set from its per-printer copy and its listed file; the job's
// settings are as before.
void DlgResaveAllQualitySets(DriverContext* context);

// Installation callbacks, on the settings INI of the printer being installed.
// "QualityCount" := 0.
DWORD DlgResetQualityCount(DriverContext* context);
// "qualityname" of `section` in `qualityFile` (at most 260 characters) into `name`
// (`capacity` characters, terminated). 0.
DWORD DlgReadQualityFileName(const WCHAR* qualityFile, const WCHAR* section, WCHAR* name, DWORD capacity);
// Appends an entry for `path` named `name`, "NoName" when null or empty. 1.
DWORD DlgAddInstalledQualitySet(const WCHAR* settingsIni, const WCHAR* path, const WCHAR* name, DWORD number,
                                DriverContext* context);
// Appends "QualityList<n>" = path and its "Name" = name, then "QualityCount" = n + 1. 1, or 0 when
// nothing could be written.
DWORD DlgAppendQualityListEntry(DriverContext* context, const WCHAR* path, const WCHAR* name);
// "QualityList%d" of `n`, kind 1 followed by "Name", into `key` (`capacity` characters). 1, or 0
// (key empty) when it does not fit.
DWORD DlgFormatQualityListKey(WCHAR* key, DWORD capacity, DWORD n, DWORD kind);
