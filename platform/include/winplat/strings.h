// Stand-in Win32 area: strings (lstr*, Char*, CompareString, wsprintf and the counted safe-string
// family). ANSI forms work in Windows-1252.
#pragma once

#include <cstdarg>

#include "winplat/errors.h"
#include "winplat/types.h"

#ifndef WINAPIV
#define WINAPIV
#endif

#ifndef S_OK
#define S_OK ((HRESULT)0L)
#endif
#ifndef SUCCEEDED
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#endif
#ifndef FAILED
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif

#define STRSAFE_MAX_CCH 2147483647
#define STRSAFE_E_INSUFFICIENT_BUFFER ((HRESULT)0x8007007AL)
#define STRSAFE_E_INVALID_PARAMETER ((HRESULT)0x80070057L)
#define STRSAFE_E_END_OF_FILE ((HRESULT)0x80070026L)

// CompareString flags and answers.
#define NORM_IGNORECASE 0x00000001
#define NORM_IGNORENONSPACE 0x00000002
#define NORM_IGNORESYMBOLS 0x00000004
#define NORM_IGNOREKANATYPE 0x00010000
#define NORM_IGNOREWIDTH 0x00020000
#define LINGUISTIC_IGNORECASE 0x00000010
#define SORT_STRINGSORT 0x00001000
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// wsprintf writes at most this many characters, the terminator included.
#define WSPRINTF_MAX_CHARS 1024

WINPLAT_API int WINAPI lstrlenW(LPCWSTR lpString);
WINPLAT_API int WINAPI lstrlenA(LPCSTR lpString);
WINPLAT_API LPWSTR WINAPI lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2);
WINPLAT_API LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2);
// Copies at most iMaxLength - 1 characters and always terminates (iMaxLength > 0).
WINPLAT_API LPWSTR WINAPI lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength);
WINPLAT_API LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
WINPLAT_API LPWSTR WINAPI lstrcatW(LPWSTR lpString1, LPCWSTR lpString2);
WINPLAT_API LPSTR WINAPI lstrcatA(LPSTR lpString1, LPCSTR lpString2);
// Word order: letters compare without case first; of two strings equal but for case, the one
// with the lower-case letter at the first difference sorts first. Answers -1, 0 or 1.
WINPLAT_API int WINAPI lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2);
WINPLAT_API int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2);
WINPLAT_API int WINAPI lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2);
WINPLAT_API int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2);
// Counts of -1 mean NUL-terminated. Honours NORM_IGNORECASE; other flags are accepted.
WINPLAT_API int WINAPI CompareStringW(LCID Locale, DWORD dwCmpFlags, LPCWSTR lpString1, int cchCount1,
                                      LPCWSTR lpString2, int cchCount2);
WINPLAT_API int WINAPI CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1,
                                      LPCSTR lpString2, int cchCount2);

// A pointer value below 0x10000 is one character, converted and returned in the same way;
// otherwise the string is converted in place and returned.
WINPLAT_API LPWSTR WINAPI CharUpperW(LPWSTR lpsz);
WINPLAT_API LPWSTR WINAPI CharLowerW(LPWSTR lpsz);
WINPLAT_API LPSTR WINAPI CharUpperA(LPSTR lpsz);
WINPLAT_API LPSTR WINAPI CharLowerA(LPSTR lpsz);
WINPLAT_API DWORD WINAPI CharUpperBuffW(LPWSTR lpsz, DWORD cchLength);
WINPLAT_API DWORD WINAPI CharLowerBuffW(LPWSTR lpsz, DWORD cchLength);
WINPLAT_API LPWSTR WINAPI CharNextW(LPCWSTR lpsz);
WINPLAT_API LPWSTR WINAPI CharPrevW(LPCWSTR lpszStart, LPCWSTR lpszCurrent);
WINPLAT_API BOOL WINAPI IsCharAlphaW(WCHAR ch);
WINPLAT_API BOOL WINAPI IsCharAlphaNumericW(WCHAR ch);
WINPLAT_API BOOL WINAPI IsCharUpperW(WCHAR ch);
WINPLAT_API BOOL WINAPI IsCharLowerW(WCHAR ch);

// Conversions: %c %C %d %i %u %x %X %s %S %p with the size prefixes h, l, ll, I64 and I32, the
// flags '-', '0' and '#', a width and a precision. In the W forms %s takes a WCHAR string and %S
// a char string; in the A forms the other way round. A null string prints "(null)". Output is cut
// to WSPRINTF_MAX_CHARS - 1 characters; the answer is the number of characters written.
WINPLAT_API int WINAPIV wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...);
WINPLAT_API int WINAPIV wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...);
WINPLAT_API int WINAPI wvsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, va_list arglist);
WINPLAT_API int WINAPI wvsprintfA(LPSTR lpOut, LPCSTR lpFmt, va_list arglist);

// Counted safe-string family: the destination is always terminated; a result that does not fit
// is cut and answered with STRSAFE_E_INSUFFICIENT_BUFFER. The printf forms take the wsprintf
// conversions, the flags '+' and ' ', a width or precision of '*' and %e %f %g.
WINPLAT_API HRESULT WINAPI StringCchCopyW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszSrc);
WINPLAT_API HRESULT WINAPI StringCchCopyNW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszSrc, size_t cchToCopy);
WINPLAT_API HRESULT WINAPI StringCchCatW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszSrc);
WINPLAT_API HRESULT WINAPI StringCchCatNW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszSrc, size_t cchToAppend);
WINPLAT_API HRESULT WINAPI StringCchLengthW(LPCWSTR psz, size_t cchMax, size_t* pcchLength);
WINPLAT_API HRESULT WINAPIV StringCchPrintfW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszFormat, ...);
WINPLAT_API HRESULT WINAPI StringCchVPrintfW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszFormat, va_list argList);
WINPLAT_API HRESULT WINAPI StringCbCopyW(LPWSTR pszDest, size_t cbDest, LPCWSTR pszSrc);
WINPLAT_API HRESULT WINAPI StringCbCatW(LPWSTR pszDest, size_t cbDest, LPCWSTR pszSrc);
WINPLAT_API HRESULT WINAPIV StringCbPrintfW(LPWSTR pszDest, size_t cbDest, LPCWSTR pszFormat, ...);
WINPLAT_API HRESULT WINAPI StringCchCopyA(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc);
WINPLAT_API HRESULT WINAPI StringCchCatA(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc);
WINPLAT_API HRESULT WINAPI StringCchLengthA(LPCSTR psz, size_t cchMax, size_t* pcchLength);
WINPLAT_API HRESULT WINAPIV StringCchPrintfA(LPSTR pszDest, size_t cchDest, LPCSTR pszFormat, ...);
WINPLAT_API HRESULT WINAPI StringCchVPrintfA(LPSTR pszDest, size_t cchDest, LPCSTR pszFormat, va_list argList);
WINPLAT_API HRESULT WINAPI StringCbCopyA(LPSTR pszDest, size_t cbDest, LPCSTR pszSrc);
WINPLAT_API HRESULT WINAPIV StringCbPrintfA(LPSTR pszDest, size_t cbDest, LPCSTR pszFormat, ...);
