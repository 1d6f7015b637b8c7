#include "pjl_tokenizer.h"

#include <array>
#include <cstring>

namespace {

char At(const PjlTokenizer* tok, size_t index) {
  return index < tok->text.size() ? tok->text[index] : '\0';
}

char Peek(const PjlTokenizer* tok) { return At(tok, tok->cursor); }

// Character classes of the word scan: characters that end every word, and the space, which ends
// every word but a section name. PatInitTokenizer cuts the text at a NUL; one is still a stop.
constexpr uint8_t kEndsWord = 1;
constexpr uint8_t kEndsWordButSection = 2;
constexpr std::array<uint8_t, 256> kWordClass = [] {
  std::array<uint8_t, 256> classes{};
  for (unsigned char c : std::string_view("\r\n=:[]")) classes[c] = kEndsWord;
  classes[0] = kEndsWord;
  classes[static_cast<unsigned char>(' ')] = kEndsWordButSection;
  return classes;
}();

void Skip(PjlTokenizer* tok) {
  if (Peek(tok) != '\0') ++tok->cursor;
}

// Copies of this fixed size need no length-dependent branches; most words are shorter.
constexpr size_t kWholeCopy = 32;

// `readable`: bytes that may be read from word.data(), at least word.size().
inline void SetText(PjlTokenizer* tok, char* buffer, size_t size, std::string_view word, size_t readable) {
  // Trailing spaces go, but never the first character.
  while (word.size() > 1 && word.back() == ' ') word.remove_suffix(1);
  tok->overlong = word.size() > size - 1;
  if (tok->overlong) {
    word = {};
    readable = 0;
  }
  if (size > kWholeCopy && readable >= kWholeCopy && word.size() <= kWholeCopy) {
    std::memcpy(buffer, word.data(), kWholeCopy);
  } else if (!word.empty()) {
    std::memcpy(buffer, word.data(), word.size());
  }
  buffer[word.size()] = '\0';
  tok->length = word.size();
}

// The part of the text from `start` to `end`, and how much may be read from its start.
inline void SetTextOf(PjlTokenizer* tok, char* buffer, size_t size, size_t start, size_t end) {
  SetText(tok, buffer, size, tok->text.substr(start, end - start), tok->text.size() - start);
}

inline void SetTextOf(PjlTokenizer* tok, char* buffer, size_t size, std::string_view literal) {
  SetText(tok, buffer, size, literal, literal.size());
}

// The states' word kinds (index = state).
constexpr int kWordKind[15] = {0, 0, kTokCommand, kTokCategory, kTokAfterColon, kTokAfterEquals, kTokLineEnd,
                               kTokSection, kTokSectionValue, kTokCount, kTokType, kTokLineEnd, kTokTab,
                               kTokItem, kTokItemValue};

// More calls than states without moving means the machine is circling in place.
constexpr uint32_t kMaxStall = 15;

}  // namespace

void PatInitTokenizer(PjlTokenizer* tok, std::string_view text) {
  // A NUL inside the text ends it, as it would for a C string, but nothing past the length is read.
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  *tok = PjlTokenizer{text, 0, 1, false, 0, 0};
}

namespace {

inline void SkipBlanks(PjlTokenizer* tok) {
  const char* const text = tok->text.data();
  const size_t size = tok->text.size();
  size_t at = tok->cursor;
  while (at < size && (text[at] == ' ' || text[at] == '\r')) ++at;
  tok->cursor = at;
}

// One token (see PatReadToken); forced inline into the state machine, which reads every token
// through it: as a call it saves and restores six registers per token.
[[gnu::always_inline]] inline int ReadToken(PjlTokenizer* tok, char* buffer, size_t size, int wordKind) {
  const char* const text = tok->text.data();
  const size_t length = tok->text.size();
  const size_t start = tok->cursor;
  if (start >= length || text[start] == '\0') {
    SetTextOf(tok, buffer, size, {});
    return kTokEnd;  // the cursor stays, so every later call yields the end again
  }
  int kind = wordKind;
  const char c = text[start];
  if (c == '\t' || c == '\n' || c == '\f') {
    SetTextOf(tok, buffer, size, start, start + 1);
    tok->cursor = start + 1;
    kind = c == '\t' ? kTokTab : c == '\n' ? kTokLineEnd : kTokFormFeed;
  } else if (c == '"') {
    const size_t from = start + 1;
    const void* quote = std::memchr(text + from, '"', length - from);
    const size_t end = quote != nullptr ? static_cast<const char*>(quote) - text : length;
    SetTextOf(tok, buffer, size, from, end);
    tok->cursor = quote != nullptr ? end + 1 : end;
  } else {
    const uint8_t stops = wordKind == kTokSection ? kEndsWord : kEndsWord | kEndsWordButSection;
    size_t end = start;
    while (end < length && (kWordClass[static_cast<unsigned char>(text[end])] & stops) == 0) ++end;
    SetTextOf(tok, buffer, size, start, end);
    tok->cursor = end;
  }
  SkipBlanks(tok);
  return kind;
}

}  // namespace

