// "@PJL SET" texts come from other programs: whatever bytes they hold, reading them line by line
// and looking values up must stay inside the text and inside the 272-byte token buffers, and a line
// read must consume at least one byte and never run past the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pjl_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
  const size_t length = std::strlen(text.c_str());
  char name[kPjlTokenBuffer];
  char value[kPjlTokenBuffer];
  char firstName[kPjlTokenBuffer] = {};
  size_t at = 0;
  for (int lines = 0;; ++lines) {
    const LONG consumed = ApiParsePjlSetLine(text.c_str() + at, name, value);
    if (consumed <= 0) break;
    if (size_t(consumed) > length - at) abort();
    if (std::strlen(name) >= kPjlTokenBuffer || std::strlen(value) >= kPjlTokenBuffer) abort();
    if (lines == 0) std::memcpy(firstName, name, std::strlen(name) + 1);
    at += size_t(consumed);
  }
  char found[kPjlTokenBuffer];
  if (firstName[0] != 0 && !ApiFindPjlSetValue(text.c_str(), firstName, found)) abort();
  ApiFindPjlSetValue(text.c_str(), "TRAY", found);
  if (std::strlen(found) >= kPjlTokenBuffer) abort();
  // A line written from a name and value that were read reads back whole.
  if (firstName[0] != 0 && found[0] != 0) {
    PjlTextBuffer out;
    if (!ApiEmitPjlSetLine(out, firstName, found) || ApiParsePjlSetLine(out.text(), name, value) != out.length())
      abort();
  }
  return 0;
}
