// Preset files shipped with the model: their conditions against the model's rules, the per-printer
// copies, the default preset list that a printer receives at installation and on refresh, and the
// expansion of the file references such a list holds.
//
// File references come from INI files and are outside input: a file they name is written, copied
// over or deleted only when StoIsWritableSettingsFilePath admits its path.
#pragma once

#include <windows.h>

#include "db/db.h"

// Flag bits of StoInstallDefaultPresets.
enum PresetInstallFlags : DWORD {
  kPresetAddToList = 0x1,        // add the presets to the list
  kPresetInstallFiles = 0x2,     // install the preset files from the driver directory
  kPresetCopyToUser = 0x10,      // copy each preset into its per-printer copy
  kPresetDeleteUser = 0x20,      // delete each per-printer copy
  kPresetTested = 0x40,          // add only presets that pass the model, condition and tint-block tests
  kPresetOnlyNew = 0x80,         // with 0x40, not 0x100: only presets missing from the given list, never the first
  kPresetInstallMode = 0x100,    // installation: no list given; "DrvInstPresetDone" marked at the end
  kPresetKeepUserCopy = 0x1000,  // with 0x2: an existing per-printer copy is not overwritten
};

// Longest file reference that is expanded, and the most presets a default list installs.
constexpr DWORD kPresetRefChars = 260;
constexpr DWORD kPresetListLimit = 16;
constexpr DWORD kPresetMaxDefaults = 65534;

// The refresh's working copy of one entry of the current preset list.
struct PresetListEntry {
  WCHAR qsdName[260];  // the listed path with its extension replaced by "qsd"
  WCHAR path[260];     // the listed path
  WCHAR name[513];
  WCHAR comment[513];
  WORD drop;           // 1: the entry leaves the list
};

// --- Conditions ----------------------------------------------------------------------------------

// Parses one term of a condition value: blanks and tabs, an optional '!', a name up to a blank,
// tab, '|' or '&', blanks and tabs, and the joiner that follows ('&' sets *andNext). The name goes
// into `name` (260 bytes); a longer name is reported as "*", which names no value. Answers the
// number of characters consumed; an empty name ends the value.
DWORD StoParseConditionTerm(const char* text, char* name, BOOL* negate, BOOL* andNext);
// Evaluates one condition value: each term's name is looked up in the value-name tables and asks
// `isDisabled` about its value id; an unknown name gives a term that does not hold, '!' or not.
// A term after a holding result and '|' is skipped; a false result before '&' ends the value false.
DWORD StoEvalConditionValue(const char* value, BOOL (*isDisabled)(DWORD valueId, void* arg), void* arg);
// 1 when every group "ConditionOption<c>_<d>" of the file's "condition" section holds (a group
// holds when one of its alternatives, read until the first missing key, holds; a group whose first
// key is missing holds), or when the model has no "WXD_ConditionOption" item.
DWORD StoEvalPresetConditions(const WCHAR* path, DriverContext* context);
// 1 unless the file's "disable" section has a non-zero key named after the printer's model.
DWORD StoIsPresetEnabledForModel(const WCHAR* path, DriverContext* context);
// 1 when the tint-block UI (setting 540) is off, or when the preset's settings section (printer
// section of a "qsr" file, language section of a "qsd" file) does not switch the watermark on.
// Any other extension is refused while the tint-block UI is on.
DWORD StoIsPresetAllowedByTintBlock(const WCHAR* path, DriverContext* context);
// Appends the preset to the context's list ("NoName" for an empty name). With kPresetTested the
// three tests must pass first. 1 (also when a test refused it), 0 without a context.
DWORD StoAddPresetToList(DriverContext* context, const WCHAR* path, const WCHAR* name, const WCHAR* comment,
                         DWORD flags);

// --- Copies --------------------------------------------------------------------------------------

