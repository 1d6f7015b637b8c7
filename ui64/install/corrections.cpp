// The once-only repairs of the settings files (see corrections.h). Every path written here is
// built from a folder of this printer's settings and a bare file name, and passes
// StoIsWritableSettingsFilePath first: the lists and default files these paths come from can be
// edited by the user (and the LocalAppDataLow INI by low-integrity processes).
#include "install/corrections.h"

#include "base/context.h"
#include "base/entry_guards.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "lists/quality_list.h"
#include "install/batch_install.h"
#include "install/client_queues.h"
#include "printer/key_table.h"
#include "printer/language.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/list_limits.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/user_lists.h"
#include "text/wide_text.h"

namespace {

constexpr DWORD kPathChars = MAX_PATH;
// One section copy never takes more than this many characters; a longer section is not copied.
constexpr DWORD kSectionCopyChars = 61440;
constexpr WCHAR kCommonSection[] = u"COMMON";
constexpr WCHAR kClientQueueDoneKey[] = u"CSRIniCorrectDone";
constexpr WCHAR kLocalLowDoneKey[] = u"LocalLowCorrectDone";
constexpr WCHAR kCompanionPattern[] = u"*.qsr";
constexpr WCHAR kOldFolderName[] = u"\\_wenx";
constexpr WCHAR kSysdirTag[] = u"%sysdir%";

// A zero-filled block of WCHARs freed at the end of the scope.
class TextBlock {
 public:
  explicit TextBlock(DWORD chars) : text_(static_cast<WCHAR*>(CfgAllocZeroed(SIZE_T(chars) * sizeof(WCHAR)))) {}
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;
  ~TextBlock() { CfgFreeIfSet(text_); }
  WCHAR* get() const { return text_; }

