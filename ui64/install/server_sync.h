// Server settings synchronisation on a terminal server: a printer that stands for a print server's
// shared printer copies the server's status INI, settings INI, preset and quality files into a
// local folder when it is initialised, mirrors the server printer's driver data and lets the
// server hand its DEVMODE back through this library's own DrvConvertDevMode; the next document
// sheet imports the copy into the user's per-user settings. Everything passes through the
// server-settings library "QZBIDISS.dll" in the system directory, bound by name.
//
// The copy state of a printer is "PludexFlg" in section "pludex" of the local-folder INI (0 or
// missing: nothing copied, 1: copied, 2: applied), mirrored in printer data "PludexIni";
// "PludexConnection" = 1 marks the printer as linked. Every name the server supplies (its files'
// names, the queue name that becomes the local folder) is reduced to a bare file name before it
// becomes part of a local path, so nothing the server says places a file outside the local folder
// or, for the imported lists, outside the machine work folder.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <cstddef>

struct DriverContext;
struct ServerHelperBinding;

// The library's entry points, as it exports them. Text arguments are ANSI unless wide; `type` is
// the server type; every call answers 0 on success. The connection is the library's own handle.
typedef DWORD(WINAPI* QzRegFileGetSizeProc)(ULONG_PTR connection, BYTE type, const char* source, DWORD one,
                                             const char* serverPrinter, DWORD* size);
typedef DWORD(WINAPI* QzGetPrinterDataProc)(ULONG_PTR connection, BYTE type, const char* serverPrinter,
                                             const char* key, const char* valueName, DWORD size, BYTE* buffer);
typedef DWORD(WINAPI* QzGetPrinterDataSizeProc)(ULONG_PTR connection, BYTE type, const char* serverPrinter,
                                                 const char* key, const char* valueName, DWORD* size);
typedef DWORD(WINAPI* QzDevmodeProc)(ULONG_PTR connection, BYTE type, const char* serverPrinter, DWORD size,
                                      BYTE* devmode);
typedef DWORD(WINAPI* QzDevmodeSizeProc)(ULONG_PTR connection, BYTE type, const char* serverPrinter, DWORD* size);
typedef DWORD(WINAPI* QzSetDevmodeProc)(BYTE type, const WCHAR* queue, const WCHAR* libraryPath,
                                         const WCHAR* exportName, DWORD zero1, DWORD zero2);
typedef DWORD(WINAPI* QzGetDataFileProc)(ULONG_PTR connection, BYTE type, const char* source, const char* destination,
                                          DWORD zero1, DWORD zero2, DWORD size);
typedef DWORD(WINAPI* QzDisconnectProc)(ULONG_PTR connection, BYTE* connectionInfo, BYTE type);
typedef DWORD(WINAPI* QzConnectExProc)(BYTE type, ULONG_PTR* connection, BYTE* connectionInfo, BYTE* serverInfo,
                                        DWORD* unused);
typedef DWORD(WINAPI* QzSaveInformationClearProc)(const WCHAR* queue, BYTE type);
typedef DWORD(WINAPI* QzClientOsTypeProc)(ULONG_PTR connection, BYTE type, OSVERSIONINFOW* version);
// The server type in the low byte of the answer.
typedef DWORD(WINAPI* QzGetServerTypeProc)(const WCHAR* queue, DWORD nameBytes, DWORD infoBytes,
                                            WCHAR* serverPrinter, BYTE* serverInfo);
// Bound by name with the others, never called here.
typedef DWORD(WINAPI* QzUnusedProc)();

constexpr DWORD kServerSyncPathChars = 260;
constexpr DWORD kServerSyncInfoBytes = 512;
constexpr DWORD kServerSyncConnectionInfoBytes = 514;
// Server types: 17 and 18 allow the copy, 19 is 17 with the copy suppressed, 18 alone hands out
// its DEVMODE.
constexpr BYTE kServerTypeCopy = 17;
constexpr BYTE kServerTypeDevmode = 18;
constexpr BYTE kServerTypeCopySuppressed = 19;

