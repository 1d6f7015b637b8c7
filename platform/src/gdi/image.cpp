// Images of DCs and bitmaps for hosts and tests: BMP and PNG files written and read by small
// codecs of our own (PNG with stored deflate blocks, which every reader takes), pixel reads and
// the drawing-call log.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gdi_internal.h"
#include "winplat/ddi_host.h"
#include "winplat/gdi_host.h"

namespace wp::gdi {
ULONG ReadPixel(const Bitmap& bm, LONG x, LONG y);
}  // namespace wp::gdi

using namespace wp::gdi;

namespace {

struct Image {
  LONG w = 0, h = 0;
  std::vector<ULONG> rgb;  // 0x00RRGGBB, rows top-down
};

// The colours of a rectangle of a bitmap, converted by the engine into a 32-bit copy.
bool Snapshot(const Bitmap& bm, const RECT& r, Image* out) {
  const RECT a{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min(r.right, bm.width), std::min(r.bottom, bm.height)};
  if (a.left >= a.right || a.top >= a.bottom) return false;
  auto tmp = MakeBitmap(a.right - a.left, a.bottom - a.top, 32, true, {}, nullptr);
  if (!tmp) return false;
  EngHold xlo(NewXlate(bm, *tmp, 0x000000, 0xFFFFFF, 0xFFFFFF));
  RECTL d{0, 0, tmp->width, tmp->height};
  POINTL at{a.left, a.top};
  if (!EngCopyBits(tmp->so, bm.so, nullptr, static_cast<XLATEOBJ*>(xlo.p), &d, &at)) return false;
  out->w = tmp->width;
  out->h = tmp->height;
  out->rgb.resize(static_cast<size_t>(out->w) * out->h);
  for (LONG y = 0; y < out->h; ++y) {
    for (LONG x = 0; x < out->w; ++x) out->rgb[static_cast<size_t>(y) * out->w + x] = ReadPixel(*tmp, x, y) & 0xFFFFFF;
  }
  return true;
}

void Put16(std::string* s, uint32_t v) { s->push_back(static_cast<char>(v)), s->push_back(static_cast<char>(v >> 8)); }
void Put32(std::string* s, uint32_t v) { Put16(s, v & 0xFFFF), Put16(s, v >> 16); }
void Put32Be(std::string* s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s->push_back(static_cast<char>(v >> (8 * i)));
}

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
      const ULONG c = im.rgb[static_cast<size_t>(y) * im.w + x];
      s.push_back(static_cast<char>(c)), s.push_back(static_cast<char>(c >> 8)), s.push_back(static_cast<char>(c >> 16));
    }
    s.append(stride - (s.size() - start), '\0');
  }
  return s;
}

