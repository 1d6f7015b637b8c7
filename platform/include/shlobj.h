// Shell folders of the stand-in: the known folders of the current user under the machine root.
#pragma once

#include <windows.h>

#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057L)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005L)
#endif

#define CSIDL_PERSONAL 0x0005
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_APPDATA 0x001a
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

// pszPath has room for MAX_PATH characters. E_INVALIDARG for a folder the stand-in does not know.
WINPLAT_API HRESULT WINAPI SHGetFolderPathW(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPWSTR pszPath);

// Known folders by id. The stand-in knows FOLDERID_LocalAppDataLow: the profile folder of
// GetUserProfileDirectoryW (the thread's token, else the process's) and "\AppData\LocalLow".
// *ppszPath is a CoTaskMemAlloc block the caller frees with CoTaskMemFree; null on failure. An
// unknown id: E_INVALIDARG; the machine setting "known_folders_unavailable" = 1 or a missing
// profile: E_FAIL.
#ifndef GUID_DEFINED
#define GUID_DEFINED
typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID;
#endif
static_assert(sizeof(GUID) == 16);
typedef GUID KNOWNFOLDERID;
#define REFKNOWNFOLDERID const KNOWNFOLDERID&
inline constexpr KNOWNFOLDERID FOLDERID_LocalAppDataLow = {
    0xA520A1A4, 0x1780, 0x4FF6, {0xBD, 0x18, 0x16, 0x73, 0x43, 0xC5, 0xAF, 0x16}};
WINPLAT_API HRESULT WINAPI SHGetKnownFolderPath(REFKNOWNFOLDERID rfid, DWORD dwFlags, HANDLE hToken, LPWSTR* ppszPath);
// The task allocator (ole32.dll): a null block for a failed allocation; freeing null does nothing.
WINPLAT_API LPVOID WINAPI CoTaskMemAlloc(SIZE_T cb);
WINPLAT_API void WINAPI CoTaskMemFree(LPVOID pv);
