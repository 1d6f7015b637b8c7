// Checks of the paths, file names and texts that callers of the interface pass in (ANSI, system
// code page; a double-byte character is taken as a whole so that its trail byte is never taken
// for a separator).
#include <cstring>

#include "api/name_checks.h"
#include "api_services.h"
#include "core/system_services.h"
#include "store/display_texts.h"
#include "store/ini_access.h"

namespace {

constexpr DWORD kPathChars = MAX_PATH;

// Steps over one character; a lead byte takes its trail byte along (unless the text ends).
const char* Next(const char* at) {
  if (IsDBCSLeadByte(BYTE(*at)) && at[1] != 0) return at + 2;
  return at + 1;
}

bool EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return *a == 0 && *b == 0;
}

bool HasFolderPart(const char* path) { return ApiFindFileNameA(path) != path; }

bool HasQpoExtension(const char* path) {
  DWORD length = 0;
  const char* extension = ApiFindExtensionA(path, &length);
  return length == 3 && EqualNoCase(extension, "qpo");
}

// Creates the file only where none exists, and deletes only what it created.
bool ProbeCreate(const WCHAR* path, DWORD* error) {
  HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return *error == ERROR_FILE_EXISTS;  // it appeared meanwhile: it exists, and is left alone
  }
  CloseHandle(file);
  DeleteFileW(path);
  return true;
}

}  // namespace

const char* ApiFindFileNameA(const char* path) {
  if (path == nullptr) return nullptr;
  const char* name = path;
  for (const char* at = path; *at; at = Next(at)) {
    if (*at == '\\') name = at + 1;
  }
  return name;
}

const char* ApiFindExtensionA(const char* path, DWORD* length) {
  if (length) *length = 0;
  if (path == nullptr) return nullptr;
  const char* name = ApiFindFileNameA(path);
  if (name == path || *name == 0) {
    if (length) *length = 0;
    return path;
  }
  const char* dot = nullptr;
  for (const char* at = name; *at; at = Next(at)) {
    if (*at == '.') dot = at;
  }
  if (dot == nullptr) return path;
  if (length) *length = DWORD(std::strlen(dot + 1));
  return dot + 1;
}

BOOL ApiIsValidPathChars(const char* path) {
  if (path == nullptr) return FALSE;
  if (path[0] != 0 && path[1] == ':') path += 2;
  return ApiHasNoForbiddenChars(path, TRUE);
}

BOOL ApiIsValidOverlayPath(const char* path) {
  if (!ApiIsValidPathChars(path) || !HasFolderPart(path)) return FALSE;
  if (!ApiIsValidFileName(ApiFindFileNameA(path))) return FALSE;
  return HasQpoExtension(path) ? TRUE : FALSE;
}

BOOL ApiContainsChar(const char* text, char character) {
  if (text == nullptr) return FALSE;
  for (const char* at = text; *at; at = Next(at)) {
    if (IsDBCSLeadByte(BYTE(*at)) && at[1] != 0) continue;
    if (*at == character) return TRUE;
  }
  return FALSE;
}

BOOL ApiIsPlainDuplexType(DWORD duplexType) { return duplexType >= 1 && duplexType <= 3 ? TRUE : FALSE; }

BOOL ApiIsValidStampFile(DriverContext*, DWORD kind, const char* path) {
  if (path == nullptr) return FALSE;
  WCHAR wide[kPathChars + 1];
  CfgAnsiToWide(wide, path, kPathChars + 1);
  if (!StoIsFullPath(wide)) return FALSE;
  if (kind == 2) {
    HANDLE file = nullptr;
    if (!StoOpenBitmapFile(wide, &file)) return FALSE;
    CloseHandle(file);
    return TRUE;
  }
  if (kind == 3) return StoFileExists(wide) && HasQpoExtension(path) ? TRUE : FALSE;
  return FALSE;
}

BOOL ApiCheckFileCreatable(const char* path, char* fullPath) {
  if (path == nullptr || path[0] == 0) return FALSE;
  WCHAR wide[kPathChars + 1];
  CfgAnsiToWide(wide, path, kPathChars + 1);
  const DWORD attributes = GetFileAttributesW(wide);
  bool ok = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  if (!ok && attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = 0;
    ok = ProbeCreate(wide, &error);
    if (!ok && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) && HasFolderPart(path)) {
      // One missing folder level may be created for the probe; it is removed again only when this
      // call created it.
      WCHAR folder[kPathChars + 1];
      std::memcpy(folder, wide, sizeof(folder));
      DWORD cut = 0;
      for (DWORD i = 0; folder[i]; ++i) {
        if (folder[i] == u'\\') cut = i;
      }
      folder[cut] = 0;
      if (cut > 0 && CreateDirectoryW(folder, nullptr)) {
        ok = ProbeCreate(wide, &error);
        RemoveDirectoryW(folder);
      }
    }
  }
  if (ok && fullPath != nullptr) {
    WCHAR full[kPathChars + 1] = {};
    const DWORD n = GetFullPathNameW(wide, kPathChars + 1, full, nullptr);
    if (n == 0 || n > kPathChars) return FALSE;
    CfgWideToAnsi(fullPath, full, kPathChars - 1);
    fullPath[kPathChars - 1] = 0;
  }
  return ok ? TRUE : FALSE;
}
