// A printer-interface library that answers the spooler's request for a new printer's default
// DEVMODE, for the spooler tests. Like a real one it opens the printer to build the record, so
// the printer must exist when it is asked; a printer whose name starts with "Refuse" is refused.
#include <windows.h>
#include <winspool.h>

#include <cstring>

#include "winplat/export.h"

namespace {
constexpr WORD kPrivateBytes = 16;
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
