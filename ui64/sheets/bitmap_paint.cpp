// The bitmap painter, the composition buffer, the colour adjustment of preview pictures, the
// palette of palette displays and the checked BMP file reader.
#include "sheets/bitmap_paint.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "sheets/resource_libs.h"
#include "store/display_texts.h"

namespace {

constexpr COLORREF kDefaultKeyColour = 0x3300CC;
constexpr LONG kNeutral = 50;
constexpr DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr DWORD kFileHeaderSize = 14;
// Our limit on either side of a picture or a BMP file: far above any picture a page shows, and
// small enough that a header cannot ask for an absurd block.
constexpr LONG kMaxDibSide = 16384;
constexpr DWORD kReadChunk = 16384;
constexpr int kTabPane = 9;  // the tab control's pane part

// Null when the context has no work area. The painters then go on without composition, overlay or
// base size, so users of the result test it first.
PictureWorkArea* Pictures(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? &BaseGetWorkArea(work)->pictures : nullptr;
}

// ---- DIB layouts --------------------------------------------------------------------------

// What a checked information header promises: the colour table and the size of the pixels.
struct DibLayout {
  LONG width = 0;
  LONG height = 0;
  WORD bits = 0;
  DWORD colours = 0;       // colour-table entries after the header
  ULONGLONG stride = 0;    // bytes of one row
  ULONGLONG imageBytes = 0;
};

// Only the plain layout is read: a 40-byte header, one plane, bottom-up rows, BI_RGB, sides of
// 1-16,384 pixels and a colour table of at most 2^bits entries.
bool CheckDibHeader(const BITMAPINFOHEADER& h, DibLayout* out) {
  if (h.biSize != kInfoHeaderSize || h.biPlanes != 1 || h.biCompression != BI_RGB) return false;
  // Demanding a positive height also turns away top-down DIBs, which carry a negative one;
  // KeyColour counts on bottom-up rows.
  if (h.biWidth <= 0 || h.biHeight <= 0 || h.biWidth > kMaxDibSide || h.biHeight > kMaxDibSide) return false;
  const WORD bits = h.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  const ULONGLONG most = 1ull << bits;
  if (h.biClrUsed > most) return false;
  out->width = h.biWidth;
  out->height = h.biHeight;
  out->bits = bits;
  // A count of 0 stands for the full table at up to 8 bits, 256 entries at 8, and for no table
  // above that. A deeper picture that does declare entries keeps them counted, since they lie
  // between its header and its pixels.
  out->colours = h.biClrUsed != 0 ? h.biClrUsed : (bits <= 8 ? DWORD(most) : 0);
  // Rows are padded to four bytes. Ten pixels of 24 bits are 240 bits: (240 + 31) / 32 = 8, times
  // 4 gives 32 bytes for 30 bytes of pixels.
  out->stride = (ULONGLONG(h.biWidth) * bits + 31) / 32 * 4;
  // At the limits this is 65,536 bytes times 16,384 rows, 1 GiB, which still fits the DWORD sizes
  // used when a file is read.
  out->imageBytes = out->stride * ULONGLONG(h.biHeight);
  return true;
}

// A packed DIB of a resource, checked against the resource's size.
struct PackedDib {
  BITMAPINFOHEADER header{};
  DibLayout layout;
  const RGBQUAD* table = nullptr;
  const BYTE* bits = nullptr;
};

// The table and bits of the result point into `data`, which must outlive it. After false, `out`
// may be partly filled and is not to be used.
bool ParsePackedDib(const BYTE* data, DWORD size, PackedDib* out) {
  if (data == nullptr || size < kInfoHeaderSize) return false;
  std::memcpy(&out->header, data, kInfoHeaderSize);
  if (!CheckDibHeader(out->header, &out->layout)) return false;
  const ULONGLONG tableEnd = kInfoHeaderSize + 4ull * out->layout.colours;
  // A 16 x 16 picture of 4 bits needs 40 + 64 bytes of header and table and 16 rows of 8 bytes,
  // 232 in all. The sum is 64-bit, so that a huge colour count cannot wrap round and pass the
  // test.
  if (tableEnd + out->layout.imageBytes > size) return false;
  out->table = reinterpret_cast<const RGBQUAD*>(data + kInfoHeaderSize);
  out->bits = data + tableEnd;
  return true;
}

bool IsPalettePicture(const PackedDib& dib) { return dib.layout.bits <= 8 && dib.layout.colours > 0; }

COLORREF EntryColour(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

// The transparent colour of a palette picture: the bottom-left pixel of a 4-bit picture (the high
// nibble of the first byte of its bottom-up rows), the fixed key colour otherwise.
COLORREF KeyColour(const PackedDib& dib) {
  if (dib.layout.bits == 4) {
    // The table may hold fewer than 16 entries, so the index taken from the pixel is tested;
    // beyond the table the fixed key colour is used.
    const DWORD index = dib.bits[0] >> 4;
    if (index < dib.layout.colours) return EntryColour(dib.table[index]);
  }
  return kDefaultKeyColour;
}

// Draws the picture's pixels at (x, y) with each colour-table entry replaced by map(colour).
template <typename Map>
void DrawWithTable(HDC dc, int x, int y, const PackedDib& dib, Map map) {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD table[256];
  } info{};
  info.header = dib.header;
  info.header.biClrUsed = dib.layout.colours;
  // `map` is called once per entry and in table order. DrawAdjusted counts on that, as it steps
  // through its own array by call.
  for (DWORD i = 0; i < dib.layout.colours && i < 256; ++i) {
    const COLORREF c = map(EntryColour(dib.table[i]));
    info.table[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
  }
  SetDIBitsToDevice(dc, x, y, DWORD(dib.layout.width), DWORD(dib.layout.height), 0, 0, 0, UINT(dib.layout.height),
                    dib.bits, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
}

// ---- The process-wide palette of palette displays ------------------------------------------

struct PaletteState {
  BOOL paletteDisplay = FALSE;
  // Has the layout of a LOGPALETTE with 256 entries, to which ShtSetPreviewPaletteEntry casts it.
  // One block serves the whole process; a picture with 16 colours writes entries 0 to 15 and
  // leaves the others as they were.
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[256];
  } block{};
};
PaletteState& Palette() {
  static PaletteState state;
  static std::once_flag once;
  std::call_once(once, [] {
    // A display that cannot show a colour exactly answers a different nearest one.
    HDC display = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    constexpr COLORREF kProbe = 0x00FF3333;
    state.paletteDisplay = display != nullptr && GetNearestColor(display, kProbe) != kProbe;
    if (display != nullptr) DeleteDC(display);
    state.block.version = 0x300;
    state.block.count = 256;
  });
  return state;
}

// A palette selected into two DCs for one picture, put back and deleted at the end.
class PictureParts {
 public:
  PictureParts() = default;
  PictureParts(const PictureParts&) = delete;
  PictureParts& operator=(const PictureParts&) = delete;
  // The created palette may be selected into both DCs and must be out of both before it is
  // deleted. The target is therefore put right first; SelectPalette on the memory DC then hands
  // back the created palette as the one it replaces. Both DCs must still exist at this point.
  ~PictureParts() {
    if (target_ != nullptr) SelectPalette(target_, targetOld_, FALSE);
    if (memory_ != nullptr) {
      HPALETTE created = SelectPalette(memory_, memoryOld_, FALSE);
      if (created != nullptr) DeleteObject(created);
    }
  }
  // Sets the adjusted colour table as the palette of `memory` (palette displays only).
  void Realize(HDC memory, const std::array<COLORREF, 256>& colours, DWORD count) {
    // One palette per object: a second run would overwrite memoryOld_ and lose the palette that
    // has to be put back.
    if (!ShtIsPaletteDisplay() || memory_ != nullptr) return;
    for (DWORD i = 0; i < count && i < 256; ++i) ShtSetPreviewPaletteEntry(memory, int(i), colours[i]);
    memoryOld_ = ShtSetPreviewPaletteEntry(memory, -1, 0);
    memory_ = memory;
  }
  void AlsoInto(HDC target) {
    if (memory_ == nullptr) return;
    HPALETTE created = static_cast<HPALETTE>(GetCurrentObject(memory_, OBJ_PAL));
    targetOld_ = SelectPalette(target, created, FALSE);
    RealizePalette(target);
    target_ = target;
  }

 private:
  HDC memory_ = nullptr;
  HPALETTE memoryOld_ = nullptr;
  HDC target_ = nullptr;
  HPALETTE targetOld_ = nullptr;
};

// The adjusted colour table of a palette picture, drawn into its memory DC with its palette.
void DrawAdjusted(DriverContext* context, HDC memory, const PackedDib& dib, BOOL grey, PictureParts* parts) {
  // Worked out before drawing because the palette and the colour table need the same values. The
  // palette goes into the DC before the pixels, so that their colours can be matched against it.
  std::array<COLORREF, 256> adjusted{};
  for (DWORD i = 0; i < dib.layout.colours && i < 256; ++i)
    adjusted[i] = ShtAdjustPreviewColour(context, EntryColour(dib.table[i]), grey);
  parts->Realize(memory, adjusted, dib.layout.colours);
  DWORD i = 0;
  DrawWithTable(memory, 0, 0, dib, [&](COLORREF) { return adjusted[i++]; });
}

// ---- Pictures, buffers and off-screen DCs -------------------------------------------------

HBITMAP LoadPicture(DriverContext* context, PictureWorkArea* area, const ShtPicture& picture) {
  // The caller owns the bitmap it gets, whatever the kind, and deletes it.
  switch (picture.kind) {
    case kPictureOverlay: {
      if (area == nullptr) return nullptr;
      // The overlay is handed over, not lent. Clearing the slot keeps it from being deleted twice,
      // and a second overlay paint finds nothing until ShtSetOverlayBitmap is called again.
      HBITMAP taken = area->overlayBitmap;
      area->overlayBitmap = nullptr;
      return taken;
    }
    case kPictureResource:
      return ShtLoadBitmapById(context, picture.id);
    case kPictureFile: {
      LONG width = 0, height = 0;
      return ShtLoadDibFile(picture.name, &width, &height);
    }
    case kPictureLibraryName:
      return ShtLoadCommonBitmapByName(context, picture.name);
  }
  return nullptr;
}

// A picture as a bitmap of the target's own format, so that the raster operations combine colours
// (a picture loaded from a resource keeps its palette format). The loaded bitmap is deleted; on
// failure it is kept as it is.
HBITMAP ToTargetFormat(HDC target, HBITMAP picture) {
  BITMAP size{};
  if (GetObjectW(picture, sizeof size, &size) == 0 || size.bmWidth <= 0 || size.bmHeight <= 0) return picture;
  // Made to match the target and not a new memory DC, which starts with a monochrome bitmap and
  // would yield a monochrome copy.
  HBITMAP copy = CreateCompatibleBitmap(target, size.bmWidth, size.bmHeight);
  HDC from = CreateCompatibleDC(target), to = CreateCompatibleDC(target);
  bool ok = copy != nullptr && from != nullptr && to != nullptr;
  if (ok) {
    HGDIOBJ oldFrom = SelectObject(from, picture), oldTo = SelectObject(to, copy);
    ok = BitBlt(to, 0, 0, size.bmWidth, size.bmHeight, from, 0, 0, SRCCOPY) != FALSE;
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
  }
  if (from != nullptr) DeleteDC(from);
  if (to != nullptr) DeleteDC(to);
  if (!ok) {
    if (copy != nullptr) DeleteObject(copy);
    return picture;
  }
  DeleteObject(picture);
  return copy;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// A memory DC with a bitmap of its own, both deleted at the end.
class OffScreen {
 public:
  OffScreen(HDC like, LONG width, LONG height) {
    dc_ = CreateCompatibleDC(like);
    bitmap_ = width > 0 && height > 0 ? CreateCompatibleBitmap(like, width, height) : nullptr;
    if (dc_ != nullptr && bitmap_ != nullptr) old_ = SelectObject(dc_, bitmap_);
  }
  OffScreen(const OffScreen&) = delete;
  OffScreen& operator=(const OffScreen&) = delete;
  ~OffScreen() {
    if (old_ != nullptr) SelectObject(dc_, old_);
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  bool ok() const { return old_ != nullptr; }
  HDC dc() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// While a composition is armed, paints go into its buffer: made on first use from the target's
// current content, addressed from (0, 0). A buffer that cannot be made leaves the target as it is.
void RedirectToComposition(PictureWorkArea* area, HDC* dc, RECT* rect) {
  if (area == nullptr || area->composing == 0) return;
  const LONG w = Width(*rect), h = Height(*rect);
  if (w <= 0 || h <= 0) return;
  // The first paint fixes the buffer's size and copies the target into it, so that pictures
  // combine with what is already there. Later paints find bufferDC set and draw on top of the
  // earlier ones.
  if (area->bufferDC == nullptr) {
    HDC buffer = CreateCompatibleDC(*dc);
    HBITMAP bitmap = buffer != nullptr ? CreateCompatibleBitmap(*dc, w, h) : nullptr;
    if (bitmap == nullptr) {
      if (buffer != nullptr) DeleteDC(buffer);
      return;
    }
    area->bufferFirstBitmap = SelectObject(buffer, bitmap);
    BitBlt(buffer, 0, 0, w, h, *dc, rect->left, rect->top, SRCCOPY);
    area->bufferDC = buffer;
  }
  *dc = area->bufferDC;
  *rect = RECT{0, 0, w, h};
}

void FreeComposition(PictureWorkArea* area) {
  if (area->bufferDC != nullptr) {
    // Selecting the DC's first bitmap back is what releases the buffer's own bitmap, which GDI
    // would not delete while it is still selected.
    HGDIOBJ own = SelectObject(area->bufferDC, area->bufferFirstBitmap);
    if (own != nullptr) DeleteObject(own);
    DeleteDC(area->bufferDC);
  }
  area->bufferDC = nullptr;
  area->bufferFirstBitmap = nullptr;
}

// ---- The themed background ----------------------------------------------------------------

typedef HANDLE HTHEME;
using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using IsThemeActiveFn = BOOL(WINAPI*)();

// On a themed property page the transparent pixels show the tab pane, which the page itself shows
// around the control. Draws the pane behind the picture into `off` (which holds the key mask) and
// answers true; false, with `off` untouched, when the page is not themed.
bool ThemedBackground(DriverContext* context, const ShtPictureHost* host, HDC off, LONG w, LONG h, BOOL noTheme) {
  if (host == nullptr || host->page == nullptr || host->control == nullptr) return false;
  HMODULE uxtheme = LoadLibraryW(u"uxtheme.dll");
  if (uxtheme == nullptr) return false;
  auto open = reinterpret_cast<OpenThemeDataFn>(GetProcAddress(uxtheme, "OpenThemeData"));
  auto close = reinterpret_cast<CloseThemeDataFn>(GetProcAddress(uxtheme, "CloseThemeData"));
  auto draw = reinterpret_cast<DrawThemeBackgroundFn>(GetProcAddress(uxtheme, "DrawThemeBackground"));
  auto active = reinterpret_cast<IsThemeActiveFn>(GetProcAddress(uxtheme, "IsThemeActive"));
  bool done = false;
  HTHEME theme = open != nullptr && draw != nullptr && active != nullptr ? open(host->page, u"Tab") : nullptr;
  if (theme != nullptr) {
    OffScreen pane(off, w, h);
    // The pane is drawn only while the picture background equals the system's button face. Another
    // colour set through ShtSetPictureBackground makes the caller fill with that colour instead.
    if (pane.ok() && !host->modalSubDialog && !noTheme && active() == TRUE && ShtGetCommonControlsVersion() >= 600 &&
        GetSysColor(COLOR_BTNFACE) == ShtGetPictureBackground(context)) {
      RECT area{};
      GetClientRect(host->page, &area);
      HWND tabs = reinterpret_cast<HWND>(SendMessageW(GetParent(host->page), PSM_GETTABCONTROL, 0, 0));
      if (tabs != nullptr) SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
      // The two points are the corners of the rectangle. In the control's coordinates the pane
      // lines up with what the page shows around the control.
      MapWindowPoints(host->page, host->control, reinterpret_cast<POINT*>(&area), 2);
      RECT clip{};
      GetClientRect(host->control, &clip);
      draw(theme, pane.dc(), kTabPane, 0, &area, &clip);
      // `off` comes in white where the picture draws. Inverted, it is black there and white at the
      // transparent pixels, so the AND lets the pane through in those alone and leaves black for
      // the picture to be OR-ed into.
      PatBlt(off, 0, 0, w, h, DSTINVERT);
      BitBlt(off, 0, 0, w, h, pane.dc(), 0, 0, SRCAND);
      done = true;
    }
    if (close != nullptr) close(theme);
  }
  FreeLibrary(uxtheme);
  return done;
}

// ---- The two paths of ShtPaintBitmap --------------------------------------------------------

struct Picture {
  HDC memory;
  LONG width;
  LONG height;
  const PackedDib* dib;  // a palette picture of the resource libraries, else null
};

void PaintBase(DriverContext* context, PictureWorkArea* area, HDC target, const RECT& rect, const ShtPicture& picture,
               const Picture& p, BOOL grey) {
  // File pictures are scaled to the rectangle and keep their colours; the adjustment and the base
  // size below concern the other kinds.
  if (picture.kind == kPictureFile) {
    StretchBlt(target, rect.left, rect.top, Width(rect), Height(rect), p.memory, 0, 0, p.width, p.height, SRCCOPY);
    return;
  }
  // Destroyed when this function returns: after the final copy, which needs the palette in both
  // DCs, and before the caller deletes the memory DC.
  PictureParts parts;
  if (p.dib != nullptr) {
    DrawAdjusted(context, p.memory, *p.dib, grey, &parts);
    parts.AlsoInto(target);
  }
  if (area != nullptr) {
    // The recorded size becomes the area of later PaintPlaced calls and the source size of the
    // stretch in ShtEndPictureComposition.
    area->hasBaseSize = 1;
    area->baseWidth = p.width;
    area->baseHeight = p.height;
  }
  BitBlt(target, 0, 0, p.width, p.height, p.memory, 0, 0, SRCCOPY);
}

// Tested in this order, so opaque wins when several flags are set. On the masked path the default
// OR relies on the transparent pixels having been made black, since black adds nothing.
DWORD CombineRop(DWORD flags) {
  if (flags & kPictureOpaque) return SRCCOPY;
  if (flags & kPictureAnd) return SRCAND;
  if (flags & kPictureMergePaint) return MERGEPAINT;
  return SRCPAINT;
}

void PaintPlaced(DriverContext* context, const ShtPictureHost* host, PictureWorkArea* area, HDC target, RECT rect,
                 int x, int y, const ShtPicture& picture, const Picture& p, DWORD flags, BOOL noTheme) {
  if (area != nullptr && area->hasBaseSize) {
    rect.right = area->baseWidth;
    rect.bottom = area->baseHeight;
  }
  // With a right or centre flag x names that point of the picture and not its left edge. For x =
  // 100 and a width of 32 the left edge lands at 68 or at 84; y works alike.
  if (flags & kPictureRightX) x -= p.width;
  if (flags & kPictureCentreX) x -= p.width / 2;
  if (flags & kPictureBottomY) y -= p.height;
  if (flags & kPictureCentreY) y -= p.height / 2;
  const LONG w = Width(rect), h = Height(rect);
  OffScreen off(target, w, h);
  if (!off.ok()) return;
  constexpr DWORD kUnkeyed = kPictureOpaque | kPictureBaseAnd | kPictureAnd | kPictureMergePaint;
  // The mask needs a resource's colour table, so overlays, files and library names take the other
  // branch, as do the flags that combine the picture with the target directly.
  if (picture.kind == kPictureResource && (flags & kUnkeyed) == 0) {
    PatBlt(off.dc(), 0, 0, w, h, BLACKNESS);
    if (p.dib != nullptr) {
      const COLORREF key = KeyColour(*p.dib);
      // The mask: black where the picture is transparent, white where it draws.
      DrawWithTable(off.dc(), x, y, *p.dib, [&](COLORREF c) { return c == key ? RGB(0, 0, 0) : RGB(255, 255, 255); });
      // Cuts the picture by the mask: its key-coloured pixels turn black and have no effect in the
      // final OR. This has to happen before the steps below overwrite the mask.
      BitBlt(p.memory, 0, 0, p.width, p.height, off.dc(), x, y, SRCAND);
      if (flags & kPictureLayer) {
        // For a layer the target itself shows through. The inverted mask keeps the target's pixels
        // where the picture is transparent and leaves black where it draws.
        PatBlt(off.dc(), 0, 0, w, h, DSTINVERT);
        BitBlt(off.dc(), 0, 0, w, h, target, rect.left, rect.top, SRCAND);
      } else if (!ThemedBackground(context, host, off.dc(), w, h, noTheme)) {
        // The flat counterpart of the pane: everything is filled with the background, then black
        // is drawn where the picture's own pixels go, so that the OR gives their colours
        // unchanged.
        const COLORREF background = ShtGetPictureBackground(context);
        HBRUSH brush = CreateSolidBrush(background);
        const RECT all{0, 0, w, h};
        FillRect(off.dc(), &all, brush);
        DeleteObject(brush);
        DrawWithTable(off.dc(), x, y, *p.dib, [&](COLORREF c) { return c == key ? background : RGB(0, 0, 0); });
      }
    }
  } else {
    BitBlt(off.dc(), 0, 0, w, h, target, rect.left, rect.top, SRCCOPY);
  }
  BitBlt(off.dc(), x, y, p.width, p.height, p.memory, 0, 0, CombineRop(flags));
  BitBlt(target, rect.left, rect.top, w, h, off.dc(), 0, 0, SRCCOPY);
}

}  // namespace

ShtPicture ShtPictureById(DWORD id) {
  return id == 0 ? ShtPicture{kPictureOverlay, 0, nullptr} : ShtPicture{kPictureResource, id, nullptr};
}

ShtPicture ShtPictureByName(const WCHAR* name) {
  // A colon in second place marks a path with a drive letter; other names go to the picture
  // libraries. The first character is tested so that name[1] is not read beyond an empty string.
  // The result keeps the pointer and not the text, so the name must last until the picture is
  // painted.
  if (name != nullptr && name[0] != 0 && name[1] == u':') return ShtPicture{kPictureFile, 0, name};
  return ShtPicture{kPictureLibraryName, 0, name};
}

HDC ShtGetPaintDC(DriverContext* context, HWND window) {
  PictureWorkArea* area = Pictures(context);
  // While ShtSetPaintDC has a DC in force, requests get that one as it is. Otherwise the window's
  // own DC is fetched and must go back through ShtReleasePaintDC.
  if (area != nullptr && area->paintDC != nullptr) return area->paintDC;
  if (window == nullptr) return nullptr;
  HDC dc = GetDC(window);
  if (dc == nullptr) return nullptr;
  RECT client{};
  GetClientRect(window, &client);
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  return dc;
}

void ShtReleasePaintDC(DriverContext* context, HWND window, HDC dc) {
  PictureWorkArea* area = Pictures(context);
  // The borrowed DC is recognised by comparing it with paintDC, so paintDC must not change between
  // getting a DC and releasing it.
  if (dc == nullptr || (area != nullptr && dc == area->paintDC)) return;
  ReleaseDC(window, dc);
}

void ShtSetPaintDC(DriverContext* context, HDC dc) {
  if (PictureWorkArea* area = Pictures(context)) area->paintDC = dc;
}

void ShtPaintBitmap(DriverContext* context, const ShtPictureHost* host, HDC dc, const RECT* rect, int x, int y,
                   const ShtPicture& picture, DWORD flags, BOOL noTheme) {
  if (dc == nullptr || rect == nullptr) return;
  PictureWorkArea* area = Pictures(context);
  const BOOL grey = CfgGetOptionValue(context, kSetMachineTypeColor) == 0;
  HDC target = dc;
  RECT r = *rect;
  // Comes before loading and converting, because the bitmap and the memory DC are made to match
  // the DC that is finally drawn on.
  RedirectToComposition(area, &target, &r);
  HBITMAP bitmap = LoadPicture(context, area, picture);
  if (bitmap == nullptr) return;
  bitmap = ToTargetFormat(target, bitmap);
  HDC memory = CreateCompatibleDC(target);
  if (memory == nullptr) {
    DeleteObject(bitmap);
    return;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  BITMAP size{};
  GetObjectW(bitmap, sizeof size, &size);
  PackedDib dib;
  const Picture p{memory, size.bmWidth, size.bmHeight, nullptr};
  Picture placed = p;
  // The converted bitmap no longer has its colour table, so the raw resource is looked up for it.
  // A resource in another layout leaves dib null and is painted without adjustment or key colour.
  if (picture.kind == kPictureResource) {
    DWORD resourceSize = 0;
    const BYTE* resource = ShtFindBitmapResource(context, picture.id, &resourceSize);
    if (ParsePackedDib(resource, resourceSize, &dib) && IsPalettePicture(dib)) placed.dib = &dib;
  }
  if (flags & kPictureAdjustedBase) {
    PaintBase(context, area, target, r, picture, placed, grey);
  } else {
    PaintPlaced(context, host, area, target, r, x, y, picture, placed, flags, noTheme);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void ShtPaintAdjustedTransparentBitmap(DriverContext* context, HDC dc, const RECT* rect, int x, int y,
                                      DWORD pictureId, DWORD flags) {
  if (dc == nullptr || rect == nullptr) return;
  PictureWorkArea* area = Pictures(context);
  HDC target = dc;
  RECT r = *rect;
  RedirectToComposition(area, &target, &r);
  HBITMAP bitmap = ShtLoadBitmapById(context, pictureId);
  if (bitmap == nullptr) return;
  bitmap = ToTargetFormat(target, bitmap);
  HDC memory = flags != 0 ? CreateCompatibleDC(target) : nullptr;
  if (memory == nullptr) {
    DeleteObject(bitmap);
    return;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  BITMAP size{};
  GetObjectW(bitmap, sizeof size, &size);
  if (area != nullptr) {
    area->hasBaseSize = 1;
    area->baseWidth = size.bmWidth;
    area->baseHeight = size.bmHeight;
  }
  r.right = size.bmWidth;
  r.bottom = size.bmHeight;
  const LONG w = Width(r), h = Height(r);
  {
    // The inner block ends `parts` and `off` before the memory DC is deleted, as the destructor of
    // `parts` still selects a palette into it.
    OffScreen off(target, w, h);
    PictureParts parts;
    if (off.ok()) {
      PatBlt(off.dc(), 0, 0, w, h, BLACKNESS);
      DWORD resourceSize = 0;
      const BYTE* resource = ShtFindBitmapResource(context, pictureId, &resourceSize);
      PackedDib dib;
      if (ParsePackedDib(resource, resourceSize, &dib) && IsPalettePicture(dib)) {
        const COLORREF key = KeyColour(dib);
        DrawWithTable(off.dc(), x, y, dib, [&](COLORREF c) { return c == key ? RGB(0, 0, 0) : RGB(255, 255, 255); });
        // The mask comes from the unadjusted table, so the adjustment cannot change which pixels
        // are transparent. DrawAdjusted rewrites the whole picture and must come before the AND
        // that blackens the key pixels.
        if (flags & kPictureAdjustedBase) {
          const BOOL grey = CfgGetOptionValue(context, kSetMachineTypeColor) == 0;
          DrawAdjusted(context, memory, dib, grey, &parts);
        }
        BitBlt(memory, 0, 0, size.bmWidth, size.bmHeight, off.dc(), x, y, SRCAND);
        PatBlt(off.dc(), 0, 0, w, h, DSTINVERT);
        BitBlt(off.dc(), 0, 0, w, h, target, r.left, r.top, SRCAND);
      }
      BitBlt(off.dc(), x, y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCPAINT);
      BitBlt(target, r.left, r.top, w, h, off.dc(), 0, 0, SRCCOPY);
    }
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void ShtBeginPictureComposition(DriverContext* context) {
  PictureWorkArea* area = Pictures(context);
  if (area == nullptr) return;
  // Drops the buffer of a composition that was begun and not ended. The new buffer waits for the
  // first paint, which brings the size.
  FreeComposition(area);
  area->composing = 1;
  area->hasBaseSize = 0;
  area->baseWidth = 0;
  area->baseHeight = 0;
}

void ShtEndPictureComposition(DriverContext* context, HWND window, const RECT* rect) {
  PictureWorkArea* area = Pictures(context);
  if (area == nullptr || (window == nullptr && rect == nullptr) || area->composing == 0) return;
  area->composing = 0;
  RECT to{};
  if (rect != nullptr) {
    to = *rect;
  } else {
    GetClientRect(window, &to);
  }
  HDC dc = ShtGetPaintDC(context, window);
  if (dc != nullptr && area->bufferDC != nullptr) {
    // With a base size known, just that part of the buffer is scaled to the rectangle: a base of
    // 200 x 100 comes out at half size in a rectangle of 100 x 50. Without one the buffer is
    // copied unscaled.
    if (area->hasBaseSize) {
      StretchBlt(dc, to.left, to.top, Width(to), Height(to), area->bufferDC, 0, 0, area->baseWidth, area->baseHeight,
                 SRCCOPY);
    } else {
      BitBlt(dc, to.left, to.top, Width(to), Height(to), area->bufferDC, 0, 0, SRCCOPY);
    }
  }
  ShtReleasePaintDC(context, window, dc);
  area->hasBaseSize = 0;
  FreeComposition(area);
}

void ShtSetPreviewAdjustment(DriverContext* context, const LONG values[6]) {
  PictureWorkArea* area = Pictures(context);
  if (area == nullptr || values == nullptr) return;
  for (int i = 0; i < 6; ++i) area->adjustment[i] = values[i] - kNeutral;
}

void ShtResetPreviewAdjustment(DriverContext* context) {
  if (PictureWorkArea* area = Pictures(context)) std::fill(std::begin(area->adjustment), std::end(area->adjustment), 0);
}

COLORREF ShtAdjustPreviewColour(DriverContext* context, COLORREF colour, BOOL grey) {
  PictureWorkArea* area = Pictures(context);
  if (area == nullptr) return colour;
  // Kept as offsets from 50, so that a new (zeroed) work area is neutral.
  const LONG L = area->adjustment[0] + kNeutral, K = area->adjustment[1] + kNeutral, S = area->adjustment[2] + kNeutral;
  const LONG R = area->adjustment[3] + kNeutral, G = area->adjustment[4] + kNeutral, B = area->adjustment[5] + kNeutral;
  if (L == kNeutral && K == kNeutral && S == kNeutral && R == kNeutral && G == kNeutral && B == kNeutral) return colour;
  LONG r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  LONG y = (30 * r + 59 * g + 11 * b) / 100;
  if (L != kNeutral || S != kNeutral) {
    LONG dr = r - y, db = b - y;
    if (L != kNeutral) {
      // For L = 70, k is 30: a y of 100 becomes 100 * 158 / 128 = 123, and 200 becomes (98 * 200 +
      // 7650) / 128 = 212. The two lines meet near 128, and 0 and 255 keep their values.
      const LONG k = (3 * L - 150) / 2;
      y = y > 128 ? ((128 - k) * y + 255 * k) / 128 : y * (k + 128) / 128;
    }
    if (S != kNeutral) {
      // The same curve, applied to the colour differences. Negative ones take the first branch and
      // are scaled by the same factor; with S = 70 a dr of 60 becomes 74.
      const LONG k = (3 * S - 150) / 2;
      auto stretch = [k](LONG v) { return v <= 128 ? v * (k + 128) / 128 : ((128 - k) * v + 255 * k) / 128; };
      dr = stretch(dr);
      db = stretch(db);
    }
    b = std::max<LONG>(0, y + db);
    // Green follows from the weights: for y to stay the same, 30 * dr + 59 * dg + 11 * db must be
    // 0. Values above 255 are left for the final clamp.
    g = std::max<LONG>(0, y - dr * 30 / 59 - db * 11 / 59);
    r = std::max<LONG>(0, y + dr);
  }
  if (grey) {
    r = g = b = y;
  } else {
    r += R - kNeutral;
    g += G - kNeutral;
    b += B - kNeutral;
  }
  if (K != kNeutral) {
    // K = 50 gives k = 100 and f = 256, which changes nothing. K = 80 gives k = 130 and f = 316:
    // 128 stays 128, while 200 becomes 246 - 130 + 100 = 216. Above 50 the values spread away from
    // 128, below 50 they close in on it.
    const LONG k = K + 50, f = 2 * k + 56;
    auto contrast = [k, f](LONG v) { return f * v / 256 - k + 100; };
    r = contrast(r);
    g = contrast(g);
    b = contrast(b);
  }
  // The offsets and the contrast can leave 0 to 255, and an unclamped channel would spill into the
  // neighbouring byte of the COLORREF.
  auto clamp = [](LONG v) { return DWORD(std::clamp<LONG>(v, 0, 255)); };
  return clamp(r) + 256 * clamp(g) + 65536 * clamp(b);
}

COLORREF ShtGetPictureBackground(DriverContext* context) {
  PictureWorkArea* area = Pictures(context);
  // backgroundSet is needed beside the colour because 0 is itself a colour, black.
  return area != nullptr && area->backgroundSet ? area->background : GetSysColor(COLOR_BTNFACE);
}

void ShtSetPictureBackground(DriverContext* context, COLORREF colour) {
  if (PictureWorkArea* area = Pictures(context)) {
    area->background = colour;
    area->backgroundSet = 1;
  }
}

void ShtSetOverlayBitmap(DriverContext* context, HBITMAP bitmap) {
  PictureWorkArea* area = Pictures(context);
  // The bitmap belongs to the work area from here on, and without a work area it is deleted at
  // once, so the caller must not delete it in either case. Setting the same handle again does not
  // delete it.
  if (area == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return;
  }
  if (area->overlayBitmap != nullptr && area->overlayBitmap != bitmap) DeleteObject(area->overlayBitmap);
  area->overlayBitmap = bitmap;
}

BOOL ShtIsPaletteDisplay() { return Palette().paletteDisplay; }

HPALETTE ShtSetPreviewPaletteEntry(HDC dc, int index, COLORREF colour) {
  PaletteState& state = Palette();
  if (dc == nullptr || !state.paletteDisplay) return nullptr;
  // An index from 0 to 255 just stores a colour and answers null. Index -1 builds a palette from
  // the stored entries, selects it into `dc` and returns the former one, which the caller has to
  // put back before deleting the new one.
  if (index >= 0) {
    if (index < 256) state.block.entries[index] = PALETTEENTRY{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    return nullptr;
  }
  if (index != -1) return nullptr;
  HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&state.block));
  if (palette == nullptr) return nullptr;
  HPALETTE previous = SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  return previous;
}

DWORD ShtReadFileIntoMemory(HANDLE file, HGLOBAL block, DWORD count) {
  if (file == nullptr || file == INVALID_HANDLE_VALUE || block == nullptr || GlobalSize(block) < count) return 0;
  BYTE* bytes = static_cast<BYTE*>(GlobalLock(block));
  if (bytes == nullptr) return 0;
  DWORD done = 0;
  // ReadFile may deliver less than asked, so the loop goes on from what has arrived. 40,000 bytes
  // are asked for in steps of 16,384, 16,384 and 7,232. A read of 0 bytes is the end of the file
  // and leads to the answer 0.
  while (done < count) {
    const DWORD chunk = std::min(count - done, kReadChunk);
    DWORD read = 0;
    if (!ReadFile(file, bytes + done, chunk, &read, nullptr) || read == 0) break;
    done += read;
  }
  GlobalUnlock(block);
  return done == count ? 1 : 0;
}

HBITMAP ShtLoadDibFile(const WCHAR* path, LONG* width, LONG* height) {
  if (width != nullptr) *width = 0;
  if (height != nullptr) *height = 0;
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!StoOpenBitmapFile(path, &file)) return nullptr;
  BYTE headers[kFileHeaderSize + kInfoHeaderSize] = {};
  DWORD read = 0;
  LARGE_INTEGER fileSize{};
  bool ok = SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && ReadFile(file, headers, sizeof headers, &read, nullptr) &&
            read == sizeof headers && GetFileSizeEx(file, &fileSize);
  BITMAPINFOHEADER header{};
  DibLayout layout;
  DWORD offBits = 0;
  if (ok) {
    std::memcpy(&header, headers + kFileHeaderSize, kInfoHeaderSize);
    // Set before the header is checked, so the sizes can be non-zero although null is returned.
    // Callers have to go by the handle.
    if (width != nullptr) *width = header.biWidth;
    if (height != nullptr) *height = header.biHeight;
    offBits = DWORD(headers[10]) | DWORD(headers[11]) << 8 | DWORD(headers[12]) << 16 | DWORD(headers[13]) << 24;
    ok = headers[0] == 'B' && headers[1] == 'M' && CheckDibHeader(header, &layout);
  }
  // The colour table follows the header, the pixels start where the file header says, and both
  // lie inside the file.
  const ULONGLONG tableEnd = sizeof headers + 4ull * layout.colours;
  // An 8-bit picture with a full table ends its table at 54 + 1024 = 1078, the least offBits
  // accepted; a gap before the pixels is allowed. Since offBits is a DWORD, passing also shows
  // that tableEnd fits the cast below.
  ok = ok && offBits >= tableEnd && ULONGLONG(offBits) + layout.imageBytes <= ULONGLONG(fileSize.QuadPart);
  const DWORD infoBytes = ok ? DWORD(tableEnd - kFileHeaderSize) : 0;
  HGLOBAL info = ok ? GlobalAlloc(GHND, infoBytes) : nullptr;
  HGLOBAL pixels = ok && info != nullptr ? GlobalAlloc(GHND, SIZE_T(layout.imageBytes)) : nullptr;
  // The header is read a second time together with the table, so that `info` holds a whole
  // BITMAPINFO. The && chain keeps each seek before its read and stops at the first failure.
  ok = ok && pixels != nullptr && SetFilePointer(file, LONG(kFileHeaderSize), nullptr, FILE_BEGIN) == kFileHeaderSize &&
       ShtReadFileIntoMemory(file, info, infoBytes) && SetFilePointer(file, LONG(offBits), nullptr, FILE_BEGIN) == offBits &&
       ShtReadFileIntoMemory(file, pixels, DWORD(layout.imageBytes));
  HBITMAP result = nullptr;
  if (ok) {
    auto* bmi = static_cast<BITMAPINFO*>(GlobalLock(info));
    void* bits = GlobalLock(pixels);
    HDC display = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    if (display != nullptr && bmi != nullptr && bits != nullptr) {
      bmi->bmiHeader.biClrUsed = layout.colours;
      // The pixels are converted into a bitmap of the display's format, which does not refer to
      // the two blocks, so both can be freed below.
      result = CreateDIBitmap(display, &bmi->bmiHeader, CBM_INIT, bits, bmi, DIB_RGB_COLORS);
    }
    if (display != nullptr) DeleteDC(display);
    if (bits != nullptr) GlobalUnlock(pixels);
    if (bmi != nullptr) GlobalUnlock(info);
  }
  if (info != nullptr) GlobalFree(info);
  if (pixels != nullptr) GlobalFree(pixels);
  CloseHandle(file);
  return result;
}