uint32_t Crc(const std::string& data, size_t from) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < data.size(); ++i) c = table[(c ^ static_cast<uint8_t>(data[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void Chunk(std::string* png, const char* type, const std::string& body) {
  Put32Be(png, static_cast<uint32_t>(body.size()));
  const size_t start = png->size();
  png->append(type, 4);
  png->append(body);
  Put32Be(png, Crc(*png, start));
}

std::string EncodePng(const Image& im) {
  std::string raw;
  raw.reserve(static_cast<size_t>(im.h) * (1 + 3 * static_cast<size_t>(im.w)));
  for (LONG y = 0; y < im.h; ++y) {
    raw.push_back('\0');  // no filter
    for (LONG x = 0; x < im.w; ++x) {
      const ULONG c = im.rgb[static_cast<size_t>(y) * im.w + x];
      raw.push_back(static_cast<char>(c >> 16)), raw.push_back(static_cast<char>(c >> 8)), raw.push_back(static_cast<char>(c));
    }
  }
  std::string z = "\x78\x01";
  for (size_t off = 0; off < raw.size() || off == 0; off += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - off);
    z.push_back(off + n >= raw.size() ? '\x01' : '\x00');
    Put16(&z, static_cast<uint32_t>(n)), Put16(&z, static_cast<uint32_t>(~n & 0xFFFF));
    z.append(raw, off, n);
    if (raw.empty()) break;
  }
  uint32_t a = 1, b = 0;
  for (char ch : raw) a = (a + static_cast<uint8_t>(ch)) % 65521, b = (b + a) % 65521;
  Put32Be(&z, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Put32Be(&ihdr, static_cast<uint32_t>(im.w)), Put32Be(&ihdr, static_cast<uint32_t>(im.h));
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  Chunk(&png, "IHDR", ihdr);
  Chunk(&png, "IDAT", z);
  Chunk(&png, "IEND", "");
  return png;
}

bool WriteFile(const char* path, const Image& im) {
  if (!path) return false;
  const std::string p = path;
  const bool png = p.size() >= 4 && wp::EqualNoCase8(p.substr(p.size() - 4), ".png");
  const std::string data = png ? EncodePng(im) : EncodeBmp(im);
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

uint32_t Get32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8) | (static_cast<uint8_t>(s[at + 2]) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24);
}
uint32_t Get32Be(const std::string& s, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) | (static_cast<uint8_t>(s[at + 1]) << 16) |
         (static_cast<uint8_t>(s[at + 2]) << 8) | static_cast<uint8_t>(s[at + 3]);
}

bool DecodeBmp(const std::string& s, Image* im) {
  if (s.size() < 54 || s[0] != 'B' || s[1] != 'M') return false;
  const uint32_t off = Get32(s, 10);
  const int32_t w = static_cast<int32_t>(Get32(s, 18)), h = static_cast<int32_t>(Get32(s, 22));
  const uint16_t bpp = static_cast<uint16_t>(static_cast<uint8_t>(s[28]) | (static_cast<uint8_t>(s[29]) << 8));
  if (w <= 0 || h == 0 || h == INT32_MIN || (bpp != 24 && bpp != 32) || w > 65535 || std::abs(h) > 65535) return false;
  const uint64_t stride = (static_cast<uint64_t>(w) * bpp / 8 + 3) & ~3ull;
  const int32_t rows = std::abs(h);
  if (off > s.size() || stride * rows > s.size() - off) return false;
  im->w = w, im->h = rows;
  im->rgb.assign(static_cast<size_t>(w) * rows, 0);
  for (int32_t y = 0; y < rows; ++y) {
    const size_t row = off + stride * static_cast<size_t>(h > 0 ? rows - 1 - y : y);
    for (int32_t x = 0; x < w; ++x) {
      const size_t p = row + static_cast<size_t>(x) * (bpp / 8);
      im->rgb[static_cast<size_t>(y) * w + x] =
          (static_cast<ULONG>(static_cast<uint8_t>(s[p + 2])) << 16) | (static_cast<uint8_t>(s[p + 1]) << 8) | static_cast<uint8_t>(s[p]);
    }
  }
  return true;
}

// PNGs as written above: 8-bit RGB, no filters, stored deflate blocks.
bool DecodePng(const std::string& s, Image* im) {
  if (s.size() < 8 || s.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  std::string z;
  size_t at = 8;
  uint32_t w = 0, h = 0;
  while (at + 12 <= s.size()) {
    const uint32_t len = Get32Be(s, at);
    if (len > s.size() - at - 12) return false;
    const std::string type = s.substr(at + 4, 4);
    if (type == "IHDR" && len >= 13) {
      w = Get32Be(s, at + 8), h = Get32Be(s, at + 12);
      if (s[at + 16] != 8 || s[at + 17] != 2) return false;
    } else if (type == "IDAT") {
      z.append(s, at + 8, len);
    }
    at += 12 + len;
  }
  if (w == 0 || h == 0 || w > 65535 || h > 65535 || z.size() < 2) return false;
  std::string raw;
  size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size() || (z[p] & 0x06) != 0) return false;  // stored blocks only
    last = z[p] & 1;
    const uint32_t n = static_cast<uint8_t>(z[p + 1]) | (static_cast<uint8_t>(z[p + 2]) << 8);
    p += 5;
    if (n > z.size() - p) return false;
    raw.append(z, p, n);
    p += n;
  }
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(w);
  if (raw.size() < rowBytes * h) return false;
  im->w = static_cast<LONG>(w), im->h = static_cast<LONG>(h);
  im->rgb.assign(static_cast<size_t>(w) * h, 0);
  for (uint32_t y = 0; y < h; ++y) {
    if (raw[y * rowBytes] != 0) return false;
    for (uint32_t x = 0; x < w; ++x) {
      const size_t q = y * rowBytes + 1 + 3 * x;
      im->rgb[static_cast<size_t>(y) * w + x] = (static_cast<ULONG>(static_cast<uint8_t>(raw[q])) << 16) |
                                                (static_cast<uint8_t>(raw[q + 1]) << 8) | static_cast<uint8_t>(raw[q + 2]);
    }
  }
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
  if (!DecodeBmp(data, &im) && !DecodePng(data, &im)) return FALSE;
  if (width) *width = im.w;
  if (height) *height = im.h;
  if (pixels) {
    if (room < im.rgb.size()) return FALSE;
    for (size_t i = 0; i < im.rgb.size(); ++i) pixels[i] = FromRgb(im.rgb[i]);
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
