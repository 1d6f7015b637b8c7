// Folders and paths of the settings files: the machine and per-user work folders, the settings
// INI, the driver directory and the files in it, the Windows and system folders, and the queue
// names under which a printer's settings are filed.
//
// Sizes are in UTF-16 characters unless a name says bytes. A folder function answers the folder's
// length, or 0 when it cannot be found; a path builder answers its buffer and reports failure by
// leaving it empty. Functions of one family differ only in where the printer facts come from: the
// context's cached facts, a given PRINTER_INFO_2 / DRIVER_INFO_3 (null: the context's copy, or a
// fresh query), or a fresh spooler query by printer handle.
#pragma once

#include <windows.h>
#include <winspool.h>

#include "db/db.h"

// The work-folder leaf appended to configured folders and the system drive.
#define STO_WORK_FOLDER_LEAF u"_wenx"
// Printer-data value naming the work folder of a print-server connection.
#define STO_CLIENT_FOLDER_VALUE u"_WENXDirectoryClient"

// --- Machine work folder -------------------------------------------------------------------------

// The machine work folder: a print-server connection's "_WENXDirectoryClient" folder, else HKLM
// "SOFTWARE\TAVEN\WenxDrv" "_WENXDirectory", else the system drive root and "_wenx". Answers the
// length written into `buffer`, 0 when not even the system directory can be read.
DWORD StoGetMachineWorkFolder(WCHAR* buffer, DWORD size, DriverContext* context);
// The same with the given record (null: the context's copy of the printer's record).
DWORD StoGetMachineWorkFolderFromInfo(WCHAR* buffer, DWORD size, DriverContext* context,
                                      const PRINTER_INFO_2W* info);
// The same for a printer handle (the server test queries the spooler).
DWORD StoGetMachineWorkFolderByHandle(WCHAR* buffer, DWORD size, HANDLE printer);
// The same with the given record (null: a fresh query).
DWORD StoGetMachineWorkFolderByHandleFromInfo(WCHAR* buffer, DWORD size, HANDLE printer,
                                              const PRINTER_INFO_2W* info);

// The driver's key under HKEY_LOCAL_MACHINE ("SOFTWARE\TAVEN\WenxDrv").
const WCHAR* StoGetDriverRegistryKey();
// Reads HKLM "SOFTWARE\TAVEN\WenxDrv" `valueName` into `buffer` (size in bytes); the text is
// always terminated within the buffer. 1, or 0 when the value cannot be read.
DWORD StoReadDriverRegistryValue(const WCHAR* valueName, WCHAR* buffer, DWORD sizeBytes);
// The work folder that printer-data `valueName` configures for a print-server connection:
// "%SYSTEMROOT%..." and other values name an existing folder to which "\_wenx" is added (47
// characters must stay free); "%USERPROFILE%..." stands for the per-user data folder (41 free).
// 1 with the folder in `buffer`; 0 when the value is missing, empty, too long, names no existing
// folder or does not fit `buffer`; -1 when memory or the per-user folder cannot be had.
LONG StoReadClientWorkFolder(HANDLE printer, const WCHAR* valueName, WCHAR* buffer, DWORD size);
LONG StoReadClientWorkFolderFromInfo(HANDLE printer, const WCHAR* valueName, WCHAR* buffer, DWORD size,
                                     const PRINTER_INFO_2W* info);

// --- Per-user folders ----------------------------------------------------------------------------

// The user's profile folder (UserEnv GetUserProfileDirectoryW with the thread's or else the
// process's token); when it cannot be had, the printer's machine work folder stands in (`info`
// null: a fresh query for it). Always 1; the buffer is empty only when neither can be found.
DWORD StoGetUserProfileFolder(WCHAR* buffer, DWORD size, HANDLE printer);
DWORD StoGetUserProfileFolderFromInfo(WCHAR* buffer, DWORD size, HANDLE printer, const PRINTER_INFO_2W* info);
// The user's profile folder alone, with nothing standing in: 1, or 0 (buffer empty).
DWORD StoGetUserProfileFolderNoFallback(WCHAR* buffer, DWORD size, HANDLE printer, const PRINTER_INFO_2W* info);
// The per-user data folder: the folder of the context's settings INI once that is a full path,
// else the profile folder followed by "\_wenx". Answers the length, 0 on failure.
DWORD StoGetUserDataFolder(WCHAR* buffer, DWORD size, DriverContext* context);
DWORD StoGetUserDataFolderFromInfo(WCHAR* buffer, DWORD size, DriverContext* context, const PRINTER_INFO_2W* info);
// The profile folder followed by "\_wenx" for a printer handle. Answers the length, 0 on failure.
DWORD StoGetUserDataFolderByHandle(WCHAR* buffer, DWORD size, HANDLE printer);
DWORD StoGetUserDataFolderByHandleFromInfo(WCHAR* buffer, DWORD size, HANDLE printer, const PRINTER_INFO_2W* info);

// --- Settings INI and per-printer copies ---------------------------------------------------------

