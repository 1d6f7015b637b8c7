// Settings packages: stem and file names, the export of a package beside a saved user settings
// file, and its removal.
// A list file and the user settings file beside it are written by users, so a removal acts only on
// a folder that has the package form inside the machine work folder, and deletes only package files.
#include "printer/package_export.h"

#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "printer/path_text-private.h"
#include "printer/settings_files.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/ini_text.h"
#include "store/list_limits.h"
#include "store/paths.h"
#include "store/presets.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"

namespace {

constexpr DWORD kStemChars = 6;
constexpr DWORD kNameChars = 12;  // "Q", stem, index, ".", three-letter extension
constexpr DWORD kStampDigits = 14;
// "\\wenx\\" (6), the time stamp, '\\' and the package file name with its terminator.
constexpr DWORD kPackageMargin = 6 + kStampDigits + 1 + kNameChars + 1;
constexpr WCHAR kPackageRoot[] = u"wenx";
constexpr WCHAR kListSection[] = u"ScenarioInstallData";
constexpr const WCHAR* kExtensions[] = {u"qsb", u"qsd", u"qsq"};

bool IsBase36(WCHAR c) {
  c = inst::Fold(c);
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

// The package file name that ends `path`, or null; `kind` receives its extension's kind.
const WCHAR* PackageName(const WCHAR* path, DWORD* kind) {
  if (path == nullptr) return nullptr;
  const WCHAR* name = inst::FileNamePart(path);
  if (inst::Length(name) != kNameChars || inst::Fold(name[0]) != u'Q' || name[8] != u'.') return nullptr;
  for (DWORD i = 1; i <= kStemChars + 1; ++i)
    if (!IsBase36(name[i])) return nullptr;
  for (DWORD k = 0; k < 3; ++k) {
    if (inst::EqualNoCase(name + 9, kExtensions[k])) {
      if (kind != nullptr) *kind = k;
      return name;
    }
  }
  return nullptr;
}

// `folder` (no trailing '\') is "<workFolder>\wenx\<14 digits>...".
bool IsPackageFolder(const WCHAR* folder, const WCHAR* workFolder) {
  WCHAR root[MAX_PATH];
  if (!PrnIsDriveFolderPath(workFolder) || !inst::CopyWhole(root, MAX_PATH, workFolder)) return false;
  DWORD n = inst::Length(root);
  while (n > 3 && root[n - 1] == u'\\') root[--n] = 0;
  if (!inst::AppendWhole(root, MAX_PATH, n > 3 ? u"\\" : u"") || !inst::AppendWhole(root, MAX_PATH, kPackageRoot))
    return false;
  const DWORD rootLength = inst::Length(root);
  if (!inst::IsAtOrBelow(folder, root) || folder[rootLength] != u'\\') return false;
  const WCHAR* leaf = folder + rootLength + 1;
  for (DWORD i = 0; i < kStampDigits; ++i)
    if (leaf[i] < u'0' || leaf[i] > u'9') return false;
  // One level only: the leaf holds no further separator.
  for (const WCHAR* at = leaf; *at != 0; ++at)
    if (*at == u'\\') return false;
  return true;
}

// The folder of `path` into `folder`; false when there is none or it does not fit.
bool FolderOf(const WCHAR* path, WCHAR* folder) {
  const WCHAR* name = inst::FileNamePart(path);
  if (name == path || !inst::CopyWhole(folder, MAX_PATH, path)) return false;
  folder[name - path - 1] = 0;
  return true;
}

void WorkFolder(DriverContext* context, WCHAR* folder) {
  if (StoGetMachineWorkFolder(folder, MAX_PATH, context) == 0) folder[0] = 0;
}

// Deletes the package files of `folder`, then the folder when it is empty; non-zero when removed.
DWORD RemovePackageFolder(const WCHAR* folder) {
  inst::ForEachEntry(folder, [](const WCHAR* entry, const WIN32_FIND_DATAW& found) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || PackageName(entry, nullptr) == nullptr) return;
    SetFileAttributesW(entry, FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(entry);
  });
  // Another file in the folder keeps it: RemoveDirectoryW refuses a folder that is not empty.
  return RemoveDirectoryW(folder) ? 1 : 0;
}

DWORD RemoveIfPackage(const WCHAR* filePath, DriverContext* context, BOOL settingsFileOnly) {
  WCHAR work[MAX_PATH] = {}, folder[MAX_PATH] = {};
  WorkFolder(context, work);
  if (work[0] == 0 || !PrnIsPackageFilePath(filePath, work, settingsFileOnly) || !FolderOf(filePath, folder))
    return 0;
  return RemovePackageFolder(folder);
}

}  // namespace

