// Batch installation: an administrator's "WENX.ini" in the system directory (sections named after
// the printers' queue names) and the model's default settings file in the driver INI preset a
// printer once. Every key taken over is deleted; what was applied is recorded as "BatchInstallDone",
// "DrvInstSet" and "DefaultQstName". In these files "*" means that a value is not given.
//
// InstGetBatchIniPath, InstIsDrvInstSet and InstWriteDrvInstSet are declared in
// core/interface_calls.h (the settings library calls them); their bodies live with these.
#pragma once

#include <windows.h>
#include <winspool.h>

struct DriverContext;

// Which authentication values the batch section gave (the context's batch flags byte).
enum BatchAuthFlags : BYTE {
  kBatchAuthMode = 0x01,
  kBatchAuthSecureMode = 0x02,
  kBatchAuthNetworkKey = 0x04,
  kBatchAuthNetworkKeyCleared = 0x08,
  kBatchAuthUserName = 0x10,
  kBatchAuthUserNameCleared = 0x20,
};

// --- Paths and section tests ----------------------------------------------------------------------

// The batch INI path into `buffer` (at least MAX_PATH characters); 1, or 0 and an empty buffer.
DWORD InstGetBatchIniPathInto(WCHAR* buffer);
// True when `section` of `iniPath` gives no values: "DefaultQst" empty, "SetUserCode" "*",
// "SetUserID"/"SetOwnerID" empty, the four authentication keys "*", both work-folder keys "*".
// False for a null section (such a section counts as giving values).
BOOL InstIsBatchSectionEmpty(const WCHAR* iniPath, const WCHAR* section);
// The batch INI exists and `section` gives values.
BOOL InstHasBatchInstallValues(const WCHAR* section);
// The same test on the driver INI of `printer`.
BOOL InstDriverIniHasBatchValues(const WCHAR* section, HANDLE printer);
// The same for the context's printer in the batch INI.
BOOL InstHasBatchSectionValues(DriverContext* context);
// The batch INI exists, has a non-empty section named after the printer's queue name, and it
// gives values.
BOOL InstPrinterHasBatchSection(HANDLE printer);
// Base name present, an extension of 1 to 3 characters, and the file exists.
BOOL InstIsExistingSettingsFile(const WCHAR* path);
// As InstIsExistingSettingsFile, with the extension "qsb" in any case.
BOOL InstIsBatchSettingsFile(const WCHAR* path);

// --- Marks ----------------------------------------------------------------------------------------

// True when printer data "BatchInstallDone" reads as a DWORD other than 0.
BOOL InstIsBatchInstallDoneSet(HANDLE printer, DWORD reserved);
// Writes "BatchInstallDone" of `section` in `iniPath` as a decimal number; 1 when written.
DWORD InstWriteBatchInstallDone(const WCHAR* iniPath, const WCHAR* section, DWORD value);
// "BatchInstallDone" into the INI and, with `alsoPrinterData`, into printer data. 1.
DWORD InstWriteBatchInstallDoneBoth(const WCHAR* iniPath, const WCHAR* section, DWORD value, BOOL alsoPrinterData,
                                    DriverContext* context);
// "BatchInstQst" of the printer's section of the settings INI in the machine work folder into
// `buffer` (`size` characters; null: only the test); true when present.
BOOL InstReadBatchInstallPreset(DriverContext* context, WCHAR* buffer, DWORD size);
// "DefaultQst" of the printer's section (named from `info`) of the batch INI into `buffer`
// (MAX_PATH characters); true when present.
BOOL InstReadBatchDefaultQstFromInfo(WCHAR* buffer, DriverContext* context, const PRINTER_INFO_2W* info);

// --- The installation -----------------------------------------------------------------------------

// Takes the batch section's values before its settings file is applied; 1, or 0 when the batch
// INI does not exist or the section gives values but names no settings file (it is marked done).
DWORD InstPrepareBatchInstall(DriverContext* context);
// Applies the section's settings file; 1 when a file was applied. `terminalServerRule` (user
// re-initialisation) re-applies a recorded file on a terminal server.
DWORD InstApplyBatchInstall(DWORD flags, DriverContext* context, DWORD terminalServerRule);
// Applies the model's default ".qsb" settings file of the driver INI and clears the batch marks of
// the printer's section; 1, or 0 when no buffer can be had.
DWORD InstApplyDriverDefaultPreset(DWORD flags, DWORD type, DriverContext* context);
// Takes "SetUserCode" of the section; `taken` is 1 when the key was given. 1.
DWORD InstTakeBatchUserCode(const WCHAR* iniPath, const WCHAR* section, DWORD* taken, DriverContext* context);
// Takes the user ID, owner and authentication keys of the section; true when any was given.
BOOL InstTakeBatchIdentity(const WCHAR* iniPath, const WCHAR* section, DriverContext* context);

// --- Loading a settings file ----------------------------------------------------------------------

// The file's device settings section, then its default presets and quality sets; true when both
// installed.
BOOL InstApplyBatchPresets(const WCHAR* file, const WCHAR* languageSection, DWORD flags, DriverContext* context);
// Loads the file and its device settings section and derives the present UI mode. 1.
DWORD InstApplySettingsFile(const WCHAR* file, const WCHAR* languageSection, DriverContext* context);
// Saves each custom size of the file that loads into the user's slot of the same number. 1.
DWORD InstApplySizesFromFile(const WCHAR* file, const WCHAR* languageSection, DriverContext* context);
// Loads custom size `index` of the file ("FreeSize<n><language>"); the load's result.
DWORD InstLoadSizeFromFile(const WCHAR* file, const WCHAR* languageSection, DWORD index, DriverContext* context);
// Loads `section` of the file as a custom size in place of the printer's section; the load's result.
DWORD InstLoadSizeSection(const WCHAR* file, const WCHAR* languageSection, const WCHAR* section,
                          DriverContext* context);
// Raises the stamp count to the file's and saves each stamp of the file. 1.
DWORD InstApplyStampsFromFile(const WCHAR* file, const WCHAR* languageSection, DriverContext* context);
