// Stand-in Win32 area: spooler.
// Printers and drivers live in the machine's registry where the print system keeps them:
//   HKLM\SYSTEM\CurrentControlSet\Control\Print\Printers\<printer>            (printer, its data keys)
//   HKLM\SYSTEM\CurrentControlSet\Control\Print\Environments\Windows x64\Drivers\Version-3\<driver>
// Driver files lie in "C:\Windows\System32\spool\drivers\x64\3". Every call that returns records of
// variable size follows the two-call protocol: the fixed records come first in the caller's buffer,
// the strings and DEVMODEs they point to are packed at its end; a short buffer gives
// ERROR_INSUFFICIENT_BUFFER (BOOL calls) or ERROR_MORE_DATA (printer-data calls) with the size needed.
#pragma once

#include <cstddef>

#include "winplat/devmode.h"
#include "winplat/errors.h"
#include "winplat/registry.h"  // printer data carry registry value types
#include "winplat/security.h"  // the standard and generic access rights
#include "winplat/types.h"

// Access rights of a printer handle.
#define SERVER_ACCESS_ADMINISTER 0x00000001
#define SERVER_ACCESS_ENUMERATE 0x00000002
#define PRINTER_ACCESS_ADMINISTER 0x00000004
#define PRINTER_ACCESS_USE 0x00000008
#define PRINTER_ACCESS_MANAGE_LIMITED 0x00000040
#define SERVER_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | SERVER_ACCESS_ADMINISTER | SERVER_ACCESS_ENUMERATE)
#define PRINTER_ALL_ACCESS (STANDARD_RIGHTS_REQUIRED | PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE)
#define PRINTER_READ (READ_CONTROL | PRINTER_ACCESS_USE)
#define PRINTER_WRITE (READ_CONTROL | PRINTER_ACCESS_USE)
#define PRINTER_EXECUTE (READ_CONTROL | PRINTER_ACCESS_USE)

// PRINTER_INFO_2 Attributes.
#define PRINTER_ATTRIBUTE_QUEUED 0x00000001
#define PRINTER_ATTRIBUTE_DIRECT 0x00000002
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_SHARED 0x00000008
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010
#define PRINTER_ATTRIBUTE_HIDDEN 0x00000020
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_ATTRIBUTE_ENABLE_DEVQ 0x00000080
#define PRINTER_ATTRIBUTE_KEEPPRINTEDJOBS 0x00000100
#define PRINTER_ATTRIBUTE_DO_COMPLETE_FIRST 0x00000200
#define PRINTER_ATTRIBUTE_WORK_OFFLINE 0x00000400
#define PRINTER_ATTRIBUTE_ENABLE_BIDI 0x00000800
#define PRINTER_ATTRIBUTE_RAW_ONLY 0x00001000
#define PRINTER_ATTRIBUTE_PUBLISHED 0x00002000

// EnumPrintersW flags and the PRINTER_INFO_1 Flags of a printer.
#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004
#define PRINTER_ENUM_NAME 0x00000008
#define PRINTER_ENUM_ICON8 0x00800000

// PRINTER_INFO_7 dwAction.
#define DSPRINT_PUBLISH 0x00000001
#define DSPRINT_UPDATE 0x00000002
#define DSPRINT_UNPUBLISH 0x00000004
#define DSPRINT_REPUBLISH 0x00000008
#define DSPRINT_PENDING 0x80000000

// DrvConvertDevMode fMode: what the spooler asks of a driver's printer-interface library.
#define CDM_CONVERT 0x01
#define CDM_CONVERT351 0x02
#define CDM_DRIVER_DEFAULT 0x04

// FORM_INFO_1 Flags.
#define FORM_USER 0x00000000
#define FORM_BUILTIN 0x00000001
#define FORM_PRINTER 0x00000002

// JOB_INFO Status bits.
#define JOB_STATUS_PAUSED 0x00000001
#define JOB_STATUS_ERROR 0x00000002
#define JOB_STATUS_DELETING 0x00000004
#define JOB_STATUS_SPOOLING 0x00000008
#define JOB_STATUS_PRINTING 0x00000010
#define JOB_STATUS_OFFLINE 0x00000020
#define JOB_STATUS_PAPEROUT 0x00000040
#define JOB_STATUS_PRINTED 0x00000080