// --- Time stamp and base-36 stem -------------------------------------------------------------------

DWORD PrnTimeStampSeconds(const SYSTEMTIME* time) {
  if (time == nullptr) return 0;
  const DWORD days = (DWORD(time->wYear) - 1970u) * 372u + (DWORD(time->wMonth) - 1u) * 31u + (DWORD(time->wDay) - 1u);
  const DWORD hours = days * 24u + time->wHour;
  const DWORD minutes = hours * 60u + time->wMinute;
  return minutes * 60u + time->wSecond;
}

void PrnFormatBase36(DWORD count, WCHAR* out) {
  if (out == nullptr) return;
  for (DWORD i = 0; i <= kStemChars; ++i) out[i] = 0;
  for (DWORD i = kStemChars; i-- > 0;) {
    const DWORD digit = count % 36u;
    out[i] = WCHAR(digit < 10 ? u'0' + digit : u'A' + digit - 10);
    count /= 36u;
  }
}

void PrnIncrementBase36Name(WCHAR* stem) {
  if (stem == nullptr) return;
  for (DWORD i = kStemChars; i-- > 0;) {
    if (stem[i] == u'Z') {
      stem[i] = u'0';
      continue;
    }
    stem[i] = stem[i] == u'9' ? u'A' : WCHAR(stem[i] + 1);
    return;
  }
}

void PrnDecrementBase36Name(WCHAR* stem) {
  if (stem == nullptr) return;
  for (DWORD i = kStemChars; i-- > 0;) {
    if (stem[i] == u'0') {
      stem[i] = u'Z';
      continue;
    }
    stem[i] = stem[i] == u'A' ? u'9' : WCHAR(stem[i] - 1);
    return;
  }
}

// --- Package file names ------------------------------------------------------------------------------

WCHAR PrnPackageIndexCharacter(DWORD index) {
  if (index > 35) return 0;
  return WCHAR(index < 10 ? u'0' + index : 55 + index);
}

BOOL PrnIsPackageFileName(const WCHAR* path) { return PackageName(path, nullptr) != nullptr ? TRUE : FALSE; }

BOOL PrnSetPackageFile(WCHAR* path, DWORD index, PrnPackageKind kind) {
  const WCHAR* found = PackageName(path, nullptr);
  const WCHAR c = PrnPackageIndexCharacter(index);
  if (found == nullptr || c == 0 || kind > kPackageQuality) return FALSE;
  WCHAR* name = path + (found - path);
  name[1 + kStemChars] = c;
  for (DWORD i = 0; i < 3; ++i) name[9 + i] = kExtensions[kind][i];
  return TRUE;
}

BOOL PrnStepPackageStem(WCHAR* path, BOOL up) {
  const WCHAR* found = PackageName(path, nullptr);
  if (found == nullptr) return FALSE;
  WCHAR* stem = path + (found - path) + 1;
  // The stem is written upper case, so that the steps see only "0"-"9" and "A"-"Z".
  for (DWORD i = 0; i < kStemChars; ++i) stem[i] = inst::Fold(stem[i]);
  if (up)
    PrnIncrementBase36Name(stem);
  else
    PrnDecrementBase36Name(stem);
  return TRUE;
}

