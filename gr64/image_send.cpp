// The image pipelines: a source bitmap leaves as one image command, sent at the source's
// resolution (or smaller) so that the printer does the scaling. The host converts, scales, mirrors
// or masks only through a temporary surface, and only when the printer cannot take the source as
// it is.
#include "image_send.h"

#include <algorithm>
#include <cstring>

#include "encoder-private.h"
#include "graphics_state.h"
#include "hooks.h"
#include "pdev.h"
#include "pdev_pool.h"
#include "wenx_encoder.h"

namespace {

constexpr DWORD kImageHeaderBytes = 56;
constexpr BYTE kRopCopy = 0xCC;
constexpr BYTE kRopWhitenUnder = 0xEE;  // D | S: the mask image whitens the area under the picture
constexpr BYTE kRopPaintOver = 0x88;    // D & S: the picture is then ANDed onto it
constexpr ROP4 kMaskUnderSet = 0xAACC;
constexpr ROP4 kMaskUnderClear = 0xCCAA;
constexpr ULONG kEraseWhite = 0xFFFFFFFF;

// How a source format travels.
struct SourceFormat {
  ULONG format;
  BYTE code;           // pixel format of the image command
  ULONG tempFormat;    // format of a temporary copy
  DWORD paletteEntries;
  bool native;         // the printer takes these rows as they are
};

constexpr SourceFormat kSourceFormats[] = {
    {BMF_1BPP, 0, BMF_1BPP, 2, true},
    {BMF_4BPP, 1, BMF_4BPP, 16, true},
    {BMF_8BPP, 2, BMF_8BPP, 256, true},
    {BMF_24BPP, 4, BMF_24BPP, 0, true},
};
// 16 and 32 bits and compressed formats: converted to 24 bits first.
constexpr SourceFormat kConvertedFormat = {0, 4, BMF_24BPP, 0, false};

const SourceFormat& MapFormat(ULONG format) {
  for (const SourceFormat& f : kSourceFormats) {
    if (f.format == format) return f;
  }
  return kConvertedFormat;
}

// The image writer steps through rows of the packed, 4-byte aligned size. A bitmap laid out with
// another row stride goes through a temporary copy, so that its rows are never misread or read
// past their end.
bool SendsAsItIs(const SURFOBJ* source, const SourceFormat& format) {
  if (!format.native || source->pvScan0 == nullptr) return false;
  const LONGLONG delta = source->lDelta < 0 ? -LONGLONG(source->lDelta) : source->lDelta;
  return source->sizlBitmap.cx >= 0 &&
         ULONGLONG(delta) == GrGetSurfaceStride(format.format, ULONGLONG(source->sizlBitmap.cx));
}

LONGLONG Abs(LONGLONG v) { return v < 0 ? -v : v; }
bool FitsLong(LONGLONG v) { return v >= INT32_MIN && v <= INT32_MAX; }

bool HasTable(const XLATEOBJ* xlate) {
  return xlate != nullptr && xlate->pulXlate != nullptr && xlate->cEntries != 0;
}

// A translation of exactly the format's entry count whose entry i is the grey level i*255/(n-1):
// the printer reads such indices as grey without a palette.
bool IsGreyPalette(const XLATEOBJ* xlate, const SourceFormat& format) {
  const DWORD n = format.paletteEntries;
  if (n < 2 || !HasTable(xlate) || xlate->cEntries != n) return false;
  for (DWORD i = 0; i < n; ++i) {
    const DWORD g = i * 255 / (n - 1);
    if ((xlate->pulXlate[i] & 0xFFFFFF) != (g << 16 | g << 8 | g)) return false;
  }
  return true;
}

// A temporary surface, released when the owner goes.
class TempSurface {
 public:
  TempSurface() = default;
  TempSurface(const TempSurface&) = delete;
  TempSurface& operator=(const TempSurface&) = delete;
  ~TempSurface() { Release(); }
  SURFOBJ* Create(Pdev* pdev, LONGLONG width, LONGLONG height, ULONG format) {
    Release();
    if (width <= 0 || height <= 0 || !FitsLong(width) || !FitsLong(height)) return nullptr;
    surface_ = GrCreateTempSurface(pdev, &handle_, LONG(width), LONG(height), format);
    return surface_;
  }
  void Release() {
    GrDeleteTempSurface(surface_, handle_);
    surface_ = nullptr;
    handle_ = nullptr;
  }
  SURFOBJ* get() const { return surface_; }

