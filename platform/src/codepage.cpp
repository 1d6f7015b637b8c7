// Code pages: the machine's ANSI/OEM pages, conversions to and from UTF-16, lead bytes and
// character-set translation. 1252 and UTF-8 are converted here; every other page goes through
// the host's iconv ("CP932" ...), one character at a time where the caller must learn which
// characters fell back to the default.
#include "codepage_private.h"

#include <iconv.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include "core.h"
#include "winplat/codepage_host.h"
#include <windows.h>

namespace {

// 0x80-0x9F of 1252; the five holes map to the C1 control of the same value, so every byte
// survives a round trip.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct LeadRange {
  UINT codePage;
  BYTE first, last;
};
constexpr LeadRange kLeadRanges[] = {
    {932, 0x81, 0x9F},  {932, 0xE0, 0xFC},  {936, 0x81, 0xFE},  {949, 0x81, 0xFE},
    {950, 0x81, 0xFE},  {1361, 0x84, 0xD3}, {1361, 0xD8, 0xDE}, {1361, 0xE0, 0xF9},
};

bool IsDoubleBytePage(UINT cp) {
  for (const auto& r : kLeadRanges)
    if (r.codePage == cp) return true;
  return false;
}

bool IsLead(UINT cp, BYTE b) {
  for (const auto& r : kLeadRanges)
    if (r.codePage == cp && b >= r.first && b <= r.last) return true;
  return false;
}

// ANSI page -> OEM page of the same Windows locale family.
struct OemPair {
  UINT ansi, oem;
};
constexpr OemPair kOemPairs[] = {{1252, 437}, {1250, 852}, {1251, 866}, {1253, 737}, {1254, 857},
                                 {1255, 862}, {1256, 720}, {1257, 775}, {1258, 1258}, {874, 874},
                                 {932, 932},  {936, 936},  {949, 949},  {950, 950},   {65001, 437}};

// Character set, code page and font-signature code-page bit.
struct CharsetRow {
  UINT charset, codePage, csbBit;
};
constexpr CharsetRow kCharsets[] = {
    {ANSI_CHARSET, 1252, 0},         {EASTEUROPE_CHARSET, 1250, 1}, {RUSSIAN_CHARSET, 1251, 2},
    {GREEK_CHARSET, 1253, 3},        {TURKISH_CHARSET, 1254, 4},    {HEBREW_CHARSET, 1255, 5},
    {ARABIC_CHARSET, 1256, 6},       {BALTIC_CHARSET, 1257, 7},     {VIETNAMESE_CHARSET, 1258, 8},
    {THAI_CHARSET, 874, 16},         {SHIFTJIS_CHARSET, 932, 17},   {GB2312_CHARSET, 936, 18},
    {HANGEUL_CHARSET, 949, 19},      {CHINESEBIG5_CHARSET, 950, 20}, {JOHAB_CHARSET, 1361, 21},
    {SYMBOL_CHARSET, CP_SYMBOL, 31},
};

std::string IconvName(UINT cp) { return "CP" + std::to_string(cp); }

// Whether the host converter knows the page; asked once per page.
bool IconvKnows(UINT cp) {
  static std::mutex lock;
  static std::map<UINT, bool> known;
  std::lock_guard<std::mutex> g(lock);
  auto it = known.find(cp);
  if (it != known.end()) return it->second;
  iconv_t cd = iconv_open("UTF-16LE", IconvName(cp).c_str());
  bool ok = cd != reinterpret_cast<iconv_t>(-1);
  if (ok) iconv_close(cd);
  known[cp] = ok;
  return ok;
}

bool Supported(UINT cp) {
  if (cp == 1252 || cp == CP_UTF8) return true;
  if (cp == CP_ACP || cp == CP_OEMCP || cp == CP_THREAD_ACP || cp == CP_SYMBOL || cp == CP_UTF7 || cp == CP_MACCP)
    return false;
  return IconvKnows(cp);
}

