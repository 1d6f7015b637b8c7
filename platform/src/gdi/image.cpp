// Images of DCs and bitmaps for hosts and tests: BMP files by a small codec of our own, PNG files
// through libpng (compressed), pixel reads and the drawing-call log. libpng is opened at the first
// PNG read or written (lazy_library.h), so a process that handles none never loads it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <png.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "gdi_internal.h"
#include "lazy_library.h"
#include "winplat/ddi_host.h"
#include "winplat/gdi_host.h"

namespace wp::gdi {
ULONG ReadPixel(const Bitmap& bm, LONG x, LONG y);
}  // namespace wp::gdi

using namespace wp::gdi;

namespace {

#define WP_PNG_CALLS(X)                                                                                        \
  X(png_create_write_struct) X(png_create_info_struct) X(png_destroy_write_struct) X(png_set_longjmp_fn)        \
  X(png_longjmp) X(png_get_io_ptr) X(png_set_write_fn) X(png_set_IHDR) X(png_set_sRGB) X(png_set_filter)        \
  X(png_set_compression_level) X(png_write_info) X(png_write_row) X(png_write_end)                              \
  X(png_image_begin_read_from_memory) X(png_image_finish_read) X(png_image_free)

WP_LAZY_TABLE(Png, WP_PNG_CALLS)

// libpng's functions, bound at the first call; null when the library or one of them is missing.
const Png* LoadPng() { return wp::LoadLazyTable<Png>(WINPLAT_PNG_SONAME, "reading and writing PNG files"); }

// Pixels as PNG takes them, so that an image goes to the encoder without another copy.
// Bytes whose every element is written before it is read: a page image is about 2 MB, and
// clearing it first would cost as much again as filling it.
class PixelBytes {
 public:
  void resize(size_t n) {
    if (n != size_) bytes_.reset(n ? new uint8_t[n] : nullptr), size_ = n;
  }
  void assign(size_t n, uint8_t value) {
    resize(n);
    if (n) std::memset(bytes_.get(), value, n);
  }
  uint8_t* data() { return bytes_.get(); }
  const uint8_t* data() const { return bytes_.get(); }
  size_t size() const { return size_; }
  uint8_t operator[](size_t i) const { return bytes_[i]; }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  size_t size_ = 0;
};

struct Image {
  LONG w = 0, h = 0;
  PixelBytes rgb;  // red, green, blue bytes, rows top-down, no padding
  ULONG At(size_t i) const {
    return (static_cast<ULONG>(rgb[3 * i]) << 16) | (static_cast<ULONG>(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
  }
};

// `n` pixels of blue, green, red and an unused byte as red, green, blue: four pixels a step, read
// as words and written as three words, since this runs over every pixel of every saved image.
void ToRgbByWords(const BYTE* in, size_t n, uint8_t* out) {
  size_t i = 0;
  for (; i + 4 <= n; i += 4, in += 16, out += 12) {
    uint32_t p[4];
    std::memcpy(p, in, sizeof p);
    // Each pixel as 0x00RRGGBB becomes the bytes R, G, B.
    const uint32_t c0 = __builtin_bswap32(p[0] << 8), c1 = __builtin_bswap32(p[1] << 8);
    const uint32_t c2 = __builtin_bswap32(p[2] << 8), c3 = __builtin_bswap32(p[3] << 8);
    // c = R | G << 8 | B << 16 in memory order; pack four of them into twelve bytes.
    const uint32_t w[3] = {c0 | (c1 << 24), (c1 >> 8) | (c2 << 16), (c2 >> 16) | (c3 << 8)};
    std::memcpy(out, w, sizeof w);
  }
  for (; i < n; ++i, in += 4, out += 3) out[0] = in[2], out[1] = in[1], out[2] = in[0];
}

using ToRgbFn = void (*)(const BYTE* in, size_t n, uint8_t* out);

#if defined(__x86_64__) || defined(__i386__)
// Four pixels a step by one byte shuffle; each 16-byte store runs 4 bytes past the 12 it fills, so
// the steps stop while 16 bytes of the row's output are still to come, and the rest goes by words.
__attribute__((target("ssse3"))) void ToRgbSsse3(const BYTE* in, size_t n, uint8_t* out) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  size_t i = 0;
  for (; (n - i) * 3 >= 16; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * i), _mm_shuffle_epi8(v, order));
  }
  ToRgbByWords(in + 4 * i, n - i, out + 3 * i);
}

