// PJL replies: the check that a reply answers its query, the dispatch of reply lines to handlers by
// their key path, and the walk over a reply tree that fills a caller's record.
#pragma once

#include <cstdint>
#include <string_view>

#include "dispatch_index.h"
#include "field_text.h"
#include "pjl_tokenizer.h"

struct PrinterInfoEx;
struct QueryTree;

// The tables the dispatcher reads: the model table first, then the common table.
DispatchTable PatModelDispatchTable();
DispatchTable PatCommonDispatchTable();

// Value tables of the reply parsers (exact, case-sensitive names).
extern const NameValue kPaperSizeNames[];
extern const NameValue kMediaNames[];
extern const NameValue kQuantityNames[];
extern const NameValue kSpecialTraySources[];
extern const NameValue kVersionItems[];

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