// One use of the server-settings library: the bound entry points, in the order of the bind table,
// then what the calls fill. Allocated zeroed for one operation and freed after it.
struct ServerSyncBinding {
  QzRegFileGetSizeProc regFileGetSize;
  QzUnusedProc regFileGetData;
  QzGetPrinterDataProc getPrinterData;
  QzGetPrinterDataSizeProc getPrinterDataSize;
  QzDevmodeProc devmode;
  QzDevmodeSizeProc devmodeSize;
  QzSetDevmodeProc setDevmode;
  QzUnusedProc saveDevmodeClear;
  QzGetDataFileProc getDataFile;
  QzDisconnectProc disconnect;
  QzUnusedProc connect;
  QzConnectExProc connectEx;
  QzSaveInformationClearProc saveInformationClear;
  QzClientOsTypeProc clientOsType;
  QzGetServerTypeProc getServerType;
  HMODULE module;
  BYTE serverType;
  WCHAR serverPrinter[kServerSyncPathChars];
  char serverPrinterAnsi[kServerSyncPathChars];
  BYTE serverInfo[kServerSyncInfoBytes];
  BYTE connectionInfo[kServerSyncConnectionInfoBytes];
  ULONG_PTR connection;  // 0: not connected
  OSVERSIONINFOW serverVersion;
  char ansiFirst[kServerSyncPathChars];   // path or key
  char ansiSecond[kServerSyncPathChars];  // path or value name
  WCHAR source[kServerSyncPathChars];
  WCHAR destination[kServerSyncPathChars];
};
static_assert(offsetof(ServerSyncBinding, module) == 15 * 8);
static_assert(offsetof(ServerSyncBinding, serverType) == 0x80);
static_assert(offsetof(ServerSyncBinding, serverPrinter) == 0x82);
static_assert(sizeof(ServerSyncBinding::serverPrinter) == 520);
static_assert(sizeof(ServerSyncBinding::serverPrinterAnsi) == 260);
static_assert(sizeof(ServerSyncBinding::serverInfo) == 512);
static_assert(sizeof(ServerSyncBinding::connectionInfo) == 514);
static_assert(offsetof(ServerSyncBinding, connection) == 1936);
static_assert(sizeof(ServerSyncBinding::serverVersion) == 276);
static_assert(sizeof(ServerSyncBinding::ansiFirst) == 260 && sizeof(ServerSyncBinding::ansiSecond) == 260);
static_assert(sizeof(ServerSyncBinding::source) == 520 && sizeof(ServerSyncBinding::destination) == 520);
static_assert(sizeof(ServerSyncBinding) == 3784);

// The names bound, in the order of the record's entry points.
constexpr DWORD kServerSyncExportCount = 15;
const char* const* InstGetServerSyncExportNames();

// One file copied from the server and imported afterwards.
struct ServerCopyRow {
  const WCHAR* localName;
  const WCHAR* serverTemplate;     // server major version above 4; "%ws" takes the name
  const WCHAR* serverTemplateOld;  // any other version
  DWORD (*import)(const WCHAR* localCopy, ServerSyncBinding* binding, DriverContext* context);
};
// The rows and their number.
const ServerCopyRow* InstGetServerCopyTable(DWORD* count);

// --- Binding ---------------------------------------------------------------------------------------

// Clears `binding`, loads the library by its full path in the system directory and resolves all
// fifteen names; 1, or 0 with the library freed and the record cleared.
DWORD InstBindServerHelper(ServerSyncBinding* binding, DriverContext* context);
DWORD InstBindServerHelperNoContext(ServerSyncBinding* binding);
// Frees the library and clears the module field. 1.
DWORD InstUnbindServerHelper(ServerSyncBinding* binding);
// Closes an open connection ("QZPrintConfigDisConnect"); 1 when none was open or the call
// succeeded. The connection counts as closed afterwards either way.
DWORD InstCloseServerConnection(ServerSyncBinding* binding);
// The record through which the settings library reads the server's printer data: the two
// printer-data entry points, the connection, the server type and the ANSI server printer name.
void InstFillServerReader(const ServerSyncBinding* binding, ServerHelperBinding* reader);