 private:
  SURFOBJ* surface_ = nullptr;
  HSURF handle_ = nullptr;
};

// The palette of an image: three bytes per translation entry, lowest byte first (blue, green,
// red). Entries the translation lacks are sent as zero. Taken from the device's pool.
class PaletteCopy {
 public:
  explicit PaletteCopy(Pdev* pdev) : pdev_(pdev) {}
  PaletteCopy(const PaletteCopy&) = delete;
  PaletteCopy& operator=(const PaletteCopy&) = delete;
  ~PaletteCopy() {
    if (bytes_ != nullptr) GrPoolFree(pdev_->pool, bytes_);
  }
  // False only when a palette is due and no memory can be had.
  bool Prepare(const XLATEOBJ* xlate, const SourceFormat& format, bool grey) {
    if (!HasTable(xlate) || format.paletteEntries == 0 || grey) return true;
    const DWORD size = 3 * format.paletteEntries;
    bytes_ = static_cast<BYTE*>(GrPoolAlloc(pdev_->pool, size));
    if (bytes_ == nullptr) return false;
    std::memset(bytes_, 0, size);
    const DWORD present = std::min(xlate->cEntries, format.paletteEntries);
    for (DWORD i = 0; i < present; ++i) GrPutColor(bytes_ + 3 * i, xlate->pulXlate[i]);
    return true;
  }
  const BYTE* get() const { return bytes_; }

