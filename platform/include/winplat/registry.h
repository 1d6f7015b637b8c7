// Stand-in Win32 area: registry.
// Two hives, HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, persisted under the machine root. Key and
// value names compare case-insensitively and keep the case they were created with. Values are kept
// as raw bytes with their type, exactly as written. Every call sees the writes of other processes.
#pragma once

#include "winplat/errors.h"
#include "winplat/security.h"  // the standard and generic access rights
#include "winplat/types.h"

// Predefined keys: 32-bit values sign-extended into a 64-bit handle, as on x64.
#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define HKEY_USERS ((HKEY)(ULONG_PTR)((LONG)0x80000003))

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11
#define REG_QWORD_LITTLE_ENDIAN 11

// Access rights of a key handle.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003F

// RegCreateKeyExW options and dispositions.
#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_OPTION_VOLATILE 0x00000001L
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

// Opens an existing key below hKey with the rights samDesired (KEY_READ handles refuse writes).
// lpSubKey null or "" opens hKey again. ERROR_FILE_NOT_FOUND when it does not exist,
// ERROR_ACCESS_DENIED for write rights on HKEY_LOCAL_MACHINE when the caller is no administrator.
WINPLAT_API LSTATUS WINAPI RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                                         PHKEY phkResult);
WINPLAT_API LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                                         PHKEY phkResult);
// Opens or creates the key path lpSubKey (every missing level is created); *lpdwDisposition (may be
// null) tells REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. Classes and security attributes are
// accepted and ignored; volatile keys are kept like the others.
WINPLAT_API LSTATUS WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass,
                                           DWORD dwOptions, REGSAM samDesired,
                                           const SECURITY_ATTRIBUTES* lpSecurityAttributes, PHKEY phkResult,
                                           LPDWORD lpdwDisposition);
// RegCreateKeyExW with full access; a null or empty lpSubKey gives a new handle to hKey's key.
WINPLAT_API LSTATUS WINAPI RegCreateKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult);
// Reads a value (null or "" name: the key's default value). Two-call protocol: lpData null gives the
// size in *lpcbData; a buffer smaller than the data gives ERROR_MORE_DATA with the size needed.
// lpType, lpData and lpcbData may each be null (lpData needs lpcbData).
WINPLAT_API LSTATUS WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                            LPBYTE lpData, LPDWORD lpcbData);
// As RegQueryValueExW; REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ data come back as ANSI text and the
// sizes count those ANSI bytes.
WINPLAT_API LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                            LPBYTE lpData, LPDWORD lpcbData);
// Stores cbData bytes of lpData with the type dwType as they are (no terminator is added or checked).
WINPLAT_API LSTATUS WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                                          const BYTE* lpData, DWORD cbData);
WINPLAT_API LSTATUS WINAPI RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some, as Windows); lpSubKey must
// name a key below hKey. The rights of hKey do not matter (the subkey itself is opened for DELETE:
// on HKEY_LOCAL_MACHINE only an administrator may). Handles still open on it then answer
// ERROR_KEY_DELETED, also after a key of the same path is created again.
WINPLAT_API LSTATUS WINAPI RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);
// Subkey dwIndex in name order (case-insensitive). *lpcchName: in, the buffer size in characters;
// out, the name's length without NUL. ERROR_MORE_DATA when the name does not fit,
// ERROR_NO_MORE_ITEMS past the end. Classes are always empty.
WINPLAT_API LSTATUS WINAPI RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                                         LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                                         PFILETIME lpftLastWriteTime);
WINPLAT_API LSTATUS WINAPI RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                                         LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                                         PFILETIME lpftLastWriteTime);
// Value dwIndex in the order the values were created; name and data as RegEnumKeyExW and
// RegQueryValueExW (ERROR_MORE_DATA with *lpcbData set when the data does not fit).
WINPLAT_API LSTATUS WINAPI RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                                         LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
// Counts and maximum lengths (names in characters without NUL, data in bytes) of a key; every
// output may be null.
WINPLAT_API LSTATUS WINAPI RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                            LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen,
                                            LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                            LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                            LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime);
WINPLAT_API LSTATUS WINAPI RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                            LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen,
                                            LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                                            LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                            LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime);
// Closes a key handle; ERROR_INVALID_HANDLE for one that is not open. Predefined keys stay open.
WINPLAT_API LSTATUS WINAPI RegCloseKey(HKEY hKey);
// Forces the key's hive to stable storage (every write is already visible to other processes).
WINPLAT_API LSTATUS WINAPI RegFlushKey(HKEY hKey);
