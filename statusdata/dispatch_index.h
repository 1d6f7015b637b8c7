// The key index of the reply dispatch tables: the shape and hash of a key path, an index of a
// table's rows built by the compiler, and the look-up of the rows on a path.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "pjl_tokenizer.h"

struct PrinterInfoEx;

// Token buffers: handlers and the dispatcher read 32 characters, the answer check 99.
constexpr size_t kPatTokenSize = 33;
constexpr size_t kPatCheckTokenSize = 100;

// A handler reads further tokens from the tokenizer and stores what it finds; 0, 8, 87 or 13.
// `spares` carries the dispatcher's own state of one reply text (the nodes lists give back when they
// are rebuilt); handlers are called only by the dispatcher.
using PatReplyHandler = uint32_t (*)(PjlTokenizer* tok, PrinterInfoEx* info, void* spares, int32_t value);

struct DispatchRow {
  const char* keys[5];  // K1..K5; "" matches only an empty key
  PatReplyHandler handler;
  int32_t value;
};

// The shape of a key: its length and its first and last eight characters as little-endian words
// (zero past the key). Keys of up to 16 characters are equal exactly when their shapes are; longer
// ones are compared character by character when their shapes agree.
struct DispatchKeyShape {
  uint64_t first;
  uint64_t last;
  uint32_t length;
};
constexpr uint32_t kPatShapeExactLength = 16;

constexpr uint64_t PatKeyWord(const char* bytes, size_t count) {
  uint64_t word = 0;
  for (size_t i = 0; i < count; ++i) word |= uint64_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
  return word;
}
// Reads only key[0..length).
constexpr DispatchKeyShape PatKeyShape(const char* key, size_t length) {
  return {PatKeyWord(key, length < 8 ? length : 8), length > 8 ? PatKeyWord(key + length - 8, 8) : 0,
          static_cast<uint32_t>(length)};
}
constexpr bool PatSameShape(const DispatchKeyShape& a, const DispatchKeyShape& b) {
  return a.length == b.length && a.first == b.first && a.last == b.last;
}
// What key `k` of a path adds to the path's hash; the path hash is the exclusive or of the five, so
// a dispatcher that changes one key updates the hash without going over the others.
constexpr uint32_t PatKeyHashPart(const DispatchKeyShape& shape, int k) {
  constexpr uint64_t kPerKey[5] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                   0xD6E8FEB86659FD93ull, 0xFF51AFD7ED558CCDull};
  uint64_t hash = (shape.length * kPerKey[k]) ^ shape.first;
  hash *= 0xFF51AFD7ED558CCDull;
  hash ^= shape.last + (hash >> 29);
  hash *= kPerKey[k] | 1;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}
constexpr uint32_t PatPathHash(const DispatchKeyShape shapes[5]) {
  uint32_t hash = 0;
  for (int k = 0; k < 5; ++k) hash ^= PatKeyHashPart(shapes[k], k);
  return hash;
}

// A row of a table's key index: the hash of the row's key path, the shapes of its keys and the row's
// position.
struct DispatchIndexEntry {
  uint32_t hash;
  uint32_t row;
  DispatchKeyShape shapes[5];
};

// Buckets of a table's key index, chosen by the top bits of a path hash.
constexpr uint32_t kPatDispatchBucketBits = 8;
constexpr uint32_t kPatDispatchBuckets = 1u << kPatDispatchBucketBits;
constexpr uint32_t PatDispatchBucketOf(uint32_t pathHash) { return pathHash >> (32 - kPatDispatchBucketBits); }

// The tables the dispatcher reads: the model table first, then the common table. A table with an
// index finds the rows of a key path without comparing strings row by row: `index` holds one entry
// per row, ordered by hash and, within a hash, by row (so rows of one path still come in table
// order), and the entries of bucket b are index[buckets[b]] up to index[buckets[b + 1]]. Without an
// index the rows are scanned.
struct DispatchTable {
  const DispatchRow* rows;
  size_t count;
  const DispatchIndexEntry* index = nullptr;
  const uint16_t* buckets = nullptr;  // kPatDispatchBuckets + 1 entries
};

constexpr bool PatIndexBefore(const DispatchIndexEntry& a, const DispatchIndexEntry& b) {
  return a.hash != b.hash ? a.hash < b.hash : a.row < b.row;
}

// The key index of a table, built by the compiler: entries by hash, rows of one hash in table order,
// and the first entry of every bucket.
template <size_t N>
struct DispatchIndex {
  std::array<DispatchIndexEntry, N> entries{};
  std::array<uint16_t, kPatDispatchBuckets + 1> buckets{};
};

template <size_t N>
constexpr DispatchIndex<N> PatDispatchIndexOf(const DispatchRow (&rows)[N]) {
  static_assert(N < UINT16_MAX);
  DispatchIndex<N> index;
  for (size_t i = 0; i < N; ++i) {
    DispatchIndexEntry entry{0, static_cast<uint32_t>(i), {}};
    for (int k = 0; k < 5; ++k) {
      entry.shapes[k] = PatKeyShape(rows[i].keys[k], std::char_traits<char>::length(rows[i].keys[k]));
    }
    entry.hash = PatPathHash(entry.shapes);
    size_t at = i;
    for (; at > 0 && PatIndexBefore(entry, index.entries[at - 1]); --at) index.entries[at] = index.entries[at - 1];
    index.entries[at] = entry;
  }
  size_t at = 0;
  for (uint32_t b = 0; b <= kPatDispatchBuckets; ++b) {
    while (at < N && PatDispatchBucketOf(index.entries[at].hash) < b) ++at;
    index.buckets[b] = static_cast<uint16_t>(at);
  }
  return index;
}

// The first row at or after `from` whose five keys equal `keys` (a null key never matches);
// `*index` receives its index. False when none.
bool PatFindDispatchRow(DispatchTable table, size_t from, const char* const keys[5], size_t* index);

// A path as the dispatcher holds it: the keys (none null), their shapes and the path hash.
struct DispatchPath {
  const char* const* keys;
  const DispatchKeyShape* shapes;
  uint32_t hash;
};

// The shape of a key held in a token buffer of kPatTokenSize bytes.
DispatchKeyShape PatBufferKeyShape(const char* buffer, size_t length);

// False when the table has no row in the bucket, so no path of it can match.
inline bool PatMayHaveRows(const DispatchTable& table, uint32_t bucket) {
  return table.index == nullptr || table.buckets[bucket] != table.buckets[bucket + 1];
}

// Calls the handler of every row of `table` on `path`, in table order, with the dispatcher's
// `spares`. Results never stop the dispatch; true when a handler ran out of memory.
bool PatDispatchTo(const DispatchTable& table, const DispatchPath& path, PjlTokenizer* tok, PrinterInfoEx* info,
                   void* spares);
