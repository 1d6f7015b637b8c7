// Icons and cursors: RT_GROUP_ICON / RT_ICON and RT_GROUP_CURSOR / RT_CURSOR resources and .ico /
// .cur files decoded into a colour image and its 1-bit AND mask, and drawn through the pixel
// engine as Windows draws them: the mask ANDed onto the destination, the colour XORed over it. A
// 32-bit image with alpha is blended instead. LoadImageW also loads bitmaps (resources and .bmp).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "gdi/gdi_internal.h"
#include <windows.h>

namespace wp::gdi {

ULONG ReadPixel(const Bitmap& bm, LONG x, LONG y);

namespace {

template <class T>
T Read(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

struct Icon : wp::Object {
  Icon() : Object(wp::Kind::Icon) {}
  bool isIcon = true;
  POINT hotspot{0, 0};
  LONG width = 0, height = 0;    // the size DrawIconEx draws at when given none
  std::shared_ptr<Bitmap> color;  // the image's size; 32 bits when it has alpha
  std::shared_ptr<Bitmap> mask;   // 1 bit, 1 where the destination shows through
  bool alpha = false;
  bool shared = false;  // LR_SHARED and system icons: DestroyIcon leaves them
};

std::shared_ptr<Icon> FindIcon(HICON h) {
  return h ? std::static_pointer_cast<Icon>(wp::LookupHandle(h, wp::Kind::Icon)) : nullptr;
}

// Icons larger than this are not icons (Windows' largest is 256).
constexpr LONG kLargestIcon = 1024;

// One image of an icon or cursor: an info header whose height counts the colour rows and the
// mask rows, the colour table, the colour rows, then the 1-bit mask rows (both bottom-up). PNG
// images and compressed ones are refused. Every length is checked in 64 bits before it is read.
std::shared_ptr<Icon> DecodeImage(const BYTE* p, uint64_t size) {
  if (size < 40) return nullptr;
  const DWORD headerSize = Read<DWORD>(p);
  if (headerSize < 40 || headerSize > size) return nullptr;
  const LONG width = Read<LONG>(p + 4), height2 = Read<LONG>(p + 8);
  const WORD planes = Read<WORD>(p + 12), bits = Read<WORD>(p + 14);
  const DWORD compression = Read<DWORD>(p + 16), used = Read<DWORD>(p + 32);
  if (width <= 0 || width > kLargestIcon || height2 <= 0 || height2 > 2 * kLargestIcon || height2 % 2 != 0 ||
      planes != 1 || compression != 0) {
    return nullptr;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
  const LONG height = height2 / 2;
  const uint64_t colors = bits <= 8 ? (used != 0 ? used : (1u << bits)) : used;
  if ((bits <= 8 && colors > (1u << bits)) || colors > 256) return nullptr;
  const uint64_t colorStride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  const uint64_t maskStride = (static_cast<uint64_t>(width) + 31) / 32 * 4;
  const uint64_t offset = headerSize + colors * 4;
  const uint64_t colorBytes = colorStride * static_cast<uint64_t>(height);
  const uint64_t maskBytes = maskStride * static_cast<uint64_t>(height);
  if (offset > size || colorBytes + maskBytes > size - offset) return nullptr;
  std::vector<ULONG> table;
  if (bits <= 8) {
    for (uint64_t i = 0; i < colors; ++i) {
      const BYTE* e = p + headerSize + i * 4;  // blue, green, red, reserved
      table.push_back((ULONG{e[2]} << 16) | (ULONG{e[1]} << 8) | e[0]);
    }
    table.resize(size_t{1} << bits, 0);
  }
  auto icon = std::make_shared<Icon>();
  icon->color = MakeBitmap(width, height, bits, false, std::move(table), nullptr);
  icon->mask = MakeBitmap(width, height, 1, false, {}, nullptr);
  if (!icon->color || !icon->mask) return nullptr;
  std::memcpy(icon->color->bits, p + offset, static_cast<size_t>(colorBytes));
  std::memcpy(icon->mask->bits, p + offset + colorBytes, static_cast<size_t>(maskBytes));
  if (bits == 32)
    for (uint64_t i = 3; i < colorBytes && !icon->alpha; i += 4) icon->alpha = icon->color->bits[i] != 0;
  icon->width = width;
  icon->height = height;
  return icon;
}

// One entry of an icon directory: its size, colour depth and where its image is.
struct Entry {
  LONG w = 0, h = 0;
  WORD bits = 0;
  WORD id = 0;                 // resources: the RT_ICON / RT_CURSOR id
  DWORD offset = 0, size = 0;  // files: the image's bytes
  POINT hot{0, 0};             // .cur files
};

// Entries nearest the wanted size first, the deepest colours first among equals.
std::vector<Entry> ByPreference(std::vector<Entry> e, LONG cx, LONG cy) {
  std::stable_sort(e.begin(), e.end(), [&](const Entry& a, const Entry& b) {
    const LONG da = std::abs(a.w - cx) + std::abs(a.h - cy), db = std::abs(b.w - cx) + std::abs(b.h - cy);
    return da != db ? da < db : a.bits > b.bits;
  });
  return e;
}

// RT_GROUP_ICON / RT_GROUP_CURSOR: a 6-byte header (0, type 1 or 2, count) and 14-byte entries.
// An icon entry has byte width and height (0 meaning 256); a cursor entry 16-bit ones, the height
// doubled as in its image.
std::vector<Entry> GroupEntries(const BYTE* p, DWORD size, bool cursor) {
  std::vector<Entry> out;
  if (size < 6 || Read<WORD>(p) != 0 || Read<WORD>(p + 2) != (cursor ? 2 : 1)) return out;
  const WORD n = Read<WORD>(p + 4);
  if (6 + 14ull * n > size) return out;
  for (WORD i = 0; i < n; ++i) {
    const BYTE* q = p + 6 + 14 * i;
    Entry e;
    if (cursor) {
      e.w = Read<WORD>(q);
      e.h = Read<WORD>(q + 2) / 2;
    } else {
      e.w = q[0] ? q[0] : 256;
      e.h = q[1] ? q[1] : 256;
    }
    e.bits = Read<WORD>(q + 6);
    e.id = Read<WORD>(q + 12);
    out.push_back(e);
  }
  return out;
}

// A cursor resource starts with its hot spot (two 16-bit values) before the image.
std::shared_ptr<Icon> DecodeResourceImage(const BYTE* p, DWORD size, bool cursor) {
  if (!p) return nullptr;
  if (!cursor) return DecodeImage(p, size);
  if (size < 4) return nullptr;
  auto icon = DecodeImage(p + 4, size - 4);
  if (icon) icon->hotspot = {Read<WORD>(p), Read<WORD>(p + 2)};
  return icon;
}

const BYTE* ResourceBytes(HINSTANCE inst, HRSRC r, DWORD* size) {
  *size = SizeofResource(inst, r);
  return static_cast<const BYTE*>(LockResource(LoadResource(inst, r)));
}

std::shared_ptr<Icon> FromResources(HINSTANCE inst, LPCWSTR name, bool cursor, LONG cx, LONG cy) {
  LPCWSTR groupType = cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, imageType = cursor ? RT_CURSOR : RT_ICON;
  DWORD size = 0;
  if (HRSRC group = FindResourceW(inst, name, groupType)) {
    const BYTE* dir = ResourceBytes(inst, group, &size);
    if (!dir) return nullptr;
    for (const Entry& e : ByPreference(GroupEntries(dir, size, cursor), cx, cy)) {
      HRSRC r = FindResourceW(inst, MAKEINTRESOURCEW(e.id), imageType);
      if (!r) continue;
      const BYTE* bytes = ResourceBytes(inst, r, &size);
      if (auto icon = DecodeResourceImage(bytes, size, cursor)) return icon;
    }
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  HRSRC single = FindResourceW(inst, name, imageType);
  if (!single) return nullptr;  // FindResourceW set the error
  const BYTE* bytes = ResourceBytes(inst, single, &size);
  auto icon = DecodeResourceImage(bytes, size, cursor);
  if (!icon) SetLastError(ERROR_INVALID_DATA);
  return icon;
}

// .ico / .cur: a 6-byte header (0, type 1 or 2, count) and 16-byte entries: byte width and height
// (0 meaning 256), colour count, reserved, planes or hot spot x, bits or hot spot y, the image's
// size and offset. A cursor file's images carry no hot spot of their own.
std::shared_ptr<Icon> FromFileBytes(const std::string& file, bool cursor, LONG cx, LONG cy) {
  const auto* p = reinterpret_cast<const BYTE*>(file.data());
  const uint64_t size = file.size();
  std::vector<Entry> entries;
  if (size >= 6 && Read<WORD>(p) == 0 && Read<WORD>(p + 2) == (cursor ? 2 : 1)) {
    const WORD n = Read<WORD>(p + 4);
    for (WORD i = 0; i < n && 6 + 16ull * (i + 1) <= size; ++i) {
      const BYTE* q = p + 6 + 16 * i;
      Entry e;
      e.w = q[0] ? q[0] : 256;
      e.h = q[1] ? q[1] : 256;
      e.hot = {Read<WORD>(q + 4), Read<WORD>(q + 6)};
      e.bits = cursor ? 0 : Read<WORD>(q + 6);
      e.size = Read<DWORD>(q + 8);
      e.offset = Read<DWORD>(q + 12);
      if (uint64_t{e.offset} + e.size <= size) entries.push_back(e);
    }
  }
  for (const Entry& e : ByPreference(entries, cx, cy)) {
    if (auto icon = DecodeImage(p + e.offset, e.size)) {
      if (cursor) icon->hotspot = e.hot;
      return icon;
    }
  }
  SetLastError(ERROR_INVALID_DATA);
  return nullptr;
}

// A file of the machine, whole; false (with the error) when it cannot be read.
bool ReadWholeFile(LPCWSTR path, std::string* out) {
  HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(f, &size) != FALSE;
  constexpr LONGLONG kLargestImageFile = 64ll << 20;
  if (ok && (size.QuadPart < 0 || size.QuadPart > kLargestImageFile)) {
    SetLastError(ERROR_INVALID_DATA);
    ok = false;
  }
  if (ok) {
    out->resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    ok = ReadFile(f, out->data(), static_cast<DWORD>(out->size()), &got, nullptr) && got == out->size();
  }
  CloseHandle(f);
  return ok;
}

// The system icons are pictures of our own: a coloured disc (its edge antialiased through the
// alpha) with a white bar and dot; the application icon a white window with a blue title bar.
std::shared_ptr<Icon> MakeSystemIcon(WORD id) {
  constexpr LONG kSize = 32;
  auto icon = std::make_shared<Icon>();
  icon->color = MakeBitmap(kSize, kSize, 32, false, {}, nullptr);
  icon->mask = MakeBitmap(kSize, kSize, 1, false, {}, nullptr);
  if (!icon->color || !icon->mask) return nullptr;
  ULONG disc = 0x1E64C8;  // blue: question, information, shield
  if (id == 32513) disc = 0xC42B1C;
  if (id == 32515) disc = 0xE8A800;
  if (id == 32517) disc = 0x2E9A3C;
  for (LONG y = 0; y < kSize; ++y) {
    for (LONG x = 0; x < kSize; ++x) {
      ULONG rgb = 0;
      double cover = 0;
      if (id == 32512) {
        const bool inside = x >= 3 && x < 29 && y >= 5 && y < 27;
        const bool frame = inside && (x == 3 || x == 28 || y == 5 || y == 26);
        cover = inside ? 1 : 0;
        rgb = frame ? 0x303030 : y < 10 ? 0x1E64C8 : 0xFFFFFF;
      } else {
        const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
        cover = std::clamp(14.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
        const bool bar = x >= 14 && x < 18 && y >= 7 && y < 19, dot = x >= 14 && x < 18 && y >= 21 && y < 25;
        rgb = (bar || dot) ? 0xFFFFFF : disc;
      }
      const auto a = static_cast<ULONG>(std::lround(cover * 255));
      const ULONG px = (a << 24) | rgb;
      std::memcpy(icon->color->Row(y) + 4 * x, &px, 4);
      if (a < 128) icon->mask->Row(y)[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  icon->alpha = true;
  icon->width = icon->height = kSize;
  icon->shared = true;
  return icon;
}

// Handles handed out with LR_SHARED (and the system icons): one per module, name and type.
struct SharedKey {
  HINSTANCE inst;
  UINT type;
  std::u16string name;  // "#id" for an integer id, else the name in upper case
  bool operator<(const SharedKey& o) const {
    return std::tie(inst, type, name) < std::tie(o.inst, o.type, o.name);
  }
};
std::mutex& SharedLock() {
  static std::mutex m;
  return m;
}
std::map<SharedKey, HANDLE>& Shared() {
  static auto* m = new std::map<SharedKey, HANDLE>();
  return *m;
}
SharedKey KeyOf(HINSTANCE inst, LPCWSTR name, UINT type) {
  SharedKey k{inst, type, {}};
  if (IS_INTRESOURCE(name)) {
    for (char c : "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)))
      if (c) k.name.push_back(static_cast<char16_t>(c));
  } else {
    for (LPCWSTR c = name; *c; ++c) k.name.push_back(*c >= u'a' && *c <= u'z' ? static_cast<char16_t>(*c - 32) : *c);
  }
  return k;
}

HANDLE Register(std::shared_ptr<Icon> icon, bool isIcon, LONG cx, LONG cy, bool shared) {
  icon->isIcon = isIcon;
  if (cx > 0) icon->width = cx;
  if (cy > 0) icon->height = cy;
  icon->shared = icon->shared || shared;
  return wp::NewHandle(std::move(icon));
}

// A bitmap stretched to cx x cy (a side of 0 keeps the bitmap's).
std::shared_ptr<Bitmap> Resized(std::shared_ptr<Bitmap> bm, LONG cx, LONG cy) {
  if (!bm || ((cx == 0 || cx == bm->width) && (cy == 0 || cy == bm->height))) return bm;
  auto out = MakeBitmap(cx ? cx : bm->width, cy ? cy : bm->height, bm->bpp, bm->topDown, bm->colors,
                        bm->masks[0] ? bm->masks : nullptr);
  if (!out) return nullptr;
  RECTL d{0, 0, out->width, out->height}, s{0, 0, bm->width, bm->height};
  EngHold same(NewXlate(*bm, *out, 0, 0xFFFFFF, 0xFFFFFF));
  if (!EngStretchBlt(out->so, bm->so, nullptr, nullptr, static_cast<XLATEOBJ*>(same.p), nullptr, nullptr, &d, &s,
                     nullptr, COLORONCOLOR)) {
    return nullptr;
  }
  return out;
}

HANDLE LoadBitmapImage(HINSTANCE inst, LPCWSTR name, LONG cx, LONG cy, bool fromFile) {
  std::shared_ptr<Bitmap> bm;
  if (fromFile) {
    std::string file;
    if (!ReadWholeFile(name, &file)) return nullptr;
    constexpr size_t kFileHeader = 14;  // "BM", size, two reserved words, offset of the rows
    if (file.size() > kFileHeader && file[0] == 'B' && file[1] == 'M') {
      bm = ParseDib(reinterpret_cast<const BYTE*>(file.data()) + kFileHeader,
                    static_cast<DWORD>(file.size() - kFileHeader));
    }
  } else {
    HRSRC r = FindResourceW(inst, name, RT_BITMAP);
    if (!r) return nullptr;
    DWORD size = 0;
    const BYTE* dib = ResourceBytes(inst, r, &size);
    bm = dib ? ParseDib(dib, size) : nullptr;
  }
  Guard g(Lock());
  bm = Resized(std::move(bm), cx, cy);
  if (!bm) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return NewObject(std::move(bm));
}

HANDLE LoadIconImage(HINSTANCE inst, LPCWSTR name, UINT type, LONG cx, LONG cy, UINT flags) {
  const bool cursor = type == IMAGE_CURSOR;
  const bool fromFile = (flags & LR_LOADFROMFILE) != 0;
  if (!inst && !fromFile) {
    if (cursor) return LoadCursorW(nullptr, name);
    const auto id = IS_INTRESOURCE(name) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)) : 0;
    if (id < 32512 || id > 32518) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    flags |= LR_SHARED;
    cx = cy = 0;
  }
  const LONG systemW = GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON);
  const LONG systemH = GetSystemMetrics(cursor ? SM_CYCURSOR : SM_CYICON);
  if ((flags & LR_DEFAULTSIZE) != 0) {
    if (cx == 0) cx = systemW;
    if (cy == 0) cy = systemH;
  }
  std::shared_ptr<Icon> icon;
  if (!inst && !fromFile) {
    icon = MakeSystemIcon(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  } else if (fromFile) {
    std::string file;
    if (!ReadWholeFile(name, &file)) return nullptr;
    icon = FromFileBytes(file, cursor, cx ? cx : systemW, cy ? cy : systemH);
  } else {
    icon = FromResources(inst, name, cursor, cx ? cx : systemW, cy ? cy : systemH);
  }
  if (!icon) return nullptr;
  Guard g(Lock());
  return Register(std::move(icon), !cursor, cx, cy, (flags & LR_SHARED) != 0);
}

void FreeImage(UINT type, HANDLE h) {
  if (type == IMAGE_BITMAP) DeleteObject(h);
  else wp::CloseObjectHandle(h, wp::Kind::Icon);
}

// A new bitmap handle holding a copy of a bitmap.
HBITMAP CopyToHandle(const Bitmap& bm) {
  auto copy = MakeBitmap(bm.width, bm.height, bm.bpp, bm.topDown, bm.colors, bm.masks[0] ? bm.masks : nullptr);
  if (!copy) return nullptr;
  std::memcpy(copy->bits, bm.bits, static_cast<size_t>(bm.stride) * static_cast<size_t>(bm.height));
  return static_cast<HBITMAP>(NewObject(std::move(copy)));
}

// Blends a 32-bit image with alpha over the DC's pixels at surface rectangle d (stretched to it,
// nearest pixel): the pixels under it are copied out through the engine, mixed, and copied back
// through the DC's clip.
BOOL Blend(Dc& dc, const RECT& d, const Bitmap& image) {
  Canvas cv;
  if (!cv.Open(&dc)) return FALSE;
  if (!cv.visible) return TRUE;
  const LONG w = d.right - d.left, h = d.bottom - d.top;
  const RECTL on{std::max<LONG>(d.left, 0), std::max<LONG>(d.top, 0), std::min(d.right, cv.bm->width),
                 std::min(d.bottom, cv.bm->height)};
  if (w <= 0 || h <= 0 || on.left >= on.right || on.top >= on.bottom) return TRUE;
  auto under = MakeBitmap(w, h, 32, true, {}, nullptr);
  if (!under) return FALSE;
  RECTL into{on.left - d.left, on.top - d.top, on.right - d.left, on.bottom - d.top};
  POINTL from{on.left, on.top};
  EngHold toRgb(NewXlate(*cv.bm, *under, 0, 0xFFFFFF, 0xFFFFFF));
  if (!EngCopyBits(under->so, cv.bm->so, nullptr, static_cast<XLATEOBJ*>(toRgb.p), &into, &from)) return FALSE;
  for (LONG y = into.top; y < into.bottom; ++y) {
    BYTE* row = under->Row(y);
    const LONG sy = static_cast<LONG>(int64_t{y} * image.height / h);
    for (LONG x = into.left; x < into.right; ++x) {
      const ULONG px = ReadPixel(image, static_cast<LONG>(int64_t{x} * image.width / w), sy);
      const ULONG a = px >> 24;
      for (int c = 0; c < 3; ++c) {
        const ULONG s = (px >> (8 * c)) & 0xFF, under8 = row[4 * x + c];
        row[4 * x + c] = static_cast<BYTE>((s * a + under8 * (255 - a) + 127) / 255);
      }
    }
  }
  EngHold back(NewXlate(*under, *cv.bm, 0, 0xFFFFFF, 0xFFFFFF));
  RECTL target = on;
  POINTL at{into.left, into.top};
  return EngBitBlt(cv.bm->so, under->so, nullptr, cv.clip, static_cast<XLATEOBJ*>(back.p), &target, &at, nullptr,
                   nullptr, nullptr, 0xCCCC);
}

BOOL DrawOn(Dc& dc, int x, int y, const Icon& icon, int cx, int cy, UINT flags) {
  const RECT d = SurfaceEdges(dc, x, y, int64_t{x} + cx, int64_t{y} + cy);
  const RECT s{0, 0, icon.color->width, icon.color->height};
  if (icon.alpha && (flags & DI_IMAGE)) return Blend(dc, d, *icon.color);
  // The mask's 0 bits become black and its 1 bits white on a colour surface.
  const COLORREF text = dc.st.text, bk = dc.st.bk;
  dc.st.text = 0;
  dc.st.bk = 0xFFFFFF;
  BOOL ok = TRUE;
  if (flags & DI_MASK) ok = BlitBitmap(&dc, d, icon.mask.get(), s, (flags & DI_IMAGE) ? SRCAND : SRCCOPY, "DrawIconEx");
  if (ok && (flags & DI_IMAGE))
    ok = BlitBitmap(&dc, d, icon.color.get(), s, (flags & DI_MASK) ? SRCINVERT : SRCCOPY, "DrawIconEx");
  dc.st.text = text;
  dc.st.bk = bk;
  return ok;
}

}  // namespace

void ForgetSharedImages(HMODULE module) {
  std::vector<std::pair<UINT, HANDLE>> gone;
  {
    std::lock_guard<std::mutex> g(SharedLock());
    for (auto it = Shared().begin(); it != Shared().end();) {
      if (it->first.inst != module) {
        ++it;
        continue;
      }
      gone.emplace_back(it->first.type, it->second);
      it = Shared().erase(it);
    }
  }
  for (const auto& [type, h] : gone) FreeImage(type, h);
}

}  // namespace wp::gdi

using namespace wp::gdi;

WINPLAT_API HANDLE WINAPI LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (!name || cx < 0 || cy < 0 || cx > kLargestIcon * 16 || cy > kLargestIcon * 16 || type > IMAGE_CURSOR ||
      ((fuLoad & LR_LOADFROMFILE) && IS_INTRESOURCE(name))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool shared = (fuLoad & LR_SHARED) != 0;
  const SharedKey key = KeyOf(hInst, name, type);
  if (shared) {
    std::lock_guard<std::mutex> g(SharedLock());
    auto it = Shared().find(key);
    if (it != Shared().end()) return it->second;
  }
  HANDLE h = type == IMAGE_BITMAP ? LoadBitmapImage(hInst, name, cx, cy, (fuLoad & LR_LOADFROMFILE) != 0)
                                  : LoadIconImage(hInst, name, type, cx, cy, fuLoad);
  if (h && shared) {
    std::lock_guard<std::mutex> g(SharedLock());
    auto [it, added] = Shared().emplace(key, h);
    if (!added) {  // another thread loaded it first: keep that one
      FreeImage(type, h);
      h = it->second;
    }
  }
  return h;
}

WINPLAT_API HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
  return static_cast<HICON>(LoadImageW(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

WINPLAT_API HICON WINAPI CreateIconIndirect(PICONINFO info) {
  if (!info || !info->hbmMask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Guard g(Lock());
  auto mask = FindAs<Bitmap>(info->hbmMask, OBJ_BITMAP);
  auto color = info->hbmColor ? FindAs<Bitmap>(info->hbmColor, OBJ_BITMAP) : nullptr;
  if (!mask || (info->hbmColor && !color)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Without a colour bitmap the mask is twice the height: the AND mask above the XOR image.
  const LONG w = mask->width, h = color ? mask->height : mask->height / 2;
  if (h <= 0 || (color && (color->width != w || color->height != h))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto icon = std::make_shared<Icon>();
  icon->mask = MakeBitmap(w, h, 1, false, {}, nullptr);
  icon->color = color ? MakeBitmap(w, h, color->bpp, false, color->colors, color->masks[0] ? color->masks : nullptr)
                      : MakeBitmap(w, h, 1, false, {}, nullptr);
  if (!icon->mask || !icon->color) return nullptr;
  const Bitmap& image = color ? *color : *mask;
  const LONG imageTop = color ? 0 : h;
  const size_t maskRow = static_cast<size_t>((w + 7) / 8), imageRow = static_cast<size_t>((int64_t{w} * image.bpp + 7) / 8);
  for (LONG y = 0; y < h; ++y) {
    std::memcpy(icon->mask->Row(y), mask->Row(y), maskRow);
    std::memcpy(icon->color->Row(y), image.Row(imageTop + y), imageRow);
  }
  if (icon->color->bpp == 32)
    for (LONG y = 0; y < h && !icon->alpha; ++y)
      for (LONG x = 0; x < w && !icon->alpha; ++x) icon->alpha = icon->color->Row(y)[4 * x + 3] != 0;
  icon->width = w;
  icon->height = h;
  return static_cast<HICON>(Register(std::move(icon), info->fIcon != FALSE, 0, 0, false));
}

WINPLAT_API BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO info) {
  auto icon = FindIcon(hIcon);
  if (!icon || !info) {
    SetLastError(icon ? ERROR_INVALID_PARAMETER : ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  Guard g(Lock());
  HBITMAP mask = CopyToHandle(*icon->mask), color = mask ? CopyToHandle(*icon->color) : nullptr;
  if (!color) {
    if (mask) DeleteObject(mask);
    return FALSE;
  }
  info->fIcon = icon->isIcon ? TRUE : FALSE;
  info->xHotspot = icon->isIcon ? static_cast<DWORD>(icon->width / 2) : static_cast<DWORD>(icon->hotspot.x);
  info->yHotspot = icon->isIcon ? static_cast<DWORD>(icon->height / 2) : static_cast<DWORD>(icon->hotspot.y);
  info->hbmMask = mask;
  info->hbmColor = color;
  return TRUE;
}

WINPLAT_API BOOL WINAPI DestroyIcon(HICON hIcon) {
  auto icon = FindIcon(hIcon);
  if (!icon) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  if (icon->shared) return TRUE;
  return wp::CloseObjectHandle(hIcon, wp::Kind::Icon) ? TRUE : FALSE;
}

WINPLAT_API BOOL WINAPI DestroyCursor(HCURSOR hCursor) {
  // System cursors are fixed handles that nothing frees.
  if ((reinterpret_cast<uintptr_t>(hCursor) & 0xFFFF0000u) == 0xC0000000u) return TRUE;
  return DestroyIcon(static_cast<HICON>(hCursor));
}

WINPLAT_API BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT,
                                   HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
  auto icon = FindIcon(hIcon);
  if (!icon) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  if ((diFlags & DI_NORMAL) == 0 || cxWidth < 0 || cyWidth < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const bool systemSize = (diFlags & DI_DEFAULTSIZE) != 0;
  if (cxWidth == 0) cxWidth = systemSize ? GetSystemMetrics(icon->isIcon ? SM_CXICON : SM_CXCURSOR) : icon->width;
  if (cyWidth == 0) cyWidth = systemSize ? GetSystemMetrics(icon->isIcon ? SM_CYICON : SM_CYCURSOR) : icon->height;
  if (hbrFlickerFreeDraw) {
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bm = mem ? CreateCompatibleBitmap(hdc, cxWidth, cyWidth) : nullptr;
    BOOL ok = FALSE;
    if (bm) {
      HGDIOBJ old = SelectObject(mem, bm);
      const RECT all{0, 0, cxWidth, cyWidth};
      FillRect(mem, &all, hbrFlickerFreeDraw);
      ok = DrawIconEx(mem, 0, 0, hIcon, cxWidth, cyWidth, 0, nullptr, diFlags & DI_NORMAL) &&
           BitBlt(hdc, xLeft, yTop, cxWidth, cyWidth, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteObject(bm);
    }
    if (mem) DeleteDC(mem);
    return ok;
  }
  return WithDc(hdc, [&](Dc& dc) { return DrawOn(dc, xLeft, yTop, *icon, cxWidth, cyWidth, diFlags); });
}

WINPLAT_API BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
