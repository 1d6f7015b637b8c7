// Repairs of the settings files that run once, before anything reads them: sections of
// client-side-rendering queues ("\\CSR|") in the machine or per-user settings INI, a terminal-server
// user's preset and quality files still in the machine work folder, settings an older build kept
// below LocalAppDataLow, and the batch-installed defaults copied to a user. Each marks itself done
// in the file it corrected. The caller holds the settings mutex, except for
// InstCopyBatchPresetsToUser, which takes it itself.
#pragma once

#include <windows.h>
#include <winspool.h>

// 2 when the settings INI of `mode` (0 machine, 1 per-user) exists and its "CSRIniCorrectDone" of
// "COMMON" is missing or empty; 0 when it is set, the INI does not exist or no record is given; 1
// when the path cannot be built.
DWORD InstCheckClientQueueCorrection(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD mode);
// Removes the client-queue sections from the settings INI of `mode` and from its ".qsr" companions
// in the same folder; when at least one companion was found and all were processed, writes
// "CSRIniCorrectDone" = "1" (`mark` 1) or deletes it (`mark` 0). 0, or 1 when a path cannot be built.
DWORD InstPurgeClientQueueSections(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD mode, DWORD mark);
// The per-user INI correction state: 0 done (or no record), 1 error, 2 to correct ("Count" present
// and "TSIniCorrectDone" missing), 3 no per-user INI or nothing to correct from.
DWORD InstCheckUserIniCorrection(HANDLE printer, const PRINTER_INFO_2W* info2);
// Moves the user's preset and quality files that lie in the machine work folder into the user's
// data folder and writes the default job folders; "TSIniCorrectDone" = "1" then. 0 done (or no
// record), 1 error, 3 an entry without path or name (the user's settings are rebuilt).
DWORD InstCorrectUserIniFiles(HANDLE printer, const PRINTER_INFO_2W* info2);
// Marks the per-user INI's correction done ("TSIniCorrectDone" = "1") after the user's settings
// were rebuilt in its place; 1 when written. The caller holds the settings mutex.
DWORD InstMarkUserIniCorrected(HANDLE printer, const PRINTER_INFO_2W* info2);
// Brings the settings an older build kept below LocalAppDataLow\_wenx into the per-user INI and
// folder, once per printer section and per language section. 1, or 0 when a buffer cannot be had.
DWORD InstMigrateLocalLowSettings(HANDLE printer, const PRINTER_INFO_2W* info2);
// The file name a default list's "%sysdir%" reference names: the text after the last '%' and the
// last '\'. 1 with the name in `name`; 0 (empty) for an empty name, "." or "..", a name holding
// ':' or '/', or one that does not fit.
DWORD InstTakeReferencedFileName(const WCHAR* reference, WCHAR* name, DWORD size);
// Copies the batch-installed defaults of the machine settings INI (its "DefaultQst",
// "BatchInstQst", preset and quality lists with their files) to the user, under the settings
// mutex. 0 on success (or no record), 1 on failure.
DWORD InstCopyBatchPresetsToUser(HANDLE printer, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
