// Printer initialisation: what a printer of this driver needs outside its DEVMODE (work and spool
// folders, printer-data values, font tables, default presets, job-code values, locks, the status
// database entry), the one-shot folder keys of the driver INI and the batch-installation INI, and
// the move of a renamed printer's values.
#pragma once

#include <windows.h>
#include <winspool.h>

struct DriverContext;

// Where an INI's one-shot keys are deleted: mode 0 always (the batch-installation INI), mode 1
// only when the file exists (the driver INI, whose file time is kept either way).
enum InstIniWriteMode : DWORD { kInstIniAlways = 0, kInstIniWhenPresent = 1 };

// "SpoolDirectory" / "SpoolDirectoryAll" of `section` in `iniPath`: an existing folder (after a
// leading "%SYSTEMDRIVE%", any case, became the Windows directory's drive) with room for 21 more
// characters becomes the printer data "SpoolDirectory" of the context's printer, or with
// "SpoolDirectoryAll" = "ON" the driver registry value; an empty folder with "ON" writes an empty
// registry value. Both keys are then deleted (`mode`). Under the settings mutex. 1; 0 without a
// context, path or section, or when the mutex cannot be had (nothing is read or deleted then).
DWORD InstApplySpoolDirectory(const WCHAR* iniPath, const WCHAR* section, DriverContext* context, DWORD mode);
// "WENXDirectory" of `section` in `iniPath` (a leading "%SYSTEMDRIVE%", then "%SYSTEMROOT%", any
// case, expanded): an existing folder with room for 46 more characters becomes the driver registry
// value "_WENXDirectory" with "\_wenx" appended; an empty value writes it empty, "*" nothing. For a
// local printer (`info2`, null: asked of `printer`) "WENXDirectoryClient" other than "*" or empty
// becomes printer data "_WENXDirectoryClient" as given. Both keys are deleted for every printer
// (`mode`). Under the settings mutex. 1; 0 for a missing argument or when the mutex cannot be had.
DWORD InstApplyWorkFolderValues(HANDLE printer, const WCHAR* section, const WCHAR* iniPath,
                                const PRINTER_INFO_2W* info2, DWORD mode);
// InstApplyWorkFolderValues on the printer's driver INI (mode 1) / on "WENX.ini" of the system
// directory (mode 0). 1 also when the INI's path cannot be built.
DWORD InstSetWorkFolderFromDriverIni(HANDLE printer, const WCHAR* section, DriverContext* context,
                                     const PRINTER_INFO_2W* info2);
DWORD InstSetWorkFolderFromBatchIni(HANDLE printer, const WCHAR* section, const PRINTER_INFO_2W* info2);

// True when printer data "ClientName" is present and not empty (a client-side copy of a
// server's printer).
BOOL InstHasClientName(DriverContext* context);
BOOL InstHasClientNameByHandle(HANDLE printer);
// True when the server-settings library answers for `queueName` and reports server type 17.
BOOL InstIsServerType17(HANDLE printer, const WCHAR* queueName);
// Printer data "QCapability" (REG_DWORD) from *value; 1 when written, 0 for a null value or a
// failed write. `context` is not read.
DWORD InstWriteCapabilityValue(HANDLE printer, const DWORD* value, DriverContext* context);
// Kind 7 (the status communication) starts the server-settings copy of a printer that is not
// linked to its server yet; its result. Any other kind: 0.
DWORD InstStartStatusServerCopy(DWORD kind, DWORD ignored, DriverContext* context);

// Printer initialisation of type 0 (driver default DEVMODE), 1
// (INITIALIZE, or a conversion from an older version), 2 (ADD_CONNECTION), 5 (a conversion that
// finds batch values), 6 (a user's rebuild) or 7 (first use of a connection); fills `devmode`
// (1,236 bytes) for types 0 and 5 when given. 1; 0 for another type or when no context could be
// built.
DWORD InstInitializePrinter(HANDLE printer, DEVMODEW* devmode, DWORD type, const PRINTER_INFO_2W* info2,
                            const DRIVER_INFO_3W* info3);
// True when a local printer's stored "WENXPrinterName" is missing or differs (any case) from
// `info2`'s name; false for a null record, a connection, a printer with a "ClientName" and a
// printer of server type 17.
BOOL InstIsPrinterRenamed(HANDLE printer, const PRINTER_INFO_2W* info2);
// Moves the per-printer values to the printer's new name (key table, status-INI section, default
// settings file, lists, first-run values, install stamp, the stored names), under the settings
// mutex. 1 when the new name was stored; 0 when nothing was to move or the stamp failed.
DWORD InstHandlePrinterRename(DriverContext* context);
