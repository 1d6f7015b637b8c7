// Clean-up of client-side rendering queues: settings-file sections and job-code registry values.
#include "install/client_queues.h"

#include <cstring>
#include <memory>
#include <new>

#include "base/entry_guards.h"
#include "core/context_services.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "install/batch_install.h"
#include "install/corrections.h"
#include "printer/path_text-private.h"
#include "db/ini_keys.h"
#include "store/paths.h"

namespace {

constexpr WCHAR kTempSuffix[] = u".csr.tmp";
// A "DsSpooler" value is read into 260 bytes.
constexpr DWORD kDsValueBytes = 260;

// The prefix as bytes: registry names and INI text are compared on their ANSI form, and the prefix
// is plain ASCII.
struct AnsiPrefix {
  char bytes[kStoClientRenderingPrefixChars];
  constexpr AnsiPrefix() : bytes{} {
    for (DWORD i = 0; i < kStoClientRenderingPrefixChars; ++i) bytes[i] = static_cast<char>(kStoClientRenderingPrefix[i]);
  }
};
constexpr AnsiPrefix kPrefix;

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool StartsClientSection(const char* in, size_t at, size_t length) {
  return in[at] == '[' && length - at > kStoClientRenderingPrefixChars &&
         std::memcmp(in + at + 1, kPrefix.bytes, kStoClientRenderingPrefixChars) == 0;
}

// The job-code keys: every value under them is named after a printer queue.
struct JobCodeKey {
  bool user;  // under HKEY_CURRENT_USER, else HKEY_LOCAL_MACHINE
  const WCHAR* path;
};
constexpr JobCodeKey kJobCodeKeys[] = {
    {true, u"SOFTWARE\\TAVEN\\JOBCODE\\JCBillingCode"},
    {true, u"SOFTWARE\\TAVEN\\JOBCODE\\JCDocBoxPassword"},
    {true, u"SOFTWARE\\TAVEN\\JOBCODE\\JCInfo1"},
    {true, u"SOFTWARE\\TAVEN\\JOBCODE\\JCJobID"},
    {true, u"SOFTWARE\\TAVEN\\JOBCODE\\JCOwnerID"},
    {true, u"SOFTWARE\\TAVEN\\JOBCODE\\JCPrintPassword"},
    {true, u"SOFTWARE\\TAVEN\\JOBCODE\\JCUserID"},
    {true, u"SOFTWARE\\TAVEN\\JOBCODE\\JCUserName"},
    {false, u"SOFTWARE\\TAVEN\\JOBCODE\\JCDriverLanguage"},
    {false, u"SOFTWARE\\TAVEN\\JOBCODE\\JCDriverPDL"},
    {false, u"SOFTWARE\\TAVEN\\JOBCODE\\JCDriverVersion"},
};

// What each clean-up type removes.
struct PurgeSteps {
  BYTE settingsModes;  // 0 none, 1 machine settings INI, 2 machine and user
  bool firstRunIni;
  bool batchIni;
  bool machineJobCodes;
  bool userJobCodes;
  bool printerValuesOnly;
};
constexpr PurgeSteps kPurgeSteps[] = {
    /* 0 INITIALIZE */ {1, true, true, true, false, false},
    /* 1 ADD_CONNECTION */ {2, false, false, true, true, false},
    /* 2 DrvUpgradePrinter */ {2, true, true, true, true, false},
    /* 3 DrvConvertDevMode without "DsSpooler" name */ {2, true, true, true, true, false},
    /* 4 an export's exit, locked */ {2, true, true, true, true, false},
    /* 5 this printer's job-code values */ {0, false, false, false, false, true},
};

DWORD PurgeJobCodeValues(bool user) {
  const HKEY root = user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  for (const JobCodeKey& key : kJobCodeKeys)
    if (key.user == user && !InstDeleteClientQueueValues(key.path, root)) break;
  return 0;
}

DWORD DeletePrinterJobCodeValues(bool user, const WCHAR* printerName) {
  if (printerName == nullptr) return 0;
  const HKEY root = user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  for (const JobCodeKey& key : kJobCodeKeys)
    if (key.user == user) InstDeleteRegistryValue(key.path, root, printerName);
  return 1;
}

// Reads the whole file (no sharing); false when it cannot be read or exceeds the cap.
bool ReadWholeFile(const WCHAR* path, std::unique_ptr<char[]>* data, DWORD* length) {
  HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= kInstClientQueueFileCapBytes;
  if (ok) {
    data->reset(new (std::nothrow) char[size + 1]);
    DWORD read = 0;
    ok = *data != nullptr && ReadFile(file, data->get(), size, &read, nullptr) && read == size;
    *length = read;
  }
  CloseHandle(file);
  return ok;
}

// The owner and access list of `path` in a block the caller frees; null when they cannot be read.
PSECURITY_DESCRIPTOR ReadOwnerAndList(const WCHAR* path) {
  constexpr SECURITY_INFORMATION kParts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD needed = 0;
  GetFileSecurityW(path, kParts, nullptr, 0, &needed);
  if (needed == 0) return nullptr;
  PSECURITY_DESCRIPTOR descriptor = CfgAllocZeroed(needed);
  if (descriptor != nullptr && !GetFileSecurityW(path, kParts, descriptor, needed, &needed)) {
    CfgFreeIfSet(descriptor);
    descriptor = nullptr;
  }
  return descriptor;
}

// Gives `path` the owner and the access list that `descriptor` holds; a part it lacks (a file never
// given a list) is left as the folder passed it on. False when a part could not be set.
bool TakeOwnerAndList(const WCHAR* path, PSECURITY_DESCRIPTOR descriptor) {
  SECURITY_INFORMATION parts = 0;
  PSID owner = nullptr;
  BOOL defaulted = FALSE, present = FALSE;
  PACL list = nullptr;
  if (GetSecurityDescriptorOwner(descriptor, &owner, &defaulted) && owner != nullptr)
    parts |= OWNER_SECURITY_INFORMATION;
  if (GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted) && present && list != nullptr)
    parts |= DACL_SECURITY_INFORMATION;
  return parts == 0 || SetFileSecurityW(path, parts, descriptor) != FALSE;
}

