// Names of INI files, sections and keys that more than one part of the drivers reads or writes,
// each spelt once here.
#pragma once

#include <windows.h>

// The user-code memory and first-run file in the machine work folder: a section per printer.
inline constexpr WCHAR kIniFirstRunFile[] = u"TV07C470.ini";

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
