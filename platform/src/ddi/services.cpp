// Engine helpers: local time, the machine's code pages and conversion to them, MulDiv.
#include <algorithm>
#include <cstring>
#include <string>

#include "codepage_private.h"
#include "core.h"
#include "winplat/ddi.h"
#include "winplat/ddi_services.h"

// Gives callers the local time, the current code pages, text conversion in both directions and a
// 32-bit multiply and divide, with no state kept between calls. Results go out through the
// caller's pointers, and these functions accept null for the optional ones. Both conversions work
// in the ANSI code page, measure their buffers in bytes rather than characters, and set the
// reported count to zero first, so that an early return still leaves it defined.
WINPLAT_API VOID WINAPI EngQueryLocalTime(PENG_TIME_FIELDS ptf) {
  if (!ptf) return;
  SYSTEMTIME st{};
  wp::WallTime(&st, false);
  ptf->usYear = st.wYear;
  ptf->usMonth = st.wMonth;
  ptf->usDay = st.wDay;
  ptf->usHour = st.wHour;
  ptf->usMinute = st.wMinute;
  ptf->usSecond = st.wSecond;
  ptf->usMilliseconds = st.wMilliseconds;
  ptf->usWeekday = st.wDayOfWeek;
}

WINPLAT_API VOID WINAPI EngGetCurrentCodePage(PUSHORT OemCodePage, PUSHORT AnsiCodePage) {
  if (AnsiCodePage) *AnsiCodePage = static_cast<USHORT>(wp::AnsiCodePage());
  if (OemCodePage) *OemCodePage = static_cast<USHORT>(wp::OemCodePage());
}

// Converts character by character so that a double-byte character that does not fit whole is
// left out rather than split; a character the code page lacks becomes '?'.
WINPLAT_API VOID WINAPI EngUnicodeToMultiByteN(LPSTR MultiByteString, ULONG MaxBytesInMultiByteString,
                                              PULONG BytesInMultiByteString, PWSTR UnicodeString,
                                              ULONG BytesInUnicodeString) {
  if (BytesInMultiByteString) *BytesInMultiByteString = 0;
  if (!MultiByteString || !UnicodeString) return;
  const UINT acp = wp::AnsiCodePage();
  ULONG written = 0;
  std::string bytes;
  // Halving the byte count drops an odd last byte: 5 bytes give 2 characters. Each UTF-16 unit is
  // encoded alone, so the two halves of a surrogate pair reach the encoder separately.
  for (ULONG i = 0; i < BytesInUnicodeString / 2; ++i) {
    bytes.clear();
    if (!wp::EncodeCodePage(acp, std::u16string_view(UnicodeString + i, 1), &bytes, nullptr) || bytes.empty()) {
      bytes.assign(1, '?');
    }
    // Stops at the first character that does not fit, even if a later, shorter one would. With 3
    // bytes of room, two double-byte characters store one and report 2. No terminator is added.
    if (written + bytes.size() > MaxBytesInMultiByteString) break;
    std::memcpy(MultiByteString + written, bytes.data(), bytes.size());
    written += static_cast<ULONG>(bytes.size());
  }
  if (BytesInMultiByteString) *BytesInMultiByteString = written;
}

WINPLAT_API VOID WINAPI EngMultiByteToUnicodeN(LPWSTR UnicodeString, ULONG MaxBytesInUnicodeString,
                                              PULONG BytesInUnicodeString, PCHAR MultiByteString,
                                              ULONG BytesInMultiByteString) {
  if (BytesInUnicodeString) *BytesInUnicodeString = 0;
  if (!UnicodeString || !MultiByteString) return;
  std::u16string text;
  // A failed decode leaves the output buffer untouched and the count at zero.
  if (!wp::DecodeCodePage(wp::AnsiCodePage(), std::string_view(MultiByteString, BytesInMultiByteString), &text)) {
    return;
  }
  // Only whole UTF-16 units are copied: room for 7 bytes takes 3 units and reports 6.
  const size_t units = std::min<size_t>(text.size(), MaxBytesInUnicodeString / 2);
  std::memcpy(UnicodeString, text.data(), units * 2);
  if (BytesInUnicodeString) *BytesInUnicodeString = static_cast<ULONG>(units * 2);
}

WINPLAT_API INT WINAPI MulDiv(INT nNumber, INT nNumerator, INT nDenominator) {
  if (nDenominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
  const bool negative = (product < 0) != (nDenominator < 0);
  // Adding 1 before negating keeps the negation within int64_t for any negative product.
  const uint64_t p = product < 0 ? static_cast<uint64_t>(-(product + 1)) + 1 : static_cast<uint64_t>(product);
  const uint64_t d = nDenominator < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(nDenominator))
                                      : static_cast<uint64_t>(nDenominator);
  // Adding half the divisor to the magnitude rounds it: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5
  // gives -3.
  const uint64_t q = (p + d / 2) / d;  // half away from zero
  if (negative) {
    // The negative side reaches one further than the positive, since -0x80000000 still fits an
    // INT.
    if (q > 0x80000000ull) return -1;
    return static_cast<INT>(-static_cast<int64_t>(q));
  }
  if (q > 0x7FFFFFFFull) return -1;
  return static_cast<INT>(q);
}