BOOL PrnIsPackageFilePath(const WCHAR* path, const WCHAR* workFolder, BOOL settingsFileOnly) {
  DWORD kind = 0;
  const WCHAR* name = PackageName(path, &kind);
  if (name == nullptr || !PrnIsDriveFolderPath(path)) return FALSE;
  if (settingsFileOnly && (kind != kPackageSettings || name[1 + kStemChars] != u'1')) return FALSE;
  WCHAR folder[MAX_PATH];
  return FolderOf(path, folder) && IsPackageFolder(folder, workFolder) ? TRUE : FALSE;
}

// --- Package folder ------------------------------------------------------------------------------------

namespace {

// Writes `value` as exactly `width` decimal digits at `out`; false when it needs more.
bool PutDigits(WCHAR* out, DWORD value, DWORD width) {
  for (DWORD i = width; i > 0; --i) {
    out[i - 1] = WCHAR(u'0' + value % 10);
    value /= 10;
  }
  return value == 0;
}

// The folder stamp "\YYYYMMDDhhmmss" of `time`; false when a field does not fit its digits.
bool FormatFolderStamp(const SYSTEMTIME& time, WCHAR (&stamp)[kStampDigits + 2]) {
  const struct {
    DWORD value, width;
  } parts[] = {{time.wYear, 4},   {time.wMonth, 2},  {time.wDay, 2},
               {time.wHour, 2},   {time.wMinute, 2}, {time.wSecond, 2}};
  stamp[0] = u'\\';
  WCHAR* at = stamp + 1;
  for (const auto& part : parts) {
    if (!PutDigits(at, part.value, part.width)) return false;
    at += part.width;
  }
  *at = 0;
  return true;
}

}  // namespace

DWORD PrnMakePackagePath(const WCHAR* settingsPath, WCHAR* packagePath, DriverContext* context) {
  if (packagePath == nullptr) return 0;
  for (DWORD i = 0; i < MAX_PATH; ++i) packagePath[i] = 0;
  if (settingsPath == nullptr) return 0;
  // The base name: the chosen file's name up to its last '.'.
  WCHAR base[MAX_PATH];
  if (!inst::CopyWhole(base, MAX_PATH, inst::FileNamePart(settingsPath))) return 0;
  WCHAR* dot = nullptr;
  for (WCHAR* at = base; *at != 0; ++at)
    if (*at == u'.') dot = at;
  if (dot != nullptr) *dot = 0;
  WCHAR folder[MAX_PATH] = {};
  if (StoGetMachineWorkFolder(folder, MAX_PATH, context) == 0) return 0;
  // Room for "\wenx\", the time stamp, '\' and the package file name with its terminator. A work
  // folder that leaves none fails here, before anything is created: the name edits below never
  // run past the buffer.
  const DWORD work = inst::Length(folder);
  if (work + kPackageMargin >= MAX_PATH) return 0;
  const DWORD room = MAX_PATH - kPackageMargin - work;
  if (inst::Length(base) > room) base[room] = 0;
  // The stamp first: a clock whose time does not fit 14 digits fails the export before any folder
  // is made.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  WCHAR stamp[kStampDigits + 2];
  if (!FormatFolderStamp(now, stamp)) return 0;
  BOOL created = PrnCreateWorkFolderForContext(context) != 0 ? TRUE : FALSE;
  if (!inst::AppendWhole(folder, MAX_PATH, u"\\") || !inst::AppendWhole(folder, MAX_PATH, kPackageRoot)) return 0;
  if (created) created = PrnCreateFolder(folder);
  if (!inst::AppendWhole(folder, MAX_PATH, stamp) || !inst::AppendWhole(folder, MAX_PATH, base)) return 0;
  if (created) created = PrnCreateFolder(folder);
  WCHAR name[kNameChars + 2] = u"\\Q";
  PrnFormatBase36(PrnTimeStampSeconds(&now), name + 2);
  if (!inst::AppendWhole(name, kNameChars + 2, u"1.qsb") || !inst::CopyWhole(packagePath, MAX_PATH, folder) ||
      !inst::AppendWhole(packagePath, MAX_PATH, name)) {
    packagePath[0] = 0;
    return 0;
  }
  return created ? 1 : 0;
}

// --- Export --------------------------------------------------------------------------------------------