// True when the caller may replace `path`: replacing removes the original, which takes the right to
// delete it.
bool MayReplace(const WCHAR* path) {
  HANDLE file = CreateFileW(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Writes `data` to a temporary file beside `path` and moves it over `path`; the original stays
// as it was when any step fails. The file is shared by every user of the machine: the new one takes
// the original's owner and access list, not what its folder would pass on, and a caller who may not
// replace the original writes nothing.
bool ReplaceFile(const WCHAR* path, const char* data, DWORD length) {
  WCHAR temp[MAX_PATH + 16];
  if (!inst::CopyWhole(temp, MAX_PATH + 16, path) || !inst::AppendWhole(temp, MAX_PATH + 16, kTempSuffix)) return false;
  if (!MayReplace(path)) return false;
  PSECURITY_DESCRIPTOR original = ReadOwnerAndList(path);
  if (original == nullptr) return false;
  HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = file != INVALID_HANDLE_VALUE;
  if (ok) {
    DWORD written = 0;
    ok = WriteFile(file, data, length, &written, nullptr) && written == length;
    ok = CloseHandle(file) && ok;
    if (ok) ok = TakeOwnerAndList(temp, original);
    if (ok) ok = MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING) != FALSE;
    if (!ok) DeleteFileW(temp);
  }
  CfgFreeIfSet(original);
  return ok;
}

// The printer's record: the given one, else a fresh query that *fetched owns.
const PRINTER_INFO_2W* RecordOf(HANDLE printer, const PRINTER_INFO_2W* info2, void** fetched) {
  *fetched = nullptr;
  if (info2 != nullptr) return info2;
  if (printer == nullptr) return nullptr;
  *fetched = CfgGetPrinterInfo(printer, 2);
  return static_cast<const PRINTER_INFO_2W*>(*fetched);
}

}  // namespace

