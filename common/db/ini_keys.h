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
#define WENX_INI_KEY_STAMP_COUNT "StampCount"
inline constexpr WCHAR kIniKeyStampCount[] = u"" WENX_INI_KEY_STAMP_COUNT;
inline constexpr WCHAR kIniKeyFreeSizeCount[] = u"FreeSizeCount";
// The settings INI, in the printer's section: the entries of the quality-set list.
inline constexpr WCHAR kIniKeyQualityCount[] = u"QualityCount";
// The default list file ("DefaultQst"), in the section its reader names: the default preset and
// quality-set files it lists.
#define WENX_INI_KEY_NUM_DEFICONFILES "NumDeficonfiles"
inline constexpr WCHAR kIniKeyNumDeficonfiles[] = u"" WENX_INI_KEY_NUM_DEFICONFILES;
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

// The settings INI, in the printer's section: the preset list, "Count" entries each under
// "PresetList<n>" (its file) with "PresetList<n>Name" and "PresetList<n>Comment", and the quality-set
// list, "QualityCount" entries under "QualityList<n>" with "QualityList<n>Name". Formatted by
// StoFormatPresetListKey and StoFormatQualityListKey.
inline constexpr WCHAR kIniKeyPresetCount[] = u"Count";
inline constexpr WCHAR kIniKeyPresetListFormat[] = u"PresetList%d%s";  // index, then a suffix below or ""
inline constexpr WCHAR kIniKeyQualityListFormat[] = u"QualityList%d";
inline constexpr WCHAR kIniKeyListNameSuffix[] = u"Name";        // the entry's name
inline constexpr WCHAR kIniKeyListCommentSuffix[] = u"Comment";  // a preset's comment
// The settings INI, in the language section: the entries of the colour-profile list.
inline constexpr WCHAR kIniKeyColorProfileCount[] = u"CmmCount";
// The settings INI: the section of entry <n> of the stamp, user-size and colour-profile lists, the
// stem, the number and the language code ("Stamp3us"). Each stem is spelt once, for the wide
// sections and for the narrow checks that name them.
#define WENX_INI_SECTION_STAMP "Stamp"
#define WENX_INI_SECTION_FREE_SIZE "FreeSize"
#define WENX_INI_SECTION_COLOR_MATCHING "ColorMatching"
inline constexpr WCHAR kIniSectionStamp[] = u"" WENX_INI_SECTION_STAMP;
inline constexpr WCHAR kIniSectionFreeSize[] = u"" WENX_INI_SECTION_FREE_SIZE;
inline constexpr WCHAR kIniSectionColorMatching[] = u"" WENX_INI_SECTION_COLOR_MATCHING;
inline constexpr WCHAR kIniSectionStampFormat[] = u"" WENX_INI_SECTION_STAMP "%d%s";
inline constexpr WCHAR kIniSectionFreeSizeFormat[] = u"" WENX_INI_SECTION_FREE_SIZE "%d%s";
inline constexpr WCHAR kIniSectionColorMatchingFormat[] = u"" WENX_INI_SECTION_COLOR_MATCHING "%d%s";
inline constexpr char kIniSectionStampNarrow[] = WENX_INI_SECTION_STAMP;
inline constexpr char kIniSectionFreeSizeNarrow[] = WENX_INI_SECTION_FREE_SIZE;
inline constexpr char kIniSectionColorMatchingNarrow[] = WENX_INI_SECTION_COLOR_MATCHING;
// The settings INI, in the language section (copied from the driver INI): the printer's
// information, and its switches of the bidirectional query.
inline constexpr WCHAR kIniSectionPrinterInformation[] = u"PrinterInformation";
inline constexpr WCHAR kIniKeyBidiSupport[] = u"bIsBIDISupportForWENX";
inline constexpr WCHAR kIniKeyBidiSupportModel[] = u"bIsBIDISupportForWENXModel";
inline constexpr WCHAR kIniKeyBidiSupportFont[] = u"bIsBIDISupportForWENXFont";

// The bidirectional state: printer-data values of these names, and keys of the same names in the
// status INI's printer section (and the server's settings INI) that a connection keeps instead.
inline constexpr WCHAR kIniKeyBidiFlag[] = u"BidiFlag";      // answers are stored
inline constexpr WCHAR kIniKeyBidiFunc[] = u"BidiFunc";      // the query functions in use
inline constexpr WCHAR kIniKeyBidiExFlag[] = u"BidiExFlag";  // the extended query has run
// Printer data: the printer is reached through the print-server connection of the device query.
inline constexpr WCHAR kPrinterDataPludexConnection[] = u"PludexConnection";

