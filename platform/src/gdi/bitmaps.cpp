// Bitmaps: their memory and engine surfaces, pixel values of their formats, DIB headers given by
// callers, and the calls that make bitmaps or move DIB rows in and out of them.
#include <algorithm>
#include <cstring>

#include "gdi_internal.h"
#include "winplat/ddi_host.h"

namespace wp::gdi {
namespace {

// Zero stands for a bit count that is not supported. Callers rely on that to validate a format
// before using it.
ULONG FormatOf(WORD bpp) {
  switch (bpp) {
    case 1: return BMF_1BPP;
    case 4: return BMF_4BPP;
    case 8: return BMF_8BPP;
    case 16: return BMF_16BPP;
    case 24: return BMF_24BPP;
    case 32: return BMF_32BPP;
    default: return 0;
  }
}

// All three masks zero means that none were given, and the default layout of the depth applies.
bool Masked(const DWORD m[3]) { return (m[0] | m[1] | m[2]) != 0; }

// The colours a bitmap of 1, 4 or 8 bits has when nobody gave it any: black and white; the
// sixteen VGA colours; the display's system palette, else a 6x6x6 colour cube with a grey ramp.
std::vector<ULONG> DefaultColors(WORD bpp) {
  if (bpp == 1) return {0x000000, 0xFFFFFF};
  static constexpr ULONG kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                     0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  std::vector<ULONG> c(std::begin(kVga), std::end(kVga));
  if (bpp == 4) return c;
  if (PaletteDisplay()) return SystemPalette();
  // The sixteen VGA colours and 216 cube colours make 232 entries. The channel levels are
  // multiples of 51, so they run from 0 to 255.
  for (ULONG r = 0; r < 6; ++r) {
    for (ULONG g = 0; g < 6; ++g) {
      for (ULONG b = 0; b < 6; ++b) c.push_back((r * 51 << 16) | (g * 51 << 8) | b * 51);
    }
  }
  // Fills the remaining 24 places with greys from 8 to 238 in steps of 10, which brings the table
  // to 256.
  for (ULONG i = 0; c.size() < 256; ++i) {
    const ULONG v = 8 + i * 10;
    c.push_back((v << 16) | (v << 8) | v);
  }
  return c;
}

// Position of the lowest set bit, so 0x07E0 gives 5. The test of `m` in the loop ends it for a
// zero mask, which gives 0.
int Shift(DWORD m) {
  int s = 0;
  while (m && !(m & 1)) m >>= 1, ++s;
  return s;
}
// Each round clears the lowest set bit, so the loop runs once per set bit: six times for 0x07E0.
int Bits(DWORD m) {
  int n = 0;
  for (; m; m &= m - 1) ++n;
  return n;
}
// Gives the masks in the order red, green, blue, which PixelOf and RgbOf rely on. Without masks of
// its own a 16-bit bitmap is 5-5-5, other depths 8-8-8.
void EffectiveMasks(const Bitmap& bm, DWORD out[3]) {
  if (Masked(bm.masks)) {
    std::copy(bm.masks, bm.masks + 3, out);
  } else if (bm.bpp == 16) {
    out[0] = 0x7C00, out[1] = 0x03E0, out[2] = 0x001F;
  } else {
    out[0] = 0xFF0000, out[1] = 0x00FF00, out[2] = 0x0000FF;
  }
}

}  // namespace

// The surface is unlocked before it is deleted. Each handle is tested because Build can drop a
// bitmap that is only half made. `store` is released after this body, so the pixel memory outlives
// the surface using it.
Bitmap::~Bitmap() {
  if (so) EngUnlockSurface(so);
  if (hsurf) EngDeleteSurface(hsurf);
  if (enginePal) EngDeletePalette(enginePal);
}

namespace {

// With `external` null the bitmap gets zeroed memory of its own. Otherwise it draws straight on
// the caller's memory, which it does not free and which must outlive it.
std::shared_ptr<Bitmap> Build(LONG width, LONG height, WORD bpp, bool topDown, std::vector<ULONG> colors,
                              const DWORD* masks, void* external) {
  const ULONG format = FormatOf(bpp);
  if (format == 0 || width <= 0 || height <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, which take 16 bytes. In 64 bits
  // even the largest width and height cannot overflow, so the limit is tested on the true size
  // before the stride is narrowed to LONG.
  const uint64_t stride = (static_cast<uint64_t>(width) * bpp + 31) / 32 * 4;
  const uint64_t bytes = stride * static_cast<uint64_t>(height);
  if (bytes > kMaxBitmapBytes) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto bm = std::make_shared<Bitmap>();
  bm->width = width;
  bm->height = height;
  bm->bpp = bpp;
  bm->topDown = topDown;
  bm->stride = static_cast<LONG>(stride);
  if (masks && (bpp == 16 || bpp == 32)) std::copy(masks, masks + 3, bm->masks);
  if (bpp <= 8) {
    if (colors.empty()) colors = DefaultColors(bpp);
    // Cuts a table that is too long but does not pad a short one: 300 colours at 8 bits become
    // 256, while 10 stay 10. RgbOf answers black for an index past the end.
    colors.resize(std::min<size_t>(colors.size(), size_t{1} << bpp));
    bm->colors = std::move(colors);
  }
  if (external) {
    bm->bits = static_cast<BYTE*>(external);
  } else {
    // Rounded up to whole 8-byte words, so 12 bytes take two words. calloc makes each pixel start
    // at value 0.
    bm->storeWords = static_cast<size_t>((bytes + 7) / 8);
    bm->store.reset(static_cast<uint64_t*>(std::calloc(bm->storeWords, sizeof(uint64_t))));
    if (!bm->store) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    bm->bits = reinterpret_cast<BYTE*>(bm->store.get());
  }
  // The engine surface is laid over bm->bits, so drawing through the engine and access through the
  // bits pointer see the same pixels. This handle is the engine's own; callers get theirs from
  // Register.
  HBITMAP h = EngCreateBitmap({width, height}, static_cast<LONG>(stride), format, topDown ? BMF_TOPDOWN : 0, bm->bits);
  if (!h) return nullptr;
  bm->hsurf = reinterpret_cast<HSURF>(h);
  bm->so = EngLockSurface(bm->hsurf);
  if (bpp <= 8) {
    bm->enginePal = EngCreatePalette(PAL_INDEXED, static_cast<ULONG>(bm->colors.size()), bm->colors.data(), 0, 0, 0);
  } else {
    DWORD m[3];
    EffectiveMasks(*bm, m);
    // A 16-bit bitmap needs a bit-field palette even without masks of its own, because its 5-5-5
    // layout has to be spelt out. Plain 24 and 32 bits do not.
    bm->enginePal = (bpp == 16 || Masked(bm->masks)) ? EngCreatePalette(PAL_BITFIELDS, 0, nullptr, m[0], m[1], m[2])
                                                      : EngCreatePalette(PAL_BGR, 0, nullptr, 0, 0, 0);
  }
  // Both are tested together after creation. Returning null here destroys `bm`, whose destructor
  // releases whichever of them was made.
  if (!bm->so || !bm->enginePal) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return bm;
}

}  // namespace

std::shared_ptr<Bitmap> MakeBitmap(LONG width, LONG height, WORD bpp, bool topDown, std::vector<ULONG> colors,
                                   const DWORD* masks) {
  return Build(width, height, bpp, topDown, std::move(colors), masks, nullptr);
}

// Turns a 0xRRGGBB colour into the value stored in the bitmap: the index of a near colour up to 8
// bits, otherwise the channels packed by mask.
ULONG PixelOf(const Bitmap& bm, ULONG rgb) {
  rgb &= 0xFFFFFF;
  if (bm.bpp <= 8) return NearestIndex(bm.colors, rgb);
  if (bm.bpp > 16 && !Masked(bm.masks)) return rgb;  // red, green and blue bytes as they are
  DWORD m[3];
  EffectiveMasks(bm, m);
  ULONG v = 0;
  for (int i = 0; i < 3; ++i) {
    const ULONG c = (rgb >> (16 - 8 * i)) & 0xFF;
    const int bits = Bits(m[i]);
    // Short fields keep the top bits of the channel. For 0xFF8040 in 5-5-5, red gives 0x1F, green
    // 0x10 and blue 0x08, which pack to 0x7E08. Fields wider than 8 bits are shifted up instead.
    const ULONG field = bits >= 8 ? c << (bits - 8) : c >> (8 - bits);
    v |= (field << Shift(m[i])) & m[i];
  }
  return v;
}

// The way back from PixelOf. Bits lost in a short field do not return, so a colour may come out
// slightly changed.
ULONG RgbOf(const Bitmap& bm, ULONG value) {
  if (bm.bpp <= 8) return value < bm.colors.size() ? bm.colors[value] & 0xFFFFFF : 0;
  if (bm.bpp > 16 && !Masked(bm.masks)) return value & 0xFFFFFF;
  DWORD m[3];
  EffectiveMasks(bm, m);
  ULONG rgb = 0;
  for (int i = 0; i < 3; ++i) {
    const int bits = Bits(m[i]);
    // A channel without a mask stays 0. It must be skipped, since the widening loop below steps by
    // `bits` and would not end with a step of 0.
    if (bits == 0) continue;
    ULONG f = (value & m[i]) >> Shift(m[i]);
    // Widen a short field by repeating its bits, so its largest value gives 255.
    ULONG c = bits >= 8 ? f >> (bits - 8) : 0;
    if (bits < 8) {
      // The field goes to the top of the byte and its bits are copied down. Five bits 0x10 become
      // 0x80, then 0x80 | 0x04 = 0x84; 0x1F becomes 0xF8, then 0xFF.
      c = f << (8 - bits);
      for (int s = bits; s < 8; s += bits) c |= c >> s;
    }
    rgb |= (c & 0xFF) << (16 - 8 * i);
  }
  return rgb;
}

// Checks a caller's header and gathers its size, masks and colours in `*out`, which may be partly
// filled when the result is false. Masks and colour table are read from behind the header, so
// `bmi` must point at memory that includes them.
bool ReadDibHeader(const BITMAPINFO* bmi, UINT usage, const std::vector<PALETTEENTRY>* palEntries, DibInfo* out) {
  auto refuse = [] {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  };
  if (!bmi || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) return refuse();
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  // The info header and its later, larger versions; the masks of a bit-field DIB follow the
  // plain info header and lie inside the larger ones.
  if (h.biSize != 40 && h.biSize != 52 && h.biSize != 56 && h.biSize != 108 && h.biSize != 124) return refuse();
  const WORD bpp = h.biBitCount;
  // The height 0x80000000 is refused because its negation, needed below for top-down DIBs, does
  // not fit a LONG.
  if (h.biPlanes != 1 || FormatOf(bpp) == 0 || h.biWidth <= 0 || h.biHeight == 0 ||
      h.biHeight == static_cast<LONG>(0x80000000)) {
    return refuse();
  }
  if (h.biCompression == BI_BITFIELDS) {
    if (bpp != 16 && bpp != 32) return refuse();
  } else if (h.biCompression != BI_RGB) {
    return refuse();  // run-length and embedded pictures are not drawn here
  }
  if (bpp <= 8 && h.biClrUsed > (1u << bpp)) return refuse();
  if (bpp > 8 && h.biClrUsed > 256) return refuse();
  out->width = h.biWidth;
  // The sign only tells the row order: -10 means ten rows with the top one first.
  out->height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  out->topDown = h.biHeight < 0;
  out->bpp = bpp;
  out->stride = (static_cast<uint64_t>(out->width) * bpp + 31) / 32 * 4;
  out->imageBytes = out->stride * static_cast<uint64_t>(out->height);
  if (out->imageBytes > kMaxBitmapBytes) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  if (h.biSizeImage != 0 && h.biSizeImage < out->imageBytes && h.biCompression == BI_RGB && h.biSize == 40) {
    return refuse();  // the caller says its rows are shorter than the header needs
  }
  const BYTE* after = reinterpret_cast<const BYTE*>(bmi) + h.biSize;
  std::fill(out->masks, out->masks + 3, 0);
  if (h.biCompression == BI_BITFIELDS) {
    // Both places are 40 bytes from the start. For a plain header that is just behind it, for the
    // larger ones it is inside.
    const BYTE* m = h.biSize == 40 ? after : reinterpret_cast<const BYTE*>(bmi) + 40;
    std::memcpy(out->masks, m, sizeof(out->masks));
    if ((out->masks[0] | out->masks[1] | out->masks[2]) == 0) return refuse();
    for (DWORD x : out->masks) {
      // Adding its lowest bit to an unbroken run carries past the run: 0x07E0 + 0x20 = 0x0800
      // shares no bit with the mask. With a gap something remains: 0x0500 + 0x0100 = 0x0600 still
      // shares 0x0400, so it is refused.
      const DWORD low = x & (~x + 1);
      if (x && ((x + low) & x) != 0) return refuse();  // each mask one run of bits
    }
    if ((out->masks[0] & out->masks[1]) || (out->masks[0] & out->masks[2]) || (out->masks[1] & out->masks[2])) {
      return refuse();
    }
    // Steps over the three masks, so that `after` points at the colour table. Larger headers hold
    // the masks themselves, and their table follows directly.
    if (h.biSize == 40) after += 12;
  }
  out->colors.clear();
  if (bpp <= 8) {
    // Zero means a full table, such as 256 entries for 8 bits.
    const DWORD n = h.biClrUsed ? h.biClrUsed : (1u << bpp);
    for (DWORD i = 0; i < n; ++i) {
      if (usage == DIB_PAL_COLORS) {
        WORD idx;
        // With DIB_PAL_COLORS the table holds 16-bit indexes into the palette, not colours. An
        // index outside the palette, or no palette at all, gives black.
        std::memcpy(&idx, after + 2 * i, 2);
        ULONG rgb = 0;
        if (palEntries && idx < palEntries->size()) {
          const PALETTEENTRY& e = (*palEntries)[idx];
          rgb = (ULONG{e.peRed} << 16) | (ULONG{e.peGreen} << 8) | e.peBlue;
        }
        out->colors.push_back(rgb);
      } else {
        RGBQUAD q;
        std::memcpy(&q, after + 4 * i, 4);
        out->colors.push_back((ULONG{q.rgbRed} << 16) | (ULONG{q.rgbGreen} << 8) | q.rgbBlue);
      }
    }
  }
  return true;
}

std::shared_ptr<Bitmap> WrapDib(const DibInfo& info, const void* bits) {
  // Must be caught here: Build takes a null pointer as a request for memory of its own and would
  // return a blank bitmap.
  if (!bits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The engine only reads a source surface, so the caller's rows are not written through it.
  auto bm = Build(info.width, info.height, info.bpp, info.topDown, info.colors, info.masks, const_cast<void*>(bits));
  if (bm) bm->dibSection = true;  // a DIB's colour table is its meaning, even at one bit
  return bm;
}

// Makes the colour translation for a copy from `src` to `dst`. Up to 8 bits it is worked out here
// for each index; deeper sources leave it to the engine through both palettes. The caller frees
// the result, usually through EngHold.
XLATEOBJ* NewXlate(const Bitmap& src, const Bitmap& dst, ULONG textRgb, ULONG bkRgb, ULONG srcBkRgb) {
  if (src.bpp <= 8) {
    // One entry for each value a pixel can hold, even when the bitmap has fewer colours, so a
    // stray index still finds an entry.
    std::vector<ULONG> table(size_t{1} << src.bpp, 0);
    for (size_t i = 0; i < table.size(); ++i) {
      // Between two one-bit bitmaps the bits pass unchanged, whatever their colours are.
      if (src.bpp == 1 && dst.bpp == 1) {
        table[i] = static_cast<ULONG>(i);
        continue;
      }
      // A monochrome bitmap shows the text colour for 0 and the background colour for 1.
      const ULONG rgb = (src.bpp == 1 && !src.dibSection) ? (i == 0 ? textRgb : bkRgb) : RgbOf(src, static_cast<ULONG>(i));
      if (dst.bpp == 1 && !dst.dibSection) {
        // Colour to monochrome: the source's background colour becomes white, all else black.
        table[i] = rgb == (srcBkRgb & 0xFFFFFF) ? PixelOf(dst, 0xFFFFFF) : PixelOf(dst, 0);
      } else {
        table[i] = PixelOf(dst, rgb);
      }
    }
    return WinplatDdiNewXlate(XO_TABLE, PAL_INDEXED, dst.bpp <= 8 ? PAL_INDEXED : PAL_BGR, table.data(),
                              static_cast<ULONG>(table.size()), src.enginePal, dst.enginePal);
  }
  const USHORT srcType = (src.bpp == 16 || Masked(src.masks)) ? PAL_BITFIELDS : PAL_BGR;
  const USHORT dstType = dst.bpp <= 8 ? PAL_INDEXED : (dst.bpp == 16 || Masked(dst.masks)) ? PAL_BITFIELDS : PAL_BGR;
  return WinplatDdiNewXlate(dst.bpp == 1 ? XO_TO_MONO : 0, srcType, dstType, nullptr, 0, src.enginePal,
                            dst.enginePal);
}

// Frees the translation on each way out of the function that holds it.
EngHold::~EngHold() {
  if (p) WinplatDdiFree(p);
}

}  // namespace wp::gdi

using namespace wp::gdi;

namespace {

// The format of the surface a DC draws on (the screen's for a DC that is not a memory DC).
std::shared_ptr<Bitmap> SurfaceOf(HDC hdc) {
  if (!hdc) return ScreenSurface(nullptr);
  auto dc = FindDc(hdc);
  if (!dc) return nullptr;
  return dc->st.bitmap;
}

// Passes a null bitmap through as a null handle, so callers can hand over the result of MakeBitmap
// untested and the error set by Build stays in place.
HBITMAP Register(std::shared_ptr<Bitmap> bm) { return bm ? static_cast<HBITMAP>(NewObject(std::move(bm))) : nullptr; }

// Copies rows from a DIB over the given rows of a bitmap, converting colours.
bool CopyDibInto(Bitmap* dst, LONG dstTop, const DibInfo& info, const void* bits) {
  auto src = WrapDib(info, bits);
  if (!src) return false;
  XLATEOBJ* xlo = NewXlate(*src, *dst, 0, 0xFFFFFF, 0xFFFFFF);
  // Declared after `src` and so destroyed before it: the translation goes before the source
  // palette it was made from.
  EngHold hold(xlo);
  // Clipped to the smaller width and to the bottom of the target. The source is read from its
  // first row, which lands on dstTop.
  RECTL r{0, dstTop, std::min(info.width, dst->width), std::min<LONG>(dstTop + info.height, dst->height)};
  POINTL at{0, 0};
  // Nothing left after clipping counts as success, not as an error.
  if (r.left >= r.right || r.top >= r.bottom) return true;
  return EngCopyBits(dst->so, src->so, nullptr, xlo, &r, &at) != FALSE;
}

}  // namespace

WINPLAT_API HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  // The test against 32 uses the full count. FormatOf sees only the low 16 bits, where 0x10001
  // would pass as 1.
  if (nPlanes != 1 || nWidth < 0 || nHeight < 0 || FormatOf(static_cast<WORD>(nBitCount)) == 0 || nBitCount > 32) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Guard g(Lock());
  // An empty size is no error: the caller gets the stock monochrome bitmap and no new one is made.
  if (nWidth == 0 || nHeight == 0) return static_cast<HBITMAP>(StockMonoBitmap());
  auto bm = MakeBitmap(nWidth, nHeight, static_cast<WORD>(nBitCount), true, {}, nullptr);
  if (!bm) return nullptr;
  if (lpBits) {
    // The caller's rows are padded to an even number of bytes.
    const size_t in = static_cast<size_t>((static_cast<uint64_t>(nWidth) * nBitCount + 15) / 16 * 2);
    // Only the bytes holding pixels are copied. A row of 3 pixels at 8 bits takes 4 bytes in the
    // caller's buffer, of which 3 are used. Rows go one by one because the bitmap pads its own to
    // 4 bytes.
    const size_t used = (static_cast<size_t>(nWidth) * nBitCount + 7) / 8;
    for (LONG y = 0; y < nHeight; ++y) std::memcpy(bm->Row(y), static_cast<const BYTE*>(lpBits) + y * in, used);
  }
  return Register(std::move(bm));
}

WINPLAT_API HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  Guard g(Lock());
  auto surface = SurfaceOf(hdc);
  if (!surface || cx < 0 || cy < 0) {
    SetLastError(surface ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (cx == 0 || cy == 0) return static_cast<HBITMAP>(StockMonoBitmap());
  // Takes depth, colours and masks from the DC's surface, but none of its pixels: the new bitmap
  // starts zeroed.
  return Register(MakeBitmap(cx, cy, surface->bpp, true, surface->colors, surface->masks));
}

// `pbmih` gives only the size of the new bitmap. `pbmi` describes the pixels in `pjBits` and is
// read only when CBM_INIT is set and there are bits to copy.
WINPLAT_API HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits,
                                          const BITMAPINFO* pbmi, UINT iUsage) {
  Guard g(Lock());
  if (!pbmih || pbmih->biSize < 40 || pbmih->biWidth <= 0 || pbmih->biHeight == 0 ||
      pbmih->biHeight == static_cast<LONG>(0x80000000)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::shared_ptr<Dc> dc = hdc ? FindDc(hdc) : nullptr;
  if (hdc && !dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DibInfo info;
  const bool init = (flInit & CBM_INIT) != 0 && pjBits != nullptr;
  if (init) {
    std::vector<PALETTEENTRY> pal;
    if (dc && dc->st.palette) pal = dc->st.palette->entries;
    if (!ReadDibHeader(pbmi, iUsage, &pal, &info)) return nullptr;
  }
  // The bitmap takes the format of the device: a memory DC's bitmap, else the screen.
  auto surface = dc ? dc->st.bitmap : ScreenSurface(nullptr);
  if (dc && dc->kind != DcKind::Memory) surface = ScreenSurface(nullptr);
  // Only the size counts here. The new bitmap is stored top-down, and the row order of the
  // caller's pixels is handled during the copy.
  const LONG height = pbmih->biHeight < 0 ? -pbmih->biHeight : pbmih->biHeight;
  auto bm = MakeBitmap(pbmih->biWidth, height, surface->bpp, true, surface->colors, surface->masks);
  if (!bm) return nullptr;
  if (init && !CopyDibInto(bm.get(), 0, info, pjBits)) return nullptr;
  return Register(std::move(bm));
}

WINPLAT_API HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                            HANDLE hSection, DWORD offset) {
  (void)offset;
  Guard g(Lock());
  // Cleared before any check, so the caller finds null here after each failure.
  if (ppvBits) *ppvBits = nullptr;
  if (hSection) {
    SetLastError(ERROR_INVALID_PARAMETER);  // file-mapping sections are not offered
    return nullptr;
  }
  std::vector<PALETTEENTRY> pal;
  // The DC matters only for its palette. With DIB_RGB_COLORS it is not looked at and may be null.
  if (usage == DIB_PAL_COLORS) {
    auto dc = FindDc(hdc);
    if (!dc) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    if (dc->st.palette) pal = dc->st.palette->entries;
  }
  DibInfo info;
  if (!ReadDibHeader(pbmi, usage, &pal, &info)) return nullptr;
  auto bm = MakeBitmap(info.width, info.height, info.bpp, info.topDown, info.colors, info.masks);
  if (!bm) return nullptr;
  // Makes NewXlate go by the colour table even at one bit, where an ordinary bitmap would take the
  // text and background colours.
  bm->dibSection = true;
  // The pointer leads into the bitmap's own memory and is good only as long as the bitmap exists.
  // The rows lie in the order the header asked for.
  if (ppvBits) *ppvBits = bm->bits;
  return Register(std::move(bm));
}

WINPLAT_API int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits,
                                 const BITMAPINFO* lpbmi, UINT ColorUse) {
  Guard g(Lock());
  auto bm = FindAs<Bitmap>(hbm, OBJ_BITMAP);
  if (!bm || bm->stock) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::vector<PALETTEENTRY> pal;
  if (auto dc = hdc ? FindDc(hdc) : nullptr; dc && dc->st.palette) pal = dc->st.palette->entries;
  DibInfo info;
  if (!lpBits || !ReadDibHeader(lpbmi, ColorUse, &pal, &info)) return 0;
  if (start >= static_cast<UINT>(info.height)) return 0;
  // `start` is below the height here, so the subtraction cannot wrap, and no sum of the caller's
  // numbers is needed.
  cLines = std::min<UINT>(cLines, static_cast<UINT>(info.height) - start);
  if (cLines == 0) return 0;
  // The buffer holds scans start .. start + cLines - 1; scan 0 is the bottom row of a bottom-up DIB.
  const LONG top = info.topDown ? static_cast<LONG>(start) : info.height - static_cast<LONG>(start + cLines);
  // Describes just the rows in the buffer. For a bottom-up DIB of 10 rows with start 2 and 3
  // lines, the buffer holds scans 2 to 4, so `top` is 5 and rows 5 to 7 are written.
  DibInfo part = info;
  part.height = static_cast<LONG>(cLines);
  return CopyDibInto(bm.get(), top, part, lpBits) ? static_cast<int>(cLines) : 0;
}

// Works in three ways: a zero bit count asks for the bitmap's format, a null buffer for the
// completed header and colour table, and otherwise rows are converted to the requested format and
// copied out.
WINPLAT_API int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi,
                                 UINT usage) {
  Guard g(Lock());
  auto bm = FindAs<Bitmap>(hbm, OBJ_BITMAP);
  if (!bm || !lpbmi || (hdc && !FindDc(hdc))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAPINFOHEADER& h = lpbmi->bmiHeader;
  if (h.biSize < 40) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (h.biBitCount == 0) {
    // Asked for the bitmap's own format only.
    h.biWidth = bm->width;
    h.biHeight = bm->height;
    h.biPlanes = 1;
    h.biBitCount = bm->bpp;
    h.biCompression = Masked(bm->masks) ? BI_BITFIELDS : BI_RGB;
    h.biSizeImage = static_cast<DWORD>(static_cast<uint64_t>(bm->stride) * bm->height);
    h.biClrUsed = 0;
    return 1;
  }
  if (usage != DIB_RGB_COLORS || FormatOf(h.biBitCount) == 0 || h.biPlanes != 1 ||
      (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const WORD bpp = h.biBitCount;
  // At the same depth the bitmap's own colours are reported. At another depth the default table is
  // used, and the pixels are matched to it below.
  std::vector<ULONG> colors = bpp <= 8 ? (bm->bpp == bpp ? bm->colors : DefaultColors(bpp)) : std::vector<ULONG>{};
  RGBQUAD* table = lpbmi->bmiColors;
  for (size_t i = 0; i < colors.size(); ++i) {
    table[i] = {static_cast<BYTE>(colors[i]), static_cast<BYTE>(colors[i] >> 8), static_cast<BYTE>(colors[i] >> 16), 0};
  }
  if (bpp <= 8) h.biClrUsed = 0;
  DWORD masks[3] = {0, 0, 0};
  if (h.biCompression == BI_BITFIELDS) {
    if (bpp == 16) masks[0] = 0xF800, masks[1] = 0x07E0, masks[2] = 0x001F;
    if (bpp == 32) masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    if (bpp != 16 && bpp != 32) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    // The masks go where the colour table would start. The two cannot collide, as bit fields are
    // accepted only at 16 and 32 bits, which have no table.
    std::memcpy(lpbmi->bmiColors, masks, sizeof(masks));
  }
  const uint64_t stride = (static_cast<uint64_t>(bm->width) * bpp + 31) / 32 * 4;
  h.biWidth = bm->width;
  h.biPlanes = 1;
  h.biSizeImage = static_cast<DWORD>(std::min<uint64_t>(stride * bm->height, 0xFFFFFFFF));
  // The header is complete by now, so asking without a buffer succeeds and returns the number of
  // rows.
  if (!lpvBits) return bm->height;
  const LONG height = bm->height;
  const bool topDown = h.biHeight < 0;
  if (start >= static_cast<UINT>(height)) return 0;
  cLines = std::min<UINT>(cLines, static_cast<UINT>(height) - start);
  // The whole bitmap is converted into a top-down copy first, whichever rows were asked for. Row
  // order is then settled by the row number alone in the loop below.
  auto tmp = MakeBitmap(bm->width, height, bpp, true, colors, masks);
  if (!tmp) return 0;
  // Lets a one-bit result take the nearest colour of its table. Without it only pure white would
  // become white and all else black.
  tmp->dibSection = true;
  XLATEOBJ* xlo = NewXlate(*bm, *tmp, 0, 0xFFFFFF, 0xFFFFFF);
  EngHold hold(xlo);
  RECTL r{0, 0, bm->width, height};
  POINTL at{0, 0};
  if (!EngCopyBits(tmp->so, bm->so, nullptr, xlo, &r, &at)) return 0;
  for (UINT k = 0; k < cLines; ++k) {
    // Scan 0 is the bottom row unless the caller's height is negative. With 10 rows and start 2,
    // the first row copied is 7 for bottom-up and 2 for top-down; either way it goes to the start
    // of the buffer.
    const LONG row = topDown ? static_cast<LONG>(start + k) : height - 1 - static_cast<LONG>(start + k);
    std::memcpy(static_cast<BYTE*>(lpvBits) + stride * k, tmp->Row(row), static_cast<size_t>(stride));
  }
  return static_cast<int>(cLines);
}
