// String helpers: lstr*, Char*, CompareString, wsprintf and the counted safe-string family.
#include <cstdio>
#include <cstring>
#include <string>

#include "codepage_private.h"
#include "core.h"
#include "strings_internal.h"
#include "winplat/codepage.h"
#include "winplat/strings.h"

namespace wp {

// The A forms follow the machine's ANSI code page, so a double-byte page keeps its characters.
std::u16string WidenAnsi(std::string_view s) {
  std::u16string out;
  DecodeCodePage(CP_ACP, s, &out);
  return out;
}

// Characters lost in the conversion go unreported: the null argument is where MapAnsiByte passes
// its lost flag.
std::string NarrowAnsi(std::u16string_view s) {
  std::string out;
  EncodeCodePage(CP_ACP, s, &out, nullptr);
  return out;
}

// Longest prefix of at most max bytes that does not split a double-byte character. With two
// double-byte characters and max 3 the result is 2, because the second one would end at byte 4.
size_t AnsiPrefix(std::string_view s, size_t max) {
  if (s.size() <= max) return s.size();
  const UINT page = AnsiCodePage();
  size_t i = 0;
  while (i < max) {
    // A lead byte with nothing after it counts as a single byte.
    const size_t step = (IsLeadByte(page, static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
    if (i + step > max) break;
    i += step;
  }
  return i;
}

// One unit in, one unit out: characters whose upper case needs several units stay as they are.
// LowerChar mirrors these ranges, so a change here usually needs one there.
char16_t UpperChar(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? c - 0x20 : c;
  // 0xF7 is the division sign, which sits among the lower-case letters without being one.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  // The upper case of this letter lies outside Latin-1, so the usual distance of 0x20 does not
  // apply.
  if (c == 0xFF) return 0x178;
  // In these blocks each pair has its capital at the even code: 0x101 becomes 0x100. The gaps
  // leave out 0x130 and 0x131, the dotted and dotless i, which do not pair with each other.
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
    return (c & 1) ? c - 1 : c;
  // Here the parity is reversed and capitals are odd: 0x13A becomes 0x139.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  // Final sigma shares its capital with the ordinary sigma, so lowering the result gives 0x3C3 and
  // not 0x3C2 again.
  if (c == 0x3C2) return 0x3A3;
  if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) return c - 0x20;
  if (c == 0x3AC) return 0x386;
  // Accented Greek letters lie at irregular distances: 0x3AD - 0x25 = 0x388.
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
  return c;
}

char16_t LowerChar(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? c + 0x20 : c;
  // 0xD7 is the multiplication sign, the counterpart of 0xF7 in UpperChar.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
    return (c & 1) ? c : c + 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  // 0x3A2 is skipped because no character is assigned there; its lower-case slot is the final
  // sigma.
  if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 0x20;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
  return c;
}

}  // namespace wp

namespace {

bool IsLetter(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) return true;
  // The feminine and masculine ordinal signs count as letters though they have no case.
  if (c == 0xAA || c == 0xBA) return true;
  // From 0x100 up, a unit is a letter only if one of the case tables changes it.
  return wp::UpperChar(c) != c || wp::LowerChar(c) != c;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Word order: symbols before digits before letters, letters without case; ties on case are
// settled by the caller.
uint32_t SortWeight(char16_t c) {
  // The class goes above the 16 bits of the character, so it outweighs any code: '_' gives
  // 0x0005F, '5' gives 0x10035, and both 'A' and 'a' give 0x20061.
  uint32_t cls = IsLetter(c) ? 2 : IsDigit(c) ? 1 : 0;
  return (cls << 16) | wp::LowerChar(c);
}

// -1, 0 or 1.
int CompareWords(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Equal units weigh alike; most compared names share long runs.
    if (a[i] == b[i]) continue;
    uint32_t wa = SortWeight(a[i]), wb = SortWeight(b[i]);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  // When one string is a prefix of the other, the shorter comes first, whatever the case of the
  // shared part.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  if (ignoreCase) return 0;
  // Reached only when both strings have the same length and weights, so case alone is left to
  // decide. "Ab" against "aB" differs first at 'A' and 'a', and the result is 1.
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    // Same letter in another case: lower case first.
    bool aLower = wp::UpperChar(a[i]) != a[i];
    bool bLower = wp::UpperChar(b[i]) != b[i];
    if (aLower != bLower) return aLower ? -1 : 1;
    return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// A negative cch means that the string is NUL-terminated.
std::u16string_view Counted(const WCHAR* s, int cch) {
  if (cch < 0) return wp::WView(s);
  size_t n = 0;
  // A count may include the terminator; the string ends at the first NUL either way.
  while (n < static_cast<size_t>(cch) && s[n]) ++n;
  return std::u16string_view(s, n);
}

template <class C>
size_t Len(const C* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// max counts the terminator: "hello" with max 4 gives "hel". Unless max is zero or negative, the
// result is terminated.
template <class C>
C* CopyN(C* dst, const C* src, int max) {
  if (!dst || !src) return nullptr;
  if (max <= 0) return dst;  // a negative size would be an unbounded copy
  int i = 0;
  for (; i < max - 1 && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

// ---- Formatting ---------------------------------------------------------------------------

// Output bounded by a capacity that includes the terminator. Narrow output is in the machine's
// ANSI code page, resolved once per call; a character is written whole or not at all, since half
// of a double-byte character would be garbage.
template <class C>
struct Sink {
  C* buf;
  size_t cap;
  size_t len = 0;
  bool truncated = false;
  UINT page = sizeof(C) == 1 ? wp::AnsiCodePage() : 0;
  char16_t pendingHigh = 0;  // narrow output: a high surrogate waiting for its partner

  void Put(char16_t c) {
    if constexpr (sizeof(C) == 2) {
      PutUnits(&c, 1);
    } else {
      // Narrow output gets UTF-16 one unit at a time, but a surrogate pair can only be encoded as
      // a whole. A high surrogate is therefore held back until the next unit shows whether it has
      // a partner.
      if (pendingHigh) {
        const char16_t pair[2] = {pendingHigh, c};
        pendingHigh = 0;
        if (c >= 0xDC00 && c <= 0xDFFF) {
          PutNarrow(std::u16string_view(pair, 2));
          return;
        }
        // The held unit had no partner. It is written alone, and c then goes through the normal
        // path below.
        PutNarrow(std::u16string_view(pair, 1));
      }
      if (c >= 0xD800 && c <= 0xDBFF) {
        pendingHigh = c;
      } else if (c < 0x80) {
        const char b = static_cast<char>(c);
        PutUnits(&b, 1);
      } else {
        PutNarrow(std::u16string_view(&c, 1));
      }
    }
  }
  void PutNarrow(std::u16string_view ch) {
    std::string bytes;
    // A character that cannot be encoded still leaves a visible mark in the output.
    if (!wp::EncodeCodePage(page, ch, &bytes, nullptr) || bytes.empty()) bytes = "?";
    PutUnits(reinterpret_cast<const C*>(bytes.data()), bytes.size());
  }
  void PutUnits(const C* p, size_t n) {
    // One slot stays free for the terminator: with cap 4 and len 3 a further unit is refused. Once
    // something has been refused, truncated blocks all later output too, so a shorter character
    // cannot slip in after a gap.
    if (truncated || len + n >= cap) {
      truncated = true;
      return;
    }
    for (size_t i = 0; i < n; ++i) buf[len++] = p[i];
  }
  void Finish() {
    if constexpr (sizeof(C) == 1) {
      // The text may end on a high surrogate that is still waiting.
      if (pendingHigh) {
        const char16_t lone = pendingHigh;
        pendingHigh = 0;
        PutNarrow(std::u16string_view(&lone, 1));
      }
    }
    if (cap) buf[len] = 0;
  }
};

// A precision of -1 means that none was given, which differs from an explicit 0.
struct FormatSpecifier {
  bool left = false, zero = false, alt = false, plus = false, space = false;
  int width = 0;
  int precision = -1;
  enum Size { Default, Short, Long, LongLong } size = Default;
  bool wideOverride = false, narrowOverride = false;
};

template <class C>
void Pad(Sink<C>& out, int n, char16_t c) {
  for (int i = 0; i < n; ++i) out.Put(c);
}

template <class C>
void PutField(Sink<C>& out, std::u16string_view body, const FormatSpecifier& sp) {
  // Width is measured in UTF-16 units, not in output bytes, so double-byte characters in narrow
  // output count once.
  int pad = sp.width > static_cast<int>(body.size()) ? sp.width - static_cast<int>(body.size()) : 0;
  if (!sp.left) Pad(out, pad, u' ');
  for (char16_t c : body) out.Put(c);
  if (sp.left) Pad(out, pad, u' ');
}

// Builds the number from the inside out: digits, zeros for the precision, sign or base prefix,
// then zeros for the width. PutField adds whatever spaces remain.
template <class C>
void PutInteger(Sink<C>& out, uint64_t magnitude, bool negative, unsigned base, bool upper, const FormatSpecifier& sp) {
  std::u16string digits;
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  if (magnitude == 0 && sp.precision == 0) {
    // An explicit zero precision prints no digits for zero.
  } else {
    do {
      // Division yields the lowest digit first, so each one goes in at the front: 255 in base 16
      // gives "f", then "ff".
      digits.insert(digits.begin(), static_cast<char16_t>(set[magnitude % base]));
      magnitude /= base;
    } while (magnitude);
  }
  if (sp.precision > static_cast<int>(digits.size()))
    digits.insert(0, static_cast<size_t>(sp.precision) - digits.size(), u'0');
  std::u16string prefix;
  if (negative)
    prefix = u"-";
  else if (sp.plus && base == 10)
    prefix = u"+";
  else if (sp.space && base == 10)
    prefix = u" ";
  // Zero gets no base prefix: "%#x" prints 0 as "0", but 255 as "0xff".
  if (sp.alt && !digits.empty() && digits != u"0") {
    if (base == 16) prefix += upper ? u"0X" : u"0x";
    // One leading zero is enough for octal, so none is added if the precision already supplied it.
    if (base == 8 && digits[0] != u'0') prefix += u"0";
  }
  int total = static_cast<int>(prefix.size() + digits.size());
  // The zeros go between prefix and digits: "%05d" with -42 has a total of 3, so two zeros are
  // inserted and the result is "-0042". Left alignment or an explicit precision turns this off.
  if (sp.zero && !sp.left && sp.precision < 0 && sp.width > total) {
    digits.insert(0, static_cast<size_t>(sp.width - total), u'0');
  }
  PutField(out, prefix + digits, sp);
}

// Moves p past all the digits but stops adding them up at 100000 or more. The result is at most
// 999999, so the int cannot overflow on a long run of digits.
template <class F>
int ReadNumber(const F*& p) {
  int n = 0;
  while (*p >= '0' && *p <= '9') {
    if (n < 100000) n = n * 10 + (*p - '0');
    ++p;
  }
  return n;
}

// One engine for both forms, over a wide format (the A forms widen theirs from the ANSI code
// page first). In the W forms %s is a wide string; in the A forms a narrow one.
template <bool kWideForm, class C>
void FormatWide(Sink<C>& out, const char16_t* fmt, va_list ap) {
  using F = char16_t;
  const F* p = fmt;
  while (*p) {
    if (*p != '%') {
      out.Put(*p);
      ++p;
      continue;
    }
    // start keeps the position of the percent sign, so that an unknown conversion can be printed
    // as it was written.
    const F* start = p++;
    if (*p == '%') {
      out.Put(u'%');
      ++p;
      continue;
    }
    FormatSpecifier sp;
    // Flags may come in any order and be repeated. A '0' here is a flag; later zeros belong to the
    // width, as in "%010d".
    for (;; ++p) {
      if (*p == '-') sp.left = true;
      else if (*p == '0') sp.zero = true;
      else if (*p == '#') sp.alt = true;
      else if (*p == '+') sp.plus = true;
      else if (*p == ' ') sp.space = true;
      else break;
    }
    if (*p == '*') {
      sp.width = va_arg(ap, int);
      // A negative width argument means left alignment. INT32_MIN has no positive counterpart in
      // an int, so it is treated as no width.
      if (sp.width < 0) {
        sp.left = true;
        sp.width = sp.width == INT32_MIN ? 0 : -sp.width;
      }
      ++p;
    } else {
      sp.width = ReadNumber(p);
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        sp.precision = va_arg(ap, int);
        // A negative precision argument counts as no precision.
        if (sp.precision < 0) sp.precision = -1;
        ++p;
      } else {
        sp.precision = ReadNumber(p);
      }
    }
    // Size prefixes. 'l' is 32-bit as on Windows; I64/ll/I/z are 64-bit.
    if (*p == 'h') {
      sp.size = FormatSpecifier::Short;
      sp.narrowOverride = true;
      ++p;
      if (*p == 'h') ++p;
    } else if (*p == 'l') {
      sp.size = FormatSpecifier::Long;
      sp.wideOverride = true;
      ++p;
      if (*p == 'l') {
        sp.size = FormatSpecifier::LongLong;
        ++p;
      }
    } else if (*p == 'w') {
      sp.wideOverride = true;
      ++p;
    } else if (*p == 'I') {
      if (p[1] == '6' && p[2] == '4') {
        sp.size = FormatSpecifier::LongLong;
        p += 3;
      } else if (p[1] == '3' && p[2] == '2') {
        sp.size = FormatSpecifier::Long;
        p += 3;
      } else {
        sp.size = FormatSpecifier::LongLong;
        ++p;
      }
    } else if (*p == 'z' || *p == 'j' || *p == 't') {
      sp.size = FormatSpecifier::LongLong;
      ++p;
    } else if (*p == 'L') {
      ++p;
    }
    const F conv = *p;
    // The format ended inside a specifier: formatting stops, and the unfinished part is not
    // printed.
    if (!conv) break;
    ++p;
    switch (conv) {
      case 'd':
      case 'i': {
        // The type read must match what the caller pushed, so only LongLong takes a 64-bit
        // argument.
        int64_t v = sp.size == FormatSpecifier::LongLong ? va_arg(ap, long long) : va_arg(ap, int);
        // "%hd" keeps the low 16 bits with their sign, so 65535 prints as -1.
        if (sp.size == FormatSpecifier::Short) v = static_cast<short>(v);
        // Negating as unsigned also works for the smallest 64-bit value, whose magnitude does not
        // fit into int64_t.
        uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        PutInteger(out, mag, v < 0, 10, false, sp);
        break;
      }
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        uint64_t v = sp.size == FormatSpecifier::LongLong ? va_arg(ap, unsigned long long) : va_arg(ap, unsigned int);
        if (sp.size == FormatSpecifier::Short) v = static_cast<unsigned short>(v);
        unsigned base = conv == 'u' ? 10 : conv == 'o' ? 8 : 16;
        PutInteger(out, v, false, base, conv == 'X', sp);
        break;
      }
      case 'p': {
        uint64_t v = reinterpret_cast<uint64_t>(va_arg(ap, void*));
        FormatSpecifier ps = sp;
        // Pointers print as 16 upper-case digits, filled up with zeros.
        ps.precision = 16;
        PutInteger(out, v, false, 16, true, ps);
        break;
      }
      case 'c':
      case 'C': {
        unsigned v = va_arg(ap, unsigned int);
        // An explicit size prefix wins. Otherwise 'c' follows the form and 'C' is its opposite: in
        // the W forms %c is wide and %C narrow, in the A forms the other way round.
        bool wide = sp.wideOverride ? true : sp.narrowOverride ? false : ((conv == 'c') == kWideForm);
        const char b = static_cast<char>(v);
        std::u16string ch = wide ? std::u16string(1, static_cast<char16_t>(v)) : wp::WidenAnsi(std::string_view(&b, 1));
        PutField(out, ch, sp);
        break;
      }
      case 's':
      case 'S': {
        bool wide = sp.wideOverride ? true : sp.narrowOverride ? false : ((conv == 's') == kWideForm);
        std::u16string text;
        if (wide) {
          const WCHAR* s = va_arg(ap, const WCHAR*);
          if (!s) {
            text = u"(null)";
          } else {
            // The precision also bounds the reading, so an unterminated string is fine as long as
            // it holds that many units.
            size_t n = 0;
            while (s[n] && (sp.precision < 0 || n < static_cast<size_t>(sp.precision))) ++n;
            text.assign(s, n);
          }
        } else {
          const char* s = va_arg(ap, const char*);
          if (!s) {
            text = u"(null)";
          } else {
            // For a narrow string the precision counts bytes, before the text is widened.
            size_t n = 0;
            while (s[n] && (sp.precision < 0 || n < static_cast<size_t>(sp.precision))) ++n;
            text = wp::WidenAnsi(std::string_view(s, n));
          }
        }
        if (sp.precision >= 0 && text.size() > static_cast<size_t>(sp.precision)) text.resize(sp.precision);
        PutField(out, text, sp);
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        double v = va_arg(ap, double);
        // The specifier is rebuilt for snprintf, which does the rounding and padding: "%08.2f"
        // with 3.14159 gives "00003.14".
        std::string format = "%";
        if (sp.left) format += '-';
        if (sp.zero) format += '0';
        if (sp.alt) format += '#';
        if (sp.plus) format += '+';
        if (sp.space) format += ' ';
        if (sp.width) format += std::to_string(sp.width);
        if (sp.precision >= 0) format += "." + std::to_string(sp.precision);
        format += static_cast<char>(conv);
        char buf[512];
        int n = snprintf(buf, sizeof buf, format.c_str(), v);
        if (n < 0) n = 0;
        // snprintf returns the length it wanted, which can exceed the buffer; only the 511
        // characters stored may be copied.
        if (n >= static_cast<int>(sizeof buf)) n = sizeof buf - 1;
        for (int i = 0; i < n; ++i) out.Put(static_cast<char16_t>(static_cast<unsigned char>(buf[i])));
        break;
      }
      // The argument is still taken off the list, so that the conversions after it read their own.
      case 'n':
        // Writing through an argument pointer is never done: a format from outside must not
        // be able to store into memory.
        (void)va_arg(ap, void*);
        break;
      default:
        // Not a conversion: print the text as written.
        for (const F* q = start; q < p; ++q)
          out.Put(*q);
        break;
    }
  }
}

template <class C>
void Format(Sink<C>& out, const char16_t* fmt, va_list ap) {
  FormatWide<true>(out, fmt, ap);
}
// The format's pointer type picks the overload and with it the meaning of %s and %c. fmt must not
// be null here; both callers test it first.
template <class C>
void Format(Sink<C>& out, const char* fmt, va_list ap) {
  const std::u16string wide = wp::WidenAnsi(fmt);
  FormatWide<false>(out, wide.c_str(), ap);
}

// Shared body of the wsprintf family. These functions are not told the buffer's size, so output
// stops at WSPRINTF_MAX_CHARS including the terminator. The return value is the length stored, and
// a cut is not reported.
template <class C, class F>
int WvsPrintf(C* outBuf, const F* fmt, va_list ap) {
  if (!outBuf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  Sink<C> out{outBuf, WSPRINTF_MAX_CHARS};
  if (fmt) {
    va_list copy;
    // Working on a copy leaves the caller's list as it was, so the caller can still end or reuse
    // it.
    va_copy(copy, ap);
    Format(out, fmt, copy);
    va_end(copy);
  }
  // Runs for a null format too, which gives an empty string and a length of 0.
  out.Finish();
  return static_cast<int>(out.len);
}

// dest is terminated even when the text does not fit: cch 4 with "%d" and 12345 leaves "123" and
// returns STRSAFE_E_INSUFFICIENT_BUFFER.
template <class C>
HRESULT CchVPrintf(C* dest, size_t cch, const C* fmt, va_list ap) {
  if (!dest || cch == 0 || cch > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  if (!fmt) {
    dest[0] = 0;
    return STRSAFE_E_INVALID_PARAMETER;
  }
  Sink<C> out{dest, cch};
  va_list copy;
  va_copy(copy, ap);
  Format(out, fmt, copy);
  va_end(copy);
  out.Finish();
  return out.truncated ? STRSAFE_E_INSUFFICIENT_BUFFER : S_OK;
}

// Copies at most max characters of src behind dest[at]; dest has room for cch in all.
template <class C>
HRESULT CchAppend(C* dest, size_t cch, size_t at, const C* src, size_t max) {
  // at must be below cch on entry, which CchCopy and CchCat ensure. A null src appends nothing and
  // succeeds.
  size_t i = 0;
  if (src) {
    while (i < max && src[i]) {
      // Checked only when another character is waiting, so text that fills the buffer exactly
      // succeeds: "abc" fits cch 4, while "abcd" leaves "abc" and the error.
      if (at + 1 >= cch) {
        dest[at] = 0;
        return STRSAFE_E_INSUFFICIENT_BUFFER;
      }
      dest[at++] = src[i++];
    }
  }
  dest[at] = 0;
  return S_OK;
}

// Reaching max is not an error: copying at most 3 characters of "hello" into a buffer of 10 gives
// "hel" and S_OK.
template <class C>
HRESULT CchCopy(C* dest, size_t cch, const C* src, size_t max) {
  if (!dest || cch == 0 || cch > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  return CchAppend(dest, cch, 0, src, max);
}

template <class C>
HRESULT CchCat(C* dest, size_t cch, const C* src, size_t max) {
  if (!dest || cch == 0 || cch > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  size_t at = 0;
  while (at < cch && dest[at]) ++at;
  // A destination without a terminator inside its size is refused, not overrun.
  if (at == cch) return STRSAFE_E_INVALID_PARAMETER;
  return CchAppend(dest, cch, at, src, max);
}

template <class C>
HRESULT CchLength(const C* s, size_t cchMax, size_t* len) {
  // Cleared first, so the caller sees 0 on every failure.
  if (len) *len = 0;
  if (!s || cchMax > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  size_t n = 0;
  while (n < cchMax && s[n]) ++n;
  // No terminator was found within the limit. The limit counts the terminator, so "abc" needs a
  // cchMax of at least 4, and a cchMax of 0 fails.
  if (n == cchMax) return STRSAFE_E_INVALID_PARAMETER;
  if (len) *len = n;
  return S_OK;
}

// The narrow case mapping knows the letters of Windows-1252 only. Under another ANSI code page
// only ASCII letters change, and a double-byte character (lead byte and the byte after it) is
// skipped whole, so that a trail byte that looks like a letter is never altered.
struct AnsiCaseRules {
  UINT page = 1252;
  bool western = true;
};

// Looked up once per call, so that one string is mapped under a single code page throughout.
AnsiCaseRules CurrentAnsiRules() {
  AnsiCaseRules r;
  r.page = wp::AnsiCodePage();
  r.western = r.page == 1252;
  return r;
}

// Maps one byte by way of UTF-16 and back, and returns it unchanged if any step fails. On page
// 1252 byte 0xFF decodes to U+00FF, rises to U+0178 and encodes as 0x9F.
char MapAnsiByte(char c, bool upper, const AnsiCaseRules& rules) {
  unsigned char b = static_cast<unsigned char>(c);
  if (b < 0x80) return static_cast<char>(upper ? wp::UpperChar(b) : wp::LowerChar(b));
  if (!rules.western) return c;
  std::u16string w;
  if (!wp::DecodeCodePage(rules.page, std::string_view(&c, 1), &w) || w.size() != 1) return c;
  const char16_t m = upper ? wp::UpperChar(w[0]) : wp::LowerChar(w[0]);
  std::string back;
  bool lost = false;
  // The mapped letter must exist on the page as a single byte; otherwise it would not fit in place
  // of the old one.
  if (!wp::EncodeCodePage(rules.page, std::u16string_view(&m, 1), &back, &lost) || lost || back.size() != 1) return c;
  return back[0];
}

// Changes the string in place and returns it. A pointer value below 0x10000 is a character, not an
// address, and the mapped character comes back the same way: 0x61 returns 0x41 for upper case. A
// null pointer takes this path too and returns null.
template <class C>
C* MapCase(C* s, bool upper) {
  auto conv = [upper](char16_t c) { return upper ? wp::UpperChar(c) : wp::LowerChar(c); };
  uintptr_t v = reinterpret_cast<uintptr_t>(s);
  if (v < 0x10000) {
    // A single character passed in the pointer's low word.
    if constexpr (sizeof(C) == 1) {
      char m = MapAnsiByte(static_cast<char>(v & 0xFF), upper, CurrentAnsiRules());
      return reinterpret_cast<C*>(static_cast<uintptr_t>(static_cast<unsigned char>(m)));
    } else {
      return reinterpret_cast<C*>(static_cast<uintptr_t>(conv(static_cast<char16_t>(v))));
    }
  }
  if constexpr (sizeof(C) == 1) {
    const AnsiCaseRules rules = CurrentAnsiRules();
    for (C* q = s; *q; ++q) {
      if (wp::IsLeadByte(rules.page, static_cast<unsigned char>(*q))) {
        // A lead byte right before the terminator ends the loop, since stepping over the pair
        // would run past the end of the string.
        if (!q[1]) break;
        ++q;
        continue;
      }
      *q = MapAnsiByte(*q, upper, rules);
    }
  } else {
    for (C* q = s; *q; ++q) *q = conv(*q);
  }
  return s;
}

}  // namespace

WINPLAT_API int WINAPI lstrlenW(LPCWSTR lpString) { return lpString ? static_cast<int>(Len(lpString)) : 0; }
WINPLAT_API int WINAPI lstrlenA(LPCSTR lpString) { return lpString ? static_cast<int>(Len(lpString)) : 0; }

// The length is taken before anything moves, and memmove allows the two strings to overlap.
WINPLAT_API LPWSTR WINAPI lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2) {
  if (!lpString1 || !lpString2) return nullptr;
  size_t n = Len(lpString2);
  memmove(lpString1, lpString2, (n + 1) * sizeof(WCHAR));
  return lpString1;
}

WINPLAT_API LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2) return nullptr;
  memmove(lpString1, lpString2, Len(lpString2) + 1);
  return lpString1;
}

WINPLAT_API LPWSTR WINAPI lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength) {
  return CopyN(lpString1, lpString2, iMaxLength);
}
WINPLAT_API LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
  return CopyN(lpString1, lpString2, iMaxLength);
}

WINPLAT_API LPWSTR WINAPI lstrcatW(LPWSTR lpString1, LPCWSTR lpString2) {
  if (!lpString1 || !lpString2) return nullptr;
  lstrcpyW(lpString1 + Len(lpString1), lpString2);
  return lpString1;
}
WINPLAT_API LPSTR WINAPI lstrcatA(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2) return nullptr;
  lstrcpyA(lpString1 + Len(lpString1), lpString2);
  return lpString1;
}

WINPLAT_API int WINAPI lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2) {
  return CompareWords(wp::WView(lpString1), wp::WView(lpString2), false);
}
WINPLAT_API int WINAPI lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2) {
  return CompareWords(wp::WView(lpString1), wp::WView(lpString2), true);
}
// A null string compares as an empty one. Both sides are widened, so narrow strings sort by the
// same rules as wide ones.
WINPLAT_API int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) {
  return CompareWords(wp::WidenAnsi(lpString1 ? lpString1 : ""), wp::WidenAnsi(lpString2 ? lpString2 : ""), false);
}
WINPLAT_API int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) {
  return CompareWords(wp::WidenAnsi(lpString1 ? lpString1 : ""), wp::WidenAnsi(lpString2 ? lpString2 : ""), true);
}

