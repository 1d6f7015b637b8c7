// Printer events and the driver upgrade: what the printer interface does when the spooler adds or
// removes a connection, initialises or deletes a printer, or upgrades the driver under it.
#pragma once

#include <windows.h>
#include <winspool.h>

// The printer-event export's body. Connections are handled as the spooler; initialisation and
// deletion open the printer as the client first. Every way out leaves the thread as the client it
// was, the settings mutex free and the initialisation scope closed.
BOOL UiPrinterEvent(const WCHAR* printerName, int event, DWORD flags, LPARAM lParam);
BOOL UiOnAddConnection(const WCHAR* printerName);
BOOL UiOnDeleteConnection(const WCHAR* printerName);
BOOL UiOnInitializePrinter(const WCHAR* printerName);
BOOL UiOnDeletePrinter(const WCHAR* printerName);

// The driver-upgrade export's body: level 1 only (else ERROR_INVALID_PARAMETER).
BOOL UiUpgradePrinter(DWORD level, const BYTE* upgradeInfo);
