// The model information copied into the settings INI and the repair of stored lists. Until the
// copies are built every operation answers its failure and writes nothing.
#include "install/printer_information.h"

const DWORD* InstStampKeySettings(DWORD* count) {
  if (count != nullptr) *count = 0;
  return nullptr;
}
const DWORD* InstSizeKeySettings(DWORD* count) {
  if (count != nullptr) *count = 0;
  return nullptr;
}
DWORD InstWritePrinterInformation(HANDLE, DWORD, DWORD, DriverContext*, const PRINTER_INFO_2W*,
                                  const DRIVER_INFO_3W*) {
  return 0;
}
DWORD InstWritePrinterInformationEx(HANDLE, DWORD, DWORD, DriverContext*, BOOL, const PRINTER_INFO_2W*,
                                    const DRIVER_INFO_3W*) {
  return 0;
}
DWORD InstWritePrinterInformationSection(HANDLE, DWORD, DWORD, DriverContext*, BOOL, const PRINTER_INFO_2W*,
                                         const DRIVER_INFO_3W*) {
  return 0;
}
DWORD InstCopyModelListDefaults(const WCHAR*, const WCHAR*, DriverContext*, const PRINTER_INFO_2W*) { return 0; }
DWORD InstCopyQstVersion(const WCHAR*, const WCHAR*, DriverContext*) { return 0; }
DWORD InstCopyDefaultSizeValues(const WCHAR*, const WCHAR*, DriverContext*, const DRIVER_INFO_3W*, DWORD) {
  return 0;
}
DWORD InstIsQstVersionOutdated(const WCHAR*, DWORD, DWORD* missing, DriverContext*) {
  if (missing != nullptr) *missing = 0;
  return 0;
}
DWORD InstRepairSizeAndStampLists(DriverContext*) { return 0; }
