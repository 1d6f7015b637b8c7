// Fuzzes the model description reader with the compiled-in name tables: every byte sequence must
// parse (or fail cleanly) without reading outside the input, and what it parses must serialise
// into a block that the cache check accepts and that relocates: a reader that builds something
// the check refuses would make every cache of that description be thrown away.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "model/model_blob.h"
#include "model/model_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Half the inputs are read as code page 932, so that lead bytes are exercised as well.
  MdlParseOptions options{nullptr, (size & 1) ? MdlIsLeadByte932 : nullptr, nullptr, nullptr, nullptr};
  DescriptionParseState* state = MdlParseDescription(data, size, &options);
  if (state) {
    for (const MdlJudge* j = state->judges; j; j = j->next) {
      if (!MdlValidateCondition(&j->expr)) __builtin_trap();
    }
    // The serialiser frees the state whatever it answers.
    if (ModelDescription* block = MdlSerializeDescription(state)) {
      if (block->totalSize < 0 ||
          !MdlCheckDescriptionImage(reinterpret_cast<const unsigned char*>(block), size_t(block->totalSize))) {
        __builtin_trap();
      }
      MdlRelocateDescription(block);
      free(block);
    }
  }
  char16_t version[15] = {};
  MdlReadFileVersion(data, size, &options, version);
  return 0;
}
