// Stand-in Win32 area: private-profile (INI) files.
//
// Sections and keys match without case; blanks around keys and values are dropped and one
// pair of surrounding quotes (" or ') is stripped from a value read. Lines starting with ';'
// are comments: never matched, kept when the file is rewritten. Of two sections with the same
// name the first is used. Every write reaches the file before the call returns (a new file
// renamed over the old one). A file name without a folder lives in the Windows folder.
// A new file is written in the ANSI code page; a file that starts with a UTF-16LE byte-order
// mark stays UTF-16, one with a UTF-8 mark stays UTF-8. Lines nobody changed keep their bytes.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

// The value, or lpDefault (trailing blanks dropped) when the key is missing. A null section
// or key lists the section or key names instead, each ended by NUL and the list by a second
// NUL. Returns the characters written without the final NUL; a value cut to fit returns
// nSize - 1, a cut list nSize - 2.
WINPLAT_API DWORD WINAPI GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault,
                                                  LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName);
// The same in the ANSI code page (sizes in bytes).
WINPLAT_API DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                                  LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);

// Sets key=value (no blanks written); a new key goes at the end of its section and a new section
// at the end of the file. A null value deletes the key, a null key the whole section; all
// three null only flushes (nothing is cached) and succeeds. FALSE with GetLastError for a
// missing folder (ERROR_PATH_NOT_FOUND), a read-only file (ERROR_ACCESS_DENIED), or a name or
// value that would break the file's lines (line breaks, '=' or a leading '[' or ';' in a key,
// ']' in a section name: ERROR_INVALID_PARAMETER).
WINPLAT_API BOOL WINAPI WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString,
                                                   LPCWSTR lpFileName);
WINPLAT_API BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                                   LPCSTR lpFileName);

// The leading integer of the value: blanks, an optional sign, decimal digits or "0x" and hex
// digits; 0 when no digits lead. nDefault when the key is missing or its value empty.
WINPLAT_API UINT WINAPI GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault,
                                              LPCWSTR lpFileName);
WINPLAT_API UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName);

// The section's lines as "key=value" strings, each NUL-ended, the list ended by a second NUL;
// comments are left out. Cut lists return nSize - 2.
WINPLAT_API DWORD WINAPI GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString, DWORD nSize,
                                                   LPCWSTR lpFileName);
// Replaces the whole section with the "key=value" strings of a NUL-separated list ended by two
// NULs (a new section goes at the end of the file); a null list deletes the section.
WINPLAT_API BOOL WINAPI WritePrivateProfileSectionW(LPCWSTR lpAppName, LPCWSTR lpString, LPCWSTR lpFileName);
// Every section name once, as a double-NUL list; cut lists return nSize - 2.
WINPLAT_API DWORD WINAPI GetPrivateProfileSectionNamesW(LPWSTR lpszReturnBuffer, DWORD nSize, LPCWSTR lpFileName);
