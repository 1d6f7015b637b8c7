#include "lists/preset_files.h"

#include <prsht.h>

#include <cwchar>

#include "base/dialog_controls.h"
#include "base/message_boxes.h"
#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/derived_paper.h"
#include "settings/devmode_defaults.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "db/ini_keys.h"
#include "lists/lock_keys.h"
#include "model/model_query.h"
#include "store/print_notification.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/ini_text.h"
#include "store/settings_ini_check.h"
#include "store/paths.h"
#include "store/section_swap.h"
#include "db/setting_ids.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/setting_codec.h"
#include "store/user_lists.h"
#include "text/wide_text.h"

namespace {

constexpr DWORD kKeyChars = 48;
constexpr DWORD kPathChars = MAX_PATH + 1;
// Names and comments are read with at most this many characters.
constexpr DWORD kTextChars = 1025;
constexpr DWORD kReadonlyChars = 16;
// File numbers of new preset files: user0000.qst to user9999.qst.
constexpr int kPresetFileNumbers = 10000;
// Load flags of an apply: preset items, no message on a header mismatch; the fallback to entry 0
// lets that file's mismatch be reported.
constexpr DWORD kApplyFlags = kXferUnchecked | kXferPresetGroup;
constexpr DWORD kFallbackFlags = kXferPresetGroup;

constexpr const WCHAR* kSuffixes[] = {u"", kIniKeyListNameSuffix, kIniKeyListCommentSuffix};
enum Part : DWORD { kPartPath = 0, kPartName = 1, kPartComment = 2 };

bool IniOf(DriverContext* context, const WCHAR** section, const WCHAR** ini) {
  if (context == nullptr) return false;
  *section = StoGetSettingsSectionCached(context);
  *ini = StoGetSettingsIniPath(context);
  return *section != nullptr && (*section)[0] != 0 && *ini != nullptr && (*ini)[0] != 0;
}

// `key` followed by the suffix of `part`; false when it does not fit.
bool KeyWithPart(WCHAR* out, const WCHAR* key, DWORD part) {
  if (key == nullptr || part > kPartComment) return false;
  const size_t length = std::char_traits<char16_t>::length(key);
  const size_t suffix = std::char_traits<char16_t>::length(kSuffixes[part]);
  if (length + suffix >= kKeyChars) return false;
  std::char_traits<char16_t>::copy(out, key, length);
  std::char_traits<char16_t>::copy(out + length, kSuffixes[part], suffix);
  out[length + suffix] = 0;
  return true;
}

bool IndexKey(WCHAR* out, LONG index, DWORD part = kPartPath) {
  return index >= 0 && index < kPresetMax && StoFormatPresetListKey(out, kKeyChars, DWORD(index), part) != 0;
}

// The value of `key` + part from the printer's section of the settings INI (empty when absent).
void ReadPart(DriverContext* context, const WCHAR* key, DWORD part, WCHAR* out, DWORD chars) {
  out[0] = 0;
  const WCHAR* section = nullptr;
  const WCHAR* ini = nullptr;
  WCHAR full[kKeyChars];
  if (!IniOf(context, &section, &ini) || !KeyWithPart(full, key, part)) return;
  StoReadIniString(section, full, u"", out, chars, ini);
}

void WritePart(DriverContext* context, const WCHAR* key, DWORD part, const WCHAR* value) {
  const WCHAR* section = nullptr;
  const WCHAR* ini = nullptr;
  WCHAR full[kKeyChars];
  if (!IniOf(context, &section, &ini) || !KeyWithPart(full, key, part)) return;
  StoWriteIniString(section, full, value, ini);
}

void ReadIndexPart(DriverContext* context, LONG index, DWORD part, WCHAR* out, DWORD chars) {
  WCHAR key[kKeyChars];
  out[0] = 0;
  if (IndexKey(key, index)) ReadPart(context, key, part, out, chars);
}

// The entry whose list key is `key`, else -1.
LONG IndexOfKey(const WCHAR* key) {
  if (key == nullptr) return -1;
  for (LONG i = 0; i < kPresetMax; ++i) {
    WCHAR candidate[kKeyChars];
    if (IndexKey(candidate, i) && lstrcmpW(candidate, key) == 0) return i;
  }
  return -1;
}

void SetText(DriverContext* context, DWORD id, const WCHAR* text) {
  if (ContextSettingItem* item = CfgFindSettingItem(context, id)) CfgSetSettingText(context, item, text);
}

// Name and comment of the entry under `key` into the preset name and comment settings; the
// settings cut them to their fields on a character boundary of the system code page.
void StoreNameAndComment(DriverContext* context, const WCHAR* key) {
  WCHAR text[kTextChars + 1];
  ReadPart(context, key, kPartName, text, kTextChars);
  SetText(context, kSetPresetName, text);
  ReadPart(context, key, kPartComment, text, kTextChars);
  SetText(context, kSetPresetComment, text);
}

// A path this driver may write: a settings file under the work folder or the user's data folder.
bool OwnFile(DriverContext* context, const WCHAR* path) {
  return path[0] != 0 && StoIsWorkFolderSettingsFile(path, context) != FALSE;
}

// The folder new preset files go to: the user's data folder in a terminal-server session (unless
// the context asks for the machine folder), else the machine work folder.
bool PresetFolder(DriverContext* context, WCHAR* out, DWORD chars) {
  out[0] = 0;
  const ContextWorkArea* work = CfgGetWorkArea(context);
  const bool machine = work != nullptr && (work->creationKind & kKindMachineFolder) != 0;
  const DWORD length = CfgIsTerminalServerCached(context->printer) && !machine
                           ? StoGetUserDataFolder(out, chars, context)
                           : StoGetMachineWorkFolder(out, chars, context);
  return length != 0 && out[0] != 0;
}

// The file of the entry under `key`, given a file of its own first when this driver may not write
// where it points. Empty when there is no file to write.
void WritableFileOf(DriverContext* context, const WCHAR* key, WCHAR* path) {
  ReadPart(context, key, kPartPath, path, kPathChars);
  if (OwnFile(context, path)) return;
  path[0] = 0;
  // Entry 0 is never saved into; another entry gets a file of its own first.
  const LONG index = IndexOfKey(key);
  if (index <= 0) return;
  LstAssignPresetFilePath(context, index);
  ReadPart(context, key, kPartPath, path, kPathChars);
  if (!OwnFile(context, path)) path[0] = 0;
}

// True for a file that exists and holds nothing: a number claimed for a preset not yet written.
bool IsEmptyFile(const WCHAR* path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return GetFileAttributesExW(path, GetFileExInfoStandard, &data) &&
         (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && data.nFileSizeHigh == 0 && data.nFileSizeLow == 0;
}

bool SaveFile(DriverContext* context, const WCHAR* key) {
  if (context == nullptr || key == nullptr) return false;
  WCHAR path[kPathChars];
  WritableFileOf(context, key, path);
  if (path[0] == 0) return false;
  LstKeptLockKeys locks;
  LstKeepLockKeys(context, path, FALSE, &locks);
  const bool claimed = IsEmptyFile(path);
  const DWORD saved = StoSaveSettingsFile(context->printer, path, kXferPresetGroup, context);
  if (saved != 0) LstRestoreLockKeys(context, path, locks);
  // A file claimed for this save and never written goes again, and with it the entry's path: the
  // next save of the entry claims a new one.
  if (saved == 0 && claimed && DeleteFileW(path)) WritePart(context, key, kPartPath, u"");
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  return saved != 0;
}

}  // namespace

LONG LstGetListedPresetCount(DriverContext* context) {
  const DWORD count = StoGetPresetCount(context);
  return count > DWORD(kPresetMax) ? kPresetMax : LONG(count);
}

// --- Applying --------------------------------------------------------------------------------------

void LstApplyPresetByIndex(DriverContext* context, LONG index) {
  WCHAR key[kKeyChars];
  if (IndexKey(key, index)) {
    LstApplyPreset(context, key);
    return;
  }
  SetText(context, kSetPresetName, u"");
  SetText(context, kSetPresetComment, u"");
}

namespace {

// A preset file of the driver (extension "qsd", as the default presets are listed) holds its
// settings in its language section, unstamped; every other listed file in the printer's section.
DWORD ReadFlagsOf(const WCHAR* file, DWORD flags) {
  DWORD length = 0;
  const WCHAR* extension = StoFindExtension(file, &length);
  const bool driverPreset = extension != nullptr && length == 3 && lstrcmpiW(extension, u"qsd") == 0;
  return driverPreset ? flags | kXferLanguage : flags;
}

// Far above any preset file; a larger file is no preset file.
constexpr LONGLONG kMaxPresetFileBytes = 4ll << 20;

// The ANSI form of an ASCII setting key into `narrow` (`size` bytes); false for a key that is
// empty, longer or not ASCII.
bool NarrowKey(const WCHAR* key, char* narrow, size_t size) {
  size_t n = 0;
  for (; key != nullptr && key[n] != 0 && n + 1 < size; ++n) {
    if (key[n] >= 0x80) return false;
    narrow[n] = char(key[n]);
  }
  narrow[n] = 0;
  return n != 0 && key[n] == 0;
}

// The line of the section at `section` (up to the next header) that holds `key`, as the reader
// takes it (the first), with *value at its text after the '='; null when none does.
const char* FindKeyLine(const char* section, const char* key, const char** value) {
  for (const char* line = section; *line != 0 && *line != '['; line = StoNextTextLine(line)) {
    const char* at = line;
    if (StoMatchKeyPrefix(key, &at)) {
      *value = at;
      return line;
    }
  }
  return nullptr;
}

// Whether the section at `section` holds a key of a setting of the preset group. A preset's name
// and comment say what it is and set nothing.
bool HoldsPresetSetting(DriverContext* context, const char* section) {
  const DWORD count = context->items != nullptr ? DWORD(context->items->count) : 0;
  for (DWORD i = 0; i < count; ++i) {
    const ContextSettingItem& item = context->items->rows[i];
    const DWORD id = DWORD(item.id);
    if ((item.stateBits & kStatePresetGroup) == 0 || id == kSetPresetName || id == kSetPresetComment) continue;
    char narrow[128];
    const char* value = nullptr;
    if (NarrowKey(CfgGetSettingName(context, id), narrow, sizeof narrow) && FindKeyLine(section, narrow, &value) != nullptr)
      return true;
  }
  return false;
}

// Whether a setting of the preset group has a value in the section at `section` that it cannot
// take ("junk" for a number): the load would read it as another value and apply the rest.
bool HoldsValueItsSettingCannotTake(DriverContext* context, const char* section) {
  const DWORD count = context->items != nullptr ? DWORD(context->items->count) : 0;
  for (DWORD i = 0; i < count; ++i) {
    const ContextSettingItem& item = context->items->rows[i];
    if ((item.stateBits & kStatePresetGroup) == 0) continue;
    // A preset file names its settings as the driver's presets do, by the setting's name.
    char narrow[128];
    const char* value = nullptr;
    if (!NarrowKey(CfgGetSettingName(context, DWORD(item.id)), narrow, sizeof narrow) ||
        FindKeyLine(section, narrow, &value) == nullptr)
      continue;
    DWORD length = 0;
    while (value[length] != 0 && value[length] != '\r' && value[length] != '\n') ++length;
    if (!StoIsSettingValueText(&item, value, length)) return true;
  }
  return false;
}

// A preset file that would load without a word yet set nothing or only part of what it holds:
// bytes that are no INI text (cut inside a character, random bytes), a last line without its line
// break (the file was cut inside a setting, and the settings after it are lost), a value its
// setting cannot take, or a driver preset whose section holds no setting of the preset group (cut
// before its settings). A file that cannot be read is left to the load, which says so itself.
bool IsDamagedPresetFile(DriverContext* context, const WCHAR* file) {
  HANDLE handle = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  char* text = nullptr;
  DWORD got = 0;
  bool read = GetFileSizeEx(handle, &size) && size.QuadPart >= 0 && size.QuadPart <= kMaxPresetFileBytes;
  if (read) {
    text = static_cast<char*>(CfgAllocZeroed(SIZE_T(size.QuadPart) + 1));
    read = text != nullptr && (size.QuadPart == 0 || (ReadFile(handle, text, DWORD(size.QuadPart), &got, nullptr) &&
                                                      got == DWORD(size.QuadPart)));
  }
  CloseHandle(handle);
  bool damaged = false;
  if (read) {
    damaged = StoFindIniTextDamage(text, got, nullptr, 0) != 0;
    const bool driverPreset = (ReadFlagsOf(file, 0) & kXferLanguage) != 0;
    if (!damaged) {
      // The section the load reads: a driver preset's language section, else the printer's.
      const char* section = StoFindIniSectionText(
          driverPreset ? CfgCopyLanguageCode(context) : StoGetSettingsSectionCached(context), text);
      if (driverPreset)
        damaged = section == nullptr || !HoldsPresetSetting(context, section);
      if (!damaged && section != nullptr) damaged = HoldsValueItsSettingCannotTake(context, section);
    }
  }
  CfgFreeIfSet(text);
  return damaged;
}

}  // namespace

void LstApplyPreset(DriverContext* context, const WCHAR* key) {
  // Only the sixteen list keys name entries; any other text lists no preset.
  if (context == nullptr || IndexOfKey(key) < 0) return;
  if (StoCachePresetValues(context, key, kPresetCacheRestore)) return;
  WCHAR path[kPathChars];
  ReadPart(context, key, kPartPath, path, kPathChars);
  CfgSetLastLoadStatus(context, kLoadDone);
  WCHAR first[kPathChars];
  ReadIndexPart(context, 0, kPartPath, first, kPathChars);
  const WCHAR* file = path[0] != 0 ? path : first;
  WORD message = 0;
  // A tile of the icon list applies its preset to paint it: that apply shows nothing and changes
  // no entry, so that drawing never drops a preset's file.
  const ContextWorkArea* work = CfgGetWorkArea(context);
  const bool painting = work != nullptr && BaseGetWorkArea(work)->pageChanges.painting != 0;
  DWORD loaded = 0;
  // A file that could not be read only because another process held the settings mutex is not
  // a bad file: it keeps its place in the list.
  bool timedOut = false;
  {
    const CfgSettingsMutexCall mutexCall;
    if (IsDamagedPresetFile(context, file)) {
      CfgSetLastLoadStatus(context, kLoadUnreadable);
    } else {
      loaded = StoLoadSettingsFile(context->printer, file, ReadFlagsOf(file, kApplyFlags), context);
      timedOut = loaded == 0 && CfgSettingsMutexCall::Marked();
    }
  }
  const bool failed = CfgGetLastLoadStatus(context) != kLoadDone;
  if (failed) {
    message = painting ? 0 : kMsgPresetUnusable;
    // Entry 0's file is the fallback of every entry: it keeps its path through a failure, and
    // an entry that already read it has nothing else to fall back to.
    const bool fromFirst = IndexOfKey(key) == 0 || file == first || lstrcmpiW(path, first) == 0;
    if (!timedOut && !painting && !fromFirst) WritePart(context, key, kPartPath, u"");
    CfgSetLastLoadStatus(context, kLoadDone);
    if (!fromFirst)
      StoLoadSettingsFile(context->printer, first, ReadFlagsOf(first, painting ? kApplyFlags : kFallbackFlags), context);
  }
  StoreNameAndComment(context, key);
  StoCheckPresetStamp(context);
  // Only what the entry's own file gave is cached: a later pick of the entry reads it again.
  if (!failed) StoCachePresetValues(context, key, kPresetCacheCapture);
  if (message != 0) BaseShowWarningMessage(context, GetActiveWindow(), message, 0);
  CfgSendSettingsLoadedEvent(context);
}

// --- Saving ----------------------------------------------------------------------------------------

BOOL LstSavePresetFileAndDropSnapshots(DriverContext* context, const WCHAR* key) {
  return SaveFile(context, key) ? TRUE : FALSE;
}

BOOL LstSavePresetByKey(DriverContext* context, const WCHAR* key) {
  if (!SaveFile(context, key)) return FALSE;
  WCHAR text[kTextChars + 1];
  if (ContextSettingItem* item = CfgFindSettingItem(context, kSetPresetName)) {
    CfgGetSettingText(context, item, text, kTextChars);
    WritePart(context, key, kPartName, text);
  }
  if (ContextSettingItem* item = CfgFindSettingItem(context, kSetPresetComment)) {
    CfgGetSettingText(context, item, text, kTextChars);
    WritePart(context, key, kPartComment, text);
  }
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
  return TRUE;
}

BOOL LstSavePresetByIndex(DriverContext* context, LONG index) {
  WCHAR key[kKeyChars];
  // Entry 0 is the base preset: it is never saved into.
  if (index <= 0 || !IndexKey(key, index)) return FALSE;
  return LstSavePresetByKey(context, key);
}

BOOL LstIsPresetWritableByIndex(DriverContext* context, LONG index) {
  if (index < 0 || index >= kPresetMax) return FALSE;
  WCHAR path[kPathChars];
  ReadIndexPart(context, index, kPartPath, path, kPathChars);
  return LstIsPresetFileWritable(context, path);
}

BOOL LstIsPresetFileWritable(DriverContext* context, const WCHAR* path) {
  if (path == nullptr || path[0] == u'\0') return TRUE;
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (section == nullptr || section[0] == u'\0') return TRUE;
  return StoReadIniInt(section, kIniKeyReadonly, 0, path) != 1;
}

// --- Files -----------------------------------------------------------------------------------------

namespace {

// Claims the first free preset file number of the settings folder: the path into `buffer`.
BOOL ClaimNewPresetFile(DriverContext* context, WCHAR* buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return FALSE;
  buffer[0] = 0;
  WCHAR folder[kPathChars];
  if (context == nullptr || !PresetFolder(context, folder, kPathChars)) return FALSE;
  const size_t length = std::char_traits<char16_t>::length(folder);
  const WCHAR* separator = length > 0 && folder[length - 1] == u'\\' ? u"" : u"\\";
  for (int i = 0; i < kPresetFileNumbers; ++i) {
    WCHAR path[kPathChars];
    if (wsprintfW(path, u"%s%suser%04d.qst", folder, separator, i) <= 0) return FALSE;
    if (std::char_traits<char16_t>::length(path) >= capacity) return FALSE;
    // A number is free only when no file holds it, whichever printer wrote that file; creating the
    // file claims it before the path is recorded.
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      std::char_traits<char16_t>::copy(buffer, path, std::char_traits<char16_t>::length(path) + 1);
      return TRUE;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return FALSE;
  }
  return FALSE;
}

// Entry 0, made when the list is empty so that a new preset never becomes it (entry 0 is never
// saved into): a file of its own holding the driver's defaults, under the name and comment the
// defaults give.
bool MakeBaseEntry(DriverContext* context) {
  WCHAR path[kPathChars];
  if (!ClaimNewPresetFile(context, path, kPathChars)) return false;
  bool made = false;
  if (CfgPushDevmodeUndo(context) != 0) {
    CfgFillDefaultSettings(context);
    WCHAR name[kTextChars + 1] = {}, comment[kTextChars + 1] = {};
    if (ContextSettingItem* item = CfgFindSettingItem(context, kSetPresetName)) CfgGetSettingText(context, item, name, kTextChars);
    if (ContextSettingItem* item = CfgFindSettingItem(context, kSetPresetComment))
      CfgGetSettingText(context, item, comment, kTextChars);
    made = StoSaveSettingsFile(context->printer, path, kXferPresetGroup, context) != 0 &&
           CfgAppendPresetListEntry(context, path, name, comment) != 0;
    CfgPopDevmodeUndo(context, 1);
  }
  if (!made) DeleteFileW(path);
  return made;
}

}  // namespace

BOOL LstMakeNewPresetFilePath(DriverContext* context, WCHAR* buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return FALSE;
  buffer[0] = 0;
  if (context == nullptr) return FALSE;
  if (LstGetListedPresetCount(context) == 0 && !MakeBaseEntry(context)) return FALSE;
  return ClaimNewPresetFile(context, buffer, capacity);
}

BOOL LstAssignPresetFilePath(DriverContext* context, LONG index) {
  WCHAR key[kKeyChars];
  if (!IndexKey(key, index)) return FALSE;
  WCHAR path[kPathChars];
  ReadPart(context, key, kPartPath, path, kPathChars);
  const size_t length = std::char_traits<char16_t>::length(path);
  const bool copy = length >= 3 && (path[length - 1] == u'r' || path[length - 1] == u'R');
  // An empty path, a per-printer copy and a file where this driver does not write (a preset read
  // from another folder) all get a new file; the file they named stays as it is.
  if (length == 0 || copy || (length >= 3 && !OwnFile(context, path))) {
    WCHAR fresh[kPathChars];
    if (!LstMakeNewPresetFilePath(context, fresh, kPathChars)) return FALSE;
    WritePart(context, key, kPartPath, fresh);
  }
  return TRUE;
}

BOOL LstLoadPresetCompanionFile(DriverContext* context, LONG index) {
  WCHAR key[kKeyChars];
  if (context == nullptr || !IndexKey(key, index)) return FALSE;
  WCHAR path[kPathChars];
  ReadPart(context, key, kPartPath, path, kPathChars);
  if (path[0] == 0) return FALSE;
  const WCHAR* name = path;
  for (const WCHAR* p = path; *p != 0; ++p)
    if (*p == u'\\') name = p + 1;
  WCHAR companion[kPathChars];
  const size_t nameLength = std::char_traits<char16_t>::length(name);
  size_t dot = nameLength;
  for (size_t i = 0; i < nameLength; ++i)
    if (name[i] == u'.') dot = i;
  if (dot == nameLength || dot + 4 >= kPathChars) return FALSE;
  std::char_traits<char16_t>::copy(companion, name, dot + 1);
  std::char_traits<char16_t>::copy(companion + dot + 1, u"qsd", 4);
  WCHAR full[kPathChars];
  if (!StoBuildWorkFolderPath(full, kPathChars, companion, context) || full[0] == 0 || !StoFileExists(full))
    return FALSE;
  if (StoCachePresetValues(context, key, kPresetCacheRestore)) return FALSE;
  {
    sto::SectionSwap swap(context);
    swap.Use(CfgCopyLanguageCode(context));
    StoLoadSettingsFile(context->printer, full, kApplyFlags, context);
  }
  StoreNameAndComment(context, key);
  StoCheckPresetStamp(context);
  StoCachePresetValues(context, key, kPresetCacheCapture);
  CfgSendSettingsLoadedEvent(context);
  return TRUE;
}

void LstResaveAllPresets(DriverContext* context) {
  if (context == nullptr) return;
  const DWORD pushed = CfgPushDevmodeUndo(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  const LONG count = LstGetListedPresetCount(context);
  for (LONG i = 0; i < count; ++i) {
    WCHAR path[kPathChars];
    ReadIndexPart(context, i, kPartPath, path, kPathChars);
    // Only files this driver may write are written again; entry 0 is never saved into.
    if (i == 0 || !OwnFile(context, path)) continue;
    WCHAR readonly[kReadonlyChars + 1] = {};
    if (section != nullptr) StoReadIniString(section, kIniKeyReadonly, u"", readonly, kReadonlyChars, path);
    LstLoadPresetCompanionFile(context, i);
    LstApplyPresetByIndex(context, i);
    if (!LstSavePresetByIndex(context, i)) continue;
    // The save rewrote the whole section.
    if (readonly[0] != 0 && section != nullptr) StoWriteIniString(section, kIniKeyReadonly, readonly, path);
  }
  if (pushed) CfgPopDevmodeUndo(context, 1);
}

// --- Names -----------------------------------------------------------------------------------------

DWORD LstReadPresetListPart(DriverContext* context, const WCHAR* key, DWORD part, WCHAR* buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  buffer[0] = 0;
  WCHAR full[kKeyChars];
  if (context == nullptr || !KeyWithPart(full, key, part)) return 0;
  ReadPart(context, key, part, buffer, capacity < kTextChars ? capacity : kTextChars);
  return 1;
}

LONG LstFindPresetIndexByName(DriverContext* context, const WCHAR* name, LONG preferred) {
  if (context == nullptr || name == nullptr) return -1;
  const LONG count = LstGetListedPresetCount(context);
  LONG found = -1;
  for (LONG i = 0; i < count; ++i) {
    WCHAR stored[kTextChars + 1];
    ReadIndexPart(context, i, kPartName, stored, kTextChars);
    if (!wide::Same(stored, name)) continue;
    if (i == preferred) return i;
    if (found < 0) found = i;
  }
  return found;
}

LONG LstFindDuplicatePresetName(DriverContext* context, LONG index, const WCHAR* name) {
  if (context == nullptr) return -1;
  const LONG count = LstGetListedPresetCount(context);
  WCHAR first[kTextChars + 1], second[kTextChars + 1];
  if (index < 0) {
    for (LONG j = 1; j < count; ++j) {
      ReadIndexPart(context, j, kPartName, second, kTextChars);
      for (LONG i = 0; i < j; ++i) {
        ReadIndexPart(context, i, kPartName, first, kTextChars);
        if (wide::Same(first, second)) return j;
      }
    }
    return -1;
  }
  if (name == nullptr) return -1;
  for (LONG j = 0; j < count; ++j) {
    if (j == index) continue;
    ReadIndexPart(context, j, kPartName, second, kTextChars);
    if (wide::Same(name, second)) return index > 0 ? index : j;
  }
  return -1;
}

WORD LstCheckPresetSave(DriverContext* context, const WCHAR* name, ULONG_PTR current, LONG* target) {
  const LONG selected = LONG(current) - LONG(kPresetCodeFirst);
  LONG index = LstFindPresetIndexByName(context, name, selected);
  if (current > kPresetCodeNone) {
    if (index < 0) {
      index = selected;  // the selected preset is saved under the new name
    } else if (index != selected) {
      return kMsgPresetNameUsed;
    }
  }
  // Entry 0 is the base preset: whichever way it was reached, nothing is saved into it.
  if (index == 0) return kMsgPresetReadOnly;
  if (index < 0 && LONG(StoGetPresetCount(context)) >= kPresetMax) return kMsgPresetListFull;
  if (index >= 0 && !LstIsPresetWritableByIndex(context, index)) return kMsgPresetReadOnly;
  if (index > 0 && current == kPresetCodeNone) return kMsgPresetOverwrite;
  if (target != nullptr) *target = index;
  return 0;
}

// --- List edits ------------------------------------------------------------------------------------

void LstSwapPresetEntries(DriverContext* context, LONG a, LONG b) {
  WCHAR keyA[kKeyChars], keyB[kKeyChars];
  if (!IndexKey(keyA, a) || !IndexKey(keyB, b)) return;
  for (DWORD part = kPartPath; part <= kPartComment; ++part) {
    WCHAR valueA[kTextChars + 1], valueB[kTextChars + 1];
    ReadPart(context, keyA, part, valueA, kTextChars);
    ReadPart(context, keyB, part, valueB, kTextChars);
    WritePart(context, keyA, part, valueB);
    WritePart(context, keyB, part, valueA);
  }
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
}

void LstClearLastPresetEntry(DriverContext* context, LONG index) {
  WCHAR key[kKeyChars];
  const WCHAR* section = nullptr;
  const WCHAR* ini = nullptr;
  if (!IndexKey(key, index) || !IniOf(context, &section, &ini)) return;
  for (DWORD part = kPartPath; part <= kPartComment; ++part) WritePart(context, key, part, u"");
  const DWORD count = StoGetPresetCount(context);
  WCHAR text[16];
  BaseFormatNumber(text, 16, count > 0 ? count - 1 : 0);
  StoWriteIniString(section, kIniKeyPresetCount, text, ini);
  StoCachePresetValues(context, nullptr, kPresetCacheFree);
}
