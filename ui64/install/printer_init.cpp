// Printer initialisation. One run is a context built for the printer, the steps below in order, and
// the context's release. Every step runs whatever the one before it answered: the only failure the
// caller hears of is a context that cannot be built.
//
// The callers decide about the settings mutex and the initialisation scope (library_state.h); the
// steps here that need the mutex for their own files take it themselves (it is recursive on one
// thread), so none of them depends on a caller holding it, and none holds it past its own end.
#include "install/printer_init.h"

#include <cstring>
#include <string>

#include "base/context.h"
#include "base/devmode_ui.h"
#include "base/entry_guards.h"
#include "core/build_switches.h"
#include "core/derived_paper.h"
#include "settings/devmode_defaults.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/interface_calls.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"
#include "install/batch_install.h"
#include "install/default_presets.h"
#include "install/first_run.h"
#include "install/first_use.h"
#include "install/server_sync.h"
#include "printer/device_query_ui.h"
#include "printer/job_code.h"
#include "printer/key_table.h"
#include "printer/model_database.h"
#include "install/printer_information.h"
#include "install/setup_programs.h"
#include "printer/path_text-private.h"
#include "printer/printer_data.h"
#include "model/model_services.h"
#include "printer/work_paths.h"
#include "sheets/control_access.h"
#include "sheets/ui_rules.h"
#include "store/device_query.h"
#include "store/ini_access.h"
#include "store/list_limits.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/print_notification.h"
#include "store/printer_data.h"
#include "store/section_name.h"
#include "store/user_lists.h"
#include "store/setting_codec.h"

namespace {

// --- Settings and codes ----------------------------------------------------------------------------

constexpr DWORD kPackedOneByte = 4;        // registry width of the two packed lock values

constexpr DWORD kStatusLinkThroughComponent = 1;
constexpr DWORD kStatusCopyKind = 7;

constexpr WCHAR kDriverRegistryWorkFolder[] = u"_WENXDirectory";
constexpr WCHAR kClientWorkFolderValue[] = u"_WENXDirectoryClient";
constexpr WCHAR kNotGiven[] = u"*";

// Room a folder value must leave below MAX_PATH: the spool folder for the spooler's file names,
// the work folder for "_wenx" and the files below it.
constexpr DWORD kSpoolFolderRoom = 21;
constexpr DWORD kWorkFolderRoom = 46;

// --- The types ---------------------------------------------------------------------------------

// Steps that some types leave out; a type runs those of its row.
enum InitStep : DWORD {
  kStepRemoveDefaultFolder = 0x01,  // a connection's removal of the unused default work folder
  kStepConnectionJobCodes = 0x02,   // the connection's job-code items
  kStepDrvInstVersion = 0x04,       // "DrvInstVersion" in the settings INI
  kStepPrintLog = 0x08,             // the print-log defaults
  kStepServerCopy = 0x10,           // the print server's settings
  kStepLoadLocks = 0x20,            // the server's locks of a connection
  kStepForgetStatus = 0x40,         // the status INI's old section of the printer
  kAllSteps = 0x7F,
};

// How a caller's type runs: as type 0 (driver default), 1 (installation) or 2 (connection), with
// which steps, and from which settings.
struct TypeRule {
  DWORD type;          // as the caller gives it
  DWORD runsAs;        // 0, 1 or 2
  DWORD steps;         // InitStep bits
  DWORD contextMode;   // settings mode of the context: 3 from the model defaults, 1 the stored DEVMODE
  DWORD extraFlags;    // 0x400: the stored printer-data values are loaded as well
  BOOL terminalServerRule;  // the batch step re-applies the recorded settings file on a terminal server
};

// Type 5 is a conversion that finds batch values: a driver-default run on the stored values.
// Types 6 (a user's rebuild) and 7 (first use of a connection) are the connection's run with less;
// a user's rebuild leaves the machine's status INI alone.
constexpr TypeRule kTypeRules[] = {
    {0, 0, kAllSteps, 1, 0, FALSE},
    {1, 1, kAllSteps, 3, 0, FALSE},
    {2, 2, kAllSteps, 1, 0, FALSE},
    {5, 0, kAllSteps, 1, kContextLoadDevice, FALSE},
    {6, 2,
     kAllSteps & ~DWORD(kStepRemoveDefaultFolder | kStepConnectionJobCodes | kStepDrvInstVersion | kStepPrintLog |
                        kStepServerCopy | kStepLoadLocks | kStepForgetStatus),
     1, 0, TRUE},
    {7, 2, kAllSteps & ~DWORD(kStepServerCopy), 1, 0, FALSE},
};

const TypeRule* FindTypeRule(DWORD type) {
  for (const TypeRule& rule : kTypeRules)
    if (rule.type == type) return &rule;
  return nullptr;
}

// One initialisation in progress.
struct InitRun {
  HANDLE printer;
  DriverContext* context;
  DEVMODEW* devmode;
  const PRINTER_INFO_2W* info2;
  const DRIVER_INFO_3W* info3;
  const TypeRule* rule;
  const WCHAR* section;       // the printer's settings section
  bool batchValuesGiven;      // the batch INI gives values; forgotten when the batch step falls back
  bool jobCodeStoreOpened;    // the job-code store was opened for the batch step

