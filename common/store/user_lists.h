// The user's numbered lists in the settings INI: presets (named settings files) and quality sets
// under the printer's section, stamps (watermarks) in sections of their own counted in the
// language section, and the printer's default-settings section. The lists name files; reading and
// writing the settings themselves is the whole-file load and save (settings_file.h). Also the cache
// of preset values, which tells the user interface whether the settings still equal a preset.
#pragma once

#include <windows.h>

#include "db/db.h"

// Presets 0-15 can be loaded by index and have a value-cache slot; the list itself has no bound.
constexpr DWORD kPresetIndexCount = 16;
// A stamp stored outside the counted list.
constexpr DWORD kStampOutsideList = 256;

// --- Keys ------------------------------------------------------------------------------------------

// "PresetList%d" of `index`, with "Name" appended for kind 1 and "Comment" for kind 2, into
// `buffer` (`size` characters). 1, or 0 (buffer empty) when it does not fit.
DWORD StoFormatPresetListKey(WCHAR* buffer, DWORD size, DWORD index, DWORD kind);
// "QualityList%d" of `index`; 1 or 0 as above.
DWORD StoFormatQualityListKey(WCHAR* buffer, DWORD size, DWORD index);
// "Stamp%d%s" of stamp `n` and the language code; 1 or 0 as above.
DWORD StoFormatStampSection(WCHAR* buffer, DWORD size, DWORD n, DriverContext* context);

// --- Presets ---------------------------------------------------------------------------------------

// Appends a preset: its file path, name and comment under the next list key, "Count" raised by one
// (an absent or negative "Count" counts as 0); the value cache is freed. 1, or 0 without a context.
DWORD CfgAppendPresetListEntry(DriverContext* context, const WCHAR* path, const WCHAR* name, const WCHAR* comment);
// "Count" := 0 and the value cache is freed.
DWORD CfgClearPresetList(DriverContext* context);
// "Count" of the printer section (0 when absent or negative).
DWORD StoGetPresetCount(DriverContext* context);
// Loads the preset file under list key `key` (the key of index 0 when that is empty) with flag
// word 0x8004, follows it with its stamp (or switches the watermark off when the stamp is gone),
// captures its values into its cache slot and sends the settings-loaded event. 1, or 0 without a
// context.
DWORD StoLoadPresetByKey(DriverContext* context, const WCHAR* key);
// StoLoadPresetByKey with the list key of `index` 0-15; 0 and nothing done for another index.
DWORD StoLoadPresetByIndex(DriverContext* context, DWORD index);
// Modes of StoCachePresetValues.
enum PresetCacheMode : DWORD {
  kPresetCacheEmpty = 0,    // forget every slot without freeing
  kPresetCacheRestore = 1,  // copy a slot back into the settings
  kPresetCacheCapture = 2,  // copy the settings into a slot
  kPresetCacheFree = 3,     // free every slot
};
// The preset value cache in one of the PresetCacheMode modes; `key` ("PresetList%d") chooses the
// slot of modes 1 and 2. Capture answers 0; restore answers 1 when a slot was restored.
DWORD StoCachePresetValues(DriverContext* context, const WCHAR* key, DWORD mode);

// --- Quality sets ----------------------------------------------------------------------------------

DWORD StoGetQualityCount(DriverContext* context);
// Loads the quality settings (flag word 0x10) from the file under list key `key`, then its name
// into setting 927. 1 when the file was read.
DWORD StoLoadQualitySetByKey(DriverContext* context, const WCHAR* key);
DWORD StoLoadQualitySetByIndex(DriverContext* context, DWORD index);
// The value of `key` + "Name" (up to 260 characters) into setting 927 wdmUserSetName.
DWORD StoLoadQualitySetName(DriverContext* context, const WCHAR* key);
// Writes the quality settings into the file under `key`; 0 and nothing written when the path is
// not a settings file that may be written (StoIsWritableSettingsFilePath).
DWORD StoSaveQualitySetByKey(DriverContext* context, const WCHAR* key);
DWORD StoSaveQualitySetByIndex(DriverContext* context, DWORD index);
// Loads the quality set from the per-printer copy of the file under `key` (extension "qsq" in the
// work folder) with flag word 0x2010, then its name.
DWORD StoLoadUserQualitySetByKey(DriverContext* context, const WCHAR* key);
DWORD StoLoadUserQualitySetByIndex(DriverContext* context, DWORD index);

// --- Stamps ----------------------------------------------------------------------------------------

// "StampCount" of the language section of the settings INI (0 when absent or negative).
DWORD StoGetStampCount(DriverContext* context);
DWORD StoSetStampCount(DriverContext* context, DWORD count);
// The watermark-group settings (flag word 0x20) from / into `section` of the settings INI; the
// save also frees the preset value cache.
DWORD StoLoadStampSection(DriverContext* context, const WCHAR* section);
DWORD StoSaveStampSection(DriverContext* context, const WCHAR* section);
// Loads stamp `n`, then xdmWmID (118) := n.
DWORD StoLoadStamp(DriverContext* context, DWORD n);
// Stores the current stamp as stamp `n`: "StampCount" is raised to n + 1 when n is at or beyond it
// (never for stamp 256), xdmWmID := n, and the section is written.
DWORD StoSaveStamp(DriverContext* context, DWORD n);
// Loads stamp xdmWmID when the watermark function (60) is on and the watermark kind (117) is one of
// its list; else 0.
DWORD StoReloadSelectedStamp(DriverContext* context);
// After a preset is applied: its stamp xdmWmID must still exist. A listed stamp of a text or
// picture kind (117 is 1-3) is loaded again; a stamp that is gone switches the watermark (60) off
// and xdmWmID to 0.
void StoCheckPresetStamp(DriverContext* context);

// --- Default section -------------------------------------------------------------------------------

// Reads "<printer section>.DefaultSection" of the settings INI when it holds the key of setting 35
// xdmMachineID: the section (flag word 1), then the device settings 10001-10434 and 1453-1543 by
// name. 1 when read; 0 when the section has no such key or its name does not fit 260 characters.
DWORD CfgLoadDefaultSection(DriverContext* context);
// Writes that section (flag word 2) and the two ranges. 1, or 0 when the name does not fit.
DWORD CfgSaveDefaultSection(DriverContext* context);

// Address of the pointer slot of list setting 10005, 10007, 10009 or 10011 in `block`; any other
// id gives the slot of 10005. Null for a null block.
void** StoGetPointerSettingSlot(SettingsBlock* block, DWORD settingId);
