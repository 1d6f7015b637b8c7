// Display-language helpers of the printer interface: the language named by the driver's help
// file, and look-ups in the language table by Windows language id.
#pragma once

#include <windows.h>

struct DriverContext;

// The two letters before the extension of the file part of `helpFile` into `code` (`size`
// characters, at least 3); 1 when the file part has two ASCII letters before its dot, else 0 and
// "us". The letters are taken as they stand: they are not looked up.
DWORD PrnGetLanguageCodeOfHelpFile(const WCHAR* helpFile, WCHAR* code, DWORD size);
// The code of the context's help file (DRIVER_INFO_3 pHelpFile); "us" when there is none. 1 when
// the code came from the help file.
DWORD PrnGetLanguageCodeFromHelpFile(DriverContext* context, WCHAR* code, DWORD size);
// The same from the printer-data value "HelpFileName" of `printer`.
DWORD PrnGetLanguageCodeFromPrinterData(HANDLE printer, WCHAR* code, DWORD size);
// PrnGetLanguageIdFromHelpFile is declared in core/interface_calls.h.
// The language number of the user's default locale (0xFFFF when the table has none).
DWORD PrnGetUserDefaultLanguageId();
DWORD PrnGetLanguageIdOfLcid(LCID lcid);
// The first row of the language table whose primary id matches and, when `sub` is not 0, whose
// sub-language is the same non-zero value; its number, or 0xFFFF.
DWORD PrnFindLanguageByLangId(DWORD primary, DWORD sub);
// The primary language id of language `number`; 0 when unknown.
WORD PrnGetPrimaryLangIdOfLanguage(DWORD number);
