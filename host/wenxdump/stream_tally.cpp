// A stream of any size counted and judged piece by piece: record headers are read through a window
// that slides over the file, and the stream is cut before every page start; each piece is then read
// and judged as the full reader judges a whole stream, with the record-order state carried from one
// piece to the next. The memory used grows with the largest page, not with the stream. Pass-through
// data is found as the full reader finds it: it runs up to the next offset where a valid record
// header begins.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "wenxstream.h"
#include "wenxstream-private.h"

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kWindow = size_t(1) << 20;

// A window on the file that slides forward as it is read.
class Window {
 public:
  Window(FILE* f, uint64_t size) : f_(f), size_(size) { buffer_.reserve(kWindow); }
  // The bytes [at, at + n) (n <= 8, or fewer at the end of the file); false on a read error.
  bool Get(uint64_t at, size_t n, const uint8_t** bytes, size_t* got) {
    if (at < base_ || at + n > base_ + buffer_.size()) {
      if (at >= size_) return *got = 0, true;
      if (fseeko(f_, off_t(at), SEEK_SET) != 0) return false;
      buffer_.resize(size_t(std::min<uint64_t>(kWindow, size_ - at)));
      if (fread(buffer_.data(), 1, buffer_.size(), f_) != buffer_.size()) return false;
      base_ = at;
    }
    *bytes = buffer_.data() + (at - base_);
    *got = size_t(std::min<uint64_t>(n, base_ + buffer_.size() - at));
    return true;
  }

 private:
  FILE* f_;
  uint64_t size_;
  uint64_t base_ = 0;
  std::vector<uint8_t> buffer_;
};

uint32_t U32(const uint8_t* b) { return wsi::U32(wsi::Bytes(b, 8), 0); }

}  // namespace

namespace {

// The pieces of a stream and their verdicts.
class PieceJudge {
 public:
  PieceJudge(FILE* f, size_t maxPiece, WsStreamTally* tally, std::vector<WsFault>* faults)
      : f_(f), maxPiece_(maxPiece), tally_(tally), faults_(faults) {}

  // A record header (or pass-through run) of `type` at `at`: a page start ends the piece before it.
  bool Record(uint64_t at, uint8_t type) {
    if (type == kWsPageStart && at > start_ && !Judge(at, false)) return false;
    if (type == kWsPageStart) ++piecePages_;
    if (type == kWsJobHeader) pieceJobHeader_ = true;
    if (type != kWsRaw) lastType_ = type;  // pass-through data leaves the record order as it was
    return true;
  }
  // The end of the file at `size`.
  bool End(uint64_t size) {
    if (faults_ == nullptr) return true;
    if (!Judge(size, true)) return false;
    wsi::EndFraming(carry_, faults_);
    return true;
  }

 private:
  bool Judge(uint64_t end, bool last) {
    if (faults_ == nullptr) return true;
    carry_.last = last;
    if (end - start_ <= maxPiece_) {
      piece_.resize(size_t(end - start_));
      if (fseeko(f_, off_t(start_), SEEK_SET) != 0 || fread(piece_.data(), 1, piece_.size(), f_) != piece_.size())
        return false;
      wsi::ParsePiece(std::move(piece_), start_, &carry_, &stream_);
      faults_->insert(faults_->end(), stream_.faults.begin(), stream_.faults.end());
      piece_ = std::move(stream_.bytes);  // its buffer serves the next piece
    } else {
      // Too large to hold: its pages are counted, the record order carried on as it ended.
      tally_->pagesNotJudged += piecePages_;
      carry_.page += int(piecePages_);
      carry_.sawJobHeader = carry_.sawJobHeader || pieceJobHeader_;
      if (lastType_ == kWsPageEnd) carry_.state = wsi::kBetweenPages;
      else if (piecePages_ > 0) carry_.state = wsi::kInPage;
    }
    start_ = end;
    piecePages_ = 0;
    pieceJobHeader_ = false;
    return true;
  }

  FILE* f_;
  size_t maxPiece_;
  WsStreamTally* tally_;
  std::vector<WsFault>* faults_;  // null: count only
  wsi::FramingCarry carry_;
  std::vector<uint8_t> piece_;
  WsStream stream_;  // the piece parsed; its lists keep their room for the next
  uint64_t start_ = 0;
  uint64_t piecePages_ = 0;
  bool pieceJobHeader_ = false;
  uint8_t lastType_ = kWsRaw;
};

}  // namespace

int WsCheckStreamFile(const char* path, WsStreamTally* tally, std::vector<WsFault>* faults, std::string* error,
                      size_t maxPiece) {
  *tally = WsStreamTally{};
  if (faults != nullptr) faults->clear();
  FILE* f = fopen(path, "rb");
  if (f == nullptr) {
    *error = std::string("cannot open ") + path + ": " + strerror(errno);
    return 0;
  }
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    fclose(f);
    *error = std::string(path) + " is not a file that can be read piece by piece";
    return 0;
  }
  const uint64_t size = uint64_t(st.st_size);
  FILE* pieces = faults != nullptr ? fopen(path, "rb") : nullptr;
  if (faults != nullptr && pieces == nullptr) {
    fclose(f);
    *error = std::string("cannot open ") + path + ": " + strerror(errno);
    return 0;
  }
  PieceJudge judge(pieces, maxPiece, tally, faults);
  Window window(f, size);
  auto validAt = [&](uint64_t at, bool* ok) {
    const uint8_t* h = nullptr;
    size_t got = 0;
    *ok = window.Get(at, kHeaderSize, &h, &got);
    if (!*ok || got < kHeaderSize) return false;
    return wsi::IsKnownType(h[0]) && h[1] == 0 && h[2] == 0 && h[3] == 0 && U32(h + 4) <= size - at - kHeaderSize;
  };
  uint64_t at = 0;
  bool ok = true;
  while (ok && at < size) {
    if (validAt(at, &ok)) {
      const uint8_t* h = nullptr;
      size_t got = 0;
      window.Get(at, kHeaderSize, &h, &got);
      const uint8_t type = h[0];
      const uint32_t length = U32(h + 4);
      ++tally->records;
      if (type == kWsJobHeader) tally->jobHeaders++;
      if (type == kWsPageStart) tally->pages++;
      ok = judge.Record(at, type);
      at += kHeaderSize + length;
      continue;
    }
    if (!ok) break;
    // Pass-through data up to the next valid header.
    uint64_t end = at + 1;
    while (end < size && !validAt(end, &ok) && ok) ++end;
    ++tally->records;
    ++tally->rawRecords;
    ok = ok && judge.Record(at, kWsRaw);
    at = end;
  }
  ok = ok && judge.End(size);
  fclose(f);
  if (pieces != nullptr) fclose(pieces);
  if (!ok) {
    *error = std::string("cannot read ") + path;
    return 0;
  }
  tally->bytes = size;
  return 1;
}

int WsTallyStreamFile(const char* path, WsStreamTally* tally, std::string* error) {
  return WsCheckStreamFile(path, tally, nullptr, error);
}
