/*
 * Turns the text of a model description into statements, then lets handlers pick words, numbers,
 * quoted strings and expression tokens out of a statement's value. MdlReadStatement moves an
 * MdlFileReader forward and fills the keyword, argument and value buffers of an MdlStatement,
 * which each call clears and reuses. An MdlCursor then walks the value text without copying it, so
 * it is valid only until the next read or MdlStatementFree. Byte decisions go through one class
 * table, and two-byte characters are recognised through a lead-byte table made beforehand by
 * MdlFillLeadByteTable.
 */
#include "model/model_lexer.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <windows.h>

namespace {

// Classes are OR-ed in because one byte can have several roles: '/' may stand in a keyword yet
// ends a word in MdlReadWord. Bytes from 0x80 up keep class 0, so they end a keyword or argument
// run but are ordinary bytes inside a word.
constexpr std::array<uint8_t, 256> BuildClassTable() {
  std::array<uint8_t, 256> t{};
  t['\t'] |= kMdlBlank;
  t[' '] |= kMdlBlank;
  t['\r'] |= kMdlLineEnd;
  t['\n'] |= kMdlLineEnd;
  for (int b = '0'; b <= '9'; ++b) t[b] |= kMdlDigit | kMdlHex | kMdlKeyword;
  for (int b = 'A'; b <= 'F'; ++b) t[b] |= kMdlHex;
  for (int b = 'a'; b <= 'f'; ++b) t[b] |= kMdlHex;
  for (int b = 'A'; b <= 'Z'; ++b) t[b] |= kMdlKeyword;
  for (int b = 'a'; b <= 'z'; ++b) t[b] |= kMdlKeyword;
  for (unsigned char b : {'/', '@', '[', '\\', ']', '^', '_', '`'}) t[b] |= kMdlKeyword;
  // Arguments take printable ASCII except ':' and '/'. MdlReadStatement relies on ':' being left
  // out, since that is how it finds where the value starts.
  for (int b = 0x21; b <= 0x7E; ++b) {
    if (b != '/' && b != ':') t[b] |= kMdlArgument;
  }
  t['\t'] |= kMdlTerminator;
  t[' '] |= kMdlTerminator;
  t['\r'] |= kMdlTerminator;
  t['\n'] |= kMdlTerminator;
  t[0] |= kMdlTerminator;
  for (unsigned char b : {':', '/', '"', '#', '$', '%', '&', '\'', '(', ')', '*', ',', '.', ';', '<',
                          '=', '>', '?', '{', '|', '}'}) {
    t[b] |= kMdlTerminator;
  }
  return t;
}

constexpr std::array<uint8_t, 256> kClassTable = BuildClassTable();

constexpr uint32_t kInitialCapacity = 1024;

// Keeps the allocation, so a buffer that grew for one long statement is reused by the next.
void BufferClear(MdlTokenBuffer* b) {
  b->length = 0;
  if (b->text) b->text[0] = '\0';
}

int BufferInit(MdlTokenBuffer* b) {
  // The extra byte holds the terminating NUL and is not counted in capacity; BufferReserve follows
  // the same rule.
  b->text = static_cast<char*>(calloc(kInitialCapacity + 1, 1));
  b->capacity = b->text ? kInitialCapacity : 0;
  b->length = 0;
  return b->text != nullptr;
}

// Makes room for `n` more bytes, growing the area by doubling. kMdlReadOk or kMdlReadNoMemory.
int BufferReserve(MdlTokenBuffer* b, uint32_t n) {
  // Written as a subtraction because length never exceeds capacity, whereas length + n could wrap.
  if (b->capacity - b->length >= n) return kMdlReadOk;
  // Doubling needs a nonzero capacity, so BufferInit must have succeeded. With capacity 1024,
  // length 1000 and n = 3000, it goes to 2048 and then 4096, which leaves 3096 free.
  uint32_t cap = b->capacity;
  while (cap - b->length < n) cap *= 2;
  // The old area is released only after the new one exists, so on failure the buffer still holds
  // its text. The zeroed memory also supplies the NUL after the copied bytes.
  char* grown = static_cast<char*>(calloc(static_cast<size_t>(cap) + 1, 1));
  if (!grown) return kMdlReadNoMemory;
  memcpy(grown, b->text, b->length);
  free(b->text);
  b->text = grown;
  b->capacity = cap;
  return kMdlReadOk;
}

// Appends one byte. kMdlReadOk, or kMdlReadMalformed when the statement passes its size limit,
// or kMdlReadNoMemory.
int BufferAppend(MdlTokenBuffer* b, unsigned char ch) {
  if (b->length >= kMdlMaxStatementBytes) return kMdlReadMalformed;
  if (int s = BufferReserve(b, 1); s != kMdlReadOk) return s;
  b->text[b->length++] = static_cast<char>(ch);
  b->text[b->length] = '\0';
  return kMdlReadOk;
}

// Delivers the next byte; false at the end of the data.
bool NextByte(MdlFileReader* r, unsigned char* out) {
  if (r->pos >= r->size) return false;
  *out = r->data[r->pos++];
  // Only '\n' counts, so a "\r\n" pair advances the line number once.
  if (*out == '\n') ++r->line;
  return true;
}

// Appends `first` (already taken from the reader) and the `more` bytes after it (none of them a
// line end, so the line count stays), as that many BufferAppend calls would: at the size limit
// the byte that does not fit is taken from the reader and the answer is kMdlReadMalformed.
// Statements are read a run at a time because a description is mostly long plain runs.
int AppendRun(MdlFileReader* r, MdlTokenBuffer* b, unsigned char first, size_t more) {
  // Example with room 3 and four bytes after `first`: `first` and two more are stored, and pos
  // moves by 3, past the two copied bytes and the one that did not fit. With room 0, `first`
  // itself is the byte that did not fit, so pos stays.
  const size_t room = b->length < kMdlMaxStatementBytes ? kMdlMaxStatementBytes - b->length : 0;
  if (1 + more > room) {
    if (room > 0) {
      if (int s = BufferReserve(b, uint32_t(room)); s != kMdlReadOk) return s;
      b->text[b->length] = static_cast<char>(first);
      memcpy(b->text + b->length + 1, r->data + r->pos, room - 1);
      b->length += uint32_t(room);
      b->text[b->length] = '\0';
    }
    r->pos += room;
    return kMdlReadMalformed;
  }
  if (int s = BufferReserve(b, uint32_t(1 + more)); s != kMdlReadOk) return s;
  b->text[b->length] = static_cast<char>(first);
  memcpy(b->text + b->length + 1, r->data + r->pos, more);
  b->length += uint32_t(1 + more);
  b->text[b->length] = '\0';
  r->pos += more;
  return kMdlReadOk;
}

// Reads until a line-end byte has been consumed; false at the end of the data.
bool SkipLine(MdlFileReader* r) {
  // Stops after a single line-end byte. For "\r\n" the '\n' is left behind, and MdlReadStatement
  // passes over it as an empty line.
  const unsigned char* data = r->data;
  size_t p = r->pos;
  while (p < r->size && !MdlIs(data[p], kMdlLineEnd)) ++p;
  if (p == r->size) {
    r->pos = p;
    return false;
  }
  if (data[p] == '\n') ++r->line;
  r->pos = p + 1;
  return true;
}

// Appends a run of bytes of class `cls` starting at `*c`; leaves the byte that ended the run in
// `*c`. kMdlReadOk, kMdlReadEnd, or an append failure.
int ReadClassRun(MdlFileReader* r, MdlTokenBuffer* b, uint8_t cls, unsigned char* c) {
  // An empty run is not an error here; the caller sees it from the buffer's length still being 0.
  if (!MdlIs(*c, cls)) return kMdlReadOk;
  // Neither class holds a line end, so the run moves no line count.
  size_t end = r->pos;
  while (end < r->size && MdlIs(r->data[end], cls)) ++end;
  if (int s = AppendRun(r, b, *c, end - r->pos); s != kMdlReadOk) return s;
  // Running out of data right after the run gives kMdlReadEnd although the bytes were stored, so a
  // statement cut off there is not delivered.
  return NextByte(r, c) ? kMdlReadOk : kMdlReadEnd;
}

bool SkipBlankBytes(MdlFileReader* r, unsigned char* c) {
  while (MdlIs(*c, kMdlBlank)) {
    if (!NextByte(r, c)) return false;
  }
  return true;
}

// Must list each byte that ReadValue tests for. One left out would be copied as part of a plain
// run and would never change the quote or bracket state.
constexpr std::array<bool, 256> BuildValueSpecials() {
  std::array<bool, 256> t{};
  for (unsigned char b : {'\r', '\n', '"', '(', ')', '{', '}', '%'}) t[b] = true;
  return t;
}

constexpr std::array<bool, 256> kValueSpecials = BuildValueSpecials();

// A byte of a value that ReadValue only copies: no line end, quote, bracket, escape or lead byte.
bool IsPlainValueByte(const uint8_t* leadBytes, unsigned char b) {
  return !kValueSpecials[b] && !MdlIsLead(leadBytes, b);
}

// Entered with the ':' already consumed. `c` is the byte being judged: each round updates the
// quote and bracket state from it, then stores it together with the plain bytes that follow. The
// value ends at a line end outside quotes and brackets, and that byte is consumed but not stored.
// A line end inside them is kept as part of the value. Data that stops before the closing line end
// gives kMdlReadEnd.
int ReadValue(MdlFileReader* r, MdlTokenBuffer* b) {
  unsigned char c;
  do {
    if (!NextByte(r, &c)) return kMdlReadEnd;
  } while (MdlIs(c, kMdlBlank));
  bool quoted = false;
  int paren = 0;
  int brace = 0;
  for (;;) {
    if (MdlIs(c, kMdlLineEnd) && !quoted && paren == 0 && brace == 0) return kMdlReadOk;
    int s;
    if (MdlIsLead(r->leadBytes, c)) {
      // The trail byte is taken with its lead, whatever it is (a '"' trail does not quote).
      if ((s = BufferAppend(b, c)) != kMdlReadOk) return s;
      if (!NextByte(r, &c)) return kMdlReadEnd;
    } else {
      switch (c) {
        case '"': quoted = !quoted; break;
        case '(':
          // Brackets are not allowed bare inside quotes. Parentheses may nest within braces, but a
          // brace may not open or close while a parenthesis is open.
          if (quoted) return kMdlReadMalformed;
          ++paren;
          break;
        case ')':
          if (quoted || paren == 0) return kMdlReadMalformed;
          --paren;
          break;
        case '{':
          if (quoted || paren) return kMdlReadMalformed;
          ++brace;
          break;
        case '}':
          if (quoted || paren || brace == 0) return kMdlReadMalformed;
          --brace;
          break;
        case '%':
          if (quoted) {
            // Inside quotes '%' makes the next byte literal. Both are stored, and the second skips
            // the switch, so %" does not close the quote and %( is accepted. DecodeLiteral removes
            // the '%' later.
            if ((s = BufferAppend(b, c)) != kMdlReadOk) return s;
            if (!NextByte(r, &c)) return kMdlReadEnd;
            if (MdlIs(c, kMdlLineEnd)) return kMdlReadMalformed;
          }
          break;
        default: break;
      }
    }
    // The bytes that follow and change no state go with this one.
    size_t end = r->pos;
    while (end < r->size && IsPlainValueByte(r->leadBytes, r->data[end])) ++end;
    if ((s = AppendRun(r, b, c, end - r->pos)) != kMdlReadOk) return s;
    if (!NextByte(r, &c)) return kMdlReadEnd;
  }
}

bool IsHex(char ch) { return MdlIs(static_cast<unsigned char>(ch), kMdlHex); }

// Expects a byte that IsHex accepted; anything else gives a meaningless number.
int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return ch - 'A' + 10;
}

