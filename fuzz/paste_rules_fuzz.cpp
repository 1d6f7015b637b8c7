// Clipboard text is whatever another program copied. Every rule of the paste table must read it
// only within the block it is given (the buffer has exactly that size, with or without a
// terminator), answer 1 or 0, refuse where the rule refuses everything, and agree with a plain
// reference check wherever the code page has no lead bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <windows.h>

#include "dialogs/input_rules.h"

namespace {

bool ReferenceAllows(PasteCheck check, const std::vector<BYTE>& text) {
  if (check == kPasteRefused) return false;
  for (BYTE c : text) {
    if (c == 0) break;
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    switch (check) {
      case kPasteLettersDigits:
        if (!alnum) return false;
        break;
      case kPasteUserName:
        if (c != 8 && (c < 0x20 || c > 0x7E || c == '"' || c == ':')) return false;
        break;
      case kPasteNoQuote:
        if (c == '"') return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<BYTE> text(data, data + size);
  for (const PasteRule& rule : DlgGetPasteRules()) {
    for (UINT codePage : {932u, 1252u}) {
      // An exact copy on the heap, so that a read past its end faults under ASan.
      BYTE* block = static_cast<BYTE*>(std::malloc(size > 0 ? size : 1));
      if (size > 0) std::memcpy(block, data, size);
      const DWORD allowed = DlgIsPasteTextAllowed(rule, block, size, codePage);
      std::free(block);
      if (allowed > 1) std::abort();
      if (rule.check == kPasteRefused && allowed != 0) std::abort();
      if (codePage == 1252 && allowed != (ReferenceAllows(rule.check, text) ? 1u : 0u)) std::abort();
      // A lead byte is never let through where the rule forbids DBCS text.
      if (codePage == 932 && allowed != 0 && rule.check != kPasteNoQuote)
        for (BYTE c : text) {
          if (c == 0) break;
          if (c >= 0x80) std::abort();
        }
    }
  }
  return 0;
}
