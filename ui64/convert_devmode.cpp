// DEVMODE conversion. Every DEVMODE the spooler hands in is read within its declared size, and
// every copy into the caller's buffer stays inside the size that buffer declares.
#include "convert_devmode.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "base/context.h"
#include "base/devmode_ui.h"
#include "base/entry_guards.h"
#include "base/initialization_scope.h"
#include "core/build_switches.h"
#include "settings/devmode_defaults.h"
#include "core/devmode_layout.h"
#include "settings/devmode_merge.h"
#include "core/devmode_validate.h"
#include "settings/devmode_version.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "install/batch_install.h"
#include "install/client_queues.h"
#include "install/default_presets.h"
#include "install/first_use.h"
#include "printer/job_code.h"
#include "printer/model_database.h"
#include "install/printer_information.h"
#include "install/printer_init.h"
#include "printer/printer_data.h"
#include "install/server_sync.h"
#include "base/sheet_context.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/print_notification.h"
#include "store/printer_data.h"

namespace {

constexpr DWORD kQuickContextFlags = 0x1B00;
constexpr DWORD kInitContextFlags = kContextNoMutex | kContextNoAccessCheck;
constexpr DWORD kMergeConversion = 0x4000008;  // the device sheet's merge, with a DEVMODE given
constexpr DWORD kDefaultPresetFlags = 4096;
constexpr DWORD kPrinterDataClassDevice = 2;
constexpr DWORD kPrinterDataPassFlags = 0x80000004;

// The private version state of a DEVMODE: 1 older (same major), 2 incompatible, 0 the same or
// newer, -1 none. Only a DEVMODE with this driver's public and private sizes carries a version
// where the driver keeps it; any other has none.
LONG VersionState(const DEVMODEW* devmode) {
  if (devmode == nullptr || devmode->dmSize != kPublicDevmodeSize || devmode->dmDriverExtra != kPrivateDevmodeSize)
    return -1;
  return CfgCheckPrivateDevmodeVersion(reinterpret_cast<const SettingsBlock*>(devmode));
}

using uisheet::ContextDevmode;

// A context released with the guard.
class ContextGuard {
 public:
  explicit ContextGuard(DriverContext* context) : context_(context) {}
  ~ContextGuard() { CfgReleaseContext(context_); }
  ContextGuard(const ContextGuard&) = delete;
  ContextGuard& operator=(const ContextGuard&) = delete;
  DriverContext* get() const { return context_; }
  DEVMODEW* devmode() const { return ContextDevmode(context_); }

 private:
  DriverContext* context_;
};

// The common exit of both paths: the clean-up of client-side rendering queues.
class ConversionExit {
 public:
  ConversionExit(const BaseOpenPrinter& printer, const BasePrinterRecords& records)
      : printer_(printer), records_(records) {}
  ~ConversionExit() {
    HANDLE printer = printer_.get();
    if (printer == nullptr || !CfgIsVistaOrLater()) return;
    WCHAR name[MAX_PATH];
    DWORD type = 0, needed = 0;
    const DWORD read = GetPrinterDataExW(printer, kPrinterDataDsSpooler, kPrinterDataDsPrinterName, &type, reinterpret_cast<BYTE*>(name),
                                         sizeof(name), &needed);
    if (read != ERROR_SUCCESS && read != ERROR_MORE_DATA) InstPurgeClientQueueLocked(printer, records_.info2(), 3);
    else if (InstIsClientRenderingQueue(printer, records_.info2())) InstPurgeQueueJobCodeValues(printer, records_.info2());
  }
  ConversionExit(const ConversionExit&) = delete;
  ConversionExit& operator=(const ConversionExit&) = delete;

