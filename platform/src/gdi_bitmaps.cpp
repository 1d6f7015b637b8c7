// Bitmaps made from RT_BITMAP resources: GDI bitmaps like any other, so they can be selected into
// a memory DC and drawn with BitBlt.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "gdi/gdi_internal.h"
#include "gdi/gdi_window.h"
#include "winplat/resources.h"

namespace {

using wp::gdi::Bitmap;

template <class T>
T Read(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

}  // namespace

namespace wp::gdi {

namespace {
constexpr DWORD kCoreHeader = 12;  // the old header with 16-bit sizes and 3-byte colour entries
constexpr DWORD kInfoHeader = 40;
constexpr DWORD kRgb = 0;
constexpr DWORD kBitFields = 3;
}  // namespace

// Reads a packed DIB of `size` bytes into a new bitmap that keeps its depth, colours and row
// order. Every offset and length is checked against the size first, in 64-bit arithmetic so that
// a huge width or height cannot wrap. Null when the data is not a DIB this can hold (including
// run-length-compressed ones).
std::shared_ptr<Bitmap> ParseDib(const BYTE* dib, DWORD size) {
  if (size < 4) return nullptr;
  const DWORD headerSize = Read<DWORD>(dib);
  if (headerSize > size) return nullptr;
  int64_t width = 0, height = 0;
  WORD planes = 0, bits = 0;
  DWORD compression = kRgb, colorsUsed = 0, entrySize = 4;
  if (headerSize == kCoreHeader) {
    width = Read<WORD>(dib + 4);
    height = Read<WORD>(dib + 6);
    planes = Read<WORD>(dib + 8);
    bits = Read<WORD>(dib + 10);
    entrySize = 3;
  } else if (headerSize >= kInfoHeader) {
    width = Read<LONG>(dib + 4);
    height = Read<LONG>(dib + 8);
    planes = Read<WORD>(dib + 12);
    bits = Read<WORD>(dib + 14);
    compression = Read<DWORD>(dib + 16);
    colorsUsed = Read<DWORD>(dib + 32);
  } else {
    return nullptr;
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || planes != 1) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
  const bool masked = compression == kBitFields && (bits == 16 || bits == 32);
  if (compression != kRgb && !masked) return nullptr;
  const uint64_t colors = colorsUsed != 0 ? colorsUsed : (bits <= 8 ? (1u << bits) : 0);
  if (bits <= 8 && colors > (1u << bits)) return nullptr;
  // An info header carries the three masks of a bit-field DIB after itself; the larger headers
  // hold them inside.
  const uint64_t masks = (masked && headerSize == kInfoHeader) ? 12 : 0;
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  const uint64_t offset = headerSize + masks + colors * entrySize;
  const uint64_t pixelBytes = stride * static_cast<uint64_t>(height);
  if (offset > size || pixelBytes > size - offset) return nullptr;
  std::vector<ULONG> table;
  if (bits <= 8) {
    const BYTE* entries = dib + headerSize;
    for (uint64_t i = 0; i < colors; ++i) {
      const BYTE* e = entries + i * entrySize;  // blue, green, red
      table.push_back((ULONG{e[2]} << 16) | (ULONG{e[1]} << 8) | e[0]);
    }
  }
  DWORD maskValues[3] = {0, 0, 0};
  if (masked) std::memcpy(maskValues, dib + (headerSize == kInfoHeader ? headerSize : kInfoHeader), sizeof(maskValues));
  auto bm = wp::gdi::MakeBitmap(static_cast<LONG>(width), static_cast<LONG>(height), bits, topDown, std::move(table),
                                masked ? maskValues : nullptr);
  if (!bm) return nullptr;
  // The new bitmap has the resource's row order and stride, so the rows copy as they are.
  std::memcpy(bm->bits, dib + offset, static_cast<size_t>(pixelBytes));
  return bm;
}

}  // namespace wp::gdi

namespace {

using wp::gdi::ParseDib;

HBITMAP LoadFrom(HINSTANCE module, HRSRC found) {
  if (found == nullptr) return nullptr;  // FindResource set the error
  const auto* dib = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  const DWORD size = SizeofResource(module, found);
  wp::gdi::Guard g(wp::gdi::Lock());
  auto bitmap = dib != nullptr ? ParseDib(dib, size) : nullptr;
  if (!bitmap) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return static_cast<HBITMAP>(wp::gdi::NewObject(std::move(bitmap)));
}

}  // namespace

WINPLAT_API HBITMAP WINAPI LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName) {
  if (lpBitmapName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HBITMAP bitmap = LoadFrom(hInstance, FindResourceW(hInstance, lpBitmapName, RT_BITMAP));
  if (bitmap != nullptr && IS_INTRESOURCE(lpBitmapName))
    wp::gdi::NotePictureLoaded(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(lpBitmapName)));
  return bitmap;
}

WINPLAT_API HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  if (lpBitmapName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadFrom(hInstance, FindResourceA(hInstance, lpBitmapName, MAKEINTRESOURCEA(RT_BITMAP_ID)));
}
