// The machine the stand-in plays: Windows version, user and computer names and locale data.
// Everything configurable comes from the machine settings.
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core.h"
#include "strings_internal.h"
#include "winplat/environment.h"

#include <unistd.h>

namespace {

// Must itself parse: ReadVersion falls back to this text without checking the result, and its
// array of parts would otherwise stay unset.
constexpr const char* kDefaultVersion = "10.0.19045";

// ReadVersion overwrites every field here except spMinor, for which it reads no setting, so the
// minor service pack is reported as 0.
struct VersionFacts {
  DWORD major = 10, minor = 0, build = 19045;
  WORD spMajor = 0, spMinor = 0;
  WORD suite = 0;
  BYTE productType = VER_NT_WORKSTATION;
};

// "M.m" or "M.m.build", digits only; anything else is refused.
bool ParseVersion(const std::string& s, DWORD out[3]) {
  // A build that is not given stays 0, so "6.1" yields 6, 1, 0.
  DWORD parts[3] = {0, 0, 0};
  int n = 0;
  size_t i = 0;
  while (n < 3) {
    size_t start = i;
    uint64_t v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      v = v * 10 + static_cast<unsigned>(s[i] - '0');
      // Checked after each digit, so v is at most 0xFFFFFFFF before the next multiplication and
      // the 64-bit sum cannot wrap, however long the run of digits.
      if (v > 0xFFFFFFFFu) return false;
      ++i;
    }
    // A part needs at least one digit: "", ".5" and "10..1" all stop here.
    if (i == start) return false;
    parts[n++] = static_cast<DWORD>(v);
    if (i == s.size()) break;
    if (s[i] != '.') return false;
    ++i;
  }
  if (n < 2 || i != s.size()) return false;
  // The caller's array is written only on success, so a refused text leaves nothing half filled.
  std::memcpy(out, parts, sizeof parts);
  return true;
}

// Keeps nothing between calls: each one asks the machine settings again, and each setting that is
// out of range falls back on its own without spoiling the others.
VersionFacts ReadVersion() {
  VersionFacts f;
  DWORD v[3];
  if (!ParseVersion(wp::MachineSetting("os_version", kDefaultVersion), v)) ParseVersion(kDefaultVersion, v);
  f.major = v[0];
  f.minor = v[1];
  f.build = v[2];
  long type = wp::MachineSettingInt("product_type", VER_NT_WORKSTATION);
  // Checked as a long before the cast, because a value such as 257 would otherwise shrink to 1 in
  // a BYTE and pass for a workstation.
  f.productType = (type >= VER_NT_WORKSTATION && type <= VER_NT_SERVER) ? static_cast<BYTE>(type) : VER_NT_WORKSTATION;
  long sp = wp::MachineSettingInt("service_pack", 0);
  // Only 1 to 99 counts as a service pack; 0, a negative number or 100 and above mean none. The
  // limit also keeps the "Service Pack N" text in FillVersion short.
  f.spMajor = (sp > 0 && sp < 100) ? static_cast<WORD>(sp) : 0;
  if (wp::MachineSettingInt("terminal_server", 0) == 1) f.suite |= VER_SUITE_TERMINAL;
  return f;
}

// Fills the fields common to the four record forms (plain and extended, wide and narrow).
template <class Info>
bool FillVersion(Info* info, size_t baseSize, size_t exSize) {
  // The size the caller put into the record tells which form it is, so it must be set before the
  // call. Any size other than the two known ones is refused before a field is written.
  if (!info || (info->dwOSVersionInfoSize != baseSize && info->dwOSVersionInfoSize != exSize)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
  }
  VersionFacts f = ReadVersion();
  info->dwMajorVersion = f.major;
  info->dwMinorVersion = f.minor;
  info->dwBuildNumber = f.build;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  // Clears the whole array in bytes, whichever character width it has; this also supplies the
  // terminator for the text copied below.
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  if (f.spMajor) {
    char csd[32];
    int n = snprintf(csd, sizeof csd, "Service Pack %u", f.spMajor);
    // Copied one character at a time because the target may be wide: each char is widened by the
    // assignment, which a memcpy would not do.
    for (int i = 0; i < n; ++i) info->szCSDVersion[i] = csd[i];
  }
  return true;
}

// Adds the fields that only the extended records have. The caller must have checked the record's
// size first, since these fields lie past the end of the plain form.
template <class InfoEx>
void FillVersionEx(InfoEx* ex) {
  VersionFacts f = ReadVersion();
  ex->wServicePackMajor = f.spMajor;
  ex->wServicePackMinor = f.spMinor;
  ex->wSuiteMask = f.suite;
  ex->wProductType = f.productType;
  ex->wReserved = 0;
}

// The mask holds three bits per field, placed by the position of the field's type bit:
// VER_MAJORVERSION is bit 1, so its condition sits in bits 3 to 5. typeBit must be a single
// nonzero bit, as __builtin_ctz is undefined for 0. VerSetConditionMask writes the same layout.
BYTE ConditionOf(DWORDLONG mask, DWORD typeBit) {
  int index = __builtin_ctz(typeBit);
  return static_cast<BYTE>((mask >> (3 * index)) & 7);
}

