// PJL replies: the check that a reply answers its query, the dispatch of reply lines to handlers by
// their key path, and the walk over a reply tree that fills a caller's record.
#pragma once

#include <cstdint>
#include <string_view>

#include "field_text.h"
#include "pjl_tokenizer.h"

struct PrinterInfoEx;
struct QueryTree;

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

DispatchTable PatModelDispatchTable();
DispatchTable PatCommonDispatchTable();

// Value tables of the reply parsers (exact, case-sensitive names).
extern const NameValue kPaperSizeNames[];
extern const NameValue kMediaNames[];
extern const NameValue kQuantityNames[];
extern const NameValue kSpecialTraySources[];
extern const NameValue kVersionItems[];

// The first row at or after `from` whose five keys equal `keys` (a null key never matches);
// `*index` receives its index. False when none.
bool PatFindDispatchRow(DispatchTable table, size_t from, const char* const keys[5], size_t* index);

// Splits `text` into tokens and calls every matching handler. 0; 8 when a handler ran out of memory
// (the dispatch still goes on to the end); else the grammar error that ended the dispatcher's own
// reading (what was stored before stays).
uint32_t PatDispatchPjlReply(PrinterInfoEx* info, DispatchTable model, std::string_view text);

// 0 when every question of `query` is answered in `reply` (its category followed later by a form
// feed); 0x20000002 when one is not or the reply breaks the grammar; 13 when the query does.
uint32_t PatReplyAnswersQuery(std::string_view query, std::string_view reply);

// Checks the answers of a reply tree against the query it holds; 0, 87 or 0x20000002.
uint32_t PatValidateReplyTree(const QueryTree* root);

// Checks and parses a reply tree (root 2 or 3) into `info`; 0 or an error code (8, after the whole
// walk, when a reply handler ran out of memory).
uint32_t PatParseReplyTree(const QueryTree* root, PrinterInfoEx* info);

// True for status codes of the error class.
bool PatIsErrorStatusCode(int32_t code);

// Parses an IEEE 1284 device ID into `info`; 0, or 8 when a string cannot be stored.
uint32_t PatParseDeviceId(std::string_view text, PrinterInfoEx* info);