void PatSkipBlanks(PjlTokenizer* tok) { SkipBlanks(tok); }

int PatReadToken(PjlTokenizer* tok, char* buffer, size_t size, int wordKind) {
  return ReadToken(tok, buffer, size, wordKind);
}

uint32_t PatNextToken(PjlTokenizer* tok, char* buffer, size_t size, int* kind) {
  const size_t before = tok->cursor;
  uint32_t result = 0;
  auto fail = [&] {
    result = kPatGrammarError;
    tok->state = 1;
  };

  if (tok->state == 1) {
    const size_t found = tok->text.find("@PJL", tok->cursor);
    if (found == std::string_view::npos) {
      tok->cursor = tok->text.size();
      SetTextOf(tok, buffer, size, {});
      *kind = kTokEnd;
      return 0;
    }
    tok->cursor = found + 4;
    SetTextOf(tok, buffer, size, "@PJL");
    SkipBlanks(tok);
    tok->state = 2;
    tok->stall = 0;
    *kind = kTokPrefix;
    return 0;
  }

  const int state = tok->state;
  const int k = ReadToken(tok, buffer, size, kWordKind[state]);
  *kind = k;
  const char next = Peek(tok);
  switch (state) {
    case 2:
      tok->state = k == kTokLineEnd ? 1 : 3;
      break;
    case 3:
      if (k == kTokLineEnd) {
        tok->state = 1;
      } else if (next == ':') {
        Skip(tok);
        SkipBlanks(tok);
        *kind = kTokCategoryColon;
        tok->state = 4;
      } else if (next == '=') {
        Skip(tok);
        SkipBlanks(tok);
        tok->state = 5;
      } else {
        tok->state = 6;
      }
      break;
    case 4:
      if (k == kTokAfterColon) tok->state = 3; else fail();
      break;
    case 5:
      tok->state = k == kTokLineEnd ? 1 : 6;
      break;
    case 6:
      if (k != kTokLineEnd) fail();
      else tok->state = (next == '@' || next == '\x1B') ? 1 : 7;
      break;
    case 7:
      if (k != kTokSection) {
        fail();
      } else if (next == '\n') {
        tok->state = 11;
      } else if (next == '[') {
        Skip(tok);
        tok->state = 9;
      } else if (next == '=') {
        Skip(tok);
        tok->state = 8;
      } else {
        fail();
      }
      break;
    case 8:
      if (k != kTokSectionValue) {
        fail();
      } else if (next == '[') {
        Skip(tok);
        tok->state = 9;
      } else {
        tok->state = 11;
      }
      break;
    case 9:
      if (k == kTokCount) tok->state = 10; else fail();
      break;
    case 10:
      if (k != kTokType) {
        fail();
      } else if (next == ']') {
        Skip(tok);
        SkipBlanks(tok);
        tok->state = 11;
      }
      break;
    case 11:
      if (k != kTokLineEnd) fail();
      else tok->state = (next == '\t' || next == '\f') ? 12 : next == '@' ? 1 : 7;
      break;
    case 12:
      if (k == kTokFormFeed) tok->state = 1;
      else if (k == kTokTab) tok->state = 13;
      else fail();
      break;
    case 13:
      if (k != kTokItem) {
        fail();
      } else if (next == '=') {
        Skip(tok);
        SkipBlanks(tok);
        tok->state = 14;
      } else {
        tok->state = next == '\n' ? 11 : 14;
      }
      break;
    case 14:
      if (k == kTokItemValue && next == '\n') tok->state = 11; else fail();
      break;
    default:
      fail();
      break;
  }
  if (result == 0 && *kind == kTokEnd && tok->state != 1) fail();

  // A path through the states that keeps the cursor in place (for example "[1 A=" inside brackets)
  // would circle for ever; after more calls than there are states it is a grammar error, and state 1
  // then moves on to the next "@PJL".
  tok->stall = tok->cursor == before ? tok->stall + 1 : 0;
  if (result == 0 && tok->stall > kMaxStall) fail();
  if (result != 0) tok->stall = 0;
  return result;
}