// A condition that is no ordering, such as VER_AND or VER_OR on a numeric field, ends in the
// default and makes the comparison fail. Verify handles the suite field itself and does not bring
// it here.
bool Compare(DWORD current, DWORD wanted, BYTE condition) {
  switch (condition) {
    case VER_EQUAL: return current == wanted;
    case VER_GREATER: return current > wanted;
    case VER_GREATER_EQUAL: return current >= wanted;
    case VER_LESS: return current < wanted;
    case VER_LESS_EQUAL: return current <= wanted;
    default: return false;
  }
}

// The compared fields lifted out of the caller's wide or narrow record, so that Verify is written
// once and not per record type.
struct Wanted {
  DWORD major, minor, build, platform;
  WORD spMajor, spMinor, suite;
  BYTE productType;
};

// Bad arguments and an unmet requirement both give FALSE; the last error tells them apart,
// ERROR_BAD_ARGUMENTS against ERROR_OLD_WIN_VERSION. The arguments are checked in full before any
// version is compared.
BOOL Verify(const Wanted& w, DWORD typeMask, DWORDLONG conditionMask) {
  constexpr DWORD kKnown = VER_MINORVERSION | VER_MAJORVERSION | VER_BUILDNUMBER | VER_PLATFORMID |
                           VER_SERVICEPACKMINOR | VER_SERVICEPACKMAJOR | VER_SUITENAME | VER_PRODUCT_TYPE;
  if (typeMask == 0 || conditionMask == 0 || (typeMask & ~kKnown)) {
    SetLastError(ERROR_BAD_ARGUMENTS);
    return FALSE;
  }
  for (DWORD bit = 1; bit <= VER_PRODUCT_TYPE; bit <<= 1) {
    // Each field asked for needs its own condition; 0 means VerSetConditionMask was not called for
    // it. VER_PRODUCT_TYPE is the highest type bit, which ends the loop.
    if ((typeMask & bit) && ConditionOf(conditionMask, bit) == 0) {
      SetLastError(ERROR_BAD_ARGUMENTS);
      return FALSE;
    }
  }
  VersionFacts f = ReadVersion();
  bool ok = true;
  // Major, minor, service-pack major and minor form one version number: the first field that
  // differs decides, and the fields below it are not looked at.
  const struct {
    DWORD bit, current, wanted;
  } ordered[] = {{VER_MAJORVERSION, f.major, w.major},
                 {VER_MINORVERSION, f.minor, w.minor},
                 {VER_SERVICEPACKMAJOR, f.spMajor, w.spMajor},
                 {VER_SERVICEPACKMINOR, f.spMinor, w.spMinor}};
  // The array's order is the order of weight. Asking for at least 6.1 on 10.0 passes: 10 >= 6
  // holds and the majors differ, so the loop stops before the minor 0 is held against 1.
  for (const auto& o : ordered) {
    if (!(typeMask & o.bit)) continue;
    if (!Compare(o.current, o.wanted, ConditionOf(conditionMask, o.bit))) {
      ok = false;
      break;
    }
    // Only an equal field hands the decision on to the next one. Without this stop, 10.0 would
    // fail a demand for at least 6.1.
    if (o.current != o.wanted) break;
  }
  // The build is compared on its own, even when a higher major version has settled the order
  // above: 10.0.19045 fails a demand for at least 6.3 with build 20000 or later.
  if (ok && (typeMask & VER_BUILDNUMBER)) ok = Compare(f.build, w.build, ConditionOf(conditionMask, VER_BUILDNUMBER));
  if (ok && (typeMask & VER_PLATFORMID))
    ok = Compare(VER_PLATFORM_WIN32_NT, w.platform, ConditionOf(conditionMask, VER_PLATFORMID));
  if (ok && (typeMask & VER_PRODUCT_TYPE))
    ok = Compare(f.productType, w.productType, ConditionOf(conditionMask, VER_PRODUCT_TYPE));
  // Asking for no suite at all (0) passes with the "all of them" rule and fails with VER_OR, since
  // no bit can then match.
  if (ok && (typeMask & VER_SUITENAME)) {
    // Suites are sets: VER_OR wants any of the bits, every other condition all of them.
    ok = ConditionOf(conditionMask, VER_SUITENAME) == VER_OR ? (f.suite & w.suite) != 0
                                                            : (f.suite & w.suite) == w.suite;
  }
  if (!ok) {
    SetLastError(ERROR_OLD_WIN_VERSION);
    return FALSE;
  }
  return TRUE;
}

// The W and A records carry the compared fields under the same names.
template <class Info>
BOOL VerifyInfo(const Info* info, DWORD typeMask, DWORDLONG conditionMask) {
  // The record's own size field is not looked at here, unlike in FillVersion; the typed pointer
  // alone says that it is the extended form.
  if (!info) {
    SetLastError(ERROR_BAD_ARGUMENTS);
    return FALSE;
  }
  Wanted w{info->dwMajorVersion, info->dwMinorVersion,   info->dwBuildNumber, info->dwPlatformId,
           info->wServicePackMajor, info->wServicePackMinor, info->wSuiteMask, info->wProductType};
  return Verify(w, typeMask, conditionMask);
}