WINPLAT_API int WINAPI CompareStringW(LCID, DWORD dwCmpFlags, LPCWSTR lpString1, int cchCount1, LPCWSTR lpString2,
                                      int cchCount2) {
  if (!lpString1 || !lpString2 || cchCount1 < -1 || cchCount2 < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Of the flags only these two have an effect; either makes case irrelevant.
  bool ignoreCase = dwCmpFlags & (NORM_IGNORECASE | LINGUISTIC_IGNORECASE);
  // Shifts -1, 0 and 1 to 1, 2 and 3 (less, equal, greater), which leaves 0 free to signal an
  // error.
  return CompareWords(Counted(lpString1, cchCount1), Counted(lpString2, cchCount2), ignoreCase) + 2;
}

WINPLAT_API int WINAPI CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1, LPCSTR lpString2,
                                      int cchCount2) {
  if (!lpString1 || !lpString2 || cchCount1 < -1 || cchCount2 < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The counts are in bytes, so they have to be applied before widening changes the length.
  auto widen = [](LPCSTR s, int cch) {
    size_t n = 0;
    while ((cch < 0 || n < static_cast<size_t>(cch)) && s[n]) ++n;
    return wp::WidenAnsi(std::string_view(s, n));
  };
  std::u16string a = widen(lpString1, cchCount1), b = widen(lpString2, cchCount2);
  // The widened copies end where the counted text ended, so -1 (terminated) is right for both.
  return CompareStringW(Locale, dwCmpFlags, a.c_str(), -1, b.c_str(), -1);
}

WINPLAT_API LPWSTR WINAPI CharUpperW(LPWSTR lpsz) { return MapCase(lpsz, true); }
WINPLAT_API LPWSTR WINAPI CharLowerW(LPWSTR lpsz) { return MapCase(lpsz, false); }
WINPLAT_API LPSTR WINAPI CharUpperA(LPSTR lpsz) { return MapCase(lpsz, true); }
WINPLAT_API LPSTR WINAPI CharLowerA(LPSTR lpsz) { return MapCase(lpsz, false); }

// Works by count alone: a NUL inside the range does not stop it, and none is needed at the end.
WINPLAT_API DWORD WINAPI CharUpperBuffW(LPWSTR lpsz, DWORD cchLength) {
  if (!lpsz) return 0;
  for (DWORD i = 0; i < cchLength; ++i) lpsz[i] = wp::UpperChar(lpsz[i]);
  return cchLength;
}
WINPLAT_API DWORD WINAPI CharLowerBuffW(LPWSTR lpsz, DWORD cchLength) {
  if (!lpsz) return 0;
  for (DWORD i = 0; i < cchLength; ++i) lpsz[i] = wp::LowerChar(lpsz[i]);
  return cchLength;
}

// Does not step past the terminator, so a loop can test for it. A step is one UTF-16 unit, so a
// surrogate pair takes two.
WINPLAT_API LPWSTR WINAPI CharNextW(LPCWSTR lpsz) {
  if (!lpsz) return nullptr;
  return const_cast<LPWSTR>(*lpsz ? lpsz + 1 : lpsz);
}
WINPLAT_API LPWSTR WINAPI CharPrevW(LPCWSTR lpszStart, LPCWSTR lpszCurrent) {
  // Clamps to the start, so walking backwards cannot leave the string.
  if (!lpszCurrent || !lpszStart || lpszCurrent <= lpszStart) return const_cast<LPWSTR>(lpszStart);
  return const_cast<LPWSTR>(lpszCurrent - 1);
}

WINPLAT_API BOOL WINAPI IsCharAlphaW(WCHAR ch) { return IsLetter(ch); }
WINPLAT_API BOOL WINAPI IsCharAlphaNumericW(WCHAR ch) { return IsLetter(ch) || IsDigit(ch); }
// A character is upper case if it has a lower-case form. Letters without a case pair, such as
// 0xAA, are neither upper nor lower.
WINPLAT_API BOOL WINAPI IsCharUpperW(WCHAR ch) { return wp::LowerChar(ch) != ch; }
WINPLAT_API BOOL WINAPI IsCharLowerW(WCHAR ch) { return wp::UpperChar(ch) != ch; }

WINPLAT_API int WINAPI wvsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, va_list arglist) { return WvsPrintf(lpOut, lpFmt, arglist); }
WINPLAT_API int WINAPI wvsprintfA(LPSTR lpOut, LPCSTR lpFmt, va_list arglist) { return WvsPrintf(lpOut, lpFmt, arglist); }