// Lead-byte tables of the code pages met so far, published once made. A handful of pages is
// ever in use; one that finds no free slot is made again at each fill.
struct PageSlot {
  std::atomic<UINT> page{0};  // 0: free; set after the table is written
  uint8_t lead[256];
};
PageSlot g_pageTables[8];
std::mutex g_pageTablesLock;

// The acquire load pairs with the release store in KeepPageTable: a thread that sees the page
// number also sees the finished table, so lookups need no lock.
const uint8_t* PageTable(UINT cp) {
  for (const auto& slot : g_pageTables)
    if (slot.page.load(std::memory_order_acquire) == cp) return slot.lead;
  return nullptr;
}

void KeepPageTable(UINT cp, const uint8_t* lead) {
  std::lock_guard<std::mutex> g(g_pageTablesLock);
  // Another thread may have stored the same page between this caller's failed lookup and its
  // taking the lock; looking again avoids using two slots for one page.
  if (PageTable(cp)) return;
  for (auto& slot : g_pageTables) {
    // Relaxed is enough because slots are written only under this lock. If no slot is free the
    // loop just ends, and the caller still has its own filled table.
    if (slot.page.load(std::memory_order_relaxed) != 0) continue;
    std::memcpy(slot.lead, lead, sizeof slot.lead);
    slot.page.store(cp, std::memory_order_release);
    return;
  }
}

}  // namespace

