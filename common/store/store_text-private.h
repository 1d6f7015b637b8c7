// Small wide-text helpers shared by the files of the settings-file store. Every copy and append
// either fits whole or changes nothing, so a path is never cut into another path.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>

#include "text/wide_text.h"

namespace sto {

using wide::FoldAscii;
using wide::Length;

inline bool StartsWithNoCase(const WCHAR* text, std::u16string_view prefix) {
  if (text == nullptr) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] == 0 || FoldAscii(text[i]) != FoldAscii(prefix[i])) return false;
  }
  return true;
}

// ASCII letters without case: the names compared here (path prefixes, extensions, drive letters)
// are ASCII. A null is equal to nothing, not even another null.
inline bool EqualNoCase(const WCHAR* a, const WCHAR* b) {
  return a != nullptr && b != nullptr && wide::SameNoCase(a, b);
}

// Copies `from` (null: empty) into `to` when it fits whole; otherwise `to` is left empty.
inline bool CopyWhole(WCHAR* to, DWORD size, const WCHAR* from) {
  if (to == nullptr || size == 0) return false;
  const DWORD n = Length(from);
  if (n >= size) {
    to[0] = 0;
    return false;
  }
  for (DWORD i = 0; i < n; ++i) to[i] = from[i];
  to[n] = 0;
  return true;
}

// Copies at most size - 1 characters of `from` and terminates; for names that may be cut.
inline DWORD CopyCut(WCHAR* to, DWORD size, const WCHAR* from) {
  if (to == nullptr || size == 0) return 0;
  DWORD n = 0;
  if (from != nullptr) {
    while (n + 1 < size && from[n] != 0) to[n] = from[n], ++n;
  }
  to[n] = 0;
  return n;
}

// Appends the texts (nulls are skipped) to `to` when all fit; otherwise `to` is unchanged.
inline bool AppendWhole(WCHAR* to, DWORD size, std::initializer_list<const WCHAR*> parts) {
  if (to == nullptr || size == 0) return false;
  DWORD at = Length(to);
  DWORD total = at;
  for (const WCHAR* part : parts) total += Length(part);
  if (total >= size) return false;
  for (const WCHAR* part : parts) {
    for (DWORD i = 0; part != nullptr && part[i] != 0; ++i) to[at++] = part[i];
  }
  to[at] = 0;
  return true;
}

// Formats into `buffer` (`size` characters) when the whole text fits: 1, else 0 with `buffer`
// empty, so a cut name can never address another section or key.
template <typename... Args>
inline DWORD FormatWhole(WCHAR* buffer, DWORD size, const WCHAR* format, Args... args) {
  if (buffer == nullptr || size == 0) return 0;
  if (FAILED(StringCchPrintfW(buffer, size, format, args...))) {
    buffer[0] = 0;
    return 0;
  }
  return 1;
}

// The position of the last `c` in `text`, or -1.
inline LONG FindLast(const WCHAR* text, WCHAR c) {
  LONG found = -1;
  for (LONG i = 0; text != nullptr && text[i] != 0; ++i) {
    if (text[i] == c) found = i;
  }
  return found;
}

// The position of the first CR or LF in `text`, or -1: a value holding one would end its INI line
// there and start a key of its own.
inline LONG FindLineBreak(const WCHAR* text) {
  for (LONG i = 0; text != nullptr && text[i] != 0; ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') return i;
  }
  return -1;
}

}  // namespace sto