typedef struct _PRINTER_DEFAULTSW {
  LPWSTR pDatatype;
  LPDEVMODEW pDevMode;
  ACCESS_MASK DesiredAccess;
} PRINTER_DEFAULTSW, *PPRINTER_DEFAULTSW, *LPPRINTER_DEFAULTSW;
static_assert(sizeof(PRINTER_DEFAULTSW) == 24);

typedef struct _PRINTER_INFO_1W {
  DWORD Flags;
  LPWSTR pDescription;  // "name,driver,location"
  LPWSTR pName;
  LPWSTR pComment;
} PRINTER_INFO_1W, *PPRINTER_INFO_1W, *LPPRINTER_INFO_1W;
static_assert(sizeof(PRINTER_INFO_1W) == 32);

typedef struct _PRINTER_INFO_2W {
  LPWSTR pServerName;  // null for a printer of this machine
  LPWSTR pPrinterName;
  LPWSTR pShareName;
  LPWSTR pPortName;
  LPWSTR pDriverName;
  LPWSTR pComment;
  LPWSTR pLocation;
  LPDEVMODEW pDevMode;  // the printer's default DEVMODE, or null when none is stored
  LPWSTR pSepFile;
  LPWSTR pPrintProcessor;
  LPWSTR pDatatype;
  LPWSTR pParameters;
  PSECURITY_DESCRIPTOR pSecurityDescriptor;
  DWORD Attributes;  // PRINTER_ATTRIBUTE_*
  DWORD Priority;
  DWORD DefaultPriority;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD Status;
  DWORD cJobs;
  DWORD AveragePPM;
} PRINTER_INFO_2W, *PPRINTER_INFO_2W, *LPPRINTER_INFO_2W;
static_assert(sizeof(PRINTER_INFO_2W) == 136);
static_assert(offsetof(PRINTER_INFO_2W, pDevMode) == 56);
static_assert(offsetof(PRINTER_INFO_2W, Attributes) == 104);

typedef struct _PRINTER_INFO_4W {
  LPWSTR pPrinterName;
  LPWSTR pServerName;
  DWORD Attributes;
} PRINTER_INFO_4W, *PPRINTER_INFO_4W, *LPPRINTER_INFO_4W;
static_assert(sizeof(PRINTER_INFO_4W) == 24);

typedef struct _PRINTER_INFO_7W {
  LPWSTR pszObjectGUID;  // null while the printer is not published
  DWORD dwAction;        // DSPRINT_*
} PRINTER_INFO_7W, *PPRINTER_INFO_7W, *LPPRINTER_INFO_7W;
static_assert(sizeof(PRINTER_INFO_7W) == 16);

typedef struct _DRIVER_INFO_2W {
  DWORD cVersion;  // 3
  LPWSTR pName;
  LPWSTR pEnvironment;  // "Windows x64"
  LPWSTR pDriverPath;   // full paths in the driver directory
  LPWSTR pDataFile;
  LPWSTR pConfigFile;
} DRIVER_INFO_2W, *PDRIVER_INFO_2W, *LPDRIVER_INFO_2W;
static_assert(sizeof(DRIVER_INFO_2W) == 48);

typedef struct _DRIVER_INFO_3W {
  DWORD cVersion;
  LPWSTR pName;
  LPWSTR pEnvironment;
  LPWSTR pDriverPath;
  LPWSTR pDataFile;
  LPWSTR pConfigFile;
  LPWSTR pHelpFile;
  LPWSTR pDependentFiles;  // list of full paths, each NUL-terminated, ending with an empty one
  LPWSTR pMonitorName;
  LPWSTR pDefaultDataType;
} DRIVER_INFO_3W, *PDRIVER_INFO_3W, *LPDRIVER_INFO_3W;
static_assert(sizeof(DRIVER_INFO_3W) == 80);
static_assert(offsetof(DRIVER_INFO_3W, pDependentFiles) == 56);

