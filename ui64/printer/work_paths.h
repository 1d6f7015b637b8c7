// Work folders, paths and files of the printer interface: where one printer's settings, driver
// and setup files live, the machine work folder with its access list, and the file steps of the
// installation. Paths are at most MAX_PATH characters; a name whose second character is ':' is a
// full path and used as it stands. None of these shows a message: failures are return values.
// PrnStoreLanguageCode is declared in core/interface_calls.h (the settings library calls it).
#pragma once

#include <windows.h>
#include <winspool.h>

struct DriverContext;

// --- Section and queue names (paths.cpp) ----------------------------------------------------------

// The settings section name from the context's cached PRINTER_INFO_2 (`printer` is not used).
const WCHAR* PrnGetPrinterSectionName(HANDLE printer, DriverContext* context);
// A client-side-rendering name "\\CSR|srv\Q" rebuilt as "\\srv\<DsSpooler printerName>" into
// `buffer` (`size` characters); a name without a '\' after the server stays as it is. Answers
// `buffer`, or null for a null buffer, an unreadable record or a record without a printer name.
WCHAR* PrnGetSettingsQueueName(HANDLE printer, WCHAR* buffer, DWORD size, const PRINTER_INFO_2W* info);
// The printer's name (when shorter than `size`), with a server name rewritten from "DsSpooler".
// Answers `buffer` (unchanged when the record cannot be read), null for a null buffer.
WCHAR* PrnGetPrinterQueueName(HANDLE printer, WCHAR* buffer, DWORD size);

// --- Settings, driver and setup files (paths.cpp) -------------------------------------------------

// The settings INI of the folder for `mode` (1: the per-user data folder, else the machine work
// folder) into `buffer`; 1, or 0 (buffer empty) when the folder is not found or the path does not
// fit. The ByMode form takes the printer's record (null: a fresh query).
DWORD PrnGetSettingsIniPathInFolder(WCHAR* buffer, DWORD size, DWORD mode, HANDLE printer);
DWORD PrnGetSettingsIniPathByMode(WCHAR* buffer, DWORD size, DWORD mode, HANDLE printer, const PRINTER_INFO_2W* info);
// The driver INI path in the context: its name as it stands when it has a drive, else the driver
// directory (of `info`, null: the context's) and the name. Empty when it does not fit.
const WCHAR* PrnGetDriverIniPathFromInfo(DriverContext* context, const DRIVER_INFO_3W* info);
// The same for a printer handle into `buffer`; 1, or 0 (buffer empty).
DWORD PrnGetDriverIniPathByPrinter(HANDLE printer, WCHAR* buffer, DWORD size);
// The driver directory (of `info`, null: the context's record or a fresh query), with its fallback
// below the system directory; the work area's driver-directory buffer.
WCHAR* PrnGetDriverDirectory(DriverContext* context, const DRIVER_INFO_3W* info);
// The setup INI: the driver directory and the identity's setup INI name, in the driver-directory
// buffer (empty when it does not fit).
const WCHAR* PrnGetSetupIniPath(DriverContext* context);
// The driver directory of `printer` and `fileName` into `buffer` (MAX_PATH); answers `buffer`.
WCHAR* PrnBuildDriverFilePathByPrinter(HANDLE printer, WCHAR* buffer, const WCHAR* fileName);
// A path without a drive becomes the driver directory and the path, in place; unchanged when it
// has a drive or the driver directory cannot be had. Answers `path`.
WCHAR* PrnMakePathAbsolute(WCHAR* path, DWORD size, DriverContext* context);
WCHAR* PrnMakePathAbsoluteFromInfo(WCHAR* path, DWORD size, DriverContext* context, const DRIVER_INFO_3W* info);
// StoExpandPathPrefix in mode 0 (against the Windows and system directories).
BOOL PrnExpandPathPrefix(WCHAR* path, DWORD size, DriverContext* context);
// The common bitmap library: the driver directory and the model's resource library name, whose
// eighth character from the end becomes 'C' and sixth and fifth 'X'. Empty when the name is not a
// bare file name, is shorter than eight characters or has no three-letter extension. In the work
// area's driver-directory buffer; null without a work area.
WCHAR* PrnGetCommonResourceDllPath(DriverContext* context);
// The help file: the driver directory and the printer data "HelpFileName" (a bare name), else
// the language resource library's path with "hlp" for its extension; empty when neither can be
// had. In the driver-directory buffer; null without a work area.
WCHAR* PrnGetHelpFilePath(DriverContext* context);
// "WENX.ini" (the batch-install INI, in the system directory) and "BatchInstallDone".
const WCHAR* PrnGetBatchIniName();
const WCHAR* PrnGetBatchDoneKeyName();
// The printer's driver (model) name into `buffer`, else "JP" (the identity's region code) when
// there is none; 1 when the buffer holds a name.
DWORD PrnGetPrinterDriverName(HANDLE printer, WCHAR* buffer, DWORD size);
// The printer name of `info` into `buffer` with a server name rewritten; 1 when not empty.
DWORD PrnCopyQueueNameFromInfo(HANDLE printer, WCHAR* buffer, DWORD size, const PRINTER_INFO_2W* info);

// --- Folders (folders.cpp) --------------------------------------------------------------------------

