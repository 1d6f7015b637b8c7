#include "dispatch_index.h"

#include <cstring>

#include "status_errors.h"

namespace {

bool SameKey(const char* a, const char* b) {
  for (; *a == *b; ++a, ++b) {
    if (*a == '\0') return true;
  }
  return false;
}

bool KeysMatch(const DispatchRow& row, const char* const keys[5]) {
  for (int k = 0; k < 5; ++k) {
    if (keys[k] == nullptr || !SameKey(keys[k], row.keys[k])) return false;
  }
  return true;
}

// Shapes decide for keys of up to 16 characters; longer ones are compared in full. The shapes are
// compared all at once, without a branch per key.
bool EntryMatches(const DispatchIndexEntry& entry, const DispatchRow& row, const DispatchPath& path) {
  uint64_t differ = 0;
  bool longKey = false;
  for (int k = 0; k < 5; ++k) {
    const DispatchKeyShape& a = entry.shapes[k];
    const DispatchKeyShape& b = path.shapes[k];
    differ |= (a.first ^ b.first) | (a.last ^ b.last) | (a.length ^ b.length);
    longKey = longKey || b.length > kPatShapeExactLength;
  }
  if (differ != 0) return false;
  return !longKey || KeysMatch(row, path.keys);
}

// The first row at or after `from` on `path`, or false.
bool FindRow(const DispatchTable& table, size_t from, const DispatchPath& path, size_t* index) {
  if (table.index == nullptr) {
    for (size_t i = from; i < table.count; ++i) {
      if (KeysMatch(table.rows[i], path.keys)) {
        *index = i;
        return true;
      }
    }
    return false;
  }
  // Entries of one bucket are few; a hash shared by two paths is told apart by the shapes.
  const uint32_t bucket = PatDispatchBucketOf(path.hash);
  for (uint32_t at = table.buckets[bucket]; at < table.buckets[bucket + 1]; ++at) {
    const DispatchIndexEntry& entry = table.index[at];
    if (entry.hash == path.hash && entry.row >= from && EntryMatches(entry, table.rows[entry.row], path)) {
      *index = entry.row;
      return true;
    }
  }
  return false;
}

}  // namespace

bool PatDispatchTo(const DispatchTable& table, const DispatchPath& path, PjlTokenizer* tok, PrinterInfoEx* info,
                   void* spares) {
  bool outOfMemory = false;
  auto call = [&](const DispatchRow& row) {
    outOfMemory = row.handler(tok, info, spares, row.value) == ERROR_NOT_ENOUGH_MEMORY || outOfMemory;
  };
  if (table.index == nullptr) {
    size_t index = 0;
    for (size_t from = 0; FindRow(table, from, path, &index); from = index + 1) call(table.rows[index]);
    return outOfMemory;
  }
  // One pass over the path's bucket: its entries of one hash come in table order.
  const uint32_t bucket = PatDispatchBucketOf(path.hash);
  const DispatchIndexEntry* at = table.index + table.buckets[bucket];
  const DispatchIndexEntry* const end = table.index + table.buckets[bucket + 1];
  for (; at != end; ++at) {
    if (at->hash == path.hash && EntryMatches(*at, table.rows[at->row], path)) call(table.rows[at->row]);
  }
  return outOfMemory;
}

// The shape of a key held in a token buffer of kPatTokenSize bytes: whole words are loaded from it,
// since the buffer is longer than a word, and the bytes past the key are masked off.
DispatchKeyShape PatBufferKeyShape(const char* buffer, size_t length) {
  static_assert(kPatTokenSize >= 8);
  DispatchKeyShape shape{0, 0, static_cast<uint32_t>(length)};
  std::memcpy(&shape.first, buffer, 8);
  if (length > 8) {
    std::memcpy(&shape.last, buffer + length - 8, 8);
  } else {
    shape.first &= length == 0 ? 0 : ~uint64_t{0} >> (64 - 8 * length);
  }
  return shape;
}

bool PatFindDispatchRow(DispatchTable table, size_t from, const char* const keys[5], size_t* index) {
  DispatchKeyShape shapes[5] = {};
  for (int k = 0; k < 5; ++k) {
    if (keys[k] == nullptr) return false;
    shapes[k] = PatKeyShape(keys[k], std::strlen(keys[k]));
  }
  return FindRow(table, from, DispatchPath{keys, shapes, PatPathHash(shapes)}, index);
}

