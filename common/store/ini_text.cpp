// INI files as text in memory: reading a whole file, finding a section and its keys, and building
// a section as lines to write in one call.
#include "store/ini_text.h"

#include <cstring>

#include "core/system_services.h"
#include "store/ini_access.h"
#include "store/store_text-private.h"

namespace {

// Section names are at most 260 characters; their ANSI form takes at most two bytes each.
constexpr DWORD kSectionChars = 261;
constexpr int kAnsiNameBytes = 522;
// Bytes of a value read through a buffer on the stack.
constexpr DWORD kStackValueBytes = 256;

char FoldAnsi(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The ANSI form of a name into `out` (kAnsiNameBytes + 1 bytes); false when it does not fit whole,
// since a cut name would match a different, shorter one.
bool NameToAnsi(const WCHAR* name, char* out) {
  std::memset(out, 0, kAnsiNameBytes + 1);
  if (name == nullptr) return false;
  const int chars = lstrlenW(name);
  if (chars == 0) return true;
  // One conversion: a name that does not fit fails it as a whole, and is not an error of the
  // caller's (the thread's last error stays as it was).
  const DWORD lastError = GetLastError();
  if (WideCharToMultiByte(CP_ACP, 0, name, chars, out, kAnsiNameBytes, nullptr, nullptr) > 0) return true;
  if (GetLastError() == ERROR_INSUFFICIENT_BUFFER) SetLastError(lastError);
  std::memset(out, 0, kAnsiNameBytes + 1);
  return false;
}

// Zeroes `buffer` and copies at most size - 1 characters of the default; answers their number.
DWORD CopyDefault(WCHAR* buffer, DWORD size, const WCHAR* defaultValue) {
  std::memset(buffer, 0, size * sizeof(WCHAR));
  return sto::CopyCut(buffer, size, defaultValue);
}

// The line that holds `key` in the section, searched from `start` to the section end and then from
// the section start back to `start`; the position after its '=', or null.
const char* FindKeyLine(const char* key, const char* sectionText, const char* start) {
  const char* line = start;
  bool wrapped = false;
  for (;;) {
    if (*line == 0 || *line == '[') {
      if (wrapped) return nullptr;
      wrapped = true;
      line = sectionText;
      continue;
    }
    if (wrapped && line == start) return nullptr;
    const char* at = line;
    if (StoMatchKeyPrefix(key, &at)) return at;
    line = StoNextTextLine(line);
  }
}

}  // namespace

char* StoReadWholeFile(const WCHAR* path) {
  if (path == nullptr) return nullptr;
  // A missing file is created: a settings file that was never written reads as an empty one.
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  char* text = nullptr;
  LARGE_INTEGER size{};
  // The size plus the terminator must stay a positive 32-bit count for the read.
  if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < 0x7FFFFFFF) {
    const DWORD bytes = DWORD(size.QuadPart);
    text = static_cast<char*>(CfgAllocZeroed(SIZE_T(bytes) + 1));
    if (text != nullptr && StoReadFileBytes(file, text, bytes) != LONG(bytes)) {
      CfgFreeIfSet(text);
      text = nullptr;
    }
  }
  CloseHandle(file);
  return text;
}

char* StoReadIniFileText(const WCHAR* path, DWORD /*flags*/) {
  if (path == nullptr || path[0] == 0 || path[1] != u':') return nullptr;
  return StoReadWholeFile(path);
}

DWORD StoFreeIniFileText(char* text) {
  CfgFreeIfSet(text);
  return 1;
}

const char* StoNextTextLine(const char* position) {
  if (position == nullptr) return nullptr;
  while (*position != 0 && !IsLineEnd(*position)) ++position;
  if (*position == '\r') {
    ++position;
    if (*position == '\n') ++position;
  } else if (*position == '\n') {
    ++position;
  }
  return position;
}

BOOL StoMatchSectionHeader(const char* name, const char** position) {
  if (name == nullptr || position == nullptr || *position == nullptr) return FALSE;
  const char* at = *position;
  for (; *name != 0; ++name, ++at) {
    // The text's terminator never equals a name character, so the walk stops at the text's end.
    if (FoldAnsi(*at) != FoldAnsi(*name)) return FALSE;
  }
  if (*at != ']') return FALSE;
  *position = at + 1;
  return TRUE;
}