// Resolves the pseudo pages; 0 when the page cannot be converted.
UINT RealPage(UINT cp) {
  if (cp == CP_ACP || cp == CP_THREAD_ACP) return wp::AnsiCodePage();
  if (cp == CP_OEMCP) return wp::OemCodePage();
  return Supported(cp) ? cp : 0;
}

// The character a page substitutes for bytes it cannot decode.
char16_t UnicodeDefault(UINT cp) {
  if (cp == CP_UTF8) return 0xFFFD;
  if (cp == 932) return 0x30FB;
  return u'?';
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Converts one whole unit; false when the converter refuses it.
  bool One(const char* in, size_t n, std::string* out) {
    char buf[16];
    char* ip = const_cast<char*>(in);
    char* op = buf;
    size_t il = n, ol = sizeof buf;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return false;
    out->assign(buf, op - buf);
    return true;
  }
  iconv_t get() { return cd_; }

 private:
  iconv_t cd_;
};

void AppendLe16(std::string_view bytes, std::u16string* out) {
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    out->push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8)));
}

// Decodes bytes; *invalid reports a sequence the page does not define. With stopOnInvalid the
// first one ends the conversion (the caller fails).
bool Decode(UINT cp, std::string_view in, bool stopOnInvalid, std::u16string* out, bool* invalid) {
  *invalid = false;
  out->clear();
  out->reserve(in.size());
  if (cp == 1252) {
    for (unsigned char b : in) out->push_back(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    return true;
  }
  if (cp == CP_UTF8) {
    size_t i = 0;
    while (i < in.size()) {
      auto at = [&](size_t k) { return static_cast<unsigned char>(in[k]); };
      unsigned char b = at(i);
      if (b < 0x80) {
        out->push_back(b);
        ++i;
        continue;
      }
      size_t need = 0;
      unsigned char lo = 0x80, hi = 0xBF;
      uint32_t c = 0;
      if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        c = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        c = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;  // no surrogates
      } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        c = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
      }
      size_t k = 1;
      bool good = need > 0;
      for (; good && k <= need; ++k) {
        if (i + k >= in.size()) {
          good = false;
          break;
        }
        unsigned char cb = at(i + k);
        unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        if (cb < l || cb > h) {
          good = false;
          break;
        }
        c = (c << 6) | (cb & 0x3F);
      }
      if (!good) {
        *invalid = true;
        if (stopOnInvalid) return true;
        out->push_back(0xFFFD);
        i += k;  // the lead byte and the well-formed part of the sequence
        continue;
      }
      if (c >= 0x10000) {
        c -= 0x10000;
        out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
      } else {
        out->push_back(static_cast<char16_t>(c));
      }
      i += need + 1;
    }
    return true;
  }
  Iconv cd("UTF-16LE", IconvName(cp).c_str());
  if (!cd.ok()) return false;
  std::string buf(in.size() * 4 + 16, '\0');
  char* ip = const_cast<char*>(in.data());
  size_t il = in.size();
  while (il > 0) {
    char* op = buf.data();
    size_t ol = buf.size();
    size_t r = iconv(cd.get(), &ip, &il, &op, &ol);
    AppendLe16(std::string_view(buf.data(), op - buf.data()), out);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // An undefined or cut-off sequence: one default character for the lead and its trail byte.
    *invalid = true;
    if (stopOnInvalid) return true;
    out->push_back(UnicodeDefault(cp));
    size_t skip = (IsLead(cp, static_cast<BYTE>(*ip)) && il >= 2) ? 2 : 1;
    ip += skip;
    il -= skip;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

struct EncodeOptions {
  bool noBestFit = false;
  bool stopOnInvalid = false;  // UTF-8 with WC_ERR_INVALID_CHARS
  std::string_view defaultChar = "?";
};

// Encodes text; *usedDefault reports a character replaced by the default, *invalid an unpaired
// surrogate in UTF-8 output.
bool Encode(UINT cp, std::u16string_view in, const EncodeOptions& opt, std::string* out, bool* usedDefault,
            bool* invalid) {
  *usedDefault = false;
  *invalid = false;
  out->clear();
  out->reserve(in.size());
  if (cp == CP_UTF8) {
    // The shared encoder pairs surrogates and writes U+FFFD for a lone one; only the report of
    // a lone one is this call's own.
    for (size_t i = 0; i < in.size(); ++i) {
      if (in[i] >= 0xD800 && in[i] <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
        ++i;
      } else if (in[i] >= 0xD800 && in[i] <= 0xDFFF) {
        *invalid = true;
        if (opt.stopOnInvalid) return true;
        break;
      }
    }
    *out = wp::ToUtf8(in);
    return true;
  }
  if (cp == 1252) {
    for (char16_t c : in) {
      int b = -1;
      if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        b = c;
      } else {
        for (size_t k = 0; k < kCp1252High.size(); ++k)
          if (kCp1252High[k] == c) b = static_cast<int>(0x80 + k);
      }
      if (b < 0) {
        *usedDefault = true;
        *out += opt.defaultChar;
      } else {
        out->push_back(static_cast<char>(b));
      }
    }
    return true;
  }
  Iconv to(IconvName(cp).c_str(), "UTF-16LE");
  Iconv back("UTF-16LE", IconvName(cp).c_str());
  if (!to.ok() || !back.ok()) return false;
  for (size_t i = 0; i < in.size(); ++i) {
    size_t n = 1;
    if (in[i] >= 0xD800 && in[i] <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) n = 2;
    char unit[4];
    for (size_t k = 0; k < n; ++k) {
      unit[2 * k] = static_cast<char>(in[i + k] & 0xFF);
      unit[2 * k + 1] = static_cast<char>(in[i + k] >> 8);
    }
    std::string bytes;
    bool ok = to.One(unit, 2 * n, &bytes);
    if (ok && opt.noBestFit) {
      // Only a character that comes back unchanged is a true mapping.
      std::string again;
      ok = back.One(bytes.data(), bytes.size(), &again) && again == std::string(unit, 2 * n);
    }
    if (ok) {
      *out += bytes;
    } else {
      *usedDefault = true;
      *out += opt.defaultChar;
    }
    i += n - 1;
  }
  return true;
}