// --- Tests -------------------------------------------------------------------------------------------

// The process runs on a terminal server for the printer and the component is present.
BOOL InstIsServerCopyEnabled(DriverContext* context);
BOOL InstIsServerCopyEnabledNoContext(HANDLE printer);
// Removes \ / * ? " < > | and ':' from the text in `buffer` in place. 1 when the text ends within
// `length` characters; else the buffer is unchanged and 0.
DWORD InstStripPathCharacters(WCHAR* buffer, DWORD length);
// The local folder name of the printer (its queue name stripped) into `buffer`; 0 when it is
// empty or made only of dots, which could climb out of the work folder.
DWORD InstGetServerCopyFolderName(DriverContext* context, WCHAR* buffer, DWORD size);

// --- Operations --------------------------------------------------------------------------------------

// The server type of `queueName` into *serverType (19 not mapped); 1 when the library answered.
DWORD InstQueryServerType(HANDLE printer, const WCHAR* queueName, DWORD* serverType);
// For a linked printer: true when the server type is 17 or 18 and its saved information was
// cleared (type 19 clears it too, but answers false).
DWORD InstStartServerSettingsCopy(DriverContext* context);
// By the status-link state: 0 → 0, 1 (linked) → 1, 2 → InstCopyServerSettings and, on success,
// "PludexConnection" = 1 and "PludexIni" = 1.
DWORD InstCopyServerSettingsIfUnlinked(DriverContext* context);
// The whole copy: type, clear, connect, files, driver data, disconnect, the DEVMODE handed back,
// "PludexFlg" = 1. 1 when every step succeeded; the library is freed and the connection closed
// on every path.
DWORD InstCopyServerSettings(DriverContext* context);
// The copy table's files, the settings INI and the preset and quality files it lists into the
// local folder. 1, or 0 when a copy failed.
DWORD InstCopyServerSettingsFiles(ServerSyncBinding* binding, DriverContext* context);
// One file from the server's `source` to the local `destination` (a status INI the server lacks
// becomes an empty local file). 1 when the last library call succeeded.
DWORD InstCopyServerFile(ServerSyncBinding* binding, const WCHAR* source, const WCHAR* destination,
                         const WCHAR* fileName);
// Creates (and secures) the machine work folder, then its sub-folder of the printer's local
// folder name; the folder with a trailing '\' into `buffer`. 1 when it exists afterwards.
DWORD InstMakeServerCopyFolder(DriverContext* context, WCHAR* buffer, DWORD size);
// The server's DEVMODE of type 18 into `buffer` (1,236 bytes): taken only when the library reports
// exactly that size and the DEVMODE's own sizes add up to it. The server type into *serverType
// when given. 1 when taken.
DWORD InstFetchServerDevmode(DriverContext* context, DEVMODEW* buffer, DWORD* serverType);
// Mirrors the server printer's device settings (class 2) through the library, then sets
// "PresetRefresh". 1.
DWORD InstReloadServerPrinterData(ServerSyncBinding* binding, DriverContext* context);
// The copy-table step of the status INI: the server printer's answers in `localCopy` become the
// printer's answers in the local status INI (no section there: the local section is deleted). 1.
DWORD InstImportServerStatusIni(const WCHAR* localCopy, ServerSyncBinding* binding, DriverContext* context);
// Every copy-table row's import over the local folder. 1 when all succeeded.
DWORD InstImportServerStatusFiles(ServerSyncBinding* binding, DriverContext* context);
// At the document sheet: repairs the printer-data mirrors and, while "PludexFlg" is 1, imports
// the copy into the user's settings and sets the state to 2. 1 when a pending copy was applied.
DWORD InstApplyPendingServerSettings(DriverContext* context, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// The copied settings INI's custom sizes, stamps, preset and quality lists into the user's
// per-user INI, and each listed file saved to its new path in the machine work folder. 0 when
// the user's settings INI is the machine's.
DWORD InstApplyServerSettingsToUser(ServerSyncBinding* binding, DriverContext* context);
