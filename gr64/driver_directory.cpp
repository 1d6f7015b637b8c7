// Driver directory and PATH. Output filters and the output library are loaded by bare name from
// the driver directory, so the directory must be on the process's search path.
#include "driver_directory.h"

#include <winspool.h>

#include <string_view>

#include "pdev.h"
#include "text/wide_text.h"

namespace {

constexpr DWORD kPathStackChars = 4096;

// Appends `directory` to PATH unless it already occurs in it anywhere. `pathText` holds PATH
// (may be empty) with room for ";" + directory + terminator.
BOOL AppendToPath(WCHAR* pathText, DWORD pathLength, DWORD room, std::u16string_view directory) {
  if (std::u16string_view(pathText, pathLength).find(directory) != std::u16string_view::npos) return TRUE;
  if (pathLength + 1 + directory.size() + 1 > room) return FALSE;
  pathText[pathLength] = u';';
  directory.copy(pathText + pathLength + 1, directory.size());
  pathText[pathLength + 1 + directory.size()] = 0;
  return SetEnvironmentVariableW(u"PATH", pathText);
}

// Makes sure the process's PATH holds `directory`.
void EnsureOnPath(Pdev* pdev, std::u16string_view directory) {
  WCHAR stackPath[kPathStackChars];
  SetLastError(ERROR_SUCCESS);
  DWORD length = GetEnvironmentVariableW(u"PATH", stackPath, kPathStackChars);
  if (length == 0) stackPath[0] = 0;  // absent or empty: counts as empty
  if (length < kPathStackChars && length + directory.size() + 2 <= kPathStackChars) {
    AppendToPath(stackPath, length, kPathStackChars, directory);
    return;
  }
  // PATH, or PATH with the directory, needs a bigger buffer. When PATH did not fit, `length` is
  // the size it needs, terminator included; reading again tells its true length.
  const SIZE_T room = SIZE_T(length) + directory.size() + 2;
  auto* bigPath = static_cast<WCHAR*>(GrPoolAlloc(pdev->pool, room * sizeof(WCHAR)));
  if (bigPath == nullptr) return;
  const DWORD again = GetEnvironmentVariableW(u"PATH", bigPath, DWORD(room));
  if (again < room) AppendToPath(bigPath, again, DWORD(room), directory);
  GrPoolFree(pdev->pool, bigPath);
}

}  // namespace

DWORD GrPrepareDriverDirectory(Pdev* pdev, HANDLE printer, WCHAR* buffer, DWORD capacity, BOOL withFile) {
  if (buffer == nullptr || capacity == 0) return 0;
  buffer[0] = 0;
  if (pdev == nullptr) return 0;
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  if (needed < sizeof(DRIVER_INFO_2W)) return 0;
  auto* info = static_cast<DRIVER_INFO_2W*>(GrPoolAlloc(pdev->pool, needed));
  if (info == nullptr) return 0;
  DWORD length = 0;
  bool ok = GetPrinterDriverW(printer, nullptr, 2, reinterpret_cast<LPBYTE>(info), needed, &needed) &&
            info->pDriverPath != nullptr;
  if (ok) {
    length = wide::BoundedLength(info->pDriverPath, kMaxDriverPathChars + 1);
    ok = length <= kMaxDriverPathChars && length < capacity;
  }
  if (ok) {
    for (DWORD i = 0; i < length; ++i) buffer[i] = info->pDriverPath[i];
    buffer[length] = 0;
  }
  GrPoolFree(pdev->pool, info);
  if (!ok) return 0;
  const size_t slash = std::u16string_view(buffer, length).rfind(u'\\');
  if (slash == std::u16string_view::npos) {
    buffer[0] = 0;
    return 0;
  }
  buffer[slash] = 0;
  EnsureOnPath(pdev, std::u16string_view(buffer, slash));
  if (!withFile) return 1;
  const WCHAR* file = pdev->outputLibraryName;
  const DWORD fileLength = file != nullptr ? wide::BoundedLength(file, capacity) : 0;
  if (fileLength == 0 || slash + 1 + fileLength + 1 > capacity) {
    buffer[0] = 0;
    return 0;
  }
  buffer[slash] = u'\\';
  for (DWORD i = 0; i < fileLength; ++i) buffer[slash + 1 + i] = file[i];
  buffer[slash + 1 + fileLength] = 0;
  return 1;
}

DWORD GrBuildWindowsPath(WCHAR* buffer, DWORD capacity, const WCHAR* name) {
  if (buffer == nullptr || capacity == 0) return 0;
  buffer[0] = 0;
  if (name == nullptr) return 0;
  WCHAR windows[MAX_PATH];
  const UINT windowsLength = GetWindowsDirectoryW(windows, MAX_PATH);
  if (windowsLength == 0 || windowsLength >= MAX_PATH) return 0;
  const DWORD nameLength = wide::BoundedLength(name, capacity);
  if (SIZE_T(windowsLength) + nameLength + 2 > capacity) return 0;
  for (UINT i = 0; i < windowsLength; ++i) buffer[i] = windows[i];
  buffer[windowsLength] = u'\\';
  for (DWORD i = 0; i < nameLength; ++i) buffer[windowsLength + 1 + i] = name[i];
  buffer[windowsLength + 1 + nameLength] = 0;
  return 1;
}

BOOL GrIsInsidePrintHost() {
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  if (!GetVersionExW(&version)) return FALSE;
  if (version.dwMajorVersion < 6 || (version.dwMajorVersion == 6 && version.dwMinorVersion <= 1)) return FALSE;
  WCHAR image[MAX_PATH];
  const DWORD imageLength = GetModuleFileNameW(nullptr, image, MAX_PATH);
  if (imageLength == 0 || imageLength >= MAX_PATH) return FALSE;
  WCHAR host[MAX_PATH];
  if (!GrBuildWindowsPath(host, MAX_PATH, u"splwow64.exe")) return FALSE;
  return lstrcmpiW(image, host) == 0;
}
