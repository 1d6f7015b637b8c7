// The glyph run-length coder: for any bitmap and any capacity it never writes past the capacity
// (the output buffer is exactly that large, so the address checker catches a stray byte), and a
// coded form it answers expands back to the bitmap through the stream reader.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "text.h"
#include "wenxstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes choose the capacity, up to twice the input and a little more.
  const size_t input = size - 2;
  const size_t capacity = (size_t(data[0]) << 8 | data[1]) % (2 * input + 16);
  const uint8_t* bitmap = data + 2;
  std::unique_ptr<uint8_t[]> out(capacity != 0 ? new uint8_t[capacity] : nullptr);
  const LONG n = GrCompressGlyph(bitmap, input, out.get(), capacity);
  if (n < 0) return 0;
  if (size_t(n) > capacity) std::abort();
  std::vector<uint8_t> back;
  std::string error;
  size_t errorAt = 0;
  if (WsExpandRunLength(std::span<const uint8_t>(out.get(), size_t(n)), input, &back, &error, &errorAt) != 1) {
    std::abort();
  }
  if (back.size() != input || (input != 0 && std::memcmp(back.data(), bitmap, input) != 0)) std::abort();
  return 0;
}
