// The drawing surface and the band loop. In vector mode GDI hands every drawing call to the
// driver's device surface; in raster mode GDI draws into a band bitmap that the driver sends as an
// image, band after band, from the top of the page down.
#include <algorithm>
#include <cstring>

#include "device_info.h"
#include "hooks.h"
#include "pdev.h"

namespace {

// The band bitmap holds about this many bytes of 1-bit rows.
constexpr LONG kBandBudgetBytes = 307200;
constexpr FLONG kRasterHooks = HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT;
constexpr FLONG kVectorHooks = HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT | HOOK_STROKEPATH | HOOK_FILLPATH |
                               HOOK_STROKEANDFILLPATH | HOOK_COPYBITS;
static_assert(kRasterHooks == 0xB && kVectorHooks == 0x4EB);
constexpr BYTE kSrcCopy = 0xCC;

// DWORD-aligned row size of a bitmap format.
LONG RowBytes(LONG width, ULONG format) {
  return format == BMF_1BPP ? (width + 31) / 32 * 4 : (width * 3 + 3) / 4 * 4;
}

HSURF CreateBandSurface(Pdev* pdev) {
  const LONG width = pdev->pageWidthPixels;
  const LONG height = pdev->pageHeightPixels;
  if (width <= 0 || height <= 0) return nullptr;
  // The 1-bit rows that fit the budget, rounded down to a multiple of 32, plus 32; never taller
  // than the page.
  const LONG bandHeight = std::min(((kBandBudgetBytes / ((width + 31) / 32 * 4)) / 32 + 1) * 32, height);
  const ULONG format = GrIsMonochrome(pdev) ? BMF_1BPP : BMF_24BPP;
  HBITMAP bitmap = EngCreateBitmap(SIZEL{width, bandHeight}, RowBytes(width, format), format, BMF_TOPDOWN, nullptr);
  if (bitmap == nullptr) return nullptr;
  HSURF surface = reinterpret_cast<HSURF>(bitmap);
  if (!EngMarkBandingSurface(surface)) {
    EngDeleteSurface(surface);
    return nullptr;
  }
  return surface;
}

HSURF CreateDeviceSurface(Pdev* pdev) {
  if (pdev->printableWidth <= 0 || pdev->printableLength <= 0) return nullptr;
  const ULONG format = pdev->monoSurfaceSwitch != 0 && GrIsMonochrome(pdev) ? BMF_1BPP : BMF_24BPP;
  return EngCreateDeviceSurface(reinterpret_cast<DHSURF>(pdev), SIZEL{pdev->printableWidth, pdev->printableLength},
                                format);
}

// Paints the whole band bitmap white (0xFF bytes in either format).
void WhitenBand(SURFOBJ* band) {
  if (band != nullptr && band->pvBits != nullptr) std::memset(band->pvBits, 0xFF, band->cjBits);
}

// Paints white the rows of the band that its send did not whiten as it read them.
void WhitenRowsLeft(SURFOBJ* band, const BandRows& send) {
  if (send.first == nullptr || send.whitened == 0) return WhitenBand(band);
  for (DWORD row = send.whitened; row < send.rows; ++row) {
    std::memset(send.first + LONGLONG(row) * send.rowBytes, 0xFF, size_t(send.rowBytes < 0 ? -send.rowBytes : send.rowBytes));
  }
}

// The locked band bitmap of the device, or null when it has none.
SURFOBJ* LockBand(Pdev* pdev) {
  if (pdev->surface == nullptr) return nullptr;
  SURFOBJ* band = EngLockSurface(pdev->surface);
  if (band != nullptr && band->iType != STYPE_BITMAP) {
    EngUnlockSurface(band);
    return nullptr;
  }
  return band;
}

}  // namespace

