// Helpers shared by the reader's files: bounded little-endian reads and formatted appends.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "wenxstream.h"

namespace wsi {

using Bytes = std::span<const uint8_t>;

// Reads that answer 0 for any byte outside the span, so a short command never reads past it.
inline uint8_t U8(Bytes b, size_t at) { return at < b.size() ? b[at] : 0; }
inline uint16_t U16(Bytes b, size_t at) { return uint16_t(U8(b, at) | U8(b, at + 1) << 8); }
inline uint32_t U32(Bytes b, size_t at) { return uint32_t(U16(b, at)) | uint32_t(U16(b, at + 2)) << 16; }
inline int16_t S16(Bytes b, size_t at) { return int16_t(U16(b, at)); }
inline int32_t S32(Bytes b, size_t at) { return int32_t(U32(b, at)); }
inline WsRect Rect(Bytes b, size_t at) { return {S32(b, at), S32(b, at + 4), S32(b, at + 8), S32(b, at + 12)}; }
inline uint64_t Align4(uint64_t n) { return (n + 3) & ~uint64_t(3); }

__attribute__((format(printf, 2, 3))) inline void Appendf(std::string* out, const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) return;
  if (size_t(n) < sizeof small) {
    out->append(small, size_t(n));
    return;
  }
  std::string big(size_t(n) + 1, '\0');
  va_start(args, format);
  vsnprintf(big.data(), big.size(), format, args);
  va_end(args);
  out->append(big.data(), size_t(n));
}

// The record types a header may carry; any other first byte starts pass-through data.
inline bool IsKnownType(uint8_t type) {
  return type == kWsPageData || type == kWsPageEnd || type == kWsJobHeader || type == kWsPageStart ||
         type == kWsCommands || type == kWsDevmode;
}

inline void AddFault(std::vector<WsFault>* faults, uint64_t offset, std::string text) {
  faults->push_back({offset, std::move(text)});
}

// Length of the command whose first bytes are `head`, by its opcode's rule. Answers 1 with the
// length, 0 for an unknown opcode, -1 when `head` is shorter than the `need` bytes the rule reads.
int CommandLength(Bytes head, uint32_t* length, size_t* need);

// The record-order check's state, carried from one piece of a stream to the next (a stream judged
// piece by piece is cut at page starts).
enum FramingState { kHeader, kAfterPageStart, kInPage, kBetweenPages };
struct FramingCarry {
  FramingState state = kHeader;
  bool sawJobHeader = false;
  int page = 0;      // pages started before the piece
  bool last = true;  // the piece ends the stream
  // The job's start: the header texts before its first page must switch the printer into the
  // page language, or the printer reads the pages as text.
  bool pagesBegun = false;
  bool headerText = false;
  bool languageSwitch = false;
  uint64_t firstHeader = 0;  // file offset of the first job header record
};
// The record-order check over s->records (types and offsets only; no payload is read). Pages
// number on from carry->page.
void CheckFraming(WsStream* s, FramingCarry* carry);
// Parses and judges `data`, the piece of a stream at file offset `base` that follows what `carry`
// says, into `s` (offsets of records and commands relative to the piece, of faults to the file).
void ParsePiece(std::vector<uint8_t> data, uint64_t base, FramingCarry* carry, WsStream* s);
// The faults only the end of the whole stream shows (no job header at all).
void EndFraming(const FramingCarry& carry, std::vector<WsFault>* faults);

// Hex and text lines of raw bytes, 16 a line, each with its file offset.
void AppendHexDump(std::string* out, Bytes bytes, uint64_t offset, const char* indent);

}  // namespace wsi