// ---- Locale data ---------------------------------------------------------------------------

struct LocaleRow {
  // The key FindLocale searches by, and also the source of the hexadecimal text for
  // LOCALE_ILANGUAGE.
  LANGID id;
  const char16_t* name;  // LOCALE_SNAME
  const char16_t* iso639;
  const char16_t* iso3166;
  const char16_t* englishLanguage;
  const char16_t* englishCountry;
  const char16_t* nativeLanguage;
  const char16_t* abbrevLanguage;
  const char16_t* abbrevCountry;
  // This and the other numeric columns are kept as decimal text, because callers may ask for the
  // text or, with LOCALE_RETURN_NUMBER, for the value that LocaleValue parses from it.
  const char16_t* countryCode;
  const char16_t* ansiCodePage;
  const char16_t* oemCodePage;
  const char16_t* measure;    // 0 metric, 1 U.S.
  const char16_t* paperSize;  // 1 Letter, 9 A4
  const char16_t* decimal;
  const char16_t* thousand;
  const char16_t* list;
};

// Common locales with their published standard values (ISO codes, dialling codes, code pages).
constexpr LocaleRow kLocales[] = {
    {0x0409, u"en-US", u"en", u"US", u"English", u"United States", u"English", u"ENU", u"USA", u"1", u"1252", u"437", u"1", u"1", u".", u",", u","},
    {0x0809, u"en-GB", u"en", u"GB", u"English", u"United Kingdom", u"English", u"ENG", u"GBR", u"44", u"1252", u"850", u"0", u"9", u".", u",", u","},
    {0x1009, u"en-CA", u"en", u"CA", u"English", u"Canada", u"English", u"ENC", u"CAN", u"2", u"1252", u"850", u"0", u"1", u".", u",", u","},
    {0x0C09, u"en-AU", u"en", u"AU", u"English", u"Australia", u"English", u"ENA", u"AUS", u"61", u"1252", u"850", u"0", u"9", u".", u",", u","},
    {0x0407, u"de-DE", u"de", u"DE", u"German", u"Germany", u"Deutsch", u"DEU", u"DEU", u"49", u"1252", u"850", u"0", u"9", u",", u".", u";"},
    {0x040C, u"fr-FR", u"fr", u"FR", u"French", u"France", u"fran\u00E7ais", u"FRA", u"FRA", u"33", u"1252", u"850", u"0", u"9", u",", u"\u00A0", u";"},
    {0x0C0C, u"fr-CA", u"fr", u"CA", u"French", u"Canada", u"fran\u00E7ais", u"FRC", u"CAN", u"2", u"1252", u"850", u"0", u"1", u",", u"\u00A0", u";"},
    {0x0410, u"it-IT", u"it", u"IT", u"Italian", u"Italy", u"italiano", u"ITA", u"ITA", u"39", u"1252", u"850", u"0", u"9", u",", u".", u";"},
    {0x0C0A, u"es-ES", u"es", u"ES", u"Spanish", u"Spain", u"espa\u00F1ol", u"ESN", u"ESP", u"34", u"1252", u"850", u"0", u"9", u",", u".", u";"},
    {0x040A, u"es-ES_tradnl", u"es", u"ES", u"Spanish", u"Spain", u"espa\u00F1ol", u"ESP", u"ESP", u"34", u"1252", u"850", u"0", u"9", u",", u".", u";"},
    {0x080A, u"es-MX", u"es", u"MX", u"Spanish", u"Mexico", u"espa\u00F1ol", u"ESM", u"MEX", u"52", u"1252", u"850", u"0", u"1", u".", u",", u","},
    {0x0413, u"nl-NL", u"nl", u"NL", u"Dutch", u"Netherlands", u"Nederlands", u"NLD", u"NLD", u"31", u"1252", u"850", u"0", u"9", u",", u".", u";"},
    {0x0416, u"pt-BR", u"pt", u"BR", u"Portuguese", u"Brazil", u"portugu\u00EAs", u"PTB", u"BRA", u"55", u"1252", u"850", u"0", u"9", u",", u".", u";"},
    {0x0816, u"pt-PT", u"pt", u"PT", u"Portuguese", u"Portugal", u"portugu\u00EAs", u"PTG", u"PRT", u"351", u"1252", u"860", u"0", u"9", u",", u"\u00A0", u";"},
    {0x041D, u"sv-SE", u"sv", u"SE", u"Swedish", u"Sweden", u"svenska", u"SVE", u"SWE", u"46", u"1252", u"850", u"0", u"9", u",", u"\u00A0", u";"},
    {0x0406, u"da-DK", u"da", u"DK", u"Danish", u"Denmark", u"dansk", u"DAN", u"DNK", u"45", u"1252", u"850", u"0", u"9", u",", u".", u";"},
    {0x0414, u"nb-NO", u"nb", u"NO", u"Norwegian Bokm\u00E5l", u"Norway", u"norsk bokm\u00E5l", u"NOR", u"NOR", u"47", u"1252", u"850", u"0", u"9", u",", u"\u00A0", u";"},
    {0x040B, u"fi-FI", u"fi", u"FI", u"Finnish", u"Finland", u"suomi", u"FIN", u"FIN", u"358", u"1252", u"850", u"0", u"9", u",", u"\u00A0", u";"},
    {0x0415, u"pl-PL", u"pl", u"PL", u"Polish", u"Poland", u"polski", u"PLK", u"POL", u"48", u"1250", u"852", u"0", u"9", u",", u"\u00A0", u";"},
    {0x0405, u"cs-CZ", u"cs", u"CZ", u"Czech", u"Czechia", u"\u010De\u0161tina", u"CSY", u"CZE", u"420", u"1250", u"852", u"0", u"9", u",", u"\u00A0", u";"},
    {0x040E, u"hu-HU", u"hu", u"HU", u"Hungarian", u"Hungary", u"magyar", u"HUN", u"HUN", u"36", u"1250", u"852", u"0", u"9", u",", u"\u00A0", u";"},
    {0x0419, u"ru-RU", u"ru", u"RU", u"Russian", u"Russia", u"\u0440\u0443\u0441\u0441\u043A\u0438\u0439", u"RUS", u"RUS", u"7", u"1251", u"866", u"0", u"9", u",", u"\u00A0", u";"},
    {0x0408, u"el-GR", u"el", u"GR", u"Greek", u"Greece", u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC", u"ELL", u"GRC", u"30", u"1253", u"737", u"0", u"9", u",", u".", u";"},
    {0x041F, u"tr-TR", u"tr", u"TR", u"Turkish", u"Turkey", u"T\u00FCrk\u00E7e", u"TRK", u"TUR", u"90", u"1254", u"857", u"0", u"9", u",", u".", u";"},
    {0x0411, u"ja-JP", u"ja", u"JP", u"Japanese", u"Japan", u"\u65E5\u672C\u8A9E", u"JPN", u"JPN", u"81", u"932", u"932", u"0", u"9", u".", u",", u","},
    {0x0804, u"zh-CN", u"zh", u"CN", u"Chinese", u"China", u"\u4E2D\u6587", u"CHS", u"CHN", u"86", u"936", u"936", u"0", u"9", u".", u",", u","},
    {0x0404, u"zh-TW", u"zh", u"TW", u"Chinese", u"Taiwan", u"\u4E2D\u6587", u"CHT", u"TWN", u"886", u"950", u"950", u"0", u"9", u".", u",", u","},
    {0x0412, u"ko-KR", u"ko", u"KR", u"Korean", u"Korea", u"\uD55C\uAD6D\uC5B4", u"KOR", u"KOR", u"82", u"949", u"949", u"0", u"9", u".", u",", u","},
};

// The invariant locale: culture-neutral values, English names.
constexpr LocaleRow kInvariant = {0x007F, u"", u"iv", u"IV", u"Invariant Language", u"Invariant Country",
                                  u"Invariant Language", u"IVL", u"IVC", u"1", u"1252", u"437", u"0", u"9",
                                  u".", u",", u","};

// Accepts values of up to 20 bits, a 16-bit language id with a four-bit sort id above it; anything
// else becomes 1033 (0x0409, en-US). The value is not checked against kLocales, so the
// default-locale calls can report a locale for which FindLocale has no row.
LCID ConfiguredLcid() {
  long v = wp::MachineSettingInt("lcid", 1033);
  return (v > 0 && v <= 0xFFFFF) ? static_cast<LCID>(v) : 1033;
}

const LocaleRow* FindLocale(LCID lcid) {
  // The placeholder ids are replaced first, so that the configured locale then goes through the
  // same search as an id given outright.
  if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == LOCALE_CUSTOM_DEFAULT ||
      lcid == LOCALE_NEUTRAL)
    lcid = ConfiguredLcid();
  // Must come before the table search: the invariant id has no row in kLocales and would end as
  // not found.
  if (lcid == LOCALE_INVARIANT) return &kInvariant;
  // Drops the sort id, so 0x10407, German with another sort order, finds the row of de-DE.
  LANGID lang = LANGIDFROMLCID(lcid);
  for (const auto& row : kLocales)
    if (row.id == lang) return &row;
  // A neutral sub-language stands for the language's first locale in the table.
  if (SUBLANGID(lang) == SUBLANG_NEUTRAL) {
    // The order of kLocales matters here: 0x0009, English with no country, gives en-US because
    // that row stands before the other English ones, and 0x0004 gives zh-CN before zh-TW.
    for (const auto& row : kLocales)
      if (PRIMARYLANGID(row.id) == PRIMARYLANGID(lang)) return &row;
  }
  return nullptr;
}

