// First-run values of a printer (see first_run.h). The first-run INI is written by an installer:
// its values are outside input, read as bounded decimals and texts that end inside their buffers.
#include "install/first_run.h"

#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/db.h"
#include "printer/language.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/paths.h"
#include "store/presets.h"
#include "db/setting_ids.h"

namespace {

// Moves a printer's preset or locale-derived defaults between the first-run INI, the work area's
// FirstRunBlock and the settings. InstApplyFirstRunSettings drives this: it tries the pending INI
// values, falls back to the locale, corrects the block, and only then stores it in the settings.
// InstWriteFirstRunValues goes the other way, writing settings to the INI and reloading the block
// from there. The "WenxInstDone" key links the two directions: 0 marks values as pending, and
// reading them sets it to 1, so one set of values is taken over once.
constexpr WCHAR kPaperKey[] = u"DefPaper";
constexpr WCHAR kUnitKey[] = u"DefUnit";
// Fallback that tells a missing or malformed key from a real 0. A stored 32767 also counts as
// absent.
constexpr DWORD kAbsent = 0x7FFF;
constexpr DWORD kUserCodeChars = 9;  // 8 characters and the terminator
constexpr DWORD kNoLanguageId = 0xFFFF;

// The first-run INI of the context's printer into `path` (MAX_PATH); false when it cannot be built.
bool FirstRunIniPath(DriverContext* context, WCHAR* path) {
  // Emptied first because the result is judged by the text in the buffer, not by what the builders
  // return.
  path[0] = 0;
  const ContextWorkArea* work = CfgGetWorkArea(context);
  if (work != nullptr && work->printerInfo != nullptr)
    StoBuildWorkFolderPathFromInfo(path, MAX_PATH, kIniFirstRunFile, context, work->printerInfo);
  else
    StoBuildWorkFolderPath(path, MAX_PATH, kIniFirstRunFile, context);
  return path[0] != 0;
}

// A key read as a decimal of at most five digits up to 0xFFFF; `fallback` when it is missing or
// is anything else (a sign, other characters, a larger number).
DWORD ReadNumber(const WCHAR* path, const WCHAR* section, const WCHAR* key, DWORD fallback) {
  // Seven characters and the terminator are enough: a sixth character already rejects the text, so
  // a longer value cannot pass as its shortened start.
  WCHAR text[8] = {};
  StoReadIniString(section, key, u"", text, 8, path);
  DWORD value = 0, digits = 0;
  for (const WCHAR* c = text; *c != 0; ++c, ++digits) {
    // The sixth character fails even if it is a digit, so "000123" gives the fallback. Five digits
    // also keep the sum far from overflowing a DWORD.
    if (*c < u'0' || *c > u'9' || digits == 5) return fallback;
    value = value * 10 + DWORD(*c - u'0');
  }
  // "65535" is accepted; "70000" has five digits but exceeds 0xFFFF and gives the fallback, as
  // does an empty text.
  return digits == 0 || value > 0xFFFF ? fallback : value;
}

void WriteNumber(const WCHAR* path, const WCHAR* section, const WCHAR* key, DWORD value) {
  StoWriteIniNumber(path, section, value, key);
}

bool IsLetterRegion(DWORD region) { return region == 1 || region == 2 || region == 5; }

}  // namespace