 private:
  Pdev* pdev_;
  BYTE* bytes_ = nullptr;
};

// One image command: destination and source values, the format word and the rows.
struct ImageCommand {
  LONG destX, destY, width, height;
  LONG srcX, srcY;
  DWORD srcWidth, rows;
  DWORD formatWord;
};

// Writes the image, or, when that needs more memory than there is, the same command row by row.
// A picture that reaches neither writer is lost, so the caller fails.
bool WriteImage(Pdev* pdev, const ImageCommand& image, const SURFOBJ* rows, const BYTE* palette) {
  CommandBuffer* buffer = &pdev->commands;
  const auto* top = static_cast<const BYTE*>(rows->pvScan0);
  const BOOL bottomUp = rows->lDelta < 0 ? TRUE : FALSE;
  if (GrEmitImage(buffer, image.destX, image.destY, image.width, image.height, image.srcX, image.srcY,
                  image.srcWidth, image.rows, image.formatWord, top, palette, bottomUp) != nullptr) {
    return true;
  }
  // Part of the image already left with a forced flush: the stream is broken, nothing can mend it.
  if ((pdev->stateFlags & kPdevJobAborted) != 0) return false;
  // Band rows the first writer whitened as it read them are gone: the band cannot be sent again.
  if (pdev->bandSend.whitened != 0) return false;
  return GrWriteImageRowByRow(buffer, image.destX, image.destY, image.width, image.height, image.srcX, image.srcY,
                              image.srcWidth, image.rows, image.formatWord, top, palette, bottomUp) != nullptr;
}

bool UsesMask(ROP4 rop4, const SURFOBJ* mask) {
  return mask != nullptr && ((rop4 & 0xFFFF) == kMaskUnderSet || (rop4 & 0xFFFF) == kMaskUnderClear);
}

// The mask pass: the mask, as a one-bit image over the destination, whitens the area the picture
// covers (raster operation 0xEE); the picture that follows is ANDed onto it (0x88). The mask is
// drawn into a `width` x `height` image as the picture is into its own: from the mask's part of
// the source rectangle (`sourceWidth` x `sourceHeight` from `maskPoint`) into `target`, so that a
// mirrored or resized picture keeps its mask over the same pixels.
bool SendMaskImage(Pdev* pdev, SURFOBJ* mask, const POINTL* maskPoint, ROP4 rop4, LONG destX, LONG destY,
                   LONG destWidth, LONG destHeight, LONG width, LONG height, RECTL target, LONG sourceWidth,
                   LONG sourceHeight) {
  TempSurface bits;
  SURFOBJ* surface = bits.Create(pdev, width, height, BMF_1BPP);
  if (surface == nullptr) return false;
  RECTL whole{0, 0, width, height};
  if (!EngEraseSurface(surface, &whole, kEraseWhite)) return false;
  // Under 0xCCAA the picture shows where the mask is clear: the mask goes inverted.
  const ROP4 copy = (rop4 & 0xFFFF) == kMaskUnderSet ? 0xCCCC : 0x6666;
  const POINTL origin = maskPoint != nullptr ? *maskPoint : POINTL{0, 0};
  RECTL from{origin.x, origin.y, LONG(LONGLONG(origin.x) + sourceWidth), LONG(LONGLONG(origin.y) + sourceHeight)};
  if (!EngStretchBltROP(surface, mask, nullptr, nullptr, nullptr, nullptr, nullptr, &target, &from, nullptr,
                        COLORONCOLOR, nullptr, copy)) {
    return false;
  }
  if (!GrSetRop(pdev, kRopWhitenUnder)) return false;
  const ImageCommand image{destX, destY, destWidth, destHeight, 0, 0, DWORD(width), DWORD(height), 0};
  if (!WriteImage(pdev, image, surface, nullptr)) return false;
  bits.Release();
  return GrSetRop(pdev, kRopPaintOver) != 0;
}

// The translation the engine applies when it fills a temporary copy: none when the copy keeps
// the source's format (its palette then travels with the image).
XLATEOBJ* EngineXlate(const SourceFormat& format, const SURFOBJ* source, XLATEOBJ* xlate) {
  return format.tempFormat == source->iBitmapFormat ? nullptr : xlate;
}

DWORD HostIcmFlag(const XLATEOBJ* xlate) {
  return xlate != nullptr && (xlate->flXlate & XO_HOST_ICM) != 0 ? kImageHostIcm : 0;
}

// Palette, host-ICM flag and the writers, shared by the pipelines.
BOOL Finish(Pdev* pdev, XLATEOBJ* xlate, const SourceFormat& format, bool grey, ImageCommand image,
            const SURFOBJ* rows) {
  PaletteCopy palette(pdev);
  if (!palette.Prepare(xlate, format, grey)) return FALSE;
  image.formatWord |= HostIcmFlag(xlate);
  return WriteImage(pdev, image, rows, palette.get()) ? TRUE : FALSE;
}

// A one-row 24-bit copy of each source row: 32-bit sources on the low-memory path.
class RowConverter {
 public:
  RowConverter(Pdev* pdev, SURFOBJ* source, XLATEOBJ* xlate, COLORADJUSTMENT* adjustment, POINTL* halftoneOrigin)
      : pdev_(pdev), source_(source), xlate_(xlate), adjustment_(adjustment), halftoneOrigin_(halftoneOrigin) {}
  bool Open(LONG width) { return row_.Create(pdev_, width, 1, BMF_24BPP) != nullptr; }
  // The 24-bit pixels of source row y from `left`, or null when the engine fails.
  const BYTE* Row(LONG left, LONG y, LONG width) {
    RECTL to{0, 0, width, 1};
    RECTL from{left, y, left + width, y + 1};
    if (!EngStretchBlt(row_.get(), source_, nullptr, nullptr, xlate_, adjustment_, halftoneOrigin_, &to, &from,
                       nullptr, COLORONCOLOR)) {
      return nullptr;
    }
    return static_cast<const BYTE*>(row_.get()->pvScan0);
  }

