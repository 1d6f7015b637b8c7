// The PJL option interface of TV52D440: an option handle on a printer, a command base of
// "@PJL SET" lines, option changes one line at a time with the lines of every other option the
// rules moved, and queries of values, printer options, watermarks, the settings INI name and the
// default DEVMODE. Texts are ANSI; sizes count bytes with the terminating NUL(s); a negative
// buffer size counts as 0; every needed/changeSize pointer may be null.
//
// Results: 0 done (or nothing to copy), 1 buffer too small (the size is stored, nothing copied) or
// a change list waiting, -1 failure (unknown handle, printer or context not available, parse
// error, no memory), -2 a command base without text or without the four required options.
#pragma once

#include <windows.h>

#include "tv52d440.h"

#define WENX_EXC_API extern "C"

// The full path of the printer's settings INI.
WENX_EXC_API LONG WINAPI ExcGetIniFileName(LPCSTR printerName, LONG bufferSize, LPSTR buffer, LONG* needed);
// The printer's default DEVMODE as DEVMODEA (flags 1 only); 1 when the buffer is missing or
// smaller than the reported size.
WENX_EXC_API LONG WINAPI ExcGetDriverDevmode(LPCSTR printerName, LONG flags, LONG bufferSize, DEVMODEA* devmode,
                                             LONG* needed);
// An option handle on the printer, or null.
WENX_EXC_API HANDLE WINAPI ExcGetExclusive(LPCSTR printerName);
WENX_EXC_API void WINAPI ExcFreeExclusive(HANDLE handle);
// Starts afresh from the printer's settings and applies the "@PJL SET" lines of `text`.
WENX_EXC_API LONG WINAPI ExcSetCommandBase(HANDLE handle, LPCSTR text, LONG* changeSize);
WENX_EXC_API LONG WINAPI ExcGetCommandBase(HANDLE handle, LONG bufferSize, LPSTR buffer, LONG* needed);
// Applies the first line of `line`; a null line does nothing (0).
WENX_EXC_API LONG WINAPI ExcUpdateCommand(HANDLE handle, LPCSTR line, LONG* changeSize);
// Copies the pending change list and clears it.
WENX_EXC_API LONG WINAPI ExcGetCommandChange(HANDLE handle, LONG bufferSize, LPSTR buffer, LONG* needed);
WENX_EXC_API LONG WINAPI ExcGetCommandValue(HANDLE handle, LPCSTR optionName, LONG mode, LONG bufferSize,
                                            LPSTR buffer, LONG* needed);
WENX_EXC_API LONG WINAPI ExcGetPrinterOption(HANDLE handle, LPCSTR optionName, LONG bufferSize, LPSTR buffer,
                                             LONG* needed);
WENX_EXC_API LONG WINAPI ExcGetPrinterValue(HANDLE handle, LPCSTR optionName, LONG bufferSize, LPSTR buffer,
                                            LONG* needed);
WENX_EXC_API LONG WINAPI ExcGetWaterMarkList(HANDLE handle, LONG kind, LONG bufferSize, LPSTR buffer, LONG* needed);

// The entry-point types, for callers that bind the library at run time, are the public header's.
