// Conversions and case mapping shared by the string, module and environment areas.
#pragma once

#include <string>
#include <string_view>

#include "winplat/types.h"

namespace wp {

// ANSI <-> UTF-16 for the narrow ("A") forms of every area, in the machine's ANSI code page
// ("acp" machine setting); characters the page lacks become its default character.
std::u16string WidenAnsi(std::string_view s);
std::string NarrowAnsi(std::u16string_view s);
// Length of the longest start of ANSI text s, at most max bytes, that ends between characters:
// a cut to a caller's buffer never leaves half of a double-byte character behind.
size_t AnsiPrefix(std::string_view s, size_t max);

// Upper and lower case of one UTF-16 unit: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic
// and the full-width Latin letters; every other unit is its own case.
char16_t UpperChar(char16_t c);
char16_t LowerChar(char16_t c);

}  // namespace wp
