// Stand-in Win32 area: code pages. The ANSI code page is 1252 unless the machine setting "acp"
// says otherwise (932 for a Japanese machine); conversions cover CP_ACP, CP_OEMCP, 1252, 932,
// UTF-8 and the other Windows code pages the host's converter knows.
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_SYMBOL 42
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

#define MAX_LEADBYTES 12
#define MAX_DEFAULTCHAR 2

// Character sets of fonts and of TranslateCharsetInfo.
#ifndef ANSI_CHARSET
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define MAC_CHARSET 77
#define SHIFTJIS_CHARSET 128
#define HANGEUL_CHARSET 129
#define HANGUL_CHARSET 129
#define JOHAB_CHARSET 130
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define VIETNAMESE_CHARSET 163
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define BALTIC_CHARSET 186
#define RUSSIAN_CHARSET 204
#define THAI_CHARSET 222
#define EASTEUROPE_CHARSET 238
#define OEM_CHARSET 255
#endif

#define TCI_SRCCHARSET 1
#define TCI_SRCCODEPAGE 2
#define TCI_SRCFONTSIG 3

typedef struct _cpinfo {
  UINT MaxCharSize;                    // bytes of the longest character
  BYTE DefaultChar[MAX_DEFAULTCHAR];   // replacement for unmappable characters ("?")
  BYTE LeadByte[MAX_LEADBYTES];        // lead-byte ranges as pairs, ended by 0,0
} CPINFO, *LPCPINFO;
static_assert(sizeof(CPINFO) == 20);

#ifndef WINPLAT_FONTSIGNATURE_DEFINED
#define WINPLAT_FONTSIGNATURE_DEFINED
typedef struct tagFONTSIGNATURE {
  DWORD fsUsb[4];  // Unicode subset bits
  DWORD fsCsb[2];  // code-page bits: bit 0 1252, bit 17 932 ...
} FONTSIGNATURE, *PFONTSIGNATURE, *LPFONTSIGNATURE;
static_assert(sizeof(FONTSIGNATURE) == 24);

typedef struct tagCHARSETINFO {
  UINT ciCharset;  // font character set (ANSI_CHARSET ...)
  UINT ciACP;      // ANSI code page of that character set
  FONTSIGNATURE fs;
} CHARSETINFO, *PCHARSETINFO, *LPCHARSETINFO;
static_assert(sizeof(CHARSETINFO) == 32);
#endif

// The machine's ANSI and OEM code pages (1252/437, or 932/932 on a machine set to "acp"=932).
WINPLAT_API UINT WINAPI GetACP(void);
WINPLAT_API UINT WINAPI GetOEMCP(void);
// TRUE when conversions of this code page are available.
WINPLAT_API BOOL WINAPI IsValidCodePage(UINT CodePage);
// Size, default character and lead-byte ranges of a code page; FALSE (ERROR_INVALID_PARAMETER)
// for an unknown page.
WINPLAT_API BOOL WINAPI GetCPInfo(UINT CodePage, LPCPINFO lpCPInfo);

// cbMultiByte -1 converts through the terminating NUL (counted). cchWideChar 0 returns the
// needed size without writing; a smaller buffer fails with ERROR_INSUFFICIENT_BUFFER. Invalid
// input with MB_ERR_INVALID_CHARS fails with ERROR_NO_UNICODE_TRANSLATION.
WINPLAT_API int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                                           LPWSTR lpWideCharStr, int cchWideChar);
// Same size protocol in bytes. A character the code page lacks becomes lpDefaultChar (default
// "?") and sets *lpUsedDefaultChar; both must be null for CP_UTF8.
WINPLAT_API int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                                           LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                                           LPBOOL lpUsedDefaultChar);

// Lead bytes of double-byte code pages (932: 0x81-0x9F and 0xE0-0xFC).
WINPLAT_API BOOL WINAPI IsDBCSLeadByte(BYTE TestChar);
WINPLAT_API BOOL WINAPI IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar);

// Character set <-> code page <-> font-signature bit. lpSrc carries the value itself for
// TCI_SRCCHARSET and TCI_SRCCODEPAGE, and points at fsCsb for TCI_SRCFONTSIG.
WINPLAT_API BOOL WINAPI TranslateCharsetInfo(DWORD* lpSrc, LPCHARSETINFO lpCs, DWORD dwFlags);
