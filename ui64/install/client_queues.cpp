// Clean-up of client-side rendering queues: settings-file sections and job-code registry values.
#include "install/client_queues.h"

size_t InstScanClientQueueSections(const char*, size_t length, char*) { return length; }
DWORD InstRemoveClientQueueSectionsFromFile(const WCHAR*) { return 1; }
DWORD InstPurgeFirstRunIniSections(HANDLE, const PRINTER_INFO_2W*, DWORD) { return 0; }
DWORD InstDeleteClientQueueValues(const WCHAR*, HKEY) { return 1; }
DWORD InstPurgeUserJobCodeValues() { return 0; }
DWORD InstPurgeMachineJobCodeValues() { return 0; }
DWORD InstDeletePrinterUserJobCodeValues(const WCHAR*) { return 1; }
DWORD InstDeletePrinterMachineJobCodeValues(const WCHAR*) { return 1; }
DWORD InstDeleteRegistryValue(const WCHAR*, HKEY, const WCHAR*) { return 0; }
DWORD InstPurgeClientQueueData(HANDLE, const PRINTER_INFO_2W*, DWORD, DWORD) { return 0; }
DWORD InstPurgeClientQueueDataLocked(HANDLE, const PRINTER_INFO_2W*) { return 0; }
DWORD InstPurgeQueueJobCodeValues(HANDLE, const PRINTER_INFO_2W*) { return 0; }
BOOL InstLacksDsSpoolerName(HANDLE) { return FALSE; }
BOOL InstIsClientRenderingQueue(HANDLE, const PRINTER_INFO_2W*) { return FALSE; }
