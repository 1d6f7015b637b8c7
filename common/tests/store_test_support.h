// Test support for the settings-file store.
#pragma once

#include <windows.h>

#include <string>

// A UTF-16 text as bytes, for messages and comparisons of ASCII texts (null: empty).
inline std::string StoTestNarrow(const WCHAR* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out += char(*text);
  return out;
}
