// Nodes taken off the record's lists while one reply text is dispatched. A printer reports the same
// trays, bins, devices and emulations in every answer, and a monitor parses every answer into the
// same record: a list emptied to be rebuilt keeps its nodes here and the rebuild takes them back,
// instead of freeing and allocating every node of every answer. What is left is freed at the end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "printer_info.h"

class SpareNodes {
 public:
  SpareNodes() = default;
  SpareNodes(const SpareNodes&) = delete;
  SpareNodes& operator=(const SpareNodes&) = delete;
  ~SpareNodes();

  // Empties the list; its nodes are kept for the same list when it is well formed (ends within the
  // node limit), else freed.
  void Clear(InfoNode** head, uint32_t* count);

  // A zeroed node of `size` with `id`, appended to the list: a kept node of the list when it is a
  // block of that size, else a new one. Null when memory runs out or the list takes no more nodes.
  InfoNode* Add(InfoNode** head, uint32_t size, uint16_t id, uint32_t* count);

  // The node of `id` on the list, else a new one as Add makes it.
  InfoNode* GetOrAdd(InfoNode** head, uint32_t size, uint16_t id, uint32_t* count);

 private:
  struct Chain {
    InfoNode** list = nullptr;
    InfoNode* nodes = nullptr;
  };
  // The lists a reply rebuilds: devices, bins, emulations, trays.
  static constexpr size_t kLists = 4;

  Chain* ChainOf(InfoNode** head);

  Chain chains_[kLists];
};
