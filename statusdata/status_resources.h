// The resources the status library carries in its module: string-table blocks and status pictures.
#pragma once

#include <cstddef>
#include <cstdint>

struct StringBlock {
  uint16_t block;  // resource name: id / 16 + 1
  const char16_t* data;
  uint32_t size;   // bytes
};

extern const StringBlock kPatStringBlocks[];
extern const size_t kPatStringBlockCount;

// The module's resource directory is exported under the platform's resource symbol
// (status_resources.cpp); the library finds its own resources through its module handle.
