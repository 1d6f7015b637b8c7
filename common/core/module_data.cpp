// The range texts of the chapter list's entries, as the chapter data operations write and read
// them.
#include "core/module_data.h"

#include <cstdio>

DWORD CfgFormatChapterRange(WCHAR* buffer, DWORD capacity, LONG first, LONG last) {
  if (buffer == nullptr || capacity == 0) return 0;
  // Formatted in a scratch big enough for any two 32-bit numbers, then cut to the slot, so a
  // range of large numbers cannot run past a 16-character slot.
  char text[32];
  const int n = (last != 0 && last != first) ? std::snprintf(text, sizeof(text), "%ld-%ld", long(first), long(last))
                                             : std::snprintf(text, sizeof(text), "%ld", long(first));
  DWORD length = n > 0 ? DWORD(n) : 0;
  if (length > capacity - 1) length = capacity - 1;
  for (DWORD i = 0; i < length; ++i) buffer[i] = WCHAR(text[i]);
  buffer[length] = 0;
  return length;
}

LONG CfgParseChapterRangeEnd(const WCHAR* text, DWORD capacity) {
  if (text == nullptr) return 0;
  DWORD start = 0;
  for (DWORD i = 0; i < capacity && text[i] != 0; ++i) {
    if (text[i] == u'-') start = i + 1;
  }
  LONG value = 0;
  for (DWORD i = start; i < capacity && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    if (value > (0x7FFFFFFF - 9) / 10) break;  // a longer number than a page count is cut, not wrapped
    value = value * 10 + LONG(text[i] - u'0');
  }
  return value;
}
