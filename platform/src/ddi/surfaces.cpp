// Engine bitmaps, device-managed surfaces and palettes.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#include "core.h"
#include "ddi_internal.h"
#include "instrumented.h"
#include "pixel.h"

namespace wp::ddi {

// Creates, finds and destroys the engine's bitmaps, device surfaces and palettes, kept in a table
// shared under TableLock. A create call checks its arguments, fills the object, obtains a handle
// for it and registers it under its address; later calls resolve the handle to that address and
// look the object up by kind. Drivers work on the SURFOBJ embedded in a Surface, so its address
// serves as the table key too. Pixel memory is released here according to its origin: unmapped,
// freed from the heap, or left alone when the caller supplied it. Failure switches set at the end
// of the file make EngCreateBitmap report lack of memory on demand.
Surface::~Surface() {
  if (mapped != nullptr) {
    munmap(mapped, mappedBytes);
  } else if (ownsBits) {
    std::free(so.pvBits);
  }
}

namespace {

struct FailureHooks {
  ULONG countdown = 0;  // n-th call from now fails
  bool every = false;
  // Byte limit beyond which bitmaps fail; zero switches it off, and a bitmap of exactly this size
  // still passes.
  ULONGLONG above = 0;
};
FailureHooks g_fail;  // guarded by TableLock
// Next iUniq value, drawn by bitmaps and device surfaces alike while they hold TableLock.
ULONG g_uniq = 1;

using px::FormatBits;

// A bitmap of many megabytes (a printer's band) is written whole at once, page after page: its
// memory comes straight from the system, zeroed, in 2 MiB pages where the system keeps them on
// request, so that its first writing takes a few page faults rather than one every 4 KiB.
// Null where the mapping is refused (the caller falls back to the heap).
// Not in an instrumented build: the heap's bits have guards around them that a mapping lacks.
constexpr bool kMapsLargeBits = !wp::kSanitizerHeap;
constexpr uint64_t kHugePage = uint64_t(2) << 20;
BYTE* MapLargeBits(uint64_t bytes, void** mapped, size_t* mappedBytes) {
  // Rounds up to whole huge pages and adds one spare for alignment: 5 MiB becomes 6 + 2 = 8 MiB.
  const size_t length = static_cast<size_t>((bytes + kHugePage - 1) / kHugePage * kHugePage + kHugePage);
  void* at = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return nullptr;
  // Moves up to the next 2 MiB boundary. The shift is less than one huge page, so the spare page
  // absorbs it and the bitmap still fits.
  const uintptr_t start = (reinterpret_cast<uintptr_t>(at) + kHugePage - 1) / kHugePage * kHugePage;
  // The result is ignored because this is only advice: the mapping works with ordinary pages as
  // well.
  madvise(reinterpret_cast<void*>(start), length - (start - reinterpret_cast<uintptr_t>(at)), MADV_HUGEPAGE);
  *mapped = at;
  *mappedBytes = length;
  // Pixels begin at the aligned address, while *mapped keeps the original one, which munmap needs
  // together with the full length.
  return reinterpret_cast<BYTE*>(start);
}

// Call once per bitmap attempt with TableLock held, since it uses up the countdown. A countdown of
// 3 lets two calls through, fails the third and then rests at 0, which means off. It also counts
// calls that fail for another reason.
bool ShouldFail(ULONGLONG bytes) {
  bool fail = g_fail.every || (g_fail.above != 0 && bytes > g_fail.above);
  if (g_fail.countdown != 0 && --g_fail.countdown == 0) fail = true;
  return fail;
}

// TableLock must be held by the caller, for the lookup and for as long as the result is used.
// Callers treat null as a bad handle.
Surface* SurfaceOfHandle(HSURF h) {
  return Find<Surface>(HandleTarget(h), Kind::Surface);
}

}  // namespace
}  // namespace wp::ddi

using namespace wp::ddi;

