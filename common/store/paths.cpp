// Folders and paths of the settings files, and the queue names a printer's settings are filed under.
//
// The folder functions come in families whose members differ only in where the printer facts come
// from; each family has one body that takes a PrinterFacts, and the named forms only fill it.
#include "store/paths.h"

#include <cstring>

#include "core/driver_context.h"
#include "core/languages.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "model/model_query.h"
#include "store/ini_access.h"
#include "store/store_text-private.h"

namespace {

constexpr WCHAR kWorkLeaf[] = STO_WORK_FOLDER_LEAF;
constexpr WCHAR kDriverRegistryKey[] = u"SOFTWARE\\TAVEN\\WenxDrv";
constexpr WCHAR kDriverDirectoryFallback[] = u"\\spool\\drivers\\w32x86\\2\\";
// Characters a configured folder must leave free for what the driver appends to it (the leaf and
// the settings file names); the per-user folder already carries its leaf.
constexpr DWORD kClientFolderMargin = 47;
constexpr DWORD kUserFolderMargin = 41;
// A "DsSpooler" value is read into 260 bytes.
constexpr DWORD kDsValueBytes = 260;

// Where the printer facts of one request come from: a given record, else the context's cached
// facts, else a fresh spooler query for the printer handle.
struct PrinterFacts {
  HANDLE printer = nullptr;
  const PRINTER_INFO_2W* info = nullptr;
  DriverContext* context = nullptr;
};

PrinterFacts ContextFacts(DriverContext* context, const PRINTER_INFO_2W* info) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (info == nullptr && work != nullptr) info = work->printerInfo;
  return {context != nullptr ? context->printer : nullptr, info, context};
}

bool IsServerPrinter(const PrinterFacts& facts) {
  if (facts.info != nullptr) return CfgIsServerPrinterInfo(facts.info);
  if (facts.context != nullptr) return CfgIsServerPrinter(facts.context);
  return CfgIsServerPrinterByHandle(facts.printer);
}

const WCHAR* IdentityText(const DriverContext* context, DWORD slot) {
  if (context == nullptr || context->identity == nullptr) return nullptr;
  return context->identity->slots[slot].text;
}

bool IsFullName(const WCHAR* name) { return name != nullptr && name[0] != 0 && name[1] == u':'; }

// The system or Windows directory into `buffer`; false (buffer empty) when it cannot be read or fit.
template <typename Query>
bool ReadFolder(Query query, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return false;
  const UINT n = query(buffer, size);
  if (n == 0 || n >= size) {
    buffer[0] = 0;
    return false;
  }
  return true;
}
bool SystemFolder(WCHAR* buffer, DWORD size) { return ReadFolder(GetSystemDirectoryW, buffer, size); }
bool WindowsFolder(WCHAR* buffer, DWORD size) { return ReadFolder(GetWindowsDirectoryW, buffer, size); }

// Folder, '\' and name into `buffer`; empty when the folder is empty or the whole does not fit.
WCHAR* JoinFolder(WCHAR* buffer, DWORD size, const WCHAR* folder, const WCHAR* name) {
  if (buffer == nullptr || size == 0) return buffer;
  buffer[0] = 0;
  if (folder == nullptr || folder[0] == 0 || name == nullptr) return buffer;
  if (sto::Length(folder) + 1 + sto::Length(name) + 1 > size) return buffer;
  sto::CopyWhole(buffer, size, folder);
  sto::AppendWhole(buffer, size, {u"\\", name});
  return buffer;
}

// The directory part of pDriverPath with its trailing '\'; false when the record has none.
bool DriverPathDirectory(const DRIVER_INFO_3W* info, WCHAR* directory, DWORD size) {
  directory[0] = 0;
  if (info == nullptr || info->pDriverPath == nullptr) return false;
  const LONG cut = sto::FindLast(info->pDriverPath, u'\\');
  if (cut < 0 || DWORD(cut) + 1 >= size) return false;
  std::memcpy(directory, info->pDriverPath, (cut + 1) * sizeof(WCHAR));
  directory[cut + 1] = 0;
  return true;
}

// The driver directory of the given record, or of a fresh query when `query` is set and no record
// is given; the system directory's fallback folder when there is none. `buffer`: MAX_PATH.
WCHAR* DriverDirectory(HANDLE printer, const DRIVER_INFO_3W* info, bool query, WCHAR* buffer) {
  void* fetched = nullptr;
  if (info == nullptr && query) {
    fetched = CfgGetPrinterDriverInfo(printer, 3);
    info = static_cast<const DRIVER_INFO_3W*>(fetched);
  }
  const bool found = DriverPathDirectory(info, buffer, MAX_PATH);
  CfgFreeIfSet(fetched);
  if (!found && (!SystemFolder(buffer, MAX_PATH) || !sto::AppendWhole(buffer, MAX_PATH, {kDriverDirectoryFallback})))
    buffer[0] = 0;
  return buffer;
}

