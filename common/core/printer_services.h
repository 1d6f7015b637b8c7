// Spooler records for the settings library: fetching printer and driver information with the
// two-call size protocol, caching printer facts in a context, and the attribute, server and
// terminal-server tests that depend on the printer.
#pragma once

#include <windows.h>

#include <winspool.h>

#include "core/context_services.h"
#include "db/db.h"

// A zeroed, newly allocated PRINTER_INFO record of `level` (freed with CfgFreeIfSet), or null.
void* CfgGetPrinterInfo(HANDLE printer, DWORD level);
// A newly allocated DRIVER_INFO record of `level` for the current environment, or null.
void* CfgGetPrinterDriverInfo(HANDLE printer, DWORD level);
// A new copy of PRINTER_INFO_2 pPrinterName, or null (pDataFile: CfgGetDriverDataFile).
WCHAR* CfgGetPrinterNameCopy(HANDLE printer);

// Fills the context's printer facts that are still empty (server state, queue name, model key,
// attributes, raw printer name) from a PRINTER_INFO_2W. Null record or context: nothing.
void CfgCachePrinterInfo(const PRINTER_INFO_2W* info, DriverContext* context);
// The printer name of a PRINTER_INFO_2W in queue-name form (a server queue rewritten from the
// printer's "DsSpooler" data) into `name` (capacity in characters); 1, or 0 (empty name) when the
// record has none.
DWORD CfgGetQueueNameOfInfo(HANDLE printer, const PRINTER_INFO_2W* info, WCHAR* name, DWORD capacity);
// The same from the printer's current name, read without fetching its PRINTER_INFO_2W.
DWORD CfgGetQueueNameOfPrinter(HANDLE printer, WCHAR* name, DWORD capacity);
// Own copies of the creator's records for a context (freed by CfgFreePrinterInfoCopy /
// CfgFreeDriverInfoCopy): PRINTER_INFO_2W with its server, printer, share and driver names and its
// DEVMODE at the driver's DEVMODE size; DRIVER_INFO_3W with its driver path and help file.
PRINTER_INFO_2W* CfgCopyPrinterInfo(const PRINTER_INFO_2W* info);
DRIVER_INFO_3W* CfgCopyDriverInfo(const DRIVER_INFO_3W* info);
void CfgFreePrinterInfoCopy(PRINTER_INFO_2W* copy);
void CfgFreeDriverInfoCopy(DRIVER_INFO_3W* copy);
// The stored DEVMODE of a PRINTER_INFO_2W, or null.
const DEVMODEW* CfgGetPrinterInfoDevmode(const PRINTER_INFO_2W* info);

BOOL CfgIsBidiEnabled(DriverContext* context);
// The attribute bits that are set, from the cached attributes or a fresh PRINTER_INFO_2.
DWORD CfgTestPrinterAttribute(DWORD bits, DriverContext* context);
BOOL CfgIsServerPrinter(DriverContext* context);
BOOL CfgIsServerPrinterByHandle(HANDLE printer);
BOOL CfgIsServerPrinterInfo(const PRINTER_INFO_2W* info);
// Terminal-server tests with the driver directory of the printer or of a DRIVER_INFO_3W.
BOOL CfgIsTerminalServer(HANDLE printer);
BOOL CfgIsTerminalServerForDriver(HANDLE printer, const DRIVER_INFO_3W* driverInfo);
BOOL CfgIsTerminalServerCached(HANDLE printer);
BOOL CfgIsTerminalServerForDriverCached(HANDLE printer, const DRIVER_INFO_3W* driverInfo);
