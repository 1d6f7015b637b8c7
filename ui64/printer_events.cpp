// Printer events and the driver upgrade.
#include "printer_events.h"

#include <optional>

#include "base/context.h"
#include "base/entry_guards.h"
#include "base/initialization_scope.h"
#include "core/build_switches.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "install/batch_install.h"
#include "install/client_queues.h"
#include "install/corrections.h"
#include "install/first_use.h"
#include "printer/job_code.h"
#include "install/printer_init.h"
#include "printer/printer_data.h"
#include "printer/work_paths.h"
#include "store/paths.h"

namespace {

// The job-code items a removed connection forgets, in this order, and those of a removed printer.
constexpr DWORD kConnectionJobCodeItems[] = {kJobCodeItemOwnerName,      kJobCodeItemJobPassword,
                                             kJobCodeItemUserId,         kJobCodeItemDocumentName,
                                             kJobCodeItemStoredPassword, kJobCodeItemAuthUserName,
                                             kJobCodeItemAuthPassword};
constexpr DWORD kPrinterJobCodeItems[] = {kJobCodeItemPdlName, kJobCodeItemDriverVersion, kJobCodeItemLanguage};

// Opens the job-code store, clears `items` and closes it again.
template <size_t N>
void ClearJobCodeItems(DriverContext* context, const DWORD (&items)[N], bool clearUserCode) {
  PrnOpenJobCodeStore(context);
  if (clearUserCode) CfgSetSettingValue(context, kSetUserCode, 0);
  for (DWORD kind : items) PrnClearJobCodeItem(context, kind);
  PrnCloseJobCodeStore(context);
}

}  // namespace

BOOL UiOnAddConnection(const WCHAR* printerName) {
  BaseOpenPrinter printer(printerName, {PRINTER_ALL_ACCESS, PRINTER_READ});
  if (printer.get() == nullptr) return FALSE;
  BasePrinterRecords records(printer.get());
  BOOL result = TRUE;
  {
    BaseInitializationScope initializing;
    std::optional<BaseSettingsMutexLock> lock;
    if (CfgIsBuildOptionSet(kBuildOptionStatusLink)) lock.emplace();
    if ((lock && !lock->held()) ||
        !InstInitializePrinter(printer.get(), nullptr, 2, records.info2(), records.info3()))
      result = FALSE;
  }
  if (!InstWriteInstallStamp(printer.get(), 1, 0, records.info2(), records.info3())) result = FALSE;
  if (result) result = InstPrepareUserFolder(printer.get()) ? TRUE : FALSE;
  if (result) result = InstSyncUserSettings(printer.get(), 1, records.info2(), records.info3()) ? TRUE : FALSE;
  // The preset copy reports its failure with 1.
  if (result && InstCopyBatchPresetsToUser(printer.get(), records.info2(), records.info3()) == 1) result = FALSE;
  InstPurgeClientQueueLocked(printer.get(), records.info2(), 1);
  return result;
}

BOOL UiOnDeleteConnection(const WCHAR* printerName) {
  BaseOpenPrinter printer(printerName, {PRINTER_ALL_ACCESS, SERVER_ALL_ACCESS, PRINTER_ACCESS_USE});
  if (printer.get() == nullptr) return FALSE;
  DriverContext* context = CfgCreateContext(printer.get(), printer.get(), nullptr, kKindPropertySheets);
  if (context == nullptr) return TRUE;
  ClearJobCodeItems(context, kConnectionJobCodeItems, true);
  const WCHAR* ini = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (ini != nullptr && section != nullptr && section[0] != 0) {
    InstWriteBatchInstallDone(ini, section, 0);
    WritePrivateProfileStringW(section, kIniKeyDrvInstVersion, u"", ini);
  }
  CfgReleaseContext(context);
  return TRUE;
}

// Marks an initialised printer as a finished batch installation marks its printers: a later
// request for the driver's default then answers from the stored DEVMODE instead of initialising the
// printer once more, and this event does not run twice.
static void MarkInitialised(HANDLE printer) {
  DWORD done = 1;
  SetPrinterDataW(printer, const_cast<LPWSTR>(PrnGetBatchDoneKeyName()), REG_BINARY, reinterpret_cast<BYTE*>(&done),
                  sizeof done);
}

