/*
 * Copies a text out of a fixed-width record field, refusing one that does not fit instead of
 * cutting it.
 */
#include "status_records.h"

#include <cstring>

bool ApiReadRecordText(const char* field, size_t width, char* out, size_t outChars) {
  const void* nul = std::memchr(field, '\0', width);
  if (nul == nullptr || outChars == 0) return false;
  size_t length = static_cast<const char*>(nul) - field;
  if (length >= outChars) return false;
  std::memcpy(out, field, length + 1);
  return true;
}
