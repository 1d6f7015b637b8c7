// The list of user quality sets kept in the settings INI, as the quality page, installation,
// corrections, export and upgrade use it.
#pragma once

#include <windows.h>

#include "db/db.h"

// Saves the quality items into the file listed under `key` and records the current
// wdmUserSetName under the key followed by "Name" (declared for the settings library in
// core/interface_calls.h). 1 when the set was saved; nothing is recorded otherwise.
// DWORD LstSaveQualitySetByKey(DriverContext* context, const WCHAR* key);
// The same save without recording a name.
DWORD LstSaveQualityItemsByKey(DriverContext* context, const WCHAR* key);
// Reads "qualityname" of the language section of the per-printer copy of the file listed under
// `key` into wdmUserSetName. 1 when a name was read.
DWORD LstReadQualitySetName(DriverContext* context, const WCHAR* key);
// Rewrites every listed quality set from its per-printer copy and its listed file; the job's
// settings are as before.
void LstResaveAllQualitySets(DriverContext* context);

// Installation callbacks, on the settings INI of the printer being installed.
// "QualityCount" := 0.
DWORD LstResetQualityCount(DriverContext* context);
// "qualityname" of `section` in `qualityFile` (at most 260 characters) into `name`
// (`capacity` characters, terminated). 0.
DWORD LstReadQualityFileName(const WCHAR* qualityFile, const WCHAR* section, WCHAR* name, DWORD capacity);
// Appends an entry for `path` named `name`, "NoName" when null or empty. 1.
DWORD LstAddInstalledQualitySet(const WCHAR* settingsIni, const WCHAR* path, const WCHAR* name, DWORD number,
                                DriverContext* context);
// Appends "QualityList<n>" = path and its "Name" = name, then "QualityCount" = n + 1. 1, or 0 when
// nothing could be written.
DWORD LstAppendQualityListEntry(DriverContext* context, const WCHAR* path, const WCHAR* name);
// "QualityList%d" of `n`, kind 1 followed by "Name", into `key` (`capacity` characters). 1, or 0
// (key empty) when it does not fit.
DWORD LstFormatQualityListKey(WCHAR* key, DWORD capacity, DWORD n, DWORD kind);