// Returns 0 before the block or the INI is changed, so a caller can then derive the values
// instead.
DWORD InstReadPendingFirstRunValues(const WCHAR* section, DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || section == nullptr) return 0;
  WCHAR path[MAX_PATH];
  if (!FirstRunIniPath(context, path) || !StoFileExists(path)) return 0;
  // A missing or unreadable flag reads as 0x7FFF, which is not 0 either, so only an explicit 0
  // counts as pending.
  if (ReadNumber(path, section, kIniKeyWenxInstDone, kAbsent) != 0) return 0;
  if (ReadNumber(path, section, kIniKeyDispLang, kAbsent) == kAbsent) return 0;
  FirstRunBlock& block = BaseGetWorkArea(work)->firstRun;
  block.userCodeUse = BYTE(ReadNumber(path, section, kIniKeyUserCodeUse, 0));
  block.userCodeFix = BYTE(ReadNumber(path, section, kIniKeyUserCodeFix, 0));
  StoReadIniString(section, kIniKeyUserCodeString, u"", block.userCode, kUserCodeChars, path);
  block.userCode[kUserCodeChars - 1] = 0;
  block.displayLanguage = WORD(ReadNumber(path, section, kIniKeyDispLang, 0));
  block.defaultPaper = WORD(ReadNumber(path, section, kPaperKey, 0));
  block.displayUnit = WORD(ReadNumber(path, section, kUnitKey, 0));
  // Set after the values are in the block; the next call then finds 1 and leaves them alone.
  StoWriteIniString(section, kIniKeyWenxInstDone, u"1", path);
  return 1;
}

// Fills only the block and leaves the INI and the settings to the caller. Without a work area it
// does nothing and still answers 1.
DWORD InstDeriveLocaleDefaults(const WCHAR* /*section*/, DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 1;
  FirstRunBlock& block = BaseGetWorkArea(work)->firstRun;
  const DWORD language = PrnGetUserDefaultLanguageId();
  block.displayLanguage = WORD(language != kNoLanguageId ? language : PrnGetLanguageIdFromHelpFile(context));
  // Only the first digit of the country code counts: "52" is region 5.
  const DWORD region = StoGetCountryCodeClass(context);
  const bool letter = IsLetterRegion(region);
  block.defaultPaper = letter ? DMPAPER_LETTER : DMPAPER_A4;
  block.displayUnit = letter ? 1 : 0;
  // Keeps 1, 2 or 5 and turns other regions into 0, so region 4 gives A4, unit 0 and digit 0.
  block.regionDigit = WORD(letter ? region : 0);
  return 1;
}

// The order matters: the help-file language can override the pending or derived values, the driver
// type can then override the paper, and the settings are stored last. Each correction goes to both
// the block and the INI, which keeps them in step.
DWORD InstApplyFirstRunSettings(const WCHAR* section, DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  WCHAR path[MAX_PATH];
  if (work == nullptr || section == nullptr || !FirstRunIniPath(context, path)) return 0;
  FirstRunBlock& block = BaseGetWorkArea(work)->firstRun;
  // This call also marks the values as done, so a later run without new pending values takes the
  // locale branch and overwrites the language, paper and unit keys.
  if (InstReadPendingFirstRunValues(section, context)) {
    CfgSetSettingValue(context, kSetLogCodeUse, block.userCodeUse);
    CfgSetSettingText(context, CfgFindSettingItem(context, kSetLogCode), block.userCode);
    CfgSetUserCodeFix(context, block.userCodeFix);
    // The INI has no region key, so the digit comes from the country code. It is not filtered
    // here: class 4 stays 4, whereas deriving it would give 0.
    block.regionDigit = WORD(StoGetCountryCodeClass(context));
  } else {
    InstDeriveLocaleDefaults(section, context);
    WriteNumber(path, section, kIniKeyDispLang, block.displayLanguage);
    WriteNumber(path, section, kPaperKey, block.defaultPaper);
    WriteNumber(path, section, kUnitKey, block.displayUnit);
  }
  const DWORD helpLanguage = PrnGetLanguageIdFromHelpFile(context);
  // With 1033 in the block and 1031 from the help file, only the language changes to 1031. A
  // help-file language of 0 also resets paper and unit to A4 and 0.
  if (helpLanguage != block.displayLanguage) {
    if (helpLanguage == 0) {
      block.displayLanguage = 0;
      block.defaultPaper = DMPAPER_A4;
      block.displayUnit = 0;
      WriteNumber(path, section, kIniKeyDispLang, 0);
      WriteNumber(path, section, kPaperKey, DMPAPER_A4);
      WriteNumber(path, section, kUnitKey, 0);
    } else {
      block.displayLanguage = WORD(helpLanguage);
      WriteNumber(path, section, kIniKeyDispLang, helpLanguage);
    }
  }
  const DriverIdentity* identity = CfgGetContextTemplate()->identity;
  // Runs after the language step so that A4 wins for driver type 0, even where the region chose
  // Letter.
  if (identity->slots[kIdDriverType].number == 0) {
    block.defaultPaper = DMPAPER_A4;
    WriteNumber(path, section, kPaperKey, DMPAPER_A4);
  }
  CfgSetSettingValue(context, kSetLanguageID, block.displayLanguage);
  CfgSetSettingValue(context, kSetDspLanguageID, block.displayLanguage);
  CfgSetSettingValue(context, kSetLocaleID, block.regionDigit);
  CfgSetSettingValue(context, kSetDspUnit, block.displayUnit);
  CfgSetSettingValue(context, kSetPaperSize, block.defaultPaper);
  return 1;
}