 private:
  Pdev* pdev_;
  SURFOBJ* source_;
  XLATEOBJ* xlate_;
  COLORADJUSTMENT* adjustment_;
  POINTL* halftoneOrigin_;
  TempSurface row_;
};

const BYTE* SourceRow(const SURFOBJ* source, LONGLONG y) {
  return static_cast<const BYTE*>(source->pvScan0) + y * source->lDelta;
}

// Fills the fixed header fields of an image command written by the direct writers.
void PutDirectHeader(BYTE* c, BYTE byte1, BYTE byte2, DWORD length, LONG x, LONG y, LONG width, LONG height,
                     DWORD srcWidth, DWORD rows) {
  c[0] = kOpImage;
  c[1] = byte1;
  c[2] = byte2;
  c[3] = 0;
  GrPutU32(c + 4, length);
  GrPutRect(c + 8, RECTL{x, y, LONG(LONGLONG(x) + width), LONG(LONGLONG(y) + height)});
  GrPutI32(c + 24, 0);
  GrPutI32(c + 28, 0);
  GrPutU32(c + 32, srcWidth);
  GrPutU32(c + 36, rows);
  GrPutRect(c + 40, RECTL{x, y, width, height});
}

// A direct writer whose rows could not all be reserved takes its header back, or, when a flush
// already sent it, ends the job: the stream would be broken.
BYTE* Abandon(CommandBuffer* buffer, const BYTE* command) {
  if (!GrWithdrawCommand(buffer, command) && buffer->pdev != nullptr) buffer->pdev->stateFlags |= kPdevJobAborted;
  return nullptr;
}

}  // namespace

BYTE GrRop3FromRop(DWORD rop) { return BYTE(rop >> 16); }

namespace {

// The raster operations that use only pattern and destination, in mix order (mix 1 first).
constexpr BYTE kPatternDestRops[16] = {0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                                       0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};

struct MixTable {
  BYTE mix[256];
};

constexpr MixTable BuildMixTable() {
  MixTable table{};
  for (int i = 0; i < 16; ++i) table.mix[kPatternDestRops[i]] = BYTE(i + 1);
  return table;
}
constexpr MixTable kRop3ToMix = BuildMixTable();
static_assert(kRop3ToMix.mix[0xAA] == 11 && kRop3ToMix.mix[0xF0] == 13 && kRop3ToMix.mix[0xCC] == 0);

}  // namespace

WORD GrRop4ToMixPair(ROP4 rop4) {
  return WORD(kRop3ToMix.mix[rop4 & 0xFF] | kRop3ToMix.mix[(rop4 >> 8) & 0xFF] << 8);
}

