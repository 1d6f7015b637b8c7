// Folders of the printer interface: the Windows directory, the user's profile and LocalLow
// folders, and the machine work folder: created, hidden and secured, and the default one removed
// once the printer uses another.
#include <shlobj.h>

#include <cstring>

#include "core/driver_context.h"
#include "printer/path_text-private.h"
#include "printer/work_paths.h"
#include "store/paths.h"

namespace {

typedef HRESULT(WINAPI* KnownFolderPathProc)(REFKNOWNFOLDERID id, DWORD flags, HANDLE token, LPWSTR* path);
typedef void(WINAPI* TaskMemFreeProc)(LPVOID block);

bool IsFolder(const WCHAR* path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

DWORD PrnGetWindowsDirectory(WCHAR* buffer, DWORD size) {
  if (buffer != nullptr && size != 0) {
    const UINT n = GetSystemWindowsDirectoryW(buffer, size);
    if (n == 0 || n >= size) buffer[0] = 0;
  }
  return 1;
}


DWORD PrnGetLocalAppDataLowFolder(WCHAR* buffer, DWORD size) {
  if (buffer == nullptr) return 0;
  HMODULE shell = LoadLibraryW(u"shell32.dll");
  HMODULE ole = LoadLibraryW(u"ole32.dll");
  DWORD result = 0;
  auto query = shell != nullptr ? reinterpret_cast<KnownFolderPathProc>(
                                      reinterpret_cast<void*>(GetProcAddress(shell, "SHGetKnownFolderPath")))
                                : nullptr;
  auto release = ole != nullptr ? reinterpret_cast<TaskMemFreeProc>(
                                      reinterpret_cast<void*>(GetProcAddress(ole, "CoTaskMemFree")))
                                : nullptr;
  if (query != nullptr && release != nullptr) {
    LPWSTR path = nullptr;
    if (query(FOLDERID_LocalAppDataLow, 0, nullptr, &path) == S_OK && path != nullptr && inst::Length(path) < size) {
      inst::CopyWhole(buffer, size, path);
      result = 1;
    }
    // Freed even after a failure: the shell may hand a block either way.
    release(path);
  }
  if (ole != nullptr) FreeLibrary(ole);
  if (shell != nullptr) FreeLibrary(shell);
  return result;
}

BOOL PrnCreateFolder(const WCHAR* path) {
  if (path == nullptr) return FALSE;
  return CreateDirectoryW(path, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS ? TRUE : FALSE;
}

DWORD PrnCreateWorkFolder(HANDLE printer) {
  WCHAR folder[MAX_PATH] = {};
  if (StoGetMachineWorkFolderByHandle(folder, MAX_PATH, printer) == 0) return 0;
  // A folder the driver may secure is made with its list from the start, so that it is never open
  // in between; another (the user's own) takes what its parent passes on.
  if (!PrnIsDriveFolderPath(folder)) return 0;
  const bool existed = IsFolder(folder);
  // Whether a folder made here may be secured: never the user's own.
  const BOOL machineFolder = PrnMayChangeWorkFolder(folder, TRUE, printer);
  BOOL created = FALSE;
  if (!existed) {
    PSECURITY_DESCRIPTOR list = machineFolder ? PrnBuildAccessDescriptor(kInstMachineList) : nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), list, FALSE};
    created = CreateDirectoryW(folder, list != nullptr ? &attributes : nullptr);
    PrnFreeAccessDescriptor(list);
  }
  if (!created && !IsFolder(folder)) return 0;
  if (PrnMayChangeWorkFolder(folder, created, printer)) {
    SetFileAttributesW(folder, FILE_ATTRIBUTE_HIDDEN);
    PrnSetAdministratorsOwner(folder, 1);
    PrnSetWorkFolderAccess(folder, 1);
  }
  return 1;
}

DWORD PrnCreateWorkFolderForContext(DriverContext* context) {
  return context != nullptr ? PrnCreateWorkFolder(context->printer) : 0;
}

DWORD PrnGetDefaultWorkFolderPath(WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = 0;
  WCHAR system[MAX_PATH];
  const UINT n = GetSystemDirectoryW(system, MAX_PATH);
  if (n < 3 || n >= MAX_PATH) return 0;
  system[3] = 0;
  if (!inst::CopyWhole(buffer, size, system) || !inst::AppendWhole(buffer, size, STO_WORK_FOLDER_LEAF)) {
    buffer[0] = 0;
    return 0;
  }
  return inst::Length(buffer);
}

DWORD PrnRemoveDefaultWorkFolder(HANDLE printer) {
  WCHAR defaultFolder[MAX_PATH];
  WCHAR live[MAX_PATH] = {};
  if (PrnGetDefaultWorkFolderPath(defaultFolder, MAX_PATH) == 0) return 0;
  // Only a default folder the printer no longer uses goes: removing the live one would wipe every
  // user's settings, and a folder named by printer data or the registry is never this one.
  if (StoGetMachineWorkFolderByHandle(live, MAX_PATH, printer) == 0 || inst::IsAtOrBelow(live, defaultFolder)) return 0;
  if (!PrnDeleteFolderContents(defaultFolder)) return 0;
  return RemoveDirectoryW(defaultFolder) ? 1 : 0;
}

BOOL PrnDeleteFolderContents(const WCHAR* folder) {
  const auto remove = [](const WCHAR* path, const WIN32_FIND_DATAW& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A link is removed itself; what it points to is not emptied.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) PrnDeleteFolderContents(path);
      RemoveDirectoryW(path);
    } else {
      DeleteFileW(path);
    }
  };
  return inst::ForEachEntry(folder, remove) ? TRUE : FALSE;
}
