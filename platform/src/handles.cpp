// CloseHandle and the stand-in's host controls that sit on the core.
#include <cstring>

#include "core.h"
#include "winplat/host.h"
#include <windows.h>

WINPLAT_API BOOL WINAPI CloseHandle(HANDLE hObject) {
  // The current-process and current-thread pseudo handles need no closing; Windows accepts them.
  if (hObject == reinterpret_cast<HANDLE>(-1) || hObject == reinterpret_cast<HANDLE>(-2)) return TRUE;
  if (!wp::CloseObjectHandle(hObject, wp::Kind::Any)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API BOOL WinplatSetMachineSetting(const char* key, const char* value) {
  if (!key || !value) return FALSE;
  return wp::SetMachineSetting(key, value) ? TRUE : FALSE;
}

WINPLAT_API DWORD WinplatMapPath(LPCWSTR winPath, char* hostPath, DWORD size) {
  std::string host;
  DWORD err = 0;
  if (!winPath || !wp::MapPath(wp::WView(winPath), &host, &err)) {
    // err is still 0 when winPath is null, since MapPath was not called; that case becomes
    // ERROR_INVALID_PARAMETER.
    SetLastError(err ? err : ERROR_INVALID_PARAMETER);
    return 0;
  }
  // size counts the terminator: a 10-byte host path needs size 11. With less, or a null buffer,
  // nothing is written and the needed size is not reported.
  if (!hostPath || host.size() + 1 > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(hostPath, host.c_str(), host.size() + 1);
  return static_cast<DWORD>(host.size());
}

WINPLAT_API DWORD WinplatUnmapPath(const char* hostPath, LPWSTR winPath, DWORD size) {
  std::u16string win;
  if (!hostPath || !wp::UnmapPath(hostPath, &win)) {
    // A null path and one that UnmapPath refuses give the same error.
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  // Here size counts WCHARs, not bytes, so the copy below multiplies by sizeof(WCHAR); the
  // returned length again leaves out the terminator.
  if (!winPath || win.size() + 1 > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(winPath, win.c_str(), (win.size() + 1) * sizeof(WCHAR));
  return static_cast<DWORD>(win.size());
}