BOOL GrSendStretchedImage(Pdev* pdev, XLATEOBJ* xlate, SURFOBJ* source, COLORADJUSTMENT* adjustment,
                          POINTL* halftoneOrigin, RECTL* targetRect, RECTL* sourceRect, SURFOBJ* mask,
                          POINTL* maskPoint, ROP4 rop4) {
  if (pdev == nullptr || source == nullptr || targetRect == nullptr || sourceRect == nullptr) return FALSE;
  const LONG cx = source->sizlBitmap.cx;
  const LONG cy = source->sizlBitmap.cy;
  RECTL clamped = *sourceRect;
  if (cx != 0) {
    clamped.left = std::clamp<LONG>(clamped.left, 0, cx);
    clamped.right = std::clamp<LONG>(clamped.right, 0, cx);
  }
  if (cy != 0) {
    clamped.top = std::clamp<LONG>(clamped.top, 0, cy);
    clamped.bottom = std::clamp<LONG>(clamped.bottom, 0, cy);
  }
  const LONG x0 = std::min(targetRect->left, targetRect->right);
  const LONG y0 = std::min(targetRect->top, targetRect->bottom);
  const LONGLONG dw = LONGLONG(targetRect->right) - targetRect->left;
  const LONGLONG dh = LONGLONG(targetRect->bottom) - targetRect->top;
  if (!FitsLong(Abs(dw)) || !FitsLong(Abs(dh))) return FALSE;
  LONGLONG sw = LONGLONG(clamped.right) - clamped.left;
  LONGLONG sh = LONGLONG(clamped.bottom) - clamped.top;

  const SourceFormat& format = MapFormat(source->iBitmapFormat);
  bool needTemp = !SendsAsItIs(source, format) || sw != cx || sh != cy || dw < 0 || dh < 0;
  const bool grey = IsGreyPalette(xlate, format);

  // Pictures larger than where they go are reduced here rather than sent at full size.
  const bool copying = pdev->state.rop.valid != 0 && pdev->state.rop.rop3 == kRopCopy;
  if (pdev->imageDownscaleAllowed != 0 && copying &&
      (source->iBitmapFormat == BMF_24BPP || source->iBitmapFormat == BMF_32BPP) && sw != 0 && sh != 0 && dw != 0 &&
      dh != 0 && (Abs(sw) > Abs(dw) || Abs(sh) > Abs(dh))) {
    needTemp = true;
    sw = Abs(dw);
    sh = Abs(dh);
  }
  const bool useMask = UsesMask(rop4, mask);
  needTemp = needTemp || useMask;

  ImageCommand image{x0, y0, LONG(Abs(dw)), LONG(Abs(dh)), clamped.left, clamped.top, DWORD(sw), DWORD(sh),
                     format.code};
  if (!needTemp) return Finish(pdev, xlate, format, grey, image, source);

  LONGLONG width = Abs(sw);
  LONGLONG height = Abs(sh);
  if (!FitsLong(width) || !FitsLong(height)) return FALSE;
  RECTL tempRect{0, 0, LONG(width), LONG(height)};
  if (dw < 0) std::swap(tempRect.left, tempRect.right);
  if (dh < 0) std::swap(tempRect.top, tempRect.bottom);

  if (useMask && !SendMaskImage(pdev, mask, maskPoint, rop4, image.destX, image.destY, image.width, image.height,
                                LONG(width), LONG(height), tempRect, LONG(Abs(LONGLONG(clamped.right) - clamped.left)),
                                LONG(Abs(LONGLONG(clamped.bottom) - clamped.top)))) {
    return FALSE;
  }
  TempSurface picture;
  XLATEOBJ* engineXlate = EngineXlate(format, source, xlate);
  if (SURFOBJ* surface = picture.Create(pdev, width, height, format.tempFormat)) {
    BOOL drawn = FALSE;
    if (useMask) {
      RECTL whole{0, 0, LONG(width), LONG(height)};
      drawn = EngEraseSurface(surface, &whole, kEraseWhite) &&
              EngStretchBltROP(surface, source, mask, nullptr, engineXlate, adjustment, halftoneOrigin, &tempRect,
                               &clamped, maskPoint, COLORONCOLOR, nullptr, rop4);
    } else {
      drawn = EngStretchBlt(surface, source, nullptr, nullptr, engineXlate, adjustment, halftoneOrigin, &tempRect,
                            &clamped, nullptr, COLORONCOLOR);
    }
    if (!drawn) return FALSE;
  } else {
    // Low memory. Deep sources go straight from their rows; others are tried at a fraction of
    // their size.
    const ULONG f = source->iBitmapFormat;
    if ((f == BMF_8BPP || f == BMF_24BPP || f == BMF_32BPP) && cx > 0 && cy > 0) {
      return GrSendDirectImage(pdev, source, &clamped, targetRect, xlate, adjustment, halftoneOrigin, grey) != nullptr
                 ? TRUE
                 : FALSE;
    }
    bool made = false;
    for (LONG d = 2; d <= 5 && !made; ++d) {
      const LONGLONG w = Abs(sw / d);
      const LONGLONG h = Abs(sh / d);
      if (w == 0 || h == 0) return FALSE;
      SURFOBJ* surface = picture.Create(pdev, w, h, format.tempFormat);
      if (surface == nullptr) continue;
      RECTL reduced{tempRect.left / d, tempRect.top / d, tempRect.right / d, tempRect.bottom / d};
      if (!EngStretchBlt(surface, source, nullptr, nullptr, engineXlate, adjustment, halftoneOrigin, &reduced,
                         &clamped, nullptr, COLORONCOLOR)) {
        return FALSE;
      }
      width = w;
      height = h;
      made = true;
    }
    if (!made) return FALSE;
    image.formatWord |= kImageReducedOnHost;
  }
  image.srcX = 0;
  image.srcY = 0;
  image.srcWidth = DWORD(width);
  image.rows = DWORD(height);
  return Finish(pdev, xlate, format, grey, image, picture.get());
}

