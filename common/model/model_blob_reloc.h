// The relocation list of a serialised description, shared by its writer and its check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The relocation list of an unrelocated image of `size` bytes whose records are sound (the writer's
// own, or one MdlCheckDescriptionImage has walked): the plain fields' offsets into `plain`, the
// tagged ones' into `tagged`, in the order a walk meets them. The list and stamp the image may
// already carry are not read.
void MdlCollectRelocations(const unsigned char* image, size_t size, std::vector<uint32_t>* plain,
                          std::vector<uint32_t>* tagged);