namespace {

constexpr WCHAR kSysdirPrefix[] = u"%sysdir%";
constexpr DWORD kKeyChars = 64;
constexpr DWORD kNumberChars = 16;

bool WriteText(const WCHAR* file, const WCHAR* section, const WCHAR* key, const WCHAR* value) {
  return StoWriteIniString(section, key, value, file) != FALSE;
}

// The language section of the package settings file is built as one block of lines and written
// once: the package carries several hundred keys there, and a write per key would rewrite the
// file each time.
struct SectionLines {
  char* text = nullptr;
  DWORD length = 0;
  bool Set(const WCHAR* key, const WCHAR* value) {
    return StoSetIniTextLine(&length, key, value, text, kStoSectionLineBufferBytes) != 0;
  }
  bool SetNumber(const WCHAR* key, DWORD value) {
    WCHAR number[kNumberChars];
    wsprintfW(number, u"%u", value);
    return Set(key, number);
  }
  // Starts from the entries `section` of `file` holds (what the settings save put there); `buffer`
  // is the export's section buffer.
  bool Start(const WCHAR* file, const WCHAR* section, WCHAR* buffer) {
    buffer[0] = 0;
    buffer[1] = 0;
    const DWORD n = GetPrivateProfileSectionW(section, buffer, kPackageSectionChars, file);
    if (n + 2 >= kPackageSectionChars) return false;
    for (WCHAR* entry = buffer; *entry != 0; entry += inst::Length(entry) + 1) {
      WCHAR* value = entry;
      while (*value != 0 && *value != u'=') ++value;
      const bool split = *value == u'=';
      if (split) *value = 0;
      const bool ok = StoAppendIniTextLine(&length, entry, split ? value + 1 : u"", text, kStoSectionLineBufferBytes);
      if (split) *value = u'=';
      if (!ok) return false;
    }
    return true;
  }
};

// Copies section `from` of `source` whole into section `to` of `target`. A section that does not
// fit the buffer is never copied cut: false. A missing or empty one is false when `required`, and
// skipped otherwise.
bool CopySection(const WCHAR* source, const WCHAR* from, const WCHAR* target, const WCHAR* to, WCHAR* buffer,
                 bool required) {
  buffer[0] = 0;
  buffer[1] = 0;
  const DWORD n = GetPrivateProfileSectionW(from, buffer, kPackageSectionChars, source);
  if (n + 2 >= kPackageSectionChars) return false;
  if (n == 0 || buffer[0] == 0) return !required;
  return WritePrivateProfileSectionW(to, buffer, target) != FALSE;
}

// The names one export needs, read once: the language section, the printer's section of the
// settings INI and that INI's path.
struct ExportNames {
  WCHAR language[kLanguageCodeChars + 1] = {};
  WCHAR printer[MAX_PATH] = {};
  WCHAR ini[MAX_PATH] = {};
};

bool GetExportNames(DriverContext* context, ExportNames* names) {
  const WCHAR* language = CfgCopyLanguageCode(context);
  const WCHAR* printer = StoGetSettingsSectionCached(context);
  const WCHAR* ini = StoGetSettingsIniPath(context);
  return language != nullptr && language[0] != 0 && printer != nullptr && printer[0] != 0 && ini != nullptr &&
         inst::CopyWhole(names->language, kLanguageCodeChars + 1, language) &&
         inst::CopyWhole(names->printer, MAX_PATH, printer) && inst::CopyWhole(names->ini, MAX_PATH, ini) &&
         names->ini[0] != 0;
}

// A working copy of the package path, checked to be a package file: every name edit of the export
// runs on it.
bool CopyPackagePath(const WCHAR* packagePath, WCHAR* copy) {
  return packagePath != nullptr && inst::CopyWhole(copy, MAX_PATH, packagePath) && PrnIsPackageFileName(copy);
}

// "Num<list>" = count and "<list>%u" = "%sysdir%<package file name>" for entries 1 .. count.
bool WriteInstallList(SectionLines& lines, WCHAR* name, DWORD count, PrnPackageKind kind, const WCHAR* list) {
  WCHAR key[kKeyChars];
  wsprintfW(key, u"Num%s", list);
  if (!lines.SetNumber(key, count)) return false;
  for (DWORD i = 0; i < count; ++i) {
    WCHAR value[MAX_PATH] = {};
    if (!PrnSetPackageFile(name, i, kind) || !inst::CopyWhole(value, MAX_PATH, kSysdirPrefix) ||
        !inst::AppendWhole(value, MAX_PATH, inst::FileNamePart(name)))
      return false;
    wsprintfW(key, u"%s%u", list, i + 1);
    if (!lines.Set(key, value)) return false;
  }
  return true;
}

// The sections named by `format` for n = 0 .. count - 1, copied whole from the settings INI.
using SectionName = DWORD (*)(WCHAR*, DWORD, DWORD, DriverContext*);
bool CopyCountedSections(const WCHAR* file, const ExportNames& names, DWORD count, SectionName format, WCHAR* buffer,
                         DriverContext* context) {
  for (DWORD n = 0; n < count; ++n) {
    WCHAR section[kKeyChars];
    if (!format(section, kKeyChars, n, context) || !CopySection(names.ini, section, file, section, buffer, true))
      return false;
  }
  return true;
}

// A value of the printer's section of the settings INI.
void ReadListValue(const ExportNames& names, const WCHAR* key, WCHAR* value) {
  StoReadIniString(names.printer, key, u"", value, MAX_PATH, names.ini);
}

// Sends `event` with the package path when any lock bit is set: the lock module then clears the
// locked settings from the files just written.
void SendLockEvent(DriverContext* context, DWORD event, WCHAR* packagePath) {
  if (!CfgHasAnyLockBit(context)) return;
  ULONG_PTR args[1] = {reinterpret_cast<ULONG_PTR>(packagePath)};
  CfgSendModuleEvent(context, event, args);
}

}  // namespace