  DWORD type() const { return rule->runsAs; }
  bool runs(InitStep step) const { return (rule->steps & step) != 0; }
};

// --- Small helpers -------------------------------------------------------------------------------

bool StartsWithNoCase(const WCHAR* text, const WCHAR* prefix) {
  for (; *prefix != 0; ++text, ++prefix)
    if (inst::Fold(*text) != inst::Fold(*prefix)) return false;
  return true;
}

// Replaces a leading `prefix` (any case) of `path` with `replacement`; false when the result would
// not fit (the path is then unchanged).
bool ReplacePrefix(WCHAR* path, DWORD size, const WCHAR* prefix, const WCHAR* replacement) {
  if (!StartsWithNoCase(path, prefix)) return true;
  WCHAR joined[MAX_PATH] = {};
  if (!inst::CopyWhole(joined, MAX_PATH, replacement) ||
      !inst::AppendWhole(joined, MAX_PATH, path + inst::Length(prefix)))
    return false;
  return inst::CopyWhole(path, size, joined);
}

// A leading "%SYSTEMDRIVE%" becomes the Windows directory's drive ("D:"), then, with `root`, a
// leading "%SYSTEMROOT%" the Windows directory.
bool ExpandSystemPrefixes(WCHAR* path, DWORD size, bool root) {
  WCHAR windows[MAX_PATH] = {};
  PrnGetWindowsDirectory(windows, MAX_PATH);
  WCHAR drive[3] = {windows[0], windows[1], 0};
  if (!ReplacePrefix(path, size, u"%SYSTEMDRIVE%", drive)) return false;
  return !root || ReplacePrefix(path, size, u"%SYSTEMROOT%", windows);
}

bool FolderExists(const WCHAR* path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

DWORD TextBytes(const WCHAR* text) { return (inst::Length(text) + 1) * sizeof(WCHAR); }

void DeleteKey(const WCHAR* section, const WCHAR* key, const WCHAR* iniPath, DWORD mode) {
  PrnWriteIniKeepFileTime(section, key, nullptr, iniPath, mode);
}

bool ReadPrinterText(HANDLE printer, const WCHAR* value, WCHAR* buffer, DWORD sizeBytes) {
  DWORD type = 0, needed = 0;
  std::memset(buffer, 0, sizeBytes);
  if (GetPrinterDataW(printer, const_cast<LPWSTR>(value), &type, reinterpret_cast<BYTE*>(buffer),
                      sizeBytes - sizeof(WCHAR), &needed) != ERROR_SUCCESS)
    return false;
  return true;
}

// --- The steps -----------------------------------------------------------------------------------

// The one-shot work-folder keys of the driver INI, then of the batch-installation INI.
void ApplyWorkFolderKeys(InitRun& run) {
  InstSetWorkFolderFromDriverIni(run.printer, run.section, run.context, run.info2);
  InstSetWorkFolderFromBatchIni(run.printer, run.section, run.info2);
}

// The machine work folder.
void CreateWorkFolder(InitRun& run) {
  if (CfgIsWindows2000OrLater()) PrnCreateWorkFolder(run.printer);
}

// The custom functions start from the model's default and are stored at once.
void ResetCustomFunctions(InitRun& run) {
  CfgSetSettingValue(run.context, kSetCustomFunc1, ULONG_PTR(MdlGetItemDefault(kSetCustomFunc1, run.context)));
  StoSavePrinterDataClass(run.printer, run.context, kClassDevice, kPassOptionRange);
}

// True when the machine-wide work folder ("_WENXDirectory") names a folder other than the default
// one: only then is the default folder no local printer's.
bool MachineFolderMovedAway() {
  WCHAR moved[1025] = {};
  if (StoReadDriverRegistryValue(kDriverRegistryWorkFolder, moved, sizeof moved) == 0 || moved[0] == 0) return false;
  WCHAR defaultFolder[MAX_PATH] = {};
  if (PrnGetDefaultWorkFolderPath(defaultFolder, MAX_PATH) == 0) return false;
  return !inst::IsAtOrBelow(moved, defaultFolder);
}

// A printer whose work folder is configured elsewhere drops the default one (only "C:\_wenx",
// and never while it is the live folder: PrnRemoveDefaultWorkFolder checks both). A connection's
// client folder names only where that connection keeps its settings: the local printers keep theirs
// in the default folder unless the machine-wide folder moved, so nothing else removes it.
void RemoveUnusedDefaultFolder(InitRun& run) {
  if (!CfgIsWindows2000OrLater()) return;
  if (CfgGetSettingValue(run.context, kSetCustomFunc1) == 0 && CfgGetSettingValue(run.context, kSetHidden2Func7) == 0)
    return;
  bool configured = false;
  if (run.type() == 2 && run.runs(kStepRemoveDefaultFolder)) {
    WCHAR folder[MAX_PATH] = {};
    configured =
        StoReadClientWorkFolderFromInfo(run.printer, kClientWorkFolderValue, folder, MAX_PATH, run.info2) == 1;
  } else if (run.type() == 0) {
    configured = true;
  }
  if (configured && MachineFolderMovedAway()) PrnRemoveDefaultWorkFolder(run.printer);
}

// Whether the batch-installation INI gives values for this printer.
void NoteBatchValues(InitRun& run) { run.batchValuesGiven = InstHasBatchInstallValues(run.section) != FALSE; }

// The package's setup programs.
void RunSetupPrograms(InitRun& run) { InstRunExpandFilePrograms(run.context); }

// The system kind in the DEVMODE.
void RecordSystemKind(InitRun& run) {
  if (CfgIsWindows2000OrLater())
    CfgSetOsKindNt5(run.context);
  else
    CfgSetOsKindNt4(run.context);
}

// "HelpFileName" (not for connections).
void WriteHelpFileName(InitRun& run) {
  if (run.type() != 2) PrnWriteHelpFileNameValue(run.context);
}

// The first-run values.
void ApplyFirstRunValues(InitRun& run) { InstApplyFirstRunSettings(run.section, run.context); }

// The model information in the settings INI.
void WritePrinterInformation(InitRun& run) {
  InstWritePrinterInformation(run.printer, 0, kPrinterInfoInitialise, run.context, run.info2, run.info3);
}

// The printer's and driver's names and the default font table (not for connections).
void WriteNamesAndFontTable(InitRun& run) {
  if (run.type() == 2) return;
  PrnWritePrinterNameValue(run.printer, run.info2);
  PrnWriteDriverNameValue(run.printer, run.info2);
  PrnEnsureDefaultFontTable(run.printer, run.context);
}

// The status INI's old section of the printer: an installed printer starts without the status
// that a printer of the same name left. A user's rebuild on a terminal server keeps the section: the
// status INI is the machine's, shared by every user, and holds what the device reported, nothing of
// the user's settings. A renamed printer's section, which the move has just copied from the old
// name, survives the rebuild that the move's new install stamp starts at each user's next use.
void ForgetStatusSection(InitRun& run) {
  if (run.runs(kStepForgetStatus)) StoDeleteBidiIniSection(run.context);
}

// The job-code items that the defaults give.
void PassDefaultJobCodes(InitRun& run) {
  PrnClearJobCodeDevmodeFlagsIfOn(run.context);
  StoSetJobCodeItems(run.context, kJobCodeGroupDriver);
  if (run.type() == 2 && run.runs(kStepConnectionJobCodes)) {
    PrnOpenJobCodeStore(run.context);
    StoSetJobCodeItems(run.context, kJobCodeGroupJob);
    PrnCloseJobCodeStore(run.context);
  }
}

// The batch installation, or the driver's default settings file instead.
void ApplyBatchOrDefaultSettings(InitRun& run) {
  if (InstHasBatchSectionValues(run.context)) {
    PrnOpenJobCodeStore(run.context);
    run.jobCodeStoreOpened = true;
  }
  const BOOL terminalServerRule = run.rule->terminalServerRule;
  if (!InstPrepareBatchInstall(run.context) || !InstApplyBatchInstall(0, run.context, terminalServerRule)) {
    InstApplyDriverDefaultPreset(0, run.type(), run.context);
    run.batchValuesGiven = false;
  }
}

// The marks of the settings INI's printer section.
void MarkSettingsIni(InitRun& run) {
  const WCHAR* ini = StoGetSettingsIniPath(run.context);
  if (ini == nullptr || ini[0] == 0 || run.section == nullptr || run.section[0] == 0) return;
  if (run.batchValuesGiven) StoWriteIniString(run.section, kIniKeyPackInstallDone, u"1", ini);
  if (run.type() == 2 && run.runs(kStepDrvInstVersion)) {
    const WCHAR* version = run.context->identity != nullptr ? run.context->identity->slots[kIdDriverVersionText].text
                                                            : nullptr;
    if (version != nullptr) StoWriteIniString(run.section, kIniKeyDrvInstVersion, version, ini);
  }
}

// The status database entry: a printer of this machine writes it; a connection only when a
// module asks for it.
void WriteStatusDatabaseEntry(InitRun& run) {
  if (run.type() != 2) {
    if (!CfgIsServerPrinter(run.context)) PrnWriteModelDatabaseEntry(run.context);
    return;
  }
  ULONG_PTR record[2] = {run.type(), 0};
  CfgSendModuleEvent(run.context, kEventStatusDatabase, record);
  if (record[1] == 1) PrnWriteModelDatabaseEntry(run.context);
}

// The defaults, then what depends on them.
void InstallDefaults(InitRun& run) {
  if (!InstInstallDefaultPresets(run.context, 0)) return;
  PassDefaultJobCodes(run);
  ApplyBatchOrDefaultSettings(run);
  PrnApplyPrinterKeyTable(run.context, 0, nullptr);
  MarkSettingsIni(run);
  WriteStatusDatabaseEntry(run);
}

// The store the batch step used.
void CloseBatchJobCodeStore(InitRun& run) {
  if (run.jobCodeStoreOpened) PrnCloseJobCodeStore(run.context);
  run.jobCodeStoreOpened = false;
}

// Incomplete custom-size and stamp lists.
void RepairStoredLists(InitRun& run) {
  InstRepairSizeAndStampLists(run.context);
  CfgSendModuleEvent(run.context, kEventListsRepaired, nullptr);
}

// The administrator's lock defaults, when the defaults are locked. The copy never keeps a
// list of the current block (that block owns them), and the stored form never holds a password.
void SaveLockDefaults(InitRun& run) {
  if (!CfgIsFeatureKindAvailable(run.context, kFeatureLocks, 0) || ShtGetLockInfo(run.context) == 0 ||
      !CfgIsDefaultLocked(run.context))
    return;
  ContextWorkArea* work = CfgGetWorkArea(run.context);
  SettingsBlock* current = CfgGetSettingsBlock(run.context);
  if (work == nullptr || work->lockDefaults == nullptr || current == nullptr) return;
  std::memcpy(work->lockDefaults, current, sizeof(SettingsBlock));
  for (DWORD id : {kSetFontTable, kSetDeviceFont, kSetOptionFont, kSetInstOptionFont})
    *CfgGetListSettingSlot(work->lockDefaults, id) = nullptr;
  StoSaveLockDefaultData(run.printer, run.context);
}

// The printer's own stores (not for connections).
void WritePrinterStores(InitRun& run) {
  if (run.type() == 2) return;
  StoQueryPrintNotification(run.context, 0);
  PrnRefreshUserCodeProvider(run.context);
  StoSetJobCodeItems(run.context, kJobCodeGroupUser);
  if (CfgIsBuildOptionSet(kBuildOptionStatusLink) && StoGetStatusLinkState(run.context) == kStatusLinkThroughComponent)
    PrnWriteFontTablesMode1(run.printer, run.context);
  else
    PrnSavePrinterDataSettingsMode1(run.printer, run.context);
  SaveLockDefaults(run);
  PrnWriteDriverFileNames(run.printer, run.context);
  StoSetPrinterDataFlag(run.context, kIniKeyBidiFlag, 0);
  StoSetPrinterDataFlag(run.context, kIniKeyBidiExFlag, 0);
  StoSetBidiFuncData(run.context, 0);
  if (CfgIsBuildOptionSet(kBuildOptionTintBlock) && CfgIsFeatureKindAvailable(run.context, kFeatureTintBlock, 0)) {
    const DWORD one = 1;
    InstWriteCapabilityValue(run.printer, &one, run.context);
  }
}

// The print-log defaults, and "LogFileName" for a printer of this machine.
void WritePrintLogValues(InitRun& run) {
  if (run.runs(kStepPrintLog)) PrnWriteLogFileName(run.type() != 2 ? 1 : 0, run.context);
}

// The finished DEVMODE for the driver-default query.
void CopyDevmodeOut(InitRun& run) {
  if (run.type() != 0 || run.devmode == nullptr) return;
  CfgSetEnvironmentFlags(run.context);
  std::memcpy(run.devmode, CfgGetSettingsBlock(run.context)->bytes, CfgGetDevmodeSize());
}

// The work folder's owner and access list.
void SecureWorkFolder(InitRun& run) { PrnSecureWorkFolder(run.context); }

// The print server's settings.
void CopyServerSettings(InitRun& run) {
  if (!run.runs(kStepServerCopy) || !CfgIsBuildOptionSet(kBuildOptionStatusLink)) return;
  if (run.type() == 1)
    InstStartStatusServerCopy(kStatusCopyKind, 0, run.context);
  else if (run.type() == 2 && StoGetStatusLinkState(run.context) == kStatusLinkThroughComponent)
    InstStartServerSettingsCopy(run.context);
}

// A connection takes its server's locks.
void LoadConnectionLocks(InitRun& run) {
  if (run.type() != 2 || !run.runs(kStepLoadLocks) || !CfgIsFeatureKindAvailable(run.context, kFeatureLocks, 0) ||
      !CfgIsServerPrinter(run.context))
    return;
  struct Packed {
    DWORD first, last;
    const WCHAR* name;
  };
  constexpr Packed kPacked[] = {{kSetLock000InfoBitDefault, kSetLock000InfoBitResolution, kPrinterDataLock000InfoBit},
                                {kSetLock001InfoBitColor, kSetLock001InfoBit7, kPrinterDataLock001InfoBit}};
  for (const Packed& packed : kPacked) {
    ContextSettingItem* item = nullptr;
    CfgGetSettingValue(run.context, packed.first, &item);
    if (item != nullptr)
      StoLoadPackedLockValue(run.printer, run.context, item, kPassOptionRange, nullptr, kPackedOneByte, packed.name,
                             packed.first, packed.last);
  }
  ContextSettingItem* resolution = nullptr;
  CfgGetSettingValue(run.context, kSetLockDstResolutionBoth, &resolution);
  if (resolution != nullptr) StoReadPrinterDataSetting(run.printer, run.context, resolution, 0, nullptr);
  StoApplyLockedValues(run.printer, run.context);
  CfgSendModuleEvent(run.context, kEventLocksToQualitySets, nullptr);
  CfgSendModuleEvent(run.context, kEventLocksToPresets, nullptr);
}

// The steps after the context is made, in their order.
using InitStepFn = void (*)(InitRun&);
constexpr InitStepFn kSteps[] = {
    ApplyWorkFolderKeys, CreateWorkFolder,   ResetCustomFunctions,   RemoveUnusedDefaultFolder,
    NoteBatchValues,     RunSetupPrograms,   RecordSystemKind,       WriteHelpFileName,
    ApplyFirstRunValues, WritePrinterInformation, WriteNamesAndFontTable, ForgetStatusSection,
    InstallDefaults,     CloseBatchJobCodeStore,  RepairStoredLists,  WritePrinterStores,
    WritePrintLogValues, CopyDevmodeOut,     SecureWorkFolder,       CopyServerSettings,
    LoadConnectionLocks,
};

// The printer's own settings section of `context`.
const WCHAR* SectionOf(DriverContext* context) {
  const WCHAR* section = StoGetSettingsSectionCached(context);
  return section != nullptr ? section : u"";
}

bool IsConnection(HANDLE printer, const PRINTER_INFO_2W* info2) {
  return info2 != nullptr ? ShtIsLocalPrinterInfo(info2) == FALSE : ShtIsLocalPrinter(printer) == FALSE;
}

// A rename's status INI: the section of the old name copied under the new one.
void CopyStatusSection(DriverContext* context, const WCHAR* oldName, const WCHAR* newName) {
  constexpr DWORD kSectionChars = 30720;
  if (oldName[0] == 0) return;
  WCHAR path[MAX_PATH] = {};
  ContextWorkArea* work = CfgGetWorkArea(context);
  StoBuildWorkFolderPathFromInfo(path, MAX_PATH, STO_BIDI_STATUS_INI, context,
                                 work != nullptr ? work->printerInfo : nullptr);
  if (path[0] == 0) return;
  auto* text = static_cast<WCHAR*>(CfgAllocZeroed(kSectionChars * sizeof(WCHAR)));
  if (text == nullptr) return;
  const DWORD read = GetPrivateProfileSectionW(oldName, text, kSectionChars, path);
  if (read > 0 && read < kSectionChars - 2) WritePrivateProfileSectionW(newName, text, path);
  CfgFreeIfSet(text);
}

// A rename's preset and quality lists: the entries of the old section (path, name, comment) copied
// under the new one, over the list the defaults gave it, so that the user's own presets stay with
// the printer. The old section stays as it is. Nothing is copied when the old section has no list.
void CopyPresetLists(HANDLE printer, const WCHAR* oldName, const WCHAR* newName) {
  if (oldName[0] == 0) return;
  WCHAR ini[MAX_PATH] = {};
  if (!PrnGetSettingsIniPathInFolder(ini, MAX_PATH, 0, printer) || ini[0] == 0) return;
  const struct {
    const WCHAR* count;
    bool preset;
    StoListKind kind;
  } lists[] = {{kIniKeyPresetCount, true, kStoListPresets}, {kIniKeyQualityCount, false, kStoListQualitySets}};
  constexpr DWORD kValueChars = 1100;
  auto* value = static_cast<WCHAR*>(CfgAllocZeroed(kValueChars * sizeof(WCHAR)));
  if (value == nullptr) return;
  for (const auto& list : lists) {
    // A default no file holds tells a key that is not there from an empty one.
    StoReadIniString(oldName, list.count, u"\x01", value, kValueChars, ini);
    if (value[0] == u'\x01') continue;
    const DWORD count = StoClampListCount(list.kind, UINT(GetPrivateProfileIntW(oldName, list.count, 0, ini)));
    for (DWORD i = 0; i < count; ++i) {
      for (const WCHAR* suffix : {u"", kIniKeyListNameSuffix, kIniKeyListCommentSuffix}) {
        WCHAR key[40] = {};
        if (list.preset ? !StoFormatPresetListKey(key, 40, i, 0) : !StoFormatQualityListKey(key, 40, i)) continue;
        const std::u16string name = std::u16string(reinterpret_cast<const char16_t*>(key)) +
                                    reinterpret_cast<const char16_t*>(suffix);
        for (size_t c = 0; c <= name.size() && c < 40; ++c) key[c] = c < name.size() ? name[c] : 0;
        StoReadIniString(oldName, key, u"\x01", value, kValueChars, ini);
        if (value[0] != u'\x01') StoWriteIniString(newName, key, value, ini);
      }
    }
    WCHAR number[12] = {};
    wsprintfW(number, u"%u", unsigned(count));
    StoWriteIniString(newName, list.count, number, ini);
  }
  CfgFreeIfSet(value);
}

}  // namespace

// --- Initialisation ----------------------------------------------------------------------------

DWORD InstInitializePrinter(HANDLE printer, DEVMODEW* devmode, DWORD type, const PRINTER_INFO_2W* info2,
                            const DRIVER_INFO_3W* info3) {
  const TypeRule* rule = FindTypeRule(type);
  if (rule == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DWORD flags = kContextNoMutex | kContextNoAccessCheck | rule->contextMode | rule->extraFlags;
  DriverContext* context =
      BaseCreateContextWithFlags(printer, printer, nullptr, flags, kKindPropertySheets, info2, info3);
  if (context == nullptr || context->settingsBlock == nullptr) {
    CfgDestroyContext(context, kReleaseDestroy);
    return 0;
  }
  InitRun run{printer, context, devmode, info2, info3, rule, SectionOf(context), false, false};
  for (InitStepFn step : kSteps) step(run);
  CfgDestroyContext(context, kReleaseDestroy);
  return 1;
}

// --- Spool and work folders ----------------------------------------------------------------------

DWORD InstApplySpoolDirectory(const WCHAR* iniPath, const WCHAR* section, DriverContext* context, DWORD mode) {
  if (iniPath == nullptr || section == nullptr || context == nullptr) return 0;
  BaseSettingsMutexLock lock;
  if (!lock.held()) return 0;
  WCHAR folder[MAX_PATH] = {}, all[32] = {};
  StoReadIniString(section, kIniKeySpoolDirectory, kNotGiven, folder, MAX_PATH, iniPath);
  StoReadIniString(section, u"SpoolDirectoryAll", u"OFF", all, 32, iniPath);
  const bool forAll = lstrcmpiW(all, u"ON") == 0;
  if (folder[0] == 0) {
    if (forAll) PrnWriteDriverRegistryString(kIniKeySpoolDirectory, u"", sizeof(WCHAR));
  } else if (lstrcmpW(folder, kNotGiven) != 0 && ExpandSystemPrefixes(folder, MAX_PATH, false) &&
             FolderExists(folder) && inst::Length(folder) + kSpoolFolderRoom < MAX_PATH) {
    if (forAll)
      PrnWriteDriverRegistryString(kIniKeySpoolDirectory, folder, TextBytes(folder));
    else
      PrnWritePrinterDataString(context->printer, folder, TextBytes(folder), kIniKeySpoolDirectory);
  }
  DeleteKey(section, kIniKeySpoolDirectory, iniPath, mode);
  DeleteKey(section, u"SpoolDirectoryAll", iniPath, mode);
  return 1;
}

DWORD InstApplyWorkFolderValues(HANDLE printer, const WCHAR* section, const WCHAR* iniPath,
                                const PRINTER_INFO_2W* info2, DWORD mode) {
  if (section == nullptr || iniPath == nullptr || iniPath[0] == 0) return 0;
  BaseSettingsMutexLock lock;
  if (!lock.held()) return 0;
  WCHAR folder[MAX_PATH] = {};
  StoReadIniString(section, kIniKeyWenxDirectory, kNotGiven, folder, MAX_PATH, iniPath);
  if (folder[0] == 0) {
    PrnWriteDriverRegistryString(kDriverRegistryWorkFolder, u"", sizeof(WCHAR));
  } else if (lstrcmpW(folder, kNotGiven) != 0 && ExpandSystemPrefixes(folder, MAX_PATH, true) &&
             FolderExists(folder)) {
    const DWORD length = inst::Length(folder);
    const bool separated = folder[length - 1] == u'\\' || inst::AppendWhole(folder, MAX_PATH, u"\\");
    // The folder the driver makes is always "_wenx" inside the given one: the work-folder rules
    // (hidden, re-owned, listed) then apply to a folder of the driver's own, never to the given one.
    if (separated && inst::Length(folder) + kWorkFolderRoom < MAX_PATH && inst::AppendWhole(folder, MAX_PATH, u"_wenx"))
      PrnWriteDriverRegistryString(kDriverRegistryWorkFolder, folder, TextBytes(folder));
  }
  DeleteKey(section, kIniKeyWenxDirectory, iniPath, mode);

  const bool local = info2 != nullptr ? ShtIsLocalPrinterInfo(info2) != FALSE : ShtIsLocalPrinter(printer) != FALSE;
  if (local) {
    WCHAR client[MAX_PATH] = {};
    StoReadIniString(section, kIniKeyWenxDirectoryClient, kNotGiven, client, MAX_PATH, iniPath);
    if (client[0] != 0 && lstrcmpW(client, kNotGiven) != 0)
      PrnWritePrinterDataString(printer, client, TextBytes(client), kClientWorkFolderValue);
  }
  DeleteKey(section, kIniKeyWenxDirectoryClient, iniPath, mode);
  return 1;
}

DWORD InstSetWorkFolderFromDriverIni(HANDLE printer, const WCHAR* section, DriverContext* context,
                                     const PRINTER_INFO_2W* info2) {
  WCHAR path[MAX_PATH] = {};
  const ContextWorkArea* work = CfgGetWorkArea(context);
  StoBuildDriverDirPathFromInfo(path, MAX_PATH,
                                context != nullptr && context->identity != nullptr
                                    ? context->identity->slots[kIdDriverIniName].text
                                    : u"TV52D472.ini",
                                printer, work != nullptr ? work->driverInfo : nullptr);
  if (path[0] == 0) return 1;
  return InstApplyWorkFolderValues(printer, section, path, info2, kInstIniWhenPresent);
}

DWORD InstSetWorkFolderFromBatchIni(HANDLE printer, const WCHAR* section, const PRINTER_INFO_2W* info2) {
  WCHAR path[MAX_PATH] = {};
  StoBuildSystemDirPath(path, MAX_PATH, PrnGetBatchIniName());
  // Without the file there is nothing to take; deleting keys from it would create it, and an
  // existing batch INI changes what the batch installation does.
  if (path[0] == 0 || !StoFileExists(path)) return 1;
  return InstApplyWorkFolderValues(printer, section, path, info2, kInstIniAlways);
}

// --- Client names, server type, capability -----------------------------------------------------

BOOL InstHasClientNameByHandle(HANDLE printer) {
  WCHAR name[260] = {};  // 520 bytes
  return ReadPrinterText(printer, u"ClientName", name, sizeof name) && name[0] != 0 ? TRUE : FALSE;
}

BOOL InstHasClientName(DriverContext* context) {
  return context != nullptr ? InstHasClientNameByHandle(context->printer) : FALSE;
}

BOOL InstIsServerType17(HANDLE printer, const WCHAR* queueName) {
  DWORD serverType = 0;
  return InstQueryServerType(printer, queueName, &serverType) && serverType == kServerTypeCopy ? TRUE : FALSE;
}

DWORD InstWriteCapabilityValue(HANDLE printer, const DWORD* value, DriverContext* /*context*/) {
  if (value == nullptr) return 0;
  DWORD data = *value;
  return SetPrinterDataW(printer, const_cast<LPWSTR>(u"QCapability"), REG_DWORD, reinterpret_cast<BYTE*>(&data),
                         sizeof data) == ERROR_SUCCESS
             ? 1
             : 0;
}

DWORD InstStartStatusServerCopy(DWORD kind, DWORD /*ignored*/, DriverContext* context) {
  if (kind != kStatusCopyKind || !CfgIsBuildOptionSet(kBuildOptionStatusLink)) return 0;
  return InstCopyServerSettingsIfUnlinked(context);
}

// --- Renamed printers ----------------------------------------------------------------------------

BOOL InstIsPrinterRenamed(HANDLE printer, const PRINTER_INFO_2W* info2) {
  if (info2 == nullptr) return FALSE;
  // The stored name first: a printer that still has it was not renamed, whatever the tests below
  // answer, and they cost a query of the server helper library at each call.
  WCHAR stored[kQueueNameChars] = {};
  const bool known = PrnReadPrinterNameValueInto(printer, stored) != 0;
  if (known && info2->pPrinterName != nullptr && inst::EqualNoCase(stored, info2->pPrinterName)) return FALSE;
  if (IsConnection(printer, info2)) return FALSE;
  return InstHasClientNameByHandle(printer) || InstIsServerType17(printer, info2->pPrinterName) ? FALSE : TRUE;
}

DWORD InstHandlePrinterRename(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  HANDLE printer = context->printer;
  const WCHAR* section = SectionOf(context);
  if (CfgIsServerPrinter(context) || InstHasClientName(context) || InstIsServerType17(printer, section)) return 0;
  BaseSettingsMutexLock lock;
  if (!lock.held()) return 0;
  WCHAR stored[kQueueNameChars] = {};
  const bool known = PrnReadPrinterNameValue(printer, stored, context) != 0;
  if (known && inst::EqualNoCase(stored, section)) return 0;
  if (!known) stored[0] = 0;
  // The new name is recorded first: a move that cannot be recorded (a handle without the right to
  // write printer data, as every plain user's) would run again at each use and overwrite the
  // section's values with the driver's defaults every time.
  if (!PrnWritePrinterNameValue(printer, work->printerInfo)) return 0;
  // A new name whose section is the old one's ("Office " for "Office", or a character the ANSI
  // code page lacks for another) keeps every value where it is: the move would lay the driver's
  // default presets over the section and copy it onto itself, losing the user's own.
  if (known && StoSameSectionName(reinterpret_cast<const char16_t*>(stored), reinterpret_cast<const char16_t*>(section)))
    return 1;

  // The new section is the machine's: the values move for every user of the printer.
  const DWORD savedKind = work->creationKind;
  work->creationKind |= kKindMachineFolder;
  PrnApplyPrinterKeyTable(context, 0, nullptr);
  CopyStatusSection(context, stored, section);
  InstApplyDriverDefaultPreset(16, DWORD(-1), context);
  InstRepairSizeAndStampLists(context);
  CopyPresetLists(printer, stored, section);
  InstWriteFirstRunValues(section, context);
  work->creationKind = savedKind;

  if (!InstWriteInstallStamp(printer, 1, 2, work->printerInfo, work->driverInfo)) return 0;
  PrnWriteDriverNameValue(printer, work->printerInfo);
  return 1;
}