// The Windows directory into `buffer`; always 1.
DWORD PrnGetWindowsDirectory(WCHAR* buffer, DWORD size);
// The user's LocalAppDataLow folder through the shell's known folders; 1, or 0 when a library,
// an export or the folder is missing or the path does not fit `size` characters.
DWORD PrnGetLocalAppDataLowFolder(WCHAR* buffer, DWORD size);
// CreateDirectoryW with no descriptor; TRUE when created or already there, FALSE for a null path.
BOOL PrnCreateFolder(const WCHAR* path);
// Creates the printer's machine work folder; 1 when it exists afterwards. A folder named "_wenx"
// or just created here is hidden, owned by Administrators and given the machine list; the user's
// data folder, anything below the profile folder, and a folder of another name that was already
// there keep what they have. A path that is not "X:\..." is neither created nor changed.
DWORD PrnCreateWorkFolder(HANDLE printer);
DWORD PrnCreateWorkFolderForContext(DriverContext* context);
// The default machine work folder (the system drive's root and "_wenx"); its length, 0 when the
// system directory cannot be read or the path does not fit.
DWORD PrnGetDefaultWorkFolderPath(WCHAR* buffer, DWORD size);
// Removes the default work folder with its contents, only while the printer's machine work folder
// is another folder (neither it nor below it); the result of RemoveDirectoryW, else 0.
DWORD PrnRemoveDefaultWorkFolder(HANDLE printer);
// Deletes every file and sub-folder below `folder`, depth first; TRUE when it could be listed.
BOOL PrnDeleteFolderContents(const WCHAR* folder);

// --- Access lists (folder_security.cpp) -------------------------------------------------------------

// The lists this library gives. Machine: Administrators and SYSTEM full control, CREATOR OWNER full
// control inherit-only, Users read and list (inherited) and add files and sub-folders (the folder
// itself), protected from inheritance. Shared file: Administrators and SYSTEM full control, Users
// read and write data (no delete, list or owner change), protected.
enum PrnAccessList : DWORD { kInstMachineList = 0, kInstSharedFileList = 2 };
// Builds an absolute descriptor holding one list (present, not defaulted); null on failure.
// Freed with PrnFreeAccessDescriptor, which also frees its list.
PSECURITY_DESCRIPTOR PrnBuildAccessDescriptor(PrnAccessList list);
void PrnFreeAccessDescriptor(PSECURITY_DESCRIPTOR descriptor);
// Builds an absolute descriptor owned by BUILTIN\Administrators; freed with PrnFreeOwnerDescriptor,
// which also frees the SID.
PSECURITY_DESCRIPTOR PrnBuildAdministratorsOwnerDescriptor();
void PrnFreeOwnerDescriptor(PSECURITY_DESCRIPTOR descriptor);
// Gives `path` the Administrators owner, or the machine list. Unless flag bit 0 is set
// the shared files directly in the folder get the same owner, or their shared-file list; no other
// file is changed. FALSE only when the descriptor cannot be built.
BOOL PrnSetAdministratorsOwner(const WCHAR* path, DWORD flags);
BOOL PrnSetWorkFolderAccess(const WCHAR* path, DWORD flags);
// The entries of `folder` for `attributes`' descriptor and `information` (owner or DACL): files
// that every user shares get the owner, or their own shared-file list; sub-folders the given
// descriptor with flag bit 1, descended into with bit 2. FALSE when the folder cannot be listed.
BOOL PrnApplySecurityToFolderEntries(const WCHAR* folder, const SECURITY_ATTRIBUTES* attributes, DWORD flags,
                                     SECURITY_INFORMATION information);
// TRUE when `name` (a file name, any case) is one of the files every user of the printer writes:
// the settings INI, the status INI, the first-run INI and the settings text export.
BOOL PrnIsSharedWorkFile(const WCHAR* name);
// "X:\" followed by components, none "." or ".."; no UNC or device path, no '/'.
BOOL PrnIsDriveFolderPath(const WCHAR* path);
// Whether this library may hide, re-own and re-list `folder`: a plain "X:\..." path, neither the
// user's data folder nor anything below the profile folder, whose last component is "_wenx" (any
// case) or which the calling step has just created.
BOOL PrnMayChangeWorkFolder(const WCHAR* folder, BOOL justCreated, HANDLE printer);
// Secures the printer's machine work folder (owner, then list) and its shared files, under the
// same rule as PrnCreateWorkFolder; the result of the list step, 0 for a folder it may not change.
DWORD PrnSecureFolderTree(HANDLE printer);
// Creates the status INI with the shared-file list (CR LF), or gives an existing one that list.
DWORD PrnCreateStatusIni(DriverContext* context);
// Secures the printer's machine work folder (PrnSecureFolderTree; before Windows 2000 the status
// INI only, PrnCreateStatusIni). Its result.
DWORD PrnSecureWorkFolder(DriverContext* context);

// --- Files (files.cpp) --------------------------------------------------------------------------------

// Deletes every entry matching the wildcard path (but "." and ".."), read-only ones too; 1 when the
// attributes of at least one could be reset.
DWORD PrnDeleteMatchingFiles(const WCHAR* pattern);
// Clears the read-only attribute, keeping the others; always 1.
DWORD PrnClearReadOnly(const WCHAR* file);
// Copies `source` to `target` (both full paths with a drive). Kind 1 never overwrites; any other kind
// replaces a target whose last-write time differs. 1 when copied or nothing had to be done.
DWORD PrnCopyFileByRule(const WCHAR* target, const WCHAR* source, DWORD kind);
// Writes (null value: deletes) an INI key and puts the file's last-write time back. Mode 1 writes
// nothing when the file cannot be opened. The write's result.
DWORD PrnWriteIniKeepFileTime(const WCHAR* section, const WCHAR* key, const WCHAR* value, const WCHAR* file,
                              DWORD mode);
