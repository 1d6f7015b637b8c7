// The growable text the PJL answers are built in, shared by the option table's lists and the
// option interface's lines.
#pragma once

#include <windows.h>

#include <cstddef>

// The growable text of one answer: starts at 4,096 zeroed bytes and grows in steps of 4,096; the
// text is always followed by a NUL that `length` does not count. A write that cannot get memory
// fails, leaves the text as it was and marks the buffer failed.
class PjlTextBuffer {
 public:
  PjlTextBuffer() = default;
  ~PjlTextBuffer();
  PjlTextBuffer(const PjlTextBuffer&) = delete;
  PjlTextBuffer& operator=(const PjlTextBuffer&) = delete;

  bool Append(const char* text, size_t count);
  bool Append(const char* text);
  // Drops the text from `length` on (a partly written line).
  void Truncate(LONG length);
  LONG length() const { return length_; }
  LONG capacity() const { return capacity_; }
  bool failed() const { return failed_; }
  // The text, NUL-terminated ("" before the first write).
  const char* text() const { return text_ != nullptr ? text_ : ""; }

 private:
  bool Reserve(size_t count);

  LONG capacity_ = 0;
  LONG length_ = 0;
  char* text_ = nullptr;
  bool failed_ = false;
};
