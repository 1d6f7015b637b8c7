// The image pipelines behind the bitmap-transfer hooks: temporary engine surfaces, the raster
// operation helpers, and the senders that turn a source bitmap into one image command (32),
// preceded by a one-bit mask image where the raster operation asks for one.
#pragma once

#include <windows.h>
#include <winddi.h>

struct Pdev;

// Image format word flags besides the pixel format in bits 0-3.
constexpr DWORD kImageBlockTransfer = 0x80;    // an unscaled block transfer of DrvBitBlt
constexpr DWORD kImageHostIcm = 0x800;         // colours already matched on the host
constexpr DWORD kImageReducedOnHost = 0x20000; // scaled down on the host

// Largest 24-bit picture (bytes) that the low-memory path sends at full size.
constexpr ULONGLONG kDirectImageLimit = 10485760;

// A locked engine bitmap of width x height in `format`, top-down, not zeroed, associated with the
// device without hooks; its handle in *handle. Null (and *handle null) when any step fails.
// Release it with GrDeleteTempSurface.
SURFOBJ* GrCreateTempSurface(Pdev* pdev, HSURF* handle, LONG width, LONG height, ULONG format);
// Unlocks and deletes a surface of GrCreateTempSurface. Null: nothing.
void GrDeleteTempSurface(SURFOBJ* surface, HSURF handle);
// Row bytes of a bitmap `width` pixels wide in `format`, a multiple of 4 (BMF_32BPP: 4 x width).
// 0 for a format without a row layout.
ULONGLONG GrGetSurfaceStride(ULONG format, ULONGLONG width);

// Bits 16-23 of a GDI raster operation code (SRCCOPY gives 0xCC).
BYTE GrRop3FromRop(DWORD rop);
// The mix codes (1-16) of a ROP4 whose two raster operations use only pattern and destination:
// foreground mix (from the low byte) in the low byte, background mix in the high byte; 0 for a
// raster operation that involves the source.
WORD GrRop4ToMixPair(ROP4 rop4);

// The stretch pipeline: the source rectangle of `source` into `targetRect` (an inverted edge
// mirrors), masked for rop4 0xAACC and 0xCCAA. TRUE when the image was written.
BOOL GrSendStretchedImage(Pdev* pdev, XLATEOBJ* xlate, SURFOBJ* source, COLORADJUSTMENT* adjustment,
                          POINTL* halftoneOrigin, RECTL* targetRect, RECTL* sourceRect, SURFOBJ* mask,
                          POINTL* maskPoint, ROP4 rop4);
// The block pipeline of DrvBitBlt. FALSE for a null source or source point.
BOOL GrSendBlockImage(Pdev* pdev, XLATEOBJ* xlate, SURFOBJ* source, RECTL* targetRect, POINTL* sourcePoint,
                      SURFOBJ* mask, POINTL* maskPoint, ROP4 rop4);
// A 24-bit block of `source` from `sourcePoint`, as large as `targetRect`, written straight from
// the source rows. Null when the source is not 24-bit, the block leaves it, or no room.
BYTE* GrSendDirectImage24(Pdev* pdev, SURFOBJ* source, const POINTL* sourcePoint, const RECTL* targetRect);
// The stretch pipeline's low-memory path: an 8-, 24- or 32-bit source rectangle written without
// a full-size temporary copy (32-bit sources converted a row at a time, halved when large). Null
// for another format or when the command cannot be written.
BYTE* GrSendDirectImage(Pdev* pdev, SURFOBJ* source, const RECTL* sourceRect, const RECTL* targetRect,
                        XLATEOBJ* xlate, COLORADJUSTMENT* adjustment, POINTL* halftoneOrigin, BOOL greyPalette);
