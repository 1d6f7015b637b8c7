#include "core/printer_services.h"

#include "core/driver_context.h"
#include "core/system_services.h"

// The spooler calls are not available on this machine image yet: every fetch finds no record, so
// contexts are built without printer facts (and are never parked).
void* CfgGetPrinterInfo(HANDLE, DWORD) { return nullptr; }
void* CfgGetPrinterDriverInfo(HANDLE, DWORD) { return nullptr; }
WCHAR* CfgGetPrinterNameCopy(HANDLE) { return nullptr; }
WCHAR* CfgGetDriverDataFile(HANDLE) { return nullptr; }
void CfgCachePrinterInfo(const _PRINTER_INFO_2W*, DriverContext*) {}
DWORD CfgGetQueueNameOfInfo(const _PRINTER_INFO_2W*, WCHAR* name, DWORD capacity) {
  if (name != nullptr && capacity > 0) name[0] = 0;
  return 0;
}
_PRINTER_INFO_2W* CfgCopyPrinterInfo(const _PRINTER_INFO_2W*) { return nullptr; }
_DRIVER_INFO_3W* CfgCopyDriverInfo(const _DRIVER_INFO_3W*) { return nullptr; }
void CfgFreePrinterInfoCopy(_PRINTER_INFO_2W* copy) { CfgFreeIfSet(copy); }
void CfgFreeDriverInfoCopy(_DRIVER_INFO_3W* copy) { CfgFreeIfSet(copy); }
const DEVMODEW* CfgGetPrinterInfoDevmode(const _PRINTER_INFO_2W*) { return nullptr; }
BOOL CfgIsBidiEnabled(DriverContext* context) { return CfgTestPrinterAttribute(0x800, context) != 0; }
DWORD CfgTestPrinterAttribute(DWORD bits, DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && work->attributesKnown ? work->printerAttributes & bits : 0;
}
BOOL CfgIsServerPrinter(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && work->serverState == 1;
}
BOOL CfgIsServerPrinterByHandle(HANDLE) { return FALSE; }
BOOL CfgIsServerPrinterInfo(const _PRINTER_INFO_2W*) { return FALSE; }
BOOL CfgIsTerminalServer(HANDLE printer) { return CfgIsTerminalServerInDirectory(printer, nullptr); }
BOOL CfgIsTerminalServerForDriver(HANDLE printer, const _DRIVER_INFO_3W*) {
  return CfgIsTerminalServerInDirectory(printer, nullptr);
}
BOOL CfgIsTerminalServerCached(HANDLE printer) { return CfgIsTerminalServerInDirectoryCached(printer, nullptr); }
BOOL CfgIsTerminalServerForDriverCached(HANDLE printer, const _DRIVER_INFO_3W*) {
  return CfgIsTerminalServerInDirectoryCached(printer, nullptr);
}
