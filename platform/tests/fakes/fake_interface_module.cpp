// A printer-interface library that answers the spooler's request for a new printer's default
// DEVMODE, for the spooler tests. Like a real one it opens the printer to build the record, so
// the printer must exist when it is asked; a printer whose name starts with "Refuse" is refused.
// It also hears the spooler's printer events and driver upgrades: each call, and the default
// request, is one line of "C:\printer_events.log" ("<call> <printer> <opens|gone>"), so tests
// see what reached the driver, in which order, and whether the printer could still be opened.
#include <windows.h>
#include <winspool.h>

#include <cstring>
#include <string>

#include "winplat/export.h"

namespace {
constexpr WORD kPrivateBytes = 16;

void LogCall(const char* call, const WCHAR* printer) {
  HANDLE h = nullptr;
  PRINTER_DEFAULTSW read{nullptr, nullptr, PRINTER_READ};
  const bool opens = printer && OpenPrinterW(const_cast<LPWSTR>(printer), &h, &read);
  if (opens) ClosePrinter(h);
  std::string line = call;
  line += ' ';
  for (const WCHAR* p = printer; p && *p; ++p) line += static_cast<char>(*p < 0x80 ? *p : '?');
  line += opens ? " opens\n" : " gone\n";
  HANDLE f = CreateFileW(u"C:\\printer_events.log", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(f, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(f);
}

const char* EventName(int event) {
  switch (event) {
    case PRINTER_EVENT_ADD_CONNECTION: return "add-connection";
    case PRINTER_EVENT_DELETE_CONNECTION: return "delete-connection";
    case PRINTER_EVENT_INITIALIZE: return "initialize";
    case PRINTER_EVENT_DELETE: return "delete";
    default: return "other-event";
  }
}
}  // namespace

WENX_EXPORT BOOL WINAPI DrvPrinterEvent(LPWSTR pPrinterName, int DriverEvent, DWORD /*Flags*/, LPARAM /*lParam*/) {
  LogCall(EventName(DriverEvent), pPrinterName);
  return TRUE;
}

WENX_EXPORT BOOL WINAPI DrvUpgradePrinter(DWORD Level, LPBYTE pDriverUpgradeInfo) {
  const auto* info = reinterpret_cast<const DRIVER_UPGRADE_INFO_1*>(pDriverUpgradeInfo);
  if (Level != 1 || !info) return FALSE;
  LogCall("upgrade", info->pPrinterName);
  return TRUE;
}

WENX_EXPORT BOOL WINAPI DrvConvertDevMode(LPWSTR pPrinterName, PDEVMODEW pdmIn, PDEVMODEW pdmOut, PLONG pcbNeeded,
                                          DWORD fMode) {
  (void)pdmIn;
  if (!pcbNeeded || !pPrinterName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (fMode != CDM_DRIVER_DEFAULT) return FALSE;
  const LONG needed = sizeof(DEVMODEW) + kPrivateBytes;
  if (!pdmOut || *pcbNeeded < needed) {
    *pcbNeeded = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  LogCall("default", pPrinterName);
  if (std::memcmp(pPrinterName, u"Refuse", 12) == 0) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  HANDLE printer = nullptr;
  PRINTER_DEFAULTSW read{nullptr, nullptr, PRINTER_READ};
  if (!OpenPrinterW(pPrinterName, &printer, &read)) return FALSE;
  ClosePrinter(printer);
  std::memset(pdmOut, 0, static_cast<size_t>(needed));
  for (int i = 0; i < CCHDEVICENAME - 1 && pPrinterName[i]; ++i) pdmOut->dmDeviceName[i] = pPrinterName[i];
  pdmOut->dmSpecVersion = 0x0401;
  pdmOut->dmDriverVersion = 0x0100;
  pdmOut->dmSize = sizeof(DEVMODEW);
  pdmOut->dmDriverExtra = kPrivateBytes;
  pdmOut->dmFields = DM_ORIENTATION;
  pdmOut->dmOrientation = DMORIENT_LANDSCAPE;
  std::memset(reinterpret_cast<BYTE*>(pdmOut) + sizeof(DEVMODEW), 0xA5, kPrivateBytes);
  *pcbNeeded = needed;
  return TRUE;
}