const char* StoFindIniSectionText(const WCHAR* section, const char* text) {
  if (section == nullptr || text == nullptr) return nullptr;
  WCHAR normalized[kSectionChars] = {};
  if (!sto::CopyWhole(normalized, kSectionChars, section)) return nullptr;
  StoNormalizeSectionName(normalized);
  char name[kAnsiNameBytes + 1];
  if (!NameToAnsi(normalized, name)) return nullptr;
  for (const char* line = text; *line != 0; line = StoNextTextLine(line)) {
    const char* at = line + 1;
    if (*line == '[' && StoMatchSectionHeader(name, &at)) return StoNextTextLine(at);
  }
  return nullptr;
}

BOOL StoMatchKeyPrefix(const char* key, const char** position) {
  if (key == nullptr || position == nullptr || *position == nullptr) return FALSE;
  const char* at = *position;
  for (; *key != 0; ++key, ++at) {
    if (FoldAnsi(*at) != FoldAnsi(*key)) return FALSE;
  }
  if (*at != '=') return FALSE;
  *position = at + 1;
  return TRUE;
}

DWORD StoCopyIniValue(char* buffer, const char* position, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  DWORD n = 0;
  if (position != nullptr) {
    while (n + 1 < size && position[n] != 0 && !IsLineEnd(position[n])) {
      buffer[n] = position[n];
      ++n;
    }
  }
  buffer[n] = 0;
  return n;
}

DWORD StoReadIniTextValue(const WCHAR* key, const WCHAR* defaultValue, WCHAR* buffer, DWORD size,
                          const char* sectionText, DWORD* offset) {
  if (buffer == nullptr || size == 0) return 0;
  if (sectionText == nullptr || offset == nullptr) {
    if (offset != nullptr) *offset = 0;
    return CopyDefault(buffer, size, defaultValue);
  }
  char name[kAnsiNameBytes + 1];
  // Each character of the value takes at most two ANSI bytes. Numbers and short texts, most of
  // the keys of a section, are read through the stack.
  const DWORD valueBytes = size * 2 + 1;
  char stackValue[kStackValueBytes];
  char* value = valueBytes <= kStackValueBytes ? stackValue : static_cast<char*>(CfgAllocZeroed(valueBytes));
  auto release = [&] {
    if (value != stackValue) CfgFreeIfSet(value);
  };
  const char* found = nullptr;
  if (value != nullptr && NameToAnsi(key, name) && name[0] != 0)
    found = FindKeyLine(name, sectionText, sectionText + *offset);
  if (found == nullptr) {
    release();
    *offset = 0;
    return CopyDefault(buffer, size, defaultValue);
  }
  std::memset(value, 0, valueBytes);
  StoCopyIniValue(value, found, valueBytes);
  *offset = DWORD(StoNextTextLine(found) - sectionText);
  std::memset(buffer, 0, size * sizeof(WCHAR));
  CfgAnsiToWide(buffer, value, LONG(size));
  release();
  return sto::Length(buffer);
}

INT StoReadIniTextInt(const WCHAR* key, INT defaultValue, const char* sectionText, DWORD* offset) {
  WCHAR text[11];
  if (StoReadIniTextValue(key, u"", text, 11, sectionText, offset) == 0) return defaultValue;
  const WCHAR* at = text;
  const bool negative = *at == u'-';
  if (*at == u'-' || *at == u'+') ++at;
  // Unsigned arithmetic: ten digits may exceed the signed range, and wrap as the stored number did.
  DWORD number = 0;
  for (; *at >= u'0' && *at <= u'9'; ++at) number = number * 10 + DWORD(*at - u'0');
  return INT(negative ? 0u - number : number);
}

DWORD StoAppendIniTextLine(DWORD* offset, const WCHAR* key, const WCHAR* value, char* lineBuffer,
                           DWORD capacity) {
  if (offset == nullptr || key == nullptr || value == nullptr || lineBuffer == nullptr) return 0;
  if (key[0] == 0) return 1;
  // A line break would end the line early and inject the rest as keys of their own.
  if (sto::FindLineBreak(key) >= 0 || sto::FindLineBreak(value) >= 0) return 0;
  const int keyChars = lstrlenW(key), valueChars = lstrlenW(value);
  const int keyBytes = WideCharToMultiByte(CP_ACP, 0, key, keyChars, nullptr, 0, nullptr, nullptr);
  const int valueBytes =
      valueChars == 0 ? 0 : WideCharToMultiByte(CP_ACP, 0, value, valueChars, nullptr, 0, nullptr, nullptr);
  if (keyBytes <= 0 || valueBytes < 0 || (valueChars > 0 && valueBytes == 0)) return 0;
  // The line, its CR LF and a terminator that keeps the buffer a string.
  const DWORD line = DWORD(keyBytes) + 1 + DWORD(valueBytes) + 2;
  if (*offset >= capacity || line >= capacity - *offset) return 0;
  char* at = lineBuffer + *offset;
  WideCharToMultiByte(CP_ACP, 0, key, keyChars, at, keyBytes, nullptr, nullptr);
  at += keyBytes;
  *at++ = '=';
  if (valueBytes > 0) WideCharToMultiByte(CP_ACP, 0, value, valueChars, at, valueBytes, nullptr, nullptr);
  at += valueBytes;
  *at++ = '\r';
  *at++ = '\n';
  *at = 0;
  *offset += line;
  return 1;
}

