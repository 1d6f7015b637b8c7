// The printer interface's entries for the print system beyond the process entry: each forwards its
// arguments unchanged to the body that does the work.
#include <windows.h>
#include <winspool.h>

#include "capabilities.h"
#include "convert_devmode.h"
#include "document_events.h"
#include "job_check.h"
#include "printer_events.h"
#include "sheet_entries.h"
#include "winplat/export.h"

WENX_EXPORT int WINAPI DrvDocumentEvent(HANDLE hPrinter, HDC hdc, int iEsc, ULONG cbIn, PVOID pvIn, ULONG cbOut,
                                        PVOID pvOut) {
  return UiDocumentEvent(hPrinter, hdc, iEsc, cbIn, pvIn, cbOut, pvOut);
}

WENX_EXPORT BOOL WINAPI DrvPrinterEvent(LPWSTR pPrinterName, int DriverEvent, DWORD Flags, LPARAM lParam) {
  return UiPrinterEvent(pPrinterName, DriverEvent, Flags, lParam);
}

WENX_EXPORT BOOL WINAPI DrvUpgradePrinter(DWORD Level, LPBYTE pDriverUpgradeInfo) {
  return UiUpgradePrinter(Level, pDriverUpgradeInfo);
}

WENX_EXPORT BOOL WINAPI DrvConvertDevMode(LPWSTR pPrinterName, PDEVMODEW pdmIn, PDEVMODEW pdmOut, PLONG pcbNeeded,
                                          DWORD fMode) {
  return UiConvertDevMode(pPrinterName, pdmIn, pdmOut, pcbNeeded, fMode);
}

WENX_EXPORT BOOL WINAPI DevQueryPrintEx(PDEVQUERYPRINT_INFO pDQPInfo) { return UiDevQueryPrintEx(pDQPInfo); }

WENX_EXPORT LONG_PTR WINAPI DrvDocumentPropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) {
  return UiDocumentPropertySheets(pPSUIInfo, lParam);
}

WENX_EXPORT LONG_PTR WINAPI DrvDevicePropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) {
  return UiDevicePropertySheets(pPSUIInfo, lParam);
}

WENX_EXPORT LONG WINAPI DrvDocumentProperties(HWND hWnd, HANDLE hPrinter, LPWSTR pDeviceName, PDEVMODEW pdmOutput,
                                              PDEVMODEW pdmInput, DWORD fMode) {
  return UiDocumentProperties(hWnd, hPrinter, pDeviceName, pdmOutput, pdmInput, fMode);
}

WENX_EXPORT LONG WINAPI DrvAdvancedDocumentProperties(HWND hWnd, HANDLE hPrinter, LPWSTR pDeviceName,
                                                      PDEVMODEW pdmOutput, PDEVMODEW pdmInput) {
  return UiAdvancedDocumentProperties(hWnd, hPrinter, pDeviceName, pdmOutput, pdmInput);
}

WENX_EXPORT BOOL WINAPI PrinterProperties(HWND hWnd, HANDLE hPrinter) { return UiPrinterProperties(hWnd, hPrinter); }

// Only the low 16 bits of the code count; the parameter takes a whole register so that a caller's
// high bits, whatever they are, are masked rather than relied on.
WENX_EXPORT DWORD WINAPI DrvDeviceCapabilities(HANDLE hPrinter, PWSTR pDeviceName, DWORD iDevCap, PVOID pvOutput,
                                               PDEVMODEW pDevMode) {
  return UiDeviceCapabilities(hPrinter, pDeviceName, iDevCap, pvOutput, pDevMode);
}
