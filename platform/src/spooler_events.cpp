// The printer events the spooler hands to a printer's driver: its configuration library (the
// printer-interface library) hears of every printer added, connected and removed, and of every
// printer of a driver that is installed again, as it would on Windows.
#include "spooler_internal.h"
#include "winplat/modules.h"

namespace wp::spool {

namespace {

using PrinterEventProc = BOOL(WINAPI*)(LPWSTR pPrinterName, int DriverEvent, DWORD Flags, LPARAM lParam);
using UpgradePrinterProc = BOOL(WINAPI*)(DWORD Level, LPBYTE pDriverUpgradeInfo);

}  // namespace

DriverLibrary::DriverLibrary(std::u16string_view driver) {
  const std::u16string config = DriverConfigFile(driver);
  if (!config.empty()) module_ = LoadLibraryExW(config.c_str(), nullptr, 0);
}

DriverLibrary::~DriverLibrary() {
  if (module_) FreeLibrary(module_);
}

FARPROC DriverLibrary::Proc(const char* name) const { return module_ ? GetProcAddress(module_, name) : nullptr; }

bool PrinterEventsOn() { return MachineSettingInt("printer_events", 1) != 0; }

BOOL DeliverPrinterEvent(std::u16string_view printer, std::u16string_view driver, int event, DWORD flags) {
  if (!PrinterEventsOn()) return TRUE;
  // The caller's own outcome is what its caller reads; the driver's errors stay with the driver.
  const DWORD lastError = GetLastError();
  BOOL result = TRUE;
  {
    DriverLibrary lib(driver);
    if (auto proc = reinterpret_cast<PrinterEventProc>(lib.Proc("DrvPrinterEvent"))) {
      std::u16string name(printer);  // the export takes a writable name
      result = proc(name.data(), event, flags, 0);
    }
  }
  SetLastError(lastError);
  return result;
}

void DeliverDriverUpgrade(std::u16string_view driver) {
  if (!PrinterEventsOn()) return;
  const DWORD lastError = GetLastError();
  std::vector<std::u16string> printers, names;
  PrinterNames(&names);  // an unreadable hive has no printer to tell
  for (const auto& name : names) {
    PrinterRecord r;
    if (LoadPrinter(name, &r) == ERROR_SUCCESS && EqualNoCase(r.driver, driver)) printers.push_back(r.name);
  }
  if (!printers.empty()) {
    DriverLibrary lib(driver);
    if (auto proc = reinterpret_cast<UpgradePrinterProc>(lib.Proc("DrvUpgradePrinter"))) {
      // The stand-in keeps no copy of the files replaced: the old files' folder is the driver's own.
      std::u16string oldFolder = DriverVersionFolder();
      for (auto& name : printers) {
        DRIVER_UPGRADE_INFO_1 info{name.data(), oldFolder.data()};
        proc(1, reinterpret_cast<LPBYTE>(&info));
      }
    }
  }
  SetLastError(lastError);
}

}  // namespace wp::spool
