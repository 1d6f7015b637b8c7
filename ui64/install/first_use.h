// First use of a printer by a process and by a user: the check that the exports run before their
// own work, which keeps the machine settings INI, an upgraded server's connection and (on a
// terminal server) each user's per-user settings INI in step with the installed driver; the
// install stamps those stores carry; the per-user folder; and the re-save of the stored lists
// after a version change.
#pragma once

#include <windows.h>
#include <winspool.h>

struct DriverContext;

// How a user's per-user settings stand against the machine's (InstCompareInstallStamps).
enum InstUserSettingsState : DWORD {
  kUserSettingsCurrent = 0,       // as new as the machine's: nothing to do
  kUserSettingsMissing = 1,       // no per-user INI, or older than the first installation
  kUserSettingsOutdated = 2,      // the machine was installed or upgraded since: synchronise
  kUserSettingsAdminChanged = 3,  // as 2 with printer data "AdminChange" set: re-initialise
  kUserSettingsRebuild = 4,       // re-initialise (accepted, produced by no caller here)
};

// Flag of InstCheckFirstUse: a printer connection that was never initialised is initialised here.
constexpr DWORD kFirstUseInitConnection = 0x1;

// The first-use check. `info2` and `info3` are used when given (never freed), else read and freed
// before returning. 1 when the caller may go on, 0 to fail its operation.
DWORD InstCheckFirstUse(HANDLE printer, DWORD flags, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// The first-use check, its "nothing to do" answer remembered per printer: a check that answered 1
// and changed none of what it reads (the settings INIs, the work folders' files, the printer data
// and the terminal-server state it looks at) is not run again while all of it stays as it was.
// Any difference runs the whole check. Same contract as InstCheckFirstUse; `remembered` (may be
// null) tells whether the answer came from memory, when nothing was run.
DWORD InstCheckFirstUseRemembered(HANDLE printer, DWORD flags, const PRINTER_INFO_2W* info2,
                                  const DRIVER_INFO_3W* info3, bool* remembered = nullptr);
// Forgets every remembered answer (printer events: a printer added, initialised or removed).
void InstForgetFirstUseAnswers();
// How many whole first-use checks this process ran.
DWORD InstCountFirstUseChecks();
// On a print client: a connection whose "_WENXDirectoryClient" names a client work folder gets its
// settings INI there brought up to the driver's version. 1, or 0 when the value cannot be read or
// the upgrade fails.
DWORD InstCheckClientFolderUpgrade(HANDLE printer, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// Brings the settings INI `iniPath` (null: the one of the printer's work folder), section
// `section` (null: the printer's queue name) up to the driver's settings version and driver
// version. 1 when up to date afterwards or before, 0 on failure (nothing is stamped then).
DWORD InstUpgradeUserIniVersion(HANDLE printer, const WCHAR* iniPath, const WCHAR* section,
                                const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// The user's InstUserSettingsState from the install stamps of the per-user and machine INI. 1; 0
// (state 0) when a path cannot be built or the settings mutex cannot be had.
DWORD InstCompareInstallStamps(HANDLE printer, DWORD* state, const PRINTER_INFO_2W* info2);
// 1 when printer data "AdminChange" reads as 4 bytes that are not 0 (into *value when given).
DWORD InstIsAdminChangeSet(HANDLE printer, DWORD* value);
// Creates the user's data folder and copies the machine's preset and quality files into it. 1; 0 when a
// settings INI path or the queue name cannot be had or the settings mutex cannot be taken.
DWORD InstPrepareUserFolder(HANDLE printer);
// Brings the user's per-user settings to the machine's for `state` (InstUserSettingsState). 1, or 0.
DWORD InstSyncUserSettings(HANDLE printer, DWORD state, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// On a terminal server: writes the local time as "DrvInstTime" (and in mode 2 "DrvFirstInstTime"),
// "DrvInstType" and "DrvInstVersion" into the printer's section of the settings INI of `mode` (0 and
// 2 machine, 1 per-user). 1 (nothing written off a terminal server); 0 when the path cannot be
// built or the settings mutex cannot be had.
DWORD InstWriteInstallStamp(HANDLE printer, DWORD installType, DWORD mode, const PRINTER_INFO_2W* info2,
                            const DRIVER_INFO_3W* info3);
// Stores the printer-data copies (not for a connection), refreshes the key table and re-saves
// every preset, quality set, stamp and custom size of `context`. Always 1.
DWORD InstUpgradeUserLists(HANDLE printer, DriverContext* context);