uint8_t MdlByteClass(unsigned char b) { return kClassTable[b]; }

int MdlIsSystemLeadByte(unsigned char b) { return IsDBCSLeadByte(b) ? 1 : 0; }

// The returned pointer is the caller's own table, even when the contents come from the shared
// slots, so `table` must outlive each reader or cursor that uses it.
const uint8_t* MdlFillLeadByteTable(int (*isLeadByte)(unsigned char b), MdlLeadByteTable* table) {
  if (!isLeadByte) return nullptr;
  if (isLeadByte == MdlIsSystemLeadByte) {
    // The system's code page is asked once, not per byte value: each question looks whether the
    // machine settings changed. A page's lead bytes are fixed, so its table is made once.
    const UINT cp = GetACP();
    if (const uint8_t* known = PageTable(cp)) {
      std::memcpy(table->lead, known, sizeof table->lead);
      return table->lead;
    }
    for (int b = 0; b < 256; ++b) table->lead[b] = IsDBCSLeadByteEx(cp, static_cast<BYTE>(b)) ? 1 : 0;
    KeepPageTable(cp, table->lead);
    return table->lead;
  }
  for (int b = 0; b < 256; ++b) table->lead[b] = isLeadByte(static_cast<unsigned char>(b)) ? 1 : 0;
  return table->lead;
}