 private:
  const BaseOpenPrinter& printer_;
  const BasePrinterRecords& records_;
};

void ResetToModelDefault(DriverContext* context, DWORD settingId) {
  ContextSettingItem* item = nullptr;
  CfgGetSettingValue(context, settingId, &item);
  if (item != nullptr) CfgResetSettingToModelDefault(context, item);
}

// The printer's name as the DEVMODE's device name (cut to fit, always terminated), whichever step
// filled the rest: the spooler stores this answer as the printer's own DEVMODE.
void SetDeviceName(DEVMODEW* out, const PRINTER_INFO_2W* info2) {
  if (out == nullptr || info2 == nullptr || info2->pPrinterName == nullptr) return;
  std::memset(out->dmDeviceName, 0, sizeof(out->dmDeviceName));
  for (DWORD i = 0; i + 1 < CCHDEVICENAME && info2->pPrinterName[i] != 0; ++i)
    out->dmDeviceName[i] = info2->pPrinterName[i];
}

// The print server's DEVMODE, validated and merged into a context of the printer, into `out`
// (1,236 bytes). A DEVMODE that came from another machine is never copied as it stands, whatever
// its private version: the merge checks every field of it. It is taken only as a whole DEVMODE of
// this driver's size, whose own sizes add up to that.
void BringInServerDevmode(const WCHAR* name, HANDLE printer, const BasePrinterRecords& records, DEVMODEW* out,
                          DWORD* serverType) {
  alignas(8) BYTE buffer[kDevmodeSize] = {};
  auto* server = reinterpret_cast<DEVMODEW*>(buffer);
  ContextGuard context(BaseCreateContextWithFlags(printer, printer, nullptr, kInitContextFlags, kKindPropertySheets,
                                                records.info2(), records.info3()));
  DEVMODEW* current = context.devmode();
  if (current == nullptr || !InstFetchServerDevmode(context.get(), server, serverType) ||
      !CfgCheckDevmodeExtent(server, sizeof(buffer)) || DWORD(server->dmSize) + server->dmDriverExtra != kDevmodeSize)
    return;
  const LONG state = VersionState(server);
  if (state == kVersionForeign) return;
  // The request is checked on a copy: the check copies the server's DEVMODE whole, and the merge
  // below must meet the context's own DEVMODE, so that a field the server did not flag stays the
  // driver's.
  alignas(8) BYTE checked[kDevmodeSize];
  std::memcpy(checked, current, kDevmodeSize);
  DWORD size = kDevmodeSize;
  if (BaseCheckConvertDevmodeRequest(name, server, reinterpret_cast<DEVMODEW*>(checked), &size, CDM_CONVERT) != 1) return;
  if (state == kVersionConvertible) {
    CfgUpgradeDevmodeIfOlder(reinterpret_cast<const SettingsBlock*>(server), context.get());
    if (!CfgMergeDevmode(context.get(), nullptr, kMergeConversion)) return;
  } else if (!CfgMergeDevmode(context.get(), server, kMergeConversion)) {
    return;
  }
  if (out != nullptr) std::memcpy(out, current, kDevmodeSize);
}

// The driver default of the printer into `out`, which holds 1,236 bytes.
BOOL DriverDefault(const WCHAR* name, DEVMODEW* out) {
  // A local printer is worked on with full rights, a connection to a print server with read rights
  // alone. Full rights are asked first, so that a local printer is opened and read once; a
  // connection that granted them is opened again for reading, and a printer that refused them
  // answers FALSE unless it is a connection.
  BaseOpenPrinter printer(name, {PRINTER_ALL_ACCESS});
  const bool full = printer.get() != nullptr;
  const DWORD refusal = full ? ERROR_SUCCESS : GetLastError();
  if (!full && !printer.Open(name, PRINTER_READ)) return FALSE;
  BasePrinterRecords records;
  ConversionExit exit(printer, records);
  records.ReadInfo2(printer.get());
  const bool connection = CfgIsServerPrinterInfo(records.info2()) != FALSE;
  if (!connection && !full) {
    SetLastError(refusal);
    return FALSE;
  }
  if (connection && full) {
    if (!printer.Open(name, PRINTER_READ)) return FALSE;
    records.Read(printer.get());
  } else {
    records.ReadDriverInfo(printer.get());
  }
  std::optional<BaseInitializationScope> initializing;
  initializing.emplace();
  const bool stored = records.info2() != nullptr && records.info2()->pDevMode != nullptr;
  if (connection || (InstIsBatchInstallDoneSet(printer.get(), 0) && stored)) {
    ContextGuard context(BaseCreateContextWithFlags(printer.get(), printer.get(), nullptr, kQuickContextFlags,
                                                  kKindPropertySheets, records.info2(), records.info3()));
    if (context.devmode() == nullptr) return FALSE;
    CfgFillDefaultSettings(context.get());
    if (out != nullptr) std::memcpy(out, context.devmode(), kDevmodeSize);
    SetDeviceName(out, records.info2());
    return TRUE;
  }
  {
    // A wait that fails leaves the printer uninitialised rather than initialised unguarded.
    BaseSettingsMutexLock lock;
    if (!lock.held() || !InstInitializePrinter(printer.get(), out, 0, records.info2(), records.info3()))
      return FALSE;
  }
  initializing.reset();
  DWORD serverType = 0;
  if (CfgIsBuildOptionSet(kBuildOptionStatusLink)) BringInServerDevmode(name, printer.get(), records, out, &serverType);
  SetDeviceName(out, records.info2());
  // The install stamp's mode: 2 records a first installation, 0 a client's own.
  const bool client = name != nullptr && std::u16string_view(name).find(u"\\Client") != std::u16string_view::npos;
  const DWORD mode = client || serverType == kServerTypeCopy ? 0 : 2;
  return InstWriteInstallStamp(printer.get(), 1, mode, records.info2(), records.info3()) ? TRUE : FALSE;
}

// The settings of a printer brought up to the driver's after `in` was copied into `out`, whose
// buffer holds `capacity` bytes.
BOOL Convert(const WCHAR* name, const DEVMODEW* in, DEVMODEW* out, DWORD capacity) {
  const LONG state = VersionState(in);
  const bool connection = UiIsServerPrinterByName(name) != 0;
  BaseOpenPrinter printer(name, {connection ? PRINTER_READ : PRINTER_ALL_ACCESS});
  if (printer.get() == nullptr) return FALSE;
  BasePrinterRecords records;
  ConversionExit exit(printer, records);
  records.Read(printer.get());
  HANDLE h = printer.get();
  const PRINTER_INFO_2W* info2 = records.info2();
  const DRIVER_INFO_3W* info3 = records.info3();
  WCHAR ini[MAX_PATH] = {};
  // A printer whose machine settings were never written has nothing to bring up to date.
  if (PrnGetSettingsIniPathInFolder(ini, MAX_PATH, 0, h) && !StoFileExists(ini)) return TRUE;
  std::optional<BaseInitializationScope> initializing;
  initializing.emplace();
  ContextGuard context(BaseCreateContextWithFlags(h, h, nullptr, kInitContextFlags, kKindPropertySheets, info2, info3));
  DriverContext* c = context.get();
  if (context.devmode() == nullptr) return FALSE;
  PrnInitJobCodeStore(c);
  PrnWritePrinterNameValue(h, info2);
  const WCHAR* section = StoGetSettingsSectionCached(c);
  // The initialisation fills a whole DEVMODE of this driver; the caller's buffer gets what fits.
  alignas(8) BYTE initialized[kDevmodeSize] = {};
  auto* full = reinterpret_cast<DEVMODEW*>(initialized);
  DWORD installType = 2;
  if (InstHasBatchInstallValues(section) || InstDriverIniHasBatchValues(section, h)) {
    if (!InstInitializePrinter(h, full, 5, info2, info3)) return FALSE;
    BaseCopyDevmodeIntoBuffer(full, out, capacity);
    installType = 3;
  } else if (state == kVersionConvertible) {
    if (!CfgIsServerPrinter(c)) PrnRefreshModelDatabaseIni(c);
    CfgCopyDevmodeAcrossVersions(out, context.devmode());
    InstInstallDefaultPresets(c, kDefaultPresetFlags);
    CfgAskChapterSettingsWanted(c);
    ResetToModelDefault(c, kSetCustomFunc1);
    StoSavePrinterDataClass(h, c, kPrinterDataClassDevice, kPrinterDataPassFlags);
    CfgUpgradeDevmodeIfOlder(reinterpret_cast<const SettingsBlock*>(in), c);
    if (CfgIsFeatureKindAvailable(c, kFeaturePrintNotification, 0)) StoQueryPrintNotification(c, 1);
    CfgMergeDevmode(c, nullptr, kMergeConversion);
    InstUpgradeUserLists(h, c);
    BaseCopyDevmodeIntoBuffer(context.devmode(), out, capacity);
    InstWritePrinterInformation(h, 0, 1, c, info2, info3);
    PrnSecureWorkFolder(c);
    if (CfgIsFeatureKindAvailable(c, kFeatureLocks, 0) && CfgGetSettingValue(c, kSetLockInfoLockInfo) != 0 && CfgIsDefaultLocked(c))
      CfgRefreshStoredDefaultDevmode(c);
  } else if (state == kVersionForeign) {
    if (!InstInitializePrinter(h, full, 1, info2, info3)) return FALSE;
    CfgFillDefaultSettings(c);
    if (CfgIsFeatureKindAvailable(c, kFeaturePrintNotification, 0)) StoQueryPrintNotification(c, 0);
    BaseCopyDevmodeIntoBuffer(context.devmode(), out, capacity);
    installType = 1;
  } else {
    if (!CfgIsServerPrinter(c)) PrnRefreshModelDatabaseIni(c);
    InstInstallDefaultPresets(c, kDefaultPresetFlags);
    InstWritePrinterInformation(h, 0, 1, c, info2, info3);
    ResetToModelDefault(c, kSetCustomFunc1);
    StoSavePrinterDataClass(h, c, kPrinterDataClassDevice, kPrinterDataPassFlags);
    PrnSecureWorkFolder(c);
  }
  initializing.reset();
  return InstWriteInstallStamp(h, installType, 0, info2, info3) ? TRUE : FALSE;
}

}  // namespace

