#include "install/corrections.h"

DWORD InstCheckClientQueueCorrection(HANDLE, const PRINTER_INFO_2W*, DWORD) { return 0; }
DWORD InstPurgeClientQueueSections(HANDLE, const PRINTER_INFO_2W*, DWORD, DWORD) { return 0; }
DWORD InstCheckUserIniCorrection(HANDLE, const PRINTER_INFO_2W*) { return 0; }
DWORD InstCorrectUserIniFiles(HANDLE, const PRINTER_INFO_2W*) { return 0; }
DWORD InstMigrateLocalLowSettings(HANDLE, const PRINTER_INFO_2W*) { return 1; }
DWORD InstCopyBatchPresetsToUser(HANDLE, const PRINTER_INFO_2W*, const DRIVER_INFO_3W*) { return 0; }
