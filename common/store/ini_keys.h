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