// Reads a "DsSpooler" value of the printer into `value` (kDsValueBytes / 2 + 1 characters, always
// terminated); false when it cannot be read or is empty.
bool ReadDsValue(HANDLE printer, const WCHAR* name, WCHAR* value) {
  std::memset(value, 0, kDsValueBytes + sizeof(WCHAR));
  DWORD type = 0, needed = 0;
  if (GetPrinterDataExW(printer, kPrinterDataDsSpooler, name, &type, reinterpret_cast<BYTE*>(value), kDsValueBytes,
                        &needed) != ERROR_SUCCESS)
    return false;
  return value[0] != 0;
}

// "\\server\printer" into `name` when both parts are set and fit `size`; else `name` is unchanged.
void ComposeQueueName(WCHAR* name, DWORD size, const WCHAR* server, DWORD serverLength, const WCHAR* printer) {
  const DWORD printerLength = sto::Length(printer);
  if (serverLength == 0 || printerLength == 0 || serverLength + printerLength + 3 >= size) return;
  WCHAR* at = name;
  *at++ = u'\\';
  *at++ = u'\\';
  std::memmove(at, server, serverLength * sizeof(WCHAR));
  at += serverLength;
  *at++ = u'\\';
  std::memcpy(at, printer, printerLength * sizeof(WCHAR));
  at[printerLength] = 0;
}

// --- Folder bodies -------------------------------------------------------------------------------

DWORD MachineWorkFolder(WCHAR* buffer, DWORD size, const PrinterFacts& facts, bool clientRule);
DWORD UserDataFolderOfFacts(WCHAR* buffer, DWORD size, const PrinterFacts& facts, bool clientRule);

// Scratch of the client-folder read, freed on every path out.
struct ClientScratch {
  WCHAR value[MAX_PATH + 1];  // one more than the value read, so the text is always terminated
  WCHAR folder[MAX_PATH + 1];
  WIN32_FIND_DATAW find;
};

// A rest of a path that could lead out of the folder it is appended to: a ".." component, a
// drive or stream colon.
bool LeavesFolder(const WCHAR* rest) {
  for (DWORD i = 0; rest[i] != 0; ++i) {
    if (rest[i] == u':') return true;
    const bool starts = i == 0 || rest[i - 1] == u'\\' || rest[i - 1] == u'/';
    const bool ends = rest[i + 1] == u'.' && (rest[i + 2] == 0 || rest[i + 2] == u'\\' || rest[i + 2] == u'/');
    if (starts && rest[i] == u'.' && ends) return true;
  }
  return false;
}

bool FolderExists(const WCHAR* folder, WIN32_FIND_DATAW* find) {
  HANDLE search = FindFirstFileW(folder, find);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

LONG ClientWorkFolder(const PrinterFacts& facts, const WCHAR* valueName, WCHAR* buffer, DWORD size) {
  auto* scratch = static_cast<ClientScratch*>(CfgAllocZeroed(sizeof(ClientScratch)));
  if (scratch == nullptr) return -1;
  LONG result = 0;
  DWORD type = 0, needed = 0;
  WCHAR* folder = scratch->folder;
  if (GetPrinterDataW(facts.printer, const_cast<LPWSTR>(valueName), &type, reinterpret_cast<BYTE*>(scratch->value),
                      MAX_PATH * sizeof(WCHAR), &needed) == ERROR_SUCCESS &&
      scratch->value[0] != 0) {
    const WCHAR* value = scratch->value;
    DWORD margin = kClientFolderMargin;
    bool addLeaf = true;
    bool built = false;
    // The value comes from the print server, another machine: it may only name a folder under
    // this machine's Windows folder or the user's own folder, never one of its own choosing.
    if (sto::StartsWithNoCase(value, u"%SYSTEMROOT%")) {
      const WCHAR* rest = value + 12;
      built = !LeavesFolder(rest) && WindowsFolder(folder, MAX_PATH) && sto::AppendWhole(folder, MAX_PATH, {rest});
    } else if (sto::StartsWithNoCase(value, u"%USERPROFILE%")) {
      // The per-user folder replaces the whole value; what follows the prefix is not used.
      if (UserDataFolderOfFacts(folder, MAX_PATH, facts, false) == 0) result = -1;
      built = result == 0;
      margin = kUserFolderMargin;
      addLeaf = false;
    }
    if (built && sto::Length(folder) + margin < MAX_PATH && (!addLeaf || FolderExists(folder, &scratch->find))) {
      const DWORD length = sto::Length(folder);
      const bool slash = length > 0 && folder[length - 1] == u'\\';
      if (addLeaf) sto::AppendWhole(folder, MAX_PATH, {slash ? u"" : u"\\", kWorkLeaf});
      // A folder that does not fit the caller's buffer is refused rather than reported unwritten.
      if (sto::CopyWhole(buffer, size, folder)) result = 1;
    }
  }
  CfgFreeIfSet(scratch);
  return result;
}

// `clientRule` false skips the print-server folder: that folder may itself stand for the per-user
// folder, whose own fallback is this machine folder.
DWORD MachineWorkFolder(WCHAR* buffer, DWORD size, const PrinterFacts& facts, bool clientRule) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  if (clientRule && IsServerPrinter(facts) &&
      ClientWorkFolder(facts, STO_CLIENT_FOLDER_VALUE, buffer, size) == 1)
    return sto::Length(buffer);
  buffer[0] = 0;
  if (StoReadDriverRegistryValue(u"_WENXDirectory", buffer, size * sizeof(WCHAR)) && buffer[0] != 0)
    return sto::Length(buffer);
  buffer[0] = 0;
  WCHAR system[MAX_PATH];
  if (!SystemFolder(system, MAX_PATH) || sto::Length(system) < 3) return 0;
  system[3] = 0;
  if (!sto::CopyWhole(buffer, size, system) || !sto::AppendWhole(buffer, size, {kWorkLeaf})) {
    buffer[0] = 0;
    return 0;
  }
  return sto::Length(buffer);
}