BOOL UiOnInitializePrinter(const WCHAR* printerName) {
  // Opened as the client: only an administrator may initialise the printer.
  BaseOpenPrinter printer(printerName, {PRINTER_ALL_ACCESS});
  if (printer.get() == nullptr) return FALSE;
  BasePrinterRecords records(printer.get());
  BasePrinterSelfScope asSpooler;
  std::optional<BaseInitializationScope> initializing;
  initializing.emplace();
  BOOL result = TRUE;
  // Systems before Windows 2000 have no batch installation to wait for and initialise without the
  // settings mutex; later ones leave a printer with a batch-install section to it.
  const bool before2000 = CfgIsWindows2000OrLater() == FALSE;
  if (!InstIsBatchInstallDoneSet(printer.get(), 0) && (before2000 || !InstPrinterHasBatchSection(printer.get()))) {
    bool initialized = false;
    if (before2000) {
      initialized = InstInitializePrinter(printer.get(), nullptr, 1, records.info2(), records.info3()) != 0;
    } else {
      BaseSettingsMutexLock lock;
      initialized = lock.held() &&
                    InstInitializePrinter(printer.get(), nullptr, 1, records.info2(), records.info3()) != 0;
    }
    if (initialized) initializing.reset();
    if (!initialized || !InstWriteInstallStamp(printer.get(), 1, 0, records.info2(), records.info3()))
      result = FALSE;
    else
      MarkInitialised(printer.get());
  }
  InstPurgeClientQueueLocked(printer.get(), records.info2(), 0);
  return result;
}

BOOL UiOnDeletePrinter(const WCHAR* printerName) {
  BaseOpenPrinter printer(printerName, {PRINTER_ALL_ACCESS, SERVER_ALL_ACCESS, PRINTER_ACCESS_USE});
  if (printer.get() == nullptr) return FALSE;
  BasePrinterSelfScope asSpooler;
  DriverContext* context = CfgCreateContext(printer.get(), printer.get(), nullptr, kKindPropertySheets);
  if (context != nullptr) {
    ClearJobCodeItems(context, kPrinterJobCodeItems, false);
    CfgReleaseContext(context);
  }
  return TRUE;
}

BOOL UiPrinterEvent(const WCHAR* printerName, int event, DWORD /*flags*/, LPARAM /*lParam*/) {
  // What a printer event does to a printer's settings is checked afresh at its next use.
  InstForgetFirstUseAnswers();
  switch (event) {
    case PRINTER_EVENT_ADD_CONNECTION: {
      BasePrinterSelfScope asSpooler;
      return UiOnAddConnection(printerName);
    }
    case PRINTER_EVENT_DELETE_CONNECTION: {
      BasePrinterSelfScope asSpooler;
      UiOnDeleteConnection(printerName);
      return TRUE;
    }
    case PRINTER_EVENT_INITIALIZE:
      return UiOnInitializePrinter(printerName);
    case PRINTER_EVENT_DELETE:
      UiOnDeletePrinter(printerName);
      return TRUE;
    default:
      return TRUE;
  }
}

BOOL UiUpgradePrinter(DWORD level, const BYTE* upgradeInfo) {
  const auto* info = reinterpret_cast<const DRIVER_UPGRADE_INFO_1*>(upgradeInfo);
  std::optional<BaseOpenPrinter> printer;
  if (level == 1 && info != nullptr) printer.emplace(info->pPrinterName, std::initializer_list<ACCESS_MASK>{PRINTER_ALL_ACCESS});
  if (!printer || printer->get() == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  BasePrinterRecords records(printer->get());
  BOOL result = FALSE;
  if (InstCheckFirstUse(printer->get(), 1, records.info2(), records.info3()) == 1) {
    DriverContext* context =
        BaseCreateContext(printer->get(), printer->get(), nullptr, kKindPropertySheets, records.info2(), records.info3());
    result = context != nullptr && PrnWriteDriverFileNames(printer->get(), context) ? TRUE : FALSE;
    CfgReleaseContext(context);
  }
  if (records.info2() == nullptr) records.ReadInfo2(printer->get());
  InstPurgeClientQueueLocked(printer->get(), records.info2(), 2);
  return result;
}
