// The section a printer's name has in a settings INI, for every place that must know when two names
// share one: set-up refusing a name, the driver moving a renamed printer's settings, and the judge
// looking for the printer's section. Inline, because set-up links no build of the settings library.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The section `name` reads and writes: '[' and ']' made ',' (the driver writes them so, as a
// header ends at ']'), blanks and tabs trimmed at both ends (the profile reader trims section
// names), and, in an ANSI file (`ansiFile`), each character the ANSI code page lacks as that page
// holds it ("A№1" is "A?1" under 1252). Two names share a section when their results compare
// equal without case.
inline std::u16string StoSectionNameOf(std::u16string_view name, bool ansiFile = true) {
  const auto trim = [](std::u16string* s) {
    size_t a = 0, b = s->size();
    while (a < b && ((*s)[a] == u' ' || (*s)[a] == u'\t')) ++a;
    while (b > a && ((*s)[b - 1] == u' ' || (*s)[b - 1] == u'\t')) --b;
    *s = s->substr(a, b - a);
  };
  std::u16string section(name);
  for (char16_t& c : section)
    if (c == u'[' || c == u']') c = u',';
  trim(&section);
  bool plain = true;
  for (const char16_t c : section) plain = plain && c < 0x80;
  // ASCII is the same in every ANSI code page.
  if (!ansiFile || plain || section.size() > 0x10000) return section;
  const auto* wide = reinterpret_cast<LPCWSTR>(section.c_str());
  const int chars = int(section.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, chars, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return section;
  std::string narrow(size_t(bytes), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, wide, chars, narrow.data(), bytes, nullptr, nullptr) != bytes) return section;
  // Each byte gives at most one character back.
  std::u16string held(narrow.size(), u'\0');
  const int back = MultiByteToWideChar(CP_ACP, 0, narrow.data(), bytes, reinterpret_cast<LPWSTR>(held.data()), bytes);
  if (back <= 0) return section;
  held.resize(size_t(back));
  // A character the page holds as a blank is trimmed as one when the file is read back.
  trim(&held);
  return held;
}

// Whether `a` and `b` read and write one section of an ANSI settings INI.
inline bool StoSameSectionName(std::u16string_view a, std::u16string_view b) {
  return lstrcmpiW(reinterpret_cast<LPCWSTR>(StoSectionNameOf(a).c_str()),
                   reinterpret_cast<LPCWSTR>(StoSectionNameOf(b).c_str())) == 0;
}