typedef BOOL(WINAPI* GetUserProfileDirectoryProc)(HANDLE token, LPWSTR directory, LPDWORD size);

// The profile folder from UserEnv, with the thread's token or, when the thread impersonates no
// one, the process's token.
bool ProfileFromUserEnv(WCHAR* buffer, DWORD size) {
  HMODULE library = LoadLibraryW(u"UserEnv.dll");
  if (library == nullptr) return false;
  HANDLE token = nullptr;
  if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
    token = nullptr;
    if (GetLastError() == ERROR_NO_TOKEN && !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
      token = nullptr;
  }
  bool ok = false;
  if (token != nullptr) {
    auto query = reinterpret_cast<GetUserProfileDirectoryProc>(
        reinterpret_cast<void*>(GetProcAddress(library, "GetUserProfileDirectoryW")));
    DWORD chars = size;
    ok = query != nullptr && query(token, buffer, &chars) && buffer[0] != 0;
    buffer[size - 1] = 0;
    CloseHandle(token);
  }
  FreeLibrary(library);
  return ok;
}

// `fallback` false: 0 (buffer empty) when the profile cannot be had, instead of the machine folder.
DWORD UserProfileFolder(WCHAR* buffer, DWORD size, const PrinterFacts& facts, bool clientRule, bool fallback = true) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  if (ProfileFromUserEnv(buffer, size)) return 1;
  buffer[0] = 0;
  if (!fallback) return 0;
  MachineWorkFolder(buffer, size, facts, clientRule);
  return 1;
}

DWORD UserDataFolderOfFacts(WCHAR* buffer, DWORD size, const PrinterFacts& facts, bool clientRule) {
  if (buffer == nullptr || size == 0) return 0;
  UserProfileFolder(buffer, size, facts, clientRule);
  if (buffer[0] == 0 || !sto::AppendWhole(buffer, size, {u"\\", kWorkLeaf})) {
    buffer[0] = 0;
    return 0;
  }
  return sto::Length(buffer);
}

// The folder of the context's settings INI once it is a full path, else the per-user folder.
DWORD UserDataFolderOfContext(WCHAR* buffer, DWORD size, DriverContext* context, const PRINTER_INFO_2W* info) {
  if (buffer == nullptr || size == 0) return 0;
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (work != nullptr && IsFullName(work->settingsIniPath)) {
    const LONG cut = sto::FindLast(work->settingsIniPath, u'\\');
    if (cut < 0 || DWORD(cut) >= size) {
      buffer[0] = 0;
      return 0;
    }
    std::memcpy(buffer, work->settingsIniPath, cut * sizeof(WCHAR));
    buffer[cut] = 0;
    return DWORD(cut);
  }
  return UserDataFolderOfFacts(buffer, size, ContextFacts(context, info), true);
}

