// A stream of any size counted piece by piece: record headers are read and payloads skipped, so
// the memory used does not grow with the stream. Pass-through data is found as the full reader
// finds it: it runs up to the next offset where a valid record header begins.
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

int WsTallyStreamFile(const char* path, WsStreamTally* tally, std::string* error) {
  *tally = WsStreamTally{};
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
      at += kHeaderSize + length;
      continue;
    }
    if (!ok) break;
    // Pass-through data up to the next valid header.
    uint64_t end = at + 1;
    while (end < size && !validAt(end, &ok) && ok) ++end;
    ++tally->records;
    ++tally->rawRecords;
    at = end;
  }
  fclose(f);
  if (!ok) {
    *error = std::string("cannot read ") + path;
    return 0;
  }
  tally->bytes = size;
  return 1;
}