 private:
  WCHAR* text_;
};

// Appends `tail` to `buffer`; false (buffer unchanged) when it does not fit.
bool Append(WCHAR* buffer, DWORD size, const WCHAR* tail) {
  const DWORD have = wide::Length(buffer), add = wide::Length(tail);
  if (have + add + 1 > size) return false;
  for (DWORD i = 0; i <= add; ++i) buffer[have + i] = tail[i];
  return true;
}

bool Copy(WCHAR* buffer, DWORD size, const WCHAR* text) {
  if (size == 0) return false;
  buffer[0] = 0;
  return Append(buffer, size, text);
}

// Index of the last backslash of `path`, or -1.
int LastBackslash(const WCHAR* path) {
  int last = -1;
  for (int i = 0; path[i] != 0; ++i)
    if (path[i] == u'\\') last = i;
  return last;
}

// The folder part of `path` (without the last backslash) into `folder`; false without one.
bool FolderOf(const WCHAR* path, WCHAR* folder, DWORD size) {
  const int last = LastBackslash(path);
  if (last < 0 || DWORD(last) >= size) return false;
  for (int i = 0; i < last; ++i) folder[i] = path[i];
  folder[last] = 0;
  return true;
}

bool SameFolder(const WCHAR* path, const WCHAR* otherPath) {
  WCHAR a[kPathChars], b[kPathChars];
  return FolderOf(path, a, kPathChars) && FolderOf(otherPath, b, kPathChars) && lstrcmpiW(a, b) == 0;
}

bool Present(const WCHAR* section, const WCHAR* key, WCHAR* buffer, DWORD size, const WCHAR* file) {
  buffer[0] = 0;
  StoReadIniString(section, key, u"", buffer, size, file);
  return buffer[0] != 0;
}

bool Has(const WCHAR* section, const WCHAR* key, const WCHAR* file) {
  WCHAR value[16];
  return Present(section, key, value, 16, file);
}

// True when `text` holds "%sysdir%" (ASCII letters in any case).
bool HasSysdirTag(const WCHAR* text) {
  const DWORD tag = wide::Length(kSysdirTag);
  for (; *text != 0; ++text) {
    DWORD i = 0;
    for (; i < tag && text[i] != 0; ++i) {
      WCHAR c = text[i];
      if (c >= u'A' && c <= u'Z') c = WCHAR(c + 32);
      if (c != kSysdirTag[i]) break;
    }
    if (i == tag) return true;
  }
  return false;
}

// Copies section `section` of `source` into `target`: only a present section, and only when it
// fits the copy buffer whole (a cut section would lose settings). True when copied.
bool CopySection(const WCHAR* section, const WCHAR* source, const WCHAR* target, WCHAR* buffer) {
  const DWORD n = GetPrivateProfileSectionW(section, buffer, kSectionCopyChars, source);
  if (n == 0 || n >= kSectionCopyChars - 2) return false;
  return WritePrivateProfileSectionW(section, buffer, target) != FALSE;
}

// `folder`, a backslash and the file-name part of `path` into `out`; false when the name is
// empty or "..", or the result is not a settings file that may be written.
bool PathInFolder(const WCHAR* folder, const WCHAR* path, WCHAR* out, DWORD size) {
  const WCHAR* name = path + (LastBackslash(path) + 1);
  if (name[0] == 0 || lstrcmpiW(name, u"..") == 0 || lstrcmpiW(name, u".") == 0) return false;
  return Copy(out, size, folder) && Append(out, size, u"\\") && Append(out, size, name) &&
         StoIsWritableSettingsFilePath(out) != FALSE;
}

// The printer's queue name, the settings INI of `mode` and, when asked, its folder.
bool QueueAndIni(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD mode, WCHAR* queue, WCHAR* ini) {
  queue[0] = ini[0] = 0;
  CfgGetQueueNameOfInfo(printer, info2, queue, kQueueNameChars);
  if (queue[0] == 0) return false;
  return PrnGetSettingsIniPathByMode(ini, kPathChars, mode, printer, info2) != 0 && ini[0] != 0;
}

// Points the list entry `key` of `listIni` (in section `queue`) from its file in `fromFolder`-
// checked source to the same file name in `toFolder`, and copies `sections` (null-ended; a null
// first entry means the queue section) from the old file into the new one. False when the entry
// was refused.
bool MoveListFile(const WCHAR* listIni, const WCHAR* queue, const WCHAR* key, const WCHAR* source,
                  const WCHAR* toFolder, const WCHAR* const* sections, WCHAR* buffer) {
  WCHAR target[kPathChars];
  if (!PathInFolder(toFolder, source, target, kPathChars)) return false;
  if (!StoWriteIniString(queue, key, target, listIni)) return false;
  CopySection(queue, source, target, buffer);
  for (const WCHAR* const* s = sections; *s != nullptr; ++s) CopySection(*s, source, target, buffer);
  return true;
}

// The keys of list entry `index`: the path, "Name" and, for a preset (`quality` 0), "Comment"; a
// quality set's third key is empty. False when a key does not fit.
constexpr DWORD kListKeyParts = 3;
bool FormatListKeys(DWORD quality, UINT index, WCHAR (*keys)[64]) {
  keys[2][0] = 0;
  if (quality != 0)
    return LstFormatQualityListKey(keys[0], 64, index, 0) && LstFormatQualityListKey(keys[1], 64, index, 1);
  return StoFormatPresetListKey(keys[0], 64, index, 0) && StoFormatPresetListKey(keys[1], 64, index, 1) &&
         StoFormatPresetListKey(keys[2], 64, index, 2);
}

constexpr const WCHAR* kPresetExtraSections[] = {kIniSectionCondition, kIniSectionDisable, nullptr};
constexpr const WCHAR* kQualityExtraSections[] = {nullptr};
constexpr const WCHAR* kLocalLowQualitySections[] = {kIniSectionDisable, nullptr};
constexpr const WCHAR* kJobFolderKeys[] = {kIniKeyDrvDefJobMergePath, kIniKeyDrvDefPreviewPath};

}  // namespace

