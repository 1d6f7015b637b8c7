// Preset files: conditions, copies, file references, and the default presets of a printer.
#include "store/presets.h"

#include "core/driver_context.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/settings_file.h"
#include "store/settings_mutex-private.h"
#include "store/settings_section.h"
#include "store/store_text-private.h"
#include "store/user_lists.h"
#include "store/setting_ids.h"

namespace {

constexpr DWORD kNameBytes = 260;
constexpr DWORD kTextChars = 260;
constexpr DWORD kSectionChars = 30720;  // one "condition" or "disable" section
constexpr const char kOverlongName[] = "*";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsName(char c) { return c == 0 || IsBlank(c) || c == '|' || c == '&'; }

// The key of group `c`, alternative `d`.
void ConditionKey(WCHAR (&key)[20], int c, int d) {
  sto::FormatWhole(key, 20, u"ConditionOption%c_%c", WCHAR(u'0' + c), WCHAR(u'0' + d));
}

// Condition values name ASCII value names; any other character cannot match one.
void NarrowAscii(const WCHAR* from, char* to, DWORD size) {
  DWORD n = 0;
  for (; from != nullptr && from[n] != 0 && n + 1 < size; ++n) to[n] = from[n] < 0x80 ? char(from[n]) : '?';
  to[n] = 0;
}

struct ConditionTarget {
  const DescriptionItemNode* node;
  DriverContext* context;
};

BOOL IsConditionValueDisabled(DWORD valueId, void* arg) {
  auto* target = static_cast<ConditionTarget*>(arg);
  return MdlIsValueDisabled(target->node, valueId, target->context) != 0;
}

// A buffer of characters from the context's allocator, freed when it goes.
class WideBuffer {
 public:
  explicit WideBuffer(DWORD chars) : data_(static_cast<WCHAR*>(CfgAllocZeroed(chars * sizeof(WCHAR)))) {}
  WideBuffer(const WideBuffer&) = delete;
  WideBuffer& operator=(const WideBuffer&) = delete;
  ~WideBuffer() { CfgFreeIfSet(data_); }
  WCHAR* get() const { return data_; }

 private:
  WCHAR* data_;
};

// Pushes the settings for a scope and puts them back when it ends.
class SettingsBracket {
 public:
  explicit SettingsBracket(DriverContext* context) : context_(context), pushed_(CfgPushDevmodeUndo(context) != 0) {}
  SettingsBracket(const SettingsBracket&) = delete;
  SettingsBracket& operator=(const SettingsBracket&) = delete;
  ~SettingsBracket() {
    if (pushed_) CfgPopDevmodeUndo(context_, 1);
  }

 private:
  DriverContext* context_;
  bool pushed_;
};

// Copies `section` of `source` over that of `target` (deleted first; written when not empty).
void CopyWholeSection(const WCHAR* section, const WCHAR* target, const WCHAR* source, WCHAR* buffer) {
  StoWriteIniString(section, nullptr, nullptr, target);
  const DWORD n = GetPrivateProfileSectionW(section, buffer, kSectionChars, source);
  if (n != 0 && buffer[0] != 0) WritePrivateProfileSectionW(section, buffer, target);
}

// The settings section a preset's own values are in: the printer section of a per-printer copy,
// the language section of a shipped preset; null for any other file.
const WCHAR* PresetSettingsSection(const WCHAR* path, DriverContext* context) {
  DWORD length = 0;
  const WCHAR* ext = StoFindExtension(path, &length);
  if (ext == nullptr) return nullptr;
  if (sto::EqualNoCase(ext, u"qsr")) return StoGetSettingsSectionCached(context);
  if (sto::EqualNoCase(ext, u"qsd")) return StoGetLanguageSection(context);
  return nullptr;
}

// True when the copy carries exactly this driver's version, machine and language stamp.
bool HasExactStamp(const WCHAR* path, DriverContext* context) {
  if (!StoFileExists(path)) return false;
  SettingsBracket keep(context);
  return StoCheckVersionStamp(path, StoGetSettingsSectionCached(context), kXferRead, 0, context, nullptr, nullptr,
                              nullptr, FALSE) != 0;
}

bool PassesPresetTests(const WCHAR* path, DriverContext* context) {
  return StoIsPresetEnabledForModel(path, context) && StoEvalPresetConditions(path, context) &&
         StoIsPresetAllowedByTintBlock(path, context);
}

// Leading separators of the rest of a prefixed reference are dropped: every builder adds its own.
const WCHAR* RestAfter(const WCHAR* path, DWORD prefixLength) {
  const WCHAR* rest = path + prefixLength;
  while (*rest == u'\\') ++rest;
  return rest;
}

const DRIVER_INFO_3W* DriverInfoOf(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->driverInfo : nullptr;
}
const PRINTER_INFO_2W* PrinterInfoOf(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->printerInfo : nullptr;
}

}  // namespace

