// Display-language helpers of the printer interface.
#include "printer/language.h"

#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "db/db.h"
#include "printer/printer_data.h"

namespace {

// Derives a two-letter language code from a help file name, and turns codes or Windows locale ids
// into language numbers. The two help-file readers fetch the name, one through the driver context
// and one from printer data, and hand it to the same parser; when no code can be taken, the answer
// is 0 and "us". The locale look-ups split the id into primary and sub-language and scan the
// language table.
constexpr WCHAR kFallbackCode[] = u"us";
constexpr DWORD kFallbackLanguage = 1;
constexpr DWORD kNoLanguage = 0xFFFF;
constexpr DWORD kHelpNameChars = 1025;

bool IsAsciiLetter(WCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

void PutCode(WCHAR* code, DWORD size, WCHAR first, WCHAR second) {
  // Two letters and the terminator need three characters; a null or smaller buffer is left
  // untouched.
  if (code == nullptr || size < 3) return;
  code[0] = first;
  code[1] = second;
  code[2] = 0;
}

}  // namespace

DWORD PrnGetLanguageCodeOfHelpFile(const WCHAR* helpFile, WCHAR* code, DWORD size) {
  // Written first, so that the early returns below leave "us" behind.
  PutCode(code, size, kFallbackCode[0], kFallbackCode[1]);
  if (helpFile == nullptr) return 0;
  // The file part; its last dot starts the extension.
  const WCHAR* part = helpFile;
  for (const WCHAR* at = helpFile; *at != 0; ++at)
    if (*at == u'\\' || *at == u'/' || *at == u':') part = at + 1;
  const WCHAR* dot = nullptr;
  for (const WCHAR* at = part; *at != 0; ++at)
    if (*at == u'.') dot = at;
  // The code becomes part of a library file name: only two letters will do.
  if (dot == nullptr || dot - part < 2 || !IsAsciiLetter(dot[-2]) || !IsAsciiLetter(dot[-1])) return 0;
  // "C:\drv\helpfr.hlp" has its last dot after "fr", so the code is "fr"; upper-case letters stay
  // upper case.
  PutCode(code, size, dot[-2], dot[-1]);
  return 1;
}

DWORD PrnGetLanguageCodeFromHelpFile(DriverContext* context, WCHAR* code, DWORD size) {
  WCHAR name[kHelpNameChars] = {};
  if (!PrnGetHelpFileName(nullptr, name, kHelpNameChars, context)) {
    PutCode(code, size, kFallbackCode[0], kFallbackCode[1]);
    return 0;
  }
  return PrnGetLanguageCodeOfHelpFile(name, code, size);
}

DWORD PrnGetLanguageCodeFromPrinterData(HANDLE printer, WCHAR* code, DWORD size) {
  WCHAR name[kHelpNameChars] = {};
  // This size is in bytes, unlike the character count given to PrnGetHelpFileName above.
  if (!PrnReadHelpFileNameValue(name, sizeof(name), printer)) {
    PutCode(code, size, kFallbackCode[0], kFallbackCode[1]);
    return 0;
  }
  return PrnGetLanguageCodeOfHelpFile(name, code, size);
}

DWORD PrnGetLanguageIdFromHelpFile(DriverContext* context) {
  WCHAR code[3];
  // Failure answers language 1 here, not the 0xFFFF of the locale look-ups.
  if (!PrnGetLanguageCodeFromHelpFile(context, code, 3)) return kFallbackLanguage;
  return CfgFindLanguageByCode(code);
}

DWORD PrnGetUserDefaultLanguageId() { return PrnGetLanguageIdOfLcid(GetUserDefaultLCID()); }

// The low 10 bits are the primary language and the next 6 the sub-language: 0x0409 gives 9 and 1.
DWORD PrnGetLanguageIdOfLcid(LCID lcid) { return PrnFindLanguageByLangId(lcid & 0x3FF, (lcid >> 10) & 0x3F); }

DWORD PrnFindLanguageByLangId(DWORD primary, DWORD sub) {
  // The row numbered 0xFFFF ends the table, so that value can also serve as the "not found"
  // answer.
  for (const LanguageEntry* row = CfgGetLanguageTable(); row != nullptr && row->number != 0xFFFF; ++row) {
    if (row->primaryLangId != primary) continue;
    if (sub == 0 || (row->subLangId != 0 && row->subLangId == sub)) return row->number;
  }
  return kNoLanguage;
}

WORD PrnGetPrimaryLangIdOfLanguage(DWORD number) { return CfgGetLangIdForLanguage(number, nullptr); }