// The text of one locale type; false for a type the table does not carry.
bool LocaleText(const LocaleRow& row, LCTYPE type, std::u16string* out) {
  char hex[8];
  switch (type) {
    case LOCALE_ILANGUAGE:
    case LOCALE_IDEFAULTLANGUAGE:
      // Four lower-case digits, so en-US gives "0409". The number parser in LocaleValue knows only
      // a to f in lower case, so the format must not change to %04X alone.
      snprintf(hex, sizeof hex, "%04x", row.id);
      *out = wp::FromUtf8(hex);
      return true;
    case LOCALE_SLANGUAGE:
    case LOCALE_SENGLISHDISPLAYNAME:
      *out = row.englishLanguage;
      // Gives "English (United States)"; the invariant locale shows its language name alone.
      if (row.id != LOCALE_INVARIANT) *out += u" (" + std::u16string(row.englishCountry) + u")";
      return true;
    case LOCALE_SENGLANGUAGE: *out = row.englishLanguage; return true;
    case LOCALE_SNATIVELANGNAME: *out = row.nativeLanguage; return true;
    case LOCALE_SABBREVLANGNAME: *out = row.abbrevLanguage; return true;
    case LOCALE_ICOUNTRY:
    case LOCALE_IDEFAULTCOUNTRY: *out = row.countryCode; return true;
    case LOCALE_SCOUNTRY:
    case LOCALE_SENGCOUNTRY: *out = row.englishCountry; return true;
    case LOCALE_SABBREVCTRYNAME: *out = row.abbrevCountry; return true;
    // The plain "default code page" type is the OEM one (437 for en-US); the ANSI page (1252) has
    // its own type below.
    case LOCALE_IDEFAULTCODEPAGE: *out = row.oemCodePage; return true;
    case LOCALE_IDEFAULTANSICODEPAGE: *out = row.ansiCodePage; return true;
    case LOCALE_IMEASURE: *out = row.measure; return true;
    case LOCALE_IPAPERSIZE: *out = row.paperSize; return true;
    case LOCALE_SDECIMAL: *out = row.decimal; return true;
    case LOCALE_STHOUSAND: *out = row.thousand; return true;
    case LOCALE_SLIST: *out = row.list; return true;
    case LOCALE_SISO639LANGNAME: *out = row.iso639; return true;
    case LOCALE_SISO3166CTRYNAME: *out = row.iso3166; return true;
    case LOCALE_SNAME: *out = row.name; return true;
    default: return false;
  }
}