BOOL GrSendBlockImage(Pdev* pdev, XLATEOBJ* xlate, SURFOBJ* source, RECTL* targetRect, POINTL* sourcePoint,
                      SURFOBJ* mask, POINTL* maskPoint, ROP4 rop4) {
  if (pdev == nullptr || source == nullptr || sourcePoint == nullptr || targetRect == nullptr) return FALSE;
  const LONGLONG w = LONGLONG(targetRect->right) - targetRect->left;
  const LONGLONG h = LONGLONG(targetRect->bottom) - targetRect->top;
  if (!FitsLong(Abs(w)) || !FitsLong(Abs(h))) return FALSE;
  const LONG cx = source->sizlBitmap.cx;
  const LONG cy = source->sizlBitmap.cy;
  const SourceFormat& format = MapFormat(source->iBitmapFormat);
  const bool useMask = UsesMask(rop4, mask);
  const bool needTemp = !SendsAsItIs(source, format) || w != cx || h != cy || useMask;
  const bool grey = IsGreyPalette(xlate, format);
  ImageCommand image{targetRect->left, targetRect->top, LONG(Abs(w)), LONG(Abs(h)), sourcePoint->x, sourcePoint->y,
                     DWORD(cx), DWORD(cy), DWORD(format.code) | kImageBlockTransfer};
  if (!needTemp) return Finish(pdev, xlate, format, grey, image, source);

  if (useMask && !SendMaskImage(pdev, mask, maskPoint, rop4, image.destX, image.destY, image.width, image.height,
                                image.width, image.height, RECTL{0, 0, image.width, image.height}, image.width,
                                image.height)) {
    return FALSE;
  }
  TempSurface picture;
  SURFOBJ* surface = picture.Create(pdev, image.width, image.height, format.tempFormat);
  if (surface == nullptr) return FALSE;
  RECTL whole{0, 0, image.width, image.height};
  XLATEOBJ* engineXlate = EngineXlate(format, source, xlate);
  BOOL drawn = FALSE;
  if (useMask) {
    drawn = EngEraseSurface(surface, &whole, kEraseWhite) &&
            EngBitBlt(surface, source, mask, nullptr, engineXlate, &whole, sourcePoint, maskPoint, nullptr, nullptr,
                      rop4);
  } else {
    drawn = EngBitBlt(surface, source, nullptr, nullptr, engineXlate, &whole, sourcePoint, nullptr, nullptr, nullptr,
                      0xCCCC);
  }
  if (!drawn) return FALSE;
  image.srcX = 0;
  image.srcY = 0;
  image.srcWidth = DWORD(image.width);
  image.rows = DWORD(image.height);
  return Finish(pdev, xlate, format, grey, image, surface);
}

