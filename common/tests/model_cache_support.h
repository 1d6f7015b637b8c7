// Support of the serialised model description tests: a readable dump of a relocated block, and
// blocks built straight from description text.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "model/model_blob.h"

// Every record reachable from the header of a relocated block, one line each, without addresses:
// two blocks with the same dump hold the same description.
std::string DumpDescription(const ModelDescription* block);

struct BlockDeleter {
  void operator()(ModelDescription* b) const { free(b); }
};
using Block = std::unique_ptr<ModelDescription, BlockDeleter>;

// Serialises a description text read with the test names; not relocated.
Block BuildFromText(const char* text);
// The bytes of an unrelocated block.
std::string BlockBytes(const ModelDescription* block);
