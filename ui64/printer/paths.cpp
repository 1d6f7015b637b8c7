// Names and paths of one printer as the printer interface sees them: settings section and queue
// names, the settings, driver and setup INI paths, the driver directory, the help file and the
// common bitmap library. Most are the settings library's store functions under the interface's
// names; the rest are built here.
#include <cstring>

#include "base/context.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/ini_keys.h"
#include "model/model_query.h"
#include "printer/path_text-private.h"
#include "printer/language.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/presets.h"
#include "store/printer_data.h"

namespace {

constexpr WCHAR kBatchIniName[] = u"WENX.ini";
constexpr WCHAR kClientRenderingPrefix[] = u"\\\\CSR|";
constexpr DWORD kClientRenderingPrefixChars = 6;


bool StartsWithNoCase(const WCHAR* text, const WCHAR* prefix) {
  for (DWORD i = 0; prefix[i] != 0; ++i)
    if (text[i] == 0 || inst::Fold(text[i]) != inst::Fold(prefix[i])) return false;
  return true;
}

// A client-side-rendering name whose server part has no '\' after it: there is no queue name to
// rebuild, so the name is left as it is.
bool IsClientNameWithoutQueue(const WCHAR* name) {
  if (!StartsWithNoCase(name, kClientRenderingPrefix)) return false;
  for (const WCHAR* at = name + kClientRenderingPrefixChars; *at != 0; ++at)
    if (*at == u'\\') return false;
  return true;
}

// The record's printer name into `buffer` when it is shorter than `size`, then a server name
// rewritten from the printer's "DsSpooler" data.
void CopyServerQueueName(HANDLE printer, WCHAR* buffer, DWORD size, const PRINTER_INFO_2W* info) {
  if (info == nullptr || info->pPrinterName == nullptr) return;
  if (inst::Length(info->pPrinterName) < size) inst::CopyWhole(buffer, size, info->pPrinterName);
  StoBuildServerQueueName(printer, buffer, size);
}

// The folder for `mode`, '\' and the settings INI name into `buffer`; a name with a drive as it
// stands.
DWORD SettingsIniInFolder(WCHAR* buffer, DWORD size, DWORD mode, HANDLE printer, const PRINTER_INFO_2W* info,
                          bool fromInfo) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  const WCHAR* name = CfgIdentityText(nullptr, kIdSettingsIniName);
  if (name == nullptr) return 0;
  if (inst::HasDrive(name)) return inst::CopyWhole(buffer, size, name) ? 1 : 0;
  WCHAR folder[MAX_PATH] = {};
  DWORD found = 0;
  if (mode == 1)
    found = fromInfo ? StoGetUserDataFolderByHandleFromInfo(folder, MAX_PATH, printer, info)
                     : StoGetUserDataFolderByHandle(folder, MAX_PATH, printer);
  else
    found = fromInfo ? StoGetMachineWorkFolderByHandleFromInfo(folder, MAX_PATH, printer, info)
                     : StoGetMachineWorkFolderByHandle(folder, MAX_PATH, printer);
  if (found == 0 || !inst::CopyWhole(buffer, size, folder) || !inst::AppendWhole(buffer, size, u"\\") ||
      !inst::AppendWhole(buffer, size, name)) {
    buffer[0] = 0;
    return 0;
  }
  return 1;
}

// A driver directory (with its trailing '\') and a name into `buffer`; empty when it does not fit.
bool JoinDriverFile(WCHAR* buffer, DWORD size, const WCHAR* directory, const WCHAR* name) {
  if (directory == nullptr || directory[0] == 0 || !inst::CopyWhole(buffer, size, directory) ||
      !inst::AppendWhole(buffer, size, name)) {
    buffer[0] = 0;
    return false;
  }
  return true;
}

// The driver directory joined to a relative `path`, in place; unchanged when there is none.
template <typename Build>
WCHAR* MakeAbsolute(WCHAR* path, DWORD size, Build build) {
  if (path == nullptr || size == 0 || path[0] == 0 || inst::HasDrive(path)) return path;
  WCHAR joined[MAX_PATH] = {};
  build(joined);
  if (joined[0] != 0 && inst::Length(joined) < size) inst::CopyWhole(path, size, joined);
  return path;
}

}  // namespace

