// Feeds arbitrary bytes to the print-stream reader: framing, command split, every decoder, the
// account with all its options, glyph expansion and image conversion.
#include <cstddef>
#include <cstdint>
#include <string>

#include "wenxstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WsStream stream;
  WsParseStream({data, size}, &stream);
  std::string out;
  WsPrintOptions options;
  options.settings = true;
  options.pixels = true;
  options.glyphArt = true;
  WsFormatStream(stream, options, &out);
  WsFormatSummary(stream, &out);
  for (const WsCommand& c : stream.commands) {
    WsImage image;
    WsPixels pixels;
    if (WsDecodeImage(c, &image) && WsImagePixels(image, &pixels)) out += WsFormatPnm(pixels);
    WsGlyph glyph;
    std::vector<uint8_t> bitmap;
    std::string error;
    size_t at = 0;
    if (WsDecodeGlyph(c, &glyph)) WsExpandGlyph(glyph, &bitmap, &error, &at);
  }
  for (const WsFault& f : stream.faults) {
    // A fault always points into the stream; an empty one has its only fault at 0.
    if (f.offset >= size && f.offset != 0) __builtin_trap();
  }
  return 0;
}