// --- Conditions ----------------------------------------------------------------------------------

DWORD StoParseConditionTerm(const char* text, char* name, BOOL* negate, BOOL* andNext) {
  if (name != nullptr) name[0] = 0;
  if (negate != nullptr) *negate = FALSE;
  if (andNext != nullptr) *andNext = FALSE;
  if (text == nullptr || name == nullptr) return 0;
  DWORD at = 0;
  while (IsBlank(text[at])) ++at;
  if (text[at] == '!') {
    if (negate != nullptr) *negate = TRUE;
    ++at;
  }
  DWORD n = 0;
  bool overlong = false;
  for (; !EndsName(text[at]); ++at) {
    if (n + 1 < kNameBytes) {
      name[n++] = text[at];
    } else {
      overlong = true;
    }
  }
  name[n] = 0;
  // A cut name could name another value: the term must not hold instead.
  if (overlong) {
    for (DWORD k = 0; k < sizeof kOverlongName; ++k) name[k] = kOverlongName[k];
  }
  while (IsBlank(text[at])) ++at;
  if (text[at] == '|' || text[at] == '&') {
    if (andNext != nullptr) *andNext = text[at] == '&';
    ++at;
  }
  return at;
}

DWORD StoEvalConditionValue(const char* value, BOOL (*isDisabled)(DWORD valueId, void* arg), void* arg) {
  if (value == nullptr || isDisabled == nullptr) return 0;
  char name[kNameBytes];
  DWORD result = 0;
  BOOL andBefore = FALSE;
  bool first = true;
  while (*value != 0) {
    BOOL negate = FALSE, andNext = FALSE;
    const DWORD used = StoParseConditionTerm(value, name, &negate, &andNext);
    if (name[0] == 0 || used == 0) break;
    value += used;
    if (first || !result || andBefore) {
      const ValueNameRecord* record = CfgFindValueNameByName(name);
      DWORD holds = 0;
      if (record != nullptr) {
        const bool disabled = isDisabled(record->valueId, arg) != 0;
        holds = disabled != (negate != 0) ? 1 : 0;
      }
      result = holds;
    }
    first = false;
    if (!result && andNext) return 0;
    andBefore = andNext;
  }
  return result;
}

DWORD StoEvalPresetConditions(const WCHAR* path, DriverContext* context) {
  const NameEntry* entry = CfgFindControlNameByName("WXD_ConditionOption");
  if (entry == nullptr) return 1;
  ConditionTarget target{MdlFindDescriptionItem(context, entry->nameNumber), context};
  if (target.node == nullptr) return 1;
  DWORD result = 1;
  for (int c = 0; c < 10 && result; ++c) {
    for (int d = 0; d < 10; ++d) {
      WCHAR key[20];
      WCHAR wide[kTextChars];
      ConditionKey(key, c, d);
      StoReadIniString(u"condition", key, u"", wide, kTextChars, path);
      if (wide[0] == 0) break;
      char value[kTextChars];
      NarrowAscii(wide, value, kTextChars);
      result = StoEvalConditionValue(value, IsConditionValueDisabled, &target);
      if (result) break;
    }
  }
  return result;
}

DWORD StoIsPresetEnabledForModel(const WCHAR* path, DriverContext* context) {
  const WCHAR* model = StoGetModelName(context);
  if (model == nullptr || model[0] == 0) return 1;
  return StoReadIniInt(u"disable", model, 0, path) == 0 ? 1 : 0;
}

