// Record framing, pass-through data, the split of command records into commands, and the order
// of the records of a job and its pages.
#include "wenxstream.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "wenxstream-private.h"

using namespace wsi;

namespace {

constexpr size_t kHeaderSize = 8;
constexpr uint64_t kMaxFileSize = uint64_t(1) << 30;

// A valid header: a known type, zero reserved bytes and a payload that ends inside the file.
bool IsValidHeader(Bytes all, size_t at) {
  if (all.size() - at < kHeaderSize) return false;
  if (!IsKnownType(all[at]) || all[at + 1] != 0 || all[at + 2] != 0 || all[at + 3] != 0) return false;
  return U32(all, at + 4) <= all.size() - at - kHeaderSize;
}

// Pass-through data starts where no valid header does; it runs up to the next offset where one
// begins. Data that starts with a byte of the record-type range (0xF0-0xFF) is a broken header
// rather than pass-through data (printer languages do not begin so), and is judged as one.
void JudgeRawStart(Bytes all, size_t at, std::vector<WsFault>* faults) {
  const uint8_t type = all[at];
  if (type < 0xF0) return;
  if (all.size() - at < kHeaderSize) {
    AddFault(faults, at, "record header cut short by the end of the file");
    return;
  }
  if (!IsKnownType(type)) {
    char text[64];
    snprintf(text, sizeof text, "unknown record type %u", type);
    AddFault(faults, at, text);
    return;
  }
  for (size_t i = 1; i < 4; ++i) {
    if (all[at + i] != 0) {
      char text[64];
      snprintf(text, sizeof text, "reserved byte %zu of the record header is 0x%02X, not 0", i,
               all[at + i]);
      AddFault(faults, at + i, text);
      return;
    }
  }
  char text[96];
  snprintf(text, sizeof text, "record %u payload of %u bytes runs past the end of the file", type,
           U32(all, at + 4));
  AddFault(faults, at, text);
}

void FrameRecords(WsStream* s) {
  Bytes all(s->bytes);
  size_t at = 0;
  while (at < all.size()) {
    if (IsValidHeader(all, at)) {
      const uint32_t length = U32(all, at + 4);
      s->records.push_back({at, all[at], length, at + kHeaderSize, 0});
      at += kHeaderSize + length;
      continue;
    }
    size_t end = at + 1;
    while (end < all.size() && !IsValidHeader(all, end)) ++end;
    JudgeRawStart(all, at, &s->faults);
    s->records.push_back({at, kWsRaw, uint32_t(std::min<size_t>(end - at, UINT32_MAX)), at, 0});
    at = end;
  }
}

void AddLengthFault(std::vector<WsFault>* faults, uint64_t offset, uint8_t op, const char* what,
                    uint32_t length) {
  char text[128];
  snprintf(text, sizeof text, "command %u: length %u %s", op, length, what);
  AddFault(faults, offset, text);
}

// Joins an image that runs past its record with the command records right behind it (an empty
// one included). Answers false when they end first or the image is beyond the cap;
// `nextRecord`/`nextPos` tell where the commands go on.
bool JoinImage(WsStream* s, size_t record, size_t pos, uint32_t length, WsCommand* c,
               size_t* nextRecord, size_t* nextPos) {
  if (length > kWsMaxJoinedCommand) return false;
  std::vector<uint8_t> joined;
  // The bytes behind the command bound what a join can take, whatever its length field says.
  joined.reserve(std::min<size_t>(length, s->bytes.size() - size_t(s->records[record].payloadOffset + pos)));
  std::vector<WsCommand::Piece> pieces;
  size_t r = record;
  size_t p = pos;
  while (joined.size() < length) {
    if (r >= s->records.size() || s->records[r].type != kWsCommands) return false;
    if (r != record && s->records[r - 1].payloadOffset + s->records[r - 1].length !=
                           s->records[r].offset) {
      return false;
    }
    Bytes payload = s->Payload(s->records[r]);
    const size_t take = std::min<size_t>(payload.size() - p, length - joined.size());
    if (take > 0) {
      pieces.push_back({uint32_t(joined.size()), s->records[r].payloadOffset + p});
      joined.insert(joined.end(), payload.begin() + p, payload.begin() + p + take);
    }
    p += take;
    if (joined.size() < length) {
      ++r;
      p = 0;
    }
  }
  s->joined.push_back(std::move(joined));
  c->bytes = Bytes(s->joined.back());
  c->pieces = std::move(pieces);
  *nextRecord = r;
  *nextPos = p;
  return true;
}

void SplitCommands(WsStream* s) {
  size_t resumeRecord = 0, resumePos = 0;
  for (size_t i = 0; i < s->records.size(); ++i) {
    const WsRecord& rec = s->records[i];
    if (rec.type != kWsCommands) continue;
    if (i < resumeRecord) continue;  // consumed by an image joined across records
    size_t pos = i == resumeRecord ? resumePos : 0;
    Bytes payload = s->Payload(rec);
    while (pos < payload.size()) {
      const uint64_t offset = rec.payloadOffset + pos;
      Bytes rest = payload.subspan(pos);
      const uint8_t op = rest[0];
      uint32_t length = 0;
      size_t need = 0;
      const int rule = CommandLength(rest, &length, &need);
      if (rule == 0) {
        char text[64];
        snprintf(text, sizeof text, "unknown opcode %u; rest of the record skipped", op);
        AddFault(&s->faults, offset, text);
        break;
      }
      if (rule < 0) {
        char text[96];
        snprintf(text, sizeof text, "command %u cut short: %zu of its first %zu bytes in the record",
                 op, rest.size(), need);
        AddFault(&s->faults, offset, text);
        break;
      }
      if (length < 4) {
        AddLengthFault(&s->faults, offset, op, "is under 4", length);
        break;
      }
      if (length % 4 != 0) {
        AddLengthFault(&s->faults, offset, op, "is not a multiple of 4", length);
        break;
      }
      WsCommand c{offset, i, rec.page, op, length, {}, {}};
      if (length <= rest.size()) {
        c.bytes = rest.first(length);
        s->commands.push_back(std::move(c));
        pos += length;
        continue;
      }
      size_t nextRecord = 0, nextPos = 0;
      if (op == 32 && JoinImage(s, i, pos, length, &c, &nextRecord, &nextPos)) {
        s->commands.push_back(std::move(c));
        if (nextRecord == i) {
          pos = nextPos;
          continue;
        }
        resumeRecord = nextRecord;
        resumePos = nextPos;
        break;
      }
      AddLengthFault(&s->faults, offset, op, "crosses the end of its record", length);
      break;
    }
  }
}

}  // namespace

