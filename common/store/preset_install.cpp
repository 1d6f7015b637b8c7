// The default presets of a printer: installing them from the default list file and refreshing the
// user's list when the installed options change.
#include "core/languages.h"
#include "core/settings_store.h"
#include "store/presets.h"
#include "store/preset_refresh.h"

#include "store/ini_access.h"
#include "store/paths.h"
#include "store/settings_mutex-private.h"
#include "store/settings_section.h"
#include "store/store_text-private.h"
#include "store/user_lists.h"

#include "db/ini_keys.h"
#include "store/presets-private.h"
#include "text/wide_text.h"

namespace {

using namespace sto;

constexpr DWORD kTextChars = kPresetTextChars;

// True when the copy carries exactly this driver's version, machine and language stamp.
bool HasExactStamp(const WCHAR* path, DriverContext* context) {
  if (!StoFileExists(path)) return false;
  SettingsBracket keep(context);
  return StoCheckVersionStamp(path, StoGetSettingsSectionCached(context), kXferRead, 0, context, nullptr, nullptr,
                              nullptr, FALSE) != 0;
}

// The context's preset list as stored (at most kPresetMaxDefaults entries) in a block the caller
// frees; null when it cannot be had.
PresetListEntry* ReadPresetList(DriverContext* context, DWORD* count) {
  *count = StoGetPresetCount(context);
  if (*count > kPresetMaxDefaults) *count = kPresetMaxDefaults;
  auto* entries = static_cast<PresetListEntry*>(CfgAllocZeroed((*count + 1) * sizeof(PresetListEntry)));
  if (entries == nullptr) return nullptr;
  const WCHAR* ini = StoGetSettingsIniPath(context);
  const WCHAR* printerSection = StoGetSettingsSectionCached(context);
  for (DWORD i = 0; i < *count; ++i) {
    PresetListEntry& e = entries[i];
    WCHAR key[40];
    StoFormatPresetListKey(key, 40, i, 0);
    StoReadIniString(printerSection, key, u"", e.path, 260, ini);
    StoFormatPresetListKey(key, 40, i, 1);
    StoReadIniString(printerSection, key, u"", e.name, 513, ini);
    StoFormatPresetListKey(key, 40, i, 2);
    StoReadIniString(printerSection, key, u"", e.comment, 513, ini);
    StoMakeQsdFileName(e.qsdName, e.path, 260);
  }
  return entries;
}

// True when two reads of the list hold the same entries in the same order.
bool SameList(const PresetListEntry* a, DWORD aCount, const PresetListEntry* b, DWORD bCount) {
  if (aCount != bCount) return false;
  for (DWORD i = 0; i < aCount; ++i)
    if (!wide::Same(a[i].path, b[i].path) || !wide::Same(a[i].name, b[i].name) || !wide::Same(a[i].comment, b[i].comment))
      return false;
  return true;
}

// The list again without the dropped entries, then the defaults that are new. The caller holds the
// settings mutex.
DWORD RebuildPresetList(const WCHAR* listFile, const PresetListEntry* entries, DWORD count, DriverContext* context) {
  CfgClearPresetList(context);
  for (DWORD i = 0; i < count; ++i) {
    if (!entries[i].drop) CfgAppendPresetListEntry(context, entries[i].path, entries[i].name, entries[i].comment);
  }
  return StoInstallDefaultPresets(listFile, CfgCopyLanguageCode(context),
                                  kPresetAddToList | kPresetTested | kPresetOnlyNew, context, count, entries);
}

}  // namespace

// --- Installation and refresh --------------------------------------------------------------------