// Builds the settings-INI path into the context's work area and returns it: the identity's
// settings INI name as it stands when it is a full path; else in the per-user data folder on a
// terminal server (unless the context was created with the machine-folder kind), falling back to
// the machine work folder. Empty when no folder can be found. Null only for a null context.
const WCHAR* StoGetSettingsIniPath(DriverContext* context);
// The same with the given records (null: the context's copies); the terminal-server test looks
// in the given driver record's directory.
const WCHAR* StoGetSettingsIniPathFromInfo(DriverContext* context, const PRINTER_INFO_2W* printerInfo,
                                           const DRIVER_INFO_3W* driverInfo);
// The settings-INI path for an export into `buffer` (MAX_PATH characters): kind 1 in the per-user
// data folder, any other kind in the machine work folder of `printer`. 1, or 0 (buffer empty).
DWORD StoGetSettingsIniPathForExport(WCHAR* buffer, DWORD kind, HANDLE printer);
// Path of the per-printer copy of a preset file: the file-name part of `presetFile` with the
// extension "qsr", in the per-user data folder on a terminal server (unless the machine-folder
// kind is set), else the machine work folder. 1, or 0 with `buffer` empty.
DWORD StoBuildUserPresetFilePath(WCHAR* buffer, const WCHAR* presetFile, DWORD size, DriverContext* context);
// Body of the above with the extension to give the copy ("qsr" for presets, "qsq" for quality sets).
DWORD StoBuildUserPresetFilePathImpl(WCHAR* buffer, const WCHAR* presetFile, DWORD size, DriverContext* context,
                                     const WCHAR* extension);

// --- Path builders (each answers `buffer`, empty when the path cannot be built) ------------------

// Machine work folder, '\' and `name`.
WCHAR* StoBuildWorkFolderPath(WCHAR* buffer, DWORD size, const WCHAR* name, DriverContext* context);
WCHAR* StoBuildWorkFolderPathFromInfo(WCHAR* buffer, DWORD size, const WCHAR* name, DriverContext* context,
                                      const PRINTER_INFO_2W* info);
// Windows or system directory, '\' and `name`.
WCHAR* StoBuildWindowsDirPath(WCHAR* buffer, DWORD size, const WCHAR* name);
WCHAR* StoBuildSystemDirPath(WCHAR* buffer, DWORD size, const WCHAR* name);
// Driver directory of `printer` (with its trailing '\') followed by `name`. Without a driver
// record (or one without a driver path) the buffer is left unchanged; a result that does not fit
// leaves it empty.
WCHAR* StoBuildDriverDirPath(WCHAR* buffer, DWORD size, const WCHAR* name, HANDLE printer);
WCHAR* StoBuildDriverDirPathFromInfo(WCHAR* buffer, DWORD size, const WCHAR* name, HANDLE printer,
                                     const DRIVER_INFO_3W* info);
// Resolves leading "..\" prefixes of `name` against the system directory ("..\x" with
// C:\WINDOWS\system32 gives C:\WINDOWS\x). Empty without a prefix or with more prefixes than levels.
WCHAR* StoBuildPathAboveSystemDir(WCHAR* buffer, DWORD size, const WCHAR* name);
// Expands a leading "%SYSTEMDRIVE%" (the system drive root) or "%SYSTEMROOT%" (the Windows
// directory and '\') of `path` in place. Non-zero when the path is, or has become, a full path.
DWORD StoExpandSystemRootPath(WCHAR* path, DWORD size, DriverContext* context);
// The system drive root (such as C:\) directly followed by `rest`; answers `buffer`, empty when it
// does not fit. StoBuildWindowsDirPath is the Windows directory's join.
WCHAR* StoJoinSystemDrive(WCHAR* buffer, DWORD size, const WCHAR* rest);
// The system directory into `buffer`; its length, 0 (buffer empty) when it cannot be read or fit.
DWORD StoGetSystemDirectory(WCHAR* buffer, DWORD size, DriverContext* context);

// --- Driver directory and driver files -----------------------------------------------------------

// The driver directory (pDriverPath cut after its last '\') of the context's driver record, else
// of a fresh query; without one the system directory and "\spool\drivers\w32x86\2\". Built on every
// call into the work area's driver-directory buffer, which is returned (empty when nothing fits).
WCHAR* StoGetDriverDirectory(DriverContext* context);
// While a hold of a context lives, StoGetDriverDirectory of that context queries the printer's
// driver once and answers every later call from that answer, which the context's work area keeps
// (its own driver record, when it has one, still answers instead). For one run of steps that does
// not change which driver the printer has (a status set); the answer is dropped when the hold goes,
// so the next run queries again. Holds nest: the holds of one context count a depth in its work
// area, inner ones share the outermost one's answer, and that answer goes with the outermost hold.
// Each context keeps its own answer; a context without a work area holds nothing. The printer's
// driver record is held the same way (StoGetHeldDriverRecord).
class StoDriverDirectoryHold {
 public:
  explicit StoDriverDirectoryHold(const DriverContext* context);
  StoDriverDirectoryHold(const StoDriverDirectoryHold&) = delete;
  StoDriverDirectoryHold& operator=(const StoDriverDirectoryHold&) = delete;
  ~StoDriverDirectoryHold();