// Picked while the library loads, when the CPU's feature bits may not be read yet: read them first.
ToRgbFn PickToRgb() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") ? ToRgbSsse3 : ToRgbByWords;
}
#else
ToRgbFn PickToRgb() { return ToRgbByWords; }
#endif

// A row of 32-bit pixels (blue, green, red, unused) as red, green and blue bytes.
const ToRgbFn ToRgb = PickToRgb();

// The colours of a rectangle of a bitmap, converted by the engine into a 32-bit copy.
bool Snapshot(const Bitmap& bm, const RECT& r, Image* out) {
  const RECT a{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min(r.right, bm.width), std::min(r.bottom, bm.height)};
  if (a.left >= a.right || a.top >= a.bottom) return false;
  if ((bm.bpp == 24 || bm.bpp == 32) && !(bm.masks[0] | bm.masks[1] | bm.masks[2])) {
    // Blue, green and red bytes already: the engine's copy would change nothing but drop the
    // fourth byte, so the rows are read as they are.
    const LONG step = bm.bpp / 8;
    out->w = a.right - a.left;
    out->h = a.bottom - a.top;
    out->rgb.resize(static_cast<size_t>(out->w) * out->h * 3);
    uint8_t* o = out->rgb.data();
    for (LONG y = a.top; y < a.bottom; ++y) {
      const BYTE* row = bm.Row(y) + static_cast<size_t>(a.left) * step;
      if (step == 4) {
        ToRgb(row, static_cast<size_t>(out->w), o);
        o += static_cast<size_t>(out->w) * 3;
        continue;
      }
      for (LONG x = a.left; x < a.right; ++x, row += step, o += 3) o[0] = row[2], o[1] = row[1], o[2] = row[0];
    }
    return true;
  }
  auto tmp = MakeBitmap(a.right - a.left, a.bottom - a.top, 32, true, {}, nullptr);
  if (!tmp) return false;
  EngHold xlo(NewXlate(bm, *tmp, 0x000000, 0xFFFFFF, 0xFFFFFF));
  RECTL d{0, 0, tmp->width, tmp->height};
  POINTL at{a.left, a.top};
  if (!EngCopyBits(tmp->so, bm.so, nullptr, static_cast<XLATEOBJ*>(xlo.p), &d, &at)) return false;
  out->w = tmp->width;
  out->h = tmp->height;
  out->rgb.resize(static_cast<size_t>(out->w) * out->h * 3);
  uint8_t* o = out->rgb.data();
  for (LONG y = 0; y < out->h; ++y, o += static_cast<size_t>(out->w) * 3) {
    ToRgb(tmp->Row(y), static_cast<size_t>(out->w), o);  // 32 bits a pixel: blue, green, red, unused
  }
  return true;
}

void Put16(std::string* s, uint32_t v) { s->push_back(static_cast<char>(v)), s->push_back(static_cast<char>(v >> 8)); }
void Put32(std::string* s, uint32_t v) { Put16(s, v & 0xFFFF), Put16(s, v >> 16); }
std::string EncodeBmp(const Image& im) {
  const uint32_t stride = (static_cast<uint32_t>(im.w) * 3 + 3) & ~3u;
  const uint32_t bytes = stride * static_cast<uint32_t>(im.h);
  std::string s = "BM";
  Put32(&s, 54 + bytes), Put32(&s, 0), Put32(&s, 54);
  Put32(&s, 40), Put32(&s, static_cast<uint32_t>(im.w)), Put32(&s, static_cast<uint32_t>(im.h));
  Put16(&s, 1), Put16(&s, 24), Put32(&s, 0), Put32(&s, bytes), Put32(&s, 3780), Put32(&s, 3780), Put32(&s, 0), Put32(&s, 0);
  for (LONG y = im.h - 1; y >= 0; --y) {  // bottom-up rows
    const size_t start = s.size();
    for (LONG x = 0; x < im.w; ++x) {
      const ULONG c = im.At(static_cast<size_t>(y) * im.w + x);
      s.push_back(static_cast<char>(c)), s.push_back(static_cast<char>(c >> 8)), s.push_back(static_cast<char>(c >> 16));
    }
    s.append(stride - (s.size() - start), '\0');
  }
  return s;
}