// Clearing first matters because the chain stops at the first failed allocation. The buffers not
// reached then hold null, which MdlStatementFree can pass to free.
int MdlStatementInit(MdlStatement* st) {
  *st = MdlStatement{};
  return BufferInit(&st->keyword) && BufferInit(&st->arg1) && BufferInit(&st->arg2) &&
         BufferInit(&st->value);
}

// Clearing the struct afterwards makes a second call harmless, but the statement needs
// MdlStatementInit again before it is read into.
void MdlStatementFree(MdlStatement* st) {
  free(st->keyword.text);
  free(st->arg1.text);
  free(st->arg2.text);
  free(st->value.text);
  *st = MdlStatement{};
}

// Consumes input up to the end of one statement, with `c` always holding the byte after the last
// part read. For "*Key A B: x" and a line end, the keyword is "Key", the arguments are "A" and
// "B", and the value is "x". Both arguments are optional, but once something other than ':'
// follows the keyword's blanks, at least one argument and a ':' are required.
int MdlReadStatement(MdlStatement* st, MdlFileReader* r) {
  BufferClear(&st->keyword);
  BufferClear(&st->arg1);
  BufferClear(&st->arg2);
  BufferClear(&st->value);
  unsigned char c;
  // Find the keyword: '*' not followed by '%' opens a statement; other lines are passed over.
  for (;;) {
    if (!NextByte(r, &c)) return kMdlReadEnd;
    if (c == '*') {
      // Taken before reading on, so it names the line of the '*' even if the value spans several
      // lines.
      st->line = r->line;
      if (!NextByte(r, &c)) return kMdlReadEnd;
      if (c != '%') break;
      if (!SkipLine(r)) return kMdlReadEnd;
      continue;
    }
    if (MdlIs(c, kMdlLineEnd)) continue;
    // Skipping the rest of the line means a '*' further along, for example after leading blanks,
    // does not open a statement.
    if (!SkipLine(r)) return kMdlReadEnd;
  }
  int s = ReadClassRun(r, &st->keyword, kMdlKeyword, &c);
  if (s != kMdlReadOk) return s;
  if (st->keyword.length == 0) return kMdlReadMalformed;
  // A keyword directly followed by a line end is a complete statement with empty arguments and
  // value.
  if (MdlIs(c, kMdlLineEnd)) return kMdlReadOk;
  if (!SkipBlankBytes(r, &c)) return kMdlReadEnd;
  if (c != ':') {
    if ((s = ReadClassRun(r, &st->arg1, kMdlArgument, &c)) != kMdlReadOk) return s;
    if (st->arg1.length == 0) return kMdlReadMalformed;
    if (!SkipBlankBytes(r, &c)) return kMdlReadEnd;
    if (c != ':') {
      if ((s = ReadClassRun(r, &st->arg2, kMdlArgument, &c)) != kMdlReadOk) return s;
      if (st->arg2.length == 0) return kMdlReadMalformed;
      if (!SkipBlankBytes(r, &c)) return kMdlReadEnd;
      if (c != ':') return kMdlReadMalformed;
    }
  }
  return ReadValue(r, &st->value);
}