DWORD PrnWritePackageHeader(const WCHAR* file, DriverContext* context) {
  if (file == nullptr || context == nullptr) return 0;
  const WCHAR* version = context->identity != nullptr ? context->identity->slots[kIdDriverVersionText].text : nullptr;
  const WCHAR* model = StoGetModelName(context);
  const bool ok = WriteText(file, kListSection, u"DriverType", u"WENX") &&
                  WriteText(file, kListSection, u"QstFileOSVersion", u"1") &&
                  WriteText(file, kListSection, u"DriverVersion", version != nullptr ? version : u"") &&
                  WriteText(file, kListSection, u"DrvInst", model != nullptr ? model : u"");
  return ok ? 1 : 0;
}

DWORD PrnWritePackageLists(const WCHAR* packagePath, WCHAR* buffer, const WCHAR* settingsPath,
                           DriverContext* context) {
  ExportNames names;
  WCHAR file[MAX_PATH], name[MAX_PATH];
  if (buffer == nullptr || settingsPath == nullptr || !GetExportNames(context, &names) ||
      !CopyPackagePath(packagePath, file) || !CopyPackagePath(packagePath, name))
    return 0;
  SectionLines lines;
  lines.text = static_cast<char*>(CfgAllocZeroed(kStoSectionLineBufferBytes));
  if (lines.text == nullptr) return 0;
  const DWORD stamps = StoGetStampCount(context);
  bool ok = lines.Start(file, names.language, buffer) &&
            WriteInstallList(lines, name, StoGetPresetCount(context), kPackagePreset, kIniKeyDeficonfiles) &&
            PrnStepPackageStem(name, TRUE) &&
            WriteInstallList(lines, name, StoGetQualityCount(context), kPackageQuality, kIniKeyDefqualityfiles) &&
            PrnWriteStampAndDeviceRanges(file, names.language, context, lines.text, &lines.length) != 0 &&
            lines.SetNumber(kIniKeyFreeSizeCount, kUserSizeCount) && lines.SetNumber(kIniKeyStampCount, stamps) &&
            StoWriteIniTextSection(names.language, lines.text, lines.length, file) != 0;
  CfgFreeIfSet(lines.text);
  ok = ok && CopyCountedSections(file, names, kUserSizeCount, StoFormatFreeSizeSection, buffer, context) &&
       CopyCountedSections(file, names, stamps, StoFormatStampSection, buffer, context) &&
       PrnWritePackageHeader(file, context) != 0 && WriteText(file, kListSection, kIniKeyDefaultQstName, settingsPath);
  return ok ? 1 : 0;
}

