// Display languages: the language table by number and by code, the language of a file name and
// of the help file, and the language section of the settings files.
#include "core/languages.h"

#include <cstring>

#include <winspool.h>

#include "core/settings_store.h"
#include "core/system_services.h"
#include "text/wide_text.h"
#include "db/ini_keys.h"

namespace {

const LanguageEntry* FindLanguage(DWORD number) {
  for (const LanguageEntry* row = CfgGetLanguageTable(); row->number != 0xFFFF; ++row) {
    if (row->number == number) return row;
  }
  return nullptr;
}

const LanguageEntry* FindLanguageCode(const WCHAR* code) {
  if (code == nullptr) return nullptr;
  for (const LanguageEntry* row = CfgGetLanguageTable(); row->number != 0xFFFF; ++row) {
    if (wide::SameNoCase(row->code, code)) return row;
  }
  return nullptr;
}

constexpr const WCHAR* kFallbackCode = u"us";
constexpr DWORD kFallbackLanguage = 1;

// The two characters just before the extension of a file name, or false.
bool FileNameLanguage(const WCHAR* fileName, WCHAR code[3]) {
  if (fileName == nullptr) return false;
  const WCHAR* dot = nullptr;
  const WCHAR* start = fileName;
  for (const WCHAR* p = fileName; *p != 0; ++p) {
    if (*p == u'\\' || *p == u'/') start = p + 1, dot = nullptr;
    if (*p == u'.') dot = p;
  }
  if (dot == nullptr || dot - start < 2) return false;
  code[0] = dot[-2];
  code[1] = dot[-1];
  code[2] = 0;
  return true;
}

}  // namespace

const WCHAR* CfgGetLanguageCode(DriverContext* context) {
  const LanguageEntry* row = FindLanguage(DWORD(CfgGetSettingValue(context, kSetLanguageID)));
  return row != nullptr ? row->code : kFallbackCode;
}

DWORD CfgFindLanguageByCode(const WCHAR* code) {
  const LanguageEntry* row = FindLanguageCode(code);
  return row != nullptr ? row->number : kFallbackLanguage;
}

const WCHAR* CfgCheckLanguageCode(const WCHAR* code) {
  const LanguageEntry* row = FindLanguageCode(code);
  return row != nullptr ? row->code : kFallbackCode;
}

WORD CfgGetLangIdForLanguage(DWORD number, WORD* subLanguage) {
  const LanguageEntry* row = FindLanguage(number);
  if (subLanguage != nullptr) *subLanguage = row != nullptr ? row->subLangId : 0;
  return row != nullptr ? row->primaryLangId : 0;
}

BOOL CfgIsKnownLanguage(DWORD number) { return FindLanguage(number) != nullptr; }

DWORD CfgGetLanguageFromFileName(const WCHAR* fileName) {
  WCHAR code[3];
  return FileNameLanguage(fileName, code) ? CfgFindLanguageByCode(code) : kFallbackLanguage;
}

const WCHAR* CfgGetLanguageCodeFromFileName(const WCHAR* fileName) {
  WCHAR code[3];
  return FileNameLanguage(fileName, code) ? CfgCheckLanguageCode(code) : kFallbackCode;
}

BOOL CfgIsDecimalCommaLanguage(DriverContext* context) {
  const ULONG_PTR number = CfgGetSettingValue(context, kSetLanguageID);
  return number >= 2 && number <= 15;
}

const WCHAR* CfgCopyLanguageCode(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  const WCHAR* code = CfgGetLanguageCode(context);
  if (work == nullptr) return code;
  lstrcpynW(work->languageCode, code, kLanguageCodeChars);
  return work->languageCode;
}


namespace {
// The help file name from the printer data into the scratch text; null when there is none.
const WCHAR* HelpFileName(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || context->printer == nullptr) return nullptr;
  DWORD type = 0, needed = 0;
  // One character is kept back so that the text is terminated whatever the value holds.
  const DWORD bytes = (kScratchTextChars - 1) * sizeof(WCHAR);
  std::memset(work->scratch, 0, sizeof(work->scratch));
  if (GetPrinterDataW(context->printer, const_cast<LPWSTR>(kPrinterDataHelpFileName), &type,
                      reinterpret_cast<BYTE*>(work->scratch), bytes, &needed) != ERROR_SUCCESS ||
      type != REG_SZ)
    return nullptr;
  return work->scratch;
}
}  // namespace

DWORD CfgGetHelpFileLanguage(DriverContext* context) {
  const WCHAR* name = HelpFileName(context);
  return name != nullptr ? CfgGetLanguageFromFileName(name) : kFallbackLanguage;
}

const WCHAR* CfgGetResourceLanguageCode(DriverContext* context) {
  const WCHAR* name = HelpFileName(context);
  return name != nullptr ? CfgGetLanguageCodeFromFileName(name) : kFallbackCode;
}