void MdlSkipSpace(MdlCursor* c) {
  while (c->pos < c->len && MdlIs(static_cast<unsigned char>(c->text[c->pos]), kMdlBlank | kMdlLineEnd)) {
    ++c->pos;
  }
}

void MdlSkipBlanks(MdlCursor* c) {
  while (c->pos < c->len && MdlIs(static_cast<unsigned char>(c->text[c->pos]), kMdlBlank)) ++c->pos;
}

// Returns 1 even for an empty word: at ":x" the length is 0, `term` is ':' and the cursor stands
// on 'x'. For "*A4:x" the word is "A4".
int MdlReadWord(MdlCursor* c, MdlWord* out) {
  out->len = 0;
  out->text[0] = '\0';
  out->truncated = false;
  out->term = '\0';
  MdlSkipSpace(c);
  if (MdlAtEnd(c)) return 0;
  // '*' is itself a terminator, so without this step a name written with its '*' would come out
  // empty.
  if (c->text[c->pos] == '*') ++c->pos;
  while (c->pos < c->len) {
    char ch = c->text[c->pos++];
    if (MdlIs(static_cast<unsigned char>(ch), kMdlTerminator)) {
      out->term = ch;
      break;
    }
    if (out->len + 1 < sizeof(out->text)) {
      out->text[out->len++] = ch;
    } else {
      // Bytes that do not fit are still consumed, so the cursor ends after the whole word and the
      // next read starts in the right place.
      out->truncated = true;
    }
  }
  out->text[out->len] = '\0';
  return 1;
}

// Works on a trial position `p`, so a lone '-' is left for the caller; the leading space stays
// skipped.
int MdlReadNumber(MdlCursor* c, int64_t* out) {
  MdlSkipSpace(c);
  size_t p = c->pos;
  bool negative = false;
  if (p < c->len && c->text[p] == '-') {
    negative = true;
    ++p;
  }
  if (p >= c->len || !MdlIs(static_cast<unsigned char>(c->text[p]), kMdlDigit)) return 0;
  int64_t v = 0;
  bool overflow = false;
  while (p < c->len && MdlIs(static_cast<unsigned char>(c->text[p]), kMdlDigit)) {
    // Accumulation stops at the first excess so `v` cannot overflow, but the remaining digits are
    // still passed. On -1 the cursor is after the number and `*out` is untouched.
    if (!overflow) {
      v = v * 10 + (c->text[p] - '0');
      if (v > kMdlMaxNumber) overflow = true;
    }
    ++p;
  }
  c->pos = p;
  if (overflow) return -1;
  *out = negative ? -v : v;
  return 1;
}