// FALSE can also mean that no user code is in use. Mode 0 has by then cleared the three keys,
// while mode 1 leaves the INI as it was.
BOOL InstWriteFirstRunUserCode(const WCHAR* section, DWORD mode, DriverContext* context) {
  WCHAR path[MAX_PATH];
  if (context == nullptr || section == nullptr || !FirstRunIniPath(context, path)) return FALSE;
  if (mode == 0) {
    StoWriteIniString(section, kIniKeyUserCodeUse, u"0", path);
    StoWriteIniString(section, kIniKeyUserCodeFix, u"0", path);
    StoWriteIniString(section, kIniKeyUserCodeString, u"", path);
  } else if (mode == 2) {
    StoWriteIniString(section, kIniKeyUserCodeUse, u"0", path);
    StoWriteIniString(section, kIniKeyUserCodeFix, u"0", path);
    // Mode 2 stops here, so the stored code text stays in the INI with its flags at 0.
    return TRUE;
  }
  WCHAR code[kUserCodeChars] = {};
  CfgGetSettingText(context, CfgFindSettingItem(context, kSetLogCode), code, kUserCodeChars);
  if (CfgGetSettingValue(context, kSetLogCodeUse) == 0 || code[0] == 0) return FALSE;
  StoWriteIniString(section, kIniKeyUserCodeUse, u"1", path);
  StoWriteIniString(section, kIniKeyUserCodeFix, u"1", path);
  StoWriteIniString(section, kIniKeyUserCodeString, code, path);
  if (mode == 1) StoWriteIniString(kIniSectionUserCodeMemory, kIniKeyMruUserCode, code, path);
  return TRUE;
}

// Paper is worked out again from the locale setting, not copied from the paper setting: 5 writes
// Letter, 0 writes A4.
DWORD InstWriteFirstRunValues(const WCHAR* section, DriverContext* context) {
  WCHAR path[MAX_PATH];
  if (context == nullptr || section == nullptr || !FirstRunIniPath(context, path)) return 0;
  WriteNumber(path, section, kIniKeyDispLang, DWORD(CfgGetSettingValue(context, kSetLanguageID)));
  const DWORD region = DWORD(CfgGetSettingValue(context, kSetLocaleID));
  WriteNumber(path, section, kPaperKey, IsLetterRegion(region) ? DMPAPER_LETTER : DMPAPER_A4);
  WriteNumber(path, section, kUnitKey, DWORD(CfgGetSettingValue(context, kSetDspUnit)));
  // Mode 0 removes an old code first, so none is left behind when the settings have no code in
  // use.
  InstWriteFirstRunUserCode(section, 0, context);
  // Marks the values just written as pending, which the read below requires; that read fills the
  // block and sets the flag back to 1. Its answer does not affect the result.
  StoWriteIniString(section, kIniKeyWenxInstDone, u"0", path);
  InstReadPendingFirstRunValues(section, context);
  return 1;
}
