// The model information of the driver INI copied into the settings INI (format version, default
// custom sizes and stamps, the "PrinterInformation" data, the bidirectional switches), and the
// repair of stored custom-size and stamp lists that are incomplete.
#pragma once

#include <windows.h>
#include <winspool.h>

struct DriverContext;

// The settings copied per default stamp and per default custom size, in their stored order; a key's
// name is the setting's name.
const DWORD* InstStampKeySettings(DWORD* count);  // 27
const DWORD* InstSizeKeySettings(DWORD* count);   // 5

// Type 0 (initialisation): default lists, "PrinterInformation" and the default size values. Any
// other type (upgrade): "QstVersion" only, then the same two copies.
enum InstPrinterInformationType : DWORD { kPrinterInfoInitialise = 0, kPrinterInfoUpgrade = 1 };

// InstWritePrinterInformationEx into the machine settings INI (not per user).
DWORD InstWritePrinterInformation(HANDLE printer, DWORD value, DWORD type, DriverContext* context,
                                  const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// Under the global mutex. Without a context one is created for the call; for an upgrade whose driver
// INI is already marked "BatchInstallDone" nothing is written and the result is 1. With `perUser`
// the target is the printer's settings INI, else the machine work folder's. 1, or 0.
DWORD InstWritePrinterInformationEx(HANDLE printer, DWORD value, DWORD type, DriverContext* context, BOOL perUser,
                                    const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
DWORD InstWritePrinterInformationSection(HANDLE printer, DWORD value, DWORD type, DriverContext* context,
                                         BOOL perUser, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3);
// Copies the default custom sizes and stamps, the module defaults (event 15) and the language
// section's version and switches, when the settings INI is new or its version outdated. 1, or 0.
DWORD InstCopyModelListDefaults(const WCHAR* settingsIni, const WCHAR* driverIni, DriverContext* context,
                                const PRINTER_INFO_2W* info2);
// "QstVersion" of the language section, empty values too. 1, or 0 without a language.
DWORD InstCopyQstVersion(const WCHAR* settingsIni, const WCHAR* driverIni, DriverContext* context);
// The five size values of the default custom sizes from the model's default list file, then marks the
// driver INI "BatchInstallDone" keeping its file time. 1; 0 without the default list file, or when the
// driver INI cannot be opened in mode 1.
DWORD InstCopyDefaultSizeValues(const WCHAR* settingsIni, const WCHAR* driverIni, DriverContext* context,
                                const DRIVER_INFO_3W* info3, DWORD mode);
// 1 when "QstVersion" of the settings INI's language section is missing (*missing = 1) or of another
// major version than the driver's.
DWORD InstIsQstVersionOutdated(const WCHAR* settingsIni, DWORD ignored, DWORD* missing, DriverContext* context);
// Rebuilds a stored custom-size or stamp list that is incomplete from the model's defaults. 1, or 0
// without buffers or paths.
DWORD InstRepairSizeAndStampLists(DriverContext* context);
