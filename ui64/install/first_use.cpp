// First use of a printer: the check the exports run before their own work, the install stamps,
// the per-user folder and synchronisation, and the version upgrade of a settings INI.
#include "install/first_use.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "base/context.h"
#include "base/entry_guards.h"
#include "base/initialization_scope.h"
#include "core/build_switches.h"
#include "settings/devmode_version.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/db.h"
#include "lists/user_sizes.h"
#include "lists/preset_files.h"
#include "lists/quality_list.h"
#include "lists/stamp_list.h"
#include "install/corrections.h"
#include "install/default_presets.h"
#include "printer/job_code.h"
#include "printer/key_table.h"
#include "install/printer_information.h"
#include "install/printer_init.h"
#include "printer/printer_data.h"
#include "printer/language.h"
#include "printer/work_paths.h"
#include "sheets/control_access.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/jobcode.h"
#include "store/list_limits.h"
#include "store/paths.h"
#include "store/presets.h"
#include "store/print_notification.h"
#include "store/user_lists.h"

namespace {

// Creation flags of the contexts made here: the settings operations of the context do not take
// the settings mutex themselves, and write access is granted without the administrator test.
constexpr DWORD kSyncContextFlags = kContextNoMutex | kContextNoAccessCheck;
// The connection's context of the first-use check: write access only.
constexpr DWORD kConnectionContextFlags = kContextNoAccessCheck;
constexpr DWORD kDefaultPresetFlags = 0x1000;
constexpr DWORD kInitUserRebuild = 6;
constexpr DWORD kInitConnectionUpgrade = 2;
constexpr DWORD kInitFirstConnectionUse = 7;
constexpr DWORD kMissingVersion = 0xFFFF;
// Install stamps: local time, "yyyymmddhhmmss".
constexpr int kStampChars = 14;
constexpr DWORD kIniMachine = 0;
constexpr DWORD kIniPerUser = 1;

// What CfgCompareDevmodeVersions answers (0: the same version).
constexpr DWORD kVersionOlderMinor = 1;
constexpr DWORD kVersionOlderMajor = 2;

// The answers of the corrections.
constexpr DWORD kCorrectionFailed = 1;
constexpr DWORD kCorrectionNeeded = 2;
constexpr DWORD kCorrectionFilesMoved = 3;

const WCHAR* DriverVersionText() {
  const DriverDatabase* db = CfgGetContextTemplate();
  const WCHAR* text = db != nullptr && db->identity != nullptr ? db->identity->slots[kIdDriverVersionText].text
                                                               : nullptr;
  return text != nullptr ? text : u"";
}

DWORD SettingsVersion() {
  const DriverDatabase* db = CfgGetContextTemplate();
  return db != nullptr && db->identity != nullptr ? DWORD(db->identity->slots[kIdPrivateVersion].number) : 0;
}

// A context released with the guard.
class OwnedContext {
 public:
  explicit OwnedContext(DriverContext* context) : context_(context) {}
  ~OwnedContext() { CfgReleaseContext(context_); }
  OwnedContext(const OwnedContext&) = delete;
  OwnedContext& operator=(const OwnedContext&) = delete;
  DriverContext* get() const { return context_; }

 private:
  DriverContext* context_;
};

DriverContext* CreateInstallContext(HANDLE printer, DWORD flags, const PRINTER_INFO_2W* info2,
                                    const DRIVER_INFO_3W* info3) {
  return BaseCreateContextWithFlags(printer, printer, nullptr, flags, kKindPropertySheets, info2, info3);
}

// The given records, or ones read here and freed with the guard.
class FirstUseRecords {
 public:
  FirstUseRecords(HANDLE printer, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3)
      : info2_(info2), info3_(info3) {
    if (info2_ == nullptr) info2_ = ownInfo2_ = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(printer, 2));
    if (info3_ == nullptr) info3_ = ownInfo3_ = static_cast<DRIVER_INFO_3W*>(CfgGetPrinterDriverInfo(printer, 3));
  }
  ~FirstUseRecords() {
    CfgFreeIfSet(ownInfo2_);
    CfgFreeIfSet(ownInfo3_);
  }
  FirstUseRecords(const FirstUseRecords&) = delete;
  FirstUseRecords& operator=(const FirstUseRecords&) = delete;
  const PRINTER_INFO_2W* info2() const { return info2_; }
  const DRIVER_INFO_3W* info3() const { return info3_; }

 private:
  const PRINTER_INFO_2W* info2_;
  const DRIVER_INFO_3W* info3_;
  PRINTER_INFO_2W* ownInfo2_ = nullptr;
  DRIVER_INFO_3W* ownInfo3_ = nullptr;
};

