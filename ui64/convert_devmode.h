// DEVMODE conversion for the spooler: the driver's default DEVMODE of a printer (which the spooler
// stores when it adds one) and the conversion of a DEVMODE of another version into the printer's.
#pragma once

#include <windows.h>
#include <winspool.h>

// The conversion export's body. CDM_DRIVER_DEFAULT fills `out` (1,236 bytes) with the printer's
// driver default after its initialisation; CDM_CONVERT converts `in` into `out` within the size
// `out` declares and *needed allows, and brings the printer's settings up to the driver's version;
// CDM_CONVERT351 converts into a 188-byte public part. Any other mode answers FALSE and leaves the
// last error alone. Size and parameter errors set ERROR_INSUFFICIENT_BUFFER or
// ERROR_INVALID_PARAMETER.
BOOL UiConvertDevMode(const WCHAR* printerName, const DEVMODEW* in, DEVMODEW* out, LONG* needed, DWORD mode);

// 1 when the printer of that name is a connection to a print server.
DWORD UiIsServerPrinterByName(const WCHAR* printerName);