DWORD StoInstallDefaultPresets(const WCHAR* listFile, const WCHAR* section, DWORD flags, DriverContext* context,
                               DWORD count, const PresetListEntry* entries) {
  if (context == nullptr || listFile == nullptr || section == nullptr) return 0;
  // The list and the copies change as one step for other readers.
  sto::SettingsMutexHold mutex(context);
  if (!mutex.held()) return 0;
  const bool install = (flags & kPresetInstallMode) != 0;
  const bool tested = (flags & kPresetTested) != 0;
  if ((flags & kPresetAddToList) != 0 && (flags & kPresetOnlyNew) == 0 && (!tested || !install))
    CfgClearPresetList(context);
  DWORD listed = StoGetPresetCount(context);
  DWORD total = StoReadIniInt(section, kIniKeyNumDeficonfiles, 0, listFile);
  if (total == 0) return 1;
  if (total > kPresetMaxDefaults) total = kPresetMaxDefaults;
  const WCHAR* language = CfgCopyLanguageCode(context);

  DWORD result = 1;
  for (DWORD i = 1; i <= total; ++i) {
    WCHAR key[32], preset[MAX_PATH], copy[MAX_PATH] = {};
    sto::FormatWhole(key, 32, kIniKeyDeficonfilesFormat, i);
    StoReadIniString(section, key, u"", preset, kTextChars, listFile);
    if (preset[0] == 0 || !StoExpandPresetPath(preset, MAX_PATH, context)) continue;
    StoBuildUserPresetFilePath(copy, preset, MAX_PATH, context);
    // The copy is written, copied over or deleted below only where a settings file may be.
    const bool copyWritable = StoIsWorkFolderSettingsFile(copy, context) != 0;

    if ((flags & kPresetAddToList) != 0) {
      WCHAR name[kTextChars], comment[kTextChars];
      StoReadPresetNameAndComment(preset, language, name, comment);
      bool add = false, copyAfter = false;
      if (tested) {
        if (PassesPresetTests(preset, context)) {
          if (install) {
            add = true;
          } else if ((flags & kPresetOnlyNew) != 0 && i != 1 &&
                     !StoFindPresetFileInList(preset, count, entries, nullptr)) {
            add = true;
            copyAfter = true;
          }
        }
      } else {
        add = StoIsPresetEnabledForModel(preset, context) != 0;
      }
      if (add) {
        if (listed + 1 > kPresetListLimit) break;
        StoAddPresetToList(context, preset, name, comment, 0);
        ++listed;
        if (copyAfter && copyWritable && !HasExactStamp(copy, context))
          StoCopyPresetFile(copy, preset, kXferPresetGroup, context);
      }
    }
    if ((flags & kPresetCopyToUser) != 0 && copyWritable) StoCopyPresetFile(copy, preset, kXferPresetGroup, context);
    if ((flags & kPresetInstallFiles) != 0 && StoIsWorkFolderSettingsFile(preset, context)) {
      DWORD installed = StoInstallDriverFile(preset, nullptr, 2, context);
      if (!installed && install) installed = StoInstallDriverFile(preset, nullptr, 2, context);
      // A preset file already as new as the driver's is installed, not failed.
      if (!installed && StoFileExists(preset))
        installed = StoCompareFileTimes(StoBuildDriverFilePath(context, StoFindFileName(preset)), preset, 0);
      DWORD entry = installed;
      if (copyWritable && !StoFileExists(copy)) {
        if (install) StoInstallDriverFile(copy, StoFindFileName(preset), 1, context);
        if (!StoHasQstVersion(copy, context)) StoCopyPresetFile(copy, preset, kXferPresetGroup, context);
        entry = 1;
      } else if (copyWritable && (flags & kPresetKeepUserCopy) == 0) {
        StoCopyPresetFile(copy, preset, kXferPresetGroup, context);
      }
      if (!entry) result = 0;
    }
    if ((flags & kPresetDeleteUser) != 0 && copyWritable) StoDeleteFile(copy);
  }
  if (install && result == 1 && StoIsWorkFolderSettingsFile(listFile, context))
    StoWriteIniNumber(listFile, section, 1, u"DrvInstPresetDone");
  return result;
}

DWORD StoRefreshDefaultPresets(DriverContext* context) { return StoRefreshDefaultPresetsAsking(context, nullptr, nullptr); }

DWORD StoRefreshDefaultPresetsAsking(DriverContext* context, PresetDropQuestion ask, void* arg) {
  if (context == nullptr) return 0;
  PresetListEntry* entries = nullptr;
  DWORD count = 0;
  WCHAR listFile[kTextChars];
  {
    sto::SettingsMutexHold mutex(context);
    if (!mutex.held()) return 0;
    if (!StoGetDefaultPresetListFile(listFile, context)) return 0;
    const WCHAR* language = CfgCopyLanguageCode(context);
    DWORD total = StoReadIniInt(language, kIniKeyNumDeficonfiles, 0, listFile);
    if (total == 0) return 0;
    if (total > kPresetMaxDefaults) total = kPresetMaxDefaults;

    // Every default must be usable before the list is touched.
    WideBuffer defaults(total * MAX_PATH);
    if (defaults.get() == nullptr) return 0;
    for (DWORD i = 1; i <= total; ++i) {
      WCHAR key[32];
      WCHAR* ref = defaults.get() + (i - 1) * MAX_PATH;
      sto::FormatWhole(key, 32, kIniKeyDeficonfilesFormat, i);
      StoReadIniString(language, key, u"", ref, kTextChars, listFile);
      if (ref[0] == 0 || !StoExpandPresetPath(ref, MAX_PATH, context)) return 0;
    }

    entries = ReadPresetList(context, &count);
    if (entries == nullptr) return 0;
    for (DWORD i = 0; i < count; ++i) {
      PresetListEntry& e = entries[i];
      DWORD length = 0;
      const WCHAR* ext = StoFindExtension(e.path, &length);
      if (ext != nullptr && sto::EqualNoCase(ext, u"qsr")) {
        for (DWORD k = 0; k < total; ++k) {
          if (sto::EqualNoCase(StoFindFileName(defaults.get() + k * MAX_PATH), StoFindFileName(e.qsdName))) {
            const bool keep =
                StoEvalPresetConditions(e.path, context) && StoIsPresetAllowedByTintBlock(e.path, context);
            e.drop = keep ? 0 : 1;
            break;
          }
        }
      } else if (ext != nullptr && !StoIsPresetUnchangedByRules(e.path, context)) {
        e.drop = 1;
      }
    }

    bool dropping = false;
    for (DWORD i = 0; i < count; ++i) dropping = dropping || entries[i].drop != 0;
    if (!dropping || ask == nullptr) {
      const DWORD result = RebuildPresetList(listFile, entries, count, context);
      CfgFreeIfSet(entries);
      return result;
    }
  }

  // The question waits for the user: other processes must not wait for the settings mutex meanwhile.
  // The list is rebuilt only when no one changed it while the question was open.
  DWORD result = 0;
  if (ask(context, arg)) {
    sto::SettingsMutexHold mutex(context);
    DWORD now = 0;
    PresetListEntry* current = mutex.held() ? ReadPresetList(context, &now) : nullptr;
    if (current != nullptr && SameList(entries, count, current, now))
      result = RebuildPresetList(listFile, entries, count, context);
    CfgFreeIfSet(current);
  }
  CfgFreeIfSet(entries);
  return result;
}