// The printer's section name: the queue name of the record, else of a fresh query.
bool QueueSection(HANDLE printer, const PRINTER_INFO_2W* info2, WCHAR* buffer, DWORD size) {
  buffer[0] = 0;
  if (info2 != nullptr) return PrnCopyQueueNameFromInfo(printer, buffer, size, info2) != 0;
  return PrnGetPrinterQueueName(printer, buffer, size) != nullptr && buffer[0] != 0;
}

bool EqualsNoCase(const WCHAR* a, const WCHAR* b) { return lstrcmpiW(a, b) == 0; }

// Ordinal comparison of the first 14 characters (a shorter text ends early): <0, 0, >0.
int CompareStamps(const WCHAR* a, const WCHAR* b) {
  for (int i = 0; i < kStampChars; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (a[i] == 0) return 0;
  }
  return 0;
}

// The stored default DEVMODE follows the defaults when they are locked.
void RefreshLockedDefault(DriverContext* context) {
  if (CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) && ShtGetLockInfo(context) != 0 && CfgIsDefaultLocked(context))
    CfgRefreshStoredDefaultDevmode(context);
}

// "QstVersion" = the settings version and "DrvInstVersion" = the driver version, then the folder's
// access list.
DWORD StampSettingsVersion(const WCHAR* ini, const WCHAR* section, DriverContext* context) {
  StoWriteIniNumber(ini, section, SettingsVersion(), kIniKeyQstVersion);
  StoWriteIniString(section, kIniKeyDrvInstVersion, DriverVersionText(), ini);
  PrnSecureWorkFolder(context);
  return 1;
}

// --- The steps of the first-use check -------------------------------------------------------------

// The client-queue correction of the settings INI of `mode`, under the settings mutex. 0 when the
// correction failed (or the mutex could not be had), else 1.
DWORD CorrectClientQueueSections(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD mode) {
  BaseSettingsMutexLock lock;
  if (!lock.held()) return 0;
  DWORD answer = InstCheckClientQueueCorrection(printer, info2, mode);
  if (answer == kCorrectionNeeded) answer = InstPurgeClientQueueSections(printer, info2, mode, 1);
  return answer == kCorrectionFailed ? 0 : 1;
}

// The machine settings INI is corrected before anything reads it.
DWORD CorrectMachineIni(HANDLE printer, const PRINTER_INFO_2W* info2) {
  if (info2 == nullptr || !CfgIsVistaOrLater()) return 1;
  return CorrectClientQueueSections(printer, info2, kIniMachine);
}

// The first use of a connection by this machine: initialise it (never under the settings mutex),
// stamp it and bring the user's settings to it.
DWORD InitializeConnection(HANDLE printer, const WCHAR* ini, const WCHAR* section, const PRINTER_INFO_2W* info2,
                           const DRIVER_INFO_3W* info3) {
  {
    BaseInitializationScope initializing;
    InstInitializePrinter(printer, nullptr, kInitFirstConnectionUse, info2, info3);
  }
  InstWriteInstallStamp(printer, 1, 0, info2, info3);
  StoWriteIniString(section, kIniKeyDrvInstVersion, DriverVersionText(), ini);
  if (!InstPrepareUserFolder(printer)) return 0;
  if (!InstSyncUserSettings(printer, kUserSettingsMissing, info2, info3)) return 0;
  return InstCopyBatchPresetsToUser(printer, info2, info3) == 1 ? 0 : 1;
}

// A connection whose server was upgraded: the defaults again and the lists re-saved, once.
void UpgradeConnection(HANDLE printer, const WCHAR* ini, const WCHAR* section, const PRINTER_INFO_2W* info2,
                       const DRIVER_INFO_3W* info3) {
  WCHAR version[64] = {};
  StoReadIniString(section, kIniKeyDrvInstVersion, u"", version, 64, ini);
  if (EqualsNoCase(version, DriverVersionText())) return;
  OwnedContext context(CreateInstallContext(printer, kConnectionContextFlags, info2, info3));
  if (context.get() == nullptr) return;
  InstInstallDefaultPresets(context.get(), kDefaultPresetFlags);
  InstUpgradeUserLists(nullptr, context.get());
  PrnSecureWorkFolder(context.get());
  StoWriteIniString(section, kIniKeyDrvInstVersion, DriverVersionText(), ini);
}

