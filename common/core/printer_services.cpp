// Spooler records and the printer facts a context caches.
#include "core/printer_services.h"

#include <cstring>

#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/installed_entries.h"
#include "core/system_services.h"
#include "core/terminal_server-private.h"

namespace {

// The two-call size protocol: only a first call that fails for lack of room, with a size, leads to
// a record; anything else (including a first call that succeeds without a buffer) gives none.
template <typename Fetch>
void* FetchRecord(Fetch fetch) {
  DWORD needed = 0;
  if (fetch(nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0) return nullptr;
  auto* record = static_cast<BYTE*>(CfgAllocZeroed(needed));
  if (record == nullptr) return nullptr;
  if (!fetch(record, needed, &needed)) {
    CfgFreeIfSet(record);
    return nullptr;
  }
  return record;
}

void CopyCapped(WCHAR* to, DWORD capacity, const WCHAR* from) {
  DWORD n = 0;
  if (from != nullptr) {
    while (n + 1 < capacity && from[n] != 0) to[n] = from[n], ++n;
  }
  to[n] = 0;
}

// Directory part of a path, with its trailing backslash, into `directory`; empty when none.
void DirectoryOf(const WCHAR* path, WCHAR* directory, DWORD capacity) {
  directory[0] = 0;
  if (path == nullptr) return;
  DWORD cut = 0;
  for (DWORD i = 0; path[i] != 0; ++i) {
    if (path[i] == u'\\') cut = i + 1;
  }
  if (cut == 0 || cut >= capacity) return;
  std::memcpy(directory, path, cut * sizeof(WCHAR));
  directory[cut] = 0;
}

bool PrinterDriverDirectory(HANDLE printer, WCHAR* directory, DWORD capacity) {
  auto* info = static_cast<DRIVER_INFO_3W*>(CfgGetPrinterDriverInfo(printer, 3));
  if (info == nullptr) return false;
  DirectoryOf(info->pDriverPath, directory, capacity);
  CfgFreeIfSet(info);
  return directory[0] != 0;
}

}  // namespace

void* CfgGetPrinterInfo(HANDLE printer, DWORD level) {
  return FetchRecord([&](BYTE* buffer, DWORD size, DWORD* needed) {
    return GetPrinterW(printer, level, buffer, size, needed);
  });
}

void* CfgGetPrinterDriverInfo(HANDLE printer, DWORD level) {
  return FetchRecord([&](BYTE* buffer, DWORD size, DWORD* needed) {
    return GetPrinterDriverW(printer, nullptr, level, buffer, size, needed);
  });
}

WCHAR* CfgGetPrinterNameCopy(HANDLE printer) {
  auto* info = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(printer, 2));
  if (info == nullptr) return nullptr;
  WCHAR* name = CfgDuplicateString(info->pPrinterName);
  CfgFreeIfSet(info);
  return name;
}

WCHAR* CfgGetDriverDataFile(HANDLE printer) {
  auto* info = static_cast<DRIVER_INFO_2W*>(CfgGetPrinterDriverInfo(printer, 2));
  if (info == nullptr) return nullptr;
  WCHAR* file = CfgDuplicateString(info->pDataFile);
  CfgFreeIfSet(info);
  return file;
}

DWORD CfgGetQueueNameOfInfo(HANDLE printer, const PRINTER_INFO_2W* info, WCHAR* name, DWORD capacity) {
  if (name == nullptr || capacity == 0) return 0;
  name[0] = 0;
  if (info == nullptr || info->pPrinterName == nullptr) return 0;
  CopyCapped(name, capacity, info->pPrinterName);
  CfgBuildServerQueueName(printer, name, capacity);
  return name[0] != 0;
}