// The settings INI, in the printer's section: the install state. The driver version that set the
// section up; 1 once a batch installation's values were taken (also a section of the driver INI
// holding a key of the same name); 1 once a package installation's values were given; in the
// user's copy, 1 once the user's files were moved out of the machine work folder.
inline constexpr WCHAR kIniKeyDrvInstVersion[] = u"DrvInstVersion";
inline constexpr WCHAR kIniKeyBatchInstallDone[] = u"BatchInstallDone";
inline constexpr WCHAR kIniKeyPackInstallDone[] = u"PackInstallDone";
inline constexpr WCHAR kIniKeyTsIniCorrectDone[] = u"TSIniCorrectDone";
// A batch installation's INI, in the printer's section: the driver folder of this machine and of
// clients.
inline constexpr WCHAR kIniKeyWenxDirectory[] = u"WENXDirectory";
inline constexpr WCHAR kIniKeyWenxDirectoryClient[] = u"WENXDirectoryClient";

// Printer data: the help file's name, the print log's file name, the packed lock bits of settings
// 10418-10425 and 10426-10433, and the number of default font-substitution pairs.
inline constexpr WCHAR kPrinterDataHelpFileName[] = u"HelpFileName";
inline constexpr WCHAR kPrinterDataLogFileName[] = u"LogFileName";
inline constexpr WCHAR kPrinterDataLock000InfoBit[] = u"xdmLock000InfoBit";
inline constexpr WCHAR kPrinterDataLock001InfoBit[] = u"xdmLock001InfoBit";
inline constexpr WCHAR kPrinterDataDefFontTableNum[] = u"DefFontTableNum";
// The first-run file, in the printer's section: 1 while the user code is in use.
inline constexpr WCHAR kIniKeyUserCodeUse[] = u"UserCode";

// Settings files: a preset file's sections of the conditions it holds under and of the models it is
// disabled for; in its language or printer section its name, comment and read-only mark; a quality
// set's name.
inline constexpr WCHAR kIniSectionCondition[] = u"condition";
inline constexpr WCHAR kIniSectionDisable[] = u"disable";
#define WENX_INI_KEY_SET_NAME "setname"
#define WENX_INI_KEY_SET_COMMENT "setcomment"
inline constexpr WCHAR kIniKeySetName[] = u"" WENX_INI_KEY_SET_NAME;
inline constexpr WCHAR kIniKeySetComment[] = u"" WENX_INI_KEY_SET_COMMENT;
inline constexpr WCHAR kIniKeyReadonly[] = u"Readonly";
inline constexpr WCHAR kIniKeyQualityName[] = u"qualityname";
// The default list file ("DefaultQst"), in its language section: "Deficonfiles<n>" and
// "Defqualityfiles<n>", numbered from 1, name the default preset and quality-set files.
#define WENX_INI_KEY_DEFICONFILES "Deficonfiles"
inline constexpr WCHAR kIniKeyDeficonfiles[] = u"" WENX_INI_KEY_DEFICONFILES;
inline constexpr WCHAR kIniKeyDefqualityfiles[] = u"Defqualityfiles";
inline constexpr WCHAR kIniKeyDeficonfilesFormat[] = u"" WENX_INI_KEY_DEFICONFILES "%u";
inline constexpr WCHAR kIniKeyDefqualityfilesFormat[] = u"Defqualityfiles%u";
// A batch installation's INI, in the printer's section, and a package's list file, in its list
// section: the settings file installed.
inline constexpr WCHAR kIniKeyDefaultQstName[] = u"DefaultQstName";
// The settings INI, in the printer's section: the extension of merge-job files.
inline constexpr WCHAR kIniKeyDrvDefJobMergeFileExt[] = u"DrvDefJobMergeFileExt";
// The driver INI: section "Models" gives each model its display name; in a model's section, keys
// "Models<n>" (from 1) name the devices it answers for; sections "Models<n>" list the entries of the
// status database.
inline constexpr WCHAR kIniSectionModels[] = u"Models";
inline constexpr WCHAR kIniKeyModelsFormat[] = u"Models%d";
// The settings INI and the lock files: a setting's lock is kept under its key with this suffix, a
// stamp's locks in a section named after its own with it.
inline constexpr WCHAR kIniKeyLockSuffix[] = u"Lock";

// The same keys for writers of narrow INI text (the set-up tool's driver package): the first two
// kept equal to the wide names by the checks below, the others made from the same macro.
inline constexpr char kIniKeyQstVersionNarrow[] = "QstVersion";
inline constexpr char kIniKeyDefaultQstNarrow[] = "DefaultQst";
inline constexpr char kIniKeyStampCountNarrow[] = WENX_INI_KEY_STAMP_COUNT;
inline constexpr char kIniKeyNumDeficonfilesNarrow[] = WENX_INI_KEY_NUM_DEFICONFILES;
inline constexpr char kIniKeyDeficonfilesNarrow[] = WENX_INI_KEY_DEFICONFILES;
inline constexpr char kIniKeySetNameNarrow[] = WENX_INI_KEY_SET_NAME;
inline constexpr char kIniKeySetCommentNarrow[] = WENX_INI_KEY_SET_COMMENT;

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