// A printer connection is initialised at its first use and follows its server's upgrades.
DWORD CheckConnection(HANDLE printer, DWORD flags, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  if (info2 == nullptr || (flags & kFirstUseInitConnection) == 0 || !CfgIsServerPrinterInfo(info2)) return 1;
  WCHAR section[kQueueNameChars] = {};
  WCHAR ini[MAX_PATH] = {};
  if (!QueueSection(printer, info2, section, kQueueNameChars)) return 1;
  if (!PrnGetSettingsIniPathByMode(ini, MAX_PATH, kIniMachine, printer, info2) || ini[0] == 0) return 1;
  if (StoReadIniInt(section, kIniKeyBatchInstallDone, 0, ini) != 0) {
    UpgradeConnection(printer, ini, section, info2, info3);
    return 1;
  }
  if (CfgIsTerminalServerForDriverCached(printer, info3)) {
    StoWriteIniString(section, kIniKeyBatchInstallDone, u"1", ini);
    StoWriteIniString(section, kIniKeyDrvInstVersion, DriverVersionText(), ini);
    return 1;
  }
  return InitializeConnection(printer, ini, section, info2, info3);
}

// On systems with client-side rendering, the per-user INI is corrected and the settings
// of the older build below LocalAppDataLow are migrated.
DWORD CorrectPerUserIni(HANDLE printer, const PRINTER_INFO_2W* info2) {
  if (!CfgIsVistaOrLater()) return 1;
  if (!CorrectClientQueueSections(printer, info2, kIniPerUser)) return 0;
  BaseSettingsMutexLock lock;
  if (!lock.held()) return 0;
  return InstMigrateLocalLowSettings(printer, info2) != 0 ? 1 : 0;
}

// The user's preset and quality files left in the machine folder. The correction's answer
// (kCorrectionFailed fails the check; kCorrectionFilesMoved asks for a fresh user folder), or
// kCorrectionFailed when the settings mutex cannot be had.
DWORD CorrectUserFiles(HANDLE printer, const PRINTER_INFO_2W* info2) {
  BaseSettingsMutexLock lock;
  if (!lock.held()) return kCorrectionFailed;
  DWORD answer = InstCheckUserIniCorrection(printer, info2);
  if (answer == kCorrectionNeeded) answer = InstCorrectUserIniFiles(printer, info2);
  return answer;
}

// Synchronising the user's settings in `state`, then the batch-installed presets.
DWORD SyncUser(HANDLE printer, DWORD state, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  if (!InstSyncUserSettings(printer, state, info2, info3)) return 0;
  return InstCopyBatchPresetsToUser(printer, info2, info3) == 1 ? 0 : 1;
}

// The user's settings follow the machine's by their install stamps. A rebuild that the
// correction asked for (nothing it could correct) is marked done once it succeeded: a per-user INI
// that lists no presets would otherwise ask again at every call, and each rebuild resets what the
// user set since.
DWORD FollowMachineSettings(HANDLE printer, DWORD correction, const PRINTER_INFO_2W* info2,
                            const DRIVER_INFO_3W* info3) {
  DWORD state = kUserSettingsCurrent;
  if (!InstCompareInstallStamps(printer, &state, info2)) return 0;
  if (correction == kCorrectionFilesMoved) state = kUserSettingsMissing;
  DWORD result = 1;
  switch (state) {
    case kUserSettingsMissing:
      if (!InstPrepareUserFolder(printer)) return 0;
      result = SyncUser(printer, state, info2, info3);
      break;
    case kUserSettingsOutdated:
    case kUserSettingsAdminChanged:
      return SyncUser(printer, state, info2, info3);
    default:
      return 1;
  }
  if (result == 1 && correction == kCorrectionFilesMoved) {
    BaseSettingsMutexLock lock;
    if (lock.held()) InstMarkUserIniCorrected(printer, info2);
  }
  return result;
}

// On a terminal server: the calling user's per-user settings.
DWORD CheckPerUserSettings(HANDLE printer, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  WCHAR profile[MAX_PATH] = {};
  if (!StoGetUserProfileFolderNoFallback(profile, MAX_PATH, printer, info2)) return 1;
  if (!CorrectPerUserIni(printer, info2)) return 0;
  const DWORD correction = CorrectUserFiles(printer, info2);
  if (correction == kCorrectionFailed) return 0;
  return FollowMachineSettings(printer, correction, info2, info3);
}

// The length of the folder part of `path` (up to its last backslash), or -1 without one.
int FolderLength(const WCHAR* path) {
  int last = -1;
  for (int i = 0; path[i] != 0; ++i)
    if (path[i] == u'\\') last = i;
  return last;
}

// True when `path` names a file of the folder that holds `ini` itself, compared without regard to
// case; a path that climbs out of it with ".." names another folder.
bool InFolderOf(const WCHAR* path, const WCHAR* ini) {
  const int length = FolderLength(ini);
  if (length < 0 || FolderLength(path) != length) return false;
  WCHAR a[MAX_PATH] = {}, b[MAX_PATH] = {};
  lstrcpynW(a, path, length + 1);
  lstrcpynW(b, ini, length + 1);
  return lstrcmpiW(a, b) == 0;
}

