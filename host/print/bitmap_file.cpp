// Windows bitmap files for the document's images: read with every size field checked against the
// bytes that are there, and written for the generator's and the samples' pictures.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "document.h"

namespace wenxprint {
namespace {

// Sides and total size are bounded separately: 8192 x 8192 at 8 bits a pixel is exactly 64 MiB and
// passes, while the same sides at 24 bits exceed kMaxBits.
constexpr int32_t kMaxSide = 8192;
constexpr size_t kMaxBits = size_t(64) << 20;
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Reads little-endian without a bounds check, so the caller must have checked that the bytes
// exist. The uint8_t casts keep a byte of 0x80 or more from being sign-extended into the upper
// bits.
uint32_t U16(std::string_view b, size_t at) { return uint8_t(b[at]) | uint32_t(uint8_t(b[at + 1])) << 8; }
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

void Put16(std::string* out, uint32_t v) {
  out->push_back(char(v & 0xFF));
  out->push_back(char((v >> 8) & 0xFF));
}
void Put32(std::string* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

// Returns 1 on success, or 0 with *error set. The checks run in dependency order, each making the
// next read or subtraction valid. The size and pixels are filled in last, so after a failure only
// the palette may hold anything.
int ReadBitmapBytes(std::string_view bytes, BitmapImage* out, std::string* error) {
  *out = BitmapImage{};
  // These 54 bytes cover each fixed header field read below, the last ending at byte 50, and keep
  // the subtraction on the header size from wrapping.
  if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
    return *error = "not a Windows bitmap file", 0;
  const uint32_t bitsOffset = U32(bytes, 10);
  const uint32_t infoSize = U32(bytes, 14);
  // A longer information header is accepted; its extra fields are skipped, and the palette is
  // looked for behind its full length.
  if (infoSize < kInfoHeaderSize || infoSize > bytes.size() - kFileHeaderSize)
    return *error = "the bitmap's information header does not fit the file", 0;
  const auto width = int32_t(U32(bytes, 18));
  const auto rawHeight = int32_t(U32(bytes, 22));
  const uint32_t planes = U16(bytes, 26);
  const uint32_t bpp = U16(bytes, 28);
  const uint32_t compression = U32(bytes, 30);
  const uint32_t colorsUsed = U32(bytes, 46);
  if (planes != 1 || compression != 0) return *error = "only uncompressed single-plane bitmaps are read", 0;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return *error = "a bitmap has 1, 4, 8, 16, 24 or 32 bits a pixel", 0;
  // Negating INT32_MIN would overflow, so it is refused before the sign is dropped.
  if (rawHeight == INT32_MIN) return *error = "bad bitmap height", 0;
  const int32_t height = rawHeight < 0 ? -rawHeight : rawHeight;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return *error = "a bitmap is 1.." + std::to_string(kMaxSide) + " pixels a side", 0;
  // Rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8 words,
  // so 32 bytes.
  const uint32_t rowBytes = uint32_t((uint64_t(width) * bpp + 31) / 32 * 4);
  const uint64_t total = uint64_t(rowBytes) * uint64_t(height);
  if (total > kMaxBits) return *error = "the bitmap is too large", 0;
  uint64_t paletteBytes = 0;
  if (bpp <= 8) {
    // Zero colours used means a full palette: 2, 16 or 256 entries for 1, 4 or 8 bits.
    const uint32_t entries = colorsUsed != 0 ? colorsUsed : 1u << bpp;
    paletteBytes = uint64_t(entries) * 4;
    if (entries > (1u << bpp)) return *error = "the palette has more entries than the pixels can index", 0;
    const uint64_t paletteAt = uint64_t(kFileHeaderSize) + infoSize;
    if (paletteAt + uint64_t(entries) * 4 > bytes.size()) return *error = "the palette does not fit the file", 0;
    for (uint32_t i = 0; i < entries; ++i) {
      const size_t at = size_t(paletteAt + i * 4);
      // The file stores blue, green, red and an unused byte: 10 20 30 00 in hex becomes 0x302010.
      out->palette.push_back(uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                             uint8_t(bytes[at]));
    }
    // Indices past the palette's end read as its last entry rather than as memory beyond it.
    out->palette.resize(size_t(1) << bpp, out->palette.empty() ? 0 : out->palette.back());
  }
  // The pixels start behind the headers and the palette: an offset inside them would draw the
  // header bytes as pixels.
  if (bitsOffset < uint64_t(kFileHeaderSize) + infoSize + paletteBytes)
    return *error = "the pixel offset " + std::to_string(bitsOffset) + " points inside the headers and palette", 0;
  // The offset is compared first so that the subtraction cannot wrap.
  if (bitsOffset > bytes.size() || total > bytes.size() - bitsOffset)
    return *error = "the pixels do not fit the file", 0;
  out->width = width;
  out->height = height;
  out->bitsPerPixel = bpp;
  out->rowBytes = rowBytes;
  out->bits.resize(size_t(total));
  for (int32_t y = 0; y < height; ++y) {
    // Files are bottom-up unless the height is negative.
    const int32_t fileRow = rawHeight < 0 ? y : height - 1 - y;
    std::memcpy(out->bits.data() + size_t(y) * rowBytes, bytes.data() + bitsOffset + size_t(fileRow) * rowBytes,
                rowBytes);
  }
  return 1;
}

// Writes the plain 40-byte header with a positive height, hence bottom-up rows. The image is not
// checked: bits must hold rowBytes * height bytes, with rowBytes already padded to four.
std::string FormatBitmapFile(const BitmapImage& image) {
  const uint32_t paletteBytes = image.bitsPerPixel <= 8 ? (1u << image.bitsPerPixel) * 4 : 0;
  // An 8-bit image has 1024 palette bytes, so its pixels start at 14 + 40 + 1024 = 1078; a 24-bit
  // one starts at 54.
  const uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
  const uint32_t total = image.rowBytes * uint32_t(image.height);
  std::string out;
  out += "BM";
  Put32(&out, bitsOffset + total);
  Put32(&out, 0);
  Put32(&out, bitsOffset);
  Put32(&out, kInfoHeaderSize);
  Put32(&out, uint32_t(image.width));
  Put32(&out, uint32_t(image.height));
  Put16(&out, 1);
  Put16(&out, image.bitsPerPixel);
  Put32(&out, 0);
  Put32(&out, total);
  Put32(&out, 2835);  // 72 dpi
  Put32(&out, 2835);
  // Zero colours used promises a full palette, so the loop below pads a short one with black.
  Put32(&out, 0);
  Put32(&out, 0);
  for (uint32_t i = 0; i < paletteBytes / 4; ++i) {
    const uint32_t c = i < image.palette.size() ? image.palette[i] : 0;
    Put32(&out, ((c & 0xFF) << 0) | (c & 0xFF00) | ((c >> 16) & 0xFF) << 16);
  }
  // y must be signed, since the loop ends at -1.
  for (int32_t y = image.height - 1; y >= 0; --y)
    out.append(reinterpret_cast<const char*>(image.bits.data()) + size_t(y) * image.rowBytes, image.rowBytes);
  return out;
}

// Reads a whole file of at most `cap` bytes.
static bool ReadSmallFile(const std::string& path, size_t cap, std::string* bytes, std::string* error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return *error = "cannot read " + path + ": " + ec.message(), false;
  if (size > cap) return *error = path + " is larger than " + std::to_string(cap >> 20) + " MiB", false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return *error = "cannot read " + path + ": " + std::strerror(errno), false;
  bytes->assign(size_t(size), '\0');
  in.read(bytes->data(), std::streamsize(size));
  // A file that shrank after its size was taken gives a short read and is refused.
  if (size_t(in.gcount()) != size) return *error = "cannot read " + path, false;
  return true;
}

int LoadDocumentBitmaps(PrintDocument* doc, const std::string& folder, std::string* error) {
  for (DocBitmap& b : doc->bitmaps) {
    // A name starting with a slash is used as it stands; others are relative to the folder.
    const std::string path = !b.name.empty() && b.name[0] == '/' ? b.name : folder + "/" + b.name;
    std::string bytes;
    std::string why;
    // The extra 1 MiB leaves room for headers and palette around the largest permitted pixels.
    if (!ReadSmallFile(path, kMaxBits + (size_t(1) << 20), &bytes, &why) || !ReadBitmapBytes(bytes, &b.image, &why))
      return *error = "line " + std::to_string(b.line) + ": image " + b.name + ": " + why, 0;
  }
  return 1;
}

// Takes the images from memory instead of a folder. Names must match exactly, and unused entries
// are ignored.
int AttachDocumentBitmaps(PrintDocument* doc, const std::vector<std::pair<std::string, std::string>>& files,
                          std::string* error) {
  for (DocBitmap& b : doc->bitmaps) {
    const std::string* bytes = nullptr;
    for (const auto& [name, data] : files) {
      // The search runs on after a match, so the last of several equal names wins.
      if (name == b.name) bytes = &data;
    }
    std::string why;
    if (bytes == nullptr) return *error = "line " + std::to_string(b.line) + ": no bitmap named " + b.name, 0;
    if (!ReadBitmapBytes(*bytes, &b.image, &why))
      return *error = "line " + std::to_string(b.line) + ": image " + b.name + ": " + why, 0;
  }
  return 1;
}

// The text is read first because it fills the bitmap list that the loading then walks.
int ReadDocumentFile(const std::string& path, PrintDocument* doc, std::string* error) {
  std::string text;
  if (!ReadSmallFile(path, kMaxDocumentBytes, &text, error)) return 0;
  if (!ReadDocumentText(text, doc, error)) {
    *error = path + ": " + *error;
    return 0;
  }
  const size_t slash = path.find_last_of('/');
  // For "/a.wxp" the folder is empty, and joining it with "/" and a name still gives a path in the
  // root.
  return LoadDocumentBitmaps(doc, slash == std::string::npos ? "." : path.substr(0, slash), error);
}

}  // namespace wenxprint
