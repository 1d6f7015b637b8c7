// File steps of the installation: deleting by pattern, clearing the read-only attribute, copying by
// the installation's rule and writing an INI key without changing the file's time.
#include "printer/path_text-private.h"
#include "printer/work_paths.h"
#include "store/ini_access.h"

namespace {

// Opens the INI for reading and writing; `disposition` OPEN_ALWAYS creates a missing file,
// OPEN_EXISTING does not.
HANDLE OpenIni(const WCHAR* file, DWORD disposition) {
  return CreateFileW(file, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

}  // namespace

DWORD PrnDeleteMatchingFiles(const WCHAR* pattern) {
  if (pattern == nullptr) return 0;
  // The entries are found in the pattern's folder.
  const DWORD folderLength = DWORD(inst::FileNamePart(pattern) - pattern);
  if (folderLength + 1 > MAX_PATH) return 0;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  DWORD reset = 0;
  do {
    const WCHAR* name = found.cFileName;
    if (inst::EqualNoCase(name, u".") || inst::EqualNoCase(name, u"..")) continue;
    WCHAR path[MAX_PATH] = {};
    for (DWORD i = 0; i < folderLength; ++i) path[i] = pattern[i];
    if (!inst::AppendWhole(path, MAX_PATH, name)) continue;
    if (SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL)) reset = 1;
    DeleteFileW(path);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return reset;
}

DWORD PrnClearReadOnly(const WCHAR* file) {
  const DWORD attributes = file != nullptr ? GetFileAttributesW(file) : INVALID_FILE_ATTRIBUTES;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(file, attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
  return 1;
}

DWORD PrnCopyFileByRule(const WCHAR* target, const WCHAR* source, DWORD kind) {
  if (!inst::HasDrive(target) || !inst::HasDrive(source)) return 0;
  if (inst::EqualNoCase(target, source)) return 1;
  if (!StoFileExists(source)) return 0;
  if (kind == 1) {
    // Kind 1 only fills a gap: whatever is there already stays.
    if (StoFileExists(target)) return 1;
  } else {
    if (StoCompareFileTimes(source, target, 0)) return 0;
    if (StoFileExists(target)) StoDeleteFile(target);
  }
  return StoCopyFileNormal(source, target, FALSE);
}

DWORD PrnWriteIniKeepFileTime(const WCHAR* section, const WCHAR* key, const WCHAR* value, const WCHAR* file,
                              DWORD mode) {
  if (file == nullptr) return 0;
  FILETIME written{};
  bool timeRead = false;
  // Mode 1 (the driver INI) writes only into a file that exists: a driver package without one does
  // not get an empty INI made for it.
  HANDLE ini = OpenIni(file, mode == 1 ? OPEN_EXISTING : OPEN_ALWAYS);
  if (ini != INVALID_HANDLE_VALUE) {
    timeRead = GetFileTime(ini, nullptr, nullptr, &written) != FALSE;
    CloseHandle(ini);
  }
  if (mode == 1 && !timeRead) return 0;
  const DWORD result = StoWriteIniString(section, key, value, file) ? 1 : 0;
  if (timeRead) {
    ini = OpenIni(file, OPEN_EXISTING);
    if (ini != INVALID_HANDLE_VALUE) {
      SetFileTime(ini, nullptr, nullptr, &written);
      CloseHandle(ini);
    }
  }
  return result;
}
