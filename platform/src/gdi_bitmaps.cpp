// GDI bitmap objects made from RT_BITMAP resources. A bitmap lives in the kernel handle table
// under its own type, so DeleteObject and GetObject refuse stale, forged or foreign handles.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core.h"
#include "winplat/gdi.h"
#include "winplat/resources.h"

namespace {

struct Bitmap : wp::Object {
  Bitmap() : Object(wp::Kind::Other) {}
  LONG width = 0;
  LONG height = 0;  // rows, always positive
  WORD bitsPixel = 0;
  std::vector<BYTE> pixels;  // the resource's rows as stored there, padded to four bytes
};

std::shared_ptr<Bitmap> FindBitmap(HANDLE h) {
  return std::dynamic_pointer_cast<Bitmap>(wp::LookupHandle(h, wp::Kind::Other));
}

template <class T>
T Read(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

constexpr DWORD kCoreHeader = 12;  // the old header with 16-bit sizes and 3-byte colour entries
constexpr DWORD kInfoHeader = 40;
constexpr DWORD kRgb = 0;
constexpr DWORD kBitFields = 3;

// Reads a packed DIB of `size` bytes into `out`. Every offset and length is checked against the
// size first, in 64-bit arithmetic so that a huge width or height cannot wrap. False when the
// data is not a DIB this can hold (including run-length-compressed ones).
bool ParseDib(const BYTE* dib, DWORD size, Bitmap* out) {
  if (size < 4) return false;
  const DWORD headerSize = Read<DWORD>(dib);
  if (headerSize > size) return false;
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
    return false;
  }
  if (height < 0) height = -height;  // top-down rows
  if (width <= 0 || height <= 0 || planes != 1) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  const bool masked = compression == kBitFields && (bits == 16 || bits == 32);
  if (compression != kRgb && !masked) return false;
  const uint64_t colors = colorsUsed != 0 ? colorsUsed : (bits <= 8 ? (1u << bits) : 0);
  if (bits <= 8 && colors > (1u << bits)) return false;
  // An info header carries the three masks of a bit-field DIB after itself; the larger headers
  // hold them inside.
  const uint64_t masks = (masked && headerSize == kInfoHeader) ? 12 : 0;
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  const uint64_t offset = headerSize + masks + colors * entrySize;
  const uint64_t pixelBytes = stride * static_cast<uint64_t>(height);
  if (offset > size || pixelBytes > size - offset) return false;
  out->width = static_cast<LONG>(width);
  out->height = static_cast<LONG>(height);
  out->bitsPixel = bits;
  out->pixels.assign(dib + offset, dib + offset + pixelBytes);
  return true;
}

HBITMAP LoadFrom(HINSTANCE module, HRSRC found) {
  if (found == nullptr) return nullptr;  // FindResource set the error
  const auto* dib = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  const DWORD size = SizeofResource(module, found);
  auto bitmap = std::make_shared<Bitmap>();
  if (dib == nullptr || !ParseDib(dib, size, bitmap.get())) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return static_cast<HBITMAP>(wp::NewHandle(std::move(bitmap)));
}

int DescribeObject(HANDLE h, int c, LPVOID pv) {
  const std::shared_ptr<Bitmap> bitmap = FindBitmap(h);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (pv == nullptr) return sizeof(BITMAP);
  if (c < static_cast<int>(sizeof(BITMAP))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAP bm{};
  bm.bmWidth = bitmap->width;
  bm.bmHeight = bitmap->height;
  bm.bmWidthBytes = static_cast<LONG>((static_cast<int64_t>(bitmap->width) * bitmap->bitsPixel + 15) / 16 * 2);
  bm.bmPlanes = 1;
  bm.bmBitsPixel = bitmap->bitsPixel;
  std::memcpy(pv, &bm, sizeof(bm));
  return sizeof(BITMAP);
}

}  // namespace

WINPLAT_API HBITMAP WINAPI LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName) {
  if (lpBitmapName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadFrom(hInstance, FindResourceW(hInstance, lpBitmapName, RT_BITMAP));
}

WINPLAT_API HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  if (lpBitmapName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadFrom(hInstance, FindResourceA(hInstance, lpBitmapName, MAKEINTRESOURCEA(RT_BITMAP_ID)));
}

WINPLAT_API BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  // Only a bitmap's handle may be closed here: another object of the same table kind stays open.
  if (!FindBitmap(ho) || !wp::CloseObjectHandle(ho, wp::Kind::Other)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv) { return DescribeObject(h, c, pv); }
WINPLAT_API int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) { return DescribeObject(h, c, pv); }