// PNG through libpng: RGB of 8 bits, marked sRGB. Compressing is most of the cost of a page
// image, so every row takes the same filter (the difference from the pixel to its left: runs of
// one colour become runs of zeros) and zlib a fast level; the pixels are the same, the file
// somewhat larger.
void AppendPng(png_structp png, png_bytep data, size_t length) {
  const Png& api = *LoadPng();  // called back by libpng: loaded
  static_cast<std::string*>(api.png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void FlushPng(png_structp) {}
[[noreturn]] void PngError(png_structp png, png_const_charp) {
  LoadPng()->png_longjmp(png, 1);
  std::abort();  // not reached: the call through the table is not known not to return
}
void PngWarning(png_structp, png_const_charp) {}

// Writes the image into *out; false when libpng refuses. Nothing with a destructor lives in this
// frame: an error leaves it by longjmp.
bool WritePng(const Png& api, const Image& im, std::string* out, png_structp png, png_infop info) {
  if (setjmp(*api.png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) return false;
  api.png_set_write_fn(png, out, AppendPng, FlushPng);
  api.png_set_IHDR(png, info, static_cast<png_uint_32>(im.w), static_cast<png_uint_32>(im.h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  api.png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  api.png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  api.png_set_compression_level(png, 2);
  api.png_write_info(png, info);
  const size_t stride = static_cast<size_t>(im.w) * 3;
  for (LONG y = 0; y < im.h; ++y) api.png_write_row(png, im.rgb.data() + stride * static_cast<size_t>(y));
  api.png_write_end(png, info);
  return true;
}

std::string EncodePng(const Image& im) {
  if (im.w <= 0 || im.h <= 0) return {};
  const Png* loaded = LoadPng();
  if (!loaded) return {};
  const Png& api = *loaded;
  png_structp png = api.png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return {};
  png_infop info = api.png_create_info_struct(png);
  std::string out;
  out.reserve(im.rgb.size() / 8 + 4096);
  const bool ok = info != nullptr && WritePng(api, im, &out, png, info);
  api.png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) out.clear();
  return out;
}

bool WriteFile(const char* path, const Image& im) {
  if (!path) return false;
  const std::string p = path;
  const bool png = p.size() >= 4 && wp::EqualNoCase8(p.substr(p.size() - 4), ".png");
  const std::string data = png ? EncodePng(im) : EncodeBmp(im);
  if (data.empty()) return false;
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

uint32_t Get32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8) | (static_cast<uint8_t>(s[at + 2]) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24);
}
// withPixels false: the header's size alone (checked as for a full read), no pixels.
bool DecodeBmp(const std::string& s, Image* im, bool withPixels) {
  if (s.size() < 54 || s[0] != 'B' || s[1] != 'M') return false;
  const uint32_t off = Get32(s, 10);
  const int32_t w = static_cast<int32_t>(Get32(s, 18)), h = static_cast<int32_t>(Get32(s, 22));
  const uint16_t bpp = static_cast<uint16_t>(static_cast<uint8_t>(s[28]) | (static_cast<uint8_t>(s[29]) << 8));
  if (w <= 0 || h == 0 || h == INT32_MIN || (bpp != 24 && bpp != 32) || w > 65535 || std::abs(h) > 65535) return false;
  const uint64_t stride = (static_cast<uint64_t>(w) * bpp / 8 + 3) & ~3ull;
  const int32_t rows = std::abs(h);
  if (off > s.size() || stride * rows > s.size() - off) return false;
  im->w = w, im->h = rows;
  if (!withPixels) return true;
  im->rgb.assign(static_cast<size_t>(w) * rows * 3, 0);
  uint8_t* o = im->rgb.data();
  for (int32_t y = 0; y < rows; ++y) {
    const size_t row = off + stride * static_cast<size_t>(h > 0 ? rows - 1 - y : y);
    for (int32_t x = 0; x < w; ++x, o += 3) {
      const size_t p = row + static_cast<size_t>(x) * (bpp / 8);
      o[0] = static_cast<uint8_t>(s[p + 2]), o[1] = static_cast<uint8_t>(s[p + 1]), o[2] = static_cast<uint8_t>(s[p]);
    }
  }
  return true;
}

// Any PNG libpng reads (grey, RGB, palette, with or without alpha, 8 or 16 bits): converted to
// 8-bit RGB, transparency composited onto white. Images of more than 2^28 pixels are refused.
bool DecodePng(const std::string& s, Image* im, bool withPixels) {
  // Data that does not start as a PNG does is refused before libpng is loaded for it.
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (s.size() < 8 || std::memcmp(s.data(), kSignature, 8) != 0) return false;
  const Png* loaded = LoadPng();
  if (!loaded) return false;
  const Png& api = *loaded;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!api.png_image_begin_read_from_memory(&image, s.data(), s.size())) return false;
  const uint64_t pixels = static_cast<uint64_t>(image.width) * image.height;
  if (image.width == 0 || image.height == 0 || image.width > 65535 || image.height > 65535 || pixels > (1ull << 28)) {
    api.png_image_free(&image);
    return false;
  }
  if (!withPixels) {
    // The header holds the size: a caller that asks only for it need not inflate the image.
    im->w = static_cast<LONG>(image.width), im->h = static_cast<LONG>(image.height);
    api.png_image_free(&image);
    return true;
  }
  image.format = PNG_FORMAT_RGB;
  im->rgb.assign(PNG_IMAGE_SIZE(image), 0);
  const png_color white{255, 255, 255};
  if (!api.png_image_finish_read(&image, &white, im->rgb.data(), 0, nullptr)) {
    api.png_image_free(&image);
    return false;
  }
  im->w = static_cast<LONG>(image.width), im->h = static_cast<LONG>(image.height);
  return true;
}

// What of its surface a DC shows: a window DC its window, others the whole surface.
RECT ShownArea(const Dc& dc) {
  const RECT full{0, 0, dc.st.bitmap ? dc.st.bitmap->width : 0, dc.st.bitmap ? dc.st.bitmap->height : 0};
  if (!dc.limited) return full;
  return {std::max(full.left, dc.visible.left), std::max(full.top, dc.visible.top), std::min(full.right, dc.visible.right),
          std::min(full.bottom, dc.visible.bottom)};
}

}  // namespace

WINPLAT_API BOOL WinplatSaveDCImage(HDC hdc, const char* hostPath) {
  Image im;
  {
    Guard g(Lock());
    auto dc = FindDc(hdc);
    if (!dc || !dc->st.bitmap || !Snapshot(*dc->st.bitmap, ShownArea(*dc), &im)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  return WriteFile(hostPath, im) ? TRUE : FALSE;
}

WINPLAT_API BOOL WinplatSaveBitmapImage(HBITMAP hbm, const char* hostPath) {
  Image im;
  {
    Guard g(Lock());
    auto bm = FindAs<Bitmap>(hbm, OBJ_BITMAP);
    if (!bm || !Snapshot(*bm, {0, 0, bm->width, bm->height}, &im)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  return WriteFile(hostPath, im) ? TRUE : FALSE;
}

WINPLAT_API BOOL WinplatReadImage(const char* hostPath, LONG* width, LONG* height, COLORREF* pixels, ULONG room) {
  if (!hostPath) return FALSE;
  FILE* f = std::fopen(hostPath, "rb");
  if (!f) return FALSE;
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0 && data.size() < (512u << 20)) data.append(buf, n);
  std::fclose(f);
  Image im;
  if (!DecodeBmp(data, &im, pixels != nullptr) && !DecodePng(data, &im, pixels != nullptr)) return FALSE;
  if (width) *width = im.w;
  if (height) *height = im.h;
  if (pixels) {
    const size_t n = static_cast<size_t>(im.w) * im.h;
    if (room < n) return FALSE;
    for (size_t i = 0; i < n; ++i) pixels[i] = FromRgb(im.At(i));
  }
  return TRUE;
}

WINPLAT_API COLORREF WinplatGetDCPixel(HDC hdc, int x, int y) {
  Guard g(Lock());
  auto dc = FindDc(hdc);
  if (!dc || !dc->st.bitmap) return CLR_INVALID;
  const RECT a = ShownArea(*dc);
  const LONG sx = x + dc->origin.x, sy = y + dc->origin.y;
  if (sx < a.left || sx >= a.right || sy < a.top || sy >= a.bottom) return CLR_INVALID;
  return FromRgb(RgbOf(*dc->st.bitmap, ReadPixel(*dc->st.bitmap, sx, sy)));
}
