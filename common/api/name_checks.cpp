#include "api/name_checks.h"

#include <cstring>

BOOL ApiIsAlphanumeric(const char* text) {
  if (text == nullptr) return FALSE;
  for (const char* at = text; *at != 0; ++at) {
    const char c = *at;
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return FALSE;
  }
  return TRUE;
}

BOOL ApiHasNoForbiddenChars(const char* text, BOOL allowBackslash) {
  if (text == nullptr) return FALSE;
  for (const char* at = text; *at != 0; ++at) {
    if (IsDBCSLeadByte(BYTE(*at))) {
      // A lead byte right before the end has no trail byte: refuse it rather than step past the NUL.
      if (at[1] == 0) return FALSE;
      ++at;
      continue;
    }
    if (std::strchr("/:;,*?\"<>|", *at) != nullptr) return FALSE;
    if (*at == '\\' && !allowBackslash) return FALSE;
  }
  return TRUE;
}

BOOL ApiIsValidFileName(const char* text) { return ApiHasNoForbiddenChars(text, FALSE); }
