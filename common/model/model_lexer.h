// Tokenizer of the model description reader: byte classes, the statement reader and the cursor
// operations that handlers use on a statement's value. Internal to common/model.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/model_parse.h"

// Byte classes; a byte may belong to several.
enum : uint8_t {
  kMdlBlank = 0x01,
  kMdlLineEnd = 0x02,
  kMdlDigit = 0x04,
  kMdlHex = 0x08,
  kMdlKeyword = 0x10,
  kMdlArgument = 0x20,
  kMdlTerminator = 0x40,
};
uint8_t MdlByteClass(unsigned char b);
inline bool MdlIs(unsigned char b, uint8_t cls) { return (MdlByteClass(b) & cls) != 0; }

// A growable, NUL-terminated text.
struct MdlTokenBuffer {
  uint32_t capacity;
  uint32_t length;
  char* text;
};

// The four buffers of one statement: keyword, first and second argument, value.
struct MdlStatement {
  MdlTokenBuffer keyword, arg1, arg2, value;
  uint32_t line;                // 1-based line on which the statement began
};

// Forward reader over the caller's bytes.
struct MdlFileReader {
  const unsigned char* data;
  size_t size;
  size_t pos;
  uint32_t line;                // 1-based line of the byte at pos
  const uint8_t* leadBytes;     // MdlLeadByteTable, or null for a single-byte code page
};

// Asks the code page's lead-byte test once for every byte value, so that reading a file does not
// call it per byte; the table has 256 entries.
struct MdlLeadByteTable {
  uint8_t lead[256];
};
// The system ANSI code page's test. MdlFillLeadByteTable asks the system for its page once for
// it, not once per byte value.
int MdlIsSystemLeadByte(unsigned char b);
// Fills `table` and returns it, or returns null when there is no test (single-byte code page).
const uint8_t* MdlFillLeadByteTable(int (*isLeadByte)(unsigned char b), MdlLeadByteTable* table);

// 1 when the four buffers were made; MdlStatementFree releases them (also after a failed init).
int MdlStatementInit(MdlStatement* st);
void MdlStatementFree(MdlStatement* st);
// Reads the next statement: kMdlReadOk, kMdlReadEnd, kMdlReadMalformed or kMdlReadNoMemory.
int MdlReadStatement(MdlStatement* st, MdlFileReader* reader);

// A cursor over a statement value (or any NUL-free span of text).
struct MdlCursor {
  const char* text;
  size_t len;
  size_t pos;
  const uint8_t* leadBytes;     // MdlLeadByteTable, or null
};
inline MdlCursor MdlValueCursor(const MdlStatement* st, const uint8_t* leadBytes) {
  return MdlCursor{st->value.text, st->value.length, 0, leadBytes};
}
inline bool MdlIsLead(const uint8_t* leadBytes, unsigned char b) { return leadBytes && leadBytes[b]; }

// A word copied out of the text; longer names than fit are marked truncated and match nothing.
struct MdlWord {
  char text[256];
  size_t len;
  bool truncated;
  char term;                    // the terminator consumed after it, 0 at the end of the text
};

void MdlSkipSpace(MdlCursor* c);        // blanks and line ends
void MdlSkipBlanks(MdlCursor* c);       // blanks only
inline bool MdlAtEnd(const MdlCursor* c) { return c->pos >= c->len; }
inline char MdlPeek(const MdlCursor* c) { return c->pos < c->len ? c->text[c->pos] : '\0'; }
// Skips space, drops one leading '*', reads to the next word terminator and consumes it.
// Returns 0 (nothing consumed) at the end of the text.
int MdlReadWord(MdlCursor* c, MdlWord* out);
// Skips space and reads an optional '-' and digits. Returns 1 with the number, 0 when no digits
// stand there (nothing consumed), -1 when the magnitude passes kMdlMaxNumber.
int MdlReadNumber(MdlCursor* c, int64_t* out);
// Moves past the next `ch`; 0 when there is none (the cursor is then at the end).
int MdlSkipPast(MdlCursor* c, char ch);
// Decodes the literal that begins at the first '"' from the cursor. Returns a new NUL-terminated
// copy (null for none or an empty literal; *noMemory set when allocation failed) and its
// decoded length; the cursor ends after the closing quote.
char* MdlReadQuotedString(MdlCursor* c, size_t* outLen, bool* noMemory);
// The same, but only when the next non-space byte is the opening quote.
char* MdlReadQuotedStringHere(MdlCursor* c, size_t* outLen, bool* noMemory);

// Expression tokens.
enum MdlTokenKind { kMdlTokEnd, kMdlTokOther, kMdlTokNumber, kMdlTokWord, kMdlTokOpen, kMdlTokClose,
                    kMdlTokBraceOpen, kMdlTokBraceClose, kMdlTokOperator };
struct MdlToken {
  MdlTokenKind kind;
  size_t start, len;            // span in the text
  int64_t number;               // kMdlTokNumber
  bool overflow;                // number past kMdlMaxNumber
};
MdlToken MdlScanToken(MdlCursor* c);
// Operator code of an operator run: == 1, != 2, && 3, || 4, ! 5, > 6, < 7, >= 8, <= 9, else 0.
uint16_t MdlOperatorCode(const char* s, size_t len);
// Copies a token's text into a word buffer (truncated when too long).
void MdlTokenText(const MdlCursor* c, const MdlToken& t, MdlWord* out);

// Statement number of an argument: up to the first blank or '=', every digit accumulates, a '-'
// anywhere negates. Returns 0 when the magnitude passes kMdlMaxNumber.
int MdlParseStatementNumber(const char* arg, int32_t* out);
// Text after the first '=' of an argument, or null.
const char* MdlStatementName(const char* arg);
// Duplicate of a C string, null on failure.
char* MdlStrDup(const char* s);