// --- Section and queue names ------------------------------------------------------------------------


const WCHAR* PrnGetPrinterSectionName(HANDLE /*printer*/, DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return StoGetSettingsSectionFromInfo(context, work != nullptr ? work->printerInfo : nullptr);
}

WCHAR* PrnGetSettingsQueueName(HANDLE printer, WCHAR* buffer, DWORD size, const PRINTER_INFO_2W* info) {
  if (buffer == nullptr) return nullptr;
  void* fetched = nullptr;
  if (info == nullptr) {
    fetched = CfgGetPrinterInfo(printer, 2);
    info = static_cast<const PRINTER_INFO_2W*>(fetched);
  }
  WCHAR* result = nullptr;
  if (info != nullptr && info->pPrinterName != nullptr)
    result = IsClientNameWithoutQueue(info->pPrinterName) ? buffer : StoRebuildClientQueueName(printer, buffer, size, info);
  CfgFreeIfSet(fetched);
  return result;
}

WCHAR* PrnGetPrinterQueueName(HANDLE printer, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr) return nullptr;
  void* info = CfgGetPrinterInfo(printer, 2);
  CopyServerQueueName(printer, buffer, size, static_cast<const PRINTER_INFO_2W*>(info));
  CfgFreeIfSet(info);
  return buffer;
}

DWORD PrnCopyQueueNameFromInfo(HANDLE printer, WCHAR* buffer, DWORD size, const PRINTER_INFO_2W* info) {
  if (buffer == nullptr || size == 0 || info == nullptr || info->pPrinterName == nullptr) return 0;
  CopyServerQueueName(printer, buffer, size, info);
  return buffer[0] != 0 ? 1 : 0;
}

DWORD PrnGetPrinterDriverName(HANDLE printer, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  // Whatever the caller's buffer held is no driver name.
  buffer[0] = 0;
  void* fetched = CfgGetPrinterInfo(printer, 2);
  const auto* info = static_cast<const PRINTER_INFO_2W*>(fetched);
  if (info != nullptr && info->pDriverName != nullptr) inst::CopyWhole(buffer, size, info->pDriverName);
  CfgFreeIfSet(fetched);
  if (buffer[0] == 0) inst::CopyWhole(buffer, size, CfgIdentityText(nullptr, kIdRegionCode));
  return buffer[0] != 0 ? 1 : 0;
}

DWORD PrnStoreLanguageCode(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  // Mode 1 (the installer's own contexts) reads the driver's help file; the others read the help
  // file name the printer data holds, as the resource library's language does.
  WCHAR code[kLanguageCodeChars] = {};
  if (work->creationMode == 1) PrnGetLanguageCodeFromHelpFile(context, code, kLanguageCodeChars);
  else inst::CopyWhole(code, kLanguageCodeChars, CfgGetResourceLanguageCode(context));
  inst::CopyWhole(work->languageCode, kLanguageCodeChars, code);
  return 1;
}

// --- Settings, driver and setup files ---------------------------------------------------------------



DWORD PrnGetSettingsIniPathInFolder(WCHAR* buffer, DWORD size, DWORD mode, HANDLE printer) {
  return SettingsIniInFolder(buffer, size, mode, printer, nullptr, false);
}

DWORD PrnGetSettingsIniPathByMode(WCHAR* buffer, DWORD size, DWORD mode, HANDLE printer, const PRINTER_INFO_2W* info) {
  return SettingsIniInFolder(buffer, size, mode, printer, info, true);
}

const WCHAR* PrnGetDriverIniPathFromInfo(DriverContext* context, const DRIVER_INFO_3W* info) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  if (info == nullptr) return StoGetDriverIniPath(context);
  const WCHAR* name = CfgIdentityText(context, kIdDriverIniName);
  if (inst::HasDrive(name)) {
    inst::CopyWhole(work->driverIniPath, kQueueNameChars, name);
    return work->driverIniPath;
  }
  WCHAR directory[MAX_PATH] = {};
  StoGetDriverDirectoryFromInfo(context->printer, directory, info);
  JoinDriverFile(work->driverIniPath, kQueueNameChars, directory, name);
  return work->driverIniPath;
}

