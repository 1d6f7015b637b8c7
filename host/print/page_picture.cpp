// The picture of a raster page: its bands joined as the engine drew them, scaled down for a
// person to look at.
#include <algorithm>
#include <cstring>

#include "print_device.h"
#include "winplat/gdi_host.h"

namespace wenxprint {

// Adds a band (1-bit black-and-white by index, or 24-bit blue-green-red) at its place on the
// page; rows past `pageHeight` (the printable height) are the band's unused tail.
void PagePicture::AddBand(const SURFOBJ* band, POINTL origin, LONG pageHeight) {
  if (band == nullptr || band->pvScan0 == nullptr || origin.x != 0 || origin.y < 0) return;
  const LONG width = band->sizlBitmap.cx;
  const LONG rows = std::min<LONG>(band->sizlBitmap.cy, std::max<LONG>(pageHeight - origin.y, 0));
  if (width <= 0 || rows <= 0 || (width_ != 0 && width != width_)) return;
  if (band->iBitmapFormat != BMF_1BPP && band->iBitmapFormat != BMF_24BPP) return;
  width_ = width;
  const size_t columns = size_t((width_ + scale_ - 1) / scale_);
  const size_t needRows = size_t((origin.y + rows + scale_ - 1) / scale_);
  if (needRows > pictureRows_) {
    sums_.resize(needRows * columns * 4, 0);
    pictureRows_ = needRows;
  }
  for (LONG y = 0; y < rows; ++y) {
    const auto* row = static_cast<const uint8_t*>(band->pvScan0) + ptrdiff_t(y) * band->lDelta;
    uint32_t* cells = sums_.data() + size_t((origin.y + y) / scale_) * columns * 4;
    for (LONG x = 0; x < width; ++x) {
      uint32_t* cell = cells + size_t(x / scale_) * 4;
      if (band->iBitmapFormat == BMF_1BPP) {
        const uint32_t v = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFF : 0x00;
        cell[0] += v, cell[1] += v, cell[2] += v;
      } else if (grey_) {
        // The weights the driver greys a 24-bit image with.
        const uint32_t v = (uint32_t(row[3 * x + 2]) * 306 + uint32_t(row[3 * x + 1]) * 601 + uint32_t(row[3 * x]) * 117) >> 10;
        cell[0] += v, cell[1] += v, cell[2] += v;
      } else {
        cell[0] += row[3 * x], cell[1] += row[3 * x + 1], cell[2] += row[3 * x + 2];
      }
      ++cell[3];
    }
  }
}

bool PagePicture::Save(const std::string& path) const {
  if (width_ == 0 || pictureRows_ == 0) return false;
  const LONG columns = (width_ + scale_ - 1) / scale_;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = columns;
  info.bmiHeader.biHeight = -LONG(pictureRows_);  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) return false;
  const size_t stride = (size_t(columns) * 3 + 3) / 4 * 4;
  for (size_t y = 0; y < pictureRows_; ++y) {
    auto* out = static_cast<uint8_t*>(bits) + y * stride;
    for (size_t x = 0; x < size_t(columns); ++x) {
      const uint32_t* cell = sums_.data() + (y * size_t(columns) + x) * 4;
      for (int c = 0; c < 3; ++c) out[3 * x + c] = uint8_t(cell[3] != 0 ? cell[c] / cell[3] : 0xFF);
    }
  }
  const BOOL saved = WinplatSaveBitmapImage(bitmap, path.c_str());
  DeleteObject(bitmap);
  return saved != FALSE;
}

}  // namespace wenxprint
