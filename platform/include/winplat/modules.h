// Stand-in Win32 area: modules. A DLL is an ELF shared object installed under its DLL name in the
// machine root; module handles are the stand-in's own values, never loader pointers.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

#ifndef ERROR_BAD_EXE_FORMAT
#define ERROR_BAD_EXE_FORMAT 193L
#endif

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

typedef BOOL(WINAPI* DLLMAIN_PROC)(HINSTANCE, DWORD, LPVOID);

// LoadLibraryEx flags. The search-path flags are accepted; the data-file forms open the file for
// its resources only: its entry point is not called and GetProcAddress finds nothing in it, and
// a file that is not an object file at all is accepted.
#define DONT_RESOLVE_DLL_REFERENCES 0x00000001
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#define LOAD_IGNORE_CODE_AUTHZ_LEVEL 0x00000010
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020
#define LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE 0x00000040
#define LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR 0x00000100
#define LOAD_LIBRARY_SEARCH_APPLICATION_DIR 0x00000200
#define LOAD_LIBRARY_SEARCH_USER_DIRS 0x00000400
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#define LOAD_LIBRARY_SEARCH_DEFAULT_DIRS 0x00001000

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

// Bare names are searched, after the modules already loaded, in the folder of the process image,
// C:\Windows\System32, C:\Windows and the current directory; ".dll" is appended to a name without
// extension (a trailing '.' means "no extension"). A name with a path is opened where it says.
// The system libraries whose functions the stand-in provides (kernel32.dll, advapi32.dll,
// user32.dll, gdi32.dll, winspool.drv, userenv.dll, compstui.dll, comctl32.dll, mscms.dll,
// version.dll ...) are always present, are never looked for on disk, and are never unloaded;
// GetProcAddress finds in them every function of the stand-in.
WINPLAT_API HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName);
WINPLAT_API HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName);
WINPLAT_API HMODULE WINAPI LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
WINPLAT_API HMODULE WINAPI LoadLibraryExA(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
// The last reference calls DllMain(DLL_PROCESS_DETACH) and unloads the library.
WINPLAT_API BOOL WINAPI FreeLibrary(HMODULE hLibModule);
WINPLAT_API FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// NULL names the process image.
WINPLAT_API HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName);
WINPLAT_API HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);
WINPLAT_API BOOL WINAPI GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule);
WINPLAT_API DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
WINPLAT_API DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
WINPLAT_API BOOL WINAPI DisableThreadLibraryCalls(HMODULE hLibModule);