// Copies a preset file into `target`: its "condition" and "disable" sections whole (left alone
// when both name the same file), its settings loaded with `flags` | 0x2000 and written into the
// target's printer section, and "Readonly". The context's settings are as before. 1 when copied;
// 0 when the source is missing, the target may not be written or memory runs out.
DWORD StoCopyPresetFile(const WCHAR* target, const WCHAR* source, DWORD flags, DriverContext* context);
// True when the printer section of the file holds "QstVersion".
BOOL StoHasQstVersion(const WCHAR* path, DriverContext* context);
// The per-printer quality copy of `source`: the per-printer copy folder, '\', the file name with
// the extension "qsq". 1, or 0 with `target` empty.
DWORD StoBuildUserQualityFilePath(WCHAR* target, const WCHAR* source, DWORD size, DriverContext* context);
// `source` with its extension replaced by "qsd". 1, or 0 with `target` empty.
DWORD StoMakeQsdFileName(WCHAR* target, const WCHAR* source, DWORD size);

// --- File references -----------------------------------------------------------------------------

// Makes a file reference a full path in place. A reference with a drive stays as it is; any other
// must be shorter than 260 characters: "%windir%", "%sysdir%", "..\", ".\" or a bare name. Mode 1
// on Windows 2000 and later resolves against the driver directory ("%windir%", ".\", bare names)
// and the machine work folder ("%sysdir%"); other modes against the Windows and system directories.
// True when the result is a non-empty path that fits `size`.
BOOL StoExpandPathPrefix(WCHAR* path, DWORD size, DWORD mode, DriverContext* context);
// StoExpandPathPrefix in mode 1, and then a valid preset file name.
BOOL StoExpandPresetPath(WCHAR* path, DWORD size, DriverContext* context);

// --- Default list and INI helpers ----------------------------------------------------------------

// "DefaultQst" of the printer section of the settings INI into `target` (260 characters). True
// when it is not empty.
BOOL StoGetDefaultPresetListFile(WCHAR* target, DriverContext* context);
// True when "BatchInstQst" of the printer section of the machine work folder's settings INI is
// not empty.
BOOL StoHasBatchInstQst(DriverContext* context);
// "setname" and "setcomment" of `section` (260 characters each; empty when missing).
void StoReadPresetNameAndComment(const WCHAR* path, const WCHAR* section, WCHAR* name, WCHAR* comment);
// `key` of `section` into `out` (260 characters). True when it is not empty.
BOOL StoReadPresetText(const WCHAR* path, const WCHAR* section, const WCHAR* key, WCHAR* out);
// Writes `value` as decimal text. 1.
DWORD StoWriteIniNumber(const WCHAR* path, const WCHAR* section, DWORD value, const WCHAR* key);
// True when an entry's listed file name agrees with that of `path` in its first 8 characters,
// without case; the entry's index goes to *index (may be null).
BOOL StoFindPresetFileInList(const WCHAR* path, DWORD count, const PresetListEntry* entries, DWORD* index);
// True when loading the preset (0x8004) leaves no active alert on the preset-number control, or
// when the load was refused or its stamp did not fit. The settings are put back.
BOOL StoIsPresetUnchangedByRules(const WCHAR* path, DriverContext* context);

// --- Installation and refresh --------------------------------------------------------------------

// Installs the presets of the default list file's `section` as the PresetInstallFlags say. `count`
// and `entries` are the list that kPresetOnlyNew compares with. The list grows to at most 16
// presets: the entry that would pass that ends the run. 1 on success.
DWORD StoInstallDefaultPresets(const WCHAR* listFile, const WCHAR* section, DWORD flags, DriverContext* context,
                               DWORD count, const PresetListEntry* entries);
// Drops list entries that no longer fit the printer (their conditions, tint-block test or rules),
// keeps the rest in order and adds the defaults not yet listed. 0 without a default list or when a
// reference of it is refused (the list unchanged); else the installation's result.
DWORD StoRefreshDefaultPresets(DriverContext* context);