DWORD PrnWritePackagePresetFiles(const WCHAR* packagePath, WCHAR* buffer, DriverContext* context) {
  ExportNames names;
  WCHAR file[MAX_PATH];
  if (buffer == nullptr || !GetExportNames(context, &names) || !CopyPackagePath(packagePath, file)) return 0;
  const DWORD count = StoGetPresetCount(context);
  for (DWORD i = 0; i < count; ++i) {
    WCHAR key[kKeyChars], source[MAX_PATH] = {}, setName[MAX_PATH] = {}, comment[MAX_PATH] = {};
    if (!PrnSetPackageFile(file, i, kPackagePreset) || !StoFormatPresetListKey(key, kKeyChars, i, 0)) return 0;
    ReadListValue(names, key, source);
    if (!StoFormatPresetListKey(key, kKeyChars, i, 1)) return 0;
    ReadListValue(names, key, setName);
    if (!StoFormatPresetListKey(key, kKeyChars, i, 2)) return 0;
    ReadListValue(names, key, comment);
    const bool ok = source[0] != 0 && CopySection(source, names.printer, file, names.language, buffer, true) &&
                    WriteText(file, names.language, kIniKeySetName, setName) &&
                    WriteText(file, names.language, kIniKeySetComment, comment) &&
                    CopySection(source, kIniSectionCondition, file, kIniSectionCondition, buffer, false) &&
                    CopySection(source, kIniSectionDisable, file, kIniSectionDisable, buffer, false) &&
                    PrnWritePackageHeader(file, context) != 0;
    if (!ok) return 0;
  }
  return 1;
}

DWORD PrnWritePackageQualityFiles(const WCHAR* packagePath, WCHAR* buffer, DriverContext* context) {
  ExportNames names;
  WCHAR file[MAX_PATH];
  if (buffer == nullptr || !GetExportNames(context, &names) || !CopyPackagePath(packagePath, file)) return 0;
  // The quality files use the stem one up, so that they never share a name with a preset file.
  PrnStepPackageStem(file, TRUE);
  const DWORD count = StoGetQualityCount(context);
  for (DWORD i = 0; i < count; ++i) {
    WCHAR key[kKeyChars], nameKey[kKeyChars], source[MAX_PATH] = {}, setName[MAX_PATH] = {};
    if (!PrnSetPackageFile(file, i, kPackageQuality) || !StoFormatQualityListKey(key, kKeyChars, i) ||
        !inst::CopyWhole(nameKey, kKeyChars, key) || !inst::AppendWhole(nameKey, kKeyChars, kIniKeyListNameSuffix))
      return 0;
    ReadListValue(names, key, source);
    ReadListValue(names, nameKey, setName);
    const bool ok = source[0] != 0 && CopySection(source, names.printer, file, names.language, buffer, true) &&
                    WriteText(file, names.language, kIniKeyQualityName, setName) &&
                    PrnWritePackageHeader(file, context) != 0;
    if (!ok) return 0;
  }
  return 1;
}

DWORD PrnWritePackageListFile(const WCHAR* packagePath, const WCHAR* settingsPath, DriverContext* context) {
  WCHAR list[MAX_PATH], name[MAX_PATH];
  if (!CopyPackagePath(packagePath, name) || !PrnMakePackageListPath(settingsPath, list, MAX_PATH)) return 0;
  // The list names one package: what an earlier save of the same file listed goes first.
  StoWriteIniString(kListSection, nullptr, nullptr, list);
  if (!WriteText(list, kListSection, u"TAVENWENXDriverFileList", u"1") ||
      !PrnSetPackageFile(name, 1, kPackageSettings) || !WriteText(list, kListSection, kIniKeyDefaultQst, name))
    return 0;
  DWORD number = 0;
  const auto writeFiles = [&](DWORD count, PrnPackageKind kind) {
    for (DWORD i = 0; i < count; ++i) {
      WCHAR key[kKeyChars];
      wsprintfW(key, u"OtherFiles%u", ++number);
      if (!PrnSetPackageFile(name, i, kind) || !WriteText(list, kListSection, key, name)) return false;
    }
    return true;
  };
  const bool ok = writeFiles(StoGetPresetCount(context), kPackagePreset) && PrnStepPackageStem(name, TRUE) &&
                  writeFiles(StoGetQualityCount(context), kPackageQuality) && PrnWritePackageHeader(list, context) != 0;
  return ok ? 1 : 0;
}