DWORD StoIsPresetAllowedByTintBlock(const WCHAR* path, DriverContext* context) {
  if (CfgGetSettingValue(context, kSetTintBlockUi) == 0) return 1;
  if (path == nullptr || path[0] == 0) return 0;
  const WCHAR* section = PresetSettingsSection(path, context);
  const WCHAR* key = CfgGetSettingName(context, kSetFuncWatermark);
  if (section == nullptr || key == nullptr) return 0;
  return StoReadIniInt(section, key, 0, path) == 0 ? 1 : 0;
}

DWORD StoAddPresetToList(DriverContext* context, const WCHAR* path, const WCHAR* name, const WCHAR* comment,
                         DWORD flags) {
  if (context == nullptr) return 0;
  if ((flags & kPresetTested) != 0 && !PassesPresetTests(path, context)) return 1;
  const WCHAR* shown = name != nullptr && name[0] != 0 ? name : u"NoName";
  CfgAppendPresetListEntry(context, path, shown, comment != nullptr ? comment : u"");
  return 1;
}

// --- Copies --------------------------------------------------------------------------------------

DWORD StoCopyPresetFile(const WCHAR* target, const WCHAR* source, DWORD flags, DriverContext* context) {
  if (context == nullptr || !StoFileExists(source)) return 0;
  if (!StoIsWorkFolderSettingsFile(target, context)) return 0;
  WideBuffer buffer(kSectionChars);
  if (buffer.get() == nullptr) return 0;
  // The whole copy is one step for other readers of the copy.
  sto::SettingsMutexHold mutex(context);
  if (!mutex.held()) return 0;
  SettingsBracket keep(context);
  // A source that does not load would put the current settings into the copy: nothing is written.
  StoLoadSettingsFile(context->printer, source, flags | kXferLanguage, context);
  if (CfgGetLastLoadStatus(context) != kLoadDone) return 0;
  // Copying a file onto itself must not delete the sections it is about to copy.
  if (!sto::EqualNoCase(target, source)) {
    CopyWholeSection(u"condition", target, source, buffer.get());
    CopyWholeSection(u"disable", target, source, buffer.get());
  }
  if (!StoSaveSettingsFile(context->printer, target, flags | kXferLanguage, context)) return 0;
  WCHAR readonly[kTextChars];
  if (StoReadPresetText(source, StoGetLanguageSection(context), u"Readonly", readonly))
    StoWriteIniString(StoGetSettingsSectionCached(context), u"Readonly", readonly, target);
  return 1;
}

BOOL StoHasQstVersion(const WCHAR* path, DriverContext* context) {
  WCHAR text[kTextChars];
  return StoReadPresetText(path, StoGetSettingsSectionCached(context), u"QstVersion", text);
}

DWORD StoBuildUserQualityFilePath(WCHAR* target, const WCHAR* source, DWORD size, DriverContext* context) {
  return StoBuildUserPresetFilePathImpl(target, source, size, context, u"qsq");
}

DWORD StoMakeQsdFileName(WCHAR* target, const WCHAR* source, DWORD size) {
  return StoReplaceExtension(target, source, u"qsd", size);
}

// --- File references -----------------------------------------------------------------------------

BOOL StoExpandPathPrefix(WCHAR* path, DWORD size, DWORD mode, DriverContext* context) {
  if (path == nullptr || path[0] == 0) return FALSE;
  if (path[1] == u':') return TRUE;
  if (sto::Length(path) >= kPresetRefChars || context == nullptr) return FALSE;
  const bool driverMode = mode == 1 && CfgIsWindows2000OrLater();
  WCHAR built[MAX_PATH] = {};
  if (sto::StartsWithNoCase(path, u"%windir%")) {
    const WCHAR* rest = RestAfter(path, 8);
    if (driverMode) {
      StoBuildDriverDirPathFromInfo(built, MAX_PATH, rest, context->printer, DriverInfoOf(context));
    } else {
      StoBuildWindowsDirPath(built, MAX_PATH, rest);
    }
  } else if (sto::StartsWithNoCase(path, u"%sysdir%")) {
    const WCHAR* rest = RestAfter(path, 8);
    if (driverMode) {
      StoBuildWorkFolderPathFromInfo(built, MAX_PATH, rest, context, PrinterInfoOf(context));
    } else {
      StoBuildSystemDirPath(built, MAX_PATH, rest);
    }
  } else if (sto::StartsWithNoCase(path, u"..\\")) {
    StoBuildPathAboveSystemDir(built, MAX_PATH, path);
  } else {
    // ".\name" and a bare name: the driver's own files, or the system directory's.
    const WCHAR* name = sto::StartsWithNoCase(path, u".\\") ? RestAfter(path, 2) : path;
    if (driverMode) {
      StoBuildDriverDirPathFromInfo(built, MAX_PATH, name, context->printer, DriverInfoOf(context));
    } else {
      StoBuildSystemDirPath(built, MAX_PATH, name);
    }
  }
  if (built[0] == 0) return FALSE;
  WCHAR result[MAX_PATH];
  if (!sto::CopyWhole(result, MAX_PATH, built) || !sto::CopyWhole(path, size, result)) return FALSE;
  return TRUE;
}