// --- Settings files -------------------------------------------------------------------------------

size_t InstScanClientQueueSections(const char* in, size_t length, char* out) {
  size_t read = 0;
  size_t write = 0;
  while (read < length) {
    const unsigned char c = static_cast<unsigned char>(in[read]);
    if (IsLeadByte(c)) {
      // A lead byte and its trail byte go together; a lead byte at the very end goes alone.
      out[write++] = in[read++];
      if (read < length) out[write++] = in[read++];
    } else if (StartsClientSection(in, read, length)) {
      ++read;
      while (read < length && in[read] != '[') read += IsLeadByte(static_cast<unsigned char>(in[read])) ? 2 : 1;
      if (read > length) read = length;
    } else {
      out[write++] = in[read++];
    }
  }
  return write;
}

DWORD InstRemoveClientQueueSectionsFromFile(const WCHAR* path) {
  if (path == nullptr) return 0;
  std::unique_ptr<char[]> data;
  DWORD length = 0;
  if (!ReadWholeFile(path, &data, &length)) return 0;
  const size_t kept = InstScanClientQueueSections(data.get(), length, data.get());
  data[kept] = 0;
  if (kept == length) return 1;
  return ReplaceFile(path, data.get(), static_cast<DWORD>(kept)) ? 1 : 0;
}

DWORD InstPurgeFirstRunIniSections(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD which) {
  WCHAR path[MAX_PATH] = {};
  if (which == 1) {
    if (!InstGetBatchIniPathInto(path)) return 1;
  } else {
    if (StoGetMachineWorkFolderByHandleFromInfo(path, MAX_PATH, printer, info2) == 0) return 1;
    const DWORD n = inst::Length(path);
    if (n > 0 && path[n - 1] != u'\\' && !inst::AppendWhole(path, MAX_PATH, u"\\")) return 1;
    if (!inst::AppendWhole(path, MAX_PATH, kIniFirstRunFile)) return 1;
  }
  InstRemoveClientQueueSectionsFromFile(path);
  return 0;
}

// --- Job-code registry values ---------------------------------------------------------------------