typedef struct _FORM_INFO_1W {
  DWORD Flags;  // FORM_BUILTIN, FORM_USER, FORM_PRINTER
  LPWSTR pName;
  SIZEL Size;           // 1/1000 mm
  RECTL ImageableArea;  // 1/1000 mm
} FORM_INFO_1W, *PFORM_INFO_1W, *LPFORM_INFO_1W;
static_assert(sizeof(FORM_INFO_1W) == 40);

typedef struct _JOB_INFO_1W {
  DWORD JobId;
  LPWSTR pPrinterName;
  LPWSTR pMachineName;
  LPWSTR pUserName;
  LPWSTR pDocument;
  LPWSTR pDatatype;
  LPWSTR pStatus;
  DWORD Status;
  DWORD Priority;
  DWORD Position;
  DWORD TotalPages;
  DWORD PagesPrinted;
  SYSTEMTIME Submitted;
} JOB_INFO_1W, *PJOB_INFO_1W, *LPJOB_INFO_1W;
static_assert(sizeof(JOB_INFO_1W) == 96);
static_assert(offsetof(JOB_INFO_1W, Submitted) == 76);

typedef struct _JOB_INFO_2W {
  DWORD JobId;
  LPWSTR pPrinterName;
  LPWSTR pMachineName;
  LPWSTR pUserName;
  LPWSTR pDocument;
  LPWSTR pNotifyName;
  LPWSTR pDatatype;
  LPWSTR pPrintProcessor;
  LPWSTR pParameters;
  LPWSTR pDriverName;
  LPDEVMODEW pDevMode;
  LPWSTR pStatus;
  PSECURITY_DESCRIPTOR pSecurityDescriptor;
  DWORD Status;
  DWORD Priority;
  DWORD Position;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD TotalPages;
  DWORD Size;
  SYSTEMTIME Submitted;
  DWORD Time;
  DWORD PagesPrinted;
} JOB_INFO_2W, *PJOB_INFO_2W, *LPJOB_INFO_2W;
static_assert(sizeof(JOB_INFO_2W) == 160);
static_assert(offsetof(JOB_INFO_2W, pDevMode) == 80);
static_assert(offsetof(JOB_INFO_2W, Submitted) == 132);

typedef struct _PRINTER_ENUM_VALUESW {
  LPWSTR pValueName;
  DWORD cbValueName;  // bytes, NUL included
  DWORD dwType;
  LPBYTE pData;
  DWORD cbData;
} PRINTER_ENUM_VALUESW, *PPRINTER_ENUM_VALUESW, *LPPRINTER_ENUM_VALUESW;
static_assert(sizeof(PRINTER_ENUM_VALUESW) == 32);

// Opens a printer of this machine, or a connection "\\server\queue", by name (case-insensitive);
// a connection's PRINTER_INFO_2/4 carry pServerName "\\server". pDefault (may be null: use rights)
// asks for access; PRINTER_ACCESS_ADMINISTER and the standard write rights are refused
// (ERROR_ACCESS_DENIED) to a caller who is no administrator. ERROR_INVALID_PRINTER_NAME when there
// is no such printer.
WINPLAT_API BOOL WINAPI OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW pDefault);
WINPLAT_API BOOL WINAPI ClosePrinter(HANDLE hPrinter);
// The printer's DEVMODE as the print system hands it out: the printer's configuration library
// (DRIVER_INFO_3 pConfigFile) answers through DrvDocumentPropertySheets. The printer is hPrinter,
// or opened by pDeviceName when hPrinter is null. fMode 0: the size of the driver's record (the
// driver is called without a sheet, fMode 0); DM_IN_PROMPT: compstui shows the document sheet
// (CommonPropertySheetUIW with DrvDocumentPropertySheets and a DOCUMENTPROPERTYHEADER), answering
// IDOK when the sheet's result is non-zero, else IDCANCEL; other modes: the driver's conversion
// without a sheet (DrvDocumentPropertySheets (NULL, header)), IDOK. With pDevModeOutput the
// header's cbOut is the driver's record size, asked of it first. -1 when the driver fails.
// Each call is one line of the user-interface log. A configuration library that cannot be loaded
// or lacks the export leaves the answer to the printer's stored default DEVMODE: its size, or with
// DM_OUT_BUFFER a copy into pDevModeOutput (which must hold that size) and IDOK; no stored DEVMODE
// (ERROR_INVALID_DATA), a missing output buffer and the modes that need the driver (DM_IN_BUFFER
// with a record, DM_IN_PROMPT, DM_OUT_DEFAULT: ERROR_NOT_SUPPORTED) answer -1 then.
WINPLAT_API LONG WINAPI DocumentPropertiesW(HWND hWnd, HANDLE hPrinter, LPWSTR pDeviceName, PDEVMODEW pDevModeOutput,
                                            PDEVMODEW pDevModeInput, DWORD fMode);