BOOL StoExpandPresetPath(WCHAR* path, DWORD size, DriverContext* context) {
  return StoExpandPathPrefix(path, size, 1, context) && StoIsValidPresetFileName(path);
}

// --- Default list and INI helpers ----------------------------------------------------------------

BOOL StoGetDefaultPresetListFile(WCHAR* target, DriverContext* context) {
  if (target == nullptr) return FALSE;
  target[0] = 0;
  const WCHAR* ini = StoGetSettingsIniPath(context);
  if (ini == nullptr || ini[0] == 0) return FALSE;
  StoReadIniString(StoGetSettingsSectionCached(context), u"DefaultQst", u"", target, kTextChars, ini);
  return target[0] != 0;
}

BOOL StoHasBatchInstQst(DriverContext* context) {
  const WCHAR* ini = StoGetSettingsIniPath(context);
  if (ini == nullptr || ini[0] == 0) return FALSE;
  WCHAR machineIni[MAX_PATH] = {};
  StoBuildWorkFolderPath(machineIni, MAX_PATH, StoFindFileName(ini), context);
  if (machineIni[0] == 0) return FALSE;
  WCHAR text[kTextChars];
  return StoReadPresetText(machineIni, StoGetSettingsSectionCached(context), u"BatchInstQst", text);
}

void StoReadPresetNameAndComment(const WCHAR* path, const WCHAR* section, WCHAR* name, WCHAR* comment) {
  if (name != nullptr) StoReadIniString(section, u"setname", u"", name, kTextChars, path);
  if (comment != nullptr) StoReadIniString(section, u"setcomment", u"", comment, kTextChars, path);
}

BOOL StoReadPresetText(const WCHAR* path, const WCHAR* section, const WCHAR* key, WCHAR* out) {
  if (out == nullptr) return FALSE;
  out[0] = 0;
  if (path == nullptr || section == nullptr) return FALSE;
  StoReadIniString(section, key, u"", out, kTextChars, path);
  return out[0] != 0;
}

DWORD StoWriteIniNumber(const WCHAR* path, const WCHAR* section, DWORD value, const WCHAR* key) {
  WCHAR text[16];
  sto::FormatWhole(text, 16, u"%u", value);
  StoWriteIniString(section, key, text, path);
  return 1;
}

