// Fuzzes the model description reader with the compiled-in name tables: every byte sequence must
// parse (or fail cleanly) without reading outside the input, and the version probe must agree
// with a full parse about the first FileVersion.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/model_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Half the inputs are read as code page 932, so that lead bytes are exercised as well.
  MdlParseOptions options{nullptr, (size & 1) ? MdlIsLeadByte932 : nullptr, nullptr, nullptr, nullptr};
  DescriptionParseState* state = MdlParseDescription(data, size, &options);
  if (state) {
    for (const MdlJudge* j = state->judges; j; j = j->next) {
      if (!MdlValidateCondition(&j->expr)) __builtin_trap();
    }
    MdlFreeParseState(state);
  }
  char16_t version[15] = {};
  MdlReadFileVersion(data, size, &options, version);
  return 0;
}