// Must be kept in step with LocaleText: a type listed here has to yield digits only, and a numeric
// type left out is refused when asked for with LOCALE_RETURN_NUMBER.
bool IsNumericType(LCTYPE type) {
  switch (type) {
    case LOCALE_ILANGUAGE:
    case LOCALE_IDEFAULTLANGUAGE:
    case LOCALE_ICOUNTRY:
    case LOCALE_IDEFAULTCOUNTRY:
    case LOCALE_IDEFAULTCODEPAGE:
    case LOCALE_IDEFAULTANSICODEPAGE:
    case LOCALE_IMEASURE:
    case LOCALE_IPAPERSIZE:
      return true;
    default:
      return false;
  }
}

// Looks the value up; for LOCALE_RETURN_NUMBER *number is set and *text left empty.
bool LocaleValue(LCID lcid, LCTYPE lcType, std::u16string* text, bool* asNumber, DWORD* number) {
  // An unknown locale gives ERROR_INVALID_PARAMETER, while a type that is unknown or does not suit
  // the request gives ERROR_INVALID_FLAGS further down.
  const LocaleRow* row = FindLocale(lcid);
  if (!row) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  *asNumber = lcType & LOCALE_RETURN_NUMBER;
  // The flag bits must go before the switch in LocaleText can match the type.
  // LOCALE_NOUSEROVERRIDE and LOCALE_USE_CP_ACP are accepted and change nothing, as the values
  // come from the table alone.
  LCTYPE type = lcType & ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER);
  if (!LocaleText(*row, type, text) || (*asNumber && !IsNumericType(type))) {
    SetLastError(ERROR_INVALID_FLAGS);
    return false;
  }
  if (*asNumber) {
    // The two language types are hexadecimal texts, the others decimal.
    int base = (type == LOCALE_ILANGUAGE || type == LOCALE_IDEFAULTLANGUAGE) ? 16 : 10;
    DWORD v = 0;
    // Text holds the digits that LocaleText just wrote. "0409" in base 16 runs 0, 4, 0x40, 0x409
    // and ends at 1033; "1252" is read in base 10.
    for (char16_t c : *text) {
      unsigned d = (c >= u'0' && c <= u'9') ? c - u'0' : (c >= u'a' && c <= u'f') ? c - u'a' + 10 : 0;
      v = v * base + d;
    }
    *number = v;
  }
  return true;
}