DWORD StoSetIniTextLine(DWORD* offset, const WCHAR* key, const WCHAR* value, char* lineBuffer, DWORD capacity) {
  if (offset == nullptr || key == nullptr || value == nullptr || lineBuffer == nullptr || *offset >= capacity) return 0;
  if (key[0] == 0) return 1;
  char narrow[256];
  const int keyBytes = WideCharToMultiByte(CP_ACP, 0, key, lstrlenW(key), narrow, int(sizeof(narrow)), nullptr, nullptr);
  if (keyBytes <= 0) return 0;
  // A save sets several hundred keys, each looking through every line set before it: lines are
  // walked with memchr rather than byte by byte. The lines hold no NUL (they are made of strings),
  // so the first CR or LF ends a line, as for StoNextTextLine.
  const char* const used = lineBuffer + *offset;
  DWORD at = 0;
  while (at < *offset) {
    const char* line = lineBuffer + at;
    const char* end = static_cast<const char*>(std::memchr(line, '\n', size_t(used - line)));
    if (end == nullptr) end = used;
    if (const void* cr = std::memchr(line, '\r', size_t(end - line))) end = static_cast<const char*>(cr);
    const char* after = end;
    if (after < used && *after == '\r') ++after;
    if (after < used && *after == '\n') ++after;
    const DWORD next = DWORD(after - lineBuffer);
    bool same = DWORD(end - line) > DWORD(keyBytes) && line[keyBytes] == '=';
    for (int i = 0; same && i < keyBytes; ++i) same = FoldAnsi(line[i]) == FoldAnsi(narrow[i]);
    if (same) {
      std::memmove(lineBuffer + at, lineBuffer + next, *offset - next);
      *offset -= next - at;
      lineBuffer[*offset] = 0;
      break;
    }
    at = next;
  }
  return StoAppendIniTextLine(offset, key, value, lineBuffer, capacity);
}

DWORD StoSplitSectionLines(WCHAR* text, DWORD length) {
  if (text == nullptr) return 0;
  // Rewritten in place: the result is never longer than the text, so no copy (and no allocation
  // that could fail halfway through a save) is needed.
  DWORD out = 0;
  for (DWORD in = 0; in < length; ++in) {
    const WCHAR c = text[in];
    if (c == u'\r' || c == u'\n') {
      text[out++] = 0;
      if (in + 1 < length && (text[in + 1] == u'\r' || text[in + 1] == u'\n')) ++in;
    } else {
      text[out++] = c;
    }
  }
  return out;
}

DWORD StoWriteIniTextSection(const WCHAR* section, const char* lines, DWORD length, const WCHAR* file) {
  if (section == nullptr || lines == nullptr || file == nullptr || length > kStoSectionLineBufferBytes) return 0;
  WCHAR name[kSectionChars] = {};
  if (!sto::CopyWhole(name, kSectionChars, section)) return 0;
  StoNormalizeSectionName(name);
  // Two more characters for the NULs that end the last line and the list.
  auto* wide = static_cast<WCHAR*>(CfgAllocZeroed((kStoSectionWideChars + 2) * sizeof(WCHAR)));
  if (wide == nullptr) return 0;
  int chars = 0;
  if (length > 0) {
    chars = MultiByteToWideChar(CP_ACP, 0, lines, int(length), wide, int(kStoSectionWideChars));
    if (chars <= 0) {
      CfgFreeIfSet(wide);
      return 0;
    }
  }
  const DWORD used = StoSplitSectionLines(wide, DWORD(chars));
  wide[used] = 0;
  wide[used + 1] = 0;
  const BOOL written = WritePrivateProfileSectionW(name, wide, file);
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, file);
  CfgFreeIfSet(wide);
  return written ? 1 : 0;
}

WCHAR* StoNormalizeSectionName(WCHAR* name) {
  for (WCHAR* at = name; at != nullptr && *at != 0; ++at) {
    if (*at == u'[' || *at == u']') *at = u',';
  }
  return name;
}