// Record order of a job: job header records (243, then 247) before the pages; each page 244, 240,
// commands (245), 241. Pass-through data may stand anywhere. Pages number from their 244 record.
void wsi::CheckFraming(WsStream* s, FramingCarry* carry) {
  FramingState& state = carry->state;
  bool& sawJobHeader = carry->sawJobHeader;
  int& page = carry->page;
  WsPage* open = nullptr;
  auto fault = [&](uint64_t offset, const char* text) { AddFault(&s->faults, offset, text); };
  for (WsRecord& r : s->records) {
    switch (r.type) {
      case kWsRaw:
        r.page = open != nullptr ? page : 0;
        continue;
      case kWsJobHeader:
        if (state == kAfterPageStart || state == kInPage) fault(r.offset, "job header record inside a page");
        sawJobHeader = true;
        if (state != kAfterPageStart && state != kInPage) state = kHeader;
        break;
      case kWsDevmode:
        if (state != kHeader || !sawJobHeader) fault(r.offset, "DEVMODE record not right after a job header");
        break;
      case kWsPageStart:
        if (!sawJobHeader) fault(r.offset, "page before the job header");
        if (state == kAfterPageStart || state == kInPage) fault(r.offset, "page start inside a page");
        ++page;
        s->pages.push_back({page, r.offset, r.payloadOffset + r.length, 0, 0, 0});
        open = &s->pages.back();
        state = kAfterPageStart;
        break;
      case kWsPageData:
        if (state != kAfterPageStart) fault(r.offset, "record 240 not right after a page start");
        if (r.length != 0) fault(r.offset, "record 240 carries a payload");
        if (open != nullptr) state = kInPage;
        break;
      case kWsCommands:
        if (state != kInPage) fault(r.offset, "command record outside a page");
        break;
      case kWsPageEnd:
        if (state != kInPage) fault(r.offset, "page end without an open page");
        state = kBetweenPages;
        break;
    }
    if (open != nullptr) {
      r.page = page;
      open->end = r.payloadOffset + r.length;
      if (r.type == kWsCommands) open->commandBytes += r.length;
    }
    if (r.type == kWsPageEnd) open = nullptr;
  }
  // A page still open where the piece ends is ended by the next piece's page start, which says so.
  if (open != nullptr && carry->last) fault(open->offset, "page not ended by a page-end record");
}

namespace {

// Every page's commands open with a begin-page command and close with an end-page command.
void CheckPageCommands(WsStream* s) {
  for (WsCommand& c : s->commands) c.page = s->records[c.record].page;
  size_t i = 0;
  for (WsPage& p : s->pages) {
    while (i < s->commands.size() && s->commands[i].page < p.number) ++i;
    p.firstCommand = i;
    while (i < s->commands.size() && s->commands[i].page == p.number) ++i;
    p.commandCount = i - p.firstCommand;
    if (p.commandCount == 0) {
      AddFault(&s->faults, p.offset, "page without a begin-page command");
      continue;
    }
    for (size_t k = p.firstCommand; k < i; ++k) {
      const WsCommand& c = s->commands[k];
      const bool first = k == p.firstCommand, last = k + 1 == i;
      if (first && c.opcode != 96) AddFault(&s->faults, c.offset, "page does not begin with a begin-page command");
      if (!first && c.opcode == 96) AddFault(&s->faults, c.offset, "begin-page command inside a page");
      if (!last && c.opcode == 97) AddFault(&s->faults, c.offset, "commands after the end-page command");
      if (last && c.opcode != 97) AddFault(&s->faults, c.offset, "page does not end with an end-page command");
    }
  }
}

}  // namespace