const WCHAR* SettingsIniPath(DriverContext* context, const PRINTER_INFO_2W* printerInfo,
                             const DRIVER_INFO_3W* driverInfo, bool fromInfo) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  const WCHAR* name = IdentityText(context, kIdSettingsIniName);
  if (IsFullName(name)) {
    sto::CopyWhole(work->settingsIniPath, MAX_PATH, name);
    return work->settingsIniPath;
  }
  WCHAR folder[MAX_PATH] = {};
  DWORD found = 0;
  if (driverInfo == nullptr) driverInfo = work->driverInfo;
  const BOOL terminalServer = fromInfo ? CfgIsTerminalServerForDriverCached(context->printer, driverInfo)
                                       : CfgIsTerminalServerCached(context->printer);
  if (terminalServer && !(work->creationKind & kKindMachineFolder)) {
    found = fromInfo ? StoGetUserDataFolderFromInfo(folder, MAX_PATH, context, printerInfo)
                     : StoGetUserDataFolder(folder, MAX_PATH, context);
  }
  if (found == 0) {
    found = fromInfo ? StoGetMachineWorkFolderFromInfo(folder, MAX_PATH, context, printerInfo)
                     : StoGetMachineWorkFolder(folder, MAX_PATH, context);
  }
  if (found == 0 || name == nullptr) {
    work->settingsIniPath[0] = 0;
    return work->settingsIniPath;
  }
  JoinFolder(work->settingsIniPath, MAX_PATH, folder, name);
  return work->settingsIniPath;
}

// Fetches the printer's record when none is given; the caller frees `*fetched`.
const PRINTER_INFO_2W* RecordOf(HANDLE printer, const PRINTER_INFO_2W* info, void** fetched) {
  *fetched = nullptr;
  if (info != nullptr) return info;
  *fetched = CfgGetPrinterInfo(printer, 2);
  return static_cast<const PRINTER_INFO_2W*>(*fetched);
}

}  // namespace

// --- Machine work folder -------------------------------------------------------------------------

DWORD StoGetMachineWorkFolder(WCHAR* buffer, DWORD size, DriverContext* context) {
  return MachineWorkFolder(buffer, size, {context != nullptr ? context->printer : nullptr, nullptr, context}, true);
}
DWORD StoGetMachineWorkFolderFromInfo(WCHAR* buffer, DWORD size, DriverContext* context,
                                      const PRINTER_INFO_2W* info) {
  return MachineWorkFolder(buffer, size, ContextFacts(context, info), true);
}
DWORD StoGetMachineWorkFolderByHandle(WCHAR* buffer, DWORD size, HANDLE printer) {
  return MachineWorkFolder(buffer, size, {printer, nullptr, nullptr}, true);
}
DWORD StoGetMachineWorkFolderByHandleFromInfo(WCHAR* buffer, DWORD size, HANDLE printer,
                                              const PRINTER_INFO_2W* info) {
  return MachineWorkFolder(buffer, size, {printer, info, nullptr}, true);
}


const WCHAR* StoGetDriverRegistryKey() { return kDriverRegistryKey; }

DWORD StoReadDriverRegistryValue(const WCHAR* valueName, WCHAR* buffer, DWORD sizeBytes) {
  if (buffer == nullptr || sizeBytes < sizeof(WCHAR)) return 0;
  const DWORD chars = sizeBytes / sizeof(WCHAR);
  std::memset(buffer, 0, chars * sizeof(WCHAR));
  // The last character is kept for the terminator: a stored text need not carry its own.
  if (!StoReadHklmValue(kDriverRegistryKey, valueName, buffer, (chars - 1) * sizeof(WCHAR))) {
    buffer[0] = 0;
    return 0;
  }
  buffer[chars - 1] = 0;
  return 1;
}

LONG StoReadClientWorkFolder(HANDLE printer, const WCHAR* valueName, WCHAR* buffer, DWORD size) {
  return ClientWorkFolder({printer, nullptr, nullptr}, valueName, buffer, size);
}
LONG StoReadClientWorkFolderFromInfo(HANDLE printer, const WCHAR* valueName, WCHAR* buffer, DWORD size,
                                     const PRINTER_INFO_2W* info) {
  return ClientWorkFolder({printer, info, nullptr}, valueName, buffer, size);
}

// --- Per-user folders ----------------------------------------------------------------------------

DWORD StoGetUserProfileFolder(WCHAR* buffer, DWORD size, HANDLE printer) {
  return UserProfileFolder(buffer, size, {printer, nullptr, nullptr}, true);
}
DWORD StoGetUserProfileFolderFromInfo(WCHAR* buffer, DWORD size, HANDLE printer, const PRINTER_INFO_2W* info) {
  return UserProfileFolder(buffer, size, {printer, info, nullptr}, true);
}
DWORD StoGetUserProfileFolderNoFallback(WCHAR* buffer, DWORD size, HANDLE printer, const PRINTER_INFO_2W* info) {
  return UserProfileFolder(buffer, size, {printer, info, nullptr}, true, false);
}

