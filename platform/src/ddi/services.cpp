// Engine helpers: local time, the machine's code pages and conversion to them, MulDiv.
#include <iconv.h>

#include <cstring>
#include <string>

#include "core.h"
#include "winplat/ddi.h"
#include "winplat/ddi_services.h"

namespace {

// The code pages this stand-in converts; others are served as 1252.
USHORT AnsiCodePage() {
  const long acp = wp::MachineSettingInt("acp", 1252);
  return acp == 932 ? 932 : 1252;
}

// One UTF-16 code unit in the given code page: 1 or 2 bytes, or 0 when it has no mapping.
size_t ConvertUnit(iconv_t cd, char16_t ch, char out[2]) {
  char in[2];
  std::memcpy(in, &ch, 2);
  char* ip = in;
  size_t il = 2;
  char buf[8];
  char* op = buf;
  size_t ol = sizeof(buf);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) return 0;
  const size_t n = sizeof(buf) - ol;
  if (n == 0 || n > 2) return 0;
  std::memcpy(out, buf, n);
  return n;
}

}  // namespace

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

WINPLAT_API VOID WINAPI EngGetCurrentCodePage(PUSHORT OemCodePage, PUSHORT AnsiCodePage_) {
  const USHORT acp = AnsiCodePage();
  if (AnsiCodePage_) *AnsiCodePage_ = acp;
  if (OemCodePage) *OemCodePage = acp == 932 ? 932 : 437;
}

WINPLAT_API VOID WINAPI EngUnicodeToMultiByteN(LPSTR MultiByteString, ULONG MaxBytesInMultiByteString,
                                              PULONG BytesInMultiByteString, PWSTR UnicodeString,
                                              ULONG BytesInUnicodeString) {
  if (BytesInMultiByteString) *BytesInMultiByteString = 0;
  if (!MultiByteString || !UnicodeString) return;
  iconv_t cd = iconv_open(AnsiCodePage() == 932 ? "CP932" : "CP1252", "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  ULONG written = 0;
  const ULONG units = BytesInUnicodeString / 2;
  for (ULONG i = 0; i < units; ++i) {
    char bytes[2];
    size_t n = ConvertUnit(cd, UnicodeString[i], bytes);
    if (n == 0) {
      bytes[0] = '?';  // the code page's default character
      n = 1;
    }
    if (written + n > MaxBytesInMultiByteString) break;  // a double-byte character is never split
    std::memcpy(MultiByteString + written, bytes, n);
    written += static_cast<ULONG>(n);
  }
  iconv_close(cd);
  if (BytesInMultiByteString) *BytesInMultiByteString = written;
}

WINPLAT_API VOID WINAPI EngMultiByteToUnicodeN(LPWSTR UnicodeString, ULONG MaxBytesInUnicodeString,
                                              PULONG BytesInUnicodeString, PCHAR MultiByteString,
                                              ULONG BytesInMultiByteString) {
  if (BytesInUnicodeString) *BytesInUnicodeString = 0;
  if (!UnicodeString || !MultiByteString) return;
  iconv_t cd = iconv_open("UTF-16LE", AnsiCodePage() == 932 ? "CP932" : "CP1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  ULONG written = 0;
  ULONG i = 0;
  while (i < BytesInMultiByteString && written + 2 <= MaxBytesInUnicodeString) {
    const unsigned char b = static_cast<unsigned char>(MultiByteString[i]);
    const bool lead = AnsiCodePage() == 932 && ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC));
    const size_t take = lead && i + 1 < BytesInMultiByteString ? 2 : 1;
    char in[2] = {MultiByteString[i], take == 2 ? MultiByteString[i + 1] : '\0'};
    char* ip = in;
    size_t il = take;
    char16_t out[2];
    char* op = reinterpret_cast<char*>(out);
    size_t ol = sizeof(out);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char16_t ch = u'?';
    if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && ol == 2) ch = out[0];
    std::memcpy(reinterpret_cast<char*>(UnicodeString) + written, &ch, 2);
    written += 2;
    i += static_cast<ULONG>(take);
  }
  iconv_close(cd);
  if (BytesInUnicodeString) *BytesInUnicodeString = written;
}

WINPLAT_API INT WINAPI MulDiv(INT nNumber, INT nNumerator, INT nDenominator) {
  if (nDenominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
  const bool negative = (product < 0) != (nDenominator < 0);
  const uint64_t p = product < 0 ? static_cast<uint64_t>(-(product + 1)) + 1 : static_cast<uint64_t>(product);
  const uint64_t d = nDenominator < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(nDenominator))
                                      : static_cast<uint64_t>(nDenominator);
  const uint64_t q = (p + d / 2) / d;  // half away from zero
  if (negative) {
    if (q > 0x80000000ull) return -1;
    return static_cast<INT>(-static_cast<int64_t>(q));
  }
  if (q > 0x7FFFFFFFull) return -1;
  return static_cast<INT>(q);
}
