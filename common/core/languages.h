// Display languages: the language table by number (the value of setting 169) and by two-letter
// code, the language a file name or the printer's help file names, and the decimal comma. An
// unknown language falls back to number 1, code "us".
#pragma once

#include <windows.h>

#include "db/db.h"

// The code of setting 169's language, or "us".
const WCHAR* CfgGetLanguageCode(DriverContext* context);
// The number of a code (case ignored), or 1.
DWORD CfgFindLanguageByCode(const WCHAR* code);
// The table's spelling of a code (case ignored), or "us".
const WCHAR* CfgCheckLanguageCode(const WCHAR* code);
// Primary language id of a number (0 when unknown); `subLanguage` (may be null) gets its
// sublanguage (0 when none).
WORD CfgGetLangIdForLanguage(DWORD number, WORD* subLanguage);
// 1 when the table has the number.
BOOL CfgIsKnownLanguage(DWORD number);
// The number of the two characters before a file name's extension, or 1.
DWORD CfgGetLanguageFromFileName(const WCHAR* fileName);
// The checked code of the two characters before a file name's extension, or "us".
const WCHAR* CfgGetLanguageCodeFromFileName(const WCHAR* fileName);
// 1 when setting 169's language writes a decimal comma (numbers 2-15).
BOOL CfgIsDecimalCommaLanguage(DriverContext* context);
// Copies the code of setting 169 into the work area and returns the copy ("us" without one; the
// table's own text without a work area).
const WCHAR* CfgCopyLanguageCode(DriverContext* context);
// The number of the help file named by the printer's data value "HelpFileName" (read into the work
// area's scratch text), or 1 when it cannot be read.
DWORD CfgGetHelpFileLanguage(DriverContext* context);
// The checked code of that help file, or "us" when it cannot be read.
const WCHAR* CfgGetResourceLanguageCode(DriverContext* context);
