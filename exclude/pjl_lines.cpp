// Line grammar and text buffer of the PJL option interface.
#include "pjl_lines.h"

#include <cstring>

#include "core/system_services.h"

namespace {

constexpr DWORD kMaxToken = kPjlTokenBuffer - 1;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsToken(char c) { return c == 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const char* SkipBlanks(const char* at) {
  while (IsBlank(*at)) ++at;
  return at;
}

// Copies the token at `at` into `out` (may be null); null when it is longer than the buffer holds.
const char* ReadToken(const char* at, char* out) {
  const char* start = at;
  while (!EndsToken(*at)) ++at;
  const size_t length = size_t(at - start);
  if (length > kMaxToken) return nullptr;
  if (out != nullptr) {
    std::memcpy(out, start, length);
    out[length] = 0;
  }
  return at;
}

}  // namespace

LONG ApiParsePjlSetLine(const char* text, char* name, char* value) {
  if (name != nullptr) name[0] = 0;
  if (value != nullptr) value[0] = 0;
  if (text == nullptr) return 0;
  const char* at = SkipBlanks(text);
  if (*at == 0) return 0;
  if (std::strncmp(at, "@PJL", 4) != 0) return -1;
  at = SkipBlanks(at + 4);
  if (std::strncmp(at, "SET", 3) != 0) return -1;
  at = SkipBlanks(at + 3);
  at = ReadToken(at, name);
  if (at == nullptr) return -1;
  at = SkipBlanks(at);
  if (*at != '=') return -1;
  at = SkipBlanks(at + 1);
  at = ReadToken(at, value);
  if (at == nullptr) return -1;
  at = SkipBlanks(at);
  if (at[0] != '\r' || at[1] != '\n') return -1;
  at += 2;
  const ptrdiff_t consumed = at - text;
  // A line is short; a text so long that its count does not fit is refused rather than wrapped.
  return consumed <= 0x7FFFFFFF ? LONG(consumed) : -1;
}

BOOL ApiFindPjlSetValue(const char* text, const char* name, char* value) {
  if (value != nullptr) value[0] = 0;
  if (text == nullptr || name == nullptr) return FALSE;
  char lineName[kPjlTokenBuffer];
  char lineValue[kPjlTokenBuffer];
  for (const char* at = text;;) {
    const LONG consumed = ApiParsePjlSetLine(at, lineName, lineValue);
    if (consumed <= 0) break;
    if (std::strcmp(lineName, name) == 0) {
      if (value != nullptr) std::memcpy(value, lineValue, std::strlen(lineValue) + 1);
      return TRUE;
    }
    at += consumed;
  }
  if (value != nullptr) value[0] = 0;
  return FALSE;
}

bool ApiEmitPjlSetLine(PjlTextBuffer& buffer, const char* name, const char* value) {
  const LONG start = buffer.length();
  if (buffer.Append("@PJL SET ") && buffer.Append(name) && buffer.Append(" = ") && buffer.Append(value) &&
      buffer.Append(" \r\n"))
    return true;
  buffer.Truncate(start);
  return false;
}