DWORD CfgGetQueueNameOfPrinter(HANDLE printer, WCHAR* name, DWORD capacity) {
  if (name == nullptr || capacity == 0) return 0;
  name[0] = 0;
  // Level 4 holds the name without the rest of the record (DEVMODE, ports, job count), so a
  // caller that only needs the name does not pay for them; the name is read anew each time,
  // so a rename through any handle is seen at once.
  // A buffer that holds any printer's and server's names takes the record in one call.
  alignas(PRINTER_INFO_4W) BYTE local[sizeof(PRINTER_INFO_4W) + 4 * kQueueNameChars * sizeof(WCHAR)];
  DWORD needed = 0;
  void* fetched = nullptr;
  const PRINTER_INFO_4W* info = reinterpret_cast<const PRINTER_INFO_4W*>(local);
  if (!GetPrinterW(printer, 4, local, sizeof local, &needed)) {
    fetched = CfgGetPrinterInfo(printer, 4);
    info = static_cast<const PRINTER_INFO_4W*>(fetched);
    if (info == nullptr) return 0;
  }
  if (info->pPrinterName != nullptr) CopyCapped(name, capacity, info->pPrinterName);
  CfgFreeIfSet(fetched);
  CfgBuildServerQueueName(printer, name, capacity);
  return name[0] != 0;
}

void CfgCachePrinterInfo(const PRINTER_INFO_2W* info, DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (info == nullptr || work == nullptr) return;
  if (work->serverState == 0) work->serverState = info->pServerName != nullptr ? 1 : 2;
  if (work->queueName[0] == 0) CfgGetQueueNameOfInfo(context->printer, info, work->queueName, kQueueNameChars);
  if (work->modelKey[0] == 0) CopyCapped(work->modelKey, kModelKeyChars, info->pDriverName);
  if (!work->attributesKnown) {
    work->printerAttributes = info->Attributes;
    work->attributesKnown = 1;
  }
  if (work->rawPrinterName[0] == 0) CopyCapped(work->rawPrinterName, kQueueNameChars, info->pPrinterName);
}

PRINTER_INFO_2W* CfgCopyPrinterInfo(const PRINTER_INFO_2W* info) {
  if (info == nullptr) return nullptr;
  auto* copy = static_cast<PRINTER_INFO_2W*>(CfgAllocZeroed(sizeof(PRINTER_INFO_2W)));
  if (copy == nullptr) return nullptr;
  // Only the parts the context owns are kept; every other pointer would dangle once the creator's
  // record is gone.
  copy->Attributes = info->Attributes;
  copy->Priority = info->Priority;
  copy->DefaultPriority = info->DefaultPriority;
  copy->StartTime = info->StartTime;
  copy->UntilTime = info->UntilTime;
  copy->Status = info->Status;
  copy->cJobs = info->cJobs;
  copy->AveragePPM = info->AveragePPM;
  copy->pServerName = CfgDuplicateString(info->pServerName);
  copy->pPrinterName = CfgDuplicateString(info->pPrinterName);
  copy->pShareName = CfgDuplicateString(info->pShareName);
  copy->pDriverName = CfgDuplicateString(info->pDriverName);
  if (const DEVMODEW* stored = info->pDevMode) {
    // Held at the driver's size; a shorter stored record is copied as far as it declares itself.
    auto* devmode = static_cast<DEVMODEW*>(CfgAllocZeroed(kDevmodeSize));
    if (devmode != nullptr) {
      const DWORD declared = DWORD(stored->dmSize) + stored->dmDriverExtra;
      std::memcpy(devmode, stored, declared < kDevmodeSize ? declared : kDevmodeSize);
    }
    copy->pDevMode = devmode;
  }
  return copy;
}

void CfgFreePrinterInfoCopy(PRINTER_INFO_2W* copy) {
  if (copy == nullptr) return;
  CfgFreeIfSet(copy->pServerName);
  CfgFreeIfSet(copy->pPrinterName);
  CfgFreeIfSet(copy->pShareName);
  CfgFreeIfSet(copy->pDriverName);
  CfgFreeIfSet(copy->pDevMode);
  CfgFreeIfSet(copy);
}

