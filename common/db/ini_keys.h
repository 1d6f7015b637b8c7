// Names of INI files, sections and keys that more than one part of the drivers reads or writes,
// each spelt once here.
#pragma once

#include <windows.h>

// The user-code memory and first-run file in the machine work folder: a section per printer.
inline constexpr WCHAR kIniFirstRunFile[] = u"TV07C470.ini";
// The first-run file, in the printer's section: the values an installer presets, taken once.
inline constexpr WCHAR kIniKeyWenxInstDone[] = u"WenxInstDone";      // 1 once they were taken
inline constexpr WCHAR kIniKeyDispLang[] = u"DispLang";              // display language
inline constexpr WCHAR kIniKeyUserCodeFix[] = u"UserCodeFIX";        // the user code is fixed
inline constexpr WCHAR kIniKeyUserCodeString[] = u"UserCodeString";  // the printer's user code
// The first-run file, in its own section: the user code used last on any printer.
inline constexpr WCHAR kIniSectionUserCodeMemory[] = u"TAVEN UserCode";
inline constexpr WCHAR kIniKeyMruUserCode[] = u"MRUUserCode";

// The settings INI (and the driver INI that seeds it), in the language section: the entries of the
// stamp and user-size lists.
inline constexpr WCHAR kIniKeyStampCount[] = u"StampCount";
inline constexpr WCHAR kIniKeyFreeSizeCount[] = u"FreeSizeCount";
// The settings INI, in the printer's section: the entries of the quality-set list.
inline constexpr WCHAR kIniKeyQualityCount[] = u"QualityCount";
// The default list file ("DefaultQst"), in the section its reader names: the default preset and
// quality-set files it lists.
inline constexpr WCHAR kIniKeyNumDeficonfiles[] = u"NumDeficonfiles";
inline constexpr WCHAR kIniKeyNumDefqualityfiles[] = u"NumDefqualityfiles";

// Settings files (".qsb", ".qsd") and the settings INI, in the printer's or the language section:
// the version of the settings that wrote them.
inline constexpr WCHAR kIniKeyQstVersion[] = u"QstVersion";
// The settings INI and the driver INI "TV52D472.ini", in the printer's or the language section:
// the file that lists the model's default presets and quality sets.
inline constexpr WCHAR kIniKeyDefaultQst[] = u"DefaultQst";

// The same keys for writers of narrow INI text (the set-up tool's driver package); kept equal to
// the wide names by the checks below.
inline constexpr char kIniKeyQstVersionNarrow[] = "QstVersion";
inline constexpr char kIniKeyDefaultQstNarrow[] = "DefaultQst";

namespace ini_keys_check {
constexpr bool SameKey(const WCHAR* wide, const char* narrow) {
  while (*wide != 0 && *wide == WCHAR(*narrow)) {
    ++wide;
    ++narrow;
  }
  return *wide == 0 && *narrow == 0;
}
static_assert(SameKey(kIniKeyQstVersion, kIniKeyQstVersionNarrow));
static_assert(SameKey(kIniKeyDefaultQst, kIniKeyDefaultQstNarrow));
}  // namespace ini_keys_check