// The document sheet in its advanced form (fMode DM_ADVANCED | DM_IN_PROMPT | DM_OUT_BUFFER, with
// DM_IN_BUFFER when pDevModeInput is given): 1 when the user chose OK, else 0; without
// pDevModeOutput the size of the driver's record.
WINPLAT_API LONG WINAPI AdvancedDocumentPropertiesW(HWND hWnd, HANDLE hPrinter, LPWSTR pDeviceName,
                                                    PDEVMODEW pDevModeOutput, PDEVMODEW pDevModeInput);
// The printer sheet: compstui shows DrvDevicePropertySheets of the configuration library with a
// DEVICEPROPERTYHEADER (DPS_NOPERMISSION when hPrinter may not administer the printer). TRUE when
// the sheet ended with a non-zero result (the user chose OK); FALSE with ERROR_CANCELLED when it
// was cancelled, with ERROR_NOT_SUPPORTED when the library has no printer sheet, with another
// error when the sheet could not be shown. Each call is one line of the user-interface log.
WINPLAT_API BOOL WINAPI PrinterProperties(HWND hWnd, HANDLE hPrinter);
// Levels 1, 2, 4 and 7.
WINPLAT_API BOOL WINAPI GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded);
// Level 2 (everything a caller may change; null strings and a null pDevMode leave the stored ones)
// and level 7 (directory publication). Needs administer access. A level-2 pPrinterName other than
// the printer's name (another case included) renames a local printer: its printer data, published
// values ("DsSpooler" printerName and uNCName follow) and jobs go with it, and this handle follows;
// other open handles then find no printer. ERROR_INVALID_PRINTER_NAME for a name no printer may
// take, ERROR_PRINTER_ALREADY_EXISTS when another printer has it, ERROR_NOT_SUPPORTED for a
// connection.
// Command must be 0.
WINPLAT_API BOOL WINAPI SetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command);
// Printers of this machine (Flags PRINTER_ENUM_LOCAL, Name null) and, with PRINTER_ENUM_CONNECTIONS,
// the connections to print servers; levels 1, 2 and 4.
WINPLAT_API BOOL WINAPI EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                                      LPDWORD pcbNeeded, LPDWORD pcReturned);
// Printer events: the spooler calls the driver's printer-interface library (its configuration
// file) with DrvPrinterEvent when a printer is added (PRINTER_EVENT_INITIALIZE), connected
// (PRINTER_EVENT_ADD_CONNECTION) or removed (PRINTER_EVENT_DELETE, PRINTER_EVENT_DELETE_CONNECTION,
// while the printer still opens), and with DrvUpgradePrinter for each printer of a driver that is
// installed again. A library that is missing or lacks the export hears nothing; its answer never
// undoes the call, and the caller's last error is kept. The machine setting "printer_events" = 0
// delivers none of them.
//
// Adds a printer from a PRINTER_INFO_2W (name, port and an installed driver needed); administrators
// only. Returns an open handle with full access, or null (ERROR_PRINTER_ALREADY_EXISTS ...).
// Once the printer exists the driver's library gets PRINTER_EVENT_INITIALIZE; then, without a
// pDevMode, the new printer's default DEVMODE is what the library answers to DrvConvertDevMode with
// CDM_DRIVER_DEFAULT; a library that is missing, lacks the export or fails leaves none. The machine
// setting "driver_defaults" = 0 sends neither (printers as their driver has not yet initialised
// them).
WINPLAT_API HANDLE WINAPI AddPrinterW(LPWSTR pName, DWORD Level, LPBYTE pPrinter);
// Removes the printer with all its data and jobs; the handle needs DELETE access.
WINPLAT_API BOOL WINAPI DeletePrinter(HANDLE hPrinter);
// Connects to the printer "\\server\queue" of a print server the stand-in plays (offered with
// WinplatAddPrinterConnection, winplat/spooler_host.h), then sends PRINTER_EVENT_ADD_CONNECTION
// (not with "driver_defaults" = 0: a connection as its driver has not set it up).
// ERROR_INVALID_PRINTER_NAME for another form of name or a printer no server offers,
// ERROR_PRINTER_ALREADY_EXISTS when the connection exists.
WINPLAT_API BOOL WINAPI AddPrinterConnectionW(LPWSTR pName);
// Removes a connection "\\server\queue" (ERROR_INVALID_PRINTER_NAME when there is none).
WINPLAT_API BOOL WINAPI DeletePrinterConnectionW(LPWSTR pName);
// Levels 2 and 3; pEnvironment null or "Windows x64" (others: ERROR_INVALID_ENVIRONMENT).
WINPLAT_API BOOL WINAPI GetPrinterDriverW(HANDLE hPrinter, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo,
                                          DWORD cbBuf, LPDWORD pcbNeeded);
