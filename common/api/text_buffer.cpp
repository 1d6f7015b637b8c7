// The growable answer text.
#include "api/text_buffer.h"

#include <cstring>

#include "core/system_services.h"

namespace {

constexpr LONG kTextStep = 4096;

}  // namespace

PjlTextBuffer::~PjlTextBuffer() { CfgFreeIfSet(text_); }

bool PjlTextBuffer::Reserve(size_t count) {
  // A failure sticks: later appends are refused too, so a caller can write many pieces and check
  // failed() once at the end.
  if (failed_) return false;
  const size_t needed = size_t(length_) + count + 1;  // the NUL after the text
  if (text_ != nullptr && needed <= size_t(capacity_)) return true;
  // With 4,000 bytes held and 200 to add, needed is 4,201 and grown goes from 4,096 to 8,192.
  size_t grown = capacity_ == 0 ? kTextStep : size_t(capacity_);
  while (grown < needed) grown += kTextStep;
  // Capacity and length are kept as LONG, so a larger block could not be counted.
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

// Copies NULs as counted text, which is how Append("", 1) ends a list; `text` must not point into
// this buffer, since growing frees the old block before the copy.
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