int MdlSkipPast(MdlCursor* c, char ch) {
  while (c->pos < c->len) {
    if (c->text[c->pos++] == ch) return 1;
  }
  return 0;
}

namespace {

// Decodes from just after an opening quote.
char* DecodeLiteral(MdlCursor* c, size_t* outLen, bool* noMemory) {
  char* out = static_cast<char*>(malloc(c->len - c->pos + 1));
  if (!out) {
    *noMemory = true;
    c->pos = c->len;
    return nullptr;
  }
  size_t n = 0;
  while (c->pos < c->len) {
    unsigned char ch = static_cast<unsigned char>(c->text[c->pos]);
    if (ch == '"') {
      ++c->pos;
      break;
    }
    // Tested before the other cases so that a trail byte equal to '"', '<' or '%' is copied as
    // part of its character.
    if (MdlIsLead(c->leadBytes, ch) && c->pos + 1 < c->len) {
      out[n++] = static_cast<char>(ch);
      out[n++] = c->text[c->pos + 1];
      c->pos += 2;
    } else if (MdlIs(ch, kMdlLineEnd)) {
      ++c->pos;
    } else if (ch == '<') {
      // Between '<' and '>' pairs of hex digits become bytes and anything else is skipped: "<41
      // 42>" gives "AB", and in "<414>" the last 4 is dropped. "<00>" yields a NUL byte, so such
      // results must be handled by `outLen`, not strlen.
      ++c->pos;
      while (c->pos < c->len && c->text[c->pos] != '>') {
        if (IsHex(c->text[c->pos]) && c->pos + 1 < c->len && IsHex(c->text[c->pos + 1])) {
          out[n++] = static_cast<char>(HexValue(c->text[c->pos]) * 16 + HexValue(c->text[c->pos + 1]));
          c->pos += 2;
        } else {
          ++c->pos;
        }
      }
      if (c->pos < c->len) ++c->pos;
    } else if (ch == '%') {
      ++c->pos;
      if (c->pos < c->len) out[n++] = c->text[c->pos++];
    } else {
      out[n++] = static_cast<char>(ch);
      ++c->pos;
    }
  }
  // An empty literal also returns null, so only `noMemory` tells it from a failed allocation. That
  // flag is never cleared here; the caller has to set it to false first.
  if (n == 0) {
    free(out);
    *outLen = 0;
    return nullptr;
  }
  out[n] = '\0';
  *outLen = n;
  return out;
}

}  // namespace

char* MdlReadQuotedString(MdlCursor* c, size_t* outLen, bool* noMemory) {
  *outLen = 0;
  if (!MdlSkipPast(c, '"')) return nullptr;
  return DecodeLiteral(c, outLen, noMemory);
}

// When another byte stands there, the cursor stays on it and only the space before it is consumed,
// so the caller can try another form.
char* MdlReadQuotedStringHere(MdlCursor* c, size_t* outLen, bool* noMemory) {
  *outLen = 0;
  MdlSkipSpace(c);
  if (MdlPeek(c) != '"') return nullptr;
  ++c->pos;
  return DecodeLiteral(c, outLen, noMemory);
}

namespace {
bool IsOperatorChar(char ch) {
  return ch == '=' || ch == '!' || ch == '&' || ch == '|' || ch == '>' || ch == '<';
}
}  // namespace