DWORD StoGetUserDataFolder(WCHAR* buffer, DWORD size, DriverContext* context) {
  return UserDataFolderOfContext(buffer, size, context, nullptr);
}
DWORD StoGetUserDataFolderFromInfo(WCHAR* buffer, DWORD size, DriverContext* context, const PRINTER_INFO_2W* info) {
  return UserDataFolderOfContext(buffer, size, context, info);
}
DWORD StoGetUserDataFolderByHandle(WCHAR* buffer, DWORD size, HANDLE printer) {
  return UserDataFolderOfFacts(buffer, size, {printer, nullptr, nullptr}, true);
}
DWORD StoGetUserDataFolderByHandleFromInfo(WCHAR* buffer, DWORD size, HANDLE printer, const PRINTER_INFO_2W* info) {
  return UserDataFolderOfFacts(buffer, size, {printer, info, nullptr}, true);
}

// --- Settings INI and per-printer copies ---------------------------------------------------------

const WCHAR* StoGetSettingsIniPath(DriverContext* context) {
  return SettingsIniPath(context, nullptr, nullptr, false);
}

const WCHAR* StoGetSettingsIniPathFromInfo(DriverContext* context, const PRINTER_INFO_2W* printerInfo,
                                           const DRIVER_INFO_3W* driverInfo) {
  return SettingsIniPath(context, printerInfo, driverInfo, true);
}

DWORD StoGetSettingsIniPathForExport(WCHAR* buffer, DWORD kind, HANDLE printer) {
  if (buffer == nullptr) return 0;
  WCHAR folder[MAX_PATH] = {};
  const DWORD found = kind == 1 ? StoGetUserDataFolderByHandle(folder, MAX_PATH, printer)
                                : StoGetMachineWorkFolderByHandle(folder, MAX_PATH, printer);
  const WCHAR* name = CfgIdentityText(nullptr, kIdSettingsIniName);
  buffer[0] = 0;
  if (found == 0) return 0;
  return JoinFolder(buffer, MAX_PATH, folder, name)[0] != 0 ? 1 : 0;
}

DWORD StoBuildUserPresetFilePathImpl(WCHAR* buffer, const WCHAR* presetFile, DWORD size, DriverContext* context,
                                     const WCHAR* extension) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || presetFile == nullptr) return 0;
  WCHAR folder[MAX_PATH] = {};
  WCHAR name[MAX_PATH] = {};
  // Unlike the settings INI, a per-user folder that cannot be had does not fall back.
  const bool perUser = CfgIsTerminalServerForDriverCached(context->printer, work->driverInfo) &&
                       !(work->creationKind & kKindMachineFolder);
  const DWORD found = perUser ? StoGetUserDataFolderFromInfo(folder, MAX_PATH, context, work->printerInfo)
                              : StoGetMachineWorkFolderFromInfo(folder, MAX_PATH, context, work->printerInfo);
  if (found == 0 || !StoReplaceExtension(name, StoFindFileName(presetFile), extension, MAX_PATH)) return 0;
  // The name comes from an INI value: a stream, a drive or a dot name would lead out of the folder.
  if (sto::FindLast(name, u':') >= 0 || name[0] == u'.') return 0;
  return JoinFolder(buffer, size, folder, name)[0] != 0 ? 1 : 0;
}

DWORD StoBuildUserPresetFilePath(WCHAR* buffer, const WCHAR* presetFile, DWORD size, DriverContext* context) {
  return StoBuildUserPresetFilePathImpl(buffer, presetFile, size, context, u"qsr");
}

// --- Path builders -------------------------------------------------------------------------------

WCHAR* StoBuildWorkFolderPath(WCHAR* buffer, DWORD size, const WCHAR* name, DriverContext* context) {
  WCHAR folder[MAX_PATH] = {};
  StoGetMachineWorkFolder(folder, MAX_PATH, context);
  return JoinFolder(buffer, size, folder, name);
}

WCHAR* StoBuildWorkFolderPathFromInfo(WCHAR* buffer, DWORD size, const WCHAR* name, DriverContext* context,
                                      const PRINTER_INFO_2W* info) {
  WCHAR folder[MAX_PATH] = {};
  StoGetMachineWorkFolderFromInfo(folder, MAX_PATH, context, info);
  return JoinFolder(buffer, size, folder, name);
}

