// Stand-in Win32 area: resources. A module carries its resources as one exported data symbol,
// WinplatResources, a directory of {type, name, language, bytes} entries in the stand-in's own form.
// Each entry's bytes are laid out as Windows lays out that resource type (string-table blocks of 16
// counted UTF-16 strings, packed DIBs, VS_VERSIONINFO), so the resource calls behave as on Windows.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

// Resource types.
#define RT_BITMAP_ID 2
#define RT_STRING_ID 6
#define RT_RCDATA_ID 10
#define RT_VERSION_ID 16
#define RT_BITMAP MAKEINTRESOURCEW(RT_BITMAP_ID)
#define RT_STRING MAKEINTRESOURCEW(RT_STRING_ID)
#define RT_RCDATA MAKEINTRESOURCEW(RT_RCDATA_ID)
#define RT_VERSION MAKEINTRESOURCEW(RT_VERSION_ID)
#define VS_VERSION_INFO 1
#define VS_FFI_SIGNATURE 0xFEEF04BDL

// One resource. `type` and `name` are integer ids (below 0x10000) or pointers to NUL-terminated
// UTF-16 names, compared without regard to case. `language` is a LANGID; 0 is language-neutral.
typedef struct _WINPLAT_RESOURCE {
  ULONG_PTR type;
  ULONG_PTR name;
  WORD language;
  DWORD size;
  const void* data;
} WINPLAT_RESOURCE;

#define WINPLAT_RESOURCE_MAGIC 0x53525057UL  // "WPRS"
typedef struct _WINPLAT_RESOURCE_DIRECTORY {
  DWORD magic;  // WINPLAT_RESOURCE_MAGIC
  DWORD count;
  const WINPLAT_RESOURCE* entries;
} WINPLAT_RESOURCE_DIRECTORY;

// The exported name of a module's directory (a WINPLAT_RESOURCE_DIRECTORY with default visibility,
// listed in the module's version script).
#define WINPLAT_RESOURCE_SYMBOL "WinplatResources"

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

// The root of a VS_VERSIONINFO block with its fixed information and no children: what a module
// here carries as its RT_VERSION resource.
typedef struct _WINPLAT_VERSION_RESOURCE {
  WORD wLength;       // sizeof the record
  WORD wValueLength;  // sizeof(VS_FIXEDFILEINFO)
  WORD wType;         // 0: binary
  WCHAR szKey[16];    // u"VS_VERSION_INFO"
  WORD wPadding;
  VS_FIXEDFILEINFO Value;
} WINPLAT_VERSION_RESOURCE;
static_assert(offsetof(WINPLAT_VERSION_RESOURCE, Value) == 40 && sizeof(WINPLAT_VERSION_RESOURCE) == 92);

#ifdef __cplusplus
// A version resource for file version a.b.c.d.
constexpr WINPLAT_VERSION_RESOURCE WinplatVersionResource(WORD a, WORD b, WORD c, WORD d) {
  return WINPLAT_VERSION_RESOURCE{
      sizeof(WINPLAT_VERSION_RESOURCE),
      sizeof(VS_FIXEDFILEINFO),
      0,
      {u'V', u'S', u'_', u'V', u'E', u'R', u'S', u'I', u'O', u'N', u'_', u'I', u'N', u'F', u'O', 0},
      0,
      VS_FIXEDFILEINFO{static_cast<DWORD>(VS_FFI_SIGNATURE), 0x10000, (DWORD(a) << 16) | b, (DWORD(c) << 16) | d,
                       (DWORD(a) << 16) | b, (DWORD(c) << 16) | d, 0x3F, 0, 0x40004, 2, 0, 0, 0}};
}
#endif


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
