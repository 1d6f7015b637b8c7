// UTF-8 <-> UTF-16 for the host programs: documents, command lines and paths arrive as UTF-8, the
// drivers speak UTF-16.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wenxtext {

// Decodes UTF-8 `s` into `out` (replaced). 1, or 0 for text that is not UTF-8: a bad lead or
// continuation byte, a cut sequence, an overlong form, a surrogate or a code point past U+10FFFF
// (`out` then holds what came before the fault).
int DecodeUtf8(std::string_view s, std::u16string* out);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view s);

// Appends code point `cp` (below U+10000) to `out` as UTF-8.
void AppendUtf8(std::string* out, uint32_t cp);

// True when `s` holds a surrogate without its partner, which no UTF-8 text can carry.
bool HasUnpairedSurrogate(std::u16string_view s);

}  // namespace wenxtext
