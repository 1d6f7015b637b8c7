// Temporary engine bitmaps: the working copies that pictures are converted, scaled, mirrored or
// masked in before they are sent. Each lives only for the call that made it.
#include "image_send.h"
#include "pdev.h"

ULONGLONG GrGetSurfaceStride(ULONG format, ULONGLONG width) {
  ULONGLONG bits = 0;
  switch (format) {
    case BMF_1BPP: bits = width; break;
    case BMF_4BPP: bits = 4 * width; break;
    case BMF_8BPP: bits = 8 * width; break;
    case BMF_16BPP: bits = 16 * width; break;
    case BMF_24BPP: bits = 24 * width; break;
    case BMF_32BPP: return 4 * width;
    default: return 0;
  }
  return ((bits + 7) / 8 + 3) & ~ULONGLONG(3);
}

SURFOBJ* GrCreateTempSurface(Pdev* pdev, HSURF* handle, LONG width, LONG height, ULONG format) {
  if (handle == nullptr) return nullptr;
  *handle = nullptr;
  if (pdev == nullptr || width <= 0 || height <= 0) return nullptr;
  const ULONGLONG stride = GrGetSurfaceStride(format, ULONGLONG(width));
  if (stride == 0 || stride > ULONGLONG(INT32_MAX)) return nullptr;
  // Cleared: the engine's drawing fills the pixels but not the rows' padding, which is sent with
  // them, so what the memory held before would otherwise reach the stream.
  HSURF surface = reinterpret_cast<HSURF>(
      EngCreateBitmap(SIZEL{width, height}, LONG(stride), format, BMF_TOPDOWN, nullptr));
  if (surface == nullptr) return nullptr;
  SURFOBJ* locked = nullptr;
  if (EngAssociateSurface(surface, pdev->engineDevice, 0)) locked = EngLockSurface(surface);
  if (locked == nullptr) {
    EngDeleteSurface(surface);
    return nullptr;
  }
  *handle = surface;
  return locked;
}

void GrDeleteTempSurface(SURFOBJ* surface, HSURF handle) {
  if (surface != nullptr) EngUnlockSurface(surface);
  if (handle != nullptr) EngDeleteSurface(handle);
}