 private:
  ContextWorkArea* work_;  // the held context's work area, or null
};
// While a hold of the context lives, the printer's driver record (level 3), fetched at the first
// call under the outermost hold and kept with it; null outside a hold, or when the fetch failed,
// and the caller then fetches one of its own. The record belongs to the hold: never freed by the
// caller, and not used after the hold went.
const DRIVER_INFO_3W* StoGetHeldDriverRecord(DriverContext* context);
// The same into a caller's buffer of MAX_PATH characters (`info` null: a fresh query). Answers
// `buffer` (null for a null buffer).
WCHAR* StoGetDriverDirectoryByHandle(HANDLE printer, WCHAR* buffer);
WCHAR* StoGetDriverDirectoryFromInfo(HANDLE printer, WCHAR* buffer, const DRIVER_INFO_3W* info);
// The driver INI path in the work area: the identity's driver INI name as it stands when it is a
// full path, else the driver directory followed by the name (empty when it does not fit).
const WCHAR* StoGetDriverIniPath(DriverContext* context);
// The driver directory followed by `fileName` (no separator added), in the driver-directory buffer.
WCHAR* StoBuildDriverFilePath(DriverContext* context, const WCHAR* fileName);
// The language resource library path in the driver-directory buffer: the model's resource
// library name with the two characters before its extension replaced by the language code.
// Empty when the name is missing, is not a bare file name, or has no room for the code.
WCHAR* StoGetResourceDllPath(DriverContext* context);
// Whether `name` is a bare file name: not empty, not only dots, no folder separator, drive colon
// or control character. Only such a name may be joined to a folder.
BOOL StoIsBareFileName(const WCHAR* name);
// 1 when the resource library path names the Japanese library ("JP" before a 3-letter extension).
DWORD StoIsJapaneseResource(DriverContext* context);

// --- Queue names ---------------------------------------------------------------------------------

// Rewrites a name beginning with two backslashes as "\\<shortServerName>\<printerName>" from the
// printer's "DsSpooler" data, in place within `size` characters. Only on Vista and later, and
// only when both values are set and fit; otherwise the name is left as it is.
void StoBuildServerQueueName(HANDLE printer, WCHAR* name, DWORD size);
// The settings section name (the queue name, rewritten for server queues), cached in the work
// area on first success. Empty when no printer record can be had; null for a null context.
const WCHAR* StoGetSettingsSectionCached(DriverContext* context);
const WCHAR* StoGetSettingsSectionFromInfo(DriverContext* context, const PRINTER_INFO_2W* info);
// The queue name as the spooler reports it, cached in the work area.
const WCHAR* StoGetPlainQueueName(DriverContext* context);
// The name prefix of the local copy that client-side rendering makes of a server queue: two
// backslashes, "CSR" and a vertical bar (kStoClientRenderingPrefixChars characters).
inline constexpr WCHAR kStoClientRenderingPrefix[] = u"\\\\CSR|";
inline constexpr DWORD kStoClientRenderingPrefixChars = sizeof(kStoClientRenderingPrefix) / sizeof(WCHAR) - 1;
// For a client-side-rendering queue "\\CSR|srv\Q" of a print-server connection on Vista and
// later: "\\srv\<DsSpooler printerName>" into `buffer`; otherwise the buffer is left as it is.
// Answers `buffer` when the record (given, else fetched) has a printer name, else null.
WCHAR* StoRebuildClientQueueName(HANDLE printer, WCHAR* buffer, DWORD size, const PRINTER_INFO_2W* info);
// The rebuilt client name, or the record's printer name when there is none. `info` is required.
WCHAR* StoGetClientQueueName(HANDLE printer, WCHAR* buffer, DWORD size, const PRINTER_INFO_2W* info);
// The queue name for the job-code store (the rebuilt client name, else the plain queue name),
// cached in the work area.
const WCHAR* StoGetJobCodeQueueName(DriverContext* context);

// --- Model and language --------------------------------------------------------------------------

// The printer's driver (model) name, cached in the work area; the identity's default model key
// when the printer has none.
const WCHAR* StoGetModelName(DriverContext* context);
// The same, with the code taken from the resource library's file name.
const WCHAR* StoSetLanguageSectionFromResource(DriverContext* context);

// --- Paths taken from settings files -------------------------------------------------------------

// TRUE when `path`, read from a settings file, may be written, copied over or deleted: a full
// path with a drive letter, no device or stream syntax, and a settings-file extension ("qsd",
// "qsr", "qsq", "qst" or "qsb"), no "." or ".." component ('/' separates as '\' does).
// Anything else is refused.
BOOL StoIsWritableSettingsFilePath(const WCHAR* path);
// TRUE when `path` passes the check above and lies in the context's machine work folder or its
// per-user data folder (or below them): the only places a path named by an INI file, a list or a
// setting is written, stamped or deleted. A file elsewhere may still be read.
BOOL StoIsWorkFolderSettingsFile(const WCHAR* path, DriverContext* context);