DWORD PrnExportSettingsPackage(const WCHAR* settingsPath, const WCHAR* packagePath, DriverContext* context) {
  // The export writes only into a package folder of this printer's work folder.
  WCHAR work[MAX_PATH] = {}, path[MAX_PATH] = {};
  WorkFolder(context, work);
  if (context == nullptr || settingsPath == nullptr || work[0] == 0 ||
      !PrnIsPackageFilePath(packagePath, work, TRUE) || !inst::CopyWhole(path, MAX_PATH, packagePath))
    return 0;
  auto* buffer = static_cast<WCHAR*>(CfgAllocZeroed(SIZE_T(kPackageSectionChars) * sizeof(WCHAR)));
  if (buffer == nullptr) return 0;
  bool ok = PrnWritePackageHeader(settingsPath, context) && PrnWritePackageLists(path, buffer, settingsPath, context) &&
            PrnWritePackagePresetFiles(path, buffer, context);
  if (ok) {
    WCHAR event[MAX_PATH];
    inst::CopyWhole(event, MAX_PATH, path);
    SendLockEvent(context, kEventPackagePresetsWritten, event);
    ok = PrnWritePackageQualityFiles(path, buffer, context) != 0;
  }
  if (ok) {
    WCHAR event[MAX_PATH];
    inst::CopyWhole(event, MAX_PATH, path);
    SendLockEvent(context, kEventPackageQualityWritten, event);
    ok = PrnWritePackageListFile(path, settingsPath, context) != 0;
  }
  CfgFreeIfSet(buffer);
  return ok ? 1 : 0;
}

// --- Removal -------------------------------------------------------------------------------------------

DWORD PrnRemoveFileFolder(const WCHAR* filePath, DriverContext* context) {
  return RemoveIfPackage(filePath, context, FALSE);
}

BOOL PrnMakePackageListPath(const WCHAR* settingsPath, WCHAR* buffer, DWORD size) {
  if (settingsPath == nullptr || !inst::CopyWhole(buffer, size, settingsPath)) return FALSE;
  WCHAR* name = buffer + (inst::FileNamePart(buffer) - buffer);
  WCHAR* dot = nullptr;
  for (WCHAR* at = name; *at != 0; ++at)
    if (*at == u'.') dot = at;
  if (dot != nullptr) *dot = 0;
  if (!inst::AppendWhole(buffer, size, u".lst")) {
    buffer[0] = 0;
    return FALSE;
  }
  return TRUE;
}

DWORD PrnRemoveImportedPackage(const WCHAR* settingsPath, DriverContext* context) {
  WCHAR list[MAX_PATH];
  if (!PrnMakePackageListPath(settingsPath, list, MAX_PATH) || GetFileAttributesW(list) == INVALID_FILE_ATTRIBUTES)
    return 1;
  WCHAR package[MAX_PATH] = {};
  GetPrivateProfileStringW(kListSection, kIniKeyDefaultQst, u"", package, MAX_PATH, list);
  if (package[0] != 0) RemoveIfPackage(package, context, TRUE);
  DeleteFileW(list);
  return 1;
}

// --- Default preset sections and the printer information -----------------------------------------
// (kept together at the end of the file: the installation's unpacking of the model's sections)