// Copies a value into a caller's buffer of cch units (cch 0: report the size).
template <class C, class Str>
int CopyOut(const Str& value, C* buf, int cch) {
  // Counted in units of the value as passed in, so a narrow caller must convert first: the ANSI
  // text can differ in length from the UTF-16 one.
  int need = static_cast<int>(value.size()) + 1;
  if (cch == 0) return need;
  // A short buffer is left untouched; no cut-off text is written.
  if (cch < need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(value.begin(), value.end(), buf);
  buf[value.size()] = 0;
  return need;
}

template <class C>
int GetLocaleInfoT(LCID lcid, LCTYPE type, C* buf, int cch) {
  // A null buffer is allowed only with a size of 0, which asks for the length needed.
  if (cch < 0 || (cch > 0 && !buf)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string text;
  bool asNumber = false;
  DWORD number = 0;
  if (!LocaleValue(lcid, type, &text, &asNumber, &number)) return 0;
  if (asNumber) {
    // A number fills the buffer as a raw DWORD without a terminator, and its size is counted in
    // characters: 2 for the wide call, 4 for the narrow one.
    const int need = static_cast<int>(sizeof(DWORD) / sizeof(C));
    if (cch == 0) return need;
    if (cch < need) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    // Copied as bytes because a character buffer need not be aligned for a DWORD.
    std::memcpy(buf, &number, sizeof number);
    return need;
  }
  if constexpr (sizeof(C) == 1)
    return CopyOut(wp::NarrowAnsi(text), buf, cch);
  else
    return CopyOut(text, buf, cch);
}

// The two-call protocol of the name calls: the size with the terminator comes back when the
// buffer is missing or short. The two calls differ in the error for a short buffer and in whether
// the size given back on success counts the terminator.
struct NameProtocol {
  DWORD shortError;
  bool countsTerminator;
};
// With the name "User" both a short buffer and a success report 5.
constexpr NameProtocol kUserNameProtocol{ERROR_INSUFFICIENT_BUFFER, true};
// With the name "WINPLAT" a short buffer reports 8, a success 7.
constexpr NameProtocol kComputerNameProtocol{ERROR_BUFFER_OVERFLOW, false};

template <class C, class Str>
BOOL CopyName(const Str& name, C* buf, LPDWORD size, const NameProtocol& protocol) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD need = static_cast<DWORD>(name.size()) + 1;
  // A null buffer counts as short whatever size is passed with it, so the first call of the pair
  // fails with the protocol's error and brings back the size.
  if (!buf || *size < need) {
    *size = need;
    SetLastError(protocol.shortError);
    return FALSE;
  }
  std::copy(name.begin(), name.end(), buf);
  buf[name.size()] = 0;
  *size = protocol.countsTerminator ? need : need - 1;
  return TRUE;
}

// A setting that is present but empty counts as missing, so the name is never empty.
// DefaultVariable builds the profile paths from it, which would otherwise lack their last folder.
std::u16string UserName() {
  std::u16string n = wp::FromUtf8(wp::MachineSetting("user_name", "User"));
  return n.empty() ? u"User" : n;
}

std::u16string ComputerName() {
  std::u16string n = wp::FromUtf8(wp::MachineSetting("computer_name", "WINPLAT"));
  if (n.empty()) n = u"WINPLAT";
  // Done after the fallback, so the name comes out in capitals whichever source it had;
  // COMPUTERNAME in DefaultVariable takes the same form.
  for (auto& c : n) c = wp::UpperChar(c);
  return n;
}

// ---- Environment variables -------------------------------------------------------------------

struct NoCaseLess {
  // Orders by the upper-case form of each character, with a shorter name before a longer one that
  // starts with it. "Path" and "PATH" are therefore the same key in both maps that use it.
  bool operator()(const std::u16string& a, const std::u16string& b) const {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      char16_t x = wp::UpperChar(a[i]), y = wp::UpperChar(b[i]);
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};

// Values this process set; an empty optional marks a variable it removed.
struct EnvOverrides {
  // Guards values: Variable and SetEnvironmentVariableW take it around every access. Variable lets
  // go of it before it works out a default.
  std::mutex lock;
  std::map<std::u16string, std::optional<std::u16string>, NoCaseLess> values;
};

// Allocated once and never freed, so that calls made while the process is tearing down its static
// objects still find it.
EnvOverrides& Overrides() {
  static EnvOverrides* o = new EnvOverrides;
  return *o;
}

// The names listed first are answered from the machine being played and win over the host's
// variables of the same name: a host TEMP is never seen. They are worked out anew at each call;
// only the host's copy further down is kept.
std::optional<std::u16string> DefaultVariable(const std::u16string& name) {
  auto is = [&name](std::u16string_view n) { return wp::EqualNoCase(name, n); };
  const std::u16string profile = u"C:\\Users\\" + UserName();
  if (is(u"SystemRoot") || is(u"windir")) return wp::WindowsFolder();
  if (is(u"SystemDrive")) return wp::WindowsDrive();
  if (is(u"ProgramFiles")) return u"C:\\Program Files";
  if (is(u"ProgramData") || is(u"ALLUSERSPROFILE")) return u"C:\\ProgramData";
  if (is(u"PUBLIC")) return u"C:\\Users\\Public";
  if (is(u"ComSpec")) return u"C:\\Windows\\System32\\cmd.exe";
  if (is(u"USERNAME")) return UserName();
  if (is(u"USERPROFILE")) return profile;
  if (is(u"APPDATA")) return profile + u"\\AppData\\Roaming";
  if (is(u"LOCALAPPDATA")) return profile + u"\\AppData\\Local";
  if (is(u"TEMP") || is(u"TMP")) return profile + u"\\AppData\\Local\\Temp";
  if (is(u"COMPUTERNAME")) return ComputerName();
  // Anything else starts as the process's own environment, copied once: later changes through
  // SetEnvironmentVariableW stay in the stand-in's block and never reach the host process.
  static const auto* seeded = [] {
    auto* m = new std::map<std::u16string, std::u16string, NoCaseLess>;
    for (char** e = environ; e && *e; ++e) {
      std::string_view entry(*e);
      size_t eq = entry.find('=');
      // Entries with no '=' or with nothing before it have no usable name and are left out.
      if (eq == std::string_view::npos || eq == 0) continue;
      // emplace keeps the first entry where two host names differ only in case, so a later "path"
      // does not replace "PATH". The map is not changed once built, which is why the reads below
      // take no lock.
      m->emplace(wp::FromUtf8(entry.substr(0, eq)), wp::FromUtf8(entry.substr(eq + 1)));
    }
    return m;
  }();
  auto it = seeded->find(name);
  if (it != seeded->end()) return it->second;
  return std::nullopt;
}

// Returns a copy, so the caller can use the text after the lock is released while another thread
// changes the variable.
std::optional<std::u16string> Variable(const std::u16string& name) {
  {
    auto& o = Overrides();
    std::lock_guard<std::mutex> g(o.lock);
    auto it = o.values.find(name);
    // An entry counts even when it holds no value: the empty optional is passed on as "not set",
    // which keeps the default of a removed variable from showing through again.
    if (it != o.values.end()) return it->second;
  }
  return DefaultVariable(name);
}

std::u16string Expand(std::u16string_view src) {
  std::u16string out;
  size_t i = 0;
  while (i < src.size()) {
    // A '%' with no second one after it is an ordinary character, so "100%" comes through
    // unchanged.
    size_t close = src[i] == u'%' ? src.find(u'%', i + 1) : std::u16string_view::npos;
    if (close == std::u16string_view::npos) {
      out += src[i++];
      continue;
    }
    std::u16string name(src.substr(i + 1, close - i - 1));
    // "%%" encloses an empty name and is kept as two signs without a lookup.
    std::optional<std::u16string> value = name.empty() ? std::nullopt : Variable(name);
    // A reference to no variable stays as written, both '%' included.
    out += value ? *value : std::u16string(src.substr(i, close - i + 1));
    // Moves past the closing '%', which therefore cannot open another reference: in "%NOPE%TEMP%",
    // with NOPE unset, "%NOPE%" is kept and "TEMP%" follows as plain text. A value put in is not
    // expanded again.
    i = close + 1;
  }
  return out;
}

}  // namespace

WINPLAT_API BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW lpVersionInformation) {
  if (!FillVersion(lpVersionInformation, sizeof(OSVERSIONINFOW), sizeof(OSVERSIONINFOEXW))) return FALSE;
  // FillVersion accepted one of two sizes and left the size field alone, so it still tells the
  // forms apart. The cast holds only for the larger one.
  if (lpVersionInformation->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXW))
    FillVersionEx(reinterpret_cast<LPOSVERSIONINFOEXW>(lpVersionInformation));
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA lpVersionInformation) {
  if (!FillVersion(lpVersionInformation, sizeof(OSVERSIONINFOA), sizeof(OSVERSIONINFOEXA))) return FALSE;
  if (lpVersionInformation->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA))
    FillVersionEx(reinterpret_cast<LPOSVERSIONINFOEXA>(lpVersionInformation));
  return TRUE;
}

