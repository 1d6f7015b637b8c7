// Bounded text steps of the installation's path code: every join is checked against its buffer.
#pragma once

#include <windows.h>

#include <cstring>

#include "text/wide_text.h"

namespace inst {

using wide::Length;

// `text` whole into `buffer` of `size` characters; false (buffer empty) when it does not fit.
inline bool CopyWhole(WCHAR* buffer, DWORD size, const WCHAR* text) {
  if (buffer == nullptr || size == 0) return false;
  const DWORD n = Length(text);
  if (n + 1 > size) {
    buffer[0] = 0;
    return false;
  }
  if (n != 0) std::memmove(buffer, text, n * sizeof(WCHAR));
  buffer[n] = 0;
  return true;
}

// Appends `text` whole; false (buffer unchanged) when it does not fit.
inline bool AppendWhole(WCHAR* buffer, DWORD size, const WCHAR* text) {
  const DWORD at = Length(buffer), n = Length(text);
  if (at + n + 1 > size) return false;
  std::memcpy(buffer + at, text, n * sizeof(WCHAR));
  buffer[at + n] = 0;
  return true;
}

inline WCHAR Fold(WCHAR c) { return (c >= u'a' && c <= u'z') ? WCHAR(c - u'a' + u'A') : c; }

inline bool EqualNoCase(const WCHAR* a, const WCHAR* b) {
  if (a == nullptr || b == nullptr) return false;
  DWORD i = 0;
  for (; a[i] != 0 && b[i] != 0; ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return a[i] == b[i];
}

// A name whose second character is a colon is a full path.
inline bool HasDrive(const WCHAR* name) { return name != nullptr && name[0] != 0 && name[1] == u':'; }

// The part after the last '\' or '/'.
inline const WCHAR* FileNamePart(const WCHAR* path) {
  const WCHAR* part = path;
  for (const WCHAR* at = path; at != nullptr && *at != 0; ++at)
    if (*at == u'\\' || *at == u'/') part = at + 1;
  return part;
}

// `path` is `folder` or lies below it (any case; a trailing '\' of the folder ignored).
inline bool IsAtOrBelow(const WCHAR* path, const WCHAR* folder) {
  DWORD length = Length(folder);
  while (length > 0 && folder[length - 1] == u'\\') --length;
  if (path == nullptr || length == 0) return false;
  for (DWORD i = 0; i < length; ++i)
    if (path[i] == 0 || Fold(path[i]) != Fold(folder[i])) return false;
  return path[length] == 0 || path[length] == u'\\';
}

// Calls `visit(path, found)` for each entry of `folder` but "." and "..", with the entry's full path;
// an entry whose path does not fit is skipped. False when the folder cannot be searched.
template <typename Visit>
bool ForEachEntry(const WCHAR* folder, Visit visit) {
  if (folder == nullptr) return false;
  WCHAR pattern[MAX_PATH];
  if (!CopyWhole(pattern, MAX_PATH, folder) || !AppendWhole(pattern, MAX_PATH, u"\\*.*")) return false;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    const WCHAR* name = found.cFileName;
    if (EqualNoCase(name, u".") || EqualNoCase(name, u"..")) continue;
    WCHAR path[MAX_PATH];
    if (!CopyWhole(path, MAX_PATH, folder) || !AppendWhole(path, MAX_PATH, u"\\") ||
        !AppendWhole(path, MAX_PATH, name))
      continue;
    visit(path, found);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return true;
}

}  // namespace inst