namespace {

constexpr DWORD kSectionChars = 32767;

// Copies section `from` of `source` into section `to` of `target` when it is non-empty and fits the
// buffer whole; a section that would be cut is left out.
void CopySectionWhole(const WCHAR* source, const WCHAR* from, const WCHAR* target, const WCHAR* to, WCHAR* buffer) {
  const DWORD read = GetPrivateProfileSectionW(from, buffer, kSectionChars, source);
  if (read == 0 || read >= kSectionChars - 2) return;
  WritePrivateProfileSectionW(to, buffer, target);
}

// For each "<prefix>%u" (1 .. "<countKey>") of the list's `language` section that expands to a
// writable settings file: copies "<section><file name>" of the source into <section> of that file,
// for each of `sections`.
void UnpackDefaultSections(const WCHAR* list, const WCHAR* language, const WCHAR* prefix, const WCHAR* countKey,
                           const WCHAR* const* sections, DWORD sectionCount, DriverContext* context,
                           WCHAR* buffer) {
  WCHAR key[48], source[MAX_PATH] = {};
  wsprintfW(key, u"%s0", prefix);
  GetPrivateProfileStringW(language, key, u"", source, MAX_PATH, list);
  if (source[0] == 0) return;
  PrnMakePathAbsolute(source, MAX_PATH, context);
  const DWORD count = StoClampListCount(kStoListDefaultFiles, GetPrivateProfileIntW(language, countKey, 0, list));
  for (DWORD i = 1; i <= count; ++i) {
    WCHAR file[MAX_PATH] = {};
    wsprintfW(key, u"%s%u", prefix, i);
    GetPrivateProfileStringW(language, key, u"", file, MAX_PATH, list);
    if (file[0] == 0 || !StoExpandPresetPath(file, MAX_PATH, context) || !StoIsWritableSettingsFilePath(file)) continue;
    for (DWORD s = 0; s < sectionCount; ++s) {
      WCHAR from[2 * MAX_PATH];
      if (!inst::CopyWhole(from, 2 * MAX_PATH, sections[s]) ||
          !inst::AppendWhole(from, 2 * MAX_PATH, inst::FileNamePart(file)))
        continue;
      CopySectionWhole(source, from, file, sections[s], buffer);
    }
  }
}

}  // namespace

DWORD PrnCopyDefaultPresetSections(DriverContext* context) {
  if (context == nullptr) return 1;
  const WCHAR* language = CfgCopyLanguageCode(context);
  const WCHAR* driverIni = StoGetDriverIniPath(context);
  WCHAR list[MAX_PATH] = {};
  if (language == nullptr || driverIni == nullptr || driverIni[0] == 0) return 1;
  GetPrivateProfileStringW(language, kIniKeyDefaultQst, u"", list, MAX_PATH, driverIni);
  if (list[0] == 0) return 1;
  PrnMakePathAbsolute(list, MAX_PATH, context);
  auto* buffer = static_cast<WCHAR*>(CfgAllocZeroed(kSectionChars * sizeof(WCHAR)));
  if (buffer == nullptr) return 0;
  const WCHAR* presetSections[] = {kIniSectionCondition, kIniSectionDisable, language};
  UnpackDefaultSections(list, language, kIniKeyDeficonfiles, kIniKeyNumDeficonfiles, presetSections, 3, context, buffer);
  UnpackDefaultSections(list, language, kIniKeyDefqualityfiles, kIniKeyNumDefqualityfiles, presetSections + 2, 1, context,
                        buffer);
  CfgFreeIfSet(buffer);
  return 1;
}

DWORD PrnCopyPrinterInformationKey(const WCHAR* /*section*/, const WCHAR* targetIni, const WCHAR* sourceIni) {
  constexpr WCHAR kKey[] = u"TAVENINFO";
  auto* value = static_cast<WCHAR*>(CfgAllocZeroed(kSectionChars * sizeof(WCHAR)));
  if (value == nullptr) return 1;
  GetPrivateProfileStringW(kIniSectionPrinterInformation, kKey, u"", value, kSectionChars, sourceIni);
  WritePrivateProfileStringW(kIniSectionPrinterInformation, kKey, value, targetIni);
  CfgFreeIfSet(value);
  return 1;
}
