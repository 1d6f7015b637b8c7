// Texts in the printer's multibyte code, and the character sets of the ANSI code pages.
#pragma once

#include <windows.h>

// The only conversion mode in use: per character, the system's ANSI code page.
constexpr DWORD kDeviceCodeMode = 0x80;

// Converts `textBytes` bytes of UTF-16 text into the printer's codes: a character up to U+0080 is
// its own byte, any other the engine's conversion of that one character into the ANSI code page
// (at most two bytes). Writes at most `capacity` bytes, never half a character, and no
// terminator; returns the bytes written.
DWORD GrConvertToDeviceCodes(char* destination, SIZE_T capacity, const WCHAR* text, SIZE_T textBytes, DWORD mode);

// Lookup in the table of character sets and their code pages, first matching row wins:
// kFromCharset answers the code page of a character set, kFromCodePage the character set of a
// code page; 0 when the table has no such row.
enum CharsetLookup : DWORD { kFromCharset = 0, kFromCodePage = 1 };
DWORD GrMapCharsetCodePage(DWORD value, DWORD direction);
// The engine's current ANSI code page.
DWORD GrGetAnsiCodePage();
