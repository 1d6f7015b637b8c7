// Feeds arbitrary bytes to the print host's readers: as document text (every statement, option
// and escape of the format) and as a Windows bitmap file, whose pixels are then written back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  wenxprint::PrintDocument doc;
  std::string error;
  if (wenxprint::ReadDocumentText(bytes, &doc, &error)) {
    // Every index a statement holds names a bitmap the document lists.
    for (const auto& page : doc.pages) {
      for (const auto& op : page.ops) {
        if (op.bitmap >= int(doc.bitmaps.size()) || op.mask >= int(doc.bitmaps.size()) ||
            op.brush.bitmap >= int(doc.bitmaps.size()))
          __builtin_trap();
      }
    }
  }
  wenxprint::BitmapImage image;
  if (wenxprint::ReadBitmapBytes(bytes, &image, &error)) {
    if (image.bits.size() != size_t(image.rowBytes) * size_t(image.height)) __builtin_trap();
    wenxprint::BitmapImage again;
    if (!wenxprint::ReadBitmapBytes(wenxprint::FormatBitmapFile(image), &again, &error) || again.bits != image.bits)
      __builtin_trap();
  }
  return 0;
}