WINPLAT_API DWORD WINAPI GetVersion(void) {
  VersionFacts f = ReadVersion();
  // Major in the lowest byte, minor in the next, build in the high word: 10.0.19045 gives
  // 0x4A65000A. Cutting the build to 15 bits keeps the top bit clear, which callers read as the NT
  // family.
  return (f.major & 0xFF) | ((f.minor & 0xFF) << 8) | ((f.build & 0x7FFF) << 16);
}

// Returns a new mask, so callers chain the calls, one per field, and hand the result to
// VerifyVersionInfo. One call may name several fields, which then all get the same condition.
WINPLAT_API ULONGLONG WINAPI VerSetConditionMask(ULONGLONG ConditionMask, DWORD TypeMask, BYTE Condition) {
  for (DWORD bit = 1; bit <= VER_PRODUCT_TYPE; bit <<= 1) {
    if (!(TypeMask & bit)) continue;
    int shift = 3 * __builtin_ctz(bit);
    // Clears the old three bits first, so setting a field twice replaces its condition and does
    // not mix the two. VER_MAJORVERSION with VER_GREATER_EQUAL (3) is shifted by 3 and adds 0x18.
    ConditionMask = (ConditionMask & ~(7ULL << shift)) | (static_cast<ULONGLONG>(Condition & 7) << shift);
  }
  return ConditionMask;
}

WINPLAT_API BOOL WINAPI VerifyVersionInfoW(LPOSVERSIONINFOEXW info, DWORD dwTypeMask, DWORDLONG dwlConditionMask) {
  return VerifyInfo(info, dwTypeMask, dwlConditionMask);
}

WINPLAT_API BOOL WINAPI VerifyVersionInfoA(LPOSVERSIONINFOEXA info, DWORD dwTypeMask, DWORDLONG dwlConditionMask) {
  return VerifyInfo(info, dwTypeMask, dwlConditionMask);
}