BOOL GrSendCopiedImage(Pdev* pdev, XLATEOBJ* xlate, SURFOBJ* source, POINTL* sourcePoint, RECTL* targetRect) {
  if (pdev == nullptr || source == nullptr || sourcePoint == nullptr || targetRect == nullptr) return FALSE;
  const LONG x0 = std::min(targetRect->left, targetRect->right);
  const LONG y0 = std::min(targetRect->top, targetRect->bottom);
  LONGLONG w = Abs(LONGLONG(targetRect->right) - targetRect->left);
  LONGLONG h = Abs(LONGLONG(targetRect->bottom) - targetRect->top);
  const LONGLONG cx = Abs(source->sizlBitmap.cx);
  const LONGLONG cy = Abs(source->sizlBitmap.cy);
  if (!FitsLong(w) || !FitsLong(h)) return FALSE;
  const SourceFormat& format = MapFormat(source->iBitmapFormat);
  bool needTemp = !SendsAsItIs(source, format);
  if (w != cx || h != cy) {
    // A part of a 24-bit bitmap leaves straight from its rows.
    if (source->iBitmapFormat == BMF_24BPP && cx > 0 && cy > 0 &&
        GrSendDirectImage24(pdev, source, sourcePoint, targetRect) != nullptr) {
      return TRUE;
    }
    needTemp = true;
  }
  const bool grey = IsGreyPalette(xlate, format);
  TempSurface picture;
  const SURFOBJ* rows = source;
  if (needTemp) {
    w = std::min(w, cx - sourcePoint->x);
    h = std::min(h, cy - sourcePoint->y);
    SURFOBJ* surface = picture.Create(pdev, w, h, format.tempFormat);
    if (surface == nullptr) return FALSE;
    RECTL whole{0, 0, LONG(w), LONG(h)};
    if (!EngCopyBits(surface, source, nullptr, EngineXlate(format, source, xlate), &whole, sourcePoint)) return FALSE;
    rows = surface;
  }
  const ImageCommand image{x0, y0, LONG(w), LONG(h), 0, 0, DWORD(w), DWORD(h), format.code};
  return Finish(pdev, xlate, format, grey, image, rows);
}

BYTE* GrSendDirectImage24(Pdev* pdev, SURFOBJ* source, const POINTL* sourcePoint, const RECTL* targetRect) {
  if (pdev == nullptr || source == nullptr || sourcePoint == nullptr || targetRect == nullptr ||
      source->iBitmapFormat != BMF_24BPP || source->pvScan0 == nullptr) {
    return nullptr;
  }
  const LONG x0 = targetRect->left;
  const LONG y0 = targetRect->top;
  const LONGLONG w = LONGLONG(targetRect->right) - targetRect->left;
  const LONGLONG h = LONGLONG(targetRect->bottom) - targetRect->top;
  const LONGLONG sx = sourcePoint->x;
  const LONGLONG sy = sourcePoint->y;
  // The block must lie inside the source.
  if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + w > source->sizlBitmap.cx || sy + h > source->sizlBitmap.cy) {
    return nullptr;
  }
  const ULONGLONG rowBytes = ULONGLONG(3 * w + 3) & ~ULONGLONG(3);
  const ULONGLONG length = kImageHeaderBytes + rowBytes * ULONGLONG(h);
  if (!GrFitsU32(length)) return nullptr;
  BYTE* c = GrReserveZeroed(&pdev->commands, DWORD(length));
  if (c == nullptr) return nullptr;
  PutDirectHeader(c, 0, 0x24, DWORD(length), x0, y0, LONG(w), LONG(h), DWORD(w), DWORD(h));
  BYTE* at = c + kImageHeaderBytes;
  for (LONGLONG i = 0; i < h; ++i, at += rowBytes) std::memcpy(at, SourceRow(source, sy + i) + 3 * sx, size_t(3 * w));
  return c;
}

