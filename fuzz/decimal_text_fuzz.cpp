// A number typed into an edit is any text the user can type or paste. Parsing it must read only up
// to its end, never overflow (UBSan reports signed overflow) and stay within the 32-bit range,
// whatever the divisor.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <windows.h>

#include "sheets/kinds_edits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the divisor and the separator; the rest, two bytes a character, is the
  // text, allocated to its exact length so that a read past its end faults.
  static constexpr LONG kDivisors[] = {0, 1, 10, 100, 1000};
  const LONG divisor = kDivisors[data[0] % 5];
  const WCHAR separator = (data[0] / 5) % 2 == 0 ? u'.' : u',';
  std::vector<WCHAR> text((size - 1) / 2 + 1, 0);
  for (size_t i = 0; i + 1 < text.size(); ++i) std::memcpy(&text[i], data + 1 + 2 * i, 2);
  const LONG value = ShtParseDecimalTextWith(text.data(), divisor, separator);
  // Without a digit the value is 0.
  bool digit = false;
  for (WCHAR c : text) digit = digit || (c >= u'0' && c <= u'9');
  if (!digit && value != 0) abort();
  return 0;
}
