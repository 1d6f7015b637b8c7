// Constant tables of status texts: message codes to string ids, locations, the priorities of status codes per device type, and the places each message concerns.
#pragma once

#include <cstddef>
#include <cstdint>

template <typename T>
struct Table {
  const T* rows;
  size_t count;
  const T* begin() const { return rows; }
  const T* end() const { return rows + count; }
};

struct MessageRow {
  int32_t code;       // message or location code
  uint32_t stringId;  // level-1 id; level 2 adds 1000
};

struct PriorityRow {
  const char* pattern;
  uint32_t priority;  // lower wins
};

struct LocationRow {
  const char* pattern;
  int32_t message;   // message code shown
  int32_t location;  // place concerned, 0 for none
};

// Kind 1 and 2: messages of plain and variant devices; 3: location names.
Table<MessageRow> PatMessageTable(int kind);
// The priority table of a full device type; an empty table when the type has none.
Table<PriorityRow> PatPriorityTable(uint32_t type);
Table<LocationRow> PatLocationTable(bool variant);
