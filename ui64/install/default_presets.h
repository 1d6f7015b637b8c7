// The model's default files at installation and after upgrades: the files the driver INI lists,
// and the default presets and quality sets of the model's default list file.
//
// Flag bits are those of PresetInstallFlags (store/presets.h); the quality-set installer reads them
// the same way (0x01 empties the quality list first and adds each set, 0x100 marks
// "DrvInstQualityDone").
#pragma once

#include <windows.h>

struct DriverContext;

// Unpacks the default preset sections, installs the driver INI's listed files, then the default
// presets and quality sets of its "DefaultQst" (with `flags` | 0x02). Every step's failure is
// absorbed: 1 once the work buffers exist, else 0.
DWORD InstInstallDefaultPresets(DriverContext* context, DWORD flags);
// Installs every "Installfiles%u" of `section` of `listFile` from the driver directory. 1 (also for
// an empty list); 0 without buffers.
DWORD InstInstallListedFiles(const WCHAR* listFile, const WCHAR* section, DriverContext* context);
// Installs the "Defqualityfiles%u" of `section` of `listFile` as `flags` say. 1; 0 when the last file
// installed with 0x02 could not be copied while its per-printer copy existed, without buffers, or
// when the printer's settings INI path has no drive.
DWORD InstInstallDefaultQualitySets(const WCHAR* listFile, const WCHAR* section, DWORD flags,
                                    DriverContext* context);
