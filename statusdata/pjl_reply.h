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
using PatReplyHandler = uint32_t (*)(PjlTokenizer* tok, PrinterInfoEx* info, void* reserved, int32_t value);

struct DispatchRow {
  const char* keys[5];  // K1..K5; "" matches only an empty key
  PatReplyHandler handler;
  int32_t value;
};

// The tables the dispatcher reads: the model table first, then the common table.
struct DispatchTable {
  const DispatchRow* rows;
  size_t count;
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
