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

// The settings INI, in the printer's section, of the machine work folder (and its copy in the
// user's): the preset file a batch installation gives, taken once by the first user.
inline constexpr WCHAR kIniKeyBatchInstQst[] = u"BatchInstQst";
// The settings INI, in the printer's section (per Windows generation, see the key table): the
// folders of merge jobs and of previews.
inline constexpr WCHAR kIniKeyDrvDefJobMergePath[] = u"DrvDefJobMergePath";
inline constexpr WCHAR kIniKeyDrvDefPreviewPath[] = u"DrvDefPreviewPath";
// The settings INI, in the printer's section, and the printer-data value of the same name: 1 once
// the printer's preset list was refreshed from the server.
inline constexpr WCHAR kIniKeyPresetRefresh[] = u"PresetRefresh";
// The spool folder of file output: a key of the installer's INI section, then the printer-data
// value or, for every printer, the driver registry value of that name.
inline constexpr WCHAR kIniKeySpoolDirectory[] = u"SpoolDirectory";
// The printer-data key the spooler publishes a printer's directory entry under, and the two of its
// values the drivers read: the queue's name on the server and the server's short name.
inline constexpr WCHAR kPrinterDataDsSpooler[] = u"DsSpooler";
inline constexpr WCHAR kPrinterDataDsPrinterName[] = u"printerName";
inline constexpr WCHAR kPrinterDataDsShortServerName[] = u"shortServerName";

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
