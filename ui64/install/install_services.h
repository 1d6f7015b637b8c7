// Installation, upgrade and server settings: the operations that the printer interface's exports,
// sheets and dialogs call. This header gathers the installation headers and declares the few
// operations that have no header of their own.
// The services that the interface build of the settings library calls are declared in
// core/interface_calls.h and InstClearJobCodeSetting in store/jobcode.h. The printer data and
// registry values are in install/printer_data.h, the job-code store and the user code in
// install/job_code.h, the tint-block plug-in in install/tint_block.h, the first-run values in
// install/first_run.h, the per-printer key table in install/key_table.h, the status database in
// install/model_database.h, the setup programs in install/setup_programs.h.
#pragma once

#include <windows.h>
#include <winspool.h>

#include "core/interface_calls.h"
#include "install/batch_install.h"
#include "install/client_queues.h"
#include "install/default_presets.h"
#include "install/device_query_ui.h"
#include "install/first_run.h"
#include "install/first_use.h"
#include "install/job_code.h"
#include "install/key_table.h"
#include "install/model_database.h"
#include "install/package_export.h"
#include "install/printer_data.h"
#include "install/printer_information.h"
#include "install/printer_init.h"
#include "install/server_sync.h"
#include "install/setup_programs.h"
#include "install/tint_block.h"
#include "install/work_paths.h"
#include "store/jobcode.h"

struct DriverContext;

// --- First use, printer initialisation and batch installation ----------------------------------

// The server settings synchronisation (the pending copy applied at the document sheet, the copy at
// initialisation, the server type, the server DEVMODE): install/server_sync.h.
// The first-use check, the install stamps, the per-user folder and synchronisation and the
// re-save of the lists after a version change: install/first_use.h.
// Copies the batch-installed presets to the user's INI; 0 on success, 1 on failure
// (install/corrections.cpp).
DWORD InstCopyBatchPresetsToUser(HANDLE printer, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// Printer initialisation (install/printer_init.cpp) of type 0 (driver default DEVMODE), 1
// (INITIALIZE, or a conversion from an older version), 2 (ADD_CONNECTION), 5 (a conversion that
// finds batch values), 6 (a user's rebuild) or 7 (first use of a connection); fills `devmode`
// (1,236 bytes) for types 0 and 5 when given. 1; 0 for another type or when no context could be
// built.
DWORD InstInitializePrinter(HANDLE printer, DEVMODEW* devmode, DWORD type, const PRINTER_INFO_2W* info2,
                            const DRIVER_INFO_3W* info3);
// The batch installation and its marks: install/batch_install.h.
// The preset refresh and the default presets: install/default_presets.h.

// --- Client queues, renames, printer names ------------------------------------------------------

// The clean-up of client-side rendering queues and the exports' bracket: install/client_queues.h.
// Removes the client-queue sections of the settings INI of `mode` (0 machine, 1 user) and its
// ".qsr" companions, then writes or deletes "CSRIniCorrectDone" (install/corrections.cpp).
DWORD InstPurgeClientQueueSections(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD mode, DWORD markFlag);
// True when a local printer's stored "WENXPrinterName" is missing or differs (any case) from
// `info2`'s name; false for a null record, a connection, a printer with a "ClientName" and a
// printer of server type 17.
BOOL InstIsPrinterRenamed(HANDLE printer, const PRINTER_INFO_2W* info2);
// Moves the per-printer values to the printer's new name (key table, status-INI section, default
// settings file, lists, first-run values, install stamp, the stored names), under the settings
// mutex. 1 when the new name was stored; 0 when nothing was to move or the stamp failed.
DWORD InstHandlePrinterRename(DriverContext* context);

// --- Printer data and registry (the values, help and log names: install/printer_data.h) ---------

// --- Settings files and packages ------------------------------------------------------------------

// The settings package of a saved user settings file (its folder, names, export and removal):
// install/package_export.h.
// The re-save of the lists after a version change: install/first_use.h. The default presets and
// the printer information: install/default_presets.h, install/printer_information.h.
// Secures the printer's machine work folder (InstSecureFolderTree; before Windows 2000 the status
// INI only, InstCreateStatusIni). Its result.
DWORD InstSecureWorkFolder(DriverContext* context);

// --- Settings files of the interface (install/settings_files.cpp) --------------------------------
// The loader and the section walk are the settings library's, built for this library: they leave
// the file result code (0 transferred, 1 header did not fit, 2 unreadable, 3 locks refused) in the
// context (CfgGetLastLoadStatus); a refused header shows 10023, refused locks 12041. The loader is
// declared in core/interface_calls.h.

// The header check of a section (StoCheckVersionStamp); on a read that does not fit, message 10023
// with the file name when `showMessage` is set and flag 0x10 clear. 1 to go on, 0 when it does not fit.
DWORD InstVerifyPresetFileHeader(const WCHAR* path, const WCHAR* section, DWORD flags, BOOL showMessage,
                                 DriverContext* context, const char* sectionText, char* writeBuffer,
                                 DWORD* writeLength, BOOL majorOnly);
// 1 when the file agrees with every locked setting (tray, media type, N-up twice, print type, duplex,
// colour, the three resolution settings, in that order); else message 12041 and 0.
DWORD InstCheckLockedValuesInFile(DriverContext* context, const WCHAR* path, const WCHAR* section, DWORD flags);
// Writes the preset-group items (flags plus 0x802) into section "WENXQsdSection" of "TV07C472.txt"
// in the machine work folder; `path` is not used. The walk's result, 0 without a work folder.
DWORD InstWriteSettingsTextFileTo(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context);
// The same; a full save (flags 0, 2, 0x8000, 0x8002) runs under the model name as section name,
// and the printer's section name is back afterwards.
DWORD InstWriteSettingsTextFile(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context);
// "DefaultQst" of the language section of the driver INI into `buffer` (`size` characters); 1 when
// present.
DWORD InstReadDriverDefaultQst(DriverContext* context, WCHAR* buffer, DWORD size);
// Writes the full header and the device settings 10001-10434 and 1453-1543 (exported items only)
// into the language section of the model's default preset list file (a name without a drive lies
// in the driver directory). 1; 0 without a context.
DWORD InstSaveDefaultPresetExtras(DriverContext* context);
// The version stamp and the device settings 10004-10434 and 1453-1543 (exported items only) into
// `section` of `file`, key by key; with `lines` (kStoSectionLineBufferBytes bytes, `offset` its
// fill) as set lines there instead. 1 when all were written.
DWORD InstWriteStampAndDeviceRanges(const WCHAR* file, const WCHAR* section, DriverContext* context,
                                    char* lines = nullptr, DWORD* offset = nullptr);