DRIVER_INFO_3W* CfgCopyDriverInfo(const DRIVER_INFO_3W* info) {
  if (info == nullptr) return nullptr;
  auto* copy = static_cast<DRIVER_INFO_3W*>(CfgAllocZeroed(sizeof(DRIVER_INFO_3W)));
  if (copy == nullptr) return nullptr;
  copy->cVersion = info->cVersion;
  copy->pDriverPath = CfgDuplicateString(info->pDriverPath);
  copy->pHelpFile = CfgDuplicateString(info->pHelpFile);
  return copy;
}

void CfgFreeDriverInfoCopy(DRIVER_INFO_3W* copy) {
  if (copy == nullptr) return;
  CfgFreeIfSet(copy->pDriverPath);
  CfgFreeIfSet(copy->pHelpFile);
  CfgFreeIfSet(copy);
}

const DEVMODEW* CfgGetPrinterInfoDevmode(const PRINTER_INFO_2W* info) {
  return info != nullptr ? info->pDevMode : nullptr;
}

BOOL CfgIsBidiEnabled(DriverContext* context) {
  return CfgTestPrinterAttribute(PRINTER_ATTRIBUTE_ENABLE_BIDI, context) != 0;
}

namespace {
// Fetches the printer's record and caches its facts in the context; false when it cannot.
bool RefreshFacts(DriverContext* context) {
  if (context == nullptr || context->workArea == nullptr) return false;
  auto* info = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(context->printer, 2));
  if (info == nullptr) return false;
  CfgCachePrinterInfo(info, context);
  CfgFreeIfSet(info);
  return true;
}
}  // namespace

DWORD CfgTestPrinterAttribute(DWORD bits, DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  if (!work->attributesKnown && !RefreshFacts(context)) return 0;
  return work->printerAttributes & bits;
}

BOOL CfgIsServerPrinter(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return FALSE;
  if (work->serverState == 0) RefreshFacts(context);
  return work->serverState == 1;
}

BOOL CfgIsServerPrinterInfo(const PRINTER_INFO_2W* info) { return info != nullptr && info->pServerName != nullptr; }

BOOL CfgIsServerPrinterByHandle(HANDLE printer) {
  auto* info = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(printer, 2));
  const BOOL server = CfgIsServerPrinterInfo(info);
  CfgFreeIfSet(info);
  return server;
}

namespace {
// The terminal-server test with the driver directory of the given driver record, or else of the
// printer's installed driver.
BOOL TerminalServerTest(HANDLE printer, const DRIVER_INFO_3W* driverInfo, bool cached) {
  // The cached test answers once per process: the directory, which costs a fetch of the driver
  // record, is looked up only for that first answer.
  BOOL known = FALSE;
  if (cached && CfgTerminalServerAnswerKnown(&known)) return known;
  WCHAR directory[MAX_PATH] = {};
  if (driverInfo != nullptr)
    DirectoryOf(driverInfo->pDriverPath, directory, MAX_PATH);
  else if (printer != nullptr)
    PrinterDriverDirectory(printer, directory, MAX_PATH);
  return cached ? CfgIsTerminalServerInDirectoryCached(printer, directory)
                : CfgIsTerminalServerInDirectory(printer, directory);
}
}  // namespace

BOOL CfgIsTerminalServer(HANDLE printer) { return TerminalServerTest(printer, nullptr, false); }
BOOL CfgIsTerminalServerForDriver(HANDLE printer, const DRIVER_INFO_3W* driverInfo) {
  return TerminalServerTest(printer, driverInfo, false);
}
BOOL CfgIsTerminalServerCached(HANDLE printer) { return TerminalServerTest(printer, nullptr, true); }
BOOL CfgIsTerminalServerForDriverCached(HANDLE printer, const DRIVER_INFO_3W* driverInfo) {
  return TerminalServerTest(printer, driverInfo, true);
}
