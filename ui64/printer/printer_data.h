// The printer-data and registry values that only the printer interface writes or reads: the
// driver's file names, the printer's own name, help and log file names, the font substitution
// tables of the interface, the administrator's locked values, the authentication mode and the
// "Permission" probe, and a few machine-wide registry values. Every routine reports failure by its
// result alone. A printer handle needs administer access for the writes.
#pragma once

#include <windows.h>
#include <winspool.h>

#include "store/font_lists.h"

struct DriverContext;

// --- Settings, font lists and tables --------------------------------------------------------------

// Writes the device settings to their stores, then the device-font list, the option-font list and
// the current substitution table, each only when it differs from the saved copy. 1 when all
// writes succeeded.
DWORD PrnSavePrinterDataSettings(HANDLE printer, DriverContext* context);
// The same with the lists and the current table built from the model description.
DWORD PrnSavePrinterDataSettingsMode1(HANDLE printer, DriverContext* context);
// Only the device-font list, the option-font list and the current substitution table, built from
// the model description (a printer whose device settings come through the status link). 1 when all
// three were written.
DWORD PrnWriteFontTablesMode1(HANDLE printer, DriverContext* context);
// Writes the model's default substitution table as the default table when "DefFontTableNum"
// cannot be read. 1.
DWORD PrnEnsureDefaultFontTable(HANDLE printer, DriverContext* context);
// The default substitution table from printer data into settings 10004 (count) and 10005 (array,
// owned by the settings); both 0 first. 0 when a stored count above 0 could not be loaded (a count
// whose pairs are missing, or above 32,767 pairs), else 1.
DWORD PrnLoadDefaultFontTable(HANDLE printer, DriverContext* context);
// PrnDeleteCurrentFontTable, which that writer calls, is declared in core/interface_calls.h.

// --- Driver, printer, help and log names ------------------------------------------------------------

// "SPLUserModePrinterDriver" and "DriverIniFileName" (texts without terminator), then
// "DriverGRFileName" and "DriverEDFileName" (their results not looked at). 1 when the first two
// were written.
DWORD PrnWriteDriverFileNames(HANDLE printer, DriverContext* context);
// The file part of the driver's driver path (GetPrinterDriverW level 3). 1 when written.
DWORD PrnWriteDriverGRFileName(HANDLE printer, DriverContext* context);
// Key "DriverEDFileName" of [DriversFileName] of the driver INI, at most 26 characters; an empty
// text when the key is missing. 1 when written.
DWORD PrnWriteDriverEDFileName(HANDLE printer, DriverContext* context);
// "WENXPrinterName" / "DriverName" from `info2` (null: fetched and freed here). 1 when written.
DWORD PrnWritePrinterNameValue(HANDLE printer, const PRINTER_INFO_2W* info2);
DWORD PrnWriteDriverNameValue(HANDLE printer, const PRINTER_INFO_2W* info2);
// "WENXPrinterName" into `buffer` (261 characters, always terminated), or with a null buffer into
// the context's scratch text. 1 when read and terminated inside the 522 bytes.
DWORD PrnReadPrinterNameValue(HANDLE printer, WCHAR* buffer, DriverContext* context);
DWORD PrnReadPrinterNameValueInto(HANDLE printer, WCHAR* buffer);
// The file part (after the last backslash) of the driver path / the help file of the context's
// DRIVER_INFO_3 into `buffer` (`length` characters, always terminated); 1 when there is one.
// `modelName` is not needed.
DWORD PrnGetDriverFileName(const WCHAR* modelName, WCHAR* buffer, DWORD length, DriverContext* context);
DWORD PrnGetHelpFileName(const WCHAR* modelName, WCHAR* buffer, DWORD length, DriverContext* context);
// "HelpFileName" from the help file's name. 1 when written.
DWORD PrnWriteHelpFileNameValue(DriverContext* context);
// The printer data "HelpFileName" into `buffer` (`sizeBytes` bytes, always terminated); 1 when read.
DWORD PrnReadHelpFileNameValue(WCHAR* buffer, DWORD sizeBytes, HANDLE printer);
// Makes sure of the print-log defaults; with `flag` set writes "LogFileName" (the driver file's
// name with the extension "log"). 1 on success.
DWORD PrnWriteLogFileName(DWORD flag, DriverContext* context);
// Under HKLM "Software\TAVEN\PrintLog": "LogFileDirectory" = the Windows directory + "\temp\PrintLog"
// when missing or empty, "MaxLogFileSize" = 64 when missing. 1 when both are there afterwards.
DWORD PrnEnsurePrintLogDefaults();
// SetPrinterDataW REG_SZ of `sizeBytes` bytes of `text`; 1 when written, 0 for a missing argument.
DWORD PrnWritePrinterDataString(HANDLE printer, const WCHAR* text, DWORD sizeBytes, const WCHAR* valueName);

// --- Registry ----------------------------------------------------------------------------------------

// Creates `key` under HKLM and sets `valueName`; 1 when both succeeded (the key is closed again).
DWORD PrnWriteHklmValue(const WCHAR* key, const WCHAR* valueName, const void* data, DWORD size, DWORD type);
// A REG_SZ value of `sizeBytes` bytes under the driver's HKLM key; 1 when written.
DWORD PrnWriteDriverRegistryString(const WCHAR* valueName, const WCHAR* text, DWORD sizeBytes);
// True when the first 16-bit word of HKLM "Software\TAVEN\WenxDrvCustomSetup" "SaveDeviceSetup" is 1.
BOOL PrnIsSaveDeviceSetupOn();

// --- Permission, authentication and locks ------------------------------------------------------------

// Writes the printer-data DWORD "Permission" (`size` 4); true when written (administrators only).
BOOL PrnWritePermission(HANDLE printer, const DWORD* value, DWORD size);
// Reads the printer-data DWORD "AuthenticationMode"; true when read.
BOOL PrnReadAuthenticationMode(HANDLE printer, DWORD* value);
// Reads the one-byte lock value of setting 10418 ("xdmLock000InfoBit") or 10426
// ("xdmLock001InfoBit"); false for any other id or a null buffer.
BOOL PrnReadLockInfoBits(HANDLE printer, BYTE* value, DWORD settingId);
// Writes the locked value of each lock that is on (tray, media type, print type, colour, N-up,
// duplex), in that order, as 4-byte REG_BINARY values. 1 when all were written; 0 at the first
// failed write (later values are not written).
DWORD PrnWriteLockedValues(HANDLE printer, DriverContext* context);
