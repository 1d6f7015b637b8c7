// Services of the printer interface that the interface build of the settings library calls at its
// switched steps. They are defined in the printer interface (ui64/), which links that build; only
// variant sources include this header, and they call these functions only when kCfgInterfaceBuild
// holds, so the other builds never refer to them.
#pragma once

#include <windows.h>
#include <winspool.h>

struct DriverContext;  // db/db.h

// Applies the common-settings block of `devmode` (a working copy of the context's DEVMODE) to the
// context; 1 when it was read. Sets 0x40000000 in the work area's merge flags when it applied one.
DWORD ShtApplyCommonSettingsBlock(DriverContext* context, DEVMODEW* devmode);
// The display-language number of the driver's help file (1 when there is none).
DWORD PrnGetLanguageIdFromHelpFile(DriverContext* context);

// Stores the display-language code of the context, taken from the driver's help file name.
DWORD PrnStoreLanguageCode(DriverContext* context);
// The path of the machine-wide batch-installation INI into `buffer` (`size` characters); 1, or 0
// and an empty buffer when it does not fit.
DWORD InstGetBatchIniPath(DriverContext* context, WCHAR* buffer, DWORD size);
// True when "DrvInstSet" of `section` in `iniPath` is present and not 0.
BOOL InstIsDrvInstSet(const WCHAR* iniPath, const WCHAR* section);
// Writes "DrvInstSet" of `section` as a decimal number; non-zero when written.
DWORD InstWriteDrvInstSet(const WCHAR* iniPath, const WCHAR* section, DWORD value);
// Reads the printer-data copies of the job-code items of `mask` into their settings. 0.
DWORD PrnLoadJobCodePrinterData(DriverContext* context, DWORD mask);
// Reads the printer-data copy of job-code item `kind` into its setting; 0 when it was read.
DWORD PrnLoadJobCodeSetting(DriverContext* context, DWORD kind);
// Deletes the pairs of the printer's current font substitution table ("LastFontTableNum" pairs). 1.
DWORD PrnDeleteCurrentFontTable(HANDLE printer);
// Brings the user-code provider up to date; 0.
DWORD PrnRefreshUserCodeProvider(DriverContext* context);
// The messages of a settings file the interface's transfer refuses.
enum : WORD {
  kMsgFileDoesNotFit = 10023,        // its header does not fit this printer
  kMsgFileContradictsLocks = 12041,  // it contradicts the administrator's locked settings
};
// Shows warning `messageId` with the file name `path` inserted as text.
void PrnReportSettingsFileRefused(DriverContext* context, WORD messageId, const WCHAR* path);
// Sets the profile selector (control 2256 of page 4010) to stored profile `index`; an index that
// is no stored profile takes the selector's first entry. 0 without the selector. The settings
// library calls it when the stored colour profiles changed.
DWORD DlgSelectColorProfileEntry(DriverContext* context, LONG index);
// Saves the quality set under list key `key` and records its name under the key followed by
// "Name"; 1 when the set was saved.
DWORD LstSaveQualitySetByKey(DriverContext* context, const WCHAR* key);