BYTE* GrSendDirectImage(Pdev* pdev, SURFOBJ* source, const RECTL* sourceRect, const RECTL* targetRect,
                        XLATEOBJ* xlate, COLORADJUSTMENT* adjustment, POINTL* halftoneOrigin, BOOL greyPalette) {
  if (pdev == nullptr || source == nullptr || sourceRect == nullptr || targetRect == nullptr ||
      source->pvScan0 == nullptr) {
    return nullptr;
  }
  DWORD in = 0, out = 0;
  switch (source->iBitmapFormat) {
    case BMF_24BPP: in = 3, out = 3; break;
    case BMF_8BPP: in = 1, out = 1; break;
    case BMF_32BPP: in = 4, out = 3; break;
    default: return nullptr;
  }
  const LONG x0 = std::min(targetRect->left, targetRect->right);
  const LONG y0 = std::min(targetRect->top, targetRect->bottom);
  const LONGLONG dw = Abs(LONGLONG(targetRect->right) - targetRect->left);
  const LONGLONG dh = Abs(LONGLONG(targetRect->bottom) - targetRect->top);
  const LONG left = std::min(sourceRect->left, sourceRect->right);
  const LONG top = std::min(sourceRect->top, sourceRect->bottom);
  const LONGLONG sw = Abs(LONGLONG(sourceRect->right) - sourceRect->left);
  const LONGLONG sh = Abs(LONGLONG(sourceRect->bottom) - sourceRect->top);
  // Rows are read straight from the source: the rectangle must lie inside it.
  if (!FitsLong(dw) || !FitsLong(dh) || sw == 0 || sh == 0 || left < 0 || top < 0 ||
      left + sw > source->sizlBitmap.cx || top + sh > source->sizlBitmap.cy) {
    return nullptr;
  }
  const bool converted = source->iBitmapFormat == BMF_32BPP;
  const bool halved = converted && ((dw < sw && dh < sh) || ULONGLONG(sw) * ULONGLONG(sh) * 3 > kDirectImageLimit);
  const LONGLONG width = halved ? sw / 2 : sw;
  const LONGLONG rows = halved ? sh / 2 : sh;
  if (width == 0 || rows == 0) return nullptr;
  const ULONGLONG rowBytes = ULONGLONG(width * out + 3) & ~ULONGLONG(3);
  const bool withPalette = source->iBitmapFormat == BMF_8BPP && HasTable(xlate) && !greyPalette;
  const DWORD paletteBytes = withPalette ? 768 : 0;
  const DWORD headBytes = kImageHeaderBytes + paletteBytes;
  const ULONGLONG length = headBytes + rowBytes * ULONGLONG(rows);
  if (!GrFitsU32(length)) return nullptr;

  RowConverter converter(pdev, source, xlate, adjustment, halftoneOrigin);
  if (converted && !converter.Open(LONG(sw))) return nullptr;
  CommandBuffer* buffer = &pdev->commands;
  BYTE* c = GrReserveZeroed(buffer, headBytes);
  if (c == nullptr) return nullptr;
  if (withPalette) {
    const DWORD present = std::min<DWORD>(xlate->cEntries, 256);
    for (DWORD i = 0; i < present; ++i) GrPutColor(c + kImageHeaderBytes + 3 * i, xlate->pulXlate[i]);
  }
  const BYTE byte2 = source->iBitmapFormat == BMF_8BPP ? BYTE(0x02 | (withPalette ? 0 : 0x20)) : 0x24;
  PutDirectHeader(c, halved ? 0x02 : 0, byte2, DWORD(length), x0, y0, LONG(dw), LONG(dh), DWORD(width), DWORD(rows));

  const LONGLONG step = halved ? 2 : 1;
  for (LONGLONG i = 0; i < rows; ++i) {
    const LONGLONG y = top + i * step;
    const BYTE* row = converted ? converter.Row(left, LONG(y), LONG(sw)) : SourceRow(source, y) + LONGLONG(left) * in;
    BYTE* at = row != nullptr ? GrReserveCommand(buffer, DWORD(rowBytes)) : nullptr;
    if (at == nullptr) return Abandon(buffer, c);
    std::memset(at, 0, size_t(rowBytes));
    if (halved) {
      for (LONGLONG x = 0; x < width; ++x) std::memcpy(at + 3 * x, row + 6 * x, 3);
    } else {
      std::memcpy(at, row, size_t(width * out));
    }
  }
  return c;
}
