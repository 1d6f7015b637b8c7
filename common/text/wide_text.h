// Wide-text basics every folder needs: length, bounded length, and equality with and without ASCII
// case. One home, so that a null text, a missing terminator and a case rule mean the same thing
// wherever a name is measured or compared. Header-only and free of any folder's headers, so that
// every room may include it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <type_traits>

namespace wide {

// Characters before the terminator; a null text has none.
constexpr size_t Length(const WCHAR* text) {
  size_t n = 0;
  while (text != nullptr && text[n] != 0) ++n;
  return n;
}

// Characters before the terminator, at most `bound`: reads no element at or past `bound`, so an
// unterminated buffer of `bound` characters is safe. A null text has none.
constexpr size_t BoundedLength(const WCHAR* text, size_t bound) {
  size_t n = 0;
  while (text != nullptr && n < bound && text[n] != 0) ++n;
  return n;
}

// ASCII letters to upper case; every other character is left alone, since folding other
// characters could make two different names equal.
constexpr WCHAR FoldAscii(WCHAR c) { return (c >= u'a' && c <= u'z') ? WCHAR(c - u'a' + u'A') : c; }

// The same characters, case included. Two nulls are the same; a null and a text are not (an empty
// text included).
constexpr bool Same(const WCHAR* a, const WCHAR* b) {
  if (a == nullptr || b == nullptr) return a == b;
  // Two distinct literals' addresses may not be compared while compiling; the walk below answers.
  if (!std::is_constant_evaluated() && a == b) return true;
  for (;; ++a, ++b) {
    if (*a != *b) return false;
    if (*a == 0) return true;
  }
}

// The same characters with ASCII letters compared without case; nulls as in Same.
constexpr bool SameNoCase(const WCHAR* a, const WCHAR* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (!std::is_constant_evaluated() && a == b) return true;
  for (;; ++a, ++b) {
    if (FoldAscii(*a) != FoldAscii(*b)) return false;
    if (*a == 0) return true;
  }
}

}  // namespace wide