BOOL StoFindPresetFileInList(const WCHAR* path, DWORD count, const PresetListEntry* entries, DWORD* index) {
  const WCHAR* wanted = StoFindFileName(path);
  if (wanted == nullptr || entries == nullptr) return FALSE;
  for (DWORD i = 0; i < count; ++i) {
    const WCHAR* listed = StoFindFileName(entries[i].path);
    if (listed == nullptr) continue;
    // Shipped presets have names of eight characters before the extension; a shorter name ends
    // at its '.', so a listed copy ("qsr") still matches its preset ("qsd").
    bool same = true;
    for (DWORD k = 0; k < 8; ++k) {
      const WCHAR a = listed[k] == u'.' ? 0 : listed[k];
      const WCHAR b = wanted[k] == u'.' ? 0 : wanted[k];
      if (sto::FoldAscii(a) != sto::FoldAscii(b)) {
        same = false;
        break;
      }
      if (a == 0) break;
    }
    if (same) {
      if (index != nullptr) *index = i;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL StoIsPresetUnchangedByRules(const WCHAR* path, DriverContext* context) {
  SettingsBracket keep(context);
  // A preset that could not be read for want of the mutex is kept: nothing is known against it.
  if (!StoLoadSettingsFile(context->printer, path, kXferUnchecked | kXferPresetGroup, context) &&
      StoSettingsMutexRefused())
    return TRUE;
  const DWORD status = CfgGetLastLoadStatus(context);
  if (status == kLoadStampMismatch || status == kLoadLocked) return TRUE;
  if (CfgFindSettingDialogControl(kSetPresetNo) == nullptr) return TRUE;
  const DescriptionItemNode* node = MdlFindItemNode(kSetPresetNo, context);
  return node == nullptr || MdlFindActiveAlert(node, context) == 0;
}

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
  DWORD total = StoReadIniInt(section, u"NumDeficonfiles", 0, listFile);
  if (total == 0) return 1;
  if (total > kPresetMaxDefaults) total = kPresetMaxDefaults;
  const WCHAR* language = StoGetLanguageSection(context);

  DWORD result = 1;
  for (DWORD i = 1; i <= total; ++i) {
    WCHAR key[32], preset[MAX_PATH], copy[MAX_PATH] = {};
    sto::FormatWhole(key, 32, u"Deficonfiles%u", i);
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

DWORD StoRefreshDefaultPresets(DriverContext* context) {
  if (context == nullptr) return 0;
  sto::SettingsMutexHold mutex(context);
  if (!mutex.held()) return 0;
  WCHAR listFile[kTextChars];
  if (!StoGetDefaultPresetListFile(listFile, context)) return 0;
  const WCHAR* language = StoGetLanguageSection(context);
  DWORD total = StoReadIniInt(language, u"NumDeficonfiles", 0, listFile);
  if (total == 0) return 0;
  if (total > kPresetMaxDefaults) total = kPresetMaxDefaults;

  // Every default must be usable before the list is touched.
  WideBuffer defaults(total * MAX_PATH);
  if (defaults.get() == nullptr) return 0;
  for (DWORD i = 1; i <= total; ++i) {
    WCHAR key[32];
    WCHAR* ref = defaults.get() + (i - 1) * MAX_PATH;
    sto::FormatWhole(key, 32, u"Deficonfiles%u", i);
    StoReadIniString(language, key, u"", ref, kTextChars, listFile);
    if (ref[0] == 0 || !StoExpandPresetPath(ref, MAX_PATH, context)) return 0;
  }

  DWORD count = StoGetPresetCount(context);
  if (count > kPresetMaxDefaults) count = kPresetMaxDefaults;
  auto* entries = static_cast<PresetListEntry*>(CfgAllocZeroed((count + 1) * sizeof(PresetListEntry)));
  if (entries == nullptr) return 0;
  const WCHAR* ini = StoGetSettingsIniPath(context);
  const WCHAR* printerSection = StoGetSettingsSectionCached(context);
  for (DWORD i = 0; i < count; ++i) {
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

  for (DWORD i = 0; i < count; ++i) {
    PresetListEntry& e = entries[i];
    DWORD length = 0;
    const WCHAR* ext = StoFindExtension(e.path, &length);
    if (ext != nullptr && sto::EqualNoCase(ext, u"qsr")) {
      for (DWORD k = 0; k < total; ++k) {
        if (sto::EqualNoCase(StoFindFileName(defaults.get() + k * MAX_PATH), StoFindFileName(e.qsdName))) {
          const bool keep = StoEvalPresetConditions(e.path, context) && StoIsPresetAllowedByTintBlock(e.path, context);
          e.drop = keep ? 0 : 1;
          break;
        }
      }
    } else if (ext != nullptr && !StoIsPresetUnchangedByRules(e.path, context)) {
      e.drop = 1;
    }
  }

  CfgClearPresetList(context);
  for (DWORD i = 0; i < count; ++i) {
    if (!entries[i].drop) CfgAppendPresetListEntry(context, entries[i].path, entries[i].name, entries[i].comment);
  }
  const DWORD result = StoInstallDefaultPresets(listFile, language, kPresetAddToList | kPresetTested | kPresetOnlyNew,
                                                context, count, entries);
  CfgFreeIfSet(entries);
  return result;
}