DWORD InstDeleteClientQueueValues(const WCHAR* keyPath, HKEY root) {
  // Enumerating and deleting values needs no more than these rights.
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, keyPath, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS) return 0;
  DWORD longest = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr,
                       nullptr) != ERROR_SUCCESS) {
    RegCloseKey(key);
    return 0;
  }
  std::unique_ptr<WCHAR[]> name(new (std::nothrow) WCHAR[longest + 1]);
  const LONG ansiBytes = static_cast<LONG>(longest * 2 + 1);
  std::unique_ptr<char[]> ansi(new (std::nothrow) char[ansiBytes]);
  if (name == nullptr || ansi == nullptr) {
    RegCloseKey(key);
    return 0;
  }
  // Deleting shifts the indexes, so every deletion starts a new pass from the first value.
  for (bool deleted = true; deleted;) {
    deleted = false;
    for (DWORD index = 0;; ++index) {
      DWORD chars = longest + 1;
      if (RegEnumValueW(key, index, name.get(), &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      CfgWideToAnsi(ansi.get(), name.get(), ansiBytes);
      if (std::strncmp(ansi.get(), kPrefix.bytes, kStoClientRenderingPrefixChars) != 0) continue;
      deleted = RegDeleteValueW(key, name.get()) == ERROR_SUCCESS;
      break;
    }
  }
  RegCloseKey(key);
  return 1;
}

DWORD InstPurgeUserJobCodeValues() { return PurgeJobCodeValues(true); }
DWORD InstPurgeMachineJobCodeValues() { return PurgeJobCodeValues(false); }

DWORD InstDeletePrinterUserJobCodeValues(const WCHAR* printerName) {
  return DeletePrinterJobCodeValues(true, printerName);
}

DWORD InstDeletePrinterMachineJobCodeValues(const WCHAR* printerName) {
  return DeletePrinterJobCodeValues(false, printerName);
}

DWORD InstDeleteRegistryValue(const WCHAR* keyPath, HKEY root, const WCHAR* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, keyPath, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return 0;
  const bool deleted = RegDeleteValueW(key, valueName) == ERROR_SUCCESS;
  RegCloseKey(key);
  return deleted ? 1 : 0;
}

// --- Clean-up types -------------------------------------------------------------------------------

DWORD InstPurgeClientQueueData(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD markFlag, DWORD type) {
  if (type >= sizeof(kPurgeSteps) / sizeof(kPurgeSteps[0])) return 1;
  void* fetched = nullptr;
  const PRINTER_INFO_2W* record = RecordOf(printer, info2, &fetched);
  if (record == nullptr) return 1;
  const PurgeSteps& steps = kPurgeSteps[type];
  if (steps.printerValuesOnly) {
    InstDeletePrinterUserJobCodeValues(record->pPrinterName);
    InstDeletePrinterMachineJobCodeValues(record->pPrinterName);
  } else {
    if (steps.settingsModes >= 1) InstPurgeClientQueueSections(printer, record, 0, markFlag);
    if (steps.settingsModes >= 2) InstPurgeClientQueueSections(printer, record, 1, markFlag);
    if (steps.firstRunIni) InstPurgeFirstRunIniSections(printer, record, 0);
    if (steps.batchIni) InstPurgeFirstRunIniSections(printer, record, 1);
    if (steps.machineJobCodes) InstPurgeMachineJobCodeValues();
    if (steps.userJobCodes) InstPurgeUserJobCodeValues();
  }
  CfgFreeIfSet(fetched);
  return 0;
}

DWORD InstPurgeClientQueueDataLocked(HANDLE printer, const PRINTER_INFO_2W* info2) {
  if (!CfgLockSettingsMutex(nullptr)) return 1;
  const DWORD result = InstPurgeClientQueueData(printer, info2, 0, 4);
  CfgUnlockSettingsMutex(nullptr);
  return result;
}

void InstPurgeClientQueueLocked(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD type) {
  if (!CfgIsVistaOrLater()) return;
  BaseSettingsMutexLock lock;
  if (lock.held()) InstPurgeClientQueueData(printer, info2, 0, type);
}

DWORD InstPurgeQueueJobCodeValues(HANDLE printer, const PRINTER_INFO_2W* info2) {
  return InstPurgeClientQueueData(printer, info2, 0, 5);
}

BOOL InstLacksDsSpoolerName(HANDLE printer) {
  if (!CfgIsVistaOrLater()) return FALSE;
  BYTE value[kDsValueBytes];
  DWORD type = 0, needed = 0;
  return GetPrinterDataExW(printer, kPrinterDataDsSpooler, kPrinterDataDsPrinterName, &type, value, sizeof(value), &needed) !=
         ERROR_SUCCESS;
}

BOOL InstIsClientRenderingQueue(HANDLE printer, const PRINTER_INFO_2W* info2) {
  if (!CfgIsVistaOrLater()) return FALSE;
  void* fetched = nullptr;
  const PRINTER_INFO_2W* record = RecordOf(printer, info2, &fetched);
  bool client = false;
  if (record != nullptr && record->pPrinterName != nullptr) {
    client = true;
    for (DWORD i = 0; client && i < kStoClientRenderingPrefixChars; ++i)
      client = inst::Fold(record->pPrinterName[i]) == inst::Fold(kStoClientRenderingPrefix[i]);
  }
  CfgFreeIfSet(fetched);
  return client ? TRUE : FALSE;
}