DWORD UiIsServerPrinterByName(const WCHAR* printerName) {
  BaseOpenPrinter printer(printerName, {PRINTER_READ});
  return printer.get() != nullptr && CfgIsServerPrinterByHandle(printer.get()) ? 1 : 0;
}

BOOL UiConvertDevMode(const WCHAR* printerName, const DEVMODEW* in, DEVMODEW* out, LONG* needed, DWORD mode) {
  // A negative size allows nothing. The caller's size is written back only where the check gives
  // one: a refused request or a mode without conversion leaves it as it was.
  const DWORD given = needed != nullptr && *needed > 0 ? DWORD(*needed) : 0;
  DWORD size = given;
  const DWORD check = BaseCheckConvertDevmodeRequest(printerName, in, out, needed != nullptr ? &size : nullptr, mode);
  if (needed != nullptr && size != given) *needed = LONG(size);
  if (check == 0) return FALSE;
  // The conversion and the defaults are the printer's: without its name there is nothing to do.
  if (printerName == nullptr && (mode == CDM_DRIVER_DEFAULT || mode == CDM_CONVERT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (mode == CDM_DRIVER_DEFAULT && check == 2) return DriverDefault(printerName, out);
  if (mode == CDM_CONVERT && check == 1) return Convert(printerName, in, out, size);
  return mode == CDM_CONVERT351 && check == 1 ? TRUE : FALSE;
}
