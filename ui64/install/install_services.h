// Installation, upgrade and server settings: the operations that the printer interface's exports,
// sheets and dialogs call. Several are minimal versions until their own area is built; each says
// here what it does now. The general rule of the minimal versions:
//   - an operation that does or writes something stores nothing and answers success (non-zero;
//     0 for the client-queue purges, where 0 is success, and for InstCopyBatchPresetsToUser, which
//     answers 1 on failure);
//   - a test of a condition answers false (0);
//   - a getter reads the plain value it names.
// The services that the interface build of the settings library calls are declared in
// core/interface_calls.h and InstClearJobCodeSetting in store/jobcode.h.
#pragma once

#include <windows.h>
#include <winspool.h>

#include "core/interface_calls.h"
#include "install/work_paths.h"
#include "store/jobcode.h"

struct DriverContext;

// --- First use, printer initialisation and batch installation ----------------------------------

// First-run values of the printer for `section`. Minimal: 1, nothing applied.
DWORD InstApplyFirstRunSettings(const WCHAR* section, DriverContext* context);
// Copies a pending server-settings package. Minimal: 1, nothing copied.
DWORD InstApplyPendingServerSettings(DriverContext* context, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// The first-use and version check at the entry of the exports: 1 when the printer may be used.
// Minimal: 1, no dialog.
DWORD InstCheckFirstUse(HANDLE printer, DWORD mode, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// Copies the batch-installed presets to the user's INI; 1 on failure. Minimal: 0.
DWORD InstCopyBatchPresetsToUser(HANDLE printer, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// Printer initialisation (modes 0 driver default, 1 initialise, 2 connection, 5 batch, 7
// re-initialise); fills `devmode` (1,236 bytes) when given. Minimal: builds a context with flags
// 0x300, fills the defaults, writes every device setting as printer data, copies its DEVMODE out
// when given and answers 1; 0 when no context could be had.
DWORD InstInitializePrinter(HANDLE printer, DEVMODEW* devmode, DWORD mode, const PRINTER_INFO_2W* info2,
                            const DRIVER_INFO_3W* info3);
// Batch values of `section` in the batch INI, in the driver INI, and a batch section of the
// printer. Minimal: 0.
BOOL InstHasBatchInstallValues(const WCHAR* section);
BOOL InstDriverIniHasBatchValues(const WCHAR* section, HANDLE printer);
BOOL InstPrinterHasBatchSection(HANDLE printer);
// True when the printer-data DWORD "BatchInstallDone" is readable and not 0.
BOOL InstIsBatchInstallDoneSet(HANDLE printer, DWORD reserved);
// Writes "BatchInstallDone" of `section` in `iniPath` as a decimal number; non-zero when written.
DWORD InstWriteBatchInstallDone(const WCHAR* iniPath, const WCHAR* section, DWORD value);
// The install stamp of the printer's section in the machine settings INI. Minimal: writes only
// "DrvInstType" (the install type, decimal), and only on a terminal server; 1 otherwise too.
DWORD InstWriteInstallStamp(HANDLE printer, DWORD installType, DWORD mode, const PRINTER_INFO_2W* info2,
                            const DRIVER_INFO_3W* info3);
// Brings the per-user settings INI up to the machine INI. Minimal: 1.
DWORD InstSyncUserSettings(HANDLE printer, DWORD mode, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// Creates and fills the per-user settings folder. Minimal: 1.
DWORD InstPrepareUserFolder(HANDLE printer);
// Once per printer refreshes the preset list. Minimal: nothing.
void InstRunPresetRefresh(DriverContext* context, DWORD mode);

// --- Client queues, renames, printer names ------------------------------------------------------

// Removes data of client-side rendering queues for event `type`; 0 on success. Minimal: 0.
DWORD InstPurgeClientQueueData(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD reserved, DWORD type);
DWORD InstPurgeClientQueueDataLocked(HANDLE printer, const PRINTER_INFO_2W* info2);
DWORD InstPurgeQueueJobCodeValues(HANDLE printer, const PRINTER_INFO_2W* info2);
// Minimal: 0.
BOOL InstIsClientRenderingQueue(HANDLE printer, const PRINTER_INFO_2W* info2);
BOOL InstIsPrinterRenamed(HANDLE printer, const PRINTER_INFO_2W* info2);
BOOL InstLacksDsSpoolerName(HANDLE printer);
// Moves the per-printer values to the printer's new name. Minimal: 1.
DWORD InstHandlePrinterRename(DriverContext* context);

// --- Paths and help files (the paths, folders and files themselves: install/work_paths.h) ---------

// The file part of the context's DRIVER_INFO_3 pHelpFile into `buffer` (`length` characters,
// always terminated); 1 when there is one. `modelName` is not needed.
DWORD InstGetHelpFileName(const WCHAR* modelName, WCHAR* buffer, DWORD length, DriverContext* context);
// The printer data "HelpFileName" into `buffer` (`sizeBytes` bytes, always terminated); 1 when read.
DWORD InstReadHelpFileNameValue(WCHAR* buffer, DWORD sizeBytes, HANDLE printer);

// --- Printer data and registry --------------------------------------------------------------------

// Writes the device settings as printer data (no font tables yet); 1 when all were written.
DWORD InstSavePrinterDataSettings(HANDLE printer, DriverContext* context);
// The default font substitution table into settings 10004 and 10005. Minimal: 0.
DWORD InstLoadDefaultFontTable(HANDLE printer, DriverContext* context);
// Writes the printer-data DWORD "Permission"; true when written (administrators only).
BOOL InstWritePermission(HANDLE printer, const DWORD* value, DWORD size);
// Reads the printer-data DWORD "AuthenticationMode"; true when read.
BOOL InstReadAuthenticationMode(HANDLE printer, DWORD* value);
// Reads the one-byte lock value of setting 10418 ("xdmLock000InfoBit") or 10426
// ("xdmLock001InfoBit"); true when read.
BOOL InstReadLockInfoBits(HANDLE printer, BYTE* value, DWORD settingId);
// Writes a REG_SZ value of `sizeBytes` bytes under the driver's HKEY_LOCAL_MACHINE key (created
// when missing); 1 when written.
DWORD InstWriteDriverRegistryString(const WCHAR* valueName, const WCHAR* text, DWORD sizeBytes);
// Minimal: 1, nothing written.
DWORD InstWriteLockedValues(HANDLE printer, DriverContext* context);
DWORD InstWritePrinterNameValue(HANDLE printer, const PRINTER_INFO_2W* info2);
DWORD InstWriteDriverFileNames(HANDLE printer, DriverContext* context);
// The SaveDeviceSetup switch (minimal: 0) and its save (minimal: 1).
BOOL InstIsSaveDeviceSetupOn();
DWORD InstSaveDefaultPresetExtras(DriverContext* context);

// --- Job-code store, user code, tint-block plug-in ------------------------------------------------

// Minimal: 1.
DWORD InstInitJobCodeStore(DriverContext* context);
// Each one request of the job-code dispatcher (bind and open, read, write, close and unbind); 1 when
// the dispatcher answered success.
DWORD InstOpenJobCodeStore(DriverContext* context);
DWORD InstLoadJobCodeItems(DriverContext* context, DWORD mask);
DWORD InstSaveJobCodeItems(DriverContext* context, DWORD mask);
DWORD InstCloseJobCodeStore(DriverContext* context);
// Empties the setting of job-code item `kind` (1-11) and writes the empty item to the open store;
// other kinds do nothing. 1 when the kind was handled.
DWORD InstClearJobCodeItem(DriverContext* context, DWORD kind);
// True when the store reports the login-name property for item 9. Minimal: 0.
BOOL InstGetLoginNameItemFlag(DriverContext* context);
// At job start, lets the store request the login item. Minimal: 1.
DWORD InstRequestLoginItemAtStart(HANDLE printer);
// Minimal: 0 at once (their whole behaviour).
DWORD InstSaveUserCodeWithProvider(DriverContext* context);
// The tint-block UI plug-in. Minimal: 1.
DWORD InstLoadTintBlockPlugin(DriverContext* context);
DWORD InstUnloadTintBlockPlugin(DriverContext* context);

// --- Settings files and packages ------------------------------------------------------------------

// Minimal: 1, nothing written; InstMakePackagePath leaves `packagePath` empty.
DWORD InstExportSettingsPackage(const WCHAR* settingsPath, const WCHAR* packagePath, DriverContext* context);
DWORD InstMakePackagePath(const WCHAR* settingsPath, WCHAR* packagePath, DriverContext* context);
DWORD InstRemoveFileFolder(const WCHAR* filePath);
DWORD InstRemoveImportedPackage(const WCHAR* settingsPath);
DWORD InstWriteSettingsTextFile(HANDLE printer, const WCHAR* path, DWORD flags, DriverContext* context);
// The upgrade steps of a DEVMODE conversion. Minimal: 1.
DWORD InstRefreshModelDatabaseIni(DriverContext* context);
DWORD InstInstallDefaultPresets(DriverContext* context, DWORD flags);
DWORD InstUpgradeUserLists(HANDLE printer, DriverContext* context);
DWORD InstWritePrinterInformation(HANDLE printer, DWORD reserved, DWORD mode, DriverContext* context,
                                  const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// Secures the printer's machine work folder (InstSecureFolderTree; before Windows 2000 the status
// INI only, InstCreateStatusIni). Its result.
DWORD InstSecureWorkFolder(DriverContext* context);

// --- Server DEVMODE and device query --------------------------------------------------------------

// The print server's DEVMODE into `buffer` (1,236 bytes); 1 when obtained. Minimal: 0 and a server
// type of 0.
DWORD InstFetchServerDevmode(DriverContext* context, DEVMODEW* buffer, DWORD* serverType);
// Minimal: 1.
DWORD InstSendDeviceQueryEvent(DriverContext* context, HWND window);
DWORD InstRefreshDeviceOptions(DriverContext* context, HWND window);
DWORD InstApplyQueriedTrays(DriverContext* context);
DWORD InstSetBidiExFlag(DriverContext* context);
// Queries the device again (the device query with mode flags 4); non-zero on success.
DWORD InstRequeryDeviceOptions(DriverContext* context);
// The extended bidi flag ("BidiExFlag" of the status INI); 0 when absent or clear.
DWORD InstGetBidiExFlag(DriverContext* context);