// How many times the code page was checked against machine.conf (each a system call or more).
std::atomic<uint64_t> g_codePageChecks{0};

bool BadPointerPair(const void* a, size_t alen, const void* b, size_t blen) {
  auto pa = reinterpret_cast<uintptr_t>(a), pb = reinterpret_cast<uintptr_t>(b);
  return pa < pb + blen && pb < pa + alen;
}

}  // namespace

namespace wp {

UINT AnsiCodePage() {
  // Conversions ask for the page per string, thousands of times in a settings save, so the
  // answer is kept and checked against machine.conf at most once per tick of the coarse clock
  // (a few milliseconds, read without a system call): a change another process makes shows
  // within a tick, and a machine setting written by this process shows at the next call. The
  // check itself costs nothing but a read of the notice queue while the watch of the file holds;
  // otherwise a file changed within the last clock tick or so cannot prove by its times that it
  // did not change again, so it is read again until it has settled, as the machine settings are.
  static std::mutex lock;
  static std::string cachedConf;
  static FileVersion cachedVersion;
  static WatchStamp stamp;
  static bool valid = false;
  static UINT cached = 1252;
  static int64_t checkedTick = -1;
  static uint64_t writesSeen = 0;
  thread_local std::string conf;
  AssignRoot(&conf);
  conf += "/machine.conf";
  const int64_t tick = CoarseTick();
  const uint64_t writes = MachineSettingWrites();
  {
    std::lock_guard<std::mutex> g(lock);
    const bool same = valid && cachedConf == conf && writesSeen == writes;
    if (same && checkedTick == tick) return cached;
    g_codePageChecks.fetch_add(1, std::memory_order_relaxed);
    if (same && WatchUnchanged(stamp)) {
      checkedTick = tick;
      return cached;
    }
  }
  WatchStamp now;
  StartWatch(&now);
  AddWatch(conf, &now);
  const FileVersion version = FileVersionOf(conf);
  {
    std::lock_guard<std::mutex> g(lock);
    if (valid && cachedConf == conf && writesSeen == writes && SameSettledVersion(cachedVersion, version)) {
      stamp = std::move(now);
      checkedTick = tick;
      return cached;
    }
  }
  long v = MachineSettingInt("acp", 1252);
  UINT cp = (v > 0 && v <= 65535 && v != CP_OEMCP && Supported(static_cast<UINT>(v))) ? static_cast<UINT>(v) : 1252;
  std::lock_guard<std::mutex> g(lock);
  cachedConf = conf;
  cachedVersion = version;
  stamp = std::move(now);
  valid = true;
  cached = cp;
  checkedTick = tick;
  writesSeen = writes;
  return cp;
}

UINT OemCodePage() {
  UINT acp = AnsiCodePage();
  for (const auto& p : kOemPairs)
    if (p.ansi == acp) return Supported(p.oem) ? p.oem : 1252;
  return 437;
}

bool IsLeadByte(UINT codePage, unsigned char b) {
  UINT cp = RealPage(codePage);
  return cp && IsLead(cp, b);
}

bool DecodeCodePage(UINT codePage, std::string_view bytes, std::u16string* out) {
  UINT cp = RealPage(codePage);
  bool invalid;
  return cp && Decode(cp, bytes, false, out, &invalid);
}

bool EncodeCodePage(UINT codePage, std::u16string_view text, std::string* out, bool* usedDefault) {
  UINT cp = RealPage(codePage);
  bool used = false, invalid;
  bool ok = cp && Encode(cp, text, EncodeOptions{}, out, &used, &invalid);
  if (usedDefault) *usedDefault = used;
  return ok;
}

}  // namespace wp

