// Condition values of preset files come from INI files anyone may have written. Whatever the
// bytes, the term parser must consume inside the text and end every name within its buffer, and
// the evaluator must answer 0 or 1. Names resolve against the compiled-in value names; which
// values count as disabled is a fixed rule here.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>

#include "store/presets.h"

namespace {

BOOL OddIsDisabled(DWORD valueId, void*) { return (valueId & 1) != 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  const char* at = value.c_str();
  const char* end = at + value.size();
  while (*at != 0) {
    char name[261];
    name[260] = 0x5A;  // a guard past the 260 bytes the parser is given
    BOOL negate = FALSE, andNext = FALSE;
    const DWORD used = StoParseConditionTerm(at, name, &negate, &andNext);
    if (name[260] != 0x5A || strnlen(name, 260) == 260) abort();
    if (used > size_t(end - at)) abort();
    if (name[0] == 0 || used == 0) break;
    at += used;
  }
  if (StoEvalConditionValue(value.c_str(), OddIsDisabled, nullptr) > 1) abort();
  return 0;
}