// Registers a driver from a DRIVER_INFO_3W (level 3) or 2W; every file must already lie in the
// driver directory (it is named there by its file name); administrators only.
// Registering a driver that exists replaces it and calls its library's DrvUpgradePrinter for
// each of its printers (pOldDriverDirectory: the driver folder; no old copy is kept).
WINPLAT_API BOOL WINAPI AddPrinterDriverW(LPWSTR pName, DWORD Level, LPBYTE pDriverInfo);
// "C:\Windows\System32\spool\drivers\x64" (the version-3 files lie in its "3" folder), level 1.
WINPLAT_API BOOL WINAPI GetPrinterDriverDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level,
                                                   LPBYTE pDriverDirectory, DWORD cbBuf, LPDWORD pcbNeeded);

// Printer data. The plain forms use the key "PrinterDriverData"; the Ex forms take a key path such as
// "DsSpooler" or "PrinterDriverData\Sub". Data keep their type and bytes. The getters answer
// ERROR_MORE_DATA with *pcbNeeded when nSize is too small and ERROR_FILE_NOT_FOUND when the value or
// key is missing. Writes and deletions need administer access (ERROR_ACCESS_DENIED).
WINPLAT_API DWORD WINAPI GetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                                         LPDWORD pcbNeeded);
WINPLAT_API DWORD WINAPI GetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, LPDWORD pType,
                                           LPBYTE pData, DWORD nSize, LPDWORD pcbNeeded);
WINPLAT_API DWORD WINAPI SetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, DWORD Type, LPBYTE pData, DWORD cbData);
WINPLAT_API DWORD WINAPI SetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, DWORD Type,
                                           LPBYTE pData, DWORD cbData);
// Value dwIndex of "PrinterDriverData". With cbValueName and cbData both 0 it answers the sizes of
// the largest name (bytes) and data instead; short buffers give ERROR_MORE_DATA, an index past the
// end ERROR_NO_MORE_ITEMS.
WINPLAT_API DWORD WINAPI EnumPrinterDataW(HANDLE hPrinter, DWORD dwIndex, LPWSTR pValueName, DWORD cbValueName,
                                          LPDWORD pcbValueName, LPDWORD pType, LPBYTE pData, DWORD cbData,
                                          LPDWORD pcbData);
// Every value of a key as PRINTER_ENUM_VALUESW records with names and data packed after them.
WINPLAT_API DWORD WINAPI EnumPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPBYTE pEnumValues, DWORD cbEnumValues,
                                            LPDWORD pcbEnumValues, LPDWORD pnEnumValues);