// The settings of a copy `kind` (0 presets, 1 quality sets) listed in the machine INI, copied
// into the user's data folder `userFolder` under their file names, with the extension `extension`.
// Only a listed file of the machine work folder itself is copied, and only to a settings file that
// may be written: an entry that the batch copy to the user refuses for lying elsewhere gets no
// file in the user's folder either.
void CopyListedFiles(const WCHAR* ini, const WCHAR* section, const WCHAR* userFolder, DWORD kind,
                     const WCHAR* extension) {
  const DWORD count = StoReadListCount(section, kind == 0 ? kIniKeyPresetCount : kIniKeyQualityCount, ini);
  for (DWORD i = 0; i < count; ++i) {
    WCHAR key[40] = {};
    if (!(kind == 0 ? StoFormatPresetListKey(key, 40, i, 0) : StoFormatQualityListKey(key, 40, i))) continue;
    WCHAR source[MAX_PATH] = {};
    StoReadIniString(section, key, u"", source, MAX_PATH, ini);
    if (source[0] == 0 || !InFolderOf(source, ini)) continue;
    WCHAR* dot = nullptr;
    WCHAR* name = source;
    for (WCHAR* p = source; *p != 0; ++p) {
      if (*p == u'\\') {
        name = p + 1;
        dot = nullptr;
      } else if (*p == u'.') {
        dot = p;
      }
    }
    if (dot == nullptr || name[0] == 0 || dot == name) continue;
    if (lstrlenW(source) - lstrlenW(dot + 1) + lstrlenW(extension) >= MAX_PATH) continue;
    lstrcpyW(dot + 1, extension);
    WCHAR target[MAX_PATH] = {};
    if (lstrlenW(userFolder) + 1 + lstrlenW(name) >= MAX_PATH) continue;
    lstrcpyW(target, userFolder);
    lstrcatW(target, u"\\");
    lstrcatW(target, name);
    if (!StoIsWritableSettingsFilePath(target)) continue;
    PrnCopyFileByRule(target, source, 2);
  }
}

}  // namespace

// --- The first-use check ------------------------------------------------------------------------

namespace {
std::atomic<DWORD> g_checksRun{0};
}  // namespace

DWORD InstCheckFirstUse(HANDLE printer, DWORD flags, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  g_checksRun.fetch_add(1, std::memory_order_relaxed);
  const FirstUseRecords records(printer, info2, info3);
  if (!CorrectMachineIni(printer, records.info2())) return 0;
  if (!CheckConnection(printer, flags, records.info2(), records.info3())) return 0;
  if (!CfgIsTerminalServerForDriverCached(printer, records.info3()))
    return InstCheckClientFolderUpgrade(printer, records.info2(), records.info3());
  return CheckPerUserSettings(printer, records.info2(), records.info3());
}

DWORD InstCountFirstUseChecks() { return g_checksRun.load(std::memory_order_relaxed); }

// --- The remembered answer ------------------------------------------------------------------------