WCHAR* StoBuildWindowsDirPath(WCHAR* buffer, DWORD size, const WCHAR* name) {
  WCHAR folder[MAX_PATH] = {};
  WindowsFolder(folder, MAX_PATH);
  return JoinFolder(buffer, size, folder, name);
}

WCHAR* StoBuildSystemDirPath(WCHAR* buffer, DWORD size, const WCHAR* name) {
  WCHAR folder[MAX_PATH] = {};
  SystemFolder(folder, MAX_PATH);
  return JoinFolder(buffer, size, folder, name);
}

WCHAR* StoBuildDriverDirPathFromInfo(WCHAR* buffer, DWORD size, const WCHAR* name, HANDLE printer,
                                     const DRIVER_INFO_3W* info) {
  if (buffer == nullptr || name == nullptr || size == 0) return buffer;
  void* fetched = nullptr;
  if (info == nullptr) {
    fetched = CfgGetPrinterDriverInfo(printer, 3);
    info = static_cast<const DRIVER_INFO_3W*>(fetched);
  }
  WCHAR directory[MAX_PATH];
  if (DriverPathDirectory(info, directory, MAX_PATH)) {
    if (!sto::CopyWhole(buffer, size, directory) || !sto::AppendWhole(buffer, size, {name})) buffer[0] = 0;
  }
  CfgFreeIfSet(fetched);
  return buffer;
}

WCHAR* StoBuildDriverDirPath(WCHAR* buffer, DWORD size, const WCHAR* name, HANDLE printer) {
  return StoBuildDriverDirPathFromInfo(buffer, size, name, printer, nullptr);
}

WCHAR* StoBuildPathAboveSystemDir(WCHAR* buffer, DWORD size, const WCHAR* name) {
  if (buffer == nullptr || size == 0) return buffer;
  buffer[0] = 0;
  DWORD levels = 0;
  const WCHAR* rest = name;
  while (sto::StartsWithNoCase(rest, u"..\\")) rest += 3, ++levels;
  WCHAR system[MAX_PATH];
  if (levels == 0 || !SystemFolder(system, MAX_PATH)) return buffer;
  // Walk back to the levels-th backslash from the end; the directory is cut there.
  LONG cut = LONG(sto::Length(system));
  for (DWORD found = 0; found < levels;) {
    if (--cut < 0) return buffer;
    if (system[cut] == u'\\') ++found;
  }
  system[cut] = 0;
  return JoinFolder(buffer, size, system, rest);
}


WCHAR* StoJoinSystemDrive(WCHAR* buffer, DWORD size, const WCHAR* rest) {
  if (buffer == nullptr || size == 0) return buffer;
  buffer[0] = 0;
  WCHAR root[MAX_PATH];
  if (rest == nullptr || !SystemFolder(root, MAX_PATH) || sto::Length(root) < 3) return buffer;
  root[3] = 0;
  if (sto::Length(rest) + 4 > size || !sto::CopyWhole(buffer, size, root) || !sto::AppendWhole(buffer, size, {rest}))
    buffer[0] = 0;
  return buffer;
}

DWORD StoExpandSystemRootPath(WCHAR* path, DWORD size, DriverContext* /*context*/) {
  if (path == nullptr || size == 0) return 0;
  if (IsFullName(path)) return 1;
  const DWORD length = sto::Length(path);
  WCHAR rest[MAX_PATH];
  if (length < MAX_PATH && sto::StartsWithNoCase(path, u"%SYSTEMDRIVE%")) {
    sto::CopyWhole(rest, MAX_PATH, path + 13);
    StoJoinSystemDrive(path, size, rest);
  } else if (length < MAX_PATH && sto::StartsWithNoCase(path, u"%SYSTEMROOT%")) {
    sto::CopyWhole(rest, MAX_PATH, path + 12);
    StoBuildWindowsDirPath(path, size, rest);
  } else {
    return 0;
  }
  return path[0] != 0 ? 1 : 0;
}

DWORD StoGetSystemDirectory(WCHAR* buffer, DWORD size, DriverContext* /*context*/) {
  return SystemFolder(buffer, size) ? sto::Length(buffer) : 0;
}

// --- Driver directory and driver files -----------------------------------------------------------

// The hold's depth and answer live in the context's work area rather than with the hold, so that a
// look-up needs nothing but its context to find them.
StoDriverDirectoryHold::StoDriverDirectoryHold(const DriverContext* context) : work_(CfgGetWorkArea(context)) {
  if (work_ != nullptr) ++work_->keptDirectory.depth;
}

