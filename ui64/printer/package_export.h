// Settings packages: the package folder in the machine work folder beside a saved user settings
// file, the names of its files, and their removal. A package file is named "Q", six base-36
// characters (the stem), an index character and ".qsb", ".qsd" or ".qsq"; it lies in the folder
// "<machine work folder>\wenx\<14-digit time stamp><base name>". Every edit of such a name goes
// through the checked helpers below, never through raw offsets.
#pragma once

#include <windows.h>

struct DriverContext;

// --- Time stamp and base-36 stem -------------------------------------------------------------------

// The time-stamp count of `time` on a calendar of twelve 31-day months, in 32-bit arithmetic:
// ((days * 24 + hour) * 60 + minute) * 60 + second, days counted from 1970-01-01.
DWORD PrnTimeStampSeconds(const SYSTEMTIME* time);
// `count` as exactly six base-36 characters ("0"-"9", "A"-"Z"), most significant first, into `out`
// (seven characters, terminated); higher digits are dropped.
void PrnFormatBase36(DWORD count, WCHAR* out);
// Adds or takes one from the six characters at `stem`, last character first ("9" + 1 = "A",
// "Z" + 1 = "0" with a carry; the mirror for the decrement). Wraps silently past six characters.
void PrnIncrementBase36Name(WCHAR* stem);
void PrnDecrementBase36Name(WCHAR* stem);

// --- Package file names ------------------------------------------------------------------------------

enum PrnPackageKind : DWORD { kPackageSettings = 0, kPackagePreset = 1, kPackageQuality = 2 };

// The index character of list entry `index` (0-9, then "A"...); 0 beyond 35.
WCHAR PrnPackageIndexCharacter(DWORD index);
// TRUE when the file-name part of `path` is a package file name (any case), any index and kind.
BOOL PrnIsPackageFileName(const WCHAR* path);
// Sets the index character and the extension of the package file name ending `path`, in place;
// FALSE (nothing changed) when `path` does not end in a package file name or `index` is beyond 35.
BOOL PrnSetPackageFile(WCHAR* path, DWORD index, PrnPackageKind kind);
// Moves the stem of the package file name ending `path` one up or down; FALSE (nothing changed)
// when `path` does not end in a package file name.
BOOL PrnStepPackageStem(WCHAR* path, BOOL up);
// TRUE when `path` is a package file of a package folder of `workFolder` (a plain "X:\..." path):
// the path has a drive letter, no "." or ".." component, no '/' and is neither UNC nor a device
// path, its folder is "<workFolder>\wenx\<14 digits>..." and its name a package file name; with
// `settingsFileOnly`, only the package settings file "Qxxxxxx1.qsb".
BOOL PrnIsPackageFilePath(const WCHAR* path, const WCHAR* workFolder, BOOL settingsFileOnly);

// --- Package folder ------------------------------------------------------------------------------------

// The package settings file beside a save of `settingsPath` into `packagePath` (MAX_PATH characters,
// cleared first): "<machine work folder>\wenx\<local time as 14 digits><base name>\Q<stem>1.qsb",
// the base name (the file name up to its last '.') cut so that the path stays within MAX_PATH.
// Creates and secures the work folder, then creates "wenx" and the package folder. Non-zero when
// the package folder exists; 0 with the path filled when a folder could not be created, and 0 with
// the path empty and nothing created when the work folder leaves no room for a package.
DWORD PrnMakePackagePath(const WCHAR* settingsPath, WCHAR* packagePath, DriverContext* context);

// --- Export --------------------------------------------------------------------------------------------

// Fills the package of a save of `settingsPath` whose package settings file `packagePath` (made by
// PrnMakePackagePath, already holding the language-section save) names: the header into the user
// settings file, the lists, ranges, user sizes and stamps into the package settings file, one file
// per user preset and quality set, and the list file beside the user settings file. 1 when all was
// written; 0 at the first step that failed (files written before stay for the caller's clean-up,
// PrnRemoveFileFolder), or when `packagePath` is no package settings file of the work folder.
DWORD PrnExportSettingsPackage(const WCHAR* settingsPath, const WCHAR* packagePath, DriverContext* context);
// Section "ScenarioInstallData" of `file`: "DriverType", "QstFileOSVersion", "DriverVersion" and
// "DrvInst". 1 when all four were written.
DWORD PrnWritePackageHeader(const WCHAR* file, DriverContext* context);
// The writers of the export's steps. Each works on its own copy of `packagePath`, uses `buffer`
// (kPackageSectionChars characters) for whole-section copies, and answers 1 or 0; a section that
// is missing where it is required, does not fit the buffer or cannot be written fails the step.
constexpr DWORD kPackageSectionChars = 32767;
DWORD PrnWritePackageLists(const WCHAR* packagePath, WCHAR* buffer, const WCHAR* settingsPath,
                           DriverContext* context);
DWORD PrnWritePackagePresetFiles(const WCHAR* packagePath, WCHAR* buffer, DriverContext* context);
DWORD PrnWritePackageQualityFiles(const WCHAR* packagePath, WCHAR* buffer, DriverContext* context);
// The list file of `settingsPath` (PrnMakePackageListPath), its section rewritten whole.
DWORD PrnWritePackageListFile(const WCHAR* packagePath, const WCHAR* settingsPath, DriverContext* context);

// --- Removal -------------------------------------------------------------------------------------------

// When `filePath` is a package file in a package folder of the machine work folder (of `context`,
// null: this machine's): deletes the package files of that folder (read-only ones too; any other
// file stays) and removes the folder when it is empty afterwards. Non-zero when the folder was
// removed. Any other path: nothing is deleted, 0.
DWORD PrnRemoveFileFolder(const WCHAR* filePath, DriverContext* context);
// The list file beside the user settings file `settingsPath` (its extension replaced by "lst"):
// when it exists, the package its "DefaultQst" names is removed as by PrnRemoveFileFolder, but only
// when that names a package settings file; the list file is deleted in every case. 1.
DWORD PrnRemoveImportedPackage(const WCHAR* settingsPath, DriverContext* context);
// The list file path of `settingsPath` into `buffer` (`size` characters): the text after the last
// '.' of its file name replaced by "lst", or ".lst" appended. FALSE (buffer empty) when it does not fit.
BOOL PrnMakePackageListPath(const WCHAR* settingsPath, WCHAR* buffer, DWORD size);

// --- Default preset sections and the printer information -----------------------------------------

// Unpacks the model's default preset and quality sections: the default list file ("DefaultQst" of
// the driver INI) names a source file under number 0 whose sections "<name><preset file name>" are
// copied into section <name> ("condition", "disable", the language code) of each default preset
// file, and "<language><quality file name>" into each default quality file. Only files that pass
// StoIsWritableSettingsFilePath are written; a section too long for the copy buffer is skipped,
// never cut. 1; 0 when no memory.
DWORD PrnCopyDefaultPresetSections(DriverContext* context);
// Copies "TAVENINFO" of section "PrinterInformation" from `sourceIni` into `targetIni` (an empty
// value when the source has none); `section` is not used. 1.
DWORD PrnCopyPrinterInformationKey(const WCHAR* section, const WCHAR* targetIni, const WCHAR* sourceIni);