DWORD InstTakeReferencedFileName(const WCHAR* reference, WCHAR* name, DWORD size) {
  if (name == nullptr || size == 0) return 0;
  name[0] = 0;
  if (reference == nullptr) return 0;
  const WCHAR* start = reference;
  for (const WCHAR* p = reference; *p != 0; ++p)
    if (*p == u'%' || *p == u'\\') start = p + 1;
  for (const WCHAR* p = start; *p != 0; ++p)
    if (*p == u':' || *p == u'/') return 0;
  if (start[0] == 0 || lstrcmpiW(start, u"..") == 0 || lstrcmpiW(start, u".") == 0) return 0;
  return Copy(name, size, start) ? 1 : 0;
}

DWORD InstCheckClientQueueCorrection(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD mode) {
  if (info2 == nullptr) return 0;
  WCHAR ini[kPathChars] = {};
  if (!PrnGetSettingsIniPathByMode(ini, kPathChars, mode, printer, info2) || ini[0] == 0) return 1;
  if (!StoFileExists(ini)) return 0;
  return Has(kCommonSection, kClientQueueDoneKey, ini) ? 0 : 2;
}

DWORD InstPurgeClientQueueSections(HANDLE printer, const PRINTER_INFO_2W* info2, DWORD mode, DWORD mark) {
  WCHAR ini[kPathChars] = {}, folder[kPathChars] = {};
  if (!PrnGetSettingsIniPathByMode(ini, kPathChars, mode, printer, info2) || ini[0] == 0) return 1;
  const DWORD got = mode == 1 ? StoGetUserDataFolderByHandleFromInfo(folder, kPathChars, printer, info2)
                              : StoGetMachineWorkFolderByHandleFromInfo(folder, kPathChars, printer, info2);
  if (got == 0 || folder[0] == 0 || !Append(folder, kPathChars, u"\\")) return 1;
  if (!InstRemoveClientQueueSectionsFromFile(ini)) return 0;

  // The companions: the first four characters of the INI's file name and "*.qsr".
  const WCHAR* name = ini + (LastBackslash(ini) + 1);
  WCHAR pattern[kPathChars];
  if (!Copy(pattern, kPathChars, folder)) return 0;
  DWORD at = wide::Length(pattern);
  for (DWORD i = 0; i < 4 && name[i] != 0 && at + 1 < kPathChars; ++i) pattern[at++] = name[i];
  pattern[at] = 0;
  if (!Append(pattern, kPathChars, kCompanionPattern)) return 0;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  bool all = true;
  do {
    WCHAR companion[kPathChars];
    if (!Copy(companion, kPathChars, folder) || !Append(companion, kPathChars, found.cFileName) ||
        !InstRemoveClientQueueSectionsFromFile(companion))
      all = false;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  if (all) StoWriteIniString(kCommonSection, kClientQueueDoneKey, mark == 1 ? u"1" : nullptr, ini);
  return 0;
}

DWORD InstCheckUserIniCorrection(HANDLE printer, const PRINTER_INFO_2W* info2) {
  if (info2 == nullptr) return 0;
  WCHAR queue[kQueueNameChars], user[kPathChars];
  if (!QueueAndIni(printer, info2, 1, queue, user)) return 1;
  if (!StoFileExists(user)) return 3;
  if (Has(queue, kIniKeyTsIniCorrectDone, user)) return 0;
  return Has(queue, kIniKeyPresetCount, user) ? 2 : 3;
}

DWORD InstCorrectUserIniFiles(HANDLE printer, const PRINTER_INFO_2W* info2) {
  if (info2 == nullptr) return 0;
  WCHAR queue[kQueueNameChars], machine[kPathChars], user[kPathChars], userFolder[kPathChars] = {};
  if (!QueueAndIni(printer, info2, 0, queue, machine) ||
      !PrnGetSettingsIniPathByMode(user, kPathChars, 1, printer, info2) || user[0] == 0 ||
      !StoGetUserDataFolderByHandleFromInfo(userFolder, kPathChars, printer, info2) || userFolder[0] == 0)
    return 1;
  TextBlock buffer(kSectionCopyChars);
  if (buffer.get() == nullptr) return 1;
  if (LastBackslash(machine) < 0) return 3;

  struct List {
    const WCHAR* countKey;
    DWORD qualityKind;  // 0: "PresetList%d"
    const WCHAR* const* sections;
  };
  const List lists[] = {{kIniKeyPresetCount, 0, kPresetExtraSections}, {kIniKeyQualityCount, 1, kQualityExtraSections}};
  for (const List& list : lists) {
    const DWORD count = StoReadListCount(queue, list.countKey, user);
    for (DWORD i = 0; i < count; ++i) {
      WCHAR key[64], nameKey[64], path[kPathChars], name[kPathChars];
      if (list.qualityKind == 0) {
        if (!StoFormatPresetListKey(key, 64, i, 0) || !StoFormatPresetListKey(nameKey, 64, i, 1)) return 1;
      } else if (!LstFormatQualityListKey(key, 64, i, 0) || !LstFormatQualityListKey(nameKey, 64, i, 1)) {
        return 1;
      }
      if (!Present(queue, key, path, kPathChars, user) || LastBackslash(path) < 0 ||
          !Present(queue, nameKey, name, kPathChars, user))
        return 3;
      // Only a file in the machine work folder itself is taken over; the folders compare whole,
      // so a path climbing out of it with ".." is not.
      if (SameFolder(path, machine)) MoveListFile(user, queue, key, path, userFolder, list.sections, buffer.get());
    }
  }
  if (!PrnSetDefaultJobFolders(printer)) return 3;
  StoWriteIniString(queue, kIniKeyTsIniCorrectDone, u"1", user);
  return 0;
}

DWORD InstMarkUserIniCorrected(HANDLE printer, const PRINTER_INFO_2W* info2) {
  if (info2 == nullptr) return 0;
  WCHAR queue[kQueueNameChars], user[kPathChars];
  if (!QueueAndIni(printer, info2, 1, queue, user) || !StoFileExists(user)) return 0;
  return StoWriteIniString(queue, kIniKeyTsIniCorrectDone, u"1", user) ? 1 : 0;
}

namespace {

// The migration of the language section: its companions and the default lists' files.
void MigrateLanguageFiles(const WCHAR* queue, const WCHAR* language, const WCHAR* oldIni, const WCHAR* oldFolder,
                          const WCHAR* user, const WCHAR* targetFolder, WCHAR* buffer) {
  CopySection(kIniSectionPrinterInformation, oldIni, user, buffer);
  struct Numbered {
    const WCHAR* countKey;
    const WCHAR* format;
  };
  const Numbered numbered[] = {
      {kIniKeyStampCount, kIniSectionStampFormat},
      {kIniKeyFreeSizeCount, kIniSectionFreeSizeFormat},
      {kIniKeyColorProfileCount, kIniSectionColorMatchingFormat}};
  for (const Numbered& n : numbered) {
    const DWORD count = StoReadListCount(language, n.countKey, oldIni);
    for (DWORD i = 0; i < count; ++i) {
      WCHAR section[80];
      if (wide::Length(language) > 8) break;
      wsprintfW(section, n.format, int(i), language);
      CopySection(section, oldIni, user, buffer);
    }
  }
  WCHAR defaults[kPathChars];
  if (!Present(queue, kIniKeyDefaultQst, defaults, kPathChars, user)) return;
  const WCHAR* const lists[][2] = {{kIniKeyNumDeficonfiles, kIniKeyDeficonfilesFormat},
                                   {kIniKeyNumDefqualityfiles, kIniKeyDefqualityfilesFormat}};
  for (const auto& list : lists) {
    const DWORD count = StoReadListCount(language, list[0], defaults);
    for (DWORD i = 1; i <= count; ++i) {
      WCHAR key[64], reference[kPathChars], name[kPathChars], from[kPathChars], to[kPathChars];
      wsprintfW(key, list[1], i);
      if (!Present(language, key, reference, kPathChars, defaults)) continue;
      if (!HasSysdirTag(reference) || !InstTakeReferencedFileName(reference, name, kPathChars)) continue;
      if (!Copy(from, kPathChars, oldFolder) || !Append(from, kPathChars, u"\\") || !Append(from, kPathChars, name))
        continue;
      if (!Copy(to, kPathChars, targetFolder) || !Append(to, kPathChars, u"\\") || !Append(to, kPathChars, name) ||
          !StoIsWritableSettingsFilePath(to))
        continue;
      CopyFileW(from, to, FALSE);
    }
  }
}

}  // namespace

DWORD InstMigrateLocalLowSettings(HANDLE printer, const PRINTER_INFO_2W* info2) {
  WCHAR queue[kQueueNameChars], user[kPathChars], target[kPathChars];
  if (!QueueAndIni(printer, info2, 1, queue, user) || !FolderOf(user, target, kPathChars)) return 1;
  WCHAR language[8] = {};
  PrnGetLanguageCodeFromPrinterData(printer, language, 8);
  const bool q = StoReadIniInt(queue, kLocalLowDoneKey, 0, user) == 0;
  const bool g = language[0] != 0 && StoReadIniInt(language, kLocalLowDoneKey, 0, user) == 0;
  if (!q && !g) return 1;
  TextBlock buffer(kSectionCopyChars);
  if (buffer.get() == nullptr) return 0;

  PrnCreateFolder(target);
  WCHAR oldFolder[kPathChars] = {}, oldIni[kPathChars] = {};
  if (PrnGetLocalAppDataLowFolder(oldFolder, kPathChars) && Append(oldFolder, kPathChars, kOldFolderName) &&
      Copy(oldIni, kPathChars, oldFolder) && Append(oldIni, kPathChars, user + LastBackslash(user))) {
    const bool printerCopied = q && CopySection(queue, oldIni, user, buffer.get());
    const bool languageCopied = g && CopySection(language, oldIni, user, buffer.get());
    // The user's lists are read by walks that trust their counts; a count of the old INI that its
    // list cannot hold arrives clamped.
    if (printerCopied) StoClampListCountsInSection(queue, user);
    if (languageCopied) StoClampListCountsInSection(language, user);
    if (printerCopied) {
      const DWORD presets = StoReadListCount(queue, kIniKeyPresetCount, oldIni);
      for (DWORD i = 0; i < presets; ++i) {
        WCHAR key[64], path[kPathChars], probe[kPathChars];
        if (!StoFormatPresetListKey(key, 64, i, 0)) break;
        if (Present(queue, key, path, kPathChars, user) && FolderOf(path, probe, kPathChars) &&
            lstrcmpiW(probe, oldFolder) == 0)
          MoveListFile(user, queue, key, path, target, kPresetExtraSections, buffer.get());
      }
      const DWORD qualities = StoReadListCount(queue, kIniKeyQualityCount, oldIni);
      for (DWORD i = 0; i < qualities; ++i) {
        WCHAR key[64], path[kPathChars], probe[kPathChars];
        if (!LstFormatQualityListKey(key, 64, i, 0)) break;
        if (Present(queue, key, path, kPathChars, user) && FolderOf(path, probe, kPathChars) &&
            lstrcmpiW(probe, oldFolder) == 0)
          MoveListFile(user, queue, key, path, target, kLocalLowQualitySections, buffer.get());
      }
      for (const WCHAR* key : kJobFolderKeys) {
        WCHAR path[kPathChars], moved[kPathChars];
        if (!Present(queue, key, path, kPathChars, user)) continue;
        WCHAR probe[kPathChars];
        if (!FolderOf(path, probe, kPathChars) || lstrcmpiW(probe, oldFolder) != 0) continue;
        if (Copy(moved, kPathChars, target) && Append(moved, kPathChars, path + LastBackslash(path)))
          StoWriteIniString(queue, key, moved, user);
      }
    }
    if (languageCopied) MigrateLanguageFiles(queue, language, oldIni, oldFolder, user, target, buffer.get());
  }
  if (q) StoWriteIniString(queue, kLocalLowDoneKey, u"1", user);
  if (g) StoWriteIniString(language, kLocalLowDoneKey, u"1", user);
  return 1;
}

DWORD InstCopyBatchPresetsToUser(HANDLE printer, const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  if (info2 == nullptr) return 0;
  WCHAR queue[kQueueNameChars], machine[kPathChars], user[kPathChars], userFolder[kPathChars] = {},
      machineFolder[kPathChars] = {};
  if (!QueueAndIni(printer, info2, 0, queue, machine) ||
      !PrnGetSettingsIniPathByMode(user, kPathChars, 1, printer, info2) || user[0] == 0 ||
      !StoGetUserDataFolderByHandleFromInfo(userFolder, kPathChars, printer, info2) || userFolder[0] == 0 ||
      !FolderOf(machine, machineFolder, kPathChars))
    return 1;
  TextBlock buffer(kSectionCopyChars);
  if (buffer.get() == nullptr) return 1;
  const BaseSettingsMutexLock mutex;
  if (!mutex.held()) return 1;

  WCHAR defaults[kPathChars], batch[kPathChars];
  if (!Present(queue, kIniKeyDefaultQst, defaults, kPathChars, machine)) return 0;
  StoWriteIniString(queue, kIniKeyDefaultQst, defaults, user);
  if (!Present(queue, kIniKeyBatchInstQst, batch, kPathChars, machine)) return 0;
  StoWriteIniString(queue, kIniKeyBatchInstQst, batch, user);
  // The creator holds the settings mutex (flag 0x100).
  DriverContext* context = BaseCreateContextWithFlags(printer, printer, nullptr, 0x301, kKindPropertySheets, info2, info3);
  if (context == nullptr) return 0;
  const WCHAR* language = CfgCopyLanguageCode(context);
  InstApplySettingsFile(batch, language, context);
  InstApplySizesFromFile(batch, language, context);
  InstApplyStampsFromFile(batch, language, context);
  StoSavePrinterDataClass(printer, context, 3, 0);

  struct List {
    const WCHAR* countKey;
    DWORD quality;
    const WCHAR* const* sections;
  };
  const List lists[] = {{kIniKeyPresetCount, 0, kPresetExtraSections}, {kIniKeyQualityCount, 1, kQualityExtraSections}};
  for (const List& list : lists) {
    WCHAR count[16];
    if (!Present(queue, list.countKey, count, 16, machine)) continue;
    const DWORD n = StoReadListCount(queue, list.countKey, machine);
    // The user's list holds the accepted entries only, numbered from 0 without a gap: its readers
    // walk the indices below the count, and an index without a path loads another entry.
    DWORD listed = 0;
    for (DWORD i = 0; i < n; ++i) {
      WCHAR from[kListKeyParts][64], to[kListKeyParts][64], path[kPathChars], value[kPathChars];
      if (!FormatListKeys(list.quality, i, from) || !FormatListKeys(list.quality, listed, to)) break;
      // Only a file of the machine work folder itself moves to the user.
      if (!Present(queue, from[0], path, kPathChars, machine) || !SameFolder(path, machine) ||
          !MoveListFile(user, queue, to[0], path, userFolder, list.sections, buffer.get()))
        continue;
      // The entry's name and comment go with it; one the machine's entry lacks is not left over
      // from another entry.
      for (DWORD part = 1; part < kListKeyParts && from[part][0] != 0; ++part)
        StoWriteIniString(queue, to[part], Present(queue, from[part], value, kPathChars, machine) ? value : nullptr,
                          user);
      ++listed;
    }
    // Indices the machine's list used and the user's does not keep nothing of an earlier list.
    for (DWORD i = listed; i < n; ++i) {
      WCHAR stale[kListKeyParts][64];
      if (!FormatListKeys(list.quality, i, stale)) break;
      for (DWORD part = 0; part < kListKeyParts && stale[part][0] != 0; ++part)
        StoWriteIniString(queue, stale[part], nullptr, user);
    }
    wsprintfW(count, u"%u", listed);
    StoWriteIniString(queue, list.countKey, count, user);
  }
  CfgDestroyContext(context, kReleaseToCache2);
  return 0;
}