StoDriverDirectoryHold::~StoDriverDirectoryHold() {
  if (work_ == nullptr || work_->keptDirectory.depth == 0) return;
  if (--work_->keptDirectory.depth == 0) {
    work_->keptDirectory.known = 0;
    work_->keptDirectory.directory[0] = 0;
    CfgFreeIfSet(work_->heldRecord.record);
    work_->heldRecord.record = nullptr;
    work_->heldRecord.fetched = 0;
  }
}

const DRIVER_INFO_3W* StoGetHeldDriverRecord(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || work->keptDirectory.depth == 0) return nullptr;
  HeldDriverRecord& held = work->heldRecord;
  if (held.fetched == 0) {
    held.fetched = 1;
    held.record = static_cast<DRIVER_INFO_3W*>(CfgGetPrinterDriverInfo(context->printer, 3));
  }
  return held.record;
}

WCHAR* StoGetDriverDirectory(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  KeptDriverDirectory& kept = work->keptDirectory;
  if (kept.depth == 0 || work->driverInfo != nullptr)
    return DriverDirectory(context->printer, work->driverInfo, true, work->driverDirectory);
  // Callers may append to the returned buffer, so it is filled anew from the kept answer on every
  // call.
  if (kept.known == 0) {
    DriverDirectory(context->printer, StoGetHeldDriverRecord(context), true, work->driverDirectory);
    sto::CopyWhole(kept.directory, MAX_PATH, work->driverDirectory);
    kept.known = 1;
    return work->driverDirectory;
  }
  sto::CopyWhole(work->driverDirectory, MAX_PATH, kept.directory);
  return work->driverDirectory;
}

WCHAR* StoGetDriverDirectoryByHandle(HANDLE printer, WCHAR* buffer) {
  return buffer != nullptr ? DriverDirectory(printer, nullptr, true, buffer) : nullptr;
}

WCHAR* StoGetDriverDirectoryFromInfo(HANDLE printer, WCHAR* buffer, const DRIVER_INFO_3W* info) {
  return buffer != nullptr ? DriverDirectory(printer, info, true, buffer) : nullptr;
}

const WCHAR* StoGetDriverIniPath(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  const WCHAR* name = IdentityText(context, kIdDriverIniName);
  if (IsFullName(name)) {
    sto::CopyWhole(work->driverIniPath, kQueueNameChars, name);
    return work->driverIniPath;
  }
  const WCHAR* directory = StoGetDriverDirectory(context);
  if (name == nullptr || !sto::CopyWhole(work->driverIniPath, kQueueNameChars, directory) ||
      !sto::AppendWhole(work->driverIniPath, kQueueNameChars, {name}))
    work->driverIniPath[0] = 0;
  return work->driverIniPath;
}

WCHAR* StoBuildDriverFilePath(DriverContext* context, const WCHAR* fileName) {
  WCHAR* path = StoGetDriverDirectory(context);
  if (path != nullptr && path[0] != 0 && (fileName == nullptr || !sto::AppendWhole(path, MAX_PATH, {fileName})))
    path[0] = 0;
  return path;
}

// The resource library name comes from the model description, which anyone may have written: only
// a bare file name may be joined to the driver directory.
BOOL StoIsBareFileName(const WCHAR* name) {
  if (name == nullptr || name[0] == 0) return FALSE;
  bool onlyDots = true;
  for (const WCHAR* at = name; *at != 0; ++at) {
    if (*at == u'\\' || *at == u'/' || *at == u':' || *at < 0x20) return FALSE;
    if (*at != u'.') onlyDots = false;
  }
  return onlyDots ? FALSE : TRUE;
}

WCHAR* StoGetResourceDllPath(DriverContext* context) {
  WCHAR* path = StoGetDriverDirectory(context);
  if (path == nullptr) return nullptr;
  const WCHAR* name = MdlGetUiResourceDllName(context);
  const LONG dot = StoIsBareFileName(name) ? sto::FindLast(name, u'.') : -1;
  const WCHAR* code = CfgGetLanguageCode(context);
  const DWORD start = sto::Length(path);
  if (dot < 2 || sto::Length(code) < 2 || path[0] == 0 || !sto::AppendWhole(path, MAX_PATH, {name})) {
    path[0] = 0;
    return path;
  }
  path[start + dot - 2] = code[0];
  path[start + dot - 1] = code[1];
  return path;
}

DWORD StoIsJapaneseResource(DriverContext* context) {
  const WCHAR* path = StoGetResourceDllPath(context);
  const DWORD length = sto::Length(path);
  // The code sits before a three-letter extension: "...JP.dll".
  return length >= 6 && sto::FoldAscii(path[length - 6]) == u'J' && sto::FoldAscii(path[length - 5]) == u'P' ? 1 : 0;
}