// The subkey names of a key ("" for the top keys) as a list of NUL-terminated names ending with an
// empty one; sizes in bytes.
WINPLAT_API DWORD WINAPI EnumPrinterKeyW(HANDLE hPrinter, LPCWSTR pKeyName, LPWSTR pSubkey, DWORD cbSubkey,
                                         LPDWORD pcbSubkey);
WINPLAT_API DWORD WINAPI DeletePrinterDataW(HANDLE hPrinter, LPWSTR pValueName);
WINPLAT_API DWORD WINAPI DeletePrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName);
// Deletes a key with everything below it.
WINPLAT_API DWORD WINAPI DeletePrinterKeyW(HANDLE hPrinter, LPCWSTR pKeyName);

// The standard forms of the system (FORM_BUILTIN, sizes in 1/1000 mm), then the forms added to the
// machine (FORM_USER) in the order they were added; level 1.
WINPLAT_API BOOL WINAPI EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded,
                                   LPDWORD pcReturned);
// One form by name (case-insensitive), built-in or added; ERROR_INVALID_FORM_NAME when there is none.
WINPLAT_API BOOL WINAPI GetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm, DWORD cbBuf,
                                 LPDWORD pcbNeeded);
// Adds a form of the machine from a FORM_INFO_1W (level 1; its Flags are not read: the form is
// FORM_USER). Needs a handle with administer access (ERROR_ACCESS_DENIED); a name that exists,
// built-in or added, gives ERROR_FILE_EXISTS; an empty name ERROR_INVALID_FORM_NAME; a size or
// imageable area that is not positive and inside the size ERROR_INVALID_FORM_SIZE.
WINPLAT_API BOOL WINAPI AddFormW(HANDLE hPrinter, DWORD Level, LPBYTE pForm);
// Removes an added form (administer access); built-in forms cannot be removed
// (ERROR_INVALID_PARAMETER), an unknown name gives ERROR_INVALID_FORM_NAME.
WINPLAT_API BOOL WINAPI DeleteFormW(HANDLE hPrinter, LPWSTR pFormName);
// The data path of a job. A document started on a printer handle becomes a job of the printer
// (GetJobW sees it until it ends); its bytes go to pOutputFile when given, else to the printer's
// port when the port names a file ("C:\\..."), else nowhere. Jobs live in this process only.
#ifndef ERROR_SPL_NO_STARTDOC
#define ERROR_SPL_NO_STARTDOC 3003L
#endif
typedef struct _DOC_INFO_1W {
  LPWSTR pDocName;
  LPWSTR pOutputFile;
  LPWSTR pDatatype;
} DOC_INFO_1W, *PDOC_INFO_1W, *LPDOC_INFO_1W;
// Level 1 only; the job id, or 0 (ERROR_INVALID_LEVEL, a document already started on the handle:
// ERROR_INVALID_PRINTER_STATE, an output file that cannot be created).
WINPLAT_API DWORD WINAPI StartDocPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pDocInfo);
WINPLAT_API BOOL WINAPI StartPagePrinter(HANDLE hPrinter);
WINPLAT_API BOOL WINAPI EndPagePrinter(HANDLE hPrinter);
// Writes to the handle's job; FALSE without a started document.
WINPLAT_API BOOL WINAPI WritePrinter(HANDLE hPrinter, LPVOID pBuf, DWORD cbBuf, LPDWORD pcWritten);
// Ends the job: the output file is complete and the job leaves the queue.
WINPLAT_API BOOL WINAPI EndDocPrinter(HANDLE hPrinter);
// Cancels the job: it leaves the queue and its output file is removed.
WINPLAT_API BOOL WINAPI AbortPrinter(HANDLE hPrinter);

// A job of the printer (levels 1 and 2); ERROR_INVALID_PARAMETER for an unknown job id.
WINPLAT_API BOOL WINAPI GetJobW(HANDLE hPrinter, DWORD JobId, DWORD Level, LPBYTE pJob, DWORD cbBuf,
                                LPDWORD pcbNeeded);

// --- What the spooler calls in a driver's printer-interface library -------------------------------

