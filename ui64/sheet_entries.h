// The ways the print system and applications open the driver's settings: the two compstui sheet
// callbacks, the DocumentProperties calls and the old printer-properties call. The exports of
// exports.cpp forward to these unchanged.
#pragma once

#include <compstui.h>

#include <windows.h>
#include <winspool.h>

// The full DEVMODE size the driver answers to a size request.
constexpr LONG kUiFullDevmodeSize = 1236;

// The document sheet's compstui callback. With `info` null, `lParam` is a DOCUMENTPROPERTYHEADER
// and the call is the conversion without a sheet. 1, or -1 on failure.
LONG_PTR UiDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam);
// The device sheet's compstui callback (lParamInit: a DEVICEPROPERTYHEADER). 1, or -1.
LONG_PTR UiDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam);
// DocumentProperties: 1,236 for fMode 0 or no output; else IDOK, IDCANCEL, or a negative failure.
LONG UiDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in, DWORD mode);
// The advanced document properties: 1,236 without output; else 1 when the sheet ended with a
// result, 0 otherwise.
LONG UiAdvancedDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in);
// The old printer-properties call: the device sheet; TRUE when its result is not 0.
BOOL UiPrinterProperties(HWND window, HANDLE printer);
// Shared by the two DocumentProperties calls: the document sheet with DM_IN_PROMPT (its result, or
// -1 when compstui cannot be had), else the conversion without a sheet.
LONG UiRunDocumentProperties(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in, DWORD mode,
                             const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// The conversion without a sheet: merges pdmIn (DM_IN_BUFFER) and writes pdmOut shaped like pdmIn
// (DM_UPDATE, DM_OUT_BUFFER); header.cbOut is how many bytes pdmOut holds. fMode 0 or no pdmOut:
// header.cbOut becomes 1,236 and 1,236 is answered. Else 1, or -1 on failure: among them a pdmOut
// too small for the record (ERROR_INSUFFICIENT_BUFFER, header.cbOut becomes 1,236) or a pdmIn whose sizes name no DEVMODE
// version (ERROR_INVALID_PARAMETER), when nothing of pdmOut is written. `renamedOrForced` 1 runs
// the rename step and the first-use check.
LONG UiDocumentPropertiesWithoutSheet(DOCUMENTPROPERTYHEADER* header, const PRINTER_INFO_2W* info2,
                                      const DRIVER_INFO_3W* info3, DWORD renamedOrForced);