// A run of keyword bytes is a number only if every byte is a digit: "12" is a number, "12a" a
// word. Operator characters are gathered into one token as long as they touch. Any other byte is a
// token of length 1, so each call either advances or reports the end.
MdlToken MdlScanToken(MdlCursor* c) {
  MdlSkipSpace(c);
  MdlToken t{kMdlTokEnd, c->pos, 0, 0, false};
  if (MdlAtEnd(c)) return t;
  const char* s = c->text;
  size_t p = c->pos;
  unsigned char ch = static_cast<unsigned char>(s[p]);
  if (MdlIs(ch, kMdlKeyword)) {
    size_t e = p;
    bool digits = true;
    while (e < c->len && MdlIs(static_cast<unsigned char>(s[e]), kMdlKeyword)) {
      if (!MdlIs(static_cast<unsigned char>(s[e]), kMdlDigit)) digits = false;
      ++e;
    }
    t.kind = digits ? kMdlTokNumber : kMdlTokWord;
    t.len = e - p;
    if (digits) {
      for (size_t i = p; i < e && !t.overflow; ++i) {
        t.number = t.number * 10 + (s[i] - '0');
        if (t.number > kMdlMaxNumber) t.overflow = true;
      }
    }
    c->pos = e;
    return t;
  }
  if (IsOperatorChar(static_cast<char>(ch))) {
    size_t e = p;
    while (e < c->len && IsOperatorChar(s[e])) ++e;
    t.kind = kMdlTokOperator;
    t.len = e - p;
    c->pos = e;
    return t;
  }
  t.len = 1;
  c->pos = p + 1;
  switch (ch) {
    case '(': t.kind = kMdlTokOpen; break;
    case ')': t.kind = kMdlTokClose; break;
    case '{': t.kind = kMdlTokBraceOpen; break;
    case '}': t.kind = kMdlTokBraceClose; break;
    default: t.kind = kMdlTokOther; break;
  }
  return t;
}

uint16_t MdlOperatorCode(const char* s, size_t len) {
  static constexpr struct {
    const char* text;
    uint16_t code;
  } kOps[] = {{"==", 1}, {"!=", 2}, {"&&", 3}, {"||", 4}, {"!", 5},
              {">", 6},  {"<", 7},  {">=", 8}, {"<=", 9}};
  for (const auto& op : kOps) {
    // Lengths are compared first, so ">" cannot match the start of ">=" and the order of the table
    // does not matter. A single "=" matches nothing and gives 0.
    if (strlen(op.text) == len && memcmp(op.text, s, len) == 0) return op.code;
  }
  return 0;
}

void MdlTokenText(const MdlCursor* c, const MdlToken& t, MdlWord* out) {
  size_t n = t.len;
  // 255 bytes still fit beside the NUL; from 256 on the text is cut and marked, the same limit
  // MdlReadWord has.
  out->truncated = n >= sizeof(out->text);
  if (out->truncated) n = sizeof(out->text) - 1;
  memcpy(out->text, c->text + t.start, n);
  out->text[n] = '\0';
  out->len = n;
  out->term = '\0';
}

// Bytes that are neither digits nor '-' are ignored: "No5=Tray" gives 5 and "12-3" gives -123. An
// argument without digits succeeds with 0, and on failure `*out` is left as it was.
int MdlParseStatementNumber(const char* arg, int32_t* out) {
  int64_t v = 0;
  bool negative = false;
  for (const char* p = arg; *p && *p != '=' && !MdlIs(static_cast<unsigned char>(*p), kMdlBlank); ++p) {
    if (*p == '-') {
      negative = true;
    } else if (*p >= '0' && *p <= '9') {
      v = v * 10 + (*p - '0');
      if (v > kMdlMaxNumber) return 0;
    }
  }
  *out = static_cast<int32_t>(negative ? -v : v);
  return 1;
}

// Points into `arg` and is not a copy, so it lasts only as long as the argument buffer. "5=" gives
// an empty string, while "5" gives null.
const char* MdlStatementName(const char* arg) {
  const char* eq = strchr(arg, '=');
  return eq ? eq + 1 : nullptr;
}

char* MdlStrDup(const char* s) {
  size_t n = strlen(s);
  char* d = static_cast<char*>(malloc(n + 1));
  if (d) memcpy(d, s, n + 1);
  return d;
}