// --- Queue names ---------------------------------------------------------------------------------

void StoBuildServerQueueName(HANDLE printer, WCHAR* name, DWORD size) {
  if (name == nullptr || name[0] != u'\\' || name[1] != u'\\' || !CfgIsVistaOrLater()) return;
  WCHAR server[kDsValueBytes / 2 + 1], queue[kDsValueBytes / 2 + 1];
  if (!ReadDsValue(printer, kPrinterDataDsShortServerName, server) || !ReadDsValue(printer, kPrinterDataDsPrinterName, queue)) return;
  ComposeQueueName(name, size, server, sto::Length(server), queue);
}

const WCHAR* StoGetSettingsSectionFromInfo(DriverContext* context, const PRINTER_INFO_2W* info) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  if (work->queueName[0] == 0) {
    void* fetched = nullptr;
    // Caching the record's facts fills the queue name in its rewritten form.
    CfgCachePrinterInfo(RecordOf(context->printer, info, &fetched), context);
    CfgFreeIfSet(fetched);
  }
  return work->queueName;
}

const WCHAR* StoGetSettingsSectionCached(DriverContext* context) {
  return StoGetSettingsSectionFromInfo(context, nullptr);
}

const WCHAR* StoGetPlainQueueName(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  if (work->rawPrinterName[0] == 0) {
    void* fetched = nullptr;
    CfgCachePrinterInfo(RecordOf(context->printer, nullptr, &fetched), context);
    CfgFreeIfSet(fetched);
  }
  return work->rawPrinterName;
}

WCHAR* StoRebuildClientQueueName(HANDLE printer, WCHAR* buffer, DWORD size, const PRINTER_INFO_2W* info) {
  void* fetched = nullptr;
  const PRINTER_INFO_2W* record = RecordOf(printer, info, &fetched);
  const WCHAR* name = record != nullptr ? record->pPrinterName : nullptr;
  if (name != nullptr && buffer != nullptr && CfgIsVistaOrLater() && CfgIsServerPrinterInfo(record) &&
      sto::StartsWithNoCase(name, kStoClientRenderingPrefix)) {
    // The server is what follows the first '|' up to the next backslash.
    const WCHAR* server = name + sto::Length(kStoClientRenderingPrefix);
    DWORD serverLength = 0;
    while (server[serverLength] != 0 && server[serverLength] != u'\\') ++serverLength;
    WCHAR queue[kDsValueBytes / 2 + 1];
    if (ReadDsValue(printer, kPrinterDataDsPrinterName, queue)) ComposeQueueName(buffer, size, server, serverLength, queue);
  }
  CfgFreeIfSet(fetched);
  return name != nullptr ? buffer : nullptr;
}

WCHAR* StoGetClientQueueName(HANDLE printer, WCHAR* buffer, DWORD size, const PRINTER_INFO_2W* info) {
  if (buffer == nullptr || size == 0 || info == nullptr) return buffer;
  buffer[0] = 0;
  StoRebuildClientQueueName(printer, buffer, size, info);
  if (buffer[0] == 0) sto::CopyCut(buffer, size, info->pPrinterName);
  return buffer;
}

const WCHAR* StoGetJobCodeQueueName(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  if (work->jobCodeQueueName[0] != 0) return work->jobCodeQueueName;
  if (StoRebuildClientQueueName(context->printer, work->jobCodeQueueName, kQueueNameChars, work->printerInfo) ==
      nullptr)
    return work->jobCodeQueueName;
  return work->jobCodeQueueName[0] != 0 ? work->jobCodeQueueName : StoGetPlainQueueName(context);
}

// --- Model and language --------------------------------------------------------------------------

const WCHAR* StoGetModelName(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  if (work->modelKey[0] == 0) {
    void* fetched = nullptr;
    const PRINTER_INFO_2W* record = RecordOf(context->printer, work->printerInfo, &fetched);
    if (record != nullptr) sto::CopyCut(work->modelKey, kModelKeyChars, record->pDriverName);
    CfgFreeIfSet(fetched);
  }
  if (work->modelKey[0] == 0) sto::CopyCut(work->modelKey, kModelKeyChars, IdentityText(context, kIdRegionCode));
  return work->modelKey;
}


const WCHAR* StoSetLanguageSectionFromResource(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  const WCHAR* code = CfgGetResourceLanguageCode(context);
  if (work == nullptr) return code;
  sto::CopyCut(work->languageCode, kLanguageCodeChars, code);
  return work->languageCode;
}
