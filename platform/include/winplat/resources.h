// Stand-in Win32 area: resources. The calls find a module's resources as Windows does; how a module
// carries them is the stand-in's own affair (winplat/resource_carrier.h), not part of this surface.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

// Resource types.
#define RT_CURSOR_ID 1
#define RT_BITMAP_ID 2
#define RT_ICON_ID 3
#define RT_MENU_ID 4
#define RT_DIALOG_ID 5
#define RT_STRING_ID 6
#define RT_RCDATA_ID 10
#define RT_GROUP_CURSOR_ID 12
#define RT_GROUP_ICON_ID 14
#define RT_VERSION_ID 16
#define RT_CURSOR MAKEINTRESOURCEW(RT_CURSOR_ID)
#define RT_BITMAP MAKEINTRESOURCEW(RT_BITMAP_ID)
#define RT_ICON MAKEINTRESOURCEW(RT_ICON_ID)
#define RT_MENU MAKEINTRESOURCEW(RT_MENU_ID)
#define RT_DIALOG MAKEINTRESOURCEW(RT_DIALOG_ID)
#define RT_STRING MAKEINTRESOURCEW(RT_STRING_ID)
#define RT_RCDATA MAKEINTRESOURCEW(RT_RCDATA_ID)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(RT_GROUP_CURSOR_ID)
#define RT_GROUP_ICON MAKEINTRESOURCEW(RT_GROUP_ICON_ID)
#define RT_VERSION MAKEINTRESOURCEW(RT_VERSION_ID)
#define VS_VERSION_INFO 1
#define VS_FFI_SIGNATURE 0xFEEF04BDL

typedef struct tagVS_FIXEDFILEINFO {
  DWORD dwSignature;  // VS_FFI_SIGNATURE
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

// Finds a resource of `hModule` (a loaded module; the process image carries none) by type, name and
// language. A language-neutral request (primary language 0) takes the user's default language,
// then English, then a neutral entry; a specific language takes that language, then its neutral
// sublanguage, then a neutral entry. Names may be "#123" for an integer id. NULL when not found
// (ERROR_RESOURCE_DATA_NOT_FOUND, _TYPE_NOT_FOUND, _NAME_NOT_FOUND or _LANG_NOT_FOUND).
WINPLAT_API HRSRC WINAPI FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage);
WINPLAT_API HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage);
WINPLAT_API HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
WINPLAT_API HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
// The bytes of a found resource; they belong to the module and stay valid while it is loaded.
WINPLAT_API HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
WINPLAT_API LPVOID WINAPI LockResource(HGLOBAL hResData);
WINPLAT_API DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
WINPLAT_API BOOL WINAPI FreeResource(HGLOBAL hResData);
// String `uID` of the module in the user's default language: copies at most cchBufferMax - 1
// characters and a NUL and returns the characters copied; with cchBufferMax 0 stores a read-only
// pointer to the (not NUL-terminated) string in *lpBuffer and returns its length. 0 when missing.
WINPLAT_API int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);
// The same in the ANSI code page (Windows-1252 here); cchBufferMax 0 is refused.
WINPLAT_API int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);

// Version information of a module file (a Windows path of a library the loader can open).
WINPLAT_API DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle);
WINPLAT_API BOOL WINAPI GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD dwHandle, DWORD dwLen, LPVOID lpData);
// Only the root "\" (the VS_FIXEDFILEINFO) is answered; string and translation tables are not carried.
WINPLAT_API BOOL WINAPI VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen);