WINPLAT_API int WINAPIV wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...) {
  va_list ap;
  va_start(ap, lpFmt);
  int n = WvsPrintf(lpOut, lpFmt, ap);
  va_end(ap);
  return n;
}

WINPLAT_API int WINAPIV wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...) {
  va_list ap;
  va_start(ap, lpFmt);
  int n = WvsPrintf(lpOut, lpFmt, ap);
  va_end(ap);
  return n;
}

// STRSAFE_MAX_CCH as the source limit leaves only the destination size to bound the copy, since a
// larger cchDest is refused.
WINPLAT_API HRESULT WINAPI StringCchCopyW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszSrc) {
  return CchCopy(pszDest, cchDest, pszSrc, STRSAFE_MAX_CCH);
}
// An oversized count is refused before dest is touched, so dest keeps its contents in that case.
WINPLAT_API HRESULT WINAPI StringCchCopyNW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszSrc, size_t cchToCopy) {
  if (cchToCopy > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  return CchCopy(pszDest, cchDest, pszSrc, cchToCopy);
}
WINPLAT_API HRESULT WINAPI StringCchCatW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszSrc) {
  return CchCat(pszDest, cchDest, pszSrc, STRSAFE_MAX_CCH);
}
WINPLAT_API HRESULT WINAPI StringCchCatNW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszSrc, size_t cchToAppend) {
  if (cchToAppend > STRSAFE_MAX_CCH) return STRSAFE_E_INVALID_PARAMETER;
  return CchCat(pszDest, cchDest, pszSrc, cchToAppend);
}
WINPLAT_API HRESULT WINAPI StringCchLengthW(LPCWSTR psz, size_t cchMax, size_t* pcchLength) {
  return CchLength(psz, cchMax, pcchLength);
}
WINPLAT_API HRESULT WINAPI StringCchVPrintfW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszFormat, va_list argList) {
  return CchVPrintf(pszDest, cchDest, pszFormat, argList);
}
WINPLAT_API HRESULT WINAPIV StringCchPrintfW(LPWSTR pszDest, size_t cchDest, LPCWSTR pszFormat, ...) {
  va_list ap;
  va_start(ap, pszFormat);
  HRESULT hr = CchVPrintf(pszDest, cchDest, pszFormat, ap);
  va_end(ap);
  return hr;
}
// Bytes become whole characters and an odd byte is ignored: 7 bytes hold 3 units. A size of 1
// becomes 0 and is refused as invalid.
WINPLAT_API HRESULT WINAPI StringCbCopyW(LPWSTR pszDest, size_t cbDest, LPCWSTR pszSrc) {
  return StringCchCopyW(pszDest, cbDest / sizeof(WCHAR), pszSrc);
}
WINPLAT_API HRESULT WINAPI StringCbCatW(LPWSTR pszDest, size_t cbDest, LPCWSTR pszSrc) {
  return StringCchCatW(pszDest, cbDest / sizeof(WCHAR), pszSrc);
}
WINPLAT_API HRESULT WINAPIV StringCbPrintfW(LPWSTR pszDest, size_t cbDest, LPCWSTR pszFormat, ...) {
  va_list ap;
  va_start(ap, pszFormat);
  HRESULT hr = CchVPrintf(pszDest, cbDest / sizeof(WCHAR), pszFormat, ap);
  va_end(ap);
  return hr;
}