WINPLAT_API BOOL WINAPI GetUserNameW(LPWSTR lpBuffer, LPDWORD pcbBuffer) {
  return CopyName(UserName(), lpBuffer, pcbBuffer, kUserNameProtocol);
}
WINPLAT_API BOOL WINAPI GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer) {
  // Converted before CopyName, so that the sizes it compares and reports count ANSI bytes.
  return CopyName(wp::NarrowAnsi(UserName()), lpBuffer, pcbBuffer, kUserNameProtocol);
}
WINPLAT_API BOOL WINAPI GetComputerNameW(LPWSTR lpBuffer, LPDWORD nSize) {
  return CopyName(ComputerName(), lpBuffer, nSize, kComputerNameProtocol);
}
WINPLAT_API BOOL WINAPI GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize) {
  return CopyName(wp::NarrowAnsi(ComputerName()), lpBuffer, nSize, kComputerNameProtocol);
}

// User, system, thread and interface language all come from the one lcid setting, so these seven
// calls cannot disagree while it stays the same.
WINPLAT_API LCID WINAPI GetUserDefaultLCID(void) { return ConfiguredLcid(); }
WINPLAT_API LCID WINAPI GetSystemDefaultLCID(void) { return ConfiguredLcid(); }
WINPLAT_API LCID WINAPI GetThreadLocale(void) { return ConfiguredLcid(); }
WINPLAT_API LANGID WINAPI GetUserDefaultLangID(void) { return LANGIDFROMLCID(ConfiguredLcid()); }
WINPLAT_API LANGID WINAPI GetSystemDefaultLangID(void) { return LANGIDFROMLCID(ConfiguredLcid()); }
WINPLAT_API LANGID WINAPI GetUserDefaultUILanguage(void) { return LANGIDFROMLCID(ConfiguredLcid()); }
WINPLAT_API LANGID WINAPI GetSystemDefaultUILanguage(void) { return LANGIDFROMLCID(ConfiguredLcid()); }

WINPLAT_API int WINAPI GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData) {
  return GetLocaleInfoT(Locale, LCType, lpLCData, cchData);
}
WINPLAT_API int WINAPI GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData) {
  return GetLocaleInfoT(Locale, LCType, lpLCData, cchData);
}

WINPLAT_API DWORD WINAPI GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize) {
  if (!lpName || !*lpName) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  std::optional<std::u16string> value = Variable(std::u16string(wp::WView(lpName)));
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  DWORD len = static_cast<DWORD>(value->size());
  // The two results differ by the terminator: a value of four characters returns 5 when nSize is 4
  // or less and nothing is written, but 4 once it is copied. A result above nSize thus means "try
  // again with this much".
  if (!lpBuffer || nSize <= len) return len + 1;
  std::copy(value->begin(), value->end(), lpBuffer);
  lpBuffer[len] = 0;
  return len;
}

WINPLAT_API BOOL WINAPI SetEnvironmentVariableW(LPCWSTR lpName, LPCWSTR lpValue) {
  std::u16string_view name = wp::WView(lpName);
  // An '=' is refused anywhere in the name, the first character included.
  if (name.empty() || name.find(u'=') != std::u16string_view::npos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& o = Overrides();
  std::lock_guard<std::mutex> g(o.lock);
  // Removing stores an empty optional and does not erase the entry. With the entry gone, Variable
  // would fall through to DefaultVariable, and a removed TEMP would come back with its default.
  if (lpValue)
    o.values[std::u16string(name)] = std::u16string(wp::WView(lpValue));
  else
    o.values[std::u16string(name)] = std::nullopt;
  return TRUE;
}

WINPLAT_API DWORD WINAPI ExpandEnvironmentStringsW(LPCWSTR lpSrc, LPWSTR lpDst, DWORD nSize) {
  if (!lpSrc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Each reference is looked up under its own short lock, so a variable changed by another thread
  // meanwhile may show its old value in one place of the result and its new one in another.
  std::u16string out = Expand(wp::WView(lpSrc));
  DWORD need = static_cast<DWORD>(out.size()) + 1;
  // A short or missing buffer is not an error here: nothing is written, and the size returned,
  // terminator included, is larger than nSize.
  if (lpDst && nSize >= need) {
    std::copy(out.begin(), out.end(), lpDst);
    lpDst[out.size()] = 0;
  }
  return need;
}

WINPLAT_API DWORD WINAPI ExpandEnvironmentStringsA(LPCSTR lpSrc, LPSTR lpDst, DWORD nSize) {
  if (!lpSrc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Expanded as UTF-16 and narrowed only at the end, so variable names are matched just as in the
  // wide call and the size returned counts ANSI bytes.
  std::string out = wp::NarrowAnsi(Expand(wp::WidenAnsi(lpSrc)));
  DWORD need = static_cast<DWORD>(out.size()) + 1;
  if (lpDst && nSize >= need) {
    std::copy(out.begin(), out.end(), lpDst);
    lpDst[out.size()] = 0;
  }
  return need;
}
