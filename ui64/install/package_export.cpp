// Settings packages: stem and file names, and the removal of a package beside a user settings file.
// A list file and the user settings file beside it are written by users, so a removal acts only on
// a folder that has the package form inside the machine work folder, and deletes only package files.
#include "install/package_export.h"

#include "install/path_text-private.h"
#include "install/work_paths.h"
#include "store/paths.h"

namespace {

constexpr DWORD kStemChars = 6;
constexpr DWORD kNameChars = 12;  // "Q", stem, index, ".", three-letter extension
constexpr DWORD kStampDigits = 14;
// "\\wenx\\" (6), the time stamp, '\\' and the package file name with its terminator.
constexpr DWORD kPackageMargin = 6 + kStampDigits + 1 + kNameChars + 1;
constexpr WCHAR kPackageRoot[] = u"wenx";
constexpr WCHAR kListSection[] = u"ScenarioInstallData";
constexpr WCHAR kDefaultQstKey[] = u"DefaultQst";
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
  if (!InstIsDriveFolderPath(workFolder) || !inst::CopyWhole(root, MAX_PATH, workFolder)) return false;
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
  if (work[0] == 0 || !InstIsPackageFilePath(filePath, work, settingsFileOnly) || !FolderOf(filePath, folder))
    return 0;
  return RemovePackageFolder(folder);
}

}  // namespace

// --- Time stamp and base-36 stem -------------------------------------------------------------------

DWORD InstTimeStampSeconds(const SYSTEMTIME* time) {
  if (time == nullptr) return 0;
  const DWORD days = (DWORD(time->wYear) - 1970u) * 372u + (DWORD(time->wMonth) - 1u) * 31u + (DWORD(time->wDay) - 1u);
  const DWORD hours = days * 24u + time->wHour;
  const DWORD minutes = hours * 60u + time->wMinute;
  return minutes * 60u + time->wSecond;
}

void InstFormatBase36(DWORD count, WCHAR* out) {
  if (out == nullptr) return;
  for (DWORD i = 0; i <= kStemChars; ++i) out[i] = 0;
  for (DWORD i = kStemChars; i-- > 0;) {
    const DWORD digit = count % 36u;
    out[i] = WCHAR(digit < 10 ? u'0' + digit : u'A' + digit - 10);
    count /= 36u;
  }
}

void InstIncrementBase36Name(WCHAR* stem) {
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

void InstDecrementBase36Name(WCHAR* stem) {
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

WCHAR InstPackageIndexCharacter(DWORD index) {
  if (index > 35) return 0;
  return WCHAR(index < 10 ? u'0' + index : 55 + index);
}

BOOL InstIsPackageFileName(const WCHAR* path) { return PackageName(path, nullptr) != nullptr ? TRUE : FALSE; }

BOOL InstSetPackageFile(WCHAR* path, DWORD index, InstPackageKind kind) {
  const WCHAR* found = PackageName(path, nullptr);
  const WCHAR c = InstPackageIndexCharacter(index);
  if (found == nullptr || c == 0 || kind > kPackageQuality) return FALSE;
  WCHAR* name = path + (found - path);
  name[1 + kStemChars] = c;
  for (DWORD i = 0; i < 3; ++i) name[9 + i] = kExtensions[kind][i];
  return TRUE;
}

BOOL InstStepPackageStem(WCHAR* path, BOOL up) {
  const WCHAR* found = PackageName(path, nullptr);
  if (found == nullptr) return FALSE;
  WCHAR* stem = path + (found - path) + 1;
  // The stem is written upper case, so that the steps see only "0"-"9" and "A"-"Z".
  for (DWORD i = 0; i < kStemChars; ++i) stem[i] = inst::Fold(stem[i]);
  if (up)
    InstIncrementBase36Name(stem);
  else
    InstDecrementBase36Name(stem);
  return TRUE;
}

BOOL InstIsPackageFilePath(const WCHAR* path, const WCHAR* workFolder, BOOL settingsFileOnly) {
  DWORD kind = 0;
  const WCHAR* name = PackageName(path, &kind);
  if (name == nullptr || !InstIsDriveFolderPath(path)) return FALSE;
  if (settingsFileOnly && (kind != kPackageSettings || name[1 + kStemChars] != u'1')) return FALSE;
  WCHAR folder[MAX_PATH];
  return FolderOf(path, folder) && IsPackageFolder(folder, workFolder) ? TRUE : FALSE;
}

// --- Package folder ------------------------------------------------------------------------------------

DWORD InstMakePackagePath(const WCHAR* settingsPath, WCHAR* packagePath, DriverContext* context) {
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
  BOOL created = InstCreateWorkFolderForContext(context) != 0 ? TRUE : FALSE;
  if (!inst::AppendWhole(folder, MAX_PATH, u"\\") || !inst::AppendWhole(folder, MAX_PATH, kPackageRoot)) return 0;
  if (created) created = InstCreateFolder(folder);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  WCHAR stamp[kStampDigits + 2];
  wsprintfW(stamp, u"\\%04d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
            now.wSecond);
  if (inst::Length(stamp) != kStampDigits + 1 || !inst::AppendWhole(folder, MAX_PATH, stamp) ||
      !inst::AppendWhole(folder, MAX_PATH, base))
    return 0;
  if (created) created = InstCreateFolder(folder);
  WCHAR name[kNameChars + 2] = u"\\Q";
  InstFormatBase36(InstTimeStampSeconds(&now), name + 2);
  if (!inst::AppendWhole(name, kNameChars + 2, u"1.qsb") || !inst::CopyWhole(packagePath, MAX_PATH, folder) ||
      !inst::AppendWhole(packagePath, MAX_PATH, name)) {
    packagePath[0] = 0;
    return 0;
  }
  return created ? 1 : 0;
}

// --- Removal -------------------------------------------------------------------------------------------

DWORD InstRemoveFileFolder(const WCHAR* filePath, DriverContext* context) {
  return RemoveIfPackage(filePath, context, FALSE);
}

BOOL InstMakePackageListPath(const WCHAR* settingsPath, WCHAR* buffer, DWORD size) {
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

DWORD InstRemoveImportedPackage(const WCHAR* settingsPath, DriverContext* context) {
  WCHAR list[MAX_PATH];
  if (!InstMakePackageListPath(settingsPath, list, MAX_PATH) || GetFileAttributesW(list) == INVALID_FILE_ATTRIBUTES)
    return 1;
  WCHAR package[MAX_PATH] = {};
  GetPrivateProfileStringW(kListSection, kDefaultQstKey, u"", package, MAX_PATH, list);
  if (package[0] != 0) RemoveIfPackage(package, context, TRUE);
  DeleteFileW(list);
  return 1;
}
