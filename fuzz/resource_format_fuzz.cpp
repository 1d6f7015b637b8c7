// A resource string comes from a language library that any program may have written. Whatever it
// holds, filling it must write inside the output, end it, and read no argument beyond those given
// (the numbers and the text are allocated to their exact size, so a read past them faults).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <windows.h>

#include "base/resource_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  // Three bytes choose the insert kind (0-3), the number count (0-9) and the output capacity;
  // the rest, two bytes a character, is the format.
  const DWORD kind = data[0] % 4;
  const DWORD count = data[1] % 10;
  const DWORD capacity = data[2] * 8u;
  std::vector<WCHAR> format((size - 3) / 2 + 1, 0);
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    WCHAR c = 0;
    std::memcpy(&c, data + 3 + 2 * i, 2);
    format[i] = c;
  }
  std::vector<LONG> numbers(count);
  for (DWORD i = 0; i < count; ++i) numbers[i] = LONG(0x9E3779B9u * (i + 1));  // both signs
  std::vector<WCHAR> text{u'i', u'n', 0};
  std::vector<WCHAR> out(capacity);
  const DWORD length = BaseFormatResourceString(format.data(), kind, text.data(), count ? numbers.data() : nullptr,
                                              count, capacity ? out.data() : nullptr, capacity);
  if (capacity == 0 ? length != 0 : length >= capacity || out[length] != 0) abort();
  return 0;
}