namespace {

// Applications ask several printers in turn; a printer beyond this many is checked in full again.
constexpr DWORD kRememberedPrinters = 16;
constexpr DWORD kLanguageChars = 8;

// What the check reads, as it stands: the paths it builds, the settings INIs and their companions
// behind them and the printer data it looks at. Taken
// zero-filled, so two stamps compare byte for byte.
struct FirstUseStamp {
  WCHAR section[kQueueNameChars];
  DWORD flags;
  DWORD attributes;
  DWORD connection;
  DWORD terminalServer;
  DWORD clientFolderRead;           // a connection's client work folder value: the read's answer
  WCHAR clientFolder[MAX_PATH + 1];  // and the value
  WCHAR machineIni[MAX_PATH];
  ULONGLONG machineFiles;
  // A terminal server's per-user settings: the user's folders, the older build's folder below
  // LocalAppDataLow, the language and "AdminChange".
  WCHAR profile[MAX_PATH];
  WCHAR userIni[MAX_PATH];
  ULONGLONG userFiles;
  ULONGLONG localLowFiles;
  WCHAR language[kLanguageChars];
  DWORD adminChange;
};

struct RememberedAnswer {
  bool used;
  FirstUseStamp stamp;
};

std::mutex g_answersLock;
RememberedAnswer g_answers[kRememberedPrinters];
DWORD g_nextAnswer = 0;

constexpr ULONGLONG kFoldBasis = 14695981039346656037ull;
constexpr ULONGLONG kFoldPrime = 1099511628211ull;

void Fold(ULONGLONG* hash, const void* bytes, SIZE_T size) {
  const auto* p = static_cast<const BYTE*>(bytes);
  for (SIZE_T i = 0; i < size; ++i) *hash = (*hash ^ p[i]) * kFoldPrime;
}

// The settings INI `file` and its companions, every file of its folder whose name starts with the
// INI's first four characters (their names, attributes, sizes, creation and last-write times),
// folded into one number: such a file written, added, removed or renamed changes it. 0 when none
// is found.
ULONGLONG SettingsFilesStamp(const WCHAR* file) {
  const int length = FolderLength(file);
  if (length <= 0) return 0;
  const WCHAR* name = file + length + 1;
  WCHAR pattern[MAX_PATH] = {};
  const int prefix = lstrlenW(name) < 4 ? lstrlenW(name) : 4;
  if (length + 1 + prefix + 2 > MAX_PATH) return 0;
  lstrcpynW(pattern, file, length + 2 + prefix);
  lstrcatW(pattern, u"*");
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  ULONGLONG hash = kFoldBasis;
  do {
    Fold(&hash, found.cFileName, SIZE_T(lstrlenW(found.cFileName) + 1) * sizeof(WCHAR));
    Fold(&hash, &found.dwFileAttributes, sizeof found.dwFileAttributes);
    Fold(&hash, &found.ftCreationTime, sizeof found.ftCreationTime);
    Fold(&hash, &found.ftLastWriteTime, sizeof found.ftLastWriteTime);
    Fold(&hash, &found.nFileSizeHigh, sizeof found.nFileSizeHigh);
    Fold(&hash, &found.nFileSizeLow, sizeof found.nFileSizeLow);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return hash != 0 ? hash : 1;
}

// The stamp of what the check of `printer` with `flags` reads. False when it cannot be taken (no
// record, no section or machine settings path): such a check is never remembered.
bool TakeStamp(HANDLE printer, DWORD flags, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3,
               FirstUseStamp* stamp) {
  std::memset(stamp, 0, sizeof *stamp);
  if (info2 == nullptr || !QueueSection(printer, info2, stamp->section, kQueueNameChars)) return false;
  stamp->flags = flags;
  stamp->attributes = info2->Attributes;
  stamp->connection = CfgIsServerPrinterInfo(info2) ? 1 : 0;
  stamp->terminalServer = CfgIsTerminalServerForDriverCached(printer, info3) ? 1 : 0;
  if (stamp->connection) {
    DWORD type = 0, needed = 0;
    stamp->clientFolderRead = GetPrinterDataW(printer, const_cast<LPWSTR>(STO_CLIENT_FOLDER_VALUE), &type,
                                              reinterpret_cast<BYTE*>(stamp->clientFolder), MAX_PATH * sizeof(WCHAR),
                                              &needed);
    if (stamp->clientFolderRead != ERROR_SUCCESS) std::memset(stamp->clientFolder, 0, sizeof stamp->clientFolder);
  }
  if (!PrnGetSettingsIniPathByMode(stamp->machineIni, MAX_PATH, kIniMachine, printer, info2) ||
      stamp->machineIni[0] == 0)
    return false;
  stamp->machineFiles = SettingsFilesStamp(stamp->machineIni);
  if (!stamp->terminalServer) return true;
  if (!StoGetUserProfileFolderNoFallback(stamp->profile, MAX_PATH, printer, info2))
    std::memset(stamp->profile, 0, sizeof stamp->profile);
  if (PrnGetSettingsIniPathByMode(stamp->userIni, MAX_PATH, kIniPerUser, printer, info2) && stamp->userIni[0] != 0)
    stamp->userFiles = SettingsFilesStamp(stamp->userIni);
  else
    std::memset(stamp->userIni, 0, sizeof stamp->userIni);
  // The older build kept the user's settings INI, under the same name, in "_wenx" below
  // LocalAppDataLow.
  WCHAR localLow[MAX_PATH] = {};
  const int userName = FolderLength(stamp->userIni);
  if (userName > 0 && PrnGetLocalAppDataLowFolder(localLow, MAX_PATH) &&
      lstrlenW(localLow) + 6 + lstrlenW(stamp->userIni + userName) < MAX_PATH) {
    lstrcatW(localLow, u"\\_wenx");
    lstrcatW(localLow, stamp->userIni + userName);
    stamp->localLowFiles = SettingsFilesStamp(localLow);
  }
  PrnGetLanguageCodeFromPrinterData(printer, stamp->language, kLanguageChars);
  InstIsAdminChangeSet(printer, &stamp->adminChange);
  return true;
}

bool SamePrinterAndFlags(const FirstUseStamp& a, const FirstUseStamp& b) {
  return a.flags == b.flags && std::memcmp(a.section, b.section, sizeof a.section) == 0;
}

bool IsRemembered(const FirstUseStamp& stamp) {
  std::lock_guard<std::mutex> guard(g_answersLock);
  for (const RememberedAnswer& answer : g_answers)
    if (answer.used && std::memcmp(&answer.stamp, &stamp, sizeof stamp) == 0) return true;
  return false;
}

// Keeps `stamp` (null: forgets) as the printer's remembered answer for its flags.
void Remember(const FirstUseStamp& key, const FirstUseStamp* stamp) {
  std::lock_guard<std::mutex> guard(g_answersLock);
  RememberedAnswer* slot = nullptr;
  for (RememberedAnswer& answer : g_answers)
    if (answer.used && SamePrinterAndFlags(answer.stamp, key)) slot = &answer;
  if (stamp == nullptr) {
    if (slot != nullptr) slot->used = false;
    return;
  }
  if (slot == nullptr) {
    for (RememberedAnswer& answer : g_answers)
      if (!answer.used && slot == nullptr) slot = &answer;
  }
  if (slot == nullptr) {
    slot = &g_answers[g_nextAnswer];
    g_nextAnswer = (g_nextAnswer + 1) % kRememberedPrinters;
  }
  slot->stamp = *stamp;
  slot->used = true;
}

}  // namespace

DWORD InstCheckFirstUseRemembered(HANDLE printer, DWORD flags, const PRINTER_INFO_2W* info2,
                                  const DRIVER_INFO_3W* info3, bool* remembered) {
  if (remembered != nullptr) *remembered = false;
  const FirstUseRecords records(printer, info2, info3);
  FirstUseStamp before;
  const bool stamped = TakeStamp(printer, flags, records.info2(), records.info3(), &before);
  if (stamped && IsRemembered(before)) {
    if (remembered != nullptr) *remembered = true;
    return 1;
  }
  const DWORD answer = InstCheckFirstUse(printer, flags, records.info2(), records.info3());
  if (!stamped) return answer;
  // Remembered only when the check found nothing to do: it answered 1 and left what it reads as
  // it found it, so running it again on the same stamp would do the same.
  FirstUseStamp after;
  const bool unchanged = answer == 1 && TakeStamp(printer, flags, records.info2(), records.info3(), &after) &&
                         std::memcmp(&before, &after, sizeof before) == 0;
  Remember(before, unchanged ? &after : nullptr);
  return answer;
}

void InstForgetFirstUseAnswers() {
  std::lock_guard<std::mutex> guard(g_answersLock);
  for (RememberedAnswer& answer : g_answers) answer.used = false;
}

DWORD InstCheckClientFolderUpgrade(HANDLE printer, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  const BOOL connection = info2 != nullptr ? CfgIsServerPrinterInfo(info2) : CfgIsServerPrinterByHandle(printer);
  if (!connection) return 1;
  WCHAR folder[MAX_PATH] = {};
  const LONG read = StoReadClientWorkFolderFromInfo(printer, u"_WENXDirectoryClient", folder, MAX_PATH, info2);
  if (read < 0) return 0;
  if (read == 0) return 1;
  return InstUpgradeUserIniVersion(printer, nullptr, nullptr, info2, info3);
}

DWORD InstUpgradeUserIniVersion(HANDLE printer, const WCHAR* iniPath, const WCHAR* section,
                                const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  WCHAR ownIni[MAX_PATH] = {};
  WCHAR ownSection[kQueueNameChars] = {};
  if (iniPath == nullptr) {
    if (!PrnGetSettingsIniPathInFolder(ownIni, MAX_PATH, kIniMachine, printer) || ownIni[0] == 0) return 0;
    iniPath = ownIni;
  }
  if (section == nullptr) {
    if (PrnGetPrinterQueueName(printer, ownSection, kQueueNameChars) == nullptr || ownSection[0] == 0) return 0;
    section = ownSection;
  }
  const DWORD stored = StoReadIniInt(section, kIniKeyQstVersion, INT(kMissingVersion), iniPath);
  const DWORD comparison =
      stored == kMissingVersion ? kVersionOlderMajor : CfgCompareDevmodeVersions(stored, SettingsVersion());
  if (comparison == kVersionOlderMinor) {
    OwnedContext context(CreateInstallContext(printer, kSyncContextFlags, info2, info3));
    DriverContext* c = context.get();
    if (c == nullptr) return 0;
    PrnInitJobCodeStore(c);
    InstInstallDefaultPresets(c, kDefaultPresetFlags);
    InstUpgradeUserLists(printer, c);
    InstWritePrinterInformation(printer, 0, kPrinterInfoUpgrade, c, info2, info3);
    RefreshLockedDefault(c);
    return StampSettingsVersion(iniPath, section, c);
  }
  if (comparison == kVersionOlderMajor) {
    if (!InstInitializePrinter(printer, nullptr, kInitConnectionUpgrade, info2, info3)) return 0;
    OwnedContext context(CreateInstallContext(printer, kSyncContextFlags, info2, info3));
    if (context.get() == nullptr) return 0;
    PrnInitJobCodeStore(context.get());
    return StampSettingsVersion(iniPath, section, context.get());
  }
  WCHAR version[64] = {};
  StoReadIniString(section, kIniKeyDrvInstVersion, u"", version, 64, iniPath);
  if (EqualsNoCase(version, DriverVersionText())) return 1;
  OwnedContext context(CreateInstallContext(printer, kSyncContextFlags, info2, info3));
  DriverContext* c = context.get();
  if (c == nullptr) return 0;
  PrnInitJobCodeStore(c);
  InstInstallDefaultPresets(c, kDefaultPresetFlags);
  InstWritePrinterInformation(printer, 0, kPrinterInfoUpgrade, c, info2, info3);
  return StampSettingsVersion(iniPath, section, c);
}

// --- Per-user settings state ----------------------------------------------------------------------


DWORD InstCompareInstallStamps(HANDLE printer, DWORD* state, const PRINTER_INFO_2W* info2) {
  DWORD ignored = 0;
  if (state == nullptr) state = &ignored;
  *state = kUserSettingsCurrent;
  WCHAR userIni[MAX_PATH] = {};
  if (!PrnGetSettingsIniPathByMode(userIni, MAX_PATH, kIniPerUser, printer, info2) || userIni[0] == 0) return 0;
  if (!StoFileExists(userIni)) {
    *state = kUserSettingsMissing;
    return 1;
  }
  WCHAR machineIni[MAX_PATH] = {};
  if (!PrnGetSettingsIniPathByMode(machineIni, MAX_PATH, kIniMachine, printer, info2) || machineIni[0] == 0)
    return 0;
  WCHAR section[kQueueNameChars] = {};
  QueueSection(printer, info2, section, kQueueNameChars);
  WCHAR user[64] = {};
  WCHAR first[64] = {};
  WCHAR machine[64] = {};
  {
    BaseSettingsMutexLock lock;
    if (!lock.held()) return 0;
    StoReadIniString(section, u"DrvInstTime", u"", user, 64, userIni);
    StoReadIniString(section, u"DrvFirstInstTime", u"", first, 64, machineIni);
    StoReadIniString(section, u"DrvInstTime", u"", machine, 64, machineIni);
  }
  if (user[0] == 0 || CompareStamps(user, first) < 0) {
    *state = kUserSettingsMissing;
  } else if (machine[0] == 0 || CompareStamps(machine, user) <= 0) {
    *state = kUserSettingsCurrent;
  } else {
    *state = InstIsAdminChangeSet(printer, nullptr) ? kUserSettingsAdminChanged : kUserSettingsOutdated;
  }
  return 1;
}

DWORD InstIsAdminChangeSet(HANDLE printer, DWORD* value) {
  DWORD read = 0, type = 0, needed = 0;
  const bool got = GetPrinterDataW(printer, const_cast<LPWSTR>(u"AdminChange"), &type, reinterpret_cast<BYTE*>(&read),
                                   sizeof read, &needed) == ERROR_SUCCESS &&
                   needed == sizeof read;
  if (!got) read = 0;
  if (value != nullptr) *value = read;
  return got && read != 0 ? 1 : 0;
}

// --- The user's folder and settings -----------------------------------------------------------------

// Only the user's data folder of Windows 2000 and later is prepared. Older systems kept per-user
// settings in a folder below the system directory ("taven\_wenx\<profile name>"), each secured for
// its user; the store reads per-user settings only from the user's data folder, so such a folder
// would be read by nothing, and that branch is not built.
DWORD InstPrepareUserFolder(HANDLE printer) {
  WCHAR userIni[MAX_PATH] = {};
  if (!PrnGetSettingsIniPathInFolder(userIni, MAX_PATH, kIniPerUser, printer) || userIni[0] == 0) return 0;
  WCHAR* slash = nullptr;
  for (WCHAR* p = userIni; *p != 0; ++p)
    if (*p == u'\\') slash = p;
  if (slash == nullptr) return 0;
  *slash = 0;
  // A folder that cannot be created fails only the copies below: the synchronisation that follows
  // still brings the user's settings up to date where they can be kept.
  PrnCreateFolder(userIni);
  WCHAR machineIni[MAX_PATH] = {};
  WCHAR section[kQueueNameChars] = {};
  if (!PrnGetSettingsIniPathInFolder(machineIni, MAX_PATH, kIniMachine, printer) || machineIni[0] == 0) return 0;
  if (PrnGetPrinterQueueName(printer, section, kQueueNameChars) == nullptr || section[0] == 0) return 0;
  BaseSettingsMutexLock lock;
  if (!lock.held()) return 0;
  CopyListedFiles(machineIni, section, userIni, 0, u"qsd");
  CopyListedFiles(machineIni, section, userIni, 1, u"qsq");
  return 1;
}

DWORD InstSyncUserSettings(HANDLE printer, DWORD state, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  OwnedContext context(CreateInstallContext(printer, kSyncContextFlags, info2, info3));
  DriverContext* c = context.get();
  if (c == nullptr) return 0;
  DWORD comparison = kVersionOlderMajor;
  if (state != kUserSettingsMissing && state != kUserSettingsAdminChanged && state != kUserSettingsRebuild) {
    WCHAR userIni[MAX_PATH] = {};
    WCHAR machineIni[MAX_PATH] = {};
    if (!PrnGetSettingsIniPathByMode(userIni, MAX_PATH, kIniPerUser, printer, info2) || userIni[0] == 0) return 0;
    if (!PrnGetSettingsIniPathByMode(machineIni, MAX_PATH, kIniMachine, printer, info2) || machineIni[0] == 0)
      return 0;
    const WCHAR* language = CfgCopyLanguageCode(c);
    DWORD user = kMissingVersion, machine = kMissingVersion;
    {
      BaseSettingsMutexLock lock;
      if (!lock.held()) return 0;
      user = StoReadIniInt(language, kIniKeyQstVersion, INT(kMissingVersion), userIni);
      machine = StoReadIniInt(language, kIniKeyQstVersion, INT(kMissingVersion), machineIni);
    }
    if (user == kMissingVersion || machine == kMissingVersion) return 1;
    comparison = CfgCompareDevmodeVersions(user, machine);
  }
  PrnInitJobCodeStore(c);
  if (CfgIsFeatureKindAvailable(c, kFeaturePrintNotification, 0)) StoQueryPrintNotification(c, 1);
  if (comparison == kVersionOlderMinor) {
    InstInstallDefaultPresets(c, kDefaultPresetFlags);
    InstUpgradeUserLists(printer, c);
    InstWritePrinterInformation(printer, 0, kPrinterInfoUpgrade, c, info2, info3);
    RefreshLockedDefault(c);
  } else if (comparison == kVersionOlderMajor) {
    if (!InstInitializePrinter(printer, nullptr, kInitUserRebuild, info2, info3)) return 0;
    InstWritePrinterInformationEx(printer, 0, kPrinterInfoInitialise, c, TRUE, info2, info3);
  } else {
    InstInstallDefaultPresets(c, kDefaultPresetFlags);
    InstWritePrinterInformation(printer, 0, kPrinterInfoUpgrade, c, info2, info3);
  }
  PrnSetDefaultJobFolders(printer);
  if (!InstWriteInstallStamp(printer, 1, kIniPerUser, info2, info3)) return 0;
  PrnSecureWorkFolder(c);
  return 1;
}

// --- Install stamps -------------------------------------------------------------------------------

DWORD InstWriteInstallStamp(HANDLE printer, DWORD installType, DWORD mode, const PRINTER_INFO_2W* info2,
                            const DRIVER_INFO_3W* info3) {
  // Only a terminal server keeps per-user settings that follow the machine's stamps.
  if (!CfgIsTerminalServerForDriverCached(printer, info3)) return 1;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char narrow[32] = {};
  std::snprintf(narrow, sizeof narrow, "%04d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  WCHAR stamp[32] = {};
  for (int i = 0; narrow[i] != 0 && i < 31; ++i) stamp[i] = WCHAR(narrow[i]);
  WCHAR type[16] = {};
  std::snprintf(narrow, sizeof narrow, "%u", unsigned(installType & 0xFFFF));
  for (int i = 0; narrow[i] != 0 && i < 15; ++i) type[i] = WCHAR(narrow[i]);

  BaseSettingsMutexLock lock;
  if (!lock.held()) return 0;
  WCHAR section[kQueueNameChars] = {};
  WCHAR ini[MAX_PATH] = {};
  QueueSection(printer, info2, section, kQueueNameChars);
  if (!PrnGetSettingsIniPathByMode(ini, MAX_PATH, mode == kIniPerUser ? kIniPerUser : kIniMachine, printer, info2) ||
      ini[0] == 0)
    return 0;
  StoWriteIniString(section, u"DrvInstTime", stamp, ini);
  if (mode == 2) StoWriteIniString(section, u"DrvFirstInstTime", stamp, ini);
  StoWriteIniString(section, u"DrvInstType", type, ini);
  StoWriteIniString(section, kIniKeyDrvInstVersion, DriverVersionText(), ini);
  return 1;
}

// --- Lists after a version change -------------------------------------------------------------------

DWORD InstUpgradeUserLists(HANDLE printer, DriverContext* context) {
  if (!CfgIsServerPrinter(context)) PrnSavePrinterDataSettings(printer, context);
  PrnRefreshPrinterKeyTable(context);
  LstResaveAllPresets(context);
  LstResaveAllQualitySets(context);
  LstResaveAllStamps(context);
  LstResaveAllCustomSizes(context);
  return 1;
}