DWORD PrnGetDriverIniPathByPrinter(HANDLE printer, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  const WCHAR* name = CfgIdentityText(nullptr, kIdDriverIniName);
  if (inst::HasDrive(name)) return inst::CopyWhole(buffer, size, name) ? 1 : 0;
  WCHAR directory[MAX_PATH] = {};
  StoGetDriverDirectoryByHandle(printer, directory);
  return JoinDriverFile(buffer, size, directory, name) ? 1 : 0;
}

WCHAR* PrnGetDriverDirectory(DriverContext* context, const DRIVER_INFO_3W* info) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return nullptr;
  if (info == nullptr) return StoGetDriverDirectory(context);
  return StoGetDriverDirectoryFromInfo(context->printer, work->driverDirectory, info);
}

const WCHAR* PrnGetSetupIniPath(DriverContext* context) {
  return StoBuildDriverFilePath(context, CfgIdentityText(context, kIdInstallerIniName));
}

WCHAR* PrnBuildDriverFilePathByPrinter(HANDLE printer, WCHAR* buffer, const WCHAR* fileName) {
  return StoBuildDriverDirPath(buffer, MAX_PATH, fileName, printer);
}

WCHAR* PrnMakePathAbsolute(WCHAR* path, DWORD size, DriverContext* context) {
  if (context == nullptr) return path;
  return MakeAbsolute(path, size, [&](WCHAR* joined) { StoBuildDriverDirPath(joined, MAX_PATH, path, context->printer); });
}

WCHAR* PrnMakePathAbsoluteFromInfo(WCHAR* path, DWORD size, DriverContext* context, const DRIVER_INFO_3W* info) {
  if (context == nullptr) return path;
  return MakeAbsolute(path, size, [&](WCHAR* joined) {
    StoBuildDriverDirPathFromInfo(joined, MAX_PATH, path, context->printer, info);
  });
}

BOOL PrnExpandPathPrefix(WCHAR* path, DWORD size, DriverContext* context) {
  return StoExpandPathPrefix(path, size, 0, context);
}


WCHAR* PrnGetCommonResourceDllPath(DriverContext* context) {
  WCHAR* path = StoGetDriverDirectory(context);
  if (path == nullptr) return nullptr;
  const WCHAR* name = MdlGetUiResourceDllName(context);
  const DWORD length = inst::Length(name);
  // The rule renames the file part only ("...C4XX.DLL" for "...C424.DLL"): a name that cannot
  // carry it is no library of ours.
  constexpr DWORD kShortest = 8;
  const bool shaped = length >= kShortest && name[length - 4] == u'.';
  const DWORD start = inst::Length(path);
  if (!StoIsBareFileName(name) || !shaped || path[0] == 0 || start + length + 1 > MAX_PATH) {
    path[0] = 0;
    return path;
  }
  std::memcpy(path + start, name, (length + 1) * sizeof(WCHAR));
  const DWORD end = start + length;
  path[end - 8] = u'C';
  path[end - 6] = u'X';
  path[end - 5] = u'X';
  return path;
}

WCHAR* PrnGetHelpFilePath(DriverContext* context) {
  if (CfgGetWorkArea(context) == nullptr) return nullptr;
  WCHAR name[MAX_PATH] = {};
  if (StoGetHelpFileName(name, sizeof(name), context) && StoIsBareFileName(name))
    return StoBuildDriverFilePath(context, name);
  // Without the printer's own help file name, the help file sits beside the language library.
  WCHAR* path = StoGetResourceDllPath(context);
  if (path == nullptr) return nullptr;
  const DWORD length = inst::Length(path);
  if (length < 5 || path[length - 4] != u'.') {
    path[0] = 0;
    return path;
  }
  std::memcpy(path + length - 3, u"hlp", 3 * sizeof(WCHAR));
  return path;
}

const WCHAR* PrnGetBatchIniName() { return kBatchIniName; }
const WCHAR* PrnGetBatchDoneKeyName() { return kIniKeyBatchInstallDone; }
