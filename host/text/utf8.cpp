// One decoder and one encoder between UTF-8 and UTF-16, each rule stated once.
#include "text/utf8.h"

namespace wenxtext {

// Has no four-byte branch, so EncodeUtf8 writes code points from U+10000 up itself; here their
// high bits would spill into the lead byte's marker.
void AppendUtf8(std::string* out, uint32_t cp) {
  if (cp < 0x80) {
    out->push_back(char(cp));
  } else if (cp < 0x800) {
    out->push_back(char(0xC0 | (cp >> 6)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  } else {
    // U+20AC splits into 2, 0x02 and 0x2C, giving E2 82 AC.
    out->push_back(char(0xE0 | (cp >> 12)));
    out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  }
}

int DecodeUtf8(std::string_view s, std::u16string* out) {
  out->clear();
  // ASCII, the common case, a unit per byte.
  size_t i = 0;
  while (i < s.size() && uint8_t(s[i]) < 0x80) ++i;
  out->resize(i);
  for (size_t k = 0; k < i; ++k) (*out)[k] = char16_t(uint8_t(s[k]));
  while (i < s.size()) {
    const auto b = uint8_t(s[i]);
    // `min` is the smallest code point that needs `n` bytes: C0 80 yields 0, below 0x80, and is
    // rejected as overlong.
    uint32_t cp = 0, min = 0;
    size_t n = 0;
    if (b < 0x80) cp = b, n = 1;
    else if ((b & 0xE0) == 0xC0) cp = b & 0x1F, n = 2, min = 0x80;
    else if ((b & 0xF0) == 0xE0) cp = b & 0x0F, n = 3, min = 0x800;
    else if ((b & 0xF8) == 0xF0) cp = b & 0x07, n = 4, min = 0x10000;
    else return 0;
    // Must come before the loop below, which reads up to s[i + n - 1] without a bounds check.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
      const auto c = uint8_t(s[i + k]);
      if ((c & 0xC0) != 0x80) return 0;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    if (cp >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give D83D and the low ten, 0x200,
      // give DE00.
      out->push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
      out->push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out->push_back(char16_t(cp));
    }
    i += n;
  }
  return 1;
}

std::string EncodeUtf8(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // The ++i consumes the low half, so the loop's own step moves on to the next character.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // Only this unit is replaced; the one after it is still encoded, so D800 0041 becomes EF BF
      // BD 41.
      cp = 0xFFFD;
    }
    if (cp >= 0x10000) {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      AppendUtf8(&out, cp);
    }
  }
  return out;
}

bool HasUnpairedSurrogate(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Steps over the low half, which the next pass would otherwise report as unpaired.
      ++i;
    } else if (s[i] >= 0xD800 && s[i] <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

}  // namespace wenxtext
