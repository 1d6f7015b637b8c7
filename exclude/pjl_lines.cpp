// Line grammar and text buffer of the PJL option interface.
#include "pjl_lines.h"

#include <cstring>

#include "core/system_services.h"

namespace {

constexpr LONG kTextStep = 4096;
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

// --- PjlTextBuffer -----------------------------------------------------------------------------

PjlTextBuffer::~PjlTextBuffer() { CfgFreeIfSet(text_); }

bool PjlTextBuffer::Reserve(size_t count) {
  if (failed_) return false;
  const size_t needed = size_t(length_) + count + 1;  // the NUL after the text
  if (text_ != nullptr && needed <= size_t(capacity_)) return true;
  size_t grown = capacity_ == 0 ? kTextStep : size_t(capacity_);
  while (grown < needed) grown += kTextStep;
  if (grown > 0x7FFFFFFF) {
    failed_ = true;
    return false;
  }
  char* next = static_cast<char*>(CfgAllocZeroed(grown));
  if (next == nullptr) {
    failed_ = true;
    return false;
  }
  if (text_ != nullptr) std::memcpy(next, text_, size_t(length_) + 1);
  CfgFreeIfSet(text_);
  text_ = next;
  capacity_ = LONG(grown);
  return true;
}

bool PjlTextBuffer::Append(const char* text, size_t count) {
  if (!Reserve(count)) return false;
  std::memcpy(text_ + length_, text, count);
  length_ += LONG(count);
  text_[length_] = 0;
  return true;
}

bool PjlTextBuffer::Append(const char* text) { return Append(text, std::strlen(text)); }

void PjlTextBuffer::Truncate(LONG length) {
  if (text_ == nullptr || length < 0 || length >= length_) return;
  length_ = length;
  text_[length_] = 0;
}

bool ApiEmitPjlSetLine(PjlTextBuffer& buffer, const char* name, const char* value) {
  const LONG start = buffer.length();
  if (buffer.Append("@PJL SET ") && buffer.Append(name) && buffer.Append(" = ") && buffer.Append(value) &&
      buffer.Append(" \r\n"))
    return true;
  buffer.Truncate(start);
  return false;
}
