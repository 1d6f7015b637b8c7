// The tokenizer of PJL replies: a fourteen-state machine over "@PJL" command lines, section lines,
// bracketed counts and tab-led item lines, closed by a form feed. It reads only inside the text it is
// given (a NUL inside ends the text too) and always makes progress, so any byte string terminates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Token kinds.
enum : int {
  kTokPrefix = 1,      // "@PJL"
  kTokCommand = 2,     // INFO, INQUIRE ...
  kTokLineEnd = 3,     // line feed, or a word read where a line end was due
  kTokCategory = 4,    // CONFIG, INTRAY1SIZE ...
  kTokCategoryColon = 5,
  kTokAfterColon = 6,
  kTokAfterEquals = 7,
  kTokSection = 8,     // section name at the start of a reply line; may hold spaces
  kTokSectionValue = 9,
  kTokCount = 10,      // first word inside brackets
  kTokType = 11,       // further words inside brackets
  kTokItem = 12,       // item name on a tab-led line
  kTokItemValue = 13,
  kTokFormFeed = 14,
  kTokTab = 15,
  kTokEnd = 255,
};

// Result of PatNextToken when the text breaks the grammar.
constexpr uint32_t kPatGrammarError = 13;

struct PjlTokenizer {
  std::string_view text;
  size_t cursor;
  int state;       // 1..14
  bool overlong;   // the last token did not fit its buffer (its text is then empty)
  uint32_t stall;  // calls in a row that did not move the cursor
  size_t length;   // characters of the last token copied into the buffer
};

void PatInitTokenizer(PjlTokenizer* tok, std::string_view text);
// Skips spaces and carriage returns.
void PatSkipBlanks(PjlTokenizer* tok);
// Reads one raw token with word kind `wordKind` into buffer[size] (size >= 1) and returns its kind.
// A token longer than size - 1 leaves the buffer empty and sets `overlong`; the cursor still moves
// past the whole token, to the separator behind it.
int PatReadToken(PjlTokenizer* tok, char* buffer, size_t size, int wordKind);
// Reads the next token of the grammar: 0 with *kind set, or 13 on a grammar error (state back to 1).
uint32_t PatNextToken(PjlTokenizer* tok, char* buffer, size_t size, int* kind);