HSURF WINAPI DrvEnableSurface(DHPDEV dhpdev) {
  Pdev* pdev = GrCheckPdev(dhpdev);
  if (pdev == nullptr) return nullptr;
  const bool raster = pdev->rasterMode != 0;
  HSURF surface = raster ? CreateBandSurface(pdev) : CreateDeviceSurface(pdev);
  if (surface == nullptr) return nullptr;
  FLONG hooks = raster ? kRasterHooks : kVectorHooks;
  if (!raster && pdev->noStretchBltRop == 0) hooks |= HOOK_STRETCHBLTROP;
  if (!EngAssociateSurface(surface, pdev->engineDevice, hooks)) {
    EngDeleteSurface(surface);
    return nullptr;
  }
  pdev->surface = surface;
  pdev->bandWhite = 0;
  return surface;
}

VOID WINAPI DrvDisableSurface(DHPDEV dhpdev) {
  Pdev* pdev = GrCheckPdev(dhpdev);
  if (pdev == nullptr) return;
  if (pdev->surface != nullptr) EngDeleteSurface(pdev->surface);
  pdev->surface = nullptr;
}

BOOL WINAPI DrvStartBanding(SURFOBJ* surface, POINTL* origin) {
  Pdev* pdev = GrCheckSurfacePdev(surface);
  if (pdev == nullptr) return FALSE;
  if (origin == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // With an EMF journal the spooler plays the page back without a page start of its own.
  if (pdev->emfSpooling != 0 && pdev->pageStarted == 0) {
    if (!DrvStartPage(surface)) return FALSE;
    pdev->pageStarted = 0;
  }
  pdev->bandX = 0;
  pdev->bandY = 0;
  pdev->bandCounter = 0;
  *origin = {0, 0};
  if (GrSetClip(pdev, nullptr) == -1 || !GrSetRop(pdev, kSrcCopy)) return FALSE;
  // The band the last page's send left white needs no second pass.
  SURFOBJ* band = pdev->bandWhite != 0 ? nullptr : LockBand(pdev);
  WhitenBand(band);
  if (band != nullptr) EngUnlockSurface(band);
  pdev->bandWhite = 0;
  return TRUE;
}

BOOL WINAPI DrvNextBand(SURFOBJ* surface, POINTL* origin) {
  Pdev* pdev = GrCheckSurfacePdev(surface);
  if (pdev == nullptr) return FALSE;
  SURFOBJ* band = origin != nullptr ? LockBand(pdev) : nullptr;
  if (band == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ++pdev->bandCounter;
  const LONG x = pdev->bandX;
  const LONG y = pdev->bandY;
  const LONG bandHeight = band->sizlBitmap.cy;
  RECTL finished = {x, y, x + band->sizlBitmap.cx, y + bandHeight};
  // The band that reaches the page's bottom edge is the last one; a page whose height is a
  // multiple of the band height gets no further band below it.
  const bool last = y + bandHeight >= pdev->pageHeightPixels;
  const POINTL next = last ? POINTL{-1, -1} : POINTL{x, y + bandHeight};
  // The band bitmap holds the band from its top-left pixel.
  POINTL source = {0, 0};
  // The send whitens the rows it reads straight from the band; the rest (all of them when it
  // went through a copy, or stopped early) are whitened here.
  pdev->bandSend = BandRows{band->sizlBitmap.cy > 0 && band->pvBits != nullptr ? static_cast<BYTE*>(band->pvScan0)
                                                                                : nullptr,
                            band->lDelta, DWORD(std::max<LONG>(0, band->sizlBitmap.cy)), 0};
  const BOOL sent = GrSendCopiedImage(pdev, nullptr, band, &source, &finished);
  WhitenRowsLeft(band, pdev->bandSend);
  pdev->bandSend = BandRows{};
  pdev->bandWhite = last ? 1 : 0;
  EngUnlockSurface(band);
  pdev->bandX = next.x;
  pdev->bandY = next.y;
  *origin = next;
  // A band that could not be sent leaves a hole in the page: the page fails.
  if (!sent) return FALSE;
  if (last) return DrvSendPage(surface);
  return TRUE;
}