// DrvDocumentEvent iEsc codes (the low 16 bits; DOCUMENTEVENT_SPOOLED may be or-ed in) and answers.
#define DOCUMENTEVENT_FIRST 1
#define DOCUMENTEVENT_CREATEDCPRE 1
#define DOCUMENTEVENT_CREATEDCPOST 2
#define DOCUMENTEVENT_RESETDCPRE 3
#define DOCUMENTEVENT_RESETDCPOST 4
#define DOCUMENTEVENT_STARTDOC 5
#define DOCUMENTEVENT_STARTPAGE 6
#define DOCUMENTEVENT_ENDPAGE 7
#define DOCUMENTEVENT_ENDDOC 8
#define DOCUMENTEVENT_ABORTDOC 9
#define DOCUMENTEVENT_DELETEDC 10
#define DOCUMENTEVENT_ESCAPE 11
#define DOCUMENTEVENT_ENDDOCPOST 12
#define DOCUMENTEVENT_STARTDOCPOST 13
#define DOCUMENTEVENT_QUERYFILTER 14
#define DOCUMENTEVENT_LAST 15
#define DOCUMENTEVENT_SPOOLED 0x10000
#define DOCUMENTEVENT_SUCCESS 1
#define DOCUMENTEVENT_UNSUPPORTED 0
#define DOCUMENTEVENT_FAILURE (-1)

// DrvPrinterEvent DriverEvent codes and Flags.
#define PRINTER_EVENT_CONFIGURATION_CHANGE 0
#define PRINTER_EVENT_ADD_CONNECTION 1
#define PRINTER_EVENT_DELETE_CONNECTION 2
#define PRINTER_EVENT_INITIALIZE 3
#define PRINTER_EVENT_DELETE 4
#define PRINTER_EVENT_CACHE_REFRESH 5
#define PRINTER_EVENT_CACHE_DELETE 6
#define PRINTER_EVENT_ATTRIBUTES_CHANGED 7
#define PRINTER_EVENT_CONFIGURATION_UPDATE 8
#define PRINTER_EVENT_ADD_CONNECTION_NO_UI 9
#define PRINTER_EVENT_DELETE_CONNECTION_NO_UI 10
#define PRINTER_EVENT_FLAG_NO_UI 0x00000001

// The job that DevQueryPrintEx is asked about (Level 1).
typedef struct _DEVQUERYPRINT_INFO {
  WORD cbSize;
  WORD Level;
  HANDLE hPrinter;
  DEVMODEW* pDevMode;
  LPWSTR pszErrorStr;  // cchErrorStr characters for a reason the job cannot print
  DWORD cchErrorStr;
  DWORD cchNeeded;
} DEVQUERYPRINT_INFO, *PDEVQUERYPRINT_INFO;
static_assert(sizeof(DEVQUERYPRINT_INFO) == 40);
static_assert(offsetof(DEVQUERYPRINT_INFO, hPrinter) == 8);
static_assert(offsetof(DEVQUERYPRINT_INFO, pDevMode) == 16);
static_assert(offsetof(DEVQUERYPRINT_INFO, cchErrorStr) == 32);
static_assert(offsetof(DEVQUERYPRINT_INFO, cchNeeded) == 36);

// DrvUpgradePrinter Level 1.
typedef struct _DRIVER_UPGRADE_INFO_1 {
  LPWSTR pPrinterName;
  LPWSTR pOldDriverDirectory;
} DRIVER_UPGRADE_INFO_1, *PDRIVER_UPGRADE_INFO_1;
static_assert(sizeof(DRIVER_UPGRADE_INFO_1) == 16);

// The spooler's identity on a thread that serves a client. RevertToPrinterSelf makes the thread
// run as the spooler (the system account: an administrator) and answers a token of the client it
// ran as before: the thread's own token, or the process's identity when it had none. Null only
// when no token can be had (the thread is left as it was). ImpersonatePrinterClient puts that
// client back on the thread and closes the token; FALSE (ERROR_INVALID_HANDLE) for a handle that
// is no such token, which then leaves the thread as it was.
WINPLAT_API HANDLE WINAPI RevertToPrinterSelf(void);
WINPLAT_API BOOL WINAPI ImpersonatePrinterClient(HANDLE hToken);