WINPLAT_API ULONGLONG WinplatCodePageChecks(void) { return g_codePageChecks.load(std::memory_order_relaxed); }

WINPLAT_API UINT WINAPI GetACP(void) { return wp::AnsiCodePage(); }
WINPLAT_API UINT WINAPI GetOEMCP(void) { return wp::OemCodePage(); }

WINPLAT_API BOOL WINAPI IsValidCodePage(UINT CodePage) {
  return CodePage != CP_ACP && CodePage != CP_OEMCP && CodePage != CP_THREAD_ACP && Supported(CodePage);
}

WINPLAT_API BOOL WINAPI GetCPInfo(UINT CodePage, LPCPINFO lpCPInfo) {
  UINT cp = RealPage(CodePage);
  if (!cp || !lpCPInfo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::memset(lpCPInfo, 0, sizeof *lpCPInfo);
  lpCPInfo->MaxCharSize = cp == CP_UTF8 ? 4 : IsDoubleBytePage(cp) ? 2 : 1;
  lpCPInfo->DefaultChar[0] = '?';
  size_t k = 0;
  for (const auto& r : kLeadRanges) {
    if (r.codePage != cp || k + 2 > MAX_LEADBYTES - 2) continue;
    lpCPInfo->LeadByte[k++] = r.first;
    lpCPInfo->LeadByte[k++] = r.last;
  }
  return TRUE;
}

WINPLAT_API int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                                           LPWSTR lpWideCharStr, int cchWideChar) {
  if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && !lpWideCharStr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT cp = RealPage(CodePage);
  if (!cp) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DWORD known = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
  if ((dwFlags & ~known) || ((dwFlags & MB_PRECOMPOSED) && (dwFlags & MB_COMPOSITE)) ||
      (cp == CP_UTF8 && (dwFlags & ~MB_ERR_INVALID_CHARS))) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  size_t len = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  if (cchWideChar > 0 && BadPointerPair(lpMultiByteStr, len, lpWideCharStr, cchWideChar * sizeof(WCHAR))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string out;
  bool invalid = false;
  const bool strict = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
  if (!Decode(cp, std::string_view(lpMultiByteStr, len), strict, &out, &invalid)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (invalid && strict) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (out.size() > 0x7FFFFFFF) {
    SetLastError(ERROR_ARITHMETIC_OVERFLOW);
    return 0;
  }
  int need = static_cast<int>(out.size());
  if (cchWideChar == 0) return need;
  if (need > cchWideChar) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(lpWideCharStr, out.data(), out.size() * sizeof(WCHAR));
  return need;
}

WINPLAT_API int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                                           LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                                           LPBOOL lpUsedDefaultChar) {
  if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && !lpMultiByteStr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT cp = RealPage(CodePage);
  if (!cp) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (cp == CP_UTF8) {
    if (lpDefaultChar || lpUsedDefaultChar) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    if (dwFlags & ~WC_ERR_INVALID_CHARS) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
  } else {
    const DWORD known = WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS;
    if (dwFlags & ~known) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
  }
  size_t len = cchWideChar == -1 ? wp::WLen(lpWideCharStr) + 1 : static_cast<size_t>(cchWideChar);
  if (cbMultiByte > 0 && BadPointerPair(lpWideCharStr, len * sizeof(WCHAR), lpMultiByteStr, cbMultiByte)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  EncodeOptions opt;
  opt.noBestFit = (dwFlags & WC_NO_BEST_FIT_CHARS) != 0;
  opt.stopOnInvalid = (dwFlags & WC_ERR_INVALID_CHARS) != 0;
  if (lpDefaultChar) {
    // One character of the page: a lead byte takes its trail byte along.
    size_t n = (IsLead(cp, static_cast<BYTE>(lpDefaultChar[0])) && lpDefaultChar[1]) ? 2 : 1;
    opt.defaultChar = std::string_view(lpDefaultChar, n);
  }
  std::string out;
  bool used = false, invalid = false;
  if (!Encode(cp, std::u16string_view(lpWideCharStr, len), opt, &out, &used, &invalid)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (invalid && opt.stopOnInvalid) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (out.size() > 0x7FFFFFFF) {
    SetLastError(ERROR_ARITHMETIC_OVERFLOW);
    return 0;
  }
  if (lpUsedDefaultChar) *lpUsedDefaultChar = used ? TRUE : FALSE;
  int need = static_cast<int>(out.size());
  if (cbMultiByte == 0) return need;
  if (need > cbMultiByte) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(lpMultiByteStr, out.data(), out.size());
  return need;
}

WINPLAT_API BOOL WINAPI IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar) {
  UINT cp = RealPage(CodePage);
  if (!cp) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return IsLead(cp, TestChar) ? TRUE : FALSE;
}

WINPLAT_API BOOL WINAPI IsDBCSLeadByte(BYTE TestChar) { return wp::IsLeadByte(CP_ACP, TestChar) ? TRUE : FALSE; }

WINPLAT_API BOOL WINAPI TranslateCharsetInfo(DWORD* lpSrc, LPCHARSETINFO lpCs, DWORD dwFlags) {
  if (!lpCs) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const CharsetRow* found = nullptr;
  const auto value = static_cast<UINT>(reinterpret_cast<uintptr_t>(lpSrc));
  for (const auto& row : kCharsets) {
    bool match = false;
    switch (dwFlags) {
      case TCI_SRCCHARSET:
        match = row.charset == value;
        break;
      case TCI_SRCCODEPAGE:
        match = row.codePage == value;
        break;
      case TCI_SRCFONTSIG:
        // The lowest code-page bit that is set chooses the row.
        match = lpSrc && (lpSrc[0] & (1u << row.csbBit)) && !(lpSrc[0] & ((1u << row.csbBit) - 1));
        break;
      default:
        break;
    }
    if (match) {
      found = &row;
      break;
    }
  }
  if (!found) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::memset(lpCs, 0, sizeof *lpCs);
  lpCs->ciCharset = found->charset;
  lpCs->ciACP = found->codePage;
  lpCs->fs.fsCsb[0] = 1u << found->csbBit;
  return TRUE;
}
