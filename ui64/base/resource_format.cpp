// The checked formatter of resource strings: a small reader of printf-style conversions that fills
// only the kinds it knows from the arguments it was given, and copies everything else.
#include "base/resource_format.h"

#include <string_view>

namespace {

// A width or precision beyond this is read as this: no box or value text is wider, and the
// arithmetic below stays far from any overflow.
constexpr DWORD kMaxField = 4096;

// Appends within the capacity, keeping room for the terminator.
class Output {
 public:
  Output(WCHAR* buffer, DWORD capacity) : buffer_(buffer), capacity_(capacity) {}
  void Put(WCHAR c) {
    if (length_ + 1 < capacity_) buffer_[length_++] = c;
  }
  void Repeat(WCHAR c, DWORD count) {
    for (DWORD i = 0; i < count && length_ + 1 < capacity_; ++i) buffer_[length_++] = c;
  }
  void Append(std::u16string_view text) {
    for (WCHAR c : text) Put(c);
  }
  DWORD Finish() {
    buffer_[length_] = 0;
    return length_;
  }

 private:
  WCHAR* buffer_;
  DWORD capacity_;
  DWORD length_ = 0;
};

// One conversion as written: "%", flags, width, precision, a length modifier and the conversion
// character.
struct Conversion {
  bool left = false, plus = false, space = false, alternate = false, zero = false;
  bool starred = false;  // a width or precision of "*": never filled
  bool hasPrecision = false;
  WCHAR modifier = 0;  // "h" or "l", or 0
  DWORD width = 0, precision = 0;
  WCHAR type = 0;     // 0 when the text ended first
  size_t length = 0;  // characters from "%" through the conversion character
};

DWORD ReadField(std::u16string_view text, size_t* at) {
  DWORD value = 0;
  while (*at < text.size() && text[*at] >= u'0' && text[*at] <= u'9') {
    value = value * 10 + DWORD(text[*at] - u'0');
    if (value > kMaxField) value = kMaxField;
    ++*at;
  }
  return value;
}

// Reads the conversion that starts with the "%" at text[0].
Conversion ReadConversion(std::u16string_view text) {
  Conversion c;
  size_t at = 1;
  for (; at < text.size(); ++at) {
    const WCHAR f = text[at];
    if (f == u'-') c.left = true;
    else if (f == u'+') c.plus = true;
    else if (f == u' ') c.space = true;
    else if (f == u'#') c.alternate = true;
    else if (f == u'0') c.zero = true;
    else break;
  }
  if (at < text.size() && text[at] == u'*') {
    c.starred = true;
    ++at;
  } else {
    c.width = ReadField(text, &at);
  }
  if (at < text.size() && text[at] == u'.') {
    c.hasPrecision = true;
    ++at;
    if (at < text.size() && text[at] == u'*') {
      c.starred = true;
      ++at;
    } else {
      c.precision = ReadField(text, &at);
    }
  }
  // Strings written for printf say "%ld" or "%hu" as readily as "%d"; the numbers given are 32-bit
  // either way.
  if (at < text.size() && (text[at] == u'h' || text[at] == u'l')) c.modifier = text[at++];
  if (at < text.size()) c.type = text[at++];
  c.length = at;
  return c;
}

bool IsIntegerType(WCHAR type) {
  return type == u'd' || type == u'i' || type == u'u' || type == u'x' || type == u'X';
}

void PutPadded(Output& out, const Conversion& c, std::u16string_view body) {
  const DWORD pad = c.width > body.size() ? c.width - DWORD(body.size()) : 0;
  if (!c.left) out.Repeat(u' ', pad);
  out.Append(body);
  if (c.left) out.Repeat(u' ', pad);
}

void PutText(Output& out, const Conversion& c, std::u16string_view text) {
  if (c.hasPrecision && text.size() > c.precision) text = text.substr(0, c.precision);
  PutPadded(out, c, text);
}

// An integer as printf writes it with a 32-bit int argument.
void PutInteger(Output& out, const Conversion& c, LONG value) {
  const bool isSigned = c.type == u'd' || c.type == u'i';
  const bool hex = c.type == u'x' || c.type == u'X';
  const bool negative = isSigned && value < 0;
  ULONG magnitude = ULONG(value);
  if (negative) magnitude = 0u - magnitude;

  WCHAR digits[12];  // 32 bits: at most 10 decimal or 8 hexadecimal digits
  DWORD n = 0;
  const char* alphabet = c.type == u'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  for (ULONG rest = magnitude; rest != 0; rest /= hex ? 16 : 10) digits[n++] = WCHAR(alphabet[rest % (hex ? 16 : 10)]);
  const DWORD minimumDigits = c.hasPrecision ? c.precision : 1;
  const DWORD zeros = minimumDigits > n ? minimumDigits - n : 0;

  WCHAR prefix[2];
  DWORD prefixLength = 0;
  if (negative) prefix[prefixLength++] = u'-';
  else if (isSigned && c.plus) prefix[prefixLength++] = u'+';
  else if (isSigned && c.space) prefix[prefixLength++] = u' ';
  if (hex && c.alternate && magnitude != 0) {
    prefix[prefixLength++] = u'0';
    prefix[prefixLength++] = c.type;
  }
  const DWORD body = prefixLength + zeros + n;
  const DWORD pad = c.width > body ? c.width - body : 0;
  const bool zeroPad = c.zero && !c.left && !c.hasPrecision;
  if (!c.left && !zeroPad) out.Repeat(u' ', pad);
  out.Append(std::u16string_view(prefix, prefixLength));
  out.Repeat(u'0', zeros + (zeroPad ? pad : 0));
  while (n > 0) out.Put(digits[--n]);
  if (c.left) out.Repeat(u' ', pad);
}

}  // namespace

DWORD BaseFormatResourceString(const WCHAR* format, DWORD kind, const WCHAR* text, const LONG* numbers, DWORD count,
                             WCHAR* output, DWORD capacity) {
  if (output == nullptr || capacity == 0) return 0;
  Output out(output, capacity);
  const std::u16string_view source = format != nullptr ? std::u16string_view(format) : std::u16string_view();
  if (numbers == nullptr) count = 0;
  bool textUsed = false;
  DWORD nextNumber = 0;
  for (size_t at = 0; at < source.size();) {
    if (source[at] != u'%') {
      out.Put(source[at++]);
      continue;
    }
    if (at + 1 < source.size() && source[at + 1] == u'%') {
      out.Put(u'%');
      at += 2;
      continue;
    }
    const std::u16string_view rest = source.substr(at);
    const Conversion c = ReadConversion(rest);
    bool filled = false;
    if (!c.starred && c.modifier == 0 && c.type == u's' && kind == kUiInsertText && text != nullptr && !textUsed) {
      PutText(out, c, text);
      textUsed = filled = true;
    } else if (!c.starred && IsIntegerType(c.type) && kind == kUiInsertNumbers && nextNumber < count) {
      PutInteger(out, c, numbers[nextNumber++]);
      filled = true;
    }
    if (!filled) out.Append(rest.substr(0, c.length));
    at += c.length;
  }
  return out.Finish();
}