WINPLAT_API HRESULT WINAPI StringCchCopyA(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc) {
  return CchCopy(pszDest, cchDest, pszSrc, STRSAFE_MAX_CCH);
}
WINPLAT_API HRESULT WINAPI StringCchCatA(LPSTR pszDest, size_t cchDest, LPCSTR pszSrc) {
  return CchCat(pszDest, cchDest, pszSrc, STRSAFE_MAX_CCH);
}
WINPLAT_API HRESULT WINAPI StringCchLengthA(LPCSTR psz, size_t cchMax, size_t* pcchLength) {
  return CchLength(psz, cchMax, pcchLength);
}
WINPLAT_API HRESULT WINAPI StringCchVPrintfA(LPSTR pszDest, size_t cchDest, LPCSTR pszFormat, va_list argList) {
  return CchVPrintf(pszDest, cchDest, pszFormat, argList);
}
WINPLAT_API HRESULT WINAPIV StringCchPrintfA(LPSTR pszDest, size_t cchDest, LPCSTR pszFormat, ...) {
  va_list ap;
  va_start(ap, pszFormat);
  HRESULT hr = CchVPrintf(pszDest, cchDest, pszFormat, ap);
  va_end(ap);
  return hr;
}
// A narrow character is one byte, so the byte size serves as the character count without
// conversion.
WINPLAT_API HRESULT WINAPI StringCbCopyA(LPSTR pszDest, size_t cbDest, LPCSTR pszSrc) {
  return StringCchCopyA(pszDest, cbDest, pszSrc);
}
WINPLAT_API HRESULT WINAPIV StringCbPrintfA(LPSTR pszDest, size_t cbDest, LPCSTR pszFormat, ...) {
  va_list ap;
  va_start(ap, pszFormat);
  HRESULT hr = CchVPrintf(pszDest, cbDest, pszFormat, ap);
  va_end(ap);
  return hr;
}