// Bits passed in pvBits are used in place and never freed here; otherwise the surface gets memory
// of its own. lWidth is the row length in bytes, or 0 to have it computed.
WINPLAT_API HBITMAP WINAPI EngCreateBitmap(SIZEL sizl, LONG lWidth, ULONG iFormat, FLONG fl, PVOID pvBits) {
  ULONG bpp = FormatBits(iFormat);
  if (bpp == 0 || sizl.cx <= 0 || sizl.cy <= 0 || lWidth < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Row bytes in 64-bit arithmetic: a huge width must not wrap.
  const uint64_t minRow = (static_cast<uint64_t>(sizl.cx) * bpp + 7) / 8;
  // Rows are padded to 4 bytes: 10 pixels at 24 bits need 30 bytes and take 32.
  const uint64_t aligned = (static_cast<uint64_t>(sizl.cx) * bpp + 31) / 32 * 4;
  uint64_t stride = lWidth == 0 ? aligned : static_cast<uint64_t>(lWidth);
  // A shorter stride would make neighbouring rows overlap.
  if (stride < minRow) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const uint64_t bytes = stride * static_cast<uint64_t>(sizl.cy);
  // Keeps the size and the stride within a signed 32-bit value, as lDelta stores the stride with
  // either sign.
  if (bytes > 0x7FFFFFFFull || stride > 0x7FFFFFFFull) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Held to the end: the failure switches, g_uniq and the handle table are all shared.
  std::lock_guard<std::mutex> g(TableLock());
  if (ShouldFail(bytes) || wp::AllocationRefused()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto s = std::make_unique<Surface>();
  void* bits = pvBits;
  // From 4 MiB upwards the bits are mapped. ownsBits then stays unset, so the destructor unmaps
  // them instead of calling free. Mapped memory is zeroed even under BMF_NOZEROINIT.
  if (kMapsLargeBits && !bits && bytes >= 2 * kHugePage) bits = MapLargeBits(bytes, &s->mapped, &s->mappedBytes);
  if (!bits) {
    bits = (fl & BMF_NOZEROINIT) ? std::malloc(bytes) : std::calloc(1, bytes);
    if (!bits) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    s->ownsBits = true;
  }
  SURFOBJ& so = s->so;
  so.sizlBitmap = sizl;
  so.cjBits = static_cast<ULONG>(bytes);
  so.pvBits = bits;
  const bool topDown = (fl & BMF_TOPDOWN) != 0;
  // Scan 0 is the top row of the image. In a bottom-up bitmap that row lies last in memory: with 3
  // rows of 32 bytes pvScan0 is 64 bytes in and lDelta is -32, so adding lDelta moves down the
  // image in both layouts.
  so.pvScan0 = topDown ? bits : static_cast<BYTE*>(bits) + stride * (sizl.cy - 1);
  so.lDelta = topDown ? static_cast<LONG>(stride) : -static_cast<LONG>(stride);
  so.iUniq = g_uniq++;
  so.iBitmapFormat = iFormat;
  so.iType = STYPE_BITMAP;
  so.fjBitmap = static_cast<USHORT>(fl & (BMF_TOPDOWN | BMF_NOZEROINIT | BMF_DONTCACHE | BMF_USERMEM));
  HSURF h = static_cast<HSURF>(NewHandle(&s->so));
  so.hsurf = h;
  // The key is read before the move empties s.
  const void* key = &s->so;
  Register(key, std::move(s));
  return reinterpret_cast<HBITMAP>(h);
}

// The surface gets no pixel memory here, only the driver's dhsurf to identify it. The bitmap
// failure switches do not affect it.
WINPLAT_API HSURF WINAPI EngCreateDeviceSurface(DHSURF dhsurf, SIZEL sizl, ULONG iFormatCompat) {
  if (FormatBits(iFormatCompat) == 0 || sizl.cx <= 0 || sizl.cy <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (wp::AllocationRefused()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard<std::mutex> g(TableLock());
  auto s = std::make_unique<Surface>();
  SURFOBJ& so = s->so;
  so.dhsurf = dhsurf;
  so.sizlBitmap = sizl;
  so.iUniq = g_uniq++;
  so.iBitmapFormat = iFormatCompat;
  so.iType = STYPE_DEVICE;
  HSURF h = static_cast<HSURF>(NewHandle(&s->so));
  so.hsurf = h;
  const void* key = &s->so;
  Register(key, std::move(s));
  return h;
}

WINPLAT_API BOOL WINAPI EngAssociateSurface(HSURF hsurf, HDEV hdev, FLONG flHooks) {
  std::lock_guard<std::mutex> g(TableLock());
  Surface* s = SurfaceOfHandle(hsurf);
  Device* d = DeviceLocked(hdev);
  // All checks come before the first write, so a refused call leaves the surface as it was. A
  // successful one replaces the earlier hooks rather than adding to them.
  if (!s || !d || (flHooks & ~static_cast<FLONG>(HOOK_FLAGS)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  s->so.hdev = hdev;
  s->so.dhpdev = d->dhpdev;
  s->hooks = flHooks;
  return TRUE;
}

WINPLAT_API BOOL WINAPI EngMarkBandingSurface(HSURF hsurf) {
  std::lock_guard<std::mutex> g(TableLock());
  Surface* s = SurfaceOfHandle(hsurf);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  s->banding = true;
  return TRUE;
}

WINPLAT_API SURFOBJ* WINAPI EngLockSurface(HSURF hsurf) {
  std::lock_guard<std::mutex> g(TableLock());
  Surface* s = SurfaceOfHandle(hsurf);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++s->locks;
  return &s->so;
}

// Looks up by SURFOBJ address rather than handle. An unknown pointer is ignored, and the count
// stops at zero.
WINPLAT_API VOID WINAPI EngUnlockSurface(SURFOBJ* pso) {
  std::lock_guard<std::mutex> g(TableLock());
  Surface* s = Find<Surface>(pso, Kind::Surface);
  if (s && s->locks > 0) --s->locks;
}

WINPLAT_API BOOL WINAPI EngDeleteSurface(HSURF hsurf) {
  std::lock_guard<std::mutex> g(TableLock());
  Surface* s = SurfaceOfHandle(hsurf);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The handle goes first, while the object it refers to still exists; s must not be used after
  // FreeLocked.
  DropHandle(hsurf);
  FreeLocked(&s->so);
  return TRUE;
}

WINPLAT_API BOOL WINAPI EngEraseSurface(SURFOBJ* pso, RECTL* prcl, ULONG iColor) {
  px::View v;
  {
    // The lock covers only the lookup. The fill runs without it, so the caller must keep the
    // surface alive until the call returns.
    std::lock_guard<std::mutex> g(TableLock());
    if (!Find<Surface>(pso, Kind::Surface) || !prcl) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  if (!px::BitmapView(pso, &v)) return FALSE;  // the driver's own surface
  // Clipping to the view keeps each Set inside the bitmap. If nothing remains the loops write
  // nothing and the call still succeeds.
  const RECTL r = px::Intersect(px::Normal(*prcl), RECTL{0, 0, v.cx, v.cy});
  for (LONG y = r.top; y < r.bottom; ++y) {
    for (LONG x = r.left; x < r.right; ++x) v.Set(x, y, iColor);
  }
  return TRUE;
}

namespace {
// Shifts the mask down to bit 0 and tests that adding 1 carries through all its bits: 0xFF0000
// becomes 0xFF, and 0xFF & 0x100 is 0; for 5, 5 & 6 is 4, so it is refused. Zero is handled first,
// because shifting by the full width is undefined.
bool OneRun(FLONG mask) {
  if (mask == 0) return true;
  const FLONG low = mask >> std::countr_zero(mask);
  return (low & (low + 1)) == 0;
}
}  // namespace

// The palette is built and checked before the lock is taken, and the unique_ptr releases it on
// each early return.
WINPLAT_API HPALETTE WINAPI EngCreatePalette(ULONG iMode, ULONG cColors, ULONG* pulColors, FLONG flRed,
                                             FLONG flGreen, FLONG flBlue) {
  if (wp::AllocationRefused()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto p = std::make_unique<Palette>();
  p->mode = iMode;
  switch (iMode) {
    case PAL_INDEXED:
      if (cColors == 0 || cColors > 65536 || !pulColors) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      // Copies the colours, so the caller's array need not outlive the call.
      p->colors.assign(pulColors, pulColors + cColors);
      break;
    case PAL_BITFIELDS:
      // Each mask one run of bits, no two sharing a bit: the translator reads fields by them.
      if ((flRed | flGreen | flBlue) == 0 || !OneRun(flRed) || !OneRun(flGreen) || !OneRun(flBlue) ||
          (flRed & flGreen) != 0 || (flRed & flBlue) != 0 || (flGreen & flBlue) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      p->masks[0] = flRed;
      p->masks[1] = flGreen;
      p->masks[2] = flBlue;
      break;
    case PAL_RGB:
    case PAL_BGR:
    case PAL_CMYK:
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
  std::lock_guard<std::mutex> g(TableLock());
  void* h = NewHandle(p.get());
  const void* key = p.get();
  Register(key, std::move(p));
  return static_cast<HPALETTE>(h);
}

WINPLAT_API BOOL WINAPI EngDeletePalette(HPALETTE hpal) {
  std::lock_guard<std::mutex> g(TableLock());
  // Resolved before DropHandle, because FreeLocked needs the address once the handle is gone.
  const void* target = HandleTarget(hpal);
  if (!Find<Palette>(target, Kind::Palette)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DropHandle(hpal);
  FreeLocked(target);
  return TRUE;
}

// Returns 0 both for a surface without hooks and for a handle that names no surface.
WINPLAT_API FLONG WinplatDdiSurfaceHooks(HSURF hsurf) {
  std::lock_guard<std::mutex> g(TableLock());
  Surface* s = SurfaceOfHandle(hsurf);
  return s ? s->hooks : 0;
}

WINPLAT_API BOOL WinplatDdiIsBandingSurface(HSURF hsurf) {
  std::lock_guard<std::mutex> g(TableLock());
  Surface* s = SurfaceOfHandle(hsurf);
  return s && s->banding ? TRUE : FALSE;
}

// Replaces any countdown in progress: 1 fails the next attempt that reaches the check, 0 disarms
// it. Calls refused for bad arguments are not counted.
WINPLAT_API void WinplatDdiFailBitmapAt(ULONG n) {
  std::lock_guard<std::mutex> g(TableLock());
  g_fail.countdown = n;
}
// Stays in force until called with FALSE, and leaves the countdown and the size limit as they are.
WINPLAT_API void WinplatDdiFailEveryBitmap(BOOL on) {
  std::lock_guard<std::mutex> g(TableLock());
  g_fail.every = on != FALSE;
}
WINPLAT_API void WinplatDdiFailBitmapsAbove(ULONGLONG bytes) {
  std::lock_guard<std::mutex> g(TableLock());
  g_fail.above = bytes;
}