void wsi::ParsePiece(std::vector<uint8_t> data, uint64_t base, FramingCarry* carry, WsStream* s) {
  // The lists keep their room from piece to piece when a caller parses piece after piece into
  // one stream.
  s->records.clear();
  s->commands.clear();
  s->pages.clear();
  s->faults.clear();
  s->joined.clear();
  s->bytes = std::move(data);
  FrameRecords(s);
  CheckFraming(s, carry);
  SplitCommands(s);
  CheckPageCommands(s);
  bool noLanguageSwitch = false;
  for (const WsRecord& r : s->records) {
    Bytes payload = s->Payload(r);
    if (r.type == kWsJobHeader || r.type == kWsPageStart || r.type == kWsPageEnd) {
      WsCheckHeaderText(payload, r.payloadOffset, &s->faults);
    } else if (r.type == kWsDevmode) {
      WsCheckDevmode(payload, r.offset, &s->faults);
    }
    if (carry->pagesBegun) continue;
    if (r.type == kWsJobHeader) {
      if (!carry->headerText) {
        carry->firstHeader = base + r.offset;
        // Later header records (the job name, notifications, a device reset's header) follow
        // inside the job; the first opens it.
        if (!WsOpensWithUniversalExit(payload))
          AddFault(&s->faults, r.payloadOffset, "job header does not begin with the universal exit sequence");
      }
      carry->headerText = true;
      constexpr std::string_view kSwitch = "@PJL ENTER LANGUAGE";
      carry->languageSwitch = carry->languageSwitch ||
                              std::search(payload.begin(), payload.end(), kSwitch.begin(), kSwitch.end()) != payload.end();
    } else if (r.type == kWsPageStart) {
      carry->pagesBegun = true;
      noLanguageSwitch = carry->headerText && !carry->languageSwitch;
    }
  }
  for (const WsCommand& c : s->commands) WsCheckCommand(c, &s->faults);
  // A fault names a field or payload by its place; in a record or command cut short by the end of
  // the data that place can lie at or past the end, and a fault always points into the stream.
  const uint64_t lastByte = s->bytes.empty() ? 0 : s->bytes.size() - 1;
  for (WsFault& f : s->faults) f.offset = std::min(f.offset, lastByte) + base;
  if (noLanguageSwitch)
    s->faults.push_back({carry->firstHeader, "job header without the language switch (@PJL ENTER LANGUAGE)"});
  std::stable_sort(s->faults.begin(), s->faults.end(),
                   [](const WsFault& a, const WsFault& b) { return a.offset < b.offset; });
}

void wsi::EndFraming(const FramingCarry& carry, std::vector<WsFault>* faults) {
  // Every job opens with its header; an empty file or bare pass-through data is not a job.
  if (!carry.sawJobHeader) faults->insert(faults->begin(), WsFault{0, "no job header record"});
}

int WsParseStream(std::span<const uint8_t> data, WsStream* s) {
  FramingCarry carry;
  ParsePiece(std::vector<uint8_t>(data.begin(), data.end()), 0, &carry, s);
  EndFraming(carry, &s->faults);
  return 1;
}

int WsReadStreamFile(const char* path, WsStream* stream, std::string* error) {
  const bool standardInput = strcmp(path, "-") == 0;
  const std::string name = standardInput ? "standard input" : path;
  FILE* f = standardInput ? stdin : fopen(path, "rb");
  if (f == nullptr) {
    *error = "cannot open " + name + ": " + strerror(errno);
    return 0;
  }
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  size_t n;
  bool tooLarge = false;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (data.size() + n > kMaxFileSize) {
      tooLarge = true;
      break;
    }
    data.insert(data.end(), chunk, chunk + n);
  }
  const bool failed = ferror(f) != 0;
  if (!standardInput) fclose(f);
  if (tooLarge) {
    *error = name + ": larger than 1 GiB, not read";
    return 0;
  }
  if (failed) {
    *error = "cannot read " + name;
    return 0;
  }
  FramingCarry carry;
  ParsePiece(std::move(data), 0, &carry, stream);
  EndFraming(carry, &stream->faults);
  return 1;
}

uint64_t WsCommandOffset(const WsCommand& c, uint32_t at) {
  if (c.pieces.empty()) return c.offset + at;
  const WsCommand::Piece* piece = &c.pieces.front();
  for (const WsCommand::Piece& p : c.pieces) {
    if (p.at <= at) piece = &p;
  }
  return piece->offset + (at - piece->at);
}
